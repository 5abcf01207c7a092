// Helpers for the tests of effect command families: a family's rows and a
// mapping's plans checked against tables, and a program with a picture whose
// commands run end to end with scripted dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/ColorDialog.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "history_fixture.h"

namespace kptest {

// s written n times.
inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A plan against its expected calls (empty: refused, and nothing runs), its
// progress upper bound and its text.
inline void ExpectPlan(const effects::EffectPlan& plan, const std::string& calls, int progress, const char* text) {
  EXPECT_EQ(plan.text.toStdString(), text);
  EXPECT_FALSE(plan.changesSize);
  if (calls.empty()) {
    EXPECT_FALSE(plan.refusal.isEmpty());
    EXPECT_TRUE(plan.calls.empty());
    return;
  }
  EXPECT_TRUE(plan.refusal.isEmpty());
  EXPECT_EQ(plan.CallText(), calls);
  EXPECT_EQ(plan.progressUpper, progress);
}

// As ExpectPlan, and the layers the frame prepares: a source copy unless the
// calls make their own (chain), freed afterwards.
inline void ExpectPlanAndLayers(const effects::EffectPlan& plan, const char* calls, const std::string& text,
                                int progress, bool chain = false) {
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
  effects::UpdateRule update = effects::UpdateRule::Filter;
};

// A family's rows in order, each found by its id and among the ids a mapping
// test covers; no effect tool bar names them.
inline void ExpectRows(std::span<const effects::EffectCommandRow> rows, std::span<const ExpectedRow> expected,
                       const std::set<int>& tested) {
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(rows[i].id, expected[i].id);
    EXPECT_EQ(rows[i].mode, expected[i].mode);
    EXPECT_STREQ(rows[i].menuPlace, expected[i].place);
    EXPECT_STREQ(rows[i].caption, expected[i].caption);
    EXPECT_EQ(rows[i].update, expected[i].update);
    EXPECT_EQ(rows[i].toolBars, 0u);
    EXPECT_TRUE(tested.count(rows[i].id));
    EXPECT_EQ(effects::FindEffectCommand(rows[i].id), &rows[i]);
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

// The program with a width x height picture.
class EffectCommandTest : public ShellTest {
 protected:
  explicit EffectCommandTest(int width = 20, int height = 14) : width_(width), height_(height) {}
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    SetPictures(width_, height_);
  }
  // A new picture whose first step is recorded, so that undo can go back to
  // the picture as opened.
  void StartWith(int width, int height) {
    SetPictures(width, height);
    ASSERT_TRUE(g_pDoc->RecordHistoryStep(kFirstStep));
  }
  // The history rows: the first step, then those given.
  static QStringList Rows(const QStringList& added) { return QStringList{kFirstStep} + added; }
  static CPictavonDoc& doc() { return *g_pDoc; }
  static CKpImage& base() { return *g_pDoc->baseImage; }
  static std::vector<BYTE> Picture() { return Bytes(base(), base().pixels); }
  // The current picture after f on a copy of it; with `withSource` the copy's
  // source layer is a copy too, as the standard sequence makes it.
  static std::vector<BYTE> Expected(const std::function<void(CKpImage&)>& f, bool withSource = true) {
    auto copy = MakeImage(base().width, base().height, [](int, int) { return Rgb{0, 0, 0}; });
    std::memcpy(copy->pixels, base().pixels, base().LayerBytes());
    if (withSource) copy->CopyPixelsToSrc();
    f(*copy);
    return Bytes(*copy, copy->pixels);
  }
  // No step, no file, no row, the picture as given.
  static void ExpectNothingRecorded(const std::vector<BYTE>& picture) {
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(g_pDoc->historyPos, -1);
    EXPECT_FALSE(StepFileExists(0));
    EXPECT_TRUE(HistoryRows().isEmpty());
  }
  // The next dialog of class D is set by `set`, then closed with `button`.
  template <class D>
  static void Answer(std::function<void(D*)> set, int button) {
    OnNextModalOf<D>([set, button](D* dialog) {
      set(dialog);
      qobject_cast<QAbstractButton*>(dialog->GetDlgItem(button))->click();
    });
  }
  // Answer<D>(set, button) as a value, for tables of dialogs of several classes.
  template <class D>
  static std::function<void(int button)> Scripted(std::function<void(D*)> set) {
    return [set = std::move(set)](int button) { Answer<D>(set, button); };
  }
  static inline const char* kFirstStep = "原画";

 private:
  int width_;
  int height_;
};

// The same with the picture's size as template arguments.
template <int Width, int Height>
class SizedEffectCommandTest : public EffectCommandTest {
 protected:
  SizedEffectCommandTest() : EffectCommandTest(Width, Height) {}
};

}  // namespace kptest
