/*
 * Tests interval screen capture: the tick that grabs a frame, writes it and stops on a count,
 * free-space, time or slow-frame limit; the enabled states of the capture commands; the range,
 * frame and settings windows; and the frame loop. The fixture gives the controller fakes for its
 * clock, disk query, grabber and writer, and keeps raw pointers to them while the controller owns
 * them. The fake clock runs a wait at once or holds one continuation, and the fake writer advances
 * that clock by its write time. Start runs the start command and kills its timer, so each Tick
 * advances the clock and calls OnTimer directly.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "capture/CaptureController.h"
#include "capture/CaptureFolders.h"
#include "capture/CaptureFrameDialog.h"
#include "capture/CaptureRangeDialog.h"
#include "capture/CaptureSettingsDialog.h"
#include "resources/capture_ids.h"
#include "support/document_fixture.h"

// Rectangles in failure messages as their four sides.
void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

// ---- fakes -------------------------------------------------------------------------------------

// A wait runs its continuation at once, unless the test holds it.
class FakeClock : public ICaptureClock {
 public:
  // Returns the settable now, so elapsed-time rules depend only on what the test adds.
  std::int64_t NowMs() override { return now; }
  // Sums every requested wait into waited. While hold is set, only the latest continuation is
  // kept, and it replaces any earlier one.
  void After(int ms, QObject*, std::function<void()> then) override {
    waited += ms;
    if (hold)
      held = std::move(then);
    else
      then();
  }
  // Takes the continuation out and clears held before calling it, so a continuation that waits
  // again is held anew instead of being wiped afterwards.
  void RunHeld() {
    auto then = std::move(held);
    held = nullptr;
    if (then) then();
  }
  std::int64_t now = 5'000'000;
  int waited = 0;
  bool hold = false;
  std::function<void()> held;
};

class FakeDisk : public IDiskSpaceQuery {
 public:
  // Records every folder asked about. It gives no answer when available is unset or the folder is
  // empty; otherwise it reports available, twice that, and available plus 7.
  std::optional<DiskSpace> Query(const QString& folder) override {
    folders.push_back(folder);
    if (!available || folder.isEmpty()) return std::nullopt;
    return DiskSpace{*available, *available * 2, *available + 7};
  }
  // 500 << 30 bytes: far above any limit the tests set unless a case lowers it.
  std::optional<std::uint64_t> available = std::uint64_t{500} << 30;
  QStringList folders;
};

// Each grab is a solid picture whose colour counts the grabs.
class FakeGrabber : public IScreenGrabber {
 public:
  // The rectangle is recorded even on failure, but a failed grab returns a null image without
  // counting. Grab n is filled with (n, 2n, 3n), so the fourth grab reads back as (4, 8, 12).
  QImage Grab(const QRect& rect) override {
    rects.push_back(rect);
    if (fail) return {};
    ++grabs;
    if (onGrab) onGrab(grabs);
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(qRgb(grabs, 2 * grabs, 3 * grabs));
    return image;
  }
  bool fail = false;
  int grabs = 0;
  std::vector<QRect> rects;
  std::function<void(int)> onGrab;
};

class FakeWriter : public IFrameWriter {
 public:
  explicit FakeWriter(FakeClock& clock) : clock_(clock) {}
  // Advances the shared clock by takesMs before failing or succeeding, so the write's duration
  // counts in the tick either way. Paths and sizes record only successful writes.
  bool WriteJpeg(CKpImage& picture, const QString& path) override {
    clock_.now += takesMs;
    if (fail) return false;
    paths << path;
    sizes.push_back(QSize(picture.width, picture.height));
    return true;
  }
  bool fail = false;
  int takesMs = 0;
  QStringList paths;
  std::vector<QSize> sizes;

 private:
  FakeClock& clock_;
};

// Controls are found by their object name, which holds the control id as decimal text.
bool Enabled(int id) { return QueryCommandUI(id).enabled; }
QLineEdit* Edit(QWidget* d, int id) { return d->findChild<QLineEdit*>(QString::number(id)); }
QAbstractButton* Button(QWidget* d, int id) { return d->findChild<QAbstractButton*>(QString::number(id)); }

class IntervalCaptureTest : public ShellTest {
 protected:
  // Returns early when the base setup failed fatally, before anything touches the shell's globals.
  // It keeps raw pointers to the fakes before handing their ownership to the controller. It then
  // sets a chosen folder and a set range, which together enable the start command.
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(folder.isValid());
    kptest::SetPictures(40, 30);
    auto clockOwned = std::make_unique<FakeClock>();
    clock = clockOwned.get();
    auto diskOwned = std::make_unique<FakeDisk>();
    disk = diskOwned.get();
    auto grabberOwned = std::make_unique<FakeGrabber>();
    grabber = grabberOwned.get();
    auto writerOwned = std::make_unique<FakeWriter>(*clock);
    writer = writerOwned.get();
    controller().SetClock(std::move(clockOwned));
    controller().SetDisk(std::move(diskOwned));
    controller().SetGrabber(std::move(grabberOwned));
    controller().SetWriter(std::move(writerOwned));
    doc().frameFolder = folder.path();
    doc().frameFolderChosen = 1;
    view().rangeSet = 1;
  }

  CPictavonDoc& doc() { return *g_pDoc; }
  CPictavonView& view() { return *g_pView; }
  CCaptureController& controller() { return *g_pView->captureController; }

  // Starts through command 33084; the test drives the ticks itself.
  void Start() {
    // A fatal assert here returns only from Start; the calling test keeps running.
    ASSERT_TRUE(ExecuteCommand(ID_INTERVAL_START));
    ASSERT_TRUE(controller().IsTimerRunning(IDT_CAPTURE));
    // The capture stays on with its timer killed, so only Tick drives it and no real timer fires
    // between assertions.
    controller().KillTimer(IDT_CAPTURE);
  }
  // Each call first moves the fake clock forward, by one second unless told otherwise, so the
  // controller sees that much time pass since the last tick.
  void Tick(int advanceMs = 1000) {
    clock->now += advanceMs;
    view().OnTimer(IDT_CAPTURE);
  }
  QString Frame(const char* name) const { return folder.path() + '/' + name; }

  QTemporaryDir folder;
  FakeClock* clock = nullptr;
  FakeDisk* disk = nullptr;
  FakeGrabber* grabber = nullptr;
  FakeWriter* writer = nullptr;
};

// ---- the tick ----------------------------------------------------------------------------------

TEST_F(IntervalCaptureTest, CountLimitWritesFramesElevenToThirteenThenStops) {
  // The count limit applies to frames written since the start, so frameCount 10 with a limit of 3
  // gives frames 11 to 13. The fourth tick stops the capture and shows kCountReached.
  MessageBoxRecorder boxes;
  view().frameCount = 10;
  view().stopCount = 3;
  // A RECT's right and bottom are exclusive: {5, 6, 25, 16} is grabbed as QRect(5, 6, 20, 10), and
  // the base image is 20 × 10.
  view().captureRect = RECT{5, 6, 25, 16};
  Start();
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(writer->paths, (QStringList{Frame("pic_000011.jpg"), Frame("pic_000012.jpg"), Frame("pic_000013.jpg")}));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{CCaptureController::kCountReached}));
  EXPECT_EQ(view().frameCount, 13);
  EXPECT_FALSE(view().capturing);
  EXPECT_FALSE(view().captureRunning);
  // Every frame became the base image and a tile.
  EXPECT_EQ(doc().tilePaths, writer->paths);
  ASSERT_NE(doc().baseImage, nullptr);
  EXPECT_EQ(doc().baseImage->width, 20);
  EXPECT_EQ(doc().baseImage->height, 10);
  // Grab 1 was the start's check: the last frame is grab 4.
  EXPECT_EQ(kptest::GetPixel(doc().baseImage->pixels, 20, 0, 0), (kptest::Rgb{4, 8, 12}));
  EXPECT_EQ(grabber->rects.back(), QRect(5, 6, 20, 10));
  // A new start counts anew from the current frame.
  Start();
  Tick();
  EXPECT_EQ(writer->paths.last(), Frame("pic_000014.jpg"));
}

TEST_F(IntervalCaptureTest, FreeSpaceLimitInKilobytesOfSixtyFourBits) {
  // Free space is compared in kilobytes with stopFreeGB × 1048576. GB + 1024 bytes is 1048577 KB,
  // above the limit, so that frame is written. GB + 1023 floors to 1048576 KB, equal to the limit,
  // and stops like GB itself. The 3 TB case exceeds 2^32 KB and still passes.
  const std::uint64_t GB = std::uint64_t{1} << 30;
  const struct {
    int stopFreeGB;
    std::optional<std::uint64_t> available;
    const char* message;  // null: the frame is written
  } cases[] = {
      {1, GB + 1024, nullptr},
      {1, GB + 1023, CCaptureController::kDiskReached},  // 1048576 KB
      {1, GB, CCaptureController::kDiskReached},
      {100, 3 * (GB << 10), nullptr},  // 3 TB free: no 32-bit overflow
      {100, 100 * GB, CCaptureController::kDiskReached},
      {1, std::nullopt, CCaptureController::kDiskUnknown},
  };
  for (const auto& c : cases) {
    MessageBoxRecorder boxes;
    view().stopFreeGB = c.stopFreeGB;
    disk->available = c.available;
    // Counting the paths before each case tells whether this case's single tick wrote a frame.
    const int before = static_cast<int>(writer->paths.size());
    Start();
    Tick();
    const bool written = writer->paths.size() > before;
    EXPECT_EQ(written, c.message == nullptr) << c.stopFreeGB << " GB limit";
    if (c.message)
      EXPECT_EQ(boxes.texts, (std::vector<QString>{c.message}));
    else
      EXPECT_TRUE(boxes.texts.empty());
    // The disk query is made for the frame folder, not for some other path.
    EXPECT_EQ(disk->folders.last(), folder.path());
    // Each case ends its capture, so the next Start begins a fresh session.
    ExecuteCommand(ID_INTERVAL_STOP);
  }
}

TEST_F(IntervalCaptureTest, TimeLimitCountsWholeSecondsToTheEndOfThePreviousTick) {
  MessageBoxRecorder boxes;
  view().stopMinutes = 1;
  Start();
  // Seventy ticks is only an upper bound; the loop ends at the tick that stops the capture.
  for (int i = 0; i < 70 && view().capturing; ++i) Tick();
  // Ticks at 0, 1, ..., 60 s capture; the one whose previous tick ended 60 s in stops.
  EXPECT_EQ(writer->paths.size(), 61);
  EXPECT_EQ(boxes.texts, (std::vector<QString>{CCaptureController::kTimeReached}));
}

TEST_F(IntervalCaptureTest, PauseRestartsTheTimeLimitAndItsTicksDoNothing) {
  MessageBoxRecorder boxes;
  view().stopMinutes = 10;
  const int minute = 60'000;
  // The first Tick(0) starts the session's clock. The next tick, 9 minutes later, stays inside the
  // 10-minute limit.
  Start();
  Tick(0);
  Tick(9 * minute);
  ASSERT_TRUE(ExecuteCommand(ID_INTERVAL_PAUSE));
  EXPECT_TRUE(QueryCommandUI(ID_INTERVAL_PAUSE).checked);
  // A paused tick moves the clock 5 minutes but writes nothing, which is why the count is still 2.
  Tick(5 * minute);
  EXPECT_EQ(writer->paths.size(), 2);
  ASSERT_TRUE(ExecuteCommand(ID_INTERVAL_PAUSE));
  EXPECT_FALSE(QueryCommandUI(ID_INTERVAL_PAUSE).checked);
  Tick(minute);      // the first tick after the resume starts the session
  Tick(9 * minute);  // 9 minutes in: still running
  Tick(minute);      // the previous tick ended 9 minutes in
  EXPECT_TRUE(view().capturing);
  EXPECT_EQ(writer->paths.size(), 5);
  Tick(minute);  // previous tick ended 10 minutes in
  EXPECT_FALSE(view().capturing);
  EXPECT_EQ(boxes.texts, (std::vector<QString>{CCaptureController::kTimeReached}));
}

// With a 500 ms interval, a write taking exactly 500 ms is allowed. One taking 501 ms ends the
// capture after that frame is written and counted, showing kTooSlow.
TEST_F(IntervalCaptureTest, ATickLongerThanTheIntervalStopsAfterItsFrame) {
  MessageBoxRecorder boxes;
  view().captureInterval = 500;
  Start();
  writer->takesMs = 500;  // as long as the interval: fine
  Tick();
  EXPECT_TRUE(view().capturing);
  writer->takesMs = 501;
  Tick();
  EXPECT_FALSE(view().capturing);
  EXPECT_EQ(writer->paths.size(), 2);
  EXPECT_EQ(view().frameCount, 2);
  EXPECT_EQ(boxes.texts, (std::vector<QString>{CCaptureController::kTooSlow}));
}

// While busy is set, ticks do not grab at all, so the grab count stays at the start's single
// check.
TEST_F(IntervalCaptureTest, TicksAreSkippedWhileAnOperationRuns) {
  MessageBoxRecorder boxes;
  Start();
  CKpImage* base = doc().baseImage;
  doc().busy = 1;
  Tick();
  Tick();
  EXPECT_EQ(doc().baseImage, base);
  EXPECT_EQ(grabber->grabs, 1);  // the readability check of the start only
  EXPECT_TRUE(writer->paths.isEmpty());
  doc().busy = 0;
  {
    // An effect's dialog is up before its busy flag is set.
    QDialog effectDialog(g_pMainFrame);
    effectDialog.setModal(true);
    effectDialog.show();
    Tick();
    EXPECT_EQ(doc().baseImage, base);
  }
  // Once the modal dialog is gone and busy is clear, the next tick writes a frame and replaces the
  // base image.
  Tick();
  EXPECT_EQ(writer->paths.size(), 1);
  EXPECT_NE(doc().baseImage, base);
  EXPECT_TRUE(boxes.texts.empty());
}

// When the write fails, frameCount stays 0 and the base image and tile list are not changed. The
// capture stops with the save-error box.
TEST_F(IntervalCaptureTest, AFrameThatCannotBeWrittenIsNotKeptAndStopsTheCapture) {
  MessageBoxRecorder boxes;
  Start();
  CKpImage* base = doc().baseImage;
  writer->fail = true;
  Tick();
  EXPECT_FALSE(view().capturing);
  EXPECT_EQ(view().frameCount, 0);
  EXPECT_EQ(doc().baseImage, base);
  EXPECT_TRUE(doc().tilePaths.isEmpty());
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"ファイルを保存できませんでした。"}));
}

TEST_F(IntervalCaptureTest, FramesContinueAfterThoseOfAnEarlierRun) {
  MessageBoxRecorder boxes;
  // Only names of the form pic_ plus six digits plus .jpg continue the numbering, so the highest,
  // 000123, leads to 124. pic_12.jpg, the pix_ file and the .png are ignored.
  for (const char* name : {"pic_000007.jpg", "pic_000123.jpg", "pic_12.jpg", "pix_000999.jpg", "pic_000200.png"}) {
    QFile file(Frame(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  view().stopCount = 2;
  Start();
  Tick();
  Tick();
  Tick();
  EXPECT_EQ(writer->paths, (QStringList{Frame("pic_000124.jpg"), Frame("pic_000125.jpg")}));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{CCaptureController::kCountReached}));
  // A frame that appears under the next name meanwhile is not overwritten either.
  QFile(Frame("pic_000126.jpg")).open(QIODevice::WriteOnly);
  Start();
  Tick();
  EXPECT_EQ(writer->paths.last(), Frame("pic_000127.jpg"));
}

// Numbers are zero-padded to six digits and widen past 999999 instead of wrapping.
TEST_F(IntervalCaptureTest, FrameNamesHaveSixDigitsThenSeven) {
  EXPECT_EQ(CCaptureController::FrameFileName("pic_", 1), "pic_000001.jpg");
  EXPECT_EQ(CCaptureController::FrameFileName("pic_", 999999), "pic_999999.jpg");
  EXPECT_EQ(CCaptureController::FrameFileName("pic_", 1000000), "pic_1000000.jpg");
  MessageBoxRecorder boxes;
  view().frameCount = 999999;
  Start();
  Tick();
  Tick();
  EXPECT_EQ(writer->paths, (QStringList{Frame("pic_1000000.jpg"), Frame("pic_1000001.jpg")}));
}

// The start command is still handled and returns true, but a failed readability grab leaves the
// capture off and no timer running, with exactly one box.
TEST_F(IntervalCaptureTest, AScreenThatCannotBeReadIsReportedOnceAndNothingStarts) {
  MessageBoxRecorder boxes;
  grabber->fail = true;
  EXPECT_TRUE(ExecuteCommand(ID_INTERVAL_START));
  EXPECT_FALSE(view().capturing);
  EXPECT_FALSE(controller().IsTimerRunning(IDT_CAPTURE));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{CCaptureController::kCannotGrab}));
}

// ---- commands and states -----------------------------------------------------------------------

TEST_F(IntervalCaptureTest, CommandsFollowTheCaptureStates) {
  // The columns are, in order: range, start, stop, pause and settings. Start needs both a set
  // range and a chosen folder, and a shown range window disables range and start. A running
  // capture leaves only stop and pause enabled, and a busy document disables all five.
  MessageBoxRecorder boxes;
  const int ids[] = {ID_CAPTURE_RANGE, ID_INTERVAL_START, ID_INTERVAL_STOP, ID_INTERVAL_PAUSE, ID_CAPTURE_SETTINGS};
  const auto states = [&] {
    std::vector<bool> on;
    for (int id : ids) on.push_back(Enabled(id));
    return on;
  };
  using V = std::vector<bool>;
  view().rangeSet = 0;
  EXPECT_EQ(states(), (V{true, false, false, false, true})) << "no range";
  view().rangeSet = 1;
  doc().frameFolderChosen = 0;
  EXPECT_EQ(states(), (V{true, false, false, false, true})) << "range set, no folder";
  doc().frameFolderChosen = 1;
  EXPECT_EQ(states(), (V{true, true, false, false, true})) << "range set";
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  EXPECT_EQ(states(), (V{false, false, false, false, true})) << "range window shown";
  QTest::keyClick(view().captureRangeDialog, Qt::Key_Escape);
  EXPECT_FALSE(view().rangeDialogShown);
  Start();
  EXPECT_EQ(states(), (V{false, false, true, true, false})) << "capturing";
  doc().busy = 1;
  EXPECT_EQ(states(), (V{false, false, false, false, false})) << "busy";
  doc().busy = 0;
  ASSERT_TRUE(ExecuteCommand(ID_INTERVAL_STOP));
  EXPECT_FALSE(controller().IsTimerRunning(IDT_CAPTURE));
  EXPECT_EQ(states(), (V{true, true, false, false, true})) << "stopped";
  // The empty commands are enabled and do nothing.
  for (int id : {32776, 65535, 32816, 33142}) EXPECT_TRUE(ExecuteCommand(id)) << id;
}

// ---- the windows -------------------------------------------------------------------------------

// Places a top-level window so that its whole window covers r.
void PlaceWindow(QWidget* w, const QRect& r) {
  // Shows and settles first, so the frame geometry includes the window manager's decoration. It
  // then sizes the client area to r less that decoration, and move places the frame's top-left at
  // r's.
  w->show();
  kptest::Settle();
  const QRect frame = w->frameGeometry();
  const QRect inner = w->geometry();
  w->setGeometry(inner.adjusted(0, 0, 0, 0).translated(r.topLeft() - frame.topLeft()));
  w->resize(r.width() - (frame.width() - inner.width()), r.height() - (frame.height() - inner.height()));
  w->move(r.topLeft());
  kptest::Settle();
}

// ScreenRect gives an exclusive right and bottom, so the inclusive QRect (100,100)-(399,339)
// becomes {100, 100, 400, 340}. A test shot waits one second on the clock, grabs the window's area
// and switches drawing to pixels, but leaves rangeSet cleared. Set takes the window's rectangle as
// the range, hides the window and loads a 300 × 240 base image.
TEST_F(IntervalCaptureTest, RangeWindowSetsTheRangeAndTestShotsKeepIt) {
  MessageBoxRecorder boxes;
  view().rangeSet = 0;
  view().drawMode = DRAW_MASK;
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  CCaptureRangeDialog* range = view().captureRangeDialog;
  ASSERT_TRUE(range->isVisible());
  EXPECT_TRUE(view().rangeDialogShown);
  PlaceWindow(range, QRect(QPoint(100, 100), QPoint(399, 339)));
  ASSERT_EQ(range->ScreenRect(), (RECT{100, 100, 400, 340}));

  // A test shot grabs the window's rectangle and keeps the range.
  Button(range, IDC_RANGE_TEST_SHOT)->click();
  EXPECT_EQ(view().captureRect, (RECT{0, 0, 300, 240}));
  EXPECT_EQ(grabber->rects.back(), QRect(100, 100, 300, 240));
  EXPECT_TRUE(range->isVisible());
  EXPECT_EQ(view().drawMode, DRAW_PIXELS);
  EXPECT_EQ(clock->waited, 1000);
  EXPECT_FALSE(view().rangeSet);

  Button(range, IDC_RANGE_SET)->click();
  EXPECT_EQ(view().captureRect, (RECT{100, 100, 400, 340}));
  EXPECT_TRUE(view().rangeSet);
  EXPECT_FALSE(view().rangeDialogShown);
  EXPECT_FALSE(range->isVisible());
  EXPECT_EQ(doc().baseImage->width, 300);
  EXPECT_EQ(doc().baseImage->height, 240);

  // The next frames have the range's size.
  Start();
  Tick();
  ASSERT_EQ(writer->sizes.size(), 1);
  EXPECT_EQ(writer->sizes[0], QSize(300, 240));
  EXPECT_TRUE(boxes.texts.empty());

  // Escape closes a shown window and keeps the range.
  ExecuteCommand(ID_INTERVAL_STOP);
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  QTest::keyClick(range, Qt::Key_Escape);
  EXPECT_FALSE(view().rangeDialogShown);
  EXPECT_EQ(view().captureRect, (RECT{100, 100, 400, 340}));
}

// Clicks a button of a capture window where the window system puts the click.
void ClickOn(QWidget* window, int id) {
  // Clicks through the button's window at the button's centre, so the press goes the way a real
  // click would rather than through click().
  QAbstractButton* button = Button(window, id);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
}

// While hold is set, the range's one-second wait keeps its continuation, so the test can issue
// commands inside that second. A start given meanwhile runs only after RunHeld: first comes the
// range grab, then the start's 1 × 1 look at the screen.
TEST_F(IntervalCaptureTest, TheRangeGrabComesASecondLaterAndCaptureCommandsGivenMeanwhileFollowIt) {
  MessageBoxRecorder boxes;
  clock->hold = true;
  view().rangeSet = 0;
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  CCaptureRangeDialog* range = view().captureRangeDialog;
  PlaceWindow(range, QRect(40, 50, 160, 120));
  const std::size_t grabs = grabber->rects.size();
  const CKpImage* before = doc().baseImage;

  ClickOn(range, IDC_RANGE_SET);
  // The window is gone and the range taken; the picture comes after the second.
  EXPECT_FALSE(range->isVisible());
  EXPECT_TRUE(view().rangeSet);
  EXPECT_FALSE(view().rangeDialogShown);
  EXPECT_EQ(view().captureRect, (RECT{40, 50, 200, 170}));
  EXPECT_EQ(clock->waited, 1000);
  EXPECT_EQ(grabber->rects.size(), grabs);
  EXPECT_EQ(doc().baseImage, before);
  // A start given meanwhile is taken, and runs once the picture is there.
  ASSERT_TRUE(ExecuteCommand(ID_INTERVAL_START));
  EXPECT_FALSE(view().capturing);
  EXPECT_EQ(grabber->rects.size(), grabs);
  clock->RunHeld();
  ASSERT_EQ(grabber->rects.size(), grabs + 2);
  EXPECT_EQ(grabber->rects[grabs], QRect(40, 50, 160, 120));
  EXPECT_EQ(grabber->rects[grabs + 1].size(), QSize(1, 1));  // the start's look at the screen
  EXPECT_EQ(view().drawMode, DRAW_PIXELS);
  EXPECT_TRUE(view().capturing);
  EXPECT_TRUE(controller().IsTimerRunning(IDT_CAPTURE));
  ASSERT_TRUE(ExecuteCommand(ID_INTERVAL_STOP));

  // A test shot: hidden for the second, then shown again with the range kept.
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  PlaceWindow(range, QRect(10, 20, 200, 150));
  // The test shot hides the range window and disables start until its held grab has run.
  ClickOn(range, IDC_RANGE_TEST_SHOT);
  EXPECT_FALSE(range->isVisible());
  EXPECT_FALSE(Enabled(ID_INTERVAL_START));
  clock->RunHeld();
  EXPECT_EQ(grabber->rects.back(), QRect(10, 20, 200, 150));
  EXPECT_TRUE(range->isVisible());
  EXPECT_EQ(view().captureRect, (RECT{40, 50, 200, 170}));

  // The range window asked for meanwhile opens after the grab, not into it.
  kptest::Settle();
  ClickOn(range, IDC_RANGE_SET);
  EXPECT_FALSE(view().rangeDialogShown);
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  EXPECT_FALSE(range->isVisible());
  // Only after the held grab does the range window asked for meanwhile show again.
  clock->RunHeld();
  EXPECT_EQ(grabber->rects.back(), QRect(10, 20, 200, 150));
  EXPECT_TRUE(range->isVisible());
  EXPECT_TRUE(view().rangeDialogShown);
  EXPECT_TRUE(boxes.texts.empty());
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
 public:
  // Watches Show events on the widget and lets every event through. The destructor removes the
  // filter, so each case's counter stops counting when it goes out of scope.
  explicit ShowCounter(QWidget* w) : widget_(w) { w->installEventFilter(this); }
  ~ShowCounter() override { widget_->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
  int shows = 0;

 private:
  QWidget* widget_;
};

// A timer polls every 5 ms for a visible modal settings dialog, counts it and cancels it. Each
// case clicks a range button and gives commands during the held second. After the grab, each kind
// of command given runs once and in the order given. A test shot also shows its window once more.
TEST_F(IntervalCaptureTest, ACaptureCommandGivenAgainDuringTheSecondRunsOnceAfterTheGrab) {
  MessageBoxRecorder boxes;
  clock->hold = true;
  CCaptureRangeDialog* range = view().captureRangeDialog;
  // Every settings dialog is counted and cancelled.
  int settingsDialogs = 0;
  bool capturingAtSettings = false;
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CCaptureSettingsDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    ++settingsDialogs;
    capturingAtSettings = view().capturing;
    Button(dialog, IDCANCEL)->click();
  });
  answer.start();

  const int S = ID_CAPTURE_SETTINGS, R = ID_CAPTURE_RANGE, G = ID_INTERVAL_START;
  const struct {
    int waitOf;  // the button whose second it is
    std::vector<int> given;
    int dialogs, rangeShows, starts;
  } cases[] = {
      {IDC_RANGE_SET, {S, S}, 1, 0, 0},
      {IDC_RANGE_SET, {S, S, S}, 1, 0, 0},
      {IDC_RANGE_TEST_SHOT, {S, S}, 1, 1, 0},  // the test shot shows its window again
      {IDC_RANGE_TEST_SHOT, {S, S, S}, 1, 1, 0},
      {IDC_RANGE_SET, {R, R}, 0, 1, 0},
      {IDC_RANGE_SET, {R, R, R}, 0, 1, 0},
      {IDC_RANGE_SET, {G, G}, 0, 0, 1},
      {IDC_RANGE_SET, {G, G, G}, 0, 0, 1},
      {IDC_RANGE_SET, {S, G, S, G, S}, 1, 0, 1},
  };
  for (const auto& c : cases) {
    std::string label = c.waitOf == IDC_RANGE_SET ? "range:" : "test shot:";
    for (int id : c.given) label += " " + std::to_string(id);
    // Each case starts from no capture and no range window, so the range command is enabled.
    if (view().capturing) ExecuteCommand(ID_INTERVAL_STOP);
    if (range->isVisible()) QTest::keyClick(range, Qt::Key_Escape);
    ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE)) << label;
    kptest::Settle();
    settingsDialogs = 0;
    const std::size_t grabs = grabber->rects.size();
    ShowCounter rangeShows(range);
    const RECT atClick = range->ScreenRect();

    ClickOn(range, c.waitOf);
    for (int id : c.given) EXPECT_TRUE(ExecuteCommand(id)) << label << ": " << id << " is taken";
    kptest::Settle();
    EXPECT_EQ(settingsDialogs, 0) << label << ": nothing runs before the grab";
    EXPECT_EQ(grabber->rects.size(), grabs) << label;
    clock->RunHeld();
    kptest::Settle();

    ASSERT_GT(grabber->rects.size(), grabs) << label;
    // QRect built from two points includes both corners, so 1 is taken off the RECT's exclusive
    // right and bottom.
    EXPECT_EQ(grabber->rects[grabs], QRect(QPoint(atClick.left, atClick.top), QPoint(atClick.right - 1, atClick.bottom - 1)))
        << label << ": the grab comes first";
    EXPECT_EQ(settingsDialogs, c.dialogs) << label;
    EXPECT_EQ(rangeShows.shows, c.rangeShows) << label;
    // Only the start's readability check grabs a 1 × 1 area, so counting those counts the starts
    // that ran.
    const auto starts = std::count_if(grabber->rects.begin() + grabs, grabber->rects.end(),
                                      [](const QRect& r) { return r.size() == QSize(1, 1); });
    EXPECT_EQ(starts, c.starts) << label << ": the start's look at the screen";
    EXPECT_EQ(bool(view().capturing), c.starts > 0) << label;
    // In the order given: the settings before the start.
    if (c.dialogs && c.starts) EXPECT_FALSE(capturingAtSettings) << label;
  }
  ExecuteCommand(ID_INTERVAL_STOP);
  EXPECT_TRUE(boxes.texts.empty());
}

// The window is moved through its QWindow, as a user dragging the caption would move it. Across
// four cycles of a test shot, a set and a main-window move, each set gives the same rectangle as
// the first placement.
TEST_F(IntervalCaptureTest, TheRangeWindowComesBackWhereItWasLeftSoOneWindowGivesOneRectangle) {
  MessageBoxRecorder boxes;
  view().rangeSet = 0;
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  CCaptureRangeDialog* range = view().captureRangeDialog;
  kptest::Settle();
  // Moved by the window system, as by its caption, not by the program.
  QWindow* window = range->windowHandle();
  window->setPosition(window->position() + QPoint(37, 23));
  kptest::Settle();
  const RECT placed = range->ScreenRect();
  std::vector<RECT> taken;
  for (int cycle = 0; cycle < 4; ++cycle) {
    ClickOn(range, IDC_RANGE_TEST_SHOT);  // hidden and shown again
    kptest::Settle();
    ClickOn(range, IDC_RANGE_SET);
    taken.push_back(view().captureRect);
    // The main window moves while the range window is hidden.
    g_pMainFrame->move(g_pMainFrame->pos() + QPoint(15, 10));
    kptest::Settle();
    ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
    kptest::Settle();
  }
  EXPECT_EQ(taken, std::vector<RECT>(4, placed));
  EXPECT_TRUE(boxes.texts.empty());
}

// Records when each frame was written.
class TimedWriter : public IFrameWriter {
 public:
  // Times each write on a wall clock, since this test uses the system capture clock instead of the
  // fake.
  TimedWriter() { clock.start(); }
  bool WriteJpeg(CKpImage&, const QString&) override {
    times.push_back(clock.elapsed());
    return true;
  }
  QElapsedTimer clock;
  std::vector<qint64> times;
};

TEST_F(IntervalCaptureTest, ACaptureStartedRightAfterTheRangeKeepsTickingWithoutInput) {
  MessageBoxRecorder boxes;
  // The system's clock: the range's second and the ticks run on the program's loop.
  auto writerOwned = std::make_unique<TimedWriter>();
  TimedWriter& frames = *writerOwned;
  controller().SetWriter(std::move(writerOwned));
  controller().SetClock(std::make_unique<SystemCaptureClock>());
  // The fixture's pointers no longer refer to the controller's clock and writer, so they are
  // cleared.
  writer = nullptr;
  clock = nullptr;
  view().captureInterval = 100;
  view().rangeSet = 0;
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  CCaptureRangeDialog* range = view().captureRangeDialog;
  PlaceWindow(range, QRect(30, 40, 120, 90));
  // The start at once after the click, inside the second the range waits.
  ClickOn(range, IDC_RANGE_SET);
  ASSERT_TRUE(ExecuteCommand(ID_INTERVAL_START));

  // Then the program's loop alone, with no input: the range's second and a
  // little over a second of ticks.
  QEventLoop loop;
  // 2300 ms covers the range's one-second wait plus about 1.3 s of 100 ms ticks. Eight frames,
  // gaps under 400 ms and a span of at least 700 ms show that ticking went on with no input.
  QTimer::singleShot(2300, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(doc().baseImage->width, 120);
  EXPECT_TRUE(view().capturing);
  EXPECT_TRUE(boxes.texts.empty());
  ASSERT_GE(frames.times.size(), 8u) << "ticks stopped";
  qint64 longestGap = 0;
  for (std::size_t i = 1; i < frames.times.size(); ++i)
    longestGap = std::max(longestGap, frames.times[i] - frames.times[i - 1]);
  EXPECT_LT(longestGap, 400) << "the loop sat without ticking";
  EXPECT_GE(frames.times.back() - frames.times.front(), 700);
  ExecuteCommand(ID_INTERVAL_STOP);
}

// ---- the whole window's rectangle ---------------------------------------------------------------

TEST(CaptureWindowRectTest, TheWholeWindowIsItsClientAreaWithTheFrameItHasOrLastHad) {
  // A range window of 282 x 205 whose client area is 280 x 180: a frame of 1
  // at the sides, a caption of 20 and 5 below.
  const QRect inner(200, 150, 280, 180);
  const QMargins frame(1, 20, 1, 5);
  const QRect whole(199, 130, 282, 205);
  // The rectangle is the client area grown by the margins, or by the last known margins when the
  // current ones are empty, or the client area alone when both are empty. Example: (200, 150, 280,
  // 180) grown by (1, 20, 1, 5) gives x 199, y 130, width 282, height 205. The margins (4, 30, 4,
  // 4) give (196, 120, 288, 214).
  const struct {
    const char* what;
    QMargins margins;
    QMargins lastKnown;
    QRect expected;
  } cases[] = {
      {"framed, first shown", frame, {}, whole},
      {"shown again, frame not given yet", {}, frame, whole},
      {"shown again and framed", frame, frame, whole},
      {"framed anew with another frame", {4, 30, 4, 4}, frame, {196, 120, 288, 214}},
      {"never framed (no window manager, or no frame)", {}, {}, inner},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CCaptureWindow::WholeWindowRect(inner, c.margins, c.lastKnown), c.expected) << c.what;
}

// ---- the windows' owners, borders and stacking ----------------------------------------------------

TEST_F(IntervalCaptureTest, TheRangeWindowIsAToolWindowOfTheMainFrame) {
  // Checks a Qt::Tool window whose transient parent is the main frame. A click on the main frame
  // must neither hide the range window nor clear rangeDialogShown.
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_RANGE));
  CCaptureRangeDialog* range = view().captureRangeDialog;
  ASSERT_TRUE(range->isVisible());
  EXPECT_TRUE(range->isWindow());
  EXPECT_EQ(range->windowType(), Qt::Tool);
  ASSERT_NE(range->windowHandle(), nullptr);
  // Owned by the frame: the window manager keeps it above the frame.
  EXPECT_EQ(range->windowHandle()->transientParent(), g_pMainFrame->windowHandle());
  // A click on the frame leaves it shown and the state as it was.
  QTest::mouseClick(g_pMainFrame->windowHandle(), Qt::LeftButton, {}, QPoint(40, 200));
  kptest::Settle();
  EXPECT_TRUE(range->isVisible());
  EXPECT_TRUE(view().rangeDialogShown);
  QTest::keyClick(range, Qt::Key_Escape);
  EXPECT_FALSE(view().rangeDialogShown);
}

TEST_F(IntervalCaptureTest, TheFrameWindowResizesByItsBorderAndMovesFromInside) {
  MessageBoxRecorder boxes;
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_WINDOW));
  auto* frame = qobject_cast<CCaptureFrameDialog*>(doc().compositeWnd);
  ASSERT_NE(frame, nullptr);
  // No caption; the border is its own, with the controls inside it.
  EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
  // The sizing border lies inside the window, and the controls start at or beyond it so that
  // presses on the border resize.
  const int border = frame->SizingBorder();
  EXPECT_GT(border, 0);
  QAbstractButton* testShot = Button(frame, IDC_CAPTURE_TEST_SHOT);
  ASSERT_NE(testShot, nullptr);
  EXPECT_GE(testShot->mapTo(frame, QPoint(0, 0)).x(), border);

  // Smaller than its controls: the border stays the window's own.
  const QRect start(50, 60, 200, 80);
  // A side drag changes only that side. The top case moves y from 60 to 75 and shrinks the height
  // to 65, ignoring the horizontal 7. The right case shrinks the width by 50 and ignores the
  // vertical 9. A press inside moves the whole window by (5, 6).
  const struct {
    const char* where;
    QPoint press;  // in the window
    QPoint by;
    QRect expected;
  } cases[] = {
      {"bottom-right corner", {199, 79}, {30, 20}, {50, 60, 230, 100}},
      {"left side", {0, 40}, {-10, 0}, {40, 60, 210, 80}},
      {"top side", {100, border - 1}, {7, 15}, {50, 75, 200, 65}},
      {"right side", {200 - border, 40}, {-50, 9}, {50, 60, 150, 80}},
      {"inside", {border + 2, 40}, {5, 6}, {55, 66, 200, 80}},
  };
  for (const auto& c : cases) {
    PlaceWindow(frame, start);
    ASSERT_EQ(frame->frameGeometry(), start);
    // The pointer goes to one screen point while the window changes under it.
    QWindow* window = frame->windowHandle();
    // The target is fixed in screen coordinates before the press, so the move and release map it
    // against the window as it is at that moment.
    const QPoint target = window->mapToGlobal(c.press) + c.by;
    QTest::mousePress(window, Qt::LeftButton, {}, c.press);
    QTest::mouseMove(window, window->mapFromGlobal(target));
    kptest::Settle();
    QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(target));
    kptest::Settle();
    EXPECT_EQ(frame->frameGeometry(), c.expected) << c.where;
    // The release takes the window's rectangle as the range.
    EXPECT_EQ(view().captureRect, frame->ScreenRect()) << c.where;
  }
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(IntervalCaptureTest, TheProgramsModalBoxesComeAboveTheFrameWindow) {
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_WINDOW));
  auto* frame = qobject_cast<CCaptureFrameDialog*>(doc().compositeWnd);
  ASSERT_NE(frame, nullptr);
  PlaceWindow(frame, QRect(50, 60, 200, 80));
  // Reads the stay-on-top flag from the QWindow, where the flag is changed while a box is up.
  const auto onTop = [&] { return bool(frame->windowHandle()->flags() & Qt::WindowStaysOnTopHint); };
  EXPECT_TRUE(onTop());
  bool asked = false;
  // While the modal box is up, the frame window drops stay-on-top and stays visible where it was.
  // Once the box closes, the flag comes back.
  kptest::OnNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), CCaptureController::kCannotGrab);
    // Above the frame window while it is up; the window stays where it was.
    EXPECT_FALSE(onTop());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->frameGeometry(), QRect(50, 60, 200, 80));
    asked = true;
    box->defaultButton()->click();
  });
  // A test shot that cannot read the screen says so in a modal box.
  grabber->fail = true;
  ClickOn(frame, IDC_CAPTURE_TEST_SHOT);
  EXPECT_TRUE(asked);
  kptest::Settle();
  EXPECT_TRUE(onTop());
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->frameGeometry(), QRect(50, 60, 200, 80));
}

// The window command grabs the current range, 12 × 8, into the base image and shows a frame
// window. A left-button release over the window, its test shot and Enter each use the window's
// rectangle, and Enter also hides it. A later command creates a new window and leaves the old one
// alone.
TEST_F(IntervalCaptureTest, OneShotGrabShowsTheFrameWindowWhoseRectangleBecomesTheRange) {
  MessageBoxRecorder boxes;
  view().captureRect = RECT{0, 0, 12, 8};
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_WINDOW));
  auto* first = qobject_cast<CCaptureFrameDialog*>(doc().compositeWnd);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(doc().baseImage->width, 12);
  EXPECT_EQ(doc().baseImage->height, 8);

  // A release of the left button over it takes its rectangle.
  PlaceWindow(first, QRect(50, 60, 200, 80));
  QTest::mousePress(first, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(view().captureRect, first->ScreenRect());
  EXPECT_EQ(view().captureRect.left, 50);

  // "試し撮り" grabs that rectangle.
  Button(first, IDC_CAPTURE_TEST_SHOT)->click();
  EXPECT_EQ(grabber->rects.back(), QRect(50, 60, 200, 80));
  EXPECT_TRUE(first->isVisible());

  // Enter takes the rectangle too and closes the window.
  first->move(70, 80);
  kptest::Settle();
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_EQ(view().captureRect.left, 70);
  EXPECT_EQ(view().captureRect.top, 80);
  EXPECT_FALSE(first->isVisible());
  // Shown again so the next step can show that a second grab does not close it.
  first->show();

  // A second grab leaves the first window open.
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_WINDOW));
  EXPECT_NE(doc().compositeWnd, first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(boxes.texts.empty());
}

// Uses the platform grabber. The second rectangle starts three pixels left of the screen's right
// edge, so pixel (8, 4) lies off the screen and must be black.
TEST_F(IntervalCaptureTest, OneRealGrabOfASmallRectangle) {
  controller().SetGrabber(std::make_unique<SystemScreenGrabber>());
  g_pMainFrame->move(0, 0);
  kptest::Settle();
  std::unique_ptr<CKpImage> picture = controller().GrabPicture(QRect(2, 3, 9, 5));
  ASSERT_NE(picture, nullptr) << "the platform cannot grab the screen";
  EXPECT_EQ(picture->width, 9);
  EXPECT_EQ(picture->height, 5);
  EXPECT_NE(picture->pixels, nullptr);
  // Beyond the screen's edge the frame is black.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  picture = controller().GrabPicture(QRect(screen.right() - 3, 0, 9, 5));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 9);
  EXPECT_EQ(kptest::GetPixel(picture->pixels, 9, 8, 4), (kptest::Rgb{0, 0, 0}));
}

// ---- the settings dialog ----------------------------------------------------------------------

class CaptureSettingsTest : public IntervalCaptureTest {
 protected:
  // Runs 33086 with the script on its dialog; true when OK closed it.
  bool RunSettings(const std::function<void(CCaptureSettingsDialog*)>& script, bool ok = true) {
    // Scripts the next modal settings dialog, then presses OK or Cancel. The result counts as
    // accepted only when OK was pressed and the dialog closed. A dialog still shown after a
    // refused OK is cancelled so the command can return.
    bool accepted = false;
    kptest::OnNextModalOf<CCaptureSettingsDialog>([&](CCaptureSettingsDialog* d) {
      script(d);
      Button(d, ok ? IDOK : IDCANCEL)->click();
      accepted = !d->isVisible() && ok;
      if (d->isVisible()) Button(d, IDCANCEL)->click();
    });
    EXPECT_TRUE(ExecuteCommand(ID_CAPTURE_SETTINGS));
    return accepted;
  }
};

TEST_F(CaptureSettingsTest, FolderChoiceEnablesOkAndShowsTheFreeSpace) {
  doc().frameFolderChosen = 0;
  doc().frameFolder.clear();
  // 3.9 GiB is shown as 3GB, whole gigabytes with the fraction dropped.
  disk->available = std::uint64_t{39} * (std::uint64_t{1} << 30) / 10;  // 3.9 GB
  QTemporaryDir chosen;
  const bool accepted = RunSettings([&](CCaptureSettingsDialog* d) {
    EXPECT_FALSE(Button(d, IDOK)->isEnabled());
    EXPECT_EQ(d->findChild<QLabel*>(QString::number(IDC_CS_FREE_SPACE))->text(),
              CCaptureSettingsDialog::kFreeSpaceUnknown);
    // The edits follow their check boxes; the disk check cannot be changed.
    EXPECT_FALSE(Button(d, IDC_CS_STOP_ON_DISK)->isEnabled());
    EXPECT_TRUE(Edit(d, IDC_CS_STOP_FREE_GB)->isEnabled());
    EXPECT_TRUE(Edit(d, IDC_CS_STOP_COUNT)->isEnabled());
    Button(d, IDC_CS_STOP_ON_COUNT)->click();
    EXPECT_FALSE(Edit(d, IDC_CS_STOP_COUNT)->isEnabled());
    kptest::OnNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), capture::kFrameFolderTitle);
      dialog->setDirectory(QFileInfo(chosen.path()).absolutePath());
      kptest::AcceptFile(dialog, chosen.path());
    });
    Button(d, IDC_CS_BROWSE)->click();
    EXPECT_EQ(Edit(d, IDC_CS_FOLDER)->text(), chosen.path());
    EXPECT_EQ(d->findChild<QLabel*>(QString::number(IDC_CS_FREE_SPACE))->text(),
              "ディスクドライブの空き容量　・・・＞　3GB");
    EXPECT_TRUE(Button(d, IDOK)->isEnabled());
    Edit(d, IDC_CS_INTERVAL)->setText("250");
    Edit(d, IDC_CS_PREFIX)->setText("shot");
  });
  EXPECT_TRUE(accepted);
  EXPECT_EQ(doc().frameFolder, chosen.path());
  EXPECT_EQ(doc().frameFolderChosen, 1);
  EXPECT_EQ(view().captureInterval, 250);
  EXPECT_EQ(view().capturePrefix, "shot");
  EXPECT_EQ(view().stopOnCount, 0);
  EXPECT_EQ(disk->folders.last(), chosen.path());
  // Nothing of it is kept in the profile.
  QSettings profile(res::LoadString(IDS_COMPANY_KEY), res::LoadString(AFX_IDS_APP_TITLE));
  for (const QString& key : profile.allKeys()) EXPECT_FALSE(key.contains("capture", Qt::CaseInsensitive)) << key.toStdString();
  // With range and folder the capture can start.
  EXPECT_TRUE(Enabled(ID_INTERVAL_START));
}

// Bounds: the interval runs from 100 to 600000, the free-space limit refuses 0, and the minutes
// stop at 180. The prefix allows up to 20 characters and no slash or backslash. Each refused value
// shows exactly one box, and an accepted one shows none.
TEST_F(CaptureSettingsTest, OkRefusesValuesOutsideTheirBounds) {
  const struct {
    int id;
    QString text;
    bool accepted;
  } cases[] = {
      {IDC_CS_INTERVAL, "99", false},          {IDC_CS_INTERVAL, "100", true},
      {IDC_CS_INTERVAL, "600000", true},       {IDC_CS_INTERVAL, "600001", false},
      {IDC_CS_STOP_FREE_GB, "0", false},       {IDC_CS_STOP_FREE_GB, "100", true},
      {IDC_CS_STOP_MINUTES, "181", false},     {IDC_CS_STOP_MINUTES, "180", true},
      {IDC_CS_PREFIX, QString(20, 'a'), true}, {IDC_CS_PREFIX, QString(21, 'a'), false},
      {IDC_CS_PREFIX, "コマ撮り_", true},      {IDC_CS_PREFIX, "../pic_", false},
      {IDC_CS_PREFIX, "a/b", false},           {IDC_CS_PREFIX, "a\\b", false},
  };
  for (const auto& c : cases) {
    MessageBoxRecorder boxes;
    const bool accepted = RunSettings([&](CCaptureSettingsDialog* d) { Edit(d, c.id)->setText(c.text); });
    EXPECT_EQ(accepted, c.accepted) << c.id << " " << c.text.toStdString();
    EXPECT_EQ(boxes.texts.size(), c.accepted ? 0u : 1u);
  }
  // The count is validated while its check box is off, too.
  MessageBoxRecorder boxes;
  // The stop-count check box is switched off before 20001 is entered, and OK still refuses it.
  EXPECT_FALSE(RunSettings([](CCaptureSettingsDialog* d) {
    Button(d, IDC_CS_STOP_ON_COUNT)->click();
    Edit(d, IDC_CS_STOP_COUNT)->setText("20001");
  }));
  // Cancel changes nothing.
  const int interval = view().captureInterval;
  RunSettings([](CCaptureSettingsDialog* d) { Edit(d, IDC_CS_INTERVAL)->setText("777"); }, false);
  EXPECT_EQ(view().captureInterval, interval);
}

TEST_F(CaptureSettingsTest, FolderCommandChangesTheFolderButNotItsFlag) {
  doc().frameFolderChosen = 0;
  QTemporaryDir chosen;
  kptest::OnNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QFileInfo(chosen.path()).absolutePath());
    kptest::AcceptFile(dialog, chosen.path());
  });
  // The folder command sets the folder but not frameFolderChosen, which stays 0.
  ASSERT_TRUE(ExecuteCommand(ID_SET_FRAME_FOLDER));
  EXPECT_EQ(doc().frameFolder, chosen.path());
  EXPECT_EQ(doc().frameFolderChosen, 0);
}

// ---- the frame loop ----------------------------------------------------------------------------

TEST_F(IntervalCaptureTest, FrameLoopPausesWithoutCountingAndStopsAfterThePassOfTheStop) {
  MessageBoxRecorder boxes;
  const int historyRows = g_pMainFrame->GetHistoryCount();
  int nested = 0;
  int resumedAt = 0;
  // Grab 2 is pass 1, where a nested start returns true without starting a second loop. Grab 3
  // pauses the loop, and the resume is posted two event turns later, so resumedAt shows no grab
  // ran while paused. Grab 6 is pass 5, where the stop lets that pass finish its frame, so five
  // frames are written.
  grabber->onGrab = [&](int grab) {
    // grab 1 is the readability check.
    if (grab == 2) {
      EXPECT_TRUE(ExecuteCommand(ID_CAPTURE_LOOP_START));  // not inside itself
      ++nested;
    }
    if (grab == 3) {
      ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_LOOP_PAUSE));
      // The pass's own pump posts the resume; the paused loop waits for it.
      QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
          resumedAt = grabber->grabs;
          ExecuteCommand(ID_CAPTURE_LOOP_PAUSE);
        });
      });
    }
    if (grab == 6) ExecuteCommand(ID_CAPTURE_LOOP_STOP);  // during pass 5
  };
  ASSERT_TRUE(ExecuteCommand(ID_CAPTURE_LOOP_START));
  QStringList expected;
  // Loop frames are named test plus six digits in the document's temporary tile folder, counted
  // from 1.
  for (int n = 1; n <= 5; ++n) expected << doc().tileTempFolder + QString("/test%1.jpg").arg(n, 6, 10, QChar('0'));
  EXPECT_EQ(writer->paths, expected);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(resumedAt, 3);
  EXPECT_EQ(doc().captureStop, 1);
  EXPECT_FALSE(doc().captureLoopRunning);
  // Newest name at the top; the tile list stays.
  EXPECT_EQ(g_pMainFrame->GetHistoryCount(), historyRows + 5);
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(0), "test000005.jpg");
  EXPECT_TRUE(doc().tilePaths.isEmpty());
  EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace


