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

#include <utility>
#include <vector>

// F holds the fields with Write (the sender's values) and Read (into a fresh F).
template <class T, class F, int ID, int MAXSIZE = 128, BOOL PLAIN = FALSE>
class TIsItemMsgT : public GUtMsgT<T, ID, MAXSIZE>, public F
{
  public:
    void SerializeTo(GUtStream* pStream) override
    {
        TCtFieldWriter w(pStream, PLAIN);
        F::Write(w);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        TCtFieldReader r(pStream, PLAIN);
        F fresh;
        fresh.Read(r);
        if (!r.Good())
            return FALSE;
        static_cast<F&>(*this) = std::move(fresh);
        return TRUE;
    }
};

struct TIsNoFields
{
    void Write(TCtFieldWriter&) {}
    void Read(TCtFieldReader&) {}
};

struct TIsQueryItemsFields
{
    int m_iContainerID = 0; // -1 (32 one bits) for the mall storage
    int m_iContainerKind = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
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
    void Write(TCtFieldWriter& w);
    // A container kind other than 0 to 7 and 10 is refused with a log line.
    void Read(TCtFieldReader& r);
    static bool IsAcceptedKind(int iKind) { return (iKind >= 0 && iKind <= 7) || iKind == 10; }
};

struct TIsMoveItemFields
{
    int m_iItemID = 0;
    int m_iContainerKind = 0;
    int m_iColumn = 0;
    int m_iRow = 0;
    int m_iPage = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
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
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};

struct TIsUpdateItemFields
{
    enum
    {
        kMaxEntries = 255,
    };
    std::vector<TIsItemUpdateEntry> m_vEntries;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsDeleteItemFields
{
    enum
    {
        kMaxIDs = 511,
    };
    std::vector<int> m_vItemIDs;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsChangeOwnerFields
{
    int m_iItemID = 0;
    int m_iNewOwnerID = 0;
    int m_iContainerKind = 0;
    int m_iColumn = 0;
    int m_iRow = 0;
    int m_iPage = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsInsertItemFields
{
    enum
    {
        kMaxEntries = 511,
    };
    // Records without their owner head; the receiver names the owner.
    std::vector<TIsItemRecord> m_vItems;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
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
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsGrabItemFields
{
    int m_iGroundItemID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsGrabItemResultFields
{
    GUtString m_sItemName;
    int m_iCount = 0; // 0: the pick-up failed
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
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
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsItemIDFields
{
    int m_iItemID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsUseItemResultFields
{
    int m_iResult = 0; // 0 = success
    int m_iUseKind = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsCloseContainerFields
{
    int m_iContainerID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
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
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsItemCountFields
{
    int m_iItemID = 0;
    int m_iCount = 0; // the sender lowers it to the item's stack count
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsManipulateItemFailFields
{
    int m_iItemID = 0;
    int m_iOwnerID = 0; // where the client holds the item
    int m_iContainerKind = 0;
    int m_iOtherOwnerID = 0; // where the operation aimed
    int m_iOtherContainerKind = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsItemCodeResultFields
{
    GUtString m_sItemName;
    int m_iCount = 0; // 0 or less: failed
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsAskMountingOptionFields
{
    int m_iOID = 0;
    int m_iTargetItemID = 0;
    TIsItemOptionList m_OptionList; // the option item as one entry
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsAskRemovalOptionFields
{
    int m_iOID = 0;
    int m_iItemID = 0;
    int m_iOptionID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsAskLimitBreakOptionFields
{
    int m_iOID = 0;
    int m_iItemID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsAskAddRemainderOptionLifeFields
{
    int m_iOID = 0;
    int m_iOptionID = 0;
    int m_iItemID = 0;
    int m_iItemNo = 0; // the item the request uses
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TIsResultOptionFields
{
    int m_iResult = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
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
