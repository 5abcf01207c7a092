// Entry points of the imaging library: format recognition, and saving through
// a file beside the target.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "imaging/ik5.h"
#include "imaging/ik5_internal.h"
#include "platform/atomic_file.h"

namespace ik5 {



}  // namespace ik5

namespace {

bool StartsWith(const BYTE* data, std::size_t size, const char* magic, std::size_t n) {
  return size >= n && std::memcmp(data, magic, n) == 0;
}

template <class Encode>
int SaveWith(const char* path, HGLOBAL handle, Encode encode) {
  if (!path || !*path || !ik5::BlockIsSound(handle)) return 0;
  try {
    kp::AtomicFile out(path);
    if (!out.ok() || !encode(out.file())) return 0;
    return out.Commit() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

HGLOBAL Decode(const char* path) {
  ik5::File f = kp::OpenRegularFileStream(path);
  if (!f) return nullptr;
  BYTE magic[8] = {};
  const std::size_t n = std::fread(magic, 1, sizeof magic, f.get());
  std::rewind(f.get());
  if (StartsWith(magic, n, "\xFF\xD8\xFF", 3)) return ik5::DecodeJpeg(f.get());
  if (StartsWith(magic, n, "\x89PNG\r\n\x1A\n", 8)) return ik5::DecodePng(f.get());
  if (StartsWith(magic, n, "GIF87a", 6) || StartsWith(magic, n, "GIF89a", 6)) return ik5::DecodeGif(f.get());
  if (StartsWith(magic, n, "BM", 2)) return ik5::DecodeBmp(f.get());
  if (StartsWith(magic, n, "II*\0", 4) || StartsWith(magic, n, "MM\0*", 4) || StartsWith(magic, n, "II+\0", 4) ||
      StartsWith(magic, n, "MM\0+", 4)) {
    return ik5::DecodeTiff(f.get(), path);
  }
  return nullptr;
}

}  // namespace

HGLOBAL IK5FileLoad(const char* path, int, int, const char*, const char*, const char*) {
  if (!path || !*path) return nullptr;
  try {
    HGLOBAL block = Decode(path);
    if (block) ik5::ZeroPadding(block);
    return block;
  } catch (...) {
    return nullptr;
  }
}

int IK5JpegFileSave(const char* path, HGLOBAL handle, int progressive, int quality, int, const char*, int,
                    const char*, const char*, const char*) {
  return SaveWith(path, handle, [&](std::FILE* f) { return ik5::EncodeJpeg(f, handle, progressive != 0, quality); });
}

int IK5PngFileSave(const char* path, HGLOBAL handle, int interlace, int, int, int, int, const char*, int,
                   const char*, const char*, const char*) {
  return SaveWith(path, handle, [&](std::FILE* f) { return ik5::EncodePng(f, handle, interlace != 0); });
}

int IK5BmpFileSave(const char* path, HGLOBAL handle, int, int, const char*, const char*, const char*) {
  return SaveWith(path, handle, [&](std::FILE* f) { return ik5::EncodeBmp(f, handle); });
}

int IK5TiffFileSave(const char* path, HGLOBAL handle, int compression, int, int, const char*, int, const char*,
                    const char*, const char*) {
  if (compression != 0 && compression != 5) return 0;
  return SaveWith(path, handle, [&](std::FILE* f) { return ik5::EncodeTiff(f, handle, compression == 5); });
}
