/*
 * Implements the common preview-dialog frame: a thumbnail of the picture with a red rectangle
 * marking the crop, and a preview frame showing that crop after the dialog's renderer.
 * PreviewOptions, chosen by template id, switch on thumbnail-only layouts, a preview check box, a
 * progress bar, the wait cursor, mouse handling and off-thread rendering. Every change bumps
 * generation_, and RequestRender folds requests into one zero-delay timer. RunRender runs
 * MakeRenderer's job inline with a BarProgress, or on a Worker whose result returns queued to
 * WorkerDone. Results from an older generation are dropped. Slider, button and radio bindings, the
 * colour picker and thumbnail mouse moves all end in RequestRender.
 */
#include "effects/dialogs/PreviewDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "app/ColorDialog.h"
#include "app/GuiHost.h"
#include "app/Profile.h"
#include "document/PictavonDoc.h"
#include "effects/previews/preview_frame.h"
#include "image/KpImage.h"
#include "resources/resources.h"

// ---- small helpers ----------------------------------------------------------------

QString SliderEcho::Text(int position) const {
  // A custom formatter replaces offset and suffix entirely. Without one, offset 1 and suffix "%"
  // show position 9 as "10%".
  if (custom) return custom(position);
  return QString::number(position + offset) + suffix;
}

// Splits the COLORREF into its channels with the Windows channel macros.
void ProfileColour::Set(COLORREF c) {
  red = GetRValue(c);
  green = GetGValue(c);
  blue = GetBValue(c);
}

// Reads the "color" profile section under key, falling back when the entry is absent; the int
// casts round-trip the COLORREF.
void ProfileColour::Load() { Set(static_cast<COLORREF>(GetProfileInt("color", key, static_cast<int>(fallback)))); }

// Tolerates a null swatch. Auto-fill is needed or the Window colour set in the palette is never
// painted.
void PaintSwatch(QFrame* swatch, COLORREF c) {
  if (!swatch) return;
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  swatch->setPalette(palette);
  swatch->setAutoFillBackground(true);
  swatch->update();
}

namespace {

// Override for the colour picker; while null, PreviewColorPicker falls back to the system picker.
IColorPicker* g_previewPicker = nullptr;

// The QImage wraps the buffer's bytes without copying, so it must not outlive b. Rows are packed
// at width * 3 bytes in BGR order.
QImage BufferImage(const kp::PreviewBuffer& b) {
  if (b.Empty()) return {};
  return QImage(b.bytes.data(), b.width, b.height, b.width * 3, QImage::Format_BGR888);
}

// Steps the bar directly (renders on the GUI thread).
class BarProgress final : public kp::PreviewProgress {
 public:
  explicit BarProgress(QProgressBar* bar) : bar_(bar) {}
  // The render holds the GUI thread, so no event loop runs to paint; repaint() draws the bar at
  // once.
  void StepRow() override {
    bar_->setValue(bar_->value() + 1);
    bar_->repaint();
  }

 private:
  QProgressBar* bar_;
};

// Thrown out of a worker's render that nobody waits for any more.
struct RenderAbandoned {};

// Counts rows for the GUI to pick up (renders on the worker), and ends a
// render at its next row once a newer request or the dialog's end came.
class CountingProgress final : public kp::PreviewProgress {
 public:
  // Relaxed ordering is enough: the count is only shown, and the flag only asks the render to
  // stop; no data is published through them.
  CountingProgress(std::atomic<int>& rows, const std::atomic<bool>& abandon) : rows_(rows), abandon_(abandon) {}
  void StepRow() override {
    rows_.fetch_add(1, std::memory_order_relaxed);
    // Unwinds out of the job from inside any depth of the kernel; Worker::Loop catches it and
    // moves to the next job.
    if (abandon_.load(std::memory_order_relaxed)) throw RenderAbandoned{};
  }

 private:
  std::atomic<int>& rows_;
  const std::atomic<bool>& abandon_;
};

}  // namespace

// Returns the previous picker so a caller can restore it afterwards.
IColorPicker* SetPreviewColorPicker(IColorPicker* picker) {
  IColorPicker* previous = g_previewPicker;
  g_previewPicker = picker;
  return previous;
}

IColorPicker& PreviewColorPicker() { return g_previewPicker ? *g_previewPicker : SystemColorPicker(); }

// Pairs BeginWaitCursor with EndWaitCursor through scope, including early returns.
WaitCursorGuard::WaitCursorGuard(bool show) : shown_(show) {
  if (shown_) ::BeginWaitCursor();
}

WaitCursorGuard::~WaitCursorGuard() {
  if (shown_) ::EndWaitCursor();
}

// ---- the render worker ----------------------------------------------------------------

// One thread per dialog that renders off the GUI thread. Only the newest job
// waits, and a render that steps its progress gives up at the next row once
// a newer job arrives; the result goes back to the dialog through its event
// queue. Stop() joins the thread, so nothing is posted to a dialog that has
// gone.
class CPreviewDialog::Worker {
 public:
  // Starts the thread in the initialiser list; thread_ is declared last, so the state Loop reads
  // is built first.
  explicit Worker(CPreviewDialog* dialog) : dialog_(dialog), thread_([this] { Loop(); }) {}
  ~Worker() { Stop(); }

  // Overwrites any job not yet started, so only the newest waits. Setting abandon_ makes a running
  // render stop at its next row.
  void Submit(RenderJob job, kp::PreviewBuffer crop, int generation) {
    {
      std::lock_guard lock(mutex_);
      job_ = std::move(job);
      crop_ = std::move(crop);
      generation_ = generation;
      hasJob_ = true;
      abandon_.store(true, std::memory_order_relaxed);
    }
    // Notified after the lock is released, so the woken loop does not block on it at once.
    wake_.notify_one();
  }

  // The render under way (and any waiting) is no longer wanted.
  void Abandon() {
    std::lock_guard lock(mutex_);
    hasJob_ = false;
    abandon_.store(true, std::memory_order_relaxed);
  }

  // Repeat calls return early through stopped_. Clearing dialog_ under the lock means a render
  // finishing afterwards posts nothing. The join happens outside the lock because Loop needs it to
  // finish.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      stopped_ = true;
      dialog_ = nullptr;
      abandon_.store(true, std::memory_order_relaxed);
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // Zeroed as each job starts; the dialog's progress timer polls it.
  std::atomic<int> rows{0};

 private:
  void Loop() {
    for (;;) {
      RenderJob job;
      kp::PreviewBuffer crop;
      int generation = 0;
      {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wake-ups and a notify that came before the wait.
        wake_.wait(lock, [this] { return stopped_ || hasJob_; });
        if (stopped_) return;
        job = std::move(job_);
        crop = std::move(crop_);
        generation = generation_;
        hasJob_ = false;
        // Cleared under the same lock Submit sets it under, so a Submit after this point still
        // stops this render.
        abandon_.store(false, std::memory_order_relaxed);
        rows.store(0, std::memory_order_relaxed);
      }
      // The job reads crop and writes out, which starts as a copy of the untreated crop.
      kp::PreviewBuffer out = crop;
      CountingProgress progress(rows, abandon_);
      try {
        job(crop, out, &progress);
      } catch (const RenderAbandoned&) {
        // A newer job or Stop is already pending; the loop picks it up.
        continue;
      }
      // Holding the lock while posting keeps Stop from clearing dialog_ between the check and the
      // post. WorkerDone then runs on the dialog's thread via the queued connection.
      std::lock_guard lock(mutex_);
      if (!dialog_) return;
      CPreviewDialog* dialog = dialog_;
      QMetaObject::invokeMethod(
          dialog, [dialog, generation, out = std::move(out)]() mutable { dialog->WorkerDone(generation, std::move(out)); },
          Qt::QueuedConnection);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  CPreviewDialog* dialog_;
  RenderJob job_;
  kp::PreviewBuffer crop_;
  int generation_ = 0;
  bool hasJob_ = false;
  bool stopped_ = false;
  std::atomic<bool> abandon_{false};
  std::thread thread_;  // last: starts once the state above exists
};

// ---- the frame ----------------------------------------------------------------

struct CPreviewDialog::Binding {
  // Kept behind unique_ptr in bindings_ so the pointer captured by the slider lambdas survives the
  // vector growing.
  int sliderId;
  int editId;
  SliderEcho echo;
};

// Options come from the template's departures; templates without an entry get default
// PreviewOptions.
CPreviewDialog::CPreviewDialog(int templateId, QWidget* parent)
    : CDialog(templateId, parent), options_(PreviewOptionsFor(templateId)) {}

// Stops the thread before the members it posts to are destroyed.
CPreviewDialog::~CPreviewDialog() {
  if (worker_) worker_->Stop();
}

// An explicit picture, even null, overrides the document's; pictureSet_ tells a null set apart
// from no set.
void CPreviewDialog::SetPicture(CKpImage* picture) {
  picture_ = picture;
  pictureSet_ = true;
}

CKpImage* CPreviewDialog::Picture() const {
  if (pictureSet_) return picture_;
  return g_pDoc ? g_pDoc->baseImage : nullptr;
}

QFrame* CPreviewDialog::ThumbnailFrame() const { return Item<QFrame>(options_.thumbnailId); }
QFrame* CPreviewDialog::PreviewFrame() const { return Item<QFrame>(options_.previewId); }
// A progressId of 0 means the dialog has no bar.
QProgressBar* CPreviewDialog::ProgressBar() const {
  return options_.progressId ? Item<QProgressBar>(options_.progressId) : nullptr;
}

float CPreviewDialog::Scale() const {
  // The scale the thumbnail was drawn at: a static shrunk to the picture
  // would give a smaller one.
  return thumbnail_.Empty() ? FrameScale() : thumbnailScale_;
}

// Returns 0 when the picture or the thumbnail frame is missing.
float CPreviewDialog::FrameScale() const {
  const CKpImage* picture = Picture();
  const QFrame* thumb = ThumbnailFrame();
  if (!picture || !thumb) return 0.0f;
  return kp::ThumbnailScale(thumb->width(), thumb->height(), picture->width, picture->height);
}

// Thumbnail-only dialogs get an empty rectangle, so PaintThumbnail draws no crop marker.
RECT CPreviewDialog::FrameRect() const {
  const CKpImage* picture = Picture();
  const QFrame* preview = PreviewFrame();
  if (!picture || !preview || options_.thumbnailOnly) return RECT{};
  return kp::PreviewFrameRect(previewX, previewY, preview->width(), preview->height(), picture->width,
                              picture->height, Scale());
}

// Each run restarts the crop at the picture's top-left corner. MakeThumbnail precedes ExtractCrop
// because a thumbnail-only crop copies thumbnail_; RequestRender comes last, once a crop exists.
bool CPreviewDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  previewX = 0;
  previewY = 0;
  for (QFrame* frame : {ThumbnailFrame(), PreviewFrame()})
    if (frame) frame->installEventFilter(this);
  if (options_.previewCheckId) {
    if (auto* check = Item<QAbstractButton>(options_.previewCheckId)) {
      check->setChecked(options_.previewCheckedAtStart);
      // A dialog object run again would connect a second handler, giving two renders per click;
      // checkConnected_ prevents that.
      if (!checkConnected_)
        connect(check, &QAbstractButton::clicked, this, [this](bool checked) {
          UpdatePreviewCheck();
          if (!checked)
            ShowUntreated();
          else if (options_.previewCheckRenders)
            RequestRender();
        });
      checkConnected_ = true;
    }
  }
  UpdatePreviewCheck();
  MakeThumbnail();
  ExtractCrop();
  RequestRender();
  return true;
}

// With the check on, the bar spans the preview frame's height; RunRender later resets it to the
// crop's height.
void CPreviewDialog::UpdatePreviewCheck() {
  QProgressBar* bar = ProgressBar();
  if (!bar || !options_.progressFollowsCheck) return;
  const bool on = options_.previewCheckId && IsChecked(options_.previewCheckId);
  if (on) {
    const QFrame* preview = PreviewFrame();
    bar->setRange(0, preview ? preview->height() : 0);
    bar->setValue(0);
  }
  bar->setVisible(on);
}

// thumbnailScale_ stays the scale the thumbnail was made at, even after the frame is resized to
// fit it.
void CPreviewDialog::MakeThumbnail() {
  thumbnail_ = {};
  CKpImage* picture = Picture();
  QFrame* thumb = ThumbnailFrame();
  if (!picture || !thumb) return;
  const float s = FrameScale();
  thumbnail_ = kp::MakePreviewThumbnail(*picture, s);
  thumbnailScale_ = s;
  if (options_.thumbnailFitsPicture && !thumbnail_.Empty()) thumb->resize(thumbnail_.width, thumbnail_.height);
}

// The untreated crop is shown at once, and shownGeneration_ matches, so nothing counts as pending
// until the next request.
void CPreviewDialog::ExtractCrop() {
  ++generation_;  // a render of the old crop is no longer wanted
  CKpImage* picture = Picture();
  const QFrame* preview = PreviewFrame();
  if (options_.thumbnailOnly) {
    crop_ = thumbnail_;
  } else if (picture && preview) {
    const RECT area =
        kp::PreviewCropArea(previewX, previewY, preview->width(), preview->height(), picture->width, picture->height);
    crop_ = kp::ExtractPreviewCrop(*picture, area);
  } else {
    crop_ = {};
  }
  preview_ = crop_;
  shownGeneration_ = generation_;
  if (QFrame* f = ThumbnailFrame()) f->update();
  if (QFrame* f = PreviewFrame()) f->update();
}

// While dragging, only the untreated crop follows the mouse; the render waits for the release.
void CPreviewDialog::CropMoved() {
  ExtractCrop();
  if (!dragging_) RequestRender();
}

bool CPreviewDialog::RenderAllowed() const {
  if (!Picture() || dragging_ || crop_.Empty()) return false;
  return !options_.previewCheckId || IsChecked(options_.previewCheckId);
}

// True while the timer is queued, or while a newer generation than the one shown exists, for
// example during a worker render.
bool CPreviewDialog::RenderPending() const { return renderScheduled_ || shownGeneration_ != generation_; }

// Every call bumps the generation even when a timer is already queued. Several slider moves in one
// event-loop turn therefore give one render, of the latest state.
void CPreviewDialog::RequestRender() {
  ++generation_;
  if (renderScheduled_) return;
  renderScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    renderScheduled_ = false;
    RunRender();
  });
}

void CPreviewDialog::RunRender() {
  // Captured before the render, so a request made during it leaves the result marked stale.
  const int generation = generation_;
  RenderJob job = RenderAllowed() ? MakeRenderer() : RenderJob{};
  // When rendering is not allowed or there is no renderer, the untreated crop is shown.
  if (!job) {
    ShowRendered(crop_);
    shownGeneration_ = generation;
    return;
  }
  QProgressBar* bar = ProgressBar();
  if (bar) {
    bar->setRange(0, crop_.height);
    bar->setValue(0);
  }
  // crop_ is passed by value, so the worker renders its own copy while the GUI keeps moving the
  // crop.
  if (options_.renderOffThread) {
    if (!worker_) worker_ = std::make_unique<Worker>(this);
    worker_->Submit(std::move(job), crop_, generation);
    if (bar) {
      // Created once and parented to the dialog; every 50 ms it copies the worker's row count into
      // the bar.
      if (!progressTimer_) {
        progressTimer_ = new QTimer(this);
        progressTimer_->setInterval(50);
        connect(progressTimer_, &QTimer::timeout, this, [this] {
          if (QProgressBar* b = ProgressBar(); b && worker_) b->setValue(worker_->rows.load(std::memory_order_relaxed));
        });
      }
      progressTimer_->start();
    }
    // Nothing is shown here; WorkerDone shows the result if it is still current.
    return;
  }
  WaitCursorGuard wait(options_.waitCursor);
  if (options_.disableWhileRendering) EnablePreviewControls(false);
  BarProgress progress(bar);
  kp::PreviewBuffer out = crop_;
  // The progress object is passed only when a bar exists; BarProgress dereferences its bar
  // unchecked.
  job(crop_, out, bar ? &progress : nullptr);
  if (options_.disableWhileRendering) EnablePreviewControls(true);
  ShowRendered(std::move(out));
  shownGeneration_ = generation;
}

// Bumping the generation makes WorkerDone drop any result still in flight; the untreated crop
// stays.
void CPreviewDialog::ShowUntreated() {
  ++generation_;  // a render on its way is no longer wanted
  if (worker_) worker_->Abandon();
  if (progressTimer_) progressTimer_->stop();
  ShowRendered(crop_);
  shownGeneration_ = generation_;
}

// ExtractCrop, RequestRender and ShowUntreated all bump generation_, so any of them after the
// submit discards this result.
void CPreviewDialog::WorkerDone(int generation, kp::PreviewBuffer out) {
  if (generation != generation_) return;  // a newer request is on its way
  if (progressTimer_) progressTimer_->stop();
  ShowRendered(std::move(out));
  shownGeneration_ = generation;
}

// Thumbnail-only dialogs draw their result in the thumbnail frame, others in the preview frame.
void CPreviewDialog::ShowRendered(kp::PreviewBuffer out) {
  preview_ = std::move(out);
  ++renderCount_;
  if (QFrame* f = options_.thumbnailOnly ? ThumbnailFrame() : PreviewFrame()) f->update();
}

// Joins the worker before the dialog closes so no result is posted afterwards; the reset lets a
// rerun start a fresh thread.
void CPreviewDialog::done(int result) {
  if (worker_) worker_->Stop();
  worker_.reset();
  if (progressTimer_) progressTimer_->stop();
  CDialog::done(result);
}

// ---- controls ----------------------------------------------------------------

int CPreviewDialog::SliderPos(int sliderId) const {
  // Returns 0 when the slider is missing.
  const auto* slider = Item<QSlider>(sliderId);
  return slider ? slider->value() : 0;
}

bool CPreviewDialog::IsChecked(int buttonId) const {
  const auto* button = Item<QAbstractButton>(buttonId);
  return button && button->isChecked();
}

// Gives the position in ids of the first checked button: with {a, b, c} and b checked, the result
// is 1, and -1 when none is checked.
int CPreviewDialog::CheckedIndex(std::initializer_list<int> ids) const {
  int index = 0;
  for (int id : ids) {
    if (IsChecked(id)) return index;
    ++index;
  }
  return -1;
}

// A missing slider is skipped without storing a binding.
void CPreviewDialog::BindSlider(int sliderId, int editId, SliderEcho echo) {
  auto* slider = Item<QSlider>(sliderId);
  if (!slider) return;
  // A dialog object run a second time binds again: keep one connection.
  for (const auto& b : bindings_)
    if (b->sliderId == sliderId) {
      b->editId = editId;
      b->echo = std::move(echo);
      // On rebinding, the edit is rewritten at once with the new echo.
      if (auto* edit = Item<QLineEdit>(editId)) edit->setText(b->echo.Text(slider->value()));
      return;
    }
  bindings_.push_back(std::make_unique<Binding>(Binding{sliderId, editId, std::move(echo)}));
  const Binding* binding = bindings_.back().get();
  const auto writeEcho = [this, binding](int position) {
    if (auto* edit = Item<QLineEdit>(binding->editId)) edit->setText(binding->echo.Text(position));
  };
  writeEcho(slider->value());
  // The echo is written before OnSliderChanged so the hook sees the edit already updated; the
  // render request comes last.
  connect(slider, &QSlider::valueChanged, this, [this, sliderId, writeEcho](int position) {
    writeEcho(position);
    OnSliderChanged(sliderId);
    RequestRender();
  });
  // Adds one more request on release; if a timer is still queued it merges into that render.
  connect(slider, &QSlider::sliderReleased, this, [this] { RequestRender(); });
}

// boundTriggers_ stops a reused dialog object from connecting a button twice.
void CPreviewDialog::BindPreviewTrigger(int buttonId) {
  if (std::find(boundTriggers_.begin(), boundTriggers_.end(), buttonId) != boundTriggers_.end()) return;
  boundTriggers_.push_back(buttonId);
  if (auto* button = Item<QAbstractButton>(buttonId))
    connect(button, &QAbstractButton::clicked, this, [this] { RequestRender(); });
}

// Groups are stored negated, for example 1200 as -1200, so they share boundTriggers_ with button
// ids without clashing.
void CPreviewDialog::BindRadioGroup(int firstId) {
  if (std::find(boundTriggers_.begin(), boundTriggers_.end(), -firstId) != boundTriggers_.end()) return;
  boundTriggers_.push_back(-firstId);  // groups by negative id
  if (QButtonGroup* group = FindRadioGroup(this, firstId))
    connect(group, &QButtonGroup::buttonClicked, this, [this] { RequestRender(); });
}

// Entries that GetDlgItem cannot find come back null and are skipped; the dialog itself is toggled
// last.
void CPreviewDialog::EnablePreviewControls(bool enable) {
  std::vector<QWidget*> controls{GetDlgItem(IDCANCEL), GetDlgItem(IDOK)};
  if (options_.previewCheckId) controls.push_back(GetDlgItem(options_.previewCheckId));
  for (const auto& binding : bindings_) controls.push_back(GetDlgItem(binding->sliderId));
  controls.push_back(PreviewFrame());
  controls.push_back(ThumbnailFrame());
  controls.push_back(ProgressBar());
  for (QWidget* w : controls)
    if (w) w->setEnabled(enable);
  setEnabled(enable);
}

// Load first, so the picker opens on the colour currently in the profile. A cancelled pick returns
// false and writes nothing; an accepted one is saved, stored and rendered.
bool CPreviewDialog::ChooseColour(ProfileColour& colour) {
  colour.Load();
  COLORREF chosen = 0;
  if (!PreviewColorPicker().PickColor(colour.Value(), CC_FULLOPEN, chosen)) return false;
  WriteProfileInt("color", colour.key, static_cast<int>(chosen));
  colour.Set(chosen);
  RequestRender();
  return true;
}

// ---- painting and the mouse ----------------------------------------------------

void CPreviewDialog::showEvent(QShowEvent* event) {
  CDialog::showEvent(event);
  // Qt gives a release to the widget that took the press, so a press beside
  // the thumbnail and a release on it never reach the thumbnail: the window
  // sees every release.
  if (options_.mouse == ThumbnailMouse::JumpOnRelease)
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

// Window events are handled first; the window filter exists only for JumpOnRelease. The top-level
// dialog shares the window's coordinates, so mapFrom(this, ...) gives thumbnail coordinates.
bool CPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
  QFrame* thumb = ThumbnailFrame();
  QFrame* preview = PreviewFrame();
  if (const QWindow* window = windowHandle(); window && watched == window) {
    if (event->type() == QEvent::MouseButtonRelease && options_.mouse == ThumbnailMouse::JumpOnRelease && thumb) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) JumpTo(thumb->mapFrom(this, mouse->position().toPoint()));
    }
    return false;  // the release still goes where Qt sends it
  }
  // Paint and mouse events are taken over only for the two frames; everything else goes to
  // CDialog.
  if (watched != thumb && watched != preview) return CDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint: {
      auto* frame = static_cast<QFrame*>(watched);
      {
        // The static's own black frame first; the pictures cover it.
        QPainter painter(frame);
        painter.setPen(frame->palette().color(QPalette::WindowText));
        painter.drawRect(frame->rect().adjusted(0, 0, -1, -1));
      }
      if (frame == thumb)
        PaintThumbnail(frame);
      else
        PaintPreview(frame);
      // Consumed, so the frame's own paint does not draw over the pictures.
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      if (watched != thumb) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Presses and releases of other buttons pass through; moves are taken whatever button is
      // down.
      if (event->type() != QEvent::MouseMove && mouse->button() != Qt::LeftButton) return false;
      HandleThumbnailMouse(event->type(), mouse->position().toPoint());
      return true;
    }
    default:
      return CDialog::eventFilter(watched, event);
  }
}

void CPreviewDialog::changeEvent(QEvent* event) {
  // Another window took the mouse during a drag: the drag ends where it was,
  // the untreated crop stays until the next trigger.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) dragging_ = false;
  CDialog::changeEvent(event);
}

// Own hands everything to the subclass, and JumpOnRelease acts only on release. In the default
// drag mode a press starts the drag without moving, and moves reposition the crop. A release ends
// the drag before the last move, so CropMoved then renders.
void CPreviewDialog::HandleThumbnailMouse(QEvent::Type type, QPoint point) {
  if (options_.mouse == ThumbnailMouse::Own) {
    OnThumbnailMouse(type, point);
    return;
  }
  if (options_.mouse == ThumbnailMouse::JumpOnRelease) {
    if (type == QEvent::MouseButtonRelease) JumpTo(point);
    return;
  }
  const auto moveTo = [&] {
    const std::optional<POINT> origin = OriginAt(point);
    if (!origin) return;
    previewX = origin->x;
    previewY = origin->y;
    CropMoved();
  };
  switch (type) {
    case QEvent::MouseButtonPress:
      dragging_ = true;
      break;
    case QEvent::MouseMove:
      if (dragging_) moveTo();
      break;
    case QEvent::MouseButtonRelease:
      if (!dragging_) break;
      dragging_ = false;
      moveTo();
      break;
    default:
      break;
  }
}

// Turns a thumbnail point into the crop origin in picture pixels; nullopt without a picture or
// preview frame, or when kp::PreviewOriginAt gives none.
std::optional<POINT> CPreviewDialog::OriginAt(QPoint point) const {
  const CKpImage* picture = Picture();
  const QFrame* preview = PreviewFrame();
  if (!picture || !preview) return std::nullopt;
  return kp::PreviewOriginAt(point.x(), point.y(), Scale(), picture->width, picture->height, preview->width(),
                             preview->height());
}

void CPreviewDialog::JumpTo(QPoint point) {
  const QFrame* thumb = ThumbnailFrame();
  if (!thumb || !thumb->rect().contains(point)) return;
  const std::optional<POINT> origin = OriginAt(point);
  // The same release can arrive twice (at the window, then at the
  // thumbnail); a crop that stays where it is repaints nothing.
  if (!origin || (origin->x == previewX && origin->y == previewY)) return;
  previewX = origin->x;
  previewY = origin->y;
  CropMoved();
}

// Thumbnail-only dialogs show the rendered preview_ here instead of the plain thumbnail. Five
// points close the rectangle, and pen width 0 draws it one pixel wide.
void CPreviewDialog::PaintThumbnail(QFrame* frame) {
  QPainter painter(frame);
  const kp::PreviewBuffer& shown = options_.thumbnailOnly ? preview_ : thumbnail_;
  if (!shown.Empty()) painter.drawImage(QPoint(0, 0), BufferImage(shown));
  const RECT r = FrameRect();
  if (kp::IsEmptyRect(r)) return;
  painter.setPen(QPen(QColor(255, 0, 0), 0));
  const QPoint corners[] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
  painter.drawPolyline(corners, 5);
}

// Draws nothing for thumbnail-only dialogs, whose result is painted in the thumbnail.
void CPreviewDialog::PaintPreview(QFrame* frame) {
  if (options_.thumbnailOnly || preview_.Empty()) return;
  QPainter painter(frame);
  painter.drawImage(QPoint(0, 0), BufferImage(preview_));
}
