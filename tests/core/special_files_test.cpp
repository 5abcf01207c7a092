// Named pipes, devices and folders are refused by every reader at once: an
// open or a read that waited for a writer would hang the program for good.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "image/KpImage.h"
#include "model/point_file.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "support/fake_host.h"
#include "support/pipe_watch.h"
#include "support/process_checks.h"
#include "support/test_images.h"

namespace {

// True when the call refused the file by throwing the framework's file
// exception.
bool ThrowsFileException(const std::function<void()>& call) {
  try {
    call();
  } catch (const CFileException&) {
    return true;
  }
  return false;
}

}  // namespace

TEST(SpecialFiles, OpenRegularFileRefusesAllButRegularFiles) {
  kptest::TempDir dir;
  const std::string pipe = dir.File("pipe");
  ASSERT_TRUE(kptest::MakePipe(pipe));
  std::filesystem::create_directory(dir.File("folder"));
  kptest::WriteFileBytes(dir.File("plain"), {1, 2, 3});
  const struct {
    std::string path;
    int error;
  } refused[] = {{pipe, EINVAL}, {"/dev/null", EINVAL}, {dir.File("folder"), EISDIR}, {dir.File("missing"), ENOENT}};
  for (const auto& c : refused) {
    EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn(pipe, [&] {
      errno = 0;
      EXPECT_EQ(kp::OpenRegularFile(c.path.c_str()), -1) << c.path;
      EXPECT_EQ(errno, c.error) << c.path;
      EXPECT_FALSE(kp::OpenRegularFileStream(c.path)) << c.path;
    })) << c.path;
  }
  // A regular file is opened for blocking reads and read whole.
  const int fd = kp::OpenRegularFile(dir.File("plain").c_str());
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  char bytes[4] = {};
  EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3);
  ::close(fd);
}

TEST(SpecialFiles, EveryReaderRefusesAPipeWithoutWaiting) {
  kptest::TempDir dir;
  const std::string pipe = dir.File("pipe.bmp");
  ASSERT_TRUE(kptest::MakePipe(pipe));
  const auto picture = kptest::MakePattern(4, 3, 1);
  picture->CopyPixelsToSrc();
  picture->FillMask(100);
  kptest::FakeHost host;  // a picture load pumps and tests the busy flag
  const struct {
    const char* reader;
    std::function<bool()> refuses;  // true when it refused the pipe
  } readers[] = {
      {"LoadImageFile", [&] { return !CKpImage().LoadImageFile(pipe); }},
      {"LoadSrcBmp", [&] { return ThrowsFileException([&] { CKpImage().LoadSrcBmp(pipe); }); }},
      {"LoadOverBmp", [&] { return ThrowsFileException([&] { picture->LoadOverBmp(pipe); }); }},
      {"LoadMaskBmp", [&] { return ThrowsFileException([&] { picture->LoadMaskBmp(pipe); }); }},
      {"MergeMaskBmp", [&] { return ThrowsFileException([&] { picture->MergeMaskBmp(pipe, 1); }); }},
      {"LoadHistory", [&] { return ThrowsFileException([&] { picture->LoadHistory(pipe); }); }},
      {"LoadHistoryToSrc", [&] { return ThrowsFileException([&] { picture->LoadHistoryToSrc(pipe); }); }},
      {"ReadHistoryWidth", [&] { return ThrowsFileException([&] { picture->ReadHistoryWidth(pipe); }); }},
      {"RestoreSrc", [&] { return ThrowsFileException([&] { picture->RestoreSrc(pipe); }); }},
      {"ReadPointFile",
       [&] {
         kp::PointFileError error;
         return !kp::ReadPointFile(pipe, error) && error == kp::PointFileError::cannotOpen;
       }},
  };
  for (const auto& r : readers) {
    bool refused = false;
    EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn(pipe, [&] { refused = r.refuses(); })) << r.reader << " waited";
    EXPECT_TRUE(refused) << r.reader;
  }
  // Nothing of the picture changed.
  EXPECT_EQ(picture->width, 4);
  EXPECT_NE(picture->maskPixels, nullptr);
  EXPECT_EQ(picture->maskPixels[0], 100);
}

namespace {

// What may have taken a step file's name: each is made at path; outside is a
// file of the user's elsewhere that must never change.
struct Squatter {
  const char* what;
  std::function<void(const std::string& path, const std::string& outside)> make;
};

const Squatter kSquatters[] = {
    {"a link to a file", [](const std::string& p, const std::string& o) { ::symlink(o.c_str(), p.c_str()); }},
    {"a link to nothing yet",
     [](const std::string& p, const std::string& o) { ::symlink((o + ".new").c_str(), p.c_str()); }},
    {"a second name of a file", [](const std::string& p, const std::string& o) { ::link(o.c_str(), p.c_str()); }},
    {"a named pipe", [](const std::string& p, const std::string&) { kptest::MakePipe(p); }},
    {"an old step file", [](const std::string& p, const std::string&) { kptest::WriteFileBytes(p, {1, 2, 3}); }},
};

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

}  // namespace

// The step writers make a new file of their own whatever but a folder had the
// name: no link is followed, no pipe waited on, no other file changed.
TEST(SpecialFiles, StepWritersReplaceWhateverHasTheName) {
  const auto picture = kptest::MakePattern(5, 3, 2);
  picture->CopyPixelsToSrc();
  kptest::FakeHost host;
  const struct {
    const char* writer;
    std::function<void(const std::string&)> write;
    std::function<void(const std::string&)> check;  // reads the file back
  } writers[] = {
      {"SaveHistory", [&](const std::string& p) { picture->SaveHistory(p); },
       [&](const std::string& p) {
         CKpImage back;
         back.LoadHistory(p);
         EXPECT_EQ(std::vector<BYTE>(back.pixels, back.pixels + back.LayerBytes()),
                   std::vector<BYTE>(picture->pixels, picture->pixels + picture->LayerBytes()));
       }},
      {"DumpSrc", [&](const std::string& p) { picture->DumpSrc(p); },
       [&](const std::string& p) {
         EXPECT_EQ(kptest::ReadFileBytes(p),
                   std::vector<BYTE>(picture->srcPixels, picture->srcPixels + picture->LayerBytes()));
       }},
  };
  for (const auto& w : writers) {
    for (const Squatter& squatter : kSquatters) {
      SCOPED_TRACE(std::string(w.writer) + ", " + squatter.what);
      kptest::TempDir dir;
      const std::string step = dir.File("qvarn_temp_4.tmp");
      const std::string outside = dir.File("outside.jpg");
      kptest::WriteFileBytes(outside, {9, 8, 7});
      squatter.make(step, outside);
      ASSERT_TRUE(kptest::PathExists(step));
      bool threw = false;
      EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn(step, [&] {
        try {
          w.write(step);
        } catch (const CFileException&) {
          threw = true;
        }
      })) << "waited";
      EXPECT_FALSE(threw);
      EXPECT_TRUE(IsRegularFile(step));
      w.check(step);
      EXPECT_EQ(kptest::ReadFileBytes(outside), (std::vector<BYTE>{9, 8, 7}));
      EXPECT_FALSE(kptest::PathExists(outside + ".new"));
    }
  }
  // A folder is left as it is: the write fails.
  kptest::TempDir dir;
  std::filesystem::create_directory(dir.File("step"));
  kptest::WriteFileBytes(dir.File("step/keep"), {1});
  std::filesystem::create_directory(dir.File("empty"));
  for (const char* folder : {"step", "empty"}) {
    EXPECT_THROW(picture->SaveHistory(dir.File(folder)), CFileException) << folder;
    EXPECT_THROW(picture->DumpSrc(dir.File(folder)), CFileException) << folder;
    CKpImage::DeleteTempFile(dir.File(folder));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File(folder))) << folder;
  }
  EXPECT_TRUE(kptest::PathExists(dir.File("step/keep")));
}

// Dropping a step removes whatever but a folder has its name, and nothing a
// link leads to.
TEST(SpecialFiles, DroppedStepsLeaveNothingBehind) {
  for (const Squatter& squatter : kSquatters) {
    SCOPED_TRACE(squatter.what);
    kptest::TempDir dir;
    const std::string step = dir.File("qvarn_temp_4.tmp");
    const std::string outside = dir.File("outside.jpg");
    kptest::WriteFileBytes(outside, {9, 8, 7});
    squatter.make(step, outside);
    EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn(step, [&] { CKpImage::DeleteTempFile(step); })) << "waited";
    EXPECT_FALSE(kptest::PathExists(step));
    EXPECT_EQ(kptest::ReadFileBytes(outside), (std::vector<BYTE>{9, 8, 7}));
  }
}
