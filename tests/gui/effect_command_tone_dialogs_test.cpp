// The tone and colour commands through their real dialogs: the dialog gets
// the row's mode, what it hands back reaches the kernel, the picture, its
// history step and its list row follow, and Cancel changes nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>
#include <functional>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/dialogs/tone/ColorAdjustDialog.h"
#include "effects/dialogs/tone/HistogramDialog.h"
#include "effects/dialogs/tone/ToneDialog.h"
#include "resources/tone_ids.h"
#include "support/history_fixture.h"

namespace {

class ToneDialogCommandTest : public kptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    kptest::SetPictures(20, 14);
  }

  // The next dialog of class D is set by `set`, then closed with `button`.
  template <class D>
  static void Answer(std::function<void(D*)> set, int button) {
    kptest::OnNextModalOf<D>([set, button](D* dialog) {
      set(dialog);
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(button))->click();
    });
  }

  // Cancel first: nothing changes. Then OK: the picture is what `kernel`
  // makes of it, recorded as step 0 under `text`.
  template <class D>
  void Check(int id, std::function<void(D*)> set, const std::function<void(CKpImage&)>& kernel, const char* text) {
    CKpImage& base = *g_pDoc->baseImage;
    const std::vector<BYTE> before = kptest::Bytes(base, base.pixels);
    Answer<D>(set, IDCANCEL);
    ASSERT_TRUE(ExecuteCommand(id));
    EXPECT_EQ(kptest::Bytes(base, base.pixels), before);
    EXPECT_EQ(g_pDoc->historyPos, -1);
    EXPECT_TRUE(kptest::HistoryRows().isEmpty());

    auto copy = kptest::MakeImage(base.width, base.height, [](int, int) { return kptest::Rgb{0, 0, 0}; });
    std::memcpy(copy->pixels, base.pixels, base.LayerBytes());
    copy->CopyPixelsToSrc();
    kernel(*copy);
    Answer<D>(set, IDOK);
    ASSERT_TRUE(ExecuteCommand(id));
    EXPECT_NE(kptest::Bytes(base, base.pixels), before);
    EXPECT_EQ(kptest::Bytes(base, base.pixels), kptest::Bytes(*copy, copy->pixels));
    EXPECT_EQ(kptest::StepBytes(0), kptest::Bytes(base, base.pixels));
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
