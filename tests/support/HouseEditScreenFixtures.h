#pragma once
// The house edit-mode screens inside a real game stage against the test server: the UI system on the
// recording render device with its recording driver, the small housing world whose growth row of size 2,
// level 0 allows 10 points inside and outside and selling, and requests recorded by field. House 3 belongs
// to another account and lists the own player (Hero, 5002) as vice owner; house 4 is a stranger's.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/House/TCtUiHouseBackgroundItemList.h"
#include "Brookfen/Ui/House/TCtUiHouseItemEdit.h"
#include "Brookfen/Ui/House/TCtUiHouseMain.h"
#include "Brookfen/Ui/House/TCtUiLeaveHouseEditMode.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/GlUiWorld.h"
#include "support/HouseStageFixtures.h"
#include "support/HouseSysRows.h"
#include "support/HouseWorld.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/ServerLines.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace qmtest
{
class HouseEditScreensTest : public StageServerTest
{
  protected:
    enum
    {
        kOwnID = 5002,
        kAccount = 1000001,
        kLimit = 10,
        // The chair inside house 3, placed by the own player: 7 points.
        kChairIndex = 2,
    };

    // The scenario's houses and the given lines; the stage is ready with both houses known.
    void Start(const std::string& sLines)
    {
        ASSERT_TRUE(m_Gl.Start(800, 600, &RecordingRenderSystem));
        MSnDominator::Initialize();
        m_pWorld = std::make_unique<house::HouseWorld>();
        InstallGrowth();
        house::AddPlot(m_pWorld->m_Region, 3, 0.0f);
        house::AddPlot(m_pWorld->m_Region, 4, 400.0f);
        AddWorld();
        m_Factory.m_pRegion = &m_pWorld->m_Region;
        const std::string sWorld = "duration 30\n"
                                   "account alice secret 1000001 305419896\n"
                                   "server 4 1 2 0 Birch\n"
                                   "character 4 Hero\n"
                                   "player 1 5002 30 Hero\n"
                                   "region 17 99\n"
                                   "house 3 5 6001 2000002 0\n"
                                   "house 4 5 7001 3000003 0\n";
        StartStage((sWorld + sLines).c_str(), &m_Factory);
        // The stage's common data stands in for the world's: it takes the chair's row.
        RowWriter chair = ValidItem(house::kChair);
        chair.Set("m_iHsX", 2).Set("m_iHsY", 1).Set("m_iHsZ", 4).Set("m_iHsLockNum", 7).Set("m_iHsSpFunction", 2);
        std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, {chair}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        m_Data.m_iAccountID = kAccount;
        m_Data.m_iOID = kOwnID;
        m_Data.m_sName = "Hero";
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        m_pMe = new TCtMe;
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
        m_pMe->GetAppearanceAttrObj()->m_sCharName = GUtString("Hero");
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(m_pMe));
        m_pHouses = m_Factory.m_pHouses;
        ASSERT_NE(nullptr, m_pHouses);
        m_pUI = m_pStage->GetUISystem();
        ASSERT_NE(nullptr, m_pUI);
        m_pBar = Screen<TCtUiHouseMain>(TCTGAMEUISYSTEM_HOUSEMAIN);
        m_pPanel = Screen<TCtUiHouseItemEdit>(TCTGAMEUISYSTEM_HOUSEITEMEDIT);
        m_pWindow = Screen<TCtUiLeaveHouseEditMode>(TCTGAMEUISYSTEM_HOUSE_LEAVEEDITMODE);
        m_pList = Screen<TCtUiHouseBackgroundItemList>(TCtUiHouseBackgroundItemList::kScreenID);
        ASSERT_TRUE(m_pBar && m_pPanel && m_pWindow && m_pList);
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(Run([&] { return m_pStage->IsClientReady() && m_pHouses->GetHouse(4) && BackpackIn(*m_pStage); }));
        ASSERT_FALSE(m_pHouses->IsHousingOff());
    }
    void TearDown() override
    {
        m_pStage.reset();
        StageServerTest::TearDown();
        m_pWorld.reset();
        m_Gl.Stop();
    }
    // More of the world for a deriving fixture, before the stage starts.
    virtual void AddWorld() {}
    // The world's style tables again, with the growth row of the test server's houses.
    virtual void InstallGrowth()
    {
        house::InstallHouseSys(m_pWorld->m_Folder.Path() + "/housesys_edit",
                               {housesys::Growth(2, 0, 500).Set("inside", kLimit).Set("outside", kLimit).Set("sell", 1)});
    }

    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    template <class T> T* Screen(int iID) { return dynamic_cast<T*>(m_pUI->Get(iID)); }
    TCtHouse* House(int i) { return m_pHouses->GetHouse(i); }
    int Count(const std::string& s) const { return (int)std::count(m_Seen.begin(), m_Seen.end(), s); }
    // A request the house system sends as it is asked, answered by nothing else in these scenarios: once
    // the server records it, all the client sent before it was recorded too.
    bool Fence()
    {
        const int n = Count("region recv 11576");
        m_pHouses->AskItemUseFinish();
        return Run([&] { return Count("region recv 11576") > n; });
    }

    // A chair placed by the own player at cell (1, 1).
    static THsHouseItemRecord Chair(int iIndex)
    {
        THsHouseItemRecord r = house::ItemRecord(house::kChair, iIndex, 1, 1);
        r.m_iPlacerID = kOwnID;
        r.m_iPlacerAccount = kAccount;
        return r;
    }
    // Lines by which the request iTrigger lets the own player into house 3 as its vice owner, with the
    // chair inside.
    static std::string EnterAsViceOwnerOn(int iTrigger)
    {
        THsMsgSendViceOwnerList vices;
        vices.m_iHouseIndex = 3;
        vices.m_vViceOwners = {{kOwnID, kAccount, "Hero"}};
        THsMsgAskEnterHouseRes enter;
        enter.m_iResult = 1;
        enter.m_iHouseIndex = 3;
        THsMsgHouseInsideInit inside;
        inside.m_iHouseIndex = 3;
        inside.m_iInsideSpace = house::kInsideKey;
        inside.m_vItems = {Chair(kChairIndex)};
        return ReplyLine(iTrigger, vices) + ReplyLine(iTrigger, enter) + ReplyLine(iTrigger, inside);
    }
    // The edit mode granted for every request.
    static std::string EditModeGranted()
    {
        THsMsgReplyEnterItemEditMode granted;
        granted.m_iFlag = 1;
        return ReplyLine(THsMsgAskEnterItemEditMode::GetStaticTypeID(), granted);
    }
    // In house 3 with the edit mode on.
    void EnterEditMode()
    {
        m_pHouses->AskBuyHouseUnlock();
        ASSERT_TRUE(Run([&] { return m_pHouses->GetPlayerHouseID() == 3 && House(3)->GetInside(); }))
            << ::testing::PrintToString(m_Seen);
        m_pBar->OnLClick(m_pBar->GetEditModeButton());
        ASSERT_TRUE(Run([&] { return m_pHouses->IsInEditMode() == TRUE; })) << ::testing::PrintToString(m_Seen);
    }
    // The frame each of the four mouse states shows.
    static std::vector<int> Look(GUiView* p)
    {
        std::vector<int> v;
        for (int iState : {GUiObject_ST_IDLE, GUiObject_ST_IDLE_CHECK, GUiObject_ST_MOUSE_IN, GUiObject_ST_MOUSE_IN_CHECK})
            v.push_back(p->GetImageSequence(iState).Row());
        return v;
    }
    static std::string Str(const GUtString& s) { return s.c_str(); }

    GlUiWorld m_Gl;
    std::unique_ptr<house::HouseWorld> m_pWorld;
    HouseStageFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    RegionHouses* m_pHouses = nullptr;
    TCtGameUiSystem* m_pUI = nullptr;
    TCtMe* m_pMe = nullptr;
    TCtUiHouseMain* m_pBar = nullptr;
    TCtUiHouseItemEdit* m_pPanel = nullptr;
    TCtUiLeaveHouseEditMode* m_pWindow = nullptr;
    TCtUiHouseBackgroundItemList* m_pList = nullptr;
};
} // namespace qmtest
