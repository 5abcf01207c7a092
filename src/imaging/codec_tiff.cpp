// TIFF through libtiff: the first page, any layout and compression that
// libtiff's RGBA reader understands. Messages go nowhere.
#include <tiffio.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "imaging/ik5_internal.h"

namespace ik5 {

namespace {

// libtiff refuses single buffers above this (a whole-picture strip of the
// largest picture we take fits).
constexpr tmsize_t kMaxTiffAlloc = tmsize_t{1} << 30;

int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// libtiff drops a tag whose data lies beyond the end of the file and reads on
// (a palette picture then turns grey): for us such a file is damaged.
int NoteDamage(TIFF*, void* damaged, const char*, const char* format, va_list args) {
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  if (std::strstr(text, "IO error")) *static_cast<bool*>(damaged) = true;
  return 1;
}

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using Tiff = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsFree {
  void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

// damaged, when given, is set when the file turns out to be cut short.
Tiff OpenQuiet(const char* path, int fd, const char* mode, bool* damaged) {
  std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
  if (!options) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffAlloc);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
  if (damaged) {
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), NoteDamage, damaged);
  } else {
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
  }
  return Tiff(fd >= 0 ? TIFFFdOpenExt(fd, path, mode, options.get()) : TIFFOpenExt(path, mode, options.get()));
}

}  // namespace

HGLOBAL DecodeTiff(std::FILE* f, const char* name) {
  // libtiff reads through a descriptor of its own, from the start of the
  // file the caller opened (it closes the copy).
  const int fd = ::dup(::fileno(f));
  if (fd < 0) return nullptr;
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return nullptr;
  }
  bool damaged = false;
  Tiff tif = OpenQuiet(name, fd, "rm", &damaged);
  if (!tif || damaged) return nullptr;
  char message[1024];
  if (!TIFFRGBAImageOK(tif.get(), message)) return nullptr;
  std::uint32_t w = 0, h = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h)) {
    return nullptr;
  }
  if (!SizeFits(w, h)) return nullptr;
  const int width = static_cast<int>(w);
  const int height = static_cast<int>(h);
  BlockPtr block(AllocBlock(width, height));
  if (!block) return nullptr;
  // Raster rows come bottom-up, as the block keeps them; alpha comes
  // premultiplied. Not zero-filled: a successful read writes every pixel.
  std::unique_ptr<std::uint32_t[]> raster(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(width) * height]);
  if (!raster || !TIFFReadRGBAImageOriented(tif.get(), w, h, raster.get(), ORIENTATION_BOTLEFT, 1) || damaged) {
    return nullptr;
  }
  const std::size_t stride = BlockStride(block.get());
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* in = raster.get() + static_cast<std::size_t>(row) * width;
    BYTE* out = Ik5Bits(block.get()) + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x, out += 3) {
      const std::uint32_t p = in[x];
      const unsigned white = 255u - TIFFGetA(p);
      out[0] = static_cast<BYTE>(std::min(255u, TIFFGetB(p) + white));
      out[1] = static_cast<BYTE>(std::min(255u, TIFFGetG(p) + white));
      out[2] = static_cast<BYTE>(std::min(255u, TIFFGetR(p) + white));
    }
  }
  return block.release();
}

bool EncodeTiff(std::FILE* f, HGLOBAL block, bool packBits) {
  // libtiff closes the descriptor it is given.
  const int fd = ::dup(::fileno(f));
  if (fd < 0) return false;
  Tiff tif = OpenQuiet("", fd, "w", nullptr);
  if (!tif) {
    ::close(fd);
    return false;
  }
  const int width = Ik5Width(block);
  const int height = Ik5Height(block);
  TIFF* t = tif.get();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(t, TIFFTAG_COMPRESSION, packBits ? COMPRESSION_PACKBITS : COMPRESSION_NONE);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  std::vector<BYTE> rgb(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    const BYTE* bgr = RowFromTop(block, y);
    for (int x = 0; x < width; ++x) {
      rgb[3 * x] = bgr[3 * x + 2];
      rgb[3 * x + 1] = bgr[3 * x + 1];
      rgb[3 * x + 2] = bgr[3 * x];
    }
    if (TIFFWriteScanline(t, rgb.data(), static_cast<std::uint32_t>(y), 0) < 0) return false;
  }
  // Flushing and closing may still fail (a full disk).
  if (!TIFFFlush(t)) return false;
  tif.reset();
  return true;
}

}  // namespace ik5
