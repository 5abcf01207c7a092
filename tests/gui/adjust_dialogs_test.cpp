// The tone, colour adjustment and histogram dialogs over their modes: title,
// captions, ranges, start positions, hidden controls, echoes, the rendered
// preview and the members after OK and after Cancel.
#include <gtest/gtest.h>

#include <QLabel>

#include "effects/dialogs/tone/ColorAdjustDialog.h"
#include "effects/dialogs/tone/HistogramDialog.h"
#include "effects/dialogs/tone/MinMaxDialog.h"
#include "effects/dialogs/tone/ToneDialog.h"
#include "effects/previews/tone_previews.h"
#include "resources/preview_ids.h"
#include "resources/tone_ids.h"
#include "support/preview_dialog_harness.h"
#include "support/shell_fixture.h"

namespace {

using kptest::PreviewDialogHarness;

// Computes the expected preview without the dialog: out starts as a copy of crop, so it has the
// crop's shape, and render fills it from crop and params. A dialog preview equals this only if the
// dialog rendered the same crop with the same parameters.
template <class Params, class Renderer>
std::vector<std::uint8_t> Rendered(const kp::PreviewBuffer& crop, const Params& params, Renderer render) {
  kp::PreviewBuffer out = crop;
  render(crop, out, params);
  return out.bytes;
}

// One row per tone mode: the title and valueLabel caption it must open with, the slider's range
// and starting position, and a position the test then moves the slider to.
struct ToneMode {
  int mode;
  const char* title;
  const char* caption;
  int minimum, maximum, start;
  int moved;  // a position the keyboard then sets
};

// The mode 0 row expects the bare "W" and "Static", which are left when no mode sets the title and
// caption.
constexpr ToneMode kToneModes[] = {
    {1, "コントラスト", "", -100, 100, 0, 60},
    {2, "明るさ", "", -100, 100, 0, -40},
    {3, "ポスタリゼーション", "階調数", 2, 10, 4, 7},
    {4, "二階調", "閾値", 0, 255, 128, 90},
    {0, "W", "Static", 0, 100, 0, 30},  // no command opens it so: the template's own
};

TEST(ToneDialog, EveryModeOpensRendersAndHandsBackTheValue) {
  auto picture = kptest::PatternPicture(300, 260);
  for (const ToneMode& m : kToneModes) {
    SCOPED_TRACE(m.mode);
    // Each mode is opened twice, closing once with OK and once with Cancel, so that both ways of
    // closing see the same slider move.
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CToneDialog> h(picture.get());
      h.dialog.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(m.title));
      EXPECT_EQ(h.dialog.valueLabel->text(), QString(m.caption));
      QSlider* slider = h.Slider(IDC_PARAM_SLIDER_1);
      EXPECT_EQ(slider->minimum(), m.minimum);
      EXPECT_EQ(slider->maximum(), m.maximum);
      EXPECT_EQ(slider->value(), m.start);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(m.start));
      // The unused slider must stay hidden in every mode.
      EXPECT_TRUE(h.dialog.Item<QSlider>(IDC_UNUSED_SLIDER_1)->isHidden());
      ASSERT_FALSE(h.dialog.Crop().Empty());
      EXPECT_EQ(h.dialog.Preview().bytes, Rendered(h.dialog.Crop(), kp::ToneParams{m.mode, m.start}, kp::RenderTonePreview));
      // Modes 1, 2 and 0 at their start of 0 must leave the crop unchanged. Modes 3 and 4 are not
      // checked this way, because posterizing to 4 levels or thresholding at 128 alters the
      // picture even at the start.
      if (m.mode == 1 || m.mode == 2 || m.mode == 0) EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);

      // The echo in the edit and the preview must both follow the slider as it moves.
      h.SetSlider(IDC_PARAM_SLIDER_1, m.moved);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), QString::number(m.moved));
      EXPECT_EQ(h.dialog.Preview().bytes, Rendered(h.dialog.Crop(), kp::ToneParams{m.mode, m.moved}, kp::RenderTonePreview));
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.value, m.moved);
      } else {
        // Cancel must leave value at 0 even though the slider now stands at m.moved, while OK
        // hands back the moved position.
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(h.dialog.value, 0);
      }
      // mode is kept the same whichever button closes the dialog.
      EXPECT_EQ(h.dialog.mode, m.mode);
    }
  }
}

// One row per colour-adjustment mode, with per-slider captions, ranges and hidden flags. start
// applies to every shown slider; hidden ones start at 0. row is 1-based. The echo fields hold the
// edit text, which can differ from the slider number.
struct AdjustMode {
  int mode;
  const char* title;
  const char* captions[3];
  int minimum[3], maximum[3];
  int start;
  bool hidden[3];
  const char* startEcho;
  int row;    // the row the keyboard then moves
  int moved;
  const char* movedEcho;
};

// The two mode 5 rows show the echo as a tenth of the slider position: 10 echoes "1.0", 5 echoes
// "0.5" and 50 echoes "5.0". Mode 9 expects the template's own title and captions.
constexpr AdjustMode kAdjustModes[] = {
    {1, "カラーバランス", {"シアン～赤", "マゼンダ～緑", "黄色～青"}, {-255, -255, -255}, {255, 255, 255}, 0, {}, "0", 1, 255, "255"},
    {2, "シアン・マゼンダ・イエロー　カラー調整", {"   C", "   M", "   Y"}, {-100, -100, -100}, {100, 100, 100}, 0, {}, "0", 1, 10, "10"},
    {3, "色相・彩度・輝度", {"色相", "彩度", "輝度"}, {-180, -255, -255}, {180, 255, 255}, 0, {}, "0", 2, -255, "-255"},
    {4, "平均色調整", {"   R", "   G", "   B"}, {0, 0, 0}, {255, 255, 255}, 128, {}, "128", 3, 200, "200"},
    {5, "ガンマ補正", {"   R", "   G", "   B"}, {5, 5, 5}, {50, 50, 50}, 10, {}, "1.0", 1, 5, "0.5"},
    {5, "ガンマ補正", {"   R", "   G", "   B"}, {5, 5, 5}, {50, 50, 50}, 10, {}, "1.0", 3, 50, "5.0"},
    {6, "明るさ", {"", "", "効果"}, {-180, -255, -50}, {180, 255, 50}, 0, {true, true, false}, "0", 3, 50, "50"},
    {7, "鮮やかさ", {"", "効果", ""}, {-180, -25, -25}, {180, 25, 25}, 0, {true, false, true}, "0", 2, -25, "-25"},
    {9, "ﾀﾞｲｱﾛｸﾞ", {"1234", "1234", "1234"}, {0, 0, 0}, {100, 100, 100}, 0, {}, "0", 1, 40, "40"},
};

TEST(ColorAdjustDialog, EveryModeOpensRendersAndHandsBackTheValues) {
  // One colour, so the mean of mode 4 is that colour.
  auto picture = kptest::MakeSolid(260, 220, kptest::Rgb{100, 50, 20});
  for (const AdjustMode& m : kAdjustModes) {
    SCOPED_TRACE(testing::Message() << m.mode << " row " << m.row);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CColorAdjustDialog> h(picture.get());
      CColorAdjustDialog& d = h.dialog;
      d.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(d.windowTitle(), QString(m.title));
      // These arrays are indexed 0..2 alongside the row's arrays so that one loop can check all
      // three sliders.
      QSlider* sliders[3] = {d.slider1, d.slider2, d.slider3};
      QLabel* captions[3] = {d.captionLabel1, d.captionLabel2, d.captionLabel3};
      QLineEdit* edits[3] = {d.valueEdit1, d.valueEdit2, d.valueEdit3};
      QLabel* ranges[3] = {d.rangeLabel1, d.rangeLabel2, d.rangeLabel3};
      for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(captions[k]->text(), QString(m.captions[k]));
        EXPECT_EQ(sliders[k]->minimum(), m.minimum[k]);
        EXPECT_EQ(sliders[k]->maximum(), m.maximum[k]);
        // A hidden slider stays at 0 rather than taking the mode's start.
        EXPECT_EQ(sliders[k]->value(), m.hidden[k] ? 0 : m.start);
        EXPECT_EQ(sliders[k]->isHidden(), m.hidden[k]);
        EXPECT_EQ(captions[k]->isHidden(), m.hidden[k]);
        EXPECT_EQ(edits[k]->isHidden(), m.hidden[k]);
        if (!m.hidden[k]) EXPECT_EQ(edits[k]->text(), QString(m.startEcho));
        // The range label text must be built for each row even though the label stays hidden.
        EXPECT_EQ(ranges[k]->text(), QString("( 入力範囲 %1～%2 )").arg(m.minimum[k]).arg(m.maximum[k]));
        EXPECT_TRUE(ranges[k]->isHidden());
      }
      // At opening the detail buttons are hidden but enabled, and the expand buttons are hidden
      // and disabled. OnDetail and OnExpand swap these enabled states in the next test.
      for (QAbstractButton* b : {d.detailButton1, d.detailButton2, d.detailButton3}) {
        EXPECT_TRUE(b->isHidden());
        EXPECT_TRUE(b->isEnabled());
      }
      for (QAbstractButton* b : {d.expandButton1, d.expandButton2, d.expandButton3}) {
        EXPECT_TRUE(b->isHidden());
        EXPECT_FALSE(b->isEnabled());
      }
      EXPECT_TRUE(h.Button(IDC_ADJUST_RESET)->isHidden());
      // The sliders are read at each call, so after the move this gives the new positions. The
      // colour 100, 50, 20 is the solid picture's colour, which is also its mean.
      const auto params = [&] {
        return kp::ColorAdjustParams{m.mode, d.slider1->value(), d.slider2->value(), d.slider3->value(), 100, 50, 20};
      };
      EXPECT_EQ(d.Preview().bytes, Rendered(d.Crop(), params(), kp::RenderColorAdjustPreview));
      // The mean (100, 50, 20) is shifted to the start of 128 on every channel, so every pixel of
      // the solid picture becomes 128, 128, 128 whatever the byte order.
      if (m.mode == 4) {
        // Shifted from the mean (100, 50, 20) to (128, 128, 128).
        const BYTE* p = d.Preview().Pixel(3, 3);
        EXPECT_EQ(p[0], 128);
        EXPECT_EQ(p[1], 128);
        EXPECT_EQ(p[2], 128);
      }

      // Slider IDs are taken as consecutive: row 3 addresses IDC_PARAM_SLIDER_1 + 2.
      h.SetSlider(IDC_PARAM_SLIDER_1 + m.row - 1, m.moved);
      EXPECT_EQ(edits[m.row - 1]->text(), QString(m.movedEcho));
      // valueText holds the raw position even when the edit shows it scaled. For gamma, moving to
      // 5 gives valueText "5" but echo "0.5".
      EXPECT_EQ(d.valueText, QString::number(m.moved));
      EXPECT_EQ(d.Preview().bytes, Rendered(d.Crop(), params(), kp::RenderColorAdjustPreview));
      // Read after the move, so rows not moved keep their start, or 0 when hidden.
      const int expected[3] = {sliders[0]->value(), sliders[1]->value(), sliders[2]->value()};
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(d.value1, expected[0]);
        EXPECT_EQ(d.value2, expected[1]);
        EXPECT_EQ(d.value3, expected[2]);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves all three values at 0, even in mode 4, whose sliders start at 128.
        EXPECT_EQ(d.value1, 0);
        EXPECT_EQ(d.value2, 0);
        EXPECT_EQ(d.value3, 0);
      }
    }
  }
}

// The range buttons that no mode shows, through their handlers.
TEST(ColorAdjustDialog, DetailExpandAndReset) {
  auto picture = kptest::PatternPicture(120, 90);
  {
    PreviewDialogHarness<CColorAdjustDialog> h(picture.get());
    CColorAdjustDialog& d = h.dialog;
    d.mode = 1;
    ASSERT_TRUE(h.Open());
    // In mode 1 at 250, detail would be 240..260 at plus or minus 10, but it is cut to the opening
    // maximum, giving 240..255. The position stays at 250.
    d.slider1->setValue(250);
    d.OnDetail(1);
    EXPECT_EQ(d.slider1->minimum(), 240);
    EXPECT_EQ(d.slider1->maximum(), 255);
    EXPECT_EQ(d.slider1->value(), 250);
    EXPECT_EQ(d.rangeLabel1->text(), "( 入力範囲 240～255 )");
    EXPECT_FALSE(d.detailButton1->isEnabled());
    EXPECT_TRUE(d.expandButton1->isEnabled());
    // Expanding returns to the opening -255..255 and swaps the buttons' enabled states back.
    d.OnExpand(1);
    EXPECT_EQ(d.slider1->minimum(), -255);
    EXPECT_EQ(d.slider1->maximum(), 255);
    EXPECT_TRUE(d.detailButton1->isEnabled());
    EXPECT_FALSE(d.expandButton1->isEnabled());
    // Reset restores ranges and positions but not the buttons.
    d.OnDetail(1);
    // Reset restores the opening range, position and label text, but the buttons keep the states
    // OnDetail left: detail disabled, expand enabled.
    d.OnReset();
    h.Settle();
    EXPECT_EQ(d.slider1->minimum(), -255);
    EXPECT_EQ(d.slider1->value(), 0);
    EXPECT_EQ(d.rangeLabel1->text(), "( 入力範囲 -255～255 )");
    EXPECT_FALSE(d.detailButton1->isEnabled());
    EXPECT_TRUE(d.expandButton1->isEnabled());
  }
  {
    PreviewDialogHarness<CColorAdjustDialog> h(picture.get());
    CColorAdjustDialog& d = h.dialog;
    d.mode = 2;  // the buttons reach beyond the opening -100..100
    ASSERT_TRUE(h.Open());
    // In mode 2, expand gives -255..255, wider than the -100..100 the mode opens with.
    d.OnExpand(3);
    EXPECT_EQ(d.slider3->minimum(), -255);
    EXPECT_EQ(d.slider3->maximum(), 255);
  }
  {
    PreviewDialogHarness<CColorAdjustDialog> h(picture.get());
    CColorAdjustDialog& d = h.dialog;
    d.mode = 5;  // no bounds: detail is P +- 10, expand the opening range
    ASSERT_TRUE(h.Open());
    // From position 10, detail gives 0..20, which reaches below the opening minimum of 5, since
    // mode 5 does not cut the detail range. Expand then returns to 5..50.
    d.OnDetail(2);
    EXPECT_EQ(d.slider2->minimum(), 0);
    EXPECT_EQ(d.slider2->maximum(), 20);
    d.OnExpand(2);
    EXPECT_EQ(d.slider2->minimum(), 5);
    EXPECT_EQ(d.slider2->maximum(), 50);
  }
}

// An empty picture: mode 4 gets the mean 0 without dividing by zero.
TEST(ColorAdjustDialog, MeanColourWithoutAPicture) {
  // With a null picture, mode 4 must still open and close with OK. value1 is the start of 128.
  PreviewDialogHarness<CColorAdjustDialog> h(nullptr);
  h.dialog.mode = 4;
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.ClickOk(), IDOK);
  EXPECT_EQ(h.dialog.value1, 128);
}

// QRgb is 0xAARRGGBB, so the mask drops alpha and compares only the colour. 0x808080 is the grey
// of the markers.
bool IsBlack(QRgb c) { return (c & 0xFFFFFFu) == 0; }
bool IsWhite(QRgb c) { return (c & 0xFFFFFFu) == 0xFFFFFFu; }
bool IsGrey(QRgb c) { return (c & 0xFFFFFFu) == 0x808080u; }

TEST(HistogramDialog, OpensWithTheHistogramAndHandsBackTheMapping) {
  // One colour: red 30, green 40, blue 50.
  auto picture = kptest::MakeSolid(200, 160, kptest::Rgb{30, 40, 50});
  for (const bool ok : {true, false}) {
    PreviewDialogHarness<CHistogramDialog> h(picture.get());
    CHistogramDialog& d = h.dialog;
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(d.windowTitle(), "ヒストグラム補正");
    EXPECT_TRUE(h.HasLabel("最小値"));
    EXPECT_TRUE(h.HasLabel("最大値"));
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "0");
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "255");
    EXPECT_EQ(d.minSlider->minimum(), 0);
    EXPECT_EQ(d.maxSlider->maximum(), 255);
    EXPECT_TRUE(h.Button(IDC_HISTOGRAM_RGB)->isChecked());
    // Every one of the 200 * 160 = 32000 pixels falls in red bin 30 and blue bin 50.
    EXPECT_EQ(d.countRed[30], 200 * 160);
    EXPECT_EQ(d.countBlue[50], 200 * 160);
    // The identity mapping.
    EXPECT_EQ(d.Preview().bytes, d.Crop().bytes);

    // The graph: full columns at 30, 40 and 50 in "RGB", only at 30 in "R".
    const auto graph = [&] { return d.graphStatic->grab().toImage(); };
    QImage g = graph();
    // Level v is drawn at column x0 + v, with the 255-wide graph centred in the widget: a width of
    // 300 gives x0 = 22. Rows 1 and height - 2 are the top and bottom rows checked.
    const int w = g.width(), field = g.height() - 2, x0 = (w - 255) / 2;
    ASSERT_GT(x0 + 60, 0);
    for (int v : {30, 40, 50}) {
      EXPECT_TRUE(IsBlack(g.pixel(x0 + v, 1))) << v;
      EXPECT_TRUE(IsBlack(g.pixel(x0 + v, field))) << v;
    }
    // No pixel has level 35, so its column stays white at the bottom.
    EXPECT_TRUE(IsWhite(g.pixel(x0 + 35, field)));
    // With only red shown, column 30 is still full, and green's level 40 now shows nothing.
    h.Click(IDC_HISTOGRAM_R);
    g = graph();
    EXPECT_TRUE(IsBlack(g.pixel(x0 + 30, 1)));
    EXPECT_TRUE(IsWhite(g.pixel(x0 + 40, field)));
    // Red only is mapped: minimum 35 turns red 30 to 0.
    h.SetSlider(IDC_PARAM_SLIDER_1, 35);
    h.SetSlider(IDC_PARAM_SLIDER_2, 120);
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "35");
    EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_2), "120");
    const BYTE* p = d.Preview().Pixel(2, 2);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[1], 40);
    EXPECT_EQ(p[0], 50);
    EXPECT_EQ(d.Preview().bytes, Rendered(d.Crop(), kp::HistogramParams{35, 120, 1}, kp::RenderHistogramPreview));
    // Dotted markers at both positions.
    g = graph();
    EXPECT_TRUE(IsGrey(g.pixel(x0 + 35, field)));
    EXPECT_TRUE(IsGrey(g.pixel(x0 + 120, field)));
    // Switching to G before closing makes OK hand back channel 2, though the mapping was set while
    // R (channel 1) was chosen.
    h.Click(IDC_HISTOGRAM_G);
    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(d.minValue, 35);
      EXPECT_EQ(d.maxValue, 120);
      EXPECT_EQ(d.channel, 2);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      // Cancel gives 0, 0 and -1, not the opening 0, 255 and RGB selection.
      EXPECT_EQ(d.minValue, 0);
      EXPECT_EQ(d.maxValue, 0);
      EXPECT_EQ(d.channel, -1);
    }
  }
}

// Only 0 and 255: no maximum, every column reaches the top.
TEST(HistogramDialog, BlackAndWhitePictureFillsTheGraph) {
  // Alternate columns of 0 and 255: half the pixels sit at each end, and no level in between has
  // any.
  auto picture = kptest::MakeImage(40, 30, [](int x, int) {
    const BYTE v = x % 2 ? 255 : 0;
    return kptest::Rgb{v, v, v};
  });
  PreviewDialogHarness<CHistogramDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  const QImage g = h.dialog.graphStatic->grab().toImage();
  const int x0 = (g.width() - 255) / 2;
  // Levels 1, 100 and 200 hold no pixel, yet their columns must be black at the top row.
  for (int v : {1, 100, 200}) EXPECT_TRUE(IsBlack(g.pixel(x0 + v, 1))) << v;
}

}  // namespace

namespace {

// maximum selects whether the expected preview applies the brightness maximum or the minimum
// filter.
struct MinMaxMode {
  int mode;
  const char* title;
  bool maximum;
};

// Mode 5 falls back to the template's title and renders as the minimum filter.
constexpr MinMaxMode kMinMaxModes[] = {
    {0, "明るさの最大値", true},
    {1, "明るさの最小値", false},
    {5, "ﾀﾞｲｱﾛｸﾞ", false},  // the template's title, the minimum
};

TEST(MinMaxDialog, EveryModeOpensRendersAndHandsBackRadiusAndShape) {
  auto picture = kptest::PatternPicture(200, 160);
  for (const MinMaxMode& m : kMinMaxModes) {
    SCOPED_TRACE(m.mode);
    for (const bool ok : {true, false}) {
      PreviewDialogHarness<CMinMaxDialog> h(picture.get());
      CMinMaxDialog& d = h.dialog;
      d.mode = m.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(d.windowTitle(), QString(m.title));
      EXPECT_TRUE(h.HasLabel("半径"));
      EXPECT_EQ(d.radiusSlider->minimum(), 1);
      EXPECT_EQ(d.radiusSlider->maximum(), 20);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "10");
      EXPECT_TRUE(d.shapeButtons[0]->isChecked());
      EXPECT_EQ(d.shapeButtons[8]->text(), "斜め十時");
      EXPECT_TRUE(d.Item<QSlider>(IDC_UNUSED_SLIDER_1)->isHidden());
      // The opening preview uses radius 10 and shape 0, the first shape button.
      EXPECT_EQ(d.Preview().bytes, Rendered(d.Crop(), kp::ExtremeParams{m.maximum, 10, 0}, kp::RenderExtremePreview));
      // This button, captioned "十字", selects shape 7, as the preview below and the value after OK
      // show.
      h.Click(IDC_DIR_DOWN);  // "十字"
      h.SetSlider(IDC_PARAM_SLIDER_1, 3);
      EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "3");
      EXPECT_EQ(d.Preview().bytes, Rendered(d.Crop(), kp::ExtremeParams{m.maximum, 3, 7}, kp::RenderExtremePreview));
      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(d.radius, 3);
        EXPECT_EQ(d.shape, 7);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves radius 0 and shape -1, not the opening 10 and 0.
        EXPECT_EQ(d.radius, 0);
        EXPECT_EQ(d.shape, -1);
      }
    }
  }
}

}  // namespace
