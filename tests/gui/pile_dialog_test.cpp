// The pile dialog over its twelve modes: title, labels, ranges, starts, hidden
// controls, echoes, the preview the radios and sliders choose, and the
// members after OK and after Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "effects/dialogs/mosaic/PileDialog.h"
#include "effects/previews/pile_previews.h"
#include "resources/pile_liquid_ids.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kp::PileRamp;
using kptest::PreviewDialogHarness;

// One row of the expected dialog for a mode: its title, the texts of the three value labels, and
// the preview ramp for the gloss radio and for the matt radio.
struct PileMode {
  int mode;
  const char* title;
  const char* labels[3];  // 1185, 1184, 1204
  PileRamp glossy, matt;
};

// Modes 0 to 3 and 8 to 11 share one set of labels; 4 to 7 are the tile modes, whose first two
// labels swap for the vertical directions 6 and 7. Each row's matt ramp is the reverse of its
// glossy ramp.
constexpr PileMode kModes[] = {
    {0, "パイル（左から右へ）", {"長さ", "明暗", "太さ"}, PileRamp::Right, PileRamp::Left},
    {1, "パイル（右から左へ）", {"長さ", "明暗", "太さ"}, PileRamp::Left, PileRamp::Right},
    {2, "パイル（上から下へ）", {"長さ", "明暗", "太さ"}, PileRamp::Down, PileRamp::Up},
    {3, "パイル（下から上へ）", {"長さ", "明暗", "太さ"}, PileRamp::Up, PileRamp::Down},
    {4, "ランダムタイル（左から右へ）", {"幅", "高さ", "明暗"}, PileRamp::Right, PileRamp::Left},
    {5, "ランダムタイル（右から左へ）", {"幅", "高さ", "明暗"}, PileRamp::Left, PileRamp::Right},
    {6, "ランダムタイル（上から下へ）", {"高さ", "幅", "明暗"}, PileRamp::Down, PileRamp::Up},
    {7, "ランダムタイル（下から上へ）", {"高さ", "幅", "明暗"}, PileRamp::Up, PileRamp::Down},
    {8, "明るさパイル（左から右へ）", {"長さ", "明暗", "太さ"}, PileRamp::Right, PileRamp::Left},
    {9, "明るさパイル（右から左へ）", {"長さ", "明暗", "太さ"}, PileRamp::Left, PileRamp::Right},
    {10, "明るさパイル（上から下へ）", {"長さ", "明暗", "太さ"}, PileRamp::Down, PileRamp::Up},
    {11, "明るさパイル（下から上へ）", {"長さ", "明暗", "太さ"}, PileRamp::Up, PileRamp::Down},
};

// Renders the expected preview with the same preview function the dialog uses, starting from a
// copy of the crop so the untouched bytes match too.
kp::PreviewBuffer Expected(const kp::PreviewBuffer& crop, const kp::PileParams& p) {
  kp::PreviewBuffer out = crop;
  kp::RenderPilePreview(crop, out, p);
  return out;
}

// Each mode opens twice, once ending with OK and once with Cancel, on a fresh harness over the
// same 300 x 260 picture.
TEST(PileDialog, EveryModeOpensRendersAndHandsBackItsMembers) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const PileMode& m : kModes) {
    SCOPED_TRACE(m.mode);
    // Only the tile modes show the thickness controls and give the second slider a 2 to 100 range
    // starting at 10; the others run it from 0 to 255 starting at 100.
    const bool tiles = m.mode >= 4 && m.mode <= 7;
    const bool brightness = m.mode >= 8;
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CPileDialog> h(picture.get());
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(m.title));
      EXPECT_EQ(h.dialog.lengthLabel->text(), QString(m.labels[0]));
      EXPECT_EQ(h.dialog.shadeLabel->text(), QString(m.labels[1]));
      EXPECT_EQ(h.dialog.thicknessLabel->text(), QString(m.labels[2]));
      for (QWidget* w : std::initializer_list<QWidget*>{h.dialog.thicknessSlider, h.dialog.thicknessEdit,
                                                        h.dialog.thicknessLabel})
        EXPECT_EQ(w->isHidden(), !tiles);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), 2);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), 100);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), 10);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->minimum(), tiles ? 2 : 0);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->maximum(), tiles ? 100 : 255);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->value(), tiles ? 10 : 100);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_3)->minimum(), 1);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_3)->maximum(), 255);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_3)->value(), 100);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "10");
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), tiles ? "10" : "100");
      EXPECT_TRUE(h.dialog.glossOnRadio->isChecked());
      EXPECT_FALSE(h.dialog.glossOffRadio->isChecked());
      ASSERT_FALSE(h.dialog.Crop().Empty());
      // The fourth value is the slider that starts at 100 divided by 10: the third slider in tile
      // modes and the second otherwise. The fifth is the second slider in tile modes and 1
      // otherwise.
      const kp::PileParams start{m.glossy, brightness, 10, 10.0, tiles ? 10 : 1, 1};
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(h.dialog.Crop(), start).bytes);

      // Keyboard moves and the matt radio re-render at once.
      h.SetSlider(IDC_PARAM_SLIDER_1, 7);
      h.SetSlider(IDC_PARAM_SLIDER_2, 30);
      // After the drag the third slider reads 55, so the tile modes expect 55 / 10 = 5.5 and the
      // others 30 / 10 = 3.0 from the second slider.
      h.DragSlider(IDC_PARAM_SLIDER_3, {90, 55});
      h.Click(IDC_PILE_GLOSS_OFF);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "30");
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "55");
      const kp::PileParams moved{m.matt, brightness, 7, tiles ? 5.5 : 3.0, tiles ? 30 : 1, 0};
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(h.dialog.Crop(), moved).bytes);

      if (ok) {
        // OK copies the moved slider values into the members.
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.length, 7);
        EXPECT_EQ(h.dialog.shade, 30);
        EXPECT_EQ(h.dialog.thickness, 55);
        EXPECT_EQ(h.dialog.gloss, 1);
      } else {
        // Cancel leaves the members at 0 and the gloss at -1, so nothing of the moves is handed
        // back.
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(h.dialog.length, 0);
        EXPECT_EQ(h.dialog.shade, 0);
        EXPECT_EQ(h.dialog.thickness, 0);
        EXPECT_EQ(h.dialog.gloss, -1);
      }
    }
  }
}

}  // namespace
