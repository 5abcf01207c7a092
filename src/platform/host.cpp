/*
 * Routes progress, cursor, message pumping and abort checks of long operations to one host. A
 * thread's own host, set by QuietThreadHost, comes first, then the global host from SetHost, then
 * a quiet host that ignores everything. ForwardingHost installs itself as the global host for its
 * lifetime and restores the previous one afterwards.
 */
#include "platform/host.h"

#include <atomic>
#include <climits>

namespace kp {

namespace {

// The position only moves forward; a huge step must not overflow it.
int Advanced(int pos, int n) {
  const long long v = static_cast<long long>(pos) + n;
  // Clamps instead of wrapping: INT_MAX - 1 advanced by 5 stays INT_MAX.
  return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

class QuietHost final : public LongOpHost {
 public:
  int GetProgressPos() override { return pos_; }
  void SetProgressPos(int pos) override { pos_ = pos; }
  void SetProgressRange(int, int) override {}
  void SetProgressText(const std::string&) override {}
  void BeginProgress() override { visible_ = true; }
  bool IsProgressVisible() override { return visible_; }
  void PumpMessages() override {}
  void DisableFrame() override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  // Always busy, so AbortableRowStep never stops an operation under the quiet host.
  bool IsBusy() override { return true; }
  void MessageBox(const std::string&) override {}

 private:
  int pos_ = 0;
  bool visible_ = false;
};

QuietHost g_quiet;
LongOpHost* g_host = &g_quiet;
std::atomic<bool> g_shutdown{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
thread_local LongOpHost* t_host = nullptr;

LongOpHost& Current() { return t_host ? *t_host : *g_host; }

}  // namespace

LongOpHost& Host() { return Current(); }

// Nested scopes on one thread restore the outer host in reverse order, and deleting the QuietHost
// relies on destruction on the same thread.
QuietThreadHost::QuietThreadHost() : previous_(t_host) { t_host = new QuietHost; }

QuietThreadHost::~QuietThreadHost() {
  delete t_host;
  t_host = previous_;
}

LongOpHost* SetHost(LongOpHost* host) {
  // Returns null instead of the quiet host, so passing the result back to SetHost reinstalls the
  // quiet host.
  LongOpHost* previous = g_host == &g_quiet ? nullptr : g_host;
  g_host = host ? host : &g_quiet;
  return previous;
}

ForwardingHost::ForwardingHost() : inner_(Current()), previous_(SetHost(this)) {}

ForwardingHost::~ForwardingHost() { SetHost(previous_); }

void SetShutdownRequested(bool requested) { g_shutdown.store(requested); }

bool ShutdownRequested() { return g_shutdown.load(); }

void StepRowProgress(int n) {
  LongOpHost& h = Current();
  h.SetProgressPos(Advanced(h.GetProgressPos(), n));
  h.PumpMessages();
  h.DisableFrame();
  h.BeginWaitCursor();
  if (!h.IsProgressVisible()) h.BeginProgress();
}

void EndRowStep() { Current().EndWaitCursor(); }

void PumpMessages() { Current().PumpMessages(); }

void AdvanceProgress(int n) {
  LongOpHost& h = Current();
  h.SetProgressPos(Advanced(h.GetProgressPos(), n));
}

bool AbortableRowStep() {
  LongOpHost& h = Current();
  h.PumpMessages();
  // A host that is no longer busy means the user cancelled: the message is shown and the caller
  // stops.
  if (!h.IsBusy()) {
    h.MessageBox(kAbortedMessage);
    return false;
  }
  return true;
}

}  // namespace kp
