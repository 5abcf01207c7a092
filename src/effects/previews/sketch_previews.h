// The sketch dialog's preview: blur and metal tone for the ink looks, the
// inverted directional edges for every look, then each look's finishing
// (blend under the lines, pressure kernel or scatter, levels, threshold,
// contrast). The steps are plain functions so they can be checked one by one.
#pragma once

#include <cstdint>

#include "effects/previews/preview_buffer.h"

namespace kp {

// The looks, in the order of the ink and sketch commands.
enum SketchMode : int {
  kSketchColourInk = 0,
  kSketchInkWash = 1,
  kSketchBlackInk = 2,
  kSketchTrace = 3,
  kSketchColourPencil = 4,
  kSketchPencil = 5,
  kSketchPen = 6,
  kSketchPastel = 7,
  kSketchCharcoal = 8,
  kSketchConte = 9,
};

struct SketchParams {
  int mode = kSketchColourInk;
  int direction = 0;  // first checked radio, -1 for none
  int sensitivity = 3;
  int strength = 2;
  int vagueness = 2;    // blur passes, pressure or scatter radius by mode
  int brightness = 30;  // metal (80 - it) in the ink looks, density otherwise
  int crispness = 50;   // contrast (modes 0, 1) or threshold (mode 2)
  bool operator==(const SketchParams&) const = default;
};

// The luminance of these previews: 0.30 R + 0.11 B + 0.59 G, in that order.
double SketchLuminance(const std::uint8_t* bgr);

// Each pixel of `raw` laid under the lines of `edges` (same size):
// (c (255 - Y) + 255 Y) / 255 per channel, Y the luminance of the edge pixel.
// With `border` the 10 pixels at every side come out white.
void SketchBlend(const PreviewBuffer& raw, const PreviewBuffer& edges, PreviewBuffer& out, bool border);
// (v - d) x 255 / (255 - d) per channel, clamped; grey takes the luminance of
// the three results. d is held to 0..254.
void SketchLevels(const PreviewBuffer& in, PreviewBuffer& out, int d, bool grey);
// White where the luminance is above d, else black; white border.
void SketchThreshold(const PreviewBuffer& in, PreviewBuffer& out, int d);
// (v - t) x 255 / (255 - 2t) per channel, clamped; white border. t is held
// to 0..100.
void SketchContrast(const PreviewBuffer& in, PreviewBuffer& out, int t);

void RenderSketchPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SketchParams& params);

}  // namespace kp
