/*
 * Drives the main window's three image panes (left, centre and right) through the command router
 * and real mouse events. The tests cover fit versus 1:1 zoom and scroll sizes, what each pane
 * paints over the grey background, point markers and edges, right-click popup menus, mosaic hover
 * selection and printing. kPanes gives each pane its own command ids, so most tests loop over all
 * three panes. RunIn and Query make the pane the active view first, because the clicked pane takes
 * the menu's commands. Drawing is checked on viewport grabs taken after Settle, using the global
 * frame, document and panes from the ShellTest fixture.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "app/Profile.h"
#include "app/UiBuilder.h"
#include "support/document_fixture.h"

using kptest::MessageBoxRecorder;
using kptest::Rgb;
using kptest::ShellTest;
using kptest::Settle;

namespace {

// One row per pane. The pane is fetched through a function, so the global is read each time a test
// calls it, not when the table is built. The row also holds the pane's own command ids and the
// scroll size it starts with.
struct PaneCase {
  const char* name;
  CImagePane* (*pane)();
  int fit, actualSize, showPoints, hidePoints, showLines, hideLines, refresh;
  QSize initialScroll;
};

// The left pane starts with a 10 x 10 scroll size, the other two with 100 x 100.
const PaneCase kPanes[] = {
    {"left", [] { return static_cast<CImagePane*>(g_pView); }, ID_LEFT_FIT, ID_LEFT_ACTUAL_SIZE,
     ID_LEFT_SHOW_POINTS, ID_LEFT_HIDE_POINTS, ID_LEFT_SHOW_LINES, ID_LEFT_HIDE_LINES, ID_LEFT_REFRESH,
     QSize(10, 10)},
    {"centre", [] { return static_cast<CImagePane*>(g_pCenterView); }, ID_CENTER_FIT, ID_CENTER_ACTUAL_SIZE,
     ID_CENTER_SHOW_POINTS, ID_CENTER_HIDE_POINTS, ID_CENTER_SHOW_LINES, ID_CENTER_HIDE_LINES,
     ID_CENTER_REFRESH, QSize(100, 100)},
    {"right", [] { return static_cast<CImagePane*>(g_pDKPView); }, ID_RIGHT_FIT, ID_RIGHT_ACTUAL_SIZE,
     ID_RIGHT_SHOW_POINTS, ID_RIGHT_HIDE_POINTS, ID_RIGHT_SHOW_LINES, ID_RIGHT_HIDE_LINES, ID_RIGHT_REFRESH,
     QSize(100, 100)},
};

// Runs a command of a pane the way its context menu does: that pane active.
bool RunIn(CImagePane* pane, int id) {
  g_pMainFrame->SetActiveView(pane);
  return ExecuteCommand(id);
}

// Returns the enabled and checked state as the given pane would show it, again with that pane made
// active first.
CCmdUI Query(CImagePane* pane, int id) {
  g_pMainFrame->SetActiveView(pane);
  return QueryCommandUI(id);
}

// The "(none)" default lets tests tell an unwritten key apart from a stored TRUE or FALSE.
QString StoredFit() {
  return GetProfileString("view", "sFit", "(none)");
}

// The pane's client area as it shows on the screen.
QImage Shot(CImagePane* pane) {
  // Settle runs first so the grab reflects the latest resize, zoom or picture change.
  Settle();
  return pane->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB888);
}

Rgb At(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return Rgb{BYTE(c.red()), BYTE(c.green()), BYTE(c.blue())};
}

// The colour a pane paints outside its picture, or everywhere when it has none.
const Rgb kGrey{102, 102, 102};

// The command ids of the popup a right click at a client position opens;
// empty when none opens.
std::set<int> RightClickMenu(CImagePane* pane, QPoint at) {
  // A 5 ms timer inspects the active popup from the event loop while it is open. It collects the
  // command ids of nested submenus too, then closes the popup so the click can return. Actions
  // whose CommandIdOf is 0 are skipped.
  std::set<int> ids;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      const std::function<void(QMenu*)> collect = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
          if (a->menu()) collect(a->menu());
          if (CommandIdOf(a)) ids.insert(CommandIdOf(a));
        }
      };
      collect(popup);
      popup->close();
    }
  });
  watch.start();
  QTest::mousePress(pane->viewport(), Qt::RightButton, {}, at);
  QTest::mouseRelease(pane->viewport(), Qt::RightButton, {}, at);
  Settle();
  return ids;
}

}  // namespace

// Each case expects the smaller of the client-to-picture ratios. 400 / 800 = 0.5 beats 300 / 300 =
// 1, and 100 x 100 in 400 x 300 gives min(4, 3) = 3, an enlargement. A zero client or picture
// dimension gives 0.
TEST(PaneZoom, FitScaleIsTheSmallerRatioAndMayEnlarge) {
  const struct {
    QSize client;
    int w, h;
    float zoom;
  } cases[] = {
      {{400, 300}, 800, 300, 0.5f},  {{400, 300}, 400, 600, 0.5f},  {{400, 300}, 100, 100, 3.0f},
      {{400, 300}, 400, 300, 1.0f},  {{333, 500}, 1000, 1000, 0.333f}, {{0, 300}, 10, 10, 0.0f},
      {{400, 300}, 0, 10, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(CImagePane::FitZoom(c.client, c.w, c.h), c.zoom) << c.w << "x" << c.h;
}

TEST_F(ShellTest, PanesStartAtOneToOneWithTheirScrollSizes) {
  for (const PaneCase& c : kPanes) {
    CImagePane* pane = c.pane();
    EXPECT_EQ(pane->zoom, 1.0f) << c.name;
    EXPECT_EQ(pane->fitToWindow, 0) << c.name;
    EXPECT_EQ(pane->GetTotalSize(), c.initialScroll) << c.name;
    EXPECT_EQ(pane->showPoints, 1);
    EXPECT_EQ(pane->showLines, 1);
    // Fit and 1:1 need the pane's picture.
    EXPECT_FALSE(Query(pane, c.fit).enabled) << c.name;
    EXPECT_FALSE(Query(pane, c.actualSize).enabled) << c.name;
    EXPECT_TRUE(Query(pane, c.actualSize).checked) << c.name;
  }
  // The left pane starts drawing the current pixels, and -1 in the right pane means no mosaic cell
  // has been hovered yet.
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);
  EXPECT_EQ(g_pDKPView->lastMosaicCell, -1);
}

TEST_F(ShellTest, FitAndOneToOneSetZoomAndScrollSizes) {
  kptest::SetPictures(3000, 2000);
  for (const PaneCase& c : kPanes) {
    CImagePane* pane = c.pane();
    // Resetting the key first shows whether this pane wrote it; only the left pane stores its fit
    // mode.
    WriteProfileString("view", "sFit", "(none)");
    ASSERT_TRUE(RunIn(pane, c.fit)) << c.name;
    Settle();
    EXPECT_EQ(pane->fitToWindow, 1);
    EXPECT_EQ(pane->GetTotalSize(), QSize(0, 0)) << "no scroll bars in fit mode";
    EXPECT_FLOAT_EQ(pane->zoom, CImagePane::FitZoom(pane->viewport()->size(), 3000, 2000)) << c.name;
    EXPECT_LT(pane->zoom, 1.0f);
    EXPECT_TRUE(Query(pane, c.fit).checked);
    EXPECT_EQ(StoredFit(), pane == g_pView ? "TRUE" : "(none)") << c.name;
    const QRect visible = pane->GetVisibleImageRect();
    // The visible rectangle is the picture scaled by the fit zoom at the origin, cut to the
    // viewport.
    EXPECT_EQ(visible, QRect(0, 0, int(3000 * pane->zoom), int(2000 * pane->zoom)).intersected(
                           QRect(QPoint(0, 0), pane->viewport()->size())));

    // The fit command in fit mode changes nothing and writes nothing.
    WriteProfileString("view", "sFit", "(none)");
    // Running fit again while already in fit mode must leave the reset key untouched.
    ASSERT_TRUE(RunIn(pane, c.fit));
    EXPECT_EQ(StoredFit(), "(none)");

    ASSERT_TRUE(RunIn(pane, c.actualSize));
    Settle();
    EXPECT_EQ(pane->fitToWindow, 0);
    EXPECT_EQ(pane->zoom, 1.0f);
    // At 1:1 the scroll size is the picture size minus one in each direction.
    EXPECT_EQ(pane->GetTotalSize(), QSize(2999, 1999)) << "one pixel short of the picture";
    EXPECT_EQ(StoredFit(), pane == g_pView ? "FALSE" : "(none)") << c.name;
  }
}

// Fit mode recomputes the zoom on resize. Halving the pane's width lowers the width ratio for the
// 20 x 10 picture, so the scale drops and still equals FitZoom of the new viewport.
TEST_F(ShellTest, SmallPictureIsEnlargedInFitModeAndFollowsResizes) {
  kptest::SetPictures(20, 10);
  CImagePane* pane = g_pCenterView;
  ASSERT_TRUE(RunIn(pane, ID_CENTER_FIT));
  Settle();
  const float before = pane->zoom;
  EXPECT_GT(before, 1.0f);
  pane->resize(pane->width() / 2, pane->height());
  Settle();
  EXPECT_FLOAT_EQ(pane->zoom, CImagePane::FitZoom(pane->viewport()->size(), 20, 10));
  EXPECT_LT(pane->zoom, before);
}

TEST_F(ShellTest, ResizingWithoutPictureKeepsZoomAndScrollSizes) {
  kptest::SetPictures(50, 40);
  ASSERT_TRUE(RunIn(g_pDKPView, ID_RIGHT_FIT));
  Settle();
  const float zoom = g_pDKPView->zoom;
  // The result picture is deleted and nulled by hand, so the right pane must handle a null picture
  // while in fit mode.
  delete g_pDoc->resultImage;
  g_pDoc->resultImage = nullptr;
  g_pDKPView->resize(g_pDKPView->width() - 40, g_pDKPView->height() - 40);
  Settle();
  EXPECT_EQ(g_pDKPView->zoom, zoom);
  EXPECT_EQ(g_pDKPView->GetTotalSize(), QSize(0, 0));
  g_pDKPView->UpdateZoom();
  EXPECT_EQ(g_pDKPView->zoom, zoom) << "fit mode without the picture keeps its scale";
}

TEST_F(ShellTest, PanesShowTheirLayersOverGrey) {
  kptest::SetPictures(12, 8);
  CPictavonDoc* doc = g_pDoc;
  // The result's current layer: white but one pixel; its over layer stays the pattern.
  doc->resultImage->FillPixelsColor(255, 255, 255);
  // SetPixel counts buffer rows from the bottom. Row 8 - 1 - 2 = 5 is screen row 2 of the 8-row
  // picture, where (3, 2) is sampled below.
  kptest::SetPixel(doc->resultImage->pixels, 12, 3, 8 - 1 - 2, {10, 20, 30});

  // The left and centre panes still show the pattern after the result's current layer is whitened.
  // Beyond the 12 x 8 picture the grey shows.
  const QImage left = Shot(g_pView);
  EXPECT_EQ(At(left, 0, 0), kptest::PatternAt(0, 0));
  EXPECT_EQ(At(left, 11, 7), kptest::PatternAt(11, 7));
  EXPECT_EQ(At(left, 12, 0), kGrey);
  EXPECT_EQ(At(left, 0, 8), kGrey);
  const QImage centre = Shot(g_pCenterView);
  EXPECT_EQ(At(centre, 5, 6), kptest::PatternAt(5, 6));
  const QImage right = Shot(g_pDKPView);
  EXPECT_EQ(At(right, 3, 2), (Rgb{10, 20, 30}));
  EXPECT_EQ(At(right, 4, 2), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(right, 20, 20), kGrey);

  // Fit mode scales the picture to the client area, nearest pixel.
  ASSERT_TRUE(RunIn(g_pView, ID_LEFT_FIT));
  const QImage fitted = Shot(g_pView);
  const float z = g_pView->zoom;
  ASSERT_GT(z, 2.0f);
  // Sampling the centre of source pixel (5, 3), at 5.5 and 3.5 times the zoom, keeps the check
  // away from pixel edges where rounding could pick a neighbour.
  EXPECT_EQ(At(fitted, int(5.5f * z), int(3.5f * z)), kptest::PatternAt(5, 3));

  // Without the over layer the centre pane is grey alone; without any
  // picture all three are.
  doc->resultImage->FreeOver();
  EXPECT_EQ(At(Shot(g_pCenterView), 5, 6), kGrey);
  // All three pictures are deleted and nulled, so every pane sees no picture at all.
  for (CKpImage** image : {&doc->baseImage, &doc->resultImage, &doc->thirdImage}) {
    delete *image;
    *image = nullptr;
  }
  for (const PaneCase& c : kPanes) EXPECT_EQ(At(Shot(c.pane()), 1, 1), kGrey) << c.name;
}

TEST_F(ShellTest, LeftPaneDrawsTheLayerOfItsDisplayMode) {
  kptest::SetPictures(10, 10);
  CPictavonDoc* doc = g_pDoc;
  doc->baseImage->FillSrcColor(40, 50, 60);  // blue, green, red
  // The mode commands belong to composition mode.
  EXPECT_FALSE(Query(g_pView, ID_VIEW_MASK).enabled);
  // Composition mode 1 enables the display-mode commands that were disabled just above.
  doc->compositeMode = 1;
  ASSERT_TRUE(RunIn(g_pView, ID_VIEW_BACKGROUND));
  EXPECT_EQ(g_pView->drawMode, DRAW_SRC);
  EXPECT_TRUE(Query(g_pView, ID_VIEW_BACKGROUND).checked);
  // The fill takes bytes in buffer order, so the screen shows red 60, green 50, blue 40.
  EXPECT_EQ(At(Shot(g_pView), 4, 4), (Rgb{60, 50, 40}));

  // No mask: the grey background with the points over it.
  doc->AddPoint(5, 5, 255, 0, 0);
  ASSERT_TRUE(RunIn(g_pView, ID_VIEW_MASK));
  const QImage mask = Shot(g_pView);
  EXPECT_EQ(At(mask, 2, 2), kGrey);
  // The marker is 10 x 10 around the point (5, 5), so in its row it reaches column 0.
  EXPECT_EQ(At(mask, 0, 5), (Rgb{255, 0, 0})) << "the marker's circle";
  ASSERT_TRUE(RunIn(g_pView, ID_VIEW_CURRENT));
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);
  EXPECT_EQ(At(Shot(g_pView), 2, 2), kptest::PatternAt(2, 2));
}

TEST_F(ShellTest, PointsAndLinesDrawAndHide) {
  kptest::SetPictures(60, 60);
  CPictavonDoc* doc = g_pDoc;
  doc->resultImage->FillPixelsColor(0, 0, 0);
  // The three green points form a triangle whose edges invert the black picture to white. The edge
  // from (10, 30) to (50, 30) passes (30, 30), and the closing edge from (30, 50) back to (10, 30)
  // passes (20, 40).
  doc->AddPoint(10, 30, 0, 255, 0);
  doc->AddPoint(50, 30, 0, 255, 0);
  doc->AddPoint(30, 50, 0, 255, 0);
  CImagePane* pane = g_pDKPView;
  QImage shot = Shot(pane);
  EXPECT_EQ(At(shot, 30, 30), (Rgb{255, 255, 255})) << "an edge inverts black to white";
  EXPECT_EQ(At(shot, 5, 30), (Rgb{0, 255, 0})) << "marker circle";
  EXPECT_EQ(At(shot, 20, 40), (Rgb{255, 255, 255})) << "the closing edge";

  ASSERT_TRUE(RunIn(pane, ID_RIGHT_HIDE_LINES));
  EXPECT_TRUE(Query(pane, ID_RIGHT_HIDE_LINES).checked);
  EXPECT_FALSE(Query(pane, ID_RIGHT_SHOW_LINES).checked);
  shot = Shot(pane);
  // With lines hidden the edge pixel is black again, while the marker stays.
  EXPECT_EQ(At(shot, 30, 30), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(shot, 5, 30), (Rgb{0, 255, 0}));
  ASSERT_TRUE(RunIn(pane, ID_RIGHT_HIDE_POINTS));
  EXPECT_EQ(At(Shot(pane), 5, 30), (Rgb{0, 0, 0}));
  ASSERT_TRUE(RunIn(pane, ID_RIGHT_SHOW_POINTS));
  ASSERT_TRUE(RunIn(pane, ID_RIGHT_SHOW_LINES));
  EXPECT_EQ(At(Shot(pane), 30, 30), (Rgb{255, 255, 255}));
  EXPECT_EQ(g_pView->showLines, 1) << "each pane has its own switches";
}

TEST_F(ShellTest, MarkerRectanglesFollowZoomAndScroll) {
  kptest::SetPictures(2000, 2000);
  g_pDoc->AddPoint(300, 400, 0, 0, 0);
  CImagePane* pane = g_pView;
  pane->horizontalScrollBar()->setValue(100);
  pane->verticalScrollBar()->setValue(50);
  // The marker is 10 x 10 around the point in client coordinates: (300 - 100 - 5, 400 - 50 - 5) =
  // (195, 345), with the scroll offsets subtracted.
  EXPECT_EQ(pane->GetPointMarkerRect(0), QRect(195, 345, 10, 10));
  EXPECT_TRUE(pane->HitSelectedMarker(195, 345, 0));
  EXPECT_FALSE(pane->HitSelectedMarker(205, 345, 0)) << "right edge exclusive";
  // With -1 as the marker index nothing counts as hit, even on the marker's corner.
  EXPECT_FALSE(pane->HitSelectedMarker(195, 345, -1));
  ASSERT_TRUE(RunIn(pane, ID_LEFT_FIT));
  const int x = int(300 * pane->zoom), y = int(400 * pane->zoom);
  // Fit mode has no scroll offset, so the marker follows only the point scaled by the zoom.
  EXPECT_EQ(pane->GetPointMarkerRect(0), QRect(x - 5, y - 5, 10, 10));
}

TEST_F(ShellTest, RightClickOpensThePanesMenus) {
  // Without a picture no pane has a menu.
  for (const PaneCase& c : kPanes) EXPECT_TRUE(RightClickMenu(c.pane(), QPoint(20, 20)).empty()) << c.name;

  kptest::SetPictures(200, 200);
  g_pDoc->AddPoint(40, 40, 255, 0, 0);
  g_pDoc->AddPoint(100, 100, 255, 0, 0);  // selected
  // (102, 98) lies within the 10 x 10 marker of the selected point 1, so the marker menu opens
  // with only colour, delete and snap.
  const std::set<int> onMarker = RightClickMenu(g_pCenterView, QPoint(102, 98));
  EXPECT_EQ(onMarker, (std::set<int>{ID_CENTER_POINT_COLOR, ID_CENTER_POINT_DELETE, ID_CENTER_POINT_SNAP}));
  // (40, 40) is the marker of the unselected point 0.
  const std::set<int> elsewhere = RightClickMenu(g_pCenterView, QPoint(40, 40));
  EXPECT_TRUE(elsewhere.count(ID_CENTER_FIT));
  EXPECT_TRUE(elsewhere.count(ID_AUTOSAVE_35937));
  EXPECT_FALSE(elsewhere.count(ID_CENTER_POINT_DELETE)) << "an unselected marker takes the general menu";
  EXPECT_TRUE(RightClickMenu(g_pView, QPoint(100, 100)).count(ID_LEFT_POINT_SNAP));
  // (150, 10) is away from every marker, so the pane's general menu opens.
  EXPECT_TRUE(RightClickMenu(g_pView, QPoint(150, 10)).count(ID_LEFT_REFRESH));
  EXPECT_TRUE(RightClickMenu(g_pDKPView, QPoint(100, 100)).count(ID_RIGHT_POINT_COLOR));
  EXPECT_TRUE(RightClickMenu(g_pDKPView, QPoint(150, 10)).count(ID_RIGHT_SAVE_PNG));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 1) << "a right click does not change the selection";
  EXPECT_EQ(g_pMainFrame->GetActiveView(), g_pDKPView) << "the clicked pane takes the menu's commands";
}

TEST_F(ShellTest, MenuCommandsReachTheClickedPane) {
  kptest::SetPictures(500, 400);
  for (const PaneCase& c : kPanes) {
    CImagePane* pane = c.pane();
    // A single shot triggers the pane's fit action from inside the open popup and closes it; the
    // pane must then be in fit mode.
    QTimer::singleShot(50, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(popup, nullptr);
      for (QAction* a : popup->actions())
        if (CommandIdOf(a) == c.fit) a->trigger();
      popup->close();
    });
    QTest::mousePress(pane->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    Settle();
    EXPECT_EQ(pane->fitToWindow, 1) << c.name;
  }
}

TEST_F(ShellTest, MosaicHoverSelectsTheCellsTileOnce) {
  kptest::SetPictures(40, 30);
  CPictavonDoc* doc = g_pDoc;
  CDKPView* pane = g_pDKPView;
  doc->tileNames = {"a.jpg", "b.jpg", "c.jpg"};
  doc->tileUsed = {1, 1, 1};
  doc->tileUseCount = {0, 0, 0};
  for (int t = 0; t < 3; ++t) g_pMainFrame->AddTileEntry(t);
  doc->tileWidth = 10;
  doc->tileHeight = 10;
  doc->mosaicColumns = 4;
  doc->mosaicRows = 3;
  // The cell index is row * mosaicColumns + column. With 10 x 10 tiles, (25, 15) is column 2, row
  // 1, index 1 * 4 + 2 = 6.
  doc->cellTiles = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
  doc->showingBefore = 0;

  pane->ShowMosaicTileAt(25, 15);
  EXPECT_EQ(pane->lastMosaicCell, -1) << "nothing without the mouse capture";
  pane->SetCapture();
  ASSERT_TRUE(pane->HasCapture());
  pane->ShowMosaicTileAt(25, 15);  // column 2, row 1: cell 6, tile 0
  EXPECT_EQ(pane->lastMosaicCell, 6);
  EXPECT_EQ(pane->hoverColumn, 2);
  EXPECT_EQ(pane->hoverRow, 1);
  const int tileRow = g_pMainFrame->FindTileEntry(0);
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(tileRow));
  // The same cell again updates nothing.
  g_pMainFrame->SelectHistoryItem(g_pMainFrame->FindTileEntry(2));
  pane->ShowMosaicTileAt(28, 19);
  EXPECT_FALSE(g_pMainFrame->IsHistoryItemSelected(tileRow));

  // Outside the picture, outside the cells, no tile size: nothing, and the hover stays ready.
  doc->cellTiles.resize(8);
  for (QPoint p : {QPoint(45, 5), QPoint(5, 25)}) {
    pane->ShowMosaicTileAtPoint(p);
    EXPECT_EQ(pane->lastMosaicCell, 6);
    EXPECT_EQ(pane->mosaicHoverBusy, 0);
  }
  // A zero tile width here, and a zero tile height below, leave the hover unchanged.
  doc->tileWidth = 0;
  pane->ShowMosaicTileAt(5, 5);
  EXPECT_EQ(pane->lastMosaicCell, 6);
  EXPECT_EQ(pane->mosaicHoverBusy, 0);
  doc->tileWidth = 10;
  ASSERT_TRUE(RunIn(pane, ID_RIGHT_FIT));
  doc->tileHeight = 0;
  pane->ShowMosaicTileAt(5, 5);
  EXPECT_EQ(pane->lastMosaicCell, 6);
  doc->tileHeight = 10;
  // In fit mode the hover takes client pixels, so the picture position (15, 5) is scaled by the
  // zoom to reach column 1, row 0, cell 1.
  pane->ShowMosaicTileAt(int(15 * pane->zoom), int(5 * pane->zoom));  // column 1, row 0
  EXPECT_EQ(pane->lastMosaicCell, 1);
  pane->ReleaseCapture();
}

TEST_F(ShellTest, PrintingDrawsThePaneOnThePrinter) {
  kptest::SetPictures(30, 20);
  QTemporaryDir dir;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("out.pdf"));
  // Printing straight to a PDF printer must succeed and produce a non-empty file.
  ASSERT_TRUE(g_pView->PrintTo(printer));
  EXPECT_GT(QFileInfo(dir.filePath("out.pdf")).size(), 0);

  // Cancelling the print dialog prints nothing and says nothing.
  MessageBoxRecorder boxes;
  bool dialogShown = false;
  // The print dialog is closed as soon as it opens, as a user cancelling it would.
  kptest::OnNextModal([&](QWidget* modal) {
    dialogShown = true;
    modal->close();
  });
  ASSERT_TRUE(RunIn(g_pView, ID_FILE_PRINT));
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_FALSE(Query(g_pCenterView, ID_FILE_PRINT).enabled) << "only the left pane prints";
}
