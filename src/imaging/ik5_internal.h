// Shared pieces of the imaging library's codecs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "imaging/ik5.h"
#include "platform/file_io.h"
#include "platform/numeric.h"

namespace ik5 {

// ---- little-endian fields -----------------------------------------------------

using kp::GetLE16;
using kp::GetLE32;
using kp::PutLE16;
using kp::PutLE32;

// ---- picture blocks -----------------------------------------------------------

// Whether a picture of width x height may be made: both positive and at most
// kIk5MaxPixels pixels.
bool SizeFits(std::int64_t width, std::int64_t height);

// Run-length bitmaps and GIF screens can describe a picture far larger than
// their data. A picture of more than 65536 pixels per byte of file (and more
// than a megapixel) is taken for a lying header rather than filled in.
bool Plausible(std::int64_t pixels, std::int64_t fileBytes);

// A block with a valid header; rows are left for the caller to write. Null
// for a size that does not fit or when memory runs out.
HGLOBAL AllocBlock(int width, int height);
// Zeroes the fill bytes at the end of each row, once the rows are written.
void ZeroPadding(HGLOBAL block);

// A block whose header describes a picture the encoders can write.
bool BlockIsSound(HGLOBAL handle);

std::size_t BlockStride(HGLOBAL handle);

// Row y counted from the top of the picture (blocks are stored bottom-up).
inline BYTE* RowFromTop(HGLOBAL handle, int y) {
  return Ik5Bits(handle) + static_cast<std::size_t>(Ik5Height(handle) - 1 - y) * BlockStride(handle);
}

// ---- pictures in the layer format -------------------------------------------------
// A block's rows and an image layer share one layout (bottom-up rows of
// blue, green, red, stride padded to 4 bytes): codecs work on either in place.

struct PictureView {
  const BYTE* bits = nullptr;
  int width = 0;
  int height = 0;

  std::size_t Stride() const { return static_cast<std::size_t>(kp::Stride24(width)); }
  const BYTE* RowFromTop(int y) const { return bits + static_cast<std::size_t>(height - 1 - y) * Stride(); }
  // A picture the encoders can write.
  bool Sound() const { return bits && SizeFits(width, height); }
};

inline PictureView ViewOf(HGLOBAL block) { return {block ? Ik5Bits(block) : nullptr, Ik5Width(block), Ik5Height(block)}; }

// Where a decoder puts the picture it reads.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // The rows (layer format) for a picture of width x height, asked once the
  // size is known; null refuses it.
  virtual BYTE* Begin(int width, int height) = 0;
  // After each row that holds its final pixels, top row first; false stops
  // the decoding, which then fails.
  virtual bool RowDone() { return true; }
};

// Rows from the top of a picture being decoded.
inline BYTE* RowFromTop(BYTE* bits, int width, int height, int y) {
  return bits + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(kp::Stride24(width));
}

// Zeroes the fill bytes at the end of each row.
void ZeroPadding(BYTE* bits, int width, int height);

// White rows made on first use: a picture that fails early never touches
// the rest of its block.
class WhiteRows {
 public:
  explicit WhiteRows(HGLOBAL block);
  // Buffer row (0 at the bottom), white unless written before.
  BYTE* Row(int row);
  BYTE* RowFromTop(int y) { return Row(Ik5Height(block_) - 1 - y); }
  // Makes the rows never reached white.
  void FillRest();

 private:
  HGLOBAL block_;
  std::vector<bool> done_;
};

// Releases a block when it goes out of scope unless released.
struct BlockDeleter {
  void operator()(BYTE* p) const { IK5FreeMemory(p); }
};
using BlockPtr = std::unique_ptr<BYTE, BlockDeleter>;

// A colour channel with coverage alpha laid over white, rounded.
inline BYTE OverWhite(unsigned c, unsigned a) { return static_cast<BYTE>((c * a + 255u * (255u - a) + 127u) / 255u); }

// ---- files ------------------------------------------------------------------------

using kp::File;
using kp::FileSize;

// ---- codecs -----------------------------------------------------------------------
// Decoders read from the current position and return a block or null; they
// never print and never end the program.

// JPEG and PNG decode into any canvas; the others into a block.
bool DecodeJpeg(std::FILE* f, Canvas& canvas);
bool DecodePng(std::FILE* f, Canvas& canvas);
HGLOBAL DecodeGif(std::FILE* f);
HGLOBAL DecodeBmp(std::FILE* f);
HGLOBAL DecodeTiff(std::FILE* f, const char* name);

// CIE L*a*b* relative to the D65 white as an sRGB pixel packed as libtiff's
// RGBA reader packs it (red in the lowest byte, opaque).
std::uint32_t LabToSrgbAbgr(double L, double a, double b);
// The same with the sRGB transfer function worked out per channel: the plain
// reference of the above.
std::uint32_t LabToSrgbAbgrReference(double L, double a, double b);

// What DecodeInto made of a file.
enum class Decoded { done, failed, otherFormat };
// A JPEG or PNG file decoded straight into the canvas; otherFormat (and the
// canvas untouched) for any other content, which IK5FileLoad reads.
Decoded DecodeInto(const char* path, Canvas& canvas);

// Encoders write a sound picture to an open file and report success.
bool EncodeJpeg(std::FILE* f, const PictureView& picture, bool progressive, int quality);
bool EncodePng(std::FILE* f, const PictureView& picture, bool interlace);
bool EncodeBmp(std::FILE* f, HGLOBAL block);
bool EncodeTiff(std::FILE* f, const PictureView& picture, bool packBits);

// Files of a picture in the layer format, written as the IK5 saves write
// them (through a file beside the target); false on any failure.
// flushToDisk false: a work file read back soon and deleted after, never
// waited for on the disk.
bool SaveJpeg(const char* path, const PictureView& picture, bool progressive, int quality, bool flushToDisk = true);
bool SavePng(const char* path, const PictureView& picture, bool interlace);
bool SaveTiff(const char* path, const PictureView& picture, bool packBits);

}  // namespace ik5
