/*
 * Opens files, programs and addresses through the desktop or as a detached process, and returns
 * status codes in the header's scheme. A test hook for the whole call skips every check, while the
 * narrower desktop hook replaces only the final open. Both hooks live in function-local statics,
 * and each setter returns the previous hook so it can be restored.
 */
#include "app/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;
constexpr int kOpened = 42;

ShellOpenHook& Hook() {
  static ShellOpenHook hook;
  return hook;
}

DesktopOpenHook& DesktopHook() {
  static DesktopOpenHook hook;
  return hook;
}

bool OpenOnDesktop(const QUrl& url) { return DesktopHook() ? DesktopHook()(url) : QDesktopServices::openUrl(url); }

}  // namespace

DesktopOpenHook SetDesktopOpenHook(DesktopOpenHook hook) {
  DesktopOpenHook previous = std::move(DesktopHook());
  DesktopHook() = std::move(hook);
  return previous;
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) {
  ShellOpenHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

int ShellOpenPath(const QString& path) {
  if (Hook()) return Hook()(path);
  const QFileInfo info(path);
  // Directories, like missing paths, give kFileNotFound.
  if (!info.isFile()) return kFileNotFound;
  return OpenOnDesktop(QUrl::fromLocalFile(info.absoluteFilePath())) ? kOpened : kNoAssociation;
}

int ShellStartProgram(const QString& path) {
  if (Hook()) return Hook()(path);
  const QFileInfo info(path);
  if (!info.isFile()) return kFileNotFound;
  // Starts the program with no arguments, working in the program's own folder.
  return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath()) ? kOpened
                                                                                    : kNoAssociation;
}

int ShellOpenUrl(const QString& url) {
  if (Hook()) return Hook()(url);
  return OpenOnDesktop(QUrl(url)) ? kOpened : kNoAssociation;
}
