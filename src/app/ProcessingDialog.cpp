/*
 * Builds the modeless progress window for a view, centres it over the main frame, and passes its
 * abort button on to the owning view.
 */
#include "app/ProcessingDialog.h"

#include <QScreen>
#include <QWindow>

#include "app/MainFrame.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

CProcessingDialog::CProcessingDialog(CPictavonView* owner)
    : CDialog(IDD_PROCESSING, nullptr), ownerView(owner) {
  OnCommand(IDC_ABORT, &CProcessingDialog::OnAbort);
}

bool CProcessingDialog::CreateModeless() {
  if (!BuildControls()) return false;
  if (g_pMainFrame) {
    // Kept above the frame without being its child.
    winId();
    // The winId() call above creates the native window, so windowHandle() is available to take the
    // transient parent.
    if (QWindow* frameWindow = g_pMainFrame->windowHandle())
      windowHandle()->setTransientParent(frameWindow);
    const QRect frame = g_pMainFrame->frameGeometry();
    // The frame's centre minus half the dialog's own size puts the dialog's centre on the frame's
    // centre.
    move(frame.center() - QPoint(width() / 2, height() / 2));
  }
  return CDialog::CreateModeless();
}

void CProcessingDialog::OnAbort() {
  if (ownerView) ownerView->OnAbortProcessing(0, 0);
}
