#include "capture/CaptureWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <qdrawutil.h>

CCaptureWindow::CCaptureWindow(int templateId, QWidget* parent) : CDialog(templateId, parent) {}

bool CCaptureWindow::BuildWindow(Qt::WindowFlags flags, QWidget* owner, int sizingBorder) {
  if (!BuildControls()) return false;
  if (owner && parentWidget() != owner)
    setParent(owner, flags);
  else
    setWindowFlags(flags);
  // A sizing border: the template's size is where it starts.
  const QSize clientSize = size();
  setMinimumSize(2 * sizingBorder + 1, 2 * sizingBorder + 1);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (sizingBorder > 0 && !client_) {
    // The controls live in a client area inside the border, which clips them
    // as the window shrinks; a press beside them still reaches the window.
    client_ = new QWidget(this);
    client_->setCursor(Qt::ArrowCursor);  // not the side's arrows the window last showed
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child == client_ || child->isWindow()) continue;
      const bool hidden = child->isHidden();
      const QPoint at = child->pos();
      child->setParent(client_);
      child->move(at);
      child->setHidden(hidden);
    }
    sizingBorder_ = sizingBorder;
    resize(clientSize + QSize(2 * sizingBorder, 2 * sizingBorder));
    client_->setGeometry(rect().adjusted(sizingBorder, sizingBorder, -sizingBorder, -sizingBorder));
    setMouseTracking(true);  // the cursor shows the side under it
  }
  return true;
}

void CCaptureWindow::resizeEvent(QResizeEvent* event) {
  CDialog::resizeEvent(event);
  NoteFrameMargins();
  if (client_)
    client_->setGeometry(rect().adjusted(sizingBorder_, sizingBorder_, -sizingBorder_, -sizingBorder_));
}

QRect CCaptureWindow::WholeWindowRect(const QRect& inner, const QMargins& margins, const QMargins& lastKnownMargins) {
  return inner.marginsAdded(margins.isNull() ? lastKnownMargins : margins);
}

QMargins CCaptureWindow::NoteFrameMargins() const {
  // The window's own margins, not the widget's copy: that one is taken at
  // the last move and stays empty when the frame came after it.
  const QWindow* window = windowHandle();
  const QMargins margins = window ? window->frameMargins() : QMargins();
  if (!margins.isNull()) lastFrameMargins_ = margins;
  return margins;
}

RECT CCaptureWindow::ScreenRect() const {
  const QWindow* window = windowHandle();
  const QMargins margins = NoteFrameMargins();
  const QRect r = WholeWindowRect(window ? window->geometry() : geometry(), margins, lastFrameMargins_);
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CCaptureWindow::showEvent(QShowEvent* event) {
  CDialog::showEvent(event);
  // Placed when first shown; shown again where it was left, also when the
  // window manager moved it there.
  setAttribute(Qt::WA_Moved);
}

void CCaptureWindow::moveEvent(QMoveEvent* event) {
  CDialog::moveEvent(event);
  NoteFrameMargins();
}

Qt::Edges CCaptureWindow::EdgesAt(const QPoint& pos) const {
  Qt::Edges edges;
  if (sizingBorder_ <= 0) return edges;
  if (pos.x() < sizingBorder_) edges |= Qt::LeftEdge;
  if (pos.x() >= width() - sizingBorder_) edges |= Qt::RightEdge;
  if (pos.y() < sizingBorder_) edges |= Qt::TopEdge;
  if (pos.y() >= height() - sizingBorder_) edges |= Qt::BottomEdge;
  return edges;
}

namespace {

Qt::CursorShape CursorFor(Qt::Edges edges) {
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical)
    return (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) ? Qt::SizeFDiagCursor
                                                                                                : Qt::SizeBDiagCursor;
  if (horizontal) return Qt::SizeHorCursor;
  if (vertical) return Qt::SizeVerCursor;
  return Qt::ArrowCursor;
}

}  // namespace

void CCaptureWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return CDialog::mousePressEvent(event);
  const QPoint global = event->globalPosition().toPoint();
  resizing_ = EdgesAt(event->position().toPoint());
  if (resizing_) {
    resizeFrom_ = global;
    resizeStart_ = geometry();
    return;
  }
  dragging_ = true;
  dragOffset_ = global - frameGeometry().topLeft();
}

void CCaptureWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  if (resizing_) {
    // The dragged sides follow the pointer; the others stay.
    const QPoint d = global - resizeFrom_;
    QRect r = resizeStart_;
    if (resizing_ & Qt::LeftEdge) r.setLeft(std::min(r.left() + d.x(), r.right() + 1 - minimumWidth()));
    if (resizing_ & Qt::RightEdge) r.setRight(std::max(r.right() + d.x(), r.left() + minimumWidth() - 1));
    if (resizing_ & Qt::TopEdge) r.setTop(std::min(r.top() + d.y(), r.bottom() + 1 - minimumHeight()));
    if (resizing_ & Qt::BottomEdge) r.setBottom(std::max(r.bottom() + d.y(), r.top() + minimumHeight() - 1));
    setGeometry(r);
    return;
  }
  if (dragging_) {
    move(global - dragOffset_);
    return;
  }
  if (sizingBorder_ > 0) setCursor(CursorFor(EdgesAt(event->position().toPoint())));
  CDialog::mouseMoveEvent(event);
}

void CCaptureWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return CDialog::mouseReleaseEvent(event);
  dragging_ = false;
  resizing_ = {};
  OnLButtonUp();
}

void CCaptureWindow::paintEvent(QPaintEvent* event) {
  CDialog::paintEvent(event);
  if (sizingBorder_ <= 0) return;
  // A raised frame of the window's face colour, as a sizing border looks.
  QPainter p(this);
  const QPalette& pal = palette();
  const QRect all = rect();
  const QRect inner = all.adjusted(sizingBorder_, sizingBorder_, -sizingBorder_, -sizingBorder_);
  p.setClipRegion(QRegion(all).subtracted(inner));
  p.fillRect(all, pal.button());
  qDrawWinPanel(&p, all, pal, false);
}
