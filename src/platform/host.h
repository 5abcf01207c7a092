// What long image operations need from the program around them.
//
// Core code never reaches into windows: it reports progress, lets the user
// interface breathe, reads the abort flag and tells the user things through
// the host installed here. The GUI installs its own; without one, a quiet
// host is used that never aborts.
#pragma once

#include <string>

namespace kp {

class LongOpHost {
 public:
  virtual ~LongOpHost() = default;

  // Progress display of the bottom bar.
  virtual int GetProgressPos() = 0;
  virtual void SetProgressPos(int pos) = 0;
  virtual void SetProgressRange(int lower, int upper) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void BeginProgress() = 0;
  virtual bool IsProgressVisible() = 0;

  // Serves pending user-interface events.
  virtual void PumpMessages() = 0;
  // Keeps user input away from the main window while an operation runs.
  virtual void DisableFrame() = 0;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  // The document's busy flag: cleared by the abort button.
  virtual bool IsBusy() = 0;

  // An OK box with a fixed text.
  virtual void MessageBox(const std::string& text) = 0;
};

// The installed host (never null).
LongOpHost& Host();
// Installs a host; nullptr restores the quiet one. Returns the previous host
// (nullptr when the quiet one was installed).
LongOpHost* SetHost(LongOpHost* host);

// For its life, installed in place of the host in force, to which it passes
// everything; a derived host changes what it overrides.
class ForwardingHost : public LongOpHost {
 public:
  ForwardingHost();
  ~ForwardingHost() override;
  ForwardingHost(const ForwardingHost&) = delete;
  ForwardingHost& operator=(const ForwardingHost&) = delete;

  int GetProgressPos() override { return inner_.GetProgressPos(); }
  void SetProgressPos(int pos) override { inner_.SetProgressPos(pos); }
  void SetProgressRange(int lower, int upper) override { inner_.SetProgressRange(lower, upper); }
  void SetProgressText(const std::string& text) override { inner_.SetProgressText(text); }
  void BeginProgress() override { inner_.BeginProgress(); }
  bool IsProgressVisible() override { return inner_.IsProgressVisible(); }
  void PumpMessages() override { inner_.PumpMessages(); }
  void DisableFrame() override { inner_.DisableFrame(); }
  void BeginWaitCursor() override { inner_.BeginWaitCursor(); }
  void EndWaitCursor() override { inner_.EndWaitCursor(); }
  bool IsBusy() override { return inner_.IsBusy(); }
  void MessageBox(const std::string& text) override { inner_.MessageBox(text); }

 private:
  LongOpHost& inner_;
  LongOpHost* previous_;
};

// For the life of the object, the calling thread (a worker of a long
// operation) sees a quiet host of its own that never aborts; the installed
// host stays with the user-interface thread.
class QuietThreadHost {
 public:
  QuietThreadHost();
  ~QuietThreadHost();
  QuietThreadHost(const QuietThreadHost&) = delete;
  QuietThreadHost& operator=(const QuietThreadHost&) = delete;

 private:
  LongOpHost* previous_;
};

// The per-row step of a long image operation: progress + n, pump, frame
// disabled, wait cursor on, progress shown when hidden. The wait cursor is
// released by EndRowStep after the row's work (RowStep does both).
void StepRowProgress(int n = 1);
void EndRowStep();
void PumpMessages();
// progress position + n alone.
void AdvanceProgress(int n = 1);

// The abortable row step: pump, then test busy. On abort shows
// "処理を中止しました。" and returns false.
bool AbortableRowStep();

// Holds the wait cursor for one row, as the frame step asks.
class RowStep {
 public:
  explicit RowStep(int n = 1) { StepRowProgress(n); }
  ~RowStep() { EndRowStep(); }
  RowStep(const RowStep&) = delete;
  RowStep& operator=(const RowStep&) = delete;
};

// Set when the program was asked to end (a terminate signal): a running long
// operation stops as if aborted and nobody is asked anything any more. Safe
// to set from a signal handler.
void SetShutdownRequested(bool requested);
bool ShutdownRequested();

// The message every abortable loop shows when the user stopped it.
inline constexpr const char* kAbortedMessage = "処理を中止しました。";

}  // namespace kp
