// Dialog 202 "コマ撮り設定": the interval, the frame folder with the free space
// of its drive, the file-name prefix and the three stop conditions.
#pragma once

#include <QString>
#include <cstdint>

#include "app/Dialog.h"

class CCaptureSettingsDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CCaptureSettingsDialog(QWidget* parent = nullptr);

  // In declared order; the command fills them and reads them back on OK.
  int folderChosen = 0;
  int stopFreeGB = 0;
  int stopCount = 0;
  int stopMinutes = 0;
  QString frameFolder;
  int captureInterval = 0;
  int stopOnDisk = 0;
  int stopOnCount = 0;
  int stopOnTime = 0;
  QString capturePrefix;

  // The free-space label's text for that many bytes free.
  static QString FreeSpaceText(std::uint64_t bytes);
  // Why a prefix cannot name frame files; empty when it can.
  static QString PrefixProblem(const QString& prefix);

  static constexpr int kMaxPrefixLength = 20;
  // The label's template text, kept when the free space cannot be asked.
  static constexpr const char* kFreeSpaceUnknown = "ディスクドライブの空き容量・・・＞";

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;

 private:
  void OnBrowse();
  // The folder chooser; a chosen folder becomes frameFolder.
  void BrowseForFolder();
  void ShowFreeSpace();
  void OnStopOnCount();
  void OnStopOnTime();
  void OnStopOnDisk();
  // An edit is enabled while its check box is on.
  void FollowCheck(int check, int edit);
  void EnableOk();
};
