// The spray family: 29 effects on the one spray dialog (sprays, glass, sand
// painting, lines, oil painting, noise, edges and the pyramid-blur blends)
// and the moving spray on its own dialog.
#pragma once

#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"
#include "platform/types.h"

namespace effects {

struct EffectCommandRow;

// Members of the spray dialog (template 175).
struct SprayMembers {
  int mode = 0;
  int radius = 10;
  int angle = 0;
  COLORREF color = 0xFFFFFF;
  static std::optional<SprayMembers> FromDialog(int mode);
};

// Members of the spray-move dialog (template 191); the centre in image
// pixels, the row counted from the bottom.
struct SprayMoveMembers {
  int direction = 0;
  int radius = 10;
  int centerX = 0;
  int centerY = 0;
  static std::optional<SprayMoveMembers> FromDialog(int mode);
};

EffectPlan MapSprayCommand(int id, const SprayMembers& m, PictureSize picture);
EffectPlan MapSprayMoveCommand(int id, const SprayMoveMembers& m, PictureSize picture);

std::span<const EffectCommandRow> SprayCommandRows();

}  // namespace effects
