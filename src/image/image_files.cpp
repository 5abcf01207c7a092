// Loading and saving the picture through the imaging library.
#include <algorithm>
#include <cstring>

#include "image/KpImage.h"
#include "imaging/ik5.h"
#include "imaging/ik5_internal.h"
#include "imaging/save_options.h"
#include "platform/host.h"
#include "platform/numeric.h"

static_assert(CKpImage::kMaxPixels == kIk5MaxPixels, "the library decodes what a layer can hold");

namespace {

void ReleaseHandle(CKpImage& img) {
  if (img.dibHandle) {
    IK5FreeMemory(img.dibHandle);
    img.dibHandle = nullptr;
  }
}

// Replaces a held handle by a new one of the picture's size. An absent or
// empty layer is never handed to an encoder.
bool CreateHandle(CKpImage& img, const BYTE* layer) {
  ReleaseHandle(img);
  if (!layer || img.width <= 0 || img.height <= 0) return false;
  // IK5CreateImage without its white fill: the layer copy overwrites every
  // byte, fill bytes included, and a second pass over a large picture costs.
  img.dibHandle = ik5::AllocBlock(img.width, img.height);
  return img.dibHandle != nullptr;
}

void CopyIntoHandle(CKpImage& img, const BYTE* layer, bool stepRows) {
  BYTE* bits = Ik5Bits(img.dibHandle);
  if (!stepRows) {
    std::memcpy(bits, layer, img.LayerBytes());
    return;
  }
  const std::size_t stride = static_cast<std::size_t>(img.Stride());
  for (int row = 0; row < img.height; ++row) {
    kp::RowStep step;
    std::memcpy(bits + row * stride, layer + row * stride, stride);
  }
}

// Success releases the handle; a failed save keeps it.
bool Finish(CKpImage& img, int result) {
  if (!result) return false;
  ReleaseHandle(img);
  return true;
}

// The picture of a layer, for the encoders to read in place.
ik5::PictureView ViewOf(const CKpImage& img, const BYTE* layer) {
  if (!layer || img.width <= 0 || img.height <= 0) return {};
  return {layer, img.width, img.height};
}

enum class Plain { jpeg, png, jpegWorkFile };

// Encoded straight from the layer: no handle is made.
bool SavePlain(CKpImage& img, const BYTE* layer, const std::string& path, Plain format) {
  ReleaseHandle(img);
  const ik5::PictureView picture = ViewOf(img, layer);
  if (!picture.bits) return false;
  const char* p = path.c_str();
  if (format == Plain::png) return ik5::SavePng(p, picture, false);
  return ik5::SaveJpeg(p, picture, false, 100, format == Plain::jpeg);
}

bool SaveTyped(CKpImage& img, const BYTE* layer, const std::string& path, int type, bool mask, bool* cancelled) {
  if (cancelled) *cancelled = false;
  const auto cancel = [&] {
    if (cancelled) *cancelled = true;
    return false;
  };
  kp::LongOpHost& host = kp::Host();
  host.BeginProgress();
  host.SetProgressText(std::string(mask ? "マスクを保存　：　”" : "保存　：　”") + path + "”");
  host.SetProgressRange(0, img.height);
  ReleaseHandle(img);
  if (!ViewOf(img, layer).bits) return false;

  int progressive = 0, quality = 100, interlace = 0, compression = 0;
  switch (type) {
    case CKpImage::SAVE_JPEG: {
      kp::JpegSaveOptions o;
      if (!kp::SaveOptions().AskJpeg(o)) return cancel();
      quality = o.quality < 0 ? 0 : o.quality > 100 ? 100 : o.quality;
      progressive = o.progressive == 1 ? 1 : 0;
      break;
    }
    case CKpImage::SAVE_BMP:
      break;
    case CKpImage::SAVE_PNG:
      if (mask) {
        kp::PngSaveOptions o;
        if (!kp::SaveOptions().AskPng(o)) return cancel();
        interlace = o.interlace == 1 ? 1 : 0;
      }
      break;
    case CKpImage::SAVE_TIFF: {
      kp::TiffSaveOptions o;
      if (!kp::SaveOptions().AskTiff(o)) return cancel();
      // Confirming without a choice writes uncompressed, the first choice.
      compression = o.compression == 1 ? 5 : 0;
      break;
    }
    default:
      return false;
  }

  const char* p = path.c_str();
  // The picture's own rows are encoded, except where a block is needed: the
  // bitmap writer takes one, and the mask save steps the progress per row
  // while it fills it.
  if (type != CKpImage::SAVE_BMP && !mask) {
    const ik5::PictureView picture = ViewOf(img, layer);
    switch (type) {
      case CKpImage::SAVE_JPEG:
        return ik5::SaveJpeg(p, picture, progressive != 0, quality);
      case CKpImage::SAVE_PNG:
        return ik5::SavePng(p, picture, interlace != 0);
      default:
        return ik5::SaveTiff(p, picture, compression == 5);
    }
  }
  if (!CreateHandle(img, layer)) return false;
  CopyIntoHandle(img, layer, mask);
  HGLOBAL h = img.dibHandle;
  int result = 0;
  switch (type) {
    case CKpImage::SAVE_JPEG:
      result = IK5JpegFileSave(p, h, progressive, quality, 0, "", 0, "", "", "");
      break;
    case CKpImage::SAVE_BMP:
      result = IK5BmpFileSave(p, h, 0, 0, "", "", "");
      break;
    case CKpImage::SAVE_PNG:
      result = IK5PngFileSave(p, h, interlace, 0, 0, 0, 0, "", 0, "", "", "");
      break;
    default:
      result = IK5TiffFileSave(p, h, compression, 0, 0, "", 0, "", "", "");
  }
  return Finish(img, result);
}

// Decodes into the image's current layer. An existing layer of the
// picture's size is written over; the size and name follow only once the
// picture stands (a failed decode leaves the old size).
class LayerCanvas final : public ik5::Canvas {
 public:
  explicit LayerCanvas(CKpImage& img) : img_(img) {}

  BYTE* Begin(int width, int height) override {
    if (!CKpImage::IsValidSize(width, height)) return nullptr;
    if (img_.pixels && (width != img_.width || height != img_.height)) CKpImage::FreeLayer(img_.pixels);
    if (!img_.pixels) img_.pixels = CKpImage::AllocLayerToOverwrite(width, height);
    width_ = width;
    height_ = height;
    return img_.pixels;
  }

  bool RowDone() override {
    ++rows_;
    if (kp::AbortableRowStep()) return true;
    stopped_ = true;
    return false;
  }

  // After the decode: the picture stands, or the layer goes (a stopped load
  // keeps the rows it read, the rest cleared).
  bool End(bool decoded, const std::string& path) {
    const std::size_t stride = static_cast<std::size_t>(kp::Stride24(width_));
    if (width_ == 0 || (!decoded && !stopped_)) {
      CKpImage::FreeLayer(img_.pixels);
      return false;
    }
    img_.width = width_;
    img_.height = height_;
    img_.bytesPerPixel = 3;
    img_.name = path;
    // Rows arrive from the top; the ones never reached are the bottom ones.
    if (!decoded) std::memset(img_.pixels, 0, static_cast<std::size_t>(height_ - std::min(rows_, height_)) * stride);
    ik5::ZeroPadding(img_.pixels, width_, height_);
    return decoded;
  }

 private:
  CKpImage& img_;
  int width_ = 0, height_ = 0, rows_ = 0;
  bool stopped_ = false;
};

}  // namespace

bool CKpImage::LoadImageFile(const std::string& path) {
  try {
    ReleaseHandle(*this);
    // JPEG and PNG go straight into the layer, stepping once per row.
    LayerCanvas canvas(*this);
    const ik5::Decoded decoded = ik5::DecodeInto(path.c_str(), canvas);
    if (decoded != ik5::Decoded::otherFormat) return canvas.End(decoded == ik5::Decoded::done, path);

    FreeLayer(pixels);
    dibHandle = IK5FileLoad(path.c_str(), 0, 0, "", "", "");
    if (!dibHandle) return false;
    const int w = Ik5Width(dibHandle);
    const int h = Ik5Height(dibHandle);
    if (Ik5BitCount(dibHandle) != 24 || w <= 0 || h <= 0 || !IsValidSize(w, h)) {
      ReleaseHandle(*this);
      return false;
    }
    // Every row is copied or, on abort, cleared: no zero fill first.
    BYTE* layer = AllocLayerToOverwrite(w, h);
    width = w;
    height = h;
    bytesPerPixel = 3;
    pixels = layer;
    name = path;
    const std::size_t stride = static_cast<std::size_t>(Stride());
    const BYTE* bits = Ik5Bits(dibHandle);
    for (int row = 0; row < height; ++row) {
      std::memcpy(pixels + row * stride, bits + row * stride, stride);
      if (!kp::AbortableRowStep()) {
        std::memset(pixels + (row + 1) * stride, 0, (height - 1 - row) * stride);
        return false;
      }
    }
    ReleaseHandle(*this);
    return true;
  } catch (...) {
    return false;
  }
}

bool CKpImage::SaveJpeg(const std::string& path) { return SavePlain(*this, pixels, path, Plain::jpeg); }
bool CKpImage::SaveJpegWorkFile(const std::string& path) {
  return SavePlain(*this, pixels, path, Plain::jpegWorkFile);
}
bool CKpImage::SaveOverJpeg(const std::string& path) { return SavePlain(*this, overPixels, path, Plain::jpeg); }
bool CKpImage::SavePng(const std::string& path) { return SavePlain(*this, pixels, path, Plain::png); }
bool CKpImage::SaveOverPng(const std::string& path) { return SavePlain(*this, overPixels, path, Plain::png); }

bool CKpImage::SaveFile(const std::string& path, int type, bool* cancelled) {
  return SaveTyped(*this, pixels, path, type, false, cancelled);
}

bool CKpImage::SaveMaskFile(const std::string& path, int type) {
  return SaveTyped(*this, maskPixels, path, type, true, nullptr);
}
