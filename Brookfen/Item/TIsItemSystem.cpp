/*
 * Works out where an item fits on a page, how it is named and what it adds to an attribute, from
 * item records and the item table. The placement checks rebuild the page from the stored records
 * at each call, while TIsGridArray keeps its marks between calls until it is cleared.
 * TIsItemRecordEx looks its row up once, then combines it with the values of options, prefix,
 * postfix and refine level. Option bonuses also depend on the shared own-player pointer, so
 * SetOwnPlayer has to be called before they count.
 */
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Item/TSynthesisTable.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"

#include <cstdint>

namespace
{
// Shared by all TIsItemRecordEx objects and not owned: SetOwnPlayer(nullptr) must come before the
// player is destroyed, as IsOptionUsable reads through it.
const TPrPlayer* s_pOwnPlayer = nullptr;

// A miss is silent here; _GetItemData is the variant that logs it. The cast relies on the item
// table's rows being TIsItemTableEntry objects.
TIsItemTableEntry* FindItemRow(int iItemNo)
{
    TIsItemTable* pTable = GetItemTable();
    return pTable ? static_cast<TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}

// The stage hooks supply the text when there is a client that has them; otherwise the default goes
// through SystemText.
GUtString GameText(int iID, const char* pDefault)
{
    TCtClient* pClient = GetClient();
    TCtClientStageHooks* pHooks = pClient ? pClient->GetStageHooks() : nullptr;
    return pHooks ? pHooks->GetGameString(iID, pDefault) : SystemText(pDefault);
}

// Option expiry is judged on the server's clock, as every other item rule is.
int64_t ServerNow()
{
    TCtClient* pClient = GetClient();
    return pClient ? pClient->GetServerTime() : GUtGetTime();
}

// The item row's base value of an attribute kind (kinds 6 and above 19 have none).
int AttrOfRow(const TIsItemTableEntry& row, int iKind)
{
    switch (iKind)
    {
    case 0: return row.m_iSTR;
    case 1: return row.m_iVIT;
    case 2: return row.m_iAGI;
    case 3: return row.m_iDEX;
    case 4: return row.m_iINT;
    case 5: return row.m_iWIS;
    case 7: return row.m_iHP;
    case 8: return row.m_iEP;
    case 9: return row.m_iHPRecovery;
    case 10: return row.m_iEPRecovery;
    case 11: return row.m_iMaxATK;
    case 12: return row.m_iMinATK;
    case 13: return row.m_iDEF;
    case 14: return row.m_iHIT;
    case 15: return row.m_iEV;
    case 16: return row.m_iMaxMAtk;
    case 17: return row.m_iMinMAtk;
    case 18: return row.m_iMDef;
    case 19: return row.m_iSpeed;
    default: return 0;
    }
}

// Kinds whose option bonus grows from the option row's own base value. Kind 6 is left out, and 20
// to 22 take their value from GetOptionRate instead.
bool IsGrowthKind(int iKind)
{
    return (iKind >= 0 && iKind <= 5) || (iKind >= 7 && iKind <= 19);
}

// One page's occupancy, built afresh for every check.
class PageCells
{
  public:
    PageCells(int iWidth, int iHeight)
        : m_iWidth(iWidth), m_iHeight(iHeight), m_Cells((size_t)iWidth * iHeight, 0)
    {
    }
    // False for a rectangle outside the page or meeting a taken cell; marks it when bMark is set.
    bool Take(int iColumn, int iRow, int iWidth, int iHeight, bool bMark)
    {
        // The sums are widened to 64 bits, so a huge column cannot wrap round and pass. On a page
        // 6 wide, an item 2 wide fits at column 4 (4 + 2 = 6) but not at column 5 (7).
        if (iColumn < 0 || iRow < 0 || iWidth < 1 || iHeight < 1 || (int64_t)iColumn + iWidth > m_iWidth ||
            (int64_t)iRow + iHeight > m_iHeight)
            return false;
        // The whole rectangle is tested before a cell is marked, so a refused item leaves the page
        // unchanged.
        for (int r = iRow; r < iRow + iHeight; ++r)
            for (int c = iColumn; c < iColumn + iWidth; ++c)
                if (m_Cells[(size_t)r * m_iWidth + c])
                    return false;
        if (bMark)
            for (int r = iRow; r < iRow + iHeight; ++r)
                for (int c = iColumn; c < iColumn + iWidth; ++c)
                    m_Cells[(size_t)r * m_iWidth + c] = 1;
        return true;
    }

  private:
    int m_iWidth;
    int m_iHeight;
    std::vector<int> m_Cells;
};

// The record functor turns a list element or a map pair into its record, so both collections share
// one check. No record is left out: an item still stored on the target page blocks its own old
// cells.
template <typename Records, typename Record>
int CanPlace(const TIsItemSystem& system, const Records& records, Record record, int iWidth, int iHeight,
             int iPageCount, int iItemNo, int iKind, int iColumn, int iRow, int iPage)
{
    // Decided before the page and grid tests, so column, row and page are ignored for these kinds.
    if (iKind == 3 || iKind == 4)
        return system._GetItemData(iItemNo) ? 1 : 0;
    if (iPage < 0 || iPage >= iPageCount)
        return 0;
    // The grid sizes are the callers' own; an impossible size fits nothing.
    if (iWidth < 1 || iHeight < 1 || (int64_t)iWidth * iHeight >= (int64_t(1) << 30))
        return 0;
    PageCells cells(iWidth, iHeight);
    for (const auto& element : records)
    {
        const TIsItemRecord& stored = record(element);
        // Records of another kind or page take no cells, so a missing row or an overlap among them
        // does not matter here.
        if (stored.m_iLocation != iKind || stored.m_iPage != iPage)
            continue;
        const TIsItemTableEntry* pRow = system._GetItemData(stored.m_iItemNo);
        // Stored items are marked one after another, so the second of two overlapping ones fails
        // and the page refuses the new item wherever it would go.
        if (!pRow || !cells.Take(stored.m_iColumn, stored.m_iRow, pRow->m_iWidth, pRow->m_iHeight, true))
            return 0;
    }
    const TIsItemTableEntry* pRow = system._GetItemData(iItemNo);
    // Tested without marking, since the cells are thrown away when the call ends.
    return pRow && cells.Take(iColumn, iRow, pRow->m_iWidth, pRow->m_iHeight, false) ? 1 : 0;
}
} // namespace

TIsItemTableEntry* TIsItemSystem::_GetItemData(int iItemNo) const
{
    TIsItemTableEntry* p = FindItemRow(iItemNo);
    if (!p)
        debug_out << "TIsItemSystem::_GetItemData() Couldn't find ItemNo(" << iItemNo << ") data.\n";
    return p;
}

// The record is wrapped in a local TIsItemRecordEx, whose row cache can be filled although this
// method is const.
GUtString TIsItemSystem::GetItemDisplayName(TIsItemRecord record) const
{
    TIsItemRecordEx ex(record);
    GUtString s;
    return ex.GetDisplayName(s);
}

int TIsItemSystem::CanPlaceItemInList(const TIsItemList& list, int iPageCount, int iItemNo, int iKind,
                                      int iColumn, int iRow, int iPage) const
{
    auto record = [](const TIsItemRecord& r) -> const TIsItemRecord& { return r; };
    return CanPlace(*this, list, record, kPageColumns, kPageRows, iPageCount, iItemNo, iKind, iColumn, iRow,
                    iPage);
}

int TIsItemSystem::CanPlaceItemInMap(const TIsItemMap& map, int iColumns, int iRows, int iPageCount,
                                     int iItemNo, int iKind, int iColumn, int iRow, int iPage) const
{
    auto record = [](const TIsItemMap::value_type& kv) -> const TIsItemRecord& { return kv.second; };
    return CanPlace(*this, map, record, iColumns, iRows, iPageCount, iItemNo, iKind, iColumn, iRow, iPage);
}

void TIsItemRecordEx::SetOwnPlayer(const TPrPlayer* pPlayer)
{
    s_pOwnPlayer = pPlayer;
}

const TPrPlayer* TIsItemRecordEx::GetOwnPlayer()
{
    return s_pOwnPlayer;
}

const TIsItemTableEntry* TIsItemRecordEx::GetItemData()
{
    // The separate flag remembers a failed lookup too, so a missing row is not searched for again.
    // Changing m_iItemNo after the first call leaves the old row in use.
    if (!m_bCached)
    {
        m_pItemData = FindItemRow(m_iItemNo);
        m_bCached = true;
    }
    return m_pItemData;
}

// Builds the name from left to right: the prefix and postfix texts or the maker part, then the
// row's name, then the refine level. A row named Sword with refine 3 and no prefix, postfix or
// maker gives Sword+3.
GUtString& TIsItemRecordEx::GetDisplayName(GUtString& sOut)
{
    // Cleared first, so an unknown item number yields an empty name and not the caller's old text.
    sOut = "";
    const TIsItemTableEntry* pRow = GetItemData();
    if (!pRow)
        return sOut;
    // A maker name shuts out the prefix and postfix texts even when the record carries their
    // numbers.
    if (m_sName.IsEmpty())
    {
        const TIsItemExtInfo* pInfo = GetItemExtInfo();
        if (pInfo && m_RandValue.iPrefixNo != 0)
        {
            sOut += pInfo->GetPrefixText(m_RandValue.iPrefixNo);
            sOut += ' ';
        }
        if (pInfo && m_RandValue.iPostfixNo != 0)
        {
            sOut += pInfo->GetPostfixText(m_RandValue.iPostfixNo);
            sOut += ' ';
        }
    }
    else
    {
        sOut += m_sName;
        sOut += GameText(1017, "製造的");
    }
    sOut += pRow->m_sName;
    if (m_iRefine != 0)
    {
        GUtString sRefine;
        sRefine.Printf("+%d", m_iRefine);
        sOut += sRefine;
    }
    return sOut;
}

int TIsItemRecordEx::GetNameRank()
{
    const TIsItemExtInfo* pInfo = GetItemExtInfo();
    GUT_ASSERT(pInfo!=0);
    if (m_RandValue.iPrefixNo != 0 || m_RandValue.iPostfixNo != 0)
        return 1;
    return pInfo ? pInfo->GetNameRank(m_iItemNo) : 0;
}

// Source 3 leaves out the refine bonus, which has to be asked for as source 2. For kinds 20 and 21
// the base is 0 and the option part is a factor, so source 3 returns that factor.
float TIsItemRecordEx::GetAttrValue(int iSource, int iKind)
{
    switch (iSource)
    {
    case 0: return _BaseValue(iKind);
    case 1: return _OptionBonus(iKind);
    case 2: return _RefineBonus(iKind);
    case 3: return _BaseValue(iKind) + _OptionBonus(iKind);
    default: return 0.0f;
    }
}

bool TIsItemRecordEx::IsOptionUsable(int iOptionItemNo) const
{
    const TIsItemExtInfo* pInfo = GetItemExtInfo();
    // Without an own player no option passes, which leaves _OptionBonus with its start value and
    // the prefix or postfix bonus.
    if (!s_pOwnPlayer || !pInfo)
        return false;
    return pInfo->IsOptionUsable(iOptionItemNo, s_pOwnPlayer->GetAttr(1), s_pOwnPlayer->GetFormType());
}

float TIsItemRecordEx::_BaseValue(int iKind)
{
    const TIsItemTableEntry* pRow = GetItemData();
    return pRow ? (float)AttrOfRow(*pRow, iKind) : 0.0f;
}

float TIsItemRecordEx::_OptionBonus(int iKind)
{
    // Kinds 20 and 21 are factors and start at 1; the others are sums and start at 0. Two options
    // rated 1.1 and 1.2 give 1.1 * 1.2 = 1.32 for kind 20, but 1.1 + 1.2 = 2.3 for kind 22.
    float fResult = iKind == 20 || iKind == 21 ? 1.0f : 0.0f;
    const TIsItemExtInfo* pInfo = GetItemExtInfo();
    if (!pInfo)
        return fResult;
    const int64_t llNow = ServerNow();
    // Three slots match the most entries that travel; a slot that is not there reads as item
    // number 0 and is skipped.
    for (int iSlot = 0; iSlot < 3; ++iSlot)
    {
        const int iNo = m_OptionList.GetOptionItemNo(iSlot);
        if (iNo <= 0)
            continue;
        const TIsItemTableEntry* pRow = FindItemRow(iNo);
        if (!pRow || !IsOptionUsable(iNo))
            continue;
        // An option whose row names no limitation skips the expiry test and cannot lapse.
        if (pRow->m_iLimitationID > 0)
        {
            TIsLimitationItemTable* pLimits = GetLimitationItemTable();
            const TIsLimitationItemTableEntry* pLimit =
                pLimits ? static_cast<TIsLimitationItemTableEntry*>(pLimits->FindEntry(pRow->m_iLimitationID))
                        : nullptr;
            // The list keeps the time as an int, so the cast reads its bits as unsigned: a stored
            // -1 becomes 4294967295 seconds, not a time in the past.
            const int64_t llExpire = (uint32_t)m_OptionList.GetOptionExpireTime(iSlot);
            // A limited option needs a limitation row and an expiry other than 0. With expiry 1000
            // it stops counting from second 1000 on if m_bExpireEffect is set; without that flag
            // it goes on counting.
            if (!pLimit || llExpire == 0 || (llExpire <= llNow && pLimit->m_bExpireEffect))
                continue;
        }
        const int iLevel = m_OptionList.GetOptionLevel(iSlot);
        if (IsGrowthKind(iKind))
            fResult += pInfo->GetGrowthValue(iNo, iLevel, AttrOfRow(*pRow, iKind));
        else if (iKind == 20 || iKind == 21)
            fResult *= pInfo->GetOptionRate(iNo, iLevel, iKind);
        else if (iKind == 22)
            fResult += pInfo->GetOptionRate(iNo, iLevel, 22);
    }
    // Added once after the slots, so it holds even when no option counts. Prefixes serve kinds 0
    // to 5. Postfixes serve 7 to 19 and are indexed from 0, so kind 13 is passed as 6.
    if (iKind >= 0 && iKind <= 5)
        fResult += pInfo->GetPrefixBonus(m_RandValue.iPrefixNo, m_RandValue.iPrefixGrade, iKind);
    else if (iKind >= 7 && iKind <= 19)
        fResult += pInfo->GetPostfixBonus(m_RandValue.iPostfixNo, m_RandValue.iPostfixGrade, iKind - 7);
    return fResult;
}

float TIsItemRecordEx::_RefineBonus(int iKind)
{
    const TIsItemTableEntry* pRow = GetItemData();
    const TSynthesisInfo* pSynthesis = GetSynthesisInfo();
    // An item that is not an avatar item gets 0 whatever its refine level.
    if (!pRow || !pRow->IsAvatarItem() || !pSynthesis)
        return 0.0f;
    return pSynthesis->GetCollectionValue(pRow->m_iPart, m_iRefine, iKind);
}

// m_Cells is declared before the sizes and so is built first, which is why it is measured from the
// parameters and not the members. A size of 0 or less becomes 0, which puts every cell outside the
// grid.
TIsGridArray::TIsGridArray(int iWidth, int iHeight)
    : m_Cells(iWidth > 0 && iHeight > 0 ? (size_t)iWidth * iHeight : 0, 0), m_iWidth(iWidth > 0 ? iWidth : 0),
      m_iHeight(iHeight > 0 ? iHeight : 0)
{
}

// A cell outside the grid counts as not taken, whereas IsBlocked reports a rectangle outside as
// blocked.
bool TIsGridArray::IsTaken(int iColumn, int iRow) const
{
    if (iColumn < 0 || iRow < 0 || iColumn >= m_iWidth || iRow >= m_iHeight)
        return false;
    return m_Cells[(size_t)iRow * m_iWidth + iColumn] != 0;
}

// Guards the cell indexing in IsBlocked and SetBlock, so both call it before their loops. The
// 64-bit sums keep a large column plus width from wrapping.
bool TIsGridArray::_IsOutside(int iColumn, int iRow, int iWidth, int iHeight) const
{
    return iColumn < 0 || iRow < 0 || (int64_t)iColumn + iWidth > m_iWidth ||
           (int64_t)iRow + iHeight > m_iHeight;
}

bool TIsGridArray::IsBlocked(int iColumn, int iRow, int iWidth, int iHeight) const
{
    if (_IsOutside(iColumn, iRow, iWidth, iHeight))
        return true;
    for (int r = iRow; r < iRow + iHeight; ++r)
        for (int c = iColumn; c < iColumn + iWidth; ++c)
            if (m_Cells[(size_t)r * m_iWidth + c])
                return true;
    return false;
}

bool TIsGridArray::SetBlock(int iColumn, int iRow, int iWidth, int iHeight)
{
    if (_IsOutside(iColumn, iRow, iWidth, iHeight))
    {
        debug_out.DisplayMsg(1, 1, "TIsGridArray::SetBlock",
                             "out of range x %d, y %d, width1 %d, height1 %d, m_iWidth %d, m_iHeight %d",
                             iColumn, iRow, iWidth, iHeight, m_iWidth, m_iHeight);
        return false;
    }
    for (int r = iRow; r < iRow + iHeight; ++r)
        for (int c = iColumn; c < iColumn + iWidth; ++c)
        {
            // Testing and marking share one pass and nothing is undone: a block 2 wide at column
            // 0, with column 1 taken, fails but leaves column 0 marked. Call IsBlocked first where
            // the marks must stay intact.
            BYTE& cell = m_Cells[(size_t)r * m_iWidth + c];
            if (cell)
                return false;
            cell = 1;
        }
    return true;
}

void TIsGridArray::Clear()
{
    // The size stays. Needed before the grid is filled for another page, because SetItemBlocks
    // adds to the marks already there.
    std::fill(m_Cells.begin(), m_Cells.end(), 0);
}

// The excluded record counts as done, so its cells stay free and the item can be dropped
// overlapping its old place.
int TIsGridArray::_MarkRecord(const TIsItemRecord& record, int iKind, int iPage, int iExcludedID)
{
    if (record.m_iLocation != iKind || record.m_iPage != iPage || record.m_iUniqueID == iExcludedID)
        return 0;
    const TIsItemTableEntry* pRow = FindItemRow(record.m_iItemNo);
    if (!pRow)
        return -1;
    return SetBlock(record.m_iColumn, record.m_iRow, pRow->m_iWidth, pRow->m_iHeight) ? 0 : -2;
}

int TIsGridArray::SetItemBlocks(const TIsItemMap& map, int iKind, int iPage, int iExcludedID)
{
    // Stops at the first failure and keeps the earlier marks, so a result other than 0 leaves the
    // grid partly filled.
    for (const auto& kv : map)
        if (int iResult = _MarkRecord(kv.second, iKind, iPage, iExcludedID))
            return iResult;
    return 0;
}

int TIsGridArray::SetItemBlocks(const TIsItemList& list, int iKind, int iPage, int iExcludedID)
{
    for (const TIsItemRecord& record : list)
        if (int iResult = _MarkRecord(record, iKind, iPage, iExcludedID))
            return iResult;
    return 0;
}
