// One road for every command id, from a menu, a tool bar, an accelerator, a
// context menu or a test: the active pane, then the document, then the main
// frame, then the application. A disabled command does nothing.
#pragma once

#include <exception>
#include <functional>

#include "app/CmdTarget.h"

// Runs the command; false when it is disabled or nobody handles it.
bool ExecuteCommand(int id);
// The enable and check state the command has now. A command that no target
// knows is disabled.
CCmdUI QueryCommandUI(int id);

// Runs fn. An exception from it is reported in the framework's error box, the
// long-operation state is put right again and the program goes on. False
// when fn threw.
bool RunGuarded(const std::function<void()>& fn);
// The error box for an exception caught at the event loop.
void ReportException(std::exception_ptr error);
