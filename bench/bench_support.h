// Pictures for the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/previews/preview_buffer.h"
#include "image/KpImage.h"

namespace kpbench {

constexpr int kBigWidth = 6000;
constexpr int kBigHeight = 4000;  // 24 megapixels

// A fresh copy of a picture's current layer with srcPixels ready, and the
// same layers of a copy put back as they were made (an over layer dropped).
std::unique_ptr<CKpImage> CopyWithSource(const CKpImage& master);
void RestoreFrom(const CKpImage& master, CKpImage& img);

// A fresh busy 24-megapixel picture with srcPixels ready, as an effect
// command leaves it before calling a kernel.
std::unique_ptr<CKpImage> BigPicture();

// Puts a picture from BigPicture back as it was made (between runs of a
// kernel that reads what it or an earlier run wrote): pixels and srcPixels
// hold the busy picture again, an over layer is dropped.
void RestorePicture(CKpImage& img);

// One BigPicture shared by a bench program's preview benchmarks, and the
// preview crop of a static w x h at (x, y) of it.
CKpImage& SharedBigPicture();
kp::PreviewBuffer BigPictureCrop(int x, int y, int w, int h);

// A preview renderer timed on a crop, the crop's extraction interleaved as
// the anchor (every render follows one); `out` starts as the crop.
using PreviewRenderer = std::function<void(const kp::PreviewBuffer& crop, kp::PreviewBuffer& out)>;
void TimeRenderOnCrop(benchmark::State& state, const kp::PreviewBuffer& crop, const std::function<kp::PreviewBuffer()>& extract,
                      const PreviewRenderer& render);

// The value of a command-line option --name=value; empty when arg is not it.
inline std::string OptionValue(const std::string& arg, const char* name) {
  const std::string prefix = std::string("--") + name + "=";
  return arg.rfind(prefix, 0) == 0 ? arg.substr(prefix.size()) : std::string();
}

// Wall-clock seconds that f takes.
inline double Seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor seconds that f takes on `clock` (CLOCK_THREAD_CPUTIME_ID for this
// thread, CLOCK_PROCESS_CPUTIME_ID for every thread): a machine shared with
// other work stretches the wall-clock time, far less this.
inline double ProcessorSeconds(clockid_t clock, const std::function<void()>& f) {
  timespec a{}, b{};
  clock_gettime(clock, &a);
  f();
  clock_gettime(clock, &b);
  return static_cast<double>(b.tv_sec - a.tv_sec) + 1e-9 * static_cast<double>(b.tv_nsec - a.tv_nsec);
}

// Alternates a baseline and ours, timing both, the baseline always first;
// ours is the iteration time (for UseManualTime). between, when given, runs
// untimed after each baseline (so that what the baseline left to the system
// is not charged to ours); before, untimed before each baseline. The
// counters <baseline>_ms and <ours>_ms give the mean of each, and ratio
// ours / baseline, a ratio of means (TimeInTurns gives the ratio's median and
// range over turns in both orders).
inline void TimeAgainst(benchmark::State& state, const std::string& baselineName,
                        const std::function<void()>& baseline, const std::string& oursName,
                        const std::function<void()>& ours, const std::function<void()>& between = {},
                        const std::function<void()>& before = {}) {
  double baselineTotal = 0, oursTotal = 0;
  for (auto _ : state) {
    if (before) before();
    baselineTotal += Seconds(baseline);
    if (between) between();
    const double t = Seconds(ours);
    oursTotal += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters[baselineName + "_ms"] = 1000 * baselineTotal / n;
  state.counters[oursName + "_ms"] = 1000 * oursTotal / n;
  state.counters["ratio"] = oursTotal / baselineTotal;
}

// One side of a race run in turns: its name (the counters' prefix) and its run.
struct Turn {
  std::string name;
  std::function<void()> run;
};

// Runs the sides in turns, each once an iteration: in the order given on even
// iterations and in the reverse order on odd ones (A B, B A; with three sides
// A B C, C B A), so that over a pair of iterations no side always runs first
// or always right after another. The last side is ours: its time is the
// iteration time (for UseManualTime). prepare, when given, runs untimed
// before every run of every side. Counters: <name>_ms, each side's mean; for
// each other side, the ratio ours / that side taken pair of iterations by
// pair (sums over the pair), as median, lowest and highest ("ratio",
// "ratio_lo", "ratio_hi" with one other side, "ratio_<name>..." with more);
// "pairs", their count. Register an even number of iterations: a last one
// without its pair counts in the means alone. Returns each side's times in
// seconds, one an iteration.
std::vector<std::vector<double>> TimeInTurns(benchmark::State& state, const std::vector<Turn>& sides,
                                             const std::function<void()>& prepare = {});

// The mean of times in seconds, in milliseconds (0 for none).
double MeanMs(const std::vector<double>& seconds);

// The counters <name>, <name>_lo and <name>_hi: the median, lowest and
// highest over pairs of iterations (0 and 1, 2 and 3, ...) of the ratio of
// sums numerator / denominator, times in iteration order as TimeInTurns
// gives them. A part of our turn timed on its own is weighed so.
void SetPairRatioCounters(benchmark::State& state, const std::string& name, const std::vector<double>& numerator,
                          const std::vector<double>& denominator);

// The picture's current layer as red, green, blue bytes, top row first, as
// picture files and other libraries hold pictures.
std::vector<BYTE> TopDownRgb(const CKpImage& img);

// Writes the picture's current layer as a binary PPM (top row first), for
// other programs to work on the same picture.
bool WritePpm(const CKpImage& img, const std::string& path);

// Writes the photo-like picture of photo_picture.h at width x height as a
// JPEG of quality 90 with the colour subsampled 2 x 2 (4:2:0), as cameras and
// most saved photos are: far cheaper to decode than the busy BigPicture at
// quality 100 4:4:4. The same picture every time.
bool WritePhotoJpeg(const std::string& path, int width = kBigWidth, int height = kBigHeight);

// libjpeg-turbo alone: the file decoded into one RGB buffer kept from run to
// run (no page faults), as the anchor of the loads.
void BareJpegDecode(const std::string& path);
// The same into a new buffer never touched before: the first decode of a
// process.
void BareJpegDecodeFresh(const std::string& path);

}  // namespace kpbench
