// Small pictures built in code for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/KpImage.h"

namespace kptest {

struct Rgb {
  BYTE r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};


// A picture whose pixels layer is filled by f(x, row) -> colour.
std::unique_ptr<CKpImage> MakeImage(int width, int height, const std::function<Rgb(int x, int row)>& f);
// A picture filled with one colour.
std::unique_ptr<CKpImage> MakeSolid(int width, int height, Rgb c);
// A deterministic, busy picture (gradients and noise) for sweeps and benches.
std::unique_ptr<CKpImage> MakePattern(int width, int height, unsigned seed = 1);

Rgb GetPixel(const BYTE* layer, int width, int x, int row);
void SetPixel(BYTE* layer, int width, int x, int row, Rgb c);

// Fills every fill byte of a layer with a marker so tests can see that an
// operation left them alone.
void MarkFillBytes(BYTE* layer, int width, int height, BYTE marker = 0xA5);
bool FillBytesAre(const BYTE* layer, int width, int height, BYTE marker = 0xA5);

// A fresh per-test temporary folder, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::vector<BYTE> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes);

}  // namespace kptest
