// The avatars' reach into the fighting, player, pet, monster, house and quest systems of the game stage.
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Stage/TPathFindDataManager.h"
#include "Brookfen/Creature/TPrPoseTable.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "WLib/MSnUniverse.h"

namespace
{
// May be null when no stage is running, so the functions below test it, or what they get from it,
// on each call.
TCtGameStage* Stage()
{
    return TCtGameStage::GameStage();
}

TCtFightingSystem* Fighting()
{
    TCtGameStage* p = Stage();
    return p ? p->GetFightingSystem() : nullptr;
}
} // namespace

BOOL TCtPlayerHost::InVisibleRange(TCtCreature* pCreature, float fRange)
{
    return pCreature && pCreature->IsInVisibleRange(fRange);
}

BOOL TCtPlayerHost::HasFightingSystem()
{
    return Fighting() != nullptr;
}

// Returns 1 once the request is handed on and 0 without a fighting system. The 1 says nothing
// about whether the attack is accepted.
int TCtPlayerHost::AskAttack(int iTargetOID, int iSkillID, int iFlag)
{
    TCtFightingSystem* p = Fighting();
    if (!p)
        return 0;
    p->AskAttack(iTargetOID, iSkillID, iFlag);
    return 1;
}

void TCtPlayerHost::AskCancelAttack()
{
    if (TCtFightingSystem* p = Fighting())
        p->AskCancel();
}

void TCtPlayerHost::AskSwitchAttackMode(int iMode)
{
    if (TCtFightingSystem* p = Fighting())
        p->AskSwitchAttackMode(iMode);
}

// The return value tells whether the skill has a row and bCannon carries the answer. On FALSE
// bCannon is left as the caller set it, so test the return value first.
BOOL TCtPlayerHost::SkillCannon(int iSkillID, BOOL& bCannon)
{
    TFsSkillTable1* pTable = GetSkillTable1();
    const TFsSkillTable1Entry* pRow = pTable ? pTable->Find(iSkillID) : nullptr;
    if (!pRow)
        return FALSE;
    bCannon = pRow->m_bCannon ? TRUE : FALSE;
    return TRUE;
}

void TCtPlayerHost::ShowHit(TFsBoardInfo* pInfo, TCtCreature* pCreature)
{
    // Without board info the fighting system is not even looked up, which keeps the dereference
    // below from a null pointer.
    if (TCtFightingSystem* p = pInfo ? Fighting() : nullptr)
        p->ShowHit(*pInfo, pCreature);
}

// A ranged weapon's shot: the ammunition item is the projectile's identity (source 0), and the avatar's
// pending boards show when it arrives.
void TCtPlayerHost::FireProjectile(int iType, int iAmmoItem, const float* pfFrom, int iTargetOID, TCtPlayer* pSource)
{
    // The start position is required; without it no shot is fired, even if the fighting system
    // exists.
    TCtFightingSystem* p = pfFrom ? Fighting() : nullptr;
    if (!p)
        return;
    TCtFightingSystem::THitDesc desc;
    desc.m_pHitCreature = pSource;
    p->FireProjectile(iType, iAmmoItem, GMhVector(pfFrom[0], pfFrom[1], pfFrom[2]), nullptr, iTargetOID, desc, 0);
}

BOOL TCtPlayerHost::CanSwitchPoseState(int iNewState, int iCurrentState)
{
    return PoseStateInfo::CanSwitchState(iNewState, iCurrentState) ? TRUE : FALSE;
}

// Prefers the player system the avatar belongs to and falls back to the stage's. With no avatar,
// or neither system, nothing is sent.
void TCtPlayerHost::ReportPoseState(TCtPlayer* pMe, int iPoseState)
{
    TCtPlayerSystem* pSystem = pMe ? pMe->GetPlayerSystem() : nullptr;
    if (!pSystem && Stage())
        pSystem = Stage()->GetPlayerSystem();
    if (pSystem && pMe)
        pSystem->ChangePoseState(pMe->GetOID(), iPoseState);
}

void TCtPlayerHost::SetMajorPlayer(MSnNodeEx* pNode)
{
    // The cast covers both cases of no universe and one of another type: either way no major
    // player is set.
    if (auto* pUniverse = dynamic_cast<MSnUniverse*>(Universe()))
        pUniverse->SetMajorPlayer(pNode, TRUE);
}

// The personal data carries no guild or union ids the faction tables could be made for.
void TCtPlayerHost::RefreshFactionRelations(int) {}

void TCtPlayerHost::SendGameEvent(int iReceiver, int iEventID, int iArgu0, int iArgu1)
{
    // Receiver 0 is the quest system, 1 the new-player tips.
    TCtGameStage* pStage = Stage();
    if (!pStage)
        return;
    GUtEventHandler* pHandler = nullptr;
    if (iReceiver == 0)
        pHandler = pStage->GetQuestSystem();
    else if (iReceiver == 1)
        pHandler = pStage->GetNewPlayTipSystem();
    // Reached with null for a receiver other than 0 or 1, or when the stage lacks that system; the
    // event is then dropped.
    if (!pHandler)
        return;
    // The handler's id addresses the event to that one receiver. For element 44, TCtMe sends 10012
    // to the quest system and 10028 to the tips, both with the avatar's id in argu0.
    GUtEvent ev(static_cast<DWORD>(iEventID), 1, pHandler->EventHandlerID());
    ev.argu0 = static_cast<DWORD>(iArgu0);
    ev.argu1 = static_cast<DWORD>(iArgu1);
    GUtEventSystem::Inst()->SendEvent(&ev);
}

// Null when there is no stage or manager. TCtMe stores the result as it comes, and moves then go
// straight.
SPathFindDataGroup* TCtPlayerHost::PathFindData(const GUtString& sFolder, const GUtString& sScene, int iBoundSize)
{
    TCtGameStage* pStage = Stage();
    TPathFindDataManager* pManager = pStage ? pStage->GetPathFindDataManager() : nullptr;
    return pManager ? pManager->GetPathFindData(sFolder, sScene, iBoundSize) : nullptr;
}

// pfPos must point to a full position, as it is read without a null test once a house system is
// found.
void TCtPlayerHost::UpdateVisibleHouses(const float* pfPos)
{
    TCtGameStage* pStage = Stage();
    if (TCtHouseSystem* pHouses = pStage ? pStage->GetHouseSystem() : nullptr)
        pHouses->UpdateVisibleHouses(GMhVector(pfPos));
}

void TCtPlayerHost::ClearFadedObjects()
{
    TCtGameStage* pStage = Stage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->ClearShowManager();
}

// The scene rows carry no mini-map column of their own: every region has one.
BOOL TCtPlayerHost::RegionHasMiniMap(int)
{
    // With this answer the space id test in TCtMe::OnPostParentSpaceChange alone decides whether
    // the map screens show.
    return TRUE;
}

// Null without a stage or a pet system, so callers must test the result even where a pet is
// expected.
TCtPet* TCtPlayerHost::MyPet()
{
    TCtGameStage* pStage = Stage();
    TCtPetSystem* pPets = pStage ? pStage->GetPetSystem() : nullptr;
    return pPets ? pPets->GetMyPet() : nullptr;
}

// Finds what carries the motion for an object id. Players are searched before monsters, so a
// player wins if both know the id.
TCtMeModel* TCtPlayerHost::MotionTarget(int iOID)
{
    TCtGameStage* pStage = Stage();
    if (!pStage)
        return nullptr;
    if (TCtPlayerSystem* pPlayers = pStage->GetPlayerSystem())
        if (TCtPlayer* p = pPlayers->GetPlayer(iOID))
            return &p->GetMotionPart();
    if (TCtMonsterSystem* pMonsters = pStage->GetMonsterSystem())
        if (TCtMonster* p = pMonsters->GetMonster(iOID))
            if (p->IsAlive())
                return p;
    return nullptr;
}

long long TCtPlayerHost::ServerTime()
{
    TCtClient* pClient = GetClient();
    // A result of 0 can mean that there is no client yet, so it should not be taken for a real
    // time in differences.
    return pClient ? pClient->GetServerTime() : 0;
}
