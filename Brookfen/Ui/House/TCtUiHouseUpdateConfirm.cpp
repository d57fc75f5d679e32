#include "Brookfen/Ui/House/TCtUiHouseUpdateConfirm.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseUpdateConfirm";

TCt3DControl* Control()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}
} // namespace

TCtUiHouseUpdateConfirm::TCtUiHouseUpdateConfirm(int iScreenWidth, int iScreenHeight, GUiView* pParent)
    : TCtUiBase((iScreenWidth - kWidth) / 2, (iScreenHeight - kHeight) / 2, kWidth, kHeight, GUtString(),
                GUiColor_Purple, TRUE, FALSE, pParent, FALSE)
{
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
}

TCtUiHouseUpdateConfirm::~TCtUiHouseUpdateConfirm()
{
    m_Frame.Destroy(this);
    TCtUiHouse::DeleteAndClear(m_pMessage);
}

void TCtUiHouseUpdateConfirm::Open(const GUtString& sMessage, int iHouse, int iRoute)
{
    _CreateControls();
    if (m_pMessage)
        m_pMessage->Text(sMessage);
    m_iHouseID = iHouse;
    m_uRoute = static_cast<uint8_t>(iRoute);
    // A second opening finds picking off already: the first one's state stays the one to restore.
    if (!IsVisible())
    {
        TCt3DControl* pControl = Control();
        m_bPickBefore = pControl ? pControl->IsPickEnabled() : 1;
    }
    Visible(TRUE, TRUE);
    TCtUiStage::LockScreen(TCtUiStage::UiSystem(m_pUISystem), kScreenID, TRUE);
}

int TCtUiHouseUpdateConfirm::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    if (pChild == m_Frame.pClose || pChild == m_Frame.pCancel)
        OnUiClose();
    else if (pChild == m_Frame.pOK)
    {
        if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
            pSystem->AskUpdateHouse(m_iHouseID, m_uRoute);
        OnUiClose();
    }
    return 1;
}

void TCtUiHouseUpdateConfirm::OnUiClose()
{
    // Closed already: the pick state is someone else's now.
    if (!IsVisible())
        return;
    if (TCtUiSystem* pUI = TCtUiStage::UiSystem(m_pUISystem))
        pUI->SetLockMode(FALSE);
    if (TCt3DControl* pControl = Control())
        pControl->EnablePick(m_bPickBefore);
    CloseAttachedTips();
    Visible(FALSE, TRUE);
}

void TCtUiHouseUpdateConfirm::_CreateControls()
{
    if (m_Frame.IsMade())
        return;
    m_Frame.Make(this, "uihuconfbg", GameString(1826, "update conf"));
    const GUiFont message(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
    m_pMessage = GUtCheckNewPtr(TCtUiHouse::Text(this, 0, 33, kWidth, 16, GUtString(), GUiText::ALIGN_CENTER,
                                                 message, GetLayerOffset() + 4),
                                "GUiText(0, 33, 256, 16, this)", kSourcePath, __LINE__);
    Create();
}
