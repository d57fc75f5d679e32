#pragma once
// The guild member window (screen 16): one page of eight members of the own guild with paging, a row
// selection and the member actions the own position allows; the guild system holds the page and decides.
#include "Brookfen/Ui/Social/TCtGuildMemberPage.h"

class GUiText;
class GUiTouch;

class TCtUiGuildMember : public TCtGuildMemberPage
{
  public:
    enum
    {
        kScreenID = 16,
        UI_GUILD_MEMBER_WIDTH = 448,
        UI_GUILD_MEMBER_HEIGHT = 216,
        kColumns = 6,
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

    // The last page index for a member count: never below 0, and never past the last sendable page.
    static int LastPage(int iMemberCount);
    // The page index a page button (0 first, 1 previous, 2 next, 3 last) leads to from iPage.
    static int TurnPage(int iButton, int iPage, int iMemberCount);

    // 0 name, 1 position, 2 aid rate, 3 job, 4 level, 5 region.
    GUiText* Cell(int iRow, int iColumn) const;
    GUiTouch* Action(int i) const { return i >= 0 && i < kActions ? m_apAction[i] : nullptr; }

  private:
    void _Deselect();
    void _CloseAidRate();
    TCtUiBase* _Screen(int iID) const;

    GUiText* m_apCell[kRows][kColumns] = {};
    GUiTouch* m_apAction[kActions] = {};
};
