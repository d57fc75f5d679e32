/*
 * Decides when a moving node sets off the triggers around it and hands each firing to the virtual
 * OnTrigger. CheckTriggers first goes through the statuses the node holds, which mark the triggers
 * it is inside, and handles those it has left; then _CheckEntries looks for new contacts in the
 * space's list and in the list of the node's room. OnTrigger may run game code that destroys nodes
 * or triggers or starts another check. The walks therefore run over snapshots, LiveTriggers
 * vouches for trigger pointers, and the s_pChecks chain records a node's death.
 */
#include "WLib/MSnTrigger.h"

#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnRoom.h"
#include "WLib/MSnSpace.h"

#include <unordered_set>

namespace
{
// Kept as extended nodes, so that a list item's pointer is checked before it is taken as a trigger.
std::unordered_set<const MSnNodeEx*>& LiveTriggers()
{
    // Built on first use, so a trigger constructed during static initialisation already finds the
    // set ready.
    static std::unordered_set<const MSnNodeEx*> s_Live;
    return s_Live;
}

MSnSpace* SpaceOf(MSnNodeEx* pNode)
{
    // An ID outside 0 to MX_MAX_SPACE - 1 means no space; callers must handle the null.
    const int iID = pNode->BelongSpaceID();
    return iID >= 0 && iID < MX_MAX_SPACE ? MSnDominator::GetSpace(pNode->BelongUniverseIndex(), iID)
                                          : nullptr;
}

// The first item of the list that points at the node, or null.
GUtListData* ItemOf(GUtLList* pList, const MSnNodeEx* pNode)
{
    // GetFirst and GetNext move the list's own cursor, so calling this inside another walk of the
    // same list would lose that walk's place.
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        if (static_cast<MSnObjPtrListData*>(p)->m_pObject == pNode)
            return p;
    return nullptr;
}

void DeleteItemOf(GUtLList* pList, const MSnNodeEx* pNode)
{
    // Takes out one item at most; a second item for the same node would stay.
    if (GUtListData* p = ItemOf(pList, pNode))
        pList->Delete(p);
}
} // namespace

// Node lists of triggers.

MSnTriggeredNodeExData::MSnTriggeredNodeExData() : m_TriggeredNodeList(FALSE, TRUE) {}

MSnTriggeredNodeExData::~MSnTriggeredNodeExData() = default;

void MSnTriggeredNodeExData::AddNode(MSnNodeEx* pNode)
{
    // A null node is ignored, but duplicates are not looked for: a node added twice needs two
    // removals.
    if (pNode)
        m_TriggeredNodeList.Add(new MSnObjPtrListData(pNode, FALSE));
}

void MSnTriggeredNodeExData::RemoveNode(MSnNodeEx* pNode)
{
    DeleteItemOf(&m_TriggeredNodeList, pNode);
}

BOOL MSnTriggeredNodeExData::HasNode(const MSnNodeEx* pNode)
{
    return ItemOf(&m_TriggeredNodeList, pNode) ? TRUE : FALSE;
}

void MSnTriggeredNodeExData::OnTriggerDestroy(MSnTrigger* pTrigger)
{
    // Each RemoveTrigger takes the node out of this list.
    while (GUtListData* p = m_TriggeredNodeList.GetFirst())
    {
        MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        const int iBefore = m_TriggeredNodeList.GetCount();
        pNode->RemoveTrigger(pTrigger);
        // An unchanged count means RemoveTrigger did not take the item out. Deleting it here makes
        // each turn shrink the list, without which the loop would not end. If the count did
        // change, p may be gone and is left alone.
        if (m_TriggeredNodeList.GetCount() == iBefore)
            m_TriggeredNodeList.Delete(p);
    }
}

// Trigger node.

MSnTrigger::MSnTrigger(int iUniverseIdx, int iNodeExNumber) : MSnNodeEx(iUniverseIdx, iNodeExNumber)
{
    _Init();
}

MSnTrigger::MSnTrigger(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp,
                       BOOL bFloor, int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber)
{
    _Init();
}

void MSnTrigger::_Init()
{
    // No case in the checks below matches -1, so a trigger does nothing until SetTriggerData gives
    // it a type.
    m_iTriggerType = -1;
    m_iParam1 = m_iParam2 = m_iParam5 = m_iParam6 = m_iParam7 = 0;
    m_fParam3 = m_fParam4 = m_fParam8 = m_fParam9 = m_fParam10 = 0.0f;
    m_fConeAngle1 = m_fConeAngle2 = 0.0f;
    LiveTriggers().insert(this);
}

MSnTrigger::~MSnTrigger()
{
    // Leaves the live set first, so IsLive already denies this trigger while the nodes drop their
    // statuses for it.
    LiveTriggers().erase(this);
    OnTriggerDestroy(this);
}

BOOL MSnTrigger::IsLive(const MSnNodeEx* pTrigger)
{
    // The pointer is compared as a key and not followed, so it may be asked about after its object
    // is gone.
    return pTrigger && LiveTriggers().count(pTrigger) ? TRUE : FALSE;
}

void MSnTrigger::SetTriggerData(const MSnTriggerListData* pRecord)
{
    if (!pRecord)
        return;
    m_iTriggerType = pRecord->m_iTriggerType;
    m_iParam1 = pRecord->m_iParam1;
    m_iParam2 = pRecord->m_iParam2;
    m_fParam3 = pRecord->m_fParam3;
    m_fParam4 = pRecord->m_fParam4;
    m_iParam5 = pRecord->m_iParam5;
    m_iParam6 = pRecord->m_iParam6;
    m_iParam7 = pRecord->m_iParam7;
    m_fParam8 = pRecord->m_fParam8;
    m_fParam9 = pRecord->m_fParam9;
    m_fParam10 = pRecord->m_fParam10;
    m_fConeAngle1 = pRecord->m_fConeAngle1;
    m_fConeAngle2 = pRecord->m_fConeAngle2;
    const bool bDirectional = m_iTriggerType == -4 || m_iTriggerType == -7 || m_iTriggerType == -8;
    // Both angles must be zero for the bound's sizes to be used; a record with one non-zero angle
    // keeps the pair as given. Equal sizes of 2 and 2, for example, give an angle of an eighth of
    // a turn.
    if (bDirectional && m_fConeAngle1 == 0.0f && m_fConeAngle2 == 0.0f)
    {
        m_fConeAngle1 = GMhATan2(pRecord->m_fBoundSizeX, pRecord->m_fBoundSizeY);
        m_fConeAngle2 = GMhATan2(pRecord->m_fBoundSizeZ, pRecord->m_fBoundSizeY);
    }
}

BOOL MSnTrigger::_InCone(MSnNodeEx* pNode, bool bEntry, bool bFront)
{
    MSnBound* pB = Bound();
    if (!pB || !pNode)
        return FALSE;
    const float* pt = pB->Position();
    const float* pn = pNode->Bound() ? pNode->Bound()->Position() : pNode->Position();
    // On entry the vector runs from node to trigger, on exit from trigger to node, so one straight
    // passage gives the same direction twice. With the trigger at 10 on an axis, a node coming in
    // at 8 gives +2, and going out at 12 gives +2 again.
    float v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = bEntry ? pt[i] - pn[i] : pn[i] - pt[i];
    float w[3];
    GMtV3MultiplyM9(w, v, pB->GIM());
    const float* f = pB->LFace();
    // The cone is tested as two flat angles, one in the first and second axes and one in the
    // second and third. Both must be strictly below their limits, so a node exactly on the edge is
    // outside.
    const float a[2] = {w[0], w[1]}, fa[2] = {f[0], f[1]};
    const float b[2] = {w[1], w[2]}, fb[2] = {f[1], f[2]};
    const float a1 = GVt2DAngle(a, fa);
    const float a2 = GVt2DAngle(b, fb);
    if (!(m_fConeAngle1 > a1 && m_fConeAngle2 > a2))
        return FALSE;
    // The front test adds that the vector must point to the same side as the face.
    return !bFront || GVtDot(w, f) > 0.0f;
}

BOOL MSnTrigger::IsInEntryCone(MSnNodeEx* pNode)
{
    return _InCone(pNode, true, false);
}

BOOL MSnTrigger::IsInExitCone(MSnNodeEx* pNode)
{
    return _InCone(pNode, false, false);
}

BOOL MSnTrigger::IsInFrontExitCone(MSnNodeEx* pNode)
{
    return _InCone(pNode, false, true);
}

// Trigger system.

MSnTriggerSystem::Check* MSnTriggerSystem::s_pChecks = nullptr;

// The base version does nothing; a derived system overrides it to receive the firings.
void MSnTriggerSystem::OnTrigger(MSnTrigger*, MSnNodeEx*) {}

void MSnTriggerSystem::_OnNodeDestroyed(const MSnNodeExRelatedTriggerData* pNode)
{
    // Checks can nest when OnTrigger starts another one, and several may concern the same node, so
    // the whole chain is marked.
    for (Check* p = s_pChecks; p; p = p->pOuter)
        if (p->pNode == pNode)
            p->bNodeGone = true;
}

bool MSnTriggerSystem::_Fire(Check& check, MSnTrigger* pTrigger, MSnNodeEx* pNode)
{
    OnTrigger(pTrigger, pNode);
    // The flag sits in the caller's stack frame, so it can be read even when the node has been
    // destroyed.
    return !check.bNodeGone;
}

void MSnTriggerSystem::_RemoveFromSpace(MSnTrigger* pTrigger, MSnNodeEx* pNode)
{
    MSnSpace* pSpace = SpaceOf(pNode);
    if (!pSpace)
        return;
    DeleteItemOf(pSpace->TriggerList(), pTrigger);
    MSnRoom* pRoom = pSpace->GetRoom(pNode->CurBelongRoom());
    if (!pRoom)
        return;
    // Besides the space's own list, the lists cleared are those of the rooms in the level table of
    // the node's current room. Without a table the count is 0 and the loop is skipped.
    const uint16_t* puNeighbours = pRoom->GetLevelTable();
    const int iCount = puNeighbours ? pRoom->GetNumNeighbour() : 0;
    for (int i = 0; i < iCount; ++i)
        if (MSnRoom* pNeighbour = pSpace->GetRoom(puNeighbours[i]))
            DeleteItemOf(pNeighbour->Triggers(), pTrigger);
}

bool MSnTriggerSystem::_CheckEntries(Check& check, MSnNodeEx* pNode, MSnBound* pBound, MSnSpace* pSpace,
                                     GUtLList* pList)
{
    // A snapshot: the game's calls may change the list; every trigger is looked at again before use.
    std::vector<MSnNodeEx*> triggers;
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        triggers.push_back(static_cast<MSnObjPtrListData*>(p)->m_pObject);
    for (MSnNodeEx* pItem : triggers)
    {
        if (!MSnTrigger::IsLive(pItem) || !ItemOf(pList, pItem))
            continue;
        // Only trigger constructors enter pointers in the live set, so the IsLive test above is
        // what makes this cast valid.
        MSnTrigger* pTrigger = static_cast<MSnTrigger*>(pItem);
        // A status means the entry was already handled; skipping it keeps a node that stays inside
        // from entering again at each check.
        if (pNode->FindTriggerStatus(pTrigger))
            continue;
        _TriggerStatusListData status(pTrigger, 0);
        const BOOL bCollide = pTrigger->IsCollideBound(*pBound);
        bool bFired = false;
        switch (pTrigger->m_iTriggerType)
        {
        case -2:
        case -3:
        case -5:
            if (bCollide)
            {
                // The status is stored before the firing, so a nested check from OnTrigger finds
                // it and does not fire the same entry twice.
                pNode->AddTriggerStatus(status);
                bFired = true;
            }
            break;
        case -4:
        case -7:
        case -8:
            if (bCollide)
            {
                // Directional types fire nothing on entry; they note 1 for an approach within the
                // entry cone and 0 otherwise, and the leaving walk decides.
                status.m_iStatus = pTrigger->IsInEntryCone(pNode) ? 1 : 0;
                pNode->AddTriggerStatus(status);
            }
            break;
        case -6:
            if (bCollide)
            {
                // Status 2 marks the type that fires once ever: its item is deleted from this list
                // after the call.
                status.m_iStatus = 2;
                pNode->AddTriggerStatus(status);
                bFired = true;
            }
            break;
        case -9:
            if (bCollide)
            {
                // Type -9 notes 1 whatever the direction, so that leaving fires it.
                status.m_iStatus = 1;
                pNode->AddTriggerStatus(status);
            }
            break;
        default:
            break;
        }
        if (bFired && !_Fire(check, pTrigger, pNode))
            return false;
        if (status.m_iStatus == 2)
            DeleteItemOf(pList, pTrigger);
        // A node moved to another space by the game is not checked against this one any more.
        if (bFired && SpaceOf(pNode) != pSpace)
            return false;
    }
    return true;
}

void MSnTriggerSystem::CheckTriggers(MSnNodeEx* pNode, MSnBound* pBound)
{
    if (!pNode)
        return;
    if (!pBound)
        pBound = pNode->Bound();
    if (!pBound)
        return;
    // The record joins the chain on the stack, and Pop unlinks it on every return below, including
    // those taken because the node is gone.
    Check check{pNode, false, s_pChecks};
    s_pChecks = &check;
    struct Pop
    {
        Check& c;
        ~Pop() { s_pChecks = c.pOuter; }
    } pop{check};

    // Leaving, over a snapshot of the statuses.
    std::vector<_TriggerStatusListData*> statuses;
    for (_TriggerStatusListData* p = pNode->GetFirstTriggerStatus(); p; p = pNode->GetNextTriggerStatus())
        statuses.push_back(p);
    for (_TriggerStatusListData* pStatus : statuses)
    {
        // An earlier OnTrigger may have removed this status, so the pointer is looked up before it
        // is followed.
        if (!pNode->HasTriggerStatus(pStatus))
            continue;
        MSnTrigger* pTrigger = pStatus->m_pTrigger;
        if (!MSnTrigger::IsLive(pTrigger))
            continue;
        if (pTrigger->IsCollideBound(*pBound))
        {
            // Type -5 fires at each check while the node stays inside. The status is kept, as the
            // node has not left.
            if (pTrigger->m_iTriggerType == -5 && !_Fire(check, pTrigger, pNode))
                return;
            continue;
        }
        bool bFire = false;
        switch (pTrigger->m_iTriggerType)
        {
        case -4:
            if (pStatus->m_iStatus == 1)
            {
                // Cleared before the firing, so a nested check cannot fire this exit again.
                pStatus->m_iStatus = 0;
                bFire = pTrigger->IsInExitCone(pNode) != FALSE;
            }
            break;
        case -7:
            if (pStatus->m_iStatus == 1)
            {
                pStatus->m_iStatus = 0;
                bFire = pTrigger->IsInFrontExitCone(pNode) != FALSE;
            }
            break;
        case -8:
            if (pStatus->m_iStatus == 1 && pTrigger->IsInFrontExitCone(pNode))
            {
                // Type -8 fires once: it leaves the lists before the game is called. A node that
                // goes out another way fires nothing and leaves the trigger in place for a later
                // try.
                _RemoveFromSpace(pTrigger, pNode);
                bFire = true;
            }
            pStatus->m_iStatus = 0;
            break;
        case -9:
            bFire = pStatus->m_iStatus == 1;
            break;
        default:
            break;
        }
        if (bFire && !_Fire(check, pTrigger, pNode))
            return;
        // The game may have dropped the status during the call, so it is looked up again before
        // removal.
        if (pNode->HasTriggerStatus(pStatus))
            pNode->RemoveTriggerStatus(pStatus);
    }

    // Entering: the triggers of no room, then those of the node's room.
    MSnSpace* pSpace = SpaceOf(pNode);
    // Looked up after the leaving walk, because a firing there may have moved the node to another
    // space.
    if (!pSpace)
        return;
    if (!_CheckEntries(check, pNode, pBound, pSpace, pSpace->TriggerList()))
        return;
    if (MSnRoom* pRoom = pSpace->GetRoom(pNode->CurBelongRoom()))
        _CheckEntries(check, pNode, pBound, pSpace, pRoom->Triggers());
}
