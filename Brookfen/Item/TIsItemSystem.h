#pragma once
// The base of the client's item system: item-data lookup, the placement checks of the backpack and the
// mall storage, the extended item record the screens show items through, and the byte grid the item
// pages test drops on.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <vector>

class TIsItemTableEntry;
class TPrPlayer;

class TIsItemSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12161,
        kLastMsgID = 12289,
        // A backpack page: 6 columns by 10 rows.
        GRIDARRAY_SIZE = 60,
        kPageColumns = 6,
        kPageRows = 10,
    };

    explicit TIsItemSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

    // The item-table row, or null with a log line.
    TIsItemTableEntry* _GetItemData(int iItemNo) const;
    GUtString GetItemDisplayName(TIsItemRecord record) const;

    // 1 when the item fits at that place of a page, else 0. A page whose stored items overlap, pass its
    // edge or have no item row takes nothing. Kinds 3 and 4 have no grid: only the item row counts.
    int CanPlaceItemInList(const TIsItemList& list, int iPageCount, int iItemNo, int iKind, int iColumn,
                           int iRow, int iPage) const;
    int CanPlaceItemInMap(const TIsItemMap& map, int iColumns, int iRows, int iPageCount, int iItemNo,
                          int iKind, int iColumn, int iRow, int iPage) const;
};

// A record with its item row looked up once; what the screens show of an item.
class TIsItemRecordEx : public TIsItemRecord
{
  public:
    explicit TIsItemRecordEx(const TIsItemRecord& record) : TIsItemRecord(record) {}

    // The row of the record's item number, or null (no log line).
    const TIsItemTableEntry* GetItemData();
    GUtString& GetDisplayName(GUtString& sOut);
    // 1 for an item with a prefix or a postfix, else its growth rank (0 without one).
    int GetNameRank();
    // Source 0 the base value, 1 the option bonus, 2 the refine bonus, 3 base and option bonus.
    float GetAttrValue(int iSource, int iKind);
    bool IsOptionUsable(int iOptionItemNo) const;

    // The own player, whose job and form decide which options count; null while there is none.
    static void SetOwnPlayer(const TPrPlayer* pPlayer);
    static const TPrPlayer* GetOwnPlayer();

  private:
    float _BaseValue(int iKind);
    float _OptionBonus(int iKind);
    float _RefineBonus(int iKind);

    const TIsItemTableEntry* m_pItemData = nullptr;
    bool m_bCached = false;
};

// Taken cells of one page while an icon is dragged: 1 taken, 0 free, row by row.
class TIsGridArray
{
  public:
    TIsGridArray(int iWidth, int iHeight);

    // True for a rectangle that passes an edge or meets a taken cell.
    bool IsBlocked(int iColumn, int iRow, int iWidth, int iHeight) const;
    // Marks the rectangle row by row; false, with a log line, for one outside the grid (nothing marked)
    // and false at the first taken cell (the cells before it stay marked).
    bool SetBlock(int iColumn, int iRow, int iWidth, int iHeight);
    void Clear();
    // Marks every record of that kind on that page but the excluded one: -1 at the first without an
    // item row, -2 at the first that cannot be marked, else 0.
    int SetItemBlocks(const TIsItemMap& map, int iKind, int iPage, int iExcludedID);
    int SetItemBlocks(const TIsItemList& list, int iKind, int iPage, int iExcludedID);

    bool IsTaken(int iColumn, int iRow) const;

  private:
    bool _IsOutside(int iColumn, int iRow, int iWidth, int iHeight) const;
    int _MarkRecord(const TIsItemRecord& record, int iKind, int iPage, int iExcludedID);

    std::vector<BYTE> m_Cells;
    int m_iWidth;
    int m_iHeight;
};
