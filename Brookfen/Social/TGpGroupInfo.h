#pragma once
// One party as the server sends it: slot 0 is the leader, occupied slots come first.
#include "KLib/Utility/GUtString.h"

struct TGpGroupInfo
{
    enum
    {
        kMaxMembers = 6,
    };

    TGpGroupInfo();
    ~TGpGroupInfo();
    TGpGroupInfo(const TGpGroupInfo& other);
    TGpGroupInfo& operator=(const TGpGroupInfo& other);

    // Slot of the member, or -1.
    int FindMember(unsigned int uOID) const;

    // 0 each member keeps his own experience, 1 proportional sharing.
    int m_iExpMode;
    GUtString m_sName;
    // 0 in a record filled by a failed lookup.
    int m_iGroupID;
    unsigned int m_auMemberID[kMaxMembers];
    // The region each member is in.
    int m_aiMemberValue[kMaxMembers];
    GUtString m_asMemberName[kMaxMembers];
};
