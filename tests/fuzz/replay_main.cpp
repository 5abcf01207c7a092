// Runs a fuzz target without libFuzzer: over every file below the folders
// given on the command line and over the sample pictures built in code, each
// whole, cut short at many lengths and with bytes changed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/imaging_fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::size_t Run(const kptest::Bytes& bytes, unsigned seed) {
  std::size_t runs = 0;
  auto one = [&](const kptest::Bytes& b) {
    LLVMFuzzerTestOneInput(b.data(), b.size());
    ++runs;
  };
  one(bytes);
  for (const auto& b : kptest::Truncations(bytes, 40)) one(b);
  for (const auto& b : kptest::ByteChanges(bytes, 40, seed)) one(b);
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path root(argv[i]);
    if (std::filesystem::is_regular_file(root)) {
      files.push_back(root);
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && ext != ".txt" && ext != ".md") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::size_t runs = 0;
  unsigned seed = 1;
  for (const auto& file : files) runs += Run(kptest::ReadFileBytes(file.string()), seed++);
  for (const auto& sample : kptest::SampleFiles()) runs += Run(sample.bytes, seed++);
  std::printf("%zu files, %zu inputs replayed\n", files.size(), runs);
  return 0;
}
