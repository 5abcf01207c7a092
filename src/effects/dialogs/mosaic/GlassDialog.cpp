/*
 * Collects the glass effect's cell width and length on two slider/edit pairs and the facet shape
 * on three radio buttons. OnInitDialog sets both sliders to 3..30, starting at 10, and checks the
 * triangle. DoDataExchange stores the positions and the shape index on OK. MakeRenderer picks the
 * renderer for the checked shape.
 */
#include "effects/dialogs/mosaic/GlassDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/facet_previews.h"
#include "resources/mosaic_dialog_ids.h"

namespace ids = res::mosaic;

CGlassDialog::CGlassDialog(QWidget* parent) : CPreviewDialog(ids::kGlassDialog, parent) {}

CGlassDialog::~CGlassDialog() = default;

void CGlassDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_EDIT_1, widthEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, lengthEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, widthSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, lengthSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, length);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, width);
  DDX_Radio(pDX, ids::kTriangleRadio, shape);
}

bool CGlassDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  widthSlider->setRange(3, 30);
  widthSlider->setValue(10);
  lengthSlider->setRange(3, 30);
  lengthSlider->setValue(10);
  // The order triangle, diamond, hexagon matches DDX_Radio's shape values 0..2 and the renderer
  // table.
  shapeRadios[0] = Item<QAbstractButton>(ids::kTriangleRadio);
  shapeRadios[1] = Item<QAbstractButton>(ids::kDiamondRadio);
  shapeRadios[2] = Item<QAbstractButton>(ids::kHexagonRadio);
  shapeRadios[0]->setChecked(true);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindRadioGroup(ids::kTriangleRadio);
  return true;
}

CPreviewDialog::RenderJob CGlassDialog::MakeRenderer() {
  using Renderer = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::GlassPreviewParams&);
  // Indexed by CheckedIndex, so the order must match the id list below: a checked diamond gives 1
  // and the diamond renderer.
  static constexpr Renderer kRenderers[] = {kp::RenderGlassTrianglePreview, kp::RenderGlassDiamondPreview,
                                            kp::RenderGlassHexagonPreview};
  const int checked = CheckedIndex({ids::kTriangleRadio, ids::kDiamondRadio, ids::kHexagonRadio});
  if (checked < 0) return {};  // no shape checked: the untreated crop
  const kp::GlassPreviewParams p{SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2)};
  // The renderer and params are copied into the job, so it reads nothing from the dialog when it
  // runs.
  return [render = kRenderers[checked], p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out,
                                           kp::PreviewProgress*) { render(crop, out, p); };
}
