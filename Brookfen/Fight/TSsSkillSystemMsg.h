#pragma once
// The life-skill system's messages with the region server (ids 12809-12836). Every body keeps the
// stream's typed framing. Player object ids take 25 bits, skill ids 15, skill levels 7, item ids 32;
// shop offers carry their item record with its owner head.
//
// A read fills a fresh copy of the fields and hands it over only when every field was read (see
// TCtFieldsMsgT), so a cut or lying message leaves the prototype as it was; list counts are checked
// against the bits left before any loop.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Client/TCtFieldsMsg.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <climits>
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
    template <class A> void Fields(A& a)
    {
        m_Item.Fields(a, TRUE);
        a.Int(m_iCount, 11);
        a.Int(m_iPrice, 32);
        a.Int(m_iExtra, 2);
    }
};
typedef std::vector<TSsShopItem> TSsShopItemList;

// A shop's offers behind a count of COUNT_BITS.
template <int COUNT_BITS, class A> void TSsOfferFields(A& a, TSsShopItemList& items, const char* pName)
{
    constexpr int kMax = COUNT_BITS >= 31 ? INT_MAX : (1 << COUNT_BITS) - 1;
    TCtList(a, items, COUNT_BITS, TSsShopItem::kMinBits, kMax, pName,
            [](A& a, TSsShopItem& item) { item.Fields(a); });
}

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
    template <class A> void Fields(A& a) { a.Int(m_iSkillID, 15); }
};

struct TSsMakeItemFields
{
    int m_iSkillID = 0;
    int m_iLevel = 0;
    int m_iItemNo = 0;
    int m_iCount = 0; // asked for; in an answer made, 0 for a failure
    int m_iItemID = 0;
    int m_iRoom = 1; // 0 in an answer: the backpack had no room
    template <class A> void Fields(A& a)
    {
        a.Int(m_iSkillID, 15);
        a.Int(m_iLevel, 7);
        a.Int(m_iItemNo, 16);
        a.Int(m_iCount, 19);
        a.Int(m_iItemID, 32);
        a.Int(m_iRoom, 19);
    }
};

struct TSsRepairItemFields
{
    int m_iSkillID = 0; // in an answer non-zero when repaired
    int m_iLevel = 0;
    int m_iItemID = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iSkillID, 15);
        a.Int(m_iLevel, 7);
        a.Int(m_iItemID, 32);
    }
};

struct TSsRefineItemFields
{
    int m_iItemID = 0; // in an answer non-zero when refined
    int m_iRefineValue = 0;
    int m_iSupport1 = 0;
    int m_iSupport2 = 0;
    int m_iSupport3 = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, 32);
        a.Int(m_iRefineValue, 8);
        a.Int(m_iSupport1, 16);
        a.Int(m_iSupport2, 16);
        a.Int(m_iSupport3, 16);
    }
};

struct TSsOpenUIFields
{
    int m_iValue = 0;
    template <class A> void Fields(A& a) { a.Int(m_iValue, 8); }
};

// The own sell or buy shop; the count width differs between the two.
template <int COUNT_BITS> struct TSsOpenShopFields
{
    int m_iSkillID = 0;
    int m_iLevel = 0;
    GUtString m_sShopName;
    TSsShopItemList m_Items;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iSkillID, 15);
        a.Int(m_iLevel, 7);
        a.Str(m_sShopName);
        TSsOfferFields<COUNT_BITS>(a, m_Items, "shop offer");
    }
};

struct TSsOwnerFields
{
    int m_iOwnerOID = 0;
    template <class A> void Fields(A& a) { a.Int(m_iOwnerOID, 25); }
};

struct TSsShopListingFields
{
    int m_iOwnerOID = 0;
    GUtString m_sShopName;
    BOOL m_bSellShop = FALSE;
    BOOL m_bPermitted = FALSE; // FALSE: the listing is refused
    TSsShopItemList m_Items;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOwnerOID, 25);
        a.Str(m_sShopName);
        a.Flag(m_bSellShop);
        a.Flag(m_bPermitted);
        TSsOfferFields<9>(a, m_Items, "shop listing");
    }
};

struct TSsTradeFields
{
    int m_iOwnerOID = 0;
    int m_iItemID = 0;
    int m_iCount = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOwnerOID, 25);
        a.Int(m_iItemID, 32);
        a.Int(m_iCount, 11);
    }
};

template <int RESULT_BITS> struct TSsTradeResultFields
{
    GUtString m_sItemName;
    int m_iCount = 0;
    int m_iResult = 0;
    template <class A> void Fields(A& a)
    {
        a.Str(m_sItemName);
        a.Int(m_iCount, 11);
        a.Int(m_iResult, RESULT_BITS);
    }
};

template <int COUNT_BITS> struct TSsOwnerNoticeFields
{
    GUtString m_sItemName; // empty: no notice
    int m_iCount = 0;
    template <class A> void Fields(A& a)
    {
        a.Str(m_sItemName);
        a.Int(m_iCount, COUNT_BITS);
    }
};

struct TSsLearnResultFields
{
    int m_iSkillID = 0;
    BOOL m_bLevelUp = FALSE;
    BOOL m_bSuccess = FALSE;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iSkillID, 15);
        a.Flag(m_bLevelUp);
        a.Flag(m_bSuccess);
    }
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
    template <class A> void Fields(A& a)
    {
        a.Int(m_iSkillID, 15);
        a.Int(m_iLevel, 7);
        a.Str(m_sSign);
        TCtList(a, m_Entries, 5, kEntryBits, kMaxEntries, "repair shop entry",
                [](auto& a, auto& e)
                {
                    a.Int(e.m_iSlot, 5);
                    a.Int(e.m_iLevel, 7);
                    a.Int(e.m_iPrice, 32);
                });
    }
};

struct TSsResultFields3
{
    int m_iResult = 0; // 0: the shop is open
    template <class A> void Fields(A& a) { a.Int(m_iResult, 3); }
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
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOwnerOID, 25);
        TCtList(a, m_Prices, 7, kEntryBits, kMaxEntries, "repair shop price",
                [](auto& a, auto& entry)
                {
                    // Shifted by one so that part -1 (every part) travels as 0.
                    int iPart = TCtShifted(entry.second.m_iItemPart, 1);
                    a.Int(entry.first, 3);
                    a.Int(iPart, 9);
                    a.Int(entry.second.m_iPrice, 32);
                    if constexpr (std::decay_t<decltype(a)>::kReading)
                        entry.second.m_iItemPart = TCtShifted(iPart, -1);
                });
    }
};

struct TSsRepairInShopFields
{
    int m_iOwnerOID = 0;
    int m_iItemID = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOwnerOID, 25);
        a.Int(m_iItemID, 32);
    }
};

struct TSsRepairInShopResFields
{
    int m_iItemID = 0;
    int m_iResult = 0; // 0: repaired
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, 32);
        a.Int(m_iResult, 4);
    }
};

struct TSsGMLoadTableFields
{
    GUtString m_sFileName;
    BOOL m_bFullPath = FALSE; // FALSE: the name is relative to the table folder
    template <class A> void Fields(A& a)
    {
        a.Str(m_sFileName);
        a.Flag(m_bFullPath);
    }
};

struct TSsNpcRepairItemFields
{
    int m_iRepairClass = 0; // in an answer 0 when the repair failed
    int m_iItemID = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iRepairClass, 15);
        a.Int(m_iItemID, 32);
    }
};

// clang-format off
class TSsMsgLearn : public TCtFieldsMsgT<TSsMsgLearn, TSsSkillIDFields, 12809> {};
class TSsMsgForget : public TCtFieldsMsgT<TSsMsgForget, TSsSkillIDFields, 12810> {};
class TSsMsgMakeItem : public TCtFieldsMsgT<TSsMsgMakeItem, TSsMakeItemFields, 12811> {};
class TSsMsgRepairItem : public TCtFieldsMsgT<TSsMsgRepairItem, TSsRepairItemFields, 12812> {};
class TSsMsgRefineItem : public TCtFieldsMsgT<TSsMsgRefineItem, TSsRefineItemFields, 12813> {};
class TSsMsgOpenRefineItemUI : public TCtFieldsMsgT<TSsMsgOpenRefineItemUI, TSsOpenUIFields, 12814> {};
class TSsMsgOpenSellShop : public TCtFieldsMsgT<TSsMsgOpenSellShop, TSsOpenShopFields<32>, 12815, 2048> {};
class TSsMsgGetShopItems : public TCtFieldsMsgT<TSsMsgGetShopItems, TSsOwnerFields, 12816> {};
class TSsMsgGetShopItemsResult : public TCtFieldsMsgT<TSsMsgGetShopItemsResult, TSsShopListingFields, 12817, 4096> {};
class TSsMsgCloseShop : public TCtFieldsMsgT<TSsMsgCloseShop, TCtNoFields, 12818> {};
class TSsMsgBuy : public TCtFieldsMsgT<TSsMsgBuy, TSsTradeFields, 12819> {};
class TSsMsgBuyResult : public TCtFieldsMsgT<TSsMsgBuyResult, TSsTradeResultFields<2>, 12820> {};
class TSsMsgOpenBuyShop : public TCtFieldsMsgT<TSsMsgOpenBuyShop, TSsOpenShopFields<9>, 12821, 4096> {};
class TSsMsgSell : public TCtFieldsMsgT<TSsMsgSell, TSsTradeFields, 12822> {};
class TSsMsgSellResult : public TCtFieldsMsgT<TSsMsgSellResult, TSsTradeResultFields<6>, 12823> {};
// Its counters are those of the learn request's template instance with this id.
class TSsMsgLearnResult : public TCtFieldsMsgT<TSsMsgLearnResult, TSsLearnResultFields, 12824> {};
class TSsMsgAskOpenRepairShop : public TCtFieldsMsgT<TSsMsgAskOpenRepairShop, TSsAskOpenRepairShopFields, 12825, 256> {};
class TSsMsgAskOpenRepairShopRes : public TCtFieldsMsgT<TSsMsgAskOpenRepairShopRes, TSsResultFields3, 12826> {};
class TSsMsgRepairShopInfo : public TCtFieldsMsgT<TSsMsgRepairShopInfo, TSsRepairShopInfoFields, 12828, 256> {};
class TSsMsgRepairInShop : public TCtFieldsMsgT<TSsMsgRepairInShop, TSsRepairInShopFields, 12829> {};
class TSsMsgRepairInShopRes : public TCtFieldsMsgT<TSsMsgRepairInShopRes, TSsRepairInShopResFields, 12830> {};
class TSsMsgGMLoadTable : public TCtFieldsMsgT<TSsMsgGMLoadTable, TSsGMLoadTableFields, 12831> {};
class TSsMsgOpenRepairItemUI : public TCtFieldsMsgT<TSsMsgOpenRepairItemUI, TSsOpenUIFields, 12832> {};
class TSsMsgNpcRepairItem : public TCtFieldsMsgT<TSsMsgNpcRepairItem, TSsNpcRepairItemFields, 12833> {};
class TSsMsgOpenLimitOverUI : public TCtFieldsMsgT<TSsMsgOpenLimitOverUI, TCtNoFields, 12834> {};
class TSsMsgBoughtResult : public TCtFieldsMsgT<TSsMsgBoughtResult, TSsOwnerNoticeFields<32>, 12835> {};
class TSsMsgSoldResult : public TCtFieldsMsgT<TSsMsgSoldResult, TSsOwnerNoticeFields<11>, 12836> {};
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
