// The commands that draw the picture's edges with a directional line kernel:
// the outline (bright lines on black), the three ink styles and the seven
// sketch styles (dark lines on white, each a fixed chain of passes).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "effects/commands/EffectCommandFrame.h"

namespace effects {

struct EffectCommandRow;

// Members of the outline dialog (template 162): direction 0..8, size
// (sensitivity) 1..5, width (strength) 1..size.
struct OutlineMembers {
  int direction = 0;
  int sensitivity = 3;
  int strength = 2;
  static std::optional<OutlineMembers> FromDialog(int mode);
};

// Members of the sketch dialog (template 178), mode 0 カラーインク .. 9 コンテ画.
struct SketchMembers {
  int mode = 0;
  int direction = 0;
  int sensitivity = 3;
  int strength = 2;
  int vagueness = 2;
  int brightness = 30;
  int crispness = 50;
  static std::optional<SketchMembers> FromDialog(int mode);
};

EffectPlan MapOutlineCommand(int id, const OutlineMembers& m, PictureSize picture);
// The ink and sketch commands.
EffectPlan MapSketchCommand(int id, const SketchMembers& m, PictureSize picture);

// The line stage of the ink and sketch chains: the inverted convolution of
// the source layer with the dialog's line kernel; nothing when direction,
// size and width build no kernel.
std::optional<KernelCall> ApplyDirectionalKernel(const SketchMembers& m);
// The blur stage of the ink chains: vagueness passes of the 11 x 11 pyramid
// over the over layer for 1..5, none otherwise.
std::vector<KernelCall> BlurRepeated(const SketchMembers& m);

std::span<const EffectCommandRow> SketchCommandRows();

}  // namespace effects
