#include "document/PointSensitivityDialog.h"

#include <QEvent>
#include <QLineEdit>
#include <QSlider>

#include "app/Profile.h"
#include "resources/resources.h"

CPointSensitivityDialog::CPointSensitivityDialog(QWidget* parent) : CDialog(IDD_POINT_SENSITIVITY, parent) {}

void CPointSensitivityDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_SLIDER_1, slider_);
  DDX_Control(pDX, IDC_EDIT_VALUE, edit_);
  DDX_Slider(pDX, IDC_SLIDER_1, sensitivity);
}

bool CPointSensitivityDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!slider_) return true;
  slider_->blockSignals(true);
  slider_->setRange(1, 50);
  slider_->blockSignals(false);
  // The slider clamps a stored value outside 1..50.
  slider_->setValue(GetProfileInt("c_limit_distance", "c_limit_distance", 10));
  slider_->installEventFilter(this);
  // A move paints the slider; its value follows at once, even before the
  // paint comes.
  connect(slider_, &QSlider::valueChanged, this, [this] { OnSliderCustomDraw(); });
  return true;
}

bool CPointSensitivityDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == slider_ && event->type() == QEvent::Paint) OnSliderCustomDraw();
  return CDialog::eventFilter(watched, event);
}

long CPointSensitivityDialog::OnSliderCustomDraw() {
  const int position = slider_->value();
  const QString text = QString::number(position) + "ピクセル";
  if (edit_ && edit_->text() != text) edit_->setText(text);
  // The profile already holds a position written before: no file write on
  // every paint.
  if (writeProfile && position != written_) {
    WriteProfileInt("c_limit_distance", "c_limit_distance", position);
    written_ = position;
  }
  return 0;
}
