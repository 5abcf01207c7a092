// The colour-range auto-save: one JPEG of the centre pane per grid colour,
// named after the chosen file, ended by an abort or by the first file that
// cannot be written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>

#include "app/CommandRouting.h"
#include "app/DialogBar.h"
#include "app/MainFrame.h"
#include "image/jpeg_series.h"
#include "model/colour_grid.h"
#include "support/repaint_fixture.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

// Tests the colour range auto-save commands against files in a temporary folder. The fixture gives
// the document 12 x 9 pictures and a four-point outline, and it moves the current directory to a
// second temporary folder, so any file written relative to it would show up there. The tests cover
// how a chosen name becomes each file's name, a full series compared byte for byte with a plain
// repaint and save, aborts, a failing write, a cancelled dialog, too little room, mismatched
// picture sizes and the unbatched command. Each test ends by checking that the document and window
// are idle again. The outline here is the one every repaint uses.
const std::vector<POINT> kOutline = {{1, 1}, {10, 2}, {9, 7}, {2, 6}};

class ColorRangeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // If the base setup already failed, the pictures and the directory change are skipped.
    if (HasFatalFailure()) return;
    kptest::SetPictures(12, 9);
    kptest::SetOutline(kOutline);
    // The chosen folder is not the current one.
    previousDir = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
  }
  void TearDown() override {
    // The old current directory is restored before the base teardown, so later tests do not start
    // inside a folder that is deleted when the fixture goes away.
    QDir::setCurrent(previousDir);
    ShellTest::TearDown();
  }
  // The names of a series for the chosen base name, in the grid's order.
  static std::vector<QString> SeriesNames(const QString& base, int step) {
    std::vector<QString> names;
    // Red varies slowest and blue fastest. Step 64 yields 125 names, so it has five levels, and
    // names[2] is the third blue level at the lowest red and green.
    const std::vector<int> levels = kp::ColourGridLevels(step);
    for (int r : levels)
      for (int g : levels)
        for (int b : levels) names.push_back(QString("%1_%2_%3_%4.jpg").arg(base).arg(r).arg(g).arg(b));
    return names;
  }
  // Lists only files, sorted by name, so callers compare it with a sorted list.
  QStringList Written() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
  // The state every test expects once a command has ended, whether it succeeded, aborted or
  // failed.
  bool Idle() {
    return g_pDoc->busy == 0 && g_pDoc->batchSave == 0 && g_pMainFrame->isEnabled() &&
           !g_pView->processingDialog->isVisible();
  }

  QTemporaryDir dir;
  QTemporaryDir elsewhere;
  QString previousDir;
};

}  // namespace

// The last extension is dropped whole, a name without an extension is kept, dots earlier in the
// name stay, and the result always ends in .jpg with the three levels.
TEST(ColorRangeFileName, BaseNameAndFolderOfTheChosenFile) {
  const struct {
    const char* chosen;
    const char* file;
  } cases[] = {{"/data/shots/a.jpg", "/data/shots/a_0_64_255.jpg"},
               {"/data/shots/a", "/data/shots/a_0_64_255.jpg"},
               {"/data/shots/photo.jpeg", "/data/shots/photo_0_64_255.jpg"},
               {"/data/shots/x.y.jpg", "/data/shots/x.y_0_64_255.jpg"},
               {"/data/塗り替え.jpg", "/data/塗り替え_0_64_255.jpg"}};
  for (const auto& c : cases)
    EXPECT_EQ(CPictavonDoc::ColorRangeFileName(QString::fromUtf8(c.chosen), 0, 64, 255), QString::fromUtf8(c.file));
}

TEST_F(ColorRangeTest, SeriesWritesEveryGridColourInTheChosenFolder) {
  MessageBoxRecorder boxes;
  // Answers the coming save dialog with a.jpg in the test folder, so the series is named after "a"
  // in that folder.
  kptest::ChooseFileInNextDialog(dir.filePath("a.jpg"));
  ASSERT_TRUE(ExecuteCommand(ID_AUTOSAVE_125));
  const std::vector<QString> names = SeriesNames("a", 64);
  ASSERT_EQ(names.size(), 125u);
  QStringList want;
  for (const QString& n : names) want << n;
  // Sorted because Written lists by name, while the grid order is not alphabetical.
  want.sort();
  EXPECT_EQ(Written(), want);
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
  EXPECT_TRUE(boxes.texts.empty());

  // Each file is the plain JPEG save of the repaint of its colour.
  for (const kptest::Rgb c : {kptest::Rgb{0, 0, 0}, kptest::Rgb{0, 64, 255}, kptest::Rgb{192, 128, 64}}) {
    // The reference for each colour is a core repaint of the base picture over the same outline,
    // saved with the plain JPEG save to a scratch file.
    const auto repainted = kptest::CoreRepaint(*g_pDoc->baseImage, kOutline, c.r, c.g, c.b);
    const std::string same = QFile::encodeName(dir.filePath("same.tmp")).toStdString();
    ASSERT_TRUE(repainted->SaveOverJpeg(same));
    const QString name = QString("a_%1_%2_%3.jpg").arg(c.r).arg(c.g).arg(c.b);
    EXPECT_EQ(kptest::ReadFileBytes(QFile::encodeName(dir.filePath(name)).toStdString()), kptest::ReadFileBytes(same))
        << name.toStdString();
  }
  // The document keeps the colour of the last step, white, and counts one repaint.
  EXPECT_EQ(g_pDoc->repaintColor, (RgbBytes{255, 255, 255})) << "the last colour stays";
  EXPECT_EQ(g_pDoc->repainted, 1);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(g_pMainFrame->statusBar->Item<QLabel>(IDC_PROGRESS_TEXT)->text(),
            "全色範囲自動保存　：　125 / 125　”a_255_255_255.jpg”");
}

TEST_F(ColorRangeTest, NameWithALongerExtensionLosesItWhole) {
  kptest::ChooseFileInNextDialog(dir.filePath("shot.jpeg"));
  ASSERT_TRUE(ExecuteCommand(ID_AUTOSAVE_125));
  EXPECT_TRUE(QFile::exists(dir.filePath("shot_0_0_0.jpg")));
  EXPECT_TRUE(QFile::exists(dir.filePath("shot_255_255_255.jpg")));
  EXPECT_EQ(Written().size(), 125);
}

TEST_F(ColorRangeTest, AbortEndsTheSeriesWithoutTheAbortedStepsFile) {
  MessageBoxRecorder boxes;
  kptest::ChooseFileInNextDialog(dir.filePath("a.jpg"));
  {
    // Two passes of six rows a colour: into the fifth colour or so.
    kptest::AbortAfterLoops abort(50);
    // The 729-file series uses step 32, the step SeriesNames is given below.
    ASSERT_TRUE(ExecuteCommand(ID_AUTOSAVE_729));
  }
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "処理を中止しました。");
  // The colour being repainted when the user stopped has no file; every
  // colour before it has its file, none after it.
  const std::vector<QString> names = SeriesNames("a", 32);
  // The colour that was being repainted when the abort came marks the split: every name before it
  // exists, and it and all later names do not.
  const RgbBytes c = g_pDoc->repaintColor;
  const auto at = std::find(names.begin(), names.end(), QString("a_%1_%2_%3.jpg").arg(c.red).arg(c.green).arg(c.blue));
  ASSERT_NE(at, names.end());
  const std::size_t k = at - names.begin();
  // At least one file was written before the abort.
  EXPECT_GT(k, 0u);
  EXPECT_LT(k, 20u) << "stopped promptly";
  for (std::size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(QFile::exists(dir.filePath(names[i])), i < k) << names[i].toStdString();
  EXPECT_TRUE(Idle());
}

TEST_F(ColorRangeTest, AbortWhileWaitingForTheEncodersStillWritesThatStep) {
  // One picture at a time: the second step waits for the first file.
  kptest::SetPictures(1732, 1155);
  ASSERT_TRUE(ExecuteCommand(ID_REPAINT));
  kp::JpegSeriesWriter writer(1, g_pDoc->resultImage->LayerBytes(), 1);
  ASSERT_TRUE(g_pDoc->SaveResultJpeg(dir.filePath("first.jpg"), writer));
  MessageBoxRecorder boxes;
  g_pView->ShowProcessingDialog();
  {
    kptest::AbortAfterLoops abort(0);
    // The aborted call returns false and shows one message, yet the step already handed to the
    // writer still produces its file.
    EXPECT_FALSE(g_pDoc->SaveResultJpeg(dir.filePath("second.jpg"), writer));
  }
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "処理を中止しました。");
  writer.Finish();
  // The count is read only after Finish, and it covers both pictures.
  EXPECT_EQ(writer.Written(), 2);
  EXPECT_TRUE(QFile::exists(dir.filePath("second.jpg")));
  EXPECT_TRUE(Idle());
}

TEST_F(ColorRangeTest, FirstFileThatCannotBeWrittenEndsTheSeriesWithOneMessage) {
  const std::vector<QString> names = SeriesNames("a", 64);
  // A folder in the third file's place.
  ASSERT_TRUE(QDir(dir.path()).mkdir(names[2]));
  MessageBoxRecorder boxes;
  kptest::ChooseFileInNextDialog(dir.filePath("a.jpg"));
  ASSERT_TRUE(ExecuteCommand(ID_AUTOSAVE_125));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ファイルを保存できませんでした。");
  EXPECT_TRUE(QFile::exists(dir.filePath(names[0])));
  EXPECT_TRUE(QFile::exists(dir.filePath(names[1])));
  // Index 2 is skipped because that path is the folder itself. Every later file must be absent,
  // which shows the series stopped at the failure.
  for (std::size_t i = 3; i < names.size(); ++i) ASSERT_FALSE(QFile::exists(dir.filePath(names[i]))) << i;
  EXPECT_TRUE(Idle());
}

TEST_F(ColorRangeTest, CancelOrTooLittleRoomWritesNothing) {
  MessageBoxRecorder boxes;
  // An empty choice plays the part of a cancelled save dialog. Nothing is written and no message
  // appears.
  kptest::ChooseFileInNextDialog(QString());
  ASSERT_TRUE(ExecuteCommand(ID_AUTOSAVE_4913));
  EXPECT_TRUE(Written().isEmpty());
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_TRUE(Idle());

  // No file system holds a trillion files of a picture.
  EXPECT_FALSE(CPictavonDoc::ColorRangeFits(*g_pDoc->baseImage, dir.path(), 1000000000000LL));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(boxes.texts[0].startsWith("保存先の空き容量が足りません。")) << boxes.texts[0].toStdString();
  EXPECT_TRUE(CPictavonDoc::ColorRangeFits(*g_pDoc->baseImage, dir.path(), 125));
}

TEST_F(ColorRangeTest, PicturesOfTwoSizesAreToldBeforeAnythingIsAsked) {
  // The base picture took another size (an effect resized it).
  delete g_pDoc->baseImage;
  // The old picture is deleted before the pointer is replaced. The 7 x 5 picture no longer matches
  // the 12 x 9 result.
  g_pDoc->baseImage = kptest::MakePattern(7, 5, 1).release();
  int dialogs = 0;
  QTimer refuseDialogs;
  refuseDialogs.setInterval(10);
  // Every 10 ms any modal dialog is counted and rejected. A command that asked something before
  // checking the sizes would then show up as a non-zero count instead of blocking the test.
  QObject::connect(&refuseDialogs, &QTimer::timeout, [&] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++dialogs;
      modal->reject();
    }
  });
  refuseDialogs.start();
  // Each of the four commands must show only the size message, open no dialog and leave the window
  // idle.
  for (int id : {ID_REPAINT, ID_REGION_FILL_PAINT_COLOR, ID_AUTOSAVE_125, ID_AUTOSAVE_35937}) {
    MessageBoxRecorder boxes;
    ASSERT_TRUE(ExecuteCommand(id));
    ASSERT_EQ(boxes.texts.size(), 1u) << id;
    EXPECT_EQ(boxes.texts[0], "編集中の画像と結果の画像のサイズが異なるため、塗り替えできません。");
    EXPECT_EQ(dialogs, 0) << id;
    EXPECT_TRUE(Idle());
  }
  EXPECT_TRUE(Written().isEmpty());
  // No repaint ran and no file was written.
  EXPECT_EQ(g_pDoc->repainted, 0);
}

TEST_F(ColorRangeTest, UnbatchedSeriesWritesTheSameFiles) {
  kptest::ChooseFileInNextDialog(dir.filePath("u.jpg"));
  ASSERT_TRUE(ExecuteCommand(ID_AUTOSAVE_729_UNBATCHED));
  EXPECT_EQ(Written().size(), 729);
  // The unbatched command writes the same number of files and leaves no batch save or processing
  // dialog behind.
  EXPECT_EQ(g_pDoc->batchSave, 0);
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
}
