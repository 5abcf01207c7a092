// Layer bitmap files: 8 and 24-bit bitmaps read straight into one layer.
#include <gtest/gtest.h>

#include <cstring>

#include "image/KpImage.h"
#include "platform/exceptions.h"
#include "support/fake_host.h"
#include "support/imaging_fixtures.h"
#include "support/test_images.h"

using kptest::BmpFields;
using kptest::Bytes;
using kptest::Rgb;

namespace {

// Tests the loaders that read a bitmap file straight into one layer. LoadSrcBmp replaces the
// source layer and sets up the over and mask layers around it. LoadMaskBmp, MergeMaskBmp and
// LoadOverBmp require a file of the picture's size. Files are built with a marker in their row
// padding, so a test can tell whether fill bytes came from the file. Composition gives each layer
// a distinct solid value, so a refused load can be shown to change nothing. GreyTable lets an
// 8-bit pixel's index be read back from its colour.
const std::string kSizeDiffers = "編集中の画像とサイズが異なります。\nファイルを読み込むことができません。";
const std::string kUnsupported = "非対応のファイル形式です。\nファイルを読み込むことができません。";

Bytes Layer(const CKpImage& img, const BYTE* layer) { return Bytes(layer, layer + img.LayerBytes()); }

// A 24-bit file whose row padding carries a marker, so the test sees where
// the fill bytes come from.
Bytes Marked24(int w, int h, const std::function<Rgb(int, int)>& f) {
  // Every padding byte is set to 0x5A, so a loader that copies whole file rows carries the marker
  // into the layer's padding.
  Bytes rows = kptest::BmpRows24(w, h, f);
  kptest::MarkFillBytes(rows.data(), w, h, 0x5A);
  BmpFields fields;
  fields.width = w;
  fields.height = h;
  return kptest::MakeBmp(fields, {}, rows);
}

Bytes Grey24(int w, int h, BYTE v) {
  return Marked24(w, h, [v](int, int) { return Rgb{v, v, v}; });
}

// A picture with all four layers, each a distinct solid grey.
std::unique_ptr<CKpImage> Composition(int w, int h) {
  // Layer values are pixels 1, src 2, over copied from src (2) and mask 200. maskChanged is
  // cleared so a test can see whether a loader sets it.
  auto img = kptest::MakeSolid(w, h, Rgb{1, 1, 1});
  img->FillSrcColor(2, 2, 2);
  img->CopySrcToOver();
  img->FillMask(200);
  img->maskChanged = 0;
  return img;
}

// The mask, merge and over loaders each refuse the file with the message and
// leave the layers of a w x h composition as they were. Returns how often
// the progress bar was begun.
int ExpectRefusedByAll(const std::string& path, int w, int h, const std::string& message) {
  kptest::FakeHost host;
  auto img = Composition(w, h);
  const Bytes mask = Layer(*img, img->maskPixels);
  const Bytes over = Layer(*img, img->overPixels);
  EXPECT_FALSE(img->LoadMaskBmp(path));
  EXPECT_FALSE(img->MergeMaskBmp(path, 1));
  // LoadOverBmp's result is not checked here; its refusal shows only through the message and the
  // unchanged layers.
  img->LoadOverBmp(path);
  EXPECT_EQ(host.messages, std::vector<std::string>(3, message));
  EXPECT_EQ(Layer(*img, img->maskPixels), mask);
  EXPECT_EQ(Layer(*img, img->overPixels), over);
  return host.beginProgressCalls;
}

std::vector<Rgb> GreyTable() {
  std::vector<Rgb> t;
  // Index i maps to (i, 255-i, 7), so index 111 reads back as (111, 144, 7).
  for (int i = 0; i < 256; ++i) t.push_back(Rgb{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7});
  return t;
}

}  // namespace

TEST(ImagingLayerBitmaps, LoadSrcBmpBuildsAnEvenBlendWithWhite) {
  kptest::TempDir dir;
  auto pattern = kptest::MakePattern(5, 3);
  kptest::WriteFileBytes(dir.File("s.bmp"), Marked24(5, 3, [&](int x, int row) {
                           return kptest::GetPixel(pattern->pixels, 5, x, row);
                         }));
  CKpImage img;
  img.LoadSrcBmp(dir.File("s.bmp"));
  EXPECT_EQ(img.width, 5);
  EXPECT_EQ(img.height, 3);
  EXPECT_EQ(img.bytesPerPixel, 3);
  ASSERT_NE(img.srcPixels, nullptr);
  for (int row = 0; row < 3; ++row) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(kptest::GetPixel(img.srcPixels, 5, x, row), kptest::GetPixel(pattern->pixels, 5, x, row));
      // The loader fills over with white and mask with 128 everywhere, and marks the mask changed.
      EXPECT_EQ(kptest::GetPixel(img.overPixels, 5, x, row), (Rgb{255, 255, 255}));
      EXPECT_EQ(kptest::GetPixel(img.maskPixels, 5, x, row), (Rgb{128, 128, 128}));
    }
  }
  EXPECT_TRUE(kptest::FillBytesAre(img.srcPixels, 5, 3, 0x5A)) << "rows are read straight in";
  EXPECT_EQ(img.maskChanged, 1);

  img.RecomposeIfChanged();
  ASSERT_NE(img.pixels, nullptr);
  const Rgb s = kptest::GetPixel(img.srcPixels, 5, 2, 1);
  // Composing weights over by mask and src by 255 minus mask. With over 255 and mask 128, v
  // becomes (v*127 + 32640)/255, so v 0 gives 128.
  const auto blend = [](int v) { return static_cast<BYTE>((v * 127 + 255 * 128) / 255); };
  EXPECT_EQ(kptest::GetPixel(img.pixels, 5, 2, 1), (Rgb{blend(s.r), blend(s.g), blend(s.b)}));

  // An 8-bit file goes through its table.
  kptest::WriteFileBytes(dir.File("s8.bmp"), kptest::Bmp8(2, 2, GreyTable(), [](int x, int row) {
                           // Pixel x 1, row 1 holds index 111, which GreyTable turns into (111,
                           // 144, 7).
                           return static_cast<BYTE>(100 + x + 10 * row);
                         }));
  img.LoadSrcBmp(dir.File("s8.bmp"));
  EXPECT_EQ(img.width, 2);
  EXPECT_EQ(img.pixels, nullptr) << "a picture of the old size no longer fits";
  EXPECT_EQ(kptest::GetPixel(img.srcPixels, 2, 1, 1), (Rgb{111, 144, 7}));
}

TEST(ImagingLayerBitmaps, LoadSrcBmpRefusesBadFilesAndChangesNothing) {
  kptest::TempDir dir;
  BmpFields four;
  four.width = 2;
  four.height = 2;
  four.bitCount = 4;
  // LoadSrcBmp throws CFileException for each of these. The other loaders report the same 4-bit
  // file with a message instead of throwing.
  const std::vector<std::pair<std::string, Bytes>> bad = {
      {"4 bits", kptest::MakeBmp(four, std::vector<Rgb>(16), Bytes(8))},
      {"no signature", [] {
         Bytes b = Grey24(2, 2, 9);
         b[0] = 'X';
         return b;
       }()},
      {"cut short", [] {
         Bytes b = Grey24(2, 2, 9);
         b.pop_back();
         return b;
       }()},
  };
  auto img = Composition(3, 3);
  const Bytes src = Layer(*img, img->srcPixels);
  for (const auto& [name, bytes] : bad) {
    kptest::WriteFileBytes(dir.File("b.bmp"), bytes);
    EXPECT_THROW(img->LoadSrcBmp(dir.File("b.bmp")), CFileException) << name;
    // After a throw, the width and the src layer are as they were.
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(Layer(*img, img->srcPixels), src);
  }
  try {
    img->LoadSrcBmp(dir.File("missing.bmp"));
    ADD_FAILURE() << "no exception";
  } catch (const CFileException& e) {
    // A missing file throws with cause fileNotFound.
    EXPECT_EQ(e.cause(), CFileException::fileNotFound);
  }
}

TEST(ImagingLayerBitmaps, AnotherSizeIsReportedBeforeAnythingChanges) {
  kptest::TempDir dir;
  kptest::WriteFileBytes(dir.File("small.bmp"), Grey24(4, 3, 50));
  // A 4x3 file against a 5x3 picture is refused by all three loaders before any progress bar
  // begins.
  EXPECT_EQ(ExpectRefusedByAll(dir.File("small.bmp"), 5, 3, kSizeDiffers), 0);
}

TEST(ImagingLayerBitmaps, EightBitRowsArePaddedToFourBytes) {
  kptest::TempDir dir;
  // Five indices and three fill bytes per row: the second row starts at byte 8.
  const Bytes data = {1, 2, 3, 4, 5, 99, 99, 99, 50, 51, 52, 53, 54, 99, 99, 99};
  BmpFields fields;
  fields.width = 5;
  fields.height = 2;
  fields.bitCount = 8;
  kptest::WriteFileBytes(dir.File("m.bmp"), kptest::MakeBmp(fields, GreyTable(), data));
  kptest::FakeHost host;
  auto img = Composition(5, 2);
  // A width of 5 gives 5 index bytes plus 3 fill bytes per file row. Index 50 reads back as (50,
  // 205, 7) and index 5 as (5, 250, 7), and the layer's padding is 0, not the file's 99.
  ASSERT_TRUE(img->LoadMaskBmp(dir.File("m.bmp")));
  EXPECT_EQ(kptest::GetPixel(img->maskPixels, 5, 0, 1), (Rgb{50, 205, 7}));
  EXPECT_EQ(kptest::GetPixel(img->maskPixels, 5, 4, 0), (Rgb{5, 250, 7}));
  EXPECT_TRUE(kptest::FillBytesAre(img->maskPixels, 5, 2, 0));
  EXPECT_EQ(img->maskChanged, 0) << "callers compose";
  EXPECT_EQ(host.progressText, "マスクを開く");
  // A range and final position of 2 mean one step per row; waitDepth 0 shows the wait was ended.
  EXPECT_EQ(host.rangeUpper, 2);
  EXPECT_EQ(host.pos, 2);
  EXPECT_EQ(host.waitDepth, 0);
}

TEST(ImagingLayerBitmaps, UnsupportedFilesAreReportedAndChangeNothing) {
  kptest::TempDir dir;
  // Builds 2x2 header fields with one change applied.
  auto with = [](auto change) {
    BmpFields f;
    f.width = 2;
    f.height = 2;
    change(f);
    return f;
  };
  const Bytes rows24 = kptest::BmpRows24(2, 2, [](int, int) { return Rgb{9, 9, 9}; });
  // Each case breaks one header rule, or cuts the data so it no longer holds every row. All three
  // loaders refuse each one with the unsupported message.
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"4 bits", kptest::MakeBmp(with([](BmpFields& f) { f.bitCount = 4; }), std::vector<Rgb>(16), Bytes(8))},
      {"32 bits", kptest::MakeBmp(with([](BmpFields& f) { f.bitCount = 32; }), {}, Bytes(16))},
      {"run-length", kptest::MakeBmp(with([](BmpFields& f) { f.bitCount = 8, f.compression = 1; }),
                                     std::vector<Rgb>(256), {0, 1})},
      {"top-down", kptest::MakeBmp(with([](BmpFields& f) { f.height = -2; }), {}, rows24)},
      {"not a bitmap", kptest::MakeBmp(with([](BmpFields& f) { f.signature = "PK"; }), {}, rows24)},
      {"header size 41", kptest::MakeBmp(with([](BmpFields& f) { f.headerSize = 41; }), {}, rows24)},
      {"rows inside the headers", kptest::MakeBmp(with([](BmpFields& f) { f.pixelOffset = 20; }), {}, rows24)},
      {"rows past the end", kptest::MakeBmp(with([](BmpFields& f) { f.pixelOffset = 60; }), {}, rows24)},
      {"rows cut short", kptest::MakeBmp(with([](BmpFields&) {}), {}, Bytes(rows24.begin(), rows24.end() - 1))},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    kptest::WriteFileBytes(dir.File("u.bmp"), bytes);
    ExpectRefusedByAll(dir.File("u.bmp"), 2, 2, kUnsupported);
  }

  // A supported form with another size: the size is what the user hears of.
  kptest::WriteFileBytes(dir.File("u.bmp"), kptest::MakeBmp(with([](BmpFields& f) { f.bitCount = 4; }),
                                                            std::vector<Rgb>(16), Bytes(8)));
  kptest::FakeHost host;
  auto img = Composition(3, 3);
  EXPECT_FALSE(img->LoadMaskBmp(dir.File("u.bmp")));
  EXPECT_EQ(host.messages, std::vector<std::string>{kSizeDiffers});

  // An unsupported form of the right size is found after the progress bar appeared.
  auto same = Composition(2, 2);
  kptest::FakeHost host2;
  // With a 2x2 picture the same file passes the size check. The progress text shows the bar was
  // set up before the format was rejected.
  EXPECT_FALSE(same->LoadMaskBmp(dir.File("u.bmp")));
  EXPECT_EQ(host2.messages, std::vector<std::string>{kUnsupported});
  EXPECT_EQ(host2.progressText, "マスクを開く");
}

TEST(ImagingLayerBitmaps, ShortColourTablesLeaveTheRestBlack) {
  kptest::TempDir dir;
  BmpFields fields;
  fields.width = 3;
  fields.height = 1;
  fields.bitCount = 8;
  fields.colorsUsed = 2;
  // colorsUsed 2 gives a two-entry table. The third pixel's index 2 has no entry and reads as
  // black; the fourth byte pads the row to four.
  kptest::WriteFileBytes(dir.File("t.bmp"), kptest::MakeBmp(fields, {{10, 20, 30}, {40, 50, 60}}, {1, 0, 2, 0}));
  auto img = Composition(3, 1);
  img->LoadOverBmp(dir.File("t.bmp"));
  EXPECT_EQ(kptest::GetPixel(img->overPixels, 3, 0, 0), (Rgb{40, 50, 60}));
  EXPECT_EQ(kptest::GetPixel(img->overPixels, 3, 1, 0), (Rgb{10, 20, 30}));
  EXPECT_EQ(kptest::GetPixel(img->overPixels, 3, 2, 0), (Rgb{0, 0, 0}));
}

TEST(ImagingLayerBitmaps, LoadOverBmpRecomposes) {
  kptest::TempDir dir;
  kptest::WriteFileBytes(dir.File("o.bmp"), Grey24(3, 2, 202));
  auto img = Composition(3, 2);  // src 2, mask 200
  img->LoadOverBmp(dir.File("o.bmp"));
  EXPECT_EQ(kptest::GetPixel(img->overPixels, 3, 1, 1), (Rgb{202, 202, 202}));
  // (2*55 + 202*200)/255 is 40510/255, which truncates to 158.
  const BYTE want = static_cast<BYTE>((2 * 55 + 202 * 200) / 255);
  EXPECT_EQ(kptest::GetPixel(img->pixels, 3, 1, 1), (Rgb{want, want, want}));
  EXPECT_EQ(img->overChanged, 0);

  // Without a mask nothing is composed.
  auto bare = kptest::MakeSolid(3, 2, Rgb{1, 1, 1});
  // With no mask the over layer is still loaded, but the pixels stay at 1.
  bare->LoadOverBmp(dir.File("o.bmp"));
  EXPECT_EQ(kptest::GetPixel(bare->pixels, 3, 1, 1), (Rgb{1, 1, 1}));
  EXPECT_EQ(kptest::GetPixel(bare->overPixels, 3, 1, 1), (Rgb{202, 202, 202}));
}

TEST(ImagingLayerBitmaps, MergeKeepsTheDarkerOrTheLighterByte) {
  kptest::TempDir dir;
  kptest::WriteFileBytes(dir.File("m.bmp"), Grey24(3, 4, 100));
  // takeDarker 1 keeps the byte-wise minimum of mask 200 and file 100; 0 keeps the maximum.
  // Padding merges the same way, so the layer's zero fill wins when darker and the file's 0x5A
  // wins when lighter.
  for (BOOL takeDarker : {1, 0}) {
    kptest::FakeHost host;
    auto img = Composition(3, 4);  // mask 200
    ASSERT_TRUE(img->MergeMaskBmp(dir.File("m.bmp"), takeDarker));
    const BYTE want = takeDarker ? 100 : 200;
    EXPECT_EQ(kptest::GetPixel(img->maskPixels, 3, 2, 3), (Rgb{want, want, want}));
    EXPECT_TRUE(kptest::FillBytesAre(img->maskPixels, 3, 4, takeDarker ? 0 : 0x5A)) << "fill bytes merge too";
    // A range of 8 for a 4-row file: one step per row read and one per row merged.
    EXPECT_EQ(host.rangeUpper, 8);
    EXPECT_EQ(host.pos, 8) << "a step per row read and per row merged";
    EXPECT_EQ(img->maskChanged, 0);
  }

  kptest::FakeHost host;
  auto noMask = kptest::MakeSolid(3, 4, Rgb{1, 1, 1});
  // Without a mask the merge fails silently: no message is shown and no mask is created.
  EXPECT_FALSE(noMask->MergeMaskBmp(dir.File("m.bmp"), 1));
  EXPECT_EQ(noMask->maskPixels, nullptr);
  EXPECT_TRUE(host.messages.empty());
}

TEST(ImagingLayerBitmaps, FilesThatCannotBeOpenedThrow) {
  kptest::TempDir dir;
  auto img = Composition(2, 2);
  // A file that cannot be opened throws from all three loaders, unlike a bad file, which is
  // reported.
  EXPECT_THROW(img->LoadOverBmp(dir.File("missing.bmp")), CFileException);
  EXPECT_THROW(img->LoadMaskBmp(dir.File("missing.bmp")), CFileException);
  EXPECT_THROW(img->MergeMaskBmp(dir.File("missing.bmp"), 1), CFileException);
}
