// The photo-mosaic build: the tile pass (every tile decoded, resized to the
// cell size, measured and written as its work file, spread over threads),
// the background correction toward the tiles' colours, the enlargement, the
// cell means and the placement of one tile per cell.
//
// The build works on the picture it is handed; the caller keeps the picture
// the user had. Work files exist only while the build runs.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/photo_mosaic.h"

class CKpImage;

namespace kp::mosaic {

struct BuildSettings {
  int tileWidth = 0;
  int tileHeight = 0;
  int columns = 0;
  int rows = 0;
  int correctBackground = 1;
  int backgroundCorrection = 100;
  int correctTiles = 0;
  int tileCorrection = 100;
  int tileSelectMode = 0;
  int randomness = 20;
  Weights weights;
};

// The arrays of the tile list and of the last build, by tile number and by
// cell. tileUsed and tileUseCount hold one element per tile on entry.
struct BuildArrays {
  std::vector<int>& tileUsed;
  std::vector<int>& tileUseCount;
  std::vector<double>& tileMeanRed;
  std::vector<double>& tileMeanGreen;
  std::vector<double>& tileMeanBlue;
  // Index row x columns + column, rows from the bottom.
  std::vector<double>& cellMeanRed;
  std::vector<double>& cellMeanGreen;
  std::vector<double>& cellMeanBlue;
  // Placement order (top row first); -1 for a cell that got no tile.
  std::vector<int>& cellTiles;
  std::vector<double>& tileDistances;
  std::vector<int>& bestCandidates;
  int& usableTileCount;
};

// What the build tells the program around it. Called on the calling thread.
class BuildObserver {
 public:
  virtual ~BuildObserver() = default;
  // Serves the user interface; false once the user has aborted.
  virtual bool Continue() = 0;
  // Tile pass: the tile's turn has come (its count was reset).
  virtual void TileStarted(int) {}
  // Every tile has been through the tile pass.
  virtual void TilesReady() {}
  // Placement: the tile's use count went up.
  virtual void TileCounted(int) {}
  // The enlarged background, about to receive its tiles.
  virtual void PictureReady(CKpImage&) {}
  // A cell received its tile; rowFromTop 0 is the top row.
  virtual void CellPlaced(int /*column*/, int /*rowFromTop*/) {}
};

enum class Outcome {
  Done,            // every cell was visited; emptyCells of them got no tile
  Aborted,         // the user stopped it
  NoUsableTile,    // no tile could be used (none left, or none to begin with)
  WorkFileFailed,  // a work file could not be written; the use flags are as they were
  BadSettings,     // no grid, or a picture without pixels
};

struct BuildResult {
  Outcome outcome = Outcome::BadSettings;
  int emptyCells = 0;
};

// sources and workPaths: one path per tile (file-system encoding). threads:
// workers of the tile pass, 0 for one per processor. The tile pass's results
// do not depend on the number of threads. Work files are removed before the
// build returns, whatever its outcome.
BuildResult Build(CKpImage& picture, std::span<const std::string> sources, std::span<const std::string> workPaths,
                  const BuildSettings& settings, BuildArrays& arrays, BuildObserver& observer, int threads = 0);

// The background's correction toward the usable tiles: each channel's level
// range [-min, 510 - max] onto 0..255, then a shift toward the tiles' mean
// colour, both with the given strength. Nothing without a usable tile.
void CorrectBackground(CKpImage& picture, std::span<const int> used, const TileMeans& means, int percent);

// Scales to the size: bilinear, or nearest neighbour for a picture one
// pixel wide or high. False when the picture has no pixels.
bool ScaleTo(CKpImage& picture, int width, int height);

// Means of the cells of a whole-cell picture, rows from the bottom, appended;
// beforeRow runs before each cell row and stops the work when it says false.
bool CellMeans(const CKpImage& picture, int tileWidth, int tileHeight, std::vector<double>& red,
               std::vector<double>& green, std::vector<double>& blue, const std::function<bool()>& beforeRow);

}  // namespace kp::mosaic
