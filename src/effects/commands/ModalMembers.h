// Shared by the command families: their dialogs' runs.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "resources/resource_ids.h"

namespace effects {

// Runs a dialog of class D (new, no parent, the mode stored where the class
// has one and the row gives one): nothing on Cancel, else read(dialog).
template <class D, class Read>
auto RunModal(int mode, Read&& read) -> std::optional<decltype(read(std::declval<D&>()))> {
  const auto dialog = std::make_unique<D>(nullptr);
  if constexpr (requires { dialog->mode; })
    if (mode >= 0) dialog->mode = mode;
  if (dialog->DoModal() == IDCANCEL) return std::nullopt;
  return read(*dialog);
}

// The same for a dialog whose mode the command leaves as it is.
template <class D, class Read>
auto RunModal(Read&& read) {
  return RunModal<D>(-1, std::forward<Read>(read));
}

}  // namespace effects
