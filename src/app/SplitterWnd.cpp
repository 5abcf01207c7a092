#include "app/SplitterWnd.h"

#include <QResizeEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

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

void CSplitterWnd::showEvent(QShowEvent* event) {
  QSplitter::showEvent(event);
  if (placed_) return;
  // The starting widths apply to the width the window first appears at, once
  // the window system has given it its size (maximised).
  QWindow* top = window()->windowHandle();
  if (top && !top->isExposed())
    top->installEventFilter(this);
  else
    PlaceColumns(width());
}

bool CSplitterWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && !placed_ && watched == window()->windowHandle() &&
      window()->windowHandle()->isExposed()) {
    watched->removeEventFilter(this);
    PlaceColumns(width());
  }
  return QSplitter::eventFilter(watched, event);
}

void CSplitterWnd::PlaceColumns(int splitterWidth) {
  if (splitterWidth <= 0 || idealWidths_.isEmpty()) return;
  placed_ = true;
  QList<int> widths = idealWidths_;
  int used = handleWidth() * (count() - 1);
  for (int i = 0; i + 1 < widths.size(); ++i) used += widths[i];
  widths.back() = std::max(1, splitterWidth - used);
  setSizes(widths);
}

void CSplitterWnd::resizeEvent(QResizeEvent* event) {
  const QList<int> before = sizes();
  QSplitter::resizeEvent(event);
  if (!placed_) return;
  // Every later change of width is shared equally by the columns; the odd
  // pixels go to the last ones.
  if (before.size() != count() || event->size().width() <= 0) return;
  int delta = event->size().width() - handleWidth() * (count() - 1);
  for (int w : before) delta -= w;
  if (delta == 0) return;
  const int n = static_cast<int>(before.size());
  QList<int> widths = before;
  const int share = delta / n;
  const int odd = delta - share * n;
  for (int i = 0; i < n; ++i) {
    const int extra = (n - 1 - i < std::abs(odd)) ? (odd > 0 ? 1 : -1) : 0;
    widths[i] = std::max(1, widths[i] + share + extra);
  }
  setSizes(widths);
}
