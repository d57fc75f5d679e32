/*
 * Implements the parts of the UI value types that need more than an inline accessor: rectangle
 * tests and moves, colour comparison, the named colours and the font calculations. The font
 * constructors look up a multiple by face name in one process-wide map and scale the character
 * size with it, so a multiple must be set before the fonts that should use it are built.
 */
#include "KLib/UI/GUiBaseTypes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

// Sorts the corners first, so a rectangle with swapped corners still works; points on the edges
// count as inside.
BOOL GUiRect::IsContain(int iX, int iY) const
{
    int iL = std::min(m_TopLeft.X(), m_BottomRight.X());
    int iR = std::max(m_TopLeft.X(), m_BottomRight.X());
    int iT = std::min(m_TopLeft.Y(), m_BottomRight.Y());
    int iB = std::max(m_TopLeft.Y(), m_BottomRight.Y());
    return (iL <= iX && iX <= iR && iT <= iY && iY <= iB) ? TRUE : FALSE;
}

void GUiRect::MoveTo(const GUiPoint& p)
{
    // The bottom-right corner moves first because it needs the old top-left: (2,3)-(5,7) moved to
    // (10,10) ends at (13,14).
    m_BottomRight = m_BottomRight + p - m_TopLeft;
    m_TopLeft = p;
}

bool GUiColor::operator==(const GUiColor& o) const
{
    return std::memcmp(m_abBGRA, o.m_abBGRA, 4) == 0;
}

const GUiColor GUiColor_White(255, 255, 255);
// Not pure black: GUiColor_WholeBlack is the one with all channels 0.
const GUiColor GUiColor_Black(15, 15, 15);
const GUiColor GUiColor_WholeBlack(0, 0, 0);
const GUiColor GUiColor_Red(255, 0, 0);
const GUiColor GUiColor_Green(0, 255, 0);
const GUiColor GUiColor_Blue(0, 0, 255);
const GUiColor GUiColor_Yellow(255, 255, 0);
const GUiColor GUiColor_Cyan(0, 255, 255);
const GUiColor GUiColor_Purple(255, 0, 255);
const GUiColor GUiColor_Gray(128, 128, 128);

namespace
{
// A function-local static exists from its first use, so fonts built during static initialisation
// can already look up their multiple.
std::map<std::string, float>& FontMultiples()
{
    static std::map<std::string, float> s_Map;
    return s_Map;
}
} // namespace

GUiFont::GUiFont(const GUtString& sName, int iW, int iH, int iSpaceW, int iSpaceH)
    : m_sNameChinese(sName), m_sNameEnglish(sName), m_iW(iW), m_iH(iH), m_iSpaceW(iSpaceW), m_iSpaceH(iSpaceH)
{
    _ApplyMultiple();
}

GUiFont::GUiFont(const GUtString& sName, int iW, int iH, int iSpaceW, int iSpaceH, const GUiColor& color,
                 const GUiColor& highLight, BOOL bBold, BOOL bShadow)
    : m_sNameChinese(sName), m_sNameEnglish(sName), m_iW(iW), m_iH(iH), m_iSpaceW(iSpaceW),
      m_iSpaceH(iSpaceH), m_Color(color), m_HighLightColor(highLight), m_bBold(bBold), m_bShadow(bShadow)
{
    _ApplyMultiple();
}

// Truncates toward zero: 15 with a multiple of 1.5 becomes 22. Runs in the constructors, so later
// changes to the map leave existing fonts as they are.
void GUiFont::_ApplyMultiple()
{
    float f = GetFontMultiple(m_sNameChinese);
    m_iW = static_cast<int>(static_cast<float>(m_iW) * f);
    m_iH = static_cast<int>(static_cast<float>(m_iH) * f);
}

GUiFont& GUiFont::operator=(const GUiFont& o)
{
    if (this == &o)
        return *this;
    m_sNameChinese = o.m_sNameChinese;
    m_sNameEnglish = o.m_sNameEnglish;
    m_iW = o.m_iW;
    m_iH = o.m_iH;
    m_iSpaceW = o.m_iSpaceW;
    m_iSpaceH = o.m_iSpaceH;
    m_Color = o.m_Color;
    m_HighLightColor = o.m_HighLightColor;
    m_bBold = o.m_bBold;
    m_bShadow = o.m_bShadow;
    return *this;
}

bool GUiFont::operator==(const GUiFont& o) const
{
    return m_sNameChinese == o.m_sNameChinese && m_sNameEnglish == o.m_sNameEnglish && m_iW == o.m_iW &&
           m_iH == o.m_iH;
}

// A zero divisor counts nothing rather than faulting.
static int SafeDiv(int a, int b)
{
    return b == 0 ? 0 : a / b;
}

int GUiFont::MaxChars() const
{
    return SafeDiv(m_iMaxSpaceW, m_iH + m_iSpaceW) * SafeDiv(m_iMaxSpaceH, m_iW + m_iSpaceH);
}

GUiPoint GUiFont::CharPosition(int iIndex) const
{
    if (iIndex < 0)
        return GUiPoint(0, 0);
    // At least one column and one row, or the remainders below would divide by zero.
    int iColumns = std::max(2 * SafeDiv(m_iMaxSpaceW, m_iW + m_iSpaceW), 1);
    int iRows = std::max(SafeDiv(m_iMaxSpaceH, m_iH + m_iSpaceH), 1);
    // With a 16 x 16 font, no spacing and the 640 x 480 default area there are 80 columns and 30
    // rows: index 85 is column 5, row 1, and index 2400 wraps to row 0.
    int iColumn = iIndex % iColumns;
    int iRow = (iIndex / iColumns) % iRows;
    return GUiPoint(iColumn * m_iSpaceW / 2, iRow * m_iSpaceH + m_iH - 1);
}

void GUiFont::SetFontMultiple(const GUtString& sFace, float fMultiple)
{
    FontMultiples()[sFace.c_str()] = fMultiple;
}

float GUiFont::GetFontMultiple(const GUtString& sFace)
{
    auto it = FontMultiples().find(sFace.c_str());
    // A face with no entry keeps its size.
    return it == FontMultiples().end() ? 1.0f : it->second;
}

void GUiFont::DelFontMultiple(const GUtString& sFace)
{
    FontMultiples().erase(sFace.c_str());
}
