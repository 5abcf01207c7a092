// The sketch dialog over its ten looks: title, labels, ranges, start
// positions, hidden controls, echoes, the preview, the members after OK and
// after Cancel; the strength range that follows the sensitivity on every
// change; the cached render.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "effects/dialogs/sketch/SketchDialog.h"
#include "effects/previews/sketch_previews.h"
#include "resources/preview_ids.h"
#include "resources/sketch_ids.h"
#include "support/preview_dialog_harness.h"

namespace {

using kptest::PreviewDialogHarness;

// Expected range and start of one trackbar. When min > max the range is not checked and the start
// is 0.
struct Slider {
  int min, max, start;  // min > max: not set, stays at 0
};
// One row per sketch mode: its caption, the expectations for the three lower trackbars, two label
// texts, the ids expected hidden, and the brightness echo at start.
struct Look {
  int mode;
  const char* caption;
  Slider vagueness, brightness, crispness;
  const char* vaguenessLabel;
  const char* brightnessLabel;
  std::vector<int> hidden;
  const char* brightnessEcho;
};

constexpr Slider kUnset{1, 0, 0};
// Every lower control; all of them are hidden in the trace mode (3).
const std::vector<int> kLower = {IDC_PARAM_SLIDER_3,
                                 IDC_PARAM_SLIDER_4,
                                 IDC_PARAM_SLIDER_5,
                                 IDC_PARAM_EDIT_3,
                                 IDC_SKETCH_BRIGHTNESS_EDIT,
                                 IDC_SKETCH_CRISPNESS_EDIT,
                                 IDC_SKETCH_VAGUENESS_LABEL,
                                 IDC_SKETCH_BRIGHTNESS_LABEL,
                                 IDC_SKETCH_CRISPNESS_LABEL};
// The crispness trackbar, edit and label, which are hidden in modes 4 to 9.
const std::vector<int> kCrisp = {IDC_PARAM_SLIDER_5, IDC_SKETCH_CRISPNESS_EDIT, IDC_SKETCH_CRISPNESS_LABEL};

// Ten looks for modes 0 to 9. Modes 0 to 2 share one layout, 4 to 9 another, and 3 hides the lower
// controls.
const std::vector<Look> kLooks = {
    {0, "カラーインク", {0, 5, 2}, {10, 70, 30}, {0, 100, 50}, "曖昧さ", "明るさ", {}, "20"},
    {1, "水墨画", {0, 5, 2}, {10, 70, 30}, {0, 100, 50}, "曖昧さ", "明るさ", {}, "20"},
    {2, "黒インク", {0, 5, 2}, {10, 70, 30}, {1, 254, 128}, "曖昧さ", "明るさ", {}, "20"},
    {3, "トレース", kUnset, kUnset, kUnset, "曖昧さ", "明るさ", kLower, "0"},
    {4, "色鉛筆", {1, 5, 5}, {0, 254, 200}, kUnset, "筆圧", "濃度", kCrisp, "200"},
    {5, "鉛筆", {1, 5, 5}, {0, 254, 200}, kUnset, "筆圧", "濃度", kCrisp, "200"},
    {6, "ペン", {1, 5, 5}, {0, 254, 250}, kUnset, "筆圧", "濃度", kCrisp, "250"},
    {7, "パステル画", {1, 15, 5}, {0, 254, 200}, kUnset, "粗さ", "濃度", kCrisp, "200"},
    {8, "木炭画", {1, 15, 5}, {0, 254, 200}, kUnset, "粗さ", "濃度", kCrisp, "200"},
    {9, "コンテ画", {1, 15, 5}, {0, 254, 250}, kUnset, "粗さ", "濃度", kCrisp, "250"},
};

// Reference render of a crop with the given parameters; each preview check compares its bytes with
// the dialog's preview.
kp::PreviewBuffer Sketch(const kp::PreviewBuffer& crop, const kp::SketchParams& p) {
  kp::PreviewBuffer out;
  kp::RenderSketchPreview(crop, out, p);
  return out;
}

TEST(SketchDialog, EveryLookOpensWithItsControlsAndGivesItsMembers) {
  auto picture = kptest::PatternPicture(320, 240);
  // Each look is opened twice, ending once with OK and once with Cancel.
  for (const Look& look : kLooks) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::string(look.caption) + (ok ? " OK" : " Cancel"));
      PreviewDialogHarness<CSketchDialog> h(picture.get());
      h.dialog.mode = look.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString::fromUtf8(look.caption));
      EXPECT_EQ(h.dialog.vaguenessLabel->text(), QString::fromUtf8(look.vaguenessLabel));
      EXPECT_EQ(h.dialog.brightnessLabel->text(), QString::fromUtf8(look.brightnessLabel));
      EXPECT_EQ(h.dialog.sensitivityLabel->text(), "輪郭検出の感度");
      EXPECT_EQ(h.dialog.strengthLabel->text(), "輪郭検出の強度");
      EXPECT_EQ(h.dialog.crispnessLabel->text(), "くっきり");
      // The sensitivity (1 to 5, start 3) and strength (1 to 3, start 2) trackbars are the same in
      // every look. The strength maximum of 3 matches the starting sensitivity, as the second test
      // shows.
      const std::pair<int, Slider> sliders[] = {{IDC_PARAM_SLIDER_1, {1, 5, 3}},
                                                {IDC_PARAM_SLIDER_2, {1, 3, 2}},
                                                {IDC_PARAM_SLIDER_3, look.vagueness},
                                                {IDC_PARAM_SLIDER_4, look.brightness},
                                                {IDC_PARAM_SLIDER_5, look.crispness}};
      for (const auto& [id, s] : sliders) {
        SCOPED_TRACE(id);
        EXPECT_EQ(h.Slider(id)->value(), s.start);
        // The range is checked only for sliders the look sets.
        if (s.min <= s.max) {
          EXPECT_EQ(h.Slider(id)->minimum(), s.min);
          EXPECT_EQ(h.Slider(id)->maximum(), s.max);
        }
      }
      for (int id : {IDC_PARAM_SLIDER_1, IDC_PARAM_SLIDER_2, IDC_PARAM_SLIDER_3, IDC_PARAM_SLIDER_4, IDC_PARAM_SLIDER_5,
                     IDC_PARAM_EDIT_3, IDC_SKETCH_BRIGHTNESS_EDIT, IDC_SKETCH_CRISPNESS_EDIT, IDC_SKETCH_VAGUENESS_LABEL,
                     IDC_SKETCH_BRIGHTNESS_LABEL, IDC_SKETCH_CRISPNESS_LABEL}) {
        // A control must be hidden exactly when its id is in the look's hidden list.
        const bool hidden = std::find(look.hidden.begin(), look.hidden.end(), id) != look.hidden.end();
        EXPECT_EQ(h.dialog.GetDlgItem(id)->isHidden(), hidden) << id;
      }
      // Nine direction radios: the one at index 4 is hidden and the one at index 0 is checked at
      // start.
      for (int i = 0; i < 9; ++i) {
        ASSERT_NE(h.dialog.directionRadios[i], nullptr);
        EXPECT_EQ(h.dialog.directionRadios[i]->isHidden(), i == 4) << i;
        EXPECT_EQ(h.dialog.directionRadios[i]->isChecked(), i == 0) << i;
      }
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "3");
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "2");
      // In modes 0 to 2 the echo is the slider value minus 10 (start 30 shows "20"). In modes 4 to
      // 9 it equals the slider value (200 or 250). Trace shows "0".
      EXPECT_EQ(h.Echo(IDC_SKETCH_BRIGHTNESS_EDIT), look.brightnessEcho);
      // Parameters at start: direction 0 for the first radio, sensitivity 3, strength 2, and each
      // lower slider's start, with 0 for an unset one.
      const kp::SketchParams start{look.mode,          0, 3, 2, look.vagueness.start, look.brightness.start,
                                   look.crispness.start};
      EXPECT_EQ(h.dialog.Preview().bytes, Sketch(h.dialog.Crop(), start).bytes);

      // One change per lower slider that is shown, and a radio.
      kp::SketchParams now = start;
      // Trace hides the lower sliders, so nothing there can be moved.
      if (look.mode != 3) {
        h.SetSlider(IDC_PARAM_SLIDER_3, look.vagueness.min);
        h.SetSlider(IDC_PARAM_SLIDER_4, look.brightness.max);
        now.vagueness = look.vagueness.min;
        now.brightness = look.brightness.max;
        // At the brightness maximum, modes 0 to 2 echo 70 − 10 = 60, while modes 4 to 9 echo 254
        // unchanged.
        EXPECT_EQ(h.Echo(IDC_SKETCH_BRIGHTNESS_EDIT), QString::number(look.mode <= 2 ? 60 : 254));
      }
      // Only modes 0 to 2 show the crispness slider; its echo is the raw value.
      if (look.mode <= 2) {
        h.SetSlider(IDC_PARAM_SLIDER_5, look.crispness.max);
        now.crispness = look.crispness.max;
        EXPECT_EQ(h.Echo(IDC_SKETCH_CRISPNESS_EDIT), QString::number(look.crispness.max));
      }
      // The lower-right radio gives direction 8, which both the preview and the OK members must
      // carry.
      h.Click(IDC_DIR_LOWER_RIGHT);
      now.direction = 8;
      EXPECT_EQ(h.dialog.Preview().bytes, Sketch(h.dialog.Crop(), now).bytes);
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.direction, 8);
        EXPECT_EQ(h.dialog.sensitivity, 3);
        EXPECT_EQ(h.dialog.strength, 2);
        EXPECT_EQ(h.dialog.vagueness, now.vagueness);
        EXPECT_EQ(h.dialog.brightness, now.brightness);
        EXPECT_EQ(h.dialog.crispness, now.crispness);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // After Cancel, direction is -1 and every other member stays 0, so only OK writes the
        // chosen values back. mode keeps the value set before opening.
        EXPECT_EQ(h.dialog.direction, -1);
        EXPECT_EQ(h.dialog.sensitivity, 0);
        EXPECT_EQ(h.dialog.strength, 0);
        EXPECT_EQ(h.dialog.vagueness, 0);
        EXPECT_EQ(h.dialog.brightness, 0);
        EXPECT_EQ(h.dialog.crispness, 0);
      }
      EXPECT_EQ(h.dialog.mode, look.mode);
    }
  }
}

// The strength maximum equals the sensitivity, and the strength value is clamped down when that
// maximum falls.
TEST(SketchDialog, StrengthFollowsSensitivityOnEveryChange) {
  auto picture = kptest::PatternPicture(320, 240);
  PreviewDialogHarness<CSketchDialog> h(picture.get());
  h.dialog.mode = 4;
  ASSERT_TRUE(h.Open());
  struct Step {
    const char* name;
    std::function<void()> act;
    int sensitivity, strength, strengthMax;
  };
  // Dragging from 2 to 1 gives a maximum of 1 and strength 1. Raising the sensitivity to 5 widens
  // the maximum to 5 but leaves strength at 1. Strength is then set to 5, and lowering the
  // sensitivity to 2 clamps strength from 5 to 2.
  const std::vector<Step> steps = {
      {"sensitivity released at 1", [&] { h.DragSlider(IDC_PARAM_SLIDER_1, {2, 1}); }, 1, 1, 1},
      {"sensitivity raised with the keyboard", [&] { h.SetSlider(IDC_PARAM_SLIDER_1, 5); }, 5, 1, 5},
      {"strength to 5", [&] { h.SetSlider(IDC_PARAM_SLIDER_2, 5); }, 5, 5, 5},
      {"sensitivity lowered with the keyboard", [&] { h.SetSlider(IDC_PARAM_SLIDER_1, 2); }, 2, 2, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->maximum(), s.strengthMax);
    EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_2)->value(), s.strength);
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(s.sensitivity));
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), QString::number(s.strength));
    EXPECT_EQ(h.dialog.Preview().bytes,
              Sketch(h.dialog.Crop(), {4, 0, s.sensitivity, s.strength, 5, 200, 0}).bytes);
  }
  // The same parameters again (a radio clicked twice) show the same preview.
  const int renders = h.dialog.RenderCount();
  h.Click(IDC_DIR_UPPER_LEFT);
  EXPECT_GT(h.dialog.RenderCount(), renders);
  EXPECT_EQ(h.dialog.Preview().bytes, Sketch(h.dialog.Crop(), {4, 0, 2, 2, 5, 200, 0}).bytes);
  EXPECT_EQ(h.ClickOk(), IDOK);
  EXPECT_EQ(h.dialog.sensitivity, 2);
  EXPECT_EQ(h.dialog.strength, 2);
}

// In mode 7, a 20 by 60 picture gives a preview that is not empty and is all 255.
TEST(SketchDialog, SmallPictureIsAllWhite) {
  auto small = kptest::PatternPicture(20, 60);
  PreviewDialogHarness<CSketchDialog> h(small.get());
  h.dialog.mode = 7;
  ASSERT_TRUE(h.Open());
  const kp::PreviewBuffer& p = h.dialog.Preview();
  ASSERT_FALSE(p.Empty());
  for (std::uint8_t v : p.bytes) ASSERT_EQ(v, 255);
}

}  // namespace
