#include "KLib/GSY/GSyIMMsg.h"

#include "KLib/Utility/GUtLog.h"

void OnlineFriendListMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iOwnerID, 32);
    pStream->WriteInt((int)m_FriendIDs.size(), 32);
    while (!m_FriendIDs.empty())
    {
        pStream->WriteInt(m_FriendIDs.front(), 32);
        m_FriendIDs.pop_front();
    }
}

BOOL OnlineFriendListMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    m_FriendIDs.clear();
    int iCount = 0;
    if (!(pStream->ReadInt(m_iOwnerID, 32) && pStream->ReadInt(iCount, 32)))
        return FALSE;
    // The count is the server's: no more ids than the bits left can hold.
    GUtMemoryStream* pMem = dynamic_cast<GUtMemoryStream*>(pStream);
    const int64_t iLeft = pMem ? (int64_t)pMem->GetBitCapacity() - pMem->GetBitPosition() : 0;
    if (pMem && (int64_t)(uint32_t)iCount * 32 > iLeft)
    {
        debug_out << "OnlineFriendListMsg::SerializeFrom(), count " << (unsigned)iCount
                  << " exceeds the packet, msg dropped\n";
        return FALSE;
    }
    for (uint32_t i = 0; i < (uint32_t)iCount; ++i)
    {
        int iID = 0;
        if (!pStream->ReadInt(iID, 32))
            return FALSE;
        m_FriendIDs.push_back(iID);
    }
    return TRUE;
}
