// The photo mosaic's arithmetic: how its settings become a grid of whole
// cells, and how a cell's tile is chosen (best colour match or list order).
// Tiles are addressed by their number (0 = the tile added first) only.
#pragma once

#include <span>
#include <vector>

namespace kp::mosaic {

// ---- settings ------------------------------------------------------------------

// The mosaic as a whole number of cells: columns x rows of tile x tileHeight.
struct Grid {
  int columns = 0;
  int rows = 0;
  int width = 0;
  int height = 0;
};
// A tile size of zero or less gives an empty grid.
Grid WholeCells(int enlargedWidth, int enlargedHeight, int tileWidth, int tileHeight);

// The partner of an aspect-linked size: value x partnerBase div base
// (64-bit, saturated to int). -1 when base is 0: the partner stays.
int LinkedSize(int value, int base, int partnerBase);
// (EW div TW) x (EH div TH), saturated; -1 when a tile size is 0 or less.
int TotalCells(int enlargedWidth, int enlargedHeight, int tileWidth, int tileHeight);

// Weights of the best-match distance, each 0..100.
struct Weights {
  int red = 50;
  int green = 50;
  int blue = 50;
};

// ---- the tiles a build works with ----------------------------------------------

// Views of the tile arrays, indexed by tile number; all of one length.
struct TileMeans {
  std::span<const double> red;
  std::span<const double> green;
  std::span<const double> blue;
};

int CountUsable(std::span<const int> used);

// Mean, largest and smallest tile mean of one channel over the usable tiles
// (largest from 0.0, smallest from 255.0; only strictly larger / smaller
// values replace them). Without a usable tile the mean is 0.
struct ChannelRange {
  double mean = 0.0;
  double max = 0.0;
  double min = 255.0;
};
ChannelRange UsableRange(std::span<const int> used, std::span<const double> means);

// ---- choosing a tile -----------------------------------------------------------

// Best-match search for a cell of colour (red, green, blue). Refills
// `distances` (one per tile; 255.0 for a tile not in use) and `candidates`,
// then draws exactly one kp::rand() among the candidates. -1, without a
// draw, when no tile lies below 255.0.
int FindBestTile(double red, double green, double blue, std::span<const int> used, const TileMeans& means,
                 const Weights& weights, int randomness, std::vector<double>& distances,
                 std::vector<int>& candidates);

// List-order pick for placement count k: the usable tile with exactly
// trunc(usableTileCount / cells x k) usable tiles before it; when there is
// none, the last tile of the list if that place lies beyond it, else -1.
int ListOrderTile(int k, std::span<const int> used, int usableTileCount, int cells);

// The cursor of the repeated list order: the first usable tile at or after
// it, wrapping; the cursor then moves past that tile. -1 (cursor kept) when
// no tile is usable.
int NextRepeatTile(std::span<const int> used, int& cursor);

// The tile choice of one build, by mode (0 best match, 1 list order over
// the whole range, 2 list order repeated). Next gives -1 when the cell can
// get no tile; Failed is told of a tile whose picture could not be placed,
// after its use flag was cleared, so that it is never given again.
class TileChooser {
 public:
  TileChooser(int mode, int cells, int usableTileCount, const Weights& weights, int randomness);

  int Next(double red, double green, double blue, std::span<const int> used, const TileMeans& means,
           std::vector<double>& distances, std::vector<int>& candidates);
  void Failed(int tile);

 private:
  int NextListOrder(std::span<const int> used);

  int mode_;
  int cells_;
  int usableTileCount_;
  Weights weights_;
  int randomness_;
  long long k_ = 0;
  int cursor_ = 0;
  std::vector<char> failed_;
};

}  // namespace kp::mosaic
