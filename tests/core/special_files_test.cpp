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
      // Not a file of the program's: left where it is.
      {"DeleteTempFile",
       [&] {
         CKpImage::DeleteTempFile(pipe);
         struct stat st;
         return ::lstat(pipe.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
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
