/*
 * Runs one dialog for three effects picked by `mode`: a sphere light, a cross-laser light and a
 * one-colour frame. OnInitDialog retitles and relabels the controls from the mode's row, loads
 * that mode's colour from the profile, centres the light on the picture and ranges the sliders
 * from the picture's size. DoDataExchange binds the controls and copies the two slider positions
 * into `lightSize` and `spread`. A press and release on the thumbnail moves the light, and
 * MakeRenderer copies the slider positions, scaled to thumbnail pixels, and the colour into a
 * render job for the mode.
 */
#include "effects/dialogs/mosaic/LightSourceDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "effects/previews/light_source_previews.h"
#include "image/KpImage.h"
#include "platform/numeric.h"
#include "resources/blind_ids.h"
#include "resources/preview_ids.h"

namespace {

// The captions shown for one mode and the profile key its colour is stored under.
struct LightMode {
  const char* title;
  const char* sizeCaption;
  const char* groupCaption;
  const char* key;
};

// Indexed by `mode`; ModeOf returns null for any index outside these three rows.
constexpr LightMode kModes[] = {
    {"光源を追加（球体）", "光源の大きさ", "光源の色", "Light1_kyu"},
    {"光源を追加（クロスレーザー）", "光源の大きさ", "光源の色", "Light1_cross"},
    {"額縁", "額縁の幅", "額縁の色", "Light1_gaku"},
};

const LightMode* ModeOf(int mode) {
  return mode >= 0 && mode < int(std::size(kModes)) ? &kModes[mode] : nullptr;
}

// Image pixels to thumbnail pixels, truncated; safe for any int.
int Scaled(int v, float s) { return kp::TruncToInt(double(float(v) * s)); }

}  // namespace

CLightSourceDialog::CLightSourceDialog(QWidget* parent) : CPreviewDialog(IDD_LIGHT_SOURCE, parent) {}

CLightSourceDialog::~CLightSourceDialog() = default;

QString CLightSourceDialog::ColourKey() const {
  // A mode no command opens keeps the sphere's colour.
  const LightMode* m = ModeOf(mode);
  return QString::fromUtf8(m ? m->key : kModes[0].key);
}

void CLightSourceDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_LIGHT_COLOUR_GROUP, colourGroup);
  DDX_Control(pDX, IDC_LIGHT_SIZE_LABEL, sizeLabel);
  DDX_Control(pDX, IDC_LIGHT_SPREAD_LABEL, spreadLabel);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, sizeEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, spreadEdit);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_LIGHT_SWATCH, colourSwatch);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, spreadSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, sizeSlider);
  // Only the two slider positions are copied into members; the labels, edits, swatch and thumbnail
  // are bound as controls.
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, lightSize);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, spread);
}

// Keeps `color` and the three byte channels that MakeRenderer captures in step. The swatch is
// repainted only when `colourSwatch` is non-null.
void CLightSourceDialog::TakeColour(COLORREF c) {
  color = c;
  red = GetRValue(c);
  green = GetGValue(c);
  blue = GetBValue(c);
  if (colourSwatch) {
    QPalette pal = colourSwatch->palette();
    pal.setColor(QPalette::Window, QColor(red, green, blue));
    colourSwatch->setPalette(pal);
    // Without auto-fill a child widget does not paint its Window colour, so the swatch would not
    // show the new colour.
    colourSwatch->setAutoFillBackground(true);
    colourSwatch->update();
  }
}

bool CLightSourceDialog::OnInitDialog() {
  // The controls used below are dereferenced without checks, so they must be bound by the time the
  // base call returns.
  CPreviewDialog::OnInitDialog();
  const LightMode* m = ModeOf(mode);
  if (m) {
    setWindowTitle(QString::fromUtf8(m->title));
    sizeLabel->setText(QString::fromUtf8(m->sizeCaption));
    colourGroup->setTitle(QString::fromUtf8(m->groupCaption));
    // The frame has no fade, so the second slider, its edit and its label are hidden.
    if (mode == 2) {
      spreadSlider->hide();
      spreadEdit->hide();
      spreadLabel->hide();
    } else {
      spreadLabel->setText("拡散範囲");
    }
  }
  // White is the default passed with the mode's key; Load then reads the stored colour.
  ProfileColour c{ColourKey(), RGB(255, 255, 255)};
  c.Load();
  TakeColour(c.Value());
  const CKpImage* picture = Picture();
  // Without a picture both sides are 0, the light sits at 0,0 and every slider range is 0..0.
  const int w = picture ? picture->width : 0, h = picture ? picture->height : 0;
  lightX = w / 2;
  lightY = h / 2;
  if (mode == 2) {
    // The frame is up to half the shorter side wide. Example: 640×480 gives 0..240, starting at
    // 24.
    const int shorter = std::max(0, std::min(w, h));
    sizeSlider->setRange(0, shorter / 2);
    sizeSlider->setValue(shorter / 20);
  } else {
    // Ranges follow the diagonal. Example: 640×480 gives d = 800, so size is 0..80 starting at 40,
    // and spread is 0..800 starting at 400.
    const int d = kp::TruncToInt(std::sqrt(double(w) * w + double(h) * h));
    sizeSlider->setRange(0, d / 10);
    spreadSlider->setRange(0, d);
    sizeSlider->setValue(d / 20);
    spreadSlider->setValue(d / 2);
  }
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  connect(Item<QAbstractButton>(IDC_LIGHT_COLOUR_BUTTON), &QAbstractButton::clicked, this,
          [this] { OnColorSetting(); });
  return true;
}

void CLightSourceDialog::OnColorSetting() {
  ProfileColour c{ColourKey(), RGB(255, 255, 255)};
  if (ChooseColour(c)) TakeColour(c.Value());
}

void CLightSourceDialog::OnThumbnailMouse(QEvent::Type type, QPoint point) {
  // A release moves the light only after a press on the thumbnail, so a drag that started
  // elsewhere is ignored.
  if (type == QEvent::MouseButtonPress) pressed_ = true;
  if (type != QEvent::MouseButtonRelease || !pressed_) return;
  pressed_ = false;
  const CKpImage* picture = Picture();
  const float s = Scale();
  // `!(s > 0)` rejects a zero, negative or NaN scale before it is used as a divisor.
  if (!picture || !(s > 0)) return;
  // Unclamped: a release outside the thumbnail places the light outside.
  lightX = kp::TruncToInt(double(point.x()) / s);
  // Thumbnail rows count downward, but `lightY` counts from the bottom. Example: s = 0.25, height
  // 480 and a release at y 20 give 480 - 80 = 400.
  lightY = picture->height - kp::TruncToInt(double(point.y()) / s);
  RequestRender();
}

CPreviewDialog::RenderJob CLightSourceDialog::MakeRenderer() {
  const float s = Scale();
  // Image pixels become thumbnail pixels. Example: size 40 at s = 0.25 gives 10.
  const int size = Scaled(SliderPos(IDC_PARAM_SLIDER_1), s);
  if (mode == 2) {
    // The frame job uses only its width and the colour; the light position and spread play no
    // part.
    const kp::FrameParams params{size, red, green, blue};
    return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
      kp::RenderFramePreview(crop, out, params);
    };
  }
  // Any other mode yields an empty job.
  if (mode != 0 && mode != 1) return {};
  const kp::LightSourceParams params{Scaled(lightX, s), Scaled(lightY, s), Scaled(SliderPos(IDC_PARAM_SLIDER_2), s),
                                     size, red, green, blue};
  const bool cross = mode == 1;
  // The job captures `params` and `cross` by value, so it reads nothing from the dialog once it is
  // built.
  return [params, cross](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    if (cross) {
      kp::RenderCrossLaserPreview(crop, out, params);
    } else {
      kp::RenderLightSpherePreview(crop, out, params);
    }
  };
}
