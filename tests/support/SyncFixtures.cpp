/*
 * Replaces the network under a sync updater with lookup tables and a log of sent messages, and
 * packs message bodies bit by bit. A send is copied into m_Sent until Take removes it, while
 * Deliver feeds a body to HandleMsg as received data. BitPacker fills each byte from its lowest
 * bit, and its calls chain.
 */
#include "SyncFixtures.h"

#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtStream.h"

#include <cstring>

GDsStub* TestSyncUpdater::GetConnectStub(const GScSyncStubID& id)
{
    auto it = m_ConnectTable.find(id);
    return it == m_ConnectTable.end() ? nullptr : it->second;
}

GDsStub* TestSyncUpdater::GetAcceptedStub(const GScSyncStubID& id)
{
    auto it = m_AcceptedTable.find(id);
    return it == m_AcceptedTable.end() ? nullptr : it->second;
}

BOOL TestSyncUpdater::_SendToStub(GDsStub* pStub, GUtMsg* pMsg, BOOL bGuaranteed)
{
    ++m_iSendCalls;
    // With m_iSendsBeforeFailure 1 and m_iFailSends 2, the first send passes, the next two return
    // FALSE unrecorded, and the fourth passes.
    if (m_iFailSends > 0 && m_iSendsBeforeFailure > 0)
        --m_iSendsBeforeFailure;
    else if (m_iFailSends > 0)
    {
        --m_iFailSends;
        return FALSE;
    }
    SentSyncMsg sent;
    sent.iTypeID = pMsg->GetTypeID();
    sent.bGuaranteed = bGuaranteed;
    sent.stub = StubIDOf(pStub);
    GUtMemoryStream* pStream = pMsg->GetSendStream();
    sent.iBits = pStream->GetBitSize();
    const uint8_t* p = reinterpret_cast<const uint8_t*>(pStream->GetBuffer());
    // Bits are rounded up to whole bytes: 13 bits give 2.
    sent.body.assign(p, p + (sent.iBits + 7) / 8);
    m_Sent.push_back(sent);
    return TRUE;
}

void TestSyncUpdater::Deliver(int iTypeID, const std::vector<uint8_t>& body, TestSyncStub* pStub)
{
    GUtSerializableFactoryEntry* pEntry = GetMsgFactory().FindEntry(iTypeID);
    if (!pEntry)
        return;
    GUtMsg* pMsg = static_cast<GUtMsg*>(pEntry->GetPrototype());
    GUtMemoryStream* pStream = pMsg->GetRecvStream();
    // The extra zeroed byte puts a zero behind the body, even an empty one.
    char* pBuffer = new char[body.size() + 1]();
    if (!body.empty())
        std::memcpy(pBuffer, body.data(), body.size());
    pStream->Attach(pBuffer, (int)body.size());
    HandleMsg(pMsg, pStub);
    // Detached before the delete, so the factory's prototype does not keep a pointer to freed
    // memory.
    pStream->Detach();
    delete[] pBuffer;
}

std::vector<SentSyncMsg> TestSyncUpdater::Take(int iTypeID)
{
    std::vector<SentSyncMsg> taken;
    std::vector<SentSyncMsg> rest;
    // Both lists keep the order of sending.
    for (SentSyncMsg& m : m_Sent)
        (m.iTypeID == iTypeID ? taken : rest).push_back(m);
    m_Sent.swap(rest);
    return taken;
}

BitPacker& BitPacker::Put(uint32_t uValue, int iBits)
{
    for (int i = 0; i < iBits; ++i, ++m_iBits)
    {
        // A byte is added only when its first bit is due. Put(5, 3) then Put(1, 1) gives the
        // single byte 0x0D.
        if (m_iBits / 8 >= (int)m_Bytes.size())
            m_Bytes.push_back(0);
        if ((uValue >> i) & 1u)
            m_Bytes[m_iBits / 8] |= (uint8_t)(1u << (m_iBits % 8));
    }
    return *this;
}

BitPacker& BitPacker::Align()
{
    while (m_iBits % 8)
        Put(0, 1);
    return *this;
}

BitPacker& BitPacker::PutString(const char* pText)
{
    int n = (int)std::strlen(pText);
    // The count includes the closing zero and has 11 bits, so the text may have at most 2046
    // characters. From an empty packer, "ab" takes 11 + 5 + 24 = 40 bits.
    Put((uint32_t)(n + 1), 11);
    Align();
    for (int i = 0; i <= n; ++i)
        Put((uint8_t)pText[i], 8);
    return *this;
}

BitPacker& BitPacker::PutTypedInt(uint32_t uValue, int iBits)
{
    // The width travels with the value: an 8-bit value takes 3 + 6 + 8 + 3 = 20 bits.
    return Put(0, 3).Put((uint32_t)iBits, 6).Put(uValue, iBits).Put(5, 3);
}

BitPacker& BitPacker::PutTypedFloat(float fValue)
{
    uint32_t u;
    std::memcpy(&u, &fValue, 4);
    return Put(2, 3).Put(32, 6).Put(u, 32).Put(5, 3);
}

BitPacker& BitPacker::PutTypedString(const char* pText)
{
    return Put(3, 3).PutString(pText).Put(5, 3);
}

std::vector<unsigned char> BitPacker::LinkPayload() const
{
    return std::vector<unsigned char>(m_Bytes.begin(), m_Bytes.end());
}
