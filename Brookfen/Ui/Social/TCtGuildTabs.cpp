/*
 * Makes the views the guild screens are built from, keeps the three tabs of one screen and moves
 * control between screens. The factories hand back raw pointers that the calling screen must
 * delete, while the tabs are held in m_apTabs and go through Release. A click is matched to a tab
 * with IndexOf, the next screen is looked up by id through the UI system, and HandOver puts it in
 * the old one's place. The stage accessors look everything up afresh on each call, so no pointer
 * to a stage is kept here.
 */
#include "Brookfen/Ui/Social/TCtGuildTabs.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <string>

GUiView* TCtGuildTabs::Background(TCtUiBase* pScreen, int iWidth, int iHeight, const char* pImage)
{
    auto* p = new GUiView(0, 0, iWidth, iHeight, pScreen);
    p->SetImage(GUtString(pImage));
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pScreen->GetLayerOffset() + 1);
    p->Create();
    return p;
}

// The layer is relative to the screen's own at the time of the call; it is not adjusted here if
// the screen's layer changes later.
GUiText* TCtGuildTabs::Text(TCtUiBase* pScreen, int x, int y, int w, int h, const GUtString& s, int iAlign,
                            const GUiFont& font, int iLayerAdd)
{
    auto* p = new GUiText(x, y, w, h, pScreen, s, iAlign, font, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pScreen->GetLayerOffset() + iLayerAdd);
    p->Create();
    return p;
}

GUiTouch* TCtGuildTabs::Button(TCtUiBase* pScreen, int x, int y, int w, int h, const char* pImage, int iLayerAdd)
{
    auto* p = new GUiTouch(x, y, w, h, pScreen);
    p->SetImage(GUtString(pImage));
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    StandardRows(p);
    p->SetLayerOffset(pScreen->GetLayerOffset() + iLayerAdd);
    p->Create();
    return p;
}

GUiFont TCtGuildTabs::ListFont(const GUiColor& colour)
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, colour, GUiColor_Black, FALSE, FALSE);
}

// Unlike StandardRows this covers the checked state: row 1 serves both as unchecked hover and
// checked idle, and row 2 is the checked hover. No row is set for the pressed mouse button.
GUiTouch* TCtGuildTabs::KindButton(TCtUiBase* pScreen)
{
    auto* p = new GUiTouch(200, UI_TAG_Y, UI_TAG_WIDTH, UI_TAG_HEIGHT, pScreen);
    p->SetImage(GUtString("uihmbu04"));
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    p->SetLayerOffset(pScreen->GetLayerOffset() + 2);
    p->Create();
    return p;
}

GUiTouch* TCtGuildTabs::RedoubtButton(TCtUiBase* pScreen, int x, int y, int w, int h)
{
    auto* p = new GUiTouch(x, y, w, h, pScreen);
    p->SetImage(GUtString());
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pScreen->GetLayerOffset() + 3);
    p->Create();
    return p;
}

GUiIMEEdit* TCtGuildTabs::RedoubtEdit(TCtUiBase* pScreen, int x, int y, int w, int h, int iAlign,
                                      const GUiFont& font, const GUiColor& background, int iMaxBytes)
{
    auto* p = new GUiIMEEdit(x, y, w, h, pScreen, GUtString(), iAlign, font, FALSE);
    p->BGFocusColor(background);
    p->BackgroundColor(background);
    p->SetImageColorKey(GUiColor_White, TRUE);
    // The limit counts bytes, so text in a multi-byte encoding reaches it with fewer characters
    // than iMaxBytes.
    p->MaxStringByte(iMaxBytes);
    p->SetLayerOffset(pScreen->GetLayerOffset() + 3);
    p->Create();
    p->Visible(FALSE, TRUE);
    return p;
}

// Tabs are laid side by side: x is 13, 39 and 65 for i = 0, 1 and 2, with the images UiGuBu00 to
// UiGuBu02 and the tips 258 to 260. The slots in m_apTabs are overwritten without a delete, so
// tabs from an earlier call must be released first.
void TCtGuildTabs::Create(TCtUiBase* pScreen, int iLayerAdd, bool bTips)
{
    for (int i = 0; i < kTabs; ++i)
    {
        GUiTouch* p = Button(pScreen, UI_TAG_X + UI_TAG_WIDTH * i, UI_TAG_Y, UI_TAG_WIDTH, UI_TAG_HEIGHT,
                             ("UiGuBu0" + std::to_string(i)).c_str(), iLayerAdd);
        if (bTips)
            pScreen->AddTip(p, GameString(258 + i, "NO Guild Tip"));
        m_apTabs[i] = p;
    }
}

void TCtGuildTabs::Release(TCtUiBase* pScreen)
{
    for (GUiTouch*& p : m_apTabs)
    {
        // The tip is taken off before the delete because it is found by the button's pointer. With
        // a null pScreen the tabs are still deleted, but their tips are not touched.
        if (p && pScreen)
            pScreen->RemoveTip(p);
        delete p;
        // A cleared slot makes a second Release harmless and lets Tab and IndexOf treat the tab as
        // absent.
        p = nullptr;
    }
}

void TCtGuildTabs::ReleaseWithViews(TCtUiBase* pScreen, std::vector<GUiView*>& vOwned)
{
    for (auto it = vOwned.rbegin(); it != vOwned.rend(); ++it)
        delete *it;
    // Emptying the list prevents a second delete on another call. Aliases the screen keeps, such
    // as its close button, are not reset, so they must not be used afterwards.
    vOwned.clear();
    Release(pScreen);
}

void TCtGuildTabs::ShowCurrent(int iOwn)
{
    for (int i = 0; i < kTabs; ++i)
    {
        GUiTouch* p = m_apTabs[i];
        if (!p)
            continue;
        if (i == iOwn)
        {
            // These are the same four states StandardRows sets, so a later call with a different
            // iOwn fully restores this tab's normal look.
            for (int iState : {GUiObject_ST_IDLE, GUiObject_ST_MOUSE_IN, GUiObject_ST_MOUSE_IN_CHECK,
                               GUiObject_ST_L_MOUSE_DOWN})
                p->SetImageSequence(iState, 0, 2, 0.0f);
            p->ImageClip(0, 0, 2);
        }
        else
            StandardRows(p);
    }
}

int TCtGuildTabs::IndexOf(const GUiObject* pView) const
{
    // The check on pView matters before Create and after Release: the slots are null then, and a
    // null view would otherwise match tab 0.
    for (int i = 0; i < kTabs; ++i)
        if (pView && pView == m_apTabs[i])
            return i;
    return -1;
}

void TCtGuildTabs::StandardRows(GUiView* pView)
{
    pView->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    pView->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    pView->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
    pView->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
}

void TCtGuildTabs::DialogRows(GUiView* pView)
{
    pView->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    pView->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    pView->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
}

// The move comes before ShowUi so that the target appears at its final place. A null target still
// leaves pFrom hidden, and pFrom is hidden through Visible, not CloseUi.
void TCtGuildTabs::HandOver(TCtUiBase* pFrom, TCtUiBase* pTarget)
{
    pFrom->Visible(FALSE, TRUE);
    if (!pTarget)
        return;
    pTarget->MoveTo(pFrom->LX(), pFrom->LY());
    pTarget->ShowUi();
}

void TCtGuildTabs::Toggle(TCtUiBase* pScreen)
{
    if (!pScreen)
        return;
    if (pScreen->IsVisible())
        pScreen->CloseUi();
    else
        pScreen->ShowUi();
}

TCtUiBase* TCtGuildTabs::TabScreen(TCtUiBase& info, int iTab, int iMemberScreen, int iBulletinScreen)
{
    if (iTab == kMember)
        return Screen(info, iMemberScreen);
    if (iTab == kBulletin)
        return Screen(info, iBulletinScreen);
    return &info;
}

// The result says who is responsible, not whether a screen was found: for the member and bulletin
// tabs it is true even when the lookup gives null and nothing is shown or closed. The information
// screen must then leave its own opening or closing alone.
bool TCtGuildTabs::PassToTab(TCtUiBase& info, int iTab, int iMemberScreen, int iBulletinScreen, bool bOpen)
{
    if (iTab != kMember && iTab != kBulletin)
        return false;
    if (TCtUiBase* p = TabScreen(info, iTab, iMemberScreen, iBulletinScreen))
    {
        if (bOpen)
            p->ShowUi();
        else
            p->CloseUi();
    }
    return true;
}

bool TCtGuildTabs::HasFocus(const GUiView* pView)
{
    const GUiView* pFocus = GUiSystem::Focus();
    // Without the test on pFocus, a null pView would count as focused whenever nothing has the
    // focus.
    return pFocus && pFocus == pView;
}

TCtGuildSystem* TCtGuildTabs::GuildSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetGuildSystem() : nullptr;
}

TCtNGuildSystem* TCtGuildTabs::NGuildSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetNGuildSystem() : nullptr;
}

// Each link from stage to player system to player may be null, for instance before a stage exists,
// and any gap ends in null.
TPrPlayer* TCtGuildTabs::OwnPlayer()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

TCtUiBase* TCtGuildTabs::Screen(const TCtUiBase& from, int iID)
{
    TCtUiSystem* pUI = from.GetUISystem();
    return pUI ? pUI->Get(iID) : nullptr;
}
