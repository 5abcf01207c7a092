/*
 * Runs all registered tests in one QApplication; the isolated process is made first and the test
 * settings are applied after.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "isolated_gui_process.h"

int main(int argc, char** argv) {
  kptest::IsolatedGuiProcess process;
  QApplication app(argc, argv);
  process.UseTestSettings();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
