#include "platform/work_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/pipe_watch.h"
#include "support/process_checks.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WorkFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/kestrova-work-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    root = name;
    parent = root / "parent";
    fs::create_directory(parent);
  }
  void TearDown() override { fs::remove_all(root); }

  // A folder as an instance makes it, whose marker holds `marker`.
  fs::path Folder(const std::string& name, const std::string& marker, mode_t mode = 0700) {
    const fs::path folder = parent / name;
    fs::create_directory(folder);
    if (!marker.empty()) Write(folder / kp::kWorkFolderMarker, marker);
    ::chmod(folder.c_str(), mode);
    return folder;
  }

  fs::path root, parent;
};

TEST_F(WorkFolderTest, NewFolderIsPrivateAndNamesThisProcess) {
  const std::string made = kp::CreateWorkFolder(parent, "Vantelokade");
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(fs::path(made).parent_path(), parent);
  EXPECT_EQ(fs::path(made).filename().string().rfind("Vantelokade-", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  std::ifstream marker(fs::path(made) / kp::kWorkFolderMarker);
  long pid = 0;
  marker >> pid;
  EXPECT_EQ(pid, ::getpid());
  // Our own live folder is never taken for a stale one.
  EXPECT_EQ(kp::RemoveStaleWorkFolders(parent, "Vantelokade"), 0);
  EXPECT_TRUE(kptest::PathExists(made));

  EXPECT_EQ(kp::CreateWorkFolder((root / "missing").string(), "Vantelokade"), "");
  EXPECT_EQ(kp::CreateWorkFolder("", "Vantelokade"), "");
}

TEST_F(WorkFolderTest, OnlyFoldersOfGoneInstancesAreRemoved) {
  const long deadPid = kptest::DeadPid();
  const std::string dead = std::to_string(deadPid) + "\n";
  const std::string live = std::to_string(::getpid()) + "\n";

  // Left by killed instances: removed with all they hold, but nothing a link
  // inside them points to.
  const fs::path stale = Folder("Vantelokade-a1B2c3", dead);
  Write(stale / "qvarn_temp_3.tmp", "step");
  fs::create_directory(stale / "frames");
  Write(stale / "frames" / "f.jpg", "frame");
  Write(root / "outside.txt", "keep");
  fs::create_symlink(root / "outside.txt", stale / "link");
  fs::create_directory_symlink(root, stale / "folder-link");
  // Its number now belongs to a later process.
  const fs::path reused = Folder("Vantelokade-zzzzzz", std::to_string(::getpid()) + " 1\n");

  // Everything else stays.
  const fs::path kept[] = {
      Folder("Vantelokade-LIVE01", live),
      Folder("Vantelokade-nomark", ""),
      Folder("Vantelokade-badmrk", "not a number\n"),
      Folder("Vantelokade-zeropd", "0\n"),
      // No process has a number beyond what a process id holds, however it
      // would be cut down: to a process group, or to a gone process.
      Folder("Vantelokade-pgrp05", "4294967291\n"),
      Folder("Vantelokade-wrapdd", std::to_string((1ULL << 32) + deadPid) + "\n"),
      Folder("Vantelokade-open55", dead, 0755),
      Folder("Vantelokade-grp770", dead, 0770),
      Folder("Vantelokade-abc12", dead),     // five characters
      Folder("Vantelokade-abc1234", dead),   // seven
      Folder("Vantelokade-ab.123", dead),    // not a letter or digit
      Folder("Other-abc123", dead),          // another program's
      Folder("Vantelokade_abc123", dead),
  };
  // A marker that is a link, a folder that is a link, a plain file of the name.
  const fs::path linkMarker = Folder("Vantelokade-lnkmrk", "");
  Write(root / "dead-marker", dead);
  fs::create_symlink(root / "dead-marker", linkMarker / kp::kWorkFolderMarker);
  fs::create_directory(root / "target");
  Write(root / "target" / kp::kWorkFolderMarker, dead);
  ::chmod((root / "target").c_str(), 0700);
  fs::create_directory_symlink(root / "target", parent / "Vantelokade-symlnk");
  Write(parent / "Vantelokade-file01", dead);

  EXPECT_EQ(kp::RemoveStaleWorkFolders(parent, "Vantelokade"), 2);
  EXPECT_FALSE(kptest::PathExists(stale));
  EXPECT_FALSE(kptest::PathExists(reused));
  EXPECT_TRUE(kptest::PathExists(root / "outside.txt"));
  EXPECT_TRUE(kptest::PathExists(root / "dead-marker"));
  for (const fs::path& p : kept) EXPECT_TRUE(kptest::PathExists(p)) << p;
  EXPECT_TRUE(kptest::PathExists(linkMarker / kp::kWorkFolderMarker));
  EXPECT_TRUE(kptest::PathExists(parent / "Vantelokade-symlnk"));
  EXPECT_TRUE(kptest::PathExists(root / "target" / kp::kWorkFolderMarker));
  EXPECT_TRUE(kptest::PathExists(parent / "Vantelokade-file01"));

  // Another user's folder, when this test may make one.
  if (::geteuid() == 0) {
    const fs::path foreign = Folder("Vantelokade-foreig", dead);
    ASSERT_EQ(::chown(foreign.c_str(), 4242, 4242), 0);
    EXPECT_EQ(kp::RemoveStaleWorkFolders(parent, "Vantelokade"), 0);
    EXPECT_TRUE(kptest::PathExists(foreign));
  }
}

TEST_F(WorkFolderTest, PrivateFolderIsMadeOrMustBeAFolderOfOurs) {
  EXPECT_TRUE(kp::EnsurePrivateFolder((parent / "cache").string()));
  struct stat st {};
  ASSERT_EQ(::stat((parent / "cache").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_TRUE(kp::EnsurePrivateFolder((parent / "cache").string())) << "an existing one is fine";
  fs::create_directory_symlink(parent / "cache", parent / "link");
  EXPECT_FALSE(kp::EnsurePrivateFolder((parent / "link").string()));
  Write(parent / "file", "x");
  EXPECT_FALSE(kp::EnsurePrivateFolder((parent / "file").string()));
  EXPECT_FALSE(kp::EnsurePrivateFolder((parent / "no" / "such").string()));
  EXPECT_FALSE(kp::EnsurePrivateFolder(""));
}

// A killed instance's folder deeper than any path can name: it goes whole.
TEST_F(WorkFolderTest, AFolderDeeperThanAPathCanNameIsRemovedWhole) {
  const fs::path stale = Folder("Vantelokade-deep01", std::to_string(kptest::DeadPid()) + "\n");
  const std::string level(200, 'd');
  int fd = ::open(stale.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  fs::path deepest = stale;
  for (int depth = 0; depth < 25; ++depth) {
    const int file = ::openat(fd, "qvarn_temp_2.tmp", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ::close(file);
    ASSERT_EQ(::mkdirat(fd, level.c_str(), 0700), 0);
    const int next = ::openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = next;
    ASSERT_GE(fd, 0);
    deepest /= level;
  }
  ::close(fd);
  struct stat st;
  ASSERT_EQ(::stat(deepest.c_str(), &st), -1);
  ASSERT_EQ(errno, ENAMETOOLONG) << "the tree is deeper than a path can name";

  EXPECT_EQ(kp::RemoveStaleWorkFolders(parent, "Vantelokade"), 1);
  EXPECT_FALSE(kptest::PathExists(stale));
}

// Folders thousands deep, each holding a file: the sweep removes them whole,
// and one moved out of the tree from high above while the sweep is deep in
// it keeps what comes into it after.
TEST_F(WorkFolderTest, AFolderThousandsDeepIsRemovedWholeButNotOnceMovedOut) {
  constexpr int kDepth = 1200;  // beyond the thousand levels that StillInTree takes at a time
  const std::string dead = std::to_string(kptest::DeadPid()) + "\n";
  // The folder reached from fd through `levels` subfolders "d"; -1 when
  // there is none.
  const auto down = [](int fd, int levels) {
    int at = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    for (int i = 0; i < levels && at >= 0; ++i) {
      const int next = ::openat(at, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(at);
      at = next;
    }
    return at;
  };
  const auto makeDeep = [&](const fs::path& stale) {
    int fd = ::open(stale.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int depth = 0; depth < kDepth; ++depth) {
      const int file = ::openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      ASSERT_GE(file, 0);
      ::close(file);
      ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
      const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(fd);
      fd = next;
      ASSERT_GE(fd, 0);
    }
    ::close(fd);
  };

  const fs::path whole = Folder("Vantelokade-deep01", dead);
  makeDeep(whole);
  EXPECT_EQ(kp::RemoveStaleWorkFolders(parent, "Vantelokade"), 1);
  EXPECT_FALSE(kptest::PathExists(whole));

  const fs::path stale = Folder("Vantelokade-deep02", dead);
  makeDeep(stale);
  // Moved out: the folder just below the stale one, as the sweep is about
  // to enter the folder at depth kDepth - 100, which gets a file.
  const fs::path movedTo = root / "moved" / "Vantelokade-moved1";
  fs::create_directory(root / "moved");
  int seen = 0;
  kp::SetSweepOpenHook([&](int fd, const char* name) {
    if (std::string(name) != "d" || ++seen != kDepth - 100) return;
    ASSERT_EQ(::rename((stale / "d").c_str(), movedTo.c_str()), 0);
    const int into = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(into, 0);
    const int file = ::openat(into, "new.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    EXPECT_GE(file, 0);
    ::close(file);
    ::close(into);
  });
  EXPECT_EQ(kp::RemoveStaleWorkFolders(parent, "Vantelokade"), 0);
  kp::SetSweepOpenHook(nullptr);
  EXPECT_EQ(seen, kDepth - 100) << "the change was made";
  EXPECT_TRUE(kptest::PathExists(stale / kp::kWorkFolderMarker));
  const int moved = ::open(movedTo.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(moved, 0);
  const int entered = down(moved, kDepth - 101);
  ::close(moved);
  ASSERT_GE(entered, 0);
  struct stat st;
  EXPECT_EQ(::fstatat(entered, "new.txt", &st, AT_SYMLINK_NOFOLLOW), 0) << "what came in after the move stays";
  ::close(entered);
  EXPECT_EQ(kp::RemoveStaleWorkFolders(parent, "Vantelokade"), 1);
  EXPECT_FALSE(kptest::PathExists(stale));
  // The moved folder, too deep for a path, goes as a stale folder of its own.
  Write(movedTo / kp::kWorkFolderMarker, dead);
  ::chmod(movedTo.c_str(), 0700);
  EXPECT_EQ(kp::RemoveStaleWorkFolders(root / "moved", "Vantelokade"), 1);
}

// Another process of the user's changes a killed instance's folder while it
// is swept, just before the sweep opens what it has looked at. Nothing
// outside the folder is ever removed and nothing waits; a folder that could
// not be emptied keeps its marker, so that the next start sweeps it.
TEST_F(WorkFolderTest, ChangesDuringTheSweepNeverReachOutsideTheFolder) {
  const std::string marker = kp::kWorkFolderMarker;
  const std::string dead = std::to_string(kptest::DeadPid()) + "\n";
  enum class Swap { link, pipe, moveOut };
  struct Case {
    const char* what;
    std::string at;  // the entry changed, on the occurrence-th time it is opened
    int occurrence;
    Swap swap;
    const char* linkTo;  // in the outside folder
    int removedNextTime;
    // What moves out of the stale folder (to "away"), and the folder there,
    // within it, that a file is put into then.
    const char* moved = "";
    const char* writeInto = "";
  };
  const Case cases[] = {
      {"a subfolder becomes a link", "sub", 1, Swap::link, "", 1},
      {"a deeper subfolder becomes a link", "inner", 1, Swap::link, "", 1},
      {"the marker becomes a named pipe", marker, 1, Swap::pipe, "", 0},
      {"the marker becomes a link to a gone instance's", marker, 1, Swap::link, ".instance.pid", 0},
      {"the folder becomes a link as its marker is read", "Vantelokade-stale1", 1, Swap::link, "", 0},
      {"the folder becomes a link as it is removed", "Vantelokade-stale1", 2, Swap::link, "", 0},
      // What comes into a folder after it left the tree stays, wherever in
      // it: only what the sweep listed while the folder was in the tree
      // goes.
      {"a folder being emptied moves out of the tree and gets a file", "inner", 1, Swap::moveOut, "", 1, "sub", "."},
      {"a deeper folder being emptied moves out of the tree and gets a file", "core", 1, Swap::moveOut, "", 1,
       "sub/inner", "."},
      {"a folder being emptied moves out, and the folder being entered in it gets a file", "inner", 1,
       Swap::moveOut, "", 1, "sub", "inner"},
      {"a deeper folder being emptied moves out, and the folder being entered in it gets a file", "core", 1,
       Swap::moveOut, "", 1, "sub/inner", "core"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path base = root / ("case" + std::to_string(++n));
    const fs::path here = base / "parent", outside = base / "outside";
    fs::create_directories(here);
    // What lies outside looks like a stale folder of its own.
    fs::create_directories(outside / "inner");
    ::chmod(outside.c_str(), 0700);
    Write(outside / marker, dead);
    Write(outside / "keep.txt", "keep");
    Write(outside / "inner" / "deep.txt", "deep");
    const fs::path stale = here / "Vantelokade-stale1";
    fs::create_directories(stale / "sub" / "inner" / "core");
    ::chmod(stale.c_str(), 0700);
    Write(stale / marker, dead);
    Write(stale / "qvarn_temp_2.tmp", "step");
    Write(stale / "sub" / "a.tmp", "a");
    Write(stale / "sub" / "inner" / "b.tmp", "b");
    Write(stale / "sub" / "inner" / "core" / "c.tmp", "c");

    int seen = 0;
    kp::SetSweepOpenHook([&](int fd, const char* name) {
      if (c.at != name || ++seen != c.occurrence) return;
      switch (c.swap) {
        case Swap::link:
          ASSERT_EQ(::renameat(fd, name, AT_FDCWD, (base / "aside").c_str()), 0);
          ASSERT_EQ(::symlinkat((outside / c.linkTo).c_str(), fd, name), 0);
          break;
        case Swap::pipe:
          ASSERT_EQ(::unlinkat(fd, name, 0), 0);
          ASSERT_EQ(::mkfifoat(fd, name, 0600), 0);
          break;
        case Swap::moveOut:
          ASSERT_EQ(::rename((stale / c.moved).c_str(), (base / "away").c_str()), 0);
          Write(base / "away" / c.writeInto / "new.txt", "new");
          break;
      }
    });
    int removed = -1;
    EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn((stale / marker).string(),
                                                [&] { removed = kp::RemoveStaleWorkFolders(here, "Vantelokade"); }));
    kp::SetSweepOpenHook(nullptr);
    EXPECT_EQ(seen, c.occurrence) << "the change was made";
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(kptest::PathExists(stale / marker));
    EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn((stale / marker).string(), [&] {
      EXPECT_EQ(kp::RemoveStaleWorkFolders(here, "Vantelokade"), c.removedNextTime);
    }));
    EXPECT_EQ(kptest::PathExists(stale), c.removedNextTime == 0);

    EXPECT_EQ(Read(outside / marker), dead);
    EXPECT_EQ(Read(outside / "keep.txt"), "keep");
    EXPECT_EQ(Read(outside / "inner" / "deep.txt"), "deep");
    if (c.swap == Swap::moveOut) {
      EXPECT_EQ(Read(base / "away" / c.writeInto / "new.txt"), "new");
    }
  }
}

// Each removal of a killed instance's folder may fail: a file that cannot
// go, a folder something was put into, the marker, the folder itself (a
// mount point, say, or something added in the meantime). The folder is then
// still known for a stale one, and the next sweep removes it; nothing else
// is touched either time.
TEST_F(WorkFolderTest, AFolderThatCouldNotBeRemovedIsSweptNextTime) {
  const std::string marker = kp::kWorkFolderMarker;
  const std::string dead = std::to_string(kptest::DeadPid()) + "\n";
  enum class Failure { error, fileAdded };
  int n = 0;
  // Goes through the removals in turn until a sweep makes no k-th one.
  for (const Failure failure : {Failure::error, Failure::fileAdded}) {
    for (int k = 1;; ++k) {
      SCOPED_TRACE((failure == Failure::error ? "removal fails: " : "a file comes in before removal: ") +
                   std::to_string(k));
      const fs::path base = root / ("case" + std::to_string(++n));
      const fs::path here = base / "parent";
      fs::create_directories(here);
      const fs::path stale = here / "Vantelokade-stale1";
      fs::create_directories(stale / "sub" / "inner");
      ::chmod(stale.c_str(), 0700);
      Write(stale / marker, dead);
      Write(stale / "qvarn_temp_2.tmp", "step");
      Write(stale / "sub" / "a.tmp", "a");
      Write(stale / "sub" / "inner" / "b.tmp", "b");
      Write(base / "outside.txt", "keep");
      fs::create_symlink(base / "outside.txt", stale / "sub" / "link");
      const fs::path live = here / "Vantelokade-LIVE01";
      fs::create_directory(live);
      ::chmod(live.c_str(), 0700);
      Write(live / marker, std::to_string(::getpid()) + "\n");
      Write(live / "step.tmp", "live");
      Write(here / "other.txt", "other");

      int removals = 0;
      std::string failed;
      kp::SetSweepRemoveHook([&](int fd, const char* name) {
        if (++removals != k) return 0;
        failed = name;
        if (failure == Failure::error) return EBUSY;
        // Into the folder being removed, or the one holding the file.
        struct stat st;
        const bool folder = ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        const int into = folder ? ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : ::dup(fd);
        EXPECT_GE(into, 0);
        const int file = ::openat(into, "late.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_GE(file, 0);
        ::close(file);
        ::close(into);
        return 0;
      });
      const int removed = kp::RemoveStaleWorkFolders(here, "Vantelokade");
      kp::SetSweepRemoveHook(nullptr);
      if (removals < k) {
        // Every removal has had its turn: this sweep went through.
        EXPECT_EQ(removed, 1);
        EXPECT_FALSE(kptest::PathExists(stale));
        EXPECT_EQ(k, 9) << "three files, a link, two folders, the marker, the folder";
        break;
      }
      SCOPED_TRACE("the removal of " + failed);
      EXPECT_EQ(removed, 0);
      EXPECT_EQ(Read(stale / marker), dead) << "still known for a stale one";
      EXPECT_EQ(kp::RemoveStaleWorkFolders(here, "Vantelokade"), 1);
      EXPECT_FALSE(kptest::PathExists(stale));

      EXPECT_EQ(Read(base / "outside.txt"), "keep");
      EXPECT_EQ(Read(live / marker), std::to_string(::getpid()) + "\n");
      EXPECT_EQ(Read(live / "step.tmp"), "live");
      EXPECT_EQ(Read(here / "other.txt"), "other");
      std::size_t entries = 0;
      for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(base)) ++entries;
      EXPECT_EQ(entries, 6u) << "parent, other.txt, the live folder, its two files, outside.txt";
    }
  }
}

// The folder's name is taken by another folder just before the folder
// itself is removed: neither gets a marker written into it.
TEST_F(WorkFolderTest, NoMarkerIsWrittenBackIntoAFolderThatTookTheName) {
  const std::string marker = kp::kWorkFolderMarker;
  const fs::path stale = Folder("Vantelokade-stale1", std::to_string(kptest::DeadPid()) + "\n");
  Write(stale / "qvarn_temp_2.tmp", "step");
  kp::SetSweepRemoveHook([&](int fd, const char* name) {
    if (std::string(name) != stale.filename()) return 0;
    EXPECT_EQ(::renameat(fd, name, AT_FDCWD, (root / "aside").c_str()), 0);
    EXPECT_EQ(::mkdirat(fd, name, 0700), 0);
    Write(stale / "theirs.txt", "theirs");
    return 0;
  });
  EXPECT_EQ(kp::RemoveStaleWorkFolders(parent, "Vantelokade"), 0);
  kp::SetSweepRemoveHook(nullptr);
  EXPECT_FALSE(kptest::PathExists(stale / marker));
  EXPECT_EQ(Read(stale / "theirs.txt"), "theirs");
  EXPECT_FALSE(kptest::PathExists(root / "aside" / marker));
  EXPECT_TRUE(fs::is_empty(root / "aside"));
}

}  // namespace
