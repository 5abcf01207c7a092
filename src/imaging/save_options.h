// Where a typed save gets its encoder options from: the GUI installs the
// save-option dialogs; without them, the dialogs' opening values are taken.
#pragma once

namespace kp {

struct JpegSaveOptions {
  int quality = 75;     // 0 (smallest file) .. 100 (best picture)
  int progressive = 0;  // 1: progressive JPEG
};

struct PngSaveOptions {
  int interlace = 0;  // 1: interlaced PNG
};

struct TiffSaveOptions {
  int compression = -1;  // 0: none, 1: PackBits, -1: nothing chosen
};

class SaveOptionsProvider {
 public:
  virtual ~SaveOptionsProvider() = default;
  // Each returns false when the user cancelled: the save does not happen.
  virtual bool AskJpeg(JpegSaveOptions& options) = 0;
  virtual bool AskPng(PngSaveOptions& options) = 0;
  virtual bool AskTiff(TiffSaveOptions& options) = 0;
};

// The installed provider (never null).
SaveOptionsProvider& SaveOptions();
// Installs a provider; nullptr restores the default. Returns the previous one
// (nullptr for the default).
SaveOptionsProvider* SetSaveOptionsProvider(SaveOptionsProvider* provider);

}  // namespace kp
