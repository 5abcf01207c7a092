#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

TEST(GuiHarness, RunsHeadless) {
  QMainWindow w;
  w.setWindowTitle("Kestrova");
  w.show();
  EXPECT_EQ(QApplication::platformName(), "offscreen");
  EXPECT_EQ(w.windowTitle(), "Kestrova");
}
