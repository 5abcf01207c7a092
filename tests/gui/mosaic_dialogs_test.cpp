// The tile mosaic, shape mosaic, glass and offset dialogs over their modes:
// title, labels, ranges, start positions, hidden controls, echo texts, the
// rendered preview, and the members after OK and after Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QSettings>
#include <QSlider>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Profile.h"
#include "app/ColorDialog.h"
#include "effects/dialogs/mosaic/AddNoiseDialog.h"
#include "effects/dialogs/mosaic/FillDialog.h"
#include "effects/dialogs/mosaic/RollDialog.h"
#include "effects/dialogs/mosaic/Swatch.h"
#include "effects/previews/roll_noise_previews.h"
#include "effects/dialogs/mosaic/GlassDialog.h"
#include "effects/dialogs/mosaic/OffsetShakeDialog.h"
#include "effects/dialogs/mosaic/ShapeMosaicDialog.h"
#include "effects/dialogs/mosaic/TileMosaicDialog.h"
#include "effects/previews/facet_previews.h"
#include "effects/previews/tile_previews.h"
#include "resources/mosaic_dialog_ids.h"
#include "resources/resources.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;
namespace ids = res::mosaic;

// One slider with the edit that echoes its value, and the minimum, maximum and starting value the
// slider is expected to have.
struct Row {
  int slider, edit;
  int min, max, start;
};

// Removes the tile-mosaic keys under "mosaic/" so each test starts from the dialog's built-in
// values instead of whatever an earlier test left.
void ForgetMosaicKeys() {
  QSettings s(AppProfile().company(), AppProfile().application());
  for (const char* key : {"tile_width", "tile_length", "zurashi_width", "zurashi_length", "tile_depth", "tile_noutan"})
    s.remove(QString("mosaic/") + key);
}

std::string Num(int v) { return std::to_string(v); }

// ---- tile mosaic -------------------------------------------------------------------

struct TileCase {
  // Value given to the dialog's mode member before it opens; mode 9 expects the same layout as
  // mode 0.
  int mode;
  const char* title;
  const char* gapWidthLabel;
  const char* gapLengthLabel;
  // Four slider/edit pairs in the order tile width, tile length, third parameter, fourth
  // parameter.
  Row rows[4];
  // Whether the third and fourth rows, with their labels and edits, are hidden in this mode.
  bool gapsHidden;
};

// For example, mode 3 expects both gap sliders to run 0..50 and start at 4, and keeps them
// visible.
const TileCase kTileCases[] = {
    {0, "板チョコ", "横の隙間", "縦の隙間", {{1066, 1055, 3, 300, 50}, {1067, 1056, 3, 300, 40}, {1068, 1057, 0, 20, 10}, {1069, 1061, -255, 255, 50}}, false},
    {1, "ノーマルモザイク", "横の隙間", "縦の隙間", {{1066, 1055, 2, 100, 10}, {1067, 1056, 2, 100, 10}, {1068, 1057, 0, 20, 10}, {1069, 1061, -255, 255, 50}}, true},
    {2, "横ずらしモザイク", "横の隙間", "縦の隙間", {{1066, 1055, 2, 100, 10}, {1067, 1056, 2, 100, 10}, {1068, 1057, 0, 20, 0}, {1069, 1061, 0, 20, 0}}, true},
    {3, "見えそうで見えないモザイク", "横の隙間", "縦の隙間", {{1066, 1055, 2, 100, 10}, {1067, 1056, 2, 100, 10}, {1068, 1057, 0, 50, 4}, {1069, 1061, 0, 50, 4}}, false},
    {4, "板チョコモザイク", "高さ", "濃淡", {{1066, 1055, 2, 100, 10}, {1067, 1056, 2, 100, 10}, {1068, 1057, 1, 20, 4}, {1069, 1061, 1, 100, 25}}, false},
    {5, "レンガモザイク", "高さ", "濃淡", {{1066, 1055, 2, 100, 10}, {1067, 1056, 2, 100, 10}, {1068, 1057, 1, 20, 4}, {1069, 1061, 1, 100, 25}}, false},
    {9, "板チョコ", "横の隙間", "縦の隙間", {{1066, 1055, 3, 300, 50}, {1067, 1056, 3, 300, 40}, {1068, 1057, 0, 20, 10}, {1069, 1061, -255, 255, 50}}, false},
};

// Renders the preview that a mode should produce from the crop; modes 0 and 9 return nothing, and
// the caller then expects the preview to equal the crop.
std::optional<kp::PreviewBuffer> TileRender(int mode, const kp::PreviewBuffer& crop, int tw, int tl, int p3, int p4) {
  kp::PreviewBuffer out = crop;
  switch (mode) {
    case 1: kp::RenderMosaicPreview(crop, out, {tw, tl}); break;
    case 2: kp::RenderShiftMosaicPreview(crop, out, {tw, tl, 0, 0}); break;
    // Modes 2 and 3 share a renderer: mode 2 fixes both shifts at 0, mode 3 passes the two gap
    // sliders.
    case 3: kp::RenderShiftMosaicPreview(crop, out, {tw, tl, p3, p4}); break;
    // Modes 4 and 5 share a renderer, passing the fourth value twice and ending with 1 or 2 to
    // tell the two modes apart.
    case 4: kp::RenderTileMosaicPreview(crop, out, {tw, tl, p3, p4, p4, 1}); break;
    case 5: kp::RenderTileMosaicPreview(crop, out, {tw, tl, p3, p4, p4, 2}); break;
    default: return std::nullopt;
  }
  return out;
}

TEST(TileMosaicDialog, EveryModeOpensRendersAndHandsBackItsSizes) {
  // Stored sizes would change the starting values, so the profile is cleared first.
  ForgetMosaicKeys();
  auto picture = kptest::PatternPicture(300, 260);
  for (const TileCase& c : kTileCases) {
    SCOPED_TRACE(c.mode);
    // Each mode is opened twice, closing once with OK and once with Cancel, to compare the members
    // in both outcomes.
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CTileMosaicDialog> h(picture.get());
      h.dialog.mode = c.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(c.title));
      EXPECT_EQ(h.dialog.gapWidthLabel->text(), QString(c.gapWidthLabel));
      EXPECT_EQ(h.dialog.gapLengthLabel->text(), QString(c.gapLengthLabel));
      for (const Row& r : c.rows) {
        SCOPED_TRACE(r.slider);
        EXPECT_EQ(h.Slider(r.slider)->minimum(), r.min);
        EXPECT_EQ(h.Slider(r.slider)->maximum(), r.max);
        EXPECT_EQ(h.Slider(r.slider)->value(), r.start);
        EXPECT_EQ(h.Echo(r.edit), QString::number(r.start));
      }
      // These controls belong to the third and fourth rows and follow gapsHidden; the four below
      // are hidden in every mode.
      for (int id : {1068, 1069, 1262, 1263, 1057, 1061})
        EXPECT_EQ(h.dialog.GetDlgItem(id)->isVisible(), !c.gapsHidden) << id;
      for (int id : {1070, 1062, 1059, 1060}) EXPECT_FALSE(h.dialog.GetDlgItem(id)->isVisible()) << id;
      // The dialog starts with the row feed option checked and the fraction echo showing its
      // starting text.
      EXPECT_TRUE(h.Button(ids::kFeedRows)->isChecked());
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_5), "1分の１");

      const auto expectPreview = [&](int tw, int tl, int p3, int p4) {
        const auto want = TileRender(c.mode, h.dialog.Crop(), tw, tl, p3, p4);
        EXPECT_EQ(h.dialog.Preview().bytes, want ? want->bytes : h.dialog.Crop().bytes);
      };
      ASSERT_FALSE(h.dialog.Crop().Empty());
      expectPreview(c.rows[0].start, c.rows[1].start, c.rows[2].start, c.rows[3].start);
      // Keyboard moves re-render; a drag renders on release at the latest.
      h.SetSlider(1066, 7);
      // Every case here has a minimum of 2 or 3, so the slider takes 7 and its echo reads "7".
      EXPECT_EQ(h.Echo(1055), c.rows[0].min > 7 ? QString::number(c.rows[0].min) : "7");
      // The drag passes through 5 and 6 and is released at 9; the preview must reflect the release
      // value at the latest.
      h.DragSlider(1067, {5, 6, 9});
      h.SetSlider(1068, 3);
      h.SetSlider(1069, 2);
      // The values are read back from the sliders rather than assumed, so the expectation holds
      // however a slider limits what it was given.
      const int tw = h.Slider(1066)->value(), tl = h.Slider(1067)->value();
      const int p3 = h.Slider(1068)->value(), p4 = h.Slider(1069)->value();
      expectPreview(tw, tl, p3, p4);

      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        // OK copies the four sliders into the members and also sets fraction to 1 and feed to 0.
        EXPECT_EQ(std::vector<int>({h.dialog.tileWidth, h.dialog.tileLength, h.dialog.gapWidth, h.dialog.gapLength,
                                    h.dialog.fraction, h.dialog.feed}),
                  std::vector<int>({tw, tl, p3, p4, 1, 0}));
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves every member at its value before OK, with feed at -1.
        EXPECT_EQ(std::vector<int>({h.dialog.tileWidth, h.dialog.tileLength, h.dialog.gapWidth, h.dialog.gapLength,
                                    h.dialog.fraction, h.dialog.feed}),
                  std::vector<int>({0, 0, 0, 0, 0, -1}));
      }
      EXPECT_EQ(h.dialog.mode, c.mode);
    }
  }
}

// Region modes read starting values from the profile and clamp them to each slider's range; mode 0
// ignores the profile and keeps its fixed starts.
TEST(TileMosaicDialog, RegionModesStartFromTheProfileClampedToTheirRanges) {
  ForgetMosaicKeys();
  // Tile width 1 is below the minimum of 2, so modes 1 to 5 start at 2.
  WriteProfileInt("mosaic", "tile_width", 1);     // below 2..100
  WriteProfileInt("mosaic", "tile_length", 37);
  // A shift width of 60 clamps to 50 in mode 3, while mode 2 keeps both gaps at 0.
  WriteProfileInt("mosaic", "zurashi_width", 60); // above 0..50
  WriteProfileInt("mosaic", "zurashi_length", 7);
  WriteProfileInt("mosaic", "tile_depth", 9);
  // Depth is below the range 1..100, so modes 4 and 5 start at 1; tile_depth 9 is in range and is
  // kept.
  WriteProfileInt("mosaic", "tile_noutan", 0);    // below 1..100
  auto picture = kptest::PatternPicture(120, 90);
  struct Want {
    int mode, w, l, g1, g2;
  } wants[] = {{0, 50, 40, 10, 50}, {1, 2, 37, 10, 50}, {2, 2, 37, 0, 0}, {3, 2, 37, 50, 7}, {4, 2, 37, 9, 1}, {5, 2, 37, 9, 1}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.mode);
    PreviewDialogHarness<CTileMosaicDialog> h(picture.get());
    h.dialog.mode = w.mode;
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.ClickOk(), IDOK);
    EXPECT_EQ(std::vector<int>({h.dialog.tileWidth, h.dialog.tileLength, h.dialog.gapWidth, h.dialog.gapLength}),
              std::vector<int>({w.w, w.l, w.g1, w.g2}));
  }
  // The dialog itself writes nothing back.
  EXPECT_EQ(GetProfileInt("mosaic", "tile_width", -1), 1);
  // Opening and closing with OK leaves the stored out-of-range values untouched.
  EXPECT_EQ(GetProfileInt("mosaic", "tile_noutan", -1), 0);
  ForgetMosaicKeys();
}

}  // namespace

namespace {

// ---- shape mosaic ------------------------------------------------------------------

TEST(ShapeMosaicDialog, EveryModeOpensRendersAndHandsBackTheSide) {
  using Renderer = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::ShapeMosaicPreviewParams&);
  struct Case {
    int mode;
    const char* title;
    // Mode 3 has no renderer, so its preview is expected to equal the crop unchanged.
    Renderer render;
  } cases[] = {{0, "正三角形", kp::RenderTriangleMosaicPreview},
               {1, "ひし形", kp::RenderDiamondMosaicPreview},
               {2, "正六角形", kp::RenderHexagonMosaicPreview},
               {3, "ﾀﾞｲｱﾛｸﾞ", nullptr}};
  auto picture = kptest::PatternPicture(300, 260);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CShapeMosaicDialog> h(picture.get());
      h.dialog.mode = c.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(c.title));
      EXPECT_TRUE(h.HasLabel("一辺の長さ"));
      EXPECT_EQ(h.Slider(1066)->minimum(), 5);
      EXPECT_EQ(h.Slider(1066)->maximum(), 100);
      EXPECT_EQ(h.Slider(1066)->value(), 20);
      EXPECT_EQ(h.Echo(1055), "20");
      const auto expectPreview = [&](int side) {
        kp::PreviewBuffer want = h.dialog.Crop();
        // The renderer writes into a copy of the crop, which is then compared byte for byte with
        // the dialog's preview.
        if (c.render) c.render(h.dialog.Crop(), want, {side});
        EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);
      };
      expectPreview(20);
      h.SetSlider(1066, 5);
      EXPECT_EQ(h.Echo(1055), "5");
      expectPreview(5);
      // The drag is released at 100, the maximum, which becomes the side length handed back on OK.
      h.DragSlider(1066, {50, 90, 100});
      expectPreview(100);
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.sideLength, 100);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves sideLength at 0.
        EXPECT_EQ(h.dialog.sideLength, 0);
      }
    }
  }
}

// ---- glass -------------------------------------------------------------------------

TEST(GlassDialog, ShapesRenderAtOnceAndOkHandsBackTheControls) {
  using Renderer = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::GlassPreviewParams&);
  // Indexed by the shape number 0, 1, 2, which matches the radio buttons' order.
  const Renderer renderers[] = {kp::RenderGlassTrianglePreview, kp::RenderGlassDiamondPreview,
                                kp::RenderGlassHexagonPreview};
  auto picture = kptest::PatternPicture(300, 260);
  for (int shape : {0, 1, 2}) {
    SCOPED_TRACE(shape);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CGlassDialog> h(picture.get());
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString("ガラス効果"));
      for (int id : {1066, 1067}) {
        EXPECT_EQ(h.Slider(id)->minimum(), 3);
        EXPECT_EQ(h.Slider(id)->maximum(), 30);
        EXPECT_EQ(h.Slider(id)->value(), 10);
      }
      EXPECT_EQ(h.Echo(1055), "10");
      EXPECT_EQ(h.Echo(1056), "10");
      // The triangle is selected at start, so the first preview uses renderer 0 with both sizes at
      // 10.
      EXPECT_TRUE(h.Button(ids::kTriangleRadio)->isChecked());
      const auto expectPreview = [&](int s, int w, int l) {
        kp::PreviewBuffer want = h.dialog.Crop();
        renderers[s](h.dialog.Crop(), want, {w, l});
        EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);
      };
      expectPreview(0, 10, 10);
      // The shape radios have consecutive ids starting at the triangle's, so adding the shape
      // number selects it.
      h.Click(ids::kTriangleRadio + shape);
      expectPreview(shape, 10, 10);
      h.SetSlider(1066, 3);
      h.DragSlider(1067, {20, 30});
      EXPECT_EQ(h.Echo(1055), "3");
      EXPECT_EQ(h.Echo(1056), "30");
      expectPreview(shape, 3, 30);
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(std::vector<int>({h.dialog.shape, h.dialog.width, h.dialog.length}),
                  std::vector<int>({shape, 3, 30}));
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves shape at -1 and both sizes at 0.
        EXPECT_EQ(std::vector<int>({h.dialog.shape, h.dialog.width, h.dialog.length}), std::vector<int>({-1, 0, 0}));
      }
    }
  }
}

// ---- offset ------------------------------------------------------------------------

TEST(OffsetShakeDialog, RangesAndStartsFollowThePictureSize) {
  struct Case {
    int w, h;
    int xMax, yMax, xStart, yStart;
  } cases[] = {{640, 480, 320, 240, 64, 48}, {101, 9, 50, 4, 10, 0}, {1, 1, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto picture = kptest::MakeSolid(c.w, c.h, kptest::Rgb{1, 2, 3});
    for (const bool ok : {true, false}) {
      COffsetShakeDialog d;
      d.SetPicture(picture.get());
      // Created modelessly and shown so that the test can click its buttons itself.
      ASSERT_TRUE(d.CreateModeless());
      d.show();
      EXPECT_EQ(d.windowTitle(), QString("ぶれ"));
      EXPECT_EQ(d.offsetXSlider->minimum(), -c.xMax);
      EXPECT_EQ(d.offsetXSlider->maximum(), c.xMax);
      EXPECT_EQ(d.offsetYSlider->minimum(), -c.yMax);
      EXPECT_EQ(d.offsetYSlider->maximum(), c.yMax);
      EXPECT_EQ(d.offsetXEdit->text(), QString::number(c.xStart));
      EXPECT_EQ(d.offsetYEdit->text(), QString::number(c.yStart));
      // When the range is 0 there is nothing to move, so the slider is set only when xMax is
      // positive.
      if (c.xMax > 0) {
        d.offsetXSlider->setValue(-c.xMax);
        EXPECT_EQ(d.offsetXEdit->text(), QString::number(-c.xMax));
      }
      d.Item<QAbstractButton>(ok ? IDOK : IDCANCEL)->click();
      // Lets the close triggered by the click be processed before result() and the members are
      // read.
      QApplication::processEvents();
      if (ok) {
        EXPECT_EQ(d.result(), IDOK);
        EXPECT_EQ(d.offsetX, c.xMax > 0 ? -c.xMax : c.xStart);
        EXPECT_EQ(d.offsetY, c.yStart);  // OK without touching gives the start, not 0
      } else {
        EXPECT_EQ(d.result(), IDCANCEL);
        EXPECT_EQ(d.offsetX, 0);
        EXPECT_EQ(d.offsetY, 0);
      }
    }
  }
}

}  // namespace

namespace {

// ---- fill ---------------------------------------------------------------------------

COLORREF SwatchCentre(CFillDialog& d) {
  // The swatch is grabbed as an image; its centre and its corner pixel must match, so the colour
  // covers the border too.
  const QImage img = d.swatchStatic->grab().toImage();
  const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
  const QColor corner = img.pixelColor(0, 0);  // border included
  EXPECT_EQ(c, corner);
  // Rebuilt as a COLORREF so it can be compared with the dialog's color member.
  return RGB(c.red(), c.green(), c.blue());
}

// Clicks the given button, lets the close be processed, and returns the dialog's result code.
int CloseFill(CFillDialog& d, int id) {
  d.Item<QAbstractButton>(id)->click();
  QApplication::processEvents();
  return d.result();
}

// The same dialog object is opened twice; the colour chosen in the first use, stored in the
// profile, becomes the start of the second.
TEST(FillDialog, OneObjectKeepsSizesAndTakesItsColourFromTheProfile) {
  QSettings(AppProfile().company(), AppProfile().application()).remove("color/NewSolid");
  kptest::ScriptedColorPicker picker;
  CFillDialog d;
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    ASSERT_TRUE(d.CreateModeless());
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QString("塗りつぶし"));
    EXPECT_FALSE(d.widthEdit->isVisible());
    EXPECT_FALSE(d.lengthEdit->isVisible());
    EXPECT_TRUE(d.widthEdit->isEnabled());
    EXPECT_EQ(d.widthEdit->text(), "100");
    EXPECT_EQ(d.lengthEdit->text(), "100");
    // With the profile key removed the first use starts at 0x0000FF; the second starts at 0x123456
    // stored by the first.
    const COLORREF start = use == 0 ? 0x0000FF : 0x123456;
    EXPECT_EQ(d.color, start);
    EXPECT_EQ(SwatchCentre(d), start);

    // Chooser cancelled: nothing changes.
    picker.answers = {std::nullopt};
    d.Item<QAbstractButton>(IDC_FILL_COLOR_BUTTON)->click();
    // The chooser is opened with the current colour and the full-open flag.
    EXPECT_EQ(picker.initials.back(), start);
    EXPECT_EQ(picker.flags.back(), unsigned(CC_FULLOPEN));
    EXPECT_EQ(d.color, start);
    // A cancelled chooser writes nothing: the key is still absent in the first use and still holds
    // 0x123456 in the second.
    EXPECT_EQ(GetProfileInt("color", "NewSolid", -1), use == 0 ? -1 : 0x123456);

    if (use == 0) {
      // Chooser OK: kept at once, and still kept after the dialog's Cancel.
      picker.answers = {COLORREF(0x123456)};
      d.Item<QAbstractButton>(IDC_FILL_COLOR_BUTTON)->click();
      EXPECT_EQ(d.color, 0x123456u);
      EXPECT_EQ(SwatchCentre(d), 0x123456u);
      EXPECT_EQ(GetProfileInt("color", "NewSolid", -1), 0x123456);
      // Closing with Cancel does not undo the stored colour, which is why the second use starts
      // from it.
      EXPECT_EQ(CloseFill(d, IDCANCEL), IDCANCEL);
    } else {
      EXPECT_EQ(CloseFill(d, IDOK), IDOK);
      EXPECT_EQ(d.color, 0x123456u);
    }
    // The width and length edits are hidden but still read on close, and stay at 100 in both uses.
    EXPECT_EQ(d.width, 100);
    EXPECT_EQ(d.length, 100);
  }
  QSettings(AppProfile().company(), AppProfile().application()).remove("color/NewSolid");
}

// Each bad width leaves the dialog open and shows one message: one text for non-integers and
// another for values outside 1..30000.
TEST(FillDialog, SizeOutsideItsRangeKeepsTheDialogOpenWithAMessage) {
  kptest::MessageBoxRecorder boxes;
  CFillDialog d;
  ASSERT_TRUE(d.CreateModeless());
  d.show();
  struct Case {
    const char* width;
    const char* message;
  } cases[] = {{"abc", "整数を入力してください。"}, {"30001", "1 から 30000 までの整数を入力してください。"},
               {"0", "1 から 30000 までの整数を入力してください。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    d.widthEdit->setText(c.width);
    boxes.texts.clear();
    d.Item<QAbstractButton>(IDOK)->click();
    QApplication::processEvents();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QString(c.message));
    EXPECT_TRUE(d.isVisible());
  }
  // A valid width then closes the dialog with OK and is handed back.
  d.widthEdit->setText("640");
  EXPECT_EQ(CloseFill(d, IDOK), IDOK);
  EXPECT_EQ(d.width, 640);
}

}  // namespace

namespace {

// Removes the colour entry under "color/" so a test starts with the default colour.
void ForgetColour(const char* key) {
  QSettings(AppProfile().company(), AppProfile().application()).remove(QString("color/") + key);
}

// ---- roll and rotate ---------------------------------------------------------------

TEST(RollDialog, EveryModeDrawsOnTheThumbnailAndKeepsItsBackground) {
  struct Case {
    int mode;
    const char* title;
    int sMin, sMax, sStart, aMin, aMax, aStart;
    // Profile key for the rotate modes' colour; the roll modes have no colour, marked by nullptr.
    const char* key;
  } cases[] = {{1, "ロール（水平）", -100, 100, 0, 0, 360, 0, nullptr},
               {2, "ロール（垂直）", -100, 100, 0, 0, 360, 0, nullptr},
               {3, "回転（水平）", 0, 100, 30, -89, 89, 45, "kaiten_h"},
               {4, "回転（垂直）", 0, 100, 30, -89, 89, 45, "kaiten_v"}};
  kptest::ScriptedColorPicker picker;
  auto picture = kptest::PatternPicture(300, 140);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    if (c.key) ForgetColour(c.key);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CRollDialog> h(picture.get());
      h.dialog.mode = c.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(c.title));
      EXPECT_EQ(std::vector<int>({h.Slider(1066)->minimum(), h.Slider(1066)->maximum(), h.Slider(1066)->value(),
                                  h.Slider(1067)->minimum(), h.Slider(1067)->maximum(), h.Slider(1067)->value()}),
                std::vector<int>({c.sMin, c.sMax, c.sStart, c.aMin, c.aMax, c.aStart}));
      EXPECT_EQ(h.Echo(1055), QString::number(c.sStart));
      EXPECT_EQ(h.Echo(1056), QString::number(c.aStart));
      // These controls belong to the colour choice and are visible only in the modes that have a
      // key.
      for (int id : {1206, 1048, 1059}) EXPECT_EQ(h.dialog.GetDlgItem(id)->isVisible(), c.key != nullptr) << id;
      // The thumbnail takes the picture's proportions inside its box.
      EXPECT_EQ(h.ThumbnailSize(), QSize(h.dialog.Thumbnail().width, h.dialog.Thumbnail().height));
      // The test picture is 300 x 140, so the thumbnail must be wider than tall.
      EXPECT_GT(h.ThumbnailSize().width(), h.ThumbnailSize().height());

      // Rotate modes start their range at 0, so they move to 80; roll modes move to -60.
      h.SetSlider(1066, c.sMin == 0 ? 80 : -60);
      h.DragSlider(1067, {10, 30});
      const int sh = h.Slider(1066)->value(), an = h.Slider(1067)->value();
      kp::PreviewBuffer want = h.dialog.Crop();
      // Vertical modes use the picture's height and horizontal ones its width.
      const int side = c.mode == 2 || c.mode == 4 ? picture->height : picture->width;
      // The shading becomes a shift of -sh / side * 30: in mode 1, sh = -60 over a side of 300
      // gives 6.
      const kp::RollPreviewParams roll{side, -sh / double(side) * 30, an};
      switch (c.mode) {
        case 1: kp::RenderRollHPreview(h.dialog.Crop(), want, roll); break;
        case 2: kp::RenderRollVPreview(h.dialog.Crop(), want, roll); break;
        // Rotate modes scale the shading by 10, negated for the vertical mode, and use white as
        // the background colour.
        case 3: kp::RenderRotateHPreview(h.dialog.Crop(), want, {10 * sh, an, 255, 255, 255}); break;
        case 4: kp::RenderRotateVPreview(h.dialog.Crop(), want, {-10 * sh, an, 255, 255, 255}); break;
      }
      EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);

      if (c.key) {
        EXPECT_EQ(h.dialog.color, 0xFFFFFFu);
        // The chooser answers blue, which must reach the member, the profile and the swatch at
        // once.
        picker.answers = {COLORREF(0x0000FF)};
        h.Click(1059);
        EXPECT_EQ(h.dialog.color, 0x0000FFu);
        EXPECT_EQ(GetProfileInt("color", c.key, -1), 0x0000FF);
        EXPECT_EQ(CSwatch::Shown(h.dialog.swatchStatic), 0x0000FFu);
        // The key is removed again so the Cancel pass starts from white too.
        ForgetColour(c.key);  // the next pass starts white again
      }
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(std::vector<int>({h.dialog.shading, h.dialog.angle}), std::vector<int>({sh, an}));
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves shading and angle at 0.
        EXPECT_EQ(std::vector<int>({h.dialog.shading, h.dialog.angle}), std::vector<int>({0, 0}));
      }
    }
  }
  // Every scripted chooser answer must have been used.
  EXPECT_TRUE(picker.answers.empty());
}

// The thumbnail of a picture whose every column (mode 1) or row (mode 2)
// carries its own number, so that each pixel of the roll tells where on the
// thumbnail it was taken.
TEST(RollDialog, AFullTurnIsNoTurnAndAnAngleTurnsByItsShareOfTheThumbnail) {
  for (const auto& [w, h] : {std::pair{640, 480}, {333, 1000}, {400, 200}})
    for (const int mode : {1, 2}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " mode " + std::to_string(mode));
      // Each column (mode 1) or row counted from the bottom (mode 2) stores its number n as red n
      // % 256 and green n / 256, with blue fixed at 77.
      auto picture = kptest::MakeImage(w, h, [&](int x, int row) {
        const int n = mode == 1 ? x : h - 1 - row;
        return kptest::Rgb{BYTE(n % 256), BYTE(n / 256), 77};
      });
      PreviewDialogHarness<CRollDialog> d(picture.get());
      d.dialog.mode = mode;
      ASSERT_TRUE(d.Open());
      const kp::PreviewBuffer thumb = d.dialog.Thumbnail();
      ASSERT_EQ(d.ThumbnailSize(), QSize(thumb.width, thumb.height));
      const int side = mode == 1 ? thumb.width : thumb.height;
      const auto number = [](const kp::PreviewBuffer& b, int i, bool across) {
        const BYTE* p = across ? b.Pixel(i, 0) : b.Pixel(0, i);
        // Reads the number back from a pixel; p[2] is the byte written as red and p[1] the one
        // written as green.
        return p[2] + 256 * p[1];
      };
      std::map<int, int> place;  // picture column (row) -> thumbnail position
      // Maps each picture number to where it appears in the thumbnail; the size check below
      // requires every thumbnail position to show a different number.
      for (int i = 0; i < side; ++i) place[number(thumb, i, mode == 1)] = i;
      ASSERT_EQ(int(place.size()), side);
      // Twice the whole part of side / (2π): a side of 200 gives 2 * 31 = 62 positions to sample.
      const int positions = 2 * int(side / (2 * 3.14159265358979));
      ASSERT_GT(positions, 0);
      const auto taken = [&] {
        std::vector<int> at;
        // For each sampled preview position, looks up which thumbnail position its number came
        // from.
        for (int k = 0; k < positions; ++k) at.push_back(place.at(number(d.dialog.Preview(), k, mode == 1)));
        return at;
      };
      const std::vector<int> still = taken();
      const std::vector<BYTE> stillBytes = d.dialog.Preview().bytes;
      for (const int angle : {1, 5, 17, 90, 137, 180, 271, 359, 360}) {
        SCOPED_TRACE(angle);
        d.SetSlider(1067, angle);
        std::vector<int> want;
        // An angle shifts every source position by angle * side / 360 with integer division,
        // wrapping at side: for a side of 200 at 90 degrees the shift is 50, and at 17 degrees it
        // is 9.
        for (int t : still) want.push_back((t + angle * side / 360) % side);
        EXPECT_EQ(taken(), want);
      }
      // The last angle, 360, shifts by a whole side, so the preview is byte for byte the still
      // one.
      EXPECT_EQ(d.dialog.Preview().bytes, stillBytes);  // 360 degrees
    }
}

// ---- add noise ----------------------------------------------------------------------

TEST(AddNoiseDialog, DotsFollowTheRefreshAndOkHandsBackTheEdits) {
  // The stored noise colour is removed so both passes start from white.
  ForgetColour("Noise");
  kptest::ScriptedColorPicker picker;
  auto picture = kptest::PatternPicture(300, 260);
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    PreviewDialogHarness<CAddNoiseDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString("ノイズを加える"));
    EXPECT_EQ(h.dialog.sizeEdit->text(), "1");
    EXPECT_EQ(h.dialog.roughnessEdit->text(), "100");
    EXPECT_TRUE(h.dialog.uniformRadio->isChecked());
    EXPECT_FALSE(h.dialog.randomRadio->isChecked());
    EXPECT_EQ(h.dialog.color, 0xFFFFFFu);
    const auto expectDots = [&](bool uniform, int size, int rough, BYTE r, BYTE g, BYTE b) {
      kp::PreviewBuffer want = h.dialog.Crop();
      kp::RenderNoisePreview(h.dialog.Crop(), want, {uniform, size, rough, r, g, b});
      EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);
    };
    expectDots(true, 1, 100, 255, 255, 255);

    // Edits change nothing until the refresh; arrow keys step the up-downs.
    h.dialog.sizeEdit->setText("3");
    h.dialog.roughnessEdit->setText("12");
    // An Up key on the roughness edit steps it from 12 to 13.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(h.dialog.roughnessEdit, &up);
    EXPECT_EQ(h.dialog.roughnessEdit->text(), "13");
    h.Settle();
    expectDots(true, 1, 100, 255, 255, 255);
    // The refresh button applies size 3 and roughness 13; the other button then switches to random
    // noise.
    h.Click(1072);
    expectDots(true, 3, 13, 255, 255, 255);
    h.Click(1060);
    expectDots(false, 3, 13, 255, 255, 255);
    // A text out of range keeps the last valid position.
    h.dialog.sizeEdit->setText("11");
    h.Click(1072);
    expectDots(false, 3, 13, 255, 255, 255);
    h.dialog.sizeEdit->setText("4");

    // The first chooser call is cancelled and leaves white; the second returns 0x102030.
    picker.answers = {std::nullopt, COLORREF(0x102030)};
    h.Click(1057);  // cancelled
    EXPECT_EQ(h.dialog.color, 0xFFFFFFu);
    h.Click(1057);
    EXPECT_EQ(h.dialog.color, 0x102030u);
    // COLORREF keeps red in the low byte, so 0x102030 splits into red 0x30, green 0x20 and blue
    // 0x10.
    EXPECT_EQ(std::vector<int>({h.dialog.red, h.dialog.green, h.dialog.blue}), std::vector<int>({0x30, 0x20, 0x10}));
    EXPECT_EQ(GetProfileInt("color", "Noise", -1), 0x102030);
    expectDots(false, 4, 13, 0x30, 0x20, 0x10);
    EXPECT_EQ(CSwatch::Shown(h.dialog.swatchStatic), 0x102030u);

    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(std::vector<int>({h.dialog.noiseType, h.dialog.size, h.dialog.roughness}),
                std::vector<int>({1, 4, 13}));
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      EXPECT_EQ(std::vector<int>({h.dialog.noiseType, h.dialog.size, h.dialog.roughness}),
                std::vector<int>({-1, 1, 10}));
    }
    // Kept in the profile even after Cancel.
    EXPECT_EQ(GetProfileInt("color", "Noise", -1), 0x102030);
    ForgetColour("Noise");
  }
}

// OK without touching anything hands back size 1, roughness 100, uniform noise as type 0, and
// white.
TEST(AddNoiseDialog, OkAtOnceGivesTheStartValues) {
  ForgetColour("Noise");
  auto picture = kptest::PatternPicture(60, 40);
  PreviewDialogHarness<CAddNoiseDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.ClickOk(), IDOK);
  EXPECT_EQ(std::vector<int>({h.dialog.size, h.dialog.roughness, h.dialog.noiseType, h.dialog.red, h.dialog.green,
                              h.dialog.blue}),
            std::vector<int>({1, 100, 0, 255, 255, 255}));
}

}  // namespace
