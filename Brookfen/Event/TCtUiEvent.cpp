/*
 * Draws the event calendar window: event rows on the left, the description and times of the
 * selected row on the right. Refresh builds the rows from the event system's current list and
 * links each to its event and to its content table entry, both only borrowed. Clicks arrive in
 * OnLClick, which selects a row and fills the description, or opens a dialog when a join button
 * was hit. Because rows point into the event list, they must be rebuilt when it changes; OnControl
 * does this while m_bListChanged is set.
 */
#include "Brookfen/Event/TCtUiEvent.h"

#include "Brookfen/Event/TEventContentTable.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Event/TCtUiEventDialog.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTimer.h"

#include <cstdio>

namespace
{
const GUiColor kPurple(255, 0, 255);
const GUiColor kWhite(255, 255, 255);
const GUiColor kBlack(15, 15, 15);
const GUiColor kYellow(250, 240, 130);

GUiFont Font12(const GUiColor& c)
{
    return GUiFont(g_sStandardFont1, 12, 12, 0, 0, c, c, FALSE, FALSE);
}

// A text under a view not created yet is left to that view's Create: a sprite made before its parent's
// would hang under no sprite.
GUiText* MakeText(int x, int y, int w, int h, GUiView* pParent, const GUtString& s, int iAlign,
                  const GUiColor& c)
{
    GUiText* p = new GUiText(x, y, w, h, pParent, s, iAlign, Font12(c), FALSE);
    // The background is filled with the colour that is then keyed out, so only the letters cover
    // what lies beneath.
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
    if (pParent->IsCreated())
        p->Create();
    return p;
}

GUtString Num(int i)
{
    return GUtString(i);
}

// Head and Tail with the same count split a text without loss: "abcde" at 2 gives "ab" and "cde".
// A count of zero or less makes Head empty and Tail the whole text; one past the end does the
// reverse.
GUtString Head(const GUtString& s, int n)
{
    return n <= 0 ? GUtString() : n >= s.Length() ? s : s.SubString(0, n);
}

GUtString Tail(const GUtString& s, int n)
{
    return n <= 0 ? s : n >= s.Length() ? GUtString() : s.SubString(n, s.Length() - n);
}

GUtString S(int iID, const char* pDefault)
{
    return GetEventGameString(iID, GUtString(pDefault));
}
} // namespace

GUtString EventClockText(const TEventTime& t)
{
    char ac[16];
    // The remainders keep each part to two digits, so the buffer is large enough for any input.
    // Hour 9, minute 5 gives "09:05".
    std::snprintf(ac, sizeof ac, "%02d:%02d", t.iHour % 100, t.iMinute % 100);
    return GUtString(ac);
}

GUtString EventDateText(const std::tm& now)
{
    // String ids by weekday, Sunday first. The table has Monday to Saturday at 12 to 17 and Sunday
    // after them at 18, so the weekday cannot simply be added to a base id.
    static const int aiDayString[7] = {18, 12, 13, 14, 15, 16, 17};
    static const char* const apDay[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    // A weekday outside 0 to 6 is treated as Sunday, which keeps both arrays within bounds.
    const int iDay = now.tm_wday >= 0 && now.tm_wday < 7 ? now.tm_wday : 0;
    // tm_mon counts from 0. With the default texts, month 2, day 5 and weekday 2 give "3month5day
    // Tuesday".
    return Num(now.tm_mon + 1) + S(7, "month") + Num(now.tm_mday) + S(8, "day") + " " +
           S(aiDayString[iDay], apDay[iDay]);
}

GUtString EventTimeRangeText(const TEventData& e)
{
    const TEventTime& s = e.Start;
    const TEventTime& t = e.End;
    // Dates appear only for a long-term event whose start and end differ in day or month. Other
    // events show clock times alone, such as "18:00  ~  20:30".
    if (e.iPeriodType == TEventData::PERIOD_LONG_TERM && (s.iDay != t.iDay || s.iMonth != t.iMonth))
        return Num(s.iMonth) + S(7, "month") + Num(s.iDay) + S(8, "day") + Num(s.iHour) + S(9, "hour") +
               Num(s.iMinute) + S(10, "min") + "~" + Num(t.iMonth) + S(7, "month") + Num(t.iDay) +
               S(8, "day") + Num(t.iHour) + S(9, "hour") + Num(t.iMinute) + S(10, "min");
    return EventClockText(s) + "  ~  " + EventClockText(t);
}

GUtString EventPeriodText(int iPeriodType)
{
    switch (iPeriodType)
    {
    case TEventData::PERIOD_LONG_TERM:
        return S(26, "LongTermEvent");
    case TEventData::PERIOD_DAY:
        return S(22, "EveryDay");
    case TEventData::PERIOD_WEEK:
        return S(23, "EveryWeek");
    case TEventData::PERIOD_MONTH:
        return S(24, "EveryMonth");
    case TEventData::PERIOD_HOUR:
        return S(21, "EveryHour");
    // Yearly and unknown periods have no caption.
    default:
        return GUtString();
    }
}

void BreakEventText(const GUtString& sText, int iPixels, int iLines, GUtString* pOut)
{
    // All lines are emptied first, so lines the text does not reach hold nothing from an earlier
    // call.
    for (int i = 0; i < iLines; ++i)
        pOut[i] = GUtString();
    GUtString s = sText;
    int w = GUiSystem::StringWidth(s);
    int k = 0;
    // Width alone stops splitting at the last line, which then takes the rest however long it is.
    // A '^' keeps the loop running even past the last line, so k is checked before each write.
    while ((w > iPixels && k < iLines - 1) || FindStringNoCase(s, "^", 0) != -1)
    {
        int n = GUiSystem::CountCharWithinPixel(s, iPixels);
        // At least one whole character a pass, or a narrow width would never shorten the text.
        if (n <= 0)
            n = static_cast<unsigned char>(s.c_str()[0]) >= 0x81 && s.Length() >= 2 ? 2 : 1;
        if (n > s.Length())
            n = s.Length();
        const GUtString piece = Head(s, n);
        const int e = FindStringNoCase(piece, "^", 0);
        if (e == 0)
        {
            // The '^' ends the current line and is removed. Two in a row therefore leave an empty
            // line between them.
            ++k;
            s = Tail(s, 1);
        }
        else if (e < 0 || e >= piece.Length())
        {
            if (k < iLines)
                pOut[k] = piece;
            s = Tail(s, n);
            ++k;
        }
        else
        {
            if (k < iLines)
                pOut[k] = Head(piece, e);
            // The '^' stays at the front of the rest; the next pass finds it at position 0 and
            // moves on to the next line.
            s = Tail(s, e);
        }
        w = GUiSystem::StringWidth(s);
    }
    // The rest goes on the current line, or is dropped when the breaks have used up all lines.
    if (k < iLines)
        pOut[k] = s;
}

void SetEventCloseSequences(GUiView* pClose)
{
    pClose->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0);
    pClose->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0);
    pClose->SetImageSequence(GUiObject_ST_R_MOUSE_DOWN, 0, 2, 0);
}

// ---------------------------------------------------------------------------------------------------------

GUiCalenderItem::GUiCalenderItem(int iX, int iY, int iW, int iH, GUiView* pParent, int iIndex)
    : GUiView(iX, iY, iW, iH, pParent), m_pJoinTouch(nullptr), m_pJoinText(nullptr), m_iIndex(iIndex),
      m_iRowState(0), m_bStateDirty(true), m_pContent(nullptr), m_pEvent(nullptr)
{
    SetImage("uicontent_big");
    SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0);
    SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 2, 0);
    SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0);
    SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 3, 0);
    SetImageColorKey(kPurple, TRUE);
    SetImageOpaque(0.3f);
    SetMaxImageOpaque(0.3f);
    // Covers the whole row; this is the view whose click OnLClick recognises as choosing the row.
    m_pBackground = new GUiView(0, 0, iW, iH, this);
    m_pBackground->SetImage("uicontent_layer_00");
    m_pBackground->BackgroundColor(kPurple);
    m_pBackground->SetImageColorKey(kPurple, TRUE);
    m_pBackground->Create();
    // One row has room for two layouts: a single time in the middle, or two short captions above
    // and below it. SetEvent fills one and empties the other.
    m_pTimeText = MakeText(11, 14, 100, 12, this, GUtString(), GUiText::ALIGN_LEFT, kWhite);
    m_pLowerText = MakeText(11, 18, 100, 12, this, GUtString(), GUiText::ALIGN_LEFT, kWhite);
    m_pUpperText = MakeText(11, 6, 100, 12, this, GUtString(), GUiText::ALIGN_LEFT, kWhite);
    m_pIcon = new GUiView(51, 1, 34, 34, this);
    m_pIcon->SetImageColorKey(kPurple, TRUE);
    m_pIcon->Create();
    m_pNameText = MakeText(94, 12, 144, 12, this, GUtString(), GUiText::ALIGN_LEFT, kWhite);
    RegisterTickEvent();
}

// Deletes only the views. The event and the content entry belong to the event system and the
// content table.
GUiCalenderItem::~GUiCalenderItem()
{
    delete m_pJoinText;
    delete m_pJoinTouch;
    delete m_pNameText;
    delete m_pIcon;
    delete m_pUpperText;
    delete m_pLowerText;
    delete m_pTimeText;
    delete m_pBackground;
}

// Works out the look from the mouse on each tick: row state 0 outside, 1 under the mouse, 2 with
// the left button held.
int GUiCalenderItem::OnTick(int iTicks)
{
    int iState = GUiObject_ST_IDLE;
    if (!IsMouseIn())
        m_iRowState = 0;
    else if (GUiSystem::IsLMouseDown())
    {
        iState = GUiObject_ST_MOUSE_IN_CHECK;
        m_iRowState = 2;
    }
    else
    {
        iState = GUiObject_ST_MOUSE_IN;
        m_iRowState = 1;
    }
    const GUiSequence& seq = GetImageSequence(iState);
    // A state without an enabled sequence keeps the picture shown before.
    if (seq.IsEnable())
    {
        ImageLoopType(1, seq.FPS(), FALSE);
        ImageClip(seq.Page(), 0, seq.Row());
    }
    m_bStateDirty = false;
    return GUiView::OnTick(iTicks);
}

int GUiCalenderItem::OnMouseIn(const GUiEvent& e)
{
    // Only a row at rest reacts to the mouse entering; in the other states the base class is not
    // told.
    if (m_iRowState != 0)
        return 1;
    m_iRowState = 1;
    return GUiView::OnMouseIn(e);
}

int GUiCalenderItem::OnMouseOut(const GUiEvent& e)
{
    // Leaving with the button held is state 2 and is not handled here; the next tick sets the row
    // back to 0.
    if (m_iRowState != 1)
        return 1;
    m_iRowState = 0;
    return GUiView::OnMouseOut(e);
}

void GUiCalenderItem::SetEvent(TEventData* pEvent)
{
    if (!pEvent)
        return;
    // Stored before the table lookup, so the row knows its event even when the content entry is
    // missing.
    m_pEvent = pEvent;
    TEventContentTable* pTable = g_pCommonData ? g_pCommonData->m_pEventContentTable : nullptr;
    m_pContent =
        pTable ? static_cast<TEventContentTableEntry*>(pTable->FindEntry(pEvent->iContent)) : nullptr;
    // Without a content entry the row stays blank, and OnLClick ignores clicks on it.
    if (!m_pContent)
        return;
    if (pEvent->iPeriodType == TEventData::PERIOD_LONG_TERM)
    {
        m_pUpperText->Text(S(25, "Special"));
        m_pLowerText->Text(S(27, "Event"));
        m_pTimeText->Text(GUtString());
    }
    else
    {
        m_pTimeText->Text(EventClockText(pEvent->Start));
        m_pUpperText->Text(GUtString());
        m_pLowerText->Text(GUtString());
    }
    char acIcon[32];
    // Type 4 uses the image "icon4". The buffer holds the prefix and any int.
    std::snprintf(acIcon, sizeof acIcon, "icon%d", pEvent->iType);
    m_pIcon->SetImage(acIcon);
    m_pNameText->Text(m_pContent->m_saText[1]);
}

// ---------------------------------------------------------------------------------------------------------

GUiEventCalender::GUiEventCalender(int iX, int iY, int iW, int iH, GUiView* pParent)
    : GUiScrollView(iX, iY, iW, iH, pParent), m_pItems{}, m_pNoEventText(nullptr), m_iItemCount(0)
{
}

GUiEventCalender::GUiEventCalender(int iX, int iY, int iW, int iH, GUiView* pParent, BOOL bScrollBar,
                                   BOOL bVertical, const GUiRect& content)
    : GUiScrollView(iX, iY, iW, iH, pParent, bScrollBar, bVertical, content), m_pItems{},
      m_pNoEventText(nullptr), m_iItemCount(0)
{
}

GUiEventCalender::~GUiEventCalender()
{
    _DeleteRows();
}

// Sets each pointer to null after deleting, so it can run again at the next Refresh and once more
// in the destructor.
void GUiEventCalender::_DeleteRows()
{
    for (GUiCalenderItem*& p : m_pItems)
    {
        delete p;
        p = nullptr;
    }
    delete m_pNoEventText;
    m_pNoEventText = nullptr;
}

// Throws away all rows and makes new ones, so a row pointer taken before this call is no longer
// valid. Without an event system the list is left empty, with no "noEvent" text either.
void GUiEventCalender::Refresh(TCtEventSystem* pSystem)
{
    _DeleteRows();
    m_iItemCount = 0;
    ResetScroll();
    if (pSystem)
    {
        const TEventList& list = pSystem->GetEventList();
        // Events beyond EVENT_MAX_ITEMS get no row.
        m_iItemCount = list.size() > EVENT_MAX_ITEMS ? EVENT_MAX_ITEMS : static_cast<int>(list.size());
        if (GUiScrollBar* pBar = ScrollBar())
        {
            pBar->CurValue(0);
            // The scroll step shrinks as the list grows: 5 rows give about 0.18 and a step of 100,
            // 14 rows give exactly 0.5 and a step of 25, and from 21 rows on it is 15.
            const float r = m_iItemCount / 28.0f;
            const int iStep = r < 0.25f ? 100 : r < 0.5f ? 50 : r < 0.75f ? 25 : 15;
            pBar->StepValue(iStep, iStep);
        }
        if (m_iItemCount == 0)
        {
            ContentRect(GUiRect(0, 26, 246, 114));
            m_pNoEventText = MakeText(0, 35, EVENT_CALENDER_SPACE_WIDTH, EVENT_CALENDER_SPACE_HEIGHT, this,
                                      GUtString(), GUiText::ALIGN_CENTER, kWhite);
            m_pNoEventText->Text(S(28, "noEvent"));
            m_pNoEventText->Visible(IsVisible(), TRUE);
        }
        else
        {
            // Rows lie 38 pixels apart and the content gets two spacings more than there are rows.
            // With 10 rows the last starts at 29 + 9 * 38 = 371 and the content reaches 456.
            ContentRect(GUiRect(0, 26, 246, (m_iItemCount + 2) * 38));
            for (int i = 0; i < m_iItemCount; ++i)
            {
                m_pItems[i] = new GUiCalenderItem(0, 29 + 38 * i, EVENT_CALENDER_SPACE_WIDTH,
                                                  EVENT_CALENDER_SPACE_HEIGHT, this, i);
                m_pItems[i]->Create();
                // New rows take over the calendar's visibility, so a refresh while the window is
                // closed does not put rows on the screen.
                m_pItems[i]->Visible(IsVisible(), TRUE);
            }
            // The multimap is walked in key order, so the rows follow the keys and a capped list
            // keeps the lowest ones.
            int j = 0;
            for (auto it = list.begin(); it != list.end() && j < m_iItemCount; ++it, ++j)
                m_pItems[j]->SetEvent(it->second);
        }
    }
    SetLayoutDirty(TRUE);
}

// ---------------------------------------------------------------------------------------------------------

GUiEventDescription::GUiEventDescription(int iX, int iY, int iW, int iH, GUiView* pParent, BOOL bScrollBar,
                                         BOOL bVertical, const GUiRect& content)
    : GUiScrollView(iX, iY, iW, iH, pParent, bScrollBar, bVertical, content)
{
    for (int i = 0; i < EVENT_DESCRIPTION_LINES; ++i)
    {
        m_pLines[i] = MakeText(5, 80 + 20 * i, 220, 12, this, GUtString(), GUiText::ALIGN_CENTER, kWhite);
        m_pLines[i]->Align(GUiText::ALIGN_LEFT);
    }
    m_pTimeText = MakeText(5, 40, 220, 12, this, GUtString(), GUiText::ALIGN_CENTER, kWhite);
    m_pPeriodText = MakeText(45, 60, 150, 12, this, GUtString(), GUiText::ALIGN_CENTER, kWhite);
}

GUiEventDescription::~GUiEventDescription()
{
    for (GUiText* p : m_pLines)
        delete p;
    delete m_pTimeText;
    delete m_pPeriodText;
}

void GUiEventDescription::Clear()
{
    for (GUiText* p : m_pLines)
        p->Text(GUtString());
    m_pTimeText->Text(GUtString());
    m_pPeriodText->Text(GUtString());
}

void GUiEventDescription::SetDescription(const GUtString& sText)
{
    // This empties the time and period texts too, so ShowEventTime has to be called after
    // SetDescription, not before.
    Clear();
    // BreakEventText measures widths through GUiSystem, so the font the lines are drawn in is
    // selected first. Another font would break the lines at the wrong places.
    GUiSystem::Font(Font12(kWhite), TRUE);
    GUtString lines[EVENT_DESCRIPTION_LINES];
    BreakEventText(sText, EVENT_LINE_PIXELS, EVENT_DESCRIPTION_LINES, lines);
    for (int i = 0; i < EVENT_DESCRIPTION_LINES; ++i)
        m_pLines[i]->Text(lines[i]);
}

void GUiEventDescription::ShowEventTime(const TEventData* pEvent)
{
    if (!pEvent)
        return;
    // The times of a null event are not touched, so those shown before remain.
    m_pTimeText->Text(EventTimeRangeText(*pEvent));
    m_pPeriodText->Text(EventPeriodText(pEvent->iPeriodType));
}

// ---------------------------------------------------------------------------------------------------------

TCtUiEvent::TCtUiEvent(int iX, int iY, BOOL, GUiView* pParent)
    : TCtUiBase(iX, iY, 534, 382, GUtString(), kPurple, TRUE, TRUE, pParent),
      m_iSelectedItem(-1), m_bJoined{}, m_bListChanged(true), m_pSelectedContent(nullptr)
{
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, 534, 20));
    // The background goes one layer below the window's own and the frame one above, so the content
    // lies between the two.
    const int L = Layer();
    GUiView* pBack = Own(new GUiView(0, 0, 534, 382, this));
    pBack->SetImage("uiaction_layer_01");
    pBack->BackgroundColor(kPurple);
    pBack->SetImageColorKey(kPurple, TRUE);
    pBack->SetImageOpaque(0.7f);
    pBack->SetMaxImageOpaque(0.7f);
    pBack->SetLayerOffset(L - 1);
    pBack->Create();
    GUiView* pFrame = Own(new GUiView(0, 0, 534, 382, this));
    pFrame->SetImage("uiaction_layer_00");
    pFrame->SetImageColorKey(kPurple, TRUE);
    pFrame->SetLayerOffset(L + 1);
    pFrame->Create();
    Own(MakeText(19, 4, 100, 12, this, S(0, "event calender"), GUiText::ALIGN_LEFT, kBlack))
        ->SetLayerOffset(L + 1);
    // Shows the local date at the moment the window is built.
    m_pDateText = Own(
        MakeText(200, 22, 100, 12, this, EventDateText(*GUtGetLocalTime()), GUiText::ALIGN_LEFT, kYellow));
    m_pCalenderBar = Own(new GUiView(14, 43, EVENT_CALENDER_BAR_WIDTH, EVENT_CALENDER_BAR_HEIGHT, this));
    m_pCalenderBar->SetImage("uiaction_title_line");
    m_pCalenderBar->SetOpaque(0.7f);
    m_pCalenderBar->SetImageColorKey(kPurple, TRUE);
    m_pCalenderBar->Create();
    Own(MakeText(11, 7, 50, 12, m_pCalenderBar, S(1, "time"), GUiText::ALIGN_LEFT, kYellow));
    Own(MakeText(120, 7, 100, 12, m_pCalenderBar, S(2, "items"), GUiText::ALIGN_LEFT, kYellow));
    Own(MakeText(367, 51, 100, 12, this, S(3, "event descriptioon"), GUiText::ALIGN_LEFT, kYellow));
    // Shares its origin with the title bar above; the rows begin 29 pixels further down.
    m_pCalender = Own(new GUiEventCalender(14, 43, EVENT_CALENDER_WIDTH, EVENT_CALENDER_HEIGHT, this, TRUE, TRUE,
                                       GUiRect(0, 26, 246, 1140)));
    m_pCalender->Create();
    m_pDescription = Own(new GUiEventDescription(284, 43, EVENT_DESCRIPTION_WIDTH, EVENT_DESCRIPTION_HEIGHT, this,
                                             TRUE, TRUE, GUiRect(0, 29, 225, 1200)));
    m_pDescription->Create();
    m_pCloseTouch = Own(new GUiTouch(505, 2, 16, 16, this));
    m_pCloseTouch->SetImage("uicmcl00");
    m_pCloseTouch->SetImageColorKey(kPurple, TRUE);
    SetEventCloseSequences(m_pCloseTouch);
    m_pCloseTouch->Create();
    // Sorting comes after the layer offsets have been given out.
    LayerSort();
    RegisterTickEvent();
    // The window starts hidden. This needs m_pCalender, so it has to stay behind the creation of
    // the views.
    OnUiClose();
}

TCtUiEvent::~TCtUiEvent()
{
    // The views this screen made go with it, the last made first; a view left behind stays drawn.
    for (auto it = m_vOwned.rbegin(); it != m_vOwned.rend(); ++it)
        delete *it;
    m_vOwned.clear();
}

int TCtUiEvent::UIOnOffSwitch()
{
    if (IsVisible())
        CloseUi();
    else
        Open();
    return 1;
}

// Rebuilds the rows at each opening, so they match the event list of that moment. The selected
// index and its description stay as they were; OnControl is what resets them.
void TCtUiEvent::Open()
{
    Visible(TRUE, TRUE);
    m_pCalender->Refresh(_GetEventSystem());
    m_pCalender->Visible(TRUE, FALSE);
    m_pDescription->ResetScroll();
    _SetAllRowStates(0);
}

void TCtUiEvent::OnUiClose()
{
    Visible(FALSE, TRUE);
    m_pCalender->Visible(FALSE, FALSE);
}

// Rebuilds the rows like Open but keeps the window shown or hidden as it was.
void TCtUiEvent::ResetUI()
{
    Visible(IsVisible(), TRUE);
    m_pCalender->Refresh(_GetEventSystem());
    m_pCalender->Visible(IsVisible(), FALSE);
    _SetAllRowStates(0);
}

// Does its work once per list change and then clears the flag. The selection is given up because
// the same index may stand for a different event in the new list.
void TCtUiEvent::OnControl(int)
{
    if (!m_bListChanged)
        return;
    // The old row has to be reached before Refresh deletes it.
    if (GUiCalenderItem* p = m_pCalender->GetItem(m_iSelectedItem))
        p->SetRowState(0);
    m_iSelectedItem = -1;
    m_pDescription->Clear();
    m_pCalender->Refresh(_GetEventSystem());
    m_bListChanged = false;
}

int TCtUiEvent::OnKeyDown(BYTE uKey)
{
    if (uKey != 27)
        return 0;
    CloseUi();
    return 1;
}

int TCtUiEvent::OnLClick(GUiObject* pClicked)
{
    if (pClicked == m_pCloseTouch)
    {
        CloseUi();
        return 1;
    }
    for (int i = 0; i < m_pCalender->GetItemCount(); ++i)
    {
        GUiCalenderItem* pRow = m_pCalender->GetItem(i);
        if (!pRow)
            continue;
        const bool bJoin = pRow->m_pJoinTouch && pClicked == pRow->m_pJoinTouch;
        if (!bJoin && pClicked != pRow->m_pBackground)
            continue;
        // A row without content ends the search, and the earlier selection stays.
        if (!pRow->GetContent())
            break;
        m_pSelectedContent = pRow->GetContent();
        // Clicking the selected row again leaves the description and its scroll position alone.
        if (i != m_iSelectedItem)
        {
            m_iSelectedItem = i;
            m_pDescription->SetDescription(m_pSelectedContent->m_saText[2]);
            m_pDescription->ResetScroll();
            m_pDescription->ShowEventTime(pRow->GetEventData());
        }
        if (bJoin)
        {
            // A row not yet joined asks for confirmation with text cell 6, a joined one asks about
            // cancelling with cell 7. The flag goes by row position.
            if (!m_bJoined[i])
            {
                if (auto* p = dynamic_cast<TCtUiEventConfirmDialog*>(
                        _GetScreen(TCTGAMEUISYSTEM_EVENT_CONFIRM_DIALOG)))
                    p->Open(m_pSelectedContent->m_saText[6], this, 1, 0);
            }
            else if (auto* p = dynamic_cast<TCtUiEventCancelDialog*>(
                         _GetScreen(TCTGAMEUISYSTEM_EVENT_CANCEL_DIALOG)))
                p->Open(m_pSelectedContent->m_saText[7], this, 1, 0);
        }
        break;
    }
    return 1;
}

void TCtUiEvent::OnJoinConfirmed()
{
    // The selected index may be -1 by the time the dialog answers, since OnControl resets it on a
    // list change; this relies on GetItem giving null then.
    GUiCalenderItem* pRow = m_pCalender->GetItem(m_iSelectedItem);
    if (!pRow)
        return;
    m_bJoined[m_iSelectedItem] = true;
    // Rows are built without a join caption; there is nothing to relabel then.
    if (pRow->m_pJoinText)
        pRow->m_pJoinText->Text(S(5, "Cancel"));
    pRow->SetRowState(3);
    TCtEventSystem* pSystem = _GetEventSystem();
    // Sends the content table's entry id, not the event's own id. The row is marked as joined
    // before this, without waiting for the server and whatever AcceptEvent returns.
    if (pSystem && m_pSelectedContent)
        pSystem->AcceptEvent(m_pSelectedContent->m_iEntryID);
}

// Changes only the window's own state; no message goes out from here.
void TCtUiEvent::OnJoinCancelled()
{
    GUiCalenderItem* pRow = m_pCalender->GetItem(m_iSelectedItem);
    if (!pRow)
        return;
    m_bJoined[m_iSelectedItem] = false;
    if (pRow->m_pJoinText)
        pRow->m_pJoinText->Text(S(4, "Join"));
    pRow->SetRowState(0);
}

void TCtUiEvent::_SetAllRowStates(int iState)
{
    for (int i = 0; i < m_pCalender->GetItemCount(); ++i)
        if (GUiCalenderItem* p = m_pCalender->GetItem(i))
            p->SetRowState(iState);
}

TCtEventSystem* TCtUiEvent::_GetEventSystem()
{
    // Null while there is no game stage. Refresh accepts that, and OnJoinConfirmed checks it
    // before sending.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetEventSystem() : nullptr;
}

TCtUiBase* TCtUiEvent::_GetScreen(int iID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}
