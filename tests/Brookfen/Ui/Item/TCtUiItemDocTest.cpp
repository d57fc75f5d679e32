/*
 * Checks the item description window: where it opens, which lines and fonts its boards hold, when
 * a tick rebuilds it and how odd input is handled. DocRig builds a client, the UI, a stage with
 * its own player and small tables, then tears them down in reverse. The fixtures wrap it, and the
 * tests show item records and read the boards back as text and font pairs. Resolution, common data
 * and the string table are globals, so Stop must follow Start for the next test to begin clean.
 * The last fixture renders the same window through OpenGL and checks pixels of a screenshot.
 */
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiMsgBoardRefined.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "Platform/PfGlDevice.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemExtRows.h"
#include "support/ItemRows.h"
#include "support/PlayersWithoutData.h"
#include "support/QuestUiFixtures.h"
#include "support/RowWriter.h"
#include "support/StageFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Base of all expiry times here, in seconds. It is small enough that sums with it also fit the int
// field iExpire of an option.
constexpr int64_t kNow = 1000000;

// Keys shared by the rows that LoadTables writes and the records that the tests show, so a change
// here must be made in both places. kNoRow has no row in the item table, and kFlame is referenced
// by two item rows while its skill row is installed by just one test.
enum
{
    kWeapon = 100,    // part code 52, category 1
    kArmour = 101,    // part code 0, category 2
    kPotion = 102,    // part code 255
    kQuestBound = 103, // a quest item that is also bound
    kTimed = 104,     // a weapon with a limitation row
    kOption = 500,    // part code 240, option kind 50
    kRobotOption = 502, // part code 240, option kind 150
    kTimedOption = 503, // part code 240 with a limitation row whose values end
    kCastSlow = 510,  // part code 240, cast-time rate 1.2, no growth row
    kCastFast = 511,  // rate 0.9
    kCastSame = 512,  // rate 1.0
    kSkilled = 105,   // a weapon including skill 1001
    kSkillOption = 504, // part code 240 including skill 1001
    kFlame = 1001,    // a SKILL1 row with description and icon image
    kNoRow = 999,
};

class DocPlayers : public qmtest::PlayersWithoutData
{
  public:
    using qmtest::PlayersWithoutData::PlayersWithoutData;
    // Hides the player without removing it: SetMe still stores it, so clearing the flag brings the
    // same player back, as when a tick should catch up on a postponed rebuild.
    TCtMe* GetMe() override { return m_bHideMe ? nullptr : TCtPlayerSystem::GetMe(); }
    bool m_bHideMe = false;
};

class DocFactory : public qmtest::NullStageFactory
{
  public:
    // Hands the new player system to the caller and keeps the pointer for the tests, which reach
    // SetMe and m_bHideMe through it. Nothing in this class deletes it.
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return m_pPlayers = new DocPlayers(p); }
    DocPlayers* m_pPlayers = nullptr;
};

const qmtest::RowSchema& ExtSchema()
{
    static const qmtest::RowSchema s = qmtest::RowSchema(1).Cols("c", 38);
    return s;
}

// Fills consecutive cells from cell 1, after the key. For the cast-time rows the first text is the
// rate, such as "1.2".
qmtest::RowWriter ExtRow(int iID, const std::vector<std::string>& vTexts)
{
    qmtest::RowWriter row(ExtSchema());
    row.Id(iID).SetRun(1, vTexts);
    return row;
}

// Prints the board into failure messages, one "text|font" row for each board line, so a failing
// HasText shows what was there instead.
std::string Joined(const std::vector<BoardLine>& lines)
{
    std::string s;
    for (const BoardLine& l : lines)
        s += l.sText + "|" + std::to_string(l.iFont) + "\n";
    return s;
}

// Whether the text stands on the board in that font; a line the board cut into rows counts whole.
bool HasText(GUiMessageBoardEx& board, const std::string& sText, int iFont)
{
    // The rows are joined with nothing between them, and vFonts gets one entry per byte of text.
    // Index p therefore means the same character in both, even where a match runs over a row
    // break.
    std::string sAll;
    std::vector<int> vFonts;
    for (const BoardLine& l : BoardLines(board))
    {
        sAll += l.sText;
        vFonts.insert(vFonts.end(), l.sText.size(), l.iFont);
    }
    // A hit in the wrong font does not end the search, because the same text may stand further on
    // in the right one. Stepping by one also tries overlapping hits.
    for (size_t p = sAll.find(sText); p != std::string::npos; p = sAll.find(sText, p + 1))
        if (std::all_of(vFonts.begin() + p, vFonts.begin() + p + sText.size(), [&](int f) { return f == iFont; }))
            return true;
    return false;
}

bool HasTextStarting(GUiMessageBoardEx& board, const std::string& sStart)
{
    // rfind with position 0 can match only at index 0, which makes it a prefix test. Rows are
    // tested singly here, unlike in HasText, so a prefix that the board wrapped is not found.
    for (const BoardLine& l : BoardLines(board))
        if (l.sText.rfind(sStart, 0) == 0)
            return true;
    return false;
}

// The game stage around the UI system: a client for the server clock and the per-tick hook, the own player,
// and the item, limitation, refine and item-extension tables of the tests.
class DocRig
{
  public:
    // The order matters: the client comes first, the UI is built while the global common data
    // points at m_BuildData, and the stage is laid over the finished UI. LoadTables needs the
    // stage, whose Data() it fills.
    void Start(int iWidth, int iHeight)
    {
        m_iSavedX = g_iResolutionX;
        m_iSavedY = g_iResolutionY;
        g_iResolutionX = iWidth;
        g_iResolutionY = iHeight;
        m_pClient = std::make_unique<TCtClient>();
        m_pSaved = g_pCommonData;
        g_pCommonData = &m_BuildData;
        m_pUI = std::make_unique<TCtGameUiSystem>(nullptr, iWidth, iHeight);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUI, &m_Factory);
        // The stage stands for one past its loading: the full-screen loading screen is closed.
        m_pUI->CloseLoadingUi();
        // The stage must have asked the factory for the player system by now, since the own player
        // is set through the pointer the factory kept.
        ASSERT_NE(nullptr, m_Factory.m_pPlayers);
        m_pMe = new TCtMe();
        ASSERT_TRUE(m_Factory.m_pPlayers->SetMe(m_pMe));
        m_pMe->GetPersonalAttrObj()->m_iBasicAttr[0] = 10;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
        LoadTables();
        // Fixes the mouse y that a window opened without an anchor takes. The placement cases
        // expect y 100 for this reason.
        GUiSystem::LastMousePosition(GUiPoint(0, 100));
        // A failed ASSERT in this method only returns from it and does not stop SetUp. The flag,
        // set last, lets SetUp see that the end was reached.
        m_bStarted = true;
    }
    void Stop()
    {
        // The string table is global, so entries left in it would replace the default texts in
        // later tests. This runs before the early return, and an empty list costs nothing.
        for (int i : m_vStrings)
            g_GameStringTable.DeleteEntry(i);
        m_vStrings.clear();
        // Without a client Start never ran, as after a skipped SetUp, whose TearDown still runs.
        // Going on would write the initial zeros and null of the saved members into the globals.
        if (!m_pClient)
            return;
        // Taken down against the order of building: the stage holds a reference to the UI and so
        // goes first, and the client outlives both.
        m_pStage.reset();
        m_pUI.reset();
        g_pCommonData = m_pSaved;
        m_pClient.reset();
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
    }

    // Fills the stage's tables through their normal loaders. The row data belongs to the
    // unique_ptrs here and is freed on return, so the tables must not depend on it after
    // LoadTable.
    void LoadTables()
    {
        TCtCommonData& d = m_pStage->Data();
        std::vector<qmtest::RowWriter> items = {
            qmtest::ValidItem(kWeapon).Set("m_iMinATK", 10).Set("m_iMaxATK", 20).Set("m_iDEF", 5)
                .Set("m_iMaxEnduring", 50).Set("m_iMaxSlot", 3),
            qmtest::ValidItem(kArmour).Set("m_iPart", 0).Set("m_iMinSlot", 2).Set("m_iMaxSlot", 3)
                .Set("m_iMaxEnduring", 50),
            qmtest::ValidItem(kPotion).Set("m_iPart", 255),
            qmtest::ValidItem(kQuestBound).Set("m_iPart", 255).Set("m_iQuestItem", 1).Set("m_iBinding", 1),
            qmtest::ValidItem(kTimed).Set("m_iLimitationID", 1),
            qmtest::ValidItem(kOption).Set("m_sName", "Fire").Set("m_iPart", 240).Set("m_iSTR", 10),
            qmtest::ValidItem(kRobotOption).Set("m_iPart", 240).Set("m_iEP", 10).Set("m_iEPRecovery", 5),
            qmtest::ValidItem(kTimedOption).Set("m_iPart", 240).Set("m_iSTR", 10).Set("m_iLimitationID", 1),
            qmtest::ValidItem(kCastSlow).Set("m_iPart", 240),
            qmtest::ValidItem(kCastFast).Set("m_iPart", 240),
            qmtest::ValidItem(kCastSame).Set("m_iPart", 240),
            qmtest::ValidItem(kSkilled).Set("m_iUseAttackSkill", kFlame),
            qmtest::ValidItem(kSkillOption).Set("m_iPart", 240).Set("m_iUseAttackSkill", kFlame),
        };
        std::unique_ptr<GUtTableListData> pItems(qmtest::MakeRowTable(0, items));
        ASSERT_TRUE(d.m_ItemTable.LoadTable(pItems.get()));
        static const qmtest::RowSchema limits = qmtest::RowSchema(1).Cols("c", 10);
        qmtest::RowWriter limit(limits);
        limit.Id(1).Set(2, "1");
        std::unique_ptr<GUtTableListData> pLimits(qmtest::MakeRowTable(0, {limit}));
        ASSERT_TRUE(d.m_LimitationItemTable.LoadTable(pLimits.get()));
        // Refine tables 0 and 1, item level 1: level 5 gives 7 attack and 9 defence.
        static const qmtest::RowSchema refine = qmtest::RowSchema(1).Cols("c", 42);
        // The two tables differ only in the value at level 5, 7 against 9, so a bonus read from
        // the wrong table shows up in the text.
        for (int t = 0; t < 2; ++t)
        {
            qmtest::RowWriter r(refine);
            r.Id(1).Set(11, t == 0 ? "7" : "9");
            std::unique_ptr<GUtTableListData> p(qmtest::MakeRowTable(0, {r}));
            ASSERT_TRUE(d.m_RefineTable[t].LoadTable(p.get()));
        }
        std::string sExt = qmtest::ItemExtTables({10});
        sExt += qmtest::TabRows(10, {ExtRow(500, {"0.5", "0.8", "40"}), ExtRow(kCastSlow, {"1.2", "1.0", "0"}),
                                     ExtRow(kCastFast, {"0.9", "1.0", "0"}), ExtRow(kCastSame, {"1.0", "1.0", "0"})});
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before _LoadItemExtInfo opens the file. The loader takes a folder with a trailing slash,
        // hence the fixed file name.
        std::ofstream(m_Folder / "itemext.tab", std::ios::binary) << sExt;
        ASSERT_TRUE(d._LoadItemExtInfo((m_Folder.Path() + "/").c_str()));
    }

    // Takes a flat list of id and text pairs, so {"1370", "x", "1371", "y"} becomes two rows of
    // two cells. The count must be even and each id a number, as std::stoi throws otherwise. The
    // ids are remembered for Stop to delete.
    void Strings(const std::vector<std::string>& vCells)
    {
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeTable(0, {static_cast<int>(vCells.size()) / 2, 2}, vCells));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        for (size_t i = 0; i < vCells.size(); i += 2)
            m_vStrings.push_back(std::stoi(vCells[i]));
    }

    // Looks the window up anew at each call and gives null when the UI has none of this type,
    // which SetUp checks once for all tests.
    TCtUiItemDoc* Doc() { return dynamic_cast<TCtUiItemDoc*>(m_pUI->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT)); }

    int m_iSavedX = 0;
    int m_iSavedY = 0;
    bool m_bStarted = false;
    std::unique_ptr<TCtClient> m_pClient;
    TCtCommonData m_BuildData;
    TCtCommonData* m_pSaved = nullptr;
    std::unique_ptr<TCtGameUiSystem> m_pUI;
    // Declared before m_pStage, which holds its address, so that the factory also outlives the
    // stage when members are destroyed in reverse order.
    DocFactory m_Factory;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    TCtMe* m_pMe = nullptr;
    TempFolder m_Folder;
    std::vector<int> m_vStrings;
};

// The default unique id 7 is the one that the tests pass beside the record and later ask IsShowing
// about.
TIsItemRecord ItemRecord(int iItemNo, int iID = 7)
{
    TIsItemRecord r;
    r.m_iItemNo = iItemNo;
    r.m_iUniqueID = iID;
    return r;
}

class TCtUiItemDocTest : public UiFixture
{
  protected:
    // The clock is set before the rig starts, so that the client and UI are built with the time
    // the expiry tests count from.
    void SetUp() override
    {
        UiFixture::SetUp();
        m_Clock.SetCalendarTime(kNow);
        m_Rig.Start(1024, 768);
        ASSERT_TRUE(m_Rig.m_bStarted);
        ASSERT_NE(nullptr, Doc());
    }
    void TearDown() override
    {
        m_Rig.Stop();
        UiFixture::TearDown();
    }
    void Strings(const std::vector<std::string>& vCells) { m_Rig.Strings(vCells); }
    TCtUiItemDoc* Doc() { return m_Rig.Doc(); }
    // Opens with owner 11, without the toggle flag and without the close button. Because the
    // toggle is off, a second Show rebuilds the window instead of closing it, which lets tests
    // call it repeatedly.
    void Show(const TIsItemRecord& r, GUiRect rect = GUiRect(100, 100, 199, 199), GUiView* pAnchor = nullptr)
    {
        Doc()->ShowItemDoc(r, r.m_iItemNo, r.m_iUniqueID, pAnchor, rect, 11, 0, 0);
    }
    GUiMessageBoardEx& Lines() { return *Doc()->GetDocBoard(); }
    // Gives rows as the board wrapped them, so a long name has to be joined before it is compared.
    std::vector<std::string> NameLines() { return BoardTexts(*Doc()->GetNameBoard()); }

    DocRig m_Rig;
};
} // namespace

// The window is 262 wide. Left of the opener means its left edge less that width: 467 - 262 = 205
// and 600 - 262 = 338. To the right it starts one past the right edge: 565 + 1 = 566. Beside the
// anchor it keeps 6 more pixels: 800 - 262 - 6 = 532.
TEST_F(TCtUiItemDocTest, OpensBesideTheOpenerOrTheAnchor)
{
    struct Case
    {
        const char* pName;
        GUiRect rect;
        bool bAnchor;
        int iAnchorX;
        int iExpectedX;
        int iExpectedY;
    };
    // The first two cases differ by one pixel in the left edge and pin the threshold. In the
    // third, 801 + 262 passes 1024, so the right side is ruled out. In the last two, 100 is also
    // too little for the left side, and only the anchor decides. With an anchor y is the anchor's
    // 60, otherwise the mouse's 100.
    const Case cases[] = {
        {"anchor in the left half, left edge 467: left of the opener", GUiRect(467, 50, 666, 400), true, 470, 205,
         60},
        {"left edge 466: at the right edge", GUiRect(466, 50, 565, 400), true, 470, 566, 60},
        {"right edge 800 on 1024: left of the opener", GUiRect(600, 50, 800, 400), true, 760, 338, 60},
        {"house items: x 1 and the mouse's y", GUiRect(), false, 0, 1, 100},
        {"no room either side, no anchor: the screen's left edge", GUiRect(100, 50, 900, 400), false, 0, 0, 100},
        {"no room either side: beside the anchor", GUiRect(100, 50, 900, 400), true, 800, 532, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        GUiView anchor(c.iAnchorX, 60, 28, 28, nullptr);
        Doc()->ShowItemDoc(ItemRecord(kWeapon), kWeapon, 7, c.bAnchor ? &anchor : nullptr, c.rect, -1, 0, 1);
        ASSERT_TRUE(Doc()->IsVisible());
        EXPECT_EQ(c.iExpectedX, Doc()->LX());
        EXPECT_EQ(c.iExpectedY, Doc()->LY());
        // Closes between cases so that each placement starts from a hidden window.
        Doc()->CloseUi();
    }
}

TEST_F(TCtUiItemDocTest, ADescriptionReachingBelowTheScreenEndsAtItsBottom)
{
    // With the mouse at y 760 only 8 of the 768 rows lie below it, so the window has to move up
    // until its bottom edge meets the screen's.
    GUiSystem::LastMousePosition(GUiPoint(0, 760));
    Doc()->ShowItemDoc(ItemRecord(kWeapon), kWeapon, 7, nullptr, GUiRect(), -1, 0, 1);
    EXPECT_EQ(768, Doc()->LY() + Doc()->Height());
    EXPECT_LT(Doc()->Height(), 392);
}

// The last three arguments are the owner id, the toggle flag and whether the close button shows. A
// toggled call for the item already on display closes the window, and closing resets the shown
// item to 0, 0 but leaves the owner id.
TEST_F(TCtUiItemDocTest, TheToggleFlagShowsThenHidesAndClosingClearsTheItem)
{
    TCtUiItemDoc& doc = *Doc();
    doc.ShowItemDoc(ItemRecord(kWeapon), kWeapon, 7, nullptr, GUiRect(0, 0, 99, 99), 50, 1, 1);
    EXPECT_TRUE(doc.IsVisible());
    EXPECT_TRUE(doc.GetCloseButton()->IsVisible());
    EXPECT_EQ(1, doc.IsShowing(7, kWeapon));
    doc.ShowItemDoc(ItemRecord(kWeapon), kWeapon, 7, nullptr, GUiRect(0, 0, 99, 99), 50, 1, 1);
    EXPECT_FALSE(doc.IsVisible());
    EXPECT_EQ(1, doc.IsShowing(0, 0));
    doc.ShowItemDoc(ItemRecord(kWeapon), kWeapon, 7, nullptr, GUiRect(0, 0, 99, 99), 50, 1, 0);
    EXPECT_TRUE(doc.IsVisible());
    EXPECT_FALSE(doc.GetCloseButton()->IsVisible());
    // Without the toggle flag the same item is rebuilt and stays open.
    doc.ShowItemDoc(ItemRecord(kWeapon), kWeapon, 7, nullptr, GUiRect(0, 0, 99, 99), 50, 0, 0);
    EXPECT_TRUE(doc.IsVisible());
    doc.OnLClick(doc.GetCloseButton());
    EXPECT_FALSE(doc.IsVisible());
    EXPECT_EQ(1, doc.IsShowing(0, 0));
    EXPECT_EQ(50, doc.GetOwnerId());
}

// A sentinel line put at the end of the board detects rebuilds: a rebuild writes the board afresh,
// so the sentinel is no longer last.
TEST_F(TCtUiItemDocTest, TheTicksRebuildATimedItemOnlyWhenItsWholeMinutesChange)
{
    TIsItemRecord r = ItemRecord(kTimed);
    r.m_llExpireTime = kNow + 239;
    Show(r);
    std::vector<int> rebuilt;
    // Runs the seconds left from 239 down past zero with 30 ticks in each. Seeing every value once
    // in the result also proves that a rebuild does not repeat on the later ticks of the same
    // second.
    for (int iLeft = 239; iLeft >= -3; --iLeft)
    {
        m_Clock.SetCalendarTime(kNow + 239 - iLeft);
        for (int t = 0; t < 30; ++t)
        {
            if (BoardTexts(Lines()).back() != "sentinel")
                Doc()->AddLine(GUtString("sentinel"), 0);
            m_Rig.m_pClient->OnRun(1);
            if (BoardTexts(Lines()).back() != "sentinel")
                rebuilt.push_back(iLeft);
        }
    }
    // The whole minutes go 3, 2, 1, 0 at 179, 119 and 59 seconds. The rebuild at 0 leaves the
    // minute count at 0 but changes the text from ending soon to ended.
    EXPECT_EQ((std::vector<int>{179, 119, 59, 0}), rebuilt);
    EXPECT_TRUE(HasText(Lines(), "expiration date:It has already ended.", 2)) << Joined(BoardLines(Lines()));
}

TEST_F(TCtUiItemDocTest, AnItemWithoutExpiryIsRebuiltOnlyByTheOpening)
{
    Show(ItemRecord(kWeapon));
    Doc()->AddLine(GUtString("sentinel"), 0);
    // Nearly five minutes pass with one tick a second, enough for several minute changes, and the
    // sentinel must survive them all.
    for (int t = 0; t < 300; ++t)
    {
        m_Clock.SetCalendarTime(kNow + t);
        m_Rig.m_pClient->OnRun(1);
    }
    EXPECT_EQ("sentinel", BoardTexts(Lines()).back());
}

// Guards against rebuilds that append to the option boards. With 150 seconds left, moving the
// clock by 31 leaves 119 and by 91 leaves 59, so both ticks cross a minute and rebuild. The second
// slot has no option and checks the empty-slot text as well.
TEST_F(TCtUiItemDocTest, RebuildsKeepTheOptionBoardsAsTheyWere)
{
    TIsItemRecord r = ItemRecord(kTimed);
    r.m_llExpireTime = kNow + 150;
    r.m_iOptionCount = 2;
    TIsItemOption o;
    o.iItemNo = kOption;
    o.btLevel = 1;
    r.m_OptionList.Append(o);
    Show(r);
    const size_t n0 = BoardTexts(*Doc()->GetOptionBoard(0)).size();
    const size_t n1 = BoardTexts(*Doc()->GetOptionBoard(1)).size();
    ASSERT_GT(n0, 1u);
    m_Clock.SetCalendarTime(kNow + 31);
    m_Rig.m_pClient->OnRun(1);
    m_Clock.SetCalendarTime(kNow + 91);
    m_Rig.m_pClient->OnRun(1);
    EXPECT_EQ(n0, BoardTexts(*Doc()->GetOptionBoard(0)).size());
    EXPECT_EQ(n1, BoardTexts(*Doc()->GetOptionBoard(1)).size());
}

// The mark stands for a rebuild still owed. When the player or the item row cannot be found, the
// old lines stay and the mark remains, so that a later tick tries again.
TEST_F(TCtUiItemDocTest, WithoutOwnPlayerOrRowTheContentStaysAndTheWindowStaysMarked)
{
    Show(ItemRecord(kWeapon));
    const std::vector<std::string> before = BoardTexts(Lines());
    Show(ItemRecord(kNoRow));
    EXPECT_TRUE(Doc()->IsVisible());
    EXPECT_TRUE(Doc()->IsMarked());
    EXPECT_EQ(before, BoardTexts(Lines()));
    m_Rig.m_Factory.m_pPlayers->m_bHideMe = true;
    Show(ItemRecord(kArmour));
    EXPECT_TRUE(Doc()->IsMarked());
    EXPECT_EQ(before, BoardTexts(Lines()));
    // Once the player is back a tick rebuilds it.
    m_Rig.m_Factory.m_pPlayers->m_bHideMe = false;
    m_Rig.m_pClient->OnRun(1);
    EXPECT_FALSE(Doc()->IsMarked());
    // The tick builds the armour that was asked for while the player was hidden, so the lines must
    // now differ from the weapon's.
    EXPECT_NE(before, BoardTexts(Lines()));
}

// Font 1 is green, 2 is red and 3 is the bonus. The bonus is a span of its own, and the tag count
// rises by one for each positive bonus.
TEST_F(TCtUiItemDocTest, CombatLinesColourByTheirTotalAndSpanTheBonus)
{
    struct Case
    {
        const char* pName;
        int iKind; // 0 attack, 1 magic attack, 2 defence
        int iMin;
        int iMax;
        int iBonus;
        std::vector<BoardLine> expected;
        int iTags;
    };
    // Attack and magic attack differ at the edges: -3 ~ 0 gives no attack line but a red magic
    // line, and 0 ~ 5 is red for attack but green for magic. Defence -2 with bonus 2 adds up to 0
    // and writes nothing, yet the tag is still counted.
    const std::vector<Case> cases = {
        {"attack with a bonus", 0, 10, 20, 5,
         {{"ATK: 10 ~ 20", 1, -1}, {" (+5)", 3, -1}, {"", 3, -1}}, 1},
        {"attack -3 ~ 0: none", 0, -3, 0, 0, {}, 0},
        {"magic attack -3 ~ 0: red", 1, -3, 0, 0, {{"Magic ATK: -3 ~ 0", 2, -1}}, 0},
        {"attack total 0: red", 0, 0, 5, 0, {{"ATK: 0 ~ 5", 2, -1}}, 0},
        {"magic attack total 0: green", 1, 0, 5, 0, {{"Magic ATK: 0 ~ 5", 1, -1}}, 0},
        {"defence 5: green", 2, 5, 0, 0, {{"DEF: +5", 1, -1}}, 0},
        {"defence -5: red", 2, -5, 0, 0, {{"DEF: -5", 2, -1}}, 0},
        {"defence -2 with bonus 2: nothing", 2, -2, 0, 2, {}, 1},
        {"a negative bonus has no span", 0, 10, 20, -4, {{"ATK: 10 ~ 20", 1, -1}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        TCtUiItemDoc& doc = *Doc();
        doc.ClearDoc();
        TIsItemTableEntry row;
        // Read after ClearDoc, so the expected value is the growth caused by the one call and not
        // the total.
        const int iTags = doc.GetBonusTagCount();
        if (c.iKind == 0)
        {
            row.m_iMinATK = (int16_t)c.iMin;
            row.m_iMaxATK = (int16_t)c.iMax;
            doc.AddAttackLine(&row, c.iBonus);
        }
        else if (c.iKind == 1)
        {
            row.m_iMinMAtk = (int16_t)c.iMin;
            row.m_iMaxMAtk = (int16_t)c.iMax;
            doc.AddMagicAttackLine(&row, c.iBonus);
        }
        else
        {
            row.m_iDEF = (int16_t)c.iMin;
            doc.AddDefenseLine(&row, c.iBonus);
        }
        EXPECT_EQ(c.expected, BoardLines(Lines()));
        EXPECT_EQ(c.iTags, doc.GetBonusTagCount() - iTags);
    }
}

TEST_F(TCtUiItemDocTest, AttributeBonusesGrowTheTagCountAndKind23ShowsPercent)
{
    TCtUiItemDoc& doc = *Doc();
    TIsItemTableEntry row;
    // Five bonus lines bring the count to 6, so it stands at 1 on a fresh window.
    for (int i = 0; i < 5; ++i)
        doc.AddParamLine(820, 3, 4, &row, 0);
    EXPECT_EQ(6, doc.GetBonusTagCount());
    doc.ClearDoc();
    // A base value of 0 prints no number, only the name and the bonus. Kind 23 puts a percent sign
    // after the bonus, and the next case shows that a negative value and bonus keep their signs.
    doc.AddParamLine(2135, 0, 7, &row, 23);
    EXPECT_EQ((std::vector<BoardLine>{{"param ", 1, -1}, {"(+7%)", 3, -1}, {"", 3, -1}}), BoardLines(Lines()));
    doc.ClearDoc();
    doc.AddParamLine(821, -2, -4, &row, 0);
    EXPECT_EQ((std::vector<BoardLine>{{"param-2 ", 2, -1}, {"(-4)", 3, -1}, {"", 3, -1}}), BoardLines(Lines()));
    EXPECT_EQ(2136, TCtUiItemDoc::GetParamNameId(1, 0, 7));
    EXPECT_EQ(837, TCtUiItemDoc::GetParamNameId(0, 1, 7));
    // Kind 24 lies past the named ones and gives id 0.
    EXPECT_EQ(0, TCtUiItemDoc::GetParamNameId(1, 0, 24));
}

// Zero values write nothing, and board indexes outside 0 to 2 are ignored instead of reaching past
// the three option boards.
TEST_F(TCtUiItemDocTest, WritersWithNothingToWriteLeaveTheBoardsAlone)
{
    TCtUiItemDoc& doc = *Doc();
    doc.AddNumberLine(GUtString("x"), 0, 0);
    doc.AddLineIf(GUtString("x"), 0, 0);
    doc.AddOptionBoardLine(GUtString("x"), 3, 0);
    doc.AddOptionBoardLine(GUtString("x"), -1, 0);
    EXPECT_TRUE(BoardLines(Lines()).empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(BoardLines(*doc.GetOptionBoard(i)).empty());
    EXPECT_EQ("Player weapon", std::string(TCtUiItemDoc::GetWeaponTypeName(1, 52).c_str()));
    EXPECT_EQ("", std::string(TCtUiItemDoc::GetWeaponTypeName(2, 0).c_str()));
}

TEST_F(TCtUiItemDocTest, TheExpiryLineCountsDaysHoursAndMinutes)
{
    struct Case
    {
        int64_t llLeft;
        const char* pText;
    };
    // Traced: 86430 is one day and 30 seconds, so hours and minutes print as 0. 3725 is 1 hour, 2
    // minutes and 5 seconds, with no day part and the seconds dropped. 30 is under a minute and 0
    // counts as ended. The spelling "minit" is the text the window writes.
    const Case cases[] = {
        {86430, "expiration date:1 day0 hour0 minit"},
        {3725, "expiration date:1 hour2 minit"},
        {30, "expiration date:It will end soon."},
        {0, "expiration date:It has already ended."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pText);
        TIsItemRecord r = ItemRecord(kWeapon);
        r.m_llExpireTime = kNow + c.llLeft;
        Show(r);
        EXPECT_TRUE(HasText(Lines(), c.pText, 2)) << Joined(BoardLines(Lines()));
    }
}

TEST_F(TCtUiItemDocTest, AHostileDayFormatFallsBackToTheDefault)
{
    // String 1370 is the day format, and its conversions do not fit the single number passed, so
    // the built-in " day" text is used for that part alone. The hour format 1371 and the heading
    // 1368 are still taken from the table, and the minutes keep their default.
    Strings({"1370", "%s%s%n", "1371", "%d h ", "1368", "until:"});
    TIsItemRecord r = ItemRecord(kWeapon);
    r.m_llExpireTime = kNow + 86430;
    Show(r);
    EXPECT_TRUE(HasText(Lines(), "until:1 day0 h 0 minit", 2)) << Joined(BoardLines(Lines()));
}

TEST_F(TCtUiItemDocTest, JobLinesNameAllJobsOrNone)
{
    TCtCommonData& d = m_Rig.m_pStage->Data();
    // This is the live row of the stage's table, so writing to it changes what the next Show
    // reads. The table is rebuilt for each test, which keeps the change local.
    auto* pRow = static_cast<TIsItemTableEntry*>(d.m_ItemTable.FindEntry(kWeapon));
    ASSERT_NE(nullptr, pRow);
    std::fill(std::begin(pRow->m_baUseLimit), std::end(pRow->m_baUseLimit), 1);
    Show(ItemRecord(kWeapon));
    EXPECT_TRUE(HasText(Lines(), "Job limit: All Job", 0)) << Joined(BoardLines(Lines()));
    std::fill(std::begin(pRow->m_baUseLimit), std::end(pRow->m_baUseLimit), 0);
    Show(ItemRecord(kWeapon));
    EXPECT_FALSE(HasTextStarting(Lines(), "Job limit"));
}

TEST_F(TCtUiItemDocTest, AQuestItemThatIsBoundShowsOnlyTheQuestKind)
{
    Show(ItemRecord(kQuestBound));
    EXPECT_EQ((std::vector<BoardLine>{{"Sword", 0, -1}, {"Quest Item", 4, -1}}),
              BoardLines(*Doc()->GetNameBoard()));
}

// ShowItemTip works from an item number without a record, so the item id stays 0 and no expiry
// line appears. With no option count to go by, the row's minimum of 2 slots decides how many
// windows open, not its maximum of 3.
TEST_F(TCtUiItemDocTest, ATableOnlyItemShowsItsRowAndItsMinimumSlots)
{
    GUiView anchor(10, 10, 28, 28, nullptr);
    Doc()->ShowItemTip(kArmour, &anchor, GUiRect(0, 0, 199, 299), 77);
    EXPECT_EQ(77, Doc()->GetOwnerId());
    EXPECT_EQ(0, Doc()->GetItemID());
    EXPECT_EQ((std::vector<BoardLine>{{"Sword", 0, -1}}), BoardLines(*Doc()->GetNameBoard()));
    EXPECT_TRUE(HasText(Lines(), "Enduring: 50", 0)) << Joined(BoardLines(Lines()));
    EXPECT_FALSE(HasTextStarting(Lines(), "expiration date:"));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(Doc()->GetOptionWindow(i)->IsVisible()) << i;
        EXPECT_EQ((std::vector<std::string>{"Empty Slot"}), BoardTexts(*Doc()->GetOptionBoard(i))) << i;
    }
    EXPECT_FALSE(Doc()->GetOptionWindow(2)->IsVisible());
}

TEST_F(TCtUiItemDocTest, ARefinedWeaponTakesItsAttackBonusFromRefineTableZero)
{
    TIsItemRecord r = ItemRecord(kWeapon);
    r.m_iRefine = 5;
    Show(r);
    const std::vector<BoardLine> lines = BoardLines(Lines());
    const auto it = std::find(lines.begin(), lines.end(), BoardLine{"ATK: 10 ~ 20", 1, -1});
    ASSERT_NE(lines.end(), it) << Joined(lines);
    // The bonus is a separate span right behind the attack line, so its neighbour is compared and
    // must exist before it is read.
    ASSERT_NE(lines.end(), it + 1);
    EXPECT_EQ((BoardLine{" (+7)", 3, -1}), *(it + 1));
    // Table 1 holds 9 defence for the same level. The weapon's own defence of 5 shows without it,
    // because a weapon takes its refine bonus from table 0 alone.
    EXPECT_TRUE(HasText(Lines(), "DEF: +5", 1)) << Joined(lines);
    EXPECT_FALSE(HasText(Lines(), " (+9)", 3));
}

// The line shows the distance from 1.0: 1.2 is 20% over in the red font because casting slows
// down, 0.9 is 10% under in green, and exactly 1.0 writes no line.
TEST_F(TCtUiItemDocTest, CastTimeRatesShowAsPercentOverOrUnder)
{
    TIsItemRecord r = ItemRecord(kCastSlow);
    r.m_iOptionLv = 1;
    Show(r);
    EXPECT_TRUE(HasText(Lines(), "cast time:20% plus", 2)) << Joined(BoardLines(Lines()));
    r = ItemRecord(kCastFast);
    r.m_iOptionLv = 1;
    Show(r);
    EXPECT_TRUE(HasText(Lines(), "cast time:10% minus", 1)) << Joined(BoardLines(Lines()));
    r = ItemRecord(kCastSame);
    r.m_iOptionLv = 1;
    Show(r);
    EXPECT_FALSE(HasTextStarting(Lines(), "cast time:"));
}

TEST_F(TCtUiItemDocTest, ARobotOptionItemUsesTheRobotGrowthStrings)
{
    TIsItemRecord r = ItemRecord(kRobotOption);
    r.m_iOptionLv = 1;
    Show(r);
    EXPECT_TRUE(HasText(Lines(), "MP", 1)) << Joined(BoardLines(Lines()));
    EXPECT_TRUE(HasText(Lines(), "EPRecover", 1));
    // First shown with the default texts, then with strings that tell the id apart: a robot option
    // reads 1856 and 1854, while 1575, also given here, must stay off the board.
    Strings({"1856", "Robot EP", "1854", "Robot EP back", "1575", "Human MP"});
    Show(r);
    EXPECT_TRUE(HasText(Lines(), "Robot EP", 1)) << Joined(BoardLines(Lines()));
    EXPECT_TRUE(HasText(Lines(), "Robot EP back", 1));
    EXPECT_FALSE(HasText(Lines(), "Human MP", 1));
    EXPECT_TRUE(HasText(Lines(), "Fit PartRobot Weapon", 0));
}

// The middle slot holds a default option with no item, which must still take up its place in the
// stack so that the third option keeps its own window.
TEST_F(TCtUiItemDocTest, OptionWindowsStackThreeApartAndAnEmptySlotIsTwoLinesHigh)
{
    TIsItemRecord r = ItemRecord(kWeapon);
    r.m_iOptionCount = 3;
    TIsItemOption o;
    o.iItemNo = kOption;
    o.btLevel = 1;
    r.m_OptionList.Append(o);
    r.m_OptionList.Append(TIsItemOption());
    r.m_OptionList.Append(o);
    Show(r);
    GUiView* w[3] = {Doc()->GetOptionWindow(0), Doc()->GetOptionWindow(1), Doc()->GetOptionWindow(2)};
    for (GUiView* p : w)
        EXPECT_TRUE(p->IsVisible());
    EXPECT_EQ((std::vector<std::string>{"Empty Slot"}), BoardTexts(*Doc()->GetOptionBoard(1)));
    EXPECT_EQ(52, w[1]->Height());
    EXPECT_EQ(204, w[1]->Width());
    EXPECT_EQ(w[0]->LY() + w[0]->Height() + 3, w[1]->LY());
    // Two gaps of 3 lie above the third window, one on each side of the second, hence 6.
    EXPECT_EQ(w[0]->LY() + w[0]->Height() + w[1]->Height() + 6, w[2]->LY());
    EXPECT_TRUE(HasTextStarting(*Doc()->GetOptionBoard(0), "Fire 1/"));
    EXPECT_EQ(w[0]->Height(), w[2]->Height());
}

TEST_F(TCtUiItemDocTest, AnOptionPastItsTimeShowsNoGrowthAndThatItEnded)
{
    Strings({"1832", "Uses left", "1882", " (none)"});
    TIsItemRecord r = ItemRecord(kWeapon);
    r.m_iOptionCount = 1;
    TIsItemOption o;
    o.iItemNo = kTimedOption;
    o.btLevel = 1;
    // The option carries its own end time, apart from the weapon, which has none here. Ten seconds
    // in the past makes it ended.
    o.iExpire = static_cast<int>(kNow - 10);
    r.m_OptionList.Append(o);
    Show(r);
    GUiMessageBoardEx& board = *Doc()->GetOptionBoard(0);
    // The heading 1832 and the value 1882 are joined into one line.
    EXPECT_TRUE(HasText(board, "Uses left (none)", 2)) << Joined(BoardLines(board));
    EXPECT_TRUE(HasText(board, "expiration date:It has already ended.", 2));
    EXPECT_FALSE(HasTextStarting(board, "Str"));
    // Ahead of its time it grows and counts down.
    r.m_OptionList.Clear();
    o.iExpire = static_cast<int>(kNow + 3725);
    r.m_OptionList.Append(o);
    Show(r);
    EXPECT_TRUE(HasText(board, "Str10", 1)) << Joined(BoardLines(board));
    EXPECT_TRUE(HasText(board, "expiration date:1 hour2 minit", 2));
}

TEST_F(TCtUiItemDocTest, AnIncludedSkillShowsItsIconImageAndDescription)
{
    qmtest::RowWriter skill(qmtest::Keyed(TFsSkillTable1Entry::CELL_COUNT));
    // Cell 2 and the description cell hold different texts, so the checks can tell which one the
    // window prints.
    skill.Id(kFlame).Set(1, "Flame").Set(2, "aim at one enemy").Set(5, "1").Set(9, "1").Set(24, "1");
    skill.Set(TFsSkillTable1Entry::DESCRIPTION_CELL, "Burns one enemy.");
    skill.Set(TFsSkillTable1Entry::ICON_IMAGE_CELL, "flameicon");
    TFsSkillTable1 table;
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {skill}));
    ASSERT_TRUE(table.LoadTable(pRows.get()));
    TFsSkillTable1* pSaved = TFsFightingSystem::ms_pSkillTable1;
    // The table is a local, so the static pointer must be put back before the test returns. Only
    // EXPECT checks stand in between: a failing ASSERT would return early and leave the pointer at
    // a destroyed table.
    TFsFightingSystem::ms_pSkillTable1 = &table;

    Show(ItemRecord(kSkilled));
    EXPECT_EQ(kFlame, Doc()->GetIncludedSkillID());
    EXPECT_STREQ("flameicon", Doc()->GetSkillIcon()->GetImageName().c_str());
    EXPECT_EQ((std::vector<std::string>{"Burns one enemy."}), BoardTexts(*Doc()->GetSkillBoard()));

    // The second half reaches the same skill through an option in a slot, where the description
    // goes to the option's own board and the icon to the slot's window.
    TIsItemRecord r = ItemRecord(kWeapon);
    r.m_iOptionCount = 1;
    TIsItemOption o;
    o.iItemNo = kSkillOption;
    o.btLevel = 1;
    r.m_OptionList.Append(o);
    Show(r);
    EXPECT_TRUE(Doc()->GetOptionSkillIcon(0)->IsVisible());
    EXPECT_STREQ("flameicon", Doc()->GetOptionSkillIcon(0)->GetImageName().c_str());
    GUiMessageBoardEx& board = *Doc()->GetOptionBoard(0);
    EXPECT_TRUE(HasText(board, "Burns one enemy.", -1)) << Joined(BoardLines(board));
    EXPECT_FALSE(HasText(board, "aim at one enemy", -1));
    TFsFightingSystem::ms_pSkillTable1 = pSaved;
}

// ResetUI must do more than hide the window: the shown item and the included skill go back to 0 as
// well.
TEST_F(TCtUiItemDocTest, TheWindowNamesItselfAndClosesByEscAndReset)
{
    TCtUiItemDoc& doc = *Doc();
    EXPECT_STREQ("UiItemDoc", doc.UiName().c_str());
    EXPECT_EQ(0x2000022u, doc.ClassID());
    EXPECT_TRUE(doc.CanBeCloseByESC());
    EXPECT_EQ(TCtUiItemDoc::UI_ITEMDOC_WIDTH, doc.Width());
    Show(ItemRecord(kWeapon));
    doc.ResetUI();
    EXPECT_FALSE(doc.IsVisible());
    EXPECT_EQ(1, doc.IsShowing(0, 0));
    EXPECT_EQ(0, doc.GetIncludedSkillID());
}

TEST_F(TCtUiItemDocTest, PrefixAndPostfixAddTheirValueLines)
{
    // Prefix 1 holds 1 to 6 for the six attributes; postfix 5 gives attribute 3 (a recovery) 1.5 a grade.
    TIsItemRecord r = ItemRecord(kWeapon);
    r.m_RandValue.iPrefixNo = 1;
    r.m_RandValue.iPrefixGrade = 2;
    r.m_RandValue.iPostfixNo = 5;
    r.m_RandValue.iPostfixGrade = 2;
    Show(r);
    // Each prefix value is multiplied by grade 2, so 1 to 6 become 2 to 12, and the postfix gives
    // 1.5 * 2 = 3.
    for (const char* p : {"STR: +2", "VIT: +4", "AGI: +6", "DEX: +8", "INT: +10", "WIS: +12", "MP Recovery: +3"})
        EXPECT_TRUE(HasText(Lines(), p, 1)) << p << "\n" << Joined(BoardLines(Lines()));
    EXPECT_FALSE(HasTextStarting(Lines(), "HP Recovery"));
    // The first name line puts prefix and postfix names before the item's own and uses font 1
    // instead of the plain 0.
    EXPECT_EQ((BoardLine{"Sharp of Might Sword", 1, -1}), BoardLines(*Doc()->GetNameBoard()).at(0));
}

TEST_F(TCtUiItemDocTest, HostileCountsAreCut)
{
    // Fifteen limit breaks: the five marks.
    TIsItemRecord r = ItemRecord(kOption);
    r.m_iOptionLv = 1;
    r.m_iLimitBreakCount = 15;
    Show(r);
    // Fifteen breaks must fill the five marks and go no further, and all five carry the same
    // picture.
    for (int i = 0; i < TCtUiItemDoc::MARK_COUNT; ++i)
    {
        EXPECT_TRUE(Doc()->GetMark(i)->IsVisible()) << i;
        EXPECT_STREQ("proficiency02", Doc()->GetMark(i)->GetImageName().c_str()) << i;
    }
    // Three slots over a list of one: the others are empty.
    r = ItemRecord(kWeapon);
    r.m_iOptionCount = 3;
    TIsItemOption o;
    o.iItemNo = kOption;
    o.btLevel = 1;
    r.m_OptionList.Append(o);
    Show(r);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ((std::vector<std::string>{"Empty Slot"}), BoardTexts(*Doc()->GetOptionBoard(i))) << i;
    // A slot count past the three windows.
    r.m_iOptionCount = 9;
    Show(r);
    EXPECT_TRUE(Doc()->GetOptionWindow(2)->IsVisible());
}

TEST_F(TCtUiItemDocTest, AMakerNameIsCutAndLosesItsMarkup)
{
    TIsItemRecord r = ItemRecord(kWeapon);
    // The 2000 bytes are cut to at most MAX_LINE_BYTES. The rows are joined before measuring
    // because the board wraps the name.
    r.m_sName = GUtString(std::string(2000, 'a').c_str());
    Show(r);
    std::string sName;
    for (const std::string& l : NameLines())
        sName += l;
    EXPECT_LE(sName.size(), static_cast<size_t>(TCtUiItemDoc::MAX_LINE_BYTES));
    EXPECT_EQ(std::string(100, 'a'), sName.substr(0, 100));
    // The tags must go while the word between them stays, and it is the first thing on the name
    // board.
    r.m_sName = GUtString("<tag color=red>Evil</color>");
    Show(r);
    sName.clear();
    for (const std::string& l : NameLines())
        sName += l;
    EXPECT_EQ(std::string::npos, sName.find("<tag"));
    EXPECT_EQ(0u, sName.find("Evil"));
}

namespace
{
// Colours as 0xRRGGBB.
constexpr uint32_t kFrame = 0x2040C0u;
// Frame and option panel are strong in different channels, blue and red, and neither passes
// GreenDominant: the frame's green 0x40 is 64, well under its blue 192. Green pixels can therefore
// come only from text.
constexpr uint32_t kOptionPanel = 0xC04020u;

bool GreenDominant(uint32_t c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g > r + 60 && g > b + 60;
}

bool Dominant(uint32_t c, int iChannel)
{
    // The modulo steps pick the other two channels. For kFrame and channel 2, 192 is above 40 and
    // beats 32 and 64 by more than 30. The floor of 40 keeps near-black pixels out.
    const int v[3] = {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    return v[iChannel] > 40 && v[iChannel] > v[(iChannel + 1) % 3] + 30 && v[iChannel] > v[(iChannel + 2) % 3] + 30;
}

class TCtUiItemDocUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        // Skips where no OpenGL context can be made. TearDown still runs then, with a rig that was
        // never started.
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(800, 600));
        m_Clock.SetCalendarTime(kNow);
        // Both picture sets get all nine pieces, corners, borders and centre, in the one frame
        // colour, so it does not matter which piece covers the pixel tested later.
        for (const char* pSet : {"UIItemDoc", "uiitbg90"})
            for (const char* pPart : {"_cornerTL", "_cornerTR", "_cornerBL", "_cornerBR", "_borderT", "_borderR",
                                      "_borderB", "_borderL", "_center"})
                m_Images.Write(std::string(pSet) + pPart + ".tga",
                               qmtest::ArtTga(qmtest::ArtPicture(262, 392, kFrame)));
        qmtest::WriteSolidPictures(m_Images, {{"uilyric03", 204, 300, kOptionPanel}});
        // A short-lived wrapper: it is bound to the GL world by id, and the image path set through
        // it is in place before the rig builds the UI.
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SetImagePath(m_Images.Path().c_str());
        m_Rig.Start(800, 600);
        ASSERT_TRUE(m_Rig.m_bStarted);
    }
    void TearDown() override
    {
        // The UI goes before the GL world it draws with.
        m_Rig.Stop();
        m_Gl.Stop();
    }

    FakeClock m_Clock;
    qmtest::GlUiWorld m_Gl;
    TempFolder m_Images;
    DocRig m_Rig;
};
} // namespace

TEST_F(TCtUiItemDocUnderX, TheGreenAttackLineTheFrameAndTheOptionWindowReachTheScreen)
{
    TCtUiItemDoc& doc = *m_Rig.Doc();
    TIsItemRecord r = ItemRecord(kWeapon);
    r.m_iOptionCount = 1;
    GUiSystem::LastMousePosition(GUiPoint(500, 150));
    doc.ShowItemDoc(r, kWeapon, 7, nullptr, GUiRect(200, 50, 299, 149), 11, 0, 0);
    ASSERT_TRUE(doc.IsVisible());
    GUiView* pOption = doc.GetOptionWindow(0);
    ASSERT_TRUE(pOption->IsVisible());
    // The option window hangs off the left side of the description at a negative local x, which
    // the pixel position near the end relies on.
    ASSERT_EQ(-TCtUiItemDoc::OPTION_WINDOW_WIDTH, pOption->LX());

    GUiMessageBoardEx& board = *doc.GetDocBoard();
    // Ticks the board once before its line views are read.
    board.OnTick(1);
    GUiTextEx* pAttack = nullptr;
    GUiTextEx* pLast = nullptr;
    // Finds the attack line by its prefix and remembers the last visible line with text, below
    // which only background is left.
    for (int i = 0; i < board.VisibleLines(); ++i)
        if (GUiTextEx* p = board.LineView(i); p && p->IsVisible() && !p->Text().IsEmpty())
        {
            if (std::string(p->Text().c_str()).rfind("ATK: 10 ~ 20", 0) == 0)
                pAttack = p;
            pLast = p;
        }
    ASSERT_NE(nullptr, pAttack);
    GUiSystem::Render2DGameWorld(TRUE);
    const qmtest::PngImage shot = m_Gl.Screenshot(m_Images / "doc.png");
    // An unreadable or failed screenshot shows as a wrong width, and sError tells why.
    ASSERT_EQ(800, shot.iWidth) << shot.sError;

    const GUiPoint a = pAttack->ScreenPosition();
    int iGreen = 0;
    // Glyphs cover only part of the line's box, so a single green pixel in it is enough.
    for (int y = a.Y(); y < a.Y() + TCtUiItemDoc::LINE_HEIGHT; ++y)
        for (int x = a.X(); x < a.X() + pAttack->Width(); ++x)
            iGreen += GreenDominant(shot.Pixel(x, y)) ? 1 : 0;
    EXPECT_GT(iGreen, 0);

    const GUiPoint last = pLast->ScreenPosition();
    // Two pixels under the last text line and still inside the window, which the assertion checks,
    // so the pixel must show the blue frame.
    const int yBelow = last.Y() + TCtUiItemDoc::LINE_HEIGHT + 2;
    ASSERT_LT(yBelow, doc.LY() + doc.Height());
    EXPECT_TRUE(Dominant(shot.Pixel(doc.LX() + 20, yBelow), 2)) << std::hex << shot.Pixel(doc.LX() + 20, yBelow);

    // pOption's position is relative to the description, so the two are added. Five pixels in from
    // the corner lies on the red panel.
    const int xOption = doc.LX() + pOption->LX() + 5;
    const int yOption = doc.LY() + pOption->LY() + 5;
    EXPECT_TRUE(Dominant(shot.Pixel(xOption, yOption), 0)) << std::hex << shot.Pixel(xOption, yOption);
}
