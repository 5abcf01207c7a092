#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/DialogBar.h"
#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/ProcessingDialog.h"
#include "document/PictavonDoc.h"
#include "platform/host.h"
#include "support/shell_fixture.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

QProgressBar* Progress() { return g_pMainFrame->statusBar->Item<QProgressBar>(IDC_PROGRESS); }
QLabel* Label(int id) { return g_pMainFrame->statusBar->Item<QLabel>(id); }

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
