// The region's hand-packed send and reply lines against a client system: timed payloads go out after the
// client-ready notice in time order, answers each time their request comes, and no request is taken
// from the roles that record it.
#include "TsRaw.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "TsScenario.h"
#include "support/ChatFixtures.h"
#include "support/DebugLogFile.h"
#include "support/HexText.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

// Drives the raw role by hand: payloads are packed with BitPacker, turned to hex, written into
// scenario lines and parsed. The role built on that scenario gets explicit times through OnPayload
// and Tick, and puts what is due into an out list. That list is delivered to a house system that
// notes the type of each message, so the order of vHandled is the order on the link. The second
// test uses the parser alone and checks refusals and their error texts.
std::string Hex(const BitPacker& p)
{
    return HexText(p.LinkPayload());
}

BitPacker Head(int iID)
{
    BitPacker p;
    p.PutTypeID(iID);
    return p;
}

TsPayload Payload(GUtMsg& msg)
{
    const Bytes p = WriteLinkPayload(msg);
    return TsPayload(p.begin(), p.end());
}

class Houses : public TCtHouseSystem
{
  public:
    using TCtHouseSystem::TCtHouseSystem;
    int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override
    {
        // Noted before the base class runs, so a message it refuses still shows in the order.
        vHandled.push_back(pMsg->GetTypeID());
        return TCtHouseSystem::HandleMsg(pMsg, pSource);
    }
    std::vector<int> vHandled;
};
} // namespace

TEST(TsRawTest, SendsAfterReadyInTimeOrderAndAnswersEveryRequestAgain)
{
    DebugLogFile log;
    TsScenario scenario;
    std::string sError;
    const BitPacker lock = Head(11626).PutTypedInt(0, 32).PutTypedInt(3, 32);
    const BitPacker stack = Head(11604).Put(99, 11);
    const BitPacker regions = Head(11606).Put(1, 4).Put(10, 8);
    // The line for time 30 stands before the one for time 0, so sending in text order would fail
    // the order checks below.
    ASSERT_TRUE(TsParseScenario("send 30 " + Hex(stack) + "\nsend 0 " + Hex(lock) + "\nreply 11521 " +
                                    Hex(regions) + "\nreply 11521 " + Hex(lock) + "\n",
                                scenario, sError))
        << sError;
    Lines records;
    TsRegionRaw role(scenario, [&](const std::string& s) { records.push_back(s); });
    TCtClient client;
    Houses houses(&client);
    auto deliver = [&](const std::vector<TsPayload>& out)
    {
        for (const TsPayload& p : out)
            EXPECT_EQ(1, DeliverLinkPayload(houses, Bytes(p.begin(), p.end()))) << TsReadTypeID(p);
    };

    // Nothing before the ready notice, however late.
    std::vector<TsPayload> out;
    // Both times, 0 and 30, are long past at 5000, yet nothing goes out: they count from the ready
    // notice.
    role.Tick(5000, out);
    EXPECT_TRUE(out.empty());
    MsgClientReady ready;
    role.OnPayload(Payload(ready), out, 1000);
    // Ready came at 1000, so the line for 30 is due at 1030; at 1029 only the lock line has gone.
    role.Tick(1029, out);
    deliver(out);
    EXPECT_EQ(std::vector<int>{11626}, houses.vHandled);
    // The role adds to out without emptying it, so what was delivered is cleared first or it would
    // be handled twice.
    out.clear();
    role.Tick(1030, out);
    // The later tick shows that a line already sent does not go out a second time.
    role.Tick(2000, out);
    deliver(out);
    EXPECT_EQ((std::vector<int>{11626, 11604}), houses.vHandled);

    // Each ask is answered by both reply lines in their order; another request by none.
    THsMsgAskHouseInit ask;
    THsMsgAskLeaveItemEditMode other;
    // Two rounds show that a reply line is not used up by its first answer.
    for (int i = 0; i < 2; ++i)
    {
        out.clear();
        role.OnPayload(Payload(ask), out, 3000);
        role.OnPayload(Payload(other), out, 3000);
        deliver(out);
    }
    EXPECT_EQ((std::vector<int>{11626, 11604, 11606, 11626, 11606, 11626}), houses.vHandled);
    EXPECT_EQ("region sent 11626 bytes=" + std::to_string(lock.LinkPayload().size()), records[0]);
    // Two timed sends and two rounds of two replies make six; the requests add no record.
    EXPECT_EQ(6u, records.size());
}

TEST(TsRawTest, BadLinesAreRefusedWithTheirUsage)
{
    const std::string sOk = Hex(Head(11604).Put(99, 11));
    const std::string sPing = Hex(Head(GDsMPingMsg::GetStaticTypeID()));
    const std::string sSync = Hex(Head(204).Put(0, 32));
    // Among these are a lost hex digit, a non-hex digit, an extra word, a missing payload, times
    // outside the range, request types that cannot be answered and payload types that may not be
    // sent.
    for (const std::string& sLine :
         {"send 0 " + sOk.substr(1), "send 0 zz" + sOk, "send 0 " + sOk + " 00", std::string("send 0"),
          "send 10001 " + sOk, "send -1 " + sOk, "send x " + sOk, "send 0 " + sPing, "send 0 " + sSync,
          std::string("send 0 00"), "reply 0 " + sOk, "reply 65536 " + sOk, "reply 7 " + sOk,
          "reply 202 " + sOk, "reply 11521 " + sPing, "reply 11521 " + sOk.substr(2)})
    {
        TsScenario scenario;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(sLine, scenario, sError)) << sLine;
        // The text up to the first blank is the line's keyword, so a bad send line must be
        // answered with an error holding "send <".
        EXPECT_NE(sError.find(sLine.substr(0, sLine.find(' ')) + " <"), std::string::npos)
            << sLine << ": " << sError;
    }
    // Any type of the region connection passes, whichever system reads it.
    TsScenario scenario;
    std::string sError;
    EXPECT_TRUE(TsParseScenario("reply 11521 " + sOk + "\nsend 10 " + Hex(Head(12957)) + "\nsend 0 " +
                                    Hex(Head(MsgRgnSendTalkToCli::GetStaticTypeID())),
                                scenario, sError))
        << sError;
    EXPECT_EQ(3u, scenario.raw.vLines.size());
    std::string sMany;
    // The <= writes one line more than kMaxLines, the smallest count that must be refused.
    for (int i = 0; i <= TsRawScenario::kMaxLines; ++i)
        sMany += "send 0 " + sOk + "\n";
    EXPECT_FALSE(TsParseScenario(sMany, scenario, sError));
    EXPECT_NE(sError.find("more than 1024"), std::string::npos) << sError;
}
