/*
 * Collects the crystal effect's cell radius, light and shading on three slider/edit pairs, plus a
 * row of style buttons. OnInitDialog fetches the four buttons into typeButtons and checks the
 * upward one. DoDataExchange stores the sliders and the radio index on OK. MakeRenderer builds a
 * job from the last checked button and the current positions.
 */
#include "effects/dialogs/mosaic/CrystalDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/cell_relief_previews.h"
#include "resources/cell_relief_ids.h"
#include "resources/preview_ids.h"

CCrystalDialog::CCrystalDialog(QWidget* parent) : CPreviewDialog(IDD_CRYSTAL, parent) {}

CCrystalDialog::~CCrystalDialog() = default;

void CCrystalDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, shadingSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, lightSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, shadingEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, lightEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, light);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, shading);
  DDX_Radio(pDX, IDC_CRYSTAL_UPWARD, type);
}

bool CCrystalDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  radiusSlider->setRange(3, 100);
  lightSlider->setRange(0, 255);
  shadingSlider->setRange(0, 255);
  radiusSlider->setValue(10);
  lightSlider->setValue(100);
  shadingSlider->setValue(100);
  // The array order fixes the style index: 0 タイプ１, 1 上向き, 2 下向き, 3 タイプ４. The type field counts
  // from 上向き instead, so 上向き is style 1 but type 0.
  const int ids[] = {IDC_CRYSTAL_TYPE1, IDC_CRYSTAL_UPWARD, IDC_CRYSTAL_DOWNWARD, IDC_CRYSTAL_TYPE4};
  for (std::size_t i = 0; i < typeButtons.size(); ++i) typeButtons[i] = Item<QAbstractButton>(ids[i]);
  typeButtons[1]->setChecked(true);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  BindPreviewTrigger(IDC_CRYSTAL_TYPE1);
  BindRadioGroup(IDC_CRYSTAL_UPWARD);
  return true;
}

CPreviewDialog::RenderJob CCrystalDialog::MakeRenderer() {
  // Each checked button renders the whole crop in turn, so the last one's look stays.
  int style = -1;
  for (std::size_t i = 0; i < typeButtons.size(); ++i)
    if (typeButtons[i] && typeButtons[i]->isChecked()) style = int(i);
  // With no button checked, the job is empty.
  if (style < 0) return {};
  // Light passes as a double and shading in tenths: position 100 gives 10.0.
  const kp::CrystalPreviewParams params{kp::CrystalStyle(style), SliderPos(IDC_PARAM_SLIDER_1),
                                        double(SliderPos(IDC_PARAM_SLIDER_2)), SliderPos(IDC_PARAM_SLIDER_3) * 0.1};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderCrystalPreview(crop, out, params);
  };
}
