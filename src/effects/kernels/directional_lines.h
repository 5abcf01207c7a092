// The directional line tables of the outline, ink and sketch commands: the
// same rule as the dialogs' previews draw with, laid out for the picture
// convolutions (first row the LOWEST picture row of the neighbourhood).
#pragma once

#include "effects/kernels/weight_tables.h"

namespace kp::tables {

// Direction 0..8 as the radios stand (0 upper left .. 8 lower right; 4, the
// hidden centre, builds nothing), size 1..5 (K = 2 size + 1) and width
// 1..size: +1 on the width outermost cells of the ray toward the direction,
// -1 on their mirror images through the centre, divisor 1. Any other
// combination gives an empty table (size 0).
WeightTable DirectionalLineTable(int direction, int size, int width);

}  // namespace kp::tables
