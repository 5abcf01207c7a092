/*
 * Provides two size dialogs that share helpers. Each width or height edit change parses the text,
 * writes the other side in proportion while the aspect box is checked, and enables OK only for an
 * acceptable size. At OK the two sizes are checked against 1..30000. Resize takes its base size
 * from the document's base image and needs a strictly smaller size only in mode 1. Smooth reduce
 * takes its base size from its own picture and always needs one, and it also picks the colour to
 * ignore by clicking its 1:1 view.
 */
#include "effects/dialogs/tone/SizeDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "effects/previews/preview_frame.h"
#include "image/KpImage.h"
#include "resources/preview_ids.h"
#include "resources/resource_ids.h"
#include "resources/tone_ids.h"

namespace {

// These are the bounds the OK-time validation enforces. While typing, OK is gated by kMinSize
// only.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 30000;

const char* const kResizeAdvice =
    "「補間アルゴリズム」は「バイリニア法」と「ニアレストネイバー法」の２種類から選択できます。\n"
    "「バイリニア法」では元画像の色を平均して拡大縮小後の画像の色を決めます。\n"
    "「ニアレストネイバー法」では拡大縮小後の画像の色は元画像に使われている色の中から選ばれます。\n\n"
    "一般的には「バイリニア法」の方が綺麗に拡大縮小できますが、元画像の色をそのまま使う必要がある場合は"
    "「ニアレストネイバー法」を選択してください。";

const char* const kReduceAdvice =
    "「綺麗に縮小」は縮小画像の各ピクセルの色を決定するのに、元画像のピクセルの色をぼかします。\n"
    "「無視する色」に設定された色はぼかす対象になりません。\n"
    "そのため「無視する色」の周囲は縮小後もシャープさが保たれます。\n\n"
    "「無視する色」の設定は「指定色を無視する」をチェックした状態で、左上の画像内をクリックすることでできます。";

// The leading decimal integer of at most the first 9 characters; none gives 0.
int ParseTyped(const QString& text) {
  // Nine characters hold at most nine digits, so the value stays below 2^31. For example, "  12px"
  // gives 12, "-5" gives -5 and "abc" gives 0.
  const QString head = text.left(9);
  int i = 0;
  while (i < head.size() && head[i].isSpace()) ++i;
  bool negative = false;
  if (i < head.size() && (head[i] == '-' || head[i] == '+')) negative = head[i++] == '-';
  int value = 0;
  for (; i < head.size() && head[i] >= '0' && head[i] <= '9'; ++i) value = value * 10 + (head[i].unicode() - '0');
  return negative ? -value : value;
}

// The other side in the picture's proportions, in 64-bit arithmetic and
// kept to what a layer can hold; nothing for a picture without width.
bool Coupled(int typed, int baseOther, int baseThis, int& result) {
  if (baseThis <= 0) return false;
  // This product can overflow int, hence 64 bits. Example: 800 typed for a 1600x1200 picture gives
  // 800*1200/1600 = 600, and the division truncates.
  const std::int64_t v = static_cast<std::int64_t>(typed) * baseOther / baseThis;
  result = static_cast<int>(std::clamp<std::int64_t>(v, -CKpImage::kMaxPixels, CKpImage::kMaxPixels));
  return true;
}

// The edit change of either dialog: records the typed value, writes the
// coupled side once, and gates OK. `smaller`: OK only for a strictly smaller
// size.
template <class D>
void SizeChanged(D& d, bool widthChanged, int baseWidth, int baseHeight, bool smaller) {
  int& typed = widthChanged ? d.typedWidth : d.typedHeight;
  typed = ParseTyped((widthChanged ? d.widthEdit : d.heightEdit)->text());
  // Writing the other edit fires its own change handler. With syncing at 1, that handler records
  // its typed value but does not write back, so the two edits do not keep updating each other.
  if (d.syncing == 0 && d.aspectCheck && d.aspectCheck->isChecked()) {
    int other = 0;
    if (widthChanged ? Coupled(typed, baseHeight, baseWidth, other) : Coupled(typed, baseWidth, baseHeight, other)) {
      d.syncing = 1;
      (widthChanged ? d.heightEdit : d.widthEdit)->setText(QString::number(other));
      d.syncing = 0;
    }
  }
  // An empty or zero size is never a size to accept.
  bool enable = d.typedWidth >= kMinSize && d.typedHeight >= kMinSize;
  // Example with a 640x480 base: 639x479 passes, but 640 in either side disables OK.
  if (smaller) enable = enable && d.typedWidth < baseWidth && d.typedHeight < baseHeight;
  if (QWidget* ok = d.GetDlgItem(IDOK)) ok->setEnabled(enable);
}

// Decimal text into value, 1..30000, with the framework's messages.
void ExchangeSize(CDataExchange* pDX, int id, int& value) {
  DDX_Text(pDX, id, value);
  // Nothing more is checked when loading the edits, or when the value is already in range.
  if (!pDX->m_bSaveAndValidate || (value >= kMinSize && value <= kMaxSize)) return;
  AfxMessageBox(QString("%1 から %2 までの整数を入力してください。").arg(kMinSize).arg(kMaxSize));
  if (auto* edit = pDX->m_pDlgWnd->Item<QLineEdit>(id)) {
    edit->setFocus();
    edit->selectAll();
  }
  // Fail stops the exchange, so the dialog stays open on the edit that was just focused.
  pDX->Fail();
}

// Connects the edits and the advice button once (before the members reach
// the edits, so those writes are recorded as typed), then exchanges height
// and width.
template <class D>
void ExchangeSizes(D& d, CDataExchange* pDX, bool& connected) {
  // DoDataExchange runs at both init and OK, so the per-dialog flag makes sure the handlers are
  // attached only once.
  if (!connected && d.widthEdit && d.heightEdit) {
    connected = true;
    QObject::connect(d.widthEdit, &QLineEdit::textChanged, &d, [&d] { d.OnWidthChange(); });
    QObject::connect(d.heightEdit, &QLineEdit::textChanged, &d, [&d] { d.OnHeightChange(); });
    if (auto* advice = d.template Item<QAbstractButton>(IDC_SIZE_ADVICE))
      QObject::connect(advice, &QAbstractButton::clicked, &d, [&d] { d.OnAdvice(); });
  }
  // Height is checked before width, so an out-of-range height is reported first.
  ExchangeSize(pDX, IDC_SIZE_HEIGHT, d.height);
  ExchangeSize(pDX, IDC_SIZE_WIDTH, d.width);
}

// Without a picture, the base size is 0x0. Coupled then refuses it, and the strictly-smaller gate
// can never pass.
void BaseSize(const CKpImage* picture, int& w, int& h) {
  w = picture ? picture->width : 0;
  h = picture ? picture->height : 0;
}

}  // namespace

// ---- resize ---------------------------------------------------------------------

CResizeDialog::CResizeDialog(QWidget* parent) : CDialog(IDD_RESIZE, parent) {}

CResizeDialog::~CResizeDialog() = default;

void CResizeDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_SIZE_INTERPOLATION_LABEL, interpolationLabel);
  DDX_Control(pDX, IDC_SIZE_INTERPOLATION, interpolationCombo);
  DDX_Control(pDX, IDC_SIZE_HEIGHT, heightEdit);
  DDX_Control(pDX, IDC_SIZE_WIDTH, widthEdit);
  ExchangeSizes(*this, pDX, connected_);
  // The list is filled only while it is empty, so later exchanges do not duplicate it. Index 0 is
  // nearest neighbour and index 1 is bilinear, matching interpolation.
  if (interpolationCombo && interpolationCombo->count() == 0)
    interpolationCombo->addItems({"ニアレストネイバー法", "バイリニア法"});
  if (interpolationCombo) {
    if (pDX->m_bSaveAndValidate)
      interpolation = interpolationCombo->currentIndex();
    else
      interpolationCombo->setCurrentIndex(interpolation);
  }
}

bool CResizeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (mode == 0) setWindowTitle("拡大・縮小");
  if (mode == 1) {
    setWindowTitle("綺麗に縮小");
    interpolationCombo->hide();
    interpolationLabel->hide();
  }
  // The dialog opens on index 1, bilinear.
  interpolationCombo->setCurrentIndex(1);
  aspectCheck = Item<QAbstractButton>(IDC_SIZE_ASPECT);
  aspectCheck->setChecked(true);
  // OK starts disabled. Only an edit change handled by SizeChanged can enable it.
  GetDlgItem(IDOK)->setEnabled(false);
  syncing = 0;
  return true;
}

void CResizeDialog::OnWidthChange() {
  int w = 0, h = 0;
  // With no document, the base size is 0x0.
  BaseSize(g_pDoc ? g_pDoc->baseImage : nullptr, w, h);
  SizeChanged(*this, true, w, h, mode == 1);
}

void CResizeDialog::OnHeightChange() {
  int w = 0, h = 0;
  BaseSize(g_pDoc ? g_pDoc->baseImage : nullptr, w, h);
  SizeChanged(*this, false, w, h, mode == 1);
}

void CResizeDialog::OnAdvice() { AfxMessageBox(kResizeAdvice, MB_OK); }

// ---- smooth reduce ----------------------------------------------------------------

CSmoothReduceDialog::CSmoothReduceDialog(QWidget* parent) : CPreviewDialog(IDD_SMOOTH_REDUCE, parent) {}

CSmoothReduceDialog::~CSmoothReduceDialog() = default;

void CSmoothReduceDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_REDUCE_SWATCH, swatchStatic);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_SIZE_WIDTH, widthEdit);
  DDX_Control(pDX, IDC_SIZE_HEIGHT, heightEdit);
  ExchangeSizes(*this, pDX, connected_);
  // The check box is read only at OK and never written from ignore.
  if (pDX->m_bSaveAndValidate) DDX_Check(pDX, IDC_REDUCE_IGNORE, ignore);
}

bool CSmoothReduceDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Each opening starts from white, with neither view pressed.
  ignoreColor = 0xFFFFFF;
  thumbnailPressed = previewPressed = 0;
  ignoreCheck = Item<QAbstractButton>(IDC_REDUCE_IGNORE);
  ignoreCheck->setChecked(false);
  aspectCheck = Item<QAbstractButton>(IDC_SIZE_ASPECT);
  aspectCheck->setChecked(true);
  GetDlgItem(IDOK)->setEnabled(false);
  syncing = 0;
  // The event filter paints the swatch and handles clicks on the 1:1 view.
  if (swatchStatic) swatchStatic->installEventFilter(this);
  if (previewStatic) previewStatic->installEventFilter(this);
  return true;
}

void CSmoothReduceDialog::OnWidthChange() {
  int w = 0, h = 0;
  BaseSize(Picture(), w, h);
  // Smooth reduce always accepts only a strictly smaller size.
  SizeChanged(*this, true, w, h, true);
}

void CSmoothReduceDialog::OnHeightChange() {
  int w = 0, h = 0;
  BaseSize(Picture(), w, h);
  SizeChanged(*this, false, w, h, true);
}

void CSmoothReduceDialog::OnAdvice() { AfxMessageBox(kReduceAdvice, MB_OK); }

// A press on the thumbnail arms it and cancels any pending press on the 1:1 view. Each later event
// while armed moves the crop, and a release also disarms it.
void CSmoothReduceDialog::OnThumbnailMouse(QEvent::Type type, QPoint point) {
  const CKpImage* picture = Picture();
  if (type == QEvent::MouseButtonPress) {
    thumbnailPressed = 1;
    previewPressed = 0;
    return;
  }
  if (!thumbnailPressed || !picture || !previewStatic) return;
  // Turns the thumbnail point into the crop's origin, from the scale, the picture size and the
  // size of the 1:1 view.
  const POINT origin = kp::PreviewOriginAt(point.x(), point.y(), Scale(), picture->width, picture->height,
                                           previewStatic->width(), previewStatic->height());
  previewX = origin.x;
  previewY = origin.y;
  if (type == QEvent::MouseButtonRelease) thumbnailPressed = 0;
  CropMoved();
}

bool CSmoothReduceDialog::eventFilter(QObject* watched, QEvent* event) {
  // Fills the swatch with the ignore colour and returns true, so the frame's own painting does not
  // run.
  if (watched == swatchStatic && swatchStatic && event->type() == QEvent::Paint) {
    QPainter painter(swatchStatic);
    painter.fillRect(swatchStatic->rect(), QColor(GetRValue(ignoreColor), GetGValue(ignoreColor), GetBValue(ignoreColor)));
    return true;
  }
  if (watched == previewStatic && previewStatic &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Other buttons are passed on unhandled.
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint p = mouse->position().toPoint();
    // The part of the static the crop covers.
    const QRect image = previewStatic->rect().intersected(QRect(0, 0, Crop().width, Crop().height));
    // A press counts only inside the part covered by the crop.
    if (event->type() == QEvent::MouseButtonPress) {
      previewPressed = image.contains(p) ? 1 : 0;
      thumbnailPressed = 0;
      return true;
    }
    // The colour comes from the crop the static shows, not from the screen.
    if (previewPressed && ignoreCheck && ignoreCheck->isChecked() && image.contains(p)) {
      // The pixel bytes are read as blue, green, red. They are then packed into the 0x00BBGGRR
      // order that ignoreColor keeps.
      const BYTE* px = Crop().Pixel(p.x(), p.y());
      ignoreColor = RGB(px[2], px[1], px[0]);
    }
    // Every left release repaints the swatch and renders again, whether or not a colour was
    // picked.
    previewPressed = 0;
    if (swatchStatic) swatchStatic->update();
    RequestRender();
    return true;
  }
  // Every other event, including those on the thumbnail, goes to the base class.
  return CPreviewDialog::eventFilter(watched, event);
}
