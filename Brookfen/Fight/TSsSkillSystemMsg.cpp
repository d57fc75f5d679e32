#include "Brookfen/Fight/TSsSkillSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <climits>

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
    {
        // The writer brings the stream up to date when it ends.
        TCtFieldWriter w(&s, FALSE);
        item.m_Item.Write(w, TRUE);
    }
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
