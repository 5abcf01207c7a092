// What the three panes paint where there is no picture.
#pragma once

#include <QColor>
#include <QPainter>

#include "app/ScrollView.h"

// Fills the pane's client area (in the painter's scrolled coordinates) grey.
inline void FillPaneBackground(QPainter& dc, const CScrollView& pane) {
  dc.fillRect(QRect(pane.GetScrollPosition(), pane.viewport()->size()), QColor(102, 102, 102));
}
