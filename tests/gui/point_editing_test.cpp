#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "app/Profile.h"
#include "support/point_fixture.h"

using kptest::Centre;
using kptest::Left;
using kptest::MessageBoxRecorder;
using kptest::Right;
using kptest::RunIn;
using kptest::ShellTest;

namespace {

std::vector<POINT> Points() { return g_pDoc->pointSet.points; }

void AddPoints(const std::vector<POINT>& points) {
  for (const POINT& p : points) g_pDoc->AddPoint(p.x, p.y, 255, 255, 255);
}

// The client position of a point's marker centre in a pane.
QPoint MarkerAt(CImagePane* pane, int index) { return pane->GetPointMarkerRect(index).topLeft() + QPoint(5, 5); }

void SendKey(CImagePane* pane, QEvent::Type type, int key, bool autoRepeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(pane, &event);
}

void Scroll(CImagePane* pane, int x, int y) {
  pane->horizontalScrollBar()->setValue(x);
  pane->verticalScrollBar()->setValue(y);
  ASSERT_EQ(pane->GetScrollPosition(), QPoint(x, y));
}

using PointEditingTest = ShellTest;

}  // namespace

TEST_F(PointEditingTest, ClickSelectsTheLowestMarkerAndClearsElsewhere) {
  kptest::SetPictures(200, 150);
  AddPoints({{50, 50}, {53, 52}, {150, 100}});
  kptest::Click(Left(), QPoint(52, 51));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 0) << "overlapping markers: the lower index";
  kptest::Click(Centre(), QPoint(151, 99));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 2);
  // Hidden markers are hit all the same.
  ASSERT_TRUE(RunIn(Right(), ID_RIGHT_HIDE_POINTS));
  kptest::Click(Right(), QPoint(56, 55));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 1);
  kptest::Click(Right(), QPoint(10, 140));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), -1) << "a click on nothing clears the selection";
  EXPECT_EQ(Points().size(), 3u);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the release gives the mouse back";

  // While another window holds the mouse, a click does nothing.
  Centre()->SetCapture();
  kptest::Press(Left(), QPoint(50, 50));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), -1);
  Centre()->ReleaseCapture();
}

TEST_F(PointEditingTest, ClickOnAnEdgeInsertsAPointThatCanBeDraggedAtOnce) {
  kptest::SetPictures(200, 150);
  g_pDoc->pointColor = {10, 20, 30};
  AddPoints({{20, 100}, {180, 100}});
  kptest::Click(Right(), QPoint(100, 102));
  EXPECT_EQ(Points().size(), 2u) << "two points make no polygon to insert into";
  EXPECT_EQ(g_pView->edgeInserted, 0);

  AddPoints({{100, 20}});
  kptest::Press(Right(), QPoint(100, 103));
  ASSERT_EQ(Points().size(), 4u);
  EXPECT_EQ(Points()[1], (POINT{100, 103})) << "between the ends of edge 0";
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 1);
  EXPECT_EQ(g_pDoc->pointSet.pointGreen[1], 20) << "new points take the point colour";
  EXPECT_EQ(g_pView->edgeInserted, 1);
  kptest::Move(Right(), QPoint(100, 130));
  kptest::Release(Right(), QPoint(100, 130));
  EXPECT_EQ(Points()[1], (POINT{100, 130}));

  // A click far from every edge (beyond the sensitivity) inserts nothing.
  kptest::Click(Right(), QPoint(100, 60));
  EXPECT_EQ(Points().size(), 4u);
  g_pDoc->addPointSensitivity = 40;
  kptest::Click(Right(), QPoint(100, 60));
  EXPECT_EQ(Points().size(), 5u) << "a wider sensitivity reaches the edge";
}

TEST_F(PointEditingTest, DoubleClickAppendsExceptOnAnEdgeOrAfterAnInsertion) {
  // No picture is needed.
  kptest::Click(Left(), QPoint(30, 40));
  QTest::mouseDClick(Left()->viewport(), Qt::LeftButton, {}, QPoint(30, 40));
  EXPECT_EQ(g_pView->inDoubleClick, 1);
  ASSERT_EQ(Points().size(), 1u);
  EXPECT_EQ(Points()[0], (POINT{30, 40}));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 0);
  kptest::Release(Left(), QPoint(30, 40));
  EXPECT_EQ(g_pView->inDoubleClick, 0) << "the release ends the double-click";

  kptest::DoubleClick(Centre(), QPoint(130, 40));
  g_pDoc->edgeWidth = 0;
  kptest::DoubleClick(Left(), QPoint(80, 41));
  EXPECT_EQ(Points().size(), 2u) << "on an edge nothing is appended";
  EXPECT_EQ(g_pDoc->edgeWidth, 0) << "a hit leaves the width";
  kptest::DoubleClick(Right(), QPoint(80, 120));
  EXPECT_EQ(Points(), (std::vector<POINT>{{30, 40}, {130, 40}, {80, 120}}));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 2);
  EXPECT_EQ(g_pDoc->edgeWidth, 15) << "set by the miss";

  // With three points the first click of a double-click on an edge inserts
  // there; from then on double-clicks append nothing.
  kptest::DoubleClick(Left(), QPoint(80, 41));
  ASSERT_EQ(Points().size(), 4u);
  EXPECT_EQ(Points()[1], (POINT{80, 41}));
  kptest::DoubleClick(Left(), QPoint(200, 200));
  EXPECT_EQ(Points().size(), 4u);
  ASSERT_TRUE(RunIn(Left(), ID_DELETE_ALL_POINTS));
  EXPECT_EQ(g_pView->edgeInserted, 0);
  kptest::DoubleClick(Left(), QPoint(200, 200));
  EXPECT_EQ(Points().size(), 1u);
}

TEST_F(PointEditingTest, DragFollowsEachPanesZoomAndScrollAndLeavesThePicture) {
  kptest::SetPictures(1000, 800);
  AddPoints({{500, 400}, {700, 100}});
  ASSERT_TRUE(RunIn(Left(), ID_LEFT_FIT));
  kptest::Settle();
  const float z = Left()->zoom;
  ASSERT_LT(z, 1.0f);
  kptest::Press(Left(), MarkerAt(Left(), 0));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 0);
  kptest::Move(Left(), QPoint(10, 20));
  EXPECT_EQ(Points()[0], (POINT{int(10 / z), int(20 / z)}));
  kptest::Move(Left(), QPoint(-30, -45));
  EXPECT_EQ(Points()[0], (POINT{int(-30 / z), int(-45 / z)})) << "outside the picture, truncated toward zero";
  kptest::Release(Left(), QPoint(-30, -45));
  kptest::Move(Left(), QPoint(50, 50));
  EXPECT_EQ(Points()[0], (POINT{int(-30 / z), int(-45 / z)})) << "without the button the point stays";

  // 1:1 with a scroll position.
  Scroll(Centre(), 600, 50);
  kptest::Drag(Centre(), MarkerAt(Centre(), 1), MarkerAt(Centre(), 1) + QPoint(7, -3));
  EXPECT_EQ(Points()[1], (POINT{707, 97}));
  EXPECT_EQ(Points()[0], (POINT{int(-30 / z), int(-45 / z)}));
}

TEST_F(PointEditingTest, ArrowKeysMovePixelByPixelAtOneToOneAndAskInFitMode) {
  kptest::SetPictures(1500, 1500);
  AddPoints({{300, 200}, {310, 260}});
  Scroll(Right(), 100, 40);
  kptest::Click(Right(), MarkerAt(Right(), 0));
  ASSERT_EQ(g_pDoc->GetSelectedPoint(), 0);

  SendKey(Right(), QEvent::KeyPress, Qt::Key_Right);
  EXPECT_EQ(Points()[0], (POINT{301, 200}));
  EXPECT_EQ(Right()->keyDrag, 1);
  EXPECT_TRUE(Right()->HasCapture());
  // A held key repeats its press; the repeated release is no release.
  SendKey(Right(), QEvent::KeyRelease, Qt::Key_Right, true);
  SendKey(Right(), QEvent::KeyPress, Qt::Key_Right, true);
  EXPECT_EQ(Points()[0], (POINT{302, 200}));
  EXPECT_EQ(Right()->keyDrag, 1);
  // Mouse moves are ignored while a key moves the point.
  kptest::Move(Right(), QPoint(5, 5));
  EXPECT_EQ(Points()[0], (POINT{302, 200}));
  for (int key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left})
    SendKey(Right(), QEvent::KeyPress, key);
  EXPECT_EQ(Points()[0], (POINT{299, 199}));
  SendKey(Right(), QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_EQ(Right()->keyDrag, 0);
  EXPECT_FALSE(Right()->HasCapture());
  EXPECT_EQ(Right()->GetScrollPosition(), QPoint(100, 40)) << "the keys moved the point, not the view";
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 0);

  // Fit mode: the question, and the point does not move.
  ASSERT_TRUE(RunIn(Left(), ID_LEFT_FIT));
  {
    MessageBoxRecorder boxes(IDNO);
    SendKey(Left(), QEvent::KeyPress, Qt::Key_A);
    EXPECT_TRUE(boxes.texts.empty()) << "not an arrow key";
    SendKey(Left(), QEvent::KeyPress, Qt::Key_Down);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0],
              "ポイントが選択された状態で矢印キーが押されました。\n"
              "矢印キーによるポイントの移動は等倍表示の時に限られます。\n"
              "等倍表示に切り替えますか？");
    EXPECT_EQ(boxes.types[0], MB_YESNO);
    EXPECT_EQ(Left()->fitToWindow, 1) << "No keeps the mode";
  }
  {
    MessageBoxRecorder boxes(IDYES);
    SendKey(Left(), QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(Left()->fitToWindow, 0);
    EXPECT_EQ(GetProfileString("view", "sFit", ""), "FALSE") << "the pane's own 1:1 command ran";
  }
  EXPECT_EQ(Points()[0], (POINT{299, 199}));
  // Without a selection no question comes.
  kptest::Click(Left(), QPoint(700, 700));
  ASSERT_TRUE(RunIn(Left(), ID_LEFT_FIT));
  MessageBoxRecorder boxes(IDYES);
  SendKey(Left(), QEvent::KeyPress, Qt::Key_Down);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PointEditingTest, DeleteAndSnapActOnTheSelectedPoint) {
  kptest::SetPictures(300, 300);
  AddPoints({{10, 10}, {50, 50}, {53, 54}, {200, 200}});
  g_pDoc->SetPointColor(1, 9, 8, 7);
  kptest::Click(Centre(), MarkerAt(Centre(), 1));
  ASSERT_TRUE(RunIn(Right(), ID_RIGHT_POINT_SNAP));
  EXPECT_EQ(Points()[1], (POINT{53, 54}));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 1) << "it stays selected";
  EXPECT_EQ(g_pDoc->pointSet.pointRed[1], 9) << "and keeps its colour";
  ASSERT_TRUE(RunIn(Left(), ID_LEFT_POINT_SNAP));
  EXPECT_EQ(Points()[1], (POINT{53, 54})) << "snapping twice stays";

  kptest::Click(Left(), MarkerAt(Left(), 3));
  ASSERT_TRUE(RunIn(Centre(), ID_CENTER_POINT_DELETE));
  EXPECT_EQ(Points(), (std::vector<POINT>{{10, 10}, {53, 54}, {53, 54}}));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), -1);
  // Without a selection neither does anything.
  ASSERT_TRUE(RunIn(Left(), ID_LEFT_POINT_DELETE));
  ASSERT_TRUE(RunIn(Left(), ID_LEFT_POINT_SNAP));
  EXPECT_EQ(Points().size(), 3u);

  // A single point: snapping changes nothing, deleting leaves an empty set.
  ASSERT_TRUE(RunIn(Left(), ID_DELETE_ALL_POINTS));
  AddPoints({{70, 80}});
  ASSERT_TRUE(RunIn(Right(), ID_RIGHT_POINT_SNAP));
  EXPECT_EQ(Points(), (std::vector<POINT>{{70, 80}}));
  ASSERT_TRUE(RunIn(Right(), ID_RIGHT_POINT_DELETE));
  EXPECT_TRUE(Points().empty());
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), -1);
}

// Every edit shows at once in the three panes, each in its own zoom and
// scroll position: what a pane shows after the edit's redraws is what a
// whole repaint shows, so no old edge or marker stays and nothing is missing.
TEST_F(PointEditingTest, EveryEditShowsInAllThreePanesAtOnce) {
  kptest::SetPictures(700, 900);
  // The result's current layer black, so that edges show white there.
  g_pDoc->resultImage->FillPixelsColor(0, 0, 0);
  // The fill runs as a long operation, which leaves the frame disabled.
  g_pMainFrame->setEnabled(true);
  ASSERT_TRUE(RunIn(Centre(), ID_CENTER_FIT));
  Scroll(Left(), 30, 20);
  AddPoints({{100, 90}, {260, 120}, {180, 260}});
  for (CImagePane* pane : kptest::AllPanes()) kptest::Repainted(pane);

  const auto expectPanesUpToDate = [](const char* edit) {
    for (CImagePane* pane : kptest::AllPanes()) {
      const QImage shown = kptest::OnScreen(pane);
      EXPECT_TRUE(shown == kptest::Repainted(pane)) << edit << " in pane " << pane->metaObject()->className();
    }
  };
  // A drag in several steps, in the left pane.
  kptest::Press(Left(), MarkerAt(Left(), 1));
  for (QPoint to : {QPoint(250, 140), QPoint(215, 160), QPoint(120, 200)}) {
    kptest::Move(Left(), to);
    expectPanesUpToDate("drag");
  }
  kptest::Release(Left(), QPoint(120, 200));
  EXPECT_EQ(Points()[1], (POINT{150, 220}));

  kptest::DoubleClick(Right(), QPoint(40, 240));
  ASSERT_EQ(Points().size(), 4u);
  expectPanesUpToDate("append");
  // An insertion on an edge (between points 2 and 3) in the fitted centre pane.
  const float z = Centre()->zoom;
  kptest::Click(Centre(), QPoint(int(110 * z), int(250 * z)));
  ASSERT_EQ(Points().size(), 5u);
  expectPanesUpToDate("insertion");
  SendKey(Right(), QEvent::KeyPress, Qt::Key_Up);
  SendKey(Right(), QEvent::KeyRelease, Qt::Key_Up);
  expectPanesUpToDate("arrow key");
  ASSERT_TRUE(RunIn(Right(), ID_RIGHT_POINT_SNAP));
  expectPanesUpToDate("snap");
  kptest::Click(Left(), MarkerAt(Left(), 0));
  ASSERT_TRUE(RunIn(Left(), ID_LEFT_POINT_DELETE));
  expectPanesUpToDate("delete");
  // A drag far beyond the pane and back.
  kptest::Press(Right(), MarkerAt(Right(), 1));
  kptest::Move(Right(), QPoint(-5000, 90000));
  expectPanesUpToDate("far drag");
  kptest::Move(Right(), QPoint(60, 50));
  kptest::Release(Right(), QPoint(60, 50));
  expectPanesUpToDate("drag back");
}
