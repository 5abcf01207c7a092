/*
 * Configures the shape mosaic dialog. A three-row table maps mode 0..2 to a caption and a preview
 * function. The side-length slider runs from 5 to 100 and starts at 20 on every opening, and
 * DoDataExchange copies it into sideLength. MakeRenderer binds the chosen function and the current
 * side length into the render job.
 */
#include "effects/dialogs/mosaic/ShapeMosaicDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/facet_previews.h"
#include "resources/mosaic_dialog_ids.h"

namespace {

using Renderer = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::ShapeMosaicPreviewParams&);

struct ShapeMode {
  const char* caption;
  Renderer render;
};

constexpr ShapeMode kShapeModes[] = {
    {"正三角形", kp::RenderTriangleMosaicPreview},
    {"ひし形", kp::RenderDiamondMosaicPreview},
    {"正六角形", kp::RenderHexagonMosaicPreview},
};

// Modes outside 0..2 give null: the template caption stays and nothing is rendered.
const ShapeMode* ShapeModeOf(int mode) { return mode >= 0 && mode <= 2 ? &kShapeModes[mode] : nullptr; }

}  // namespace

CShapeMosaicDialog::CShapeMosaicDialog(QWidget* parent) : CPreviewDialog(res::mosaic::kShapeMosaicDialog, parent) {}

CShapeMosaicDialog::~CShapeMosaicDialog() = default;

void CShapeMosaicDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, sideSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, sideEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, sideLength);
}

bool CShapeMosaicDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  sideSlider->setRange(5, 100);
  sideSlider->setValue(20);
  if (const ShapeMode* m = ShapeModeOf(mode)) setWindowTitle(QString::fromUtf8(m->caption));
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  return true;
}

CPreviewDialog::RenderJob CShapeMosaicDialog::MakeRenderer() {
  const ShapeMode* m = ShapeModeOf(mode);
  if (!m) return {};  // other modes show the untreated crop
  const kp::ShapeMosaicPreviewParams p{SliderPos(IDC_PARAM_SLIDER_1)};
  // The function pointer and the parameters are captured by value, so the job stays valid after
  // the dialog changes.
  return [render = m->render, p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    render(crop, out, p);
  };
}
