// The spray family: for every id, the kernel call, its arguments, the
// progress range and the text that the dialogs' members give; then the
// commands end to end through their ids.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>
#include <set>
#include <string>
#include <variant>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/SprayCommands.h"
#include "effects/dialogs/mosaic/SprayDialog.h"
#include "effects/dialogs/mosaic/SprayMoveDialog.h"
#include "effects/dialogs/mosaic/spray_modes.h"
#include "support/effect_command_fixture.h"

using namespace effects;

namespace {

using Members = std::variant<SprayMembers, SprayMoveMembers>;

struct Case {
  int id;
  Members members;
  const char* calls;  // empty: refused
  int progress;       // on a picture 300 wide and 100 high
  const char* text;
  bool ownLayers = false;
};

EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* s = std::get_if<SprayMembers>(&m)) return MapSprayCommand(id, *s, picture);
  return MapSprayMoveCommand(id, std::get<SprayMoveMembers>(m), picture);
}

// The dialog after OK with its members as given.
SprayMembers S(int mode, int radius, int angle = 0, COLORREF colour = 0xFFFFFF) {
  return {mode, radius, angle, colour};
}
SprayMoveMembers M(int direction, int radius, int x = 0, int y = 0) { return {direction, radius, x, y}; }

const Case kCases[] = {
    {32911, S(0, 10), "Spray(10)", 200, "スプレー（均等）"},
    {32912, S(1, 10), "GlassCutGrid(10)", 200, "カットガラス（縦横）"},
    {32913, S(2, 10), "GlassBlock(10)", 200, "ブロックガラス"},
    {32989, S(3, 100), "SandPainting(100)", 200, "砂絵"},
    {32990, S(4, 10), "SprayH(10)", 200, "スプレー（水平）"},
    {32991, S(5, 10), "SprayV(10)", 200, "スプレー（垂直）"},
    {32992, S(6, 10), "SprayRisingRight(10)", 200, "スプレー（右上がり）"},
    {32993, S(7, 10), "SprayRisingLeft(10)", 200, "スプレー（左上がり）"},
    {32994, S(8, 10, 0), "SprayAngle(10, 0)", 200, "スプレー（任意の角度）"},
    {32994, S(8, 300, -90), "SprayAngle(300, -90)", 200, "スプレー（任意の角度）"},
    {32996, M(0, 10), "SprayMoveRightToLeft(10)", 200, "スプレー（移動）"},
    {32996, M(1, 10), "SprayMoveLeftToRight(10)", 200, "スプレー（移動）"},
    {32996, M(2, 10), "SprayMoveTopToBottom(10)", 200, "スプレー（移動）"},
    {32996, M(3, 10), "SprayMoveBottomToTop(10)", 200, "スプレー（移動）"},
    {32996, M(4, 10), "SprayMoveFromCenter(10)", 200, "スプレー（移動）"},
    // No click in the preview: the centre (0, 0).
    {32996, M(5, 10), "SprayMoveFromPoint(10, 0, 0)", 200, "スプレー（移動）"},
    // A release beside the picture gives a centre outside it, passed as it is.
    {32996, M(5, 25, -40, 5000), "SprayMoveFromPoint(25, -40, 5000)", 200, "スプレー（移動）"},
    // The band of one row or column, whatever the hidden trackbar holds.
    {32997, S(9, 10, 37), "LinesH(10, 1)", 200, "ライン（水平）"},
    {32998, S(10, 10, 37), "LinesV(10, 1)", 400, "ライン（垂直）"},
    {33000, S(11, 1, 10), "OilPainting(1, 10)", 200, "油絵"},
    {33001, S(12, 10, 10), "LinesH(10, 10)", 200, "ランダム（横）"},
    {33002, S(13, 20, 5), "LinesV(20, 5)", 200, "ランダム（縦）"},
    {33004, S(14, 10), "CutGlassH(10)", 200, "カットガラス（水平）"},
    {33005, S(15, 10), "CutGlassV(10)", 200, "カットガラス（垂直）"},
    {33017, S(16, 50), "NoiseFullColor(50)", 200, "ノイズ（全面カラー）"},
    {33018, S(17, 50), "NoiseFullGray(50)", 200, "ノイズ（全面グレー）"},
    // The dialog's start values: threshold 1 and amount -50.
    {33021, S(18, 1, -50), "EdgeShaded(1, -50)", 200, "エッジ（濃淡で描く）"},
    // The colour value 0x00BBGGRR unchanged; white when none is stored.
    {33022, S(19, 1, 0, 0x00123456), "EdgeGivenColor(1, 1193046)", 200, "エッジ（指定色で描く）"},
    {33047, S(20, 100), "SandPaintingWhiteBase(100, 16777215)", 200, "砂絵（単一色・白ベース）"},
    {33048, S(21, 100, 0, 0x000000FF), "SandPaintingBlackBase(100, 255)", 200, "砂絵（単一色・黒ベース）"},
    {33062, S(22, 10), "Pearl(10)", 900, "パール", true},
    {33063, S(23, 10), "Haze(10)", 900, "もやをかける", true},
    {33064, S(24, 10), "Dull(10)", 900, "くすませる", true},
    {33065, S(25, 10), "SoftGlow(10)", 900, "ほんのり光る", true},
    {33067, S(26, 10, 10), "SprayOutline(10, 10)", 200, "スプレー（輪郭）"},
    {33068, S(27, 10), "EdgeColor(10)", 200, "エッジ（カラーで描く）"},
    {33069, S(28, 10), "SprayWhite(10)", 200, "スプレー（白く）"},
    // Arguments a kernel cannot take: a size that divides, a segment length
    // below 2, a band or a coarseness below 1, a direction outside the list.
    {32911, S(0, 0), "", 200, "スプレー（均等）"},
    {32913, S(2, 0), "", 200, "ブロックガラス"},
    {32997, S(9, 1), "", 200, "ライン（水平）"},
    {33001, S(12, 10, 0), "", 200, "ランダム（横）"},
    {33000, S(11, 3, 0), "", 200, "油絵"},
    {33017, S(16, 0), "", 200, "ノイズ（全面カラー）"},
    {32996, M(6, 10), "", 0, ""},
    {32996, M(0, 0), "", 200, "スプレー（移動）"},
};

}  // namespace

TEST(SprayCommandMapping, EveryIdGivesItsKernelProgressAndText) {
  const PictureSize picture{300, 100};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.calls);
    const EffectPlan plan = Map(c.id, c.members, picture);
    EXPECT_EQ(plan.text.toStdString(), c.text);
    EXPECT_EQ(plan.progressUpper, c.progress);
    // The pyramid blends copy their own source layer and free it themselves.
    EXPECT_EQ(plan.copySource, !c.ownLayers);
    EXPECT_TRUE(plan.freeSource);
    EXPECT_FALSE(plan.changesSize);
    kptest::ExpectCalls(plan, c.calls);
  }
}

TEST(SprayCommandMapping, RowsCarryTheDialogModesAndMenuPlaces) {
  const kptest::ExpectedRow expected[] = {
      {32911, 0, "フィルタ/スプレー", "均等"},
      {32912, 1, "フィルタ/ガラス", "カットガラス（縦横）"},
      {32913, 2, "フィルタ/ガラス", "ブロックガラス"},
      {32989, 3, "フィルタ/アート", "砂絵"},
      {32990, 4, "フィルタ/スプレー", "水平"},
      {32991, 5, "フィルタ/スプレー", "垂直"},
      {32992, 6, "フィルタ/スプレー", "右上がり"},
      {32993, 7, "フィルタ/スプレー", "左上がり"},
      {32994, 8, "フィルタ/スプレー", "任意の角度"},
      {32996, -1, "フィルタ/スプレー", "移動"},
      {32997, 9, "フィルタ/ライン", "水平"},
      {32998, 10, "フィルタ/ライン", "垂直"},
      {33000, 11, "フィルタ/アート", "油絵"},
      {33001, 12, "フィルタ/モザイク", "ランダム（横）"},
      {33002, 13, "フィルタ/モザイク", "ランダム（縦）"},
      {33004, 14, "フィルタ/ガラス", "カットガラス（水平）"},
      {33005, 15, "フィルタ/ガラス", "カットガラス（垂直）"},
      {33017, 16, "フィルタ/ノイズ", "全面カラー"},
      {33018, 17, "フィルタ/ノイズ", "全面グレー"},
      {33021, 18, "フィルタ/エッジ", "濃淡で描く"},
      {33022, 19, "フィルタ/エッジ", "指定色で描く"},
      {33047, 20, "フィルタ/アート", "砂絵（単一色・白ベース）"},
      {33048, 21, "フィルタ/アート", "砂絵（単一色・黒ベース）"},
      {33062, 22, "フィルタ/質感", "パール"},
      {33063, 23, "フィルタ/ぼかし", "もやをかける"},
      {33064, 24, "フィルタ/ぼかし", "くすませる"},
      {33065, 25, "フィルタ/輪郭", "ほんのり光る"},
      {33067, 26, "フィルタ/スプレー", "輪郭"},
      {33068, 27, "フィルタ/エッジ", "カラーで描く"},
      {33069, 28, "フィルタ/スプレー", "白く"},
  };
  const auto rows = SprayCommandRows();
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  kptest::ExpectRows(rows, expected, tested);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The status and history text is the caption the dialog shows in the
    // mode, but for "均等", whose dialog reads "スプレー".
    if (rows[i].mode > 0) {
      const spray::SprayMode* mode = spray::FindSprayMode(rows[i].mode);
      ASSERT_NE(mode, nullptr);
      EXPECT_EQ(MapSprayCommand(rows[i].id, SprayMembers{rows[i].mode, 10, 10}, {300, 100}).text.toStdString(),
                mode->caption);
    }
  }
  // Each mapping refuses the ids of the other dialog.
  EXPECT_FALSE(MapSprayCommand(32996, SprayMembers{}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapSprayMoveCommand(32911, SprayMoveMembers{}, {9, 9}).refusal.isEmpty());
}

TEST(SprayCommandMapping, PicturesTooSmallForTheBlurOrTheWindowAreRefused) {
  // The pyramid blends blur with an 11 x 11 table.
  for (int id : {33062, 33063, 33064, 33065}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(MapSprayCommand(id, S(22, 10), {10, 40}).refusal.toStdString(), kRefusedSmallPicture);
    EXPECT_EQ(MapSprayCommand(id, S(22, 10), {40, 10}).refusal.toStdString(), kRefusedSmallPicture);
    EXPECT_TRUE(MapSprayCommand(id, S(22, 10), {11, 11}).refusal.isEmpty());
  }
  // The oil painting's window of 2 x radius + 1 pixels must fit the picture.
  EXPECT_EQ(MapSprayCommand(33000, S(11, 5, 10), {9, 40}).refusal.toStdString(), kRefusedSmallPicture);
  EXPECT_TRUE(MapSprayCommand(33000, S(11, 5, 10), {10, 10}).refusal.isEmpty());
  // Every other kernel takes a picture of one pixel.
  EXPECT_TRUE(MapSprayCommand(32990, S(4, 300), {1, 1}).refusal.isEmpty());
  EXPECT_TRUE(MapSprayMoveCommand(32996, M(5, 300, -7, 9), {1, 2}).refusal.isEmpty());
}

namespace {

class SprayCommandTest : public kptest::EffectCommandTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    StartWith(24, 18);
  }
  // The spray dialog of the next command: radius and angle set, then closed.
  static void AnswerSpray(int radius, int angle, int button) {
    Answer<CSprayDialog>(
        [=](CSprayDialog* dialog) {
          seenMode = dialog->mode;
          dialog->radiusSlider->setValue(radius);
          dialog->angleSlider->setValue(angle);
        },
        button);
  }
  static inline int seenMode = -1;
};

}  // namespace

// The spray dialog's values reach the kernel; the random result is recorded,
// and undo, redo and a second run after undo give exactly the same picture.
TEST_F(SprayCommandTest, SprayDialogRunsTheKernelAndItsResultRepeats) {
  const std::vector<BYTE> original = Picture();
  AnswerSpray(7, 0, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(32994));
  EXPECT_EQ(seenMode, 8);
  EXPECT_EQ(Picture(), original);
  EXPECT_EQ(g_pDoc->historyPos, 0);
  EXPECT_FALSE(kptest::StepFileExists(1));
  EXPECT_EQ(kptest::HistoryRows(), Rows({}));

  const std::vector<BYTE> sprayed = Expected([](CKpImage& i) { i.SprayAngle(7, 30); });
  AnswerSpray(7, 30, IDOK);
  ASSERT_TRUE(ExecuteCommand(32994));
  EXPECT_EQ(Picture(), sprayed);
  EXPECT_NE(sprayed, original);
  EXPECT_EQ(kptest::StepBytes(1), sprayed);
  EXPECT_EQ(kptest::HistoryRows(), Rows({"スプレー（任意の角度）"}));
  EXPECT_TRUE(base().IsSrcEmpty());

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), original);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), sprayed);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  AnswerSpray(7, 30, IDOK);
  ASSERT_TRUE(ExecuteCommand(32994));
  EXPECT_EQ(Picture(), sprayed) << "the generator starts from the same seed";
  EXPECT_EQ(kptest::StepBytes(1), sprayed);
  EXPECT_EQ(kptest::HistoryRows(), Rows({"スプレー（任意の角度）"}));
}

// "均等" runs the dialog in mode 0 and records the text with its direction.
TEST_F(SprayCommandTest, EvenSprayRecordsItsOwnText) {
  const std::vector<BYTE> sprayed = Expected([](CKpImage& i) { i.Spray(5); });
  AnswerSpray(5, 0, IDOK);
  ASSERT_TRUE(ExecuteCommand(32911));
  EXPECT_EQ(seenMode, 0);
  EXPECT_EQ(Picture(), sprayed);
  EXPECT_EQ(kptest::HistoryRows(), Rows({"スプレー（均等）"}));
}

// The pyramid blends prepare and free their own layers: the picture is the
// kernel's, nothing is freed twice and no layer is left behind.
TEST_F(SprayCommandTest, PearlPreparesItsOwnLayers) {
  ScopedMemberSource<SprayMembers> source([](int mode) { return std::optional(SprayMembers{mode, 6, 0, 0}); });
  base().CopyPixelsToOver();  // a foreground the blend replaces and frees
  const std::vector<BYTE> original = Picture();
  const std::vector<BYTE> pearl = Expected([](CKpImage& i) {
    i.FreeSrc();
    i.Pearl(6);
  });
  ASSERT_TRUE(ExecuteCommand(33062));
  EXPECT_EQ(Picture(), pearl);
  EXPECT_EQ(kptest::StepBytes(1), pearl);
  EXPECT_EQ(kptest::HistoryRows(), Rows({"パール"}));
  EXPECT_TRUE(base().IsSrcEmpty());
  EXPECT_TRUE(base().IsOverEmpty());

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), original);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), pearl);
}

// A picture smaller than the blur's table: the message, and nothing changes.
TEST_F(SprayCommandTest, PearlOnATinyPictureIsRefused) {
  kptest::SetPictures(8, 30);
  ScopedMemberSource<SprayMembers> source([](int mode) { return std::optional(SprayMembers{mode, 6, 0, 0}); });
  const std::vector<BYTE> original = Picture();
  kptest::MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(33065));
  EXPECT_EQ(boxes.texts, std::vector<QString>{kRefusedSmallPicture});
  EXPECT_EQ(Picture(), original);
  EXPECT_EQ(g_pDoc->historyPos, 0);
  EXPECT_EQ(kptest::HistoryRows(), Rows({}));
}

// The spray-move dialog: the direction chosen in its list picks the kernel;
// a centre beside the picture is safe; Cancel changes nothing.
TEST_F(SprayCommandTest, SprayMoveDialogPicksTheKernelByDirection) {
  const std::vector<BYTE> original = Picture();
  auto answer = [](int direction, int x, int y, int button) {
    Answer<CSprayMoveDialog>(
        [=](CSprayMoveDialog* dialog) {
          dialog->directionCombo->setCurrentIndex(direction);
          dialog->radiusSlider->setValue(9);
          dialog->centerX = x;
          dialog->centerY = y;
        },
        button);
  };
  answer(5, -30, 400, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(32996));
  EXPECT_EQ(Picture(), original);
  EXPECT_EQ(kptest::HistoryRows(), Rows({}));

  const std::vector<BYTE> moved = Expected([](CKpImage& i) { i.SprayMoveFromPoint(9, -30, 400); });
  answer(5, -30, 400, IDOK);
  ASSERT_TRUE(ExecuteCommand(32996));
  EXPECT_EQ(Picture(), moved);
  EXPECT_EQ(kptest::StepBytes(1), moved);

  const std::vector<BYTE> down = Expected([](CKpImage& i) { i.SprayMoveTopToBottom(9); });
  answer(2, 0, 0, IDOK);
  ASSERT_TRUE(ExecuteCommand(32996));
  EXPECT_EQ(Picture(), down);
  EXPECT_EQ(kptest::StepBytes(2), down);
  EXPECT_EQ(kptest::HistoryRows(), Rows({"スプレー（移動）", "スプレー（移動）"}));

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), moved);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), down);
}

// The vertical lines on a picture one or two pixels wide, and every command
// of the dialog on a 1 x 1 picture, run without harm.
TEST_F(SprayCommandTest, NarrowPicturesAreSafe) {
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 13}, std::pair{1, 7}}) {
    kptest::SetPictures(w, h);
    for (const EffectCommandRow& row : SprayCommandRows()) {
      if (row.mode < 0) continue;
      SCOPED_TRACE(row.id);
      ScopedMemberSource<SprayMembers> source([](int mode) {
        return std::optional(SprayMembers{mode, mode == 11 ? 0 : 3, 2, 0x00FF00});
      });
      kptest::MessageBoxRecorder boxes;
      ASSERT_TRUE(ExecuteCommand(row.id));
      EXPECT_EQ(base().width, w);
      EXPECT_EQ(base().height, h);
      EXPECT_TRUE(base().IsSrcEmpty());
    }
  }
}
