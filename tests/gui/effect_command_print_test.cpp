// The printed-matter and colour-pattern commands: for every id the kernel
// call, its arguments, the progress range and the text; then end to end
// through the command id: the colour picker first, the two-colour dialog
// with the frame already disabled, and the actual-size check at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <set>
#include <variant>

#include "app/Profile.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/PrintCommands.h"
#include "effects/dialogs/tone/ColorFilterDialog.h"
#include "support/effect_command_fixture.h"

using namespace effects;

namespace {

// The threshold table as the ordered commands must hand it over.
constexpr int kTable[16] = {0, 128, 32, 160, 192, 64, 224, 96, 48, 176, 16, 144, 240, 112, 208, 80};

// Selects MapPrintCommand, which takes no members. The other two alternatives carry a picked
// colour or the two-colour members.
struct Plain {};
using Members = std::variant<Plain, COLORREF, DuoPrintMembers>;

// One mapping row: the id, the members, the expected call text, the progress upper bound and the
// menu text.
struct Case {
  int id;
  Members members;
  const char* calls;
  int progress;  // on a picture 300 wide and 100 high
  const char* text;
};

// Routes a colour to the picked-colour mapping, two-colour members to the two-colour one, and
// Plain to the plain print mapping.
EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* c = std::get_if<COLORREF>(&m)) return MapPickedColourCommand(id, *c, picture);
  if (const auto* d = std::get_if<DuoPrintMembers>(&m)) return MapDuoPrintCommand(id, *d, picture);
  return MapPrintCommand(id, picture);
}

// A COLORREF holds red in its lowest byte: 10 + 20 × 256 + 30 × 65536 = 1971210, the number the
// call texts show.
constexpr COLORREF kInk = RGB(10, 20, 30);  // 1971210
// In call text, color2 (red) prints as 255 and color1 (white) as 16777215, in that order.
const DuoPrintMembers kDuo{16, RGB(255, 255, 255), RGB(255, 0, 0)};

// On a 300 × 100 picture every row expects progress 200, except colour diffusion and colour
// three-level, which expect 400.
const Case kCases[] = {
    {32924, Plain{}, "PrintBWOrdered(BayerMatrix4x4, 4)", 200, "モノクロの印刷物（組織的）"},
    {32926, Plain{}, "PrintBWDiffusion()", 200, "モノクロの印刷物（誤差拡散）"},
    {32929, Plain{}, "PrintBWThreeLevel()", 200, "モノクロの印刷物（３値化）"},
    {32925, Plain{}, "PrintColorOrdered(BayerMatrix4x4, 4)", 200, "カラーの印刷物（組織的）"},
    {32927, Plain{}, "PrintColorDiffusion()", 400, "カラーの印刷物（誤差拡散）"},
    {32928, Plain{}, "PrintColorThreeLevel()", 400, "カラーの印刷物（３値化）"},
    {33049, kInk, "PrintMonoOrdered(BayerMatrix4x4, 4, 1971210)", 200, "単一色の印刷物（組織的）"},
    {33050, kInk, "PrintMonoDiffusion(1971210)", 200, "単一色の印刷物（誤差拡散）"},
    {33051, kInk, "PrintMonoThree(1971210)", 200, "単一色の印刷物（３値化）"},
    // The dark colour (color2) first.
    {33059, kDuo, "PrintDuoOrdered(BayerMatrix4x4, 4, 255, 16777215)", 200, "２色の印刷物（組織的）"},
    {33060, kDuo, "PrintDuoDiffusion(255, 16777215)", 200, "２色の印刷物（誤差拡散）"},
    {33061, kDuo, "PrintDuoThree(255, 16777215)", 200, "２色の印刷物（３値化）"},
    {33039, kInk, "ColorStripeH(1971210)", 200, "ストライプ（水平）"},
    {33040, kInk, "ColorStripeV(1971210)", 200, "ストライプ（垂直）"},
    {33041, kInk, "ColorDensityHigh(1971210)", 200, "カラーフィルタ（高濃度）"},
    {33042, kInk, "ColorDensityLow(1971210)", 200, "カラーフィルタ（低濃度）"},
    {33046, kInk, "ColorDensityMid(1971210)", 200, "カラーフィルタ（中濃度）"},
};

}  // namespace

// ExpectPlan compares the call text, progress and text. Every plan in this group both copies and
// frees its source.
TEST(PrintCommandMapping, EveryIdGivesItsKernelProgressAndText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    const EffectPlan plan = Map(c.id, c.members, {300, 100});
    kptest::ExpectPlan(plan, c.calls, c.progress, c.text);
    EXPECT_TRUE(plan.copySource && plan.freeSource);
  }
}

TEST(PrintCommandMapping, RowsCarryPlacesKeysAndModes) {
  // id, mode, menu place, caption; then the picker's profile key.
  const kptest::ExpectedRow expected[] = {
      {32924, -1, "フィルタ/モノクロの印刷物", "組織的"},
      {32926, -1, "フィルタ/モノクロの印刷物", "誤差拡散"},
      {32929, -1, "フィルタ/モノクロの印刷物", "３値化"},
      {32925, -1, "フィルタ/カラーの印刷物", "組織的"},
      {32927, -1, "フィルタ/カラーの印刷物", "誤差拡散"},
      {32928, -1, "フィルタ/カラーの印刷物", "３値化"},
      {33049, -1, "フィルタ/単一色の印刷物", "組織的"},
      {33050, -1, "フィルタ/単一色の印刷物", "誤差拡散"},
      {33051, -1, "フィルタ/単一色の印刷物", "３値化"},
      {33059, 16, "フィルタ/２色の印刷物", "組織的"},
      {33060, 17, "フィルタ/２色の印刷物", "誤差拡散"},
      {33061, 18, "フィルタ/２色の印刷物", "３値化"},
      {33039, -1, "フィルタ/カラーフィルタ", "ストライプ（水平）"},
      {33040, -1, "フィルタ/カラーフィルタ", "ストライプ（垂直）"},
      {33041, -1, "フィルタ/カラーフィルタ", "高濃度"},
      {33046, -1, "フィルタ/カラーフィルタ", "中濃度"},
      {33042, -1, "フィルタ/カラーフィルタ", "低濃度"},
  };
  // Profile keys by row index: only the single-colour prints and the colour patterns have one.
  // 33046 comes before 33042 in the rows, so stripe5 precedes stripe4.
  const char* const keys[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              "soshiki_color", "gosakakusan_color", "sanchi_color", nullptr, nullptr, nullptr,
                              "stripe1", "stripe2", "stripe3", "stripe5", "stripe4"};
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  const auto rows = PrintCommandRows();
  kptest::ExpectRows(rows, expected, tested);
  // Asserted first so the loop below cannot index past keys.
  ASSERT_EQ(rows.size(), std::size(keys));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_STREQ(rows[i].profileKey, keys[i]) << rows[i].id;
  // Each mapping refuses the ids of the other groups.
  EXPECT_FALSE(MapPrintCommand(33049, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapPickedColourCommand(33059, 0, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapDuoPrintCommand(32924, kDuo, {9, 9}).refusal.isEmpty());
}

// The ordered calls hand the kernels the table of the print looks; a
// gradient picture sees every cell of it.
TEST(PrintCommandMapping, OrderedCallsPassTheThresholdTable) {
  // Builds the same 13 × 9 picture with channels varying in x and y, copies it into the source,
  // runs f and returns the pixel bytes. Both sides of a check therefore start from identical
  // input.
  const auto run = [](const std::function<void(CKpImage&)>& f) {
    auto image = kptest::MakeImage(13, 9, [](int x, int y) {
      return kptest::Rgb{BYTE(x * 19 + y), BYTE(y * 28 + x), BYTE((x * y * 7) & 255)};
    });
    image->CopyPixelsToSrc();
    f(*image);
    return kptest::Bytes(*image, image->pixels);
  };
  const struct {
    EffectPlan plan;
    std::function<void(CKpImage&)> direct;
  } checks[] = {
      {MapPrintCommand(32924, {13, 9}), [](CKpImage& i) { i.PrintBWOrdered(kTable, 4); }},
      {MapPrintCommand(32925, {13, 9}), [](CKpImage& i) { i.PrintColorOrdered(kTable, 4); }},
      {MapPickedColourCommand(33049, kInk, {13, 9}), [](CKpImage& i) { i.PrintMonoOrdered(kTable, 4, kInk); }},
      {MapDuoPrintCommand(33059, kDuo, {13, 9}),
       [](CKpImage& i) { i.PrintDuoOrdered(kTable, 4, kDuo.color2, kDuo.color1); }},
  };
  for (const auto& check : checks) {
    SCOPED_TRACE(check.plan.CallText());
    // Each ordered plan is a single call. Matching its bytes against the direct call shows that it
    // hands over kTable with size 4.
    ASSERT_EQ(check.plan.calls.size(), 1u);
    EXPECT_EQ(run(check.plan.calls[0].run), run(check.direct));
  }
}

namespace {

using kptest::WaitCursorShown;

class PrintCommandTest : public kptest::EffectCommandTest {
 protected:
  // Skips the hooks if the base set-up failed fatally. The picker is attached to the document. The
  // hook records each message text, plus whether the frame was enabled and the wait cursor shown
  // at that moment, then answers IDOK.
  void SetUp() override {
    EffectCommandTest::SetUp();
    if (HasFatalFailure()) return;
    doc().colorPicker = &picker;
    previousHook_ = SetMessageBoxHook([this](const QString& text, int) {
      boxes.push_back(text);
      boxFrameEnabled = g_pMainFrame->isEnabled();
      boxWaitCursor = WaitCursorShown();
      return IDOK;
    });
  }
  // Restores the previous hook and detaches the picker before the base tear-down runs.
  void TearDown() override {
    SetMessageBoxHook(previousHook_);
    doc().colorPicker = nullptr;
    EffectCommandTest::TearDown();
  }
  // A picture the main pane shows reduced in fit mode, or one it shows whole.
  void FittedPicture(bool reduced) {
    // In fit mode, 1600 × 1200 must zoom below 1 and 16 × 12 must not. The assertion guards that
    // premise for the tests that follow.
    kptest::SetPictures(reduced ? 1600 : 16, reduced ? 1200 : 12);
    g_pView->fitToWindow = 1;
    g_pView->UpdateZoom();
    g_pView->UpdateScrollSizes();
    ASSERT_EQ(g_pView->zoom < 1.0f, reduced) << g_pView->zoom;
  }
  // The state every command must leave behind: the frame enabled, no wait cursor, and the document
  // not busy.
  void ExpectSettled() {
    EXPECT_TRUE(g_pMainFrame->isEnabled());
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(doc().busy, 0);
  }
  // No history position, no history rows and no file for step 0.
  void ExpectNothingRecorded() {
    EXPECT_EQ(doc().historyPos, -1);
    EXPECT_TRUE(kptest::HistoryRows().isEmpty());
    EXPECT_FALSE(kptest::StepFileExists(0));
  }

  // The tests set its answer. Its initial, frameEnabled, waitCursor and fullOpen values are read
  // back after a run.
  kptest::ScriptedPicker picker;
  std::vector<QString> boxes;
  // Snapshots the hook takes while the latest box is showing.
  bool boxFrameEnabled = false;
  bool boxWaitCursor = false;

 private:
  // The hook in place before SetUp, put back in TearDown.
  MessageBoxHook previousHook_;
};

}  // namespace

TEST_F(PrintCommandTest, PlainPrintRecordsAndSwitchesAReducedFitToActualSizeOnce) {
  // The box appears once. The view leaves fit mode for actual size, with zoom 1 and a total size
  // of 1599 × 1199 for the 1600 × 1200 picture.
  FittedPicture(true);
  const std::vector<BYTE> printed = Expected([](CKpImage& i) { i.PrintBWOrdered(kTable, 4); });
  ASSERT_TRUE(ExecuteCommand(32924));
  EXPECT_EQ(Picture(), printed);
  EXPECT_EQ(kptest::StepBytes(0), printed);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"モノクロの印刷物（組織的）"});
  EXPECT_EQ(boxes, std::vector<QString>{kSwitchToActualSize});
  EXPECT_TRUE(boxFrameEnabled) << "the message comes after the frame is enabled";
  EXPECT_TRUE(boxWaitCursor) << "and before the wait cursor goes";
  EXPECT_EQ(g_pView->fitToWindow, 0);
  EXPECT_EQ(g_pView->zoom, 1.0f);
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(1599, 1199));
  ExpectSettled();

  // At actual size the check stays silent.
  ASSERT_TRUE(ExecuteCommand(32927));
  // Still one box after the second command.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(kptest::HistoryRows(), (QStringList{"モノクロの印刷物（組織的）", "カラーの印刷物（誤差拡散）"}));
}

TEST_F(PrintCommandTest, PictureShownWholeStaysInFitMode) {
  FittedPicture(false);
  // A picture shown whole in fit mode raises no box and keeps fit mode.
  ASSERT_TRUE(ExecuteCommand(32929));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(g_pView->fitToWindow, 1);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"モノクロの印刷物（３値化）"});
}

TEST_F(PrintCommandTest, InkPickerComesFirstAndItsCancelWritesNothing) {
  FittedPicture(true);
  const std::vector<BYTE> before = Picture();
  // The picker's answer is still unset, so this run is the cancelled one.
  ASSERT_TRUE(ExecuteCommand(33049));
  EXPECT_EQ(picker.initial, 0xFFFFFFu) << "white on a fresh profile";
  // The picker runs with the frame disabled and the wait cursor showing, and opens in full.
  EXPECT_FALSE(picker.frameEnabled);
  EXPECT_TRUE(picker.waitCursor);
  EXPECT_TRUE(picker.fullOpen);
  // Cancel leaves soshiki_color unwritten, so the -1 default comes back.
  EXPECT_EQ(GetProfileInt("color", "soshiki_color", -1), -1);
  EXPECT_EQ(Picture(), before);
  ExpectNothingRecorded();
  EXPECT_TRUE(boxes.empty()) << "no actual-size check after a cancel";
  EXPECT_EQ(g_pView->fitToWindow, 1);
  ExpectSettled();

  picker.answer = kInk;
  const std::vector<BYTE> printed = Expected([](CKpImage& i) { i.PrintMonoOrdered(kTable, 4, kInk); });
  ASSERT_TRUE(ExecuteCommand(33049));
  // OK stores the chosen colour as an int under the row's key, soshiki_color.
  EXPECT_EQ(GetProfileInt("color", "soshiki_color", -1), static_cast<int>(kInk));
  EXPECT_EQ(Picture(), printed);
  EXPECT_EQ(kptest::StepBytes(0), printed);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"単一色の印刷物（組織的）"});
  EXPECT_EQ(boxes, std::vector<QString>{kSwitchToActualSize});
  EXPECT_EQ(g_pView->fitToWindow, 0);
  ExpectSettled();

  // The next run offers the colour chosen last; the other keys keep theirs.
  picker.answer.reset();
  // Cancelled again: the picker now starts from the stored kInk. Command 33050 reads
  // gosakakusan_color, which is still unwritten, so it offers white.
  ASSERT_TRUE(ExecuteCommand(33049));
  EXPECT_EQ(picker.initial, kInk);
  ASSERT_TRUE(ExecuteCommand(33050));
  EXPECT_EQ(picker.initial, 0xFFFFFFu);
}

// Colour patterns still open the picker with the frame disabled and store the colour under stripe5
// for 33046. They raise no actual-size box, even on a reduced fit picture.
TEST_F(PrintCommandTest, ColourPatternsNeverSwitchToActualSize) {
  FittedPicture(true);
  picker.answer = kInk;
  const std::vector<BYTE> striped = Expected([](CKpImage& i) { i.ColorDensityMid(kInk); });
  ASSERT_TRUE(ExecuteCommand(33046));
  EXPECT_FALSE(picker.frameEnabled);
  EXPECT_EQ(GetProfileInt("color", "stripe5", -1), static_cast<int>(kInk));
  EXPECT_EQ(Picture(), striped);
  EXPECT_EQ(kptest::StepBytes(0), striped);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"カラーフィルタ（中濃度）"});
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(g_pView->fitToWindow, 1);
  ExpectSettled();
}

// The two-colour dialog runs with the frame disabled; Cancel enables it
// again, OK prints color2 where the picture is dark and color1 where light.
TEST_F(PrintCommandTest, TwoColourDialogRunsInsideTheBeganFrame) {
  FittedPicture(false);
  // The two colours the OK run is expected to print with. ColorGra2 is the dark one.
  WriteProfileInt("color", "ColorGra1", static_cast<int>(RGB(250, 240, 10)));
  WriteProfileInt("color", "ColorGra2", static_cast<int>(RGB(0, 30, 90)));
  // Static so the captureless lambda can record the dialog's mode and the frame state while the
  // dialog is open.
  static int seenMode = -1;
  static bool frameEnabled = true;
  const auto answer = [](int button) {
    Answer<CColorFilterDialog>(
        [](CColorFilterDialog* dialog) {
          seenMode = dialog->mode;
          frameEnabled = g_pMainFrame->isEnabled();
        },
        button);
  };
  answer(IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(33060));
  // 33060 opens the dialog in mode 17, matching its row, with the frame already disabled.
  EXPECT_EQ(seenMode, 17);
  EXPECT_FALSE(frameEnabled);
  ExpectNothingRecorded();
  ExpectSettled();

  // ColorGra2 goes first as the dark colour and ColorGra1 second.
  const std::vector<BYTE> printed =
      Expected([](CKpImage& i) { i.PrintDuoOrdered(kTable, 4, RGB(0, 30, 90), RGB(250, 240, 10)); });
  answer(IDOK);
  ASSERT_TRUE(ExecuteCommand(33059));
  EXPECT_EQ(seenMode, 16);
  EXPECT_EQ(Picture(), printed);
  EXPECT_EQ(kptest::StepBytes(0), printed);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"２色の印刷物（組織的）"});
  ExpectSettled();
}

// The error diffusions leave a picture under 5 pixels either way untouched:
// they say so instead of recording a step that changed nothing.
TEST_F(PrintCommandTest, DiffusionsRefuseAPictureUnderFivePixelsWithoutAStep) {
  // All the diffusion and three-level ids: plain, picked-colour and two-colour alike.
  const int kDiffusions[] = {32926, 32927, 32928, 32929, 33050, 33051, 33060, 33061};
  const auto run = [](int id) {
    // The two-colour ids get a queued OK for their dialog. The picked-colour ids use the
    // picker.answer set below.
    if (id == 33060 || id == 33061) Answer<CColorFilterDialog>([](CColorFilterDialog*) {}, IDOK);
    return ExecuteCommand(id);
  };
  picker.answer = kInk;
  // Each size has a side below 5: 1 × 1, 2 × 1, 1 × 3 and 3 × 3.
  for (const PictureSize size : {PictureSize{1, 1}, PictureSize{2, 1}, PictureSize{1, 3}, PictureSize{3, 3}}) {
    kptest::SetPictures(size.width, size.height);
    for (int id : kDiffusions) {
      SCOPED_TRACE(std::to_string(id) + " on " + std::to_string(size.width) + "x" + std::to_string(size.height));
      boxes.clear();
      const std::vector<BYTE> before = Picture();
      // ExecuteCommand still reports true for a refused run. The refusal shows only as the single
      // box checked below.
      ASSERT_TRUE(run(id));
      EXPECT_EQ(boxes, std::vector<QString>{"画像が小さすぎるため、この効果を実行できません。"});
      EXPECT_EQ(Picture(), before);
      ExpectNothingRecorded();
      ExpectSettled();
    }
  }
  // The ordered dither works on any size.
  EXPECT_TRUE(MapPrintCommand(32924, {1, 1}).refusal.isEmpty());

  // 7 × 5 has both sides at 5 or more, so each of the eight ids adds exactly one step and raises
  // no box.
  kptest::SetPictures(7, 5);
  for (int id : kDiffusions) {
    SCOPED_TRACE(id);
    boxes.clear();
    const int steps = doc().historyLast;
    ASSERT_TRUE(run(id));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(doc().historyLast, steps + 1);
    ExpectSettled();
  }
  // Eight ids give eight history rows.
  EXPECT_EQ(kptest::HistoryRows().size(), 8);
}
