#include "Brookfen/Client/TCtClientMsg.h"

#include "KLib/Utility/GUtSerializable.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// Region server

void MsgCliSendTalkToRgn::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sText, 32);
}

BOOL MsgCliSendTalkToRgn::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sText, 32);
}

void MsgRgnSendTalkToCli::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sText, 32);
}

BOOL MsgRgnSendTalkToCli::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sText, 32);
}

void MsgRegionID_StandAlone::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iRegionID, 8);
}

BOOL MsgRegionID_StandAlone::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iRegionID, 8);
}

void MsgClientReady::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
}

BOOL MsgClientReady::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return TRUE;
}

void MsgSendSAOid::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
}

BOOL MsgSendSAOid::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iObjectID, 25);
}

void MsgSendGameString::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iStringNo, 13);
    pStream->WriteInt(m_iCount, 5);
}

BOOL MsgSendGameString::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iStringNo, 13) && pStream->ReadInt(m_iCount, 5);
}

void MsgRGNAddPointNotifyToClient::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iValue, 25);
    pStream->WriteInt(m_iPoints, 24);
}

BOOL MsgRGNAddPointNotifyToClient::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iValue, 25) && pStream->ReadInt(m_iPoints, 24);
}

void MsgRGNTskStrToClient::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sText, 32);
}

BOOL MsgRGNTskStrToClient::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sText, 32);
}

void MsgRGNCurrentTimeToClient::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt((int)(uint32_t)m_i64Time, 32);
}

BOOL MsgRGNCurrentTimeToClient::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    int iTime = 0;
    if (!pStream->ReadInt(iTime, 32))
        return FALSE;
    m_i64Time = (int64_t)(int32_t)iTime;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Login server

void TMlClientLoginMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sVersion, 32);
    pStream->WriteInt(m_iSiteValue, 32);
    pStream->WriteInt((int)m_Strings.size(), 32);
    for (const GUtString& s : m_Strings)
        pStream->WriteString(s, 32);
}

BOOL TMlClientLoginMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    int n = 0;
    if (!pStream->ReadString(m_sVersion, 32) || !pStream->ReadInt(m_iSiteValue, 32) ||
        !pStream->ReadInt(n, 32))
        return FALSE;
    m_Strings.clear();
    if (n < 1 || n > kMaxStrings)
        return TRUE;
    m_Strings.resize((size_t)n);
    for (GUtString& s : m_Strings)
    {
        if (!pStream->ReadString(s, 32))
        {
            m_Strings.clear();
            return FALSE;
        }
    }
    return TRUE;
}

void TMlSendLoginResult::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iResult, 5);
    pStream->WriteInt(m_iValue, 32);
    pStream->WriteString(m_sText, 32);
}

BOOL TMlSendLoginResult::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iResult, 5) && pStream->ReadInt(m_iValue, 32) &&
           pStream->ReadString(m_sText, 32);
}

void ClientChoseGW::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iFirstValue, 8);
    pStream->WriteInt(m_iServerID, 8);
}

BOOL ClientChoseGW::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iFirstValue, 8) && pStream->ReadInt(m_iServerID, 8);
}

void ChoseGWResult::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iResult, 4);
    pStream->WriteInt(m_iPoints, 24);
}

BOOL ChoseGWResult::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iResult, 4) && pStream->ReadInt(m_iPoints, 24);
}

void SendReconnectToClient::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sAddress, 32);
    pStream->WriteInt(m_iPort, 16);
    pStream->WriteInt(m_iAccountNo, 32);
    pStream->WriteInt(m_iLoginCode, 32);
}

BOOL SendReconnectToClient::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sAddress, 32) && pStream->ReadInt(m_iPort, 16) &&
           pStream->ReadInt(m_iAccountNo, 32) && pStream->ReadInt(m_iLoginCode, 32);
}

void SendAccountOffLine::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iValue, 32);
}

BOOL SendAccountOffLine::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iValue, 32);
}

void RequestChangePassword::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
}

BOOL RequestChangePassword::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return TRUE;
}

void ChangeQmPassword::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sAccount, 32);
    pStream->WriteString(m_sOldPassword, 32);
    pStream->WriteString(m_sNewPassword, 32);
}

BOOL ChangeQmPassword::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sAccount, 32) && pStream->ReadString(m_sOldPassword, 32) &&
           pStream->ReadString(m_sNewPassword, 32);
}

void GetBillingRecordMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iAccountNo, 32);
    pStream->WriteInt(m_iRecordCount, 6);
}

BOOL GetBillingRecordMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iAccountNo, 32) && pStream->ReadInt(m_iRecordCount, 6);
}

void GetTotalPointMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
}

BOOL GetTotalPointMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return TRUE;
}

void SendTotalPointResultMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iPoints, 24);
}

BOOL SendTotalPointResultMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iPoints, 24);
}

void CheckPointByMonthMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iMonths, 10);
}

BOOL CheckPointByMonthMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iMonths, 10);
}

void CheckPointResultMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iPoints, 24);
}

BOOL CheckPointResultMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iPoints, 24);
}

void TransferPointMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iPoints, 10);
}

BOOL TransferPointMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iPoints, 10);
}

void TransferPointResultMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iResult, 4);
}

BOOL TransferPointResultMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iResult, 4);
}

void ForceKickAccounttMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sAccount, 32);
    pStream->WriteString(m_sPassword, 32);
}

BOOL ForceKickAccounttMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sAccount, 32) && pStream->ReadString(m_sPassword, 32);
}

void ShutDownMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
}

BOOL ShutDownMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return TRUE;
}

void SendAllPlayerNameToClientMsg::SerializeTo(GUtStream* pStream)
{
    // A count above 15 would wrap in its 4 bits: the names beyond the 15th are not sent.
    int n = std::clamp(m_iCount, 0, (int)kMaxSentNames);
    pStream->WriteInt(m_iServerID, 8);
    pStream->WriteInt(n, 4);
    for (int i = 0; i < n; ++i)
        pStream->WriteString(m_saNames[i], 32);
}

BOOL SendAllPlayerNameToClientMsg::SerializeFrom(GUtStream* pStream)
{
    m_iCount = 0;
    int n = 0;
    if (!pStream->ReadInt(m_iServerID, 8) || !pStream->ReadInt(n, 4))
        return FALSE;
    for (int i = 0; i < n; ++i)
    {
        if (!pStream->ReadString(m_saNames[i], 32))
            return FALSE;
        m_iCount = i + 1;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Contents of the multi-part messages

BOOL TCtReadServerData(GUtStream* pStream, std::vector<TCtServerDataEntry>& servers)
{
    pStream->DisableTypeCheck();
    int n = 0;
    if (!pStream->ReadInt(n, 8))
        return FALSE;
    for (int i = 0; i < n; ++i)
    {
        TCtServerDataEntry e;
        if (!pStream->ReadInt(e.m_iServerID, 8) || !pStream->ReadInt(e.m_iSecondValue, 8) ||
            !pStream->ReadInt(e.m_iOrder, 32) || !pStream->ReadInt(e.m_iNewFlag, 32) ||
            !pStream->ReadInt(e.m_iThirdValue, 8) || !pStream->ReadString(e.m_sName, 32))
            return FALSE;
        TCtInsertServerByOrder(servers, e);
    }
    return TRUE;
}

void TCtWriteServerData(GUtStream* pStream, const std::vector<TCtServerDataEntry>& servers)
{
    pStream->DisableTypeCheck();
    // The count travels in 8 bits.
    int n = std::min((int)servers.size(), 255);
    pStream->WriteInt(n, 8);
    for (int i = 0; i < n; ++i)
    {
        const TCtServerDataEntry& e = servers[(size_t)i];
        pStream->WriteInt(e.m_iServerID, 8);
        pStream->WriteInt(e.m_iSecondValue, 8);
        pStream->WriteInt(e.m_iOrder, 32);
        pStream->WriteInt(e.m_iNewFlag, 32);
        pStream->WriteInt(e.m_iThirdValue, 8);
        pStream->WriteString(e.m_sName, 32);
    }
}

void TCtInsertServerByOrder(std::vector<TCtServerDataEntry>& servers, const TCtServerDataEntry& entry)
{
    auto it = std::upper_bound(servers.begin(), servers.end(), entry.m_iOrder,
                               [](int iOrder, const TCtServerDataEntry& e) { return iOrder < e.m_iOrder; });
    servers.insert(it, entry);
}

BOOL TCtReadBillingRecords(GUtStream* pStream, std::vector<TCtBillingRecord>& records)
{
    pStream->DisableTypeCheck();
    int n = 0;
    if (!pStream->ReadInt(n, 8))
        return FALSE;
    for (int i = 0; i < n; ++i)
    {
        TCtBillingRecord r;
        if (!pStream->ReadString(r.m_sKind, 8))
            return FALSE;
        if (r.IsMonthly())
        {
            if (!pStream->ReadInt(r.m_iStoreDate, 32) || !pStream->ReadInt(r.m_iExpireDate, 32))
                return FALSE;
        }
        else if (r.IsPoints())
        {
            if (!pStream->ReadInt(r.m_iNewPoints, 16) || !pStream->ReadInt(r.m_iLeftPoints, 16) ||
                !pStream->ReadInt(r.m_iStoreDate, 32) || !pStream->ReadInt(r.m_iExpireDate, 32))
                return FALSE;
        }
        records.push_back(r);
    }
    return TRUE;
}

void TCtWriteBillingRecords(GUtStream* pStream, const std::vector<TCtBillingRecord>& records)
{
    pStream->DisableTypeCheck();
    int n = std::min((int)records.size(), 255);
    pStream->WriteInt(n, 8);
    for (int i = 0; i < n; ++i)
    {
        const TCtBillingRecord& r = records[(size_t)i];
        pStream->WriteString(r.m_sKind, 8);
        if (r.IsMonthly())
        {
            pStream->WriteInt(r.m_iStoreDate, 32);
            pStream->WriteInt(r.m_iExpireDate, 32);
        }
        else if (r.IsPoints())
        {
            pStream->WriteInt(r.m_iNewPoints, 16);
            pStream->WriteInt(r.m_iLeftPoints, 16);
            pStream->WriteInt(r.m_iStoreDate, 32);
            pStream->WriteInt(r.m_iExpireDate, 32);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Factories

TGW_CMsgFactory::TGW_CMsgFactory()
{
    Register(new GUtSerialFactEntryT<SendAccountToGW>);
    Register(new GUtSerialFactEntryT<SendClientQuit>);
    Register(new GUtSerialFactEntryT<GWPointNotEnoughToClientMsg>);
    Register(new GUtSerialFactEntryT<GWAccountHasExpireToClientMsg>);
}

TRGN_CMsgFactory::TRGN_CMsgFactory()
{
    Register(new GUtSerialFactEntryT<MsgCliSendTalkToRgn>);
    Register(new GUtSerialFactEntryT<MsgRgnSendTalkToCli>);
    Register(new GUtSerialFactEntryT<MsgRegionID_StandAlone>);
    Register(new GUtSerialFactEntryT<MsgClientReady>);
    Register(new GUtSerialFactEntryT<MsgSendSAOid>);
    Register(new GUtSerialFactEntryT<MsgSendGameString>);
    Register(new GUtSerialFactEntryT<MsgRGNAddPointNotifyToClient>);
    Register(new GUtSerialFactEntryT<MsgRGNTskStrToClient>);
    Register(new GUtSerialFactEntryT<MsgRGNCurrentTimeToClient>);
}

TMLS_CMsgFactory::TMLS_CMsgFactory()
{
    Register(new GUtSerialFactEntryT<TMlClientLoginMsg>);
    Register(new GUtSerialFactEntryT<TMlSendLoginResult>);
    Register(new GUtSerialFactEntryT<SendServerDataToClient>);
    Register(new GUtSerialFactEntryT<ClientChoseGW>);
    Register(new GUtSerialFactEntryT<ChoseGWResult>);
    Register(new GUtSerialFactEntryT<SendReconnectToClient>);
    Register(new GUtSerialFactEntryT<SendAccountOffLine>);
    Register(new GUtSerialFactEntryT<RequestChangePassword>);
    Register(new GUtSerialFactEntryT<ChangeQmPassword>);
    Register(new GUtSerialFactEntryT<GetBillingRecordMsg>);
    Register(new GUtSerialFactEntryT<SendBillingRecordMsg>);
    Register(new GUtSerialFactEntryT<GetTotalPointMsg>);
    Register(new GUtSerialFactEntryT<SendTotalPointResultMsg>);
    Register(new GUtSerialFactEntryT<CheckPointByMonthMsg>);
    Register(new GUtSerialFactEntryT<CheckPointResultMsg>);
    Register(new GUtSerialFactEntryT<TransferPointMsg>);
    Register(new GUtSerialFactEntryT<TransferPointResultMsg>);
    Register(new GUtSerialFactEntryT<ForceKickAccounttMsg>);
    Register(new GUtSerialFactEntryT<ShutDownMsg>);
    Register(new GUtSerialFactEntryT<SendAllPlayerNameToClientMsg>);
}
