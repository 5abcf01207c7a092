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

HGLOBAL DecodeJpeg(std::FILE* f);
HGLOBAL DecodePng(std::FILE* f);
HGLOBAL DecodeGif(std::FILE* f);
HGLOBAL DecodeBmp(std::FILE* f);
HGLOBAL DecodeTiff(std::FILE* f, const char* name);

// Encoders write a sound block to an open file and report success.
bool EncodeJpeg(std::FILE* f, HGLOBAL block, bool progressive, int quality);
bool EncodePng(std::FILE* f, HGLOBAL block, bool interlace);
bool EncodeBmp(std::FILE* f, HGLOBAL block);
bool EncodeTiff(std::FILE* f, HGLOBAL block, bool packBits);

}  // namespace ik5
