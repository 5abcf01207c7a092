/*
 * Routes the shared srand and rand through one global MsRandom.
 */
#include "platform/msrand.h"

#include <cstdint>

namespace kp {

namespace {
MsRandom g_random;
}

void srand(unsigned int seed) { g_random = MsRandom(seed); }

int rand() { return g_random.Next(); }

}  // namespace kp
