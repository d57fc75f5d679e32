/*
 * Keeps the window's own copy of the friend rows next to the widgets that show them. SetIMSystem
 * has to come before RefreshFriendList, which otherwise ignores its rows; each non-null row then
 * becomes one TFriendListEntry and one board message, tied by m_iIndex. Icons are matched to
 * entries through m_iCurIndex, the board's line count at the last icon refresh.
 */
#pragma once
// The friend list window (screen 52): the friends system's display list as one flat board, online names
// first, a chat icon beside each line in view, add and remove by name, the own advisor switch and the
// advisor search. The window keeps only what it shows; every action goes to the friends system.
#include "Brookfen/Ui/TCtUiBase.h"

#include <deque>
#include <list>

class FriendInfo;
class GUiFont;
class GUiIMEEdit;
class GUiMessageBoardEx;
class GUiScrollBar;
class GUiText;
class GUiTouch;
class TCtIMSystem;

#define TUI_FRIENDLIST_IM_OFFSET_X 14
#define TUI_FRIENDLIST_IM_OFFSET_Y 23
#define TUI_FRIENDLIST_IM_WIDTH 12
#define TUI_FRIENDLIST_IM_HEIGHT 12

class TFriendListEntry
{
  public:
    int m_iIndex = 0;
    GUtString m_sFriendName;
    int m_iFriendOID = 0;
    int m_bOnline = 0;
    // Takes FriendInfo's m_iUnread as it is, so 3 makes the icon blink just as 1 does.
    int m_bHasMessage = 0;
};

class TCtUiFriendList : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 170,
        kHeight = 214,
        // Matches the board's view: its height of 148 holds just under ten rows of 15.
        kIconCount = 10,
        kRowHeight = 15,
        kBlinkSteps = 30,
        NAMEEDIT_FONT = 0,
        ONLINEPLAYER_FONT = 1,
        OFFLINEPLAYER_FONT = 2,
        TITLE_FONT = 3,
        kFontCount = 4,
        kScreenCommonDialog = 4,
        kScreenSearchOldPlayer = 31,
        kScreenSMS = 74,
    };

    TCtUiFriendList(int iX, int iY, BOOL bVisible, GUiView* pParent);
    explicit TCtUiFriendList(GUiView* pParent) : TCtUiFriendList(650, 400, FALSE, pParent) {}
    ~TCtUiFriendList() override;
    TCtUiFriendList(const TCtUiFriendList&) = delete;
    TCtUiFriendList& operator=(const TCtUiFriendList&) = delete;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiFriendList"); }
    // Lets go of the pointer without deleting the system. Until SetIMSystem is called again, new
    // rows, add, remove and chat clicks are ignored.
    void ResetUI() override { m_pIMSystem = nullptr; }
    void OnUiOpen() override;
    void OnUiClose() override { Visible(FALSE, TRUE); }
    void Visible(BOOL bShow, BOOL bRecursive) override;
    using TCtUiBase::Visible;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;

    virtual void SetIMSystem(TCtIMSystem* pSystem) { m_pIMSystem = pSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }
    // The friends system's display list, front first; the rows stay the system's.
    virtual void RefreshFriendList(const std::list<FriendInfo*>& rows);
    void AddFriendEntry(int iIndex, int iFriendOID, const GUtString& sName, int bOnline, int bHasMessage);
    void SetCommend(int bCommend);
    void ToggleCommend();
    int GetCommend() const { return m_bCommend; }

    const std::deque<TFriendListEntry>& GetEntries() const { return m_Entries; }
    int GetCurIndex() const { return m_iCurIndex; }
    GUiMessageBoardEx* GetBoard() const { return m_pBoard; }
    // Null for an index out of range and also for an icon that was not allocated.
    GUiTouch* GetIcon(int i) const { return i >= 0 && i < kIconCount ? m_apIcon[i] : nullptr; }
    GUiIMEEdit* GetNameEdit() const { return m_pNameEdit; }
    GUiView* GetCommendSwitch() const { return m_pCommend; }
    GUiTouch* GetAddButton() const { return m_pAdd; }
    GUiTouch* GetRemoveButton() const { return m_pRemove; }
    GUiTouch* GetSearchButton() const { return m_pSearch; }
    GUiTouch* GetSMSButton() const { return m_pSMS; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiView* GetBackground() const { return m_pBg; }

  protected:
    // Not owned; null before SetIMSystem and after ResetUI.
    TCtIMSystem* m_pIMSystem = nullptr;

  private:
    void _RefreshIcons();
    // The first entry in view, the one the first icon stands for.
    int _FirstInView() const { return m_iCurIndex > kIconCount ? m_iCurIndex - kIconCount : 0; }
    const TFriendListEntry* _EntryOfGroup(int iGroupID) const;
    void _CopyPickedName();
    void _AddFriend();
    void _RemoveFriend();
    void _Toggle(int iScreen);

    GUiFont* m_apFont[kFontCount] = {};
    GUiView* m_pBg = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiMessageBoardEx* m_pBoard = nullptr;
    // Obtained from the board, so the destructor leaves it alone.
    GUiScrollBar* m_pScrollBar = nullptr;
    GUiTouch* m_apIcon[kIconCount] = {};
    GUiIMEEdit* m_pNameEdit = nullptr;
    GUiView* m_pCommend = nullptr;
    GUiTouch* m_pAdd = nullptr;
    GUiTouch* m_pRemove = nullptr;
    GUiTouch* m_pSearch = nullptr;
    GUiTouch* m_pSMS = nullptr;
    GUiTouch* m_pClose = nullptr;

    std::deque<TFriendListEntry> m_Entries;
    // Starts at -1, which is no valid line count, so the first OnControl of a shown window fits
    // the icons.
    int m_iCurIndex = -1;
    // Steps left to the next blink pass; from 0, the first single step already triggers one.
    int m_iBlinkTimer = 0;
    int m_bCommend = 0;
};
