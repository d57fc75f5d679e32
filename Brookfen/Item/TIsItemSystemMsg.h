#pragma once
// The item system's messages with the region server (ids 12162-12192). Only TIsMsgQueryItemsResult is
// bare bits; every other body keeps the stream's typed framing. Object ids take 25 bits, item ids 32,
// item numbers 16, container kinds 4; item records travel without their owner head.
//
// A read fills a fresh copy of the fields and hands it over only when every field was read, so a cut or
// lying message leaves the prototype as it was and the factory drops it with its log line. List counts
// are checked against the bits left before any loop.
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <type_traits>
#include <utility>
#include <vector>

// True when F lists its fields once in Fields; the skill messages that share the template still hold a
// Write and a Read.
template <class F, class = void> struct TIsListsFields : std::false_type
{
};
template <class F>
struct TIsListsFields<F, std::void_t<decltype(std::declval<F&>().Fields(std::declval<TCtFieldWriter&>()))>>
    : std::true_type
{
};

// F's fields go out as they stand and are read into a fresh F, handed over only when whole.
template <class T, class F, int ID, int MAXSIZE = 128, BOOL PLAIN = FALSE>
class TIsItemMsgT : public GUtMsgT<T, ID, MAXSIZE>, public F
{
  public:
    void SerializeTo(GUtStream* pStream) override
    {
        if constexpr (TIsListsFields<F>::value)
            TCtWriteFields<F>(*this, pStream, PLAIN);
        else
        {
            TCtFieldWriter w(pStream, PLAIN);
            F::Write(w);
        }
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        if constexpr (TIsListsFields<F>::value)
            return TCtReadFieldsFresh<F>(*this, pStream, PLAIN);
        else
        {
            TCtFieldReader r(pStream, PLAIN);
            F fresh;
            fresh.Read(r);
            if (!r.Good())
                return FALSE;
            static_cast<F&>(*this) = std::move(fresh);
            return TRUE;
        }
    }
};

struct TIsNoFields
{
    template <class A> void Fields(A&) {}
};

// Column, row and page, 4 bits each.
template <class A> void TIsPlaceFields(A& a, int& iColumn, int& iRow, int& iPage)
{
    a.Int(iColumn, 4);
    a.Int(iRow, 4);
    a.Int(iPage, 4);
}

struct TIsQueryItemsFields
{
    int m_iContainerID = 0; // -1 (32 one bits) for the mall storage
    int m_iContainerKind = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iContainerID, 32);
        a.Int(m_iContainerKind, 4);
    }
};

struct TIsQueryItemsResultFields
{
    enum
    {
        kMaxRecords = 511,
    };
    int m_iResult = 0; // 0 = success
    int m_iContainerID = 0;
    int m_iContainerKind = 0;
    TIsItemMap m_Items; // each record owned by the container, of its kind
    // A container kind other than 0 to 7 and 10 is refused with a log line.
    template <class A> void Fields(A& a);
    static bool IsAcceptedKind(int iKind) { return (iKind >= 0 && iKind <= 7) || iKind == 10; }
};

struct TIsMoveItemFields
{
    int m_iItemID = 0;
    int m_iContainerKind = 0;
    int m_iColumn = 0;
    int m_iRow = 0;
    int m_iPage = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, 32);
        a.Int(m_iContainerKind, 4);
        TIsPlaceFields(a, m_iColumn, m_iRow, m_iPage);
    }
};

// The changeable fields of one held record.
struct TIsItemUpdateEntry
{
    enum
    {
        kMinBits = 117,
    };
    int iItemID = 0;
    int iEnduring = 0;
    int iUsableCount = 0;
    int iCount = 0;
    int iRefine = 0;
    int iSlotNum = 0;
    int iOptionLv = 0;
    int iOptionExp = 0;
    int iLimitBreakCount = 0;
    TIsItemOptionList OptionList;
    TIsRandValue RandValue;
    template <class A> void Fields(A& a);
};

struct TIsUpdateItemFields
{
    enum
    {
        kMaxEntries = 255,
    };
    std::vector<TIsItemUpdateEntry> m_vEntries;
    template <class A> void Fields(A& a);
};

struct TIsDeleteItemFields
{
    enum
    {
        kMaxIDs = 511,
    };
    std::vector<int> m_vItemIDs;
    template <class A> void Fields(A& a);
};

struct TIsChangeOwnerFields
{
    int m_iItemID = 0;
    int m_iNewOwnerID = 0;
    int m_iContainerKind = 0;
    int m_iColumn = 0;
    int m_iRow = 0;
    int m_iPage = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, 32);
        a.Int(m_iNewOwnerID, 32);
        a.Int(m_iContainerKind, 4);
        TIsPlaceFields(a, m_iColumn, m_iRow, m_iPage);
    }
};

struct TIsInsertItemFields
{
    enum
    {
        kMaxEntries = 511,
    };
    // Records without their owner head; the receiver names the owner.
    std::vector<TIsItemRecord> m_vItems;
    template <class A> void Fields(A& a);
};

struct TIsDropItemFields
{
    enum
    {
        kMaxOwners = 7,
    };
    int m_iGroundItemID = 0; // 0 makes the receiver ignore the message
    int m_iItemNo = 0;
    int m_iRefine = 0;
    TIsRandValue m_RandValue;
    TIsItemOptionList m_OptionList;
    GUtString m_sName;              // maker name
    int m_iSpaceID = 0;             // a negative id goes out as 0
    float m_vSource[3] = {0, 0, 0}; // all 0: placed at once, no flight
    float m_vPos[3] = {0, 0, 0};
    std::vector<int> m_vReservedOwners;
    BOOL m_bParty = FALSE;    // the first reserved owner is a party id
    float m_fReserveTime = 0; // seconds
    template <class A> void Fields(A& a);
};

struct TIsGrabItemFields
{
    int m_iGroundItemID = 0;
    template <class A> void Fields(A& a) { a.Int(m_iGroundItemID, 32); }
};

struct TIsGrabItemResultFields
{
    GUtString m_sItemName;
    int m_iCount = 0; // 0: the pick-up failed
    template <class A> void Fields(A& a)
    {
        a.Str(m_sItemName);
        a.Int(m_iCount, 11);
    }
};

struct TIsSplitItemFields
{
    int m_iItemID = 0;
    int m_iTargetOwnerID = 0;
    int m_iContainerKind = 0;
    int m_iCount = 0;
    int m_iColumn = 0;
    int m_iRow = 0;
    int m_iPage = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, 32);
        a.Int(m_iTargetOwnerID, 32);
        a.Int(m_iContainerKind, 4);
        a.Int(m_iCount, 11);
        TIsPlaceFields(a, m_iColumn, m_iRow, m_iPage);
    }
};

struct TIsItemIDFields
{
    int m_iItemID = 0;
    template <class A> void Fields(A& a) { a.Int(m_iItemID, 32); }
};

struct TIsUseItemResultFields
{
    int m_iResult = 0; // 0 = success
    int m_iUseKind = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 8);
        a.Int(m_iUseKind, 32);
    }
};

struct TIsCloseContainerFields
{
    int m_iContainerID = 0;
    template <class A> void Fields(A& a) { a.Int(m_iContainerID, 32); }
};

struct TIsMonsterDropEntry
{
    enum
    {
        kMinBits = 32 + 16 + TIsRandValue::kMinBits + TIsItemOptionList::kMinBits + 10 + 96,
    };
    int iGroundItemID = 0;
    int iItemNo = 0;
    TIsRandValue RandValue;
    TIsItemOptionList OptionList;
    int iSpaceID = 0; // a negative id goes out as 0
    float vPos[3] = {0, 0, 0};
};

struct TIsMonsterDropItemFields
{
    enum
    {
        kMaxOwners = 31,
        kMaxDrops = 31,
    };
    int m_iMonsterOID = 0;
    std::vector<int> m_vReservedOwners; // for every drop of the message
    BOOL m_bParty = FALSE;
    std::vector<TIsMonsterDropEntry> m_vDrops;
    template <class A> void Fields(A& a);
};

struct TIsItemCountFields
{
    int m_iItemID = 0;
    int m_iCount = 0; // the sender lowers it to the item's stack count
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, 32);
        a.Int(m_iCount, 11);
    }
};

struct TIsManipulateItemFailFields
{
    int m_iItemID = 0;
    int m_iOwnerID = 0; // where the client holds the item
    int m_iContainerKind = 0;
    int m_iOtherOwnerID = 0; // where the operation aimed
    int m_iOtherContainerKind = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, 32);
        a.Int(m_iOwnerID, 25);
        a.Int(m_iContainerKind, 4);
        a.Int(m_iOtherOwnerID, 25);
        a.Int(m_iOtherContainerKind, 4);
    }
};

struct TIsItemCodeResultFields
{
    GUtString m_sItemName;
    int m_iCount = 0; // 0 or less: failed
    template <class A> void Fields(A& a)
    {
        a.Str(m_sItemName);
        a.Int(m_iCount, 32);
    }
};

struct TIsAskMountingOptionFields
{
    int m_iOID = 0;
    int m_iTargetItemID = 0;
    TIsItemOptionList m_OptionList; // the option item as one entry
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iTargetItemID, 32);
        m_OptionList.Fields(a);
    }
};

struct TIsAskRemovalOptionFields
{
    int m_iOID = 0;
    int m_iItemID = 0;
    int m_iOptionID = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iItemID, 32);
        a.Int(m_iOptionID, 32);
    }
};

struct TIsAskLimitBreakOptionFields
{
    int m_iOID = 0;
    int m_iItemID = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iItemID, 32);
    }
};

struct TIsAskAddRemainderOptionLifeFields
{
    int m_iOID = 0;
    int m_iOptionID = 0;
    int m_iItemID = 0;
    int m_iItemNo = 0; // the item the request uses
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iOptionID, 32);
        a.Int(m_iItemID, 32);
        a.Int(m_iItemNo, 16);
    }
};

struct TIsResultOptionFields
{
    int m_iResult = 0;
    template <class A> void Fields(A& a) { a.Int(m_iResult, 8); }
};

class TIsMsgTest : public TIsItemMsgT<TIsMsgTest, TIsNoFields, 12162>
{
};
class TIsMsgQueryItems : public TIsItemMsgT<TIsMsgQueryItems, TIsQueryItemsFields, 12163>
{
};
class TIsMsgQueryItemsResult
    : public TIsItemMsgT<TIsMsgQueryItemsResult, TIsQueryItemsResultFields, 12164, 32768, TRUE>
{
};
class TIsMsgMoveItem : public TIsItemMsgT<TIsMsgMoveItem, TIsMoveItemFields, 12165>
{
};
class TIsMsgUpdateItem : public TIsItemMsgT<TIsMsgUpdateItem, TIsUpdateItemFields, 12166, 32768>
{
};
class TIsMsgDeleteItem : public TIsItemMsgT<TIsMsgDeleteItem, TIsDeleteItemFields, 12167, 2880>
{
};
class TIsMsgChangeOwner : public TIsItemMsgT<TIsMsgChangeOwner, TIsChangeOwnerFields, 12168>
{
};
class TIsMsgInsertItem : public TIsItemMsgT<TIsMsgInsertItem, TIsInsertItemFields, 12169, 32768>
{
};
class TIsMsgDropItem : public TIsItemMsgT<TIsMsgDropItem, TIsDropItemFields, 12170, 2048>
{
};
class TIsMsgGrabItem : public TIsItemMsgT<TIsMsgGrabItem, TIsGrabItemFields, 12171>
{
};
class TIsMsgGrabItemResult : public TIsItemMsgT<TIsMsgGrabItemResult, TIsGrabItemResultFields, 12172>
{
};
class TIsMsgSplitItem : public TIsItemMsgT<TIsMsgSplitItem, TIsSplitItemFields, 12173>
{
};
class TIsMsgOpenBank : public TIsItemMsgT<TIsMsgOpenBank, TIsNoFields, 12174>
{
};
class TIsMsgUseItem : public TIsItemMsgT<TIsMsgUseItem, TIsItemIDFields, 12175>
{
};
class TIsMsgUseItemResult : public TIsItemMsgT<TIsMsgUseItemResult, TIsUseItemResultFields, 12176>
{
};
class TIsMsgCloseContainer : public TIsItemMsgT<TIsMsgCloseContainer, TIsCloseContainerFields, 12178>
{
};
class TIsMsgMonsterDropItem : public TIsItemMsgT<TIsMsgMonsterDropItem, TIsMonsterDropItemFields, 12180, 4096>
{
};
class TIsMsgAskDropItem : public TIsItemMsgT<TIsMsgAskDropItem, TIsItemCountFields, 12181>
{
};
class TIsMsgDeleteGroundItem : public TIsItemMsgT<TIsMsgDeleteGroundItem, TIsGrabItemFields, 12182>
{
};
class TIsMsgManipulateItemFail
    : public TIsItemMsgT<TIsMsgManipulateItemFail, TIsManipulateItemFailFields, 12184>
{
};
class TIsMsgDestroyItem : public TIsItemMsgT<TIsMsgDestroyItem, TIsItemCountFields, 12185>
{
};
class TIsMsgItemCodeResult : public TIsItemMsgT<TIsMsgItemCodeResult, TIsItemCodeResultFields, 12186>
{
};
class TIsMsgAskMountingOption : public TIsItemMsgT<TIsMsgAskMountingOption, TIsAskMountingOptionFields, 12187>
{
};
class TIsMsgAskRemovalOption : public TIsItemMsgT<TIsMsgAskRemovalOption, TIsAskRemovalOptionFields, 12188>
{
};
class TIsMsgAskLimitBreakOption
    : public TIsItemMsgT<TIsMsgAskLimitBreakOption, TIsAskLimitBreakOptionFields, 12189>
{
};
class TIsMsgAskAddRemainderOptionLife
    : public TIsItemMsgT<TIsMsgAskAddRemainderOptionLife, TIsAskAddRemainderOptionLifeFields, 12190>
{
};
class TIsMsgResultOption : public TIsItemMsgT<TIsMsgResultOption, TIsResultOptionFields, 12191>
{
};
class TIsMsgOpenAccountBankResult : public TIsItemMsgT<TIsMsgOpenAccountBankResult, TIsNoFields, 12192>
{
};
