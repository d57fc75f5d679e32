#include "WLib/MSnNodeExRelatedTriggerData.h"

#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnNodeEx.h"

_MSnNodeExRegListData::_MSnNodeExRegListData(MSnNodeEx* pNodeEx) : m_pNodeEx(pNodeEx), m_IsAutoDelete(0)
{
    m_pName = &m_pNodeEx;
}

_MSnNodeExRegListData::~_MSnNodeExRegListData()
{
    if (m_IsAutoDelete && m_pNodeEx)
    {
        MSnNodeEx* pNode = m_pNodeEx;
        m_pNodeEx = nullptr;
        delete pNode;
    }
}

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

MSnNodeExRelatedTriggerData::~MSnNodeExRelatedTriggerData() = default;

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
    m_TriggerStatusList.Clear();
}
