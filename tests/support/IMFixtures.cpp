/*
 * Answers the friends system's lookups and sends from the host's own members and keeps what passes
 * through. FindScreen returns addresses of those members, so a screen pointer is valid only while
 * the host lives; dropped and unlisted ids give null.
 */
#include "IMFixtures.h"

#include "TestMessages.h"

void RecordingFriendList::RefreshFriendList(const std::list<FriendInfo*>& rows)
{
    // Flattened to text before the base class runs, so later changes to the records leave the kept
    // lists as they were.
    std::vector<std::string> v;
    for (const FriendInfo* p : rows)
        v.push_back(std::string(p->m_sFriendName.c_str()) + ":" + std::to_string(p->m_iOnline) + ":" +
                    std::to_string(p->m_iUnread));
    m_Shown.push_back(v);
    TCtUiFriendList::RefreshFriendList(rows);
}

RecordingIMHost::RecordingIMHost() = default;

TCtUiBase* RecordingIMHost::FindScreen(int iID)
{
    if (m_Missing[iID])
        return nullptr;
    switch (iID)
    {
    case 4:
        return &m_Dialog;
    case 5:
        return &m_Board;
    case 52:
        return &m_FriendList;
    case 53:
    case 54:
    case 55:
    case 56:
        // Ids 53 to 56 become indexes 0 to 3, so 55 gives m_Windows[2].
        return &m_Windows[iID - 53];
    case 66:
        return &m_Ticker;
    case 74:
        return &m_SMS;
    default:
        return nullptr;
    }
}

GUtString RecordingIMHost::GameString(int iID, const char* pDefault)
{
    auto it = m_Strings.find(iID);
    return it == m_Strings.end() ? GUtString(pDefault) : GUtString(it->second.c_str());
}

int RecordingIMHost::SendToServer(GUtMsg* pMsg)
{
    if (!m_bHasStub)
        return kNoStub;
    // Refused sends return before the recording, so m_Sent holds accepted ones only.
    if (pMsg->GetTypeID() == m_iRefusedType)
        return 0;
    m_Sent.push_back(Sent{pMsg->GetTypeID(), WriteLinkPayload(*pMsg)});
    return 1;
}

std::vector<std::vector<unsigned char>> RecordingIMHost::SentOf(int iTypeID) const
{
    std::vector<std::vector<unsigned char>> v;
    for (const Sent& s : m_Sent)
        if (s.iTypeID == iTypeID)
            v.push_back(s.payload);
    return v;
}
