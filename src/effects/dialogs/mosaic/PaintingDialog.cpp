/*
 * Builds the rank-filter dialog: a window radius slider and a rank slider. The constructor moves
 * rendering onto a worker thread. OnSliderChanged re-ranges the rank to the current radius's
 * window, and MakeRenderer passes both positions unchanged.
 */
#include "effects/dialogs/mosaic/PaintingDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/painting_previews.h"
#include "resources/pile_liquid_ids.h"
#include "resources/preview_ids.h"

// Render on the worker so the sliders stay responsive on a busy machine.
CPaintingDialog::CPaintingDialog(QWidget* parent) : CPreviewDialog(IDD_PAINTING, parent) {
  options().renderOffThread = true;
}

CPaintingDialog::~CPaintingDialog() = default;

void CPaintingDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, brightnessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, brightnessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, brightness);
}

bool CPaintingDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // The rank's start matches radius 3: its 7×7 window has 49 values, so the range is 0..48 and 49
  // / 2 = 24 is the median.
  radiusSlider->setRange(1, 7);
  radiusSlider->setValue(3);
  brightnessSlider->setRange(0, 48);
  brightnessSlider->setValue(24);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  return true;
}

// Example: radius 2 gives side 5 and 25 values, so the range is 0..24 at 12; radius 7 gives 225
// values, so 0..224 at 112. Any rank the user had chosen is replaced by the median.
void CentreOrderOnWindow(QSlider* order, int radius) {
  const int side = 2 * radius + 1;
  const int n = side * side;
  order->setRange(0, n - 1);
  order->setValue(n / 2);
}

// Every radius change, by mouse, keyboard or wheel, re-ranges the rank.
void CPaintingDialog::OnSliderChanged(int sliderId) {
  // Only a radius change re-ranges; moving the rank slider itself does not.
  if (sliderId == IDC_PARAM_SLIDER_1) CentreOrderOnWindow(brightnessSlider, SliderPos(IDC_PARAM_SLIDER_1));
}

CPreviewDialog::RenderJob CPaintingDialog::MakeRenderer() {
  const kp::PaintingParams params{SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderPaintingPreview(crop, out, params);
  };
}
