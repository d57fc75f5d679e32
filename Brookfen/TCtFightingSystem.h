#pragma once
// The client's fighting system. Its table loads run at start-up and on a game master's reload: each
// table that loads replaces the one before, and a table that cannot be loaded keeps what was there.
#include "Brookfen/TFsFightingSystem.h"
#include "KLib/Utility/GUtString.h"

class TCtFightingSystem : public TFsFightingSystem
{
  public:
    // SKILL1-4, SKILLEFFECT and SKILLLIMITOVER from tables 0 to 5 of the file: 1 when all six loaded,
    // 0 when the file cannot be opened or a table is missing (each missing table is logged).
    static int LoadSkillTable(const GUtString& sFileName);
    // COMBO1 and COMBO2 from tables 0 and 1, with row ids assigned in row order.
    static int LoadComboTable(const GUtString& sFileName);
};
