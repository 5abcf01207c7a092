// The preview dialog frame: the base class of every effect dialog that shows
// its effect live. It draws the thumbnail of the whole picture with the red
// frame, keeps the 1:1 crop (previewX, previewY) that a drag on the thumbnail
// moves, echoes the sliders in their edits, and renders the preview from the
// live controls whenever something that feeds it changes.
//
// How a dialog uses it (mosaic/MetalDialog.* is the example to copy):
//  1. Derive from CPreviewDialog with the template id; declare the members the
//     commands read (`mode`, the parameter ints, the control pointers) public,
//     with defined start values.
//  2. DoDataExchange: DDX_Control of the controls, then DDX_Slider / DDX_Radio
//     / DDX_Text of the parameter members, as the dialog's description says.
//  3. OnInitDialog: call CPreviewDialog::OnInitDialog() first (it exchanges the
//     members into the controls, sets previewX = previewY = 0 and makes the
//     thumbnail and the crop); then the title and labels of the mode, each
//     slider's range and start position, the default radio; then
//     BindSlider(slider, edit, echo) per slider and BindPreviewTrigger(id)
//     (or BindRadioGroup) per radio or check box that feeds the preview.
//  4. Override MakeRenderer(): read the live controls (SliderPos, CheckedIndex,
//     IsChecked), fill the renderer's parameter record and return a job that
//     calls the renderer of src/effects/previews/ with it; an empty job leaves
//     the untreated crop (a mode without a renderer).
//  5. Optional: OnSliderChanged(id) runs on every position change of a bound
//     slider before the render request (re-ranging another slider goes there);
//     ChooseColour() is the colour button over the profile.
//  Departures (thumbnail-only previews, no wait cursor, the preview check box
//  with its progress bar, disabled controls while rendering, other static ids)
//  come from the table in PreviewDepartures.cpp by template id.
//  Templates: a table file of your own under src/resources/ registered in
//  find_dialog.cpp (preview_dialogs.cpp is the model), statics 1063 / 1064 as
//  Ctl::Frame; the shared control ids are in resources/preview_ids.h.
//  Tests: tests/gui/support/preview_dialog_harness.h opens a dialog offscreen
//  on a picture of the test's own; metal_dialog_test.cpp is the model.
//
// Renders are coalesced: any number of requests in one pass of the event loop
// give one render. Moving a slider by mouse, keyboard or wheel re-renders; a
// thumbnail drag shows the untreated crop until the button is released.
// Dialogs whose renderer can take long set renderOffThread: the render then
// runs on a worker on copies of the crop and the parameters, the newest
// request wins, and the dialog stays responsive.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Dialog.h"
#include "effects/previews/preview_buffer.h"
#include "platform/types.h"

class CKpImage;
class IColorPicker;
class QFrame;
class QProgressBar;
class QSlider;
class QTimer;

// How a slider's position is written in its echo edit.
struct SliderEcho {
  int offset = 0;   // added to the position
  QString suffix;   // written after the number
  std::function<QString(int position)> custom;  // replaces both when set

  QString Text(int position) const;
  static SliderEcho Plain() { return {}; }
  static SliderEcho Offset(int offset) { return {offset, {}, {}}; }
  static SliderEcho Fraction() { return {0, QStringLiteral("分の１"), {}}; }
  static SliderEcho Degrees() { return {0, QStringLiteral("°"), {}}; }
  static SliderEcho Custom(std::function<QString(int)> f) { return {0, {}, std::move(f)}; }
};

// What the mouse does on the thumbnail.
enum class ThumbnailMouse {
  DragCrop,       // button-down on the thumbnail starts a drag, the release ends it
  JumpOnRelease,  // no drag: the release over the thumbnail moves the crop there
  Own,            // the dialog's OnThumbnailMouse decides; the frame moves nothing
};

// Where a dialog departs from the common frame; set from the departures table
// by template id, adjustable in the dialog's constructor.
struct PreviewOptions {
  int thumbnailId = 1064;
  int previewId = 1063;
  // The effect is drawn on the thumbnail itself: no crop, no red frame; the
  // renderer gets the thumbnail as its crop.
  bool thumbnailOnly = false;
  // The thumbnail static shrinks to the picture's proportions.
  bool thumbnailFitsPicture = false;
  ThumbnailMouse mouse = ThumbnailMouse::DragCrop;
  bool waitCursor = true;
  // Check box that must be checked for the preview to render (0: none).
  int previewCheckId = 0;
  bool previewCheckedAtStart = false;
  // A click on the check requests a render (else the next trigger shows it).
  bool previewCheckRenders = false;
  // Progress bar driven by the renderer (0: none); reset to 0..crop height
  // before each render. Hidden while the preview check is off when set.
  int progressId = 0;
  bool progressFollowsCheck = false;
  // OK, Cancel, the check, the sliders, the statics and the bar are disabled
  // while a render runs.
  bool disableWhileRendering = false;
  // Render on a worker thread (the dialog stays responsive; nothing is
  // disabled). A renderer that steps its progress is abandoned at its next row
  // when a newer request comes or the dialog ends.
  bool renderOffThread = false;
};

// The departures of a template (the defaults when it has none).
PreviewOptions PreviewOptionsFor(int templateId);

// A colour kept in the profile section "color" under its key, and held as the
// three bytes the renderer and the command read.
struct ProfileColour {
  QString key;
  COLORREF fallback = 0;
  BYTE red = 0, green = 0, blue = 0;
  COLORREF Value() const { return RGB(red, green, blue); }
  void Set(COLORREF c);
  // Reads the key (fallback when missing).
  void Load();
};

// Fills a colour button's swatch static with c.
void PaintSwatch(QFrame* swatch, COLORREF c);

// The colour chooser of every colour button; a test's may stand in. Returns
// the previous one (null: the system picker).
IColorPicker* SetPreviewColorPicker(IColorPicker* picker);
IColorPicker& PreviewColorPicker();

// The application's wait cursor for a scope.
class WaitCursorGuard {
 public:
  explicit WaitCursorGuard(bool show = true);
  ~WaitCursorGuard();
  WaitCursorGuard(const WaitCursorGuard&) = delete;
  WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;

 private:
  bool shown_;
};

class CPreviewDialog : public CDialog {
  Q_OBJECT

 public:
  // Renders `crop` into `out` (progress may be null). Built by MakeRenderer on
  // the GUI thread; it must own copies of everything it reads.
  using RenderJob = std::function<void(const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*)>;

  explicit CPreviewDialog(int templateId, QWidget* parent = nullptr);
  ~CPreviewDialog() override;

  // Origin of the crop: column from the left, row from the bottom.
  int previewX = 0;
  int previewY = 0;

  // The picture shown: the document's base image unless one is set here.
  // Without a picture the thumbnail and the preview stay empty.
  void SetPicture(CKpImage* picture);
  CKpImage* Picture() const;

  PreviewOptions& options() { return options_; }
  const PreviewOptions& options() const { return options_; }

  // What the statics show: the untreated crop, the preview (rendered when
  // allowed, else the crop), the thumbnail and the red frame (thumbnail
  // pixels, inclusive; empty when none is drawn).
  const kp::PreviewBuffer& Crop() const { return crop_; }
  const kp::PreviewBuffer& Preview() const { return preview_; }
  const kp::PreviewBuffer& Thumbnail() const { return thumbnail_; }
  RECT FrameRect() const;
  // The thumbnail's scale (where the static shrinks to the picture, the one
  // the thumbnail was drawn at).
  float Scale() const;
  bool IsDragging() const { return dragging_; }
  // A render requested or running and not yet shown.
  bool RenderPending() const;
  // How many renders were shown (coalescing is visible in tests).
  int RenderCount() const { return renderCount_; }

  // Live control values.
  int SliderPos(int sliderId) const;
  bool IsChecked(int buttonId) const;
  // Index of the first checked button of ids, -1 for none.
  int CheckedIndex(std::initializer_list<int> ids) const;

  // The repaint request: coalesced to one render per event-loop pass.
  void RequestRender();
  // Ends the dialog; a render still running off the GUI thread is dropped.
  void done(int result) override;

 protected:
  bool OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

  virtual RenderJob MakeRenderer() { return {}; }
  virtual void OnSliderChanged(int /*sliderId*/) {}
  // ThumbnailMouse::Own: press, move and release on the thumbnail, in its pixels.
  virtual void OnThumbnailMouse(QEvent::Type /*type*/, QPoint /*point*/) {}

  void BindSlider(int sliderId, int editId, SliderEcho echo = SliderEcho::Plain());
  void BindPreviewTrigger(int buttonId);
  // Every radio of the group that starts at firstId.
  void BindRadioGroup(int firstId);
  void EnablePreviewControls(bool enable);
  // The colour button: reads the key again, opens the chooser at it (full
  // open); on OK writes the profile at once (even if the dialog is cancelled
  // later), takes the colour and requests a render. False on Cancel.
  bool ChooseColour(ProfileColour& colour);
  // Re-reads the crop after previewX / previewY changed, and re-renders.
  void CropMoved();

 private:
  struct Binding;
  class Worker;

  void MakeThumbnail();
  void ExtractCrop();
  void RunRender();
  void ShowRendered(kp::PreviewBuffer out);
  // The untreated crop at once, in place of any render shown or under way.
  void ShowUntreated();
  bool RenderAllowed() const;
  void HandleThumbnailMouse(QEvent::Type type, QPoint point);
  // The crop for the pointer at `point` on the thumbnail (none without a picture).
  std::optional<POINT> OriginAt(QPoint point) const;
  // The scale of the thumbnail frame for the picture; 0 without either.
  float FrameScale() const;
  // ThumbnailMouse::JumpOnRelease: a release on the thumbnail moves the crop there.
  void JumpTo(QPoint point);
  void PaintThumbnail(QFrame* frame);
  void PaintPreview(QFrame* frame);
  QFrame* ThumbnailFrame() const;
  QFrame* PreviewFrame() const;
  QProgressBar* ProgressBar() const;
  void UpdatePreviewCheck();
  void WorkerDone(int generation, kp::PreviewBuffer out);

  PreviewOptions options_;
  CKpImage* picture_ = nullptr;
  bool pictureSet_ = false;
  kp::PreviewBuffer thumbnail_;
  float thumbnailScale_ = 0;  // the scale thumbnail_ was drawn at
  kp::PreviewBuffer crop_;
  kp::PreviewBuffer preview_;
  bool dragging_ = false;
  bool renderScheduled_ = false;
  bool rendering_ = false;
  int renderCount_ = 0;
  int generation_ = 0;        // bumped by every render request and crop move
  int shownGeneration_ = 0;   // the generation the preview shows
  std::vector<std::unique_ptr<Binding>> bindings_;
  std::vector<int> boundTriggers_;  // buttons and radio groups already connected
  bool checkConnected_ = false;
  std::unique_ptr<Worker> worker_;
  QTimer* progressTimer_ = nullptr;
};
