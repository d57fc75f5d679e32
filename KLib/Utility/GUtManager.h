#pragma once
// A fixed table of owned objects addressed by slot: an object's id is the slot it landed in.
#include "KLib/Utility/GUtTypes.h"

template <class T, int N> class GUtManager
{
  public:
    enum
    {
        STATE_OK = 0,
        STATE_NOT_FOUND = 1,
        STATE_DUPLICATE = 2,
        STATE_FULL = 3,
        STATE_EMPTY_SLOT = 4,
    };

    GUtManager() = default;
    ~GUtManager() { Clear(); }
    GUtManager(const GUtManager&) = delete;
    GUtManager& operator=(const GUtManager&) = delete;

    // 1 when stored in the lowest empty slot; 0 with state 2 for an object already held, 3 when full.
    int Add(T* pObject)
    {
        int iFree = -1;
        for (int i = 0; i < N; ++i)
        {
            if (m_apSlots[i] == pObject && pObject)
            {
                m_iState = STATE_DUPLICATE;
                return 0;
            }
            if (!m_apSlots[i] && iFree < 0)
                iFree = i;
        }
        if (iFree < 0)
        {
            m_iState = STATE_FULL;
            return 0;
        }
        m_apSlots[iFree] = pObject;
        return 1;
    }

    // Scripts pass ids too, so an id outside the table answers like an empty slot.
    T* Get(int iId)
    {
        if (iId < 0 || iId >= N || !m_apSlots[iId])
        {
            m_iState = STATE_EMPTY_SLOT;
            return nullptr;
        }
        return m_apSlots[iId];
    }

    // Deletes the held object and empties its slot; 0 with state 1 when it is not held.
    int Delete(T* pObject)
    {
        for (int i = 0; pObject && i < N; ++i)
            if (m_apSlots[i] == pObject)
            {
                m_apSlots[i] = nullptr;
                delete pObject;
                return 1;
            }
        m_iState = STATE_NOT_FOUND;
        return 0;
    }

    int Clear()
    {
        for (int i = 0; i < N; ++i)
        {
            T* p = m_apSlots[i];
            m_apSlots[i] = nullptr;
            delete p;
        }
        return 1;
    }

    int MaxSize() const { return N; }
    int GetState() const { return m_iState; }

  private:
    int m_iState = STATE_OK;
    T* m_apSlots[N] = {};
};
