/*
 * Runs the interval-capture settings dialog. DoDataExchange moves the interval, frame folder,
 * prefix, the three stop check boxes and their limits between the public fields and the controls.
 * On the way back it refuses out-of-range numbers and a prefix that could reach outside the
 * folder. On open, the free-space label and the enabled state of each limit edit follow the
 * fields. Afterwards each limit edit tracks its check box, OK is enabled only while folderChosen
 * is nonzero, and Browse updates the folder, the label and folderChosen together.
 */
#include "capture/CaptureSettingsDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/MessageBox.h"
#include "capture/CaptureFolders.h"
#include "document/PictavonDoc.h"
#include "resources/capture_ids.h"
#include "resources/resources.h"

namespace {

// Refuses the edit's text with the message, the edit focused.
void RefuseText(CDataExchange* pDX, int id, const QString& message) {
  AfxMessageBox(message);
  // The edit gets focus with its text selected, so the user can type straight over the refused
  // prefix.
  if (auto* edit = pDX->m_pDlgWnd->Item<QLineEdit>(id)) {
    edit->setFocus();
    edit->selectAll();
  }
  pDX->Fail();
}

}  // namespace

CCaptureSettingsDialog::CCaptureSettingsDialog(QWidget* parent) : CDialog(IDD_CAPTURE_SETTINGS, parent) {
  OnCommand(IDC_CS_BROWSE, [this] { OnBrowse(); });
  OnCommand(IDC_CS_STOP_ON_COUNT, [this] { OnStopOnCount(); });
  OnCommand(IDC_CS_STOP_ON_TIME, [this] { OnStopOnTime(); });
  OnCommand(IDC_CS_STOP_ON_DISK, [this] { OnStopOnDisk(); });
}

// The first problem found is returned: a 25-character prefix gets the length message even if it
// also holds a slash. An empty prefix passes.
QString CCaptureSettingsDialog::PrefixProblem(const QString& prefix) {
  if (prefix.size() > kMaxPrefixLength)
    return QString("保存ファイル名は%1文字以内で入力してください。").arg(kMaxPrefixLength);
  // The prefix names a file inside the frame folder, never another folder.
  if (prefix.contains('/') || prefix.contains('\\') || prefix.contains(".."))
    return "保存ファイル名に「/」「\\」「..」は使えません。";
  return {};
}

void CCaptureSettingsDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_CS_STOP_FREE_GB, stopFreeGB);
  DDV_MinMaxInt(pDX, IDC_CS_STOP_FREE_GB, stopFreeGB, 1, 100);
  DDX_Text(pDX, IDC_CS_STOP_COUNT, stopCount);
  DDV_MinMaxInt(pDX, IDC_CS_STOP_COUNT, stopCount, 1, 20000);
  DDX_Text(pDX, IDC_CS_STOP_MINUTES, stopMinutes);
  DDV_MinMaxInt(pDX, IDC_CS_STOP_MINUTES, stopMinutes, 1, 180);
  DDX_Text(pDX, IDC_CS_FOLDER, frameFolder);
  DDX_Text(pDX, IDC_CS_INTERVAL, captureInterval);
  DDV_MinMaxInt(pDX, IDC_CS_INTERVAL, captureInterval, 100, 600000);
  DDX_Check(pDX, IDC_CS_STOP_ON_DISK, stopOnDisk);
  DDX_Check(pDX, IDC_CS_STOP_ON_COUNT, stopOnCount);
  DDX_Check(pDX, IDC_CS_STOP_ON_TIME, stopOnTime);
  DDX_Text(pDX, IDC_CS_PREFIX, capturePrefix);
  // The prefix is checked only when controls are read back into the fields, not when the fields
  // fill the controls.
  if (pDX->m_bSaveAndValidate) {
    const QString problem = PrefixProblem(capturePrefix);
    if (!problem.isEmpty()) RefuseText(pDX, IDC_CS_PREFIX, problem);
  }
}

bool CCaptureSettingsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowFreeSpace();
  // Run after the base class has set up the controls, so each limit edit starts enabled exactly
  // when its check box was loaded as on.
  OnStopOnCount();
  OnStopOnTime();
  OnStopOnDisk();
  EnableOk();
  return true;
}

void CCaptureSettingsDialog::FollowCheck(int check, int edit) {
  const auto* box = Item<QAbstractButton>(check);
  // A check box that cannot be found counts as off, so the edit is disabled.
  if (QWidget* control = GetDlgItem(edit)) control->setEnabled(box && box->isChecked());
}

void CCaptureSettingsDialog::OnStopOnCount() { FollowCheck(IDC_CS_STOP_ON_COUNT, IDC_CS_STOP_COUNT); }
void CCaptureSettingsDialog::OnStopOnTime() { FollowCheck(IDC_CS_STOP_ON_TIME, IDC_CS_STOP_MINUTES); }
void CCaptureSettingsDialog::OnStopOnDisk() { FollowCheck(IDC_CS_STOP_ON_DISK, IDC_CS_STOP_FREE_GB); }

void CCaptureSettingsDialog::EnableOk() {
  if (QWidget* ok = GetDlgItem(IDOK)) ok->setEnabled(folderChosen != 0);
}

QString CCaptureSettingsDialog::FreeSpaceText(std::uint64_t bytes) {
  // Integer division by 2^30 truncates: 5,368,709,119 bytes, one byte under 5 GiB, shows as 4GB.
  return "ディスクドライブの空き容量　・・・＞　" + QString::number(bytes / 1073741824u) + "GB";
}

void CCaptureSettingsDialog::ShowFreeSpace() {
  auto* label = Item<QLabel>(IDC_CS_FREE_SPACE);
  if (!label) return;
  // Without a document there is no answer either, and the label keeps its template text.
  const std::optional<std::uint64_t> bytes = g_pDoc ? g_pDoc->QueryDiskSpace(frameFolder, 1) : std::nullopt;
  // Without an answer the label keeps saying what it shows, not a number.
  label->setText(bytes ? FreeSpaceText(*bytes) : QString(kFreeSpaceUnknown));
}

void CCaptureSettingsDialog::BrowseForFolder() {
  const QString folder = capture::BrowseForFolder(this, capture::kFrameFolderTitle);
  if (!folder.isEmpty()) frameFolder = folder;
}

void CCaptureSettingsDialog::OnBrowse() {
  BrowseForFolder();
  auto* edit = Item<QLineEdit>(IDC_CS_FOLDER);
  if (edit) edit->setText(frameFolder);
  ShowFreeSpace();
  // Decided by the edit's text rather than by the chooser's result: cancelling keeps the earlier
  // folder, and a folder that was already there still counts as chosen.
  folderChosen = edit && !edit->text().isEmpty();
  EnableOk();
}
