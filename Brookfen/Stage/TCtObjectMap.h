#pragma once
// The id map in which a game system keeps the objects it owns (players, monsters, NPCs, pets, ground
// items), with the count its statistics line shows. Iteration uses the map's slots, so an object may
// be removed while the map is walked.
#include "KLib/Utility/GUtSafeMap.h"

template <class T> class TCtObjectMap
{
  public:
    TCtObjectMap() : m_Map(TRUE), m_iCount(0), m_iCreated(0), m_iDeleted(0) {}

    // Takes the object; FALSE (and the object deleted) for an id already held.
    BOOL Add(int iID, T* pObj)
    {
        if (!pObj)
            return FALSE;
        if (m_Map.Find(iID))
        {
            delete pObj;
            return FALSE;
        }
        m_Map.Insert(iID, pObj);
        ++m_iCount;
        ++m_iCreated;
        return TRUE;
    }
    BOOL Remove(int iID)
    {
        if (!m_Map.Erase(iID))
            return FALSE;
        --m_iCount;
        ++m_iDeleted;
        return TRUE;
    }
    T* Find(int iID) const { return m_Map.Find(iID); }
    T* First(int& riSlot) { return m_Map.BeginIterate(riSlot); }
    T* Next(int iSlot) { return m_Map.IterateNext(iSlot); }
    void End(int iSlot) { m_Map.EndIterate(iSlot); }

    int GetCount() const { return m_iCount; }
    int GetCreatedCount() const { return m_iCreated; }
    int GetDeletedCount() const { return m_iDeleted; }
    GUtSafePtrMap<int, T>& GetMap() { return m_Map; }

  private:
    GUtSafePtrMap<int, T> m_Map;
    int m_iCount;
    int m_iCreated;
    int m_iDeleted;
};
