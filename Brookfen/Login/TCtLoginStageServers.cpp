// The login stage's server selection: the list, the character names per server, the choice, the
// answer, the hand-over to the gateway and the account's points record.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Login/TCtLoginUISystem.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfStepTrace.h"

namespace
{
// OnReconnect clears the flag as the last step of a re-entry, so the list, the gateway's answer
// and the hand-over of one pass all get TRUE here.
BOOL IsReentering()
{
    return g_pCommonData && g_pCommonData->m_bReturnToSelect ? TRUE : FALSE;
}
} // namespace

// A list that arrives in another state than kStateListAwaited is dropped. After a re-login the
// account window goes at once and the camera fades in; in an ordinary login the window fades out;
// when re-entering, neither happens.
void TCtLoginStage::OnServerData(SendServerDataToClient* pMsg)
{
    if (m_iState != kStateListAwaited)
        return;
    m_pUiSystem->ShowUI(2, FALSE);
    if (m_bReLogin)
    {
        m_pUiSystem->ShowUI(1, FALSE);
        m_pUiSystem->OnControl(1);
        if (m_pScene)
        {
            m_pScene->HideCamera();
            m_pScene->CameraFadeIn(0, 30);
        }
        m_bReLogin = FALSE;
    }
    else if (!IsReentering())
        m_pUiSystem->FadeOutUI(1, 0.0f, 1.0f);

    m_qServerList.clear();
    std::vector<TCtServerDataEntry> servers;
    GUtMemoryStream* pStream = pMsg->GetRecvStream();
    if (pStream)
    {
        pStream->DisableTypeCheck();
        // A short read is logged and nothing more: the servers read before the cut still go into
        // the list.
        if (!TCtReadServerData(pStream, servers))
            debug_out << "TCtLoginStage::OnServerData(), the list is cut short after " << (int)servers.size()
                      << " servers\n";
    }
    for (const TCtServerDataEntry& e : servers)
    {
        SServerInfo info;
        info.m_iServerID = e.m_iServerID;
        info.m_iGatewayID = e.m_iSecondValue;
        info.m_iOrder = e.m_iOrder;
        info.m_iNewMark = e.m_iNewFlag;
        info.m_iStatus = e.m_iThirdValue;
        info.m_sName = e.m_sName;
        m_qServerList.push_back(info);
    }
    // This has to come before the SelectServer call below, which refuses in any other state.
    m_iState = kStateListShown;
    m_PointFlow.Reset();

    // Re-entering needs no click: the index that SelectServer stored last time is sent again, and
    // windows 0 to 6 are hidden. The index is a position in m_qServerList, not a server ID.
    if (IsReentering())
    {
        SelectServer(g_pCommonData->m_iLastGatewayIndex);
        for (int i = 0; i <= 6; ++i)
            m_pUiSystem->ShowUI(i, FALSE);
        return;
    }
    // The window gets the address of the member, not a copy. SetServerList must come first,
    // because ShowPage returns early without a list and the page arrows depend on the page count.
    if (TCtUiSelectServer* pList = m_pUiSystem->GetServerList())
    {
        pList->SetServerList(&m_qServerList);
        pList->ShowPage(0);
        pList->ShowButtons();
    }
    // The fade-in starts at 1.0, where the fade-out of window 1 above ends.
    m_pUiSystem->FadeInUI(3, 1.0f, 2.5f);
    Pf::TraceScreen("server list");
}

// Takes the names of one server, found by its ID. The window's tick is set after the last
// outstanding server has answered; until then the second loop returns early. A server without
// characters counts as answered too, since the flag is set even for a count of 0.
void TCtLoginStage::OnAllPlayerName(SendAllPlayerNameToClientMsg* pMsg)
{
    for (SServerInfo& info : m_qServerList)
    {
        if (info.m_iServerID != pMsg->m_iServerID)
            continue;
        info.m_bNamesReceived = TRUE;
        // The count comes from the message, so it is clamped: -3 becomes 0, and a count above
        // kMaxNames becomes kMaxNames.
        const int n = std::min(std::max(pMsg->m_iCount, 0), (int)SendAllPlayerNameToClientMsg::kMaxNames);
        for (int i = 0; i < n; ++i)
            info.m_vCharacterNames.push_back(pMsg->m_saNames[i]);
        break;
    }
    for (const SServerInfo& info : m_qServerList)
        if (!info.m_bNamesReceived)
            return;
    if (TCtUiSelectServer* pList = m_pUiSystem->GetServerList())
        pList->SetTick(45);
}

void TCtLoginStage::SelectServer(int iIndex)
{
    // The unsigned cast covers both ends with one comparison: -1 becomes 4294967295 and fails like
    // an index past the end. An empty list rejects every index.
    if (m_iState != kStateListShown || (unsigned)iIndex >= (unsigned)m_qServerList.size())
        return;
    const SServerInfo& info = m_qServerList[(size_t)iIndex];
    if (g_pCommonData)
        g_pCommonData->m_iLastGatewayIndex = iIndex;
    ClientChoseGW choose;
    choose.m_iFirstValue = info.m_iGatewayID;
    choose.m_iServerID = info.m_iServerID;
    _Send(&choose);
    Pf::TraceStep("sent server choice %d", info.m_iServerID);
    // Leaving kStateListShown blocks a second choice until OnChoseGWResult puts the state back.
    m_iState = kStateChoiceSent;
    if (g_pCommonData)
        g_pCommonData->m_sGatewayName = info.m_sName;
}

// Also allowed while a choice is unanswered. The state is then kStateIdle, so a late answer is
// dropped by the check at the top of OnChoseGWResult.
void TCtLoginStage::ReturnToLogin()
{
    if (m_iState != kStateListShown && m_iState != kStateChoiceSent)
        return;
    m_pUiSystem->ShowMessage(3, GUtString());
    m_pUiSystem->FadeOutUI(3, 0.0f, 1.0f);
    m_pUiSystem->ShowUI(1, FALSE);
    m_pUiSystem->LockInput(1, FALSE);
    m_pUiSystem->FadeInUI(1, 0.5f, 1.5f);
    m_iState = kStateIdle;
}

// Results 2 and 4 return to the list, 3 goes on to wait for the reconnect order, and the others
// end at the account window. The state set in each branch decides which call is accepted next:
// SelectServer, OnReconnect or a new login.
void TCtLoginStage::OnChoseGWResult(ChoseGWResult* pMsg)
{
    if (m_iState != kStateChoiceSent)
        return;
    switch (pMsg->m_iResult)
    {
    case 2:
    case 4:
        m_pUiSystem->ShowUI(3, TRUE);
        m_pUiSystem->ShowUI(2, FALSE);
        m_pUiSystem->ShowUI(1, FALSE);
        m_pUiSystem->ShowMessage(3, pMsg->m_iResult == 2 ? GameString(615, "GW not exist !")
                                                         : GameString(616, "Member expired !"));
        m_iState = kStateListShown;
        // The list stays in charge: its buttons come back for another choice.
        _ShowButtonsOfServerList();
        break;
    case 3:
    {
        m_pUiSystem->ShowUI(3, IsReentering() ? FALSE : TRUE);
        m_pUiSystem->ShowUI(2, FALSE);
        m_pUiSystem->ShowUI(1, FALSE);
        GUtString sText("OK!   ");
        // With 250 points the text is "OK!   250 Points!"; with 0 it stays "OK!   ".
        if (pMsg->m_iPoints > 0)
            sText.PrintfAppend("%d Points!", pMsg->m_iPoints);
        m_pUiSystem->ShowMessage(3, sText);
        m_iState = kStateReconnectAwaited;
        break;
    }
    default:
    {
        // Result 1 (no login server) too: back to the account window, which can log in again.
        m_pUiSystem->ShowUI(1, TRUE);
        m_pUiSystem->ShowUI(2, FALSE);
        m_pUiSystem->ShowUI(3, FALSE);
        m_pUiSystem->ShowMessage(1, pMsg->m_iResult == 1 ? GameString(614, "Login Server not exist !")
                                                         : GUtString("Undefine error !"));
        m_iState = kStateIdle;
        break;
    }
    }
    m_pUiSystem->LockInput(-1, FALSE);
}

// Needed because the Enter key of the list window hides and disables its four buttons before the
// choice is sent.
void TCtLoginStage::_ShowButtonsOfServerList()
{
    if (TCtUiSelectServer* pList = m_pUiSystem->GetServerList())
        pList->ShowButtons();
}

// Accepted only after result 3. It does not end the stage itself but starts the leave count.
void TCtLoginStage::OnReconnect()
{
    if (m_iState != kStateReconnectAwaited)
        return;
    if (!IsReentering())
        m_pUiSystem->FadeOutUI(3, 0.0f, 1.0f);
    else
        g_pCommonData->m_bReturnToSelect = 0;
    // The camera fade below runs from tick 0 to 30, so it is over 5 ticks before the 35 are spent.
    m_iLeaveTick = kLeaveTicks;
    Pf::TraceStep("gateway address received, the stage ends in %d ticks", kLeaveTicks);
    if (m_pScene)
        m_pScene->CameraFadeOut(0, 30);
}

// There is no state check: the records are taken whenever they come. Without a stream the window
// gets eight empty lines.
void TCtLoginStage::OnBillingRecord(SendBillingRecordMsg* pMsg)
{
    for (GUtString& s : m_sBillingRecord)
        s.Empty();
    std::vector<TCtBillingRecord> records;
    GUtMemoryStream* pStream = pMsg->GetRecvStream();
    if (pStream)
    {
        pStream->DisableTypeCheck();
        if (!TCtReadBillingRecords(pStream, records))
            debug_out << "TCtLoginStage::OnBillingRecord(), the records are cut short after "
                      << (int)records.size() << "\n";
    }
    TCtBuildBillingRecordLines(&m_PointHost, records, m_sBillingRecord);
    if (TCtUIStorePoint* pWindow = m_pUiSystem->GetStorePoint())
        pWindow->SetRecordLines(m_sBillingRecord, kBillingLines);
}

void TCtLoginStage::PointHost::ShowWindow(int iWindow, BOOL bShow)
{
    if (m_Stage.m_pUiSystem)
        m_Stage.m_pUiSystem->ShowUI(iWindow, bShow);
}

// Asks for as many records as m_sBillingRecord has lines. The answer comes back through
// OnBillingRecord; the account number is 0 when there is no common data.
void TCtLoginStage::PointHost::RequestRecords()
{
    GetBillingRecordMsg msg;
    msg.m_iAccountNo = g_pCommonData ? g_pCommonData->m_iAccountID : 0;
    msg.m_iRecordCount = kBillingLines;
    m_Stage._Send(&msg);
}
