#pragma once
// The client's NPC system: every NPC avatar in the world, kept by object id. Announced ids wait in a
// create list and leaving ones in a delete list; each update deletes at most one and creates at most one.
// The quest system hears of every announcement at once, before the avatar exists.
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Stage/TCtObjectMap.h"
#include "Brookfen/Creature/TMbNPCSystem.h"

#include <set>

class TCtUiQuestDialog;

class TCtNPCSystem : public TMbNPCSystem
{
    GUT_DECLARE_MSG_MAP(TCtNPCSystem)

  public:
    enum
    {
        kFirstNPCOID = 0x1800000,
        kLastNPCOID = 0x19FFFFF,
        kConnectedMode = 152,
        kEventNPCAdded = 10024,
        kEventNPCRemoved = 10025,
    };

    explicit TCtNPCSystem(GDsApp* pApp);
    ~TCtNPCSystem() override;

    void OnInitialize() override;
    void OnFrameUpdate(int iSteps) override { Update(iSteps); }
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;

    // Ids outside the NPC range are refused with a log line.
    void AddToCreateList(int iOID);
    void AddToDeleteList(int iOID);
    void Update(int iSteps);
    // The region's batch enter (bCreate) or leave message's NPC ids; nothing without a system.
    static void OnBatch(TCtNPCSystem* pSystem, const std::set<int>& setOIDs, BOOL bCreate);

    // Null for an unknown id.
    virtual TCtNPC* GetNPC(int iOID) { return m_NPCs.Find(iOID); }
    virtual TCtCreature* GetCreature(int iOID) { return GetNPC(iOID); }
    virtual TCtNPC* GetFirstNPC(int& riSlot) { return m_NPCs.First(riSlot); }
    virtual TCtNPC* GetNextNPC(int iSlot) { return m_NPCs.Next(iSlot); }
    virtual void EndNPCIteration(int iSlot) { m_NPCs.End(iSlot); }
    // OnAnimate of every connected NPC.
    virtual void AnimateNPCs(int iSteps);
    void ShowNPCHitBounds(BOOL bShow);
    void SetNPCHitBoundRatio(float fRatio);
    void SetNPCHitBoundOffset(float fOffset);

    // Takes the NPC; FALSE for a null NPC or an id already known.
    BOOL AddNPC(TCtNPC* pNPC);
    BOOL RemoveNPC(int iOID);
    int GetNPCCount() const { return m_NPCs.GetCount(); }
    const std::set<int>& GetCreateList() const { return m_CreateList; }
    const std::set<int>& GetDeleteList() const { return m_DeleteList; }

    void OnNPCPose(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnNPCEffect(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // A new, empty NPC; tests give their own kind.
    virtual TCtNPC* _NewNPC() { return new TCtNPC(0); }
    // The quest system's event handler id; 0 without a quest system.
    virtual DWORD _QuestHandlerID();
    // The quest dialog, which keeps the NPC the player talks to; null without one.
    virtual TCtUiQuestDialog* _QuestDialog();

  private:
    static BOOL _IsNPCOID(int iOID) { return iOID >= kFirstNPCOID && iOID <= kLastNPCOID; }
    static BOOL _IsConnected(TCtNPC* p);
    void _CreateNPC(int iOID);
    void _TellQuestSystem(DWORD uEvent, int iOID);

    int m_iaUnused[4] = {};
    std::set<int> m_CreateList;
    std::set<int> m_DeleteList;
    TCtObjectMap<TCtNPC> m_NPCs;
};
