// The own player's avatar and the control of player avatars: pose reports, wear and fame notices, the
// robot-switch cool-down, path finding and the mini-map on a space change, range checks of other players,
// attack speeds, emotions, pending shots and the motion-effect groups, against a recording host.
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "WLib/MSnUniverse.h"

#include "Brookfen/Fight/TFsBoardInfo.h"
#include "support/ScreenCallHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// Stands in for the game around a player. The maps, the set and the plain fields are answers a
// test lays down beforehand; the vectors collect what the player asked for, as text or numbers, in
// the order of the calls.
class MeHost : public ScreenCallHost
{
  public:
    // The host is reached through one shared pointer. It is set before a player can call out and
    // cleared at the end, so that nothing calls a host that has been destroyed.
    MeHost() { TCtPlayerHost::Set(this); }
    ~MeHost() override { TCtPlayerHost::Set(nullptr); }

    BOOL HasGameStage() override { return TRUE; }
    int OwnOID() override { return 1; }
    TCtPlayer* OwnPlayer() override { return pOwn; }
    MSnSpace* Universe() override { return nullptr; }
    int Option(const char*) override { return 0; }
    const TIsItemTableEntry* ItemRow(int iItemNo) override
    {
        auto it = items.find(iItemNo);
        return it == items.end() ? nullptr : it->second.get();
    }
    const TRobotFormEntry* RobotFormRow(int) override { return nullptr; }
    BOOL RegionRobotArea(int, int, BOOL& b) override
    {
        b = FALSE;
        return TRUE;
    }
    BOOL CreatureSounds(int, int*) override { return FALSE; }
    // An id without an entry falls back to the caller's default text, so most tests see the
    // built-in wording without preparing strings.
    GUtString GameString(int iID, const char* pDefault) override
    {
        auto it = strings.find(iID);
        return it == strings.end() ? GUtString(pDefault) : GUtString(it->second.c_str());
    }
    void AddMessage(const GUtString& s, int iType) override
    {
        messages.push_back(std::to_string(iType) + " " + s.c_str());
    }
    void LockControl(int bUnlock, const GUtString& sKey, int) override
    {
        calls.push_back(std::string(bUnlock ? "unlock " : "lock ") + sKey.c_str());
    }
    void PlaySoundAt(int iSound, const float*) override { sounds.push_back(iSound); }
    void RefreshBackpack() override { Record(TCTGAMEUISYSTEM_ITEM, "RefreshBackpack", {}, GUtString()); }
    void SetItemCoolDown(float fGroup, float fElapsed, float fTotal) override
    {
        Record(TCTGAMEUISYSTEM_ITEM, "SetGroupCoolDown", {fGroup, fElapsed, fTotal}, GUtString());
    }
    // Opened or closed, the screen shows or not for the next checks.
    void ShowScreen(int iScreen, BOOL bShow) override
    {
        // The base class does the recording. The visible set changes only for a screen the test
        // has listed as existing, so a missing screen cannot become visible by being opened.
        ScreenCallHost::ShowScreen(iScreen, bShow);
        if (!ScreenExists(iScreen))
            return;
        if (bShow)
            visible.insert(iScreen);
        else
            visible.erase(iScreen);
    }

    // Distance on x and y from the own player standing at the origin; 700 is the default range.
    BOOL InVisibleRange(TCtCreature* p, float fRange) override
    {
        // Height is ignored, and a range of 0 or less takes the default. The limit itself still
        // counts as inside.
        const float* pos = p->Position();
        return std::sqrt(pos[0] * pos[0] + pos[1] * pos[1]) <= (fRange > 0.0f ? fRange : 700.0f);
    }
    BOOL HasFightingSystem() override { return TRUE; }
    void ShowHit(TFsBoardInfo* p, TCtCreature*) override { shown.push_back(p->m_iBoardDamage); }
    // The answer travels in b. The return value is TRUE for an unlisted skill as well, so it must
    // not be read as "is a cannon".
    BOOL SkillCannon(int iSkill, BOOL& b) override
    {
        b = cannons.count(iSkill) ? TRUE : FALSE;
        return TRUE;
    }
    void FireProjectile(int iType, int iAmmo, const float*, int iTarget, TCtPlayer*) override
    {
        calls.push_back("fire " + std::to_string(iType) + " " + std::to_string(iAmmo) + " " + std::to_string(iTarget));
    }
    BOOL CanSwitchPoseState(int, int) override { return TRUE; }
    void ReportPoseState(TCtPlayer*, int iState) override { reports.push_back(iState); }
    void SendGameEvent(int iReceiver, int iEvent, int a0, int a1) override
    {
        events.push_back(std::to_string(iReceiver) + " " + std::to_string(iEvent) + " " + std::to_string(a0) + " " +
                         std::to_string(a1));
    }
    SPathFindDataGroup* PathFindData(const GUtString& sFolder, const GUtString& sScene, int iSize) override
    {
        calls.push_back(std::string("pathfind ") + sFolder.c_str() + " " + sScene.c_str() + " " + std::to_string(iSize));
        return pPathFind;
    }
    void UpdateVisibleHouses(const float*) override { calls.push_back("houses"); }
    void ClearFadedObjects() override { calls.push_back("faded"); }
    BOOL RegionHasMiniMap(int) override { return bMiniMap; }
    // Erasing an entry from targets is how a test lets a target die: the next question about its
    // id gives null.
    TCtMeModel* MotionTarget(int iOID) override
    {
        auto it = targets.find(iOID);
        return it == targets.end() ? nullptr : it->second;
    }

    // A second call with the same number frees the earlier row, and pointers that ItemRow gave out
    // for it end there. The part is cut to 8 bits and the maximum to 16, so parts must stay below
    // 256.
    TIsItemTableEntry& Item(int iNo, int iPart, const char* pName, int iMax)
    {
        auto& p = items[iNo];
        p.reset(new TIsItemTableEntry);
        p->m_iPart = static_cast<uint8_t>(iPart);
        p->m_sName = pName;
        p->m_iMaxEnduring = static_cast<uint16_t>(iMax);
        return *p;
    }
    // Compares whole lines, so a call with any other argument is not counted. An expected 0
    // therefore rules out that exact line and nothing more.
    int Count(const std::string& s) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == s;
        return n;
    }

    TCtPlayer* pOwn = nullptr;
    std::map<int, std::unique_ptr<TIsItemTableEntry>> items;
    std::map<int, std::string> strings;
    std::set<int> cannons;
    std::map<int, TCtMeModel*> targets;
    std::vector<int> shown;
    std::vector<std::string> messages;
    std::vector<std::string> events;
    std::vector<int> sounds;
    std::vector<int> reports;
    SPathFindDataGroup* pPathFind = nullptr;
    BOOL bMiniMap = TRUE;
};

// A space whose id the test chooses.
class NumberedSpace : public MSnSpace
{
  public:
    NumberedSpace(int iID, const char* pScene)
    {
        m_iSpaceID = iID;
        SetSceneName(pScene);
    }
};

// A player whose current pose has a chosen frame count.
class FramedPlayer : public TCtPlayer
{
  public:
    // Sets the inherited frame count directly, so a test can choose the length of a pose without
    // depending on the pose's own data.
    void SetFrames(float f) { m_fPoseFrameNum = f; }
    float Multiplier() const { return m_fPoseMultiplier; }
};

class MeTest : public testing::Test
{
  protected:
    MeTest()
    {
        host.pOwn = &me;
        // This id must match the host's OwnOID, which is 1; the other player gets 7 and is thereby
        // a stranger.
        me.GetAppearanceAttrObj()->m_iPlayerOID = 1;
        me.GetAppearanceAttrObj()->m_iHPPercent = 20;
        other.GetAppearanceAttrObj()->m_iPlayerOID = 7;
        other.GetAppearanceAttrObj()->m_iHPPercent = 20;
    }

    // Searches by the index an element carries, not by its place in the object, and gives null if
    // no element has it.
    GScElement* Element(TScSyncObj& obj, int iIndex)
    {
        for (int i = 0; i < obj.GetElementCount(); ++i)
            if (obj.GetElement(i)->GetIndex() == iIndex)
                return obj.GetElement(i);
        return nullptr;
    }
    void PlaceOther(float fX)
    {
        // The own player counts as standing at the origin, so a place on the x axis makes fX the
        // distance that the range check sees.
        const float afPos[3] = {fX, 0.0f, 0.0f};
        other.GMoveTo(afPos, FALSE, TRUE);
    }

    // The host comes first so that it is registered before either player is built and is still
    // there while they are destroyed.
    MeHost host;
    TCtMe me;
    FramedPlayer other;
};

} // namespace

// The own avatar.

TEST_F(MeTest, TheOwnAvatarIsNamedAndStartsWithEveryCounterAtZero)
{
    EXPECT_EQ(std::string("player-self"), me.Name().c_str());
    EXPECT_FALSE(me.EnableSpeedLineCheck());
    EXPECT_EQ(0, me.m_iRobotSwitchCoolDown);
    EXPECT_EQ(0, me.m_iReportedPoseState);
    EXPECT_EQ(0, me.m_bFightEnd);
    EXPECT_EQ(0, me.m_bPosFaceFlag);
    EXPECT_EQ(0, me.m_bAttrChanged);
}

TEST_F(MeTest, OnlyReportedPoseStatesAreSentAndOnlyOnChange)
{
    // 0 and 30 are not reported. The second 37 is entered from 30 but equals the last state
    // reported, so it isn't sent again; that is why four changes leave one report.
    for (int s : {0, 37, 30, 37})
    {
        me.ChangePoseState(s, 2, FALSE, FALSE);
        ASSERT_EQ(s, me.GetPoseState());
        me.Update(1);
    }
    EXPECT_EQ((std::vector<int>{37}), host.reports);
    me.ChangePoseState(28, 2, FALSE, FALSE);
    me.Update(1);
    EXPECT_EQ((std::vector<int>{37, 28}), host.reports);
}

TEST_F(MeTest, AFameChangeAddsOneNoticeAndOneRecalculation)
{
    host.screens = {TCTGAMEUISYSTEM_STATUSWINDOW};
    // The names of the ranks start at string 650, so rank 3 reads string 653.
    host.strings[650 + 3] = "Knight";
    me.GetAppearanceAttrObj()->m_iFameRank = 3;
    GScElement* pFame = Element(*me.GetAppearanceAttrObj(), 54);
    ASSERT_NE(nullptr, pFame);
    me.OnAppearanceElementChanged(54, pFame);
    EXPECT_EQ((std::vector<std::string>{"0 Your Fame is change to: Knight"}), host.messages);
    EXPECT_EQ(1, me.m_bAttrChanged);
    // The change has only set a flag so far; the recalculation waits for the next update. Clearing
    // the calls here leaves the refresh count to that update alone.
    host.calls.clear();
    me.Update(1);
    EXPECT_EQ(0, me.m_bAttrChanged);
    // The own screens once, through the recalculation's refresh.
    EXPECT_EQ(1, host.Count("2 MarkRefresh"));
    EXPECT_EQ(1u, host.messages.size());
}

TEST_F(MeTest, TheRobotSwitchCoolDownStartsOnlyInRobotFormAndRunsOutAfterTwentyUpdates)
{
    TPrAppearanceAttrObj& a = *me.GetAppearanceAttrObj();
    GScElement* pForm = Element(a, 7);
    ASSERT_NE(nullptr, pForm);
    a.m_iRobot = 1;
    me.OnAppearanceElementChanged(7, pForm);
    EXPECT_EQ(20, me.m_iRobotSwitchCoolDown);
    // Each update takes 1 off: 20 falls to 1 after nineteen and to 0 with the twentieth.
    for (int i = 0; i < 19; ++i)
        me.Update(1);
    EXPECT_EQ(1, me.m_iRobotSwitchCoolDown);
    me.Update(1);
    EXPECT_EQ(0, me.m_iRobotSwitchCoolDown);
    // Leaving the robot form changes the same element but must not start the cool-down again.
    a.m_iRobot = 0;
    me.OnAppearanceElementChanged(7, pForm);
    EXPECT_EQ(0, me.m_iRobotSwitchCoolDown);
}

TEST_F(MeTest, WornItemsNearTheirEndWarnOnceTheDataAreComplete)
{
    struct Slot
    {
        bool bRobot;
        int iSlot;
        int iItem;
        int iPart;
        int iMax;
        int iDurability;
    };
    // The rows pair by index with kNames. Human slots use parts such as 1, robot slots parts above
    // 100; slot 7 counts with part 171 on the robot but not with 60 on the human. The arm has only
    // 6 left, yet that is its full durability, so it isn't worn.
    const Slot kSlots[] = {
        {false, 0, 100, 1, 10, 0},  // destroyed
        {false, 1, 101, 1, 10, 4},  // about to be
        {false, 7, 102, 60, 10, 1}, // slot 7 counts only for part 71
        {false, 6, 0, 1, 10, 0},    // no item number
        {true, 2, 103, 101, 6, 6},  // at its maximum
        {true, 3, 104, 101, 20, 7}, // still sound
        {true, 7, 105, 171, 10, 2},
    };
    const char* kNames[] = {"Blade", "Shield", "Ring", "None", "Arm", "Leg", "Core"};
    for (int i = 0; i < 7; ++i)
    {
        const Slot& s = kSlots[i];
        if (s.iItem)
            host.Item(s.iItem, s.iPart, kNames[i], s.iMax);
        if (s.bRobot)
        {
            // Each slot gets an equipment id, the one without an item number included, so that row
            // is skipped for the missing number alone.
            me.SetRobotEquipID(s.iSlot, 50 + i);
            me.SetRobotEquipItemNo(s.iSlot, s.iItem, 0);
            me.SetRobotEquipEnduring(s.iSlot, s.iDurability);
        }
        else
        {
            me.SetEquipID(s.iSlot, 50 + i);
            me.SetHumanEquipItemNo(s.iSlot, s.iItem, 0);
            me.SetEquipEnduring(s.iSlot, s.iDurability);
        }
    }
    me.CheckEquipmentWear();
    // The human slots are reported before the robot slots. A durability of 0 is worded as
    // destroyed, 4 and 2 as about to be, and 7 brings no line.
    EXPECT_EQ((std::vector<std::string>{"9 Item is destroyed! Blade(0)", "9 Item will be destroyed! Shield(4)",
                                        "9 Item will be destroyed! Core(2)"}),
              host.messages);
}

TEST_F(MeTest, PersonalChangesRaiseTheirEventsAndScreens)
{
    host.screens = {TCTGAMEUISYSTEM_ITEM, TCTGAMEUISYSTEM_SKILL};
    // This value returns as the last number of the final event, which shows that the event carries
    // the attribute's current value.
    me.GetPersonalAttrObj()->m_iBasicAttr[0] = 12;
    for (int e : {13, 23, 38, 41, 44})
        me.OnPersonalElementChanged(e, nullptr);
    // Five changes lead to four events, two backpack refreshes and one skill page refresh, so a
    // single change can have more than one effect.
    EXPECT_EQ((std::vector<std::string>{"0 10010 1 0", "0 10013 1 0", "0 10012 1 0", "1 10028 1 12"}), host.events);
    EXPECT_EQ(2, host.Count("49 RefreshBackpack"));
    EXPECT_EQ(1, host.Count("58 RefreshSkillPage 0"));
}

TEST_F(MeTest, WithoutTheRunBitTheAvatarNeitherWalksNorTakesAWalkPose)
{
    // The avatar starts in another pose on purpose: without the bit, StartMovePose must bring it
    // back to 0 and not leave 28 standing. With the bit set, the same call gives 27.
    me.ChangePoseState(28, 2, FALSE, FALSE);
    me.GetPersonalAttrObj()->m_iStateFlags = 0;
    EXPECT_EQ(0, me.MoveForward(FALSE));
    me.StartMovePose();
    EXPECT_EQ(0, me.GetPoseState());
    me.GetPersonalAttrObj()->m_iStateFlags = 1;
    me.StartMovePose();
    EXPECT_EQ(27, me.GetPoseState());
}

TEST_F(MeTest, AHurtAfterAFightEndPlaysTheEndSoundAndClosesTheCastBarOnce)
{
    host.screens = {TCTGAMEUISYSTEM_FIGHTING};
    me.m_bFightEnd = 1;
    me.PlayHurtSound();
    me.PlayHurtSound();
    // The first hurt plays 249 and then 11. It also uses up the fight-end mark, so the second
    // plays 11 alone and the cast bar is closed a single time.
    EXPECT_EQ((std::vector<int>{249, 11, 11}), host.sounds);
    EXPECT_EQ(1, host.Count("36 ShowCastBar 0 0 0"));
}

TEST_F(MeTest, ASpaceChangeSetsPathFindingAndShowsTheMiniMapOnlyInSpaceZero)
{
    host.screens = {TCTGAMEUISYSTEM_GPSMAP, TCTGAMEUISYSTEM_GPSCAPTION};
    // Only the address matters here: the test compares the pointer and does not read through it.
    auto* pData = reinterpret_cast<SPathFindDataGroup*>(&host);
    host.pPathFind = pData;
    NumberedSpace outside(0, "field");
    NumberedSpace room(3, "room");
    // The size is set before the space, because it is part of the request for path data: it is the
    // 1 at the end of the recorded line.
    me.SetBoundSizeID(1);
    me.ParentNode(&outside, false, 1, true);
    EXPECT_EQ(pData, me.GetPathFindData());
    EXPECT_TRUE(me.IsPathFind());
    EXPECT_EQ(1, host.Count("pathfind .\\data\\scene\\ field 1"));
    EXPECT_EQ(1, host.Count("9 ShowUi"));
    EXPECT_EQ(1, host.Count("8 ShowUi"));
    EXPECT_EQ(1, host.Count("houses"));
    EXPECT_EQ(1, host.Count("faded"));

    me.ParentNode(&room, false, 1, true);
    // The calls were not cleared, so a count that is still 1 means that space 3 opened nothing
    // more; the two Hide lines are new.
    EXPECT_EQ(1, host.Count("9 ShowUi"));
    EXPECT_EQ(1, host.Count("9 Hide"));
    EXPECT_EQ(1, host.Count("8 Hide"));

    // The own bound size picks the data; without a space the old data stay.
    host.pPathFind = nullptr;
    // Both spaces are locals and the avatar is a member of the fixture, so it has to leave them
    // before they are destroyed.
    me.ParentNode(nullptr, false, 1, true);
    // The host would now answer null. A pointer that is still pData shows that the size change
    // without a space did not replace the data.
    me.OnBoundSizeChange_(2);
    EXPECT_EQ(pData, me.GetPathFindData());
    me.ParentNode(nullptr, false, 1, false);
}

TEST_F(MeTest, FreeMoveTurnsPathFindingOffAfterASpaceChange)
{
    NumberedSpace outside(0, "field");
    // Free move must be on before the space changes, since the change is where path finding is
    // decided. The path request is then left out altogether.
    me.m_bPosFaceFlag = 1;
    me.ParentNode(&outside, false, 1, true);
    EXPECT_FALSE(me.IsPathFind());
    EXPECT_TRUE(me.EnableSpeedLineCheck());
    EXPECT_EQ(0, host.Count("pathfind .\\data\\scene\\ field 0"));
    me.ParentNode(nullptr, false, 1, false);
}

// Control of other players.

TEST_F(MeTest, AVisiblePlayerStaysInsideTheWiderRangeAndGoesOutsideIt)
{
    other.GetAppearanceAttrObj()->m_sMessage = "hello";
    host.screens = {TCTGAMEUISYSTEM_DESKVIEW};
    PlaceOther(100.0f);
    other.OnControl(1);
    EXPECT_TRUE(other.IsShow());
    EXPECT_EQ(1, other.IsMessageBoardShown());

    // 780 is past the default range of 700 but within the wider one: the message board goes and
    // the figure stays. At 810 the figure is hidden too. The two limits keep a player near the
    // edge from vanishing together with the board.
    PlaceOther(780.0f);
    for (int i = 0; i < 15; ++i)
        other.OnControl(1);
    EXPECT_TRUE(other.IsShow());
    EXPECT_EQ(0, other.IsMessageBoardShown());
    EXPECT_EQ(1, host.Count("0 RemoveMessageBoard 7"));

    PlaceOther(810.0f);
    // The range is looked at on every fifteenth call after the first. Fourteen calls leave the
    // player shown at 810, and the next one hides it.
    for (int i = 0; i < 14; ++i)
        other.OnControl(1);
    EXPECT_TRUE(other.IsShow());
    other.OnControl(1);
    EXPECT_FALSE(other.IsShow());
}

TEST_F(MeTest, AShopOutsideBothRangesStaysDrawnWithoutItsBoard)
{
    host.screens = {TCTGAMEUISYSTEM_DESKVIEW};
    other.GetAppearanceAttrObj()->m_sShopName = "Goods";
    other.GetAppearanceAttrObj()->m_iShop = 1;
    PlaceOther(0.0f);
    other.OnControl(1);
    EXPECT_EQ(1, other.IsShopBoardShown());
    // At this distance a player without a shop would be hidden, as 810 was enough for that. An
    // open shop keeps the figure drawn and loses only its board.
    PlaceOther(2000.0f);
    for (int i = 0; i < 15; ++i)
        other.OnControl(1);
    EXPECT_TRUE(other.IsShow());
    EXPECT_EQ(0, other.IsShopBoardShown());
    EXPECT_EQ(1, host.Count("0 ShowShopBoard 7 0"));
}

TEST_F(MeTest, APlayerBackFromTheCacheShowsItsShopBoardAgain)
{
    host.screens = {TCTGAMEUISYSTEM_DESKVIEW};
    TCtPlayerSystem players(nullptr);
    auto* p = new FramedPlayer;
    TPrAppearanceAttrObj& a = *p->GetAppearanceAttrObj();
    a.m_iPlayerOID = 8;
    a.m_iHPPercent = 20;
    a.m_sShopName = "Goods";
    a.m_iShop = 1;
    ASSERT_TRUE(players.AddPlayer(p));
    p->OnControl(1);
    EXPECT_EQ(1, p->IsShopBoardShown());
    // Into the cache: hidden, its board taken down; then the same id is created again.
    players.DeletePlayer(8, 0);
    EXPECT_EQ(0, p->IsShopBoardShown());
    // Clearing the mark plays the part of the renewed creation. The player object itself was kept
    // in the cache, so p can still be used after DeletePlayer.
    p->m_bRemoveMark = 0;
    for (int i = 0; i < 15; ++i)
        p->OnControl(1);
    EXPECT_EQ(1, p->IsShopBoardShown());
    EXPECT_EQ(2, host.Count("0 ShowShopBoard 8 1 \"Goods\""));
}

TEST_F(MeTest, AttackPosesSpeedUpWithTheirFrameCountAndFightAttributeThree)
{
    struct Case
    {
        int iState;
        float fFrames;
        int iAttr3;
        float fExpected;
    };
    // c is twice the frame count, and b is 30 for an attribute of 100, 10 for one of 10 and 40 for
    // the skill pose. The result is c / b, at most 2, when c is above b: 40 / 10 gives 2 and 12 /
    // 10 gives 1.2. A smaller c leaves the multiplier alone.
    const Case kCases[] = {
        {32, 100.0f, 100, 2.0f}, // b 30, c 200: at most twice
        {33, 10.0f, 100, 0.5f},  // c 20 < b 30: unchanged
        {34, 20.0f, 10, 2.0f},   // b at least 10, c 40
        {33, 6.0f, 10, 1.2f},    // c 12 over b 10
        {36, 30.0f, 0, 1.5f},    // skill: 60 / 40
        {36, 15.0f, 0, 0.5f},    // c 30: unchanged
        {0, 50.0f, 0, 1.0f},     // any other state plays at 1
    };
    for (const Case& c : kCases)
    {
        other.GetAppearanceAttrObj()->m_iFightAttr3 = c.iAttr3;
        other.ChangePoseState(c.iState, 1, FALSE, FALSE);
        // The frames are set after the pose change and before OnPoseChanged is called by hand, so
        // the chosen count is the one it calculates with.
        other.SetFrames(c.fFrames);
        // 0.5 is neither the normal rate nor a calculated one, so "unchanged" can be told from a
        // reset to 1.
        other.SetPoseMultiplier(0.5f);
        other.OnPoseChanged();
        EXPECT_FLOAT_EQ(c.fExpected, other.Multiplier()) << c.iState << " " << c.fFrames;
    }
}

TEST_F(MeTest, AnEmotionOfNothingDoesNothing)
{
    other.ChangePoseState(0, 2, FALSE, FALSE);
    host.calls.clear();
    // 255 means no value in either place. With both empty and no text nothing may happen, while a
    // 3 in the first place alone is enough to take pose 3.
    other.PlayEmotion(255, 255, GUtString(""));
    EXPECT_EQ(0, other.GetPoseState());
    EXPECT_TRUE(host.calls.empty());
    other.PlayEmotion(3, 255, GUtString(""));
    EXPECT_EQ(3, other.GetPoseState());
}

TEST_F(MeTest, QueuedHitBoardsAreCopiesShownOnceInOrderAtTheFlush)
{
    // Each record ends with its turn of the loop, so a queue that held pointers would show freed
    // memory at the flush. The second flush must find the queue empty.
    for (int iDamage : {12, 34})
    {
        TFsBoardInfo board;
        board.m_iBoardDamage = iDamage;
        other.SetBoardInfo(board, 0);
    } // the callers' records are gone before the flush
    other.FlushBoardInfo();
    other.FlushBoardInfo();
    EXPECT_EQ((std::vector<int>{12, 34}), host.shown);
    // A board that flushes first shows the waiting ones before it is queued itself.
    TFsBoardInfo waiting;
    waiting.m_iBoardDamage = 56;
    other.SetBoardInfo(waiting, 0);
    TFsBoardInfo next;
    next.m_iBoardDamage = 78;
    // The 1 asks for a flush before queuing. That shows 56, while 78 itself is still waiting when
    // the test ends.
    other.SetBoardInfo(next, 1);
    EXPECT_EQ((std::vector<int>{12, 34, 56}), host.shown);
}

TEST_F(MeTest, APendingShotFiresOnlyWithAmmunitionAndIsForgottenEitherWay)
{
    other.SetPendingHit(5, 0x1000002);
    other.OnMajorFrame(0);
    EXPECT_EQ(0, other.GetPendingHitTarget());
    // 16777218 is 0x1000002 in decimal, the form in which the host writes the target. The empty
    // list below also rules out a shot of another type.
    EXPECT_EQ(0, host.Count("fire 1 0 16777218"));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(MeTest, ACannonSkillTakesAnAttackPoseAndOtherSkillsTheirOwn)
{
    // Skill 400 is the only cannon. It may take any of the attack poses 32 to 34, so the test
    // checks a range; the pose is set back to 0 between skills so that each one's effect can be
    // seen.
    host.cannons = {400};
    other.DoFightingPose(FALSE, TRUE, 400, 0);
    EXPECT_GE(other.GetPoseState(), 32);
    EXPECT_LE(other.GetPoseState(), 34);
    other.ChangePoseState(0, 2, FALSE, FALSE);
    other.DoFightingPose(FALSE, TRUE, 401, 40);
    EXPECT_EQ(40, other.GetPoseState());
    other.ChangePoseState(0, 2, FALSE, FALSE);
    // Skill 9600 leaves the pose as it is, even though no pose was named. Another skill without a
    // pose, such as 402 below, falls back to 36.
    other.DoFightingPose(FALSE, TRUE, 9600, 0);
    EXPECT_EQ(0, other.GetPoseState());
    other.DoFightingPose(FALSE, TRUE, 402, 0);
    EXPECT_EQ(36, other.GetPoseState());
}

TEST_F(MeTest, TheOwnWeaponDrawLocksControlUntilTheStanceEnds)
{
    me.EnterWeaponStanceState(47, me.GetPoseID(47, -1), TRUE);
    EXPECT_EQ(1, me.IsStanceBusy());
    me.LeaveWeaponStanceState(47);
    EXPECT_EQ(0, me.IsStanceBusy());
    EXPECT_EQ((std::vector<std::string>{"lock WeaponDraw", "unlock WeaponDraw"}), host.calls);
    // The same kind of stance on another player must not make it busy, since the lock concerns the
    // own controls.
    other.EnterWeaponStanceState(48, other.GetPoseID(48, -1), TRUE);
    EXPECT_EQ(0, other.IsStanceBusy());
}

TEST_F(MeTest, IdleGesturesWaitFiveUpdatesInTheIdleState)
{
    // Any state but idle refills the countdown to 5, so the wait starts in full once the player is
    // idle.
    other.ChangePoseState(30, 1, FALSE, FALSE);
    other.Update(1);
    EXPECT_EQ(5, other.GetIdleCountdown());
    other.ChangePoseState(0, 2, FALSE, FALSE);
    for (int i = 0; i < 4; ++i)
        other.Update(1);
    EXPECT_EQ(1, other.GetIdleCountdown());
    other.Update(1);
    EXPECT_EQ(5, other.GetIdleCountdown());
    // The fifth idle update picks a gesture and refills the countdown. The pick may be 0, the idle
    // pose itself, so the test cannot demand a change.
    EXPECT_GE(other.GetPoseState(), 0);
    EXPECT_LE(other.GetPoseState(), 3);
}

// Motion effects.

TEST_F(MeTest, AFillOfANewNameMakesTheDefaultTenObjects)
{
    // A count of -1 asks for the default of ten. The objects are listed twice: in objects, which
    // keeps them, and in the holder, which has those still under way.
    me.FillMotionEffect("qmorb", -1);
    TCtMotionEffectGroup* g = me.GetMotionEffectGroup("qmorb");
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(10u, g->objects.size());
    EXPECT_EQ(10, g->holder.GetCount());
    EXPECT_EQ(1, me.GetMotionEffectState());
    // A second fill waits for the restart.
    me.FillMotionEffect("other", 3);
    EXPECT_EQ(nullptr, me.GetMotionEffectGroup("other"));
}

TEST_F(MeTest, AFillOfFewerObjectsReorientsThemAndAddsNone)
{
    me.FillMotionEffect("qmorb", 5);
    me.RestartMotionEffect("qmorb");
    TCtMotionEffectGroup* g = me.GetMotionEffectGroup("qmorb");
    ASSERT_NE(nullptr, g);
    // A speed of 7 marks the objects. The fill of three sets the first three back to 2, and the
    // last two keep their 7, which shows they were not touched.
    for (auto& p : g->objects)
        p->SetSpeed(7.0f);
    me.FillMotionEffect("qmorb", 3);
    EXPECT_EQ(5u, g->objects.size());
    EXPECT_EQ(5, g->holder.GetCount());
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(i < 3 ? 2.0f : 7.0f, g->objects[i]->GetVelocity().fMagnitude) << i;
}

TEST_F(MeTest, ATargetThatDiesTurnsTheGroupBackToTheAvatar)
{
    TCtMeModel monster;
    host.targets[0x1000001] = &monster;
    me.FillMotionEffect("qmorb", 2);
    me.SetMotionEffectTarget("qmorb", 0x1000001);
    me.UpdateMotionEffects(1);
    EXPECT_EQ(1, me.GetMotionEffectState());
    // With the target gone, the next update drops it from the list and moves the state from 1,
    // under way, to 3, on the way back.
    host.targets.clear();
    me.UpdateMotionEffects(1);
    EXPECT_EQ(3, me.GetMotionEffectState());
    EXPECT_EQ(0u, me.GetMotionEffectTargets().count("qmorb"));
    EXPECT_EQ(1, me.GetMotionEffectWatch());
}

// Taking an object out of the holder stands for its having passed the target. The first time the
// holder runs empty, the state turns to 3 and both objects are put back for the return; the second
// time it turns to 2 and the holder stays empty.
TEST_F(MeTest, AGroupEndsOnceEveryObjectHasPassedTheAvatar)
{
    me.FillMotionEffect("qmorb", 2);
    me.ShowMotionEffects(1);
    TCtMotionEffectGroup* g = me.GetMotionEffectGroup("qmorb");
    ASSERT_NE(nullptr, g);
    // Every object passed the target: the group turns back.
    for (auto& p : g->objects)
        g->holder.Remove(p.get());
    me.UpdateMotionEffects(0);
    EXPECT_EQ(3, me.GetMotionEffectState());
    EXPECT_EQ(2, g->holder.GetCount());
    for (auto& p : g->objects)
        g->holder.Remove(p.get());
    me.UpdateMotionEffects(0);
    EXPECT_EQ(2, me.GetMotionEffectState());
    EXPECT_EQ(0, g->holder.GetCount());
}
