/*
 * Builds the fineness dialog for random triangles (mode 0) and random quadrilaterals (mode 1).
 * SetPictureSize stores the picture's size and the fineness range that OnInitDialog later applies.
 * OnInitDialog makes the range at least 1..1 and starts at its middle. MakeRenderer converts the
 * fineness into a column and row count that fits the preview static's width.
 */
#include "effects/dialogs/mosaic/RandomPolygonDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>

#include "effects/dialogs/mosaic/picture_ranges.h"
#include "effects/previews/random_polygon_previews.h"
#include "resources/cell_relief_ids.h"
#include "resources/preview_ids.h"

CRandomPolygonDialog::CRandomPolygonDialog(QWidget* parent) : CPreviewDialog(IDD_RANDOM_POLYGON, parent) {}

CRandomPolygonDialog::~CRandomPolygonDialog() = default;

void CRandomPolygonDialog::SetPictureSize(int width, int height) {
  imageWidth = width;
  imageHeight = height;
  // The range comes from the picture's size; OnInitDialog adjusts it afterward.
  const mosaic::IntRange range = mosaic::RandomPolygonFinenessRange({width, height});
  minFineness = range.low;
  maxFineness = range.high;
}

void CRandomPolygonDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, finenessEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, finenessSlider);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, fineness);
}

bool CRandomPolygonDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  if (mode == 0) setWindowTitle("ランダムな三角形");
  if (mode == 1) setWindowTitle("ランダムな四角形");
  // A picture under 25 pixels would give the minimum 0: no columns at all.
  minFineness = std::max(minFineness, 1);
  // Raising the minimum could pass the maximum, so the maximum is lifted too. Example: 0..0
  // becomes 1..1.
  maxFineness = std::max(maxFineness, minFineness);
  finenessSlider->setRange(minFineness, maxFineness);
  // Starts at the middle. Example: 1..40 gives 20.
  finenessSlider->setValue((minFineness + maxFineness) / 2);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  return true;
}

CPreviewDialog::RenderJob CRandomPolygonDialog::MakeRenderer() {
  // As many cells across the static as the finished picture has across as many pixels.
  const long long pw = previewStatic ? previewStatic->width() : 0;
  const long long f = SliderPos(IDC_PARAM_SLIDER_1);
  // 64-bit products keep `pw * f` from overflowing. Example: a 300-pixel static, fineness 40 and a
  // 1200×900 picture give 300·40/1200 = 10 columns and 10·900/1200 = 7 rows (truncated). A picture
  // with no width gives 1×1.
  const long long columns = imageWidth > 0 ? pw * f / imageWidth : 1;
  const long long rows = imageWidth > 0 ? columns * imageHeight / imageWidth : 1;
  const kp::RandomPolygonPreviewParams params{mode, int(columns), int(rows)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderRandomPolygonPreview(crop, out, params);
  };
}
