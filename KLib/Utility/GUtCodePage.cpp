/*
 * Converts texts between UTF-8 and the system code page and handles UTF-8 sequences byte by byte.
 * The sequence functions build on GUtUTF8CharLength, which reads the length from the lead byte;
 * GUtUTF8IsLead narrows it to 1 to 6, and the validating, counting and decoding functions advance
 * by it. Sequences of five and six bytes are therefore accepted, and GUtUTF8Encode produces them
 * for large values.
 */
#include "KLib/Utility/GUtCodePage.h"

#include "KLib/Utility/GUtString.h"
#include "Platform/PfCodePage.h"

#include <cstring>

namespace
{
int PageOfKind(int iKind)
{
    return iKind == GUT_CODEPAGE_UTF8 ? Pf::CODEPAGE_UTF8 : Pf::CODEPAGE_SYSTEM;
}

unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}
} // namespace

void GUtConvertCodePage(std::string& out, const std::string& in, int iToKind, int iFromKind)
{
    int iTo = PageOfKind(iToKind);
    int iFrom = PageOfKind(iFromKind);
    if (iTo == iFrom)
    {
        // Without a conversion the text is copied whole, including bytes after an embedded zero,
        // at which the path below would stop.
        out = in;
        return;
    }
    // The text ends at its terminator, as a C string would.
    std::string_view text(in.c_str());
    std::string result;
    if (!Pf::ConvertCodePage(result, text, iTo, iFrom))
        result.clear();
    // A failed conversion leaves out empty. Because out changes last, it may be the same string as
    // in.
    out.swap(result);
}

void GUtConvertCodePage(GUtString& out, const GUtString& in, int iToKind, int iFromKind)
{
    std::string sIn(in.c_str(), in.Length());
    std::string sOut;
    GUtConvertCodePage(sOut, sIn, iToKind, iFromKind);
    out.Empty();
    out += sOut.c_str();
}

int GUtUTF8CharLength(char cLead)
{
    unsigned char b = Byte(cLead);
    int n = 0;
    // Counts the leading one bits: 0x41 has none and is a single byte, 0xE3 has three and starts
    // three bytes, 0x80 has one and is a trail byte.
    while (n < 8 && (b & (0x80 >> n)))
        ++n;
    if (n == 0)
        return 1;
    if (n == 1 || n == 8)
        return 0;
    return n;
}

BOOL GUtUTF8IsTrail(char b)
{
    return Byte(b) >= 0x80 && Byte(b) <= 0xBF;
}

BOOL GUtUTF8IsLead(char b)
{
    // 0xFF has no length at all, so it cannot start a sequence either.
    int n = GUtUTF8CharLength(b);
    return !GUtUTF8IsTrail(b) && n >= 1 && n <= 6;
}

BOOL GUtUTF8IsShortLength(char b)
{
    // 0xFE, with a length of 7, is the one value refused; trail bytes and 0xFF have length 0 and
    // pass.
    return GUtUTF8CharLength(b) < 7;
}

BOOL GUtUTF8IsValid(const char* pText)
{
    if (!pText)
        return FALSE;
    const char* p = pText;
    while (*p)
    {
        if (!GUtUTF8IsLead(*p))
            return FALSE;
        int n = GUtUTF8CharLength(*p);
        // A NUL is no continuation byte, so the walk never passes the terminator.
        for (int k = 1; k < n; ++k)
        {
            if (!GUtUTF8IsTrail(p[k]))
                return FALSE;
        }
        p += n;
    }
    return TRUE;
}

// Gives 0 for null and for a sequence cut off by the terminator as well as for an empty text.
// Bytes after a lead are tested for zero, not for being trail bytes.
int GUtUTF8Count(const char* pText)
{
    if (!pText)
        return 0;
    int iCount = 0;
    const char* p = pText;
    while (*p)
    {
        if (!GUtUTF8IsLead(*p))
            return 0;
        int n = GUtUTF8CharLength(*p);
        for (int k = 1; k < n; ++k)
        {
            if (p[k] == '\0')
                return 0;
        }
        p += n;
        ++iCount;
    }
    return iCount;
}

int GUtUTF8Decode(const char* pSeq)
{
    if (!pSeq || !GUtUTF8IsLead(pSeq[0]))
        return GUT_UTF8_INVALID;
    int n = GUtUTF8CharLength(pSeq[0]);
    // The mask keeps the value bits of the lead. For E2 82 AC it leaves 2, then 2 * 64 + 2 = 130
    // and 130 * 64 + 44 = 8364, which is 0x20AC.
    uint32_t uValue = n == 1 ? (Byte(pSeq[0]) & 0x7Fu) : (Byte(pSeq[0]) & (0x7Fu >> n));
    for (int k = 1; k < n; ++k)
    {
        if (!GUtUTF8IsTrail(pSeq[k]))
            return GUT_UTF8_INVALID;
        uValue = uValue * 64 + (Byte(pSeq[k]) & 0x3Fu);
    }
    return static_cast<int>(uValue);
}

int GUtUTF8Encode(char* pOut, int iCodePoint)
{
    if (!pOut || iCodePoint < 0)
        return 0;
    uint32_t u = static_cast<uint32_t>(iCodePoint);
    if (u < 0x80)
    {
        pOut[0] = static_cast<char>(u);
        return 1;
    }
    int n;
    unsigned char cMarker;
    if (u < 0x800)
        n = 2, cMarker = 0xC0;
    else if (u < 0x10000)
        n = 3, cMarker = 0xE0;
    else if (u < 0x200000)
        n = 4, cMarker = 0xF0;
    else if (u < 0x4000000)
        n = 5, cMarker = 0xF8;
    else
        n = 6, cMarker = 0xFC;
    // Filled from the end, six bits at a time, so what remains of u fits beside the marker in the
    // first byte. pOut needs room for up to 6 bytes and gets no terminator.
    for (int k = n - 1; k > 0; --k)
    {
        pOut[k] = static_cast<char>(0x80 | (u & 0x3F));
        u >>= 6;
    }
    pOut[0] = static_cast<char>(cMarker | u);
    return n;
}

void GUtUTF8StripBOM(char* pText)
{
    // The ranges overlap, which memmove allows, and the + 1 takes the terminator along.
    if (pText && Byte(pText[0]) == 0xEF && Byte(pText[1]) == 0xBB && Byte(pText[2]) == 0xBF)
        std::memmove(pText, pText + 3, std::strlen(pText + 3) + 1);
}

void GUtUTF8StripBOM(std::string& text)
{
    if (text.size() >= 3 && Byte(text[0]) == 0xEF && Byte(text[1]) == 0xBB && Byte(text[2]) == 0xBF)
        text.erase(0, 3);
}
