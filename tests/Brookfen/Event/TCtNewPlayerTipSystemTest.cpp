/*
 * Runs the tip system against a table built from literal rows and records what it sends and which
 * UI calls it makes. A set-data message brings a state text with one digit per table row: 0 is
 * untouched, 1 is seen and 2 is waiting. Levels, region messages and events move matching rows to
 * waiting, and ShowNextTip takes one off that list and marks it seen if it could be shown. Both
 * kinds of change send the whole state text again. SetData has to come first, because the system
 * is inactive until a state in the mode "Past" arrives.
 */
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtNewPlayerTipMsg.h"
#include "KLib/Utility/GUtTable.h"
#include "support/ReportCapture.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;
// The constructor sets this player ID, and the expected payloads below carry it in 25 bits.
const int kOID = 4711;

// T1 to T5 of a row, further picture names after them.
struct Row
{
    const char* pKind;
    const char* pCompare;
    const char* pValue;
    const char* pShow;
    const char* pText;
    std::vector<std::string> vMorePictures;
};

class FakeTips : public TCtNewPlayerTipSystem
{
  public:
    // The base is built before m_Table exists, so the rows are loaded in this body and not through
    // the base constructor.
    explicit FakeTips(const std::vector<Row>& rows) : TCtNewPlayerTipSystem(nullptr)
    {
        std::vector<std::string> cells;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            std::vector<std::string> row = {
                std::to_string(i), "",           rows[i].pKind, rows[i].pCompare, rows[i].pValue,
                rows[i].pShow,     rows[i].pText};
            row.insert(row.end(), rows[i].vMorePictures.begin(), rows[i].vMorePictures.end());
            // A row has 14 cells: its index, an empty one, the five fields and up to seven more
            // pictures. Shorter rows are filled with empty cells, which keeps the flat cell list
            // in step with the row and column counts given to MakeTable.
            row.resize(14);
            cells.insert(cells.end(), row.begin(), row.end());
        }
        std::unique_ptr<GUtTableListData> p(qmtest::MakeTable(0, {static_cast<int>(rows.size()), 14}, cells));
        EXPECT_TRUE(m_Table.LoadTable(p.get()));
        SetPlayerID(kOID);
    }

    // Goes through the message handler as a received message would, so matching against the level
    // and the first sends happen here too. Tests that look only at later effects clear the
    // recorders afterwards.
    void SetData(const char* pState, int iLevel, const char* pMode = "Past", BOOL bEnabled = TRUE)
    {
        TMegSetData d;
        d.m_sState = pState;
        d.m_iLevel = iLevel;
        d.m_sMode = pMode;
        d.m_bEnabled = bEnabled;
        EXPECT_EQ(1, _M__HandleMsg(&d, nullptr));
    }
    // The state texts of the 14227 messages sent, in order.
    std::vector<std::string> States() const
    {
        std::vector<std::string> v;
        for (const GUtString& s : m_vStates)
            v.push_back(s.c_str());
        return v;
    }

    std::vector<std::string> m_vUI;
    // Holds only state updates, while m_vSent holds each message, enable notices included.
    std::vector<GUtString> m_vStates;
    std::vector<Bytes> m_vSent;

  protected:
    const TCtNewPlayerTipTable* _Table() override { return &m_Table; }
    BOOL _Send(GUtMsg* pMsg) override
    {
        if (auto* p = dynamic_cast<TMegUpdateData*>(pMsg))
            m_vStates.push_back(p->m_sState);
        // Packed during the call, so that the recorder keeps bytes and not a pointer to the
        // sender's message.
        m_vSent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }
    GUtString _GameString(int iID) override { return GUtString(("string " + std::to_string(iID)).c_str()); }
    void _SetButtonVisible(bool bShow) override { m_vUI.push_back(bShow ? "button on" : "button off"); }
    // Accepts each name it is given, so a name missing from m_vUI was turned down before this
    // call.
    bool _AddPicture(const GUtString& sName) override
    {
        m_vUI.push_back(std::string("picture ") + sName.c_str());
        return true;
    }
    void _OpenPictures() override { m_vUI.push_back("open pictures"); }
    void _OpenText(const GUtString& sText) override { m_vUI.push_back(std::string("text ") + sText.c_str()); }

  private:
    TCtNewPlayerTipTable m_Table;
};

Bytes UpdateData(const char* pState)
{
    return BitPacker().PutTypeID(14227).PutTypedInt(kOID, 25).PutTypedString(pState).LinkPayload();
}

// Here the one-bit flag comes before the player ID; in UpdateData the ID comes first.
Bytes UpdateEnable(int iEnabled)
{
    return BitPacker().PutTypeID(14228).PutTypedInt(iEnabled, 1).PutTypedInt(kOID, 25).LinkPayload();
}

// Rows 0 to 3 never match a level or message below 99.
std::vector<Row> QuietRows(int n)
{
    return std::vector<Row>(n, Row{"MESSAGE", "EQUAL", "99", "TEXT", "quiet", {}});
}
} // namespace

TEST(TCtNewPlayerTipSystem, StateTextGivesWaitingAndSeenAndASecondOneReplaces)
{
    FakeTips tips(QuietRows(4));
    EXPECT_FALSE(tips.IsActive());
    EXPECT_FALSE(tips.IsTipEnabled());
    TMegSetData d;
    // Position 1 holds 1, so tip 1 is seen; position 3 holds 2, so tip 3 waits.
    d.m_sState = "0102";
    d.m_sMode = "Past";
    d.m_bEnabled = TRUE;
    tips.ApplySetData(d);
    EXPECT_TRUE(tips.IsActive());
    EXPECT_TRUE(tips.IsTipEnabled());
    EXPECT_EQ((std::deque<GUtString>{"3"}), tips.m_vPendingTips);
    EXPECT_EQ((std::deque<GUtString>{"1"}), tips.m_vSeenTips);
    EXPECT_EQ(GUtString("0102"), tips.StateText());
    // The new text has no 2, so tip 3 must leave the waiting list instead of being merged with it.
    d.m_sState = "0100";
    tips.ApplySetData(d);
    EXPECT_EQ(GUtString("0100"), tips.StateText());
    EXPECT_TRUE(tips.m_vPendingTips.empty());
}

TEST(TCtNewPlayerTipSystem, AnotherModeLeavesItInactiveWithItsListsAndSendsNothing)
{
    FakeTips tips({{"LEVEL", "EQUAL", "0", "TEXT", "always", {}}});
    tips.SetData("2", 1);
    tips.m_vSent.clear();
    tips.m_vUI.clear();
    // If this text were applied, its 0 would empty the waiting list. In a mode other than "Past"
    // the lists stay as they were, and tip 0 still waits.
    tips.SetData("0", 1, "Now", FALSE);
    EXPECT_FALSE(tips.IsActive());
    EXPECT_FALSE(tips.IsTipEnabled());
    EXPECT_EQ((std::deque<GUtString>{"0"}), tips.m_vPendingTips);
    tips.SetData("0", 1, "Now", TRUE);
    TMegSendMessageFromRegion region;
    region.m_iValue = 1;
    EXPECT_EQ(1, tips._M__HandleMsg(&region, nullptr));
    // Neither switch may send a notice or touch the button while the system is inactive.
    tips.EnableTips();
    tips.DisableTips();
    EXPECT_TRUE(tips.m_vSent.empty());
    EXPECT_TRUE(tips.m_vUI.empty());
}

TEST(TCtNewPlayerTipSystem, AnAlwaysTipWaitsAtTheFirstMatchingAndShowsFirst)
{
    FakeTips tips({{"MESSAGE", "EQUAL", "5", "TEXT", "five", {}},
                   {"LEVEL", "EQUAL", "0", "TEXT", "always", {}},
                   {"LEVEL", "EQUAL", "7", "TEXT", "seven", {}},
                   {"TRIGGER", "NEVER", "5", "TEXT", "never", {}},
                   {"LEVEL", "LESS", "5", "TEXT", "other comparison", {}}});
    // Level 5 queues row 0, although its kind is MESSAGE, and the LEVEL row with value 0 matches
    // at any level. Row 2 wants 7, and the NEVER and LESS rows stay untouched, so one message
    // carries "22000".
    tips.SetData("00000", 5);
    EXPECT_EQ((std::deque<GUtString>{"0", "1"}), tips.m_vPendingTips);
    // Row 0 was queued first, but the always tip is kept apart as the first to show.
    EXPECT_EQ(GUtString("1"), tips.m_sFirstTip);
    EXPECT_EQ((std::vector<std::string>{"22000"}), tips.States());
    EXPECT_EQ((std::vector<std::string>{"button on"}), tips.m_vUI);

    tips.ShowNextTip();
    tips.ShowNextTip();
    // The button goes off after each tip, even while row 0 still waits. The states follow the same
    // order: row 1 turns to 1 first, then row 0.
    EXPECT_EQ((std::vector<std::string>{"button on", "text always", "button off", "text five", "button off"}),
              tips.m_vUI);
    EXPECT_EQ((std::vector<std::string>{"22000", "21000", "11000"}), tips.States());
    EXPECT_EQ((std::deque<GUtString>{"1", "0"}), tips.m_vSeenTips);
    tips.m_vUI.clear();
    // With nothing waiting the call leaves the UI alone.
    tips.ShowNextTip();
    EXPECT_TRUE(tips.m_vUI.empty());
}

TEST(TCtNewPlayerTipSystem, ShowingTheWaitingTipSendsTheNewStateText)
{
    FakeTips tips(QuietRows(4));
    tips.SetData("0102", 1);
    // The state is sent back after set-data even if no row matched.
    EXPECT_EQ(UpdateData("0102"), tips.m_vSent.at(0));
    tips.ShowNextTip();
    ASSERT_EQ(2u, tips.m_vSent.size());
    EXPECT_EQ(UpdateData("0101"), tips.m_vSent[1]);
    // A second state replaces the list: the text sent keeps the received length.
    tips.SetData("2000", 1);
    EXPECT_EQ((std::vector<std::string>{"0102", "0101", "2000"}), tips.States());
}

TEST(TCtNewPlayerTipSystem, EventsMatchTheirValues)
{
    FakeTips tips({{"MESSAGE", "EQUAL", "-1", "TEXT", "minus one", {}},
                   {"LEVEL", "EQUAL", "7", "TEXT", "seven", {}},
                   {"TRIGGER", "EQUAL", "3", "TEXT", "three", {}}});
    tips.SetData("000", 1);
    EXPECT_TRUE(tips.m_vPendingTips.empty());
    struct
    {
        DWORD uEvent;
        DWORD uArgu1;
        std::deque<GUtString> pending;
    } cases[] = {
        {5, 7, {}}, {3, 3, {"0"}}, {4, 3, {"0"}}, {10028, 3, {"0", "2"}}, {10028, 7, {"0", "2", "1"}}};
    for (const auto& c : cases)
    {
        GUtEvent e(c.uEvent, 1, tips.EventHandlerID());
        e.argu1 = c.uArgu1;
        EXPECT_EQ(0, tips.HandleEvent(&e));
        EXPECT_EQ(c.pending, tips.m_vPendingTips) << c.uEvent << " " << c.uArgu1;
    }
}

TEST(TCtNewPlayerTipSystem, DisablingHidesTheButtonAtOnceAndEnablingShowsItAgain)
{
    FakeTips tips({{"MESSAGE", "EQUAL", "5", "TEXT", "five", {}}});
    tips.SetData("0", 5);
    tips.m_vSent.clear();
    tips.m_vUI.clear();
    tips.DisableTips();
    EXPECT_FALSE(tips.IsTipEnabled());
    EXPECT_EQ((std::vector<std::string>{"button off"}), tips.m_vUI);
    EXPECT_EQ((std::vector<Bytes>{UpdateEnable(0)}), tips.m_vSent);
    // The tip still waits, but while tips are disabled this must not bring the button back.
    tips.ShowButtonIfPending();
    EXPECT_EQ(1u, tips.m_vUI.size());
    // The waiting tip survived the disabling, so enabling shows the button without a new match.
    tips.EnableTips();
    EXPECT_EQ((std::vector<std::string>{"button off", "button on"}), tips.m_vUI);
    EXPECT_EQ((std::vector<Bytes>{UpdateEnable(0), UpdateEnable(1)}), tips.m_vSent);
}

TEST(TCtNewPlayerTipSystem, StateTextsShorterOrLongerThanTheTable)
{
    FakeTips tips({{"MESSAGE", "EQUAL", "9", "TEXT", "a", {}},
                   {"MESSAGE", "EQUAL", "9", "TEXT", "b", {}},
                   {"MESSAGE", "EQUAL", "9", "TEXT", "c", {}}});
    // The missing positions count as untouched: "2" becomes "200" for three rows.
    tips.SetData("2", 1);
    EXPECT_EQ(GUtString("200"), tips.StateText());
    TMegSendMessageFromRegion region;
    region.m_iValue = 9;
    tips._M__HandleMsg(&region, nullptr);
    // Value 9 matches all three rows; row 0 was waiting already and keeps its 2.
    EXPECT_EQ("222", tips.States().back());

    // Positions past the table name no tip and go back unchanged.
    tips.SetData("000212", 1);
    EXPECT_TRUE(tips.m_vPendingTips.empty());
    EXPECT_TRUE(tips.m_vSeenTips.empty());
    tips._M__HandleMsg(&region, nullptr);
    // Rows 0 to 2 turn to 2 and the tail "212" is carried along as received.
    EXPECT_EQ("222212", tips.States().back());
}

TEST(TCtNewPlayerTipSystem, TipsByKind)
{
    struct
    {
        Row row;
        std::vector<std::string> ui;
        // Tells whether the tip counts as seen and is sent; the button goes off either way.
        bool bShown;
    } cases[] = {
        {{"MESSAGE", "EQUAL", "1", "PIC", "p1", {"p2", "", "p3"}},
         {"picture p1", "picture p2", "picture p3", "open pictures"},
         true},
        {{"MESSAGE", "EQUAL", "1", "PIC", "../up", {"a/b", "c\\d", "/abs", ".."}}, {}, false},
        {{"MESSAGE", "EQUAL", "1", "PIC", "", {"ok", "../up"}}, {"picture ok", "open pictures"}, true},
        {{"MESSAGE", "EQUAL", "1", "TEXT", "hello", {}}, {"text hello"}, true},
        {{"MESSAGE", "EQUAL", "1", "TEXT", "", {}}, {}, false},
        {{"MESSAGE", "EQUAL", "1", "TEXT_BY_TABLE", "1141", {}}, {"text string 1141"}, true},
        {{"MESSAGE", "EQUAL", "1", "TEXT_BY_TABLE", "", {}}, {}, false},
        {{"MESSAGE", "EQUAL", "1", "MOVIE", "x", {}}, {}, false},
    };
    // Empty picture names are skipped and names with path parts are refused, and the tip is shown
    // if one usable name is left. An empty text and an unknown kind such as MOVIE fail as a whole.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row.pShow + std::string(" ") + c.row.pText);
        FakeTips tips({c.row});
        // The 2 makes row 0 wait without any event, and level 1 matches the row's value as well.
        tips.SetData("2", 1);
        tips.m_vUI.clear();
        tips.m_vSent.clear();
        qmtest::ReportCapture log;
        tips.ShowNextTip();
        std::vector<std::string> ui = c.ui;
        ui.push_back("button off");
        EXPECT_EQ(ui, tips.m_vUI);
        // A tip that cannot be shown leaves the waiting list without being reported seen.
        EXPECT_TRUE(tips.m_vPendingTips.empty());
        EXPECT_EQ(c.bShown, !tips.m_vSeenTips.empty());
        EXPECT_EQ(c.bShown ? 1u : 0u, tips.m_vSent.size());
        EXPECT_EQ(!c.bShown, log.Contains("cannot be shown"));
    }
}
