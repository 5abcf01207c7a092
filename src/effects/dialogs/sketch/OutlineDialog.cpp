/*
 * Collects the direction, sensitivity and strength of the outline effect and previews them on the
 * crop. OnInitDialog sets the slider ranges, fetches the nine direction radios and checks the
 * upper-left one. OnSliderChanged keeps the strength range no wider than the sensitivity.
 * MakeRenderer turns the checked radio and both slider positions into the preview parameters.
 */
#include "effects/dialogs/sketch/OutlineDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/sketch_filters.h"
#include "resources/preview_ids.h"

namespace {

// The group order, upper left to lower right row by row, is the direction index passed to the
// renderer and written by DDX_Radio.
constexpr int kDirectionIds[9] = {IDC_DIR_UPPER_LEFT, IDC_DIR_UP,         IDC_DIR_UPPER_RIGHT,
                                  IDC_DIR_LEFT,       IDC_DIR_CENTRE,     IDC_DIR_RIGHT,
                                  IDC_DIR_LOWER_LEFT, IDC_DIR_DOWN,       IDC_DIR_LOWER_RIGHT};

}  // namespace

COutlineDialog::COutlineDialog(QWidget* parent) : CPreviewDialog(IDD_OUTLINE, parent) {}

COutlineDialog::~COutlineDialog() = default;

void COutlineDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, strengthSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, sensitivitySlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, strengthEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, sensitivityEdit);
  // The radio group starting at the upper-left radio fills direction.
  DDX_Radio(pDX, IDC_DIR_UPPER_LEFT, direction);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, sensitivity);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, strength);
}

bool COutlineDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  sensitivitySlider->setRange(1, 5);
  sensitivitySlider->setValue(3);
  // The range 1..3 matches the start sensitivity of 3 until the sensitivity slider first moves.
  strengthSlider->setRange(1, 3);
  strengthSlider->setValue(2);
  for (std::size_t i = 0; i < directionRadios.size(); ++i) directionRadios[i] = Item<QAbstractButton>(kDirectionIds[i]);
  if (directionRadios[0]) directionRadios[0]->setChecked(true);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  // Strength pairs with edit 3, the edit this dialog binds as strengthEdit.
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
  int checked = -1;
  // The first checked radio in group order wins; -1 is passed if none is checked.
  for (std::size_t i = 0; i < directionRadios.size() && checked < 0; ++i)
    if (directionRadios[i] && directionRadios[i]->isChecked()) checked = static_cast<int>(i);
  const kp::OutlineParams params{checked, SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderOutlinePreview(crop, out, params);
  };
}
