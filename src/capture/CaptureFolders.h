// The folder chooser of the capture and the photo mosaic.
#pragma once

#include <QString>

class QWidget;

namespace capture {

// The folder the user picks under that title; empty when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& title);

inline constexpr const char* kFrameFolderTitle = "コマ画像を保存するフォルダを指定してください。";

}  // namespace capture
