// The JPEG series writer of the colour-range auto-save: the files of the
// worker threads are those of the plain JPEG save, written in order, and the
// first file that cannot be written ends the series.
#include "image/jpeg_series.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "model/colour_grid.h"
#include "support/test_images.h"

namespace {

// The same name serves the plain save (with a plain_ prefix) and the series, so file i of each can
// be compared byte for byte.
std::string Name(int i) { return "pic_" + std::to_string(i) + ".jpg"; }

// Pictures that differ from each other (and in size, for odd strides).
std::vector<std::unique_ptr<CKpImage>> Pictures(int count) {
  std::vector<std::unique_ptr<CKpImage>> pictures;
  // Widths cycle through 37..39 and heights through 21..25, so consecutive pictures never share a
  // width; the last argument, i + 1, differs for each picture.
  for (int i = 0; i < count; ++i) pictures.push_back(kptest::MakePattern(37 + i % 3, 21 + i % 5, i + 1));
  return pictures;
}

}  // namespace

TEST(JpegSeriesWriter, FilesAreThoseOfThePlainSaveWhateverTheThreads) {
  const auto pictures = Pictures(12);
  kptest::TempDir dir;
  // The reference files come from the plain SaveJpeg in their own folder, away from any series
  // writer.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(pictures[i]->SaveJpeg(dir.File("plain_" + Name(i))));
  // Every thread count, 0 among them, must give the same twelve files, and each count gets a fresh
  // folder.
  for (int threads : {0, 1, 4}) {
    kptest::TempDir out;
    kp::JpegSeriesWriter writer(threads, pictures[0]->LayerBytes());
    for (int i = 0; i < 12; ++i) {
      while (!writer.HasRoom()) writer.WaitForProgress(std::chrono::milliseconds(10));
      writer.Add(pictures[i]->pixels, pictures[i]->width, pictures[i]->height, out.File(Name(i)));
    }
    // Failed, Written and the file contents are read only after Finish.
    writer.Finish();
    EXPECT_FALSE(writer.Failed());
    EXPECT_EQ(writer.Written(), 12);
    for (int i = 0; i < 12; ++i)
      ASSERT_EQ(kptest::ReadFileBytes(out.File(Name(i))), kptest::ReadFileBytes(dir.File("plain_" + Name(i))))
          << threads << " threads, file " << i;
  }
}

TEST(JpegSeriesWriter, FirstFailedFileEndsTheSeries) {
  const auto pictures = Pictures(10);
  for (int threads : {0, 3}) {
    // The failing file comes first, in the middle and last. Written must equal its index: failing
    // 4 leaves files 0..3, although Add is still called for 5..9.
    for (int failing : {0, 4, 9}) {
      kptest::TempDir out;
      kp::JpegSeriesWriter writer(threads, pictures[0]->LayerBytes());
      for (int i = 0; i < 10; ++i) {
        while (!writer.HasRoom()) writer.WaitForProgress(std::chrono::milliseconds(10));
        // A folder that does not exist cannot take the file.
        const std::string path = i == failing ? out.File("missing/" + Name(i)) : out.File(Name(i));
        writer.Add(pictures[i]->pixels, pictures[i]->width, pictures[i]->height, path);
      }
      writer.Finish();
      EXPECT_TRUE(writer.Failed());
      EXPECT_EQ(writer.Written(), failing);
      for (int i = 0; i < 10; ++i)
        EXPECT_EQ(std::filesystem::exists(out.File(Name(i))), i < failing) << threads << " threads, file " << i;
      int entries = 0;
      // Only regular files are counted, so a folder entry is never taken for a written picture.
      for (const auto& e : std::filesystem::directory_iterator(out.path())) entries += e.is_regular_file();
      EXPECT_EQ(entries, failing) << "no partial file is left";
    }
  }
}

// Each case makes one bad Add (a null layer, an empty path, a path that is a folder) and then a
// good one, and the good one must not be written either.
TEST(JpegSeriesWriter, MissingPictureOrTargetFails) {
  kptest::TempDir out;
  const auto picture = kptest::MakePattern(8, 8);
  // A folder with a .jpg name: the path exists but cannot be opened as a file.
  std::filesystem::create_directory(out.File("dir.jpg"));
  const struct {
    const BYTE* layer;
    std::string path;
  } cases[] = {{nullptr, out.File("a.jpg")}, {picture->pixels, ""}, {picture->pixels, out.File("dir.jpg")}};
  for (const auto& c : cases) {
    kp::JpegSeriesWriter writer(2, picture->LayerBytes());
    writer.Add(c.layer, 8, 8, c.path);
    writer.Add(picture->pixels, 8, 8, out.File("after.jpg"));
    writer.Finish();
    EXPECT_TRUE(writer.Failed()) << c.path;
    EXPECT_EQ(writer.Written(), 0);
    EXPECT_FALSE(std::filesystem::exists(out.File("after.jpg")));
  }
}

TEST(ColourGrid, LevelsOfEachStep) {
  const struct {
    int step;
    std::size_t count;
    int second, beforeLast;
  } cases[] = {{64, 5, 64, 192}, {32, 9, 32, 224}, {16, 17, 16, 240}, {8, 33, 8, 248}};
  // Levels run 0, step, 2 step, ... with 256 written as 255, giving 256 / step + 1 levels; step 64
  // gives 0, 64, 128, 192, 255.
  for (const auto& c : cases) {
    const std::vector<int> levels = kp::ColourGridLevels(c.step);
    ASSERT_EQ(levels.size(), c.count) << c.step;
    EXPECT_EQ(levels.front(), 0);
    EXPECT_EQ(levels[1], c.second);
    EXPECT_EQ(levels[c.count - 2], c.beforeLast);
    EXPECT_EQ(levels.back(), 255) << "256 is taken as 255";
  }
}
