/*
 * Gathers every family's command rows into one list, built once on first use, and derives from it
 * the lookup by id, the item tree of menu 206 and the command lists of the effect tool bars. The
 * document then binds each row's handler and update rule. The menu is built as a tree of Popup
 * nodes from each row's slash-separated place, then flattened depth first into MenuEntry records
 * whose texts point into a static deque of names.
 */
#include "effects/commands/EffectCommandRegistry.h"

#include <algorithm>
#include <deque>
#include <string>

#include "app/CmdTarget.h"
#include "effects/commands/BlurCommands.h"
#include "effects/commands/ColorFilterCommands.h"
#include "effects/commands/CorrectionCommands.h"
#include "effects/commands/GeometryCommands.h"
#include "effects/commands/LayerCommands.h"
#include "effects/commands/LightBlindCommands.h"
#include "effects/commands/MosaicCommands.h"
#include "effects/commands/PileMetalCommands.h"
#include "effects/commands/PrintCommands.h"
#include "effects/commands/SketchCommands.h"
#include "effects/commands/SprayCommands.h"
#include "effects/commands/ToneCommands.h"
#include "resources/resource_ids.h"

namespace effects {

namespace {

using FamilyRows = std::span<const EffectCommandRow> (*)();

// The row is ignored; only the document's NoOp runs.
void RunNoOp(CPictavonDoc& doc, const EffectCommandRow&) { doc.NoOp(); }

// Two ids of the effects menu without a working command that still follow
// the standard update rule: one whose handler does nothing, one without a
// handler at all.
constexpr EffectCommandRow kIdleRows[] = {
    {.id = 32819, .caption = "アンシャープマスク ", .menuPlace = "フィルタ/シャープ", .run = RunNoOp},
    {.id = 32863, .caption = "斜め組織", .menuPlace = "フィルタ/モザイク"},
};
// Has the shape of a family's row function, so the idle rows can lead the family list.
std::span<const EffectCommandRow> IdleCommandRows() { return kIdleRows; }

// One line per command family.
constexpr FamilyRows kFamilies[] = {
    IdleCommandRows,
    ToneCommandRows,
    PileMetalCommandRows,
    BlurCommandRows,
    SketchCommandRows,
    SprayCommandRows,
    ColorFilterCommandRows,
    MosaicCommandRows,
    LightBlindCommandRows,
    CorrectionCommandRows,
    LayerCommandRows,
    PrintCommandRows,
    GeometryCommandRows,
};

const std::vector<const EffectCommandRow*>& Rows() {
  // Family order, then table order within each family; FindEffectCommand returns the first row of
  // an id, so a repeated id in a later family is never found.
  static const std::vector<const EffectCommandRow*> rows = [] {
    std::vector<const EffectCommandRow*> all;
    for (FamilyRows family : kFamilies)
      for (const EffectCommandRow& row : family()) all.push_back(&row);
    return all;
  }();
  return rows;
}

// The popups of menu 206 below "dummy" that come first, in this order.
constexpr const char* kTopPopups[] = {"編集", "色補正", "フィルタ", "グラデーション"};

struct Popup {
  std::string name;
  std::vector<Popup> popups;
  std::vector<const EffectCommandRow*> items;  // commands after the popups
};

// A name not yet present is appended, so popups keep the order of first use after the kTopPopups
// seeded into dummy.
Popup& Child(Popup& parent, const std::string& name) {
  for (Popup& p : parent.popups)
    if (p.name == name) return p;
  parent.popups.push_back({name, {}, {}});
  return parent.popups.back();
}

// A popup's own entry sits at its level, its child popups and items one deeper; e.g. a row at
// "フィルタ/エッジ" yields dummy 0, フィルタ 1, エッジ 2, item 3.
void Emit(const Popup& popup, int level, std::deque<std::string>& names, std::vector<res::MenuEntry>& out) {
  names.push_back(popup.name);
  out.push_back({level, res::kPopup, names.back().c_str()});
  for (const Popup& p : popup.popups) Emit(p, level + 1, names, out);
  for (const EffectCommandRow* row : popup.items) {
    out.push_back({level + 1, row->id, row->caption});
    if (row->separatorAfter) out.push_back({level + 1, res::kSeparator, nullptr});
  }
}

}  // namespace

std::span<const EffectCommandRow* const> AllEffectCommands() { return Rows(); }

const EffectCommandRow* FindEffectCommand(int id) {
  for (const EffectCommandRow* row : Rows())
    if (row->id == id) return row;
  return nullptr;
}

std::span<const res::MenuEntry> EffectMenuEntries() {
  // Static because the entries keep c_str pointers into it; a deque does not move its strings when
  // more are pushed.
  static std::deque<std::string> names;
  static const std::vector<res::MenuEntry> entries = [] {
    Popup dummy{"dummy", {}, {}};
    for (const char* top : kTopPopups) Child(dummy, top);
    for (const EffectCommandRow* row : Rows()) {
      if (!row->menuPlace) continue;
      Popup* place = &dummy;
      const std::string path = row->menuPlace;
      std::size_t start = 0;
      // For "フィルタ/エッジ" the first pass takes フィルタ up to the slash; the second finds no slash, takes
      // up to the end as エッジ, and start passes size. A trailing slash adds a popup with an empty
      // name.
      while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        place = &Child(*place, path.substr(start, end - start));
        start = end + 1;
      }
      place->items.push_back(row);
    }
    std::vector<res::MenuEntry> out;
    Emit(dummy, 0, names, out);
    return out;
  }();
  return entries;
}

// An unknown tool bar id gives an empty list; known ones list ids in row order.
std::vector<int> EffectToolBarCommands(int toolBarId) {
  unsigned bit = 0;
  switch (toolBarId) {
    case IDR_EFFECTS_TOOLBAR: bit = kOnToolBar128; break;
    case IDR_EDIT_TOOLBAR: bit = kOnToolBar183; break;
    case IDR_TOOLBAR_203: bit = kOnToolBar203; break;
    case IDR_TOOLBAR_213: bit = kOnToolBar213; break;
    default: return {};
  }
  std::vector<int> ids;
  for (const EffectCommandRow* row : Rows())
    if (row->toolBars & bit) ids.push_back(row->id);
  return ids;
}

}  // namespace effects

// ---- the document's side ------------------------------------------------------------------

void CPictavonDoc::BindEffectCommands() {
  for (const effects::EffectCommandRow* row : effects::AllEffectCommands()) BindEffectCommand(*row);
}

void CPictavonDoc::BindEffectCommand(const effects::EffectCommandRow& row) {
  // A row without a handler leaves the command to nobody.
  if (row.run) {
    // The copy lives in the bound lambda, so the row reference that the handler's ask step keeps
    // outlives the call.
    const effects::EffectCommandRow copy = row;
    OnCommand(row.id, [this, copy] { copy.run(*this, copy); });
  }
  // UpdateRule::None, and Own without a handler, bind no update rule.
  if (row.update == effects::UpdateRule::Filter) OnUpdate(row.id, &CPictavonDoc::OnUpdateFilterCommand);
  if (row.update == effects::UpdateRule::Own && row.updateHandler)
    OnUpdate(row.id, [this, handler = row.updateHandler](CCmdUI* ui) { handler(*this, ui); });
}

// The standard rule of effect commands is the composite-mode rule.
void CPictavonDoc::OnUpdateFilterCommand(CCmdUI* ui) { OnUpdateCompositeMode(ui); }
