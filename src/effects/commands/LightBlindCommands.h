// The light and blind commands: light diffusion along streaks or as a cloud,
// added light sources and a plain frame, and the six blinds.
#pragma once

#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"

namespace effects {

struct EffectCommandRow;

// Members of the light-diffusion dialogs; angles in whole degrees.
struct LineLightMembers {
  int radius = 20;
  int angle = 0;
  int threshold = 255;
  static std::optional<LineLightMembers> FromDialog(int mode);
};

struct CrossLightMembers {
  int radius = 20;
  int angle1 = 45;
  int angle2 = -45;
  int threshold = 255;
  static std::optional<CrossLightMembers> FromDialog(int mode);
};

struct SnowLightMembers {
  int radius = 20;
  int angle1 = -30;
  int angle2 = 30;
  int angle3 = 90;
  int threshold = 255;
  static std::optional<SnowLightMembers> FromDialog(int mode);
};

struct CloudMembers {
  int radius = 20;
  int threshold = 255;
  static std::optional<CloudMembers> FromDialog(int mode);
};

// Members of the light source dialog (template 174): the centre in pixels,
// the row counted from the bottom; lightSize is the frame width in mode 2.
struct LightSourceMembers {
  int mode = 0;
  int lightX = 0;
  int lightY = 0;
  int spread = 0;
  int lightSize = 0;
  BYTE red = 255, green = 255, blue = 255;
  static std::optional<LightSourceMembers> FromDialog(int mode);
};

// Members of the blind dialog (template 179); shades in tenths.
struct BlindMembers {
  int mode = 0;
  int width = 30;
  int shade = 30;
  int shade2 = 30;
  static std::optional<BlindMembers> FromDialog(int mode);
};

// Whole degrees to the radians the streak kernels take: the system's pi
// 3.14159265358979, then 1/180.
double DegreesToRadians(int degrees);

EffectPlan MapLineLightCommand(int id, const LineLightMembers& m, PictureSize picture);
EffectPlan MapCrossLightCommand(int id, const CrossLightMembers& m, PictureSize picture);
EffectPlan MapSnowLightCommand(int id, const SnowLightMembers& m, PictureSize picture);
EffectPlan MapCloudCommand(int id, const CloudMembers& m, PictureSize picture);
// The sphere and cross-laser light sources and the frame.
EffectPlan MapLightSourceCommand(int id, const LightSourceMembers& m, PictureSize picture);
EffectPlan MapBlindCommand(int id, const BlindMembers& m, PictureSize picture);

std::span<const EffectCommandRow> LightBlindCommandRows();

}  // namespace effects
