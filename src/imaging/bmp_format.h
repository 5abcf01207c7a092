// Windows bitmap headers, shared by the image-file reader and the layer
// bitmap files of the image object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace ik5::bmp {

inline constexpr std::size_t kFileHeaderSize = 14;
// Enough bytes for every header form: file header, the largest information
// header and bit masks stored after a 40-byte one.
inline constexpr std::size_t kMaxHeadBytes = kFileHeaderSize + 124 + 16;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

struct Info {
  std::uint32_t pixelOffset = 0;  // from the start of the file
  std::uint32_t headerSize = 0;   // of the information header
  std::int32_t width = 0;
  std::int32_t rows = 0;          // always positive
  bool topDown = false;           // stored with a negative height
  std::uint16_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  std::uint32_t masks[4] = {};    // red, green, blue, alpha, when stored
  std::size_t paletteOffset = 0;  // the colour table follows the headers
  int paletteEntrySize = 4;       // 3 after the 12-byte OS/2 header
};

// Parses the headers at the start of a file's first size bytes. False when
// they are not a bitmap's: no "BM", an unknown information header size, a
// width or height of zero or beyond the 32-bit range, or bytes missing.
bool ParseHeaders(const BYTE* data, std::size_t size, Info& info);

// Bytes of one stored row: padded to 4 bytes.
std::int64_t RowBytes(std::int64_t width, int bitCount);

// Colour-table entries a file of this form carries (0 above 8 bits); a count
// beyond what the depth can address is taken as the full table.
std::uint32_t PaletteEntries(const Info& info);

// Writes the 14-byte file header.
void PutFileHeader(BYTE* out, std::uint32_t fileSize, std::uint32_t pixelOffset);

}  // namespace ik5::bmp
