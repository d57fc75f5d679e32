/*
 * Shows one switch per chat channel and passes every change on. RefreshSwitches copies the state
 * from the common data into m_bChannelOpen and the button pictures. OnLClick works the other way:
 * it flips the local copy, stores it and then reports it to the server. A value changed elsewhere
 * in the common data appears here only after RefreshSwitches runs again.
 */
#include "Brookfen/Ui/Social/TCtUiChannelSwitch.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

#include <new>

#define SWITCH_NEW(expr) GUtCheckNewPtr(new (std::nothrow) expr, #expr, "Brookfen/TCtUiChannelSwitch", __LINE__)

namespace
{
const GUiColor kColorKey(255, 0, 255);
} // namespace

TCtUiChannelSwitch::TCtUiChannelSwitch(GUiView* pParent)
    : TCtUiBase(0, 0, kWidth, kHeight, GUtString(), kColorKey, TRUE, TRUE, pParent, FALSE)
{
    const int L = GetLayerOffset();
    m_pBg = SWITCH_NEW(GUiView(0, 0, kWidth, kHeight, this));
    if (m_pBg)
    {
        m_pBg->SetImage(GUtString("uimcbg00"));
        m_pBg->SetImageColorKey(kColorKey, TRUE);
        m_pBg->SetImageOpaque(0.8f);
        m_pBg->SetLayerOffset(L + 1);
        m_pBg->Enable(FALSE, FALSE);
    }
    const GUiFont font(g_sStandardFont1, 12, 12, 1, 0, GUiColor(255, 255, 255), GUiColor(255, 255, 255), FALSE,
                       FALSE);
    for (int i = 0; i < kRows; ++i)
    {
        const int y = 4 + 17 * i;
        m_pLabel[i] =
            SWITCH_NEW(GUiText(4, y, 28, 14, this, GameString(580 + i, "Channel"), GUiText::ALIGN_CENTER));
        if (m_pLabel[i])
        {
            m_pLabel[i]->Font(font);
            m_pLabel[i]->BackgroundColor(kColorKey);
            m_pLabel[i]->SetImageColorKey(kColorKey, TRUE);
            m_pLabel[i]->SetLayerOffset(L + 2);
        }
        m_pSwitchBtn[i] = SWITCH_NEW(GUiTouch(35, y, 22, 14, this));
        if (m_pSwitchBtn[i])
        {
            m_pSwitchBtn[i]->SetImage(GUtString("uimcbu01"));
            m_pSwitchBtn[i]->SetImageColorKey(kColorKey, TRUE);
            m_pSwitchBtn[i]->SetLayerOffset(L + 2);
        }
    }
    // Has to follow the loop, because _SetClips skips a button that does not exist yet.
    RefreshSwitches();
    Create();
    Visible(FALSE, TRUE);
}

TCtUiChannelSwitch::~TCtUiChannelSwitch()
{
    for (int i = 0; i < kRows; ++i)
    {
        delete m_pSwitchBtn[i];
        delete m_pLabel[i];
    }
    delete m_pBg;
}

void TCtUiChannelSwitch::_SetClips(int i, int iIdle, int iHover, int iPressed, int iCurrent)
{
    GUiTouch* p = m_pSwitchBtn[i];
    if (!p)
        return;
    p->SetImageSequence(0, 0, iIdle, 0);
    p->SetImageSequence(2, 0, iHover, 0);
    p->SetImageSequence(3, 0, iPressed, 0);
    p->ImageClip(0, 0, iCurrent);
}

void TCtUiChannelSwitch::RefreshSwitches()
{
    for (int i = 0; i < kRows; ++i)
    {
        const BOOL bOpen = g_pCommonData ? g_pCommonData->GetChatChannelSwitch(i) != 0 : TRUE;
        m_bChannelOpen[i] = bOpen;
        // The pressed picture is the opposite state's hover picture: an open switch uses 0, 1 and
        // 3, a closed one 2, 3 and 1.
        _SetClips(i, bOpen ? 0 : 2, bOpen ? 1 : 3, bOpen ? 3 : 1, bOpen ? 0 : 2);
    }
}

void TCtUiChannelSwitch::ShowAt(int iX, int iY)
{
    MoveTo(iX, iY - Height());
    Visible(TRUE, TRUE);
}

int TCtUiChannelSwitch::OnLClick(GUiObject* pChild)
{
    int i = 0;
    // The null test matters because a button that could not be allocated is null too and would
    // otherwise match a null pChild.
    while (i < kRows && (!pChild || pChild != m_pSwitchBtn[i]))
        ++i;
    if (i == kRows)
        return 0;
    const BOOL bOld = m_bChannelOpen[i];
    m_bChannelOpen[i] = !bOld;
    // The new state's hover picture, as the pointer is still on the switch.
    _SetClips(i, bOld ? 2 : 0, bOld ? 3 : 1, bOld ? 1 : 3, bOld ? 3 : 1);
    // Stored before the report goes out, since SendChannelSetting is given no values of its own.
    if (g_pCommonData)
        g_pCommonData->SetChatChannelSwitch(i, bOld ? 0 : 1);
    _SendChannelSetting();
    return 1;
}

void TCtUiChannelSwitch::_SendChannelSetting()
{
    // With no game UI system, stage or player system nothing is sent, but the switch keeps its new
    // state.
    auto* pUi = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    TCtGameStage* pStage = pUi ? pUi->GetGameStage() : nullptr;
    if (TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr)
        pPlayers->SendChannelSetting();
}
