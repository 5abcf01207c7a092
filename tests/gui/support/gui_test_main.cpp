#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "shell_fixture.h"

namespace {

// Tests outside the shell fixture may script dialogs too: answers they leave
// over are dropped before the next test and fail the run.
class LeftoverAnswers : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& test) override {
    for (const std::string& where : kptest::ModalScript::Instance().Drop()) {
      std::fprintf(stderr, "%s.%s: a scripted dialog answer queued at %s was never used\n", test.test_suite_name(),
                   test.name(), where.c_str());
      failed = true;
    }
  }
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  // Settings never touch the user's own profile.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  // An instance key of this process's own: no test talks to another test's or
  // a running program's single-instance socket.
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
  ::testing::InitGoogleTest(&argc, argv);
  auto* leftovers = new LeftoverAnswers;
  ::testing::UnitTest::GetInstance()->listeners().Append(leftovers);  // owned by the list
  const int result = RUN_ALL_TESTS();
  return leftovers->failed ? 1 : result;
}
