// The directional line tables of the outline, ink and sketch commands.
#include <gtest/gtest.h>

#include <vector>

#include "effects/kernels/directional_lines.h"
#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/test_images.h"

using kp::tables::DirectionalLineTable;
using kp::tables::WeightTable;
using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Directions in the order of a 3 x 3 grid read from the top-left; kCentre has no table.
enum Direction { kUpperLeft, kUp, kUpperRight, kLeft, kCentre, kRight, kLowerLeft, kDown, kLowerRight };

// The first size x size weights in storage order, as the convolution receives them.
std::vector<int> HandedOver(const WeightTable& t) {
  return std::vector<int>(t.weights.begin(), t.weights.begin() + t.size * t.size);
}

// Non-zero cells as (row as displayed from the top, column, weight).
struct Cell {
  int top, column, weight;
  friend bool operator==(const Cell&, const Cell&) = default;
};
std::vector<Cell> Shown(const WeightTable& t) {
  std::vector<Cell> cells;
  for (int top = 0; top < t.size; ++top)
    for (int c = 0; c < t.size; ++c)
      if (const int w = t.at(t.size - 1 - top, c)) cells.push_back({top, c, w});
  return cells;
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// Upper half of the picture (the higher layer rows) white, lower half black.
std::unique_ptr<CKpImage> HalfWhite(int w, int h) {
  // Rows h / 2 and up are white: for h = 8, rows 4 to 7.
  return kptest::MakeImage(w, h, [h](int, int row) { return row >= h / 2 ? kWhite : kBlack; });
}

std::vector<Rgb> Column(const CKpImage& image, int x) {
  std::vector<Rgb> out;
  for (int row = 0; row < image.height; ++row) out.push_back(GetPixel(image.pixels, image.width, x, row));
  return out;
}

}  // namespace

TEST(DirectionalLineTable, WorkedKernelsInTheOrderTheConvolutionTakesThem) {
  EXPECT_EQ(HandedOver(DirectionalLineTable(kUp, 1, 1)), (std::vector<int>{0, -1, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(HandedOver(DirectionalLineTable(kUpperLeft, 1, 1)), (std::vector<int>{0, 0, -1, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(Shown(DirectionalLineTable(kRight, 2, 2)), (std::vector<Cell>{{2, 0, -1}, {2, 1, -1}, {2, 3, 1}, {2, 4, 1}}));
  EXPECT_EQ(Shown(DirectionalLineTable(kUp, 3, 2)),
            (std::vector<Cell>{{0, 3, 1}, {1, 3, 1}, {5, 3, -1}, {6, 3, -1}}));
  EXPECT_EQ(Shown(DirectionalLineTable(kLowerRight, 3, 3)),
            (std::vector<Cell>{{0, 0, -1}, {1, 1, -1}, {2, 2, -1}, {4, 4, 1}, {5, 5, 1}, {6, 6, 1}}));
  EXPECT_EQ(Shown(DirectionalLineTable(kUpperRight, 5, 2)),
            (std::vector<Cell>{{0, 10, 1}, {1, 9, 1}, {9, 1, -1}, {10, 0, -1}}));
  std::vector<Cell> upperLeft;
  for (int i = 0; i < 5; ++i) upperLeft.push_back({i, i, 1});
  for (int i = 6; i < 11; ++i) upperLeft.push_back({i, i, -1});
  EXPECT_EQ(Shown(DirectionalLineTable(kUpperLeft, 5, 5)), upperLeft);
  // Width 1: only the two ends of the ray, on the border.
  EXPECT_EQ(Shown(DirectionalLineTable(kDown, 4, 1)), (std::vector<Cell>{{0, 4, -1}, {8, 4, 1}}));
}

// 8 directions times widths 1..size for sizes 1 to 5 gives 8 x (1 + 2 + 3 + 4 + 5) = 120 usable
// tables. Every other combination, including kCentre and out-of-range values, must be unusable.
TEST(DirectionalLineTable, ExactlyHundredTwentyKernelsEachBalanced) {
  int built = 0;
  for (int direction = -1; direction <= 9; ++direction)
    for (int size = 0; size <= 6; ++size)
      for (int width = -1; width <= 7; ++width) {
        const WeightTable t = DirectionalLineTable(direction, size, width);
        const bool valid = direction >= 0 && direction <= 8 && direction != kCentre && size >= 1 && size <= 5 &&
                           width >= 1 && width <= size;
        SCOPED_TRACE(testing::Message() << direction << " " << size << " " << width);
        ASSERT_EQ(kp::tables::IsUsable(t), valid);
        if (!valid) continue;
        ++built;
        EXPECT_EQ(t.size, 2 * size + 1);
        EXPECT_EQ(t.divisor, 1);
        EXPECT_EQ(t.Sum(), 0);
        // width cells of +1 on one side and width cells of -1 on the other, which is why the sum
        // is 0 and the centre stays empty.
        EXPECT_EQ(Shown(t).size(), static_cast<std::size_t>(2 * width));
        EXPECT_EQ(t.at(size, size), 0);
      }
  EXPECT_EQ(built, 120);
}

TEST(DirectionalLineTable, LinesOnPictures) {
  kptest::FakeHost host;
  // A flat picture: no edge anywhere, black plain and white inverted.
  auto flat = kptest::MakeSolid(9, 7, {90, 140, 30});
  const WeightTable up = DirectionalLineTable(kUp, 1, 1);
  flat->CopyPixelsToSrc();
  flat->Convolve(up.data(), up.size, up.divisor);
  // A flat picture gives zero everywhere, which clamps to black; the inverted form shows it as
  // white.
  EXPECT_EQ(Column(*flat, 4), std::vector<Rgb>(7, kBlack));
  flat->ConvolveInverted(up.data(), up.size, up.divisor);
  EXPECT_EQ(Column(*flat, 4), std::vector<Rgb>(7, kWhite));

  // Brighter upward: "上" answers on the two rows that meet at the boundary,
  // "下" nowhere.
  auto half = HalfWhite(6, 8);
  half->CopyPixelsToSrc();
  half->Convolve(up.data(), up.size, up.divisor);
  std::vector<Rgb> expected(8, kBlack);
  // Rows 3 and 4 each have white one row above and black one row below, a difference of 255; every
  // other row sees equal neighbours.
  expected[3] = expected[4] = kWhite;
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Column(*half, x), expected) << x;
  half->ConvolveInverted(up.data(), up.size, up.divisor);
  std::vector<Rgb> inverted(8, kWhite);
  inverted[3] = inverted[4] = kBlack;
  EXPECT_EQ(Column(*half, 2), inverted);
  const WeightTable down = DirectionalLineTable(kDown, 1, 1);
  half->Convolve(down.data(), down.size, down.divisor);
  // The down table gives -255 at the boundary and 0 elsewhere, so after clamping the whole column
  // is black.
  EXPECT_EQ(Column(*half, 2), std::vector<Rgb>(8, kBlack));
}
