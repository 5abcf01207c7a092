// What the interval capture needs from the system, each behind an interface
// so tests put fakes in: a continuous clock, the free space of a folder's file
// system, the screen grab and the writing of a frame file.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class CKpImage;
class QObject;

class ICaptureClock {
 public:
  virtual ~ICaptureClock() = default;
  // Milliseconds of a clock that only ever goes forward.
  virtual std::int64_t NowMs() = 0;
  // Runs then about ms milliseconds later from the event loop, which goes on
  // meanwhile (the screen repaints); never once context is gone.
  virtual void After(int ms, QObject* context, std::function<void()> then) = 0;
};

// Byte counts of the file system that holds a folder.
struct DiskSpace {
  std::uint64_t availableBytes = 0;  // free for the caller
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;  // free in all
};

class IDiskSpaceQuery {
 public:
  virtual ~IDiskSpaceQuery() = default;
  // Nothing when the folder's file system cannot be asked.
  virtual std::optional<DiskSpace> Query(const QString& folder) = 0;
};

class IScreenGrabber {
 public:
  virtual ~IScreenGrabber() = default;
  // The screen rectangle (screen pixels), top-down, in one of the 32-bit
  // formats, black where no screen is; a null image when the screen cannot
  // be read.
  virtual QImage Grab(const QRect& rect) = 0;
};

class IFrameWriter {
 public:
  virtual ~IFrameWriter() = default;
  // The picture's current layer as a JPEG file of quality 100; false when the
  // file was not written (an old file of that name is then as it was).
  virtual bool WriteJpeg(CKpImage& picture, const QString& path) = 0;
};

// The system's: a monotonic clock, QStorageInfo, QScreen's grab and the
// atomic JPEG save.
class SystemCaptureClock : public ICaptureClock {
 public:
  std::int64_t NowMs() override;
  void After(int ms, QObject* context, std::function<void()> then) override;
};

class SystemDiskSpaceQuery : public IDiskSpaceQuery {
 public:
  std::optional<DiskSpace> Query(const QString& folder) override;
};

class SystemScreenGrabber : public IScreenGrabber {
 public:
  QImage Grab(const QRect& rect) override;
};

class SystemFrameWriter : public IFrameWriter {
 public:
  bool WriteJpeg(CKpImage& picture, const QString& path) override;
};
