/*
 * Sets an item up from its item-table row, runs its script-backed states and keeps its scene node
 * in step with its grid cell. NewState adds a state only if the item's script module has a
 * callable function of that name, so the script host must be set first. SetCurState and NextState
 * then switch between the added states and call the leave and enter hooks. AlignNode and FaceNode
 * carry the grid position or direction to the node once per dirty mark, and SnapToNode goes the
 * other way.
 */
#include "Brookfen/House/THsHouseItem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/House/TGridSpace.h"
#include "Brookfen/House/THsHouseLinkPy.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtLog.h"
#include "VLib/Python/PySystem.h"
#include "WLib/MSnNodeEx.h"

namespace
{
// One host for all items, and not deleted here. While it is null, NewState fails with -2.
SPySystem* s_pScriptHost = nullptr;
} // namespace

void THsHouseItem::SetScriptHost(SPySystem* pHost)
{
    s_pScriptHost = pHost;
}

SPySystem* THsHouseItem::GetScriptHost()
{
    return s_pScriptHost;
}

GUtString THsHouseItem::ScriptModuleOf(const TIsItemTableEntry& row)
{
    return row.m_sText5;
}

THsHouseItem::THsHouseItem(int iItemNo) : m_iItemNo(iItemNo)
{
    TIsItemTable* pTable = GetItemTable();
    const TIsItemTableEntry* pRow =
        pTable ? static_cast<TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
    if (pRow)
    {
        m_iSizeX = pRow->m_iHsX;
        m_iSizeY = pRow->m_iHsY;
        m_iSizeZ = pRow->m_iHsZ;
        // Not solid: walked through, never collides; only the house's blocks stop it.
        m_iLayerMask = pRow->m_baHsFlag[0] == 1 ? 1 : 0;
        m_aiRowValue[0] = pRow->m_iHsEditPrivilegeLevel;
        m_aiRowValue[1] = pRow->m_iHsMinEditPrivilege;
        m_aiRowValue[2] = pRow->m_iHsUsePrivilegeBeEditable;
        m_aiRowValue[3] = pRow->m_iHsLockNum;
        m_aiRowValue[4] = pRow->m_iHsLocation;
        m_iSpFunction = pRow->m_iHsSpFunction;
        m_sScriptModule = ScriptModuleOf(*pRow);
    }
    else
        debug_out.DisplayMsg(0, 1, "HOUSE", "THsHouseItem item number %d has no item row", iItemNo);
    // Set with or without an item row. The auto-align value of 1 is what lets UpdateNode move the
    // node.
    m_iUseRightLevel = 5;
    m_iAutoAlign = 1;
}

THsHouseItem::~THsHouseItem()
{
    THsHouseLinkPy::ForgetItem(this);
}

void THsHouseItem::UpdateNode(int iValue)
{
    if (m_iAutoAlign == 1)
        AlignNode(iValue);
}

int THsHouseItem::NewState(const char* pName, int iValue)
{
    SPySystem* pHost = s_pScriptHost;
    if (pName && pHost && !m_sScriptModule.IsEmpty() &&
        pHost->IsPyModuleFunCallable(m_sScriptModule.c_str(), pName) == 1)
    {
        // States are numbered in the order they are added, from 0, and m_iStateNum grows with the
        // list. The return value is 0 for success, not the new number.
        THsHouseItemState state;
        state.m_sName = pName;
        state.m_iValue = iValue;
        m_vState.push_back(state);
        ++m_iStateNum;
        return 0;
    }
    debug_out.DisplayMsg(0, 1, "HOUSE", "THsHouseItem::NewState NewState(%s) Error", pName ? pName : "");
    return -2;
}

int THsHouseItem::SetCurState(int iState, int bSkipSame)
{
    // Without the skip, choosing the current state again runs its leave and enter hooks once more.
    if (bSkipSame == 1 && iState == m_iCurState)
        return 1;
    if (iState < 0 || iState >= m_iStateNum)
        return -1;
    // The leave hook still sees the old current state and the enter hook the new one. Unlike
    // NextState, this does not call OnStateChanged.
    OnLeaveState(m_iCurState);
    m_iCurState = iState;
    OnEnterState(iState);
    return 0;
}

int THsHouseItem::NextState()
{
    // Also keeps the remainder below from dividing by zero. With three states, 2 is followed by 0;
    // a single state leads back to itself and gives 1.
    if (m_iStateNum <= 0)
        return 2;
    const int iNext = (m_iCurState + 1) % m_iStateNum;
    if (iNext == m_iCurState)
        return 1;
    OnLeaveState(m_iCurState);
    m_iCurState = iNext;
    OnEnterState(iNext);
    OnStateChanged(iNext);
    return 0;
}

int THsHouseItem::GetCurStateValue() const
{
    if (m_iStateNum <= 0 || m_iCurState < 0 || m_iCurState >= static_cast<int>(m_vState.size()))
        return -1;
    return m_vState[m_iCurState].m_iValue;
}

TGridSystem* THsHouseItem::_GridSystem() const
{
    return dynamic_cast<TGridSystem*>(m_pGridSpace);
}

void THsHouseItem::AlignNode(int)
{
    MSnNodeEx* pNode = GetNode();
    TGridSystem* pGrid = _GridSystem();
    // Leaving before ClearDirty keeps the mark, so the move still happens once a node and grid are
    // there.
    if (!pNode || !pGrid || !IsDirty())
        return;
    ClearDirty();
    float afLocal[3];
    pGrid->GridToLocal(GetX(), GetY(), GetZ(), afLocal);
    // Shifts by half the item's length along x and y, computed in floats so odd lengths keep their
    // half: 3 cells of size 50 give 75. GetGridPosFromNode subtracts the same amount.
    afLocal[0] += static_cast<float>(GetDirXLen()) * pGrid->GetCellXY() / 2;
    afLocal[1] += static_cast<float>(GetDirYLen()) * pGrid->GetCellXY() / 2;
    float afWorld[3];
    GMtV3MultiplyM12(afWorld, afLocal, pGrid->GM());
    pNode->GMoveTo(afWorld);
    float afFace[3];
    pGrid->DirToWorldVector(GetDir(), afFace);
    const float afUp[3] = {0.0f, 0.0f, 1.0f};
    pNode->GFaceTo(afFace, afUp, FALSE);
}

void THsHouseItem::FaceNode()
{
    MSnNodeEx* pNode = GetNode();
    TGridSystem* pGrid = _GridSystem();
    if (!pNode || !pGrid || !IsDirty())
        return;
    // The mark is shared with AlignNode, so turning the node here also uses up a pending move.
    ClearDirty();
    float afFace[3];
    pGrid->DirToWorldVector(GetDir(), afFace);
    const float afUp[3] = {0.0f, 0.0f, 1.0f};
    pNode->GFaceTo(afFace, afUp, FALSE);
}

int THsHouseItem::GetGridPosFromNode(int* piX, int* piY, int* piZ)
{
    MSnNodeEx* pNode = GetNode();
    TGridSystem* pGrid = _GridSystem();
    if (!pNode || !pGrid)
        return -1;
    float afLocal[3];
    GMtV3MultiplyM12(afLocal, pNode->Position(), pGrid->GIM());
    int aiCell[3];
    pGrid->LocalToGrid(afLocal[0] - static_cast<float>(GetDirXLen()) * pGrid->GetCellXY() / 2,
                       afLocal[1] - static_cast<float>(GetDirYLen()) * pGrid->GetCellXY() / 2, afLocal[2],
                       aiCell);
    if (piX)
        *piX = aiCell[0];
    if (piY)
        *piY = aiCell[1];
    if (piZ)
        *piZ = aiCell[2];
    return 0;
}

void THsHouseItem::SnapToNode()
{
    int x = 0, y = 0, z = 0;
    if (GetGridPosFromNode(&x, &y, &z) != 0)
        return;
    SetX(x);
    SetY(y);
    SetZ(z);
}

int THsHouseItem::TestRotateNext(int iDir, int& iNewDir)
{
    if (!m_pGridSpace)
        return 0;
    // Bit 2 is always tested besides the item's own mask: 1 becomes 3, and 0 becomes 2.
    return m_pGridSpace->TestRotateNext(iDir, this, iNewDir, m_iLayerMask | 2, m_bFullHeight) >= 0 ? 1 : 0;
}
