/*
 * Stands in for the surroundings of the house system, so that tests can drive it by messages and
 * compare strings. The system calls its virtual hooks; the stub answers them from public members
 * that a test sets beforehand and appends a line for most calls. The fixture owns the world, the
 * client and the stub, and its steps run in the order InstallHouseSys (if needed), Start, Enter.
 * Lines pile up until Clear is called, which Start and Enter do at their end.
 */
#pragma once
// A house system over the small housing world whose link, texts, screens, players and clock are
// recorded: requests by type and by their fields, texts with their channel, screens and dialogs as
// events. House 3 stands on its plot, owned by the own player (object 5, account 900).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "support/HouseWorld.h"

namespace qmtest::house
{
class HouseSystemStub : public TCtHouseSystem
{
  public:
    // The region is borrowed and must outlive the stub.
    HouseSystemStub(GDsApp* pApp, MSnSpace* pRegion) : TCtHouseSystem(pApp), m_pRegion(pRegion)
    {
        // The same id as the owner in OwnHouseRecord and the object id in the fixture's common
        // data; the three have to change together.
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
    }
    using TCtHouseSystem::_CheckOwner;

    // Grows by one with each sent request, in sending order. Its indices match those of
    // m_vRequests as long as Record is not used.
    std::vector<int> m_vSent;
    // One line per request: its type and the fields the tests look at.
    std::vector<std::string> m_vRequests;
    std::vector<std::string> m_vEvents;
    // Text, slash, kind: the text "full" with kind 3 is kept as "full/3".
    std::vector<std::string> m_vTexts;
    // Texts by string id; for an id not listed here the caller's default text is used.
    std::map<int, std::string> m_mapStrings;
    // Players by object id, borrowed from the test, which keeps them alive. An unlisted id gives
    // null, as for a player out of sight.
    std::map<int, TPrPlayer*> m_mapPlayers;
    std::unique_ptr<TPrPlayer> m_pMe = std::make_unique<TPrPlayer>();
    // The server time the system reads; it moves only when a test changes it.
    unsigned m_uNow = 0;
    // The result of _RegionUpdateClass. The class is written even when this is FALSE, so a caller
    // has to go by the result.
    BOOL m_bRegionRow = TRUE;
    // Matches the default update row (2, 11, 1) that InstallHouseSys in HouseWorld.cpp writes;
    // another value needs a row of its own.
    int m_iUpdateClass = 11;
    // Read and written by the cursor hooks, so the system gets back the type it set last.
    int m_iCursor = 1;
    // What _StartBackgroundPlacement returns, to let a test choose the outcome of a placement.
    int m_iPlaceResult = 0;

    // Adds a line to the requests alone, without a type in m_vSent, so that other test helpers can
    // place their lines in the same sequence.
    void Record(const std::string& s) { m_vRequests.push_back(s); }

  protected:
    BOOL _SendRequest(GUtMsg& msg) override;
    GUtString _GameString(int iID, const char* pDefault) override
    {
        auto it = m_mapStrings.find(iID);
        return it == m_mapStrings.end() ? GUtString(pDefault) : GUtString(it->second.c_str());
    }
    void _AddMessage(const GUtString& s, int iKind) override
    {
        m_vTexts.push_back(std::string(s.c_str()) + "/" + std::to_string(iKind));
    }
    void _ShowMainScreen(BOOL b) override { m_vEvents.push_back(b ? "main shown" : "main hidden"); }
    void _AskConfirm(const GUtString& s) override { m_vEvents.push_back(std::string("ask ") + s.c_str()); }
    TPrPlayer* _GetPlayer(int iOID) override
    {
        auto it = m_mapPlayers.find(iOID);
        return it == m_mapPlayers.end() ? nullptr : it->second;
    }
    void _PlayMusic(int i, int iMode) override
    {
        m_vEvents.push_back("play " + std::to_string(i) + " " + std::to_string(iMode));
    }
    void _SwitchMusic(BOOL) override {}
    void _UnlockControl(const char* p) override { m_vEvents.push_back(std::string("unlock ") + p); }
    MSnSpace* _RegionSpace() override { return m_pRegion; }
    SPySystem* _ScriptHost() override { return nullptr; }
    int _RegisterScripts(SPySystem*) override { return 0; }
    TPrPlayer* _Me() override { return m_pMe.get(); }
    // A container means "in", null means "out". Only the own player is "me"; another pointer, null
    // included, is "other".
    void _MovePlayerGrid(TPrPlayer* p, THsHouseContainer* pContainer) override
    {
        m_vEvents.push_back(std::string(p == m_pMe.get() ? "me" : "other") + (pContainer ? " in" : " out"));
    }
    int64_t _ServerTime() override { return m_uNow; }
    BOOL _RegionUpdateClass(int& iClass) override
    {
        iClass = m_iUpdateClass;
        return m_bRegionRow;
    }
    void _ShowStyleSelect(int iSize, int iMode, int iIndex, int iLevel) override
    {
        m_vEvents.push_back("style select " + std::to_string(iSize) + " " + std::to_string(iMode) + " " +
                            std::to_string(iIndex) + " " + std::to_string(iLevel));
    }
    void _OpenUpdateWindow(int iHouse, int iSize) override
    {
        m_vEvents.push_back("update window " + std::to_string(iHouse) + " " + std::to_string(iSize));
    }
    // Reads the limit from the house itself, so the house must not be null.
    void _ShowHouseLimitTime(TCtHouse* pHouse) override
    {
        m_vEvents.push_back("limit time " + std::to_string(pHouse->GetLimitTime()));
    }

    void _ShowItemTip(TCtHouseItem* pItem, BOOL bShow, int iX, int iY) override
    {
        m_vEvents.push_back("tip " + std::to_string(pItem->GetItemID()) + " " + std::to_string(bShow) + " " +
                            std::to_string(iX) + " " + std::to_string(iY));
    }
    void _DeleteHouseItemTip() override { m_vEvents.push_back("tip deleted"); }
    void _ShowPopupMenu(int iKey, int iKind, int iX, int iY) override
    {
        m_vEvents.push_back("menu " + std::to_string(iKey) + " " + std::to_string(iKind) + " " +
                            std::to_string(iX) + " " + std::to_string(iY));
    }
    void _ShowItemDoc(const TIsItemRecord& r) override;
    void _ShowNumberDialog() override { m_vEvents.push_back("number dialog"); }
    void _SetNumberRange(int iMin, int iMax) override
    {
        m_vEvents.push_back("range " + std::to_string(iMin) + " " + std::to_string(iMax));
    }
    // Lines are joined by single spaces: "a", "" and "b" give "board a  b" with two spaces, and no
    // lines give just "board".
    void _OpenBroadCastEditor(const std::vector<GUtString>& vLines) override
    {
        std::string s = "board";
        for (const GUtString& line : vLines)
            s += std::string(" ") + line.c_str();
        m_vEvents.push_back(s);
    }

    void _SetKickOutButton(BOOL b) override { m_vEvents.push_back("button " + std::to_string(b)); }
    void _EnablePick(BOOL b) override { m_vEvents.push_back("pick " + std::to_string(b)); }
    int _CursorType() override { return m_iCursor; }
    void _SetCursorType(int i) override
    {
        m_iCursor = i;
        m_vEvents.push_back("cursor " + std::to_string(i));
    }
    void _SetMemberOwner(int iOID) override { m_vEvents.push_back("member owner " + std::to_string(iOID)); }
    // Reports the list as shown even when it is empty, which is recorded as "regions" alone.
    BOOL _ShowRegionList(const std::vector<int>& v) override
    {
        std::string s = "regions";
        for (int i : v)
            s += " " + std::to_string(i);
        m_vEvents.push_back(s);
        return TRUE;
    }

    int _StartBackgroundPlacement(TCtHouse*, const CHouseBackgroundItem& item) override
    {
        m_vEvents.push_back("place " + std::to_string(item.GetID()));
        return m_iPlaceResult;
    }
    void _CancelBackgroundPlacement() override { m_vEvents.push_back("cancel placement"); }
    void _RefreshBackgroundList() override { m_vEvents.push_back("list refreshed"); }
    // Sounds leave no line, so expected event lists need not name them; the same holds for
    // _SwitchMusic and _FillEditScreens.
    void _Play2DSound(int) override {}
    void _FillEditScreens(TCtHouse*, int) override {}

  private:
    MSnSpace* m_pRegion;
};

THsHouseRecord OwnHouseRecord(int iIndex);

// Each test gets a fresh world and system, but the system is not started until the test calls
// Start.
class HouseSystemFixture : public ::testing::Test
{
  protected:
    HouseSystemFixture();
    // The list with house 3 and its counts: the system is enabled, nothing recorded.
    void Start();
    // The own player enters house 3 and gets its interior.
    void Enter();
    void Clear();
    // A "housesys" of its own for the style tests (written before the house list).
    void InstallHouseSys(const std::string& sRows);

    // The order of these members matters: the system holds pointers to the client and to the
    // world's region, so it is declared last and destroyed first.
    HouseWorld m_World;
    TCtClient m_Client;
    std::unique_ptr<HouseSystemStub> m_pSystem;
};
} // namespace qmtest::house
