/*
 * Drives fighting on the client: it loads the skill and combo tables, routes fight messages to
 * their handlers, sends the own player's attack requests and keeps range markers and the target
 * ring. AskAttack and AskAttackRange check skill and range, send the request and set m_bAttacking.
 * While that flag is set, Update walks the player towards the target through _UpdateChase, until
 * AskCancel or OnFightEnd clears it. Units are built anew from an OID for each call, and creatures
 * are looked up again each time, since they can vanish between updates.
 */
#include "Brookfen/Fight/TCtFightingSystem.h"

#include "Brookfen/Fight/TCtAmmoTank.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Fight/TFsCreature.h"
#include "Brookfen/Fight/TFsFightingMsg.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/UI/GUiSystem.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

#include <cmath>
#include <memory>

namespace
{
// Loads table iID of the opened file into a fresh table that replaces *ppTable on success; on failure
// logs the text and keeps the old table.
template <class T> bool LoadInto(GUtTable& file, int iID, T*& pTable, const char* pFailText)
{
    // The new table is complete before the old one is deleted, so the shared pointer does not
    // refer to a half-read table. At the first load the old pointer may be null, which delete
    // accepts.
    auto pNew = std::make_unique<T>();
    if (!pNew->LoadTable(file, iID))
    {
        debug_out.DisplayMsg(1, 1, "ERROR", "%s", pFailText);
        return false;
    }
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
    // The &= does not short-circuit, so each table is tried even after one has failed. A result of
    // 0 can thus mean that some tables are new and others old, whereas ReloadSkillTable replaces
    // all six or none.
    bool bAll = true;
    bAll &=
        LoadInto(file, 0, ms_pSkillTable1, "TCtFightingSystem::LoadSkillTable() Couldn't load SKILL1 table!");
    bAll &=
        LoadInto(file, 1, ms_pSkillTable2, "TCtFightingSystem::LoadSkillTable() Couldn't load SKILL2 table!");
    bAll &=
        LoadInto(file, 2, ms_pSkillTable3, "TCtFightingSystem::LoadSkillTable() Couldn't load SKILL3 table!");
    bAll &=
        LoadInto(file, 3, ms_pSkillTable4, "TCtFightingSystem::LoadSkillTable() Couldn't load SKILL4 table!");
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
    // As with the skill tables, one combo table can be replaced while the other fails, and the
    // result is then 0.
    bool bAll = true;
    bAll &=
        LoadInto(file, 0, ms_pComboTable1, "TCtFightingSystem::LoadComboTable() Couldn't load COMBO1 table!");
    bAll &=
        LoadInto(file, 1, ms_pComboTable2, "TCtFightingSystem::LoadComboTable() Couldn't load COMBO2 table!");
    return bAll ? 1 : 0;
}

// Each id has to belong to the message type its handler expects. Handlers such as OnFightBegin
// cast the message and drop a wrong type, so a mismatched pair shows up as silence and not as an
// error.
GUT_BEGIN_MSG_MAP(TCtFightingSystem)
GUT_MSG_MAP_ENTRY_ID(11262, &TCtFightingSystem::OnFightBegin)
GUT_MSG_MAP_ENTRY_ID(11263, &TCtFightingSystem::OnFightEnd)
GUT_MSG_MAP_ENTRY_ID(11267, &TCtFightingSystem::OnComboEnd)
GUT_MSG_MAP_ENTRY_ID(11270, &TCtFightingSystem::OnUseItem)
GUT_MSG_MAP_ENTRY_ID(11271, &TCtFightingSystem::OnComboInfo)
GUT_MSG_MAP_ENTRY_ID(11272, &TCtFightingSystem::OnNormalHurt)
GUT_MSG_MAP_ENTRY_ID(11273, &TCtFightingSystem::OnSkillHurt)
GUT_MSG_MAP_ENTRY_ID(11275, &TCtFightingSystem::OnDelTrigger)
GUT_MSG_MAP_ENTRY_ID(11276, &TCtFightingSystem::OnCreateTrigger)
GUT_MSG_MAP_ENTRY_ID(11277, &TCtFightingSystem::OnSetFightingState)
GUT_MSG_MAP_ENTRY_ID(11278, &TCtFightingSystem::OnChangeBean)
GUT_MSG_MAP_ENTRY_ID(11279, &TCtFightingSystem::OnGMLoadTable)
GUT_END_MSG_MAP()

TCtFightingSystem* TCtFightingSystem::ms_pInstalled = nullptr;

// The system of the current stage goes first, and ms_pInstalled serves only when there is no stage
// or the stage has none. Both can be missing, so callers must expect null.
TCtFightingSystem* TCtFightingSystem::ForCreatures()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtFightingSystem* p = pStage ? pStage->GetFightingSystem() : nullptr;
    return p ? p : ms_pInstalled;
}

TCtFightingSystem::TCtFightingSystem(GDsApp* pApp)
    : TFsFightingSystem(pApp), m_pSceneFNEntry(nullptr), m_bAttacking(0),
      m_pGameStage(TCtGameStage::GameStage()), m_aiRoomNodeIDs{}, m_iChaseSteps(0), m_iBotSteps(0),
      m_iAimMarkerNode(0), m_PauseTimer(0.4f), m_iMarkerMaterial(-1), m_iMarkerCount(0), m_iTargetRingNode(0),
      m_iTargetRingMaterial(-1), m_iTargetRingOID(0), m_iDamageTotal(0), m_bDamageCount(0), m_iDamageSteps(0),
      m_iAimResult(0), m_pAmmoTank(new TCtAmmoTank), m_pLastLinkedTarget(nullptr)
{
    // The timer starts switched off, as no pause is running yet. Update would otherwise act on its
    // expiry and release a movement pause nobody had set.
    m_PauseTimer.Enable(FALSE);
    TFsRegisterFightingMsgs(GetMsgFactory());
}

TCtFightingSystem::~TCtFightingSystem()
{
    // The nodes are deleted directly and the vector is cleared afterwards, because
    // RemoveRangeMarker would erase from the vector during this loop.
    for (const TRangeMarker& marker : m_vRangeMarkers)
        _DeleteNode(marker.m_iNodeID);
    m_vRangeMarkers.clear();
    HideTargetRing();
    _ReleaseMarkerMaterial();
    ClearTriggerSFX();
    // Only the installed system clears the pointer, so destroying another instance leaves it in
    // place.
    if (ms_pInstalled == this)
        ms_pInstalled = nullptr;
}

void TCtFightingSystem::OnInitialize()
{
    const int iRegion = _RegionID();
    m_pSceneFNEntry = _FindSceneFNEntry(iRegion);
    if (!m_pSceneFNEntry)
        debug_out.DisplayMsg(1, 1, "Error !",
                             "TCtFightingSystem::OnInitialize, can't find SceneFNTableEntry RegionId = %d\n",
                             iRegion);
    // Without the row the region runs with fight rule 0.
    Enable();
}

// --- What the system reaches outside itself ---

int TCtFightingSystem::_OwnOID()
{
    // Without common data the own OID is 0, the value that the message handlers treat as no unit.
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

int TCtFightingSystem::_RegionID()
{
    return g_pCommonData ? g_pCommonData->m_iRegionID : 0;
}

TSnSceneFNTableEntry* TCtFightingSystem::_FindSceneFNEntry(int iRegionID)
{
    return g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegionID) : nullptr;
}

BOOL TCtFightingSystem::_IsKeyDown(int iKey)
{
    return GUiSystem::IsKeyDown(static_cast<BYTE>(iKey)) ? TRUE : FALSE;
}

// The chain to the connection can break at each link, and FALSE then tells that nothing was sent.
// Callers pass messages that live on their stack, so the pointer is good only during the call.
BOOL TCtFightingSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    GDsMultConnectorManager* pManager = pClient ? pClient->GetMultConnectorManager() : nullptr;
    GDsStub* pStub = pManager ? pManager->GetCurrentStub() : nullptr;
    return pStub && pMsg ? pStub->SendMsg(pMsg, TRUE) : FALSE;
}

namespace
{
TCtGameUiSystem* UiOf(TCtGameStage* pStage)
{
    return pStage ? pStage->GetUISystem() : nullptr;
}
} // namespace

void TCtFightingSystem::_ShowOnBoard(const GUtString& sText, int iColour)
{
    TCtGameUiSystem* pUI = UiOf(TCtGameStage::GameStage());
    if (auto* pBoard = pUI ? dynamic_cast<TCtUiMsgBoard*>(pUI->Get(TCTGAMEUISYSTEM_TALKBOARD)) : nullptr)
        pBoard->AddMessage(sText, iColour);
}

void TCtFightingSystem::_AddGameMessage(const GUtString& sText, int iKind)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iKind);
}

GUtString TCtFightingSystem::_GameString(int iID, const char* pDefault)
{
    return ::GameString(iID, pDefault);
}

namespace
{
TCtUiFighting* Hud()
{
    TCtGameUiSystem* pUI = UiOf(TCtGameStage::GameStage());
    return pUI ? dynamic_cast<TCtUiFighting*>(pUI->Get(TCTGAMEUISYSTEM_FIGHTING)) : nullptr;
}
} // namespace

// FALSE means there is no fighting screen. OnFightEnd and _SendCancel pass three zeros to take the
// bar away.
BOOL TCtFightingSystem::_ShowCastBar(int iA, float fSeconds, int iC)
{
    TCtUiFighting* pHud = Hud();
    if (!pHud)
        return FALSE;
    pHud->ShowCastBar(iA, fSeconds, iC);
    return TRUE;
}

void TCtFightingSystem::_ShowOwnSkillCaption(const GUtString& sName)
{
    if (TCtUiFighting* pHud = Hud())
        pHud->ShowCenterMessage(sName);
}

void TCtFightingSystem::_ShowPlayerLabel(int iOID, const GUtString& sName)
{
    if (TCtUiFighting* pHud = Hud())
        pHud->AddSkillName(iOID, sName);
}

BOOL TCtFightingSystem::_IsTimedBarShowing()
{
    TCtUiFighting* pHud = Hud();
    return pHud && pHud->IsTimedBarVisible() ? TRUE : FALSE;
}

// SetAimSkill relies on the result: without the screen it stops before it changes the cursor or
// places a marker.
BOOL TCtFightingSystem::_ShowAimCaption(int bShow, const GUtString& sText)
{
    TCtUiFighting* pHud = Hud();
    if (!pHud)
        return FALSE;
    pHud->SetAimIcon(bShow, sText);
    return TRUE;
}

void TCtFightingSystem::_UpdateLimitGauge()
{
    TCtGameUiSystem* pUI = UiOf(TCtGameStage::GameStage());
    if (auto* pGauge = pUI ? dynamic_cast<TCtUiLimitGauge*>(pUI->Get(TCtUiLimitGauge::kScreenID)) : nullptr)
        pGauge->UpdateGauge();
}

void TCtFightingSystem::_SetCursor(int iCursor)
{
    if (TCtGameUiSystem* pUI = UiOf(TCtGameStage::GameStage()))
        pUI->SetCursorType(iCursor);
}

// The text belongs to the item table, so it must not be freed. An unknown item gives null.
const char* TCtFightingSystem::_ItemName(int iItemNo)
{
    const TIsItemTableEntry* pRow = TPrPlayer::GetTables()->GetItemRow(iItemNo);
    return pRow ? pRow->m_sName.c_str() : nullptr;
}

BOOL TCtFightingSystem::_IsInVisibleRange(TCtCreature* pCreature, float fRange)
{
    return pCreature && pCreature->IsInVisibleRange(fRange) ? TRUE : FALSE;
}

// Looked up by OID on each call and null while the own creature is missing, so callers test it and
// do not store it.
TCtCreature* TCtFightingSystem::_OwnCreature()
{
    return TFsWorld::Get().FindCreature(_OwnOID());
}

TPrPlayer* TCtFightingSystem::_OwnPlayer()
{
    return TFsWorld::Get().FindPlayer(_OwnOID());
}

void TCtFightingSystem::_UpdateLimitOverShadow()
{
    if (auto* p = dynamic_cast<TCtPlayer*>(_OwnCreature()))
        p->UpdateLimitOverShadow();
}

void TCtFightingSystem::_RestartMotionEffects()
{
    if (auto* p = dynamic_cast<TCtPlayer*>(_OwnCreature()))
        p->RestartAllMotionEffects();
}

void TCtFightingSystem::_ShowRangeMessage()
{
    _ShowOnBoard(_GameString(967, "超過有效距離! "), kColourRefuse);
}

void TCtFightingSystem::_StopCreature(TCtCreature* pCreature)
{
    // StopMove is called only on a creature that is moving, so _UpdateChase can ask for a stop at
    // each check without disturbing one that stands.
    if (pCreature && pCreature->CheckMove())
        pCreature->StopMove(1);
}

void TCtFightingSystem::_MoveToAttack(const GMhVector& point, float fStopDistance)
{
    TCtCreature* pOwn = _OwnCreature();
    if (!pOwn)
        return;
    // A negative result means the point cannot be reached. The attack is then cancelled, so that
    // the chase does not try the same walk again and repeat the message.
    if (pOwn->MoveThere(point, fStopDistance, 1) < 0)
    {
        // Readable default for the string whose built-in text lost characters.
        _AddGameMessage(_GameString(966, "無法到達目標點, 取消攻擊"), 0);
        AskCancel();
    }
}

// --- Requests ---

void TCtFightingSystem::AskSwitchAttackMode(int iMode)
{
    TFsMsgSwitchAttackMode msg;
    msg.m_iAttackMode = iMode;
    _Send(&msg);
}

// The checks run from cheap to specific: units, attack interval, skill, range and finally whether
// the rule allows this target. Only a request that passes them all is sent and starts the chase.
void TCtFightingSystem::AskAttack(int iTargetOID, int iSkillID, int iFlag)
{
    std::unique_ptr<TFsUnit> pOwn(TFsUnit::Create(_OwnOID()));
    if (!pOwn)
        return;
    std::unique_ptr<TFsUnit> pTarget(TFsUnit::Create(iTargetOID));
    TPrPlayer* pPlayer = _OwnPlayer();
    if (!pPlayer || !pTarget)
        return;
    // Only a dead monster is refused at this point. A dead player goes on to CanUseSkillOn.
    if (pTarget->IsMonster() && pTarget->IsDead())
        return;
    TCtCreature* pCreature = pOwn->GetCreature();
    if (!pCreature)
        return;
    // An explicit skill id wins, and 0 falls back to the skill being aimed. If that is 0 too, the
    // request is a normal attack.
    const int iSkill = iSkillID ? iSkillID : pCreature->GetAimSkill();

    // Only normal attacks by a player are held back by the interval. Skills pass here and are
    // judged by CheckSkillUse.
    if (iSkill == 0 && pOwn->IsPlayer())
    {
        if (!pCreature->IsAttackTimeUp())
            return;
        pCreature->SetAttackInterval(pOwn->GetAttackInterval());
    }

    TFsMsgAttack msg;
    int bAllowed = 1, bOwned = 1, bInRange = 1;
    if (iSkill == 0)
    {
        if (iFlag)
            return;
        // With the Control key an ammo user is refused when the target is too far away. Without it
        // the request goes out from a distance too, and _UpdateChase closes the gap.
        if (pOwn->NeedsAmmo() && _IsKeyDown(kKeyControl))
        {
            bInRange = IsInAttackRange(pOwn.get(), pTarget.get());
            if (!bInRange)
            {
                _ShowRangeMessage();
                return;
            }
        }
    }
    else
    {
        // A skill the player does not have is only noted here and stops the request further down
        // without a message. A refusal by CheckSkillUse is shown on the board.
        bOwned = HasSkill(pPlayer, iSkill);
        bAllowed = CheckSkillUse(pOwn.get(), iSkill);
        if (!bAllowed)
        {
            _ShowOnBoard(m_sRefuseMsg, kColourRefuse);
            return;
        }
        // This has to come before the range check, because GetAttackRange reads the skill in use;
        // otherwise the weapon's range would be measured. A failed check sets it back to 0.
        pOwn->SetUsingSkill(iSkill);
        if (iFlag == 0 || _IsKeyDown(kKeyControl))
            bInRange = IsInAttackRange(pOwn.get(), pTarget.get());
        else
        {
            // With iFlag set and Control not held, the target need only be within a visible range
            // of 3000, since the chase brings the player closer.
            TCtCreature* pTargetCreature = pTarget->GetCreature();
            bInRange = pTargetCreature && _IsInVisibleRange(pTargetCreature, 3000.0f) ? 1 : 0;
        }
        if (!bInRange)
        {
            pOwn->SetUsingSkill(0);
            _ShowRangeMessage();
            return;
        }
    }

    if (bOwned && bAllowed && CanUseSkillOn(GetAreaFightRule(), pOwn.get(), pTarget.get(), iSkill))
    {
        msg.m_iAttackerOID = pOwn->GetOID();
        msg.m_iTargetOID = pTarget->GetOID();
        msg.m_iSkillID = iSkill;
        _Send(&msg);
        // The old ring has to go first: ShowTargetRing overwrites the stored node id, and the old
        // node could then no longer be deleted.
        HideTargetRing();
        ShowTargetRing(pTarget->GetOID());
        // The counter starts full, so _UpdateChase makes its first check at the next update and
        // does not wait out a whole interval.
        m_iChaseSteps = kChaseSteps;
        m_bAttacking = 1;
        // _UpdateChase reads the target from the unit at each check, so this line decides whom the
        // player follows.
        pOwn->SetTargetOID(pTarget->GetOID());
        if (pOwn->IsPlayer() && iSkill > 0 && iSkill == pPlayer->GetLimitOverSkill())
            _UpdateLimitOverShadow();
        return;
    }
    if (pOwn->GetTargetOID() == 0 && !pOwn->IsUsingSkill())
        pOwn->SetUsingSkill(0);
}

void TCtFightingSystem::AskAttackRange(const GMhVector& point, int iFlag)
{
    TPrPlayer* pPlayer = _OwnPlayer();
    TCtCreature* pCreature = _OwnCreature();
    // A ground attack exists only for an aimed skill; there is no normal attack on a point.
    const int iSkill = pCreature ? pCreature->GetAimSkill() : 0;
    if (!pPlayer || iSkill == 0)
        return;
    std::unique_ptr<TFsUnit> pOwn(TFsUnit::Create(_OwnOID()));
    if (!pOwn)
        return;
    // Kept for the chase, which heads for this point when the unit has no target.
    m_fAimPoint = point;
    const int bOwned = HasSkill(pPlayer, iSkill);
    if (!CheckSkillUse(pOwn.get(), iSkill))
    {
        _ShowOnBoard(m_sRefuseMsg, kColourRefuse);
        return;
    }
    pOwn->SetUsingSkill(iSkill);
    int bInRange = 1;
    // With iFlag set and Control not held, the distance is not checked at all, and the chase walks
    // the player into range.
    if (iFlag == 0 || _IsKeyDown(kKeyControl))
        bInRange = IsPointInAttackRange(pOwn.get(), point);
    if (!bInRange)
    {
        pOwn->SetUsingSkill(0);
        _ShowRangeMessage();
        return;
    }
    // The null target tells CanUseSkillOn that the skill is meant for a point. The same call in
    // AskAttack passes a unit.
    if (bOwned && CanUseSkillOn(GetAreaFightRule(), pOwn.get(), nullptr, iSkill))
    {
        TFsMsgAttackRange msg;
        msg.m_iAttackerOID = pOwn->GetOID();
        msg.m_iSkillID = iSkill;
        msg.m_fAimX = point.x;
        msg.m_fAimY = point.y;
        _Send(&msg);
        HideTargetRing();
        m_iChaseSteps = kChaseSteps;
        m_bAttacking = 1;
    }
    else
        pOwn->SetUsingSkill(0);
}

// Sends the cancel, removes the cast bar and forgets the target. The skill in use and m_bAttacking
// are left to the caller.
void TCtFightingSystem::_SendCancel(TPrPlayer* pPlayer, TFsUnit* pOwn)
{
    TFsMsgCancel msg;
    msg.m_iAttackerOID = pPlayer->GetOID();
    _Send(&msg);
    _ShowCastBar(0, 0, 0);
    if (pOwn)
        pOwn->SetTargetOID(0);
}

void TCtFightingSystem::AskCancel()
{
    TPrPlayer* pPlayer = _OwnPlayer();
    if (pPlayer)
    {
        std::unique_ptr<TFsUnit> pOwn(new TFsUnit(pPlayer));
        TCtCreature* pCreature = pOwn->GetCreature();
        const int bFightingState = pCreature ? pCreature->GetFightingState() : 0;
        if (pPlayer->GetDurativeSkill() > 0)
        {
            // A running durative skill is not broken off here. The return also skips the end of
            // the method, so m_bAttacking keeps its value.
            if (pPlayer->IsInDurativeSkill())
                return;
            if (!bFightingState)
                _SendCancel(pPlayer, pOwn.get());
        }
        // If the cancel above was already sent, the target is cleared, and this block then depends
        // on whether a skill is in use.
        if (pOwn->GetTargetOID() != 0 || pOwn->IsUsingSkill())
        {
            if (pCreature)
                pCreature->SetAttackInterval(1.0f);
            const int iUsing = pOwn->GetUsingSkill();
            // A normal attack, with no skill in use, can be cancelled at each moment. A skill can
            // be cancelled only if it is not special and the creature is not in the fighting
            // state; otherwise only the motion effects restart.
            if (iUsing == 0 || (!IsSpecialSkill(iUsing) && !bFightingState))
            {
                _SendCancel(pPlayer, pOwn.get());
                pOwn->SetUsingSkill(0);
            }
            _RestartMotionEffects();
        }
    }
    m_bAttacking = 0;
}

// --- Aiming ---

void TCtFightingSystem::SetAimSkill(TFsCreature* pCreature, int iSkillID)
{
    // The result stays 0 on each early way out and becomes 1 only when aiming was fully started or
    // fully ended.
    m_iAimResult = 0;
    if (!pCreature)
        return;
    pCreature->SetAimSkill(iSkillID);
    // The former marker goes before a new one is made. Once m_iAimMarkerNode pointed elsewhere,
    // _UpdateMarkers would treat the old one as a cast marker and count it down.
    if (m_iAimMarkerNode)
    {
        RemoveRangeMarker(m_iAimMarkerNode);
        m_iAimMarkerNode = 0;
    }
    // Skill 0 ends aiming: the caption is hidden and cursor 1 is set.
    if (iSkillID == 0)
    {
        if (!_ShowAimCaption(0, GUtString()))
            return;
        _SetCursor(1);
        m_iAimResult = 1;
        return;
    }
    const TFsSkillTable1Entry* pRow = ms_pSkillTable1 ? ms_pSkillTable1->Find(iSkillID) : nullptr;
    if (!pRow || !_ShowAimCaption(1, pRow->m_sAimText))
        return;
    _SetCursor(0);
    GMhVector at;
    // The marker starts at the own creature's position. From the next update on, _UpdateMarkers
    // moves it to the room point that is hit.
    if (TCtCreature* pOwn = _OwnCreature())
        at = GMhVector(pOwn->Position());
    m_iAimMarkerNode = AddRangeMarker(at, pRow->m_fRadius > 0 ? pRow->m_fRadius : 20.0f);
    m_iAimResult = 1;
}

BOOL TCtFightingSystem::IsAimAreaSkill(TFsCreature* pCreature)
{
    const int iSkill = pCreature ? pCreature->GetAimSkill() : 0;
    const TFsSkillTable1Entry* pRow = iSkill && ms_pSkillTable1 ? ms_pSkillTable1->Find(iSkill) : nullptr;
    // A radius of 0 means no area skill, even though SetAimSkill draws a marker of radius 20 for
    // it.
    return pRow && pRow->m_fRadius > 0 ? TRUE : FALSE;
}

BOOL TCtFightingSystem::IsAimTriggerSkill(TFsCreature* pCreature)
{
    const int iSkill = pCreature ? pCreature->GetAimSkill() : 0;
    const TFsSkillTable1Entry* pRow = iSkill && ms_pSkillTable1 ? ms_pSkillTable1->Find(iSkill) : nullptr;
    return pRow && pRow->m_iTriggerType != 0 ? TRUE : FALSE;
}

BOOL TCtFightingSystem::IsDurativeSkillInterruptable()
{
    TPrPlayer* pPlayer = _OwnPlayer();
    const int iSkill = pPlayer ? pPlayer->GetDurativeSkill() : 0;
    const TFsSkillTable1Entry* pRow = iSkill > 0 && ms_pSkillTable1 ? ms_pSkillTable1->Find(iSkill) : nullptr;
    return pRow && pRow->m_iSkillType == TFsSkillTable1Entry::DURATIVE_INTERRUPTABLE_SKILL ? TRUE : FALSE;
}

BOOL TCtFightingSystem::CanAttackPlayer(TPrPlayer* pTarget, int iSkillID)
{
    const int iRule = GetAreaFightRule();
    // Under rule 0 no attack on a player is allowed, whatever the skill, so the answer is given
    // without building units.
    if (!iRule || !pTarget)
        return FALSE;
    std::unique_ptr<TFsUnit> pOwn(TFsUnit::Create(_OwnOID()));
    TFsUnit target(pTarget);
    return pOwn && CanUseSkillOn(iRule, pOwn.get(), &target, iSkillID) ? TRUE : FALSE;
}

// Unlike CanAttackPlayer, this does not stop at rule 0, because monsters can be fought under that
// rule.
BOOL TCtFightingSystem::CanAttackMonster(TMbMonster* pTarget, int iSkillID)
{
    if (!pTarget)
        return FALSE;
    std::unique_ptr<TFsUnit> pOwn(TFsUnit::Create(_OwnOID()));
    TFsUnit target(pTarget);
    return pOwn && CanUseSkillOn(GetAreaFightRule(), pOwn.get(), &target, iSkillID) ? TRUE : FALSE;
}

// --- Turning ---

void TCtFightingSystem::FaceTo(TCtCreature* pCreature, const GMhVector& point, int bVertical)
{
    if (!pCreature)
        return;
    const float* p = pCreature->Position();
    // Without bVertical the height difference is dropped, so the creature turns on the spot and
    // does not tilt.
    const float d[3] = {point.x - p[0], point.y - p[1], bVertical ? point.z - p[2] : 0.0f};
    // A point at the same x and y, even one straight above, gives no direction to turn to.
    if (d[0] == 0 && d[1] == 0)
        return;
    if (!bVertical)
    {
        const float* f = pCreature->Face();
        // The cross and dot product give the signed angle between face and direction, and neither
        // needs unit length. Up to 0.5 radians the creature stays as it is: facing (1, 0), a
        // direction of (10, 4) is 0.38 away and ignored, while (10, 10) is 0.79 away and turns it.
        const float fAngle = std::atan2(f[0] * d[1] - f[1] * d[0], f[0] * d[0] + f[1] * d[1]);
        if (std::fabs(fAngle) <= 0.5f)
            return;
    }
    const float up[3] = {0, 0, 1};
    pCreature->GFaceTo(d, up);
}

void TCtFightingSystem::FaceToCreature(TCtCreature* pCreature, TCtCreature* pOther)
{
    if (pCreature && pOther)
        FaceTo(pCreature, GMhVector(pOther->Position()), 0);
}

// --- Markers and the target ring ---

int TCtFightingSystem::AddRangeMarker(const GMhVector& point, float fRadius)
{
    const int iNode = _MakeMarkerNode(point, fRadius);
    // Node id 0 means no node was made, and nothing is recorded then. So each stored marker has a
    // nonzero id, and m_iMarkerCount stays equal to the size of the vector.
    if (!iNode)
        return 0;
    TRangeMarker marker;
    marker.m_iNodeID = iNode;
    m_vRangeMarkers.push_back(marker);
    ++m_iMarkerCount;
    return iNode;
}

void TCtFightingSystem::RemoveRangeMarker(int iNodeID)
{
    for (auto it = m_vRangeMarkers.begin(); it != m_vRangeMarkers.end(); ++it)
        if (it->m_iNodeID == iNodeID)
        {
            _DeleteNode(iNodeID);
            m_vRangeMarkers.erase(it);
            --m_iMarkerCount;
            // The erase has invalidated the iterator, so the method must leave the loop here. An
            // id that is not in the list changes nothing.
            return;
        }
}

// Turns a plain marker into one of a cast: the owner lets OnFightEnd find it, the target lets it
// follow a creature, and the steps limit its life.
void TCtFightingSystem::SetMarkerCast(int iNodeID, int iOwnerOID, int iTargetOID, int iSteps)
{
    for (TRangeMarker& marker : m_vRangeMarkers)
        if (marker.m_iNodeID == iNodeID)
        {
            marker.m_iOwnerOID = iOwnerOID;
            marker.m_iTargetOID = iTargetOID;
            marker.m_iSteps = iSteps;
        }
}

int TCtFightingSystem::CollectRoomNodes(float fHeight)
{
    // A space without rooms gives no nodes; the aim marker then stays where it is.
    const int n = _CollectRoomNodes(fHeight, m_aiRoomNodeIDs, kMaxRoomNodes);
    // The count is forced into 0 to kMaxRoomNodes, because _UpdateMarkers passes it on together
    // with the fixed array m_aiRoomNodeIDs, and a larger number would reach past its end.
    return n < 0 ? 0 : (n > kMaxRoomNodes ? kMaxRoomNodes : n);
}

// Does not remove an earlier ring, so HideTargetRing has to be called first. Without a creature
// for the OID nothing changes.
void TCtFightingSystem::ShowTargetRing(int iOID)
{
    TCtCreature* pCreature = TFsWorld::Get().FindCreature(iOID);
    if (!pCreature)
        return;
    m_iTargetRingNode = _MakeRingNode(pCreature);
    m_iTargetRingOID = iOID;
}

void TCtFightingSystem::HideTargetRing()
{
    if (m_iTargetRingNode)
        _DeleteNode(m_iTargetRingNode);
    // The ring's material is made again with the next ring, so it goes with this one.
    _ReleaseRingMaterial();
    m_iTargetRingNode = 0;
    m_iTargetRingMaterial = -1;
    m_iTargetRingOID = 0;
}

// --- Update ---

void TCtFightingSystem::Update(int iSteps)
{
    if (m_bDamageCount)
        m_iDamageSteps += iSteps;
    m_BoardPool.Update(iSteps);
    m_pAmmoTank->Update(iSteps);
    UpdatePendingHits(iSteps);
    _UpdateBot(iSteps);
    _UpdateMarkers(iSteps);
    _UpdateChase(iSteps);
    if (m_iTargetRingNode)
    {
        TCtCreature* pCreature = TFsWorld::Get().FindCreature(m_iTargetRingOID);
        const GMhVector at = pCreature ? GMhVector(pCreature->Position()) : GMhVector();
        // The ring follows its creature. Null tells the node update that the creature is gone at
        // the moment.
        _UpdateRingNode(m_iTargetRingNode, pCreature ? &at : nullptr);
    }
    // The pause works once: when its time is up the creature may move again, and the timer is
    // switched off so that this does not repeat at each update.
    if (m_PauseTimer.IsTimeUp())
    {
        if (TCtCreature* pOwn = _OwnCreature())
            pOwn->PauseMove(FALSE);
        m_PauseTimer.Enable(FALSE);
    }
}

void TCtFightingSystem::_UpdateMarkers(int iSteps)
{
    for (auto it = m_vRangeMarkers.begin(); it != m_vRangeMarkers.end();)
    {
        // The aim marker has no lifetime; it is placed separately after the loop.
        if (it->m_iNodeID == m_iAimMarkerNode)
        {
            ++it;
            continue;
        }
        // A marker goes only when its steps fall below 0. With 45 steps and 15 per update it
        // passes 30, 15 and 0, and is deleted at the fourth update.
        it->m_iSteps -= iSteps;
        if (it->m_iSteps < 0)
        {
            _DeleteNode(it->m_iNodeID);
            it = m_vRangeMarkers.erase(it);
            --m_iMarkerCount;
            continue;
        }
        // A marker with a target follows it while the creature is shown. Otherwise it stays at its
        // last place and only turns.
        if (it->m_iTargetOID)
            if (TCtCreature* pCreature = TFsWorld::Get().FindCreature(it->m_iTargetOID);
                pCreature && pCreature->IsShow())
                _MoveNode(it->m_iNodeID, GMhVector(pCreature->Position()));
        _TurnNode(it->m_iNodeID);
        ++it;
    }
    if (!m_iAimMarkerNode)
        return;
    const int n = CollectRoomNodes(400.0f);
    GMhVector hit;
    // If no node is hit, the aim marker keeps its last position.
    if (n > 0 && _HitTestNodes(m_aiRoomNodeIDs, n, hit))
    {
        _MoveNode(m_iAimMarkerNode, hit);
        _TurnNode(m_iAimMarkerNode);
    }
}

void TCtFightingSystem::_UpdateChase(int iSteps)
{
    if (m_bAttacking != 1)
        return;
    TPrPlayer* pPlayer = _OwnPlayer();
    if (!pPlayer)
        return;
    std::unique_ptr<TFsUnit> pOwn(new TFsUnit(pPlayer));
    const int iTargetOID = pOwn->GetTargetOID();
    // A skill on oneself needs no walking.
    if (iTargetOID == pOwn->GetOID())
        return;
    m_iChaseSteps += iSteps;
    if (m_iChaseSteps < kChaseSteps)
        return;
    // Subtracting keeps the surplus, so the checks hold their average pace when updates vary in
    // length. At kChaseSteps + 2 the next count begins with 2.
    m_iChaseSteps -= kChaseSteps;

    TCtCreature* pCreature = pOwn->GetCreature();
    std::unique_ptr<TFsUnit> pTarget;
    if (iTargetOID)
    {
        pTarget.reset(TFsUnit::Create(iTargetOID));
        // A dead or vanished target stops the walk, but m_bAttacking stays set until OnFightEnd or
        // AskCancel clears it.
        if (!pTarget || pTarget->IsDead())
        {
            _StopCreature(pCreature);
            return;
        }
        if (pTarget->IsPlayer())
        {
            TCtCreature* pTargetCreature = pTarget->GetCreature();
            // A player who is not a friend and is missing or beyond a visible range of 600 is
            // given up. A friend is still followed at that distance.
            if ((!pTargetCreature || !_IsInVisibleRange(pTargetCreature, 600.0f)) &&
                !IsFriend(pOwn.get(), pTarget.get()))
            {
                AskCancel();
                return;
            }
        }
    }
    const int bInRange =
        pTarget ? IsInAttackRange(pOwn.get(), pTarget.get()) : IsPointInAttackRange(pOwn.get(), m_fAimPoint);
    const float fRange = GetAttackRange(pOwn.get());
    // A unit without any attack range is not sent walking, and ends up at the stop below.
    if (fRange > 0 && !bInRange)
    {
        const float fReach = GetChaseReach(pOwn.get());
        // Squared because _MoveToAttack passes it to MoveThere in that form.
        const float fStop = fReach * fReach;
        GMhVector targetAt;
        if (pTarget)
            if (TCtCreature* pTargetCreature = pTarget->GetCreature())
                targetAt = GMhVector(pTargetCreature->Position());
        // A normal attack walks only towards a unit, and not while the own creature is in pose
        // state 47. With a skill, a visible timed bar stops the walk, so that the player stands
        // still until it is gone.
        if (!pOwn->IsUsingSkill() && !pOwn->HasDurativeSkill())
        {
            if (pTarget && (!pCreature || pCreature->GetPoseState() != 47))
                _MoveToAttack(targetAt, fStop);
        }
        else if (_IsTimedBarShowing())
            _StopCreature(pCreature);
        else
            _MoveToAttack(pTarget ? targetAt : m_fAimPoint, fStop);
        return;
    }
    // In range the walk ends here, which leaves the player standing at the first check that finds
    // the target within reach.
    _StopCreature(pCreature);
}
