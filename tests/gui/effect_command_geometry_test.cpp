// The geometry and reduced-image commands: for every id the kernel call, its
// arguments, the progress range and the text; then end to end through the
// command id: a plain mirror, the size changes with every layer at the new
// size and undo and redo restoring the sizes, the refusals, and the reduced
// images that leave the point-editing tolerance alone.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <cstring>
#include <fstream>
#include <set>
#include <variant>

#include "app/Profile.h"
#include "document/PointSensitivityDialog.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/GeometryCommands.h"
#include "effects/dialogs/mosaic/RollDialog.h"
#include "effects/dialogs/tone/SizeDialogs.h"
#include "resources/tone_ids.h"
#include "support/address_space_cap.h"
#include "support/effect_command_fixture.h"

using namespace effects;

namespace {

// Marks a case with no dialog members; Map sends such a row to MapGeometryCommand, which takes
// only the id and the picture size.
struct Plain {};
using Members = std::variant<Plain, ResizeMembers, SmoothReduceMembers, RollMembers, ReducedImageMembers>;

// One row of the mapping table. The same id may appear in several rows with different members, so
// SCOPED_TRACE(c.id) alone does not tell such rows apart.
struct Case {
  int id;
  Members members;
  const char* calls;  // empty: refused
  int progress;       // on a picture 300 wide and 200 high
  const char* text;
  // Checked on refused rows too: the refused resize rows still expect changesSize, so the flag
  // follows the id and not whether the plan runs.
  bool sizeChanges = false;
};

// Dispatches on the variant's alternative to the mapper for that group. Every mapper gets the
// picture size because the progress range, the roll figures and the refusals all depend on it.
EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* r = std::get_if<ResizeMembers>(&m)) return MapResizeCommand(id, *r, picture);
  if (const auto* s = std::get_if<SmoothReduceMembers>(&m)) return MapSmoothReduceCommand(id, *s, picture);
  if (const auto* r = std::get_if<RollMembers>(&m)) return MapRollCommand(id, *r, picture);
  if (const auto* d = std::get_if<ReducedImageMembers>(&m)) return MapReducedImageCommand(id, *d, picture);
  return MapGeometryCommand(id, picture);
}

// Progress is twice the resulting height for flips and resizes: 2 x 200 = 400 unchanged, and 600 x
// 400 gives 800. The smooth reduce to 299 x 7 gives 14. Rolls use the side along their direction,
// width for RollH and height for RollV. For {1, 100, 90} that gives -100 / 300 x 30 = -10 and 90 x
// 300 / 360 = 75, and for {1, 7, 1} the angle 300 / 360 truncates to 0. The resize rows with 30000
// x 30000, width 0 or interpolation 2 are refused, as is a smooth reduce to the full width of 300
// and a reduced image with divisor 0.
const Case kCases[] = {
    {32873, Plain{}, "FlipVertical()", 400, "垂直方向に反転"},
    {32874, Plain{}, "FlipHorizontal()", 400, "水平方向に反転"},
    {32875, Plain{}, "FlipBoth()", 400, "水平・垂直に反転"},
    {32969, Plain{}, "Rotate180()", 400, "180度回転"},
    // 300 x 200 turns to 200 x 300: width + height.
    {32967, Plain{}, "Rotate90CW()", 500, "時計回りに90度回転", true},
    {32968, Plain{}, "Rotate90CCW()", 500, "反時計回りに90度回転", true},
    {33043, Plain{}, "FlipHalfH()", 400, "水平に半分を反転"},
    {33044, Plain{}, "FlipHalfV()", 400, "垂直に半分を反転"},
    {33045, Plain{}, "FlipHalfHV()", 400, "水平・垂直に半分を反転"},
    {33019, Plain{}, "EdgeBlackBase()", 400, "エッジ（黒ベース）"},
    {33020, Plain{}, "EdgeWhiteBase()", 400, "エッジ（白ベース）"},
    // The progress follows the new height.
    {33006, ResizeMembers{0, 600, 400, 0}, "ScaleNearest(600, 400)", 800, "拡大・縮小", true},
    {33006, ResizeMembers{0, 600, 400, 1}, "ScaleBilinear(600, 400)", 800, "拡大・縮小", true},
    {33006, ResizeMembers{0, 300, 200, 1}, "ScaleBilinear(300, 200)", 400, "拡大・縮小", true},
    {33006, ResizeMembers{0, 30000, 30000, 1}, "", 60000, "拡大・縮小", true},
    {33006, ResizeMembers{0, 0, 200, 1}, "", 400, "拡大・縮小", true},
    {33006, ResizeMembers{0, 600, 400, 2}, "", 800, "拡大・縮小", true},
    {33007, SmoothReduceMembers{150, 100, 0xFFFFFF}, "SmoothReduce(150, 100, 16777215)", 200, "綺麗に縮小", true},
    {33007, SmoothReduceMembers{299, 7, 255}, "SmoothReduce(299, 7, 255)", 14, "綺麗に縮小", true},
    {33007, SmoothReduceMembers{300, 100, 0xFFFFFF}, "", 200, "綺麗に縮小", true},
    // Shade factor (-shading / side) x 30 as a double, shift angle x side / 360.
    {33015, RollMembers{1, 0, 0}, "RollH(0, 0)", 400, "ロール（水平）", true},
    {33015, RollMembers{1, 100, 90}, "RollH(-10, 75)", 400, "ロール（水平）", true},
    {33015, RollMembers{1, -100, 360}, "RollH(10, 300)", 400, "ロール（水平）", true},
    {33015, RollMembers{1, 7, 1}, "RollH(-0.7000000000000001, 0)", 400, "ロール（水平）", true},
    // Twice the new height: 4 x (int)(200 / 2 pi).
    {33016, RollMembers{2, 100, 180}, "RollV(-15, 100)", 124, "ロール（垂直）", true},
    {33056, ReducedImageMembers{10}, "ReducedWoven(10)", 400, "縮小画像（織り込む）"},
    // Beyond the shorter side, the divisor is that side, as the kernel takes it.
    {33056, ReducedImageMembers{500}, "ReducedWoven(200)", 400, "縮小画像（織り込む）"},
    {33056, ReducedImageMembers{0}, "", 400, "縮小画像（織り込む）"},
    {33057, ReducedImageMembers{1}, "ReducedTranslucent(1)", 400, "縮小画像（半透明）"},
    {33058, ReducedImageMembers{50}, "ReducedKaleidoscope(50)", 400, "縮小画像（万華鏡）"},
};

}  // namespace

// Every row checks the text, progress, size flag and layer flags, including refused rows; only the
// call text is skipped for refusals.
TEST(GeometryCommandMapping, EveryIdGivesItsKernelProgressAndText) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    const EffectPlan plan = Map(c.id, c.members, {300, 200});
    EXPECT_EQ(plan.text.toStdString(), c.text);
    EXPECT_EQ(plan.progressUpper, c.progress);
    EXPECT_EQ(plan.changesSize, c.sizeChanges);
    // A quarter turn reads the picture itself and writes a new layer.
    EXPECT_EQ(plan.copySource, c.id != 32967 && c.id != 32968);
    EXPECT_TRUE(plan.freeSource);
    // *c.calls tests the first character, so an empty string marks a refused row and a refused
    // plan's CallText is never compared.
    if (*c.calls) {
      EXPECT_EQ(plan.CallText(), c.calls);
      EXPECT_TRUE(plan.refusal.isEmpty());
    } else {
      EXPECT_FALSE(plan.refusal.isEmpty());
    }
  }
  // A size no layer can hold is named as such.
  EXPECT_EQ(MapResizeCommand(33006, {0, 30000, 30000, 0}, {300, 200}).refusal, kRefusedLargePicture);
}

// The rolls' figures on a picture 100 pixels on a side, and the smallest
// picture that still rolls.
TEST(GeometryCommandMapping, RollArithmeticOnSmallPictures) {
  // On a picture 100 wide the horizontal shading 100 gives -100 / 100 x 30 = -30, and shading -100
  // mirrors it to 30.
  EXPECT_EQ(MapRollCommand(33015, {1, 100, 0}, {100, 50}).CallText(), "RollH(-30, 0)");
  EXPECT_EQ(MapRollCommand(33015, {1, -100, 0}, {100, 50}).CallText(), "RollH(30, 0)");
  // The horizontal roll keeps the height of 50, so progress is 2 x 50 = 100.
  EXPECT_EQ(MapRollCommand(33015, {1, 0, 0}, {100, 50}).progressUpper, 100);
  // Vertical roll of a picture 100 high: (int)(100 / 2 pi) = 15, and 4 x 15 = 60.
  EXPECT_EQ(MapRollCommand(33016, {2, 0, 0}, {50, 100}).progressUpper, 60);
  // Seven pixels across the rolled side is the smallest accepted; six is refused for either
  // direction, and only the side being rolled counts.
  EXPECT_EQ(MapRollCommand(33015, {1, 0, 0}, {7, 5}).refusal, "");
  EXPECT_EQ(MapRollCommand(33015, {1, 0, 0}, {6, 50}).refusal, kRefusedSmallPicture);
  EXPECT_EQ(MapRollCommand(33016, {2, 0, 0}, {50, 6}).refusal, kRefusedSmallPicture);
}

// Each expected row lists the id, a second figure that is -1 except for 33006 and the two rolls,
// the menu place and the caption.
TEST(GeometryCommandMapping, RowsCarryPlacesAndModes) {
  const kptest::ExpectedRow expected[] = {
      {32873, -1, "編集", "垂直方向に反転"},     {32874, -1, "編集", "水平方向に反転"},
      {32875, -1, "編集", "水平・垂直に反転"},   {32969, -1, "編集", "180度回転"},
      {32967, -1, "編集", "時計回りに90度回転"}, {32968, -1, "編集", "反時計回りに90度回転"},
      {33043, -1, "編集", "水平に半分を反転"},   {33044, -1, "編集", "垂直に半分を反転"},
      {33045, -1, "編集", "水平・垂直に半分を反転"}, {33006, 0, "編集", "拡大・縮小"},
      {33007, -1, "編集", "綺麗に縮小"},         {33056, -1, "編集", "縮小画像（織り込む）"},
      {33057, -1, "編集", "縮小画像（半透明）"}, {33058, -1, "編集", "縮小画像（万華鏡）"},
      {33019, -1, "フィルタ/エッジ", "黒ベース"}, {33020, -1, "フィルタ/エッジ", "白ベース"},
      {33015, 1, "フィルタ/変形", "ロール（水平）"}, {33016, 2, "フィルタ/変形", "ロール（垂直）"},
  };
  // The ids the mapping table exercises go to ExpectRows together with the expected rows.
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  kptest::ExpectRows(GeometryCommandRows(), expected, tested);
  // Each mapping refuses the ids of the other groups.
  EXPECT_FALSE(MapGeometryCommand(33006, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapResizeCommand(33007, {0, 5, 5, 0}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapSmoothReduceCommand(33006, {5, 5, 0}, {9, 9}).refusal.isEmpty());
  EXPECT_FALSE(MapRollCommand(32873, {1, 0, 0}, {90, 90}).refusal.isEmpty());
  EXPECT_FALSE(MapReducedImageCommand(33015, {5}, {9, 9}).refusal.isEmpty());
}

namespace {

// Runs real commands through the command id on a document whose picture starts 30 wide and 20
// high.
class GeometryCommandTest : public kptest::EffectCommandTest {
 protected:
  GeometryCommandTest() : EffectCommandTest(30, 20) {}
  using EffectCommandTest::Expected;
  // Another layer of the base image after f on a picture of its bytes.
  std::vector<BYTE> Expected(const BYTE* layer, const std::function<void(CKpImage&)>& f) {
    // The image starts black only so it has the base's size; the memcpy then overwrites every byte
    // with the given layer.
    auto copy = kptest::MakeImage(base().width, base().height, [](int, int) { return kptest::Rgb{}; });
    std::memcpy(copy->pixels, layer, base().LayerBytes());
    // The kernels read the source layer, so the copied bytes are put there before f runs, just as
    // the command does.
    copy->CopyPixelsToSrc();
    f(*copy);
    return kptest::Bytes(*copy, copy->pixels);
  }
  // The upper bound of the progress range the last command set.
  static int ProgressUpper() { return (g_pMainFrame->SetProgressRange(0, 1) >> 16) & 0xFFFF; }
  // Loads the saved step file itself, so a test can see that the recorded picture has the new
  // dimensions and not only the live one.
  static PictureSize StepSize(int step) {
    CKpImage read;
    read.LoadHistory(g_pDoc->GetHistoryFilePath(step));
    return SizeOf(read);
  }
  // A snapshot of history position, last step, rows, size and picture. The defaulted == lets one
  // EXPECT_EQ show that a cancelled or refused command changed none of them.
  struct History {
    int pos, last;
    QStringList rows;
    PictureSize size;
    std::vector<BYTE> picture;
    friend bool operator==(const History&, const History&) = default;
  };
  History HistoryNow() { return {doc().historyPos, doc().historyLast, kptest::HistoryRows(), SizeOf(base()), Picture()}; }
  // After any command the frame must be enabled again, the document not busy and the base left
  // without a separate source layer, because every plan here sets freeSource.
  void ExpectSettled() {
    EXPECT_TRUE(g_pMainFrame->isEnabled());
    EXPECT_EQ(doc().busy, 0);
    EXPECT_TRUE(base().IsSrcEmpty());
  }
  // Presses a dialog button by its control id, as a user would.
  static void Click(CDialog* dialog, int id) { qobject_cast<QAbstractButton*>(dialog->GetDlgItem(id))->click(); }
};

}  // namespace

// Each expected picture is computed from the current base before its command runs, so it follows
// the previous step.
TEST_F(GeometryCommandTest, PlainMirrorsRecordTheirPicturesAndUndoRedoWalkThem) {
  const std::vector<BYTE> flipped = Expected([](CKpImage& i) { i.FlipVertical(); });
  ASSERT_TRUE(ExecuteCommand(32873));
  EXPECT_EQ(Picture(), flipped);
  const std::vector<BYTE> half = Expected([](CKpImage& i) { i.FlipHalfHV(); });
  ASSERT_TRUE(ExecuteCommand(33045));
  EXPECT_EQ(Picture(), half);
  EXPECT_EQ(kptest::StepBytes(0), flipped);
  EXPECT_EQ(kptest::StepBytes(1), half);
  EXPECT_EQ(kptest::HistoryRows(), (QStringList{"垂直方向に反転", "水平・垂直に半分を反転"}));
  // Forty is twice the 20-pixel height, for a command that keeps the size.
  EXPECT_EQ(ProgressUpper(), 40);
  ExpectSettled();

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), flipped);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), half);
}

// A quarter turn: the over and mask layers turn with the picture, the pane
// fits the new size, the step holds it and undo brings the old size back.
TEST_F(GeometryCommandTest, QuarterTurnTurnsEveryLayerAndUndoRestoresTheOldSize) {
  // The flip records step 0 at 30 x 20, so the turn becomes step 1 and undo has a picture of the
  // old size to load.
  ASSERT_TRUE(ExecuteCommand(32874));
  const std::vector<BYTE> before = Picture();
  // The over layer gets the picture's bytes and the mask a ramp from 0 at column 0 to 255 at
  // column 29. A ramp is not symmetric, so an unturned mask would differ.
  base().CopyPixelsToOver();
  base().CopyPixelsToMask();
  base().FillMaskRampH(0, 29, 0, 255);
  ASSERT_FALSE(base().IsMaskEmpty());
  // The same quarter turn is applied separately to the picture, the over layer and the mask to get
  // each expected result.
  const auto turn = [](CKpImage& i) { i.Rotate90CW(); };
  const std::vector<BYTE> turned = Expected(turn);
  const std::vector<BYTE> over = Expected(base().overPixels, turn);
  const std::vector<BYTE> mask = Expected(base().maskPixels, turn);
  // With fit-to-window on, the zoom must be recomputed for 20 x 30 after the turn and for 30 x 20
  // after undo.
  g_pView->fitToWindow = 1;
  g_pView->UpdateZoom();

  ASSERT_TRUE(ExecuteCommand(32967));
  EXPECT_EQ(SizeOf(base()), (PictureSize{20, 30}));
  EXPECT_EQ(Picture(), turned);
  EXPECT_EQ(kptest::Bytes(base(), base().overPixels), over);
  EXPECT_EQ(kptest::Bytes(base(), base().maskPixels), mask);
  // A quarter turn's progress is width plus height: 30 + 20 = 50.
  EXPECT_EQ(ProgressUpper(), 50);
  EXPECT_EQ(StepSize(1), (PictureSize{20, 30}));
  EXPECT_EQ(kptest::StepBytes(1), turned);
  EXPECT_EQ(kptest::HistoryRows(), (QStringList{"水平方向に反転", "時計回りに90度回転"}));
  EXPECT_EQ(g_pView->zoom, CImagePane::FitZoom(g_pView->viewport()->size(), 20, 30));
  ExpectSettled();

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(SizeOf(base()), (PictureSize{30, 20}));
  EXPECT_EQ(Picture(), before);
  // Undo reloads the 30 x 20 picture and drops the turned over and mask layers rather than keeping
  // them at 20 x 30.
  EXPECT_TRUE(base().IsOverEmpty() && base().IsMaskEmpty()) << "no layer is left at another size";
  EXPECT_EQ(g_pView->zoom, CImagePane::FitZoom(g_pView->viewport()->size(), 30, 20));
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(SizeOf(base()), (PictureSize{20, 30}));
  EXPECT_EQ(Picture(), turned);

  // Counter-clockwise back: the picture of before the turn.
  ASSERT_TRUE(ExecuteCommand(32968));
  // Turning counter-clockwise after clockwise must give back exactly the picture from before the
  // turn.
  EXPECT_EQ(Picture(), before);
}

TEST_F(GeometryCommandTest, ResizeDialogStartsAtThePictureSizeAndCancelChangesNothing) {
  // Statics let the captureless answer lambda and its handler record what the dialog showed when
  // it opened.
  static int seenMode = -1;
  static QString seenWidth, seenHeight;
  const auto answer = [](const char* width, const char* height, int interpolation, int button) {
    kptest::OnNextModalOf<CResizeDialog>([=](CResizeDialog* d) {
      seenMode = d->mode;
      seenWidth = d->widthEdit->text();
      seenHeight = d->heightEdit->text();
      // The aspect box is cleared before typing, so 45 x 10, which does not keep 30:20, reaches
      // the command as typed.
      d->aspectCheck->setChecked(false);
      d->widthEdit->setText(width);
      d->heightEdit->setText(height);
      d->interpolationCombo->setCurrentIndex(interpolation);
      Click(d, button);
    });
  };
  const History before = HistoryNow();
  // Cancel must leave the whole history snapshot alone and write no step file 0.
  answer("45", "10", 0, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(33006));
  EXPECT_EQ(seenMode, 0);
  EXPECT_EQ(seenWidth, "30");
  EXPECT_EQ(seenHeight, "20");
  EXPECT_EQ(HistoryNow(), before);
  EXPECT_FALSE(kptest::StepFileExists(0));

  // With fit-to-window off, the pane's total size follows the new picture at the current zoom and
  // is checked at 285.
  g_pView->fitToWindow = 0;
  const std::vector<BYTE> resized = Expected([](CKpImage& i) { i.ScaleNearest(45, 10); });
  answer("45", "10", 0, IDOK);
  ASSERT_TRUE(ExecuteCommand(33006));
  EXPECT_EQ(SizeOf(base()), (PictureSize{45, 10}));
  EXPECT_EQ(Picture(), resized);
  EXPECT_EQ(StepSize(0), (PictureSize{45, 10}));
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"拡大・縮小"});
  // Twenty is twice the new height of 10.
  EXPECT_EQ(ProgressUpper(), 20);
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(44, 9));
  ExpectSettled();
}

// Sizes no layer can hold are refused before anything changes; so is a roll
// of a picture too narrow for its cylinder.
TEST_F(GeometryCommandTest, RefusedSizesChangeNothing) {
  // Two flips and an undo leave position 0 with step 1 as a redo tail, so the test can see whether
  // a refusal cuts that tail.
  ASSERT_TRUE(ExecuteCommand(32873));
  ASSERT_TRUE(ExecuteCommand(32874));
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  const History before = HistoryNow();
  kptest::MessageBoxRecorder boxes;
  {
    // Within this scope the member source supplies the values, so no dialog opens. 30000 x 30000
    // is refused as too large.
    ScopedMemberSource<ResizeMembers> source([](int) { return std::optional(ResizeMembers{0, 30000, 30000, 1}); });
    ASSERT_TRUE(ExecuteCommand(33006));
  }
  // Six pixels wide is one below the seven that RollArithmeticOnSmallPictures shows a horizontal
  // roll needs.
  kptest::SetPictures(6, 20);
  // Taken after SetPictures, because the narrow picture itself differs from the earlier snapshot.
  const History narrow = HistoryNow();
  {
    // The row's mode is passed through unchanged; only shading and angle are fixed at 10.
    ScopedMemberSource<RollMembers> source([](int mode) { return std::optional(RollMembers{mode, 10, 10}); });
    ASSERT_TRUE(ExecuteCommand(33015));
    EXPECT_EQ(HistoryNow(), narrow);
  }
  // One box per refusal, in the order the commands ran.
  EXPECT_EQ(boxes.texts, (std::vector<QString>{kRefusedLargePicture, kRefusedSmallPicture}));
  // Neither refusal removed the redo step: its file and historyLast are as before.
  EXPECT_TRUE(kptest::StepFileExists(1)) << "the redo tail stays";
  EXPECT_EQ(doc().historyLast, before.last);
  ExpectSettled();
}

namespace {

}  // namespace

TEST_F(GeometryCommandTest, AllocationFailureLeavesPictureAndHistoryAsTheyWere) {
  ASSERT_TRUE(ExecuteCommand(32873));
  ASSERT_TRUE(ExecuteCommand(32874));
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  // The over layer is given the picture's bytes so the test can check that a failed resize leaves
  // it as it was.
  base().CopyPixelsToOver();
  const History before = HistoryNow();
  kptest::MessageBoxRecorder boxes;
  {
    // 16000 x 16000 is a size a layer may have, but not in this space.
    ScopedMemberSource<ResizeMembers> source([](int) { return std::optional(ResizeMembers{0, 16000, 16000, 0}); });
    // 256ll << 20 is 268,435,456 bytes of address space for the duration of the scope.
    kptest::AddressSpaceCap cap(256ll << 20);
    ASSERT_TRUE(cap.ok());
    // The command's return is not asserted here; only the state it leaves is.
    ExecuteCommand(33006);
  }
  EXPECT_EQ(boxes.texts, std::vector<QString>{"メモリが不足しています。"});
  EXPECT_EQ(HistoryNow(), before);
  EXPECT_TRUE(kptest::StepFileExists(1)) << "the redo tail stays";
  // The over layer still equals the picture because both held the same bytes before the failed
  // resize.
  EXPECT_EQ(kptest::Bytes(base(), base().overPixels), Picture()) << "the over layer as it was";
  ExpectSettled();
  // Redo must still work, showing the redo tail is usable and not just present on disk.
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
}

TEST_F(GeometryCommandTest, RollDialogModeReachesTheKernelAndUndoRestoresTheHeight) {
  // A picture 24 wide and 100 high, so the vertical roll works on a side of 100.
  kptest::SetPictures(24, 100);
  static int seenMode = -1;
  static QString seenTitle;
  kptest::OnNextModalOf<CRollDialog>([](CRollDialog* d) {
    seenMode = d->mode;
    seenTitle = d->windowTitle();
    d->shadingSlider->setValue(50);
    d->angleSlider->setValue(90);
    Click(d, IDOK);
  });
  // The flip records step 0 at 24 x 100, which undo loads at the end.
  ASSERT_TRUE(ExecuteCommand(32873));
  const std::vector<BYTE> before = Picture();
  // Shading 50 on a height of 100 gives -50 / 100 x 30 = -15, and the angle gives 90 x 100 / 360 =
  // 25.
  const std::vector<BYTE> rolled = Expected([](CKpImage& i) { i.RollV(-15.0, 25); });
  ASSERT_TRUE(ExecuteCommand(33016));
  EXPECT_EQ(seenMode, 2);
  EXPECT_EQ(seenTitle, "ロール（垂直）");
  // The new height 30 is 2 x (int)(100 / 2 pi) = 2 x 15.
  EXPECT_EQ(SizeOf(base()), (PictureSize{24, 30}));
  EXPECT_EQ(Picture(), rolled);
  // Sixty is twice the new height of 30.
  EXPECT_EQ(ProgressUpper(), 60);
  EXPECT_EQ(kptest::HistoryRows(), (QStringList{"垂直方向に反転", "ロール（垂直）"}));
  ExpectSettled();
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(SizeOf(base()), (PictureSize{24, 100}));
  EXPECT_EQ(Picture(), before);
}

TEST_F(GeometryCommandTest, SmoothReduceLeavesTheColourOutAndEveryLayerAtTheNewSize) {
  // The over layer gets the picture's bytes so the check at 376 shows it is reduced to 10 x 7
  // alongside the picture.
  base().CopyPixelsToOver();
  const std::vector<BYTE> reduced = Expected([](CKpImage& i) { i.SmoothReduce(10, 7, RGB(0, 0, 0)); });
  // RGB(0, 0, 0) is 0, so the over layer is expected to go through the same reduction with the
  // same colour value as the picture.
  const std::vector<BYTE> over = Expected(base().overPixels, [](CKpImage& i) { i.SmoothReduce(10, 7, 0); });
  ScopedMemberSource<SmoothReduceMembers> source(
      [](int) { return std::optional(SmoothReduceMembers{10, 7, RGB(0, 0, 0)}); });
  ASSERT_TRUE(ExecuteCommand(33007));
  EXPECT_EQ(SizeOf(base()), (PictureSize{10, 7}));
  EXPECT_EQ(Picture(), reduced);
  EXPECT_EQ(kptest::Bytes(base(), base().overPixels), over);
  EXPECT_EQ(kptest::StepBytes(0), reduced);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"綺麗に縮小"});
  ExpectSettled();
}

// The reduced images borrow the point-sensitivity dialog for their divisor:
// neither a moved slider nor OK changes the point-editing tolerance.
TEST_F(GeometryCommandTest, ReducedImageDivisorLeavesThePointToleranceAlone) {
  // The tolerance is set to 7 so the dialog's starting slider value and the value after OK can
  // both be checked against it.
  WriteProfileInt("c_limit_distance", "c_limit_distance", 7);
  static QString seenTitle;
  static int seenStart = -1;
  const auto answer = [](int divisor, int button) {
    kptest::OnNextModalOf<CPointSensitivityDialog>([=](CPointSensitivityDialog* d) {
      seenTitle = d->windowTitle();
      // The first slider in the dialog carries the divisor.
      QSlider* slider = d->findChild<QSlider*>();
      seenStart = slider->value();
      slider->setValue(divisor);
      // The repaint happens before the button press, so the final tolerance check also covers a
      // paint with the moved slider.
      d->repaint();
      Click(d, button);
    });
  };
  const History before = HistoryNow();
  // Cancel with the slider moved to 3 must leave the tolerance at 7 and the history unchanged.
  answer(3, IDCANCEL);
  ASSERT_TRUE(ExecuteCommand(33058));
  EXPECT_EQ(seenTitle, "ライン上へのポイント追加の感度");
  EXPECT_EQ(seenStart, 7);
  EXPECT_EQ(HistoryNow(), before);
  EXPECT_EQ(GetProfileInt("c_limit_distance", "c_limit_distance", -1), 7);

  // The divisor 4 chosen on the slider must reach the kernel as it stands.
  const std::vector<BYTE> tiled = Expected([](CKpImage& i) { i.ReducedKaleidoscope(4); });
  answer(4, IDOK);
  ASSERT_TRUE(ExecuteCommand(33058));
  EXPECT_EQ(Picture(), tiled);
  EXPECT_EQ(kptest::StepBytes(0), tiled);
  EXPECT_EQ(kptest::HistoryRows(), QStringList{"縮小画像（万華鏡）"});
  // OK with 4 on the slider still leaves the stored tolerance at 7.
  EXPECT_EQ(GetProfileInt("c_limit_distance", "c_limit_distance", -1), 7);
  ExpectSettled();
}
