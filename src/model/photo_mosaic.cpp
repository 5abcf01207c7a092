/*
 * Turns the mosaic settings into a whole-cell grid and picks a tile for each cell. Best match
 * compares weighted colour distances, shrinks a threshold, then draws one random candidate. List
 * order spreads the usable tiles evenly across the cells, and repeat mode walks a wrapping cursor.
 * TileChooser keeps one build's state: the placement count k_ for list order, the cursor for
 * repeat mode, and the tiles reported as failed, which list order then refuses.
 */
#include "model/photo_mosaic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/msrand.h"
#include "platform/numeric.h"

namespace kp::mosaic {

namespace {

int Saturate(long long v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v)); }

// trunc(usable / cells x k), computed as the list order computes it.
long long ListPlace(int usableTileCount, int cells, long long k) {
  // The division is done in double before multiplying and truncating. For example 10 usable tiles,
  // 4 cells and k = 3 give 2.5 x 3 = 7.5, which truncates to 7.
  return kp::TruncToInt64(static_cast<double>(usableTileCount) / static_cast<double>(cells) * static_cast<double>(k));
}

}  // namespace

Grid WholeCells(int enlargedWidth, int enlargedHeight, int tileWidth, int tileHeight) {
  if (tileWidth <= 0 || tileHeight <= 0 || enlargedWidth <= 0 || enlargedHeight <= 0) return {};
  Grid g;
  // Integer division drops partial cells: a width of 1000 with 64-pixel tiles gives 15 columns and
  // a grid width of 960.
  g.columns = enlargedWidth / tileWidth;
  g.rows = enlargedHeight / tileHeight;
  g.width = g.columns * tileWidth;
  g.height = g.rows * tileHeight;
  return g;
}

int LinkedSize(int value, int base, int partnerBase) {
  if (base == 0) return -1;
  // The 64-bit product is formed before dividing, so value 300 with partnerBase 200 and base 400
  // gives 150 without intermediate overflow.
  return Saturate(static_cast<long long>(value) * partnerBase / base);
}

int TotalCells(int enlargedWidth, int enlargedHeight, int tileWidth, int tileHeight) {
  if (tileWidth <= 0 || tileHeight <= 0) return -1;
  return Saturate(static_cast<long long>(enlargedWidth / tileWidth) * (enlargedHeight / tileHeight));
}

int CountUsable(std::span<const int> used) {
  return static_cast<int>(std::count_if(used.begin(), used.end(), [](int u) { return u != 0; }));
}

ChannelRange UsableRange(std::span<const int> used, std::span<const double> means) {
  ChannelRange r;
  double sum = 0.0;
  int count = 0;
  const std::size_t n = std::min(used.size(), means.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!used[i]) continue;
    sum += means[i];
    ++count;
    if (means[i] > r.max) r.max = means[i];
    if (means[i] < r.min) r.min = means[i];
  }
  r.mean = count > 0 ? sum / count : 0.0;
  return r;
}

int FindBestTile(double red, double green, double blue, std::span<const int> used, const TileMeans& means,
                 const Weights& weights, int randomness, std::vector<double>& distances,
                 std::vector<int>& candidates) {
  // A randomness below 1 still keeps one candidate.
  const int limit = std::max(1, randomness);
  const std::size_t count =
      std::min({used.size(), means.red.size(), means.green.size(), means.blue.size()});
  distances.clear();
  candidates.clear();
  for (std::size_t i = 0; i < count; ++i) {
    // Unused tiles keep 255.0, which the strict comparisons against a threshold starting at 255.0
    // never accept. With weights of 50 and a difference of 10 in each channel, d is 1500 x 0.01 =
    // 15.
    double d = 255.0;
    if (used[i])
      d = (weights.blue * std::fabs(blue - means.blue[i]) + weights.green * std::fabs(green - means.green[i]) +
           weights.red * std::fabs(red - means.red[i])) *
          0.01;
    distances.push_back(d);
  }

  // The threshold shrinks to the mean of the distances below it until few
  // enough remain or no fewer do.
  double threshold = 255.0;
  double previousThreshold = 255.0;
  std::size_t previousN = 0;
  for (;;) {
    std::size_t n = 0;
    double sum = 0.0;
    for (double d : distances)
      if (d < threshold) {
        ++n;
        sum += d;
      }
    // The n == previousN test ends the loop when a pass drops no distance. n is 0 only when it is
    // already within the limit, so the division below never divides by zero.
    if (n <= static_cast<std::size_t>(limit) || n == previousN) break;
    previousN = n;
    previousThreshold = threshold;
    threshold = sum / static_cast<double>(n);
  }

  // The candidates come from the iteration before the last one.
  for (std::size_t i = 0; i < distances.size() && candidates.size() < static_cast<std::size_t>(limit); ++i)
    if (distances[i] < previousThreshold) candidates.push_back(static_cast<int>(i));
  if (candidates.empty()) return -1;
  const int m = static_cast<int>(candidates.size());
  // Exactly one draw per successful call. m - 1 - r counts from the end, so r = 0 gives the last
  // candidate.
  const int r = kp::rand() % m;
  return candidates[m - 1 - r];
}

int ListOrderTile(int k, std::span<const int> used, int usableTileCount, int cells) {
  if (cells <= 0 || usableTileCount <= 0) return -1;
  const long long m = ListPlace(usableTileCount, cells, k);
  long long before = 0;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) continue;
    // Walks the usable tiles, counting how many came before, and returns the tile with exactly m
    // before it.
    if (before == m) return static_cast<int>(i);
    ++before;
  }
  const long long last = static_cast<long long>(used.size()) - 1;
  // m is compared with the last list index, not with the usable count. With 5 tiles of which 3 are
  // usable, m = 3 gives -1 and m = 5 gives tile 4, even if that tile is unused.
  return m > last ? static_cast<int>(last) : -1;
}

int NextRepeatTile(std::span<const int> used, int& cursor) {
  const int count = static_cast<int>(used.size());
  if (count == 0) return -1;
  // A cursor outside the list restarts at tile 0.
  const int start = cursor >= 0 && cursor < count ? cursor : 0;
  for (int step = 0; step < count; ++step) {
    const int t = (start + step) % count;
    if (!used[t]) continue;
    cursor = t + 1 < count ? t + 1 : 0;
    return t;
  }
  return -1;
}

TileChooser::TileChooser(int mode, int cells, int usableTileCount, const Weights& weights, int randomness)
    : mode_(mode), cells_(cells), usableTileCount_(usableTileCount), weights_(weights), randomness_(randomness) {}

void TileChooser::Failed(int tile) {
  if (tile < 0) return;
  // The flag list grows on demand, and new entries are unflagged.
  if (static_cast<std::size_t>(tile) >= failed_.size()) failed_.resize(static_cast<std::size_t>(tile) + 1, 0);
  failed_[static_cast<std::size_t>(tile)] = 1;
}

int TileChooser::Next(double red, double green, double blue, std::span<const int> used, const TileMeans& means,
                      std::vector<double>& distances, std::vector<int>& candidates) {
  // Modes other than 0, 1 and 2 give no tile.
  switch (mode_) {
    case 0:
      return FindBestTile(red, green, blue, used, means, weights_, randomness_, distances, candidates);
    case 1:
      return NextListOrder(used);
    case 2:
      return NextRepeatTile(used, cursor_);
    default:
      return -1;
  }
}

// ListOrderTile(k), k += 1, repeated while it gives -1, without scanning the
// list for places that no usable tile holds any more.
int TileChooser::NextListOrder(std::span<const int> used) {
  const int count = static_cast<int>(used.size());
  if (cells_ <= 0 || usableTileCount_ <= 0 || count == 0) return -1;
  // When m is below the number of currently usable tiles, a usable tile with exactly m before it
  // exists, so ListOrderTile cannot give -1.
  const int usableNow = CountUsable(used);
  long long m = ListPlace(usableTileCount_, cells_, k_);
  if (m < usableNow) {
    const int t = ListOrderTile(static_cast<int>(std::min<long long>(k_, INT_MAX)), used, usableTileCount_, cells_);
    ++k_;
    return t;
  }
  // Every later pick gives -1 until the place lies beyond the list, where the
  // last tile is given whatever its use flag.
  if (m <= count - 1) {
    const double q = static_cast<double>(usableTileCount_) / static_cast<double>(cells_);
    k_ = std::max(k_, kp::TruncToInt64(count / q) - 2);
    while ((m = ListPlace(usableTileCount_, cells_, k_)) <= count - 1) ++k_;
  }
  ++k_;
  const int last = count - 1;
  // A last tile already reported through Failed gives -1 instead of being handed out again.
  if (static_cast<std::size_t>(last) < failed_.size() && failed_[static_cast<std::size_t>(last)]) return -1;
  return last;
}

}  // namespace kp::mosaic
