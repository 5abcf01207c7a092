// The blind dialog over its modes: title, labels, ranges, starts, hidden
// controls, echoes, the rendered preview and the members after OK and Cancel.
#include <gtest/gtest.h>

#include <QLabel>

#include "effects/dialogs/mosaic/BlindDialog.h"
#include "effects/previews/blind_previews.h"
#include "resources/blind_ids.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;
using Renderer = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::BlindParams&);

struct BlindMode {
  int mode;
  const char* title;
  const char* shadeLabel;
  bool second;        // slider 1068, edit 1057 and label 1204 shown
  Renderer render;    // null: the untreated crop
};

const BlindMode kModes[] = {
    {0, "ブラインド（横方向）", "明暗", false, kp::RenderBlindHorizontalPreview},
    {1, "ブラインド（縦方向）", "明暗", false, kp::RenderBlindVerticalPreview},
    {2, "ブラインド（左斜め)", "明暗", false, kp::RenderBlindLeftDiagonalPreview},
    {3, "ブラインド（右斜め)", "明暗", false, kp::RenderBlindRightDiagonalPreview},
    {4, "ブラインド（縦横)", "明暗１", true, kp::RenderBlindCrossPreview},
    {5, "ブラインド（両斜め)", "明暗１", true, kp::RenderBlindDoubleDiagonalPreview},
    {9, "ﾀﾞｲｱﾛｸﾞ", "明暗", true, nullptr},
};

// Copies the crop and, when a renderer is given, draws over the copy. Width goes in as the slider
// position, and both shades are scaled by 0.1, so 30 becomes 3.0 and -255 becomes -25.5. A null
// renderer leaves the copy as the crop.
kp::PreviewBuffer Expected(const kp::PreviewBuffer& crop, Renderer r, int width, int shade, int shade2) {
  kp::PreviewBuffer out = crop;
  if (r) r(crop, out, kp::BlindParams{width, shade * 0.1, shade2 * 0.1});
  return out;
}

// Each mode is opened twice, once for OK and once for Cancel. Each run uses a fresh harness, so
// the members start from their constructed values.
TEST(BlindDialog, EveryModeOpensRendersAndHandsBackItsSliders) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const BlindMode& m : kModes) {
    SCOPED_TRACE(m.mode);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CBlindDialog> h(picture.get());
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(m.title));
      EXPECT_EQ(h.dialog.widthLabel->text(), "幅");
      EXPECT_EQ(h.dialog.shadeLabel->text(), QString(m.shadeLabel));
      // Only modes 4 and 5 are checked for the second caption. Mode 9 shows the label too, but
      // only its visibility is checked.
      if (m.mode == 4 || m.mode == 5) EXPECT_EQ(h.dialog.shade2Label->text(), "明暗２");
      EXPECT_EQ(h.dialog.shade2Slider->isVisible(), m.second);
      EXPECT_EQ(h.dialog.shade2Edit->isVisible(), m.second);
      EXPECT_EQ(h.dialog.shade2Label->isVisible(), m.second);
      // All three starts are 30, yet Cancel leaves the members at 0, so the dialog does not take
      // its starting positions from the members.
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), 10);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), 150);
      for (const int id : {IDC_PARAM_SLIDER_2, IDC_PARAM_SLIDER_3}) {
        EXPECT_EQ(h.Slider(id)->minimum(), -255);
        EXPECT_EQ(h.Slider(id)->maximum(), 255);
      }
      for (const int id : {IDC_PARAM_SLIDER_1, IDC_PARAM_SLIDER_2, IDC_PARAM_SLIDER_3})
        EXPECT_EQ(h.Slider(id)->value(), 30);
      for (const int id : {IDC_PARAM_EDIT_1, IDC_PARAM_EDIT_2, IDC_PARAM_EDIT_3}) EXPECT_EQ(h.Echo(id), "30");
      EXPECT_EQ(h.dialog.previewX, 0);
      EXPECT_EQ(h.dialog.previewY, 0);
      ASSERT_FALSE(h.dialog.Crop().Empty());
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(h.dialog.Crop(), m.render, 30, 30, 30).bytes);

      // Keyboard and drag: echo and preview follow the live positions.
      h.SetSlider(IDC_PARAM_SLIDER_1, 11);
      // -255 is the shade slider's minimum, so this also checks that the echo handles the edge
      // value and its sign.
      h.SetSlider(IDC_PARAM_SLIDER_2, -255);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "11");
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "-255");
      h.DragSlider(IDC_PARAM_SLIDER_3, {0, 100, 7});
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "7");
      // The preview is built from the live positions (11, -255, 7) before any button is pressed.
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(h.dialog.Crop(), m.render, 11, -255, 7).bytes);

      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.width, 11);
        EXPECT_EQ(h.dialog.shade, -255);
        EXPECT_EQ(h.dialog.shade2, 7);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel copies nothing back, so the members keep their constructed 0 and not the 30 the
        // sliders started at.
        EXPECT_EQ(h.dialog.width, 0);
        EXPECT_EQ(h.dialog.shade, 0);
        EXPECT_EQ(h.dialog.shade2, 0);
      }
      EXPECT_EQ(h.dialog.mode, m.mode);
    }
  }
}

// Runs DoModal directly instead of through the harness. The hook set here acts on the next modal
// window and closes it with OK.
TEST(BlindDialog, RunsModallyAsTheCommandUsesIt) {
  auto picture = kptest::PatternPicture(120, 90);
  CBlindDialog dialog;
  dialog.SetPicture(picture.get());
  dialog.mode = 4;
  kptest::OnNextModal([](QWidget* modal) {
    auto* d = qobject_cast<CBlindDialog*>(modal);
    ASSERT_NE(d, nullptr);
    d->widthSlider->setValue(150);
    // The shade slider is never touched, so the member receives its start of 30 on OK.
    d->shade2Slider->setValue(-20);
    d->Item<QAbstractButton>(IDOK)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.width, 150);
  EXPECT_EQ(dialog.shade, 30);
  EXPECT_EQ(dialog.shade2, -20);
}

}  // namespace
