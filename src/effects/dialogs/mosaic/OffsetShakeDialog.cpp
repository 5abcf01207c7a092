/*
 * Builds the offset dialog: two sliders with number edits and no preview. OnInitDialog takes its
 * picture from SetPicture, or from the document's base image if SetPicture was never called. It
 * ranges each slider to plus or minus half the picture's side, starts each at a tenth of the side,
 * and mirrors every slider change into its edit. DoDataExchange copies the positions into
 * `offsetX` and `offsetY`.
 */
#include "effects/dialogs/mosaic/OffsetShakeDialog.h"

#include <QLineEdit>
#include <QSlider>

#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "resources/mosaic_dialog_ids.h"

COffsetShakeDialog::COffsetShakeDialog(QWidget* parent) : CDialog(res::mosaic::kOffsetDialog, parent) {}

COffsetShakeDialog::~COffsetShakeDialog() = default;

void COffsetShakeDialog::SetPicture(CKpImage* picture) {
  // The separate flag lets an explicitly set null stand, giving 0..0 ranges, instead of falling
  // back to the document's image.
  picture_ = picture;
  pictureSet_ = true;
}

void COffsetShakeDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_EDIT_2, offsetYEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, offsetXEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, offsetYSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, offsetXSlider);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, offsetX);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, offsetY);
}

bool COffsetShakeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const CKpImage* picture = pictureSet_ ? picture_ : (g_pDoc ? g_pDoc->baseImage : nullptr);
  // Without a picture both ranges are 0..0.
  const int w = picture ? picture->width : 0, h = picture ? picture->height : 0;
  // Connects the slider and then fills the edit once, so the edit shows the starting value and
  // every later change. The connection is tied to the edit's lifetime.
  const auto echo = [](QSlider* slider, QLineEdit* edit) {
    const auto show = [slider, edit] { edit->setText(QString::number(slider->value())); };
    QObject::connect(slider, &QSlider::valueChanged, edit, show);
    show();
  };
  // Ranges come first, because QSlider clamps setValue to the current range. Example: 640×480
  // gives X −320..320 starting at 64, and Y −240..240 starting at 48.
  offsetXSlider->setRange(-(w / 2), w / 2);
  offsetYSlider->setRange(-(h / 2), h / 2);
  offsetXSlider->setValue(w / 10);
  offsetYSlider->setValue(h / 10);
  echo(offsetXSlider, offsetXEdit);
  echo(offsetYSlider, offsetYEdit);
  return true;
}
