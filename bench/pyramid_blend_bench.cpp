#include "effects/previews/pyramid_kernel.h"
#include "kernel_bench.h"

namespace {

void PlainPass(CKpImage& img) { img.Convolve(kp::kPyramidKernel11.data(), kp::kPyramidKernelSize, kp::kPyramidKernelDivisor); }
void InPlacePass(CKpImage& img) {
  img.ConvolveOver(kp::kPyramidKernel11.data(), kp::kPyramidKernelSize, kp::kPyramidKernelDivisor);
}

// One in-place 11 x 11 pyramid pass against a plain pass of the same
// weights from the source layer, in turns (plain in-place, in-place plain) on
// the photo-like picture, put back before every run; the ratio in-place /
// plain over pairs of turns, as median and range.
void BM_PyramidPassInPlaceAgainstPlain(benchmark::State& state) {
  auto img = kpbench::PhotoPicture();
  kpbench::TimeInTurnsFromPhoto(
      state, {img.get()}, "plain", [&] { PlainPass(*img); }, "in_place", [&] { InPlacePass(*img); },
      [](CKpImage& i) { i.CopyPixelsToOver(); });
}
BENCHMARK(BM_PyramidPassInPlaceAgainstPlain)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// A whole blend against six plain passes (on a picture of its own), the
// anchor of its six in-place passes, in turns as above; both photo-like, put
// back before every run.
void Blend(benchmark::State& state, void (CKpImage::*blend)(int)) {
  auto img = kpbench::PhotoPicture();
  auto plain = kpbench::PhotoPicture();
  kpbench::TimeInTurnsFromPhoto(
      state, {img.get(), plain.get()}, "six_plain",
      [&] {
        for (int i = 0; i < 6; ++i) PlainPass(*plain);
      },
      "blend", [&] { ((*img).*blend)(20); });
}
void BM_Pearl(benchmark::State& s) { Blend(s, &CKpImage::Pearl); }
void BM_Haze(benchmark::State& s) { Blend(s, &CKpImage::Haze); }
void BM_Dull(benchmark::State& s) { Blend(s, &CKpImage::Dull); }
void BM_SoftGlow(benchmark::State& s) { Blend(s, &CKpImage::SoftGlow); }
BENCHMARK(BM_Pearl)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Haze)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dull)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftGlow)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace
