#pragma once
// Map from a key to an object pointer that can own its objects, replaces (with a warning) on a repeated
// key, and runs up to eight walks at once that survive inserts and erases made during them: each walk
// goes over a snapshot of the keys and looks every key up again before yielding it. Not thread-safe.
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtTypes.h"

#include <map>
#include <vector>

// Logs the repeated-key warning of GUtSafePtrMap::Insert.
void GUtSafePtrMapWarnDuplicate();

template <class Index, class Type> class GUtSafeMapIDAllocator;

template <class Index, class Type> class GUtSafePtrMap
{
  public:
    static const int kIterSlots = 8;

    // An owning map deletes its objects (through their virtual destructor) when they are erased,
    // replaced or the map dies.
    explicit GUtSafePtrMap(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete)
    {
        for (int i = 0; i < kIterSlots; ++i)
        {
            m_apIterKeys[i] = nullptr;
            m_aiIterPos[i] = -1;
        }
    }

    virtual ~GUtSafePtrMap()
    {
        if (m_bAutoDelete)
            for (auto& entry : m_Map)
                delete entry.second;
        for (int i = 0; i < kIterSlots; ++i)
        {
            delete m_apIterKeys[i];
            m_apIterKeys[i] = nullptr;
            m_aiIterPos[i] = -1;
        }
        m_Map.clear();
    }

    GUtSafePtrMap(const GUtSafePtrMap&) = delete;
    GUtSafePtrMap& operator=(const GUtSafePtrMap&) = delete;

    // TRUE for a new key; FALSE when the key was present and its old object has been replaced.
    BOOL Insert(const Index& key, Type* pObj)
    {
        auto it = m_Map.find(key);
        if (it == m_Map.end())
        {
            m_Map.emplace(key, pObj);
            return TRUE;
        }
        GUtSafePtrMapWarnDuplicate();
        // Storing the very object already held keeps it rather than deleting it and keeping a dangling
        // pointer.
        if (it->second == pObj)
            return FALSE;
        Type* pOld = it->second;
        m_Map.erase(it);
        if (m_bAutoDelete)
            delete pOld;
        m_Map.emplace(key, pObj);
        return FALSE;
    }

    BOOL Erase(const Index& key)
    {
        auto it = m_Map.find(key);
        if (it == m_Map.end())
            return FALSE;
        Type* pOld = it->second;
        m_Map.erase(it);
        if (m_bAutoDelete)
            delete pOld;
        return TRUE;
    }

    // Erases every entry (deleting the objects of an owning map); walks in progress skip what went.
    void Clear()
    {
        std::vector<Index> keys;
        keys.reserve(m_Map.size());
        for (auto& entry : m_Map)
            keys.push_back(entry.first);
        for (const Index& key : keys)
            Erase(key);
    }
    int Count() const { return static_cast<int>(m_Map.size()); }

    Type* Find(const Index& key) const
    {
        auto it = m_Map.find(key);
        return it == m_Map.end() ? nullptr : it->second;
    }

    // Claims the lowest free slot; a ninth walk at once is a program fault.
    Type* BeginIterate(int& riSlot)
    {
        int iSlot = 0;
        while (iSlot < kIterSlots && m_aiIterPos[iSlot] != -1)
            ++iSlot;
        if (iSlot == kIterSlots)
            GUT_ASSERT(0);
        riSlot = iSlot;
        m_aiIterPos[iSlot] = 0;
        if (m_Map.empty())
            return nullptr;
        _TakeSnapshot(iSlot);
        m_aiIterPos[iSlot] = 1;
        return m_Map.begin()->second;
    }

    // Next object of the slot's walk, skipping keys erased since its snapshot; null at the end. With
    // bCycle the call after the end starts over from a fresh snapshot.
    Type* IterateNext(int iSlot, BOOL bCycle = FALSE)
    {
        if (m_Map.empty() || iSlot < 0 || iSlot >= kIterSlots || m_aiIterPos[iSlot] == -1)
            return nullptr;
        if (m_aiIterPos[iSlot] == 0)
            _TakeSnapshot(iSlot);
        std::vector<Index>& keys = *m_apIterKeys[iSlot];
        int iLength = static_cast<int>(keys.size());
        while (m_aiIterPos[iSlot] < iLength)
        {
            auto it = m_Map.find(keys[m_aiIterPos[iSlot]++]);
            if (it != m_Map.end())
                return it->second;
        }
        if (bCycle && m_aiIterPos[iSlot] == iLength)
            m_aiIterPos[iSlot] = 0;
        return nullptr;
    }

    BOOL EndIterate(int iSlot)
    {
        if (iSlot < 0 || iSlot >= kIterSlots || m_aiIterPos[iSlot] == -1)
            return FALSE;
        m_aiIterPos[iSlot] = -1;
        delete m_apIterKeys[iSlot];
        m_apIterKeys[iSlot] = nullptr;
        return TRUE;
    }

    // The key the slot tried last.
    BOOL GetIterateKey(Index& rKey, int iSlot) const
    {
        if (iSlot < 0 || iSlot >= kIterSlots || m_aiIterPos[iSlot] <= 0 || m_Map.empty() ||
            !m_apIterKeys[iSlot])
            return FALSE;
        rKey = (*m_apIterKeys[iSlot])[m_aiIterPos[iSlot] - 1];
        return TRUE;
    }

  private:
    friend class GUtSafeMapIDAllocator<Index, Type>;

    BOOL _HasKey(const Index& key) const { return m_Map.find(key) != m_Map.end(); }

    void _TakeSnapshot(int iSlot)
    {
        if (!m_apIterKeys[iSlot])
            m_apIterKeys[iSlot] = new std::vector<Index>;
        std::vector<Index>& keys = *m_apIterKeys[iSlot];
        keys.clear();
        keys.reserve(m_Map.size());
        for (auto& entry : m_Map)
            keys.push_back(entry.first);
    }

    std::map<Index, Type*> m_Map;
    std::vector<Index>* m_apIterKeys[kIterSlots];
    int m_aiIterPos[kIterSlots];
    BOOL m_bAutoDelete;
};

// One walk over a GUtSafePtrMap, ended when the iterator dies.
template <class Index, class Type> class GUtSafeMapIter
{
  public:
    typedef GUtSafePtrMap<Index, Type> Map;

    explicit GUtSafeMapIter(Map* pSrc = nullptr, BOOL bCycle = FALSE)
        : m_bCycle(bCycle), m_iSlot(-1), m_pSrc(pSrc)
    {
    }

    virtual ~GUtSafeMapIter() { _End(); }

    GUtSafeMapIter(const GUtSafeMapIter&) = delete;
    GUtSafeMapIter& operator=(const GUtSafeMapIter&) = delete;

    // With bRelease the walk in the old source is ended. Either way the iterator forgets the old slot,
    // so it never steps or ends a slot of the new source that it does not hold.
    void SetSource(Map* pSrc, BOOL bRelease)
    {
        if (bRelease)
            _End();
        m_iSlot = -1;
        m_pSrc = pSrc;
    }

    Type* First()
    {
        _End();
        if (!m_pSrc)
            return nullptr;
        return m_pSrc->BeginIterate(m_iSlot);
    }

    Type* Next()
    {
        if (m_iSlot < 0)
            return First();
        GUT_ASSERT(m_pSrc);
        return m_pSrc->IterateNext(m_iSlot, m_bCycle);
    }

    BOOL GetKey(Index& rKey) const
    {
        if (m_iSlot < 0 || !m_pSrc)
            return FALSE;
        return m_pSrc->GetIterateKey(rKey, m_iSlot);
    }

  private:
    void _End()
    {
        if (m_iSlot < 0)
            return;
        GUT_ASSERT(m_pSrc);
        m_pSrc->EndIterate(m_iSlot);
        m_iSlot = -1;
    }

    BOOL m_bCycle;
    int m_iSlot;
    Map* m_pSrc;
};

// Hands out free integer ids for a map in rotation: the id after the last one handed out, wrapping from
// the last id of the range to the first, skipping ids in use. It inserts nothing itself.
template <class Index, class Type> class GUtSafeMapIDAllocator
{
  public:
    GUtSafeMapIDAllocator(GUtSafePtrMap<Index, Type>* pMap, Index minID, Index maxID, Index invalidID)
        : m_pMap(pMap), m_LastID(minID), m_MinID(minID), m_MaxID(maxID), m_InvalidID(invalidID)
    {
    }
    virtual ~GUtSafeMapIDAllocator() {}

    Index AllocID()
    {
        if (!m_pMap)
            return m_InvalidID;
        BOOL bWrapped = FALSE;
        Index candidate;
        if (m_LastID >= m_MaxID || m_LastID < m_MinID)
        {
            candidate = m_MinID;
            bWrapped = TRUE;
        }
        else
            candidate = m_LastID + 1;
        m_LastID = candidate;
        while (m_pMap->_HasKey(candidate))
        {
            if (candidate >= m_MaxID)
            {
                if (bWrapped)
                    return m_InvalidID;
                bWrapped = TRUE;
                candidate = m_MinID;
            }
            else
                ++candidate;
            m_LastID = candidate;
        }
        return candidate;
    }

    Index GetInvalidID() const { return m_InvalidID; }

  private:
    GUtSafePtrMap<Index, Type>* m_pMap;
    Index m_LastID;
    Index m_MinID;
    Index m_MaxID;
    Index m_InvalidID;
};
