// The dialog of composition mode that picks the earlier step to lay under
// the current picture: the rows of the history list, and a thumbnail of the
// chosen step.
#pragma once

#include <memory>

#include "app/Dialog.h"

class CKpImage;
class QFrame;
class QListWidget;

class CCompositeImageDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CCompositeImageDialog(QWidget* parent = nullptr);
  ~CCompositeImageDialog() override;

  // Rows name steps explicitly, so these are step numbers, not rows: the
  // step selected in the right bar when the dialog opened and the step
  // chosen; -1 for none.
  int initialIndex = -1;
  int selectedIndex = -1;
  QFrame* thumbnail = nullptr;
  QListWidget* historyList = nullptr;

  // The chosen step, read from its file into a picture of its own
  // (srcPixels, with the file's size); null when none could be read.
  std::unique_ptr<CKpImage> TakeSelectedPicture();

  // A new row was selected.
  void OnSelchangeHistoryList();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintThumbnail();
  // Reads step into the thumbnail picture; false (after the file error's
  // message) when its file cannot be read.
  bool ReadStep(int step, bool report);
  // Puts the list's selection back on the row of selectedIndex.
  void RestoreSelection();
  int RowOfStep(int step) const;

  std::unique_ptr<CKpImage> picture_;
};
