// The open dialog that shows picture sizes: below the file list, the colour
// depth and size that the selected file's bitmap header gives, and the size
// of the picture being edited.
#pragma once

#include <optional>

#include "app/FileDialog.h"

class CCustomFileDialog : public CFileDialog {
  Q_OBJECT

 public:
  CCustomFileDialog(bool openFileDialog, const QString& defaultExt, const QString& fileName, unsigned flags,
                    const QString& filter, QWidget* parent = nullptr);

  // What the size box reads from the start of a file taken as a bitmap.
  struct BitmapInfo {
    int width;
    int height;
    int bitCount;
  };
  // Nothing when the file cannot be read or is shorter than the two headers.
  static std::optional<BitmapInfo> ReadBitmapInfo(const QString& path);
  // The colour-depth text of a bit count; empty for a count it does not name.
  static QString ColorDepthText(int bitCount);

  // The user selected another file.
  virtual void OnFileNameChange(const QString& path);

 protected:
  bool OnInitDialog() override;
};
