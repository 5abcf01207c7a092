// Preview renderers of the light-diffusion dialogs (cloud, line, cross,
// snow): the light spread on the crop. The dialogs pass every angle negated,
// since the crop's rows run top-down and the picture's bottom-up.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

// What every light renderer shares: radius 1..150, threshold 0..255.
struct LightPreviewCommon {
  int radius = 20;
  int threshold = 255;
};

struct CloudPreviewParams : LightPreviewCommon {};

struct LinePreviewParams : LightPreviewCommon {
  int angle = 0;  // degrees, as the renderer receives it
};

struct CrossPreviewParams : LightPreviewCommon {
  int angle1 = 0;
  int angle2 = 0;
};

struct SnowPreviewParams : LightPreviewCommon {
  int angle1 = 0;
  int angle2 = 0;
  int angle3 = 0;
};

// Each steps `progress` once per crop row, before the row (a progress that
// gives up by throwing leaves `out` half done).
void RenderCloudPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CloudPreviewParams& params,
                        PreviewProgress* progress = nullptr);
void RenderLinePreview(const PreviewBuffer& crop, PreviewBuffer& out, const LinePreviewParams& params,
                       PreviewProgress* progress = nullptr);
void RenderCrossPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CrossPreviewParams& params,
                        PreviewProgress* progress = nullptr);
void RenderSnowPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SnowPreviewParams& params,
                       PreviewProgress* progress = nullptr);

}  // namespace kp
