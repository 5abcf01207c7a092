#include "views/DKPView.h"

#include "views/pane_paint.h"

CDKPView* g_pDKPView = nullptr;

CDKPView::CDKPView(QWidget* parent) : CScrollView(parent) { g_pDKPView = this; }

CDKPView::~CDKPView() {
  if (g_pDKPView == this) g_pDKPView = nullptr;
}

void CDKPView::OnDraw(QPainter& dc) { FillPaneBackground(dc, *this); }
