// The dialog template tables, one per part of the program; FindDialog looks
// through all of them.
#pragma once

#include <span>

#include "resources/resources.h"

namespace res {

// Each function returns the templates of one part of the program. FindDialog calls them in the
// order of its own list, so if two tables share an id, the one earlier in that list wins.
std::span<const DialogTemplate> ShellDialogs();
std::span<const DialogTemplate> DocumentDialogs();
std::span<const DialogTemplate> HistoryDialogs();
std::span<const DialogTemplate> PointDialogs();
std::span<const DialogTemplate> PreviewDialogs();
std::span<const DialogTemplate> ToneDialogs();
std::span<const DialogTemplate> BlurDialogs();
std::span<const DialogTemplate> CellReliefDialogs();
std::span<const DialogTemplate> AdjustDialogs();
std::span<const DialogTemplate> SprayDialogs();
std::span<const DialogTemplate> SketchDialogs();
std::span<const DialogTemplate> MosaicDialogs();
std::span<const DialogTemplate> BlindDialogs();
std::span<const DialogTemplate> PileLiquidDialogs();
std::span<const DialogTemplate> PhotoMosaicDialogs();
std::span<const DialogTemplate> PatternDialogs();
std::span<const DialogTemplate> DiscDialogs();
// A new table needs both a declaration here and an entry in FindDialog's list. Without the entry,
// FindDialog never sees its templates.
std::span<const DialogTemplate> CaptureDialogs();

}  // namespace res
