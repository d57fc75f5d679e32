/*
 * Turns an X window dump into plain 0xRRGGBB pixels and tests those pixels against a table of
 * expected colours. ReadXwd yields a Shot that PngBytes, RunCheck and FindColour then work on,
 * while ReadChecks turns the table's text into the Check values RunCheck takes one at a time.
 * Failures travel as text, in Shot::sError, in the sError argument or in the list RunCheck
 * returns, so a caller looks at these before using the result. Near is the one colour comparison
 * behind both the checks and the search.
 */
#include "tools/sampledata/ShotCheck.h"

#include "Platform/PfImageCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qmshot
{
namespace
{
// The caller makes sure four bytes exist at the offset; ReadXwd does so by refusing input under
// 100 bytes. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the
// higher bits.
uint32_t Be32(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Counts the zero bits below the mask's lowest set bit: 0x00ff00 gives 8. A zero mask gives 0
// instead of looping forever.
int Shift(uint32_t uMask)
{
    int n = 0;
    while (uMask && !(uMask & 1))
    {
        uMask >>= 1;
        ++n;
    }
    return n;
}

// Each channel is compared on its own and the limit is included: 0x102030 and 0x182030 are near at
// tolerance 8, but not at 7. The casts to int matter, as an unsigned difference would wrap when b
// is the larger.
bool Near(uint32_t a, uint32_t b, int iTolerance)
{
    for (int s = 0; s < 24; s += 8)
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > iTolerance)
            return false;
    return true;
}

// The mask holds the output to six digits, which with the closing zero fit the eight-byte buffer.
std::string Hex(uint32_t u)
{
    char ac[8];
    std::snprintf(ac, sizeof ac, "%06x", u & 0xFFFFFF);
    return ac;
}

// The digits are checked first because strtoul alone would also take a sign, a 0x prefix or
// trailing junk.
bool ReadColour(const std::string& s, uint32_t& u)
{
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    u = static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 16));
    return true;
}

bool ReadInt(const std::string& s, int& i)
{
    char* pEnd = nullptr;
    const long v = std::strtol(s.c_str(), &pEnd, 10);
    // An empty string leaves pEnd at the closing zero just as a full parse does, so it needs its
    // own test. Missing words in a check line are caught this way.
    if (s.empty() || *pEnd)
        return false;
    i = static_cast<int>(v);
    return true;
}
} // namespace

// On an error the shot comes back with sError set, zero size and no pixels, since the size is
// stored only after every header test has passed.
Shot ReadXwd(const std::string& s)
{
    Shot shot;
    // The header: 25 big-endian words (the dump's writer uses its own byte order only for pixels).
    if (s.size() < 100)
    {
        shot.sError = "shorter than an X window dump header";
        return shot;
    }
    const uint32_t uHeaderSize = Be32(s, 0), uVersion = Be32(s, 4), uFormat = Be32(s, 8);
    const uint32_t uWidth = Be32(s, 16), uHeight = Be32(s, 20), uByteOrder = Be32(s, 28);
    const uint32_t uBits = Be32(s, 44), uLine = Be32(s, 48);
    const uint32_t auMask[3] = {Be32(s, 56), Be32(s, 60), Be32(s, 64)};
    const uint32_t uColours = Be32(s, 76);
    if (uVersion != 7 || uFormat != 2)
    {
        shot.sError = "not a version 7 ZPixmap dump";
        return shot;
    }
    if (uBits != 24 && uBits != 32)
    {
        shot.sError = "not 24 or 32 bits a pixel";
        return shot;
    }
    // The size limit also keeps uWidth * (uBits / 8) small, at most 65536, so the comparison with
    // the line length cannot overflow. A line may be longer than its pixels because of padding.
    if (uWidth == 0 || uHeight == 0 || uWidth > 16384 || uHeight > 16384 || uLine < uWidth * (uBits / 8))
    {
        shot.sError = "bad size";
        return shot;
    }
    // Pixels start after the header and a colour table of 12 bytes an entry: a 107-byte header
    // with 256 colours puts them at 3179. The sums are 64-bit so that large header values cannot
    // wrap and slip past the length test.
    const uint64_t uPixels = static_cast<uint64_t>(uHeaderSize) + static_cast<uint64_t>(uColours) * 12;
    if (uPixels + static_cast<uint64_t>(uLine) * uHeight > s.size())
    {
        shot.sError = "shorter than its pixels";
        return shot;
    }
    shot.iWidth = static_cast<int>(uWidth);
    shot.iHeight = static_cast<int>(uHeight);
    shot.pixels.resize(static_cast<size_t>(uWidth) * uHeight);
    const size_t n = uBits / 8;
    for (uint32_t y = 0; y < uHeight; ++y)
        for (uint32_t x = 0; x < uWidth; ++x)
        {
            const size_t at = static_cast<size_t>(uPixels) + static_cast<size_t>(y) * uLine + x * n;
            uint32_t v = 0;
            for (size_t i = 0; i < n; ++i)
            {
                const uint32_t b = static_cast<unsigned char>(s[at + i]);
                // Byte order 0 puts the first byte lowest: 10 20 30 00 becomes 0x00302010. Any
                // other value puts the first byte highest.
                v |= uByteOrder == 0 ? b << (8 * i) : b << (8 * (n - 1 - i));
            }
            uint32_t rgb = 0;
            // The masks are taken in red, green, blue order, so red ends in the top byte whatever
            // the dump's own layout.
            for (int c = 0; c < 3; ++c)
                rgb = (rgb << 8) | (((v & auMask[c]) >> Shift(auMask[c])) & 0xFF);
            shot.pixels[static_cast<size_t>(y) * uWidth + x] = rgb;
        }
    return shot;
}

std::string PngBytes(const Shot& shot)
{
    Pf::DecodedImage image;
    image.uWidth = static_cast<uint32_t>(shot.iWidth);
    image.uHeight = static_cast<uint32_t>(shot.iHeight);
    image.bgra.reserve(shot.pixels.size() * 4);
    // The codec's image wants blue first, so the low byte of 0xRRGGBB goes out first; alpha is set
    // to opaque.
    for (uint32_t u : shot.pixels)
        image.bgra.insert(image.bgra.end(), {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                                             static_cast<uint8_t>(u >> 16), 0xFF});
    const std::vector<uint8_t> png = Pf::EncodePng24(image);
    return std::string(png.begin(), png.end());
}

// The first malformed line ends the reading and drops the checks before it. sError is written only
// then, so the caller must pass it in empty to tell a failure from an empty table.
std::vector<Check> ReadChecks(const std::string& sText, std::string& sError)
{
    // "N" or "A:B"
    auto range = [](const std::string& s, int& a, int& b, bool& bRange)
    {
        const size_t uColon = s.find(':');
        if (uColon == std::string::npos)
            return ReadInt(s, a) && ReadInt(s, b);
        // Only ever set, never cleared: X and Y share the one flag, so "10:20 5" is an area one
        // row high.
        bRange = true;
        return ReadInt(s.substr(0, uColon), a) && ReadInt(s.substr(uColon + 1), b);
    };
    std::vector<Check> checks;
    std::istringstream in(sText);
    std::string sLine;
    for (int iLine = 1; std::getline(in, sLine); ++iLine)
    {
        std::istringstream words(sLine);
        std::string sShot, sX, sY, sColour, sTolerance;
        if (!(words >> sShot) || sShot[0] == '#')
            continue;
        Check c;
        c.sShot = sShot;
        words >> sX >> sY >> sColour >> sTolerance;
        std::getline(words >> std::ws, c.sLabel);
        const bool bPlace = range(sX, c.iX, c.iX2, c.bArea) && range(sY, c.iY, c.iY2, c.bArea);
        c.bRun = !sColour.empty() && sColour[0] == '!';
        // The "!" form is refused for a single pixel, because it needs a run of three in a row.
        const bool bColour =
            ReadColour(c.bRun ? sColour.substr(1) : sColour, c.uColour) && (c.bArea || !c.bRun);
        if (!bPlace || !bColour || !ReadInt(sTolerance, c.iTolerance) || c.sLabel.empty())
        {
            sError = "line " + std::to_string(iLine) + ": " + sLine;
            return {};
        }
        checks.push_back(c);
    }
    return checks;
}

std::vector<std::string> RunCheck(const Check& c, const Shot& shot)
{
    // Counts a negative place from the far edge: -1 in a shot 800 wide is 799. The messages still
    // print the place as the table wrote it.
    auto place = [](int v, int iSize) { return v < 0 ? iSize + v : v; };
    const int x = place(c.iX, shot.iWidth), x2 = place(c.iX2, shot.iWidth);
    const int y = place(c.iY, shot.iHeight), y2 = place(c.iY2, shot.iHeight);
    auto text = [](int a, int b, bool bRange)
    { return bRange && a != b ? std::to_string(a) + ":" + std::to_string(b) : std::to_string(a); };
    const std::string sWhere = c.sShot + " (" + text(c.iX, c.iX2, c.bArea) + ", " +
                               text(c.iY, c.iY2, c.bArea) + ") " + c.sLabel + ": ";
    // Tested after the negatives are resolved, so "-1:5" at width 800 becomes 799 to 5 and fails
    // here. Without this test At would read outside the pixels.
    if (x < 0 || y < 0 || x > x2 || y > y2 || x2 >= shot.iWidth || y2 >= shot.iHeight)
        return {sWhere + "outside the " + std::to_string(shot.iWidth) + "x" + std::to_string(shot.iHeight) +
                " shot"};
    const std::string sWant = Hex(c.uColour) + " +-" + std::to_string(c.iTolerance);
    if (!c.bArea)
    {
        if (Near(shot.At(x, y), c.uColour, c.iTolerance))
            return {};
        return {sWhere + Hex(shot.At(x, y)) + ", want " + sWant};
    }
    int iFound = 0;
    for (int j = y; j <= y2; ++j)
    {
        // Starts again on each row, so a run cannot join the end of one row to the start of the
        // next. iFound goes on over the whole area, and its pixels need not touch.
        int iRun = 0;
        for (int i = x; i <= x2; ++i)
        {
            const bool bNear = Near(shot.At(i, j), c.uColour, c.iTolerance);
            iRun = bNear ? 0 : iRun + 1;
            iFound += bNear ? 1 : 0;
            if (c.bRun ? iRun >= 3 : iFound >= 3)
                return {};
        }
    }
    return {sWhere + (c.bRun ? "nothing but " + sWant : "no " + sWant)};
}

// Unlike RunCheck, negative corners are cut to 0, not counted from the far edge. An area that lies
// outside the shot leaves the loops empty and gives false, with x and y untouched.
bool FindColour(const Shot& shot, uint32_t uColour, int iTolerance, int x0, int y0, int x1, int y1, int& x, int& y)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, shot.iWidth - 1);
    y1 = std::min(y1, shot.iHeight - 1);
    long long iSumX = 0, iSumY = 0, iCount = 0;
    for (int j = y0; j <= y1; ++j)
        for (int i = x0; i <= x1; ++i)
            if (Near(shot.At(i, j), uColour, iTolerance))
            {
                iSumX += i;
                iSumY += j;
                ++iCount;
            }
    if (iCount < 3)
        return false;
    // The mean of the matches: columns 10, 11 and 13 give 34 / 3 = 11. It can fall on a pixel that
    // does not match when the colour is in separate patches.
    x = static_cast<int>(iSumX / iCount);
    y = static_cast<int>(iSumY / iCount);
    return true;
}
} // namespace qmshot
