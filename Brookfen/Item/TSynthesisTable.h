#pragma once
// Item synthesis data: per part code the materials of each synthesis step (base table), and per key the
// bonus factors of each kind (collection table). TSynthesisInfo owns both and loads them from the
// "synthesis" file (table 0 base, table 1 collection; ids from the first column).
#include <cstdint>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"

class GUtTableListData;

class TSynthesisBaseTableEntry : public GUtTableEntry
{
  public:
    struct Step
    {
        int32_t iMaterialNo; // item number of the material
        int32_t iMaterialCount;
        int32_t iValue; // compared with a player attribute by the synthesis screen
    };

    // iMaxCount: the most steps the row's columns can hold (1 + 3 per step after the id).
    explicit TSynthesisBaseTableEntry(int iMaxCount = DEFAULT_MAX_COUNT);
    ~TSynthesisBaseTableEntry() override;
    TSynthesisBaseTableEntry(const TSynthesisBaseTableEntry&) = delete;
    TSynthesisBaseTableEntry& operator=(const TSynthesisBaseTableEntry&) = delete;

    void _UpdateByString(const GUtString** ppCells) override;

    // 0 for an index outside 0 .. m_iCount - 1 and for a row without steps.
    int GetMaterialNo(int iStep) const;
    int GetMaterialCount(int iStep) const;
    int GetValue(int iStep) const;

    enum
    {
        // Steps that fit in the cell positions every row is given.
        DEFAULT_MAX_COUNT = (GUtTableLoader::MIN_CELL_POSITIONS - 2) / 3,
    };

    int32_t m_iCount;
    Step* m_pStep; // m_iCount steps; null when m_iCount is 0 or less

  private:
    const Step* _GetStep(int iStep) const;

    int m_iMaxCount;
};

class TSynthesisBaseTable : public GUtTableLoader
{
  public:
    TSynthesisBaseTable();
    using GUtTableLoader::LoadTable;
    // Notes the table's column count, which bounds each row's step count.
    BOOL LoadTable(GUtTableListData* pTable) override;
    GUtTableEntry* CreateEntry() override;

  private:
    int m_iMaxCount;
};

class TSynthesisCollectionTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        VALUE_NUM = 18,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    // Columns 1 to 16 fill slots 0 to 15 and column 17 slot 17; slot 16 stays 0.
    float m_faValue[VALUE_NUM] = {};
};

class TSynthesisCollectionTable : public GUtTableLoader
{
  public:
    TSynthesisCollectionTable();
    GUtTableEntry* CreateEntry() override;
};

class TSynthesisInfo
{
  public:
    TSynthesisInfo() = default;
    ~TSynthesisInfo();
    TSynthesisInfo(const TSynthesisInfo&) = delete;
    TSynthesisInfo& operator=(const TSynthesisInfo&) = delete;

    // sFolder ends with a path separator. 1 when both tables loaded; 0, after a log line, otherwise.
    int LoadSynthesisTable(const GUtString& sFolder);

    // Null when the table is missing or the key is 0 or less.
    TSynthesisBaseTableEntry* GetBaseEntry(int iKey) const;
    TSynthesisCollectionTableEntry* GetCollectionEntry(int iKey) const;

    int HasStep(int iPart, int iStep) const;
    int GetStepMaterialNo(int iPart, int iStep) const;    // 0 without a row
    int GetStepMaterialCount(int iPart, int iStep) const; // 0 without a row
    int GetStepValue(int iPart, int iStep) const;         // -1 without a row
    // iLevel times the row's factor for the kind; 0 without a row or for a kind without a slot.
    float GetCollectionValue(int iKey, int iLevel, int iKind) const;

    TSynthesisBaseTable* m_pBaseTable = nullptr;
    TSynthesisCollectionTable* m_pCollectionTable = nullptr;
};
