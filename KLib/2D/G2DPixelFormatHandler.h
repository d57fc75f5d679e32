#pragma once
// Reads the pixels of a locked engine image into plain colours. Rows are `width` pixels long with no
// padding; formats are the card's codes below.
#include "KLib/2D/G2DColor.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

enum
{
    G2D_FORMAT_R8G8B8 = 20,
    G2D_FORMAT_A8R8G8B8 = 21,
    G2D_FORMAT_X8R8G8B8 = 22,
    G2D_FORMAT_R5G6B5 = 23,
    G2D_FORMAT_X1R5G5B5 = 24,
    G2D_FORMAT_A1R5G5B5 = 25,
    G2D_FORMAT_A4R4G4B4 = 26,
};

class G2DPixelFormatHandler
{
  public:
    // With bOwnData the handler frees the data (allocated with new[]) when it dies.
    G2DPixelFormatHandler(int iWidth, int iHeight, const BYTE* pImageRawData, uint32_t uPixelFormat,
                          BOOL bOwnData = FALSE);
    virtual ~G2DPixelFormatHandler();
    G2DPixelFormatHandler(const G2DPixelFormatHandler&) = delete;
    G2DPixelFormatHandler& operator=(const G2DPixelFormatHandler&) = delete;

    // Bytes per pixel of a format; 0 for a format outside 20-26.
    static int BytesPerPixel(uint32_t uPixelFormat);

    // The colour of the pixel at column + row x width. FALSE, with the colour untouched, for a position
    // outside the image or an unknown format (logged).
    BOOL GetPixel(G2DColor& rColor, int iRow, int iColumn) const;

  private:
    int m_iWidth;
    int m_iHeight;
    const BYTE* m_pImageRawData;
    uint32_t m_uPixelFormat;
    BOOL m_bOwnData;
};
