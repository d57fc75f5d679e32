// Player avatars: the set-up once the appearance is complete, the body and item models, the data
// reactions, the robot/human switch and the cool-downs, against a host that records what reaches the
// screens and the 3D control.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSFXManager.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/effects/EffectUtil.h"
#include "support/RowWriter.h"
#include "KLib/3D/G3DKxUtil.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/Math/GMhMatrix.h"
#include "WLib/MSnUniverse.h"

#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnNode.h"
#include "support/CharacterFixtures.h"
#include "support/EffectFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/GroupFixtures.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ManModelFixtures.h"
#include "support/ScreenCallHost.h"
#include "support/StageFixtures.h"
#include "support/TempFolder.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The shortcut bar's typed calls, written as "7 name arguments".
class RecordingBar : public TCtUiShortcut
{
  public:
    // Has no parent view and keeps a reference to the host's call list, so that list must outlive
    // the bar.
    explicit RecordingBar(std::vector<std::string>& calls)
        : TCtUiShortcut(0, 0, 434, 48, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, nullptr), m_Calls(calls)
    {
    }
    void UpdateSkillCoolDown(int iGroup, float fElapsed, float fTotal) override
    {
        Add("UpdateSkillCoolDown", {static_cast<float>(iGroup), fElapsed, fTotal});
    }
    void UpdateItemCoolDown(int iGroup, float fElapsed, float fTotal) override
    {
        Add("UpdateItemCoolDown", {static_cast<float>(iGroup), fElapsed, fTotal});
    }
    void EnableSlotsByKind(int bCover, int iMask) override
    {
        Add("EnableSlotsByKind", {static_cast<float>(bCover), static_cast<float>(iMask)});
    }
    void RemoveShortcuts(int iKind, int iValue) override
    {
        Add("RemoveShortcuts", {static_cast<float>(iKind), static_cast<float>(iValue)});
    }
    void LoadShortcuts(int bWithTab) override { Add("LoadShortcuts", {static_cast<float>(bWithTab)}); }

  private:
    // Writes in the same form as the host's screen records, with 7 as the shortcut bar's screen
    // id, so both kinds of call share one ordered list. The %g format drops empty decimals: 42,
    // 3.5 and 7 come out as "42 3.5 7".
    void Add(const char* pName, const std::vector<float>& args)
    {
        std::string s = std::string("7 ") + pName;
        for (float f : args)
        {
            char sz[32];
            std::snprintf(sz, sizeof sz, " %g", f);
            s += sz;
        }
        m_Calls.push_back(s);
    }
    std::vector<std::string>& m_Calls;
};


// The host behind the avatar tests: it answers questions from fields a test sets and writes down
// what the avatar asks of the screens. The sets screens and visible decide which screens exist and
// which show; by default no option is on and there is no party.
class RecordingHost : public ScreenCallHost
{
  public:
    RecordingHost() { TCtPlayerHost::Set(this); }
    ~RecordingHost() override { TCtPlayerHost::Set(nullptr); }

    BOOL HasGameStage() override { return TRUE; }
    int OwnOID() override { return iOwn; }
    TCtPlayer* OwnPlayer() override { return pOwn; }
    MSnSpace* Universe() override { return pUniverse; }
    int Option(const char* pName) override
    {
        // An option no test has set counts as 0, so bubbles, trails and the like are off until
        // asked for.
        auto it = options.find(pName);
        return it == options.end() ? 0 : it->second;
    }
    const TIsItemTableEntry* ItemRow(int iItemNo) override
    {
        auto it = items.find(iItemNo);
        return it == items.end() ? nullptr : it->second.get();
    }
    // With no form row for any robot type, robots in these tests are built from the default parts.
    const TRobotFormEntry* RobotFormRow(int) override { return nullptr; }
    // The other players of these tests stand next to the own one.
    BOOL InVisibleRange(TCtCreature*, float) override { return TRUE; }
    int OwnPartyID() override { return iParty; }
    int PartyMemberIndex(int) override { return iMember; }
    int RefineValue(int iTable, int iRow, int iLevel) override
    {
        // The question is kept along with the answer, so a test can tell which refine table was
        // asked, or that none was.
        refineAsks.push_back({iTable, iRow, iLevel});
        return iRefineValue;
    }
    BOOL RegionRobotArea(int, int, BOOL& bRobot) override
    {
        // The area flag is written even when the row is reported missing, so a test of the missing
        // row shows that the return value is what decides.
        bRobot = bRobotArea;
        return bRegionRow;
    }
    BOOL CreatureSounds(int, int*) override { return FALSE; }
    BOOL ApplyEfficacy(unsigned int uNode, const char* pTexture) override
    {
        // A null texture is kept as an empty string, since a std::string must not be built from
        // null.
        glows.push_back({uNode, pTexture ? pTexture : ""});
        return TRUE;
    }
    void AddMessage(const GUtString& s, int) override { messages.push_back(s.c_str()); }
    void LockControl(int bUnlock, const GUtString& sKey, int) override
    {
        // The first argument is nonzero for releasing the lock and 0 for setting it. The key is
        // kept because a lock and its release must name the same one.
        calls.push_back(std::string(bUnlock ? "unlock " : "lock ") + sKey.c_str());
    }
    void PlaySoundAt(int iSound, const float*) override { sounds.push_back(iSound); }
    void ShowReviveDialog() override { Record(TCTGAMEUISYSTEM_REVIVE, "ShowUi", {}, GUtString()); }
    void InitGPSMap() override { Record(TCTGAMEUISYSTEM_GPSMAP, "Init", {}, GUtString()); }
    void ChangeGPSMarkPosition(int iIndex, TCtPlayer* p) override
    {
        // The record holds the party place and then the player's id, so "9 ChangeGPSMarkPosition_
        // 2 7" is mark 2 for player 7.
        Record(TCTGAMEUISYSTEM_GPSMAP, "ChangeGPSMarkPosition_",
                 {static_cast<float>(iIndex), static_cast<float>(p->GetOID())}, GUtString());
    }
    void HideGPSGroupMark(int iIndex) override
    {
        Record(TCTGAMEUISYSTEM_GPSMAP, "HideGroupMark", {static_cast<float>(iIndex)}, GUtString());
    }
    void CloseReviveScreens() override
    {
        Record(TCTGAMEUISYSTEM_REVIVE, "HideDialog", {}, GUtString());
        Record(TCTGAMEUISYSTEM_REVIVEANGEL, "CloseUi", {}, GUtString());
    }
    void RefreshBackpack() override { Record(TCTGAMEUISYSTEM_ITEM, "RefreshBackpack", {}, GUtString()); }
    void UpdateEMEditorPreview() override
    {
        // Asks for visibility and not mere existence: an editor that exists but is closed gets no
        // preview call.
        if (ScreenVisible(TCTGAMEUISYSTEM_EMEDITOR))
            Record(TCTGAMEUISYSTEM_EMEDITOR, "UpdatePreview", {}, GUtString());
    }
    void SetItemCoolDown(float fGroup, float fElapsed, float fTotal) override
    {
        Record(TCTGAMEUISYSTEM_ITEM, "SetGroupCoolDown", {fGroup, fElapsed, fTotal}, GUtString());
    }
    void RefreshRobotRoom() override { Record(TCTGAMEUISYSTEM_ROBOTROOM, "RefreshRobotRoom", {}, GUtString()); }
    void UpdateRobotRoomGauge(int i) override
    {
        Record(TCTGAMEUISYSTEM_ROBOTROOM, "UpdateRobotRoomGauge", {static_cast<float>(i)}, GUtString());
    }
    void RefreshTreasureBox() override { Record(TCTGAMEUISYSTEM_TREASUREBOX, "RefreshTreasureBox", {}, GUtString()); }
    TCtUiShortcut* ShortcutBar() override
    {
        // Null stands for a bar that is not there yet, and callers have to cope with it. The
        // recording bar is built at the first request once the screen exists, then kept.
        if (!ScreenExists(TCTGAMEUISYSTEM_SHORTCUT))
            return nullptr;
        if (!pBar)
            pBar = std::make_unique<RecordingBar>(calls);
        return pBar.get();
    }
    TIsItemTableEntry& Item(int iNo, int iPart)
    {
        // The map holds pointers, so a returned row keeps its address while other rows are added.
        // Asking for the same number again replaces the row and ends earlier references to it.
        auto& p = items[iNo];
        p.reset(new TIsItemTableEntry);
        p->m_iPart = static_cast<uint8_t>(iPart);
        return *p;
    }
    bool Called(const std::string& s) const
    {
        for (const std::string& c : calls)
            if (c == s)
                return true;
        return false;
    }

    // Writes into the call list inherited from the base class, which is destroyed after this
    // member.
    std::unique_ptr<RecordingBar> pBar;
    int iOwn = 1;
    TCtPlayer* pOwn = nullptr;
    MSnSpace* pUniverse = nullptr;
    std::map<std::string, int> options;
    std::map<int, std::unique_ptr<TIsItemTableEntry>> items;
    std::vector<std::string> messages;
    std::vector<int> sounds;
    std::vector<std::vector<int>> refineAsks;
    std::vector<std::pair<unsigned int, std::string>> glows;
    int iRefineValue = 0;
    int iParty = 0;
    int iMember = -1;
    BOOL bRegionRow = TRUE;
    BOOL bRobotArea = FALSE;
};

// Appearance fields set as the server would have sent them.
void SetAppearance(TCtPlayer& p, int iOID, int iSex, int iHair, int iFace)
{
    // The caller chooses identity and looks; the HP of 20 makes the player alive. Tests of death
    // set it to 0 afterwards.
    TPrAppearanceAttrObj& a = *p.GetAppearanceAttrObj();
    a.m_iPlayerOID = iOID;
    a.m_iSexType = iSex;
    a.m_iHair = iHair;
    a.m_iFace = iFace;
    a.m_iHPPercent = 20;
}

std::vector<std::string> Skins(G3DMSData& data)
{
    // Copies the names in list order, because a skin's place in the list matters as much as its
    // name.
    std::vector<std::string> v;
    for (int i = 0; i < data.SkinSize(); ++i)
        v.push_back(data.GetSkin(i)->c_str());
    return v;
}

class PlayerTest : public testing::Test
{
  protected:
    PlayerTest()
    {
        // The avatar me has the id 1 that the host reports as its own, and other has 7, so the two
        // take the own-player and the other-player paths. The zeroed personal attribute 0 means
        // that me cannot see hidden players.
        host.pOwn = &me;
        host.pUniverse = &universe;
        SetAppearance(me, 1, 0, 0, 0);
        me.GetPersonalAttrObj()->m_iPCOnlyAttr[0] = 0;
        SetAppearance(other, 7, 0, 0, 0);
    }

    // Declared first so that it is installed before the avatars are built and still there while
    // they are destroyed.
    RecordingHost host;
    MSnUniverse universe{0};
    TCtMe me;
    TCtPlayer other;
};

} // namespace

// The set-up.

TEST_F(PlayerTest, AnotherPlayerIsPlacedFacingItsDirectionWithItsOwnSimulatedMoves)
{
    TPrAppearanceAttrObj& a = *other.GetAppearanceAttrObj();
    a.m_fPos[0] = 10.0f;
    a.m_fPos[1] = 20.0f;
    // Direction 4 faces along +Y, and direction 0, as the next test shows, along +X.
    a.m_iAppValue29 = 4;
    other.OnReceiveCompleteAppearanceData();
    EXPECT_NEAR(10.0f, other.Position()[0], 1e-4f);
    EXPECT_NEAR(20.0f, other.Position()[1], 1e-4f);
    const float* pFace = other.V();
    EXPECT_NEAR(0.0f, pFace[0], 1e-4f);
    EXPECT_NEAR(1.0f, pFace[1], 1e-4f);
    EXPECT_NEAR(0.0f, pFace[2], 1e-4f);
    EXPECT_NE(nullptr, other.GetSimMoveObj());
    EXPECT_EQ("player", std::string(other.Name().c_str()));
}

TEST_F(PlayerTest, ADirectionOutsideTheCompassFacesDirectionZero)
{
    // 20 lies outside the known directions and must come out as direction 0, facing +X.
    other.GetAppearanceAttrObj()->m_iAppValue29 = 20;
    other.OnReceiveCompleteAppearanceData();
    EXPECT_NEAR(1.0f, other.V()[0], 1e-4f);
    EXPECT_NEAR(0.0f, other.V()[1], 1e-4f);
}

TEST_F(PlayerTest, BubblesExistOnlyWithTheirOptions)
{
    other.OnReceiveCompleteAppearanceData();
    EXPECT_EQ(nullptr, other.GetMsgBubble());
    EXPECT_EQ(nullptr, other.GetEMBubble());
    GUtString s("hi");
    // There is no bubble to show the text in. The call has to pass without one, and the test
    // checks no more than that it returns.
    other.ShowMsgBubble(s);

    TCtPlayer second;
    SetAppearance(second, 8, 1, 0, 0);
    host.options["MSG_BUBBLE"] = 1;
    second.OnReceiveCompleteAppearanceData();
    EXPECT_NE(nullptr, second.GetMsgBubble());
    // The message option brings the message bubble alone; the other bubble stays absent.
    EXPECT_EQ(nullptr, second.GetEMBubble());
    second.DeleteBubbles();
    EXPECT_EQ(nullptr, second.GetMsgBubble());
}

TEST_F(PlayerTest, TheOwnPlayerInARegionWithoutSceneRowRunsWithoutRobotAreaOrMiniMap)
{
    host.screens = {TCTGAMEUISYSTEM_GPSMAP, TCTGAMEUISYSTEM_STATUSWINDOW};
    // Without a region row the map, screen 9, is not initialised, while the status window, screen
    // 2, still opens. The own player also has no simulated-move object, unlike the other player in
    // the first test.
    host.bRegionRow = FALSE;
    me.OnReceiveCompleteAppearanceData();
    EXPECT_FALSE(host.Called("9 Init"));
    EXPECT_TRUE(host.Called("2 ShowUi"));
    EXPECT_EQ(nullptr, me.GetSimMoveObj());

    TCtMe second;
    SetAppearance(second, 1, 0, 0, 0);
    host.bRegionRow = TRUE;
    host.bRobotArea = TRUE;
    second.OnReceiveCompleteAppearanceData();
    EXPECT_TRUE(host.Called("9 Init"));
    // The flag goes with the single hint message, so the text is expected once for this avatar.
    EXPECT_EQ(1, second.m_bRobotAreaHinted);
    ASSERT_EQ(1u, host.messages.size());
    EXPECT_EQ("Here is Robot area, strong recommend you switch to Robot", host.messages[0]);
}

TEST_F(PlayerTest, TheStartingPoseFollowsThePoseDrawnFlagAndLife)
{
    struct Case
    {
        const char* pName;
        int iPose, iDrawn, iHP, iWeapon;
        int iExpected;
    };
    const Case cases[] = {
        {"a dead player keeps 50", 50, 0, 0, 0, 50},
        {"a living one gets 51", 50, 0, 20, 0, 51},
        {"38 stays", 38, 0, 20, 0, 38},
        {"drawn without a weapon item", 0, 1, 20, 0, 28},
        {"drawn with a weapon whose models are hidden draws", 0, 1, 20, 5, 47},
        {"sheathed without a weapon", 0, 0, 20, 0, 0},
    };
    // The weapon has a model name, which is what sets the last drawn case (pose 47) apart from the
    // one without an item (pose 28).
    host.Item(5, 52).m_sModelName = "w05";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // A fresh avatar for each case, since the starting pose is chosen when the appearance is
        // complete and must not depend on the case before.
        TCtPlayer p;
        SetAppearance(p, 9, 0, 0, 0);
        TPrAppearanceAttrObj& a = *p.GetAppearanceAttrObj();
        a.m_iPose = c.iPose;
        a.m_iAppValue53 = c.iDrawn;
        a.m_iHPPercent = c.iHP;
        a.m_iEquipItemNo[6] = c.iWeapon;
        p.OnReceiveCompleteAppearanceData();
        EXPECT_EQ(c.iExpected, p.GetPoseState());
    }
}

TEST_F(PlayerTest, WeaponTypesPoseEffectsAndFightingSounds)
{
    host.Item(60, 60).m_sModelName = "sword";
    host.Item(163, 163).m_sModelName = "gun";
    other.GetAppearanceAttrObj()->m_iEquipItemNo[6] = 60;
    // The human form reads equipment slot 6 and the robot form robot slot 7. Part 60 gives type 9,
    // which fits the part code less 51.
    EXPECT_EQ(9, other.GetWeaponType(0));
    EXPECT_EQ(203, other.FightingSoundID());
    EXPECT_TRUE(other.GetPoseSFXName(3, 0).IsEmpty());
    other.GetAppearanceAttrObj()->m_iRobot = 1;
    other.GetAppearanceAttrObj()->m_iRobotEquipItemNo[7] = 163;
    EXPECT_EQ(12, other.GetWeaponType(0));
    // A robot holding this weapon has no fighting sound, reported as -1. The same robot with an
    // empty slot has sound 209, so -1 does not mean an empty hand.
    EXPECT_EQ(-1, other.FightingSoundID());
    other.GetAppearanceAttrObj()->m_iRobotEquipItemNo[7] = 0;
    EXPECT_EQ(209, other.FightingSoundID());
}

TEST(PlayerQuadrant, QuartersGoCounterClockwiseFromPlusXPlusY)
{
    EXPECT_EQ(0, TCtGetQuadrant(1, 1));
    EXPECT_EQ(1, TCtGetQuadrant(-1, 1));
    EXPECT_EQ(2, TCtGetQuadrant(-1, -1));
    EXPECT_EQ(3, TCtGetQuadrant(1, -1));
    // With x or y at zero the point lies on an axis, and both such points count as quarter 0.
    EXPECT_EQ(0, TCtGetQuadrant(0, -5));
    EXPECT_EQ(0, TCtGetQuadrant(-5, 0));
}

// Models.

TEST(PlayerModelNames, HairAndFaceNamesFollowTheTables)
{
    // The first hair names count eight to a group, both numbers starting at 1: 13 is 1 x 8 + 5,
    // hence 02 and 06, and 95 is 11 x 8 + 7, hence 12 and 08. Faces are the value plus 1. Higher
    // hair values switch to other name patterns, and values past the end or an unknown sex give an
    // empty name.
    struct Case
    {
        int iSex, iValue;
        bool bHair;
        const char* pName;
    };
    const Case cases[] = {
        {0, 13, true, "pfha0206"},
        {1, 125, true, "c150723m_01_05"},
        {1, 0, false, "pmface01"},
        {0, 0, true, "pfha0101"},
        {1, 95, true, "pmha1208"},
        {0, 104, true, "1025f_02_00"},
        {1, 103, true, "1025m_01-07"},
        {0, 19, false, "pfface20"},
        {2, 0, true, ""},
        {0, 128, true, ""},
        {1, 25, false, ""},
        {1, -1, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iSex) + " " + std::to_string(c.iValue));
        const GUtString s =
            c.bHair ? TCtPlayer::HairSkinName(c.iSex, c.iValue) : TCtPlayer::FaceSkinName(c.iSex, c.iValue);
        EXPECT_EQ(std::string(c.pName), s.c_str());
    }
}

TEST_F(PlayerTest, ABareFemaleGetsTheDefaultPartsAndOnePad)
{
    G3DMSData data(TRUE);
    EXPECT_TRUE(other.BuildHumanSkinList(data));
    EXPECT_EQ("pc_woman", std::string(data.SkeletonFile().c_str()));
    // The empty entries are places and not omissions: the list keeps nine entries whatever is
    // worn. Hair and face come first, then the body parts.
    const std::vector<std::string> expected = {"pfha0101", "pfface01", "", "pfa01_02", "pfa01_03",
                                               "pfa01_04", "pfa01_05", "", ""};
    EXPECT_EQ(expected, Skins(data));

    // The body built from it carries the same list.
    other.CreateHumanModel(nullptr, FALSE);
    auto* pBody = dynamic_cast<G3DMSCreature*>(other.Object());
    ASSERT_NE(nullptr, pBody);
    EXPECT_EQ(9, pBody->IMSData().SkinSize());
}

TEST_F(PlayerTest, FashionPartsFallBackToTheEquipmentSlotAndItemsGiveTheirSexsSkin)
{
    TIsItemTableEntry& shirt = host.Item(30, 1);
    shirt.m_sText1 = "f_shirt";
    shirt.m_sText2 = "m_shirt";
    TIsItemTableEntry& hat = host.Item(31, 0);
    hat.m_sText1 = "f_hat";
    hat.m_sText2 = "m_hat";
    TPrAppearanceAttrObj& a = *other.GetAppearanceAttrObj();
    a.m_iSexType = 1;
    a.m_iFashionMode = 1;
    a.m_iEquipItemNo[1] = 30;   // kind 2 reads equipment slot 1 when fashion slot 2 is empty
    a.m_iFashionItemNo[1] = 31; // kind 1 has no equipment slot
    G3DMSData data(TRUE);
    other.BuildHumanSkinList(data);
    // The male avatar takes the second text of each row. The hat is an entry of its own, the shirt
    // stands where pma01_02 would be, and the remaining default parts move down by one. One empty
    // entry fewer at the end keeps the list at nine.
    const std::vector<std::string> expected = {"pmha0101", "pmface01", "",         "m_hat", "m_shirt",
                                               "pma01_03", "pma01_04", "pma01_05", ""};
    EXPECT_EQ(expected, Skins(data));
}

TEST_F(PlayerTest, ARobotWithoutFormRowGetsTheDefaultParts)
{
    other.GetAppearanceAttrObj()->m_iRobot = 1;
    G3DMSData data(TRUE);
    other.BuildRobotSkinList(data);
    EXPECT_EQ("g_man", std::string(data.SkeletonFile().c_str()));
    // A robot's list has six places: the four default parts and two empty ones.
    const std::vector<std::string> expected = {"g000_00", "g000_01", "g000_02", "g000_03", "", ""};
    EXPECT_EQ(expected, Skins(data));
}

TEST_F(PlayerTest, ATwoModelWeaponHangsItsHalvesOnBothDummies)
{
    // The weapon's effect files, which start on the item models' own effects.
    TempFolder current(true);
    qmtest::RecordingEffectEngine engine;
    qmtest::EffectKinds kinds;
    for (const char* p : {"data/efficacy/glow_l.ef", "data/efficacy/glow_r.ef"})
        current.Write(p, qmtest::OneChannelEffectFile());

    TIsItemTableEntry& blades = host.Item(60, 60);
    // A name in this field stands for two models, and the avatar adds _r and _l itself. The same
    // happens to the effect name, so glow is looked up as glow_r and glow_l.
    blades.m_sModelName = "twin";
    blades.m_sSFXName = "glow";
    other.GetAppearanceAttrObj()->m_iEquipItemNo[6] = 60;
    other.UpdateWeaponModel(TRUE);
    EXPECT_EQ("twin_r", std::string(other.WeaponItem1().GetModelName().c_str()));
    EXPECT_EQ("d_wpn_00_p", std::string(other.WeaponItem1().GetAttach().c_str()));
    EXPECT_EQ("twin_l", std::string(other.WeaponItem2().GetModelName().c_str()));
    EXPECT_EQ("d_wpn_01_p", std::string(other.WeaponItem2().GetAttach().c_str()));
    EXPECT_TRUE(other.WeaponItem1().IsModelShown());
    EXPECT_TRUE(other.WeaponItem2().IsModelShown());
    EXPECT_EQ(1, other.WeaponItem1().GetSFxCount());
    EXPECT_EQ(1, other.WeaponItem2().GetSFxCount());
    struct Case
    {
        int iWeapon;
        TCtPlayerItem* pHolder;
        const char* pFile;
    };
    const Case kCases[] = {{1, &other.WeaponItem1(), "glow_r"}, {2, &other.WeaponItem2(), "glow_l"}};
    for (const Case& c : kCases)
    {
        ASSERT_NE(nullptr, c.pHolder->GetItem()) << c.pFile;
        TSFXManager* pEffects = c.pHolder->GetItem()->GetSFXManager();
        // The effect has to belong to the held item, so that it moves with the weapon and not with
        // the body.
        EXPECT_EQ(c.pHolder->GetItem(), pEffects->GetOwner()) << c.pFile;
        const TSFX* pSFX = pEffects->GetSFx(other.GetWeaponEffectID(c.iWeapon));
        ASSERT_NE(nullptr, pSFX) << c.pFile;
        EXPECT_NE(std::string::npos, std::string(pSFX->GetFileName()).find(c.pFile)) << c.pFile;
        EXPECT_EQ(1, pSFX->m_uLoop) << c.pFile;
    }

    // A one-model weapon drops the second half, and the new row names no effect: both stop.
    host.Item(52, 52).m_sModelName2 = "axe";
    other.GetAppearanceAttrObj()->m_iEquipItemNo[6] = 52;
    // FALSE updates the model without showing it, which is why the axe has a name but is not
    // shown.
    other.UpdateWeaponModel(FALSE);
    EXPECT_EQ("axe", std::string(other.WeaponItem1().GetModelName().c_str()));
    EXPECT_EQ(1, other.WeaponItem1().GetModelKind());
    EXPECT_FALSE(other.WeaponItem2().HasModel());
    EXPECT_FALSE(other.WeaponItem1().IsModelShown());
    for (const Case& c : kCases)
    {
        EXPECT_EQ(-1, other.GetWeaponEffectID(c.iWeapon)) << c.pFile;
        // The item object is still there after its model was dropped, so its effect manager can be
        // asked and must be empty. The stored effect ids go back to -1 as well.
        EXPECT_EQ(0, c.pHolder->GetItem()->GetSFXManager()->GetCount()) << c.pFile;
        EXPECT_EQ(0, c.pHolder->GetSFxCount()) << c.pFile;
    }
}

TEST_F(PlayerTest, ItemRowsWithoutModelsAndForearmItemsOfOtherPartsShowNothing)
{
    host.Item(53, 53); // no model names at all
    other.GetAppearanceAttrObj()->m_iEquipItemNo[6] = 53;
    other.UpdateWeaponModel(TRUE);
    EXPECT_FALSE(other.WeaponItem1().HasModel());

    // In the forearm slot the part code decides: part 5 gets no model even with a model name,
    // while part 71 hangs on the left forearm bone.
    host.Item(70, 5).m_sModelName = "shield";
    other.GetAppearanceAttrObj()->m_iEquipItemNo[7] = 70;
    other.UpdateForearmItemModel(TRUE);
    EXPECT_FALSE(other.ForearmItem().HasModel());
    host.Item(71, 71).m_sModelName = "shield";
    other.GetAppearanceAttrObj()->m_iEquipItemNo[7] = 71;
    other.UpdateForearmItemModel(TRUE);
    EXPECT_EQ("b_L_Forearm", std::string(other.ForearmItem().GetAttach().c_str()));
}

TEST_F(PlayerTest, AnItemModelNamedOutsideTheDataFolderIsNotLoaded)
{
    LogCapture log;
    // A step to the parent folder, an absolute path and a drive letter are each refused, and the
    // stored name stays empty so that nothing can be loaded from it later.
    for (const char* pName : {"..\\models\\sword", "/tmp/sword", "C:\\sword"})
    {
        host.Item(54, 54).m_sModelName = pName;
        other.GetAppearanceAttrObj()->m_iEquipItemNo[6] = 54;
        other.UpdateWeaponModel(TRUE);
        EXPECT_FALSE(other.WeaponItem1().HasModel()) << pName;
        EXPECT_TRUE(other.WeaponItem1().GetModelName().IsEmpty()) << pName;
    }
    EXPECT_TRUE(log.Saw("item model name ..\\models\\sword leaves the data folder"));
    host.Item(54, 54).m_sModelName = "models\\sword";
    // The same holder takes a good name after three refused ones, so a refusal leaves no lasting
    // state.
    other.UpdateWeaponModel(TRUE);
    EXPECT_EQ("models\\sword", std::string(other.WeaponItem1().GetModelName().c_str())) << "a folder inside is fine";
}

TEST_F(PlayerTest, AFixedRefineLevelReplacesTheTexturesLastCharacter)
{
    TIsItemTableEntry& armour = host.Item(40, 2);
    armour.m_sText3 = "armour_0";
    // The fixed level 3 takes the place of the last character: armour_0 becomes armour_3. The
    // refine table is not asked at all.
    armour.m_sReflactValue = 3;
    other.GetAppearanceAttrObj()->m_iEquipItemNo[1] = 40;
    GUtString sPath;
    ASSERT_TRUE(other.GetRefineEfficacyPath(1, sPath));
    EXPECT_EQ(".\\data\\texture\\armour_3", std::string(sPath.c_str()));
    EXPECT_TRUE(host.refineAsks.empty());

    // Without a fixed level the part category picks the table; a level of 0 gives no glow.
    armour.m_sReflactValue = 0;
    other.GetAppearanceAttrObj()->m_iEquipRefine[1] = 20;
    // The refine table is asked here but answers 0, so there is no path. The recorded question
    // shows that this item's part leads to table 3.
    EXPECT_FALSE(other.GetRefineEfficacyPath(1, sPath));
    ASSERT_EQ(1u, host.refineAsks.size());
    EXPECT_EQ(3, host.refineAsks[0][0]);
    host.iRefineValue = 7;
    ASSERT_TRUE(other.GetRefineEfficacyPath(1, sPath));
    EXPECT_EQ(".\\data\\texture\\armour_7", std::string(sPath.c_str()));
    // A short texture name never glows.
    armour.m_sText3 = "arm_0";
    EXPECT_FALSE(other.GetRefineEfficacyPath(1, sPath));
}

TEST(PlayerRefineTable, LevelsOutsideTheTableGiveNoGlow)
{
    // All levels get the same nonzero value, so the 0 for level 21 can come from the range check
    // and not from the row.
    TRfRefineTableEntry row;
    for (int i = 0; i < TRfRefineTableEntry::LEVEL_COUNT; ++i)
        row.m_iaLevelValue[i] = 5;
    EXPECT_EQ(5, row.GetLevelValue(20));
    EXPECT_EQ(0, row.GetLevelValue(21));
}

// Data reactions.

namespace
{
// Writes down each requested pose before passing it on. Poses the base class asks for in turn come
// through the same virtual method and land behind it, so the first entry is the request that
// started the chain.
class PosePlayer : public TCtPlayer
{
  public:
    void ChangePoseState(int iState, int iMode, BOOL bForce, BOOL bReset) override
    {
        poses.push_back(iState);
        TCtPlayer::ChangePoseState(iState, iMode, bForce, bReset);
    }
    std::vector<int> poses;
};

class PoseMe : public TCtMe
{
  public:
    void ChangePoseState(int iState, int iMode, BOOL bForce, BOOL bReset) override
    {
        poses.push_back(iState);
        TCtMe::ChangePoseState(iState, iMode, bForce, bReset);
    }
    std::vector<int> poses;
};

// The field is written before the reaction is called, because the reaction looks at the value
// already in the appearance data. The same field's address goes along as the changed element.
void ChangeInt(TCtPlayer& p, int iElement, GScInteger& field, int iValue)
{
    field = iValue;
    p.OnAppearanceElementChanged(iElement, &field);
}
} // namespace

TEST_F(PlayerTest, AScriptedPoseRestartsExceptForTheFollowUpsTheAnimationBrings)
{
    PosePlayer p;
    SetAppearance(p, 11, 0, 0, 0);
    p.OnReceiveCompleteAppearanceData();
    GScInteger& pose = p.GetAppearanceAttrObj()->m_iPose;
    p.poses.clear();
    // 38 and 37 are passed on. The second 38 comes right after 37, where the animation leads by
    // itself, so asking again would restart it. 20 is no scripted state and is dropped.
    ChangeInt(p, 30, pose, 38);
    ChangeInt(p, 30, pose, 37);
    ChangeInt(p, 30, pose, 38);
    ChangeInt(p, 30, pose, 20); // outside the scripted states
    EXPECT_EQ((std::vector<int>{38, 37}), p.poses);

    // While dead only 51 is applied.
    p.GetAppearanceAttrObj()->m_iHPPercent = 0;
    p.poses.clear();
    ChangeInt(p, 30, pose, 37);
    EXPECT_TRUE(p.poses.empty());
    ChangeInt(p, 30, pose, 51);
    // The creature's own pose rules may follow up; the reaction itself asks for 51 only.
    ASSERT_FALSE(p.poses.empty());
    EXPECT_EQ(51, p.poses.front());
}

TEST_F(PlayerTest, StealthHidesAnotherPlayerOnlyFromAnOwnPlayerWithoutTheSight)
{
    other.OnReceiveCompleteAppearanceData();
    ASSERT_TRUE(other.IsShow());
    GScInteger& stealth = other.GetAppearanceAttrObj()->m_iEffectLook;
    // Look value 3 is stealth. The own player lacks the sight, so the other avatar is hidden
    // altogether and not just made transparent.
    ChangeInt(other, 55, stealth, 3);
    EXPECT_FALSE(other.IsShow());

    TCtPlayer seen;
    SetAppearance(seen, 12, 0, 0, 0);
    seen.OnReceiveCompleteAppearanceData();
    me.GetPersonalAttrObj()->m_iPCOnlyAttr[0] = 1;
    ChangeInt(seen, 55, seen.GetAppearanceAttrObj()->m_iEffectLook, 3);
    EXPECT_TRUE(seen.IsShow());
    // With the sight a stealthy player is drawn at half opacity instead of being hidden.
    EXPECT_FLOAT_EQ(0.5f, seen.Opaque());

    me.GetPersonalAttrObj()->m_iPCOnlyAttr[0] = 0;
    me.OnReceiveCompleteAppearanceData();
    // The own player has no sight here and still sees himself, at half opacity.
    ChangeInt(me, 55, me.GetAppearanceAttrObj()->m_iEffectLook, 3);
    EXPECT_TRUE(me.IsShow());
    EXPECT_FLOAT_EQ(0.5f, me.Opaque());
}

TEST_F(PlayerTest, TheOwnPlayerComingBackToLifeReleasesTheDeathLockAndItsScreens)
{
    host.screens = {TCTGAMEUISYSTEM_REVIVE, TCTGAMEUISYSTEM_REVIVEANGEL, TCTGAMEUISYSTEM_FIGHTING};
    PoseMe p;
    // The host must name the recording avatar as the own player, since the lock and the dialogs
    // belong to that player alone.
    host.pOwn = &p;
    SetAppearance(p, 1, 0, 0, 0);
    p.OnReceiveCompleteAppearanceData();
    GScInteger& hp = p.GetAppearanceAttrObj()->m_iHPPercent;
    ChangeInt(p, 33, hp, 0);
    EXPECT_TRUE(host.Called("lock PLAYER_DEAD"));
    EXPECT_TRUE(host.Called("25 ShowUi"));
    host.calls.clear();
    p.poses.clear();
    ChangeInt(p, 33, hp, 5);
    // The list is compared in order: control is released first, the two revive screens (25 and 26)
    // close next, and the fighting screen (36) gets the new HP last.
    EXPECT_EQ((std::vector<std::string>{"unlock PLAYER_DEAD", "25 HideDialog", "26 CloseUi", "36 ShowHP 5"}),
              host.calls);
    ASSERT_FALSE(p.poses.empty());
    EXPECT_EQ(51, p.poses.front());
}

TEST_F(PlayerTest, TheLastingEffectOfElement47IsTheEffectItsSkillRowNames)
{
    TempFolder current(true);
    ResetEffectClock();
    qmtest::RecordingEffectEngine engine;
    qmtest::EffectKinds kinds;
    qmtest::EffectChannelSpec c;
    c.keys = qmtest::KeysAt(0.0f, 1.0f);
    const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
    current.Write("data/efficacy/aura.ef", std::string(bytes.begin(), bytes.end()));
    // Without common data every effect option counts as on.
    qmtest::RowWriter one(qmtest::Keyed(TFsSkillTable1Entry::CELL_COUNT));
    // The row's id 1001 is the value element 47 will carry, and its effect cell names aura, the
    // file written above.
    one.Id(1001).Set(5, "1").Set(9, "1").Set(24, "1").Set(TFsSkillTable1Entry::INFLUENCE_SFX_CELL, "aura");
    TFsSkillTable1 skills;
    std::unique_ptr<GUtTableListData> pSkills(qmtest::MakeRowTable(0, {one}));
    ASSERT_TRUE(skills.LoadTable(pSkills.get()));
    TFsSkillTable1* pSaved = TFsFightingSystem::ms_pSkillTable1;
    TFsFightingSystem::ms_pSkillTable1 = &skills;

    {
        // First way in: element 47 is already set when the appearance data is complete, so the
        // set-up itself starts the effect.
        TCtPlayer p;
        SetAppearance(p, 9, 0, 0, 0);
        p.GetAppearanceAttrObj()->m_iAppValue47 = 1001;
        p.OnReceiveCompleteAppearanceData();
        EXPECT_NE(nullptr, p.GetSFXManager().GetSFx(p.GetInfluenceSFXSlot()));
    }
    {
        // Second way in: the avatar is complete without an effect, slot -1, and the value arrives
        // later. The inner scopes end both avatars before the skill table's pointer is restored.
        TCtPlayer p;
        SetAppearance(p, 9, 0, 0, 0);
        p.OnReceiveCompleteAppearanceData();
        EXPECT_EQ(-1, p.GetInfluenceSFXSlot());
        TPrAppearanceAttrObj& a = *p.GetAppearanceAttrObj();
        a.m_iAppValue47 = 1001;
        // The change is announced for element 46, yet the effect comes from element 47, so the
        // reaction reads its neighbour from the appearance data. That is why 47 is set before the
        // call.
        p.OnAppearanceElementChanged(46, &a.m_iAppValue46);
        EXPECT_NE(nullptr, p.GetSFXManager().GetSFx(p.GetInfluenceSFXSlot()));
    }

    // The table is local to the test, so the static pointer must go back before the test returns.
    // The effect clock is reset too, so that no time carries over to other tests.
    TFsFightingSystem::ms_pSkillTable1 = pSaved;
    ResetEffectClock();
}

TEST_F(PlayerTest, ElementThreeMarksOnlyTheOwnPlayersAttributes)
{
    other.OnAppearanceElementChanged(3, nullptr);
    // This reaction does without the changed element's value, so null is passed. The own player
    // notes that his attributes need a new calculation.
    me.OnAppearanceElementChanged(3, nullptr);
    EXPECT_EQ(1, me.m_bAttrChanged);
}

TEST_F(PlayerTest, ATransformModelNameLeavingTheModelFolderIsIgnored)
{
    other.OnReceiveCompleteAppearanceData();
    // Kept for comparing addresses. After a model change it must not be followed, because the body
    // it named may be gone.
    G3DCreature* pBody = other.Object();
    other.SetModelName(GUtString("../../x"));
    EXPECT_EQ(pBody, other.Object());
    other.SetModelName(GUtString("bear"));
    EXPECT_NE(pBody, other.Object());
    auto* pBear = dynamic_cast<G3DMSCreature*>(other.Object());
    ASSERT_NE(nullptr, pBear);
    EXPECT_EQ(1, pBear->IMSData().SkinSize());
    // An empty name ends the transformation and builds the normal human body again.
    other.SetModelName(GUtString());
    EXPECT_EQ(std::string("PC_WOMAN"),
              dynamic_cast<G3DMSCreature*>(other.Object())->IMSData().SkeletonFile().c_str());
}

TEST_F(PlayerTest, AClearedVisibleFlagHidesThePlayerFromAnOwnPlayerWithoutTheSight)
{
    other.OnReceiveCompleteAppearanceData();
    ChangeInt(other, 43, other.GetAppearanceAttrObj()->m_iVisible, 0);
    EXPECT_FALSE(other.IsShow());
    // Show(TRUE) is a wish and not an order: the cleared visible flag still wins, so other code
    // cannot reveal the player by accident.
    other.Show(TRUE);
    EXPECT_FALSE(other.IsShow());
    me.GetPersonalAttrObj()->m_iPCOnlyAttr[0] = 1;
    ChangeInt(other, 43, other.GetAppearanceAttrObj()->m_iVisible, 1);
    EXPECT_TRUE(other.IsShow());
    EXPECT_FLOAT_EQ(1.0f, other.Opaque());
}

// Cool-downs.

TEST_F(PlayerTest, ASkillCoolDownReportsItsProgressThenEndsAndGoes)
{
    FakeClock clock;
    host.screens = {TCTGAMEUISYSTEM_SHORTCUT};
    // The second number is the time left and the third the time already gone, so the total is 7.
    // After 1.5 seconds 3.5 of 7 have passed and 3.5 remain.
    me.SetSkillCoolDown(42, 5.0f, 2.0f);
    clock.Advance(1.5);
    me.UpdateSkillCoolDown();
    EXPECT_EQ((std::vector<std::string>{"7 UpdateSkillCoolDown 42 3.5 7"}), host.calls);
    EXPECT_NEAR(3.5f, me.GetSkillCoolDownRemaining(42), 1e-3f);
    host.calls.clear();
    // 1.5 + 3.6 = 5.1 seconds, just past the 5 that were left. The last report is 1 of 1, a full
    // bar, and the entry is then removed, so the update after it is silent.
    clock.Advance(3.6);
    me.UpdateSkillCoolDown();
    EXPECT_EQ((std::vector<std::string>{"7 UpdateSkillCoolDown 42 1 1"}), host.calls);
    EXPECT_EQ(-1.0f, me.GetSkillCoolDownRemaining(42));
    host.calls.clear();
    me.UpdateSkillCoolDown();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PlayerTest, SettingASkillAgainRestartsItWithTheNewLength)
{
    FakeClock clock;
    me.SetSkillCoolDown(42, 5.0f, 0.0f);
    clock.Advance(3.0);
    // The new length counts from now: 4 seconds remain, not the 2 left of the first setting. A
    // skill that was never set answers -1.
    me.SetSkillCoolDown(42, 4.0f, 0.0f);
    EXPECT_NEAR(4.0f, me.GetSkillCoolDownRemaining(42), 1e-3f);
    EXPECT_EQ(-1.0f, me.GetSkillCoolDownRemaining(43));
}

TEST_F(PlayerTest, GroupCoolDownsWaitForBothScreensAndOnlyTheOwnPlayerReports)
{
    FakeClock clock;
    host.screens = {TCTGAMEUISYSTEM_SHORTCUT};
    me.SetGroupCoolDown(3, 2.0f, 0.0f);
    other.SetGroupCoolDown(3, 2.0f, 0.0f);
    clock.Advance(2.5);
    me.UpdateGroupCoolDown();
    EXPECT_TRUE(host.calls.empty());
    // Run out but kept until an update finds the screens.
    EXPECT_NEAR(-0.5f, me.GetGroupCoolDownRemaining(3), 1e-3f);
    host.screens.insert(TCTGAMEUISYSTEM_ITEM);
    // The other player has the same expired group and both screens now exist, yet nothing is
    // reported, because the screens show the own player's cool-downs.
    other.UpdateGroupCoolDown();
    EXPECT_TRUE(host.calls.empty());
    me.UpdateGroupCoolDown();
    EXPECT_EQ((std::vector<std::string>{"7 UpdateItemCoolDown 3 1 1", "49 SetGroupCoolDown 3 1 1"}),
              host.calls);
    EXPECT_EQ(-1.0f, me.GetGroupCoolDownRemaining(3));
}

TEST_F(PlayerTest, ClearingTheOwnCoolDownsEnablesTheirShortcutSlots)
{
    host.screens = {TCTGAMEUISYSTEM_SHORTCUT};
    me.SetSkillCoolDown(1, 5.0f, 0.0f);
    me.ClearSkillCoolDown();
    me.ClearGroupCoolDown();
    other.ClearSkillCoolDown();
    // Skills enable the slots of mask 12 and item groups those of mask 2. The other player's
    // clearing adds no call, and the mask-12 call comes first because the skills were cleared
    // first.
    EXPECT_EQ((std::vector<std::string>{"7 EnableSlotsByKind 1 12", "7 EnableSlotsByKind 1 2"}), host.calls);
    EXPECT_EQ(-1.0f, me.GetSkillCoolDownRemaining(1));
}

// The robot and human switch.

TEST(PlayerSweep, ASliceKeepsOnlyTheTrianglesWhoseCornersAreAllOnItsSide)
{
    // Six vertices at heights 0, 0, 1, 1, 3, 3 (8 floats each, z third); four triangles.
    std::vector<float> v;
    for (float z : {0.0f, 0.0f, 1.0f, 1.0f, 3.0f, 3.0f})
        v.insert(v.end(), {static_cast<float>(v.size()), 0.0f, z, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f});
    // Each triangle is five numbers, of which the last three are its corners. The maker below is
    // given the matching sizes, 8 floats for a vertex and 5 numbers for a triangle.
    const int t[] = {
        0, 0, 0, 1, 2, // low
        0, 0, 1, 3, 2, // low
        0, 0, 2, 3, 4, // crosses 2
        0, 0, 3, 5, 4, // high
    };
    G3DGeometryMaker maker(1024, 512, TCtPlayer::kSwitchVertexFormat, 0, nullptr, 0, nullptr, 8, 5);
    // TRUE keeps what lies below the height. Vertices 0 to 3 are under 2, so the first two
    // triangles stay; the third has corner 4 at height 3 and is left out whole, not cut.
    ASSERT_TRUE(TCtSliceSkin(v.data(), 6, t, 4, 2.0f, TRUE, maker));
    EXPECT_EQ(4, maker.GetVertexCount());
    EXPECT_EQ(2, maker.GetPolygonCount());
    for (int i = 0; i < maker.GetVertexCount(); ++i)
        EXPECT_LT(maker.GetVertexArray()[8 * i + 2], 2.0f);

    // Above the height: only the high triangle's corners, and that one triangle.
    ASSERT_TRUE(TCtSliceSkin(v.data(), 6, t, 4, 0.5f, FALSE, maker));
    // Vertices 2 to 5 lie above 0.5, so the triangles 2-3-4 and 3-5-4 are both kept: four vertices
    // and two polygons. The counts also show that each slice starts from an emptied maker.
    EXPECT_EQ(4, maker.GetVertexCount());
    EXPECT_EQ(2, maker.GetPolygonCount());
    // Nothing lies above 5, so the result is FALSE and the maker is left empty instead of holding
    // the slice before.
    EXPECT_FALSE(TCtSliceSkin(v.data(), 6, t, 4, 5.0f, FALSE, maker));
    EXPECT_EQ(0, maker.GetVertexCount());

    // A full maker takes no more.
    G3DGeometryMaker small(2, 512, TCtPlayer::kSwitchVertexFormat, 0, nullptr, 0, nullptr, 8, 5);
    // The slice needs four vertices and this maker has room for two. The method reports failure
    // and does not hand over half a slice as good.
    EXPECT_FALSE(TCtSliceSkin(v.data(), 6, t, 4, 2.0f, TRUE, small));
}

namespace
{
// The task's counter is the switch's frame number; it lets the tests stop at an exact frame.
int Counter(TCtPlayer& p, int iTask)
{
    return p.GetTasker().GetTask(iTask)->m_iCounter;
}

// Changes the form the way server data does, through appearance element 7, so the avatar's own
// reaction chooses between the sweep and a change at once.
void TurnRobot(TCtPlayer& p, int bRobot)
{
    GScInteger& robot = p.GetAppearanceAttrObj()->m_iRobot;
    robot = bRobot;
    p.OnAppearanceElementChanged(7, &robot);
}
} // namespace

TEST_F(PlayerTest, TheSwitchToRobotBuildsNothingBeforeFrameThirtyAndAdoptsTheRobotAtItsEnd)
{
    other.OnReceiveCompleteAppearanceData();
    ASSERT_TRUE(other.IsShow());
    G3DCreature* pHuman = other.Object();
    TurnRobot(other, 1);
    ASSERT_FALSE(other.GetTasker().GetTask(TCtPlayer::kRobotTask)->IsFree());
    EXPECT_EQ(pHuman, other.Object());
    // The limit of 100 steps keeps a switch that stopped counting from hanging the test; the check
    // of the counter then fails.
    for (int i = 0; i < 100 && Counter(other, TCtPlayer::kRobotTask) < 30; ++i)
        other.OnControl(1);
    EXPECT_EQ(30, Counter(other, TCtPlayer::kRobotTask));
    EXPECT_EQ(0, other.GetRevealedCount());
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_EQ(pHuman, other.Object());
    EXPECT_EQ(53, other.GetPoseState());
    // The robot already exists as the switch target while the human is still the avatar's body.
    // Both live side by side until the end.
    ASSERT_NE(nullptr, other.GetSwitchTarget());

    for (int i = 0; i < 100 && !other.GetTasker().GetTask(TCtPlayer::kRobotTask)->IsFree(); ++i)
        other.OnControl(1);
    EXPECT_TRUE(other.GetTasker().GetTask(TCtPlayer::kRobotTask)->IsFree());
    EXPECT_EQ((std::vector<int>{10}), host.sounds);
    auto* pRobot = dynamic_cast<G3DMSCreature*>(other.Object());
    ASSERT_NE(nullptr, pRobot);
    EXPECT_NE(pHuman, other.Object());
    // The finished body reports the skeleton name in capitals, while the skin list spells it
    // g_man.
    EXPECT_EQ(std::string("G_MAN"), pRobot->IMSData().SkeletonFile().c_str());
    // The target has become the body, so the switch no longer holds it. Keeping it would give one
    // model two holders.
    EXPECT_EQ(nullptr, other.GetSwitchTarget());
}

namespace
{
// The robot's skeleton, motion (pose 53 over frames 0..19) and four skins in the model folders.
class PlayerSceneTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        qmtest::G3DSceneFixture::SetUp();
        // The engine looks for characters, textures and extra files in the temporary folder, so
        // the scene tests run on files they write themselves.
        m_World.SetCharacterPath(m_Temp.Path().c_str());
        m_World.SetTexturePath(m_Temp.Path().c_str());
        m_World.SetExtraPath(m_Temp.Path().c_str());
        // The two party-marker textures, 2 by 2 pixels of 3 bytes each, hence the 12 colour bytes.
        for (const char* p : {"uipibu10.bmp", "uipibu11.bmp"})
            m_Temp.Write(p, qmtest::BmpFile(2, 2, 24, {}, std::vector<uint8_t>(12, 200), 0, true));
        qmtest::WriteManModel(m_Temp, {"g000_00", "g000_01", "g000_02", "g000_03"});
        host.pUniverse = &universe;
        SetAppearance(other, 7, 0, 0, 0);
    }

    RecordingHost host;
    MSnUniverse universe{0};
    TCtPlayer other;
};
} // namespace

TEST_F(PlayerSceneTest, TheSwitchShellHangsUnderItsBaseWhereTheAvatarStandsAndTheTargetPlaysTheRobotPose)
{
    other.OnReceiveCompleteAppearanceData();
    GMhM12 m = other.LM();
    // Entries 9 to 11 of the avatar's matrix are its position. They must turn up as entries 12 to
    // 14 of the switch models' 4 by 4 matrices.
    m[9] = 40.0f;
    m[10] = -12.0f;
    m[11] = 3.0f;
    other.SetLM(m);
    TurnRobot(other, 1);
    other.OnControl(1);
    G3DMSCreature* pShell = other.GetSwitchShell();
    G3DMSCreature* pTarget = other.GetSwitchTarget();
    ASSERT_NE(nullptr, pShell);
    ASSERT_NE(nullptr, pTarget);
    ASSERT_NE(0u, pShell->ICreatureNode());
    // The shell has to match the target skin for skin, as the switch handles the two in pairs.
    ASSERT_EQ(pTarget->INumCurrentSkin(), pShell->INumCurrentSkin());
    ASSERT_LE(4, pShell->INumCurrentSkin());

    LFnCharacter character;
    character.SetObjectID(pShell->IGetCharacter());
    for (int i = 0; i < pShell->INumCurrentSkin(); ++i)
    {
        // The shell's skins are not registered as skins of its character but hang directly under
        // its base node. They are plain visible meshes, placed by that node alone.
        EXPECT_EQ(0u, character.GetSkin(i)) << i;
        LFnNode skin;
        skin.SetObjectID(pShell->ISkinArray()[i]);
        EXPECT_EQ(pShell->ICreatureNode(), skin.GetParent()) << i;
        EXPECT_EQ(1, skin.IsVisible()) << i;
    }
    for (G3DMSCreature* p : {pShell, pTarget})
    {
        float g[16] = {};
        p->IGetGlobalMatrix(g);
        EXPECT_FLOAT_EQ(40.0f, g[12]);
        EXPECT_FLOAT_EQ(-12.0f, g[13]);
        EXPECT_FLOAT_EQ(3.0f, g[14]);
    }
    character.SetObjectID(pTarget->IGetCharacter());
    EXPECT_EQ(53, character.GetCurrentPose());

    // The avatar moves on: the switch models go with it.
    m[9] = 50.0f;
    other.SetLM(m);
    // The new position reaches the switch models at the next control step and not when the avatar
    // is moved.
    other.OnControl(1);
    float g[16] = {};
    pShell->IGetGlobalMatrix(g);
    EXPECT_FLOAT_EQ(50.0f, g[12]);

    for (int i = 0; i < 100 && !other.GetTasker().GetTask(TCtPlayer::kRobotTask)->IsFree(); ++i)
        other.OnControl(1);
    EXPECT_EQ(nullptr, other.GetSwitchShell());
    EXPECT_EQ(pTarget, other.Object());
}

TEST_F(PlayerSceneTest, ThePartyMarkerIsABoardOnTheRootBoneAboveTheBodyShownWithIt)
{
    // The host's party and the avatar's group must be the same for a marker to stay.
    host.iParty = 5;
    other.PrGroup(5);
    other.GetAppearanceAttrObj()->m_iRobot = 1;
    other.OnReceiveCompleteAppearanceData();
    ASSERT_NE(nullptr, other.Object());
    // The board hangs on the root bone and so follows the body. Without this bone in the test
    // skeleton the parent check below would mean nothing.
    const NODEid idBone = other.Object()->IGetCreaturePart("b_root");
    ASSERT_NE(0u, idBone);
    float fMinX, fMaxX, fMinY, fMaxY, fMinZ, fMaxZ;
    other.Object()->IQueryLocalBoundBox(&fMinX, &fMaxX, &fMinY, &fMaxY, &fMinZ, &fMaxZ);

    // Kind 1 is the leader's marker and kind 0 a member's. With 0 last, the body rebuilt further
    // down has to bring back kind 0.
    for (int iKind : {1, 0})
    {
        other.SetPartyMarker(iKind);
        LFnNode board;
        board.SetObjectID(other.GetPartyMarkerNode());
        ASSERT_NE(0u, board.GetObjectID()) << iKind;
        EXPECT_EQ(idBone, board.GetParent());
        EXPECT_EQ(1, board.IsVisible());
        ASSERT_LE(0, other.GetPartyMarkerID());
        // Board data is read at the node's current position, so it has to be moved to the head
        // first.
        board.GotoLabel(static_cast<uint32_t>(NODE_HEAD), 0);
        const auto* pWidth = static_cast<const float*>(board.GetBoardData(BOARD_WIDTH));
        const auto* pHeight = static_cast<const float*>(board.GetBoardData(BOARD_HEIGHT));
        const auto* pAt = static_cast<const float*>(board.GetBoardData(BOARD_OFFSET));
        ASSERT_TRUE(pWidth && pHeight && pAt);
        EXPECT_FLOAT_EQ(15.0f, *pWidth);
        EXPECT_FLOAT_EQ(15.0f, *pHeight);
        // The board's centre lies its own height above the top of the body's box, so the marker
        // clears the head whatever the body's size.
        EXPECT_FLOAT_EQ(fMaxZ + 15.0f, pAt[2]);
        const auto* pMaterial = static_cast<const int*>(board.GetBoardData(BOARD_MATERIAL));
        ASSERT_TRUE(pMaterial);
        EXPECT_EQ(other.GetPartyMarkerID(), *pMaterial);
        LFnMaterial material;
        material.SetObjectID(static_cast<MATERIALid>(*pMaterial));
        const char* pTexture = material.GetTextureLayerName(0, 0);
        EXPECT_STREQ(iKind == 1 ? "uipibu10" : "uipibu11", pTexture ? pTexture : "");
    }

    // Hidden with the avatar; a rebuilt body gets a new board of the same kind.
    other.Show(FALSE);
    LFnNode board;
    board.SetObjectID(other.GetPartyMarkerNode());
    EXPECT_EQ(0, board.IsVisible());
    other.Show(TRUE);
    const NODEid idOld = other.GetPartyMarkerNode();
    other.CreateRobotModel(nullptr, FALSE);
    EXPECT_NE(0u, other.GetPartyMarkerNode());
    // The engine may give the freed id to the new board. The old id must therefore be gone, or be
    // the id of the current marker.
    EXPECT_FALSE(Exists(idOld) && idOld != other.GetPartyMarkerNode());
    EXPECT_EQ(0, other.GetPartyMarkerKind());

    // Leaving the own party takes the board away at the next show change.
    host.iParty = 0;
    other.Show(FALSE);
    EXPECT_FALSE(other.HasPartyMarker());
    EXPECT_FALSE(Exists(idOld));
    EXPECT_EQ(0u, other.GetPartyMarkerNode());
}

TEST_F(PlayerSceneTest, HeldItemModelsAreLoadedAndHangOnTheirDummies)
{
    m_Temp.Write("lance_l.kx3", qmtest::QuadModel(3.0f));
    m_Temp.Write("lance_r.kx3", qmtest::QuadModel(3.0f));
    host.Item(160, 160).m_sModelName = "lance";
    other.GetAppearanceAttrObj()->m_iRobot = 1;
    other.GetAppearanceAttrObj()->m_iRobotEquipItemNo[7] = 160;
    other.OnReceiveCompleteAppearanceData();
    ASSERT_NE(nullptr, other.Object());
    // If the two dummies were one and the same part, the parent checks below could not tell the
    // right hand from the left.
    ASSERT_NE(other.Object()->IGetCreaturePart("d_wpn_00_p"), other.Object()->IGetCreaturePart("d_wpn_01_p"));

    struct Case
    {
        TCtPlayerItem* pHolder;
        const char* pFile;
        const char* pDummy;
    };
    const Case kCases[] = {
        {&other.WeaponItem1(), "lance_r", "d_wpn_00_p"},
        {&other.WeaponItem2(), "lance_l", "d_wpn_01_p"},
    };
    for (const Case& c : kCases)
    {
        ASSERT_NE(nullptr, c.pHolder->GetItem()) << c.pFile;
        GUtString sFile;
        c.pHolder->GetItem()->GetModelFileName(sFile);
        EXPECT_STREQ(c.pFile, sFile.c_str());
        MSnModel* pModel = c.pHolder->GetItem()->GetPlainModel();
        ASSERT_NE(nullptr, pModel) << c.pFile;
        LFnNode root;
        root.SetObjectID(pModel->GxINodeID());
        ASSERT_NE(0u, root.GetObjectID()) << c.pFile;
        // Loading a model is not enough: its root node has to hang under the dummy, or the weapon
        // would stay behind when the body moves.
        EXPECT_EQ(other.Object()->IGetCreaturePart(c.pDummy), root.GetParent()) << c.pFile;
    }

    // Shown and hidden with the weapons; a removed item lets its model go.
    other.ShowWeapons(TRUE);
    EXPECT_TRUE(other.WeaponItem1().GetEngineModel()->IsShow());
    other.ShowWeapons(FALSE);
    EXPECT_FALSE(other.WeaponItem1().GetEngineModel()->IsShow());
    // Item number 0 means an empty slot. The next update lets go of both engine models, not just
    // the first.
    other.GetAppearanceAttrObj()->m_iRobotEquipItemNo[7] = 0;
    other.UpdateWeaponModel(FALSE);
    EXPECT_EQ(nullptr, other.WeaponItem1().GetEngineModel());
    EXPECT_EQ(nullptr, other.WeaponItem2().GetEngineModel());
}

TEST_F(PlayerSceneTest, AnAttackingPlayersBladeDrawsItsTrailWhileTheOptionIsOnAndThePoseChangeTakesItAway)
{
    // A creature sword "blade" with the two blade points.
    m_Temp.Write("blade.lsk", "Segment blade_root\nParent NULL\nSegment d_wpn_00_s\nParent blade_root\n"
                              "Segment d_wpn_00_e\nParent blade_root\nUseMotion blade\n");
    // Skeleton, motion and skin together make this a creature model, so the blade has named points
    // a trail can be drawn between.
    m_Temp.Write("blade.lmt", qmtest::BuildLmt({"Frames 1"}));
    m_Temp.Write("blade.kx3", qmtest::QuadModel(2.0f));
    host.Item(170, 52).m_sModelName2 = "blade";
    TPrAppearanceAttrObj& a = *other.GetAppearanceAttrObj();
    a.m_iRobot = 1;
    a.m_iRobotEquipItemNo[7] = 170;
    other.OnReceiveCompleteAppearanceData();
    TCtItem* pBlade = other.WeaponItem1().GetItem();
    ASSERT_NE(nullptr, pBlade);
    ASSERT_NE(nullptr, pBlade->GetCreatureModel());
    other.ShowWeapons(TRUE);
    other.ChangePoseState(32, 2, TRUE, TRUE);
    // Called by hand after the pose is set, because it is this notice, and not the request, that
    // turns the trail on or off.
    other.OnPoseChanged();
    ASSERT_TRUE(other.IsTrailOn());

    // Without the option the steps draw nothing.
    other.OnAnimate(1);
    // The trail is switched on but the option is not, so no node is made. The option is read at
    // each animation step and works without a new pose.
    EXPECT_EQ(0u, pBlade->GetTrailNode());
    host.options["EFFECT_SHINE"] = 1;
    for (int i = 0; i < 3; ++i)
        other.OnAnimate(1);
    ASSERT_NE(0u, pBlade->GetTrailNode());
    // Each step with the option on adds one point, so three steps give three. The step taken
    // before left none behind.
    EXPECT_EQ(3u, pBlade->GetTrailPoints().size());
    LFnNode trail;
    trail.SetObjectID(pBlade->GetTrailNode());
    EXPECT_TRUE(trail.GotoLabel(static_cast<uint32_t>(-2), 1)) << "the spline mesh is on the trail node";

    other.ChangePoseState(0, 2, TRUE, TRUE);
    other.OnPoseChanged();
    EXPECT_FALSE(other.IsTrailOn());
    EXPECT_EQ(0u, pBlade->GetTrailNode());
}

TEST_F(PlayerSceneTest, TheRefineGlowGoesOnAHeldCreatureModelsFirstSkinElseOnTheBody)
{
    // A creature back item "wing" (skeleton, motion, one skin) and a plain two-model lance.
    m_Temp.Write("wing.lsk", "Segment wing_root\nParent NULL\nUseMotion wing\n");
    m_Temp.Write("wing.lmt", qmtest::BuildLmt({"Frames 1"}));
    m_Temp.Write("wing.kx3", qmtest::QuadModel(2.0f));
    m_Temp.Write("lance_l.kx3", qmtest::QuadModel(3.0f));
    m_Temp.Write("lance_r.kx3", qmtest::QuadModel(3.0f));
    // Worn in robot slot 4, the wing is a creature model with a skin of its own, so the glow has
    // somewhere to go other than the body.
    TIsItemTableEntry& wing = host.Item(300, 167);
    wing.m_sModelName2 = "wing";
    wing.m_sText1 = "g000_02"; // the body's skin 4 while it is worn
    wing.m_sText3 = "wing_glow0";
    wing.m_sReflactValue = 3;
    TIsItemTableEntry& lance = host.Item(160, 160);
    lance.m_sModelName = "lance";
    lance.m_sText3 = "lance_glow0";
    lance.m_sReflactValue = 2;
    TIsItemTableEntry& plate = host.Item(301, 100); // robot armour: no held model
    plate.m_sText3 = "plate_glow0";
    plate.m_sReflactValue = 4;
    TPrAppearanceAttrObj& a = *other.GetAppearanceAttrObj();
    a.m_iRobot = 1;
    a.m_iRobotEquipItemNo[4] = 300;
    a.m_iRobotEquipItemNo[7] = 160;
    other.OnReceiveCompleteAppearanceData();
    auto* pBody = dynamic_cast<G3DMSCreature*>(other.Object());
    ASSERT_NE(nullptr, pBody);
    ASSERT_LE(5, pBody->INumCurrentSkin());
    MSnCreature* pWing =
        other.BackItem().GetItem() ? other.BackItem().GetItem()->GetCreatureModel() : nullptr;
    ASSERT_NE(nullptr, pWing);
    auto* pWingBody = dynamic_cast<G3DMSCreature*>(pWing->Object());
    ASSERT_NE(nullptr, pWingBody);
    ASSERT_LE(1, pWingBody->INumCurrentSkin());
    // Lists a body's texture movements in use as skin flag, skin index and texture layer. An index
    // of -1 marks a free entry.
    auto UVMoves = [](G3DMSCreature* p)
    {
        std::vector<std::vector<int>> v;
        for (int i = 0; i < G3DMSCreature::kUVMoves; ++i)
        {
            const G3DCreatureUVMove& m = p->IGetUVMoveData(i);
            if (m.m_iIndex != -1)
                v.push_back({m.m_bSkin ? 1 : 0, m.m_iIndex, m.m_iTexLayer});
        }
        return v;
    };

    // Each glow that took scrolls the skin it went on.
    struct Case
    {
        const char* pName;
        int iSlot;
        int iBackItem;
        G3DMSCreature* pOn;
        int iSkin;
        const char* pTexture;
    };
    // The order matters. The wing's body was looked up before the loop, and the first two cases
    // keep item 300 on. The last one replaces it, after which that pointer is not used again.
    const Case kCases[] = {
        {"back item on its model", 4, 300, pWingBody, 0, ".\\data\\texture\\wing_glow3"},
        {"plain weapon: no skin, no glow", 7, 300, nullptr, 0, nullptr},
        {"no back model: body skin 4", 4, 301, pBody, 4, ".\\data\\texture\\plate_glow4"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        a.m_iRobotEquipItemNo[4] = c.iBackItem;
        other.UpdateBackItemModel(TRUE);
        // Cleared after the back item is updated, so that what remains belongs to the single call
        // under test.
        host.glows.clear();
        other.ApplyRefineEfficacy(c.iSlot);
        if (!c.pOn)
        {
            // A plain model has no skin of a creature to put the glow on. The glow is then dropped
            // and does not move to the body.
            EXPECT_TRUE(host.glows.empty());
            continue;
        }
        ASSERT_EQ(1u, host.glows.size());
        EXPECT_NE(0u, host.glows[0].first);
        EXPECT_EQ(c.pOn->ISkinArray()[c.iSkin], host.glows[0].first);
        EXPECT_EQ(c.pTexture, host.glows[0].second);
        // The glow lies on texture layer 1 of the same skin and is the one thing on that body that
        // scrolls.
        EXPECT_EQ((std::vector<std::vector<int>>{{1, c.iSkin, 1}}), UVMoves(c.pOn));
    }
    EXPECT_EQ(nullptr, other.BackItem().GetEngineModel());
}

TEST_F(PlayerTest, TurningRobotDuringTheHumanSwitchFinishesItFirst)
{
    other.GetAppearanceAttrObj()->m_iRobot = 1;
    other.OnReceiveCompleteAppearanceData();
    TurnRobot(other, 0);
    // Ten steps leave the human switch partly done, which the check after the loop makes sure of.
    for (int i = 0; i < 10; ++i)
        other.OnControl(1);
    ASSERT_FALSE(other.GetTasker().GetTask(TCtPlayer::kHumanTask)->IsFree());
    // The two switches must not run together, as each wants to set the avatar's body. The running
    // one is brought to its end, closing sound included, before the new one starts.
    TurnRobot(other, 1);
    EXPECT_TRUE(other.GetTasker().GetTask(TCtPlayer::kHumanTask)->IsFree());
    EXPECT_FALSE(other.GetTasker().GetTask(TCtPlayer::kRobotTask)->IsFree());
    // The human switch ended with its closing sound.
    EXPECT_EQ((std::vector<int>{11}), host.sounds);
}

TEST_F(PlayerTest, AHiddenPlayerChangesFormAtOnceWithoutTheSweep)
{
    other.OnReceiveCompleteAppearanceData();
    other.Show(FALSE);
    TurnRobot(other, 1);
    // No sweep is worth running while nobody can see the avatar. The task stays free and the robot
    // body is in place as soon as the element has changed.
    EXPECT_TRUE(other.GetTasker().GetTask(TCtPlayer::kRobotTask)->IsFree());
    auto* pRobot = dynamic_cast<G3DMSCreature*>(other.Object());
    ASSERT_NE(nullptr, pRobot);
    EXPECT_EQ(std::string("G_MAN"), pRobot->IMSData().SkeletonFile().c_str());
}

TEST_F(PlayerTest, TheOwnPlayersSwitchLocksControlUntilItEnds)
{
    me.OnReceiveCompleteAppearanceData();
    // Drops the calls of the set-up, so the lock and its release found below come from the switch.
    // Both must carry the same key, or the player would stay locked.
    host.calls.clear();
    TurnRobot(me, 1);
    for (int i = 0; i < 100 && !me.GetTasker().GetTask(TCtPlayer::kRobotTask)->IsFree(); ++i)
        me.OnControl(1);
    EXPECT_TRUE(host.Called("lock SwitchToRobot"));
    EXPECT_TRUE(host.Called("unlock SwitchToRobot"));
}

TEST_F(PlayerTest, TheLimitOverAfterimageFollowsTheStateAndLingersAfterIt)
{
    other.OnReceiveCompleteAppearanceData();
    host.Item(160, 160).m_sModelName = "lance";
    other.GetAppearanceAttrObj()->m_iRobotEquipItemNo[7] = 160;
    other.GetAppearanceAttrObj()->m_iLimitOver = 1;
    other.OnControl(1);
    TCtPlayer* pShadow = other.GetAfterimage();
    // The afterimage is an avatar of its own in robot form with the same weapon. Its limit-over
    // state is 0; with the state copied it would have reason to make an afterimage itself.
    ASSERT_NE(nullptr, pShadow);
    EXPECT_EQ(1, pShadow->IsRobot());
    EXPECT_EQ(0, pShadow->IsLimitOver());
    EXPECT_EQ(160, pShadow->GetRobotEquipItemNo(7));
    EXPECT_FLOAT_EQ(0.4f, pShadow->Opaque());
    EXPECT_EQ("lance_r", std::string(pShadow->WeaponItem1().GetModelName().c_str()));
    other.OnControl(1);
    // The second step finds the same object, so the afterimage is made once and then updated.
    EXPECT_EQ(pShadow, other.GetAfterimage());

    other.GetAppearanceAttrObj()->m_iLimitOver = 0;
    int iSteps = 0;
    while (other.GetAfterimage() && iSteps < 200)
    {
        other.OnControl(1);
        ++iSteps;
    }
    EXPECT_EQ(nullptr, other.GetAfterimage());
    // After the state ends it stays for more than 40 and fewer than 60 steps. The bound of 200 in
    // the loop stops one that would never go.
    EXPECT_GT(iSteps, 40);
    EXPECT_LT(iSteps, 60);
}

TEST_F(PlayerTest, OwnPersonalChangesReachTheirScreensAndDropLostShortcuts)
{
    host.screens = {TCTGAMEUISYSTEM_SHORTCUT, TCTGAMEUISYSTEM_ROBOTROOM, TCTGAMEUISYSTEM_FASHION};
    host.visible = {TCTGAMEUISYSTEM_FASHION};
    TPrPersonalAttrObj& per = *me.GetPersonalAttrObj();
    per.m_iSkill[3] = 55;
    // The field remembers the value it had before, and the test leans on that: the reaction learns
    // from it that skill 55 was lost and takes it off the bar.
    per.m_iSkill[3] = 0;
    // The element number is 0 for skills and for both kinds of equipment here, so the field's
    // address tells the reaction what has changed.
    me.OnPersonalElementChanged(0, &per.m_iSkill[3]);
    per.m_iSkill[4] = 56;
    me.OnPersonalElementChanged(0, &per.m_iSkill[4]); // still held: nothing dropped
    me.OnPersonalElementChanged(0, &per.m_iSkill[4]);
    EXPECT_EQ((std::vector<std::string>{"7 RemoveShortcuts 2 55"}), host.calls);

    // An extra-equipment id whose item number changed leaves the bar; one whose number stayed does not.
    host.calls.clear();
    per.m_iExtraEquipID[1] = 901;
    per.m_iExtraEquipItemNo[1] = 4001;
    per.m_iExtraEquipID[1] = 902;
    per.m_iExtraEquipItemNo[1] = 4002;
    // Both the id and the item number differ from before, so the old id 901 leaves the bar under
    // kind 3; skills are kind 2.
    me.OnPersonalElementChanged(0, &per.m_iExtraEquipID[1]);
    per.m_iRobotExtraEquipID[2] = 903;
    per.m_iRobotExtraEquipID[2] = 904; // its item number never changed
    me.OnPersonalElementChanged(0, &per.m_iRobotExtraEquipID[2]);
    EXPECT_EQ((std::vector<std::string>{"7 RemoveShortcuts 3 901"}), host.calls);

    host.calls.clear();
    me.OnPersonalElementChanged(110, nullptr);
    // Fashion, screen 11, is refreshed because it exists and is marked visible.
    EXPECT_EQ((std::vector<std::string>{"12 RefreshRobotRoom", "11 Refresh"}), host.calls);
    // The own screens after a change of look: the emotion editor's preview follows while the editor
    // shows, and only then.
    host.calls.clear();
    host.screens.insert(TCTGAMEUISYSTEM_EMEDITOR);
    me.RefreshOwnScreens();
    EXPECT_EQ((std::vector<std::string>{"12 RefreshRobotRoom", "11 Refresh"}), host.calls);
    host.calls.clear();
    host.visible.insert(TCTGAMEUISYSTEM_EMEDITOR);
    me.RefreshOwnScreens();
    EXPECT_EQ((std::vector<std::string>{"57 UpdatePreview", "12 RefreshRobotRoom", "11 Refresh"}), host.calls);
    host.screens.erase(TCTGAMEUISYSTEM_EMEDITOR);
    host.visible.erase(TCTGAMEUISYSTEM_EMEDITOR);

    // Another player's avatar has no personal reactions.
    host.calls.clear();
    TPrPersonalAttrObj& theirs = *other.GetPersonalAttrObj();
    theirs.m_iSkill[3] = 55;
    theirs.m_iSkill[3] = 0;
    // The same loss that cost the own player a shortcut passes without a call, since the bar does
    // not belong to this avatar.
    other.OnPersonalElementChanged(0, &theirs.m_iSkill[3]);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PlayerTest, APartyMembersMoveSetsItsMiniMapMarkByQuarter)
{
    host.screens = {TCTGAMEUISYSTEM_GPSMAP};
    host.visible = {TCTGAMEUISYSTEM_GPSMAP};
    host.iParty = 3;
    host.iMember = 2;
    // Quarters are counted from the own player, who stands at (10, 10). The member is first at
    // (40, 50) from there, quarter 0, and then at (-60, 50), quarter 1.
    me.MoveTo(GMhVector(10, 10, 0));
    other.GetAppearanceAttrObj()->m_iGroup = 3;
    other.OnReceiveCompleteAppearanceData();
    ASSERT_NE(nullptr, universe.GetSpaceByID(0)) << "the universe answers for its own id";
    TPrAppearanceAttrObj& a = *other.GetAppearanceAttrObj();
    a.m_fPos[0] = 50.0f;
    a.m_fPos[1] = 60.0f;
    other.OnAppearanceGroupChanged(1);
    a.m_fPos[0] = -50.0f;
    other.OnAppearanceGroupChanged(1);
    // Over the two moves mark 2 is placed once for player 7 and then hidden.
    EXPECT_EQ((std::vector<std::string>{"9 ChangeGPSMarkPosition_ 2 7", "9 HideGroupMark 2"}), host.calls);
}

namespace
{
// The party answers come from a party system's records, not from the recording host's fields.
class PartyHost : public RecordingHost
{
  public:
    explicit PartyHost(TCtGroupSystem& groups) : m_Groups(groups) {}
    TCtGroupSystem* GroupSystem() override { return &m_Groups; }
    // Calls the base host by name and so skips the fixed answers of the recording host. The base
    // methods read the party from GroupSystem above.
    BOOL PartyMarkerOf(int iOID, int iGroupID, int& riKind) override
    {
        return TCtPlayerHost::PartyMarkerOf(iOID, iGroupID, riKind);
    }
    int OwnPartyID() override { return TCtPlayerHost::OwnPartyID(); }
    int PartyMemberIndex(int iOID) override { return TCtPlayerHost::PartyMemberIndex(iOID); }
    TCtGroupSystem& m_Groups;
};
} // namespace

TEST(PlayerParty, TheMarkerKindAndTheMemberPlaceComeFromTheOwnPartysRecord)
{
    TestGroupSystem groups;
    TCtMe* pMe = groups.MakeMe(1, 5);
    PartyHost host(groups);
    host.pOwn = pMe;
    // The order of the names is the order of the places: Ann, the leader, has place 0, the own
    // player 1 and Bo 2.
    TGpMsgG2CUpdate update = MakeGroupUpdate(5, {{3, "Ann"}, {1, "Me"}, {7, "Bo"}});
    ASSERT_EQ(1, groups.HandleMsg(&update, nullptr));

    struct Case
    {
        int iOID, iGroup;
        BOOL bMarked;
        int iKind, iPlace;
    };
    const Case kCases[] = {
        {3, 5, TRUE, 1, 0},   // the leader
        {7, 5, TRUE, 0, 2},   // a member
        {7, 6, FALSE, 0, 2},  // announced in another party
        {9, 0, FALSE, 0, -1}, // outside any party
    };
    for (const Case& c : kCases)
    {
        // Starts at -1 so that the check for 0 shows the kind is written even when there is no
        // marker.
        int iKind = -1;
        EXPECT_EQ(c.bMarked, host.PartyMarkerOf(c.iOID, c.iGroup, iKind)) << c.iOID;
        EXPECT_EQ(c.iKind, iKind) << c.iOID;
        EXPECT_EQ(c.iPlace, host.PartyMemberIndex(c.iOID)) << c.iOID;
    }

    // An announced leader of the own party gets the leader's marker once its data is complete.
    TCtPlayer leader;
    SetAppearance(leader, 3, 0, 0, 0);
    // The group is set before the data is complete, because the marker is decided during the
    // set-up.
    leader.PrGroup(5);
    leader.OnReceiveCompleteAppearanceData();
    EXPECT_TRUE(leader.HasPartyMarker());
    EXPECT_EQ(1, leader.GetPartyMarkerKind());

    // Without a party the own player's record gives no places.
    pMe->PrGroup(0);
    EXPECT_EQ(-1, host.PartyMemberIndex(7));
}

namespace
{
// The default host over a stage whose mini-map records the marks it clears; the party system is the
// test's.
class MarkClearingMap : public TCtUiGPSMap
{
  public:
    explicit MarkClearingMap(GUiView* pParent) : TCtUiGPSMap(pParent) {}
    void HideGroupMark(int iIndex) override { cleared.push_back(iIndex); }
    std::vector<int> cleared;
};

class MapUiSystem : public TCtGameUiSystem
{
  public:
    MapUiSystem() : TCtGameUiSystem(nullptr, 800, 600) {}
    MarkClearingMap* m_pMap = nullptr;

  protected:
    // Swaps in the recording map for one id and leaves the other screens to the base class. The
    // pointer kept here is how the test reaches the map later.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        if (iId == TCTGAMEUISYSTEM_GPSMAP)
            return m_pMap = new MarkClearingMap(this);
        return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }
};

// Supplies the own id and the party system and nothing more. Screen calls take the default host's
// way through the stage, so they arrive at the recording map.
class PartyOnlyHost : public TCtPlayerHost
{
  public:
    explicit PartyOnlyHost(TCtGroupSystem& groups) : m_Groups(groups) { TCtPlayerHost::Set(this); }
    ~PartyOnlyHost() override { TCtPlayerHost::Set(nullptr); }
    int OwnOID() override { return 1; }
    TCtGroupSystem* GroupSystem() override { return &m_Groups; }
    TCtGroupSystem& m_Groups;
};
} // namespace

TEST(PlayerParty, LeavingThePartyLetsTheNoticeShowAgainAndClearsTheMiniMapsMemberMarks)
{
    MapUiSystem ui;
    qmtest::StageOverUi stage(ui);
    // The screens are created in two rounds; the check after them makes sure that one of the
    // rounds made the map.
    ui.CreateAllUI(0);
    ui.CreateAllUI(1);
    ASSERT_NE(nullptr, ui.m_pMap);
    TestGroupSystem groups;
    PartyOnlyHost host(groups);
    TCtMe me;
    SetAppearance(me, 1, 0, 0, 0);
    TCtPlayer other;
    SetAppearance(other, 7, 0, 0, 0);

    struct Case
    {
        TCtPlayer* pPlayer;
        int iGroup;
        bool bCleared;
    };
    const Case kCases[] = {
        {&me, 5, false},    // still in a party
        {&other, 0, false}, // another player left his
        {&me, 0, true},
    };
    for (const Case& c : kCases)
    {
        // Set again for each case, so a 0 afterwards is that case's doing. The recorded marks are
        // emptied for the same reason.
        groups.SetLevelGapNoticeShown(1);
        ui.m_pMap->cleared.clear();
        c.pPlayer->PrGroup(c.iGroup);
        c.pPlayer->OnAppearanceGroupChanged(20);
        EXPECT_EQ(c.bCleared ? 0 : 1, groups.GetLevelGapNoticeShown()) << c.pPlayer->GetOID() << " " << c.iGroup;
        // Leaving clears the six marks 0 to 5 in order, whoever was in the party. The other player
        // leaving with group 0 must clear nothing, or the own party's marks would vanish with him.
        EXPECT_EQ(c.bCleared ? (std::vector<int>{0, 1, 2, 3, 4, 5}) : std::vector<int>{}, ui.m_pMap->cleared)
            << c.pPlayer->GetOID() << " " << c.iGroup;
    }
}

TEST_F(PlayerTest, TheMovedFlagsAreTheOnesTheSignPlacementClears)
{
    // The getter returns a reference, so the code that places the signs can clear the flag through
    // it.
    other.GetMovedFlag() = 1;
    EXPECT_EQ(other.HasMoved(), 1);
    other.GetMovedFlag() = 0;
    EXPECT_EQ(other.HasMoved(), 0);
    // The own player's flag lives in entry 2 of a global array. The test writes it directly and
    // reads it through the player, then the other way round.
    g_iaOwnMovedFlag[2] = 1;
    EXPECT_EQ(TCtPlayer::GetMeMovedFlag(), 1);
    TCtPlayer::GetMeMovedFlag() = 0;
    EXPECT_EQ(g_iaOwnMovedFlag[2], 0);
    // The inner space id is read straight from the appearance data and needs no completed set-up.
    other.GetAppearanceAttrObj()->m_iSpaceId = 12;
    EXPECT_EQ(other.GetInnerSpaceID(), 12);
}
