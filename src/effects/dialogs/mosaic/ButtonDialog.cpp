/*
 * Collects the button effect's strip height and two brightness offsets on three slider/edit pairs
 * and previews them on the thumbnail. OnInitDialog sizes the height range from the open picture.
 * DoDataExchange copies the three positions into the public fields on OK. MakeRenderer freezes the
 * current positions into a job that the preview base class runs.
 */
#include "effects/dialogs/mosaic/ButtonDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>

#include "effects/previews/blind_previews.h"
#include "image/KpImage.h"
#include "platform/numeric.h"
#include "resources/blind_ids.h"
#include "resources/preview_ids.h"

CButtonDialog::CButtonDialog(QWidget* parent) : CPreviewDialog(IDD_BUTTON, parent) {}

CButtonDialog::~CButtonDialog() = default;

void CButtonDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, verticalSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, sideSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, heightSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, verticalEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, sideEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, heightEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, buttonHeight);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, sideBrightness);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, verticalBrightness);
}

bool CButtonDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  const CKpImage* picture = Picture();
  // The height range follows the picture's shorter side: a 640 x 480 picture gives 0..240,
  // starting at 24; with no picture both are 0.
  const int shorter = picture ? std::max(0, std::min(picture->width, picture->height)) : 0;
  heightSlider->setRange(0, shorter / 2);
  heightSlider->setValue(shorter / 20);
  for (QSlider* s : {sideSlider, verticalSlider}) {
    s->setRange(-255, 255);
    s->setValue(128);
  }
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  return true;
}

CPreviewDialog::RenderJob CButtonDialog::MakeRenderer() {
  // The strip at the thumbnail's scale, truncated.
  const kp::ButtonParams params{kp::TruncToInt(double(float(SliderPos(IDC_PARAM_SLIDER_1)) * Scale())),
                                SliderPos(IDC_PARAM_SLIDER_2), SliderPos(IDC_PARAM_SLIDER_3)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderButtonPreview(crop, out, params);
  };
}
