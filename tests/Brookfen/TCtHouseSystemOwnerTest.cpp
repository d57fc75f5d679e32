// The house system's owner side: buying a plot, giving houses up, vice owners and friends, and the
// owner services (name, information and keep fee, time limit, door lock, takings).
#include "Brookfen/TCtHouseSystem.h"

#include <gtest/gtest.h>

#include "Brookfen/TCtBuildAreaSystem.h"
#include "Brookfen/TCtHouse.h"
#include "Brookfen/THsBuildAreaSystem.h"
#include "Brookfen/THsHouseSystemMsg.h"
#include "support/HouseSystemRig.h"

namespace
{
using namespace qmtest::house;
using Lines = std::vector<std::string>;

// Runs the house system on the shared rig, which is started in the constructor so that m_pSystem
// is ready in each test.
class TCtHouseSystemOwnerTest : public ::testing::Test, public HouseSystemRig
{
  protected:
    TCtHouseSystemOwnerTest() { Start(); }
    // Hands a lock reply straight to the message handler; only the result is set, so the plot has
    // to come from the earlier request.
    void BuyReply(int iResult)
    {
        THsMsgAskBuyHouseLockRes reply;
        reply.m_iResult = iResult;
        m_pSystem->HandleMsg(&reply, nullptr);
    }
    // Sets the player attribute that decides how a request from the menu is answered.
    void SetHouseState(int i) { m_pSystem->m_pMe->GetAppearanceAttrObj()->m_iHouseManager = i; }
};
} // namespace

// The second argument is 0 for a request from the menu and 1 for a confirmed one. The Take
// functions empty their lists, so each check sees only what came since the last one.
TEST_F(TCtHouseSystemOwnerTest, APlotLockIsAskedOnlyForAnEmptyPlot)
{
    RigSystem& s = *m_pSystem;
    s.AskBuyHouseLock(3, 0);
    EXPECT_TRUE(m_World.m_Log.Saw("buildarea 3 is not empty state"));
    s.AskBuyHouseLock(8, 0);
    EXPECT_TRUE(m_World.m_Log.Saw("buildarea 8 is invalid"));
    EXPECT_TRUE(s.TakeSent().empty());

    // An account with a house is told so from the menu; the confirmed lock goes whatever the state.
    SetHouseState(1);
    s.AskBuyHouseLock(5, 0);
    EXPECT_EQ(Lines{"can't buy house, bcz ur account already have house/3"}, s.TakeTexts());
    EXPECT_TRUE(s.TakeSent().empty());
    s.AskBuyHouseLock(5, 1);
    // Plot 5 with the confirmed flag; state 1, refused from the menu just above, does not stop it.
    EXPECT_EQ(Lines{"11547 a5 f1"}, s.TakeSent());
    EXPECT_EQ(5, s.GetPurchaseBuildArea());
    // Any other state goes to the question, when it exists and is closed.
    SetHouseState(2);
    s.AskBuyHouseLock(5, 0);
    EXPECT_TRUE(s.TakeEvents().empty());
    // A screen missing from the map does not exist; 0 means it exists but is closed, and 1 that it
    // is open.
    s.m_mapScreens[TCtHouseSystem::kBuyQuestionScreen] = 0;
    s.AskBuyHouseLock(5, 0);
    EXPECT_EQ(Lines{"question 5"}, s.TakeEvents());
    // An open style screen also holds the question back.
    s.m_mapScreens[TCtHouseSystem::kStyleSelectScreen] = 1;
    s.AskBuyHouseLock(5, 0);
    EXPECT_TRUE(s.TakeEvents().empty());
    EXPECT_TRUE(s.TakeSent().empty());
    SetHouseState(0);
    s.AskBuyHouseLock(5, 0);
    // With state 0 the request goes out directly, without the question and with flag 0.
    EXPECT_EQ(Lines{"11547 a5 f0"}, s.TakeSent());
}

TEST_F(TCtHouseSystemOwnerTest, TheLockReplyByResult)
{
    RigSystem& s = *m_pSystem;
    s.m_mapScreens[TCtHouseSystem::kBuyQuestionScreen] = 0;
    s.AskBuyHouseLock(5, 0);
    // Drops the request itself, so the loop below sees only what the replies cause.
    s.TakeSent();
    THsBuildArea* pArea = s.GetBuildAreaSystem()->GetBuildArea(5);
    // Type and parameter are read from the plot, so the expected line follows the table data.
    const std::string sStyle =
        "style " + std::to_string(pArea->GetHouseType()) + " 0 5 " + std::to_string(pArea->GetParam()) + " 0";
    struct Case
    {
        int iResult;
        Lines events;
        Lines texts;
    };
    const Case cases[] = {
        {0, {sStyle}, {}},
        {1, {"question 5"}, {}},
        {2,
         {},
         {"\xE8\xA9\xB2\xE7\xA9\xBA\xE5\x9C\xB0\xE5\xB7\xB2\xE8\xA2\xAB\xE5\x88\xA5\xE4\xBA\xBA\xE8\xB3\xBC"
          "\xE8\xB2\xB7"
          "\xE4\xB8\xAD,?\xE7\x84\xA1\xE6\xB3\x95\xE9\x80\xB2\xE8\xA1\x8C\xE8\xB3\xBC\xE8\xB2\xB7/3"}},
        {3, {}, {"can't build house this area. not right/3"}},
        {4, {}, {"can't buy house, bcz ur account already have house/3"}},
        {5, {}, {}},
    };
    // The cases share one system, so the remembered plot 5 must survive each reply, refusals
    // included.
    for (const Case& c : cases)
    {
        BuyReply(c.iResult);
        EXPECT_EQ(c.events, s.TakeEvents()) << c.iResult;
        EXPECT_EQ(c.texts, s.TakeTexts()) << c.iResult;
        EXPECT_TRUE(s.TakeSent().empty());
        EXPECT_EQ(5, s.GetPurchaseBuildArea());
    }
}

TEST_F(TCtHouseSystemOwnerTest, GivingUpAsksOnlyTheOwnerAndTheViceOwnerSends)
{
    RigSystem& s = *m_pSystem;
    s.m_mapStrings[470] = "give up?";
    s.AskGiveupHouse(3);
    EXPECT_EQ(Lines{"ask give up?"}, s.TakeEvents());
    EXPECT_EQ(TCtHouseSystem::kConfirmGiveupHouse, s.GetConfirmKind());
    EXPECT_EQ(3, s.GetGiveupHouse());
    EXPECT_TRUE(s.TakeSent().empty());
    // Closes the open question, so that the check for kConfirmNone below is about the refused
    // requests.
    s.OnCancel();

    // The house now belongs to someone else, so asking to give it up opens no question.
    s.GetHouse(3)->SetOwner(6, 901, "other");
    s.AskGiveupHouse(3);
    s.AskGiveupHouse(9);
    EXPECT_TRUE(s.TakeEvents().empty());
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());

    s.AskGiveupViceOwner(3);
    EXPECT_TRUE(s.TakeSent().empty());
    // Makes the player himself a vice owner; the same call that did nothing before now sends at
    // once, without a question.
    s.GetHouse(3)->AddViceOwner(5, 900, "me");
    s.AskGiveupViceOwner(3);
    EXPECT_EQ(Lines{"11561 h3"}, s.TakeSent());

    // Only asks; the house is kept for the moment the player confirms.
    s.AskSetRebornPoint(3);
    EXPECT_EQ(Lines{"ask Set Reborn Point OK ?"}, s.TakeEvents());
    EXPECT_EQ(TCtHouseSystem::kConfirmRebornPoint, s.GetConfirmKind());
    EXPECT_EQ(3, s.GetRebornHouse());
}
