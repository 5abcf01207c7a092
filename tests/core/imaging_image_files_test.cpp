// Loading and saving the image object's layers through the imaging library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "image/KpImage.h"
#include "imaging/save_options.h"
#include "support/fake_host.h"
#include "support/imaging_fixtures.h"
#include "support/test_images.h"

using kptest::Bytes;
using kptest::Rgb;

namespace {

// Exercises the image object's whole-picture loads and its saves to BMP, PNG, JPEG and TIFF,
// checking the pixels read back and the side effects recorded by a fake host and a fake
// save-options provider. FakeOptions installs itself as the options provider for its lifetime and
// restores the previous one in its destructor, so it must outlive every save in its test. Each Ask
// copies its preset options out, counts the call and returns answer, which lets a test act out a
// cancelled dialog. Pictures are compared through Layer, and file headers are inspected directly
// with HasMarker and TiffCompressionTag.
class FakeOptions : public kp::SaveOptionsProvider {
 public:
  FakeOptions() { previous_ = kp::SetSaveOptionsProvider(this); }
  ~FakeOptions() override { kp::SetSaveOptionsProvider(previous_); }
  bool AskJpeg(kp::JpegSaveOptions& o) override {
    ++jpegAsks;
    o = jpeg;
    return answer;
  }
  bool AskPng(kp::PngSaveOptions& o) override {
    ++pngAsks;
    o = png;
    return answer;
  }
  bool AskTiff(kp::TiffSaveOptions& o) override {
    ++tiffAsks;
    o = tiff;
    return answer;
  }

  kp::JpegSaveOptions jpeg;
  kp::PngSaveOptions png;
  kp::TiffSaveOptions tiff;
  bool answer = true;
  // The counters let a test prove which formats consulted the provider and which saved with fixed
  // settings.
  int jpegAsks = 0, pngAsks = 0, tiffAsks = 0;

 private:
  kp::SaveOptionsProvider* previous_ = nullptr;
};

// Copies LayerBytes bytes from layer, so comparisons include row padding; layer must be a layer of
// img's own size.
Bytes Layer(const CKpImage& img, const BYTE* layer) { return Bytes(layer, layer + img.LayerBytes()); }

// The picture a file holds, read back through the object.
std::unique_ptr<CKpImage> Reload(const std::string& path) {
  // A failed load is recorded as a test failure, but the object is still returned, so callers see
  // whatever state the failed load left.
  auto img = std::make_unique<CKpImage>();
  EXPECT_TRUE(img->LoadImageFile(path)) << path;
  return img;
}

Bytes Reloaded(const std::string& path) {
  auto img = Reload(path);
  // A load that leaves no pixel layer yields empty bytes, so the caller's comparison fails instead
  // of reading through a null pointer.
  return img->pixels ? Layer(*img, img->pixels) : Bytes{};
}

// Looks for 0xFF followed by the marker byte anywhere in the file. JPEG stuffs each 0xFF in coded
// data with 0x00, so scan data cannot fake the frame markers 0xC0 (baseline) and 0xC2
// (progressive).
bool HasMarker(const Bytes& jpeg, BYTE marker) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return true;
  }
  return false;
}

// Reads the directory offset from bytes 4-7 as little-endian, so only Intel-order files are
// handled. It then walks the 12-byte entries after the 2-byte count for tag 259 (Compression) and
// returns the SHORT held in the entry's first two value bytes (offset 8), or -1 if the tag is
// absent.
int TiffCompressionTag(const Bytes& tiff) {
  // Our writer puts the directory after the rows; find tag 259 in it.
  const std::uint32_t ifd = tiff[4] | (tiff[5] << 8) | (tiff[6] << 16) | (tiff[7] << 24);
  const int entries = tiff[ifd] | (tiff[ifd + 1] << 8);
  for (int i = 0; i < entries; ++i) {
    const std::size_t e = ifd + 2 + 12 * i;
    if ((tiff[e] | (tiff[e + 1] << 8)) == 259) return tiff[e + 8] | (tiff[e + 9] << 8);
  }
  return -1;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

TEST(ImagingImageFiles, LoadImageFileStepsOncePerRow) {
  kptest::TempDir dir;
  auto src = kptest::MakePattern(7, 5);
  kptest::WriteFileBytes(dir.File("p.bmp"), kptest::Bmp24(7, 5, [&](int x, int row) {
                           return kptest::GetPixel(src->pixels, 7, x, row);
                         }));
  kptest::FakeHost host;
  CKpImage img;
  ASSERT_TRUE(img.LoadImageFile(dir.File("p.bmp")));
  EXPECT_EQ(img.width, 7);
  EXPECT_EQ(img.height, 5);
  EXPECT_EQ(img.bytesPerPixel, 3);
  EXPECT_EQ(img.name, dir.File("p.bmp"));
  // No library handle is held after a successful load.
  EXPECT_EQ(img.dibHandle, nullptr);
  EXPECT_EQ(Layer(img, img.pixels), Layer(*src, src->pixels));
  // Five pumps for a picture five rows high: one per row copied.
  EXPECT_EQ(host.pumps, 5);
  EXPECT_TRUE(host.messages.empty());

  // A second load replaces the picture, size and all.
  kptest::WriteFileBytes(dir.File("q.bmp"), kptest::Bmp24(2, 3, [](int, int) { return Rgb{1, 2, 3}; }));
  // The 7x5 layer is replaced by a 2x3 one. GetPixel therefore takes the new width 2 when it finds
  // x 1, row 2.
  ASSERT_TRUE(img.LoadImageFile(dir.File("q.bmp")));
  EXPECT_EQ(img.width, 2);
  EXPECT_EQ(img.height, 3);
  EXPECT_EQ(kptest::GetPixel(img.pixels, 2, 1, 2), (Rgb{1, 2, 3}));
}

TEST(ImagingImageFiles, AbortedLoadKeepsTheRowsCopiedSoFar) {
  kptest::TempDir dir;
  kptest::WriteFileBytes(dir.File("p.bmp"), kptest::Bmp24(3, 5, [](int x, int row) {
                           return Rgb{static_cast<BYTE>(10 * row + 1), static_cast<BYTE>(x), 9};
                         }));
  kptest::FakeHost host;
  // The host aborts once two pumps have passed, so the load stops at the third pump with three
  // rows copied. It fails, and the abort message is shown once.
  host.abortAfterPumps = 2;
  CKpImage img;
  EXPECT_FALSE(img.LoadImageFile(dir.File("p.bmp")));
  EXPECT_EQ(host.messages, std::vector<std::string>{"処理を中止しました。"});
  EXPECT_EQ(host.pumps, 3);
  EXPECT_NE(img.dibHandle, nullptr) << "released by the next load, save or the destructor";
  ASSERT_NE(img.pixels, nullptr);
  for (int row = 0; row < 5; ++row) {
    // By the file's formula, the pixel at x 2 has green 2, blue 9 and red 10*row+1, for example 21
    // at row 2. Rows 3 and 4 were never reached and read as black.
    const Rgb want = row < 3 ? Rgb{static_cast<BYTE>(10 * row + 1), 2, 9} : Rgb{0, 0, 0};
    EXPECT_EQ(kptest::GetPixel(img.pixels, 3, 2, row), want) << "row " << row;
  }
}

TEST(ImagingImageFiles, FailedLoadLeavesNoPicture) {
  kptest::TempDir dir;
  kptest::WriteFileBytes(dir.File("bad.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  // Three ways to fail: a file with a PNG signature and two zero bytes after it, a file that does
  // not exist, and a directory. Each starts from a 3x2 pattern, so the checks show that a failure
  // drops the old layer but keeps the old width and height.
  for (const std::string& path : {dir.File("bad.png"), dir.File("missing.jpg"), dir.path()}) {
    auto img = kptest::MakePattern(3, 2);
    EXPECT_FALSE(img->LoadImageFile(path));
    EXPECT_EQ(img->pixels, nullptr);
    EXPECT_EQ(img->dibHandle, nullptr);
    EXPECT_EQ(img->width, 3) << "the old size stays";
    EXPECT_EQ(img->height, 2);
  }
}

TEST(ImagingImageFiles, PlainSavesWriteQuality100JpegAndPng) {
  kptest::TempDir dir;
  kptest::FakeHost host;
  FakeOptions options;
  auto img = kptest::MakePattern(11, 6);
  // The over layer is copied from the pixels and one pixel is changed, so the over saves can be
  // told apart from the plain ones.
  img->CopyPixelsToOver();
  kptest::SetPixel(img->overPixels, 11, 0, 0, Rgb{1, 2, 3});

  ASSERT_TRUE(img->SavePng(dir.File("a.png")));
  EXPECT_EQ(img->dibHandle, nullptr);
  EXPECT_EQ(Reloaded(dir.File("a.png")), Layer(*img, img->pixels));
  // Byte 28 of a PNG is the IHDR interlace flag: 8 signature bytes, 4 length bytes and 4 type
  // bytes, then width and height at 16 and 20, and four one-byte fields at 24-27.
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("a.png"))[28], 0) << "not interlaced";
  ASSERT_TRUE(img->SaveOverPng(dir.File("o.png")));
  EXPECT_EQ(kptest::GetPixel(Reload(dir.File("o.png"))->pixels, 11, 0, 0), (Rgb{1, 2, 3}));

  ASSERT_TRUE(img->SaveJpeg(dir.File("a.jpg")));
  ASSERT_TRUE(img->SaveOverJpeg(dir.File("o.jpg")));
  ASSERT_TRUE(img->SaveJpegWorkFile(dir.File("w.jpg")));
  // SaveJpegWorkFile writes byte for byte what SaveJpeg writes for the same picture.
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("w.jpg")), kptest::ReadFileBytes(dir.File("a.jpg"))) << "the same file";
  for (const char* name : {"a.jpg", "o.jpg"}) {
    const Bytes jpeg = kptest::ReadFileBytes(dir.File(name));
    EXPECT_TRUE(HasMarker(jpeg, 0xC0)) << "baseline";
    EXPECT_FALSE(HasMarker(jpeg, 0xC2));
  }
  auto back = Reload(dir.File("a.jpg"));
  for (int row = 0; row < 6; ++row) {
    for (int x = 0; x < 11; ++x) {
      const Rgb a = kptest::GetPixel(back->pixels, 11, x, row), b = kptest::GetPixel(img->pixels, 11, x, row);
      // After the lossy round trip, each channel may differ from the source by at most 4.
      EXPECT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 4);
    }
  }
  // None of these saves consults the options provider or begins a progress bar.
  EXPECT_EQ(options.jpegAsks + options.pngAsks + options.tiffAsks, 0);
  EXPECT_EQ(host.beginProgressCalls, 0);
  // The 18 pumps are three reloads (a.png, o.png, a.jpg) of six rows each.
  EXPECT_EQ(host.pumps, 3 * 6) << "only the three reloads pump";
}

TEST(ImagingImageFiles, NothingToSaveIsRefused) {
  kptest::TempDir dir;
  auto img = kptest::MakePattern(4, 3);
  // The pattern has neither an over layer nor a mask, so these saves have nothing to write.
  EXPECT_FALSE(img->SaveOverJpeg(dir.File("none.jpg"))) << "no over layer";
  EXPECT_FALSE(img->SaveOverPng(dir.File("none.png")));
  EXPECT_FALSE(img->SaveMaskFile(dir.File("none.bmp"), CKpImage::SAVE_BMP)) << "no mask";
  CKpImage empty;
  // A 0x0 layer exists but holds no rows. Both the JPEG and the BMP paths refuse it without
  // leaving a handle.
  empty.pixels = CKpImage::AllocLayer(0, 0);
  EXPECT_FALSE(empty.SaveJpeg(dir.File("empty.jpg"))) << "zero-size picture";
  EXPECT_FALSE(empty.SaveFile(dir.File("empty.bmp"), CKpImage::SAVE_BMP));
  EXPECT_EQ(empty.dibHandle, nullptr);
  // No refused save creates a file, not even an empty one.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ImagingImageFiles, SaveFileTypeCodesAndOptions) {
  kptest::TempDir dir;
  kptest::FakeHost host;
  FakeOptions options;
  auto img = kptest::MakePattern(5, 4);

  // 4 and -1 are not save types. The save is refused and no file is made, but the progress bar is
  // set up first: its text names the path, its range is the 4 rows and it stays visible.
  for (int type : {4, -1}) {
    EXPECT_FALSE(img->SaveFile(dir.File("x"), type));
    EXPECT_EQ(img->dibHandle, nullptr);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(host.progressText, "保存　：　”" + dir.File("x") + "”");
  EXPECT_EQ(host.rangeUpper, 4);
  EXPECT_TRUE(host.progressVisible);

  // BMP and PNG ask nothing; PNG is not interlaced.
  ASSERT_TRUE(img->SaveFile(dir.File("a.bmp"), CKpImage::SAVE_BMP));
  EXPECT_EQ(Layer(*img, img->pixels), Reloaded(dir.File("a.bmp")));
  // The interlace preset is never read, because a PNG through SaveFile does not ask, so byte 28
  // stays 0.
  options.png.interlace = 1;
  ASSERT_TRUE(img->SaveFile(dir.File("a.png"), CKpImage::SAVE_PNG));
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("a.png"))[28], 0);
  EXPECT_EQ(options.pngAsks, 0);

  // JPEG: the dialog's quality and progressive flag.
  options.jpeg = {37, 1};
  // The preset asks for quality 37 with progressive coding. The 0xC2 frame marker proves the
  // dialog's answer reached the encoder.
  ASSERT_TRUE(img->SaveFile(dir.File("a.jpg"), CKpImage::SAVE_JPEG));
  EXPECT_EQ(options.jpegAsks, 1);
  const Bytes jpeg = kptest::ReadFileBytes(dir.File("a.jpg"));
  EXPECT_TRUE(HasMarker(jpeg, 0xC2));
  EXPECT_EQ(img->dibHandle, nullptr);

  // TIFF: 0 none, 1 PackBits, nothing chosen (-1) none.
  const struct {
    int choice, tag;
  } tiffs[] = {{0, 1}, {1, 32773}, {-1, 1}};
  // Each pair is the dialog's compression choice and the tag value expected in the file: 1 is none
  // and 32773 PackBits, and a choice of -1 falls back to none. The same path is overwritten each
  // time and must still reload to the same pixels.
  for (const auto& t : tiffs) {
    options.tiff.compression = t.choice;
    ASSERT_TRUE(img->SaveFile(dir.File("a.tif"), CKpImage::SAVE_TIFF));
    EXPECT_EQ(TiffCompressionTag(kptest::ReadFileBytes(dir.File("a.tif"))), t.tag) << t.choice;
    EXPECT_EQ(Layer(*img, img->pixels), Reloaded(dir.File("a.tif")));
  }
}

TEST(ImagingImageFiles, CancelAndFailureKeepTheOldFile) {
  kptest::TempDir dir;
  kptest::FakeHost host;
  FakeOptions options;
  auto img = kptest::MakePattern(5, 4);

  // JPEG, PNG and TIFF are encoded from the layer itself: no handle is made.
  options.answer = false;
  // With the dialog answering cancel, neither JPEG nor TIFF writes a file or takes a handle.
  for (int type : {CKpImage::SAVE_JPEG, CKpImage::SAVE_TIFF}) {
    EXPECT_FALSE(img->SaveFile(dir.File("c"), type));
    EXPECT_EQ(img->dibHandle, nullptr);
  }
  EXPECT_FALSE(Exists(dir.File("c")));
  options.answer = true;
  // With the dialog agreeing, a save into a folder that does not exist still fails, and no handle
  // is kept.
  EXPECT_FALSE(img->SaveJpeg(dir.File("no/folder.jpg")));
  EXPECT_EQ(img->dibHandle, nullptr);

  // The bitmap writer takes a handle: a failed write keeps it until the next save.
  EXPECT_FALSE(img->SaveFile(dir.File("no/folder.bmp"), CKpImage::SAVE_BMP));
  EXPECT_NE(img->dibHandle, nullptr);
  ASSERT_TRUE(img->SaveFile(dir.File("c.png"), CKpImage::SAVE_PNG));
  EXPECT_EQ(img->dibHandle, nullptr) << "a later save releases the held handle";

  // A picture libjpeg refuses (wider than 65500) leaves the old file alone.
  auto wide = kptest::MakeSolid(65501, 1, Rgb{5, 5, 5});
  // The file's old contents are written first, so the test can see that the refused save neither
  // truncated nor replaced them.
  kptest::WriteFileBytes(dir.File("old.jpg"), {'o', 'l', 'd'});
  EXPECT_FALSE(wide->SaveFile(dir.File("old.jpg"), CKpImage::SAVE_JPEG));
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("old.jpg")), (Bytes{'o', 'l', 'd'}));
  // Only c.png and old.jpg remain: no temporary file is left behind, and the missing folder was
  // not created.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(ImagingImageFiles, SaveMaskFileStepsRowsAndAsksForInterlace) {
  kptest::TempDir dir;
  kptest::FakeHost host;
  FakeOptions options;
  auto img = kptest::MakePattern(6, 7);
  img->FillMaskRampV(0, 6, 0, 240);

  ASSERT_TRUE(img->SaveMaskFile(dir.File("m.bmp"), CKpImage::SAVE_BMP));
  EXPECT_EQ(host.pos, 7) << "one step per row";
  // A waitDepth back at 0 shows that the wait begun for the save was ended.
  EXPECT_EQ(host.waitDepth, 0);
  EXPECT_EQ(host.progressText, "マスクを保存　：　”" + dir.File("m.bmp") + "”");
  EXPECT_EQ(Layer(*img, img->maskPixels), Reloaded(dir.File("m.bmp")));

  // Unlike SaveFile, the mask's PNG save asks the provider, so the interlace preset reaches the
  // file and byte 28 becomes 1.
  options.png.interlace = 1;
  ASSERT_TRUE(img->SaveMaskFile(dir.File("m.png"), CKpImage::SAVE_PNG));
  EXPECT_EQ(options.pngAsks, 1);
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("m.png"))[28], 1) << "interlaced";
  EXPECT_EQ(Layer(*img, img->maskPixels), Reloaded(dir.File("m.png")));
  // A cancelled dialog stops the mask save before any file is made.
  options.answer = false;
  EXPECT_FALSE(img->SaveMaskFile(dir.File("n.png"), CKpImage::SAVE_PNG));
  EXPECT_FALSE(Exists(dir.File("n.png")));
}

TEST(ImagingImageFiles, JpegAndPngDecodeIntoTheLayerStepOncePerRow) {
  kptest::TempDir dir;
  auto src = kptest::MakePattern(9, 7, 5);
  ASSERT_TRUE(src->SavePng(dir.File("p.png")));
  ASSERT_TRUE(src->SaveJpeg(dir.File("p.jpg")));
  CKpImage viaBlock;
  {
    // The same decoders through the library's handle, for the JPEG's bytes.
    HGLOBAL block = IK5FileLoad(dir.File("p.jpg").c_str(), 0, 0, "", "", "");
    // The expected JPEG pixels come from the library's own decode into a block, copied into a 9x7
    // layer, because JPEG coding does not reproduce src exactly.
    ASSERT_NE(block, nullptr);
    viaBlock.width = 9;
    viaBlock.height = 7;
    viaBlock.pixels = CKpImage::AllocLayer(9, 7);
    std::memcpy(viaBlock.pixels, Ik5Bits(block), viaBlock.LayerBytes());
    IK5FreeMemory(block);
  }
  const struct {
    const char* name;
    Bytes want;
  } cases[] = {{"p.png", Layer(*src, src->pixels)}, {"p.jpg", Layer(viaBlock, viaBlock.pixels)}};
  for (const auto& c : cases) {
    kptest::FakeHost host;
    // A present layer of the picture's size is written over.
    auto img = kptest::MakeSolid(9, 7, Rgb{1, 1, 1});
    // The picture already has a 9x7 layer, so the decoder writes into it and the pointer is
    // unchanged afterwards.
    BYTE* const before = img->pixels;
    ASSERT_TRUE(img->LoadImageFile(dir.File(c.name))) << c.name;
    EXPECT_EQ(img->pixels, before) << c.name;
    EXPECT_EQ(Layer(*img, img->pixels), c.want) << c.name;
    EXPECT_EQ(img->dibHandle, nullptr);
    EXPECT_EQ(img->name, dir.File(c.name));
    // Seven rows give seven pumps, for PNG and JPEG alike.
    EXPECT_EQ(host.pumps, 7) << c.name;

    // Stopped after three rows: those (the top of the picture) stay, the rest is cleared.
    kptest::FakeHost stopping;
    // Aborting after two pumps leaves three decoded rows. They land in layer rows 4-6, the end of
    // the layer, while rows 0-3 stay zero across the whole stride.
    stopping.abortAfterPumps = 2;
    CKpImage other;
    EXPECT_FALSE(other.LoadImageFile(dir.File(c.name)));
    EXPECT_EQ(stopping.messages, std::vector<std::string>{"処理を中止しました。"});
    ASSERT_NE(other.pixels, nullptr);
    ASSERT_EQ(other.width, 9);
    // Rows are compared one stride at a time, padding included, against the same slices of the
    // expected bytes.
    const int stride = other.Stride();
    for (int row = 0; row < 7; ++row) {
      const Bytes got(other.pixels + row * stride, other.pixels + (row + 1) * stride);
      const Bytes kept(c.want.begin() + row * stride, c.want.begin() + (row + 1) * stride);
      EXPECT_EQ(got, row >= 4 ? kept : Bytes(stride, 0)) << c.name << " row " << row;
    }
  }
}

TEST(ImagingImageFiles, SavesThroughASymbolicLinkWriteTheFileItPointsTo) {
  namespace fs = std::filesystem;
  kptest::TempDir dir;
  auto img = kptest::MakePattern(6, 5);
  fs::create_directory(dir.File("real"));
  kptest::WriteFileBytes(dir.File("real/a.png"), {'o', 'l', 'd'});
  // 0640 is set so the test can check that the save keeps the target's permissions.
  fs::permissions(dir.File("real/a.png"), fs::perms(0640));
  // A relative link, a link to that link, and one whose file does not exist yet.
  fs::create_symlink("real/a.png", dir.File("link.png"));
  // chain.png points at link.png, so a save through it must follow two links; dangling.png points
  // at a file that does not exist yet.
  fs::create_symlink(dir.File("link.png"), dir.File("chain.png"));
  fs::create_symlink("real/new.png", dir.File("dangling.png"));

  // A failed save (libjpeg refuses the width) leaves the file and the link.
  auto wide = kptest::MakeSolid(65501, 1, Rgb{5, 5, 5});
  // A width of 65501 is beyond libjpeg's limit, so this save fails; the link must stay a link and
  // the target's bytes must be unchanged.
  EXPECT_FALSE(wide->SaveJpeg(dir.File("link.png")));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.png")));
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("real/a.png")), (Bytes{'o', 'l', 'd'}));

  for (const char* name : {"link.png", "chain.png", "dangling.png"}) {
    // Each save must write through the link, not replace it with a regular file.
    ASSERT_TRUE(img->SavePng(dir.File(name))) << name;
    EXPECT_TRUE(fs::is_symlink(dir.File(name))) << name;
    EXPECT_EQ(Reloaded(dir.File(name)), Layer(*img, img->pixels)) << name;
  }
  EXPECT_EQ(Reloaded(dir.File("real/a.png")), Layer(*img, img->pixels));
  // Saving through the dangling link creates its target.
  EXPECT_TRUE(fs::is_regular_file(dir.File("real/new.png")));
  EXPECT_EQ(fs::status(dir.File("real/a.png")).permissions(), fs::perms(0640)) << "the replaced file's permissions";
  // Nothing is left beside the files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("real")), {}), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 4);
}
