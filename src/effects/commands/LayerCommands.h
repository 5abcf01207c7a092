// The layer, mask and legacy commands of the base image's layer model (the
// source layer as background, the over layer as foreground, the mask as its
// weight): fill, new image, bitmap files into the layers, mask ramps, fixed
// over-layer changes, and the older effects that prepare the mask and the
// source layer themselves. Only the fill command stands in a menu.
#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "effects/commands/EffectCommandFrame.h"

namespace effects {

struct EffectCommandRow;
struct ColorAdjustMembers;

// Members of the document's own fill dialog (template 132).
struct FillMembers {
  int width = 100;
  int length = 100;
  COLORREF color = 0x0000FF;
  static std::optional<FillMembers> FromDialog(int mode);
};

// Members of the shake dialog (template 140): 0 水平, 1 垂直, 2 右斜め,
// 3 左斜め, 4 縦横四方, 5 斜め四方.
struct LegacyShakeMembers {
  int direction = 0;
  static std::optional<LegacyShakeMembers> FromDialog(int mode);
};

// Members of the add-noise dialog (template 144): type 0 均等, 1 ランダム.
struct LegacyNoiseMembers {
  int noiseType = 0;
  int size = 1;
  int roughness = 100;
  BYTE red = 255;
  BYTE green = 255;
  BYTE blue = 255;
  static std::optional<LegacyNoiseMembers> FromDialog(int mode);
};

// The fill command (standard sequence).
EffectPlan MapFillCommand(int id, const FillMembers& m, PictureSize picture);
// The mask-aware legacy effects: the over-layer colour changes (colour
// adjustment dialog), the shake (shake dialog) and those without dialog.
EffectPlan MapLegacyAdjustCommand(int id, const ColorAdjustMembers& m, PictureSize picture);
EffectPlan MapLegacyShakeCommand(int id, const LegacyShakeMembers& m, PictureSize picture);
EffectPlan MapLegacyPlainCommand(int id, PictureSize picture);

// A bare layer command: no history step, no progress set-up.
enum class LayerNeed { Base, Source, Over, SourceAndOver };
inline constexpr int kShowNothing = 0;
inline constexpr int kShowAllPanes = -1;
struct LayerPlan {
  LayerNeed need = LayerNeed::Base;
  std::vector<KernelCall> calls;
  // The main pane's draw mode afterwards, kShowAllPanes or kShowNothing.
  int show = kShowNothing;
  // Not empty: refused with this message.
  QString refusal;
  std::string CallText() const;
};

LayerPlan MapLayerCommand(int id, PictureSize picture);
LayerPlan MapLegacyNoiseCommand(int id, const LegacyNoiseMembers& m, PictureSize picture);

std::span<const EffectCommandRow> LayerCommandRows();

}  // namespace effects
