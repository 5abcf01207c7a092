/*
 * Builds the cloud, line, cross and snow light dialogs on one base class that is driven by a table
 * of slider rows: radius first, threshold last, any angles between. OnInitDialog gives each row's
 * slider its range and start and binds it to its edit. MakeRenderer reads the current positions
 * into a closure, and the closure picks the cloud, line, cross or snow preview by how many angle
 * rows there are. Each subclass supplies only its template id and row table, and exchanges its own
 * controls and values.
 */
#include "effects/dialogs/tone/LightDialogs.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <vector>

#include "effects/previews/light_previews.h"
#include "resources/preview_ids.h"

namespace ids = res::tone;

namespace {

// Angle rows echo in degrees. Any other echo kind falls back to a plain number.
SliderEcho EchoOf(tone::Echo echo) { return echo == tone::Echo::Degrees ? SliderEcho::Degrees() : SliderEcho::Plain(); }

}  // namespace

// The span only refers to the caller's row table and does not copy it, so the table has to outlive
// the dialog.
CLightDiffusionDialog::CLightDiffusionDialog(int templateId, std::span<const tone::SliderRow> rows, QWidget* parent)
    : CPreviewDialog(templateId, parent), rows_(rows) {}

bool CLightDiffusionDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  previewCheck = Item<QAbstractButton>(IDC_PREVIEW_CHECK);
  for (const tone::SliderRow& row : rows_) {
    // The range and start are set only when the slider is found. The row is still bound below
    // either way.
    if (auto* slider = Item<QSlider>(row.slider)) {
      slider->setRange(row.min, row.max);
      slider->setValue(row.start);
    }
    BindSlider(row.slider, row.edit, EchoOf(row.echo));
  }
  return true;
}

CPreviewDialog::RenderJob CLightDiffusionDialog::MakeRenderer() {
  kp::LightPreviewCommon common;
  // The radius comes from the first row and the threshold from the last, so a table needs at least
  // two rows.
  common.radius = SliderPos(rows_.front().slider);
  common.threshold = SliderPos(rows_.back().slider);
  // The crop's rows run downward, the picture's upward: every angle negated.
  std::vector<int> angles;
  // Only the rows strictly between the first and the last give angles. A two-row table gives none,
  // and a five-row table gives rows 1, 2 and 3. A slider at 30 becomes -30 here, while the
  // dialog's own angle member keeps the slider's 30.
  for (std::size_t i = 1; i + 1 < rows_.size(); ++i) angles.push_back(-SliderPos(rows_[i].slider));
  // The parameters are captured by value, so the job never goes back to the sliders while it runs.
  return [common, angles](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress* progress) {
    const kp::LightPreviewCommon& params = common;
    // The angle count chooses the effect: 0 cloud, 1 line, 2 cross. Three or more go to snow,
    // which uses only the first three.
    switch (angles.size()) {
      case 0:
        kp::RenderCloudPreview(crop, out, {params}, progress);
        break;
      case 1:
        kp::RenderLinePreview(crop, out, {params, angles[0]}, progress);
        break;
      case 2:
        kp::RenderCrossPreview(crop, out, {params, angles[0], angles[1]}, progress);
        break;
      default:
        kp::RenderSnowPreview(crop, out, {params, angles[0], angles[1], angles[2]}, progress);
    }
  };
}

// ---- the four dialogs -----------------------------------------------------------

CCloudDialog::CCloudDialog(QWidget* parent) : CLightDiffusionDialog(ids::kCloudLightDialog, tone::kCloudRows, parent) {}

// The slider ids follow the row order, so these members hold the same positions MakeRenderer read:
// slider 1 is the radius and the last slider is the threshold.
void CCloudDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, thresholdSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_PREVIEW_PROGRESS, progressBar);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, thresholdEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, threshold);
}

CLineLightDialog::CLineLightDialog(QWidget* parent)
    : CLightDiffusionDialog(ids::kLineLightDialog, tone::kLineRows, parent) {}

// Slider 2 is the single angle. It is stored as shown, without the negation the preview applies.
void CLineLightDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PREVIEW_PROGRESS, progressBar);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, thresholdEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, angleEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, thresholdSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, angleSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, angle);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, threshold);
}

CCrossLightDialog::CCrossLightDialog(QWidget* parent)
    : CLightDiffusionDialog(ids::kCrossLightDialog, tone::kCrossRows, parent) {}

// Sliders 2 and 3 hold the two angles, in the same order as the preview's angle list.
void CCrossLightDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_EDIT_3, angle2Edit);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_4, thresholdSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, angle2Slider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, angle1Slider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_PREVIEW_PROGRESS, progressBar);
  DDX_Control(pDX, IDC_PARAM_EDIT_4, thresholdEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, angle1Edit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, angle1);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, angle2);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_4, threshold);
}

CSnowLightDialog::CSnowLightDialog(QWidget* parent)
    : CLightDiffusionDialog(ids::kSnowLightDialog, tone::kSnowRows, parent) {}

// Sliders 2 to 4 are the three angles and slider 5 is the threshold, matching the five-row snow
// table.
void CSnowLightDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_5, thresholdSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_4, angle3Slider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, angle2Slider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, angle1Slider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, radiusSlider);
  DDX_Control(pDX, IDC_PREVIEW_PROGRESS, progressBar);
  DDX_Control(pDX, IDC_PARAM_EDIT_5, thresholdEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_4, angle3Edit);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, angle2Edit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, angle1Edit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, radiusEdit);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, angle1);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, angle2);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_4, angle3);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_5, threshold);
}
