// The tone and colour commands: for every id, the kernel call, its
// arguments, the progress range and the text that the dialog's members give.
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "effects/commands/EffectCommandRegistry.h"
#include "effects/commands/ToneCommands.h"
#include "support/effect_command_fixture.h"

using namespace effects;

namespace {

// Marks a command whose mapping takes no dialog members, so Map hands it to MapPlainToneCommand
// with only the id and the picture.
struct Plain {};
using Members = std::variant<Plain, ToneMembers, ColorAdjustMembers, HistogramMembers>;

// One row of the table: the command id, the members its dialog would hand back, the expected
// kernel call as text, and the expected history text. An empty calls text means the plan must
// carry a refusal instead of a call.
struct Case {
  int id;
  Members members;
  const char* calls;  // empty: refused
  const char* text;
};

// Chooses the mapper by the alternative the variant holds. Example: ToneMembers{2, -20} for 32835
// goes to MapToneCommand, while Plain falls through to MapPlainToneCommand.
EffectPlan Map(int id, const Members& m, PictureSize picture) {
  if (const auto* t = std::get_if<ToneMembers>(&m)) return MapToneCommand(id, *t, picture);
  if (const auto* a = std::get_if<ColorAdjustMembers>(&m)) return MapColorAdjustCommand(id, *a, picture);
  if (const auto* h = std::get_if<HistogramMembers>(&m)) return MapHistogramCommand(id, *h, picture);
  return MapPlainToneCommand(id, picture);
}

// In the contrast rows the level pair is the member and 255 minus it: 100 gives 100..155 and -100
// gives -100..355. In the 70000 row, 70000 - 65536 = 4464 and -70000 + 131072 = 61072, which is
// -4464 as a signed 16-bit value. Each gamma member is taken in tenths: 10 gives 1, 5 gives 0.5,
// 50 gives 5, and 7 gives the double that 7 × 0.1 prints as. Histogram mode 4 and posterize with 0
// levels are refused.
const Case kCases[] = {
    {32835, ToneMembers{2, -20}, "ChangeBrightness(-20)", "明るさ"},
    {32835, ToneMembers{2, 0}, "ChangeBrightness(0)", "明るさ"},
    {32834, ToneMembers{1, 100}, "AdjustLevels(0, 255, 100, 155, 0)", "コントラスト"},
    {32834, ToneMembers{1, -100}, "AdjustLevels(0, 255, -100, 355, 0)", "コントラスト"},
    {32834, ToneMembers{1, 0}, "AdjustLevels(0, 255, 0, 255, 0)", "コントラスト"},
    {32803, ColorAdjustMembers{3, -180, 255, -255}, "ChangeHSB(-180, 255, -255)", "色相・彩度"},
    {32805, ColorAdjustMembers{1, 10, -20, 30}, "ChangeRGB(10, -20, 30)", "カラーバランス"},
    // The low 16 bits, taken as a signed value.
    {32805, ColorAdjustMembers{1, 70000, -70000, 0}, "ChangeRGB(4464, -4464, 0)", "カラーバランス"},
    {32830, HistogramMembers{30, 200, 2}, "AdjustLevels(0, 255, 30, 200, 2)", "ヒストグラム補正"},
    {32830, HistogramMembers{77, 77, 0}, "AdjustLevels(0, 255, 77, 77, 0)", "ヒストグラム補正"},
    {32830, HistogramMembers{0, 255, 4}, "", "ヒストグラム補正"},
    {32831, ColorAdjustMembers{5, 10, 10, 10}, "ApplyGamma(1, 1, 1)", "ガンマ補正"},
    {32831, ColorAdjustMembers{5, 5, 7, 50}, "ApplyGamma(0.5, 0.7000000000000001, 5)", "ガンマ補正"},
    {32837, ToneMembers{4, 128}, "Binarize(128)", "二階調"},
    {32833, Plain{}, "Grayscale()", "グレースケール"},
    {32836, ToneMembers{3, 4}, "Posterize(4)", "ポスタリゼーション"},
    {32836, ToneMembers{3, 0}, "", "ポスタリゼーション"},
    {32832, Plain{}, "Invert()", "反転"},
};

}  // namespace

// Every case is mapped for a 300 × 100 picture and must give a progress upper bound of 200. It
// must also copy and free its source without changing the size, whichever family it belongs to.
TEST(ToneCommandMapping, EveryIdGivesItsKernelProgressAndText) {
  const PictureSize picture{300, 100};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    const EffectPlan plan = Map(c.id, c.members, picture);
    EXPECT_EQ(plan.text.toStdString(), c.text);
    // The assert ends this case before the caption is read through a null pointer.
    ASSERT_NE(FindEffectCommand(c.id), nullptr);
    EXPECT_STREQ(FindEffectCommand(c.id)->caption, c.text) << "the menu text is the status and history text";
    EXPECT_EQ(plan.progressUpper, 200);
    EXPECT_TRUE(plan.copySource && plan.freeSource && !plan.changesSize);
    // A non-empty calls text selects the accepted branch, where the call text must match exactly
    // and no refusal may be set.
    if (*c.calls) {
      EXPECT_EQ(plan.CallText(), c.calls);
      EXPECT_TRUE(plan.refusal.isEmpty());
    } else {
      EXPECT_FALSE(plan.refusal.isEmpty());
    }
  }
}

// A mode of -1 marks the rows that carry no dialog mode: histogram correction, grayscale and
// invert. ExpectRows also receives the set of ids that kCases covers.
TEST(ToneCommandMapping, RowsCoverThePopupWithTheirDialogModes) {
  const kptest::ExpectedRow expected[] = {
      {32835, 2, "色補正", "明るさ"},           {32834, 1, "色補正", "コントラスト"},
      {32803, 3, "色補正", "色相・彩度"},       {32805, 1, "色補正", "カラーバランス"},
      {32830, -1, "色補正", "ヒストグラム補正"}, {32831, 5, "色補正", "ガンマ補正"},
      {32837, 4, "色補正", "二階調"},           {32833, -1, "色補正", "グレースケール"},
      {32836, 3, "色補正", "ポスタリゼーション"}, {32832, -1, "色補正", "反転"},
  };
  std::set<int> tested;
  for (const Case& c : kCases) tested.insert(c.id);
  kptest::ExpectRows(ToneCommandRows(), expected, tested);
  // The histogram command has no mode; an id of another family is refused.
  EXPECT_FALSE(MapPlainToneCommand(32835, {4, 4}).refusal.isEmpty());
}
