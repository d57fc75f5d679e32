#pragma once
// The small list items shared by node registration and trigger relations: the registration element that
// names one extended node, the per-universe, per-class registration lists, and the base through which a
// node keeps the triggers whose volume it is in.
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtTypes.h"

class MSnNodeEx;
class MSnTrigger;

// One registered node; the key word points at m_pNodeEx.
class _MSnNodeExRegListData : public GUtListData
{
  public:
    explicit _MSnNodeExRegListData(MSnNodeEx* pNodeEx = nullptr);
    ~_MSnNodeExRegListData() override;

    // 0 when the key's node is pNodeEx, else -1.
    static int CompareMSnNodeEx(const void* pKey, const void* pNodeEx);

    MSnNodeEx* m_pNodeEx;
    int m_IsAutoDelete;
};

// The 120 lists, universe x 12 + class number; built before main and kept to the end of the program.
class _MSnNEXRegistryList
{
  public:
    _MSnNEXRegistryList();
    ~_MSnNEXRegistryList();
    _MSnNEXRegistryList(const _MSnNEXRegistryList&) = delete;
    _MSnNEXRegistryList& operator=(const _MSnNEXRegistryList&) = delete;

    GUtLList* GetList(int iUniverseIdx, int iNodeExNumber);
    // Drops every registration element (the nodes stay); for test environments.
    void ClearAll();

    GUtLList* m_pMSnNEXRegistryList[120];
};

_MSnNEXRegistryList& MSnNEXRegistry();

// The state of one node towards one trigger: 0 inside, 1 armed, 2 a once-only trigger has fired.
class _TriggerStatusListData : public GUtListData
{
  public:
    _TriggerStatusListData(MSnTrigger* pTrigger = nullptr, int iStatus = 0);

    MSnTrigger* m_pTrigger;
    int m_iStatus;
};

class MSnNodeExRelatedTriggerData
{
  public:
    MSnNodeExRelatedTriggerData();
    virtual ~MSnNodeExRelatedTriggerData();
    MSnNodeExRelatedTriggerData(const MSnNodeExRelatedTriggerData&) = delete;
    MSnNodeExRelatedTriggerData& operator=(const MSnNodeExRelatedTriggerData&) = delete;

    _TriggerStatusListData* GetFirstTriggerStatus();
    _TriggerStatusListData* GetNextTriggerStatus();
    int CountTriggerStatus() const { return m_TriggerStatusList.GetCount(); }
    // A copy of the status joins the list and the node joins the trigger's node list; a status without a
    // trigger is ignored.
    void AddTriggerStatus(const _TriggerStatusListData& status);
    void RemoveTriggerStatus(_TriggerStatusListData* pStatus);
    // Drops the first status for the trigger.
    void RemoveTrigger(MSnTrigger* pTrigger);
    // The status for the trigger, or null.
    _TriggerStatusListData* FindTriggerStatus(const MSnTrigger* pTrigger);
    BOOL HasTriggerStatus(const _TriggerStatusListData* pStatus);
    // Leaves every trigger's node list and drops every status.
    virtual void ReleaseTriggers();

  protected:
    MSnNodeEx* _NodeOfTriggerData();

    GUtLList m_TriggerStatusList;
};
