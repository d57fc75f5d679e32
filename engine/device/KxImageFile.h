#pragma once
// Image files: recognising BMP, JPEG, DDS, TGA and LB images by their first bytes, reading their
// headers and turning their pixels into plain buffers for the device layer. Every operation exists on
// an open stream and on a memory block. Sizes, palettes and run-length packets are checked against
// what the image holds; an image that does not fit is refused with a log line.
#include <cstdint>
#include <cstdio>

struct Kx2KGraphicDDK;

// Flags of a recognised image; 0 is not an image or not supported.
using KxImageKind = uint32_t;
constexpr KxImageKind kKxImageBmp = 0x1000;
constexpr KxImageKind kKxImageWhole = 0x2000; // JPEG or DDS, passed on whole
constexpr KxImageKind kKxImageTga = 0x4000;
constexpr KxImageKind kKxImageLb = 0x8000;
constexpr KxImageKind kKxImageColourMapped = 0x0001;
constexpr KxImageKind kKxImage24 = 0x0004;
constexpr KxImageKind kKxImage32 = 0x0008;
constexpr KxImageKind kKxImageUncompressed = 0x0100;
constexpr KxImageKind kKxImageRle = 0x0200;
constexpr KxImageKind kKxImageTopFirst = 0x0400;
constexpr KxImageKind kKxImageBottomFirst = 0x0800;

// Widths and heights outside 1..16384 are refused.
constexpr int kKxMaxImageSide = 16384;

KxImageKind KxParseImageHeader(const unsigned char* pData, int iSize, int* pWidth, int* pHeight, int* pBits,
                               int* pColours, int* pDataOffset);
KxImageKind KxParseImageFileHeader(FILE* pFile, int iSize, int* pWidth, int* pHeight, int* pBits,
                                   int* pColours);

// pData points at the offset the probe gave, with iSize bytes from there. The buffers are new[] arrays
// that the caller deletes; the palette is left alone for JPEG and DDS, null for true-colour TGA.
int KxDecodeImageData(const unsigned char* pData, int iSize, KxImageKind kind, int iWidth, int iHeight,
                      int iBits, int iColours, unsigned char** ppPalette, unsigned char** ppPixels);
// From where the file probe left the stream. A JPEG or DDS is read from the image's first byte with
// iColours its size, so entries inside list files are read as entries.
int KxDecodeImageFile(FILE* pFile, KxImageKind kind, int iWidth, int iHeight, int iBits, int iColours,
                      unsigned char** ppPalette, unsigned char** ppPixels);

// A BMP alpha map as iWidth x iHeight bytes in pAlpha (the caller's): the blue of each pixel or of
// each index's palette entry. pData holds iSize bytes from the palette (8-bit) or the pixels on.
int KxExtractAlphaMap(const unsigned char* pData, int iSize, int iWidth, int iHeight, int iColours,
                      unsigned char* pAlpha);
int KxReadAlphaMapFile(FILE* pFile, int iWidth, int iHeight, int iColours, unsigned char* pAlpha);

// Reads a BMP (extension code 4: an LB image, extension "kxi") for a 2D image and makes the device
// image from it; the image id, or 0.
uint32_t KxLoadBitmapFile(Kx2KGraphicDDK* pDDK, const char* pPath, int* pWidth, int* pHeight, int bKeepVideo,
                          int iExtensionCode);
