// The light spread on a crop; the same spread as the light kernels.
#include "effects/previews/light_previews.h"

#include <initializer_list>
#include <vector>

#include "effects/kernels/light_spread.h"

namespace kp {

namespace {

namespace lt = kp::light;

// Builds one Spread from the radius and offsets and runs it once per crop row, reading crop and
// writing out.
void SpreadLight(const PreviewBuffer& crop, PreviewBuffer& out, const LightPreviewCommon& params,
                 const lt::Offsets& offsets, PreviewProgress* progress) {
  // The frame hands out an equal copy; anything else gets one first.
  if (out.width != crop.width || out.height != crop.height) out = crop;
  // An empty crop returns only after out has been matched to it.
  if (crop.Empty()) return;
  const lt::Spread spread(params.radius, offsets);
  // Both buffers share this stride because rows carry no padding.
  const std::size_t stride = static_cast<std::size_t>(crop.width) * 3;
  for (int y = 0; y < crop.height; ++y) {
    // The progress step comes before the row's work, so the bar counts rows started.
    if (progress) progress->StepRow();
    spread.Row(crop.bytes.data(), out.bytes.data(), stride, crop.width, crop.height, y, params.threshold);
  }
}

// Each angle becomes one Streak, and all the streaks feed a single offset table, so cross and snow
// spread along every line at once.
void SpreadAlongStreaks(const PreviewBuffer& crop, PreviewBuffer& out, const LightPreviewCommon& params,
                        std::initializer_list<int> angles, PreviewProgress* progress) {
  std::vector<lt::Streak> streaks;
  for (int a : angles) streaks.emplace_back(lt::Radians(a));
  SpreadLight(crop, out, params, lt::StreakOffsets(params.radius, crop.width, crop.height, streaks), progress);
}

}  // namespace

// Cloud offsets depend only on the radius and the crop size; no angle is involved.
void RenderCloudPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CloudPreviewParams& params,
                        PreviewProgress* progress) {
  SpreadLight(crop, out, params, lt::CloudOffsets(params.radius, crop.width, crop.height), progress);
}

void RenderLinePreview(const PreviewBuffer& crop, PreviewBuffer& out, const LinePreviewParams& params,
                       PreviewProgress* progress) {
  SpreadAlongStreaks(crop, out, params, {params.angle}, progress);
}

void RenderCrossPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CrossPreviewParams& params,
                        PreviewProgress* progress) {
  SpreadAlongStreaks(crop, out, params, {params.angle1, params.angle2}, progress);
}

void RenderSnowPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SnowPreviewParams& params,
                       PreviewProgress* progress) {
  SpreadAlongStreaks(crop, out, params, {params.angle1, params.angle2, params.angle3}, progress);
}

}  // namespace kp
