// The right pane: the recoloured region alone on white.
#pragma once

#include "app/ScrollView.h"

class CDKPView : public CScrollView {
  Q_OBJECT

 public:
  explicit CDKPView(QWidget* parent = nullptr);
  ~CDKPView() override;

  void OnDraw(QPainter& dc) override;

  // The photo-mosaic cell last hovered.
  int hoverColumn = 0;
  int hoverRow = 0;
};

extern CDKPView* g_pDKPView;
