/*
 * Drives the photo mosaic settings dialog, keeping its edits, checkboxes, radio group, sliders and
 * tile list consistent while the user edits. DoDataExchange moves the public fields in and out of
 * the controls, and on its first call it connects the four size edits to the aspect-link handlers.
 * OnInitDialog then fills the tile list, sets slider ranges with their echo edits, and connects
 * the checkboxes and radio group. A size change may rewrite the partner size under a guard flag
 * and then refreshes the cell total. The radio choice sets which controls are enabled, and
 * ApplyCheckRules ties each correction slider to its checkbox.
 */
#include "photomosaic/PhotoMosaicDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include "app/MessageBox.h"
#include "model/photo_mosaic.h"
#include "resources/photo_mosaic_ids.h"
#include "resources/resources.h"

namespace {

// Sliders and the read-only edits that echo them.
constexpr struct {
  // low and high become each slider's range in OnInitDialog; edit is the read-only edit that shows
  // the slider's value.
  int slider, edit, low, high;
} kSliders[] = {
    {IDC_PM_TILE_CORRECTION, IDC_PM_TILE_CORRECTION_VALUE, 0, 100},
    {IDC_PM_BACKGROUND_CORRECTION, IDC_PM_BACKGROUND_CORRECTION_VALUE, 0, 100},
    {IDC_PM_RANDOMNESS, IDC_PM_RANDOMNESS_VALUE, 1, 100},
    {IDC_PM_WEIGHT_RED, IDC_PM_WEIGHT_RED_VALUE, 0, 100},
    {IDC_PM_WEIGHT_GREEN, IDC_PM_WEIGHT_GREEN_VALUE, 0, 100},
    {IDC_PM_WEIGHT_BLUE, IDC_PM_WEIGHT_BLUE_VALUE, 0, 100},
};

// Enabled only while the first radio button (mode 0) is checked, and disabled for any other choice
// or none.
constexpr int kBestMatchControls[] = {IDC_PM_RANDOMNESS,       IDC_PM_WEIGHT_RED,       IDC_PM_WEIGHT_GREEN,
                                      IDC_PM_WEIGHT_BLUE,      IDC_PM_RANDOMNESS_VALUE, IDC_PM_WEIGHT_RED_VALUE,
                                      IDC_PM_WEIGHT_GREEN_VALUE, IDC_PM_WEIGHT_BLUE_VALUE};

}  // namespace

CPhotoMosaicDialog::CPhotoMosaicDialog(QWidget* parent) : CDialog(IDD_PHOTO_MOSAIC, parent) {}

// Yields 0 for a missing control, an empty edit or text that is not a whole number (" 12 " gives
// 12, "abc" gives 0), so callers cannot tell a typed zero from a bad entry.
int CPhotoMosaicDialog::ReadInt(int id) const {
  const auto* edit = Item<QLineEdit>(id);
  bool ok = false;
  const int v = edit ? edit->text().trimmed().toInt(&ok) : 0;
  return ok ? v : 0;
}

void CPhotoMosaicDialog::WriteInt(int id, int value) {
  if (auto* edit = Item<QLineEdit>(id)) edit->setText(QString::number(value));
}

void CPhotoMosaicDialog::DoDataExchange(CDataExchange* pDX) {
  // The size edits' change handlers are live while the edits are filled.
  if (!connected_) {
    // Set first so that later DoDataExchange calls never connect a second copy of each handler.
    connected_ = true;
    const struct {
      int id;
      void (CPhotoMosaicDialog::*handler)(bool);
      bool width;
    } edits[] = {{IDC_PM_ENLARGED_WIDTH, &CPhotoMosaicDialog::OnChangeEnlarged, true},
                 {IDC_PM_ENLARGED_HEIGHT, &CPhotoMosaicDialog::OnChangeEnlarged, false},
                 {IDC_PM_TILE_WIDTH, &CPhotoMosaicDialog::OnChangeTile, true},
                 {IDC_PM_TILE_HEIGHT, &CPhotoMosaicDialog::OnChangeTile, false}};
    for (const auto& e : edits)
      if (auto* edit = Item<QLineEdit>(e.id))
        connect(edit, &QLineEdit::textChanged, this,
                [this, handler = e.handler, width = e.width] { (this->*handler)(width); });
  }
  DDX_Text(pDX, IDC_PM_BACKGROUND_WIDTH, backgroundWidth);
  DDX_Text(pDX, IDC_PM_BACKGROUND_HEIGHT, backgroundHeight);
  DDX_Text(pDX, IDC_PM_ENLARGED_WIDTH, enlargedWidth);
  // Enlarged sizes must lie in 500..10000 and tile sizes in 10..500 when the values are saved.
  DDV_MinMaxInt(pDX, IDC_PM_ENLARGED_WIDTH, enlargedWidth, 500, 10000);
  DDX_Text(pDX, IDC_PM_ENLARGED_HEIGHT, enlargedHeight);
  DDV_MinMaxInt(pDX, IDC_PM_ENLARGED_HEIGHT, enlargedHeight, 500, 10000);
  DDX_Text(pDX, IDC_PM_FRAME_WIDTH, frameWidth);
  DDX_Text(pDX, IDC_PM_FRAME_HEIGHT, frameHeight);
  DDX_Text(pDX, IDC_PM_TILE_WIDTH, tileWidth);
  DDV_MinMaxInt(pDX, IDC_PM_TILE_WIDTH, tileWidth, 10, 500);
  DDX_Text(pDX, IDC_PM_TILE_HEIGHT, tileHeight);
  DDV_MinMaxInt(pDX, IDC_PM_TILE_HEIGHT, tileHeight, 10, 500);
  DDX_Check(pDX, IDC_PM_KEEP_ENLARGED_ASPECT, keepEnlargedAspect);
  DDX_Check(pDX, IDC_PM_KEEP_TILE_ASPECT, keepTileAspect);
  DDX_Check(pDX, IDC_PM_CORRECT_TILES, correctTiles);
  DDX_Check(pDX, IDC_PM_CORRECT_BACKGROUND, correctBackground);
  DDX_Radio(pDX, IDC_PM_BEST_MATCH, tileSelectMode);
  DDX_Text(pDX, IDC_PM_USABLE_TILES, usableTileCount);
  DDX_Slider(pDX, IDC_PM_TILE_CORRECTION, tileCorrection);
  DDX_Slider(pDX, IDC_PM_BACKGROUND_CORRECTION, backgroundCorrection);
  DDX_Slider(pDX, IDC_PM_RANDOMNESS, randomness);
  DDX_Slider(pDX, IDC_PM_WEIGHT_BLUE, weightBlue);
  DDX_Slider(pDX, IDC_PM_WEIGHT_GREEN, weightGreen);
  DDX_Slider(pDX, IDC_PM_WEIGHT_RED, weightRed);
}

bool CPhotoMosaicDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Cleared so that no guard left set can block the size handlers once the dialog opens.
  enlargedGuard_ = tileGuard_ = false;

  if (auto* list = Item<QListWidget>(IDC_PM_TILE_LIST)) {
    list->clear();
    // Added from the last name to the first, so selecting the last row selects tileNames[0].
    for (int i = static_cast<int>(tileNames.size()) - 1; i >= 0; --i) list->addItem(tileNames[i]);
    if (list->count() > 0) list->setCurrentRow(list->count() - 1);
  }
  OnSelectMethod(false);

  for (const auto& s : kSliders) {
    auto* slider = Item<QSlider>(s.slider);
    if (!slider) continue;
    // The value is read before the range is set and then applied again, so QSlider clamps it into
    // the new range; a randomness of 0 shows as 1, because that range is 1..100.
    const int value = slider->value();
    slider->setRange(s.low, s.high);
    slider->setValue(value);
    // From here on, each slider move is copied into its echo edit; the next line shows the
    // starting value.
    connect(slider, &QSlider::valueChanged, this, [this, edit = s.edit](int v) { WriteInt(edit, v); });
    WriteInt(s.edit, slider->value());
  }

  for (int id : {IDC_PM_CORRECT_TILES, IDC_PM_CORRECT_BACKGROUND})
    if (auto* box = Item<QAbstractButton>(id)) connect(box, &QAbstractButton::toggled, this, [this] { ApplyCheckRules(); });
  ApplyCheckRules();

  if (QButtonGroup* group = FindRadioGroup(this, IDC_PM_BEST_MATCH))
    connect(group, &QButtonGroup::idClicked, this, [this] { OnSelectMethod(true); });
  // The prompt belongs to a choice of the user, not to the opening.
  OnSelectMethod(false);
  return true;
}

void CPhotoMosaicDialog::OnChangeEnlarged(bool width) {
  // Set while this handler writes the partner edit, whose textChanged would otherwise call back
  // here and recompute the first edit from the partner.
  if (enlargedGuard_) return;
  const int base = ReadInt(width ? IDC_PM_BACKGROUND_WIDTH : IDC_PM_BACKGROUND_HEIGHT);
  const int partnerBase = ReadInt(width ? IDC_PM_BACKGROUND_HEIGHT : IDC_PM_BACKGROUND_WIDTH);
  // A zero or unreadable background size in the edited direction leaves both the partner and the
  // total unchanged.
  if (base == 0) return;
  const auto* keep = Item<QAbstractButton>(IDC_PM_KEEP_ENLARGED_ASPECT);
  if (keep && keep->isChecked()) {
    enlargedGuard_ = true;
    // LinkedSize takes the edited size and both background sizes, and its result goes into the
    // other edit of the pair.
    WriteInt(width ? IDC_PM_ENLARGED_HEIGHT : IDC_PM_ENLARGED_WIDTH,
             kp::mosaic::LinkedSize(ReadInt(width ? IDC_PM_ENLARGED_WIDTH : IDC_PM_ENLARGED_HEIGHT), base,
                                    partnerBase));
    enlargedGuard_ = false;
  }
  UpdateTotal();
}

void CPhotoMosaicDialog::OnChangeTile(bool width) {
  if (tileGuard_) return;
  // Tile sizes are linked through the frame sizes in the same way that the enlarged sizes are
  // linked through the background sizes.
  const int base = ReadInt(width ? IDC_PM_FRAME_WIDTH : IDC_PM_FRAME_HEIGHT);
  const int partnerBase = ReadInt(width ? IDC_PM_FRAME_HEIGHT : IDC_PM_FRAME_WIDTH);
  if (base == 0) return;
  const auto* keep = Item<QAbstractButton>(IDC_PM_KEEP_TILE_ASPECT);
  if (keep && keep->isChecked()) {
    tileGuard_ = true;
    WriteInt(width ? IDC_PM_TILE_HEIGHT : IDC_PM_TILE_WIDTH,
             kp::mosaic::LinkedSize(ReadInt(width ? IDC_PM_TILE_WIDTH : IDC_PM_TILE_HEIGHT), base, partnerBase));
    tileGuard_ = false;
  }
  UpdateTotal();
}

void CPhotoMosaicDialog::UpdateTotal() {
  const int total = kp::mosaic::TotalCells(ReadInt(IDC_PM_ENLARGED_WIDTH), ReadInt(IDC_PM_ENLARGED_HEIGHT),
                                           ReadInt(IDC_PM_TILE_WIDTH), ReadInt(IDC_PM_TILE_HEIGHT));
  // A negative result from TotalCells leaves the total that was shown before.
  if (total >= 0) WriteInt(IDC_PM_TOTAL_CELLS, total);
}

void CPhotoMosaicDialog::OnSelectMethod(bool prompt) {
  const QButtonGroup* group = FindRadioGroup(this, IDC_PM_BEST_MATCH);
  // -1 when there is no group or, as QButtonGroup reports, no button is checked, which disables
  // the tile list and every best-match control.
  const int mode = group ? group->checkedId() : -1;
  if (QWidget* list = GetDlgItem(IDC_PM_TILE_LIST)) list->setEnabled(mode == 2);
  auto* correct = Item<QAbstractButton>(IDC_PM_CORRECT_TILES);
  // Choosing mode 1 or 2 needs tile correction, so the user is told and the box is checked, and
  // the slider is then enabled.
  if (prompt && (mode == 1 || mode == 2) && correct && !correct->isChecked()) {
    AfxMessageBox(kCorrectTilesPrompt);
    correct->setChecked(true);
    ApplyCheckRules();
  }
  for (int id : kBestMatchControls)
    if (QWidget* w = GetDlgItem(id)) w->setEnabled(mode == 0);
}

void CPhotoMosaicDialog::ApplyCheckRules() {
  const struct {
    int check, slider, edit;
  } rules[] = {{IDC_PM_CORRECT_TILES, IDC_PM_TILE_CORRECTION, IDC_PM_TILE_CORRECTION_VALUE},
               {IDC_PM_CORRECT_BACKGROUND, IDC_PM_BACKGROUND_CORRECTION, IDC_PM_BACKGROUND_CORRECTION_VALUE}};
  for (const auto& r : rules) {
    const auto* box = Item<QAbstractButton>(r.check);
    // A missing checkbox counts as unchecked and disables its slider and edit.
    const bool on = box && box->isChecked();
    for (int id : {r.slider, r.edit})
      if (QWidget* w = GetDlgItem(id)) w->setEnabled(on);
  }
}
