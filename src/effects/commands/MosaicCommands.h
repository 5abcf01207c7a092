// The mosaic, pattern and glass commands: tile, bead, circle, cylinder,
// crystal, weave and polygon mosaics, the disc and sphere patterns, glass
// facets and the pyramid, painting, Japanese paper and the button.
#pragma once

#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"
#include "effects/dialogs/mosaic/picture_ranges.h"

namespace effects {

struct EffectCommandRow;

// Members of the tile mosaic dialog (template 150) in mode 0 (板チョコ):
// gapWidth is the relief band, gapLength its shading.
struct TileMosaicMembers {
  int mode = 0;
  int tileWidth = 50;
  int tileLength = 40;
  int gapWidth = 10;
  int gapLength = 50;
  int fraction = 1;
  int feed = 0;  // 0 横送り, 1 縦送り
  static std::optional<TileMosaicMembers> FromDialog(int mode);
};

// Members of the beads dialog (template 148).
struct BeadsMembers {
  int radius = 10;
  int light = 100;
  int shading = 100;
  int squareness = 0;
  int overlap = 0;  // 0 シングル, 1 ダブル
  static std::optional<BeadsMembers> FromDialog(int mode);
};

// Members of the circle mosaic dialog (template 149).
struct CircleMosaicMembers {
  int radius = 10;
  int squareness = 0;
  static std::optional<CircleMosaicMembers> FromDialog(int mode);
};

// Members of the cylinder dialog (template 151).
struct CylinderMembers {
  int feed = 0;            // 0 横送り, 1 縦送り
  int roundDirection = 0;  // 0 縦, 1 横
  int width = 100;
  int length = 50;
  int light = 100;
  int shading = 50;
  int fraction = 1;
  static std::optional<CylinderMembers> FromDialog(int mode);
};

// Members of the crystal dialog (template 152).
struct CrystalMembers {
  int radius = 10;
  int light = 100;
  int shading = 100;
  int type = 0;  // 0 上向き, 1 下向き
  static std::optional<CrystalMembers> FromDialog(int mode);
};

// Members of the weave dialog (template 154); pattern is the radio index.
struct WeaveMembers {
  int mode = 0;
  int radius = 10;
  int light = 100;
  int shading = 100;
  int pattern = 0;
  static std::optional<WeaveMembers> FromDialog(int mode);
};

// Members of the random polygon dialog (template 182), with what the opener
// sets from the picture.
struct RandomPolygonMembers {
  int mode = 0;
  int imageWidth = 0;
  int imageHeight = 0;
  int minFineness = 1;
  int maxFineness = 1;
  int fineness = 1;
  static std::optional<RandomPolygonMembers> FromDialog(int mode, PictureSize picture);
};

// Members of the shape mosaic dialog (template 186).
struct ShapeMosaicMembers {
  int mode = 0;
  int sideLength = 20;
  static std::optional<ShapeMosaicMembers> FromDialog(int mode);
};

// Members of the circle pattern dialog (template 185); red, green and blue
// are the channels of the colour kept under "CircleNew".
struct CirclePatternMembers {
  int mode = 0;
  int spacing = 20;
  int radius = 16;
  int brightness = 50;
  int shading = 5;
  int lightPosition = 0;
  BYTE red = 0, green = 0, blue = 0;
  static std::optional<CirclePatternMembers> FromDialog(int mode);
};

// Members of the glass dialog (template 156).
struct GlassMembers {
  int width = 10;
  int length = 10;
  int shape = 0;  // 0 三角形, 1 ひし形, 2 六角形
  static std::optional<GlassMembers> FromDialog(int mode);
};

// Members of the pyramid dialog (template 161); the apex in block pixels.
struct PyramidMembers {
  int blockWidth = 10;
  int blockLength = 10;
  int centerX = 20;
  int centerY = 20;
  static std::optional<PyramidMembers> FromDialog(int mode);
};

// Members of the painting dialog (template 155).
struct PaintingMembers {
  int radius = 3;
  int brightness = 24;
  static std::optional<PaintingMembers> FromDialog(int mode);
};

// Members of the Japanese paper dialog (template 181).
struct WashiMembers {
  int radius = 3;
  int brightness = 24;
  int roughness = 2;
  static std::optional<WashiMembers> FromDialog(int mode);
};

// Members of the button dialog (template 180).
struct ButtonMembers {
  int buttonHeight = 0;
  int sideBrightness = 128;
  int verticalBrightness = 128;
  static std::optional<ButtonMembers> FromDialog(int mode);
};

// The picture-size ranges the dialogs show, shared with them.
using mosaic::IntRange;
using mosaic::RandomPolygonFinenessRange;
using mosaic::WashiRoughnessRange;

EffectPlan MapTileMosaicCommand(int id, const TileMosaicMembers& m, PictureSize picture);
EffectPlan MapBeadsCommand(int id, const BeadsMembers& m, PictureSize picture);
EffectPlan MapCircleMosaicCommand(int id, const CircleMosaicMembers& m, PictureSize picture);
EffectPlan MapCylinderCommand(int id, const CylinderMembers& m, PictureSize picture);
EffectPlan MapCrystalCommand(int id, const CrystalMembers& m, PictureSize picture);
EffectPlan MapWeaveCommand(int id, const WeaveMembers& m, PictureSize picture);
EffectPlan MapRandomPolygonCommand(int id, const RandomPolygonMembers& m, PictureSize picture);
EffectPlan MapShapeMosaicCommand(int id, const ShapeMosaicMembers& m, PictureSize picture);
EffectPlan MapCirclePatternCommand(int id, const CirclePatternMembers& m, PictureSize picture);
EffectPlan MapGlassCommand(int id, const GlassMembers& m, PictureSize picture);
EffectPlan MapPyramidCommand(int id, const PyramidMembers& m, PictureSize picture);
EffectPlan MapPaintingCommand(int id, const PaintingMembers& m, PictureSize picture);
// Spray, then painting of the sprayed copy.
EffectPlan MapWashiCommand(int id, const WashiMembers& m, PictureSize picture);
EffectPlan MapButtonCommand(int id, const ButtonMembers& m, PictureSize picture);

std::span<const EffectCommandRow> MosaicCommandRows();

}  // namespace effects
