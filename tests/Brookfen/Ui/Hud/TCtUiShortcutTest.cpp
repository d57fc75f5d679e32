// The shortcut bar on the real UI system: slots filled from the inventory and the own player's skills,
// kept in the user configuration read by the common data, tabs, use, drops, cool-down covers and the
// fold slide.
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/objects/iL2DSprite.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ItemRows.h"
#include "support/SkillFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// The path has no extension: the common data reads the file that the fixtures write as
// config/acct_hero.cfg in the temp folder. It is relative, so it finds that file only while the
// temp folder is the working directory.
const char* const kUserPath = ".\\config\\acct_hero";
const int kPotion = 501;  // triggers skill 9001 of cool-down group 4
const int kStone = 502;   // triggers no skill
const int kSkill = 7;     // level entries 1001, 1002, 1003
const int kRobotSkill = 8; // level entry 1101, robot form only

// Builds a table from rows and hands it to the caller, who owns it. The row data is freed on
// return while the table stays in use. The result of LoadTable is not checked here, so a bad row
// shows up only in the tests that look for it.
template <class Table> Table* Load(const std::vector<RowWriter>& rows)
{
    auto* pTable = new Table;
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, rows));
    pTable->LoadTable(pData.get());
    return pTable;
}

// One row of the first skill table. Cell 6 takes the use type (0 for the human skills here, 1 for
// the robot ones) and cell 32 the cool-down group, so Skill1(9001, 2, 4) is the potion's skill in
// group 4. The name becomes "Fire" and the number, which the hover text shows later.
RowWriter Skill1(int iID, int iUseType, int iGroup)
{
    // Static, so the schema is built once and outlives the writers returned from here.
    static const RowSchema s = RowSchema(1).Skip(TFsSkillTable1Entry::CELL_COUNT - 1);
    RowWriter r(s);
    r.Id(iID).Set(1, "Fire" + std::to_string(iID)).Set(5, "1").Set(9, "1").Set(24, "1");
    r.Set(6, std::to_string(iUseType));
    r.Set(32, std::to_string(iGroup));
    return r;
}

// The bar with the game's parts it reads given by the test.
class TestBar : public TCtUiShortcut
{
  public:
    // 590 + 434 = 1024 and 720 + 48 = 768, so the bar sits in the lower right corner of the screen
    // size the fixture sets. The drag coordinates and the fold distances below depend on this
    // place.
    explicit TestBar(GUiView* pParent)
        : TCtUiShortcut(590, 720, 434, 48, GUtString("uim06000"), GUiColor(255, 0, 255), TRUE, TRUE, pParent)
    {
    }
    // Tests assign to this list directly and the bar is not told. It sees a change only when one
    // of its own methods next asks for the inventory.
    TIsItemList inventory;
    TPrPlayer* pMe = nullptr;
    // Uses and messages go into one list in the order they happen, so comparing the whole list
    // also proves that nothing else was sent.
    std::vector<std::string> calls;

  protected:
    // Returns the address of the member, so a list assigned after the bar was built is still the
    // one it reads.
    TIsItemList* _Inventory() override { return &inventory; }
    TPrPlayer* _Me() override { return pMe; }
    // The overrides record the request instead of passing it on, so the bar can be tested without
    // an item or fighting system.
    void _UseItem(int iUniqueID) override { calls.push_back("use item " + std::to_string(iUniqueID)); }
    void _UseSkill(int iSkill, int iLevel) override
    {
        calls.push_back("use skill " + std::to_string(iSkill) + " " + std::to_string(iLevel));
    }
    void _Message(const GUtString& s) override { calls.push_back(std::string("message ") + s.c_str()); }
};

// A stack has a unique ID of its own and an item number shared with other stacks of the same item.
// The slot tests depend on keeping the two apart.
TIsItemRecord Item(int iUniqueID, int iItemNo, int iCount)
{
    TIsItemRecord r;
    r.m_iUniqueID = iUniqueID;
    r.m_iItemNo = iItemNo;
    r.m_iCount = iCount;
    return r;
}

class ShortcutBarTest : public UiFixture
{
  protected:
    ShortcutBarTest() : m_Folder(true)
    {
        // The folder must exist before Start writes the configuration into it.
        std::filesystem::create_directories(m_Folder / "config");
        // Set in the constructor, so the size is already in place when SetUp runs.
        m_iWidth = 1024;
        m_iHeight = 768;
    }
    void SetUp() override
    {
        UiFixture::SetUp();
        // The global is borrowed: the old pointer is kept and put back in TearDown, so the next
        // test does not meet a pointer to this fixture's member.
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
        // Only the potion names a skill. That is what lets the bar accept it, while CanAddItem
        // refuses the stone.
        std::unique_ptr<GUtTableListData> pItems(MakeRowTable(
            0, {ValidItem(kPotion).Set("m_sIconName", "potion").Set("m_iUseAttackSkill", "9001"),
                ValidItem(kStone).Set("m_sIconName", "stone")}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pItems.get()));
        // Frees the tables that may already be there before new pointers are stored over them.
        TSsSkillSystem::ReleaseTables();
        // Cells 53 to 55 lead from a skill's level to its entry in the first skill table: level 2
        // of skill 7 is entry 1002. Skill 8 has the one entry 1101, whose use type 1 ties it to
        // the robot form.
        TSsSkillSystem::ms_pSkillTable = Load<TSsSkillTable>({
            SkillListRow(kSkill, 3, 0, 0, 2).Set(2, "fireicon").Set(53, "1001").Set(54, "1002").Set(55, "1003"),
            SkillListRow(kRobotSkill, 1, 0, 1, 2).Set(53, "1101"),
        });
        // The former table is only set aside, not freed. TearDown deletes the test's table and
        // restores this pointer.
        m_pOldSkill1 = TFsFightingSystem::ms_pSkillTable1;
        TFsFightingSystem::ms_pSkillTable1 =
            Load<TFsSkillTable1>({Skill1(1001, 0, 0), Skill1(1002, 0, 0), Skill1(1003, 0, 0), Skill1(1101, 1, 0),
                                  Skill1(9001, 2, 4)});
        // Level 3's text: 109 single bytes, then a double-byte character across the 110-byte cut.
        std::vector<std::string> vCells = {"7", "3", std::string(109, 'a') + "\x93\x99" + "tail"};
        // The single row belongs to skill 7 at level 3, the level that the hover tests put on the
        // bar.
        std::unique_ptr<GUtTableListData> pTexts(MakeTable(0, {1, 3}, vCells));
        TSsSkillSystem::ms_pSkillTable8 = new TSsSkillTable8;
        ASSERT_TRUE(TSsSkillSystem::ms_pSkillTable8->LoadTable(pTexts.get()));
        // The player knows skill 7 at level 3 and skill 8 at level 1.
        m_Me.PrSkill(0, kSkill);
        m_Me.PrSkillLv(0, 3);
        m_Me.PrSkill(1, kRobotSkill);
        m_Me.PrSkillLv(1, 1);
    }
    void TearDown() override
    {
        // The bar goes first, while the tables, the common data and the UI system it works with
        // are still there.
        m_pBar.reset();
        delete TFsFightingSystem::ms_pSkillTable1;
        TFsFightingSystem::ms_pSkillTable1 = m_pOldSkill1;
        TSsSkillSystem::ReleaseTables();
        g_pCommonData = m_pOld;
        UiFixture::TearDown();
    }
    // The user configuration as the common data reads it, then the bar.
    void Start(const std::string& sConfig)
    {
        // The order matters: the file is written, then read into the common data, and only then is
        // the bar built. ASSERT_TRUE leaves only this helper, so after a failed load m_pBar stays
        // null.
        m_Folder.Write("config/acct_hero.cfg", sConfig);
        ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
        m_pBar = std::make_unique<TestBar>(nullptr);
        m_pBar->pMe = &m_Me;
    }
    // Twelve empty F labels with three values each, plus any extra lines. A cleared slot is
    // written with four values, so "0, 0, 0" means an untouched label and "0, 0, 0, 0" one the bar
    // has written.
    static std::string FKeys(const std::string& sExtra = "")
    {
        std::string s;
        for (int n = 1; n <= 12; ++n)
            s += "F" + std::to_string(n) + " = \"0\",\"0\",\"0\";\n";
        return s + sExtra;
    }
    // Joins the values of a label as they stand in memory; File() gives what is on disk. FindLabel
    // selects the label that the two parameter calls then walk, so it has to come first. An absent
    // label gives "missing", to tell it from one without values.
    std::string Values(const char* pLabel)
    {
        std::string s;
        if (!m_Data.m_UserConfig.FindLabel(pLabel))
            return "missing";
        for (const GUtString* p = m_Data.m_UserConfig.GetFirstParameter(); p;
             p = m_Data.m_UserConfig.GetNextParameter())
            s += (s.empty() ? "" : ", ") + std::string(p->c_str());
        return s;
    }
    // The small text on a slot: the count for an item, the level for a skill.
    std::string Shown(int i) { return m_pBar->GetSlot(i)->m_pText->Text().c_str(); }
    std::string File() { return m_Folder.Read("config/acct_hero.cfg"); }
    BOOL CoverShown(int i) { return m_pBar->GetSlot(i)->m_pCoolDown->IsVisible(); }
    // Reads how many rows of the cover's sprite are drawn. 28 is the full height of an icon.
    int CoverHeight(int i)
    {
        return KxFindSprite(m_pBar->GetSlot(i)->m_pCoolDown->GetObjectID())->m_iCropHeight;
    }

    // Members are destroyed in reverse order, so the folder outlives the data, the player and the
    // bar declared after it.
    TempFolder m_Folder;
    TCtCommonData* m_pOld = nullptr;
    TFsSkillTable1* m_pOldSkill1 = nullptr;
    TCtCommonData m_Data;
    TPrPlayer m_Me;
    std::unique_ptr<TestBar> m_pBar;
};
} // namespace

TEST_F(ShortcutBarTest, AnItemSlotShowsTheLastStackAndItsLabelKeepsTheFirst)
{
    // With stacks of 3 and 5 potions, the slot takes the last one (ID 12, count 5), while the
    // label gets the count of the first (3). The label stores the item number 501 and not the
    // unique ID, so the item can be found again by number.
    Start(FKeys());
    m_pBar->inventory = {Item(11, kPotion, 3), Item(12, kPotion, 5)};
    m_pBar->SetShortcut(0, 1, kPotion, 0, 0);
    EXPECT_EQ("5", Shown(0));
    EXPECT_EQ(12, m_pBar->GetSlot(0)->m_iValue1);
    EXPECT_EQ("1, 501, 3", Values("F1"));
    m_pBar->ClearShortcut(0);
    EXPECT_EQ("0, 0, 0, 0", Values("F1"));
    EXPECT_EQ(0, m_pBar->GetSlot(0)->m_iKind);
}

TEST_F(ShortcutBarTest, IndicesOutsideTheTwelveSlotsDoNothing)
{
    Start(FKeys());
    m_pBar->inventory = {Item(11, kPotion, 3)};
    // The valid indices are 0 to 11, so these are the nearest wrong ones on both sides.
    for (int i : {-1, 12})
    {
        m_pBar->SetShortcut(i, 1, kPotion, 0, 0);
        m_pBar->ClearShortcut(i);
        m_pBar->SetCoolDownMask(i, 1.0f, 2.0f);
        m_pBar->UseShortcut(i);
    }
    EXPECT_TRUE(m_pBar->calls.empty());
    // Still the three zeros from the file: a clear that reached slot 0 would have left four.
    EXPECT_EQ("0, 0, 0", Values("F1"));
}

TEST_F(ShortcutBarTest, TabsKeepTheirSlotsAndRestoreCurrentCounts)
{
    Start(FKeys("LASTTAB = \"0\";\n"));
    m_pBar->inventory = {Item(11, kPotion, 3)};
    // With 1 as its argument, LoadShortcuts also takes the stored LASTTAB, here tab 0, so the
    // slots set next belong to that tab.
    m_pBar->LoadShortcuts(1);
    m_pBar->SetShortcut(0, 2, kSkill, 3, 0);
    m_pBar->SetShortcut(1, 1, kPotion, 0, 0);
    // Leaving a tab stores its slots under P, the tab plus one, a dash and the slot plus one: slot
    // 1 of tab 0 becomes P1-2. Tab 1 has no labels yet, so its slots come up empty.
    m_pBar->SelectTab(1);
    EXPECT_EQ(0, m_pBar->GetSlot(0)->m_iKind);
    EXPECT_EQ("1, 501, 3, 0", Values("P1-2"));
    EXPECT_EQ("2, 7, 3, 0", Values("P1-1"));
    EXPECT_EQ("1", Values("LASTTAB"));
    // The potion now lies in another stack with another count. Coming back to tab 0 must show 5
    // from the inventory, not the 3 stored in P1-2.
    m_pBar->inventory = {Item(13, kPotion, 5)};
    m_pBar->SelectTab(0);
    EXPECT_EQ("3", Shown(0));
    EXPECT_EQ(kSkill, m_pBar->GetSlot(0)->m_iValue1);
    EXPECT_EQ("5", Shown(1));
    // Tabs run from 0 to 3. Any other number leaves both the tab and the slots as they were.
    for (int iTab : {4, -1})
    {
        m_pBar->SelectTab(iTab);
        EXPECT_EQ(0, m_pBar->GetTab());
        EXPECT_EQ("5", Shown(1));
    }
    // The current count is what the tab stores next.
    m_pBar->SelectTab(1);
    EXPECT_EQ("1, 501, 5, 0", Values("P1-2"));
    EXPECT_EQ(287, m_pBar->GetTabKey(0)->LX());
    EXPECT_EQ(383, m_pBar->GetTabKey(3)->LX());
}

TEST_F(ShortcutBarTest, AConfigurationWithoutALastTabGetsTabZeroAtTheInventorysArrival)
{
    Start(FKeys());
    m_pBar->LoadShortcuts(1);
    // The label was not in the file, so its presence shows that the load wrote it.
    EXPECT_EQ("0", Values("LASTTAB"));
    EXPECT_EQ(0, m_pBar->GetTab());
}

TEST_F(ShortcutBarTest, AnItemNoLongerHeldIsEmptyAfterATabSwitchButKeptByLoadShortcuts)
{
    Start(FKeys());
    m_pBar->inventory = {Item(11, kPotion, 3)};
    m_pBar->SetShortcut(0, 1, kPotion, 0, 0);
    m_pBar->inventory.clear();
    // With 0 as its argument the load leaves the item slot standing although no stack is held.
    m_pBar->LoadShortcuts(0);
    EXPECT_EQ(1, m_pBar->GetSlot(0)->m_iKind);
    m_pBar->SelectTab(0);
    m_pBar->SelectTab(1);
    // Coming back to tab 0 fills its slots against an empty inventory, and an item slot without a
    // stack ends as kind 0.
    m_pBar->SelectTab(0);
    EXPECT_EQ(0, m_pBar->GetSlot(0)->m_iKind);
}

TEST_F(ShortcutBarTest, AShortHandEditedLineReadsItsMissingValuesAsZero)
{
    Start(FKeys("P1-1 = \"2\",\"7\";\n"));
    // P1-1 holds only the kind and the skill. The level that should follow is absent and is read
    // as 0.
    m_pBar->SelectTab(0);
    // Level 0 of the skill: the slot is filled with the level given.
    EXPECT_EQ(2, m_pBar->GetSlot(0)->m_iKind);
    EXPECT_EQ(0, m_pBar->GetSlot(0)->m_iValue2);
}

TEST_F(ShortcutBarTest, UseSendsTheSkillUnlessTheFormIsWrong)
{
    Start(FKeys());
    // Skill 7 fits the player's human form. Skill 8 needs the robot form, so its slot gets the
    // mask, a view separate from the cool-down cover.
    m_pBar->SetShortcut(2, 2, kSkill, 3, 0);
    m_pBar->SetShortcut(3, 2, kRobotSkill, 1, 0);
    EXPECT_FALSE(m_pBar->GetSlot(2)->m_pMask->IsVisible());
    EXPECT_TRUE(m_pBar->GetSlot(3)->m_pMask->IsVisible());
    m_pBar->UseShortcut(2);
    m_pBar->UseShortcut(3);
    // The exact list shows that the masked slot sent neither a use nor a message.
    EXPECT_EQ((std::vector<std::string>{"use skill 7 3"}), m_pBar->calls);
}

TEST_F(ShortcutBarTest, AnItemWhoseStackIsGoneUsesTheFirstOfItsNumberAndSaves)
{
    Start(FKeys());
    m_pBar->inventory = {Item(11, kPotion, 3)};
    m_pBar->SetShortcut(0, 1, kPotion, 0, 0);
    // ID 11, which the slot points at, is gone. The use falls back to the first stack with number
    // 501, ID 21, whereas SetShortcut would have taken the last.
    m_pBar->inventory = {Item(21, kPotion, 2), Item(22, kPotion, 9)};
    m_pBar->UseShortcut(0);
    EXPECT_EQ(21, m_pBar->GetSlot(0)->m_iValue1);
    // F1 was all zeros in the file at the start, so finding this line proves that the label
    // reached the disk. Its count is still the 3 from when the slot was set.
    EXPECT_NE(std::string::npos, File().find("F1 = \"1\",\"501\",\"3\"")) << File();
    // With no stack of the number left, the use sends only the message.
    m_pBar->inventory.clear();
    m_pBar->UseShortcut(0);
    EXPECT_EQ((std::vector<std::string>{"use item 21", "message No Item"}), m_pBar->calls);
}

TEST_F(ShortcutBarTest, DraggingASlotOntoAnotherMovesItAndSaves)
{
    Start(FKeys());
    m_pBar->SetShortcut(3, 2, kSkill, 3, 0);
    // The three calls go through a drag by hand: begin on the source slot, receive on the target,
    // accept once the target has taken it. The source is the bar itself, so the move is not
    // refused as a duplicate.
    GUiDragInfo info(m_pBar.get(), m_pBar->GetSlot(3)->m_pIcon);
    ASSERT_EQ(1, m_pBar->OnDragBegin(m_pBar->GetSlot(3)->m_pIcon, info));
    EXPECT_EQ(1, m_pBar->OnDragReceive(m_pBar->GetSlot(5)->m_pIcon, info));
    m_pBar->OnDragAccept(info);
    EXPECT_EQ(0, m_pBar->GetSlot(3)->m_iKind);
    EXPECT_EQ(kSkill, m_pBar->GetSlot(5)->m_iValue1);
    // The slots are numbered from 0 and the labels from 1: slot 5 is F6, and slot 3, now empty, is
    // F4.
    EXPECT_NE(std::string::npos, File().find("F6 = \"2\",\"7\",\"3\"")) << File();
    EXPECT_NE(std::string::npos, File().find("F4 = \"0\",\"0\",\"0\",\"0\"")) << File();
}

// A skill list of the test's: its one view starts a drag of (kind 2, skill, level).
class SkillSource : public GUiWindow
{
  public:
    // The window covers 100 to 200 on both axes, far from the bar. Its view starts at 110, so a
    // press at 115, 115 lands on it.
    SkillSource(int iSkill, int iLevel) : GUiWindow(100, 100, 100, 100), m_iSkill(iSkill), m_iLevel(iLevel)
    {
        m_pView = new GUiView(10, 10, 28, 28, this);
        Create();
    }
    // The window's creator also deletes the view, and does so before the base class destructor
    // runs.
    ~SkillSource() override { delete m_pView; }
    // Puts the three values into the drag as a foreign list would; returning 1 lets the drag
    // start.
    int OnDragBegin(GUiView*, GUiDragInfo& info) override
    {
        info.m_aiUser[0] = TCtUiShortcut::kKindSkill;
        info.m_aiUser[1] = m_iSkill;
        info.m_aiUser[2] = m_iLevel;
        return 1;
    }
    GUiView* m_pView;
    int m_iSkill, m_iLevel;
};

TEST_F(ShortcutBarTest, TheMouseDragsASlotOntoAnotherAndDropsSkillsFromAList)
{
    Start(FKeys());
    m_pBar->SetShortcut(3, 2, kSkill, 3, 0);
    // Slot i's icon spans x 617 + 33i to 644 + 33i, y 737 to 764.
    auto drag = [&](int x0, int y0, int x1)
    {
        // The short first move stays on the source view, and the next one jumps to the target. 750
        // lies within the icons' rows, 737 to 764.
        m_Driver.FireMouse(0, RecordingUiDriver::kDown, x0, y0);
        m_Driver.FireMouse(0, RecordingUiDriver::kDrag, x0 + 3, y0 + 1);
        m_Driver.FireMouse(0, RecordingUiDriver::kDrag, x1, 750);
        m_Driver.FireMouse(0, RecordingUiDriver::kUp, x1, 750);
    };
    // From x 726, inside slot 3's icon (716 to 743), to 792, inside slot 5's (782 to 809).
    drag(617 + 33 * 3 + 10, 750, 617 + 33 * 5 + 10);
    EXPECT_EQ(0, m_pBar->GetSlot(3)->m_iKind);
    EXPECT_EQ(kSkill, m_pBar->GetSlot(5)->m_iValue1);
    EXPECT_EQ(3, m_pBar->GetSlot(5)->m_iValue2);
    EXPECT_NE(std::string::npos, File().find("F6 = \"2\",\"7\",\"3\"")) << File();
    EXPECT_NE(std::string::npos, File().find("F4 = \"0\",\"0\",\"0\",\"0\"")) << File();
    EXPECT_FALSE(GUiSystem::IsDragging());

    {
        // Slot 5 already holds skill 7 at level 3, so the drop is refused and slot 0 stays empty.
        // The block ends the window before the next one opens in the same place.
        SkillSource list(kSkill, 3);
        drag(115, 115, 617 + 10);
        EXPECT_EQ(0, m_pBar->GetSlot(0)->m_iKind);
        EXPECT_EQ((std::vector<std::string>{"message The skill was exist in shortcut"}), m_pBar->calls);
    }
    {
        // Only the same skill at the same level counts as a duplicate, so level 2 is taken and
        // saved.
        SkillSource list(kSkill, 2);
        drag(115, 115, 617 + 10);
        EXPECT_EQ(2, m_pBar->GetSlot(0)->m_iValue2);
        EXPECT_NE(std::string::npos, File().find("F1 = \"2\",\"7\",\"2\"")) << File();
    }
}

TEST_F(ShortcutBarTest, DropsOfSkillsRefuseDuplicatesAndUnknownSourcesSaveNothing)
{
    Start(FKeys());
    GUiWindow other(0, 0, 10, 10);
    GUiDragInfo skill(&other, nullptr, 2, kSkill, 3);
    // The answer is 0 even though the skill is taken: only a drag that began on the bar is
    // answered with 1. Whether a drop succeeded must be read from the slot or the message.
    EXPECT_EQ(0, m_pBar->OnDragReceive(m_pBar->GetSlot(0)->m_pIcon, skill));
    EXPECT_EQ(0, m_pBar->OnDragReceive(m_pBar->GetSlot(1)->m_pIcon, skill));
    EXPECT_EQ((std::vector<std::string>{"message The skill was exist in shortcut"}), m_pBar->calls);
    GUiDragInfo other2(&other, nullptr, 2, kSkill, 2);
    m_pBar->OnDragReceive(m_pBar->GetSlot(1)->m_pIcon, other2);
    EXPECT_EQ(2, m_pBar->GetSlot(1)->m_iValue2);
    const std::string sBefore = File();
    // Kind 9 is none the bar knows. The drop must not even rewrite the file with other content.
    GUiDragInfo unknown(&other, nullptr, 9, 1, 1);
    m_pBar->OnDragReceive(m_pBar->GetSlot(4)->m_pIcon, unknown);
    EXPECT_EQ(sBefore, File());
    EXPECT_FALSE(m_pBar->CanAddItem(kStone));
    EXPECT_TRUE(m_pBar->CanAddItem(kPotion));
}

TEST_F(ShortcutBarTest, CoolDownCoversShrinkFromTheBottomAndHide)
{
    Start(FKeys());
    m_pBar->inventory = {Item(11, kPotion, 3)};
    m_pBar->SetShortcut(0, 2, kSkill, 3, 0);
    m_pBar->SetShortcut(1, 1, kPotion, 0, 0);
    // The arguments are time elapsed and total. 5 of 10 seconds leave half of the 28 rows, 14.
    // Entry 1002 is level 2 while the slot holds level 3, so the match is by skill and not by
    // level.
    m_pBar->UpdateSkillCoolDown(1002, 5.0f, 10.0f);
    EXPECT_TRUE(CoverShown(0));
    EXPECT_EQ(14, CoverHeight(0));
    EXPECT_FALSE(CoverShown(1));
    m_pBar->UpdateSkillCoolDown(1002, 1.0f, 1.0f);
    EXPECT_FALSE(CoverShown(0));
    // Items are matched by the cool-down group of the skill they trigger: group 4 reaches the
    // potion through skill 9001. 1 of 4 seconds leaves three quarters of 28 rows, 21.
    m_pBar->UpdateItemCoolDown(4, 1.0f, 4.0f);
    EXPECT_TRUE(CoverShown(1));
    EXPECT_EQ(21, CoverHeight(1));
    // Elapsed beyond the total, or no number at all, covers nothing.
    m_pBar->SetCoolDownMask(1, 12.0f, 10.0f);
    EXPECT_FALSE(CoverShown(1));
    m_pBar->SetCoolDownMask(1, 0.0f, NAN);
    EXPECT_FALSE(CoverShown(1));
    // The second argument is a set of kinds with bit 1 << kind, so 2 means items (kind 1) and
    // leaves the skill in slot 0 alone. A first argument of 1 covers the slots in full, 0 uncovers
    // them.
    m_pBar->EnableSlotsByKind(1, 2);
    EXPECT_TRUE(CoverShown(1));
    EXPECT_EQ(28, CoverHeight(1));
    EXPECT_FALSE(CoverShown(0));
    m_pBar->EnableSlotsByKind(0, 2);
    EXPECT_FALSE(CoverShown(1));
}

TEST_F(ShortcutBarTest, RemovedSkillsLeaveTheBar)
{
    Start(FKeys());
    m_pBar->SetShortcut(0, 2, kSkill, 3, 0);
    m_pBar->SetShortcut(4, 2, kSkill, 2, 0);
    // The level is not given: both slots go, although one holds level 3 and the other level 2.
    m_pBar->RemoveShortcuts(2, kSkill);
    EXPECT_EQ(0, m_pBar->GetSlot(0)->m_iKind);
    EXPECT_EQ(0, m_pBar->GetSlot(4)->m_iKind);
}

TEST_F(ShortcutBarTest, FoldSlidesOutLeavingThirtyEightPixelsThenFlashesAndComesBack)
{
    Start(FKeys());
    m_pBar->OnLClick(m_pBar->GetFoldKey());
    // Collects how many updates in a row moved the bar by the same distance, so the slowing of the
    // slide can be checked and not just its end.
    std::vector<int> runs;
    int iLast = m_pBar->LX(), iStep = 0, iRun = 0;
    while (m_pBar->IsMoving())
    {
        m_pBar->OnControl(1);
        const int d = m_pBar->LX() - iLast;
        iLast = m_pBar->LX();
        // An update without movement ends the loop and is not counted as a run.
        if (d == 0)
            break;
        // The test on iRun keeps an empty run from being stored at the very first step.
        if (d != iStep && iRun)
        {
            runs.push_back(iRun);
            iRun = 0;
        }
        iStep = d;
        ++iRun;
    }
    runs.push_back(iRun);
    // The way from 590 to 986 is 396 pixels. Steps of 16, 8, 4 and 2 fit it: 256 + 96 + 32 + 12.
    // At 986 the bar shows the last 1024 - 986 = 38 pixels.
    EXPECT_EQ((std::vector<int>{16, 12, 8, 6}), runs);
    EXPECT_EQ(986, m_pBar->LX());
    EXPECT_TRUE(m_pBar->IsFolded());
    m_pBar->OnLClick(m_pBar->GetUnfoldKey());
    int iFlash = 0;
    // The bar stands still while it flashes. The limit of 100 stops the loop should it never move.
    while (m_pBar->LX() == 986 && iFlash < 100)
    {
        m_pBar->OnControl(4);
        ++iFlash;
    }
    EXPECT_EQ(9, iFlash); // 8 frames, then the first move
    // Starts at 1 because the ninth update above already made the first move of the way back.
    int iUpdates = 1;
    while (m_pBar->IsMoving())
    {
        m_pBar->OnControl(4);
        ++iUpdates;
    }
    EXPECT_EQ(590, m_pBar->LX());
    EXPECT_EQ(17 + 11 + 7 + 4 + 1, iUpdates);
    EXPECT_FALSE(m_pBar->IsFolded());
}

TEST_F(ShortcutBarTest, TheHoverTextNamesTheSkillAndItsLevelAndKeepsADoubleByteCharacterWhole)
{
    Start(FKeys());
    m_pBar->SetShortcut(0, 2, kSkill, 3, 0);
    m_pBar->OnMouseIn(m_pBar->GetSlot(0)->m_pIcon);
    EXPECT_STREQ("skill doc", m_pBar->GetTipTitle().c_str());
    // The literal is split before the 3, because a hex escape takes every hex digit that follows
    // and would swallow it. The expected text ends at 109 bytes: the double-byte character would
    // need bytes 110 and 111, so it is dropped whole rather than halved.
    const std::string sExpected = "F1:Skill7\x81\x69\x93\x99\x8B\x89" "3\x81\x6A\n\n" + std::string(109, 'a');
    EXPECT_EQ(sExpected, m_pBar->GetTipText().c_str());
    m_pBar->OnMouseOut(m_pBar->GetSlot(0)->m_pIcon);
    EXPECT_EQ("", std::string(m_pBar->GetTipText().c_str()));
}

TEST_F(ShortcutBarTest, TheHoverBoardHoldsTheWholeCutTextOnWrappedLinesInThreeGroups)
{
    Start(FKeys());
    m_pBar->SetShortcut(0, 2, kSkill, 3, 0);
    m_pBar->OnMouseIn(m_pBar->GetSlot(0)->m_pIcon);
    GUiMessageBoardEx* pBoard = m_pBar->GetTipBoard();
    ASSERT_NE(nullptr, pBoard);
    EXPECT_TRUE(pBoard->IsVisible());
    EXPECT_EQ(235, pBoard->Width());
    // Whole lines only: 120 / 14 gives 8.
    EXPECT_EQ(120 / 14, pBoard->VisibleLines());
    std::vector<std::pair<int, std::string>> lines;
    // The groups are 0 for the heading, 1 for the blank line and 2 for the text. The blank line
    // may have no message at all, hence the null check.
    for (auto* p = pBoard->GetFirstMessageListData(); p; p = pBoard->GetNextMessageListData())
        lines.emplace_back(p->m_iGroupID, p->m_pMessage ? p->m_pMessage->c_str() : "");
    // Two lines for heading and blank, and at least two for the wrapped text. If the text stayed
    // on one line, the wrapping would go untested.
    ASSERT_GE(lines.size(), 4u) << "the 109 bytes take more than one line of 235 pixels";
    EXPECT_EQ(std::make_pair(0, std::string("F1:Skill7\x81\x69\x93\x99\x8B\x89" "3\x81\x6A")), lines[0]);
    EXPECT_EQ(std::make_pair(1, std::string()), lines[1]);
    std::string sText;
    for (size_t i = 2; i < lines.size(); ++i)
    {
        EXPECT_EQ(2, lines[i].first);
        sText += lines[i].second;
        // Each stored line is on a line view of the board.
        ASSERT_NE(nullptr, pBoard->LineView(static_cast<int>(i)));
        EXPECT_EQ(lines[i].second, pBoard->LineView(static_cast<int>(i))->Text().c_str());
    }
    // Joined again, the wrapped lines give the exact text: wrapping neither loses nor adds a byte.
    EXPECT_EQ(std::string(109, 'a'), sText);
    m_pBar->OnMouseOut(m_pBar->GetSlot(0)->m_pIcon);
    // Leaving the slot must hide the line views as well as the board, and empty the stored lines.
    EXPECT_FALSE(pBoard->IsVisible());
    EXPECT_FALSE(pBoard->LineView(0)->IsVisible());
    EXPECT_EQ(0, pBoard->CurMessageSize());
}

TEST_F(ShortcutBarTest, AStoredLastTabOutsideTheFourIsNotTaken)
{
    Start(FKeys("LASTTAB = \"7\";\n"));
    m_pBar->LoadShortcuts(1);
    // Unlike an absent LASTTAB, which becomes 0, a stored 7 leaves no tab selected. P8-1 is the
    // label that tab 7 would have used.
    EXPECT_EQ(-1, m_pBar->GetTab());
    EXPECT_EQ("missing", Values("P8-1"));
}

namespace
{
// The bar the UI system builds, over a stage with the real player, item and fighting systems: the own
// player wears a sword (human slot 0) and a robot gear (robot slot 0), each triggering a skill.
class ShortcutOnStageTest : public qmtest::CharacterScreenTest
{
  protected:
    // 601 and 602 are item numbers, the keys into the item table; 701 and 801 are the unique IDs
    // of the pieces worn, which the slots store.
    enum
    {
        kSword = 601,
        kGear = 602,
        kSwordID = 701,
        kGearID = 801,
    };
    ShortcutOnStageTest() : m_Folder(true)
    {
        std::filesystem::create_directories(m_Folder / "config");
        // Set before SetUp runs, so that the stage it builds has a fighting system.
        m_Factory.m_bFighting = true;
    }
    void SetUp() override
    {
        // The base comes first because the common data used below belongs to the stage it creates.
        qmtest::CharacterScreenTest::SetUp();
        TCtCommonData& data = m_pStage->Data();
        std::string sKeys;
        for (int n = 1; n <= 12; ++n)
            sKeys += "F" + std::to_string(n) + " = \"0\",\"0\",\"0\";\n";
        m_Folder.Write("config/acct_hero.cfg", sKeys);
        ASSERT_TRUE(data.LoadUserConfig(kUserPath));
        std::unique_ptr<GUtTableListData> pItems(
            MakeRowTable(0, {ValidItem(kSword).Set("m_iUseAttackSkill", "9101"),
                             ValidItem(kGear).Set("m_iUseAttackSkill", "9102")}));
        ASSERT_TRUE(data.m_ItemTable.LoadTable(pItems.get()));
        m_pOldSkill1 = TFsFightingSystem::ms_pSkillTable1;
        // The use types differ, 0 for the sword and 1 for the gear, which decides the form each
        // skill needs. Cell 24, the target type, is raised from Skill1's 1 to 3, so that a use
        // goes through aiming.
        TFsFightingSystem::ms_pSkillTable1 =
            Load<TFsSkillTable1>({Skill1(9101, 0, 0)
                                      .Set(2, "aim the slash")
                                      .Set(TFsSkillTable1Entry::DESCRIPTION_CELL, "Cuts in a wide arc.")
                                      .Set(TFsSkillTable1Entry::ICON_IMAGE_CELL, "slash")
                                      .Set(24, "3"),
                                  Skill1(9102, 1, 0).Set(TFsSkillTable1Entry::ICON_IMAGE_CELL, "gearshot").Set(24, "3")});
        m_pMe = AddMe(7, {}, 0);
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        // A worn piece is kept in two places under the same slot index: its item number in the
        // appearance and its unique ID in the personal attributes. Both must be set for the bar to
        // get from ID 701 to the sword's skill.
        m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[0] = kSword;
        m_pMe->GetPersonalAttrObj()->m_iEquipID[0] = kSwordID;
        m_pMe->GetAppearanceAttrObj()->m_iRobotEquipItemNo[0] = kGear;
        m_pMe->GetPersonalAttrObj()->m_iRobotEquipID[0] = kGearID;
        // The bar belongs to the UI system, so TearDown does not delete it.
        m_pBar = Screen<TCtUiShortcut>(TCTGAMEUISYSTEM_SHORTCUT);
        ASSERT_NE(nullptr, m_pBar);
    }
    void TearDown() override
    {
        delete TFsFightingSystem::ms_pSkillTable1;
        TFsFightingSystem::ms_pSkillTable1 = m_pOldSkill1;
        qmtest::CharacterScreenTest::TearDown();
    }
    // Reads the stage's configuration, with FindLabel selecting the label for the parameter calls
    // that follow.
    std::string Label(const char* pLabel)
    {
        GUtConfiguration& config = m_pStage->Data().m_UserConfig;
        std::string s;
        if (!config.FindLabel(pLabel))
            return "missing";
        for (const GUtString* p = config.GetFirstParameter(); p; p = config.GetNextParameter())
            s += (s.empty() ? "" : ", ") + std::string(p->c_str());
        return s;
    }

    TempFolder m_Folder;
    TFsSkillTable1* m_pOldSkill1 = nullptr;
    TCtMe* m_pMe = nullptr;
    TCtUiShortcut* m_pBar = nullptr;
};
} // namespace

TEST_F(ShortcutOnStageTest, AnEquipmentSkillSlotShowsItsSkillsImageAndStartsTheWornItemsSkill)
{
    // For this kind the last argument is the unique ID of the worn piece, stored as the label's
    // fourth value. The third is 0 for human equipment and 1 for robot equipment.
    m_pBar->SetShortcut(0, TCtUiShortcut::kKindEquipSkill, 0, 0, kSwordID);
    m_pBar->SetShortcut(1, TCtUiShortcut::kKindEquipSkill, 1, 0, kGearID);
    m_pBar->SetShortcut(2, TCtUiShortcut::kKindEquipSkill, 0, 0, 999); // not worn
    ASSERT_EQ(TCtUiShortcut::kKindEquipSkill, m_pBar->GetSlot(0)->m_iKind);
    EXPECT_STREQ("slash", m_pBar->GetSlot(0)->m_pIcon->GetImageName().c_str());
    EXPECT_FALSE(m_pBar->GetSlot(0)->m_pMask->IsVisible());
    EXPECT_EQ("3, 0, 0, 701", Label("F1"));
    EXPECT_STREQ("gearshot", m_pBar->GetSlot(1)->m_pIcon->GetImageName().c_str());
    // A robot item's skill while human: covered, and using it does nothing.
    EXPECT_TRUE(m_pBar->GetSlot(1)->m_pMask->IsVisible());
    // No worn piece has ID 999, so the slot is never filled.
    EXPECT_EQ(0, m_pBar->GetSlot(2)->m_iKind);
    m_pBar->UseShortcut(1);
    EXPECT_EQ(0, m_pMe->GetAimSkill());
    // The sword's skill (target type 3, not the user) goes to the fighting system's aim.
    m_pBar->UseShortcut(0);
    EXPECT_EQ(9101, m_pMe->GetAimSkill()) << ::testing::PrintToString(m_pUi->m_Messages);
}

TEST_F(ShortcutOnStageTest, AnEquipmentSkillSlotsHoverShowsItsSkillsDescription)
{
    m_pBar->SetShortcut(0, TCtUiShortcut::kKindEquipSkill, 0, 0, kSwordID);
    m_pBar->OnMouseIn(m_pBar->GetSlot(0)->m_pIcon);
    EXPECT_STREQ("skill doc", m_pBar->GetTipTitle().c_str());
    // The name and the description come from the first skill table. No level is shown, unlike for
    // a learned skill.
    EXPECT_STREQ("F1:Fire9101\n\nCuts in a wide arc.", m_pBar->GetTipText().c_str());
}

TEST_F(ShortcutOnStageTest, TheBackpacksArrivalLoadsTheBarWithItsTabAndLaterCountsFollow)
{
    GUtConfiguration& config = m_pStage->Data().m_UserConfig;
    // Changes the configuration in memory after it was loaded: F1 becomes an item, number 601,
    // count 2. The bar still shows nothing of it.
    ASSERT_TRUE(config.FindLabel("F1"));
    config.SetParameter(0, GUtString("1"));
    config.SetParameter(1, GUtString(std::to_string(kSword).c_str()));
    config.SetParameter(2, GUtString("2"));
    EXPECT_EQ(-1, m_pBar->GetTab());
    TIsMsgQueryItemsResult query;
    query.m_iResult = 0;
    query.m_iContainerKind = 0;
    query.m_iContainerID = 0;
    TIsItemRecord sword;
    sword.m_iUniqueID = 41;
    sword.m_iItemNo = kSword;
    sword.m_iCount = 4;
    query.m_Items.Add(sword);
    // The message goes through the real item system, whose news of the backpack makes the bar load
    // its slots.
    EXPECT_EQ(1, m_Factory.m_pItems->_M__HandleMsg(&query, nullptr));
    // No LASTTAB in the file: tab 0, and the label is written.
    EXPECT_EQ(0, m_pBar->GetTab());
    EXPECT_EQ("0", Label("LASTTAB"));
    ASSERT_EQ(TCtUiShortcut::kKindItem, m_pBar->GetSlot(0)->m_iKind);
    // The slot finds the stack by its number and takes its ID 41 and its present count 4, not the
    // 2 kept in the label.
    EXPECT_EQ(41, m_pBar->GetSlot(0)->m_iValue1);
    EXPECT_STREQ("4", m_pBar->GetSlot(0)->m_pText->Text().c_str());

    TIsMsgUpdateItem update;
    TIsItemUpdateEntry entry;
    entry.iItemID = 41;
    entry.iCount = 7;
    update.m_vEntries.push_back(entry);
    // A later count for the same ID reaches the slot without another load.
    m_Factory.m_pItems->_M__HandleMsg(&update, nullptr);
    EXPECT_STREQ("7", m_pBar->GetSlot(0)->m_pText->Text().c_str());
}

TEST_F(ShortcutOnStageTest, TheServersRecastListCoversTheWornItemsSkillSlotThroughTheOwnPlayer)
{
    m_pBar->SetShortcut(0, TCtUiShortcut::kKindEquipSkill, 0, 0, kSwordID);
    GUiView* pCover = m_pBar->GetSlot(0)->m_pCoolDown;
    // 8 is the bit for kind 3, equipment skills. The slot starts fully covered, so the 23 rows
    // below can only come from the server's message.
    m_pBar->EnableSlotsByKind(1, 8);
    ASSERT_TRUE(pCover->IsVisible());
    // 10 s to run after 2 s already spent: 10 of 12 parts covered, 23 of the 28 rows.
    TPrMsgSubLoadSkillRecastTime recast;
    // The pair is time left, then time spent. The total is 12, and 28 * 10 / 12 = 23.3 is cut to
    // 23.
    recast.m_mapRecast[9101] = {10.0f, 2.0f};
    EXPECT_EQ(1, m_Factory.m_pPlayers->HandleMsg(&recast, nullptr));
    EXPECT_TRUE(pCover->IsVisible());
    EXPECT_EQ(23, KxFindSprite(pCover->GetObjectID())->m_iCropHeight);
    m_Clock.Advance(10.0);
    // Moving the clock alone changes nothing on the bar; the player's update passes the ended
    // cool-down on to it.
    m_pMe->UpdateSkillCoolDown();
    EXPECT_FALSE(pCover->IsVisible());
}
