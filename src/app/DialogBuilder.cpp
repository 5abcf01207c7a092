/*
 * Turns a resource dialog template into Qt widgets placed in pixels. MapDialogFont picks a font
 * for the template's face, and DialogUnitsOf derives the pixels per dialog unit from that font.
 * BuildDialogControls then walks the controls in order, creating each one with MakeControl, naming
 * it by its id and placing it through DialogUnits. It also sets each control's focus, enabled and
 * visible state and collects consecutive radio buttons into groups. FindControl and FindRadioGroup
 * later find widgets by those object names, and the CJK family is looked up once and then kept for
 * the process.
 */
#include "app/DialogBuilder.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTextLayout>

#include "resources/resources.h"

using res::Ctl;

namespace {

// Multiplies in 64 bits so value*numerator cannot overflow int, and rounds half away from zero
// before dividing; e.g. MulDiv(7, 6, 4) = (42+2)/4 = 11 and MulDiv(-7, 6, 4) = (-42-2)/4 = -11.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

// Face names of the templates (all Japanese Windows UI fonts).
constexpr const char* kWindowsFaces[] = {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ 明朝",
                                         "ＭＳ Ｐ明朝",     "MS PGothic",   "MS Gothic",
                                         "MS Shell Dlg",   "MS Sans Serif", "MS UI Gothic"};

// Static text laid out one em per line, as the template fonts were: the CJK
// fonts here have a taller line box. The builder gives the control that much
// more room, half above and half below the template's box, so that every
// line shows whole where the template put it.
class StaticText : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Each QTextLine is placed em pixels below the one before and wrapped at the widget's width;
  // lines are created until the layout runs out of text, and the pen takes the Disabled palette
  // group when the label is disabled.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    // QFontInfo gives the resolved pixel size, so a font set in points still yields a step in
    // pixels.
    const qreal em = QFontInfo(font()).pixelSize();
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                  : QTextOption::NoWrap);
    QTextLayout layout(text(), font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (qreal top = 0;; top += em) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width());
      line.setPosition(QPointF(0, top));
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(0, 0));
  }
};

// Picks the widget by the control's kind and sets it up from the style bits; a kind the switch
// does not list falls through to a plain QWidget, so the caller always gets a widget to place and
// name.
QWidget* MakeControl(const res::DialogControl& c, QWidget* host) {
  const unsigned s = c.style;
  const QString text = QString::fromUtf8(c.text);
  switch (c.kind) {
    case Ctl::Static: {
      auto* label = new StaticText(text, host);
      label->setWordWrap(true);
      const Qt::Alignment h = (s & res::kCenter) ? Qt::AlignHCenter
                              : (s & res::kRight) ? Qt::AlignRight
                                                  : Qt::AlignLeft;
      label->setAlignment(h | Qt::AlignTop);
      // Lets mouse events pass to whatever lies under the label.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      return label;
    }
    case Ctl::Icon: {
      auto* label = new QLabel(host);
      label->setPixmap(res::AppIcon().pixmap(32, 32));
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      return label;
    }
    case Ctl::Frame: {
      auto* frame = new QFrame(host);
      frame->setFrameStyle(QFrame::Panel | ((s & res::kSunken) ? QFrame::Sunken : QFrame::Plain));
      return frame;
    }
    case Ctl::GroupBox: {
      auto* box = new QGroupBox(text, host);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      return box;
    }
    case Ctl::PushButton:
    case Ctl::DefPushButton: {
      auto* button = new QPushButton(text, host);
      button->setDefault(c.kind == Ctl::DefPushButton);
      return button;
    }
    case Ctl::CheckBox:
      return new QCheckBox(text, host);
    case Ctl::RadioButton: {
      auto* radio = new QRadioButton(text, host);
      // Exclusivity comes from the QButtonGroup that BuildDialogControls makes for each group
      // (exclusive by default), not from the shared parent, so several groups can live in one
      // host.
      radio->setAutoExclusive(false);
      return radio;
    }
    case Ctl::Edit: {
      if (s & res::kMultiLine) {
        auto* edit = new QPlainTextEdit(text, host);
        edit->setReadOnly(s & res::kReadOnly);
        return edit;
      }
      auto* edit = new QLineEdit(text, host);
      edit->setReadOnly(s & res::kReadOnly);
      // A number edit takes digits only, typed or pasted.
      if (s & res::kNumber)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      edit->setAlignment((s & res::kRight) ? Qt::AlignRight : Qt::AlignLeft);
      edit->setFrame(s & res::kBorder);
      return edit;
    }
    case Ctl::ListBox: {
      auto* list = new QListWidget(host);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setFrameShape((s & res::kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
      list->setHorizontalScrollBarPolicy((s & res::kHScroll) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
      list->setVerticalScrollBarPolicy((s & res::kVScroll) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
      list->setSortingEnabled(s & res::kSort);
      return list;
    }
    case Ctl::ComboBox:
      return new QComboBox(host);
    case Ctl::Trackbar: {
      auto* slider = new QSlider((s & res::kVertical) ? Qt::Vertical : Qt::Horizontal, host);
      slider->setRange(0, 100);  // the trackbar's own default range
      slider->setPageStep(10);
      slider->setTickPosition((s & res::kTicksBoth) ? QSlider::TicksBothSides : QSlider::TicksBelow);
      return slider;
    }
    case Ctl::Progress: {
      auto* bar = new QProgressBar(host);
      bar->setRange(0, 100);
      bar->setValue(0);
      bar->setTextVisible(false);
      return bar;
    }
  }
  // Reached only for a kind the switch does not list.
  return new QWidget(host);
}

// Static text, icons, frames, group boxes and progress bars never take focus; every other kind
// can.
bool TakesFocus(Ctl kind) {
  return kind != Ctl::Static && kind != Ctl::Icon && kind != Ctl::Frame &&
         kind != Ctl::GroupBox && kind != Ctl::Progress;
}

}  // namespace

// Horizontal units are quarters of baseX and vertical ones eighths of baseY; with the defaults 6
// and 12, X(10) = (60+2)/4 = 15 and Y(10) = (120+4)/8 = 15.
int DialogUnits::X(int units) const { return MulDiv(units, baseX, 4); }
int DialogUnits::Y(int units) const { return MulDiv(units, baseY, 8); }
QRect DialogUnits::Rect(int x, int y, int cx, int cy) const {
  return QRect(X(x), Y(y), X(cx), Y(cy));
}

// Computed on the first call and kept: the first preferred family that is installed, else the
// first family the database lists for Japanese, else the default font's family.
QString CjkFamily() {
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    for (const char* preferred : {"Noto Sans CJK JP", "Noto Sans JP", "IPAPGothic", "VL PGothic",
                                  "Takao PGothic"})
      if (families.contains(preferred)) return QString(preferred);
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QFont().family() : japanese.front();
  }();
  return family;
}

// Registers the CJK family as the substitute for each listed template face, so fonts asked for by
// those names anywhere in the program render with it.
void InstallFontSubstitutions() {
  for (const char* face : kWindowsFaces) QFont::insertSubstitution(face, CjkFamily());
}

// A null or empty face, or any listed template face, maps straight to the CJK family, and any
// other face is kept by name; a point size of zero or less becomes 9.
QFont MapDialogFont(const char* face, int pointSize) {
  InstallFontSubstitutions();
  const bool windowsFace = !face || !*face ||
                           std::any_of(std::begin(kWindowsFaces), std::end(kWindowsFaces),
                                       [face](const char* known) { return qstrcmp(face, known) == 0; });
  QFont font(windowsFace ? CjkFamily() : QString::fromUtf8(face));
  font.setPointSize(pointSize > 0 ? pointSize : 9);
  return font;
}

DialogUnits DialogUnitsOf(const QFont& font) {
  // Average width as Windows measures it; for the height the font's em size,
  // since CJK fonts here carry line spacing the template fonts did not have.
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  DialogUnits units;
  // The 52 letters give width/26 as twice the average advance, and (+1)/2 halves it with rounding;
  // e.g. a total of 364 gives (14+1)/2 = 7. Both bases are kept at 1 or more so no scale collapses
  // to zero.
  units.baseX = std::max(1, (width / 26 + 1) / 2);
  units.baseY = std::max(1, QFontInfo(font).pixelSize());
  return units;
}

// The font is set on host before anything is built, so every control inherits it and DialogUnitsOf
// measures the same font the controls show.
QSize BuildDialogControls(const res::DialogTemplate& dialog, QWidget* host) {
  const QFont font = MapDialogFont(dialog.font, dialog.pointSize);
  host->setFont(font);
  const DialogUnits units = DialogUnitsOf(font);

  QButtonGroup* group = nullptr;
  for (const res::DialogControl& c : dialog.controls) {
    // group is the radio group still open; a control with kGroup closes it, so the next radio
    // button starts a new QButtonGroup named after that button's id.
    if (c.style & res::kGroup) group = nullptr;
    QWidget* w = MakeControl(c, host);
    // An id of -1 leaves the control unnamed, so FindControl cannot reach it.
    if (c.id != -1) w->setObjectName(QString::number(c.id));
    QRect rect = units.Rect(c.x, c.y, c.cx, c.cy);
    // Icons keep 32x32 to match the pixmap MakeControl gave them, whatever the template size.
    if (c.kind == Ctl::Icon) rect.setSize(QSize(32, 32));
    // The template height is capped at the combo box's preferred height, so a taller template box
    // does not stretch the closed field.
    if (c.kind == Ctl::ComboBox) rect.setHeight(std::min(rect.height(), w->sizeHint().height()));
    if (c.kind == Ctl::Static) {
      // The line height beyond the em is split above and below, the odd pixel going below; e.g. a
      // metrics height of 15 with baseY 12 gives an overhang of 3, moving the top up 1 and the
      // bottom down 2.
      const int overhang = std::max(0, QFontMetrics(font).height() - units.baseY);
      rect.adjust(0, -overhang / 2, 0, overhang - overhang / 2);
    }
    w->setGeometry(rect);
    // Kinds that never take focus get none at all; focusable ones without kTabStop can be clicked
    // into but are skipped by Tab.
    if (!TakesFocus(c.kind))
      w->setFocusPolicy(Qt::NoFocus);
    else if (!(c.style & res::kTabStop))
      w->setFocusPolicy(Qt::ClickFocus);
    if (c.style & res::kDisabled) w->setEnabled(false);
    if (c.style & res::kHidden) w->hide();

    if (c.kind == Ctl::RadioButton) {
      if (!group) {
        group = new QButtonGroup(host);
        group->setObjectName("radio" + QString::number(c.id));
      }
      // Each button's id in the group is its position there: 0 for the first radio, 1 for the next
      // and so on.
      group->addButton(static_cast<QRadioButton*>(w), static_cast<int>(group->buttons().size()));
    }
  }
  // The template's own size in dialog units, not the bounding box of its controls.
  return QSize(units.X(dialog.cx), units.Y(dialog.cy));
}

// Searches recursively below host for a widget whose object name is the decimal id; null for a
// null host or when nothing matches.
QWidget* FindControl(const QWidget* host, int id) {
  return host ? host->findChild<QWidget*>(QString::number(id)) : nullptr;
}

// Found under the name BuildDialogControls gave it, "radio" followed by the id of the group's
// first radio button.
QButtonGroup* FindRadioGroup(const QWidget* host, int firstId) {
  return host ? host->findChild<QButtonGroup*>("radio" + QString::number(firstId)) : nullptr;
}
