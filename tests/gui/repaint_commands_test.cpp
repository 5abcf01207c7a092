// Repaint, its flat-colour twin and the fine-adjust mode as document
// commands: the layers they leave, the enable rules and the abort.
#include <gtest/gtest.h>

#include "app/CommandRouting.h"
#include "support/repaint_fixture.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

const std::vector<POINT> kOutline = {{2, 3}, {25, 2}, {20, 17}, {4, 15}};

class RepaintCommandTest : public ShellTest {
 protected:
  CPictavonDoc& Doc() { return *g_pDoc; }
  const CKpImage& Base() { return *g_pDoc->baseImage; }
  const CKpImage& Result() { return *g_pDoc->resultImage; }
  std::size_t Bytes() { return Base().LayerBytes(); }
  // Both result layers show the base picture, and nothing runs.
  void ExpectUnrepaintedAndIdle() {
    EXPECT_TRUE(kptest::SameBytes(Result().pixels, Base().pixels, Bytes())) << "right pane: the base picture";
    EXPECT_TRUE(kptest::SameBytes(Result().overPixels, Base().pixels, Bytes())) << "centre pane: the base picture";
    EXPECT_EQ(Doc().busy, 0);
    EXPECT_EQ(Doc().batchSave, 0);
    EXPECT_FALSE(g_pView->processingDialog->isVisible());
  }
};

}  // namespace

TEST_F(RepaintCommandTest, RepaintRecoloursTheOutlineInBothResultLayers) {
  kptest::SetPictures(30, 20);
  kptest::SetOutline(kOutline);
  Doc().repaintColor = {250, 10, 0};
  MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(ID_REPAINT));

  const auto want = kptest::CoreRepaint(Base(), kOutline, 250, 10, 0);
  EXPECT_TRUE(kptest::SameBytes(Result().pixels, want->pixels, Bytes()));
  EXPECT_TRUE(kptest::SameBytes(Result().overPixels, want->overPixels, Bytes()));
  EXPECT_TRUE(kptest::SameBytes(Result().srcPixels, Base().pixels, Bytes())) << "the source is the base picture";
  // The outline lies in the picture's upper rows: the buffer's upper rows.
  EXPECT_EQ(kptest::GetPixel(Result().pixels, 30, 10, 20 - 1 - 17), (kptest::Rgb{255, 255, 255}));
  EXPECT_NE(kptest::GetPixel(Result().pixels, 30, 10, 20 - 1 - 5), (kptest::Rgb{255, 255, 255}));
  EXPECT_EQ(Doc().repainted, 1);
  EXPECT_EQ(Doc().commitState, 1);
  EXPECT_EQ(Doc().showingBefore, 0);
  EXPECT_EQ(Doc().busy, 0);
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
  EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0].toStdString());
}

TEST_F(RepaintCommandTest, FlatTwinFillsTheOutlineAndTheCentreElsewhere) {
  kptest::SetPictures(30, 20);
  kptest::SetOutline(kOutline);
  Doc().repaintColor = {200, 100, 50};
  // Even inside a colour-range series the twin hides the dialog.
  Doc().batchSave = 1;
  ASSERT_TRUE(ExecuteCommand(ID_REGION_FILL_PAINT_COLOR));
  const int row = 20 - 1 - 8;
  EXPECT_EQ(kptest::GetPixel(Result().pixels, 30, 12, row), (kptest::Rgb{200, 100, 50}));
  EXPECT_EQ(kptest::GetPixel(Result().overPixels, 30, 12, row), kptest::GetPixel(Base().pixels, 30, 12, row));
  EXPECT_EQ(kptest::GetPixel(Result().pixels, 30, 0, 0), kptest::GetPixel(Base().pixels, 30, 0, 0));
  EXPECT_EQ(kptest::GetPixel(Result().overPixels, 30, 0, 0), (kptest::Rgb{200, 100, 50}));
  EXPECT_EQ(Doc().repainted, 1);
  EXPECT_EQ(Doc().batchSave, 0);
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
}

TEST_F(RepaintCommandTest, CollinearPointsLeaveTheRightPaneWhiteAndEnableTheSaves) {
  kptest::SetPictures(12, 9);
  kptest::SetOutline({{1, 1}, {5, 5}, {9, 9}});
  ASSERT_TRUE(ExecuteCommand(ID_REPAINT));
  for (std::size_t i = 0; i < Bytes(); ++i) ASSERT_EQ(Result().pixels[i], 255);
  EXPECT_TRUE(kptest::SameBytes(Result().overPixels, Base().pixels, Bytes()));
  EXPECT_TRUE(QueryCommandUI(ID_CENTER_SAVE_JPEG).enabled);
}

TEST_F(RepaintCommandTest, EnableRulesOfRepaintAndTheSaves) {
  const int repaintLike[] = {ID_REPAINT,      ID_REGION_FILL_PAINT_COLOR, ID_AUTOSAVE_125,
                             ID_AUTOSAVE_729, ID_AUTOSAVE_4913,           ID_AUTOSAVE_35937};
  const int resultSaves[] = {ID_CENTER_SAVE_JPEG, ID_RIGHT_SAVE_JPEG,  ID_CENTER_SAVE_PNG,
                             ID_RIGHT_SAVE_PNG,   ID_SAVE_REGION_JPEG, ID_SAVE_REGION_PNG};
  const auto all = [](const int* ids, std::size_t n, bool enabled) {
    for (std::size_t i = 0; i < n; ++i)
      if (QueryCommandUI(ids[i]).enabled != enabled) return false;
    return true;
  };
  // Three points but no picture.
  kptest::SetOutline({{1, 1}, {8, 1}, {4, 6}});
  EXPECT_TRUE(all(repaintLike, 6, false));
  kptest::SetPictures(10, 8);
  EXPECT_TRUE(all(repaintLike, 6, true));
  EXPECT_TRUE(all(resultSaves, 6, false));
  Doc().DeletePoint(2);
  EXPECT_TRUE(all(repaintLike, 6, false)) << "two points";

  // The fine-adjust mode enables the result saves without a repaint; they
  // stay enabled with fewer than three points.
  ASSERT_TRUE(ExecuteCommand(ID_FINE_ADJUST_MODE));
  EXPECT_EQ(Doc().repainted, 1);
  EXPECT_TRUE(all(resultSaves, 6, true));

  // The saves with a history entry follow commitState and busy.
  for (int id : {ID_SAVE_WITH_HISTORY, ID_SAVE_LEFT_IMAGE}) {
    Doc().commitState = 0;
    EXPECT_FALSE(QueryCommandUI(id).enabled);
    Doc().commitState = -1;
    EXPECT_TRUE(QueryCommandUI(id).enabled);
    Doc().busy = 1;
    EXPECT_FALSE(QueryCommandUI(id).enabled);
    Doc().busy = 0;
  }
}

TEST_F(RepaintCommandTest, AbortInEitherPassShowsTheBasePictureInBothPanes) {
  // 20 rows per pass: the first pass of the event loop is the mean pass's
  // first row, the 23rd is in the colour pass.
  for (int loops : {0, 22}) {
    kptest::SetPictures(30, 20);
    Doc().RemoveAllPoints();
    kptest::SetOutline({{0, 0}, {30, 0}, {30, 20}, {0, 20}});
    // A repaint before left other colours in both layers.
    ASSERT_TRUE(ExecuteCommand(ID_REPAINT));
    Doc().repaintColor = {1, 2, 3};
    MessageBoxRecorder boxes;
    {
      kptest::AbortAfterLoops abort(loops);
      ASSERT_TRUE(ExecuteCommand(ID_REPAINT));
    }
    ASSERT_EQ(boxes.texts.size(), 1u) << loops;
    EXPECT_EQ(boxes.texts[0], "処理を中止しました。");
    ExpectUnrepaintedAndIdle();
  }
}
