// A long-operation host for tests: counts what core code asks of the
// program and can clear the busy flag after a number of pumps.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace kptest {

class FakeHost : public kp::LongOpHost {
 public:
  FakeHost() { previous_ = kp::SetHost(this); }
  ~FakeHost() override { kp::SetHost(previous_); }

  int GetProgressPos() override { return pos; }
  void SetProgressPos(int p) override {
    pos = p;
    ++posSets;
  }
  void SetProgressRange(int lower, int upper) override {
    rangeLower = lower;
    rangeUpper = upper;
  }
  void SetProgressText(const std::string& text) override { progressText = text; }
  void BeginProgress() override {
    progressVisible = true;
    ++beginProgressCalls;
  }
  bool IsProgressVisible() override { return progressVisible; }
  void PumpMessages() override {
    ++pumps;
    if (abortAfterPumps >= 0 && pumps > abortAfterPumps) busy = false;
  }
  void DisableFrame() override { ++frameDisables; }
  void BeginWaitCursor() override { ++waitDepth; }
  void EndWaitCursor() override { --waitDepth; }
  bool IsBusy() override { return busy; }
  void MessageBox(const std::string& text) override { messages.push_back(text); }

  int pos = 0;
  int posSets = 0;
  int rangeLower = 0;
  int rangeUpper = 0;
  std::string progressText;
  bool progressVisible = false;
  int beginProgressCalls = 0;
  int pumps = 0;
  int frameDisables = 0;
  int waitDepth = 0;
  bool busy = true;
  // busy is cleared by the pump that exceeds this count (-1: never).
  int abortAfterPumps = -1;
  std::vector<std::string> messages;

 private:
  kp::LongOpHost* previous_ = nullptr;
};

}  // namespace kptest
