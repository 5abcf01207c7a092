// The commands that compute each pixel from its neighbourhood: the blurs and
// sharpen, the custom filter, the shake, the brightness extremes and the two
// noise commands.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"

namespace effects {

struct EffectCommandRow;

// Members of the blur dialog (template 137): the level 1..5 in modes 1 to 3,
// the sigma in mode 4.
struct BlurLevelMembers {
  int mode = 1;
  int strength = 1;
  static std::optional<BlurLevelMembers> FromDialog(int mode);
};

// Members of the unsharp-mask dialog (template 138) in its flowing-blur mode:
// strength the angle step 1..9, effect the strength 1..5.
struct FlowingBlurMembers {
  int mode = 5;
  int strength = 1;
  int effect = 1;
  static std::optional<FlowingBlurMembers> FromDialog(int mode);
};

// Members of the custom filter dialog (template 139): the grid row-major from
// its top row as shown, and the divisor.
struct CustomFilterMembers {
  std::array<int, 121> weights{};
  int divisor = 1;
  static std::optional<CustomFilterMembers> FromDialog(int mode);
};

// Members of the offset dialog (template 146).
struct OffsetShakeMembers {
  int offsetX = 0;
  int offsetY = 0;
  static std::optional<OffsetShakeMembers> FromDialog(int mode);
};

// Members of the brightness maximum and minimum dialog (template 147).
struct MinMaxMembers {
  int mode = 0;
  int radius = 10;
  int shape = 0;
  static std::optional<MinMaxMembers> FromDialog(int mode);
};

// Members of the add-noise dialog (template 144); noiseType 0 均等, 1 ランダム.
struct AddNoiseMembers {
  int size = 1;
  int roughness = 100;
  int noiseType = 0;
  BYTE red = 255, green = 255, blue = 255;
  static std::optional<AddNoiseMembers> FromDialog(int mode);
};

// Blur, strong blur, Gaussian blur and sharpen.
EffectPlan MapBlurCommand(int id, const BlurLevelMembers& m, PictureSize picture);
EffectPlan MapFlowingBlurCommand(int id, const FlowingBlurMembers& m, PictureSize picture);
EffectPlan MapCustomFilterCommand(int id, const CustomFilterMembers& m, PictureSize picture);
EffectPlan MapOffsetShakeCommand(int id, const OffsetShakeMembers& m, PictureSize picture);
EffectPlan MapMinMaxCommand(int id, const MinMaxMembers& m, PictureSize picture);
EffectPlan MapAddNoiseCommand(int id, const AddNoiseMembers& m, PictureSize picture);
// Noise removal (the 3 x 3 median), without dialog.
EffectPlan MapPlainBlurCommand(int id, PictureSize picture);

// A chain that starts from the current layer: a picture that has only its
// source layer (a new image) takes that as its current layer first.
KernelCall PictureFromSource();

// Weight tables shared with the ink and sketch chains, named for the texts:
// the 11 x 11 pyramid, and the 3 x 3 sharpen of level 1..5.
TableArg PyramidKernel11Arg();
TableArg SharpenTableArg(int level);

std::span<const EffectCommandRow> BlurCommandRows();

}  // namespace effects
