#include "Brookfen/Client/TCtMsgFields.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
// Two counted lists and a trailing field, in bare bits.
struct ListBody
{
    std::vector<int> v;   // 3-bit count, at most 7 entries of 8 bits
    std::map<int, int> m; // 2-bit count, key and value 8 bits each
    int iTail = -1;
    int iMinEntryBits = 8;
    template <class A> void Fields(A& a)
    {
        TCtList(a, v, 3, iMinEntryBits, 7, "v", [](A& a, auto& x) { a.Int(x, 8); });
        TCtList(a, m, 2, 16, 3, "m",
                [](A& a, auto& e)
                {
                    a.Int(e.first, 8);
                    a.Int(e.second, 8);
                });
        a.Int(iTail, 4);
    }
};

// Reads from exactly the packed bytes: the bits left are what the packer wrote, rounded to a byte.
BOOL Read(ListBody& body, const BitPacker& p)
{
    std::vector<char> buffer(p.Bytes().begin(), p.Bytes().end());
    GUtMemoryStream s(buffer.data(), (int)buffer.size());
    return TCtReadFields(body, &s, TRUE);
}
} // namespace

TEST(TCtMsgFieldsTest, TheWriterSendsTheFirstEntriesItsCountSays)
{
    std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::set<int> ids = {30, 10, 20};
    GUtMemoryStream s(64, TRUE);
    {
        // The writer brings the stream up to date when it ends.
        TCtFieldWriter w(&s, TRUE);
        TCtEntries(w, v, 7, [](TCtFieldWriter& a, int i) { a.Int(i, 8); });
        TCtEntries(w, ids, 2, [](TCtFieldWriter& a, int i) { a.Int(i, 8); });
    }
    BitPacker expected;
    for (int i = 1; i <= 7; ++i)
        expected.Put(i, 8);
    expected.Put(10, 8).Put(20, 8);
    ASSERT_EQ(expected.Bits(), s.GetBitSize());
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s.GetBuffer());
    EXPECT_EQ(expected.Bytes(), std::vector<uint8_t>(p, p + expected.Bytes().size()));
}

TEST(TCtMsgFieldsTest, AMapKeepsTheFirstEntryReadForAKey)
{
    BitPacker p;
    p.Put(0, 3).Put(3, 2).Put(5, 8).Put(50, 8).Put(5, 8).Put(51, 8).Put(2, 8).Put(20, 8).Put(4, 4);
    ListBody back;
    ASSERT_TRUE(Read(back, p));
    EXPECT_EQ((std::map<int, int>{{2, 20}, {5, 50}}), back.m);
    EXPECT_EQ(4, back.iTail);
}

TEST(TCtMsgFieldsTest, AFailedListIsClearedOrCutAtItsLastWholeEntryAndLaterFieldsKeepTheirValues)
{
    struct Case
    {
        const char* pName;
        int iMinEntryBits;
        BitPacker bits;
        std::vector<int> kept;
    };
    // Seven entries cannot fit the two bytes left: refused before any is read.
    Case lying{"count past the data", 8, BitPacker().Put(7, 3).Put(1, 8), {}};
    // With no size check the loop runs into the end: the whole first entry stays, the cut second does not.
    Case cut{"entry cut short", 0, BitPacker().Put(2, 3).Put(1, 8).Put(3, 4), {1}};
    for (Case* c : {&lying, &cut})
    {
        ListBody back;
        back.v = {9, 9};
        back.m = {{1, 1}};
        back.iMinEntryBits = c->iMinEntryBits;
        EXPECT_FALSE(Read(back, c->bits)) << c->pName;
        EXPECT_EQ(c->kept, back.v) << c->pName;
        EXPECT_EQ((std::map<int, int>{{1, 1}}), back.m) << c->pName;
        EXPECT_EQ(-1, back.iTail) << c->pName;
    }
}
