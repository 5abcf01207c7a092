/*
 * Holds two slider dialogs for hue effects. The hue gradient dialog starts its three sliders from
 * shared rows, then lets the mode's row set the title, replace the interval range and drop the
 * side-length slider. Its MakeRenderer multiplies the interval position by the mode's step factor,
 * then either renders a hexagon from the crop and side length or passes the crop with the preview
 * offset and the picture's size. The hue filter dialog has a single hue slider, whose position its
 * renderer passes through.
 */
#include "effects/dialogs/tone/HueDialogs.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "effects/dialogs/tone/tone_modes.h"
#include "effects/previews/hue_previews.h"
#include "image/KpImage.h"
#include "resources/preview_ids.h"

namespace ids = res::tone;

namespace {

// Sets the range before the value, so the start lands inside the new range instead of being
// clamped by the old one.
void ApplyRow(QSlider* slider, const tone::SliderRow& row) {
  if (!slider) return;
  slider->setRange(row.min, row.max);
  slider->setValue(row.start);
}

}  // namespace

// ---- hue gradient ----------------------------------------------------------------

CHueGradientDialog::CHueGradientDialog(QWidget* parent) : CPreviewDialog(ids::kHueGradientDialog, parent) {}

CHueGradientDialog::~CHueGradientDialog() = default;

void CHueGradientDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_EDIT_3, sideLengthEdit);
  DDX_Control(pDX, ids::kSideLengthLabel, sideLengthLabel);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, sideLengthSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, intervalSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, baseHueSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, intervalEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, baseHueEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, baseHue);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, interval);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, sideLength);
}

bool CHueGradientDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  ApplyRow(baseHueSlider, tone::kBaseHueRow);
  ApplyRow(intervalSlider, tone::kIntervalRow);
  // The shared rows come first, so an unknown mode still has ranges and positions; a known mode
  // then replaces only the interval row.
  ApplyRow(sideLengthSlider, tone::kSideLengthRow);
  if (const tone::HueGradientMode* row = tone::FindHueGradientMode(mode)) {
    setWindowTitle(QString::fromUtf8(row->title));
    ApplyRow(intervalSlider, *row->interval);
    if (!row->sideLength) {
      if (sideLengthSlider) sideLengthSlider->hide();
      if (sideLengthEdit) sideLengthEdit->hide();
      // The label stays in place but shows no text.
      if (sideLengthLabel) sideLengthLabel->setText(QString());
    }
  }
  // The interval echoes its position (1..6 in modes 4 and 6, not x 5).
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  return true;
}

CPreviewDialog::RenderJob CHueGradientDialog::MakeRenderer() {
  const tone::HueGradientMode* row = tone::FindHueGradientMode(mode);
  // Position 3 with a step factor of 5 gives a step of 15; an unknown mode uses factor 1.
  const int step = SliderPos(IDC_PARAM_SLIDER_2) * (row ? row->stepFactor : 1);
  const int startHue = SliderPos(IDC_PARAM_SLIDER_1);
  // The hexagon path needs only the step, start hue and side length, not the picture.
  if (row && row->hexagon) {
    const kp::HueHexagonPreviewParams p{step, startHue, SliderPos(IDC_PARAM_SLIDER_3)};
    return [p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
      kp::RenderHueGradientHexagonPreview(crop, out, p);
    };
  }
  const CKpImage* picture = Picture();
  // Without a picture there is no size to pass, so no preview job is made.
  if (!picture) return {};
  kp::HueGradientPreviewParams p;
  p.mode = mode;
  p.step = step;
  p.startHue = startHue;
  // The dialog's current preview offset is copied at the moment the job is made.
  p.previewX = previewX;
  p.previewY = previewY;
  p.imageWidth = picture->width;
  p.imageHeight = picture->height;
  return [p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderHueGradientPreview(crop, out, p);
  };
}

// ---- hue filter -------------------------------------------------------------------------

CHueFilterDialog::CHueFilterDialog(QWidget* parent) : CPreviewDialog(ids::kHueFilterDialog, parent) {}

CHueFilterDialog::~CHueFilterDialog() = default;

void CHueFilterDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, hueSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, hueEdit);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, hue);
}

bool CHueFilterDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // The hue slider's range and start come from the shared row, and no mode changes them.
  ApplyRow(hueSlider, tone::kHueRow);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  if (thumbnailStatic) thumbnailStatic->move(30, 30);
  return true;
}

CPreviewDialog::RenderJob CHueFilterDialog::MakeRenderer() {
  // Only the live hue position is captured, by value.
  const kp::SingleHuePreviewParams p{SliderPos(IDC_PARAM_SLIDER_1)};
  return [p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderSingleHueFilterPreview(crop, out, p);
  };
}
