#pragma once
// The fighting side's tables, shared by every part of the client. The system itself (its messages'
// handlers and fight rules) builds on these. Each table is null until a load gives it.
#include "Brookfen/TFsComboSkillTable.h"
#include "Brookfen/TFsSkillTable.h"

class TFsFightingSystem
{
  public:
    static TFsSkillTable1* ms_pSkillTable1;
    static TFsSkillTable2* ms_pSkillTable2;
    static TFsSkillTable3* ms_pSkillTable3;
    static TFsSkillTable4* ms_pSkillTable4;
    static TFsSkillTableEffect* ms_pSkillTableEffect;
    static TFsSkillTableLimitOver* ms_pSkillTableLimitOver;
    static TFsComboSkillTable1* ms_pComboTable1;
    static TFsComboSkillTable2* ms_pComboTable2;

    // Deletes every table (the program's end, and tests).
    static void ReleaseTables();
};
