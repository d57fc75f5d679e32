#pragma once
// Guild icons: 24 x 24 pixels of blue, green, red bytes, rows top to bottom, known by the MD5 digest of
// those 1728 bytes as 32 lowercase hex characters. The cache is one fixed block of 128 records; a full
// cache gives the place of the guild stored last to the newcomer.
#include "Brookfen/Social/TGdGuildMsg.h"

#include <map>

struct TGdGuildIconRecord
{
    int m_bValid = 0;
    char m_szDigest[GD_ICON_DIGEST_BYTES] = {};
    unsigned char m_aPixels[GD_ICON_PIXEL_BYTES] = {};

    void Clear();
};

// The digest of 1728 pixel bytes.
void TGdGuildIconDigest(const void* pPixels, char szDigest[GD_ICON_DIGEST_BYTES]);

class TGdGuildIconCache
{
  public:
    enum
    {
        kSlots = 128,
    };
    struct UsedEntry
    {
        int iGuildID;
        int iSlot;
    };

    TGdGuildIconCache() { Reset(); }

    void Reset();
    // A guild already cached keeps its slot and place; pDigest and pPixels may be null for zeros.
    void Store(int iGuildID, int bValid, const char* pDigest, const void* pPixels);
    void Store(int iGuildID, const TGdGuildIconRecord& r) { Store(iGuildID, r.m_bValid, r.m_szDigest, r.m_aPixels); }
    const TGdGuildIconRecord* Find(int iGuildID) const;
    // Frees the guild stored last.
    void DropLast();

    int GetFreeCount() const { return m_iFreeCount; }
    int GetUsedCount() const { return m_iUsedCount; }
    const UsedEntry& GetUsed(int i) const { return m_aUsed[i]; }

  private:
    int m_iFreeCount = 0;
    int m_aFreeSlots[kSlots];
    int m_iUsedCount = 0;
    UsedEntry m_aUsed[kSlots];
    TGdGuildIconRecord m_aRecords[kSlots];
    std::map<int, int> m_SlotMap;
};
