// Picking in the 3D view, what hovering and clicking do by object kind, and the check for objects that
// hide the own player from the camera.
#include "Brookfen/Stage/TCt3DControl.h"

#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Stage/TCtHitTestObj.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "KLib/3D/G3DCreature.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnGxSlots.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnRoom.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnCharacter.h"

namespace
{
// Finds what lies under a pixel and acts on it, and lists the objects that hide the own player.
// Pick gathers node IDs by mask into m_Candidates, lets the engine choose the node that was hit,
// and walks the same systems again to turn that node into an object. UpdateHover feeds picks into
// the hover and unhover handlers, while the click handlers act on a finished pick by its kind. The
// blocking check shares the hit test and reuses m_Candidates as scratch space, then hands its list
// to the show manager.
enum
{
    kCursorNone = 0,
    kCursorNormal = 1,
    kCursorAttack = 4,
    kCursorTalk = 5,
};

// An indoor object's name tells how it is faded: "xxx_h", "xxx_o", "xxx_n".
char NameMark(const GUtString& sName)
{
    // The mark needs exactly three characters before the underscore: "box_h" gives 'h', while
    // "wall_h" has its underscore one place later and gives 0, as does any name shorter than five
    // characters.
    if (sName.Length() > 4 && sName.c_str()[3] == '_')
        return sName.c_str()[4];
    return 0;
}
NODEid BoxID(TCtCreature* pCreature)
{
    // 0 stands for no box. _AddCandidate skips that ID and MatchBox refuses to search for it.
    TCtHitTestObj* pBox = pCreature ? pCreature->GetHitTestObj() : nullptr;
    return pBox ? pBox->GxINodeID() : 0;
}

TCtUiFighting* Fighting(TCtGameUiSystem* pUI)
{
    return pUI ? dynamic_cast<TCtUiFighting*>(pUI->Get(TCTGAMEUISYSTEM_FIGHTING)) : nullptr;
}

// Whether the node hit belongs to one of the system's creatures; the creature, else null.
template <class Creature, class System>
Creature* MatchBox(System* pSystem, NODEid idHit, Creature* (System::*pFirst)(int&),
                   Creature* (System::*pNext)(int), void (System::*pEnd)(int), TCtCreature* pSkip = nullptr)
{
    // Creatures without a box also report 0, so a zero hit would otherwise match the first of
    // them.
    if (!pSystem || idHit == 0)
        return nullptr;
    int iSlot = 0;
    Creature* pFound = nullptr;
    for (Creature* p = (pSystem->*pFirst)(iSlot); p; p = (pSystem->*pNext)(iSlot))
        if (static_cast<TCtCreature*>(p) != pSkip && BoxID(p) == idHit)
        {
            pFound = p;
            break;
        }
    (pSystem->*pEnd)(iSlot);
    return pFound;
}
} // namespace

// --- candidates and the pick

BOOL TCt3DControl::_AddCandidate(uint32_t uID)
{
    // A missing node counts as success: callers that stop on FALSE should stop only for a full
    // buffer, not for one part without an ID.
    if (uID == 0)
        return TRUE;
    if (static_cast<int>(m_Candidates.size()) >= kCandidateCapacity)
    {
        // The object counts come from the server: what does not fit is left out of this pick.
        if (!m_bCandidatesFull)
            debug_out.DisplayMsg(0, "3DControl", "TCt3DControl pick candidates full (%d), the rest left out",
                                 static_cast<int>(kCandidateCapacity));
        m_bCandidatesFull = TRUE;
        return FALSE;
    }
    m_Candidates.push_back(uID);
    return TRUE;
}

void TCt3DControl::_AddCreatureCandidate(TCtCreature* pCreature, float fRangeSquared)
{
    if (!pCreature || pCreature->IsShow() != 1 || !m_pPlayer)
        return;
    // Distances are compared squared, which avoids the root. The limit itself is outside: with a
    // range of 100, a squared distance of 10000 is rejected.
    if (m_pPlayer->ComputeSquareDistance(GMhVector(pCreature->Position())) >= fRangeSquared)
        return;
    _AddCandidate(BoxID(pCreature));
}

int TCt3DControl::CollectPickCandidates(std::vector<uint32_t>& ids, float fRange, int iMask)
{
    const float r2 = fRange * fRange;
    // Pick passes m_Candidates itself, so every pick starts from an empty list.
    if (&ids == &m_Candidates)
        m_Candidates.clear();
    if (iMask & TCtPickInfo::kPlayer)
    {
        if (TCtPlayerSystem* pPlayers = _PlayerSystem())
        {
            int iSlot = 0;
            for (TCtPlayer* p = pPlayers->GetFirstPlayer(iSlot); p; p = pPlayers->GetNextPlayer(iSlot))
            {
                // The own player is met in the same walk as the others but needs the separate kMe
                // bit. It enters with the control's own pick box instead of the creature's box,
                // and the range test is skipped.
                if (p == m_pPlayer)
                {
                    if ((iMask & TCtPickInfo::kMe) && m_pPlayer->IsShow() == 1)
                        _AddCandidate(m_pHitBox->GxINodeID());
                    continue;
                }
                _AddCreatureCandidate(p, r2);
            }
            pPlayers->EndPlayerIteration(iSlot);
        }
    }
    else if ((iMask & TCtPickInfo::kMe) && m_pPlayer)
        _AddCandidate(m_pHitBox->GxINodeID());
    if (iMask & TCtPickInfo::kNPC)
        if (TCtNPCSystem* pNPCs = _NPCSystem())
        {
            int iSlot = 0;
            for (TCtNPC* p = pNPCs->GetFirstNPC(iSlot); p; p = pNPCs->GetNextNPC(iSlot))
                _AddCreatureCandidate(p, r2);
            pNPCs->EndNPCIteration(iSlot);
        }
    if (iMask & TCtPickInfo::kMonster)
        if (TCtMonsterSystem* pMonsters = _MonsterSystem())
        {
            int iSlot = 0;
            for (TCtMonster* p = pMonsters->GetFirstMonster(iSlot); p; p = pMonsters->GetNextMonster(iSlot))
                _AddCreatureCandidate(p, r2);
            pMonsters->EndMonsterIteration(iSlot);
        }
    if (iMask & TCtPickInfo::kPet)
        if (TCtPetSystem* pPets = _PetSystem())
        {
            int iSlot = 0;
            for (TCtPet* p = pPets->GetFirstPet(iSlot); p; p = pPets->GetNextPet(iSlot))
                _AddCreatureCandidate(p, r2);
            pPets->EndPetIteration(iSlot);
        }
    return static_cast<int>(m_Candidates.size());
}

uint32_t TCt3DControl::_HitTest(const uint32_t* pIDs, int iCount, int iX, int iY, float* pfPoint)
{
    // Any missing link between the active camera, the world, its scene and its viewport ends the
    // test as a miss, so callers see the same 0 as for a ray that met nothing.
    MSnCamera* pCamera = MSnCamera::ActiveCamera(0, 0);
    if (!pCamera || pCamera->CameraNode() == 0 || iCount <= 0)
        return 0;
    const int iWorld = MSnGxGameWorldIdx(0);
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(iWorld);
    G3DScene* pScene = pWorld ? pWorld->FindScene(MSnGxSceneIdx(0)) : nullptr;
    G3DViewport* pViewport = pWorld ? pWorld->FindViewport(0) : nullptr;
    if (!pScene || !pViewport)
        return 0;
    NODEid idHit = 0;
    // The form that also writes the point of the hit is used only when the caller passes a buffer;
    // otherwise the plain node test is enough.
    if (pfPoint)
    {
        if (!pScene->GetHandle().HitTestNodePrimitive(pViewport->GetViewportID(), pCamera->CameraNode(), pIDs,
                                                      iCount, iX, iY, &idHit, pfPoint))
            return 0;
    }
    else if (!pScene->GetHandle().HitTestNode(pViewport->GetViewportID(), pCamera->CameraNode(), pIDs, iCount,
                                              iX, iY, &idHit))
        return 0;
    return idHit;
}

int TCt3DControl::Pick(int iX, int iY, TCtPickInfo& info, int iMask, float fRange, int, int, int,
                       int bHitPoint)
{
    // Clearing first means that a miss leaves the kind at kNone, whatever the caller's structure
    // held before.
    info.Clear();
    const float r2 = fRange * fRange;
    // Resetting the flag here, before collecting, gives each pick its own single log line when the
    // buffer overflows.
    m_bCandidatesFull = FALSE;
    CollectPickCandidates(m_Candidates, fRange, iMask);
    TCtItemSystem* pItems = _ItemSystem();
    if ((iMask & TCtPickInfo::kGroundItem) && pItems && m_pPlayer)
    {
        auto& map = pItems->GetGroundItemList();
        int iSlot = 0;
        std::vector<int> parts;
        for (TCtItem* p = map.First(iSlot); p; p = map.Next(iSlot))
        {
            // Range is measured to the model, and a model that is hidden or absent cannot be
            // picked.
            if (!p->GetModel() || !p->IsModelShown() ||
                m_pPlayer->ComputeSquareDistance(GMhVector(p->GetModel()->Position())) >= r2)
                continue;
            // One item can have several model nodes. All of them become candidates, so a hit on
            // any part counts as a hit on the item.
            parts.clear();
            p->GetModelParts(parts);
            for (int id : parts)
                _AddCandidate(static_cast<uint32_t>(id));
        }
        map.End(iSlot);
    }
    TCtHouseSystem* pHouse = _HouseSystem();
    if ((iMask & (TCtPickInfo::kHouse | TCtPickInfo::kHouseItem)) && pHouse && m_pPlayer)
    {
        std::vector<int> near;
        // The two flags split the request: the first asks for house items, the second for the
        // houses themselves, each following its own mask bit.
        pHouse->CollectNearHouseItemNODEid(near, GMhVector(m_pPlayer->Position()), r2,
                                           (iMask & TCtPickInfo::kHouseItem) ? TRUE : FALSE,
                                           (iMask & TCtPickInfo::kHouse) ? TRUE : FALSE);
        for (int id : near)
            if (!_AddCandidate(static_cast<uint32_t>(id)))
                break;
    }

    // This stays zero unless bHitPoint is set, so the position of an object pick means something
    // only when the caller asked for the hit point. A ground pick fills its position either way.
    float afPoint[3] = {};
    const NODEid idHit = m_Candidates.empty()
                             ? 0
                             : _HitTest(m_Candidates.data(), static_cast<int>(m_Candidates.size()), iX, iY,
                                        bHitPoint ? afPoint : nullptr);
    if (idHit == 0)
    {
        // Ground is the fallback when no candidate was hit, so an object under the pixel wins over
        // the ground behind it. The request bit is kGroundMask (512), but the result carries
        // kGround (1).
        if ((iMask & TCtPickInfo::kGroundMask) && m_pPlayer && m_pCamera->GetCamera())
        {
            float afGround[3] = {};
            if (m_pCamera->GetCamera()->HitTestBlockRoomTriangle(iX, iY, m_pPlayer->Position(), TRUE, FALSE,
                                                                 TRUE, afGround))
            {
                info.iKind = TCtPickInfo::kGround;
                info.position = GMhVector(afGround);
                return 1;
            }
        }
        return 0;
    }
    info.position = GMhVector(afPoint);
    auto found = [&](int iKind, void* pObject)
    {
        info.iKind = iKind;
        info.pObject = pObject;
        return 1;
    };
    // From here the hit node is matched against the kinds of the mask in a fixed order, and the
    // first owner found ends the search.
    if ((iMask & TCtPickInfo::kMe) && idHit == m_pHitBox->GxINodeID())
        return found(TCtPickInfo::kMe, m_pPlayer);
    // The own player is passed as the one to skip, because it is judged only through the kMe bit
    // above.
    if (iMask & TCtPickInfo::kPlayer)
        if (TCtPlayer* p =
                MatchBox(_PlayerSystem(), idHit, &TCtPlayerSystem::GetFirstPlayer,
                         &TCtPlayerSystem::GetNextPlayer, &TCtPlayerSystem::EndPlayerIteration, m_pPlayer))
            return found(TCtPickInfo::kPlayer, p);
    if (iMask & TCtPickInfo::kNPC)
        if (TCtNPC* p = MatchBox(_NPCSystem(), idHit, &TCtNPCSystem::GetFirstNPC, &TCtNPCSystem::GetNextNPC,
                                 &TCtNPCSystem::EndNPCIteration))
            return found(TCtPickInfo::kNPC, p);
    if (iMask & TCtPickInfo::kMonster)
        if (TCtMonster* p =
                MatchBox(_MonsterSystem(), idHit, &TCtMonsterSystem::GetFirstMonster,
                         &TCtMonsterSystem::GetNextMonster, &TCtMonsterSystem::EndMonsterIteration))
            return found(TCtPickInfo::kMonster, p);
    if (iMask & TCtPickInfo::kPet)
        if (TCtPet* p = MatchBox(_PetSystem(), idHit, &TCtPetSystem::GetFirstPet, &TCtPetSystem::GetNextPet,
                                 &TCtPetSystem::EndPetIteration))
            return found(TCtPickInfo::kPet, p);
    if ((iMask & TCtPickInfo::kGroundItem) && pItems)
    {
        auto& map = pItems->GetGroundItemList();
        int iSlot = 0;
        TCtItem* pFound = nullptr;
        std::vector<int> parts;
        // The parts are collected again, since the candidate list holds bare node IDs and does not
        // remember which item each came from. The loop stops after the first item that owns the
        // node.
        for (TCtItem* p = map.First(iSlot); p && !pFound; p = map.Next(iSlot))
        {
            parts.clear();
            p->GetModelParts(parts);
            for (int id : parts)
                if (static_cast<NODEid>(id) == idHit)
                    pFound = p;
        }
        map.End(iSlot);
        if (pFound)
            return found(TCtPickInfo::kGroundItem, pFound);
    }
    if (!pHouse)
        return 0;
    const BOOL bInside = pHouse->IsPlayerInHouse();
    // Houses and build areas are matched only while the player is outdoors.
    if (!bInside)
    {
        int iID = -1;
        if ((iMask & TCtPickInfo::kHouse) && pHouse->FindHouseByNode(static_cast<int>(idHit), iID))
        {
            info.iHouseID = iID;
            return found(TCtPickInfo::kHouse, nullptr);
        }
        // A build area is reported under the kHouse bit, after houses have been tried; kBuildArea
        // (128) is only a result here, and a mask holding that bit alone would not find one.
        if ((iMask & TCtPickInfo::kHouse) && pHouse->FindBuildAreaByNode(static_cast<int>(idHit), iID))
        {
            info.iHouseID = iID;
            return found(TCtPickInfo::kBuildArea, nullptr);
        }
    }
    if (iMask & TCtPickInfo::kHouseItem)
    {
        int iHouse = -1, iItem = -1;
        if (bInside)
        {
            // Indoors only the house the player is in is searched, and iInside becomes 1. Outdoors
            // the yard search finds the house as well, and iInside becomes 0.
            iHouse = pHouse->GetPlayerHouseID();
            if (pHouse->FindMatchInsideHouseItemNODEid(iHouse, static_cast<int>(idHit), iItem))
            {
                info.iHouseID = iHouse;
                info.iInside = 1;
                info.iItemID = iItem;
                return found(TCtPickInfo::kHouseItem, nullptr);
            }
        }
        else if (pHouse->FindYardItemByNode(static_cast<int>(idHit), iHouse, iItem))
        {
            info.iHouseID = iHouse;
            info.iInside = 0;
            info.iItemID = iItem;
            return found(TCtPickInfo::kHouseItem, nullptr);
        }
    }
    // The position was already filled in for the hit, so a node without an owner has to be wiped
    // to leave an empty pick.
    info.Clear();
    return 0;
}

// --- hovering

int TCt3DControl::UpdateHover(int iX, int iY, int bNoPick, int bKeep)
{
    // While picking is off the hovered object is left as it is; no unhover is sent from here.
    if (!m_bPickEnabled)
        return 0;
    TCtPickInfo pick;
    int bPicked = 0;
    if (!bNoPick)
    {
        TCtGameUiSystem* pUI = _UISystem();
        // A pixel covered by the interface counts as a miss, so moving the mouse onto a window
        // ends the hover in the world.
        if (!pUI || !pUI->CheckHitTestUI(iX, iY))
            bPicked = Pick(iX, iY, pick, TCT3D_MASK_HOVER, g_f3DControlPickRange, 0, 0, 0, 1);
    }
    if (bPicked)
    {
        // Two samples on the same object make it the hovered one.
        if (pick.IsSame(m_CurrentPick) && (!m_HoveredPick.IsSame(pick) || bKeep == 0))
        {
            OnUnhoverObject(m_HoveredPick);
            m_HoveredPick = m_CurrentPick;
            OnHoverObject(m_CurrentPick, iX, iY);
        }
        m_CurrentPick = pick;
        return 1;
    }
    // Leaving all objects takes effect on the first empty sample, unlike a change from one object
    // to another.
    if (!m_HoveredPick.IsEmpty())
    {
        OnUnhoverObject(m_HoveredPick);
        m_HoveredPick.Clear();
    }
    m_CurrentPick.Clear();
    return 0;
}

TCtCreature* TCt3DControl::_OwnCreature()
{
    return m_pPlayer;
}

int TCt3DControl::_OwnObjectID()
{
    // Before the own avatar is set, the ID comes from the common data, and it is 0 when that is
    // missing too.
    return m_pPlayer ? m_pPlayer->GetOID() : (g_pCommonData ? g_pCommonData->m_iOID : 0);
}

void TCt3DControl::OnHoverObject(const TCtPickInfo& info, int iX, int iY)
{
    TCtGameUiSystem* pUI = _UISystem();
    TCtUiFighting* pFighting = Fighting(pUI);
    TCtFightingSystem* pFs = _FightingSystem();
    TCtCreature* pOwn = _OwnCreature();
    // 0 means no skill is being aimed. That choice runs through the cases below: without aiming
    // the cursor shape shows what a click would do, with aiming the cursor is left alone and the
    // aim arrow shows whether the target is valid.
    const int iAim = pOwn ? pOwn->GetAimSkill() : 0;
    auto cursor = [&](int iType)
    {
        if (pUI)
            pUI->SetCursorType(iType);
    };
    auto aimValid = [&](BOOL b)
    {
        if (pFighting)
            pFighting->ShowAimArrow(b);
    };
    auto target = [&](int iOID)
    {
        if (pFighting)
            pFighting->SetTarget(1, iOID);
    };
    switch (info.iKind)
    {
    case TCtPickInfo::kGround:
        if (!iAim)
            cursor(kCursorNormal);
        else
            aimValid(FALSE);
        break;
    case TCtPickInfo::kMe:
        target(_OwnObjectID());
        if (!iAim)
            cursor(kCursorNormal);
        else
            aimValid(pFs ? pFs->CanAttackPlayer(m_pPlayer, iAim) : FALSE);
        break;
    case TCtPickInfo::kPlayer:
    {
        TCtPlayer* p = static_cast<TCtPlayer*>(info.pObject);
        target(p ? p->GetOID() : 0);
        // iAim is 0 in this branch, so the question is whether an attack without an aimed skill is
        // possible.
        if (!iAim)
            cursor(pFs && pFs->CanAttackPlayer(p, 0) ? kCursorAttack : kCursorNormal);
        else
            aimValid(pFs ? pFs->CanAttackPlayer(p, iAim) : FALSE);
        break;
    }
    case TCtPickInfo::kNPC:
    {
        TCtNPC* p = static_cast<TCtNPC*>(info.pObject);
        if (!p)
            break;
        target(p->GetOID());
        Quest::TCtQuestSystem* pQuest = _QuestSystem();
        // Either reason is enough for the talk cursor, the NPC's own talk or quest business.
        // OnUnhoverObject tests the same pair before it puts the normal cursor back.
        if (p->IsTalkNPC() == 1 || (pQuest && pQuest->HasQuestBusiness(p->GetGlobalNPCID())))
            cursor(kCursorTalk);
        break;
    }
    case TCtPickInfo::kMonster:
    {
        TCtMonster* p = static_cast<TCtMonster*>(info.pObject);
        target(p ? p->GetOID() : 0);
        if (!iAim)
            cursor(pFs && pFs->CanAttackMonster(p, 0) ? kCursorAttack : kCursorNormal);
        else
            aimValid(pFs ? pFs->CanAttackMonster(p, iAim) : FALSE);
        break;
    }
    case TCtPickInfo::kGroundItem:
        if (pFighting && info.pObject)
            pFighting->SetHoverGroundItem(static_cast<TCtItem*>(info.pObject)->GetID());
        break;
    case TCtPickInfo::kBuildArea:
        // Tips are opened only with both buttons up, so none appears while the camera is being
        // turned or the player walks by a held button.
        if (!GUiSystem::IsLMouseDown() && !GUiSystem::IsRMouseDown())
            if (TCtHouseSystem* pHouse = _HouseSystem())
                pHouse->ShowHouseTip(TRUE, iX, iY, info.iHouseID);
        break;
    case TCtPickInfo::kHouseItem:
        if (!GUiSystem::IsLMouseDown() && !GUiSystem::IsRMouseDown())
            if (TCtHouseSystem* pHouse = _HouseSystem())
                pHouse->ShowHouseItemTip(TRUE, iX, iY, info.iHouseID, info.iInside, info.iItemID);
        break;
    default:
        break;
    }
}

void TCt3DControl::OnUnhoverObject(const TCtPickInfo& info)
{
    TCtGameUiSystem* pUI = _UISystem();
    TCtUiFighting* pFighting = Fighting(pUI);
    switch (info.iKind)
    {
    case TCtPickInfo::kMe:
        // The first argument is 0 here and 1 on hovering. For the own player the own ID goes
        // along, for other creatures 0.
        if (pFighting)
            pFighting->SetTarget(0, g_pCommonData ? g_pCommonData->m_iOID : 0);
        break;
    case TCtPickInfo::kPlayer:
    case TCtPickInfo::kMonster:
        if (pFighting)
            pFighting->SetTarget(0, 0);
        break;
    case TCtPickInfo::kNPC:
    {
        TCtNPC* p = static_cast<TCtNPC*>(info.pObject);
        Quest::TCtQuestSystem* pQuest = _QuestSystem();
        if (p && pUI && (p->IsTalkNPC() == 1 || (pQuest && pQuest->HasQuestBusiness(p->GetGlobalNPCID()))))
            pUI->SetCursorType(kCursorNormal);
        if (pFighting)
            pFighting->SetTarget(0, 0);
        break;
    }
    case TCtPickInfo::kGroundItem:
        if (pFighting)
            pFighting->SetHoverGroundItem(0);
        break;
    case TCtPickInfo::kBuildArea:
        if (TCtHouseSystem* pHouse = _HouseSystem())
            pHouse->ShowHouseTip(FALSE, 0, 0, info.iHouseID);
        break;
    case TCtPickInfo::kHouseItem:
        if (TCtHouseSystem* pHouse = _HouseSystem())
            pHouse->ShowHouseItemTip(FALSE, 0, 0, info.iHouseID, info.iInside, info.iItemID);
        break;
    default:
        break;
    }
    // An NPC's quest business may have ended while it was hovered, and then the test above no
    // longer holds. This last check takes the talk cursor away regardless of the kind.
    if (pUI && pUI->GetCursorType() == kCursorTalk)
        pUI->SetCursorType(kCursorNormal);
}

// --- clicks

void TCt3DControl::_EndAiming()
{
    if (TCtFightingSystem* pFs = _FightingSystem())
        pFs->SetAimSkill(_OwnCreature(), 0);
}

BOOL TCt3DControl::_IsAimingGround()
{
    TCtFightingSystem* pFs = _FightingSystem();
    TCtCreature* pOwn = _OwnCreature();
    // Trigger and area skills are aimed at a place, not at a creature. A ground click with one of
    // them becomes a ranged request instead of a walk.
    return pFs && pOwn && (pFs->IsAimTriggerSkill(pOwn) || pFs->IsAimAreaSkill(pOwn));
}

// Busy first (only while enabled), then a durative skill; the interruptable test only when asked.
void TCt3DControl::_CancelBusy(bool bInterruptTest)
{
    if (!m_pPlayer)
        return;
    TCtFightingSystem* pFs = _FightingSystem();
    if (IsControlEnabled() && m_pPlayer->IsBusy())
        m_pPlayer->CancelAttack();
    // The skill is read after the first cancel, so a cancel that already ended it is not repeated.
    // Left clicks ask for the interruptable test and leave a skill that fails it running; right
    // clicks cancel without asking.
    if (m_pPlayer->GetDurativeSkill() != 0 &&
        (!bInterruptTest || (pFs && pFs->IsDurativeSkillInterruptable())))
        m_pPlayer->CancelAttack();
}

void TCt3DControl::_ShowPopupMenu(int iID, int iKind, int iX, int iY)
{
    TCtGameUiSystem* pUI = _UISystem();
    if (TCtUiPopupMenu* pMenu =
            pUI ? dynamic_cast<TCtUiPopupMenu*>(pUI->Get(TCTGAMEUISYSTEM_POPUP_MENU)) : nullptr)
        pMenu->ShowPopupMenu(iID, iKind, iX, iY);
}

void TCt3DControl::_ClickAttack(int iTargetOID, int iUseAim)
{
    TCtFightingSystem* pFs = _FightingSystem();
    // A trigger skill is spent by a click on the ground, so with one aimed a click on a creature
    // sends no attack.
    if (IsControlEnabled() && pFs && !pFs->IsAimTriggerSkill(_OwnCreature()))
        pFs->AskAttack(iTargetOID, 0, iUseAim);
}

int TCt3DControl::OnLClickObject(const TCtPickInfo& info, int, int)
{
    TCtFightingSystem* pFs = _FightingSystem();
    TCtHouseSystem* pHouse = _HouseSystem();
    TCtCreature* pOwn = _OwnCreature();
    // Taken before any case runs, because _EndAiming resets the aimed skill this depends on.
    const int iUseAim = pOwn && pOwn->GetAimSkill() > 0 ? 1 : 0;
    switch (info.iKind)
    {
    case TCtPickInfo::kGround:
        // With CTRL held the click is used up without a walk or an attack, as CTRL belongs to the
        // camera zoom.
        if (_IsCtrlDown() || !pFs)
            return 1;
        if (_IsAimingGround())
        {
            // The request goes out while the skill is still aimed; _EndAiming has to come after
            // it.
            pFs->AskAttackRange(info.position, 1);
            _EndAiming();
        }
        else
            MoveToPosition(info.position, true);
        return 1;
    case TCtPickInfo::kMe:
        if (!m_pPlayer)
            return 0;
        // Clicking the own player attacks it only when it is attackable; otherwise the click is a
        // way to break off what the player is doing.
        if (m_pPlayer->IsAttackable() == 1)
        {
            if (pFs)
                pFs->AskAttack(_OwnObjectID(), 0, 0);
        }
        else
            _CancelBusy(true);
        _EndAiming();
        return 1;
    case TCtPickInfo::kPlayer:
    case TCtPickInfo::kMonster:
    {
        if (!info.pObject)
            return 0;
        // pObject is a void pointer, so it must first be cast back to the type it was stored as.
        // Only from there may it become the base TCtCreature pointer, since the conversion can
        // shift the address.
        TCtCreature* pTarget = info.iKind == TCtPickInfo::kPlayer
                                   ? static_cast<TCtCreature*>(static_cast<TCtPlayer*>(info.pObject))
                                   : static_cast<TCtCreature*>(static_cast<TCtMonster*>(info.pObject));
        const int iOID = info.iKind == TCtPickInfo::kPlayer
                             ? static_cast<TCtPlayer*>(info.pObject)->GetOID()
                             : static_cast<TCtMonster*>(info.pObject)->GetOID();
        // In kick-out mode a click on a player never reaches the attack code, and the aimed skill
        // stays as it was.
        if (info.iKind == TCtPickInfo::kPlayer && pHouse && pHouse->IsKickOutMode())
        {
            pHouse->AskKickPlayer(iOID);
            return 1;
        }
        // _ClickAttack looks at the aimed skill, so aiming ends only after it has run.
        if (pTarget->IsAttackable())
            _ClickAttack(iOID, iUseAim);
        else
            _CancelBusy(true);
        _EndAiming();
        return 1;
    }
    case TCtPickInfo::kNPC:
    {
        TCtNPC* p = static_cast<TCtNPC*>(info.pObject);
        if (!p)
            return 0;
        Quest::TCtQuestSystem* pQuest = _QuestSystem();
        // Quest business comes before plain talk. The last argument tells the quest list whether
        // the NPC can talk as well, so that choice is not lost.
        if (pQuest && pQuest->HasQuestBusiness(p->GetGlobalNPCID()))
            pQuest->OpenNpcQuestList(p->GetGlobalNPCID(), p->GetOID(), p->IsTalkNPC() != 0);
        else if (p->IsTalkNPC() == 1)
            if (TCtAiTalkSystem* pTalk = _AiTalkSystem())
                pTalk->AskTalk(p->GetOID());
        TCtGameUiSystem* pUI = _UISystem();
        // The dialog is told which NPC was clicked in every case, even when neither a quest nor a
        // talk was started.
        if (TCtUiQuestDialog* pDialog =
                pUI ? dynamic_cast<TCtUiQuestDialog*>(pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG)) : nullptr)
            pDialog->SetTalkingNPC(p);
        return 1;
    }
    case TCtPickInfo::kGroundItem:
    {
        TCtItemSystem* pItems = _ItemSystem();
        TCtItem* p = static_cast<TCtItem*>(info.pObject);
        // The item must still be the one listed on the ground under its ID; otherwise nothing is
        // grabbed and the click is reported as not handled.
        if (!pItems || !p || pItems->GetGroundItem(p->GetID()) != p)
            return 0;
        pItems->GrabGroundItem(p->GetID());
        return 1;
    }
    case TCtPickInfo::kBuildArea:
        return 1;
    case TCtPickInfo::kHouseItem:
        // Outside edit mode the click is used up without an effect, so it does not turn into a
        // walk.
        if (pHouse && pHouse->IsInEditMode())
            pHouse->AskSelectHouseItem(info.iHouseID, info.iInside, info.iItemID);
        return 1;
    default:
        // Houses and pets have no left click action. The left click masks 572 and 534 contain
        // neither kHouse (64) nor kPet (2048), so those picks do not bring them here.
        debug_out.DisplayMsg(0, "TCt3DControl", "LClick invalid Object!!! call programer! \n");
        return 0;
    }
}

int TCt3DControl::OnRClickObject(const TCtPickInfo& info, int iX, int iY)
{
    TCtFightingSystem* pFs = _FightingSystem();
    TCtGameUiSystem* pUI = _UISystem();
    // The cursor type chooses between two meanings of a right click on a player: with a visible
    // cursor it opens the popup menu, with none it attacks or cancels. A missing interface counts
    // as no cursor.
    const int iCursor = pUI ? pUI->GetCursorType() : kCursorNone;
    auto attackOrCancel = [&](TCtCreature* pTarget, int iOID, bool bAimTest)
    {
        if (pTarget->IsAttackable())
        {
            // The own player is passed with bAimTest false, so a trigger skill does not hold back
            // that attack. Unlike the left click, the aim flag is 1 whether or not a skill is
            // aimed.
            if (IsControlEnabled() && pFs && (!bAimTest || !pFs->IsAimTriggerSkill(_OwnCreature())))
                pFs->AskAttack(iOID, 0, 1);
        }
        else
            _CancelBusy(false);
        _EndAiming();
    };
    switch (info.iKind)
    {
    case TCtPickInfo::kGround:
        if (_IsCtrlDown() || !pFs)
            return 1;
        if (_IsAimingGround())
        {
            // A running durative skill is broken off before the new ranged request is sent.
            if (m_pPlayer && m_pPlayer->GetDurativeSkill() != 0)
                m_pPlayer->CancelAttack();
            pFs->AskAttackRange(info.position, 1);
            _EndAiming();
        }
        // Without an aimed ground skill nothing happens; the right button does not walk.
        return 1;
    case TCtPickInfo::kMe:
        if (!m_pPlayer)
            return 0;
        if (iCursor != kCursorNone)
            _ShowPopupMenu(_OwnObjectID(), 0, iX, iY);
        else
            attackOrCancel(m_pPlayer, _OwnObjectID(), false);
        return 1;
    case TCtPickInfo::kPlayer:
    {
        TCtPlayer* p = static_cast<TCtPlayer*>(info.pObject);
        if (!p || !m_pPlayer)
            return 0;
        if (iCursor != kCursorNone)
            _ShowPopupMenu(p->GetOID(), 1, iX, iY);
        else
            attackOrCancel(p, p->GetOID(), true);
        return 1;
    }
    case TCtPickInfo::kNPC:
    case TCtPickInfo::kGroundItem:
        return 1;
    case TCtPickInfo::kMonster:
    {
        TCtMonster* p = static_cast<TCtMonster*>(info.pObject);
        if (!p)
            return 0;
        attackOrCancel(p, p->GetOID(), true);
        return 1;
    }
    case TCtPickInfo::kHouse:
        // The second argument picks the menu: 0 for the own player, 1 for another player, 4 for
        // the own pet, 6 for a build area and 7 for a house. For the last two the ID is the house
        // ID, not an object ID.
        _ShowPopupMenu(info.iHouseID, 7, iX, iY);
        return 1;
    case TCtPickInfo::kBuildArea:
        if (m_pPlayer)
            _ShowPopupMenu(info.iHouseID, 6, iX, iY);
        return 1;
    case TCtPickInfo::kHouseItem:
        if (TCtHouseSystem* pHouse = _HouseSystem())
            pHouse->ShowHouseItemMenu(info.iHouseID, info.iInside, info.iItemID, iX, iY);
        return 1;
    case TCtPickInfo::kPet:
    {
        TCtPet* p = static_cast<TCtPet*>(info.pObject);
        if (!p)
            return 0;
        TCtPetSystem* pPets = _PetSystem();
        TCtPet* pMine = pPets ? pPets->GetMyPet() : nullptr;
        // Pets are compared by object ID. A pet of somebody else uses up the click but gets no
        // menu.
        if (pMine && pMine->MbOID() == p->MbOID())
            _ShowPopupMenu(p->MbOID(), 4, iX, iY);
        return 1;
    }
    default:
        debug_out.DisplayMsg(0, "TCt3DControl", "RClick invalid Object!!! call programer! ");
        return 0;
    }
}

// --- objects between the camera and the player

int TCt3DControl::CheckAndHandleBlockPlayerObject_(float fRangeSquared, int iX, int iY, TCt3DBlockList& list,
                                                   uint32_t uPlayerBox, MSnModel* pModel)
{
    // Objects marked 'n' are never faded. The return value of this method tells only whether the
    // ray test was reached, not whether the model blocks; blocking shows up as an entry in the
    // list.
    if (!pModel || !m_pPlayer || NameMark(pModel->Name()) == 'n')
        return 0;
    if (m_pPlayer->ComputeSquareDistance(GMhVector(pModel->Position())) > fRangeSquared)
        return 0;
    // Just two nodes compete for the ray, the player's box and this model. If the model is the one
    // hit, it stands in front of the player at this pixel.
    const uint32_t aIDs[2] = {uPlayerBox, pModel->GxINodeID()};
    if (aIDs[1] == 0)
        return 0;
    const uint32_t uHit = _HitTest(aIDs, 2, iX, iY, nullptr);
    // The pixel is expected to lie on the player's box, so at least the box should be hit. A miss
    // is logged and the model stays as it is.
    if (uHit == 0)
    {
        debug_out.DisplayMsg(
            0, 2, "3DControl",
            "TCt3DControl::CheckAndHandleBlockPlayerObject_ It's impossible to hit none. serious "
            "bug in somewhere!!");
        return 1;
    }
    if (uHit != uPlayerBox)
        list.emplace_back(TCt3DShowTarget(pModel), 0);
    return 1;
}

int TCt3DControl::CheckBlockPlayer_(float fRangeSquared, int iX, int iY, TCt3DBlockList& list,
                                    uint32_t uPlayerBox, MSnCreature* pCreature)
{
    // The own player is itself a creature of the space and must not be judged as blocking itself.
    if (!pCreature || !m_pPlayer || NameMark(pCreature->Name()) == 'n' ||
        static_cast<MSnCreature*>(m_pPlayer) == pCreature)
        return 0;
    if (m_pPlayer->ComputeSquareDistance(GMhVector(pCreature->Position())) > fRangeSquared)
        return 0;
    // The player's box and every node of the creature's parts.
    m_Candidates.clear();
    // Each creature gets a fresh list and its own log line on overflow. The list is the one Pick
    // uses, so candidates of an earlier pick are gone after this call.
    m_bCandidatesFull = FALSE;
    _AddCandidate(uPlayerBox);
    // A creature has no single node to test. Its parts and skins are added one by one, and a hit
    // on any of them means the whole creature blocks.
    if (G3DCreature* pObject = pCreature->Object())
    {
        LFnCharacter character;
        character.SetObjectID(pObject->IGetCharacter());
        const int iParts = character.GetPartNumber();
        for (int i = 0; i < iParts; ++i)
            if (!_AddCandidate(character.Find(i)))
                break;
        const int iSkins = character.GetSkinNumber();
        for (int i = 0; i < iSkins; ++i)
            if (!_AddCandidate(character.GetSkin(i)))
                break;
    }
    // With only the player's box in the list there is nothing that could stand in front of it.
    if (m_Candidates.size() < 2)
        return 0;
    const uint32_t uHit =
        _HitTest(m_Candidates.data(), static_cast<int>(m_Candidates.size()), iX, iY, nullptr);
    if (uHit == 0)
    {
        debug_out.DisplayMsg(
            0, 2, "3DControl",
            "TCt3DControl::CheckBlockPlayer_(Creature) It's impossible to hit none. serious bug in "
            "somewhere!!");
        return 1;
    }
    if (uHit != uPlayerBox)
        list.emplace_back(TCt3DShowTarget(pCreature), 0);
    return 1;
}

void TCt3DControl::CheckBlockPlayerObject(float fDistance, int iX, int iY, BOOL bRoomVariant)
{
    if (!m_pPlayer)
        return;
    // The squared value serves the distance tests, while the room level query further down takes
    // the plain distance.
    const float r2 = fDistance * fDistance;
    TCt3DBlockList list;
    const uint32_t uBox = m_pHitBox->GxINodeID();
    MSnSpace* pSpace = m_pPlayer->BelongSpace();
    GMhVector cameraFace;
    if (MSnCamera* pCamera = m_pCamera->GetCamera())
        pCamera->QueryFaceDir(cameraFace);

    auto judge = [&](MSnNodeEx* pNode)
    {
        if (!pNode)
            return;
        const bool bModel = pNode->NodeExNumber() == MCLSNUM_MODEL;
        const bool bCreature = pNode->NodeExNumber() == MCLSNUM_CREATURE;
        if (!bModel && !bCreature)
            return;
        // An indoor object without a mark still goes through the ray test; only marked names are
        // settled here.
        if (bRoomVariant && NameMark(pNode->Name()) != 0)
        {
            // Indoors the name decides, no ray.
            const char c = NameMark(pNode->Name());
            // A mark such as 'n' ends the check, so the object is neither listed nor tested by
            // ray.
            if (c != 'h' && c != 'o')
                return;
            if (m_pPlayer->ComputeSquareDistance(GMhVector(pNode->Position())) > r2)
                return;
            GMhVector face;
            pNode->QueryFaceDir(face);
            // Only an object that faces roughly the same way as the camera is listed: an angle of
            // 30 degrees passes, while 90 and 120 do not.
            if (GVt2DAngle(cameraFace, face) >= 90.0f)
                return;
            // 'h' is listed with 1 and 'o' with 0, the value the ray tests also use.
            const int iHide = c == 'h' ? 1 : 0;
            if (bModel)
                list.emplace_back(TCt3DShowTarget(static_cast<MSnModel*>(pNode)), iHide);
            else
                list.emplace_back(TCt3DShowTarget(static_cast<MSnCreature*>(pNode)), iHide);
            return;
        }
        if (bModel)
            CheckAndHandleBlockPlayerObject_(r2, iX, iY, list, uBox, static_cast<MSnModel*>(pNode));
        else
            CheckBlockPlayer_(r2, iX, iY, list, uBox, static_cast<MSnCreature*>(pNode));
    };
    auto walkList = [&](GUtLList* pList, int iClass)
    {
        if (!pList)
            return;
        // GetNext takes no position, so the list itself remembers where the walk stands. Copying
        // the nodes first keeps the judging, which calls into the engine and other objects, out of
        // that walk.
        std::vector<MSnNodeEx*> nodes;
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        {
            MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject;
            if (pNode && pNode->NodeExNumber() == iClass)
                nodes.push_back(pNode);
        }
        for (MSnNodeEx* pNode : nodes)
            judge(pNode);
    };
    if (pSpace)
    {
        MSnRoom* pRoom = pSpace->GetRoom(m_pPlayer->CurBelongRoom());
        const uint16_t* pTable = pRoom ? pRoom->GetLevelTable() : nullptr;
        if (pRoom && pTable)
        {
            const int iLevels = pRoom->QueryLevel(fDistance);
            // Entry 0 of the table is its length and the rooms start at entry 1. If the distance
            // asks for 6 entries and the table holds 4, entries 1 to 4 are visited.
            for (int i = 1; i <= iLevels && i <= pTable[0]; ++i)
                if (MSnRoom* pNear = pSpace->GetRoom(pTable[i]))
                {
                    walkList(pNear->OwnObjects(), MCLSNUM_MODEL);
                    walkList(pNear->OwnObjects(), MCLSNUM_CREATURE);
                }
        }
        // The space's own object walk comes on top of the room lists. It also keeps its position
        // inside the space, so again everything is collected before the first node is judged.
        std::vector<MSnNodeEx*> nodes;
        for (MSnNodeEx* p = pSpace->GetFirstObject(MCLSNUM_MODEL); p;
             p = pSpace->GetNextObject(MCLSNUM_MODEL))
            nodes.push_back(p);
        for (MSnNodeEx* p = pSpace->GetFirstObject(MCLSNUM_CREATURE); p;
             p = pSpace->GetNextObject(MCLSNUM_CREATURE))
            nodes.push_back(p);
        for (MSnNodeEx* p : nodes)
            judge(p);
    }
    // The update runs with an empty list too, which tells the manager that nothing blocks the view
    // any more.
    m_ShowManager.Update(list);
}
