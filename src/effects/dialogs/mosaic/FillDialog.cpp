/*
 * Lets the user pick the fill colour, which is kept in the profile, and holds a new picture's
 * width and length, each checked to 1..30000. OnInitDialog reloads the colour and enables the size
 * edits according to the document. OnColorButton opens the picker and saves a choice at once.
 */
#include "effects/dialogs/mosaic/FillDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>

#include "app/ColorDialog.h"
#include "app/Profile.h"
#include "document/PictavonDoc.h"
#include "effects/dialogs/PreviewDialog.h"
#include "effects/dialogs/mosaic/Swatch.h"
#include "resources/resources.h"

namespace {

constexpr const char* kColorKey = "NewSolid";
// 0x0000FF is red in the 0x00BBGGRR layout.
constexpr COLORREF kDefaultColor = 0x0000FF;

COLORREF StoredColor() { return static_cast<COLORREF>(GetProfileInt("color", kColorKey, kDefaultColor)); }

}  // namespace

CFillDialog::CFillDialog(QWidget* parent) : CDialog(IDD_FILL, parent) {}

CFillDialog::~CFillDialog() = default;

void CFillDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_FILL_LENGTH, lengthEdit);
  DDX_Control(pDX, IDC_FILL_WIDTH, widthEdit);
  DDX_Control(pDX, IDC_FILL_SWATCH, swatchStatic);
  DDX_Text(pDX, IDC_FILL_WIDTH, width);
  DDV_MinMaxInt(pDX, IDC_FILL_WIDTH, width, 1, 30000);
  DDX_Text(pDX, IDC_FILL_LENGTH, length);
  DDV_MinMaxInt(pDX, IDC_FILL_LENGTH, length, 1, 30000);
}

bool CFillDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  color = StoredColor();
  // With no document, the size edits stay enabled.
  const bool sizeEnabled = !g_pDoc || g_pDoc->fillSizeEnabled != 0;
  widthEdit->setEnabled(sizeEnabled);
  lengthEdit->setEnabled(sizeEnabled);
  // The flag keeps a second OnInitDialog on this object from adding another swatch or connecting
  // the button twice.
  if (!swatchWatched_) {
    new CSwatch(swatchStatic, [this] { return color; }, 0);  // the whole swatch, border included
    connect(Item<QAbstractButton>(IDC_FILL_COLOR_BUTTON), &QAbstractButton::clicked, this,
            &CFillDialog::OnColorButton);
    swatchWatched_ = true;
  }
  swatchStatic->update();
  return true;
}

void CFillDialog::OnColorButton() {
  // Reloaded from the profile first, so the picker starts from the stored colour; if the picker is
  // cancelled, color keeps that value.
  color = StoredColor();
  COLORREF chosen = 0;
  if (!PreviewColorPicker().PickColor(color, CC_FULLOPEN, chosen)) return;
  color = chosen;
  // Kept at once, even if the dialog is cancelled afterwards.
  WriteProfileInt("color", kColorKey, static_cast<int>(color));
  swatchStatic->update();
}
