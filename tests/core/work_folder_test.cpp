#include "platform/work_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/process_checks.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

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
  const std::string dead = std::to_string(kptest::DeadPid()) + "\n";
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

}  // namespace
