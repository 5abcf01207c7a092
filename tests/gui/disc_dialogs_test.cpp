// The circle mosaic, beads and Japanese-paper dialogs: titles, labels, slider
// ranges, starts and echoes from tables, hidden controls, the preview as the
// renderer draws it from the live controls, the order index re-ranged on
// every radius change, the roughness range from the picture's size, and the
// members after OK and after Cancel. None of them writes the profile.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QSettings>

#include "effects/dialogs/mosaic/BeadsDialog.h"
#include "effects/dialogs/mosaic/CircleMosaicDialog.h"
#include "effects/dialogs/mosaic/WashiDialog.h"
#include "effects/previews/disc_mosaic_previews.h"
#include "effects/previews/washi_previews.h"
#include "resources/disc_ids.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/rank_slider_checks.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

// One slider row: the slider and echo edit ids, the label shown with it, and the range and start
// the dialog must give.
struct SliderRow {
  int slider, edit;
  const char* label;
  int min, max, start;
};

template <class Dialog>
void ExpectSliders(const PreviewDialogHarness<Dialog>& h, std::initializer_list<SliderRow> rows) {
  // The label is used as the trace, so a failing row names itself.
  for (const SliderRow& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_TRUE(h.HasLabel(QString::fromUtf8(row.label)));
    // An ASSERT here leaves only this helper, so the rows after a missing slider go unchecked.
    ASSERT_NE(h.Slider(row.slider), nullptr);
    EXPECT_EQ(h.Slider(row.slider)->minimum(), row.min);
    EXPECT_EQ(h.Slider(row.slider)->maximum(), row.max);
    EXPECT_EQ(h.Slider(row.slider)->value(), row.start);
    // The echo edit shows the start as decimal text.
    EXPECT_EQ(h.Echo(row.edit), QString::number(row.start));
  }
}

// Keys of the whole profile, to show that a dialog writes none.
QStringList ProfileKeys() { return QSettings().allKeys(); }

template <class Dialog, class Params, class Render>
kp::PreviewBuffer Expected(const PreviewDialogHarness<Dialog>& h, const Params& params, Render render) {
  kp::PreviewBuffer out = h.dialog.Crop();
  render(h.dialog.Crop(), out, params);
  return out;
}

TEST(CircleMosaicDialog, RangesPreviewAndMembers) {
  // One 160x120 pattern serves all runs; each run opens a fresh dialog on it.
  auto picture = kptest::PatternPicture(160, 120);
  // Profile keys are taken before the runs and compared after them, so neither OK nor Cancel may
  // write one.
  const QStringList keys = ProfileKeys();
  // One run ends with OK and one with Cancel.
  for (const bool ok : {true, false}) {
    PreviewDialogHarness<CCircleMosaicDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString("円形"));
    ExpectSliders(h, {{IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, "半径", 3, 100, 10},
                      {IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "四角さ", 0, 50, 0}});
    ASSERT_FALSE(h.dialog.Crop().Empty());
    // The opening preview uses the starts, radius 10 and squareness 0.
    EXPECT_EQ(h.dialog.Preview().bytes, Expected(h, kp::CircleMosaicParams{10, 0}, kp::RenderCircleMosaicPreview).bytes);

    h.SetSlider(IDC_PARAM_SLIDER_1, 4);  // keyboard: renders at once
    // The drag goes from 10 to 30, and the preview must show where it ends.
    h.DragSlider(IDC_PARAM_SLIDER_2, {10, 30});
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "4");
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "30");
    EXPECT_EQ(h.dialog.Preview().bytes, Expected(h, kp::CircleMosaicParams{4, 30}, kp::RenderCircleMosaicPreview).bytes);

    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.radius, 4);
      EXPECT_EQ(h.dialog.squareness, 30);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      // Cancel leaves the members at zero, not at the slider values.
      EXPECT_EQ(h.dialog.radius, 0);
      EXPECT_EQ(h.dialog.squareness, 0);
    }
  }
  EXPECT_EQ(ProfileKeys(), keys);
}

TEST(BeadsDialog, RangesOverlapRadiosPreviewAndMembers) {
  auto picture = kptest::PatternPicture(160, 120);
  const QStringList keys = ProfileKeys();
  struct Run {
    bool ok;
    int overlapId;   // the radio clicked before closing
    int overlap;     // the member after OK
  };
  // Double gives overlap 1, single gives 0, and Cancel leaves -1.
  for (const Run run : {Run{true, IDC_BEADS_DOUBLE, 1}, Run{true, IDC_BEADS_SINGLE, 0}, Run{false, IDC_BEADS_DOUBLE, -1}}) {
    PreviewDialogHarness<CBeadsDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString("ビーズ"));
    ExpectSliders(h, {{IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, "半径", 3, 100, 10},
                      {IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "光源", 0, 255, 100},
                      {IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "陰影", 0, 255, 100},
                      {IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4, "四角さ", 0, 50, 0}});
    const auto groups = h.dialog.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.front()->title(), QString("重なり"));
    EXPECT_EQ(h.Button(IDC_BEADS_SINGLE)->text(), QString("シングル"));
    EXPECT_EQ(h.Button(IDC_BEADS_DOUBLE)->text(), QString("ダブル"));
    // Single is checked at opening, yet overlap stays -1 until OK.
    EXPECT_TRUE(h.dialog.singleRadio->isChecked());
    EXPECT_FALSE(h.dialog.doubleRadio->isChecked());
    EXPECT_EQ(h.dialog.overlap, -1);
    ASSERT_FALSE(h.dialog.Crop().Empty());
    EXPECT_EQ(h.dialog.Preview().bytes,
              Expected(h, kp::BeadsParams{10, 100, 10, 0, false}, kp::RenderBeadsPreview).bytes);

    // The radios repaint at once; shading is handed over in tenths.
    h.SetSlider(IDC_PARAM_SLIDER_1, 5);
    h.SetSlider(IDC_PARAM_SLIDER_2, 40);
    h.DragSlider(IDC_PARAM_SLIDER_3, {200, 37});
    h.SetSlider(IDC_PARAM_SLIDER_4, 3);
    h.Click(IDC_BEADS_DOUBLE);
    // Shading 37 reaches the renderer as 3.7, while its echo and its member stay 37.
    EXPECT_EQ(h.dialog.Preview().bytes, Expected(h, kp::BeadsParams{5, 40, 37 * 0.1, 3, true}, kp::RenderBeadsPreview).bytes);
    // Clicking the run's radio repaints again before closing, and the member after OK follows this
    // last click.
    h.Click(run.overlapId);
    EXPECT_EQ(h.dialog.Preview().bytes,
              Expected(h, kp::BeadsParams{5, 40, 37 * 0.1, 3, run.overlapId == IDC_BEADS_DOUBLE}, kp::RenderBeadsPreview)
                  .bytes);
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "37");

    if (run.ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.radius, 5);
      EXPECT_EQ(h.dialog.light, 40);
      EXPECT_EQ(h.dialog.shading, 37);
      EXPECT_EQ(h.dialog.squareness, 3);
      EXPECT_EQ(h.dialog.overlap, run.overlap);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      EXPECT_EQ(h.dialog.radius, 0);
      EXPECT_EQ(h.dialog.light, 0);
      EXPECT_EQ(h.dialog.shading, 0);
      EXPECT_EQ(h.dialog.squareness, 0);
      EXPECT_EQ(h.dialog.overlap, -1);
    }
  }
  EXPECT_EQ(ProfileKeys(), keys);
}

TEST(WashiDialog, HiddenOrderIndexFollowsTheRadiusAndMembersAfterOk) {
  auto picture = kptest::PatternPicture(160, 120);  // roughness 2..16, start 16 / 10 -> 2
  const QStringList keys = ProfileKeys();
  for (const bool ok : {true, false}) {
    PreviewDialogHarness<CWashiDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString("和紙"));
    // Slider 2 is the order index, which carries the brightness label; it ranges 0..48 from 24,
    // and its row is listed after roughness, which is slider 3.
    ExpectSliders(h, {{IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, "半径", 1, 7, 3},
                      {IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "粗さ", 2, 16, 2},
                      {IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "明るさ", 0, 48, 24}});
    // The order index, its echo and its label are never shown.
    EXPECT_TRUE(h.Slider(IDC_PARAM_SLIDER_2)->isHidden());
    EXPECT_TRUE(h.dialog.brightnessEdit->isHidden());
    for (const QLabel* label : h.dialog.findChildren<QLabel*>())
      EXPECT_EQ(label->isHidden(), label->text() == "明るさ") << label->text().toStdString();
    EXPECT_FALSE(h.Slider(IDC_PARAM_SLIDER_1)->isHidden());
    ASSERT_FALSE(h.dialog.Crop().Empty());
    // The opening preview uses radius 3, order 24 and roughness 2.
    EXPECT_EQ(h.dialog.Preview().bytes, Expected(h, kp::WashiParams{3, 24, 2}, kp::RenderWashiPreview).bytes);

    // Keyboard: no release, still re-ranged; the radius ends at 2.
    kptest::ExpectOrderFollowsRadius(h, IDC_PARAM_SLIDER_1, IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
    // After the helper the radius is 2 and the order index 12, as the preview parameters below
    // expect; roughness is dragged to 9.
    h.DragSlider(IDC_PARAM_SLIDER_3, {16, 9});
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "9");
    EXPECT_EQ(h.dialog.Preview().bytes, Expected(h, kp::WashiParams{2, 12, 9}, kp::RenderWashiPreview).bytes);

    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.radius, 2);
      EXPECT_EQ(h.dialog.brightness, 12);
      EXPECT_EQ(h.dialog.roughness, 9);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      // Cancel leaves all three members at zero.
      EXPECT_EQ(h.dialog.radius, 0);
      EXPECT_EQ(h.dialog.brightness, 0);
      EXPECT_EQ(h.dialog.roughness, 0);
    }
  }
  EXPECT_EQ(ProfileKeys(), keys);
}

TEST(WashiDialog, RoughnessRangeFromThePicturesLargerSide) {
  struct Case {
    int w, h;  // 0 x 0: no picture
    int max, start;
  };
  // A tenth of the larger side, started at a hundredth; below 20 pixels the
  // range stays 2..2 (the preview never divides by a roughness below 1).
  for (const Case& c : {Case{1000, 700, 100, 10}, Case{300, 1200, 120, 12}, Case{19, 12, 2, 2}, Case{9, 9, 2, 2},
                        Case{0, 0, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // 0 x 0 stands for no picture, so the harness gets a null pointer.
    auto picture = c.w > 0 ? kptest::PatternPicture(c.w, c.h) : nullptr;
    PreviewDialogHarness<CWashiDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_3)->minimum(), 2);
    // 1000x700 gives 1000/10 = 100 and 1000/100 = 10; 300x1200 takes 1200 for 120 and 12; 19x12
    // gives 19/10 = 1, which is raised to 2.
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_3)->maximum(), c.max);
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_3)->value(), c.start);
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), QString::number(c.start));
    if (picture) {
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(h, kp::WashiParams{3, 24, c.start}, kp::RenderWashiPreview).bytes);
    } else {
      // With no picture the preview stays empty.
      EXPECT_TRUE(h.dialog.Preview().Empty());
    }
    EXPECT_EQ(h.ClickOk(), IDOK);
    // OK hands over the start roughness, 2 even without a picture.
    EXPECT_EQ(h.dialog.roughness, c.start);
  }
}

}  // namespace
