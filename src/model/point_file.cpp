#include "model/point_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/atomic_file.h"
#include "platform/file_io.h"

namespace kp {

namespace {

constexpr BYTE kMagic[4] = {'I', 'J', 'I', 'E'};
// Larger files cannot be point sets anyone drew; refusing them keeps a
// mistaken choice from reading gigabytes.
constexpr std::int64_t kMaxFileBytes = 8 + 11L * 16 * 1024 * 1024;

void AppendLE32(std::vector<BYTE>& out, std::int32_t v) {
  BYTE field[4];
  kp::PutLE32(field, static_cast<std::uint32_t>(v));
  out.insert(out.end(), field, field + 4);
}

// The magic, and a count of points that fills a file of `size` bytes exactly.
bool HeaderFits(const BYTE* header, std::int64_t size) {
  if (std::memcmp(header, kMagic, 4) != 0) return false;
  const std::int64_t n = kp::GetSignedLE32(header + 4);
  return n >= 0 && 8 + 11 * n == size;
}

// Reads until count bytes or the end of the file; -1 on a read error.
std::int64_t ReadFully(int fd, BYTE* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(fd, out + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(done);
}

}  // namespace

std::vector<BYTE> EncodePointFile(const PointSet& set) {
  const int n = set.Count();
  std::vector<BYTE> out(kMagic, kMagic + 4);
  out.reserve(8 + 11 * static_cast<std::size_t>(n));
  AppendLE32(out, n);
  for (const POINT& p : set.points) {
    AppendLE32(out, p.x);
    AppendLE32(out, p.y);
  }
  out.insert(out.end(), set.pointRed.begin(), set.pointRed.end());
  out.insert(out.end(), set.pointGreen.begin(), set.pointGreen.end());
  out.insert(out.end(), set.pointBlue.begin(), set.pointBlue.end());
  return out;
}

std::optional<PointSet> DecodePointFile(const std::vector<BYTE>& bytes) {
  if (bytes.size() < 8 || !HeaderFits(bytes.data(), static_cast<std::int64_t>(bytes.size()))) return std::nullopt;
  const std::int64_t n = kp::GetSignedLE32(bytes.data() + 4);
  PointSet set;
  set.points.reserve(static_cast<std::size_t>(n));
  const BYTE* xy = bytes.data() + 8;
  const BYTE* red = xy + 8 * n;
  const BYTE* green = red + n;
  const BYTE* blue = green + n;
  for (std::int64_t i = 0; i < n; ++i) {
    set.points.push_back(POINT{kp::GetSignedLE32(xy + 8 * i), kp::GetSignedLE32(xy + 8 * i + 4)});
  }
  set.pointRed.assign(red, red + n);
  set.pointGreen.assign(green, green + n);
  set.pointBlue.assign(blue, blue + n);
  set.selectedPoint = -1;
  return set;
}

std::optional<PointSet> ReadPointFile(const std::string& path, PointFileError& error) {
  error = PointFileError::cannotOpen;
  const int fd = OpenRegularFile(path.c_str());
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info;
  if (::fstat(fd, &info) != 0) return std::nullopt;

  // The count is checked against the file's size before the body is read.
  std::vector<BYTE> bytes(8);
  std::int64_t got = ReadFully(fd, bytes.data(), 8);
  if (got < 0) return std::nullopt;
  error = PointFileError::invalidFormat;
  if (got < 8 || info.st_size > kMaxFileBytes || !HeaderFits(bytes.data(), info.st_size)) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  got = ReadFully(fd, bytes.data() + 8, bytes.size() - 8);
  if (got < 0) {
    error = PointFileError::cannotOpen;
    return std::nullopt;
  }
  // A file that shrank while being read is judged by what it held.
  bytes.resize(8 + static_cast<std::size_t>(got));
  auto set = DecodePointFile(bytes);
  if (set) error = PointFileError::none;
  return set;
}

bool WritePointFile(const std::string& path, const PointSet& set) {
  const std::vector<BYTE> bytes = EncodePointFile(set);
  AtomicFile file(path);
  if (!file.ok()) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.file()) != bytes.size()) return false;
  return file.Commit();
}

}  // namespace kp
