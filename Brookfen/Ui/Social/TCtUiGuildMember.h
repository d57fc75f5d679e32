#pragma once
// The guild member window (screen 16): one page of eight members of the own guild with paging, a row
// selection and the member actions the own position allows; the guild system holds the page and decides.
#include "Brookfen/Ui/Social/TCtGuildTabs.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiText;
class GUiTouch;

class TCtUiGuildMember : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 16,
        UI_GUILD_MEMBER_WIDTH = 448,
        UI_GUILD_MEMBER_HEIGHT = 216,
        kRows = 8,
        kColumns = 6,
        kPageButtons = 4,
        INTERVAL_Y = 16,
        CHANGE_PAGE_BUTTON_WIDTH = 16,
        CHANGE_PAGE_BUTTON_HEIGHT = 12,
        // The page index the 5-bit page number (index + 1) still holds without wrapping.
        kLastSendablePage = 30,
        // The action buttons.
        kAidRate = 0,
        kChangeLeader = 1,
        kKick = 2,
        kCommon = 3,
        kCadre = 4,
        kExit = 5,
        kActions = 6,
    };
    TCtUiGuildMember(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    explicit TCtUiGuildMember(GUiView* pParent) : TCtUiGuildMember(GUiColor_Purple, TRUE, TRUE, pParent) {}
    ~TCtUiGuildMember() override;

    int OnLClick(GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    virtual void RefreshMembers(bool bButtons);
    void UpdateButtons();
    void ClearRows();
    void SwitchTab(int iTab);
    virtual void SetWaiting(bool b) { m_bWaiting = b; }
    bool IsWaiting() const { return m_bWaiting; }
    virtual void SetDirty(bool b) { m_bDirty = b; }
    bool IsDirty() const { return m_bDirty; }
    virtual int GetPage() const { return m_iPage; }
    int GetSelected() const { return m_iSelected; }

    // The last page index for a member count: never below 0, and never past the last sendable page.
    static int LastPage(int iMemberCount);
    // The page index a page button (0 first, 1 previous, 2 next, 3 last) leads to from iPage.
    static int TurnPage(int iButton, int iPage, int iMemberCount);

    // 0 name, 1 position, 2 aid rate, 3 job, 4 level, 5 region.
    GUiText* Cell(int iRow, int iColumn) const;
    // 0 first, 1 previous, 2 next, 3 last.
    GUiTouch* PageButton(int i) const { return i >= 0 && i < kPageButtons ? m_apPage[i] : nullptr; }
    GUiTouch* Action(int i) const { return i >= 0 && i < kActions ? m_apAction[i] : nullptr; }
    GUiTouch* CloseButton() const { return m_pClose; }
    GUiTouch* Tab(int i) const { return m_Tabs.Tab(i); }
    const GUiFont& SelectedFont() const { return m_SelectedFont; }
    const GUiFont& OfflineFont() const { return m_OfflineFont; }
    const GUiFont& NormalFont() const { return m_NormalFont; }

  private:
    void _Deselect();
    void _CloseAidRate();
    TCtUiBase* _Screen(int iID) const;

    int m_iSelected = -1;
    int m_iPage = 0;
    bool m_abOnline[kRows] = {};
    bool m_bWaiting = false;
    bool m_bDirty = false;
    GUiFont m_NormalFont;
    GUiFont m_OfflineFont;
    GUiFont m_SelectedFont;
    TCtGuildTabs m_Tabs;
    std::vector<GUiView*> m_Owned;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_apPage[kPageButtons] = {};
    GUiText* m_apCell[kRows][kColumns] = {};
    GUiTouch* m_apAction[kActions] = {};
};
