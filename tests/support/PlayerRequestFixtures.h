/*
 * Runs the real player system's message handling and requests while its outside effects are turned
 * into text. RecordingPlayers overrides the hooks to the stage, screens, sound and network:
 * outgoing messages go to sent as strings made by Describe, chat lines to lines, and other effects
 * to calls. PlayerRequestTest points the global common data at its own object for the length of a
 * test and gives the universe a floor. A test usually calls AddMe, adds the screens it needs,
 * delivers a message or makes a request, then compares the recorded strings.
 */
#pragma once
// A player system whose stage, screens, sends and avatar hand-over points are recorded, with an own
// avatar standing in a real universe.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "KLib/Math/GMhMatrix.h"
#include "WLib/MSnUniverse.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qmtest
{
// The own player's values a switch to robot form checks: both robot parts worn, a full EP share, attribute
// 8 and HP above 0.
inline void ReadyForRobotSwitch(TPrPersonalAttrObj* p)
{
    // The fields are written directly, so a test can call this first and then spoil a single value
    // to check one condition alone.
    p->m_iRobotEquipID[0] = 8001;
    p->m_iRobotEquipID[1] = 8002;
    p->m_iPCOnlyAttr[17] = 100;
    p->m_iPCOnlyAttr[9] = 100;
    p->m_iPCOnlyAttr[8] = 50;
    p->m_iHP = 50;
}

using Calls = std::vector<std::string>;

// A screen that only holds its slot and tells when it is opened.
class PlainScreen : public TCtUiLimitGauge
{
  public:
    // pCalls is borrowed and must outlive the screen; with null the screen records nothing. sName
    // is the text that follows "open " or "switch " in the record.
    explicit PlainScreen(Calls* pCalls = nullptr, std::string sName = "")
        : TCtUiLimitGauge(0, 0, 20, 20, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, nullptr), m_pCalls(pCalls), m_sName(std::move(sName))
    {
    }
    void OnUiOpen() override
    {
        if (m_pCalls)
            m_pCalls->push_back("open " + m_sName);
    }
    // Records the request and reports 1 without running the base class's switch, so this call does
    // not itself change whether the screen is shown.
    int UIOnOffSwitch() override
    {
        if (m_pCalls)
            m_pCalls->push_back("switch " + m_sName);
        return 1;
    }
    Calls* m_pCalls;
    std::string m_sName;
};

// An own avatar whose stops, cancels and poses are written down instead of carried out. They share
// one list, so a test can check their order, for example "stop 0" before "cancel".
class RecordingMe : public TCtMe
{
  public:
    // The id has to equal the common data's m_iOID for this to stand for the own player; AddMe
    // passes kOwn for both.
    explicit RecordingMe(int iOID) { GetAppearanceAttrObj()->m_iPlayerOID = iOID; }
    void StopMove(int iMode) override { calls.push_back("stop " + std::to_string(iMode)); }
    void CancelAttack() override { calls.push_back("cancel"); }
    int IsUsingSkill() override { return m_bUsingSkill; }
    void Pose(int iPose, int, int, bool, bool) override { calls.push_back("pose " + std::to_string(iPose)); }
    // Opens the inherited multiplier to tests for reading.
    float PoseMultiplier() const { return m_fPoseMultiplier; }
    Calls calls;
    // Set by a test to choose what IsUsingSkill answers.
    int m_bUsingSkill = 0;
};

// Turns a message into one comparable line: its type id, then the chosen fields, each after a
// space. A region change for player 100 to region 7 through portal 3 reads "<type id> 100 7 3". A
// message class without a branch gives only its type id, so a test that cares about its fields
// needs a new branch here.
inline std::string Describe(GUtMsg* p)
{
    std::string s = std::to_string(p->GetTypeID());
    auto add = [&s](int v) { s += " " + std::to_string(v); };
    // The first matching cast wins. A class derived from another one listed here must be tested
    // before its base, or the base's branch would take it.
    if (auto* m = dynamic_cast<TPrMsgPlayerPosFace*>(p))
    {
        add(m->m_iOID);
        add(m->m_iSpaceID);
        s += m->m_bHasPos ? " pos" : " -";
        // The direction is written only together with a position, so a message without one reads "
        // -" here, with no number after it.
        if (m->m_bHasPos)
            add(m->m_iDir);
        // Only the presence of a pet position is noted, not its value.
        s += m->m_bHasPetPos ? " pet" : " -";
    }
    else if (auto* m = dynamic_cast<TPrMsgChangeRgn*>(p))
        add(m->m_iOID), add(m->m_iRegionID), add(m->m_iPortalID);
    else if (auto* m = dynamic_cast<TPrMsgSendLoginCodeInfo*>(p))
        add(m->m_iOID), add(m->m_iLoginCode);
    else if (auto* m = dynamic_cast<TPrMsgTakeOffEquipment*>(p))
        add(m->m_iOID), add(m->m_iItemID), add(m->m_iRow), add(m->m_iColumn), add(m->m_iPage);
    else if (auto* m = dynamic_cast<TPrMsgWearEquipment*>(p))
        add(m->m_iOID), add(m->m_iEquipKind), add(m->m_iItemID), add(m->m_iItemNo);
    else if (auto* m = dynamic_cast<TPrMsgAskAddPoint*>(p))
        add(m->m_iAttrIndex);
    else if (auto* m = dynamic_cast<TPrMsgChangeNickname*>(p))
        s += " " + std::string(m->m_sNickname.c_str()), add(m->m_iFlag);
    else if (auto* m = dynamic_cast<TPrMsgSendItemCardSN*>(p))
        add(m->m_iOID), s += " " + std::string(m->m_sCardSN.c_str()) + " [" + m->m_sCardExtra.c_str() + "]";
    else if (auto* m = dynamic_cast<TPrMsgFindOldPlayerCondition*>(p))
        add(m->m_iOID), add(m->m_iSearchKind), add(m->m_iMinLevel), add(m->m_iMaxLevel),
            add(m->m_iSearchOption);
    else if (auto* m = dynamic_cast<TPrMsgResetAttrValue*>(p))
        for (int v : m->m_aiValue)
            add(v);
    else if (auto* m = dynamic_cast<TPrMsgChannelSetting*>(p))
        for (int v : m->m_aiChannelSwitch)
            add(v);
    else if (auto* m = dynamic_cast<TPrMsgAskChangeForm*>(p))
        add(m->m_iOID), add(m->m_iFormType);
    else if (auto* m = dynamic_cast<TPrMsgAskSynthesis*>(p))
        add(m->m_iParam1), add(m->m_iParam2);
    else if (auto* m = dynamic_cast<TPrMsgRefleshLoginBonus*>(p))
        add(m->m_iOID), add(m->m_iAccountID);
    else if (auto* m = dynamic_cast<TPrMsgAskFixRobotEquipment*>(p))
        add(m->m_iPart);
    else if (auto* m = dynamic_cast<TPrMsgActiveEquipment*>(p))
        add(m->m_iOID), add(m->m_iSlot);
    else if (auto* m = dynamic_cast<TPrMsgAskSetLimitOverSkill*>(p))
        add(m->m_iOID), add(m->m_iChoice);
    else if (auto* m = dynamic_cast<TPrMsgChangePoseState*>(p))
        add(m->m_iOID), add(m->m_iPoseState);
    else if (auto* m = dynamic_cast<TPrMsgAskGotoHouseRgn*>(p))
        add(m->m_iHouseRgnID);
    return s;
}

// The hooks return what the public fields hold, and those start out empty or null. A test
// therefore supplies just the parts its request touches.
class RecordingPlayers : public TCtPlayerSystem
{
  public:
    RecordingPlayers() : TCtPlayerSystem(nullptr) {}
    void _AddMessage(const GUtString& s, int iType) override { lines.push_back({s.c_str(), iType}); }
    BOOL _Send(GUtMsg* p, GDsStub*) override
    {
        // Described at once, so the record does not depend on how long the message lives. The
        // pointer is neither kept nor deleted here.
        sent.push_back(Describe(p));
        // Each send reports success, so code that runs after a successful send is run as well.
        return TRUE;
    }
    TCtGameStage* _GameStage() override { return nullptr; }
    TCtUiBase* _GetScreen(int iID) override
    {
        auto it = screens.find(iID);
        // An id that was never added gives null, which is how a test plays the case of a missing
        // screen.
        return it == screens.end() ? nullptr : it->second;
    }
    MSnSpace* _Universe() override { return pUniverse; }
    TCt3DControl* _3DControl() override { return p3DControl; }
    TCtPet* _ReportingPet() override { return pPet; }
    void _SetSimMoveFace(TCtPlayer*, int iDir) override
    {
        calls.push_back("sim face " + std::to_string(iDir));
    }
    void _PlaySound(int iSound, const float* pfPos) override
    {
        // A null position gives "sound 5", any other "3d sound 5"; the coordinates are not
        // recorded.
        calls.push_back((pfPos ? "3d sound " : "sound ") + std::to_string(iSound));
    }
    TCtMonsterSystem* _MonsterSystem() override { return pMonsters; }
    TCtNPCSystem* _NPCSystem() override { return pNPCs; }
    int _ShowCityView(const GUtString& sCity, const GUtString& sFile, int iHouse, int iNonHouse) override
    {
        calls.push_back("city " + std::string(sCity.c_str()) + " " + sFile.c_str() + " " +
                        std::to_string(iHouse) + " " + std::to_string(iNonHouse));
        return 1;
    }
    int _IsDebugInfoOn() override { return bDebugInfo; }
    int _RobotSwitchCoolDown() override { return iCoolDown; }
    void _SetSFX(TCtCreature*, const GUtString& sName, int iSlot, int) override
    {
        calls.push_back("sfx " + std::string(sName.c_str()) + " " + std::to_string(iSlot));
    }
    void _ShowHitBound(TCtCreature*, BOOL bShow) override
    {
        calls.push_back("hit bound " + std::to_string(bShow));
    }
    BOOL _HasItemSystem() override { return TRUE; }
    int _CanPlaceItem(int, int iRow, int iColumn, int iPage) override
    {
        // Exactly one place is free. Row and column are packed as row * 10 + column, so page 2,
        // row 1, column 3 matches freePlace {2, 13}. Columns must stay below 10, since row 0,
        // column 10 would look like row 1, column 0. The starting value {-1, -1} matches no place
        // with non-negative numbers.
        return freePlace == std::make_pair(iPage, iRow * 10 + iColumn) ? 1 : 0;
    }
    const TSnSceneFNTableEntry* _SceneRow(int iRegionID) override
    {
        auto it = rows.find(iRegionID);
        // Points into the map, so the row stays valid until the test erases it.
        return it == rows.end() ? nullptr : &it->second;
    }
    void _NotifyBackpackChanged(TCtUiBase*, int iFlag) override
    {
        calls.push_back("backpack " + std::to_string(iFlag));
    }
    void _SetWaitReply(TCtUiBase* p, int iWait) override
    {
        // The screen is named by its id in the map, or -1 when it is not registered there.
        calls.push_back("wait " + std::to_string(Id(p)) + " " + std::to_string(iWait));
    }
    void _RefreshFixInfo(TCtUiBase*) override { calls.push_back("fix info"); }
    void _SetFormList(TCtUiBase*, const std::map<int, std::pair<int, float>>& forms) override
    {
        // Only the number of forms is recorded, not their ids or times.
        calls.push_back("forms " + std::to_string(forms.size()));
    }
    void _UpdateLimitGauge(TCtUiBase*) override { calls.push_back("gauge"); }
    void _SetOldPlayerList(TCtUiBase*, int iCount, const int* piOID, const GUtString* psName, const int*,
                           const int*) override
    {
        // Only the first player is written out, and it is read whatever iCount says, so both
        // arrays need at least one entry.
        calls.push_back("old list " + std::to_string(iCount) + " " + std::to_string(piOID[0]) + " " +
                        psName[0].c_str());
    }
    void _ShowTextDialog(const GUtString& sLabel, TCtUiCBInterFace* pReceiver, BOOL bModal,
                         const GUtString& sDefault, int iMax) override
    {
        // Reads as "dialog label|default|12 1 me" for a modal dialog with a limit of 12. The last
        // word tells whether this player system is the one that receives the answer.
        calls.push_back("dialog " + std::string(sLabel.c_str()) + "|" + sDefault.c_str() + "|" +
                        std::to_string(iMax) + " " + std::to_string(bModal) +
                        (pReceiver == this ? " me" : " other"));
    }
    void _SetExclusiveUI(int iScreen) override { calls.push_back("exclusive " + std::to_string(iScreen)); }
    void _OpenMoneyBank(TCtUiBase*, const GUtString& s) override
    {
        calls.push_back("bank open " + std::string(s.c_str()));
    }
    void _UpdateMoneyBank(TCtUiBase*, const GUtString& s) override
    {
        calls.push_back("bank update " + std::string(s.c_str()));
    }
    void _SetLoginBonus(TCtUiBase*, int v) override { calls.push_back("bonus bar " + std::to_string(v)); }
    void _SetAskBonusResult(TCtUiBase*, int a, int b) override
    {
        calls.push_back("ask bonus " + std::to_string(a) + " " + std::to_string(b));
    }
    void _SetReceiveBonusResult(TCtUiBase*, int a, int b) override
    {
        calls.push_back("receive bonus " + std::to_string(a) + " " + std::to_string(b));
    }
    void _OpenSynthesis(TCtUiBase*) override { calls.push_back("synthesis open"); }
    void _ShowSynthesisResult(TCtUiBase*, int r) override
    {
        calls.push_back("synthesis " + std::to_string(r));
    }
    void _OpenFormatting(TCtUiBase*, int t) override { calls.push_back("formatting " + std::to_string(t)); }

    // Searches the map backwards from screen to id. A screen registered under several ids is
    // reported with the lowest, as the map is walked in ascending order.
    int Id(TCtUiBase* p) const
    {
        for (const auto& e : screens)
            if (e.second == p)
                return e.first;
        return -1;
    }
    // Adds a plain screen under the id; shown or not.
    PlainScreen* AddScreen(int iID, BOOL bShown, const std::string& sName = "")
    {
        // Without a name the id is used, so screen 12 records "open 12". Adding an id again
        // redirects the map to the new screen, while the old one stays alive in owned and pointers
        // to it remain valid.
        owned.push_back(std::make_unique<PlainScreen>(&calls, sName.empty() ? std::to_string(iID) : sName));
        owned.back()->Visible(bShown, TRUE);
        screens[iID] = owned.back().get();
        return owned.back().get();
    }

    // Each chat line with its message type, in the order added.
    std::vector<std::pair<std::string, int>> lines;
    Calls sent;
    // Shared by the hooks and by the screens from AddScreen, so the order between a screen opening
    // and other effects can be checked.
    Calls calls;
    // Does not own its screens. Those from AddScreen live in owned; any other screen put in here
    // must be kept alive by the test.
    std::map<int, TCtUiBase*> screens;
    std::vector<std::unique_ptr<PlainScreen>> owned;
    std::map<int, TSnSceneFNTableEntry> rows;
    MSnSpace* pUniverse = nullptr;
    TCt3DControl* p3DControl = nullptr;
    TCtPet* pPet = nullptr;
    TCtMonsterSystem* pMonsters = nullptr;
    TCtNPCSystem* pNPCs = nullptr;
    int bDebugInfo = 0;
    int iCoolDown = 0;
    std::pair<int, int> freePlace{-1, -1};
};

// The own avatar 100 in region 7 of a universe, with the common data the requests read.
class PlayerRequestTest : public testing::Test
{
  protected:
    // kOwn serves as both the common data's player id and the avatar's id, so the two always
    // agree.
    enum
    {
        kOwn = 100,
        kRegion = 7,
    };

    // The previous global pointer is saved before the body replaces it, and the destructor puts it
    // back so that later tests do not see this fixture's data.
    PlayerRequestTest() : m_pSaved(g_pCommonData)
    {
        m_Data.m_iOID = kOwn;
        m_Data.m_iSessionKey = 4321;
        m_Data.m_iRegionID = kRegion;
        g_pCommonData = &m_Data;
        m_Players.pUniverse = &m_Universe;
        // A flat floor for the placements to stand on.
        SpaceBuilder b;
        const float e = 400.0f;
        // Four corners at height 0, from -400 to 400 on both axes. The two triangles split the
        // square along the diagonal from vertex 0 to vertex 2.
        b.Vertex(-e, -e, 0).Vertex(e, -e, 0).Vertex(e, e, 0).Vertex(-e, e, 0);
        b.Triangle(0, 0, 1, 2).Triangle(0, 0, 2, 3);
        b.BlockRoom({-e, e, -e, e, -10, 50}, {0, 1}, {}, {}, {{0, 0}});
        b.WithTrees().Into(m_Universe);
    }
    // Runs before the members are destroyed, so the global never points at a dead m_Data.
    ~PlayerRequestTest() override { g_pCommonData = m_pSaved; }

    // Not done by the constructor, so a test can also run without an own avatar. The avatar is
    // registered, hung under the universe and then placed at (10, 20, 0), on the floor built
    // above.
    RecordingMe* AddMe()
    {
        auto* p = new RecordingMe(kOwn);
        EXPECT_TRUE(m_Players.SetMe(p));
        p->ParentNode(&m_Universe);
        Place(p, 10, 20, 0);
        return p;
    }
    static void Place(MSnNode* p, float x, float y, float z)
    {
        GMhM12 m;
        // Elements 9 to 11 of the 12 hold the position; the others stay as the GMhM12 constructor
        // left them.
        m[9] = x;
        m[10] = y;
        m[11] = z;
        p->SetLM(m);
    }
    // Also checks that the player system reports the message as handled. For one that should not
    // return 1, call HandleMsg directly.
    template <class M> void Deliver(M& msg) { EXPECT_EQ(m_Players.HandleMsg(&msg, nullptr), 1); }
    // Only the texts, for tests that do not care about the message type.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> v;
        for (const auto& l : m_Players.lines)
            v.push_back(l.first);
        return v;
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSaved;
    MSnUniverse m_Universe{0};
    // Declared after the universe and the common data, so it is destroyed before them and its
    // pointer to the universe stays good until then.
    RecordingPlayers m_Players;
};
} // namespace qmtest
