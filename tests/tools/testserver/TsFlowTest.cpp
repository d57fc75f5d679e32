/*
 * Feeds hand-built client messages straight into the server's roles, without a socket, and checks
 * both the payloads they answer with and the lines they record. A scenario text is parsed first
 * and given to a login or gateway role, which appends its answers to the vector passed to
 * OnPayload. Since roles append, a test clears that vector between steps to see the answers of one
 * step alone. The login tests check the server list and the hand-over byte by byte, and the
 * gateway tests read the answers back into message objects.
 */
#include "TsFlow.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The account line holds name, password, account id and login code; 305419896 is 0x12345678, which
// the hand-over test expects in its bytes. Server 9 has two character names, hence names=2 in the
// record, and the points reappear in the answer to a good choice.
const char* kScenario = "account alice secret 1000001 305419896\n"
                        "server 9 2 5 1 Ash\n"
                        "character 9 Hero\n"
                        "character 9 Mage\n"
                        "points 250\n";

class TsFlowTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(kScenario, m_Scenario, sError)) << sError;
    }
    // The strings go in the order account, password; the role records their number but not the
    // password itself.
    TsPayload Login(const char* pAccount, const char* pPassword)
    {
        TMlClientLoginMsg m;
        m.m_sVersion = "2.1.3.6";
        m.m_Strings = {pAccount, pPassword};
        return TsWriteMsg(m);
    }
    // The scenario's server is chosen with first value 2; another first value is refused even when
    // the server id is right.
    TsPayload Choose(int iFirst, int iServer)
    {
        ClientChoseGW m;
        m.m_iFirstValue = iFirst;
        m.m_iServerID = iServer;
        return TsWriteMsg(m);
    }
    std::vector<int> Ids(const std::vector<TsPayload>& v)
    {
        std::vector<int> ids;
        for (const TsPayload& p : v)
            ids.push_back(TsReadTypeID(p));
        return ids;
    }
    // Compares whole lines, so a record with one extra or changed field does not count.
    bool Recorded(const std::string& s) const
    {
        for (const std::string& l : m_Lines)
            if (l == s)
                return true;
        return false;
    }

    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    // Appends to m_Lines through this, so every role given m_Record writes into the same list and
    // a test that runs several roles clears it in between.
    TsRecordFn m_Record = [this](const std::string& s) { m_Lines.push_back(s); };
};
} // namespace

TEST_F(TsFlowTest, ServerListPayloadStartsItsBodyAtTheNextByte)
{
    // Id 7003 as a checked item (28 bits), then from byte 4: count 1; id 9, second 2, order 5, new 1,
    // third 0, "Ash".
    const TsPayload kBytes = {0x80, 0xb6, 0x36, 0x0a, 0x01, 0x09, 0x02, 0x05, 0x00, 0x00, 0x00,
                              0x01, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x41, 0x73, 0x68, 0x00};
    TsPayload p = TsWriteServerData(m_Scenario.vServers);
    // The length counts one byte past the last whole byte, as the link's payloads do.
    ASSERT_EQ(kBytes.size() + 1, p.size());
    EXPECT_EQ(kBytes, TsPayload(p.begin(), p.end() - 1));
}

TEST_F(TsFlowTest, GoodLoginGetsResultListAndNames)
{
    TsLoginRole role(m_Scenario, m_Record, "127.0.0.1", 4321);
    std::vector<TsPayload> out;
    role.OnPayload(Login("alice", "secret"), out);
    EXPECT_EQ((std::vector<int>{7002, 7003, 7021}), Ids(out));
    EXPECT_TRUE(Recorded("login recv 7001 version=2.1.3.6 site=0 strings=2"));
    EXPECT_TRUE(Recorded("login account=alice known=1 password=ok"));
    EXPECT_TRUE(Recorded("login sent 7021 server=9 names=2"));
    // The password must not show up in a recorded line, whatever the login's outcome says about
    // it.
    for (const std::string& l : m_Lines)
        EXPECT_EQ(std::string::npos, l.find("secret")) << l;
}

TEST_F(TsFlowTest, WrongPasswordGetsResultOneOnly)
{
    TsLoginRole role(m_Scenario, m_Record, "127.0.0.1", 4321);
    std::vector<TsPayload> out;
    role.OnPayload(Login("alice", "guess"), out);
    EXPECT_EQ((std::vector<int>{7002}), Ids(out));
    EXPECT_TRUE(Recorded("login sent 7002 result=1"));
    // A refused login leaves the role without an account, and no server list follows the result.
    EXPECT_EQ(nullptr, role.GetAccount());
}

TEST_F(TsFlowTest, ServerChoiceHandsOverTheGateway)
{
    TsLoginRole role(m_Scenario, m_Record, "127.0.0.1", 4321);
    std::vector<TsPayload> out;
    role.OnPayload(Login("alice", "secret"), out);
    // Drops the three login answers, so that the ids below belong to the choice alone.
    out.clear();
    role.OnPayload(Choose(2, 9), out);
    ASSERT_EQ((std::vector<int>{7005, 7006}), Ids(out));
    EXPECT_TRUE(Recorded("login sent 7005 result=3 points=250"));
    // Address "127.0.0.1", port 4321, account 1000001, login code 0x12345678.
    const TsPayload kHandOver = {0x80, 0xbc, 0x36, 0xaa, 0x00, 0x31, 0x32, 0x37, 0x2e, 0x30, 0x2e, 0x30, 0x2e,
                                 0x31, 0x00, 0xe1, 0x10, 0x41, 0x42, 0x0f, 0x00, 0x78, 0x56, 0x34, 0x12};
    // Compares the first 25 bytes and leaves the rest of the payload unchecked. The numbers are
    // little-endian: port 4321 is 0x10E1 and appears as e1 10.
    EXPECT_EQ(kHandOver, TsPayload(out[1].begin(), out[1].begin() + (long)kHandOver.size()));
}

TEST_F(TsFlowTest, ChoiceRefusedBeforeLoginOrForAWrongServer)
{
    struct Case
    {
        bool bLogin;
        int iFirst, iServer, iResult;
    };
    // In order: a right choice without a login gives 1, a server that is not in the scenario gives
    // 2, and first value 3 for the right server gives 2 as well.
    const Case kCases[] = {{false, 2, 9, 1}, {true, 2, 8, 2}, {true, 3, 9, 2}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iResult);
        TsLoginRole role(m_Scenario, m_Record, "127.0.0.1", 4321);
        std::vector<TsPayload> out;
        if (c.bLogin)
            role.OnPayload(Login("alice", "secret"), out);
        out.clear();
        // The lines of the login and of the previous case must go too, or an older record could
        // satisfy the check.
        m_Lines.clear();
        role.OnPayload(Choose(c.iFirst, c.iServer), out);
        EXPECT_EQ((std::vector<int>{7005}), Ids(out));
        EXPECT_TRUE(Recorded("login sent 7005 result=" + std::to_string(c.iResult) + " points=0"));
    }
}

TEST_F(TsFlowTest, RegionRecordsTheReadyNotice)
{
    TsRecordingRole role("region", m_Record);
    std::vector<TsPayload> out;
    MsgClientReady ready;
    role.OnPayload(TsWriteMsg(ready), out);
    // One byte is too short to hold a type id, so the role records -1 and carries on without an
    // answer.
    role.OnPayload(TsPayload{0x80}, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ((std::vector<std::string>{"region recv 2007 ready", "region recv -1"}), m_Lines);
}

namespace
{
// A player line holds slot, character id, level and name. Slot 1 is left out on purpose for the
// empty-slot checks, and the region line gives the region id and a login code of its own.
const char* kGatewayScenario = "account alice secret 1000001 305419896\n"
                               "player 0 5001 30 Hero\n"
                               "player 2 5003 12 Mage\n"
                               "region 17 -99\n";

// Sets two of the three constants that the role records; the third stays at the message's default
// and shows as 0.
TsPayload Check(int iAccount, int iCode)
{
    TEgMsgCheck m;
    m.m_iFirst = 2;
    m.m_iSecond = 4;
    m.m_iAccountID = iAccount;
    m.m_iLoginCode = iCode;
    return TsWriteMsg(m);
}

TsPayload Select(int iSlot)
{
    TEgMsgSelectedChar m;
    m.m_iSlot = iSlot;
    return TsWriteMsg(m);
}

// Reads a payload back as message type T. A failed read marks the test as failed but still returns
// the message, so the checks after it go on.
template <class T> T Read(const TsPayload& payload)
{
    T msg;
    EXPECT_TRUE(ReadLinkPayload(msg, payload));
    return msg;
}
} // namespace

TEST_F(TsFlowTest, GatewayChecksTheHandOverAndListsTheCharacters)
{
    struct Case
    {
        int iAccount, iCode, iResult;
        const char* pLine;
    };
    // The right pair passes, a code that is one too high gives 3, and an unknown account gives 2
    // even with a code that fits alice.
    const Case kCases[] = {
        {1000001, 305419896, 0, "gateway recv 11646 constants=2,4,0 account=1000001 code=ok"},
        {1000001, 305419897, 3, "gateway recv 11646 constants=2,4,0 account=1000001 code=bad"},
        {77, 305419896, 2, "gateway recv 11646 constants=2,4,0 account=77 code=bad"},
    };
    std::string sError;
    ASSERT_TRUE(TsParseScenario(kGatewayScenario, m_Scenario, sError)) << sError;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iResult);
        m_Lines.clear();
        TsGatewayRole role(m_Scenario, m_Record, "127.0.0.1", 6543);
        std::vector<TsPayload> out;
        role.OnPayload(Check(c.iAccount, c.iCode), out);
        EXPECT_TRUE(Recorded(c.pLine));
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(c.iResult, Read<TEgMsgCheckResult>(out[0]).m_iResult);
        if (c.iResult != 0)
        {
            // A refused check-in is answered by the result alone, without a character list.
            EXPECT_EQ(1u, out.size());
            continue;
        }
        ASSERT_EQ((std::vector<int>{11647, 11648}), Ids(out));
        TEgMsgPlayerData list = Read<TEgMsgPlayerData>(out[1]);
        // Fields are indexed by kind and then by slot: slot 0 holds id 5001 and, in the first
        // basic attribute, the 30 of its player line.
        EXPECT_EQ(5001, list.m_aiList[TEgMsgPlayerData::kFieldID][0]);
        EXPECT_EQ(30, list.m_aiList[TEgMsgPlayerData::kFieldBasicAttr0][0]);
        EXPECT_FALSE(list.HasCharacter(1));
        EXPECT_STREQ("Mage", list.m_asName[2].c_str());
        for (const std::string& l : m_Lines)
            EXPECT_EQ(std::string::npos, l.find("305419896")) << l;
    }
}

TEST_F(TsFlowTest, GatewayHandsTheChosenCharacterToTheRegion)
{
    std::string sError;
    ASSERT_TRUE(TsParseScenario(kGatewayScenario, m_Scenario, sError)) << sError;
    TsGatewayRole role(m_Scenario, m_Record, "127.0.0.1", 6543);
    std::vector<TsPayload> out;
    // No character can be chosen before the check-in.
    role.OnPayload(Select(0), out);
    ASSERT_EQ((std::vector<int>{11652}), Ids(out));
    EXPECT_EQ(1, Read<TEgMsgSelectedCharError>(out[0]).m_iErrorCode);
    role.OnPayload(Check(1000001, 305419896), out);
    // Drops the early refusal together with the check-in's two answers.
    out.clear();
    role.OnPayload(Select(1), out);
    ASSERT_EQ((std::vector<int>{11652}), Ids(out));
    // An empty slot after the check-in gives 2, where a choice before the check-in gave 1.
    EXPECT_EQ(2, Read<TEgMsgSelectedCharError>(out[0]).m_iErrorCode);
    out.clear();
    role.OnPayload(Select(2), out);
    ASSERT_EQ((std::vector<int>{11650}), Ids(out));
    TEgMsgChangeRgn region = Read<TEgMsgChangeRgn>(out[0]);
    EXPECT_EQ(5003, region.m_iOID);
    // The region line's own code wins over the account's; the address and port are the ones given
    // to the role's constructor.
    EXPECT_EQ(-99, region.m_iLoginCode);
    EXPECT_EQ(17, region.m_iRegionID);
    EXPECT_STREQ("127.0.0.1", region.m_sRgnIP.c_str());
    EXPECT_EQ(6543, region.m_iRgnPort);
    EXPECT_TRUE(Recorded("gateway recv 11649 slot=2"));
    EXPECT_TRUE(Recorded("gateway sent 11650 oid=5003 region=17 host=127.0.0.1 port=6543"));
    for (const std::string& l : m_Lines)
        EXPECT_EQ(std::string::npos, l.find("-99")) << l;

    // Without a login code of its own the region gets the account's.
    ASSERT_TRUE(TsParseScenario("account alice secret 1000001 305419896\nplayer 0 5001 30 Hero\n", m_Scenario,
                                sError));
    TsGatewayRole plain(m_Scenario, m_Record, "127.0.0.1", 6543);
    out.clear();
    plain.OnPayload(Check(1000001, 305419896), out);
    out.clear();
    plain.OnPayload(Select(0), out);
    ASSERT_EQ((std::vector<int>{11650}), Ids(out));
    EXPECT_EQ(305419896, Read<TEgMsgChangeRgn>(out[0]).m_iLoginCode);
}
