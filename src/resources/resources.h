// Look-ups into the program's resource data.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include "resources/resource_ids.h"
#include "resources/resource_types.h"

namespace res {

// Null when there is no resource of that id.
const MenuResource* FindMenu(int id);
const ToolBarResource* FindToolBar(int id);
const DialogTemplate* FindDialog(int id);

// A string of the string table; empty when there is none.
QString LoadString(int id);
// A command's tool-tip (the part after the line break of its prompt string).
QString ToolTipFor(int commandId);

// The button image of a command on a tool bar; null when it has none.
QPixmap ToolBarImage(int commandId);
// Icon 128, the application's icon.
QIcon AppIcon();

}  // namespace res
