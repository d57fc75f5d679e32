// List entries written and read as one piece each against the same lists field by field through the
// stream's own calls: random entries of several shapes in both framings, roomy buffers and buffers that
// end inside the list, reads cut inside the list, counts that say more than the list holds and single
// bits turned over (a checked frame broken inside an entry).
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "support/FieldPassFixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
// The first width of the shape whose widths come at run time, and how many entries more than the list
// holds the writer's count says.
int g_iBits = 7;
int g_iExtra = 0;

// As the benchmark's list entry: 67 bits plain.
struct Numbers
{
    int iId = 0;
    int iAmount = 0;
    int iPrice = 0;
    BOOL bBound = FALSE;
    template <class A> void Fields(A& a)
    {
        a.Int(iId, 32);
        a.Int(iAmount, 10);
        a.Int(iPrice, 24);
        a.Flag(bBound);
    }
};

// Floats of three widths and the other number fields: 106 bits plain, too wide for a piece checked.
struct Floats
{
    float fX = 0;
    float fY = 0;
    float fZ = 0;
    short sKind = 0;
    unsigned int uMask = 0;
    template <class A> void Fields(A& a)
    {
        a.Float(fX);
        a.Float(fY, 20);
        a.Float(fZ, 10);
        a.IntAs(sKind, 12);
        a.UInt(uMask, 32);
    }
};

// 127 bits plain: the widest a piece takes.
struct Wide
{
    int v[6] = {};
    int iLast = 0;
    template <class A> void Fields(A& a)
    {
        for (int& i : v)
            a.Int(i, 20);
        a.Int(iLast, 7);
    }
};

// Widths known only at run time, one of them 0 at times.
struct Runtime
{
    int x = 0;
    int y = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(x, g_iBits);
        a.Int(y, 32 - g_iBits);
    }
};

// A read that refuses a value inside the entry.
struct Checks
{
    int iKind = 0;
    int iValue = 0;
    BOOL b = FALSE;
    template <class A> void Fields(A& a)
    {
        a.Int(iKind, 4);
        if constexpr (A::kReading)
            if (a.Good() && iKind > 12)
                a.Fail();
        a.Int(iValue, 16);
        a.Flag(b);
    }
};

// A text inside the entry: never one piece.
struct Texted
{
    int i = 0;
    GUtString s;
    int j = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(i, 9);
        a.Str(s);
        a.Int(j, 3);
    }
};

struct ByFields
{
    template <class A, class X> void operator()(A& a, X& e) const { e.Fields(a); }
};
struct KeyValue
{
    template <class A, class X> void operator()(A& a, X& kv) const
    {
        a.Int(kv.first, 32);
        a.Int(kv.second, 16);
    }
};

// A head, the counted list and a tail whose first value shows when a read leaves it as it was.
template <class L, class E> struct ListBody
{
    int iHead = 0x15;
    L list;
    int iTail = 0x2A2A2A;
    template <class A> void Fields(A& a)
    {
        a.Int(iHead, 5);
        if constexpr (A::kReading)
            list.clear();
        int iCount = (int)list.size() + (A::kReading ? 0 : g_iExtra);
        if (!a.Count(iCount, 8, 1, 255, "pack test"))
            return;
        TCtEntries(a, list, iCount, E{});
        a.Int(iTail, 24);
    }
    // Up to 40 entries of random field values.
    void Fill(uint32_t uSeed)
    {
        RandomFieldStream random(uSeed);
        const int n = (int)(uSeed * 2654435761u % 41);
        for (int i = 0; i < n; ++i)
        {
            typename TCtListEntryOf<L>::type e{};
            GUtFieldReader r(&random, FALSE);
            E{}(r, e);
            list.insert(list.end(), e);
        }
    }
};

template <class Body, int ID> struct BodyMsg : public GUtMsgT<BodyMsg<Body, ID>, ID, 4096>, public Body
{
    void SerializeTo(GUtStream* pStream) override { TCtWriteFields(static_cast<Body&>(*this), pStream, FALSE); }
    BOOL SerializeFrom(GUtStream* pStream) override { return TCtReadFields(static_cast<Body&>(*this), pStream, FALSE); }
};

struct Tally
{
    int iCases = 0;
    int iReadsOk = 0;
    int iReadsFailed = 0;
};

const int kRoomyBytes = 4096;

// Reads from the bytes of w cut to iBytes, both ways: the same result, position, error and fields.
template <class M> bool ExpectReadsAgree(const FieldPassWrite& w, int iBytes, int iLead, BOOL bChecked,
                                         const std::string& where, Tally& tally)
{
    if (iBytes * 8 < iLead + 1 || iBytes > (int)w.buffer.size())
        return true;
    GUtSerialFactEntryT<M> entry;
    entry.GetPrototype();
    const FieldPassRead a = ReadMessageWay(entry, true, w, iBytes, iLead, bChecked);
    const FieldPassRead b = ReadMessageWay(entry, false, w, iBytes, iLead, bChecked);
    EXPECT_TRUE(a == b) << where << ", read from " << iBytes << " bytes: " << a.bOk << " / " << b.bOk << " to "
                        << a.iPosition << " / " << b.iPosition;
    (a.bOk ? tally.iReadsOk : tally.iReadsFailed)++;
    return a == b;
}

// One shape over many seeds: every write and read both ways must agree.
template <class M> void ExpectShapeAgrees(const char* pShape, Tally& tally)
{
    for (uint32_t uSeed = 1; uSeed <= 48; ++uSeed)
        for (BOOL bChecked : {FALSE, TRUE})
        {
            const std::string where = std::string(pShape) + ", seed " + std::to_string(uSeed) +
                                      (bChecked ? ", checked" : ", plain");
            g_iBits = (int)(uSeed % 33);
            M msg;
            msg.Fill(uSeed);
            const int iLead = (int)(uSeed * 7 % 61);
            const FieldPassWrite w = WriteMessageWay(msg, true, uSeed, kRoomyBytes, iLead, bChecked);
            ASSERT_TRUE(w == WriteMessageWay(msg, false, uSeed, kRoomyBytes, iLead, bChecked)) << where;
            const int iBytes = w.iBitSize / 8 + 1;
            // Buffers that end at the message's end, just after it and inside its list.
            for (int iTight : {iBytes, iBytes + 1, iBytes + 3, iBytes * 3 / 4, iBytes / 2 + 1})
                ASSERT_TRUE(WriteMessageWay(msg, true, uSeed, iTight, iLead, bChecked) ==
                            WriteMessageWay(msg, false, uSeed, iTight, iLead, bChecked))
                    << where << ", " << iTight << " bytes";
            for (int iCut : {iBytes, iBytes - 1, iBytes - 2, iBytes * 3 / 4, iBytes / 2, iLead / 8 + 3})
                if (!ExpectReadsAgree<M>(w, iCut, iLead, bChecked, where, tally))
                    return;
            // A count that says more entries than follow: the reader takes the tail and the bytes after it
            // as entries.
            g_iExtra = 1 + (int)(uSeed % 4);
            const FieldPassWrite liar = WriteMessageWay(msg, true, uSeed, kRoomyBytes, iLead, bChecked);
            const bool bSameLiar = liar == WriteMessageWay(msg, false, uSeed, kRoomyBytes, iLead, bChecked);
            g_iExtra = 0;
            ASSERT_TRUE(bSameLiar) << where << ", a lying count";
            for (int iCut : {liar.iBitSize / 8 + 1, liar.iBitSize / 8 + 9, kRoomyBytes})
                if (!ExpectReadsAgree<M>(liar, iCut, iLead, bChecked, where + ", a lying count", tally))
                    return;
            // One bit turned over inside the list (in a frame, a value or the count).
            std::mt19937 random(uSeed);
            for (int iFlip = 0; iFlip < 6 && w.iBitSize > iLead + 5; ++iFlip)
            {
                FieldPassWrite turned = w;
                const int iBit = iLead + 5 + (int)(random() % (uint32_t)(w.iBitSize - iLead - 5));
                turned.buffer[(size_t)iBit / 8] ^= (char)(1 << (iBit % 8));
                if (!ExpectReadsAgree<M>(turned, iBytes, iLead, bChecked, where + ", bit " + std::to_string(iBit) +
                                                                              " turned over",
                                         tally))
                    return;
            }
            ++tally.iCases;
        }
}
} // namespace

TEST(TCtFieldPackTest, ListEntriesAsOnePieceGiveTheSameBitsAndReadsAsFieldByField)
{
    Tally tally;
    ExpectShapeAgrees<BodyMsg<ListBody<std::vector<Numbers>, ByFields>, 910>>("numbers", tally);
    ExpectShapeAgrees<BodyMsg<ListBody<std::vector<Floats>, ByFields>, 911>>("floats", tally);
    ExpectShapeAgrees<BodyMsg<ListBody<std::vector<Wide>, ByFields>, 912>>("wide", tally);
    ExpectShapeAgrees<BodyMsg<ListBody<std::vector<Runtime>, ByFields>, 913>>("run-time widths", tally);
    ExpectShapeAgrees<BodyMsg<ListBody<std::vector<Checks>, ByFields>, 914>>("checked values", tally);
    ExpectShapeAgrees<BodyMsg<ListBody<std::vector<Texted>, ByFields>, 915>>("texts", tally);
    ExpectShapeAgrees<BodyMsg<ListBody<std::deque<Numbers>, ByFields>, 916>>("numbers in a deque", tally);
    ExpectShapeAgrees<BodyMsg<ListBody<std::map<int, int>, KeyValue>, 917>>("a map", tally);
    EXPECT_EQ(8 * 48 * 2, tally.iCases);
    // Both ends of a read come up often.
    EXPECT_GT(tally.iReadsOk, 1000);
    EXPECT_GT(tally.iReadsFailed, 1000);
}
