/*
 * Exercises the point set model and what is built on it: selection bookkeeping as points are
 * inserted and deleted, nearest-point search, the edge hexagon and the edge hit test, the slope
 * helpers, the point file's byte layout and its rejection of bad input, and AtomicFile's
 * replace-on-commit writing. Make gives every point the colour 1, 2, 3, so its tests compare
 * positions only. File tests work in a TempDir and count its entries to show that nothing extra is
 * left behind. The last test counts open descriptors under /proc/self/fd, which needs Linux.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <thread>

#include "model/point_file.h"
#include "model/point_set.h"
#include "platform/atomic_file.h"
#include "support/test_images.h"

using kp::PointSet;

namespace {

PointSet Make(const std::vector<POINT>& pts) {
  PointSet s;
  for (const POINT& p : pts) s.AddPoint(p.x, p.y, 1, 2, 3);
  return s;
}

}  // namespace

// AddPoint selects the new point, so index 3 after four adds. DeletePoint returns the new count
// and moves the selection down when an earlier point goes, so it still names (2,2). Removing the
// selected point itself clears the selection to -1. InsertPoint returns the new count and selects
// the inserted index, both when appending at Count() and at the front.
TEST(PointSet, SelectionFollowsItsPoint) {
  PointSet s = Make({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(s.selectedPoint, 3);
  s.selectedPoint = 2;
  EXPECT_EQ(s.DeletePoint(0), 3);
  EXPECT_EQ(s.selectedPoint, 1) << "the same point stays selected";
  EXPECT_EQ(s.points[1], (POINT{2, 2}));
  s.DeletePoint(2);
  EXPECT_EQ(s.selectedPoint, 1) << "a later point's removal leaves the selection";
  s.DeletePoint(1);
  EXPECT_EQ(s.selectedPoint, -1) << "the selected point itself";
  EXPECT_EQ(s.InsertPoint(9, 9, 4, 5, 6, s.Count()), 2);
  EXPECT_EQ(s.selectedPoint, 1);
  EXPECT_EQ(s.points.back(), (POINT{9, 9}));
  EXPECT_EQ(s.pointBlue.back(), 6);
  s.InsertPoint(7, 7, 0, 0, 0, 0);
  EXPECT_EQ(s.points.front(), (POINT{7, 7}));
  EXPECT_EQ(s.selectedPoint, 0);
  s.RemoveAllPoints();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.selectedPoint, -1);
  EXPECT_TRUE(s.pointRed.empty() && s.pointGreen.empty() && s.pointBlue.empty());
}

// Ties keep the lower index: (3,4) and (-3,4) both lie 5 from the origin, giving 1. With no other
// point within reach the search returns its own index. The reach ends between 3161 and 3163.
// Points at INT_MAX and INT_MIN must not produce false hits.
TEST(PointSet, NearestPoint) {
  const PointSet s = Make({{0, 0}, {3, 4}, {-3, 4}, {4000, 0}, {INT_MAX, INT_MIN}});
  EXPECT_EQ(s.FindNearestPoint(0), 1) << "equal distances keep the lower index";
  EXPECT_EQ(s.FindNearestPoint(3), 3) << "nothing within reach: itself";
  EXPECT_EQ(s.FindNearestPoint(4), 4);
  EXPECT_EQ(Make({{0, 0}, {3161, 0}, {INT_MIN, INT_MAX}}).FindNearestPoint(0), 1);
  EXPECT_EQ(Make({{0, 0}, {3163, 0}}).FindNearestPoint(0), 0);
  EXPECT_EQ(Make({{5, 5}}).FindNearestPoint(0), 0);
}

TEST(EdgeHexagon, HorizontalAndVerticalBands) {
  const std::vector<POINT> h = {{10, 10}, {20, 10}};
  // For the edge (10,10)-(20,10) at tolerance 1, the cases show rows 8..11 and columns 10..19
  // covered, with x = 20 excluded.
  const auto hex = kp::BuildEdgeHexagon(h, 0, 1);
  const struct {
    int x, y;
    bool in;
  } cases[] = {{15, 8, true},  {15, 11, true},  {10, 10, true}, {19, 10, true},
               {15, 7, false}, {15, 12, false}, {9, 10, false}, {20, 10, false}};
  for (const auto& c : cases) EXPECT_EQ(hex.Contains(c.x, c.y), c.in) << c.x << "," << c.y;

  const std::vector<POINT> v = {{5, 0}, {5, 30}};
  // At tolerance 2 the vertical edge at x = 5 covers columns 2..7.
  const auto vert = kp::BuildEdgeHexagon(v, 0, 2);
  EXPECT_TRUE(vert.Contains(2, 15));
  EXPECT_TRUE(vert.Contains(7, 15));
  EXPECT_FALSE(vert.Contains(1, 15));
  EXPECT_FALSE(vert.Contains(8, 15));
}

TEST(EdgeHexagon, SlopedEdgeCornersLieJustBeyondTheTolerance) {
  const std::vector<POINT> pts = {{0, 0}, {40, 10}, {10, 50}};
  for (int i = 0; i < 3; ++i)
    for (int a : {1, 4, 9}) {
      const auto hex = kp::BuildEdgeHexagon(pts, i, a);
      // corners[4] is P, and corners 3 and 5 flank it. Each lies farther than a from P, but no
      // farther than a + 2.
      const auto P = hex.corners[4];
      for (int k : {3, 5}) {
        const auto A = hex.corners[k];
        const std::int64_t d = (A.x - P.x) * (A.x - P.x) + (A.y - P.y) * (A.y - P.y);
        EXPECT_GT(d, a * a);
        EXPECT_LE(d, (a + 2) * (a + 2));
      }
      // A point on the middle of the edge is inside.
      const POINT p = pts[i], q = pts[(i + 1) % 3];
      EXPECT_TRUE(hex.Contains((p.x + q.x) / 2, (p.y + q.y) / 2)) << i << " " << a;
    }
}

TEST(EdgeHexagon, FarEdgesKeepTheirCornersOnTheNormal) {
  // Beyond the int range the corners continue the walk instead of sticking
  // at the range's end: each lies just beyond the tolerance from P, on the
  // normal through P (off it by at most the truncation), one on each side of
  // the edge; the far corners are the same offsets from Q.
  const std::vector<std::vector<POINT>> edges = {
      {{INT_MAX - 3, INT_MAX - 2}, {INT_MAX - 40, INT_MAX - 30}},  // steep normal, walks past INT_MAX
      {{INT_MAX - 3, INT_MAX - 2}, {INT_MAX - 10, INT_MAX - 60}},  // shallow normal
      {{INT_MIN + 2, INT_MIN + 1}, {INT_MIN + 50, INT_MIN + 9}},
  };
  for (const auto& pts : edges) {
    const POINT P = pts[0], Q = pts[1];
    // The edge vector is taken in 64 bits so that the products below, formed from coordinates near
    // the int limits, do not overflow.
    const std::int64_t ex = static_cast<std::int64_t>(Q.x) - P.x, ey = static_cast<std::int64_t>(Q.y) - P.y;
    const double length = std::hypot(static_cast<double>(ex), static_cast<double>(ey));
    const auto hex = kp::BuildEdgeHexagon(pts, 0, 12);
    int sides[2] = {};
    for (int n = 0; n < 2; ++n) {
      const int k = n == 0 ? 3 : 5;
      const auto A = hex.corners[k];
      const std::int64_t dx = A.x - P.x, dy = A.y - P.y;
      EXPECT_GT(dx * dx + dy * dy, 144) << k;
      EXPECT_LE(dx * dx + dy * dy, 14 * 14) << k;
      // Dividing the dot product with the edge vector by the edge length gives the distance along
      // the edge. At most 1.5 keeps the corner on the normal.
      EXPECT_LE(std::abs(static_cast<double>(dx * ex + dy * ey)) / length, 1.5) << k << ": off the normal";
      // The sign of the cross product tells which side of the edge the corner lies on.
      const std::int64_t cross = dx * ey - dy * ex;
      sides[n] = cross > 0 ? 1 : cross < 0 ? -1 : 0;
      // Corner 2 pairs with 3 and corner 0 with 5, at the same offsets from Q as from P.
      const auto far = hex.corners[k == 3 ? 2 : 0];
      EXPECT_EQ(far.x - Q.x, dx) << k;
      EXPECT_EQ(far.y - Q.y, dy) << k;
    }
    EXPECT_EQ(sides[0] * sides[1], -1) << "one corner on each side of the edge";
    // The midpoint is summed in 64 bits, since two coordinates near INT_MAX overflow an int.
    EXPECT_TRUE(hex.Contains((static_cast<std::int64_t>(P.x) + Q.x) / 2, (static_cast<std::int64_t>(P.y) + Q.y) / 2));
  }
}

// HitTestEdge returns the hit edge's index or -1. A hit leaves edgeWidth alone. A miss writes a
// width from the sensitivity: 15 for 10, 7 for both 1 and 2, 85 for 80, and kMaxEdgeSensitivity +
// 5 for INT_MAX.
TEST(HitTestEdge, TolerancesAndOrder) {
  int edgeWidth = -99;
  const std::vector<POINT> one = {{5, 5}};
  EXPECT_EQ(kp::HitTestEdge(one, 5, 5, 10, edgeWidth), -1) << "a zero-length edge is never hit";
  EXPECT_EQ(edgeWidth, 15);

  const std::vector<POINT> two = {{0, 0}, {30, 0}};
  // Two points give the edges 0-1 and 1-0 over one segment, and the lower index wins.
  EXPECT_EQ(kp::HitTestEdge(two, 10, 1, 10, edgeWidth), 0) << "the same segment twice: edge 0";

  // Edges 2 and 5 lie on the same line.
  const std::vector<POINT> pts = {{50, 20}, {50, 0}, {50, 20}, {0, 20}, {0, 40}, {0, 20}};
  // Edge 2 runs (50,20)-(0,20) and edge 5 runs (0,20)-(50,20). With the same distance to both, the
  // lower index wins.
  EXPECT_EQ(kp::HitTestEdge(pts, 25, 20, 10, edgeWidth), 2);

  // Narrower tolerance wins over a lower index.
  const std::vector<POINT> near = {{0, 0}, {100, 0}, {100, 6}, {0, 6}};
  // (50,5) is 5 from edge 0 but only 1 from edge 2 along y = 6, so the closer edge wins despite
  // its higher index.
  EXPECT_EQ(kp::HitTestEdge(near, 50, 5, 10, edgeWidth), 2);

  edgeWidth = 3;
  // A point 1 from the segment is hit at sensitivity 10. At distance 2 it is missed at
  // sensitivities 1 and 2 and hit at 3.
  EXPECT_EQ(kp::HitTestEdge(two, 10, 1, 10, edgeWidth), 0);
  EXPECT_EQ(edgeWidth, 3) << "a hit leaves the width alone";
  for (int s : {1, 2}) {
    EXPECT_EQ(kp::HitTestEdge(two, 10, 2, s, edgeWidth), -1) << "only tolerance 1 is tried";
    EXPECT_EQ(edgeWidth, 7);
  }
  EXPECT_EQ(kp::HitTestEdge(two, 10, 2, 3, edgeWidth), 0);

  // Edges spanning the whole int range must be measured without overflow: the origin lies on the
  // diagonal, and (0,100) lies off every edge.
  const std::vector<POINT> far = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MAX, INT_MIN}};
  EXPECT_EQ(kp::HitTestEdge(far, 0, 0, 10, edgeWidth), 0) << "the diagonal through the origin";
  EXPECT_EQ(kp::HitTestEdge(far, 0, 100, 10, edgeWidth), -1);

  // Sensitivities beyond the slider's range: 80 is taken as it is, an absurd
  // one only up to the limit.
  EXPECT_EQ(kp::HitTestEdge(two, 10, 70, 80, edgeWidth), 0);
  EXPECT_EQ(kp::HitTestEdge(two, 10, 90, 80, edgeWidth), -1);
  EXPECT_EQ(edgeWidth, 85);
  EXPECT_EQ(kp::HitTestEdge(two, 10, 5000, INT_MAX, edgeWidth), -1);
  EXPECT_EQ(edgeWidth, kp::kMaxEdgeSensitivity + 5);
}

TEST(Slopes, ZeroForAxisParallelLines) {
  EXPECT_EQ(kp::LineSlope(0, 0, 0, 5), 0.0);
  EXPECT_EQ(kp::LineSlope(0, 3, 7, 3), 0.0);
  EXPECT_DOUBLE_EQ(kp::LineSlope(0, 0, 2, 4), 2.0);
  EXPECT_DOUBLE_EQ(kp::NormalSlope(0, 0, 2, 4), -0.5);
  EXPECT_EQ(kp::NormalSlope(0, 3, 7, 3), 0.0);
  EXPECT_DOUBLE_EQ(kp::LineIntercept(2.0, 3, 10), 4.0);
}

TEST(PointFile, TheFortyOneByteExample) {
  PointSet s;
  s.AddPoint(10, 20, 255, 255, 255);
  s.AddPoint(30, 40, 255, 0, 0);
  s.AddPoint(50, 60, 0, 0, 255);
  // Layout: the magic bytes, then a 4-byte little-endian count, then each x and y as 4-byte
  // little-endian, then all reds, all greens and all blues, one byte each. For 3 points that is 8
  // + 24 + 9 = 41 bytes.
  const std::vector<BYTE> fixed = {'I', 'J', 'I', 'E', 3, 0, 0, 0,                       // magic, count
                                   10,  0,   0,   0,   20, 0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0,  // (10, 20), (30, 40)
                                   50,  0,   0,   0,   60, 0, 0, 0,                          // (50, 60)
                                   0xFF, 0xFF, 0,  0xFF, 0, 0, 0xFF, 0, 0xFF};              // red, green, blue
  ASSERT_EQ(fixed.size(), 41u);
  EXPECT_EQ(kp::EncodePointFile(s), fixed);

  kptest::TempDir dir;
  ASSERT_TRUE(kp::WritePointFile(dir.File("a.pts"), s));
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("a.pts")), fixed);
  kp::PointFileError err;
  auto back = kp::ReadPointFile(dir.File("a.pts"), err);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->points, s.points);
  EXPECT_EQ(back->pointGreen, s.pointGreen);
  // A read-back set has no selection.
  EXPECT_EQ(back->selectedPoint, -1);
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "a.pts") << "no temporary left";
}

TEST(PointFile, EmptySetAndFarPoints) {
  PointSet empty;
  // An empty set encodes as the magic and the count only, 8 bytes.
  EXPECT_EQ(kp::EncodePointFile(empty).size(), 8u);
  auto e = kp::DecodePointFile(kp::EncodePointFile(empty));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Count(), 0);
  // Extreme and large coordinates must round-trip unchanged.
  PointSet far = Make({{INT_MIN, INT_MAX}, {-5, 100000}});
  auto f = kp::DecodePointFile(kp::EncodePointFile(far));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->points, far.points);
}

// Each bad input fails in both DecodePointFile and ReadPointFile with invalidFormat. A file one
// byte short or one byte long both fail, so the length must match the count exactly.
TEST(PointFile, BadFilesAreRefusedWhole) {
  const std::vector<BYTE> good = kp::EncodePointFile(Make({{1, 2}, {3, 4}}));
  std::vector<std::pair<std::string, std::vector<BYTE>>> bad = {
      {"empty", {}},
      {"magic only", {'I', 'J', 'I', 'E'}},
      {"reversed magic", {'E', 'I', 'J', 'I', 0, 0, 0, 0}},
      {"negative count", {'I', 'J', 'I', 'E', 0xFF, 0xFF, 0xFF, 0xFF}},
      {"count beyond the file", {'I', 'J', 'I', 'E', 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  bad.push_back({"truncated", std::vector<BYTE>(good.begin(), good.end() - 1)});
  auto longer = good;
  longer.push_back(0);
  bad.push_back({"trailing byte", longer});
  kptest::TempDir dir;
  for (const auto& [what, bytes] : bad) {
    EXPECT_FALSE(kp::DecodePointFile(bytes)) << what;
    kptest::WriteFileBytes(dir.File("bad.pts"), bytes);
    kp::PointFileError err;
    EXPECT_FALSE(kp::ReadPointFile(dir.File("bad.pts"), err)) << what;
    EXPECT_EQ(err, kp::PointFileError::invalidFormat) << what;
  }
  kp::PointFileError err;
  // A missing file, a directory and a FIFO all report cannotOpen rather than invalidFormat.
  EXPECT_FALSE(kp::ReadPointFile(dir.File("missing.pts"), err));
  EXPECT_EQ(err, kp::PointFileError::cannotOpen);
  // Neither a folder nor a pipe is read (a pipe without a writer would block).
  std::filesystem::create_directory(dir.File("folder.pts"));
  EXPECT_FALSE(kp::ReadPointFile(dir.File("folder.pts"), err));
  EXPECT_EQ(err, kp::PointFileError::cannotOpen);
  ASSERT_EQ(::mkfifo(dir.File("pipe.pts").c_str(), 0600), 0);
  EXPECT_FALSE(kp::ReadPointFile(dir.File("pipe.pts"), err));
  EXPECT_EQ(err, kp::PointFileError::cannotOpen);
}

TEST(AtomicFile, FailureKeepsTheOldFile) {
  kptest::TempDir dir;
  kptest::WriteFileBytes(dir.File("x.pts"), {1, 2, 3});
  {
    // Bytes written without Commit never reach the target: the old contents stay, and the folder
    // still holds one entry.
    kp::AtomicFile f(dir.File("x.pts"));
    ASSERT_TRUE(f.ok());
    std::fputs("partial", f.file());
    // Not committed: as if the writer failed half-way.
  }
  EXPECT_EQ(kptest::ReadFileBytes(dir.File("x.pts")), (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // A target in a folder that does not exist makes WritePointFile fail.
  EXPECT_FALSE(kp::WritePointFile(dir.File("no-such-folder/y.pts"), PointSet{}));
}

// Every way of reaching the disk gives the complete file, also when the
// writer is slow enough for the writes to be started while it goes on.
TEST(AtomicFile, EveryFlushWritesTheWholeFile) {
  kptest::TempDir dir;
  // 3 MiB in 64 KiB chunks. The writer sleeps every MiB, and under Flush::later it starts the disk
  // writes at those points, while the writing goes on.
  std::vector<BYTE> data(3 << 20);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i * 7 + i / 4099);
  for (kp::AtomicFile::Flush flush : {kp::AtomicFile::Flush::each, kp::AtomicFile::Flush::later, kp::AtomicFile::Flush::never}) {
    const std::string path = dir.File("f" + std::to_string(static_cast<int>(flush)));
    kptest::WriteFileBytes(path, {9});
    {
      kp::AtomicFile f(path, flush);
      ASSERT_TRUE(f.ok());
      for (std::size_t at = 0; at < data.size(); at += 1 << 16) {
        ASSERT_EQ(std::fwrite(data.data() + at, 1, 1 << 16, f.file()), std::size_t{1} << 16);
        if (at % (1 << 20) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(12));
        if (at % (1 << 20) == 0 && flush == kp::AtomicFile::Flush::later) ASSERT_TRUE(f.BeginDiskWrites());
      }
      ASSERT_TRUE(f.Commit());
    }
    // Whatever the flush mode, the committed file holds the whole buffer.
    EXPECT_EQ(kptest::ReadFileBytes(path), data) << static_cast<int>(flush);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no partial file left";
}

namespace {

std::ptrdiff_t OpenDescriptors() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

}  // namespace

// Replaced files are let go on another thread: more replacements than it
// queues, each visible at once, none leaking a descriptor, and a reader of
// the old file still reading the old bytes.
TEST(AtomicFile, ReplacedFilesAreLetGo) {
  kptest::TempDir dir;
  const std::string path = dir.File("r.jpg");
  kptest::WriteFileBytes(path, {1, 2, 3});
  std::FILE* reader = std::fopen(path.c_str(), "rb");
  ASSERT_NE(reader, nullptr);
  // Releasing first drops anything queued by earlier tests, so the descriptor count taken next is
  // the baseline.
  kp::ReleaseReplacedFiles();
  const std::ptrdiff_t before = OpenDescriptors();
  for (int i = 0; i < 300; ++i) {
    const std::vector<BYTE> bytes(1000 + i, static_cast<BYTE>(i));
    const auto flush = i % 3 == 0 ? kp::AtomicFile::Flush::each : i % 3 == 1 ? kp::AtomicFile::Flush::later
                                                                            : kp::AtomicFile::Flush::never;
    kp::AtomicFile f(path, flush);
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f.file()), bytes.size());
    ASSERT_TRUE(f.Commit());
    // Each commit must show its own bytes at once. The sizes run 1000..1299, so each file differs
    // from the one before.
    ASSERT_EQ(kptest::ReadFileBytes(path), bytes) << i;
  }
  // Releasing again lets go of the replaced files still queued, so the descriptor count must come
  // back to the baseline.
  kp::ReleaseReplacedFiles();
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  BYTE old[4] = {};
  // The reader opened before the replacements still reads the original three bytes.
  EXPECT_EQ(std::fread(old, 1, 4, reader), 3u);
  EXPECT_EQ(old[2], 3);
  std::fclose(reader);
}
