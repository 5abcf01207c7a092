// Checks of painting: the messages Qt gives when a paint runs inside
// another one, what a widget shows in its window, and the widget painted
// afresh apart from its window.
#pragma once

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <string>
#include <vector>

namespace kptest {

// Records, while it lives, the messages Qt gives when a paint runs inside
// another one (the inner paint draws under the outer one's painter), and
// passes every message on.
class NestedPaintMessages {
 public:
  NestedPaintMessages() {
    seen_ = &texts;
    previous_ = qInstallMessageHandler(&Handle);
  }
  ~NestedPaintMessages() {
    qInstallMessageHandler(previous_);
    seen_ = nullptr;
  }
  NestedPaintMessages(const NestedPaintMessages&) = delete;
  NestedPaintMessages& operator=(const NestedPaintMessages&) = delete;

  std::vector<std::string> texts;

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (seen_ && (message.contains("called with active painter") || message.contains("Recursive repaint") ||
                  message.contains("QPainter::begin")))
      seen_->push_back(message.toStdString());
    if (previous_) previous_(type, context, message);
  }
  static inline std::vector<std::string>* seen_ = nullptr;
  static inline QtMessageHandler previous_ = nullptr;
};

// What the widget shows in its window now, after the pending paints (only
// the invalidated parts are painted again): its part of the window's
// backing store, which the window system shows, other windows or not.
inline QImage InWindow(QWidget* widget) {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QWidget* top = widget->window();
  QBackingStore* store = top->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return {};
  const QImage& image = *static_cast<QImage*>(device);
  const qreal ratio = image.devicePixelRatio();
  const QRect part(widget->mapTo(top, QPoint(0, 0)), widget->size());
  const QRect pixels = QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect();
  QImage shown = image.copy(pixels);
  shown.setDevicePixelRatio(1);
  return shown.convertToFormat(QImage::Format_RGB888);
}

// A fresh paint of the widget as a whole, apart from the window.
inline QImage Painted(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB888); }

}  // namespace kptest
