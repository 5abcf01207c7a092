// What the two capture windows share: a window that marks a rectangle of the
// screen, built from its template but sizable, moved by dragging anywhere in
// it, and whose whole window (frame included) is the rectangle. A window
// without a caption draws its own sizing border, since a window manager
// gives none without a title bar.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include "app/Dialog.h"
#include "platform/types.h"

class CCaptureWindow : public CDialog {
  Q_OBJECT

 public:
  CCaptureWindow(int templateId, QWidget* parent);

  // The window's screen rectangle, frame and caption included.
  RECT ScreenRect() const;

  // The whole window from its client area on the screen and the frame around
  // it. Until the window manager has framed a window shown again, the frame
  // reads as none: the margins it last had stand in (none for a window never
  // framed).
  static QRect WholeWindowRect(const QRect& inner, const QMargins& margins, const QMargins& lastKnownMargins);

  // Width of the sizing border the window draws itself (0: none).
  int SizingBorder() const { return sizingBorder_; }
  static constexpr int kSizingBorder = 4;

 protected:
  // Builds the controls with the window's own flags, owned by owner's window
  // (a tool window stays above its owner); the size is free. With a drawn
  // border the controls move inwards by its width.
  bool BuildWindow(Qt::WindowFlags flags, QWidget* owner, int sizingBorder = 0);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A release of the left button that ended a press in the window.
  virtual void OnLButtonUp() {}

 private:
  // The sides of the drawn border under a point of the window.
  Qt::Edges EdgesAt(const QPoint& pos) const;
  // The frame's margins as the window system reports them now; remembered
  // while the window has a frame.
  QMargins NoteFrameMargins() const;

  int sizingBorder_ = 0;
  QWidget* client_ = nullptr;
  QPoint dragOffset_;
  bool dragging_ = false;
  Qt::Edges resizing_;
  QPoint resizeFrom_;
  QRect resizeStart_;
  mutable QMargins lastFrameMargins_;
};
