// Items dropped from the windows into the 3D world and the house item that hangs under the cursor,
// over a real scene: universe 0 on the recording device with a block-room floor, the control's camera,
// the item table of the common data, and recording screens and systems in place of the game's.
#include "Brookfen/Stage/TCt3DControl.h"

#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnNodeEx.h"
#include "WLib/MSnUniverse.h"
#include "support/ItemRows.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/SpaceFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

std::string Str(int i)
{
    return std::to_string(i);
}

// Keeps the base class's inventory and ground items, so Own() and AddGroundItem() work on the real
// lists, and turns the drop request into a call line such as "drop 7 3".
class RecordingItems : public TCtItemSystem
{
  public:
    RecordingItems(GDsApp* p, Calls& calls) : TCtItemSystem(p), m_Calls(calls) {}
    void AskDropItem(int iID, int iCount) override
    {
        m_Calls.push_back("drop " + Str(iID) + " " + Str(iCount));
    }
    // The null test comes first, so a missing record counts as unblocked instead of being read.
    // The record whose id equals m_iOptionBlocked gets 3, which makes the control ask before it
    // drops the item.
    int CheckItemOptions(const TIsItemRecord* pRecord) override
    {
        return pRecord && pRecord->m_iUniqueID == m_iOptionBlocked ? 3 : 0;
    }
    // The tests use positive item ids, so -1 blocks none of them.
    int m_iOptionBlocked = -1;

  private:
    Calls& m_Calls;
};

class RecordingHouses : public TCtHouseSystem
{
  public:
    RecordingHouses(GDsApp* p, Calls& calls) : TCtHouseSystem(p), m_Calls(calls) {}
    BOOL IsInEditMode() override { return m_bEdit; }
    // The place is cut to whole numbers for the call line. Nothing is lost, because the control
    // passes the mouse pixel at which the item was let go, as in "house put 4 400 300 1".
    void AskPutItemToHouseFromBackpack(int iID, float fX, float fY, int iCount) override
    {
        m_Calls.push_back("house put " + Str(iID) + " " + Str(static_cast<int>(fX)) + " " +
                          Str(static_cast<int>(fY)) + " " + Str(iCount));
    }
    void DropControlItem() override { m_Calls.push_back("house place"); }
    float GetFloorHeight() override { return m_fFloor; }
    float GetControlItemSpaceZ() override { return m_fItemHeight; }
    // Valid only on the positive-x half.
    int GetControlItemGroundHeight(float fX, float, float& rfZ) override
    {
        // The early return leaves rfZ unwritten, so the caller has to fall back on the floor
        // height. An x of exactly 0 still counts as valid.
        if (fX < 0.0f)
            return -1;
        rfZ = m_fSurface;
        return 0;
    }
    BOOL m_bEdit = FALSE;
    // The plane the cursor ray is cut with while a house item hangs under the cursor, and also the
    // height the item takes where the ground answer is not valid.
    float m_fFloor = 0.0f;
    // Added to the item's own z when the control first puts the cursor on it: an item at z 0 with
    // 5 here puts the cursor at the pixel of z 5.
    float m_fItemHeight = 0.0f;
    // Differs from the floor heights the tests set (0, 3 and 5000), so the item's z tells whether
    // the surface or the floor was used.
    float m_fSurface = 12.0f;

  private:
    Calls& m_Calls;
};

class RecordingPlayers : public TCtPlayerSystem
{
  public:
    explicit RecordingPlayers(GDsApp* p) : TCtPlayerSystem(p) {}
    // m_bGone hides the own player from the control without removing him from the base system, so
    // a test can switch him off after SetUp() has built everything around him.
    TCtMe* GetMe() override { return m_bGone ? nullptr : TCtPlayerSystem::GetMe(); }
    bool m_bGone = false;
};

// The inventory whose only page is the screen itself.
class RecordingInventory : public TCtUiItem
{
  public:
    explicit RecordingInventory(GUiView* p) : TCtUiItem(p) {}
    // The control hands in the window a drag came from. The answer is 1 for the inventory itself
    // and 0 for another window or for null, and that decides whether a drag counts as coming out
    // of the backpack.
    int ContainsItem(const GUiView* pView) const override { return pView == this ? 1 : 0; }
};

// Stands in for the confirm dialog. It keeps the requester and the arguments and does not call the
// base class, so nothing appears on screen and a test answers by calling OnOK() on the control
// itself.
class RecordingConfirm : public TCtUiCommonDialog
{
  public:
    RecordingConfirm(GUiView* p, Calls& calls) : TCtUiCommonDialog(p), m_Calls(calls) {}
    void ShowDialog(const GUtString& sText, TCtUiCBInterFace* pRequester, BOOL bCancel, BOOL bModal,
                    const GUiColor& c) override
    {
        m_pRequester = pRequester;
        // The line holds the text in quotes, then the cancel flag, the modal flag and the colour,
        // so a white question with a cancel button that is not modal ends in "1 0 255,255,255".
        m_Calls.push_back("confirm \"" + std::string(sText.c_str()) + "\" " + Str(bCancel) + " " +
                          Str(bModal) + " " + Str(c.R()) + "," + Str(c.G()) + "," + Str(c.B()));
    }
    TCtUiCBInterFace* m_pRequester = nullptr;

  private:
    Calls& m_Calls;
};

class RecordingTreasure : public TCtUiTreasureBox
{
  public:
    RecordingTreasure(GUiView* p, Calls& calls) : TCtUiTreasureBox(p), m_Calls(calls) {}
    void AskDestroyItem(int iID, int iCount) override
    {
        m_Calls.push_back("destroy " + Str(iID) + " " + Str(iCount));
    }

  private:
    Calls& m_Calls;
};

class TestUi : public TCtGameUiSystem
{
  public:
    explicit TestUi(Calls& calls) : TCtGameUiSystem(nullptr, 800, 600), m_Calls(calls) {}

  protected:
    // The helpers Confirm() and Number() cast without a check, so the ids handled here must keep
    // returning these types. The number dialog is not replaced: its range, field and OK button are
    // the real ones.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        switch (iId)
        {
        case TCTGAMEUISYSTEM_ITEM:
            return new RecordingInventory(this);
        case TCTGAMEUISYSTEM_COMMONDIALOG:
            return new RecordingConfirm(this, m_Calls);
        case TCTGAMEUISYSTEM_TREASUREBOX:
            return new RecordingTreasure(this, m_Calls);
        default:
            return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
        }
    }

  private:
    Calls& m_Calls;
};

struct Systems
{
    explicit Systems(Calls& calls)
        : players(&app), monsters(&app), npcs(&app), pets(&app), items(&app, calls), houses(&app, calls),
          fighting(&app), talk(&app), quests(&app)
    {
    }
    // Must stay the first member. Members are built in the order of declaration and destroyed in
    // reverse, and every system below takes the address of app in its constructor.
    GDsApp app{FALSE, 30};
    RecordingPlayers players;
    TCtMonsterSystem monsters;
    TCtNPCSystem npcs;
    TCtPetSystem pets;
    RecordingItems items;
    RecordingHouses houses;
    TCtFightingSystem fighting;
    TCtAiTalkSystem talk;
    Quest::TCtQuestSystem quests;
};

// The control reaching the test's systems, board and texts in place of a game stage's.
class TestControl : public TCt3DControl
{
  public:
    // The systems and the call list are held by reference and the UI by a bare pointer, so all
    // three must outlive the control; TearDown() destroys the control first for that reason.
    TestControl(Systems& s, TCtGameUiSystem* pUI, Calls& calls)
        : TCt3DControl(800, 600), m_S(s), m_pUI(pUI), m_Calls(calls)
    {
    }
    // Game texts by id, set by a test that needs its own wording. An id without an entry yields
    // the default the control passes in, which is what most expected strings below rely on.
    std::map<int, std::string> m_Texts;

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
    void _AddMessage(const GUtString& sText, int iType) override
    {
        m_Calls.push_back("board " + Str(iType) + " " + sText.c_str());
    }
    GUtString _GameString(int iID, const char* pDefault) override
    {
        // Looked up with find() because operator[] would add an empty text for each unknown id and
        // hide the control's default on the next call.
        auto it = m_Texts.find(iID);
        return GUtString(it != m_Texts.end() ? it->second.c_str() : pDefault);
    }

  private:
    Systems& m_S;
    TCtGameUiSystem* m_pUI;
    Calls& m_Calls;
};

class DropTest : public UiFixture
{
  protected:
    enum
    {
        // The object id of the own player.
        kMe = 100,
        // Item numbers of the table.
        kPlain = 1000,
        kSingle = 1001,
        kQuest = 1002,
        kMarket = 1003,
        kBound = 1004,
    };

    // Builds the scene from the bottom up: globals, item table, universe, UI, systems, own player,
    // control. The control comes last because Initialize() needs the own player to be set already.
    void SetUp() override
    {
        UiFixture::SetUp();
        // The common data and the resolution are globals shared by the whole test program. They
        // are saved here and put back in TearDown(), so that later tests don't see a pointer to
        // this fixture's m_Data.
        m_pSavedData = g_pCommonData;
        m_iSavedX = g_iResolutionX;
        m_iSavedY = g_iResolutionY;
        g_pCommonData = &m_Data;
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        // The last three rows equal kPlain except for one flag, so a different reaction to them
        // comes from that flag. kSingle has a stack limit of 1.
        std::vector<qmtest::RowWriter> rows = {
            qmtest::ValidItem(kPlain).Set("m_iPart", 255).Set("m_iMaxStacks", 20),
            qmtest::ValidItem(kSingle).Set("m_iMaxStacks", 1),
            qmtest::ValidItem(kQuest).Set("m_iPart", 255).Set("m_iMaxStacks", 20).Set("m_iQuestItem", 1),
            qmtest::ValidItem(kMarket).Set("m_iPart", 255).Set("m_iMaxStacks", 20).Set("m_iMarket", 1),
            qmtest::ValidItem(kBound).Set("m_iPart", 255).Set("m_iMaxStacks", 20).Set("m_iBinding", 1),
        };
        // The fixture keeps ownership of the row table: LoadTable() gets the bare pointer and the
        // rows are freed when SetUp() ends.
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, rows));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));

        m_pUniverse = std::make_unique<MSnUniverse>(0);
        // One block room with a floor at z 0 under the whole test area.
        qmtest::SpaceBuilder b;
        b.Vertex(-5000, -5000, 0).Vertex(5000, -5000, 0).Vertex(5000, 5000, 0).Vertex(-5000, 5000, 0);
        // The two triangles share the diagonal from vertex 0 to vertex 2 and together cover the
        // square, so a ray going down inside the area has no gap to fall through.
        b.Triangle(0, 0, 1, 2).Triangle(0, 0, 2, 3);
        b.BlockRoom({-5000, 5000, -5000, 5000, -100, 2000}, {0, 1}, {}, {}, {{0, 0}}).WithTrees();
        b.Into(*m_pUniverse);
        m_pUI = std::make_unique<TestUi>(m_Calls);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        m_pSystems = std::make_unique<Systems>(m_Calls);
        m_pMe = new TCtMe;
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = kMe;
        // 31 counts as alive for the control. TheDeadAndTheGoneDropNothing sets 0 to get the
        // refusal.
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        m_pMe->ParentNode(m_pUniverse.get());
        m_pMe->PutToSpaceObjectList(FALSE);
        m_pMe->Show(TRUE);
        ASSERT_TRUE(m_pSystems->players.SetMe(m_pMe));
        m_pControl = std::make_unique<TestControl>(*m_pSystems, m_pUI.get(), m_Calls);
        m_pControl->Initialize();
        ASSERT_TRUE(m_pControl->IsReady());
        // Prepares the scene once before the first pick, as Frame() does after each step of the
        // control.
        MSnDominator::RenderPreProcess(0);
        // The middle of the 800 by 600 screen. With the starting camera it lies over the floor,
        // and house drops without another MouseAt() are expected at 400, 300.
        MouseAt(400, 300);
    }
    // The reverse of SetUp(): the control goes before the systems and the UI it points to, and the
    // universe goes last because the own player hangs under it. The globals are restored once
    // nothing is left that could read them.
    void TearDown() override
    {
        m_pControl.reset();
        m_pSystems.reset();
        m_pUI.reset();
        m_pUniverse.reset();
        g_pCommonData = m_pSavedData;
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }

    // One step is a thirtieth of a second on the fake clock, then the control's update, then the
    // render preparation, so that what the update moved is in place for the next pick.
    void Frame(int iFrames = 1)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            m_Clock.Advance(1.0 / 30.0);
            m_pControl->OnControl(1);
            MSnDominator::RenderPreProcess(0);
        }
    }
    // Sets the remembered position without sending a mouse event, so no click or drag starts by
    // moving the mouse here.
    static void MouseAt(int iX, int iY) { GUiSystem::LastMousePosition(GUiPoint(iX, iY)); }

    // A record of the own inventory.
    void Own(int iID, int iItemNo, int iCount)
    {
        TIsItemRecord r;
        r.m_iUniqueID = iID;
        r.m_iItemNo = iItemNo;
        r.m_iCount = iCount;
        // Goes straight into the list with no check for a duplicate id or a missing item row,
        // which lets a test build states the game would have to refuse.
        m_pSystems->items.GetInventory().push_back(r);
    }
    GUiWindow* Screen(int iID) { return m_pUI->Get(iID); }
    // A drag out of a window: (item id, item number, count, flag).
    GUiDragInfo Drag(int iScreen, int iID, int iItemNo, int iCount, int iFlag = 0)
    {
        // The four numbers fill the user values of the drag in this order, and the control refuses
        // a drag whose last one, the flag, is set.
        return GUiDragInfo(Screen(iScreen), nullptr, iID, iItemNo, iCount, iFlag);
    }
    // Drag values without a window.
    static GUiDragInfo Values(int iID, int iItemNo, int iCount)
    {
        GUiDragInfo info;
        info.m_aiUser[0] = iID;
        info.m_aiUser[1] = iItemNo;
        info.m_aiUser[2] = iCount;
        return info;
    }
    // Taken by value so that a temporary from Drag() becomes a local the control can work on. The
    // result is 0 for refusals and for drops that go through, so tests tell them apart by the
    // recorded calls.
    int Drop(GUiDragInfo info) { return m_pControl->DropItemToWorld(nullptr, info); }
    TCtUiNumberDialog& Number()
    {
        return *static_cast<TCtUiNumberDialog*>(m_pUI->Get(TCTGAMEUISYSTEM_COMMON_NUM));
    }
    // The calls so far, and what the open number dialog asks: its field, whether it holds the modal
    // view, its copy of the drag and its range.
    Calls Asked()
    {
        // Works on a copy, so asking does not add the dialog's lines to m_Calls and can be
        // repeated.
        Calls calls = m_Calls;
        TCtUiNumberDialog& d = Number();
        // A closed dialog adds nothing, which makes the result comparable with the plain calls
        // when a drop goes out without a question.
        if (!d.IsVisible())
            return calls;
        // Without a drag the three values are written as dashes. With item 7, number 1000 and five
        // pieces, the line is "number 5 1 (7 1000 5)": the field's text, the modal flag and the
        // values.
        const GUiDragInfo* p = d.GetDragInfo();
        calls.push_back("number " + std::string(d.GetEdit()->Text().c_str()) + " " +
                        Str(GUiSystem::Modal() == &d) + " (" + (p ? Str(p->m_aiUser[0]) : "-") + " " +
                        (p ? Str(p->m_aiUser[1]) : "-") + " " + (p ? Str(p->m_aiUser[2]) : "-") + ")");
        calls.push_back("range " + Str(d.GetMinNum()) + " " + Str(d.GetMaxNum()));
        return calls;
    }
    // Types the count into the open dialog and presses OK.
    void Answer(int iCount)
    {
        // A failed assertion here leaves the helper, not the test, so the calls expected
        // afterwards will fail as well.
        ASSERT_TRUE(Number().IsVisible());
        Number().GetEdit()->Text(GUtString(iCount));
        // Clicks the real OK button, so the count takes the dialog's own way back to the control.
        Number().OnLClick(Number().GetOK());
    }
    RecordingConfirm& Confirm()
    {
        return *static_cast<RecordingConfirm*>(m_pUI->Get(TCTGAMEUISYSTEM_COMMONDIALOG));
    }

    // Declared before the UI, the systems and the control, which keep references to it, so it is
    // destroyed after them even if TearDown() is not reached.
    Calls m_Calls;
    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
    int m_iSavedX = 0, m_iSavedY = 0;
    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::unique_ptr<TestUi> m_pUI;
    std::unique_ptr<Systems> m_pSystems;
    std::unique_ptr<TestControl> m_pControl;
    // A bare pointer for the tests' use. The player is handed to the player system in SetUp() and
    // is not deleted by the fixture.
    TCtMe* m_pMe = nullptr;
};

} // namespace

// --- drops

TEST_F(DropTest, AStackOfFiveAsksACountUpToFiveAndSendsWhatIsAnswered)
{
    Own(7, kPlain, 5);
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 7, kPlain, 5)), 0);
    EXPECT_EQ(Asked(), (Calls{"number 5 1 (7 1000 5)", "range 0 5"}));
    EXPECT_EQ(Number().GetCallBack(), static_cast<TCtUiCBInterFace*>(m_pControl.get()));
    // 2 marks a count asked for a drop into the world; the question for a house item sets 1. The
    // answer is sent on according to this value.
    EXPECT_EQ(m_pControl->GetPendingDialog(), 2);
    m_Calls.clear();
    // The range starts at 0, so zero is a legal answer. It closes the question and sends no
    // request.
    Answer(0);
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 7, kPlain, 5)), 0);
    m_Calls.clear();
    Answer(3);
    EXPECT_EQ(m_Calls, (Calls{"drop 7 3"}));
    // One piece goes without asking.
    m_Calls.clear();
    Own(8, kPlain, 1);
    // A count of 1 leaves nothing to choose, so the request goes out at once.
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 8, kPlain, 1)), 0);
    EXPECT_EQ(m_Calls, (Calls{"drop 8 1"}));
}

// Item 9 is not put in the inventory: the warning depends on the item row alone and comes before
// the lookup that refuses a missing plain item. After the OK a stack still asks for its count,
// while the single quest item goes straight to "drop 9 1".
TEST_F(DropTest, MarketQuestAndBoundItemsAskFirstWithTheirKindInTheWarning)
{
    struct Case
    {
        int iItemNo;
        int iCount;
        Calls after;
        const char* pKind;
    } cases[] = {
        {kMarket, 4, {"number 4 1 (9 1003 4)", "range 0 4"}, "Market item"},
        {kQuest, 1, {"drop 9 1"}, "Quest item"},
        {kBound, 2, {"number 2 1 (9 1004 2)", "range 0 2"}, "Binding item"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pKind);
        m_Calls.clear();
        EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 9, c.iItemNo, c.iCount)), 0);
        EXPECT_EQ(m_Calls, (Calls{"confirm \"This is " + std::string(c.pKind) +
                                  " (binding) item, if u drop it, it will disappear immediately!\" 1 0 "
                                  "255,255,255"}));
        EXPECT_EQ(Confirm().m_pRequester, static_cast<TCtUiCBInterFace*>(m_pControl.get()));
        m_Calls.clear();
        // Stands for the OK button of the confirm dialog, which the recording one does not show.
        m_pControl->OnOK();
        EXPECT_EQ(Asked(), c.after);
        // Escape closes the number dialog, since an open one would add its lines to what Asked()
        // returns for the next case.
        if (Number().IsVisible())
            Number().OnKeyDown(27);
    }
}

// The text must not be used as a printf format. In "%d%% %s and %s %n" the first "%s" becomes the
// kind "%s%x", and the result is not searched again, so the "%s" brought in by the kind, the
// second "%s" and the other percent signs stay as they are.
TEST_F(DropTest, TheWarningTextIsDataAndOnlyItsFirstPlaceholderTakesTheKind)
{
    m_pControl->m_Texts[1199] = "%d%% %s and %s %n";
    m_pControl->m_Texts[1195] = "%s%x";
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 9, kMarket, 1)), 0);
    EXPECT_EQ(m_Calls, (Calls{"confirm \"%d%% %s%x and %s %n\" 1 0 255,255,255"}));
}

// A plain item carries no warning flag, so the question comes from CheckItemOptions() alone. Its
// text names no kind, and after the OK the drop goes on like that of a normal stack of three.
TEST_F(DropTest, AnItemWhoseOptionsStandAgainstItAsksWithTheOtherText)
{
    Own(5, kPlain, 3);
    m_pSystems->items.m_iOptionBlocked = 5;
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 5, kPlain, 3)), 0);
    EXPECT_EQ(m_Calls,
              (Calls{"confirm \"This is (binding) item, if u drop it, it will disappear immediately!\" 1 0 "
                     "255,255,255"}));
    m_Calls.clear();
    m_pControl->OnOK();
    EXPECT_EQ(Asked(), (Calls{"number 3 1 (5 1000 3)", "range 0 3"}));
}

TEST_F(DropTest, InHouseEditModeItemsGoIntoTheHouseAndQuestItemsAreRefused)
{
    m_pSystems->houses.m_bEdit = TRUE;
    Own(3, kQuest, 1);
    Own(4, kSingle, 1);
    Own(6, kPlain, 6);
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 3, kQuest, 1)), 0);
    // The quest item is refused with a message of type 3, and no request reaches the house.
    EXPECT_EQ(m_Calls, (Calls{"board 3 任務物品不能離開背包"}));
    m_Calls.clear();
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 4, kSingle, 1)), 0);
    EXPECT_EQ(m_Calls, (Calls{"house put 4 400 300 1"}));
    // A stack asks how many, and the answer carries the place where it was let go.
    m_Calls.clear();
    MouseAt(420, 310);
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 6, kPlain, 6)), 0);
    // In this question the dialog's copy of the drag holds the mouse place instead of the item
    // number and count, giving 6, 420, 310. The count survives as the field's text and the upper
    // end of the range.
    EXPECT_EQ(Asked(), (Calls{"number 6 1 (6 420 310)", "range 0 6"}));
    EXPECT_EQ(m_pControl->GetPendingDialog(), 1);
    m_Calls.clear();
    // The answer reads the place from the stored drag, so the item goes to 420, 310 wherever the
    // mouse is by then.
    Answer(2);
    EXPECT_EQ(m_Calls, (Calls{"house put 6 420 310 2"}));
    // Items not in the inventory are refused without a word.
    m_Calls.clear();
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 77, kPlain, 2)), 0);
    EXPECT_TRUE(m_Calls.empty());
}

// Each case changes one thing about the drag of five pieces of item 7 that would otherwise open
// the number dialog. Neither a call nor a pending dialog may remain.
TEST_F(DropTest, RefusalsChangeNothing)
{
    Own(7, kPlain, 5);
    struct Case
    {
        const char* pWhat;
        GUiDragInfo drag;
        Calls expected;
    } cases[] = {
        {"flagged drag", Drag(TCTGAMEUISYSTEM_ITEM, 7, kPlain, 5, 1), {}},
        {"no item row", Drag(TCTGAMEUISYSTEM_ITEM, 7, 4242, 5), {}},
        {"not in the inventory", Drag(TCTGAMEUISYSTEM_ITEM, 8, kPlain, 5), {}},
        {"another window", Drag(TCTGAMEUISYSTEM_STATUSWINDOW, 7, kPlain, 5), {}},
        {"no window", Values(7, kPlain, 5), {}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        m_Calls.clear();
        // Calls the control directly because the drag lives in the case table, which is why the
        // loop runs over non-const references.
        EXPECT_EQ(m_pControl->DropItemToWorld(nullptr, c.drag), 0);
        EXPECT_EQ(m_Calls, c.expected);
        EXPECT_EQ(m_pControl->GetPendingDialog(), 0);
    }
}

// A dead player is told why, while a missing one is a silent refusal: with no player there is
// nobody to drop for.
TEST_F(DropTest, TheDeadAndTheGoneDropNothing)
{
    Own(7, kPlain, 5);
    m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 0;
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 7, kPlain, 5)), 0);
    EXPECT_EQ(m_Calls, (Calls{"board 0 Can't drop or take item when dead."}));
    m_Calls.clear();
    m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
    m_pSystems->players.m_bGone = true;
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 7, kPlain, 5)), 0);
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(DropTest, OverTheSkyNothingHappens)
{
    // A level view puts the top row of the screen above the horizon, so the ray through 400, 0
    // does not come down to the floor. The assertion on Pick() makes sure of that before the drops
    // are tried.
    m_pControl->GetCameraRig()->SetPitch(0.0f);
    MSnDominator::RenderPreProcess(0);
    MouseAt(400, 0);
    TCtPickInfo ground;
    ASSERT_EQ(m_pControl->Pick(400, 0, ground, TCT3D_MASK_GROUND, g_f3DControlPickRange), 0);
    Own(7, kPlain, 5);
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_ITEM, 7, kPlain, 5)), 0);
    // The shortcut drag returns 1 over the floor and 0 here, so the ground under the mouse is
    // checked before the source window matters.
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_SHORTCUT, 7, kPlain, 5)), 0);
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(DropTest, TheShortcutBarGetsOneAndTheTreasureBoxIsAskedToDestroy)
{
    // The only drop here that returns 1. It needs no inventory record and sends no request to the
    // item system.
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_SHORTCUT, 7, kPlain, 5)), 1);
    EXPECT_TRUE(m_Calls.empty());
    // The whole count of 5 goes to the treasure box in one request, without the number dialog and
    // without an inventory record.
    EXPECT_EQ(Drop(Drag(TCTGAMEUISYSTEM_TREASUREBOX, 7, kPlain, 5)), 0);
    EXPECT_EQ(m_Calls, (Calls{"destroy 7 5"}));
}

TEST_F(DropTest, BeforeInitializeNothingDropsAndARejectedDragShowsItsGroundItemAgain)
{
    TestControl fresh(*m_pSystems, m_pUI.get(), m_Calls);
    GUiDragInfo shortcut = Drag(TCTGAMEUISYSTEM_SHORTCUT, 7, kPlain, 5);
    // The same drag returns 1 on a ready control, so the 0 comes from the missing Initialize().
    EXPECT_EQ(fresh.DropItemToWorld(nullptr, shortcut), 0);

    ASSERT_TRUE(m_pSystems->items.AddGroundItem(new TCtItem(21, nullptr)));
    ASSERT_TRUE(m_pSystems->items.AddGroundItem(new TCtItem(22, nullptr)));
    // Both models are hidden first, so that showing item 21 and leaving item 22 alone can be told
    // apart.
    m_pSystems->items.GetGroundItem(21)->ShowModel(FALSE);
    m_pSystems->items.GetGroundItem(22)->ShowModel(FALSE);
    GUiDragInfo rejected = Values(21, 0, 0);
    LogCapture log;
    // The control that is not initialized leaves the item hidden; the ready one shows it, finding
    // it by the id in the first user value of the drag.
    fresh.OnDragReject(rejected);
    EXPECT_FALSE(m_pSystems->items.GetGroundItem(21)->IsModelShown());
    m_pControl->OnDragReject(rejected);
    EXPECT_TRUE(m_pSystems->items.GetGroundItem(21)->IsModelShown());
    EXPECT_FALSE(m_pSystems->items.GetGroundItem(22)->IsModelShown());
    m_pControl->OnDragAccept(rejected);
    EXPECT_TRUE(log.Saw("TCt3DControl::OnDragReject"));
    EXPECT_TRUE(log.Saw("TCt3DControl::OnDragAccept"));
}

// --- the house item under the cursor

TEST_F(DropTest, AnAttachedHouseItemLocksHidesTheCursorFollowsTheFloorAndIsPlacedByALeftClick)
{
    m_pSystems->houses.m_fItemHeight = 5.0f;
    auto pItem = std::make_unique<MSnNodeEx>(0, MCLSNUM_NODEEX);
    // The node is put under the universe and moved before the render preparation, so that its
    // place is settled when the control reads it.
    pItem->ParentNode(m_pUniverse.get());
    pItem->GMoveTo(GMhVector(100.0f, 50.0f, 0.0f));
    MSnDominator::RenderPreProcess(0);
    int x = 0, y = 0;
    m_pControl->WorldToScreen(x, y, GMhVector(100.0f, 50.0f, 5.0f));
    // WorldToScreen() answers -999 for a point it can't show, and the cursor check below would
    // then prove nothing.
    ASSERT_NE(x, -999);

    m_pControl->AttachHouseItem(pItem.get());
    EXPECT_EQ(m_pControl->GetAttachedHouseItem(), pItem.get());
    EXPECT_EQ(m_pControl->GetLockReasons(), (std::set<GUtString>{GUtString("AttachPutHouseItem")}));
    EXPECT_EQ(m_pUI->GetCursorType(), 0);
    EXPECT_FALSE(m_pControl->IsPickEnabled());
    EXPECT_TRUE(Screen(TCTGAMEUISYSTEM_DESKVIEW)->IsEnable());
    for (int id : {TCTGAMEUISYSTEM_COMMONDIALOG, TCTGAMEUISYSTEM_SHORTCUT, TCTGAMEUISYSTEM_ITEM})
        EXPECT_FALSE(Screen(id)->IsEnable()) << id;
    ASSERT_FALSE(m_Driver.m_Calls.empty());
    // The cursor is moved onto the item when it is attached, at the pixel computed above from z 0
    // plus the item height of 5, so the item does not jump to wherever the mouse was.
    EXPECT_EQ(m_Driver.m_Calls.back(), "SetCursorPosition " + Str(x) + "," + Str(y));

    // The first frame takes the point the cursor was put at, wherever the mouse is read; that side of the
    // floor is valid and the item sits on the surface there.
    MouseAt(10, 590);
    Frame();
    float expected[3] = {};
    // Cuts the ray with the floor at z 0, not with the surface: x and y of the item come from the
    // floor point, and its z of 12 comes from the ground answer.
    m_pControl->GetPickPosition(x, y, 0.0f, expected);
    EXPECT_NEAR(m_pControl->GetLastCursor3D()[0], expected[0], 1e-3f);
    EXPECT_NEAR(m_pControl->GetLastCursor3D()[1], expected[1], 1e-3f);
    EXPECT_EQ(m_pSystems->houses.GetPlaceState(), TCtHouseManager::kPlaceValid);
    EXPECT_NEAR(pItem->Position()[0], expected[0], 1e-3f);
    EXPECT_NEAR(pItem->Position()[1], expected[1], 1e-3f);
    EXPECT_FLOAT_EQ(pItem->Position()[2], 12.0f);

    // Then the mouse leads; a floor point with negative x is not valid and the item stays on the floor.
    m_pSystems->houses.m_fFloor = 3.0f;
    GUiPoint left(-1, -1);
    for (GUiPoint p : {GUiPoint(100, 500), GUiPoint(700, 500), GUiPoint(400, 590)})
    {
        float at[3] = {};
        m_pControl->GetPickPosition(p.X(), p.Y(), 3.0f, at);
        // Looks for a pixel by its floor point instead of assuming which side of the screen has
        // negative x. A ray that misses leaves the zeros in place and is not taken.
        if (at[0] < 0.0f)
            left = p;
    }
    ASSERT_NE(left.X(), -1);
    MouseAt(left.X(), left.Y());
    Frame();
    m_pControl->GetPickPosition(left.X(), left.Y(), 3.0f, expected);
    EXPECT_EQ(m_pSystems->houses.GetPlaceState(), TCtHouseManager::kPlaceInvalid);
    EXPECT_NEAR(pItem->Position()[0], expected[0], 1e-3f);
    EXPECT_FLOAT_EQ(pItem->Position()[2], 3.0f);

    // While the left button is down the item stays; its release places the item and picks nothing.
    m_pControl->OnLDown(left.X(), left.Y());
    MouseAt(x, y);
    Frame();
    EXPECT_NEAR(pItem->Position()[0], expected[0], 1e-3f);
    m_Calls.clear();
    m_pControl->OnLUp(x, y);
    EXPECT_EQ(m_Calls, (Calls{"house place"}));

    // Undoes the lock, the hidden cursor, the stopped picking and the disabled screens. It must
    // also come before pItem is freed, because the control holds a bare pointer to the node.
    m_pControl->DetachHouseItem();
    EXPECT_EQ(m_pControl->GetAttachedHouseItem(), nullptr);
    EXPECT_TRUE(m_pControl->IsControlEnabled());
    EXPECT_EQ(m_pUI->GetCursorType(), 1);
    EXPECT_TRUE(m_pControl->IsPickEnabled());
    for (int id : {TCTGAMEUISYSTEM_COMMONDIALOG, TCTGAMEUISYSTEM_SHORTCUT, TCTGAMEUISYSTEM_ITEM})
        EXPECT_TRUE(Screen(id)->IsEnable()) << id;
    // Nothing follows any more.
    const GMhVector before(pItem->Position());
    // The copy taken before the move is what shows that a detached item no longer follows the
    // mouse.
    MouseAt(700, 500);
    Frame();
    EXPECT_FLOAT_EQ(pItem->Position()[0], before[0]);
}

TEST_F(DropTest, AHangingItemStaysWhereItIsWhenTheCursorRayMissesTheFloor)
{
    auto pItem = std::make_unique<MSnNodeEx>(0, MCLSNUM_NODEEX);
    pItem->ParentNode(m_pUniverse.get());
    pItem->GMoveTo(GMhVector(20.0f, 30.0f, 0.0f));
    m_pControl->AttachHouseItem(pItem.get());
    // Uses up the point at which attaching put the cursor, so the next frame reads the mouse.
    Frame();
    // Sets the state to 0 by hand, so that a frame which writes valid or invalid would be noticed.
    m_pSystems->houses.SetPlaceState(0);
    const GMhVector before(pItem->Position());
    const GMhVector last(m_pControl->GetLastCursor3D());
    // A floor above the camera is never reached going down.
    m_pSystems->houses.m_fFloor = 5000.0f;
    MouseAt(400, 300);
    // With no floor point the frame must leave the item, the last cursor point and the place state
    // alone, instead of using a half-filled position.
    Frame();
    EXPECT_FLOAT_EQ(pItem->Position()[0], before[0]);
    EXPECT_FLOAT_EQ(pItem->Position()[2], before[2]);
    EXPECT_FLOAT_EQ(m_pControl->GetLastCursor3D()[0], last[0]);
    EXPECT_EQ(m_pSystems->houses.GetPlaceState(), 0);
    m_pControl->DetachHouseItem();
}
