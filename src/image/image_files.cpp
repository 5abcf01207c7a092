// Loading and saving the picture through the imaging library.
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

enum class Plain { jpeg, png };

bool SavePlain(CKpImage& img, const BYTE* layer, const std::string& path, Plain format) {
  if (!CreateHandle(img, layer)) return false;
  CopyIntoHandle(img, layer, false);
  const char* p = path.c_str();
  return Finish(img, format == Plain::jpeg ? IK5JpegFileSave(p, img.dibHandle, 0, 100, 0, "", 0, "", "", "")
                                           : IK5PngFileSave(p, img.dibHandle, 0, 0, 0, 0, 0, "", 0, "", "", ""));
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
  if (!CreateHandle(img, layer)) return false;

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
      ReleaseHandle(img);
      return false;
  }

  CopyIntoHandle(img, layer, mask);
  const char* p = path.c_str();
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

}  // namespace

bool CKpImage::LoadImageFile(const std::string& path) {
  try {
    ReleaseHandle(*this);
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
bool CKpImage::SaveOverJpeg(const std::string& path) { return SavePlain(*this, overPixels, path, Plain::jpeg); }
bool CKpImage::SavePng(const std::string& path) { return SavePlain(*this, pixels, path, Plain::png); }
bool CKpImage::SaveOverPng(const std::string& path) { return SavePlain(*this, overPixels, path, Plain::png); }

bool CKpImage::SaveFile(const std::string& path, int type, bool* cancelled) {
  return SaveTyped(*this, pixels, path, type, false, cancelled);
}

bool CKpImage::SaveMaskFile(const std::string& path, int type) {
  return SaveTyped(*this, maskPixels, path, type, true, nullptr);
}
