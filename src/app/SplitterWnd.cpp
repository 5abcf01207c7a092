#include "app/SplitterWnd.h"

#include <QResizeEvent>

CSplitterWnd::CSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setChildrenCollapsible(false);
  setHandleWidth(7);  // the splitter bar width that the column formula counts on
}

void CSplitterWnd::CreateView(QWidget* pane, int initialWidth) {
  pane->setMinimumWidth(1);
  addWidget(pane);
  idealWidths_.append(initialWidth);
  setStretchFactor(count() - 1, initialWidth > 0 ? 0 : 1);
}

void CSplitterWnd::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  // The starting widths apply once the splitter has its real width.
  if (placed_ || event->size().width() <= 0 || idealWidths_.isEmpty()) return;
  placed_ = true;
  QList<int> sizes = idealWidths_;
  int used = handleWidth() * (count() - 1);
  for (int i = 0; i + 1 < sizes.size(); ++i) used += sizes[i];
  sizes.back() = std::max(1, event->size().width() - used);
  setSizes(sizes);
}
