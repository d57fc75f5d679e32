/*
 * Picks the backend that makes a font and supplies the fixed-width one. CreateTextFont checks the
 * height, then calls the factory kept in g_Factory or, while that is null, CreateSystemFont from
 * the default backend. The fixed-width font keeps just its height; measuring and drawing both step
 * by Advance plus the extra pixels, so the two agree on where each character stands.
 */
#include "Platform/PfFont.h"

#include <algorithm>

namespace Pf
{
TextFont* CreateSystemFont(const std::string& sFace, int iHeight, int iCharSet);

namespace
{
TextFontFactory g_Factory = nullptr;

class FixedWidthFont : public TextFont
{
  public:
    explicit FixedWidthFont(int iHeight) : m_iHeight(iHeight) {}
    int Advance(char32_t c) const { return c < 0x100 ? m_iHeight / 2 : m_iHeight; }
    int MeasureText(const std::u32string& text, int iExtra) override
    {
        int w = 0;
        for (char32_t c : text)
            w += Advance(c) + iExtra;
        return w;
    }
    int Overhang() override { return 0; }
    void DrawText(uint32_t* pPixels, int iWidth, int iHeight, int iX, int iY, const std::u32string& text,
                  uint32_t uRgb, int iExtra) override
    {
        int x = iX;
        for (char32_t c : text)
        {
            const int a = Advance(c);
            // The box is cut to the target on all four sides, so a text may start left of it or
            // above it. At height 16 an 'A' advances 8 pixels and fills 7 columns.
            if (c != U' ')
                for (int y = std::max(iY, 0); y < std::min(iY + m_iHeight, iHeight); ++y)
                    for (int px = std::max(x, 0); px < std::min(x + a - 1, iWidth); ++px)
                        pPixels[static_cast<size_t>(y) * static_cast<size_t>(iWidth) + static_cast<size_t>(px)] =
                            uRgb & 0xFFFFFFu;
            x += a + iExtra;
        }
    }

  private:
    int m_iHeight;
};
} // namespace

int CodePageOfCharSet(int iCharSet)
{
    switch (iCharSet)
    {
    case kCharSetShiftJis:
        return 932;
    case kCharSetGb2312:
        return 936;
    case kCharSetBig5:
        return 950;
    default:
        return 1252;
    }
}

TextFont* CreateFixedWidthFont(const std::string&, int iHeight, int)
{
    return iHeight > 0 ? new FixedWidthFont(iHeight) : nullptr;
}

TextFont* CreateTextFont(const std::string& sFace, int iHeight, int iCharSet)
{
    if (iHeight <= 0 || iHeight > 1024)
        return nullptr;
    return g_Factory ? g_Factory(sFace, iHeight, iCharSet) : CreateSystemFont(sFace, iHeight, iCharSet);
}

void SetTextFontFactory(TextFontFactory factory)
{
    g_Factory = factory;
}
} // namespace Pf
