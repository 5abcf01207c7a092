// Partial files that a killed writer left beside its target go the next time
// the program writes into that folder; nothing else there is touched.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "support/process_checks.h"
#include "support/test_images.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool WriteThrough(const std::string& target, const std::string& text) {
  kp::AtomicFile f(target);
  return f.ok() && std::fputs(text.c_str(), f.file()) >= 0 && f.Commit();
}

}  // namespace

// A writer killed in the middle of its file: the next write into the folder
// takes the partial file away and the target is whole.
TEST(StalePartFiles, AKilledWritersFileGoesAtTheNextWrite) {
  kptest::TempDir dir;
  const std::string target = dir.File("frame_000001.jpg");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    kp::AtomicFile f(target, kp::AtomicFile::Flush::never);
    const std::string half(100000, 'x');
    std::fwrite(half.data(), 1, half.size(), f.file());
    std::fflush(f.file());
    (void)::write(ready[1], "!", 1);
    for (;;) ::pause();
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_EQ(Names(dir.path()).size(), 1u) << "the killed writer left its partial file";
  EXPECT_EQ(Names(dir.path())[0].rfind(".kestrova-" + std::to_string(child) + "-", 0), 0u);

  ASSERT_TRUE(WriteThrough(dir.File("frame_000002.jpg"), "next"));
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"frame_000002.jpg"}));
}

TEST(StalePartFiles, OnlyTheProgramsOwnFilesOfGoneWritersAreRemoved) {
  kptest::TempDir dir;
  const fs::path folder = dir.path();
  const long deadPid = kptest::DeadPid();
  const std::string dead = std::to_string(deadPid);
  const std::optional<unsigned long long> ownStart = kptest::OwnStartTime();
  const std::string me = std::to_string(::getpid());
  const auto write = [&](const std::string& name) { kptest::WriteFileBytes((folder / name).string(), {1, 2}); };

  const std::vector<std::string> stale = {
      ".kestrova-" + dead + "-7.part",         // without a start time
      ".kestrova-" + dead + "-123456-7.part",  // with one
  };
  std::vector<std::string> kept = {
      ".kestrova-" + me + "-1.part",  // a writer of this very process
      ".kestrova-" + std::to_string(::getppid()) + "-3.part",  // a running process
      ".kestrova-" + dead + ".part",
      ".kestrova-" + dead + "-1-2-3.part",
      ".kestrova-" + dead + "-x-1.part",
      ".kestrova-" + dead + "--1.part",
      ".kestrova--1.part",
      ".kestrova-0-1.part",
      ".kestrova-" + std::to_string((1ULL << 32) + deadPid) + "-1.part",  // beyond a process id
      "kestrova-" + dead + "-1.part",
      ".kestrova-" + dead + "-1.part.jpg",
      ".other-" + dead + "-1.part",
      "photo.jpg",
  };
  for (const std::string& name : stale) write(name);
  for (const std::string& name : kept) write(name);
  // Another process that was given this process's number: one that started
  // at the first tick after boot, long before this one.
  std::vector<std::string> reused;
  if (ownStart) {
    ASSERT_NE(*ownStart, 1u);
    reused.push_back(".kestrova-" + me + "-1-4.part");
    write(reused.back());
    kept.push_back(".kestrova-" + me + "-" + std::to_string(*ownStart) + "-5.part");
    write(kept.back());
  }
  // Of the right name but not a plain file: a link (to a file of the user's
  // elsewhere), a folder.
  kptest::WriteFileBytes(dir.File("elsewhere"), {5});
  kept.push_back(".kestrova-" + dead + "-8.part");
  fs::create_symlink(dir.File("elsewhere"), folder / kept.back());
  kept.push_back(".kestrova-" + dead + "-9.part");
  fs::create_directory(folder / kept.back());
  kept.push_back("elsewhere");

  EXPECT_EQ(kp::RemoveStalePartFiles(folder.string()), static_cast<int>(stale.size() + reused.size()));
  for (const std::string& name : stale) EXPECT_FALSE(kptest::PathExists(folder / name)) << name;
  for (const std::string& name : reused) EXPECT_FALSE(kptest::PathExists(folder / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(kptest::PathExists(folder / name)) << name;
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("elsewhere")), (std::vector<BYTE>{5}));
  EXPECT_EQ(kp::RemoveStalePartFiles(dir.File("missing")), 0);

  // Another user's file, when this test may make one.
  if (::geteuid() == 0) {
    const std::string foreign = ".kestrova-" + dead + "-11.part";
    write(foreign);
    ASSERT_EQ(::chown((folder / foreign).c_str(), 4242, 4242), 0);
    EXPECT_EQ(kp::RemoveStalePartFiles(folder.string()), 0);
    EXPECT_TRUE(kptest::PathExists(folder / foreign));
  }
}

// The file being written carries its writer's name, and a writer that
// finishes or gives up leaves nothing of it.
TEST(StalePartFiles, TheWritersOwnFileNamesItsProcess) {
  kptest::TempDir dir;
  kptest::WriteFileBytes(dir.File("old.jpg"), {1});
  {
    kp::AtomicFile f(dir.File("old.jpg"));
    ASSERT_TRUE(f.ok());
    std::vector<std::string> names = Names(dir.path());
    ASSERT_EQ(names.size(), 2u);
    const std::optional<unsigned long long> ownStart = kptest::OwnStartTime();
    std::string expected = ".kestrova-" + std::to_string(::getpid()) + "-";
    if (ownStart) expected += std::to_string(*ownStart) + "-";
    EXPECT_EQ(names[0].rfind(expected, 0), 0u) << names[0];
    // Never taken for a stale one while the writer lives.
    EXPECT_EQ(kp::RemoveStalePartFiles(dir.path()), 0);
  }
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"old.jpg"}));
}
