/*
 * Declares three screens that share their tab handling through TCtGuildTabs and take their
 * contents from one guild system. Each refreshes on opening if its data was marked as outdated,
 * and leaves for another screen through SwitchTab. The member and bulletin screens write the
 * chosen tab back to the information screen, whose UIOnOffSwitch later toggles the screen of that
 * tab. Controls are built once in the constructors, and later calls just change their texts, fonts
 * and visibility.
 */
#pragma once
// The second guild kind's screens: information (screen 18), members (19) and bulletin (20), one tab bar
// among them. The information screen keeps the group's current tab and the second kind's guild key.
#include "Brookfen/Ui/Social/TCtGuildBulletinViews.h"
#include "Brookfen/Ui/Social/TCtGuildMemberPage.h"
#include "Brookfen/Ui/Social/TCtGuildTabs.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiIMEEdit;
class GUiText;
class GUiTouch;

class TCtUiNGuildInfo : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 18,
        UI_NGUILD_INFO_WIDTH = 448,
        UI_NGUILD_INFO_HEIGHT = 162,
        kRows = 6,
        // Row index of the redoubt, the last of the six rows and the one with a button and an edit
        // box laid over its value.
        NGUILD_REDOUBT = 5,
        kRedoubtBytes = 16,
    };
    TCtUiNGuildInfo(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    explicit TCtUiNGuildInfo(GUiView* pParent) : TCtUiNGuildInfo(GUiColor_Purple, TRUE, TRUE, pParent) {}
    ~TCtUiNGuildInfo() override;

    int OnLClick(GUiObject* pChild) override;
    int OnKeyDown(BYTE uKey) override;
    int UIOnOffSwitch() override;
    void OnUiOpen() override;
    void OnUiClose() override;

    virtual void RefreshGuildInfo();
    // While the flag is set, an opening of this screen reads the guild data again before the tabs
    // are shown.
    virtual void SetRefreshPending(bool b) { m_bRefreshPending = b; }
    bool IsRefreshPending() const { return m_bRefreshPending; }
    void SwitchTab(int iTab);
    int GetCurrentTab() const { return m_iCurrentTab; }
    // The other two screens call this when they switch tabs, so that the next on/off switch goes
    // to the tab last used.
    void SetCurrentTab(int i) { m_iCurrentTab = i; }

    GUiText* Label(int i) const { return i >= 0 && i < kRows ? m_apLabel[i] : nullptr; }
    GUiText* Value(int i) const { return i >= 0 && i < kRows ? m_apValue[i] : nullptr; }
    GUiTouch* FirstKindButton() const { return m_pFirstKind; }
    GUiTouch* RedoubtButton() const { return m_pRedoubtButton; }
    GUiIMEEdit* RedoubtEdit() const { return m_pRedoubtEdit; }
    GUiTouch* CloseButton() const { return m_pClose; }
    GUiTouch* Tab(int i) const { return m_Tabs.Tab(i); }

  private:
    TCtUiBase* _Screen(int iID) const { return TCtGuildTabs::Screen(*this, iID); }
    // An edit left without Enter gives the redoubt its text back.
    void _AbandonRedoubtEdit();

    int m_iCurrentTab = 0;
    bool m_bRefreshPending = false;
    // Between a leader's redoubt click and Enter (or leaving).
    bool m_bEditing = false;
    // A refresh during an edit writes the new text here, not into the hidden row.
    GUtString m_sRedoubtBeforeEdit;
    TCtGuildTabs m_Tabs;
    // Holds the controls the destructor releases together with the tabs. The named pointers below
    // point to the same objects and must not be deleted on their own; a new control has to be
    // added here too.
    std::vector<GUiView*> m_Owned;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pFirstKind = nullptr;
    GUiText* m_apLabel[kRows] = {};
    GUiText* m_apValue[kRows] = {};
    GUiTouch* m_pRedoubtButton = nullptr;
    GUiIMEEdit* m_pRedoubtEdit = nullptr;
};

class TCtUiNGuildMember : public TCtGuildMemberPage
{
  public:
    enum
    {
        kScreenID = 19,
        UI_NGUILD_MEMBER_WIDTH = 448,
        UI_NGUILD_MEMBER_HEIGHT = 216,
        CHANGE_POSITION_X = 200,
        // The action buttons.
        kChangeLeader = 0,
        kKick = 1,
        kExit = 2,
        kActions = 3,
        // Per row: name, job, level, region.
        kName = 0,
        kJob = 1,
        kLevel = 2,
        kRegion = 3,
        kTexts = 4,
    };
    TCtUiNGuildMember(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    explicit TCtUiNGuildMember(GUiView* pParent) : TCtUiNGuildMember(GUiColor_Purple, TRUE, TRUE, pParent) {}
    ~TCtUiNGuildMember() override;

    int OnLClick(GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    virtual void RefreshMembers(bool bButtons);
    void UpdateButtons();
    void ClearRows();
    void SwitchTab(int iTab);
    // Gives the position shown in the row, which may be a local choice that has not been sent yet;
    // -1 stands for a row out of range.
    int GetRowPosition(int iRow) const { return iRow >= 0 && iRow < kRows ? m_aiPosition[iRow] : -1; }

    GUiText* Cell(int iRow, int iText) const;
    GUiTouch* PositionButton(int iRow) const { return iRow >= 0 && iRow < kRows ? m_apPosition[iRow] : nullptr; }
    GUiTouch* ChangeButton(int iRow) const { return iRow >= 0 && iRow < kRows ? m_apChange[iRow] : nullptr; }
    GUiTouch* Action(int i) const { return i >= 0 && i < kActions ? m_apAction[i] : nullptr; }

  private:
    TCtUiBase* _Screen(int iID) const { return TCtGuildTabs::Screen(*this, iID); }

    // A click on the position button changes the value here, the row's change button sends it, and
    // RefreshMembers overwrites it with the guild system's value.
    int m_aiPosition[kRows] = {};
    GUiText* m_apText[kRows][kTexts] = {};
    GUiTouch* m_apPosition[kRows] = {};
    GUiTouch* m_apChange[kRows] = {};
    GUiTouch* m_apAction[kActions] = {};
};

// Has two looks over the same data, editors for the leader and read-only views for everyone else.
// The role is asked anew at each opening, refresh and click, so a change of leader needs no new
// screen.
class TCtUiNGuildBulletin : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 20,
        UI_NGUILD_BULLETIN_WIDTH = TCtGuildBulletinViews::WIDTH,
        UI_NGUILD_BULLETIN_HEIGHT = TCtGuildBulletinViews::HEIGHT,
    };
    TCtUiNGuildBulletin(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    explicit TCtUiNGuildBulletin(GUiView* pParent) : TCtUiNGuildBulletin(GUiColor_Purple, TRUE, TRUE, pParent) {}
    ~TCtUiNGuildBulletin() override;

    int OnLClick(GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    virtual void RefreshBulletin();
    virtual void SetRefreshPending(bool b) { m_bRefreshPending = b; }
    bool IsRefreshPending() const { return m_bRefreshPending; }
    void SendBulletin();
    void ClearBulletin();
    void SwitchTab(int iTab);

    const TCtGuildBulletinViews& Views() const { return m_Views; }

  private:
    bool _IsLeader() const;

    bool m_bRefreshPending = false;
    // Created with this screen as parent and released by the destructor, which passes the screen
    // again.
    TCtGuildBulletinViews m_Views;
};
