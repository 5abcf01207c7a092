// The outline dialog: title, labels, ranges, start positions, the hidden
// centre radio, echoes, the strength range that follows the sensitivity on
// every change, the preview with its white border, and the members after OK
// and after Cancel.
#include <gtest/gtest.h>

#include <QGroupBox>

#include "effects/dialogs/sketch/OutlineDialog.h"
#include "effects/previews/sketch_filters.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"

namespace {

using kptest::PreviewDialogHarness;

// Renders the expected preview from the same crop with the given direction, sensitivity and
// strength, so a test can compare the dialog's preview bytes with it.
kp::PreviewBuffer Outline(const kp::PreviewBuffer& crop, int d, int s, int t) {
  kp::PreviewBuffer out;
  kp::RenderOutlinePreview(crop, out, {d, s, t});
  return out;
}

TEST(OutlineDialog, OpensWithItsControlsAndStartValues) {
  auto picture = kptest::PatternPicture(320, 240);
  PreviewDialogHarness<COutlineDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.dialog.windowTitle(), "輪郭を描く");
  EXPECT_TRUE(h.HasLabel("輪郭検出の感度"));
  EXPECT_TRUE(h.HasLabel("輪郭検出の強度"));
  bool group = false;
  for (const QGroupBox* box : h.dialog.findChildren<QGroupBox*>()) group |= box->title() == "輪郭検出の方向";
  EXPECT_TRUE(group);
  const char* labels[9] = {"左上", "上", "右上", "左", "中央", "右", "左下", "下", "右下"};
  for (int i = 0; i < 9; ++i) {
    ASSERT_NE(h.dialog.directionRadios[i], nullptr);
    EXPECT_EQ(h.dialog.directionRadios[i]->text(), labels[i]);
    // Index 4 is the centre radio, which stays hidden; only the first radio starts checked.
    EXPECT_EQ(h.dialog.directionRadios[i]->isVisible(), i != 4) << i;
    EXPECT_EQ(h.dialog.directionRadios[i]->isChecked(), i == 0) << i;
  }
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), 1);
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), 5);
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), 3);
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->minimum(), 1);
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->maximum(), 3);
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->value(), 2);
  EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "3");
  EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "2");
  EXPECT_EQ(h.dialog.previewX, 0);
  EXPECT_EQ(h.dialog.previewY, 0);
  // The 7 x 7 upper-left kernel with strength 2, a white border 3 pixels wide.
  const kp::PreviewBuffer& p = h.dialog.Preview();
  // The expected preview uses direction 0, sensitivity 3 and strength 2, the start values.
  EXPECT_EQ(p.bytes, Outline(h.dialog.Crop(), 0, 3, 2).bytes);
  bool someDark = false;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // The border is 3 pixels on every side and must be white; dark pixels are looked for only
      // inside it.
      const bool border = x < 3 || y < 3 || x >= p.width - 3 || y >= p.height - 3;
      if (border) EXPECT_EQ(p.Pixel(x, y)[1], 255);
      if (!border && p.Pixel(x, y)[1] < 255) someDark = true;
    }
  EXPECT_TRUE(someDark);
}

// The action of one step and the expected dialog state after it; strengthMax is the strength
// slider's maximum.
struct Step {
  const char* name;
  std::function<void(PreviewDialogHarness<COutlineDialog>&)> act;
  int direction, sensitivity, strength, strengthMax;
};

TEST(OutlineDialog, StrengthFollowsSensitivityAndTheMembersAfterOkAndCancel) {
  auto picture = kptest::PatternPicture(320, 240);
  // Traced: sensitivity 1 caps strength at 1; raising it to 5 lifts the cap to 5 but keeps the
  // value 1; strength then goes to 5; lowering sensitivity to 2 pulls both cap and value down to
  // 2.
  const std::vector<Step> steps = {
      {"sensitivity released at 1", [](auto& h) { h.DragSlider(IDC_PARAM_SLIDER_1, {2, 1}); }, 0, 1, 1, 1},
      {"sensitivity raised with the keyboard", [](auto& h) { h.SetSlider(IDC_PARAM_SLIDER_1, 5); }, 0, 5, 1, 5},
      {"strength to 5", [](auto& h) { h.SetSlider(IDC_PARAM_SLIDER_2, 5); }, 0, 5, 5, 5},
      {"sensitivity lowered with the keyboard", [](auto& h) { h.SetSlider(IDC_PARAM_SLIDER_1, 2); }, 0, 2, 2, 2},
      {"radio 下", [](auto& h) { h.Click(IDC_DIR_DOWN); }, 7, 2, 2, 2},
      {"radio 右上", [](auto& h) { h.Click(IDC_DIR_UPPER_RIGHT); }, 2, 2, 2, 2},
  };
  for (const bool ok : {true, false}) {
    PreviewDialogHarness<COutlineDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      s.act(h);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->maximum(), s.strengthMax);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->value(), s.strength);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(s.sensitivity));
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), QString::number(s.strength));
      EXPECT_EQ(h.dialog.Preview().bytes, Outline(h.dialog.Crop(), s.direction, s.sensitivity, s.strength).bytes);
    }
    // A drag that ends where it began must re-render with the last settings, direction 2,
    // sensitivity 2, strength 2.
    h.DragThumbnail({0, 0}, {0, 0});
    EXPECT_EQ(h.dialog.Preview().bytes, Outline(h.dialog.Crop(), 2, 2, 2).bytes);
    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.direction, 2);
      EXPECT_EQ(h.dialog.sensitivity, 2);
      EXPECT_EQ(h.dialog.strength, 2);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      // After Cancel the members hold -1, 0 and 0, not the values chosen in the steps.
      EXPECT_EQ(h.dialog.direction, -1);
      EXPECT_EQ(h.dialog.sensitivity, 0);
      EXPECT_EQ(h.dialog.strength, 0);
    }
  }
}

TEST(OutlineDialog, FlatPictureIsBlackInsideAndSmallPicturesAllWhite) {
  auto flat = kptest::MakeSolid(200, 150, kptest::Rgb{90, 120, 30});
  PreviewDialogHarness<COutlineDialog> h(flat.get());
  ASSERT_TRUE(h.Open());
  const kp::PreviewBuffer& p = h.dialog.Preview();
  ASSERT_FALSE(p.Empty());
  // The inside of a flat picture's preview is black, while x = 2 lies in the 3-pixel white border.
  EXPECT_EQ(p.Pixel(p.width / 2, p.height / 2)[0], 0);
  EXPECT_EQ(p.Pixel(2, p.height / 2)[0], 255);

  // Narrower than 2s + 1 = 7: all white.
  auto narrow = kptest::PatternPicture(6, 40);
  PreviewDialogHarness<COutlineDialog> n(narrow.get());
  ASSERT_TRUE(n.Open());
  ASSERT_EQ(n.dialog.Preview().width, 6);
  // Every byte of the narrow preview must be 255.
  for (BYTE v : n.dialog.Preview().bytes) ASSERT_EQ(v, 255);
}

}  // namespace
