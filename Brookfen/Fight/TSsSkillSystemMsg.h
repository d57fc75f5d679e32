#pragma once
// The life-skill system's messages with the region server (ids 12809-12836). Every body keeps the
// stream's typed framing. Player object ids take 25 bits, skill ids 15, skill levels 7, item ids 32;
// shop offers carry their item record with its owner head.
//
// A read fills a fresh copy of the fields and hands it over only when every field was read (see
// TIsItemMsgT), so a cut or lying message leaves the prototype as it was; list counts are checked
// against the bits left before any loop.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <map>
#include <vector>

class GUtSerializableFactory;

// One offer of a player shop.
struct TSsShopItem
{
    enum
    {
        kMinBits = TIsItemRecord::kMinBits + TIsItemRecord::kOwnerHeadBits + 11 + 32 + 2,
    };
    TIsItemRecord m_Item;
    int m_iCount = 0; // offered or wanted
    int m_iPrice = 0; // of one item
    int m_iExtra = 0; // 0 from the client
    void Write(TCtFieldWriter& w) const;
    void Read(TCtFieldReader& r);
};
typedef std::vector<TSsShopItem> TSsShopItemList;

// One entry of the own repair shop: which held skill repairs, at what level and price.
struct TSsRepairShopEntry
{
    int m_iSlot = 0; // skill slot index
    int m_iLevel = 0;
    int m_iPrice = 0;
};

// A repair shop's price for an item part (-1: every part) at an item level.
struct TSsRepairShopPrice
{
    int m_iItemPart = -1;
    int m_iPrice = 0;
};
// Keyed by item level; equal levels are kept in order.
typedef std::multimap<int, TSsRepairShopPrice> TSsRepairShopPrices;

struct TSsSkillIDFields
{
    int m_iSkillID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsMakeItemFields
{
    int m_iSkillID = 0;
    int m_iLevel = 0;
    int m_iItemNo = 0;
    int m_iCount = 0; // asked for; in an answer made, 0 for a failure
    int m_iItemID = 0;
    int m_iRoom = 1; // 0 in an answer: the backpack had no room
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsRepairItemFields
{
    int m_iSkillID = 0; // in an answer non-zero when repaired
    int m_iLevel = 0;
    int m_iItemID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsRefineItemFields
{
    int m_iItemID = 0; // in an answer non-zero when refined
    int m_iRefineValue = 0;
    int m_iSupport1 = 0;
    int m_iSupport2 = 0;
    int m_iSupport3 = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsOpenUIFields
{
    int m_iValue = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

// The own sell or buy shop; the count width differs between the two.
template <int COUNT_BITS> struct TSsOpenShopFields
{
    int m_iSkillID = 0;
    int m_iLevel = 0;
    GUtString m_sShopName;
    TSsShopItemList m_Items;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsOwnerFields
{
    int m_iOwnerOID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsShopListingFields
{
    int m_iOwnerOID = 0;
    GUtString m_sShopName;
    BOOL m_bSellShop = FALSE;
    BOOL m_bPermitted = FALSE; // FALSE: the listing is refused
    TSsShopItemList m_Items;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsTradeFields
{
    int m_iOwnerOID = 0;
    int m_iItemID = 0;
    int m_iCount = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

template <int RESULT_BITS> struct TSsTradeResultFields
{
    GUtString m_sItemName;
    int m_iCount = 0;
    int m_iResult = 0;
    void Write(TCtFieldWriter& w)
    {
        w.Str(m_sItemName);
        w.Int(m_iCount, 11);
        w.Int(m_iResult, RESULT_BITS);
    }
    void Read(TCtFieldReader& r)
    {
        r.Str(m_sItemName);
        r.Int(m_iCount, 11);
        r.Int(m_iResult, RESULT_BITS);
    }
};

template <int COUNT_BITS> struct TSsOwnerNoticeFields
{
    GUtString m_sItemName; // empty: no notice
    int m_iCount = 0;
    void Write(TCtFieldWriter& w)
    {
        w.Str(m_sItemName);
        w.Int(m_iCount, COUNT_BITS);
    }
    void Read(TCtFieldReader& r)
    {
        r.Str(m_sItemName);
        r.Int(m_iCount, COUNT_BITS);
    }
};

struct TSsLearnResultFields
{
    int m_iSkillID = 0;
    BOOL m_bLevelUp = FALSE;
    BOOL m_bSuccess = FALSE;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsAskOpenRepairShopFields
{
    enum
    {
        kEntryBits = 5 + 7 + 32,
        kMaxEntries = 31,
    };
    int m_iSkillID = 0;
    int m_iLevel = 0;
    GUtString m_sSign;
    std::vector<TSsRepairShopEntry> m_Entries;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsResultFields3
{
    int m_iResult = 0; // 0: the shop is open
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsRepairShopInfoFields
{
    enum
    {
        kEntryBits = 3 + 9 + 32,
        kMaxEntries = 127,
    };
    int m_iOwnerOID = 0;
    TSsRepairShopPrices m_Prices;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsRepairInShopFields
{
    int m_iOwnerOID = 0;
    int m_iItemID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsRepairInShopResFields
{
    int m_iItemID = 0;
    int m_iResult = 0; // 0: repaired
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsGMLoadTableFields
{
    GUtString m_sFileName;
    BOOL m_bFullPath = FALSE; // FALSE: the name is relative to the table folder
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct TSsNpcRepairItemFields
{
    int m_iRepairClass = 0; // in an answer 0 when the repair failed
    int m_iItemID = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

// clang-format off
class TSsMsgLearn : public TIsItemMsgT<TSsMsgLearn, TSsSkillIDFields, 12809> {};
class TSsMsgForget : public TIsItemMsgT<TSsMsgForget, TSsSkillIDFields, 12810> {};
class TSsMsgMakeItem : public TIsItemMsgT<TSsMsgMakeItem, TSsMakeItemFields, 12811> {};
class TSsMsgRepairItem : public TIsItemMsgT<TSsMsgRepairItem, TSsRepairItemFields, 12812> {};
class TSsMsgRefineItem : public TIsItemMsgT<TSsMsgRefineItem, TSsRefineItemFields, 12813> {};
class TSsMsgOpenRefineItemUI : public TIsItemMsgT<TSsMsgOpenRefineItemUI, TSsOpenUIFields, 12814> {};
class TSsMsgOpenSellShop : public TIsItemMsgT<TSsMsgOpenSellShop, TSsOpenShopFields<32>, 12815, 2048> {};
class TSsMsgGetShopItems : public TIsItemMsgT<TSsMsgGetShopItems, TSsOwnerFields, 12816> {};
class TSsMsgGetShopItemsResult : public TIsItemMsgT<TSsMsgGetShopItemsResult, TSsShopListingFields, 12817, 4096> {};
class TSsMsgCloseShop : public TIsItemMsgT<TSsMsgCloseShop, TIsNoFields, 12818> {};
class TSsMsgBuy : public TIsItemMsgT<TSsMsgBuy, TSsTradeFields, 12819> {};
class TSsMsgBuyResult : public TIsItemMsgT<TSsMsgBuyResult, TSsTradeResultFields<2>, 12820> {};
class TSsMsgOpenBuyShop : public TIsItemMsgT<TSsMsgOpenBuyShop, TSsOpenShopFields<9>, 12821, 4096> {};
class TSsMsgSell : public TIsItemMsgT<TSsMsgSell, TSsTradeFields, 12822> {};
class TSsMsgSellResult : public TIsItemMsgT<TSsMsgSellResult, TSsTradeResultFields<6>, 12823> {};
// Its counters are those of the learn request's template instance with this id.
class TSsMsgLearnResult : public TIsItemMsgT<TSsMsgLearnResult, TSsLearnResultFields, 12824> {};
class TSsMsgAskOpenRepairShop : public TIsItemMsgT<TSsMsgAskOpenRepairShop, TSsAskOpenRepairShopFields, 12825, 256> {};
class TSsMsgAskOpenRepairShopRes : public TIsItemMsgT<TSsMsgAskOpenRepairShopRes, TSsResultFields3, 12826> {};
class TSsMsgRepairShopInfo : public TIsItemMsgT<TSsMsgRepairShopInfo, TSsRepairShopInfoFields, 12828, 256> {};
class TSsMsgRepairInShop : public TIsItemMsgT<TSsMsgRepairInShop, TSsRepairInShopFields, 12829> {};
class TSsMsgRepairInShopRes : public TIsItemMsgT<TSsMsgRepairInShopRes, TSsRepairInShopResFields, 12830> {};
class TSsMsgGMLoadTable : public TIsItemMsgT<TSsMsgGMLoadTable, TSsGMLoadTableFields, 12831> {};
class TSsMsgOpenRepairItemUI : public TIsItemMsgT<TSsMsgOpenRepairItemUI, TSsOpenUIFields, 12832> {};
class TSsMsgNpcRepairItem : public TIsItemMsgT<TSsMsgNpcRepairItem, TSsNpcRepairItemFields, 12833> {};
class TSsMsgOpenLimitOverUI : public TIsItemMsgT<TSsMsgOpenLimitOverUI, TIsNoFields, 12834> {};
class TSsMsgBoughtResult : public TIsItemMsgT<TSsMsgBoughtResult, TSsOwnerNoticeFields<32>, 12835> {};
class TSsMsgSoldResult : public TIsItemMsgT<TSsMsgSoldResult, TSsOwnerNoticeFields<11>, 12836> {};
// clang-format on

// The bytes the message takes with its type id, at most: what a sender compares with GetMaxSize before
// writing, so a long sign or too many offers are refused instead of overflowing the write stream.
int TSsNeededBytes(const TSsOpenShopFields<32>& fields);
int TSsNeededBytes(const TSsOpenShopFields<9>& fields);
int TSsNeededBytes(const TSsAskOpenRepairShopFields& fields);
template <class M> bool TSsFitsItsClass(const M& msg)
{
    return TSsNeededBytes(msg) <= msg.GetMaxSize();
}

// Registers one factory entry for each of the eighteen messages the client receives.
void TSsRegisterSkillMsgs(GUtSerializableFactory& factory);
