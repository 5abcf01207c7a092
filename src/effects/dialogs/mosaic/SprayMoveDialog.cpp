/*
 * Runs the spray-move dialog without the shared preview frame. The picture is zoomed once into
 * thumbnailPixels, and the preview is rendered from it into preview_. The event filter paints both
 * on the picture static and handles its mouse. The direction combo and the radius slider call
 * Refresh, which defers a single render to the event loop and skips it when the parameters match
 * the last preview. In the point direction, a press, move and release on the picture set the
 * centre. Picture() uses the document's base image unless SetPicture was called.
 */
#include "effects/dialogs/mosaic/SprayMoveDialog.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "document/PictavonDoc.h"
#include "effects/dialogs/PreviewDialog.h"
#include "effects/previews/preview_frame.h"
#include "image/KpImage.h"
#include "platform/numeric.h"
#include "resources/resource_ids.h"
#include "resources/spray_dialog_ids.h"

namespace ids = res::spray;

namespace {

// The order is the direction index; the last entry, index 5, is the one that takes a clicked
// centre.
constexpr const char* kDirections[] = {"右から左へ",     "左から右へ",     "上から下へ",
                                       "下から上へ",     "中心から周辺へ", "指定ポイントから周辺へ"};
constexpr int kPointDirection = 5;

}  // namespace

CSprayMoveDialog::CSprayMoveDialog(QWidget* parent) : CDialog(ids::kSprayMoveDialog, parent) {}

CSprayMoveDialog::~CSprayMoveDialog() = default;

const char* CSprayMoveDialog::HintText() { return "画像をクリックして中心を指定してください。"; }

void CSprayMoveDialog::SetPicture(CKpImage* picture) {
  picture_ = picture;
  pictureSet_ = true;
}

CKpImage* CSprayMoveDialog::Picture() const {
  // pictureSet_ tells an explicit null apart from no call, so SetPicture(nullptr) stays null and
  // does not fall back to the document.
  if (pictureSet_) return picture_;
  return g_pDoc ? g_pDoc->baseImage : nullptr;
}

void CSprayMoveDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, ids::kDirectionLabel, directionLabel);
  DDX_Control(pDX, ids::kDirectionCombo, directionCombo);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDOK, okButton);
  DDX_Control(pDX, IDCANCEL, cancelButton);
  DDX_Control(pDX, ids::kMoveRadiusLabel, radiusLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
}

bool CSprayMoveDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The centre is reset on every opening.
  centerX = 0;
  centerY = 0;
  // If any of these controls is missing, the dialog opens without range, layout or preview.
  if (!radiusSlider || !directionCombo || !thumbnailStatic || !radiusEdit) return true;
  radiusSlider->setRange(2, 300);
  radiusSlider->setValue(10);
  // The echo is set by hand because the valueChanged connection is only made further down.
  radiusEdit->setText(QString::number(radiusSlider->value()));
  for (const char* item : kDirections) directionCombo->addItem(QString::fromUtf8(item));
  directionCombo->setCurrentIndex(0);
  // direction is set directly, since the combo's index signal is not connected yet.
  direction = 0;

  // Nearly full-screen (75 pixels left and right, 30 above and below) on the
  // screen's available area, laid out by Qt instead of fixed offsets.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, a 1024x768 area is assumed.
  const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // For example, a 1920x1040 available area gives a 1770x980 dialog.
  const QRect area = avail.adjusted(75, 30, -75, -30);
  setFixedSize(area.size());
  move(area.topLeft());
  auto* column = new QVBoxLayout(this);
  column->addWidget(thumbnailStatic, 1, Qt::AlignLeft | Qt::AlignTop);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{directionLabel, directionCombo, radiusLabel, radiusSlider,
                                                    radiusEdit, okButton, cancelButton})
    if (w) bottom->addWidget(w);
  column->addLayout(bottom);

  // The picture as large as fits, never enlarged; made once.
  CKpImage* img = Picture();
  thumbnailStatic->setFrameShape(QFrame::NoFrame);
  if (img && img->pixels && img->width > 0 && img->height > 0) {
    // Leaves 36 pixels of width and 100 of height for margins and the bottom row. In a 1770x980
    // dialog this gives 1734x880, and a 4000x2000 picture gets s = min(0.4335, 0.44) = 0.4335.
    const int cw = std::max(1, width() - 36), ch = std::max(1, height() - 100);
    float s = std::min(static_cast<float>(cw) / img->width, static_cast<float>(ch) / img->height);
    // A picture smaller than the room, for example 800x600, stays at zoom 1.
    if (s >= 1.0f) s = 1.0f;
    // The static takes the zoomed picture's own size, so one zoom serves the
    // drawing, the offsets and the clicked centre.
    scale_ = s;
    thumbnailPixels = kp::MakePreviewThumbnail(*img, scale_);
    thumbnailStatic->setFixedSize(std::max(1, thumbnailPixels.width), std::max(1, thumbnailPixels.height));
  } else {
    // Without a picture the static is 1x1 and thumbnailPixels stays empty, so Refresh never
    // renders.
    thumbnailStatic->setFixedSize(1, 1);
  }
  // The filter takes over the static's painting and mouse handling.
  thumbnailStatic->installEventFilter(this);
  connect(directionCombo, &QComboBox::currentIndexChanged, this, &CSprayMoveDialog::OnDirectionChanged);
  connect(radiusSlider, &QSlider::valueChanged, this, [this](int v) {
    radiusEdit->setText(QString::number(v));
    Refresh();
  });
  Refresh();
  return true;
}

void CSprayMoveDialog::OnDirectionChanged(int index) {
  direction = index;
  Refresh();
}

const kp::PreviewBuffer& CSprayMoveDialog::Shown() const {
  // While the button is held, or before the first render, the plain thumbnail is shown so the
  // picture can be clicked.
  return capturing_ || !previewValid_ ? thumbnailPixels : preview_;
}

// Coalesced: any number of changes in one event-loop pass give one render;
// the same parameters reuse the last preview.
void CSprayMoveDialog::Refresh() {
  if (thumbnailStatic) thumbnailStatic->update();
  // Only one deferred render is pending at a time; later calls only repaint.
  if (renderScheduled_) return;
  renderScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    renderScheduled_ = false;
    // No render while capturing; the release calls Refresh again.
    if (capturing_ || thumbnailPixels.Empty() || !radiusSlider) return;
    const double s = scale_;
    // The centre and radius are scaled into thumbnail pixels and truncated: at zoom 0.5, a centre
    // of (1000, 500) with radius 10 becomes (500, 250, 5).
    const kp::SprayMoveParams p{direction, kp::TruncToInt(centerX * s), kp::TruncToInt(centerY * s),
                                kp::TruncToInt(radiusSlider->value() * s)};
    const bool same = previewValid_ && p.direction == previewFor_.direction && p.cx == previewFor_.cx &&
                      p.cy == previewFor_.cy && p.r == previewFor_.r;
    if (!same) {
      WaitCursorGuard wait;
      kp::RenderSprayMovePreview(thumbnailPixels, preview_, p);
      previewFor_ = p;
      previewValid_ = true;
      // Counts only real renders, not calls that reuse the cache.
      ++renderCount_;
    }
    if (thumbnailStatic) thumbnailStatic->update();
  });
}

void CSprayMoveDialog::Paint() {
  QPainter painter(thumbnailStatic);
  const kp::PreviewBuffer& shown = Shown();
  if (!shown.Empty())
    painter.drawImage(QPoint(0, 0),
                      QImage(shown.bytes.data(), shown.width, shown.height, shown.width * 3, QImage::Format_BGR888));
  // The hint appears in the bottom 20 pixels only in the point direction.
  if (direction == kPointDirection)
    painter.drawText(QRect(2, thumbnailStatic->height() - 20, thumbnailStatic->width(), 20),
                     Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(HintText()));
}

void CSprayMoveDialog::PictureMouse(QEvent::Type type, QPoint at) {
  // Mouse input only matters in the point direction.
  if (direction != kPointDirection) return;
  switch (type) {
    case QEvent::MouseButtonPress:
      // Capturing switches the static to the plain thumbnail until release.
      capturing_ = true;
      thumbnailStatic->update();
      break;
    case QEvent::MouseMove:
      if (capturing_) thumbnailStatic->update();
      break;
    case QEvent::MouseButtonRelease: {
      // A release without a press is ignored.
      if (!capturing_) return;
      capturing_ = false;
      CKpImage* img = Picture();
      if (img && scale_ > 0.0f) {
        centerX = kp::TruncToInt(at.x() / static_cast<double>(scale_));
        // The row is flipped to count from the bottom: y 100 at zoom 0.5 on a 2000-high picture
        // gives 2000 - 200 = 1800. A release beside the picture gives a centre outside it.
        centerY = img->height - kp::TruncToInt(at.y() / static_cast<double>(scale_));
      }
      Refresh();
      break;
    }
    default:
      break;
  }
}

bool CSprayMoveDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != thumbnailStatic) return CDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint:
      Paint();
      // Returning true replaces the frame's own painting.
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Presses and releases of other buttons go to the base filter; moves pass whatever button is
      // held.
      if (event->type() != QEvent::MouseMove && mouse->button() != Qt::LeftButton) break;
      PictureMouse(event->type(), mouse->position().toPoint());
      return true;
    }
    default:
      break;
  }
  return CDialog::eventFilter(watched, event);
}
