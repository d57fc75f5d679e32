#pragma once
// The client's NPC system: every NPC avatar in the world, kept by object id.
#include "Brookfen/TCtNPC.h"
#include "Brookfen/TCtObjectMap.h"
#include "Brookfen/TMbNPCSystem.h"

class TCtNPCSystem : public TMbNPCSystem
{
  public:
    explicit TCtNPCSystem(GDsApp* pApp);
    ~TCtNPCSystem() override;

    void OnInitialize() override;

    // Null for an unknown id.
    virtual TCtNPC* GetNPC(int iOID) { return m_NPCs.Find(iOID); }
    virtual TCtCreature* GetCreature(int iOID) { return GetNPC(iOID); }
    virtual TCtNPC* GetFirstNPC(int& riSlot) { return m_NPCs.First(riSlot); }
    virtual TCtNPC* GetNextNPC(int iSlot) { return m_NPCs.Next(iSlot); }
    virtual void EndNPCIteration(int iSlot) { m_NPCs.End(iSlot); }
    virtual void AnimateNPCs(int) {}

    // Takes the NPC; FALSE for a null NPC or an id already known.
    BOOL AddNPC(TCtNPC* pNPC);
    BOOL RemoveNPC(int iOID) { return m_NPCs.Remove(iOID); }
    int GetNPCCount() const { return m_NPCs.GetCount(); }

  private:
    TCtObjectMap<TCtNPC> m_NPCs;
};
