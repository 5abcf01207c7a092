// The colour filters (two colours, one hue), the hue gradients, the colour
// gradations and the fade-outs: the picture recoloured, no pixel moved.
#pragma once

#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"
#include "platform/types.h"

namespace effects {

struct EffectCommandRow;

// Members of the colour filter dialog (template 187); base 0 白ベース,
// 1 黒ベース; colorBias the slider position x 0.01.
struct ColorFilterMembers {
  int mode = 1;
  COLORREF color1 = 0xFFFFFF;
  COLORREF color2 = 0xFFFFFF;
  int base = 0;
  double colorBias = 0.5;
  static std::optional<ColorFilterMembers> FromDialog(int mode);
};

// Members of the single-hue filter dialog (template 188); degrees.
struct HueFilterMembers {
  int hue = 0;
  static std::optional<HueFilterMembers> FromDialog(int mode);
};

// Members of the hue gradient dialog (template 190), which the command
// keeps on its stack.
struct HueGradientMembers {
  int mode = 0;
  int baseHue = 0;
  int interval = 10;
  int sideLength = 20;
  static std::optional<HueGradientMembers> FromDialog(int mode);
};

// The two-colour filter, the gradations and the fade-outs.
EffectPlan MapColorFilterCommand(int id, const ColorFilterMembers& m, PictureSize picture);
EffectPlan MapHueFilterCommand(int id, const HueFilterMembers& m, PictureSize picture);
EffectPlan MapHueGradientCommand(int id, const HueGradientMembers& m, PictureSize picture);

std::span<const EffectCommandRow> ColorFilterCommandRows();

}  // namespace effects
