// Point-set files (*.pts): "IJIE", a signed 32-bit count n, n (x, y) pairs of
// signed 32-bit integers, then the n red, n green and n blue marker bytes;
// little-endian, exactly 8 + 11 n bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/point_set.h"

namespace kp {

enum class PointFileError { none, cannotOpen, invalidFormat };

std::vector<BYTE> EncodePointFile(const PointSet& set);
// The whole file must be valid; the selection of the result is -1.
std::optional<PointSet> DecodePointFile(const std::vector<BYTE>& bytes);

// Reads a whole file; on failure says why and returns nothing.
std::optional<PointSet> ReadPointFile(const std::string& path, PointFileError& error);
// Writes beside the target and renames, so a failed save neither leaves a
// partial file nor loses the old one.
bool WritePointFile(const std::string& path, const PointSet& set);

}  // namespace kp
