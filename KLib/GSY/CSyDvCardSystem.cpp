/*
 * Puts the four card-code messages on the stream, takes them off again and registers their types
 * with the network system. Each reader takes the fields in the order its writer puts them and
 * returns FALSE once a read fails. On the client, both result messages end in one handler, which
 * passes them to the application's own message map.
 */
#include "KLib/GSY/CSyDvCardSystem.h"

void SendCodeMsg::SerializeTo(GUtStream* pStream)
{
    pStream->WriteString(m_sCode, 32);
}

BOOL SendCodeMsg::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadString(m_sCode, 32);
}

void ChargeCodeMsg::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iSecondValue, 32);
    pStream->WriteInt(m_iFirstValue, 32);
    pStream->WriteString(m_sCode, 32);
}

BOOL ChargeCodeMsg::SerializeFrom(GUtStream* pStream)
{
    // The second value comes first here because SerializeTo writes it first. Swapping one side
    // alone would exchange the two numbers unnoticed, since both are 32-bit integers.
    return pStream->ReadInt(m_iSecondValue, 32) && pStream->ReadInt(m_iFirstValue, 32) &&
           pStream->ReadString(m_sCode, 32);
}

void CheckCodeResultMsg::SerializeTo(GUtStream* pStream)
{
    for (int iValue : m_aiValues)
        pStream->WriteInt(iValue, 32);
}

BOOL CheckCodeResultMsg::SerializeFrom(GUtStream* pStream)
{
    // A miss at the second value leaves the first already overwritten.
    for (int& iValue : m_aiValues)
        if (!pStream->ReadInt(iValue, 32))
            return FALSE;
    return TRUE;
}

void ChargeCodeResultMsg::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iResult, 32);
}

BOOL ChargeCodeResultMsg::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iResult, 32);
}

// ---------------------------------------------------------------------------------------------------------

GSyDvCardSystem::GSyDvCardSystem(GDsApp* pApp) : GDsSystem(pApp, kFirstMsgID, kLastMsgID)
{
    RegisterMsg(new GUtSerialFactEntryT<SendCodeMsg>);
    RegisterMsg(new GUtSerialFactEntryT<CheckCodeResultMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ChargeCodeMsg>);
    RegisterMsg(new GUtSerialFactEntryT<ChargeCodeResultMsg>);
}

GSyDvCardSystem::~GSyDvCardSystem() = default;

CSyDvCardSystem::CSyDvCardSystem(GDsApp* pApp) : GSyDvCardSystem(pApp) {}

CSyDvCardSystem::~CSyDvCardSystem() = default;

GUT_BEGIN_MSG_MAP(CSyDvCardSystem)
GUT_MSG_MAP_ENTRY(CheckCodeResultMsg, &CSyDvCardSystem::OnCodeResult)
GUT_MSG_MAP_ENTRY(ChargeCodeResultMsg, &CSyDvCardSystem::OnCodeResult)
GUT_END_MSG_MAP()

void CSyDvCardSystem::OnCodeResult(GUtMsg* pMsg, GUtMsgSource)
{
    // Without an application the result is dropped.
    if (m_pApp)
        m_pApp->HandleOwnMsg(pMsg, nullptr);
}
