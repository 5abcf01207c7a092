// The image object: one picture with up to four equal-size 24-bit layers.
//
// Layer format: bytes blue, green, red; rows bottom-up (buffer row 0 is the
// bottom line of the picture); rows padded to a stride of a multiple of four
// bytes. The fill bytes belong to the layer: copies copy them, per-pixel
// operations leave them alone.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/ik5.h"
#include "platform/dc.h"
#include "platform/region.h"
#include "platform/types.h"

class CKpImage {
 public:
  CKpImage();
  // Solid picture: srcPixels of the colour; pixels stays absent.
  CKpImage(int width, int height, int red, int green, int blue);
  ~CKpImage();

  CKpImage(const CKpImage&) = delete;
  CKpImage& operator=(const CKpImage&) = delete;

  // Largest layer the object agrees to allocate, in pixels.
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

  void InitMembers();
  RECT* GetImageRect(RECT* rect) const;
  int Stride() const;
  // stride x height; 0 for an empty picture.
  std::size_t LayerBytes() const;

  bool IsSrcEmpty() const { return srcPixels == nullptr; }
  bool IsOverEmpty() const { return overPixels == nullptr; }
  bool IsMaskEmpty() const { return maskPixels == nullptr; }

  void CopyPixelsToSrc();
  void CopySrcToOver();
  void CopyOverToSrc();
  void CopyOverToPixels();
  void CopyPixelsToOver();
  void CopyPixelsToMask();
  void FreeSrc();
  void FreeOver();
  void FreeMask();
  // Releases pixels too (not in the original set: the document needs it when
  // a picture is replaced).
  void FreePixels();

  void FillSrcColor(BYTE blue, BYTE green, BYTE red);
  void FillMask(int level);
  void FillMaskRampV(int row1, int row2, BYTE level1, BYTE level2);
  void FillMaskRampH(int col1, int col2, BYTE level1, BYTE level2);
  void InvertMask();
  void Compose();
  // Recomposes when a changed flag is set and the three source layers exist;
  // the drawing methods begin with it.
  void RecomposeIfChanged();

  // Allocates a zero-filled layer of the object's size. Throws
  // CMemoryException for a size that overflows or exceeds kMaxPixels.
  BYTE* AllocLayer() const;
  static BYTE* AllocLayer(int width, int height);
  // The same checks without the zero fill, for a layer whose every byte
  // (fill bytes included) is written at once.
  static BYTE* AllocLayerToOverwrite(int width, int height);
  // Releases a layer allocated by AllocLayer and sets the pointer null.
  static void FreeLayer(BYTE*& layer);
  // Checks that width x height is a size a layer may have.
  static bool IsValidSize(int width, int height);

  // ---- history step files --------------------------------------------------
  void SaveHistory(const std::string& path);
  void LoadHistory(const std::string& path);
  void LoadHistoryToSrc(const std::string& path);
  int ReadHistoryWidth(const std::string& path) const;
  int ReadHistoryHeight(const std::string& path) const;
  static void DeleteTempFile(const std::string& path);
  void DumpSrc(const std::string& path);
  void RestoreSrc(const std::string& path);

  // ---- colour operations on layers ------------------------------------------
  void ChangeRGB(short red, short green, short blue);
  void ChangeBrightness(short value);
  void ChangeHSB(short hue, short sat, short bri);
  void Convolve(const short* kernel, int size, int divisor);
  void FillPixelsColor(BYTE red, BYTE green, BYTE blue);
  void ColorAverageToOver(BYTE red, BYTE green, BYTE blue);
  void ChangeCMYToOver(short cyan, short magenta, short yellow);
  void ChangeOverRGB(short red, short green, short blue);
  void ChangeOverCMY(short cyan, short magenta, short yellow);
  void ChangeOverCyan(short amount);
  void ChangeOverMagenta(short amount);
  void ChangeOverYellow(short amount);
  void ChangeOverHSB(short hue, short sat, short bri);
  void ColorOverAverage(BYTE red, BYTE green, BYTE blue);
  void MaxOverSrc();

  // ---- tile image operations (photo mosaic) ---------------------------------
  void CalcAverageColor();
  void ShrinkAverage(int newWidth, int newHeight);
  void ResizeBilinear(int newWidth, int newHeight);
  void ShiftToColor(COLORREF target, int percent);
  void LevelChannel(float outLow, float outHigh, float inLow, float inHigh, int channel, int percent);

  // Image files, layer bitmap files and drawing.
#include "image/KpImage_files.inc"
#include "image/KpImage_drawing.inc"
#include "image/KpImage_region.inc"

  // Effect kernels, one family per file.
#include "effects/kernels/kernel_families.inc"

  // ---- data, in the order of the original object ----------------------------
  BYTE* srcPixels = nullptr;
  BYTE* pixels = nullptr;
  BYTE* overPixels = nullptr;
  double averageRed = 0;
  double averageGreen = 0;
  double averageBlue = 0;
  HGLOBAL dibHandle = nullptr;
  BYTE maskChanged = 0;
  BYTE overChanged = 0;
  BYTE extraChanged = 0;
  int drawOriginX = 0;
  int drawOriginY = 0;
  BYTE* maskPixels = nullptr;
  int width = 0;
  int height = 0;
  short bytesPerPixel = 0;
  short bitCount = 0;
  std::string name;

 private:
  // Makes target a copy of source (nothing when source is absent).
  void CopyLayer(const BYTE* source, BYTE*& target);
  // The layer, or a fresh one in its place when it cannot hold the object's
  // size, to be written over whole (fill bytes included); throws as
  // AllocLayer does.
  BYTE* ReusedLayer(BYTE*& layer) const;
  // ReusedLayer with its row fill bytes zeroed, for a fill that writes only
  // the pixels.
  BYTE* LayerToFill(BYTE*& layer) const;
  void LoadHistoryInto(const std::string& path, BYTE*& target);
  void ShiftOverOrReport(short red, short green, short blue);
};
