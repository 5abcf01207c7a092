#include "capture/CaptureServices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStorageInfo>

#include "image/KpImage.h"

std::int64_t SystemCaptureClock::NowMs() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer.elapsed();
}

void SystemCaptureClock::Wait(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, static_cast<int>(deadline.remainingTime()));
}

std::optional<DiskSpace> SystemDiskSpaceQuery::Query(const QString& folder) {
  if (folder.isEmpty()) return std::nullopt;
  const QStorageInfo storage(folder);
  if (!storage.isValid() || !storage.isReady()) return std::nullopt;
  const qint64 available = storage.bytesAvailable();
  const qint64 total = storage.bytesTotal();
  const qint64 free = storage.bytesFree();
  if (available < 0 || total < 0 || free < 0) return std::nullopt;
  return DiskSpace{static_cast<std::uint64_t>(available), static_cast<std::uint64_t>(total),
                   static_cast<std::uint64_t>(free)};
}

QImage SystemScreenGrabber::Grab(const QRect& rect) {
  if (rect.isEmpty()) return {};
  QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // The whole desktop, with the rectangle relative to the screen's corner.
  const QPoint corner = screen->geometry().topLeft();
  const QPixmap shot = screen->grabWindow(0, rect.x() - corner.x(), rect.y() - corner.y(), rect.width(), rect.height());
  if (shot.isNull()) return {};
  QImage image = shot.toImage();
  // A high-density screen gives device pixels: the frame keeps the rectangle's size.
  if (image.size() != rect.size())
    image = image.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return image;
}

bool SystemFrameWriter::WriteJpeg(CKpImage& picture, const QString& path) {
  return picture.SaveJpeg(QFile::encodeName(path).toStdString());
}
