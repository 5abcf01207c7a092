// A colour swatch: a static whose pixels show one colour, all of them or all
// but a one-pixel border. Owned by the static it paints.
#pragma once

#include <QObject>
#include <functional>

#include "platform/types.h"

class QFrame;

class CSwatch : public QObject {
 public:
  // Paints `frame` with colour() inside an inset of `border` pixels.
  CSwatch(QFrame* frame, std::function<COLORREF()> colour, int border);
  // The colour the swatch shows now (its centre pixel as painted).
  static COLORREF Shown(QFrame* frame);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFrame* frame_;
  std::function<COLORREF()> colour_;
  int border_;
};
