/*
 * Sets up the roll and rotate dialog from a four-row table that mode 1..4 picks. Each row holds
 * the caption, the shading and angle slider ranges and starts, and the profile key of a background
 * colour if the mode has one. OnInitDialog applies the row and hides the colour controls for the
 * two rolls. OnBackgroundColor lets the rotate modes change the colour. MakeRenderer copies the
 * slider positions and the colour into a closure that draws the preview. Any other mode keeps the
 * template as it is and renders nothing.
 */
#include "effects/dialogs/mosaic/RollDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>

#include "effects/dialogs/mosaic/Swatch.h"
#include "effects/previews/roll_noise_previews.h"
#include "image/KpImage.h"
#include "resources/mosaic_dialog_ids.h"

namespace ids = res::mosaic;

namespace {

// One table row; colorKey names the profile entry that stores the background colour.
struct RollMode {
  const char* caption;
  int shadingMin, shadingMax, shadingStart;
  int angleMin, angleMax, angleStart;
  const char* colorKey;  // null: no background
};

constexpr RollMode kRollModes[] = {
    {"ロール（水平）", -100, 100, 0, 0, 360, 0, nullptr},
    {"ロール（垂直）", -100, 100, 0, 0, 360, 0, nullptr},
    {"回転（水平）", 0, 100, 30, -89, 89, 45, "kaiten_h"},
    {"回転（垂直）", 0, 100, 30, -89, 89, 45, "kaiten_v"},
};

// Row mode - 1 for modes 1..4; any other mode, including the default 0, gives null, and the
// callers then skip setup and rendering.
const RollMode* RollModeOf(int mode) { return mode >= 1 && mode <= 4 ? &kRollModes[mode - 1] : nullptr; }

}  // namespace

CRollDialog::CRollDialog(QWidget* parent) : CPreviewDialog(ids::kRollDialog, parent) {
  // The thumbnail fits its box both ways (the smaller ratio), so it never
  // runs into the controls beside it; no dragging.
  options().thumbnailFitsPicture = true;
  options().mouse = ThumbnailMouse::Own;
}

CRollDialog::~CRollDialog() = default;

void CRollDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, ids::kSwatch, swatchStatic);
  DDX_Control(pDX, ids::kBackgroundGroup, backgroundGroup);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, angleEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, shadingEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, angleSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, shadingSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  // Slider 1 carries shading and slider 2 carries angle into the public fields.
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, shading);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, angle);
}

bool CRollDialog::OnInitDialog() {
  // Base initialisation runs first; the control pointers are only used after it.
  CPreviewDialog::OnInitDialog();
  colorButton = Item<QAbstractButton>(ids::kRollColorButton);
  if (const RollMode* m = RollModeOf(mode)) {
    setWindowTitle(QString::fromUtf8(m->caption));
    shadingSlider->setRange(m->shadingMin, m->shadingMax);
    shadingSlider->setValue(m->shadingStart);
    angleSlider->setRange(m->angleMin, m->angleMax);
    angleSlider->setValue(m->angleStart);
    // Rotate modes read the stored colour under their own key, white when none is stored, and copy
    // it into color, which the swatch reads.
    if (m->colorKey) {
      background_.key = QString::fromUtf8(m->colorKey);
      background_.fallback = 0xFFFFFF;
      background_.Load();
      color = background_.Value();
    } else {
      // Roll modes have no background, so the button, its group and the swatch are hidden.
      for (QWidget* w : {static_cast<QWidget*>(colorButton), static_cast<QWidget*>(backgroundGroup),
                         static_cast<QWidget*>(swatchStatic)})
        w->hide();
    }
  }
  // connected_ keeps a second initialisation from adding a second swatch and a duplicate clicked
  // connection. The swatch is a child of its frame, has a 1-pixel border and reads color on every
  // paint.
  if (!connected_) {
    new CSwatch(swatchStatic, [this] { return color; }, 1);
    connect(colorButton, &QAbstractButton::clicked, this, &CRollDialog::OnBackgroundColor);
    connected_ = true;
  }
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  return true;
}

void CRollDialog::OnBackgroundColor() {
  const RollMode* m = RollModeOf(mode);
  // Roll modes have no colour, and a cancelled chooser leaves color unchanged.
  if (!m || !m->colorKey) return;
  if (!ChooseColour(background_)) return;
  color = background_.Value();
  // The repaint makes the swatch call its lambda again and show the new color.
  swatchStatic->update();
}

CPreviewDialog::RenderJob CRollDialog::MakeRenderer() {
  const CKpImage* picture = Picture();
  // An unknown mode or an empty picture gives an empty job.
  if (!RollModeOf(mode) || !picture || picture->width < 1 || picture->height < 1) return {};
  const int s1 = SliderPos(IDC_PARAM_SLIDER_1), a = SliderPos(IDC_PARAM_SLIDER_2);
  if (mode <= 2) {
    const int side = mode == 1 ? picture->width : picture->height;
    // Shading is divided by the rolled side as a double and negated. For example, shading 50 on a
    // 500-pixel-wide picture in mode 1 gives -50 / 500 * 30 = -3.0.
    const kp::RollPreviewParams p{side, -s1 / static_cast<double>(side) * 30, a};
    const bool across = mode == 1;
    // The closure captures the parameters by value, so the render never reads the dialog.
    return [p, across](const kp::PreviewBuffer& thumb, kp::PreviewBuffer& out, kp::PreviewProgress*) {
      if (across)
        kp::RenderRollHPreview(thumb, out, p);
      else
        kp::RenderRollVPreview(thumb, out, p);
    };
  }
  // Shading is scaled by 10 and negated for mode 4: shading 30 gives 300 in mode 3 and -300 in
  // mode 4. The 0x00BBGGRR colour is split into its channels.
  const kp::RotatePreviewParams p{mode == 3 ? 10 * s1 : -10 * s1, a, GetRValue(color), GetGValue(color),
                                  GetBValue(color)};
  const bool across = mode == 3;
  return [p, across](const kp::PreviewBuffer& thumb, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    if (across)
      kp::RenderRotateHPreview(thumb, out, p);
    else
      kp::RenderRotateVPreview(thumb, out, p);
  };
}
