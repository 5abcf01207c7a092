// The framework's scroll view: a pane that paints through OnDraw in
// document coordinates (the scroll position already applied), takes part in
// command routing while it is the active pane, and keeps its scroll sizes.
#pragma once

#include <QAbstractScrollArea>

#include "app/CmdTarget.h"

class QPainter;

class CScrollView : public QAbstractScrollArea, public CCmdTarget {
  Q_OBJECT

 public:
  explicit CScrollView(QWidget* parent = nullptr);

  // Called once the document exists and the frame is built.
  virtual void OnInitialUpdate();
  virtual void OnDraw(QPainter& dc);

  // Total scrollable size in pixels; (0, 0) leaves no scroll bars.
  void SetScrollSizes(QSize total);
  QSize GetTotalSize() const { return totalSize_; }
  QPoint GetScrollPosition() const;
  void Invalidate();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();

  QSize totalSize_;
};
