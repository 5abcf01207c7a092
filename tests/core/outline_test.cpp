// The point set in the layers' buffer rows, as repaint and the crop saves
// take it.
#include "model/outline.h"

#include <gtest/gtest.h>

#include <climits>

TEST(BufferOutline, RowsFlipIntoTheBufferAndTheBoxFollows) {
  const kp::BufferOutline outline({{2, 0}, {9, 1}, {5, 7}}, 8);
  EXPECT_EQ(outline.points, (std::vector<POINT>{{2, 7}, {9, 6}, {5, 0}}));
  EXPECT_EQ(outline.box, (RECT{2, 0, 9, 7}));
  // The picture's top row is the buffer's last row.
  EXPECT_TRUE(outline.region.Contains(5, 5));
  EXPECT_FALSE(outline.region.Contains(5, 6));
}

TEST(BufferOutline, RowsBeyondTheIntRangeAreClamped) {
  const kp::BufferOutline outline({{0, INT_MIN}, {4, INT_MAX}, {-3, 0}}, 100);
  EXPECT_EQ(outline.points[0].y, INT_MAX);
  EXPECT_EQ(outline.points[1].y, 100 - 1 - INT_MAX);
  EXPECT_EQ(outline.points[2].y, 99);
}

TEST(BoundingBox, NoPointsGiveAnEmptyBox) { EXPECT_EQ(kp::BoundingBox({}), RECT{}); }
