// The light source and frame dialog over its modes: texts, hidden controls,
// ranges from the picture, the preview on the thumbnail, the click-placed
// light, the colour per mode in the profile, members after OK and Cancel.
#include <gtest/gtest.h>

#include <QGroupBox>

#include "app/Profile.h"
#include "effects/dialogs/mosaic/LightSourceDialog.h"
#include "effects/previews/light_source_previews.h"
#include "resources/blind_ids.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

struct LightMode {
  int mode;
  const char* title;
  const char* sizeLabel;
  const char* group;
  const char* key;
  int sizeMax, sizeStart, spreadMax, spreadStart;  // on 300 x 260: D = 396
};

const LightMode kModes[] = {
    {0, "光源を追加（球体）", "光源の大きさ", "光源の色", "Light1_kyu", 39, 19, 396, 198},
    {1, "光源を追加（クロスレーザー）", "光源の大きさ", "光源の色", "Light1_cross", 39, 19, 396, 198},
    {2, "額縁", "額縁の幅", "額縁の色", "Light1_gaku", 130, 13, -1, -1},
};

// Builds the reference preview by scaling the dialog's picture-space values to the thumbnail with
// Scale() and rendering into a fresh buffer; mode 2 renders from the frame width and colour only,
// and modes 0 and 1 also use the light position and spread.
kp::PreviewBuffer Expected(const CLightSourceDialog& d, int mode, int size, int spread) {
  const float s = d.Scale();
  kp::PreviewBuffer out;
  // The int cast truncates toward zero, so with s = 0.5 a size of 19 becomes 9 and a negative
  // position such as -60 stays exact.
  const auto sc = [s](int v) { return int(float(v) * s); };
  if (mode == 2) kp::RenderFramePreview(d.Thumbnail(), out, kp::FrameParams{sc(size), d.red, d.green, d.blue});
  const kp::LightSourceParams p{sc(d.lightX), sc(d.lightY), sc(spread), sc(size), d.red, d.green, d.blue};
  if (mode == 0) kp::RenderLightSpherePreview(d.Thumbnail(), out, p);
  if (mode == 1) kp::RenderCrossLaserPreview(d.Thumbnail(), out, p);
  return out;
}

TEST(LightSourceDialog, EveryModeOpensRendersPlacesTheLightAndKeepsItsColour) {
  auto picture = kptest::PatternPicture(300, 260);
  // Every mode's colour key gets the same seed, so a later check can show that the chooser writes
  // only the current mode's key.
  for (const LightMode& m : kModes) WriteProfileInt("color", m.key, 0x123456);
  for (const LightMode& m : kModes) {
    SCOPED_TRACE(m.mode);
    // Each mode runs twice with a fresh harness and picker, once closed with OK and once with
    // Cancel.
    for (const bool ok : {true, false}) {
      kptest::ScriptedColorPicker picker;
      PreviewDialogHarness<CLightSourceDialog> h(picture.get());
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(m.title));
      EXPECT_EQ(h.dialog.sizeLabel->text(), QString(m.sizeLabel));
      EXPECT_EQ(h.dialog.colourGroup->title(), QString(m.group));
      const bool spreadShown = m.mode != 2;
      EXPECT_EQ(h.dialog.spreadSlider->isVisible(), spreadShown);
      EXPECT_EQ(h.dialog.spreadEdit->isVisible(), spreadShown);
      EXPECT_EQ(h.dialog.spreadLabel->isVisible(), spreadShown);
      if (spreadShown) EXPECT_EQ(h.dialog.spreadLabel->text(), "拡散範囲");
      // COLORREF keeps red in the low byte, so 0x123456 gives red 0x56 and blue 0x12.
      EXPECT_EQ(h.dialog.color, COLORREF(0x123456));
      EXPECT_EQ(h.dialog.red, 0x56);
      EXPECT_EQ(h.dialog.blue, 0x12);
      // The light starts at the centre of the 300 x 260 picture.
      EXPECT_EQ(h.dialog.lightX, 150);
      EXPECT_EQ(h.dialog.lightY, 130);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), m.sizeMax);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), m.sizeStart);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(m.sizeStart));
      if (spreadShown) {
        EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->maximum(), m.spreadMax);
        EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->value(), m.spreadStart);
        EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString::number(m.spreadStart));
      }
      // Frame mode has no spread, so 0 is passed.
      const int spread0 = spreadShown ? m.spreadStart : 0;
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(h.dialog, m.mode, m.sizeStart, spread0).bytes);

      // A click places the light (unclamped, the row from the bottom).
      const float s = h.dialog.Scale();
      h.Thumb(QEvent::MouseButtonPress, QPoint(10, 20));
      // The release point, not the press point, decides where the light goes, and x = -30 is kept
      // even though it lies left of the thumbnail.
      h.Thumb(QEvent::MouseButtonRelease, QPoint(-30, 20));
      h.Settle();
      // With s = 0.5 this gives x = -60 and y = 260 - 40 = 220.
      EXPECT_EQ(h.dialog.lightX, int(-30.0 / double(s)));
      EXPECT_EQ(h.dialog.lightY, 260 - int(20.0 / double(s)));
      h.SetSlider(IDC_PARAM_SLIDER_1, 5);
      // The drag passes through 0 and 300 and ends at 120, which is the value the later checks
      // use.
      if (spreadShown) h.DragSlider(IDC_PARAM_SLIDER_2, {0, 300, 120});
      const int spread1 = spreadShown ? 120 : 0;

      // The chooser's OK writes the mode's key at once, whatever follows.
      picker.answers.push_back(RGB(10, 20, 30));
      h.Click(IDC_LIGHT_COLOUR_BUTTON);
      ASSERT_EQ(picker.initials.size(), 1u);
      // The chooser opens on the colour read from the profile.
      EXPECT_EQ(picker.initials[0], COLORREF(0x123456));
      EXPECT_EQ(GetProfileInt("color", m.key, 0), int(RGB(10, 20, 30)));
      EXPECT_EQ(h.dialog.red, 10);
      EXPECT_EQ(h.dialog.Preview().bytes, Expected(h.dialog, m.mode, 5, spread1).bytes);
      for (const LightMode& other : kModes)
        if (other.mode != m.mode) EXPECT_EQ(GetProfileInt("color", other.key, 0), 0x123456);
      // Restores the seed so the next pass opens with 0x123456 again and the other-key checks stay
      // valid.
      WriteProfileInt("color", m.key, 0x123456);

      // OK copies the slider positions into lightSize and spread, while Cancel leaves both at 0.
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.lightSize, 5);
        EXPECT_EQ(h.dialog.spread, spread1);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(h.dialog.lightSize, 0);
        EXPECT_EQ(h.dialog.spread, 0);
      }
      // The chosen colour stays in color after Cancel as well as after OK.
      EXPECT_EQ(h.dialog.color, RGB(10, 20, 30));
    }
  }
}

}  // namespace
