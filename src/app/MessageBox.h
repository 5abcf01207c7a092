// Message boxes with the application's title, as the framework shows them.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Box types (button sets).
inline constexpr int MB_OK = 0;
inline constexpr int MB_OKCANCEL = 1;
inline constexpr int MB_YESNO = 4;

// Shows a modal box owned by the main window; returns IDOK, IDCANCEL, IDYES or IDNO.
int AfxMessageBox(const QString& text, int type = MB_OK);

// Tests replace the modal box: the hook gets the text and type and returns
// the button pressed. An empty function restores the real box.
using MessageBoxHook = std::function<int(const QString& text, int type)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
