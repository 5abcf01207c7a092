// The centre pane: the whole picture with the region recoloured.
#pragma once

#include "app/ScrollView.h"

class CCenterView : public CScrollView {
  Q_OBJECT

 public:
  explicit CCenterView(QWidget* parent = nullptr);
  ~CCenterView() override;

  void OnDraw(QPainter& dc) override;
};

extern CCenterView* g_pCenterView;
