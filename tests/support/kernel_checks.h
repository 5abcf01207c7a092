// Checks shared by the kernel tests: a kernel against a plain reference form
// of the same algorithm, and calls a kernel refuses.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "image/KpImage.h"
#include "support/source_pictures.h"

namespace kptest {

using KernelCall = std::function<void(CKpImage&)>;

// Runs kernel and reference on equal pictures of each size and expects the
// same pixels layer.
void ExpectSameAsReference(const std::vector<std::pair<int, int>>& sizes, const KernelCall& kernel,
                           const KernelCall& reference);

// Each call must leave a picture without a pixels layer untouched: nothing
// allocated, nothing written.
void ExpectRefused(const std::vector<KernelCall>& calls);

// Runs each call on pictures without columns or rows (0x0, 0x5, 5x0); the
// sanitizers catch any access, the check is that the size stays.
void ExpectEmptyPicturesSurvive(const std::vector<KernelCall>& calls);

// How far a kernel advances the progress display on a picture of a size.
struct ProgressCase {
  std::string name;
  int width, height;
  KernelCall run;
  int progress;
};
void ExpectProgress(const std::vector<ProgressCase>& cases);

}  // namespace kptest
