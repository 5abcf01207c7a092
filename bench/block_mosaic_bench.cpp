// Block mosaics on a 24-megapixel picture.
#include "kernel_bench.h"

using kpbench::RunKernel;

// Each BENCHMARK_CAPTURE registers RunKernel under RunKernel/<label> and passes the lambda as its
// extra argument; the label's number is the first argument (10 in BeadsDouble_r10, the first two
// in ChocolateH_10x10).
BENCHMARK_CAPTURE(RunKernel, BeadsDouble_r10, [](CKpImage& i) { i.MosaicBeadsDouble(10, 20, 1.0, 2); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, BeadsSingle_r10, [](CKpImage& i) { i.MosaicBeadsSingle(10, 20, 1.0, 2); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, Circle_r10, [](CKpImage& i) { i.MosaicCircle(10, 2); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, CrystalUpward_r10, [](CKpImage& i) { i.MosaicCrystalUpward(10, 20, 1.0); })
    ->Unit(benchmark::kMillisecond);
// Here the first argument is 100 and the third 0.1, where the neighbouring entries pass 10 and
// 1.0.
BENCHMARK_CAPTURE(RunKernel, CrystalType1_r100, [](CKpImage& i) { i.MosaicCrystalType1(100, 20, 0.1); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, Weave11_r10, [](CKpImage& i) { i.MosaicWeave(10, 20, 1.0, 11); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, ChocolateH_10x10, [](CKpImage& i) { i.MosaicChocolateH(10, 10, 4, 25, 25, 2); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, ChocolateV_10x10, [](CKpImage& i) { i.MosaicChocolateV(10, 10, 4, 25, 25, 2); })
    ->Unit(benchmark::kMillisecond);
// CylinderH and CylinderV also differ in their fifth argument, 1 here against 0 below.
BENCHMARK_CAPTURE(RunKernel, CylinderH_10x10, [](CKpImage& i) { i.MosaicCylinderH(10, 10, 20, 1.0, 1, 2); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, CylinderV_10x10, [](CKpImage& i) { i.MosaicCylinderV(10, 10, 20, 1.0, 0, 2); })
    ->Unit(benchmark::kMillisecond);
