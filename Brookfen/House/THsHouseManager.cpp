/*
 * Looks up, ticks and deletes the houses held by index in m_mapHouse; lookups hand out pointers
 * that last only until DelHouse or the manager's destructor.
 */
#include "Brookfen/House/THsHouseManager.h"

#include "Brookfen/House/THsHouse.h"
#include "Brookfen/House/THsHouseItem.h"
#include "KLib/Utility/GUtLog.h"

THsHouseManager::~THsHouseManager()
{
    for (auto& entry : m_mapHouse)
        delete entry.second;
    m_mapHouse.clear();
}

void THsHouseManager::UpdateAllHouses(int iValue)
{
    // An item update must not delete the house being updated, since erasing its entry would
    // invalidate this loop's iterator.
    for (auto& entry : m_mapHouse)
        entry.second->UpdateAllItems(iValue);
}

THsHouse* THsHouseManager::GetHouse_(int iIndex) const
{
    auto it = m_mapHouse.find(iIndex);
    if (it == m_mapHouse.end())
    {
        debug_out.DisplayMsg(0, 2, "HOUSE", "THsHouseManager::GetHouse_ index(%d) invalid", iIndex);
        return nullptr;
    }
    return it->second;
}

THsHouseItem* THsHouseManager::GetHouseItem_(int iIndex, int bInside, int iItemID) const
{
    THsHouse* pHouse = GetHouse_(iIndex);
    if (!pHouse)
        return nullptr;
    // Only exactly 1 means inside; 0, 2 or -1 all pick the outside container.
    THsHouseContainer* pContainer = bInside == 1 ? pHouse->GetInside() : pHouse->GetOutside();
    if (!pContainer)
    {
        debug_out.DisplayMsg(
            0, 2, "HOUSE", "THsHouseManager::GetHouseItem_ THsHouseContainer*  is NULL, bInside=%d", bInside);
        return nullptr;
    }
    return pContainer->FindItem(iItemID);
}

int THsHouseManager::DelHouse(int iIndex)
{
    auto it = m_mapHouse.find(iIndex);
    if (it == m_mapHouse.end())
        return -1;
    THsHouse* pHouse = it->second;
    // The entry goes first, so nothing can find the house while its destructor runs.
    m_mapHouse.erase(it);
    delete pHouse;
    return 0;
}
