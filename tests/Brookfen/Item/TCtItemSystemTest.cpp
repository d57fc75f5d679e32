/*
 * Drives TCtItemSystem with server messages, console commands and connection events, and checks
 * its item lists and the screens it notifies. Recording screens and a recording subclass write
 * their calls as text lines into one shared Journal, so a test can compare order as well as
 * content. The shortcut bar is a real one, so its activity is read from its visible state and
 * merged into the same journal. A typical test calls Forget, sends a message through
 * _M__HandleMsg, and compares Said with the expected lines.
 */
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/Craft/TCtUiLyric.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "Brookfen/Ui/Craft/TCtUiSynthesis.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtTable.h"
#include "Brookfen/Client/TCtMain.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/StageFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// What the recording screens and the item system say, in order; before each line the fixture writes in
// what the real shortcut bar did since its last look.
struct Journal
{
    void Add(const std::string& s)
    {
        // look is empty while the fixture is being built or torn down, and in a Journal used on
        // its own; calling an empty std::function would throw.
        if (look)
            look(lines);
        lines.push_back(s);
    }
    Calls lines;
    std::function<void(Calls&)> look;
};

class RecordingItemScreen : public TCtUiItem
{
  public:
    explicit RecordingItemScreen(Journal& calls) : TCtUiItem(nullptr), m_Calls(calls) {}
    // Tests set bOpen by hand; BackpackOnOffSwitch records its call but does not change it.
    BOOL IsBackpackOpened() const override { return bOpen; }
    int BackpackOnOffSwitch() override { m_Calls.Add("backpack switch"); return 1; }
    void RefreshBackpack() override { m_Calls.Add("refresh backpack"); }
    void RefreshContainer(int i) override { m_Calls.Add("refresh container " + std::to_string(i)); }
    void RefreshBank() override { m_Calls.Add("refresh bank"); }
    void RefreshAccountBank() override { m_Calls.Add("refresh account bank"); }
    int OpenContainer(int b, int i) override
    {
        m_Calls.Add("container " + std::to_string(b) + " " + std::to_string(i));
        return 1;
    }
    // The argument is 1 to open and 0 to close, as with the containers and the account bank, so
    // "bank 0" in an expectation means the bank was told to close.
    int OpenBank(int b) override { m_Calls.Add("bank " + std::to_string(b)); return 1; }
    int OpenAccountBank(int b) override { m_Calls.Add("account bank " + std::to_string(b)); return 1; }
    int AddBackpackSlot(const TIsItemRecord& r) override
    {
        m_Calls.Add("add " + std::to_string(r.m_iUniqueID));
        return 1;
    }
    int UpdateBackpackSlot(const TIsItemRecord& r) override
    {
        m_Calls.Add("update " + std::to_string(r.m_iUniqueID));
        return 1;
    }
    int RemoveBackpackSlot(int c, int r, int p) override
    {
        m_Calls.Add("remove " + std::to_string(c) + "," + std::to_string(r) + "," + std::to_string(p));
        return 1;
    }
    int MoveBackpackSlot(int a, int b, int c, int d, int e, int f) override
    {
        // The digits stand side by side without separators, so this stays readable only for
        // one-digit positions: "move 100>400" is 1,0,0 to 4,0,0.
        m_Calls.Add("move " + std::to_string(a) + std::to_string(b) + std::to_string(c) + ">" +
                          std::to_string(d) + std::to_string(e) + std::to_string(f));
        return 1;
    }
    void ShowItemSlot(int c, int r, int p, int o, int k, int oo, int ok) override
    {
        // Position first, then owner and container kind, then the other owner and kind: "restore
        // 100 777 0 8 2" is position 1,0,0, owner 777, kind 0, other owner 8, other kind 2.
        m_Calls.Add("restore " + std::to_string(c) + std::to_string(r) + std::to_string(p) + " " +
                          std::to_string(o) + " " + std::to_string(k) + " " + std::to_string(oo) + " " +
                          std::to_string(ok));
    }
    BOOL bOpen = FALSE;

  private:
    Journal& m_Calls;
};

class RecordingBox : public TCtUiTreasureBox
{
  public:
    explicit RecordingBox(Journal& calls) : TCtUiTreasureBox(nullptr), m_Calls(calls) {}
    void RefreshItems() override { m_Calls.Add("treasure box"); }

  private:
    Journal& m_Calls;
};

// Replaces what the item system would ask of the running client. Messages to the player go into
// the journal among the screen calls, while quest events, errors and sent messages have lists of
// their own, which Forget does not clear.
class RecordingItemSystem : public TCtItemSystem
{
  public:
    RecordingItemSystem(GDsApp* p, Journal& journal) : TCtItemSystem(p), calls(journal.lines), m_Journal(journal)
    {
    }
    // Another name for the journal's lines, not a copy; the Journal must outlive this object.
    Calls& calls;
    std::vector<std::pair<int, int>> events;
    std::vector<std::string> errors;
    std::vector<int> sent;
    std::map<int, TCtUiBase*> screens;

  protected:
    TCtUiBase* _GetScreen(int i) override
    {
        // A screen that is not registered comes back as null, which is how tests present a client
        // without that screen.
        auto it = screens.find(i);
        return it == screens.end() ? nullptr : it->second;
    }
    void _AddMessage(const GUtString& s, int k) override
    {
        m_Journal.Add("say " + std::string(s.c_str()) + " " + std::to_string(k));
    }
    // Gives back the fallback text from the code, so expectations do not depend on a loaded string
    // table.
    GUtString _GameString(int, const char* p) override { return p; }
    BOOL _Send(GUtMsg* p) override
    {
        // Only the type number is kept, and the send is reported as successful without a
        // connection.
        sent.push_back(p->GetTypeID());
        return TRUE;
    }
    // Differs from the owner 5 that Record writes, so a test can tell whether the system took over
    // a record.
    int _OwnOID() override { return 777; }
    void _SendQuestItemEvent(int iItemNo) override { events.push_back({_OwnOID(), iItemNo}); }
    void _LogError(const char* pTitle, const GUtString& s) override
    {
        errors.push_back(std::string(pTitle) + ": " + s.c_str());
    }

  private:
    Journal& m_Journal;
};

// The stage whose item system the test's is: the real shortcut bar reads the inventory through it.
class ItemsFactory : public qmtest::NullStageFactory
{
  public:
    explicit ItemsFactory(Journal& journal) : m_Journal(journal) {}
    // Keeps a plain pointer beside the one it returns, and does not delete it. The item system
    // also uses m_App, so the factory must live longer than the stage.
    TCtItemSystem* CreateItemSystem(TCtClient*) override { return m_pItems = new RecordingItemSystem(&m_App, m_Journal); }
    GDsApp m_App{FALSE, 30};
    RecordingItemSystem* m_pItems = nullptr;

  private:
    Journal& m_Journal;
};

// Positions other than the column stay at the record's defaults, which the tests see as 0; the
// owner 5 is deliberately not the own player's 777.
TIsItemRecord Record(int iID, int iItemNo, int iCount = 1, int iColumn = 0)
{
    TIsItemRecord r;
    r.m_iUniqueID = iID;
    r.m_iItemNo = iItemNo;
    r.m_iCount = iCount;
    r.m_iColumn = iColumn;
    r.m_iOwnerOID = 5;
    return r;
}

class TCtItemSystemMsgTest : public ::testing::Test
{
  protected:
    // Item numbers the tests use; each has a slot of the real bar that tells when the bar looked again.
    static constexpr int kWatched[] = {100, 101, 300, 301};

    // The stage has to exist before items can be bound, because m_pItems is null until the stage
    // has asked the factory for an item system.
    TCtItemSystemMsgTest()
        : screen(journal), box(journal), factory(journal),
          stage(std::make_unique<qmtest::StageOverUi>(ui, &factory)), items(*factory.m_pItems)
    {
        std::vector<qmtest::RowWriter> rows;
        for (int iItemNo : kWatched)
            rows.push_back(qmtest::ValidItem(iItemNo));
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, rows));
        stage->Data().m_ItemTable.LoadTable(pRows.get());
        items.screens = {{TCtItemSystem::kItemScreen, &screen},
                         {TCtItemSystem::kShortcutScreen, &shortcut},
                         {TCtItemSystem::kTreasureBoxScreen, &box}};
        // Arming the bar comes before look is set, and the journal is cleared in between, so
        // nothing done during the setup shows up in a test's expectations.
        Rearm(true);
        journal.lines.clear();
        journal.look = [this](Calls& out) { Look(out, false); };
    }
    // The members are destroyed after this body, the stage before the journal and the screens.
    // Resetting look keeps a late journal line from calling into a fixture that is going away.
    // Clearing the screens matters too, since tests register screens that are their own locals and
    // have ended by now.
    ~TCtItemSystemMsgTest() override
    {
        journal.look = nullptr;
        items.screens.clear();
    }
    void Query(int iResult, int iKind, int iContainer, std::vector<TIsItemRecord> records)
    {
        TIsMsgQueryItemsResult msg;
        msg.m_iResult = iResult;
        msg.m_iContainerKind = iKind;
        msg.m_iContainerID = iContainer;
        for (auto& r : records)
            msg.m_Items.Add(r);
        // A result of 1 means the message was handled, which holds for failed queries and unknown
        // container kinds as well.
        EXPECT_EQ(items._M__HandleMsg(&msg, nullptr), 1);
    }
    void Insert(std::vector<TIsItemRecord> records)
    {
        TIsMsgInsertItem msg;
        msg.m_vItems = records;
        items._M__HandleMsg(&msg, nullptr);
    }
    // What was said, with what the bar did last.
    const Calls& Said()
    {
        Look(journal.lines, true);
        return journal.lines;
    }
    void Forget()
    {
        // What the bar did so far is read and thrown away rather than skipped; otherwise it would
        // turn up before the first line of the next step.
        Calls ignored;
        Look(ignored, true);
        journal.lines.clear();
    }
    // The bar's counts looked at again show as a shown number on a watched slot ("counts"); its slots
    // loaded again with their tab as the last-tab line in the user configuration ("load shortcuts 1").
    void Look(Calls& out, bool bFill)
    {
        // One shown number on any watched slot is enough, so several recounts between two looks
        // give a single "counts". When both signs are found, "counts" is written first whatever
        // their real order was.
        bool bCounted = false;
        for (int i = 0; i < static_cast<int>(std::size(kWatched)); ++i)
        {
            const TCtShortcut* pSlot = shortcut.GetSlot(i);
            bCounted = bCounted || (pSlot->m_iKind == TCtUiShortcut::kKindItem && pSlot->m_pText->IsVisible());
        }
        if (bCounted)
            out.push_back("counts");
        if (g_pCommonData->m_UserConfig.FindLabel("LASTTAB"))
            out.push_back("load shortcuts 1");
        Rearm(bFill);
    }
    // Each watched slot holds its item under an id no record has, with a hidden number the bar cannot
    // think current; filling changes the inventory, so it waits until no message is being handled.
    void Rearm(bool bFill)
    {
        for (int i = 0; i < static_cast<int>(std::size(kWatched)); ++i)
        {
            const TCtShortcut* pSlot = shortcut.GetSlot(i);
            // Filling is asked for only by the constructor, Said and Forget; the look made from
            // Journal::Add passes false, as it can run in the middle of a handler.
            if (bFill)
            {
                TIsItemList& inventory = items.GetInventory();
                // The record is there only while SetShortcut runs and is taken out again straight
                // after, so the inventory has the same size and content as before.
                inventory.push_back(Record(90000 + i, kWatched[i]));
                shortcut.SetShortcut(i, TCtUiShortcut::kKindItem, kWatched[i], 0, 0);
                inventory.pop_back();
            }
            // Has to follow SetShortcut, so that a number shown by the filling itself is hidden
            // and not mistaken for a recount.
            pSlot->m_pText->Text(GUtString("-"));
            pSlot->m_pText->Visible(FALSE, FALSE);
        }
        // Once the label is gone, finding it again means the bar has written it since this point.
        g_pCommonData->m_UserConfig.RemoveLabel("LASTTAB");
    }

    // The order of these members matters. The journal comes first because the screens and the
    // factory hold references to it; ui and factory stand before the stage that is built over
    // them; items comes last because it refers to the object the stage had created.
    Journal journal;
    RecordingItemScreen screen;
    TCtUiShortcut shortcut{0, 0, 434, 48, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, nullptr};
    RecordingBox box;
    TCtGameUiSystem ui{nullptr, 800, 600};
    ItemsFactory factory;
    std::unique_ptr<qmtest::StageOverUi> stage;
    RecordingItemSystem& items;
};
} // namespace

TEST_F(TCtItemSystemMsgTest, QueryResultsFillTheirPlaceOrSayWhyNot)
{
    // Kind 0 is the backpack, 1 a container, 2 the bank, 7 the treasure box and 10 the account
    // bank; kind 5 has no place and changes nothing on screen. Result 4 refreshes the container
    // without a recount by the bar, and result 2 says so and closes it. A failed account bank
    // query is silent. The 0 at the end of a "say" line is the message kind.
    const struct
    {
        int iResult, iKind, iContainer;
        Calls expected;
    } cases[] = {
        {0, 0, 0, {"refresh backpack", "counts", "load shortcuts 1"}},
        {3, 0, 0, {"say 背包存取失敗! 0"}},
        {4, 1, 9, {"refresh container 9"}},
        {0, 1, 9, {"refresh container 9", "counts", "load shortcuts 1"}},
        {2, 1, 9, {"say 容器存取失敗! 0", "container 0 9"}},
        {1, 2, 0, {"say 錢莊存取失敗! 0"}},
        {1, 7, -1, {"say 商城存取失敗! 0"}},
        {0, 7, -1, {"treasure box", "counts", "load shortcuts 1"}},
        {0, 10, 0, {"refresh account bank", "counts", "load shortcuts 1"}},
        {1, 10, 0, {}},
        {0, 5, 0, {}},
    };
    for (const auto& c : cases)
    {
        Forget();
        Query(c.iResult, c.iKind, c.iContainer, {Record(1, 100), Record(2, 101)});
        EXPECT_EQ(Said(), c.expected) << c.iResult << " " << c.iKind;
    }
    // Each filled place holds two records although some were queried more than once, so a result
    // replaces or leaves the content and does not add to it. The bank stays empty because its only
    // query failed.
    EXPECT_EQ(items.GetInventory().size(), 2u);
    EXPECT_EQ(items.GetContainerItems(9).size(), 2u);
    EXPECT_EQ(items.GetItemMap().size(), 2u);
    EXPECT_TRUE(items.GetBank().empty());
    EXPECT_EQ(items.GetAccountBank().size(), 2u);
    // A failed backpack query leaves the inventory as it was.
    Query(3, 0, 0, {});
    EXPECT_EQ(items.GetInventory().size(), 2u);
}

TEST_F(TCtItemSystemMsgTest, InsertOwnsTheRecordsAndTellsTheQuests)
{
    // Both records share item number 300, so the count below adds up to 2 + 3 = 5, and the quests
    // are told once for each record, not once for each number.
    Insert({Record(11, 300, 2), Record(12, 300, 3)});
    ASSERT_EQ(items.GetInventory().size(), 2u);
    EXPECT_EQ(items.GetInventory()[0].m_iOwnerOID, 777);
    // "counts" stands after both adds and not between them: the bar looked again only when the
    // whole message had been taken in.
    EXPECT_EQ(Said(), (Calls{"add 11", "add 12", "counts"}));
    EXPECT_EQ(items.events, (std::vector<std::pair<int, int>>{{777, 300}, {777, 300}}));
    EXPECT_EQ(TCtItemSystem::GetItemCount(items.GetInventory(), 300), 5);
    EXPECT_EQ(items.GetItemNoByID(12), 300);
    EXPECT_EQ(items.GetItemNoByID(13), 0);
    TIsItemRecord found;
    // The 0 means found and is not an index, since record 12 is second in the inventory. The other
    // two places give -1.
    EXPECT_EQ(items.FindItemInPlace(12, 0, 0, found), 0);
    EXPECT_EQ(found.m_iCount, 3);
    EXPECT_EQ(items.FindItemInPlace(12, 0, 2, found), -1);
    EXPECT_EQ(items.FindItemInPlace(12, 0, 4, found), -1);
}

TEST_F(TCtItemSystemMsgTest, UnknownIdsInMovesAndUpdatesAreLoggedAndChangeNothing)
{
    Insert({Record(11, 300, 2, 1)});
    Forget();
    TIsMsgMoveItem move;
    move.m_iItemID = 99;
    move.m_iColumn = 4;
    items._M__HandleMsg(&move, nullptr);
    TIsMsgUpdateItem update;
    TIsItemUpdateEntry entry;
    // The unknown id stands first in the message, so the count of 7 below shows that the loop goes
    // on after logging it.
    entry.iItemID = 98;
    entry.iCount = 50;
    update.m_vEntries.push_back(entry);
    entry.iItemID = 11;
    entry.iCount = 7;
    update.m_vEntries.push_back(entry);
    items._M__HandleMsg(&update, nullptr);
    EXPECT_EQ(items.errors,
              (std::vector<std::string>{"TCtItemSystem::_OnMoveItemsMsg: can't find item id 99",
                                        "TCtItemSystem::_OnUpdateItemsMsg: can't find Item 98"}));
    EXPECT_EQ(items.GetInventory()[0].m_iCount, 7);
    EXPECT_EQ(items.GetInventory()[0].m_iColumn, 1);
    EXPECT_EQ(items.GetInventory()[0].m_iOwnerOID, 777);
    // The same message, now with a known id, moves the record from column 1 to 4, so the earlier
    // failure was due to the id alone.
    move.m_iItemID = 11;
    items._M__HandleMsg(&move, nullptr);
    EXPECT_EQ(items.GetInventory()[0].m_iColumn, 4);
    // The failed move and the unknown entry leave no line. "counts" comes from the update and is
    // written just before the move; the move itself causes no recount.
    EXPECT_EQ(Said(), (Calls{"update 11", "counts", "move 100>400"}));
}

TEST_F(TCtItemSystemMsgTest, DeleteSkipsUnknownIdsAndAnEmptyInventory)
{
    TIsMsgDeleteItem del;
    // With an empty inventory the message passes without a screen call or a recount.
    del.m_vItemIDs = {11};
    items._M__HandleMsg(&del, nullptr);
    EXPECT_TRUE(Said().empty());
    Insert({Record(11, 300, 2, 1), Record(12, 301)});
    Forget();
    // Forget clears only the journal, so the two events from the insert have to be removed here.
    items.events.clear();
    // Id 13 is unknown and comes first; 11 is still removed, from its column 1, and only its item
    // number 300 goes to the quests.
    del.m_vItemIDs = {13, 11};
    items._M__HandleMsg(&del, nullptr);
    EXPECT_EQ(Said(), (Calls{"remove 1,0,0", "counts"}));
    EXPECT_EQ(items.events, (std::vector<std::pair<int, int>>{{777, 300}}));
    EXPECT_EQ(items.GetInventory().size(), 1u);
}

TEST_F(TCtItemSystemMsgTest, BankWindowsAndFailedManipulations)
{
    TIsMsgOpenBank open;
    items._M__HandleMsg(&open, nullptr);
    // The first message found the backpack closed and switched it on. With bOpen set, the second
    // must not, as the switch would close it again.
    screen.bOpen = TRUE;
    TIsMsgOpenAccountBankResult account;
    items._M__HandleMsg(&account, nullptr);
    TIsMsgCloseContainer close;
    close.m_iContainerID = 3;
    items._M__HandleMsg(&close, nullptr);
    // Opening either bank closes the other one first.
    EXPECT_EQ(Said(), (Calls{"account bank 0", "bank 1", "backpack switch", "bank 0", "account bank 1",
                                  "container 0 3"}));
    Insert({Record(11, 300, 2, 1)});
    Forget();
    TIsMsgManipulateItemFail fail;
    fail.m_iItemID = 11;
    fail.m_iOtherOwnerID = 8;
    fail.m_iOtherContainerKind = 2;
    items._M__HandleMsg(&fail, nullptr);
    fail.m_iItemID = 12;
    items._M__HandleMsg(&fail, nullptr);
    // The slot is restored from the record itself, with the owner 777 it got on insertion, while 8
    // and 2 come from the message. The unknown id 12 restores nothing, so there is only one line.
    EXPECT_EQ(Said(), (Calls{"restore 100 777 0 8 2"}));
}

TEST_F(TCtItemSystemMsgTest, OwnerChangeAndSplitHaveNoHandler)
{
    TIsMsgChangeOwner change;
    TIsMsgSplitItem split;
    // The message map is passed explicitly here; 0 means that no entry in it took the message,
    // against the 1 that a handled one returns.
    EXPECT_EQ(items._M__HandleMsg(&items.ms_pMsgMap, &change, nullptr), 0);
    EXPECT_EQ(items._M__HandleMsg(&items.ms_pMsgMap, &split, nullptr), 0);
}

TEST_F(TCtItemSystemMsgTest, ConsoleCommands)
{
    // A missing container id counts as handled: the result is 1 and the usage text is the output.
    // "0x10" arrives as 16, so hexadecimal ids are accepted. OPENBANK ignores its argument, and
    // the lower-case name is not recognised, so command names are case-sensitive.
    const struct
    {
        const char* pCommand;
        std::vector<GUtString> args;
        int iResult;
        const char* pOut;
        Calls calls;
    } cases[] = {
        {"TISTEST", {}, 1, "Hello, this is TCtItemSystem TISTEST command!", {}},
        {"TISTEST",
         {"a", "b"},
         1,
         "Hello, this is TCtItemSystem TISTEST with param command!\nYour param is\na\nb",
         {}},
        {"OPENCONTAINER", {}, 1, "使用方式: OPENCONTAINER 容器ID", {}},
        {"OPENCONTAINER", {"0x10"}, 1, "", {"container 1 16"}},
        {"CLOSECONTAINER", {"5"}, 1, "", {"container 0 5"}},
        {"CLOSECONTAINER", {}, 1, "使用方式: CLOSECONTAINER 容器ID", {}},
        {"OPENBANK", {"x"}, 1, "", {"bank 1"}},
        {"CLOSEBANK", {}, 1, "", {"bank 0"}},
        {"OPENBACKPACK", {}, 0, "", {}},
        {"openbank", {}, 0, "", {}},
    };
    for (const auto& c : cases)
    {
        Forget();
        GUtString sOut;
        EXPECT_EQ(items.OnParseCommand(0, c.pCommand, (int)c.args.size(), c.args.data(), sOut), c.iResult)
            << c.pCommand;
        // The console shows its texts in the system code page.
        EXPECT_STREQ(sOut.c_str(), SystemText(c.pOut).c_str()) << c.pCommand;
        EXPECT_EQ(Said(), c.calls) << c.pCommand;
    }
    std::deque<GUtString> help;
    items.OnHelpCommand(help);
    ASSERT_EQ(help.size(), 7u);
    EXPECT_STREQ(help[1].c_str(), SystemText("<OPENBACKPACK> 打開背包").c_str());
}

TEST_F(TCtItemSystemMsgTest, TheTestMessageGoesOutOncePerProgram)
{
    // The flag is shared by the whole program, so it is reset here in case an earlier test has
    // used it, and again at the end for the tests that follow.
    TCtItemSystem::ResetTestFlag();
    TestSyncStub login(1, 1);
    TestSyncStub region(TCtItemSystem::kRegionStub, 2);
    items.OnStubConnected(nullptr);
    items.OnStubConnected(&login);
    EXPECT_TRUE(items.sent.empty());
    items.OnStubConnected(&region);
    items.OnStubConnected(&region);
    // A journal of its own, without look, keeps the second item system from reading or arming the
    // fixture's bar.
    Journal elsewhere;
    RecordingItemSystem second(&factory.m_App, elsewhere);
    second.OnStubConnected(&region);
    // Neither the null stub nor the login stub triggers the message. The region stub does so once,
    // and its second connection and the second item system send nothing, since the flag does not
    // belong to one object.
    EXPECT_EQ(items.sent, std::vector<int>{12162});
    EXPECT_TRUE(second.sent.empty());
    TCtItemSystem::ResetTestFlag();
}

TEST_F(TCtItemSystemMsgTest, AnInventoryChangeRefreshesTheShownCraftingScreensAndTheOpenOptionScreen)
{
    // Replaces the open state by a fixed answer and counts the refreshes. m_iResult starts at -1
    // so that a delivered result can be told from none.
    struct Lyric : TCtUiLyric
    {
        explicit Lyric(int bOpen) : TCtUiLyric(GUiColor_Purple, TRUE, FALSE, nullptr), m_bOpen(bOpen) {}
        int IsOpened() const override { return m_bOpen; }
        void RefreshUI() override { ++m_iRefreshes; }
        void OnResultOption(int iResult) override { m_iResult = iResult; }
        int m_bOpen;
        int m_iRefreshes = 0;
        int m_iResult = -1;
    };
    struct Synthesis : TCtUiSynthesis
    {
        Synthesis() : TCtUiSynthesis(1024, 768, GUiColor_Purple, TRUE, FALSE, nullptr) {}
        void RefreshList() override { ++m_iRefreshes; }
        int m_iRefreshes = 0;
    };
    struct CountedRefine : TCtUiRefine
    {
        void ResetList() override { ++m_iItemRefreshes; }
        int m_iItemRefreshes = 0;
    } refine;
    struct CountedRepair : TCtUiNpcRepair
    {
        void ResetList() override { ++m_iItemRefreshes; }
        int m_iItemRefreshes = 0;
    } repair;
    Synthesis synthesis;
    Lyric lyric(TRUE);
    Lyric closedLyric(FALSE);
    // These three screens are refreshed when they are visible, the lyric screen when IsOpened says
    // so; the hidden repair screen is here to show that it is passed over.
    refine.Visible(TRUE, FALSE);
    repair.Visible(FALSE, FALSE);
    synthesis.Visible(TRUE, FALSE);
    refine.m_iItemRefreshes = 0; // showing it reset the list once
    items.screens[TCtItemSystem::kRefineScreen] = &refine;
    items.screens[TCtItemSystem::kNpcRepairScreen] = &repair;
    items.screens[TCtItemSystem::kSynthesisScreen] = &synthesis;
    items.screens[TCtItemSystem::kLyricScreen] = &lyric;
    Insert({Record(11, 300)});
    TIsMsgDeleteItem del;
    del.m_vItemIDs = {11};
    items._M__HandleMsg(&del, nullptr);
    // The insert and the delete each refresh once, which gives 2 for the shown screens and 0 for
    // the hidden one.
    EXPECT_EQ((std::vector<int>{refine.m_iItemRefreshes, repair.m_iItemRefreshes, synthesis.m_iRefreshes,
                                lyric.m_iRefreshes}),
              (std::vector<int>{2, 0, 2, 2}));
    items.screens[TCtItemSystem::kLyricScreen] = &closedLyric;
    Insert({Record(12, 300)});
    EXPECT_EQ(closedLyric.m_iRefreshes, 0);
    // The option reply ends the wait also of a closed screen, and shows the result.
    closedLyric.SetWaitResult(1);
    TIsMsgResultOption result;
    result.m_iResult = 4;
    items._M__HandleMsg(&result, nullptr);
    EXPECT_EQ(closedLyric.GetWaitResult(), 0);
    EXPECT_EQ(closedLyric.m_iResult, 4);
}

namespace
{
// Counts the calls and then runs the real method, so the base class's own handling is exercised
// too.
class SlotRecordingSkill : public TCtUiSkill
{
  public:
    SlotRecordingSkill() : TCtUiSkill(0, 0, FALSE, nullptr) {}
    void RefreshIfLearnedTab() override
    {
        ++m_iSlotRefreshes;
        TCtUiSkill::RefreshIfLearnedTab();
    }
    int m_iSlotRefreshes = 0;
};
} // namespace

TEST_F(TCtItemSystemMsgTest, ASkillSlotItemRedrawsTheSkillScreenWhenThereIsOne)
{
    SlotRecordingSkill skill;
    TIsMsgUseItemResult use;
    use.m_iResult = 0;
    use.m_iUseKind = 5;
    // Sent once before the screen is registered: the message must still be said, and the missing
    // screen must be passed over.
    items._M__HandleMsg(&use, nullptr);
    items.screens[TCtItemSystem::kSkillScreen] = &skill;
    items._M__HandleMsg(&use, nullptr);
    // Only the second message found the screen, hence one refresh against two identical messages.
    EXPECT_EQ(skill.m_iSlotRefreshes, 1);
    EXPECT_EQ(Said(), (Calls{"say add skill slot OK!! 3", "say add skill slot OK!! 3"}));
}
