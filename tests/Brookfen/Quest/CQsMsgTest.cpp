/*
 * Pins the wire layout of the quest messages bit by bit, in both directions. Expected payloads are
 * packed by hand, field by field with explicit widths, and either compared with what
 * WriteLinkPayload produces or handed to ReadLinkPayload. The last test is driven by a table
 * instead: AllCases wraps message classes as RoundTripCase entries, and one loop writes each,
 * reads it back and compares the bytes. The same loop then feeds shortened copies to a factory
 * filled by RegisterAll, which has to answer null and log the drop. A new message class therefore
 * needs an entry in both AllCases and RegisterAll.
 */
#include "Brookfen/Quest/CQsMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/DebugLogFile.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quest;

namespace
{
typedef std::vector<unsigned char> Bytes;

// Appends a time in 34 bits: 8 + 4 + 5 + 5 + 6 + 6. The year is counted from 1900, so 110 stands
// for 2010 and 8 bits reach 255, and months start at 0. The week day has no place on the wire.
// Returns the packer so that calls can be chained.
BitPacker& PutTime(BitPacker& p, int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
{
    return p.PutTypedInt(iYear, 8)
        .PutTypedInt(iMonth, 4)
        .PutTypedInt(iDay, 5)
        .PutTypedInt(iHour, 5)
        .PutTypedInt(iMinute, 6)
        .PutTypedInt(iSecond, 6);
}
} // namespace

// Packing has no separators or field names, so order and width are the whole contract. A field
// moved or resized on one side shifts every bit after it, which is why the comparison is made on
// complete payloads.
TEST(CQsMsgTest, RequestsWriteTheFieldTableInTypedFraming)
{
    CQsMsgAcceptQuestRequest accept;
    accept.SetQuestID(1001);
    accept.SetProviderData(1200042);
    EXPECT_EQ(BitPacker().PutTypeID(14097).PutTypedInt(1001, 32).PutTypedInt(1200042, 32).LinkPayload(),
              WriteLinkPayload(accept));

    // The value is signed in the message but packed as 32 raw bits, so -1 is expected as
    // 0xFFFFFFFF. The negative case shows that the sign survives as two's complement and is not
    // clamped.
    struct AbandonCase
    {
        int iValue;
    } aAbandon[] = {{0}, {3}, {-1}};
    for (const AbandonCase& c : aAbandon)
    {
        CQsMsgAbandonQuestRequest abandon;
        abandon.SetQuestID(1001);
        abandon.SetAbandonValue(c.iValue);
        EXPECT_EQ(BitPacker()
                      .PutTypeID(14099)
                      .PutTypedInt(1001, 32)
                      .PutTypedInt((uint32_t)c.iValue, 32)
                      .LinkPayload(),
                  WriteLinkPayload(abandon))
            << c.iValue;
    }

    // No choice, the first reward and the largest index the 4 bits hold.
    struct FinishCase
    {
        int iIndex; // -1: no choice set
        // The choice travels as index + 1, which leaves 0 free to mean that nothing was chosen.
        // Index 0 becomes 1, and index 14 becomes 15, the largest value 4 bits can carry.
        uint32_t uWire;
    } aFinish[] = {{-1, 0}, {0, 1}, {14, 15}};
    for (const FinishCase& c : aFinish)
    {
        CQsMsgFinishQuestRequest finish;
        finish.SetQuestID(1001);
        finish.SetTakerData(1200043);
        // For -1 the setter is not called at all, so this case covers the message's initial state
        // and not a stored -1.
        if (c.iIndex >= 0)
            finish.SetRewardChoice(c.iIndex);
        // The choice sits between the quest id and the taker data, although the message is filled
        // in another order. The wire follows the field table, not the order of the setter calls.
        EXPECT_EQ(BitPacker()
                      .PutTypeID(14101)
                      .PutTypedInt(1001, 32)
                      .PutTypedInt(c.uWire, 4)
                      .PutTypedInt(1200043, 32)
                      .LinkPayload(),
                  WriteLinkPayload(finish))
            << c.iIndex;
    }
}

// A response begins with result 1, so one whose result was never filled in differs from one that
// carries result 0.
TEST(CQsMsgTest, ResponsesStartAtResultOneAndReadTheirFields)
{
    EXPECT_EQ(1, CQsMsgAcceptQuestResponse().m_iResult);
    EXPECT_EQ(1, CQsMsgAbandonQuestResponse().m_iResult);
    EXPECT_EQ(1, CQsMsgFinishQuestResponse().m_iResult);
    EXPECT_EQ(0, CQsMsgAbandonQuestResponse().m_iReason);
    EXPECT_EQ(128, CQsMsgAcceptQuestResponse().GetMaxSize());
    EXPECT_STREQ("<no-name>", CQsMsgAcceptQuestResponse().GetName());

    // The incoming values are the reverse of the defaults: result goes from 1 to 0 and reason from
    // 0 to 1. A field that was skipped, or swapped with its neighbour, would fail one of the
    // checks below.
    CQsMsgAbandonQuestResponse abandon;
    ASSERT_TRUE(ReadLinkPayload(abandon, BitPacker()
                                             .PutTypeID(14100)
                                             .PutTypedInt(1001, 32)
                                             .PutTypedInt(0, 32)
                                             .PutTypedInt(1, 32)
                                             .LinkPayload()));
    EXPECT_EQ(1001, abandon.m_iQuestID);
    EXPECT_EQ(0, abandon.m_iResult);
    EXPECT_EQ(1, abandon.m_iReason);
}

// Records are kept as a list, so two entries with the same quest id both survive and stay in wire
// order. The map messages treat repeats differently.
TEST(CQsMsgTest, SetRecordKeepsRepeatsAndTimesAreYearsSince1900)
{
    BitPacker p;
    // The record count takes 5 bits. Each record then takes 104: quest id 32, check 3, action 3,
    // data 32 and time 34.
    p.PutTypeID(14109).PutTypedInt(2, 5);
    p.PutTypedInt(1001, 32).PutTypedInt(1, 3).PutTypedInt(1, 3).PutTypedInt(77, 32);
    PutTime(p, 110, 0, 15, 13, 30, 59);
    // Check and action differ here, 2 and 4, so that exchanging the two 3-bit fields would be
    // noticed. The first record has 1 in both and could not show it. The all-ones data word has to
    // come back as the signed value -1.
    p.PutTypedInt(1001, 32).PutTypedInt(2, 3).PutTypedInt(4, 3).PutTypedInt(0xFFFFFFFFu, 32);
    PutTime(p, 111, 11, 31, 23, 59, 0);
    CQsBkMsgSetQuestRecord msg;
    ASSERT_TRUE(ReadLinkPayload(msg, p.LinkPayload()));
    ASSERT_EQ(2u, msg.m_vRecords.size());
    EXPECT_EQ(1001, msg.m_vRecords[0].m_iQuestID);
    EXPECT_EQ(77, msg.m_vRecords[0].m_iData);
    EXPECT_EQ(110 + 1900, msg.m_vRecords[0].m_Time.iYear + 1900);
    EXPECT_EQ(0, msg.m_vRecords[0].m_Time.iMonth);
    EXPECT_EQ(15, msg.m_vRecords[0].m_Time.iDay);
    EXPECT_EQ(13, msg.m_vRecords[0].m_Time.iHour);
    EXPECT_EQ(30, msg.m_vRecords[0].m_Time.iMinute);
    EXPECT_EQ(59, msg.m_vRecords[0].m_Time.iSecond);
    EXPECT_EQ(1001, msg.m_vRecords[1].m_iQuestID);
    EXPECT_EQ(2, msg.m_vRecords[1].m_iCheck);
    EXPECT_EQ(4, msg.m_vRecords[1].m_iAction);
    EXPECT_EQ(-1, msg.m_vRecords[1].m_iData);
    EXPECT_EQ(11, msg.m_vRecords[1].m_Time.iMonth);
    // Writing the message again must give the identical payload, which also covers the fields not
    // compared one by one above.
    EXPECT_EQ(p.LinkPayload(), WriteLinkPayload(msg));
}

// Where entries land in a map, the first one for a key wins and later ones are read past without
// effect. The reader still has to consume the repeats in full, or the entries behind them would
// start at the wrong bit.
TEST(CQsMsgTest, MapsKeepTheFirstEntryOfARepeatedKey)
{
    // Quest 1001 twice, and counter 3 twice within the first.
    BitPacker counters;
    // The layout is nested: a 5-bit quest count, then for each quest its id, a 5-bit counter count
    // and pairs of a 5-bit counter id and a 16-bit value.
    counters.PutTypeID(14106).PutTypedInt(2, 5);
    counters.PutTypedInt(1001, 32)
        .PutTypedInt(2, 5)
        .PutTypedInt(3, 5)
        .PutTypedInt(7, 16)
        .PutTypedInt(3, 5)
        .PutTypedInt(8, 16);
    // The repeated quest brings a counter the first entry lacks. It is not merged in: the quest
    // still has one counter afterwards.
    counters.PutTypedInt(1001, 32).PutTypedInt(1, 5).PutTypedInt(4, 5).PutTypedInt(65535, 16);
    CQsBkMsgSetQuestCounter set;
    ASSERT_TRUE(ReadLinkPayload(set, counters.LinkPayload()));
    // The size is checked before the map is indexed, because operator[] adds a missing key and
    // would hide an absent quest.
    ASSERT_EQ(1u, set.m_mapCounters.size());
    ASSERT_EQ(1u, set.m_mapCounters[1001].size());
    EXPECT_EQ(7, set.m_mapCounters[1001][3]);

    BitPacker achievements;
    // Three entries are announced with quest 5 in the first and the last, so two remain and quest
    // 5 keeps count 2 instead of 9. The count 65535 fills its 16 bits and must not turn negative.
    achievements.PutTypeID(14115).PutTypedInt(3, 16);
    achievements.PutTypedInt(5, 32).PutTypedInt(2, 16);
    achievements.PutTypedInt(4, 32).PutTypedInt(65535, 16);
    achievements.PutTypedInt(5, 32).PutTypedInt(9, 16);
    CQsBkMsgSetQuestAchievement ach;
    ASSERT_TRUE(ReadLinkPayload(ach, achievements.LinkPayload()));
    ASSERT_EQ(2u, ach.m_mapAchievements.size());
    EXPECT_EQ(2u, ach.m_mapAchievements[5]);
    EXPECT_EQ(65535u, ach.m_mapAchievements[4]);

    CQsBkMsgUpdateQuestClose close;
    // The set is filled beforehand to show that a successful read replaces the old content. A
    // count of zero therefore empties it.
    close.m_setQuests = {1, 2};
    ASSERT_TRUE(ReadLinkPayload(close, BitPacker().PutTypeID(14117).PutTypedInt(0, 16).LinkPayload()));
    EXPECT_TRUE(close.m_setQuests.empty());

    // A message without fields is still sent, as its type id alone.
    CQsBkMsgCleanUpQuestAchievement clean;
    EXPECT_EQ(BitPacker().PutTypeID(14116).LinkPayload(), WriteLinkPayload(clean));
}

// A period takes 101 bits: quest id 32, two times of 34 each and a one-bit flag. The list in front
// of them is counted in 8 bits.
TEST(CQsMsgTest, PeriodMessagesCarryTwoTimesAndAFlag)
{
    BitPacker p;
    p.PutTypeID(14123).PutTypedInt(2, 8);
    for (int i = 0; i < 2; ++i)
    {
        // The loop index goes into both the id and the flag, so the second entry reads 2001 with
        // flag 1 and cannot be mistaken for the first.
        p.PutTypedInt(2000 + i, 32);
        PutTime(p, 126, 6, 1, 8, 0, 0);
        PutTime(p, 126, 6, 2, 20, 30, 0);
        p.PutTypedInt(i, 1);
    }
    CQsMsgUpdateNDramaPeriod msg;
    ASSERT_TRUE(ReadLinkPayload(msg, p.LinkPayload()));
    ASSERT_EQ(2u, msg.m_vPeriods.size());
    EXPECT_EQ(2001, msg.m_vPeriods[1].m_iQuestID);
    EXPECT_EQ(1, msg.m_vPeriods[1].m_bPeriodFlag);
    EXPECT_EQ(126, msg.m_vPeriods[1].m_StartTime.iYear);
    EXPECT_EQ(2, msg.m_vPeriods[1].m_EndTime.iDay);
    EXPECT_EQ(30, msg.m_vPeriods[1].m_EndTime.iMinute);
    // The week day is not transmitted, so a time that was read has 0 there whatever day its date
    // falls on.
    EXPECT_EQ(0, msg.m_vPeriods[1].m_EndTime.iWeekDay);
    EXPECT_EQ(p.LinkPayload(), WriteLinkPayload(msg));

    BitPacker t;
    t.PutTypeID(14120);
    PutTime(t, 110, 1, 28, 23, 59, 58);
    CQsMsgUpdateClientTimer timer;
    ASSERT_TRUE(ReadLinkPayload(timer, t.LinkPayload()));
    EXPECT_EQ(110, timer.m_Time.iYear);
    EXPECT_EQ(1, timer.m_Time.iMonth);
    EXPECT_EQ(58, timer.m_Time.iSecond);
}

// A failed read must leave the message as it was. The count is compared with the data that is
// really there before the old content is given up.
TEST(CQsMsgTest, ACountBeyondItsDataIsRefusedAndThePrototypeKept)
{
    DebugLogFile log;
    CQsBkMsgUpdateQuestClose close;
    close.m_setQuests = {42};
    // 65535 ids announced, one sent.
    EXPECT_FALSE(ReadLinkPayload(
        close, BitPacker().PutTypeID(14117).PutTypedInt(65535, 16).PutTypedInt(7, 32).LinkPayload()));
    // The set holds neither the 7 that did arrive nor is it empty, so nothing of the refused list
    // was applied.
    EXPECT_EQ(std::set<int>({42}), close.m_setQuests);
    EXPECT_NE(std::string::npos,
              log.Text().find("CQsBkMsgUpdateQuestClose list count 65535 exceeds its data"));
}

namespace
{
// Hides the message class behind two functions, so that unrelated classes can share one vector and
// one loop.
struct RoundTripCase
{
    int iID;
    int iMaxSize;
    // Builds a freshly filled message on each call and returns its payload.
    std::function<Bytes()> write;
    // Reads the first argument into a new message and writes that into the second. Answers false
    // when the read fails, and the second argument is then left untouched.
    std::function<bool(const Bytes&, Bytes&)> readAndWrite;
};

// Adds the case for one message class. M has to be named at the call, since it cannot be deduced
// from a lambda passed as a std::function. The fill function is captured by copy because the
// stored case outlives this call.
template <class M> void Case(std::vector<RoundTripCase>& cases, std::function<void(M&)> fill)
{
    cases.push_back({M::GetStaticTypeID(), M().GetMaxSize(),
                     [fill]
                     {
                         M m;
                         fill(m);
                         return WriteLinkPayload(m);
                     },
                     [](const Bytes& in, Bytes& out)
                     {
                         // Starts from a default message, so anything that matches afterwards must
                         // have come through the bytes.
                         M back;
                         if (!ReadLinkPayload(back, in))
                             return false;
                         out = WriteLinkPayload(back);
                         return true;
                     }});
}

// Gives times near the top of their ranges: December, day 31, 23:59. The shift moves the year up
// and the second down, so a start and an end time differ; shift 3 gives year 113 and second 55. A
// shift above 58 would make the second negative.
SQuestTime SampleTime(int iShift)
{
    SQuestTime t;
    t.iYear = 110 + iShift;
    t.iMonth = 11;
    t.iDay = 31;
    t.iHour = 23;
    t.iMinute = 59;
    t.iSecond = 58 - iShift;
    return t;
}

template <class M> void Add(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<M>);
}

// The factory finds a class by its type id, so a class tested through Construct must be entered
// here first.
void RegisterAll(GUtSerializableFactory& f)
{
    Add<CQsMsgAcceptQuestRequest>(f);
    Add<CQsMsgAcceptQuestResponse>(f);
    Add<CQsMsgAbandonQuestRequest>(f);
    Add<CQsMsgAbandonQuestResponse>(f);
    Add<CQsMsgFinishQuestRequest>(f);
    Add<CQsMsgFinishQuestResponse>(f);
    Add<CQsBkMsgSetQuestCounter>(f);
    Add<CQsBkMsgUpdateQuestCounter>(f);
    Add<CQsBkMsgRemoveQuestCounter>(f);
    Add<CQsBkMsgSetQuestRecord>(f);
    Add<CQsBkMsgUpdateQuestRecord>(f);
    Add<CQsBkMsgRemoveQuestRecord>(f);
    Add<CQsBkMsgAddQuestAchievement>(f);
    Add<CQsBkMsgRemoveQuestAchievement>(f);
    Add<CQsBkMsgUpdateQuestAchievement>(f);
    Add<CQsBkMsgSetQuestAchievement>(f);
    Add<CQsBkMsgCleanUpQuestAchievement>(f);
    Add<CQsBkMsgUpdateQuestClose>(f);
    Add<CQsBkMsgAddQuestClose>(f);
    Add<CQsBkMsgRemoveQuestClose>(f);
    Add<CQsMsgUpdateClientTimer>(f);
    Add<CQsMsgUpdateEventDramaTimer>(f);
    Add<CQsMsgUpdateNDramaPeriod>(f);
}

// Values are chosen to differ from the defaults or to sit at the edge of a field, because a field
// left at its default would compare equal even if it were never sent.
std::vector<RoundTripCase> AllCases()
{
    std::vector<RoundTripCase> c;
    Case<CQsMsgAcceptQuestRequest>(c,
                                   [](CQsMsgAcceptQuestRequest& m)
                                   {
                                       m.SetQuestID(1001);
                                       m.SetProviderData(1200042);
                                   });
    Case<CQsMsgAcceptQuestResponse>(c, [](CQsMsgAcceptQuestResponse& m) { m.m_iResult = 20; });
    Case<CQsMsgAbandonQuestRequest>(c, [](CQsMsgAbandonQuestRequest& m) { m.SetAbandonValue(5); });
    Case<CQsMsgAbandonQuestResponse>(c, [](CQsMsgAbandonQuestResponse& m) { m.m_iReason = 2; });
    Case<CQsMsgFinishQuestRequest>(c, [](CQsMsgFinishQuestRequest& m) { m.SetRewardChoice(3); });
    Case<CQsMsgFinishQuestResponse>(c, [](CQsMsgFinishQuestResponse& m) { m.m_iResult = 19; });
    Case<CQsBkMsgSetQuestCounter>(c,
                                  [](CQsBkMsgSetQuestCounter& m)
                                  {
                                      m.m_mapCounters[1001][0] = 5;
                                      // Counter 31 and value 65535 are the largest that 5 and 16
                                      // bits hold.
                                      m.m_mapCounters[1001][31] = 65535;
                                      // Indexing alone creates quest 7 with no counters, which
                                      // covers an inner list of length zero.
                                      m.m_mapCounters[7];
                                  });
    Case<CQsBkMsgUpdateQuestCounter>(c,
                                     [](CQsBkMsgUpdateQuestCounter& m)
                                     {
                                         m.m_iQuestID = 9;
                                         m.m_iCounterID = 31;
                                         // Lies above 32767, so treating it as a signed 16-bit
                                         // number would change it.
                                         m.m_iValue = 40000;
                                     });
    Case<CQsBkMsgRemoveQuestCounter>(c, [](CQsBkMsgRemoveQuestCounter& m) { m.m_iQuestID = 9; });
    Case<CQsBkMsgSetQuestRecord>(c,
                                 [](CQsBkMsgSetQuestRecord& m)
                                 {
                                     SQsRecordEntry e;
                                     e.m_iQuestID = 1001;
                                     e.m_iCheck = 7;
                                     e.m_Time = SQsMsgTime::FromQuestTime(SampleTime(0));
                                     m.m_vRecords.push_back(e);
                                 });
    Case<CQsBkMsgUpdateQuestRecord>(c,
                                    [](CQsBkMsgUpdateQuestRecord& m)
                                    {
                                        m.m_iQuestID = 1001;
                                        m.m_iCheck = 2;
                                        m.m_iAction = 3;
                                        m.m_iData = -5;
                                        m.m_Time = SQsMsgTime::FromQuestTime(SampleTime(1));
                                    });
    Case<CQsBkMsgRemoveQuestRecord>(c, [](CQsBkMsgRemoveQuestRecord& m) { m.m_iQuestID = 3; });
    Case<CQsBkMsgAddQuestAchievement>(c, [](CQsBkMsgAddQuestAchievement& m) { m.m_uCount = 65535; });
    Case<CQsBkMsgRemoveQuestAchievement>(c, [](CQsBkMsgRemoveQuestAchievement& m) { m.m_iQuestID = 4; });
    Case<CQsBkMsgUpdateQuestAchievement>(c, [](CQsBkMsgUpdateQuestAchievement& m) { m.m_uCount = 2; });
    Case<CQsBkMsgSetQuestAchievement>(c, [](CQsBkMsgSetQuestAchievement& m) { m.m_mapAchievements[8] = 3; });
    Case<CQsBkMsgCleanUpQuestAchievement>(c, [](CQsBkMsgCleanUpQuestAchievement&) {});
    Case<CQsBkMsgUpdateQuestClose>(c, [](CQsBkMsgUpdateQuestClose& m) { m.m_setQuests = {1, 2, 3}; });
    Case<CQsBkMsgAddQuestClose>(c, [](CQsBkMsgAddQuestClose& m) { m.m_iQuestID = 11; });
    Case<CQsBkMsgRemoveQuestClose>(c, [](CQsBkMsgRemoveQuestClose& m) { m.m_iQuestID = 12; });
    Case<CQsMsgUpdateClientTimer>(c, [](CQsMsgUpdateClientTimer& m) { m.m_Time = SampleTime(2); });
    Case<CQsMsgUpdateEventDramaTimer>(c,
                                      [](CQsMsgUpdateEventDramaTimer& m)
                                      {
                                          m.m_iQuestID = 2000;
                                          m.m_StartTime = SQsMsgTime::FromQuestTime(SampleTime(0));
                                          m.m_EndTime = SQsMsgTime::FromQuestTime(SampleTime(3));
                                          m.m_bPeriodFlag = 1;
                                      });
    Case<CQsMsgUpdateNDramaPeriod>(c,
                                   [](CQsMsgUpdateNDramaPeriod& m)
                                   {
                                       SQsDramaPeriod p;
                                       p.m_iQuestID = 2000;
                                       p.m_StartTime = SampleTime(1);
                                       p.m_EndTime = SampleTime(4);
                                       p.m_bPeriodFlag = 1;
                                       m.m_vPeriods.push_back(p);
                                       // The same period is added twice on purpose: the list has
                                       // to keep repeats.
                                       m.m_vPeriods.push_back(p);
                                   });
    return c;
}
} // namespace

TEST(CQsMsgTest, EveryClassRoundTripsAndEveryCutIsDroppedWithALogLine)
{
    const std::vector<RoundTripCase> cases = AllCases();
    // Guards the table itself, since a class missing from it would otherwise go untested without
    // any failure.
    ASSERT_EQ(23u, cases.size());
    GUtSerializableFactory factory;
    RegisterAll(factory);
    // Maximum sizes of the messages that carry lists, by type id. An id not found here is expected
    // to report 128.
    const std::map<int, int> kSizes = {
        {14106, 2048}, {14109, 1024}, {14115, 2048}, {14117, 32768}, {14123, 2048}};
    for (const RoundTripCase& c : cases)
    {
        EXPECT_EQ(kSizes.count(c.iID) ? kSizes.at(c.iID) : 128, c.iMaxSize) << c.iID;
        const Bytes bytes = c.write();
        Bytes again;
        ASSERT_TRUE(c.readAndWrite(bytes, again)) << c.iID;
        // Comparing payloads avoids the need for an equality operator on each message class. A
        // field that is written but not read back shows up as a difference.
        EXPECT_EQ(bytes, again) << c.iID;
        // The type id alone is 28 bits; every cut after it is a message whose fields cannot be read.
        DebugLogFile log;
        // Four bytes are the shortest cut that still holds the whole type id, so the factory knows
        // the class and fails on its fields. A message that is nothing but its type id has no such
        // cut, and the loop does not run for it.
        for (size_t n = 4; n < bytes.size(); ++n)
        {
            std::vector<char> cut(bytes.begin(), bytes.begin() + n);
            GUtMemoryStream in(cut.data(), (int)cut.size());
            EXPECT_EQ(nullptr, factory.Construct(&in, FALSE)) << c.iID << " cut to " << n;
        }
        const std::string sText = log.Text();
        const std::string sLine = "msg " + std::to_string(c.iID) + " dropped";
        size_t uLines = 0;
        for (size_t pos = sText.find(sLine); pos != std::string::npos; pos = sText.find(sLine, pos + 1))
            ++uLines;
        // Each cut must log exactly one line. An accept request has 28 + 32 + 32 = 92 bits, or 12
        // bytes, so it is cut to 4 through 11 bytes and 8 lines are expected. The log is opened
        // anew for each case, which keeps the counts apart.
        EXPECT_EQ(bytes.size() - 4, uLines) << c.iID;
    }
}
