/*
 * Runs the colour filter dialog, whose layout comes from a per-mode row: title, hidden controls,
 * bias caption and range, the white-base default and an optional note. The two colours live in
 * profile entries. OnInitDialog loads them, and TakeColours copies them into the public colour and
 * byte members and paints the swatches; the colour buttons repeat that after the chooser's OK.
 * MakeRenderer reads the live base radios and the crop size to pick a renderer, then hands it the
 * colours and the bias.
 */
#include "effects/dialogs/tone/ColorFilterDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSlider>

#include "effects/previews/colour_filter_previews.h"
#include "resources/preview_ids.h"

namespace ids = res::tone;

namespace {

// Window is the role an auto-filled frame paints its background with. A COLORREF keeps red in its
// low byte, which GetRValue reads.
void Paint(QFrame* swatch, COLORREF c) {
  if (!swatch) return;
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  swatch->setPalette(palette);
  swatch->setAutoFillBackground(true);
  swatch->update();
}

}  // namespace

CColorFilterDialog::CColorFilterDialog(QWidget* parent) : CPreviewDialog(ids::kColorFilterDialog, parent) {
  OnCommand(ids::kColor1Button, &CColorFilterDialog::OnColor1);
  OnCommand(ids::kColor2Button, &CColorFilterDialog::OnColor2);
}

CColorFilterDialog::~CColorFilterDialog() = default;

void CColorFilterDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, ids::kColor1Group, color1Group);
  DDX_Control(pDX, ids::kBiasLabel, biasLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, biasEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, biasSlider);
  DDX_Control(pDX, ids::kBaseGroup, baseGroup);
  DDX_Control(pDX, ids::kSwatch2, swatch2Static);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, ids::kSwatch1, swatch1Static);
  DDX_Radio(pDX, ids::kWhiteBase, base);
}

bool CColorFilterDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  const tone::ColorFilterMode* row = tone::FindColorFilterMode(mode);
  // A mode no command opens: the template as it stands, the gradient keys.
  const tone::ColorKey key1 = row ? row->colour1 : tone::kGra1;
  const tone::ColorKey key2 = row ? row->colour2 : tone::kGra2;
  colour1_ = ProfileColour{key1.key, key1.fallback};
  colour2_ = ProfileColour{key2.key, key2.fallback};
  if (row) {
    setWindowTitle(QString::fromUtf8(row->title));
    for (int id : row->hidden)
      if (QWidget* w = GetDlgItem(id)) w->hide();
    if (biasLabel) biasLabel->setText(QString::fromUtf8(row->caption));
    if (row->whiteBase)
      if (auto* white = Item<QAbstractButton>(ids::kWhiteBase)) white->setChecked(true);
    if (row->slider && biasSlider) {
      biasSlider->setRange(row->min, row->max);
      biasSlider->setValue(row->start);
    }
    // The findChild check keeps a repeated initialisation from adding a second note label.
    if (row->coarserNote && !findChild<QLabel*>("coarserNote")) {
      auto* note = new QLabel(QString::fromUtf8(tone::kCoarserNote), this);
      note->setObjectName("coarserNote");
      note->move(0, 0);
      note->adjustSize();
      note->show();
    }
  }
  // The first render already uses the start bias.
  if (biasSlider) colorBias = biasSlider->value() * 0.01;
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindRadioGroup(ids::kWhiteBase);
  colour1_.Load();
  colour2_.Load();
  // Must follow both Loads, or the members and swatches would keep the constructor's white.
  TakeColours();
  if (thumbnailStatic) thumbnailStatic->move(24, 24);
  return true;
}

// Keeps colorBias in step with the slider for later renders: position 35 gives 0.35.
void CColorFilterDialog::OnSliderChanged(int sliderId) {
  if (sliderId == IDC_PARAM_SLIDER_1) colorBias = SliderPos(IDC_PARAM_SLIDER_1) * 0.01;
}

void CColorFilterDialog::TakeColours() {
  color1 = colour1_.Value();
  red1 = colour1_.red, green1 = colour1_.green, blue1 = colour1_.blue;
  color2 = colour2_.Value();
  red2 = colour2_.red, green2 = colour2_.green, blue2 = colour2_.blue;
  Paint(swatch1Static, color1);
  Paint(swatch2Static, color2);
}

// The profile takes the colour as soon as the chooser says OK, even if the
// dialog is cancelled afterwards.
void CColorFilterDialog::OnColor1() {
  if (ChooseColour(colour1_)) TakeColours();
}

void CColorFilterDialog::OnColor2() {
  if (ChooseColour(colour2_)) TakeColours();
}

CPreviewDialog::RenderJob CColorFilterDialog::MakeRenderer() {
  // The base radios are read live: "黒ベース" first, then "白ベース".
  const int checked = IsChecked(ids::kBlackBase) ? 1 : IsChecked(ids::kWhiteBase) ? 0 : -1;
  const kp::PreviewBuffer& thumb = Crop();
  // The choice depends on the mode, the base and the crop size. An empty render means this
  // combination has no preview, and an empty job is returned.
  const kp::ColourFilterPreviewChoice choice = kp::PickColourFilterPreview(mode, checked, thumb.width, thumb.height);
  if (!choice.render) return {};
  kp::ColourFilterPreviewParams p;
  p.red1 = red1, p.green1 = green1, p.blue1 = blue1;
  p.red2 = red2, p.green2 = green2, p.blue2 = blue2;
  p.bias = colorBias;
  p.centreX = choice.centreX;
  p.centreY = choice.centreY;
  // The renderer and params are captured by value, so the job is unaffected when the dialog's
  // members change afterwards.
  return [render = choice.render, p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    render(crop, out, p);
  };
}
