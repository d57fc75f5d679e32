// The region's item side: item lines answer the client's queries; requests are recorded by field.
#include "TsItem.h"
#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Fight/TFsFightingMsg.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes the message with the same link writer the loop test uses for the client's requests, then
// copies the bytes into the role's payload type.
TsPayload Payload(GUtMsg& msg)
{
    std::vector<unsigned char> p = WriteLinkPayload(msg);
    return TsPayload(p.begin(), p.end());
}
} // namespace

// The role picks items by container and kind together. The query for container -1, kind 7 takes
// items 900 and 901 and leaves out 902, which lies in container 0, kind 0.
TEST(TsItemTest, ItemLinesAnswerTheQueryOfTheirPlace)
{
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario("item 7 -1 900 65001 2 0 0 0\nitem 7 -1 901 65002 1 1 0 0\n"
                                "item 0 0 902 65003 1 0 0 0\n",
                                s, sError))
        << sError;
    std::vector<std::string> lines;
    TsRegionItems role(s.items, [&](const std::string& l) { lines.push_back(l); });
    TIsMsgQueryItems query;
    query.m_iContainerID = -1;
    query.m_iContainerKind = 7;
    std::vector<TsPayload> out;
    ASSERT_TRUE(role.OnPayload(Payload(query), out));
    // Both items travel in a single result payload.
    ASSERT_EQ(out.size(), 1u);
    TIsMsgQueryItemsResult result;
    ASSERT_TRUE(TsReadMsg(out[0], result));
    EXPECT_EQ(result.m_iResult, 0);
    EXPECT_EQ(result.m_iContainerKind, 7);
    EXPECT_EQ(result.m_Items.size(), 2u);
    TIsMsgGrabItem grab;
    grab.m_iGroundItemID = 77;
    // No ground item 77 exists in this scenario, yet the request counts as handled and is recorded
    // with its id.
    EXPECT_TRUE(role.OnPayload(Payload(grab), out));
    TIsMsgAskDropItem drop;
    drop.m_iItemID = 902;
    drop.m_iCount = 5;
    EXPECT_TRUE(role.OnPayload(Payload(drop), out));
    // The records keep the order of arrival and show the field values as sent, which proves that
    // the role read the right fields.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"region recv 12163 container=-1 kind=7", "region recv 12171 id=77",
                                        "region recv 12181 id=902 count=5"}));
}

TEST(TsItemTest, BadItemLinesStopTheServer)
{
    // A line that ends after the unique id, one with kind 16 and one with a count of 3000 must
    // each fail to parse. A fresh scenario per line keeps one case from affecting the next.
    for (const char* p : {"item 7 -1 900\n", "item 16 0 1 1 1 0 0 0\n", "item 0 0 1 1 3000 0 0 0\n"})
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
    }
}

TEST(TsItemTest, AGroundDropFallsAtReadyAndItsGrabIsAnsweredOnce)
{
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario("grounddrop 70 65001 2 Sword 0 0 0\n", s, sError)) << sError;
    TsRegionItems role(s.items, [](const std::string&) {});
    MsgClientReady ready;
    std::vector<TsPayload> out;
    EXPECT_FALSE(role.OnPayload(Payload(ready), out));
    // The backpack goes out even with no item lines, and ahead of the drop, so the indexes below
    // depend on this order.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(TsReadTypeID(out[0]), 12164); // the backpack
    EXPECT_EQ(TsReadTypeID(out[1]), 12170);
    // Emptied so that the next size check counts the answers to the grab alone.
    out.clear();
    TIsMsgGrabItem grab;
    grab.m_iGroundItemID = 70;
    EXPECT_TRUE(role.OnPayload(Payload(grab), out));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(TsReadTypeID(out[0]), 12172);
    EXPECT_EQ(TsReadTypeID(out[1]), 12182);
    EXPECT_EQ(TsReadTypeID(out[2]), 12169);
    TIsMsgGrabItemResult result;
    ASSERT_TRUE(TsReadMsg(out[0], result));
    // Name and count come from the scenario line, so the client can announce the item from this
    // result.
    EXPECT_STREQ(result.m_sItemName.c_str(), "Sword");
    EXPECT_EQ(result.m_iCount, 2);
    out.clear();
    // The same grab again: the role still claims the message, but the item is already taken, so
    // nothing is answered.
    EXPECT_TRUE(role.OnPayload(Payload(grab), out));
    EXPECT_TRUE(out.empty());
    // Differs from the accepted line in the id alone: a ground item may not have id 0.
    EXPECT_FALSE(TsParseScenario("grounddrop 0 65001 2 Sword 0 0 0\n", s, sError));
}

// A monster's drop: the item falls when the named request (the attack) first comes, before its answers, and
// not at the ready notice; its grab is answered as any ground item's.
TEST(TsItemTest, AGroundDropAfterARequestFallsWhenItFirstComes)
{
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario("grounddrop 71 2 1 Amber 150 -60 0 after 11260\n", s, sError)) << sError;
    std::vector<std::string> lines;
    TsRegionItems role(s.items, [&](const std::string& l) { lines.push_back(l); });
    MsgClientReady ready;
    std::vector<TsPayload> out;
    EXPECT_FALSE(role.OnPayload(Payload(ready), out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(TsReadTypeID(out[0]), 12164); // the backpack, and no drop yet
    out.clear();
    TFsMsgAttack request;
    request.m_iAttackerOID = 5002;
    request.m_iTargetOID = 16777217;
    request.m_iSkillID = 1001;
    // Built once and sent twice, so the second attack is byte for byte the same as the first.
    const TsPayload attack = Payload(request);
    // False although a payload was added: the role does not claim the attack as an item request,
    // it merely lets the drop fall on it.
    EXPECT_FALSE(role.OnPayload(attack, out));
    ASSERT_EQ(out.size(), 1u);
    TIsMsgDropItem drop;
    ASSERT_TRUE(TsReadMsg(out[0], drop));
    EXPECT_EQ(drop.m_iGroundItemID, 71);
    EXPECT_EQ(drop.m_iItemNo, 2);
    // A negative coordinate must survive both the parsing and the link format.
    EXPECT_FLOAT_EQ(drop.m_vPos[1], -60.0f);
    out.clear();
    // The drop is spent after the first attack, so a repeat adds no second item 71.
    EXPECT_FALSE(role.OnPayload(attack, out));
    EXPECT_TRUE(out.empty());
    TIsMsgGrabItem grab;
    grab.m_iGroundItemID = 71;
    EXPECT_TRUE(role.OnPayload(Payload(grab), out));
    EXPECT_EQ(out.size(), 3u);
    // The backpack's container is 0 because this role was given no function for the own id. The
    // two attacks leave no record; the drop they caused does.
    EXPECT_EQ(lines, (std::vector<std::string>{"region sent 12164 container=0 kind=0 items=0",
                                               "region sent 12170 id=71 item=2", "region recv 12171 id=71"}));
    // The ending needs the word "after" and a request number other than 0. The three lines break
    // this in turn: number missing, number 0, wrong word.
    for (const char* p : {"grounddrop 71 2 1 Amber 0 0 0 after\n", "grounddrop 71 2 1 Amber 0 0 0 after 0\n",
                          "grounddrop 71 2 1 Amber 0 0 0 when 11260\n"})
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
}
