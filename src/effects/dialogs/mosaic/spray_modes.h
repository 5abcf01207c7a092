// The spray dialog's 29 modes as data: caption, the two trackbars (label,
// range, start), the drawing-colour key and the preview renderer.
#pragma once

#include <span>

#include "effects/previews/spray_previews.h"

namespace spray {

struct SliderRow {
  const char* label;  // null: the template's label stays
  int min, max, start;
};

struct SprayMode {
  int mode;
  const char* caption;
  SliderRow first;            // trackbar 1066, always shown
  bool firstFromProfile;      // start from "spray"/"delta" (default: first.start)
  bool hasSecond;             // trackbar 1067 with its label and edit shown
  SliderRow second;
  bool degrees;               // edit 1056 writes "°" after the number
  const char* colourKey;      // section "color"; null: the colour group stays hidden
  kp::SprayPreviewRenderer render;
};

std::span<const SprayMode> SprayModes();
// Null for a mode outside the table.
const SprayMode* FindSprayMode(int mode);

// The profile key of the start radius of mode 0, and of the drawing colours.
inline constexpr const char* kDeltaSection = "spray";
inline constexpr const char* kDeltaKey = "delta";
inline constexpr int kDeltaDefault = 10;
inline constexpr unsigned kColourDefault = 0xFFFFFF;

}  // namespace spray
