/*
 * Collects the circle mosaic's cell radius and squareness on two slider/edit pairs. On OK,
 * DoDataExchange stores the positions in radius and squareness. For each preview, MakeRenderer
 * copies the current positions into the job, so later slider moves leave a job already made
 * unchanged.
 */
#include "effects/dialogs/mosaic/CircleMosaicDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/disc_mosaic_previews.h"
#include "resources/disc_ids.h"
#include "resources/preview_ids.h"

CCircleMosaicDialog::CCircleMosaicDialog(QWidget* parent) : CPreviewDialog(IDD_CIRCLE_MOSAIC, parent) {}

CCircleMosaicDialog::~CCircleMosaicDialog() = default;

void CCircleMosaicDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_EDIT_2, squarenessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, squarenessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, squareness);
}

bool CCircleMosaicDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  radiusSlider->setRange(3, 100);
  radiusSlider->setValue(10);
  squarenessSlider->setRange(0, 50);
  squarenessSlider->setValue(0);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  return true;
}

CPreviewDialog::RenderJob CCircleMosaicDialog::MakeRenderer() {
  // Slider 1 is the radius 3..100 (starting at 10) and slider 2 the squareness 0..50 (starting at
  // 0), in the order the params take them.
  const kp::CircleMosaicParams params{SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderCircleMosaicPreview(crop, out, params);
  };
}
