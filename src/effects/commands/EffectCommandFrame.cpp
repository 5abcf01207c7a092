#include "effects/commands/EffectCommandFrame.h"

#include <cstring>
#include <utility>

#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/Profile.h"
#include "document/PictavonDoc.h"
#include "platform/picture_memory.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace effects {

std::string EffectPlan::CallText() const {
  std::string text;
  for (const KernelCall& call : calls) {
    if (!text.empty()) text += "; ";
    text += call.text;
  }
  return text;
}

// ---- guards ------------------------------------------------------------------------

void WaitCursorGuard::Begin() {
  if (held_) return;
  ::BeginWaitCursor();
  held_ = true;
}

void WaitCursorGuard::Release() {
  if (!held_) return;
  held_ = false;
  ::EndWaitCursor();
}

void FrameDisabledGuard::Disable() {
  held_ = true;
  if (g_pMainFrame) g_pMainFrame->setEnabled(false);
}

void FrameDisabledGuard::Release() {
  if (!held_) return;
  held_ = false;
  if (g_pMainFrame) g_pMainFrame->setEnabled(true);
}

BusyGuard::BusyGuard(CPictavonDoc& doc) : doc_(doc), before_(doc.busy) { doc_.busy = 1; }

BusyGuard::~BusyGuard() { doc_.busy = before_; }

namespace {

// The source copy's buffer of the last command, kept for the next one of
// the same picture size: a fresh layer of a large picture costs the system
// its first touch of every page, several times the copy itself.
class SpareLayer {
 public:
  ~SpareLayer() { CKpImage::FreeLayer(data_); }
  // The buffer when it has that many bytes; otherwise it goes.
  BYTE* Take(std::size_t bytes) {
    if (bytes_ != bytes) CKpImage::FreeLayer(data_);
    bytes_ = 0;
    return std::exchange(data_, nullptr);
  }
  void Keep(BYTE*& layer, std::size_t bytes) {
    CKpImage::FreeLayer(data_);
    data_ = std::exchange(layer, nullptr);
    bytes_ = bytes;
  }

 private:
  BYTE* data_ = nullptr;
  std::size_t bytes_ = 0;
};

SpareLayer& Spare() {
  static SpareLayer spare;
  return spare;
}

// The source copy of the standard sequence (CopyPixelsToSrc, FreeSrc),
// released however the command ends, so a failed command leaves no second
// copy of the picture in the image.
class SourceCopy {
 public:
  // A chain that makes its own copies (copy false) gets the spare buffer
  // for its first layer, and leaves one of the layers it freed as the spare.
  SourceCopy(CKpImage& image, bool copy, bool free) : image_(image), size_(SizeOf(image)), free_(free) {
    if (!copy) {
      kp::ReleasePictureBuffer(Spare().Take(image_.LayerBytes()));
      return;
    }
    if (!image_.pixels) return;
    if (BYTE* buffer = Spare().Take(image_.LayerBytes())) {
      CKpImage::FreeLayer(image_.srcPixels);
      image_.srcPixels = buffer;
      std::memcpy(buffer, image_.pixels, image_.LayerBytes());
    } else {
      image_.CopyPixelsToSrc();
    }
  }
  ~SourceCopy() {
    if (free_ && !image_.srcPixels && SizeOf(image_) == size_) {
      if (BYTE* freed = kp::PictureBufferReuse::Take(image_.LayerBytes())) Spare().Keep(freed, image_.LayerBytes());
      return;
    }
    if (!free_ || !image_.srcPixels) return;
    // Only a layer of the size it was made for is known to have its bytes.
    if (SizeOf(image_) == size_)
      Spare().Keep(image_.srcPixels, image_.LayerBytes());
    else
      image_.FreeSrc();
  }
  SourceCopy(const SourceCopy&) = delete;
  SourceCopy& operator=(const SourceCopy&) = delete;

 private:
  CKpImage& image_;
  PictureSize size_;
  bool free_;
};

// Step 9: the main pane shows the current layer again; after a size change
// it takes its new zoom and scroll sizes first (the centre pane scrolls by
// the base image as well).
void Redraw(bool sizeChanged) {
  if (!g_pView) return;
  if (sizeChanged) {
    g_pView->UpdateZoom();
    g_pView->drawMode = DRAW_PIXELS;
    g_pView->Invalidate();
    g_pView->UpdateScrollSizes();
    if (g_pCenterView) g_pCenterView->UpdateScrollSizes();
    return;
  }
  g_pView->drawMode = DRAW_PIXELS;
  g_pView->InvalidateRect(g_pView->GetVisibleImageRect());
}

}  // namespace

bool RunEffectCommand(CPictavonDoc& doc, const AskPlan& ask, const FrameOptions& options) {
  // Step 1; a command never runs inside another long operation.
  if (!doc.baseImage || doc.busy) return false;
  WaitCursorGuard cursor;
  FrameDisabledGuard frame;
  if (options.beginBeforeDialog) {
    cursor.Begin();
    frame.Disable();
  }

  // Step 2.
  std::optional<EffectPlan> plan = ask(SizeOf(*doc.baseImage));
  if (!plan || !doc.baseImage) return false;
  if (!plan->refusal.isEmpty()) {
    frame.Release();
    cursor.Release();
    AfxMessageBox(plan->refusal);
    return false;
  }

  // Step 3.
  cursor.Begin();
  frame.Disable();
  BusyGuard busy(doc);
  CKpImage& base = *doc.baseImage;
  const PictureSize before = SizeOf(base);

  // Step 4, the redo tail, goes with the step's record once the kernels have
  // run: a kernel that fails (no memory for a new size) leaves the redo steps.

  // Steps 5 to 7.
  bool recorded = false;
  {
    if (g_pMainFrame) {
      g_pMainFrame->BeginProgress();
      g_pMainFrame->SetProgressRange(0, plan->progressUpper);
    }
    // The chains free layers and make them again: the same memory serves.
    kp::PictureBufferReuse reuse;
    SourceCopy source(base, plan->copySource, plan->freeSource);
    if (g_pMainFrame) g_pMainFrame->SetProgressText(plan->text);
    for (const KernelCall& call : plan->calls) call.run(base);
  }
  recorded = doc.RecordHistoryStep(plan->text, plan->listed);

  // Steps 8 and 9; the picture changed even when its step could not be written.
  Redraw(plan->changesSize || SizeOf(base) != before);
  frame.Release();
  if (recorded && options.closingStep) options.closingStep();
  cursor.Release();
  return recorded;
}

std::optional<COLORREF> AskColor(CPictavonDoc& doc, const char* key) {
  COLORREF chosen = 0;
  if (!doc.ChooseColor(static_cast<COLORREF>(GetProfileInt("color", key, 0xFFFFFF)), chosen)) return std::nullopt;
  WriteProfileInt("color", key, static_cast<int>(chosen));
  return chosen;
}

bool MatchResultToBase(CPictavonDoc& doc) {
  if (!doc.baseImage || !doc.resultImage || !doc.baseImage->pixels) return false;
  if (SizeOf(*doc.resultImage) == SizeOf(*doc.baseImage)) return true;
  auto rebuilt = std::make_unique<CKpImage>();
  SetSize(*rebuilt, SizeOf(*doc.baseImage));
  rebuilt->bytesPerPixel = doc.baseImage->bytesPerPixel;
  rebuilt->pixels = rebuilt->AllocLayer();
  std::memcpy(rebuilt->pixels, doc.baseImage->pixels, rebuilt->LayerBytes());
  delete doc.resultImage;
  doc.resultImage = rebuilt.release();
  // The right pane shows the result image at its new size.
  if (g_pDKPView) {
    g_pDKPView->UpdateZoom();
    g_pDKPView->UpdateScrollSizes();
    g_pDKPView->Invalidate();
  }
  if (g_pCenterView) g_pCenterView->Invalidate();
  return true;
}

}  // namespace effects
