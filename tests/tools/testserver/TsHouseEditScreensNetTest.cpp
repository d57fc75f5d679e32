// The house edit-mode screens over a real game stage against the test server: the control bar shown by
// the enter-house answer and its three buttons, the item edit panel over a locked item with the price
// typed through the UI system's driver, the edit-mode window's points and close button, and the
// background item list's selection and pick-up; every request recorded by field.
#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HouseEditScreenFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::ReplyLine;
using qmtest::SendLine;

class HouseEditScreensNetTest : public qmtest::HouseEditScreensTest
{
  protected:
    void Type(const std::string& s)
    {
        for (char c : s)
            m_Gl.GetDriver().FireChar(static_cast<unsigned char>(c));
    }
};

const std::vector<int> kNormal = {0, 1, 1, 2};
const std::vector<int> kHeldDown = {2, 2, 2, 2};
} // namespace

TEST_F(HouseEditScreensNetTest, TheBarFollowsTheRightsAndItsButtonsSwitchTheModes)
{
    // A visit of house 4 first, then house 3 as its vice owner.
    THsMsgAskEnterHouseRes visit;
    visit.m_iResult = 1;
    visit.m_iHouseIndex = 4;
    THsMsgExitHouse exit;
    ASSERT_NO_FATAL_FAILURE(Start(ReplyLine(THsMsgAskItemUseFinish::GetStaticTypeID(), visit) +
                                  ReplyLine(THsMsgAskBuyHouseUnlock::GetStaticTypeID(), exit) +
                                  EnterAsViceOwnerOn(THsMsgAskBuyHouseUnlock::GetStaticTypeID()) + EditModeGranted()));
    TCt3DControl* pControl = m_pStage->Get3DControl();
    ASSERT_NE(nullptr, pControl);

    // Outside any house the edit-mode button is refused with the condition logged, and nothing is sent.
    {
        LogCapture log;
        EXPECT_EQ(1, m_pBar->OnLClick(m_pBar->GetEditModeButton()));
        EXPECT_TRUE(log.Saw("hssys->IsPlayerInHouse()==1"));
    }
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Count("region recv 11529 house=-1"));
    EXPECT_EQ(0, Count("region recv 11529 house=0"));

    EXPECT_TRUE(Run([&] { return m_pHouses->m_Handled[11519] == 1; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(4, m_pHouses->GetPlayerHouseID());
    EXPECT_FALSE(m_pBar->IsVisible()) << "a visitor gets no bar";

    m_pHouses->AskBuyHouseUnlock();
    ASSERT_TRUE(Run([&] { return m_pHouses->GetPlayerHouseID() == 3 && House(3)->GetInside(); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(m_pBar->IsVisible()) << "the vice owner gets the bar";
    EXPECT_EQ(GUiPoint(647, 0), m_pBar->Rect().TopLeft());

    // The kick-out button toggles the mode: held down, picking off and the kick cursor between.
    m_pUI->SetCursorType(1);
    const struct
    {
        BOOL bMode;
        std::vector<int> look;
        int iPick, iCursor;
    } kClicks[] = {{TRUE, kHeldDown, 0, 7}, {FALSE, kNormal, 1, 1}};
    for (const auto& c : kClicks)
    {
        EXPECT_EQ(1, m_pBar->OnLClick(m_pBar->GetKickOutButton()));
        EXPECT_EQ(c.bMode, m_pHouses->IsKickOutMode());
        EXPECT_EQ(c.look, Look(m_pBar->GetKickOutButton()));
        EXPECT_EQ(c.iPick, pControl->IsPickEnabled());
        EXPECT_EQ(c.iCursor, m_pUI->GetCursorType());
        EXPECT_EQ(kNormal, Look(m_pBar->GetMemberEditButton()));
    }

    // Two quick clicks ask once; the answer turns the edit mode on and holds the edit button down.
    m_pBar->OnLClick(m_pBar->GetEditModeButton());
    m_pBar->OnLClick(m_pBar->GetEditModeButton());
    ASSERT_TRUE(Run([&] { return m_pHouses->IsInEditMode() == TRUE; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 11529 house=3"));
    EXPECT_EQ(kHeldDown, Look(m_pBar->GetEditModeButton()));

    // A reset hides the bar and leaves both modes on.
    m_pBar->OnLClick(m_pBar->GetKickOutButton());
    m_pBar->ResetUI();
    EXPECT_FALSE(m_pBar->IsVisible());
    EXPECT_TRUE(m_pHouses->IsInEditMode());
    EXPECT_TRUE(m_pHouses->IsKickOutMode());
    EXPECT_EQ(1, m_pBar->OnLClick(m_pBar->GetFace())) << "the face counts as handled";
}

TEST_F(HouseEditScreensNetTest, TheEditModeWindowCountsThePointsOfTheOwnSpaceAndItsCloseLeavesTheMode)
{
    // Another chair inside and one in the yard, on the put-to-backpack request.
    THsMsgAddItem inside;
    inside.m_iHouseIndex = 3;
    inside.m_iInside = 1;
    inside.m_Record = Chair(5);
    inside.m_Record.iPosX = 3;
    THsMsgAddItem yard;
    yard.m_iHouseIndex = 3;
    yard.m_iInside = 0;
    yard.m_Record = Chair(6);
    const int iTrigger = THsMsgAskPutItemToBackpack::GetStaticTypeID();
    ASSERT_NO_FATAL_FAILURE(Start(EnterAsViceOwnerOn(THsMsgAskBuyHouseUnlock::GetStaticTypeID()) + EditModeGranted() +
                                  ReplyLine(iTrigger, yard) + ReplyLine(iTrigger, inside)));
    ASSERT_NO_FATAL_FAILURE(EnterEditMode());
    EXPECT_TRUE(m_pWindow->IsVisible());
    EXPECT_EQ(GUiPoint(300, 0), m_pWindow->Rect().TopLeft());
    ASSERT_NE(nullptr, m_pWindow->GetCountText());
    EXPECT_EQ("7/10", Str(m_pWindow->GetCountText()->Text()));
    EXPECT_EQ(GUiText::ALIGN_RIGHT, m_pWindow->GetCountText()->Align());
    EXPECT_EQ(0, House(3)->GetBackgroundItems().GetCount());
    EXPECT_FALSE(m_pList->IsVisible()) << "an empty background list stays hidden";
    EXPECT_NE(nullptr, m_pList->GetScrollBar()) << "but it is open";
    EXPECT_EQ(kHeldDown, Look(m_pBar->GetEditModeButton()));

    m_pHouses->AskPutItemToBackpack();
    ASSERT_TRUE(Run([&] { return m_pHouses->m_Handled[11554] == 2; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ("14/10", Str(m_pWindow->GetCountText()->Text())) << "the yard's chair is not the own space's";

    // No check against the limit; a second opening keeps the numbers.
    m_pWindow->SetItemCount(12, 10);
    EXPECT_EQ("12/10", Str(m_pWindow->GetCountText()->Text()));
    m_pWindow->Open(0, 0);
    EXPECT_EQ("12/10", Str(m_pWindow->GetCountText()->Text()));

    // The close button leaves the mode on the server and on the client.
    EXPECT_EQ(1, m_pWindow->OnLClick(m_pWindow->GetCloseButton()));
    EXPECT_FALSE(m_pWindow->IsVisible());
    EXPECT_EQ(nullptr, m_pWindow->GetCountText());
    EXPECT_FALSE(m_pHouses->IsInEditMode());
    EXPECT_EQ(nullptr, m_pList->GetScrollBar()) << "the list's controls go with the mode";
    EXPECT_EQ(kNormal, Look(m_pBar->GetEditModeButton()));
    ASSERT_TRUE(Run([&] { return Seen("region recv 11531"); })) << ::testing::PrintToString(m_Seen);
    m_pWindow->SetItemCount(1, 2);
    EXPECT_EQ(nullptr, m_pWindow->GetCountText()) << "dropped while closed";

    // A reset closes the window and asks nothing: the edit mode stays on.
    m_pBar->OnLClick(m_pBar->GetEditModeButton());
    ASSERT_TRUE(Run([&] { return m_pHouses->IsInEditMode() == TRUE && m_pWindow->IsVisible(); }));
    m_pWindow->ResetUI();
    EXPECT_FALSE(m_pWindow->IsVisible());
    EXPECT_TRUE(m_pHouses->IsInEditMode());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(1, Count("region recv 11531"));
}

TEST_F(HouseEditScreensNetTest, ThePanelHandsItsButtonsToTheHouseSystemAndOKSendsTheChoices)
{
    THsMsgReplyLockItem granted;
    granted.m_iResult = 0;
    // The confirmed height ends the item's control.
    THsMsgReplyConfirmItemDirHeight confirmed;
    confirmed.m_iFlag = 1;
    ASSERT_NO_FATAL_FAILURE(Start(EnterAsViceOwnerOn(THsMsgAskBuyHouseUnlock::GetStaticTypeID()) + EditModeGranted() +
                                  ReplyLine(THsMsgAskLockItem::GetStaticTypeID(), granted) +
                                  ReplyLine(THsMsgConfirmItemDirHeight::GetStaticTypeID(), confirmed)));
    ASSERT_NO_FATAL_FAILURE(EnterEditMode());
    auto lock = [&]
    {
        m_pHouses->AskLockItem(3, 1, kChairIndex);
        return Run([&] { return (bool)m_pPanel->IsOpened(); });
    };
    ASSERT_TRUE(lock()) << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(m_pPanel->IsVisible());
    EXPECT_EQ(1, m_pUI->IsLockMode());
    EXPECT_EQ(GUiPoint(400, 300), m_pPanel->Rect().TopLeft());
    EXPECT_EQ("7", Str(m_pPanel->GetLockText()->Text()));
    EXPECT_EQ("Hero", Str(m_pPanel->GetOwnerText()->Text()));
    EXPECT_TRUE(m_pPanel->GetSellOption()->IsVisible()) << "the own item in a house that sells";
    EXPECT_FALSE(m_pPanel->GetPriceEdit()->IsVisible());

    // Up, "Sell" and a typed price; letters and an eighth digit are not taken.
    EXPECT_EQ(1, m_pPanel->OnLClick(m_pPanel->GetUpButton()));
    EXPECT_TRUE(m_pPanel->IsOpened());
    m_pPanel->OnLClick(m_pPanel->GetSellOption());
    EXPECT_TRUE(m_pPanel->GetPriceEdit()->IsVisible());
    EXPECT_TRUE(m_pPanel->GetChargeCaption()->IsVisible());
    EXPECT_EQ(1, m_pPanel->GetUseState());
    GUiSystem::Focus(m_pPanel->GetPriceEdit());
    m_pPanel->GetPriceEdit()->Text(GUtString());
    Type("ab123456789");
    EXPECT_EQ("1234567", Str(m_pPanel->GetPriceEdit()->Text()));
    m_pPanel->GetPriceEdit()->Text(GUtString());
    Type("0012");
    EXPECT_EQ(12, m_pPanel->GetPrice());
    m_pPanel->OnLClick(m_pPanel->GetOKButton());
    EXPECT_FALSE(m_pPanel->IsOpened());
    EXPECT_FALSE(m_pPanel->IsVisible());
    EXPECT_EQ(0, m_pUI->IsLockMode());
    ASSERT_TRUE(Run([&] { return Seen("region recv 11537 use=1 price=12 rights=0") && !m_pHouses->GetControlItem(); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 11535 height=1 dir=0 right=1 last=0")) << ::testing::PrintToString(m_Seen);

    // Rotate, Down and change owner leave it open; Cancel and put back close it.
    const struct
    {
        const char* pName;
        GUiTouch* (TCtUiHouseItemEdit::*button)() const;
        bool bCloses;
        const char* pSent;
    } kButtons[] = {
        {"rotate", &TCtUiHouseItemEdit::GetRotateButton, false, nullptr},
        {"down", &TCtUiHouseItemEdit::GetDownButton, false, nullptr},
        {"cancel", &TCtUiHouseItemEdit::GetCancelButton, true, "region recv 11534"},
        {"put back", &TCtUiHouseItemEdit::GetPutBackButton, true, "region recv 11559"},
        // The item leaves control here: the cancel after it only closes.
        {"change owner", &TCtUiHouseItemEdit::GetChangeOwnerButton, false, "region recv 11611"},
        {"cancel", &TCtUiHouseItemEdit::GetCancelButton, true, nullptr},
    };
    for (const auto& b : kButtons)
    {
        if (!m_pPanel->IsOpened())
            ASSERT_TRUE(lock()) << b.pName;
        EXPECT_EQ(1, m_pPanel->OnLClick((m_pPanel->*b.button)())) << b.pName;
        EXPECT_EQ(!b.bCloses, (bool)m_pPanel->IsOpened()) << b.pName;
        EXPECT_EQ(b.bCloses ? 0 : 1, m_pUI->IsLockMode()) << b.pName;
        if (b.pSent)
            EXPECT_TRUE(Run([&] { return Seen(b.pSent); })) << b.pName << " " << ::testing::PrintToString(m_Seen);
    }

    // Another screen switched lock mode off meanwhile: the panel says so and closes all the same.
    ASSERT_TRUE(lock());
    m_pUI->SetLockMode(0);
    LogCapture log;
    m_pPanel->Close();
    EXPECT_FALSE(m_pPanel->IsOpened());
    bool bWarned = false;
    for (const auto& m : log.Messages())
        bWarned |= m.iType == 1 && m.sTitle == "HOUSEUI" &&
                   m.sText == "TCtUiHouseItemEdit::Close() why uisystem was not in lock mode";
    EXPECT_TRUE(bWarned);
    log.Clear();
    m_pPanel->Close();
    EXPECT_TRUE(log.Messages().empty()) << "a closed panel does nothing";
}

TEST_F(HouseEditScreensNetTest, TheBackgroundListSelectsScrollsAndPicksUpWhatTheHouseStillKeeps)
{
    THsMsgInitializeBackgroundItems init;
    init.m_iHouseIndex = 3;
    for (int i = 0; i < 25; ++i)
    {
        CHouseBackgroundItem item;
        item.GetRecord().m_iUniqueID = 100 + i;
        item.GetRecord().m_iItemNo = qmtest::house::kLamp;
        item.GetRecord().m_iCount = i + 1;
        init.mBackgroundItems.push_back(item);
    }
    THsMsgRemoveBackgroundItem gone;
    gone.m_iHouseIndex = 3;
    gone.mBackgroundItems = {init.mBackgroundItems[7]};
    ASSERT_NO_FATAL_FAILURE(Start(SendLine(0, init) +
                                  EnterAsViceOwnerOn(THsMsgAskBuyHouseUnlock::GetStaticTypeID()) + EditModeGranted() +
                                  ReplyLine(THsMsgAskDelItem::GetStaticTypeID(), gone)));
    ASSERT_TRUE(Run([&] { return House(3)->GetBackgroundItems().GetCount() == 25; }));
    ASSERT_NO_FATAL_FAILURE(EnterEditMode());
    ASSERT_TRUE(m_pList->IsVisible());
    EXPECT_EQ(GUiPoint(408, 288), m_pList->Rect().TopLeft());
    EXPECT_FALSE(m_pList->CanBeCloseByESC());
    EXPECT_EQ("25", Str(m_pList->GetTotal()->Text()));
    EXPECT_EQ(13, m_pList->GetScrollBar()->MaxValue());

    // Scrolled past the end: the rows come from the largest top.
    m_pList->GetScrollBar()->CurValue(20);
    m_pList->Refresh();
    EXPECT_EQ(13u, m_pList->GetTop());
    EXPECT_EQ(13, m_pList->GetScrollBar()->CurValue());
    EXPECT_EQ("25", Str(m_pList->GetCount(11)->Text()));
    m_pList->GetScrollBar()->CurValue(4);
    m_pList->Refresh();

    // Row 3 (item 107) selected; one row further down the bar follows it to row 2; scrolled out it hides.
    m_pList->OnLClick(m_pList->GetName(3));
    EXPECT_EQ(107u, m_pList->GetSelection());
    EXPECT_EQ(24 + 14 * 3, m_pList->GetSelectView()->LY());
    EXPECT_TRUE(m_pList->GetName(3)->HighLight());
    m_pList->GetScrollBar()->CurValue(5);
    m_pList->Refresh();
    EXPECT_TRUE(m_pList->GetSelectView()->IsVisible());
    EXPECT_EQ(24 + 14 * 2, m_pList->GetSelectView()->LY());
    EXPECT_FALSE(m_pList->GetName(3)->HighLight());
    m_pList->GetScrollBar()->CurValue(8);
    m_pList->Refresh();
    EXPECT_FALSE(m_pList->GetSelectView()->IsVisible());
    EXPECT_EQ(107u, m_pList->GetSelection());

    m_pList->OnLClick(m_pList->GetPickUpButton());
    EXPECT_TRUE(Run([&] { return Seen("region recv 11613 house=3 key=107"); })) << ::testing::PrintToString(m_Seen);

    // The server takes item 107 away: the selection goes and a pick-up asks nothing.
    m_pHouses->AskDelItem();
    ASSERT_TRUE(Run([&] { return House(3)->GetBackgroundItems().GetCount() == 24; }));
    EXPECT_EQ(0u, m_pList->GetSelection());
    EXPECT_EQ("24", Str(m_pList->GetTotal()->Text()));
    m_pList->OnLClick(m_pList->GetPickUpButton());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(1, Count("region recv 11613 house=3 key=107"));
}

TEST_F(HouseEditScreensNetTest, TheBackgroundListShowsOnlyWhileTheListHoldsItemsAndSelectsOnlyListedRows)
{
    ASSERT_NO_FATAL_FAILURE(Start(EnterAsViceOwnerOn(THsMsgAskBuyHouseUnlock::GetStaticTypeID()) + EditModeGranted()));
    ASSERT_NO_FATAL_FAILURE(EnterEditMode());
    CHouseBackgroundItemList& list = House(3)->GetBackgroundItems();
    const struct
    {
        int iItems;
        bool bShown;
        int iMax;
        bool bScroll;
    } kCases[] = {{0, false, -1, false}, {12, true, -1, false}, {13, true, 1, true}, {1, true, -1, false}};
    for (const auto& c : kCases)
    {
        list.Clear();
        for (int i = 0; i < c.iItems; ++i)
        {
            auto* p = new CHouseBackgroundItem;
            p->GetRecord().m_iUniqueID = 200 + i;
            p->GetRecord().m_iItemNo = qmtest::house::kChair;
            p->GetRecord().m_iCount = 1;
            list.AddItem(p);
        }
        for (int iTimes = 0; iTimes < 2; ++iTimes)
        {
            if (iTimes == 0)
                m_pList->Open(House(3));
            else
                m_pList->Refresh();
            EXPECT_EQ(c.bShown, (bool)m_pList->IsVisible()) << c.iItems;
            EXPECT_EQ(c.bScroll, (bool)m_pList->GetScrollBar()->IsVisible()) << c.iItems;
            if (c.iMax >= 0)
                EXPECT_EQ(c.iMax, m_pList->GetScrollBar()->MaxValue()) << c.iItems;
            for (int r = 0; r < TCtUiHouseBackgroundItemList::kRows; ++r)
                EXPECT_EQ(r < c.iItems, (bool)m_pList->GetName(r)->IsVisible()) << c.iItems << " row " << r;
        }
    }
    // One item: a click on an empty row selects nothing.
    m_pList->OnLClick(m_pList->GetName(5));
    EXPECT_EQ(0u, m_pList->GetSelection());
    m_pList->OnLClick(m_pList->GetCount(0));
    EXPECT_EQ(0u, m_pList->GetSelection()) << "the count column selects nothing";
    m_pList->OnLClick(m_pList->GetName(0));
    EXPECT_EQ(200u, m_pList->GetSelection());
}
