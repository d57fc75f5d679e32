#include "Brookfen/Ui/Social/TCtGuildTabs.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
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
        if (p && pScreen)
            pScreen->RemoveTip(p);
        delete p;
        p = nullptr;
    }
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
