/*
 * A CSwatch is an event filter parented to its frame. On each repaint it draws an optional outline
 * in the window-text colour and fills the inside with the callback's colour, so the owner only
 * calls update after a change. Shown reads the centre pixel back from a grab of the frame.
 */
#include "effects/dialogs/mosaic/Swatch.h"

#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QPainter>

CSwatch::CSwatch(QFrame* frame, std::function<COLORREF()> colour, int border)
    : QObject(frame), frame_(frame), colour_(std::move(colour)), border_(border) {
  frame->installEventFilter(this);
}

COLORREF CSwatch::Shown(QFrame* frame) {
  const QImage img = frame->grab().toImage();
  const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
  return RGB(c.red(), c.green(), c.blue());
}

bool CSwatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != frame_ || event->type() != QEvent::Paint) return false;
  QPainter painter(frame_);
  if (border_ > 0) {
    painter.setPen(frame_->palette().color(QPalette::WindowText));
    // The rectangle is shrunk by one pixel so the outline stays inside the widget.
    painter.drawRect(frame_->rect().adjusted(0, 0, -1, -1));
  }
  const COLORREF c = colour_();
  painter.fillRect(frame_->rect().adjusted(border_, border_, -border_, -border_),
                   QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  return true;
}
