/*
 * Sets up one dialog for the grey and colour molten-metal effects and the illustration effect,
 * picked by `mode`. OnInitDialog takes the caption, the softness label and both slider ranges from
 * the mode's row, starts both sliders at their minimum, and binds each slider to its edit with
 * that row's echo offset. MakeRenderer turns the gloss position into amount 80 - gloss and builds
 * either an illustration job or a molten-metal job from the current positions.
 */
#include "effects/dialogs/mosaic/LiquidDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/liquid_previews.h"
#include "resources/pile_liquid_ids.h"
#include "resources/preview_ids.h"

namespace {

// The per-mode slider ranges; each echo value is passed to SliderEcho::Offset for the edit beside
// its slider.
struct LiquidMode {
  const char* caption;
  const char* softnessLabel;
  int softnessMin, softnessMax, softnessEcho;
  int glossMin, glossMax, glossEcho;
};

// The two metal rows differ only in their caption.
constexpr LiquidMode kModes[] = {
    {"溶けた金属（グレー）", "やわらかさ", 1, 5, 0, 10, 70, -10},
    {"溶けた金属（カラー）", "やわらかさ", 1, 5, 0, 10, 70, -10},
    {"イラスト", "効果", 31, 150, -30, 30, 70, -30},
};

}  // namespace

CLiquidDialog::CLiquidDialog(QWidget* parent) : CPreviewDialog(IDD_LIQUID, parent) {}

CLiquidDialog::~CLiquidDialog() = default;

void CLiquidDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_LIQUID_GLOSS_LABEL, glossLabel);
  DDX_Control(pDX, IDC_LIQUID_SOFTNESS_LABEL, softnessLabel);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, glossSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, softnessSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, glossEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, softnessEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, softness);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, gloss);
}

bool CLiquidDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // A mode no command opens keeps the template's caption and the metal ranges.
  const bool known = mode >= 0 && mode <= 2;
  // An unknown mode uses row 1 for its labels and ranges, but the window title is left unchanged.
  const LiquidMode& m = kModes[known ? mode : 1];
  if (known) setWindowTitle(QString::fromUtf8(m.caption));
  softnessLabel->setText(QString::fromUtf8(m.softnessLabel));
  glossLabel->setText(QStringLiteral("光沢"));
  // No start position: both sliders stand at their minimum.
  softnessSlider->setRange(m.softnessMin, m.softnessMax);
  softnessSlider->setValue(m.softnessMin);
  glossSlider->setRange(m.glossMin, m.glossMax);
  glossSlider->setValue(m.glossMin);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1, SliderEcho::Offset(m.softnessEcho));
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2, SliderEcho::Offset(m.glossEcho));
  return true;
}

CPreviewDialog::RenderJob CLiquidDialog::MakeRenderer() {
  // Example: gloss 10 gives amount 70, and 70 gives 10; the illustration's range 30..70 gives
  // 50..10.
  const int amount = 80 - SliderPos(IDC_PARAM_SLIDER_2);
  const int softnessPos = SliderPos(IDC_PARAM_SLIDER_1);
  if (mode == 2) {
    const kp::IllustrationParams params{amount, softnessPos};
    return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
      kp::RenderIllustrationPreview(crop, out, params);
    };
  }
  // Every mode other than 2, including an unknown one, renders as molten metal; the flag is true
  // only for mode 0, the grey row.
  const kp::MoltenMetalParams params{softnessPos, amount, mode == 0};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderMoltenMetalPreview(crop, out, params);
  };
}
