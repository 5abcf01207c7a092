#include "model/point_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/atomic_file.h"

namespace kp {

namespace {

constexpr BYTE kMagic[4] = {'I', 'J', 'I', 'E'};
// Larger files cannot be point sets anyone drew; refusing them keeps a
// mistaken choice from reading gigabytes.
constexpr long kMaxFileBytes = 8 + 11L * 16 * 1024 * 1024;

void PutLE32(std::vector<BYTE>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(u >> (8 * i)));
}

std::int32_t GetLE32(const BYTE* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

}  // namespace

std::vector<BYTE> EncodePointFile(const PointSet& set) {
  const int n = set.Count();
  std::vector<BYTE> out(kMagic, kMagic + 4);
  out.reserve(8 + 11 * static_cast<std::size_t>(n));
  PutLE32(out, n);
  for (const POINT& p : set.points) {
    PutLE32(out, p.x);
    PutLE32(out, p.y);
  }
  out.insert(out.end(), set.pointRed.begin(), set.pointRed.end());
  out.insert(out.end(), set.pointGreen.begin(), set.pointGreen.end());
  out.insert(out.end(), set.pointBlue.begin(), set.pointBlue.end());
  return out;
}

std::optional<PointSet> DecodePointFile(const std::vector<BYTE>& bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  const std::int64_t n = GetLE32(bytes.data() + 4);
  if (n < 0 || 8 + 11 * n != static_cast<std::int64_t>(bytes.size())) return std::nullopt;
  PointSet set;
  const BYTE* xy = bytes.data() + 8;
  const BYTE* red = xy + 8 * n;
  const BYTE* green = red + n;
  const BYTE* blue = green + n;
  for (std::int64_t i = 0; i < n; ++i) {
    set.points.push_back(POINT{GetLE32(xy + 8 * i), GetLE32(xy + 8 * i + 4)});
  }
  set.pointRed.assign(red, red + n);
  set.pointGreen.assign(green, green + n);
  set.pointBlue.assign(blue, blue + n);
  set.selectedPoint = -1;
  return set;
}

std::optional<PointSet> ReadPointFile(const std::string& path, PointFileError& error) {
  error = PointFileError::none;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f) {
    error = PointFileError::cannotOpen;
    return std::nullopt;
  }
  std::vector<BYTE> bytes;
  BYTE chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (static_cast<long>(bytes.size()) > kMaxFileBytes) break;
  }
  if (std::ferror(f.get())) {
    error = PointFileError::cannotOpen;
    return std::nullopt;
  }
  auto set = DecodePointFile(bytes);
  if (!set) error = PointFileError::invalidFormat;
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
