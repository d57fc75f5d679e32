#pragma once
// What the member screens of the two guild kinds share: a movable window of eight member rows with its
// background, close button, title and tab bar, the four page buttons, the row fonts, the selection and the
// waiting and refresh flags the guild system sets. Each kind builds its own columns and actions.
#include "Brookfen/Ui/Social/TCtGuildTabs.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiText;
class GUiTouch;

class TCtGuildMemberPage : public TCtUiBase
{
  public:
    enum
    {
        kRows = 8,
        kPageButtons = 4,
        INTERVAL_Y = 16,
        CHANGE_PAGE_BUTTON_WIDTH = 16,
        CHANGE_PAGE_BUTTON_HEIGHT = 12,
    };

    virtual void SetWaiting(bool b) { m_bWaiting = b; }
    bool IsWaiting() const { return m_bWaiting; }
    virtual void SetDirty(bool b) { m_bDirty = b; }
    bool IsDirty() const { return m_bDirty; }
    virtual int GetPage() const { return m_iPage; }
    int GetSelected() const { return m_iSelected; }

    // 0 first, 1 previous, 2 next, 3 last.
    GUiTouch* PageButton(int i) const { return i >= 0 && i < kPageButtons ? m_apPage[i] : nullptr; }
    GUiTouch* CloseButton() const { return m_pClose; }
    GUiTouch* Tab(int i) const { return m_Tabs.Tab(i); }
    const GUiFont& SelectedFont() const { return m_SelectedFont; }
    const GUiFont& OfflineFont() const { return m_OfflineFont; }
    const GUiFont& NormalFont() const { return m_NormalFont; }

  protected:
    // The window "UiGuBg00" over "UiGuBg90", the close button, the title (game string 259, else sTitle) and
    // the tabs (with tips for the first kind).
    TCtGuildMemberPage(int iWidth, int iHeight, const char* pTitle, bool bTabTips, const GUiColor& colorKey,
                       BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtGuildMemberPage() override;

    // A text or button the screen owns, at window layer + iLayerAdd (buttons + 1).
    GUiText* _Text(int x, int y, int w, int h, const GUtString& s, int iAlign, const GUiFont& font, int iLayerAdd);
    GUiTouch* _Button(int x, int y, int w, int h, const char* pImage);
    // A button with a tip; the tip goes with the screen.
    GUiTouch* _TippedButton(int x, int y, int w, int h, const char* pImage, const GUtString& sTip);
    // An action button of iWidth at y 200.
    GUiTouch* _ActionButton(const TCtGuildTabs::ActionButton& a, int iWidth);
    // The screen a tab other than the member tab leads to: the bulletin screen or the information screen;
    // false for the member tab.
    bool _TabTarget(int iTab, TCtUiBase* pInfo, int iBulletinScreen, TCtUiBase*& rpTarget) const;
    // The page buttons at their x places, at y 198.
    void _CreatePageButtons(const int (&aiX)[kPageButtons]);
    // Which page button the view is, -1 for none.
    int _PageButtonOf(const GUiObject* pView) const;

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
    std::vector<GUiTouch*> m_vTipped;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_apPage[kPageButtons] = {};
};
