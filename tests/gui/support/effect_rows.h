// Helpers for the effect command family tests: a family's rows checked
// against the expected list, and a colour picker answered without a window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <optional>
#include <set>
#include <span>

#include "app/ColorDialog.h"
#include "app/MainFrame.h"
#include "effects/commands/EffectCommandRegistry.h"

namespace kptest {

struct ExpectedRow {
  int id;
  const char* place;
  const char* caption;
  int mode = -1;
  const char* profileKey = nullptr;
};

// The rows in this order, each with the standard update rule, on no tool
// bar, and each id among those the mapping table tests.
inline void ExpectRows(std::span<const effects::EffectCommandRow> rows, std::span<const ExpectedRow> expected,
                       const std::set<int>& tested) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(rows[i].id, expected[i].id);
    EXPECT_STREQ(rows[i].menuPlace, expected[i].place);
    EXPECT_STREQ(rows[i].caption, expected[i].caption);
    EXPECT_EQ(rows[i].mode, expected[i].mode);
    EXPECT_STREQ(rows[i].profileKey, expected[i].profileKey);
    EXPECT_EQ(rows[i].update, effects::UpdateRule::Filter);
    EXPECT_EQ(rows[i].toolBars, 0u);
    EXPECT_TRUE(tested.count(rows[i].id));
  }
}

inline bool WaitCursorShown() { return QApplication::overrideCursor() != nullptr; }

// Answers the colour picker without a window and notes what it saw.
class ScriptedPicker : public IColorPicker {
 public:
  bool PickColor(COLORREF initialColour, unsigned flags, COLORREF& chosen) override {
    initial = initialColour;
    fullOpen = (flags & CC_FULLOPEN) != 0;
    frameEnabled = g_pMainFrame->isEnabled();
    waitCursor = WaitCursorShown();
    if (!answer) return false;
    chosen = *answer;
    return true;
  }
  std::optional<COLORREF> answer;
  COLORREF initial = 0;
  bool fullOpen = false;
  bool frameEnabled = true;
  bool waitCursor = false;
};

}  // namespace kptest
