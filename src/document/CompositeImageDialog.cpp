/*
 * Lets the user pick an earlier editing step from the main frame's history and shows its picture
 * as a thumbnail. OnInitDialog copies the history rows, keeping each row's step number as item
 * data, selects the current row and reads its picture. Each later change of row is checked: it
 * must be a real step, of the base picture's size, in a readable file. It is then either accepted,
 * which loads the picture and enables OK when it differs from the step shown at open, or undone by
 * RestoreSelection. The caller takes the loaded picture with TakeSelectedPicture.
 */
#include "document/CompositeImageDialog.h"

#include <QEvent>
#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/PaintScope.h"
#include "document/PictavonDoc.h"
#include "document/PictureSizes.h"
#include "image/KpImage.h"
#include "platform/exceptions.h"
#include "resources/resources.h"
#include "views/PainterDC.h"

namespace {

// Each list item keeps its history step under this role; a negative step marks a row without a
// picture.
constexpr int kStepRole = Qt::UserRole;
const char* const kNoStepMessage = "この項目は編集の段階ではないため選択できません。";

}  // namespace

CCompositeImageDialog::CCompositeImageDialog(QWidget* parent) : CDialog(IDD_COMPOSITE_IMAGE, parent) {}

CCompositeImageDialog::~CCompositeImageDialog() = default;

void CCompositeImageDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_COMPOSITE_THUMBNAIL, thumbnail);
  DDX_Control(pDX, IDC_HISTORY_LIST, historyList);
}

bool CCompositeImageDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (historyList) {
    const QSignalBlocker quiet(historyList);
    historyList->clear();
    if (g_pMainFrame) {
      for (int row = 0; row < g_pMainFrame->GetHistoryCount(); ++row) {
        auto* item = new QListWidgetItem(g_pMainFrame->GetHistoryItemText(row));
        item->setData(kStepRole, g_pMainFrame->GetHistoryItemStep(row));
        historyList->addItem(item);
        if (g_pMainFrame->IsHistoryItemSelected(row)) {
          historyList->setCurrentRow(row);
          // initialIndex remembers the step shown at open, so OK is enabled only once another step
          // is chosen.
          initialIndex = selectedIndex = item->data(kStepRole).toInt();
        }
      }
    }
    connect(historyList, &QListWidget::currentRowChanged, this,
            [this] { RunGuarded([this] { OnSelchangeHistoryList(); }); });
  }
  // The thumbnail of the step shown now; a file that cannot be read leaves it empty.
  if (selectedIndex >= 0) ReadStep(selectedIndex, false);
  // The thumbnail's events pass through eventFilter, which lets the dialog paint the picture on
  // it.
  if (thumbnail) thumbnail->installEventFilter(this);
  // OK starts disabled, because the step already shown is no change.
  if (auto* ok = Item<QPushButton>(IDOK)) ok->setEnabled(false);
  return true;
}

int CCompositeImageDialog::RowOfStep(int step) const {
  // Returns -1 for a negative step, a missing list or an unknown step; RestoreSelection then
  // clears the selection.
  if (step < 0 || !historyList) return -1;
  for (int row = 0; row < historyList->count(); ++row)
    if (historyList->item(row)->data(kStepRole).toInt() == step) return row;
  return -1;
}

void CCompositeImageDialog::RestoreSelection() {
  // Blocked so that moving back does not re-enter OnSelchangeHistoryList and run its checks again.
  const QSignalBlocker quiet(historyList);
  const int row = RowOfStep(selectedIndex);
  historyList->setCurrentRow(row);
  if (row < 0) historyList->clearSelection();
}

// picture_ is replaced only after a successful load, so a failed read leaves the previous
// thumbnail; report decides whether the file error is shown to the user.
bool CCompositeImageDialog::ReadStep(int step, bool report) {
  if (!g_pDoc) return false;
  auto picture = std::make_unique<CKpImage>();
  try {
    picture->LoadHistoryToSrc(g_pDoc->GetHistoryFilePath(step));
  } catch (const CFileException&) {
    if (report) ReportException(std::current_exception());
    return false;
  }
  picture->bytesPerPixel = 3;
  picture_ = std::move(picture);
  return true;
}

void CCompositeImageDialog::OnSelchangeHistoryList() {
  const CPictavonDoc* doc = g_pDoc;
  if (!historyList || !doc || !doc->baseImage) return;
  const QListWidgetItem* item = historyList->currentItem();
  if (!item) return;
  const int step = item->data(kStepRole).toInt();
  // A plain text of the list (an opened file, a save) has no picture.
  if (step < 0) {
    AfxMessageBox(kNoStepMessage);
    RestoreSelection();
    return;
  }
  PictureSize size;
  try {
    const std::string path = doc->GetHistoryFilePath(step);
    // Only the width and height are read here, so a step of another size is refused without
    // loading the whole picture.
    size = {doc->baseImage->ReadHistoryWidth(path), doc->baseImage->ReadHistoryHeight(path)};
  } catch (const CFileException&) {
    ReportException(std::current_exception());
    RestoreSelection();
    return;
  }
  // Example: a 640x480 step against an 800x600 base picture is refused, and the earlier row is
  // selected again.
  if (size != SizeOf(*doc->baseImage)) {
    AfxMessageBox(res::LoadString(IDS_STEP_SIZE_DIFFERS));
    RestoreSelection();
    return;
  }
  if (!ReadStep(step, true)) {
    RestoreSelection();
    return;
  }
  selectedIndex = step;
  // Going back to the step shown at open disables OK again.
  if (auto* ok = Item<QPushButton>(IDOK)) ok->setEnabled(selectedIndex != initialIndex);
  if (thumbnail) thumbnail->update();
}

std::unique_ptr<CKpImage> CCompositeImageDialog::TakeSelectedPicture() {
  // Null when no step was selected or no picture was loaded. Otherwise ownership passes to the
  // caller and picture_ is left empty, so a second call also returns null.
  if (selectedIndex < 0 || !picture_ || !picture_->srcPixels) return nullptr;
  return std::move(picture_);
}

bool CCompositeImageDialog::eventFilter(QObject* watched, QEvent* event) {
  // The picture is drawn when the thumbnail gets its paint event; the event then goes on to the
  // base filter.
  if (watched == thumbnail && event->type() == QEvent::Paint) PaintThumbnail();
  return CDialog::eventFilter(watched, event);
}

void CCompositeImageDialog::PaintThumbnail() {
  if (!picture_ || !picture_->srcPixels || picture_->width <= 0 || picture_->height <= 0) return;
  const QRect client = thumbnail->contentsRect();
  // The whole step fits the control, at the scale of the picture being edited.
  const float zoom = std::min(static_cast<float>(client.width()) / static_cast<float>(picture_->width),
                              static_cast<float>(client.height()) / static_cast<float>(picture_->height));
  CPaintScope painting;
  QPainter painter(thumbnail);
  // The origin moves to the corner of the contents, so the drawing starts inside the frame's
  // border.
  painter.translate(client.topLeft());
  CPainterDC dc(painter);
  picture_->DrawSrcZoomed(&dc, zoom);
}
