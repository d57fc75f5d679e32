/*
 * Loads the client's skill and combo tables from files into static pointers and keeps the
 * automatic-fight state. Both loaders open one file and pass it with a table number to the same
 * helper, which swaps a static pointer only after a successful load. The tables are therefore
 * shared by every instance, while the fight flag and its target belong to one instance. Aiming is
 * passed on to the creature itself.
 */
#include "Brookfen/TCtFightingSystem.h"

#include "Brookfen/TFsCreature.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

#include <memory>

namespace
{
// Loads table iID of the opened file into a fresh table that replaces *ppTable on success; on failure
// logs the text and keeps the old table.
template <class T> bool LoadInto(GUtTable& file, int iID, T*& pTable, const char* pFailText)
{
    // The unique_ptr frees the half-built table when the load fails, and pTable is not touched
    // until the load has succeeded.
    auto pNew = std::make_unique<T>();
    if (!pNew->LoadTable(file, iID))
    {
        debug_out.DisplayMsg(1, 1, "ERROR", "%s", pFailText);
        return false;
    }
    // Row pointers taken from the old table dangle from here on. Deleting a null pointer on the
    // first load is harmless.
    delete pTable;
    pTable = pNew.release();
    return true;
}
} // namespace

int TCtFightingSystem::LoadSkillTable(const GUtString& sFileName)
{
    GUtTable file;
    if (!file.Load(sFileName.c_str()))
        return 0;
    bool bAll = true;
    // The &= operator, unlike &&, always evaluates its right side, so a failed table does not stop
    // the ones after it. If only table 1 fails, tables 2 to 5 are still replaced and the result is
    // 0.
    bAll &= LoadInto(file, 0, ms_pSkillTable1, "TCtFightingSystem::LoadSkillTable() Couldn't load SKILL1 table!");
    bAll &= LoadInto(file, 1, ms_pSkillTable2, "TCtFightingSystem::LoadSkillTable() Couldn't load SKILL2 table!");
    bAll &= LoadInto(file, 2, ms_pSkillTable3, "TCtFightingSystem::LoadSkillTable() Couldn't load SKILL3 table!");
    bAll &= LoadInto(file, 3, ms_pSkillTable4, "TCtFightingSystem::LoadSkillTable() Couldn't load SKILL4 table!");
    bAll &= LoadInto(file, 4, ms_pSkillTableEffect,
                     "TCtFightingSystem::LoadSkillTable() Couldn't load SKILLEFFECT table!");
    bAll &= LoadInto(file, 5, ms_pSkillTableLimitOver,
                     "TCtFightingSystem::LoadSkillTable() Couldn't load SKILLLIMITOVER table!");
    return bAll ? 1 : 0;
}

int TCtFightingSystem::LoadComboTable(const GUtString& sFileName)
{
    GUtTable file;
    if (!file.Load(sFileName.c_str()))
        return 0;
    bool bAll = true;
    bAll &= LoadInto(file, 0, ms_pComboTable1, "TCtFightingSystem::LoadComboTable() Couldn't load COMBO1 table!");
    bAll &= LoadInto(file, 1, ms_pComboTable2, "TCtFightingSystem::LoadComboTable() Couldn't load COMBO2 table!");
    return bAll ? 1 : 0;
}

TCtFightingSystem::TCtFightingSystem(GDsApp* pApp) : TFsFightingSystem(pApp), m_bAutoFight(FALSE) {}

TCtFightingSystem::~TCtFightingSystem() = default;

void TCtFightingSystem::OnInitialize()
{
    Enable();
}

void TCtFightingSystem::SetAimSkill(TFsCreature* pCreature, int iSkillID)
{
    if (pCreature)
        pCreature->SetAimSkill(iSkillID);
}

void TCtFightingSystem::AskSwitchAttackMode(int) {}

void TCtFightingSystem::AskAttack(int, int, int) {}

void TCtFightingSystem::AskAttackRange(const GMhVector&, int) {}

void TCtFightingSystem::ClearAutoFight()
{
    // Flag and target are reset together, so no old target name outlives the fight it belonged to.
    m_bAutoFight = FALSE;
    m_sAutoFightTarget = GUtString();
}
