#include "app/KestrovaMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "app/CommandRouting.h"
#include "app/DialogBuilder.h"
#include "app/PictavonApp.h"
#include "resources/resources.h"

namespace {

// No exception leaves an event handler: it is reported and the program goes on.
class CKestrovaApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    bool result = false;
    RunGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
  }
};

int g_signalPipe[2] = {-1, -1};

void OnTerminateSignal(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &c, 1);
}

// A terminate, interrupt or hang-up signal ends the event loop, so the
// program shuts down the normal way and the document removes its working
// folder with its temporary files.
void QuitOnTerminateSignals(QApplication& app) {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char c;
    while (::read(g_signalPipe[0], &c, 1) > 0) {
    }
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = OnTerminateSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

// The program speaks Japanese: the framework's own dialogs (file, colour,
// print) and their buttons follow.
void UseJapaneseForFrameworkDialogs(QApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace

int KestrovaMain(int argc, char** argv) {
  CKestrovaApplication app(argc, argv);
  InstallFontSubstitutions();
  UseJapaneseForFrameworkDialogs(app);
  // Menus, bars and boxes use the dialogs' Japanese font.
  QApplication::setFont(MapDialogFont("ＭＳ Ｐゴシック", 9));
  QApplication::setWindowIcon(res::AppIcon());
  QuitOnTerminateSignals(app);

  if (!theApp.InitInstance(QApplication::arguments())) return theApp.ExitInstance();
  QApplication::exec();
  return theApp.ExitInstance();
}
