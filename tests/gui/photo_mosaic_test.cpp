/*
 * Drives the photo mosaic commands end to end through the shell fixture: the settings dialog, the
 * tile list filled from folders, and the build with its before and after views, cell save, abort
 * and full-disk paths. Each test starts from an 80 x 60 picture pair set in SetUp and an empty
 * temporary tile folder. RunSettings and AddFolder queue a handler for the next modal dialog
 * before they execute the command; without that order the command would wait on a real dialog.
 * SmallMosaic sets a 500 x 500 mosaic of 50 x 50 cells, a 10 x 10 grid of 100 cells. Results are
 * read from the global document, the main frame's history list and the mmp_ work files in the
 * document's work folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <vector>

#include "app/CommandRouting.h"
#include "app/DialogBar.h"
#include "app/Dialog.h"
#include "app/MainFrame.h"
#include "app/ProcessingDialog.h"
#include "photomosaic/PhotoMosaicDialog.h"
#include "resources/photo_mosaic_ids.h"
#include "support/document_fixture.h"
#include "support/file_size_limit.h"
#include "support/history_fixture.h"
#include "support/repaint_fixture.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

// Asks the command routing whether the menu item would be enabled right now, without running it.
bool Enabled(int id) { return QueryCommandUI(id).enabled; }

// Dialog controls are found by object name, which is the decimal resource id.
QLineEdit* Edit(QWidget* d, int id) { return d->findChild<QLineEdit*>(QString::number(id)); }
QAbstractButton* Button(QWidget* d, int id) { return d->findChild<QAbstractButton*>(QString::number(id)); }
QString Text(QWidget* d, int id) { return Edit(d, id)->text(); }

// Copies one layer of the picture, LayerBytes long, so it can be compared after the image is
// changed or replaced.
std::vector<BYTE> Pixels(const CKpImage* img) { return {img->pixels, img->pixels + img->LayerBytes()}; }

// Writes a tile picture: a colour of its own with a gradient.
void WriteTile(const QString& path, int i, int width = 40, int height = 30) {
  // The channels are cast to BYTE and wrap modulo 256, so each index still gives its own colour:
  // for i = 5 and x = 39 the red is 289, stored as 33, and for i = 6 the green 200 - 240 = -40 is
  // stored as 216.
  auto img = kptest::MakeImage(width, height, [i](int x, int row) {
    return kptest::Rgb{BYTE(i * 50 + x), BYTE(200 - i * 40), BYTE(row * 3 + i * 20)};
  });
  ASSERT_TRUE(img->SaveJpeg(QFile::encodeName(path).toStdString()));
}

class PhotoMosaicTest : public ShellTest {
 protected:
  // The base SetUp may fail fatally; returning then avoids touching a shell that was never built.
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tiles.isValid());
    // Every test starts with an 80 x 60 picture, which is below the mosaic's 500 minimum, so a
    // test that needs a build must type sizes in.
    kptest::SetPictures(80, 60);
  }

  CPictavonDoc& doc() { return *g_pDoc; }

  // Runs command 33094 with the script on its dialog, then OK or Cancel.
  void RunSettings(const std::function<void(QWidget*)>& script, bool ok = true) {
    // If OK is refused the dialog stays open; the handler records a failure and cancels so the
    // modal loop ends and the test goes on. With ok false the Cancel path is taken directly.
    kptest::OnNextModal([script, ok](QWidget* d) {
      script(d);
      Button(d, ok ? IDOK : IDCANCEL)->click();
      if (d->isVisible()) {
        ADD_FAILURE() << "the dialog refused OK";
        Button(d, IDCANCEL)->click();
      }
    });
    ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_SETTINGS));
  }

  // Adds the folder through command 33099.
  void AddFolder(const QString& folder) {
    // The file dialog opens in the folder's parent, and the folder itself is accepted as the
    // choice.
    kptest::OnNextModal([folder](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->setDirectory(QFileInfo(folder).absolutePath());
      kptest::AcceptFile(dialog, folder);
    });
    ASSERT_TRUE(ExecuteCommand(ID_ADD_TILE_FOLDER));
  }

  void AddTiles(int n) {
    // Files are named t0.jpg, t1.jpg and so on, each with the colour of its index, and then the
    // whole folder is added in one go.
    for (int i = 0; i < n; ++i) WriteTile(tiles.filePath(QString("t%1.jpg").arg(i)), i);
    AddFolder(tiles.path());
  }

  // A 500 x 500 mosaic of 50 x 50 cells typed into the dialog.
  static void SmallSizes(QWidget* d) {
    // Both aspect links are cleared first; otherwise typing the width would rewrite the height.
    Button(d, IDC_PM_KEEP_ENLARGED_ASPECT)->setChecked(false);
    Button(d, IDC_PM_KEEP_TILE_ASPECT)->setChecked(false);
    Edit(d, IDC_PM_ENLARGED_WIDTH)->setText("500");
    Edit(d, IDC_PM_ENLARGED_HEIGHT)->setText("500");
    Edit(d, IDC_PM_TILE_WIDTH)->setText("50");
    Edit(d, IDC_PM_TILE_HEIGHT)->setText("50");
  }
  // A mode of 0 picks the best match; any other value picks the repeated list order.
  void SmallMosaic(int mode = 0) {
    // The list orders ask once to correct the tiles.
    MessageBoxRecorder prompt;
    RunSettings([mode](QWidget* d) {
      SmallSizes(d);
      Button(d, mode == 0 ? IDC_PM_BEST_MATCH : IDC_PM_LIST_REPEATED)->click();
    });
  }

  // Only regular files whose names start with mmp_ are listed; an empty list means no work file
  // was left behind.
  QStringList WorkFiles() const { return QDir(g_pDoc->workFolder).entryList({"mmp_*"}, QDir::Files); }

  QTemporaryDir tiles;
};

}  // namespace

// ---- settings --------------------------------------------------------------------------------

TEST_F(PhotoMosaicTest, SettingsLinkSizesAndRoundToWholeCells) {
  // With 800 x 600 pictures the dialog opens at one cell the size of the whole picture. A width of
  // 1000 gives a height of 750 with the aspect kept; 1001 also gives 750, since 750.75 is cut, not
  // rounded. A tile width of 40 gives 30. With both links off, 1000 x 700 and 30 x 40 cells give
  // 33 columns (1000 / 30 = 33.3) and 17 rows (700 / 40 = 17.5), 561 cells, and the stored size
  // shrinks to whole cells: 33 x 30 = 990 by 17 x 40 = 680.
  kptest::SetPictures(800, 600);
  MessageBoxRecorder boxes;
  QStringList seen;
  RunSettings([&seen](QWidget* d) {
    seen << Text(d, IDC_PM_BACKGROUND_WIDTH) << Text(d, IDC_PM_ENLARGED_HEIGHT) << Text(d, IDC_PM_TILE_WIDTH)
         << Text(d, IDC_PM_TOTAL_CELLS);
    Edit(d, IDC_PM_ENLARGED_WIDTH)->setText("1000");
    seen << Text(d, IDC_PM_ENLARGED_HEIGHT);
    Edit(d, IDC_PM_ENLARGED_WIDTH)->setText("1001");
    seen << Text(d, IDC_PM_ENLARGED_HEIGHT);
    Edit(d, IDC_PM_TILE_WIDTH)->setText("40");
    seen << Text(d, IDC_PM_TILE_HEIGHT);
    Button(d, IDC_PM_KEEP_ENLARGED_ASPECT)->setChecked(false);
    Button(d, IDC_PM_KEEP_TILE_ASPECT)->setChecked(false);
    Edit(d, IDC_PM_ENLARGED_WIDTH)->setText("1000");
    Edit(d, IDC_PM_ENLARGED_HEIGHT)->setText("700");
    Edit(d, IDC_PM_TILE_WIDTH)->setText("30");
    Edit(d, IDC_PM_TILE_HEIGHT)->setText("40");
    seen << Text(d, IDC_PM_TOTAL_CELLS);
  });
  // Opened with the background and frame sizes (800 x 600, one cell).
  EXPECT_EQ(seen, (QStringList{"800", "600", "800", "1", "750", "750", "30", "561"}));
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(doc().mosaicColumns, 33);
  EXPECT_EQ(doc().mosaicRows, 17);
  EXPECT_EQ(doc().enlargedWidth, 990);
  EXPECT_EQ(doc().enlargedHeight, 680);
  EXPECT_EQ(doc().mosaicSettingsDone, 1);
  EXPECT_TRUE(Enabled(ID_PHOTO_MOSAIC_BUILD));
}

// The build stays disabled until the settings have been accepted once.
TEST_F(PhotoMosaicTest, SettingsCancelAndOutOfRangeChangeNothing) {
  EXPECT_FALSE(Enabled(ID_PHOTO_MOSAIC_BUILD));
  MessageBoxRecorder boxes;
  // The width and the background switch are changed and then cancelled; the document keeps its
  // width 0 and correctBackground 1.
  RunSettings(
      [](QWidget* d) {
        Edit(d, IDC_PM_ENLARGED_WIDTH)->setText("2000");
        Button(d, IDC_PM_CORRECT_BACKGROUND)->setChecked(false);
      },
      false);
  EXPECT_EQ(doc().enlargedWidth, 0);
  EXPECT_EQ(doc().correctBackground, 1);
  EXPECT_EQ(doc().mosaicSettingsDone, 0);

  // 80 x 60 is below the mosaic's smallest size: OK is refused, the edit focused.
  bool stayed = false;
  RunSettings(
      [&stayed](QWidget* d) {
        // The script clicks OK itself while the width is still 80; RunSettings then cancels the
        // dialog that stayed open.
        Button(d, IDOK)->click();
        stayed = d->isVisible() && d->focusWidget() == Edit(d, IDC_PM_ENLARGED_WIDTH);
      },
      false);
  EXPECT_TRUE(stayed);
  // The refusal message names the 500 to 10000 range of the enlarged size.
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"500 から 10000 までの整数を入力してください。"}));
  EXPECT_EQ(doc().mosaicSettingsDone, 0);
}

TEST_F(PhotoMosaicTest, RadioPromptsOnceAndSlidersEchoTheirPosition) {
  MessageBoxRecorder boxes;
  std::vector<bool> states;
  QStringList echoes;
  // The states read, in order: the tile list and the list-order button under the first mode, then
  // the correction check, the correction slider, the list and the randomness slider once the
  // repeated list order is chosen.
  RunSettings([&](QWidget* d) {
    SmallSizes(d);
    QWidget* list = d->findChild<QListWidget*>(QString::number(IDC_PM_TILE_LIST));
    states.push_back(list->isEnabled());
    states.push_back(Button(d, IDC_PM_LIST_ORDER)->isVisible());
    Button(d, IDC_PM_LIST_REPEATED)->click();
    states.push_back(Button(d, IDC_PM_CORRECT_TILES)->isChecked());
    states.push_back(d->findChild<QSlider*>(QString::number(IDC_PM_TILE_CORRECTION))->isEnabled());
    states.push_back(list->isEnabled());
    states.push_back(d->findChild<QSlider*>(QString::number(IDC_PM_RANDOMNESS))->isEnabled());
    // Switching away and back again shows that the correction prompt comes only once per dialog.
    Button(d, IDC_PM_BEST_MATCH)->click();
    Button(d, IDC_PM_LIST_REPEATED)->click();
    // The randomness echo reads 20 before the slider is moved.
    echoes << Text(d, IDC_PM_RANDOMNESS_VALUE);
    d->findChild<QSlider*>(QString::number(IDC_PM_RANDOMNESS))->setValue(7);
    d->findChild<QSlider*>(QString::number(IDC_PM_WEIGHT_BLUE))->setValue(33);
    echoes << Text(d, IDC_PM_RANDOMNESS_VALUE) << Text(d, IDC_PM_WEIGHT_BLUE_VALUE);
  });
  EXPECT_EQ(states, (std::vector<bool>{false, false, true, true, true, false}));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{CPhotoMosaicDialog::kCorrectTilesPrompt})) << "once";
  EXPECT_EQ(echoes, (QStringList{"20", "7", "33"}));
  EXPECT_EQ(doc().tileSelectMode, 2);
  EXPECT_EQ(doc().correctTiles, 1);
  EXPECT_EQ(doc().weightBlue, 33);
  // With no tiles the randomness is cut down to the usable tile count, and no further than 1.
  EXPECT_EQ(doc().randomness, 1) << "capped at the usable tiles, never below 1";
}

TEST_F(PhotoMosaicTest, RandomnessIsCappedAtTheUsableTiles) {
  AddTiles(5);
  // One of the five tiles is switched off, so four are usable.
  doc().tileUsed[0] = 0;
  // History rows share the list; they do not count.
  g_pMainFrame->AddHistoryText(0, "ファイルを開く ( a.jpg )");
  RunSettings([](QWidget* d) {
    EXPECT_EQ(Text(d, IDC_PM_USABLE_TILES), "4");
    SmallSizes(d);
  });
  // The randomness of 20 shown before is cut to the 4 usable tiles when OK stores it.
  EXPECT_EQ(doc().randomness, 4);
}

// ---- the tile list ------------------------------------------------------------------------------

TEST_F(PhotoMosaicTest, AddingAFolderTakesItsJpegFilesOnly) {
  // Two JPEG names differing in case, a PNG, a folder named like a JPEG and a named pipe named
  // like a JPEG: only the two regular JPEG files are taken, sorted by name.
  WriteTile(tiles.filePath("b.jpg"), 1);
  WriteTile(tiles.filePath("a.JPG"), 2);
  WriteTile(tiles.filePath("c.png"), 3);
  ASSERT_TRUE(QDir(tiles.path()).mkdir("d.jpg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(tiles.filePath("e.jpg")).constData(), 0600), 0);
  g_pMainFrame->AddHistoryText(0, "ファイルを開く ( x.jpg )");

  AddFolder(tiles.path());
  ASSERT_EQ(doc().tileNames, (QStringList{"a.JPG", "b.jpg"}));
  EXPECT_EQ(doc().tilePaths[1], QDir(tiles.path()).filePath("b.jpg"));
  // Work files are named by the tile's index in the list, here 1.
  EXPECT_TRUE(doc().tileTempPaths[1].endsWith("/mmp_1.tmp"));
  EXPECT_EQ(doc().tileUsed, (std::vector<int>{1, 1}));
  // Tile rows read as a used mark, a six-digit use count and the name; the newest row is inserted
  // at the top, above the history row added before.
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(0), "○   000000   b.jpg");
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(0)) << "the newest row is selected";

  AddFolder(tiles.path());
  // Files are not checked against the list already held, so a second add appends both again.
  EXPECT_EQ(doc().tileNames.size(), 4) << "a folder added twice gives every file twice";
  EXPECT_NE(doc().tileTempPaths[1], doc().tileTempPaths[3]) << "work files by number, not by name";

  EXPECT_TRUE(Enabled(ID_CLEAR_TILES));
  // Clearing drops the tile rows and the left picture; the right picture is kept, and the settings
  // command stays disabled until a new picture is opened.
  ASSERT_TRUE(ExecuteCommand(ID_CLEAR_TILES));
  EXPECT_TRUE(doc().tileNames.isEmpty());
  EXPECT_TRUE(doc().tileUsed.empty());
  EXPECT_EQ(g_pMainFrame->GetHistoryCount(), 1) << "the history's rows stay";
  // The left picture goes with the tiles; the settings wait for a new one.
  EXPECT_EQ(doc().baseImage, nullptr);
  EXPECT_NE(doc().resultImage, nullptr);
  EXPECT_FALSE(Enabled(ID_PHOTO_MOSAIC_SETTINGS));

  // A cancelled folder choice adds nothing.
  kptest::OnNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  ASSERT_TRUE(ExecuteCommand(ID_ADD_TILE_FOLDER));
  EXPECT_TRUE(doc().tileNames.isEmpty());

  // An opened picture brings the settings back.
  const QString picture = tiles.filePath("open.png");
  ASSERT_TRUE(kptest::WritePicture(picture, 30, 20));
  kptest::ChooseFileInNextDialog(picture);
  ASSERT_TRUE(ExecuteCommand(ID_OPEN_IMAGE));
  ASSERT_NE(doc().baseImage, nullptr);
  EXPECT_TRUE(Enabled(ID_PHOTO_MOSAIC_SETTINGS));
}

// ---- the build ----------------------------------------------------------------------------------

TEST_F(PhotoMosaicTest, BuildBeforeAfterAndTheCellSave) {
  // Four tiles and a 10 x 10 grid of 50 x 50 cells over a 500 x 500 result.
  AddTiles(4);
  SmallMosaic(0);
  CKpImage* original = doc().resultImage;
  const std::vector<BYTE> originalPixels = Pixels(original);
  const std::vector<BYTE> basePixels = Pixels(doc().baseImage);
  // Before and cell save stay disabled until a build has run.
  EXPECT_FALSE(Enabled(ID_MOSAIC_BEFORE));
  EXPECT_FALSE(Enabled(ID_SAVE_MOSAIC_CELL));

  MessageBoxRecorder boxes;
  ASSERT_TRUE(Enabled(ID_PHOTO_MOSAIC_BUILD));
  ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_BUILD));
  // One box at the end of a build that succeeds.
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"完了"}));
  ASSERT_NE(doc().resultImage, nullptr);
  EXPECT_EQ(doc().resultImage->width, 500);
  EXPECT_EQ(doc().resultImage->height, 500);
  EXPECT_EQ(doc().busy, 0);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
  EXPECT_EQ(doc().cellTiles.size(), 100u);
  EXPECT_EQ(doc().usableTileCount, 4);
  EXPECT_EQ(Pixels(doc().baseImage), basePixels) << "the left picture is not replaced by tiles";
  EXPECT_TRUE(WorkFiles().isEmpty());
  EXPECT_FALSE(kptest::StepFileExists(0)) << "no history step was written";
  EXPECT_FALSE(kptest::StepFileExists(1));
  // Kept to check that switching back and a rebuild both give these exact pixels.
  const std::vector<BYTE> mosaic = Pixels(doc().resultImage);

  // Before and after switch the right picture.
  EXPECT_TRUE(Enabled(ID_MOSAIC_BEFORE));
  EXPECT_FALSE(Enabled(ID_MOSAIC_AFTER));
  ASSERT_TRUE(ExecuteCommand(ID_MOSAIC_BEFORE));
  EXPECT_EQ(doc().showingBefore, 1);
  // Before shows the 80 x 60 picture as it was before the build.
  EXPECT_EQ(doc().resultImage->width, 80);
  EXPECT_EQ(Pixels(doc().resultImage), originalPixels);
  EXPECT_FALSE(Enabled(ID_SAVE_MOSAIC_CELL)) << "not while the picture from before shows";
  ASSERT_TRUE(ExecuteCommand(ID_MOSAIC_AFTER));
  EXPECT_EQ(Pixels(doc().resultImage), mosaic);

  // The same tiles, settings and background give the same mosaic.
  ASSERT_TRUE(ExecuteCommand(ID_MOSAIC_BEFORE));
  // A build from the before view with the same input gives the same bytes, so the build does not
  // depend on the earlier result.
  ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_BUILD));
  EXPECT_EQ(Pixels(doc().resultImage), mosaic);

  // The hovered cell (top left, so row 9 from the bottom) saved as it shows.
  g_pDKPView->hoverColumn = 0;
  g_pDKPView->hoverRow = 0;
  ASSERT_TRUE(Enabled(ID_SAVE_MOSAIC_CELL));
  QString proposed;
  const QString cellPath = tiles.filePath("cell.jpg");
  kptest::OnNextModal([&proposed, cellPath](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    proposed = dialog->selectedFiles().value(0);
    // Focus is cleared so the name put in by selectFile is the one accepted.
    if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
    dialog->selectFile(cellPath);
    static_cast<QDialog*>(dialog)->accept();
  });
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_MOSAIC_CELL));
  EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith("x=0 , y=9")) << proposed.toStdString();
  CKpImage cell;
  kptest::FakeHost notBusy;
  ASSERT_TRUE(cell.LoadImageFile(QFile::encodeName(cellPath).toStdString()));
  EXPECT_EQ(cell.width, 50);
  EXPECT_EQ(cell.height, 50);
  EXPECT_EQ(Pixels(doc().baseImage), basePixels) << "saving a cell does not change the left picture";
  // The two boxes are the completions of the two builds; saving a cell adds none.
  EXPECT_EQ(boxes.texts.size(), 2u);

  // Outside the grid of the last build there is no cell to save.
  g_pDKPView->hoverColumn = 10;
  EXPECT_FALSE(Enabled(ID_SAVE_MOSAIC_CELL));
}

TEST_F(PhotoMosaicTest, RepeatedListOrderUsesTheTilesInUse) {
  AddTiles(4);
  // Only tiles 0 and 2 are in use, so the repeated list walks 0, 2, 0, 2 and each of them fills 50
  // of the 100 cells.
  doc().tileUsed = {1, 0, 1, 0};
  // The right bar shown, a history row among the tiles.
  g_pMainFrame->AddHistoryText(0, "ファイルを開く ( a.jpg )");
  g_pMainFrame->historyBar->show();
  kptest::Settle();
  SmallMosaic(2);
  // The item pointers are kept to prove the build updates each row's text and does not rebuild the
  // list.
  std::vector<const QListWidgetItem*> items;
  for (int row = 0; row < g_pMainFrame->GetHistoryCount(); ++row)
    items.push_back(g_pMainFrame->historyList->item(row));
  MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_BUILD));
  ASSERT_EQ(doc().cellTiles.size(), 100u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(doc().cellTiles[i], i % 2 == 0 ? 0 : 2);
  EXPECT_EQ(doc().tileUseCount, (std::vector<int>{50, 0, 50, 0}));
  // Every row shows what the build left, each in its place.
  QStringList rows;
  for (int row = 0; row < g_pMainFrame->GetHistoryCount(); ++row) {
    rows << g_pMainFrame->GetHistoryItemText(row);
    EXPECT_EQ(g_pMainFrame->historyList->item(row), items[row]) << "row " << row << " rewritten in place";
  }
  // The history row stays on top; the tile rows, newest first, show their use counts after the
  // build.
  EXPECT_EQ(rows, (QStringList{"ファイルを開く ( a.jpg )", "×   000000   t3.jpg", "○   000050   t2.jpg",
                               "×   000000   t1.jpg", "○   000050   t0.jpg"}));
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(g_pMainFrame->FindTileEntry(0))) << "the top-left cell's tile";
  g_pMainFrame->historyBar->hide();
}

TEST_F(PhotoMosaicTest, AbortRestoresThePictureAndLeavesNoWorkFile) {
  AddTiles(6);
  SmallMosaic(0);
  CKpImage* original = doc().resultImage;
  const std::vector<BYTE> before = Pixels(original);
  MessageBoxRecorder boxes;
  // The build is told to abort after its first loop.
  kptest::AbortAfterLoops abort(1);
  ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_BUILD));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"処理を中止しました。"}));
  // The very same image object comes back with its old pixels, and the view is left on before with
  // nothing saved as after.
  EXPECT_EQ(doc().resultImage, original);
  EXPECT_EQ(Pixels(doc().resultImage), before);
  EXPECT_TRUE(WorkFiles().isEmpty());
  EXPECT_EQ(doc().showingBefore, 1);
  EXPECT_EQ(doc().afterSaved, 0);
  EXPECT_EQ(doc().busy, 0);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
}

TEST_F(PhotoMosaicTest, FullDiskStopsTheBuildAndKeepsEveryTilesFlag) {
  // Noisy tiles of the cell size: their work files are far larger than the
  // picture from before (80 x 60), which still fits under the limit.
  for (int i = 0; i < 3; ++i) {
    // Noise compresses badly, so the 250 x 250 tiles make work files far larger than the 32 KiB
    // limit below, while the small before picture still fits.
    auto noise = kptest::MakeImage(250, 250, [i](int x, int row) {
      const unsigned h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(row) * 19349663u) ^
                         (static_cast<unsigned>(i) * 83492791u);
      return kptest::Rgb{BYTE(h), BYTE(h >> 8), BYTE(h >> 16)};
    });
    ASSERT_TRUE(noise->SaveJpeg(QFile::encodeName(tiles.filePath(QString("n%1.jpg").arg(i))).toStdString()));
  }
  AddFolder(tiles.path());
  // Tile 1 is switched off, and its row is redrawn to show it.
  doc().tileUsed[1] = 0;
  g_pMainFrame->UpdateTileEntry(1);
  RunSettings([](QWidget* d) {
    // 250 x 250 cells on a 500 x 500 mosaic give a 2 x 2 grid of 4 cells.
    SmallSizes(d);
    Edit(d, IDC_PM_TILE_WIDTH)->setText("250");
    Edit(d, IDC_PM_TILE_HEIGHT)->setText("250");
  });
  CKpImage* original = doc().resultImage;
  const std::vector<BYTE> before = Pixels(original);
  const auto rowOf = [](int tile) { return g_pMainFrame->GetHistoryItemText(g_pMainFrame->FindTileEntry(tile)); };

  MessageBoxRecorder boxes;
  {
    // The file size limit, 32 << 10 = 32768 bytes, holds only inside this block; leaving it lifts
    // the limit for the second build.
    kptest::FileSizeLimit full(32 << 10);
    ASSERT_TRUE(full.ok());
    ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_BUILD));
  }
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"ファイルを保存できませんでした。"}));
  EXPECT_EQ(doc().resultImage, original);
  EXPECT_EQ(Pixels(doc().resultImage), before);
  // The failed write is reported as a save error and does not switch off the tile being written;
  // tile 1 stays off and its row stays crossed.
  EXPECT_EQ(doc().tileUsed, (std::vector<int>{1, 0, 1})) << "no tile is switched off for the disk";
  EXPECT_EQ(rowOf(0), "○   000000   n0.jpg");
  EXPECT_EQ(rowOf(1), "×   000000   n1.jpg");
  EXPECT_TRUE(WorkFiles().isEmpty());
  EXPECT_EQ(doc().afterSaved, 0);
  EXPECT_EQ(doc().busy, 0);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
  EXPECT_FALSE(g_pView->processingDialog->isVisible());

  // With room again the same build runs, without turning tiles back on.
  boxes.texts.clear();
  ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_BUILD));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"完了"}));
  // With the limit lifted the 4 cells are filled only from tiles 0 and 2.
  EXPECT_EQ(doc().cellTiles.size(), 4u);
  EXPECT_EQ(doc().tileUseCount[1], 0);
  EXPECT_EQ(doc().tileUseCount[0] + doc().tileUseCount[2], 4);
}

TEST_F(PhotoMosaicTest, NoUsableTileStopsWithAMessage) {
  // The first build runs with no tiles at all.
  SmallMosaic(1);
  const std::vector<BYTE> before = Pixels(doc().resultImage);
  MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_BUILD));
  // Broken files only.
  QFile broken(tiles.filePath("broken.jpg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  AddFolder(tiles.path());
  ASSERT_TRUE(ExecuteCommand(ID_PHOTO_MOSAIC_BUILD));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"使用できるコマ画像がありません。", "使用できるコマ画像がありません。"}));
  EXPECT_EQ(Pixels(doc().resultImage), before);
  // The broken tile's flag ends at 0, while the picture, the saved state and the work folder stay
  // as they were.
  EXPECT_EQ(doc().tileUsed, (std::vector<int>{0}));
  EXPECT_EQ(doc().afterSaved, 0);
  EXPECT_EQ(doc().busy, 0);
  EXPECT_TRUE(WorkFiles().isEmpty());
}
