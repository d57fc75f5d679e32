#pragma once
// The event calendar window (screen 85): today's date, one row per current event of the event system
// (at most 28, in the system's order) and the time, period and description of the row the player picks.
// Rebuilt when the event system marks its list as changed.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiScrollView.h"
#include "KLib/UI/GUiText.h"

#include <ctime>

#include <vector>

struct TEventData;
struct TEventTime;
class TEventContentTableEntry;
class TCtEventSystem;

enum
{
    EVENT_CALENDER_BAR_WIDTH = 245,
    EVENT_CALENDER_BAR_HEIGHT = 22,
    EVENT_CALENDER_WIDTH = 246,
    EVENT_CALENDER_HEIGHT = 331,
    EVENT_CALENDER_SPACE_WIDTH = 246,
    EVENT_CALENDER_SPACE_HEIGHT = 36,
    EVENT_DESCRIPTION_WIDTH = 225,
    EVENT_DESCRIPTION_HEIGHT = 331,
    EVENT_MAX_ITEMS = 28,
    EVENT_DESCRIPTION_LINES = 100,
    EVENT_LINE_PIXELS = 210,
};

// "HH:MM" of the time's hour and minute.
GUtString EventClockText(const TEventTime& time);
// "5month3day Tuesday" with the default strings.
GUtString EventDateText(const std::tm& now);
// The description's time text of the event.
GUtString EventTimeRangeText(const TEventData& event);
// The label of the period type; empty for yearly and unknown types.
GUtString EventPeriodText(int iPeriodType);
// Breaks the text into at most iLines lines of iPixels in the UI system's current font; "^" ends a line.
// Each pass takes at least one character, so a text the width cannot hold still ends.
void BreakEventText(const GUtString& sText, int iPixels, int iLines, GUtString* pOut);
// The event screens' close box: rows 0, 1 and 2 of its image idle, under the mouse and right-pressed.
void SetEventCloseSequences(GUiView* pClose);

class GUiCalenderItem : public GUiView
{
  public:
    GUiCalenderItem(int iX, int iY, int iW, int iH, GUiView* pParent, int iIndex);
    ~GUiCalenderItem() override;

    void SetEvent(TEventData* pEvent);
    void SetRowState(int iState)
    {
        m_iRowState = iState;
        m_bStateDirty = true;
    }
    int GetRowState() const { return m_iRowState; }
    TEventContentTableEntry* GetContent() const { return m_pContent; }
    TEventData* GetEventData() const { return m_pEvent; }
    int GetIndex() const { return m_iIndex; }
    bool IsStateDirty() const { return m_bStateDirty; }

    // The row's image follows the mouse every tick: row 0 idle, row 2 under the mouse, row 1 pressed.
    int OnTick(int iTicks) override;
    int OnMouseIn(const GUiEvent& e) override;
    int OnMouseOut(const GUiEvent& e) override;

    GUiView* m_pBackground;
    GUiText* m_pTimeText;
    GUiText* m_pUpperText;
    GUiText* m_pLowerText;
    GUiView* m_pIcon;
    GUiText* m_pNameText;
    // The join button and its caption: rows are built without them.
    GUiView* m_pJoinTouch;
    GUiText* m_pJoinText;

  private:
    int m_iIndex;
    int m_iRowState;
    bool m_bStateDirty;
    TEventContentTableEntry* m_pContent;
    TEventData* m_pEvent;
};

class GUiEventCalender : public GUiScrollView
{
  public:
    GUiEventCalender(int iX, int iY, int iW, int iH, GUiView* pParent);
    GUiEventCalender(int iX, int iY, int iW, int iH, GUiView* pParent, BOOL bScrollBar, BOOL bVertical,
                     const GUiRect& content);
    ~GUiEventCalender() override;

    // Rebuilds the rows from the event system's current list (none without a system).
    void Refresh(TCtEventSystem* pSystem);
    int GetItemCount() const { return m_iItemCount; }
    GUiCalenderItem* GetItem(int i) const { return i >= 0 && i < EVENT_MAX_ITEMS ? m_pItems[i] : nullptr; }
    GUiText* GetNoEventText() const { return m_pNoEventText; }

  private:
    void _DeleteRows();

    GUiCalenderItem* m_pItems[EVENT_MAX_ITEMS];
    GUiText* m_pNoEventText;
    int m_iItemCount;
};

class GUiEventDescription : public GUiScrollView
{
  public:
    GUiEventDescription(int iX, int iY, int iW, int iH, GUiView* pParent, BOOL bScrollBar, BOOL bVertical,
                        const GUiRect& content);
    ~GUiEventDescription() override;

    void SetDescription(const GUtString& sText);
    void ShowEventTime(const TEventData* pEvent);
    void Clear();

    const GUtString& GetLine(int i) const { return m_pLines[i]->Text(); }
    const GUtString& GetTimeText() const { return m_pTimeText->Text(); }
    const GUtString& GetPeriodText() const { return m_pPeriodText->Text(); }

  private:
    GUiText* m_pLines[EVENT_DESCRIPTION_LINES];
    GUiText* m_pTimeText;
    GUiText* m_pPeriodText;
};

class TCtUiEvent : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    TCtUiEvent(int iX, int iY, BOOL bMovable, GUiView* pParent);
    ~TCtUiEvent() override;

    int OnLClick(GUiObject* pClicked) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return "UiSkill"; }
    int OnKeyDown(BYTE uKey) override;
    // The calendar asks no question of its own.
    void OnCancel() override {}
    void ResetUI() override;
    int UIOnOffSwitch() override;
    void OnUiClose() override;
    // The calendar shows and hides at once, without fading.
    void FadeIn(float, float, BOOL) override {}
    void FadeOut(float, float, BOOL) override {}

    void Open();
    void SetEventListChanged(bool bChanged) { m_bListChanged = bChanged; }
    bool IsEventListChanged() const { return m_bListChanged; }
    void OnJoinConfirmed();
    void OnJoinCancelled();

    GUiEventCalender* GetCalender() const { return m_pCalender; }
    GUiEventDescription* GetDescription() const { return m_pDescription; }
    const GUtString& GetDateText() const { return m_pDateText->Text(); }
    int GetSelectedItem() const { return m_iSelectedItem; }
    GUiView* CloseButton() const { return m_pCloseTouch; }
    bool IsJoined(int i) const { return i >= 0 && i < EVENT_MAX_ITEMS && m_bJoined[i]; }

  protected:
    // Reaching the stage; tests replace these.
    virtual TCtEventSystem* _GetEventSystem();
    virtual TCtUiBase* _GetScreen(int iID);

  private:
    void _SetAllRowStates(int iState);

    GUiText* m_pDateText;
    GUiView* m_pCalenderBar;
    GUiEventCalender* m_pCalender;
    GUiEventDescription* m_pDescription;
    GUiView* m_pCloseTouch;
    int m_iSelectedItem;
    bool m_bJoined[EVENT_MAX_ITEMS];
    bool m_bListChanged;
    TEventContentTableEntry* m_pSelectedContent;

    template <class T> T* Own(T* p)
    {
        m_vOwned.push_back(p);
        return p;
    }
    std::vector<GUiView*> m_vOwned;
};
