#pragma once
// An NPC's avatar in the world.
#include "Brookfen/TCtCreature.h"
#include "Brookfen/TMbNPC.h"

class TCtNPC : public TMbNPC, public TCtCreature
{
  public:
    TCtNPC(int iOID, int iGlobalNPCID, BOOL bTalkNPC) : TMbNPC(iOID, iGlobalNPCID, bTalkNPC) {}
};
