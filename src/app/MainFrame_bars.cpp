// The bottom bar's progress display and the right bar's history and tile list.
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>

#include "app/DialogBar.h"
#include "app/MainFrame.h"
#include "app/PaintScope.h"
#include "document/PictavonDoc.h"
#include "resources/resources.h"
#include "views/DKPView.h"

namespace {

// What a row of the list names.
enum RowKind { kTextRow = 0, kStepRow = 1, kTileRow = 2 };
// Each row carries its kind and its number in two item data roles, so a row keeps naming the same
// step or tile however many rows are inserted or removed around it.
constexpr int kKindRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;

// The value InsertHistoryItem and SelectHistoryItem return when they reject an index.
constexpr int kListError = -1;

// Each bound is cut to 16 bits, with lower in the low half and upper in the high half; for
// example, the range 0..100 packs to 100 << 16 = 6553600.
int PackRange(int lower, int upper) {
  return static_cast<int>((static_cast<unsigned>(lower) & 0xFFFFu) |
                          ((static_cast<unsigned>(upper) & 0xFFFFu) << 16));
}

// Gives the element at index, or fallback when index is negative or past the end, so numbers read
// from rows or passed by callers need no range check of their own.
template <class T>
T ValueAt(const std::vector<T>& values, int index, T fallback) {
  return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[index] : fallback;
}

}  // namespace

// ---- progress display -----------------------------------------------------------------

int CMainFrame::SetProgressRange(int lower, int upper) {
  // Packed before the members change, so the caller gets the range that was in force before this
  // call.
  const int previous = PackRange(progressLower_, progressUpper_);
  progressLower_ = lower;
  progressUpper_ = upper;
  // Re-clamps the kept position into the new range and pushes both to the bar; for example,
  // position 80 under a new range of 0..50 becomes 50.
  SetProgressPos(progressPos_);
  return previous;
}

void CMainFrame::SetProgressPos(int pos) {
  // The control keeps its position inside its range.
  if (progressLower_ <= progressUpper_) pos = std::clamp(pos, progressLower_, progressUpper_);
  progressPos_ = pos;
  ApplyProgress();
}

void CMainFrame::ApplyProgress() {
  // Until the bar exists the values are only kept in the members; the first call after it is made
  // shows them.
  if (!progress_) return;
  // setValue and setRange repaint the bar at once, which inside a paint (a
  // pane's paint recomposes the picture and so steps the progress) would
  // paint into the window under the pane's painter. The position is kept
  // at once; the bar shows the latest after the paint.
  if (CPaintScope::Active()) {
    // At most one deferred apply is pending; further calls in the same paint only update the
    // members, which the deferred call reads when it runs.
    if (progressApplyQueued_) return;
    progressApplyQueued_ = true;
    RunOutsidePaint(this, [this] {
      // The flag is cleared first, so a change arriving after this point can queue a fresh apply.
      progressApplyQueued_ = false;
      ApplyProgress();
    });
    return;
  }
  // Equal bounds also count as an empty range.
  if (progressLower_ < progressUpper_) {
    progress_->setRange(progressLower_, progressUpper_);
    progress_->setValue(progressPos_);
  } else {
    // An empty range shows an empty bar (a 0..0 range would animate).
    progress_->setRange(0, 1);
    progress_->setValue(0);
  }
}

int CMainFrame::GetProgressPos() const { return progressPos_; }

void CMainFrame::SetProgressText(const QString& text) {
  // When the bar yields no such label, the text is dropped.
  if (auto* label = statusBar->Item<QLabel>(IDC_PROGRESS_TEXT)) label->setText(text);
}

void CMainFrame::BeginProgress() {
  // The status text is cleared so the progress text and the bar are shown in its place.
  if (auto* label = statusBar->Item<QLabel>(IDC_STATUS_TEXT)) label->setText(QString());
  if (QWidget* label = statusBar->GetDlgItem(IDC_PROGRESS_TEXT)) label->show();
  progress_->show();
}

bool CMainFrame::IsProgressVisible() const { return progress_ && !progress_->isHidden(); }

void CMainFrame::ShowMosaicCellText() {
  // Without the view or the document, the coordinates fall back to 0.
  const int column = g_pDKPView ? g_pDKPView->hoverColumn : 0;
  const int row = g_pDKPView ? g_pDKPView->hoverRow : 0;
  const int rows = g_pDoc ? g_pDoc->mosaicRows : 0;
  // y counts from the bottom: with 10 rows, hover row 0 shows y=9 and hover row 9 shows y=0.
  if (auto* label = statusBar->Item<QLabel>(IDC_STATUS_TEXT))
    label->setText("x=" + QString::number(column) + " , " + "y=" + QString::number(rows - 1 - row));
}

// ---- rows ----------------------------------------------------------------------------------

void CMainFrame::InsertRow(int row, const QString& text, int kind, int number) {
  // The list owns the item once it is inserted; DeleteHistoryItem frees it again through takeItem.
  auto* item = new QListWidgetItem(text);
  item->setData(kKindRole, kind);
  item->setData(kNumberRole, number);
  historyList->insertItem(row, item);
}

int CMainFrame::InsertHistoryItem(const QString& text, int index) {
  const int count = historyList->count();
  // An index of -1 or of count appends; any other index outside 0..count is rejected and nothing
  // is inserted. For example, with 3 rows, -1 gives row 3.
  if (index < -1 || index > count) return kListError;
  const int row = index == -1 ? count : index;
  InsertRow(row, text, kTextRow, -1);
  return row;
}

int CMainFrame::SelectHistoryItem(int index) {
  // An out-of-range index, including the -1 the find functions return for a miss, clears the
  // current row and the selection rather than leaving an old one.
  if (index < 0 || index >= historyList->count()) {
    historyList->setCurrentRow(-1);
    historyList->clearSelection();
    return kListError;
  }
  historyList->setCurrentRow(index);
  return index;
}

void CMainFrame::DeleteHistoryItem(int index) {
  // takeItem hands the item back to the caller, so deleting it frees the item; an index out of
  // range does nothing.
  if (index >= 0 && index < historyList->count()) delete historyList->takeItem(index);
}

QString CMainFrame::GetHistoryItemText(int index) const {
  // item() gives null for an index out of range, which yields an empty text.
  const QListWidgetItem* item = historyList->item(index);
  return item ? item->text() : QString();
}

int CMainFrame::GetHistoryCount() const { return historyList->count(); }

bool CMainFrame::IsHistoryItemSelected(int index) const {
  const QListWidgetItem* item = historyList->item(index);
  return item && item->isSelected();
}

// Always inserted at row 0, so the newest text stands at the top.
void CMainFrame::AddHistoryText(int, const QString& text) { InsertHistoryItem(text, 0); }

int CMainFrame::ClearHistoryList() {
  // Removes rows of every kind: texts, steps and tiles alike.
  historyList->clear();
  return 0;
}

// ---- history steps -------------------------------------------------------------------

int CMainFrame::FindHistoryStep(int step) const {
  // A negative step never matches, since texts, tiles and rows out of range all report -1.
  if (step < 0) return -1;
  for (int row = 0; row < historyList->count(); ++row)
    if (GetHistoryItemStep(row) == step) return row;
  return -1;
}

int CMainFrame::GetHistoryItemStep(int index) const {
  const QListWidgetItem* item = historyList->item(index);
  // Texts, tiles and indices out of range report -1.
  if (!item || item->data(kKindRole).toInt() != kStepRow) return -1;
  return item->data(kNumberRole).toInt();
}

int CMainFrame::InsertHistoryStep(const QString& name, int step) {
  // Some steps are written without a row: the new row follows the nearest
  // earlier step that has one.
  int row = 0, nearest = -1;
  // Takes the greatest step below the new one. If rows 0..2 name steps 1, 2 and 5, inserting step
  // 3 finds 2 at row 1 and goes to row 2, above step 5's row.
  for (int r = 0; r < historyList->count(); ++r)
    if (const int earlier = GetHistoryItemStep(r); earlier < step && earlier > nearest) {
      nearest = earlier;
      row = r + 1;
    }
  InsertRow(row, name, kStepRow, step);
  return row;
}

// A missing step makes FindHistoryStep return -1, which clears the selection.
int CMainFrame::SelectHistoryStep(int step) { return SelectHistoryItem(FindHistoryStep(step)); }

// A missing step deletes nothing.
void CMainFrame::DeleteHistoryStep(int step) { DeleteHistoryItem(FindHistoryStep(step)); }

// ---- tiles ---------------------------------------------------------------------------

QString CMainFrame::FormatTileEntry(int, int tile, int used) const {
  // The count and the name fall back to 0 and an empty name for a tile outside the document's
  // tables, or when there is no document.
  const int count = g_pDoc ? ValueAt(g_pDoc->tileUseCount, tile, 0) : 0;
  const QString name =
      g_pDoc && tile >= 0 && tile < g_pDoc->tileNames.size() ? g_pDoc->tileNames[tile] : QString();
  // A used tile with count 42 named "a" gives "○   000042   a"; an unused one starts with ×.
  return QString(used ? "○" : "×") + "   " + QString::asprintf("%06d", count) + "   " + name;
}

int CMainFrame::FindTileEntry(int tile) const {
  for (int row = 0; row < historyList->count(); ++row) {
    const QListWidgetItem* item = historyList->item(row);
    // Only tile rows match, so a step row with the same number is never taken; the topmost match
    // wins.
    if (item->data(kKindRole).toInt() == kTileRow && item->data(kNumberRole).toInt() == tile)
      return row;
  }
  return -1;
}

void CMainFrame::RewriteTileRow(int row) {
  // In place: taking the row out and back in made the list lay every row out
  // again, as a changed text does once.
  QListWidgetItem* item = historyList->item(row);
  const int tile = item->data(kNumberRole).toInt();
  // The used flag comes from the document and not from the row; a tile outside tileUsed shows as
  // ×.
  item->setText(FormatTileEntry(row, tile, g_pDoc ? ValueAt(g_pDoc->tileUsed, tile, 0) : 0));
}

// The new row goes to the top and is shown as used, whatever tileUsed holds; later rewrites read
// the flag.
void CMainFrame::AddTileEntry(int tile) { InsertRow(0, FormatTileEntry(0, tile, 1), kTileRow, tile); }

void CMainFrame::UpdateTileEntry(int tile) {
  const int row = FindTileEntry(tile);
  // An unknown tile changes nothing, not even the selection.
  if (row < 0) return;
  RewriteTileRow(row);
  SelectHistoryItem(row);
}

void CMainFrame::UpdateTileEntries(const std::vector<char>& marked) {
  for (int row = 0; row < historyList->count(); ++row) {
    const QListWidgetItem* item = historyList->item(row);
    // marked is indexed by tile number, and tiles beyond its size count as unmarked; no row is
    // selected here.
    if (item->data(kKindRole).toInt() == kTileRow && ValueAt(marked, item->data(kNumberRole).toInt(), char{0}))
      RewriteTileRow(row);
  }
}

void CMainFrame::SelectTileEntry(int tile) {
  const int row = FindTileEntry(tile);
  // Unlike SelectHistoryItem, an unknown tile leaves the current selection as it is.
  if (row >= 0) SelectHistoryItem(row);
}

void CMainFrame::OnDblclkTileList() {
  // Ignored while there is no document or it is busy.
  if (!g_pDoc || g_pDoc->busy) return;
  const int row = historyList->currentRow();
  // The row must be current and also selected.
  if (row < 0 || !historyList->item(row)->isSelected()) return;
  const QListWidgetItem* item = historyList->item(row);
  if (item->data(kKindRole).toInt() != kTileRow) return;
  const int tile = item->data(kNumberRole).toInt();
  // A tile outside tileUsed is left alone.
  if (tile < 0 || static_cast<std::size_t>(tile) >= g_pDoc->tileUsed.size()) return;
  int& used = g_pDoc->tileUsed[tile];
  // Turns 0 into 1 and any other value into 0.
  used = used == 0 ? 1 : 0;
  RewriteTileRow(row);
  SelectHistoryItem(row);
}

void CMainFrame::ResizeHistoryList() {
  // The list is kept 3 pixels narrower than the bar; nothing happens before both exist.
  if (historyBar && historyList)
    historyList->setGeometry(0, 0, historyBar->width() - 3, historyBar->height());
}
