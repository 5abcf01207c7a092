// The blur family's dialogs over their modes: title, captions, ranges,
// starts, echo texts, the rendered preview, the members after OK and after
// Cancel, and the profile key the Gaussian modes start from.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "app/Profile.h"
#include "effects/dialogs/tone/BlurDialog.h"
#include "effects/dialogs/tone/CustomFilterDialog.h"
#include "effects/dialogs/tone/ShakeDialog.h"
#include "effects/dialogs/tone/UnsharpMaskDialog.h"
#include "effects/previews/blur_filters.h"
#include "resources/blur_ids.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

// The renderer fills a default-constructed buffer rather than a copy of the crop, so the output
// holds only what the renderer writes.
template <class Params, class Render>
kp::PreviewBuffer Rendered(const kp::PreviewBuffer& crop, Render render, const Params& params) {
  kp::PreviewBuffer out;
  render(crop, out, params);
  return out;
}

// One opening of the blur dialog. low, high and start are the slider range and first position the
// dialog must show, and moved is where the test sets the slider afterwards.
struct BlurCase {
  int mode;
  const char* stored;  // "gauss_ar" before opening (null: none)
  const char* title;
  int low, high, start, moved;
};

// Modes 1 to 3 start at 1 whatever key is stored. Modes 4 to 6 start from the stored key within
// 3..30: none gives 5, "2" gives 3 and "50" gives 30.
constexpr BlurCase kBlurCases[] = {
    {1, "12", "ぼかし", 1, 5, 1, 4},       {2, nullptr, "シャープ", 1, 5, 1, 5},
    {3, nullptr, "ぼかし強", 1, 5, 1, 2},   {4, nullptr, "ぼかし", 3, 30, 5, 30},
    {4, "2", "ぼかし", 3, 30, 3, 7},        {5, "50", "水平ぼかし", 3, 30, 30, 3},
    {6, "12", "垂直ぼかし", 3, 30, 12, 9},  // No such mode: the template's title, the member's own position, untreated.
    {9, nullptr, "ぼかし", 1, 5, 4, 3},
};

TEST(BlurDialog, EveryModeOpensRendersAndHandsBackTheStrength) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const BlurCase& c : kBlurCases) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::to_string(c.mode) + (ok ? " OK" : " Cancel"));
      // The key is written before every opening, so a value from an earlier case cannot carry over
      // into this one.
      WriteProfileString("bokashi", "gauss_ar", c.stored ? c.stored : "");
      PreviewDialogHarness<CBlurDialog> h(picture.get());
      h.dialog.strength = 4;  // what a previous run left: modes 1 to 3 still start at 1
      h.dialog.mode = c.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(c.title));
      EXPECT_TRUE(h.HasLabel("強度"));
      EXPECT_FALSE(h.dialog.progressBar->isVisible());
      QSlider* s = h.Slider(IDC_PARAM_SLIDER_1);
      EXPECT_EQ(s->minimum(), c.low);
      EXPECT_EQ(s->maximum(), c.high);
      EXPECT_EQ(s->value(), c.start);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(c.start));
      ASSERT_FALSE(h.dialog.Crop().Empty());
      const auto expect = [&](int p) {
        // Modes above 6 expect the untreated crop. Every other mode renders through the shared
        // blur renderer with its mode number and the strength.
        if (c.mode > 6) return h.dialog.Crop().bytes;
        return Rendered(h.dialog.Crop(), kp::RenderBlurPreview, kp::BlurPreviewParams{c.mode, p}).bytes;
      };
      EXPECT_EQ(h.dialog.Preview().bytes, expect(c.start));
      h.SetSlider(IDC_PARAM_SLIDER_1, c.moved);  // the keyboard: echo and preview follow
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(c.moved));
      EXPECT_EQ(h.dialog.Preview().bytes, expect(c.moved));
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.strength, c.moved);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves the 4 that was set before opening, not the slider position.
        EXPECT_EQ(h.dialog.strength, 4);
      }
      EXPECT_EQ(h.dialog.mode, c.mode);
      // The dialog reads the key only; the region commands write it.
      EXPECT_EQ(GetProfileString("bokashi", "gauss_ar", "none"), QString(c.stored ? c.stored : ""));
    }
  }
}

// One opening of the correction dialog. It lists the two captions, both slider ranges and starts,
// and the echo texts expected at the start and after the move.
struct CorrectionCase {
  int mode;
  const char* title;
  const char* strengthCaption;
  const char* effectCaption;
  int sLow, sHigh, sStart, eLow, eHigh, eStart;
  const char* strengthEcho;  // at the start
  const char* effectEcho;
  int sMoved, eMoved;
  const char* strengthMovedEcho;
  const char* effectMovedEcho;
};

// The echoes differ by mode. Mode 4 effect is v×10 percent (12 gives "120%"), and mode 6 effect is
// the same. Mode 6 strength shows v−4 (29 gives "25"), and mode 8 strength shows v−3 (13 gives
// "10"). The 1..255 effects of modes 7 to 9 show v×100/255 truncated, so 128 gives "50%", 200
// gives "78%" and 1 gives "0%". Mode 5 strength shows as an angle.
constexpr CorrectionCase kCorrections[] = {
    {4, "ピント修正", "強度", "効果", 1, 5, 1, 1, 40, 1, "1", "10%", 3, 12, "3", "120%"},
    {5, "流れるように", "角度", "強度", 1, 9, 1, 1, 5, 1, "0°", "1", 2, 5, "25°", "5"},
    {6, "精細", "強度", "効果", 5, 29, 5, 1, 10, 5, "1", "50%", 29, 10, "25", "100%"},
    {7, "美肌", "強度", "効果", 1, 3, 1, 1, 255, 128, "1", "50%", 3, 1, "3", "0%"},
    {8, "イラスト", "強度", "効果", 4, 13, 6, 1, 255, 128, "3", "50%", 13, 200, "10", "78%"},
    {9, "ノイズ除去", "強度", "効果", 1, 3, 1, 1, 255, 255, "1", "100%", 2, 1, "2", "0%"},
};

TEST(UnsharpMaskDialog, EveryModeOpensEchoesRendersAndHandsBackItsValues) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const CorrectionCase& c : kCorrections) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::to_string(c.mode) + (ok ? " OK" : " Cancel"));
      PreviewDialogHarness<CUnsharpMaskDialog> h(picture.get());
      h.dialog.mode = c.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(c.title));
      EXPECT_EQ(h.dialog.strengthLabel->text(), QString(c.strengthCaption));
      EXPECT_EQ(h.dialog.effectLabel->text(), QString(c.effectCaption));
      EXPECT_FALSE(h.dialog.progressBar->isVisible());
      QSlider* s1 = h.Slider(IDC_PARAM_SLIDER_1);
      QSlider* s2 = h.Slider(IDC_PARAM_SLIDER_2);
      EXPECT_EQ(s1->minimum(), c.sLow);
      EXPECT_EQ(s1->maximum(), c.sHigh);
      EXPECT_EQ(s1->value(), c.sStart);
      EXPECT_EQ(s2->minimum(), c.eLow);
      EXPECT_EQ(s2->maximum(), c.eHigh);
      EXPECT_EQ(s2->value(), c.eStart);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString(c.strengthEcho));
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString(c.effectEcho));
      EXPECT_EQ(h.dialog.strengthText, QString(c.strengthEcho));
      EXPECT_EQ(h.dialog.effectText, QString(c.effectEcho));
      // Only modes 4 and 6 set the amount when the dialog opens, as eStart×0.1 (mode 6: 5 becomes
      // 0.5). The other modes start at 0.0, and their first preview is rendered with that 0.
      const float startScale = (c.mode == 4 || c.mode == 6) ? static_cast<float>(c.eStart) * 0.1f : 0.0f;
      EXPECT_EQ(h.dialog.effectScale, startScale);
      const auto expect = [&](int p1, int p2, float scale) {
        return Rendered(h.dialog.Crop(), kp::RenderCorrectionPreview, kp::CorrectionPreviewParams{c.mode, p1, p2, scale})
            .bytes;
      };
      EXPECT_EQ(h.dialog.Preview().bytes, expect(c.sStart, c.eStart, startScale));

      // Keyboard on one, a thumb drag on the other: echoes, texts, the
      // amount and the preview all follow.
      h.SetSlider(IDC_PARAM_SLIDER_1, c.sMoved);
      // A thumb drag over the effect slider's full range, ending at eMoved.
      h.DragSlider(IDC_PARAM_SLIDER_2, {c.eLow, c.eHigh, c.eMoved});
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString(c.strengthMovedEcho));
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString(c.effectMovedEcho));
      EXPECT_EQ(h.dialog.strengthText, QString(c.strengthMovedEcho));
      EXPECT_EQ(h.dialog.effectText, QString(c.effectMovedEcho));
      // After a move every mode holds eMoved×0.1, including those that started at 0; for example,
      // mode 8 moved to 200 gives 20.0.
      const float movedScale = static_cast<float>(c.eMoved) * 0.1f;
      EXPECT_EQ(h.dialog.effectScale, movedScale);
      EXPECT_EQ(h.dialog.Preview().bytes, expect(c.sMoved, c.eMoved, movedScale));
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.strength, c.sMoved);
        EXPECT_EQ(h.dialog.effect, c.eMoved);
        EXPECT_EQ(h.dialog.effectScale, movedScale);
        EXPECT_EQ(h.dialog.strengthText, QString(c.strengthMovedEcho));
        EXPECT_EQ(h.dialog.effectText, QString(c.effectMovedEcho));
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel copies neither slider back, so both members stay at their constructed 0.
        EXPECT_EQ(h.dialog.strength, 0);
        EXPECT_EQ(h.dialog.effect, 0);
      }
      EXPECT_EQ(h.dialog.mode, c.mode);
    }
  }
}

// The amount follows a keyboard change at once: position 25 gives 2.5 and "250%". The same amount
// is kept after OK.
TEST(UnsharpMaskDialog, TheKeyboardMovesTheAmountTheCommandAndThePreviewUse) {
  auto picture = kptest::PatternPicture(200, 180);
  PreviewDialogHarness<CUnsharpMaskDialog> h(picture.get());
  h.dialog.mode = 4;
  ASSERT_TRUE(h.Open());
  h.SetSlider(IDC_PARAM_SLIDER_2, 25);
  EXPECT_EQ(h.dialog.effectScale, 25 * 0.1f);
  EXPECT_EQ(h.dialog.effectText, "250%");
  EXPECT_EQ(h.dialog.Preview().bytes,
            Rendered(h.dialog.Crop(), kp::RenderCorrectionPreview, kp::CorrectionPreviewParams{4, 1, 25, 25 * 0.1f}).bytes);
  EXPECT_EQ(h.ClickOk(), IDOK);
  EXPECT_EQ(h.dialog.effect, 25);
  EXPECT_EQ(h.dialog.effectScale, 25 * 0.1f);
}

// Mode 3 is outside the table. The template's title and captions stay, the strength echo stays
// empty, the effect echo is the bare number, and the preview is the crop.
TEST(UnsharpMaskDialog, AnotherModeKeepsTheTemplateAndRendersNothing) {
  auto picture = kptest::PatternPicture(200, 180);
  PreviewDialogHarness<CUnsharpMaskDialog> h(picture.get());
  h.dialog.mode = 3;
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.dialog.windowTitle(), QString("アンシャープマスク"));
  EXPECT_EQ(h.dialog.strengthLabel->text(), QString("強度"));
  EXPECT_EQ(h.dialog.effectLabel->text(), QString("効果"));
  EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString());
  EXPECT_TRUE(h.dialog.strengthText.isEmpty());
  h.SetSlider(IDC_PARAM_SLIDER_2, 7);
  EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "7");
  EXPECT_EQ(h.dialog.effectText, "7");
  EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
  EXPECT_EQ(h.ClickOk(), IDOK);
  EXPECT_EQ(h.dialog.effect, 7);
}

// k runs from 0 to 120 over the 11-by-11 grid of weight edits, and 60 is its middle cell.
QLineEdit* Weight(CCustomFilterDialog& d, int k) { return d.weightEdits[static_cast<std::size_t>(k)]; }

TEST(CustomFilterDialog, GridPreviewValidationAndReset) {
  auto picture = kptest::PatternPicture(300, 260);
  kptest::MessageBoxRecorder boxes;
  PreviewDialogHarness<CCustomFilterDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  CCustomFilterDialog& d = h.dialog;
  EXPECT_EQ(d.windowTitle(), QString("カスタムフィルタ"));
  EXPECT_TRUE(h.HasLabel("重み係数"));
  ASSERT_NE(d.previewCheck, nullptr);
  EXPECT_TRUE(d.previewCheck->isChecked());
  EXPECT_FALSE(d.progressBar->isVisible());
  for (int k = 0; k < 121; ++k) {
    ASSERT_NE(Weight(d, k), nullptr) << k;
    EXPECT_EQ(Weight(d, k)->text(), k == 60 ? "1" : "0") << k;
  }
  // Each edit's objectName carries its control id as decimal text.
  EXPECT_EQ(Weight(d, 60)->objectName(), QString::number(IDC_CENTRE_WEIGHT_EDIT));
  EXPECT_EQ(Weight(d, 120)->objectName(), "1181");
  EXPECT_EQ(d.divisorEdit->text(), "1");
  PreviewDialogHarness<CCustomFilterDialog>* hp = &h;
  // Builds the expected output from the dialog's current crop. All 121 weights are zero except the
  // listed taps, and the grid width is 11.
  const auto preview = [&](std::vector<std::pair<int, int>> taps, int divisor) {
    kp::CustomFilterPreviewParams p;
    p.kernel = {std::vector<std::int16_t>(121, 0), 11, divisor};
    for (auto [k, w] : taps) p.kernel.weights[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(w);
    return Rendered(hp->dialog.Crop(), kp::RenderCustomFilterPreview, p).bytes;
  };
  EXPECT_EQ(d.Preview().bytes, preview({{60, 1}}, 1));  // identity inside a white border

  // Typed edits render at once, as atoi reads them; the members wait for OK.
  Weight(d, 0)->setText("1");
  d.divisorEdit->setText("2");
  h.Settle();
  EXPECT_EQ(d.Preview().bytes, preview({{0, 1}, {60, 1}}, 2));
  // "x" reads as 0, so the preview matches weight 3 at 0. The 300 at index 4 is used as typed,
  // even though OK would refuse it.
  Weight(d, 3)->setText("x");
  Weight(d, 4)->setText("300");
  h.Settle();
  EXPECT_EQ(d.Preview().bytes, preview({{0, 1}, {4, 300}, {60, 1}}, 2));
  d.divisorEdit->setText("");  // reads 0: the untreated crop
  h.Settle();
  EXPECT_EQ(d.Preview().bytes, d.Crop().bytes);
  d.divisorEdit->setText("2");
  h.Settle();
  // The weight member keeps its constructed 0 while edit 0 shows "1".
  EXPECT_EQ(d.weights[0], 0);

  struct Refusal {
    int edit;  // weight index, -1 for the divisor
    const char* text;
    const char* message;
  };
  // Weights must lie in -255..255 and the divisor in 1..3200. A text that is not an integer gets
  // its own message.
  const Refusal refusals[] = {
      {3, "x", "整数を入力してください。"},
      {4, "300", "-255 から 255 までの整数を入力してください。"},
      {-1, "5000", "1 から 3200 までの整数を入力してください。"},
      {-1, "0", "1 から 3200 までの整数を入力してください。"},
  };
  // Weights 3 and 4 are zeroed first so that only the edit under test is bad. Each refusal must
  // show exactly one box, leave the dialog open and focus that edit, and the edit is restored
  // before the next case.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    Weight(d, 3)->setText("0");
    Weight(d, 4)->setText("0");
    QLineEdit* edit = r.edit < 0 ? d.divisorEdit : Weight(d, r.edit);
    edit->setText(r.text);
    boxes.texts.clear();
    h.Button(IDOK)->click();
    QApplication::processEvents();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QString(r.message));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), edit);  // the edit that failed, not the last one
    edit->setText(r.edit < 0 ? "2" : "0");
  }

  // A text that is no number is reported before a weight out of range.
  Weight(d, 100)->setText("y");
  // Index 100 comes after index 2 in the grid, yet its message is the one shown and it gets the
  // focus.
  Weight(d, 2)->setText("-256");
  boxes.texts.clear();
  h.Button(IDOK)->click();
  QApplication::processEvents();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], QString("整数を入力してください。"));
  EXPECT_EQ(d.focusWidget(), Weight(d, 100));
  Weight(d, 100)->setText("0");
  Weight(d, 2)->setText("0");

  // Unchecking shows the crop; checking renders again.
  h.Click(IDC_PREVIEW_CHECK);
  EXPECT_EQ(d.Preview().bytes, d.Crop().bytes);
  h.Click(IDC_PREVIEW_CHECK);
  // Checking again renders from the edits as they stand: weight 0 is still 1 and the divisor is
  // still 2.
  EXPECT_EQ(d.Preview().bytes, preview({{0, 1}, {60, 1}}, 2));
  // リセット: the identity kernel and divisor 1, rendered.
  h.Click(IDC_RESET_BUTTON);
  EXPECT_EQ(Weight(d, 0)->text(), "0");
  EXPECT_EQ(Weight(d, 60)->text(), "1");
  EXPECT_EQ(d.divisorEdit->text(), "1");
  EXPECT_EQ(d.Preview().bytes, preview({{60, 1}}, 1));

  Weight(d, 120)->setText("-255");
  // A leading space is accepted and read as 7. Both -255 and 3200 sit on their range ends and
  // pass.
  Weight(d, 0)->setText(" 7");
  d.divisorEdit->setText("3200");
  boxes.texts.clear();
  EXPECT_EQ(h.ClickOk(), IDOK);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(d.divisor, 3200);
  EXPECT_EQ(d.weights[0], 7);
  EXPECT_EQ(d.weights[60], 1);
  EXPECT_EQ(d.weights[120], -255);
  EXPECT_EQ(d.weights[1], 0);
}

// After Cancel, typed edits never reach the members, which keep the identity kernel with divisor
// 1.
TEST(CustomFilterDialog, CancelKeepsTheConstructedMembers) {
  auto picture = kptest::PatternPicture(120, 90);
  PreviewDialogHarness<CCustomFilterDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  h.dialog.weightEdits[5]->setText("9");
  h.dialog.divisorEdit->setText("4");
  EXPECT_EQ(h.ClickCancel(), IDCANCEL);
  EXPECT_EQ(h.dialog.divisor, 1);
  for (int k = 0; k < 121; ++k) EXPECT_EQ(h.dialog.weights[static_cast<std::size_t>(k)], k == 60 ? 1 : 0);
}

TEST(ShakeDialog, DirectionsPreviewAndTheClickMovesTheCrop) {
  auto picture = kptest::PatternPicture(400, 300);
  const char* labels[6] = {"水平", "垂直", "右斜め", "左斜め", "縦横四方", "斜め四方"};
  // chosen -1 leaves every radio untouched; 0 to 5 clicks the radio at that index.
  for (int chosen = -1; chosen < 6; ++chosen) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::to_string(chosen) + (ok ? " OK" : " Cancel"));
      PreviewDialogHarness<CShakeDialog> h(picture.get());
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString("ぶれ"));
      // The first radio is checked on opening, and the first preview is rendered with direction 0.
      EXPECT_TRUE(h.dialog.directionRadios[0]->isChecked());
      for (int i = 0; i < 6; ++i) EXPECT_EQ(h.dialog.directionRadios[static_cast<std::size_t>(i)]->text(), QString(labels[i]));
      EXPECT_FALSE(h.dialog.progressBar->isVisible());
      EXPECT_EQ(h.dialog.Preview().bytes, Rendered(h.dialog.Crop(), kp::RenderShakePreview, kp::ShakePreviewParams{0}).bytes);
      const int want = chosen < 0 ? 0 : chosen;  // -1: no radio touched
      if (chosen >= 0) h.Click(kShakeRadioIds[static_cast<std::size_t>(chosen)]);
      EXPECT_EQ(h.dialog.Preview().bytes, Rendered(h.dialog.Crop(), kp::RenderShakePreview, kp::ShakePreviewParams{want}).bytes);
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.direction, want);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves the member at -1 even though the first radio shows as checked.
        EXPECT_EQ(h.dialog.direction, -1);
      }
    }
  }
  // A release over the thumbnail's top-left corner moves the crop to the
  // picture's top-left, with no press on the thumbnail first.
  PreviewDialogHarness<CShakeDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  const int before = h.dialog.RenderCount();
  h.Thumb(QEvent::MouseButtonRelease, QPoint(0, 0));
  h.Settle();
  EXPECT_EQ(h.dialog.previewX, 0);
  // previewY counts from the picture's bottom edge. For the 300-row picture, a crop at the top
  // starts at 300 minus the crop height.
  EXPECT_EQ(h.dialog.previewY, 300 - h.dialog.Crop().height);
  // The render count must rise, which shows the move triggered a new render.
  EXPECT_GT(h.dialog.RenderCount(), before);
  EXPECT_EQ(h.dialog.Preview().bytes, Rendered(h.dialog.Crop(), kp::RenderShakePreview, kp::ShakePreviewParams{0}).bytes);
}

// The mouse through the dialog's window: Qt gives the release to whatever
// took the press, and a release anywhere on the thumbnail still moves the crop.
TEST(ShakeDialog, AReleaseOnTheThumbnailMovesTheCropWhereverThePressWas) {
  auto picture = kptest::PatternPicture(400, 300);
  // Where the press lands before the release on the thumbnail's corner.
  enum Where { Background, Preview, Radio, Thumbnail };
  for (const Where pressed : {Background, Preview, Radio, Thumbnail}) {
    SCOPED_TRACE(pressed);
    PreviewDialogHarness<CShakeDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    const QPoint at[] = {QPoint(1, 1), h.CentreOf(h.dialog.previewStatic), h.CentreOf(h.dialog.directionRadios[1]),
                         h.CentreOf(h.dialog.thumbnailStatic)};
    ASSERT_EQ(h.dialog.childAt(at[Background]), nullptr);  // nothing but the dialog there
    // The thumbnail's top-left corner, in the dialog window's coordinates.
    const QPoint corner = h.InWindow(h.dialog.thumbnailStatic, {0, 0});
    h.WindowPress(at[pressed]);
    h.WindowMove(corner);
    h.WindowRelease(corner);
    h.Settle();
    EXPECT_EQ(h.dialog.previewX, 0);
    EXPECT_EQ(h.dialog.previewY, 300 - h.PreviewSize().height());
    EXPECT_TRUE(h.dialog.directionRadios[0]->isChecked());  // the radio pressed on was not clicked
    EXPECT_EQ(h.dialog.Preview().bytes, Rendered(h.dialog.Crop(), kp::RenderShakePreview, kp::ShakePreviewParams{0}).bytes);

    // Again at the same place: nothing moves, nothing is repainted.
    const int renders = h.dialog.RenderCount();
    h.WindowPress(corner);
    h.WindowRelease(corner);
    h.Settle();
    // The crop is already at the corner, so a second release there causes no render.
    EXPECT_EQ(h.dialog.RenderCount(), renders);
    // Pressed on the thumbnail and released beside it: ignored.
    h.WindowPress(h.CentreOf(h.dialog.thumbnailStatic));
    h.WindowMove(at[Preview]);
    h.WindowRelease(at[Preview]);
    h.Settle();
    EXPECT_EQ(h.dialog.previewX, 0);
    EXPECT_EQ(h.dialog.previewY, 300 - h.PreviewSize().height());
    // The crop stays at the corner and no render follows.
    EXPECT_EQ(h.dialog.RenderCount(), renders);
  }
}

}  // namespace
