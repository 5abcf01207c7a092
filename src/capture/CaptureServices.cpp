/*
 * Implements the capture interfaces with Qt: an elapsed timer shared by every call for the clock,
 * a precise single-shot timer for delayed calls, QStorageInfo for a folder's byte counts, a grab
 * of the screen under the rectangle padded with black, and the picture's own JPEG save for frame
 * files. No method shares state with another except the clock's static timer.
 */
#include "capture/CaptureServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStorageInfo>
#include <QTimer>

#include "image/KpImage.h"

std::int64_t SystemCaptureClock::NowMs() {
  // Started on the first call and kept for the rest of the process, so the first NowMs returns
  // about 0 and later values count from there.
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer.elapsed();
}

void SystemCaptureClock::After(int ms, QObject* context, std::function<void()> then) {
  // PreciseTimer keeps the delay to the millisecond; Qt drops the call when context is destroyed
  // first.
  QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(then));
}

std::optional<DiskSpace> SystemDiskSpaceQuery::Query(const QString& folder) {
  if (folder.isEmpty()) return std::nullopt;
  const QStorageInfo storage(folder);
  if (!storage.isValid() || !storage.isReady()) return std::nullopt;
  const qint64 available = storage.bytesAvailable();
  const qint64 total = storage.bytesTotal();
  const qint64 free = storage.bytesFree();
  // A negative count means the value could not be read; any one of them makes the whole answer
  // unknown.
  if (available < 0 || total < 0 || free < 0) return std::nullopt;
  return DiskSpace{static_cast<std::uint64_t>(available), static_cast<std::uint64_t>(total),
                   static_cast<std::uint64_t>(free)};
}

QImage SystemScreenGrabber::Grab(const QRect& rect) {
  if (rect.isEmpty()) return {};
  // Only the screen holding the rectangle's top-left corner is read; parts of the rectangle on
  // other screens come out black.
  QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // Beyond the screen the frame is black, as a copy of the desktop gives it.
  const QRect area = rect & screen->geometry();
  QImage whole;
  // Example: rect (-100,0, 300x200) on a screen at (0,0) gives area (0,0, 200x200), so whole is a
  // 300x200 black image and the grab is drawn at offset (100,0).
  if (area != rect) {
    whole = QImage(rect.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    if (area.isEmpty()) return whole;
  }
  // The whole desktop, with the area relative to the screen's corner.
  const QPoint corner = screen->geometry().topLeft();
  const QPixmap shot =
      screen->grabWindow(0, area.x() - corner.x(), area.y() - corner.y(), area.width(), area.height());
  if (shot.isNull()) return {};
  QImage image = shot.toImage();
  // A high-density screen gives device pixels: the frame keeps the rectangle's size.
  if (image.size() != area.size()) image = image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (whole.isNull()) return image;
  QPainter(&whole).drawImage(area.topLeft() - rect.topLeft(), image);
  return whole;
}

bool SystemFrameWriter::WriteJpeg(CKpImage& picture, const QString& path) {
  return picture.SaveJpeg(QFile::encodeName(path).toStdString());
}
