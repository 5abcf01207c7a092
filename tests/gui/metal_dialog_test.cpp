// The metal dialog over its modes: title, label, range, start, echo, the
// rendered preview and the member after OK and after Cancel.
#include <gtest/gtest.h>

#include "effects/dialogs/mosaic/MetalDialog.h"
#include "effects/previews/sketch_filters.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

struct MetalMode {
  int mode;
  const char* title;
  bool grey;
};

constexpr MetalMode kModes[] = {
    {0, "金属（カラー）", false},
    {1, "金属（グレー）", true},
    {7, "金属化", false},  // no command opens it so: the template's caption, colour preview
};

kp::PreviewBuffer Metal(const kp::PreviewBuffer& crop, int amount, bool grey) {
  kp::PreviewBuffer out;
  kp::RenderMetalPreview(crop, out, kp::MetalParams{amount, grey});
  return out;
}

TEST(MetalDialog, EveryModeOpensRendersAndHandsBackTheGloss) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const MetalMode& m : kModes) {
    SCOPED_TRACE(m.mode);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CMetalDialog> h(picture.get());
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(m.title));
      EXPECT_TRUE(h.HasLabel("光沢"));
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), 10);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), 70);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), 10);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "0");
      // The crop is the picture's bottom-left corner, shown with amount 70.
      EXPECT_EQ(h.dialog.previewX, 0);
      EXPECT_EQ(h.dialog.previewY, 0);
      ASSERT_FALSE(h.dialog.Crop().Empty());
      EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 70, m.grey).bytes);

      h.SetSlider(IDC_PARAM_SLIDER_1, 70);  // keyboard: echo and preview follow
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "60");
      EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 10, m.grey).bytes);
      h.DragSlider(IDC_PARAM_SLIDER_1, {20, 40, 45});
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "35");
      EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 35, m.grey).bytes);

      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.gloss, 45);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(h.dialog.gloss, 0);
      }
      EXPECT_EQ(h.dialog.mode, m.mode);
    }
  }
}

TEST(MetalDialog, GreyModeGivesGreyAndKnownCurveValues) {
  // One colour (red 36, green 0, blue 200): colour mode maps the channels
  // apart, grey mode maps the luminance 0.11*200 + 0.3*36 = 32.8 -> 32.
  auto picture = kptest::MakeSolid(40, 30, kptest::Rgb{36, 0, 200});
  for (const int mode : {0, 1}) {
    PreviewDialogHarness<CMetalDialog> h(picture.get());
    h.dialog.mode = mode;
    ASSERT_TRUE(h.Open());
    const kp::PreviewBuffer& p = h.dialog.Preview();
    ASSERT_EQ(p.width, 40);
    ASSERT_EQ(p.height, 30);
    const BYTE* px = p.Pixel(5, 5);
    if (mode == 0) {
      // amount 70: e[36] = 255, e[0] = 3, e[200] = 255 - |36 - 54| * 7 = 129.
      EXPECT_EQ(px[2], 255);
      EXPECT_EQ(px[1], 3);
      EXPECT_EQ(px[0], 129);
    } else {
      // e[32] = 255 - 4 * 7 = 227 in every channel.
      EXPECT_EQ(px[0], 227);
      EXPECT_EQ(px[1], 227);
      EXPECT_EQ(px[2], 227);
    }
  }
}

TEST(MetalDialog, RunsModallyAsTheCommandUsesIt) {
  auto picture = kptest::PatternPicture(120, 90);
  CMetalDialog dialog;
  dialog.SetPicture(picture.get());
  dialog.mode = 1;
  kptest::OnNextModal([](QWidget* modal) {
    auto* d = qobject_cast<CMetalDialog*>(modal);
    ASSERT_NE(d, nullptr);
    d->glossSlider->setValue(52);
    d->Item<QAbstractButton>(IDOK)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.gloss, 52);
}

}  // namespace
