// Paints, and what must wait until they are over.
//
// Whatever paints synchronously while a window paints draws into the
// window's backing store under the painter in use: Qt says
// "QBackingStore::endPaint() called with active painter" and the window
// loses what the outer paint drew. A widget's repaint() does so
// (QProgressBar::setValue and setRange repaint the bar at once), and so
// does a pass of the event loop, which serves the pending paints, user
// input and modal windows.
//
// A paint reaches such calls through the core: the main pane's paint
// recomposes the picture, and the composition steps the progress. So every
// paint handler of the program that draws through the core holds a
// CPaintScope for the paint, and every way by which the core reaches the
// windows (the long-operation host) asks Active(): inside a paint the
// progress bar takes its values once the paint is over, no events are
// served and a message box is shown afterwards. (Label texts only schedule
// a repaint and are set at once.)
#pragma once

#include <functional>

class QObject;

class CPaintScope {
 public:
  CPaintScope();
  ~CPaintScope();
  CPaintScope(const CPaintScope&) = delete;
  CPaintScope& operator=(const CPaintScope&) = delete;

  // A paint of the program is in progress (user-interface thread).
  static bool Active();
};

// Runs fn now outside a paint; inside one, from the event loop once it is
// over (not at all when context, never null, is gone by then).
void RunOutsidePaint(QObject* context, std::function<void()> fn);
