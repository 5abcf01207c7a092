/*
 * Runs the beads dialog: four sliders (radius, light, shading, squareness) echoed in their edits,
 * and a single/double radio pair. OnInitDialog sets each slider's range and start position after
 * the base exchange, then binds them so every move re-renders. MakeRenderer turns the live
 * positions and the radio into the beads renderer's parameters.
 */
#include "effects/dialogs/mosaic/BeadsDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/disc_mosaic_previews.h"
#include "resources/disc_ids.h"
#include "resources/preview_ids.h"

CBeadsDialog::CBeadsDialog(QWidget* parent) : CPreviewDialog(IDD_BEADS, parent) {}

CBeadsDialog::~CBeadsDialog() = default;

void CBeadsDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_EDIT_4, squarenessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, shadingEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, lightEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_4, squarenessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, shadingSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, lightSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, light);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, shading);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_4, squareness);
  DDX_Radio(pDX, IDC_BEADS_SINGLE, overlap);
}

bool CBeadsDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Ranges and start positions are set after the base OnInitDialog, so they replace what its
  // exchange of the zero members put into the sliders.
  radiusSlider->setRange(3, 100);
  lightSlider->setRange(0, 255);
  shadingSlider->setRange(0, 255);
  squarenessSlider->setRange(0, 50);
  radiusSlider->setValue(10);
  lightSlider->setValue(100);
  shadingSlider->setValue(100);
  squarenessSlider->setValue(0);
  singleRadio = Item<QAbstractButton>(IDC_BEADS_SINGLE);
  doubleRadio = Item<QAbstractButton>(IDC_BEADS_DOUBLE);
  singleRadio->setChecked(true);
  // Plain echo: each edit shows the raw slider position.
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  BindSlider(IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4);
  // A click on either radio requests a render.
  BindRadioGroup(IDC_BEADS_SINGLE);
  return true;
}

CPreviewDialog::RenderJob CBeadsDialog::MakeRenderer() {
  kp::BeadsParams params;
  params.radius = SliderPos(IDC_PARAM_SLIDER_1);
  params.light = SliderPos(IDC_PARAM_SLIDER_2);
  // Shading is held in tenths: the start position 100 gives a shade of 10.0.
  params.shade = SliderPos(IDC_PARAM_SLIDER_3) * 0.1;
  params.squareness = SliderPos(IDC_PARAM_SLIDER_4);
  // Only the double radio turns on the second layer; with neither checked it is off.
  params.twoLayers = IsChecked(IDC_BEADS_DOUBLE);
  // The parameters are captured by value, so the job owns everything it reads.
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderBeadsPreview(crop, out, params);
  };
}
