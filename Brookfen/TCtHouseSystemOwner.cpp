// The house system's owner side: buying a plot and giving houses up.
#include "Brookfen/TCtHouseSystem.h"

#include "Brookfen/TCtBuildAreaSystem.h"
#include "Brookfen/TCtHouse.h"
#include "Brookfen/TCtUiBase.h"
#include "Brookfen/THsBuildAreaSystem.h"
#include "Brookfen/THsHouseSystemMsg.h"
#include "Brookfen/TPrPlayer.h"
#include "KLib/Utility/GUtLog.h"

// ---- seams ----------------------------------------------------------------------------------------------

int TCtHouseSystem::_ScreenState(int iID)
{
    TCtUiBase* p = _GetScreen(iID);
    return p ? (p->IsVisible() ? 1 : 0) : -1;
}

void TCtHouseSystem::_OpenBuyQuestion(int)
{
    if (TCtUiBase* p = _GetScreen(kBuyQuestionScreen))
        p->Visible(TRUE, TRUE);
}

void TCtHouseSystem::_OpenStyleSelect(int, int, int, int, int)
{
    if (TCtUiBase* p = _GetScreen(kStyleSelectScreen))
        p->Visible(TRUE, TRUE);
}

// ---- buying a plot --------------------------------------------------------------------------------------

void TCtHouseSystem::AskBuyHouseLock(int iBuildArea, int bConfirmed)
{
    THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(iBuildArea) : nullptr;
    if (!pArea)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::AskBuyHouseLock", "buildarea %d is invalid", iBuildArea);
        return;
    }
    if (pArea->GetState() != 1)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::AskBuyHouseLock", "buildarea %d is not empty state",
                             iBuildArea);
        return;
    }
    TPrPlayer* pMe = _Me();
    const int iHouseState = pMe ? pMe->GetHouseState() : 0;
    if (bConfirmed == 0 && iHouseState != 0)
    {
        if (iHouseState == 1)
            _AddMessage(_GameString(2067, "can't buy house, bcz ur account already have house"), 3);
        else
            ShowBuyHouseQuestion(iBuildArea);
        return;
    }
    THsMsgAskBuyHouseLock msg;
    msg.m_iBuildAreaIndex = iBuildArea;
    msg.m_iConfirmed = bConfirmed;
    _SendRequest(msg);
    m_iPurchaseArea = iBuildArea;
}

void TCtHouseSystem::OnAskBuyHouseLockRes_(GUtMsg* pMsg, GUtMsgSource)
{
    switch (static_cast<THsMsgAskBuyHouseLockRes*>(pMsg)->m_iResult)
    {
    case 0:
        OpenStyleSelectForBuildArea(m_iPurchaseArea);
        break;
    case 1:
        ShowBuyHouseQuestion(m_iPurchaseArea);
        break;
    case 2:
        _AddMessage(
            _GameString(730,
                        "\xE8\xA9\xB2\xE7\xA9\xBA\xE5\x9C\xB0\xE5\xB7\xB2\xE8\xA2\xAB\xE5\x88\xA5\xE4\xBA\xBA"
                        "\xE8\xB3\xBC\xE8\xB2\xB7\xE4\xB8\xAD"
                        ",?"
                        "\xE7\x84\xA1\xE6\xB3\x95\xE9\x80\xB2\xE8\xA1\x8C\xE8\xB3\xBC\xE8\xB2\xB7"),
            3);
        break;
    case 3:
        _AddMessage(_GameString(1342, "can't build house this area. not right"), 3);
        break;
    case 4:
        _AddMessage(_GameString(2066, "can't buy house, bcz ur account already have house"), 3);
        break;
    default:
        break;
    }
}

void TCtHouseSystem::ShowBuyHouseQuestion(int iBuildArea)
{
    if (_ScreenState(kStyleSelectScreen) == 1)
        return;
    if (_ScreenState(kBuyQuestionScreen) != 0)
        return;
    m_iPurchaseArea = iBuildArea;
    _OpenBuyQuestion(iBuildArea);
}

void TCtHouseSystem::OpenStyleSelectForBuildArea(int iBuildArea)
{
    THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(iBuildArea) : nullptr;
    if (!pArea)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::OpenStyleSelectForBuildArea", "buildarea %d is invalid",
                             iBuildArea);
        return;
    }
    _OpenStyleSelect(pArea->GetHouseType(), 0, iBuildArea, pArea->GetParam(), 0);
}

// ---- giving up ------------------------------------------------------------------------------------------

void TCtHouseSystem::AskGiveupHouse(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    TPrPlayer* pMe = _Me();
    if (!pHouse || !pMe || pHouse->GetOwnerOID() != pMe->GetOID())
        return;
    m_iGiveupHouse = iHouse;
    m_iConfirmKind = kConfirmGiveupHouse;
    _AskConfirm(_GameString(470, "Do u want to give up ur house?"));
}

void TCtHouseSystem::AskGiveupViceOwner(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    TPrPlayer* pMe = _Me();
    if (!pHouse || !pMe || !pHouse->IsViceOwner(pMe->GetOID()))
        return;
    THsMsgAskGiveupViceOwner msg;
    msg.m_iHouseIndex = iHouse;
    _SendRequest(msg);
}

void TCtHouseSystem::AskSetRebornPoint(int iHouse)
{
    if (!GetHouse(iHouse))
        return;
    m_iRebornHouse = iHouse;
    m_iConfirmKind = kConfirmRebornPoint;
    _AskConfirm(_GameString(1345, "Set Reborn Point OK ?"));
}
