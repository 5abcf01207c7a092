/*
 * Drives one dialog for seven colour adjustments, chosen by mode from a table that gives each
 * row's caption, slider range and hidden flag, plus one start position for the shown rows.
 * OnInitDialog lays out the rows from that table, binds each slider to its edit and, for mode 4,
 * measures the picture's mean colour once. MakeRenderer packs the live slider positions and those
 * means into the parameters the crop preview runs with. The detail and expand buttons narrow a
 * slider to ±10 around its position and widen it back, each time swapping which of the pair is
 * enabled; reset returns modes 1 to 5 to their opening ranges and positions.
 */
#include "effects/dialogs/tone/ColorAdjustDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>

#include "effects/previews/tone_previews.h"
#include "image/KpImage.h"
#include "image/channel_means.h"
#include "resources/preview_ids.h"
#include "resources/tone_ids.h"

namespace {

// One slider row: its caption, its range, and whether the row is hidden together with its caption
// and edit.
struct Row {
  const char* caption;
  int minimum, maximum;
  bool hidden;
};

// A mode's window title, its three rows in slider order, and the start position given to every
// shown row (hidden rows always start at 0).
struct AdjustMode {
  const char* title;
  Row rows[3];
  int start;
};

// Indexed by mode - 1, so gamma (mode 5) is the fifth entry; its 5..50 range is shown in tenths,
// 0.5 to 5.0.
constexpr AdjustMode kModes[] = {
    {"カラーバランス", {{"シアン～赤", -255, 255, false}, {"マゼンダ～緑", -255, 255, false}, {"黄色～青", -255, 255, false}}, 0},
    {"シアン・マゼンダ・イエロー　カラー調整", {{"   C", -100, 100, false}, {"   M", -100, 100, false}, {"   Y", -100, 100, false}}, 0},
    {"色相・彩度・輝度", {{"色相", -180, 180, false}, {"彩度", -255, 255, false}, {"輝度", -255, 255, false}}, 0},
    {"平均色調整", {{"   R", 0, 255, false}, {"   G", 0, 255, false}, {"   B", 0, 255, false}}, 128},
    {"ガンマ補正", {{"   R", 5, 50, false}, {"   G", 5, 50, false}, {"   B", 5, 50, false}}, 10},
    {"明るさ", {{"", -180, 180, true}, {"", -255, 255, true}, {"効果", -50, 50, false}}, 0},
    {"鮮やかさ", {{"", -180, 180, true}, {"効果", -25, 25, false}, {"", -25, 25, true}}, 0},
};

// Returns null for any mode outside 1..7, and callers then leave the template's sliders as they
// are.
const AdjustMode* ModeOf(int mode) { return mode >= 1 && mode <= 7 ? &kModes[mode - 1] : nullptr; }

// The range the "詳細" and "拡張" buttons stay within; false: none.
bool ButtonBounds(int mode, int row, int& minimum, int& maximum) {
  // Modes 1 and 2 bound every row to ±255; mode 3 bounds hue (row 1) to ±180 and its other two
  // rows to ±255; mode 4 bounds all rows to 0..255. These match the table, and modes 5 to 7 get no
  // bounds.
  if (mode == 1 || mode == 2 || (mode == 3 && row > 1)) {
    minimum = -255, maximum = 255;
  } else if (mode == 3) {
    minimum = -180, maximum = 180;
  } else if (mode == 4) {
    minimum = 0, maximum = 255;
  } else {
    return false;
  }
  return true;
}

// Gamma shows tenths: 5 -> "0.5", 25 -> "2.5".
QString GammaEcho(int position) {
  // The last digit becomes the tenths, so 50 gives "5" + "." + "0" = "5.0"; positions 0..9 have
  // only one digit and take a leading "0." instead.
  const QString digits = QString::number(position);
  if (position >= 0 && position < 10) return "0." + digits;
  return digits.left(1) + "." + digits.mid(1);
}

}  // namespace

CColorAdjustDialog::CColorAdjustDialog(QWidget* parent) : CPreviewDialog(IDD_COLOR_ADJUST, parent) {}

CColorAdjustDialog::~CColorAdjustDialog() = default;

void CColorAdjustDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_ADJUST_EXPAND_1 + 2, expandButton3);
  DDX_Control(pDX, IDC_ADJUST_EXPAND_1 + 1, expandButton2);
  DDX_Control(pDX, IDC_ADJUST_EXPAND_1, expandButton1);
  DDX_Control(pDX, IDC_ADJUST_DETAIL_1 + 2, detailButton3);
  DDX_Control(pDX, IDC_ADJUST_DETAIL_1 + 1, detailButton2);
  DDX_Control(pDX, IDC_ADJUST_DETAIL_1, detailButton1);
  DDX_Control(pDX, IDC_ADJUST_RANGE_1 + 2, rangeLabel3);
  DDX_Control(pDX, IDC_ADJUST_RANGE_1 + 1, rangeLabel2);
  DDX_Control(pDX, IDC_ADJUST_RANGE_1, rangeLabel1);
  DDX_Control(pDX, IDC_ADJUST_CAPTION_1, captionLabel1);
  DDX_Control(pDX, IDC_ADJUST_CAPTION_1 + 2, captionLabel3);
  DDX_Control(pDX, IDC_ADJUST_CAPTION_1 + 1, captionLabel2);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, valueEdit3);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, valueEdit2);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, valueEdit1);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, slider3);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, slider2);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, slider1);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, value1);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, value2);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, value3);
}

// Any row other than 1 or 2 maps to slider 3.
QSlider* CColorAdjustDialog::SliderOf(int row) const { return row == 1 ? slider1 : row == 2 ? slider2 : slider3; }
QLabel* CColorAdjustDialog::RangeLabelOf(int row) const {
  return row == 1 ? rangeLabel1 : row == 2 ? rangeLabel2 : rangeLabel3;
}

void CColorAdjustDialog::ShowRange(QLabel* label, int minimum, int maximum) {
  if (label) label->setText(QString("( 入力範囲 %1～%2 )").arg(minimum).arg(maximum));
}

// Ranges always come from the table. With positions, shown rows also move to the mode's start (128
// for mode 4, 10 for gamma, i.e. 1.0) and hidden rows to 0. Does nothing for a mode outside 1..7.
void CColorAdjustDialog::ApplyOpeningRanges(bool positions) {
  const AdjustMode* m = ModeOf(mode);
  if (!m) return;
  for (int k = 1; k <= 3; ++k) SliderOf(k)->setRange(m->rows[k - 1].minimum, m->rows[k - 1].maximum);
  if (positions)
    for (int k = 1; k <= 3; ++k) SliderOf(k)->setValue(m->rows[k - 1].hidden ? 0 : m->start);
}

bool CColorAdjustDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  if (const AdjustMode* m = ModeOf(mode)) {
    ApplyOpeningRanges(true);
    QLabel* captions[3] = {captionLabel1, captionLabel2, captionLabel3};
    QLineEdit* edits[3] = {valueEdit1, valueEdit2, valueEdit3};
    for (int k = 0; k < 3; ++k) {
      captions[k]->setText(QString::fromUtf8(m->rows[k].caption));
      if (m->rows[k].hidden) {
        SliderOf(k + 1)->hide();
        captions[k]->hide();
        edits[k]->hide();
      }
    }
    setWindowTitle(QString::fromUtf8(m->title));
  }
  // The labels are read back from the sliders, so for an unknown mode they show the template's own
  // ranges.
  for (int k = 1; k <= 3; ++k) ShowRange(RangeLabelOf(k), SliderOf(k)->minimum(), SliderOf(k)->maximum());
  // Each row opens at its full range, so only narrowing is offered until a detail button has been
  // pressed.
  for (QAbstractButton* b : {expandButton1, expandButton2, expandButton3}) b->setEnabled(false);
  for (QAbstractButton* b : {detailButton1, detailButton2, detailButton3}) b->setEnabled(true);

  // The flag keeps a second initialisation from connecting each button again, which would run its
  // handler twice per click.
  if (!buttonsConnected_) {
    buttonsConnected_ = true;
    for (int k = 1; k <= 3; ++k) {
      connect(Item<QAbstractButton>(IDC_ADJUST_DETAIL_1 + k - 1), &QAbstractButton::clicked, this, [this, k] { OnDetail(k); });
      connect(Item<QAbstractButton>(IDC_ADJUST_EXPAND_1 + k - 1), &QAbstractButton::clicked, this, [this, k] { OnExpand(k); });
    }
    connect(Item<QAbstractButton>(IDC_ADJUST_RESET), &QAbstractButton::clicked, this, [this] { OnReset(); });
  }
  for (int k = 1; k <= 3; ++k) {
    // Worked out once per row and captured, so the echo does not look the mode up on every slider
    // move.
    const bool shown = !(ModeOf(mode) && ModeOf(mode)->rows[k - 1].hidden);
    BindSlider(IDC_PARAM_SLIDER_1 + k - 1, IDC_PARAM_EDIT_1 + k - 1, SliderEcho::Custom([this, shown](int position) {
                 // A hidden slider is never drawn, so it never echoes.
                 if (shown) valueText = QString::number(position);
                 // Mode 5 shows position 25 as "2.5", while valueText still receives the plain
                 // "25".
                 return mode == 5 ? GammaEcho(position) : QString::number(position);
               }));
  }

  // Mode 4 measures the picture's mean colour once, from its current layer
  // at full resolution, as the command does.
  std::fill(std::begin(mean_), std::end(mean_), 0);
  // The means stay fixed for the dialog's life, so renders never rescan the picture. Compose is
  // called only when pixels are missing; if none appear, the means stay 0.
  if (mode == 4) {
    if (CKpImage* picture = Picture()) {
      if (!picture->pixels) picture->Compose();
      if (picture->pixels) {
        long long mean[3] = {0, 0, 0};
        kp::LayerChannelMeans(*picture, picture->pixels, mean);
        // The means come back in the opposite order to mean_, so mean_[0] takes mean[2].
        for (int c = 0; c < 3; ++c) mean_[c] = static_cast<int>(mean[2 - c]);
      }
    }
  }
  return true;
}

void CColorAdjustDialog::OnDetail(int row) {
  QSlider* slider = SliderOf(row);
  // Example: in mode 3, row 1 at 175 gives 165..185, which the hue bound clips to 165..180. Modes
  // 5 to 7 have no bounds and keep value ±10 as it is.
  int lo = slider->value() - 10, hi = slider->value() + 10, bmin = 0, bmax = 0;
  if (ButtonBounds(mode, row, bmin, bmax)) {
    lo = std::max(lo, bmin);
    hi = std::min(hi, bmax);
  }
  const int position = slider->value();
  slider->setRange(lo, hi);
  slider->setValue(position);
  ShowRange(RangeLabelOf(row), lo, hi);
  (row == 1 ? detailButton1 : row == 2 ? detailButton2 : detailButton3)->setEnabled(false);
  (row == 1 ? expandButton1 : row == 2 ? expandButton2 : expandButton3)->setEnabled(true);
}

// Widens back to the ButtonBounds range, or else to the table's row range, or to 0..100 when the
// mode is outside 1..7. The slider clamps a value that falls outside the new range.
void CColorAdjustDialog::OnExpand(int row) {
  QSlider* slider = SliderOf(row);
  int lo = 0, hi = 100;
  if (!ButtonBounds(mode, row, lo, hi)) {
    if (const AdjustMode* m = ModeOf(mode)) lo = m->rows[row - 1].minimum, hi = m->rows[row - 1].maximum;
  }
  slider->setRange(lo, hi);
  ShowRange(RangeLabelOf(row), lo, hi);
  (row == 1 ? detailButton1 : row == 2 ? detailButton2 : detailButton3)->setEnabled(true);
  (row == 1 ? expandButton1 : row == 2 ? expandButton2 : expandButton3)->setEnabled(false);
}

void CColorAdjustDialog::OnReset() {
  // Modes 6 and 7 keep their current ranges and positions and are only re-rendered.
  if (mode >= 1 && mode <= 5) ApplyOpeningRanges(true);
  RequestRender();
  // Runs after the reset, so each label matches the range its slider has now.
  for (int k = 1; k <= 3; ++k) ShowRange(RangeLabelOf(k), SliderOf(k)->minimum(), SliderOf(k)->maximum());
}

CPreviewDialog::RenderJob CColorAdjustDialog::MakeRenderer() {
  // Reads the live slider positions, not value1..3, because those are filled only when OK
  // exchanges data. params is captured by value, so the job never reads the dialog's widgets.
  const kp::ColorAdjustParams params{mode,     SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2),
                                     SliderPos(IDC_PARAM_SLIDER_3), mean_[0], mean_[1], mean_[2]};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderColorAdjustPreview(crop, out, params);
  };
}
