#include "Brookfen/Fight/TCtPKSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Ui/Character/TCtUiEnterPKScene.h"
#include "Brookfen/Ui/Character/TCtUiPKRanking.h"
#include "KLib/GDS/GDsStub.h"

TCtPKSystem::TCtPKSystem(GDsApp* pApp, TCtPKHost* pHost) : TPkPKSystem(pApp), m_pHost(pHost) {}

TCtPKSystem::~TCtPKSystem() = default;

void TCtPKSystem::OnInitialize()
{
    Enable();
}

// The PK system has no timed work of its own.
void TCtPKSystem::OnFrameUpdate(int) {}

BOOL TCtPKSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

void TCtPKSystem::AskEnterRegion(int iRegionID, int iArea)
{
    TPkMsgAskEnterRegionMsg msg;
    msg.m_iPlayerOID = m_pHost ? m_pHost->GetOwnObjectID() : 0;
    msg.m_iRegionID = iRegionID;
    msg.m_iArea = iArea;
    _Send(&msg);
}

void TCtPKSystem::OnRegionConcurrentResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TPkMsgRegionConcurrentResultMsg* pResult = static_cast<TPkMsgRegionConcurrentResultMsg*>(pMsg);
    // A scene row holds four areas: any other index, -1 ("no area") among them, opens nothing.
    if (pResult->m_iArea < 0 || pResult->m_iArea > 3 || !m_pHost || !m_pHost->HasSceneRow(pResult->m_iRegionID))
        return;
    TCtUiEnterPKScene* pScreen = m_pHost->GetEnterScreen();
    if (!pScreen)
        return;
    // The server sends one result per open area; the first after a hidden screen starts a new list.
    if (!pScreen->IsVisible())
    {
        pScreen->Visible(TRUE, TRUE);
        pScreen->ClearRegions();
    }
    pScreen->AddRegion(pResult->m_iRegionID, pResult->m_iArea, pResult->m_iPlayers);
}

void TCtPKSystem::OnRankingResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TPkMsgRankingResultMsg* pResult = static_cast<TPkMsgRankingResultMsg*>(pMsg);
    TCtUiPKRanking* pScreen = m_pHost ? m_pHost->GetRankingScreen() : nullptr;
    if (!pScreen)
        return;
    if (!pScreen->IsVisible())
    {
        pScreen->Visible(TRUE, TRUE);
        pScreen->ClearRanking();
    }
    // The message always carries its hundred rows; the count comes from the server.
    const int iRows = pResult->GetUsedRows();
    for (int i = 0; i < iRows; ++i)
        pScreen->AddRanking(i + 1, pResult->m_Rows[i].sName, pResult->m_Rows[i].iJob, pResult->m_Rows[i].iFame);
}

void TCtPKSystem::OnEnterRegionResult(GUtMsg* pMsg, GUtMsgSource)
{
    if (static_cast<TPkMsgEnterRegionResultMsg*>(pMsg)->m_iResult != 1 || !m_pHost)
        return;
    TCtUiEnterPKScene* pScreen = m_pHost->GetEnterScreen();
    if (pScreen && pScreen->IsVisible())
    {
        pScreen->ClearRegions();
        pScreen->Visible(FALSE, TRUE);
    }
}

GUT_BEGIN_MSG_MAP(TCtPKSystem)
GUT_MSG_MAP_ENTRY(TPkMsgRegionConcurrentResultMsg, &TCtPKSystem::OnRegionConcurrentResult)
GUT_MSG_MAP_ENTRY(TPkMsgRankingResultMsg, &TCtPKSystem::OnRankingResult)
GUT_MSG_MAP_ENTRY(TPkMsgEnterRegionResultMsg, &TCtPKSystem::OnEnterRegionResult)
GUT_END_MSG_MAP()
