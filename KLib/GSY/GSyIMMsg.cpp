/*
 * Writes and reads the online-friends message as owner id, count and then the ids, 32 bits each.
 */
#include "KLib/GSY/GSyIMMsg.h"

#include "KLib/Utility/GUtFieldPass.h"
#include "KLib/Utility/GUtLog.h"

void OnlineFriendListMsg::SerializeTo(GUtStream* pStream)
{
    GUtFieldWriter a(pStream, TRUE);
    a.Int(m_iOwnerID, 32);
    a.Int((int)m_FriendIDs.size(), 32);
    // Each id leaves the list once written, so writing the same message again sends a count of 0.
    for (; !m_FriendIDs.empty(); m_FriendIDs.pop_front())
        a.Int(m_FriendIDs.front(), 32);
}

BOOL OnlineFriendListMsg::SerializeFrom(GUtStream* pStream)
{
    GUtFieldReader a(pStream, TRUE);
    m_FriendIDs.clear();
    int iCount = 0;
    a.Int(m_iOwnerID, 32);
    a.Int(iCount, 32);
    if (!a.Good())
        return FALSE;
    // The count is the server's: no more ids than the bits left can hold.
    const int iLeft = a.BitsLeft();
    // Ten ids need 320 bits, so 300 left refuses them; the 64-bit product keeps a huge count from
    // wrapping to a small one.
    if (iLeft >= 0 && (int64_t)(uint32_t)iCount * 32 > iLeft)
    {
        debug_out << "OnlineFriendListMsg::SerializeFrom(), count " << (unsigned)iCount
                  << " exceeds the packet, msg dropped\n";
        return FALSE;
    }
    for (uint32_t i = 0; i < (uint32_t)iCount; ++i)
    {
        int iID = 0;
        a.Int(iID, 32);
        if (!a.Good())
            return FALSE;
        m_FriendIDs.push_back(iID);
    }
    return TRUE;
}
