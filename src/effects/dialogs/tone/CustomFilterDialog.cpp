/*
 * Runs the custom filter dialog: 121 weight edits in an 11 x 11 grid plus a divisor edit.
 * MakeRenderer builds the kernel from the edits' live text, and every keystroke requests a new
 * render. The public weights and divisor are filled and range-checked only when data is exchanged
 * on OK. The kernel starts, and resets, as the identity: centre weight 1 and divisor 1.
 */
#include "effects/dialogs/tone/CustomFilterDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>

#include "app/MessageBox.h"
#include "effects/previews/blur_filters.h"
#include "resources/blur_ids.h"
#include "resources/preview_ids.h"

namespace {

// The edit's number as the preview reads it: atoi of its text.
int EditValue(const QLineEdit* edit) { return edit ? kp::ReadLeadingInt(edit->text().toLocal8Bit().constData()) : 0; }

// Stops OK with the range message and the focus on the edit that failed.
void CheckRange(CDataExchange* pDX, QLineEdit* edit, int value, int low, int high) {
  // Loading the controls never checks; only the saving exchange does, and only for a value outside
  // low..high.
  if (!pDX->m_bSaveAndValidate || (value >= low && value <= high)) return;
  AfxMessageBox(QString("%1 から %2 までの整数を入力してください。").arg(low).arg(high));
  if (edit) {
    edit->setFocus();
    edit->selectAll();
  }
  pDX->Fail();
}

}  // namespace

CCustomFilterDialog::CCustomFilterDialog(QWidget* parent) : CPreviewDialog(IDD_CUSTOM_FILTER, parent) {
  // Centre weight 1 over divisor 1 leaves each pixel as it is, so the first preview matches the
  // picture.
  weights[60] = 1;
}

CCustomFilterDialog::~CCustomFilterDialog() = default;

void CCustomFilterDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PREVIEW_PROGRESS, progressBar);
  DDX_Control(pDX, IDC_DIVISOR_EDIT, divisorEdit);
  DDX_Control(pDX, IDC_CUSTOM_THUMBNAIL, thumbnailStatic);
  DDX_Control(pDX, IDC_CUSTOM_PREVIEW, previewStatic);
  for (std::size_t k = 0; k < weightEdits.size(); ++k) DDX_Control(pDX, kWeightEditIds[k], weightEdits[k]);
  DDX_Text(pDX, IDC_DIVISOR_EDIT, divisor);
  // The divisor is checked as soon as it has been read, before any weight text is read.
  CheckRange(pDX, divisorEdit, divisor, 1, 3200);
  // Every text is read before any weight's range is checked.
  for (std::size_t k = 0; k < weights.size(); ++k) DDX_Text(pDX, kWeightEditIds[k], weights[k]);
  for (std::size_t k = 0; k < weights.size(); ++k) CheckRange(pDX, weightEdits[k], weights[k], -255, 255);
}

bool CCustomFilterDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  previewCheck = Item<QAbstractButton>(IDC_PREVIEW_CHECK);
  // The flag keeps a second initialisation from connecting every edit again, which would double
  // the render requests.
  if (!connected_) {
    // Every keystroke in an edit asks for a render; the frame merges a burst.
    for (QLineEdit* edit : weightEdits)
      if (edit) connect(edit, &QLineEdit::textChanged, this, [this] { RequestRender(); });
    if (divisorEdit) connect(divisorEdit, &QLineEdit::textChanged, this, [this] { RequestRender(); });
    if (auto* reset = Item<QAbstractButton>(IDC_RESET_BUTTON))
      connect(reset, &QAbstractButton::clicked, this, [this] { OnReset(); });
    connected_ = true;
  }
  return true;
}

void CCustomFilterDialog::OnReset() {
  for (QLineEdit* edit : weightEdits)
    if (edit) edit->setText("0");
  // Index 60 is the grid's centre (row 5, column 5 of 0..10), which restores the identity kernel.
  if (weightEdits[60]) weightEdits[60]->setText("1");
  if (divisorEdit) divisorEdit->setText("1");
}

CPreviewDialog::RenderJob CCustomFilterDialog::MakeRenderer() {
  kp::CustomFilterPreviewParams params;
  params.kernel.size = 11;
  // Uses the same leading-integer reading as the weights, so an empty edit gives 0 here; the
  // 1..3200 check runs only on OK.
  params.kernel.divisor = EditValue(divisorEdit);
  params.kernel.weights.resize(121);
  // Each edit's number is narrowed to 16 bits, and any value in the OK range of -255..255 fits
  // unchanged.
  for (std::size_t k = 0; k < 121; ++k) params.kernel.weights[k] = static_cast<std::int16_t>(EditValue(weightEdits[k]));
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderCustomFilterPreview(crop, out, params);
  };
}
