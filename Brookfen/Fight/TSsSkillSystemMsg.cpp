#include "Brookfen/Fight/TSsSkillSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <climits>

void TSsShopItem::Write(TCtFieldWriter& w) const
{
    m_Item.Write(w, TRUE);
    w.Int(m_iCount, 11);
    w.Int(m_iPrice, 32);
    w.Int(m_iExtra, 2);
}

void TSsShopItem::Read(TCtFieldReader& r)
{
    m_Item.Read(r, TRUE);
    r.Int(m_iCount, 11);
    r.Int(m_iPrice, 32);
    r.Int(m_iExtra, 2);
}

namespace
{
void WriteOffers(TCtFieldWriter& w, const TSsShopItemList& items, int iCountBits)
{
    w.Int((int)items.size(), iCountBits);
    for (const TSsShopItem& item : items)
        item.Write(w);
}

void ReadOffers(TCtFieldReader& r, TSsShopItemList& items, int iCountBits, const char* pName)
{
    items.clear();
    int iCount = 0;
    const int iMax = iCountBits >= 31 ? INT_MAX : (1 << iCountBits) - 1;
    if (!r.Count(iCount, iCountBits, TSsShopItem::kMinBits, iMax, pName))
        return;
    items.reserve(iCount);
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TSsShopItem item;
        item.Read(r);
        items.push_back(std::move(item));
    }
}
} // namespace

void TSsSkillIDFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iSkillID, 15);
}

void TSsSkillIDFields::Read(TCtFieldReader& r)
{
    r.Int(m_iSkillID, 15);
}

void TSsMakeItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iSkillID, 15);
    w.Int(m_iLevel, 7);
    w.Int(m_iItemNo, 16);
    w.Int(m_iCount, 19);
    w.Int(m_iItemID, 32);
    w.Int(m_iRoom, 19);
}

void TSsMakeItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iSkillID, 15);
    r.Int(m_iLevel, 7);
    r.Int(m_iItemNo, 16);
    r.Int(m_iCount, 19);
    r.Int(m_iItemID, 32);
    r.Int(m_iRoom, 19);
}

void TSsRepairItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iSkillID, 15);
    w.Int(m_iLevel, 7);
    w.Int(m_iItemID, 32);
}

void TSsRepairItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iSkillID, 15);
    r.Int(m_iLevel, 7);
    r.Int(m_iItemID, 32);
}

void TSsRefineItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemID, 32);
    w.Int(m_iRefineValue, 8);
    w.Int(m_iSupport1, 16);
    w.Int(m_iSupport2, 16);
    w.Int(m_iSupport3, 16);
}

void TSsRefineItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 32);
    r.Int(m_iRefineValue, 8);
    r.Int(m_iSupport1, 16);
    r.Int(m_iSupport2, 16);
    r.Int(m_iSupport3, 16);
}

void TSsOpenUIFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iValue, 8);
}

void TSsOpenUIFields::Read(TCtFieldReader& r)
{
    r.Int(m_iValue, 8);
}

template <int COUNT_BITS> void TSsOpenShopFields<COUNT_BITS>::Write(TCtFieldWriter& w)
{
    w.Int(m_iSkillID, 15);
    w.Int(m_iLevel, 7);
    w.Str(m_sShopName);
    WriteOffers(w, m_Items, COUNT_BITS);
}

template <int COUNT_BITS> void TSsOpenShopFields<COUNT_BITS>::Read(TCtFieldReader& r)
{
    m_Items.clear();
    r.Int(m_iSkillID, 15);
    r.Int(m_iLevel, 7);
    r.Str(m_sShopName);
    if (r.Good())
        ReadOffers(r, m_Items, COUNT_BITS, "shop offer");
}

template struct TSsOpenShopFields<32>;
template struct TSsOpenShopFields<9>;

void TSsOwnerFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOwnerOID, 25);
}

void TSsOwnerFields::Read(TCtFieldReader& r)
{
    r.Int(m_iOwnerOID, 25);
}

void TSsShopListingFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOwnerOID, 25);
    w.Str(m_sShopName);
    w.Flag(m_bSellShop);
    w.Flag(m_bPermitted);
    WriteOffers(w, m_Items, 9);
}

void TSsShopListingFields::Read(TCtFieldReader& r)
{
    m_Items.clear();
    r.Int(m_iOwnerOID, 25);
    r.Str(m_sShopName);
    r.Flag(m_bSellShop);
    r.Flag(m_bPermitted);
    if (r.Good())
        ReadOffers(r, m_Items, 9, "shop listing");
}

void TSsTradeFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOwnerOID, 25);
    w.Int(m_iItemID, 32);
    w.Int(m_iCount, 11);
}

void TSsTradeFields::Read(TCtFieldReader& r)
{
    r.Int(m_iOwnerOID, 25);
    r.Int(m_iItemID, 32);
    r.Int(m_iCount, 11);
}

void TSsLearnResultFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iSkillID, 15);
    w.Flag(m_bLevelUp);
    w.Flag(m_bSuccess);
}

void TSsLearnResultFields::Read(TCtFieldReader& r)
{
    r.Int(m_iSkillID, 15);
    r.Flag(m_bLevelUp);
    r.Flag(m_bSuccess);
}

void TSsAskOpenRepairShopFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iSkillID, 15);
    w.Int(m_iLevel, 7);
    w.Str(m_sSign);
    w.Int((int)m_Entries.size(), 5);
    for (const TSsRepairShopEntry& e : m_Entries)
    {
        w.Int(e.m_iSlot, 5);
        w.Int(e.m_iLevel, 7);
        w.Int(e.m_iPrice, 32);
    }
}

void TSsAskOpenRepairShopFields::Read(TCtFieldReader& r)
{
    m_Entries.clear();
    r.Int(m_iSkillID, 15);
    r.Int(m_iLevel, 7);
    r.Str(m_sSign);
    int iCount = 0;
    if (!r.Good() || !r.Count(iCount, 5, kEntryBits, kMaxEntries, "repair shop entry"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TSsRepairShopEntry e;
        r.Int(e.m_iSlot, 5);
        r.Int(e.m_iLevel, 7);
        r.Int(e.m_iPrice, 32);
        m_Entries.push_back(e);
    }
}

void TSsResultFields3::Write(TCtFieldWriter& w)
{
    w.Int(m_iResult, 3);
}

void TSsResultFields3::Read(TCtFieldReader& r)
{
    r.Int(m_iResult, 3);
}

void TSsRepairShopInfoFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOwnerOID, 25);
    w.Int((int)m_Prices.size(), 7);
    for (const auto& entry : m_Prices)
    {
        w.Int(entry.first, 3);
        // Shifted by one so that part -1 (every part) travels as 0.
        w.Int(entry.second.m_iItemPart + 1, 9);
        w.Int(entry.second.m_iPrice, 32);
    }
}

void TSsRepairShopInfoFields::Read(TCtFieldReader& r)
{
    m_Prices.clear();
    r.Int(m_iOwnerOID, 25);
    int iCount = 0;
    if (!r.Good() || !r.Count(iCount, 7, kEntryBits, kMaxEntries, "repair shop price"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        int iLevel = 0, iPart = 0;
        TSsRepairShopPrice price;
        r.Int(iLevel, 3);
        r.Int(iPart, 9);
        r.Int(price.m_iPrice, 32);
        price.m_iItemPart = iPart - 1;
        if (r.Good())
            m_Prices.emplace(iLevel, price);
    }
}

void TSsRepairInShopFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iOwnerOID, 25);
    w.Int(m_iItemID, 32);
}

void TSsRepairInShopFields::Read(TCtFieldReader& r)
{
    r.Int(m_iOwnerOID, 25);
    r.Int(m_iItemID, 32);
}

void TSsRepairInShopResFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iItemID, 32);
    w.Int(m_iResult, 4);
}

void TSsRepairInShopResFields::Read(TCtFieldReader& r)
{
    r.Int(m_iItemID, 32);
    r.Int(m_iResult, 4);
}

void TSsGMLoadTableFields::Write(TCtFieldWriter& w)
{
    w.Str(m_sFileName);
    w.Flag(m_bFullPath);
}

void TSsGMLoadTableFields::Read(TCtFieldReader& r)
{
    r.Str(m_sFileName);
    r.Flag(m_bFullPath);
}

void TSsNpcRepairItemFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iRepairClass, 15);
    w.Int(m_iItemID, 32);
}

void TSsNpcRepairItemFields::Read(TCtFieldReader& r)
{
    r.Int(m_iRepairClass, 15);
    r.Int(m_iItemID, 32);
}

namespace
{
// Upper bounds in typed framing: kind tag, width and end mark around each integer; a string adds its
// length, the alignment before its bytes and its NUL; a link stream carrying UTF-8 may grow the text by
// half, so twice its length is counted.
int64_t IntBits(int iBits)
{
    return iBits + 12;
}
int64_t StrBits(const GUtString& s)
{
    return 3 + 11 + 7 + ((int64_t)s.Length() * 2 + 1) * 8 + 3;
}
// A record's bits as its own writer lays it out; records come from received lists, so the scratch
// stream holds any of them.
int64_t OfferBits(const TSsShopItem& item)
{
    GUtMemoryStream s(65536, TRUE);
    TCtFieldWriter w(&s, FALSE);
    item.m_Item.Write(w, TRUE);
    return s.GetBitSize() + IntBits(11) + IntBits(32) + IntBits(2);
}
int Bytes(int64_t iBits)
{
    const int64_t iBytes = (iBits + 7) / 8;
    return iBytes > INT_MAX ? INT_MAX : (int)iBytes;
}
template <int COUNT_BITS> int OpenShopBytes(const TSsOpenShopFields<COUNT_BITS>& f)
{
    // A count that does not fit its field cannot be sent at all.
    if (COUNT_BITS < 31 && f.m_Items.size() >= (size_t)1 << COUNT_BITS)
        return INT_MAX;
    int64_t iBits = IntBits(GUtSerializable::TypeIDBits()) + IntBits(15) + IntBits(7) + StrBits(f.m_sShopName) +
                    IntBits(COUNT_BITS);
    for (const TSsShopItem& item : f.m_Items)
    {
        iBits += OfferBits(item);
        if (iBits > (int64_t)INT_MAX)
            return INT_MAX;
    }
    return Bytes(iBits);
}
} // namespace

int TSsNeededBytes(const TSsOpenShopFields<32>& fields)
{
    return OpenShopBytes(fields);
}

int TSsNeededBytes(const TSsOpenShopFields<9>& fields)
{
    return OpenShopBytes(fields);
}

int TSsNeededBytes(const TSsAskOpenRepairShopFields& f)
{
    if (f.m_Entries.size() > (size_t)TSsAskOpenRepairShopFields::kMaxEntries)
        return INT_MAX;
    return Bytes(IntBits(GUtSerializable::TypeIDBits()) + IntBits(15) + IntBits(7) + StrBits(f.m_sSign) + IntBits(5) +
                 (int64_t)f.m_Entries.size() * (IntBits(5) + IntBits(7) + IntBits(32)));
}

void TSsRegisterSkillMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TSsMsgMakeItem>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgRepairItem>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgRefineItem>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgOpenRefineItemUI>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgGetShopItemsResult>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgCloseShop>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgBuyResult>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgSellResult>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgLearnResult>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgAskOpenRepairShopRes>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgRepairShopInfo>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgRepairInShopRes>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgGMLoadTable>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgOpenRepairItemUI>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgNpcRepairItem>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgOpenLimitOverUI>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgBoughtResult>);
    factory.Register(new GUtSerialFactEntryT<TSsMsgSoldResult>);
}
