// The weave dialog over its modes and the cylinder dialog: title, labels,
// ranges, starts, echoes, the preview against its renderer, the members after
// OK and after Cancel.
#include <gtest/gtest.h>

#include <QGroupBox>

#include "effects/dialogs/mosaic/CrystalDialog.h"
#include "effects/dialogs/mosaic/CylinderDialog.h"
#include "effects/dialogs/mosaic/RandomPolygonDialog.h"
#include "effects/dialogs/mosaic/WeaveDialog.h"
#include "effects/previews/cell_relief_previews.h"
#include "effects/previews/random_polygon_previews.h"
#include "resources/cell_relief_ids.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

// Tests four effect dialogs: the weave dialog in three modes, the crystal dialog, the random
// polygon dialog in three modes and with a small picture, and the cylinder dialog. Each test opens
// its dialog through the preview harness and checks the title, labels, group boxes and the
// sliders' ranges and starts. It then moves the controls by keyboard, click and drag, and compares
// the preview's bytes with the matching renderer run on the dialog's crop. Each dialog is run
// twice, closed once with OK and once with Cancel, and the members it hands back are checked.
kp::PreviewBuffer Weave(const kp::PreviewBuffer& crop, const kp::WeavePreviewParams& p) {
  kp::PreviewBuffer out;
  kp::RenderWeavePreview(crop, out, p);
  return out;
}

// Like Weave, renders into a fresh empty buffer so that only the bytes the renderer produces are
// compared with the dialog's preview.
kp::PreviewBuffer Cylinder(const kp::PreviewBuffer& crop, const kp::CylinderPreviewParams& p) {
  kp::PreviewBuffer out;
  kp::RenderCylinderPreview(crop, out, p);
  return out;
}

// Searches every QGroupBox below the dialog for an exact title match. The template keyword is
// needed because findChildren is called on a dependent type.
template <class Dialog>
bool HasGroup(const Dialog& d, const QString& title) {
  for (const QGroupBox* box : d.template findChildren<QGroupBox*>())
    if (box->title() == title) return true;
  return false;
}

// A slider's id, range and start position.
struct SliderStart {
  int id, minimum, maximum, start;
};

// Streams each slider's id into every assertion, so a failure names the slider it concerns.
template <class Harness>
void ExpectSliders(const Harness& h, std::initializer_list<SliderStart> sliders) {
  for (const SliderStart& s : sliders) {
    EXPECT_EQ(h.Slider(s.id)->minimum(), s.minimum) << s.id;
    EXPECT_EQ(h.Slider(s.id)->maximum(), s.maximum) << s.id;
    EXPECT_EQ(h.Slider(s.id)->value(), s.start) << s.id;
  }
}

// Pairs a mode number, which is set on the dialog before it opens, with the window title expected
// for that mode.
struct TitledMode {
  int mode;
  const char* title;
};
// Modes 0, 1 and 5 each have their own expected title.
constexpr TitledMode kWeaveModes[] = {{0, "縦横組織"}, {1, "斜め組織"}, {5, "ツイル"}};

TEST(WeaveDialog, EveryModeOpensRendersAndHandsBackItsMembers) {
  auto picture = kptest::PatternPicture(300, 200);
  for (const TitledMode& m : kWeaveModes) {
    SCOPED_TRACE(m.mode);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CWeaveDialog> h(picture.get());
      // Set before Open, so that the title and the starting preview are those of this mode.
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(m.title));
      for (const char* label : {"半径", "光源", "陰影"}) EXPECT_TRUE(h.HasLabel(label)) << label;
      EXPECT_TRUE(HasGroup(h.dialog, "タイプ"));
      EXPECT_EQ(h.Button(IDC_WEAVE_FROM_RIGHT)->text(), "右から");
      EXPECT_EQ(h.Button(IDC_WEAVE_SADDLE_2)->text(), "編目２");
      EXPECT_EQ(h.Button(IDC_WEAVE_PYRAMID)->text(), "四角錘");
      // The radius slider runs from 3 to 100 and starts at 10; the light and shading sliders run
      // from 0 to 255 and start at 100.
      ExpectSliders(h, {{IDC_PARAM_SLIDER_1, 3, 100, 10},
                               {IDC_PARAM_SLIDER_2, 0, 255, 100},
                               {IDC_PARAM_SLIDER_3, 0, 255, 100}});
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "10");
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "100");
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "100");
      EXPECT_TRUE(h.Button(IDC_WEAVE_FROM_RIGHT)->isChecked());
      // The pattern button array is checked against controls by id at its first and twelfth
      // entries.
      ASSERT_EQ(h.dialog.patternButtons[0], h.Button(1059));
      EXPECT_EQ(h.dialog.patternButtons[11], h.Button(1075));
      ASSERT_FALSE(h.dialog.Crop().Empty());
      // With the starting pattern 0, the shading slider at 100 reaches the renderer as 10, a
      // tenth, the same scale the crystal test shows with 7 becoming 0.7.
      EXPECT_EQ(h.dialog.Preview().bytes, Weave(h.dialog.Crop(), {m.mode, 10, 100, 10, 0}).bytes);

      h.SetSlider(IDC_PARAM_SLIDER_1, 4);  // keyboard: echo and preview follow
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "4");
      h.Click(IDC_WEAVE_SADDLE_2);  // the saddles take the shading / 255
      // After the click the pattern is 9 and the shading passed is 100 / 255, about 0.392, while
      // the radius follows the keyboard move to 4.
      EXPECT_EQ(h.dialog.Preview().bytes, Weave(h.dialog.Crop(), {m.mode, 4, 100, 100 / 255.0, 9}).bytes);
      // The drag ends at 30. Only the echo is checked here, but the light member after OK proves
      // the final value.
      h.DragSlider(IDC_PARAM_SLIDER_2, {10, 30});
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "30");

      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.radius, 4);
        EXPECT_EQ(h.dialog.light, 30);
        EXPECT_EQ(h.dialog.shading, 100);
        // OK returns shading unchanged at 100, the pattern index of the clicked button, and the
        // moved radius and light.
        EXPECT_EQ(h.dialog.pattern, 9);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(h.dialog.radius, 0);
        EXPECT_EQ(h.dialog.light, 0);
        EXPECT_EQ(h.dialog.shading, 0);
        // Cancel leaves the numeric members at 0 but the pattern at -1.
        EXPECT_EQ(h.dialog.pattern, -1);
      }
    }
  }
}

TEST(CrystalDialog, OpensRendersAndHandsBackItsMembers) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const bool ok : {true, false}) {
    PreviewDialogHarness<CCrystalDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString("結晶"));
    for (const char* label : {"半径", "光源", "陰影"}) EXPECT_TRUE(h.HasLabel(label)) << label;
    EXPECT_TRUE(HasGroup(h.dialog, "タイプ"));
    // The ranges and starts are the same as those of the weave dialog.
    ExpectSliders(h, {{IDC_PARAM_SLIDER_1, 3, 100, 10},
                             {IDC_PARAM_SLIDER_2, 0, 255, 100},
                             {IDC_PARAM_SLIDER_3, 0, 255, 100}});
    // タイプ１ and タイプ４ stay hidden and disabled.
    for (int id : {IDC_CRYSTAL_TYPE1, IDC_CRYSTAL_TYPE4}) {
      EXPECT_TRUE(h.Button(id)->isHidden()) << id;
      EXPECT_FALSE(h.Button(id)->isEnabled()) << id;
    }
    EXPECT_EQ(h.Button(IDC_CRYSTAL_UPWARD)->text(), "上向き");
    EXPECT_TRUE(h.Button(IDC_CRYSTAL_UPWARD)->isChecked());
    // The first type button is the hidden, disabled type 1 control, so the array also holds
    // controls the user cannot reach.
    ASSERT_EQ(h.dialog.typeButtons[0], h.Button(IDC_CRYSTAL_TYPE1));
    ASSERT_FALSE(h.dialog.Crop().Empty());
    using S = kp::CrystalStyle;
    // Renders the crystal effect from the dialog's crop with the given style, radius, light and
    // shade, and returns only the bytes.
    const auto crystal = [&](S style, int r, double light, double shade) {
      kp::PreviewBuffer out;
      kp::RenderCrystalPreview(h.dialog.Crop(), out, {style, r, light, shade});
      return out.bytes;
    };
    // The starting shade is 10, a tenth of the slider's 100.
    EXPECT_EQ(h.dialog.Preview().bytes, crystal(S::Upward, 10, 100, 10));
    h.Click(IDC_CRYSTAL_DOWNWARD);
    h.SetSlider(IDC_PARAM_SLIDER_3, 7);  // keyboard: echo and preview follow
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_3), "7");
    // Worked example: the shading slider at 7 reaches the renderer as 7 * 0.1 = 0.7, and the style
    // follows the downward click.
    EXPECT_EQ(h.dialog.Preview().bytes, crystal(S::Downward, 10, 100, 7 * 0.1));
    h.DragSlider(IDC_PARAM_SLIDER_1, {50, 4});
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "4");
    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.radius, 4);
      EXPECT_EQ(h.dialog.light, 100);
      EXPECT_EQ(h.dialog.shading, 7);
      // After the downward click, type is 1; Cancel leaves it at -1.
      EXPECT_EQ(h.dialog.type, 1);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      EXPECT_EQ(h.dialog.radius, 0);
      EXPECT_EQ(h.dialog.shading, 0);
      EXPECT_EQ(h.dialog.type, -1);
    }
  }
}

// Modes 0 and 4 share a title, so only the renderer's mode argument tells them apart.
constexpr TitledMode kPolygonModes[] = {{0, "ランダムな三角形"}, {1, "ランダムな四角形"}, {4, "ランダムな三角形"}};

TEST(RandomPolygonDialog, EveryModeTakesTheOpenersRangeAndHandsBackTheFineness) {
  auto picture = kptest::PatternPicture(800, 600);
  for (const TitledMode& m : kPolygonModes) {
    SCOPED_TRACE(m.mode);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CRandomPolygonDialog> h(picture.get());
      h.dialog.mode = m.mode;
      // The picture size is given before Open because the slider's range is taken from it.
      h.dialog.SetPictureSize(800, 600);
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(m.title));
      EXPECT_TRUE(h.HasLabel("細かさ"));
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), 24);
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), 300);
      // The expected numbers fit a maximum of half the shorter side and a start at the midpoint:
      // 600 / 2 = 300 and (24 + 300) / 2 = 162. For 30 x 20 the same gives 10 and (1 + 10) / 2 =
      // 5.
      EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), 162);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "162");
      // The columns scale with the preview width, and the rows keep the picture's 800:600 shape.
      // If the preview were 200 pixels wide, fineness 162 would give 40 columns and 30 rows. The
      // multiplication comes before the division, so the truncation happens only once.
      const auto polygons = [&](int f) {
        const int columns = h.dialog.previewStatic->width() * f / 800;
        kp::PreviewBuffer out;
        kp::RenderRandomPolygonPreview(h.dialog.Crop(), out, {m.mode, columns, columns * 600 / 800});
        return out.bytes;
      };
      ASSERT_FALSE(h.dialog.Crop().Empty());
      EXPECT_EQ(h.dialog.Preview().bytes, polygons(162));
      h.SetSlider(IDC_PARAM_SLIDER_1, 40);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "40");
      EXPECT_EQ(h.dialog.Preview().bytes, polygons(40));
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.fineness, 40);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(h.dialog.fineness, 0);
      }
    }
  }
  // A picture under 25 pixels: the minimum is raised to 1.
  auto small = kptest::PatternPicture(30, 20);
  PreviewDialogHarness<CRandomPolygonDialog> h(small.get());
  h.dialog.SetPictureSize(30, 20);
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->minimum(), 1);
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->maximum(), 10);
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), 5);
}

TEST(CylinderDialog, OpensRendersAndHandsBackItsMembers) {
  auto picture = kptest::PatternPicture(420, 300);
  for (const bool ok : {true, false}) {
    PreviewDialogHarness<CCylinderDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString("円筒"));
    for (const char* label : {"幅", "長さ", "光源", "陰影"}) EXPECT_TRUE(h.HasLabel(label)) << label;
    EXPECT_TRUE(HasGroup(h.dialog, "送り"));
    EXPECT_TRUE(HasGroup(h.dialog, "丸みの方向"));
    EXPECT_EQ(h.Button(IDC_FEED_COLUMNS)->text(), "縦送り");
    EXPECT_EQ(h.Button(IDC_ROUND_HORIZONTAL)->text(), "横");
    // The fifth slider, running from 1 to 10, is the fraction, and its edit echoes it as text
    // rather than as a bare number.
    ExpectSliders(h, {{IDC_PARAM_SLIDER_1, 1, 300, 100},
                             {IDC_PARAM_SLIDER_2, 1, 300, 50},
                             {IDC_PARAM_SLIDER_3, 0, 255, 100},
                             {IDC_PARAM_SLIDER_4, 0, 255, 50},
                             {IDC_PARAM_SLIDER_5, 1, 10, 1}});
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_4), "50");
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_5), "1分の１");
    EXPECT_TRUE(h.Button(IDC_FEED_ROWS)->isChecked());
    EXPECT_TRUE(h.Button(IDC_ROUND_VERTICAL)->isChecked());
    ASSERT_FALSE(h.dialog.Crop().Empty());
    // The shading slider at 50 reaches the renderer as 5. The first flag is false while rows feed
    // is checked, and the second is true while vertical rounding is checked.
    EXPECT_EQ(h.dialog.Preview().bytes, Cylinder(h.dialog.Crop(), {100, 50, 100, 5, false, true, 1}).bytes);

    h.SetSlider(IDC_PARAM_SLIDER_5, 3);
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_5), "3分の１");
    h.Click(IDC_FEED_COLUMNS);
    h.Click(IDC_ROUND_HORIZONTAL);
    h.DragSlider(IDC_PARAM_SLIDER_1, {20, 37});
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "37");
    // After the clicks, both flags swap. The width is the dragged 37, and the fraction is 3 from
    // the keyboard move.
    EXPECT_EQ(h.dialog.Preview().bytes, Cylinder(h.dialog.Crop(), {37, 50, 100, 5, true, false, 3}).bytes);

    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.feed, 1);
      // OK hands back 1 for both the column feed and horizontal rounding; Cancel leaves both at
      // -1.
      EXPECT_EQ(h.dialog.roundDirection, 1);
      EXPECT_EQ(h.dialog.width, 37);
      EXPECT_EQ(h.dialog.length, 50);
      EXPECT_EQ(h.dialog.light, 100);
      EXPECT_EQ(h.dialog.shading, 50);
      EXPECT_EQ(h.dialog.fraction, 3);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      EXPECT_EQ(h.dialog.feed, -1);
      EXPECT_EQ(h.dialog.roundDirection, -1);
      EXPECT_EQ(h.dialog.width, 0);
      EXPECT_EQ(h.dialog.fraction, 0);
    }
  }
}

}  // namespace
