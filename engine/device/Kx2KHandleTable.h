#pragma once
// The device layer's growable tables of record pointers. An id is the table index in the low 24 bits
// and the table's type byte in the top 8. Tables never own what they point at.
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T> class Kx2KHandleTable
{
  public:
    Kx2KHandleTable(uint32_t uType, int iInitialCapacity, int iStep)
        : m_uType(uType), m_iInitial(iInitialCapacity), m_iStep(iStep)
    {
    }

    // The first empty position below the count, else a new one at the end.
    uint32_t Create(T* pRecord)
    {
        for (int i = 0; i < m_iCount; ++i)
            if (!m_Slots[static_cast<size_t>(i)])
            {
                m_Slots[static_cast<size_t>(i)] = pRecord;
                return static_cast<uint32_t>(i) | m_uType << 24;
            }
        if (m_Slots.empty())
            m_Slots.assign(static_cast<size_t>(m_iInitial), nullptr);
        if (m_iCount + 1 >= static_cast<int>(m_Slots.size()))
            m_Slots.resize(m_Slots.size() + static_cast<size_t>(m_iStep), nullptr);
        m_Slots[static_cast<size_t>(m_iCount)] = pRecord;
        return static_cast<uint32_t>(m_iCount++) | m_uType << 24;
    }
    // Null for id 0 and for an index not below the capacity; the type byte is not checked.
    T* Find(uint32_t uId) const
    {
        if (uId == 0)
            return nullptr;
        size_t uIndex = uId & 0xFFFFFF;
        return uIndex < m_Slots.size() ? m_Slots[uIndex] : nullptr;
    }
    // Empties the position; an all-empty table gives its array back.
    void Delete(uint32_t uId)
    {
        size_t uIndex = uId & 0xFFFFFF;
        if (uId == 0 || uIndex >= m_Slots.size())
            return;
        m_Slots[uIndex] = nullptr;
        for (int i = 0; i < m_iCount; ++i)
            if (m_Slots[static_cast<size_t>(i)])
                return;
        m_Slots.clear();
        m_Slots.shrink_to_fit();
        m_iCount = 0;
    }
    int Capacity() const { return static_cast<int>(m_Slots.size()); }
    int Count() const { return m_iCount; }
    // Record at a position below the count (may be null).
    T* At(int i) const { return i >= 0 && i < m_iCount ? m_Slots[static_cast<size_t>(i)] : nullptr; }
    int UsedSlots() const
    {
        int n = 0;
        for (int i = 0; i < m_iCount; ++i)
            n += m_Slots[static_cast<size_t>(i)] ? 1 : 0;
        return n;
    }
    uint32_t Type() const { return m_uType; }

  private:
    uint32_t m_uType;
    int m_iInitial;
    int m_iStep;
    int m_iCount = 0;
    std::vector<T*> m_Slots;
};
