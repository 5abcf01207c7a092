// The one-touch corrections: for every id the abortable kernel, its
// arguments and the history text; end to end through the command id, the
// result image, the text at the top of the list, abort and Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>
#include <cstring>
#include <set>
#include <variant>

#include "effects/commands/CorrectionCommands.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/dialogs/tone/ColorAdjustDialog.h"
#include "effects/dialogs/tone/UnsharpMaskDialog.h"
#include "resources/preview_ids.h"
#include "resources/resource_ids.h"
#include "support/address_space_cap.h"
#include "support/effect_command_fixture.h"
#include "support/repaint_fixture.h"

using namespace effects;
using kptest::Bytes;
using kptest::HistoryRows;
using kptest::MessageBoxRecorder;

namespace {

// The members as the dialog leaves them at these slider positions, with the
// texts it shows beside its sliders.
CorrectionSliderMembers Slider(int mode, int strength, int effect) {
  // Builds the members as the dialog leaves them and takes both history texts from
  // CUnsharpMaskDialog::EchoText. An expected text in kCases therefore matches whatever that
  // function shows for the same mode, slider and value.
  return {mode, strength, effect, CUnsharpMaskDialog::EchoText(mode, IDC_PARAM_SLIDER_1, strength),
          CUnsharpMaskDialog::EchoText(mode, IDC_PARAM_SLIDER_2, effect)};
}

using Members = std::variant<CorrectionSliderMembers, CorrectionBlurMembers, CorrectionAdjustMembers>;

// One mapping expectation: an id, the members handed to the mapper, the kernel call it must
// describe and the history text it must produce.
struct Case {
  int id;
  Members members;
  const char* call;  // empty: refused
  // The expected history text; the blur rows leave it empty because that correction writes no
  // text.
  const char* text;
};

// Chooses the mapper from the variant's alternative, so each Case tests the mapper its dialog's
// members would reach. The last branch is taken only when the members hold the third alternative.
CorrectionPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* s = std::get_if<CorrectionSliderMembers>(&m)) return MapSliderCorrection(id, *s, picture);
  if (const auto* b = std::get_if<CorrectionBlurMembers>(&m)) return MapBlurCorrection(id, *b, picture);
  return MapAdjustCorrection(id, std::get<CorrectionAdjustMembers>(m), picture);
}

// Drives the mapping test and also the check that every registered correction id has a case.
// Worked focus row: Slider(4, 3, 25) gives K = 2 × 3 + 1 = 7 and amount 25 / 10 = 2.5, shown as
// 250%. Strength 6 is refused.
const Case kCases[] = {
    // Focus correction: the kernel of K = 2 strength + 1, the amount in tenths.
    {33113, Slider(4, 1, 1), "UnsharpMask(FocusTable(1), 3, 116, 0.1)", "ピント修正 ( 効果：1 , 強度：10% )"},
    {33113, Slider(4, 2, 7), "UnsharpMask(FocusTable(2), 5, 256, 0.7)", "ピント修正 ( 効果：2 , 強度：70% )"},
    {33113, Slider(4, 3, 25), "UnsharpMask(FocusTable(3), 7, 473, 2.5)", "ピント修正 ( 効果：3 , 強度：250% )"},
    {33113, Slider(4, 4, 10), "UnsharpMask(FocusTable(4), 9, 818, 1)", "ピント修正 ( 効果：4 , 強度：100% )"},
    {33113, Slider(4, 5, 40), "UnsharpMask(FocusTable(5), 11, 1355, 4)", "ピント修正 ( 効果：5 , 強度：400% )"},
    {33113, Slider(4, 6, 1), "", ""},
    {33114, CorrectionBlurMembers{4, 5}, "GaussBlurAbortable(5)", ""},
    {33114, CorrectionBlurMembers{4, 30}, "GaussBlurAbortable(30)", ""},
    // Fine detail at the dialog's start values.
    {33115, Slider(6, 5, 5), "FineDetail(5, 0.5)", "精細 ( 効果：1 , 強度：50% )"},
    {33115, Slider(6, 29, 10), "FineDetail(29, 1)", "精細 ( 効果：25 , 強度：100% )"},
    {33116, Slider(7, 1, 128), "MedianFilter(1, 128)", "美肌 ( 効果：1 , 強度：50% )"},
    {33116, Slider(7, 3, 255), "MedianFilter(3, 255)", "美肌 ( 効果：3 , 強度：100% )"},
    {33117, Slider(8, 6, 128), "MedianFilter(6, 128)", "イラスト ( 効果：3 , 強度：50% )"},
    {33117, Slider(8, 13, 1), "MedianFilter(13, 1)", "イラスト ( 効果：10 , 強度：0% )"},
    {33118, CorrectionAdjustMembers{6, 0, 0, -50, "-50"}, "AdjustYcc(0, 0, -50)", "明るさ ( 効果：-50 )"},
    {33119, CorrectionAdjustMembers{7, 0, 25, 0, "25"}, "AdjustYcc(0, 25, 0)", "鮮やかさ ( 効果：25 )"},
    // Noise removal: threshold 256 - effect.
    {33123, Slider(9, 1, 255), "RemoveNoiseMedian(1, 1)", "ノイズ除去 ( 効果：1 , 強度：100% )"},
    {33123, Slider(9, 3, 1), "RemoveNoiseMedian(3, 255)", "ノイズ除去 ( 効果：3 , 強度：0% )"},
};

}  // namespace

TEST(CorrectionCommandMapping, EveryIdGivesItsAbortableKernelAndHistoryText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    // A 40 by 30 picture is larger than any kernel in the table, whose largest (strength 5) is 11
    // wide, so only the strength-6 row is refused.
    const CorrectionPlan plan = Map(c.id, c.members, {40, 30});
    // A call string with a first character marks a row that must map; an empty one marks a row
    // whose only expectation is a refusal text.
    if (*c.call) {
      EXPECT_EQ(plan.callText, c.call);
      EXPECT_EQ(plan.historyText.toStdString(), c.text);
      EXPECT_TRUE(plan.refusal.isEmpty());
      EXPECT_TRUE(plan.run);
    } else {
      EXPECT_FALSE(plan.refusal.isEmpty());
    }
  }
  // A picture smaller than the focus kernel, and ids of another dialog, are refused.
  EXPECT_EQ(MapSliderCorrection(33113, Slider(4, 3, 1), {6, 30}).refusal, kRefusedSmallPicture);
  // A 7 by 7 picture equals the kernel size and passes, so the size bound is inclusive.
  EXPECT_TRUE(MapSliderCorrection(33113, Slider(4, 3, 1), {7, 7}).refusal.isEmpty());
  // Each mapper refuses ids that belong to another dialog's members, here the adjust id handed to
  // the slider mapper.
  EXPECT_FALSE(MapSliderCorrection(33118, Slider(4, 1, 1), {40, 30}).refusal.isEmpty());
  EXPECT_FALSE(MapBlurCorrection(33113, {4, 5}, {40, 30}).refusal.isEmpty());
  EXPECT_FALSE(MapAdjustCorrection(33114, {}, {40, 30}).refusal.isEmpty());
}

TEST(CorrectionCommandMapping, RowsAreInNoMenuWithTheirDialogModesAndOwnUpdateRule) {
  struct Row {
    int id, mode;
  };
  // Registration order with each id's dialog mode. Modes repeat across dialogs: 6 is both fine
  // detail and brightness.
  const Row expected[] = {{33113, 4}, {33114, 4}, {33115, 6}, {33116, 7},
                          {33117, 8}, {33118, 6}, {33119, 7}, {33123, 9}};
  const auto rows = CorrectionCommandRows();
  // Asserted rather than expected, so the loop below never indexes expected past its end.
  ASSERT_EQ(rows.size(), std::size(expected));
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(rows[i].id, expected[i].id);
    EXPECT_EQ(rows[i].mode, expected[i].mode);
    // No menu place and no toolbars, so these commands are reached only by their id.
    EXPECT_EQ(rows[i].menuPlace, nullptr);
    EXPECT_EQ(rows[i].toolBars, 0u);
    EXPECT_EQ(rows[i].update, UpdateRule::Own);
    // Every registered row must have a case in kCases, so a new correction cannot be added without
    // a mapping expectation.
    EXPECT_TRUE(tested.count(rows[i].id));
  }
}

namespace {

// Runs each test on a 24 by 18 picture.
class CorrectionCommandTest : public kptest::SizedEffectCommandTest<24, 18> {
 protected:
  void SetUp() override {
    SizedEffectCommandTest::SetUp();
    if (HasFatalFailure()) return;
    // Starts with no edit waiting for a commit, so both a correction's 1 and Cancel's unchanged 0
    // can be seen.
    doc().commitState = 0;
  }
  std::vector<BYTE> Base() { return Bytes(*doc().baseImage, doc().baseImage->pixels); }
  std::vector<BYTE> Result() { return Bytes(*doc().resultImage, doc().resultImage->pixels); }
  // The kernel alone on a copy of the base picture.
  std::vector<BYTE> Corrected(const std::function<bool(CKpImage&)>& kernel) {
    // Fills the source layer from the base pixels and lets the kernel write into pixels, which is
    // what is returned. The document's own images are not touched.
    const CKpImage& base = *doc().baseImage;
    CKpImage image;
    image.width = base.width;
    image.height = base.height;
    // Three bytes per pixel, matching the layer bytes copied from the base below.
    image.bytesPerPixel = 3;
    image.srcPixels = image.AllocLayer();
    std::memcpy(image.srcPixels, base.pixels, base.LayerBytes());
    kptest::FakeHost quiet;
    // A kernel that reports failure fails the test here, before its bytes are compared.
    EXPECT_TRUE(kernel(image));
    return Bytes(image, image.pixels);
  }
  // Everything the history holds.
  struct History {
    // Cursor, last index and rows are compared together, so one equality shows the history
    // untouched.
    int pos, last;
    QStringList rows;
    friend bool operator==(const History&, const History&) = default;
  };
  History HistoryNow() { return {doc().historyPos, doc().historyLast, HistoryRows()}; }
  void ClickDialogButton(QDialog* dialog, int id) {
    // Finds the control by its dialog id and clicks it, which drives the same handler as a user's
    // click.
    qobject_cast<QAbstractButton*>(static_cast<CDialog*>(dialog)->GetDlgItem(id))->click();
  }
};

}  // namespace

// Fine detail with the dialog's start values: the history text a user sees first.
TEST_F(CorrectionCommandTest, DialogValuesCorrectTheResultAndTopTheListWithTheShownTexts) {
  const std::vector<BYTE> base = Base();
  const History before = HistoryNow();
  int seenMode = -1;
  // Runs when the next modal CUnsharpMaskDialog opens, records its mode and accepts it at its
  // start values.
  kptest::OnNextModalOf<CUnsharpMaskDialog>([&](CUnsharpMaskDialog* dialog) {
    seenMode = dialog->mode;
    ClickDialogButton(dialog, IDOK);
  });
  ASSERT_TRUE(ExecuteCommand(33115));
  EXPECT_EQ(seenMode, 6);
  EXPECT_EQ(Result(), Corrected([](CKpImage& i) { return i.FineDetail(5.0, 0.5f); }));
  // The correction writes only the result image; the base changes only on commit.
  EXPECT_EQ(Base(), base) << "the base picture waits for a commit";
  EXPECT_EQ(HistoryRows().value(0), "精細 ( 効果：1 , 強度：50% )");
  // The text goes on top of the list without adding a history step.
  EXPECT_EQ(doc().historyPos, before.pos) << "no history step";
  EXPECT_EQ(doc().historyLast, before.last);
  // 1 marks a result waiting for a commit; busy 0 and the hidden processing dialog show that the
  // run finished.
  EXPECT_EQ(doc().commitState, 1);
  EXPECT_EQ(doc().showingBefore, 0);
  EXPECT_EQ(doc().busy, 0);
  EXPECT_FALSE(g_pView->processingDialog->isVisible());

  // Sliders moved: the amount is the effect slider's value at OK.
  kptest::OnNextModalOf<CUnsharpMaskDialog>([&](CUnsharpMaskDialog* dialog) {
    // Strength 2 gives kernel 5 and FocusTable(2); effect 30 gives amount 3.0, shown as 300%.
    dialog->strengthSlider->setValue(2);
    dialog->effectSlider->setValue(30);
    ClickDialogButton(dialog, IDOK);
  });
  ASSERT_TRUE(ExecuteCommand(33113));
  const auto table = kp::tables::FocusTable(2);
  EXPECT_EQ(Result(), Corrected([&](CKpImage& i) { return i.UnsharpMask(table.data(), 5, 256, 3.0f); }));
  EXPECT_EQ(HistoryRows().value(0), "ピント修正 ( 効果：2 , 強度：300% )");
  // The newer text goes on top and pushes the earlier one to row 1.
  EXPECT_EQ(HistoryRows().value(1), "精細 ( 効果：1 , 強度：50% )");
}

TEST_F(CorrectionCommandTest, BrightnessDialogEchoIsTheHistoryText) {
  kptest::OnNextModalOf<CColorAdjustDialog>([&](CColorAdjustDialog* dialog) {
    EXPECT_EQ(dialog->mode, 6);
    // slider3 carries the brightness value: -20 reaches AdjustYcc as its third argument, and the
    // text shows it unchanged.
    dialog->slider3->setValue(-20);
    ClickDialogButton(dialog, IDOK);
  });
  ASSERT_TRUE(ExecuteCommand(33118));
  EXPECT_EQ(Result(), Corrected([](CKpImage& i) { return i.AdjustYcc(0, 0, -20); }));
  EXPECT_EQ(HistoryRows().value(0), "明るさ ( 効果：-20 )");
}

TEST_F(CorrectionCommandTest, CancelChangesNothing) {
  const std::vector<BYTE> result = Result();
  const History before = HistoryNow();
  // One id from each dialog, both cancelled through the generic modal hook.
  for (int id : {33113, 33118}) {
    kptest::OnNextModal([this](QWidget* modal) { ClickDialogButton(static_cast<QDialog*>(modal), IDCANCEL); });
    ASSERT_TRUE(ExecuteCommand(id));
    EXPECT_EQ(Result(), result);
    EXPECT_EQ(HistoryNow(), before);
    EXPECT_EQ(doc().commitState, 0);
    // showingBefore stays at the fixture's 1, while an accepted correction sets it to 0.
    EXPECT_EQ(doc().showingBefore, 1);
  }
}

TEST_F(CorrectionCommandTest, TwoCorrectionsInARowBothStartFromTheBasePicture) {
  // Replaces the dialog and gives every mode strength 1 and effect 255. For noise removal that is
  // threshold 256 - 255 = 1.
  ScopedMemberSource<CorrectionSliderMembers> source([](int mode) { return std::optional(Slider(mode, 1, 255)); });
  ASSERT_TRUE(ExecuteCommand(33123));
  ASSERT_TRUE(ExecuteCommand(33116));
  // The result equals the median applied to the base alone, so the second correction does not
  // start from the first one's result.
  EXPECT_EQ(Result(), Corrected([](CKpImage& i) { return i.MedianFilter(1, 255.0); }));
  // The newest text comes first.
  EXPECT_EQ(HistoryRows().mid(0, 2),
            (QStringList{"美肌 ( 効果：1 , 強度：100% )", "ノイズ除去 ( 効果：1 , 強度：100% )"}));
}

TEST_F(CorrectionCommandTest, QuickBlurWritesNoTextButCanBeCommitted) {
  // Blur radius 4 for any mode.
  ScopedMemberSource<CorrectionBlurMembers> source([](int mode) { return std::optional(CorrectionBlurMembers{mode, 4}); });
  const History before = HistoryNow();
  ASSERT_TRUE(ExecuteCommand(33114));
  const std::vector<BYTE> blurred = Corrected([](CKpImage& i) { return i.GaussBlurAbortable(4.0); });
  EXPECT_EQ(Result(), blurred);
  // No text and no step leave the history untouched. Yet commitState 1 lets ID_COMMIT_EDIT move
  // the blur into the base.
  EXPECT_EQ(HistoryNow(), before);
  EXPECT_EQ(doc().commitState, 1);
  ASSERT_TRUE(ExecuteCommand(ID_COMMIT_EDIT));
  EXPECT_EQ(Base(), blurred);
}

TEST_F(CorrectionCommandTest, AbortRestoresTheResultAndKeepsListAndCommitState) {
  ScopedMemberSource<CorrectionSliderMembers> source([](int mode) { return std::optional(Slider(mode, 2, 100)); });
  // Leaves a result that differs from the base, so restoring the base can be seen.
  ASSERT_TRUE(ExecuteCommand(33116));
  ASSERT_NE(Result(), Base());
  // A sentinel that no command sets, used to show that abort leaves the commit state as it was.
  doc().commitState = -1;
  const History before = HistoryNow();
  MessageBoxRecorder boxes;
  for (int id : {33113, 33123}) {
    // Arms an abort for this one run only; it leaves scope before the next id.
    kptest::AbortAfterLoops abort(1);
    ASSERT_TRUE(ExecuteCommand(id));
  }
  // Abort resets the result to the base, not to the earlier median result.
  EXPECT_EQ(Result(), Base()) << "the right pane shows the base picture again";
  EXPECT_EQ(HistoryNow(), before);
  EXPECT_EQ(doc().commitState, -1);
  EXPECT_EQ(doc().busy, 0);
  // One abort message for each aborted command.
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"処理を中止しました。", "処理を中止しました。"}));
}

TEST_F(CorrectionCommandTest, DisabledWhileBusyOrWithoutAResultImageAndRefusedOnASmallPicture) {
  const std::vector<int> ids = {33113, 33114, 33115, 33116, 33117, 33118, 33119, 33123};
  for (int id : ids) EXPECT_TRUE(kptest::Enabled(id)) << id;
  doc().compositeMode = 1;
  // Unlike filter-rule commands, these stay enabled in composition mode.
  for (int id : ids) EXPECT_TRUE(kptest::Enabled(id)) << "composition mode does not matter: " << id;
  doc().compositeMode = 0;

  // Strength 5 gives an 11-wide focus kernel, used below against a 10 by 10 picture.
  ScopedMemberSource<CorrectionSliderMembers> source([](int mode) { return std::optional(Slider(mode, 5, 1)); });
  const std::vector<BYTE> result = Result();
  doc().busy = 1;
  for (int id : ids) EXPECT_FALSE(kptest::Enabled(id)) << id;
  // Sent directly, so the enabled check is bypassed; while busy the command must leave the result
  // alone.
  doc().RunCommand(33113);
  EXPECT_EQ(Result(), result);
  doc().busy = 0;

  // Takes ownership of the result image so the document has none; release hands it back
  // afterwards.
  std::unique_ptr<CKpImage> kept(std::exchange(doc().resultImage, nullptr));
  for (int id : ids) EXPECT_FALSE(kptest::Enabled(id)) << id;
  doc().RunCommand(33113);
  doc().resultImage = kept.release();

  // 10 by 10 is below the 11-wide kernel, so 33113 is refused with one message and no change of
  // state.
  kptest::SetPictures(10, 10);
  const History before = HistoryNow();
  const std::vector<BYTE> small = Result();
  MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(33113));
  EXPECT_EQ(boxes.texts, std::vector<QString>{kRefusedSmallPicture});
  EXPECT_EQ(Result(), small);
  EXPECT_EQ(HistoryNow(), before);
  EXPECT_EQ(doc().commitState, 0);
}

TEST_F(CorrectionCommandTest, ResultOfAnotherSizeIsRebuiltFromTheBasePicture) {
  delete doc().resultImage;
  // A 7 by 5 result that does not match the 24 by 18 base.
  doc().resultImage = kptest::MakePattern(7, 5).release();
  ScopedMemberSource<CorrectionAdjustMembers> source(
      [](int mode) { return std::optional(CorrectionAdjustMembers{mode, 0, 10, 0, "10"}); });
  ASSERT_TRUE(ExecuteCommand(33119));
  // The correction rebuilt the result at the base size before it ran.
  EXPECT_EQ(SizeOf(*doc().resultImage), SizeOf(*doc().baseImage));
  EXPECT_EQ(Result(), Corrected([](CKpImage& i) { return i.AdjustYcc(0, 10, 0); }));
  EXPECT_EQ(HistoryRows().value(0), "鮮やかさ ( 効果：10 )");
}

// A correction that cannot get its memory ends like any failed command: the
// message, and neither busy nor the processing dialog left behind.
TEST_F(CorrectionCommandTest, AllocationFailureLeavesNoRunningOperationBehind) {
  kptest::SetPictures(3000, 2000);
  CKpImage::FreeLayer(doc().resultImage->srcPixels);
  ScopedMemberSource<CorrectionSliderMembers> source([](int mode) { return std::optional(Slider(mode, 2, 100)); });
  const History before = HistoryNow();
  MessageBoxRecorder boxes;
  {
    // 8 << 20 is 8,388,608 bytes, while one 3000 by 2000 layer at three bytes per pixel is
    // 18,000,000 bytes, so the correction cannot get its memory.
    kptest::AddressSpaceCap cap(8ll << 20);
    // Unless the cap is in place, the failure cannot be forced.
    ASSERT_TRUE(cap.ok());
    // The return value is ignored. The cap ends with the block, so the retry below runs without
    // it.
    ExecuteCommand(33116);
  }
  EXPECT_EQ(boxes.texts, std::vector<QString>{"メモリが不足しています。"});
  EXPECT_EQ(doc().busy, 0);
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
  EXPECT_EQ(HistoryNow(), before);
  // The retry succeeds and adds no second message.
  ASSERT_TRUE(ExecuteCommand(33116)) << "the next correction runs";
  EXPECT_EQ(boxes.texts.size(), 1u);
}
