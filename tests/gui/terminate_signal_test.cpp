// A terminate, interrupt or hang-up signal during a long operation stops it as
// the abort button does, and the program's event loop then ends normally.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "app/TerminateSignals.h"
#include "platform/host.h"
#include "support/repaint_fixture.h"

using kptest::MessageBoxRecorder;

namespace {

class TerminateSignalTest : public kptest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    InstallTerminateSignalHandlers(qApp);
  }
  void TearDown() override {
    RemoveTerminateSignalHandlers();
    kp::SetShutdownRequested(false);
    ShellTest::TearDown();
  }
  // Runs the command from the program's event loop, as a menu would, and
  // raises sig in the n-th pass of the loop that finds the operation running.
  // Returns the event loop's exit code.
  int RunAndRaise(int command, int sig, int loops) {
    kptest::AbortAfterLoops raise(loops, [sig] { std::raise(sig); });
    QTimer::singleShot(0, [this, command] { ran = ExecuteCommand(command); });
    return RunEventLoop();
  }
  // The program's event loop, until something ends it.
  static int RunEventLoop() {
    // Only against a hang when the signal is lost.
    QTimer lost;
    lost.setSingleShot(true);
    QObject::connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    lost.start(60000);
    return QApplication::exec();
  }
  bool ran = false;
};

}  // namespace

TEST_F(TerminateSignalTest, RepaintStopsAsIfAbortedAndTheProgramEnds) {
  const struct {
    int sig;
    const char* name;
  } kinds[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
  for (const auto& s : kinds) {
    kp::SetShutdownRequested(false);
    kptest::SetPictures(40, 300);
    g_pDoc->RemoveAllPoints();
    kptest::SetOutline({{0, 0}, {40, 0}, {40, 300}, {0, 300}});
    g_pDoc->repaintColor = {1, 2, 3};
    MessageBoxRecorder boxes;
    ran = false;
    EXPECT_EQ(RunAndRaise(ID_REPAINT, s.sig, 5), 0) << s.name;
    EXPECT_TRUE(ran) << s.name;
    const CKpImage& base = *g_pDoc->baseImage;
    const CKpImage& result = *g_pDoc->resultImage;
    EXPECT_TRUE(kptest::SameBytes(result.pixels, base.pixels, base.LayerBytes())) << s.name << ": stopped";
    EXPECT_EQ(g_pDoc->repainted, 0) << s.name;
    EXPECT_EQ(g_pDoc->busy, 0) << s.name;
    EXPECT_EQ(g_pDoc->batchSave, 0) << s.name;
    EXPECT_FALSE(g_pView->processingDialog->isVisible()) << s.name;
    EXPECT_TRUE(boxes.texts.empty()) << s.name << ": nobody is asked anything";
  }
}

TEST_F(TerminateSignalTest, ColourRangeSeriesStopsAndLeavesNoStepHalfDone) {
  kptest::SetPictures(12, 9);
  kptest::SetOutline({{1, 1}, {10, 2}, {9, 7}, {2, 6}});
  QTemporaryDir dir;
  kptest::ChooseFileInNextDialog(dir.filePath("a.jpg"));
  MessageBoxRecorder boxes;
  // Two passes of nine rows a colour: a few colours in.
  EXPECT_EQ(RunAndRaise(ID_AUTOSAVE_4913, SIGTERM, 60), 0);
  EXPECT_TRUE(ran);
  const QStringList written = QDir(dir.path()).entryList(QDir::Files);
  EXPECT_GT(written.size(), 0);
  EXPECT_LT(written.size(), 20) << "stopped promptly";
  const RgbBytes c = g_pDoc->repaintColor;
  EXPECT_FALSE(written.contains(QString("a_%1_%2_%3.jpg").arg(c.red).arg(c.green).arg(c.blue)))
      << "the colour being repainted has no file";
  EXPECT_EQ(g_pDoc->busy, 0);
  EXPECT_EQ(g_pDoc->batchSave, 0);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(TerminateSignalTest, WithoutAnOperationTheLoopJustEnds) {
  MessageBoxRecorder boxes;
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_EQ(g_pDoc->busy, 0);
  EXPECT_TRUE(boxes.texts.empty());
}
