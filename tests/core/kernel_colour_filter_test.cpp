// Colour filters and hue gradients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "platform/numeric.h"
#include "platform/region.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"
#include "support/vector_levels.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// The colour a pixel takes under the single hue h.
Rgb WithHue(Rgb source, short h) {
  auto img = kptest::SolidWithSource(1, 1, source);
  img->SingleHueFilter(h);
  return GetPixel(img->pixels, 1, 0, 0);
}

constexpr Rgb kColourful{200, 60, 30};

using Kernel = std::function<void(CKpImage&)>;

}  // namespace

TEST(HueModel, GreyStaysGreyUnderEveryHueKernel) {
  // Chroma 0 up to rounding: the luminance sum of a grey level can fall just
  // below it, or a channel just above, so a level may come out one lower.
  const Kernel kernels[] = {
      [](CKpImage& i) { i.SingleHueFilter(-180); },       [](CKpImage& i) { i.HueGradientH(7, 30); },
      [](CKpImage& i) { i.HueGradientV(7, 30); },         [](CKpImage& i) { i.HueGradientLeftDiag(7, 30); },
      [](CKpImage& i) { i.HueGradientRightDiag(7, 30); }, [](CKpImage& i) { i.HueGradientConcentric(7, 30); },
      [](CKpImage& i) { i.HueGradientRotation(7, 30); },  [](CKpImage& i) { i.HueGradientHexagon(5, 7, 30); },
  };
  for (const Kernel& k : kernels) {
    auto img = kptest::WithSource(16, 16, [](int x, int row) { return kptest::Grey(x * 16 + row); });
    k(*img);
    for (int row = 0; row < 16; ++row)
      for (int x = 0; x < 16; ++x) {
        const int v = x * 16 + row;
        const Rgb p = GetPixel(img->pixels, 16, x, row);
        for (int c : {p.r, p.g, p.b}) EXPECT_LE(std::abs(c - v), 1) << v;
        if (v == 0 || v == 100 || v == 250) {
          EXPECT_EQ(p, (Rgb{BYTE(v), BYTE(v), BYTE(v)}));
        }
      }
  }
}

TEST(HueModel, SingleHueWorkedExamples) {
  // Red keeps Y = 76 and its chroma; hue 0 points along the blue difference.
  EXPECT_EQ(WithHue({255, 0, 0}, 0), (Rgb{76, 40, 255}));
  EXPECT_EQ(WithHue({255, 0, 0}, 90), (Rgb{255, 0, 76}));  // along the red difference: red back
  EXPECT_EQ(WithHue({0, 0, 255}, 0), (Rgb{28, 0, 255}));   // blue's own hue is not 0
  // Whole turns give the same colour up to the last bits of sin and cos.
  EXPECT_EQ(WithHue(kColourful, -180), WithHue(kColourful, 180));
}

TEST(TwoColorFilter, MapsLuminanceOntoTheRamp) {
  auto img = kptest::WithSource(4, 1, [](int x, int) {
    const Rgb c[4] = {{0, 0, 0}, {255, 255, 255}, {100, 50, 200}, {10, 20, 30}};
    return c[x];
  });
  img->TwoColorFilter(255, 255, 255, 0, 0, 0);
  EXPECT_EQ(GetPixel(img->pixels, 4, 0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(GetPixel(img->pixels, 4, 2, 0), (Rgb{81, 81, 81}));  // Y = 81.5
  EXPECT_EQ(GetPixel(img->pixels, 4, 3, 0), (Rgb{18, 18, 18}));  // Y = 18.1
  img->TwoColorFilter(250, 128, 3, 7, 60, 90);
  EXPECT_EQ(GetPixel(img->pixels, 4, 0, 0), (Rgb{7, 60, 90}));
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 0), (Rgb{250, 128, 3}));
  // (250 x 81.5 + 7 x 173.5) / 255, (128 x 81.5 + 60 x 173.5) / 255, (3 x 81.5 + 90 x 173.5) / 255
  EXPECT_EQ(GetPixel(img->pixels, 4, 2, 0), (Rgb{84, 81, 62}));
}

TEST(HueGradient, HueByPosition) {
  struct Case {
    const char* name;
    Kernel run;
    int x, row;
    int hue;
  } cases[] = {
      {"H step 0", [](CKpImage& i) { i.HueGradientH(0, 45); }, 3, 8, 45},
      {"H", [](CKpImage& i) { i.HueGradientH(7, 10); }, 3, 8, 15},  // 7 x 8 x 0.1 + 10 = 15.6
      {"V", [](CKpImage& i) { i.HueGradientV(20, 30); }, 10, 2, 50},
      {"left diagonal", [](CKpImage& i) { i.HueGradientLeftDiag(7, 0); }, 3, 4, 4},     // p = 7: 4.9
      {"right diagonal", [](CKpImage& i) { i.HueGradientRightDiag(7, 0); }, 3, 5, -1},  // p = -2: -1.4 -> -1
      // Even width 16, height 12: centre (8, 6); truncated distances.
      {"concentric centre", [](CKpImage& i) { i.HueGradientConcentric(10, 5); }, 8, 6, 5},
      {"concentric left", [](CKpImage& i) { i.HueGradientConcentric(10, 5); }, 7, 6, 6},
      {"concentric", [](CKpImage& i) { i.HueGradientConcentric(10, 5); }, 11, 10, 10},  // sqrt(25) = 5
      {"concentric 2", [](CKpImage& i) { i.HueGradientConcentric(10, 5); }, 10, 9, 8},  // sqrt(13) = 3.6
      // Twice the angle of (dx, dy) = (8 - x, 6 - row), with step 5 once around.
      {"rotation centre", [](CKpImage& i) { i.HueGradientRotation(5, 20); }, 8, 6, 20},
      {"rotation below", [](CKpImage& i) { i.HueGradientRotation(5, 20); }, 8, 0, 20},
      {"rotation left", [](CKpImage& i) { i.HueGradientRotation(5, 20); }, 2, 6, 110},
      {"rotation right", [](CKpImage& i) { i.HueGradientRotation(5, 20); }, 12, 6, -70},
      {"rotation above", [](CKpImage& i) { i.HueGradientRotation(5, 20); }, 8, 11, 200},
      {"rotation above left", [](CKpImage& i) { i.HueGradientRotation(5, 20); }, 7, 11, 188},
      {"rotation above right", [](CKpImage& i) { i.HueGradientRotation(5, 20); }, 9, 11, -148},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = kptest::SolidWithSource(16, 12, kColourful);
    kptest::FakeHost host;
    c.run(*img);
    EXPECT_EQ(host.pos, 12);
    EXPECT_EQ(GetPixel(img->pixels, 16, c.x, c.row), WithHue(kColourful, static_cast<short>(c.hue)));
  }
}

TEST(HueGradient, HexagonLeavesTheRightWedgeAndStepsPerBand) {
  // Grey sources stay grey, so the magenta start shows what no cell covered.
  auto img = kptest::SolidWithSource(100, 50, {128, 128, 128});
  img->FillPixelsColor(255, 0, 255);
  kptest::FakeHost host;
  img->HueGradientHexagon(20, 10, 0);
  // Vertex rows -20, -3, 14, 31, 48 (+2): five bands of 17 rows.
  EXPECT_EQ(host.pos, 5 * 17);
  int uncovered = 0;
  for (int row = 0; row < 50; ++row)
    for (int x = 0; x < 100; ++x)
      if (GetPixel(img->pixels, 100, x, row).g == 0) {
        EXPECT_GE(x, 90) << row;
        ++uncovered;
      }
  EXPECT_GT(uncovered, 0);
}

// The honeycomb written out with its whole corner tables and a test per
// pixel; each covered pixel must carry the hue of its own cell's centre.
TEST(HueGradient, HexagonCellsTakeTheAngleAroundTheirCentre) {
  for (int a : {5, 8, 13}) {
    SCOPED_TRACE(a);
    const int w = 61, h = 47, step = 10, start = 33;
    auto img = kptest::WithSource(w, h, [](int x, int row) { return Rgb{BYTE(90 + x), BYTE(60 + row), 40}; });
    img->HueGradientHexagon(a, step, start);

    const int h2 = a / 2, ry = static_cast<int>(0.87 * a), y0 = static_cast<int>(0.87 * a - a);
    int nCols = 2, nRows = 2;
    for (int v = -a; v < w; v += a) ++nCols;
    for (int v = -a; v < h; v += ry) ++nRows;
    std::vector<std::vector<POINT>> T(nRows, std::vector<POINT>(nCols)), L = T, M = T;
    for (int j = 0; j < nCols; ++j) {
      T[0][j] = {-a + j * a, -a};
      M[0][j] = {h2 - a + j * a, y0};
      L[0][j] = j == 0 ? POINT{-a - h2, y0} : M[0][j - 1];
    }
    for (int i = 1; i < nRows; ++i) {
      T[i][0] = i % 2 == 0 ? L[i - 1][0] : M[i - 1][0];
      L[i][0] = {T[i][0].x - h2, T[i][0].y + ry};
      M[i][0] = {T[i][0].x + h2, T[i][0].y + ry};
    }
    for (int i = 1; i < nRows; ++i)
      for (int j = 1; j < nCols; ++j) {
        T[i][j] = i % 2 == 0 ? L[i - 1][j] : M[i - 1][j];
        L[i][j] = M[i][j - 1];
        M[i][j] = {L[i][j].x + a, L[i][j].y};
      }
    std::vector<POINT> centreOf(w * h, POINT{-1000000, 0});
    for (int parity = 0; parity < 2; ++parity)
      for (int r = parity; r <= nRows - 3; r += 2)
        for (int j = parity; j < nCols - 2; j += 3) {
          const kp::PolygonRegion cell(
              std::vector<POINT>{T[r][j], L[r][j], T[r + 2][j], T[r + 2][j + 1], M[r][j + 1], T[r][j + 1]});
          for (int y = T[r][j].y; y <= T[r + 2][j].y; ++y)
            for (int x = L[r][j].x; x <= M[r][j + 1].x; ++x)
              if (x >= 0 && x < w && y >= 0 && y < h && cell.Contains(x, y)) centreOf[y * w + x] = M[r][j];
        }
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        const POINT c = centreOf[row * w + x];
        const Rgb source = GetPixel(img->srcPixels, w, x, row);
        Rgb want = source;
        if (c.x != -1000000) {
          const double dx = c.x - x, dy = c.y - row;
          const double p = (dx == 0 && dy == 0) ? 0 : std::atan2(dx, dy) * 360 / kp::kPi;
          want = WithHue(source, static_cast<short>(step * p * 0.1 + start));
        }
        ASSERT_EQ(GetPixel(img->pixels, w, x, row), want) << x << "," << row;
      }
  }
}

namespace {

// The hue model written out plainly: luminance and chroma of the source,
// the direction of hue h.
Rgb PlainHuePixel(Rgb p, long long h) {
  const double R = p.r, G = p.g, B = p.b;
  const double Y = std::clamp(0.3 * R + 0.59 * G + 0.11 * B, 0.0, 255.0);
  const double C1 = 0.7 * R - 0.59 * G - 0.11 * B;
  const double C2 = 0.89 * B - 0.3 * R - 0.59 * G;
  const double C = std::min(std::sqrt(C1 * C1 + C2 * C2), 255.0);
  const double theta = static_cast<double>(h) * 3.14159265358979 * (1.0 / 180);
  const auto byte = [](double v) { return BYTE(v > 255 ? 255 : v < 0 ? 0 : static_cast<int>(v)); };
  return Rgb{byte(Y + C * std::sin(theta)),
             byte(Y + C * (-0.3 * std::sin(theta) - 0.11 * std::cos(theta)) * 1.6949152542372883),
             byte(Y + C * std::cos(theta))};
}

// h = step x p x 0.1 + startHue truncated; the int range holds it.
long long PlainHue(int step, double p, int startHue) {
  const double v = step * p * 0.1 + startHue;
  return static_cast<long long>(std::clamp(v, -2147483648.0, 2147483647.0));
}

struct GradientKind {
  const char* name;
  void (CKpImage::*kernel)(int, int);
  // The position value of (x, buffer row) on a w x h picture.
  double (*position)(int x, int row, int w, int h);
};

const GradientKind kGradients[] = {
    {"H", &CKpImage::HueGradientH, [](int, int row, int, int) { return double(row); }},
    {"V", &CKpImage::HueGradientV, [](int x, int, int, int) { return double(x); }},
    {"left diagonal", &CKpImage::HueGradientLeftDiag, [](int x, int row, int, int) { return double(x + row); }},
    {"right diagonal", &CKpImage::HueGradientRightDiag, [](int x, int row, int, int) { return double(x - row); }},
    {"concentric", &CKpImage::HueGradientConcentric,
     [](int x, int row, int w, int h) {
       const double dx = w / 2 - x, dy = h / 2 - row;
       return std::trunc(std::sqrt(dx * dx + dy * dy));
     }},
    {"rotation", &CKpImage::HueGradientRotation,
     [](int x, int row, int w, int h) {
       const double dx = w / 2 - x, dy = h / 2 - row;
       return dx == 0 && dy == 0 ? 0.0 : std::atan2(dx, dy) * 360 / 3.14159265358979;
     }},
};

}  // namespace

// Every pixel of every gradient against the plain form, over tiny and odd
// sizes and the ends of the settings: steps of the dialog and of int, hues
// of the dialog and far beyond; on each vector path.
TEST(HueGradient, EveryPixelAsThePlainForm) {
  const int steps[] = {0, 1, 5, 10, 30, -30, 500, 2147483647, -2147483647 - 1};
  const int starts[] = {0, -180, 180, 2147483647, -2147483647 - 1};
  std::vector<std::pair<int, int>> sizes = kptest::SweepSizes();
  sizes.insert(sizes.end(), {{61, 47}, {300, 9}, {8, 200}});
  kptest::ForEachVectorLevel([&] {
    for (const GradientKind& kind : kGradients)
      for (auto [w, h] : sizes)
        for (int step : steps)
          for (int start : starts) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " step " +
                         std::to_string(step) + " start " + std::to_string(start));
            auto img = kptest::PatternWithSource(w, h, static_cast<unsigned>(w + 3 * h));
            (img.get()->*kind.kernel)(step, start);
            bool same = true;
            for (int row = 0; row < h && same; ++row)
              for (int x = 0; x < w && same; ++x) {
                const long long hue = PlainHue(step, kind.position(x, row, w, h), start);
                const Rgb want = PlainHuePixel(GetPixel(img->srcPixels, w, x, row), hue);
                same = GetPixel(img->pixels, w, x, row) == want;
                EXPECT_TRUE(same) << x << "," << row;
              }
          }
  });
}

// The rotation takes the arctangents right of the centre from their mirror
// images on the left: wider pictures, even and odd, against the plain form.
TEST(HueGradient, RotationOnWidePicturesAsThePlainForm) {
  for (auto [w, h] : {std::pair{1000, 301}, std::pair{1001, 300}, std::pair{2, 700}})
    for (int step : {5, 30, -15}) {
      auto img = kptest::PatternWithSource(w, h, static_cast<unsigned>(w + h));
      img->HueGradientRotation(step, 17);
      int differ = 0;
      for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
          const long long hue = PlainHue(step, kGradients[5].position(x, row, w, h), 17);
          differ += GetPixel(img->pixels, w, x, row) != PlainHuePixel(GetPixel(img->srcPixels, w, x, row), hue);
        }
      EXPECT_EQ(differ, 0) << w << "x" << h << " step " << step;
    }
}

TEST(HueModel, SingleHueAsThePlainForm) {
  kptest::ForEachVectorLevel([] {
    for (auto [w, h] : kptest::SweepSizes())
      for (int hue : {0, 1, -180, 180, 359, -32768, 32767}) {
        auto img = kptest::PatternWithSource(w, h, static_cast<unsigned>(w * 2 + h));
        img->SingleHueFilter(static_cast<short>(hue));
        for (int row = 0; row < h; ++row)
          for (int x = 0; x < w; ++x)
            ASSERT_EQ(GetPixel(img->pixels, w, x, row), PlainHuePixel(GetPixel(img->srcPixels, w, x, row), hue))
                << w << "x" << h << " hue " << hue << " at " << x << "," << row;
      }
  });
}

TEST(KernelSweep, ColourFilter) {
  kptest::RunKernelSweep({
      {"TwoColorFilter", [](CKpImage& i) { i.TwoColorFilter(255, 200, 0, 0, 30, 255); }, {}},
      {"SingleHueFilter -180", [](CKpImage& i) { i.SingleHueFilter(-180); }, {}},
      {"SingleHueFilter extreme", [](CKpImage& i) { i.SingleHueFilter(-32768); }, {}},
      {"HueGradientH", [](CKpImage& i) { i.HueGradientH(100, -360); }, {}},
      {"HueGradientV", [](CKpImage& i) { i.HueGradientV(-100, 360); }, {}},
      {"HueGradientLeftDiag", [](CKpImage& i) { i.HueGradientLeftDiag(1, 0); }, {}},
      {"HueGradientRightDiag", [](CKpImage& i) { i.HueGradientRightDiag(2147483647, 2147483647); }, {}},
      {"HueGradientConcentric", [](CKpImage& i) { i.HueGradientConcentric(-2147483647 - 1, 5); }, {}},
      {"HueGradientRotation", [](CKpImage& i) { i.HueGradientRotation(500, 180); }, {}},
      {"HueGradientHexagon 5", [](CKpImage& i) { i.HueGradientHexagon(5, 5, 0); }, {}},
      {"HueGradientHexagon 100", [](CKpImage& i) { i.HueGradientHexagon(100, 50, 180); }, {}},
      {"HueGradientHexagon 2", [](CKpImage& i) { i.HueGradientHexagon(2, 5, 0); }, {}},
      {"HueGradientHexagon 1", [](CKpImage& i) { i.HueGradientHexagon(1, 5, 0); }, {}},
      {"HueGradientHexagon huge", [](CKpImage& i) { i.HueGradientHexagon(1 << 28, 5, 0); }, {}},
  });
}
