// Menus and tool bars from their resources. Every item sends its command id
// through the command route and takes its enable and check state from the
// route's update handlers when its menu opens.
#pragma once

#include "resources/resource_types.h"

class QMenu;
class QMenuBar;
class QToolBar;
class QAction;

void BuildMenuBar(QMenuBar* bar, const res::MenuResource& menu);
// The items of the resource's first popup, for a context menu.
QMenu* BuildContextMenu(const res::MenuResource& menu);
// Adds the tool bar's buttons; false when it lacks an image for a button.
bool LoadToolBar(QToolBar* bar, const res::ToolBarResource& toolBar);
// Sets an action's enable and check state from the command route.
void UpdateCommandAction(QAction* action);
// The command id an action sends (0 for none).
int CommandIdOf(const QAction* action);
