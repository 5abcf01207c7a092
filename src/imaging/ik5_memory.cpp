/*
 * Manages picture blocks: it allocates them with a filled-in header, checks and reads that header,
 * zeroes row padding, builds solid-colour pictures and frees blocks. The header is little-endian:
 * header size at offset 0, width at 4, height at 8, planes (1) at 12, bit count at 14 and the byte
 * size of the rows at 20, with every other byte zero. AllocBlock leaves the rows unwritten, so a
 * caller either writes every pixel or uses WhiteRows, and then calls ZeroPadding.
 */
#include <cstring>
#include <new>

#include "imaging/ik5.h"
#include "imaging/ik5_internal.h"
#include "platform/numeric.h"
#include "platform/picture_memory.h"

namespace ik5 {

// Each side is capped on its own before multiplying, so the 64-bit product cannot overflow. For
// example 16384 x 16384 is exactly 2^28 and fits, while 16385 x 16384 does not.
bool SizeFits(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kIk5MaxPixels && height <= kIk5MaxPixels &&
         width * height <= kIk5MaxPixels;
}

bool Plausible(std::int64_t pixels, std::int64_t fileBytes) {
  // Up to 2^20 pixels always passes. Above that the file must hold at least one byte per 65536
  // pixels, so 2^24 pixels needs a file of at least 256 bytes.
  return pixels <= (std::int64_t{1} << 20) || pixels / 65536 <= fileBytes;
}

HGLOBAL AllocBlock(int width, int height) {
  if (!SizeFits(width, height)) return nullptr;
  const std::size_t stride = static_cast<std::size_t>(kp::Stride24(width));
  // This cannot overflow, because SizeFits has capped the picture at 2^28 pixels.
  const std::size_t bits = stride * static_cast<std::size_t>(height);
  // Left uninitialised: a decoder writes every pixel, and a file that fails
  // early then costs no more memory than it filled.
  BYTE* block = kp::NewPictureBufferOrNull(kIk5HeaderSize + bits);
  if (!block) return nullptr;
  // The whole header is cleared first, so every field not set below reads as 0.
  std::memset(block, 0, kIk5HeaderSize);
  // BlockIsSound checks this first field.
  PutLE32(block, kIk5HeaderSize);
  PutLE32(block + 4, static_cast<std::uint32_t>(width));
  PutLE32(block + 8, static_cast<std::uint32_t>(height));
  PutLE16(block + 12, 1);
  PutLE16(block + 14, 24);
  PutLE32(block + 20, static_cast<std::uint32_t>(bits));
  return block;
}

void ZeroPadding(BYTE* bits, int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(kp::Stride24(width));
  const std::size_t used = static_cast<std::size_t>(width) * 3;
  // When width x 3 is already a multiple of 4 there are no fill bytes. Width 4 uses 12 bytes with
  // stride 12; width 5 uses 15 bytes of a 16-byte stride, leaving one fill byte per row.
  if (used == stride) return;
  for (int row = 0; row < height; ++row) std::memset(bits + row * stride + used, 0, stride - used);
}

void ZeroPadding(HGLOBAL block) { ZeroPadding(Ik5Bits(block), Ik5Width(block), Ik5Height(block)); }

// Only the header is checked: the size field, a bit count of 24, and a size that SizeFits accepts.
bool BlockIsSound(HGLOBAL handle) {
  return handle && GetLE32(handle) == kIk5HeaderSize && Ik5BitCount(handle) == 24 &&
         SizeFits(Ik5Width(handle), Ik5Height(handle));
}

std::size_t BlockStride(HGLOBAL handle) { return static_cast<std::size_t>(kp::Stride24(Ik5Width(handle))); }

// One flag per row, all false, so no row is whitened until it is asked for.
WhiteRows::WhiteRows(HGLOBAL block) : block_(block), done_(static_cast<std::size_t>(Ik5Height(block)), false) {}

BYTE* WhiteRows::Row(int row) {
  BYTE* p = Ik5Bits(block_) + static_cast<std::size_t>(row) * BlockStride(block_);
  // Only the width x 3 pixel bytes are whitened, and only on the first request. Later calls return
  // the row as it was written, and the fill bytes are left for ZeroPadding.
  if (!done_[row]) {
    std::memset(p, 255, static_cast<std::size_t>(Ik5Width(block_)) * 3);
    done_[row] = true;
  }
  return p;
}

void WhiteRows::FillRest() {
  // Rows already handed out keep what was written to them.
  for (int row = 0; row < Ik5Height(block_); ++row) Row(row);
}

}  // namespace ik5

int IK5FreeMemory(HGLOBAL handle) {
  // Matches the new[] allocation of a block; delete[] of null does nothing.
  delete[] handle;
  return 0;
}

HGLOBAL IK5CreateImage(int width, int height, int bitCount, int red, int green, int blue, int, const char*,
                       const char*, const char*) {
  if (bitCount != 24) return nullptr;
  HGLOBAL block = ik5::AllocBlock(width, height);
  if (!block) return nullptr;
  const BYTE b = static_cast<BYTE>(blue), g = static_cast<BYTE>(green), r = static_cast<BYTE>(red);
  const std::size_t stride = ik5::BlockStride(block);
  BYTE* row0 = Ik5Bits(block);
  // A grey colour fills each row with one memset. Any other colour builds the bottom row pixel by
  // pixel and then copies it into each row above.
  if (b == g && g == r) {
    for (int row = 0; row < height; ++row) std::memset(row0 + row * stride, b, static_cast<std::size_t>(width) * 3);
  } else {
    for (int x = 0; x < width; ++x) {
      row0[3 * x] = b;
      row0[3 * x + 1] = g;
      row0[3 * x + 2] = r;
    }
    for (int row = 1; row < height; ++row) std::memcpy(row0 + row * stride, row0, static_cast<std::size_t>(width) * 3);
  }
  // The fill bytes are needed because AllocBlock leaves them uninitialised.
  ik5::ZeroPadding(block);
  return block;
}

int Ik5Width(HGLOBAL handle) { return handle ? static_cast<int>(ik5::GetLE32(handle + 4)) : 0; }
int Ik5Height(HGLOBAL handle) { return handle ? static_cast<int>(ik5::GetLE32(handle + 8)) : 0; }
int Ik5BitCount(HGLOBAL handle) { return handle ? ik5::GetLE16(handle + 14) : 0; }

void BindImageLibrary() {}
void FreeImageLibrary() {}
