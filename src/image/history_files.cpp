// History step files: 8-byte header (width, height, little-endian) followed by
// the rows of the current layer exactly as the layer holds them.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "image/KpImage.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/numeric.h"

namespace {

using kp::File;

File OpenOrThrow(const std::string& path, const char* mode) {
  // Only ever a regular file of our own: a link or a pipe at the name is
  // neither followed nor waited on.
  File f(mode[0] == 'r' ? kp::OpenRegularFileStream(path) : kp::CreateFreshFileStream(path));
  if (!f) {
    const auto cause = errno == ENOENT ? CFileException::fileNotFound
                       : errno == EACCES ? CFileException::accessDenied
                                         : CFileException::generic;
    throw CFileException(cause, path, std::strerror(errno));
  }
  return f;
}

void WriteOrThrow(std::FILE* f, const void* data, std::size_t n, const std::string& path) {
  if (n && std::fwrite(data, 1, n, f) != n) throw CFileException(CFileException::diskFull, path, "write failed");
}

void ReadOrThrow(std::FILE* f, void* data, std::size_t n, const std::string& path) {
  if (n && std::fread(data, 1, n, f) != n) throw CFileException(CFileException::endOfFile, path, "file is shorter than its header says");
}

void CloseOrThrow(File& f, const std::string& path) {
  std::FILE* raw = f.release();
  if (std::fclose(raw) != 0) throw CFileException(CFileException::diskFull, path, "close failed");
}

struct HistoryHeader {
  int width;
  int height;
};

// Reads and checks the header against the file's size; the file is left
// positioned at the first row.
HistoryHeader ReadHeader(std::FILE* f, const std::string& path) {
  const std::int64_t size = kp::FileSize(f);
  BYTE raw[8];
  ReadOrThrow(f, raw, sizeof raw, path);
  const HistoryHeader h{kp::GetSignedLE32(raw), kp::GetSignedLE32(raw + 4)};
  if (!CKpImage::IsValidSize(h.width, h.height)) {
    throw CFileException(CFileException::badFormat, path, "history file claims an impossible picture size");
  }
  const std::int64_t expected = 8 + static_cast<std::int64_t>(kp::Stride24(h.width)) * h.height;
  if (size != expected) {
    throw CFileException(CFileException::badFormat, path, "history file size disagrees with its header");
  }
  return h;
}

}  // namespace

void CKpImage::SaveHistory(const std::string& path) {
  File f = OpenOrThrow(path, "wb");
  BYTE header[8];
  kp::PutLE32(header, static_cast<std::uint32_t>(width));
  kp::PutLE32(header + 4, static_cast<std::uint32_t>(height));
  WriteOrThrow(f.get(), header, sizeof header, path);
  const std::size_t stride = static_cast<std::size_t>(Stride());
  for (int row = 0; row < height; ++row) {
    kp::PumpMessages();
    WriteOrThrow(f.get(), pixels + row * stride, stride, path);
  }
  CloseOrThrow(f, path);
}

void CKpImage::LoadHistoryInto(const std::string& path, BYTE*& target) {
  File f = OpenOrThrow(path, "rb");
  const HistoryHeader h = ReadHeader(f.get(), path);
  // Read into a fresh layer first: a failed read changes nothing.
  std::unique_ptr<BYTE[]> layer(AllocLayer(h.width, h.height));
  ReadOrThrow(f.get(), layer.get(), static_cast<std::size_t>(kp::Stride24(h.width)) * h.height, path);
  width = h.width;
  height = h.height;
  FreeLayer(target);
  target = layer.release();
}

void CKpImage::LoadHistory(const std::string& path) { LoadHistoryInto(path, pixels); }

void CKpImage::LoadHistoryToSrc(const std::string& path) { LoadHistoryInto(path, srcPixels); }

int CKpImage::ReadHistoryWidth(const std::string& path) const {
  File f = OpenOrThrow(path, "rb");
  return ReadHeader(f.get(), path).width;
}

int CKpImage::ReadHistoryHeight(const std::string& path) const {
  File f = OpenOrThrow(path, "rb");
  return ReadHeader(f.get(), path).height;
}

void CKpImage::DeleteTempFile(const std::string& path) {
  // Whatever took the name goes too: nothing but our own file belongs there.
  // A folder is neither followed nor waited on; it is left where it is.
  if (!kp::RemoveEntry(path.c_str()) && errno != EISDIR) {
    throw CFileException(CFileException::accessDenied, path, std::strerror(errno));
  }
}

void CKpImage::DumpSrc(const std::string& path) {
  File f = OpenOrThrow(path, "wb");
  const std::size_t stride = static_cast<std::size_t>(Stride());
  for (int row = 0; row < height; ++row) {
    kp::RowStep step;
    WriteOrThrow(f.get(), srcPixels + row * stride, stride, path);
  }
  CloseOrThrow(f, path);
}

void CKpImage::RestoreSrc(const std::string& path) {
  File f = OpenOrThrow(path, "rb");
  const std::size_t stride = static_cast<std::size_t>(Stride());
  if (kp::FileSize(f.get()) != static_cast<std::int64_t>(stride * static_cast<std::size_t>(height)) || !srcPixels) {
    throw CFileException(CFileException::badFormat, path, "source dump does not match the picture");
  }
  for (int row = 0; row < height; ++row) {
    kp::RowStep step;
    ReadOrThrow(f.get(), srcPixels + row * stride, stride, path);
  }
}
