// The liquid dialog over its modes: title, labels, ranges, starts at the
// minima, shifted echoes, the rendered preview and the raw members after OK
// and after Cancel.
#include <gtest/gtest.h>

#include <QLabel>

#include "effects/dialogs/mosaic/LiquidDialog.h"
#include "effects/previews/liquid_previews.h"
#include "resources/pile_liquid_ids.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

struct LiquidMode {
  int mode;
  const char* title;
  const char* softnessLabel;
  int softMin, softMax, glossMin, glossMax;
  const char* startEchoes[2];
  int moveSoft, moveGloss;
  const char* movedEchoes[2];
};

// Echoes are offset from slider positions, so mode 0 gloss 50 echoes "40" (minus 10), and mode 2
// softness 150 echoes "120" (minus 30) and gloss 45 echoes "15".
constexpr LiquidMode kModes[] = {
    {0, "溶けた金属（グレー）", "やわらかさ", 1, 5, 10, 70, {"1", "0"}, 3, 50, {"3", "40"}},
    {1, "溶けた金属（カラー）", "やわらかさ", 1, 5, 10, 70, {"1", "0"}, 5, 70, {"5", "60"}},
    {2, "イラスト", "効果", 31, 150, 30, 70, {"1", "0"}, 150, 45, {"120", "15"}},
};

// Copies the crop, then renders it with gloss inverted as 80 - gloss, so gloss 50 becomes 30; the
// illustration renderer takes that value first, and the metal renderer takes softness first and a
// grey flag set only for mode 0.
kp::PreviewBuffer Expected(int mode, const kp::PreviewBuffer& crop, int softness, int gloss) {
  kp::PreviewBuffer out = crop;
  if (mode == 2)
    kp::RenderIllustrationPreview(crop, out, {80 - gloss, softness});
  else
    kp::RenderMoltenMetalPreview(crop, out, {softness, 80 - gloss, mode == 0});
  return out;
}

TEST(LiquidDialog, EveryModeOpensRendersAndHandsBackRawPositions) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const LiquidMode& m : kModes) {
    SCOPED_TRACE(m.mode);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CLiquidDialog> h(picture.get());
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(m.title));
      EXPECT_EQ(h.dialog.softnessLabel->text(), QString(m.softnessLabel));
      EXPECT_EQ(h.dialog.glossLabel->text(), QString("光沢"));
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), m.softMin);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), m.softMax);
      // Both sliders start at their minima.
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), m.softMin);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->minimum(), m.glossMin);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->maximum(), m.glossMax);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->value(), m.glossMin);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString(m.startEchoes[0]));
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString(m.startEchoes[1]));
      // The preview crop starts at the picture's top-left corner.
      EXPECT_EQ(h.dialog.previewX, 0);
      EXPECT_EQ(h.dialog.previewY, 0);
      // A non-empty crop keeps the byte comparisons from passing trivially on two empty buffers.
      ASSERT_FALSE(h.dialog.Crop().Empty());
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(m.mode, h.dialog.Crop(), m.softMin, m.glossMin).bytes);

      h.SetSlider(IDC_PARAM_SLIDER_1, m.moveSoft);  // keyboard: echo and preview follow
      // The drag starts one step above the minimum and ends at moveGloss.
      h.DragSlider(IDC_PARAM_SLIDER_2, {m.glossMin + 1, m.moveGloss});
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString(m.movedEchoes[0]));
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString(m.movedEchoes[1]));
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(m.mode, h.dialog.Crop(), m.moveSoft, m.moveGloss).bytes);

      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        // OK hands back raw slider positions rather than the shifted echoes, so mode 2 reports
        // 150, not 120.
        EXPECT_EQ(h.dialog.softness, m.moveSoft);
        EXPECT_EQ(h.dialog.gloss, m.moveGloss);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves both members at 0.
        EXPECT_EQ(h.dialog.softness, 0);
        EXPECT_EQ(h.dialog.gloss, 0);
      }
      EXPECT_EQ(h.dialog.mode, m.mode);
    }
  }
}

}  // namespace
