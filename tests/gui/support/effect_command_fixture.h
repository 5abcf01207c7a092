// Helpers for the tests of an effect command family: the family's rows and
// plans checked against tables, and a program with a picture whose first
// step is recorded, so that undo can go back to the picture as opened.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <span>
#include <vector>

#include "effects/commands/EffectCommandRegistry.h"
#include "history_fixture.h"

namespace kptest {

// A plan runs the calls given, or is refused when none are given.
inline void ExpectCalls(const effects::EffectPlan& plan, const char* calls) {
  if (*calls) {
    EXPECT_EQ(plan.CallText(), calls);
    EXPECT_TRUE(plan.refusal.isEmpty()) << plan.refusal.toStdString();
  } else {
    EXPECT_FALSE(plan.refusal.isEmpty());
  }
}

struct ExpectedRow {
  int id;
  int mode;
  const char* place;
  const char* caption;
};

// The family's rows in this order, each under the standard update rule and
// each among the ids a mapping test checked.
inline void ExpectRows(std::span<const effects::EffectCommandRow> rows, std::span<const ExpectedRow> expected,
                       const std::set<int>& tested) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(rows[i].id, expected[i].id);
    EXPECT_EQ(rows[i].mode, expected[i].mode);
    EXPECT_STREQ(rows[i].menuPlace, expected[i].place);
    EXPECT_STREQ(rows[i].caption, expected[i].caption);
    EXPECT_EQ(rows[i].update, effects::UpdateRule::Filter);
    EXPECT_TRUE(tested.count(rows[i].id));
  }
}

class EffectCommandTest : public ShellTest {
 protected:
  void StartWith(int width, int height) {
    SetPictures(width, height);
    ASSERT_TRUE(g_pDoc->RecordHistoryStep(kFirstStep));
  }
  // The history rows: the first step, then those given.
  static QStringList Rows(const QStringList& added) { return QStringList{kFirstStep} + added; }
  static CKpImage& base() { return *g_pDoc->baseImage; }
  static std::vector<BYTE> Picture() { return Bytes(base(), base().pixels); }
  // The base picture after running f on a copy of it, the kernel alone.
  static std::vector<BYTE> Expected(const std::function<void(CKpImage&)>& f) {
    auto copy = MakeImage(base().width, base().height, [](int, int) { return Rgb{0, 0, 0}; });
    std::memcpy(copy->pixels, base().pixels, base().LayerBytes());
    copy->CopyPixelsToSrc();
    f(*copy);
    return Bytes(*copy, copy->pixels);
  }
  static inline const char* kFirstStep = "原画";
};

}  // namespace kptest
