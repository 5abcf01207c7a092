// Layer bitmap files: 8 and 24-bit uncompressed Windows bitmaps read straight
// into one layer, without the imaging library.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "image/KpImage.h"
#include "imaging/bmp_format.h"
#include "imaging/ik5_internal.h"
#include "platform/exceptions.h"
#include "platform/host.h"
#include "platform/numeric.h"

namespace {

namespace bmp = ik5::bmp;

// An open bitmap file with its headers read and judged.
class LayerFile {
 public:
  explicit LayerFile(const std::string& path) : path_(path), file_(kp::OpenRegularFileStream(path)) {
    if (!file_) {
      const auto cause = errno == ENOENT ? CFileException::fileNotFound
                         : errno == EACCES ? CFileException::accessDenied
                                           : CFileException::generic;
      throw CFileException(cause, path, std::strerror(errno));
    }
    size_ = ik5::FileSize(file_.get());
    BYTE head[bmp::kMaxHeadBytes];
    const std::size_t n = std::fread(head, 1, sizeof head, file_.get());
    headersOk_ = size_ >= 0 && bmp::ParseHeaders(head, n, info_) && ik5::SizeFits(info_.width, info_.rows);
  }

  // A bitmap's headers with a size a layer may have.
  bool HeadersOk() const { return headersOk_; }
  bool SizeIs(int width, int height) const { return info_.width == width && info_.rows == height; }
  int Width() const { return info_.width; }
  int Height() const { return info_.rows; }

  // 8 or 24 bits, uncompressed, bottom-up, colour table and rows inside the
  // file. Reads the colour table.
  bool FormOk() {
    if (!headersOk_ || (info_.bitCount != 8 && info_.bitCount != 24) || info_.compression != bmp::kRgb ||
        info_.topDown || info_.pixelOffset < info_.paletteOffset) {
      return false;
    }
    rowBytes_ = static_cast<std::size_t>(bmp::RowBytes(info_.width, info_.bitCount));
    if (static_cast<std::int64_t>(info_.pixelOffset) + static_cast<std::int64_t>(rowBytes_) * info_.rows > size_) {
      return false;
    }
    return info_.bitCount == 24 || ReadTable();
  }

  // Reads the rows into a layer of the file's size, bottom row first, with
  // the per-row step when asked.
  void ReadRows(BYTE* layer, bool stepRows) {
    const std::size_t stride = static_cast<std::size_t>(kp::Stride24(info_.width));
    if (std::fseek(file_.get(), static_cast<long>(info_.pixelOffset), SEEK_SET) != 0) Fail();
    std::vector<BYTE> indices(info_.bitCount == 8 ? rowBytes_ : 0);
    for (int row = 0; row < info_.rows; ++row) {
      std::optional<kp::RowStep> step;
      if (stepRows) step.emplace();
      BYTE* out = layer + row * stride;
      if (info_.bitCount == 24) {
        Read(out, stride);
        continue;
      }
      Read(indices.data(), rowBytes_);
      for (int x = 0; x < info_.width; ++x) std::memcpy(out + 3 * x, &table_[3 * indices[x]], 3);
    }
  }

 private:
  // Entries beyond the stored table, and those a short table lacks, are black.
  bool ReadTable() {
    const std::size_t room = (info_.pixelOffset - info_.paletteOffset) / info_.paletteEntrySize;
    const std::size_t entries = std::min<std::size_t>(bmp::PaletteEntries(info_), room);
    std::vector<BYTE> raw(entries * info_.paletteEntrySize);
    if (std::fseek(file_.get(), static_cast<long>(info_.paletteOffset), SEEK_SET) != 0) return false;
    if (!raw.empty() && std::fread(raw.data(), 1, raw.size(), file_.get()) != raw.size()) return false;
    for (std::size_t i = 0; i < entries; ++i) std::memcpy(&table_[3 * i], &raw[i * info_.paletteEntrySize], 3);
    return true;
  }

  void Read(BYTE* out, std::size_t n) {
    if (std::fread(out, 1, n, file_.get()) != n) Fail();
  }

  [[noreturn]] void Fail() const {
    throw CFileException(CFileException::endOfFile, path_, "bitmap file could not be read");
  }

  std::string path_;
  ik5::File file_;
  std::int64_t size_ = -1;
  bmp::Info info_;
  bool headersOk_ = false;
  std::size_t rowBytes_ = 0;
  BYTE table_[256 * 3] = {};
};

using Layer = std::unique_ptr<BYTE[]>;

bool Refuse(const char* message) {
  kp::Host().MessageBox(message);
  return false;
}

// The checks the over and mask loads share, in the order the user learns of
// them: not a bitmap, another size, then (after the progress bar appears for
// the mask) an unusable form. False after the message.
bool Acceptable(const CKpImage& img, LayerFile& file, int progressUpper) {
  if (!file.HeadersOk()) return Refuse(CKpImage::kUnsupportedFileMessage);
  if (!file.SizeIs(img.width, img.height)) return Refuse(CKpImage::kSizeDiffersMessage);
  if (progressUpper > 0) {
    kp::LongOpHost& host = kp::Host();
    host.BeginProgress();
    host.SetProgressText("マスクを開く");
    host.SetProgressRange(0, progressUpper);
  }
  if (!file.FormOk()) return Refuse(CKpImage::kUnsupportedFileMessage);
  return true;
}

void Replace(BYTE*& target, Layer& layer) {
  CKpImage::FreeLayer(target);
  target = layer.release();
}

}  // namespace

void CKpImage::LoadSrcBmp(const std::string& path) {
  LayerFile file(path);
  if (!file.HeadersOk() || !file.FormOk()) {
    throw CFileException(CFileException::badFormat, path, "not an 8 or 24-bit uncompressed bitmap");
  }
  const int w = file.Width();
  const int h = file.Height();
  Layer src(AllocLayer(w, h));
  file.ReadRows(src.get(), false);
  Layer over(AllocLayer(w, h));
  const std::size_t stride = static_cast<std::size_t>(kp::Stride24(w));
  for (int row = 0; row < h; ++row) std::memset(over.get() + row * stride, 255, static_cast<std::size_t>(w) * 3);
  // A current picture of another size would no longer fit the layers.
  if (w != width || h != height) FreeLayer(pixels);
  width = w;
  height = h;
  bytesPerPixel = 3;
  Replace(srcPixels, src);
  Replace(overPixels, over);
  FillMask(128);
}

void CKpImage::LoadOverBmp(const std::string& path) {
  LayerFile file(path);
  if (!Acceptable(*this, file, 0)) return;
  Layer over(AllocLayer());
  file.ReadRows(over.get(), false);
  Replace(overPixels, over);
  if (maskPixels && srcPixels && overPixels) Compose();
}

bool CKpImage::LoadMaskBmp(const std::string& path) {
  LayerFile file(path);
  if (!Acceptable(*this, file, height)) return false;
  Layer mask(AllocLayer());
  file.ReadRows(mask.get(), true);
  Replace(maskPixels, mask);
  return true;
}

bool CKpImage::MergeMaskBmp(const std::string& path, BOOL takeDarker) {
  // Nothing to merge into.
  if (!maskPixels) return false;
  LayerFile file(path);
  if (!Acceptable(*this, file, 2 * height)) return false;
  Layer read(AllocLayer());
  file.ReadRows(read.get(), true);
  const std::size_t stride = static_cast<std::size_t>(Stride());
  for (int row = 0; row < height; ++row) {
    kp::RowStep step;
    BYTE* m = maskPixels + row * stride;
    const BYTE* f = read.get() + row * stride;
    for (std::size_t i = 0; i < stride; ++i) m[i] = takeDarker ? std::min(m[i], f[i]) : std::max(m[i], f[i]);
  }
  return true;
}
