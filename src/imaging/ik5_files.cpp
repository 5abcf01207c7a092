// Entry points of the imaging library: format recognition, and saving through
// a file beside the target.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "imaging/ik5.h"
#include "imaging/ik5_internal.h"
#include "platform/atomic_file.h"
#include "platform/file_io.h"

namespace {

// False when fewer than n bytes were read, so a short file cannot match a longer signature. memcmp
// compares raw bytes, embedded zeros included.
bool StartsWith(const BYTE* data, std::size_t size, const char* magic, std::size_t n) {
  return size >= n && std::memcmp(data, magic, n) == 0;
}

enum class Format { jpeg, png, gif, bmp, tiff, unknown };

// Recognises a file by its first bytes and rewinds it.
Format Sniff(std::FILE* f) {
  // Zero-filled, though only the n bytes actually read are ever compared.
  BYTE magic[8] = {};
  const std::size_t n = std::fread(magic, 1, sizeof magic, f);
  // Decoders read from the current position, so each one must start at byte 0.
  std::rewind(f);
  if (StartsWith(magic, n, "\xFF\xD8\xFF", 3)) return Format::jpeg;
  if (StartsWith(magic, n, "\x89PNG\r\n\x1A\n", 8)) return Format::png;
  if (StartsWith(magic, n, "GIF87a", 6) || StartsWith(magic, n, "GIF89a", 6)) return Format::gif;
  if (StartsWith(magic, n, "BM", 2)) return Format::bmp;
  // Four signatures count as TIFF: two byte orders, each with two version markers. DecodeTiff
  // handles what follows.
  if (StartsWith(magic, n, "II*\0", 4) || StartsWith(magic, n, "MM\0*", 4) || StartsWith(magic, n, "II+\0", 4) ||
      StartsWith(magic, n, "MM\0+", 4)) {
    return Format::tiff;
  }
  return Format::unknown;
}

// Opens a regular file for reading without blocking on special files; null
// for anything else.
ik5::File OpenPicture(const char* path) { return kp::OpenRegularFileStream(path); }

// A canvas that is a new block.
class BlockCanvas final : public ik5::Canvas {
 public:
  BYTE* Begin(int width, int height) override {
    // reset frees any block from an earlier Begin. A null return from AllocBlock (bad size or no
    // memory) is how the canvas refuses the picture.
    block_.reset(ik5::AllocBlock(width, height));
    return block_ ? Ik5Bits(block_.get()) : nullptr;
  }
  // Ownership passes to the caller. If Release is never called, BlockPtr frees the block when the
  // canvas goes out of scope, so a failed decode keeps nothing.
  HGLOBAL Release() { return block_.release(); }

 private:
  ik5::BlockPtr block_;
};

template <class Encode>
bool SaveWith(const char* path, const ik5::PictureView& picture, Encode encode, bool flushToDisk = true) {
  // An empty path or an unsound picture fails before any file is created.
  if (!path || !*path || !picture.Sound()) return false;
  try {
    kp::AtomicFile out(path, flushToDisk ? kp::AtomicFile::Flush::each : kp::AtomicFile::Flush::never);
    // Returning before Commit is the failure path; only Commit puts the finished file in place of
    // the target.
    if (!out.ok() || !encode(out.file())) return false;
    return out.Commit();
  } catch (...) {
    return false;
  }
}

HGLOBAL Decode(const char* path) {
  ik5::File f = OpenPicture(path);
  if (!f) return nullptr;
  BlockCanvas canvas;
  // JPEG and PNG fill a BlockCanvas; GIF, BMP and TIFF return their own block, and TIFF also gets
  // the path.
  switch (Sniff(f.get())) {
    case Format::jpeg:
      return ik5::DecodeJpeg(f.get(), canvas) ? canvas.Release() : nullptr;
    case Format::png:
      return ik5::DecodePng(f.get(), canvas) ? canvas.Release() : nullptr;
    case Format::gif:
      return ik5::DecodeGif(f.get());
    case Format::bmp:
      return ik5::DecodeBmp(f.get());
    case Format::tiff:
      return ik5::DecodeTiff(f.get(), path);
    default:
      return nullptr;
  }
}

}  // namespace

namespace ik5 {

Decoded DecodeInto(const char* path, Canvas& canvas) {
  if (!path || !*path) return Decoded::failed;
  try {
    File f = OpenPicture(path);
    if (!f) return Decoded::failed;
    bool ok = false;
    // Only JPEG and PNG reach the caller's canvas. Sniff only reads and rewinds, so for other
    // content the canvas is untouched and the caller can fall back to IK5FileLoad.
    switch (Sniff(f.get())) {
      case Format::jpeg:
        ok = DecodeJpeg(f.get(), canvas);
        break;
      case Format::png:
        ok = DecodePng(f.get(), canvas);
        break;
      default:
        return Decoded::otherFormat;
    }
    return ok ? Decoded::done : Decoded::failed;
  } catch (...) {
    return Decoded::failed;
  }
}

bool SaveJpeg(const char* path, const PictureView& picture, bool progressive, int quality, bool flushToDisk) {
  return SaveWith(
      path, picture, [&](std::FILE* f) { return EncodeJpeg(f, picture, progressive, quality); }, flushToDisk);
}

bool SavePng(const char* path, const PictureView& picture, bool interlace) {
  return SaveWith(path, picture, [&](std::FILE* f) { return EncodePng(f, picture, interlace); });
}

bool SaveTiff(const char* path, const PictureView& picture, bool packBits) {
  return SaveWith(path, picture, [&](std::FILE* f) { return EncodeTiff(f, picture, packBits); });
}

}  // namespace ik5

HGLOBAL IK5FileLoad(const char* path, int, int, const char*, const char*, const char*) {
  if (!path || !*path) return nullptr;
  try {
    HGLOBAL block = Decode(path);
    // Decoders write pixels, but AllocBlock leaves the fill bytes uninitialised, so they are
    // zeroed here for every format.
    if (block) ik5::ZeroPadding(block);
    return block;
  } catch (...) {
    return nullptr;
  }
}

// A block's header must describe a picture the encoders can write.
static ik5::PictureView SoundView(HGLOBAL handle) { return ik5::BlockIsSound(handle) ? ik5::ViewOf(handle) : ik5::PictureView{}; }

int IK5JpegFileSave(const char* path, HGLOBAL handle, int progressive, int quality, int, const char*, int,
                    const char*, const char*, const char*) {
  // Any non-zero progressive value means true; quality is passed on unchanged.
  return ik5::SaveJpeg(path, SoundView(handle), progressive != 0, quality) ? 1 : 0;
}

int IK5PngFileSave(const char* path, HGLOBAL handle, int interlace, int, int, int, int, const char*, int,
                   const char*, const char*, const char*) {
  return ik5::SavePng(path, SoundView(handle), interlace != 0) ? 1 : 0;
}

int IK5BmpFileSave(const char* path, HGLOBAL handle, int, int, const char*, const char*, const char*) {
  const ik5::PictureView picture = SoundView(handle);
  // The encoder writes the block itself. The view serves only for SaveWith's checks, so an unsound
  // block fails before any file is created.
  return SaveWith(path, picture, [&](std::FILE* f) { return ik5::EncodeBmp(f, handle); }) ? 1 : 0;
}

int IK5TiffFileSave(const char* path, HGLOBAL handle, int compression, int, int, const char*, int, const char*,
                    const char*, const char*) {
  // 5 selects PackBits and 0 none; any other value returns 0 without touching the path.
  if (compression != 0 && compression != 5) return 0;
  return ik5::SaveTiff(path, SoundView(handle), compression == 5) ? 1 : 0;
}
