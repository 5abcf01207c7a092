/*
 * Previews a shake whose only parameter is one of six directions. The radios are looked up in the
 * group order, and the first one is checked so the dialog opens on index 0. The preview is then
 * given the index of whichever radio is checked.
 */
#include "effects/dialogs/tone/ShakeDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QProgressBar>

#include "effects/previews/blur_filters.h"
#include "resources/blur_ids.h"
#include "resources/preview_ids.h"

CShakeDialog::CShakeDialog(QWidget* parent) : CPreviewDialog(IDD_SHAKE, parent) {}

CShakeDialog::~CShakeDialog() = default;

void CShakeDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PREVIEW_PROGRESS, progressBar);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Radio(pDX, kShakeRadioIds[0], direction);
}

bool CShakeDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Each radio is looked up by its id, and any id not in the template leaves a null entry.
  for (std::size_t i = 0; i < directionRadios.size(); ++i) directionRadios[i] = Item<QAbstractButton>(kShakeRadioIds[i]);
  if (directionRadios[0]) directionRadios[0]->setChecked(true);
  BindRadioGroup(kShakeRadioIds[0]);
  return true;
}

CPreviewDialog::RenderJob CShakeDialog::MakeRenderer() {
  // The ids are listed in the same order as the radio group, so this index equals the direction
  // DDX_Radio stores at OK.
  const kp::ShakePreviewParams params{CheckedIndex({kShakeRadioIds[0], kShakeRadioIds[1], kShakeRadioIds[2],
                                                    kShakeRadioIds[3], kShakeRadioIds[4], kShakeRadioIds[5]})};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderShakePreview(crop, out, params);
  };
}
