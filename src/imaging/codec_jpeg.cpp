// JPEG through libjpeg-turbo. libjpeg reports errors by calling a function
// that must not return; ours jumps back to the caller, which then releases
// everything. No C++ object with a destructor lives between the jump points.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "imaging/ik5_internal.h"

namespace ik5 {

namespace {

// More scans than any sane progressive file has; a file with more is built to
// keep the decoder busy.
constexpr int kMaxScans = 500;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  // The file ended before its end marker.
  bool endMissing;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings that mean the picture data is missing or damaged end the decode;
// libjpeg would otherwise make up the rest of the picture. The end of the
// file alone is not one of them: many files lack only their end marker, and
// whether anything of the picture is missing is judged once the data is read
// (CompleteAtEnd).
void EmitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  switch (cinfo->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
      ErrorExit(cinfo);
    case JWRN_JPEG_EOF:
      reinterpret_cast<ErrorManager*>(cinfo->err)->endMissing = true;
      [[fallthrough]];
    default:
      ++cinfo->err->num_warnings;
  }
}

void OutputMessage(j_common_ptr) {}

struct ProgressWatch {
  jpeg_progress_mgr base;
  // Components that a sequential scan has carried so far, one bit each.
  unsigned scannedComponents;
};

void LimitScans(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  const auto d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) ErrorExit(cinfo);
  // Called at least once in every scan, which is then current.
  auto* watch = reinterpret_cast<ProgressWatch*>(cinfo->progress);
  for (int i = 0; i < d->comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i)
    if (d->cur_comp_info[i]) watch->scannedComponents |= 1u << (d->cur_comp_info[i]->component_index & 31);
}

void InstallErrors(ErrorManager& err) {
  jpeg_std_error(&err.base);
  err.base.error_exit = ErrorExit;
  err.base.emit_message = EmitMessage;
  err.base.output_message = OutputMessage;
}

// CMYK (YCCK is turned into CMYK by libjpeg) to blue, green, red. Adobe's
// files store the inks inverted.
void CmykRowToBgr(const BYTE* cmyk, BYTE* bgr, int width, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    bgr[0] = static_cast<BYTE>((y * k + 127) / 255);
    bgr[1] = static_cast<BYTE>((m * k + 127) / 255);
    bgr[2] = static_cast<BYTE>((c * k + 127) / 255);
  }
}

struct Decode {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  ProgressWatch progress;
  BYTE* cmyk;
};

// Whether the file that ended early still held every pixel: a scan cut short
// is refused when it happens (too few bits for a block); what is left to ask
// is whether whole scans are missing. A progressive file must have refined
// every coefficient of every component down to its last bit; a sequential
// one must have carried every component.
bool CompleteAtEnd(const Decode& d) {
  const jpeg_decompress_struct& c = d.cinfo;
  // Arithmetic-coded data may end early by design: a cut cannot be told
  // from a whole file, so such a file must end properly.
  if (c.arith_code) return false;
  if (c.progressive_mode) {
    if (!c.coef_bits) return false;
    for (int comp = 0; comp < c.num_components; ++comp)
      for (int k = 0; k < DCTSIZE2; ++k)
        if (c.coef_bits[comp][k] != 0) return false;
    return true;
  }
  const unsigned all = c.num_components >= 32 ? ~0u : (1u << c.num_components) - 1;
  return (d.progress.scannedComponents & all) == all;
}

bool RunDecode(Decode& d, std::FILE* f, Canvas& canvas) {
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.cinfo);
  d.cinfo.progress = &d.progress.base;
  jpeg_stdio_src(&d.cinfo, f);
  if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (!SizeFits(d.cinfo.image_width, d.cinfo.image_height)) return false;
  const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
  d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  const int width = static_cast<int>(d.cinfo.image_width);
  const int height = static_cast<int>(d.cinfo.image_height);
  BYTE* bits = canvas.Begin(width, height);
  if (!bits) return false;
  jpeg_start_decompress(&d.cinfo);
  if (d.cinfo.output_width != d.cinfo.image_width || d.cinfo.output_height != d.cinfo.image_height) return false;
  if (cmyk) {
    d.cmyk = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(width) * 4));
    if (!d.cmyk) return false;
  }
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    const int y = static_cast<int>(d.cinfo.output_scanline);
    if (cmyk) {
      JSAMPROW row = d.cmyk;
      if (jpeg_read_scanlines(&d.cinfo, &row, 1) != 1) return false;
      CmykRowToBgr(d.cmyk, RowFromTop(bits, width, height, y), width, d.cinfo.saw_Adobe_marker);
      if (!canvas.RowDone()) return false;
      continue;
    }
    // Hand libjpeg several rows at once; they run downwards in the picture.
    JSAMPROW rows[16];
    int n = 0;
    while (n < 16 && y + n < height) {
      rows[n] = RowFromTop(bits, width, height, y + n);
      ++n;
    }
    const JDIMENSION got = jpeg_read_scanlines(&d.cinfo, rows, static_cast<JDIMENSION>(n));
    if (got == 0) return false;
    for (JDIMENSION i = 0; i < got; ++i)
      if (!canvas.RowDone()) return false;
  }
  return !d.err.endMissing || CompleteAtEnd(d);
}

struct Encode {
  jpeg_compress_struct cinfo;
  ErrorManager err;
};

bool RunEncode(Encode& e, std::FILE* f, const PictureView& picture, bool progressive, int quality) {
  if (setjmp(e.err.jump)) return false;
  jpeg_create_compress(&e.cinfo);
  jpeg_stdio_dest(&e.cinfo, f);
  const int height = picture.height;
  e.cinfo.image_width = static_cast<JDIMENSION>(picture.width);
  e.cinfo.image_height = static_cast<JDIMENSION>(height);
  e.cinfo.input_components = 3;
  e.cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&e.cinfo);
  jpeg_set_quality(&e.cinfo, quality < 0 ? 0 : quality > 100 ? 100 : quality, TRUE);
  // At high qualities the colour is not subsampled, as most tools do.
  if (quality >= 90) {
    for (int c = 0; c < 3; ++c) e.cinfo.comp_info[c].h_samp_factor = e.cinfo.comp_info[c].v_samp_factor = 1;
  }
  if (progressive) jpeg_simple_progression(&e.cinfo);
  jpeg_start_compress(&e.cinfo, TRUE);
  while (e.cinfo.next_scanline < e.cinfo.image_height) {
    const int y = static_cast<int>(e.cinfo.next_scanline);
    JSAMPROW rows[16];
    int n = 0;
    while (n < 16 && y + n < height) {
      // libjpeg only reads the rows it is given.
      rows[n] = const_cast<BYTE*>(picture.RowFromTop(y + n));
      ++n;
    }
    if (jpeg_write_scanlines(&e.cinfo, rows, static_cast<JDIMENSION>(n)) == 0) return false;
  }
  jpeg_finish_compress(&e.cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(std::FILE* f, Canvas& canvas) {
  Decode d;
  std::memset(&d, 0, sizeof d);
  InstallErrors(d.err);
  d.cinfo.err = &d.err.base;
  d.progress.base.progress_monitor = LimitScans;
  const bool ok = RunDecode(d, f, canvas);
  jpeg_destroy_decompress(&d.cinfo);
  std::free(d.cmyk);
  return ok;
}

bool EncodeJpeg(std::FILE* f, const PictureView& picture, bool progressive, int quality) {
  Encode e;
  std::memset(&e, 0, sizeof e);
  InstallErrors(e.err);
  e.cinfo.err = &e.err.base;
  const bool ok = RunEncode(e, f, picture, progressive, quality);
  jpeg_destroy_compress(&e.cinfo);
  return ok;
}

}  // namespace ik5
