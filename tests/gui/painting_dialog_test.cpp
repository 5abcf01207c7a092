// The painting dialog: title, ranges and starts, the rank re-ranged on every
// radius change (keyboard too), the preview, and the members after OK and
// after Cancel.
#include <gtest/gtest.h>

#include "effects/dialogs/mosaic/PaintingDialog.h"
#include "effects/previews/painting_previews.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/rank_slider_checks.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

// Runs the same painting renderer the dialog uses on a copy of the crop, so the test compares
// exact bytes rather than judging the image.
kp::PreviewBuffer Expected(const kp::PreviewBuffer& crop, int radius, int rank) {
  kp::PreviewBuffer out = crop;
  kp::RenderPaintingPreview(crop, out, {radius, rank});
  return out;
}

// The flow runs twice with a fresh harness, once ending with OK and once with Cancel.
TEST(PaintingDialog, OpensReRangesTheRankAndHandsBackItsMembers) {
  auto picture = kptest::PatternPicture(120, 90);
  for (const bool ok : {true, false}) {
    PreviewDialogHarness<CPaintingDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString("絵画"));
    EXPECT_TRUE(h.HasLabel("半径"));
    EXPECT_TRUE(h.HasLabel("明るさ"));
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), 1);
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), 7);
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), 3);
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->maximum(), 48);
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->value(), 24);
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "3");
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "24");
    // With an empty crop both sides of the byte comparison below could be empty and match
    // trivially.
    ASSERT_FALSE(h.dialog.Crop().Empty());
    EXPECT_EQ(h.dialog.Preview().bytes, Expected(h.dialog.Crop(), 3, 24).bytes);

    // Keyboard: no release, still re-ranged; the radius ends at 2.
    kptest::ExpectOrderFollowsRadius(h, IDC_PARAM_SLIDER_1, IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
    h.DragSlider(IDC_PARAM_SLIDER_2, {3, 20});
    // The preview must already follow the final radius 2 and rank 20, with no further action to
    // refresh it.
    EXPECT_EQ(h.dialog.Preview().bytes, Expected(h.dialog.Crop(), 2, 20).bytes);

    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.radius, 2);
      EXPECT_EQ(h.dialog.brightness, 20);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      // Cancel leaves both members at zero even though the sliders moved, so only OK copies the
      // slider values out.
      EXPECT_EQ(h.dialog.radius, 0);
      EXPECT_EQ(h.dialog.brightness, 0);
    }
  }
}

}  // namespace
