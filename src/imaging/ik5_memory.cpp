#include "imaging/ik5.h"

int IK5FreeMemory(HGLOBAL handle) {
  delete[] handle;
  return 0;
}
