/*
 * Turns the login messages and the two server-sent lists into stream fields and back, and fills
 * the factory of each connection with its message classes. A Fields template serves both
 * directions, the archive type deciding between reading and writing, so the order of its calls is
 * the layout on the wire. The list contents go through ReadEntries and WriteEntries, which put a
 * count ahead of entries that bring their own Fields.
 */
#include "Brookfen/Client/TCtClientMsg.h"

#include "KLib/Utility/GUtSerializable.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// Login server

template <class A>
void TMlClientLoginMsg::Fields(A& a)
{
    a.Str(m_sVersion);
    a.Int(m_iSiteValue, 32);
    int n = (int)m_Strings.size();
    a.Int(n, 32);
    if constexpr (A::kReading)
    {
        if (!a.Good())
            return;
        m_Strings.clear();
        // Tested before the resize, so a count from the stream can't ask for more than seven
        // strings.
        if (n < 1 || n > kMaxStrings)
            return;
        m_Strings.resize((size_t)n);
    }
    for (GUtString& s : m_Strings)
        a.Str(s);
    // One unreadable string discards them all: the reader of the message finds a whole list or an
    // empty one.
    if (!a.Good())
        m_Strings.clear();
}

void TMlClientLoginMsg::SerializeTo(GUtStream* pStream) { TCtWriteFields(*this, pStream, TRUE); }
BOOL TMlClientLoginMsg::SerializeFrom(GUtStream* pStream) { return TCtReadFields(*this, pStream, TRUE); }

template <class A>
void SendAllPlayerNameToClientMsg::Fields(A& a)
{
    // A count above 15 would wrap in its 4 bits: the names beyond the 15th are not sent.
    int n = std::clamp(m_iCount, 0, (int)kMaxSentNames);
    // Starts at 0 and rises after each name that was read whole. If the third of five names fails,
    // m_iCount is 2 and covers just the good ones.
    if constexpr (A::kReading)
        m_iCount = 0;
    a.Int(m_iServerID, 8);
    a.Int(n, 4);
    // Four bits give at most 15, one below the 16 slots of m_saNames, so a read count can't run
    // past the array.
    for (int i = 0; i < n && a.Good(); ++i)
    {
        a.Str(m_saNames[i]);
        if constexpr (A::kReading)
            if (a.Good())
                m_iCount = i + 1;
    }
}

// FALSE here against TRUE in the login message above: the flag chooses the stream's framing, and
// both directions must pass the same one.
void SendAllPlayerNameToClientMsg::SerializeTo(GUtStream* pStream) { TCtWriteFields(*this, pStream, FALSE); }
BOOL SendAllPlayerNameToClientMsg::SerializeFrom(GUtStream* pStream) { return TCtReadFields(*this, pStream, FALSE); }

// ---------------------------------------------------------------------------------------------------------
// Contents of the multi-part messages

namespace
{
// The count (8 bits), then each entry; on reading, each whole entry goes to add(), and FALSE tells a
// field that could not be read (the entries read so far stay).
template <class E, class Add> BOOL ReadEntries(GUtStream* pStream, Add add)
{
    TCtFieldReader r(pStream, TRUE);
    int n = 0;
    r.Int(n, 8);
    for (int i = 0; i < n && r.Good(); ++i)
    {
        // A fresh entry for each turn, so fields that an entry leaves out, as some billing kinds
        // do, hold their defaults and not the values of the one before.
        E e;
        e.Fields(r);
        if (r.Good())
            add(e);
    }
    return r.Ok();
}

// The count travels in 8 bits: entries past the 255th are not sent.
template <class E> void WriteEntries(GUtStream* pStream, const std::vector<E>& entries)
{
    TCtFieldWriter w(pStream, TRUE);
    // A list of 300 is sent as a count of 255 and its first 255 entries.
    int n = std::min((int)entries.size(), 255);
    w.Int(n, 8);
    for (int i = 0; i < n; ++i)
    {
        // Works on a copy because Fields, shared with the reader, is not const and takes the
        // members as changeable.
        E e = entries[(size_t)i];
        e.Fields(w);
    }
}
} // namespace

BOOL TCtReadServerData(GUtStream* pStream, std::vector<TCtServerDataEntry>& servers)
{
    // Servers are put in their place as they arrive. The list is not cleared first, so whatever
    // the caller passes in must already be sorted by m_iOrder.
    return ReadEntries<TCtServerDataEntry>(pStream, [&](const TCtServerDataEntry& e)
                                           { TCtInsertServerByOrder(servers, e); });
}

void TCtWriteServerData(GUtStream* pStream, const std::vector<TCtServerDataEntry>& servers)
{
    WriteEntries(pStream, servers);
}

void TCtInsertServerByOrder(std::vector<TCtServerDataEntry>& servers, const TCtServerDataEntry& entry)
{
    // The first entry with a greater order marks the spot: with orders 1, 2, 2, 5 a new 2 goes in
    // just before the 5.
    auto it = std::upper_bound(servers.begin(), servers.end(), entry.m_iOrder,
                               [](int iOrder, const TCtServerDataEntry& e) { return iOrder < e.m_iOrder; });
    servers.insert(it, entry);
}

BOOL TCtReadBillingRecords(GUtStream* pStream, std::vector<TCtBillingRecord>& records)
{
    // Records are appended in the order of the stream, after any the caller's list already holds.
    return ReadEntries<TCtBillingRecord>(pStream, [&](const TCtBillingRecord& r) { records.push_back(r); });
}

void TCtWriteBillingRecords(GUtStream* pStream, const std::vector<TCtBillingRecord>& records)
{
    WriteEntries(pStream, records);
}

// ---------------------------------------------------------------------------------------------------------
// Factories

TGW_CMsgFactory::TGW_CMsgFactory()
{
    // Holds what the client sends to the gateway as well as what it receives from it.
    Register(new GUtSerialFactEntryT<SendAccountToGW>);
    Register(new GUtSerialFactEntryT<SendClientQuit>);
    Register(new GUtSerialFactEntryT<GWPointNotEnoughToClientMsg>);
    Register(new GUtSerialFactEntryT<GWAccountHasExpireToClientMsg>);
}

TRGN_CMsgFactory::TRGN_CMsgFactory()
{
    // A new region message needs an entry here besides its class and its line in the client's
    // message map.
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
    // The stream messages, such as SendServerDataToClient, are registered like the rest; their
    // contents are decoded later by the TCtRead functions above.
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
