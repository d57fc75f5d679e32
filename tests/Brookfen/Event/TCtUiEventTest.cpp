/*
 * Tests the event window with its calendar rows and description, the confirm and cancel dialogs,
 * and the text helpers they use. Events enter the event system as update messages, a finishing
 * message closes the list, and OnControl(1) on the window then builds the rows. A click on a row's
 * background selects it and fills the description. A dialog is opened for a window and, on OK,
 * changes the joined mark of that window's row; the messages sent are recorded as bytes. The
 * fixture points global data and the screen size at its own values and puts them back afterwards.
 */
#include "Brookfen/Event/TCtUiEvent.h"

#include "Brookfen/Event/TEventContentTable.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Event/TCtUiEventDialog.h"
#include "KLib/UI/GUiSystem.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

class TestContentTable : public TEventContentTable
{
  public:
    void Add(int iID, const char* pName, const char* pDescription, const char* pConfirm, const char* pCancel)
    {
        auto* p = new TEventContentTableEntry;
        // This is the number an event names in m_iContent; an event with a number not added here
        // has no texts.
        p->m_iEntryID = iID;
        p->m_saText[1] = pName;
        p->m_saText[2] = pDescription;
        p->m_saText[6] = pConfirm;
        p->m_saText[7] = pCancel;
        _Insert(p, "");
    }
};

class RecordingEventSystem : public TCtEventSystem
{
  public:
    explicit RecordingEventSystem(GDsApp* pApp) : TCtEventSystem(pApp) {}
    std::vector<std::vector<unsigned char>> m_Sent;

    // Uses the receive handler, so the list is built as it is from the network. Period 0 gives a
    // long-term row, and period 1 a row with its start time.
    void AddEvent(int iID, int iPeriod, int iHour, int iMinute, int iContent)
    {
        CEventMsgUpdateEvent msg;
        msg.m_iID = iID;
        msg.m_iType = 2;
        msg.m_iContent = iContent;
        msg.m_iPeriodType = iPeriod;
        msg.m_Start.iHour = iHour;
        msg.m_Start.iMinute = iMinute;
        _OnReceiveUpdateEventMsg(&msg, GUtMsgSource());
    }
    // Call after the last AddEvent and before the window reads the list. Events added after it
    // start a new list.
    void FinishList()
    {
        CEventMsgUpdateEventFinished msg;
        _OnReceiveUpdateEventFinishedMsg(&msg, GUtMsgSource());
    }

  protected:
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }
    // Keeps the system from reaching any real screen.
    TCtUiBase* _GetScreen(int) override { return nullptr; }
};

class TestEventWindow : public TCtUiEvent
{
  public:
    // m_pSystem is set only after the base constructor has run, so the window can read the event
    // list only later. That is why the tests call OnControl(1) after building it.
    TestEventWindow(TCtEventSystem* pSystem, GUiView* pParent)
        : TCtUiEvent(0, 0, TRUE, pParent), m_pSystem(pSystem)
    {
    }
    TCtEventSystem* m_pSystem;
    int m_iCancels = 0;
    // Only counts, which lets a test see which window a dialog has told of a cancel.
    void OnCancel() override { ++m_iCancels; }

  protected:
    TCtEventSystem* _GetEventSystem() override { return m_pSystem; }
    TCtUiBase* _GetScreen(int) override { return nullptr; }
};

class EventWindowTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture is set up first and taken down last, so the UI is there as long as the
        // replaced globals are in use.
        UiFixture::SetUp();
        m_pSavedData = g_pCommonData;
        g_pCommonData = &m_Data;
        m_pSavedTable = m_Data.m_pEventContentTable;
        m_Data.m_pEventContentTable = &m_Table;
        m_iSavedX = g_iResolutionX;
        m_iSavedY = g_iResolutionY;
        // The dialogs are centred on this size, so the positions expected below depend on it.
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        // A ^ ends a line, so "a^^b" has an empty second line.
        m_Table.Add(1, "Hunt", "a^^b", "Join?^now", "Leave^it^later");
        m_Table.Add(2, "Race", "short", "ok", "no");
    }
    void TearDown() override
    {
        // m_Table is destroyed before m_Data, because members go in reverse order. Without this
        // m_Data would be left pointing at a dead table.
        m_Data.m_pEventContentTable = m_pSavedTable;
        g_pCommonData = m_pSavedData;
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
    TEventContentTable* m_pSavedTable = nullptr;
    TestContentTable m_Table;
    int m_iSavedX = 0, m_iSavedY = 0;
    // Must stay above m_System, which takes its address on construction.
    GDsApp m_App{FALSE, 30};
    RecordingEventSystem m_System{&m_App};
};

} // namespace

TEST_F(EventWindowTest, TheWindowLeavesNoViewBehind)
{
    const size_t uBefore = GUiObject::LiveObjects().size();
    {
        TestEventWindow window(&m_System, nullptr);
        EXPECT_GT(GUiObject::LiveObjects().size(), uBefore + 10);
    }
    EXPECT_EQ(uBefore, GUiObject::LiveObjects().size());
}

// The description's texts are created with the description, after it: a text's sprite made before its
// parent's would hang under no sprite, and the toolkit warns of it.
TEST_F(EventWindowTest, TheDescriptionCreatesItsTextsAfterItself)
{
    // Has to exist before the window, since the warning would come while the window is being
    // built.
    LogCapture log;
    TestEventWindow window(&m_System, nullptr);
    EXPECT_FALSE(log.Saw("Child Obj. can't Create sprite beofre than parent Obj."));
    GUiEventDescription* pDescription = window.GetDescription();
    ASSERT_NE(nullptr, pDescription);
    int iTexts = 0;
    for (GUiObject* pChild : pDescription->Children())
        if (dynamic_cast<GUiText*>(pChild))
        {
            ++iTexts;
            EXPECT_TRUE(pChild->IsCreated());
        }
    // One text for each description line and two more.
    EXPECT_EQ(EVENT_DESCRIPTION_LINES + 2, iTexts);
}

TEST_F(EventWindowTest, AnEmptyListShowsNoEventAndTheLargestStep)
{
    TestEventWindow window(&m_System, nullptr);
    // No event was added and no list finished, so this is the window's state before any data
    // arrives.
    window.OnControl(1);
    GUiEventCalender* pList = window.GetCalender();
    EXPECT_EQ(pList->GetItemCount(), 0);
    ASSERT_NE(pList->GetNoEventText(), nullptr);
    EXPECT_STREQ(pList->GetNoEventText()->Text().c_str(), "noEvent");
    EXPECT_EQ(pList->GetNoEventText()->LY(), 35);
    ASSERT_NE(pList->ScrollBar(), nullptr);
    EXPECT_EQ(pList->ScrollBar()->StepValue(), 100);
    EXPECT_FALSE(window.IsEventListChanged());
}

TEST_F(EventWindowTest, RowCountAndScrollStepFollowTheList)
{
    struct Case
    {
        int iEvents, iRows, iStep;
    } cases[] = {{29, 28, 15}, {7, 7, 50}, {6, 6, 100}, {14, 14, 25}, {21, 21, 15}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iEvents);
        // All cases share one event system, so the seven events of the second case must replace
        // the 29 of the first.
        for (int i = 0; i < c.iEvents; ++i)
            m_System.AddEvent(i + 1, 1, 8, 0, 2);
        m_System.FinishList();
        TestEventWindow window(&m_System, nullptr);
        window.OnControl(1);
        GUiEventCalender* pList = window.GetCalender();
        EXPECT_EQ(pList->GetItemCount(), c.iRows);
        EXPECT_EQ(pList->ScrollBar()->StepValue(), c.iStep);
        // Rows are 38 apart and the content is two rows taller than the list: 28 rows give 30 * 38
        // = 1140.
        EXPECT_EQ(pList->ContentRect().BottomRight().Y(), (c.iRows + 2) * 38);
        for (int i = 0; i < c.iRows; ++i)
            EXPECT_EQ(pList->GetItem(i)->LY(), 29 + 38 * i);
        // An index one past the last row gives null, not a stale row.
        EXPECT_EQ(pList->GetItem(c.iRows), nullptr);
    }
}

TEST_F(EventWindowTest, RowsShowTimeOrLongTermLinesAndTheName)
{
    // Rows keep the order of arrival, so event 1 becomes item 0.
    m_System.AddEvent(1, 0, 10, 0, 1);
    m_System.AddEvent(2, 1, 9, 5, 2);
    m_System.AddEvent(3, 1, 12, 0, 99); // no content row
    m_System.FinishList();
    TestEventWindow window(&m_System, nullptr);
    window.OnControl(1);
    GUiCalenderItem* pLong = window.GetCalender()->GetItem(0);
    GUiCalenderItem* pDaily = window.GetCalender()->GetItem(1);
    // A long-term event fills the upper and lower text and leaves the time empty; a timed one does
    // the reverse.
    EXPECT_STREQ(pLong->m_pUpperText->Text().c_str(), "Special");
    EXPECT_STREQ(pLong->m_pLowerText->Text().c_str(), "Event");
    EXPECT_TRUE(pLong->m_pTimeText->Text().IsEmpty());
    EXPECT_STREQ(pLong->m_pNameText->Text().c_str(), "Hunt");
    EXPECT_STREQ(pDaily->m_pTimeText->Text().c_str(), "09:05");
    EXPECT_TRUE(pDaily->m_pUpperText->Text().IsEmpty());
    EXPECT_EQ(pLong->m_pJoinTouch, nullptr);

    // A row without a content row cannot be selected.
    window.OnLClick(window.GetCalender()->GetItem(2)->m_pBackground);
    // -1 means that no row is selected.
    EXPECT_EQ(window.GetSelectedItem(), -1);
    window.OnLClick(pLong->m_pBackground);
    EXPECT_EQ(window.GetSelectedItem(), 0);
    GUiEventDescription* pText = window.GetDescription();
    // The description of entry 1 is "a^^b", and its empty middle part keeps a line of its own.
    EXPECT_STREQ(pText->GetLine(0).c_str(), "a");
    EXPECT_TRUE(pText->GetLine(1).IsEmpty());
    EXPECT_STREQ(pText->GetLine(2).c_str(), "b");
    EXPECT_STREQ(pText->GetPeriodText().c_str(), "LongTermEvent");
}

TEST(EventWindowTextTest, TimesDatesAndPeriods)
{
    TEventData e;
    e.iPeriodType = 0;
    e.Start.iMonth = 5;
    e.Start.iDay = 3;
    e.Start.iHour = 10;
    e.End.iMonth = 5;
    e.End.iDay = 7;
    e.End.iHour = 18;
    e.End.iMinute = 30;
    // Start and end fall on different days, so both dates are written out. Minutes are not padded
    // here, hence "0min".
    EXPECT_STREQ(EventTimeRangeText(e).c_str(), "5month3day10hour0min~5month7day18hour30min");
    // With both ends on 3 May the date is dropped and only padded times remain.
    e.End.iDay = 3;
    EXPECT_STREQ(EventTimeRangeText(e).c_str(), "10:00  ~  18:30");
    std::tm now{};
    // tm_mon counts from 0, so 4 is the fifth month; tm_wday counts from Sunday as 0, so 2 is
    // Tuesday.
    now.tm_mon = 4;
    now.tm_mday = 3;
    now.tm_wday = 2;
    EXPECT_STREQ(EventDateText(now).c_str(), "5month3day Tuesday");
    // A period type without a text gives an empty string.
    EXPECT_TRUE(EventPeriodText(4).IsEmpty());
    EXPECT_STREQ(EventPeriodText(5).c_str(), "EveryHour");
}

TEST_F(EventWindowTest, LineBreakerKeepsWidthAndAlwaysEnds)
{
    // StringWidth measures with the current font, so the font must be set before iChar is taken.
    GUiSystem::Font(GUiFont(g_sStandardFont1, 12, 12), TRUE);
    const int iChar = GUiSystem::StringWidth("a");
    ASSERT_GT(iChar, 0);
    // Meant to run a little past two lines: with a character width of 6 this is 420 / 6 + 3 = 73
    // characters, or 35, 35 and 3 if x is as wide as a.
    const std::string sLong(2 * 210 / iChar + 3, 'x');
    GUtString lines[5];
    BreakEventText(sLong.c_str(), 210, 5, lines);
    EXPECT_LE(GUiSystem::StringWidth(lines[0]), 210);
    // The three lengths add up to the input, so no character is lost or doubled at a break.
    EXPECT_EQ(lines[0].Length() + lines[1].Length() + lines[2].Length(), static_cast<int>(sLong.size()));
    // A width no character fits in still takes a character each pass.
    BreakEventText("ab^c", 0, 5, lines);
    EXPECT_STREQ(lines[0].c_str(), "a");
    // Seven parts go into five lines; f and g are dropped and nothing is written past the array.
    BreakEventText("a^b^c^d^e^f^g", 210, 5, lines);
    EXPECT_STREQ(lines[4].c_str(), "e");
}

TEST_F(EventWindowTest, DialogsSitCentredAndSplitTheirTexts)
{
    TCtUiEventConfirmDialog confirm(232, 176, nullptr);
    TCtUiEventCancelDialog cancel(232, 176, nullptr);
    // (800 - 232) / 2 = 284 and (600 - 176) / 2 = 212.
    EXPECT_EQ(confirm.LX(), 284);
    EXPECT_EQ(confirm.LY(), 212);
    EXPECT_FALSE(confirm.IsVisible());
    TestEventWindow window(&m_System, nullptr);
    struct Case
    {
        const char* pText;
        std::vector<std::string> lines;
    } cases[] = {
        {"a^b^c", {"a", "b", "", "", ""}},
        {"a^b^c^", {"a", "b", "c", "", ""}},
        {"1^2^3^4^5^6^", {"1", "2", "3", "4", "5"}},
        {"plain", {"", "", "", "", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pText);
        cancel.Open(c.pText, &window, 1, 0);
        std::vector<std::string> got;
        for (int i = 0; i < 5; ++i)
            got.push_back(cancel.GetLine(i).c_str());
        // All five lines are compared, so text left from the case before would show: "plain"
        // follows a case that filled each line.
        EXPECT_EQ(got, c.lines);
        cancel.OnUiClose();
    }
    // Unlike the cancel dialog, the confirm dialog also keeps the part after the last ^.
    confirm.Open("one^two^three", &window, 1, 0);
    EXPECT_STREQ(confirm.GetLine(2).c_str(), "three");
    EXPECT_TRUE(confirm.IsVisible());
    EXPECT_EQ(GUiSystem::Modal(), &confirm);
    // Key 27 is Esc. It hides the dialog and also drops the requester, so no pointer to the window
    // is kept.
    EXPECT_EQ(confirm.OnKeyDown(27), 1);
    EXPECT_FALSE(confirm.IsVisible());
    EXPECT_EQ(confirm.GetRequester(), nullptr);
}

TEST_F(EventWindowTest, ConfirmOkMarksTheRowAndSendsTheSignUp)
{
    m_System.AddEvent(1, 0, 10, 0, 1);
    m_System.FinishList();
    TestEventWindow window(&m_System, nullptr);
    window.OnControl(1);
    window.OnLClick(window.GetCalender()->GetItem(0)->m_pBackground);
    TCtUiEventConfirmDialog confirm(232, 176, nullptr);
    TestEventWindow other(&m_System, nullptr);
    confirm.Open("x", &other, 1, 0);
    // Opening for a second window while the first still waits cancels the first one, and only that
    // one.
    confirm.Open("Join?^now", &window, 1, 0);
    EXPECT_EQ(other.m_iCancels, 1);
    EXPECT_EQ(window.m_iCancels, 0);
    // The cancel button changes nothing.
    confirm.OnLClick(confirm.CancelButton());
    EXPECT_FALSE(window.IsJoined(0));
    EXPECT_TRUE(m_System.m_Sent.empty());

    confirm.Open("Join?^now", &window, 1, 0);
    // OK marks the row as joined, puts it in row state 3 and sends one sign-up, with 1 in eight
    // bits and 0 in sixteen.
    EXPECT_EQ(confirm.OnLClick(confirm.OKButton()), 1);
    EXPECT_TRUE(window.IsJoined(0));
    EXPECT_EQ(window.GetCalender()->GetItem(0)->GetRowState(), 3);
    ASSERT_EQ(m_System.m_Sent.size(), 1u);
    EXPECT_EQ(m_System.m_Sent[0], BitPacker().PutTypeID(14355).Put(1, 8).Put(0, 16).LinkPayload());
    EXPECT_FALSE(confirm.IsVisible());

    TCtUiEventCancelDialog cancel(232, 176, nullptr);
    cancel.Open("Leave^", &window, 1, 0);
    // Leaving only clears the mark; the count of sent messages stays at one.
    cancel.OnLClick(cancel.OKButton());
    EXPECT_FALSE(window.IsJoined(0));
    EXPECT_EQ(m_System.m_Sent.size(), 1u);
}

TEST_F(EventWindowTest, EscClosesTheWindowAndOtherKeysPass)
{
    TestEventWindow window(&m_System, nullptr);
    EXPECT_FALSE(window.IsVisible());
    window.UIOnOffSwitch();
    EXPECT_TRUE(window.IsVisible());
    // 0 lets the key pass on to others, while 1 for Esc marks it as handled.
    EXPECT_EQ(window.OnKeyDown('A'), 0);
    EXPECT_EQ(window.OnKeyDown(27), 1);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_STREQ(window.UiName().c_str(), "UiSkill");
}

TEST_F(EventWindowTest, ARowsImageFollowsTheMouseOnEachTick)
{
    // Four 36-pixel image rows: idle, pressed, under the mouse, joined.
    TempFolder folder;
    folder.Write("uicontent_big.bmp",
                 qmtest::BmpFile(246, 144, 24, {}, std::vector<uint8_t>(246 * 144 * 3, 0x30), 0, true));
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    // Set before Create, so that the row finds its image in the temporary folder.
    world.SetImagePath(folder.Path().c_str());
    // Covers x 10 to 255 and y 10 to 45, which makes (255, 45) its last pixel inside and (300, 20)
    // a miss to the right.
    GUiCalenderItem row(10, 10, 246, 36, nullptr, 0);
    row.Create();
    int iPages = 0, iColumns = 0, iRows = 0;
    row.GetClipAmount(&iPages, &iColumns, &iRows);
    ASSERT_EQ(4, iRows);
    struct Case
    {
        int iX, iY;
        BOOL bLDown;
        int iImageRow, iRowState;
    } cases[] = {
        {20, 20, FALSE, 2, 1},
        {20, 20, TRUE, 1, 2},
        {500, 500, TRUE, 0, 0},
        {255, 45, FALSE, 2, 1},
        {300, 20, FALSE, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iX << "," << c.iY << " " << c.bLDown);
        // Starting from state 3 makes the row dirty and keeps a result of the previous case from
        // passing for a new one; the tick works out the state from the mouse alone.
        row.SetRowState(3);
        EXPECT_TRUE(row.IsStateDirty());
        GUiSystem::LastMousePosition(GUiPoint(c.iX, c.iY));
        GUiSystem::LMouseDown(c.bLDown);
        row.OnTick(1);
        int iPage = -1, iColumn = -1, iRow = -1;
        row.GetClip(&iPage, &iColumn, &iRow);
        EXPECT_EQ(c.iImageRow, iRow);
        EXPECT_EQ(c.iRowState, row.GetRowState());
        EXPECT_EQ(1, row.GetImageLoopType());
        EXPECT_FALSE(row.IsStateDirty());
    }
    // The button state belongs to GUiSystem and not to the row, so it is released here.
    GUiSystem::LMouseDown(FALSE);

    // The mouse notices pass on only from the matching state.
    row.SetRowState(2);
    EXPECT_EQ(1, row.OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN)));
    EXPECT_EQ(2, row.GetRowState());
    row.SetRowState(0);
    row.OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN));
    EXPECT_EQ(1, row.GetRowState());
    row.OnMouseOut(GUiEvent(GUIEVENT_MOUSE_OUT));
    EXPECT_EQ(0, row.GetRowState());
    row.SetRowState(3);
    EXPECT_EQ(1, row.OnMouseOut(GUiEvent(GUIEVENT_MOUSE_OUT)));
    EXPECT_EQ(3, row.GetRowState());
}

TEST_F(EventWindowTest, ButtonsAndRowsCarryTheirStateImages)
{
    TestEventWindow window(&m_System, nullptr);
    TCtUiEventConfirmDialog confirm(232, 176, nullptr);
    TCtUiEventCancelDialog cancel(232, 176, nullptr);
    GUiCalenderItem row(0, 0, 246, 36, nullptr, 0);
    struct Case
    {
        const char* pName;
        GUiView* pView;
        std::vector<int> rows; // image row per state 0-7, -1 for no sequence
    } cases[] = {
        {"window close", window.CloseButton(), {0, -1, 1, -1, -1, -1, 2, -1}},
        {"confirm close", confirm.CloseButton(), {0, -1, 1, -1, -1, -1, 2, -1}},
        {"confirm OK", confirm.OKButton(), {0, -1, 1, 2, -1, -1, -1, -1}},
        {"confirm cancel", confirm.CancelButton(), {0, -1, 1, 2, -1, -1, -1, -1}},
        {"cancel OK", cancel.OKButton(), {0, -1, 1, 2, -1, -1, -1, -1}},
        {"cancel close", cancel.CloseButton(), {0, -1, 1, -1, -1, -1, 2, -1}},
        {"row", &row, {0, 3, 2, 1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        ASSERT_NE(nullptr, c.pView);
        // All eight states are checked, so a sequence set for a state listed as -1 fails too.
        for (int iState = 0; iState < 8; ++iState)
        {
            const GUiSequence& seq = c.pView->GetImageSequence(iState);
            EXPECT_EQ(c.rows[iState] >= 0, (bool)seq.IsEnable()) << iState;
            // A state without a sequence has no image row to compare.
            if (c.rows[iState] < 0)
                continue;
            EXPECT_EQ(c.rows[iState], seq.Row()) << iState;
            EXPECT_EQ(0, seq.Page()) << iState;
            // Zero frames per second means a still image, so only the state changes the picture.
            EXPECT_EQ(0.0f, seq.FPS()) << iState;
        }
    }
}
