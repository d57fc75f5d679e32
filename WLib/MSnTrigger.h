#pragma once
// Triggers: invisible box-bound nodes placed from the scene files' trigger records. A trigger system
// checks one moving node against the triggers of its space and reports every firing to the game; the
// trigger's type decides when it fires (on entry, while inside, on leaving, once ever, or only when the
// node passes through in the trigger's facing direction).
#include "WLib/MSnNodeEx.h"

#include <vector>

class MSnTriggerListData;

enum : uint32_t
{
    MCLSID_TRIGGER = 0x04010002,
};

// The nodes that hold a status for a trigger (not owned); mirrors the nodes' status lists.
class MSnTriggeredNodeExData
{
  public:
    MSnTriggeredNodeExData();
    virtual ~MSnTriggeredNodeExData();
    MSnTriggeredNodeExData(const MSnTriggeredNodeExData&) = delete;
    MSnTriggeredNodeExData& operator=(const MSnTriggeredNodeExData&) = delete;

    void AddNode(MSnNodeEx* pNode);
    void RemoveNode(MSnNodeEx* pNode);
    int CountNode() const { return m_TriggeredNodeList.GetCount(); }
    BOOL HasNode(const MSnNodeEx* pNode);

  protected:
    // Every node drops its status for this trigger.
    void OnTriggerDestroy(MSnTrigger* pTrigger);

    GUtLList m_TriggeredNodeList;
};

class MSnTrigger : public MSnNodeEx, public MSnTriggeredNodeExData
{
  public:
    explicit MSnTrigger(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_TRIGGER);
    MSnTrigger(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp, BOOL bFloor,
               int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_TRIGGER);
    ~MSnTrigger() override;

    uint32_t ClassID() const override { return MCLSID_TRIGGER; }

    // The record's 13 words; the directional types derive zero cone angles from the bound's half sizes.
    void SetTriggerData(const MSnTriggerListData* pRecord);

    // Whether the node lies in the entry cone, the exit cone or the front exit cone.
    BOOL IsInEntryCone(MSnNodeEx* pNode);
    BOOL IsInExitCone(MSnNodeEx* pNode);
    BOOL IsInFrontExitCone(MSnNodeEx* pNode);

    // Whether the trigger is alive; checked after every call into the game.
    static BOOL IsLive(const MSnNodeEx* pTrigger);

    int m_iTriggerType;
    int m_iParam1;
    int m_iParam2;
    float m_fParam3;
    float m_fParam4;
    int m_iParam5;
    int m_iParam6;
    int m_iParam7;
    float m_fParam8;
    float m_fParam9;
    float m_fParam10;
    float m_fConeAngle1;
    float m_fConeAngle2;

  private:
    void _Init();
    BOOL _InCone(MSnNodeEx* pNode, bool bEntry, bool bFront);
};

class MSnTriggerSystem
{
  public:
    MSnTriggerSystem() {}
    virtual ~MSnTriggerSystem() {}

    // Checks the node (its own bound unless one is given) against the triggers of its space.
    void CheckTriggers(MSnNodeEx* pNode, MSnBound* pBound = nullptr);
    virtual void OnTrigger(MSnTrigger* pTrigger, MSnNodeEx* pNode);

    // Called by the node's trigger data when the node goes.
    static void _OnNodeDestroyed(const MSnNodeExRelatedTriggerData* pNode);

  private:
    struct Check
    {
        const MSnNodeExRelatedTriggerData* pNode;
        bool bNodeGone;
        Check* pOuter;
    };

    // Fires and tells whether the node still exists.
    bool _Fire(Check& check, MSnTrigger* pTrigger, MSnNodeEx* pNode);
    // The entry walk of one trigger list; false when the check must end.
    bool _CheckEntries(Check& check, MSnNodeEx* pNode, MSnBound* pBound, MSnSpace* pSpace, GUtLList* pList);
    static void _RemoveFromSpace(MSnTrigger* pTrigger, MSnNodeEx* pNode);

    static Check* s_pChecks;
};
