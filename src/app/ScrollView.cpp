/*
 * A scrollable pane whose scroll-bar ranges come from a total content size and the viewport's
 * size. Painting shifts by the scroll position before it calls the overridable OnDraw. Clicking in
 * the pane or focusing it makes the main frame treat it as the active view.
 */
#include "app/ScrollView.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/MainFrame.h"
#include "app/PaintScope.h"

CScrollView::CScrollView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::StyledPanel);
}

void CScrollView::OnInitialUpdate() {}

void CScrollView::OnDraw(QPainter&) {}

void CScrollView::SetScrollSizes(QSize total) {
  totalSize_ = total;
  UpdateScrollBars();
  viewport()->update();
}

QPoint CScrollView::GetScrollPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CScrollView::Invalidate() { viewport()->update(); }

void CScrollView::UpdateScrollBars() {
  const QSize page = viewport()->size();
  // With a total width of 800 in a 600-wide viewport, the range is 0 to 200 and the page step is
  // 600. Content narrower than the viewport gives a range of 0.
  horizontalScrollBar()->setRange(0, std::max(0, totalSize_.width() - page.width()));
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setRange(0, std::max(0, totalSize_.height() - page.height()));
  verticalScrollBar()->setPageStep(page.height());
}

void CScrollView::paintEvent(QPaintEvent*) {
  // The panes draw through the core, which may step the progress.
  CPaintScope painting;
  QPainter dc(viewport());
  // With a scroll position of (100, 40), document point (100, 40) is drawn at the viewport's
  // top-left corner.
  dc.translate(-GetScrollPosition());
  OnDraw(dc);
}

void CScrollView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

bool CScrollView::viewportEvent(QEvent* event) {
  // Any click makes the pane the active one, which gets commands first.
  if (event->type() == QEvent::MouseButtonPress && g_pMainFrame) g_pMainFrame->SetActiveView(this);
  return QAbstractScrollArea::viewportEvent(event);
}

void CScrollView::focusInEvent(QFocusEvent* event) {
  if (g_pMainFrame) g_pMainFrame->SetActiveView(this);
  QAbstractScrollArea::focusInEvent(event);
}

void CScrollView::scrollContentsBy(int, int) { viewport()->update(); }
