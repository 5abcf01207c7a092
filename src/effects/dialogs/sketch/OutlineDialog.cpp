#include "effects/dialogs/sketch/OutlineDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/dialogs/sketch/DirectionRadios.h"
#include "effects/previews/sketch_filters.h"
#include "resources/preview_ids.h"

COutlineDialog::COutlineDialog(QWidget* parent) : CPreviewDialog(IDD_OUTLINE, parent) {}

COutlineDialog::~COutlineDialog() = default;

void COutlineDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, strengthSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, sensitivitySlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, strengthEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, sensitivityEdit);
  DDX_Radio(pDX, IDC_DIR_UPPER_LEFT, direction);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, sensitivity);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, strength);
}

bool COutlineDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  sensitivitySlider->setRange(1, 5);
  sensitivitySlider->setValue(3);
  strengthSlider->setRange(1, 3);
  strengthSlider->setValue(2);
  FetchDirectionRadios(*this, directionRadios);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_3);
  BindRadioGroup(IDC_DIR_UPPER_LEFT);
  return true;
}

void COutlineDialog::OnSliderChanged(int sliderId) {
  // On every change, not only on a mouse release, so that no strength above
  // the sensitivity (a combination without a kernel) can be chosen.
  if (sliderId == IDC_PARAM_SLIDER_1) strengthSlider->setRange(1, sensitivitySlider->value());
}

CPreviewDialog::RenderJob COutlineDialog::MakeRenderer() {
  const int checked = CheckedDirection(directionRadios);
  const kp::OutlineParams params{checked, SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderOutlinePreview(crop, out, params);
  };
}
