// The tone and colour commands through their real dialogs: the dialog gets
// the row's mode, what it hands back reaches the kernel, the picture, its
// history step and its list row follow, and Cancel changes nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>
#include <functional>
#include <vector>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/dialogs/tone/ColorAdjustDialog.h"
#include "effects/dialogs/tone/HistogramDialog.h"
#include "effects/dialogs/tone/ToneDialog.h"
#include "resources/tone_ids.h"
#include "support/effect_command_fixture.h"

namespace {

class ToneDialogCommandTest : public kptest::EffectCommandTest {
 protected:
  // Cancel first: nothing changes. Then OK: the picture is what `kernel`
  // makes of it, recorded as step 0 under `text`.
  template <class D>
  void Check(int id, std::function<void(D*)> set, const std::function<void(CKpImage&)>& kernel, const char* text) {
    const std::vector<BYTE> before = Picture();
    Answer<D>(set, IDCANCEL);
    ASSERT_TRUE(ExecuteCommand(id));
    ExpectNothingRecorded(before);

    const std::vector<BYTE> expected = Expected(kernel);
    Answer<D>(set, IDOK);
    ASSERT_TRUE(ExecuteCommand(id));
    EXPECT_NE(Picture(), before);
    EXPECT_EQ(Picture(), expected);
    EXPECT_EQ(kptest::StepBytes(0), Picture());
    EXPECT_EQ(kptest::HistoryRows(), QStringList{text});
  }
  static inline int seenMode = -1;
};

TEST_F(ToneDialogCommandTest, BrightnessRunsTheToneDialog) {
  Check<CToneDialog>(
      32835,
      [](CToneDialog* d) {
        seenMode = d->mode;
        d->valueSlider->setValue(-30);
      },
      [](CKpImage& image) { image.ChangeBrightness(-30); }, "明るさ");
  EXPECT_EQ(seenMode, 2);
}

TEST_F(ToneDialogCommandTest, ColourBalanceRunsTheColourAdjustmentDialog) {
  Check<CColorAdjustDialog>(
      32805,
      [](CColorAdjustDialog* d) {
        seenMode = d->mode;
        d->slider1->setValue(40);
        d->slider2->setValue(-25);
        d->slider3->setValue(7);
      },
      [](CKpImage& image) { image.ChangeRGB(40, -25, 7); }, "カラーバランス");
  EXPECT_EQ(seenMode, 1);
}

TEST_F(ToneDialogCommandTest, HistogramCorrectionRunsTheHistogramDialog) {
  Check<CHistogramDialog>(
      32830,
      [](CHistogramDialog* d) {
        d->minSlider->setValue(20);
        d->maxSlider->setValue(90);
        d->Item<QAbstractButton>(IDC_HISTOGRAM_G)->click();
      },
      [](CKpImage& image) { image.AdjustLevels(0, 255, 20, 90, 2); }, "ヒストグラム補正");
}

}  // namespace
