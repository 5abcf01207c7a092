// A process of the program's windows that keeps away from the user's own
// settings and from every other process's single-instance socket, offscreen
// unless told otherwise. Made before the QApplication; UseTestSettings once
// the application exists.
#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kptest {

class IsolatedGuiProcess {
 public:
  IsolatedGuiProcess() {
    // Settings never touch the user's own profile.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    // An instance key of this process's own: no test talks to another test's
    // or a running program's single-instance socket.
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  void UseTestSettings() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path());
  }

 private:
  QTemporaryDir config_;
  QTemporaryDir runtime_;
};

}  // namespace kptest
