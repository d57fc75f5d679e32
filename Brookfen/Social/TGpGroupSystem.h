#pragma once
// The party side's shared system: its message block and the party records the server sent, by party id.
#include "Brookfen/Social/TGpGroupInfo.h"
#include "Brookfen/Client/TNwSubSystem.h"

#include <map>

class TGpGroupSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 19322,
        kLastMsgID = 19449,
    };

    explicit TGpGroupSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
    ~TGpGroupSystem() override = default;

    const std::map<int, TGpGroupInfo>& GetGroupMap() const { return m_mapGroup; }

  protected:
    // Ascending by party id; lookups by member take the first match in that order.
    std::map<int, TGpGroupInfo> m_mapGroup;
};
