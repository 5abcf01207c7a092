/*
 * Serves six correction modes, numbered 4 to 9, with two sliders. Each kModes row sets the title,
 * both ranges and starts, the captions, and how the edits echo the positions. EchoText produces
 * that echo text. OnSliderChanged keeps the echoed texts and effectScale in step with the sliders,
 * and MakeRenderer passes the mode, both positions and effectScale to the preview.
 */
#include "effects/dialogs/tone/UnsharpMaskDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

#include "effects/previews/blur_filters.h"
#include "resources/blur_ids.h"
#include "resources/preview_ids.h"

namespace {

struct CorrectionMode {
  const char* title;
  int strengthLow, strengthHigh, strengthStart;
  int effectLow, effectHigh, effectStart;
  bool angleCaptions;   // "角度" / "強度" instead of "強度" / "効果"
  int strengthOffset;   // shown position = position + offset
  enum { Tens, Plain, Percent } effectEcho;
};

// Row i is for mode i+4.
constexpr CorrectionMode kModes[6] = {
    {"ピント修正", 1, 5, 1, 1, 40, 1, false, 0, CorrectionMode::Tens},
    {"流れるように", 1, 9, 1, 1, 5, 1, true, 0, CorrectionMode::Plain},
    {"精細", 5, 29, 5, 1, 10, 5, false, -4, CorrectionMode::Tens},
    {"美肌", 1, 3, 1, 1, 255, 128, false, 0, CorrectionMode::Percent},
    {"イラスト", 4, 13, 6, 1, 255, 128, false, -3, CorrectionMode::Percent},
    {"ノイズ除去", 1, 3, 1, 1, 255, 255, false, 0, CorrectionMode::Percent},
};

// These are the labels for positions 1..9 of slider 1 in the mode with angle captions.
constexpr const char* kAngles[9] = {"0°", "25°", "45°", "75°", "90°", "115°", "135°", "165°", "180°"};

// Any mode outside 4..9 has no row.
const CorrectionMode* ModeOf(int mode) { return mode >= 4 && mode <= 9 ? &kModes[mode - 4] : nullptr; }

}  // namespace

QString CUnsharpMaskDialog::EchoText(int mode, int sliderId, int position) {
  const CorrectionMode* m = ModeOf(mode);
  if (sliderId == IDC_PARAM_SLIDER_1) {
    if (!m) return {};
    // Example: position 3 shows "45°". A position outside 1..9 shows nothing.
    if (m->angleCaptions) return position >= 1 && position <= 9 ? QString::fromUtf8(kAngles[position - 1]) : QString();
    // Example: in 精細 the start of 5 with offset -4 shows "1". In イラスト, 6 with offset -3 shows "3".
    return QString::number(position + m->strengthOffset);
  }
  // Without a mode row, or for Plain, the raw position is shown.
  if (!m || m->effectEcho == CorrectionMode::Plain) return QString::number(position);
  // Example: position 4 shows "40%".
  if (m->effectEcho == CorrectionMode::Tens) return QString::number(position) + "0%";
  // Integer division: 128 gives 12800/255 = 50, so "50%", and 255 gives "100%".
  return QString::number(position * 100 / 255) + "%";
}

CUnsharpMaskDialog::CUnsharpMaskDialog(QWidget* parent) : CPreviewDialog(IDD_UNSHARP_MASK, parent) {}

CUnsharpMaskDialog::~CUnsharpMaskDialog() = default;

void CUnsharpMaskDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PREVIEW_PROGRESS, progressBar);
  DDX_Control(pDX, IDC_EFFECT_LABEL, effectLabel);
  DDX_Control(pDX, IDC_STRENGTH_LABEL, strengthLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, effectEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, strengthEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, effectSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, strengthSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, strength);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, effect);
  // The amount is the slider's at OK, however the slider got there.
  if (pDX->m_bSaveAndValidate) effectScale = static_cast<float>(effect) * 0.1f;
}

bool CUnsharpMaskDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  const CorrectionMode* m = ModeOf(mode);
  if (m) {
    setWindowTitle(QString::fromUtf8(m->title));
    strengthSlider->setRange(m->strengthLow, m->strengthHigh);
    effectSlider->setRange(m->effectLow, m->effectHigh);
    strengthSlider->setValue(m->strengthStart);
    effectSlider->setValue(m->effectStart);
    // Only modes 4 and 6 set effectScale from the start position here: mode 4 starts at 1 for 0.1,
    // and mode 6 starts at 5 for 0.5.
    if (mode == 4 || mode == 6) effectScale = static_cast<float>(effectSlider->value()) * 0.1f;
    strengthLabel->setText(m->angleCaptions ? "角度" : "強度");
    effectLabel->setText(m->angleCaptions ? "強度" : "効果");
    // The lambda reads mode each time it is called, not just once at binding.
    BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1,
               SliderEcho::Custom([this](int p) { return EchoText(mode, IDC_PARAM_SLIDER_1, p); }));
    // Copies what the edit shows right after binding into strengthText.
    TakeEcho(IDC_PARAM_SLIDER_1);
  }
  // Slider 2 is bound in every mode. Without a mode row, it echoes the plain number.
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2,
             SliderEcho::Custom([this](int p) { return EchoText(mode, IDC_PARAM_SLIDER_2, p); }));
  TakeEcho(IDC_PARAM_SLIDER_2);
  return true;
}

void CUnsharpMaskDialog::TakeEcho(int sliderId) {
  // The strength text is kept only for a mode that has a row, which matches the binding above.
  if (sliderId == IDC_PARAM_SLIDER_1 && strengthEdit && ModeOf(mode)) strengthText = strengthEdit->text();
  if (sliderId == IDC_PARAM_SLIDER_2 && effectEdit) effectText = effectEdit->text();
}

void CUnsharpMaskDialog::OnSliderChanged(int sliderId) {
  TakeEcho(sliderId);
  // Keeps the amount following slider 2, at a tenth of its position: for example, 40 gives 4.0.
  if (sliderId == IDC_PARAM_SLIDER_2) effectScale = static_cast<float>(effectSlider->value()) * 0.1f;
}

CPreviewDialog::RenderJob CUnsharpMaskDialog::MakeRenderer() {
  // Both positions are read at request time. The current effectScale is copied into the job.
  const kp::CorrectionPreviewParams params{mode, SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2),
                                           effectScale};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderCorrectionPreview(crop, out, params);
  };
}
