/*
 * Collects one strength value for six blur and sharpen looks and previews it. The opener's `mode`
 * picks, in OnInitDialog, a row giving the caption, the strength range and whether the start comes
 * from the profile. MakeRenderer passes the mode and the slider position to the blur renderer.
 */
#include "effects/dialogs/tone/BlurDialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

#include "app/Profile.h"
#include "effects/previews/blur_filters.h"
#include "resources/blur_ids.h"
#include "resources/preview_ids.h"

namespace {

struct BlurMode {
  const char* title;
  int low, high;
};

// Row mode - 1 applies; modes 1..3 run 1..5 and modes 4..6 run 3..30.
constexpr BlurMode kModes[6] = {
    {"ぼかし", 1, 5}, {"シャープ", 1, 5}, {"ぼかし強", 1, 5}, {"ぼかし", 3, 30}, {"水平ぼかし", 3, 30}, {"垂直ぼかし", 3, 30},
};

}  // namespace

CBlurDialog::CBlurDialog(QWidget* parent) : CPreviewDialog(IDD_BLUR, parent) {}

CBlurDialog::~CBlurDialog() = default;

void CBlurDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PREVIEW_PROGRESS, progressBar);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, strengthEdit);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, strengthSlider);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, strength);
}

bool CBlurDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // This is the default kept when the mode is outside 1..6; in that case the caption and value are
  // left alone.
  strengthSlider->setRange(1, 5);
  if (mode >= 1 && mode <= 6) {
    const BlurMode& m = kModes[mode - 1];
    setWindowTitle(QString::fromUtf8(m.title));
    strengthSlider->setRange(m.low, m.high);
    // The slider clamps a stored value outside its range.
    strengthSlider->setValue(mode >= 4 ? GetProfileInt("bokashi", "gauss_ar", 5) : m.low);
  }
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  return true;
}

CPreviewDialog::RenderJob CBlurDialog::MakeRenderer() {
  // The mode is passed unchanged, including one outside 1..6.
  const kp::BlurPreviewParams params{mode, SliderPos(IDC_PARAM_SLIDER_1)};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderBlurPreview(crop, out, params);
  };
}
