/*
 * Builds the gloss dialog for the colour and grey metal effects. OnInitDialog titles the window by
 * `mode`, ranges the slider 10..70 starting at 10, and binds its edit with offset -10.
 * MakeRenderer passes 80 - position, so the starting position gives 70 and the far end gives 10.
 */
#include "effects/dialogs/mosaic/MetalDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/sketch_filters.h"
#include "resources/preview_ids.h"

CMetalDialog::CMetalDialog(QWidget* parent) : CPreviewDialog(IDD_METAL, parent) {}

CMetalDialog::~CMetalDialog() = default;

void CMetalDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, glossSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, glossEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, gloss);
}

bool CMetalDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Any other mode keeps the template's caption.
  if (mode == 1) setWindowTitle("金属（グレー）");
  if (mode == 0) setWindowTitle("金属（カラー）");
  glossSlider->setRange(10, 70);
  glossSlider->setValue(10);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, SliderEcho::Offset(-10));
  return true;
}

CPreviewDialog::RenderJob CMetalDialog::MakeRenderer() {
  // The flag is true only for mode 1, which this dialog titles grey.
  const kp::MetalParams params{80 - SliderPos(IDC_PARAM_SLIDER_1), mode == 1};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderMetalPreview(crop, out, params);
  };
}
