// What the effect command rows add to the resources: their items of menu
// 206 and their buttons of the effect tool bars (neither attached).
#pragma once

#include <span>
#include <vector>

#include "resources/resource_types.h"

namespace effects {

// The popup "dummy" of menu 206 and everything below it.
std::span<const res::MenuEntry> EffectMenuEntries();
// The command ids the rows place on a tool bar resource, in row order.
std::vector<int> EffectToolBarCommands(int toolBarId);

}  // namespace effects
