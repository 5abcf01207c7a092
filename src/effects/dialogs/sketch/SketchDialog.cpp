/*
 * Collects the parameters of ten sketch looks (direction, sensitivity, strength and up to three
 * look-specific sliders) and previews them with the sketch pipeline. OnInitDialog takes one row of
 * kModes by `mode` to set the caption, the ranges and labels of the lower sliders and which of
 * them are hidden. OnSliderChanged caps the strength by the sensitivity. MakeRenderer builds jobs
 * that share one cache with the dialog, so a repeated request for the same parameters and crop
 * copies the last output instead of rendering again.
 */
#include "effects/dialogs/sketch/SketchDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <mutex>
#include <optional>

#include "effects/dialogs/sketch/DirectionRadios.h"
#include "effects/previews/sketch_previews.h"
#include "resources/preview_ids.h"
#include "resources/sketch_ids.h"

namespace {

struct Range {
  int min, max, start;
};

// One look: caption, the ranges of the three lower sliders (none: left as
// they are), their labels, and which of them are hidden.
struct SketchModeRow {
  const char* caption;
  // An empty range leaves that slider with whatever range and value it already has.
  std::optional<Range> vagueness, brightness, crispness;
  const char* vaguenessLabel;
  const char* brightnessLabel;
  bool lowerHidden;      // the trace: all three lower sliders
  bool crispnessHidden;  // the drawing looks: the last one
};

// The row index is the mode. Only the ink looks 0..2 show all three lower sliders; the trace hides
// them all, and the drawing looks hide only crispness.
const SketchModeRow kModes[10] = {
    {"カラーインク", Range{0, 5, 2}, Range{10, 70, 30}, Range{0, 100, 50}, "曖昧さ", "明るさ", false, false},
    {"水墨画", Range{0, 5, 2}, Range{10, 70, 30}, Range{0, 100, 50}, "曖昧さ", "明るさ", false, false},
    {"黒インク", Range{0, 5, 2}, Range{10, 70, 30}, Range{1, 254, 128}, "曖昧さ", "明るさ", false, false},
    {"トレース", std::nullopt, std::nullopt, std::nullopt, nullptr, nullptr, true, true},
    {"色鉛筆", Range{1, 5, 5}, Range{0, 254, 200}, std::nullopt, "筆圧", "濃度", false, true},
    {"鉛筆", Range{1, 5, 5}, Range{0, 254, 200}, std::nullopt, "筆圧", "濃度", false, true},
    {"ペン", Range{1, 5, 5}, Range{0, 254, 250}, std::nullopt, "筆圧", "濃度", false, true},
    {"パステル画", Range{1, 15, 5}, Range{0, 254, 200}, std::nullopt, "粗さ", "濃度", false, true},
    {"木炭画", Range{1, 15, 5}, Range{0, 254, 200}, std::nullopt, "粗さ", "濃度", false, true},
    {"コンテ画", Range{1, 15, 5}, Range{0, 254, 250}, std::nullopt, "粗さ", "濃度", false, true},
};

// A missing slider or an empty range is skipped, so rows can leave sliders untouched.
void Apply(QSlider* slider, const std::optional<Range>& r) {
  if (!slider || !r) return;
  slider->setRange(r->min, r->max);
  slider->setValue(r->start);
}

// A widget missing from the template is ignored rather than dereferenced.
void Hide(QWidget* w) {
  if (w) w->hide();
}

}  // namespace

// The last render: several blur passes do not run again for the same
// parameters on the same crop.
struct CSketchDialog::Cache {
  // Held for the whole check-and-render, so two jobs never read or write the cache at the same
  // time.
  std::mutex lock;
  // False until the first render, so the first job always runs the pipeline.
  bool valid = false;
  kp::SketchParams params;
  kp::PreviewBuffer crop, out;
};

CSketchDialog::CSketchDialog(QWidget* parent)
    : CPreviewDialog(IDD_SKETCH, parent), cache_(std::make_shared<Cache>()) {}

CSketchDialog::~CSketchDialog() = default;

void CSketchDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_SKETCH_CRISPNESS_LABEL, crispnessLabel);
  DDX_Control(pDX, IDC_SKETCH_BRIGHTNESS_LABEL, brightnessLabel);
  DDX_Control(pDX, IDC_SKETCH_VAGUENESS_LABEL, vaguenessLabel);
  DDX_Control(pDX, IDC_SKETCH_STRENGTH_LABEL, strengthLabel);
  DDX_Control(pDX, IDC_SKETCH_SENSITIVITY_LABEL, sensitivityLabel);
  DDX_Control(pDX, IDC_SKETCH_CRISPNESS_EDIT, crispnessEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_5, crispnessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_4, brightnessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, vaguenessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, strengthSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, sensitivitySlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_SKETCH_BRIGHTNESS_EDIT, brightnessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, vaguenessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, strengthEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, sensitivityEdit);
  DDX_Radio(pDX, IDC_DIR_UPPER_LEFT, direction);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, sensitivity);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, strength);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, vagueness);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_4, brightness);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_5, crispness);
}

bool CSketchDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // A mode outside 0..9 skips the whole block, keeping the template's caption, ranges and labels
  // for every slider.
  if (mode >= 0 && mode < 10) {
    const SketchModeRow& row = kModes[mode];
    sensitivitySlider->setRange(1, 5);
    sensitivitySlider->setValue(3);
    strengthSlider->setRange(1, 3);
    strengthSlider->setValue(2);
    Apply(vaguenessSlider, row.vagueness);
    Apply(brightnessSlider, row.brightness);
    Apply(crispnessSlider, row.crispness);
    setWindowTitle(QString::fromUtf8(row.caption));
    if (row.vaguenessLabel && vaguenessLabel) vaguenessLabel->setText(QString::fromUtf8(row.vaguenessLabel));
    if (row.brightnessLabel && brightnessLabel) brightnessLabel->setText(QString::fromUtf8(row.brightnessLabel));
    // The trace row hides the vagueness and brightness sliders, edits and labels here; its
    // crispness widgets go through the next branch.
    if (row.lowerHidden) {
      for (QWidget* w : std::initializer_list<QWidget*>{vaguenessSlider, brightnessSlider, vaguenessEdit, brightnessEdit,
                                                        vaguenessLabel, brightnessLabel})
        Hide(w);
    }
    if (row.crispnessHidden) {
      Hide(crispnessSlider);
      Hide(crispnessEdit);
      Hide(crispnessLabel);
    }
  }
  FetchDirectionRadios(*this, directionRadios);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  // The three ink looks, whose brightness runs 10..70, echo it with an offset of -10; the others
  // echo it plainly.
  BindSlider(IDC_PARAM_SLIDER_4, IDC_SKETCH_BRIGHTNESS_EDIT,
             mode >= 0 && mode <= 2 ? SliderEcho::Offset(-10) : SliderEcho::Plain());
  BindSlider(IDC_PARAM_SLIDER_5, IDC_SKETCH_CRISPNESS_EDIT);
  BindRadioGroup(IDC_DIR_UPPER_LEFT);
  return true;
}

void CSketchDialog::OnSliderChanged(int sliderId) {
  // On every change, not only on a mouse release, so that no strength above
  // the sensitivity (a combination without a kernel) can reach OK.
  if (sliderId == IDC_PARAM_SLIDER_1) strengthSlider->setRange(1, sensitivitySlider->value());
}

CPreviewDialog::RenderJob CSketchDialog::MakeRenderer() {
  // The value is -1 when no direction radio is checked.
  const int checked = CheckedDirection(directionRadios);
  const kp::SketchParams params{mode,
                                checked,
                                SliderPos(IDC_PARAM_SLIDER_1),
                                SliderPos(IDC_PARAM_SLIDER_2),
                                SliderPos(IDC_PARAM_SLIDER_3),
                                SliderPos(IDC_PARAM_SLIDER_4),
                                SliderPos(IDC_PARAM_SLIDER_5)};
  return [params, cache = cache_](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    std::lock_guard guard(cache->lock);
    // A hit needs equal parameters plus an identical crop size and bytes. Changing any slider, the
    // direction or the crop renders again.
    if (!(cache->valid && cache->params == params && cache->crop.width == crop.width &&
          cache->crop.height == crop.height && cache->crop.bytes == crop.bytes)) {
      // The result goes into the cache first so the next identical request can reuse it.
      kp::RenderSketchPreview(crop, cache->out, params);
      cache->params = params;
      cache->crop = crop;
      cache->valid = true;
    }
    // On both a hit and a miss the caller receives a copy of the cached output.
    out = cache->out;
  };
}
