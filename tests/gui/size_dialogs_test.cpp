// The resize and smooth-reduce dialogs: sizes coupled in the picture's
// proportions, OK gated on the typed sizes, validation on OK, the advice box,
// and the ignore colour picked from the 1:1 view.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

#include "effects/dialogs/tone/SizeDialogs.h"
#include "resources/resource_ids.h"
#include "resources/tone_ids.h"
#include "support/document_fixture.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

// Fixture for both size dialogs. Every test here fills the dialog's width and height with 800 and
// 600, the same numbers passed to SetPictures.
class SizeDialogTest : public kptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Stops when the base setup already failed fatally, so SetPictures never runs on a shell that
    // is not fully built.
    if (HasFatalFailure()) return;
    kptest::SetPictures(800, 600);
  }
  // Puts text in an edit and then processes pending events, so any queued work started by the
  // change has run before the test checks the other edit or the OK button.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    QApplication::processEvents();
  }
  static bool OkEnabled(const CDialog& d) { return d.GetDlgItem(IDOK)->isEnabled(); }
};

TEST_F(SizeDialogTest, ResizeCouplesTheSizesAndGatesOk) {
  // Mode 0 is the resize layout and mode 1 the smooth-reduce layout, as the title and the hidden
  // interpolation controls below show.
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    CResizeDialog d;
    d.mode = mode;
    d.width = 800;
    d.height = 600;
    ASSERT_TRUE(d.CreateModeless());
    d.show();
    EXPECT_EQ(d.windowTitle(), mode == 0 ? "拡大・縮小" : "綺麗に縮小");
    EXPECT_EQ(d.widthEdit->text(), "800");
    EXPECT_EQ(d.heightEdit->text(), "600");
    EXPECT_EQ(d.typedWidth, 800);
    EXPECT_EQ(d.typedHeight, 600);
    ASSERT_EQ(d.interpolationCombo->count(), 2);
    EXPECT_EQ(d.interpolationCombo->itemText(0), "ニアレストネイバー法");
    EXPECT_EQ(d.interpolationCombo->currentText(), "バイリニア法");
    EXPECT_EQ(d.interpolationCombo->isHidden(), mode == 1);
    EXPECT_EQ(d.interpolationLabel->isHidden(), mode == 1);
    EXPECT_TRUE(d.aspectCheck->isChecked());
    // OK starts disabled even though the edits hold valid sizes; it waits for a typed size.
    EXPECT_FALSE(OkEnabled(d));

    // Retyping the same width enables OK for the resize, not for the
    // smooth-reduce layout (not smaller).
    Type(d.widthEdit, "80");
    // Typing 80 first makes the retype of 800 a real change of text, with the height following to
    // 600 again.
    Type(d.widthEdit, "800");
    EXPECT_EQ(OkEnabled(d), mode == 0);
    // With the aspect lock on, the height is 400 × 600 / 800 = 300.
    Type(d.widthEdit, "400");
    EXPECT_EQ(d.heightEdit->text(), "300");
    EXPECT_TRUE(OkEnabled(d));
    // 401 × 600 / 800 = 300.75 and the coupled height shows 300, so the fraction is dropped rather
    // than rounded.
    Type(d.widthEdit, "401");
    EXPECT_EQ(d.heightEdit->text(), "300");
    // The coupling works the other way too: 150 × 800 / 600 = 200.
    Type(d.heightEdit, "150");
    EXPECT_EQ(d.widthEdit->text(), "200");
    // syncing is back at 0 once the coupled updates are done.
    EXPECT_EQ(d.syncing, 0);
    // An empty or zero size keeps OK off.
    Type(d.widthEdit, "");
    // An empty width counts as 0, so the coupled height is 0 × 600 / 800 = 0.
    EXPECT_EQ(d.heightEdit->text(), "0");
    EXPECT_FALSE(OkEnabled(d));
    // A huge width: 64-bit arithmetic, the result kept to what a layer holds.
    Type(d.widthEdit, "999999999");
    // 999999999 × 600 / 800 is about 750 million, far past kMaxPixels, so the height is clamped to
    // that limit.
    EXPECT_EQ(d.heightEdit->text(), QString::number(CKpImage::kMaxPixels));
    // Without the aspect lock the edits are independent.
    d.aspectCheck->setChecked(false);
    Type(d.widthEdit, "200");
    EXPECT_EQ(d.heightEdit->text(), QString::number(CKpImage::kMaxPixels));
    Type(d.heightEdit, "150");
    EXPECT_EQ(d.widthEdit->text(), "200");
    EXPECT_TRUE(OkEnabled(d));
    // Picks the first interpolation item, so the check after OK proves that the combo index is
    // copied into interpolation.
    d.interpolationCombo->setCurrentIndex(0);
    d.GetDlgItem(IDOK)->setFocus();
    qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click();
    // An accepted OK writes the typed sizes and the combo index back into width, height and
    // interpolation.
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(d.width, 200);
    EXPECT_EQ(d.height, 150);
    EXPECT_EQ(d.interpolation, 0);
  }
}

// 30001 is above the 30000 upper bound named in the message. OK refuses it, shows one box, leaves
// the dialog open and sets no result.
TEST_F(SizeDialogTest, ResizeRefusesSizesOutOfRangeAndGivesAdvice) {
  // Records the text and type of each message box so the test can check them.
  kptest::MessageBoxRecorder boxes;
  CResizeDialog d;
  d.width = 800;
  d.height = 600;
  ASSERT_TRUE(d.CreateModeless());
  d.show();
  // Unlocks the aspect ratio so that only the width is out of range and the height stays at 600.
  d.aspectCheck->setChecked(false);
  Type(d.widthEdit, "30001");
  qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK))->click();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "1 から 30000 までの整数を入力してください。");
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.result(), 0);
  qobject_cast<QAbstractButton*>(d.GetDlgItem(IDC_SIZE_ADVICE))->click();
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_TRUE(boxes.texts[1].startsWith("「補間アルゴリズム」は「バイリニア法」と"));
  EXPECT_EQ(boxes.types[1], MB_OK);
  // The dialog was never accepted, so the test hides the modeless window itself.
  d.hide();
}

TEST_F(SizeDialogTest, SmoothReduceGatesOkAndPicksTheIgnoreColour) {
  kptest::MessageBoxRecorder boxes;
  // Runs the same steps twice, ending once with OK and once with Cancel, to compare the members
  // afterwards.
  for (const bool ok : {true, false}) {
    kptest::PreviewDialogHarness<CSmoothReduceDialog> h(g_pDoc->baseImage);
    CSmoothReduceDialog& d = h.dialog;
    d.width = 800;
    d.height = 600;
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(d.windowTitle(), "綺麗に縮小");
    // The ignore colour starts as 0xFFFFFF (white) and the ignore box starts unchecked.
    EXPECT_EQ(d.ignoreColor, 0xFFFFFFu);
    EXPECT_FALSE(d.ignoreCheck->isChecked());
    EXPECT_TRUE(d.aspectCheck->isChecked());
    EXPECT_FALSE(OkEnabled(d));
    // The preview shows the untreated crop.
    EXPECT_EQ(d.Preview().bytes, d.Crop().bytes);
    // 800 is not smaller than the picture's width, so smooth reduce keeps OK off.
    Type(d.widthEdit, "800");
    EXPECT_FALSE(OkEnabled(d));
    // 799 × 600 / 800 = 599.25, which shows as 599.
    Type(d.widthEdit, "799");
    EXPECT_EQ(d.heightEdit->text(), "599");
    EXPECT_TRUE(OkEnabled(d));

    // Sends a left-button press and then a release at a point local to the preview widget, passing
    // the matching global point. Settle then lets the dialog finish its reaction.
    const auto click = [&](QPoint at) {
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(d.previewStatic->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d.previewStatic, &e);
      }
      h.Settle();
    };
    click({5, 7});  // unchecked: no colour
    EXPECT_EQ(d.ignoreColor, 0xFFFFFFu);
    d.ignoreCheck->setChecked(true);
    click({5, 7});
    // The crop's bytes run blue, green, red, so they are reversed into RGB for the comparison.
    const BYTE* px = d.Crop().Pixel(5, 7);
    EXPECT_EQ(d.ignoreColor, RGB(px[2], px[1], px[0]));
    const QImage swatch = d.swatchStatic->grab().toImage();
    // Point (3,3) lies inside the swatch, which is repainted in the picked colour.
    EXPECT_EQ(swatch.pixelColor(3, 3), QColor(px[2], px[1], px[0]));
    h.Click(IDC_SIZE_ADVICE);
    EXPECT_TRUE(boxes.texts.back().startsWith("「綺麗に縮小」は縮小画像の"));

    // OK copies the typed sizes and the checked ignore box into the members. Cancel leaves width
    // at the 800 set before opening and ignore at 0.
    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(d.width, 799);
      EXPECT_EQ(d.height, 599);
      EXPECT_EQ(d.ignore, 1);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      EXPECT_EQ(d.width, 800);
      EXPECT_EQ(d.ignore, 0);
    }
  }
}

}  // namespace
