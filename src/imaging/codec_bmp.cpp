// Windows bitmaps: 1, 4, 8, 16, 24 and 32 bits, uncompressed, run-length
// encoded (4 and 8 bits) and with bit masks (16 and 32 bits).
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "imaging/bmp_format.h"
#include "imaging/ik5_internal.h"

namespace ik5 {

namespace {

struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;  // largest value of the field

  explicit Channel(std::uint32_t m) : mask(m) {
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    max = mask >> shift;
  }
  BYTE Get(std::uint32_t pixel) const {
    if (!max) return 0;
    // Fields wider than 8 bits keep their top bits; narrower ones stretch.
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<BYTE>((v * 255 + max / 2) / max);
  }
};

struct Source {
  bmp::Info info;
  std::vector<BYTE> palette;  // blue, green, red per entry; 256 entries
  std::vector<BYTE> pixels;   // what the file holds from the pixel offset on, as far as needed
};

// n bytes at offset from the start of the file; false when it holds fewer.
bool ReadAt(std::FILE* f, std::int64_t offset, BYTE* out, std::size_t n) {
  if (n == 0) return true;
  return ::fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

// Run-length data never needs more than two bytes a pixel (a run of one)
// and an end-of-line and a move per row; the rest of a file is not read.
std::int64_t RunLengthCap(const bmp::Info& in) {
  return 2 * (static_cast<std::int64_t>(in.width) + 4) * in.rows + 1024;
}

void PaletteColour(const Source& s, unsigned index, BYTE* out) {
  const BYTE* c = s.palette.data() + 3 * (index & 255);
  out[0] = c[0];
  out[1] = c[1];
  out[2] = c[2];
}

bool ReadPalette(std::FILE* f, Source& s) {
  s.palette.assign(256 * 3, 0);  // entries beyond the stored table are black
  const std::uint32_t entries = bmp::PaletteEntries(s.info);
  std::vector<BYTE> table(static_cast<std::size_t>(entries) * s.info.paletteEntrySize);
  if (!ReadAt(f, static_cast<std::int64_t>(s.info.paletteOffset), table.data(), table.size())) return false;
  for (std::uint32_t i = 0; i < entries; ++i) {
    std::memcpy(&s.palette[3 * i], table.data() + i * s.info.paletteEntrySize, 3);
  }
  return true;
}

bool DecodeRows(const Source& s, HGLOBAL block) {
  const bmp::Info& in = s.info;
  const std::int64_t rowBytes = bmp::RowBytes(in.width, in.bitCount);
  if (static_cast<std::int64_t>(s.pixels.size()) < rowBytes * in.rows) return false;
  std::uint32_t masks[4] = {in.masks[0], in.masks[1], in.masks[2], in.masks[3]};
  if (in.compression == bmp::kRgb) {
    masks[3] = 0;
    if (in.bitCount == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
      masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  const int bytesPerPixel = in.bitCount / 8;
  auto pixelAt = [&](const BYTE* row, int x) -> std::uint32_t {
    return bytesPerPixel == 2 ? GetLE16(row + 2 * x) : GetLE32(row + 4 * x);
  };
  // Many writers leave the alpha field zero: then it means nothing.
  bool useAlpha = false;
  if (alpha.max && bytesPerPixel >= 2) {
    for (int r = 0; r < in.rows && !useAlpha; ++r) {
      const BYTE* row = s.pixels.data() + rowBytes * r;
      for (int x = 0; x < in.width && !useAlpha; ++x) useAlpha = alpha.Get(pixelAt(row, x)) != 0;
    }
  }
  const std::size_t stride = BlockStride(block);
  for (int r = 0; r < in.rows; ++r) {
    const BYTE* row = s.pixels.data() + rowBytes * r;
    BYTE* out = Ik5Bits(block) + stride * static_cast<std::size_t>(in.topDown ? in.rows - 1 - r : r);
    switch (in.bitCount) {
      case 1:
      case 4:
      case 8: {
        const int bits = in.bitCount;
        for (int x = 0; x < in.width; ++x) {
          const int bit = x * bits;
          const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
          PaletteColour(s, index, out + 3 * x);
        }
        break;
      }
      case 24:
        std::memcpy(out, row, static_cast<std::size_t>(in.width) * 3);
        break;
      default:
        for (int x = 0; x < in.width; ++x) {
          const std::uint32_t p = pixelAt(row, x);
          BYTE* o = out + 3 * x;
          o[0] = blue.Get(p);
          o[1] = green.Get(p);
          o[2] = red.Get(p);
          if (useAlpha) {
            const unsigned a = alpha.Get(p);
            for (int c = 0; c < 3; ++c) o[c] = OverWhite(o[c], a);
          }
        }
    }
  }
  return true;
}

// Run-length data; pixels the runs skip stay white. The data must end with
// its end-of-picture code.
bool DecodeRunLength(const Source& s, HGLOBAL block) {
  const bmp::Info& in = s.info;
  const bool four = in.compression == bmp::kRle4;
  const BYTE* p = s.pixels.data();
  const BYTE* end = p + s.pixels.size();
  WhiteRows canvas(block);
  int x = 0, y = 0;
  auto put = [&](unsigned index) {
    if (x < in.width && y < in.rows) PaletteColour(s, index, canvas.Row(y) + 3 * x);
    ++x;
  };
  while (end - p >= 2) {
    const unsigned count = p[0], value = p[1];
    p += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i) put(four ? (i & 1 ? value & 15 : value >> 4) : value);
      continue;
    }
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      canvas.FillRest();
      return true;
    } else if (value == 2) {
      if (end - p < 2) return false;
      x += p[0];
      y += p[1];
      p += 2;
    } else {
      // A literal run, padded to a 16-bit boundary.
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      const std::size_t padded = bytes + (bytes & 1);
      if (static_cast<std::size_t>(end - p) < padded) return false;
      for (unsigned i = 0; i < value; ++i) put(four ? (i & 1 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
      p += padded;
    }
    if (y >= in.rows) {  // runs beyond the last row are dropped
      canvas.FillRest();
      return true;
    }
  }
  return false;
}

bool FormIsKnown(const bmp::Info& in) {
  switch (in.compression) {
    case bmp::kRgb:
      return in.bitCount == 1 || in.bitCount == 4 || in.bitCount == 8 || in.bitCount == 16 || in.bitCount == 24 ||
             in.bitCount == 32;
    case bmp::kRle8:
      return in.bitCount == 8 && !in.topDown;
    case bmp::kRle4:
      return in.bitCount == 4 && !in.topDown;
    case bmp::kBitfields:
    case bmp::kAlphaBitfields:
      return in.bitCount == 16 || in.bitCount == 32;
    default:
      return false;
  }
}

}  // namespace

HGLOBAL DecodeBmp(std::FILE* f) {
  // The headers first; then only the colour table and the pixel data they
  // promise: a file may be far longer than its picture.
  if (::fseeko(f, 0, SEEK_END) != 0) return nullptr;
  const std::int64_t size = ::ftello(f);
  if (size < 0) return nullptr;
  Source s;
  BYTE head[bmp::kMaxHeadBytes];
  const std::size_t headBytes = static_cast<std::size_t>(std::min<std::int64_t>(size, sizeof head));
  if (!ReadAt(f, 0, head, headBytes) || !bmp::ParseHeaders(head, headBytes, s.info) || !FormIsKnown(s.info) ||
      !ReadPalette(f, s)) {
    return nullptr;
  }
  const bmp::Info& in = s.info;
  const bool runLength = in.compression == bmp::kRle8 || in.compression == bmp::kRle4;
  if (!SizeFits(in.width, in.rows)) return nullptr;
  if (runLength && !Plausible(static_cast<std::int64_t>(in.width) * in.rows, size)) return nullptr;
  const std::int64_t held = size - static_cast<std::int64_t>(in.pixelOffset);
  const std::int64_t needed = runLength ? std::min(held, RunLengthCap(in)) : bmp::RowBytes(in.width, in.bitCount) * in.rows;
  if (needed < 0 || held < needed) return nullptr;
  BlockPtr block(AllocBlock(in.width, in.rows));
  if (!block) return nullptr;
  s.pixels.resize(static_cast<std::size_t>(needed));
  if (!ReadAt(f, in.pixelOffset, s.pixels.data(), s.pixels.size())) return nullptr;
  const bool ok = runLength ? DecodeRunLength(s, block.get()) : DecodeRows(s, block.get());
  return ok ? block.release() : nullptr;
}

bool EncodeBmp(std::FILE* f, HGLOBAL block) {
  const std::uint64_t bits = BlockStride(block) * static_cast<std::uint64_t>(Ik5Height(block));
  const std::uint64_t total = bmp::kFileHeaderSize + kIk5HeaderSize + bits;
  if (total > UINT32_MAX) return false;
  BYTE header[bmp::kFileHeaderSize];
  bmp::PutFileHeader(header, static_cast<std::uint32_t>(total), bmp::kFileHeaderSize + kIk5HeaderSize);
  // The block is a packed bitmap already: information header and rows.
  return std::fwrite(header, 1, sizeof header, f) == sizeof header &&
         std::fwrite(block, 1, kIk5HeaderSize + bits, f) == kIk5HeaderSize + bits;
}

}  // namespace ik5
