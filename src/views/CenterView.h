// The centre pane: the whole picture with the region recoloured (the result
// image's over layer).
#pragma once

#include "views/ImagePane.h"

class CCenterView : public CImagePane {
  Q_OBJECT

 public:
  explicit CCenterView(QWidget* parent = nullptr);
  ~CCenterView() override;

 protected:
  CKpImage* ZoomImage() const override;
  CKpImage* ScrollImage() const override;
  CKpImage* ShownImage() const override;
  void DrawPicture(CDC& dc, CKpImage& image) override;
};

extern CCenterView* g_pCenterView;
