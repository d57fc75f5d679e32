// The fight results besides the hits: begin and end of attacks and casts, combos, items used as
// skills, ground triggers, fighting states, bean marks and the game master's table reload.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Ui/Social/TCtUiGroupInfo.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfFile.h"
#include "WLib/MSnSFX.h"
#include "WLib/MSnUniverse.h"

#include <memory>
#include <string>

namespace
{
using UnitPtr = std::unique_ptr<TFsUnit>;

// OID 0 stands for no unit and gives null without a lookup. The caller owns the unit, which is
// freed when the handler returns, and has to test it for null.
UnitPtr MakeUnit(int iOID)
{
    return UnitPtr(iOID ? TFsUnit::Create(iOID) : nullptr);
}

// Null comes back when table 1 is not loaded, when the skill id is 0 or when the id has no row, so
// callers test the row before reading it. Use the row only within one handler: ReloadSkillTable
// deletes the table it came from.
const TFsSkillTable1Entry* SkillRow(int iSkillID)
{
    return TFsFightingSystem::ms_pSkillTable1 && iSkillID ? TFsFightingSystem::ms_pSkillTable1->Find(iSkillID)
                                                         : nullptr;
}

// Fills a new table apart from the running one and demands that no row was refused. LoadInto, used
// by LoadSkillTable, checks only the result of LoadTable, so a reload is stricter than the first
// load.
template <class T> bool LoadFresh(GUtTable& file, int iID, std::unique_ptr<T>& pOut)
{
    pOut = std::make_unique<T>();
    return pOut->LoadTable(file, iID) && pOut->GetRefusedCount() == 0;
}

// Takes over the new table and leaves pNew empty, so the table is not freed twice. An old pointer
// of null is fine, since deleting null does nothing.
template <class T> void Swap(T*& pOld, std::unique_ptr<T>& pNew)
{
    delete pOld;
    pOld = pNew.release();
}
} // namespace

// The test asks whether the point is inside, not whether it is outside, because each comparison
// with NaN is false: a NaN coordinate falls through to the refusal. The limits themselves are
// accepted, so -9000 passes and 56536 is refused and logged.
bool TCtFightingSystem::IsGroundPoint(const char* pHandler, const char* pWhat, float fX, float fY)
{
    if (fX >= -9000.0f && fX <= 56535.0f && fY >= -9000.0f && fY <= 56535.0f)
        return true;
    debug_out.DisplayMsg(0, "Warning", "TCtFightingSystem::%s, %s %g, %g refused\n", pHandler, pWhat,
                         static_cast<double>(fX), static_cast<double>(fY));
    return false;
}

// --- Outside reach of the results ---

float TCtFightingSystem::_FloorHeight(const GMhVector& point)
{
    // Without a universe the point's own z is the answer. OnFightBegin and OnCreateTrigger pass z
    // 100, so 100 is what they get back then.
    MSnUniverse* pUniverse = TCtGameStage::Universe();
    if (!pUniverse)
        return point.z;
    // The query has to run before TerrainData is read, because the heights are taken from there
    // afterwards. A result other than 0 selects the water height, and missing terrain data selects
    // the point's own z.
    if (pUniverse->QueryFloorHeight(point, pUniverse->TopHeight()) == 0 && pUniverse->TerrainData())
        return pUniverse->TerrainData()->m_fFloorHeight;
    return pUniverse->TerrainData() ? pUniverse->TerrainData()->m_fWaterHeight : point.z;
}

// The caller owns the new effect. OnCreateTrigger hands it to m_mapTriggerSFX, and it is released
// through _DeleteTriggerSFX.
MSnSFX* TCtFightingSystem::_MakeTriggerSFX(const GUtString& sFile, const GMhVector& point)
{
    MSnUniverse* pUniverse = TCtGameStage::Universe();
    return new MSnSFX(sFile.c_str(), 2, pUniverse, point);
}

void TCtFightingSystem::_DeleteTriggerSFX(MSnSFX* pSFX)
{
    delete pSFX;
}

void TCtFightingSystem::_SetFightEndFlag()
{
    // A dynamic_cast of null yields null, so a missing own creature and one of another class both
    // pass without effect.
    if (auto* pMe = dynamic_cast<TCtMe*>(_OwnCreature()))
        pMe->m_bFightEnd = 1;
}

void TCtFightingSystem::_SetComboGauge(int iValue)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUi = pStage ? pStage->GetUISystem() : nullptr;
    if (auto* pPanel = pUi ? dynamic_cast<TCtUiGroupInfo*>(pUi->Get(TCTGAMEUISYSTEM_GROUPINFO)) : nullptr)
        pPanel->SetComboGauge(iValue);
}

void TCtFightingSystem::_SetGroupCoolDown(int iGroup, float fSeconds)
{
    if (auto* pMe = dynamic_cast<TCtPlayer*>(_OwnCreature()))
    {
        // The cool-down is set first, so that the update after it already works with the new
        // value.
        pMe->SetGroupCoolDown(iGroup, fSeconds, 0.0f);
        pMe->UpdateGroupCoolDown();
    }
}

void TCtFightingSystem::_SetFightingState(int iPlayerOID, int bValue)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pSystem = pStage ? pStage->GetPlayerSystem() : nullptr;
    if (TCtPlayer* pPlayer = pSystem ? pSystem->GetPlayer(iPlayerOID) : nullptr)
        pPlayer->SetFightingState(bValue);
}

GUtString TCtFightingSystem::_TableFolder()
{
    return g_sTableFolder;
}

// The map owns its effects, so each is deleted before the entries go. The map is empty afterwards,
// which makes a second call harmless; the destructor relies on this method too.
void TCtFightingSystem::ClearTriggerSFX()
{
    for (auto& entry : m_mapTriggerSFX)
        _DeleteTriggerSFX(entry.second);
    m_mapTriggerSFX.clear();
}

// Returns a borrowed pointer, or null for an unknown id. It is good only until OnDelTrigger or
// ClearTriggerSFX deletes the effect, so it should not be kept.
MSnSFX* TCtFightingSystem::GetTriggerSFX(int iTriggerID) const
{
    auto it = m_mapTriggerSFX.find(iTriggerID);
    return it == m_mapTriggerSFX.end() ? nullptr : it->second;
}

// --- Handlers ---

void TCtFightingSystem::OnFightBegin(GUtMsg* pMsg, GUtMsgSource)
{
    // A null message or one of another type fails the cast and is dropped. The other handlers here
    // begin in the same way.
    auto* p = dynamic_cast<TFsMsgFightBegin*>(pMsg);
    if (!p)
        return;
    UnitPtr U = MakeUnit(p->m_iAttackerOID);
    TCtCreature* u = U ? U->GetCreature() : nullptr;
    if (!u)
        return;
    // A ground point off the world (or not a number) would turn the unit to no direction: refused.
    if (p->m_bAimPoint && !IsGroundPoint("OnFightBegin", "aim point", p->m_fAimX, p->m_fAimY))
        return;
    const TFsSkillTable1Entry* pRow = SkillRow(p->m_iSkillID);
    GMhVector at;
    if (p->m_bAimPoint)
    {
        // The message brings only x and y. The z of 100 is a starting value for the floor query,
        // which replaces it on the next line.
        at = GMhVector(p->m_fAimX, p->m_fAimY, 100.0f);
        at.z = _FloorHeight(at);
    }
    else if (TCtCreature* pTarget = p->m_iTargetOID ? TFsWorld::Get().FindCreature(p->m_iTargetOID) : nullptr)
        at = GMhVector(pTarget->Position());
    FaceTo(u, at, 0);
    u->FirstAttack(1);
    if (pRow)
    {
        for (const TRangeMarker& marker : m_vRangeMarkers)
            if (marker.m_iOwnerOID == p->m_iAttackerOID && marker.m_iNodeID != m_iAimMarkerNode)
            {
                // Removing erases from the very vector this loop walks, so the loop has to end at
                // once; going on would use an invalid iterator. The aim marker was passed over
                // because SetAimSkill manages it.
                RemoveRangeMarker(marker.m_iNodeID);
                break;
            }
        // A skill row with radius 0 still gets a visible marker, with radius 20.
        const int iNode = AddRangeMarker(at, pRow->m_fRadius != 0 ? pRow->m_fRadius : 20.0f);
        // The cast time is stored as update steps, which _UpdateMarkers counts down, so the marker
        // disappears even if no OnFightEnd arrives. If no node could be made, iNode is 0 and
        // matches no marker.
        SetMarkerCast(iNode, p->m_iAttackerOID, p->m_iTargetOID, p->m_iCastTime);
        if (!pRow->m_sCastSFX.IsEmpty())
            u->SetSFX(pRow->m_sCastSFX, 0, 1);
        const int bOwn = U->GetOID() == _OwnOID();
        // Cast time counts 30 steps to the second: 45 steps show a bar of 1.5 seconds. A time of 0
        // shows none.
        const float fSeconds = static_cast<float>(p->m_iCastTime) / 30.0f;
        if (bOwn && fSeconds > 0)
            _ShowCastBar(1, fSeconds, p->m_iCastBarKind);
        U->SetUsingSkill(p->m_iSkillID);
        if (U->IsPlayer())
        {
            // Only an own special skill uses the centre caption. An own ordinary skill and the
            // skills of other players are shown as a label for their OID.
            if (bOwn && IsSpecialSkill(p->m_iSkillID))
                _ShowOwnSkillCaption(pRow->m_sName);
            else
                _ShowPlayerLabel(U->GetOID(), pRow->m_sName);
        }
    }
    // This runs without a skill row too, so normal attacks reach it. A creature already in pose
    // state 28 is left alone, so its pose is not started again.
    if (u->IsShow() && !U->IsPlayer() && u->GetPoseState() != 28)
        u->ChangePoseState(28, 2, 0, 1);
}

void TCtFightingSystem::OnFightEnd(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsMsgFightEnd*>(pMsg);
    if (!p)
        return;
    UnitPtr U = MakeUnit(p->m_iAttackerOID);
    if (!U)
        return;
    // The node ids are collected first because RemoveRangeMarker erases from m_vRangeMarkers and
    // would invalidate the loop over it. Unlike OnFightBegin, which removes one marker, this
    // clears all cast markers of the attacker.
    std::vector<int> vNodes;
    for (const TRangeMarker& marker : m_vRangeMarkers)
        if (marker.m_iOwnerOID == p->m_iAttackerOID && marker.m_iNodeID != m_iAimMarkerNode)
            vNodes.push_back(marker.m_iNodeID);
    for (int iNode : vNodes)
        RemoveRangeMarker(iNode);
    // What follows is the own player's state: target ring, cast bar, skill in use and attack flag.
    // The end of another unit's attack must not touch it.
    if (U->GetOID() != _OwnOID())
        return;
    if (p->m_iEndReason == 1)
        _SetFightEndFlag();
    else if (p->m_iEndReason == 3)
    {
        UnitPtr T = MakeUnit(U->GetTargetOID());
        if (TCtCreature* t = T && T->IsMonster() ? T->GetCreature() : nullptr)
            t->NotifyDead(0);
    }
    HideTargetRing();
    _ShowCastBar(0, 0, 0);
    U->SetUsingSkill(0);
    // Clearing the flag stops _UpdateChase, which would otherwise keep walking the player towards
    // the target.
    m_bAttacking = 0;
}

void TCtFightingSystem::OnComboEnd(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsMsgComboEnd*>(pMsg);
    if (!p)
        return;
    for (int iOID : p->m_vOIDs)
        if (TCtCreature* c = TFsWorld::Get().FindCreature(iOID))
            c->ShowComboSFX(0);
}

void TCtFightingSystem::OnComboInfo(GUtMsg* pMsg, GUtMsgSource)
{
    if (auto* p = dynamic_cast<TFsMsgComboInfo*>(pMsg))
        _SetComboGauge(p->m_iComboValue);
}

void TCtFightingSystem::OnUseItem(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsMsgUseItem*>(pMsg);
    TCtCreature* c = p && p->m_iUserOID ? TFsWorld::Get().FindCreature(p->m_iUserOID) : nullptr;
    if (!c)
        return;
    const TFsSkillTable1Entry* pRow = SkillRow(p->m_iSkillID);
    // The item's effect comes from its skill row, with qm_ef226.ef in its place when the row is
    // missing or names none. A hidden creature gets no effect, but the cool-down below does not
    // depend on that.
    if (c->IsShow())
        c->SetHitSFX(pRow && !pRow->m_sHitSFX.IsEmpty() ? pRow->m_sHitSFX : GUtString("qm_ef226.ef"), 0, 1);
    // The group comes from the skill table and the duration from the message. Only the own player
    // has a cool-down to show here.
    if (pRow && p->m_iUserOID == _OwnOID())
        _SetGroupCoolDown(pRow->m_iCoolDownGroup, p->m_fCoolDown);
}

void TCtFightingSystem::OnCreateTrigger(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsMsgCreateTrigger*>(pMsg);
    if (!p || p->m_iTriggerID == 0)
        return;
    const TFsSkillTable1Entry* pRow = SkillRow(p->m_iSkillID);
    // A skill leaves something on the ground only if its row has both a trigger type and an effect
    // name.
    if (!pRow || pRow->m_iTriggerType == 0 || pRow->m_sTriggerSFX.IsEmpty())
        return;
    // The first effect of a trigger id stays.
    if (m_mapTriggerSFX.count(p->m_iTriggerID))
        return;
    // An effect off the world would be placed where the floor query and the scene cannot reach.
    if (!IsGroundPoint("OnCreateTrigger", "trigger point", p->m_fX, p->m_fY))
        return;
    GMhVector at(p->m_fX, p->m_fY, 100.0f);
    at.z = _FloorHeight(at);
    MSnSFX* pSFX = _MakeTriggerSFX(pRow->m_sTriggerSFX, at);
    GUT_ASSERT(pSFX);
    // From here the map owns the effect, until OnDelTrigger or ClearTriggerSFX deletes it.
    if (pSFX)
        m_mapTriggerSFX[p->m_iTriggerID] = pSFX;
}

void TCtFightingSystem::OnDelTrigger(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsMsgDelTrigger*>(pMsg);
    if (!p)
        return;
    for (int iID : p->m_setTriggerIDs)
    {
        auto it = m_mapTriggerSFX.find(iID);
        // An id without an effect is normal: OnCreateTrigger makes none for a skill without a
        // trigger effect or for a refused point.
        if (it == m_mapTriggerSFX.end())
            continue;
        _DeleteTriggerSFX(it->second);
        m_mapTriggerSFX.erase(it);
    }
}

void TCtFightingSystem::OnSetFightingState(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsMsgSetFightingState*>(pMsg);
    // Other state kinds are ignored, and the value is reduced to 0 or 1.
    if (p && p->m_iStateKind == 0)
        _SetFightingState(p->m_iPlayerOID, p->m_bValue ? 1 : 0);
}

void TCtFightingSystem::OnChangeBean(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsMsgChangeBean*>(pMsg);
    TCtCreature* c = p && p->m_iOID ? TFsWorld::Get().FindCreature(p->m_iOID) : nullptr;
    if (!c)
        return;
    // Bean 0 switches the effect off even on a hidden creature, while a new mark needs a shown
    // one. Bean 3 selects the effect bean3.ef.
    if (p->m_iBean == 0)
        c->ShowSFX(0);
    else if (c->IsShow())
        c->SetSFX(GUtString(("bean" + std::to_string(p->m_iBean) + ".ef").c_str()), 1, 1);
}

int TCtFightingSystem::ReloadSkillTable(const GUtString& sFileName)
{
    GUtTable file;
    if (!file.Load(sFileName.c_str()))
        return 0;
    // The smart pointers hold the new tables until all six are complete, so an early return frees
    // those already read.
    std::unique_ptr<TFsSkillTable1> p1;
    std::unique_ptr<TFsSkillTable2> p2;
    std::unique_ptr<TFsSkillTable3> p3;
    std::unique_ptr<TFsSkillTable4> p4;
    std::unique_ptr<TFsSkillTableEffect> pEffect;
    std::unique_ptr<TFsSkillTableLimitOver> pLimit;
    // All six or none: a file with a missing table or a refused row leaves the running tables alone.
    if (!LoadFresh(file, 0, p1) || !LoadFresh(file, 1, p2) || !LoadFresh(file, 2, p3) || !LoadFresh(file, 3, p4) ||
        !LoadFresh(file, 4, pEffect) || !LoadFresh(file, 5, pLimit))
        return 0;
    // Nothing from here on can fail half-way, so the six tables change together. Row pointers
    // taken from the old tables are invalid afterwards.
    Swap(ms_pSkillTable1, p1);
    Swap(ms_pSkillTable2, p2);
    Swap(ms_pSkillTable3, p3);
    Swap(ms_pSkillTable4, p4);
    Swap(ms_pSkillTableEffect, pEffect);
    Swap(ms_pSkillTableLimitOver, pLimit);
    return 1;
}

void TCtFightingSystem::OnGMLoadTable(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsMsgGMLoadTable*>(pMsg);
    if (!p)
        return;
    // Only a plain name inside the table folder is read; a full path from the network is refused.
    std::string sPath;
    if (p->m_bFullPath)
    {
        debug_out.DisplayMsg(0, "Warning", "TCtFightingSystem::OnGMLoadTable, full path refused: %s\n",
                             p->m_sFileName.c_str());
        _AddGameMessage("Client failed to load fs table!", 0);
        return;
    }
    // Trailing separators of either kind are cut off before the join, so a folder "fs\\/" is
    // passed on as "fs".
    std::string sFolder = _TableFolder().c_str();
    while (!sFolder.empty() && (sFolder.back() == '\\' || sFolder.back() == '/'))
        sFolder.pop_back();
    // sPath is used only when the join succeeds; a refused name ends here before any file is
    // opened.
    if (!Pf::JoinInsideFolder(sFolder, p->m_sFileName.c_str(), sPath))
    {
        debug_out.DisplayMsg(0, "Warning", "TCtFightingSystem::OnGMLoadTable, name outside the table folder: %s\n",
                             p->m_sFileName.c_str());
        _AddGameMessage("Client failed to load fs table!", 0);
        return;
    }
    if (ReloadSkillTable(GUtString(sPath.c_str())))
        _AddGameMessage("Client load fs table OK!", 0);
    else
    {
        debug_out.DisplayMsg(0, "Warning", "TCtFightingSystem::OnGMLoadTable, %s not loaded, tables kept\n",
                             sPath.c_str());
        _AddGameMessage("Client failed to load fs table!", 0);
    }
}
