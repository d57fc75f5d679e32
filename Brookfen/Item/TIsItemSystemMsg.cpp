/*
 * Defines the wire order of the item messages that carry lists or records. One Fields template
 * serves both directions: the calls on the archive are the format, so moving a call or changing
 * its width changes what both sides must agree on. Where reading needs more than the writing does,
 * A::kReading splits the code at compile time.
 */
#include "Brookfen/Item/TIsItemSystemMsg.h"

#include "KLib/Utility/GUtLog.h"

namespace
{
// Takes 3 * 32 = 96 bits, the figure TIsMonsterDropEntry::kMinBits counts for its position.
template <class A> void Vector(A& a, float (&v)[3])
{
    for (float& f : v)
        a.Float(f);
}

// The id width doubles as the smallest entry size, since an entry is nothing but its id.
template <class A>
void IDs(A& a, std::vector<int>& v, int iCountBits, int iIDBits, int iMax, const char* pName)
{
    TCtList(a, v, iCountBits, iIDBits, iMax, pName, [iIDBits](auto& a, int& iID) { a.Int(iID, iIDBits); });
}

// The sender sends a negative space id as 0.
template <class A> void SpaceID(A& a, int& iSpaceID)
{
    if constexpr (!A::kReading)
        if (iSpaceID < 0)
            iSpaceID = 0;
    a.Int(iSpaceID, 10);
}
} // namespace

template <class A> void TIsQueryItemsResultFields::Fields(A& a)
{
    // The records are added one by one below, so older ones would otherwise stay in the map.
    if constexpr (A::kReading)
        m_Items.clear();
    a.Int(m_iResult, 4);
    a.Int(m_iContainerID, 32);
    a.Int(m_iContainerKind, 4);
    if constexpr (A::kReading)
    {
        // The kind is judged only once it has really been read; a stream that failed earlier must
        // not be logged as a refused kind.
        if (!a.Good())
            return;
        if (!IsAcceptedKind(m_iContainerKind))
        {
            debug_out << "Error, TIsMsgQueryItemsResult container kind " << m_iContainerKind << " refused\n";
            a.Fail();
            return;
        }
    }
    int iCount = (int)m_Items.size();
    // The 9-bit count reaches 511, the same as kMaxRecords. With at least 188 bits a record, a
    // count of 100 needs 18800 bits.
    if (!a.Count(iCount, 9, TIsItemRecord::kMinBits, kMaxRecords, "TIsMsgQueryItemsResult"))
        return;
    if constexpr (A::kReading)
    {
        // Each record is owned by the container, of its kind.
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            TIsItemRecord record;
            // Set beforehand because Fields without the owner head leaves both untouched.
            record.m_iOwnerOID = m_iContainerID;
            record.m_iLocation = m_iContainerKind;
            record.Fields(a, FALSE);
            // A record cut off midway is not added.
            if (a.Good())
                m_Items.Add(record);
        }
    }
    else
    {
        for (auto& kv : m_Items)
            kv.second.Fields(a, FALSE);
    }
}

// The fixed fields take 113 bits; the option count and the two presence bits add 2 each, which
// makes the 117 of kMinBits. Changing a width here means changing that constant too.
template <class A> void TIsItemUpdateEntry::Fields(A& a)
{
    a.Int(iItemID, 32);
    a.Int(iEnduring, 16);
    a.Int(iUsableCount, 8);
    a.Int(iCount, 11);
    a.Int(iRefine, 4);
    a.Int(iSlotNum, 2);
    a.Int(iOptionLv, 4);
    a.Int(iOptionExp, 32);
    a.Int(iLimitBreakCount, 4);
    OptionList.Fields(a);
    if (a.Good())
        RandValue.Fields(a);
}

template <class A> void TIsUpdateItemFields::Fields(A& a)
{
    TCtList(a, m_vEntries, 8, TIsItemUpdateEntry::kMinBits, kMaxEntries, "TIsMsgUpdateItem",
            [](A& a, TIsItemUpdateEntry& e) { e.Fields(a); });
}

template <class A> void TIsDeleteItemFields::Fields(A& a)
{
    IDs(a, m_vItemIDs, 9, 32, kMaxIDs, "TIsMsgDeleteItem");
}

template <class A> void TIsInsertItemFields::Fields(A& a)
{
    // Without the owner head the records carry neither owner nor container kind, so the receiver
    // has to set both.
    TCtList(a, m_vItems, 9, TIsItemRecord::kMinBits, kMaxEntries, "TIsMsgInsertItem",
            [](A& a, TIsItemRecord& record) { record.Fields(a, FALSE); });
}

template <class A> void TIsDropItemFields::Fields(A& a)
{
    a.Int(m_iGroundItemID, 32);
    a.Int(m_iItemNo, 16);
    a.Int(m_iRefine, 4);
    if (a.Good())
        m_RandValue.Fields(a);
    m_OptionList.Fields(a);
    a.Str(m_sName);
    SpaceID(a, m_iSpaceID);
    Vector(a, m_vSource);
    Vector(a, m_vPos);
    // A 3-bit count holds at most 7, which is kMaxOwners; the ids are 25-bit object ids.
    IDs(a, m_vReservedOwners, 3, 25, kMaxOwners, "TIsMsgDropItem");
    a.Flag(m_bParty);
    a.Float(m_fReserveTime);
}

// Owners and party flag are sent once, ahead of the drops, and apply to all of them. A drop takes
// at least 32 + 16 + 2 + 2 + 10 + 96 = 158 bits.
template <class A> void TIsMonsterDropItemFields::Fields(A& a)
{
    a.Int(m_iMonsterOID, 25);
    IDs(a, m_vReservedOwners, 5, 25, kMaxOwners, "TIsMsgMonsterDropItem owner");
    a.Flag(m_bParty);
    TCtList(a, m_vDrops, 5, TIsMonsterDropEntry::kMinBits, kMaxDrops, "TIsMsgMonsterDropItem",
            [](A& a, TIsMonsterDropEntry& d)
            {
                a.Int(d.iGroundItemID, 32);
                a.Int(d.iItemNo, 16);
                if (a.Good())
                    d.RandValue.Fields(a);
                d.OptionList.Fields(a);
                SpaceID(a, d.iSpaceID);
                Vector(a, d.vPos);
            });
}

// The template bodies are visible only in this source file, so both directions are instantiated
// here; a new Fields defined here needs its own pair, or its users will not link.
template void TIsQueryItemsResultFields::Fields(TCtFieldWriter&);
template void TIsQueryItemsResultFields::Fields(TCtFieldReader&);
template void TIsItemUpdateEntry::Fields(TCtFieldWriter&);
template void TIsItemUpdateEntry::Fields(TCtFieldReader&);
template void TIsUpdateItemFields::Fields(TCtFieldWriter&);
template void TIsUpdateItemFields::Fields(TCtFieldReader&);
template void TIsDeleteItemFields::Fields(TCtFieldWriter&);
template void TIsDeleteItemFields::Fields(TCtFieldReader&);
template void TIsInsertItemFields::Fields(TCtFieldWriter&);
template void TIsInsertItemFields::Fields(TCtFieldReader&);
template void TIsDropItemFields::Fields(TCtFieldWriter&);
template void TIsDropItemFields::Fields(TCtFieldReader&);
template void TIsMonsterDropItemFields::Fields(TCtFieldWriter&);
template void TIsMonsterDropItemFields::Fields(TCtFieldReader&);
