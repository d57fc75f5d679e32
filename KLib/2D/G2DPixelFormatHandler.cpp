/*
 * Turns raw image bytes in one of seven pixel formats into 8-bit colours, one pixel per call. The
 * constructor keeps the caller's pointer instead of copying the pixels, so the buffer must outlive
 * the handler unless ownership is handed over. BytesPerPixel decides which formats are known, and
 * GetPixel relies on it both to refuse the others and to find a pixel's offset.
 */
#include "KLib/2D/G2DPixelFormatHandler.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

G2DPixelFormatHandler::G2DPixelFormatHandler(int iWidth, int iHeight, const BYTE* pImageRawData,
                                             uint32_t uPixelFormat, BOOL bOwnData)
    : m_iWidth(iWidth), m_iHeight(iHeight), m_pImageRawData(pImageRawData), m_uPixelFormat(uPixelFormat),
      m_bOwnData(bOwnData)
{
    GUT_ASSERT(pImageRawData != 0);
}

G2DPixelFormatHandler::~G2DPixelFormatHandler()
{
    if (m_bOwnData)
        delete[] m_pImageRawData;
    m_pImageRawData = nullptr;
}

int G2DPixelFormatHandler::BytesPerPixel(uint32_t uPixelFormat)
{
    switch (uPixelFormat)
    {
    case G2D_FORMAT_R8G8B8:
        return 3;
    case G2D_FORMAT_A8R8G8B8:
    case G2D_FORMAT_X8R8G8B8:
        return 4;
    case G2D_FORMAT_R5G6B5:
    case G2D_FORMAT_X1R5G5B5:
    case G2D_FORMAT_A1R5G5B5:
    case G2D_FORMAT_A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

BOOL G2DPixelFormatHandler::GetPixel(G2DColor& rColor, int iRow, int iColumn) const
{
    const int iBytes = BytesPerPixel(m_uPixelFormat);
    // Zero doubles as the mark of an unknown format, so the switch below needs no default case.
    if (iBytes == 0)
    {
        // The format comes from an image file: refused, never the end of the program.
        debug_out.DisplayMsg(1, "G2DPixelFormatHandler::GetPixel()", "Unknown Pixel format !!");
        return FALSE;
    }
    if (iRow < 0 || iRow >= m_iHeight || iColumn < 0 || iColumn >= m_iWidth)
        return FALSE;
    // Width 10, row 2, column 3 at 3 bytes gives offset 69; the 64-bit cast keeps large images
    // from overflowing int.
    const BYTE* p = m_pImageRawData + (static_cast<int64_t>(iRow) * m_iWidth + iColumn) * iBytes;
    // Every known format has at least two bytes, so this read stays inside the pixel; only the
    // 16-bit cases use the value, low byte first.
    const unsigned v = static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
    switch (m_uPixelFormat)
    {
    case G2D_FORMAT_R8G8B8:
    case G2D_FORMAT_X8R8G8B8:
        // Memory order is blue, green, red. Alpha 0 here means the format carries none.
        rColor = G2DColor(p[2], p[1], p[0], 0);
        break;
    case G2D_FORMAT_A8R8G8B8:
        rColor = G2DColor(p[2], p[1], p[0], p[3]);
        break;
    case G2D_FORMAT_R5G6B5:
        // Scaled to 0..255 like the other 16-bit formats.
        rColor = G2DColor(static_cast<BYTE>((v >> 11) << 3), static_cast<BYTE>(((v & 0x7E0) >> 5) << 2),
                          static_cast<BYTE>((v & 0x1F) << 3), 0);
        break;
    case G2D_FORMAT_X1R5G5B5:
    case G2D_FORMAT_A1R5G5B5:
        // Each 5-bit channel moves to the top of its byte, so full intensity is 248: 0x7C00 >> 7 =
        // 0xF8. A set alpha bit becomes 128.
        rColor = G2DColor(static_cast<BYTE>((v & 0x7C00) >> 7), static_cast<BYTE>((v & 0x3E0) >> 2),
                          static_cast<BYTE>((v & 0x1F) << 3),
                          m_uPixelFormat == G2D_FORMAT_A1R5G5B5 ? static_cast<BYTE>((v & 0x8000) >> 8) : 0);
        break;
    case G2D_FORMAT_A4R4G4B4:
        // Each 4-bit channel becomes the high nibble: 0x8F42 gives red 240, green 64, blue 32,
        // alpha 128.
        rColor = G2DColor(static_cast<BYTE>((v & 0xF00) >> 4), static_cast<BYTE>(v & 0xF0),
                          static_cast<BYTE>((v & 0xF) << 4), static_cast<BYTE>((v >> 12) << 4));
        break;
    }
    return TRUE;
}
