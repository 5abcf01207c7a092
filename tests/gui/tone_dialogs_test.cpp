// The light-diffusion, colour filter, hue gradient and hue filter dialogs,
// each over its modes: title, captions, ranges, start positions, hidden
// controls, echo texts, the rendered preview, the members after OK and after
// Cancel, and the profile keys written.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QThread>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Profile.h"
#include "effects/dialogs/tone/ColorFilterDialog.h"
#include "effects/dialogs/tone/HueDialogs.h"
#include "effects/dialogs/tone/LightDialogs.h"
#include "effects/previews/colour_filter_previews.h"
#include "effects/previews/hue_previews.h"
#include "effects/previews/light_previews.h"
#include "resources/preview_ids.h"
#include "resources/tone_dialog_ids.h"
#include "support/preview_dialog_harness.h"

namespace {

namespace ids = res::tone;
using kptest::PreviewDialogHarness;

// One slider row of a light-diffusion dialog: the slider and its echo edit, the caption label
// expected beside them, the slider's range and start position with the echo text shown then, and
// the value the row is moved to before OK with the echo expected after that move.
struct Row {
  int slider, edit;
  const char* caption;
  int min, max, start;
  const char* startEcho;
  int moveTo;  // moved here before OK
  const char* movedEcho;
};

// The "color" profile integer for key, read with -1 as the default, so -1 here means the dialog
// never wrote that key.
int ColourKey(const char* key) { return GetProfileInt("color", key, -1); }

// Removes the four colour keys from the profile so each case starts from the dialog's default
// colours; mode 1 uses the ColorFilter keys and the other modes use the ColorGra keys.
void ForgetColours() {
  for (const char* key : {"ColorFilter1", "ColorFilter2", "ColorGra1", "ColorGra2"})
    QSettings(AppProfile().company(), AppProfile().application()).remove(QString("color/") + key);
}

// ---- light diffusion ---------------------------------------------------------------

struct LightCase {
  const char* title;
  // RunLightCase relies on this order: the front row is the radius, the back row is the threshold,
  // and every row between them is an angle.
  std::vector<Row> rows;  // radius, angles, threshold
};

// The pixels a static shows where `like` lies, as bytes of a buffer like it.
std::vector<BYTE> Shown(QFrame* frame, const kp::PreviewBuffer& like) {
  // Grabs what the frame has painted as RGB32 and reads only the top-left like.width by
  // like.height pixels. Each pixel is stored as blue, green and red bytes, so the result can be
  // compared directly with like.bytes.
  const QImage shown = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::vector<BYTE> bytes;
  for (int y = 0; y < like.height; ++y)
    for (int x = 0; x < like.width; ++x) {
      const QRgb p = shown.pixel(x, y);
      bytes.insert(bytes.end(), {BYTE(qBlue(p)), BYTE(qGreen(p)), BYTE(qRed(p))});
    }
  return bytes;
}

// Opens the dialog twice, ending once with OK and once with Cancel; members lists the dialog's
// result fields in the same order as c.rows, so they can be compared against the moveTo values.
template <class Dialog>
void RunLightCase(const LightCase& c, const std::function<std::vector<int>(const Dialog&)>& members) {
  // Bright enough for threshold 200 here and there, so the light shows.
  auto picture = kptest::MakeImage(260, 240, [](int x, int row) {
    // A sparse grid of bright pixels where x % 17 == 3 and row % 13 == 5, over a gradient
    // elsewhere; BYTE(x) wraps for x from 256 to 259. The bright bytes 250/240/230 pass threshold
    // 200, while most of the gradient does not.
    return (x % 17 == 3 && row % 13 == 5) ? kptest::Rgb{250, 240, 230} : kptest::Rgb{BYTE(x), BYTE(row), 40};
  });
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(std::string(c.title) + (ok ? " OK" : " Cancel"));
    PreviewDialogHarness<Dialog> h(picture.get());
    // An ASSERT here returns from RunLightCase itself, so the remaining OK or Cancel pass is
    // skipped as well.
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString(c.title));
    for (const Row& r : c.rows) {
      EXPECT_TRUE(h.HasLabel(r.caption)) << r.caption;
      EXPECT_EQ(h.Slider(r.slider)->minimum(), r.min);
      EXPECT_EQ(h.Slider(r.slider)->maximum(), r.max);
      EXPECT_EQ(h.Slider(r.slider)->value(), r.start);
      EXPECT_EQ(h.Echo(r.edit), QString(r.startEcho));
    }
    // The preview is opt-in: unchecked, the bar hidden, the crop untreated.
    ASSERT_NE(h.dialog.previewCheck, nullptr);
    EXPECT_FALSE(h.dialog.previewCheck->isChecked());
    EXPECT_FALSE(h.dialog.template Item<QProgressBar>(IDC_PREVIEW_PROGRESS)->isVisible());
    // Every row is moved while the preview is still unchecked, so the preview must still equal the
    // untreated crop afterwards.
    for (const Row& r : c.rows) h.SetSlider(r.slider, r.moveTo);
    EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
    for (const Row& r : c.rows) EXPECT_EQ(h.Echo(r.edit), QString(r.movedEcho));
    // Checked: the bar shows; the next trigger renders with the angles negated.
    h.Click(IDC_PREVIEW_CHECK);
    EXPECT_TRUE(h.dialog.template Item<QProgressBar>(IDC_PREVIEW_PROGRESS)->isVisible());
    EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
    // Moving the radius one step away and back acts as the trigger that renders with the moved
    // values; for the cloud dialog the radius goes 6 to 5 and back to 6.
    h.SetSlider(c.rows.front().slider, c.rows.front().moveTo - 1);
    h.SetSlider(c.rows.front().slider, c.rows.front().moveTo);
    // Builds the expected render from the moved values: the radius comes from the first row and
    // the threshold from the last row.
    kp::LightPreviewCommon common;
    common.radius = c.rows.front().moveTo;
    common.threshold = c.rows.back().moveTo;
    std::vector<int> a;
    // The angles of the middle rows, each negated; for the cross dialog, 30 and -60 give a = {-30,
    // 60}.
    for (std::size_t i = 1; i + 1 < c.rows.size(); ++i) a.push_back(-c.rows[i].moveTo);
    kp::PreviewBuffer want = h.dialog.Crop();
    // The number of angles picks the renderer: none for cloud, one for line, two for cross and
    // three for snow.
    if (a.empty()) kp::RenderCloudPreview(h.dialog.Crop(), want, {common});
    if (a.size() == 1) kp::RenderLinePreview(h.dialog.Crop(), want, {common, a[0]});
    if (a.size() == 2) kp::RenderCrossPreview(h.dialog.Crop(), want, {common, a[0], a[1]});
    if (a.size() == 3) kp::RenderSnowPreview(h.dialog.Crop(), want, {common, a[0], a[1], a[2]});
    EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);
    // Makes sure the render really changes the crop, so the equality check above cannot pass
    // trivially.
    EXPECT_NE(want.bytes, h.dialog.Crop().bytes);

    // Unchecked with the mouse: the bar hides and the untreated crop shows at
    // once, on screen too, with nothing else moved.
    h.WindowClick(h.dialog.previewCheck);
    EXPECT_FALSE(h.dialog.previewCheck->isChecked());
    EXPECT_FALSE(h.dialog.template Item<QProgressBar>(IDC_PREVIEW_PROGRESS)->isVisible());
    EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
    // Compares the painted frame as well as the buffer, so a preview that is correct in memory but
    // stale on screen still fails.
    EXPECT_EQ(Shown(h.dialog.template Item<QFrame>(IDC_PREVIEW_STATIC), h.dialog.Crop()), h.dialog.Crop().bytes);
    // Checked again: untreated until the next trigger, as at the first check.
    h.WindowClick(h.dialog.previewCheck);
    h.Settle();
    EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
    h.SetSlider(c.rows.front().slider, c.rows.front().moveTo - 1);
    h.SetSlider(c.rows.front().slider, c.rows.front().moveTo);
    EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);

    // Left at zero for Cancel and filled with the moveTo values only on OK, so Cancel must leave
    // every member at 0.
    std::vector<int> expected(c.rows.size(), 0);
    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      for (std::size_t i = 0; i < c.rows.size(); ++i) expected[i] = c.rows[i].moveTo;
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
    }
    EXPECT_EQ(members(h.dialog), expected);
  }
}

TEST(ToneDialogs, LightDiffusionDialogs) {
  // The radius row is shared by all four dialogs: range 1 to 150, starting at 20, moved to 6.
  const Row radius{IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, "半径", 1, 150, 20, "20", 6, "6"};
  RunLightCase<CCloudDialog>(
      {"クラウド", {radius, {IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "閾値", 0, 255, 255, "255", 200, "200"}}},
      [](const CCloudDialog& d) { return std::vector<int>{d.radius, d.threshold}; });
  RunLightCase<CLineLightDialog>({"ライン",
                                  {radius,
                                   {IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "角度", -90, 90, 0, "0°", 45, "45°"},
                                   {IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "閾値", 0, 255, 255, "255", 200, "200"}}},
                                 [](const CLineLightDialog& d) { return std::vector<int>{d.radius, d.angle, d.threshold}; });
  RunLightCase<CCrossLightDialog>(
      {"クロス",
       {radius,
        {IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "角度１", -90, 90, 45, "45°", 30, "30°"},
        {IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "角度２", -90, 90, -45, "-45°", -60, "-60°"},
        {IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4, "閾値", 0, 255, 255, "255", 200, "200"}}},
      [](const CCrossLightDialog& d) { return std::vector<int>{d.radius, d.angle1, d.angle2, d.threshold}; });
  RunLightCase<CSnowLightDialog>(
      {"スノー",
       {radius,
        {IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, "角度１", -90, 90, -30, "-30°", -10, "-10°"},
        {IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3, "角度２", -90, 90, 30, "30°", 70, "70°"},
        {IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4, "角度３", -90, 90, 90, "90°", -90, "-90°"},
        {IDC_PARAM_SLIDER_5, IDC_PARAM_EDIT_5, "閾値", 0, 255, 255, "255", 200, "200"}}},
      [](const CSnowLightDialog& d) {
        return std::vector<int>{d.radius, d.angle1, d.angle2, d.angle3, d.threshold};
      });
}

// Radius 150 at threshold 0 takes seconds on a full crop: the render is
// still running on the worker when this returns.
void StartALongLightRender(PreviewDialogHarness<CCloudDialog>& h) {
  // Checks the preview first so that the slider changes trigger a render. The sliders are set
  // directly, threshold first and then radius, and processEvents lets the render start. Callers
  // wrap this in ASSERT_NO_FATAL_FAILURE because an ASSERT here returns only from this helper.
  ASSERT_TRUE(h.Open());
  h.Click(IDC_PREVIEW_CHECK);
  h.Slider(IDC_PARAM_SLIDER_2)->setValue(0);
  h.Slider(IDC_PARAM_SLIDER_1)->setValue(150);
  QApplication::processEvents();  // the render starts on the worker
  ASSERT_TRUE(h.dialog.RenderPending());
}

TEST(ToneDialogs, ClosingStopsALongLightRender) {
  // Cancel while the render runs must not wait for it.
  auto picture = kptest::PatternPicture(400, 400);
  PreviewDialogHarness<CCloudDialog> h(picture.get());
  ASSERT_NO_FATAL_FAILURE(StartALongLightRender(h));
  EXPECT_EQ(h.ClickCancel(), IDCANCEL);
  // Cancel during the render still leaves the result member at 0 rather than the slider's 150.
  EXPECT_EQ(h.dialog.radius, 0);
}

TEST(ToneDialogs, UncheckingDuringALongLightRenderDropsIt) {
  auto picture = kptest::PatternPicture(400, 400);
  PreviewDialogHarness<CCloudDialog> h(picture.get());
  ASSERT_NO_FATAL_FAILURE(StartALongLightRender(h));
  h.WindowClick(h.dialog.previewCheck);
  // The drop takes effect at once: nothing is pending and the untreated crop is back before any
  // more events run.
  EXPECT_FALSE(h.dialog.RenderPending());
  EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
  // About 200 ms of sleeping and pumping gives a stale result from the dropped render the chance
  // to arrive.
  for (int i = 0; i < 20; ++i) {  // nothing of the dropped render turns up later
    QThread::msleep(10);
    QApplication::processEvents();
  }
  EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
  EXPECT_EQ(h.ClickCancel(), IDCANCEL);
}

// ---- colour filter --------------------------------------------------------------------

struct FilterCase {
  int mode;
  const char* title;
  // Control ids expected to be hidden in this mode; every other id in the list checked below must
  // be visible.
  std::vector<int> hidden;
  const char* caption;           // of the slider row; null: hidden
  int min, max, start;           // the slider
  bool white;                    // "白ベース" checked at the start
  // The colours the dialog starts with after ForgetColours.
  COLORREF colour1, colour2;     // with a fresh profile
  // key1 and key2 are the profile keys for colour 1 and colour 2 in this mode.
  const char* key1;
  const char* key2;
  // Whether the dialog has a child label named "coarserNote".
  bool note;
};

TEST(ToneDialogs, ColorFilterDialogOverItsModes) {
  // Three hidden-id sets: none for the gradients, filter for mode 1 and the prints, fade for the
  // fade-outs.
  const std::vector<int> none, filter = {1227, 1059, 1060, 1066, 1055, 1185},
                               fade = {1227, 1059, 1060, 1057, 1048, 1228};
  // Mode 1 has no slider row and a fixed title, and it is the only case whose colour 2 does not
  // start at 0xFFFFFF.
  const FilterCase twoColour{1, "カラーフィルタ（２色指定）", filter, nullptr, 0, 0, 0, false, 0xFFFFFF, 0xFF0000,
                             "ColorFilter1", "ColorFilter2", false};
  std::vector<FilterCase> cases = {twoColour};
  const char* gradients[] = {"左から右へ",     "上から下へ",     "中心から円周へ",     "右下中心の円",
                             "左下中心の円",   "中心から左右へ", "中心から上下へ",     "右上中心の円",
                             "左上中心の円",   "右下から上と左へ", "右上から下と左へ", "左下から上と右へ",
                             "左上から下と右へ", "中心から上下左右へ"};
  for (int m = 2; m <= 15; ++m) {
    // Modes 2 and 3 use a bias slider from 0 to 100 starting at 50; modes 4 to 15 use 50 to 150
    // starting at 100.
    const bool linear = m <= 3;
    cases.push_back({m, nullptr, none, "色の片寄り", linear ? 0 : 50, linear ? 100 : 150, linear ? 50 : 100, true,
                     0xFFFFFF, 0xFFFFFF, "ColorGra1", "ColorGra2", false});
  }
  const char* prints[] = {"２色の印刷物（組織的）", "２色の印刷物（誤差拡散）", "２色の印刷物（３値化）"};
  // Modes 16 to 18 have fixed titles, the filter hidden set, no slider row, and the note label.
  for (int m = 16; m <= 18; ++m)
    cases.push_back({m, prints[m - 16], filter, nullptr, 0, 0, 0, false, 0xFFFFFF, 0xFFFFFF, "ColorGra1", "ColorGra2",
                     true});
  const char* fades[] = {"右へ", "下へ", "円周へ", "左へ", "上へ"};
  // Among the fade-outs, only mode 21 uses the 50 to 150 range starting at 100; the others use 0
  // to 100 starting at 50.
  for (int m = 19; m <= 23; ++m)
    cases.push_back({m, nullptr, fade, "ぼかし位置", m == 21 ? 50 : 0, m == 21 ? 150 : 100, m == 21 ? 100 : 50, true,
                     0xFFFFFF, 0xFFFFFF, "ColorGra1", "ColorGra2", false});
  // Indexed by mode, so a size of 24 covers modes 0 to 23; only the cases with a null title take
  // their title from here.
  std::vector<std::string> titles(24);
  for (int m = 2; m <= 15; ++m) titles[m] = std::string("グラデーション（") + gradients[m - 2] + "）";
  for (int m = 19; m <= 23; ++m) titles[m] = std::string("フェードアウト（") + fades[m - 19] + "）";

  auto picture = kptest::PatternPicture(300, 200);  // wide: the thumbnail keeps the static's width
  for (const FilterCase& c : cases) {
    const QString title = c.title ? QString(c.title) : QString::fromStdString(titles[c.mode]);
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::to_string(c.mode) + (ok ? " OK" : " Cancel"));
      // Cleared again on every pass, since each pass writes colour 2 to the profile.
      ForgetColours();
      kptest::ScriptedColorPicker picker;
      PreviewDialogHarness<CColorFilterDialog> h(picture.get());
      h.dialog.mode = c.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), title);
      for (int id : {1, 2, 1057, 1048, 1064, 1228, 1072, 1063, 1227, 1059, 1060, 1066, 1185, 1055}) {
        const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), id) != c.hidden.end();
        EXPECT_EQ(h.dialog.GetDlgItem(id)->isVisible(), !hidden) << id;
      }
      EXPECT_EQ(h.dialog.color1, c.colour1);
      EXPECT_EQ(h.dialog.color2, c.colour2);
      // blue2 must follow colour 2 through the COLORREF layout; GetBValue of 0xFFFFFF gives 0xFF.
      EXPECT_EQ(h.dialog.blue2, GetBValue(c.colour2));
      EXPECT_EQ(h.dialog.GetDlgItem(1059)->property("checked").toBool(), c.white);
      EXPECT_EQ(h.dialog.findChild<QLabel*>("coarserNote") != nullptr, c.note);
      if (c.caption) {
        EXPECT_EQ(h.dialog.biasLabel->text(), QString(c.caption));
        EXPECT_EQ(h.Slider(1066)->minimum(), c.min);
        EXPECT_EQ(h.Slider(1066)->maximum(), c.max);
        EXPECT_EQ(h.Slider(1066)->value(), c.start);
        EXPECT_EQ(h.Echo(1055), QString::number(c.start));
        // The bias is the slider value divided by 100; for example, 100 gives 1.0.
        EXPECT_DOUBLE_EQ(h.dialog.colorBias, c.start * 0.01);
      }
      // The thumbnail carries the preview: the mode's renderer at the start bias.
      const kp::PreviewBuffer& thumb = h.dialog.Crop();
      EXPECT_EQ(thumb.width, h.ThumbnailSize().width());
      // A 300 by 200 picture makes the thumbnail as wide as the harness thumbnail and less tall
      // than it is wide.
      EXPECT_LT(thumb.height, thumb.width);
      const auto expectPreview = [&](double bias) {
        // The base passed to the picker is 1 when control 1060 is checked and 0 otherwise for the
        // gradients, and -1 for every other mode.
        const int base = c.mode >= 2 && c.mode <= 15 ? (h.dialog.IsChecked(1060) ? 1 : 0) : -1;
        const kp::ColourFilterPreviewChoice pick =
            kp::PickColourFilterPreview(c.mode, base, thumb.width, thumb.height);
        ASSERT_NE(pick.render, nullptr);
        kp::ColourFilterPreviewParams p;
        p.red1 = h.dialog.red1, p.green1 = h.dialog.green1, p.blue1 = h.dialog.blue1;
        p.red2 = h.dialog.red2, p.green2 = h.dialog.green2, p.blue2 = h.dialog.blue2;
        p.bias = bias;
        p.centreX = pick.centreX, p.centreY = pick.centreY;
        kp::PreviewBuffer want = thumb;
        pick.render(thumb, want, p);
        EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);
      };
      // Cases without a slider render at bias 0.
      expectPreview(c.caption ? c.start * 0.01 : 0.0);

      // Colour 2 (never hidden): offered the profile's colour, written at once.
      picker.answers = {0x2040F0};
      h.Click(1072);
      ASSERT_EQ(picker.initials.size(), 1u);
      // The chooser is offered the current colour 2 and opens fully.
      EXPECT_EQ(picker.initials[0], c.colour2);
      EXPECT_EQ(picker.flags[0] & CC_FULLOPEN, CC_FULLOPEN);
      EXPECT_EQ(ColourKey(c.key2), 0x2040F0);
      // COLORREF stores 0x00BBGGRR, so 0x2040F0 splits into red 0xF0, green 0x40 and blue 0x20.
      EXPECT_EQ(h.dialog.color2, COLORREF{0x2040F0});
      EXPECT_EQ(h.dialog.red2, 0xF0);
      EXPECT_EQ(h.dialog.blue2, 0x20);
      // A cancelled chooser changes nothing.
      picker.answers = {std::nullopt};
      h.Click(1072);
      EXPECT_EQ(h.dialog.color2, COLORREF{0x2040F0});
      if (c.caption) {
        // Moves the slider to its minimum; for mode 21 that gives echo "50" and a bias of 0.5.
        h.SetSlider(1066, c.min);  // keyboard: echo, bias and preview follow
        EXPECT_EQ(h.Echo(1055), QString::number(c.min));
        EXPECT_DOUBLE_EQ(h.dialog.colorBias, c.min * 0.01);
      }
      const bool gradient = c.mode >= 2 && c.mode <= 15;
      // Switches the gradients to the black base, so expectPreview now passes base 1.
      if (gradient) h.Click(1060);  // "黒ベース"
      expectPreview(c.caption ? c.min * 0.01 : 0.0);

      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        // The fade-outs keep their hidden "白ベース".
        EXPECT_EQ(h.dialog.base, gradient ? 1 : c.white ? 0 : -1);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        EXPECT_EQ(h.dialog.base, -1);
      }
      // Chosen colours stay in the profile after Cancel too; the other key is untouched.
      EXPECT_EQ(ColourKey(c.key2), 0x2040F0);
      // Colour 1 is never chosen in this test, so its key stays unwritten.
      EXPECT_EQ(ColourKey(c.key1), -1);
      EXPECT_EQ(h.dialog.mode, c.mode);
    }
  }
}

TEST(ToneDialogs, ColorFilterColourOneAndTheKeysOfMode1) {
  ForgetColours();
  auto picture = kptest::PatternPicture(120, 180);  // tall: the thumbnail keeps the static's height
  kptest::ScriptedColorPicker picker;
  {
    PreviewDialogHarness<CColorFilterDialog> h(picture.get());
    h.dialog.mode = 1;
    ASSERT_TRUE(h.Open());
    EXPECT_GT(h.dialog.Crop().height, h.dialog.Crop().width);
    picker.answers = {0x00FF00};
    // With a fresh profile the colour-one chooser starts from white; the answer 0x00FF00 gives
    // green1 0xFF and red1 0.
    h.Click(1057);
    EXPECT_EQ(picker.initials.back(), 0xFFFFFFu);
    EXPECT_EQ(h.dialog.green1, 0xFF);
    EXPECT_EQ(h.dialog.red1, 0);
    EXPECT_EQ(h.ClickCancel(), IDCANCEL);
  }
  // Cancel does not undo the profile write made when colour 1 was chosen.
  EXPECT_EQ(ColourKey("ColorFilter1"), 0x00FF00);
  // The gradients do not see mode 1's colours.
  PreviewDialogHarness<CColorFilterDialog> h(picture.get());
  h.dialog.mode = 4;
  ASSERT_TRUE(h.Open());
  // Mode 4 reads ColorGra1, which is still cleared, so it starts from white even though
  // ColorFilter1 is now green.
  EXPECT_EQ(h.dialog.color1, 0xFFFFFFu);
  EXPECT_EQ(h.ClickOk(), IDOK);
  // OK with nothing changed gives the white base and the mode-4 start bias: 100 times 0.01 is 1.0.
  EXPECT_EQ(h.dialog.base, 0);
  EXPECT_DOUBLE_EQ(h.dialog.colorBias, 1.0);
}

// ---- hue gradient -------------------------------------------------------------------------

TEST(ToneDialogs, HueGradientDialogOverItsModes) {
  const struct {
    int mode;
    const char* title;
    int intervalMax, intervalStart;
    // Modes 4 and 6 use an interval range from 1 to 6 starting at 1; sideRow says whether the
    // side-length label, slider and echo are shown.
    bool sideRow;
  } cases[] = {
      {0, "色相グラデーション（水平）", 30, 10, false},       {1, "色相グラデーション（垂直）", 30, 10, false},
      {2, "色相グラデーション（左斜め）", 30, 10, false},     {3, "色相グラデーション（同心円）", 30, 10, false},
      {4, "色相グラデーション（回転）", 6, 1, false},         {5, "色相グラデーション（右斜め）", 30, 10, false},
      {6, "色相グラデーション（正六角形回転）", 6, 1, true}, {9, "色相グラデーション", 30, 10, true},
  };
  auto picture = kptest::PatternPicture(300, 260);
  for (const auto& c : cases) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::to_string(c.mode) + (ok ? " OK" : " Cancel"));
      PreviewDialogHarness<CHueGradientDialog> h(picture.get());
      h.dialog.mode = c.mode;
      ASSERT_TRUE(h.Open());
      EXPECT_EQ(h.dialog.windowTitle(), QString(c.title));
      EXPECT_TRUE(h.HasLabel("基準色相"));
      EXPECT_TRUE(h.HasLabel("間隔"));
      EXPECT_EQ(h.HasLabel("一辺の長さ"), c.sideRow);
      EXPECT_EQ(h.Slider(1066)->minimum(), -180);
      EXPECT_EQ(h.Slider(1066)->maximum(), 180);
      EXPECT_EQ(h.Slider(1066)->value(), 0);
      EXPECT_EQ(h.Slider(1067)->minimum(), 1);
      EXPECT_EQ(h.Slider(1067)->maximum(), c.intervalMax);
      EXPECT_EQ(h.Slider(1067)->value(), c.intervalStart);
      EXPECT_EQ(h.Slider(1068)->minimum(), 5);
      EXPECT_EQ(h.Slider(1068)->maximum(), 100);
      EXPECT_EQ(h.Slider(1068)->value(), 20);
      EXPECT_EQ(h.Slider(1068)->isVisible(), c.sideRow);
      EXPECT_EQ(h.dialog.GetDlgItem(1057)->isVisible(), c.sideRow);
      EXPECT_EQ(h.Echo(1055), "0");
      EXPECT_EQ(h.Echo(1056), QString::number(c.intervalStart));
      EXPECT_EQ(h.Echo(1057), "20");

      // Only rows that are shown are moved by the keyboard; the side-length slider is set in every
      // mode.
      h.SetSlider(1066, -75);
      h.SetSlider(1067, c.intervalMax);  // echoes 6, not 30, in modes 4 and 6
      h.SetSlider(1068, 7);
      EXPECT_EQ(h.Echo(1055), "-75");
      EXPECT_EQ(h.Echo(1056), QString::number(c.intervalMax));
      EXPECT_EQ(h.Echo(1057), "7");
      // Dragged to the picture's top-left, the crop shows its own rows' hues.
      h.DragThumbnail({1, 1}, {0, 0});
      const kp::PreviewBuffer& crop = h.dialog.Crop();
      kp::PreviewBuffer want = crop;
      // The hue step is the interval times 5 in modes 4 and 6, so 6 times 5 gives 30; otherwise
      // the step is the interval itself, also 30.
      const int step = c.intervalMax * (c.mode == 4 || c.mode == 6 ? 5 : 1);
      // Mode 6 has its own renderer, which takes the step, start hue and side length; the other
      // modes pass the crop's position and the picture size.
      if (c.mode == 6) {
        kp::RenderHueGradientHexagonPreview(crop, want, {step, -75, 7});
      } else {
        kp::HueGradientPreviewParams p;
        p.mode = c.mode, p.step = step, p.startHue = -75;
        p.previewX = h.dialog.previewX, p.previewY = h.dialog.previewY;
        p.imageWidth = 300, p.imageHeight = 260;
        kp::RenderHueGradientPreview(crop, want, p);
      }
      // previewY counts rows from the picture's bottom, so the crop at the top starts 260 minus
      // the crop height from there.
      EXPECT_EQ(h.dialog.previewY, 260 - crop.height);
      EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);
      // Only mode 9 is allowed to render the crop unchanged.
      if (c.mode <= 6) {
        EXPECT_NE(want.bytes, crop.bytes);
      }

      if (ok) {
        EXPECT_EQ(h.ClickOk(), IDOK);
        EXPECT_EQ(h.dialog.baseHue, -75);
        EXPECT_EQ(h.dialog.interval, c.intervalMax);
        EXPECT_EQ(h.dialog.sideLength, 7);
      } else {
        EXPECT_EQ(h.ClickCancel(), IDCANCEL);
        // Cancel leaves all three members at 0.
        EXPECT_EQ(h.dialog.baseHue, 0);
        EXPECT_EQ(h.dialog.interval, 0);
        EXPECT_EQ(h.dialog.sideLength, 0);
      }
    }
  }
}

TEST(ToneDialogs, HueGradientOkAtOnceGivesTheStarts) {
  auto picture = kptest::PatternPicture(80, 60);
  for (int mode : {0, 4, 6}) {
    PreviewDialogHarness<CHueGradientDialog> h(picture.get());
    h.dialog.mode = mode;
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.ClickOk(), IDOK);
    EXPECT_EQ(h.dialog.baseHue, 0);
    // OK at once returns the start values: interval 10 for mode 0 and 1 for modes 4 and 6, with a
    // side length of 20 even in mode 0, where that row is hidden.
    EXPECT_EQ(h.dialog.interval, mode == 0 ? 10 : 1);
    EXPECT_EQ(h.dialog.sideLength, 20);
  }
}

// ---- hue filter -----------------------------------------------------------------------------

TEST(ToneDialogs, HueFilterDialog) {
  auto picture = kptest::PatternPicture(200, 300);
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    PreviewDialogHarness<CHueFilterDialog> h(picture.get());
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.dialog.windowTitle(), QString("カラーフィルタ（単一色相）"));
    EXPECT_TRUE(h.HasLabel("色相"));
    EXPECT_EQ(h.Slider(1066)->minimum(), -180);
    EXPECT_EQ(h.Slider(1066)->maximum(), 180);
    EXPECT_EQ(h.Slider(1066)->value(), 0);
    EXPECT_EQ(h.Echo(1055), "0");
    EXPECT_EQ(h.dialog.thumbnailStatic->pos(), QPoint(30, 30));
    const kp::PreviewBuffer& thumb = h.dialog.Crop();
    // For a 200 by 300 picture, the thumbnail is taller than it is wide.
    EXPECT_GT(thumb.height, thumb.width);  // tall picture
    kp::PreviewBuffer want = thumb;
    kp::RenderSingleHueFilterPreview(thumb, want, {0});
    EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);
    // The drag passes through 10 and 50; only the final 90 must show in the echo and the preview.
    h.DragSlider(1066, {10, 50, 90});
    EXPECT_EQ(h.Echo(1055), "90");
    // Re-renders the expected buffer in place from the untouched thumbnail at hue 90.
    kp::RenderSingleHueFilterPreview(thumb, want, {90});
    EXPECT_EQ(h.dialog.Preview().bytes, want.bytes);
    if (ok) {
      EXPECT_EQ(h.ClickOk(), IDOK);
      EXPECT_EQ(h.dialog.hue, 90);
    } else {
      EXPECT_EQ(h.ClickCancel(), IDCANCEL);
      // Cancel leaves hue at 0 even though the slider ended at 90.
      EXPECT_EQ(h.dialog.hue, 0);
    }
  }
}

}  // namespace
