// Helpers for the tests of effect command families: the rows checked against
// a table, a plan checked against its expected calls, and a shell with a
// picture whose commands run end to end with scripted dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <cstring>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "effects/commands/EffectCommandRegistry.h"
#include "history_fixture.h"

namespace kptest {

struct ExpectedRow {
  int id, mode;
  const char* place;
  const char* caption;
};

// The family's rows in table order with their modes, menu places and
// captions, the standard update rule, each found by its id and each tested.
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
    EXPECT_EQ(effects::FindEffectCommand(rows[i].id), &rows[i]);
    EXPECT_TRUE(tested.count(rows[i].id));
  }
}

// A plan: refused when calls is empty, else these calls, text and progress;
// chain: the calls make their own source copy.
inline void ExpectPlan(const effects::EffectPlan& plan, const char* calls, const std::string& text, int progress,
                       bool chain = false) {
  SCOPED_TRACE(calls);
  if (!*calls) {
    EXPECT_FALSE(plan.refusal.isEmpty());
    return;
  }
  EXPECT_TRUE(plan.refusal.isEmpty()) << plan.refusal.toStdString();
  EXPECT_EQ(plan.CallText(), calls);
  EXPECT_EQ(plan.text.toStdString(), text);
  EXPECT_EQ(plan.progressUpper, progress);
  EXPECT_EQ(plan.copySource, !chain);
  EXPECT_TRUE(plan.freeSource);
  EXPECT_FALSE(plan.changesSize);
}

// A shell whose document holds a width x height picture.
template <int Width, int Height>
class EffectCommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    SetPictures(Width, Height);
  }
  CKpImage& base() { return *g_pDoc->baseImage; }
  std::vector<BYTE> Picture() { return Bytes(base(), base().pixels); }
  // The base picture after running f on a copy of it, the kernels alone.
  std::vector<BYTE> Expected(const std::function<void(CKpImage&)>& f) {
    auto copy = MakeImage(base().width, base().height, [](int, int) { return Rgb{0, 0, 0}; });
    std::memcpy(copy->pixels, base().pixels, base().LayerBytes());
    copy->CopyPixelsToSrc();
    f(*copy);
    return Bytes(*copy, copy->pixels);
  }
  // No step, no file, no row, the picture as given.
  void ExpectNothingRecorded(const std::vector<BYTE>& picture) {
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(g_pDoc->historyPos, -1);
    EXPECT_FALSE(StepFileExists(0));
    EXPECT_TRUE(HistoryRows().isEmpty());
  }
  // Closes the next dialog of class D with `button` after `set`.
  template <class D>
  static void Answer(std::function<void(D*)> set, int button) {
    OnNextModalOf<D>([set, button](D* dialog) {
      set(dialog);
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(button))->click();
    });
  }
};

}  // namespace kptest
