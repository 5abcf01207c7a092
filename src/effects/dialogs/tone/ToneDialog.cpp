/*
 * Serves contrast, brightness, posterisation and two levels with a single slider. The mode, 1 to
 * 4, selects a row of kModes that gives the slider's range and start, the window title and the
 * caption. The preview then receives the mode and the slider's current position.
 */
#include "effects/dialogs/tone/ToneDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/tone_previews.h"
#include "resources/preview_ids.h"
#include "resources/tone_ids.h"

namespace {

struct ToneMode {
  const char* title;
  const char* caption;
  int minimum, maximum, start;
};

// Row i is for mode i+1. For example, mode 3 (posterisation) runs 2..10 and starts at 4.
constexpr ToneMode kModes[] = {
    {"コントラスト", "", -100, 100, 0},
    {"明るさ", "", -100, 100, 0},
    {"ポスタリゼーション", "階調数", 2, 10, 4},
    {"二階調", "閾値", 0, 255, 128},
};

}  // namespace

CToneDialog::CToneDialog(QWidget* parent) : CPreviewDialog(IDD_TONE, parent) {}

CToneDialog::~CToneDialog() = default;

void CToneDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_TONE_LABEL, valueLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, valueEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, valueSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, value);
}

bool CToneDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Any mode outside 1..4 keeps the template's range, title and caption.
  if (mode >= 1 && mode <= 4) {
    const ToneMode& m = kModes[mode - 1];
    valueSlider->setRange(m.minimum, m.maximum);
    valueSlider->setValue(m.start);
    setWindowTitle(QString::fromUtf8(m.title));
    valueLabel->setText(QString::fromUtf8(m.caption));
  }
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  return true;
}

CPreviewDialog::RenderJob CToneDialog::MakeRenderer() {
  // The position is read each time a render is requested, not from the value member, which is
  // written only by the exchange.
  const kp::ToneParams params{mode, SliderPos(IDC_PARAM_SLIDER_1)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderTonePreview(crop, out, params);
  };
}
