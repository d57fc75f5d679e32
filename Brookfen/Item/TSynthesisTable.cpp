/*
 * Loads the synthesis data and answers questions about it: the material steps of each part, and
 * collection values scaled by level. TSynthesisInfo owns two tables read from the same path, index
 * 0 for steps and index 1 for collection values. The number of step columns varies, so the base
 * table measures its width and hands the limit to each new entry, which cuts longer counts to fit.
 * Lookups on a missing table, row or step return a fallback value instead of failing.
 */
#include "Brookfen/Item/TSynthesisTable.h"

#include <algorithm>

#include "Brookfen/Data/TCtTableCell.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

// A negative limit is treated as 0, which leaves the entry without steps whatever count its row
// gives.
TSynthesisBaseTableEntry::TSynthesisBaseTableEntry(int iMaxCount)
    : m_iCount(0), m_pStep(nullptr), m_iMaxCount(std::max(0, iMaxCount))
{
}

TSynthesisBaseTableEntry::~TSynthesisBaseTableEntry()
{
    delete[] m_pStep;
}

void TSynthesisBaseTableEntry::_UpdateByString(const GUtString** ppCells)
{
    delete[] m_pStep;
    // Cleared at once because a row without steps returns early; the destructor or a second read
    // would otherwise delete the old array again.
    m_pStep = nullptr;
    m_iCount = TCtCellInt(ppCells, 1);
    // A count larger than the columns hold keeps only the steps that are there.
    if (m_iCount > m_iMaxCount)
    {
        debug_out.DisplayMsg(
            1, "ERROR",
            "TSynthesisBaseTableEntry::_UpdateByString() part %d count %d cut to the %d steps its "
            "columns hold",
            m_iEntryID, m_iCount, m_iMaxCount);
        // With room for 10 steps, a count of 12 becomes 10, so the loop below stays within the
        // row's columns.
        m_iCount = m_iMaxCount;
    }
    if (m_iCount <= 0)
        return;
    m_pStep = new Step[m_iCount];
    for (int s = 0; s < m_iCount; ++s)
    {
        // Each step takes three cells after the id and the count: step 0 uses cells 2 to 4, and
        // step 2 uses cells 8 to 10.
        m_pStep[s].iMaterialNo = TCtCellInt(ppCells, 2 + 3 * s);
        m_pStep[s].iMaterialCount = TCtCellInt(ppCells, 3 + 3 * s);
        m_pStep[s].iValue = TCtCellInt(ppCells, 4 + 3 * s);
    }
}

// The shared bounds check behind the three getters. Steps count from 0, and a null result becomes
// 0 in each getter.
const TSynthesisBaseTableEntry::Step* TSynthesisBaseTableEntry::_GetStep(int iStep) const
{
    if (!m_pStep || iStep < 0 || iStep >= m_iCount)
        return nullptr;
    return &m_pStep[iStep];
}

int TSynthesisBaseTableEntry::GetMaterialNo(int iStep) const
{
    const Step* p = _GetStep(iStep);
    return p ? p->iMaterialNo : 0;
}

int TSynthesisBaseTableEntry::GetMaterialCount(int iStep) const
{
    const Step* p = _GetStep(iStep);
    return p ? p->iMaterialCount : 0;
}

int TSynthesisBaseTableEntry::GetValue(int iStep) const
{
    const Step* p = _GetStep(iStep);
    return p ? p->iValue : 0;
}

TSynthesisBaseTable::TSynthesisBaseTable()
    : GUtTableLoader(FALSE), m_iMaxCount(TSynthesisBaseTableEntry::DEFAULT_MAX_COUNT)
{
    // Covers just the id and the count, as the number of step columns is known only once LoadTable
    // sees the table.
    SetCellCount(2);
}

// Sets the step limit before the base class loads, because CreateEntry takes it from the member. A
// width of 20 gives (20 - 2) / 3 = 6 steps; 21 also gives 6, as an incomplete triple is dropped.
// The default is put back whether or not the load succeeded.
BOOL TSynthesisBaseTable::LoadTable(GUtTableListData* pTable)
{
    // Columns 0 (id) and 1 (count), then three per step.
    m_iMaxCount = std::max(0, (pTable->GetDimension(1) - 2) / 3);
    const BOOL bResult = GUtTableLoader::LoadTable(pTable);
    m_iMaxCount = TSynthesisBaseTableEntry::DEFAULT_MAX_COUNT;
    return bResult;
}

GUtTableEntry* TSynthesisBaseTable::CreateEntry()
{
    return new TSynthesisBaseTableEntry(m_iMaxCount);
}

void TSynthesisCollectionTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Cells 1 to 16 go to slots 0 to 15, while cell 17 goes to slot 17. The slot map in
    // GetCollectionValue relies on this shift.
    for (int i = 0; i < 16; ++i)
        m_faValue[i] = TCtCellFloat(ppCells, 1 + i);
    m_faValue[17] = TCtCellFloat(ppCells, 17);
}

TSynthesisCollectionTable::TSynthesisCollectionTable() : GUtTableLoader(FALSE)
{
    SetCellCount(18);
}

GUtTableEntry* TSynthesisCollectionTable::CreateEntry()
{
    return new TSynthesisCollectionTableEntry;
}

TSynthesisInfo::~TSynthesisInfo()
{
    delete m_pBaseTable;
    m_pBaseTable = nullptr;
    delete m_pCollectionTable;
    m_pCollectionTable = nullptr;
}

int TSynthesisInfo::LoadSynthesisTable(const GUtString& sFolder)
{
    // The name is appended directly, so the folder must end in a separator: "data/" gives
    // "data/synthesis".
    const GUtString sPath = sFolder + GUtString("synthesis");
    delete m_pBaseTable;
    m_pBaseTable = new TSynthesisBaseTable;
    // A missing table ends the start-up through the caller's result instead of stopping the client.
    if (!m_pBaseTable->LoadTable(sPath.c_str(), 0))
    {
        debug_out.DisplayMsg(1, 1, "ERROR", "TSynthesisInfo::LoadSynthesisTable() can't load table %d of %s",
                             0, sPath.c_str());
        // Leaves before the collection table is touched, so one from an earlier load stays in
        // place.
        return 0;
    }
    delete m_pCollectionTable;
    m_pCollectionTable = new TSynthesisCollectionTable;
    if (!m_pCollectionTable->LoadTable(sPath.c_str(), 1))
    {
        debug_out.DisplayMsg(1, 1, "ERROR", "TSynthesisInfo::LoadSynthesisTable() can't load table %d of %s",
                             1, sPath.c_str());
        return 0;
    }
    return 1;
}

TSynthesisBaseTableEntry* TSynthesisInfo::GetBaseEntry(int iKey) const
{
    if (!m_pBaseTable || iKey <= 0)
        return nullptr;
    // The cast relies on CreateEntry, which makes no other entry type for this table.
    return static_cast<TSynthesisBaseTableEntry*>(m_pBaseTable->FindEntry(iKey));
}

TSynthesisCollectionTableEntry* TSynthesisInfo::GetCollectionEntry(int iKey) const
{
    if (!m_pCollectionTable || iKey <= 0)
        return nullptr;
    return static_cast<TSynthesisCollectionTableEntry*>(m_pCollectionTable->FindEntry(iKey));
}

// With a count of 3, steps 0 to 2 give 1 and step 3 gives 0.
int TSynthesisInfo::HasStep(int iPart, int iStep) const
{
    const TSynthesisBaseTableEntry* p = GetBaseEntry(iPart);
    return (p && iStep < p->m_iCount) ? 1 : 0;
}

int TSynthesisInfo::GetStepMaterialNo(int iPart, int iStep) const
{
    const TSynthesisBaseTableEntry* p = GetBaseEntry(iPart);
    return p ? p->GetMaterialNo(iStep) : 0;
}

int TSynthesisInfo::GetStepMaterialCount(int iPart, int iStep) const
{
    const TSynthesisBaseTableEntry* p = GetBaseEntry(iPart);
    return p ? p->GetMaterialCount(iStep) : 0;
}

// An unknown part gives -1, but a known part with a step out of range gives 0.
int TSynthesisInfo::GetStepValue(int iPart, int iStep) const
{
    const TSynthesisBaseTableEntry* p = GetBaseEntry(iPart);
    return p ? p->GetValue(iStep) : -1;
}

float TSynthesisInfo::GetCollectionValue(int iKey, int iLevel, int iKind) const
{
    const TSynthesisCollectionTableEntry* p = GetCollectionEntry(iKey);
    if (!p)
        return 0.0f;
    // Slot of each kind 0 to 23; -1 for none. No column fills slot 16, so kind 19 always yields 0.
    static const int kSlotOfKind[] = {4,  5,  7,  6,  8,  9,  -1, 0,  1,  2,  3,  10,
                                      10, 11, 12, 13, 14, 14, 15, 16, -1, -1, -1, 17};
    const int iKindCount = static_cast<int>(sizeof kSlotOfKind / sizeof kSlotOfKind[0]);
    if (iKind < 0 || iKind >= iKindCount || kSlotOfKind[iKind] < 0)
        return 0.0f;
    // Several kinds can share a slot: 11 and 12 both use slot 10. Kind 7 uses slot 0, which was
    // read from cell 1.
    const int iSlot = kSlotOfKind[iKind];
    // Grows linearly with the level: level 3 and a value of 0.5 give 1.5.
    return static_cast<float>(static_cast<double>(iLevel) * static_cast<double>(p->m_faValue[iSlot]));
}
