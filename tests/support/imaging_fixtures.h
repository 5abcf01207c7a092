// Small picture files built in code, for the image-file tests and the
// fuzz replays: the real codecs write them, so they are what those libraries
// produce; the bitmap builder writes any field the tests want to lie about.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/test_images.h"

struct jpeg_compress_struct;

namespace kptest {

using Bytes = std::vector<BYTE>;

// ---- Windows bitmaps -----------------------------------------------------------

struct BmpFields {
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: rows stored top-down
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t headerSize = 40;  // 12 writes the OS/2 form
  std::uint32_t colorsUsed = 0;
  std::int64_t pixelOffset = -1;  // -1: right after headers, masks and table
  // Stored after a 40-byte header, or inside a larger one.
  std::vector<std::uint32_t> masks;
  const char* signature = "BM";
};

// Headers, bit masks, colour table (blue, green, red, 0 per entry; 3 bytes
// after a 12-byte header) and then the data as given.
Bytes MakeBmp(const BmpFields& fields, const std::vector<Rgb>& table, const Bytes& data);

// Stored rows, bottom row first, each padded to 4 bytes.
Bytes BmpRows24(int width, int height, const std::function<Rgb(int x, int row)>& f);
Bytes BmpRows8(int width, int height, const std::function<BYTE(int x, int row)>& index);

// A plain 24-bit file and an 8-bit file with a 256-entry table.
Bytes Bmp24(int width, int height, const std::function<Rgb(int x, int row)>& f);
Bytes Bmp8(int width, int height, const std::vector<Rgb>& table, const std::function<BYTE(int x, int row)>& index);

// ---- PNG, JPEG, GIF, TIFF --------------------------------------------------------
// Sample buffers are top-down, rows packed without padding (for bit depths
// below 8, each row starts on a byte).

struct PngSpec {
  int width = 1;
  int height = 1;
  int colourType = 2;  // PNG_COLOR_TYPE_*
  int depth = 8;
  bool interlace = false;
  std::vector<Rgb> palette;
  Bytes transparency;  // tRNS chunk contents
};
Bytes MakePng(const PngSpec& spec, const Bytes& samples);

struct JpegSpec {
  int width = 1;
  int height = 1;
  int components = 3;  // 1 grey, 3 RGB, 4 CMYK (stored as given)
  int quality = 90;
  bool progressive = false;
  bool adobeMarker = true;  // for CMYK
};
Bytes MakeJpeg(const JpegSpec& spec, const Bytes& samples);
// The same with libjpeg's settings changed just before it starts (scan
// scripts, restart intervals, sampling).
Bytes MakeJpeg(const JpegSpec& spec, const Bytes& samples, const std::function<void(jpeg_compress_struct&)>& tweak);

struct GifSpec {
  int screenWidth = 1;
  int screenHeight = 1;
  int left = 0, top = 0, width = 1, height = 1;
  bool interlace = false;
  int transparent = -1;
  std::vector<Rgb> palette;  // a power of two entries
};
// indices: width x height of the frame, top-down.
Bytes MakeGif(const GifSpec& spec, const Bytes& indices);

struct TiffSpec {
  int width = 1;
  int height = 1;
  int samplesPerPixel = 3;
  int bitsPerSample = 8;
  int photometric = 2;  // PHOTOMETRIC_RGB
  int compression = 1;  // COMPRESSION_NONE
  int extraSample = -1;  // EXTRASAMPLE_* of a last alpha sample, -1: none
  int tileSize = 0;      // 0: strips of rowsPerStrip rows
  int rowsPerStrip = 2;
  std::vector<std::uint16_t> colourMap;  // red, green, blue tables for palette pictures
};
Bytes MakeTiff(const TiffSpec& spec, const Bytes& samples);

// Small valid files of every kind the library reads, named for reports.
struct SampleFile {
  std::string name;
  Bytes bytes;
};
std::vector<SampleFile> SampleFiles();

// Ways to damage a file, deterministic: every prefix (thinned out for long
// files) and single-byte changes spread over the file.
std::vector<Bytes> Truncations(const Bytes& file, std::size_t maxCount = 120);
std::vector<Bytes> ByteChanges(const Bytes& file, std::size_t count, unsigned seed);

}  // namespace kptest
