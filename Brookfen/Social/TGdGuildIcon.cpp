/*
 * Keeps guild icons in a fixed pool of records found by guild id. A map gives each guild's slot,
 * one stack holds the free slots and another the used ones in the order guilds were first stored.
 * Store and DropLast change all three together, so free and used counts add up to 128.
 */
#include "Brookfen/Social/TGdGuildIcon.h"

#include "KLib/Utility/GUtMD5.h"

#include <cstring>

void TGdGuildIconRecord::Clear()
{
    m_bValid = 0;
    std::memset(m_szDigest, 0, sizeof m_szDigest);
    std::memset(m_aPixels, 0, sizeof m_aPixels);
}

void TGdGuildIconDigest(const void* pPixels, char szDigest[GD_ICON_DIGEST_BYTES])
{
    GUtMD5Hex(pPixels, GD_ICON_PIXEL_BYTES, szDigest);
}

void TGdGuildIconCache::Reset()
{
    for (int i = 0; i < kSlots; ++i)
    {
        // Filled backwards so that slot 0 is on top: entry 127 holds 0, and the first Store takes
        // it.
        m_aFreeSlots[i] = kSlots - 1 - i;
        m_aUsed[i] = {0, 0};
        m_aRecords[i].Clear();
    }
    m_iFreeCount = kSlots;
    m_iUsedCount = 0;
    m_SlotMap.clear();
}

void TGdGuildIconCache::Store(int iGuildID, int bValid, const char* pDigest, const void* pPixels)
{
    auto it = m_SlotMap.find(iGuildID);
    int iSlot;
    if (it != m_SlotMap.end())
        iSlot = it->second;
    else
    {
        // Dropping one guild leaves a free slot to pop and brings the used count to 127, so the
        // append below stays inside the array.
        if (m_iFreeCount == 0)
            DropLast();
        iSlot = m_aFreeSlots[--m_iFreeCount];
        m_aUsed[m_iUsedCount++] = {iGuildID, iSlot};
        m_SlotMap[iGuildID] = iSlot;
    }
    TGdGuildIconRecord& r = m_aRecords[iSlot];
    r.m_bValid = bValid;
    if (pDigest)
        std::memcpy(r.m_szDigest, pDigest, sizeof r.m_szDigest);
    else
        std::memset(r.m_szDigest, 0, sizeof r.m_szDigest);
    if (pPixels)
        std::memcpy(r.m_aPixels, pPixels, sizeof r.m_aPixels);
    else
        std::memset(r.m_aPixels, 0, sizeof r.m_aPixels);
}

const TGdGuildIconRecord* TGdGuildIconCache::Find(int iGuildID) const
{
    auto it = m_SlotMap.find(iGuildID);
    return it != m_SlotMap.end() ? &m_aRecords[it->second] : nullptr;
}

void TGdGuildIconCache::DropLast()
{
    if (m_iUsedCount == 0)
        return;
    const UsedEntry e = m_aUsed[--m_iUsedCount];
    m_aUsed[m_iUsedCount] = {0, 0};
    // The freed slot lands on top of the stack, so the next new guild gets it.
    m_aFreeSlots[m_iFreeCount++] = e.iSlot;
    m_SlotMap.erase(e.iGuildID);
    m_aRecords[e.iSlot].Clear();
}
