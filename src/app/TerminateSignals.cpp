#include "app/TerminateSignals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "document/PictavonDoc.h"
#include "platform/host.h"
#include "views/PictavonView.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_signalPipe[2] = {-1, -1};
QPointer<QSocketNotifier> g_notifier;

void OnTerminateSignal(int) {
  // Loops that test the host's busy flag stop at their next row even before
  // the event below is served.
  kp::SetShutdownRequested(true);
  const char c = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &c, 1);
}

// Served by the next pump: inside a long operation's row or in the main loop.
void EndProgram() {
  char c;
  while (::read(g_signalPipe[0], &c, 1) > 0) {
  }
  if (g_pDoc && g_pDoc->busy && g_pView) g_pView->OnAbortProcessing(0, 0);
  // Ends the main loop once the running command returns; a modal dialog that
  // is up ends as cancelled.
  QCoreApplication::exit(0);
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

}  // namespace

void InstallTerminateSignalHandlers(QObject* owner) {
  if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  delete g_notifier.data();
  g_notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
  QObject::connect(g_notifier.data(), &QSocketNotifier::activated, g_notifier.data(), EndProgram);
  SetHandler(OnTerminateSignal);
}

void RemoveTerminateSignalHandlers() {
  SetHandler(SIG_DFL);
  delete g_notifier.data();
}
