#include "views/PictavonView.h"

#include <QPainter>

#include "app/ProcessingDialog.h"
#include "document/PictavonDoc.h"
#include "views/pane_paint.h"

CPictavonView* g_pView = nullptr;

CPictavonView::CPictavonView(QWidget* parent)
    : CScrollView(parent), processingDialog(new CProcessingDialog(this)) {
  g_pView = this;
}

CPictavonView::~CPictavonView() {
  delete processingDialog;
  if (g_pView == this) g_pView = nullptr;
}

CPictavonDoc* CPictavonView::GetDocument() const { return g_pDoc; }

void CPictavonView::OnDraw(QPainter& dc) { FillPaneBackground(dc, *this); }

void CPictavonView::ShowProcessingDialog() {
  if (processingDialog->IsCreated())
    processingDialog->show();
  else
    processingDialog->CreateModeless();
}

void CPictavonView::HideProcessingDialog() { OnAbortProcessing(0, 0); }

long CPictavonView::OnAbortProcessing(unsigned long, long) {
  if (CPictavonDoc* doc = GetDocument()) {
    doc->busy = 0;
    doc->batchSave = 0;
  }
  processingDialog->hide();
  return 0;
}
