/*
 * Builds a photo mosaic in stages. A threaded tile pass decodes each tile, fits it to the cell
 * size, measures its mean colour and writes a JPEG work file, keeping decoded copies in memory up
 * to a byte limit. The background picture is then optionally corrected toward the tiles, scaled to
 * whole cells and measured cell by cell. Finally one tile is chosen per cell and copied into the
 * picture. TilePass workers claim tile indices from an atomic counter and publish TileSlot results
 * under a mutex, while the calling thread collects them in index order; WorkFiles deletes the work
 * files on every return.
 */
#include "image/photo_mosaic_build.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "image/KpImage.h"
#include "platform/host.h"
#include "platform/msrand.h"
#include "platform/numeric.h"

namespace kp::mosaic {

namespace {

// Decoded work files kept for the placement; beyond this they are read again
// for every cell, as the placement would read them anyway.
constexpr std::size_t kWorkCacheBytes = std::size_t{512} << 20;

// An empty path is skipped, and a failed removal is ignored.
void RemoveFile(const std::string& path) {
  if (!path.empty()) std::remove(path.c_str());
}

// Truncates, then clamps to 0..255, so 127.9 gives 127.
BYTE Channel(double mean) { return kp::ClampByte(kp::TruncToInt(mean)); }

COLORREF ColorOf(double red, double green, double blue) { return RGB(Channel(red), Channel(green), Channel(blue)); }

// A null pixel layer never has the size, whatever width and height say.
bool HasSize(const CKpImage& img, int width, int height) {
  return img.pixels && img.width == width && img.height == height;
}

// One tile after the tile pass.
struct TileSlot {
  // Set by the worker under the mutex once the slot holds its final result.
  bool done = false;
  // False leaves the means at 0 and work at Fails, so an unusable tile is still listed but never
  // placed.
  bool usable = false;
  double red = 0, green = 0, blue = 0;
  // The work file as the placement reads it: decoded once here, or left on
  // disk (cache full), or known not to load.
  enum class Work { Cached, OnDisk, Fails } work = Work::Fails;
  // Non-null only when work is Cached.
  std::unique_ptr<CKpImage> picture;
};

// The tile pass's workers: each takes the next tile, decodes, resizes,
// measures and writes it. The calling thread collects the tiles in order.
class TilePass {
 public:
  TilePass(std::span<const std::string> sources, std::span<const std::string> workPaths, int tileWidth,
           int tileHeight, int threads)
      : sources_(sources), workPaths_(workPaths), tileWidth_(tileWidth), tileHeight_(tileHeight),
        slots_(sources.size()) {
    // Clamped to between 1 and the tile count. With no tiles, one thread starts, finds index 0 out
    // of range and returns.
    const int n = std::max(1, std::min<int>(threads, static_cast<int>(sources.size())));
    for (int i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
  }
  // Workers check stop_ only between tiles, so a tile in progress is finished before the join.
  ~TilePass() { Stop(); }

  // Clearing threads_ lets a second call, from the destructor after an explicit Stop, do nothing.
  void Stop() {
    stop_ = true;
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
    threads_.clear();
  }

  enum class Got { tile, aborted, writeFailed };

  // Waits for tile i, serving the observer now and then. Any work file that
  // could not be written ends the wait, whichever tile it belongs to.
  Got Wait(std::size_t i, BuildObserver& observer, TileSlot*& slot) {
    // The loop also absorbs spurious wake-ups. The observer is asked only after 40 ms without
    // news, and with the lock released so workers can publish meanwhile.
    std::unique_lock<std::mutex> lock(mutex_);
    while (!slots_[i].done && !writeFailed_) {
      if (done_.wait_for(lock, std::chrono::milliseconds(40)) == std::cv_status::timeout) {
        lock.unlock();
        const bool go = observer.Continue();
        lock.lock();
        // Workers keep running until the pass is destroyed, which joins them.
        if (!go) return Got::aborted;
      }
    }
    if (writeFailed_) return Got::writeFailed;
    // Points into slots_, which never resizes; the caller moves the tile out of it.
    slot = &slots_[i];
    return Got::tile;
  }

 private:
  void Work() {
    kp::QuietThreadHost quiet;
    for (;;) {
      if (stop_ || writeFailed_) return;
      // Each index is handed out once, so a tile's result depends only on its index, not on which
      // thread took it.
      const std::size_t i = next_.fetch_add(1);
      if (i >= slots_.size()) return;
      // Processed into a local slot so the lock is held only for the hand-over.
      TileSlot slot;
      Process(i, slot);
      std::lock_guard<std::mutex> lock(mutex_);
      // Taking the lock after Process also publishes a failed write to the
      // waiter, so its wake-up is not lost.
      slot.done = true;
      slots_[i] = std::move(slot);
      done_.notify_all();
    }
  }

  void Process(std::size_t i, TileSlot& slot) {
    try {
      // A pipe or device put in a tile's place would block the reader.
      std::error_code error;
      if (!std::filesystem::is_regular_file(sources_[i], error)) return;
      CKpImage img;
      if (!img.LoadImageFile(sources_[i]) || img.width < 2 || img.height < 2) return;
      // Shrinks by averaging only when both sides are larger. For a 100x100 tile, a 400x300 source
      // is averaged, while a 400x80 one is resized bilinearly.
      if (img.width > tileWidth_ && img.height > tileHeight_)
        img.ShrinkAverage(tileWidth_, tileHeight_);
      else
        img.ResizeBilinear(tileWidth_, tileHeight_);
      if (!HasSize(img, tileWidth_, tileHeight_)) return;
      img.FreeSrc();
      img.CalcAverageColor();
      slot.red = img.averageRed;
      slot.green = img.averageGreen;
      slot.blue = img.averageBlue;
      slot.usable = true;
      // The work file could not be written: the disk's fault, not the tile's.
      if (!img.SaveJpegWorkFile(workPaths_[i])) {
        // The slot stays unpublished-as-failed, but the waiter returns writeFailed before reading
        // any slot.
        writeFailed_ = true;
        return;
      }
      const std::size_t bytes = img.LayerBytes();
      // Bytes are reserved even when the budget is exceeded, so once over the limit every later
      // tile stays on disk. Which tiles get cached depends on the order workers reach this point.
      if (cached_.fetch_add(bytes) + bytes > kWorkCacheBytes) {
        slot.work = TileSlot::Work::OnDisk;
        return;
      }
      auto work = std::make_unique<CKpImage>();
      // Reads the written file back, so a cached tile has the same pixels as one read from disk
      // during placement. If the read fails, work stays Fails.
      if (work->LoadImageFile(workPaths_[i]) && HasSize(*work, tileWidth_, tileHeight_)) {
        slot.picture = std::move(work);
        slot.work = TileSlot::Work::Cached;
      }
    } catch (...) {
      // Out of memory for this tile: it counts as unreadable.
      slot = TileSlot{};
    }
  }

  std::span<const std::string> sources_;
  std::span<const std::string> workPaths_;
  int tileWidth_;
  int tileHeight_;
  std::vector<TileSlot> slots_;
  // The next tile index to claim.
  std::atomic<std::size_t> next_{0};
  // Bytes reserved toward kWorkCacheBytes.
  std::atomic<std::size_t> cached_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> writeFailed_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
};

// Removes the work files on every way out of the build.
struct WorkFiles {
  std::span<const std::string> paths;
  ~WorkFiles() {
    // Also runs for paths never written; their removal simply fails.
    for (const std::string& p : paths) RemoveFile(p);
  }
};

void Copy(CKpImage& to, const CKpImage& from) {
  to.FreePixels();
  to.width = from.width;
  to.height = from.height;
  to.bytesPerPixel = 3;
  // Every byte, padding included, is overwritten by the copy of LayerBytes.
  to.pixels = CKpImage::AllocLayerToOverwrite(from.width, from.height);
  std::memcpy(to.pixels, from.pixels, from.LayerBytes());
}

void NearestNeighbour(CKpImage& img, int width, int height) {
  const int W = img.width, H = img.height;
  std::unique_ptr<BYTE[]> fresh(CKpImage::AllocLayer(width, height));
  const std::size_t srcStride = static_cast<std::size_t>(kp::Stride24(W));
  const std::size_t stride = static_cast<std::size_t>(kp::Stride24(width));
  for (int i = 0; i < height; ++i) {
    kp::PumpMessages();
    // The source row is i*H/height, computed in 64 bits. For H = 1, every target row reads row 0.
    const BYTE* s = img.pixels + static_cast<std::size_t>(static_cast<long long>(i) * H / height) * srcStride;
    BYTE* d = fresh.get() + static_cast<std::size_t>(i) * stride;
    for (int j = 0; j < width; ++j)
      std::memcpy(d + 3 * j, s + 3 * static_cast<std::size_t>(static_cast<long long>(j) * W / width), 3);
  }
  // Keeps the old layer as the source, so the caller's FreeSrc releases it.
  img.CopyPixelsToSrc();
  CKpImage::FreeLayer(img.pixels);
  img.pixels = fresh.release();
  img.width = width;
  img.height = height;
}

}  // namespace

bool ScaleTo(CKpImage& picture, int width, int height) {
  if (!picture.pixels || picture.width < 1 || picture.height < 1) return false;
  // A picture one pixel wide or high goes to nearest neighbour.
  if (picture.width < 2 || picture.height < 2)
    NearestNeighbour(picture, width, height);
  else
    picture.ResizeBilinear(width, height);
  picture.FreeSrc();
  return HasSize(picture, width, height);
}

void CorrectBackground(CKpImage& picture, std::span<const int> used, const TileMeans& means, int percent) {
  if (CountUsable(used) == 0 || !picture.pixels) return;
  const ChannelRange red = UsableRange(used, means.red);
  const ChannelRange green = UsableRange(used, means.green);
  const ChannelRange blue = UsableRange(used, means.blue);
  const ChannelRange* ranges[] = {&red, &green, &blue};
  // Channels 1 to 3 take the red, green and blue ranges in turn. With a min of 20 and a max of
  // 230, the input range is [-20, 280].
  for (int channel = 1; channel <= 3; ++channel) {
    const ChannelRange& r = *ranges[channel - 1];
    picture.LevelChannel(0.0f, 255.0f, static_cast<float>(-r.min), static_cast<float>(510.0 - r.max), channel,
                         percent);
  }
  picture.ShiftToColor(ColorOf(red.mean, green.mean, blue.mean), percent);
  picture.FreeSrc();
}

bool CellMeans(const CKpImage& picture, int tileWidth, int tileHeight, std::vector<double>& red,
               std::vector<double>& green, std::vector<double>& blue, const std::function<bool()>& beforeRow) {
  // Nothing to measure counts as success; the vectors are left as they were.
  if (!picture.pixels || tileWidth <= 0 || tileHeight <= 0) return true;
  const std::size_t stride = static_cast<std::size_t>(picture.Stride());
  // Truncating division drops a partial column of cells on the right, and the loop condition below
  // drops a partial row at the top.
  const int columns = picture.width / tileWidth;
  const double area = static_cast<double>(tileWidth) * tileHeight;
  // Sums of whole bytes are exact as integers, so they equal the sums in
  // double that the means are defined by.
  std::vector<unsigned long long> sums(static_cast<std::size_t>(columns) * 3);
  for (int y = 0; y + tileHeight <= picture.height; y += tileHeight) {
    if (beforeRow && !beforeRow()) return false;
    std::fill(sums.begin(), sums.end(), 0ull);
    for (int r = 0; r < tileHeight; ++r) {
      // Rows are stored bottom-up, so the means come out bottom row first, matching the cell index
      // row*columns+column.
      const BYTE* p = picture.pixels + static_cast<std::size_t>(y + r) * stride;
      for (int c = 0; c < columns; ++c) {
        unsigned long long* s = &sums[static_cast<std::size_t>(c) * 3];
        for (int x = 0; x < tileWidth; ++x, p += 3) {
          s[0] += p[0];
          s[1] += p[1];
          s[2] += p[2];
        }
      }
    }
    for (int c = 0; c < columns; ++c) {
      const unsigned long long* s = &sums[static_cast<std::size_t>(c) * 3];
      // The layer stores bytes as blue, green, red, hence s[2] for red.
      red.push_back(static_cast<double>(s[2]) / area);
      green.push_back(static_cast<double>(s[1]) / area);
      blue.push_back(static_cast<double>(s[0]) / area);
    }
  }
  return true;
}

BuildResult Build(CKpImage& picture, std::span<const std::string> sources, std::span<const std::string> workPaths,
                  const BuildSettings& s, BuildArrays& a, BuildObserver& observer, int threads) {
  BuildResult result;
  const std::size_t count = sources.size();
  const Grid grid = WholeCells(s.columns * s.tileWidth, s.rows * s.tileHeight, s.tileWidth, s.tileHeight);
  // An early return here keeps result's default outcome, BadSettings.
  if (grid.columns <= 0 || grid.rows <= 0 || !picture.pixels || workPaths.size() != count ||
      a.tileUsed.size() != count || !CKpImage::IsValidSize(grid.width, grid.height))
    return result;
  // Declared before the pass, so on any return the pass's threads are joined before the files are
  // removed.
  WorkFiles removeAtEnd{workPaths};
  // Given back when the disk stops the build: no tile is to blame.
  const std::vector<int> usedAtStart = a.tileUsed;

  a.bestCandidates.clear();
  a.cellTiles.clear();
  a.tileMeanRed.clear();
  a.tileMeanGreen.clear();
  a.tileMeanBlue.clear();
  a.cellMeanRed.clear();
  a.cellMeanGreen.clear();
  a.cellMeanBlue.clear();
  a.tileUseCount.assign(count, 0);

  // ---- the tile pass ----
  std::vector<TileSlot> tiles(count);
  {
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    TilePass pass(sources, workPaths, s.tileWidth, s.tileHeight, threads);
    for (std::size_t i = 0; i < count; ++i) {
      // Checked for every tile, as Wait asks the observer only after a timeout.
      if (!observer.Continue()) return {Outcome::Aborted, 0};
      observer.TileStarted(static_cast<int>(i));
      TileSlot* slot = nullptr;
      const TilePass::Got got = pass.Wait(i, observer, slot);
      if (got == TilePass::Got::aborted) return {Outcome::Aborted, 0};
      if (got == TilePass::Got::writeFailed) {
        a.tileUsed = usedAtStart;
        return {Outcome::WorkFileFailed, 0};
      }
      tiles[i] = std::move(*slot);
      // Means are pushed even for unusable tiles, so the vectors stay indexed by tile number.
      if (!tiles[i].usable) a.tileUsed[i] = 0;
      a.tileMeanRed.push_back(tiles[i].red);
      a.tileMeanGreen.push_back(tiles[i].green);
      a.tileMeanBlue.push_back(tiles[i].blue);
    }
  }
  observer.TilesReady();
  a.usableTileCount = CountUsable(a.tileUsed);
  if (a.usableTileCount == 0) return {Outcome::NoUsableTile, 0};

  const TileMeans means{a.tileMeanRed, a.tileMeanGreen, a.tileMeanBlue};
  // Corrected before scaling, while the picture is still at its original size.
  if (s.correctBackground) CorrectBackground(picture, a.tileUsed, means, s.backgroundCorrection);
  if (!ScaleTo(picture, grid.width, grid.height)) return result;
  observer.PictureReady(picture);

  if (!CellMeans(picture, s.tileWidth, s.tileHeight, a.cellMeanRed, a.cellMeanGreen, a.cellMeanBlue,
                 [&observer] { return observer.Continue(); }))
    return {Outcome::Aborted, 0};

  // ---- placement ----
  kp::srand(0);
  TileChooser chooser(s.tileSelectMode, grid.columns * grid.rows, a.usableTileCount, s.weights, s.randomness);
  const std::size_t stride = static_cast<std::size_t>(picture.Stride());
  const std::size_t tileStride = static_cast<std::size_t>(kp::Stride24(s.tileWidth));
  CKpImage tile;
  // Rows run from the top band down, as row 0 is the bottom one.
  for (int row = grid.rows - 1; row >= 0; --row) {
    if (!observer.Continue()) return {Outcome::Aborted, 0};
    for (int column = 0; column < grid.columns; ++column) {
      const std::size_t cell = static_cast<std::size_t>(row) * grid.columns + column;
      int t = -1;
      // Repeats until a tile loads or the chooser gives no tile (t < 0) for this cell.
      for (;;) {
        t = chooser.Next(a.cellMeanRed[cell], a.cellMeanGreen[cell], a.cellMeanBlue[cell], a.tileUsed, means,
                         a.tileDistances, a.bestCandidates);
        if (t < 0) break;
        const TileSlot& slot = tiles[static_cast<std::size_t>(t)];
        bool loaded = false;
        if (slot.work == TileSlot::Work::Cached) {
          Copy(tile, *slot.picture);
          loaded = true;
        } else if (slot.work == TileSlot::Work::OnDisk) {
          loaded = tile.LoadImageFile(workPaths[static_cast<std::size_t>(t)]);
          // A failed disk read counts as an abort unless the host reports itself busy; otherwise
          // the tile is dropped below.
          if (!loaded && !kp::Host().IsBusy()) return {Outcome::Aborted, 0};
          loaded = loaded && HasSize(tile, s.tileWidth, s.tileHeight);
        }
        if (loaded) break;
        // A tile that fails to load is removed from use, and the chooser is told, so it is not
        // offered again.
        a.tileUsed[static_cast<std::size_t>(t)] = 0;
        chooser.Failed(t);
        if (CountUsable(a.tileUsed) == 0) return {Outcome::NoUsableTile, 0};
      }
      // Cells without a tile are recorded as -1, keeping one entry per cell.
      a.cellTiles.push_back(t);
      if (t < 0) {
        ++result.emptyCells;
        continue;
      }
      ++a.tileUseCount[static_cast<std::size_t>(t)];
      observer.TileCounted(t);
      if (s.correctTiles) {
        // The tile is reloaded for each cell, so the shift toward the cell's mean never
        // accumulates across cells.
        tile.ShiftToColor(ColorOf(a.cellMeanRed[cell], a.cellMeanGreen[cell], a.cellMeanBlue[cell]),
                          s.tileCorrection);
        tile.FreeSrc();
      }
      // The destination starts at row*tileHeight+r and byte 3*column*tileWidth; with tileWidth 40,
      // column 2 starts at byte 240.
      for (int r = 0; r < s.tileHeight; ++r)
        std::memcpy(picture.pixels + (static_cast<std::size_t>(row) * s.tileHeight + r) * stride +
                        3 * static_cast<std::size_t>(column) * s.tileWidth,
                    tile.pixels + r * tileStride, 3 * static_cast<std::size_t>(s.tileWidth));
      // Converts the bottom-up row to the observer's top-based row.
      observer.CellPlaced(column, grid.rows - 1 - row);
    }
  }
  result.outcome = Outcome::Done;
  return result;
}

}  // namespace kp::mosaic
