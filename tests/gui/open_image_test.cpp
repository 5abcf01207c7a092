/*
 * Drives the picture-opening command of the running shell end to end, through its file dialog, the
 * command line and drag and drop. It checks what a successful open replaces in the document, and
 * what a failed, stopped, cancelled or refused open must leave alone. The fixture pairs Take with
 * ExpectUnchanged: a test calls PrepareDocument to give the document points and flags, takes a
 * Snapshot, attempts an open, then compares every field. The fixture's temporary folder holds each
 * test's files, and StartWithFilesTest writes into it to build a command line before start-up.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstring>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "app/ProcessingDialog.h"
#include "support/document_fixture.h"
#include "support/pipe_watch.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

class OpenImageTest : public ShellTest {
 protected:
  // The state an open must not touch when it fails.
  struct Snapshot {
    // The three images are kept by address, so ExpectUnchanged notices a replaced image even when
    // its pixels equal the old ones.
    CKpImage* base;
    CKpImage* result;
    CKpImage* third;
    int points;
    int selected;
    int repainted;
    int commitState;
    int historyRows;
  };
  Snapshot Take() const {
    const CPictavonDoc* d = g_pDoc;
    // Brace initialisation fills the fields by position, so this order must follow the member
    // order of Snapshot.
    return {d->baseImage, d->resultImage, d->thirdImage, d->GetPointCount(), d->GetSelectedPoint(),
            d->repainted, d->commitState, g_pMainFrame->GetHistoryCount()};
  }
  void ExpectUnchanged(const Snapshot& s) const {
    const CPictavonDoc* d = g_pDoc;
    EXPECT_EQ(d->baseImage, s.base);
    EXPECT_EQ(d->resultImage, s.result);
    EXPECT_EQ(d->thirdImage, s.third);
    EXPECT_EQ(d->GetPointCount(), s.points) << "the points stay";
    EXPECT_EQ(d->GetSelectedPoint(), s.selected);
    EXPECT_EQ(d->repainted, s.repainted);
    EXPECT_EQ(d->commitState, s.commitState);
    EXPECT_EQ(g_pMainFrame->GetHistoryCount(), s.historyRows);
    // Whichever way a failed open ended, the document must also be left not busy and the
    // processing dialog hidden; neither is part of the snapshot.
    EXPECT_EQ(d->busy, 0);
    EXPECT_FALSE(g_pView->processingDialog->isVisible());
  }
  // An outline and an earlier picture, as the user has them before opening.
  void PrepareDocument() {
    kptest::SetPictures(6, 4);
    // Three points, a selection and set repaint, commit and edge flags give a successful open
    // something to clear and a failed one something to keep.
    g_pDoc->AddPoint(1, 1, 255, 255, 255);
    g_pDoc->AddPoint(5, 1, 255, 255, 255);
    g_pDoc->AddPoint(3, 3, 255, 255, 255);
    g_pDoc->repainted = 1;
    g_pDoc->commitState = 1;
    // edgeInserted lives on the view and is not in Snapshot; the cancel test checks it on its own.
    g_pView->edgeInserted = 1;
  }
  bool Open(const QString& path) {
    // The path is set up before the command runs because the command shows the file dialog itself;
    // the cancel test passes an empty path and expects nothing to change.
    kptest::ChooseFileInNextDialog(path);
    return ExecuteCommand(ID_OPEN_IMAGE);
  }

  // Each test gets its own folder, and its files go with it when the fixture is destroyed.
  QTemporaryDir dir;
};

// Files that 画像を開く cannot open, made in the folder; the names say what each is.
QStringList FilesThatAreNoPictures(const QTemporaryDir& dir) {
  // A failed open is recorded as a test failure, but the path is still returned so the caller's
  // list keeps its length.
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  // A folder with a picture's extension, so the name alone cannot tell it apart from a picture.
  const QString folder = dir.filePath("folder.png");
  EXPECT_TRUE(QDir().mkdir(folder));
  // missing.png is never created. The order is damaged, missing, folder, text, one message each
  // where the files are reported.
  return {write("damaged.png", "\x89PNG\r\n\x1a\n garbage that is not a picture"), dir.filePath("missing.png"),
          folder, write("notes.txt", "a line of text\n")};
}

// Each pane shows the pattern picture from its top-left corner, one to one.
void ExpectPanesShowPattern(int width, int height) {
  // Settle runs before the grabs so the panes have painted the picture just opened.
  kptest::Settle();
  for (CImagePane* pane : {static_cast<CImagePane*>(g_pView), static_cast<CImagePane*>(g_pCenterView),
                           static_cast<CImagePane*>(g_pDKPView)}) {
    const QImage shot = pane->viewport()->grab().toImage();
    // Three samples per pane: both corners and an inner point; for 24 x 18 these are (0,0),
    // (23,17) and (12,6).
    for (const QPoint p : {QPoint(0, 0), QPoint(width - 1, height - 1), QPoint(width / 2, height / 3)}) {
      const kptest::Rgb c = kptest::PatternAt(p.x(), p.y());
      // The pane's class name in the message tells which of the three panes differs.
      EXPECT_EQ(shot.pixelColor(p), QColor(c.r, c.g, c.b)) << pane->metaObject()->className() << " at " << p.x()
                                                            << "," << p.y();
    }
  }
}

// Drops the files on the frame's window where the left pane shows, as the
// window system delivers a drag: enter, move, drop. False when the window
// refuses the drag.
bool DropOnFrame(const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  QWindow* window = g_pMainFrame->windowHandle();
  // A point inside the left pane's viewport, mapped to frame coordinates because the events go to
  // the frame's window.
  const QPoint at = g_pView->viewport()->mapTo(g_pMainFrame, QPoint(30, 30));
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(window, &enter);
  // After a refused enter no move or drop is sent, and the caller gets false.
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(window, &move);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::NoButton, {});
  QApplication::sendEvent(window, &drop);
  // Acceptance does not mean the pictures have opened yet; the callers wait for history rows or
  // messages afterwards.
  return drop.isAccepted();
}

bool LayersEqual(const CKpImage& a, const BYTE* la, const CKpImage& b, const BYTE* lb) {
  // Sizes and byte counts are compared before memcmp, so it never reads past the shorter of two
  // layers, and a null layer compares unequal.
  return la && lb && a.width == b.width && a.height == b.height && a.LayerBytes() == b.LayerBytes() &&
         std::memcmp(la, lb, a.LayerBytes()) == 0;
}

}  // namespace

// A 40 x 30 picture must give three separate images with equal layers, clear the points and flags,
// add one history row and resize the panes.
TEST_F(OpenImageTest, OpenedPictureFillsTheThreeImagesAndEmptiesThePoints) {
  PrepareDocument();
  const QString path = dir.filePath("a.png");
  ASSERT_TRUE(kptest::WritePicture(path, 40, 30));
  MessageBoxRecorder boxes;
  ASSERT_TRUE(Open(path));

  const CPictavonDoc* doc = g_pDoc;
  ASSERT_NE(doc->baseImage, nullptr);
  const CKpImage& base = *doc->baseImage;
  EXPECT_EQ(base.width, 40);
  EXPECT_EQ(base.height, 30);
  // Rows are stored bottom-up: pattern pixel (7,5) lands in stored row 30 - 1 - 5 = 24.
  EXPECT_EQ(kptest::GetPixel(base.pixels, 40, 7, 30 - 1 - 5), kptest::PatternAt(7, 5)) << "rows bottom-up";
  for (const CKpImage* other : {doc->resultImage, doc->thirdImage}) {
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->pixels, base.pixels) << "each picture owns its layer";
    EXPECT_TRUE(LayersEqual(base, base.pixels, *other, other->pixels));
    EXPECT_TRUE(other->IsSrcEmpty());
    EXPECT_TRUE(other->IsMaskEmpty());
  }
  // The result image's over layer is also a copy of the base, while the base and the third image
  // keep theirs empty.
  EXPECT_TRUE(LayersEqual(base, base.pixels, *doc->resultImage, doc->resultImage->overPixels));
  EXPECT_TRUE(doc->thirdImage->IsOverEmpty());
  EXPECT_TRUE(base.IsOverEmpty());

  EXPECT_EQ(doc->GetPointCount(), 0);
  // -1 is the selection when no point is selected.
  EXPECT_EQ(doc->GetSelectedPoint(), -1);
  EXPECT_EQ(doc->repainted, 0);
  EXPECT_EQ(doc->commitState, 0);
  EXPECT_EQ(doc->busy, 0);
  EXPECT_EQ(g_pView->edgeInserted, 0);
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(0), "ファイルを開く ( a.png )");
  EXPECT_TRUE(boxes.texts.empty());
  // The panes took the new size.
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(39, 29));
  EXPECT_EQ(g_pDKPView->GetTotalSize(), QSize(39, 29));
  EXPECT_EQ(g_pCenterView->GetTotalSize(), QSize(39, 29));
}

// Empty files at the three history paths and both mosaic paths; the open must delete only the two
// mosaic files and clear both saved flags.
TEST_F(OpenImageTest, OpeningDropsThePhotoMosaicsBeforeAndAfterFilesAndKeepsTheHistorySteps) {
  const QString path = dir.filePath("b.jpg");
  ASSERT_TRUE(kptest::WritePicture(path, 9, 9));
  CPictavonDoc* doc = g_pDoc;
  for (const std::string& file : {doc->GetHistoryFilePath(0), doc->GetHistoryFilePath(1), doc->GetHistoryFilePath(2),
                                  doc->MosaicPicturePath(false), doc->MosaicPicturePath(true)}) {
    // decodeName turns the 8-bit std::string paths back into QString paths.
    QFile f(QFile::decodeName(file.c_str()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  doc->beforeSaved = 1;
  doc->afterSaved = 1;
  ASSERT_TRUE(Open(path));
  EXPECT_EQ(doc->beforeSaved, 0);
  EXPECT_EQ(doc->afterSaved, 0);
  EXPECT_FALSE(QFile::exists(QFile::decodeName(doc->MosaicPicturePath(false).c_str())));
  EXPECT_FALSE(QFile::exists(QFile::decodeName(doc->MosaicPicturePath(true).c_str())));
  for (int step : {0, 1, 2})
    EXPECT_TRUE(QFile::exists(QFile::decodeName(doc->GetHistoryFilePath(step).c_str()))) << "step " << step;
  EXPECT_EQ(doc->baseImage->width, 9);
}

TEST_F(OpenImageTest, UnreadableFileIsReportedAndChangesNothing) {
  PrepareDocument();
  const Snapshot before = Take();
  // A damaged header, an empty file and text named as a picture. Taking the snapshot once also
  // proves each earlier failure changed nothing.
  for (const char* name : {"corrupt.png", "empty.jpg", "text.png"}) {
    const QString path = dir.filePath(name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (QString(name) == "corrupt.png") f.write("\x89PNG\r\n\x1a\n garbage that is not a picture");
    if (QString(name) == "text.png") f.write("hello");
    // Closed before opening so the written bytes are on disk.
    f.close();
    MessageBoxRecorder boxes;
    Open(path);
    ASSERT_EQ(boxes.texts.size(), 1u) << name;
    EXPECT_EQ(boxes.texts[0], "画像ファイルを開くことができませんでした。");
    ExpectUnchanged(before);
  }
}

// Opening a named pipe for reading can block until a writer appears; the open must instead return
// and report the file.
TEST_F(OpenImageTest, PipesAreRefusedWithoutWaiting) {
  PrepareDocument();
  const Snapshot before = Take();
  const QString pipe = dir.filePath("pipe.png");
  ASSERT_TRUE(kptest::MakePipe(QFile::encodeName(pipe).toStdString()));
  MessageBoxRecorder boxes;
  EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn(QFile::encodeName(pipe).toStdString(), [&] { Open(pipe); }));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "画像ファイルを開くことができませんでした。");
  ExpectUnchanged(before);
  // The framework's document opening refuses it as well.
  EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn(QFile::encodeName(pipe).toStdString(),
                                              [&] { EXPECT_FALSE(theApp.OpenDocumentFile(pipe)); }));
  // The framework's path gives a second, different message, so the count reaches 2.
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "ファイルを開けませんでした。");
}

TEST_F(OpenImageTest, StoppedOpenKeepsEverythingAndSaysSoOnce) {
  PrepareDocument();
  const Snapshot before = Take();
  const QString path = dir.filePath("tall.png");
  // A tall 16 x 600 picture so the load lasts long enough for the timer to see it busy.
  ASSERT_TRUE(kptest::WritePicture(path, 16, 600));
  // Presses 中止 once the load runs.
  QTimer pressAbort;
  // A zero interval fires whenever the event loop runs, so the press comes as soon as the load
  // lets events through with its dialog shown.
  pressAbort.setInterval(0);
  QObject::connect(&pressAbort, &QTimer::timeout, [&] {
    if (g_pDoc->busy && g_pView->processingDialog->isVisible()) {
      g_pView->processingDialog->Item<QPushButton>(IDC_ABORT)->click();
      // Stopping after the first click presses the button once, which is why exactly one message
      // is expected.
      pressAbort.stop();
    }
  });
  pressAbort.start();
  MessageBoxRecorder boxes;
  Open(path);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "処理を中止しました。");
  ExpectUnchanged(before);
}

// Cancelling the file dialog keeps the snapshot and shows nothing, yet still resets edgeInserted
// from 1 to 0.
TEST_F(OpenImageTest, CancelKeepsThePointsAndEndsTheEdgeInsertion) {
  PrepareDocument();
  const Snapshot before = Take();
  MessageBoxRecorder boxes;
  Open(QString());
  ExpectUnchanged(before);
  EXPECT_EQ(g_pView->edgeInserted, 0);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(OpenImageTest, DisabledWhileBusyOrCapturing) {
  // The command is enabled only while the document is not busy and the view is not capturing.
  EXPECT_TRUE(QueryCommandUI(ID_OPEN_IMAGE).enabled);
  g_pDoc->busy = 1;
  EXPECT_FALSE(QueryCommandUI(ID_OPEN_IMAGE).enabled);
  // Reached anyway (through a stale menu), it returns at once: no dialog comes up.
  bool dialogShown = false;
  // The watcher closes any modal window that appears, so a wrongly shown dialog cannot block the
  // test, and records that it came.
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialogShown = true;
      modal->close();
    }
  });
  watch.start();
  g_pDoc->OnOpenImage();
  watch.stop();
  EXPECT_FALSE(dialogShown);
  // LoadImages also refuses while busy and leaves busy at 1 rather than clearing it.
  EXPECT_FALSE(g_pDoc->LoadImages(dir.filePath("none.png")));
  EXPECT_EQ(g_pDoc->busy, 1);
  // Busy is cleared so capturing is checked on its own.
  g_pDoc->busy = 0;
  g_pView->capturing = 1;
  EXPECT_FALSE(QueryCommandUI(ID_OPEN_IMAGE).enabled);
  g_pView->capturing = 0;
}

TEST_F(OpenImageTest, FileDialogOffersJpegAndPngFiles) {
  QStringList filters;
  kptest::OnNextModal([&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) filters = dialog->nameFilters();
    // Closing the dialog lets ExecuteCommand return after the filters are read.
    modal->close();
  });
  ExecuteCommand(ID_OPEN_IMAGE);
  ASSERT_EQ(filters.size(), 3);
  // Each filter is checked as its full text, label followed by the patterns in parentheses; the
  // Jpeg pattern *.jp*g matches both .jpg and .jpeg.
  EXPECT_EQ(filters[0], "全ての対応ファイル(*.jpg,*.jpeg,*.png) (*.jpg *.jpeg *.png)");
  EXPECT_EQ(filters[1], "Jpegファイル(*.jpg,*jpeg) (*.jp*g)");
  EXPECT_EQ(filters[2], "pngファイル(*.png) (*.png)");
}

// The program started with pictures and files that are none on its command line.
class StartWithFilesTest : public OpenImageTest {
 protected:
  // Runs before start-up, so the pictures are written here: two pictures, then the four files that
  // are none.
  QStringList CommandLine() override {
    EXPECT_TRUE(kptest::WritePicture(dir.filePath("first.png"), 40, 30));
    // A name with spaces and non-ASCII characters checks that the path reaches the loader whole.
    EXPECT_TRUE(kptest::WritePicture(dir.filePath("色 見本 2.png"), 24, 18));
    return QStringList{dir.filePath("first.png"), dir.filePath("色 見本 2.png")} + FilesThatAreNoPictures(dir);
  }
  MessageBoxRecorder boxes;  // up before the start-up runs
};

TEST_F(StartWithFilesTest, PicturesOpenInTurnAndFilesThatAreNoneAreReportedLosingNothing) {
  const CPictavonDoc* doc = g_pDoc;
  ASSERT_NE(doc->baseImage, nullptr);
  EXPECT_EQ(doc->baseImage->width, 24) << "the last picture that opened stays";
  EXPECT_EQ(doc->baseImage->height, 18);
  // Two rows, newest first: row 0 is the second picture on the command line.
  ASSERT_EQ(g_pMainFrame->GetHistoryCount(), 2);
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(0), "ファイルを開く ( 色 見本 2.png )");
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(1), "ファイルを開く ( first.png )");
  // 24 x 18 gives 23 x 17, one less on each side.
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(23, 17));
  EXPECT_EQ(g_pDKPView->GetTotalSize(), QSize(23, 17));
  EXPECT_EQ(g_pCenterView->GetTotalSize(), QSize(23, 17));
  ExpectPanesShowPattern(24, 18);
  EXPECT_EQ(doc->busy, 0);
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
  // The title keeps the application name because an opened picture does not become the document
  // file.
  EXPECT_EQ(g_pMainFrame->windowTitle(), "Kestrova") << "a picture is no document file";

  // Damaged, missing, a folder, text: one message each.
  ASSERT_EQ(boxes.texts.size(), 4u);
  for (const QString& text : boxes.texts) EXPECT_EQ(text, "画像ファイルを開くことができませんでした。");
}

// Two pictures dropped at once must open in order, as two uses of the command would.
TEST_F(OpenImageTest, DroppedPicturesOpenInTurnAsTheOpenCommandOpensThem) {
  PrepareDocument();
  const QString first = dir.filePath("a.png");
  const QString second = dir.filePath("落とした 写真.png");
  ASSERT_TRUE(kptest::WritePicture(first, 40, 30));
  ASSERT_TRUE(kptest::WritePicture(second, 20, 16));
  MessageBoxRecorder boxes;
  ASSERT_TRUE(DropOnFrame({first, second}));
  // The wait allows the opens to finish after the drop has returned, for up to ten seconds.
  ASSERT_TRUE(QTest::qWaitFor([] { return g_pMainFrame->GetHistoryCount() == 2; }, 10000));

  const CPictavonDoc* doc = g_pDoc;
  ASSERT_NE(doc->baseImage, nullptr);
  EXPECT_EQ(doc->baseImage->width, 20);
  EXPECT_EQ(doc->baseImage->height, 16);
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(0), "ファイルを開く ( 落とした 写真.png )");
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(1), "ファイルを開く ( a.png )");
  EXPECT_EQ(doc->GetPointCount(), 0);
  EXPECT_EQ(doc->GetSelectedPoint(), -1);
  EXPECT_EQ(doc->repainted, 0);
  EXPECT_EQ(doc->commitState, 0);
  EXPECT_EQ(g_pView->edgeInserted, 0);
  ExpectPanesShowPattern(20, 16);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(g_pMainFrame->windowTitle(), "Kestrova");
}

TEST_F(OpenImageTest, DroppedFileThatIsNoPictureIsReportedAndChangesNothing) {
  PrepareDocument();
  const Snapshot before = Take();
  // Each file is dropped alone; after its message arrives, Settle lets any further message come so
  // the count of one is meaningful.
  for (const QString& path : FilesThatAreNoPictures(dir)) {
    MessageBoxRecorder boxes;
    ASSERT_TRUE(DropOnFrame({path})) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.empty(); }, 10000)) << path.toStdString();
    kptest::Settle();
    ASSERT_EQ(boxes.texts.size(), 1u) << path.toStdString();
    EXPECT_EQ(boxes.texts[0], "画像ファイルを開くことができませんでした。");
    ExpectUnchanged(before);
  }
}

// Drops are refused under the same conditions that disable the command, and no picture appears
// afterwards.
TEST_F(OpenImageTest, DropsAreRefusedWhileTheOpenCommandIsDisabled) {
  const QString path = dir.filePath("a.png");
  ASSERT_TRUE(kptest::WritePicture(path, 8, 8));
  g_pDoc->busy = 1;
  EXPECT_FALSE(DropOnFrame({path}));
  g_pDoc->busy = 0;
  g_pView->capturing = 1;
  EXPECT_FALSE(DropOnFrame({path}));
  g_pView->capturing = 0;
  kptest::Settle();
  EXPECT_EQ(g_pDoc->baseImage, nullptr);
}
