#pragma once
// Image files built byte by byte from their published layouts, for the image readers' tests and the
// fuzz seeds. Pixels are given as the file stores them.
#include "support/ScreenArt.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qmtest
{
// A BMP with the 40-byte info header. bits 8: palette entries are blue, green, red triples (written with
// a reserved 0 byte) and pixels index bytes; bits 24: pixels blue, green, red. Rows are given bottom row
// first without padding; bPadRows pads each stored row to 4 bytes. uColoursUsed goes into its field
// as given.
std::string BmpFile(int iWidth, int iHeight, int iBits, const std::vector<uint8_t>& palette,
                    const std::vector<uint8_t>& pixels, uint32_t uColoursUsed, bool bPadRows,
                    uint32_t uCompression = 0);
// A solid 24-bit BMP of the colour, given as 0xRRGGBB, rows padded.
std::string SolidBmp(int iWidth, int iHeight, uint32_t uRgb);
// Pictures of one colour each, written into a folder by the screen-art writer as "<name>.tga", so a
// read-back can tell each element by its colour.
struct SolidPicture
{
    const char* pName;
    int iWidth, iHeight;
    uint32_t uRgb;
};
template <class Folder>
void WriteSolidPictures(const Folder& folder, std::initializer_list<SolidPicture> pictures)
{
    for (const SolidPicture& p : pictures)
        folder.Write(std::string(p.pName) + ".tga", ArtTga(ArtPicture(p.iWidth, p.iHeight, p.uRgb)));
}
// A TGA: 18-byte header, the ID text, the colour map (blue, green, red triples), the data as given, and
// the 26-byte footer when bFooter.
std::string TgaFile(int iType, int iWidth, int iHeight, int iDepth, int iDescriptor,
                    const std::vector<uint8_t>& colourMap, const std::vector<uint8_t>& data,
                    const std::string& sId = "", bool bFooter = true, int iMapLength = -1,
                    int iEntrySize = 24);
// An LB image: magic, width, height, bits, the 256-entry palette for 8 bits (blue, green, red triples,
// padded with zero entries), then the pixel bytes as given.
std::string LbFile(const char* pMagic, int iWidth, int iHeight, int iBits,
                   const std::vector<uint8_t>& palette, const std::vector<uint8_t>& pixels);
// A DDS with a 32-bit uncompressed layout (masks A 0xFF000000, R 0xFF0000, G 0xFF00, B 0xFF) or a
// compressed one (fourCC "DXT1" ...); data as given after the 128 header bytes.
std::string DdsFile(int iWidth, int iHeight, const char* pFourCC, const std::vector<uint8_t>& data);
// A 16 x 8 baseline JPEG: the left half red, the right half blue.
const std::vector<uint8_t>& SmallJpeg();
} // namespace qmtest
