// GIF (the first frame) through giflib, read record by record so that no
// buffer larger than one row of the frame is taken from the file's word.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/ik5_internal.h"

namespace ik5 {

namespace {

int ReadFromFile(GifFileType* gif, GifByteType* buffer, int size) {
  return static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(gif->UserData)));
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// Skips an extension; returns the transparent colour index of a graphic
// control extension (-1 for none), or -2 on a read error.
int ReadExtension(GifFileType* gif, int transparent) {
  int code = 0;
  GifByteType* data = nullptr;
  if (DGifGetExtension(gif, &code, &data) == GIF_ERROR) return -2;
  if (code == GRAPHICS_EXT_FUNC_CODE && data && data[0] >= 4) transparent = (data[1] & 1) ? data[4] : -1;
  while (data) {
    if (DGifGetExtensionNext(gif, &data) == GIF_ERROR) return -2;
  }
  return transparent;
}

HGLOBAL DecodeFrame(GifFileType* gif, int transparent, std::int64_t fileSize) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return nullptr;
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || desc.Width < 0 || desc.Height < 0 || desc.Left < 0 || desc.Top < 0) return nullptr;
  // A frame reaching beyond the logical screen widens the picture.
  const int width = std::max(gif->SWidth, desc.Left + desc.Width);
  const int height = std::max(gif->SHeight, desc.Top + desc.Height);
  if (!Plausible(static_cast<std::int64_t>(width) * height, fileSize)) return nullptr;
  BlockPtr block(AllocBlock(width, height));
  if (!block) return nullptr;
  WhiteRows canvas(block.get());
  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width) + 1);
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  const int passes = desc.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int start = desc.Interlace ? kStart[pass] : 0;
    const int step = desc.Interlace ? kStep[pass] : 1;
    for (int y = start; y < desc.Height; y += step) {
      if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return nullptr;
      BYTE* out = canvas.RowFromTop(desc.Top + y) + static_cast<std::size_t>(desc.Left) * 3;
      for (int x = 0; x < desc.Width; ++x, out += 3) {
        const int index = line[x];
        if (index == transparent) continue;
        if (index >= map->ColorCount) {
          out[0] = out[1] = out[2] = 0;
          continue;
        }
        const GifColorType& c = map->Colors[index];
        out[0] = c.Blue;
        out[1] = c.Green;
        out[2] = c.Red;
      }
    }
  }
  canvas.FillRest();
  return block.release();
}

}  // namespace

HGLOBAL DecodeGif(std::FILE* f) {
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(f, ReadFromFile, &error));
  if (!gif) return nullptr;
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return nullptr;
    switch (type) {
      case EXTENSION_RECORD_TYPE:
        transparent = ReadExtension(gif.get(), transparent);
        if (transparent == -2) return nullptr;
        break;
      case IMAGE_DESC_RECORD_TYPE:
        return DecodeFrame(gif.get(), transparent, FileSize(f));
      default:
        return nullptr;  // the file ends without a picture
    }
  }
}

}  // namespace ik5
