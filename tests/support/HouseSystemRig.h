#pragma once
// A house system over the small housing world whose requests are recorded by field ("11535 h2 d1 r3 l0"),
// whose texts, sounds, drags and screens are recorded as lines, and whose own player is object 5 with
// account 900, owner of house 3 (yard chair 4 at (0, 0), lamp 6 at (5, 5), placed by the own player).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "support/HouseWorld.h"

namespace qmtest::house
{
class RigSystem : public TCtHouseSystem
{
  public:
    RigSystem(GDsApp* pApp, MSnSpace* pRegion);
    using TCtHouseSystem::HandleMsg;

    std::vector<std::string> m_vSent;
    std::vector<std::string> m_vEvents;
    std::vector<std::string> m_vTexts;
    std::vector<int> m_vSounds;
    std::map<int, std::string> m_mapStrings;
    std::unique_ptr<TPrPlayer> m_pMe = std::make_unique<TPrPlayer>();
    // The edit screen's choices: use-right level, use state, price, usage rights; -1 keeps the item's.
    int m_aiChoice[4] = {-1, -1, -1, -1};
    THsHouseGrowthInfo m_Growth;
    BOOL m_bGrowth = TRUE;
    // The member window's tab while open, else -1.
    int m_iMemberPage = -1;
    BOOL m_bMainShown = FALSE;
    // Screen id to its state (1 open, 0 closed); unlisted screens do not exist.
    std::map<int, int> m_mapScreens;
    int64_t m_llLocalTime = 0;
    int64_t m_llServerTime = 0;
    BOOL m_bInfoShown = FALSE;
    // The lock window's level; -2 no window.
    int m_iLockLevel = -2;
    int m_iLockHouse = -1;
    BOOL m_bItemLog = FALSE;
    // The own backpack.
    std::vector<TIsItemRecord> m_vBackpack;
    // Also given every request, e.g. to carry it to a server role.
    std::function<void(GUtMsg&)> m_fnOnSend;
    // Screens by id that the default screen seams reach; unlisted screens do not exist.
    std::map<int, TCtUiBase*> m_mapViews;

    // The recorded lines since the last call.
    std::vector<std::string> TakeSent();
    std::vector<std::string> TakeEvents();
    std::vector<std::string> TakeTexts();

  protected:
    BOOL _SendRequest(GUtMsg& msg) override;
    GUtString _GameString(int iID, const char* pDefault) override;
    TCtUiBase* _GetScreen(int iID) override
    {
        auto it = m_mapViews.find(iID);
        return it == m_mapViews.end() ? nullptr : it->second;
    }
    void _AddMessage(const GUtString& s, int iKind) override;
    void _ShowMainScreen(BOOL b) override
    {
        m_bMainShown = b;
        m_vEvents.push_back(b ? "main shown" : "main hidden");
    }
    void _AskConfirm(const GUtString& s) override { m_vEvents.push_back(std::string("ask ") + s.c_str()); }
    TPrPlayer* _GetPlayer(int) override { return nullptr; }
    void _PlayMusic(int, int) override {}
    void _SwitchMusic(BOOL) override {}
    void _UnlockControl(const char*) override {}
    MSnSpace* _RegionSpace() override { return m_pRegion; }
    SPySystem* _ScriptHost() override { return nullptr; }
    int _RegisterScripts(SPySystem*) override { return 0; }
    TPrPlayer* _Me() override { return m_pMe.get(); }
    int _OwnAccount() override { return 900; }
    void _MovePlayerGrid(TPrPlayer*, THsHouseContainer*) override {}
    void _Play2DSound(int i) override { m_vSounds.push_back(i); }
    void _Play2DSoundPlain(int i) override { m_vSounds.push_back(100 + i); }
    void _EditChoices(const TCtHouseItem& item, int aiChosen[4]) override;
    void _CloseItemEdit() override { m_vEvents.push_back("item edit closed"); }
    void _CloseMemberWindow() override;
    void _ShowLeaveEditPoints(int iUsed, int iCapacity) override;
    void _StartDrag(TCtHouseItem*) override { m_vEvents.push_back("drag"); }
    void _EndDrag() override { m_vEvents.push_back("drag end"); }
    void _ShowItemEdit(const GUtString&, const GUtString&, int, int, TCtHouseItem*, TCtHouse*) override
    {
        m_vEvents.push_back("item edit shown");
    }
    const THsHouseGrowthInfo* _GrowthInfo(TCtHouse*) override { return m_bGrowth ? &m_Growth : nullptr; }
    int _FindBackpackItem(int iItemID, TIsItemRecord& out) override;
    TCtHouseItem* _NewPlacedItem(int iItemNo, int iRefine) override;
    void _PutNodeUnder(TCtHouseItem*, float, float, float) override {}
    int _ScreenState(int iID) override;
    int64_t _LocalTime() override { return m_llLocalTime; }
    int64_t _ServerTime() override { return m_llServerTime; }
    void _ShowTextDialog(const GUtString& sLabel, const GUtString& sDefault, int iMaxBytes) override;
    void _ShowHouseInfoPanel(TCtHouse* pHouse, int iFee, int iRemain, int iX, int iY) override;
    BOOL _IsHouseInfoShown() override { return m_bInfoShown; }
    void _UpdateHouseInfoPanel(int iState, int iRemain) override;
    void _HouseTip(TCtHouse* pHouse, int iX, int iY, const GUtString& sLocation) override;
    BOOL _ShowRegionList(const std::vector<int>& vRegions) override;
    int _LockWindowLevel() override { return m_iLockLevel; }
    void _SetLockWindow(int iHouse, int iLevel) override;
    void _ShowLockWindow() override { m_vEvents.push_back("lock window"); }
    BOOL _HasItemLogWindow() override { return m_bItemLog; }
    void _OpenItemLogWindow(int iHouse) override
    {
        m_vEvents.push_back("item log " + std::to_string(iHouse));
    }
    void _FillItemLogWindow(const THsItemLogFields& log) override;
    void _SetItemLogMoney(int iMoney) override { m_vEvents.push_back("log money " + std::to_string(iMoney)); }
    int _MemberPage() override { return m_iMemberPage; }
    void _MemberWindow(int iOp, const GUtString& sName, int iPlayerID) override;
    BOOL _IsMainScreenShown() override { return m_bMainShown; }
    void _OpenBuyQuestion(int iArea) override { m_vEvents.push_back("question " + std::to_string(iArea)); }
    void _ShowStyleSelect(int iSize, int iMode, int iArea, int iLevel) override;
    // Houses whose items have test models (and so scene nodes) and know the own player.
    TCtHouse* _NewHouse(int iSizeType, int iStyleType, int iHouseID, int iOutsideSpace) override;

  private:
    MSnSpace* m_pRegion;
};

// The world, a client and a started system with house 3 built on plot 3 (plot 5 stays empty).
class HouseSystemRig
{
  public:
    HouseSystemRig();
    // The house list and counts arrive; the recorded lines are cleared.
    void Start();
    // The yard's cell (x, y) under the node of the item, as a drag would leave it.
    void DragTo(TCtHouseItem* pItem, int iX, int iY);
    TCtHouseItem* Item(int iIndex);

    HouseWorld m_World;
    TCtClient m_Client;
    std::unique_ptr<RigSystem> m_pSystem;
};
} // namespace qmtest::house
