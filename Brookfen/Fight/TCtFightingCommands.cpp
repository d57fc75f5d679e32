// The fighting system's test commands typed at the console (the console lets only a game master's lines
// through): the automatic fighter, the damage counter, and a monster type's experience.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Creature/TMbMonster.h"
#include "KLib/Math/GMhVector.h"

#include <algorithm>
#include <memory>

// Runs the fighting system's console test commands and the automatic fighter that one of them
// controls. OnParseCommand sets the bot flag and the wanted monster name, and _UpdateBot reads
// both as steps come in: while the own player has no target it collects the ground items reserved
// for that player, then asks for an attack on the nearest fitting monster. Flag and name are
// static, so they belong to the class, while the damage totals printed by the other commands are
// members of the object.
int TCtFightingSystem::ms_bBot = 0;
GUtString TCtFightingSystem::ms_sBotMonster;

void TCtFightingSystem::ClearAutoFight()
{
    ms_bBot = 0;
    ms_sBotMonster = GUtString();
}

int TCtFightingSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                                      GUtString& sOut)
{
    if (sCommand == GUtString("BOT"))
    {
        if (iArgc < 1 || !pArgs)
        {
            sOut = "Usage: BOT 0/1 Monster";
            return 1;
        }
        if (pArgs[0].ToInteger() < 1)
            ClearAutoFight();
        else
        {
            ms_bBot = 1;
            // Without a second argument the name becomes empty, which _UpdateBot takes as any
            // monster, so a name from an earlier command does not linger.
            ms_sBotMonster = iArgc > 1 ? pArgs[1] : GUtString();
        }
        return 1;
    }
    if (sCommand == GUtString("CTDMG"))
    {
        if (iArgc < 1 || !pArgs)
            return 0;
        if (pArgs[0].ToInteger() < 1)
        {
            // The totals are printed before they are cleared; the other order would report zeros.
            _ShowDamageCount();
            m_iDamageTotal = 0;
            m_bDamageCount = 0;
            m_iDamageSteps = 0;
        }
        else
            m_bDamageCount = 1;
        return 0;
    }
    if (sCommand == GUtString("DSDMG"))
        _ShowDamageCount();
    return 0;
}

void TCtFightingSystem::_ShowDamageCount()
{
    GUtString s;
    // Whole-number division drops the rest: 95 steps print as 3.
    s.Printf("Damage = %d, Time = %d", m_iDamageTotal, m_iDamageSteps / 30);
    _AddGameMessage(s, 3);
}

void TCtFightingSystem::ReportMonsterExp(int iTypeID)
{
    const TRgGlobalMonsterTableEntry* pRow =
        g_pCommonData ? g_pCommonData->m_GlobalMonsterTable.Find(iTypeID) : nullptr;
    if (!pRow)
        return;
    GUtString s;
    s.Printf("%s's exp = %d", pRow->m_sName.c_str(), pRow->m_iExp);
    _AddGameMessage(s, 0);
}

void TCtFightingSystem::_UpdateBot(int iSteps)
{
    if (!ms_bBot)
        return;
    m_iBotSteps += iSteps;
    // Steps pile up until they exceed kBotSteps, so a sum exactly equal to it still waits. The
    // reset at the end drops any surplus.
    if (m_iBotSteps <= kBotSteps)
        return;
    if (TPrPlayer* pPlayer = _OwnPlayer())
    {
        std::unique_ptr<TFsUnit> pOwn(new TFsUnit(pPlayer));
        TCtCreature* pCreature = pOwn->GetCreature();
        if (pCreature && pOwn->GetTargetOID() == 0)
        {
            if (pOwn->IsDead())
            {
                // A dead player ends the run, but only the flag is cleared; the name stays until
                // the next BOT command or ClearAutoFight.
                ms_bBot = 0;
                return;
            }
            _GrabOwnGroundItems(pOwn->GetOID());
            std::vector<TCtMonster*> monsters;
            _BotMonsters(monsters);
            const GMhVector at(pCreature->Position());
            TCtMonster* pChosen = nullptr;
            float fNearest = kBotReach;
            for (TCtMonster* pMonster : monsters)
            {
                if (!pMonster)
                    continue;
                TMbMonster* pData = pMonster;
                TFsUnit unit(pData);
                const int iTarget = unit.GetTargetOID();
                // A monster busy with someone else is left alone; one with no target, or already
                // after the own player, qualifies.
                if (unit.IsDead() || (iTarget != 0 && iTarget != pOwn->GetOID()))
                    continue;
                if (!ms_sBotMonster.IsEmpty() && !(pData->GetName() == ms_sBotMonster))
                    continue;
                const GMhVector there(pMonster->Position());
                const float fDistance = GMh2DDistance(at, there);
                // Strictly less: a monster at exactly kBotReach is out, and of two equally near
                // ones the first listed wins.
                if (fDistance < fNearest)
                {
                    fNearest = fDistance;
                    pChosen = pMonster;
                }
            }
            if (pChosen)
                AskAttack(pChosen->GetOID(), 0, 0);
        }
    }
    m_iBotSteps = 0;
}

void TCtFightingSystem::_BotMonsters(std::vector<TCtMonster*>& out)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtMonsterSystem* pSystem = pStage ? pStage->GetMonsterSystem() : nullptr;
    if (!pSystem)
        return;
    int iSlot = 0;
    // iSlot carries the walk's position between the calls and is handed to EndMonsterIteration
    // afterwards, so no early exit belongs in this loop. Callers work on the collected pointers
    // after the walk is closed.
    for (TCtMonster* p = pSystem->GetFirstMonster(iSlot); p; p = pSystem->GetNextMonster(iSlot))
        out.push_back(p);
    pSystem->EndMonsterIteration(iSlot);
}

void TCtFightingSystem::_GrabOwnGroundItems(int iOwnOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    if (!pItems)
        return;
    // Taken first: a grab request may change the list.
    std::vector<int> ids;
    for (const TCtGroundItem& item : pItems->GetGroundEntries())
        if (std::find(item.m_vReservedOwners.begin(), item.m_vReservedOwners.end(), iOwnOID) !=
            item.m_vReservedOwners.end())
            ids.push_back(item.m_iItemID);
    for (int iID : ids)
        pItems->GrabGroundItem(iID);
}
