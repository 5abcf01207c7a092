/*
 * Fills the spray dialog from the row that spray::FindSprayMode returns for mode. The row gives
 * the caption, the first slider's range, start and label, and an optional second slider. It can
 * also name a profile key for a drawing colour. The second-slider and colour controls are only
 * shown when the row asks for them; otherwise they stay as the template leaves them. MakeRenderer
 * copies the slider positions, and the colour where it is used, into the row's render function. A
 * mode without a row gives an empty job.
 */
#include "effects/dialogs/mosaic/SprayDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "app/Profile.h"
#include "effects/dialogs/mosaic/spray_modes.h"
#include "resources/spray_dialog_ids.h"

namespace ids = res::spray;

CSprayDialog::CSprayDialog(QWidget* parent) : CPreviewDialog(ids::kSprayDialog, parent) {
  // The colour button is routed to OnDrawingColor.
  OnCommand(ids::kColourButton, &CSprayDialog::OnDrawingColor);
}

CSprayDialog::~CSprayDialog() = default;

void CSprayDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, ids::kColourGroup, colorGroup);
  DDX_Control(pDX, ids::kSwatch, swatchStatic);
  DDX_Control(pDX, ids::kRadiusLabel, radiusLabel);
  DDX_Control(pDX, ids::kAngleLabel, angleLabel);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, angleSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, angleEdit);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, angle);
}

bool CSprayDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  colorButton = Item<QAbstractButton>(ids::kColourButton);
  // A mode outside the table: the template's caption, 2..300 at 10, no render.
  const spray::SprayMode* row = spray::FindSprayMode(mode);
  const spray::SliderRow first = row ? row->first : spray::SliderRow{nullptr, 2, 300, 10};
  if (row) setWindowTitle(QString::fromUtf8(row->caption));
  if (radiusSlider) {
    radiusSlider->setRange(first.min, first.max);
    // Rows marked firstFromProfile start at the stored delta, or kDeltaDefault when none is
    // stored; the others start at the row's own value.
    radiusSlider->setValue(row && row->firstFromProfile
                               ? GetProfileInt(spray::kDeltaSection, spray::kDeltaKey, spray::kDeltaDefault)
                               : first.start);
  }
  if (first.label && radiusLabel) radiusLabel->setText(QString::fromUtf8(first.label));
  if (row && row->hasSecond) {
    if (angleSlider) {
      angleSlider->setRange(row->second.min, row->second.max);
      angleSlider->setValue(row->second.start);
      angleSlider->show();
    }
    if (angleLabel) {
      if (row->second.label) angleLabel->setText(QString::fromUtf8(row->second.label));
      angleLabel->show();
    }
    if (angleEdit) angleEdit->show();
  }
  if (row && row->colourKey) {
    // The colour is rebuilt on each opening with the row's key and kColourDefault, then read from
    // the profile.
    colour_ = ProfileColour{QString::fromUtf8(row->colourKey), spray::kColourDefault};
    colour_.Load();
    color = colour_.Value();
    if (colorGroup) {
      colorGroup->setTitle("描画色");
      colorGroup->show();
    }
    if (swatchStatic) swatchStatic->show();
    if (colorButton) colorButton->show();
  }
  // The swatch is painted even when the colour group stays hidden, then with the default white.
  PaintSwatch(swatchStatic, color);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  // Rows marked degrees echo slider 2 as an angle; the others echo the plain number.
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2,
             row && row->degrees ? SliderEcho::Degrees() : SliderEcho::Plain());
  return true;
}

// The profile takes the colour as soon as the chooser says OK, even if the
// dialog is cancelled afterwards; on Cancel the colour is the one just read.
void CSprayDialog::OnDrawingColor() {
  const spray::SprayMode* row = spray::FindSprayMode(mode);
  // Modes without a colour only ask for a new preview.
  if (!row || !row->colourKey) {
    RequestRender();
    return;
  }
  const bool chosen = ChooseColour(colour_);
  // color is taken back from colour_ whether or not the chooser was accepted; the swatch is only
  // repainted on acceptance.
  color = colour_.Value();
  if (chosen) PaintSwatch(swatchStatic, color);
}

CPreviewDialog::RenderJob CSprayDialog::MakeRenderer() {
  const spray::SprayMode* row = spray::FindSprayMode(mode);
  if (!row) return {};
  kp::SprayPreviewParams p;
  p.p1 = SliderPos(IDC_PARAM_SLIDER_1);
  // p2 and colour are set only for rows that use them; otherwise they keep the defaults of
  // SprayPreviewParams.
  if (row->hasSecond) p.p2 = SliderPos(IDC_PARAM_SLIDER_2);
  if (row->colourKey) p.colour = color;
  return [render = row->render, p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    render(crop, out, p);
  };
}
