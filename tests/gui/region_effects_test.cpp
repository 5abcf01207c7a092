// Region effects as document commands: the result image changes inside the
// outline only, the name tops the history list, no step file is written.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <cstring>

#include "effects/dialogs/mosaic/SprayDialog.h"
#include "effects/dialogs/mosaic/TileMosaicDialog.h"
#include "effects/dialogs/tone/BlurDialog.h"

#include "app/CommandRouting.h"
#include "app/Profile.h"
#include "resources/region_effect_ids.h"
#include "support/history_fixture.h"
#include "support/point_fixture.h"
#include "support/repaint_fixture.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

// Four points inside the 30x20 pictures that SetUp creates, so the outlined region lies within the
// image.
const std::vector<POINT> kOutline = {{2, 3}, {25, 2}, {20, 17}, {4, 15}};

class RegionEffectTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A fatal failure in the shell setup stops here, before g_pDoc is used.
    if (HasFatalFailure()) return;
    kptest::SetPictures(30, 20);
    kptest::SetOutline(kOutline);
    // The picker is a fixture member, so the document's pointer to it stays valid for the whole
    // test.
    g_pDoc->colorPicker = &picker;
  }
  CPictavonDoc& Doc() { return *g_pDoc; }
  std::vector<BYTE> ResultPicture() { return kptest::Bytes(*Doc().resultImage, Doc().resultImage->pixels); }
  std::vector<BYTE> BasePicture() { return kptest::Bytes(*Doc().baseImage, Doc().baseImage->pixels); }
  // What the core tool gives on the base picture for the outline.
  std::vector<BYTE> CoreResult(const CPictavonDoc::RegionTool& tool) {
    const CKpImage& base = *Doc().baseImage;
    // Builds a fresh image of the base's size and copies the base pixels into its source layer. It
    // then builds the outline from the document's points and the base height and runs the tool.
    // The returned pixels layer is what the command is expected to leave in the result picture.
    CKpImage img;
    img.width = base.width;
    img.height = base.height;
    img.srcPixels = img.AllocLayer();
    std::memcpy(img.srcPixels, base.pixels, base.LayerBytes());
    const kp::BufferOutline outline(Doc().pointSet.points, base.height);
    RECT box = outline.box;
    kptest::FakeHost quiet;
    // The box starts as the outline's bounding box and is handed to the tool by pointer.
    EXPECT_TRUE(tool(img, outline.region, &box));
    return kptest::Bytes(img, img.pixels);
  }
  kptest::FakeColorPicker picker;
};

// A named function and a captureless lambda both convert to RegionTool, as the cases below use.
bool Invert(CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.InvertRegion(r, b); }

}  // namespace

TEST_F(RegionEffectTest, EffectChangesTheResultInsideTheOutlineAndTopsTheHistoryList) {
  struct Case {
    int id;
    const char* name;
    CPictavonDoc::RegionTool tool;
  } cases[] = {
      {ID_REGION_INVERT, "反転", Invert},
      {ID_REGION_FILL_AVERAGE, "最適色で塗りつぶし",
       [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.FillRegionAverage(r, b); }},
  };
  for (const Case& c : cases) {
    const auto base = BasePicture();
    // historyLast is read before the command so that the check below can show no history step was
    // added.
    const int steps = Doc().historyLast;
    MessageBoxRecorder boxes;
    ASSERT_TRUE(ExecuteCommand(c.id)) << c.name;
    EXPECT_EQ(ResultPicture(), CoreResult(c.tool)) << c.name;
    EXPECT_EQ(BasePicture(), base) << "the base picture waits for a commit";
    // QList::value returns an empty string when the list is empty, so this check also fails when
    // nothing was listed.
    EXPECT_EQ(kptest::HistoryRows().value(0), c.name);
    EXPECT_EQ(Doc().historyLast, steps) << "no history step";
    EXPECT_EQ(Doc().commitState, 1);
    EXPECT_EQ(Doc().showingBefore, 0);
    EXPECT_EQ(Doc().busy, 0);
    EXPECT_TRUE(boxes.texts.empty());
  }
}

TEST_F(RegionEffectTest, EveryRunStartsFromTheBasePictureUntilACommit) {
  const auto base = BasePicture();
  ASSERT_TRUE(ExecuteCommand(ID_REGION_INVERT));
  const auto once = ResultPicture();
  ASSERT_TRUE(ExecuteCommand(ID_REGION_INVERT));
  // Each run starts from the base picture, so a second inversion gives the same result as the
  // first.
  EXPECT_EQ(ResultPicture(), once) << "two inversions in a row do not add up";
  ASSERT_TRUE(ExecuteCommand(ID_COMMIT_EDIT));
  // After the commit the base holds the inverted picture, so inverting it again restores the
  // original colours.
  ASSERT_TRUE(ExecuteCommand(ID_REGION_INVERT));
  EXPECT_EQ(ResultPicture(), base) << "after a commit the second inversion gives the colours back";
}

TEST_F(RegionEffectTest, FillColourStartsFromTheProfileAndStoresTheChoiceCancelChangesNothing) {
  const auto before = ResultPicture();
  // An answer of -1 from the fake picker is treated as Cancel here.
  picker.answers = {-1};
  ASSERT_TRUE(ExecuteCommand(ID_REGION_FILL_COLOR));
  // With nothing stored under color/nuritubushi, the picker opens on 0xFFFFFF.
  EXPECT_EQ(picker.initials.back(), COLORREF(0xFFFFFF));
  EXPECT_EQ(ResultPicture(), before);
  EXPECT_EQ(GetProfileInt("color", "nuritubushi", -1), -1) << "Cancel writes nothing";
  // The list may be empty, so the check accepts either no rows or a top row other than this
  // command's name.
  EXPECT_TRUE(kptest::HistoryRows().isEmpty() || kptest::HistoryRows().value(0) != "指定色で塗りつぶし");

  picker.answers = {RGB(10, 20, 30)};
  ASSERT_TRUE(ExecuteCommand(ID_REGION_FILL_COLOR));
  EXPECT_EQ(GetProfileInt("color", "nuritubushi", -1), int(RGB(10, 20, 30)));
  EXPECT_EQ(ResultPicture(), CoreResult([](CKpImage& i, const kp::PolygonRegion& r, RECT* b) {
              return i.FillRegion(r, b, RGB(10, 20, 30));
            }));
  picker.answers = {-1};
  ASSERT_TRUE(ExecuteCommand(ID_REGION_FILL_COLOR));
  // The colour stored by the previous run becomes the picker's starting colour on this run.
  EXPECT_EQ(picker.initials.back(), RGB(10, 20, 30));
}

TEST_F(RegionEffectTest, EnabledWithThreePointsEvenWhileBusyButThenDoesNothing) {
  EXPECT_TRUE(kptest::Enabled(ID_REGION_INVERT));
  Doc().busy = 1;
  // Busy does not disable the command; the check below shows that the run then changes nothing.
  EXPECT_TRUE(kptest::Enabled(ID_REGION_INVERT));
  const auto before = ResultPicture();
  ExecuteCommand(ID_REGION_INVERT);
  EXPECT_EQ(ResultPicture(), before);
  Doc().busy = 0;
  // Deleting the first point twice leaves two of the four.
  Doc().DeletePoint(0);
  Doc().DeletePoint(0);
  EXPECT_FALSE(kptest::Enabled(ID_REGION_INVERT)) << "two points outline nothing";
}

TEST_F(RegionEffectTest, AbortShowsTheBasePictureAndKeepsTheCommitState) {
  // Starting from 0 shows that an aborted run leaves commitState as it was instead of setting it
  // to 1.
  Doc().commitState = 0;
  MessageBoxRecorder boxes;
  {
    // Aborts at the first loop pass; the block closes before the checks run.
    kptest::AbortAfterLoops abort(0);
    ASSERT_TRUE(ExecuteCommand(ID_REGION_INVERT));
  }
  EXPECT_EQ(ResultPicture(), BasePicture());
  EXPECT_EQ(Doc().commitState, 0);
  EXPECT_EQ(Doc().busy, 0);
  EXPECT_TRUE(kptest::HistoryRows().isEmpty() || kptest::HistoryRows().value(0) != "反転");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "処理を中止しました。");
}

TEST_F(RegionEffectTest, PicturesOfDifferentSizesAreRefusedWithAMessage) {
  // The old result is deleted before its pointer is replaced by a 12x9 pattern, which no longer
  // matches the 30x20 base.
  delete Doc().resultImage;
  Doc().resultImage = kptest::MakePattern(12, 9).release();
  const auto before = ResultPicture();
  MessageBoxRecorder boxes;
  ExecuteCommand(ID_REGION_INVERT);
  // The mismatched result is left as it was, and exactly one message is shown.
  EXPECT_EQ(ResultPicture(), before);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(Doc().busy, 0);
}

TEST_F(RegionEffectTest, BlurCommandsLeaveAFlatPictureAsItIs) {
  // White at the blur dialog's sigma 7 came out 254 over the whole region.
  WriteProfileInt("bokashi", "gauss_ar", 7);
  for (const BYTE value : {BYTE(255), BYTE(100)}) {
    CKpImage& base = *Doc().baseImage;
    // Setting every byte of the base to one value makes a flat picture. A blur that keeps flat
    // areas then leaves every result pixel equal to that value, inside the outline and outside it.
    std::memset(base.pixels, value, base.LayerBytes());
    for (int id : {ID_REGION_BLUR_HORIZONTAL, ID_REGION_BLUR_VERTICAL, ID_REGION_BLUR}) {
      SCOPED_TRACE(id);
      int strength = 0;
      // The callback clicks OK and reads the dialog's strength after the click; it must match the
      // 7 written to the profile.
      kptest::OnNextModalOf<CBlurDialog>([&](CBlurDialog* dialog) {
        qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK))->click();
        strength = dialog->strength;
      });
      ASSERT_TRUE(ExecuteCommand(id));
      EXPECT_EQ(strength, 7);
      const CKpImage& result = *Doc().resultImage;
      for (int row = 0; row < result.height; ++row)
        for (int x = 0; x < result.width; ++x)
          ASSERT_EQ(kptest::GetPixel(result.pixels, result.width, x, row), (kptest::Rgb{value, value, value}))
              << x << "," << row;
    }
  }
}

TEST_F(RegionEffectTest, DialogCommandsRunTheirToolWithTheMembersAndStoreThemCancelStoresNothing) {
  int seenMode = -1;
  // Reads the mode that the peek command gives the dialog, then cancels.
  kptest::OnNextModalOf<CTileMosaicDialog>([&seenMode](CTileMosaicDialog* dialog) {
    seenMode = dialog->mode;
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDCANCEL))->click();
  });
  const auto before = ResultPicture();
  ASSERT_TRUE(ExecuteCommand(ID_REGION_PEEK_MOSAIC));
  EXPECT_EQ(seenMode, 3);
  EXPECT_EQ(ResultPicture(), before);
  // The value stays -1 because Cancel leaves tile_width unwritten.
  EXPECT_EQ(GetProfileInt("mosaic", "tile_width", -1), -1) << "Cancel writes nothing";

  int tileWidth = 0, tileLength = 0;
  // OK is clicked first, so the tile sizes read afterwards are the values the command runs with.
  kptest::OnNextModalOf<CTileMosaicDialog>([&](CTileMosaicDialog* dialog) {
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK))->click();
    tileWidth = dialog->tileWidth;
    tileLength = dialog->tileLength;
  });
  ASSERT_TRUE(ExecuteCommand(ID_REGION_MOSAIC));
  ASSERT_GT(tileWidth, 0);
  // Captured by value, the tile sizes reach the reference tool as the dialog left them.
  EXPECT_EQ(ResultPicture(), CoreResult([=](CKpImage& i, const kp::PolygonRegion& r, RECT* b) {
              return i.MosaicRegion(r, b, tileWidth, tileLength);
            }));
  EXPECT_EQ(kptest::HistoryRows().value(0), "ノーマルモザイク");
  EXPECT_EQ(GetProfileInt("mosaic", "tile_width", -1), tileWidth);

  int strength = 0;
  kptest::OnNextModalOf<CBlurDialog>([&](CBlurDialog* dialog) {
    // The horizontal blur opens the blur dialog in mode 5.
    EXPECT_EQ(dialog->mode, 5);
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK))->click();
    strength = dialog->strength;
  });
  ASSERT_TRUE(ExecuteCommand(ID_REGION_BLUR_HORIZONTAL));
  EXPECT_EQ(ResultPicture(), CoreResult([=](CKpImage& i, const kp::PolygonRegion& r, RECT* b) {
              return i.BlurRegionH(r, b, strength);
            }));
  EXPECT_EQ(GetProfileInt("bokashi", "gauss_ar", -1), strength);

  int radius = 0;
  kptest::OnNextModalOf<CSprayDialog>([&](CSprayDialog* dialog) {
    // The spray dialog opens in mode 0, and its accepted radius is stored under spray/delta.
    EXPECT_EQ(dialog->mode, 0);
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK))->click();
    radius = dialog->radius;
  });
  ASSERT_TRUE(ExecuteCommand(ID_REGION_SPRAY));
  EXPECT_EQ(ResultPicture(), CoreResult([=](CKpImage& i, const kp::PolygonRegion& r, RECT* b) {
              return i.SprayRegion(r, b, radius);
            }));
  EXPECT_EQ(GetProfileInt("spray", "delta", -1), radius);
}
