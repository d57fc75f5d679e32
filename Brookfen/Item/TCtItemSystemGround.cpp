// Items lying in the world: the ground messages, countdowns, flight and pick-up.
#include "Brookfen/Item/TCtItemSystem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtEfficacyShader.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnCharacter.h"

#include <cmath>

namespace
{
// Height above the drop position from which a new model is teleported, so that the position read
// back afterwards is where it settled.
const float kLandingLift = 100.0f;
const float kSourceRaise = 16.0f;
// 550 squared, so the pick-up test can compare squared distances without a square root.
const float kGrabRangeSqr = 302500.0f;
// OnFrameUpdate gathers steps and does its countdown pass once the sum exceeds this, so at 31 or
// more.
const int kCountdownPass = 30;
// Fallback reservation times for monster drops, taken when the item row's keep time is below 1.
const float kQuestKeepTime = 60.0f;
const float kReservedKeepTime = 20.0f;

BOOL IsQuestItem(const TIsItemTableEntry* p)
{
    return p && p->m_iQuestItem ? TRUE : FALSE;
}

// Either flag set to 1 is enough. A null row counts as not binding, as it does in IsQuestItem.
BOOL IsBindingItem(const TIsItemTableEntry* p)
{
    return p && (p->m_iBinding == 1 || p->m_iMarket == 1) ? TRUE : FALSE;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The world.

const TIsItemTableEntry* TCtItemSystem::_ItemRow(int iItemNo)
{
    return _GetItemData(iItemNo);
}

BOOL TCtItemSystem::_SpaceExists(int iSpaceID)
{
    // The universe is asked for only when a stage exists. Without either one the space counts as
    // missing, and CreateGroundItemModel then builds no model.
    MSnUniverse* pUniverse = TCtGameStage::GameStage() ? TCtGameStage::Universe() : nullptr;
    return pUniverse && pUniverse->GetSpaceByID(iSpaceID) ? TRUE : FALSE;
}

BOOL TCtItemSystem::_IsInView(float fX, float fY)
{
    TCtGameStage* pStage = _GameStage();
    return pStage && pStage->IsInMyVisibleRange(fX, fY, 0.0f) ? TRUE : FALSE;
}

// A missing stage, player system or own player reads as "not dead", so GrabGroundItem goes on to
// its other checks.
BOOL TCtItemSystem::_IsOwnDead()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    return pMe && pMe->IsDead() ? TRUE : FALSE;
}

// On FALSE pfPos is left untouched; a caller that reads it anyway must have preset it.
BOOL TCtItemSystem::_GetOwnPosition(float* pfPos)
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pMe)
        return FALSE;
    const float* p = pMe->Position();
    pfPos[0] = p[0];
    pfPos[1] = p[1];
    pfPos[2] = p[2];
    return TRUE;
}

// Finds the own player through the general player list by own id, not through GetMe(). iGroup
// stays unchanged on FALSE.
BOOL TCtItemSystem::_GetOwnGroup(int& iGroup)
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtPlayer* pMe = pPlayers ? pPlayers->GetPlayer(_OwnOID()) : nullptr;
    if (!pMe)
        return FALSE;
    iGroup = pMe->GetGroup();
    return TRUE;
}

int TCtItemSystem::_GetMonster(int iOID, float* pfPos)
{
    TCtGameStage* pStage = _GameStage();
    TCtMonsterSystem* pMonsters = pStage ? pStage->GetMonsterSystem() : nullptr;
    TCtMonster* p = pMonsters ? pMonsters->GetMonster(iOID) : nullptr;
    if (!p)
        return -1;
    const float* pf = p->LPosition();
    pfPos[0] = pf[0];
    pfPos[1] = pf[1];
    pfPos[2] = pf[2];
    // A monster that is still playing its death counts as fallen (1), so drops arriving at that
    // moment are not held back for it.
    return p->IsAlive() && !p->IsDying() ? 0 : 1;
}

void TCtItemSystem::_ShowBindingQuestion(const GUtString& sText)
{
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(_GetScreen(kCommonDialogScreen));
    auto* pItems = dynamic_cast<TCtUiCBInterFace*>(_GetScreen(kItemScreen));
    // The item screen goes along as the dialog's callback interface. It may be null when that
    // screen does not exist, while without the dialog nothing is asked at all.
    if (pDialog)
        pDialog->ShowDialog(sText, pItems, TRUE, FALSE, GUiColor(255, 255, 255));
}

void TCtItemSystem::_AddLabel(int iID)
{
    if (auto* p = dynamic_cast<TCtUiDeskView*>(_GetScreen(kDeskViewScreen)))
        p->AddGroundItemLabel(iID);
}

void TCtItemSystem::_RemoveLabel(int iID)
{
    if (auto* p = dynamic_cast<TCtUiDeskView*>(_GetScreen(kDeskViewScreen)))
        p->RemoveGroundItemLabel(iID);
}

// Marks the entry as reserved and starts its clock. GrabGroundItem tests m_bReserving, and
// UpdateGroundItems clears it when the timer is up. Callers do this before the entry is copied
// into a list, so the copy carries the reservation.
void TCtItemSystem::_StartReservation(TCtGroundItem& entry, float fSeconds)
{
    entry.m_ReserveTimer.SetInterval(fSeconds);
    entry.m_ReserveTimer.Enable(TRUE);
    entry.m_ReserveTimer.Reset();
    entry.m_bReserving = TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Models.

TCtItem* TCtItemSystem::CreateItemModel(int iItemNo, int iRefine, int iSpaceID, const float* pfPos,
                                        BOOL bGround, BOOL bLoadNow, BOOL bShare)
{
    const TIsItemTableEntry* pRow = _ItemRow(iItemNo);
    GUtString sFile;
    BOOL bCreature = FALSE;
    if (pRow)
    {
        sFile = bGround ? pRow->GetGroundModelName() : pRow->m_sModelName;
        // A row without a first model name falls back to its second, and that one is loaded as a
        // creature. Without a row the name stays empty and LoadModel decides what comes of it.
        if (sFile.IsEmpty())
        {
            sFile = bGround ? pRow->GetGroundModelName2() : pRow->m_sModelName2;
            bCreature = TRUE;
        }
    }
    TCtItem* pItem = GUtCheckNewPtr(_NewItem(), "TCtItem()", "TCtItemSystem", __LINE__);
    if (!pItem)
        return nullptr;
    // A failed load deletes the new item here, so the caller gets either null or an item it has to
    // hand on or delete.
    if (pItem->LoadModel(sFile, iSpaceID, pfPos, bCreature, bLoadNow, bShare, 0) == TCtItem::kLoadNone)
    {
        delete pItem;
        return nullptr;
    }
    pItem->ShowModel(TRUE, FALSE);
    GUtString sTexture;
    // Models loaded as shared skip the refine texture. The path is worked out last, after the
    // cheaper conditions have passed.
    if (pRow && !bShare && pItem->GetModel() && _EfficacyOn() && GetEfficacyTexturePath(*pRow, iRefine, sTexture))
        _ApplyEfficacy(pItem, sTexture);
    return pItem;
}

// The row's own efficacy level wins. Only when it has none does the refine level choose one,
// through the refine table of the item's part category. sPath is written on success alone.
BOOL TCtItemSystem::GetEfficacyTexturePath(const TIsItemTableEntry& row, int iRefine, GUtString& sPath)
{
    const GUtString& sName = row.GetTextureName();
    if (sName.Length() <= 6)
        return FALSE;
    int iLevel = row.GetEfficacyLevel();
    if (iLevel <= 0 && iRefine > 0)
    {
        // Part categories 4, 3, 2, 1 read refine tables 1, 0, 3, 2.
        static const int kTables[] = {-1, 2, 3, 0, 1};
        // The range check also guards the index into kTables: category 4 reads kTables[4], table
        // 1, and the -1 at index 0 is not reached.
        const int iCategory = GetPartCategory(row.m_iPart);
        if (iCategory < 1 || iCategory > 4)
            return FALSE;
        iLevel = _RefineLevel(kTables[iCategory], row.GetRefineRow(), iRefine);
    }
    // Covers an unrefined item without its own level as well as a refine table or row that was not
    // found, since _RefineLevel gives 0 for those.
    if (iLevel <= 0)
        return FALSE;
    std::string s;
    if (!Pf::JoinInsideFolder(".\\data\\texture", sName.c_str(), s))
    {
        debug_out.DisplayMsg(0, 1, "TCtItemSystem", "texture name \"%s\" refused: outside its folder\n",
                             sName.c_str());
        return FALSE;
    }
    // The last character of the name is a placeholder for the level digit: "blade_0" at level 3
    // becomes "blade_3".
    s.back() = std::to_string(iLevel)[0];
    sPath = s.c_str();
    return TRUE;
}

BOOL TCtItemSystem::_EfficacyOn()
{
    TCtEfficacyShader* pShader = GetEfficacyManager();
    return g_pCommonData && g_pCommonData->m_iReflection && pShader && pShader->IsLoaded();
}

// A missing table or row gives 0, which GetEfficacyTexturePath takes as "no texture".
int TCtItemSystem::_RefineLevel(int iTable, int iRow, int iRefine)
{
    TRfRefineTable* pTable = GetRefineTable(iTable);
    auto* pRow = pTable ? static_cast<TRfRefineTableEntry*>(pTable->FindEntry(iRow)) : nullptr;
    return pRow ? pRow->GetLevelValue(iRefine) : 0;
}

void TCtItemSystem::_ApplyEfficacy(TCtItem* pItem, const GUtString& sPath)
{
    TCtEfficacyShader* pShader = GetEfficacyManager();
    if (!pShader || !pItem)
        return;
    if (MSnCreature* pCreature = pItem->GetCreatureModel())
    {
        // Every part of the character; without vertex shaders each part scrolls its own glow layer.
        LFnCharacter character;
        character.SetObjectID(pCreature->GxISkeletonID());
        const int iParts = character.GetPartNumber();
        const BOOL bScroll = pShader->GetMode() == 1;
        for (int i = 0; i < iParts; ++i)
        {
            // A part slot can be empty; it is skipped, and the remaining parts still get the
            // texture.
            const NODEid idPart = character.Find(i);
            if (!idPart)
                continue;
            pShader->Apply(idPart, sPath.c_str(), 0, FALSE);
            if (bScroll)
                pCreature->AddUVMoveData(false, i, 1, true);
        }
        return;
    }
    // An item that is not a creature has a single node, so one call covers it.
    if (MSnModel* pPlain = pItem->GetPlainModel())
        if (const NODEid idNode = pPlain->GxINodeID())
            pShader->Apply(idNode, sPath.c_str(), 0, FALSE);
}

// Builds the model, lets it settle on the ground and, given a source, prepares its flight. When
// the space is missing or the load fails, entry.m_pItem is not set; _ShowEntry still lists such an
// entry. The new item belongs to the entry until _ShowEntry gives it to the map.
void TCtItemSystem::CreateGroundItemModel(TCtGroundItem& entry, const float* pfSource)
{
    if (!_SpaceExists(entry.m_iSpaceID))
        return;
    TCtItem* pItem =
        CreateItemModel(entry.m_iItemNo, entry.m_iRefine, entry.m_iSpaceID, entry.m_afPos, TRUE, TRUE, FALSE);
    if (!pItem)
        return;
    pItem->SetID(entry.m_iItemID);
    entry.m_pItem = pItem;
    // Hidden while it is moved about, so it is not seen at the lifted position or at its goal
    // before the flight starts.
    pItem->ShowModel(FALSE, FALSE);
    float afSettled[3] = {entry.m_afPos[0], entry.m_afPos[1], entry.m_afPos[2]};
    if (MSnNodeEx* pModel = pItem->GetModel())
    {
        const float afFrom[3] = {entry.m_afPos[0], entry.m_afPos[1], entry.m_afPos[2] + kLandingLift};
        pModel->GTeleportTo(afFrom, 0.0f, TRUE, FALSE, 0.0f);
        // The position after the teleport, not the one from the message, is where the flight ends.
        // Without a model the message's position stands.
        const float* p = pModel->Position();
        afSettled[0] = p[0];
        afSettled[1] = p[1];
        afSettled[2] = p[2];
    }
    // This value means "flight over": UpdateGroundItems then spins the item instead of reading
    // m_afPath, which is not filled yet.
    entry.m_iFlightStep = TCtGroundItem::kPathPoints;
    // A source of exactly (0, 0, 0) stands for "no source": the item appears at its place without
    // a flight. _OnMonsterDropItemMsg passes this on purpose.
    if (pfSource[0] == 0.0f && pfSource[1] == 0.0f && pfSource[2] == 0.0f)
    {
        pItem->ShowModel(TRUE, TRUE);
        return;
    }
    if (!_IsInView(entry.m_afPos[0], entry.m_afPos[1]))
        return;
    // Up from the source, over a short rise, down onto the settled point.
    float afControl[4][3];
    afControl[0][0] = pfSource[0];
    afControl[0][1] = pfSource[1];
    afControl[0][2] = pfSource[2] + kSourceRaise;
    for (int c = 0; c < 3; ++c)
        afControl[3][c] = afSettled[c];
    float afDir[2] = {afControl[3][0] - afControl[0][0], afControl[3][1] - afControl[0][1]};
    const float fLen = std::sqrt(afDir[0] * afDir[0] + afDir[1] * afDir[1]);
    // When the source lies exactly over or under the goal the direction stays (0, 0). This avoids
    // a division by zero, and the two middle control points then rise straight up.
    if (fLen > 0.0f)
    {
        afDir[0] /= fLen;
        afDir[1] /= fLen;
    }
    // Moves from a point by a distance at an upward pitch, with the horizontal part pointing
    // towards the goal.
    auto step = [&](const float* pfFrom, float fPitchDeg, float fDistance, float* pfOut)
    {
        const float r = fPitchDeg * 3.14159265f / 180.0f;
        pfOut[0] = pfFrom[0] + afDir[0] * std::cos(r) * fDistance;
        pfOut[1] = pfFrom[1] + afDir[1] * std::cos(r) * fDistance;
        pfOut[2] = pfFrom[2] + std::sin(r) * fDistance;
    };
    // The rise has a fixed size, whatever the distance to the goal. With the source at height 0
    // the control points lie at heights 16, about 35.9 and about 44.1, the last one about 17.2
    // along the way.
    step(afControl[0], 60.0f, 23.0f, afControl[1]);
    step(afControl[1], 55.0f, 10.0f, afControl[2]);
    // Four control points and a spline of order 3 need 4 + 3 = 7 knots. The array size must change
    // together with either number.
    int aiKnots[7];
    TCtItem::BuildKnotVector(aiKnots, 3, 3);
    TCtItem::SampleBSpline(afControl, 3, aiKnots, 3, entry.m_afPath, TCtGroundItem::kPathPoints);
    // Set after the path is sampled; from here on UpdateGroundItems follows m_afPath.
    entry.m_iFlightStep = 0;
    // Puts the model at the start before it is shown, otherwise it would appear first at its
    // settled point.
    if (MSnNodeEx* pModel = pItem->GetModel())
        pModel->MoveTo(afControl[0]);
    pItem->ShowModel(TRUE, TRUE);
    pItem->PlayEffect("qm_e_drop");
}

// The common end of every way a drop enters the world: builds the model, hands it to the id map,
// then lists and labels the entry. From then on the map owns the item, and the entry keeps a plain
// pointer to it.
void TCtItemSystem::_ShowEntry(TCtGroundItem& entry, const float* pfSource)
{
    CreateGroundItemModel(entry, pfSource);
    entry.m_iCountdown = TCtGroundItem::kGroundLife;
    if (entry.m_pItem && !m_GroundItems.Add(entry.m_iItemID, entry.m_pItem))
        entry.m_pItem = nullptr; // an id shown twice: the map refused and deleted the newcomer
    // The list takes a copy, so m_pItem and the countdown must be final by now. An entry without a
    // model is listed too, and stays until its countdown ends or the server deletes it.
    m_Ground.push_back(entry);
    _AddLabel(entry.m_iItemID);
}

void TCtItemSystem::_EraseWorldItem(TCtGroundItem& entry)
{
    // A null m_pItem means this entry has nothing in the map. Removing by id regardless could take
    // away the item of another entry with the same id.
    if (entry.m_pItem)
        m_GroundItems.Remove(entry.m_iItemID);
    entry.m_pItem = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Messages.

void TCtItemSystem::_OnDropItemMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgDropItem*>(pMsg);
    if (p->m_iGroundItemID == 0)
        return;
    const TIsItemTableEntry* pRow = _ItemRow(p->m_iItemNo);
    if (!pRow)
        return;
    TCtGroundItem entry;
    entry.m_iItemID = p->m_iGroundItemID;
    entry.m_iItemNo = p->m_iItemNo;
    entry.m_iRefine = p->m_iRefine;
    entry.m_RandValue = p->m_RandValue;
    entry.m_OptionList = p->m_OptionList;
    entry.m_sName = p->m_sName;
    entry.m_vReservedOwners = p->m_vReservedOwners;
    entry.m_bParty = p->m_bParty ? 1 : 0;
    entry.m_iSpaceID = p->m_iSpaceID;
    for (int c = 0; c < 3; ++c)
        entry.m_afPos[c] = p->m_vPos[c];
    // Quest items are reserved even with an empty owner list. They blink for that time, but
    // GrabGroundItem turns nobody away without owners.
    if (IsQuestItem(pRow) || !entry.m_vReservedOwners.empty())
        _StartReservation(entry, p->m_fReserveTime);
    _ShowEntry(entry, p->m_vSource);
}

void TCtItemSystem::_OnMonsterDropItemMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgMonsterDropItem*>(pMsg);
    float afMonster[3] = {};
    // 0 means the monster still stands, 1 that it has fallen, -1 that it is unknown here. Only 0
    // can hold the drops back.
    const int iMonster = _GetMonster(p->m_iMonsterOID, afMonster);
    for (const TIsMonsterDropEntry& d : p->m_vDrops)
    {
        const TIsItemTableEntry* pRow = _ItemRow(d.iItemNo);
        if (!pRow)
        {
            // One drop without a row says nothing of the others.
            debug_out.DisplayMsg(0, 1, "TCtItemSystem::_OnMonsterDropItemMsg",
                                 "item %d has no row, skipped\n", d.iItemNo);
            continue;
        }
        TCtGroundItem entry;
        entry.m_iItemID = d.iGroundItemID;
        entry.m_iItemNo = d.iItemNo;
        entry.m_RandValue = d.RandValue;
        entry.m_OptionList = d.OptionList;
        entry.m_vReservedOwners = p->m_vReservedOwners;
        entry.m_bParty = p->m_bParty ? 1 : 0;
        entry.m_iSpaceID = d.iSpaceID;
        for (int c = 0; c < 3; ++c)
            entry.m_afPos[c] = d.vPos[c];
        const float fKeep = pRow->m_iItemKeepTime;
        // The quest test comes first, so a quest item with owners and no keep time of its own gets
        // 60, not 20.
        if (IsQuestItem(pRow))
            _StartReservation(entry, fKeep < 1 ? kQuestKeepTime : fKeep);
        else if (!entry.m_vReservedOwners.empty())
            _StartReservation(entry, fKeep < 1 ? kReservedKeepTime : fKeep);
        // Held back only if the fall could be seen: the monster stands, the space exists and the
        // place is in view. Anything else goes straight to the ground.
        if (iMonster == 0 && _SpaceExists(entry.m_iSpaceID) && _IsInView(entry.m_afPos[0], entry.m_afPos[1]))
        {
            entry.m_iMonsterOID = p->m_iMonsterOID;
            // A limit on the wait: if ReleaseMonsterDrops does not come for this monster,
            // OnFrameUpdate shows the drop when this countdown ends.
            entry.m_iCountdown = TCtGroundItem::kPendingDelay;
            m_Pending.push_back(entry);
            continue;
        }
        const float afNone[3] = {0, 0, 0};
        _ShowEntry(entry, afNone);
    }
}

void TCtItemSystem::_OnDeleteGroundItemMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgDeleteGroundItem*>(pMsg);
    const int iID = p->m_iGroundItemID;
    // The label may outlive its entry (the countdown ends entries), so it always goes.
    _RemoveLabel(iID);
    for (auto it = m_Ground.begin(); it != m_Ground.end(); ++it)
        if (it->m_iItemID == iID)
        {
            _EraseWorldItem(*it);
            m_Ground.erase(it);
            return;
        }
    // Not on the ground, so it may still be waiting for its monster. Pending entries are not in
    // the id map, so a model would be deleted directly; normally the pointer is null, as models
    // are built in _ShowEntry.
    for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it)
        if (it->m_iItemID == iID)
        {
            delete it->m_pItem;
            m_Pending.erase(it);
            return;
        }
}

void TCtItemSystem::_OnGrabItemResultMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgGrabItemResult*>(pMsg);
    if (p->m_iCount > 0)
    {
        GUtString s = _GameString(972, "取得 ");
        s += p->m_sItemName;
        s += " x ";
        GUtString sCount;
        sCount.Printf("%d", p->m_iCount);
        s += sCount;
        _AddMessage(s, 7);
    }
    else
        _AddMessage(_GameString(971, "道具が取れなかった!"), 3);
    // Cleared on success and failure alike, so the same item can be asked for again without
    // waiting for the grab timer.
    m_iGrabItemID = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Time.

void TCtItemSystem::ReleaseMonsterDrops(int iMonsterOID, const float* pfSource)
{
    for (auto it = m_Pending.begin(); it != m_Pending.end();)
    {
        if (it->m_iMonsterOID != iMonsterOID)
        {
            ++it;
            continue;
        }
        // Copied before the erase, which destroys the list's entry. _ShowEntry then adds it to the
        // other list, m_Ground, so this loop's iterator stays valid.
        TCtGroundItem entry = *it;
        it = m_Pending.erase(it);
        _ShowEntry(entry, pfSource);
    }
}

// Steps are gathered and charged in one go. With 10 steps a call, the sums 10, 20 and 30 return
// early; at 40 the pass runs and takes 40 from each countdown, so no steps are lost.
void TCtItemSystem::OnFrameUpdate(int iSteps)
{
    m_iStepCount += iSteps;
    if (m_iStepCount <= kCountdownPass)
        return;
    for (auto it = m_Pending.begin(); it != m_Pending.end();)
    {
        it->m_iCountdown -= m_iStepCount;
        if (it->m_iCountdown > 0)
        {
            ++it;
            continue;
        }
        TCtGroundItem entry = *it;
        it = m_Pending.erase(it);
        // Source of last resort: when the monster is gone the item rises from its own drop place
        // and falls back onto it. A monster still known, standing or fallen, gives its position
        // instead.
        float afSource[3] = {entry.m_afPos[0], entry.m_afPos[1], entry.m_afPos[2]};
        float afMonster[3] = {};
        if (_GetMonster(entry.m_iMonsterOID, afMonster) >= 0)
            for (int c = 0; c < 3; ++c)
                afSource[c] = afMonster[c];
        _ShowEntry(entry, afSource);
    }
    // Runs after the pending loop, so an entry shown a moment ago already pays this pass's steps
    // from its fresh kGroundLife.
    for (auto it = m_Ground.begin(); it != m_Ground.end();)
    {
        it->m_iCountdown -= m_iStepCount;
        if (it->m_iCountdown > 0)
        {
            ++it;
            continue;
        }
        // Deletes the model but leaves the label, which goes when the server's delete message
        // arrives.
        _EraseWorldItem(*it);
        it = m_Ground.erase(it);
    }
    m_iStepCount = 0;
}

void TCtItemSystem::UpdateGroundItems(int iSteps)
{
    for (TCtGroundItem& e : m_Ground)
    {
        if (!e.m_pItem)
            continue;
        e.m_pItem->UpdateSFx(iSteps);
        MSnNodeEx* pModel = e.m_pItem->GetModel();
        // Past the last path point the item has landed, or it had no flight at all. It then spins,
        // and blinks while reserved.
        if (e.m_iFlightStep > TCtGroundItem::kPathPoints - 1)
        {
            if (pModel)
                pModel->Yaw(1.0f, FALSE);
            if (e.m_bReserving)
            {
                if (e.m_ReserveTimer.IsTimeUp())
                {
                    e.m_ReserveTimer.Enable(FALSE);
                    // Ends the reservation for the pick-up too: from here on GrabGroundItem no
                    // longer looks at the owners.
                    e.m_bReserving = FALSE;
                    e.m_pItem->SetBlink(FALSE);
                }
                else
                    e.m_pItem->SetBlink(TRUE);
            }
            continue;
        }
        if (pModel)
            pModel->MoveTo(e.m_afPath[e.m_iFlightStep]);
        // Advances by steps, not by calls. At 2 steps a call every second point is skipped, so the
        // flight takes the same number of steps at a lower frame rate.
        e.m_iFlightStep += iSteps;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pick-up.

int TCtItemSystem::GrabGroundItem(int iID)
{
    if (_IsOwnDead())
    {
        _AddMessage(_GameString(390, "Can't drop or take item when dead."), 0);
        return 0;
    }
    // Repeated clicks on the item already asked for are dropped until the timer runs out or the
    // result clears the id. Another item's id passes.
    if (iID == m_iGrabItemID && !m_GrabTimer.IsTimeUp())
        return 0;
    TCtGroundItem* pEntry = nullptr;
    for (TCtGroundItem& e : m_Ground)
        if (e.m_iItemID == iID && e.m_pItem)
            pEntry = &e;
    if (!pEntry)
        return 0;
    float afOwn[3] = {};
    // Measured to where the model is now, and on the ground plane alone; height does not count. If
    // the model or the own position is missing, the distance check is skipped.
    if (MSnNodeEx* pModel = pEntry->m_pItem->GetModel())
        if (_GetOwnPosition(afOwn))
        {
            const float* p = pModel->Position();
            const float dx = afOwn[0] - p[0];
            const float dy = afOwn[1] - p[1];
            // Exactly 550 away is still allowed: dx 330 and dy 440 give 108900 + 193600 = 302500,
            // which is not greater.
            if (dx * dx + dy * dy > kGrabRangeSqr)
            {
                _AddMessage(_GameString(451, "距離が遠すぎます。該当する部品を拾うことができません"), 3);
                return 0;
            }
        }
    if (pEntry->m_bReserving && !pEntry->m_vReservedOwners.empty())
    {
        BOOL bAllowed = FALSE;
        if (pEntry->m_bParty)
        {
            int iGroup = 0;
            if (!_GetOwnGroup(iGroup))
                return 0;
            // For a party drop the first owner entry is a group id, not a player id. The test for
            // an empty list above makes the index valid.
            bAllowed = iGroup == pEntry->m_vReservedOwners[0];
        }
        else
            for (int iOwner : pEntry->m_vReservedOwners)
                if (iOwner == _OwnOID())
                    bAllowed = TRUE;
        if (!bAllowed)
        {
            _AddMessage(_GameString(453, "該当する部品は保留状態にあります。拾う権限がありません"), 3);
            pEntry->m_pItem->ShowModel(TRUE, FALSE);
            return 0;
        }
    }
    const TIsItemTableEntry* pRow = _ItemRow(pEntry->m_iItemNo);
    if (!pRow)
        return 0;
    // Nothing is sent yet, so the result is 0. The request goes out from OnBindingItemAnswer if
    // the player agrees.
    if (IsBindingItem(pRow))
    {
        AskBindingItemGrab(iID);
        return 0;
    }
    SendGrabItem(iID);
    return 1;
}

void TCtItemSystem::SendGrabItem(int iID)
{
    // The id and the restarted timer together form the guard against repeats in GrabGroundItem.
    m_iGrabItemID = iID;
    m_GrabTimer.Reset();
    TIsMsgGrabItem msg;
    msg.m_iGroundItemID = iID;
    _Send(&msg);
}

void TCtItemSystem::AskBindingItemGrab(int iID)
{
    _ShowBindingQuestion(
        _GameString(1202, "This is binding item, if u pick it up, it will not able to change owner "
                          "or transfer to the other player"));
    // Remembers which item the question is about, since the answer brings only yes or no. The grab
    // timer is left alone until the request is really sent.
    m_iGrabItemID = iID;
}

// Yes sends the request for the remembered id; no forgets it, so the item can be clicked again at
// once.
void TCtItemSystem::OnBindingItemAnswer(int bOK)
{
    if (bOK)
        SendGrabItem(m_iGrabItemID);
    else
        m_iGrabItemID = 0;
}
