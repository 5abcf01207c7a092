// Helpers for tests of point editing: the three panes, a colour picker that
// answers without a window, mouse and key input as the system sends it, and
// what a pane really shows (its backing store, not a fresh paint).
#pragma once

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <deque>
#include <functional>
#include <vector>

#include "app/ColorDialog.h"
#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "document_fixture.h"

namespace kptest {

inline CImagePane* Left() { return g_pView; }
inline CImagePane* Centre() { return g_pCenterView; }
inline CImagePane* Right() { return g_pDKPView; }
inline std::vector<CImagePane*> AllPanes() { return {Left(), Centre(), Right()}; }

// Runs a command the way a pane's context menu does: that pane active.
inline bool RunIn(CImagePane* pane, int id) {
  g_pMainFrame->SetActiveView(pane);
  return ExecuteCommand(id);
}

// Answers each colour request with the next queued answer (Cancel when none
// is left) and records the initial colours and flags it was given.
class FakeColorPicker : public IColorPicker {
 public:
  bool PickColor(COLORREF initial, unsigned flags, COLORREF& chosen) override {
    initials.push_back(initial);
    this->flags.push_back(flags);
    if (answers.empty() || answers.front() < 0) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    chosen = static_cast<COLORREF>(answers.front());
    answers.pop_front();
    return true;
  }
  // A colour, or -1 for Cancel.
  std::deque<long long> answers;
  std::vector<COLORREF> initials;
  std::vector<unsigned> flags;
};

// Mouse input on a pane's client area, in the order the system sends it.
inline void Press(CImagePane* pane, QPoint at) { QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, at); }
inline void Release(CImagePane* pane, QPoint at) { QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, at); }
inline void Move(CImagePane* pane, QPoint at) { QTest::mouseMove(pane->viewport(), at); }
inline void Click(CImagePane* pane, QPoint at) {
  Press(pane, at);
  Release(pane, at);
}
// Down, up, double-click, up.
inline void DoubleClick(CImagePane* pane, QPoint at) {
  Click(pane, at);
  QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, at);
  Release(pane, at);
}
inline void Drag(CImagePane* pane, QPoint from, QPoint to) {
  Press(pane, from);
  Move(pane, (from + to) / 2);
  Move(pane, to);
  Release(pane, to);
}

// What the pane's client area shows on the screen now, after the pending
// paints: only the invalidated parts have been painted again.
inline QImage OnScreen(CImagePane* pane) {
  Settle();
  QWidget* top = pane->window();
  const QPoint at = pane->viewport()->mapTo(top, QPoint(0, 0));
  const QSize size = pane->viewport()->size();
  return top->screen()
      ->grabWindow(top->winId(), at.x(), at.y(), size.width(), size.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB888);
}

// The client area painted afresh as a whole.
inline QImage Repainted(CImagePane* pane) {
  pane->Invalidate();
  return OnScreen(pane);
}

}  // namespace kptest
