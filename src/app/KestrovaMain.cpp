#include "app/KestrovaMain.h"

#include <QApplication>
#include <QMainWindow>

int KestrovaMain(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle("Kestrova");
  frame.showMaximized();
  return app.exec();
}
