#pragma once
// Fonts for the 2D layer's texts: a face by name and a pixel height in one of the character sets the
// game knows, measuring a text's width and drawing it into 32-bit pixels. Backends: fontconfig and
// FreeType (the default), and a fixed-width one whose rule tests can count on.
#include <cstdint>
#include <string>

namespace Pf
{
// Character sets by their Windows numbers; each names the code page its narrow texts are in.
constexpr int kCharSetAnsi = 0;
constexpr int kCharSetShiftJis = 128;
constexpr int kCharSetGb2312 = 134;
constexpr int kCharSetBig5 = 136;
int CodePageOfCharSet(int iCharSet);

class TextFont
{
  public:
    virtual ~TextFont() = default;
    // Width of the text (UTF-32) with iExtra pixels after each character.
    virtual int MeasureText(const std::u32string& text, int iExtra) = 0;
    // Pixels the last glyph reaches past its advance (0 for the fonts here).
    virtual int Overhang() = 0;
    // Draws the text with its top-left corner at (x, y) into pixels 0x00RRGGBB, rows of iWidth pixels:
    // each covered pixel takes the colour scaled by its coverage; uncovered pixels stay as they are.
    virtual void DrawText(uint32_t* pPixels, int iWidth, int iHeight, int iX, int iY,
                          const std::u32string& text, uint32_t uRgb, int iExtra) = 0;
};

// A font of the face and pixel height, null when none can be made. A face name is looked up in the
// setting FONT_<name> first (an installed family or a font file path).
using TextFontFactory = TextFont* (*)(const std::string& sFace, int iHeight, int iCharSet);
TextFont* CreateTextFont(const std::string& sFace, int iHeight, int iCharSet);
// Null puts back the default backend.
void SetTextFontFactory(TextFontFactory factory);
// The fixed-width rule: a character below U+0100 advances height / 2 pixels, any other height pixels;
// a character other than a blank covers every pixel of a box (advance - 1) x height at its place.
TextFont* CreateFixedWidthFont(const std::string& sFace, int iHeight, int iCharSet);

// The default backend's work so far: fontconfig matches made (one per face name and character set) and
// font files opened (a face no font uses any more is kept for the next).
struct SystemFontCounts
{
    int iMatches = 0;
    int iOpened = 0;
};
SystemFontCounts GetSystemFontCounts();
} // namespace Pf
