/*
 * Converts text between code pages with iconv, using UTF-32 as the step in between: Decode turns
 * the source bytes into code points and Encode writes them in the target page. Both step over what
 * iconv rejects and put a '?' there, so only a page that iconv cannot open makes a conversion
 * fail. Converters come from a cache per thread, and the cache resets one each time it hands it
 * out. CODEPAGE_SYSTEM is replaced by the page from the settings before any page-specific code
 * runs. The UTF-16 functions are byte conversions to or from page 1200, with the units joined or
 * split.
 */
#include "Platform/PfCodePage.h"

#include "Platform/PfSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <map>
#include <mutex>
#include <utility>

namespace
{
const int kDefaultSystemPage = 932;
const char* const kInternal = "UTF-32LE";
const iconv_t kBadConverter = reinterpret_cast<iconv_t>(-1);

// The LE names fix the byte order, so iconv writes no byte-order mark of its own.
std::string IconvName(int iPage)
{
    switch (iPage)
    {
    case Pf::CODEPAGE_UTF8:
        return "UTF-8";
    case Pf::CODEPAGE_UTF16:
        return "UTF-16LE";
    default:
        return "CP" + std::to_string(iPage);
    }
}

class ConverterCache;
// Plain values, alive to the very end: exit handlers run after the thread's cache is destroyed.
thread_local bool t_bCacheGone = false;
thread_local ConverterCache* t_pLateCache = nullptr;

// Converters kept per thread: an iconv_t carries state and must not be shared.
class ConverterCache
{
public:
    explicit ConverterCache(bool bLate = false) : m_bLate(bLate) {}
    ~ConverterCache()
    {
        for (auto& entry : m_Converters)
        {
            if (entry.second != kBadConverter)
                iconv_close(entry.second);
        }
        m_Converters.clear();
        if (!m_bLate)
            t_bCacheGone = true;
    }
    iconv_t Get(const std::string& sTo, const std::string& sFrom)
    {
        auto key = std::make_pair(sTo, sFrom);
        auto it = m_Converters.find(key);
        // A failed open is stored as well, so an unknown page costs one iconv_open per direction
        // and thread, not one per call.
        if (it == m_Converters.end())
            it = m_Converters.emplace(key, iconv_open(sTo.c_str(), sFrom.c_str())).first;
        // A call with null buffers puts the converter back in its initial state; an earlier text
        // that ended in a shifted state would otherwise affect this one.
        if (it->second != kBadConverter)
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);
        return it->second;
    }

private:
    std::map<std::pair<std::string, std::string>, iconv_t> m_Converters;
    bool m_bLate;
};

iconv_t GetConverter(const std::string& sTo, const std::string& sFrom)
{
    thread_local ConverterCache s_Cache;
    // Converting after the cache is gone (an exit handler's log line) uses a cache of its own, left to
    // the end of the process, never the destroyed one.
    if (t_bCacheGone)
    {
        if (!t_pLateCache)
            t_pLateCache = new ConverterCache(true);
        return t_pLateCache->Get(sTo, sFrom);
    }
    return s_Cache.Get(sTo, sFrom);
}

bool IsPageOpenable(int iPage)
{
    // A page serves as source and as target, so both directions must open.
    return GetConverter(kInternal, IconvName(iPage)) != kBadConverter &&
           GetConverter(IconvName(iPage), kInternal) != kBadConverter;
}

int ResolvePage(int iPage)
{
    return iPage == Pf::CODEPAGE_SYSTEM ? Pf::GetSystemCodePage() : iPage;
}

// Pages whose characters are one or two bytes, a lead byte starting the two-byte ones.
bool IsDoubleBytePage(int iPage)
{
    return iPage == 932 || iPage == 936 || iPage == 949 || iPage == 950;
}

bool IsLeadByte(int iPage, unsigned char c)
{
    if (iPage == 932)
        return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return c >= 0x81 && c <= 0xFE;
}

// Bytes that one bad sequence covers, so that it gives one '?'.
size_t BadSequenceLength(int iPage, const unsigned char* p, size_t uLeft)
{
    if (uLeft < 2)
        return uLeft;
    unsigned char c = p[0];
    if (iPage == Pf::CODEPAGE_UTF16)
        return 2;
    if (iPage == Pf::CODEPAGE_UTF8)
    {
        // A lead and the continuation bytes it announced; a stray continuation byte alone.
        int iExpected = 0;
        if (c >= 0xC0 && c < 0xE0)
            iExpected = 2;
        else if (c >= 0xE0 && c < 0xF0)
            iExpected = 3;
        else if (c >= 0xF0 && c < 0xF8)
            iExpected = 4;
        // For E3 81 41 the lead announces 3 bytes, 81 continues it and 41 does not, so n is 2: one
        // '?' covers E3 81 and the 'A' is still decoded. A stray continuation byte has iExpected 0
        // and gives 1.
        size_t n = 1;
        while (n < static_cast<size_t>(iExpected) && n < uLeft && (p[n] & 0xC0) == 0x80)
            ++n;
        return n;
    }
    bool bLead =
        iPage == 932 ? ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) : (c >= 0x81 && c <= 0xFE);
    unsigned char t = p[1];
    bool bTrail = t >= 0x40 && t != 0x7F && t != 0xFF;
    // In page 932, 81 followed by 20 is a lead without a possible trail byte, so only 81 is
    // dropped and the space survives.
    return (bLead && bTrail) ? 2 : 1;
}

// Decodes to UTF-32; each bad sequence and a cut sequence at the end become '?'.
bool Decode(std::u32string& out, const char* pIn, size_t uIn, int iPage)
{
    out.clear();
    iconv_t cd = GetConverter(kInternal, IconvName(iPage));
    if (cd == kBadConverter)
        return false;
    char* pInPtr = const_cast<char*>(pIn);
    size_t uInLeft = uIn;
    char32_t buffer[1024];
    while (uInLeft > 0)
    {
        char* pOutPtr = reinterpret_cast<char*>(buffer);
        size_t uOutLeft = sizeof(buffer);
        size_t r = iconv(cd, &pInPtr, &uInLeft, &pOutPtr, &uOutLeft);
        // errno is saved at once because the append below may allocate and change it. That append
        // comes before the checks since a failed call has still written the characters ahead of
        // the stop.
        int iError = errno;
        out.append(buffer, (sizeof(buffer) - uOutLeft) / sizeof(char32_t));
        if (r != static_cast<size_t>(-1))
            break;
        // The buffer was full; pInPtr and uInLeft already stand after the converted part, so the
        // next round goes on from there.
        if (iError == E2BIG)
            continue;
        out += U'?';
        if (iError == EINVAL)
            break;
        size_t uSkip = BadSequenceLength(iPage, reinterpret_cast<const unsigned char*>(pInPtr), uInLeft);
        if (uSkip == 0)
            uSkip = 1;
        pInPtr += uSkip;
        uInLeft -= uSkip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
}

// Encodes UTF-32; a character the page lacks becomes '?'.
bool Encode(std::string& out, const std::u32string& in, int iPage)
{
    out.clear();
    iconv_t cd = GetConverter(IconvName(iPage), kInternal);
    if (cd == kBadConverter)
        return false;
    // In UTF-16LE the question mark is the bytes 3F 00, so its length is passed explicitly;
    // appending it as a C string would stop at the zero byte.
    const char* pQuestion = iPage == Pf::CODEPAGE_UTF16 ? "?\0" : "?";
    size_t uQuestion = iPage == Pf::CODEPAGE_UTF16 ? 2 : 1;
    char* pInPtr = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
    size_t uInLeft = in.size() * sizeof(char32_t);
    char buffer[4096];
    while (uInLeft > 0)
    {
        char* pOutPtr = buffer;
        size_t uOutLeft = sizeof(buffer);
        size_t r = iconv(cd, &pInPtr, &uInLeft, &pOutPtr, &uOutLeft);
        int iError = errno;
        out.append(buffer, sizeof(buffer) - uOutLeft);
        if (r != static_cast<size_t>(-1))
            break;
        if (iError == E2BIG)
            continue;
        out.append(pQuestion, uQuestion);
        size_t uSkip = uInLeft < sizeof(char32_t) ? uInLeft : sizeof(char32_t);
        pInPtr += uSkip;
        uInLeft -= uSkip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state the page keeps.
    char* pOutPtr = buffer;
    size_t uOutLeft = sizeof(buffer);
    if (iconv(cd, nullptr, nullptr, &pOutPtr, &uOutLeft) != static_cast<size_t>(-1))
        out.append(buffer, sizeof(buffer) - uOutLeft);
    return true;
}
} // namespace

namespace Pf
{
int GetSystemCodePage()
{
    std::string sValue = GetSetting("CODEPAGE", std::to_string(kDefaultSystemPage));
    char* pEnd = nullptr;
    long lPage = std::strtol(sValue.c_str(), &pEnd, 10);
    // The whole value must be a number: "932x" leaves pEnd on the 'x' and is refused. An empty
    // value does leave pEnd on the terminator, but it parses as 0 and fails the lPage > 0 test.
    bool bNumber = pEnd && *pEnd == '\0' && lPage > 0 && lPage < 100000 && lPage != CODEPAGE_UTF16;
    if (bNumber && IsPageOpenable(static_cast<int>(lPage)))
        return static_cast<int>(lPage);
    static std::once_flag s_Warned;
    std::call_once(s_Warned,
                   [&sValue]
                   {
                       std::fprintf(stderr, "PfCodePage: unknown code page \"%s\", using %d\n",
                                    sValue.c_str(), kDefaultSystemPage);
                   });
    return kDefaultSystemPage;
}

bool IsCodePageKnown(int iCodePage)
{
    return IsPageOpenable(ResolvePage(iCodePage));
}

size_t WholeCharacterLength(std::string_view text, size_t uMax, int iCodePage)
{
    if (uMax >= text.size())
        return text.size();
    const int iPage = ResolvePage(iCodePage);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    if (iPage == CODEPAGE_UTF8)
    {
        // p[n] is the first byte left out, and it is readable because uMax is below the text's
        // size here. For 61 E3 81 82 with uMax 3, n steps back over 82 and 81 to the lead E3 and
        // gives 1.
        size_t n = uMax;
        while (n > 0 && (p[n] & 0xC0) == 0x80)
            --n;
        return n;
    }
    if (iPage == CODEPAGE_UTF16)
    {
        size_t n = uMax & ~static_cast<size_t>(1);
        // Never the first half of a surrogate pair alone.
        if (n >= 2 && (p[n - 1] & 0xFC) == 0xD8)
            n -= 2;
        return n;
    }
    if (!IsDoubleBytePage(iPage))
        return uMax;
    // The scan has to run from the start, since a trail byte can have the value of a lead byte or
    // of an ASCII letter. In page 932, 82 A0 82 A2 with uMax 3 takes the first pair, then stops at
    // 2 because the second would end at 4.
    size_t n = 0;
    while (n < uMax)
    {
        size_t uStep = (IsLeadByte(iPage, p[n]) && n + 1 < text.size()) ? 2 : 1;
        if (n + uStep > uMax)
            break;
        n += uStep;
    }
    return n;
}

bool ConvertCodePage(std::string& out, std::string_view in, int iToPage, int iFromPage)
{
    // out is emptied before in is read, so in must not view out's own characters.
    out.clear();
    iToPage = ResolvePage(iToPage);
    iFromPage = ResolvePage(iFromPage);
    std::u32string sWide;
    if (!Decode(sWide, in.data(), in.size(), iFromPage))
        return false;
    if (!Encode(out, sWide, iToPage))
    {
        out.clear();
        return false;
    }
    return true;
}

bool ConvertToUTF16(std::u16string& out, std::string_view in, int iFromPage)
{
    out.clear();
    std::string sBytes;
    if (!ConvertCodePage(sBytes, in, CODEPAGE_UTF16, iFromPage))
        return false;
    out.reserve(sBytes.size() / 2);
    // The low byte comes first: 42 30 becomes 0x3042.
    for (size_t i = 0; i + 1 < sBytes.size(); i += 2)
        out += static_cast<char16_t>(static_cast<unsigned char>(sBytes[i]) |
                                     (static_cast<unsigned char>(sBytes[i + 1]) << 8));
    return true;
}

bool ConvertFromUTF16(std::string& out, std::u16string_view in, int iToPage)
{
    std::string sBytes;
    sBytes.reserve(in.size() * 2);
    for (char16_t c : in)
    {
        sBytes += static_cast<char>(c & 0xFF);
        sBytes += static_cast<char>(c >> 8);
    }
    return ConvertCodePage(out, sBytes, iToPage, CODEPAGE_UTF16);
}
} // namespace Pf
