// The spray-move dialog: nearly full-screen, the picture zoomed to fit and
// never enlarged, the preview over it (cached per parameter set), the six
// directions, the centre set by a click in direction 5, the members after OK
// and after Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>

#include "effects/dialogs/mosaic/SprayMoveDialog.h"
#include "effects/previews/preview_frame.h"
#include "platform/numeric.h"
#include "resources/resource_ids.h"
#include "support/preview_dialog_harness.h"

namespace {

// Opens the dialog modelessly on a picture, or on no picture when given null, and waits for the
// first render; `ok` records whether creation succeeded.
struct Open {
  explicit Open(CKpImage* picture) {
    dialog.SetPicture(picture);
    ok = dialog.CreateModeless();
    dialog.show();
    Settle();
  }
  ~Open() {
    if (dialog.isVisible()) dialog.hide();
  }
  // Runs at least two passes of the event loop, then keeps going while a render is pending,
  // stopping after 100 passes so a render that never ends cannot hang the test.
  void Settle() {
    for (int i = 0; i < 100 && (i < 2 || dialog.RenderPending()); ++i) QApplication::processEvents();
  }
  void Mouse(QEvent::Type type, QPoint at) {
    // Points are in the thumbnail's own pixels and may lie outside it. A press carries the left
    // button, a move carries no button with the left still held, and a release holds nothing.
    QMouseEvent event(type, QPointF(at), QPointF(dialog.thumbnailStatic->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.thumbnailStatic, &event);
    Settle();
  }
  // Centre and radius are given in picture pixels and truncated to thumbnail pixels before
  // rendering; at scale 0.25 a radius of 10 becomes 2.
  kp::PreviewBuffer Expected(int direction, int cx, int cy, int radius) const {
    const double s = dialog.Scale();
    kp::PreviewBuffer out;
    kp::RenderSprayMovePreview(dialog.thumbnailPixels, out,
                               {direction, kp::TruncToInt(cx * s), kp::TruncToInt(cy * s), kp::TruncToInt(radius * s)});
    return out;
  }
  CSprayMoveDialog dialog;
  bool ok = false;
};

TEST(SprayMoveDialog, OpensNearlyFullScreenWithThePictureZoomedToFit) {
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  auto small = kptest::PatternPicture(60, 40);
  auto wide = kptest::PatternPicture(6000, 500);
  for (CKpImage* picture : {small.get(), wide.get()}) {
    Open o(picture);
    ASSERT_TRUE(o.ok);
    CSprayMoveDialog& d = o.dialog;
    EXPECT_EQ(d.windowTitle(), QString("スプレー（移動）"));
    // The dialog sits 75 by 30 pixels in from the corner of the available area and is 150 by 60
    // smaller, leaving equal margins on opposite sides.
    EXPECT_EQ(d.pos(), avail.topLeft() + QPoint(75, 30));
    EXPECT_EQ(d.size(), avail.size() - QSize(150, 60));
    ASSERT_EQ(d.directionCombo->count(), 6);
    const char* items[] = {"右から左へ", "左から右へ", "上から下へ", "下から上へ", "中心から周辺へ", "指定ポイントから周辺へ"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.directionCombo->itemText(i), QString(items[i]));
    EXPECT_EQ(d.directionCombo->currentIndex(), 0);
    EXPECT_EQ(d.direction, 0);
    EXPECT_EQ(d.radiusSlider->minimum(), 2);
    EXPECT_EQ(d.radiusSlider->maximum(), 300);
    EXPECT_EQ(d.radiusSlider->value(), 10);
    EXPECT_EQ(d.radiusEdit->text(), "10");
    // Never enlarged; the aspect kept; made once.
    if (picture == small.get()) {
      EXPECT_EQ(d.Scale(), 1.0f);
      EXPECT_EQ(d.thumbnailStatic->size(), QSize(60, 40));
    } else {
      EXPECT_LT(d.Scale(), 1.0f);
      EXPECT_LE(d.thumbnailStatic->width(), d.width() - 36);
      EXPECT_EQ(d.thumbnailStatic->height(), static_cast<int>(500 * d.Scale()));
      EXPECT_EQ(d.thumbnailStatic->width(), static_cast<int>(6000 * d.Scale()));
    }
    EXPECT_EQ(d.thumbnailPixels.width, d.thumbnailStatic->width());
    EXPECT_EQ(d.thumbnailPixels.height, d.thumbnailStatic->height());
    // The first preview is direction 0, centre (0, 0), radius 10, rendered exactly once.
    EXPECT_EQ(d.Shown().bytes, o.Expected(0, 0, 0, 10).bytes);
    EXPECT_EQ(d.RenderCount(), 1);
  }
}

TEST(SprayMoveDialog, DirectionsRadiusAndTheClickedCentre) {
  auto picture = kptest::PatternPicture(3000, 2000);
  for (const bool ok : {true, false}) {
    Open o(picture.get());
    ASSERT_TRUE(o.ok);
    CSprayMoveDialog& d = o.dialog;
    const float s = d.Scale();
    ASSERT_LT(s, 0.5f);
    // The keyboard re-renders; a position giving the same scaled width
    // reuses the preview.
    d.radiusSlider->setValue(200);
    o.Settle();
    EXPECT_EQ(d.radiusEdit->text(), "200");
    EXPECT_EQ(d.Shown().bytes, o.Expected(0, 0, 0, 200).bytes);
    const int renders = d.RenderCount();
    // Checked only when both radii truncate alike; at s = 0.3, 60.3 and 60.0 both give 60, so the
    // cached preview is reused with no new render.
    if (kp::TruncToInt(201 * static_cast<double>(s)) == kp::TruncToInt(200 * static_cast<double>(s))) {
      d.radiusSlider->setValue(201);
      o.Settle();
      EXPECT_EQ(d.RenderCount(), renders);
    }
    // A radius whose scaled width is 0 still renders (as 1: nothing moves).
    d.radiusSlider->setValue(2);
    o.Settle();
    EXPECT_EQ(d.Shown().bytes, d.thumbnailPixels.bytes);
    d.radiusSlider->setValue(120);
    o.Settle();
    for (int direction = 0; direction < 6; ++direction) {
      d.directionCombo->setCurrentIndex(direction);
      o.Settle();
      EXPECT_EQ(d.direction, direction);
      // Direction 5 before any click uses the centre (0, 0).
      EXPECT_EQ(d.Shown().bytes, o.Expected(direction, 0, 0, 120).bytes);
    }
    // Direction 5: the press shows the plain picture, the release sets the
    // centre and renders around it.
    o.Mouse(QEvent::MouseButtonPress, QPoint(40, 30));
    EXPECT_TRUE(d.IsCapturing());
    EXPECT_EQ(d.Shown().bytes, d.thumbnailPixels.bytes);
    o.Mouse(QEvent::MouseMove, QPoint(50, 35));
    o.Mouse(QEvent::MouseButtonRelease, QPoint(50, 35));
    EXPECT_FALSE(d.IsCapturing());
    // Release point divided by the scale and truncated; y is flipped because picture rows count
    // from the bottom. At s = 0.25, (50, 35) gives 200 and 2000 - 140 = 1860.
    const int cx = kp::TruncToInt(50 / static_cast<double>(s));
    const int cy = 2000 - kp::TruncToInt(35 / static_cast<double>(s));
    EXPECT_EQ(d.centerX, cx);
    EXPECT_EQ(d.centerY, cy);
    EXPECT_EQ(d.Shown().bytes, o.Expected(5, cx, cy, 120).bytes);
    // A release beside the picture gives a centre outside it; the preview runs.
    o.Mouse(QEvent::MouseButtonPress, QPoint(5, 5));
    // x -400 scales negative; y lies 300 below the thumbnail, so y / s exceeds 2000 and 2000 minus
    // it is negative.
    o.Mouse(QEvent::MouseButtonRelease, QPoint(-400, d.thumbnailStatic->height() + 300));
    EXPECT_LT(d.centerX, 0);
    EXPECT_LT(d.centerY, 0);
    EXPECT_EQ(d.Shown().bytes, o.Expected(5, d.centerX, d.centerY, 120).bytes);
    // Other directions ignore clicks.
    d.directionCombo->setCurrentIndex(2);
    o.Settle();
    const int keptX = d.centerX;
    o.Mouse(QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_FALSE(d.IsCapturing());
    o.Mouse(QEvent::MouseButtonRelease, QPoint(10, 10));
    EXPECT_EQ(d.centerX, keptX);

    // The loop's first pass ends with OK, its second with Cancel; only OK stores the radius, while
    // direction keeps 2 either way.
    d.Item<QAbstractButton>(ok ? IDOK : IDCANCEL)->click();
    QApplication::processEvents();
    EXPECT_EQ(d.result(), ok ? IDOK : IDCANCEL);
    EXPECT_EQ(d.radius, ok ? 120 : 0);
    EXPECT_EQ(d.direction, 2);
  }
}

// With no picture the preview is empty, direction 5 clicks still go through, and OK keeps the
// default radius 10.
TEST(SprayMoveDialog, WithoutAPictureNothingIsDrawnAndOkStillWorks) {
  Open o(nullptr);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(o.dialog.Shown().Empty());
  o.dialog.directionCombo->setCurrentIndex(5);
  o.Mouse(QEvent::MouseButtonPress, QPoint(0, 0));
  o.Mouse(QEvent::MouseButtonRelease, QPoint(0, 0));
  o.dialog.Item<QAbstractButton>(IDOK)->click();
  QApplication::processEvents();
  EXPECT_EQ(o.dialog.radius, 10);
}

}  // namespace
