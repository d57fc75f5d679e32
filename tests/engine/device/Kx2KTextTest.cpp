/*
 * Measures and draws text through a scene and a sprite page, and compares the widths and single
 * pixels with numbers worked out from a fixed glyph size. The scene holds the font and its
 * spacing, so a test sets the spacing before it measures or draws. The font kind kept in the world
 * picks the character set when a font is made for the default face. Drawing is checked by reading
 * pixels on both sides of a glyph's edge, on a page first filled with one grey.
 */
#include "engine/device/Kx2KText.h"

#include "support/SpriteFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// With the fixed-width rule at height 16, an ASCII character advances 8 pixels and covers 7 x 16.
class Kx2KTextTest : public SpriteFixture
{
  protected:
    iL2DSprite* Page(int w, int h, uint8_t grey)
    {
        iL2DSprite* p = NewSprite();
        p->Load(nullptr, 1, w, h, 0);
        p->Clear(0, grey, grey, grey);
        return p;
    }
};

TEST_F(Kx2KTextTest, DefaultFontAndCharacterSets)
{
    EXPECT_STREQ(m_pScene->GetFont()->GetFace(), kKx2KDefaultFace);
    EXPECT_EQ(m_pScene->GetFont()->GetCharSet(), Pf::kCharSetBig5);
    // For the default face the kind chooses the character set, and kind 0 gives -1, with which no
    // font is made. Arial gets 0 for both kinds tried here.
    struct Case
    {
        const char* pFace;
        int iKind;
        int iCharSet;
    } cases[] = {{"Arial", 0, 0},           {"Arial", 3, 0},          {kKx2KDefaultFace, 1, 136},
                 {kKx2KDefaultFace, 2, 134}, {kKx2KDefaultFace, 3, 128}, {kKx2KDefaultFace, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(Kx2KFontCharSet(c.pFace, c.iKind), c.iCharSet) << c.pFace << " " << c.iKind;
}

TEST_F(Kx2KTextTest, FaceThatMakesNoFontLeavesNone)
{
    // DefaultFontSet fails for the default face under kind 0, and by then the old font is gone, so
    // measuring with the current font gives 0 until a later call sets a face that works. Arial
    // does, although the kind is still 0.
    m_World.m_iFontKind = 0;
    EXPECT_EQ(m_pScene->DefaultFontSet(kKx2KDefaultFace), 0);
    EXPECT_EQ(m_pScene->GetFont()->GetTextFont(), nullptr) << "the old font is already released";
    EXPECT_EQ(m_pScene->GetMessagePixelLength("abc", 16, 0, nullptr), 0);
    EXPECT_EQ(m_pScene->DefaultFontSet("Arial"), 1);
    EXPECT_STREQ(m_pScene->GetFont()->GetFace(), "Arial");
    // A face name that is too long is cut, not refused: 127 of the 300 characters are kept.
    EXPECT_EQ(m_pScene->DefaultFontSet(std::string(300, 'F').c_str()), 1);
    EXPECT_EQ(std::string(m_pScene->GetFont()->GetFace()).size(), 127u);
}

TEST_F(Kx2KTextTest, MeasuringAddsTheFirstFontSpaceAfterEachCharacter)
{
    // Three characters at 8 + 2 pixels make 30, so the space also counts after the last one. The
    // second value, 9, has no part in the width.
    m_pScene->SetFontSpace(2, 9);
    EXPECT_EQ(m_pScene->GetMessagePixelLength("abc", 16, 0, "Arial"), 30);
    m_pScene->SetFontSpace(0, 9);
    EXPECT_EQ(m_pScene->GetMessagePixelLength("abc", 16, 0, "Arial"), 24);
    EXPECT_EQ(m_pScene->GetMessagePixelLength("", 16, 0, "Arial"), 0);
    Kx2KFont font;
    font.SetFace("Arial", 0);
    // Without the scene the spacing is set directly: two characters at 8 + 1 make 18.
    Kx2KSetTextSpacing(1, 0);
    EXPECT_EQ(Kx2KTextPixelLength(&font, "ab", nullptr, 16, 0, 0), 18);
}

// Every text inside the program is in the system code page (932 here), whatever character set picks the
// font: "\x92\x86" is one character there, and the full-width colon of "AP\x81\x46" is no "?".
TEST_F(Kx2KTextTest, NarrowTextsAreReadInTheSystemCodePage)
{
    m_pScene->SetFontSpace(0, 0);
    struct Case
    {
        int iKind;
        const char* pText;
        int iWidth;
    } cases[] = {{1, "\x92\x86", 16}, {2, "\x92\x86", 16}, {3, "\x92\x86", 16},
                 {1, "AP\x81\x46", 32}, {1, "ab", 16}};
    for (const Case& c : cases)
    {
        m_World.m_iFontKind = c.iKind;
        EXPECT_EQ(m_pScene->GetMessagePixelLength(c.pText, 16, 0, kKx2KDefaultFace), c.iWidth) << c.iKind;
    }
}

TEST_F(Kx2KTextTest, TextColourReplacesCoveredPixelsOnly)
{
    // Colour 0 leaves the page's 9 in place, so pure black text does not show; 1 is the darkest
    // grey that does.
    struct Case
    {
        uint8_t c;
        uint32_t uInside;
    } cases[] = {{1, 0xFF010101u}, {0, 0xFF090909u}, {200, 0xFFC8C8C8u}};
    for (const Case& c : cases)
    {
        iL2DSprite* p = Page(20, 20, 9);
        m_pScene->SetFontSpace(0, 0);
        p->DrawText(0, 0, 0, "A", c.c, c.c, c.c, "Arial", 16, 0);
        EXPECT_EQ(Pixel(p, 0, 0, 0), c.uInside) << int(c.c);
        EXPECT_EQ(Pixel(p, 0, 6, 15), c.uInside) << int(c.c);
        EXPECT_EQ(Pixel(p, 0, 7, 0), 0xFF090909u) << "past the glyph";
        EXPECT_EQ(Pixel(p, 0, 0, 16), 0xFF090909u) << "below the glyph";
    }
}

TEST_F(Kx2KTextTest, SpacingAndOffsetsPlaceTheGlyphs)
{
    iL2DSprite* p = Page(40, 20, 9);
    m_pScene->SetFontSpace(2, 0);
    // The top row is 6 - 4 = 2. "A" covers x 1 to 7, then 8 to 10 stay blank: one column left over
    // from its advance of 8 and the space of 2.
    p->DrawText(0, 1, 6, "AB", 255, 0, 0, nullptr, 16, 4);
    EXPECT_EQ(Pixel(p, 0, 1, 2), 0xFFFF0000u) << "y offset lifts the text";
    EXPECT_EQ(Pixel(p, 0, 1, 1), 0xFF090909u);
    EXPECT_EQ(Pixel(p, 0, 8, 2), 0xFF090909u);
    EXPECT_EQ(Pixel(p, 0, 10, 2), 0xFF090909u);
    EXPECT_EQ(Pixel(p, 0, 11, 2), 0xFFFF0000u) << "second glyph at 1 + 8 + 2";
}

TEST_F(Kx2KTextTest, WideTextDrawsLikeNarrowText)
{
    iL2DSprite* p = Page(40, 20, 9);
    m_pScene->SetFontSpace(0, 0);
    // "A" advances 8, so the wide character starts at x 8 and covers 15 of its 16 columns, 8 to
    // 22.
    p->DrawTextW(0, 0, 0, u"A\u4E2D", 0, 0, 255, "Arial", 16, 0);
    EXPECT_EQ(Pixel(p, 0, 6, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(p, 0, 7, 0), 0xFF090909u);
    EXPECT_EQ(Pixel(p, 0, 8, 0), 0xFF0000FFu) << "a wide character advances the full height";
    EXPECT_EQ(Pixel(p, 0, 22, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(p, 0, 23, 0), 0xFF090909u);
}

TEST_F(Kx2KTextTest, TextLandsAtPageCoordinatesAndIsClippedToThePage)
{
    std::vector<uint8_t> px(128 * 20 * 3, 9);
    iL2DSprite* p = NewSprite();
    p->LoadFromMemory(px.data(), 1, 128, 20, 0);
    // The 128-pixel bitmap holds two cells of 64 x 20, and SetClip moves the source to the second
    // one. Neither this nor the scale may shift the text.
    p->SetSize(64, 20);
    p->SetClip(0, 1, 0);
    EXPECT_EQ(p->m_rcSource.left, 64);
    p->SetScale(3.0f, 3.0f); // the bitmap is 192 x 60, larger than the page
    m_pScene->SetFontSpace(0, 0);
    // The first "A" covers x 121 to 127; the second would start at 129, beyond the page. Rows 10
    // to 25 are cut after row 19.
    p->DrawText(0, 121, 10, "AA", 255, 255, 255, "Arial", 16, 0);
    EXPECT_EQ(Pixel(p, 0, 121, 10), 0xFFFFFFFFu) << "x counts from the page's left edge";
    EXPECT_EQ(Pixel(p, 0, 127, 19), 0xFFFFFFFFu) << "merged up to the page's edge, no further";
    EXPECT_EQ(Pixel(p, 0, 120, 10), 0xFF090909u);
    // A page number beyond the single page and a null text have no result to compare; the calls
    // only have to return.
    p->DrawText(5, 0, 0, "A", 1, 1, 1, "Arial", 16, 0);
    p->DrawText(0, 0, 0, nullptr, 1, 1, 1, "Arial", 16, 0);
}
} // namespace
