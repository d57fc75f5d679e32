/*
 * Drives speech bubbles with real fonts and a real game UI system, replacing only the projection
 * from world to screen so that positions are exact numbers. A test gives a bubble text through
 * SetMessage, which wraps it, places it and enters it in a static map under its owner's id.
 * UpdateAllBubbles then ages the shown bubbles by a number of steps and moves those whose owner,
 * player or camera is marked as moved. Because that map outlives a single bubble, the fixture
 * clears it after each test.
 */
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A creature with an id and a head height.
class Speaker : public TCtCreature
{
  public:
    explicit Speaker(int iOID) : m_iOID(iOID) {}
    unsigned int CreatureOID() override { return (unsigned int)m_iOID; }
    void Height(float f) { m_fRealBound[2] = f; }
    int m_iOID;
};

// A bubble whose screen point of the head is fixed: (100, 300) for any point.
class PlacedBubble : public TCtUiMsgBubble
{
  public:
    PlacedBubble(TCtCreature* pOwner, GUiView* pParent)
        : TCtUiMsgBubble(GUiColor(255, 255, 0), TRUE, TRUE, pOwner, pParent)
    {
    }
    float m_afAsked[3] = {};

  protected:
    BOOL _WorldToScreen(int& riX, int& riY, const float* pf) override
    {
        // Keeps the world point that was asked for, so a test can check the head height the bubble
        // computed.
        for (int i = 0; i < 3; ++i)
            m_afAsked[i] = pf[i];
        riX = 100;
        riY = 300;
        return TRUE;
    }
};

class TCtUiMsgBubbleTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pUi = new TCtGameUiSystem(nullptr, m_iWidth, m_iHeight);
    }
    void TearDown() override
    {
        // The map of shown bubbles is static, so an entry left here would count in the next test.
        // It is cleared while the UI system still exists.
        TCtUiMsgBubble::ClearAllBubbles();
        delete m_pUi;
        UiFixture::TearDown();
    }
    // The longest run of 'a' that is at most iPixels wide in the bubble's font.
    static std::string Fitting(int iPixels)
    {
        // StringWidth measures in the current font, so the font is set before measuring; another
        // one would shift the 80 and 185 pixel limits.
        GUiSystem::Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(255, 255, 0), GUiColor(255, 255, 0), FALSE,
                                FALSE));
        std::string s;
        // Stops when one more 'a' would pass iPixels, so the result plus "a" is the shortest run
        // that is too wide.
        while (GUiSystem::StringWidth(GUtString((s + "a").c_str())) <= iPixels)
            s += "a";
        return s;
    }
    TCtGameUiSystem* m_pUi = nullptr;
    Speaker m_Speaker{5};
};

TEST_F(TCtUiMsgBubbleTest, TheTextsWidthPicksTheLineWidthAndALongTextWrapsIntoFourLinesAtMost)
{
    PlacedBubble bubble(&m_Speaker, m_pUi);
    EXPECT_EQ(TCtUiMsgBubble::kClassID, bubble.ClassID());
    EXPECT_FALSE(bubble.IsVisible());
    const std::string s80 = Fitting(80);
    struct Case
    {
        std::string sText;
        int iWidth;
        int iLines;
    };
    // The first two texts differ by one letter around the 80 pixel limit, which moves the width
    // from 80 to 185. The third overflows 185 by one letter and needs a second line. The last
    // would need more than four lines, so its fourth keeps the whole rest.
    const Case cases[] = {
        {s80, 80, 1},
        {s80 + "a", 185, 1},
        {Fitting(185) + "b", 185, 2},
        {std::string(1000, 'x'), 185, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sText.size());
        bubble.SetMessage(GUtString(c.sText.c_str()));
        EXPECT_EQ(c.iWidth, bubble.GetLineWidth());
        EXPECT_EQ(c.iLines, bubble.GetLineCount());
        EXPECT_EQ(18 * c.iLines, bubble.GetBubbleHeight());
        EXPECT_EQ(c.iWidth + 10, bubble.GetBackground()->Width());
        EXPECT_TRUE(bubble.IsVisible());
        EXPECT_FALSE(bubble.IsEnable()) << "bubbles take no mouse input";
        std::string sAll;
        for (int i = 0; i < bubble.GetLineCount(); ++i)
            sAll += bubble.GetLine(i)->Text().c_str();
        EXPECT_EQ(c.sText, sAll) << "the last line holds all that is left";
    }
}

TEST_F(TCtUiMsgBubbleTest, WrappingNeverSplitsADoubleByteCharacter)
{
    PlacedBubble bubble(&m_Speaker, m_pUi);
    // The single leading byte puts the pairs at odd offsets, 81 bytes in total. If the later lines
    // all have even sizes, the first must be odd, so it too ends between characters.
    std::string s = "a";
    for (int i = 0; i < 40; ++i)
        s += "\x82\xa0"; // a double-byte character of code page 932
    bubble.SetMessage(GUtString(s.c_str()));
    ASSERT_GT(bubble.GetLineCount(), 1);
    std::string sAll;
    for (int i = 0; i < bubble.GetLineCount(); ++i)
    {
        const std::string sLine = bubble.GetLine(i)->Text().c_str();
        if (i > 0)
        {
            EXPECT_EQ(0u, sLine.size() % 2) << "line " << i << " starts inside a character";
        }
        sAll += sLine;
    }
    EXPECT_EQ(s, sAll);
}

TEST_F(TCtUiMsgBubbleTest, ABubbleLastsOneHundredFiftyStepsAndANewLineRestartsTheCount)
{
    PlacedBubble bubble(&m_Speaker, m_pUi);
    bubble.SetMessage("hi");
    EXPECT_EQ(1, TCtUiMsgBubble::GetShownCount());
    EXPECT_EQ(&bubble, TCtUiMsgBubble::FindShown(5));
    // 50 updates of 3 steps make exactly 150, the last count at which the bubble still shows; step
    // 151 hides it and drops its lines.
    for (int i = 0; i < 50; ++i)
        TCtUiMsgBubble::UpdateAllBubbles(3);
    EXPECT_TRUE(bubble.IsVisible()) << "150 steps";
    TCtUiMsgBubble::UpdateAllBubbles(1);
    EXPECT_FALSE(bubble.IsVisible()) << "151 steps";
    EXPECT_EQ(0, bubble.GetLineCount());
    EXPECT_EQ(0, TCtUiMsgBubble::GetShownCount());

    bubble.SetMessage("one");
    TCtUiMsgBubble::UpdateAllBubbles(100);
    bubble.SetMessage("two");
    EXPECT_EQ(1, TCtUiMsgBubble::GetShownCount());
    // Without a restart the count would be 200 here and the bubble gone. Counted from "two" it is
    // 100, and 51 more reach 151.
    TCtUiMsgBubble::UpdateAllBubbles(100);
    EXPECT_TRUE(bubble.IsVisible()) << "the second line started the count again";
    TCtUiMsgBubble::UpdateAllBubbles(51);
    EXPECT_FALSE(bubble.IsVisible());
}

TEST_F(TCtUiMsgBubbleTest, HidingAllEmptiesTheMap)
{
    Speaker other(6);
    PlacedBubble a(&m_Speaker, m_pUi), b(&other, m_pUi);
    a.SetMessage("a");
    b.SetMessage("b");
    EXPECT_EQ(2, TCtUiMsgBubble::GetShownCount());
    m_pUi->RemoveAllBubbles();
    EXPECT_EQ(0, TCtUiMsgBubble::GetShownCount());
    EXPECT_FALSE(a.IsVisible());
    EXPECT_FALSE(b.IsVisible());
    // Shown again so that ResetUI has an entry to remove.
    b.SetMessage("b");
    m_pUi->ResetUI();
    EXPECT_EQ(0, TCtUiMsgBubble::GetShownCount());
}

TEST_F(TCtUiMsgBubbleTest, TheLowerLeftCornerSitsRightOfTheHeadPoint)
{
    m_Speaker.Height(1.5f);
    PlacedBubble bubble(&m_Speaker, m_pUi);
    // SetMessage itself places the bubble, so the height must be set before it. The left edge is
    // 100 + 25 = 125, and the bottom edge rests on 300: one line of 18 would give a top of 282.
    bubble.SetMessage(GUtString(std::string(40, 'x').c_str()));
    EXPECT_FLOAT_EQ(3.0f, bubble.m_afAsked[2]) << "twice the bound's height above the feet";
    EXPECT_EQ(125, bubble.LX());
    EXPECT_EQ(300 - bubble.GetBubbleHeight(), bubble.LY());
}

TEST_F(TCtUiMsgBubbleTest, ADestroyedBubbleLeavesTheEntryOfANewerBubbleOfTheSameId)
{
    // Both speakers have id 5, so the newer bubble takes over the one map entry.
    Speaker respawned(5);
    auto* pOld = new PlacedBubble(&m_Speaker, m_pUi);
    pOld->SetMessage("old");
    PlacedBubble fresh(&respawned, m_pUi);
    fresh.SetMessage("new");
    // The destructor may remove the entry only if it still points to the bubble being destroyed;
    // otherwise the newer one would stop ageing and stay on screen.
    delete pOld;
    EXPECT_EQ(&fresh, TCtUiMsgBubble::FindShown(5));
    TCtUiMsgBubble::UpdateAllBubbles(151);
    EXPECT_FALSE(fresh.IsVisible()) << "it still ages out";
    EXPECT_EQ(0, TCtUiMsgBubble::GetShownCount());
}

TEST_F(TCtUiMsgBubbleTest, MovedOwnersAreReplacedOnTheNextUpdate)
{
    PlacedBubble bubble(&m_Speaker, m_pUi);
    bubble.SetMessage("hi");
    // Moves the bubble away from its computed place, so a return to x 125 shows that an update
    // placed it again.
    bubble.MoveTo(0, 0);
    TCtUiMsgBubble::UpdateAllBubbles(1);
    EXPECT_EQ(0, bubble.LX()) << "nothing moved";
    bubble.SetOwnerMoved(TRUE);
    TCtUiMsgBubble::UpdateAllBubbles(1);
    EXPECT_EQ(125, bubble.LX());
    // The update clears the flag it acted on. A flag left set would move the bubble in the
    // following steps too and hide whether the next flag works.
    EXPECT_FALSE(bubble.IsOwnerMoved());
    bubble.MoveTo(0, 0);
    TCtUiMsgBubble::SetMeMoved(TRUE);
    TCtUiMsgBubble::UpdateAllBubbles(1);
    EXPECT_EQ(125, bubble.LX());
    EXPECT_FALSE(TCtUiMsgBubble::IsMeMoved());
    bubble.MoveTo(0, 0);
    *TCtUiMsgBubble::CameraObserverFlag() = 1;
    TCtUiMsgBubble::UpdateAllBubbles(1);
    EXPECT_EQ(125, bubble.LX());
    EXPECT_EQ(0, *TCtUiMsgBubble::CameraObserverFlag());
}

// Uses no fixture, so these static passes run here without a UI system being set up; the emotion
// bubbles' free functions get the same calls.
TEST(TCtUiMsgBubblePassTest, PassesOverNoBubblesLeaveNoneShown)
{
    TCtUiMsgBubble::UpdateAllBubbles(3);
    TCtUiMsgBubble::HideAllBubbles();
    TCtUiMsgBubble::ClearAllBubbles();
    TCtUiMsgBubble::UpdateAllBubbles(0);
    EXPECT_EQ(TCtUiMsgBubble::GetShownCount(), 0);

    UpdateEMBubbles(3);
    HideAllEMBubbles();
    ClearEMBubbles();
    UpdateEMBubbles(0);
    EXPECT_EQ(TCtUiEMBubble::GetShownCount(), 0);
}
} // namespace
