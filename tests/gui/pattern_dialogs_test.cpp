// The pyramid and circle pattern dialogs: titles, labels, ranges, starts,
// hidden controls, echoes, the ranges that follow the block size and the
// spacing, the previews, the background colour in the profile, and the
// members after OK and Cancel.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include "app/Profile.h"
#include "effects/dialogs/mosaic/CirclePatternDialog.h"
#include "effects/dialogs/mosaic/PyramidDialog.h"
#include "effects/dialogs/mosaic/Swatch.h"
#include "effects/previews/circle_pattern_previews.h"
#include "effects/previews/square_pyramid_previews.h"
#include "resources/pattern_ids.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

// A slider's range and position with the text of its echo edit.
struct Start {
  int id, min, max, value;
  int edit;
  const char* echo;
};

// Checks each listed slider's range, position and echo text. The slider id is streamed into
// failure messages to show which one differed.
template <class D>
void ExpectStarts(const PreviewDialogHarness<D>& h, std::initializer_list<Start> starts) {
  for (const Start& s : starts) {
    EXPECT_EQ(h.Slider(s.id)->minimum(), s.min) << s.id;
    EXPECT_EQ(h.Slider(s.id)->maximum(), s.max) << s.id;
    EXPECT_EQ(h.Slider(s.id)->value(), s.value) << s.id;
    EXPECT_EQ(h.Echo(s.edit), QString(s.echo)) << s.id;
  }
}

// Searches every descendant group box of the dialog for the exact title.
bool HasGroup(const QWidget& dialog, const QString& title) {
  for (const QGroupBox* g : dialog.findChildren<QGroupBox*>())
    if (g->title() == title) return true;
  return false;
}

// Runs the reference pyramid renderer for the crop with the given block width, block height and
// apex, and returns only the bytes for direct comparison.
std::vector<BYTE> Pyramid(const kp::PreviewBuffer& crop, int bw, int bh, int cx, int cy) {
  kp::PreviewBuffer out;
  kp::RenderPyramidPreview(crop, out, kp::PyramidParams{bw, bh, cx, cy});
  return out.bytes;
}

TEST(PyramidDialog, OpensRendersFollowsTheBlockSizeAndHandsBackItsSliders) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const bool ok : {true, false}) {
    PreviewDialogHarness<CPyramidDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), "四角錘");
    for (const char* label : {"幅", "長さ", "左", "右", "下", "上"}) EXPECT_TRUE(h.HasLabel(label)) << label;
    EXPECT_TRUE(HasGroup(h.dialog, "中心点"));
    EXPECT_TRUE(HasGroup(h.dialog, "ブロックサイズ"));
    // Each preview block is four times its slider value, so 10 gives 40 pixels. Each apex slider
    // ranges from the block value to three times it, 10..30, starting at the middle, 20.
    ExpectStarts(h, {{IDC_PARAM_SLIDER_1, 1, 50, 10, IDC_PARAM_EDIT_1, "10"},
                     {IDC_PARAM_SLIDER_2, 1, 50, 10, IDC_PARAM_EDIT_2, "10"},
                     {IDC_PARAM_SLIDER_3, 10, 30, 20, IDC_PARAM_EDIT_3, "20"},
                     {IDC_PARAM_SLIDER_4, 10, 30, 20, IDC_PARAM_EDIT_4, "20"}});
    EXPECT_EQ(h.dialog.previewX, 0);
    EXPECT_EQ(h.dialog.previewY, 0);
    ASSERT_FALSE(h.dialog.Crop().Empty());
    // Start values: 40 x 40 blocks, the apex in the middle.
    EXPECT_EQ(h.dialog.Preview().bytes, Pyramid(h.dialog.Crop(), 40, 40, 20, 20));
    EXPECT_NE(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
    EXPECT_TRUE(h.dialog.options().disableWhileRendering);

    // A drag released at 5 re-ranges the apex to 5..15 and moves 20 to 15.
    h.DragSlider(IDC_PARAM_SLIDER_1, {5});
    ExpectStarts(h, {{IDC_PARAM_SLIDER_3, 5, 15, 15, IDC_PARAM_EDIT_3, "15"}});
    // The apex follows every step of a drag, so it never leaves the block.
    h.DragSlider(IDC_PARAM_SLIDER_1, {30, 2, 5});
    // Trace of the drag: at 30 the range becomes 30..90 and 15 moves to 30; at 2 it becomes 2..6
    // and 30 drops to 6; at 5 the range 5..15 keeps 6.
    ExpectStarts(h, {{IDC_PARAM_SLIDER_3, 5, 15, 6, IDC_PARAM_EDIT_3, "6"}});
    h.SetSlider(IDC_PARAM_SLIDER_3, 15);
    // The keyboard does the same: 50 re-ranges 1069 to 50..150, 20 moves to 50.
    h.SetSlider(IDC_PARAM_SLIDER_2, 50);
    ExpectStarts(h, {{IDC_PARAM_SLIDER_4, 50, 150, 50, IDC_PARAM_EDIT_4, "50"},
                     {IDC_PARAM_SLIDER_3, 5, 15, 15, IDC_PARAM_EDIT_3, "15"}});
    h.SetSlider(IDC_PARAM_SLIDER_3, 5);  // the apex at a quarter of the width
    h.SetSlider(IDC_PARAM_SLIDER_4, 149);
    // Block values 5 and 50 give a 20 x 200 pixel block, and the apex values reach the renderer
    // unchanged.
    EXPECT_EQ(h.dialog.Preview().bytes, Pyramid(h.dialog.Crop(), 20, 200, 5, 149));
    // After the render everything is enabled again.
    for (int id : {IDOK, IDCANCEL}) EXPECT_TRUE(h.Button(id)->isEnabled()) << id;
    for (int id : {IDC_PARAM_SLIDER_1, IDC_PARAM_SLIDER_2, IDC_PARAM_SLIDER_3, IDC_PARAM_SLIDER_4})
      EXPECT_TRUE(h.Slider(id)->isEnabled()) << id;

    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.blockWidth, 5);
      EXPECT_EQ(h.dialog.blockLength, 50);
      EXPECT_EQ(h.dialog.centerX, 5);
      EXPECT_EQ(h.dialog.centerY, 149);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      // Cancel leaves every member at zero regardless of the slider moves.
      EXPECT_EQ(h.dialog.blockWidth, 0);
      EXPECT_EQ(h.dialog.blockLength, 0);
      EXPECT_EQ(h.dialog.centerX, 0);
      EXPECT_EQ(h.dialog.centerY, 0);
    }
  }
}

TEST(PyramidDialog, RunsModallyAsTheCommandUsesIt) {
  auto picture = kptest::PatternPicture(120, 90);
  CPyramidDialog dialog;
  dialog.SetPicture(picture.get());
  kptest::OnNextModal([](QWidget* modal) {
    auto* d = qobject_cast<CPyramidDialog*>(modal);
    ASSERT_NE(d, nullptr);
    d->widthSlider->setValue(1);
    d->lengthSlider->setValue(3);
    d->Item<QAbstractButton>(IDOK)->click();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.blockWidth, 1);
  EXPECT_EQ(dialog.blockLength, 3);
  // The apex sliders started at 20 and were clamped to the new maxima, three times the block
  // values: 3 and 9.
  EXPECT_EQ(dialog.centerX, 3);
  EXPECT_EQ(dialog.centerY, 9);
}

// ---- circle pattern ------------------------------------------------------------

using PatternRenderer = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::CirclePatternParams&);

struct PatternMode {
  int mode;
  const char* title;
  bool spacing, lit, colour, light;  // the groups shown
  int radiusMax;
  PatternRenderer render;  // null: the untreated crop
  bool honeycomb;          // the radius slider is the cell size, ratio 1.1, light 0
};

// Mode 9 has no renderer, so its preview must equal the untreated crop.
const PatternMode kPatternModes[] = {
    {0, "円板", true, false, true, false, 18, kp::RenderPatternDiscPreview, false},
    {1, "球", true, true, true, true, 18, kp::RenderPatternSpherePreview, false},
    {2, "柄入りの球", true, true, true, true, 18, kp::RenderPatternSphereFiguredPreview, false},
    {3, "丸く盛上げる", true, true, false, false, 18, kp::RenderPatternRaisedPreview, false},
    {4, "柄入りの円板", true, false, true, false, 18, kp::RenderPatternDiscFiguredPreview, false},
    {5, "蜂の巣", false, true, false, false, 100, kp::RenderPatternSpherePreview, true},
    // Previewed as the command applies it: figured spheres on the background.
    {6, "柄入りの蜂の巣", false, true, false, false, 100, kp::RenderPatternSphereFiguredPreview, true},
    {9, "ﾀﾞｲｱﾛｸﾞ", true, true, true, true, 18, nullptr, false},
};

// Builds the expected preview bytes. The normal modes use ratio radius / spacing, e.g. 16 / 20 =
// 0.8. The honeycomb modes pass the radius slider as the cell size with ratio 1.1 and light 0. A
// mode without a renderer returns the crop itself.
std::vector<BYTE> Pattern(const CCirclePatternDialog& d, const PatternMode& m, int spacing, int radius,
                          int brightness, int shading, int light) {
  kp::PreviewBuffer out = d.Crop();
  kp::CirclePatternParams p{spacing, shading, brightness, double(radius) / spacing, d.red, d.green, d.blue, light};
  if (m.honeycomb) p = {radius, shading, brightness, 1.1, d.red, d.green, d.blue, 0};
  if (m.render) m.render(d.Crop(), out, p);
  return out.bytes;
}

TEST(CirclePatternDialog, EveryModeOpensRendersAndHandsBackItsSliders) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const PatternMode& m : kPatternModes) {
    SCOPED_TRACE(m.mode);
    for (const bool ok : {true, false}) {
      // The profile colour is fixed before each run so the dialog's start colour is the known
      // 0x123456.
      WriteProfileInt("color", "CircleNew", 0x123456);
      // The scripted picker stands in for the colour chooser, answering from its queue and
      // recording the initial colour of each call.
      kptest::ScriptedColorPicker picker;
      PreviewDialogHarness<CCirclePatternDialog> h(picture.get());
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      CCirclePatternDialog& d = h.dialog;
      EXPECT_EQ(d.windowTitle(), QString(m.title));
      EXPECT_EQ(d.spacingLabel->text(), "間隔");
      EXPECT_EQ(d.radiusLabel->text(), "半径");
      EXPECT_EQ(d.brightnessLabel->text(), "明るさ");
      EXPECT_EQ(d.shadingLabel->text(), "陰影");
      EXPECT_EQ(d.lightLabel->text(), "光源の位置");
      EXPECT_EQ(d.colorGroup->title(), "背景色");
      EXPECT_EQ(d.colorButton->text(), "カラー設定");
      for (QWidget* w : {(QWidget*)d.spacingLabel, (QWidget*)d.spacingSlider, (QWidget*)d.spacingEdit})
        EXPECT_EQ(w->isVisible(), m.spacing);
      for (QWidget* w : {(QWidget*)d.brightnessLabel, (QWidget*)d.brightnessSlider, (QWidget*)d.brightnessEdit,
                         (QWidget*)d.shadingLabel, (QWidget*)d.shadingSlider, (QWidget*)d.shadingEdit})
        EXPECT_EQ(w->isVisible(), m.lit);
      for (QWidget* w : {(QWidget*)d.colorButton, (QWidget*)d.colorGroup, (QWidget*)d.swatchStatic})
        EXPECT_EQ(w->isVisible(), m.colour);
      for (QWidget* w : {(QWidget*)d.lightLabel, (QWidget*)d.lightSlider, (QWidget*)d.lightEdit})
        EXPECT_EQ(w->isVisible(), m.light);
      EXPECT_TRUE(d.radiusSlider->isVisible());
      ExpectStarts(h, {{IDC_PARAM_SLIDER_1, 5, 100, 20, IDC_PARAM_EDIT_1, "20"},
                       {IDC_PARAM_SLIDER_2, 4, m.radiusMax, 16, IDC_PARAM_EDIT_2, "16"},
                       {IDC_PARAM_SLIDER_3, 1, 100, 50, IDC_PARAM_EDIT_3, "50"},
                       {IDC_PARAM_SLIDER_4, 1, 100, 5, IDC_PARAM_EDIT_4, "5"},
                       {IDC_PARAM_SLIDER_5, 0, 6, 0, IDC_PARAM_EDIT_5, "中央"}});
      // The background from the profile, as one value and three bytes.
      EXPECT_EQ(d.color, COLORREF(0x123456));
      // COLORREF keeps red in the low byte, so 0x123456 splits into red 0x56, green 0x34 and blue
      // 0x12.
      EXPECT_EQ(d.red, 0x56);
      EXPECT_EQ(d.green, 0x34);
      EXPECT_EQ(d.blue, 0x12);
      ASSERT_FALSE(d.Crop().Empty());
      // The first preview must already use the start values: spacing 20, radius 16, brightness 50,
      // shading 5, light 0.
      EXPECT_EQ(d.Preview().bytes, Pattern(d, m, 20, 16, 50, 5, 0));

      // The radius range follows the spacing on every change; a radius above
      // the new maximum moves to it. Modes 5 and 6 keep the hidden spacing.
      int spacing = 20, radius = 16;
      if (m.spacing) {
        // Spacing 10 lowers the radius maximum to 9 and pulls 16 down to it. A drag ending at 5
        // leaves the range 4..4. Spacing 33 raises the maximum to 30 without moving the radius
        // back up.
        h.SetSlider(IDC_PARAM_SLIDER_1, 10);
        ExpectStarts(h, {{IDC_PARAM_SLIDER_2, 4, 9, 9, IDC_PARAM_EDIT_2, "9"}});
        h.DragSlider(IDC_PARAM_SLIDER_1, {100, 5});
        ExpectStarts(h, {{IDC_PARAM_SLIDER_2, 4, 4, 4, IDC_PARAM_EDIT_2, "4"}});
        h.SetSlider(IDC_PARAM_SLIDER_1, 33);
        ExpectStarts(h, {{IDC_PARAM_SLIDER_2, 4, 30, 4, IDC_PARAM_EDIT_2, "4"}});
        h.SetSlider(IDC_PARAM_SLIDER_2, 30);
        spacing = 33, radius = 30;
      } else {
        // Without the spacing slider, the honeycomb radius is the cell size and can go up to 100.
        h.SetSlider(IDC_PARAM_SLIDER_2, 60);
        radius = 60;
      }
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString::number(radius));
      h.SetSlider(IDC_PARAM_SLIDER_3, 100);
      h.SetSlider(IDC_PARAM_SLIDER_4, 1);
      const char* words[] = {"中央", "左上", "上", "右上", "右下", "下", "左下"};
      // The loop walks the light positions down to 2, which the expected preview below uses.
      for (int p = 6; p >= 2; --p) {
        h.SetSlider(IDC_PARAM_SLIDER_5, p);
        EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_5), QString(words[p]));
      }
      EXPECT_EQ(d.Preview().bytes, Pattern(d, m, spacing, radius, 100, 1, 2));

      // The chooser starts at the profile's colour; its OK writes the profile
      // at once and repaints the swatch and the preview; its Cancel changes
      // nothing.
      if (m.colour) {
        // The first click answers RGB(10, 20, 30); the second answers nothing, as a cancelled
        // chooser does.
        picker.answers.push_back(RGB(10, 20, 30));
        picker.answers.push_back(std::nullopt);
        h.Click(IDC_PATTERN_COLOUR_BUTTON);
        ASSERT_EQ(picker.initials.size(), 1u);
        EXPECT_EQ(picker.initials[0], COLORREF(0x123456));
        EXPECT_EQ(GetProfileInt("color", "CircleNew", 0), int(RGB(10, 20, 30)));
        EXPECT_EQ(d.color, RGB(10, 20, 30));
        EXPECT_EQ(d.red, 10);
        EXPECT_EQ(d.blue, 30);
        EXPECT_EQ(CSwatch::Shown(d.swatchStatic), RGB(10, 20, 30));
        const std::vector<BYTE> repainted = Pattern(d, m, spacing, radius, 100, 1, 2);
        EXPECT_EQ(d.Preview().bytes, repainted);
        // The cancelled second chooser starts at the colour just chosen and leaves the colour,
        // swatch, preview and profile unchanged.
        h.Click(IDC_PATTERN_COLOUR_BUTTON);
        ASSERT_EQ(picker.initials.size(), 2u);
        EXPECT_EQ(picker.initials[1], RGB(10, 20, 30));
        EXPECT_EQ(d.color, RGB(10, 20, 30));
        EXPECT_EQ(CSwatch::Shown(d.swatchStatic), RGB(10, 20, 30));
        EXPECT_EQ(d.Preview().bytes, repainted);
        EXPECT_EQ(GetProfileInt("color", "CircleNew", 0), int(RGB(10, 20, 30)));
      }

      // Modes without the colour group never open the chooser, so they keep the profile's
      // 0x123456.
      const COLORREF colour = m.colour ? RGB(10, 20, 30) : 0x123456;
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(d.spacing, spacing);
        EXPECT_EQ(d.radius, radius);
        EXPECT_EQ(d.brightness, 100);
        EXPECT_EQ(d.shading, 1);
        EXPECT_EQ(d.lightPosition, 2);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(d.spacing, 0);
        EXPECT_EQ(d.radius, 0);
        EXPECT_EQ(d.brightness, 0);
        EXPECT_EQ(d.shading, 0);
        EXPECT_EQ(d.lightPosition, 0);
      }
      // The colour chosen stays, in the members and the profile, either way.
      EXPECT_EQ(d.color, colour);
      EXPECT_EQ(GetProfileInt("color", "CircleNew", 0), int(colour));
      EXPECT_EQ(d.mode, m.mode);
    }
  }
}

TEST(CirclePatternDialog, HoneycombFiguredPreviewIsTheCommandsEffect) {
  // Mode 6 shows figured spheres on the background colour (at ratio 1.1 the
  // discs cover their cells, so this matches the domes byte for byte).
  auto picture = kptest::PatternPicture(300, 260);
  WriteProfileInt("color", "CircleNew", int(RGB(200, 0, 100)));
  PreviewDialogHarness<CCirclePatternDialog> h(picture.get());
  h.dialog.mode = 6;
  ASSERT_TRUE(h.Open());
  // Radius slider 4 is the honeycomb cell size. The other values stay at their starts, shading 5
  // and brightness 50, with the profile colour's bytes 200, 0 and 100.
  h.SetSlider(IDC_PARAM_SLIDER_2, 4);
  kp::PreviewBuffer sphere;
  kp::RenderPatternSphereFiguredPreview(h.dialog.Crop(), sphere, kp::CirclePatternParams{4, 5, 50, 1.1, 200, 0, 100, 0});
  EXPECT_EQ(h.dialog.Preview().bytes, sphere.bytes);
  EXPECT_NE(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
  EXPECT_EQ(h.ClickCancel(), IDCANCEL);
  // The profile colour is reset so later tests do not start from this one.
  WriteProfileInt("color", "CircleNew", 0);
}

}  // namespace
