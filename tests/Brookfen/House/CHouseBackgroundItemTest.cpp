// A house's background items: entries keyed by the record's 32-bit id, kept in insertion order.
#include "Brookfen/House/CHouseBackgroundItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KLib/Utility/GUtStream.h"

namespace
{
// Returns a new object that the list owns once AddItem returns 1. On a refusal it stays with the
// caller.
CHouseBackgroundItem* Entry(int iID, int iItemNo = 100)
{
    auto* p = new CHouseBackgroundItem;
    p->GetRecord().m_iUniqueID = iID;
    p->GetRecord().m_iItemNo = iItemNo;
    return p;
}

TEST(CHouseBackgroundItemListTest, ARepeatedIdIsRefusedAndRemovalKeepsTheOrder)
{
    CHouseBackgroundItemList list;
    EXPECT_EQ(1, list.AddItem(Entry(7, 1)));
    EXPECT_EQ(1, list.AddItem(Entry(9, 2)));
    // The id is taken already, so the list will not take this one over; the smart pointer frees
    // it.
    std::unique_ptr<CHouseBackgroundItem> pSecond7(Entry(7, 3));
    EXPECT_EQ(0, list.AddItem(pSecond7.get()));
    EXPECT_EQ(2, list.GetCount());
    // The different item numbers tell the entries apart: 1 means that the first entry with id 7
    // was kept.
    EXPECT_EQ(1, list.Find(7)->GetRecord().m_iItemNo);

    EXPECT_EQ(0, list.RemoveItem(8));
    EXPECT_EQ(1, list.RemoveItem(7));
    EXPECT_EQ(1, list.GetCount());
    // Entry 9 moves up from index 1 to 0, so an index held across a removal may point to another
    // entry.
    EXPECT_EQ(0, list.FindIndex(9));
    ASSERT_NE(nullptr, list.Find(9));
    EXPECT_EQ(list.GetAt(0), list.Find(9));
    EXPECT_EQ(nullptr, list.Find(7));
    EXPECT_EQ(nullptr, list.GetAt(1));
    EXPECT_EQ(nullptr, list.GetAt(-1));

    list.Clear();
    EXPECT_EQ(0, list.GetCount());
}

// A miss is reported as the entry count, here 2, and not as -1. The stored -1 widens without its
// sign to 4294967295; with sign extension the last case would match it.
TEST(CHouseBackgroundItemListTest, IdsAreComparedAsUnsigned32BitValuesWidened)
{
    CHouseBackgroundItemList list;
    list.AddItem(Entry(7));
    list.AddItem(Entry(-1)); // 0xFFFFFFFF
    const struct
    {
        uint64_t uID;
        int iIndex;
    } cases[] = {
        {7, 0},
        {4294967303ull, 2}, // 2^32 + 7: never the entry 7
        {4294967295ull, 1},
        {0xFFFFFFFFFFFFFFFFull, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.iIndex, list.FindIndex(c.uID)) << c.uID;
}

TEST(CHouseBackgroundItemTest, TheRecordRoundTripsInTheShortForm)
{
    CHouseBackgroundItem item;
    TIsItemRecord& r = item.GetRecord();
    r.m_iOwnerOID = 77; // not carried
    // The top bit is set, so the id is negative as an int and would show a wrong sign extension.
    r.m_iUniqueID = static_cast<int>(0x89ABCDEFu);
    r.m_iItemNo = 4000;
    r.m_iEnduring = 1234;
    r.m_iUsableCount = 9;
    r.m_iCount = 3;
    r.m_sName = "maker";
    r.m_iRefine = 5;
    r.m_llExpireTime = 86400;
    r.m_RandValue.iPrefixNo = 12;
    r.m_RandValue.iPrefixGrade = 3;
    r.m_iOptionCount = 2;
    r.m_OptionList.Set(11, 500, 3, 77, 2, 9, 1000);

    GUtMemoryStream out(512, TRUE);
    out.DisableTypeCheck();
    item.WriteTo(&out);
    // Short form: no 25 + 4 owner head, so the id is the first 32 bits.
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(out.GetBuffer());
    // The lowest byte comes first: 0x89ABCDEF is written as EF CD AB 89.
    EXPECT_EQ(0xEF, pBytes[0]);
    EXPECT_EQ(0x89, pBytes[3]);

    std::vector<char> buffer(out.GetBuffer(), out.GetBuffer() + 512);
    GUtMemoryStream in(buffer.data(), 512);
    in.DisableTypeCheck();
    CHouseBackgroundItem back;
    ASSERT_TRUE(back.ReadFrom(&in));
    // The buffer is larger than the record, so only equal bit counts prove that the reader
    // consumed just what was written.
    EXPECT_EQ(in.GetBitPosition(), out.GetBitSize());
    const TIsItemRecord& b = back.GetRecord();
    EXPECT_EQ(0u, static_cast<uint32_t>(b.m_iOwnerOID));
    EXPECT_EQ(0x89ABCDEFu, back.GetID());
    EXPECT_EQ(4000, b.m_iItemNo);
    EXPECT_EQ(1234, b.m_iEnduring);
    EXPECT_EQ(9, b.m_iUsableCount);
    EXPECT_EQ(3, b.m_iCount);
    EXPECT_EQ(GUtString("maker"), b.m_sName);
    EXPECT_EQ(5, b.m_iRefine);
    EXPECT_EQ(86400, b.m_llExpireTime);
    EXPECT_EQ(12, b.m_RandValue.iPrefixNo);
    EXPECT_EQ(3, b.m_RandValue.iPrefixGrade);
    // The count is a field of its own and travels apart from the list, which holds one option
    // here.
    EXPECT_EQ(2, b.m_iOptionCount);
    ASSERT_EQ(1, b.m_OptionList.Size());
    EXPECT_EQ(500, b.m_OptionList.GetOptionItemNo(0));

    CHouseBackgroundItem copy(back);
    EXPECT_EQ(back.GetID(), copy.GetID());
    EXPECT_EQ(GUtString("maker"), copy.GetRecord().m_sName);

    // A cut record is reported.
    GUtMemoryStream cut(buffer.data(), 8);
    cut.DisableTypeCheck();
    CHouseBackgroundItem partial;
    // Eight bytes hold the id and 32 more bits, too little for the record, so the read has to
    // fail.
    EXPECT_FALSE(partial.ReadFrom(&cut));
}
} // namespace
