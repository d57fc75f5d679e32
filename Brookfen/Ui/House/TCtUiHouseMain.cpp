/*
 * Builds the three-button bar and turns each click into a call on the house system. A click
 * changes no button's look here; that is left to the three setters at the end, so a refused click
 * leaves the bar as it was drawn. The house system is looked up at each click, the one passed to
 * SetHouseSystem first and the stage's otherwise, and clicks do nothing while there is neither.
 */
#include "Brookfen/Ui/House/TCtUiHouseMain.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseMain";

// A null button is ignored, so the three setters can be called even if a button was never made.
// Putting the state back to idle after the look has changed settles which frame counts: 2 for held
// down, 0 for normal.
void SetLook(GUiTouch* p, int bDown)
{
    if (!p)
        return;
    if (bDown)
        TCtUiHouse::HeldDownLook(p);
    else
        TCtUiHouse::NormalLook(p);
    p->SetState(GUiObject_ST_IDLE);
}
} // namespace

TCtUiHouseMain::TCtUiHouseMain(GUiView* pParent, int iScreenID)
    : TCtUiBase(647, 0, kWidth, kHeight, GUtString("uihcbg00"), GUiColor_Purple, TRUE, TRUE, pParent, TRUE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    const int iLayer = GetLayerOffset() + 2;
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 116, 58, this)", kSourcePath,
                             __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uicmbg90"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetLayerOffset(iLayer);
    }
    auto button = [&](int x, const char* pImage, const char* pText)
    {
        auto* p = GUtCheckNewPtr(new GUiTouch(x, 18, 26, 22, this), pText, kSourcePath, __LINE__);
        if (!p)
            return p;
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer);
        TCtUiHouse::NormalLook(p);
        return p;
    };
    m_pMemberEdit = button(15, "uihcbu02", "GUiTouch(15, 18, 26, 22, this)");
    m_pEditMode = button(45, "uihcbu01", "GUiTouch(45, 18, 26, 22, this)");
    m_pKickOut = button(75, "uihcbu03", "GUiTouch(75, 18, 26, 22, this)");
    Create();
    Visible(FALSE, TRUE);
    AddTip(m_pMemberEdit, GameString(392, "Member Edit"));
    AddTip(m_pEditMode, GameString(393, "house edit mode"));
    AddTip(m_pKickOut, GameString(394, "kick out"));
}

TCtUiHouseMain::~TCtUiHouseMain()
{
    // RemoveTip takes the button's pointer, so the tips must go before DeleteAndClear frees the
    // buttons and nulls the members.
    for (GUiTouch* p : {m_pMemberEdit, m_pEditMode, m_pKickOut})
        RemoveTip(p);
    TCtUiHouse::DeleteAndClear(m_pFace);
    TCtUiHouse::DeleteAndClear(m_pMemberEdit);
    TCtUiHouse::DeleteAndClear(m_pEditMode);
    TCtUiHouse::DeleteAndClear(m_pKickOut);
}

int TCtUiHouseMain::OnLClick(GUiObject* pChild)
{
    TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem);
    if (!pChild || !pSystem)
        return 1;
    // The buttons are told apart by pointer. Edit mode and kick-out are toggles that read the
    // present mode from the house system instead of a flag kept here: if IsKickOutMode() gives 1
    // the click sets FALSE, otherwise TRUE.
    if (pChild == m_pMemberEdit)
        pSystem->OpenMemberWindow();
    else if (pChild == m_pEditMode)
    {
        // The bar stands only inside a house; a late click is refused without ending the program.
        if (pSystem->IsPlayerInHouse() != 1)
        {
            debug_out.DisplayMsg(1, 1, kSourcePath, "%s(%d): hssys->IsPlayerInHouse()==1", kSourcePath, 109);
            return 1;
        }
        if (pSystem->IsInEditMode() == 1)
            pSystem->AskLeaveItemEditMode();
        else
            pSystem->AskEnterItemEditMode(pSystem->GetPlayerHouseID());
    }
    else if (pChild == m_pKickOut)
        pSystem->SetKickOutMode(pSystem->IsKickOutMode() == 1 ? FALSE : TRUE);
    return 1;
}

void TCtUiHouseMain::ResetUI()
{
    Visible(FALSE, TRUE);
}

void TCtUiHouseMain::SetMemberEditButton(int bDown)
{
    SetLook(m_pMemberEdit, bDown);
}

void TCtUiHouseMain::SetEditModeButton(int bDown)
{
    SetLook(m_pEditMode, bDown);
}

void TCtUiHouseMain::SetKickOutButton(int bDown)
{
    SetLook(m_pKickOut, bDown);
}
