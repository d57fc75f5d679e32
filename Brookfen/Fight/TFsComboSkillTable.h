#pragma once
// The combo file ("combo"): COMBO1 (the combos, named in skill hits by row id plus 1) and COMBO2. Row ids
// are assigned in row order, so every cell is the row's own, numbered from 0.
#include "Brookfen/Data/TCtCheckedTable.h"
#include "KLib/Utility/GUtString.h"

class TFsComboSkillTable1Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 7,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iStep1 = 0, m_iStep2 = 0, m_iStep3 = 0;
    int m_iAtkElm = 0; // -1 to 7
    float m_fExtra4 = 0;
    GUtString m_sComboSFX;
    GUtString m_sExtra6;

  protected:
    const char* _TableName() const override { return "COMBO1"; }
};

class TFsComboSkillTable2Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        VALUES = 7,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iValue[VALUES] = {};

  protected:
    const char* _TableName() const override { return "COMBO2"; }
};

class TFsComboSkillTable1 : public TCtCheckedTable<TFsComboSkillTable1Entry>
{
  public:
    TFsComboSkillTable1() : TCtCheckedTable(TRUE, TFsComboSkillTable1Entry::CELL_COUNT) {}
};
class TFsComboSkillTable2 : public TCtCheckedTable<TFsComboSkillTable2Entry>
{
  public:
    TFsComboSkillTable2() : TCtCheckedTable(TRUE, TFsComboSkillTable2Entry::VALUES) {}
};
