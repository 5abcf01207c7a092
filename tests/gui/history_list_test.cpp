/*
 * Tests the main frame's history list, where free texts, undo-step rows and tile entries share one
 * list. The tests cover addressing by position and what out-of-range positions return, and how a
 * step keeps its row when texts are inserted above it. They also check how a tile row's text comes
 * from the document's tile arrays and follows changes to them. Rows reads the list back through
 * the frame's getters. SetTiles loads names and use counts into g_pDoc and marks every tile as
 * used.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "app/MainFrame.h"
#include "document/PictavonDoc.h"
#include "support/shell_fixture.h"

using kptest::ShellTest;

namespace {

// Collects the rows top to bottom through GetHistoryCount and GetHistoryItemText, so each
// comparison sees the list in its shown order.
QStringList Rows() {
  QStringList rows;
  for (int i = 0; i < g_pMainFrame->GetHistoryCount(); ++i) rows << g_pMainFrame->GetHistoryItemText(i);
  return rows;
}

// Replaces the names, copies the counts and sizes the use flags to the names, all set to 1. The
// counts are read by position alongside the names, so callers pass as many counts as names.
void SetTiles(std::initializer_list<const char*> names, std::initializer_list<int> counts) {
  g_pDoc->tileNames.clear();
  for (const char* n : names) g_pDoc->tileNames << n;
  g_pDoc->tileUseCount = counts;
  g_pDoc->tileUsed.assign(g_pDoc->tileNames.size(), 1);
}

}  // namespace

TEST_F(ShellTest, HistoryTextsGoOnTopAndRowsAreAddressedByPosition) {
  CMainFrame* f = g_pMainFrame;
  f->AddHistoryText(0, "ファイルを開く ( a.jpg )");
  f->AddHistoryText(7, "右の画像を保存 ( b.jpg )");
  EXPECT_EQ(Rows(), (QStringList{"右の画像を保存 ( b.jpg )", "ファイルを開く ( a.jpg )"}));
  EXPECT_EQ(f->InsertHistoryItem("end", -1), 2);
  EXPECT_EQ(f->InsertHistoryItem("beyond", 9), -1);
  EXPECT_EQ(f->SelectHistoryItem(1), 1);
  EXPECT_TRUE(f->IsHistoryItemSelected(1));
  EXPECT_FALSE(f->IsHistoryItemSelected(0));
  EXPECT_EQ(f->SelectHistoryItem(5), -1);
  EXPECT_FALSE(f->IsHistoryItemSelected(1));
  // Row 0 holds the b.jpg text. Row 42 does not exist, and deleting it leaves the two remaining
  // rows untouched.
  f->DeleteHistoryItem(0);
  f->DeleteHistoryItem(42);
  EXPECT_EQ(Rows(), (QStringList{"ファイルを開く ( a.jpg )", "end"}));
  EXPECT_EQ(f->GetHistoryItemText(9), "");
  EXPECT_EQ(f->ClearHistoryList(), 0);
  EXPECT_EQ(f->GetHistoryCount(), 0);
}

// A step is inserted below the texts that sit above earlier steps. After the c.jpg text goes on
// top, step 2 lands on row 3 rather than row 2, and a text row reports step -1.
TEST_F(ShellTest, StepRowsStayTiedToTheirStepsWhenTextsAreInsertedAbove) {
  CMainFrame* f = g_pMainFrame;
  f->AddHistoryText(0, "ファイルを開く ( a.jpg )");
  f->InsertHistoryStep("ぼかし", 0);
  f->InsertHistoryStep("シャープ", 1);
  f->AddHistoryText(0, "左の画像を保存 ( c.jpg )");
  f->InsertHistoryStep("モザイク", 2);
  EXPECT_EQ(Rows(), (QStringList{"左の画像を保存 ( c.jpg )", "ぼかし", "シャープ", "モザイク",
                                 "ファイルを開く ( a.jpg )"}));
  EXPECT_EQ(f->GetHistoryItemStep(0), -1);
  EXPECT_EQ(f->GetHistoryItemStep(3), 2);

  // Undo selects the row of the step, not the row at the step's number.
  f->SelectHistoryStep(1);
  // Step 1, "シャープ", sits on row 2 because the c.jpg text is above it.
  EXPECT_TRUE(f->IsHistoryItemSelected(2));
  // Dropping the redo tail removes exactly the dropped steps.
  f->DeleteHistoryStep(2);
  // After the tail from step 2 on is dropped, the new step 2 takes row 3 directly below step 1.
  f->InsertHistoryStep("ノイズ", 2);
  EXPECT_EQ(Rows(), (QStringList{"左の画像を保存 ( c.jpg )", "ぼかし", "シャープ", "ノイズ",
                                 "ファイルを開く ( a.jpg )"}));
  // No step 7 was ever inserted, so both the lookup and the selection give -1.
  EXPECT_EQ(f->FindHistoryStep(7), -1);
  EXPECT_EQ(f->SelectHistoryStep(7), -1);
}

// The mark shows the use flag (1 gives ○, 0 gives ×). The count is zero-padded to six digits, but
// a seven-digit count is shown whole. The three fields are separated by three spaces.
TEST_F(ShellTest, TileEntryTextPadsTheUseCount) {
  SetTiles({"sea.jpg", "sky.jpg"}, {7, 1234567});
  EXPECT_EQ(g_pMainFrame->FormatTileEntry(0, 0, 1), "○   000007   sea.jpg");
  EXPECT_EQ(g_pMainFrame->FormatTileEntry(0, 1, 0), "×   1234567   sky.jpg");
  // A tile the document does not have shows empty fields instead of reading past its arrays.
  EXPECT_EQ(g_pMainFrame->FormatTileEntry(0, 5, 1), "○   000000   ");
}

// Each AddTileEntry puts its tile on top, so tile 0 ends on row 2 and SelectTileEntry(0) selects
// that row. UpdateTileEntry rewrites the row from the current flag and count and also selects it.
TEST_F(ShellTest, TilesAreListedNewestFirstAndFoundByNumber) {
  CMainFrame* f = g_pMainFrame;
  SetTiles({"t0.jpg", "t1.jpg", "t2.jpg"}, {0, 0, 0});
  for (int t = 0; t < 3; ++t) f->AddTileEntry(t);
  EXPECT_EQ(Rows(), (QStringList{"○   000000   t2.jpg", "○   000000   t1.jpg",
                                 "○   000000   t0.jpg"}));
  EXPECT_FALSE(f->IsHistoryItemSelected(0));
  f->SelectTileEntry(0);
  EXPECT_TRUE(f->IsHistoryItemSelected(2));

  g_pDoc->tileUsed[1] = 0;
  g_pDoc->tileUseCount[1] = 12;
  f->UpdateTileEntry(1);
  EXPECT_EQ(f->GetHistoryItemText(1), "×   000012   t1.jpg");
  EXPECT_TRUE(f->IsHistoryItemSelected(1));

  // A text inserted above does not shift which row a tile is.
  f->AddHistoryText(0, "test000001.jpg");
  f->SelectTileEntry(0);
  EXPECT_TRUE(f->IsHistoryItemSelected(3));
}

// Tile 0 was added first, so it sits on row 1. Only a selected tile is toggled, and only while the
// document is not busy. Each toggle also rewrites the row with the new mark and keeps it selected.
TEST_F(ShellTest, DoubleClickTogglesTheSelectedTilesUseFlag) {
  CMainFrame* f = g_pMainFrame;
  SetTiles({"t0.jpg", "t1.jpg"}, {3, 4});
  f->AddTileEntry(0);
  f->AddTileEntry(1);

  f->OnDblclkTileList();  // nothing selected
  EXPECT_EQ(g_pDoc->tileUsed, (std::vector<int>{1, 1}));

  f->SelectTileEntry(0);
  g_pDoc->busy = 1;
  // With busy set, the double click changes neither the flag nor the row.
  f->OnDblclkTileList();
  EXPECT_EQ(g_pDoc->tileUsed, (std::vector<int>{1, 1}));
  g_pDoc->busy = 0;

  f->OnDblclkTileList();
  EXPECT_EQ(g_pDoc->tileUsed, (std::vector<int>{0, 1}));
  EXPECT_EQ(f->GetHistoryItemText(1), "×   000003   t0.jpg");
  EXPECT_TRUE(f->IsHistoryItemSelected(1));
  f->OnDblclkTileList();
  EXPECT_EQ(g_pDoc->tileUsed, (std::vector<int>{1, 1}));
  EXPECT_EQ(f->GetHistoryItemText(1), "○   000003   t0.jpg");
}
