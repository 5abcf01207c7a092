#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/DialogBar.h"
#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/PaintScope.h"
#include "app/ProcessingDialog.h"
#include "document/PictavonDoc.h"
#include "platform/host.h"
#include "support/paint_checks.h"
#include "support/shell_fixture.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

QProgressBar* Progress() { return g_pMainFrame->statusBar->Item<QProgressBar>(IDC_PROGRESS); }
QLabel* Label(int id) { return g_pMainFrame->statusBar->Item<QLabel>(id); }

// A widget of the frame that paints as a pane does: grey, then `during`
// (where a pane's paint runs the core), then its picture, green.
class PaintingProbe : public QWidget {
 public:
  PaintingProbe(QWidget* parent, std::function<void()> during) : QWidget(parent), during_(std::move(during)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  static inline const QColor kPicture{10, 200, 30};

 protected:
  void paintEvent(QPaintEvent*) override {
    CPaintScope painting;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(102, 102, 102));
    if (during_) during_();
    painter.fillRect(rect(), kPicture);
  }

 private:
  std::function<void()> during_;
};

}  // namespace

TEST_F(ShellTest, ProgressBarAppearsWithTheFirstProgressAndStays) {
  CMainFrame* frame = g_pMainFrame;
  EXPECT_FALSE(frame->IsProgressVisible());
  Label(IDC_STATUS_TEXT)->setText("x=1 , y=2");
  frame->BeginProgress();
  EXPECT_TRUE(frame->IsProgressVisible());
  EXPECT_EQ(Label(IDC_STATUS_TEXT)->text(), "");
  frame->SetProgressText("ぼかし");
  EXPECT_EQ(Label(IDC_PROGRESS_TEXT)->text(), "ぼかし");
  EXPECT_TRUE(frame->IsProgressVisible());
}

TEST_F(ShellTest, PositionIsClampedIntoTheRangeAndKeptAcrossRanges) {
  CMainFrame* frame = g_pMainFrame;
  // The control's own start: 0..100 at 0.
  EXPECT_EQ(frame->SetProgressRange(0, 300), (100 << 16) | 0);
  frame->SetProgressPos(250);
  EXPECT_EQ(frame->GetProgressPos(), 250);
  EXPECT_EQ(Progress()->value(), 250);
  frame->SetProgressPos(400);
  EXPECT_EQ(frame->GetProgressPos(), 300);
  // A second effect starts where the first ended, clamped into its range.
  EXPECT_EQ(frame->SetProgressRange(0, 120), (300 << 16) | 0);
  EXPECT_EQ(frame->GetProgressPos(), 120);
  EXPECT_EQ(Progress()->value(), 120);
  frame->SetProgressRange(200, 500);
  EXPECT_EQ(frame->GetProgressPos(), 200);
  frame->SetProgressRange(0, 0);
  EXPECT_EQ(frame->GetProgressPos(), 0);
  EXPECT_EQ(Progress()->maximum(), 1);  // an empty range draws an empty bar
}

TEST_F(ShellTest, RowStepAdvancesPumpsAndDisablesTheFrameUnderTheWaitCursor) {
  CMainFrame* frame = g_pMainFrame;
  frame->SetProgressRange(0, 10);
  frame->SetProgressPos(0);
  {
    kp::RowStep step;
    EXPECT_EQ(frame->GetProgressPos(), 1);
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_TRUE(frame->IsProgressVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  kp::StepRowProgress(3);
  kp::EndRowStep();
  EXPECT_EQ(frame->GetProgressPos(), 4);
  frame->setEnabled(true);
}

TEST_F(ShellTest, MosaicCellTextCountsRowsFromTheBottom) {
  g_pDKPView->hoverColumn = 3;
  g_pDKPView->hoverRow = 1;
  g_pDoc->mosaicRows = 5;
  g_pMainFrame->ShowMosaicCellText();
  EXPECT_EQ(Label(IDC_STATUS_TEXT)->text(), "x=3 , y=3");
}

TEST_F(ShellTest, ProcessingDialogIsCreatedOnceAndReused) {
  CProcessingDialog* dialog = g_pView->processingDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ownerView, g_pView);
  EXPECT_FALSE(dialog->IsCreated());
  g_pView->ShowProcessingDialog();
  ASSERT_TRUE(dialog->IsCreated());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "処理中");
  const QPushButton* abort = dialog->Item<QPushButton>(IDC_ABORT);
  ASSERT_NE(abort, nullptr);
  EXPECT_EQ(abort->text(), "中止");
  // Not a child of the frame: disabling the frame leaves the abort button usable.
  EXPECT_EQ(dialog->parentWidget(), nullptr);

  g_pDoc->busy = 1;
  g_pView->HideProcessingDialog();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(g_pDoc->busy, 0);
  g_pView->ShowProcessingDialog();
  EXPECT_EQ(g_pView->processingDialog, dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->findChildren<QPushButton*>().size(), 3);
}

TEST_F(ShellTest, AbortButtonStopsTheRunningLoopOnce) {
  MessageBoxRecorder boxes;
  g_pDoc->busy = 1;
  g_pDoc->batchSave = 1;
  g_pView->ShowProcessingDialog();
  g_pMainFrame->setEnabled(false);
  QPushButton* abort = g_pView->processingDialog->Item<QPushButton>(IDC_ABORT);
  ASSERT_TRUE(abort->isEnabled());

  int rows = 0;
  bool finished = true;
  for (int row = 0; row < 1000; ++row) {
    if (row == 5) QTimer::singleShot(0, abort, [abort] { abort->click(); });
    if (!kp::AbortableRowStep()) {
      finished = false;
      break;
    }
    ++rows;
  }
  EXPECT_FALSE(finished);
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(g_pDoc->busy, 0);
  EXPECT_EQ(g_pDoc->batchSave, 0);
  EXPECT_FALSE(g_pView->processingDialog->isVisible());
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "処理を中止しました。");
  g_pMainFrame->setEnabled(true);
}

TEST_F(ShellTest, EnterAndEscapeHideTheProcessingDialogWithoutAborting) {
  g_pDoc->busy = 1;
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    g_pView->ShowProcessingDialog();
    QTest::keyClick(g_pView->processingDialog, key);
    EXPECT_FALSE(g_pView->processingDialog->isVisible());
    EXPECT_EQ(g_pDoc->busy, 1);
  }
  g_pDoc->busy = 0;
}

TEST_F(ShellTest, RowsPumpOnceTheIntervalHasPassedAndFirstAfterTheLoopWentIdle) {
  int served = 0;
  const auto post = [&] { QTimer::singleShot(0, g_pMainFrame, [&] { ++served; }); };
  CGuiHost::SetPumpInterval(60000);
  // The event loop about to wait means no operation ran: the first row pumps.
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  post();
  kp::PumpMessages();
  EXPECT_EQ(served, 1);
  // Rows within the interval leave events waiting.
  post();
  for (int row = 0; row < 100; ++row) kp::PumpMessages();
  EXPECT_EQ(served, 1);
  // Once it has passed, the next row serves them.
  CGuiHost::SetPumpInterval(1);
  QThread::msleep(3);
  kp::PumpMessages();
  EXPECT_EQ(served, 2);
}

TEST_F(ShellTest, InsideAPaintNothingPaintsAtOnceAndTheProgressFollowsAfterIt) {
  CMainFrame* frame = g_pMainFrame;
  // The bar shown: a new value would repaint it at once.
  frame->BeginProgress();
  frame->SetProgressRange(0, 100);
  frame->SetProgressPos(10);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_TRUE(Progress()->isVisible());
  MessageBoxRecorder boxes;
  kptest::NestedPaintMessages nested;
  struct Seen {
    int pos = -1, value = -1, served = -1;
    std::size_t boxes = 99;
    QString text;
  } seen;
  int served = 0;
  int paints = 0;
  PaintingProbe probe(frame, [&] {
    if (paints++ > 0) return;
    // Everything by which the core reaches the windows, as a row step of
    // an operation inside the paint would.
    QTimer::singleShot(0, frame, [&] { ++served; });
    frame->SetProgressRange(0, 50);
    kp::StepRowProgress(30);
    kp::EndRowStep();
    kp::AdvanceProgress(2);
    kp::PumpMessages();
    kp::Host().SetProgressText("合成");
    kp::Host().MessageBox("箱");
    seen = {frame->GetProgressPos(), Progress()->value(), served, boxes.texts.size(),
            Label(IDC_PROGRESS_TEXT)->text()};
  });
  probe.setGeometry(20, 20, 40, 30);
  probe.raise();
  probe.show();
  const QImage shown = kptest::InWindow(&probe);
  frame->setEnabled(true);
  ASSERT_GE(paints, 1);

  // Inside the paint: the position at once, the bar, events and the box later.
  EXPECT_EQ(seen.pos, 42);
  EXPECT_EQ(seen.value, 10) << "the bar repaints at once: it waits for the paint to end";
  EXPECT_EQ(seen.served, 0) << "no events served inside a paint";
  EXPECT_EQ(seen.boxes, 0u) << "the box runs an event loop: after the paint";
  EXPECT_EQ(seen.text, "合成");
  // After it: all of them, and the paint whole in the window.
  EXPECT_EQ(served, 1);
  EXPECT_EQ(frame->GetProgressPos(), 42);
  EXPECT_EQ(Progress()->maximum(), 50);
  EXPECT_EQ(Progress()->value(), 42);
  EXPECT_EQ(boxes.texts, std::vector<QString>{"箱"});
  EXPECT_EQ(nested.texts, std::vector<std::string>{});
  ASSERT_EQ(shown.size(), probe.size());
  EXPECT_EQ(shown.pixelColor(0, 0), PaintingProbe::kPicture);
  EXPECT_EQ(shown.pixelColor(39, 29), PaintingProbe::kPicture);
  EXPECT_TRUE(shown == kptest::Painted(&probe));

  // Outside a paint the bar follows at once, as before.
  frame->SetProgressPos(7);
  EXPECT_EQ(Progress()->value(), 7);
}
