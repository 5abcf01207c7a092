// Helpers for tests of the program shell: message boxes recorded instead of
// shown, modal dialogs driven from a timer, the program started in-process.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/GuiHost.h"
#include "app/MessageBox.h"
#include "app/PictavonApp.h"
#include "resources/resources.h"

namespace kptest {

// Records every message box; each one is answered with `answer`.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int answer = IDOK) : answer(answer) {
    previous_ = SetMessageBoxHook([this](const QString& text, int type) {
      texts.push_back(text);
      types.push_back(type);
      return this->answer;
    });
  }
  ~MessageBoxRecorder() { SetMessageBoxHook(previous_); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  int answer;
  std::vector<QString> texts;
  std::vector<int> types;

 private:
  MessageBoxHook previous_;
};

// Runs fn on the next modal dialog as soon as it is up.
inline void OnNextModal(std::function<void(QWidget*)> fn) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, fn] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      fn(modal);
    }
  });
  timer->start();
}

inline void ClearProfile() {
  QSettings settings(res::LoadString(IDS_COMPANY_KEY), res::LoadString(AFX_IDS_APP_TITLE));
  settings.clear();
  settings.sync();
}

// Starts the program in this process with an empty profile and shuts it down
// after the test. A fixture that derives from it returns from its own SetUp
// when HasFatalFailure() says the program did not start.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearProfile();
    PrepareProfile();
    // Tests stop loops after a number of rows: every row pumps here.
    CGuiHost::SetPumpInterval(0);
    ASSERT_TRUE(theApp.InitInstance({"kestrova"}))
        << "the program did not start (another instance holds the single-instance socket?)";
  }
  void TearDown() override {
    theApp.ExitInstance();
    CGuiHost::SetPumpInterval(CGuiHost::kPumpIntervalMs);
  }
  // Profile values the start-up should find.
  virtual void PrepareProfile() {}
};

}  // namespace kptest
