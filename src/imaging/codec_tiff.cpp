// TIFF through libtiff: the first page, any layout and compression that
// libtiff's RGBA reader understands, CIELab converted to sRGB here. Messages
// go nowhere.
#include <tiffio.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// sRGB's transfer function inverted at the midpoints between the 256 codes:
// the code of a linear value is the number of midpoints at or below it, which
// is the exactly rounded result without a power per pixel.
const std::array<double, 255>& SrgbCodeMidpoints() {
  static const std::array<double, 255> midpoints = [] {
    std::array<double, 255> m{};
    for (int k = 0; k < 255; ++k) {
      const double v = (k + 0.5) / 255.0;
      m[k] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return m;
  }();
  return midpoints;
}

BYTE SrgbCode(double linear) {
  const auto& m = SrgbCodeMidpoints();
  return static_cast<BYTE>(std::upper_bound(m.begin(), m.end(), linear) - m.begin());
}

BYTE SrgbCodeReference(double linear) {
  const double v = std::clamp(linear, 0.0, 1.0);
  const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return static_cast<BYTE>(std::lround(255 * encoded));
}

// Linear sRGB of a L*a*b* colour, D65 white.
std::array<double, 3> LabToLinearSrgb(double L, double a, double b) {
  const auto finv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
  const double fy = (L + 16) / 116;
  const double X = 0.95047 * finv(fy + a / 500);
  const double Y = finv(fy);
  const double Z = 1.08883 * finv(fy - b / 200);
  return {3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z, -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z,
          0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z};
}

std::uint32_t PackAbgr(BYTE r, BYTE g, BYTE b) {
  return r | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16) | 0xFF000000u;
}

// Takes the place of libtiff's own CIELab conversion, which aims at a
// generic display rather than sRGB and misses by tens of levels. Samples:
// 8 bits L* 0..255 for 0..100 and signed a*, b*; 16 bits L* 0..65535 and
// signed a*, b* in 1/256.
void PutLabContig(TIFFRGBAImage* img, std::uint32_t* cp, std::uint32_t, std::uint32_t, std::uint32_t w,
                  std::uint32_t h, std::int32_t fromskew, std::int32_t toskew, unsigned char* pp) {
  const bool wide = img->bitspersample == 16;
  const std::ptrdiff_t skip = static_cast<std::ptrdiff_t>(fromskew) * 3 * (wide ? 2 : 1);
  for (; h > 0; --h) {
    for (std::uint32_t x = 0; x < w; ++x) {
      if (wide) {
        std::uint16_t l;
        std::int16_t a, b;
        std::memcpy(&l, pp, 2);
        std::memcpy(&a, pp + 2, 2);
        std::memcpy(&b, pp + 4, 2);
        *cp++ = LabToSrgbAbgr(l * 100.0 / 65535, a / 256.0, b / 256.0);
        pp += 6;
      } else {
        *cp++ = LabToSrgbAbgr(pp[0] * 100.0 / 255, static_cast<std::int8_t>(pp[1]), static_cast<std::int8_t>(pp[2]));
        pp += 3;
      }
    }
    cp += toskew;
    pp += skip;
  }
}

// The picture as ABGR raster rows, bottom row first.
bool ReadRaster(TIFF* tif, std::uint32_t w, std::uint32_t h, std::uint32_t* raster) {
  char message[1024];
  TIFFRGBAImage img;
  if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&img, tif, 1, message)) return false;
  img.req_orientation = ORIENTATION_BOTLEFT;
  if (img.photometric == PHOTOMETRIC_CIELAB) {
    // libtiff takes only contiguous 8 or 16-bit CIELab with three samples.
    if (!img.isContig || img.samplesperpixel != 3 || (img.bitspersample != 8 && img.bitspersample != 16)) {
      TIFFRGBAImageEnd(&img);
      return false;
    }
    img.put.contig = PutLabContig;
  }
  const bool ok = img.width == w && img.height == h && TIFFRGBAImageGet(&img, raster, w, h);
  TIFFRGBAImageEnd(&img);
  return ok;
}

}  // namespace

std::uint32_t LabToSrgbAbgr(double L, double a, double b) {
  const std::array<double, 3> rgb = LabToLinearSrgb(L, a, b);
  return PackAbgr(SrgbCode(rgb[0]), SrgbCode(rgb[1]), SrgbCode(rgb[2]));
}

std::uint32_t LabToSrgbAbgrReference(double L, double a, double b) {
  const std::array<double, 3> rgb = LabToLinearSrgb(L, a, b);
  return PackAbgr(SrgbCodeReference(rgb[0]), SrgbCodeReference(rgb[1]), SrgbCodeReference(rgb[2]));
}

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
  if (!raster || !ReadRaster(tif.get(), w, h, raster.get()) || damaged) {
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

bool EncodeTiff(std::FILE* f, const PictureView& picture, bool packBits) {
  // libtiff closes the descriptor it is given.
  const int fd = ::dup(::fileno(f));
  if (fd < 0) return false;
  Tiff tif = OpenQuiet("", fd, "w", nullptr);
  if (!tif) {
    ::close(fd);
    return false;
  }
  const int width = picture.width;
  const int height = picture.height;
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
    const BYTE* bgr = picture.RowFromTop(y);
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
