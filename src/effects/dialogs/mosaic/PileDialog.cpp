/*
 * Builds one dialog for twelve modes: three effects, each in four directions. OnInitDialog titles
 * the window, ranges the sliders, relabels them for random tiles or hides the third slider for the
 * other effects, and checks gloss on. MakeRenderer derives the ramp from the direction and the
 * gloss radio, and the step and band from the sliders that the mode uses.
 */
#include "effects/dialogs/mosaic/PileDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/pile_previews.h"
#include "resources/pile_liquid_ids.h"
#include "resources/preview_ids.h"

namespace {

// Indexed by `mode`; each effect takes four rows in the same direction order.
constexpr const char* kCaptions[12] = {
    "パイル（左から右へ）",         "パイル（右から左へ）",         "パイル（上から下へ）",
    "パイル（下から上へ）",         "ランダムタイル（左から右へ）", "ランダムタイル（右から左へ）",
    "ランダムタイル（上から下へ）", "ランダムタイル（下から上へ）", "明るさパイル（左から右へ）",
    "明るさパイル（右から左へ）",   "明るさパイル（上から下へ）",   "明るさパイル（下から上へ）",
};

// Random tiles use slider 2 for the band and slider 3 for the ramp step; the other effects use
// slider 2 for the step.
bool RandomTiles(int mode) { return mode >= 4 && mode <= 7; }

}  // namespace

CPileDialog::CPileDialog(QWidget* parent) : CPreviewDialog(IDD_PILE, parent) {}

CPileDialog::~CPileDialog() = default;

void CPileDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PILE_LENGTH_LABEL, lengthLabel);
  DDX_Control(pDX, IDC_PILE_SHADE_LABEL, shadeLabel);
  DDX_Control(pDX, IDC_PILE_THICKNESS_LABEL, thicknessLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, thicknessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, shadeEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, lengthEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, thicknessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, shadeSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, lengthSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, length);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, shade);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, thickness);
  DDX_Radio(pDX, IDC_PILE_GLOSS_ON, gloss);
}

bool CPileDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // `known` guards the caption index; an unknown mode still gets its sliders ranged.
  const bool known = mode >= 0 && mode < 12;
  if (known) setWindowTitle(QString::fromUtf8(kCaptions[mode]));
  lengthSlider->setRange(2, 100);
  lengthSlider->setValue(10);
  thicknessSlider->setRange(1, 255);
  thicknessSlider->setValue(100);
  if (RandomTiles(mode)) {
    // Modes 4 and 5 run horizontally, so the first slider is the width; modes 6 and 7 swap the
    // width and height captions.
    const bool horizontal = mode < 6;
    lengthLabel->setText(horizontal ? QStringLiteral("幅") : QStringLiteral("高さ"));
    shadeLabel->setText(horizontal ? QStringLiteral("高さ") : QStringLiteral("幅"));
    thicknessLabel->setText(QStringLiteral("明暗"));
    shadeSlider->setRange(2, 100);
    shadeSlider->setValue(10);
  } else {
    shadeSlider->setRange(0, 255);
    shadeSlider->setValue(100);
    // With an unknown mode the third slider stays visible.
    if (known) {
      thicknessSlider->hide();
      thicknessEdit->hide();
      thicknessLabel->hide();
    }
  }
  glossOnRadio = Item<QAbstractButton>(IDC_PILE_GLOSS_ON);
  glossOffRadio = Item<QAbstractButton>(IDC_PILE_GLOSS_OFF);
  // Gloss starts on, and the radio is dereferenced without a check.
  glossOnRadio->setChecked(true);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  BindRadioGroup(IDC_PILE_GLOSS_ON);
  return true;
}

CPreviewDialog::RenderJob CPileDialog::MakeRenderer() {
  // A mode outside 0..11 yields an empty job.
  if (mode < 0 || mode >= 12) return {};
  // With gloss the ramp grows toward the end the direction names and
  // lightens; without it it grows toward the other end and darkens.
  static constexpr kp::PileRamp kRamps[4] = {kp::PileRamp::Right, kp::PileRamp::Left, kp::PileRamp::Down,
                                             kp::PileRamp::Up};
  const bool glossy = IsChecked(IDC_PILE_GLOSS_ON);
  const int direction = mode % 4;
  kp::PileParams params;
  // `^ 1` swaps within each pair: 0 with 1 and 2 with 3, so Right and Left trade, as do Down and
  // Up. Example: mode 6 without gloss has direction 2, which becomes 3, giving Up.
  params.ramp = kRamps[glossy ? direction : direction ^ 1];
  params.brightness = mode >= 8;
  params.maxLength = SliderPos(IDC_PARAM_SLIDER_1);
  // The step is in tenths: position 100, the start of both step sliders, gives 10.0.
  params.step = (RandomTiles(mode) ? SliderPos(IDC_PARAM_SLIDER_3) : SliderPos(IDC_PARAM_SLIDER_2)) * 0.1;
  // Effects other than random tiles always use a band of 1.
  params.band = RandomTiles(mode) ? SliderPos(IDC_PARAM_SLIDER_2) : 1;
  params.lighten = glossy ? 1 : 0;
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderPilePreview(crop, out, params);
  };
}
