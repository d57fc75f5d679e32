#include "KLib/UI/GUiText.h"

#include "support/ConverterFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Under the fixed-width rule at 16 x 16 a single-byte character is 8 pixels wide plus the spacing of 1,
// and draws a box 7 pixels wide and 16 high from the text's top-left corner.
constexpr uint32_t kBack = 0x000080u;

class GUiTextTest : public UiFixture
{
  protected:
    static uint32_t Pixel(GUiView& v, int x, int y)
    {
        int iW = 0, iH = 0, iPitch = 0;
        auto* p = static_cast<uint8_t*>(v.LockImage(0, &iW, &iH, &iPitch, nullptr));
        uint32_t u = 0xDEADBEEFu;
        if (p && x >= 0 && y >= 0 && x < iW && y < iH)
            u = reinterpret_cast<uint32_t*>(p + y * iPitch)[x] & 0xFFFFFFu;
        v.UnlockImage(0);
        return u;
    }
    static GUiFont Coloured(BOOL bBold = FALSE, BOOL bShadow = FALSE)
    {
        return GUiFont("", 16, 16, 0, 0, GUiColor(200, 100, 50), GUiColor(10, 250, 10), bBold, bShadow);
    }
};
} // namespace

TEST_F(GUiTextTest, ConstructionDisablesAndLayersTheView)
{
    GUiText t(5, 6, 100, 20, nullptr, "abc", GUiText::ALIGN_RIGHT);
    EXPECT_EQ(0x2000012u, t.ClassID());
    EXPECT_FALSE(t.IsEnable());
    EXPECT_FALSE(t.IsMovable());
    EXPECT_EQ(LAYER_TEXT, t.Layer());
    EXPECT_EQ(GUiColor(0, 0, 128), t.BackgroundColor());
    EXPECT_EQ(GUiText::ALIGN_RIGHT, t.Align());

    GUiText clear(0, 0, 10, 10, nullptr, "x", 1, Coloured(), TRUE);
    EXPECT_EQ(GUiColor_WholeBlack, clear.BackgroundColor());
    std::unique_ptr<GUiObject> pCopy(t.Clone());
    auto* pText = dynamic_cast<GUiText*>(pCopy.get());
    ASSERT_NE(nullptr, pText);
    EXPECT_STREQ("abc", pText->Text().c_str());
    EXPECT_EQ(GUiText::ALIGN_RIGHT, pText->Align());
}

TEST_F(GUiTextTest, AlignmentsPlaceTheTextAndItsEndPoint)
{
    struct Case
    {
        int iAlign;
        int iX;
    } cases[] = {
        {GUiText::ALIGN_LEFT, 2},
        {GUiText::ALIGN_CENTER, ((100 - 4 - 27) >> 1) + 2},
        {GUiText::ALIGN_RIGHT, 100 - 2 - 27},
        {7, 2}, // any other value draws as left
    };
    for (const Case& c : cases)
    {
        GUiText t(0, 0, 100, 24, nullptr, "abc", c.iAlign);
        t.BorderWidth(2);
        t.BorderHeight(3);
        t.Font(Coloured());
        ASSERT_TRUE(t.Create());
        EXPECT_EQ(GUiPoint(c.iX + 27, 16 + 3), t.TextEndPoint()) << c.iAlign;
        EXPECT_EQ(GUiRect(c.iX, 19, c.iX + 26, 19 + 15), t.DrawnBound()) << c.iAlign;
        EXPECT_EQ(3, t.ShownByteCount());
        EXPECT_EQ(0xC86432u, Pixel(t, c.iX, 3)) << c.iAlign;
        EXPECT_EQ(kBack, Pixel(t, c.iX - 1, 3)) << c.iAlign;
        EXPECT_EQ(kBack, Pixel(t, c.iX, 2)) << "the text's top sits on the border";
    }
}

TEST_F(GUiTextTest, EmptyTextClearsAndLeavesTheEndAtTheAlignedX)
{
    const int aX[] = {2, 48 + 2, 100 - 2};
    for (int iAlign = 1; iAlign <= 3; ++iAlign)
    {
        GUiText t(0, 0, 100, 20, nullptr, "", iAlign);
        t.BorderWidth(2);
        ASSERT_TRUE(t.Create());
        EXPECT_EQ(GUiPoint(aX[iAlign - 1], 16), t.TextEndPoint()) << iAlign;
        EXPECT_EQ(GUiRect(), t.DrawnBound());
        EXPECT_EQ(kBack, Pixel(t, aX[iAlign - 1], 5));
        EXPECT_EQ(kBack, Pixel(t, 2, 5));
    }
}

TEST_F(GUiTextTest, WideTextShowsItsLongestWholeCharacterPrefixFromTheLeft)
{
    struct Case
    {
        const char* pText;
        int iFirst; // set before the redraw
        int iFirstAfter;
        int iShown;
        int iWidth;
    } cases[] = {
        {"abcdefgh", 0, 0, 4, 36},
        // 40 pixels take "ab" and not half of the double-byte character that follows.
        {"ab\xD6\xD0"
         "cdefgh",
         0, 0, 2, 18},
        {"abcdefgh", 3, 3, 4, 36},
        // A start on the second byte of a character moves one byte on and drops that byte (what the
        // cut measured from the lone second byte is kept, so only the start is pinned).
        {"a\xD6\xD0"
         "bcdefgh",
         2, 3, -1, -1},
    };
    for (const Case& c : cases)
    {
        GUiText t(0, 0, 40, 20, nullptr, c.pText, GUiText::ALIGN_CENTER);
        t.Font(Coloured());
        ASSERT_TRUE(t.Create());
        t.FirstShownByte(c.iFirst);
        t.Redraw();
        EXPECT_EQ(c.iFirstAfter, t.FirstShownByte()) << c.pText;
        if (c.iShown >= 0)
        {
            EXPECT_EQ(c.iShown, t.ShownByteCount()) << c.pText;
            EXPECT_EQ(GUiPoint(c.iWidth, 16), t.TextEndPoint())
                << c.pText << ": left-aligned whatever the alignment";
        }
        EXPECT_EQ(0, t.DrawnBound().X()) << c.pText;
        EXPECT_EQ(0xC86432u, Pixel(t, 0, 0)) << c.pText;
    }
    GUiText fits(0, 0, 40, 20, nullptr, "ab", GUiText::ALIGN_LEFT);
    fits.Create();
    fits.FirstShownByte(1);
    fits.Redraw();
    EXPECT_EQ(0, fits.FirstShownByte()) << "a text that fits resets the first shown byte";
}

TEST_F(GUiTextTest, MaskShowsOneStarPerByte)
{
    GUiText t(0, 0, 200, 20, nullptr, "a\xD6\xD0", GUiText::ALIGN_LEFT);
    t.Create();
    t.EnableMask(TRUE);
    EXPECT_STREQ("***", t.DisplayString().c_str());
    EXPECT_EQ(3, t.ShownByteCount());
    EXPECT_EQ(GUiPoint(27, 16), t.TextEndPoint());
    EXPECT_STREQ("a\xD6\xD0", t.Text().c_str()) << "the stored text is kept";
}

TEST_F(GUiTextTest, ShadowAndBoldDrawTheirExtraCopies)
{
    // The text box of "a" at border 4 covers columns 4..10 and rows 4..19.
    struct Case
    {
        BOOL bBold, bShadow;
        uint32_t uRight, uBelow, uLeft, uAbove;
    } cases[] = {
        {FALSE, FALSE, kBack, kBack, kBack, kBack},
        {FALSE, TRUE, 0x101010u, 0x101010u, kBack, kBack},
        {TRUE, FALSE, kBack, kBack, 0xC86432u, 0xC86432u},
        {TRUE, TRUE, 0x101010u, 0x101010u, 0xC86432u, 0xC86432u},
    };
    for (const Case& c : cases)
    {
        GUiText t(0, 0, 40, 30, nullptr, "a", GUiText::ALIGN_LEFT);
        t.BorderWidth(4);
        t.BorderHeight(4);
        t.Font(Coloured(c.bBold, c.bShadow));
        ASSERT_TRUE(t.Create());
        const std::string sCase = std::to_string(c.bBold) + std::to_string(c.bShadow);
        EXPECT_EQ(0xC86432u, Pixel(t, 6, 10)) << sCase << ": the text is drawn last";
        EXPECT_EQ(c.uRight, Pixel(t, 11, 10)) << sCase;
        EXPECT_EQ(c.uBelow, Pixel(t, 6, 20)) << sCase;
        EXPECT_EQ(c.uLeft, Pixel(t, 3, 10)) << sCase;
        EXPECT_EQ(c.uAbove, Pixel(t, 6, 3)) << sCase;
        EXPECT_EQ(kBack, Pixel(t, 11, 20)) << sCase;
    }
}

TEST_F(GUiTextTest, TextResetsTheFirstShownByteAndAppendKeepsIt)
{
    GUiText t(0, 0, 40, 20, nullptr, "", GUiText::ALIGN_LEFT);
    t.Text("abcdefgh");
    EXPECT_STREQ("abcdefgh", t.Text().c_str()) << "stored before Create";
    t.Create();
    t.FirstShownByte(3);
    t.AppendText("ij");
    EXPECT_EQ(3, t.FirstShownByte());
    EXPECT_STREQ("abcdefghij", t.Text().c_str());
    t.Text("klmnopqrst");
    EXPECT_EQ(0, t.FirstShownByte());
}

TEST_F(GUiTextTest, MaskAndHighlightRedrawOnlyWhenTheyChange)
{
    GUiText t(0, 0, 40, 20, nullptr, "a", GUiText::ALIGN_LEFT);
    t.Font(Coloured());
    t.Create();
    t.EnableMask(1);
    t.HighLight(1, FALSE);
    EXPECT_EQ(1, t.HighLight());
    t.EnableMask(2);
    EXPECT_EQ(0xC86432u, Pixel(t, 0, 0)) << "the same truth: no redraw, the old colour stays";
    t.EnableMask(0);
    EXPECT_EQ(0x0AFA0Au, Pixel(t, 0, 0)) << "redrawn in the highlight colour";
    t.HighLight(0);
    EXPECT_EQ(0xC86432u, Pixel(t, 0, 0));
    t.Align(GUiText::ALIGN_RIGHT);
    EXPECT_EQ(0xC86432u, Pixel(t, 0, 0)) << "Align alone does not redraw";
    t.Redraw();
    EXPECT_EQ(kBack, Pixel(t, 0, 0));
}

TEST_F(GUiTextTest, CreateParentsChildViewsToTheNewCanvas)
{
    GUiText t(0, 0, 40, 20, nullptr, "a", GUiText::ALIGN_LEFT);
    GUiView child(1, 1, 5, 5, &t);
    ASSERT_TRUE(t.Create());
    ASSERT_NE(0u, t.ResID());
    EXPECT_EQ(t.ResID(), child.GetParent());
    int w = 0, h = 0;
    t.GetSize(&w, &h);
    EXPECT_EQ(40, w);
    EXPECT_EQ(20, h);

    GUiText none(0, 0, 0, 20, nullptr, "a", GUiText::ALIGN_LEFT);
    EXPECT_TRUE(none.Create());
    EXPECT_EQ(GUiPoint(), none.TextEndPoint()) << "a view of zero width draws nothing";
}

TEST_F(GUiTextTest, AnActiveConverterChangesOnlyWhatIsShown)
{
    qmtest::ConverterFiles files;
    ASSERT_TRUE(GUiSystem::ActiveConverter(CONVERT_BIG52GB, files.Path("cbig52gb"), files.Path("cgb2big5")));
    GUiText t(0, 0, 200, 20, nullptr, "x\xA4\xA4", GUiText::ALIGN_LEFT);
    t.Create();
    EXPECT_STREQ("x\xD6\xD0", t.DisplayString().c_str());
    EXPECT_STREQ("x\xA4\xA4", t.Text().c_str());
    t.EnableMask(TRUE);
    EXPECT_STREQ("***", t.DisplayString().c_str()) << "the mask wins over the converter";
    GUiSystem::DeactiveConverter();
    t.EnableMask(FALSE);
    EXPECT_STREQ("x\xA4\xA4", t.DisplayString().c_str());
}
