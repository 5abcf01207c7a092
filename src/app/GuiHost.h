// The long-operation host of the program: progress in the bottom bar,
// events served per row, the frame disabled, the wait cursor, the busy flag
// of the document and message boxes with the application's title.
#pragma once

#include "platform/host.h"

class CGuiHost final : public kp::LongOpHost {
 public:
  // Installs itself as the core's host; the destructor restores the previous one.
  CGuiHost();
  ~CGuiHost() override;
  CGuiHost(const CGuiHost&) = delete;
  CGuiHost& operator=(const CGuiHost&) = delete;

  int GetProgressPos() override;
  void SetProgressPos(int pos) override;
  void SetProgressRange(int lower, int upper) override;
  void SetProgressText(const std::string& text) override;
  void BeginProgress() override;
  bool IsProgressVisible() override;
  void PumpMessages() override;
  void DisableFrame() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  bool IsBusy() override;
  void MessageBox(const std::string& text) override;

  // Drops every wait cursor still held (after a failed command).
  static void ResetWaitCursor();

  // Rows pump events only when this much time has passed since the last
  // pump: the window stays live and 中止 answers within a frame, while a
  // row of a few microseconds does not pay for a pass of the event loop.
  // The first row after the event loop went idle always pumps; the loop
  // itself serves what comes after the last. 0 pumps on every row.
  static constexpr int kPumpIntervalMs = 5;
  static void SetPumpInterval(int ms);

 private:
  kp::LongOpHost* previous_;
};

// The application's wait cursor, counted like the framework's.
void BeginWaitCursor();
void EndWaitCursor();
