// The house notices about item use, prices, the sale log, background items, the time limit, the lock
// and growth: hand-packed bodies, round trips, cuts and hostile counts.
#include "Brookfen/House/THsHouseSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/DebugLogFile.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Builds a whole payload by hand: the type id, then the body bits. The expected bytes come from
// here and not from the message's own writer, so a mistake shared by reader and writer still
// shows.
Bytes Plain(int iID, const std::function<void(BitPacker&)>& body)
{
    BitPacker p;
    p.PutTypeID(iID);
    body(p);
    return p.LinkPayload();
}

// Reads the bytes, then writes the message back: both must hold.
template <class M> void ExpectReadsAndWritesBack(M& m, const Bytes& bytes)
{
    // A failed read returns from this helper only, so the caller's field checks still run
    // afterwards. The byte compare catches a field that was read correctly but written back at
    // another width or position.
    ASSERT_TRUE(ReadLinkPayload(m, bytes)) << M::GetStaticTypeID();
    EXPECT_EQ(bytes, WriteLinkPayload(m)) << M::GetStaticTypeID();
}

CHouseBackgroundItem BackgroundItem(int iID, int iItemNo)
{
    CHouseBackgroundItem item;
    item.GetRecord().m_iUniqueID = iID;
    item.GetRecord().m_iItemNo = iItemNo;
    item.GetRecord().m_sName = "maker";
    return item;
}
} // namespace

TEST(THsHouseNoticeMsgTest, PlainBodiesMatchTheirHandPackedBits)
{
    THsMsgItemUseStateUpdate use;
    // The body opens with the key: 10 bits of house index, 1 inside bit and 12 bits of item index.
    // 1023, 4095 and 7 fill their fields with ones, so a field taken one bit too narrow gives a
    // wrong number.
    ExpectReadsAndWritesBack(use, Plain(11526, [](BitPacker& p)
                                        { p.Put(1023, 10).Put(1, 1).Put(4095, 12).Put(7, 3).Put(9999999, 32).Put(1, 1); }));
    EXPECT_EQ(1023, use.m_Key.m_iHouseIndex);
    EXPECT_EQ(4095, use.m_Key.m_iItemIndex);
    EXPECT_EQ(7, use.m_iUseState);
    EXPECT_EQ(9999999, use.m_iPrice);
    EXPECT_EQ(1, use.m_iUsageRights);

    // Signed result codes travel biased by 2048: 1032 reads -1016.
    THsMsgItemUseStateUpdateFail fail;
    ExpectReadsAndWritesBack(fail, Plain(11527, [](BitPacker& p) { p.Put(1032, 16); }));
    EXPECT_EQ(-1016, fail.m_iResult);
    THsMsgGetMoneyNotify money;
    // The bias applies to the result alone. The two amounts are plain 32-bit values, so 0xFFFFFFFF
    // reads as -1 and is not shifted by 2048.
    ExpectReadsAndWritesBack(money, Plain(11599, [](BitPacker& p) { p.Put(1032, 16).Put(500, 32).Put(0xFFFFFFFFu, 32); }));
    EXPECT_EQ(-1016, money.m_iResult);
    EXPECT_EQ(500, money.m_iAmount);
    EXPECT_EQ(-1, money.m_iHouseMoney);

    THsMsgQueryRemainChargeTimeRes charge;
    ExpectReadsAndWritesBack(charge, Plain(11589, [](BitPacker& p) { p.Put(5, 10).Put(71, 32); }));
    EXPECT_EQ(5, charge.m_iHouseIndex);
    EXPECT_EQ(71, charge.m_iRemainTime);

    THsMsgHouseItemInfo info;
    // These maxima must come back positive: 65535 from 16 bits, 255 from 8 and 2047 from 11. Sign
    // extension would turn each of them into -1.
    ExpectReadsAndWritesBack(info, Plain(11591, [](BitPacker& p)
                                         { p.Put(3, 10).Put(0, 1).Put(12, 12).Put(65535, 16).Put(255, 8).Put(2047, 11); }));
    EXPECT_EQ(0, info.m_Key.m_iInside);
    EXPECT_EQ(65535, info.m_iEnduring);
    EXPECT_EQ(255, info.m_iUseTimes);
    EXPECT_EQ(2047, info.m_iStackNum);
    EXPECT_EQ(256, info.GetMaxSize());

    THsMsgNotifyBuyItem buy;
    // 60001 lies above 32767, so reading the 16 bits as a signed number would make the item number
    // negative.
    ExpectReadsAndWritesBack(buy, Plain(11593, [](BitPacker& p) { p.Put(60001, 16).Put(3, 11).Put(1500, 32); }));
    EXPECT_EQ(60001, buy.m_iItemNo);
    EXPECT_EQ(3, buy.m_iCount);
    EXPECT_EQ(1500, buy.m_iMoney);

    THsMsgNotifyUseItemCharge used;
    ExpectReadsAndWritesBack(used, Plain(11594, [](BitPacker& p) { p.Put(2, 10).Put(1, 1).Put(9, 12).Put(40, 32); }));
    EXPECT_EQ(40, used.m_iCharge);

    THsMsgNotifyInviteViceOwner invite;
    ExpectReadsAndWritesBack(invite, Plain(11601, [](BitPacker& p) { p.Put(777, 10); }));
    EXPECT_EQ(777, invite.m_iHouseIndex);

    THsMsgQueryItemStackRes stack;
    ExpectReadsAndWritesBack(stack, Plain(11604, [](BitPacker& p) { p.Put(99, 11); }));
    EXPECT_EQ(99, stack.m_iValue);

    THsMsgOpenHouseRgnListUi rgn;
    // A 4-bit count is followed by that many 8-bit regions. With a count of 3, slots 0 to 2 are
    // filled and slot 3 stays 0.
    ExpectReadsAndWritesBack(rgn, Plain(11606, [](BitPacker& p) { p.Put(3, 4).Put(10, 8).Put(0, 8).Put(255, 8); }));
    EXPECT_EQ(3, rgn.m_iCount);
    EXPECT_EQ(255, rgn.m_aRegion[2]);
    EXPECT_EQ(0, rgn.m_aRegion[3]);

    // The id is sent high word first and joined again.
    THsMsgLockBackgroundItem lock;
    // The house index takes 32 bits here, not 10 as in the notices above, so 70000 fits. High word
    // 1 and low word 7 join to 4294967296 + 7 = 4294967303.
    ExpectReadsAndWritesBack(lock, Plain(11614, [](BitPacker& p) { p.Put(70000, 32).Put(1, 32).Put(7, 32).Put(0, 32); }));
    EXPECT_EQ(70000, lock.m_iHouseIndex);
    EXPECT_EQ(4294967303LL, lock.m_Key.m_llKey);
    THsMsgUnlockBackgroundItem unlock;
    ExpectReadsAndWritesBack(unlock, Plain(11616, [](BitPacker& p) { p.Put(1, 32).Put(0, 32).Put(2, 32).Put(5, 32); }));
    EXPECT_EQ(2, unlock.m_Key.m_llKey);
    EXPECT_EQ(5, unlock.m_iResult);

    THsMsgHouseLimitTimeNotice limit;
    // The top bit is set, so the int holds a negative number; the 32 bits must survive unchanged.
    ExpectReadsAndWritesBack(limit, Plain(11622, [](BitPacker& p) { p.Put(0xF0000000u, 32); }));
    EXPECT_EQ((int)0xF0000000u, limit.LimitTime);

    THsMsgAskUpdateHouseResult update;
    ExpectReadsAndWritesBack(update, Plain(11624, [](BitPacker& p) { p.Put(8, 32).Put(4, 32).Put(123456, 32); }));
    EXPECT_EQ(8, update.m_iResult);
    EXPECT_EQ(4, update.m_iHouseIndex);
    EXPECT_EQ(123456, update.LimitTime);

    THsMsgResultChangeUsageRights rights;
    ExpectReadsAndWritesBack(rights, Plain(11634, [](BitPacker& p) { p.Put(1, 10).Put(1, 1).Put(2, 12).Put(1, 1); }));
    EXPECT_EQ(1, rights.m_iUsageRights);
}

TEST(THsHouseNoticeMsgTest, TypedBodiesCarryTheirFramingAndRefusePlainBits)
{
    THsMsgLockGetResult get;
    ExpectReadsAndWritesBack(get, Plain(11626, [](BitPacker& p) { p.PutTypedInt(0, 32).PutTypedInt(3, 32); }));
    EXPECT_EQ(3, get.m_iLockValue);
    THsMsgLockSetResult set;
    ExpectReadsAndWritesBack(set, Plain(11628, [](BitPacker& p) { p.PutTypedInt(0xFFFFFFFFu, 32).PutTypedInt(2, 32); }));
    EXPECT_EQ(-1, set.m_iResult);

    // The growth result comes before the house index.
    THsMsgResultHouseGrowthLvUp growth;
    ExpectReadsAndWritesBack(growth, Plain(11630, [](BitPacker& p) { p.PutTypedInt(0xFFFFFFFFu, 32).PutTypedInt(9, 32); }));
    EXPECT_EQ(-1, growth.m_iResult);
    EXPECT_EQ(9, growth.m_iHouseIndex);
    DebugLogFile log;
    // The body has two 32-bit numbers again, but without the typed framing. The read fails and the
    // message still holds -1 and 9 from the read before, so a refused body leaves the fields
    // untouched.
    EXPECT_FALSE(ReadLinkPayload(growth, Plain(11630, [](BitPacker& p) { p.Put(5, 32).Put(6, 32); })));
    EXPECT_EQ(-1, growth.m_iResult);
    EXPECT_EQ(9, growth.m_iHouseIndex);

    // The durability is held in 16 bits.
    THsMsgResultUseSpecialFurniture special;
    // The first 16-bit value has no check of its own below; it is covered by the write back alone.
    ExpectReadsAndWritesBack(special, Plain(11632, [](BitPacker& p)
                                            {
                                                p.PutTypedInt(1, 16).PutTypedInt(65535, 16).PutTypedInt(0xFFFFFFFEu, 32);
                                                p.PutTypedInt(4, 32).PutTypedInt(300, 32).PutTypedInt(1, 32);
                                            }));
    // 65535 read into a signed 16-bit field becomes -1, whereas m_iEnduring in THsMsgHouseItemInfo
    // keeps 65535 for the same bits.
    EXPECT_EQ(-1, special.m_sEnduring);
    EXPECT_EQ(-2, special.m_iResult);
    EXPECT_EQ(4, special.m_iHouseIndex);
    EXPECT_EQ(300, special.m_iItemIndex);
    EXPECT_EQ(1, special.m_iInside);
}

TEST(THsHouseNoticeMsgTest, TheItemLogIsEmptiedFirstAndHoldsUpTo127Entries)
{
    // One log entry, with the loop index as its key, so the key tells at which place in the list
    // the entry was packed.
    auto entry = [](BitPacker& p, int i)
    { p.Put((uint32_t)i, 25).Put(100, 16).Put(1700000000u, 32).Put(50, 32).PutString("Ann").Put(255, 11); };
    const Bytes full = Plain(11597, [&](BitPacker& p)
                             {
                                 // 127 is the largest number the 7-bit count can hold, so this
                                 // list is as long as the format allows.
                                 p.Put(4, 10).Put(88, 32).Put(1, 1).Put(127, 7);
                                 for (int i = 0; i < 127; ++i)
                                     entry(p, i);
                             });
    THsMsgItemLogRes log;
    EXPECT_EQ(7000, log.GetMaxSize());
    ExpectReadsAndWritesBack(log, full);
    ASSERT_EQ(127u, log.m_vEntries.size());
    EXPECT_EQ(126, log.m_vEntries[126].m_iKey);
    EXPECT_EQ(1700000000, log.m_vEntries[0].m_iTime);
    EXPECT_STREQ("Ann", log.m_vEntries[5].m_sTarget.c_str());
    EXPECT_EQ(255, log.m_vEntries[5].m_iAmount);
    EXPECT_EQ(88, log.m_iHouseMoney);
    EXPECT_EQ(1, log.m_iPage);

    // The same object still holds 127 entries. A count of 0 has to empty the list, or the old
    // entries would be written back and the bytes would differ.
    ExpectReadsAndWritesBack(log, Plain(11597, [](BitPacker& p) { p.Put(4, 10).Put(0, 32).Put(0, 1).Put(0, 7); }));
    EXPECT_TRUE(log.m_vEntries.empty());
}

TEST(THsHouseNoticeMsgTest, BackgroundListsAreReplacedWhole)
{
    THsMsgInitializeBackgroundItems init;
    init.m_iHouseIndex = 70000;
    // The second ID has its top bit set and is compared as an unsigned number below, so its
    // passage through an int must not change the bits.
    init.mBackgroundItems = {BackgroundItem(1, 100), BackgroundItem((int)0x89ABCDEFu, 200)};
    const Bytes two = WriteLinkPayload(init);
    THsMsgAddBackgroundItem add;
    ASSERT_TRUE(ReadLinkPayload(add, Plain(11618, [](BitPacker& p) { p.Put(3, 32).Put(0, 32); })));
    EXPECT_EQ(3, add.m_iHouseIndex);
    EXPECT_TRUE(add.mBackgroundItems.empty());

    THsMsgInitializeBackgroundItems back;
    ExpectReadsAndWritesBack(back, two);
    ASSERT_EQ(2u, back.mBackgroundItems.size());
    EXPECT_EQ(0x89ABCDEFu, back.mBackgroundItems[1].GetID());
    EXPECT_EQ(200, back.mBackgroundItems[1].GetRecord().m_iItemNo);
    // Two items are in the list at this point, so an empty result shows that they were removed and
    // not just that nothing was added.
    ASSERT_TRUE(ReadLinkPayload(back, Plain(11612, [](BitPacker& p) { p.Put(3, 32).Put(0, 32); })));
    EXPECT_TRUE(back.mBackgroundItems.empty());

    // The three lists hand-packed empty read back their bits; a removal list is replaced as well.
    auto empty = [](int iID) { return Plain(iID, [](BitPacker& p) { p.Put(70000, 32).Put(0, 32); }); };
    THsMsgInitializeBackgroundItems init2;
    THsMsgAddBackgroundItem add2;
    THsMsgRemoveBackgroundItem remove;
    // This item is here to be lost: a reader that appended to the list would keep it and fail the
    // empty check at the end.
    remove.mBackgroundItems = {BackgroundItem(9, 1)};
    ExpectReadsAndWritesBack(init2, empty(11612));
    ExpectReadsAndWritesBack(add2, empty(11618));
    ExpectReadsAndWritesBack(remove, empty(11619));
    EXPECT_EQ(70000, remove.m_iHouseIndex);
    EXPECT_TRUE(remove.mBackgroundItems.empty());
}

TEST(THsHouseNoticeMsgTest, HostileCountsAreLoggedAtOnce)
{
    DebugLogFile log;
    // A region count of 15 keeps all 15.
    THsMsgOpenHouseRgnListUi rgn;
    ASSERT_TRUE(ReadLinkPayload(rgn, Plain(11606, [](BitPacker& p)
                                           {
                                               p.Put(15, 4);
                                               for (int i = 1; i <= 15; ++i)
                                                   p.Put((uint32_t)i, 8);
                                           })));
    EXPECT_EQ(15, rgn.m_iCount);
    EXPECT_EQ(15, rgn.m_aRegion[14]);

    // 4294967295 items announced in 512 bytes: refused before anything is made; the old list stays.
    THsMsgAddBackgroundItem add;
    add.mBackgroundItems = {BackgroundItem(5, 1)};
    EXPECT_FALSE(ReadLinkPayload(add, Plain(11618, [](BitPacker& p)
                                            {
                                                p.Put(1, 32).Put(0xFFFFFFFFu, 32);
                                                for (int i = 0; i < 500; ++i)
                                                    p.Put(0, 8);
                                            })));
    ASSERT_EQ(1u, add.mBackgroundItems.size());
    EXPECT_EQ(5u, add.mBackgroundItems[0].GetID());
    // A positive count beyond what the bits hold at the shortest record.
    EXPECT_FALSE(ReadLinkPayload(add, Plain(11618, [](BitPacker& p)
                                            {
                                                // 500 zero bytes are 4000 bits, or about 133 for
                                                // each of 30 items. The shortest record needs more
                                                // than that, so even this small count is refused.
                                                p.Put(1, 32).Put(30, 32);
                                                for (int i = 0; i < 500; ++i)
                                                    p.Put(0, 8);
                                            })));
    EXPECT_EQ(1u, add.mBackgroundItems.size());
    // The log line names THsMsgBackgroundItems, although the message that was read is
    // THsMsgAddBackgroundItem.
    EXPECT_NE(std::string::npos, log.Text().find("THsMsgBackgroundItems list count 30 exceeds"));
}

namespace
{
// Hides the message class behind two functions, so that different classes fit in one list.
// readAndWrite returns false when the read fails and then leaves its output alone.
struct Sample
{
    std::string sName;
    std::function<Bytes()> write;
    std::function<bool(const Bytes&, Bytes&)> readAndWrite;
};

// The caller has to name M, since it cannot be deduced from a generic lambda. Writer and reader
// each make a new M, so a filled field that the reader drops comes back as its default and changes
// the second set of bytes.
template <class M> void Add(std::vector<Sample>& v, std::function<void(M&)> fill)
{
    v.push_back({std::to_string(M::GetStaticTypeID()),
                 [fill]
                 {
                     M m;
                     fill(m);
                     return WriteLinkPayload(m);
                 },
                 [](const Bytes& in, Bytes& out)
                 {
                     M back;
                     if (!ReadLinkPayload(back, in))
                         return false;
                     out = WriteLinkPayload(back);
                     return true;
                 }});
}

THsItemKey Key()
{
    THsItemKey k;
    k.m_iHouseIndex = 1000;
    k.m_iInside = 1;
    k.m_iItemIndex = 4000;
    return k;
}

// Holds one filled message for each notice class. A new notice needs an entry here and a higher
// count in the round-trip test below. Fields that are not set go out with their defaults.
std::vector<Sample> Samples()
{
    std::vector<Sample> v;
    Add<THsMsgItemUseStateUpdate>(v, [](auto& m) { m.m_Key = Key(), m.m_iUseState = 1, m.m_iPrice = 5, m.m_iUsageRights = 1; });
    Add<THsMsgItemUseStateUpdateFail>(v, [](auto& m) { m.m_iResult = -1016; });
    Add<THsMsgQueryRemainChargeTimeRes>(v, [](auto& m) { m.m_iHouseIndex = 3, m.m_iRemainTime = 9; });
    Add<THsMsgHouseItemInfo>(v, [](auto& m) { m.m_Key = Key(), m.m_iEnduring = 7, m.m_iUseTimes = 2, m.m_iStackNum = 3; });
    Add<THsMsgNotifyBuyItem>(v, [](auto& m) { m.m_iItemNo = 9, m.m_iCount = 2, m.m_iMoney = 40; });
    Add<THsMsgNotifyUseItemCharge>(v, [](auto& m) { m.m_Key = Key(), m.m_iCharge = 4; });
    Add<THsMsgItemLogRes>(v, [](auto& m)
                          {
                              m.m_iHouseIndex = 1;
                              m.m_iHouseMoney = 2;
                              // Entry 0 stays at its defaults and entry 1 is filled, so the two
                              // differ and a mix-up in their order changes the bytes.
                              m.m_vEntries.resize(2);
                              m.m_vEntries[1].m_sTarget = "Bo";
                              m.m_vEntries[1].m_iAmount = 3;
                          });
    Add<THsMsgGetMoneyNotify>(v, [](auto& m) { m.m_iResult = -1016, m.m_iAmount = 1, m.m_iHouseMoney = 2; });
    Add<THsMsgNotifyInviteViceOwner>(v, [](auto& m) { m.m_iHouseIndex = 5; });
    Add<THsMsgQueryItemStackRes>(v, [](auto& m) { m.m_iValue = 6; });
    Add<THsMsgOpenHouseRgnListUi>(v, [](auto& m) { m.m_iCount = 2, m.m_aRegion[0] = 1, m.m_aRegion[1] = 2; });
    Add<THsMsgInitializeBackgroundItems>(v, [](auto& m) { m.mBackgroundItems = {BackgroundItem(1, 2)}; });
    Add<THsMsgLockBackgroundItem>(v, [](auto& m) { m.m_Key.m_llKey = 4294967303LL; });
    // -1 sets the bits of both 32-bit halves, so the join must not let the sign of the low half
    // spoil the high one.
    Add<THsMsgUnlockBackgroundItem>(v, [](auto& m) { m.m_Key.m_llKey = -1, m.m_iResult = 1; });
    Add<THsMsgAddBackgroundItem>(v, [](auto& m) { m.mBackgroundItems = {BackgroundItem(1, 2), BackgroundItem(3, 4)}; });
    Add<THsMsgRemoveBackgroundItem>(v, [](auto& m) { m.mBackgroundItems = {BackgroundItem(3, 4)}; });
    Add<THsMsgHouseLimitTimeNotice>(v, [](auto& m) { m.LimitTime = 5; });
    Add<THsMsgAskUpdateHouseResult>(v, [](auto& m) { m.m_iResult = 3, m.m_iHouseIndex = 1, m.LimitTime = 2; });
    Add<THsMsgLockGetResult>(v, [](auto& m) { m.m_iLockValue = 3; });
    Add<THsMsgLockSetResult>(v, [](auto& m) { m.m_iResult = 1, m.m_iLockValue = 3; });
    Add<THsMsgResultHouseGrowthLvUp>(v, [](auto& m) { m.m_iResult = -2, m.m_iHouseIndex = 3; });
    Add<THsMsgResultUseSpecialFurniture>(v, [](auto& m) { m.m_sEnduring = 12, m.m_iResult = 1, m.m_iItemIndex = 4; });
    Add<THsMsgResultChangeUsageRights>(v, [](auto& m) { m.m_Key = Key(), m.m_iUsageRights = 1; });
    return v;
}
} // namespace

TEST(THsHouseNoticeMsgTest, EveryNoticeRoundTripsAndEveryCutFailsAlsoThroughTheFactory)
{
    DebugLogFile log;
    GUtSerializableFactory factory;
    THsRegisterHouseNotices(factory);
    const std::vector<Sample> samples = Samples();
    ASSERT_EQ(23u, samples.size());
    for (const Sample& s : samples)
    {
        const Bytes bytes = s.write();
        Bytes again;
        ASSERT_TRUE(s.readAndWrite(bytes, again)) << s.sName;
        EXPECT_EQ(bytes, again) << s.sName;
        std::vector<char> whole(bytes.begin(), bytes.end());
        GUtMemoryStream in(whole.data(), (int)whole.size());
        // The factory finds the class by the id in the stream. A non-null result shows that the
        // notice was registered and that its body was accepted.
        EXPECT_NE(nullptr, factory.Construct(&in, FALSE)) << s.sName;
        // Tries each proper prefix, from 0 bytes to one byte short. Cuts inside the id must fail
        // too, and losing just the last byte must already be noticed.
        for (size_t n = 0; n < bytes.size(); ++n)
        {
            Bytes cut(bytes.begin(), bytes.begin() + n);
            Bytes unused;
            EXPECT_FALSE(s.readAndWrite(cut, unused)) << s.sName << " cut to " << n;
            std::vector<char> buf(cut.begin(), cut.end());
            // The extra byte is not counted in the length given to the stream. It gives an empty
            // cut a real buffer, since data() of an empty vector may be null.
            buf.push_back(0);
            GUtMemoryStream cutIn(buf.data(), (int)cut.size());
            EXPECT_EQ(nullptr, factory.Construct(&cutIn, FALSE)) << s.sName << " cut to " << n;
        }
    }
}

TEST(THsHouseNoticeMsgTest, TheHouseFactoryHoldsTheSixtyTwoInboundIds)
{
    GUtSerializableFactory factory;
    THsRegisterHouseMessages(factory);
    std::set<int> ids;
    // Probes the 16-bit range one id at a time. Finding 62 ids while the factory counts 62 entries
    // means that no entry lies outside this range. The number equals the 23 notices above plus the
    // 39 replies in the system message test.
    for (int iID = 0; iID < 65536; ++iID)
        if (factory.FindEntry(iID))
            ids.insert(iID);
    EXPECT_EQ(62u, ids.size());
    EXPECT_EQ(62, factory.GetEntryCount());
    // 11554 is a reply and 11594 a notice, so both groups are registered. 11521 is the id of
    // THsMsgAskHouseInit, a request, and must be absent.
    EXPECT_TRUE(ids.count(11554));
    EXPECT_TRUE(ids.count(11594));
    EXPECT_FALSE(ids.count(11521));
    EXPECT_EQ(11519, *ids.begin());
    EXPECT_EQ(11634, *ids.rbegin());
}
