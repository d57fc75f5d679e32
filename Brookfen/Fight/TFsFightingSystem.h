#pragma once
// The fighting side's system with its message block, and its tables, shared by every part of the
// client. The client's system (its messages' handlers and fight rules) builds on these. Each table is
// null until a load gives it.
#include "Brookfen/Fight/TFsComboSkillTable.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtString.h"

class TFsFightingSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 11258,
        kLastMsgID = 11386,
    };

    explicit TFsFightingSystem(GDsApp* pApp);
    ~TFsFightingSystem() override;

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

  protected:
    // The text of the last refusal of the skill-use check.
    GUtString m_sRefuseMsg;
};
