#pragma once
// Every house of the housing region, keyed by its build-area index; the client manager creates them as
// the server announces them.
#include <map>

#include "KLib/Utility/GUtTypes.h"

class THsHouse;
class THsHouseItem;

class THsHouseManager
{
  public:
    THsHouseManager() = default;
    // Deletes every house.
    virtual ~THsHouseManager();
    THsHouseManager(const THsHouseManager&) = delete;
    THsHouseManager& operator=(const THsHouseManager&) = delete;

    // Every house's items, in index order; the house system calls it every tick.
    virtual void UpdateAllHouses(int iValue);

    // Null (logged) for an unknown index.
    THsHouse* GetHouse_(int iIndex) const;
    // The item of the house's inside (bInside 1) or outside container; null (logged) without one.
    THsHouseItem* GetHouseItem_(int iIndex, int bInside, int iItemID) const;
    // 0, or -1 for an unknown index.
    int DelHouse(int iIndex);
    const std::map<int, THsHouse*>& GetHouses() const { return m_mapHouse; }
    // The house the own player is in; -1 outside.
    int GetOwnHouseID() const { return m_iPlayerHouseID; }

  protected:
    // Owned.
    std::map<int, THsHouse*> m_mapHouse;
    int m_iPlayerHouseID = -1;
};
