#include "effects/previews/washi_previews.h"

#include "effects/previews/painting_previews.h"
#include "effects/previews/sketch_filters.h"

namespace kp {

// Both steps are the ones the other dialogs preview: the scatter draws from a
// generator seeded with 0 on every render, so a repaint shows the same paper.
void RenderWashiPreview(const PreviewBuffer& crop, PreviewBuffer& out, const WashiParams& params) {
  PreviewBuffer scattered = crop;
  RenderSprayPreview(crop, scattered, SprayParams{params.roughness});
  RenderPaintingPreview(scattered, out, PaintingParams{params.radius, params.orderIndex});
}

}  // namespace kp
