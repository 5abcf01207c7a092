/*
 * Tests the document and view objects: colours and defaults read from the profile, point editing,
 * whole-layer copies between pictures of one size, and the capture defaults of the left pane. Most
 * tests cover the per-document working folder: where it goes and its mode, the names of the
 * history files in it, and its removal with all contents when the document goes. They also cover
 * the removal of stale folders left by killed instances and the fallback to the cache folder when
 * the temporary folder cannot be used. Two tests start the real program binary built beside the
 * test, and they skip when it is absent.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "app/CommandRouting.h"
#include "app/Profile.h"
#include "capture/CaptureRangeDialog.h"
#include "effects/dialogs/mosaic/FillDialog.h"
#include "support/document_fixture.h"
#include "support/process_checks.h"

using kptest::ShellTest;

namespace {

// Creates or truncates the file with one byte; the ASSERT leaves only this helper.
void Touch(const std::string& path) {
  QFile f(QFile::decodeName(path.c_str()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

// Paths are decoded with the file-name encoding, matching how the tests build them with
// encodeName.
bool Exists(const std::string& path) { return QFileInfo::exists(QFile::decodeName(path.c_str())); }

class DocumentProfileTest : public ShellTest {};

class StoredColoursTest : public ShellTest {
 protected:
  // Writes these values before the document reads them, so the test sees stored colours rather
  // than defaults.
  void PrepareProfile() override {
    WriteProfileInt("color", "back_color", 0x0080FF);  // red 255, green 128, blue 0
    // Low byte 0x56 is red, then 0x34 is green and 0x12 is blue.
    WriteProfileInt("color", "point_base", 0x123456);
    WriteProfileInt("color", "line_base", 0xFFFFFF);
    // Zero is a stored sensitivity kept as it is, not replaced by the default of ten.
    WriteProfileInt("c_limit_distance", "c_limit_distance", 0);
  }
};

}  // namespace

TEST_F(DocumentProfileTest, EmptyProfileGivesWhiteRepaintAndPointsBlackLinesAndSensitivityTen) {
  const CPictavonDoc* doc = g_pDoc;
  EXPECT_EQ(doc->repaintColor, (RgbBytes{255, 255, 255}));
  // Points default to white and lines to black; -1 marks no selected point and an empty history.
  EXPECT_EQ(doc->pointColor, (RgbBytes{255, 255, 255}));
  EXPECT_EQ(doc->lineColor, (RgbBytes{0, 0, 0}));
  EXPECT_EQ(doc->addPointSensitivity, 10);
  EXPECT_EQ(doc->repainted, 0);
  EXPECT_EQ(doc->GetSelectedPoint(), -1);
  EXPECT_EQ(doc->historyLast, -1);
  EXPECT_EQ(doc->historyPos, -1);
  EXPECT_EQ(doc->baseImage, nullptr);
  EXPECT_EQ(doc->resultImage, nullptr);
  EXPECT_EQ(doc->thirdImage, nullptr);
  EXPECT_EQ(doc->showingBefore, 1);
  // The tile work folder starts as the document's working folder, and the frame folder starts
  // empty.
  EXPECT_EQ(doc->tileTempFolder, doc->workFolder);
  EXPECT_TRUE(doc->frameFolder.isEmpty());
  // The photo mosaic's defaults.
  EXPECT_EQ((std::vector<int>{doc->keepEnlargedAspect, doc->keepTileAspect, doc->correctBackground,
                              doc->correctTiles, doc->weightRed, doc->weightGreen, doc->weightBlue,
                              doc->randomness, doc->tileCorrection, doc->backgroundCorrection}),
            (std::vector<int>{1, 1, 1, 0, 50, 50, 50, 20, 100, 100}));
  // The fill dialog object lives with the document, without a window.
  ASSERT_NE(doc->fillDialog, nullptr);
  EXPECT_EQ(doc->fillDialog->width, 100);
  EXPECT_EQ(doc->fillDialog->length, 100);
  EXPECT_FALSE(doc->fillDialog->IsCreated());
}

TEST_F(StoredColoursTest, ColoursAreReadAsRedInTheLowByte) {
  EXPECT_EQ(g_pDoc->repaintColor, (RgbBytes{255, 128, 0}));
  EXPECT_EQ(g_pDoc->pointColor, (RgbBytes{0x56, 0x34, 0x12}));
  EXPECT_EQ(g_pDoc->lineColor, (RgbBytes{255, 255, 255}));
  EXPECT_EQ(g_pDoc->addPointSensitivity, 0) << "used unchanged";
}

TEST_F(ShellTest, NewDocumentKeepsThePictureAndThePoints) {
  kptest::SetPictures(8, 6);
  CKpImage* base = g_pDoc->baseImage;
  g_pDoc->AddPoint(1, 2, 255, 0, 0);
  // New keeps the same picture object and its one point.
  ASSERT_TRUE(ExecuteCommand(ID_FILE_NEW));
  EXPECT_EQ(g_pDoc->baseImage, base);
  EXPECT_EQ(g_pDoc->GetPointCount(), 1);
}

TEST(DocumentWorkFolder, PrivateFolderPerDocumentRemovedWithEverythingInIt) {
  auto first = std::make_unique<CPictavonDoc>();
  auto second = std::make_unique<CPictavonDoc>();
  // These documents are made directly, without the shell fixture.
  const QString folder = first->workFolder;
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_NE(folder, second->workFolder) << "one folder per document";
  // The folder sits directly in the system temporary folder, one per document, with mode 0700 so
  // only its owner can use it.
  EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("Vantelokade-"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // Only the permission bits are compared.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // History files are named by step number in the folder; -1, the scratch step, keeps its minus
  // sign in the name.
  EXPECT_EQ(first->GetHistoryFilePath(3), QFile::encodeName(folder + "/qvarn_temp_3.tmp").toStdString());
  EXPECT_EQ(first->GetHistoryFilePath(-1), QFile::encodeName(folder + "/qvarn_temp_-1.tmp").toStdString());

  // History steps 0, 1, higher ones, the scratch step, capture test frames and a subfolder.
  for (int step : {-1, 0, 1, 2, 7}) Touch(first->GetHistoryFilePath(step));
  ASSERT_TRUE(QDir(folder).mkpath("frames"));
  Touch(QFile::encodeName(folder + "/frames/pic_000001.jpg").toStdString());
  // A tile work file kept elsewhere is removed because it is listed.
  QTemporaryDir elsewhere;
  const QString tile = elsewhere.filePath("mmp_tile.tmp");
  const QString unlisted = elsewhere.filePath("keep.tmp");
  Touch(QFile::encodeName(tile).toStdString());
  Touch(QFile::encodeName(unlisted).toStdString());
  // Listed tile paths outside the folder are deleted too; a listed file that does not exist is
  // passed over, and an unlisted one stays.
  first->tileTempPaths << tile << elsewhere.filePath("missing.tmp");

  // Destroying the document removes its folder with everything in it; the second document's folder
  // is untouched.
  first.reset();
  EXPECT_FALSE(QFileInfo::exists(folder)) << "nothing is left behind";
  EXPECT_FALSE(QFileInfo::exists(tile));
  EXPECT_TRUE(QFileInfo::exists(unlisted));
  EXPECT_TRUE(QFileInfo::exists(second->workFolder));
  const QString secondFolder = second->workFolder;
  second.reset();
  EXPECT_FALSE(QFileInfo::exists(secondFolder));
  // No shell fixture runs here, and the global document pointer is expected to be null.
  EXPECT_EQ(g_pDoc, nullptr);
}

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // had_ is kept apart from old_ because qgetenv gives an empty array both for an unset variable
  // and for an empty one.
  ScopedEnv(const char* name, const QString& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    // Only the pointer to name is kept, so it must outlive the object; every caller passes a
    // literal.
    qputenv(name, QFile::encodeName(value));
  }
  ~ScopedEnv() {
    // Restores the old value, or unsets the variable if it was not set before.
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// A folder that looks like a working folder, its marker naming pid.
QString MarkedFolder(const QString& parent, const QString& name, qint64 pid) {
  // The folder name and its pid marker copy a working folder, and the pid decides whether its
  // owner counts as alive.
  const QString folder = parent + "/" + name;
  EXPECT_TRUE(QDir().mkpath(folder));
  QFile marker(folder + "/.instance.pid");
  EXPECT_TRUE(marker.open(QIODevice::WriteOnly));
  // The marker holds the pid as decimal text and a newline.
  marker.write(QByteArray::number(pid) + "\n");
  // Gives the owner-only mode a working folder has; one test widens it afterwards to show that
  // such a folder is kept.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

// The real program, with a temporary folder of its own.
struct Program {
  QTemporaryDir tmp;
  QProcess run;
  // Lists the working folders in the private temporary folder, hidden ones included.
  QStringList Folders() const { return QDir(tmp.path()).entryList({"Vantelokade-*"}, QDir::Dirs | QDir::Hidden); }
  // Starts it and waits until its working folder names it.
  bool Start() {
    // The program binary is expected beside the test binary.
    const QString program = QCoreApplication::applicationDirPath() + "/kestrova";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TMPDIR points the program at the private folder, and the offscreen platform lets it run
    // without a display.
    env.insert("TMPDIR", tmp.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(env);
    run.start(program, {});
    // Waits up to ten seconds for exactly one working folder holding a pid marker, so the folder
    // exists before any signal is sent.
    return run.waitForStarted() && QTest::qWaitFor(
                                       [&] {
                                         return Folders().size() == 1 &&
                                                QFile::exists(tmp.filePath(Folders()[0] + "/.instance.pid"));
                                       },
                                       10000);
  }
};

bool ProgramBuilt() { return QFile::exists(QCoreApplication::applicationDirPath() + "/kestrova"); }

}  // namespace

// The real program, with a temporary folder of its own: a terminate signal
// shuts it down the normal way.
TEST(DocumentWorkFolder, TerminatedProgramRemovesItsFolder) {
  if (!ProgramBuilt()) GTEST_SKIP() << "program not built";
  Program program;
  ASSERT_TRUE(program.Start());
  // On Unix, terminate sends SIGTERM; the program must exit normally with code 0 and remove its
  // folder.
  program.run.terminate();
  ASSERT_TRUE(program.run.waitForFinished(10000));
  EXPECT_EQ(program.run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.run.exitCode(), 0);
  EXPECT_TRUE(program.Folders().isEmpty()) << "nothing is left in the temporary folder";
}

// A killed program leaves its folder; the next start removes it, and only it.
TEST(DocumentWorkFolder, FoldersOfKilledInstancesGoAtTheNextStart) {
  if (!ProgramBuilt()) GTEST_SKIP() << "program not built";
  Program program;
  ASSERT_TRUE(program.Start());
  QProcess& run = program.run;
  QTemporaryDir& tmp = program.tmp;
  const auto folders = [&] { return program.Folders(); };
  const QString killed = folders().value(0);
  // kill cannot be caught, so the folder stays, as the next check requires.
  run.kill();
  ASSERT_TRUE(run.waitForFinished(10000));
  ASSERT_EQ(folders(), QStringList{killed}) << "a killed program cannot clean up";

  // A running instance's folder and a dead one's in the wrong mode stay.
  MarkedFolder(tmp.path(), "Vantelokade-live01", QCoreApplication::applicationPid());
  // Marked with the killed pid, but given group and other read and search rights, so it lacks the
  // owner-only mode and must stay.
  const QString open = MarkedFolder(tmp.path(), "Vantelokade-open01", run.processId());
  QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  {
    ScopedEnv tmpdir("TMPDIR", tmp.path());
    // Constructing a document with TMPDIR on the private folder sweeps that folder: only the
    // killed instance's folder goes, leaving the two marked ones and the new document's own.
    CPictavonDoc doc;
    const QStringList now = folders();
    EXPECT_FALSE(now.contains(killed));
    EXPECT_TRUE(now.contains("Vantelokade-live01"));
    EXPECT_TRUE(now.contains("Vantelokade-open01"));
    EXPECT_TRUE(now.contains(QFileInfo(doc.workFolder).fileName()));
    EXPECT_EQ(now.size(), 3);
  }
}

// Without a usable temporary folder the history goes below the user's cache
// folder; without that either, no path is handed out and the start says so once.
TEST(DocumentWorkFolder, UnusableTemporaryFolderFallsBackToTheCacheFolder) {
  QTemporaryDir home;
  Touch(QFile::encodeName(home.filePath("not-a-folder")).toStdString());
  // TMPDIR names a plain file, so no working folder can be made in it.
  ScopedEnv tmpdir("TMPDIR", home.filePath("not-a-folder"));
  {
    ScopedEnv cache("XDG_CACHE_HOME", home.filePath("cache"));
    CPictavonDoc doc;
    ASSERT_TRUE(doc.HasWorkFolder());
    // The fallback is a folder inside the cache folder; the document's folder sits in it with
    // exactly mode 0700, with no special bits (07777 covers them).
    EXPECT_EQ(QFileInfo(doc.workFolder).absolutePath(), home.filePath("cache/Vantelokade"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(doc.workFolder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(doc.GetHistoryFilePath(2), QFile::encodeName(doc.workFolder + "/qvarn_temp_2.tmp").toStdString());
  }
  // This cache setting also points below a file, and it lasts to the end of the test, after the
  // first one is restored.
  ScopedEnv cache("XDG_CACHE_HOME", home.filePath("not-a-folder/cache"));
  {
    CPictavonDoc doc;
    EXPECT_FALSE(doc.HasWorkFolder());
    EXPECT_TRUE(doc.workFolder.isEmpty());
    EXPECT_EQ(doc.GetHistoryFilePath(0), "") << "never a name in a folder that is not ours";
  }
  // With an empty profile the application starts, shows exactly one box about the missing folder,
  // and exits.
  kptest::ClearProfile();
  kptest::MessageBoxRecorder boxes;
  ASSERT_TRUE(theApp.InitInstance({"kestrova"}));
  theApp.ExitInstance();
  EXPECT_EQ(boxes.texts,
            std::vector<QString>{"一時ファイル用のフォルダを作成できませんでした。\n編集の履歴は保存されません。"});
}

// A killed instance's folder in the cache fallback goes at the next start,
// also when that start uses the temporary folder again; so do those in the
// temporary folder.
TEST(DocumentWorkFolder, StaleFoldersGoFromBothPlaces) {
  QTemporaryDir home;
  const QString tmp = home.filePath("tmp");
  const QString fallback = home.filePath("cache/Vantelokade");
  ASSERT_TRUE(QDir().mkpath(tmp));
  ASSERT_TRUE(QDir().mkpath(fallback));
  // A process id that has already ended.
  const qint64 deadPid = kptest::DeadPid();
  ASSERT_GT(deadPid, 0);
  const QString staleCache = MarkedFolder(fallback, "Vantelokade-cache1", deadPid);
  const QString staleTmp = MarkedFolder(tmp, "Vantelokade-tmp001", deadPid);
  // A fallback folder marked with this test's pid is alive and must stay.
  const QString liveCache = MarkedFolder(fallback, "Vantelokade-live01", QCoreApplication::applicationPid());
  ScopedEnv tmpdir("TMPDIR", tmp);
  ScopedEnv cache("XDG_CACHE_HOME", home.filePath("cache"));
  CPictavonDoc doc;
  ASSERT_TRUE(doc.HasWorkFolder());
  // The temporary folder is usable again, so the document's folder goes there; stale folders in
  // the fallback are removed all the same.
  EXPECT_EQ(QFileInfo(doc.workFolder).absolutePath(), QFileInfo(tmp).absoluteFilePath());
  EXPECT_FALSE(QFileInfo::exists(staleCache));
  EXPECT_FALSE(QFileInfo::exists(staleTmp));
  EXPECT_TRUE(QFileInfo::exists(liveCache));
}

TEST(DocumentWorkFolder, DeleteTileTempFilesKeepsTheList) {
  CPictavonDoc doc;
  const std::string path = QFile::encodeName(doc.workFolder + "/mmp_a.tmp").toStdString();
  Touch(path);
  doc.tileTempPaths << QFile::decodeName(path.c_str());
  // Deleting removes the files but keeps the list, so the second call meets a path that is gone.
  doc.DeleteTileTempFiles();
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(doc.tileTempPaths.size(), 1);
  doc.DeleteTileTempFiles();  // a file that is gone is passed over
}

TEST_F(ShellTest, PointMethodsWorkOnTheDocumentsPointSet) {
  CPictavonDoc* doc = g_pDoc;
  // AddPoint returns the new point count.
  EXPECT_EQ(doc->AddPoint(0, 0, 1, 2, 3), 1);
  EXPECT_EQ(doc->AddPoint(10, 0, 1, 2, 3), 2);
  // Inserting at index 1 returns the count 3 and selects index 1; the point first added at index
  // 1, (10, 0), moves to index 2.
  EXPECT_EQ(doc->InsertPoint(5, 5, 9, 9, 9, 1), 3);
  EXPECT_EQ(doc->GetSelectedPoint(), 1);
  // Moves that point, now at index 2, to (11, 1).
  doc->SetPointPos(2, 11, 1);
  doc->SetPointColor(0, 7, 8, 9);
  EXPECT_EQ(doc->GetPoint(2), (POINT{11, 1}));
  EXPECT_EQ(doc->pointSet.pointRed[0], 7);
  // From point 0 at (0, 0), point 1 at (5, 5) is about 7.1 away and point 2 at (11, 1) about 11.0,
  // so the nearest is 1.
  EXPECT_EQ(doc->FindNearestPoint(0), 1);
  doc->BuildEdgeHexagon(0, 2, 1);
  EXPECT_TRUE(doc->edgeHexagon.Contains(2, 2));
  // Deleting returns the remaining count, 2, and clears the selection.
  EXPECT_EQ(doc->DeletePoint(1), 2);
  EXPECT_EQ(doc->GetSelectedPoint(), -1);
  doc->RemoveAllPoints();
  EXPECT_EQ(doc->GetPointCount(), 0);
}

TEST_F(ShellTest, WholeLayerCopiesNeedPicturesOfOneSize) {
  CPictavonDoc* doc = g_pDoc;
  // With no pictures, the copy that returns a picture gives null and the others give false.
  EXPECT_EQ(doc->CopyBaseToResultSource(), nullptr) << "no pictures yet";
  EXPECT_FALSE(doc->RestoreResultFromBase());
  kptest::SetPictures(5, 3);
  // Marks base pixel (4, 2) and result pixel (0, 0) so the direction of each copy shows.
  kptest::SetPixel(doc->baseImage->pixels, 5, 4, 2, {1, 2, 3});
  kptest::SetPixel(doc->resultImage->pixels, 5, 0, 0, {9, 9, 9});

  // Base pixels go into the result's source layer, and the result picture is returned.
  ASSERT_EQ(doc->CopyBaseToResultSource(), doc->resultImage);
  EXPECT_EQ(kptest::GetPixel(doc->resultImage->srcPixels, 5, 4, 2), (kptest::Rgb{1, 2, 3}));
  // Result pixels go into base, bringing the 9s at (0, 0) with them.
  ASSERT_TRUE(doc->CopyResultToBase());
  EXPECT_EQ(kptest::GetPixel(doc->baseImage->pixels, 5, 0, 0), (kptest::Rgb{9, 9, 9}));
  // The result's source layer, which holds the base copy taken first, goes back to base and
  // restores the pattern's value at (0, 0).
  ASSERT_TRUE(doc->CopyResultSourceToBase());
  EXPECT_EQ(kptest::GetPixel(doc->baseImage->pixels, 5, 0, 0), kptest::PatternAt(0, 2));
  // Restoring copies base pixels into result pixels, bringing (4, 2) across.
  ASSERT_TRUE(doc->RestoreResultFromBase());
  EXPECT_EQ(kptest::GetPixel(doc->resultImage->pixels, 5, 4, 2), (kptest::Rgb{1, 2, 3}));

  // A base picture of another size (a resized picture) is never copied across.
  delete doc->baseImage;
  // A 7x4 base against the 5x3 result.
  doc->baseImage = kptest::MakeSolid(7, 4, {50, 60, 70}).release();
  BYTE* before = doc->resultImage->pixels;
  EXPECT_EQ(doc->CopyBaseToResultSource(), nullptr);
  EXPECT_FALSE(doc->RestoreResultFromBase());
  EXPECT_FALSE(doc->CopyResultToBase());
  EXPECT_FALSE(doc->CopyResultSourceToBase());
  // The result keeps the same pixel buffer, so none of the refused copies replaced it.
  EXPECT_EQ(doc->resultImage->pixels, before);
  EXPECT_EQ(doc->baseImage->width, 7);

  // The third picture follows the base picture's size.
  doc->thirdImage->FillMask(3);
  // The third picture takes base's 7x4 size and pixels, with no overlay or mask left.
  ASSERT_TRUE(doc->CopyBaseToThird());
  EXPECT_EQ(doc->thirdImage->width, 7);
  EXPECT_EQ(doc->thirdImage->height, 4);
  EXPECT_TRUE(doc->thirdImage->IsOverEmpty());
  EXPECT_TRUE(doc->thirdImage->IsMaskEmpty());
  // The bottom-right pixel (6, 3) carries base's solid colour.
  EXPECT_EQ(kptest::GetPixel(doc->thirdImage->pixels, 7, 6, 3), (kptest::Rgb{50, 60, 70}));
}

TEST_F(ShellTest, CaptureObjectsAndDefaultsOfTheLeftPane) {
  const CPictavonView* view = g_pView;
  ASSERT_NE(view->captureRangeDialog, nullptr);
  // The range dialog object points back to its view and has no window yet.
  EXPECT_EQ(view->captureRangeDialog->view, view);
  EXPECT_FALSE(view->captureRangeDialog->IsCreated());
  // The default capture rectangle is 300 x 240 at the origin.
  EXPECT_EQ(view->captureRect, (RECT{0, 0, 300, 240}));
  // Interval 1000; stopping by time at 10, by count at 1000 and by free disk at 1 are all on,
  // restart is on, and every running and counting field starts at zero.
  EXPECT_EQ((std::vector<int>{view->captureInterval, view->stopOnTime, view->stopMinutes, view->stopOnCount,
                              view->stopCount, view->stopOnDisk, view->stopFreeGB, view->captureRestart,
                              view->captureRunning, view->capturing, view->rangeDialogShown, view->rangeSet,
                              view->frameCount, view->startCount}),
            (std::vector<int>{1000, 1, 10, 1, 1000, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(view->capturePrefix, "pic_");
  EXPECT_TRUE(view->tileFolder.isEmpty());
  // Only the ranges of the time fields are checked: the hour is below 24 and the milliseconds
  // below 1000.
  EXPECT_LT(view->tickStart.hour, 24);
  EXPECT_LT(view->lastTickEnd.millisecond, 1000);
}
