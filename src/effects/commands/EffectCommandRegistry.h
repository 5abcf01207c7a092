// The effect command registry: one row per command id, as data.
//
// How a command family adds its commands (one file pair per family):
//  1. XxxCommands.h: the member record of each dialog the family reads
//     (plain ints named as the dialog's members, plus `mode`) with
//        static std::optional<Record> FromDialog(int mode);
//     and the pure mappings, one per dialog kind:
//        EffectPlan MapXxx(int id, const Record& m, PictureSize picture);
//        EffectPlan MapXxx(int id, PictureSize picture);          // no dialog
//     A mapping picks the kernel calls (EFFECT_CALL, weight tables from
//     effects/kernels/weight_tables.h), the progress upper bound, the text,
//     the layer flags, and a refusal message for arguments a kernel refuses.
//  2. XxxCommands.cpp: FromDialog runs the dialog (new, mode set, DoModal;
//     nothing on Cancel; a dialog that does not exist yet returns nothing),
//     and the row table
//        std::span<const EffectCommandRow> XxxCommandRows();
//     with rows like
//        {.id = 32835, .caption = "明るさ", .menuPlace = "色補正",
//         .run = RunDialog<ToneMembers, &MapToneCommand>, .mode = 2},
//     RunPlain<&Map> runs a command without dialog, RunDialog<Record, &Map>
//     one whose members come from AskMembers<Record>(row.mode) (a test swaps
//     the source with ScopedMemberSource), RunColorPicker<&Map> one with the
//     colour picker first (row.profileKey). Anything else (a closing step,
//     a dialog before the frame is disabled): a handler of your own that
//     builds an AskPlan (AskPlainPlan, AskDialogPlan, AskColorPlan below)
//     and calls RunEffectCommand with FrameOptions. Rows
//     are designated initialisers in the field order below; `update`
//     defaults to the standard rule (a row with UpdateRule::Own names its
//     updateHandler), `mode` to none.
//  3. One line in the family list of EffectCommandRegistry.cpp.
//  4. A table-driven test per family calls the mappings for every id
//     (tests/gui/effect_command*_test.cpp).
// Menu 206 gets each row with a menu place under its popup "dummy" (編集,
// 色補正, フィルタ, グラデーション first, other popups in order of first use,
// rows in table order, separatorAfter as written); the effect tool bars
// list the rows that name them (toolBars). Neither is attached to the frame.
// Layer chains, size changes and refusals are fields of EffectPlan
// (EffectCommandFrame.h).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "document/PictavonDoc.h"
#include "effects/commands/EffectCommandFrame.h"
#include "effects/commands/EffectMenu.h"

namespace effects {

struct EffectCommandRow;
using CommandHandler = void (*)(CPictavonDoc&, const EffectCommandRow&);

enum class UpdateRule {
  Filter,  // CPictavonDoc::OnUpdateFilterCommand
  None,    // enabled whenever the command reaches the document
  Own,     // the row's updateHandler
};

using UpdateHandler = void (*)(CPictavonDoc&, CCmdUI*);

// Tool bar resources an effect command stands on (bits).
enum ToolBarBits : unsigned {
  kOnToolBar128 = 1u << 0,
  kOnToolBar183 = 1u << 1,
  kOnToolBar203 = 1u << 2,
  kOnToolBar213 = 1u << 3,
};

struct EffectCommandRow {
  int id = 0;
  // The menu text as the resource has it (a trailing blank kept).
  const char* caption = nullptr;
  // Popup path below "dummy", parts separated by '/'; null: in no menu.
  const char* menuPlace = nullptr;
  CommandHandler run = nullptr;
  // The mode the handler stores into its dialog; -1 for none.
  int mode = -1;
  UpdateRule update = UpdateRule::Filter;
  bool separatorAfter = false;
  unsigned toolBars = 0;
  // Profile key of section "color" of a colour-picker-first command.
  const char* profileKey = nullptr;
  // The update rule of UpdateRule::Own.
  UpdateHandler updateHandler = nullptr;
};

// Every row of every family, in family order; null when the id has none.
std::span<const EffectCommandRow* const> AllEffectCommands();
const EffectCommandRow* FindEffectCommand(int id);

// ---- member sources -----------------------------------------------------------------
// Where a dialog-driven command takes its dialog's members: the dialog
// itself (Record::FromDialog) unless a source is set in its place.
template <class Record>
using MemberSource = std::function<std::optional<Record>(int mode)>;

template <class Record>
MemberSource<Record>& MemberSourceOverride() {
  static MemberSource<Record> source;
  return source;
}

template <class Record>
std::optional<Record> AskMembers(int mode) {
  if (const MemberSource<Record>& source = MemberSourceOverride<Record>()) return source(mode);
  return Record::FromDialog(mode);
}

// Sets the source for its lifetime.
template <class Record>
class ScopedMemberSource {
 public:
  explicit ScopedMemberSource(MemberSource<Record> source)
      : previous_(std::exchange(MemberSourceOverride<Record>(), std::move(source))) {}
  ~ScopedMemberSource() { MemberSourceOverride<Record>() = std::move(previous_); }
  ScopedMemberSource(const ScopedMemberSource&) = delete;
  ScopedMemberSource& operator=(const ScopedMemberSource&) = delete;

 private:
  MemberSource<Record> previous_;
};

// ---- ask steps ---------------------------------------------------------------------------
// The step before the kernels of a row: its mapping alone, after its dialog's
// members, or after the colour picker. For the handler's own call of
// RunEffectCommand: the step refers to the row (and the document).

template <EffectPlan (*Map)(int, PictureSize)>
AskPlan AskPlainPlan(const EffectCommandRow& row) {
  return [&row](PictureSize picture) { return std::optional<EffectPlan>(Map(row.id, picture)); };
}

template <class Record, EffectPlan (*Map)(int, const Record&, PictureSize)>
AskPlan AskDialogPlan(const EffectCommandRow& row) {
  return [&row](PictureSize picture) -> std::optional<EffectPlan> {
    const std::optional<Record> members = AskMembers<Record>(row.mode);
    if (!members) return std::nullopt;
    return Map(row.id, *members, picture);
  };
}

template <EffectPlan (*Map)(int, COLORREF, PictureSize)>
AskPlan AskColorPlan(CPictavonDoc& doc, const EffectCommandRow& row) {
  return [&doc, &row](PictureSize picture) -> std::optional<EffectPlan> {
    const std::optional<COLORREF> colour = AskColor(doc, row.profileKey);
    if (!colour) return std::nullopt;
    return Map(row.id, *colour, picture);
  };
}

// ---- handlers ---------------------------------------------------------------------------

template <EffectPlan (*Map)(int, PictureSize)>
void RunPlain(CPictavonDoc& doc, const EffectCommandRow& row) {
  RunEffectCommand(doc, AskPlainPlan<Map>(row));
}

template <class Record, EffectPlan (*Map)(int, const Record&, PictureSize)>
void RunDialog(CPictavonDoc& doc, const EffectCommandRow& row) {
  RunEffectCommand(doc, AskDialogPlan<Record, Map>(row));
}

template <EffectPlan (*Map)(int, COLORREF, PictureSize)>
void RunColorPicker(CPictavonDoc& doc, const EffectCommandRow& row) {
  FrameOptions options;
  options.beginBeforeDialog = true;
  RunEffectCommand(doc, AskColorPlan<Map>(doc, row), options);
}

}  // namespace effects
