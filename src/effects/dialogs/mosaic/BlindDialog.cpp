/*
 * Runs the six blind dialogs from one class: the mode picks a row of kModes, which gives the
 * window title, whether the second shading slider is used, and the renderer. OnInitDialog sets the
 * slider ranges, the title and the labels from that row and binds all three sliders. MakeRenderer
 * reads the live positions and calls the row's renderer. A mode outside the table keeps the
 * template's title and labels and previews the untreated crop.
 */
#include "effects/dialogs/mosaic/BlindDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/blind_previews.h"
#include "resources/blind_ids.h"
#include "resources/preview_ids.h"

namespace {

using BlindRenderer = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::BlindParams&);

// One row per mode, indexed by the dialog's mode value.
struct BlindMode {
  const char* title;
  bool crossed;  // two ramps: the second slider shows
  BlindRenderer render;
};

// Titles keep their mixed full-width and ASCII closing brackets.
constexpr BlindMode kModes[] = {
    {"ブラインド（横方向）", false, kp::RenderBlindHorizontalPreview},
    {"ブラインド（縦方向）", false, kp::RenderBlindVerticalPreview},
    {"ブラインド（左斜め)", false, kp::RenderBlindLeftDiagonalPreview},
    {"ブラインド（右斜め)", false, kp::RenderBlindRightDiagonalPreview},
    {"ブラインド（縦横)", true, kp::RenderBlindCrossPreview},
    {"ブラインド（両斜め)", true, kp::RenderBlindDoubleDiagonalPreview},
};

// Null for any mode outside 0..5, e.g. -1 or 6, so the callers never index past the table.
const BlindMode* ModeOf(int mode) {
  return mode >= 0 && mode < int(std::size(kModes)) ? &kModes[mode] : nullptr;
}

}  // namespace

CBlindDialog::CBlindDialog(QWidget* parent) : CPreviewDialog(IDD_BLIND, parent) {}

CBlindDialog::~CBlindDialog() = default;

void CBlindDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_BLIND_SHADE2_LABEL, shade2Label);
  DDX_Control(pDX, IDC_BLIND_SHADE_LABEL, shadeLabel);
  DDX_Control(pDX, IDC_BLIND_WIDTH_LABEL, widthLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, shade2Edit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, shade2Slider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, shadeSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, widthSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, shadeEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, widthEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, width);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, shade);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, shade2);
}

bool CBlindDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  widthSlider->setRange(10, 150);
  shadeSlider->setRange(-255, 255);
  shade2Slider->setRange(-255, 255);
  // All three sliders start at 30, the shading sliders included, which gives a shade of 3.0.
  for (QSlider* s : {widthSlider, shadeSlider, shade2Slider}) s->setValue(30);
  if (const BlindMode* m = ModeOf(mode)) {
    setWindowTitle(QString::fromUtf8(m->title));
    if (m->crossed) {
      shadeLabel->setText("明暗１");
      shade2Label->setText("明暗２");
    } else {
      // Single-ramp modes hide the whole second shading row; its slider still exists and is still
      // read into the parameters.
      shade2Slider->hide();
      shade2Edit->hide();
      shade2Label->hide();
      shadeLabel->setText("明暗");
    }
  }
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  // The third slider is bound even when it is hidden.
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  return true;
}

CPreviewDialog::RenderJob CBlindDialog::MakeRenderer() {
  const BlindMode* m = ModeOf(mode);
  if (!m) return {};  // an unknown mode shows the untreated crop
  // Width is passed as is; the shadings are in tenths, so -255..255 becomes -25.5..25.5.
  const kp::BlindParams params{SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2) * 0.1,
                               SliderPos(IDC_PARAM_SLIDER_3) * 0.1};
  const BlindRenderer render = m->render;
  // Captures the parameters and the renderer pointer by value, so the job owns everything it
  // reads.
  return [params, render](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    render(crop, out, params);
  };
}
