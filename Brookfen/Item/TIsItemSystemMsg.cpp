#include "Brookfen/Item/TIsItemSystemMsg.h"

#include "KLib/Utility/GUtLog.h"

namespace
{
void WritePlace(TCtFieldWriter& w, int iColumn, int iRow, int iPage)
{
    w.Int(iColumn, 4);
    w.Int(iRow, 4);
    w.Int(iPage, 4);
}

void ReadPlace(TCtFieldReader& r, int& iColumn, int& iRow, int& iPage)
{
    r.Int(iColumn, 4);
    r.Int(iRow, 4);
    r.Int(iPage, 4);
}

void WriteVector(TCtFieldWriter& w, const float (&v)[3])
{
    for (float f : v)
        w.Float(f);
}

void ReadVector(TCtFieldReader& r, float (&v)[3])
{
    for (float& f : v)
        r.Float(f);
}

void WriteIDs(TCtFieldWriter& w, const std::vector<int>& v, int iCountBits, int iIDBits)
{
    w.Int((int)v.size(), iCountBits);
    for (int i : v)
        w.Int(i, iIDBits);
}

void ReadIDs(TCtFieldReader& r, std::vector<int>& v, int iCountBits, int iIDBits, int iMax, const char* pName)
{
    v.clear();
    int iCount = 0;
    if (!r.Good() || !r.Count(iCount, iCountBits, iIDBits, iMax, pName))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        int iID = 0;
        r.Int(iID, iIDBits);
        if (r.Good())
            v.push_back(iID);
    }
}
} // namespace

void TIsQueryItemsFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iContainerID, 32);
    w.Int(m_iContainerKind, 4);
}

void TIsQueryItemsFields::Read(TCtFieldReader& r)
{
    r.Int(m_iContainerID, 32);
    r.Int(m_iContainerKind, 4);
}

void TIsQueryItemsResultFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 4);
    w.Int(m_iContainerID, 32);
    w.Int(m_iContainerKind, 4);
    w.Int((int)m_Items.size(), 9);
    for (const auto& kv : m_Items)
        kv.second.Write(w, FALSE);
}

void TIsQueryItemsResultFields::Read(TCtFieldReader& r)
{
    m_Items.clear();
    r.Int(m_iResult, 4);
    r.Int(m_iContainerID, 32);
    r.Int(m_iContainerKind, 4);
    if (!r.Good())
        return;
    if (!IsAcceptedKind(m_iContainerKind))
    {
        debug_out << "Error, TIsMsgQueryItemsResult container kind " << m_iContainerKind << " refused\n";
        r.Fail();
        return;
    }
    int iCount = 0;
    if (!r.Count(iCount, 9, TIsItemRecord::kMinBits, kMaxRecords, "TIsMsgQueryItemsResult"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TIsItemRecord record;
        record.m_iOwnerOID = m_iContainerID;
        record.m_iLocation = m_iContainerKind;
        record.Read(r, FALSE);
        if (r.Good())
            m_Items.Add(record);
    }
}

void TIsMoveItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemID, 32);
    w.Int(m_iContainerKind, 4);
    WritePlace(w, m_iColumn, m_iRow, m_iPage);
}

void TIsMoveItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 32);
    r.Int(m_iContainerKind, 4);
    ReadPlace(r, m_iColumn, m_iRow, m_iPage);
}

void TIsItemUpdateEntry::Write(TCtFieldWriter& w) const
{
    w.Int(iItemID, 32);
    w.Int(iEnduring, 16);
    w.Int(iUsableCount, 8);
    w.Int(iCount, 11);
    w.Int(iRefine, 4);
    w.Int(iSlotNum, 2);
    w.Int(iOptionLv, 4);
    w.Int(iOptionExp, 32);
    w.Int(iLimitBreakCount, 4);
    OptionList.Write(w);
    RandValue.Write(w);
}

void TIsItemUpdateEntry::Read(TCtFieldReader& r)
{
    r.Int(iItemID, 32);
    r.Int(iEnduring, 16);
    r.Int(iUsableCount, 8);
    r.Int(iCount, 11);
    r.Int(iRefine, 4);
    r.Int(iSlotNum, 2);
    r.Int(iOptionLv, 4);
    r.Int(iOptionExp, 32);
    r.Int(iLimitBreakCount, 4);
    if (r.Good())
        OptionList.Read(r);
    if (r.Good())
        RandValue.Read(r);
}

void TIsUpdateItemFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_vEntries.size(), 8);
    for (const TIsItemUpdateEntry& e : m_vEntries)
        e.Write(w);
}

void TIsUpdateItemFields::Read(TCtFieldReader& r)
{
    m_vEntries.clear();
    int iCount = 0;
    if (!r.Count(iCount, 8, TIsItemUpdateEntry::kMinBits, kMaxEntries, "TIsMsgUpdateItem"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TIsItemUpdateEntry e;
        e.Read(r);
        if (r.Good())
            m_vEntries.push_back(std::move(e));
    }
}

void TIsDeleteItemFields::Write(TCtFieldWriter& w)
{
    WriteIDs(w, m_vItemIDs, 9, 32);
}

void TIsDeleteItemFields::Read(TCtFieldReader& r)
{
    ReadIDs(r, m_vItemIDs, 9, 32, kMaxIDs, "TIsMsgDeleteItem");
}

void TIsChangeOwnerFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemID, 32);
    w.Int(m_iNewOwnerID, 32);
    w.Int(m_iContainerKind, 4);
    WritePlace(w, m_iColumn, m_iRow, m_iPage);
}

void TIsChangeOwnerFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 32);
    r.Int(m_iNewOwnerID, 32);
    r.Int(m_iContainerKind, 4);
    ReadPlace(r, m_iColumn, m_iRow, m_iPage);
}

void TIsInsertItemFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_vItems.size(), 9);
    for (const TIsItemRecord& record : m_vItems)
        record.Write(w, FALSE);
}

void TIsInsertItemFields::Read(TCtFieldReader& r)
{
    m_vItems.clear();
    int iCount = 0;
    if (!r.Count(iCount, 9, TIsItemRecord::kMinBits, kMaxEntries, "TIsMsgInsertItem"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TIsItemRecord record;
        record.Read(r, FALSE);
        if (r.Good())
            m_vItems.push_back(std::move(record));
    }
}

void TIsDropItemFields::Write(TCtFieldWriter& w)
{
    if (m_iSpaceID < 0)
        m_iSpaceID = 0;
    w.Int(m_iGroundItemID, 32);
    w.Int(m_iItemNo, 16);
    w.Int(m_iRefine, 4);
    m_RandValue.Write(w);
    m_OptionList.Write(w);
    w.Str(m_sName);
    w.Int(m_iSpaceID, 10);
    WriteVector(w, m_vSource);
    WriteVector(w, m_vPos);
    WriteIDs(w, m_vReservedOwners, 3, 25);
    w.Flag(m_bParty);
    w.Float(m_fReserveTime);
}

void TIsDropItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iGroundItemID, 32);
    r.Int(m_iItemNo, 16);
    r.Int(m_iRefine, 4);
    if (r.Good())
        m_RandValue.Read(r);
    if (r.Good())
        m_OptionList.Read(r);
    r.Str(m_sName);
    r.Int(m_iSpaceID, 10);
    ReadVector(r, m_vSource);
    ReadVector(r, m_vPos);
    ReadIDs(r, m_vReservedOwners, 3, 25, kMaxOwners, "TIsMsgDropItem");
    r.Flag(m_bParty);
    r.Float(m_fReserveTime);
}

void TIsGrabItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iGroundItemID, 32);
}

void TIsGrabItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iGroundItemID, 32);
}

void TIsGrabItemResultFields::Write(TCtFieldWriter& w)
{
    w.Str(m_sItemName);
    w.Int(m_iCount, 11);
}

void TIsGrabItemResultFields::Read(TCtFieldReader& r)
{
    r.Str(m_sItemName);
    r.Int(m_iCount, 11);
}

void TIsSplitItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemID, 32);
    w.Int(m_iTargetOwnerID, 32);
    w.Int(m_iContainerKind, 4);
    w.Int(m_iCount, 11);
    WritePlace(w, m_iColumn, m_iRow, m_iPage);
}

void TIsSplitItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 32);
    r.Int(m_iTargetOwnerID, 32);
    r.Int(m_iContainerKind, 4);
    r.Int(m_iCount, 11);
    ReadPlace(r, m_iColumn, m_iRow, m_iPage);
}

void TIsItemIDFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemID, 32);
}

void TIsItemIDFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 32);
}

void TIsUseItemResultFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 8);
    w.Int(m_iUseKind, 32);
}

void TIsUseItemResultFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 8);
    r.Int(m_iUseKind, 32);
}

void TIsCloseContainerFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iContainerID, 32);
}

void TIsCloseContainerFields::Read(TCtFieldReader& r)
{
    r.Int(m_iContainerID, 32);
}

void TIsMonsterDropItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iMonsterOID, 25);
    WriteIDs(w, m_vReservedOwners, 5, 25);
    w.Flag(m_bParty);
    w.Int((int)m_vDrops.size(), 5);
    for (TIsMonsterDropEntry& d : m_vDrops)
    {
        if (d.iSpaceID < 0)
            d.iSpaceID = 0;
        w.Int(d.iGroundItemID, 32);
        w.Int(d.iItemNo, 16);
        d.RandValue.Write(w);
        d.OptionList.Write(w);
        w.Int(d.iSpaceID, 10);
        WriteVector(w, d.vPos);
    }
}

void TIsMonsterDropItemFields::Read(TCtFieldReader& r)
{
    m_vReservedOwners.clear();
    m_vDrops.clear();
    r.Int(m_iMonsterOID, 25);
    ReadIDs(r, m_vReservedOwners, 5, 25, kMaxOwners, "TIsMsgMonsterDropItem owner");
    r.Flag(m_bParty);
    int iCount = 0;
    if (!r.Good() || !r.Count(iCount, 5, TIsMonsterDropEntry::kMinBits, kMaxDrops, "TIsMsgMonsterDropItem"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TIsMonsterDropEntry d;
        r.Int(d.iGroundItemID, 32);
        r.Int(d.iItemNo, 16);
        if (r.Good())
            d.RandValue.Read(r);
        if (r.Good())
            d.OptionList.Read(r);
        r.Int(d.iSpaceID, 10);
        ReadVector(r, d.vPos);
        if (r.Good())
            m_vDrops.push_back(std::move(d));
    }
}

void TIsItemCountFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemID, 32);
    w.Int(m_iCount, 11);
}

void TIsItemCountFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 32);
    r.Int(m_iCount, 11);
}

void TIsManipulateItemFailFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemID, 32);
    w.Int(m_iOwnerID, 25);
    w.Int(m_iContainerKind, 4);
    w.Int(m_iOtherOwnerID, 25);
    w.Int(m_iOtherContainerKind, 4);
}

void TIsManipulateItemFailFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 32);
    r.Int(m_iOwnerID, 25);
    r.Int(m_iContainerKind, 4);
    r.Int(m_iOtherOwnerID, 25);
    r.Int(m_iOtherContainerKind, 4);
}

void TIsItemCodeResultFields::Write(TCtFieldWriter& w)
{
    w.Str(m_sItemName);
    w.Int(m_iCount, 32);
}

void TIsItemCodeResultFields::Read(TCtFieldReader& r)
{
    r.Str(m_sItemName);
    r.Int(m_iCount, 32);
}

void TIsAskMountingOptionFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOID, 25);
    w.Int(m_iTargetItemID, 32);
    m_OptionList.Write(w);
}

void TIsAskMountingOptionFields::Read(TCtFieldReader& r)
{
    r.Int(m_iOID, 25);
    r.Int(m_iTargetItemID, 32);
    if (r.Good())
        m_OptionList.Read(r);
}

void TIsAskRemovalOptionFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOID, 25);
    w.Int(m_iItemID, 32);
    w.Int(m_iOptionID, 32);
}

void TIsAskRemovalOptionFields::Read(TCtFieldReader& r)
{
    r.Int(m_iOID, 25);
    r.Int(m_iItemID, 32);
    r.Int(m_iOptionID, 32);
}

void TIsAskLimitBreakOptionFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOID, 25);
    w.Int(m_iItemID, 32);
}

void TIsAskLimitBreakOptionFields::Read(TCtFieldReader& r)
{
    r.Int(m_iOID, 25);
    r.Int(m_iItemID, 32);
}

void TIsAskAddRemainderOptionLifeFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOID, 25);
    w.Int(m_iOptionID, 32);
    w.Int(m_iItemID, 32);
    w.Int(m_iItemNo, 16);
}

void TIsAskAddRemainderOptionLifeFields::Read(TCtFieldReader& r)
{
    r.Int(m_iOID, 25);
    r.Int(m_iOptionID, 32);
    r.Int(m_iItemID, 32);
    r.Int(m_iItemNo, 16);
}

void TIsResultOptionFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 8);
}

void TIsResultOptionFields::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 8);
}
