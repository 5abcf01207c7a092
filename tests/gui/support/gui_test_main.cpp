#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "isolated_gui_process.h"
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
  kptest::IsolatedGuiProcess process;
  QApplication app(argc, argv);
  process.UseTestSettings();
  ::testing::InitGoogleTest(&argc, argv);
  auto* leftovers = new LeftoverAnswers;
  ::testing::UnitTest::GetInstance()->listeners().Append(leftovers);  // owned by the list
  const int result = RUN_ALL_TESTS();
  return leftovers->failed ? 1 : result;
}
