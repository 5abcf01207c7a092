/*
 * Holds the installed save-option provider behind a global pointer. The default provider sets each
 * options struct to its initial values and never cancels.
 */
#include "imaging/save_options.h"

namespace kp {

namespace {

class OpeningValues final : public SaveOptionsProvider {
 public:
  bool AskJpeg(JpegSaveOptions& o) override {
    o = JpegSaveOptions{};
    return true;
  }
  bool AskPng(PngSaveOptions& o) override {
    o = PngSaveOptions{};
    return true;
  }
  bool AskTiff(TiffSaveOptions& o) override {
    o = TiffSaveOptions{};
    return true;
  }
};

OpeningValues g_default;
SaveOptionsProvider* g_provider = &g_default;

}  // namespace

SaveOptionsProvider& SaveOptions() { return *g_provider; }

SaveOptionsProvider* SetSaveOptionsProvider(SaveOptionsProvider* provider) {
  // The default is reported as nullptr, so passing the returned value back restores exactly what
  // was installed before.
  SaveOptionsProvider* previous = g_provider == &g_default ? nullptr : g_provider;
  g_provider = provider ? provider : &g_default;
  return previous;
}

}  // namespace kp
