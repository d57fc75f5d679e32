#include "Brookfen/Ui/Hud/TCtUiDeskView.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiEvent.h"

TCtUiDeskView::TCtUiDeskView(int iX, int iY, int iW, int iH, const GUtString& sImage,
                             const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, iW, iH, sImage, colorKey, bUseColorKey, bVisible, pParent)
{
}

TCtGameStage* TCtUiDeskView::_GetStage() const
{
    auto* pGameUi = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    return pGameUi ? pGameUi->GetGameStage() : nullptr;
}

TCt3DControl* TCtUiDeskView::_GetControl() const
{
    TCtGameStage* pStage = _GetStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

int TCtUiDeskView::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    if (!m_pUISystem)
        return 0;
    TCtGameStage* pStage = _GetStage();
    int iResult = 0;
    switch (e.EventID())
    {
    case GUIEVENT_KEY_UP:
        if (pStage)
            iResult = pStage->OnKeyUp(e.Argu2());
        break;
    case GUIEVENT_KEY_DOWN:
        if (pStage)
            iResult = pStage->OnKeyDown(e.Argu2());
        break;
    case GUIEVENT_L_MOUSE_UP:
        m_pUISystem->SetLockMode(FALSE);
        if (pStage)
            iResult = pStage->OnLUp(e);
        break;
    case GUIEVENT_L_MOUSE_DOWN:
        // The world keeps the mouse from the press until the release.
        m_pUISystem->SetExclusiveUI(TCTGAMEUISYSTEM_DESKVIEW);
        m_pUISystem->SetLockMode(TRUE);
        if (pStage)
            iResult = pStage->OnLDown(e);
        break;
    case GUIEVENT_R_MOUSE_UP:
        if (pStage)
            iResult = pStage->OnRUp(e);
        break;
    case GUIEVENT_R_MOUSE_DOWN:
        if (pStage)
            iResult = pStage->OnRDown(e);
        break;
    case GUIEVENT_M_MOUSE_UP:
        if (pStage)
            iResult = pStage->OnMUp(e);
        break;
    case GUIEVENT_M_MOUSE_DOWN:
        if (pStage)
            iResult = pStage->OnMDown(e);
        break;
    case GUIEVENT_MOUSE_WHEEL:
        if (pStage)
            iResult = pStage->OnMouseWheel(e);
        break;
    case GUIEVENT_MOUSE_MOVE:
        if (pStage)
            iResult = pStage->OnMouseMove(e);
        break;
    case GUIEVENT_L_MOUSE_DBCLICK:
        // The combat HUD sees a double click on the world before the stage does.
        if (TCtUiBase* pFighting = m_pUISystem->Get(TCTGAMEUISYSTEM_FIGHTING))
            iResult = pFighting->OnLDBClick(pSource);
        if (!iResult && pStage)
            iResult = pStage->OnLDBClick(e);
        break;
    case GUIEVENT_R_MOUSE_DBCLICK:
        if (pStage)
            iResult = pStage->OnRDBClick(e);
        break;
    case GUIEVENT_M_MOUSE_DBCLICK:
        if (pStage)
            iResult = pStage->OnMDBClick(e);
        break;
    default:
        break;
    }
    if (iResult)
        return 1;
    return TCtUiBase::OnEvent(pSource, e);
}

int TCtUiDeskView::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    TCt3DControl* pControl = _GetControl();
    return pControl ? pControl->OnDragBegin(pView, info) : 0;
}

int TCtUiDeskView::OnDragReceive(GUiView* pView, GUiDragInfo& info)
{
    TCt3DControl* pControl = _GetControl();
    return pControl ? pControl->DropItemToWorld(pView, info) : 0;
}

void TCtUiDeskView::OnDragAccept(GUiDragInfo& info)
{
    if (TCt3DControl* pControl = _GetControl())
        pControl->OnDragAccept(info);
}

void TCtUiDeskView::OnDragReject(GUiDragInfo& info)
{
    if (TCt3DControl* pControl = _GetControl())
        pControl->OnDragReject(info);
}
