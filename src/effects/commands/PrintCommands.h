// The printed-matter commands (black and white, colour, one ink, two colours;
// each ordered, error diffusion and three levels) and the colour patterns of
// the "カラーフィルタ" popup (stripes and densities), with the actual-size
// check that the printed-matter commands run last.
#pragma once

#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"

namespace effects {

struct EffectCommandRow;

// Members of the colour filter dialog (template 187) in the two-colour print
// modes 16 to 18: color1 is given where the picture is light, color2 where
// it is dark.
struct DuoPrintMembers {
  int mode = 16;
  COLORREF color1 = 0xFFFFFF;
  COLORREF color2 = 0xFFFFFF;
  static std::optional<DuoPrintMembers> FromDialog(int mode);
};

// The message of the actual-size check.
inline constexpr const char* kSwitchToActualSize = "等倍表示に切り替えます。";

// Black-and-white and colour printed matter (no dialog).
EffectPlan MapPrintCommand(int id, PictureSize picture);
// One-ink printed matter and the colour patterns: the picker's colour.
EffectPlan MapPickedColourCommand(int id, COLORREF colour, PictureSize picture);
// Two-colour printed matter.
EffectPlan MapDuoPrintCommand(int id, const DuoPrintMembers& m, PictureSize picture);

std::span<const EffectCommandRow> PrintCommandRows();

}  // namespace effects
