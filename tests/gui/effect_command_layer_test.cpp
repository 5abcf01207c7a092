// The layer, mask and legacy commands: for every id the calls, their
// arguments, the progress range, the text and the pane shown afterwards;
// end to end through the command id with the dialogs and bitmap files.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <variant>

#include "app/DialogBar.h"
#include "app/Profile.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/LayerCommands.h"
#include "effects/commands/ToneCommands.h"
#include "effects/dialogs/mosaic/AddNoiseDialog.h"
#include "effects/dialogs/mosaic/FillDialog.h"
#include "effects/dialogs/tone/ShakeDialog.h"
#include "effects/previews/blur_filters.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "support/fake_host.h"
#include "support/effect_command_fixture.h"

using namespace effects;
using kptest::Bytes;
using kptest::HistoryRows;
using kptest::MessageBoxRecorder;
using kptest::StepBytes;
using kptest::StepFileExists;

namespace {

// The calls of the legacy sequence around the kernels.
std::string Legacy(const std::string& name, const std::string& kernels) {
  // A non-empty name adds a Status call before each stage. An empty name gives only
  // "DumpSrc(scratch); CopyPixelsToSrc(); FillMask(255); " plus the kernels and ";
  // RestoreSrc(scratch)".
  const bool staged = !name.empty();
  std::string s;
  if (staged) s += "Status(" + name + "　：　編集の準備をしています。); ";
  s += "DumpSrc(scratch); CopyPixelsToSrc(); ";
  if (staged) s += "Status(" + name + "　：　マスクを初期化しています。); ";
  s += "FillMask(255); ";
  if (staged) s += "Status(" + name + "); ";
  // RestoreSrc always closes the sequence, after the last kernel.
  return s + kernels + "; RestoreSrc(scratch)";
}

// Marks a case with no members; Map sends it to MapLegacyPlainCommand.
struct Plain {};
using Members = std::variant<Plain, FillMembers, ColorAdjustMembers, LegacyShakeMembers>;

// listed says whether the step gets a history row. calls is empty for a refusal, and then only the
// refusal is checked.
struct StepCase {
  int id;
  Members members;
  std::string calls;  // empty: refused
  int progress;       // on a picture 40 wide and 30 high
  const char* text;
  bool listed;
};

// Dispatches on the variant's alternative to the mapper for fill, colour adjust, shake or plain
// legacy commands.
EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* f = std::get_if<FillMembers>(&m)) return MapFillCommand(id, *f, picture);
  if (const auto* a = std::get_if<ColorAdjustMembers>(&m)) return MapLegacyAdjustCommand(id, *a, picture);
  if (const auto* s = std::get_if<LegacyShakeMembers>(&m)) return MapLegacyShakeCommand(id, *s, picture);
  return MapLegacyPlainCommand(id, picture);
}

// The names are reused in the expected Status calls and in the rows' texts.
const std::string kShake = "ぶれ";
const std::string kOutline = "輪郭抽出";

// Fill colours are read low byte first: 0x0000FF gives (255, 0, 0) and 0x123456 gives (86, 52,
// 18). The mean-colour row keeps the low byte of each slider: 300 becomes 44 and -1 becomes 255.
// Shake direction 4 takes table 5 and direction 5 takes table 4, both with divisor 4. Direction 6
// is refused. Fill's progress of 60 is twice the height of 30.
const StepCase kStepCases[] = {
    {32807, FillMembers{100, 100, 0x0000FF}, "FillPixelsColor(255, 0, 0)", 60, "塗りつぶし", true},
    {32807, FillMembers{5, 5, 0x123456}, "FillPixelsColor(86, 52, 18)", 60, "塗りつぶし", true},
    {32806, ColorAdjustMembers{2, 10, -20, 100}, Legacy("", "ChangeCMYToOver(10, -20, 100)"), 60, "", false},
    // The low bytes of the mean colour's sliders.
    {32808, ColorAdjustMembers{4, 128, 300, -1}, Legacy("", "ColorAverageToOver(128, 44, 255)"), 60, "", false},
    {32824, LegacyShakeMembers{0}, Legacy(kShake, "Convolve(TurnedOver(ShakeTable(0)), 11, 2)"), 300, "ぶれ", true},
    {32824, LegacyShakeMembers{1}, Legacy(kShake, "Convolve(TurnedOver(ShakeTable(1)), 11, 2)"), 300, "ぶれ", true},
    {32824, LegacyShakeMembers{2}, Legacy(kShake, "Convolve(TurnedOver(ShakeTable(2)), 11, 2)"), 300, "ぶれ", true},
    {32824, LegacyShakeMembers{3}, Legacy(kShake, "Convolve(TurnedOver(ShakeTable(3)), 11, 2)"), 300, "ぶれ", true},
    // 縦横四方 takes the axis taps, 斜め四方 the corners, as the dialog labels them.
    {32824, LegacyShakeMembers{4}, Legacy(kShake, "Convolve(TurnedOver(ShakeTable(5)), 11, 4)"), 300, "ぶれ", true},
    {32824, LegacyShakeMembers{5}, Legacy(kShake, "Convolve(TurnedOver(ShakeTable(4)), 11, 4)"), 300, "ぶれ", true},
    {32824, LegacyShakeMembers{6}, "", 0, "", true},
    {32838, Plain{}, Legacy(kOutline, "Convolve(OutlineTable7, 7, 1)"), 300, "輪郭抽出", true},
    {32839, Plain{}, Legacy("", "Convolve(MeshTable11, 11, 10)"), 60, "", false},
    {32840, Plain{}, Legacy("網目", "Convolve(MeshTable11, 11, 21)"), 300, "網目", false},
    {32876, Plain{},
     Legacy(kOutline, "Convolve(VerticalEdgeTable11, 11, 1); Convolve(VerticalEdgeTable7, 7, 1)"), 300, "輪郭抽出",
     true},
    {32877, Plain{}, Legacy(kOutline, "Convolve(CornerTable7, 7, 1); CopyOverToSrc(); Invert()"), 360, "輪郭抽出",
     true},
};

// need names the layer that must exist before the calls run, and show the pane displayed
// afterwards.
struct LayerCase {
  int id;
  PictureSize picture;
  const char* calls;  // empty: nothing runs
  LayerNeed need;
  int show;
};

// A vertical ramp spans rows 0 to 29 of a picture 30 high, and a horizontal ramp spans columns 0
// to 39. A ramp across a single row or column runs nothing, but a horizontal ramp on a one-row
// picture still spans its 40 columns.
const LayerCase kLayerCases[] = {
    {32774, {40, 30}, "Convolve(DiscTable9, 9, 57)", LayerNeed::Source, kShowAllPanes},
    {32798, {40, 30}, "CopySrcToOver()", LayerNeed::Source, DRAW_OVER},
    {32810, {40, 30}, "ChangeOverRGB(100, 50, 200)", LayerNeed::Over, DRAW_OVER},
    {32811, {40, 30}, "ChangeOverCMY(0, 0, 200)", LayerNeed::Over, DRAW_OVER},
    {32813, {40, 30}, "ChangeOverHSB(100, 50, 30)", LayerNeed::Over, DRAW_OVER},
    {32814, {40, 30}, "ColorOverAverage(100, 200, 250)", LayerNeed::Over, DRAW_OVER},
    {32815, {40, 30}, "ConvolveOver(DiscTable9, 9, 57)", LayerNeed::Over, DRAW_OVER},
    {32799, {40, 30}, "FillMaskRampV(0, 29, 0, 255)", LayerNeed::Base, DRAW_PIXELS},
    {32800, {40, 30}, "FillMaskRampV(0, 29, 255, 0)", LayerNeed::Base, DRAW_PIXELS},
    {32801, {40, 30}, "FillMaskRampH(0, 39, 0, 255)", LayerNeed::Base, DRAW_PIXELS},
    {32802, {40, 30}, "FillMaskRampH(0, 39, 255, 0)", LayerNeed::Base, DRAW_PIXELS},
    // A ramp along a single row or column does nothing.
    {32799, {40, 1}, "", LayerNeed::Base, DRAW_PIXELS},
    {32801, {1, 30}, "", LayerNeed::Base, DRAW_PIXELS},
    {32801, {40, 1}, "FillMaskRampH(0, 39, 0, 255)", LayerNeed::Base, DRAW_PIXELS},
    {1, {40, 30}, "CopySrcToOver(); FillMask(255)", LayerNeed::Base, DRAW_PIXELS},
    {32857, {40, 30}, "MaxOverSrc()", LayerNeed::SourceAndOver, kShowNothing},
};

}  // namespace

// Refused rows stop at the refusal check; accepted rows check every field of the plan.
TEST(LayerCommandMapping, StepCommandsGiveTheirSequenceProgressTextAndRow) {
  const PictureSize picture{40, 30};
  for (const StepCase& c : kStepCases) {
    SCOPED_TRACE(c.id);
    const EffectPlan plan = Map(c.id, c.members, picture);
    if (c.calls.empty()) {
      EXPECT_FALSE(plan.refusal.isEmpty());
      continue;
    }
    EXPECT_EQ(plan.CallText(), c.calls);
    EXPECT_TRUE(plan.refusal.isEmpty());
    EXPECT_EQ(plan.progressUpper, c.progress);
    EXPECT_EQ(plan.text.toStdString(), c.text);
    EXPECT_EQ(plan.listed, c.listed);
    // The legacy sequence copies the current layer itself, after the dump.
    EXPECT_EQ(plan.copySource, c.id == 32807);
    EXPECT_TRUE(plan.freeSource);
  }
  // Pictures smaller than a legacy table are refused.
  EXPECT_EQ(MapLegacyPlainCommand(32838, {6, 30}).refusal, kRefusedSmallPicture);
  EXPECT_TRUE(MapLegacyPlainCommand(32838, {7, 7}).refusal.isEmpty());
  EXPECT_EQ(MapLegacyPlainCommand(32876, {40, 10}).refusal, kRefusedSmallPicture);
  EXPECT_EQ(MapLegacyShakeCommand(32824, {0}, {10, 40}).refusal, kRefusedSmallPicture);
  // 32806 belongs to the colour adjust mapper, so both the plain and the fill mappers refuse it.
  EXPECT_FALSE(MapLegacyPlainCommand(32806, picture).refusal.isEmpty());
  EXPECT_FALSE(MapFillCommand(32806, {}, picture).refusal.isEmpty());
}

TEST(LayerCommandMapping, BareCommandsGiveTheirCallsNeedsAndPane) {
  for (const LayerCase& c : kLayerCases) {
    SCOPED_TRACE(c.id);
    const LayerPlan plan = MapLayerCommand(c.id, c.picture);
    EXPECT_TRUE(plan.refusal.isEmpty());
    EXPECT_EQ(plan.CallText(), c.calls);
    EXPECT_EQ(plan.need, c.need);
    EXPECT_EQ(plan.show, c.show);
  }
  // The 9-tap disc table refuses a side of 8: the width for 32774 and the height for the
  // over-layer version 32815.
  EXPECT_EQ(MapLayerCommand(32774, {8, 30}).refusal, kRefusedSmallPicture);
  EXPECT_EQ(MapLayerCommand(32815, {30, 8}).refusal, kRefusedSmallPicture);
  // The fill id is not one of the bare layer commands.
  EXPECT_FALSE(MapLayerCommand(32807, {40, 30}).refusal.isEmpty());

  // 32843 with the dialog's values: the grid or the random dots.
  LayerPlan noise = MapLegacyNoiseCommand(32843, {0, 2, 50, 1, 2, 3}, {40, 30});
  // Members are type, size, roughness, red, green, blue. The grid call takes the colour, roughness
  // twice, then size twice. The random call takes the colour, size twice, then roughness.
  EXPECT_EQ(noise.CallText(), "AddNoiseGrid(1, 2, 3, 50, 50, 2, 2)");
  EXPECT_EQ(noise.need, LayerNeed::Source);
  EXPECT_EQ(noise.show, kShowNothing);
  noise = MapLegacyNoiseCommand(32843, {1, 3, 100, 255, 255, 0}, {40, 30});
  EXPECT_EQ(noise.CallText(), "AddNoiseRandom(255, 255, 0, 3, 3, 100)");
  // A size of 0 or a roughness of 0 is refused.
  EXPECT_FALSE(MapLegacyNoiseCommand(32843, {1, 0, 100, 0, 0, 0}, {40, 30}).refusal.isEmpty());
  EXPECT_FALSE(MapLegacyNoiseCommand(32843, {1, 3, 0, 0, 0, 0}, {40, 30}).refusal.isEmpty());
}

TEST(LayerCommandMapping, OnlyFillStandsInAMenuWithTheStandardRule) {
  // Every row of LayerCommandRows, in the registry's order.
  const std::vector<int> expected = {32807, 32806, 32808, 32824, 32838, 32839, 32840, 32876, 32877,
                                     32771, 32774, 32780, 32782, 32798, 32810, 32811, 32813, 32814,
                                     32815, 32797, 32799, 32800, 32801, 32802, 1,     32843, 32857};
  const auto rows = LayerCommandRows();
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(rows[i].id, expected[i]);
    EXPECT_NE(rows[i].run, nullptr);
    const bool fill = rows[i].id == 32807;
    // Only the fill has the standard update rule and a menu place; every other row has neither.
    EXPECT_EQ(rows[i].update, fill ? UpdateRule::Filter : UpdateRule::None);
    if (fill) {
      EXPECT_STREQ(rows[i].menuPlace, "編集");
      // The caption keeps its trailing space.
      EXPECT_STREQ(rows[i].caption, "塗りつぶし ");
    } else {
      EXPECT_EQ(rows[i].menuPlace, nullptr);
    }
  }
  // Rows 1 and 2, 32806 and 32808, carry modes 2 and 4, the first ColorAdjustMembers values their
  // mapping cases use.
  EXPECT_EQ(rows[1].mode, 2);
  EXPECT_EQ(rows[2].mode, 4);
}

namespace {

// Runs real commands on a picture 24 wide and 18 high, with a temporary directory for bitmap
// files.
class LayerCommandTest : public kptest::SizedEffectCommandTest<24, 18> {
 protected:
  void SetUp() override {
    SizedEffectCommandTest::SetUp();
    // After a fatal failure in the base SetUp, the directory is not checked.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dir.isValid());
  }
  // The picture f leaves on a copy of the base picture (its layers too).
  std::vector<BYTE> Expected(const std::function<void(CKpImage&)>& f, BYTE* CKpImage::*layer = &CKpImage::pixels) {
    // Black only sets the size; the memcpy overwrites it with the base picture.
    auto copy = kptest::MakeImage(base().width, base().height, [](int, int) { return kptest::Rgb{0, 0, 0}; });
    std::memcpy(copy->pixels, base().pixels, base().LayerBytes());
    // The over layer is copied only when the base has one, so kernels that read it see the same
    // bytes as the command.
    if (base().overPixels) {
      copy->overPixels = copy->AllocLayer();
      std::memcpy(copy->overPixels, base().overPixels, base().LayerBytes());
    }
    // f runs while a kptest::FakeHost is in scope.
    kptest::FakeHost quiet;
    f(*copy);
    // The pointer to member picks which layer's bytes are returned, the picture by default.
    return Bytes(*copy, (*copy).*layer);
  }
  struct History {
    int pos, last;
    QStringList rows;
    std::vector<BYTE> picture;
    friend bool operator==(const History&, const History&) = default;
  };
  // No size field, since these commands keep the picture size.
  History HistoryNow() { return {doc().historyPos, doc().historyLast, HistoryRows(), Picture()}; }
  static void Click(CDialog* dialog, int id) { qobject_cast<QAbstractButton*>(dialog->GetDlgItem(id))->click(); }
  // The pattern picture of that size as a bitmap file, and its bytes as a layer.
  QString Bitmap(const QString& name, int width, int height) {
    // Each call writes a new file into the temporary directory under the given name.
    const QString path = dir.filePath(name);
    EXPECT_TRUE(kptest::WritePicture(path, width, height));
    return path;
  }
  static std::vector<BYTE> PatternLayer(int width, int height) {
    // Layer row r holds pattern row height - 1 - r, so the layer's first row is the pattern's
    // bottom row.
    auto image = kptest::MakeImage(width, height, [height](int x, int row) { return kptest::PatternAt(x, height - 1 - row); });
    return Bytes(*image, image->pixels);
  }
  // Removed with the fixture, so the bitmap files do not outlive the test.
  QTemporaryDir dir;
};

}  // namespace

TEST_F(LayerCommandTest, FillUsesTheDocumentsDialogRecordsAStepAndUndoesCancelChangesNothing) {
  // 0x204080 read low byte first gives the fill colour (0x80, 0x40, 0x20) expected at 669.
  WriteProfileInt("color", "NewSolid", 0x204080);
  CFillDialog* dialog = doc().fillDialog;
  const History before = HistoryNow();
  kptest::OnNextModalOf<CFillDialog>([](CFillDialog* d) { Click(d, IDCANCEL); });
  ASSERT_TRUE(ExecuteCommand(32807));
  EXPECT_EQ(HistoryNow(), before);

  const std::vector<BYTE> original = Picture();
  const std::vector<BYTE> filled = Expected([](CKpImage& i) { i.FillPixelsColor(0x80, 0x40, 0x20); });
  kptest::OnNextModalOf<CFillDialog>([](CFillDialog* d) { Click(d, IDOK); });
  ASSERT_TRUE(ExecuteCommand(32807));
  EXPECT_EQ(Picture(), filled);
  EXPECT_EQ(StepBytes(0), filled);
  EXPECT_EQ(HistoryRows(), QStringList{"塗りつぶし"});
  // Running the fill through OK keeps the document's dialog object rather than replacing it.
  EXPECT_EQ(doc().fillDialog, dialog) << "the document keeps its one dialog";
  EXPECT_TRUE(g_pMainFrame->isEnabled());

  // After another edit, undo must come back to the fill's picture, and redo must not return to the
  // picture from before the fill.
  kptest::EditBase("other", 3);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), filled);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_NE(Picture(), original);
}

TEST_F(LayerCommandTest, LegacyEffectFillsTheMaskKeepsTheScratchStepAndListsItsStep) {
  // A source layer of its own (as in composition mode) goes to the scratch step.
  base().srcPixels = base().AllocLayer();
  std::memset(base().srcPixels, 77, base().LayerBytes());
  const std::vector<BYTE> source = Bytes(base(), base().srcPixels);
  const auto table = kp::tables::OutlineTable7();
  // The expected picture repeats the sequence's steps: the source is taken from the picture, then
  // the 7-tap outline runs with divisor 1.
  const std::vector<BYTE> outlined = Expected([&](CKpImage& i) {
    i.CopyPixelsToSrc();
    i.Convolve(table.data(), 7, 1);
  });
  ASSERT_TRUE(ExecuteCommand(32838));
  EXPECT_EQ(Picture(), outlined);
  EXPECT_EQ(StepBytes(0), outlined);
  EXPECT_EQ(HistoryRows(), QStringList{"輪郭抽出"});
  // RestoreSrc does not leave a source layer on the base.
  EXPECT_TRUE(base().IsSrcEmpty());
  // FillMask(255) in the sequence leaves every mask byte at 255.
  EXPECT_EQ(Bytes(base(), base().maskPixels), std::vector<BYTE>(base().LayerBytes(), 255));
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);
  // The last status text is the effect name followed by the redraw text.
  EXPECT_EQ(g_pMainFrame->statusBar->Item<QLabel>(IDC_PROGRESS_TEXT)->text(), "輪郭抽出　：　表示を更新しています。");
  // Step -1 is the scratch file DumpSrc writes; its bytes must equal the 77-filled source layer.
  QFile scratch(QFile::decodeName(doc().GetHistoryFilePath(-1).c_str()));
  ASSERT_TRUE(scratch.open(QIODevice::ReadOnly));
  const QByteArray dumped = scratch.readAll();
  EXPECT_EQ(std::vector<BYTE>(dumped.begin(), dumped.end()), source);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
  EXPECT_EQ(doc().busy, 0);

  // 網目 writes its step without a row; undo and redo walk it all the same.
  const std::vector<BYTE> mesh = Expected([](CKpImage& i) {
    const auto t = kp::tables::MeshTable11(21);
    i.CopyPixelsToSrc();
    i.Convolve(t.data(), 11, 21);
  });
  ASSERT_TRUE(ExecuteCommand(32840));
  EXPECT_EQ(Picture(), mesh);
  // The mesh step is position 1 although only one row is listed.
  EXPECT_EQ(doc().historyPos, 1);
  EXPECT_EQ(StepBytes(1), mesh);
  EXPECT_EQ(HistoryRows(), QStringList{"輪郭抽出"});
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(Picture(), outlined);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(Picture(), mesh);
}

TEST_F(LayerCommandTest, ShakeDialogDirectionChoosesTheTapsAndCancelChangesNothing) {
  const History before = HistoryNow();
  kptest::OnNextModalOf<CShakeDialog>([](CShakeDialog* d) { Click(d, IDCANCEL); });
  ASSERT_TRUE(ExecuteCommand(32824));
  EXPECT_EQ(HistoryNow(), before);
  EXPECT_FALSE(StepFileExists(0));

  kptest::OnNextModalOf<CShakeDialog>([](CShakeDialog* d) {
    // Direction 4 must reach the kernel as table 5 with divisor 4, as in the mapping row for that
    // direction.
    d->directionRadios[4]->click();  // 縦横四方
    Click(d, IDOK);
  });
  const std::vector<BYTE> shaken = Expected([](CKpImage& i) {
    const auto t = kp::tables::ShakeTable(5);  // the four axis taps
    i.CopyPixelsToSrc();
    i.Convolve(t.data(), 11, 4);
  });
  ASSERT_TRUE(ExecuteCommand(32824));
  EXPECT_EQ(Picture(), shaken);
  EXPECT_EQ(HistoryRows(), QStringList{"ぶれ"});
}

TEST_F(LayerCommandTest, OverLayerColourChangeRecordsTheUnchangedPictureWithoutARow) {
  ScopedMemberSource<ColorAdjustMembers> source(
      [](int mode) { return std::optional(ColorAdjustMembers{mode, 20, -30, 40}); });
  const std::vector<BYTE> picture = Picture();
  // The command computes the over layer from a source copy of the picture, so the expected version
  // does the same.
  const std::vector<BYTE> over = Expected(
      [](CKpImage& i) {
        i.CopyPixelsToSrc();
        i.ChangeCMYToOver(20, -30, 40);
      },
      &CKpImage::overPixels);
  ASSERT_TRUE(ExecuteCommand(32806));
  // The picture itself is unchanged, yet step 0 is written with it and the position moves to 0,
  // with no row.
  EXPECT_EQ(Picture(), picture);
  EXPECT_EQ(Bytes(base(), base().overPixels), over);
  EXPECT_EQ(StepBytes(0), picture);
  EXPECT_EQ(doc().historyPos, 0);
  EXPECT_TRUE(HistoryRows().isEmpty());
  // The fixture's base has no source layer before the command, so no scratch file is written.
  EXPECT_FALSE(StepFileExists(-1)) << "no source layer to keep";
}

TEST_F(LayerCommandTest, BareCommandsNeedTheirLayerAndShowIt) {
  const History before = HistoryNow();
  // Each of these needs a layer the base lacks, so both do nothing and leave the history snapshot
  // unchanged.
  ASSERT_TRUE(ExecuteCommand(32810));  // no over layer: nothing
  ASSERT_TRUE(ExecuteCommand(32774));  // no source layer: nothing
  EXPECT_EQ(HistoryNow(), before);
  EXPECT_TRUE(base().IsOverEmpty());

  // 1: the over layer from the source, fully weighted.
  base().CopyPixelsToSrc();
  // Command 1 copies the source into the over layer and sets every mask byte to 255.
  ASSERT_TRUE(ExecuteCommand(1));
  EXPECT_EQ(Bytes(base(), base().overPixels), Bytes(base(), base().srcPixels));
  EXPECT_EQ(Bytes(base(), base().maskPixels), std::vector<BYTE>(base().LayerBytes(), 255));
  const std::vector<BYTE> changed = Expected([](CKpImage& i) { i.ChangeOverRGB(100, 50, 200); }, &CKpImage::overPixels);
  ASSERT_TRUE(ExecuteCommand(32810));
  EXPECT_EQ(Bytes(base(), base().overPixels), changed);
  EXPECT_EQ(g_pView->drawMode, DRAW_OVER);

  // 32800 fills the mask from 255 at row 0 to 0 at the last row, the reverse of 32799's ramp.
  ASSERT_TRUE(ExecuteCommand(32800));
  CKpImage ramp(base().width, base().height, 0, 0, 0);
  ramp.FillMaskRampV(0, base().height - 1, 255, 0);
  EXPECT_EQ(Bytes(base(), base().maskPixels), Bytes(ramp, ramp.maskPixels));
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);
  // Bare layer commands add no row and keep the history position.
  EXPECT_EQ(HistoryNow().rows, before.rows);
  EXPECT_EQ(doc().historyPos, before.pos);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}

TEST_F(LayerCommandTest, AddNoiseCancelAddsNothingAndOkUsesTheDialogsValues) {
  // The noise commands need a source layer.
  base().CopyPixelsToSrc();
  const std::vector<BYTE> picture = Picture();
  kptest::OnNextModalOf<CAddNoiseDialog>([](CAddNoiseDialog* d) { Click(d, IDCANCEL); });
  ASSERT_TRUE(ExecuteCommand(32843));
  EXPECT_EQ(Picture(), picture);

  LegacyNoiseMembers seen;
  kptest::OnNextModalOf<CAddNoiseDialog>([&](CAddNoiseDialog* d) {
    d->randomRadio->click();
    Click(d, IDOK);
    // The dialog's members are read after OK, so the expected picture uses the values the command
    // saw.
    seen = {d->noiseType, d->size, d->roughness, d->red, d->green, d->blue};
  });
  ASSERT_TRUE(ExecuteCommand(32843));
  EXPECT_EQ(seen.noiseType, 1);
  EXPECT_EQ(Picture(), Expected([&](CKpImage& i) {
              i.CopyPixelsToSrc();
              i.AddNoiseRandom(seen.red, seen.green, seen.blue, seen.size, seen.size, seen.roughness);
            }));
  // Position -1 shows the noise wrote no step.
  EXPECT_EQ(doc().historyPos, -1);
}

TEST_F(LayerCommandTest, NewImageCancelKeepsThePictureAndOkGivesAWorkingPicture) {
  const std::vector<BYTE> picture = Picture();
  WriteProfileInt("color", "NewSolid", 0x00FF00);
  kptest::OnNextModalOf<CFillDialog>([](CFillDialog* d) { Click(d, IDCANCEL); });
  ASSERT_TRUE(ExecuteCommand(32797));
  // Cancel keeps the document's picture and does not leave it without a base image.
  ASSERT_NE(doc().baseImage, nullptr);
  EXPECT_EQ(Picture(), picture);

  // The size is set on the document's fill dialog before it opens, so OK makes a 12 x 9 picture.
  doc().fillDialog->width = 12;
  doc().fillDialog->length = 9;
  kptest::OnNextModalOf<CFillDialog>([](CFillDialog* d) { Click(d, IDOK); });
  ASSERT_TRUE(ExecuteCommand(32797));
  EXPECT_EQ(SizeOf(base()), (PictureSize{12, 9}));
  const auto solid = [](kptest::Rgb c) {
    const auto image = kptest::MakeSolid(12, 9, c);
    return Bytes(*image, image->pixels);
  };
  EXPECT_EQ(Picture(), solid({0, 255, 0}));
  // The new picture also has a source layer equal to it and is shown in the source pane.
  EXPECT_EQ(Bytes(base(), base().srcPixels), Picture());
  EXPECT_EQ(g_pView->drawMode, DRAW_SRC);
  EXPECT_EQ(doc().fillSizeEnabled, 1);
  // Every later command works on the new picture.
  ASSERT_TRUE(ExecuteCommand(32832));
  // 32832's step is each channel of the green picture subtracted from 255, so it ran on the new 12
  // x 9 picture.
  EXPECT_EQ(StepBytes(0), solid({255, 0, 255}));
}

TEST_F(LayerCommandTest, BitmapFilesLoadIntoTheLayersAndFailuresChangeNothing) {
  MessageBoxRecorder boxes;
  // No source layer yet: the mask and foreground loads say so.
  ASSERT_TRUE(ExecuteCommand(32780));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], res::LoadString(IDS_NO_BASE_IMAGE));

  // A file that is no bitmap leaves the picture.
  const QString broken = dir.filePath("broken.bmp");
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a bitmap");
  }
  // A failed open must keep the same base image object, not just equal bytes.
  CKpImage* kept = doc().baseImage;
  kptest::ChooseFileInNextDialog(broken);
  ASSERT_TRUE(ExecuteCommand(32771));
  EXPECT_EQ(doc().baseImage, kept);
  EXPECT_EQ(boxes.texts.back(), res::LoadString(IDS_OPEN_IMAGE_FAILED));

  // The background: source from the file, white foreground, mask 128.
  kptest::ChooseFileInNextDialog(Bitmap("back.bmp", 10, 8));
  ASSERT_TRUE(ExecuteCommand(32771));
  EXPECT_EQ(SizeOf(base()), (PictureSize{10, 8}));
  const std::vector<BYTE> back = PatternLayer(10, 8);
  EXPECT_EQ(Bytes(base(), base().srcPixels), back);
  // After the background load the mask holds 128 everywhere, matching this image's FillMask(128).
  CKpImage grey(10, 8, 0, 0, 0);
  grey.FillMask(128);
  EXPECT_EQ(Bytes(base(), base().maskPixels), Bytes(grey, grey.maskPixels));
  // The background load composes a picture at once rather than leaving pixels unset.
  ASSERT_NE(base().pixels, nullptr) << "the picture is composed at once";

  // A foreground of another size is refused by the loader, the pane stays.
  g_pView->drawMode = DRAW_PIXELS;
  const std::vector<BYTE> over = Bytes(base(), base().overPixels);
  kptest::ChooseFileInNextDialog(Bitmap("small.bmp", 4, 4));
  ASSERT_TRUE(ExecuteCommand(32782));
  // The 4 x 4 file does not match 10 x 8, so the loader's own message is shown and the over layer
  // keeps its bytes.
  EXPECT_EQ(boxes.texts.back(), CKpImage::kSizeDiffersMessage);
  EXPECT_EQ(Bytes(base(), base().overPixels), over);
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);

  kptest::ChooseFileInNextDialog(Bitmap("front.bmp", 10, 8));
  ASSERT_TRUE(ExecuteCommand(32782));
  // Both files hold the same pattern at 10 x 8, so the over layer equals the background's source
  // bytes.
  EXPECT_EQ(Bytes(base(), base().overPixels), back);
  EXPECT_EQ(g_pView->drawMode, DRAW_OVER);

  kptest::ChooseFileInNextDialog(Bitmap("mask.bmp", 10, 8));
  ASSERT_TRUE(ExecuteCommand(32780));
  // The mask file replaces the uniform 128 mask, and the pane switches to the mask.
  EXPECT_NE(Bytes(base(), base().maskPixels), Bytes(grey, grey.maskPixels));
  EXPECT_EQ(g_pView->drawMode, DRAW_MASK);

  // Cancel in the file dialog changes nothing.
  const std::vector<BYTE> mask = Bytes(base(), base().maskPixels);
  g_pView->drawMode = DRAW_PIXELS;
  // An empty path stands for cancelling the file dialog.
  kptest::ChooseFileInNextDialog(QString());
  ASSERT_TRUE(ExecuteCommand(32780));
  EXPECT_EQ(Bytes(base(), base().maskPixels), mask);
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}

namespace {

// One white dot at (15, 15) of a black 31 x 31 picture.
using ShakeDotTest = kptest::SizedEffectCommandTest<31, 31>;

}  // namespace

// Each direction runs the command on the dot and compares every inner pixel with the dialog's
// preview of the same dot.
TEST_F(ShakeDotTest, EveryDirectionGivesThePictureTheDialogsPreviewShows) {
  // Where the preview of each radio lights the dot's copies (x, y from the
  // top left), as the dialog's directions read: 水平, 垂直, 右斜め, 左斜め,
  // 縦横四方 (the axis taps), 斜め四方 (the corners).
  struct Lit {
    BYTE level;
    std::vector<std::pair<int, int>> at;
  };
  // Two copies of the dot get 127 each and four copies get 63 each, all five pixels from the dot
  // along their direction.
  const Lit kLit[6] = {
      {127, {{10, 15}, {20, 15}}},
      {127, {{15, 10}, {15, 20}}},
      {127, {{10, 10}, {20, 20}}},
      {127, {{20, 10}, {10, 20}}},
      {63, {{15, 10}, {10, 15}, {20, 15}, {15, 20}}},
      {63, {{10, 10}, {20, 10}, {10, 20}, {20, 20}}},
  };
  constexpr int kSide = 31;
  const auto dot = [](int x, int y) { return x == 15 && y == 15 ? kptest::Rgb{255, 255, 255} : kptest::Rgb{0, 0, 0}; };
  // The preview buffer is laid out top row first, so the dot is set at (15, 15) counting from the
  // top.
  kp::PreviewBuffer crop(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (dot(x, y).r) std::fill_n(crop.Pixel(x, y), 3, 255);
  for (int direction = 0; direction < 6; ++direction) {
    SCOPED_TRACE(direction);
    for (int row = 0; row < kSide; ++row)
      for (int x = 0; x < kSide; ++x) kptest::SetPixel(base().pixels, kSide, x, row, dot(x, kSide - 1 - row));
    kptest::OnNextModalOf<CShakeDialog>([direction](CShakeDialog* d) {
      d->directionRadios[static_cast<std::size_t>(direction)]->click();
      qobject_cast<QAbstractButton*>(d->GetDlgItem(IDOK))->click();
    });
    ASSERT_TRUE(ExecuteCommand(32824));

    // The preview renders from crop into a copy of it.
    kp::PreviewBuffer preview = crop;
    kp::RenderShakePreview(crop, preview, {direction});
    // The preview whitens the five outer rows and columns; inside them both agree.
    for (int y = 5; y < kSide - 5; ++y)
      for (int x = 5; x < kSide - 5; ++x) {
        // The applied pixel is read at the flipped row so it lines up with the preview's y.
        const kptest::Rgb applied = kptest::GetPixel(base().pixels, kSide, x, kSide - 1 - y);
        const std::uint8_t* shown = preview.Pixel(x, y);
        // The preview stores blue, green and red in that order, so shown[2] is compared with red.
        ASSERT_EQ(applied, (kptest::Rgb{shown[2], shown[1], shown[0]})) << x << "," << y;
        const bool lit = std::find(kLit[direction].at.begin(), kLit[direction].at.end(), std::pair{x, y}) !=
                         kLit[direction].at.end();
        // Every inner pixel not listed for the direction must be black.
        EXPECT_EQ(applied.r, lit ? kLit[direction].level : 0) << x << "," << y;
      }
  }
  // Each of the six runs recorded its own row.
  EXPECT_EQ(HistoryRows(), QStringList(6, "ぶれ"));
}

TEST_F(LayerCommandTest, StepsAfterOnesWithoutARowKeepTheirRowsInStepOrder) {
  // 輪郭抽出 has a row, 網目 writes its step without one; 反転 and
  // グレースケール follow the last row there is.
  for (int id : {32838, 32840, 32832, 32833}) ASSERT_TRUE(ExecuteCommand(id));
  // Four steps, 0 to 3, but only three rows, because 網目 has none.
  EXPECT_EQ(doc().historyPos, 3);
  EXPECT_EQ(HistoryRows(), (QStringList{"輪郭抽出", "反転", "グレースケール"}));
  // The selected row is 2, the last row, not the step position 3.
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(2));

  // Back to the row-less step: the redo step and its row go, the new row
  // again follows 輪郭抽出.
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  // Two undos go back to position 1, the row-less mesh step.
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(doc().historyPos, 1);
  ASSERT_TRUE(ExecuteCommand(32833));
  // The new command replaces the redo steps: the last step becomes 2.
  EXPECT_EQ(doc().historyLast, 2);
  EXPECT_EQ(HistoryRows(), (QStringList{"輪郭抽出", "グレースケール"}));
  // The new row is selected at index 1, right after 輪郭抽出.
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(1));
}

TEST_F(LayerCommandTest, ARowAfterOnlyRowlessStepsGoesWhereAFirstStepsRowGoes) {
  // A row at index 0 stands in for the opened file before any step is recorded.
  g_pMainFrame->AddHistoryText(0, "ファイルを開く ( a.jpg )");
  // Only 32832 of these three adds a row; the two before it write steps without rows.
  for (int id : {32840, 32839, 32832}) ASSERT_TRUE(ExecuteCommand(id));
  EXPECT_EQ(HistoryRows(), (QStringList{"反転", "ファイルを開く ( a.jpg )"}));
  ASSERT_TRUE(ExecuteCommand(32833));
  // The later row goes after the first step's row and still ahead of the file's row.
  EXPECT_EQ(HistoryRows(), (QStringList{"反転", "グレースケール", "ファイルを開く ( a.jpg )"}));
}
