/*
 * Tests the photo mosaic code from grid arithmetic up to the full build. The arithmetic covers
 * cells, linked sizes and usable ranges. Tile choice is covered both by weighted colour distance
 * with a seeded random pick among candidates and by the list and repeat orders. The build tests
 * write JPEG tiles into a temporary folder, reserve one work path per tile and run Build with a
 * counting observer. They then check the picture bytes, the per-tile and per-cell arrays, and that
 * no work file is left behind. Every test that predicts a pick reseeds kp::srand first, because
 * FindBestTile draws from that shared generator.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "image/photo_mosaic_build.h"
#include "model/photo_mosaic.h"
#include "platform/msrand.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/file_size_limit.h"
#include "support/test_images.h"

namespace mosaic = kp::mosaic;
using kptest::Rgb;

namespace {

// Tiles whose red means are the given values; green and blue 0.
struct RedTiles {
  // Every tile starts as usable (1) so tests only clear the entries they need; red and zero have
  // the same length, keeping the three mean vectors indexed alike.
  explicit RedTiles(std::vector<double> reds) : red(std::move(reds)), zero(red.size(), 0.0), used(red.size(), 1) {}
  // Green and blue both read the zero vector, so with red-only weights the distance of a cell at 0
  // depends on red alone.
  mosaic::TileMeans Means() const { return {red, zero, zero}; }
  std::vector<double> red, zero;
  std::vector<int> used;
};

// Seeds, then takes the first draw, so a test can predict the draw FindBestTile will make after
// the same seed.
int FirstRand(unsigned seed) {
  kp::srand(seed);
  return kp::rand();
}

}  // namespace

// ---- settings arithmetic ---------------------------------------------------------------

TEST(PhotoMosaicSettings, WholeCells) {
  // ew and eh are the area to cover, tw and th the tile size, want the grid expected from whole
  // tiles only.
  struct Case {
    int ew, eh, tw, th;
    mosaic::Grid want;
  } cases[] = {
      {1000, 700, 30, 40, {33, 17, 990, 680}},
      {500, 500, 500, 500, {1, 1, 500, 500}},
      {999, 500, 500, 500, {1, 1, 500, 500}},
      {10000, 10000, 10, 10, {1000, 1000, 10000, 10000}},
      {1000, 700, 0, 40, {}},
      {1000, 700, 30, -1, {}},
      {0, 700, 30, 40, {}},
      {20, 700, 30, 40, {0, 17, 0, 680}},
  };
  // Worked case: 1000 / 30 gives 33 columns and 990 pixels, 700 / 40 gives 17 rows and 680 pixels.
  // A zero or negative tile side or area gives an all-zero grid. A width of 20 under a tile of 30
  // still gives 17 rows, so the two axes are counted apart.
  for (const Case& c : cases) {
    const mosaic::Grid g = mosaic::WholeCells(c.ew, c.eh, c.tw, c.th);
    EXPECT_EQ(g.columns, c.want.columns) << c.ew << "x" << c.eh << " / " << c.tw << "x" << c.th;
    EXPECT_EQ(g.rows, c.want.rows);
    EXPECT_EQ(g.width, c.want.width);
    EXPECT_EQ(g.height, c.want.height);
  }
}

TEST(PhotoMosaicSettings, AspectLinkAndTotal) {
  // Background 800 x 600: the width drives the height.
  EXPECT_EQ(mosaic::LinkedSize(1000, 800, 600), 750);
  // 1001 × 600 / 800 is 750.75 and the link keeps the whole part, 750.
  EXPECT_EQ(mosaic::LinkedSize(1001, 800, 600), 750);
  EXPECT_EQ(mosaic::LinkedSize(750, 600, 800), 1000);
  EXPECT_EQ(mosaic::LinkedSize(1000, 0, 600), -1) << "no background: the partner stays";
  EXPECT_EQ(mosaic::LinkedSize(INT_MAX, 1, INT_MAX), INT_MAX) << "saturates instead of overflowing";
  // Same whole-cell count as the grid: 33 × 17 = 561; a bad tile side gives -1, and a count past
  // the int range stops at INT_MAX.
  EXPECT_EQ(mosaic::TotalCells(1000, 700, 30, 40), 33 * 17);
  EXPECT_EQ(mosaic::TotalCells(1000, 700, 0, 40), -1);
  EXPECT_EQ(mosaic::TotalCells(INT_MAX, INT_MAX, 1, 1), INT_MAX);
}

TEST(PhotoMosaicSettings, UsableRangeSkipsTilesNotInUse) {
  const std::vector<int> used = {1, 0, 1, 1};
  const std::vector<double> means = {10.0, 250.0, 30.0, 20.0};
  // Only tiles 0, 2 and 3 are in use, so the 250 of tile 1 is ignored: mean (10 + 30 + 20) / 3 =
  // 20, max 30, min 10.
  const mosaic::ChannelRange r = mosaic::UsableRange(used, means);
  EXPECT_DOUBLE_EQ(r.mean, 20.0);
  EXPECT_DOUBLE_EQ(r.max, 30.0);
  EXPECT_DOUBLE_EQ(r.min, 10.0);
  // With no tile in use the minimum keeps its starting 255 and the maximum its starting 0.
  const mosaic::ChannelRange none = mosaic::UsableRange(std::vector<int>{0, 0}, std::vector<double>{1, 2});
  EXPECT_DOUBLE_EQ(none.mean, 0.0) << "no division by zero";
  EXPECT_DOUBLE_EQ(none.max, 0.0);
  EXPECT_DOUBLE_EQ(none.min, 255.0);
}

// ---- best match ----------------------------------------------------------------------------

TEST(PhotoMosaicBestMatch, ExampleOfFiveTiles) {
  // Distances 40, 10, 30, 20, 50 (only red weighs): candidates tiles 0 and 1.
  RedTiles t({40, 10, 30, 20, 50});
  // Only red weighs, and at weight 100 the distances below come out equal to the red means.
  const mosaic::Weights w{100, 0, 0};
  for (unsigned seed : {0u, 1u, 2u, 3u, 7u}) {
    // The residue of the first draw decides the pick between the two candidates: residue 0 expects
    // tile 1, residue 1 tile 0.
    const int r = FirstRand(seed) % 2;
    // Reseeding makes FindBestTile's own draw equal the one just predicted.
    kp::srand(seed);
    std::vector<double> distances;
    std::vector<int> candidates;
    const int tile = mosaic::FindBestTile(0, 0, 0, t.used, t.Means(), w, 2, distances, candidates);
    EXPECT_EQ(tile, r == 0 ? 1 : 0) << "seed " << seed;
    EXPECT_EQ(candidates, (std::vector<int>{0, 1}));
    EXPECT_EQ(distances, (std::vector<double>{40, 10, 30, 20, 50}));
  }
  EXPECT_EQ(FirstRand(0) % 2, 0) << "with srand(0) the first pick is tile 1";
}

TEST(PhotoMosaicBestMatch, ThresholdShrinksAndTilesNotInUseAreFar) {
  const mosaic::Weights w{100, 0, 0};
  std::vector<double> distances;
  std::vector<int> candidates;
  {
    // Randomness 1: thresholds 255, 30, 15; candidates below 30, one of them.
    RedTiles t({40, 10, 30, 20, 50});
    kp::srand(0);
    EXPECT_EQ(mosaic::FindBestTile(0, 0, 0, t.used, t.Means(), w, 1, distances, candidates), 1);
    EXPECT_EQ(candidates, (std::vector<int>{1}));
  }
  {
    // A tile not in use counts 255.0 and is never a candidate.
    RedTiles t({40, 10, 30, 20, 50});
    // Tile 1 leaves use, so it is scored 255 and the nearest remaining tiles are tile 3 at 20 and
    // tile 2 at 30.
    t.used[1] = 0;
    kp::srand(0);
    // Thresholds 255, 35, 25: the candidate is the first tile below 35.
    EXPECT_EQ(mosaic::FindBestTile(0, 0, 0, t.used, t.Means(), w, 1, distances, candidates), 2);
    EXPECT_EQ(distances[1], 255.0);
  }
  {
    // Equal distances stop the search when no fewer remain.
    RedTiles t({5, 5, 5, 5});
    kp::srand(0);
    // All four distances tie at 5; with randomness 2 the search keeps the first two indices only.
    const int tile = mosaic::FindBestTile(0, 0, 0, t.used, t.Means(), w, 2, distances, candidates);
    EXPECT_EQ(candidates, (std::vector<int>{0, 1}));
    EXPECT_TRUE(tile == 0 || tile == 1);
  }
}

TEST(PhotoMosaicBestMatch, NoCandidateDrawsNothing) {
  // Every tile "×", no tile at all, and a cell 765 away from every tile.
  RedTiles none({10, 20});
  none.used = {0, 0};
  RedTiles empty({});
  const std::vector<double> black = {0.0};
  const std::vector<int> one = {1};
  struct Case {
    std::vector<int> used;
    mosaic::TileMeans means;
    double cell;
    mosaic::Weights w;
  } cases[] = {
      {none.used, none.Means(), 0, {100, 0, 0}},
      {empty.used, empty.Means(), 0, {100, 0, 0}},
      {one, {black, black, black}, 255, {100, 100, 100}},
  };
  // The three cases are all tiles out of use, an empty tile list, and a white cell against a black
  // tile at full weight on every channel (3 × 255 = 765).
  for (const Case& c : cases) {
    kp::srand(9);
    std::vector<double> distances;
    // Seeded with a stale 7 to show that the call clears the candidate list.
    std::vector<int> candidates{7};
    EXPECT_EQ(mosaic::FindBestTile(c.cell, c.cell, c.cell, c.used, c.means, c.w, 3, distances, candidates), -1);
    EXPECT_TRUE(candidates.empty());
    // If FindBestTile had drawn a number, this draw would be the generator's second after seeding
    // 9, not its first.
    const int next = kp::rand();
    EXPECT_EQ(next, FirstRand(9)) << "no random number was drawn";
  }
  // A randomness below 1 counts as 1 (one candidate, below 255.0 here).
  RedTiles t({40, 10});
  std::vector<double> d;
  std::vector<int> c;
  // Randomness 0 behaves as 1: one candidate, tile 0 at 40 being the first below the 255
  // threshold.
  EXPECT_EQ(mosaic::FindBestTile(0, 0, 0, t.used, t.Means(), {100, 0, 0}, 0, d, c), 0);
  EXPECT_EQ(c.size(), 1u);
}

// ---- list order --------------------------------------------------------------------------

TEST(PhotoMosaicListOrder, TenTilesOverTwentyFiveCells) {
  // The places for cells 0 to 24 follow k × 10 / 25 rounded down; for example cell 7 gives 2.8,
  // place 2, and cell 13 gives 5.2, place 5.
  const int places[] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9};
  // Ten usable tiles with tiles "×" between them: the places count usable tiles only.
  std::vector<int> used;
  std::vector<int> tileAtPlace;
  // Tiles 1, 4 and 7 of the usable ten get an unused slot before them, so the list has 13 entries
  // and place 1 maps to raw index 2, place 4 to index 6, place 9 to index 12.
  for (int i = 0; i < 10; ++i) {
    if (i % 3 == 1) used.push_back(0);
    tileAtPlace.push_back(static_cast<int>(used.size()));
    used.push_back(1);
  }
  for (int k = 0; k < 25; ++k)
    EXPECT_EQ(mosaic::ListOrderTile(k, used, 10, 25), tileAtPlace[places[k]]) << "k " << k;

  // The chooser gives the same sequence, one pick per cell.
  mosaic::TileChooser chooser(1, 25, 10, {}, 20);
  std::vector<double> d;
  std::vector<int> c;
  const mosaic::TileMeans none{};
  // The means are empty here, yet the picks match the list order, so this chooser does not read
  // the means.
  for (int k = 0; k < 25; ++k) EXPECT_EQ(chooser.Next(0, 0, 0, used, none, d, c), tileAtPlace[places[k]]);
}

TEST(PhotoMosaicListOrder, BeyondTheListAndGuards) {
  const std::vector<int> used = {1, 0, 1};
  // Here the place is k × 2 usable / 1 cell = 2k: cell 0 sits on place 0, tile 0, the first usable
  // entry.
  EXPECT_EQ(mosaic::ListOrderTile(0, used, 2, 1), 0);
  EXPECT_EQ(mosaic::ListOrderTile(1, used, 2, 1), -1) << "place 2 held by no usable tile";
  EXPECT_EQ(mosaic::ListOrderTile(2, used, 2, 1), 2) << "place 4 lies beyond the list: its last tile";
  EXPECT_EQ(mosaic::ListOrderTile(0, used, 2, 0), -1) << "no cells";
  EXPECT_EQ(mosaic::ListOrderTile(0, used, 0, 5), -1) << "no usable tile";
}

TEST(PhotoMosaicListOrder, FailedTilesEndTheRepetition) {
  // Usable count 3 from the tile pass, then tiles 1 and 2 fail to load.
  std::vector<int> used = {1, 1, 1};
  mosaic::TileChooser chooser(1, 3, 3, {}, 20);
  std::vector<double> d;
  std::vector<int> c;
  const mosaic::TileMeans none{};
  // The first cell takes place 0, tile 0, before any tile fails.
  EXPECT_EQ(chooser.Next(0, 0, 0, used, none, d, c), 0);
  used[1] = 0;
  // The test clears used and reports the failure to the chooser, as a build would after a tile
  // fails to load.
  chooser.Failed(1);
  used[2] = 0;
  chooser.Failed(2);
  // Place 1 is held by no usable tile any more: the picks run on to the last
  // tile of the list, which failed: the cell gets none, every time.
  EXPECT_EQ(chooser.Next(0, 0, 0, used, none, d, c), -1);
  EXPECT_EQ(chooser.Next(0, 0, 0, used, none, d, c), -1);

  // A last tile that is "×" but loads is given, as the list order does.
  std::vector<int> used2 = {1, 1, 0};
  // With 10 cells and 2 usable tiles, cells 0 to 4 sit on place 0 and cell 5 on place 1, which
  // tile 1 held until it failed.
  mosaic::TileChooser c2(1, 10, 2, {}, 20);
  used2[1] = 0;
  c2.Failed(1);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(c2.Next(0, 0, 0, used2, none, d, c), 0);
  // Place 1 has no usable tile left, so the pick runs to the list's last entry, tile 2; it is out
  // of use but was never reported as failed, so it is given.
  EXPECT_EQ(c2.Next(0, 0, 0, used2, none, d, c), 2);
}

TEST(PhotoMosaicListOrder, RepeatedListWrapsOverTilesInUse) {
  const std::vector<int> used = {1, 0, 1, 0};
  int cursor = 0;
  std::vector<int> got;
  // The cursor walks only over entries in use and wraps, giving tiles 0 and 2 in turn.
  for (int i = 0; i < 5; ++i) got.push_back(mosaic::NextRepeatTile(used, cursor));
  EXPECT_EQ(got, (std::vector<int>{0, 2, 0, 2, 0}));
  const std::vector<int> last = {0, 0, 1};
  cursor = 0;
  EXPECT_EQ(mosaic::NextRepeatTile(last, cursor), 2);
  EXPECT_EQ(cursor, 0) << "after the last tile the cursor goes back to 0";
  const std::vector<int> none = {0, 0};
  cursor = 1;
  // With nothing in use the result is -1 and the cursor stays where it was.
  EXPECT_EQ(mosaic::NextRepeatTile(none, cursor), -1);
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(mosaic::NextRepeatTile(std::vector<int>{}, cursor), -1);
}

// ---- the build ---------------------------------------------------------------------------

namespace {

// Owns every array Build fills; Refs hands them over as a BuildArrays, and the tests read the
// results back from these members after the build.
struct Arrays {
  std::vector<int> used, useCount, cellTiles, candidates;
  std::vector<double> tr, tg, tb, cr, cg, cb, distances;
  int usable = 0;
  mosaic::BuildArrays Refs() { return {used, useCount, tr, tg, tb, cr, cg, cb, cellTiles, distances, candidates, usable}; }
};

class CountingObserver : public mosaic::BuildObserver {
 public:
  // With abortAfter -1 every check continues; otherwise the count runs on and the check fails once
  // it passes abortAfter, so 0 stops at the very first check.
  bool Continue() override { return abortAfter < 0 || ++calls <= abortAfter; }
  void TileStarted(int t) override { started.push_back(t); }
  void CellPlaced(int, int) override { ++placed; }
  int abortAfter = -1;
  int calls = 0;
  int placed = 0;
  std::vector<int> started;
};

// Tiles of distinct colours with a gradient, written as JPEG files.
std::vector<std::string> WriteTiles(const kptest::TempDir& dir, int n, int width, int height) {
  std::vector<std::string> paths;
  for (int i = 0; i < n; ++i) {
    auto img = kptest::MakeImage(width, height, [i](int x, int row) {
      return Rgb{BYTE(i * 40 + x), BYTE(255 - i * 30), BYTE(row * 4 + i * 10)};
    });
    paths.push_back(dir.File("tile" + std::to_string(i) + ".jpg"));
    EXPECT_TRUE(img->SaveJpeg(paths.back()));
  }
  return paths;
}

// One work path per source tile, so the tests can check afterwards that none of them is left on
// disk.
std::vector<std::string> WorkPaths(const kptest::TempDir& dir, std::size_t n) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < n; ++i) paths.push_back(dir.File("mmp_" + std::to_string(i) + ".tmp"));
  return paths;
}

bool AnyExists(const std::vector<std::string>& paths) {
  for (const std::string& p : paths)
    if (std::filesystem::exists(p)) return true;
  return false;
}

// A 4 × 3 grid of 6 × 5 tiles: 12 cells and a 24 × 15 result, with tile and not background
// correction switched on.
mosaic::BuildSettings SmallSettings(int mode) {
  mosaic::BuildSettings s;
  s.tileWidth = 6;
  s.tileHeight = 5;
  s.columns = 4;
  s.rows = 3;
  s.tileSelectMode = mode;
  s.randomness = 2;
  s.correctTiles = 1;
  s.tileCorrection = 50;
  return s;
}

struct BuildRun {
  mosaic::BuildResult result;
  std::vector<BYTE> picture;
  Arrays arrays;
};

// Starts from a 17 × 11 pattern, marks every source usable unless a list is given, and keeps a
// copy of the picture bytes after the build.
BuildRun BuildOnce(const std::vector<std::string>& sources, const std::vector<std::string>& work,
              const mosaic::BuildSettings& s, int threads, std::vector<int> used = {}) {
  BuildRun run;
  auto picture = kptest::MakePattern(17, 11, 3);
  run.arrays.used = used.empty() ? std::vector<int>(sources.size(), 1) : used;
  auto refs = run.arrays.Refs();
  CountingObserver observer;
  run.result = mosaic::Build(*picture, sources, work, s, refs, observer, threads);
  run.picture.assign(picture->pixels, picture->pixels + picture->LayerBytes());
  EXPECT_EQ(picture->width, s.columns * s.tileWidth);
  return run;
}

}  // namespace

TEST(PhotoMosaicBuild, SameTilesSameMosaicWhateverTheThreads) {
  kptest::TempDir dir;
  const auto sources = WriteTiles(dir, 5, 9, 7);
  const auto work = WorkPaths(dir, sources.size());
  for (int mode : {0, 1, 2}) {
    // Two single-thread runs and a four-thread run must agree byte for byte in each of the three
    // selection modes.
    const BuildRun one = BuildOnce(sources, work, SmallSettings(mode), 1);
    const BuildRun again = BuildOnce(sources, work, SmallSettings(mode), 1);
    const BuildRun many = BuildOnce(sources, work, SmallSettings(mode), 4);
    ASSERT_EQ(one.result.outcome, mosaic::Outcome::Done) << "mode " << mode;
    EXPECT_EQ(one.result.emptyCells, 0);
    EXPECT_EQ(one.picture, again.picture) << "fixed seed: the same picture twice";
    EXPECT_EQ(one.picture, many.picture);
    EXPECT_EQ(one.arrays.cellTiles, many.arrays.cellTiles);
    EXPECT_EQ(one.arrays.tr, many.arrays.tr);
    EXPECT_EQ(one.arrays.cellTiles.size(), 12u);
    EXPECT_EQ(one.arrays.cr.size(), 12u);
    EXPECT_EQ(one.arrays.usable, 5);
    int total = 0;
    for (int n : one.arrays.useCount) total += n;
    // The use counts over all tiles add up to the 12 cells, one tile per cell.
    EXPECT_EQ(total, 12);
    EXPECT_FALSE(AnyExists(work)) << "work files are gone after the build";
  }
  // Mode 2 with only tiles 0 and 2 in use alternates them over the cells, as the repeat order
  // does.
  const BuildRun repeated = BuildOnce(sources, work, SmallSettings(2), 2, {1, 0, 1, 0, 0});
  EXPECT_EQ(repeated.arrays.cellTiles, (std::vector<int>{0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2}));
}

TEST(PhotoMosaicBuild, EachCellHoldsItsTileBottomRowOnBottomRow) {
  kptest::TempDir dir;
  const auto sources = WriteTiles(dir, 3, 9, 7);
  const auto work = WorkPaths(dir, sources.size());
  mosaic::BuildSettings s = SmallSettings(2);
  s.correctTiles = 0;
  s.correctBackground = 0;
  const BuildRun run = BuildOnce(sources, work, s, 2);
  ASSERT_EQ(run.result.outcome, mosaic::Outcome::Done);
  // The reference tile: resized the plain way, through its JPEG work file.
  std::vector<std::vector<BYTE>> expected;
  // The expected tile repeats the build's resize: shrink by averaging when larger on both sides (9
  // × 7 over 6 × 5 here), otherwise bilinear. It then goes through a JPEG save and load, as the
  // tile's work file does.
  for (const std::string& src : sources) {
    CKpImage img;
    ASSERT_TRUE(img.LoadImageFile(src));
    if (img.width > s.tileWidth && img.height > s.tileHeight)
      img.ShrinkAverage(s.tileWidth, s.tileHeight);
    else
      img.ResizeBilinear(s.tileWidth, s.tileHeight);
    const std::string tmp = dir.File("reference.jpg");
    ASSERT_TRUE(img.SaveJpeg(tmp));
    CKpImage back;
    ASSERT_TRUE(back.LoadImageFile(tmp));
    expected.emplace_back(back.pixels, back.pixels + back.LayerBytes());
  }
  const int stride = kp::Stride24(s.columns * s.tileWidth);
  const int tileStride = kp::Stride24(s.tileWidth);
  // Cells count from the top, the buffer from the bottom: cell 0 (column 0, top row) lands in
  // buffer row block 2, rows 10 to 14.
  for (int i = 0; i < s.columns * s.rows; ++i) {
    const int column = i % s.columns;
    const int rowFromTop = i / s.columns;
    const int row = s.rows - 1 - rowFromTop;
    const auto& tile = expected[run.arrays.cellTiles[i]];
    for (int r = 0; r < s.tileHeight; ++r)
      ASSERT_EQ(std::memcmp(run.picture.data() + (row * s.tileHeight + r) * stride + 3 * column * s.tileWidth,
                            tile.data() + r * tileStride, 3 * s.tileWidth),
                0)
          << "cell " << i << " row " << r;
  }
}

TEST(PhotoMosaicBuild, BrokenEmptyAndTinyTiles) {
  kptest::TempDir dir;
  auto sources = WriteTiles(dir, 2, 9, 7);
  // A broken file, a missing one and a picture one pixel wide.
  kptest::WriteFileBytes(dir.File("broken.jpg"), {0xFF, 0xD8, 0x00, 0x01});
  sources.push_back(dir.File("broken.jpg"));
  sources.push_back(dir.File("missing.jpg"));
  ASSERT_TRUE(kptest::MakeSolid(1, 9, Rgb{1, 2, 3})->SaveJpeg(dir.File("thin.jpg")));
  sources.push_back(dir.File("thin.jpg"));
  // A pipe in a tile's place is passed over, not waited on.
  ASSERT_EQ(::mkfifo(dir.File("pipe.jpg").c_str(), 0600), 0);
  sources.push_back(dir.File("pipe.jpg"));
  const auto work = WorkPaths(dir, sources.size());
  const BuildRun run = BuildOnce(sources, work, SmallSettings(0), 3);
  ASSERT_EQ(run.result.outcome, mosaic::Outcome::Done);
  // Only the two good tiles stay usable; the broken, missing, one-pixel-wide and pipe entries are
  // all cleared.
  EXPECT_EQ(run.arrays.used, (std::vector<int>{1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(run.arrays.useCount[2] + run.arrays.useCount[3] + run.arrays.useCount[4] + run.arrays.useCount[5], 0);
  EXPECT_EQ(run.arrays.tr.size(), 6u) << "placeholders keep the means indexed by tile number";
  for (int t : run.arrays.cellTiles) EXPECT_TRUE(t == 0 || t == 1);

  // All broken, or no tile at all: the build stops and the picture stays.
  const std::vector<std::string> broken = {dir.File("broken.jpg"), dir.File("missing.jpg")};
  // Both a list of only unusable files and an empty list end with NoUsableTile and leave the
  // background bytes as they were.
  for (const auto& list : {broken, std::vector<std::string>{}}) {
    auto picture = kptest::MakePattern(17, 11, 3);
    const std::vector<BYTE> before(picture->pixels, picture->pixels + picture->LayerBytes());
    Arrays a;
    a.used.assign(list.size(), 1);
    auto refs = a.Refs();
    CountingObserver observer;
    const auto w = WorkPaths(dir, list.size());
    EXPECT_EQ(mosaic::Build(*picture, list, w, SmallSettings(1), refs, observer, 2).outcome,
              mosaic::Outcome::NoUsableTile);
    EXPECT_EQ(std::vector<BYTE>(picture->pixels, picture->pixels + picture->LayerBytes()), before);
  }
}

TEST(PhotoMosaicBuild, AbortInTheTilePassLeavesNoWorkFile) {
  kptest::TempDir dir;
  const auto sources = WriteTiles(dir, 6, 9, 7);
  const auto work = WorkPaths(dir, sources.size());
  // Abort on the first check, after two and after five; every abort must still remove every work
  // file.
  for (int abortAfter : {0, 2, 5}) {
    auto picture = kptest::MakePattern(17, 11, 3);
    Arrays a;
    a.used.assign(sources.size(), 1);
    auto refs = a.Refs();
    CountingObserver observer;
    observer.abortAfter = abortAfter;
    EXPECT_EQ(mosaic::Build(*picture, sources, work, SmallSettings(0), refs, observer, 3).outcome,
              mosaic::Outcome::Aborted);
    EXPECT_FALSE(AnyExists(work));
    EXPECT_LE(observer.started.size(), static_cast<std::size_t>(abortAfter));
  }
}

TEST(PhotoMosaicBuild, WorkFileThatCannotBeWrittenStopsTheBuildAndKeepsTheFlags) {
  kptest::TempDir dir;
  // A broken tile first (dropped in the pass), then good ones, one switched off.
  kptest::WriteFileBytes(dir.File("broken.jpg"), {0xFF, 0xD8, 0x00, 0x01});
  std::vector<std::string> sources = {dir.File("broken.jpg")};
  for (const std::string& p : WriteTiles(dir, 4, 9, 7)) sources.push_back(p);
  const std::vector<int> used = {1, 1, 0, 1, 1};
  struct Case {
    const char* name;
    // A nonzero value caps the size of any file the process writes, so saving a work file fails.
    rlim_t fileSizeLimit;  // 0: none
    bool lastInMissingFolder;
  } cases[] = {
      {"disk full from the start", 64, false},
      {"the last tile's folder is gone", 0, true},
  };
  for (const Case& c : cases) {
    for (int threads : {1, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
      auto work = WorkPaths(dir, sources.size());
      // The last tile's work path lies in a folder that does not exist, so only that tile's save
      // fails.
      if (c.lastInMissingFolder) work.back() = dir.File("gone/mmp_4.tmp");
      auto picture = kptest::MakePattern(17, 11, 3);
      const std::vector<BYTE> before(picture->pixels, picture->pixels + picture->LayerBytes());
      Arrays a;
      a.used = used;
      auto refs = a.Refs();
      CountingObserver observer;
      mosaic::BuildResult result;
      {
        // The limit lives only inside this block, so the checks below and the next case write
        // files normally.
        std::optional<kptest::FileSizeLimit> limit;
        if (c.fileSizeLimit) {
          limit.emplace(c.fileSizeLimit);
          ASSERT_TRUE(limit->ok());
        }
        result = mosaic::Build(*picture, sources, work, SmallSettings(0), refs, observer, threads);
      }
      EXPECT_EQ(result.outcome, mosaic::Outcome::WorkFileFailed);
      // The used flags come back unchanged, even the broken tile's at index 0.
      EXPECT_EQ(a.used, used) << "no tile is blamed for the disk";
      EXPECT_TRUE(a.cellTiles.empty());
      EXPECT_EQ(std::vector<BYTE>(picture->pixels, picture->pixels + picture->LayerBytes()), before);
      EXPECT_FALSE(AnyExists(work));
      // No partly written file may stay behind in the folder either.
      for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
  }
}

TEST(PhotoMosaicBuild, GuardsAgainstEmptyGridsAndTinyBackgrounds) {
  kptest::TempDir dir;
  const auto sources = WriteTiles(dir, 2, 9, 7);
  const auto work = WorkPaths(dir, sources.size());
  Arrays a;
  a.used.assign(2, 1);
  auto refs = a.Refs();
  CountingObserver observer;
  mosaic::BuildSettings zero = SmallSettings(0);
  // A zero tile width and a 100000 × 100000 grid are both refused before any tile is read.
  zero.tileWidth = 0;
  auto picture = kptest::MakePattern(17, 11, 3);
  EXPECT_EQ(mosaic::Build(*picture, sources, work, zero, refs, observer, 1).outcome, mosaic::Outcome::BadSettings);
  mosaic::BuildSettings huge = SmallSettings(0);
  huge.columns = huge.rows = 100000;
  EXPECT_EQ(mosaic::Build(*picture, sources, work, huge, refs, observer, 1).outcome, mosaic::Outcome::BadSettings);

  // A background one pixel high is enlarged by nearest neighbour.
  auto line = kptest::MakeImage(3, 1, [](int x, int) { return Rgb{BYTE(x * 100), 0, 0}; });
  mosaic::BuildSettings s = SmallSettings(2);
  s.correctBackground = 0;
  EXPECT_EQ(mosaic::Build(*line, sources, work, s, refs, observer, 1).outcome, mosaic::Outcome::Done);
  // The 3 × 1 background grows to the 4 × 3 grid of 6 × 5 tiles, 24 × 15.
  EXPECT_EQ(line->width, 24);
  EXPECT_EQ(line->height, 15);
}

TEST(PhotoMosaicBuild, CellMeansAndBackgroundCorrection) {
  // Two cells of 2 x 1: means per cell, rows from the bottom.
  auto img = kptest::MakeImage(4, 2, [](int x, int row) { return Rgb{BYTE(x < 2 ? 10 : 20), BYTE(row), 0}; });
  std::vector<double> r, g, b;
  // Four cells of 2 × 1 come out row by row from the bottom, so green, which is the row index,
  // reads 0, 0, 1, 1.
  ASSERT_TRUE(mosaic::CellMeans(*img, 2, 1, r, g, b, nullptr));
  EXPECT_EQ(r, (std::vector<double>{10, 20, 10, 20}));
  EXPECT_EQ(g, (std::vector<double>{0, 0, 1, 1}));
  int rows = 0;
  r.clear();
  // The callback returns false on its second call, and CellMeans then reports failure.
  EXPECT_FALSE(mosaic::CellMeans(*img, 2, 1, r, g, b, [&rows] { return ++rows < 2; }));

  // Without a usable tile the correction leaves the picture alone.
  auto pic = kptest::MakePattern(8, 8, 2);
  const std::vector<BYTE> before(pic->pixels, pic->pixels + pic->LayerBytes());
  const std::vector<double> m = {100.0};
  // The only tile is out of use, so there is no colour to move toward and the bytes stay.
  mosaic::CorrectBackground(*pic, std::vector<int>{0}, {m, m, m}, 100);
  EXPECT_EQ(std::vector<BYTE>(pic->pixels, pic->pixels + pic->LayerBytes()), before);
  // With one: the mean moves to the tile's colour.
  mosaic::CorrectBackground(*pic, std::vector<int>{1}, {m, m, m}, 100);
  pic->CalcAverageColor();
  // At strength 100 the mean red lands within 3 of the tile's 100.
  EXPECT_NEAR(pic->averageRed, 100.0, 3.0);
}
