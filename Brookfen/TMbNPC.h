#pragma once
// The data model of an NPC as the server describes it: its object id, the id of its row in the global
// NPC table, and whether a click opens a talk.
#include "KLib/Utility/GUtTypes.h"

class TMbNPC
{
  public:
    TMbNPC(int iOID, int iGlobalNPCID, BOOL bTalkNPC)
        : m_iOID(iOID), m_iGlobalNPCID(iGlobalNPCID), m_bTalkNPC(bTalkNPC)
    {
    }
    virtual ~TMbNPC() = default;

    int GetOID() const { return m_iOID; }
    int GetGlobalNPCID() const { return m_iGlobalNPCID; }
    BOOL IsTalkNPC() const { return m_bTalkNPC; }

  private:
    int m_iOID;
    int m_iGlobalNPCID;
    BOOL m_bTalkNPC;
};
