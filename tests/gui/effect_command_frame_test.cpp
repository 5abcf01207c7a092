// The effect command frame, end to end through the command id: each variant
// checked on the picture, the step file, the list row, undo and redo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <new>
#include <vector>

#include "app/ColorDialog.h"
#include "app/Profile.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/PileMetalCommands.h"
#include "effects/commands/ToneCommands.h"
#include "support/effect_command_fixture.h"
#include "support/history_fixture.h"

using effects::EffectCommandRow;
using effects::EffectPlan;
using kptest::Bytes;
using kptest::HistoryRows;
using kptest::MessageBoxRecorder;
using kptest::StepBytes;
using kptest::StepFileExists;

namespace {

// Registered effect ids that these tests drive through ExecuteCommand.
constexpr int kInvert = 32832;
constexpr int kGrayscale = 32833;
constexpr int kBrightness = 32835;
constexpr int kPosterize = 32836;
constexpr int kMoltenMetalGray = 32917;
// Commands of the tests' own.
constexpr int kTestPicker = 39001;
// Test-only ids, bound from kTestRows in SetUp.
constexpr int kTestClosing = 39002;
constexpr int kTestRotate = 39003;
constexpr int kTestThrows = 39004;

// What the test kernels saw of the program while they ran.
struct Seen {
  // Each default differs from what a running kernel records, so a kernel that never ran is
  // noticed. SetUp resets them for each test.
  bool frameEnabled = true;
  bool waitCursor = false;
  int busy = 0;
  int closingSteps = 0;
  bool closingFrameEnabled = false;
  bool closingWaitCursor = false;
};
// Shared by the kernels and the tests because the kernels are plain functions with no capture.
Seen g_seen;

using kptest::WaitCursorShown;

// A kernel that changes no pixels; it samples the frame, the cursor and the busy flag while the
// command runs.
void Look(CKpImage&) {
  g_seen.frameEnabled = g_pMainFrame->isEnabled();
  g_seen.waitCursor = WaitCursorShown();
  g_seen.busy = g_pDoc->busy;
}

// The chosen COLORREF is split into channels for FillPixelsColor, after Look has recorded the
// running state.
EffectPlan FillPlan(int, COLORREF colour, PictureSize picture) {
  EffectPlan plan;
  plan.text = "塗りつぶしテスト";
  // Twice the height, for example 24 on the 12-high fixture picture.
  plan.progressUpper = 2 * picture.height;
  plan.calls.push_back({"Look", Look});
  plan.calls.push_back(EFFECT_CALL(FillPixelsColor, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  return plan;
}

EffectPlan InvertPlan() {
  EffectPlan plan;
  plan.text = "反転テスト";
  plan.calls.push_back(EFFECT_CALL(Invert));
  return plan;
}

// Runs the frame directly with a closing step that records the frame and the cursor at the moment
// it runs.
void RunWithClosingStep(CPictavonDoc& doc, const EffectCommandRow&) {
  effects::FrameOptions options;
  options.closingStep = [] {
    ++g_seen.closingSteps;
    g_seen.closingFrameEnabled = g_pMainFrame->isEnabled();
    g_seen.closingWaitCursor = WaitCursorShown();
  };
  // The plan factory ignores the picture size and always yields InvertPlan.
  effects::RunEffectCommand(doc, [](PictureSize) { return std::optional<EffectPlan>(InvertPlan()); }, options);
}

EffectPlan RotatePlan(int, PictureSize picture) {
  EffectPlan plan;
  plan.text = "回転テスト";
  plan.progressUpper = 2 * picture.height;
  plan.calls.push_back(EFFECT_CALL(Rotate90CW));
  // Tells the frame that the picture's dimensions change, so the pane and the step file get the
  // new size.
  plan.changesSize = true;
  return plan;
}

EffectPlan ThrowingPlan(int, PictureSize) {
  EffectPlan plan = InvertPlan();
  // Appended after Invert, so the throw comes after the run has already changed the picture.
  plan.calls.push_back({"Throw", [](CKpImage&) { throw std::bad_alloc(); }});
  return plan;
}

// Bound in SetUp. Only the picker row has a profile key, under which the chosen colour is stored
// in the "color" section.
constexpr EffectCommandRow kTestRows[] = {
    {.id = kTestPicker, .caption = "picker", .run = effects::RunColorPicker<&FillPlan>, .profileKey = "test_fill"},
    {.id = kTestClosing, .caption = "closing", .run = RunWithClosingStep},
    {.id = kTestRotate, .caption = "rotate", .run = effects::RunPlain<&RotatePlan>},
    {.id = kTestThrows, .caption = "throws", .run = effects::RunPlain<&ThrowingPlan>},
};

using kptest::ScriptedPicker;

// Runs each test on a 16 by 12 picture.
class EffectCommandFrameTest : public kptest::SizedEffectCommandTest<16, 12> {
 protected:
  void SetUp() override {
    SizedEffectCommandTest::SetUp();
    if (HasFatalFailure()) return;
    // Binds the test-only rows so their ids run like registered ones.
    for (const EffectCommandRow& row : kTestRows) doc().BindEffectCommand(row);
    // Replaces the system colour dialog with the scripted picker, which records what it was given.
    doc().colorPicker = &picker;
    g_seen = {};
  }
  void TearDown() override {
    // Cleared so the document keeps no pointer to this fixture's picker after the test.
    doc().colorPicker = nullptr;
    SizedEffectCommandTest::TearDown();
  }
  // The state a finished command leaves around the picture.
  void ExpectSettled() {
    // Frame re-enabled, wait cursor gone, busy cleared and source layer freed.
    EXPECT_TRUE(g_pMainFrame->isEnabled());
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(doc().busy, 0);
    EXPECT_TRUE(base().IsSrcEmpty()) << "the source copy is freed";
  }
  // Everything an unfinished command must leave as it was.
  struct History {
    // profile reads the temp_file counter with -100 as default, so a missing key differs from 0.
    int pos, last, profile;
    QStringList rows;
    std::vector<BYTE> picture;
    friend bool operator==(const History&, const History&) = default;
  };
  History HistoryNow() {
    // The picture bytes are included, so equality also means the image is unchanged.
    return {doc().historyPos, doc().historyLast, GetProfileInt("counter", "temp_file", -100), HistoryRows(), Picture()};
  }

  ScriptedPicker picker;
};

}  // namespace

TEST_F(EffectCommandFrameTest, WithoutDialogRecordsTheKernelsPictureAndUndoRedoWalkIt) {
  const std::vector<BYTE> original = Picture();
  // Expected applies the kernel to a copy of the current picture.
  const std::vector<BYTE> inverted = Expected([](CKpImage& i) { i.Invert(); });
  ASSERT_TRUE(ExecuteCommand(kInvert));
  EXPECT_EQ(Picture(), inverted);
  EXPECT_EQ(StepBytes(0), inverted);
  // The first step takes index 0 as both cursor and last, up from -1.
  EXPECT_EQ(doc().historyPos, 0);
  EXPECT_EQ(doc().historyLast, 0);
  EXPECT_EQ(GetProfileInt("counter", "temp_file", -100), 0);
  EXPECT_EQ(HistoryRows(), QStringList{"反転"});
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(0));
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);
  ExpectSettled();

  const std::vector<BYTE> grey = Expected([](CKpImage& i) { i.Grayscale(); });
  ASSERT_TRUE(ExecuteCommand(kGrayscale));
  EXPECT_EQ(Picture(), grey);
  EXPECT_EQ(StepBytes(1), grey);
  EXPECT_EQ(HistoryRows(), (QStringList{"反転", "グレースケール"}));

  // Undo reloads step 0 and redo reloads step 1.
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), inverted);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), grey);
  EXPECT_NE(original, grey);
}

TEST_F(EffectCommandFrameTest, DialogMembersReachTheKernelAndCancelChangesNothing) {
  int askedMode = -1;
  std::optional<effects::ToneMembers> answer;
  // Stands in for the tone dialog; returning the empty answer acts as Cancel.
  effects::ScopedMemberSource<effects::ToneMembers> source([&](int mode) {
    askedMode = mode;
    g_seen.frameEnabled = g_pMainFrame->isEnabled();
    return answer;
  });

  const History before = HistoryNow();
  ASSERT_TRUE(ExecuteCommand(kBrightness));
  EXPECT_EQ(askedMode, 2);
  // The dialog is asked before the frame is disabled.
  EXPECT_TRUE(g_seen.frameEnabled) << "the dialog runs before the frame is disabled";
  EXPECT_EQ(HistoryNow(), before);
  // Cancel writes no step file.
  EXPECT_FALSE(StepFileExists(0));
  ExpectSettled();

  // Mode 2 with value 30 reaches ChangeBrightness(30).
  answer = effects::ToneMembers{2, 30};
  const std::vector<BYTE> brighter = Expected([](CKpImage& i) { i.ChangeBrightness(30); });
  ASSERT_TRUE(ExecuteCommand(kBrightness));
  EXPECT_EQ(Picture(), brighter);
  EXPECT_EQ(StepBytes(0), brighter);
  EXPECT_EQ(HistoryRows(), QStringList{"明るさ"});
  ExpectSettled();
}

TEST_F(EffectCommandFrameTest, ChainPreparesItsOwnLayersAndLeavesNoOverLayer) {
  effects::ScopedMemberSource<effects::LiquidMembers> source(
      [](int mode) { return std::optional(effects::LiquidMembers{mode, 2, 20}); });
  // Gives the base an over layer that the chain must replace and free.
  base().CopyPixelsToOver();  // a foreground that the chain replaces and frees
  // Expected sequence: two convolutions with the 11-wide pyramid kernel on a fresh over layer,
  // copied back as the source, then MetalGray(60).
  const std::vector<BYTE> molten = Expected([](CKpImage& i) {
    const auto table = kp::tables::PyramidKernel11();
    i.FreeSrc();
    i.CopyPixelsToOver();
    i.ConvolveOver(table.data(), 11, 472);
    i.ConvolveOver(table.data(), 11, 472);
    i.CopyOverToSrc();
    i.FreeOver();
    i.MetalGray(60);
  });
  ASSERT_TRUE(ExecuteCommand(kMoltenMetalGray));
  EXPECT_EQ(Picture(), molten);
  EXPECT_EQ(StepBytes(0), molten);
  // No over layer is left behind.
  EXPECT_TRUE(base().IsOverEmpty());
  EXPECT_EQ(HistoryRows(), QStringList{"溶けた金属（グレー）"});
  ExpectSettled();
}

TEST_F(EffectCommandFrameTest, ColourPickerFirstBeginsBeforeItAndStoresTheChoice) {
  WriteProfileInt("color", "test_fill", 0x123456);
  // With no answer the picker is cancelled.
  picker.answer.reset();
  const History before = HistoryNow();
  ASSERT_TRUE(ExecuteCommand(kTestPicker));
  // The picker starts from the stored profile colour with the full dialog open.
  EXPECT_EQ(picker.initial, 0x123456u);
  EXPECT_TRUE(picker.fullOpen);
  // The picker runs with the frame already disabled and the wait cursor shown, so the frame begins
  // before it.
  EXPECT_FALSE(picker.frameEnabled);
  EXPECT_TRUE(picker.waitCursor);
  EXPECT_EQ(HistoryNow(), before) << "Cancel";
  // Cancel leaves the stored colour.
  EXPECT_EQ(GetProfileInt("color", "test_fill", 0), 0x123456);
  ExpectSettled();

  picker.answer = RGB(10, 20, 30);
  ASSERT_TRUE(ExecuteCommand(kTestPicker));
  // The new choice is written back under test_fill.
  EXPECT_EQ(GetProfileInt("color", "test_fill", 0), static_cast<int>(RGB(10, 20, 30)));
  // A sample pixel at (3, 4) carries the chosen colour.
  EXPECT_EQ(kptest::GetPixel(base().pixels, base().width, 3, 4), (kptest::Rgb{10, 20, 30}));
  EXPECT_EQ(StepBytes(0), Picture());
  EXPECT_EQ(HistoryRows(), QStringList{"塗りつぶしテスト"});
  // Recorded by Look during the run: frame disabled, cursor shown, busy 1.
  EXPECT_FALSE(g_seen.frameEnabled);
  EXPECT_TRUE(g_seen.waitCursor);
  EXPECT_EQ(g_seen.busy, 1);
  ExpectSettled();
}

TEST_F(EffectCommandFrameTest, ClosingStepRunsWithTheFrameEnabledBeforeTheCursorGoes) {
  ASSERT_TRUE(ExecuteCommand(kTestClosing));
  EXPECT_EQ(g_seen.closingSteps, 1);
  // The frame is enabled but the cursor is still shown, so the closing step runs after the frame
  // is re-enabled and before the cursor is restored.
  EXPECT_TRUE(g_seen.closingFrameEnabled);
  EXPECT_TRUE(g_seen.closingWaitCursor);
  EXPECT_EQ(HistoryRows(), QStringList{"反転テスト"});
  ExpectSettled();
}

TEST_F(EffectCommandFrameTest, SizeChangeGivesThePaneItsNewSizes) {
  // Makes step 0 so the rotation becomes step 1 and undo has a step to return to.
  ASSERT_TRUE(ExecuteCommand(kInvert));
  const std::vector<BYTE> before = Picture();
  const std::vector<BYTE> rotated = Expected([](CKpImage& i) { i.Rotate90CW(); });
  ASSERT_TRUE(ExecuteCommand(kTestRotate));
  // 16 by 12 becomes 12 by 16.
  EXPECT_EQ(base().width, 12);
  EXPECT_EQ(base().height, 16);
  EXPECT_EQ(Picture(), rotated);
  CKpImage step;
  // The step file carries the new size.
  step.LoadHistory(doc().GetHistoryFilePath(1));
  EXPECT_EQ(step.width, 12);
  EXPECT_EQ(step.height, 16);
  // Here the view's total size is one less than the picture in each dimension: 11 by 15 for 12 by
  // 16.
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(11, 15));
  ExpectSettled();

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  // Undo restores both the size and the pixels.
  EXPECT_EQ(base().width, 16);
  EXPECT_EQ(Picture(), before);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), rotated);
}

TEST_F(EffectCommandFrameTest, RedoTailGoesBeforeTheNewStep) {
  // Six alternating steps leave pos and last at 5.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(ExecuteCommand(i % 2 ? kGrayscale : kInvert));
  // Three undos leave pos 2 and last 5, with steps 3 to 5 as a redo tail.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  ASSERT_EQ(doc().historyPos, 2);
  ASSERT_EQ(doc().historyLast, 5);
  // The new step drops the tail first and takes index 3, so last becomes 3 and files 4 and 5 are
  // gone.
  ASSERT_TRUE(ExecuteCommand(kInvert));
  EXPECT_EQ(doc().historyPos, 3);
  EXPECT_EQ(doc().historyLast, 3);
  EXPECT_TRUE(StepFileExists(3));
  EXPECT_FALSE(StepFileExists(4));
  EXPECT_FALSE(StepFileExists(5));
  EXPECT_EQ(StepBytes(3), Picture());
  // The rows are the first three plus the new invert.
  EXPECT_EQ(HistoryRows(), (QStringList{"反転", "グレースケール", "反転", "反転"}));
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(3));
}

TEST_F(EffectCommandFrameTest, FailedStepWriteLeavesTheHistoryAndTheProgramUsable) {
  ASSERT_TRUE(ExecuteCommand(kInvert));
  // A folder where the next step file would go: the write fails.
  const QString blocker = QFile::decodeName(doc().GetHistoryFilePath(1).c_str());
  ASSERT_TRUE(QDir().mkpath(blocker));
  History before = HistoryNow();
  MessageBoxRecorder boxes;
  ExecuteCommand(kGrayscale);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(boxes.texts[0].contains("エラー")) << boxes.texts[0].toStdString();
  History after = HistoryNow();
  // Only the history fields are compared, because the picture is cleared from both snapshots.
  before.picture = after.picture = {};
  EXPECT_EQ(after, before);
  ExpectSettled();

  // With the directory gone, the same command records step 1.
  QDir(blocker).removeRecursively();
  ASSERT_TRUE(ExecuteCommand(kGrayscale));
  EXPECT_EQ(doc().historyPos, 1);
  EXPECT_EQ(StepBytes(1), Picture());
}

TEST_F(EffectCommandFrameTest, ExceptionInAKernelLeavesTheProgramUsable) {
  const History before = HistoryNow();
  MessageBoxRecorder boxes;
  ExecuteCommand(kTestThrows);
  EXPECT_EQ(boxes.texts, std::vector<QString>{"メモリが不足しています。"});
  History after = HistoryNow();
  // Rows, cursor and counter are compared field by field, and no step file 0 exists.
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_EQ(after.pos, before.pos);
  EXPECT_EQ(after.profile, before.profile);
  EXPECT_FALSE(StepFileExists(0));
  ExpectSettled();
  // The next command still runs.
  EXPECT_TRUE(ExecuteCommand(kInvert));
}

TEST_F(EffectCommandFrameTest, RefusedArgumentsAreReportedAndKeepTheRedoTail) {
  ASSERT_TRUE(ExecuteCommand(kInvert));
  ASSERT_TRUE(ExecuteCommand(kGrayscale));
  // Undo leaves step 1 on disk as a redo tail.
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  effects::ScopedMemberSource<effects::ToneMembers> source(
      [](int mode) { return std::optional(effects::ToneMembers{mode, 0}); });
  const History before = HistoryNow();
  MessageBoxRecorder boxes;
  // ExecuteCommand still returns true; the refusal shows only as the message.
  ASSERT_TRUE(ExecuteCommand(kPosterize));
  EXPECT_EQ(boxes.texts, std::vector<QString>{effects::kRefusedSetting});
  EXPECT_EQ(HistoryNow(), before);
  // The refusal comes before the tail would be dropped.
  EXPECT_TRUE(StepFileExists(1)) << "the redo tail stays";
  ExpectSettled();
}

TEST_F(EffectCommandFrameTest, UpdateRuleNeedsABaseImageAndNoComposition) {
  std::vector<int> ids;
  // The ids without an update rule stay enabled whatever the state.
  for (const EffectCommandRow* row : effects::AllEffectCommands())
    if (row->update == effects::UpdateRule::Filter) ids.push_back(row->id);
  // Keeps the loops below from passing with nothing to check.
  ASSERT_FALSE(ids.empty());
  for (int id : ids) EXPECT_TRUE(kptest::Enabled(id)) << id;
  doc().compositeMode = 1;
  // The Filter rule disables these in composition mode.
  for (int id : ids) EXPECT_FALSE(kptest::Enabled(id)) << id;
  doc().compositeMode = 0;

  // Sent all the same without a picture, or while another operation runs: nothing happens.
  std::unique_ptr<CKpImage> kept(std::exchange(doc().baseImage, nullptr));
  // Without a base image they are disabled, and a direct RunCommand leaves historyPos at -1.
  for (int id : ids) EXPECT_FALSE(kptest::Enabled(id)) << id;
  g_pDoc->RunCommand(kInvert);
  EXPECT_EQ(doc().historyPos, -1);
  doc().baseImage = kept.release();
  // The same holds while busy.
  doc().busy = 1;
  g_pDoc->RunCommand(kInvert);
  EXPECT_EQ(doc().historyPos, -1);
  doc().busy = 0;
}

TEST_F(EffectCommandFrameTest, EffectsMenuCarriesTheRowsUnderDummyAndStaysUnattached) {
  const res::MenuResource* menu = res::FindMenu(IDR_EFFECTS_MENU);
  ASSERT_NE(menu, nullptr);
  std::vector<std::pair<int, QString>> colour;  // the "色補正" popup: id (0 separator), text
  // -1 means not yet found; colourLevel -2 ends collection for good.
  int dummyLevel = -1, colourLevel = -1;
  std::vector<int> listed;
  for (const res::MenuEntry& e : menu->entries) {
    // Records the level of the "dummy" popup, which must be top level.
    if (e.id == res::kPopup && QString::fromUtf8(e.text) == "dummy") dummyLevel = e.level;
    // The colour popup counts only once dummy has been seen. Entries one level deeper are
    // collected, and the first entry at or above its level sets -2.
    if (dummyLevel >= 0 && e.id == res::kPopup && QString::fromUtf8(e.text) == "色補正") colourLevel = e.level;
    else if (colourLevel >= 0 && e.level == colourLevel + 1) colour.push_back({e.id, e.text ? QString::fromUtf8(e.text) : QString()});
    else if (colourLevel >= 0 && e.level <= colourLevel) colourLevel = -2;
    // Every positive id anywhere in the menu.
    if (e.id > 0) listed.push_back(e.id);
  }
  EXPECT_EQ(dummyLevel, 0);
  const std::vector<std::pair<int, QString>> expected = {
      {32835, "明るさ"},        {32834, "コントラスト"},     {0, ""},           {32803, "色相・彩度"},
      {32805, "カラーバランス"}, {0, ""},                     {32830, "ヒストグラム補正"}, {32831, "ガンマ補正"},
      {0, ""},                  {32837, "二階調"},           {32833, "グレースケール"}, {0, ""},
      {32836, "ポスタリゼーション"}, {32832, "反転"}};
  // Separators appear as id 0 with empty text.
  EXPECT_EQ(colour, expected);
  for (const EffectCommandRow* row : effects::AllEffectCommands()) {
    if (row->menuPlace) {
      // Each row with a menu place is listed exactly once.
      EXPECT_EQ(std::count(listed.begin(), listed.end(), row->id), 1) << row->id;
    }
    // A rule of its own without its handler would leave the command always on.
    EXPECT_EQ(row->update == effects::UpdateRule::Own, row->updateHandler != nullptr) << row->id;
  }

  const res::MenuResource* main = res::FindMenu(IDR_MAINFRAME);
  // No main-menu id is an effect command, so the effects menu is not attached there.
  for (const res::MenuEntry& e : main->entries) EXPECT_EQ(effects::FindEffectCommand(e.id), nullptr) << e.id;
}

TEST_F(EffectCommandFrameTest, ResultImageOfAnotherSizeIsRebuiltBeforeAWholeLayerCopy) {
  delete doc().resultImage;
  doc().resultImage = kptest::MakePattern(5, 3).release();
  // A whole-layer copy is refused between different sizes.
  EXPECT_EQ(doc().CopyBaseToResultSource(), nullptr) << "refused between different sizes";
  // Rebuilds the result at the base size with the base pixels; after that the copy succeeds.
  ASSERT_TRUE(effects::MatchResultToBase(doc()));
  CKpImage& result = *doc().resultImage;
  EXPECT_EQ(SizeOf(result), SizeOf(base()));
  EXPECT_EQ(Bytes(result, result.pixels), Picture());
  ASSERT_NE(doc().CopyBaseToResultSource(), nullptr);
  EXPECT_EQ(Bytes(result, result.srcPixels), Picture());

  delete doc().resultImage;
  doc().resultImage = nullptr;
  // With no result image, MatchResultToBase returns false.
  EXPECT_FALSE(effects::MatchResultToBase(doc()));
}

TEST_F(EffectCommandFrameTest, SystemPickerStaysUsableWhileTheFrameIsDisabled) {
  // A null picker makes the command open the system colour dialog.
  doc().colorPicker = nullptr;
  bool pickerEnabled = false;
  kptest::OnNextModal([&](QWidget* modal) {
    // The modal is enabled although the frame is disabled while a picker runs.
    pickerEnabled = modal->isEnabled();
    static_cast<QDialog*>(modal)->reject();
  });
  ASSERT_TRUE(ExecuteCommand(kTestPicker));
  EXPECT_TRUE(pickerEnabled);
  ExpectSettled();
}

TEST_F(EffectCommandFrameTest, IdleIdsFollowTheUpdateRuleAndDoNothing) {
  // Both ids follow the update rule for composition mode.
  for (int id : {32819, 32863}) {
    EXPECT_TRUE(kptest::Enabled(id)) << id;
    doc().compositeMode = 1;
    EXPECT_FALSE(kptest::Enabled(id)) << id;
    doc().compositeMode = 0;
  }
  const std::vector<BYTE> before = Picture();
  // 32819 has a handler that does nothing; 32863 has none, so ExecuteCommand returns false.
  EXPECT_TRUE(ExecuteCommand(32819)) << "a handler that does nothing";
  EXPECT_FALSE(ExecuteCommand(32863)) << "no handler";
  EXPECT_EQ(Picture(), before);
  // Neither id changes the picture or adds a step.
  EXPECT_EQ(doc().historyPos, -1);
}
