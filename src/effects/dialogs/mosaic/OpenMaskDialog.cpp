/*
 * Asks how a chosen mask bitmap is combined with the current one, using a radio group that
 * DDX_Radio reads into `combineMode`.
 */
#include "effects/dialogs/mosaic/OpenMaskDialog.h"

#include <QAbstractButton>

#include "resources/resources.h"

COpenMaskDialog::COpenMaskDialog(QWidget* parent) : CDialog(IDD_OPEN_MASK, parent) {}

void COpenMaskDialog::DoDataExchange(CDataExchange* pDX) { DDX_Radio(pDX, IDC_MASK_NEW, combineMode); }

bool COpenMaskDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Checking the first radio makes the answer 0 unless another is picked; the check is skipped if
  // the button isn't found.
  if (auto* first = Item<QAbstractButton>(IDC_MASK_NEW)) first->setChecked(true);
  return true;
}
