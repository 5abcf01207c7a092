// The imaging library on its own: blocks, decoders, encoders, bad files.
#include <gtest/gtest.h>
#include <png.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <tiffio.h>
#include <zlib.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "imaging/ik5.h"
#include "image/KpImage.h"
#include "imaging/ik5_internal.h"
#include "support/fake_host.h"
#include "support/imaging_fixtures.h"
#include "support/test_images.h"

using kptest::Bytes;
using kptest::Rgb;

namespace {

// Deleter for Block: hands each buffer back to IK5FreeMemory, so every block the library allocates
// is released by the library's own free routine.
struct Free {
  void operator()(BYTE* p) const { IK5FreeMemory(p); }
};
using Block = std::unique_ptr<BYTE, Free>;

// Passes zeros and empty strings for every argument but the path. A failed load yields null, so
// the resulting Block tests false.
Block Load(const std::string& path) { return Block(IK5FileLoad(path.c_str(), 0, 0, "", "", "")); }

// Every call writes to the same file "in" in dir, overwriting the previous bytes. Each Block
// already holds its decoded picture, so earlier results stay valid.
Block LoadBytes(const kptest::TempDir& dir, const Bytes& bytes) {
  kptest::WriteFileBytes(dir.File("in"), bytes);
  return Load(dir.File("in"));
}

// Pixel (x, y) with y counted from the top of the picture.
Rgb At(HGLOBAL h, int x, int y) { return kptest::GetPixel(Ik5Bits(h), Ik5Width(h), x, Ik5Height(h) - 1 - y); }

// Rows hold 3 bytes a pixel, rounded up to a multiple of 4. For width 5, 15 + 3 = 18, and & ~3
// gives 16; with 3 rows that is 48, the image size checked in the first test.
std::size_t BitsSize(HGLOBAL h) { return static_cast<std::size_t>((Ik5Width(h) * 3 + 3) & ~3) * Ik5Height(h); }

// Copies the whole padded pixel area, so comparisons between blocks also compare the padding
// bytes.
Bytes Bits(HGLOBAL h) { return Bytes(Ik5Bits(h), Ik5Bits(h) + BitsSize(h)); }

// Creates a white 24-bit block of the same size, then copies LayerBytes() bytes over its pixels.
// The picture's layer must use the same padded bottom-up layout and must not be larger than the
// block's pixel area.
Block BlockOf(const CKpImage& img) {
  Block b(IK5CreateImage(img.width, img.height, 24, 255, 255, 255, 0, "", "", ""));
  std::memcpy(Ik5Bits(b.get()), img.pixels, img.LayerBytes());
  return b;
}

// Largest per-channel difference. For example, (10,20,30) against (12,17,30) gives max(2,3,0) = 3.
int Near(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// Little-endian 32-bit read. The top byte is widened to uint32 before the 24-bit shift so it
// cannot land in an int's sign bit. Bytes 28 00 00 00 give 40.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Plain byte search for 0xFF followed by the marker code. JPEG byte stuffing keeps 0xFF 0xC0 and
// 0xFF 0xC2 out of entropy-coded data, so a hit means a real frame header.
bool HasMarker(const Bytes& jpeg, BYTE marker) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return true;
  }
  return false;
}

// Returns -1 when libtiff cannot open the file, otherwise the value read from the compression tag
// of the first directory.
int TiffCompression(const std::string& path) {
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return -1;
  std::uint16_t c = 0;
  TIFFGetField(tif, TIFFTAG_COMPRESSION, &c);
  TIFFClose(tif);
  return c;
}

}  // namespace

// The fill colour (10,20,30) has to reach the last pixel of the last row. The 40-byte header is
// read at fixed little-endian offsets: header size at 0 and image size at 20.
TEST(ImagingCodecs, CreatedBlocksCarryTheHeaderTheProgramReads) {
  Block b(IK5CreateImage(5, 3, 24, 10, 20, 30, 0, "", "", ""));
  ASSERT_TRUE(b);
  const Bytes head(b.get(), b.get() + 40);
  EXPECT_EQ(Le32(head, 0), 40u);
  EXPECT_EQ(Ik5Width(b.get()), 5);
  EXPECT_EQ(Ik5Height(b.get()), 3);
  EXPECT_EQ(Ik5BitCount(b.get()), 24);
  EXPECT_EQ(Le32(head, 20), 48u) << "image size: stride 16 x 3 rows";
  EXPECT_EQ(At(b.get(), 4, 2), (Rgb{10, 20, 30}));
  // With width 5 each row has 15 pixel bytes in a 16-byte stride, and the byte left over is
  // expected to be zero.
  EXPECT_TRUE(kptest::FillBytesAre(Ik5Bits(b.get()), 5, 3, 0));

  const struct {
    int w, h, bits;
  } refused[] = {{0, 3, 24}, {3, 0, 24}, {-1, 3, 24}, {3, 3, 8}, {1 << 15, 1 << 14, 24}, {1 << 29, 1, 24}};
  for (const auto& r : refused) EXPECT_EQ(IK5CreateImage(r.w, r.h, r.bits, 0, 0, 0, 0, "", "", ""), nullptr);
  // Freeing null reports 0.
  EXPECT_EQ(IK5FreeMemory(nullptr), 0);
  // Binding and then freeing the library with no image work in between must complete without
  // fault.
  BindImageLibrary();
  FreeImageLibrary();
}

// Each format is saved and reloaded at sizes whose strides need 1, 2 or 3 padding bytes. Widths 1,
// 2 and 3 give 3, 6 and 9 pixel bytes, padded to 4, 8 and 12. The whole padded area must come back
// unchanged.
TEST(ImagingCodecs, LosslessFormatsRoundTripExactly) {
  kptest::TempDir dir;
  const std::string path = dir.File("out");
  const struct {
    const char* name;
    // All savers write to the same path, so each iteration overwrites the previous file before
    // loading it.
    std::function<int(HGLOBAL)> save;
  } formats[] = {
      {"png", [&](HGLOBAL h) { return IK5PngFileSave(path.c_str(), h, 0, 0, 0, 0, 0, "", 0, "", "", ""); }},
      {"png interlaced", [&](HGLOBAL h) { return IK5PngFileSave(path.c_str(), h, 1, 0, 0, 0, 0, "", 0, "", "", ""); }},
      {"bmp", [&](HGLOBAL h) { return IK5BmpFileSave(path.c_str(), h, 0, 0, "", "", ""); }},
      {"tiff", [&](HGLOBAL h) { return IK5TiffFileSave(path.c_str(), h, 0, 0, 0, "", 0, "", "", ""); }},
      {"tiff packbits", [&](HGLOBAL h) { return IK5TiffFileSave(path.c_str(), h, 5, 0, 0, "", 0, "", "", ""); }},
  };
  for (const auto& f : formats) {
    for (int w : {1, 2, 3, 5, 13}) {
      for (int h : {1, 4, 9}) {
        SCOPED_TRACE(std::string(f.name) + " " + std::to_string(w) + "x" + std::to_string(h));
        // The seed w * 7 + h differs for every size tried, so no two cases share a pattern.
        auto img = kptest::MakePattern(w, h, static_cast<unsigned>(w * 7 + h));
        Block in = BlockOf(*img);
        // The savers return nonzero on success.
        ASSERT_NE(f.save(in.get()), 0);
        Block out = Load(path);
        ASSERT_TRUE(out);
        EXPECT_EQ(Ik5Width(out.get()), w);
        EXPECT_EQ(Ik5Height(out.get()), h);
        // Comparing padded rows means the decoders must leave the same padding as the created
        // block.
        EXPECT_EQ(Bits(out.get()), Bits(in.get()));
      }
    }
  }
}

// The picture is 37 × 21, which is not a multiple of 8, so edge blocks are partial. Both baseline
// and progressive output must stay within 4 levels per channel of the input.
TEST(ImagingCodecs, JpegAtQuality100IsClose) {
  kptest::TempDir dir;
  const std::string path = dir.File("q.jpg");
  auto img = kptest::MakePattern(37, 21, 5);
  Block in = BlockOf(*img);
  for (int progressive : {0, 1}) {
    ASSERT_NE(IK5JpegFileSave(path.c_str(), in.get(), progressive, 100, 0, "", 0, "", "", ""), 0);
    Block out = Load(path);
    ASSERT_TRUE(out);
    int worst = 0;
    for (int y = 0; y < 21; ++y) {
      for (int x = 0; x < 37; ++x) worst = std::max(worst, Near(At(in.get(), x, y), At(out.get(), x, y)));
    }
    EXPECT_LE(worst, 4) << "progressive " << progressive;
    // Decoded rows must have zeroed padding, as created ones do.
    EXPECT_TRUE(kptest::FillBytesAre(Ik5Bits(out.get()), 37, 21, 0));
  }
}

// Each check reads the encoder's output bytes directly rather than decoding them.
TEST(ImagingCodecs, EncoderSettingsShowInTheFiles) {
  kptest::TempDir dir;
  auto img = kptest::MakePattern(9, 5);
  Block in = BlockOf(*img);
  const std::string path = dir.File("f");

  ASSERT_NE(IK5JpegFileSave(path.c_str(), in.get(), 0, 100, 0, "", 0, "", "", ""), 0);
  Bytes jpeg = kptest::ReadFileBytes(path);
  // 0xC0 is the baseline frame header and 0xC2 the progressive one. Exactly one of the two should
  // appear.
  EXPECT_TRUE(HasMarker(jpeg, 0xC0));
  EXPECT_FALSE(HasMarker(jpeg, 0xC2));
  // Quality 100: every quantisation step is 1 (the first table follows FFDB, length and id).
  static constexpr BYTE kDqt[] = {0xFF, 0xDB};
  // The first 0xFF 0xDB starts the first quantisation table. Skipping the marker, the two length
  // bytes and the precision/id byte leaves 64 one-byte steps at offset 5.
  const auto dqt = std::search(jpeg.begin(), jpeg.end(), std::begin(kDqt), std::end(kDqt));
  ASSERT_NE(dqt, jpeg.end());
  EXPECT_TRUE(std::all_of(dqt + 5, dqt + 5 + 64, [](BYTE q) { return q == 1; }));
  // The third argument switches to progressive; this save also uses quality 40.
  ASSERT_NE(IK5JpegFileSave(path.c_str(), in.get(), 1, 40, 0, "", 0, "", "", ""), 0);
  jpeg = kptest::ReadFileBytes(path);
  EXPECT_TRUE(HasMarker(jpeg, 0xC2));
  EXPECT_FALSE(HasMarker(jpeg, 0xC0));

  for (int interlace : {0, 1}) {
    ASSERT_NE(IK5PngFileSave(path.c_str(), in.get(), interlace, 0, 0, 0, 0, "", 0, "", "", ""), 0);
    const Bytes png = kptest::ReadFileBytes(path);
    // In a PNG, the 8-byte signature, IHDR length and type, width (16–19) and height (20–23) put
    // bit depth at 24, colour type at 25 and interlace method at 28.
    EXPECT_EQ(png[28], interlace) << "IHDR interlace method";
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_RGB);
  }

  ASSERT_NE(IK5TiffFileSave(path.c_str(), in.get(), 0, 0, 0, "", 0, "", "", ""), 0);
  // The library's compression argument is its own code: 0 gives no compression and 5 gives
  // PackBits, whose TIFF tag value is 32773.
  EXPECT_EQ(TiffCompression(path), COMPRESSION_NONE);
  ASSERT_NE(IK5TiffFileSave(path.c_str(), in.get(), 5, 0, 0, "", 0, "", "", ""), 0);
  EXPECT_EQ(TiffCompression(path), COMPRESSION_PACKBITS);

  ASSERT_NE(IK5BmpFileSave(path.c_str(), in.get(), 0, 0, "", "", ""), 0);
  const Bytes bmp = kptest::ReadFileBytes(path);
  // 14-byte file header plus 40-byte info header, then 9 pixels × 3 = 27 bytes padded to 28, for 5
  // rows.
  ASSERT_EQ(bmp.size(), 54u + 28 * 5);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  // At offset 2 is the file size, at 10 the pixel data offset, at 14 the info header size, at 28
  // the low byte of the bit count, and at 30 the compression type.
  EXPECT_EQ(Le32(bmp, 2), bmp.size());
  EXPECT_EQ(Le32(bmp, 10), 54u);
  EXPECT_EQ(Le32(bmp, 14), 40u);
  EXPECT_EQ(bmp[28], 24);
  EXPECT_EQ(Le32(bmp, 30), 0u) << "uncompressed";
}

// Each decoded picture is flattened onto white. Alpha, transparency and missing pixels all appear
// as white in the checks below.
TEST(ImagingCodecs, ReadsGreyCmykPaletteAndTransparentPictures) {
  kptest::TempDir dir;
  const std::vector<Rgb> four = {{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {10, 20, 250}};

  // Palette with tRNS: entry 0 fully transparent, entry 2 half.
  Block p = LoadBytes(dir, kptest::MakePng({4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, four, {0, 255, 128}}, {0x1B}));
  // The byte 0x1B holds the 2-bit indices 0, 1, 2, 3. Entry 2 is (0,200,0) at alpha 128 over
  // white: 0·128/255 + 255·127/255 = 127, and 200·128/255 + 127 ≈ 227.
  ASSERT_TRUE(p);
  EXPECT_EQ(At(p.get(), 0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(p.get(), 1, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(p.get(), 2, 0), (Rgb{127, 227, 127}));
  EXPECT_EQ(At(p.get(), 3, 0), (Rgb{10, 20, 250}));

  // 16-bit grey with alpha, and 1-bit grey.
  p = LoadBytes(dir, kptest::MakePng({2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {}, {}}, {0x40, 0, 0xFF, 0xFF, 0, 0, 0, 0}));
  ASSERT_TRUE(p);
  EXPECT_EQ(At(p.get(), 0, 0), (Rgb{64, 64, 64}));
  EXPECT_EQ(At(p.get(), 1, 0), (Rgb{255, 255, 255}));
  // The rows 0xA0 (bits 101) and 0x40 (bits 010) give white-black-white on top and
  // black-white-black below.
  p = LoadBytes(dir, kptest::MakePng({3, 2, PNG_COLOR_TYPE_GRAY, 1, true, {}, {}}, {0xA0, 0x40}));
  ASSERT_TRUE(p);
  EXPECT_EQ(At(p.get(), 0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(p.get(), 1, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(p.get(), 1, 1), (Rgb{255, 255, 255}));

  // JPEG grey and CMYK, with Adobe's inverted inks and without.
  p = LoadBytes(dir, kptest::MakeJpeg({8, 8, 1, 100, false, true}, Bytes(64, 90)));
  ASSERT_TRUE(p);
  EXPECT_LE(Near(At(p.get(), 3, 3), Rgb{90, 90, 90}), 1);
  Bytes cyan;
  // With Adobe's inverted inks a stored 255 means no ink. So {0,255,255,255} is full cyan only;
  // read plainly, it is full magenta, yellow and black.
  for (int i = 0; i < 64; ++i) cyan.insert(cyan.end(), {0, 255, 255, 255});
  p = LoadBytes(dir, kptest::MakeJpeg({8, 8, 4, 100, false, true}, cyan));
  ASSERT_TRUE(p);
  EXPECT_LE(Near(At(p.get(), 5, 2), Rgb{0, 255, 255}), 2);
  p = LoadBytes(dir, kptest::MakeJpeg({8, 8, 4, 100, false, false}, cyan));
  ASSERT_TRUE(p);
  EXPECT_LE(Near(At(p.get(), 5, 2), Rgb{0, 0, 0}), 2) << "plain inks: full magenta, yellow and black";

  // GIF frame inside a larger screen, with a transparent index.
  p = LoadBytes(dir, kptest::MakeGif({5, 4, 1, 2, 3, 2, false, 0, four}, {1, 0, 2, 3, 3, 3}));
  ASSERT_TRUE(p);
  EXPECT_EQ(Ik5Width(p.get()), 5);
  EXPECT_EQ(Ik5Height(p.get()), 4);
  EXPECT_EQ(At(p.get(), 0, 0), (Rgb{255, 255, 255})) << "outside the frame";
  EXPECT_EQ(At(p.get(), 1, 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(p.get(), 2, 2), (Rgb{255, 255, 255})) << "transparent";
  EXPECT_EQ(At(p.get(), 3, 2), (Rgb{0, 200, 0}));
  EXPECT_EQ(At(p.get(), 3, 3), (Rgb{10, 20, 250}));

  // TIFF: tiled RGBA with unassociated alpha, 16-bit grey, palette.
  p = LoadBytes(dir, kptest::MakeTiff({2, 1, 4, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, EXTRASAMPLE_UNASSALPHA, 16, 0, {}},
                                      {200, 100, 50, 255, 200, 100, 50, 0}));
  ASSERT_TRUE(p);
  EXPECT_LE(Near(At(p.get(), 0, 0), Rgb{200, 100, 50}), 1);
  EXPECT_EQ(At(p.get(), 1, 0), (Rgb{255, 255, 255}));
  // The bytes read as the 16-bit samples 0x8000 and 0xFFFF, which scale to about 128 and 255.
  p = LoadBytes(dir, kptest::MakeTiff({2, 1, 1, 16, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW, -1, 0, 1, {}},
                                      {0x00, 0x80, 0xFF, 0xFF}));
  ASSERT_TRUE(p);
  EXPECT_LE(Near(At(p.get(), 0, 0), Rgb{128, 128, 128}), 1);
  EXPECT_EQ(At(p.get(), 1, 0), (Rgb{255, 255, 255}));
}

// Every row of these bitmaps is padded to 4 bytes, which is why each data list ends with zeros.
TEST(ImagingCodecs, ReadsEveryBitmapForm) {
  kptest::TempDir dir;
  const std::vector<Rgb> two = {{1, 2, 3}, {250, 251, 252}};
  using kptest::BmpFields;
  using kptest::MakeBmp;

  // 1 bit, 3 wide: bits 101 in each row's first byte.
  Block b = LoadBytes(dir, MakeBmp(BmpFields{3, 1, 1, 0, 40, 2, -1, {}, "BM"}, two, {0xA0, 0, 0, 0}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{250, 251, 252}));
  EXPECT_EQ(At(b.get(), 1, 0), (Rgb{1, 2, 3}));
  // 8 bits with a table of two entries: index 5 is black.
  b = LoadBytes(dir, MakeBmp(BmpFields{2, 1, 8, 0, 40, 2, -1, {}, "BM"}, two, {1, 5, 0, 0}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{250, 251, 252}));
  EXPECT_EQ(At(b.get(), 1, 0), (Rgb{0, 0, 0}));
  // 16 bits: 5-5-5 without masks, 5-6-5 with.
  b = LoadBytes(dir, MakeBmp(BmpFields{2, 1, 16, 0, 40, 0, -1, {}, "BM"}, {}, {0x00, 0x7C, 0x1F, 0x00}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(b.get(), 1, 0), (Rgb{0, 0, 255}));
  // With masks, 0x07E0 (bytes E0 07) is all six green bits, expanding to 255.
  b = LoadBytes(dir, MakeBmp(BmpFields{2, 1, 16, 3, 40, 0, -1, {0xF800, 0x07E0, 0x001F}, "BM"}, {}, {0xE0, 0x07, 0x1F, 0}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(b.get(), 1, 0), (Rgb{0, 0, 255}));
  // 32 bits: the fourth byte means nothing without an alpha mask, or when
  // every alpha is zero; with one it lays the colour over white.
  b = LoadBytes(dir, MakeBmp(BmpFields{1, 1, 32, 0, 40, 0, -1, {}, "BM"}, {}, {10, 20, 30, 0}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{30, 20, 10}));
  const std::vector<std::uint32_t> argb = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
  // A 108-byte header carrying an alpha mask. Both alphas here are zero, so alpha is ignored and
  // the colour shows.
  b = LoadBytes(dir, MakeBmp(BmpFields{2, 1, 32, 3, 108, 0, -1, argb, "BM"}, {}, {10, 20, 30, 0, 10, 20, 30, 0}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 1, 0), (Rgb{30, 20, 10}));
  // Now one alpha is 255, so the alphas count. The opaque pixel keeps its colour and the one with
  // alpha 0 turns white.
  b = LoadBytes(dir, MakeBmp(BmpFields{2, 1, 32, 3, 108, 0, -1, argb, "BM"}, {}, {10, 20, 30, 255, 10, 20, 30, 0}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{30, 20, 10}));
  EXPECT_EQ(At(b.get(), 1, 0), (Rgb{255, 255, 255}));
  // Top-down rows and the OS/2 header.
  b = LoadBytes(dir, MakeBmp(BmpFields{1, -2, 24, 0, 40, 0, -1, {}, "BM"}, {}, {1, 2, 3, 0, 4, 5, 6, 0}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{3, 2, 1}));
  // The 12-byte header stores rows bottom-up, so the top pixel comes from the second row, (6,5,4).
  b = LoadBytes(dir, MakeBmp(BmpFields{1, 2, 24, 0, 12, 0, -1, {}, "BM"}, {}, {1, 2, 3, 0, 4, 5, 6, 0}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{6, 5, 4}));
  // Run lengths: RLE8 run, end of line, delta; RLE4 alternating nibbles.
  b = LoadBytes(dir, MakeBmp(BmpFields{4, 3, 8, 1, 40, 2, -1, {}, "BM"}, two, {2, 1, 0, 0, 0, 2, 1, 1, 1, 0, 0, 1}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 2), (Rgb{250, 251, 252})) << "bottom row";
  EXPECT_EQ(At(b.get(), 2, 2), (Rgb{255, 255, 255})) << "not reached by the run";
  EXPECT_EQ(At(b.get(), 0, 1), (Rgb{255, 255, 255})) << "row skipped by the delta";
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{255, 255, 255})) << "pixel skipped by the delta";
  EXPECT_EQ(At(b.get(), 1, 0), (Rgb{1, 2, 3})) << "after the delta";
  // One run of 3 takes the nibbles 1, 0, 1 in turn, then 0, 1 ends the bitmap.
  b = LoadBytes(dir, MakeBmp(BmpFields{3, 1, 4, 2, 40, 2, -1, {}, "BM"}, two, {3, 0x10, 0, 1}));
  ASSERT_TRUE(b);
  EXPECT_EQ(At(b.get(), 0, 0), (Rgb{250, 251, 252}));
  EXPECT_EQ(At(b.get(), 1, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(At(b.get(), 2, 0), (Rgb{250, 251, 252}));
}

// Each entry pairs a label with a file; every one must fail to load rather than decode.
TEST(ImagingCodecs, LyingAndBrokenFilesAreRefused) {
  kptest::TempDir dir;
  using kptest::BmpFields;
  using kptest::MakeBmp;
  std::vector<std::pair<std::string, Bytes>> bad;
  bad.push_back({"empty", {}});
  bad.push_back({"unknown", {'h', 'e', 'l', 'l', 'o'}});
  bad.push_back({"bmp 2^30 wide", MakeBmp(BmpFields{1 << 30, 1, 24, 0, 40, 0, -1, {}, "BM"}, {}, Bytes(64))});
  bad.push_back({"bmp 2^15 squared", MakeBmp(BmpFields{1 << 15, 1 << 15, 1, 0, 40, 0, -1, {}, "BM"}, {}, Bytes(64))});
  // INT32_MIN has no positive 32-bit counterpart, so it cannot be turned into a top-down row
  // count.
  bad.push_back({"bmp height INT_MIN", MakeBmp(BmpFields{1, INT32_MIN, 24, 0, 40, 0, -1, {}, "BM"}, {}, Bytes(8))});
  bad.push_back({"bmp 7 bits", MakeBmp(BmpFields{1, 1, 7, 0, 40, 0, -1, {}, "BM"}, {}, Bytes(8))});
  bad.push_back({"bmp rle8 at 24 bits", MakeBmp(BmpFields{1, 1, 24, 1, 40, 0, -1, {}, "BM"}, {}, {0, 1})});
  bad.push_back({"bmp rle top-down", MakeBmp(BmpFields{1, -1, 8, 1, 40, 0, -1, {}, "BM"}, std::vector<Rgb>(256), {0, 1})});
  bad.push_back({"bmp rle without end", MakeBmp(BmpFields{4, 4, 8, 1, 40, 0, -1, {}, "BM"}, std::vector<Rgb>(256), {2, 1, 0, 0})});
  bad.push_back({"bmp offset past end", MakeBmp(BmpFields{1, 1, 24, 0, 40, 0, 5000, {}, "BM"}, {}, Bytes(4))});
  // Three rows of 3 pixels need 12 bytes each, 36 in all, and only 35 are given.
  bad.push_back({"bmp rows missing", MakeBmp(BmpFields{3, 3, 24, 0, 40, 0, -1, {}, "BM"}, {}, Bytes(35))});
  bad.push_back({"bmp header size 41", MakeBmp(BmpFields{1, 1, 24, 0, 41, 0, -1, {}, "BM"}, {}, Bytes(4))});
  bad.push_back({"bmp zero width", MakeBmp(BmpFields{0, 1, 24, 0, 40, 0, -1, {}, "BM"}, {}, Bytes(4))});
  bad.push_back({"bmp table past end", MakeBmp(BmpFields{1, 1, 8, 0, 40, 0, -1, {}, "BM"}, {}, Bytes(4))});

  // PNG and JPEG headers whose sizes the data cannot hold.
  Bytes png = kptest::MakePng({4, 4, PNG_COLOR_TYPE_RGB, 8, false, {}, {}}, Bytes(48, 7));
  // IHDR stores width at 16–19 and height at 20–23, big-endian. Its CRC covers the type and the 13
  // data bytes (12..28) and sits at 29–32. It is recomputed so that only the size lies, not the
  // checksum.
  auto setPngSize = [&](std::uint32_t w, std::uint32_t h) {
    Bytes b = png;
    for (int i = 0; i < 4; ++i) {
      b[16 + i] = static_cast<BYTE>(w >> (24 - 8 * i));
      b[20 + i] = static_cast<BYTE>(h >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, b.data() + 12, 17);
    for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<BYTE>(crc >> (24 - 8 * i));
    return b;
  };
  bad.push_back({"png 16384 squared", setPngSize(16384, 16384)});
  bad.push_back({"png 2^31-1 wide", setPngSize(0x7FFFFFFF, 1)});
  bad.push_back({"png zero wide", setPngSize(0, 4)});
  Bytes jpeg = kptest::MakeJpeg({16, 16, 3, 90, false, true}, Bytes(16 * 16 * 3, 99));
  // In the first SOF0 segment, after the marker, two length bytes and the precision byte, height
  // sits at +5/+6 and width at +7/+8, big-endian. The loop bound keeps i + 8 inside the buffer.
  auto setJpegSize = [&](int w, int h) {
    Bytes b = jpeg;
    for (std::size_t i = 0; i + 8 < b.size(); ++i) {
      if (b[i] == 0xFF && b[i + 1] == 0xC0) {
        b[i + 5] = static_cast<BYTE>(h >> 8), b[i + 6] = static_cast<BYTE>(h);
        b[i + 7] = static_cast<BYTE>(w >> 8), b[i + 8] = static_cast<BYTE>(w);
        break;
      }
    }
    return b;
  };
  bad.push_back({"jpeg 65500 squared", setJpegSize(65500, 65500)});
  bad.push_back({"jpeg 16384 squared, little data", setJpegSize(16384, 16384)});
  bad.push_back({"jpeg zero high", setJpegSize(16, 0)});
  Bytes gif = kptest::MakeGif({2, 2, 0, 0, 2, 2, false, -1, {{0, 0, 0}, {9, 9, 9}}}, {0, 1, 1, 0});
  Bytes hugeGif = gif;
  // The logical screen width is at bytes 6–7 and its height at 8–9, little-endian, right after the
  // 6-byte signature.
  hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = 0xFF;
  bad.push_back({"gif 65535 squared", hugeGif});
  // Screens and run-length pictures far larger than their data could fill.
  Bytes bigScreen = gif;
  // 0x4000 = 16384 for both screen width and height, little-endian.
  bigScreen[6] = bigScreen[8] = 0x00;
  bigScreen[7] = bigScreen[9] = 0x40;
  bad.push_back({"gif screen 16384 squared", bigScreen});
  bad.push_back({"bmp rle 16384 squared", MakeBmp(BmpFields{16384, 16384, 8, 1, 40, 0, -1, {}, "BM"}, std::vector<Rgb>(256), {0, 1})});
  // The 13 bytes of signature and screen descriptor plus the 6-byte table of two colours, then the
  // trailer 0x3B: a GIF that holds no image.
  Bytes noFrame(gif.begin(), gif.begin() + 13 + 6);
  noFrame.push_back(0x3B);
  bad.push_back({"gif without frame", noFrame});

  for (const auto& [name, bytes] : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(LoadBytes(dir, bytes));
  }
  // A missing file, a directory, a null path and an empty path must all give null.
  EXPECT_FALSE(Load(dir.File("missing.png")));
  EXPECT_FALSE(Load(dir.path()));
  EXPECT_EQ(IK5FileLoad(nullptr, 0, 0, "", "", ""), nullptr);
  EXPECT_EQ(IK5FileLoad("", 0, 0, "", "", ""), nullptr);
}

namespace {

// A C stream over a file that counts the bytes read through it.
struct CountedFile {
  // The descriptor the stream reads from. It must stay open until the stream is closed.
  int fd = -1;
  // The stream's own offset. pread leaves the descriptor's offset alone, so seeks and reads keep
  // position here.
  std::int64_t pos = 0;
  // Total bytes returned by reads, which the test bounds.
  std::int64_t bytesRead = 0;
};

// Builds a glibc cookie stream with read and seek callbacks only, so fclose leaves the descriptor
// open. The stream keeps a pointer to file, which must outlive it.
std::FILE* OpenCounted(CountedFile& file) {
  cookie_io_functions_t io{};
  io.read = [](void* c, char* buf, std::size_t n) -> ssize_t {
    auto* f = static_cast<CountedFile*>(c);
    const ssize_t got = ::pread(f->fd, buf, n, f->pos);
    // Only positive counts move the position. End of file (0) and errors (-1) pass through
    // unchanged.
    if (got > 0) f->pos += got, f->bytesRead += got;
    return got;
  };
  io.seek = [](void* c, off64_t* offset, int whence) -> int {
    auto* f = static_cast<CountedFile*>(c);
    struct stat st;
    if (::fstat(f->fd, &st) != 0) return -1;
    // Any whence other than SEEK_SET or SEEK_CUR is taken as SEEK_END, using the file size from
    // fstat.
    const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : st.st_size;
    f->pos = base + *offset;
    *offset = f->pos;
    return 0;
  };
  return ::fopencookie(&file, "rb", io);
}

}  // namespace

// The bitmap decoder runs straight on a counting stream to show it stops after the data its
// headers describe.
TEST(ImagingCodecs, BitmapReadsOnlyWhatItsHeadersPromise) {
  // A picture of one pixel at the start of a 2 GiB file (sparse: nothing of
  // it takes disk space).
  kptest::TempDir dir;
  using kptest::BmpFields;
  using kptest::MakeBmp;
  const std::vector<Rgb> table = {{1, 2, 3}, {40, 50, 60}};
  const struct {
    const char* name;
    Bytes bytes;
    Rgb pixel;
  } cases[] = {
      {"24 bits", kptest::Bmp24(1, 1, [](int, int) { return Rgb{7, 8, 9}; }), {7, 8, 9}},
      {"8 bits", MakeBmp(BmpFields{1, 1, 8, 0, 40, 2, -1, {}, "BM"}, table, {1, 0, 0, 0}), {40, 50, 60}},
      // A run of one pixel and the end code; the rest is zeros, which read as
      // end-of-line codes when the data is not capped.
      {"run lengths", MakeBmp(BmpFields{1, 1, 8, 1, 40, 2, -1, {}, "BM"}, table, {1, 1, 0, 1}), {40, 50, 60}},
  };
  // 2 << 30 bytes is 2 GiB.
  constexpr std::int64_t kHuge = std::int64_t{2} << 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string(c.name) + ".bmp");
    kptest::WriteFileBytes(path, c.bytes);
    // Extending with truncate adds zero bytes after the picture.
    ASSERT_EQ(::truncate(path.c_str(), kHuge), 0);
    CountedFile counted;
    counted.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(counted.fd, 0);
    std::FILE* f = OpenCounted(counted);
    ASSERT_NE(f, nullptr);
    Block b(ik5::DecodeBmp(f));
    // The stream is closed before the descriptor it reads through.
    std::fclose(f);
    ::close(counted.fd);
    ASSERT_TRUE(b);
    EXPECT_EQ(Ik5Width(b.get()), 1);
    EXPECT_EQ(At(b.get(), 0, 0), c.pixel);
    // Headers, table and rows, with what the stream reads ahead.
    EXPECT_LT(counted.bytesRead, 1 << 20);
  }
}

// Damage never crashes, never prints, and never makes up a picture: a
// shortened file either fails or still holds the whole picture.
TEST(ImagingCodecs, DamagedFilesFailQuietly) {
  kptest::TempDir dir;
  // Both streams are captured across every load so that any printing shows up in the checks at the
  // end.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  for (const auto& sample : kptest::SampleFiles()) {
    SCOPED_TRACE(sample.name);
    Block whole = LoadBytes(dir, sample.bytes);
    ASSERT_TRUE(whole);
    const Bytes full = Bits(whole.get());
    std::vector<std::size_t> madeUp;
    // A truncated file may load only if its pixels, padding included, equal the whole file's.
    for (const Bytes& cut : kptest::Truncations(sample.bytes)) {
      Block b = LoadBytes(dir, cut);
      if (b && Bits(b.get()) != full) madeUp.push_back(cut.size());
    }
    // gtest evaluates the streamed message only when the check fails, so front() runs only on a
    // non-empty list.
    EXPECT_TRUE(madeUp.empty()) << "first bad cut at " << madeUp.front() << " of " << sample.bytes.size();
    for (const Bytes& changed : kptest::ByteChanges(sample.bytes, 60, 7)) {
      Block b = LoadBytes(dir, changed);
      // A changed file that still loads must still be a 24-bit block.
      if (b) {
        EXPECT_EQ(Ik5BitCount(b.get()), 24);
      }
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ImagingCodecs, SavesReplaceTheTargetOnlyWhenComplete) {
  kptest::TempDir dir;
  // The target starts as a three-byte file, and its permissions are set so they can be checked
  // after a successful replace.
  const std::string target = dir.File("keep.jpg");
  kptest::WriteFileBytes(target, {'o', 'l', 'd'});
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // Counts the entries in dir, to catch leftover temporary files.
  auto count = [&] { return std::distance(std::filesystem::directory_iterator(dir.path()), {}); };

  // libjpeg refuses rows wider than 65500 pixels, after the file was begun.
  Block tooWide(IK5CreateImage(65501, 1, 24, 1, 2, 3, 0, "", "", ""));
  ASSERT_TRUE(tooWide);
  EXPECT_EQ(IK5JpegFileSave(target.c_str(), tooWide.get(), 0, 100, 0, "", 0, "", "", ""), 0);
  // A failed save must leave the old contents in place.
  EXPECT_EQ(kptest::ReadFileBytes(target), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(count(), 1) << "no partial file left beside the target";

  auto img = kptest::MakePattern(3, 2);
  Block ok = BlockOf(*img);
  ASSERT_NE(IK5JpegFileSave(target.c_str(), ok.get(), 0, 100, 0, "", 0, "", "", ""), 0);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // A successful save must produce a loadable file and keep the target's 0640 mode.
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";
  EXPECT_TRUE(Load(target));
  EXPECT_EQ(count(), 1);

  // Targets that cannot be written, and blocks that cannot be encoded.
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_EQ(IK5PngFileSave(dir.File("folder").c_str(), ok.get(), 0, 0, 0, 0, 0, "", 0, "", "", ""), 0);
  EXPECT_EQ(IK5BmpFileSave(dir.File("no/such/folder.bmp").c_str(), ok.get(), 0, 0, "", "", ""), 0);
  EXPECT_EQ(IK5BmpFileSave("", ok.get(), 0, 0, "", "", ""), 0);
  EXPECT_EQ(IK5BmpFileSave(dir.File("null.bmp").c_str(), nullptr, 0, 0, "", "", ""), 0);
  // Compression code 7 is not accepted by the TIFF saver.
  EXPECT_EQ(IK5TiffFileSave(dir.File("lzw.tif").c_str(), ok.get(), 7, 0, 0, "", 0, "", "", ""), 0);
  // In the 40-byte info header, size, width and height take 12 bytes and planes 2, so offset 14 is
  // the low byte of the bit count.
  ok.get()[14] = 8;  // a header that no longer says 24 bits
  EXPECT_EQ(IK5PngFileSave(dir.File("eight.png").c_str(), ok.get(), 0, 0, 0, 0, 0, "", 0, "", "", ""), 0);
  // None of the failed saves above may leave a file behind.
  EXPECT_EQ(count(), 2) << "only the target and the folder";
}

// Pictures from other decoders' test suites (see tests/data/imaging/README.md).
TEST(ImagingCodecs, ReadsOtherDecodersTestPictures) {
  // Two levels up from this source file, then data/imaging.
  const auto data = std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "imaging";
  const struct {
    const char* file;
    int width, height;
  } good[] = {
      {"png/basn0g01-30.png", 30, 30},     {"png/basn0g02-29.png", 29, 29},   {"png/basn0g04-31.png", 31, 31},
      {"png/basn0g16.png", 32, 32},        {"png/basn2c16.png", 32, 32},      {"png/basn3p04-31i.png", 31, 31},
      {"png/basn3p08-trns.png", 32, 32},   {"png/basn4a16.png", 32, 32},      {"png/basn6a16.png", 32, 32},
      {"png/ftbwn0g16.png", 32, 32},       {"png/invalid-noend.png", 232, 232},
      {"jpeg/video-001.cmyk.jpeg", 150, 103}, {"jpeg/video-001.q50.410.jpeg", 150, 103},
      {"jpeg/video-001.progressive.truncated.jpeg", 150, 103},
      {"jpeg/video-005.gray.q50.2x2.progressive.jpeg", 150, 103},
      {"gif/video-001.5bpp.gif", 150, 103}, {"gif/triangle-001.gif", 256, 128},
      {"tiff/bw-deflate.tiff", 153, 55},   {"tiff/bw-gopher_ccittGroup4.tiff", 153, 55},
      {"tiff/bw-packbits.tiff", 153, 55},  {"tiff/no_rps.tiff", 16, 15},
      {"tiff/video-001-gray-16bit.tiff", 150, 103}, {"tiff/video-001-paletted.tiff", 150, 103},
      {"bmp/colormap.bmp", 150, 103},      {"bmp/yellow_rose-small.bmp", 16, 12},
      {"bmp/yellow_rose-small-v5.bmp", 16, 12},
  };
  for (const auto& g : good) {
    Block b = Load((data / g.file).string());
    ASSERT_TRUE(b) << g.file;
    EXPECT_EQ(Ik5Width(b.get()), g.width) << g.file;
    EXPECT_EQ(Ik5Height(b.get()), g.height) << g.file;
  }
  // Files with a bad chunk CRC or a broken zlib stream are refused. A PNG without its end chunk is
  // still accepted, since it is listed among the good files above.
  for (const char* bad : {"png/invalid-crc32.png", "png/invalid-zlib.png"}) EXPECT_FALSE(Load((data / bad).string())) << bad;

  // The Adobe CMYK file (inverted inks) reads as Go's own decoder reads it.
  Block cmyk = Load((data / "jpeg/video-001.cmyk.jpeg").string());
  // The PNG is the reference rendering the JPEG is compared against.
  Block ycc = Load((data / "jpeg/video-001.cmyk.png").string());
  long long sum = 0;
  for (int y = 0; y < 103; ++y) {
    for (int x = 0; x < 150; ++x) {
      const Rgb a = At(cmyk.get(), x, y), b = At(ycc.get(), x, y);
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  }
  // The mean absolute difference per channel must be below 2. Integer division rounds the mean
  // down.
  EXPECT_LT(sum / (150 * 103 * 3), 2);
}

namespace {

// A photograph-like picture: smooth shading with grain, top-down RGB (or
// grey) samples.
Bytes PhotoSamples(int width, int height, int components) {
  // A fixed seed makes the samples the same on every run. Components are interleaved per pixel,
  // and rows run top-down.
  Bytes out;
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) {
        seed = seed * 1103515245u + 12345u;
        // (seed >> 16) % 25 is 0..24, so the grain is −12..12.
        const int grain = static_cast<int>((seed >> 16) % 25) - 12;
        // Each component has its own slopes. For c = 0, shade runs from 30 up to about 30 + 60 +
        // 150, and the clamp keeps grain within 0..255.
        const int shade = (x * (60 + 50 * c)) / width + (y * (150 - 40 * c)) / height + 30;
        out.push_back(static_cast<BYTE>(std::clamp(shade + grain, 0, 255)));
      }
    }
  }
  return out;
}

// Where the first or the last marker of that kind begins (0 when none).
std::size_t FirstMarker(const Bytes& jpeg, BYTE marker) {
  // A JPEG starts with 0xFF 0xD8, so 0 cannot be a match for the scan and table markers searched
  // here.
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  return 0;
}
std::size_t LastMarker(const Bytes& jpeg, BYTE marker) {
  // The post-decrement starts i at size − 2, which keeps jpeg[i + 1] in range.
  for (std::size_t i = jpeg.size() - 1; i-- > 0;)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  return 0;
}

// Takes the first n bytes; n must not exceed b.size().
Bytes Prefix(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

// Each component in a scan of its own, one after another: a sequential file
// with several scans.
void ScanPerComponent(jpeg_compress_struct& c) {
  // Static because libjpeg keeps the scan_info pointer until compression finishes. Each entry has
  // one component with index i, spectral range 0..63 and no successive approximation.
  static jpeg_scan_info scans[3];
  for (int i = 0; i < 3; ++i) scans[i] = {1, {i, 0, 0, 0}, 0, 63, 0, 0};
  c.scan_info = scans;
  c.num_scans = 3;
}

}  // namespace

// Many files lack only their two-byte end marker; every pixel is in them. A
// file whose picture data is cut is still refused, whether the cut falls in
// a scan or between scans.
TEST(ImagingCodecs, JpegWithoutItsEndMarkerOpensWhole) {
  kptest::TempDir dir;
  // A tweak that leaves the encoder settings unchanged.
  const auto none = [](jpeg_compress_struct&) {};
  const auto make = [](int w, int h, int components, bool progressive,
                       const std::function<void(jpeg_compress_struct&)>& tweak) {
    // Quality 85 over the grained samples; tweak adjusts the encoder settings before the file is
    // written.
    return kptest::MakeJpeg({w, h, components, 85, progressive, true}, PhotoSamples(w, h, components), tweak);
  };
  const struct {
    const char* name;
    Bytes jpeg;
  } files[] = {
      {"baseline 4:2:0", make(203, 157, 3, false, none)},
      {"baseline 4:4:4 with restarts", make(203, 157, 3, false,
                                            [](jpeg_compress_struct& c) {
                                              // Sampling factors of 1 for every component give
                                              // 4:4:4, and restart markers come every 2 MCU rows.
                                              for (int i = 0; i < 3; ++i)
                                                c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
                                              c.restart_in_rows = 2;
                                            })},
      {"baseline smaller than a read buffer", make(19, 13, 3, false, none)},
      {"progressive 4:2:0", make(203, 157, 3, true, none)},
      {"progressive grey", make(203, 157, 1, true, none)},
      {"progressive larger", make(1021, 643, 3, true, none)},
      {"sequential, a scan per component", make(203, 157, 3, false, ScanPerComponent)},
  };
  testing::internal::CaptureStderr();
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const Bytes& jpeg = f.jpeg;
    // The generated file must end with the end marker 0xFF 0xD9, which the next load drops.
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    Block whole = LoadBytes(dir, jpeg);
    ASSERT_TRUE(whole);
    Block unended = LoadBytes(dir, Prefix(jpeg, jpeg.size() - 2));
    ASSERT_TRUE(unended) << "the end marker alone is missing";
    EXPECT_EQ(Bits(unended.get()), Bits(whole.get()));
    // Also through the reader that decodes straight into a picture.
    kptest::WriteFileBytes(dir.File("unended.jpg"), Prefix(jpeg, jpeg.size() - 2));
    // The image's own reader is run on the same unended file, with a fake host alive during the
    // load.
    CKpImage img;
    kptest::FakeHost host;
    ASSERT_TRUE(img.LoadImageFile(dir.File("unended.jpg")));
    EXPECT_EQ(Bytes(img.pixels, img.pixels + img.LayerBytes()), Bits(whole.get()));

    // Cut inside the picture data: half-way, and a few bytes before the end.
    EXPECT_FALSE(LoadBytes(dir, Prefix(jpeg, jpeg.size() / 2)));
    // Six bytes before the end marker falls inside the last scan's data.
    EXPECT_FALSE(LoadBytes(dir, Prefix(jpeg, jpeg.size() - 2 - 6)));
    // Cut where the last scan would begin: whole scans (the finest detail,
    // or a component) are missing.
    const std::size_t lastScan = LastMarker(jpeg, 0xDA);
    const std::size_t firstScan = FirstMarker(jpeg, 0xDA);
    // With a single scan the two positions coincide, and the cut below would leave no picture data
    // at all.
    if (lastScan > firstScan + 1) {
      EXPECT_FALSE(LoadBytes(dir, Prefix(jpeg, lastScan)));
      // Also without the tables that come with it.
      const std::size_t tables = LastMarker(Prefix(jpeg, lastScan), 0xC4);
      if (tables > firstScan) {
        EXPECT_FALSE(LoadBytes(dir, Prefix(jpeg, tables)));
      }
    }
  }
  // Arithmetic-coded data may stop before its last blocks in a whole file
  // too: without its end marker such a file cannot be told from a cut one.
  const Bytes arithmetic = make(203, 157, 3, false, [](jpeg_compress_struct& c) { c.arith_code = TRUE; });
  EXPECT_TRUE(LoadBytes(dir, arithmetic));
  // With arithmetic coding, losing only the end marker is refused too, as is a cut half-way.
  for (std::size_t cut : {arithmetic.size() - 2, arithmetic.size() / 2}) {
    EXPECT_FALSE(LoadBytes(dir, Prefix(arithmetic, cut))) << cut;
  }
  // The captured stderr holds decoder warnings and is discarded.
  testing::internal::GetCapturedStderr();
}

// CIELab pictures come out in sRGB. The L*a*b* values (D65 white) of these
// sRGB colours are the textbook ones, worked from the sRGB and CIE formulas.
TEST(ImagingCodecs, CielabTiffOpensInSrgb) {
  const struct {
    Rgb srgb;
    double L, a, b;
  } textbook[] = {
      {{255, 0, 0}, 53.2408, 80.0925, 67.2032},     {{0, 255, 0}, 87.7347, -86.1827, 83.1793},
      {{0, 0, 255}, 32.2970, 79.1875, -107.8602},   {{255, 255, 0}, 97.1393, -21.5537, 94.4780},
      {{0, 255, 255}, 91.1132, -48.0875, -14.1312}, {{255, 0, 255}, 60.3242, 98.2343, -60.8249},
      {{255, 255, 255}, 100, 0, 0},                 {{128, 128, 128}, 53.5850, 0, 0},
      {{0, 0, 0}, 0, 0, 0},                         {{200, 100, 50}, 53.6295, 36.3058, 45.3795},
  };
  // The number of textbook colours, which is also the width of the 16-bit picture.
  const int n = static_cast<int>(std::size(textbook));
  kptest::TempDir dir;

  // 16 bits a sample (L* 0..65535, a* and b* signed in 1/256): every colour
  // exact. Two rows, the second the first reversed, in strips of one row.
  Bytes wide;
  for (int y = 0; y < 2; ++y) {
    for (int i = 0; i < n; ++i) {
      const auto& t = textbook[y == 0 ? i : n - 1 - i];
      // L* is scaled to 0..65535, so 53.2408 × 655.35 ≈ 34891. a* and b* become signed 1/256
      // steps, so 80.0925 × 256 ≈ 20504.
      const std::uint16_t l = static_cast<std::uint16_t>(std::lround(t.L * 65535 / 100));
      const std::int16_t a = static_cast<std::int16_t>(std::lround(t.a * 256));
      const std::int16_t b = static_cast<std::int16_t>(std::lround(t.b * 256));
      // Each sample is copied as its two raw bytes, in the machine's byte order.
      for (const void* s : {static_cast<const void*>(&l), static_cast<const void*>(&a), static_cast<const void*>(&b)}) {
        const BYTE* p = static_cast<const BYTE*>(s);
        wide.insert(wide.end(), p, p + 2);
      }
    }
  }
  // n wide, 2 high, 3 samples of 16 bits, uncompressed, one row a strip.
  Block b16 = LoadBytes(dir, kptest::MakeTiff({n, 2, 3, 16, PHOTOMETRIC_CIELAB, COMPRESSION_NONE, -1, 0, 1, {}}, wide));
  ASSERT_TRUE(b16);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(At(b16.get(), i, 0), textbook[i].srgb) << i;
    EXPECT_EQ(At(b16.get(), n - 1 - i, 1), textbook[i].srgb) << i;
  }

  // 8 bits (L* 0..255, a* and b* signed): colours well inside the gamut,
  // where rounding L*a*b* to whole steps moves them by at most one level.
  // Tiles and LZW, as larger files come.
  const int inside[] = {6, 7, 8, 9};
  Bytes narrow;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      // Colours change every 5 pixels across and down, cycling through the four.
      const auto& t = textbook[inside[(x / 5 + y / 5) % 4]];
      // L* is scaled to 0..255, so 53.5850 × 2.55 ≈ 137. a* and b* are rounded to signed bytes and
      // stored as their two's-complement bits.
      narrow.push_back(static_cast<BYTE>(std::lround(t.L * 255 / 100)));
      narrow.push_back(static_cast<BYTE>(static_cast<std::int8_t>(std::lround(t.a))));
      narrow.push_back(static_cast<BYTE>(static_cast<std::int8_t>(std::lround(t.b))));
    }
  }
  // Tiles of 16 on a 20 × 20 picture, so the edge tiles reach past the picture.
  Block b8 = LoadBytes(dir, kptest::MakeTiff({20, 20, 3, 8, PHOTOMETRIC_CIELAB, COMPRESSION_LZW, -1, 16, 0, {}}, narrow));
  ASSERT_TRUE(b8);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      EXPECT_LE(Near(At(b8.get(), x, y), textbook[inside[(x / 5 + y / 5) % 4]].srgb), 1) << x << "," << y;
    }
  }
}

// The conversion that finds each sRGB code among the midpoints between codes
// gives what the transfer function worked out per channel gives, for every
// 8-bit L*a*b* sample and a spread of 16-bit ones.
TEST(ImagingCodecs, CielabConversionMatchesItsReference) {
  // All 256³ 8-bit samples are compared, then a 676 × 64 × 64 grid of 16-bit samples taken every
  // 97 and 1031 steps. Any difference counts.
  long mismatches = 0;
  for (int l = 0; l < 256; ++l) {
    for (int a = -128; a < 128; ++a) {
      for (int b = -128; b < 128; ++b) {
        const double L = l * 100.0 / 255;
        mismatches += ik5::LabToSrgbAbgr(L, a, b) != ik5::LabToSrgbAbgrReference(L, a, b);
      }
    }
  }
  for (int l = 0; l < 65536; l += 97) {
    for (int a = -32768; a < 32768; a += 1031) {
      for (int b = -32768; b < 32768; b += 1031) {
        // 16-bit L* covers 0..65535 over 0..100, and a* and b* are signed 1/256 steps.
        const double L = l * 100.0 / 65535, A = a / 256.0, B = b / 256.0;
        mismatches += ik5::LabToSrgbAbgr(L, A, B) != ik5::LabToSrgbAbgrReference(L, A, B);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}
