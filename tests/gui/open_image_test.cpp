#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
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
    EXPECT_EQ(d->busy, 0);
    EXPECT_FALSE(g_pView->processingDialog->isVisible());
  }
  // An outline and an earlier picture, as the user has them before opening.
  void PrepareDocument() {
    kptest::SetPictures(6, 4);
    g_pDoc->AddPoint(1, 1, 255, 255, 255);
    g_pDoc->AddPoint(5, 1, 255, 255, 255);
    g_pDoc->AddPoint(3, 3, 255, 255, 255);
    g_pDoc->repainted = 1;
    g_pDoc->commitState = 1;
    g_pView->edgeInserted = 1;
  }
  bool Open(const QString& path) {
    kptest::ChooseFileInNextDialog(path);
    return ExecuteCommand(ID_OPEN_IMAGE);
  }

  QTemporaryDir dir;
};

bool LayersEqual(const CKpImage& a, const BYTE* la, const CKpImage& b, const BYTE* lb) {
  return la && lb && a.width == b.width && a.height == b.height && a.LayerBytes() == b.LayerBytes() &&
         std::memcmp(la, lb, a.LayerBytes()) == 0;
}

}  // namespace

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
  EXPECT_EQ(kptest::GetPixel(base.pixels, 40, 7, 30 - 1 - 5), kptest::PatternAt(7, 5)) << "rows bottom-up";
  for (const CKpImage* other : {doc->resultImage, doc->thirdImage}) {
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->pixels, base.pixels) << "each picture owns its layer";
    EXPECT_TRUE(LayersEqual(base, base.pixels, *other, other->pixels));
    EXPECT_TRUE(other->IsSrcEmpty());
    EXPECT_TRUE(other->IsMaskEmpty());
  }
  EXPECT_TRUE(LayersEqual(base, base.pixels, *doc->resultImage, doc->resultImage->overPixels));
  EXPECT_TRUE(doc->thirdImage->IsOverEmpty());
  EXPECT_TRUE(base.IsOverEmpty());

  EXPECT_EQ(doc->GetPointCount(), 0);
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

TEST_F(OpenImageTest, OpeningDropsThePhotoMosaicsBeforeAndAfterFilesAndKeepsTheHistorySteps) {
  const QString path = dir.filePath("b.jpg");
  ASSERT_TRUE(kptest::WritePicture(path, 9, 9));
  CPictavonDoc* doc = g_pDoc;
  for (const std::string& file : {doc->GetHistoryFilePath(0), doc->GetHistoryFilePath(1), doc->GetHistoryFilePath(2),
                                  doc->MosaicPicturePath(false), doc->MosaicPicturePath(true)}) {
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
  for (const char* name : {"corrupt.png", "empty.jpg", "text.png"}) {
    const QString path = dir.filePath(name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (QString(name) == "corrupt.png") f.write("\x89PNG\r\n\x1a\n garbage that is not a picture");
    if (QString(name) == "text.png") f.write("hello");
    f.close();
    MessageBoxRecorder boxes;
    Open(path);
    ASSERT_EQ(boxes.texts.size(), 1u) << name;
    EXPECT_EQ(boxes.texts[0], "画像ファイルを開くことができませんでした。");
    ExpectUnchanged(before);
  }
}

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
  // The command line and a drop open document files: a pipe is not one.
  EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn(QFile::encodeName(pipe).toStdString(),
                                              [&] { EXPECT_FALSE(theApp.OpenDocumentFile(pipe)); }));
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "ファイルを開けませんでした。");
}

TEST_F(OpenImageTest, StoppedOpenKeepsEverythingAndSaysSoOnce) {
  PrepareDocument();
  const Snapshot before = Take();
  const QString path = dir.filePath("tall.png");
  ASSERT_TRUE(kptest::WritePicture(path, 16, 600));
  // Presses 中止 once the load runs.
  QTimer pressAbort;
  pressAbort.setInterval(0);
  QObject::connect(&pressAbort, &QTimer::timeout, [&] {
    if (g_pDoc->busy && g_pView->processingDialog->isVisible()) {
      g_pView->processingDialog->Item<QPushButton>(IDC_ABORT)->click();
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
  EXPECT_TRUE(QueryCommandUI(ID_OPEN_IMAGE).enabled);
  g_pDoc->busy = 1;
  EXPECT_FALSE(QueryCommandUI(ID_OPEN_IMAGE).enabled);
  // Reached anyway (through a stale menu), it returns at once: no dialog comes up.
  bool dialogShown = false;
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
  EXPECT_FALSE(g_pDoc->LoadImages(dir.filePath("none.png")));
  EXPECT_EQ(g_pDoc->busy, 1);
  g_pDoc->busy = 0;
  g_pView->capturing = 1;
  EXPECT_FALSE(QueryCommandUI(ID_OPEN_IMAGE).enabled);
  g_pView->capturing = 0;
}

TEST_F(OpenImageTest, FileDialogOffersJpegAndPngFiles) {
  QStringList filters;
  kptest::OnNextModal([&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) filters = dialog->nameFilters();
    modal->close();
  });
  ExecuteCommand(ID_OPEN_IMAGE);
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(filters[0], "全ての対応ファイル(*.jpg,*.jpeg,*.png) (*.jpg *.jpeg *.png)");
  EXPECT_EQ(filters[1], "Jpegファイル(*.jpg,*jpeg) (*.jp*g)");
  EXPECT_EQ(filters[2], "pngファイル(*.png) (*.png)");
}
