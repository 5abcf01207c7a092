/*
 * Checks the history temp files: SaveHistory writes an 8-byte header of width and height followed
 * by the pixel layer exactly as stored, row padding included, and LoadHistory, LoadHistoryToSrc
 * and the size readers read it back. Every malformed or missing file must raise CFileException and
 * leave the picture as it was. DumpSrc and RestoreSrc move the source layer without a header, and
 * a fake host counts the message pumps, progress steps and wait depth they produce.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "image/KpImage.h"
#include "platform/exceptions.h"
#include "support/fake_host.h"
#include "support/test_images.h"

using kptest::ReadFileBytes;
using kptest::WriteFileBytes;

namespace {

std::vector<BYTE> Layer(const CKpImage& img, const BYTE* layer) { return std::vector<BYTE>(layer, layer + img.LayerBytes()); }

// Builds the header the loader expects: width then height, each the four bytes of an int copied as
// they lie in memory.
std::vector<BYTE> Header(int w, int h) {
  std::vector<BYTE> b(8);
  std::memcpy(b.data(), &w, 4);
  std::memcpy(b.data() + 4, &h, 4);
  return b;
}

}  // namespace

TEST(HistoryFiles, LayoutOfASmallPicture) {
  kptest::TempDir dir;
  auto img = kptest::MakePattern(3, 2);
  kptest::MarkFillBytes(img->pixels, 3, 2, 0x77);
  img->SaveHistory(dir.File("a.tmp"));
  const auto bytes = ReadFileBytes(dir.File("a.tmp"));
  // 3 x 2: a row holds 9 colour bytes padded to 12, so 8 + 2 x 12 = 32 bytes, and byte 8 + 9 is
  // the first fill byte of the first stored row.
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 8), Header(3, 2));
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 8, bytes.end()), Layer(*img, img->pixels));
  EXPECT_EQ(bytes[8 + 9], 0x77) << "fill bytes are written as the layer holds them";

  auto thin = kptest::MakePattern(1, 3);
  thin->SaveHistory(dir.File("b.tmp"));
  // Width 1: 3 colour bytes padded to 4, three rows, so 8 + 12 bytes.
  EXPECT_EQ(ReadFileBytes(dir.File("b.tmp")).size(), 8u + 3 * 4);
}

TEST(HistoryFiles, RoundTripAndSizeReaders) {
  kptest::TempDir dir;
  auto img = kptest::MakePattern(7, 5);
  kptest::MarkFillBytes(img->pixels, 7, 5, 0x33);
  kptest::FakeHost host;
  img->SaveHistory(dir.File("h.tmp"));
  // Saving pumps messages once per row, five here, but moves no progress bar.
  EXPECT_EQ(host.pumps, 5);
  EXPECT_EQ(host.pos, 0) << "no progress step";

  CKpImage other;
  EXPECT_EQ(other.ReadHistoryWidth(dir.File("h.tmp")), 7);
  EXPECT_EQ(other.ReadHistoryHeight(dir.File("h.tmp")), 5);
  // The size readers look only at the header and leave this picture's width as it was.
  EXPECT_EQ(other.width, 0);
  other.LoadHistory(dir.File("h.tmp"));
  EXPECT_EQ(other.width, 7);
  EXPECT_EQ(other.height, 5);
  EXPECT_EQ(other.bytesPerPixel, 0) << "left for the caller";
  EXPECT_EQ(Layer(other, other.pixels), Layer(*img, img->pixels));

  CKpImage src;
  src.LoadHistoryToSrc(dir.File("h.tmp"));
  // LoadHistoryToSrc fills only the source layer; no current pixels are allocated.
  EXPECT_EQ(src.pixels, nullptr);
  EXPECT_EQ(Layer(src, src.srcPixels), Layer(*img, img->pixels));
}

TEST(HistoryFiles, BadFilesAreRefusedAndChangeNothing) {
  kptest::TempDir dir;
  auto good = kptest::MakePattern(4, 3);
  good->SaveHistory(dir.File("good.tmp"));
  const auto bytes = ReadFileBytes(dir.File("good.tmp"));

  // Each file breaks a different rule: no or a short header, one byte fewer or more than the
  // header's size needs, a huge size with no rows, a negative width, and a width x height whose
  // byte count overflows int.
  std::vector<std::pair<std::string, std::vector<BYTE>>> bad;
  bad.push_back({"empty", {}});
  bad.push_back({"short header", {1, 0, 0}});
  bad.push_back({"truncated rows", std::vector<BYTE>(bytes.begin(), bytes.end() - 1)});
  auto longer = bytes;
  longer.push_back(0);
  bad.push_back({"trailing bytes", longer});
  auto huge = Header(1 << 20, 1 << 20);
  bad.push_back({"absurd size", huge});
  auto negative = Header(-4, 3);
  negative.insert(negative.end(), bytes.begin() + 8, bytes.end());
  bad.push_back({"negative width", negative});
  auto overflow = Header(0x7FFFFFFF, 0x7FFFFFFF);
  bad.push_back({"overflowing size", overflow});

  for (const auto& [what, content] : bad) {
    WriteFileBytes(dir.File("bad.tmp"), content);
    auto img = kptest::MakePattern(2, 2);
    const auto before = Layer(*img, img->pixels);
    EXPECT_THROW(img->LoadHistory(dir.File("bad.tmp")), CFileException) << what;
    EXPECT_EQ(img->width, 2) << what;
    EXPECT_EQ(img->height, 2) << what;
    EXPECT_EQ(Layer(*img, img->pixels), before) << what;
    EXPECT_THROW(img->ReadHistoryWidth(dir.File("bad.tmp")), CFileException) << what;
  }
  CKpImage img;
  EXPECT_THROW(img.LoadHistory(dir.File("missing.tmp")), CFileException);
}

TEST(HistoryFiles, DeleteTempFile) {
  kptest::TempDir dir;
  CKpImage::DeleteTempFile(dir.File("nothing-here.tmp"));
  auto img = kptest::MakePattern(2, 2);
  img->SaveHistory(dir.File("x.tmp"));
  CKpImage::DeleteTempFile(dir.File("x.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.tmp")));
}

TEST(HistoryFiles, DumpAndRestoreSource) {
  kptest::TempDir dir;
  auto img = kptest::MakePattern(6, 4);
  img->CopyPixelsToSrc();
  kptest::MarkFillBytes(img->srcPixels, 6, 4, 0x42);
  const auto dumped = Layer(*img, img->srcPixels);
  kptest::FakeHost host;
  img->DumpSrc(dir.File("dump.tmp"));
  // The dump is the raw source layer, fill bytes included, with no size header.
  EXPECT_EQ(ReadFileBytes(dir.File("dump.tmp")), dumped);
  std::memset(img->srcPixels, 0, img->LayerBytes());
  img->RestoreSrc(dir.File("dump.tmp"));
  EXPECT_EQ(Layer(*img, img->srcPixels), dumped);
  // Six by four: four rows dumped plus four restored give eight progress steps, and the host's
  // wait depth ends back at zero.
  EXPECT_EQ(host.pos, 8) << "one step per row in each direction";
  EXPECT_EQ(host.waitDepth, 0);

  // A dump of another size is refused before anything is overwritten.
  auto small = kptest::MakePattern(2, 2);
  small->CopyPixelsToSrc();
  const auto before = Layer(*small, small->srcPixels);
  EXPECT_THROW(small->RestoreSrc(dir.File("dump.tmp")), CFileException);
  EXPECT_EQ(Layer(*small, small->srcPixels), before);
}
