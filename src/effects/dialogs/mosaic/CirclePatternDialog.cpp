/*
 * Drives seven circle-pattern effects from one dialog; its mode, set before it opens, selects a
 * row of kModes. OnInitDialog loads the background colour from the profile, sets the slider ranges
 * and hides the widgets that the row's flags exclude. OnSliderChanged keeps the radius range tied
 * to the spacing, and OnColorButton updates the colour through the same profile entry.
 * MakeRenderer turns the slider positions and colour into CirclePatternParams and pairs them with
 * the row's renderer.
 */
#include "effects/dialogs/mosaic/CirclePatternDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <iterator>

#include "effects/dialogs/mosaic/Swatch.h"
#include "effects/previews/circle_pattern_previews.h"
#include "platform/numeric.h"
#include "resources/pattern_ids.h"
#include "resources/preview_ids.h"

namespace {

using PatternRenderer = void (*)(const kp::PreviewBuffer&, kp::PreviewBuffer&, const kp::CirclePatternParams&);

// One row per mode, indexed by mode: the flags decide which widget groups OnInitDialog hides and
// how MakeRenderer fills the params.
struct PatternMode {
  const char* title;
  bool plain;         // no brightness, shading or light (the discs)
  bool colour;        // the background colour group shows
  bool light;         // the light position shows
  bool cellIsRadius;  // the radius slider is the cell size, ratio 1.1, light 0
  PatternRenderer render;
};

// Rows 5 and 6 reuse the renderers of rows 1 and 2 and differ only in cellIsRadius.
constexpr PatternMode kModes[] = {
    {"円板", true, true, false, false, kp::RenderPatternDiscPreview},
    {"球", false, true, true, false, kp::RenderPatternSpherePreview},
    {"柄入りの球", false, true, true, false, kp::RenderPatternSphereFiguredPreview},
    {"丸く盛上げる", false, false, false, false, kp::RenderPatternRaisedPreview},
    {"柄入りの円板", true, true, false, false, kp::RenderPatternDiscFiguredPreview},
    {"蜂の巣", false, false, false, true, kp::RenderPatternSpherePreview},
    // The figured sphere with the background colour, as the command applies
    // it (not the raised domes).
    {"柄入りの蜂の巣", false, false, false, true, kp::RenderPatternSphereFiguredPreview},
};

// A mode outside 0..6 gives null: the dialog then keeps its default title and every widget, and
// MakeRenderer returns an empty job.
const PatternMode* ModeOf(int mode) {
  return mode >= 0 && mode < int(std::size(kModes)) ? &kModes[mode] : nullptr;
}

constexpr const char* kLightWords[] = {"中央", "左上", "上", "右上", "右下", "下", "左下"};

constexpr const char* kColourKey = "CircleNew";

// The largest radius for a spacing: trunc(spacing x 0.92) in double precision.
int RadiusMax(int spacing) { return kp::TruncToInt(spacing * 0.92); }

}  // namespace

CCirclePatternDialog::CCirclePatternDialog(QWidget* parent) : CPreviewDialog(IDD_CIRCLE_PATTERN, parent) {}

CCirclePatternDialog::~CCirclePatternDialog() = default;

QString CCirclePatternDialog::LightWord(int position) {
  if (position < 0 || position >= int(std::size(kLightWords))) return {};
  return QString::fromUtf8(kLightWords[position]);
}

void CCirclePatternDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PATTERN_LIGHT_LABEL, lightLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_5, lightEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_5, lightSlider);
  DDX_Control(pDX, IDC_PATTERN_COLOUR_BUTTON, colorButton);
  DDX_Control(pDX, IDC_PATTERN_COLOUR_GROUP, colorGroup);
  DDX_Control(pDX, IDC_PATTERN_SHADING_LABEL, shadingLabel);
  DDX_Control(pDX, IDC_PATTERN_BRIGHTNESS_LABEL, brightnessLabel);
  DDX_Control(pDX, IDC_PATTERN_RADIUS_LABEL, radiusLabel);
  DDX_Control(pDX, IDC_PATTERN_SPACING_LABEL, spacingLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_4, shadingEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_3, brightnessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, radiusEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, spacingEdit);
  DDX_Control(pDX, IDC_PATTERN_SWATCH, swatchStatic);
  DDX_Control(pDX, IDC_PARAM_SLIDER_4, shadingSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_3, brightnessSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, radiusSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, spacingSlider);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, spacing);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, radius);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_3, brightness);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_4, shading);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_5, lightPosition);
}

// The mask drops the top byte; GetRValue takes the low byte as red and GetBValue the third as
// blue, matching the 0x00BBGGRR layout.
void CCirclePatternDialog::TakeColour(COLORREF c) {
  color = c & 0xFFFFFF;
  red = GetRValue(c);
  green = GetGValue(c);
  blue = GetBValue(c);
  if (swatchStatic) swatchStatic->update();
}

bool CCirclePatternDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  ProfileColour c{QString::fromUtf8(kColourKey), 0};
  c.Load();
  TakeColour(c.Value());
  spacingSlider->setRange(5, 100);
  brightnessSlider->setRange(1, 100);
  shadingSlider->setRange(1, 100);
  spacingSlider->setValue(20);
  radiusSlider->setValue(16);
  brightnessSlider->setValue(50);
  shadingSlider->setValue(5);
  // Set from the spacing's starting value of 20, so the radius range starts as 4..18.
  radiusSlider->setRange(4, RadiusMax(spacingSlider->value()));
  lightSlider->setRange(0, 6);
  lightSlider->setTickInterval(1);
  lightSlider->setValue(0);
  if (const PatternMode* m = ModeOf(mode)) {
    setWindowTitle(QString::fromUtf8(m->title));
    // In modes 5 and 6 the radius slider becomes the cell side, so its range no longer depends on
    // the hidden spacing. The spacing stays at 20 and still has to be positive for MakeRenderer.
    if (m->cellIsRadius) {
      radiusSlider->setRange(4, 100);
      for (QWidget* w : std::initializer_list<QWidget*>{spacingEdit, spacingSlider, spacingLabel}) w->hide();
    }
    if (m->plain)
      for (QWidget* w : std::initializer_list<QWidget*>{brightnessLabel, shadingLabel, brightnessSlider,
                                                        shadingSlider, brightnessEdit, shadingEdit})
        w->hide();
    if (!m->colour)
      for (QWidget* w : std::initializer_list<QWidget*>{colorButton, colorGroup, swatchStatic}) w->hide();
    if (!m->light)
      for (QWidget* w : std::initializer_list<QWidget*>{lightLabel, lightSlider, lightEdit}) w->hide();
  }
  // The flag keeps a repeated OnInitDialog on the same object from adding a second swatch or
  // connecting the button twice.
  if (!connected_) {
    // Inside the static's one-pixel black frame.
    new CSwatch(swatchStatic, [this] { return color; }, 1);
    connect(colorButton, &QAbstractButton::clicked, this, &CCirclePatternDialog::OnColorButton);
    connected_ = true;
  }
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindSlider(IDC_PARAM_SLIDER_3, IDC_PARAM_EDIT_3);
  BindSlider(IDC_PARAM_SLIDER_4, IDC_PARAM_EDIT_4);
  // The echo captures the edit pointer rather than this, and shows the word for the position
  // instead of the number.
  QLineEdit* edit = lightEdit;
  BindSlider(IDC_PARAM_SLIDER_5, IDC_PARAM_EDIT_5, SliderEcho::Custom([edit](int position) {
               const QString word = LightWord(position);
               return word.isEmpty() ? edit->text() : word;  // a position without a word leaves the text
             }));
  return true;
}

void CCirclePatternDialog::OnSliderChanged(int sliderId) {
  // On every change of the spacing, not only on release: a radius beyond the
  // new maximum moves to it.
  if (sliderId == IDC_PARAM_SLIDER_1 && !SpacingHidden())
    radiusSlider->setRange(4, RadiusMax(spacingSlider->value()));
}

void CCirclePatternDialog::OnColorButton() {
  // Starts at 0 (black) if the profile holds no entry under this key.
  ProfileColour c{QString::fromUtf8(kColourKey), 0};
  // Cancel keeps the colour shown; OK has written the profile already.
  if (ChooseColour(c)) TakeColour(c.Value());
}

CPreviewDialog::RenderJob CCirclePatternDialog::MakeRenderer() {
  const PatternMode* m = ModeOf(mode);
  const int s = SliderPos(IDC_PARAM_SLIDER_1), r = SliderPos(IDC_PARAM_SLIDER_2);
  // The s check also keeps r / s from dividing by zero.
  if (!m || s <= 0) return {};  // an unknown mode renders nothing
  // Slider 4 (shading) comes before slider 3 (brightness) in the params; the ratio is radius over
  // spacing, e.g. 16 / 20 = 0.8.
  kp::CirclePatternParams p{s, SliderPos(IDC_PARAM_SLIDER_4), SliderPos(IDC_PARAM_SLIDER_3),
                            double(r) / double(s), red, green, blue, SliderPos(IDC_PARAM_SLIDER_5)};
  if (m->cellIsRadius) {
    p.cellSize = r;
    p.ratio = 1.1;
    p.lightPosition = 0;
  }
  // The function pointer is copied into the job along with the params, so the job reads nothing
  // from the dialog when it runs.
  const PatternRenderer render = m->render;
  return [p, render](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    render(crop, out, p);
  };
}
