/*
 * Measures text and draws it into sprite pages with one temporary font held in g_pTextFont. A call
 * widens its text to UTF-32, creates that font, uses it with the first shared spacing value and
 * releases it. Drawing goes through Merge, which renders into a zeroed bitmap of the sprite's
 * on-screen size, copies the coloured pixels into one locked page and then refreshes the sprite's
 * tiles. Kx2KFont stands apart: it owns a font of its own until the face changes or the object
 * dies. Spacing has to be set before the call that should use it.
 */
#include "engine/device/Kx2KText.h"

#include "Platform/PfCodePage.h"
#include "Platform/PfFont.h"
#include "Platform/PfRenderDevice.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL2DSprite.h"
#include "engine/world/iLSyGameWorld.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

const char* const kKx2KDefaultFace = "\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94";

namespace
{
Pf::TextFont* g_pTextFont = nullptr;
int g_iSpacing1 = 0;
int g_iSpacing2 = 0;

Pf::TextFont* MakeFont(const char* pFace, int iHeight, int iKind, int* pCharSet)
{
    // A negative character set means the kind is unknown: no font is made and *pCharSet keeps its
    // value.
    const int iCharSet = Kx2KFontCharSet(pFace, iKind);
    if (iCharSet < 0)
        return nullptr;
    if (pCharSet)
        *pCharSet = iCharSet;
    return Pf::CreateTextFont(pFace, iHeight, iCharSet);
}

std::u32string FromUtf16(const std::u16string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        char32_t c = s[i];
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. A surrogate without its partner is passed on unchanged.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        out.push_back(c);
    }
    return out;
}

// Narrow texts are read in the system code page, the one every text inside the program is kept in, whatever
// the character set the font is chosen by: a text of another page read as the font's page would show "?".
std::u32string Widen(const char* pText)
{
    if (!pText)
        return {};
    std::u16string wide;
    Pf::ConvertToUTF16(wide, pText, Pf::GetSystemCodePage());
    return FromUtf16(wide);
}

void Merge(uint32_t uDevice, iL2DSprite* pSprite, int iPage, int iX, int iY, const std::u32string& text,
           uint8_t r, uint8_t g, uint8_t b, const char* pFace, int iHeight, bool bCheckSize)
{
    if (!pSprite || !pSprite->m_pImages || iPage < 0 || iPage >= pSprite->m_iPages)
        return;
    const int w = pSprite->m_rcScreen.right - pSprite->m_rcScreen.left;
    const int h = pSprite->m_rcScreen.bottom - pSprite->m_rcScreen.top;
    // An empty or inverted rectangle has to stop here, because w and h size the bitmap below.
    if ((bCheckSize && (w == 0 || h == 0)) || w <= 0 || h <= 0)
        return;
    std::vector<uint32_t> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    iL2DScene* pScene = pSprite->m_pScene;
    // Without a face from the caller, the scene's font supplies it. With neither,
    // Kx2KCreateTextFont returns 0 and no text is drawn.
    if (!pFace && pScene)
        pFace = pScene->GetFont()->GetFace();
    const int iKind = pScene && pScene->GetHost() ? pScene->GetHost()->GetFontCharSet() : 1;
    if (Kx2KCreateTextFont(pFace, iHeight, iKind) && g_pTextFont)
        g_pTextFont->DrawText(bitmap.data(), w, h, iX, iY, text,
                              uint32_t{r} << 16 | uint32_t{g} << 8 | b, g_iSpacing1);
    Pf::RenderSurface* pSurface = Kx2KGetImageSurface(pSprite->m_pImages[iPage]);
    Pf::LockedRect locked;
    if (pSurface && Pf::RenderSucceeded(pSurface->LockRect(locked, nullptr, 0)))
    {
        Pf::SurfaceDesc d;
        pSurface->GetDesc(d);
        // The bitmap has the on-screen size, which may exceed the page: only the page is written.
        const int cw = std::min(w, static_cast<int>(d.uWidth)), ch = std::min(h, static_cast<int>(d.uHeight));
        for (int y = 0; y < ch; ++y)
        {
            auto* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                                     static_cast<ptrdiff_t>(y) * locked.iPitch);
            const uint32_t* pFrom = bitmap.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            // A zero colour in the bitmap counts as no text and leaves the page's pixel alone. Any
            // other colour is written opaque.
            for (int x = 0; x < cw; ++x)
                if (const uint32_t v = pFrom[x] & 0xFFFFFFu)
                    pRow[x] = 0xFF000000u + v;
        }
        pSurface->UnlockRect();
    }
    // Runs even when the page could not be locked, so the temporary font does not outlive the
    // call.
    Kx2KReleaseTextFont();
    Kx2KRefreshTiles(uDevice, pSprite);
}
} // namespace

int Kx2KFontCharSet(const char* pFace, int iKind)
{
    // An ASCII first byte decides before iKind is looked at. A null face falls through to the
    // kind.
    if (pFace && static_cast<unsigned char>(pFace[0]) < 0x80)
        return Pf::kCharSetAnsi;
    switch (iKind)
    {
    case 1:
        return Pf::kCharSetBig5;
    case 2:
        return Pf::kCharSetGb2312;
    case 3:
        return Pf::kCharSetShiftJis;
    default:
        return -1;
    }
}

Kx2KFont::Kx2KFont()
{
    SetFace(kKx2KDefaultFace, 1);
}

Kx2KFont::~Kx2KFont()
{
    Release();
}

int Kx2KFont::SetFace(const char* pFace, int iKind)
{
    if (!pFace)
        return 0;
    Release();
    // The name reaches m_acFace only once the font exists, so a failed call leaves the old name
    // beside a null font.
    char acFace[sizeof m_acFace] = {};
    std::strncpy(acFace, pFace, sizeof acFace - 1);
    int iCharSet = 0;
    m_pFont = MakeFont(acFace, kKx2KDefaultFontHeight, iKind, &iCharSet);
    if (!m_pFont)
        return 0;
    m_iCharSet = iCharSet;
    std::memcpy(m_acFace, acFace, sizeof m_acFace);
    return 1;
}

void Kx2KFont::Release()
{
    delete m_pFont;
    m_pFont = nullptr;
}

int Kx2KCreateTextFont(const char* pFace, int iHeight, int iKind)
{
    if (!pFace)
        return 0;
    Kx2KReleaseTextFont();
    g_pTextFont = MakeFont(pFace, iHeight, iKind, nullptr);
    // The result is 1 even when MakeFont returned null, so callers also test g_pTextFont.
    return 1;
}

void Kx2KReleaseTextFont()
{
    delete g_pTextFont;
    g_pTextFont = nullptr;
}

void Kx2KSetTextSpacing(int iFirst, int iSecond)
{
    g_iSpacing1 = iFirst;
    g_iSpacing2 = iSecond;
}

int Kx2KTextPixelLength(Kx2KFont* pFont, const char* pText, const char* pFace, int iHeight, int, int iKind)
{
    if (pFont)
    {
        if (!pFont->GetTextFont())
            return 0;
        // A font object lends only its face; the measuring font is made afresh with the caller's
        // height and kind.
        pFace = pFont->GetFace();
    }
    if (!pFace || !pText)
        return 0;
    Kx2KCreateTextFont(pFace, iHeight, iKind);
    if (!g_pTextFont)
        return 0;
    const int iWidth = g_pTextFont->MeasureText(Widen(pText), g_iSpacing1);
    const int iOverhang = g_pTextFont->Overhang();
    Kx2KReleaseTextFont();
    return iWidth - iOverhang;
}

void Kx2KDrawText(uint32_t uDevice, iL2DSprite* pSprite, int iPage, int iX, int iY, const char* pText,
                  uint8_t r, uint8_t g, uint8_t b, const char* pFace, int iHeight, int iYOffset)
{
    if (!pText)
        return;
    // A positive iYOffset moves the text up.
    Merge(uDevice, pSprite, iPage, iX, iY - iYOffset, Widen(pText), r, g, b, pFace, iHeight, true);
}

void Kx2KDrawTextW(uint32_t uDevice, iL2DSprite* pSprite, int iPage, int iX, int iY, const char16_t* pText,
                   uint8_t r, uint8_t g, uint8_t b, const char* pFace, int iHeight, int iYOffset)
{
    if (!pText)
        return;
    Merge(uDevice, pSprite, iPage, iX, iY - iYOffset, FromUtf16(pText), r, g, b, pFace, iHeight, false);
}
