// Helpers for tests of the program shell: message boxes recorded instead of
// shown, modal dialogs driven from a timer, the program started in-process.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "app/FileDialog.h"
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

// Scripted answers to modal dialogs. Answers are used in the order they were
// queued, each on the next modal dialog that comes up and that it fits; a
// dialog is answered once per showing, so an answer queued for a later dialog
// never takes one that is already answered. Answers left over at the end of a
// test fail it and are dropped: none can take a later test's dialog.
class ModalScript : public QObject {
 public:
  static ModalScript& Instance() {
    static ModalScript script;
    return script;
  }
  void Add(std::function<bool(QWidget*)> fits, std::function<void(QWidget*)> fn, std::source_location where) {
    if (!timer_) {
      timer_ = new QTimer(qApp);
      timer_->setInterval(10);
      QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
    }
    queue_.push_back({std::move(fits), std::move(fn), where});
    timer_->start();
  }
  // Drops the answers not used and says where each was queued.
  std::vector<std::string> Drop() {
    std::vector<std::string> left;
    for (const Answer& a : queue_) left.push_back(std::string(a.where.file_name()) + ":" + std::to_string(a.where.line()));
    queue_.clear();
    for (QObject* w : answered_) w->removeEventFilter(this);
    answered_.clear();
    if (timer_) timer_->stop();
    return left;
  }

 private:
  struct Answer {
    std::function<bool(QWidget*)> fits;
    std::function<void(QWidget*)> fn;
    std::source_location where;
  };
  bool Answered(QWidget* modal) const {
    return std::find(answered_.begin(), answered_.end(), modal) != answered_.end();
  }
  // Hiding ends a showing: the same dialog shown again is a new one to answer.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      std::erase(answered_, watched);
      watched->removeEventFilter(this);
    }
    return false;
  }
  void Poll() {
    if (queue_.empty()) {
      timer_->stop();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || Answered(modal) || !queue_.front().fits(modal)) return;
    Answer answer = std::move(queue_.front());
    queue_.pop_front();
    answered_.push_back(modal);
    modal->installEventFilter(this);
    QObject::connect(modal, &QObject::destroyed, this, [this](QObject* w) { std::erase(answered_, w); });
    const bool failedBefore = ::testing::Test::HasFatalFailure();
    QPointer<QWidget> guard(modal);
    answer.fn(modal);  // may queue more answers and answer nested dialogs
    // An answer that stopped on a failed assertion would leave its dialog up for ever.
    if (!failedBefore && ::testing::Test::HasFatalFailure() && guard && guard->isVisible())
      if (auto* dialog = qobject_cast<QDialog*>(guard.data())) dialog->reject();
  }
  QTimer* timer_ = nullptr;
  std::deque<Answer> queue_;
  std::vector<QObject*> answered_;  // each leaves the list when hidden or destroyed
};

// Runs fn on the next modal dialog as soon as it is up.
inline void OnNextModal(std::function<void(QWidget*)> fn,
                        std::source_location where = std::source_location::current()) {
  ModalScript::Instance().Add([](QWidget*) { return true; }, std::move(fn), where);
}

// Runs fn on the next modal dialog of class T once it is up.
template <class T>
void OnNextModalOf(std::function<void(T*)> fn, std::source_location where = std::source_location::current()) {
  ModalScript::Instance().Add([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                              [fn = std::move(fn)](QWidget* w) { fn(qobject_cast<T*>(w)); }, where);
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
    CFileDialog::ForgetLastFolders();
    PrepareProfile();
    // Tests stop loops after a number of rows: every row pumps here.
    CGuiHost::SetPumpInterval(0);
    ASSERT_TRUE(theApp.InitInstance(QStringList{"kestrova"} + CommandLine()))
        << "the program did not start (another instance holds the single-instance socket?)";
  }
  void TearDown() override {
    for (const std::string& where : ModalScript::Instance().Drop())
      ADD_FAILURE() << "a scripted dialog answer queued at " << where << " was never used";
    theApp.ExitInstance();
    CGuiHost::SetPumpInterval(CGuiHost::kPumpIntervalMs);
  }
  // Profile values the start-up should find.
  virtual void PrepareProfile() {}
  // What follows the program's name on its command line.
  virtual QStringList CommandLine() { return {}; }
};

}  // namespace kptest
