/*
 * Builds the square-pyramid dialog: block width and length sliders at 1..50, and two apex sliders
 * whose ranges follow the block size. OnSliderChanged calls RangeCentres whenever either size
 * moves. MakeRenderer multiplies both sizes by 4 and passes the apex positions as they stand.
 */
#include "effects/dialogs/mosaic/PyramidDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/square_pyramid_previews.h"
#include "resources/pattern_ids.h"
#include "resources/preview_ids.h"

CPyramidDialog::CPyramidDialog(QWidget* parent) : CPreviewDialog(IDD_PYRAMID, parent) {}

CPyramidDialog::~CPyramidDialog() = default;

void CPyramidDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_4, centerYSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, centerXSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, lengthSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, widthSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_4, centerYEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, centerXEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, lengthEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, widthEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, blockWidth);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, blockLength);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, centerX);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_4, centerY);
}

void CPyramidDialog::RangeCentres() {
  // Each apex range runs from the size to three times the size. Example: width 10 gives centre X
  // 10..30.
  const int w = widthSlider->value(), l = lengthSlider->value();
  // A centre outside its new range moves to the nearer end.
  centerXSlider->setRange(w, 3 * w);
  centerYSlider->setRange(l, 3 * l);
}

bool CPyramidDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  widthSlider->setRange(1, 50);
  lengthSlider->setRange(1, 50);
  widthSlider->setValue(10);
  lengthSlider->setValue(10);
  // The centres are ranged from the starting sizes before being set, so 20 lands in the middle of
  // 10..30.
  RangeCentres();
  centerXSlider->setValue(20);
  centerYSlider->setValue(20);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  BindSlider(IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4);
  return true;
}

void CPyramidDialog::OnSliderChanged(int sliderId) {
  // On every change of a block size, not only on release: the apex ranges
  // never disagree with the block shown.
  if (sliderId == IDC_PARAM_SLIDER_1 || sliderId == IDC_PARAM_SLIDER_2) RangeCentres();
}

CPreviewDialog::RenderJob CPyramidDialog::MakeRenderer() {
  // Example: both sizes at 10 give 40-pixel blocks, while the apex values 20 pass through
  // unscaled.
  const kp::PyramidParams params{4 * SliderPos(IDC_PARAM_SLIDER_1), 4 * SliderPos(IDC_PARAM_SLIDER_2),
                                 SliderPos(IDC_PARAM_SLIDER_3), SliderPos(IDC_PARAM_SLIDER_4)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderPyramidPreview(crop, out, params);
  };
}
