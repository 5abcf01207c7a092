// The imaging library the image object talks to: it decodes picture files
// into picture blocks and encodes picture blocks into files.
//
// A picture block (an "image handle") is one BYTE array allocated with new[]:
// a 40-byte bitmap information header followed by the rows in the layer
// format (24 bits, blue green red, bottom-up, stride padded to 4 bytes).
// IK5FreeMemory releases it with delete[].
//
// Every codec is linked in (libjpeg-turbo, libpng, libtiff, giflib and our
// own BMP code); nothing is loaded at run time.
#pragma once

#include <cstdint>

#include "platform/types.h"

using HGLOBAL = BYTE*;

// Size of the header in front of the rows.
inline constexpr int kIk5HeaderSize = 40;
// Largest picture the library decodes or creates, in pixels.
inline constexpr std::int64_t kIk5MaxPixels = std::int64_t{1} << 28;

// Releases a block (null is ignored). Returns 0.
int IK5FreeMemory(HGLOBAL handle);

// A new block of width x height pixels of the given bit count (only 24 is
// made) filled with the colour (red, green, blue). The remaining arguments
// are not used. Null for a size of zero, a negative or too large size, or
// when memory runs out.
HGLOBAL IK5CreateImage(int width, int height, int bitCount, int red, int green, int blue, int, const char*,
                       const char*, const char*);

// Decodes JPEG, PNG, TIFF (first page), GIF (first frame) or BMP, recognised
// by content, into a 24-bit block; transparency is laid over white. Null when
// the file cannot be read or is not a sound picture. Paths are UTF-8.
HGLOBAL IK5FileLoad(const char* path, int, int, const char*, const char*, const char*);

// Encoders: non-zero on success, 0 on failure. Each writes a file beside the
// target and renames it over the target only once it is complete, so a
// failure never leaves a partial file nor harms an existing one.
// progressive: 0 or 1; quality: 0 to 100.
int IK5JpegFileSave(const char* path, HGLOBAL handle, int progressive, int quality, int, const char*, int,
                    const char*, const char*, const char*);
// interlace: 0 or 1 (Adam7).
int IK5PngFileSave(const char* path, HGLOBAL handle, int interlace, int, int, int, int, const char*, int,
                   const char*, const char*, const char*);
int IK5BmpFileSave(const char* path, HGLOBAL handle, int, int, const char*, const char*, const char*);
// compression: 0 none, 5 PackBits; anything else fails.
int IK5TiffFileSave(const char* path, HGLOBAL handle, int compression, int, int, const char*, int, const char*,
                    const char*, const char*);

// Kept for the start-up and shut-down sequence: the codecs are linked in, so
// binding and releasing have nothing to do.
void BindImageLibrary();
void FreeImageLibrary();

// The header fields the program reads (0 for a null block).
int Ik5Width(HGLOBAL handle);
int Ik5Height(HGLOBAL handle);
int Ik5BitCount(HGLOBAL handle);
// First byte of the rows.
inline BYTE* Ik5Bits(HGLOBAL handle) { return handle + kIk5HeaderSize; }
