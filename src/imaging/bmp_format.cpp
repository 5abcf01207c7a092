/*
 * Reads and checks the headers of a Windows bitmap into an Info, sizes its stored rows and colour
 * table, and writes the file header. PaletteEntries works from the depth and colour count that
 * ParseHeaders stores.
 */
#include "imaging/bmp_format.h"

#include "imaging/ik5_internal.h"

namespace ik5::bmp {

bool ParseHeaders(const BYTE* data, std::size_t size, Info& info) {
  info = Info{};
  // 26 bytes cover the file header and the size field of the information header; the whole
  // declared header is checked next.
  if (size < kFileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M') return false;
  info.pixelOffset = GetLE32(data + 10);
  const BYTE* h = data + kFileHeaderSize;
  info.headerSize = GetLE32(h);
  switch (info.headerSize) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return false;
  }
  if (size < kFileHeaderSize + info.headerSize) return false;
  std::int64_t height = 0;
  if (info.headerSize == 12) {
    info.width = GetLE16(h + 4);
    height = GetLE16(h + 6);
    info.bitCount = GetLE16(h + 10);
    info.paletteEntrySize = 3;
  } else {
    info.width = static_cast<std::int32_t>(GetLE32(h + 4));
    height = static_cast<std::int32_t>(GetLE32(h + 8));
    info.bitCount = GetLE16(h + 14);
    info.compression = GetLE32(h + 16);
    info.colorsUsed = GetLE32(h + 32);
  }
  // Rejecting INT32_MIN keeps the negation that gives rows inside the 32-bit range.
  if (info.width <= 0 || height == 0 || height < -INT32_MAX) return false;
  info.topDown = height < 0;
  info.rows = static_cast<std::int32_t>(height < 0 ? -height : height);
  info.paletteOffset = kFileHeaderSize + info.headerSize;
  if (info.compression == kBitfields || info.compression == kAlphaBitfields) {
    const std::size_t maskCount = info.compression == kAlphaBitfields ? 4 : 3;
    const BYTE* masks = h + 40;
    // A 40-byte header holds no masks, so they come after it; larger headers hold three masks from
    // byte 40, and a fourth from byte 52 when they have 56 bytes or more.
    if (info.headerSize == 40) {
      // The masks follow the header, before the colour table.
      info.paletteOffset += 4 * maskCount;
      if (size < info.paletteOffset) return false;
    } else if (info.headerSize < 52 || (maskCount == 4 && info.headerSize < 56)) {
      return false;
    }
    for (std::size_t i = 0; i < maskCount; ++i) info.masks[i] = GetLE32(masks + 4 * i);
    if (info.headerSize >= 56 && maskCount == 3) info.masks[3] = GetLE32(masks + 12);
  }
  return true;
}

// For width 3 at 24 bits: (72 + 31) / 32 = 3 words, so 12 bytes.
std::int64_t RowBytes(std::int64_t width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

std::uint32_t PaletteEntries(const Info& info) {
  if (info.bitCount > 8) return 0;
  const std::uint32_t full = 1u << info.bitCount;
  // Some writers count more entries than the depth can address.
  return info.colorsUsed == 0 || info.colorsUsed > full ? full : info.colorsUsed;
}

void PutFileHeader(BYTE* out, std::uint32_t fileSize, std::uint32_t pixelOffset) {
  out[0] = 'B';
  out[1] = 'M';
  PutLE32(out + 2, fileSize);
  PutLE32(out + 6, 0);
  PutLE32(out + 10, pixelOffset);
}

}  // namespace ik5::bmp
