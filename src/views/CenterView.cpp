#include "views/CenterView.h"

#include "views/pane_paint.h"

CCenterView* g_pCenterView = nullptr;

CCenterView::CCenterView(QWidget* parent) : CScrollView(parent) { g_pCenterView = this; }

CCenterView::~CCenterView() {
  if (g_pCenterView == this) g_pCenterView = nullptr;
}

void CCenterView::OnDraw(QPainter& dc) { FillPaneBackground(dc, *this); }
