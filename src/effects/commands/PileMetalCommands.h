// The pile group (パイル, ランダムタイル, 明るさパイル, each in four directions)
// and the metal group (金属, 溶けた金属, イラスト).
#pragma once

#include <optional>
#include <span>

#include "effects/commands/EffectCommandFrame.h"

namespace effects {

struct EffectCommandRow;

// Members of the pile dialog (template 195); gloss 0 光沢あり, 1 光沢なし.
struct PileMembers {
  int mode = 0;
  int length = 10;
  int shade = 100;
  int thickness = 100;
  int gloss = 0;
  static std::optional<PileMembers> FromDialog(int mode);
};

// Members of the metal dialog (template 176).
struct MetalMembers {
  int mode = 0;
  int gloss = 10;
  static std::optional<MetalMembers> FromDialog(int mode);
};

// Members of the liquid dialog (template 177).
struct LiquidMembers {
  int mode = 0;
  int softness = 1;
  int gloss = 10;
  static std::optional<LiquidMembers> FromDialog(int mode);
};

EffectPlan MapPileCommand(int id, const PileMembers& m, PictureSize picture);
EffectPlan MapMetalCommand(int id, const MetalMembers& m, PictureSize picture);
// Molten metal (grey, colour) and illustration.
EffectPlan MapLiquidCommand(int id, const LiquidMembers& m, PictureSize picture);

std::span<const EffectCommandRow> PileMetalCommandRows();

}  // namespace effects
