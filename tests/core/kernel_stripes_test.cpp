// Stripes, dot densities and half flips.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

constexpr Rgb kInk{1, 2, 3};
constexpr COLORREF kInkRef = RGB(1, 2, 3);

// Every pixel its own colour: red the column, green the buffer row.
Rgb Tag(int x, int row) { return Rgb{BYTE(10 + x), BYTE(100 + row), 200}; }

using Kernel = std::function<void(CKpImage&)>;

// The result drawn as text, the top line first: '#' for the colour, '.' for
// the pixel's own source, otherwise the column and buffer row it came from.
std::vector<std::string> Draw(int width, int height, const Kernel& kernel) {
  auto img = kptest::WithSource(width, height, Tag);
  kernel(*img);
  std::vector<std::string> lines;
  for (int row = height - 1; row >= 0; --row) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      const Rgb p = GetPixel(img->pixels, width, x, row);
      if (p == kInk)
        line += "#";
      else if (p == Tag(x, row))
        line += ".";
      else
        line += std::to_string(p.r - 10) + std::to_string(p.g - 100);
      line += " ";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST(Stripes, PatternsFromTheBottomLeft) {
  struct Case {
    const char* name;
    Kernel kernel;
    std::vector<std::string> want;  // 4 x 3, top line first
  };
  const Case cases[] = {
      {"stripe H", [](CKpImage& i) { i.ColorStripeH(kInkRef); }, {". . . . ", "# # # # ", ". . . . "}},
      {"stripe V", [](CKpImage& i) { i.ColorStripeV(kInkRef); }, {". # . # ", ". # . # ", ". # . # "}},
      {"high", [](CKpImage& i) { i.ColorDensityHigh(kInkRef); }, {". # . # ", "# # # # ", ". # . # "}},
      {"mid", [](CKpImage& i) { i.ColorDensityMid(kInkRef); }, {"# . # . ", ". # . # ", "# . # . "}},
      {"low", [](CKpImage& i) { i.ColorDensityLow(kInkRef); }, {". . . . ", ". # . # ", ". . . . "}},
      {"flip H", [](CKpImage& i) { i.FlipHalfH(); }, {". 22 . 02 ", "31 . 11 . ", ". 20 . 00 "}},
      {"flip V", [](CKpImage& i) { i.FlipHalfV(); }, {". 10 . 30 ", ". . . . ", ". 12 . 32 "}},
      {"flip HV", [](CKpImage& i) { i.FlipHalfHV(); }, {". 20 . 00 ", "31 . 11 . ", ". 22 . 02 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Draw(4, 3, c.kernel), c.want);
  }
}

TEST(Stripes, EdgeCasesOfTheParities) {
  // One row: stripe H and flip V change nothing; one column: stripe V and flip H.
  EXPECT_EQ(Draw(5, 1, [](CKpImage& i) { i.ColorStripeH(kInkRef); }), (std::vector<std::string>{". . . . . "}));
  EXPECT_EQ(Draw(5, 1, [](CKpImage& i) { i.FlipHalfV(); }), (std::vector<std::string>{". . . . . "}));
  EXPECT_EQ(Draw(1, 3, [](CKpImage& i) { i.ColorStripeV(kInkRef); }), (std::vector<std::string>{". ", ". ", ". "}));
  EXPECT_EQ(Draw(1, 3, [](CKpImage& i) { i.FlipHalfH(); }), (std::vector<std::string>{". ", ". ", ". "}));
  // Odd width: the middle column is its own mirror; odd size: so is the centre.
  EXPECT_EQ(Draw(3, 2, [](CKpImage& i) { i.FlipHalfH(); }), (std::vector<std::string>{"21 . 01 ", ". . . "}));
  EXPECT_EQ(Draw(3, 3, [](CKpImage& i) { i.FlipHalfHV(); })[1], "21 . 01 ");
  // Even height: the top line is striped, the bottom line is not.
  EXPECT_EQ(Draw(2, 4, [](CKpImage& i) { i.ColorStripeH(kInkRef); }),
            (std::vector<std::string>{"# # ", ". . ", "# # ", ". . "}));
}

TEST(Stripes, FlipHTwiceRestoresOnlyOddWidths) {
  for (int width : {5, 6}) {
    auto img = kptest::WithSource(width, 3, Tag);
    img->FlipHalfH();
    img->CopyPixelsToSrc();
    img->FlipHalfH();
    bool restored = true;
    for (int row = 0; row < 3; ++row)
      for (int x = 0; x < width; ++x) restored = restored && GetPixel(img->pixels, width, x, row) == Tag(x, row);
    EXPECT_EQ(restored, width % 2 == 1) << width;
  }
}

TEST(Stripes, RowStepsAndTheMissingSource) {
  kptest::FakeHost host;
  auto img = kptest::WithSource(3, 5, Tag);
  img->ColorDensityMid(0xAB010203);  // the top byte is ignored
  EXPECT_EQ(host.pos, 5);
  EXPECT_EQ(GetPixel(img->pixels, 3, 0, 0), (Rgb{3, 2, 1}));
  CKpImage bare;
  bare.width = 2;
  bare.height = 2;
  bare.bytesPerPixel = 3;
  bare.FlipHalfHV();
  EXPECT_EQ(bare.pixels, nullptr);
  EXPECT_EQ(host.pos, 5);
  // No columns: one step per row and nothing written; no rows: no step.
  for (auto [w, h, steps] : {std::tuple{0, 3, 3}, {4, 0, 0}}) {
    CKpImage empty;
    empty.width = w;
    empty.height = h;
    empty.bytesPerPixel = 3;
    empty.pixels = empty.AllocLayer();
    empty.CopyPixelsToSrc();
    host.pos = 0;
    empty.ColorStripeH(kInkRef);
    empty.FlipHalfH();
    EXPECT_EQ(host.pos, 2 * steps);
  }
}

TEST(KernelSweep, Stripes) {
  const COLORREF c = RGB(9, 99, 199);
  kptest::RunKernelSweep({
      {"stripe H", [=](CKpImage& i) { i.ColorStripeH(c); }, {}},
      {"stripe V", [=](CKpImage& i) { i.ColorStripeV(c); }, {}},
      {"density high", [=](CKpImage& i) { i.ColorDensityHigh(c); }, {}},
      {"density mid", [=](CKpImage& i) { i.ColorDensityMid(c); }, {}},
      {"density low", [=](CKpImage& i) { i.ColorDensityLow(c); }, {}},
      {"flip H", [](CKpImage& i) { i.FlipHalfH(); }, {}},
      {"flip V", [](CKpImage& i) { i.FlipHalfV(); }, {}},
      {"flip HV", [](CKpImage& i) { i.FlipHalfHV(); }, {}},
  });
}
