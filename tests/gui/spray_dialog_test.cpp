// The spray dialog over its 29 modes and one outside them: caption, labels,
// ranges, starts, hidden controls, echoes, the rendered preview, the members
// after OK and after Cancel, and the drawing colour's profile keys.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QSettings>

#include "app/Profile.h"
#include "effects/dialogs/mosaic/SprayDialog.h"
#include "effects/previews/spray_previews.h"
#include "resources/spray_dialog_ids.h"
#include "support/preview_dialog_harness.h"

namespace {

using kptest::PreviewDialogHarness;
namespace ids = res::spray;

// Expected state of the dialog for one spray mode, plus the renderer used to build the reference
// preview.
struct Expected {
  int mode;
  const char* caption;
  const char* label1;
  int min1, max1, start1;
  const char* label2;  // null: trackbar 1067 hidden
  int min2, max2, start2;
  const char* echo2;   // edit 1056 at start
  const char* key;     // colour key, null: no colour group
  // When null, the preview is expected to equal the crop unchanged.
  kp::SprayPreviewRenderer render;
};

// Rows for modes 0 to 28 in order, so the index equals the mode there, then mode 40, which has no
// renderer. Mode 0's start of 37 comes from the profile value written by the first test.
const Expected kModes[] = {
    {0, "スプレー", "半径", 2, 300, 37, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderSprayModePreview},
    {1, "カットガラス（縦横）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderGlassCutGridPreview},
    {2, "ブロックガラス", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderGlassBlockPreview},
    {3, "砂絵", "半径", 2, 300, 100, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderSandPaintingPreview},
    {4, "スプレー（水平）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderSprayHPreview},
    {5, "スプレー（垂直）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderSprayVPreview},
    {6, "スプレー（右上がり）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr,
     kp::RenderSprayRisingRightPreview},
    {7, "スプレー（左上がり）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr,
     kp::RenderSprayRisingLeftPreview},
    {8, "スプレー（任意の角度）", "半径", 2, 300, 10, "角度", -90, 90, 0, "0°", nullptr, kp::RenderSprayAnglePreview},
    {9, "ライン（水平）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderLinesHPreview},
    {10, "ライン（垂直）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderLinesVPreview},
    {11, "油絵", "半径", 1, 5, 1, "粗さ", 1, 50, 10, "10", nullptr, kp::RenderOilPaintingPreview},
    {12, "ランダム（横）", "幅", 2, 300, 10, "高さ", 1, 50, 10, "10", nullptr, kp::RenderRandomHPreview},
    {13, "ランダム（縦）", "高さ", 2, 300, 10, "幅", 1, 50, 10, "10", nullptr, kp::RenderRandomVPreview},
    {14, "カットガラス（水平）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderCutGlassHPreview},
    {15, "カットガラス（垂直）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderCutGlassVPreview},
    {16, "ノイズ（全面カラー）", "効果", 1, 255, 50, nullptr, 0, 0, 0, nullptr, nullptr,
     kp::RenderNoiseFullColorPreview},
    {17, "ノイズ（全面グレー）", "効果", 1, 255, 50, nullptr, 0, 0, 0, nullptr, nullptr,
     kp::RenderNoiseFullGrayPreview},
    {18, "エッジ（濃淡で描く）", "閾値", 1, 254, 1, "濃淡", -255, 255, -50, "-50", nullptr,
     kp::RenderEdgeShadedPreview},
    {19, "エッジ（指定色で描く）", "閾値", 1, 254, 1, nullptr, 0, 0, 0, nullptr, "edge_color",
     kp::RenderEdgeGivenColorPreview},
    {20, "砂絵（単一色・白ベース）", "半径", 2, 300, 100, nullptr, 0, 0, 0, nullptr, "sand2_color",
     kp::RenderSandPaintingWhiteBasePreview},
    {21, "砂絵（単一色・黒ベース）", "半径", 2, 300, 100, nullptr, 0, 0, 0, nullptr, "sand3_color",
     kp::RenderSandPaintingBlackBasePreview},
    {22, "パール", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderPearlPreview},
    {23, "もやをかける", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderHazePreview},
    {24, "くすませる", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderDullPreview},
    {25, "ほんのり光る", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderSoftGlowPreview},
    {26, "スプレー（輪郭）", "半径", 2, 300, 10, "感度", 0, 50, 10, "10", nullptr, kp::RenderSprayOutlinePreview},
    {27, "エッジ（カラーで描く）", "半径", 1, 255, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderEdgeColorPreview},
    {28, "スプレー（白く）", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, kp::RenderSprayWhitePreview},
    {40, "スプレー", "半径", 2, 300, 10, nullptr, 0, 0, 0, nullptr, nullptr, nullptr},
};

// Colour keys in mode order, indexed by mode − 19: 19 is edge_color, 20 sand2_color, 21
// sand3_color.
const char* const kColourKeys[] = {"edge_color", "sand2_color", "sand3_color"};

// Removes a "group/key" path from the QSettings store named by the application profile's company
// and application.
void RemoveKey(const QString& path) { QSettings(AppProfile().company(), AppProfile().application()).remove(path); }

bool Contains(const QString& path) {
  return QSettings(AppProfile().company(), AppProfile().application()).contains(path);
}

// Copies the crop and applies the mode's renderer, if any. The second parameter is passed only
// when the mode shows a second trackbar, otherwise 0.
kp::PreviewBuffer Rendered(const Expected& m, const kp::PreviewBuffer& crop, int p1, int p2, COLORREF colour) {
  kp::PreviewBuffer out = crop;
  if (m.render) m.render(crop, out, kp::SprayPreviewParams{p1, m.label2 ? p2 : 0, colour});
  return out;
}

TEST(SprayDialog, EveryModeFromItsTable) {
  auto picture = kptest::PatternPicture(300, 260);
  // Seeds the stored radius and the three colour keys, so the modes that read them start from
  // known values.
  WriteProfileInt("spray", "delta", 37);
  WriteProfileInt("color", "edge_color", 0x123456);
  WriteProfileInt("color", "sand2_color", 0x00FF00);
  WriteProfileInt("color", "sand3_color", 0x0000FF);
  for (const Expected& m : kModes) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::to_string(m.mode) + (ok ? " OK" : " Cancel"));
      PreviewDialogHarness<CSprayDialog> h(picture.get());
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      CSprayDialog& d = h.dialog;
      EXPECT_EQ(d.windowTitle(), QString(m.caption));
      EXPECT_EQ(d.radiusLabel->text(), QString(m.label1));
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), m.min1);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), m.max1);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), m.start1);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(m.start1));
      // The second trackbar, its label and its edit are shown exactly when the row names a second
      // label.
      const bool second = m.label2 != nullptr;
      EXPECT_EQ(d.angleSlider->isHidden(), !second);
      EXPECT_EQ(d.angleLabel->isHidden(), !second);
      EXPECT_EQ(d.angleEdit->isHidden(), !second);
      if (second) {
        EXPECT_EQ(d.angleLabel->text(), QString(m.label2));
        EXPECT_EQ(d.angleSlider->minimum(), m.min2);
        EXPECT_EQ(d.angleSlider->maximum(), m.max2);
        EXPECT_EQ(d.angleSlider->value(), m.start2);
        EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString::fromUtf8(m.echo2));
      }
      const bool colour = m.key != nullptr;
      EXPECT_EQ(d.colorGroup->isHidden(), !colour);
      EXPECT_EQ(d.swatchStatic->isHidden(), !colour);
      // The colour button exists in every mode and is only hidden where there is no colour group.
      ASSERT_NE(d.colorButton, nullptr);
      EXPECT_EQ(d.colorButton->isHidden(), !colour);
      if (colour) {
        EXPECT_EQ(d.colorGroup->title(), QString("描画色"));
        // The drawing colour at opening is the stored profile value, read with a default of 0.
        EXPECT_EQ(d.color, static_cast<COLORREF>(GetProfileInt("color", m.key, 0)));
      }
      ASSERT_FALSE(d.Crop().Empty());
      EXPECT_EQ(d.Preview().bytes, Rendered(m, d.Crop(), m.start1, m.start2, d.color).bytes);

      // Keyboard on both trackbars: echoes, preview and (at OK) members follow.
      const int p1 = m.min1 + 1;
      h.SetSlider(IDC_PARAM_SLIDER_1, p1);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(p1));
      int p2 = 0;
      if (second) {
        p2 = m.min2;
        h.SetSlider(IDC_PARAM_SLIDER_2, p2);
        // Only mode 8 adds a degree sign to the echo, so its minimum shows as "-90°".
        EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString::number(p2) + (m.mode == 8 ? "°" : ""));
      }
      EXPECT_EQ(d.Preview().bytes, Rendered(m, d.Crop(), p1, p2, d.color).bytes);
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(d.radius, p1);
        // OK copies the trackbar values; angle takes the second value only where that trackbar is
        // shown.
        EXPECT_EQ(d.angle, second ? p2 : 0);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // After Cancel, radius and angle keep 0.
        EXPECT_EQ(d.radius, 0);
        EXPECT_EQ(d.angle, 0);
      }
    }
  }
  // Mode 0 without a stored radius starts at 10; OK and Cancel store none.
  RemoveKey("spray/delta");
  PreviewDialogHarness<CSprayDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), 10);
  h.ClickOk();
  EXPECT_FALSE(Contains("spray/delta"));
}

// The colour chooser is scripted: each queued answer is either a colour or nullopt for a cancelled
// chooser.
TEST(SprayDialog, DrawingColourIsStoredOnChooserOkEvenIfTheDialogIsCancelled) {
  auto picture = kptest::PatternPicture(120, 100);
  for (int mode : {19, 20, 21}) {
    const char* key = kColourKeys[mode - 19];
    SCOPED_TRACE(key);
    RemoveKey(QString("color/") + key);
    kptest::ScriptedColorPicker picker;
    PreviewDialogHarness<CSprayDialog> h(picture.get());
    h.dialog.mode = mode;
    ASSERT_TRUE(h.Open());
    // The key was removed, so the colour falls back to white.
    EXPECT_EQ(h.dialog.color, 0xFFFFFFu);  // default white
    const int renders = h.dialog.RenderCount();
    // Cancel in the chooser: nothing stored, no render.
    picker.answers.push_back(std::nullopt);
    h.Click(ids::kColourButton);
    EXPECT_FALSE(Contains(QString("color/") + key));
    // A cancelled chooser triggers no new preview render.
    EXPECT_EQ(h.dialog.RenderCount(), renders);
    // OK: stored at once, the preview uses it, then the dialog is cancelled.
    picker.answers.push_back(0x204060);
    h.Click(ids::kColourButton);
    ASSERT_EQ(picker.initials.size(), 2u);
    // The second opening of the chooser still starts from white, because the first answer was a
    // cancel.
    EXPECT_EQ(picker.initials[1], 0xFFFFFFu);
    EXPECT_EQ(GetProfileInt("color", key, 0), 0x204060);
    EXPECT_EQ(h.dialog.color, 0x204060u);
    kp::PreviewBuffer expected = h.dialog.Crop();
    // kModes is indexed by mode here, which holds for modes 19 to 21. The second parameter is 0
    // because these modes show no second trackbar.
    kModes[mode].render(h.dialog.Crop(), expected,
                        kp::SprayPreviewParams{h.dialog.SliderPos(IDC_PARAM_SLIDER_1), 0, 0x204060});
    EXPECT_EQ(h.dialog.Preview().bytes, expected.bytes);
    EXPECT_EQ(h.ClickCancel(), IDCANCEL);
    // The value stored when the chooser was accepted survives the cancelled dialog.
    EXPECT_EQ(GetProfileInt("color", key, 0), 0x204060);
  }
  // Modes without the colour group read and write no colour key.
  for (const char* key : kColourKeys) RemoveKey(QString("color/") + key);
  // Modes 0, 18 and 22 have no colour group; opening them and pressing OK must leave all three
  // keys absent.
  for (int mode : {0, 18, 22}) {
    PreviewDialogHarness<CSprayDialog> h(picture.get());
    h.dialog.mode = mode;
    ASSERT_TRUE(h.Open());
    h.ClickOk();
  }
  for (const char* key : kColourKeys) EXPECT_FALSE(Contains(QString("color/") + key));
}

TEST(SprayDialog, PictureSmallerThanThePreviewAndNoPicture) {
  // The crop is the whole small picture; the renderer works on it.
  auto tiny = kptest::PatternPicture(9, 5);
  PreviewDialogHarness<CSprayDialog> h(tiny.get());
  h.dialog.mode = 22;
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.dialog.Crop().width, 9);
  EXPECT_EQ(h.dialog.Crop().height, 5);
  EXPECT_TRUE(std::all_of(h.dialog.Preview().bytes.begin(), h.dialog.Preview().bytes.end(),
                          [](BYTE v) { return v == 255; }));  // not blurred: pearl is white
  // With no picture the preview is empty, yet OK still works and writes mode 11's starting radius
  // of 1.
  PreviewDialogHarness<CSprayDialog> none(nullptr);
  none.dialog.mode = 11;
  ASSERT_TRUE(none.Open());
  EXPECT_TRUE(none.dialog.Preview().Empty());
  EXPECT_EQ(none.ClickOk(), IDOK);
  EXPECT_EQ(none.dialog.radius, 1);
}

}  // namespace
