// Whether the process that left something behind is gone: the one decision
// both sweeps (working folders, partial files) take, for this user's
// processes and for another user's that now has the number.
#include "platform/process_mark.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/atomic_file.h"
#include "platform/work_folder.h"
#include "support/process_checks.h"

namespace fs = std::filesystem;

namespace {

using Start = std::optional<unsigned long long>;

TEST(ProcessGone, DecisionTable) {
  struct Row {
    int killError;  // of kill(pid, 0); 0 when it succeeded
    Start marked, now;
    bool gone;
  };
  const Row rows[] = {
      // This user's process has the number.
      {0, std::nullopt, std::nullopt, false},
      {0, std::nullopt, 7, false},
      {0, 7, std::nullopt, false},
      {0, 7, 7, false},
      {0, 7, 8, true},
      // Another user's process has it: the same decision.
      {EPERM, std::nullopt, std::nullopt, false},
      {EPERM, std::nullopt, 7, false},
      {EPERM, 7, std::nullopt, false},
      {EPERM, 7, 7, false},
      {EPERM, 7, 8, true},
      // No process has it.
      {ESRCH, std::nullopt, std::nullopt, true},
      {ESRCH, 7, std::nullopt, true},
      {ESRCH, 7, 8, true},
      // Anything else tells nothing.
      {EINVAL, std::nullopt, std::nullopt, false},
      {EINVAL, 7, 8, false},
  };
  const auto text = [](const Start& s) { return s ? std::to_string(*s) : std::string("unknown"); };
  for (const Row& row : rows) {
    SCOPED_TRACE("kill error " + std::to_string(row.killError) + ", start marked " + text(row.marked) +
                 ", start now " + text(row.now));
    EXPECT_EQ(kp::IsProcessGone(row.killError, row.marked, row.now), row.gone);
  }
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Run as a user who may not signal pid's process: it is alive by its own
// start time or an unknown one, gone by another, to the decision and to both
// sweeps, in dir (this user's). What went wrong; empty when nothing did.
std::string CheckAnotherUsersProcess(long pid, const fs::path& dir) {
  std::string wrong;
  const auto expect = [&](bool ok, const std::string& what) {
    if (!ok) wrong += what + "; ";
  };
  errno = 0;
  if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != EPERM) return "the process may be signalled";
  const Start start = kp::ProcessStartTime(pid);
  const unsigned long long other = start ? *start + 1 : 1;
  expect(!kp::IsProcessGone(kp::ProcessMark{pid, std::nullopt}), "no start marked: gone");
  expect(kp::IsProcessGone(kp::ProcessMark{pid, other}) == start.has_value(),
         start ? "another start: alive" : "start now unknown: gone");
  if (start) expect(!kp::IsProcessGone(kp::ProcessMark{pid, *start}), "its own start: gone");

  const std::string number = std::to_string(pid);
  const auto folder = [&](const std::string& name, const std::string& marker) {
    fs::create_directory(dir / name);
    ::chmod((dir / name).c_str(), 0700);
    Write(dir / name / kp::kWorkFolderMarker, marker + "\n");
    return dir / name;
  };
  const fs::path otherStart = folder("Vantelokade-other1", number + " " + std::to_string(other));
  const fs::path noStart = folder("Vantelokade-nostrt", number);
  fs::path ownStart;
  if (start) ownStart = folder("Vantelokade-itsown", number + " " + std::to_string(*start));
  const std::string otherPart = ".kestrova-" + number + "-" + std::to_string(other) + "-1.part";
  const std::string noStartPart = ".kestrova-" + number + "-2.part";
  std::string ownPart;
  if (start) ownPart = ".kestrova-" + number + "-" + std::to_string(*start) + "-3.part";
  for (const std::string& name : {otherPart, noStartPart, ownPart})
    if (!name.empty()) Write(dir / name, "part");

  const int gone = start ? 1 : 0;
  expect(kp::RemoveStaleWorkFolders(dir.string(), "Vantelokade") == gone, "folders removed");
  expect(kp::RemoveStalePartFiles(dir.string()) == gone, "partial files removed");
  expect(kptest::PathExists(otherStart) == !start, "the folder of another start");
  expect(kptest::PathExists(dir / otherPart) == !start, "the partial file of another start");
  expect(kptest::PathExists(noStart), "the folder without a start");
  expect(kptest::PathExists(dir / noStartPart), "the partial file without a start");
  if (start) {
    expect(kptest::PathExists(ownStart), "the folder of its own start");
    expect(kptest::PathExists(dir / ownPart), "the partial file of its own start");
  }
  return wrong;
}

// A marker whose number another user's process holds now, or held from the
// start: this test's own process seen by a child that became another user,
// when running as root; otherwise process 1 when it is another user's.
TEST(ProcessGone, AnotherUsersProcessIsJudgedByItsStartTime) {
  char name[] = "/tmp/kestrova-mark-test-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path dir = name;
  if (::geteuid() != 0) {
    errno = 0;
    if (::kill(1, 0) == 0 || errno != EPERM) {
      fs::remove_all(dir);
      GTEST_SKIP() << "no other user's process to be had";
    }
    EXPECT_EQ(CheckAnotherUsersProcess(1, dir), "");
    fs::remove_all(dir);
    return;
  }
  constexpr uid_t kOther = 65534;
  ASSERT_EQ(::chown(dir.c_str(), kOther, kOther), 0);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    std::string wrong = "could not become another user";
    if (::setgroups(0, nullptr) == 0 && ::setgid(kOther) == 0 && ::setuid(kOther) == 0 && ::geteuid() == kOther)
      wrong = CheckAnotherUsersProcess(parent, dir);
    (void)::write(report[1], wrong.data(), wrong.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string wrong;
  char buffer[256];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
    wrong.append(buffer, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(wrong, "");
  fs::remove_all(dir);
}

}  // namespace
