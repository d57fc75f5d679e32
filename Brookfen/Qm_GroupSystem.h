#pragma once
// The recruitment board's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/TNwSubSystem.h"

namespace Qm
{

class CGroupSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14483,
        kLastMsgID = 14611,
    };

    explicit CGroupSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};

} // namespace Qm
