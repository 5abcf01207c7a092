/*
 * Collects the weave parameters (cell radius, light, shading and one of twelve relief patterns)
 * and previews them on the crop. The command sets `mode` before the run. OnInitDialog uses it for
 * the caption, sets the slider ranges and checks the first pattern. MakeRenderer reads the checked
 * radio and scales the shading through ShadingScale before handing everything to the weave
 * renderer.
 */
#include "effects/dialogs/mosaic/WeaveDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/cell_relief_previews.h"
#include "resources/cell_relief_ids.h"
#include "resources/preview_ids.h"

namespace {

// The radios in group order: the index is the pattern.
constexpr int kPatternIds[] = {IDC_WEAVE_FROM_RIGHT, IDC_WEAVE_FROM_LEFT, IDC_WEAVE_FROM_TOP, IDC_WEAVE_FROM_BOTTOM,
                               IDC_WEAVE_RIDGE_X,    IDC_WEAVE_GROOVE_X,  IDC_WEAVE_RIDGE_Y,  IDC_WEAVE_GROOVE_Y,
                               IDC_WEAVE_SADDLE_1,   IDC_WEAVE_SADDLE_2,  IDC_WEAVE_DOME,     IDC_WEAVE_PYRAMID};
// OnInitDialog fills patternButtons in this order, while MakeRenderer reads the radios through
// kPatternIds, so the two arrays are not interchangeable.
constexpr int kButtonOrder[] = {1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195, 1072, 1073, 1075};

}  // namespace

CWeaveDialog::CWeaveDialog(QWidget* parent) : CPreviewDialog(IDD_WEAVE, parent) {}

CWeaveDialog::~CWeaveDialog() = default;

// For example, a slider value of 100 gives 10.0 for pattern 0 but about 0.392 for pattern 8; -1
// also takes 0.1.
double CWeaveDialog::ShadingScale(int pattern) { return pattern == 8 || pattern == 9 ? 1.0 / 255.0 : 0.1; }

void CWeaveDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_EDIT_3, shadingEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, lightEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, shadingSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, lightSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, light);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, shading);
  // The radio group starting at FROM_RIGHT fills pattern.
  DDX_Radio(pDX, IDC_WEAVE_FROM_RIGHT, pattern);
}

bool CWeaveDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Any other mode keeps the template's caption.
  if (mode == 0) setWindowTitle("縦横組織");
  if (mode == 1) setWindowTitle("斜め組織");
  radiusSlider->setRange(3, 100);
  lightSlider->setRange(0, 255);
  shadingSlider->setRange(0, 255);
  radiusSlider->setValue(10);
  lightSlider->setValue(100);
  shadingSlider->setValue(100);
  for (std::size_t i = 0; i < patternButtons.size(); ++i)
    patternButtons[i] = Item<QAbstractButton>(kButtonOrder[i]);
  // FROM_RIGHT starts checked, so pattern is 0 unless the user picks another radio.
  Item<QAbstractButton>(IDC_WEAVE_FROM_RIGHT)->setChecked(true);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  BindRadioGroup(IDC_WEAVE_FROM_RIGHT);
  return true;
}

CPreviewDialog::RenderJob CWeaveDialog::MakeRenderer() {
  int checked = -1;
  // The first checked id in kPatternIds wins. If none is checked, checked stays -1, the shading
  // takes the 0.1 factor and the renderer gets pattern -1.
  for (int i = 0; i < 12 && checked < 0; ++i)
    if (IsChecked(kPatternIds[i])) checked = i;
  kp::WeavePreviewParams params;
  params.mode = mode;
  params.radius = SliderPos(IDC_PARAM_SLIDER_1);
  params.light = SliderPos(IDC_PARAM_SLIDER_2);
  params.shade = SliderPos(IDC_PARAM_SLIDER_3) * ShadingScale(checked);
  params.pattern = checked;
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderWeavePreview(crop, out, params);
  };
}
