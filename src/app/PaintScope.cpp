#include "app/PaintScope.h"

#include <QMetaObject>
#include <QObject>

namespace {

int g_paintDepth = 0;

}  // namespace

CPaintScope::CPaintScope() { ++g_paintDepth; }

CPaintScope::~CPaintScope() { --g_paintDepth; }

bool CPaintScope::Active() { return g_paintDepth > 0; }

void RunOutsidePaint(QObject* context, std::function<void()> fn) {
  if (!CPaintScope::Active()) {
    fn();
    return;
  }
  // Queued: the event loop delivers it after the paint has returned, and a
  // pass of it inside a paint is what the scope keeps away.
  QMetaObject::invokeMethod(
      context, [context, fn = std::move(fn)]() mutable { RunOutsidePaint(context, std::move(fn)); },
      Qt::QueuedConnection);
}
