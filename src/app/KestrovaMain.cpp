#include "app/KestrovaMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/CommandRouting.h"
#include "app/DialogBuilder.h"
#include "app/PictavonApp.h"
#include "app/TerminateSignals.h"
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
  InstallTerminateSignalHandlers(&app);

  if (!theApp.InitInstance(QApplication::arguments())) return theApp.ExitInstance();
  QApplication::exec();
  return theApp.ExitInstance();
}
