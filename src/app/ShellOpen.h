// Opening files, programs and web pages with the desktop, without ever
// building a command string from a path.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens a document with its application. Returns a value above 32 on
// success, 2 when the file does not exist, 31 when nothing could open it.
int ShellOpenPath(const QString& path);
// Starts a program file, with the same results.
int ShellStartProgram(const QString& path);
// Opens a web address in the browser; above 32 on success.
int ShellOpenUrl(const QString& url);

// Tests replace the desktop: the hook gets the path or address and returns
// the result. An empty function restores the desktop.
using ShellOpenHook = std::function<int(const QString& target)>;
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);

// Tests may also keep the real look-up of files and replace only the
// desktop's opening of a found file or an address: the hook gets the address
// and returns whether it opened. An empty function restores the desktop.
using DesktopOpenHook = std::function<bool(const QUrl& url)>;
DesktopOpenHook SetDesktopOpenHook(DesktopOpenHook hook);
