/*
 * Builds the frame on which a guild member screen puts its own columns and takes it down again.
 * Views come from the static helpers of TCtGuildTabs and are recorded in m_Owned, which the
 * destructor deletes from, so m_pClose and m_apPage are plain aliases. The tab views stay outside
 * that list because m_Tabs holds them itself. Tipped buttons are listed a second time in
 * m_vTipped, since their tips must be removed first.
 */
#include "Brookfen/Ui/Social/TCtGuildMemberPage.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

TCtGuildMemberPage::TCtGuildMemberPage(int iWidth, int iHeight, const char* pTitle, bool bTabTips,
                                       const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(0, 0, iWidth, iHeight, GUtString("UiGuBg00"), colorKey, bUseColorKey, bVisible, pParent, TRUE),
      m_NormalFont(TCtGuildTabs::ListFont(GUiColor_White)), m_OfflineFont(TCtGuildTabs::ListFont(GUiColor_Gray)),
      m_SelectedFont(TCtGuildTabs::ListFont(GUiColor_Yellow))
{
    WindowMovable(TRUE);
    SetOpaque(0.8f);
    m_Owned.push_back(TCtGuildTabs::Background(this, iWidth, iHeight, "UiGuBg90"));
    m_pClose = _Button(iWidth - 38, 2, 16, 16, "uicmcl00");
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    // String 259 is also the tip of the member tab (258 + 1), so title and tip share one text.
    _Text(20, 3, 100, 14, GameString(259, pTitle), GUiText::ALIGN_LEFT, titleFont, 2);
    m_Tabs.Create(this, 1, bTabTips);
}

TCtGuildMemberPage::~TCtGuildMemberPage()
{
    // RemoveTip is given the button itself, so this loop has to run while the buttons still exist;
    // ReleaseWithViews then deletes them through m_Owned.
    for (GUiTouch* p : m_vTipped)
        RemoveTip(p);
    m_Tabs.ReleaseWithViews(this, m_Owned);
}

GUiText* TCtGuildMemberPage::_Text(int x, int y, int w, int h, const GUtString& s, int iAlign, const GUiFont& font,
                                   int iLayerAdd)
{
    GUiText* p = TCtGuildTabs::Text(this, x, y, w, h, s, iAlign, font, iLayerAdd);
    m_Owned.push_back(p);
    return p;
}

GUiTouch* TCtGuildMemberPage::_Button(int x, int y, int w, int h, const char* pImage)
{
    GUiTouch* p = TCtGuildTabs::Button(this, x, y, w, h, pImage, 1);
    m_Owned.push_back(p);
    return p;
}

void TCtGuildMemberPage::_CreatePageButtons(const int (&aiX)[kPageButtons])
{
    // The images stand in the index order that PageButton and _PageButtonOf use, so kImage[k] and
    // aiX[k] must describe the same button.
    static const char* const kImage[kPageButtons] = {"uiflsg03", "uiflsg04", "uiflsg05", "uiflsg06"};
    for (int k = 0; k < kPageButtons; ++k)
        m_apPage[k] = _Button(aiX[k], 198, CHANGE_PAGE_BUTTON_WIDTH, CHANGE_PAGE_BUTTON_HEIGHT, kImage[k]);
}

int TCtGuildMemberPage::_PageButtonOf(const GUiObject* pView) const
{
    return TCtGuildTabs::IndexIn(m_apPage, pView);
}

GUiTouch* TCtGuildMemberPage::_TippedButton(int x, int y, int w, int h, const char* pImage, const GUtString& sTip)
{
    GUiTouch* p = _Button(x, y, w, h, pImage);
    AddTip(p, sTip);
    m_vTipped.push_back(p);
    return p;
}

GUiTouch* TCtGuildMemberPage::_ActionButton(const TCtGuildTabs::ActionButton& a, int iWidth)
{
    return _TippedButton(a.x, 200, iWidth, 14, a.pImage, GameString(a.iTip, a.pDefault));
}

// When false is returned rpTarget keeps its old value. True can still come with a null target, if
// pInfo is null or the lookup finds no bulletin screen, so a caller has to check both.
bool TCtGuildMemberPage::_TabTarget(int iTab, TCtUiBase* pInfo, int iBulletinScreen, TCtUiBase*& rpTarget) const
{
    if (iTab == TCtGuildTabs::kBulletin)
        rpTarget = TCtGuildTabs::Screen(*this, iBulletinScreen);
    else if (iTab == TCtGuildTabs::kInfo)
        rpTarget = pInfo;
    else
        return false;
    return true;
}
