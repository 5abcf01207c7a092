// The geometry commands: mirrors and half mirrors, turns, resizing, smooth
// reduction, the rolls and the edge tints; and the reduced-image commands,
// which tile a reduced copy of the picture into itself.
#pragma once

#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"

namespace effects {

struct EffectCommandRow;

// Members of the resize dialog (template 193); interpolation 0 nearest
// neighbour, 1 bilinear. The dialog starts at the picture's size.
struct ResizeMembers {
  int mode = 0;
  int width = 0;
  int height = 0;
  int interpolation = 0;
  static std::optional<ResizeMembers> FromDialog(int mode);
};

// Members of the smooth-reduce dialog (template 196).
struct SmoothReduceMembers {
  int width = 0;
  int height = 0;
  COLORREF ignoreColor = 0xFFFFFF;
  static std::optional<SmoothReduceMembers> FromDialog(int mode);
};

// Members of the roll dialog (template 198): mode 1 horizontal, 2 vertical.
struct RollMembers {
  int mode = 1;
  int shading = 0;
  int angle = 0;  // degrees
  static std::optional<RollMembers> FromDialog(int mode);
};

// The divisor of the reduced images, from the point-sensitivity dialog
// (template 199), which leaves the point-editing tolerance alone here.
struct ReducedImageMembers {
  int sensitivity = 10;
  static std::optional<ReducedImageMembers> FromDialog(int mode);
};

// A size no layer can hold.
inline constexpr const char* kRefusedLargePicture = "画像が大きすぎるため、この効果を実行できません。";

// Mirrors, half mirrors, turns and edge tints (no dialog).
EffectPlan MapGeometryCommand(int id, PictureSize picture);
EffectPlan MapResizeCommand(int id, const ResizeMembers& m, PictureSize picture);
EffectPlan MapSmoothReduceCommand(int id, const SmoothReduceMembers& m, PictureSize picture);
EffectPlan MapRollCommand(int id, const RollMembers& m, PictureSize picture);
EffectPlan MapReducedImageCommand(int id, const ReducedImageMembers& m, PictureSize picture);

std::span<const EffectCommandRow> GeometryCommandRows();

}  // namespace effects
