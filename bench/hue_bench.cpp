// Hue and saturation and the hue gradients on the photo-like picture, each
// against its plain form in the same run (interleaved, ratio = ours /
// plain). The outputs are compared byte for byte before any time is taken.
#include <array>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "hue_anchors.h"
#include "photo_picture.h"

namespace {

using kpbench::Before;
using kpbench::Kernel;
using kpbench::PlainHsb;

// Runs both on the photo, checks that they leave the same bytes, then times
// them alternately.
void Race(benchmark::State& state, const std::string& plainName, const Kernel& plain, const Kernel& ours) {
  // Each side gets its own freshly made photo, so the plain output in a and ours in b are compared
  // without either reading what the other wrote.
  auto a = kpbench::PhotoPicture();
  auto b = kpbench::PhotoPicture();
  plain(*a);
  ours(*b);
  // The check covers the whole pixel layer; on any differing byte the case records an error and
  // returns before TimeAgainst, so no time is reported for it.
  if (std::memcmp(a->pixels, b->pixels, a->LayerBytes()) != 0) {
    state.SkipWithError("the outputs differ");
    return;
  }
  // The timed runs keep working on a and b as the check left them; nothing restores them between
  // rounds.
  kpbench::TimeAgainst(state, plainName, [&] { plain(*a); }, "ours", [&] { ours(*b); });
  // Counted on a third, untouched photo, so the counter gives the input's distinct colours, not
  // either output's.
  state.counters["colours"] = static_cast<double>(kpbench::DistinctColours(*kpbench::PhotoPicture()));
}

void BM_ChangeHSB(benchmark::State& state, short hue, short sat, short bri) {
  // The three values are captured by value, so both kernels in one case get the same hue,
  // saturation and brightness.
  Race(state, "plain", PlainHsb(hue, sat, bri), [=](CKpImage& img) { img.ChangeHSB(hue, sat, bri); });
}
// The dialog's defaults first.
BENCHMARK_CAPTURE(BM_ChangeHSB, defaults, 0, 0, 0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_ChangeHSB, shifted, 40, 30, -20)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_ChangeHSB, extremes, -180, 255, -255)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The dialog's defaults: interval 10 (1 x 5 for the turning one), base hue 0.
constexpr int kStep = 10;
constexpr int kTurningStep = 5;

// The hue depends on the row alone, so every pixel of a row gets the same turn.
void BM_HueGradientH(benchmark::State& state) {
  Race(state, "before", Before([](const CKpImage&, int, int row) { return kp::hue::GradientHue(kStep, row, 0); }),
       [](CKpImage& i) { i.HueGradientH(kStep, 0); });
}
void BM_HueGradientV(benchmark::State& state) {
  Race(state, "before", Before([](const CKpImage&, int x, int) { return kp::hue::GradientHue(kStep, x, 0); }),
       [](CKpImage& i) { i.HueGradientV(kStep, 0); });
}
void BM_HueGradientLeftDiag(benchmark::State& state) {
  Race(state, "before",
       Before([](const CKpImage&, int x, int row) {
         // Pixels with the same x + row share a hue: (3, 7) and (7, 3) both pass 10.
         return kp::hue::GradientHue(kStep, static_cast<double>(x) + row, 0);
       }),
       [](CKpImage& i) { i.HueGradientLeftDiag(kStep, 0); });
}
void BM_HueGradientRightDiag(benchmark::State& state) {
  Race(state, "before",
       Before([](const CKpImage&, int x, int row) {
         // x - row is negative wherever row exceeds x, e.g. x 0, row 5 gives -5, so GradientHue
         // gets negative positions too.
         return kp::hue::GradientHue(kStep, static_cast<double>(x) - row, 0);
       }),
       [](CKpImage& i) { i.HueGradientRightDiag(kStep, 0); });
}
void BM_HueGradientConcentric(benchmark::State& state) {
  Race(state, "before",
       Before([](const CKpImage& img, int x, int row) {
         // The offsets are taken from the integer centre (width 6001 gives 3000), and the distance
         // is cut to an int, so offsets 3 and 4 give ring 5.
         const double dx = static_cast<double>(img.width / 2) - x;
         const double dy = static_cast<double>(img.height / 2) - row;
         return kp::hue::GradientHue(kStep, static_cast<int>(std::sqrt(dx * dx + dy * dy)), 0);
       }),
       [](CKpImage& i) { i.HueGradientConcentric(kStep, 0); });
}
void BM_HueGradientRotation(benchmark::State& state) {
  Race(state, "before",
       Before([](const CKpImage& img, int x, int row) {
         // Unlike the other gradients, the hue comes from AngleHue on the offsets to the centre,
         // with the turning step.
         return kp::hue::AngleHue(kTurningStep, 0, static_cast<double>(img.width / 2) - x,
                                  static_cast<double>(img.height / 2) - row);
       }),
       [](CKpImage& i) { i.HueGradientRotation(kTurningStep, 0); });
}
BENCHMARK(BM_HueGradientRightDiag)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_HueGradientLeftDiag)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_HueGradientH)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_HueGradientV)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_HueGradientConcentric)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_HueGradientRotation)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
