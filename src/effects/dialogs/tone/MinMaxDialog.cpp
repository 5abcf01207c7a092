/*
 * One dialog serves both brightness maximum and brightness minimum, chosen by mode. It sets the
 * title, a 1..20 radius slider starting at 10, and nine shape radios with the first one checked.
 * MakeRenderer passes whether this is the maximum, the radius and the index of the checked shape
 * to the extreme preview.
 */
#include "effects/dialogs/tone/MinMaxDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/tone_previews.h"
#include "resources/preview_ids.h"
#include "resources/tone_ids.h"

namespace {

// The order here is the radio group order, so an index into shapeButtons equals the shape value
// and the index MakeRenderer passes.
constexpr int kShapeIds[9] = {IDC_DIR_UPPER_LEFT, IDC_DIR_UP,         IDC_DIR_UPPER_RIGHT,
                              IDC_DIR_LEFT,       IDC_DIR_CENTRE,     IDC_DIR_RIGHT,
                              IDC_DIR_LOWER_LEFT, IDC_DIR_DOWN,       IDC_DIR_LOWER_RIGHT};

}  // namespace

CMinMaxDialog::CMinMaxDialog(QWidget* parent) : CPreviewDialog(IDD_MIN_MAX, parent) {}

CMinMaxDialog::~CMinMaxDialog() = default;

void CMinMaxDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  // Gives the checked radio's position counted from the upper-left button.
  DDX_Radio(pDX, IDC_DIR_UPPER_LEFT, shape);
}

bool CMinMaxDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Any mode other than 0 or 1 keeps the template's title.
  if (mode == 0) setWindowTitle("明るさの最大値");
  if (mode == 1) setWindowTitle("明るさの最小値");
  radiusSlider->setRange(1, 20);
  radiusSlider->setValue(10);
  for (std::size_t i = 0; i < shapeButtons.size(); ++i) shapeButtons[i] = Item<QAbstractButton>(kShapeIds[i]);
  if (shapeButtons[0]) shapeButtons[0]->setChecked(true);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindRadioGroup(IDC_DIR_UPPER_LEFT);
  return true;
}

CPreviewDialog::RenderJob CMinMaxDialog::MakeRenderer() {
  // Takes the first checked button. If no button is found or checked, -1 is passed.
  int checked = -1;
  for (std::size_t i = 0; i < shapeButtons.size() && checked < 0; ++i)
    if (shapeButtons[i] && shapeButtons[i]->isChecked()) checked = static_cast<int>(i);
  const kp::ExtremeParams params{mode == 0, SliderPos(IDC_PARAM_SLIDER_1), checked};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderExtremePreview(crop, out, params);
  };
}
