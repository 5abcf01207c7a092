// The tone and colour commands of the "色補正" popup: brightness, contrast,
// hue and saturation, colour balance, histogram correction, gamma, two-tone,
// grey scale, posterisation and invert.
#pragma once

#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"

namespace effects {

struct EffectCommandRow;

// Members of the tone dialog (template 143).
struct ToneMembers {
  int mode = 0;
  int value = 0;
  static std::optional<ToneMembers> FromDialog(int mode);
};

// Members of the colour adjustment dialog (template 136).
struct ColorAdjustMembers {
  int mode = 0;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
  static std::optional<ColorAdjustMembers> FromDialog(int mode);
};

// Members of the histogram dialog (template 141); channel 0 all, 1 red,
// 2 green, 3 blue.
struct HistogramMembers {
  int minValue = 0;
  int maxValue = 255;
  int channel = 0;
  static std::optional<HistogramMembers> FromDialog(int mode);
};

// Brightness, contrast, two-tone and posterisation.
EffectPlan MapToneCommand(int id, const ToneMembers& m, PictureSize picture);
// Hue and saturation, colour balance and gamma.
EffectPlan MapColorAdjustCommand(int id, const ColorAdjustMembers& m, PictureSize picture);
EffectPlan MapHistogramCommand(int id, const HistogramMembers& m, PictureSize picture);
// Grey scale and invert.
EffectPlan MapPlainToneCommand(int id, PictureSize picture);

std::span<const EffectCommandRow> ToneCommandRows();

}  // namespace effects
