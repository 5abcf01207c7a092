// Where the preview dialogs depart from the common frame, by template.
#include <array>

#include "effects/dialogs/PreviewDialog.h"

namespace {

struct Departure {
  int templateId;
  PreviewOptions options;
};

PreviewOptions ThumbnailOnly(bool fitsPicture, ThumbnailMouse mouse = ThumbnailMouse::DragCrop) {
  PreviewOptions o;
  o.thumbnailOnly = true;
  o.thumbnailFitsPicture = fitsPicture;
  o.mouse = mouse;
  return o;
}

// The light-diffusion dialogs: renders only while "プレビュー" is checked
// (unchecked at start), the bar shows with the check, the controls are off
// while a render runs. Their renders can take seconds: off the GUI thread.
PreviewOptions LightDiffusion() {
  PreviewOptions o;
  o.previewCheckId = 1192;
  o.progressId = 1186;
  o.progressFollowsCheck = true;
  o.disableWhileRendering = true;
  o.renderOffThread = true;
  return o;
}

PreviewOptions Table139() {
  PreviewOptions o;
  o.thumbnailId = 1177;
  o.previewId = 1178;
  o.previewCheckId = 1192;
  o.previewCheckedAtStart = true;
  o.previewCheckRenders = true;
  return o;
}

PreviewOptions JumpOnRelease() {
  PreviewOptions o;
  o.mouse = ThumbnailMouse::JumpOnRelease;
  o.waitCursor = false;
  return o;
}

PreviewOptions NoWaitCursor(ThumbnailMouse mouse = ThumbnailMouse::DragCrop) {
  PreviewOptions o;
  o.waitCursor = false;
  o.mouse = mouse;
  return o;
}

PreviewOptions DisabledWhileRendering() {
  PreviewOptions o;
  o.disableWhileRendering = true;
  return o;
}

const std::array<Departure, 16>& Departures() {
  static const std::array<Departure, 16> table = {{
      {187, ThumbnailOnly(true)},
      {188, ThumbnailOnly(true)},
      {180, ThumbnailOnly(true)},
      {174, ThumbnailOnly(true, ThumbnailMouse::Own)},
      {198, ThumbnailOnly(false)},
      {191, ThumbnailOnly(false, ThumbnailMouse::Own)},
      {140, JumpOnRelease()},
      {139, Table139()},
      {179, NoWaitCursor()},
      {190, NoWaitCursor()},
      {196, NoWaitCursor(ThumbnailMouse::Own)},
      {157, LightDiffusion()},
      {158, LightDiffusion()},
      {159, LightDiffusion()},
      {160, LightDiffusion()},
      {161, DisabledWhileRendering()},
  }};
  return table;
}

}  // namespace

PreviewOptions PreviewOptionsFor(int templateId) {
  for (const Departure& d : Departures())
    if (d.templateId == templateId) return d.options;
  return PreviewOptions{};
}
