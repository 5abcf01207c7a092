/*
 * Drives the left pane's interval capture, with the capture state and settings kept in the view. A
 * QBasicTimer tick goes through the view's OnTimer back into OnTimer and Tick. Tick checks the
 * count, disk and time limits, grabs captureRect, writes the numbered JPEG and only then replaces
 * the document's base image and counts the frame. Range-window messages hide that window and delay
 * the grab by one second through the clock service. Capture commands given during the wait are
 * queued once each and run after the grab. The clock, disk, grabber and writer are owned services
 * that the setters replace.
 */
#include "capture/CaptureController.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimerEvent>
#include <algorithm>

#include "app/CommandRouting.h"
#include "app/MessageBox.h"
#include "capture/CaptureRangeDialog.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "image/screen_frame.h"
#include "resources/capture_ids.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

namespace {

// A screen settles this long after a window over it was hidden.
constexpr int kRepaintWaitMs = 1000;

// RECT's right and bottom are exclusive: left 10 and right 110 give a width of 100.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

// The view is the QObject parent, so the controller is deleted with the view. Each service starts
// as its system implementation.
CCaptureController::CCaptureController(CPictavonView& view)
    : QObject(&view),
      view_(view),
      clock_(std::make_unique<SystemCaptureClock>()),
      disk_(std::make_unique<SystemDiskSpaceQuery>()),
      grabber_(std::make_unique<SystemScreenGrabber>()),
      writer_(std::make_unique<SystemFrameWriter>()) {}

CCaptureController::~CCaptureController() = default;

// Each setter deletes the service it replaces, so a reference taken earlier from Clock(), Disk(),
// Grabber() or Writer() must not be used afterwards.
void CCaptureController::SetClock(std::unique_ptr<ICaptureClock> clock) { clock_ = std::move(clock); }
void CCaptureController::SetDisk(std::unique_ptr<IDiskSpaceQuery> disk) { disk_ = std::move(disk); }
void CCaptureController::SetGrabber(std::unique_ptr<IScreenGrabber> grabber) { grabber_ = std::move(grabber); }
void CCaptureController::SetWriter(std::unique_ptr<IFrameWriter> writer) { writer_ = std::move(writer); }

// ---- timer -----------------------------------------------------------------------------------

void CCaptureController::SetTimer(int id, int ms) {
  // Only IDT_CAPTURE is served and other ids are ignored. Starting a running QBasicTimer restarts
  // it with the new interval.
  if (id == IDT_CAPTURE) timer_.start(ms, Qt::PreciseTimer, this);
}

void CCaptureController::KillTimer(int id) {
  if (id == IDT_CAPTURE) timer_.stop();
}

bool CCaptureController::IsTimerRunning(int id) const { return id == IDT_CAPTURE && timer_.isActive(); }

void CCaptureController::timerEvent(QTimerEvent* event) {
  // Events from timers other than timer_ go to the QObject base.
  if (event->timerId() != timer_.timerId()) return QObject::timerEvent(event);
  // A tick that failed unexpectedly must not fail again on every later tick.
  if (!RunGuarded([this] { view_.OnTimer(IDT_CAPTURE); })) StopIntervalCapture();
}

// ---- clocks ------------------------------------------------------------------------------------

namespace {

// The time-of-day fields come from the UTC wall clock. monotonicMs comes from the clock service
// and is the only field Tick uses for durations.
CaptureClock ReadClock(ICaptureClock& clock) {
  const QTime now = QDateTime::currentDateTimeUtc().time();
  return CaptureClock{now.hour(), now.minute(), now.second(), now.msec(), clock.NowMs()};
}

}  // namespace

// Both are read now, so the next slow-tick and session measurements start from this moment.
void CCaptureController::RecordCaptureTimes() {
  view_.lastTickEnd = ReadClock(*clock_);
  view_.tickStart = ReadClock(*clock_);
}

void CCaptureController::RecordSessionStart() { view_.sessionStart = ReadClock(*clock_); }

// ---- the screen grab ---------------------------------------------------------------------------

std::unique_ptr<CKpImage> CCaptureController::GrabPicture(IScreenGrabber& grabber, const QRect& rect) {
  // An empty rectangle, or a size CKpImage rejects, gives null before the screen is touched.
  if (rect.isEmpty() || !CKpImage::IsValidSize(rect.width(), rect.height())) return nullptr;
  QImage shot = grabber.Grab(rect);
  // A shot whose size differs from the rectangle is treated as unreadable, like a null shot.
  if (shot.isNull() || shot.size() != rect.size()) return nullptr;
  // The three 32-bit formats pass as they are, and every other format is converted to RGB32, so
  // the copy always reads four bytes per pixel.
  switch (shot.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      break;
    default:
      shot = shot.convertToFormat(QImage::Format_RGB32);
  }
  auto picture = std::make_unique<CKpImage>();
  picture->width = rect.width();
  picture->height = rect.height();
  // The picture keeps 3 bytes per pixel while the shot has 4.
  picture->bytesPerPixel = 3;
  picture->pixels = CKpImage::AllocLayerToOverwrite(picture->width, picture->height);
  // The shot's bytesPerLine is passed because its rows may be longer than width times 4.
  kp::CopyBgrxToLayer(shot.constBits(), static_cast<std::size_t>(shot.bytesPerLine()), picture->width,
                      picture->height, picture->pixels);
  return picture;
}

std::unique_ptr<CKpImage> CCaptureController::GrabPicture(const QRect& rect) { return GrabPicture(*grabber_, rect); }

bool CCaptureController::CheckScreenReadable() {
  // Grabs one pixel at captureRect's top-left corner. A null image means the screen cannot be read
  // here.
  const QRect probe(ToQRect(view_.captureRect).topLeft(), QSize(1, 1));
  if (!grabber_->Grab(probe).isNull()) return true;
  AfxMessageBox(kCannotGrab);
  return false;
}

bool CCaptureController::CaptureScreenRect() {
  CPictavonDoc* doc = view_.GetDocument();
  if (!doc) return false;
  std::unique_ptr<CKpImage> picture = GrabPicture(ToQRect(view_.captureRect));
  if (!picture) return false;
  // The old base image is deleted only after a successful grab, which keeps the promise that a
  // failure leaves it as it was.
  delete doc->baseImage;
  doc->baseImage = picture.release();
  return true;
}

void CCaptureController::RedrawPane() {
  view_.UpdateZoom();
  view_.Invalidate();
  view_.UpdateScrollSizes();
}

// After a failed grab, drawMode and the pane stay as they were.
void CCaptureController::CaptureScreenRectAndShow() {
  if (!CaptureScreenRect()) {
    AfxMessageBox(kCannotGrab);
    return;
  }
  view_.drawMode = DRAW_PIXELS;
  RedrawPane();
}

// ---- the range window --------------------------------------------------------------------------

void CCaptureController::ShowCaptureRangeDialog() {
  CCaptureRangeDialog* range = view_.captureRangeDialog;
  // A window created earlier is shown again rather than created anew.
  if (range->IsCreated())
    range->show();
  else
    range->CreateModeless();
  view_.rangeDialogShown = 1;
}

// repaintWaitPending_ stays true until the callback runs, and during that time DeferUntilGrabbed
// queues commands. The callback runs then before the queued commands, so they see the new base
// image.
void CCaptureController::AfterRepaint(std::function<void()> then) {
  // Not a nested event loop inside the button's click: the program's own
  // loop repaints the screen meanwhile.
  repaintWaitPending_ = true;
  clock_->After(kRepaintWaitMs, this, [this, then = std::move(then)] {
    repaintWaitPending_ = false;
    then();
    // The queue is moved out and cleared before the commands run. A command that starts another
    // wait therefore queues into a fresh list, not into the one being walked.
    const std::vector<int> deferred = std::move(deferred_);
    deferred_.clear();
    for (int id : deferred) ExecuteCommand(id);
  });
}

bool CCaptureController::DeferUntilGrabbed(int commandId) {
  // Outside a wait this returns false, so the caller runs the command at once.
  if (!repaintWaitPending_) return false;
  // In the order given, each under its rule as it then stands; a command
  // clicked again meanwhile still runs once.
  if (std::find(deferred_.begin(), deferred_.end(), commandId) == deferred_.end()) deferred_.push_back(commandId);
  return true;
}

long CCaptureController::SendCaptureMessage(int message) {
  CCaptureRangeDialog* range = view_.captureRangeDialog;
  switch (message) {
    case WM_CAPTURE_TESTSHOT: {
      // A second test shot during the wait is ignored.
      if (repaintWaitPending_) return 0;
      // The test shot grabs the window's rectangle and then restores the kept one, so the capture
      // range does not change. The set-range message, below, keeps the new rectangle and sets
      // rangeSet.
      const RECT kept = view_.captureRect;
      view_.captureRect = range->ScreenRect();
      range->hide();
      AfterRepaint([this, range, kept] {
        CaptureScreenRectAndShow();
        range->show();
        view_.captureRect = kept;
      });
      return 0;
    }
    case WM_CAPTURE_SETRANGE:
      if (repaintWaitPending_) return 0;
      view_.captureRect = range->ScreenRect();
      view_.rangeSet = 1;
      range->hide();
      view_.rangeDialogShown = 0;
      AfterRepaint([this] { CaptureScreenRectAndShow(); });
      return 0;
    case WM_CAPTURE_CLOSED:
      view_.rangeDialogShown = 0;
      return 0;
    default:  // WM_CAPTURE_FRAMEMOVED: nothing
      return 0;
  }
}

// ---- start, stop, pause ------------------------------------------------------------------------

QString CCaptureController::FrameFileName(const QString& prefix, int number) {
  // For prefix "pic_" and number 7, the result is "pic_" + FrameNumberText(7) + ".jpg".
  return prefix + QString::fromStdString(kp::FrameNumberText(number)) + ".jpg";
}

// Example with prefix "pic_": "pic_000012.jpg" and "PIC_000012.JPG" both give 12, while
// "pic_12.jpg" and "pic_0000000012.jpg" do not match. At most 999,999,999 is returned, so adding 1
// cannot overflow an int.
int CCaptureController::HighestFrameNumber(const QString& folder, const QString& prefix) {
  if (folder.isEmpty()) return 0;
  // Nine digits at most, so the next number still fits.
  const QRegularExpression pattern("^" + QRegularExpression::escape(prefix) + "(\\d{6,9})\\.jpg$",
                                   QRegularExpression::CaseInsensitiveOption);
  int highest = 0;
  // Every entry: a folder under a frame's name must not be written over either.
  const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const QRegularExpressionMatch match = pattern.match(name);
    if (match.hasMatch()) highest = std::max(highest, match.captured(1).toInt());
  }
  return highest;
}

void CCaptureController::SkipExistingFrames(const CPictavonDoc& doc) {
  const int highest = HighestFrameNumber(doc.frameFolder, view_.capturePrefix);
  // The count only moves forward: a folder with lower or no numbers changes nothing.
  if (highest <= view_.frameCount) return;
  // Frames skipped this way do not count towards the count limit.
  view_.startCount += highest - view_.frameCount;
  view_.frameCount = highest;
}

void CCaptureController::StartIntervalCapture() {
  CPictavonDoc* doc = view_.GetDocument();
  if (!doc || !CheckScreenReadable()) return;
  SetTimer(IDT_CAPTURE, view_.captureInterval);
  // startCount is taken before the skip, and the skip raises both counters equally, so the count
  // limit is per run.
  view_.startCount = view_.frameCount;
  SkipExistingFrames(*doc);
  // captureRestart makes the first tick restart the session clock.
  view_.captureRestart = 1;
  view_.captureRunning = 1;
  view_.capturing = 1;
  RecordCaptureTimes();
}

// frameCount is kept, so the next start continues the numbering.
void CCaptureController::StopIntervalCapture() {
  KillTimer(IDT_CAPTURE);
  view_.captureRunning = 0;
  view_.capturing = 0;
}

void CCaptureController::TogglePauseCapture() {
  // Ticks are skipped while paused. On resume, the first tick sees captureRestart and restarts the
  // session clock, so the time limit counts only from the latest resume.
  view_.captureRestart = 1;
  RecordCaptureTimes();
  view_.captureRunning = !view_.captureRunning;
}

void CCaptureController::StopWith(const QString& message) {
  StopIntervalCapture();
  AfxMessageBox(message);
}

// ---- the tick ----------------------------------------------------------------------------------

bool CCaptureController::LongOperationRuns(const CPictavonDoc& doc) {
  // An effect's dialog is up before its busy flag is set.
  return doc.busy || doc.batchSave || QApplication::activeModalWidget() != nullptr;
}

void CCaptureController::OnTimer(int id) {
  // A paused capture keeps its timer running and ignores the ticks.
  if (id != IDT_CAPTURE || !view_.captureRunning || !view_.capturing) return;
  CPictavonDoc* doc = view_.GetDocument();
  // A tick during a long operation is dropped, not made up later.
  if (!doc || LongOperationRuns(*doc)) return;
  if (const std::optional<QString> stop = Tick(*doc)) StopWith(*stop);
}

std::optional<QString> CCaptureController::Tick(CPictavonDoc& doc) {
  CaptureState& s = view_;
  const CaptureSettings& settings = view_;
  // After a start or a resume, lastTickEnd, tickStart and sessionStart are all the present moment,
  // so the session time is 0.
  if (s.captureRestart) {
    RecordCaptureTimes();
    RecordSessionStart();
  }
  s.captureRestart = 0;
  s.tickStart = ReadClock(*clock_);

  // The stop checks, in their order.
  if (settings.stopOnCount && s.frameCount >= s.startCount + settings.stopCount) return QString(kCountReached);
  // The free space is queried on every tick, even with stopOnDisk off.
  const std::optional<std::int64_t> freeKB = doc.GetFrameFolderFreeKB();
  if (settings.stopOnDisk) {
    if (!freeKB) return QString(kDiskUnknown);
    // The shift turns GB into KB: a limit of 2 GB is 2,097,152 KB. The capture stops once the free
    // KB fall to that or below.
    if ((std::int64_t{settings.stopFreeGB} << 20) >= *freeKB) return QString(kDiskReached);
  }
  // The session time runs up to the end of the previous tick, truncated to whole seconds: 59,999
  // ms count as 59 s.
  const std::int64_t sessionSeconds = (s.lastTickEnd.monotonicMs - s.sessionStart.monotonicMs) / 1000;
  // stopMinutes 10 stops the capture at the first tick that finds 600 or more session seconds.
  if (settings.stopOnTime && sessionSeconds >= std::int64_t{settings.stopMinutes} * 60) return QString(kTimeReached);

  // The frame: counted, shown and listed only once its file is written.
  std::unique_ptr<CKpImage> frame = GrabPicture(ToQRect(settings.captureRect));
  if (!frame) return QString(kCannotGrab);
  if (doc.frameFolder.isEmpty()) return res::LoadString(IDS_FILE_SAVE_FAILED);
  QString path = doc.frameFolder + '/' + FrameFileName(settings.capturePrefix, s.frameCount + 1);
  // A file already under the next number means another writer added frames, so the folder is
  // rescanned and the number moves past them.
  if (QFileInfo::exists(path)) {
    SkipExistingFrames(doc);
    path = doc.frameFolder + '/' + FrameFileName(settings.capturePrefix, s.frameCount + 1);
  }
  // A failed write leaves the base image, the count and the tile list untouched.
  if (!writer_->WriteJpeg(*frame, path)) return res::LoadString(IDS_FILE_SAVE_FAILED);
  delete doc.baseImage;
  doc.baseImage = frame.release();
  s.frameCount += 1;
  doc.AppendTile(path);
  RedrawPane();

  s.lastTickEnd = ReadClock(*clock_);
  // The frame is already saved and counted when this check fails. Example: a 1000 ms interval and
  // a tick that took 1200 ms stop the capture with kTooSlow.
  if (s.lastTickEnd.monotonicMs - s.tickStart.monotonicMs > settings.captureInterval) return QString(kTooSlow);
  return std::nullopt;
}
