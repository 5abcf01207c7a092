#include "app/KestrovaMain.h"

#include <QApplication>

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

}  // namespace

int KestrovaMain(int argc, char** argv) {
  CKestrovaApplication app(argc, argv);
  InstallFontSubstitutions();
  // Menus, bars and boxes use the dialogs' Japanese font.
  QApplication::setFont(MapDialogFont("ＭＳ Ｐゴシック", 9));
  QApplication::setWindowIcon(res::AppIcon());

  if (!theApp.InitInstance(QApplication::arguments())) return theApp.ExitInstance();
  QApplication::exec();
  return theApp.ExitInstance();
}
