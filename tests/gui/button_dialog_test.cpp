// The button dialog: ranges from the picture, starts, echoes, the bevel drawn
// on the thumbnail at its scale, and the members after OK and Cancel.
#include <gtest/gtest.h>

#include "effects/dialogs/mosaic/ButtonDialog.h"
#include "effects/previews/blind_previews.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

// Tests the button dialog with pictures of three sizes, closing it once with OK and once with
// Cancel for each size. The first slider's range and start come from the picture's shorter side,
// and the other two sliders have fixed ranges; each edit echoes its slider. The preview is
// compared byte for byte with the output of this function, which runs the button renderer over the
// dialog's thumbnail with the height multiplied by the dialog's scale and truncated. For example,
// height 13 at scale 0.5 gives a height of 6. After OK the members hold the last slider values,
// and after Cancel they stay 0.
kp::PreviewBuffer Bevel(const kp::PreviewBuffer& thumb, int height, float s, int side, int vertical) {
  kp::PreviewBuffer out = thumb;
  kp::RenderButtonPreview(thumb, out, kp::ButtonParams{int(float(height) * s), side, vertical});
  return out;
}

TEST(ButtonDialog, RangesFollowThePictureAndThePreviewIsTheThumbnail) {
  struct Picture {
    int w, h;
  };
  for (const Picture pic : {Picture{300, 260}, Picture{90, 400}, Picture{1, 1}}) {
    // Packs the size into one number for failure messages; for example, a 300 x 260 picture traces
    // as 300260.
    SCOPED_TRACE(pic.w * 1000 + pic.h);
    auto picture = kptest::PatternPicture(pic.w, pic.h);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CButtonDialog> h(picture.get());
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), "ボタン");
      for (const char* label : {"ボタンの高さ", "左右の明るさ", "上下の明るさ"}) EXPECT_TRUE(h.HasLabel(label));
      // Worked examples: 300 x 260 gives a maximum of 130 and a start of 13; 90 x 400 gives 45 and
      // 4 after integer division; 1 x 1 gives a range of 0 to 0 with a start of 0.
      const int shorter = std::min(pic.w, pic.h);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), 0);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), shorter / 2);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), shorter / 20);
      for (const int id : {IDC_PARAM_SLIDER_2, IDC_PARAM_SLIDER_3}) {
        EXPECT_EQ(h.Slider(id)->minimum(), -255);
        EXPECT_EQ(h.Slider(id)->maximum(), 255);
        EXPECT_EQ(h.Slider(id)->value(), 128);
      }
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(shorter / 20));
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "128");
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "128");
      // The scale is read once here and reused for the preview check after the sliders move.
      const float s = h.dialog.Scale();
      ASSERT_FALSE(h.dialog.Thumbnail().Empty());
      EXPECT_EQ(h.dialog.Preview().bytes, Bevel(h.dialog.Thumbnail(), shorter / 20, s, 128, 128).bytes);

      h.SetSlider(IDC_PARAM_SLIDER_1, shorter / 2);
      h.SetSlider(IDC_PARAM_SLIDER_2, -40);
      // The drag passes through both ends of the range and stops at 200, so the echo and the
      // preview must show the last value only.
      h.DragSlider(IDC_PARAM_SLIDER_3, {0, 255, 200});
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "-40");
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "200");
      EXPECT_EQ(h.dialog.Preview().bytes, Bevel(h.dialog.Thumbnail(), shorter / 2, s, -40, 200).bytes);

      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.buttonHeight, shorter / 2);
        EXPECT_EQ(h.dialog.sideBrightness, -40);
        EXPECT_EQ(h.dialog.verticalBrightness, 200);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(h.dialog.buttonHeight, 0);
        EXPECT_EQ(h.dialog.sideBrightness, 0);
        EXPECT_EQ(h.dialog.verticalBrightness, 0);
      }
    }
  }
}

}  // namespace
