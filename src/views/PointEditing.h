// Redrawing point edits in the three panes at once. Every edit names what
// changed (a marker, an edge, everything) and each pane redraws its own
// picture of it; bands kept before an edit redraw where an edge was.
#pragma once

#include <QRegion>
#include <array>

class CImagePane;

// The three panes in the order edits redraw them: left, right, centre. A pane
// that does not exist is null.
std::array<CImagePane*, 3> PointPanes();

// One region per pane, in the order of PointPanes.
using PaneRegions = std::array<QRegion, 3>;

// The redraw regions of edge index in the three panes, as the edge lies now.
PaneRegions EdgeRegionsInAllPanes(int index);
void InvalidateInAllPanes(const PaneRegions& regions);

void InvalidateMarkerInAllPanes(int index);
void InvalidateEdgeInAllPanes(int index);
// The whole client area of the three panes.
void InvalidateAllPanes();
