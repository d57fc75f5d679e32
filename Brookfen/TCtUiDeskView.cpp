/*
 * Turns left-button events on the desk view into mouse locking and calls to the fighting screen. A
 * press makes this screen exclusive and locks, and the release unlocks. Events the fighting screen
 * does not take go on to the base class.
 */
#include "Brookfen/TCtUiDeskView.h"

#include "Brookfen/TCtGameUiSystem.h"
#include "KLib/UI/GUiEvent.h"

TCtUiDeskView::TCtUiDeskView(int iX, int iY, int iW, int iH, const GUtString& sImage,
                             const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bVisible, pParent)
{
}

int TCtUiDeskView::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    if (!m_pUISystem)
        return 0;
    int iResult = 0;
    switch (e.EventID())
    {
    case GUIEVENT_L_MOUSE_DOWN:
        // The world keeps the mouse from the press until the release.
        m_pUISystem->SetExclusiveUI(TCTGAMEUISYSTEM_DESKVIEW);
        m_pUISystem->SetLockMode(TRUE);
        break;
    case GUIEVENT_L_MOUSE_UP:
        m_pUISystem->SetLockMode(FALSE);
        break;
    case GUIEVENT_L_MOUSE_DBCLICK:
        if (TCtUiBase* pFighting = m_pUISystem->Get(TCTGAMEUISYSTEM_FIGHTING))
            iResult = pFighting->OnLDBClick(pSource);
        break;
    default:
        break;
    }
    // Press and release leave iResult at 0, so the base class sees them too.
    if (iResult)
        return 1;
    return TCtUiBase::OnEvent(pSource, e);
}
