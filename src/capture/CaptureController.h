// The interval capture of the left pane: its window timer, the tick with its
// stop checks, the screen grab into the base image, the frame files and the
// range window's messages. The pane's capture operations hand over to it; the
// clock, the free-space query, the grab and the file writing are services
// that tests replace.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "capture/CaptureServices.h"

class CKpImage;
class CPictavonDoc;
class CPictavonView;

class CCaptureController : public QObject {
  Q_OBJECT

 public:
  explicit CCaptureController(CPictavonView& view);
  ~CCaptureController() override;

  // ---- services --------------------------------------------------------------------
  ICaptureClock& Clock() { return *clock_; }
  IDiskSpaceQuery& Disk() { return *disk_; }
  IScreenGrabber& Grabber() { return *grabber_; }
  IFrameWriter& Writer() { return *writer_; }
  void SetClock(std::unique_ptr<ICaptureClock> clock);
  void SetDisk(std::unique_ptr<IDiskSpaceQuery> disk);
  void SetGrabber(std::unique_ptr<IScreenGrabber> grabber);
  void SetWriter(std::unique_ptr<IFrameWriter> writer);

  // ---- the pane's window timer (only IDT_CAPTURE) ---------------------------------
  void SetTimer(int id, int ms);
  void KillTimer(int id);
  bool IsTimerRunning(int id) const;

  // ---- operations of the pane -----------------------------------------------------
  // captureRect into a new base image; false (the base image as it was) when
  // the screen could not be read.
  bool CaptureScreenRect();
  // The same, then the left pane shows it; says so when the screen could not be read.
  void CaptureScreenRectAndShow();
  void ShowCaptureRangeDialog();
  void StartIntervalCapture();
  void StopIntervalCapture();
  void TogglePauseCapture();
  void RecordCaptureTimes();
  void RecordSessionStart();
  void OnTimer(int id);
  // The range window's messages (WM_CAPTURE_*). A test shot and the range
  // hide the window and grab a second later, when the screen has repainted.
  long SendCaptureMessage(int message);
  // During that second a capture command waits for the grab and then runs
  // once, however often it was given, as a click would that came while the
  // program was busy: true when the command was put off.
  bool DeferUntilGrabbed(int commandId);

  // The screen rectangle as a picture in the layer format: one grab, one
  // conversion pass. Null when the screen could not be read.
  static std::unique_ptr<CKpImage> GrabPicture(IScreenGrabber& grabber, const QRect& rect);
  std::unique_ptr<CKpImage> GrabPicture(const QRect& rect);
  // Whether the screen can be read here; tells the user when it cannot.
  bool CheckScreenReadable();

  // "pic_" + number + ".jpg" with the number padded to six digits.
  static QString FrameFileName(const QString& prefix, int number);
  // The highest number of the frames of that prefix in the folder; 0 for none.
  static int HighestFrameNumber(const QString& folder, const QString& prefix);

  // Texts of the capture's messages.
  static constexpr const char* kCountReached = "コマ撮り枚数が指定枚数に達しました。処理を停止します。";
  static constexpr const char* kDiskReached = "ハードディスクの残存容量が設定値に達しました。処理を停止します。";
  static constexpr const char* kDiskUnknown = "ハードディスクの空き容量を調べられませんでした。処理を停止します。";
  static constexpr const char* kTimeReached = "コマ撮り時間が指定時間に達しました。処理を停止します。";
  static constexpr const char* kTooSlow = "処理が間に合いません。";
  static constexpr const char* kCannotGrab = "この環境では画面を取り込むことができません。";

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  // One tick that captures; returns the message that stops the capture, if any.
  std::optional<QString> Tick(CPictavonDoc& doc);
  // The frames continue after those an earlier run left in the folder.
  void SkipExistingFrames(const CPictavonDoc& doc);
  void StopWith(const QString& message);
  // Runs then once the screen had its second to repaint.
  void AfterRepaint(std::function<void()> then);
  // A tick replaces the base picture: never under a running operation or effect.
  static bool LongOperationRuns(const CPictavonDoc& doc);
  void RedrawPane();

  CPictavonView& view_;
  std::unique_ptr<ICaptureClock> clock_;
  std::unique_ptr<IDiskSpaceQuery> disk_;
  std::unique_ptr<IScreenGrabber> grabber_;
  std::unique_ptr<IFrameWriter> writer_;
  QBasicTimer timer_;
  bool repaintWaitPending_ = false;
  std::vector<int> deferred_;
};
