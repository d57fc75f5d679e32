// The attribute reset screen: its place, taking and adding points within the reset points and the
// limits 1 and 99, Clear, the values OK sends, and one widget set however often it is shown.
#include "Brookfen/Ui/Character/TCtUiAttrReset.h"

#include "Brookfen/Player/TPrMsg.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CharacterScreenFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fixture for the tests that need the built screen. The base class puts up the stage and its
// screens; a test then gives the stage its own player with AddMe and shows the screen. AddMe has
// to come first, because the rows are filled from that player at the moment of showing.
class AttrResetTest : public qmtest::CharacterScreenTest
{
  protected:
    // The base SetUp runs first, since Screen looks the reset screen up among what it created. A
    // failed ASSERT here makes gtest pass over the test body, so the tests use m_pScreen without
    // checking it.
    void SetUp() override
    {
        CharacterScreenTest::SetUp();
        m_pScreen = Screen<TCtUiAttrReset>(TCTGAMEUISYSTEM_ATTR_RESET);
        ASSERT_NE(nullptr, m_pScreen);
    }
    // The texts in a fixed order: the six attributes, the points free to add, the points used. The
    // widgets are dereferenced unchecked, so call this while the screen is shown with an own
    // player; once hidden, GetAttrValue returns null.
    std::vector<std::string> Values() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < 6; ++i)
            v.push_back(m_pScreen->GetAttrValue(i)->Text().c_str());
        v.push_back(m_pScreen->GetCanAdd()->Text().c_str());
        v.push_back(m_pScreen->GetUsed()->Text().c_str());
        return v;
    }
    // Both return what the screen's click handler returned. That is 1 for a refused click as well,
    // so a refusal has to be read from the message list.
    int Take(int i) { return Click(*m_pScreen, m_pScreen->GetDecrease(i)); }
    int Add(int i) { return Click(*m_pScreen, m_pScreen->GetIncrease(i)); }
    // Null entries in the child list are skipped, so the count is of widgets that exist.
    int Children() const
    {
        int n = 0;
        for (GUiObject* p : m_pScreen->Children())
            n += p ? 1 : 0;
        return n;
    }

    TCtUiAttrReset* m_pScreen = nullptr;
};
} // namespace

TEST_F(AttrResetTest, TheScreenIsCentredAndBuildsItsRowsOnlyWhenShown)
{
    // Centred on 1024 x 768: (1024 - 262) / 2 = 381 and (768 - 210) / 2 = 279.
    EXPECT_EQ(381, m_pScreen->LX());
    EXPECT_EQ(279, m_pScreen->LY());
    EXPECT_EQ(262, m_pScreen->Width());
    EXPECT_EQ(210, m_pScreen->Height());
    EXPECT_FALSE(m_pScreen->IsVisible());
    EXPECT_EQ("UI_ATTR_RESET", std::string(m_pScreen->UiName().c_str()));
    EXPECT_EQ(nullptr, m_pScreen->GetBG());

    AddMe(5, {10, 99, 30, 40, 50, 60}, 2);
    m_pScreen->Visible(TRUE, TRUE);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, m_pScreen->GetAttrValue(i));
        // Rows are 21 pixels apart, so the values run from 45 down to 150 and their buttons sit
        // one pixel lower, from 46 to 151.
        EXPECT_EQ(45 + 21 * i, m_pScreen->GetAttrValue(i)->LY());
        EXPECT_EQ(196, m_pScreen->GetAttrValue(i)->LX());
        EXPECT_EQ(46 + 21 * i, m_pScreen->GetDecrease(i)->LY());
        EXPECT_EQ(229, m_pScreen->GetIncrease(i)->LX());
    }
    EXPECT_EQ((std::vector<std::string>{"10", "99", "30", "40", "50", "60", "0", "0"}), Values());
    EXPECT_EQ("2", std::string(m_pScreen->GetResetPoint()->Text().c_str()));
    m_pScreen->Visible(FALSE, TRUE);
    // Hiding drops the widgets and resets the getters to null, so a widget pointer taken while the
    // screen was shown must not be used after this.
    EXPECT_EQ(nullptr, m_pScreen->GetAttrValue(0));
    EXPECT_EQ(0, Children());
}

TEST_F(AttrResetTest, WithoutTheOwnPlayerOnlyBackgroundTitleAndLabelAppear)
{
    m_pScreen->Visible(TRUE, TRUE);
    EXPECT_EQ(3, Children());
    EXPECT_EQ(nullptr, m_pScreen->GetOK());
    // GetOK is null here, so a handler that compared a null sender with its unbuilt buttons would
    // find a match. The 0 shows that it finds none.
    EXPECT_EQ(0, Click(*m_pScreen, nullptr));
}

TEST_F(AttrResetTest, TakesCostResetPointsAndAddsStopAtNinetyNineAndAtZeroLeft)
{
    AddMe(5, {10, 99, 30, 40, 50, 60}, 2);
    m_pScreen->Visible(TRUE, TRUE);
    // The steps build on each other, so their order matters. Two takes use both reset points and
    // free two points to add; two adds then bring the free points from 2 to 0 while the used count
    // stays at 2. Adding therefore gives no reset point back.
    struct Step
    {
        bool bTake;
        int iAttr;
        std::vector<std::string> values;
        const char* pMessage; // the refusal, or null
    } steps[] = {
        {true, 0, {"9", "99", "30", "40", "50", "60", "1", "1"}, nullptr},
        {true, 0, {"8", "99", "30", "40", "50", "60", "2", "2"}, nullptr},
        {true, 4, {"8", "99", "30", "40", "50", "60", "2", "2"}, "3 "},  // reset points used up (600)
        {false, 1, {"8", "99", "30", "40", "50", "60", "2", "2"}, "3 "}, // VIT at 99 (599)
        {false, 3, {"8", "99", "30", "41", "50", "60", "1", "2"}, nullptr},
        {false, 3, {"8", "99", "30", "42", "50", "60", "0", "2"}, nullptr},
        {false, 3, {"8", "99", "30", "42", "50", "60", "0", "2"}, "3 "}, // nothing left to add (599)
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.iAttr);
        // Emptied before each click, so the size check below counts the messages of this step
        // alone.
        m_pUi->m_Messages.clear();
        EXPECT_EQ(1, s.bTake ? Take(s.iAttr) : Add(s.iAttr));
        EXPECT_EQ(s.values, Values());
        EXPECT_EQ(s.pMessage ? 1u : 0u, m_pUi->m_Messages.size());
        // EXPECT does not stop the test, so the emptiness is checked again before the first
        // message is read.
        if (s.pMessage && !m_pUi->m_Messages.empty())
        {
            EXPECT_EQ(s.pMessage, m_pUi->m_Messages[0]);
        }
    }
    // Clear restores the character's values; the counting starts again.
    EXPECT_EQ(0, Click(*m_pScreen, m_pScreen->GetClear()));
    EXPECT_EQ((std::vector<std::string>{"10", "99", "30", "40", "50", "60", "0", "0"}), Values());
    EXPECT_EQ("2", std::string(m_pScreen->GetResetPoint()->Text().c_str()));
    // Two points were used before Clear, so a count that had been kept would now read 3.
    Take(2);
    EXPECT_EQ("1", std::string(m_pScreen->GetUsed()->Text().c_str()));
}

TEST_F(AttrResetTest, AnAttributeAtOneCannotBeTakenFrom)
{
    // Three reset points are free, so the refusal can come from the limit of 1 and not from a lack
    // of points.
    AddMe(5, {1, 5, 5, 5, 5, 5}, 3);
    m_pScreen->Visible(TRUE, TRUE);
    Take(0);
    EXPECT_EQ("1", std::string(m_pScreen->GetAttrValue(0)->Text().c_str()));
    EXPECT_EQ(1u, m_pUi->m_Messages.size());
}

TEST_F(AttrResetTest, OKSendsTheSevenValuesInEightBitsAndHides)
{
    AddMe(5, {10, 99, 30, 40, 50, 60}, 2);
    m_pScreen->Visible(TRUE, TRUE);
    // Two takes bring the first value from 10 to 8 and free two points; one add brings the last
    // from 60 to 61 and leaves one. That one is the seventh value sent.
    Take(0);
    Take(0);
    Add(5);
    EXPECT_EQ(1, Click(*m_pScreen, m_pScreen->GetOK()));
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    // Compared as a whole payload, so the order of the values and their width of eight bits count
    // as much as the numbers.
    EXPECT_EQ(BitPacker()
                  .PutTypeID(11432)
                  .PutTypedInt(8, 8)
                  .PutTypedInt(99, 8)
                  .PutTypedInt(30, 8)
                  .PutTypedInt(40, 8)
                  .PutTypedInt(50, 8)
                  .PutTypedInt(61, 8)
                  .PutTypedInt(1, 8)
                  .LinkPayload(),
              m_Factory.m_Sent[0]);
    EXPECT_FALSE(m_pScreen->IsVisible());
    EXPECT_EQ(0, Children());
}

TEST_F(AttrResetTest, GiveUpSendsNothing)
{
    AddMe(5, {10, 99, 30, 40, 50, 60}, 2);
    m_pScreen->Visible(TRUE, TRUE);
    // Giving up is handled like OK as far as the caller sees, returning 1 and hiding the screen.
    EXPECT_EQ(1, Click(*m_pScreen, m_pScreen->GetGiveUp()));
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_FALSE(m_pScreen->IsVisible());
}

TEST_F(AttrResetTest, TheOpenMessageShowsTheScreenAndASecondOneLeavesOneWidgetSet)
{
    AddMe(5, {10, 99, 30, 40, 50, 60}, 2);
    TPrMsgOpenResetAttrUi open;
    m_Factory.m_pPlayers->HandleMsg(&open, nullptr);
    EXPECT_TRUE(m_pScreen->IsVisible());
    // The first opening sets the number to compare with; a second set built over the first would
    // raise it.
    const int iWidgets = Children();
    // Changes the first value to 9, so that the 10 read after the second message can come from a
    // rebuild alone.
    Take(0);
    m_Factory.m_pPlayers->HandleMsg(&open, nullptr);
    EXPECT_EQ(iWidgets, Children());
    // Rebuilt from the character: the take is gone, and the keys still have their tips.
    EXPECT_EQ("10", std::string(m_pScreen->GetAttrValue(0)->Text().c_str()));
    EXPECT_NE(nullptr, m_pScreen->GetTip(m_pScreen->GetOK()));
}

TEST(AttrResetSend, ValuesPastEightBitsAreSentAs255)
{
    // Declared before the player system that fills it, so it is destroyed after it.
    qmtest::Payloads sent;
    qmtest::SentPlayerSystem players(nullptr, sent);
    // 300 does not fit in eight bits. Cutting off the upper bits would send 300 - 256 = 44, a
    // plausible but wrong number; the value is held at 255 instead.
    players.ResetAttrValue(1, 2, 3, 4, 5, 6, 300);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(BitPacker()
                  .PutTypeID(11432)
                  .PutTypedInt(1, 8)
                  .PutTypedInt(2, 8)
                  .PutTypedInt(3, 8)
                  .PutTypedInt(4, 8)
                  .PutTypedInt(5, 8)
                  .PutTypedInt(6, 8)
                  .PutTypedInt(255, 8)
                  .LinkPayload(),
              sent[0]);
}
