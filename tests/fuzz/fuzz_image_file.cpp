// Fuzz target: the picture decoders behind IK5FileLoad and LoadImageFile.
// A picture that decodes must survive a lossless round trip.
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "image/KpImage.h"
#include "imaging/ik5.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = kpfuzz::Input().Write(data, size);
  CKpImage img;
  if (!img.LoadImageFile(path)) return 0;
  Check(img.pixels && img.width > 0 && img.height > 0 && img.dibHandle == nullptr);
  if (static_cast<std::int64_t>(img.width) * img.height > (1 << 16)) return 0;

  // Small pictures go out as PNG and BMP and must come back unchanged.
  const std::string out = path + ".out";
  for (bool png : {true, false}) {
    const bool saved = png ? img.SavePng(out) : img.SaveFile(out, CKpImage::SAVE_BMP);
    Check(saved);
    CKpImage back;
    Check(back.LoadImageFile(out));
    Check(back.width == img.width && back.height == img.height);
    Check(std::memcmp(back.pixels, img.pixels, img.LayerBytes()) == 0);
  }
  std::remove(out.c_str());
  return 0;
}
