// Light kernels: diffusion of bright pixels and light sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <set>
#include <utility>

#include "effects/kernels/light_cloud.h"
#include "image/KpImage.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"
#include "support/vector_levels.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// A w x h picture of one background colour with one bright pixel, ready as
// an effect command leaves it (srcPixels copied from pixels).
std::unique_ptr<CKpImage> OneLight(int w, int h, Rgb background, int lx, int lrow, Rgb light) {
  auto img = kptest::WithSource(w, h, [&](int x, int row) { return x == lx && row == lrow ? light : background; });
  return img;
}

// Offsets from (cx, crow) of the pixels that differ from the background.
std::set<std::pair<int, int>> LitOffsets(const CKpImage& img, int cx, int crow, Rgb background) {
  // Whole pixels are compared, so a pixel counts as lit when any channel differs from the
  // background; offsets may be negative.
  std::set<std::pair<int, int>> lit;
  for (int row = 0; row < img.height; ++row)
    for (int x = 0; x < img.width; ++x)
      if (!(GetPixel(img.pixels, img.width, x, row) == background)) lit.insert({x - cx, row - crow});
  return lit;
}

}  // namespace

TEST(LightDiffusion, RadiusZeroWritesNothingAndRadiusOneKeepsTheSource) {
  // The source holds a pattern and pixels are zeroed, so anything the kernel writes shows against
  // black.
  auto img = kptest::MakePattern(9, 7);
  img->CopyPixelsToSrc();
  img->FillPixelsColor(0, 0, 0);
  kptest::FakeHost host;
  // Radius 0 leaves no offset inside the disc, so the zeroed pixels stay; the host still counts
  // one step for each of the 7 rows.
  img->LightCloud(0, 0);
  for (int row = 0; row < 7; ++row)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(GetPixel(img->pixels, 9, x, row), (Rgb{0, 0, 0}));
  EXPECT_EQ(host.pos, 7);
  // Threshold 0: every pixel is bright; at radius 1 only (0, 0) passes.
  img->LightCloud(1, 0);
  // The only offset, (0, 0), gives each pixel its own source value, which is never below the zero
  // it holds, so pixels end equal to srcPixels.
  EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels));
}

TEST(LightDiffusion, FadesLinearlyIntoTheTargetWithinTheRadius) {
  // Background 100, light 250, radius 4: N + (r - d) / r (P - N), truncated.
  auto img = OneLight(11, 11, {100, 100, 100}, 5, 5, {250, 250, 250});
  img->LightCloud(4, 200);
  // Traces: d 1 gives 100 + 3/4 x 150 = 212.5, truncated to 212. (2, 2) lies 2.83 away, giving 100
  // + 1.17/4 x 150 = 143.9, truncated to 143. (0, 4) at d = r and (3, 3) at d² 18 lie outside the
  // disc and keep 100.
  struct Case {
    int dx, dy, value;
  } cases[] = {
      {0, 0, 250}, {1, 0, 212}, {0, -2, 175}, {2, 2, 143}, {-3, 2, 114}, {0, 4, 100}, {3, 3, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    EXPECT_EQ(GetPixel(img->pixels, 11, 5 + c.dx, 5 + c.dy).g, c.value);
  }
}

TEST(LightDiffusion, KeepsTheLargerValueAndLeavesBrighterNeighbours) {
  // A dim light next to a brighter, not-bright pixel: the brighter keeps its value.
  auto img = kptest::WithSource(5, 1, [](int x, int) {
    return x == 2 ? Rgb{200, 50, 200} : (x == 3 ? Rgb{255, 255, 0} : Rgb{0, 0, 0});
  });
  // Pixel 2 reaches 200 in red and blue, and pixel 3 in red and green. Radius 3 along angle 0
  // reaches two pixels either side of each.
  img->LightLine(3, 0.0, 200);
  // Pixel 3 is bright as well: its red and green keep 255, its blue takes
  // 200 x 2/3 from pixel 2.
  EXPECT_EQ(GetPixel(img->pixels, 5, 3, 0), (Rgb{255, 255, 133}));
  // Each channel keeps the larger of its current value and what a light brings, channel by
  // channel.
  const Rgb p2 = GetPixel(img->pixels, 5, 2, 0);
  EXPECT_EQ(p2.r, 236);                                          // 255 x 2/3 + 200 / 3 from pixel 3
  EXPECT_EQ(p2.g, 186);                                          // 255 * 2/3 + 50 / 3
  EXPECT_EQ(p2.b, 200);                                          // pixel 3's blue is darker
  EXPECT_EQ(GetPixel(img->pixels, 5, 0, 0), (Rgb{66, 16, 66}));  // from pixel 2 at d = 2, beyond pixel 3's reach
}

namespace {

// LightCloud written the long way: every bright pixel visits every offset
// of its disc.
std::vector<BYTE> CloudReference(const CKpImage& img, int r, BYTE threshold) {
  // The output starts from the current pixels, not the source, and is only ever raised. Pixels
  // already above anything a light brings keep their value.
  std::vector<BYTE> out(img.pixels, img.pixels + img.LayerBytes());
  const int stride = img.Stride();
  for (int row = 0; row < img.height; ++row)
    for (int x = 0; x < img.width; ++x) {
      const BYTE* p = img.srcPixels + row * stride + 3 * x;
      // A pixel is a light when any channel reaches the threshold; it is skipped only when all
      // three fall below.
      if (p[0] < threshold && p[1] < threshold && p[2] < threshold) continue;
      for (int c = 0; c < 3; ++c)
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const int tx = x + dx, ty = row + dy;
            // The disc is strict, since d² must be below r². Radius 1 reaches only the light
            // itself, and radius 0 or a negative radius reaches nothing.
            if (tx < 0 || tx >= img.width || ty < 0 || ty >= img.height || dx * dx + dy * dy >= r * r) continue;
            const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            const int n = img.srcPixels[ty * stride + 3 * tx + c];
            // The light's channel fades linearly into the target's source value: with r 4, light
            // 250 and target 100 at d 1, this gives 187.5 + 25 = 212.5, truncated to 212.
            const int v = static_cast<int>(p[c] / static_cast<double>(r) * (r - d) + d * (n / static_cast<double>(r)));
            BYTE& t = out[ty * stride + 3 * tx + c];
            // Where several lights reach one target, the largest value wins.
            if (v > t) t = static_cast<BYTE>(v);
          }
    }
  return out;
}

// LightCloud at every vector level gives the reference's bytes, from the
// picture as it stands.
void ExpectCloudLikeReference(CKpImage& img, int r, BYTE threshold) {
  // The expected bytes are worked out once from the starting picture. Pixels are restored before
  // each vector level, so every level starts from the same bytes.
  const std::vector<BYTE> before(img.pixels, img.pixels + img.LayerBytes());
  const std::vector<BYTE> want = CloudReference(img, r, threshold);
  kptest::ForEachVectorLevel([&] {
    std::memcpy(img.pixels, before.data(), before.size());
    img.LightCloud(r, threshold);
    EXPECT_EQ(std::vector<BYTE>(img.pixels, img.pixels + img.LayerBytes()), want);
  });
}

}  // namespace

TEST(LightDiffusion, CloudMatchesTheDiscWalkedOffsetByOffset) {
  // Busy pictures with few or many bright pixels, odd sizes, radii beyond the
  // picture, and pixels that start below the source (zeroed) or above it.
  struct Case {
    int w, h, r;
    BYTE threshold;
    int start;  // 0: pixels as the source, 1: zeroed, 2: noise
  } cases[] = {{1, 1, 3, 0, 0},    {1, 9, 4, 100, 1},  {9, 1, 2, 0, 2},    {23, 17, 5, 200, 0},
               {23, 17, 5, 200, 1}, {40, 33, 9, 240, 2}, {40, 33, 30, 250, 0}, {31, 12, 60, 128, 2},
               {64, 48, 7, 0, 0},   {64, 48, 7, 0, 1},  {50, 45, 12, 180, 2}, {70, 20, 1, 230, 1}};
  // The seed rises with each case, so each picture gets a different pattern.
  unsigned seed = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " r " + std::to_string(c.r) + " threshold " +
                 std::to_string(c.threshold) + " start " + std::to_string(c.start));
    auto img = kptest::PatternWithSource(c.w, c.h, seed++);
    // Zeroed pixels start below their source; the scrambled fill puts some above it and some
    // below.
    if (c.start == 1) std::memset(img->pixels, 0, img->LayerBytes());
    if (c.start == 2)
      for (std::size_t i = 0; i < img->LayerBytes(); ++i) img->pixels[i] = static_cast<BYTE>((i * 2654435761u) >> 13);
    const std::vector<BYTE> start(img->pixels, img->pixels + img->LayerBytes());
    const std::vector<BYTE> want = CloudReference(*img, c.r, c.threshold);
    kptest::ForEachVectorLevel([&] {
      std::memcpy(img->pixels, start.data(), start.size());
      img->LightCloud(c.r, c.threshold);
      EXPECT_EQ(std::vector<BYTE>(img->pixels, img->pixels + img->LayerBytes()), want);
    });
  }
}

TEST(LightDiffusion, CloudMatchesTheDiscWalkedOffsetByOffsetOnTinyPicturesAndPlateaus) {
  // Plateaus of a few levels give equal lights at equal distances on rows
  // and columns; starts: 0 the source, 1 zeroed, 2 noise, 3 the source with
  // some rows darker and some brighter.
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {5, 1}, {1, 6}, {7, 5}, {13, 11}, {33, 9}, {17, 24}};
  const BYTE levels[] = {0, 100, 128, 200, 254, 255};
  for (const auto& [w, h] : sizes)
    for (const bool plateaus : {false, true})
      for (const int r : {0, 1, 2, 5, 13, 40})
        for (const BYTE threshold : {0, 128, 255})
          for (int start = 0; start < 4; ++start) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (plateaus ? " plateaus" : " busy") + " r " +
                         std::to_string(r) + " threshold " + std::to_string(threshold) + " start " +
                         std::to_string(start));
            // Plateaus pick each channel from six levels through a pattern of x / 2, row / 3 and x
            // * row. The busy pattern's seed depends on the size.
            auto img = plateaus ? kptest::WithSource(w, h,
                                                     [&](int x, int row) {
                                                       const unsigned k = (x / 2 * 7 + row / 3 * 13 + x * row) % 29;
                                                       return Rgb{levels[k % 6], levels[(k / 2) % 6], levels[(k / 3) % 6]};
                                                     })
                                : kptest::PatternWithSource(w, h, static_cast<unsigned>(w * 31 + h));
            const std::size_t stride = img->Stride();
            // Only the 3 * w pixel bytes of each row are altered; fill bytes stay as the picture
            // left them.
            for (int row = 0; row < h; ++row)
              for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(w); ++i) {
                BYTE& b = img->pixels[row * stride + i];
                if (start == 1) b = 0;
                if (start == 2) b = static_cast<BYTE>(((row * stride + i) * 2654435761u) >> 13);
                // Start 3 halves each row with row % 3 == 1 and adds 9, capped at 255, to each row
                // with row % 3 == 2.
                if (start == 3 && row % 3 == 1) b = static_cast<BYTE>(b / 2);
                if (start == 3 && row % 3 == 2) b = static_cast<BYTE>(std::min(255, b + 9));
              }
            ExpectCloudLikeReference(*img, r, threshold);
          }
}

TEST(LightDiffusion, CloudMatchesTheDiscWalkedOffsetByOffsetWithDiagonalNeighbours) {
  // Lights whose brighter-or-equal neighbours lie on their diagonals rather
  // than on their rows or columns, over a dim busy background: lines both
  // ways, equal lights at even and odd diagonal gaps, mixed values, lattices
  // where three or four equal lights are equidistant from many targets, and
  // channels lit along different diagonals.
  const auto dim = [](int x, int row) {
    return Rgb{static_cast<BYTE>((x * 37 + row * 11) % 7 * 25), static_cast<BYTE>((x * 5 + row * 23) % 9 * 20),
               static_cast<BYTE>((x * 13 + row * 3) % 5 * 40)};
  };
  const auto grey = [](int v) { return Rgb{static_cast<BYTE>(v), static_cast<BYTE>(v), static_cast<BYTE>(v)}; };
  // The remainder is kept non-negative for negative a: mod(-3, 5) is 2, so lines carry on across
  // the whole picture.
  const auto mod = [](int a, int m) { return (a % m + m) % m; };
  const auto hash = [](int x, int row) {
    return (static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(row * 19349663)) % 1009u;
  };
  struct Scene {
    const char* name;
    std::function<Rgb(int, int)> at;
  };
  const Scene scenes[] = {
      {"rising lines", [&](int x, int row) { return mod(x - row, 5) == 0 ? grey(255) : dim(x, row); }},
      {"falling lines", [&](int x, int row) { return mod(x + row, 4) == 0 ? grey(255) : dim(x, row); }},
      {"rising dots, even gap",
       [&](int x, int row) { return mod(x - row, 9) == 0 && x % 2 == 0 ? Rgb{230, 255, 240} : dim(x, row); }},
      {"falling dots, odd gap",
       [&](int x, int row) { return mod(x + row, 8) == 0 && x % 3 == 0 ? Rgb{255, 201, 255} : dim(x, row); }},
      {"brighter and darker along rising lines",
       [&](int x, int row) {
         static const BYTE levels[] = {200, 220, 255, 240, 210};
         return mod(x - row, 4) == 0 ? Rgb{levels[(x + 2 * row) % 5], levels[(x + 3) % 5], levels[(2 * x + row) % 5]}
                                     : dim(x, row);
       }},
      {"checkerboard of near-equal lights",
       [&](int x, int row) {
         const unsigned k = hash(x, row);
         // Red and green take 254 or 255 from bits of the hash, so lights differ by one level at
         // most.
         return (x + row) % 2 == 0 ? Rgb{static_cast<BYTE>(254 + k % 2), static_cast<BYTE>(254 + k / 2 % 2), 255}
                                   : dim(x, row);
       }},
      {"centred lattice",
       [&](int x, int row) {
         return (x % 4 == 0 && row % 4 == 0) || (x % 4 == 2 && row % 4 == 2) ? grey(255) : dim(x, row);
       }},
      {"channels on crossing diagonals",
       [&](int x, int row) {
         const Rgb b = dim(x, row);
         const bool rising = mod(x - row, 3) == 0, falling = mod(x + row, 3) == 0;
         // Red lights rising diagonals, blue lights falling ones, and green lights only where the
         // two cross.
         return Rgb{rising ? BYTE{255} : b.r, rising && falling ? BYTE{255} : b.g, falling ? BYTE{255} : b.b};
       }},
      {"scattered lights of three levels",
       [&](int x, int row) {
         const unsigned k = hash(x, row);
         return k % 10 < 4 ? Rgb{static_cast<BYTE>(253 + k % 3), static_cast<BYTE>(253 + k / 3 % 3), 255}
                           : dim(x, row);
       }},
  };
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 2}, {3, 5}, {7, 4}, {12, 9}, {19, 14}};
  for (const Scene& scene : scenes)
    for (const auto& [w, h] : sizes)
      for (int r = 1; r <= 9; ++r)
        for (const BYTE threshold : {0, 255})
          for (const bool raised : {false, true}) {
            SCOPED_TRACE(std::string(scene.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " r " +
                         std::to_string(r) + " threshold " + std::to_string(threshold) + (raised ? " raised" : ""));
            auto img = kptest::WithSource(w, h, scene.at);
            // Raised: some pixels start above their source.
            if (raised)
              for (std::size_t i = 0; i < img->LayerBytes(); i += 7)
                img->pixels[i] = std::max<BYTE>(img->pixels[i], 250);
            ExpectCloudLikeReference(*img, r, threshold);
          }
}

TEST(LightDiffusion, CloudPathsMatchTheDiscWalkedOffsetByOffsetOnFewLevels) {
  // Pictures whose lights hold a few values per channel, where the nearest
  // light of each level decides; each path forced, and the automatic choice.
  // Starts: the source, zeroed (rows below their source), some pixels raised.
  const auto dim = [](int x, int row) {
    return Rgb{static_cast<BYTE>((x * 37 + row * 11) % 7 * 30), static_cast<BYTE>((x * 5 + row * 23) % 9 * 25),
               static_cast<BYTE>((x * 13 + row * 3) % 5 * 45)};
  };
  const auto mod = [](int a, int m) { return (a % m + m) % m; };
  const auto hash = [](int x, int row) {
    return (static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(row * 19349663)) % 1009u;
  };
  const Rgb white{255, 255, 255};
  struct Scene {
    const char* name;
    std::function<Rgb(int, int, int, int)> at;  // x, row, width, height
  };
  const Scene scenes[] = {
      {"knight-move dots", [&](int x, int row, int, int) { return mod(x - 2 * row, 7) == 0 ? white : dim(x, row); }},
      {"white dots", [&](int x, int row, int, int) { return hash(x, row) % 13 == 0 ? white : dim(x, row); }},
      {"coloured dots of three levels",
       [&](int x, int row, int, int) {
         static const BYTE levels[] = {200, 230, 255};
         const unsigned k = hash(x, row);
         return k % 7 == 0 ? Rgb{levels[k / 7 % 3], levels[k / 21 % 3], levels[k / 63 % 2]} : dim(x, row);
       }},
      {"dots of two greys and a colour",
       [&](int x, int row, int, int) {
         const unsigned k = hash(x, row) % 17;
         return k == 0 ? white : k == 1 ? Rgb{240, 240, 240} : k == 2 ? Rgb{255, 120, 0} : dim(x, row);
       }},
      {"a single light",
       [&](int x, int row, int w, int h) { return x == w / 3 && row == h / 2 ? white : dim(x, row); }},
      {"lights at the corners",
       [&](int x, int row, int w, int h) {
         const bool cx = x == 0 || x == w - 1, cy = row == 0 || row == h - 1;
         return cx && cy ? Rgb{255, static_cast<BYTE>(x == 0 ? 255 : 210), 230} : dim(x, row);
       }},
      {"all bright, few levels",
       [&](int x, int row, int, int) {
         static const BYTE levels[] = {0, 90, 255};
         const unsigned k = hash(x, row);
         // With threshold 0 every pixel is a light; with 255, only pixels holding a 255 channel
         // are.
         return Rgb{levels[k % 3], levels[k / 3 % 3], levels[(x / 3 + row) % 3]};
       }},
  };
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {5, 1}, {1, 6}, {7, 5}, {13, 11}, {19, 14}};
  using kp::light::CloudPath;
  // One host serves all runs, so each call is checked by its change in pos rather than the total.
  kptest::FakeHost host;
  for (const Scene& scene : scenes)
    for (const auto& [w, h] : sizes)
      for (const int r : {1, 2, 3, 5, 9, 16, 30})
        for (const BYTE threshold : {0, 255})
          for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(std::string(scene.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " r " +
                         std::to_string(r) + " threshold " + std::to_string(threshold) + " start " +
                         std::to_string(start));
            // The scene gets the picture size, so lights can sit at the corners or a third of the
            // way across.
            auto img = kptest::WithSource(w, h, [&](int x, int row) { return scene.at(x, row, w, h); });
            if (start == 1) std::memset(img->pixels, 0, img->LayerBytes());
            if (start == 2)
              for (std::size_t i = 0; i < img->LayerBytes(); i += 5)
                img->pixels[i] = std::max<BYTE>(img->pixels[i], 240);
            const std::vector<BYTE> before(img->pixels, img->pixels + img->LayerBytes());
            const std::vector<BYTE> want = CloudReference(*img, r, threshold);
            // Each path, forced or chosen automatically, must step once per row and give the
            // reference bytes from the same starting pixels.
            for (const CloudPath path : {CloudPath::kPrune, CloudPath::kLevels, CloudPath::kAuto}) {
              SCOPED_TRACE("path " + std::to_string(static_cast<int>(path)));
              std::memcpy(img->pixels, before.data(), before.size());
              const int pos = host.pos;
              kp::light::LightCloudAlong(*img, r, threshold, path);
              EXPECT_EQ(host.pos - pos, h);
              EXPECT_EQ(std::vector<BYTE>(img->pixels, img->pixels + img->LayerBytes()), want);
            }
          }
}

TEST(LightDiffusion, StreakShapes) {
  struct Case {
    const char* name;
    void (*run)(CKpImage&);
    std::set<std::pair<int, int>> lit;
  } cases[] = {
      {"line 0",
       [](CKpImage& i) { i.LightLine(4, 0.0, 255); },
       {{-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"line 90",
       [](CKpImage& i) { i.LightLine(4, 90 * kp::kPi * (1.0 / 180), 255); },
       {{0, -3}, {0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      // Exactly the stored pi / 4 is flat, one step off the diagonal.
      {"line pi/4",
       [](CKpImage& i) { i.LightLine(4, kp::kPi * 0.25, 255); },
       {{-3, -2}, {-2, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}}},
      {"line above pi/4",
       [](CKpImage& i) { i.LightLine(4, std::nextafter(kp::kPi * 0.25, 1.0), 255); },
       {{-2, -3}, {-1, -2}, {0, -1}, {0, 0}, {0, 1}, {1, 2}, {2, 3}}},
      {"cross 0 and 90",
       [](CKpImage& i) { i.LightCross(3, 0.0, kp::kPi * 0.5, 255); },
       {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}}},
      {"snow 0, 90, -pi/4",
       [](CKpImage& i) { i.LightSnow(3, 0.0, kp::kPi * 0.5, -kp::kPi * 0.25, 255); },
       {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}, {2, -1}, {-2, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One white light sits at the centre of a black 9 x 9 picture, so every lit offset comes from
    // it; radius 4 reaches 3 pixels each way, and in the snow case only (2, -1) and (-2, 1) lie
    // off the two axes.
    auto img = OneLight(9, 9, {0, 0, 0}, 4, 4, {255, 255, 255});
    c.run(*img);
    EXPECT_EQ(LitOffsets(*img, 4, 4, {0, 0, 0}), c.lit);
  }
}

TEST(LightDiffusion, StreaksStopAtTheEdgeWithoutWrapping) {
  auto img = OneLight(6, 3, {0, 0, 0}, 5, 1, {255, 255, 255});
  // The light sits on the last column. Radius 5 reaches 4 pixels leftward, and the right half ends
  // at the edge instead of reappearing at the start of the next row.
  img->LightLine(5, 0.0, 255);
  EXPECT_EQ(LitOffsets(*img, 5, 1, {0, 0, 0}),
            (std::set<std::pair<int, int>>{{-4, 0}, {-3, 0}, {-2, 0}, {-1, 0}, {0, 0}}));
}

TEST(LightSource, SphereCoreFadeAndOutside) {
  auto img = kptest::SolidWithSource(12, 12, {100, 100, 100});
  kptest::FakeHost host;
  // Centre (5, 5), with 6 and 2 as the spread and core the cases refer to; the host counts one
  // step for each of the 12 rows.
  img->LightSphere(5, 5, 6, 2, 255, 0, 40);
  EXPECT_EQ(host.pos, 12);
  // Between core and spread, the fade mixes (D - core) / (spread - core) of the background with
  // (spread - D) / (spread - core) of the colour: at D 4, red is 50 + 127.5 = 177.5, truncated to
  // 177.
  struct Case {
    int x, row;
    Rgb want;
  } cases[] = {
      {5, 5, {255, 0, 40}},      // D = 0
      {6, 6, {255, 0, 40}},      // D = 1.41 < core
      {7, 5, {255, 0, 40}},      // D = 2: no longer core, the fade starts at the colour
      {9, 5, {177, 50, 70}},     // D = 4: 2 x 100 / 4 + 2 x colour / 4
      {11, 5, {100, 100, 100}},  // D = 6 = spread
      {0, 0, {100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.row));
    EXPECT_EQ(GetPixel(img->pixels, 12, c.x, c.row), c.want);
  }
}

TEST(LightSource, CoreNotBelowSpreadHasNoRingAndTheCentreMayLieOutside) {
  auto img = kptest::MakePattern(10, 8);
  img->CopyPixelsToSrc();
  // Core 5 exceeds spread 4, so no ring fades. Every pixel with squared distance below 25, the
  // core squared, takes the colour, and all others keep their source; the centre (-2, 9) lies
  // outside the 10 x 8 picture.
  img->LightSphere(-2, 9, 4, 5, 1, 2, 3);
  for (int row = 0; row < 8; ++row)
    for (int x = 0; x < 10; ++x) {
      const long dx = x + 2, dy = row - 9;
      const Rgb want = dx * dx + dy * dy < 25 ? Rgb{1, 2, 3} : GetPixel(img->srcPixels, 10, x, row);
      EXPECT_EQ(GetPixel(img->pixels, 10, x, row), want) << x << "," << row;
    }
}

TEST(LightSource, CrossLaserLightsBothDiagonalsAtAnyDistance) {
  auto img = kptest::SolidWithSource(40, 40, {0, 0, 0});
  // D is the square root of |dx² - dy²|, which is zero on both diagonals, so they take the full
  // colour however far they run.
  img->LightCrossLaser(10, 12, 3, 1, 200, 200, 200);
  EXPECT_EQ(GetPixel(img->pixels, 40, 10 + 25, 12 + 25).r, 200);
  EXPECT_EQ(GetPixel(img->pixels, 40, 10 - 10, 12 + 10).r, 200);
  EXPECT_EQ(GetPixel(img->pixels, 40, 10 + 12, 12 - 12).r, 200);
  // |dx² - dy²| = 25 + 24 = 49 off the diagonal: D = 7 > spread.
  EXPECT_EQ(GetPixel(img->pixels, 40, 10 + 25, 12 + 24).r, 0);
  // D = sqrt(4) = 2: (2 - 1) x 0 / 2 + (3 - 2) x 200 / 2.
  EXPECT_EQ(GetPixel(img->pixels, 40, 10 + 2, 12).r, 100);
}

TEST(KernelSweep, Light) {
  // The sweep includes a negative radius, angles of a half turn and beyond, and centres and sizes
  // at the int limits, with the smallest int written as -2147483647 - 1.
  kptest::RunKernelSweep({
      {"LightCloud 1", [](CKpImage& i) { i.LightCloud(1, 0); }, {}},
      {"LightCloud 20", [](CKpImage& i) { i.LightCloud(20, 128); }, {}},
      {"LightCloud 150", [](CKpImage& i) { i.LightCloud(150, 0); }, {}},
      {"LightCloud -3", [](CKpImage& i) { i.LightCloud(-3, 0); }, {}},
      {"LightLine", [](CKpImage& i) { i.LightLine(150, 1.2, 0); }, {}},
      {"LightLine vertical", [](CKpImage& i) { i.LightLine(20, kp::kPi * 0.5, 100); }, {}},
      {"LightLine far steep", [](CKpImage& i) { i.LightLine(20, kp::kPi, 0); }, {}},
      {"LightCross", [](CKpImage& i) { i.LightCross(150, -1.5, 0.3, 0); }, {}},
      {"LightSnow", [](CKpImage& i) { i.LightSnow(150, -1.5, 0.3, 1.0, 0); }, {}},
      {"LightSphere", [](CKpImage& i) { i.LightSphere(1, 1, 30, 3, 255, 255, 255); }, {}},
      {"LightSphere far", [](CKpImage& i) { i.LightSphere(-2147483647 - 1, 2147483647, 2147483647, -5, 9, 9, 9); }, {}},
      {"LightCrossLaser", [](CKpImage& i) { i.LightCrossLaser(0, 0, 0, 0, 1, 2, 3); }, {}},
      {"LightCrossLaser far",
       [](CKpImage& i) { i.LightCrossLaser(2147483647, -2147483647 - 1, 100, 50, 1, 2, 3); },
       {}},
  });
}
