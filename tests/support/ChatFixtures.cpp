/*
 * Records what a chat system asks of its host and replays link payloads into a message handler.
 * The host answers name and text lookups from maps the test fills and appends bubbles, emotions
 * and sends to lists in call order. Delivery rebuilds a message from the payload bytes with a
 * factory and hands it over locked.
 */
#include "ChatFixtures.h"

#include "TestMessages.h"

#include "KLib/GDS/GDsTransportLayer.h"

#include <cstring>

GUtString RecordingChatHost::GameString(int iID, const char* pDefault)
{
    auto it = m_Strings.find(iID);
    return it == m_Strings.end() ? GUtString(pDefault) : GUtString(it->second.c_str());
}

BOOL RecordingChatHost::GetCreatureName(int iKind, int iOID, GUtString& sName)
{
    auto it = m_Names.find({iKind, iOID});
    if (it == m_Names.end())
        return FALSE;
    sName = it->second.c_str();
    return TRUE;
}

void RecordingChatHost::ShowMsgBubble(int iKind, int iOID, const GUtString& sText)
{
    m_Shown.push_back(Shown{"bubble", iKind, iOID, 0, 0, sText.c_str()});
}

void RecordingChatHost::ShowEmotion(int iKind, int iOID, int iMotion, int iEmotion, const GUtString& sPhrase)
{
    // An emotion for a creature missing from m_Names leaves no record, while a bubble is recorded
    // for any id.
    if (m_Names.count({iKind, iOID}))
        m_Shown.push_back(Shown{"emotion", iKind, iOID, iMotion, iEmotion, sPhrase.c_str()});
}

BOOL RecordingChatHost::SendToServer(GUtMsg* pMsg)
{
    if (!m_bHasStub)
        return FALSE;
    m_Sent.push_back(Sent{pMsg->GetTypeID(), WriteLinkPayload(*pMsg)});
    // The link's own result goes to m_LinkResults only; the caller gets TRUE even when the link
    // refuses.
    if (m_pLink)
        m_LinkResults.push_back(m_pLink->SendMsg(pMsg, TRUE));
    return TRUE;
}

std::vector<std::vector<unsigned char>> RecordingChatHost::SentOf(int iTypeID) const
{
    std::vector<std::vector<unsigned char>> v;
    for (const Sent& s : m_Sent)
        if (s.iTypeID == iTypeID)
            v.push_back(s.payload);
    return v;
}

int DeliverLinkPayload(GDsSystem& system, const std::vector<unsigned char>& payload)
{
    return DeliverLinkPayload(system.GetMsgFactory(), payload,
                              [&](GUtMsg* pMsg) { return system.HandleMsg(pMsg, nullptr); });
}

int DeliverLinkPayload(GUtSerializableFactory& factory, const std::vector<unsigned char>& payload,
                       const std::function<int(GUtMsg*)>& handle)
{
    const int n = (int)payload.size();
    // Zero bytes behind the payload, as a packet buffer has.
    char* pBuffer = new char[(size_t)n + 8];
    std::memset(pBuffer, 0, (size_t)n + 8);
    if (n > 0)
        std::memcpy(pBuffer, payload.data(), (size_t)n);
    GUtMemoryStream in(pBuffer, n);
    in.SetUTF8(TRUE);
    GUtMsg* pMsg = static_cast<GUtMsg*>(factory.Construct(&in, FALSE));
    if (!pMsg)
    {
        in.Detach();
        delete[] pBuffer;
        return -1;
    }
    pMsg->SetReceived(TRUE);
    bool bTaken = false;
    if (pMsg->GetMsgFlags() & GUtMsg::kMsgFlagStream)
    {
        // The stream takes over the whole buffer and resumes at the bit position where the factory
        // stopped, moved to a byte boundary.
        GUtMemoryStream* pStream = pMsg->GetRecvStream();
        const int iPos = in.GetBitPosition();
        pStream->ReleaseBuffer();
        pStream->Attach(pBuffer, n, nullptr);
        pStream->MarkFull();
        pStream->SetBitPosition(iPos, FALSE);
        pStream->AlignToByte();
        bTaken = true;
    }
    // Detached first, so that in no longer holds a buffer which the stream now owns or the next
    // lines free.
    in.Detach();
    if (!bTaken)
        delete[] pBuffer;
    GUtMsgLock lock(pMsg);
    return handle(pMsg);
}
