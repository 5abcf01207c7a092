/*
 * Builds small picture files in memory and derives damaged copies of them for the image-file
 * tests. Bitmaps are assembled byte by byte in MakeBmp from BmpFields, so any header field can be
 * given a value that disagrees with the rest. PNG, JPEG, GIF and TIFF are encoded by libpng,
 * libjpeg, giflib and libtiff: into memory through write callbacks (PNG, GIF), libjpeg's memory
 * destination, or a temporary file that is read back (TIFF). SampleFiles combines these builders
 * into a fixed set of 13x7 pictures, and Truncations and ByteChanges turn any file into prefixes
 * and edited copies that are the same on every run.
 */
#include "support/imaging_fixtures.h"

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace kptest {

namespace {

// Writes the low 16 bits of v little-endian at at and at+1; b must already hold both bytes, since
// nothing is checked or grown.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<BYTE>(v);
  b[at + 1] = static_cast<BYTE>(v >> 8);
}
// Low half first, so the 32-bit value ends up little-endian.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v);
  Put16(b, at + 2, v >> 16);
}

// libpng write callback: the io pointer given to png_set_write_fn is the output Bytes, and each
// block libpng emits is appended to it.
void AppendPng(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// Output only goes to memory, so a flush has nothing to do.
void FlushNothing(png_structp) {}

// giflib output callback: UserData is the Bytes passed to EGifOpen, and returning n reports every
// byte as written.
int AppendGif(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// Deterministic colour per pixel; the BYTE casts wrap the sums modulo 256, e.g. (2,1) gives r=45,
// g=40, b=50.
Rgb SampleColour(int x, int y) {
  return Rgb{static_cast<BYTE>(x * 19 + 7), static_cast<BYTE>(y * 37 + 3), static_cast<BYTE>(x * y * 5 + 40)};
}

// Top-down RGB triples with no row padding, the layout MakePng, MakeJpeg and MakeTiff expect for
// 8-bit RGB.
Bytes RgbSamples(int w, int h) {
  Bytes s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb c = SampleColour(x, y);
      s.insert(s.end(), {c.r, c.g, c.b});
    }
  }
  return s;
}

}  // namespace

// Layout is the 14-byte file header, the info header of headerSize bytes, masks only after a
// 40-byte header, the colour table, then the data. E.g. a 40-byte header with 3 masks and 4 table
// entries gives tableStart 54+12=66 and dataStart 66+16=82.
Bytes MakeBmp(const BmpFields& f, const std::vector<Rgb>& table, const Bytes& data) {
  // A 12-byte header selects the OS/2 form: 16-bit width and height and 3-byte table entries.
  const bool core = f.headerSize == 12;
  const std::size_t headerEnd = 14 + f.headerSize;
  const std::size_t maskBytes = f.headerSize == 40 ? 4 * f.masks.size() : 0;
  const std::size_t entry = core ? 3 : 4;
  const std::size_t tableStart = headerEnd + maskBytes;
  const std::size_t dataStart = tableStart + entry * table.size();
  // The buffer is zero-filled up to dataStart, so every field not written below stays 0 and the
  // Put calls land inside it.
  Bytes b(dataStart, 0);
  b[0] = static_cast<BYTE>(f.signature[0]);
  b[1] = static_cast<BYTE>(f.signature[1]);
  // The file-size field counts the data as well as the headers and table.
  Put32(b, 2, static_cast<std::uint32_t>(dataStart + data.size()));
  // -1 points the pixel offset right after the table; any other value is written unchanged, even
  // one that points elsewhere.
  Put32(b, 10, static_cast<std::uint32_t>(f.pixelOffset >= 0 ? f.pixelOffset : static_cast<std::int64_t>(dataStart)));
  Put32(b, 14, f.headerSize);
  if (core) {
    Put16(b, 18, static_cast<std::uint32_t>(f.width));
    Put16(b, 20, static_cast<std::uint32_t>(f.height));
    Put16(b, 22, 1);
    Put16(b, 24, f.bitCount);
  } else {
    Put32(b, 18, static_cast<std::uint32_t>(f.width));
    Put32(b, 22, static_cast<std::uint32_t>(f.height));
    Put16(b, 26, 1);
    Put16(b, 28, f.bitCount);
    Put32(b, 30, f.compression);
    Put32(b, 46, f.colorsUsed);
    // With a 40-byte header the masks follow it at offset 54; with a larger header they fill its
    // mask fields at the same offsets, and only masks that fit inside the header are written, e.g.
    // a 108-byte header takes mask i while 44+4i is at most 108.
    for (std::size_t i = 0; i < f.masks.size(); ++i) {
      if (f.headerSize == 40 || 40 + 4 * i + 4 <= f.headerSize) Put32(b, 54 + 4 * i, f.masks[i]);
    }
  }
  // Entries are stored blue, green, red; in 4-byte entries the fourth byte keeps the 0 from the
  // initial fill.
  for (std::size_t i = 0; i < table.size(); ++i) {
    b[tableStart + entry * i] = table[i].b;
    b[tableStart + entry * i + 1] = table[i].g;
    b[tableStart + entry * i + 2] = table[i].r;
  }
  // The data is appended as given, so its length, padding and encoding are the caller's choice.
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Each row of 3*width bytes is rounded up to a multiple of 4, e.g. width 13 gives 39 bytes and a
// stride of 40; f receives the stored row number, not the picture line.
Bytes BmpRows24(int width, int height, const std::function<Rgb(int, int)>& f) {
  const int stride = (width * 3 + 3) & ~3;
  Bytes rows(static_cast<std::size_t>(stride) * height, 0);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = f(x, row);
      BYTE* p = &rows[static_cast<std::size_t>(row) * stride + 3 * x];
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  }
  return rows;
}

// Same padding for one index byte per pixel: width 13 gives a stride of 16.
Bytes BmpRows8(int width, int height, const std::function<BYTE(int, int)>& index) {
  const int stride = (width + 3) & ~3;
  Bytes rows(static_cast<std::size_t>(stride) * height, 0);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) rows[static_cast<std::size_t>(row) * stride + x] = index(x, row);
  }
  return rows;
}

Bytes Bmp24(int width, int height, const std::function<Rgb(int, int)>& f) {
  BmpFields fields;
  fields.width = width;
  fields.height = height;
  return MakeBmp(fields, {}, BmpRows24(width, height, f));
}

// The table is padded with black entries to 256, so the data starts at 54+1024 while colorsUsed
// stays 0.
Bytes Bmp8(int width, int height, const std::vector<Rgb>& table, const std::function<BYTE(int, int)>& index) {
  BmpFields fields;
  fields.width = width;
  fields.height = height;
  fields.bitCount = 8;
  std::vector<Rgb> full = table;
  full.resize(256, Rgb{0, 0, 0});
  return MakeBmp(fields, full, BmpRows8(width, height, index));
}

Bytes MakePng(const PngSpec& spec, const Bytes& samples) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // If a libpng call below fails, libpng jumps back here and the fixture throws.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("png fixture");
  png_set_write_fn(png, &out, AppendPng, FlushNothing);
  png_set_IHDR(png, info, spec.width, spec.height, spec.depth, spec.colourType,
               spec.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const Rgb& c : spec.palette) palette.push_back(png_color{c.r, c.g, c.b});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // For non-palette pictures the transparency bytes give the grey or red, green, blue key; a
  // missing green or blue counts as 0.
  png_color_16 trnsColour{};
  if (!spec.transparency.empty()) {
    if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()), nullptr);
    } else {
      trnsColour.gray = spec.transparency[0];
      trnsColour.red = spec.transparency[0];
      trnsColour.green = spec.transparency.size() > 1 ? spec.transparency[1] : 0;
      trnsColour.blue = spec.transparency.size() > 2 ? spec.transparency[2] : 0;
      png_set_tRNS(png, info, nullptr, 0, &trnsColour);
    }
  }
  png_write_info(png, info);
  // libpng computes the row size from depth and channels, e.g. 13 pixels at 4 bits take 7 bytes;
  // the copy is cut or zero-padded to rowBytes*height so short sample buffers still give whole
  // rows.
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<png_bytep> rows;
  Bytes copy = samples;
  copy.resize(rowBytes * spec.height, 0);
  for (int y = 0; y < spec.height; ++y) rows.push_back(copy.data() + rowBytes * y);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes MakeJpeg(const JpegSpec& spec, const Bytes& samples) {
  return MakeJpeg(spec, samples, [](jpeg_compress_struct&) {});
}

Bytes MakeJpeg(const JpegSpec& spec, const Bytes& samples, const std::function<void(jpeg_compress_struct&)>& tweak) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = spec.width;
  cinfo.image_height = spec.height;
  cinfo.input_components = spec.components;
  // The input colour space has to be set before jpeg_set_defaults, which picks its settings from
  // it; CMYK is then also set as the stored colour space.
  cinfo.in_color_space = spec.components == 1 ? JCS_GRAYSCALE : spec.components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  if (spec.components == 4) {
    jpeg_set_colorspace(&cinfo, JCS_CMYK);
    cinfo.write_Adobe_marker = spec.adobeMarker;
  }
  jpeg_set_quality(&cinfo, spec.quality, TRUE);
  if (spec.progressive) jpeg_simple_progression(&cinfo);
  // tweak runs after the defaults, quality and progression so its settings win, and before
  // jpeg_start_compress fixes them.
  tweak(cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  // samples must hold width*components bytes for every row; rows are read top-down straight from
  // it.
  const std::size_t rowBytes = static_cast<std::size_t>(spec.width) * spec.components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<BYTE*>(samples.data()) + rowBytes * cinfo.next_scanline;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // jpeg_mem_dest allocates the buffer itself, so it is released with std::free once the bytes are
  // copied.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes MakeGif(const GifSpec& spec, const Bytes& indices) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &error);
  if (!gif) throw std::runtime_error("gif fixture");
  std::vector<GifColorType> colours;
  for (const Rgb& c : spec.palette) colours.push_back(GifColorType{c.r, c.g, c.b});
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  // The graphics control block written for transparency needs the GIF89a version.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, 0, map);
  if (spec.transparent >= 0) {
    // Flags 1 set the transparent-colour bit, the delay is 0, and the last byte is the transparent
    // index.
    const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(spec.transparent)};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  }
  EGifPutImageDesc(gif, spec.left, spec.top, spec.width, spec.height, spec.interlace, nullptr);
  std::vector<int> order;
  // Interlaced lines must be sent in pass order: every 8th from 0, every 8th from 4, every 4th
  // from 2, every 2nd from 1; height 7 gives 0, 4, 2, 6, 1, 3, 5.
  if (spec.interlace) {
    for (int start : {0, 4, 2, 1}) {
      for (int y = start; y < spec.height; y += start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2) order.push_back(y);
    }
  } else {
    for (int y = 0; y < spec.height; ++y) order.push_back(y);
  }
  // indices holds the frame's rows top-down, width bytes each, so it must have width*height bytes.
  for (int y : order) {
    Bytes line(indices.begin() + static_cast<std::ptrdiff_t>(y) * spec.width,
               indices.begin() + static_cast<std::ptrdiff_t>(y + 1) * spec.width);
    EGifPutLine(gif, line.data(), spec.width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// libtiff is given a path here, so the file is written under a temporary directory and its bytes
// are read back.
Bytes MakeTiff(const TiffSpec& spec, const Bytes& samples) {
  TempDir dir;
  const std::string path = dir.File("f.tif");
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) throw std::runtime_error("tiff fixture");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, spec.width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, spec.height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spec.samplesPerPixel);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, spec.bitsPerSample);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, spec.photometric);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, spec.compression);
  if (spec.extraSample >= 0) {
    const std::uint16_t extra[1] = {static_cast<std::uint16_t>(spec.extraSample)};
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  if (!spec.colourMap.empty()) {
    const std::size_t n = spec.colourMap.size() / 3;
    std::vector<std::uint16_t> map = spec.colourMap;
    // colourMap holds three tables of n entries, red, then green, then blue; the copy supplies the
    // non-const pointers libtiff takes.
    TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
  }
  // Bits per row rounded up to whole bytes, e.g. 13*3*8 = 312 bits gives 39 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(spec.width) * spec.samplesPerPixel * spec.bitsPerSample + 7) / 8;
  if (spec.tileSize > 0) {
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, spec.tileSize);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, spec.tileSize);
    // Tiles are tileSize square and pixels are assumed to be whole bytes.
    const std::size_t pixelBytes = static_cast<std::size_t>(spec.samplesPerPixel) * spec.bitsPerSample / 8;
    Bytes tile(static_cast<std::size_t>(spec.tileSize) * spec.tileSize * pixelBytes);
    // Each tile is zeroed and then filled from the matching part of samples, so tiles past the
    // right or bottom edge keep zero padding; 13x7 with 16-pixel tiles is one tile with 3 padding
    // columns and 9 padding rows.
    for (int ty = 0; ty < spec.height; ty += spec.tileSize) {
      for (int tx = 0; tx < spec.width; tx += spec.tileSize) {
        std::fill(tile.begin(), tile.end(), 0);
        for (int y = 0; y < spec.tileSize && ty + y < spec.height; ++y) {
          for (int x = 0; x < spec.tileSize && tx + x < spec.width; ++x) {
            for (std::size_t k = 0; k < pixelBytes; ++k) {
              tile[(static_cast<std::size_t>(y) * spec.tileSize + x) * pixelBytes + k] =
                  samples[(static_cast<std::size_t>(ty + y) * spec.width + tx + x) * pixelBytes + k];
            }
          }
        }
        TIFFWriteTile(tif, tile.data(), tx, ty, 0, 0);
      }
    }
  } else {
    // In strip mode the scanlines are written in order, top row first.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, spec.rowsPerStrip);
    for (int y = 0; y < spec.height; ++y) {
      TIFFWriteScanline(tif, const_cast<BYTE*>(samples.data()) + rowBytes * y, y, 0);
    }
  }
  TIFFClose(tif);
  return ReadFileBytes(path);
}

std::vector<SampleFile> SampleFiles() {
  std::vector<SampleFile> files;
  const int w = 13, h = 7;
  const Bytes rgb = RgbSamples(w, h);
  const std::vector<Rgb> four = {{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {10, 20, 250}};
  // With w=13 each row takes 7 bytes; the low nibble of the last byte is only padding.
  Bytes nibbles;  // 4-bit indices packed two to a byte, rows byte-aligned
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; x += 2) nibbles.push_back(static_cast<BYTE>((((x + y) & 3) << 4) | ((x + 1 + y) & 3)));
  }
  Bytes grey;
  // The grey samples are the red channel of rgb.
  for (std::size_t i = 0; i < rgb.size(); i += 3) grey.push_back(rgb[i]);

  files.push_back({"png-rgb8", MakePng({w, h, PNG_COLOR_TYPE_RGB, 8, false, {}, {}}, rgb)});
  files.push_back({"png-palette4-trns-interlaced",
                   MakePng({w, h, PNG_COLOR_TYPE_PALETTE, 4, true, four, {255, 0, 128}}, nibbles)});
  Bytes greyAlpha16;
  // Each 16-bit sample is stored high byte first, so grey is g*257 and alpha is (255-g)*256.
  for (BYTE g : grey) greyAlpha16.insert(greyAlpha16.end(), {g, g, static_cast<BYTE>(255 - g), 0});
  files.push_back({"png-grey-alpha16", MakePng({w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {}, {}}, greyAlpha16)});
  // One-bit rows take (13+7)/8 = 2 bytes, all filled with the same bit pattern.
  Bytes bits(static_cast<std::size_t>((w + 7) / 8) * h, 0x5A);
  files.push_back({"png-grey1", MakePng({w, h, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}}, bits)});

  files.push_back({"jpeg-baseline", MakeJpeg({w, h, 3, 90, false, true}, rgb)});
  files.push_back({"jpeg-progressive", MakeJpeg({w, h, 3, 90, true, true}, rgb)});
  files.push_back({"jpeg-grey", MakeJpeg({w, h, 1, 90, false, true}, grey)});
  Bytes cmyk;
  for (std::size_t i = 0; i < rgb.size(); i += 3) cmyk.insert(cmyk.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 200});
  files.push_back({"jpeg-cmyk", MakeJpeg({w, h, 4, 90, false, true}, cmyk)});

  Bytes indices;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) indices.push_back(static_cast<BYTE>((x * 3 + y) & 3));
  }
  // A 17x10 screen with the 13x7 frame at (2,1), interlaced, with index 2 transparent.
  files.push_back({"gif-interlaced-transparent", MakeGif({w + 4, h + 3, 2, 1, w, h, true, 2, four}, indices)});

  // Three rows per strip, so the 7 rows go into strips of 3, 3 and 1.
  TiffSpec strips{w, h, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_PACKBITS, -1, 0, 3, {}};
  files.push_back({"tiff-rgb-packbits", MakeTiff(strips, rgb)});
  Bytes rgba;
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], static_cast<BYTE>(i * 7)});
  }
  // A single 16x16 tile covers the whole picture, with the fourth sample marked as alpha.
  TiffSpec tiled{w, h, 4, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, EXTRASAMPLE_UNASSALPHA, 16, 0, {}};
  files.push_back({"tiff-rgba-tiled-lzw", MakeTiff(tiled, rgba)});
  TiffSpec palette{w, h, 1, 8, PHOTOMETRIC_PALETTE, COMPRESSION_ADOBE_DEFLATE, -1, 0, 4, {}};
  // Red rises and blue falls across the 256 entries while green stays 0; *257 scales 8-bit values
  // to 16 bits.
  palette.colourMap.assign(3 * 256, 0);
  for (int i = 0; i < 256; ++i) {
    palette.colourMap[i] = static_cast<std::uint16_t>(i * 257);
    palette.colourMap[512 + i] = static_cast<std::uint16_t>((255 - i) * 257);
  }
  files.push_back({"tiff-palette-deflate", MakeTiff(palette, grey)});

  files.push_back({"bmp24", Bmp24(w, h, [](int x, int row) { return SampleColour(x, row); })});
  files.push_back({"bmp8", Bmp8(w, h, four, [](int x, int row) { return static_cast<BYTE>((x + row) & 3); })});
  // Compression 1 with an 8-bit count; colorsUsed 4 matches the four-entry table, and the data
  // bytes are taken as already encoded.
  BmpFields rle8{w, h, 8, 1, 40, 4, -1, {}, "BM"};
  files.push_back({"bmp-rle8", MakeBmp(rle8, four, {3, 1, 0, 4, 1, 2, 3, 0, 0, 0, 0, 2, 2, 1, 5, 3, 0, 0, 0, 1})});
  BmpFields rle4{w, h, 4, 2, 40, 4, -1, {}, "BM"};
  files.push_back({"bmp-rle4", MakeBmp(rle4, four, {5, 0x12, 0, 3, 0x31, 0x20, 0, 0, 4, 0x33, 0, 1})});
  // 108-byte header with bitfield compression; the four masks, alpha last, land inside the header,
  // and 32-bit rows need no padding.
  BmpFields v4{w, h, 32, 3, 108, 0, -1, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, "BM"};
  Bytes px32;
  for (int i = 0; i < w * h; ++i) px32.insert(px32.end(), {BYTE(i), BYTE(2 * i), BYTE(3 * i), BYTE(i * 11)});
  files.push_back({"bmp32-v4-alpha", MakeBmp(v4, {}, px32)});
  BmpFields f565{w, h, 16, 3, 40, 0, -1, {0xF800, 0x07E0, 0x001F}, "BM"};
  Bytes px16;
  for (int y = 0; y < h; ++y) {
    // 13 pixels take 26 bytes, so one extra pixel pads each row to 28.
    for (int x = 0; x < w + 1; ++x) px16.insert(px16.end(), {BYTE(x * 29), BYTE(y * 51 + x)});  // w odd: +1 pads
  }
  files.push_back({"bmp16-565", MakeBmp(f565, {}, px16)});
  BmpFields core{w, -h, 24, 0, 12, 0, -1, {}, "BM"};
  core.height = h;  // the OS/2 form has no top-down rows
  // The swapped arguments give colours that differ from the bmp24 file.
  files.push_back({"bmp-os2", MakeBmp(core, {}, BmpRows24(w, h, [](int x, int row) { return SampleColour(row, x); }))});
  return files;
}

// Prefixes are thinned out by step, e.g. n=1000 and maxCount 120 give step 8 and lengths 0, 8,
// ..., 992; the full file is never included, and the empty prefix always is when the file has
// bytes.
std::vector<Bytes> Truncations(const Bytes& file, std::size_t maxCount) {
  std::vector<Bytes> out;
  const std::size_t n = file.size();
  const std::size_t step = n > maxCount ? n / maxCount : 1;
  for (std::size_t len = 0; len < n; len += step) out.emplace_back(file.begin(), file.begin() + len);
  // The last bytes often end a picture: every one of them.
  for (std::size_t len = n > 16 ? n - 16 : 0; len < n; ++len) out.emplace_back(file.begin(), file.begin() + len);
  return out;
}

std::vector<Bytes> ByteChanges(const Bytes& file, std::size_t count, unsigned seed) {
  std::vector<Bytes> out;
  if (file.empty()) return out;
  // A linear congruential generator from the seed; next returns the state without its low 8 bits.
  unsigned state = seed * 2654435761u + 1;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  static constexpr BYTE kValues[] = {0x00, 0xFF, 0x7F, 0x80, 0x01};
  for (std::size_t i = 0; i < count; ++i) {
    Bytes b = file;
    // Each copy gets 1 to 3 edits.
    const unsigned changes = 1 + next() % 3;
    for (unsigned k = 0; k < changes; ++k) {
      // Headers matter most: half the changes fall in the first 64 bytes.
      const std::size_t at = (next() & 1) ? next() % std::min<std::size_t>(64, b.size()) : next() % b.size();
      const unsigned how = next() % 7;
      // how 0 to 4 picks a fixed value from kValues, 5 adds one with wrap, 6 writes a random byte.
      b[at] = how < 5 ? kValues[how] : how == 5 ? static_cast<BYTE>(b[at] + 1) : static_cast<BYTE>(next());
    }
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace kptest
