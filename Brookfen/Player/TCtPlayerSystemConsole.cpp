// The player system's console commands: the own avatar's poses and effects and the hit bounds of all
// creatures.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "KLib/Utility/GUtLog.h"

#include <functional>

namespace
{
// Matches the command word against one block after another; a block that recognises its word
// returns 1 even when the argument is missing or refused, and an unknown word ends in 0. Pose and
// effect commands look up the own avatar, while the hit bound commands walk the creatures with one
// shared helper and hand each a small function. The monster and NPC systems are fetched from the
// stage for each such command, and either may be null.
const char* const kSfxUsage = "Use Method: SETSFX File Name";
} // namespace

TCtMonsterSystem* TCtPlayerSystem::_MonsterSystem()
{
    // Null while there is no stage, so callers test the result before using it.
    TCtGameStage* pStage = _GameStage();
    return pStage ? pStage->GetMonsterSystem() : nullptr;
}

TCtNPCSystem* TCtPlayerSystem::_NPCSystem()
{
    TCtGameStage* pStage = _GameStage();
    return pStage ? pStage->GetNPCSystem() : nullptr;
}

void TCtPlayerSystem::_SetSFX(TCtCreature* pCreature, const GUtString& sName, int iSlot, int bShow)
{
    // Uses the creature without a null test, so both SETSFX calls check the avatar first;
    // _ShowHitBound below tests for itself.
    pCreature->SetSFX(sName, iSlot, bShow);
}

// The drawing of a creature's hit bound comes with the creature's debug display.
void TCtPlayerSystem::_ShowHitBound(TCtCreature* pCreature, BOOL bShow)
{
    if (pCreature)
        pCreature->ShowHitBound(bShow);
}

namespace
{
// Every creature of the walks: players not marked for removal, then, when asked, monsters and NPCs.
void ForEachCreature(TCtPlayerSystem& players, TCtMonsterSystem* pMonsters, TCtNPCSystem* pNPCs,
                     bool bPlayers, const std::function<void(TCtCreature*)>& f)
{
    // One slot variable serves all three walks. Each walk runs until its getter returns null and
    // then calls its End method, so a walk must not be left early without that call.
    int iSlot = -1;
    if (bPlayers)
    {
        for (TCtPlayer* p = players.GetFirstPlayer(iSlot); p; p = players.GetNextPlayer(iSlot))
            if (!p->m_bRemoveMark)
                f(p);
        players.EndPlayerIteration(iSlot);
    }
    if (pMonsters)
    {
        for (TCtMonster* p = pMonsters->GetFirstMonster(iSlot); p; p = pMonsters->GetNextMonster(iSlot))
            f(p);
        pMonsters->EndMonsterIteration(iSlot);
    }
    if (pNPCs)
    {
        for (TCtNPC* p = pNPCs->GetFirstNPC(iSlot); p; p = pNPCs->GetNextNPC(iSlot))
            f(p);
        pNPCs->EndNPCIteration(iSlot);
    }
}
} // namespace

int TCtPlayerSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                                    GUtString& sOut)
{
    // The id in the common data wins over the avatar's own; with neither it is 0. POSE and SETSFX
    // do nothing when no player is found under it.
    const int iOwn = g_pCommonData ? g_pCommonData->m_iOID : (m_pMe ? m_pMe->GetOID() : 0);
    if (sCommand == "POSE")
    {
        if (iArgc < 1)
            sOut = GUtString("Use Method: POSE ID");
        else if (TCtPlayer* p = GetPlayer(iOwn))
            p->Pose(pArgs[0].ToInteger(), 2, 0, true, false);
        return 1;
    }
    if (sCommand == "POSEMULTIPLIER")
    {
        // Without the own avatar there is nothing to speed up; the usage says how it is meant.
        if (iArgc < 1 || !m_pMe)
        {
            sOut = GUtString("Use Method: POSEMULTIPLIER ");
            sOut += GameString(732, "");
        }
        else
            m_pMe->SetPoseMultiplier(pArgs[0].ToFloat());
        return 1;
    }
    if (sCommand == "SETSFX")
    {
        if (iArgc < 1)
        {
            sOut = GUtString(kSfxUsage);
            return 1;
        }
        // Only an effect file of the effect folder: no path of any kind.
        if (!TCtPlayerText::IsPlainFileName(pArgs[0]))
        {
            // The refusal goes to the debug log only; sOut stays untouched.
            debug_out.DisplayMsg(1, 1, "TCtPlayerSystem::OnParseCommand()",
                                 "SETSFX refused file name \"%s\"\n", pArgs[0].c_str());
            return 1;
        }
        TCtPlayer* p = GetPlayer(iOwn);
        if (iArgc == 1)
        {
            // With the name alone the effect goes to slot 0 and the usage is still printed. With a
            // second argument of 3 it goes to slot 3 and nothing is printed.
            if (p)
                _SetSFX(p, pArgs[0], 0, 1);
            sOut = GUtString(kSfxUsage);
        }
        else if (p)
            _SetSFX(p, pArgs[0], pArgs[1].ToInteger(), 1);
        return 1;
    }
    if (sCommand == "SHOWHITBOUND")
    {
        if (iArgc >= 1)
        {
            const BOOL bShow = pArgs[0].ToInteger() > 0 ? TRUE : FALSE;
            // The walk reaches only the creatures present now, so the class-wide flag is set as
            // well.
            TCtCreature::ShowHitBoundFlag(bShow);
            ForEachCreature(*this, _MonsterSystem(), _NPCSystem(), true,
                            [&](TCtCreature* c) { _ShowHitBound(c, bShow); });
            sOut.Printf("Show Hit Bound %d", bShow);
        }
        return 1;
    }
    if (sCommand == "HITBOUNDRATIO")
    {
        if (iArgc >= 1)
        {
            const float fRatio = pArgs[0].ToFloat();
            // Passing false leaves the players out: the ratio changes monsters and NPCs only,
            // unlike the offset below.
            ForEachCreature(*this, _MonsterSystem(), _NPCSystem(), false,
                            [&](TCtCreature* c) { c->SetHitBoundRatio(fRatio); });
            // Only the printed text is rounded: a ratio of 1.256 is reported as 1.26, but the
            // creatures get the unrounded value.
            sOut.Printf("Hit bound ratio is %.2f", fRatio);
        }
        return 1;
    }
    if (sCommand == "HITBOUNDOFFSET")
    {
        if (iArgc >= 1)
        {
            const float fOffset = pArgs[0].ToFloat();
            ForEachCreature(*this, _MonsterSystem(), _NPCSystem(), true,
                            [&](TCtCreature* c) { c->SetHitBoundOffset(fOffset); });
            sOut.Printf("Hit bound offset is %.2f", fOffset);
        }
        return 1;
    }
    return 0;
}

void TCtPlayerSystem::OnHelpCommand(std::deque<GUtString>& help)
{
    help.push_back(GameString(733, ""));
    help.push_back(GameString(734, ""));
    help.push_back(GameString(735, ""));
}
