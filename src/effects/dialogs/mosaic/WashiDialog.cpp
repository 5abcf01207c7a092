/*
 * Collects the Japanese-paper parameters (radius, order index and roughness) through three
 * slider/edit pairs and previews them. OnInitDialog sets the ranges, taking the roughness range
 * from the picture's size. OnSliderChanged keeps the hidden order index tied to the radius.
 * MakeRenderer copies the current slider positions into each preview job, and DoDataExchange moves
 * them into the int fields.
 */
#include "effects/dialogs/mosaic/WashiDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/dialogs/mosaic/PaintingDialog.h"
#include "effects/dialogs/mosaic/picture_ranges.h"
#include "effects/previews/washi_previews.h"
#include "image/KpImage.h"
#include "resources/disc_ids.h"
#include "resources/preview_ids.h"

CWashiDialog::CWashiDialog(QWidget* parent) : CPreviewDialog(IDD_WASHI, parent) {}

CWashiDialog::~CWashiDialog() = default;

void CWashiDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, roughnessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, brightnessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, roughnessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, brightnessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, brightness);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, roughness);
}

bool CWashiDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Radius 3 gives a 7 x 7 window of 49 samples, so the order index range 0..48 and the start of
  // 24 set below are that window's full range and its median.
  radiusSlider->setRange(1, 7);
  radiusSlider->setValue(3);
  brightnessSlider->setRange(0, 48);
  brightnessSlider->setValue(24);
  // The command holds the roughness to the same range.
  const CKpImage* picture = Picture();
  const mosaic::IntRange roughness = mosaic::WashiRoughnessRange(picture ? SizeOf(*picture) : PictureSize{});
  roughnessSlider->setRange(roughness.low, roughness.high);
  // The start is a tenth of the top. For 1000 x 800 the range is 2..100 and the start 10; for 50 x
  // 40 the range is 2..5 and the start 0, which the slider clamps up to 2.
  roughnessSlider->setValue(roughness.high / 10);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  return true;
}

// Every radius change, by mouse, keyboard or wheel, re-ranges the order index.
void CWashiDialog::OnSliderChanged(int sliderId) {
  // The current radius is passed along with the order slider.
  if (sliderId == IDC_PARAM_SLIDER_1) CentreOrderOnWindow(brightnessSlider, SliderPos(IDC_PARAM_SLIDER_1));
}

CPreviewDialog::RenderJob CWashiDialog::MakeRenderer() {
  const kp::WashiParams params{SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2),
                               SliderPos(IDC_PARAM_SLIDER_3)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderWashiPreview(crop, out, params);
  };
}
