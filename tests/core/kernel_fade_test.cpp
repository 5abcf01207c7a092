// Fade-outs toward an edge or outward from a centre.
#include <gtest/gtest.h>

#include <string>

#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"

using kptest::GetPixel;
using kptest::Grey;
using kptest::Rgb;

namespace {

enum class Dir { Right, Left, Down, Up };

void RunFade(CKpImage& img, Dir dir, COLORREF colour, double bias) {
  switch (dir) {
    case Dir::Right:
      img.FadeOutRight(colour, bias);
      break;
    case Dir::Left:
      img.FadeOutLeft(colour, bias);
      break;
    case Dir::Down:
      img.FadeOutDown(colour, bias);
      break;
    case Dir::Up:
      img.FadeOutUp(colour, bias);
      break;
  }
}

}  // namespace

TEST(Fade, WorkedExamples) {
  struct Case {
    const char* name;
    Dir dir;
    int width, height;
    double bias;
    Rgb source;
    COLORREF colour;
    int x, row;
    Rgb want;
  };
  const Case cases[] = {
      // Column 5 of width 11 at bias 0.5: (s + k) / 2 truncated.
      {"right, middle", Dir::Right, 11, 2, 0.5, {100, 0, 37}, RGB(201, 255, 38), 5, 1, {150, 127, 37}},
      // Width 100 at bias 0.5: S = 49 for 49.5, so column 0 is s x 49.5 / 49.
      {"right, column 0", Dir::Right, 100, 1, 0.5, {98, 100, 255}, RGB(7, 7, 7), 0, 0, {99, 101, 255}},
      {"right, right column", Dir::Right, 11, 1, 0.5, {98, 100, 255}, RGB(7, 8, 9), 10, 0, {7, 8, 9}},
      {"left, left column", Dir::Left, 11, 1, 0.5, {98, 100, 255}, RGB(7, 8, 9), 0, 0, {7, 8, 9}},
      {"left, right column", Dir::Left, 11, 1, 0.5, {98, 100, 255}, RGB(7, 8, 9), 10, 0, {98, 100, 255}},
      // Vertical fades: row 0 is the bottom line.
      {"down, bottom line", Dir::Down, 2, 11, 0.5, {98, 100, 255}, RGB(7, 8, 9), 1, 0, {7, 8, 9}},
      {"down, top line", Dir::Down, 2, 11, 0.5, {98, 100, 255}, RGB(7, 8, 9), 1, 10, {98, 100, 255}},
      {"down, middle", Dir::Down, 2, 11, 0.5, {100, 0, 37}, RGB(201, 255, 38), 0, 5, {150, 127, 37}},
      {"up, top line", Dir::Up, 2, 11, 0.5, {98, 100, 255}, RGB(7, 8, 9), 0, 10, {7, 8, 9}},
      {"up, bottom line", Dir::Up, 2, 11, 0.5, {98, 100, 255}, RGB(7, 8, 9), 0, 0, {98, 100, 255}},
      // A larger bias narrows the coloured part of a right fade: at bias 1 only
      // the right column is coloured.
      {"right, bias 1", Dir::Right, 11, 1, 1.0, {98, 100, 255}, RGB(7, 8, 9), 9, 0, {98, 100, 255}},
      {"right, bias 1, end", Dir::Right, 11, 1, 1.0, {98, 100, 255}, RGB(7, 8, 9), 10, 0, {7, 8, 9}},
      // Zero weight sums: the ends keep their own side, a single line mixes evenly.
      {"right, bias 0, column 0", Dir::Right, 11, 1, 0.0, {98, 100, 255}, RGB(7, 8, 9), 0, 0, {98, 100, 255}},
      {"right, one column", Dir::Right, 1, 3, 0.5, {100, 0, 37}, RGB(201, 255, 38), 0, 2, {150, 127, 37}},
      {"down, one row", Dir::Down, 3, 1, 0.5, {100, 0, 37}, RGB(201, 255, 38), 2, 0, {150, 127, 37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = kptest::SolidWithSource(c.width, c.height, c.source);
    RunFade(*img, c.dir, c.colour, c.bias);
    EXPECT_EQ(GetPixel(img->pixels, c.width, c.x, c.row), c.want);
  }
}

TEST(Fade, CircleKeepsTheCentreAndOvershootsAtTheCorners) {
  // 101 x 101 centred at (50, 50): R = 70, the corners lie 70.71 away.
  auto img = kptest::WithSource(101, 101, [](int x, int row) {
    return x == 50 && row == 50 ? Rgb{1, 2, 3} : Rgb{0, 255, 100};
  });
  kptest::FakeHost host;
  img->FadeOutCircle(RGB(255, 0, 200), 50, 50, 1.0);
  EXPECT_EQ(host.pos, 101);
  EXPECT_EQ(GetPixel(img->pixels, 101, 50, 50), (Rgb{1, 2, 3}));
  // (s (R - D) + k D) / R: 257.6 -> 255, -2.6 -> 0, 201.0 -> 201.
  for (auto [x, row] : {std::pair{0, 0}, {100, 0}, {0, 100}, {100, 100}})
    EXPECT_EQ(GetPixel(img->pixels, 101, x, row), (Rgb{255, 0, 201}));
  // One pixel: R is 0 and the pixel keeps its source.
  auto one = kptest::SolidWithSource(1, 1, {9, 8, 7});
  one->FadeOutCircle(RGB(255, 255, 255), 0, 0, 1.0);
  EXPECT_EQ(GetPixel(one->pixels, 1, 0, 0), (Rgb{9, 8, 7}));
}

TEST(KernelSweep, Fades) {
  std::vector<kptest::SweepCase> cases;
  const COLORREF colour = RGB(10, 200, 90);
  for (double bias : {0.0, 0.5, 1.0}) {
    for (Dir dir : {Dir::Right, Dir::Left, Dir::Down, Dir::Up})
      cases.push_back({"fade " + std::to_string(static_cast<int>(dir)) + " bias " + std::to_string(bias),
                       [=](CKpImage& i) { RunFade(i, dir, colour, bias); },
                       {}});
  }
  for (double spread : {0.5, 1.0, 1.5})
    cases.push_back({"circle spread " + std::to_string(spread),
                     [=](CKpImage& i) { i.FadeOutCircle(colour, i.width / 2, i.height / 2, spread); },
                     {}});
  kptest::RunKernelSweep(cases);
}
