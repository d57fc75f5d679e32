/*
 * Holds small types that are passed around by value and own no outside resources beyond their
 * strings. Rectangles are built from two points, and fonts carry two colours along with their
 * sizes. Most members are plain accessors, where the overload without an argument reads and the
 * one with an argument writes. The font multiples are the exception to the value style: they are
 * static, shared by all fonts, and take effect when a font is constructed.
 */
#pragma once
// The UI's value types: points, rectangles with inclusive corners, colours, font descriptions with the
// process-wide font multiples, and state-image sequences.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

// A pair of signed coordinates with no range check; sums and differences work on each axis
// separately.
class GUiPoint
{
  public:
    GUiPoint() = default;
    GUiPoint(int iX, int iY) : m_iX(iX), m_iY(iY) {}

    int X() const { return m_iX; }
    int Y() const { return m_iY; }
    // The non-const overloads return references, so p.X() = 5 writes into the point.
    int& X() { return m_iX; }
    int& Y() { return m_iY; }
    void SetX(int iX) { m_iX = iX; }
    void SetY(int iY) { m_iY = iY; }

    GUiPoint operator+(const GUiPoint& o) const { return GUiPoint(m_iX + o.m_iX, m_iY + o.m_iY); }
    GUiPoint operator-(const GUiPoint& o) const { return GUiPoint(m_iX - o.m_iX, m_iY - o.m_iY); }
    bool operator==(const GUiPoint& o) const { return m_iX == o.m_iX && m_iY == o.m_iY; }
    bool operator!=(const GUiPoint& o) const { return !(*this == o); }

  private:
    int32_t m_iX = 0;
    int32_t m_iY = 0;
};

// Both corners are inclusive.
class GUiRect
{
  public:
    // Both corners start at (0,0), which with inclusive corners is a rectangle of one pixel, not
    // an empty one.
    GUiRect() = default;
    GUiRect(const GUiPoint& tl, const GUiPoint& br) : m_TopLeft(tl), m_BottomRight(br) {}
    GUiRect(int iLeft, int iTop, int iRight, int iBottom)
        : m_TopLeft(iLeft, iTop), m_BottomRight(iRight, iBottom)
    {
    }

    int X() const { return m_TopLeft.X(); }
    int Y() const { return m_TopLeft.Y(); }
    // The + 1 counts the last column too: left 10 and right 19 make a width of 10.
    int Width() const { return m_BottomRight.X() - m_TopLeft.X() + 1; }
    int Height() const { return m_BottomRight.Y() - m_TopLeft.Y() + 1; }
    // Keeps the left edge and moves the right one: left 10 with width 10 puts it at 19. A width of
    // 0 puts the right edge one before the left, and Width() then reads back 0.
    void Width(int iW) { m_BottomRight.SetX(m_TopLeft.X() + iW - 1); }
    void Height(int iH) { m_BottomRight.SetY(m_TopLeft.Y() + iH - 1); }
    int Area() const { return (m_BottomRight.X() - m_TopLeft.X()) * (m_BottomRight.Y() - m_TopLeft.Y()); }
    // Counts the pixels with both edges included: (0,0)-(9,9) gives 100.
    int Size() const { return Width() * Height(); }
    const GUiPoint& TopLeft() const { return m_TopLeft; }
    const GUiPoint& BottomRight() const { return m_BottomRight; }
    GUiPoint TopRight() const { return GUiPoint(m_BottomRight.X(), m_TopLeft.Y()); }
    GUiPoint BottomLeft() const { return GUiPoint(m_TopLeft.X(), m_BottomRight.Y()); }
    BOOL IsContain(const GUiPoint& p) const { return IsContain(p.X(), p.Y()); }
    BOOL IsContain(int iX, int iY) const;
    // Moves both corners by the same amount, so width and height stay the same.
    void MoveTo(const GUiPoint& p);
    void MoveTo(int iX, int iY) { MoveTo(GUiPoint(iX, iY)); }
    bool operator==(const GUiRect& o) const
    {
        return m_TopLeft == o.m_TopLeft && m_BottomRight == o.m_BottomRight;
    }

  private:
    GUiPoint m_TopLeft;
    GUiPoint m_BottomRight;
};

// Stored as the bytes blue, green, red, 0.
class GUiColor
{
  public:
    GUiColor() = default;
    // Arguments come as red, green, blue but are stored in reverse. Each is cut to its low byte,
    // so 256 becomes 0 and -1 becomes 255.
    GUiColor(int iR, int iG, int iB)
        : m_abBGRA{static_cast<uint8_t>(iB), static_cast<uint8_t>(iG), static_cast<uint8_t>(iR), 0}
    {
    }

    int R() const { return m_abBGRA[2]; }
    int G() const { return m_abBGRA[1]; }
    int B() const { return m_abBGRA[0]; }
    void R(int i) { m_abBGRA[2] = static_cast<uint8_t>(i); }
    void G(int i) { m_abBGRA[1] = static_cast<uint8_t>(i); }
    void B(int i) { m_abBGRA[0] = static_cast<uint8_t>(i); }
    // Points at the four bytes inside this object, so it is valid as long as the colour itself is.
    const uint8_t* Bytes() const { return m_abBGRA; }
    bool operator==(const GUiColor& o) const;

  private:
    uint8_t m_abBGRA[4] = {0, 0, 0, 0};
};

// These are defined in one source file, so the static initialisers of other files cannot count on
// them being set yet.
extern const GUiColor GUiColor_White;
extern const GUiColor GUiColor_Black;
extern const GUiColor GUiColor_WholeBlack;
extern const GUiColor GUiColor_Red;
extern const GUiColor GUiColor_Green;
extern const GUiColor GUiColor_Blue;
extern const GUiColor GUiColor_Yellow;
extern const GUiColor GUiColor_Cyan;
extern const GUiColor GUiColor_Purple;
extern const GUiColor GUiColor_Gray;

// Describes a face by two names, a character size, spacings, colours and style flags. Both names
// start out equal, and the first one is the key for the font multiple. MaxSpaceW and MaxSpaceH
// bound the area that MaxChars and CharPosition work with.
class GUiFont
{
  public:
    // W and H are multiplied by the face's font multiple (truncated); the spacings are not.
    GUiFont(const GUtString& sName = GUtString(), int iW = 16, int iH = 16, int iSpaceW = 0, int iSpaceH = 0);
    GUiFont(const GUtString& sName, int iW, int iH, int iSpaceW, int iSpaceH, const GUiColor& color,
            const GUiColor& highLight, BOOL bBold, BOOL bShadow);
    // Copies all members, the MaxSpace pair included, and does not apply the multiple again to
    // sizes that already contain it.
    GUiFont(const GUiFont& o) = default;
    // Keeps this font's MaxSpaceW and MaxSpaceH.
    GUiFont& operator=(const GUiFont& o);
    // Names, W and H only.
    bool operator==(const GUiFont& o) const;

    const GUtString& Name() const { return m_sNameChinese; }
    // Name reads and writes the Chinese name; the English one keeps its value. A new name does not
    // rescale the size.
    void Name(const GUtString& s) { m_sNameChinese = s; }
    const GUtString& NameChinese() const { return m_sNameChinese; }
    void NameChinese(const GUtString& s) { m_sNameChinese = s; }
    const GUtString& NameEnglish() const { return m_sNameEnglish; }
    void NameEnglish(const GUtString& s) { m_sNameEnglish = s; }
    int W() const { return m_iW; }
    // Stores the size as given. The font multiple is applied in the constructors and not here.
    void W(int i) { m_iW = i; }
    int H() const { return m_iH; }
    void H(int i) { m_iH = i; }
    int SpaceW() const { return m_iSpaceW; }
    void SpaceW(int i) { m_iSpaceW = i; }
    int SpaceH() const { return m_iSpaceH; }
    void SpaceH(int i) { m_iSpaceH = i; }
    int MaxSpaceW() const { return m_iMaxSpaceW; }
    void MaxSpaceW(int i) { m_iMaxSpaceW = i; }
    int MaxSpaceH() const { return m_iMaxSpaceH; }
    void MaxSpaceH(int i) { m_iMaxSpaceH = i; }
    const GUiColor& Color() const { return m_Color; }
    void Color(const GUiColor& c) { m_Color = c; }
    const GUiColor& HighLightColor() const { return m_HighLightColor; }
    void HighLightColor(const GUiColor& c) { m_HighLightColor = c; }
    BOOL Bold() const { return m_bBold; }
    void Bold(BOOL b) { m_bBold = b; }
    BOOL Shadow() const { return m_bShadow; }
    void Shadow(BOOL b) { m_bShadow = b; }

    int MaxChars() const;
    GUiPoint CharPosition(int iIndex) const;

    static void SetFontMultiple(const GUtString& sFace, float fMultiple);
    static float GetFontMultiple(const GUtString& sFace);
    static void DelFontMultiple(const GUtString& sFace);

  private:
    // Multiplies the stored size in place, so a second call on the same font would scale it twice.
    void _ApplyMultiple();

    GUtString m_sNameChinese;
    GUtString m_sNameEnglish;
    // These four have no default value here; a new constructor has to set them.
    int m_iW;
    int m_iH;
    int m_iSpaceW;
    int m_iSpaceH;
    int m_iMaxSpaceW = 640;
    int m_iMaxSpaceH = 480;
    GUiColor m_Color{172, 172, 172};
    GUiColor m_HighLightColor{255, 255, 255};
    BOOL m_bBold = FALSE;
    BOOL m_bShadow = FALSE;
};

// Describes an animation by page, row and frame rate. Both constructors leave it disabled, so
// Enable(TRUE) is needed even after giving all three values.
class GUiSequence
{
  public:
    GUiSequence() = default;
    GUiSequence(int iPage, int iRow, float fFPS) : m_iPage(iPage), m_iRow(iRow), m_fFPS(fFPS) {}

    int Page() const { return m_iPage; }
    void Page(int i) { m_iPage = i; }
    int Row() const { return m_iRow; }
    void Row(int i) { m_iRow = i; }
    float FPS() const { return m_fFPS; }
    void FPS(float f) { m_fFPS = f; }
    void Enable(BOOL b) { m_bEnable = b; }
    BOOL IsEnable() const { return m_bEnable; }

  private:
    int m_iPage = 0;
    int m_iRow = 0;
    float m_fFPS = 1.0f;
    BOOL m_bEnable = FALSE;
};
