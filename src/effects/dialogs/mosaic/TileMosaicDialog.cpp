/*
 * Configures the tile mosaic dialog from mosaic::TileModeOf(mode). The mode supplies the caption,
 * the four slider setups and the gap labels, and says whether the gap controls are hidden. The
 * fraction slider (1..10, starting at 1) and the rows/columns radio pair are the same for every
 * mode. DoDataExchange copies all five sliders and the radio index out. MakeRenderer picks the
 * preview by mode 1..5 and never reads the fraction or the feed.
 */
#include "effects/dialogs/mosaic/TileMosaicDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "app/Profile.h"
#include "effects/dialogs/mosaic/mosaic_modes.h"
#include "effects/previews/tile_previews.h"

namespace ids = res::mosaic;

CTileMosaicDialog::CTileMosaicDialog(QWidget* parent) : CPreviewDialog(ids::kTileMosaicDialog, parent) {}

CTileMosaicDialog::~CTileMosaicDialog() = default;

void CTileMosaicDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, ids::kGapLengthLabel, gapLengthLabel);
  DDX_Control(pDX, ids::kGapWidthLabel, gapWidthLabel);
  DDX_Control(pDX, IDC_PARAM_SLIDER_5, fractionSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_5, fractionEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, tileWidthSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_4, gapLengthEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, gapWidthEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, tileLengthEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_4, gapLengthSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, gapWidthSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, tileLengthSlider);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, tileWidthEdit);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, tileWidth);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, tileLength);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, gapWidth);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_4, gapLength);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_5, fraction);
  // feed is the checked button's index counted from kFeedRows: 0 for rows, 1 for columns.
  DDX_Radio(pDX, ids::kFeedRows, feed);
}

bool CTileMosaicDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  const mosaic::TileMode& m = mosaic::TileModeOf(mode);
  if (m.caption) setWindowTitle(QString::fromUtf8(m.caption));
  // A setup with a key starts from the stored value in the mosaic section; a setup without one
  // starts at its fixed value.
  const auto setUp = [](QSlider* slider, const mosaic::SliderSetup& s) {
    slider->setRange(s.min, s.max);
    // A stored value outside the range starts at the nearest end.
    slider->setValue(s.key ? GetProfileInt(mosaic::kMosaicSection, s.key, s.start) : s.start);
  };
  setUp(tileWidthSlider, m.tileWidth);
  setUp(tileLengthSlider, m.tileLength);
  setUp(gapWidthSlider, m.gapWidth);
  setUp(gapLengthSlider, m.gapLength);
  if (m.gapWidthLabel) gapWidthLabel->setText(QString::fromUtf8(m.gapWidthLabel));
  if (m.gapLengthLabel) gapLengthLabel->setText(QString::fromUtf8(m.gapLengthLabel));
  fractionSlider->setRange(1, 10);
  fractionSlider->setValue(1);
  feedRadios[0] = Item<QAbstractButton>(ids::kFeedRows);
  feedRadios[1] = Item<QAbstractButton>(ids::kFeedColumns);
  // Rows is checked on every opening; the choice is not stored.
  feedRadios[0]->setChecked(true);
  // The gap sliders, labels and edits are hidden together, so none is left visible without the
  // others.
  if (m.hideGaps) {
    for (QWidget* w : {static_cast<QWidget*>(gapWidthSlider), static_cast<QWidget*>(gapLengthSlider),
                       static_cast<QWidget*>(gapWidthLabel), static_cast<QWidget*>(gapLengthLabel),
                       static_cast<QWidget*>(gapWidthEdit), static_cast<QWidget*>(gapLengthEdit)})
      w->hide();
  }
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  BindSlider(IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4);
  // The fraction slider echoes in its own format instead of the plain number.
  BindSlider(IDC_PARAM_SLIDER_5, IDC_PARAM_EDIT_5, SliderEcho::Fraction());
  BindRadioGroup(ids::kFeedRows);
  return true;
}

CPreviewDialog::RenderJob CTileMosaicDialog::MakeRenderer() {
  // All four positions are read up front, even by modes that ignore some of them.
  const int tw = SliderPos(IDC_PARAM_SLIDER_1), tl = SliderPos(IDC_PARAM_SLIDER_2);
  const int p3 = SliderPos(IDC_PARAM_SLIDER_3), p4 = SliderPos(IDC_PARAM_SLIDER_4);
  switch (mode) {
    case 1:
      // Mode 1 uses only the tile width and length.
      return [p = kp::MosaicPreviewParams{tw, tl}](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out,
                                                    kp::PreviewProgress*) { kp::RenderMosaicPreview(crop, out, p); };
    case 2:
    case 3: {
      // Mode 2 passes zero for the last two values; mode 3 passes sliders 3 and 4.
      const kp::ShiftMosaicPreviewParams p{tw, tl, mode == 3 ? p3 : 0, mode == 3 ? p4 : 0};
      return [p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
        kp::RenderShiftMosaicPreview(crop, out, p);
      };
    }
    case 4:
    case 5: {
      // p4 fills two fields; the last field is 1 for mode 4 and 2 for mode 5.
      const kp::TileMosaicPreviewParams p{tw, tl, p3, p4, p4, mode == 4 ? 1 : 2};
      return [p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
        kp::RenderTileMosaicPreview(crop, out, p);
      };
    }
    // Any mode other than 1..5 also gets an empty job.
    default:
      // Mode 0 shows the untreated crop.
      return {};
  }
}
