/*
 * Three modal dialogs collect encoder options, and CSaveOptionDialogs offers them through the
 * image code's save-options interface. Each Ask call runs its dialog and copies the dialog's
 * fields into the options only when the user presses OK. On Cancel the options are left unchanged.
 * The provider installs itself on construction and puts the replaced one back on destruction, so
 * instances must end in the reverse order of their creation.
 */
#include "app/SaveOptionDialogs.h"

#include <QLineEdit>
#include <QSlider>

#include "resources/resources.h"

CJpegSaveDialog::CJpegSaveDialog(QWidget* parent) : CDialog(IDD_JPEG_SAVE, parent) {}

bool CJpegSaveDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  qualitySlider->setRange(0, 100);
  qualitySlider->setValue(75);
  // UniqueConnection keeps a repeated initialisation from connecting the slider twice.
  connect(qualitySlider, &QSlider::valueChanged, this, &CJpegSaveDialog::ShowQuality,
          Qt::UniqueConnection);
  // Fills the edit for the starting value of 75, because setValue ran before the connection
  // existed.
  ShowQuality();
  return true;
}

void CJpegSaveDialog::ShowQuality() {
  if (qualitySlider && qualityEdit) qualityEdit->setText(QString::number(qualitySlider->value()));
}

void CJpegSaveDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_SLIDER_1, qualitySlider);
  DDX_Control(pDX, IDC_EDIT_VALUE, qualityEdit);
  DDX_Slider(pDX, IDC_SLIDER_1, quality);
  DDX_Check(pDX, IDC_CHECK_OPTION, progressive);
}

CPngSaveDialog::CPngSaveDialog(QWidget* parent) : CDialog(IDD_PNG_SAVE, parent) {}

void CPngSaveDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_CHECK_OPTION, interlace);
}

CTiffSaveDialog::CTiffSaveDialog(QWidget* parent) : CDialog(IDD_TIFF_SAVE, parent) {}

void CTiffSaveDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Radio(pDX, IDC_RADIO_FIRST, compression);
}

CSaveOptionDialogs::CSaveOptionDialogs() : previous_(kp::SetSaveOptionsProvider(this)) {}

CSaveOptionDialogs::~CSaveOptionDialogs() { kp::SetSaveOptionsProvider(previous_); }

bool CSaveOptionDialogs::AskJpeg(kp::JpegSaveOptions& options) {
  CJpegSaveDialog dialog;
  if (dialog.DoModal() != IDOK) return false;
  options.quality = dialog.quality;
  options.progressive = dialog.progressive;
  return true;
}

bool CSaveOptionDialogs::AskPng(kp::PngSaveOptions& options) {
  CPngSaveDialog dialog;
  if (dialog.DoModal() != IDOK) return false;
  options.interlace = dialog.interlace;
  return true;
}

bool CSaveOptionDialogs::AskTiff(kp::TiffSaveOptions& options) {
  CTiffSaveDialog dialog;
  if (dialog.DoModal() != IDOK) return false;
  options.compression = dialog.compression;
  return true;
}
