// The 3D control over a real scene: universe 0 on the recording device with a block-room floor, the
// engine's node picking, the control's camera, creatures of the game systems with their pick boxes, the
// UI system with its screens and the recording window driver for key states, on the fake clock.
#include "Brookfen/Stage/TCt3DControl.h"

#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Stage/TCtHitTestObj.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "KLib/3D/G3DNode.h"
#include "KLib/GDS/GDsApp.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnNode.h"
#include "support/LogCapture.h"
#include "support/SpaceFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// Records what the control asks the fighting system. Monsters can be attacked and players can't,
// so a hover test sees both answers without setting anything up; a null target is written as id 0.
class RecordingFighting : public TCtFightingSystem
{
  public:
    RecordingFighting(GDsApp* p, Calls& calls) : TCtFightingSystem(p), m_Calls(calls) {}
    void AskAttack(int iTarget, int iSkill, int iFlag) override
    {
        m_Calls.push_back("AskAttack " + std::to_string(iTarget) + " " + std::to_string(iSkill) + " " +
                          std::to_string(iFlag));
    }
    // Keeps no place and no skill, so a test can count the ground casts but not check where they
    // went.
    void AskAttackRange(const GMhVector&, int) override { m_Calls.push_back("AskAttackRange"); }
    BOOL CanAttackMonster(TMbMonster* p, int iSkill) override
    {
        m_Calls.push_back("CanAttackMonster " + std::to_string(p ? p->GetOID() : 0) + " " +
                          std::to_string(iSkill));
        return TRUE;
    }
    BOOL CanAttackPlayer(TPrPlayer* p, int iSkill) override
    {
        m_Calls.push_back("CanAttackPlayer " + std::to_string(p ? p->GetOID() : 0) + " " +
                          std::to_string(iSkill));
        return FALSE;
    }
    // One answer for whatever creature is asked about: while m_bGroundAim is set, the aimed skill
    // counts as one that is cast on the ground.
    BOOL IsAimTriggerSkill(TFsCreature*) override { return m_bGroundAim; }
    BOOL m_bGroundAim = FALSE;

  private:
    Calls& m_Calls;
};

class RecordingTalk : public TCtAiTalkSystem
{
  public:
    RecordingTalk(GDsApp* p, Calls& calls) : TCtAiTalkSystem(p), m_Calls(calls) {}
    void AskTalk(int iOID) override { m_Calls.push_back("AskTalk " + std::to_string(iOID)); }

  private:
    Calls& m_Calls;
};

class RecordingQuests : public Quest::TCtQuestSystem
{
  public:
    RecordingQuests(GDsApp* p, Calls& calls) : Quest::TCtQuestSystem(p), m_Calls(calls) {}
    // Compares the NPC's global number, not its object id. The -1 default matches none of the NPCs
    // the tests create.
    bool HasQuestBusiness(int iGlobal) override { return iGlobal == m_iQuestNPC; }
    bool OpenNpcQuestList(int iGlobal, int iOID, bool bTalk) override
    {
        // The flag is written as 0 or 1, so a quest click on NPC 77 with object id 25165825 gives
        // "OpenNpcQuestList 77 25165825 0".
        m_Calls.push_back("OpenNpcQuestList " + std::to_string(iGlobal) + " " + std::to_string(iOID) + " " +
                          std::to_string(bTalk));
        return true;
    }
    int m_iQuestNPC = -1;

  private:
    Calls& m_Calls;
};

// The house manager's answers about nodes, as the test sets them.
class RecordingHouses : public TCtHouseSystem
{
  public:
    explicit RecordingHouses(GDsApp* p) : TCtHouseSystem(p) {}
    BOOL IsPlayerInHouse() override { return m_bInside; }
    // Inside, the id is that of m_iHouse, which is also the house FindMatchInsideHouseItemNODEid()
    // expects; outside it is -1.
    int GetPlayerHouseID() override { return m_bInside ? m_iHouse : -1; }
    // Offers the listed nodes whatever the place and range. They are appended, so ids the caller
    // has already gathered stay.
    void CollectNearHouseItemNODEid(std::vector<int>& ids, const GMhVector&, float, BOOL, BOOL) override
    {
        ids.insert(ids.end(), m_Near.begin(), m_Near.end());
    }
    // Tells whether a picked node is a house. riHouse is written on a match only, so the caller
    // must look at the result first.
    int FindHouseByNode(int iNode, int& riHouse) override
    {
        if (iNode != m_iHouseNode)
            return 0;
        riHouse = m_iHouse;
        return 1;
    }
    // Used for items inside: both the house and the node have to match. FindYardItemByNode() needs
    // the node alone and gives back the house as well.
    int FindMatchInsideHouseItemNODEid(int iHouse, int iNode, int& riItem) override
    {
        if (iHouse != m_iHouse || iNode != m_iItemNode)
            return 0;
        riItem = m_iItem;
        return 1;
    }
    int FindYardItemByNode(int iNode, int& riHouse, int& riItem) override
    {
        if (iNode != m_iItemNode)
            return 0;
        riHouse = m_iHouse;
        riItem = m_iItem;
        return 1;
    }
    // Chooses which of the lookups applies: the same node is reported as an inside item while this
    // is set and as a yard item while it is not.
    BOOL m_bInside = FALSE;
    int m_iHouse = 7;
    int m_iItem = 31;
    // The two nodes start at -1, so a node is neither a house nor an item until a test gives its
    // id here.
    int m_iHouseNode = -1;
    int m_iItemNode = -1;
    std::vector<int> m_Near;
};

class RecordingPopup : public TCtUiPopupMenu
{
  public:
    RecordingPopup(GUiView* p, Calls& calls) : TCtUiPopupMenu(p), m_Calls(calls) {}
    // Drops the screen position, so a menu can be checked by owner and kind alone. Own pet
    // 0x1A00001 gives "menu 27262977 4".
    void ShowPopupMenu(unsigned int iId, int iKind, int, int) override
    {
        m_Calls.push_back("menu " + std::to_string(iId) + " " + std::to_string(iKind));
    }

  private:
    Calls& m_Calls;
};

class TestUi : public TCtGameUiSystem
{
  public:
    TestUi(Calls& calls) : TCtGameUiSystem(nullptr, 800, 600), m_Calls(calls) {}

  protected:
    // Swaps in the recording menu and a plain status window of 400 by 600 and leaves the rest to
    // the base class. The fighting screen is therefore the real one, which Hud() depends on.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        if (iId == TCTGAMEUISYSTEM_POPUP_MENU)
            return new RecordingPopup(this, m_Calls);
        // A screen that covers the left half when shown.
        if (iId == TCTGAMEUISYSTEM_STATUSWINDOW)
            return new TCtUiBase(0, 0, 400, 600, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, this);
        return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }

  private:
    Calls& m_Calls;
};

struct Systems
{
    explicit Systems(Calls& calls)
        : players(&app), monsters(&app), npcs(&app), pets(&app), items(&app), houses(&app),
          fighting(&app, calls), talk(&app, calls), quests(&app, calls)
    {
    }
    // Has to be declared first, since every system below is built with its address and must be
    // destroyed before it.
    GDsApp app{FALSE, 30};
    TCtPlayerSystem players;
    TCtMonsterSystem monsters;
    TCtNPCSystem npcs;
    TCtPetSystem pets;
    TCtItemSystem items;
    RecordingHouses houses;
    RecordingFighting fighting;
    RecordingTalk talk;
    RecordingQuests quests;
};

// The control reaching the test's systems in place of a game stage's.
class TestControl : public TCt3DControl
{
  public:
    // Holds a reference to the systems and a bare pointer to the UI, so both have to outlive the
    // control.
    TestControl(Systems& s, TCtGameUiSystem* pUI) : TCt3DControl(800, 600), m_S(s), m_pUI(pUI) {}

  protected:
    TCtPlayerSystem* _PlayerSystem() override { return &m_S.players; }
    TCtMonsterSystem* _MonsterSystem() override { return &m_S.monsters; }
    TCtNPCSystem* _NPCSystem() override { return &m_S.npcs; }
    TCtPetSystem* _PetSystem() override { return &m_S.pets; }
    TCtItemSystem* _ItemSystem() override { return &m_S.items; }
    TCtHouseSystem* _HouseSystem() override { return &m_S.houses; }
    TCtFightingSystem* _FightingSystem() override { return &m_S.fighting; }
    TCtGameUiSystem* _UISystem() override { return m_pUI; }
    Quest::TCtQuestSystem* _QuestSystem() override { return &m_S.quests; }
    TCtAiTalkSystem* _AiTalkSystem() override { return &m_S.talk; }

  private:
    Systems& m_S;
    TCtGameUiSystem* m_pUI;
};

// The own player, counting the walks it is ordered.
class CountingMe : public TCtMe
{
  public:
    int MoveThere(const GMhVector& destination, float fStopRange, int iFlags) override
    {
        // Counts the order and then passes it on, so a test can check the number of orders as well
        // as the destination the real player takes.
        ++m_iOrders;
        return TCtMe::MoveThere(destination, fStopRange, iFlags);
    }
    // Counted but not passed on, so the durative skill set by a test is not ended by the player's
    // own code.
    void CancelAttack() override { ++m_iCancels; }
    int m_iOrders = 0;
    int m_iCancels = 0;
};

// The bound is given as half sizes, so the pick box is 28 by 16 by 45. Its middle lies 22.5 above
// the feet, and ScreenOf() adds the same number; the two have to change together.
template <class T> T* Placed(T* p, const GMhVector& position)
{
    p->SetHitTestBound(GMhVector(14.0f, 8.0f, 22.5f));
    p->MoveTo(position);
    p->Show(TRUE);
    return p;
}

class ControlTest : public UiFixture
{
  protected:
    enum
    {
        kMe = 100,
    };

    // Builds globals, universe, UI, systems, own player and control in that order. Initialize()
    // stays unready without an own player, so SetMe() has to come before it.
    void SetUp() override
    {
        UiFixture::SetUp();
        // These globals outlast the fixture, so their old values are kept for TearDown().
        m_pSavedData = g_pCommonData;
        m_iSavedX = g_iResolutionX;
        m_iSavedY = g_iResolutionY;
        g_pCommonData = &m_Data;
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        // One block room with a floor at z 0 under the whole test area.
        qmtest::SpaceBuilder b;
        // A square floor of 10000 by 10000 made of two triangles that share the diagonal from
        // vertex 0 to vertex 2.
        b.Vertex(-5000, -5000, 0).Vertex(5000, -5000, 0).Vertex(5000, 5000, 0).Vertex(-5000, 5000, 0);
        b.Triangle(0, 0, 1, 2).Triangle(0, 0, 2, 3);
        b.BlockRoom({-5000, 5000, -5000, 5000, -100, 2000}, {0, 1}, {}, {}, {{0, 0}}).WithTrees();
        b.Into(*m_pUniverse);
        m_pUI = std::make_unique<TestUi>(m_Calls);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        // Tests use Hud() without a null check, so a UI that builds another fighting screen is
        // caught here.
        ASSERT_NE(nullptr, Hud());
        m_pSystems = std::make_unique<Systems>(m_Calls);
        // Not deleted by the fixture: the player is handed to the player system below and m_pMe is
        // just a way to reach him.
        m_pMe = new CountingMe;
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = kMe;
        m_pMe->ParentNode(m_pUniverse.get());
        m_pMe->PutToSpaceObjectList(FALSE);
        m_pMe->Show(TRUE);
        ASSERT_TRUE(m_pSystems->players.SetMe(m_pMe));
        m_pControl = std::make_unique<TestControl>(*m_pSystems, m_pUI.get());
        m_pControl->Initialize();
        ASSERT_TRUE(m_pControl->IsReady());
        MSnDominator::RenderPreProcess(0);
    }
    // The control goes first because it points to the systems and the UI, and its show manager may
    // still be fading walls. The walls go next, before the universe that is their parent.
    void TearDown() override
    {
        m_pControl.reset();
        m_Walls.clear();
        m_pSystems.reset();
        m_pUI.reset();
        m_pUniverse.reset();
        g_pCommonData = m_pSavedData;
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }

    // One update of the stage: the mouse where it is, a thirtieth of a second, the control's step, then
    // the frame's render preparation.
    void Frame(int iFrames = 1)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            // The clock moves before the update, so a frame sees its own thirtieth of a second: 30
            // frames make up the one second between two checks for blocking objects.
            m_Clock.Advance(1.0 / 30.0);
            m_pControl->OnControl(1);
            MSnDominator::RenderPreProcess(0);
        }
    }
    // Changes the remembered mouse position and sends no event; presses and releases are given to
    // the control by the tests.
    void MouseAt(int iX, int iY) { GUiSystem::LastMousePosition(GUiPoint(iX, iY)); }

    TCtMonster* AddMonster(int iOID, const GMhVector& p)
    {
        TCtMonster* pMonster = Placed(new TCtMonster(iOID), p);
        EXPECT_TRUE(m_pSystems->monsters.AddMonster(pMonster));
        // A creature added after the last render preparation has not been through it yet, so it is
        // run here and the caller can pick the new one at once.
        MSnDominator::RenderPreProcess(0);
        return pMonster;
    }
    TCtPlayer* AddPlayer(int iOID, const GMhVector& p)
    {
        TCtPlayer* pPlayer = Placed(new TCtPlayer, p);
        // TCtPlayer takes no id in its constructor, so it is set here before the player goes into
        // the system.
        pPlayer->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        EXPECT_TRUE(m_pSystems->players.AddPlayer(pPlayer));
        MSnDominator::RenderPreProcess(0);
        return pPlayer;
    }
    // Where the middle of a creature's box is seen.
    GUiPoint ScreenOf(const GMhVector& feet)
    {
        int x = 0, y = 0;
        // Aims at the centre of the box because a pixel at the feet would lie on its lower edge,
        // where a pick could just as well hit the floor.
        const GMhVector middle(feet[0], feet[1], feet[2] + 22.5f);
        m_pControl->WorldToScreen(x, y, middle);
        return GUiPoint(x, y);
    }
    GMhVector CameraPosition()
    {
        GMhVector c;
        m_pControl->GetCameraPosition(c);
        return c;
    }
    // A box-shaped model in the universe's model list, for walls.
    TCtHitTestObj* AddWall(const char* pName, const GMhVector& centre, float fHalfX, float fHalfY,
                           float fHalfZ, MSnSpace* pSpace = nullptr)
    {
        // Owned by m_Walls until TearDown(). The returned pointer and the list entry merely refer
        // to it.
        m_Walls.push_back(std::make_unique<TCtHitTestObj>(fHalfX, fHalfY, fHalfZ, 0));
        TCtHitTestObj* pWall = m_Walls.back().get();
        pWall->Name(pName);
        // Without a space the wall stands in the open under the universe; the indoor test passes
        // its own house space.
        MSnSpace* pIn = pSpace ? pSpace : m_pUniverse.get();
        pWall->ParentNode(pIn);
        pWall->MoveTo(centre);
        pWall->MustDoMe(true);
        pIn->AddToClassList(new MSnObjPtrListData(pWall, FALSE));
        MSnDominator::RenderPreProcess(0);
        return pWall;
    }
    // The real combat HUD of the UI system.
    TCtUiFighting* Hud() { return dynamic_cast<TCtUiFighting*>(m_pUI->Get(TCTGAMEUISYSTEM_FIGHTING)); }
    // Compares whole lines, so "menu 27262977 4" does not count a menu of another kind for the
    // same pet.
    int Count(const std::string& s) const
    {
        int n = 0;
        for (const std::string& c : m_Calls)
            n += c == s ? 1 : 0;
        return n;
    }

    // Declared first among the members, since the UI and the systems keep references to it.
    Calls m_Calls;
    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
    int m_iSavedX = 0, m_iSavedY = 0;
    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::unique_ptr<TestUi> m_pUI;
    std::unique_ptr<Systems> m_pSystems;
    // Walls are owned here, because the spaces they are added to get bare pointers.
    std::vector<std::unique_ptr<TCtHitTestObj>> m_Walls;
    std::unique_ptr<TestControl> m_pControl;
    CountingMe* m_pMe = nullptr;
};

} // namespace

// --- camera and zoom

TEST_F(ControlTest, AWheelNotchAt500AimsAt460AndTheSmoothZoomEndsExactlyThere)
{
    // One notch is worth 40, so 500 becomes 460. The distance must not grow on the way and has to
    // land on the target without a rest. The pitch for 460 is -20 - 300 * 15 / 540, about -28.33.
    TCtCamera* pRig = m_pControl->GetCameraRig();
    ASSERT_FLOAT_EQ(pRig->GetDistance(), 500.0f);
    EXPECT_EQ(m_pControl->OnMouseWheel(400, 300, 1), 1);
    EXPECT_FLOAT_EQ(m_pControl->GetZoomTarget(), 460.0f);
    EXPECT_TRUE(m_pControl->IsZooming());
    float fLast = pRig->GetDistance();
    int iFrames = 0;
    // The limit of 100 frames ends the loop if the zoom does not settle, and the check after it
    // reports that.
    while (m_pControl->IsZooming() && iFrames < 100)
    {
        Frame();
        ++iFrames;
        EXPECT_LE(pRig->GetDistance(), fLast);
        fLast = pRig->GetDistance();
    }
    EXPECT_LT(iFrames, 100);
    EXPECT_FLOAT_EQ(pRig->GetDistance(), 460.0f);
    // The reached distance is also written to the common data, where it outlives the control.
    EXPECT_FLOAT_EQ(m_Data.m_fCameraDistance, 460.0f);
    // The pitch follows the distance: -20 at 160, -35 at 700, straight between.
    EXPECT_NEAR(pRig->GetPitch(), -20.0f + (460.0f - 160.0f) * -15.0f / 540.0f, 1e-4f);
}

// The limits depend on the player's form: 160 to 700 for the normal one, 200 to 900 for the robot.
// So 100 becomes 160 or 200, and 800 becomes 700.
TEST_F(ControlTest, ZoomTargetsStayInsideTheRangeOfTheForm)
{
    struct Case
    {
        int iRobot;
        float fAsk;
        float fTarget;
    } cases[] = {{0, 800.0f, 700.0f}, {0, 100.0f, 160.0f}, {1, 1000.0f, 900.0f}, {1, 100.0f, 200.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fAsk);
        // The form is changed on the same player between cases, so the limits must be looked up at
        // each request and not kept from Initialize().
        m_pMe->GetAppearanceAttrObj()->m_iRobot = c.iRobot;
        m_pControl->SetZoomTarget(c.fAsk);
        EXPECT_FLOAT_EQ(m_pControl->GetZoomTarget(), c.fTarget);
    }
}

TEST_F(ControlTest, ZoomingFarInStopsTheSmoothZoomAtTheMinimumWithTheLowPitch)
{
    TCtCamera* pRig = m_pControl->GetCameraRig();
    // ZoomCamera() moves the distance at once, here from 500 to 300, while SetZoomTarget() only
    // starts a smooth zoom.
    m_pControl->ZoomCamera(-200.0f, 1);
    ASSERT_FLOAT_EQ(pRig->GetDistance(), 300.0f);
    m_pControl->SetZoomTarget(600.0f);
    // 300 - 1000 would be far below zero. The step stops at 160, and the smooth zoom towards 600
    // must end with it, or the next frames would pull the camera out again.
    m_pControl->ZoomCamera(-1000.0f, 1);
    EXPECT_FLOAT_EQ(pRig->GetDistance(), 160.0f);
    EXPECT_FLOAT_EQ(pRig->GetPitch(), -20.0f);
    EXPECT_FALSE(m_pControl->IsZooming());
    // With the room limit off nothing is clamped.
    m_pControl->SetRoomLimit(0);
    // The same kind of step now goes from 160 to 60, below the minimum.
    m_pControl->ZoomCamera(-100.0f, 1);
    EXPECT_FLOAT_EQ(pRig->GetDistance(), 60.0f);
}

TEST_F(ControlTest, ARightDragTurnsTheYawWritesItDownAndOpensNoMenu)
{
    // The pet stands under the cursor at the press, so a release taken for a click would open its
    // menu.
    const GMhVector at(-60, 120, 0);
    ASSERT_TRUE(m_pSystems->pets.AddPet(Placed(new TCtPet(0x1A00001), at), TRUE));
    MSnDominator::RenderPreProcess(0);
    m_pUI->SetCursorType(1);
    const GUiPoint p = ScreenOf(at);
    MouseAt(p.X(), p.Y());
    // The GUI system and the control are both told about the press: the first tracks the button
    // and the drag, the second the start of the turn.
    GUiSystem::OnRMouseDown(p.X(), p.Y());
    m_pControl->OnRDown(p.X(), p.Y());
    Frame();
    GUiSystem::OnRMouseDrag(p.X() + 30, p.Y());
    MouseAt(p.X() + 30, p.Y());
    Frame();
    // 30 pixels to the right turn the yaw by 30, one unit a pixel, and the value is written to the
    // common data as well.
    EXPECT_FLOAT_EQ(m_pControl->GetCameraRig()->GetYaw(), 30.0f);
    EXPECT_FLOAT_EQ(m_Data.m_fCameraYaw, 30.0f);
    EXPECT_TRUE(m_pControl->IsDragged());
    // Released over the pet where the turn has put it: no menu.
    const GUiPoint q = ScreenOf(at);
    GUiSystem::OnRMouseUp(q.X(), q.Y());
    // The same half second passes before the release in both halves of the test, so the drag is
    // the only thing that makes the difference.
    m_Clock.Advance(0.5);
    m_pControl->OnRUp(q.X(), q.Y());
    // The release ends the drag, otherwise the click that follows would be swallowed too.
    EXPECT_FALSE(m_pControl->IsDragged());
    EXPECT_EQ(Count("menu " + std::to_string(0x1A00001) + " 4"), 0);
    // The same release without the drag opens it.
    m_pControl->OnRDown(q.X(), q.Y());
    m_Clock.Advance(0.5);
    m_pControl->OnRUp(q.X(), q.Y());
    EXPECT_EQ(Count("menu " + std::to_string(0x1A00001) + " 4"), 1);
    // A middle click turns the camera back.
    m_pControl->OnMUp(0, 0);
    EXPECT_FLOAT_EQ(m_pControl->GetCameraRig()->GetYaw(), 0.0f);
}

TEST_F(ControlTest, ACtrlRightDragZoomsByTwiceTheMouseSteps)
{
    // 0x11 is the Windows key code for CTRL.
    m_Driver.m_abKeys[0x11] = true;
    MouseAt(400, 300);
    GUiSystem::OnRMouseDown(400, 300);
    m_pControl->OnRDown(400, 300);
    MouseAt(400, 310);
    Frame();
    // The mouse goes down by 10 pixels, which adds 20 to 500. The yaw has to stay at 0, because
    // with CTRL the drag zooms instead of turning.
    EXPECT_FLOAT_EQ(m_pControl->GetCameraRig()->GetDistance(), 520.0f);
    EXPECT_FLOAT_EQ(m_pControl->GetCameraRig()->GetYaw(), 0.0f);
    // The GUI system is static, so the button is released here and not left down for whatever runs
    // next.
    GUiSystem::OnRMouseUp(400, 310);
}

TEST_F(ControlTest, WAndDHeldGiveTwoOrdersPerFrameAndDsIsLast)
{
    // The axes are read before moving, and the player stands at the origin, so the expected
    // destinations are plain multiples of them.
    const GMhVector right(m_pControl->GetCameraRig()->GetRight());
    const GMhVector back(m_pControl->GetCameraRig()->GetGroundBack());
    m_pControl->OnKeyDown('W');
    Frame();
    const GMhVector forward(m_pMe->GetDestination());
    EXPECT_NEAR(forward[0], -50.0f * back[0], 1e-3f);
    EXPECT_NEAR(forward[1], -50.0f * back[1], 1e-3f);
    // One key held for one frame gives one order.
    EXPECT_EQ(m_pMe->m_iOrders, 1);
    m_pControl->OnKeyDown('D');
    Frame();
    // One order from the first frame plus two from the second. W is handled before D, so the
    // destination that remains is 50 units along D's direction and not a diagonal.
    EXPECT_EQ(m_pMe->m_iOrders, 3);
    const GMhVector d(m_pMe->GetDestination());
    EXPECT_NEAR(d[0], -50.0f * right[0], 1e-3f);
    EXPECT_NEAR(d[1], -50.0f * right[1], 1e-3f);
    EXPECT_FLOAT_EQ(d[2], 0.0f);
    EXPECT_FALSE(m_pMe->IsStopped());
    // Letting go of D stops the player at once, without waiting for a frame, although W is still
    // held.
    m_pControl->OnKeyUp('D');
    EXPECT_TRUE(m_pMe->IsStopped());
}

TEST_F(ControlTest, HoldingLeftOnGroundWalksAfterATenthThenEveryHalfSecondNeverWithCtrlOrALock)
{
    // A point of the ground ahead of the player, below the centre.
    const int x = 400, y = 500;
    MouseAt(x, y);
    // Long enough for the walk pace to have run out once.
    Frame(20);
    // Holding the button walks towards hovered ground, so the hover has to be settled before the
    // press.
    ASSERT_EQ(m_pControl->GetHoveredPick().iKind, TCtPickInfo::kGround);
    // Clears any walk under way, so that IsStopped() turning false can only mean a new order.
    m_pMe->StopMove(1);
    m_pControl->OnLDown(x, y);
    // 0.05 seconds after the press is too early; 0.06 more makes 0.11 and passes the tenth.
    // OnControl() is called directly because Frame() would add its own thirtieth of a second.
    m_Clock.Advance(0.05);
    m_pControl->OnControl(1);
    EXPECT_TRUE(m_pMe->IsStopped());
    m_Clock.Advance(0.06);
    m_pControl->OnControl(1);
    ASSERT_FALSE(m_pMe->IsStopped());
    EXPECT_NEAR(m_pMe->GetDestination()[2], 0.0f, 1e-3f);
    m_pMe->StopMove(1);
    // Counted from the last order: 0.45 is short of the half second, and 0.06 more makes 0.51.
    m_Clock.Advance(0.45);
    m_pControl->OnControl(1);
    EXPECT_TRUE(m_pMe->IsStopped());
    m_Clock.Advance(0.06);
    m_pControl->OnControl(1);
    EXPECT_FALSE(m_pMe->IsStopped());

    struct Case
    {
        const char* pWhat;
        bool bCtrl;
        bool bLock;
    } cases[] = {{"ctrl", true, false}, {"lock", false, true}};
    // The left button is still held from above, so in both cases nothing but CTRL or the lock
    // keeps the player standing.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        m_Driver.m_abKeys[0x11] = c.bCtrl;
        if (c.bLock)
            m_pControl->LockControl(0, "PLAYER_DEAD", 1);
        m_pMe->StopMove(1);
        // Three seconds in steps of a tenth, enough for several orders if one of the two blocks
        // failed.
        for (int i = 0; i < 30; ++i)
        {
            m_Clock.Advance(0.1);
            m_pControl->OnControl(1);
        }
        EXPECT_TRUE(m_pMe->IsStopped());
        m_Driver.m_abKeys[0x11] = false;
        // Also runs for the CTRL case, where the reason was not set. Unlocking an unknown reason
        // changes nothing.
        m_pControl->LockControl(1, "PLAYER_DEAD", 1);
    }
}

TEST_F(ControlTest, LockReasonsAreASetAndOnlyTheSameNameUnlocks)
{
    EXPECT_TRUE(m_pControl->IsControlEnabled());
    // The result is 1 when the set of reasons changes and 0 when it does not: a second lock of the
    // same name is not counted, so a single unlock is enough.
    EXPECT_EQ(m_pControl->LockControl(0, "GAMESTAGE_CITYVIEW", 1), 1);
    EXPECT_EQ(m_pControl->LockControl(0, "GAMESTAGE_CITYVIEW", 0), 0);
    EXPECT_EQ(m_pControl->GetLockReasons().size(), 1u);
    EXPECT_FALSE(m_pControl->IsControlEnabled());
    // Unlocking with a name that is not in the set leaves the other reason in force.
    EXPECT_EQ(m_pControl->LockControl(1, "PLAYER_DEAD", 1), 0);
    EXPECT_FALSE(m_pControl->IsControlEnabled());
    // A locked control orders no walk.
    m_pMe->StopMove(1);
    // The order is dropped while locked and not stored, so nothing starts when the lock goes.
    m_pControl->MoveToPosition(GMhVector(10, 10, 0), true);
    EXPECT_TRUE(m_pMe->IsStopped());
    EXPECT_EQ(m_pControl->LockControl(1, "GAMESTAGE_CITYVIEW", 1), 1);
    EXPECT_TRUE(m_pControl->IsControlEnabled());
    m_pControl->MoveToPosition(GMhVector(10, 10, 0), true);
    EXPECT_FALSE(m_pMe->IsStopped());
    EXPECT_TRUE(m_pControl->GetClickMarker()->IsShow());
    // A lock without the stop flag lets the walk under way go on; one with it sends the walk to where the
    // player stands.
    const int iOrders = m_pMe->m_iOrders;
    // The last argument decides about the walk under way. With 0 the order count stays and the
    // destination is still x 10.
    m_pControl->LockControl(0, "TCTUITRADE", 0);
    EXPECT_EQ(iOrders, m_pMe->m_iOrders);
    EXPECT_FLOAT_EQ(10.0f, m_pMe->GetDestination()[0]);
    // Stopping is done by one more walk order, to the player's own position, which is why the
    // count goes up by one.
    m_pControl->LockControl(0, "OPENLYRIC", 1);
    EXPECT_EQ(iOrders + 1, m_pMe->m_iOrders);
    EXPECT_FLOAT_EQ(m_pMe->Position()[0], m_pMe->GetDestination()[0]);
    EXPECT_FLOAT_EQ(m_pMe->Position()[1], m_pMe->GetDestination()[1]);
}

TEST_F(ControlTest, CameraParamIsTheControlsOwnCommand)
{
    GUtString reply;
    // An index without a value is still a valid call. It leaves the parameter at 700 and returns
    // 1.
    const GUtString one[1] = {GUtString("1")};
    EXPECT_EQ(m_pControl->OnParseCommand(kMe, "CAMERAPARAM", 1, one, reply), 1);
    EXPECT_FLOAT_EQ(m_pControl->GetCameraParam(1), 700.0f);
    const GUtString raise[2] = {GUtString("1"), GUtString("900")};
    EXPECT_EQ(m_pControl->OnParseCommand(kMe, "CAMERAPARAM", 2, raise, reply), 1);
    EXPECT_FLOAT_EQ(m_pControl->GetCameraParam(1), 900.0f);
    // Parameter 1 is the upper zoom limit of the normal form, so after raising it to 900 the
    // target is cut there and no longer at 700.
    m_pControl->SetZoomTarget(2000.0f);
    EXPECT_FLOAT_EQ(m_pControl->GetZoomTarget(), 900.0f);
    float before[7];
    for (int i = 0; i < 7; ++i)
        before[i] = m_pControl->GetCameraParam(i);
    // Indexes just outside 0 to 6 on both sides. The result is still 1, since the command belongs
    // to the control, but no parameter may change.
    for (const char* pIndex : {"7", "-1"})
    {
        const GUtString bad[2] = {GUtString(pIndex), GUtString("5")};
        EXPECT_EQ(m_pControl->OnParseCommand(kMe, "CAMERAPARAM", 2, bad, reply), 1);
        for (int i = 0; i < 7; ++i)
            EXPECT_FLOAT_EQ(m_pControl->GetCameraParam(i), before[i]);
    }
    // 0 tells the caller that the command is not the control's and may be offered elsewhere.
    EXPECT_EQ(m_pControl->OnParseCommand(kMe, "SCENESHOW", 0, nullptr, reply), 0);
    std::deque<GUtString> help;
    m_pControl->OnHelpCommand(help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_STREQ(help[0].c_str(), "<CameraParam> 0-6 value ,setup camera parameter");
    // Both pitch distances alike leave no band to divide by.
    const GUtString same[2] = {GUtString("3"), GUtString("700")};
    // With both distances at 700 the band between them has no width. Below 700 the pitch is the
    // near one, -20, and from 700 on the far one, -35.
    m_pControl->OnParseCommand(kMe, "CAMERAPARAM", 2, same, reply);
    EXPECT_FLOAT_EQ(m_pControl->PitchForDistance(699.0f), -20.0f);
    EXPECT_FLOAT_EQ(m_pControl->PitchForDistance(700.0f), -35.0f);
}

TEST_F(ControlTest, WorldToScreenAndPickPositionAgreeWithTheLens)
{
    const GMhVector c = CameraPosition();
    // The camera looks at the point 25 above the player's feet: the screen centre.
    int x = 0, y = 0;
    // Both helpers work in pixels of the 800 by 600 view, so the middle is 400, 300.
    m_pControl->WorldToScreen(x, y, GMhVector(0, 0, 25));
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    // The camera's own place has no depth.
    m_pControl->WorldToScreen(x, y, c);
    EXPECT_EQ(x, -999);
    EXPECT_EQ(y, -999);
    // Far beside the view with almost no depth: no pixel is that far out, so it stays off the screen.
    const GMhVector ahead(0.001f * (0 - c[0]), 0.001f * (0 - c[1]), 0.001f * (25 - c[2]));
    // Turns the short step ahead by a right angle on the ground and stretches it ten million
    // times. The quotient of side and depth then exceeds what a pixel number can hold, which must
    // be caught before the conversion to int.
    const GMhVector beside(-ahead[1] * 1.0e7f, ahead[0] * 1.0e7f, 0.0f);
    m_pControl->WorldToScreen(x, y, GMhVector(c[0] + ahead[0] + beside[0], c[1] + ahead[1] + beside[1], c[2] + ahead[2]));
    EXPECT_EQ(x, -999);
    EXPECT_EQ(y, -999);
    // Through the centre the ray goes on to the floor where the line from the camera through that point
    // meets z 0.
    const GMhVector t(0, 0, 25);
    // Solves c.z + s * (25 - c.z) = 0 for s. With a camera at height 275, for example, s would be
    // 1.1: the floor lies a tenth of the way beyond the point.
    const float s = c[2] / (c[2] - t[2]);
    const GMhVector expected(c[0] + s * (t[0] - c[0]), c[1] + s * (t[1] - c[1]), 0.0f);
    // -7 is not a coordinate the call should give here, so an output that was not written shows
    // up.
    float out[3] = {-7, -7, -7};
    m_pControl->GetPickPosition(400, 300, 0.0f, out);
    EXPECT_NEAR(out[0], expected[0], 0.5f);
    EXPECT_NEAR(out[1], expected[1], 0.5f);
    EXPECT_NEAR(out[2], 0.0f, 1e-2f);
    // Any floor point goes back to its pixel.
    for (GUiPoint p : {GUiPoint(100, 500), GUiPoint(700, 450), GUiPoint(400, 599)})
    {
        m_pControl->GetPickPosition(p.X(), p.Y(), 0.0f, out);
        m_pControl->WorldToScreen(x, y, out);
        // WorldToScreen() returns whole pixels, so the way there and back may be off by one.
        EXPECT_NEAR(x, p.X(), 1);
        EXPECT_NEAR(y, p.Y(), 1);
    }
    // A plane above the camera is never reached going down: the output stays.
    float untouched[3] = {-7, -7, -7};
    // A caller has to fill the output beforehand, since a ray that misses the plane writes nothing
    // and reports nothing.
    m_pControl->GetPickPosition(400, 300, c[2] + 100.0f, untouched);
    EXPECT_FLOAT_EQ(untouched[0], -7.0f);
}

// --- picking

TEST_F(ControlTest, AMonsterInFrontOfAPlayerIsPickedAndALeftClickAttacksIt)
{
    // The player is picked alone first, which proves that the pixel hits him; the monster is then
    // put in front on the same line, so the change of result comes from the distance.
    const GMhVector far(120, 200, 0);
    TCtPlayer* pOther = AddPlayer(200, far);
    const GUiPoint p = ScreenOf(far);
    // Halfway between the camera and the player's box, on the same line.
    const GMhVector c = CameraPosition();
    const GMhVector middle(far[0], far[1], 22.5f);
    // The line runs to the middle of the boxes. A creature is placed by its feet, so half a box
    // height, 22.5, is taken off the halfway point.
    const GMhVector m(c[0] + 0.5f * (middle[0] - c[0]), c[1] + 0.5f * (middle[1] - c[1]),
                      c[2] + 0.5f * (middle[2] - c[2]) - 22.5f);
    TCtPickInfo info;
    ASSERT_EQ(m_pControl->Pick(p.X(), p.Y(), info, TCT3D_MASK_LCLICK, g_f3DControlPickRange), 1);
    EXPECT_EQ(info.iKind, TCtPickInfo::kPlayer);
    EXPECT_EQ(info.pObject, pOther);
    TCtMonster* pWolf = AddMonster(0x1000010, m);
    ASSERT_EQ(m_pControl->Pick(p.X(), p.Y(), info, TCT3D_MASK_LCLICK, g_f3DControlPickRange), 1);
    EXPECT_EQ(info.iKind, TCtPickInfo::kMonster);
    EXPECT_EQ(info.pObject, pWolf);
    // A click is a press and a release at the same pixel, and the attack goes out once for the
    // pair, as "AskAttack 16777232 0 0" with no aimed skill.
    m_pControl->OnLDown(p.X(), p.Y());
    m_pControl->OnLUp(p.X(), p.Y());
    EXPECT_EQ(Count("AskAttack " + std::to_string(0x1000010) + " 0 0"), 1);
    // Locked: no attack.
    m_pControl->LockControl(0, "PLAYER_DEAD", 1);
    // The lock leaves the count at 1, so the release over the same monster has asked for nothing.
    m_pControl->OnLUp(p.X(), p.Y());
    EXPECT_EQ(Count("AskAttack " + std::to_string(0x1000010) + " 0 0"), 1);
}

TEST_F(ControlTest, ANewObjectIsHoveredAtTheSecondSampleAndAVisibleScreenClearsTheHover)
{
    const GMhVector at(-100, 150, 0);
    AddMonster(0x1000020, at);
    const GUiPoint p = ScreenOf(at);
    // The status window of TestUi covers x 0 to 400, so the monster has to be seen in that half
    // for the last part of the test to mean something.
    ASSERT_LT(p.X(), 400);
    MouseAt(p.X(), p.Y());
    // The control samples the object under the mouse every fifteenth of a second. The first sample
    // sets the current pick, and the hover follows when the second one finds the same object, so
    // things the mouse merely brushes past don't flicker.
    m_Clock.Advance(1.0 / 15.0);
    m_pControl->OnControl(1);
    EXPECT_EQ(m_pControl->GetCurrentPick().iKind, TCtPickInfo::kMonster);
    EXPECT_TRUE(m_pControl->GetHoveredPick().IsEmpty());
    EXPECT_FALSE(Hud()->IsTargetShown());
    m_Clock.Advance(1.0 / 15.0);
    m_pControl->OnControl(1);
    EXPECT_EQ(m_pControl->GetHoveredPick().iKind, TCtPickInfo::kMonster);
    EXPECT_TRUE(Hud()->IsTargetShown());
    // The recording fighting system allows attacks on monsters, and that gives cursor 4.
    EXPECT_EQ(m_pUI->GetCursorType(), 4);
    // The same object stays hovered without being hovered again: a frame closed by hand stays closed.
    Hud()->SetTarget(0, 0);
    m_Clock.Advance(1.0 / 15.0);
    // The hover work runs on a change and not on each sample, so a target frame that was closed is
    // not opened again.
    m_pControl->OnControl(1);
    EXPECT_FALSE(Hud()->IsTargetShown());
    // A screen shown over the cursor takes the mouse from the world and closes the target frame.
    Hud()->SetTarget(1, 0x1000020);
    // The monster is still under the pixel, but the shown screen comes first, and both the current
    // and the hovered pick have to be emptied.
    m_pUI->Get(TCTGAMEUISYSTEM_STATUSWINDOW)->OnShow(TRUE);
    m_Clock.Advance(1.0 / 15.0);
    m_pControl->OnControl(1);
    EXPECT_TRUE(m_pControl->GetHoveredPick().IsEmpty());
    EXPECT_TRUE(m_pControl->GetCurrentPick().IsEmpty());
    EXPECT_FALSE(Hud()->IsTargetShown());
}

TEST_F(ControlTest, InsideAHouseNoHouseComesBackAndHouseItemsAreInside)
{
    // Two boxes stand for a house and a house item.
    const GMhVector at(60, 150, 0);
    TCtHitTestObj* pHouse = AddWall("house", GMhVector(at[0], at[1], 22.5f), 14, 8, 22.5f);
    RecordingHouses& houses = m_pSystems->houses;
    // The house manager knows things by node id, so the box counts as a house once its id is set
    // here, and it is offered to the pick through m_Near.
    houses.m_iHouseNode = static_cast<int>(pHouse->GxINodeID());
    houses.m_Near = {houses.m_iHouseNode};
    const GUiPoint p = ScreenOf(at);
    TCtPickInfo info;
    // The kinds are bits, so a mask can be widened by adding some. Houses and house items are
    // added here to what a right click looks for.
    const int iClick = TCT3D_MASK_RCLICK | TCtPickInfo::kHouseItem | TCtPickInfo::kHouse;
    ASSERT_EQ(m_pControl->Pick(p.X(), p.Y(), info, iClick, g_f3DControlPickRange), 1);
    EXPECT_EQ(info.iKind, TCtPickInfo::kHouse);
    EXPECT_EQ(info.iHouseID, 7);
    houses.m_bInside = TRUE;
    // Inside, the house around the player would be in the way of each click, so it is passed over.
    // The pick also resets info, and the result of the call before does not linger.
    EXPECT_EQ(m_pControl->Pick(p.X(), p.Y(), info, iClick, g_f3DControlPickRange), 0);
    EXPECT_EQ(info.iKind, TCtPickInfo::kNone);
    // The same box now counts as an item. Inside, the lookup goes by house and node and sets
    // iInside to 1; once m_bInside is cleared, the yard lookup finds the same item with iInside 0.
    houses.m_iItemNode = houses.m_iHouseNode;
    houses.m_iHouseNode = -1;
    ASSERT_EQ(m_pControl->Pick(p.X(), p.Y(), info, iClick, g_f3DControlPickRange), 1);
    EXPECT_EQ(info.iKind, TCtPickInfo::kHouseItem);
    EXPECT_EQ(info.iInside, 1);
    EXPECT_EQ(info.iItemID, 31);
    houses.m_bInside = FALSE;
    ASSERT_EQ(m_pControl->Pick(p.X(), p.Y(), info, iClick, g_f3DControlPickRange), 1);
    EXPECT_EQ(info.iInside, 0);
}

TEST_F(ControlTest, ARightClickOnTheOwnPetOpensMenu4AndOnAnothersNothing)
{
    const GMhVector mine(-80, 120, 0), theirs(90, 140, 0);
    // The last argument of AddPet() marks the own pet, the only difference between the two apart
    // from id and place.
    ASSERT_TRUE(m_pSystems->pets.AddPet(Placed(new TCtPet(0x1A00001), mine), TRUE));
    ASSERT_TRUE(m_pSystems->pets.AddPet(Placed(new TCtPet(0x1A00002), theirs), FALSE));
    MSnDominator::RenderPreProcess(0);
    for (const GMhVector& at : {mine, theirs})
    {
        const GUiPoint p = ScreenOf(at);
        m_pControl->OnRDown(p.X(), p.Y());
        // Half a second between press and release, as in the drag test, where the same wait opens
        // the menu.
        m_Clock.Advance(0.5);
        m_pControl->OnRUp(p.X(), p.Y());
    }
    EXPECT_EQ(Count("menu " + std::to_string(0x1A00001) + " 4"), 1);
    // The other pet is picked in the same way, but a menu line with its id must not appear.
    EXPECT_EQ(Count("menu " + std::to_string(0x1A00002) + " 4"), 0);
}

TEST_F(ControlTest, ManyMoreMonstersThanTheBufferFillItOnceWithOneLogLine)
{
    // 12000 monsters on one spot in range, their boxes all in the scene.
    for (int i = 0; i < 12000; ++i)
    {
        // Added to the system directly, since AddMonster() would run the render preparation 12000
        // times.
        TCtMonster* p = new TCtMonster(0x1100000 + i);
        p->SetHitTestBound(GMhVector(14.0f, 8.0f, 22.5f));
        p->MoveTo(GMhVector(0, 300, 0));
        p->Show(TRUE);
        ASSERT_TRUE(m_pSystems->monsters.AddMonster(p));
    }
    LogCapture log;
    std::vector<uint32_t> ids;
    TCtPickInfo info;
    // Only the log matters here, so the result of the pick is not looked at.
    m_pControl->Pick(400, 300, info, TCT3D_MASK_LCLICK, g_f3DControlPickRange);
    int iFull = 0;
    // The capture keeps what was logged before, so the total is 1 after the first pick and 2 after
    // the second: one line for each pick, not one for each monster left out.
    for (const auto& m : log.Messages())
        iFull += m.sText.find("candidates full") != std::string::npos ? 1 : 0;
    EXPECT_EQ(iFull, 1);
    m_pControl->Pick(400, 300, info, TCT3D_MASK_LCLICK, g_f3DControlPickRange);
    iFull = 0;
    for (const auto& m : log.Messages())
        iFull += m.sText.find("candidates full") != std::string::npos ? 1 : 0;
    EXPECT_EQ(iFull, 2);
}

TEST_F(ControlTest, AGroundSkillIsCastByEitherClickAndOnlyTheRightOneCancelsTheDurativeSkill)
{
    // A durative skill under way is what a click may cancel. CancelAttack() is merely counted by
    // CountingMe.
    m_pMe->GetAppearanceAttrObj()->m_iDurativeSkill = 5;
    m_pSystems->fighting.m_bGroundAim = TRUE;
    m_pMe->SetAimSkill(12);
    TCtPickInfo ground;
    // The pick is made by hand and given to the click handlers, so the test does not depend on the
    // camera or on what lies under the pixel.
    ground.iKind = TCtPickInfo::kGround;
    ground.position = GMhVector(10, 80, 0);
    // Left: cast, nothing cancelled (the skill is not interruptable), aiming ends.
    EXPECT_EQ(m_pControl->OnLClickObject(ground, 400, 500), 1);
    EXPECT_EQ(Count("AskAttackRange"), 1);
    EXPECT_EQ(m_pMe->m_iCancels, 0);
    // A cast ends the aiming, which is why the skill has to be set again before the right click.
    EXPECT_EQ(m_pMe->GetAimSkill(), 0);
    // Right: the durative skill goes whatever the interruptable test says.
    m_pMe->SetAimSkill(12);
    EXPECT_EQ(m_pControl->OnRClickObject(ground, 400, 500), 1);
    EXPECT_EQ(Count("AskAttackRange"), 2);
    // The left click left the count at 0, so this one comes from the right click alone.
    EXPECT_EQ(m_pMe->m_iCancels, 1);
    // Without a ground skill a left click walks there with the marker; CTRL keeps it still.
    m_pSystems->fighting.m_bGroundAim = FALSE;
    m_pMe->GetAppearanceAttrObj()->m_iDurativeSkill = 0;
    // CTRL is held for the first left click and released for the second. The same pick then starts
    // the walk to y 80.
    m_Driver.m_abKeys[0x11] = true;
    m_pMe->StopMove(1);
    m_pControl->OnLClickObject(ground, 400, 500);
    EXPECT_TRUE(m_pMe->IsStopped());
    m_Driver.m_abKeys[0x11] = false;
    m_pControl->OnLClickObject(ground, 400, 500);
    EXPECT_FALSE(m_pMe->IsStopped());
    EXPECT_FLOAT_EQ(m_pMe->GetDestination()[1], 80.0f);
    EXPECT_TRUE(m_pControl->GetClickMarker()->IsShow());
    // Kinds outside the table are refused with the log line.
    LogCapture log;
    TCtPickInfo odd;
    // Not a kind the click tables know. Each handler has to return 0 and log its line instead of
    // reading past a table.
    odd.iKind = 1024;
    EXPECT_EQ(m_pControl->OnLClickObject(odd, 0, 0), 0);
    EXPECT_EQ(m_pControl->OnRClickObject(odd, 0, 0), 0);
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].sText, "LClick invalid Object!!! call programer! \n");
    EXPECT_EQ(log.Messages()[1].sText, "RClick invalid Object!!! call programer! ");
}

TEST_F(ControlTest, AnNPCClickTalksByQuestFirstThenByItsTalkFlag)
{
    // Three NPCs, one for each branch: 77 has quest business, 78 has the talk flag, 79 has
    // neither. Their boxes stand apart, so that each click hits its own.
    TCtNPC* pQuest = Placed(new TCtNPC(0x1800001, 77, FALSE), GMhVector(-90, 100, 0));
    TCtNPC* pTalker = Placed(new TCtNPC(0x1800002, 78, TRUE), GMhVector(90, 100, 0));
    TCtNPC* pSilent = Placed(new TCtNPC(0x1800003, 79, FALSE), GMhVector(0, 250, 0));
    for (TCtNPC* p : {pQuest, pTalker, pSilent})
        ASSERT_TRUE(m_pSystems->npcs.AddNPC(p));
    MSnDominator::RenderPreProcess(0);
    // Set to the global number 77 and not to the object id, because that is what
    // HasQuestBusiness() compares.
    m_pSystems->quests.m_iQuestNPC = 77;
    for (TCtNPC* p : {pQuest, pTalker, pSilent})
    {
        const GUiPoint at = ScreenOf(GMhVector(p->Position()));
        m_pControl->OnLDown(at.X(), at.Y());
        m_pControl->OnLUp(at.X(), at.Y());
    }
    EXPECT_EQ(Count("OpenNpcQuestList 77 " + std::to_string(0x1800001) + " 0"), 1);
    EXPECT_EQ(Count("AskTalk " + std::to_string(0x1800002)), 1);
    // Counts talk and quest lines together by how they start. Two in all means that the silent NPC
    // asked for nothing and that the quest NPC did not start a talk as well.
    int iTalks = 0;
    for (const std::string& c : m_Calls)
        iTalks += c.rfind("AskTalk", 0) == 0 || c.rfind("OpenNpcQuestList", 0) == 0 ? 1 : 0;
    EXPECT_EQ(iTalks, 2);
    // Hovering a talker shows the talk cursor; leaving it puts the normal one back.
    TCtPickInfo info;
    info.iKind = TCtPickInfo::kNPC;
    info.pObject = pTalker;
    // Called directly with a filled pick, which skips the two samples a hover takes in the
    // control's own update.
    m_pControl->OnHoverObject(info, 0, 0);
    EXPECT_EQ(m_pUI->GetCursorType(), 5);
    m_pControl->OnUnhoverObject(info);
    EXPECT_EQ(m_pUI->GetCursorType(), 1);
}

// Hovering asks the fighting system about the hovered data with the aimed skill, 0 when not aiming.
TEST_F(ControlTest, HoveringAsksTheAttackCheckWithTheTargetsDataAndTheAimedSkill)
{
    TCtMonster* pWolf = AddMonster(0x1000030, GMhVector(50, 150, 0));
    TCtPlayer* pAnn = AddPlayer(201, GMhVector(-50, 150, 0));
    const std::string wolf = std::to_string(0x1000030);
    // The picks are built by hand so that each hover is a single call and its effect on the cursor
    // and the arrow can be read right after it.
    TCtPickInfo monster;
    monster.iKind = TCtPickInfo::kMonster;
    monster.pObject = pWolf;
    TCtPickInfo player;
    player.iKind = TCtPickInfo::kPlayer;
    player.pObject = pAnn;
    TCtPickInfo me;
    me.iKind = TCtPickInfo::kMe;
    me.pObject = m_pMe;

    // The aim icon as a view of its own (where the engine does not take it as the hardware cursor), so
    // that the HUD's arrow shows each answer; the arrow is set by hand to the opposite before each hover.
    GUiView* pArrow = Hud()->AimArrow();
    Hud()->AimIcon()->Visible(TRUE, TRUE);
    pArrow->Visible(FALSE, TRUE);
    m_pControl->OnHoverObject(monster, 0, 0);
    // With no aimed skill the arrow keeps what it was set to: hidden over the monster, shown over
    // the player. The answer of the attack check appears in the cursor alone, 4 for yes and 1 for
    // no.
    EXPECT_EQ(Count("CanAttackMonster " + wolf + " 0"), 1);
    EXPECT_EQ(m_pUI->GetCursorType(), 4);
    EXPECT_FALSE(pArrow->IsVisible());
    pArrow->Visible(TRUE, TRUE);
    m_pControl->OnHoverObject(player, 0, 0);
    EXPECT_EQ(Count("CanAttackPlayer 201 0"), 1);
    EXPECT_EQ(m_pUI->GetCursorType(), 1);
    EXPECT_TRUE(pArrow->IsVisible());

    // From here the arrow follows the answer: shown over the monster, which can be attacked, and
    // hidden over players, who can't.
    m_pMe->SetAimSkill(12);
    pArrow->Visible(FALSE, TRUE);
    m_pControl->OnHoverObject(monster, 0, 0);
    EXPECT_TRUE(pArrow->IsVisible());
    m_pControl->OnHoverObject(player, 0, 0);
    EXPECT_FALSE(pArrow->IsVisible());
    pArrow->Visible(TRUE, TRUE);
    m_pControl->OnHoverObject(me, 0, 0);
    EXPECT_FALSE(pArrow->IsVisible());
    EXPECT_EQ(Count("CanAttackMonster " + wolf + " 12"), 1);
    EXPECT_EQ(Count("CanAttackPlayer 201 12"), 1);
    // The own player goes through the same check as other players, with his own id as the target.
    EXPECT_EQ(Count("CanAttackPlayer " + std::to_string(m_pMe->GetOID()) + " 12"), 1);
    m_pMe->SetAimSkill(0);
}

// --- blocking objects

TEST_F(ControlTest, AWallBetweenCameraAndPlayerFadesToHalfInFiveFramesAndComesBack)
{
    const GMhVector c = CameraPosition();
    const GMhVector t(0, 0, 25);
    // Halfway between the camera and the point it looks at, 25 above the player's feet, so the
    // wall, 400 wide and high, cuts the line of sight.
    const GMhVector half(0.5f * (c[0] + t[0]), 0.5f * (c[1] + t[1]), 0.5f * (c[2] + t[2]));
    TCtHitTestObj* pWall = AddWall("wall", half, 200, 5, 200);
    const TCt3DShowTarget node(static_cast<MSnModel*>(pWall));
    // The check runs once a second.
    Frame(29);
    // 29 frames are 0.97 seconds, just short of the first check. Two more pass the full second.
    EXPECT_EQ(m_pControl->GetShowManager().Find(node), nullptr);
    Frame(2);
    ASSERT_NE(m_pControl->GetShowManager().Find(node), nullptr);
    float fOpacity = node.GetOpacity();
    // One fade step has run, which takes off 0.1. Four more frames bring the opacity to 0.5, where
    // it stays.
    EXPECT_NEAR(fOpacity, 0.9f, 1e-4f);
    Frame(4);
    EXPECT_FLOAT_EQ(node.GetOpacity(), 0.5f);
    Frame(20);
    EXPECT_FLOAT_EQ(node.GetOpacity(), 0.5f);
    // Once out of the way, the next check brings it back.
    pWall->MoveTo(GMhVector(2000, 2000, 0));
    // The moved wall goes through the render preparation before the next check. The 30 frames that
    // follow are a full second, so a check is bound to fall into them.
    MSnDominator::RenderPreProcess(0);
    Frame(30);
    EXPECT_FLOAT_EQ(node.GetOpacity(), 1.0f);
    // An object that is fully visible again is dropped from the manager and not kept at opacity 1.
    EXPECT_EQ(m_pControl->GetShowManager().Find(node), nullptr);
}

TEST_F(ControlTest, AnObjectAlreadySeeThroughIsLeftAloneAndBlockFadeOffFadesNothingNew)
{
    const GMhVector c = CameraPosition();
    const GMhVector half(0.5f * c[0], 0.5f * c[1], 0.5f * (c[2] + 25.0f));
    TCtHitTestObj* pWall = AddWall("wall", half, 200, 5, 200);
    const TCt3DShowTarget node(static_cast<MSnModel*>(pWall));
    // Set before the first check, so the control meets a wall that is already see-through.
    // Managing it would end with opacity 1 and lose its own 0.7.
    node.SetOpacity(0.7f);
    Frame(35);
    EXPECT_EQ(m_pControl->GetShowManager().Find(node), nullptr);
    EXPECT_FLOAT_EQ(node.GetOpacity(), 0.7f);
    node.SetOpacity(1.0f);
    m_pControl->SetBlockFade(0);
    // Two seconds hold at least one check, so the empty manager comes from the switch and not from
    // too short a wait.
    Frame(60);
    EXPECT_EQ(m_pControl->GetShowManager().GetCount(), 0);
    EXPECT_FLOAT_EQ(node.GetOpacity(), 1.0f);
}

TEST_F(ControlTest, IndoorsNamesDecideHiddenFadedOrNever)
{
    // The player stands in a room space under the universe.
    MSnSpace house(0);
    // A room of its own, so that the player counts as indoors, where the name endings decide
    // instead of the line of sight.
    qmtest::SpaceBuilder().Room({-1000, 1000, -1000, 1000, -100, 500}).WithTrees().Into(house);
    house.ParentNode(m_pUniverse.get());
    m_pMe->ParentNode(&house);
    // The player has a new parent space, so he is put into the object list again; the same pair of
    // calls takes him back at the end.
    m_pMe->PutToSpaceObjectList(FALSE);
    MSnDominator::RenderPreProcess(0);
    // Facing like the camera (its facing is the view), within the camera distance, far from any ray.
    GMhVector view;
    m_pControl->GetCameraRig()->GetCamera()->QueryFaceDir(view);
    struct Case
    {
        // The ending of the name picks the treatment: "_h" hides, "_o" fades, while "_n" and the
        // unknown "_x" are left alone. The last case has a hiding name but faces the other way, so
        // the name by itself is not enough.
        const char* pName;
        bool bFacingAway;
        int iState; // -1: never managed
    } cases[] = {{"obj_h", true, TCt3DShow2StateObject::kHide},
                 {"obj_o", true, TCt3DShow2StateObject::kFadeOut},
                 {"obj_n", true, -1},
                 {"obj_x", true, -1},
                 {"ob2_h", false, -1}};
    std::vector<TCtHitTestObj*> walls;
    for (const Case& c : cases)
    {
        TCtHitTestObj* p = AddWall(c.pName, GMhVector(300, 300, 0), 5, 5, 5, &house);
        // Its back to the camera means its facing runs with the view.
        const GMhVector face =
            c.bFacingAway ? GMhVector(-view[0], -view[1], 0) : GMhVector(view[0], view[1], 0);
        // The height is left out of the direction, so the box turns on the ground and stays
        // upright.
        p->MSnNode::FaceTo(face, GMhVector(0, 0, 1));
        walls.push_back(p);
    }
    MSnDominator::RenderPreProcess(0);
    // 31 frames, one more than a second, so that one check has run.
    Frame(31);
    for (size_t i = 0; i < walls.size(); ++i)
    {
        SCOPED_TRACE(cases[i].pName);
        const TCt3DShow2StateObject* pState =
            m_pControl->GetShowManager().Find(TCt3DShowTarget(static_cast<MSnModel*>(walls[i])));
        if (cases[i].iState < 0)
            EXPECT_EQ(pState, nullptr);
        else
        {
            ASSERT_NE(pState, nullptr);
            EXPECT_EQ(pState->GetState(), cases[i].iState);
        }
    }
    // "_h" is hidden at once (no fade) and shown at once when it no longer counts.
    LFnNode hidden;
    // A second handle on the same node by its id, used to ask the engine whether the model is
    // shown at all, which is separate from its opacity.
    hidden.SetObjectID(walls[0]->GxINodeID());
    EXPECT_EQ(hidden.IsVisible(), 0);
    // Hiding leaves the opacity at 1, so nothing has to be restored when the model is shown again.
    // The fading one is already below 1.
    EXPECT_FLOAT_EQ(walls[0]->Object()->IGetOpaque(), 1.0f);
    EXPECT_LT(walls[1]->Object()->IGetOpaque(), 1.0f);
    // Both walls are moved out of the camera distance, which ends their treatment at the next
    // check.
    walls[0]->MoveTo(GMhVector(3000, 3000, 0));
    walls[1]->MoveTo(GMhVector(3000, 3000, 0));
    Frame(32);
    EXPECT_EQ(m_pControl->GetShowManager().Find(TCt3DShowTarget(static_cast<MSnModel*>(walls[0]))), nullptr);
    EXPECT_EQ(hidden.IsVisible(), 1);
    // The house is a local of this test and ends with it, so the player has to hang under the
    // universe again before that.
    m_pMe->ParentNode(m_pUniverse.get());
    m_pMe->PutToSpaceObjectList(FALSE);
}

// --- the pick box and the life of the control

TEST(TCtHitTestObjTest, TheBoxHasEightCornersAndTwelveOutwardTriangles)
{
    // Each vertex has its position at 0 to 2 and its normal from 3 on, with z at 5. A triangle
    // takes five integers, and the last three are its corners.
    float v[TCtHitTestObj::kVertexCount * TCtHitTestObj::kFloatsPerVertex];
    int32_t t[TCtHitTestObj::kTriangleCount * 5];
    TCtHitTestObj::BuildBox(14.0f, 8.0f, 22.5f, v, t);
    for (int i = 0; i < 8; ++i)
    {
        const float* p = v + i * 8;
        EXPECT_FLOAT_EQ(std::fabs(p[0]), 14.0f);
        EXPECT_FLOAT_EQ(std::fabs(p[1]), 8.0f);
        // Vertices 0 to 3 form the bottom and 4 to 7 the top, and the normals point down and up to
        // match.
        EXPECT_FLOAT_EQ(p[2], i < 4 ? -22.5f : 22.5f);
        EXPECT_FLOAT_EQ(p[5], i < 4 ? -1.0f : 1.0f);
    }
    // Each face's normal (by the winding) points away from the centre.
    for (int i = 0; i < 12; ++i)
    {
        const float* a = v + t[i * 5 + 2] * 8;
        const float* b = v + t[i * 5 + 3] * 8;
        const float* c = v + t[i * 5 + 4] * 8;
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product of two edges, which points out of the side from which the corners run
        // counter-clockwise. Swapping two corners of a triangle would turn it round.
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        const float centre[3] = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3,
                                 (a[2] + b[2] + c[2]) / 3};
        // The box is centred on the origin, so the middle of a face is itself a vector pointing
        // outwards. A positive dot product means that the normal points the same way.
        EXPECT_GT(n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2], 0.0f) << "triangle " << i;
    }
}

TEST_F(ControlTest, TheOwnBoxHangsAboveThePlayerAndGoesWithTheControl)
{
    TCtHitTestObj* pBox = m_pControl->GetHitTestObj();
    ASSERT_NE(pBox, nullptr);
    // Kept as a number, because pBox must not be used once the control is gone, while the id can
    // still be looked up.
    const NODEid id = pBox->GxINodeID();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(KxFindNode(id) != nullptr);
    EXPECT_FLOAT_EQ(pBox->GetHalfSize()[0], 14.0f);
    m_pMe->MoveTo(GMhVector(10, 20, 5));
    // The box is centred half its height above the feet: 5 + 22.5 = 27.5. MoveTo() takes it along
    // at once, without a frame.
    EXPECT_FLOAT_EQ(pBox->Position()[2], 27.5f);
    EXPECT_FLOAT_EQ(pBox->Position()[0], 10.0f);
    // The control owns the box, so its node has to leave the engine's table together with the
    // control.
    m_pControl.reset();
    EXPECT_TRUE(KxFindNode(id) == nullptr);
}

TEST_F(ControlTest, InitializeWithoutAnOwnPlayerLogsOnceAndWaits)
{
    // The fixture's control is not needed here; the test uses its own, over systems that have no
    // own player.
    m_pControl.reset();
    Systems empty(m_Calls);
    {
        TestControl control(empty, m_pUI.get());
        LogCapture log;
        control.Initialize();
        control.Initialize();
        EXPECT_FALSE(control.IsReady());
        // Initialize() may be called again and again while the player is missing, so the message
        // comes with the first failure only.
        EXPECT_EQ(log.Messages().size(), 1u);
        // Input before the control is ready is turned down with 0, without touching a camera or
        // player that do not exist yet.
        EXPECT_EQ(control.OnMouseWheel(0, 0, 1), 0);
        EXPECT_EQ(control.OnLDown(0, 0), 0);
        TCtMe* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 300;
        ASSERT_TRUE(empty.players.SetMe(pMe));
        // The failed calls leave nothing behind that would stop a later one, so the control
        // becomes ready once the player is there.
        control.Initialize();
        EXPECT_TRUE(control.IsReady());
        EXPECT_EQ(control.GetPlayer(), pMe);
    }
}

TEST_F(ControlTest, ObserversAreToldOfEveryCameraChange)
{
    int iFlag = 0;
    // An observer is an int that the control sets to 1. The first one gets index 0, and adding the
    // same address again is refused with -1, so it is not registered twice.
    EXPECT_EQ(m_pControl->AddObserver(&iFlag), 0);
    EXPECT_EQ(m_pControl->AddObserver(&iFlag), -1);
    m_pControl->RotateCamera(3.0f);
    EXPECT_EQ(iFlag, 1);
    // The observer clears its own flag; the control just raises it.
    iFlag = 0;
    // Turning by 0 changes nothing and must not raise the flag.
    m_pControl->RotateCamera(0.0f);
    EXPECT_EQ(iFlag, 0);
    // The own player's appearance change pulls a camera beyond the maximum back in.
    m_pControl->SetRoomLimit(0);
    // 500 + 400 = 900 is beyond the maximum of 700, which is possible because the room limit is
    // off.
    m_pControl->ZoomCamera(400.0f, 1);
    GUtEvent e(TCt3DControl::kEventPlayerAppearance);
    // The event gives the camera a new target of 700, so it is pulled back by the smooth zoom and
    // does not jump.
    EXPECT_EQ(m_pControl->RouteEvent(&e), 0);
    EXPECT_FLOAT_EQ(m_pControl->GetZoomTarget(), 700.0f);
    GUtEvent other(10008);
    // An event number the control doesn't know comes back as 2, unlike the 0 for the appearance
    // event routed above.
    EXPECT_EQ(m_pControl->HandleEvent(&other), 2);
}
