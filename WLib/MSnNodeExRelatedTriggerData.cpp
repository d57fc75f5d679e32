/*
 * Links extended nodes with the triggers they are related to, and holds the registration lists of
 * nodes by universe and class number. Each link has two sides, a status element in the node's own
 * list and the node's entry in the trigger, so the add and remove methods change both sides
 * together. The status walks use the list's own cursor through GetFirst and GetNext, so one walk
 * must not run inside another on the same node.
 */
#include "WLib/MSnNodeExRelatedTriggerData.h"

#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnNodeEx.h"
#include "WLib/MSnTrigger.h"

_MSnNodeExRegListData::_MSnNodeExRegListData(MSnNodeEx* pNodeEx) : m_pNodeEx(pNodeEx), m_IsAutoDelete(0)
{
    // The key points into the element itself, so it follows every later change of m_pNodeEx.
    m_pName = &m_pNodeEx;
}

_MSnNodeExRegListData::~_MSnNodeExRegListData()
{
    // The flag starts at 0, so dropping an element normally leaves its node alive. The pointer is
    // cleared before the delete, so code run by the node's destructor finds no node here.
    if (m_IsAutoDelete && m_pNodeEx)
    {
        MSnNodeEx* pNode = m_pNodeEx;
        m_pNodeEx = nullptr;
        delete pNode;
    }
}

// The two arguments differ in depth: pKey is the address of a node pointer, pNodeEx is the node
// itself. The result tells equal from unequal only and gives no order to sort by.
int _MSnNodeExRegListData::CompareMSnNodeEx(const void* pKey, const void* pNodeEx)
{
    return *static_cast<MSnNodeEx* const*>(pKey) == pNodeEx ? 0 : -1;
}

_MSnNEXRegistryList::_MSnNEXRegistryList()
{
    for (GUtLList*& pList : m_pMSnNEXRegistryList)
        pList = new GUtLList(FALSE, TRUE);
}

_MSnNEXRegistryList::~_MSnNEXRegistryList()
{
    for (GUtLList*& pList : m_pMSnNEXRegistryList)
    {
        delete pList;
        pList = nullptr;
    }
}

GUtLList* _MSnNEXRegistryList::GetList(int iUniverseIdx, int iNodeExNumber)
{
    GUT_ASSERT(iNodeExNumber >= 0 && iNodeExNumber < 12);
    GUT_ASSERT(iUniverseIdx >= 0 && iUniverseIdx < 10);
    // Universe 2, class 5 gives 2 * 12 + 5 = 29; the highest allowed pair, 9 and 11, gives 119,
    // the last slot of the array.
    return m_pMSnNEXRegistryList[iUniverseIdx * MCLSTP_NODEEX_NUM + iNodeExNumber];
}

void _MSnNEXRegistryList::ClearAll()
{
    for (GUtLList* pList : m_pMSnNEXRegistryList)
        if (pList)
            pList->Clear();
}

_MSnNEXRegistryList& MSnNEXRegistry()
{
    // Built on first use, which is before any node can exist; ends with the program.
    static _MSnNEXRegistryList s_Registry;
    return s_Registry;
}

_TriggerStatusListData::_TriggerStatusListData(MSnTrigger* pTrigger, int iStatus)
    : m_pTrigger(pTrigger), m_iStatus(iStatus)
{
    m_pName = &m_pTrigger;
}

MSnNodeExRelatedTriggerData::MSnNodeExRelatedTriggerData() : m_TriggerStatusList(FALSE, TRUE) {}

MSnNodeExRelatedTriggerData::~MSnNodeExRelatedTriggerData()
{
    // A trigger check in progress for this node stops after the call that deleted it.
    MSnTriggerSystem::_OnNodeDestroyed(this);
}

MSnNodeEx* MSnNodeExRelatedTriggerData::_NodeOfTriggerData()
{
    // Every holder of this base is an extended node.
    return static_cast<MSnNodeEx*>(this);
}

void MSnNodeExRelatedTriggerData::AddTriggerStatus(const _TriggerStatusListData& status)
{
    if (!status.m_pTrigger)
        return;
    // An existing status for the same trigger is not looked for, so a second add makes a second
    // element.
    m_TriggerStatusList.Add(new _TriggerStatusListData(status.m_pTrigger, status.m_iStatus));
    status.m_pTrigger->AddNode(_NodeOfTriggerData());
}

void MSnNodeExRelatedTriggerData::RemoveTriggerStatus(_TriggerStatusListData* pTempTS)
{
    GUT_ASSERT(pTempTS);
    // The trigger is taken from the element first, because pTempTS must not be used after Delete.
    if (pTempTS->m_pTrigger)
        pTempTS->m_pTrigger->RemoveNode(_NodeOfTriggerData());
    m_TriggerStatusList.Delete(pTempTS);
}

void MSnNodeExRelatedTriggerData::RemoveTrigger(MSnTrigger* pCurTrigger)
{
    GUT_ASSERT(pCurTrigger);
    _TriggerStatusListData* pStatus = FindTriggerStatus(pCurTrigger);
    if (!pStatus)
        return;
    pCurTrigger->RemoveNode(_NodeOfTriggerData());
    m_TriggerStatusList.Delete(pStatus);
}

// The search moves the list cursor, so a caller in the middle of a GetNextTriggerStatus walk loses
// its place.
_TriggerStatusListData* MSnNodeExRelatedTriggerData::FindTriggerStatus(const MSnTrigger* pTrigger)
{
    for (GUtListData* p = m_TriggerStatusList.GetFirst(); p; p = m_TriggerStatusList.GetNext())
        if (static_cast<_TriggerStatusListData*>(p)->m_pTrigger == pTrigger)
            return static_cast<_TriggerStatusListData*>(p);
    return nullptr;
}

BOOL MSnNodeExRelatedTriggerData::HasTriggerStatus(const _TriggerStatusListData* pStatus)
{
    // Only addresses are compared and pStatus is not dereferenced, so the question can be asked
    // about an element that may already be gone.
    for (GUtListData* p = m_TriggerStatusList.GetFirst(); p; p = m_TriggerStatusList.GetNext())
        if (p == pStatus)
            return TRUE;
    return FALSE;
}

_TriggerStatusListData* MSnNodeExRelatedTriggerData::GetFirstTriggerStatus()
{
    return static_cast<_TriggerStatusListData*>(m_TriggerStatusList.GetFirst());
}

_TriggerStatusListData* MSnNodeExRelatedTriggerData::GetNextTriggerStatus()
{
    return static_cast<_TriggerStatusListData*>(m_TriggerStatusList.GetNext());
}

void MSnNodeExRelatedTriggerData::ReleaseTriggers()
{
    MSnNodeEx* pNode = _NodeOfTriggerData();
    for (GUtListData* p = m_TriggerStatusList.GetFirst(); p; p = m_TriggerStatusList.GetNext())
        if (MSnTrigger* pTrigger = static_cast<_TriggerStatusListData*>(p)->m_pTrigger)
            pTrigger->RemoveNode(pNode);
    // The elements are dropped in one go after the walk, since deleting them inside it would
    // disturb the cursor.
    m_TriggerStatusList.Clear();
}
