/*
 * Collects the cylinder effect's tile width and length, light, shading and a fraction on five
 * slider/edit pairs, plus two radio pairs for the feed and the rounding direction. OnInitDialog
 * sets ranges and defaults (row feed, vertical rounding) and binds both radio groups.
 * DoDataExchange stores everything on OK. MakeRenderer reads the current positions and checks into
 * CylinderPreviewParams.
 */
#include "effects/dialogs/mosaic/CylinderDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

#include "effects/previews/cell_relief_previews.h"
#include "resources/cell_relief_ids.h"
#include "resources/preview_ids.h"

CCylinderDialog::CCylinderDialog(QWidget* parent) : CPreviewDialog(IDD_CYLINDER, parent) {}

CCylinderDialog::~CCylinderDialog() = default;

void CCylinderDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_SLIDER_5, fractionSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_4, shadingSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, lightSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, lengthSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, widthSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_5, fractionEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_4, shadingEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, lightEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, lengthEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, widthEdit);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Radio(pDX, IDC_FEED_ROWS, feed);
  DDX_Radio(pDX, IDC_ROUND_VERTICAL, roundDirection);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, width);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, length);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, light);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_4, shading);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_5, fraction);
}

bool CCylinderDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Width and length run 1..300 and start at 100 and 50; light and shading run 0..255 and start at
  // 100 and 50; the fraction runs 1..10 and starts at 1.
  widthSlider->setRange(1, 300);
  lengthSlider->setRange(1, 300);
  lightSlider->setRange(0, 255);
  shadingSlider->setRange(0, 255);
  fractionSlider->setRange(1, 10);
  widthSlider->setValue(100);
  lengthSlider->setValue(50);
  lightSlider->setValue(100);
  shadingSlider->setValue(50);
  fractionSlider->setValue(1);
  feedButtons = {Item<QAbstractButton>(IDC_FEED_ROWS), Item<QAbstractButton>(IDC_FEED_COLUMNS)};
  feedButtons[0]->setChecked(true);
  roundButtons = {Item<QAbstractButton>(IDC_ROUND_VERTICAL), Item<QAbstractButton>(IDC_ROUND_HORIZONTAL)};
  roundButtons[0]->setChecked(true);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  BindSlider(IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4);
  // Slider 5 is echoed as a fraction rather than as a plain number.
  BindSlider(IDC_PARAM_SLIDER_5, IDC_PARAM_EDIT_5, SliderEcho::Fraction());
  BindRadioGroup(IDC_FEED_ROWS);
  BindRadioGroup(IDC_ROUND_VERTICAL);
  return true;
}

CPreviewDialog::RenderJob CCylinderDialog::MakeRenderer() {
  // Gives 0 for vertical and 1 for horizontal, in the listed order.
  const int round = CheckedIndex({IDC_ROUND_VERTICAL, IDC_ROUND_HORIZONTAL});
  if (round < 0) return {};  // no rounding checked: the crop stays untreated
  kp::CylinderPreviewParams params;
  params.tileWidth = SliderPos(IDC_PARAM_SLIDER_1);
  params.tileLength = SliderPos(IDC_PARAM_SLIDER_2);
  params.light = SliderPos(IDC_PARAM_SLIDER_3);
  // Tenths of a level: the starting 50 gives 5.0.
  params.shade = SliderPos(IDC_PARAM_SLIDER_4) * 0.1;
  params.fraction = SliderPos(IDC_PARAM_SLIDER_5);
  // Only horizontal rounding sets across.
  params.across = round == 1;
  // If neither feed button is checked, this is false, the same as the column feed.
  params.rowFeed = IsChecked(IDC_FEED_ROWS);
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderCylinderPreview(crop, out, params);
  };
}
