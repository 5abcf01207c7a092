// PNG through libpng. Errors jump back with png_longjmp; warnings are dropped.
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "imaging/ik5_internal.h"

namespace ik5 {

namespace {

// Decodes PNG into a canvas and writes a BGR picture as 8-bit RGB PNG through libpng. DecodePng
// and EncodePng create the libpng structs, then call RunDecode or RunEncode, whose setjmp catches
// the longjmp made by PngError. They then destroy the structs and free the one malloc'd buffer
// kept in Decode or Encode, whether the run returned or jumped. Decoding turns every input into
// 8-bit BGR or BGRA, puts alpha over white, and reports each row to the canvas once, in order from
// the top.
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Deflate never packs more than 1032 bytes into one; a file much smaller than
// its pixels allow claims a size it cannot hold.
constexpr std::int64_t kMaxDeflateRatio = 1100;

struct Decode {
  png_structp png;
  png_infop info;
  BYTE* rgba;  // whole picture when interlaced with alpha, else one row
};

void CompositeRow(const BYTE* bgra, BYTE* bgr, int width) {
  for (int x = 0; x < width; ++x, bgra += 4, bgr += 3) {
    const unsigned a = bgra[3];
    bgr[0] = OverWhite(bgra[0], a);
    bgr[1] = OverWhite(bgra[1], a);
    bgr[2] = OverWhite(bgra[2], a);
  }
}

bool RunDecode(Decode& d, std::FILE* f, std::int64_t fileSize, Canvas& canvas) {
  // Any later libpng error lands here and returns false; d.rgba stays in the struct for DecodePng
  // to free.
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_init_io(d.png, f);
  png_set_user_limits(d.png, static_cast<png_uint_32>(kIk5MaxPixels), static_cast<png_uint_32>(kIk5MaxPixels));
  png_read_info(d.png, d.info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(d.png, d.info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
  if (!SizeFits(w, h)) return false;
  const int channels = png_get_channels(d.png, d.info);
  // Worked example: 10000 by 10000 RGB at depth 8 gives 300,000,000 bytes, so a file under 272,728
  // bytes is refused. The size is taken before expansion, so a 1-bit palette counts w*h/8 bytes. A
  // negative fileSize skips the test.
  const std::int64_t rawBytes = static_cast<std::int64_t>(w) * h * channels * depth / 8;
  if (fileSize >= 0 && fileSize * kMaxDeflateRatio < rawBytes) return false;

  png_set_expand(d.png);  // palette and low depths to 8 bits, tRNS to alpha
  png_set_scale_16(d.png);
  png_set_gray_to_rgb(d.png);
  png_set_bgr(d.png);
  // Seven passes for Adam7, otherwise one.
  const int passes = png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  const bool alpha = (png_get_color_type(d.png, d.info) & PNG_COLOR_MASK_ALPHA) != 0;
  const int width = static_cast<int>(w);
  const int height = static_cast<int>(h);
  // The transforms must leave exactly 3 or 4 bytes per pixel, the row sizes that the canvas and
  // d.rgba are given below.
  if (png_get_rowbytes(d.png, d.info) != static_cast<std::size_t>(width) * (alpha ? 4 : 3)) return false;

  BYTE* bits = canvas.Begin(width, height);
  if (!bits) return false;
  const auto rowFromTop = [&](int y) { return RowFromTop(bits, width, height, y); };
  const std::size_t rgbaStride = static_cast<std::size_t>(width) * 4;
  if (alpha) {
    // When interlaced, each pass fills only some pixels of a row and alpha must be kept until the
    // last pass, so the whole picture is held; otherwise one row is reused.
    d.rgba = static_cast<BYTE*>(std::malloc(rgbaStride * (passes > 1 ? static_cast<std::size_t>(height) : 1)));
    if (!d.rgba) return false;
  }
  if (passes > 1) {
    // Later passes fill in rows that earlier passes began.
    if (alpha) {
      // png_read_row merges each pass's pixels into what the row already holds, so rows start out
      // zeroed.
      std::memset(d.rgba, 0, rgbaStride * static_cast<std::size_t>(height));
    } else {
      for (int y = 0; y < height; ++y) std::memset(rowFromTop(y), 0, static_cast<std::size_t>(width) * 3);
    }
  }
  // A row is done in the last pass, or once composited.
  const bool compositeAfter = alpha && passes > 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      BYTE* row = !alpha ? rowFromTop(y) : passes > 1 ? d.rgba + rgbaStride * y : d.rgba;
      png_read_row(d.png, row, nullptr);
      if (alpha && passes == 1) CompositeRow(d.rgba, rowFromTop(y), width);
      // RowDone is called only in the last pass (pass 6 of 7 for Adam7), so each row is reported
      // exactly once.
      if (pass == passes - 1 && !compositeAfter && !canvas.RowDone()) return false;
    }
  }
  if (compositeAfter) {
    for (int y = 0; y < height; ++y) {
      CompositeRow(d.rgba + rgbaStride * y, rowFromTop(y), width);
      if (!canvas.RowDone()) return false;
    }
  }
  return true;
}

struct Encode {
  png_structp png;
  png_infop info;
  png_bytep* rows;
};

bool RunEncode(Encode& e, std::FILE* f, const PictureView& picture, bool interlace) {
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_init_io(e.png, f);
  const int width = picture.width;
  const int height = picture.height;
  // libpng only reads the rows it is given.
  const auto row = [&](int y) { return const_cast<png_bytep>(picture.RowFromTop(y)); };
  png_set_IHDR(e.png, e.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(e.png, e.info);
  // Lets the caller's BGR rows be written as RGB.
  png_set_bgr(e.png);
  if (!interlace) {
    for (int y = 0; y < height; ++y) png_write_row(e.png, row(y));
  } else {
    // png_write_image needs every row pointer at once to make its seven passes.
    e.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<std::size_t>(height)));
    if (!e.rows) return false;
    for (int y = 0; y < height; ++y) e.rows[y] = row(y);
    png_write_image(e.png, e.rows);
  }
  png_write_end(e.png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(std::FILE* f, Canvas& canvas) {
  Decode d{};
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!d.png) return false;
  d.info = png_create_info_struct(d.png);
  const bool ok = d.info && RunDecode(d, f, FileSize(f), canvas);
  // The info struct is passed only when it was created.
  png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
  std::free(d.rgba);
  return ok;
}

bool EncodePng(std::FILE* f, const PictureView& picture, bool interlace) {
  Encode e{};
  e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!e.png) return false;
  e.info = png_create_info_struct(e.png);
  const bool ok = e.info && RunEncode(e, f, picture, interlace);
  png_destroy_write_struct(&e.png, e.info ? &e.info : nullptr);
  std::free(e.rows);
  return ok;
}

}  // namespace ik5
