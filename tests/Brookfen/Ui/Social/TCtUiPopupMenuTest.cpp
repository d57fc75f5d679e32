// The context menus over a stage with real player, party, friend, trade and guild systems: which entries
// each situation offers, what choosing them sends or shows, and how the owner screen keeps its menus.
#include "Brookfen/Creature/TCtCreatureTypes.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Social/TGpGroupMsg.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/ChatFixtures.h"
#include "support/SyncFixtures.h"
#include "support/LogCapture.h"
#include "support/SocialScreenFixtures.h"
#include "KLib/Utility/GUtTable.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const int kOwn = 5002;
const int kRegion = 17;
typedef std::vector<int> Ids;

class PopupMenuTest : public qmtest::SocialScreenTest
{
  protected:
    void SetUp() override
    {
        qmtest::SocialScreenTest::SetUp();
        m_pStage->Data().m_iRegionID = kRegion;
        m_pMenus = Screen<TCtUiPopupMenu>(TCTGAMEUISYSTEM_POPUP_MENU);
        ASSERT_NE(nullptr, m_pMenus);
    }
    // The region's scene row; robot areas by quarter.
    void SceneRow(const std::vector<int>& vRobotQuarters)
    {
        std::vector<std::string> vCells(84, "0");
        vCells[0] = std::to_string(kRegion);
        for (int q : vRobotQuarters)
            vCells[6 + q] = "1";
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_pStage->Data().m_SceneFNTable.LoadTable(pTable.get()));
    }
    TCtUiPUMenuBase* Show(unsigned int uTarget, int iKind, int iX = 300, int iY = 200)
    {
        m_pMenus->ShowPopupMenu(uTarget, iKind, iX, iY);
        return m_pMenus->GetMenu(iKind);
    }
    Ids IdsOf(int iKind) const
    {
        Ids out;
        if (TCtUiPUMenuBase* p = m_pMenus->GetMenu(iKind))
            for (int i = 0; i < p->GetMenuItemCount(); ++i)
                out.push_back(p->GetMenuItem(i)->ItemID);
        return out;
    }
    // The entry's view reports its touch as the toolkit's menu handler does; then the menu closes.
    int Choose(int iKind, int iID)
    {
        TCtUiPUMenuBase* p = m_pMenus->GetMenu(iKind);
        for (int i = 0; p && i < p->GetMenuItemCount(); ++i)
            if (p->GetMenuItem(i)->ItemID == iID)
            {
                const int iResult =
                    p->OnItemClick(GUiEvent(GUIEVENT_TOUCH_UP, 0, 0, 0, 0, p->GetMenuTouch(i), p));
                p->Visible(FALSE, TRUE);
                return iResult;
            }
        ADD_FAILURE() << "no entry " << iID;
        return -1;
    }
    void Sit(TCtMe* pMe, int iPose, int iOnGround)
    {
        pMe->ChangePoseState(iPose, 2, FALSE, TRUE);
        pMe->OnPoseChange(pMe->CurrentIdlePose());
        ASSERT_EQ(iOnGround, pMe->GetPoseState());
    }
    // The avatar's node and its synchronised position, apart where a test asks.
    void Place(TCtPlayer* p, float fX, float fY) { Place(p, fX, fY, fX, fY); }
    void Place(TCtPlayer* p, float fNodeX, float fNodeY, float fSyncX, float fSyncY)
    {
        p->MoveTo(GMhVector(fNodeX, fNodeY, 0.0f));
        p->GetAppearanceAttrObj()->m_fPos[0] = fSyncX;
        p->GetAppearanceAttrObj()->m_fPos[1] = fSyncY;
    }
    // A party record as the server sends it: members in slot order.
    void Party(int iGroup, const std::vector<unsigned int>& vMembers)
    {
        TGpMsgG2CUpdate msg;
        msg.m_Info.m_iGroupID = iGroup;
        msg.m_Info.m_sName = "Wolves";
        for (size_t i = 0; i < vMembers.size() && i < 6; ++i)
        {
            msg.m_Info.m_auMemberID[i] = vMembers[i];
            msg.m_Info.m_asMemberName[i] = ("m" + std::to_string(vMembers[i])).c_str();
        }
        m_Factory.m_pGroups->HandleMsg(&msg, nullptr);
    }
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> v;
        v.swap(m_pUi->m_Messages);
        return v;
    }

    TCtUiPopupMenu* m_pMenus = nullptr;
};

// ---- own avatar

TEST_F(PopupMenuTest, TheSelfMenuOffersPosesByTheAvatarsPoseAndNoneInRobotForm)
{
    ASSERT_NO_FATAL_FAILURE(SceneRow({}));
    TCtMe* pMe = AddMe(kOwn, "Hero");
    EXPECT_EQ((Ids{1, 3, 5, 10, 11}), (Show(kOwn, POPUP_SELF), IdsOf(POPUP_SELF)));
    EXPECT_EQ(std::string("Hero"), m_pMenus->GetMenu(POPUP_SELF)->Caption()->Text().c_str());
    m_pMenus->GetMenu(POPUP_SELF)->Visible(FALSE, TRUE);

    const struct
    {
        int iPose, iOnGround, iEntry, iStand;
    } kCases[] = {{PS_Sitting, PS_SitOnGround, 2, PS_SitStand},
                  {PS_Kneeling, PS_KneelOnGround, 4, PS_KneelStand},
                  {PS_Lying, PS_LieOnGround, 6, PS_LieStand}};
    for (const auto& c : kCases)
    {
        ASSERT_NO_FATAL_FAILURE(Sit(pMe, c.iPose, c.iOnGround));
        Show(kOwn, POPUP_SELF);
        EXPECT_EQ((Ids{c.iEntry, 10, 11}), IdsOf(POPUP_SELF)) << c.iPose;
        EXPECT_EQ(1, Choose(POPUP_SELF, c.iEntry));
        EXPECT_EQ(c.iStand, pMe->GetPoseState()) << c.iPose;
        pMe->OnPoseChange(pMe->CurrentIdlePose());
    }

    pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    Show(kOwn, POPUP_SELF);
    EXPECT_EQ((Ids{10, 11}), IdsOf(POPUP_SELF));
}

TEST_F(PopupMenuTest, TheSelfMenuOffersTheFormSwitchInARobotQuarterThePartyExitAndTheMessageEntry)
{
    ASSERT_NO_FATAL_FAILURE(SceneRow({1}));
    TCtMe* pMe = AddMe(kOwn, "Hero");
    pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    Place(pMe, 10.0f, 10.0f);
    EXPECT_EQ((Ids{10, 11}), (Show(kOwn, POPUP_SELF), IdsOf(POPUP_SELF))) << "quarter 0 is no robot area";
    m_pMenus->GetMenu(POPUP_SELF)->Visible(FALSE, TRUE);

    Place(pMe, -10.0f, 10.0f);
    EXPECT_EQ((Ids{7, 10, 11}), (Show(kOwn, POPUP_SELF), IdsOf(POPUP_SELF))) << "robot form";
    m_pMenus->GetMenu(POPUP_SELF)->Visible(FALSE, TRUE);
    pMe->GetAppearanceAttrObj()->m_iRobot = 0;
    Show(kOwn, POPUP_SELF);
    EXPECT_EQ((Ids{1, 3, 5, 8, 10, 11}), IdsOf(POPUP_SELF)) << "human form";
    EXPECT_EQ("Become to Robot", std::string(m_pMenus->GetMenu(POPUP_SELF)->GetMenuItem(3)->ItemName.c_str()));
    TakeSentIDs();
    Choose(POPUP_SELF, 8);

    pMe->PrGroup(4);
    pMe->GetAppearanceAttrObj()->m_sMessage = GUtString("hello");
    Show(kOwn, POPUP_SELF);
    EXPECT_EQ((Ids{1, 3, 5, 8, 9, 10, 11}), IdsOf(POPUP_SELF));
    EXPECT_EQ("Change Message", std::string(m_pMenus->GetMenu(POPUP_SELF)->GetMenuItem(6)->ItemName.c_str()));
    m_pMenus->GetMenu(POPUP_SELF)->Visible(FALSE, TRUE);
    TakeSentIDs();
    Choose(POPUP_SELF, 9);
    EXPECT_EQ(Ids{15230}, TakeSentIDs()) << "the party system's leave request";

    pMe->GetAppearanceAttrObj()->m_iShop = 1;
    Show(kOwn, POPUP_SELF);
    EXPECT_EQ((Ids{1, 3, 5, 8, 9, 10}), IdsOf(POPUP_SELF)) << "a shop takes the message entry";
}

TEST_F(PopupMenuTest, TheFormSwitchEntryFollowsTheAvatarsNodeNotItsSynchronisedPosition)
{
    ASSERT_NO_FATAL_FAILURE(SceneRow({1}));
    TCtMe* pMe = AddMe(kOwn, "Hero");
    pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    Place(pMe, -10.0f, 10.0f, 10.0f, 10.0f);
    EXPECT_EQ((Ids{7, 10, 11}), (Show(kOwn, POPUP_SELF), IdsOf(POPUP_SELF))) << "the node in quarter 1";
    m_pMenus->GetMenu(POPUP_SELF)->Visible(FALSE, TRUE);
    Place(pMe, 10.0f, 10.0f, -10.0f, 10.0f);
    EXPECT_EQ((Ids{10, 11}), (Show(kOwn, POPUP_SELF), IdsOf(POPUP_SELF))) << "the node in quarter 0";
}

TEST_F(PopupMenuTest, WithoutASceneRowTheSelfMenuLogsAndKeepsOnlyThePoses)
{
    AddMe(kOwn, "Hero");
    LogCapture log;
    Show(kOwn, POPUP_SELF);
    EXPECT_EQ((Ids{1, 3, 5}), IdsOf(POPUP_SELF));
    ASSERT_TRUE(log.Saw("Can't find TSnSceneFNTableEntry"));
    EXPECT_EQ("TCtUiPUMenuSelf::CreateMenu()", log.Messages().back().sTitle);
}

TEST_F(PopupMenuTest, TheNicknameAndMessageDialogsAnswerThroughTheSelfMenu)
{
    ASSERT_NO_FATAL_FAILURE(SceneRow({}));
    AddMe(kOwn, "Hero");
    auto* pDialog = Screen<TCtUiTextDialog>(TCTGAMEUISYSTEM_COMMON_TEXT);
    ASSERT_NE(nullptr, pDialog);
    Show(kOwn, POPUP_SELF);
    auto* pSelf = dynamic_cast<TCtUiPUMenuSelf*>(m_pMenus->GetMenu(POPUP_SELF));
    ASSERT_NE(nullptr, pSelf);
    Choose(POPUP_SELF, 10);
    EXPECT_EQ(static_cast<TCtUiCBInterFace*>(pSelf), pDialog->GetCallBack());
    EXPECT_FALSE(pDialog->IsModal());
    EXPECT_EQ(15, pDialog->GetEdit()->MaxStringByte());
    TakeSentIDs();

    pSelf->OnTextOK("abc");
    const auto* pSent = LastSent(11417);
    ASSERT_NE(nullptr, pSent);
    TPrMsgChangeNickname nick;
    ASSERT_TRUE(ReadLinkPayload(nick, *pSent));
    EXPECT_EQ(std::string("abc"), nick.m_sNickname.c_str());
    EXPECT_EQ(0, nick.m_iFlag);
    TakeSentIDs();

    // A cancelled nickname change sends nothing.
    pSelf->OnTextFail();
    EXPECT_TRUE(TakeSentIDs().empty());

    // The message dialog cannot tell a cancel from an empty confirm: an empty message clears it.
    Show(kOwn, POPUP_SELF);
    Choose(POPUP_SELF, 11);
    EXPECT_EQ(TEXT_OK_MESSAGE, pSelf->GetTextMode());
    EXPECT_EQ(50, pDialog->GetEdit()->MaxStringByte());
    pSelf->OnTextFail();
    pSent = LastSent(11417);
    ASSERT_NE(nullptr, pSent);
    ASSERT_TRUE(ReadLinkPayload(nick, *pSent));
    EXPECT_EQ(std::string(), nick.m_sNickname.c_str());
    EXPECT_EQ(1, nick.m_iFlag);
}

// ---- other players

TEST_F(PopupMenuTest, ThePCMenuOffersFriendPartyAndGuildEntriesByTheSituation)
{
    TCtMe* pMe = AddMe(kOwn, "Hero", 4);
    AddPlayer(7001, "Ann", 0);
    AddPlayer(7002, "Bo", 4);
    Show(7001, POPUP_PC);
    EXPECT_EQ((Ids{12, 13, 14}), IdsOf(POPUP_PC)) << "no party, no guild";
    EXPECT_EQ(std::string("Ann"), m_pMenus->GetMenu(POPUP_PC)->Caption()->Text().c_str());
    m_pMenus->GetMenu(POPUP_PC)->Visible(FALSE, TRUE);

    // The friend list arrives with Ann in it.
    ASSERT_EQ(1, DeliverLinkPayload(*m_Factory.m_pIM, BitPacker()
                                                          .PutTypeID(674)
                                                          .Align()
                                                          .PutTypedInt(kOwn, 32)
                                                          .PutTypedInt(1, 8)
                                                          .PutTypedInt(1, 8)
                                                          .PutTypedInt(1, 8)
                                                          .PutTypedInt(7001, 32)
                                                          .PutTypedString("Ann")
                                                          .PutTypedInt(1, 1)
                                                          .LinkPayload()));
    Show(7001, POPUP_PC);
    EXPECT_EQ((Ids{12, 13, 16}), IdsOf(POPUP_PC));
    m_pMenus->GetMenu(POPUP_PC)->Visible(FALSE, TRUE);

    // Leader of a full party: kick on a member, no invite for a player outside any party.
    Party(4, {kOwn, 7002, 7003, 7004, 7005, 7006});
    EXPECT_EQ((Ids{12, 13, 16}), (Show(7001, POPUP_PC), IdsOf(POPUP_PC)));
    m_pMenus->GetMenu(POPUP_PC)->Visible(FALSE, TRUE);
    EXPECT_EQ((Ids{12, 13, 14, 18}), (Show(7002, POPUP_PC), IdsOf(POPUP_PC)));
    m_pMenus->GetMenu(POPUP_PC)->Visible(FALSE, TRUE);
    TakeSentIDs();
    Choose(POPUP_PC, 18);
    EXPECT_EQ(Ids{15229}, TakeSentIDs());

    Party(4, {kOwn, 7002});
    EXPECT_EQ((Ids{12, 13, 16, 17}), (Show(7001, POPUP_PC), IdsOf(POPUP_PC)));
    m_pMenus->GetMenu(POPUP_PC)->Visible(FALSE, TRUE);
    TakeMessages();
    Choose(POPUP_PC, 17);
    EXPECT_EQ(Ids{15231}, TakeSentIDs());
    ASSERT_EQ(1u, m_pUi->m_Messages.size());

    // A member who does not lead sees neither.
    Party(4, {7002, kOwn});
    EXPECT_EQ((Ids{12, 13, 14}), (Show(7002, POPUP_PC), IdsOf(POPUP_PC)));
    m_pMenus->GetMenu(POPUP_PC)->Visible(FALSE, TRUE);

    // A guild member whose rank lets him invite.
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[6] = 1;
    EXPECT_EQ((Ids{12, 13, 14}), (Show(7002, POPUP_PC), IdsOf(POPUP_PC))) << "a common member may not";
}

TEST_F(PopupMenuTest, TradeAndFriendRequestsRefuseEachOther)
{
    AddMe(kOwn, "Hero");
    AddPlayer(7001, "Ann");
    Show(7001, POPUP_PC);
    m_pMenus->GetMenu(POPUP_PC)->Visible(FALSE, TRUE);
    TakeMessages();
    m_IMHost.m_Sent.clear();
    Choose(POPUP_PC, 14);
    EXPECT_EQ(1u, m_IMHost.SentOf(651).size()) << "the friend request";
    EXPECT_EQ(kOwn, TCtIMSystem::GetPendingAddFriend());
    TakeMessages();
    TakeSentIDs();

    Show(7001, POPUP_PC);
    Choose(POPUP_PC, 13);
    EXPECT_TRUE(TakeSentIDs().empty());
    EXPECT_EQ(std::vector<std::string>{"0 You are already in join!!"}, TakeMessages());

    m_Factory.m_pIM->BindScreens();
    Show(7001, POPUP_PC);
    Choose(POPUP_PC, 13);
    EXPECT_EQ(Ids{12946}, TakeSentIDs()) << "the trade request";
    EXPECT_EQ(1u, TakeMessages().size());
    // The friend request waits for the trade to be answered.
    TakeMessages();
    Show(7001, POPUP_PC);
    m_IMHost.m_Sent.clear();
    Choose(POPUP_PC, 14);
    EXPECT_EQ(1u, m_IMHost.SentOf(651).size()) << "a trade asked for is no trade yet";
}

TEST_F(PopupMenuTest, TheOwnerScreenMakesOnlyItsKindsReusesThemAndPlacesThemAboveTheClick)
{
    AddMe(kOwn, "Hero");
    AddPlayer(7001, "Ann");
    for (int iKind : std::vector<int>{POPUP_NPC, POPUP_MONSTER, POPUP_ITEM, 10, -1})
    {
        m_pMenus->ShowPopupMenu(7001, iKind, 10, 10);
        EXPECT_EQ(nullptr, m_pMenus->GetMenu(iKind)) << iKind;
    }
    for (int i = 0; i < TCtUiPopupMenu::kMenus; ++i)
        EXPECT_EQ(nullptr, m_pMenus->GetMenu(i)) << i;

    TCtUiPUMenuBase* pFirst = Show(7001, POPUP_PC, 300, 200);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_TRUE(pFirst->IsVisible());
    EXPECT_TRUE(m_pMenus->IsMenuVisible(POPUP_PC));
    EXPECT_EQ(GUiPoint(300, 180), pFirst->Rect().TopLeft());
    EXPECT_EQ(static_cast<GUiView*>(pFirst), GUiSystem::PopupMenu());
    EXPECT_EQ(128, pFirst->MenuWidth());

    // The next release closes it; the next showing rebuilds the same menu.
    pFirst->Visible(FALSE, TRUE);
    AddPlayer(7002, "Bo");
    EXPECT_EQ(pFirst, Show(7002, POPUP_PC, 50, 60));
    EXPECT_EQ(std::string("Bo"), pFirst->Caption()->Text().c_str());
    EXPECT_EQ(GUiPoint(50, 40), pFirst->Rect().TopLeft());

    // A target no longer known shows nothing rather than the last player's entries.
    pFirst->Visible(FALSE, TRUE);
    Show(9999, POPUP_PC);
    EXPECT_EQ(0, pFirst->GetMenuItemCount());
    EXPECT_FALSE(pFirst->IsVisible());

    m_pMenus->ResetUI();
    EXPECT_EQ(nullptr, m_pMenus->GetMenu(POPUP_PC));
    EXPECT_EQ(nullptr, GUiSystem::PopupMenu());
}

TEST_F(PopupMenuTest, AWhisperSetsTheBoardsTargetAndAnUnmatchedViewRunsNothing)
{
    AddMe(kOwn, "Hero");
    AddPlayer(7001, "Ann");
    Show(7001, POPUP_PC);
    TCtUiPUMenuBase* pMenu = m_pMenus->GetMenu(POPUP_PC);
    TakeSentIDs();
    GUiView stray(0, 0, 10, 10);
    EXPECT_EQ(0, pMenu->OnItemClick(GUiEvent(GUIEVENT_TOUCH_UP, 0, 0, 0, 0, &stray, pMenu)));
    EXPECT_TRUE(TakeSentIDs().empty());
    EXPECT_TRUE(m_pUi->m_Messages.empty());
    Choose(POPUP_PC, 12);
    auto* pBoard = Screen<TCtUiMsgBoard>(TCTGAMEUISYSTEM_TALKBOARD);
    ASSERT_NE(nullptr, pBoard);
    EXPECT_EQ(std::string("Ann"), pBoard->GetTargetName().c_str());
}

TEST_F(PopupMenuTest, APetMenuWithoutScriptEntriesStaysHiddenAndTheScriptOnlyKindsDoNothing)
{
    AddMe(kOwn, "Hero");
    TCtUiPUMenuBase* pPet = Show(33, POPUP_PET);
    ASSERT_NE(nullptr, pPet);
    EXPECT_EQ(0, pPet->GetMenuItemCount());
    EXPECT_FALSE(pPet->IsVisible());

    TCtUiPUMenuNPC npc(m_pMenus);
    TCtUiPUMenuMonster monster(m_pMenus);
    TCtUiPUMenuItem item(m_pMenus);
    npc.SetTargetOID(7);
    monster.SetTargetOID(7);
    item.SetTargetOID(7);
    for (TCtUiPUMenuBase* p : std::vector<TCtUiPUMenuBase*>{&npc, &monster, &item})
    {
        p->CreateMenu();
        EXPECT_EQ(0, p->GetMenuItemCount());
        EXPECT_EQ(0, p->OnItemClick(GUiEvent(GUIEVENT_TOUCH_UP, 0, 0, 0, 0, p, p)));
    }
}
} // namespace
