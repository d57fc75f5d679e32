#pragma once
// The global monster and global NPC tables, keyed by monster type id and global NPC id: names, models,
// bounds, effects, combat values and, for monsters, the loot in drop groups.
#include "Brookfen/Data/TCtCheckedTable.h"
#include "KLib/Utility/GUtTableLoader.h"

#include <cstdint>
#include <vector>

// One possible drop: the item and its rate in 1/10000.
struct TRgDropItem
{
    uint32_t mItemNo = 0;
    uint32_t mRate = 0;
};

class TRgDropGroup
{
  public:
    enum
    {
        kRateUnit = 10000,
    };

    // FALSE for an empty item, a zero rate or a total past 10000: nothing is added then.
    BOOL Add(const TRgDropItem& iItem);
    // At most one item of the group, or 0; r is the next GUtRand() draw.
    uint32_t Roll(float fFactor) const;
    // Appends every entry in order; returns how many.
    int List(std::vector<TRgDropItem>& rList) const;
    void Clear();
    BOOL IsEmpty() const { return mItems.empty(); }
    int Size() const { return (int)mItems.size(); }

    uint32_t mRate = 0;
    std::vector<TRgDropItem> mItems;
};

class TRgGlobalMonsterTableEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 179,
        APPEARANCE_VALUE_NUM = 9,
        DROP_TRIPLE_NUM = 41,
        DROP_GROUP_NUM = 32,
        FIRST_DROP_CELL = 56,
    };

    void _UpdateByString(const GUtString** ppCells) override;

    // Empties rList, then for groups 1 to 30 appends every entry (bAll) or the item Roll picks.
    void RollDrops(std::vector<TRgDropItem>& rList, float fFactor, BOOL bAll) const;
    uint32_t RollGroup31(float fFactor) const { return m_aDropGroup[31].Roll(fFactor); }
    const TRgDropGroup& GetDropGroup(int i) const { return m_aDropGroup[i & 31]; }

    GUtString m_sName;                                  // 1
    int m_iValue2 = 0;                                  // 2
    int m_iFlag = 0;                                    // 3
    GUtString m_sEfficacyTexture;                       // 4
    GUtString m_sModelName;                             // 5 skeleton, motion and skin
    GUtString m_sDefaultSFX;                            // 6
    int m_iEfficacyValue = 0;                           // 7
    int m_iValue8 = 0;                                  // 8
    int m_iMonsterValue9 = 0;                           // 9, 0..3
    int m_iRobot = 0;                                   // 10, 0..1
    int m_iaAppearanceValue[APPEARANCE_VALUE_NUM] = {}; // 11..19
    int m_iValue20 = 0;                                 // 20
    int m_iMaxHP = 0;                                   // 21, also the initial HP
    int m_iaValue22[3] = {};                            // 22..24
    int m_iLevel = 0;                                   // 25, 255 shows "???"
    int m_iValue26 = 0;                                 // 26
    int m_iKind = 0;                                    // 27, 1 and 3 show the name in red
    int m_iaValue28[3] = {};                            // 28..30
    int m_iExp = 0;                                     // 31
    int m_iValue32 = 0;                                 // 32
    int m_iaValue33[9] = {};                            // 33..41
    int m_iAttackElement = 0;                           // 42
    int m_iDefenceElement = 0;                          // 43
    int m_iDefenceClass = 0;                            // 44
    int m_iaValue45[3] = {};                            // 45..47
    float m_faRealBound[4] = {};                        // 48..51
    float m_fScale = 0.0f;                              // 52
    int m_iaValue53[2] = {};                            // 53, 54
    float m_fValue55 = 0.0f;                            // 55
    int m_iaUnread[12] = {};
    float m_faUnread[12] = {};

    TRgDropGroup m_aDropGroup[DROP_GROUP_NUM];
    int m_bHasDrops = 0;
    // Group 31 has entries, or the row has no drops at all.
    int m_bGroup31 = 0;

  protected:
    const char* _TableName() const override { return "globalmonster"; }

  private:
    void _ReadDrops(const GUtString** ppCells);
};

class TRgGlobalMonsterTable : public TCtCheckedTable<TRgGlobalMonsterTableEntry>
{
  public:
    TRgGlobalMonsterTable() : TCtCheckedTable(FALSE, TRgGlobalMonsterTableEntry::CELL_COUNT) {}
};

class TRgGlobalNPCTableEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 20,
        APPEARANCE_VALUE_NUM = 9,
    };

    void _UpdateByString(const GUtString** ppCells) override;

    BOOL HasTalkName() const { return !m_sTalkName.IsEmpty(); }
    // "%s_%03u" of the talk name and n; FALSE without a talk name.
    BOOL GetTalkName(GUtString& rOut, unsigned int n) const;

    GUtString m_sName;                                  // 1
    GUtString m_sModelName;                             // 2
    int m_iBodyType = 0;                                // 3, 0..3
    int m_iaAppearanceValue[APPEARANCE_VALUE_NUM] = {}; // 4..12; 4..10 the worn items
    int m_iValue13 = 0;                                 // 13
    float m_faRealBound[4] = {};                        // 14..17
    GUtString m_sTalkName;                              // 18
    float m_fQuestMarkHeight = 0.0f;                    // 19

  protected:
    const char* _TableName() const override { return "globalnpc"; }
};

class TRgGlobalNPCTable : public TCtCheckedTable<TRgGlobalNPCTableEntry>
{
  public:
    TRgGlobalNPCTable() : TCtCheckedTable(FALSE, TRgGlobalNPCTableEntry::CELL_COUNT) {}
};
