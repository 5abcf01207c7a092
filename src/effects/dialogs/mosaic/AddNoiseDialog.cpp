/*
 * Runs the add-noise dialog: it keeps the noise colour in the profile under "Noise", tracks the
 * size and roughness edits as up-down positions, and previews with the noise renderer. The base
 * OnInitDialog runs first; then the colour is loaded and the positions are reset. Each edit's text
 * feeds sizePos_ or roughnessPos_, which MakeRenderer reads together with the uniform radio and
 * the colour bytes. The refresh button and the radio group request renders; typing in an edit does
 * not.
 */
#include "effects/dialogs/mosaic/AddNoiseDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "effects/dialogs/mosaic/Swatch.h"
#include "effects/previews/roll_noise_previews.h"
#include "resources/mosaic_dialog_ids.h"

namespace ids = res::mosaic;

namespace {

// Ranges shared by the DDX validation, the edit followers and the arrow-key stepping.
constexpr int kSizeMin = 1, kSizeMax = 10;
constexpr int kRoughnessMin = 10, kRoughnessMax = 10000;

}  // namespace

// White is the colour used when the profile has no "Noise" key.
CAddNoiseDialog::CAddNoiseDialog(QWidget* parent) : CPreviewDialog(ids::kAddNoiseDialog, parent) {
  noise_.key = "Noise";
  noise_.fallback = 0xFFFFFF;
}

CAddNoiseDialog::~CAddNoiseDialog() = default;

void CAddNoiseDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Control(pDX, ids::kSwatch, swatchStatic);
  DDX_Control(pDX, IDC_PARAM_EDIT_2, roughnessEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, sizeEdit);
  DDX_Text(pDX, IDC_PARAM_EDIT_1, size);
  DDV_MinMaxInt(pDX, IDC_PARAM_EDIT_1, size, kSizeMin, kSizeMax);
  DDX_Text(pDX, IDC_PARAM_EDIT_2, roughness);
  DDV_MinMaxInt(pDX, IDC_PARAM_EDIT_2, roughness, kRoughnessMin, kRoughnessMax);
  DDX_Radio(pDX, ids::kUniformRadio, noiseType);
}

bool CAddNoiseDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  noise_.Load();
  color = noise_.Value();
  red = noise_.red, green = noise_.green, blue = noise_.blue;
  // The size position starts from the exchanged member, clamped: a size of 0 gives 1, and 12 gives
  // 10.
  sizePos_ = std::clamp(size, kSizeMin, kSizeMax);
  // Roughness always restarts at 100, whatever the member holds, and the edit is written to match.
  roughnessPos_ = 100;
  roughnessEdit->setText("100");
  uniformRadio = Item<QAbstractButton>(ids::kUniformRadio);
  randomRadio = Item<QAbstractButton>(ids::kRandomRadio);
  uniformRadio->setChecked(true);
  randomRadio->setChecked(false);
  // The swatch, the followers, the filters and the colour button are set up once, so a second
  // OnInitDialog does not connect them twice.
  if (!connected_) {
    new CSwatch(swatchStatic, [this] { return color; }, 1);
    // Each follower keeps its position at the last edit text that parses as an integer in range;
    // text such as "abc", or "0" for size, leaves it unchanged.
    const auto follow = [](QLineEdit* edit, int& pos, int min, int max) {
      QObject::connect(edit, &QLineEdit::textChanged, edit, [&pos, min, max](const QString& text) {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        if (ok && v >= min && v <= max) pos = v;
      });
    };
    follow(sizeEdit, sizePos_, kSizeMin, kSizeMax);
    follow(roughnessEdit, roughnessPos_, kRoughnessMin, kRoughnessMax);
    sizeEdit->installEventFilter(this);
    roughnessEdit->installEventFilter(this);
    connect(Item<QAbstractButton>(ids::kNoiseColorButton), &QAbstractButton::clicked, this,
            &CAddNoiseDialog::OnColorButton);
    connected_ = true;
  }
  BindPreviewTrigger(ids::kRefreshButton);
  BindRadioGroup(ids::kUniformRadio);
  return true;
}

bool CAddNoiseDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == sizeEdit || watched == roughnessEdit) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      // The up-down control's arrow keys: one step from its position.
      const bool isSize = watched == sizeEdit;
      const int pos = isSize ? sizePos_ : roughnessPos_;
      const int next = std::clamp(pos + (key == Qt::Key_Up ? 1 : -1), isSize ? kSizeMin : kRoughnessMin,
                                  isSize ? kSizeMax : kRoughnessMax);
      // Writing the text fires textChanged, so the follower moves the position; Up from roughness
      // 10000 writes 10000 again.
      static_cast<QLineEdit*>(watched)->setText(QString::number(next));
      // Consumed, so the edit itself never handles the arrow key.
      return true;
    }
  }
  return CPreviewDialog::eventFilter(watched, event);
}

// ChooseColour has already written the profile and requested a render; this copies the chosen
// colour into the members the command and the renderer read, and repaints the swatch.
void CAddNoiseDialog::OnColorButton() {
  if (!ChooseColour(noise_)) return;
  color = noise_.Value();
  red = noise_.red, green = noise_.green, blue = noise_.blue;
  swatchStatic->update();
}

CPreviewDialog::RenderJob CAddNoiseDialog::MakeRenderer() {
  // Dots are clipped to the crop: the preview shows no part of the static
  // beyond the picture.
  const kp::NoisePreviewParams p{IsChecked(ids::kUniformRadio), sizePos_, roughnessPos_, red, green, blue};
  // The job captures the parameter record by value, so it reads no dialog member when it runs.
  return [p](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderNoisePreview(crop, out, p);
  };
}
