#include "KLib/UI/GUiTextMetrics.h"

#include <vector>

#include "KLib/Utility/GUtLog.h"

namespace
{
// Start of every character, then the length: the only places a cut may fall.
std::vector<int> Boundaries(const GUtString& s)
{
    std::vector<int> v;
    const int n = s.Length();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str());
    int i = 0;
    while (i < n)
    {
        v.push_back(i);
        i += (p[i] & 0x80) && i + 1 < n ? 2 : 1;
    }
    v.push_back(n);
    return v;
}

// The boundary index nearest below or at iBytes.
size_t BoundaryAtOrBelow(const std::vector<int>& v, int iBytes)
{
    size_t k = 0;
    while (k + 1 < v.size() && v[k + 1] <= iBytes)
        ++k;
    return k;
}

// Walks one character at a time from the estimate towards the longest piece that fits; piece(k) is the
// text for boundary k, larger k meaning a longer piece. Ends within the boundary count.
int Fit(const std::vector<int>& v, size_t kStart, int iPixels, int iWholeWidth,
        const std::function<GUtString(size_t)>& piece, const std::function<int(size_t)>& bytes,
        const GUiTextWidth& width, int* pWidth)
{
    size_t k = kStart;
    int w = width(piece(k));
    if (w <= iPixels)
    {
        // Grow while the next piece still fits.
        while (k + 1 < v.size())
        {
            const int wNext = k + 2 == v.size() ? iWholeWidth : width(piece(k + 1));
            if (wNext > iPixels)
                break;
            ++k;
            w = wNext;
        }
    }
    else
    {
        // Shrink until it fits; the empty piece always does.
        while (k > 0 && w > iPixels)
        {
            --k;
            w = k == 0 ? 0 : width(piece(k));
        }
    }
    if (pWidth)
        *pWidth = w;
    return bytes(k);
}
} // namespace

int GUiTextMetrics::CountCharWithinPixel(const GUtString& s, int iPixels, const GUiTextWidth& width, int* pWidth)
{
    if (iPixels < 1)
        return 0;
    const int w = width(s);
    if (w <= iPixels)
        return s.Length();
    const std::vector<int> v = Boundaries(s);
    int iEstimate = static_cast<int>(static_cast<long long>(s.Length()) * iPixels / (w > 0 ? w : 1)) - 1;
    if (iEstimate < 0)
        iEstimate = 0;
    const size_t k = BoundaryAtOrBelow(v, iEstimate);
    return Fit(
        v, k, iPixels, w, [&](size_t i) { return s.SubString(0, v[i]); }, [&](size_t i) { return v[i]; }, width,
        pWidth);
}

int GUiTextMetrics::CountRightCharWithinPixel(const GUtString& s, int iPixels, const GUiTextWidth& width,
                                              int* pWidth)
{
    if (iPixels < 1)
        return 0;
    const int w = width(s);
    if (w <= iPixels)
        return s.Length();
    const std::vector<int> v = Boundaries(s);
    const int n = s.Length();
    // Boundary index j counted from the end: piece j is the text from v[last - j] on.
    const size_t last = v.size() - 1;
    int iEstimate = static_cast<int>(static_cast<long long>(n) * iPixels / (w > 0 ? w : 1)) - 1;
    if (iEstimate < 0)
        iEstimate = 0;
    size_t j = 0;
    while (j + 1 <= last && n - v[last - (j + 1)] <= iEstimate)
        ++j;
    return Fit(
        v, j, iPixels, w, [&](size_t i) { return s.SubString(v[last - i], n - v[last - i]); },
        [&](size_t i) { return n - v[last - i]; }, width, pWidth);
}

BOOL GUiTextMetrics::IsChinese(const GUtString& s, int i)
{
    if (i < 0 || i >= s.Length())
        return FALSE;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str());
    int k = 0;
    while (k < i)
    {
        if ((p[k] & 0x80) && k + 1 < s.Length())
        {
            if (k + 1 == i)
                return TRUE;
            k += 2;
        }
        else
            ++k;
    }
    return FALSE;
}

int GUiTextMetrics::CountWords(const GUtString& s)
{
    return static_cast<int>(Boundaries(s).size()) - 1;
}

BOOL GUiTextConverter::ActiveConverter(int iType, const GUtString& sFirst, const GUtString& sSecond)
{
    m_iType = iType;
    if (iType != CONVERT_BIG52GB && iType != CONVERT_GB2BIG5)
    {
        debug_out.DisplayMsg(1, "GUiSystem::ActiveConverter() error !", "unknown converter type %d", iType);
        m_iType = CONVERT_NONE;
        return FALSE;
    }
    // Big5-to-GB tables go to a converter's first slot, GB-to-Big5 tables to its second.
    const BOOL bBig5ToGB = iType == CONVERT_BIG52GB;
    if (!(bBig5ToGB ? m_Forward.LoadFirstMap(sFirst, TRUE) : m_Forward.LoadSecondMap(sFirst, TRUE)))
        return FALSE;
    if (!(bBig5ToGB ? m_Backward.LoadSecondMap(sSecond, TRUE) : m_Backward.LoadFirstMap(sSecond, TRUE)))
    {
        debug_out.DisplayMsg(1, "GUiSystem::ActiveConverter() error !", "Load Table - %s Fail !", sSecond.c_str());
        m_iType = CONVERT_NONE;
        return FALSE;
    }
    const GUtString& sDic = bBig5ToGB ? m_sBig5ToGBDic : m_sGBToBig5Dic;
    if (!sDic.IsEmpty())
        m_Forward.LoadDictionary(sDic.c_str());
    return TRUE;
}

void GUiTextConverter::ConvertTo(const GUtString& sIn, GUtString& sOut)
{
    if (m_iType == CONVERT_NONE)
        sOut = sIn;
    else
        m_Forward.Convert(sIn, sOut, FALSE);
}

void GUiTextConverter::ConvertBackTo(const GUtString& sIn, GUtString& sOut)
{
    if (m_iType == CONVERT_NONE)
        sOut = sIn;
    else
        m_Backward.Convert(sIn, sOut, FALSE);
}
