/*
 * Looks up a dialog template by id across every part's table and returns a pointer into that
 * table, or null if no table has the id.
 */
#include "resources/dialog_tables.h"

namespace res {

const DialogTemplate* FindDialog(int id) {
  using Table = std::span<const DialogTemplate> (*)();
  // One table per line: parts of the program add theirs independently.
  static constexpr Table kTables[] = {
      ShellDialogs,
      DocumentDialogs,
      HistoryDialogs,
      PointDialogs,
      PreviewDialogs,
      ToneDialogs,
      BlurDialogs,
      CellReliefDialogs,
      AdjustDialogs,
      SprayDialogs,
      SketchDialogs,
      MosaicDialogs,
      BlindDialogs,
      PileLiquidDialogs,
      PhotoMosaicDialogs,
      PatternDialogs,
      DiscDialogs,
      CaptureDialogs,
  };
  // Tables are searched in list order and each one from front to back, so the first template with
  // a matching id wins.
  for (Table table : kTables)
    for (const DialogTemplate& d : table())
      if (d.id == id) return &d;
  return nullptr;
}

}  // namespace res
