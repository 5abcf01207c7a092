/*
 * Checks the picture's four layers, current pixels, source, over and mask, each 24-bit rows padded
 * to a multiple of four bytes. Compose mixes source and over through the mask into the current
 * pixels; the mask ramps and inversion set maskChanged, and RecomposeIfChanged composes only when
 * source, over and mask all exist. The copy and fill methods must write into a layer of the
 * picture's size and replace one of another size. AllocLayer refuses sizes it cannot hold, and
 * inside a PictureBufferReuse scope a freed large layer serves the next allocation of its size.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "image/KpImage.h"
#include "platform/exceptions.h"
#include "platform/numeric.h"
#include "platform/picture_memory.h"
#include "support/fake_host.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Replaces the layer with a fresh one and sets only each row's colour bytes to value, so the
// padding keeps whatever AllocLayer put there; Stride is the padded row length.
void SetLayer(CKpImage& img, BYTE*& layer, BYTE value) {
  CKpImage::FreeLayer(layer);
  layer = img.AllocLayer();
  for (int row = 0; row < img.height; ++row)
    std::memset(layer + static_cast<std::size_t>(row) * img.Stride(), value, static_cast<std::size_t>(img.width) * 3);
}

}  // namespace

TEST(ImageLayers, DefaultAndSolidConstructors) {
  CKpImage empty;
  RECT r{1, 2, 3, 4};
  // GetImageRect overwrites the rect it is given and returns it; an empty picture gives the zero
  // rect.
  EXPECT_EQ(*empty.GetImageRect(&r), (RECT{0, 0, 0, 0}));
  EXPECT_TRUE(empty.IsSrcEmpty() && empty.IsOverEmpty() && empty.IsMaskEmpty());
  EXPECT_EQ(empty.pixels, nullptr);
  EXPECT_EQ(empty.bytesPerPixel, 0);

  // The solid constructor fills only the source layer; width 5 gives 15 colour bytes and one zero
  // fill byte a row.
  CKpImage solid(5, 2, 10, 20, 30);
  EXPECT_EQ(solid.pixels, nullptr);
  ASSERT_NE(solid.srcPixels, nullptr);
  EXPECT_EQ(solid.name, "ベタ画像");
  EXPECT_EQ(solid.bitCount, 24);
  EXPECT_EQ(solid.bytesPerPixel, 3);
  EXPECT_EQ(GetPixel(solid.srcPixels, 5, 4, 1), (Rgb{10, 20, 30}));
  EXPECT_TRUE(kptest::FillBytesAre(solid.srcPixels, 5, 2, 0));
}

TEST(ImageLayers, ComposeWorkedExamples) {
  const struct {
    BYTE src, over, mask, want;
  } cases[] = {{37, 200, 0, 37}, {37, 200, 255, 200}, {0, 255, 128, 128}, {10, 20, 1, 10}, {255, 0, 1, 254}};
  for (const auto& c : cases) {
    auto img = kptest::MakeSolid(3, 2, {0, 0, 0});
    SetLayer(*img, img->srcPixels, c.src);
    SetLayer(*img, img->overPixels, c.over);
    SetLayer(*img, img->maskPixels, c.mask);
    img->Compose();
    EXPECT_EQ(GetPixel(img->pixels, 3, 2, 1), (Rgb{c.want, c.want, c.want})) << int(c.src) << "/" << int(c.over) << "/" << int(c.mask);
  }
}

// Column o of row s holds over o and source s, so one Compose checks all 65536 pairs for each
// mask; the fake host then sees one progress step per row and no message pumps.
TEST(ImageLayers, ComposeExhaustiveQuotientAndProgress) {
  // Every (src, over) pair for a few masks, against the exact quotient.
  CKpImage img;
  img.width = 256;
  img.height = 256;
  img.bytesPerPixel = 3;
  img.srcPixels = img.AllocLayer();
  img.overPixels = img.AllocLayer();
  for (int mask : {1, 77, 128, 254}) {
    SetLayer(img, img.maskPixels, static_cast<BYTE>(mask));
    for (int s = 0; s < 256; ++s)
      for (int o = 0; o < 256; ++o) {
        kptest::SetPixel(img.srcPixels, 256, o, s, {BYTE(s), BYTE(s), BYTE(s)});
        kptest::SetPixel(img.overPixels, 256, o, s, {BYTE(o), BYTE(o), BYTE(o)});
      }
    kptest::FakeHost host;
    img.Compose();
    EXPECT_EQ(host.pos, 256);
    EXPECT_EQ(host.pumps, 0);
    for (int s = 0; s < 256; ++s)
      for (int o = 0; o < 256; ++o)
        ASSERT_EQ(GetPixel(img.pixels, 256, o, s).g, (s * (255 - mask) + o * mask) / 255);
  }
}

TEST(ImageLayers, ComposeCreatesPixelsWithZeroFill) {
  auto img = kptest::MakeSolid(5, 3, {1, 2, 3});
  img->CopyPixelsToSrc();
  img->CopyPixelsToOver();
  img->FillMask(128);
  img->FreePixels();
  // With the current pixels freed, Compose allocates them and writes zero fill bytes; source and
  // over are equal, so (1 x 127 + 1 x 128) / 255 = 1 keeps the colour.
  img->Compose();
  ASSERT_NE(img->pixels, nullptr);
  EXPECT_TRUE(kptest::FillBytesAre(img->pixels, 5, 3, 0));
  EXPECT_EQ(GetPixel(img->pixels, 5, 0, 0), (Rgb{1, 2, 3}));
}

TEST(ImageLayers, VerticalRamps) {
  const struct {
    int row1, row2;
    BYTE rows[4];
  } cases[] = {{0, 3, {0, 85, 170, 255}}, {3, 0, {255, 170, 85, 0}}, {-5, -2, {255, 255, 255, 255}}, {7, 9, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    auto img = kptest::MakeSolid(2, 4, {0, 0, 0});
    img->FillMaskRampV(c.row1, c.row2, 0, 255);
    EXPECT_EQ(img->maskChanged, 1);
    for (int row = 0; row < 4; ++row) {
      const BYTE v = c.rows[row];
      EXPECT_EQ(GetPixel(img->maskPixels, 2, 1, row), (Rgb{v, v, v})) << c.row1 << "->" << c.row2 << " row " << row;
    }
  }
}

TEST(ImageLayers, EqualRampEndsChangeNothing) {
  auto img = kptest::MakeSolid(2, 4, {0, 0, 0});
  // Equal ends give no slope: each ramp does nothing, allocating no mask and leaving the flag
  // clear.
  img->FillMaskRampV(5, 5, 0, 255);
  img->FillMaskRampH(1, 1, 0, 255);
  EXPECT_EQ(img->maskPixels, nullptr);
  EXPECT_EQ(img->maskChanged, 0);
}

TEST(ImageLayers, HorizontalRamp) {
  auto img = kptest::MakeSolid(4, 3, {0, 0, 0});
  kptest::MarkFillBytes(img->pixels, 4, 3);
  // Ends 3 to 0 reverse the ramp: column 3 gets 0 and column 0 gets 255, with 255 x 1 / 3 = 85
  // steps between.
  img->FillMaskRampH(3, 0, 0, 255);
  const BYTE want[4] = {255, 170, 85, 0};
  for (int row = 0; row < 3; ++row)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(img->maskPixels, 4, x, row).r, want[x]);
}

TEST(ImageLayers, InvertMask) {
  auto img = kptest::MakeSolid(3, 2, {0, 0, 0});
  // Without a mask, InvertMask does nothing and sets no flag.
  img->InvertMask();
  EXPECT_EQ(img->maskPixels, nullptr);
  EXPECT_EQ(img->maskChanged, 0);
  // A width-3 ramp from 10 to 250 puts 10 in column 0, which inverts to 245; the marked fill bytes
  // are left alone, and a second inversion restores every byte.
  img->FillMaskRampH(0, 2, 10, 250);
  img->maskChanged = 0;
  kptest::MarkFillBytes(img->maskPixels, 3, 2);
  std::vector<BYTE> before(img->maskPixels, img->maskPixels + img->LayerBytes());
  img->InvertMask();
  EXPECT_EQ(img->maskChanged, 1);
  EXPECT_EQ(GetPixel(img->maskPixels, 3, 0, 0).b, 245);
  EXPECT_TRUE(kptest::FillBytesAre(img->maskPixels, 3, 2));
  img->InvertMask();
  EXPECT_EQ(std::vector<BYTE>(img->maskPixels, img->maskPixels + img->LayerBytes()), before);
}

TEST(ImageLayers, CopySemantics) {
  auto img = kptest::MakePattern(5, 3);
  kptest::MarkFillBytes(img->pixels, 5, 3, 0x5A);
  // CopySrcToOver reuses an existing over buffer.
  img->CopyPixelsToSrc();
  img->CopyPixelsToOver();
  BYTE* over = img->overPixels;
  // Over already exists at the picture's size, so CopySrcToOver writes into that same buffer,
  // copying whole rows, padding included.
  img->CopySrcToOver();
  EXPECT_EQ(img->overPixels, over);
  EXPECT_EQ(std::memcmp(img->overPixels, img->pixels, img->LayerBytes()), 0) << "fill bytes are copied too";

  // A copy from an absent layer leaves the target as it was.
  BYTE* src = img->srcPixels;
  // A copy from a freed layer does nothing: the source keeps its buffer and the current pixels
  // stay absent; freeing the source twice leaves it empty.
  img->FreePixels();
  img->CopyPixelsToSrc();
  EXPECT_EQ(img->srcPixels, src);
  img->FreeOver();
  img->CopyOverToPixels();
  EXPECT_EQ(img->pixels, nullptr);
  img->FreeSrc();
  img->FreeSrc();
  EXPECT_TRUE(img->IsSrcEmpty());
}

// Each copy or fill into a layer that is already there at the picture's size
// writes over it, and leaves the same bytes, fill bytes included, as into a
// fresh layer.
TEST(ImageLayers, CopiesAndFillsWriteOverALayerOfTheSize) {
  struct Case {
    const char* name;
    // The layer member each method writes, so one loop can free it, prefill it and compare it.
    BYTE* CKpImage::*target;
    void (*run)(CKpImage&);
  };
  const Case cases[] = {
      {"CopyPixelsToSrc", &CKpImage::srcPixels, [](CKpImage& i) { i.CopyPixelsToSrc(); }},
      {"CopyPixelsToOver", &CKpImage::overPixels, [](CKpImage& i) { i.CopyPixelsToOver(); }},
      {"CopyPixelsToMask", &CKpImage::maskPixels, [](CKpImage& i) { i.CopyPixelsToMask(); }},
      {"CopySrcToOver", &CKpImage::overPixels, [](CKpImage& i) { i.CopySrcToOver(); }},
      {"CopyOverToPixels", &CKpImage::pixels, [](CKpImage& i) { i.CopyOverToPixels(); }},
      {"CopyOverToSrc", &CKpImage::srcPixels, [](CKpImage& i) { i.CopyOverToSrc(); }},
      {"FillSrcColor", &CKpImage::srcPixels, [](CKpImage& i) { i.FillSrcColor(1, 2, 3); }},
      {"FillMask", &CKpImage::maskPixels, [](CKpImage& i) { i.FillMask(77); }},
      {"FillMaskRampV", &CKpImage::maskPixels, [](CKpImage& i) { i.FillMaskRampV(0, 2, 10, 200); }},
      {"FillMaskRampH", &CKpImage::maskPixels, [](CKpImage& i) { i.FillMaskRampH(4, 1, 30, 90); }},
  };
  // Width 5: one fill byte a row.
  const auto picture = [] {
    // Current pixels get fill bytes 0x5A, which the copies carry into source and over.
    auto img = kptest::MakePattern(5, 3, 7);
    kptest::MarkFillBytes(img->pixels, 5, 3, 0x5A);
    img->CopyPixelsToSrc();
    img->CopyPixelsToOver();
    return img;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fresh = picture();
    // Fresh run: the target is freed first, so the method has to allocate it.
    CKpImage::FreeLayer((*fresh).*c.target);
    c.run(*fresh);
    ASSERT_NE((*fresh).*c.target, nullptr);

    auto reused = picture();
    BYTE*& layer = (*reused).*c.target;
    if (!layer) layer = reused->AllocLayer();
    // Reused run: every byte, padding included, is 0xA5 beforehand; the method must keep the
    // buffer and leave exactly the fresh run's bytes, so no 0xA5 fill byte may survive.
    std::memset(layer, 0xA5, reused->LayerBytes());
    const BYTE* before = layer;
    c.run(*reused);
    EXPECT_EQ((*reused).*c.target, before);
    EXPECT_EQ(std::memcmp((*reused).*c.target, (*fresh).*c.target, reused->LayerBytes()), 0);
  }
}

// A layer that a size change left at another size is never written past its
// end, nor kept for a picture much smaller than it.
TEST(ImageLayers, ALayerOfAnotherSizeIsReplaced) {
  for (const int side : {2, 400}) {
    SCOPED_TRACE(side);
    auto img = kptest::MakePattern(9, 7, 3);
    // A 2 x 2 layer is far too small for a 9 x 7 copy and a 400 x 400 one far too large; in both
    // the source must end up equal to the current pixels.
    img->srcPixels = CKpImage::AllocLayer(side, side);
    img->CopyPixelsToSrc();
    EXPECT_EQ(std::memcmp(img->srcPixels, img->pixels, img->LayerBytes()), 0);
    img->maskPixels = CKpImage::AllocLayer(side, side);
    const BYTE* old = img->maskPixels;
    img->FillMask(40);
    // FillMask must not keep the other-size buffer, and the last pixel, column 8 of row 6, shows
    // the whole new mask is filled.
    EXPECT_NE(img->maskPixels, old);
    EXPECT_EQ(GetPixel(img->maskPixels, 9, 8, 6), (Rgb{40, 40, 40}));
  }
}

// Within a run of steps, a large layer that goes serves the next layer of
// its size; nested runs keep their own, and a run keeps nothing after it.
TEST(ImageLayers, ARunOfStepsReusesTheLayersItFrees) {
  // 2000 x 3 = 6000 bytes a row, already a multiple of four, so each layer is 9,000,000 bytes.
  const int w = 2000, h = 1500;  // 9 MB layers
  auto img = kptest::MakeSolid(w, h, {10, 20, 30});
  {
    kp::PictureBufferReuse run;
    img->CopyPixelsToSrc();
    BYTE* src = img->srcPixels;
    // Inside the run the freed source buffer is kept, and CopyPixelsToOver is handed that same
    // buffer.
    img->FreeSrc();
    img->CopyPixelsToOver();
    EXPECT_EQ(img->overPixels, src);
    EXPECT_EQ(std::memcmp(img->overPixels, img->pixels, img->LayerBytes()), 0);
    img->FreeOver();
    {
      kp::PictureBufferReuse inner;
      // The inner run keeps its own buffers, so this allocation does not take the outer run's and
      // comes back zeroed, as the last pixel shows.
      BYTE* fresh = CKpImage::AllocLayer(w, h);
      EXPECT_NE(fresh, src) << "the outer run's layer is not the inner run's";
      EXPECT_EQ(GetPixel(fresh, w, w - 1, h - 1), (Rgb{0, 0, 0}));
      CKpImage::FreeLayer(fresh);
    }
    // Small layers are never kept.
    auto small = kptest::MakeSolid(5, 3, {1, 2, 3});
    // A 5 x 3 layer is not kept, so the mask still gets the large buffer freed as over.
    small->FreePixels();
    img->FillMask(9);
    EXPECT_EQ(img->maskPixels, src);
    EXPECT_EQ(GetPixel(img->maskPixels, w, 7, 8), (Rgb{9, 9, 9}));
  }
  // After the run ends, the mask is freed and a new source is still filled correctly from the
  // current pixels.
  img->FreeMask();
  img->CopyPixelsToSrc();
  EXPECT_EQ(GetPixel(img->srcPixels, w, 0, 0), (Rgb{10, 20, 30}));
}

TEST(ImageLayers, FillSrcColorArgumentOrder) {
  auto img = kptest::MakeSolid(2, 2, {0, 0, 0});
  img->FillSrcColor(1, 2, 3);  // blue, green, red
  EXPECT_EQ(GetPixel(img->srcPixels, 2, 1, 1), (Rgb{3, 2, 1}));
}

TEST(ImageLayers, RecomposeOnlyWithAllLayers) {
  auto img = kptest::MakeSolid(2, 2, {9, 9, 9});
  img->FillMask(255);
  // Only the mask exists beside the pixels, so nothing is composed: the flag stays and the pixels
  // keep their colour.
  img->RecomposeIfChanged();
  EXPECT_EQ(img->maskChanged, 1) << "over layer missing: flag stays";
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), (Rgb{9, 9, 9}));
  img->FillSrcColor(0, 0, 0);
  img->CopySrcToOver();
  img->overChanged = 1;
  // With all three layers present, RecomposeIfChanged composes under mask 255, giving the black
  // over, and clears the mask, over and extra flags.
  img->RecomposeIfChanged();
  EXPECT_EQ(img->maskChanged + img->overChanged + img->extraChanged, 0);
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), (Rgb{0, 0, 0}));
}

TEST(ImageLayers, RefusesSizesThatOverflow) {
  // A 2^20 square, a negative width and a width of 0x7FFFFFFF at three bytes a pixel are all
  // refused with CMemoryException.
  EXPECT_THROW(CKpImage::AllocLayer(1 << 20, 1 << 20), CMemoryException);
  EXPECT_THROW(CKpImage::AllocLayer(-1, 5), CMemoryException);
  EXPECT_THROW(CKpImage::AllocLayer(0x7FFFFFFF, 1), CMemoryException);
  // A 0 x 0 layer still gets a buffer, and FreeLayer takes the pointer by reference and sets it to
  // null.
  BYTE* p = CKpImage::AllocLayer(0, 0);
  EXPECT_NE(p, nullptr);
  CKpImage::FreeLayer(p);
  EXPECT_EQ(p, nullptr);
}
