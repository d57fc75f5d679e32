/*
 * Feeds small scenario texts to TsParseScenario and checks both what it stores and what it
 * refuses. A good text fills a TsScenario, whose vectors keep the order of the lines and whose
 * Find calls look entries up by name, number or slot. A bad text makes the call return false and
 * leaves an error that begins with the line number, which the tables of bad lines compare as a
 * prefix. One test goes through TsLoadScenario instead, with a path that can't be opened.
 */
#include "TsScenario.h"

#include <gtest/gtest.h>

#include <cstdint>

// Lookups are tried with keys that exist and with keys that don't, since a missing entry has to
// come back as a null pointer.
TEST(TsScenarioTest, ReadsEveryKeyword)
{
    // A # starts a comment both on a line of its own and after values, as on the account line. The
    // last player line sits on the upper limits: 33554431 is 2 to the power of 25 less 1, and the
    // table of bad lines below has 33554432 and 256 refused.
    const char* kText = "# two servers\n"
                        "duration 12\n"
                        "account alice secret 1000001 -5   # login code may be negative\n"
                        "server 9 2 5 1 Ash\n"
                        "server 4 1 2 0 Birch\n"
                        "character 9 Hero\n"
                        "character 9 Mage\n"
                        "points 250\n"
                        "region 17\n"
                        "player 0 5001 30 Hero\n"
                        "player 5 33554431 255 Last\n";
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario(kText, s, sError)) << sError;
    EXPECT_EQ(12, s.iSeconds);
    ASSERT_EQ(1u, s.vAccounts.size());
    EXPECT_EQ("secret", s.vAccounts[0].sPassword);
    EXPECT_EQ(1000001, s.vAccounts[0].iAccountNo);
    EXPECT_EQ(-5, s.vAccounts[0].iLoginCode);
    ASSERT_EQ(2u, s.vServers.size());
    EXPECT_EQ(2, s.vServers[0].iSecondValue);
    EXPECT_EQ(1, s.vServers[0].iNewFlag);
    // Both character lines carry server id 9, so they attach to that server in line order while
    // server 4 stays without characters.
    EXPECT_EQ((std::vector<std::string>{"Hero", "Mage"}), s.FindServer(9)->vCharacters);
    EXPECT_TRUE(s.FindServer(4)->vCharacters.empty());
    EXPECT_EQ(250, s.iPoints);
    EXPECT_EQ(17, s.iRegionID);
    // A login code may be negative, so no number is free to mean none; this flag tells whether the
    // region line had its optional second value.
    EXPECT_FALSE(s.bRegionLoginCode);
    ASSERT_EQ(2u, s.vPlayers.size());
    EXPECT_EQ(33554431, s.FindPlayer(5)->iID);
    EXPECT_EQ(255, s.FindPlayer(5)->iBasicAttr0);
    EXPECT_EQ("Hero", s.FindPlayer(0)->sName);
    // The text skips slot 1. The vector holds slots 0 and 5 side by side, so a lookup by position
    // would return slot 5 here instead of null.
    EXPECT_EQ(nullptr, s.FindPlayer(1));
    EXPECT_EQ(1000001, s.FindAccountByNumber(1000001)->iAccountNo);
    EXPECT_EQ(nullptr, s.FindAccountByNumber(1));
    ASSERT_TRUE(TsParseScenario("region 3 -7\n", s, sError)) << sError;
    EXPECT_TRUE(s.bRegionLoginCode);
    EXPECT_EQ(-7, s.iRegionLoginCode);
}

TEST(TsScenarioTest, EmptyTextGivesTheDefaults)
{
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario("\n# nothing\n", s, sError));
    EXPECT_EQ(TsScenario::kDefaultSeconds, s.iSeconds);
    EXPECT_TRUE(s.vAccounts.empty());
}

// The line number in the expected error shows which line was blamed, so valid setup lines come
// first and the bad line last.
TEST(TsScenarioTest, RefusesBadLinesWithTheirNumber)
{
    // Both pointers are borrowed. Two of the texts point into the strings built below, so those
    // must stay unchanged until the loop is done.
    struct Case
    {
        const char* pText;
        const char* pError;
    };
    std::string sManyChanges = "syncobject 1 0 0 0\n";
    for (int i = 0; i < 17; ++i)
        sManyChanges += "syncchange 0 0 1\n";
    std::string sManyChars = "server 1 1 1 0 A\n";
    for (int i = 0; i < 16; ++i)
        sManyChars += "character 1 c" + std::to_string(i) + "\n";
    const Case kCases[] = {
        {"duration 0\n", "line 1: duration"},
        {"duration 601\n", "line 1: duration"},
        {"\nserver 256 1 1 0 A\n", "line 2: server"},
        {"server 1 1 1 2 A\n", "line 1: server"},
        {"server 1 1 1 0 A\nserver 1 2 2 0 B\n", "line 2: server id named twice"},
        {"character 3 Hero\n", "line 1: character of a server"},
        {"account a b 1\n", "line 1: account"},
        {"account a b x 1\n", "line 1: account"},
        {"account a b 1 2\naccount a c 3 4\n", "line 2: account named twice"},
        {"points 16777216\n", "line 1: points"},
        {"bogus 1\n", "line 1: unknown keyword"},
        {"player 6 1 0 A\n", "line 1: player"},
        {"player 0 0 0 A\n", "line 1: player"},
        {"player 0 33554432 0 A\n", "line 1: player"},
        {"player 0 1 256 A\n", "line 1: player"},
        {"player 0 1 0\n", "line 1: player"},
        {"player 0 1 0 A\nplayer 0 2 0 B\n", "line 2: player slot named twice"},
        {"region 1 2 3\n", "line 1: region"},
        {"region 1 x\n", "line 1: region"},
        {sManyChars.c_str(), "line 17: more than 15"},
        {"syncobject 0 1 2 1\n", "line 1: syncobject"},
        {"syncobject 5 1 256 1\n", "line 1: syncobject"},
        {"syncobject 5 1 2 2\n", "line 1: syncobject"},
        {"syncobject 5 1 2\n", "line 1: syncobject"},
        {"syncobject 5 1 2 0\nsyncobject 6 1 2 0\n", "line 2: syncobject named twice"},
        {"syncchange 0 0 1\n", "line 1: syncchange before syncobject"},
        {"syncobject 5 1 2 0\nsyncchange 10001 0 1\n", "line 2: syncchange"},
        {"syncobject 5 1 2 0\nsyncchange 0 3 1\n", "line 2: syncchange"},
        {"syncobject 5 1 2 0\nsyncchange 0 1 256\n", "line 2: syncchange"},
        {"syncobject 5 1 2 0\nsyncchange 0 2 -1\n", "line 2: syncchange"},
        {sManyChanges.c_str(), "line 18: more than 16 sync changes"},
        {"syncplayer 0\n", "line 1: syncplayer"},
        {"syncplayer 33554432\n", "line 1: syncplayer"},
        {"syncplayer 5\nsyncplayer 6\n", "line 2: syncplayer named twice"},
        {"playerchange 0 appearance 88 1\n", "line 1: playerchange before syncplayer"},
        {"syncplayer 5\nplayerchange 0 looks 88 1\n", "line 2: playerchange"},
        {"syncplayer 5\nplayerchange 10001 appearance 88 1\n", "line 2: playerchange"},
        // 88 is 0 to 31 in 5 bits; 1 is a text; 122 is past the last element.
        {"syncplayer 5\nplayerchange 0 appearance 88 32\n", "line 2: playerchange: no integer"},
        {"syncplayer 5\nplayerchange 0 appearance 88 -1\n", "line 2: playerchange: no integer"},
        {"syncplayer 5\nplayerchange 0 appearance 1 1\n", "line 2: playerchange: no integer"},
        {"syncplayer 5\nplayerchange 0 appearance 122 1\n", "line 2: playerchange: no integer"},
        {"syncplayer 5\nplayerchange 0 personal 1114 1\n", "line 2: playerchange: no integer"},
        {"playertext 0 appearance 1 Ann\n", "line 1: playertext before syncplayer"},
        {"syncplayer 5\nplayertext 0 appearance 1\n", "line 2: playertext"},
        // 88 is an integer; a text element holds at most 16 bytes.
        {"syncplayer 5\nplayertext 0 appearance 88 Ann\n", "line 2: playertext: no text element"},
        {"syncplayer 5\nplayertext 0 appearance 1 ABCDEFGHIJKLMNOPQ\n", "line 2: playertext: no text element"},
        {"learnresult 0 32768 1 1\n", "line 1: learnresult"},
        {"learnresult 0 1 2 1\n", "line 1: learnresult"},
        {"learnresult 10001 1 1 1\n", "line 1: learnresult"},
        {"learnresult 0 1 1\n", "line 1: learnresult"},
        {"gmload 0 2 jobskill\n", "line 1: learnresult"},
        {"gmload 0 0\n", "line 1: learnresult"},
        {"limitover 0 1\n", "line 1: learnresult"},
        {"sold 0 2048 sword\n", "line 1: learnresult"},
        {"bought 0 -1 sword\n", "line 1: learnresult"},
        {"checkresult\n", "line 1: checkresult"},
        {"checkresult 8\n", "line 1: checkresult"},
        {"checkresult 0 0 0 0 0 0 0 0 0\n", "line 1: checkresult"},
        {"selecterror 6 1\n", "line 1: selecterror"},
        {"selecterror 0 0\n", "line 1: selecterror"},
        {"selecterror 0 8\n", "line 1: selecterror"},
        {"createresult 8\n", "line 1: createresult"},
        {"createresult 0 0\n", "line 1: createresult"},
        {"deleteresult 8\n", "line 1: deleteresult"},
        {"askcreate 2\n", "line 1: askcreate"},
        {"gwsilent 11650\n", "line 1: gwsilent"},
        {"gwsilent 11658\n", "line 1: gwsilent"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pText);
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(c.pText, s, sError));
        // Position 0 means the error begins with the expected words; the rest of the message is
        // free to change. If the error stayed empty, find would give npos and this check would
        // fail.
        EXPECT_EQ(0u, sError.find(c.pError)) << sError;
    }
}

// Four numbers make the object: its id, then three values, with 255 and 1 as the limits of the
// last two. A change names a delay, a field from 0 to 2 and the new value.
TEST(TsScenarioTest, ReadsTheSyncObjectAndItsChanges)
{
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario("syncobject 77 -2147483648 255 1\n"
                                "syncchange 0 0 2147483647\n"
                                "syncchange 10000 2 0\n",
                                s, sError))
        << sError;
    EXPECT_TRUE(s.syncObject.bOn);
    EXPECT_EQ(77u, s.syncObject.iID);
    EXPECT_EQ(INT32_MIN, s.syncObject.aValues[0]);
    EXPECT_EQ(255, s.syncObject.aValues[1]);
    EXPECT_EQ(1, s.syncObject.aValues[2]);
    ASSERT_EQ(2u, s.vSyncChanges.size());
    EXPECT_EQ(2147483647, s.vSyncChanges[0].iValue);
    EXPECT_EQ(10000, s.vSyncChanges[1].iAfterMs);
    EXPECT_EQ(2, s.vSyncChanges[1].iField);
}

// A file that can't be opened must give an error rather than an empty scenario, which would pass
// as valid defaults.
TEST(TsScenarioTest, MissingFileIsAnError)
{
    TsScenario s;
    std::string sError;
    EXPECT_FALSE(TsLoadScenario("/nonexistent/scenario.txt", s, sError));
    EXPECT_NE(std::string::npos, sError.find("cannot open"));
}

// Integer changes and text changes share one list, in line order even where the times aren't
// ascending: 5, 0, 10000, 7.
TEST(TsScenarioTest, ReadsThePlayerObjectsAndTheirChanges)
{
    TsScenario s;
    std::string sError;
    // Positions are checked against the object's own elements: 121 in appearance and 1113 in
    // personal are accepted, while one more is refused in the table of bad lines. The text is
    // exactly the 16 bytes a text element holds.
    ASSERT_TRUE(TsParseScenario("syncplayer 33554431\n"
                                "playerchange 5 appearance 16 31\n"   // within the 5 bits, above the range
                                "playerchange 0 personal 1113 0\n"
                                "playerchange 10000 appearance 121 -2147483648\n"
                                "playertext 7 appearance 1 ABCDEFGHIJKLMNOP\n",
                                s, sError))
        << sError;
    EXPECT_TRUE(s.syncPlayer.bOn);
    EXPECT_EQ(33554431, s.syncPlayer.iOID);
    ASSERT_EQ(4u, s.vPlayerChanges.size());
    EXPECT_EQ(5, s.vPlayerChanges[0].iAfterMs);
    EXPECT_EQ(TsPlayerChange::kAppearance, s.vPlayerChanges[0].iObject);
    EXPECT_EQ(16, s.vPlayerChanges[0].iPosition);
    EXPECT_EQ(31, s.vPlayerChanges[0].iValue);
    EXPECT_EQ(TsPlayerChange::kPersonal, s.vPlayerChanges[1].iObject);
    EXPECT_EQ(1113, s.vPlayerChanges[1].iPosition);
    // Without LL the literal's type would depend on the width of long, since 2147483648 doesn't
    // fit a 32-bit int.
    EXPECT_EQ(-2147483648LL, s.vPlayerChanges[2].iValue);
    EXPECT_FALSE(s.vPlayerChanges[2].bText);
    EXPECT_TRUE(s.vPlayerChanges[3].bText);
    EXPECT_EQ(1, s.vPlayerChanges[3].iPosition);
    EXPECT_EQ("ABCDEFGHIJKLMNOP", s.vPlayerChanges[3].sText);
}

TEST(TsScenarioTest, ReadsTheLoginPortsVariations)
{
    // Accounts and the server stand before the lines that refer to them; a reference to an unknown
    // account is refused in the table below.
    const char* kText = "account alice pw 1 2\naccount bob pw 3 4\naccount carol pw 5 6\n"
                        "result alice 7\nchangepassword bob\ninuse carol\n"
                        "site 1 TOKEN first second\nsilent\n"
                        "server 4 1 2 0 Birch\ngwresult 4 2\nholdnames 4 300\n"
                        "billing M 0 0 100 200\nbilling P 30 70 -1 5\n";
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario(kText, s, sError)) << sError;
    EXPECT_EQ(7, s.FindAccount("alice")->iResult);
    EXPECT_EQ(-1, s.FindAccount("bob")->iResult);
    EXPECT_TRUE(s.FindAccount("bob")->bChangePassword);
    EXPECT_TRUE(s.FindAccount("carol")->bInUse);
    ASSERT_EQ(1u, s.vSiteLogins.size());
    EXPECT_EQ(1, s.vSiteLogins[0].iInstallType);
    EXPECT_EQ("TOKEN", s.vSiteLogins[0].sToken);
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), s.vSiteLogins[0].vTexts);
    EXPECT_TRUE(s.bSilent);
    EXPECT_EQ(2, s.FindServer(4)->iChoiceResult);
    EXPECT_EQ(300, s.FindServer(4)->iHoldNamesMs);
    ASSERT_EQ(2u, s.vBilling.size());
    // For the line billing P 30 70 -1 5, the second number lands in iLeftPoints and the third in
    // iStoreDate, which takes negatives.
    EXPECT_EQ("P", s.vBilling[1].sKind);
    EXPECT_EQ(70, s.vBilling[1].iLeftPoints);
    EXPECT_EQ(-1, s.vBilling[1].iStoreDate);

    const struct
    {
        const char* pText;
        const char* pError;
    } kBad[] = {
        {"result nobody 1\n", "line 1: result"},
        {"account a b 1 2\nresult a 32\n", "line 2: result"},
        {"inuse nobody\n", "line 1: changepassword|inuse"},
        {"site 1 TOKEN\n", "line 1: site"},
        {"site 1 T a b c d e f g h\n", "line 1: site"},
        {"silent x\n", "line 1: silent"},
        {"gwresult 4 3\n", "line 1: gwresult"},
        {"server 4 1 2 0 B\ngwresult 4 16\n", "line 2: gwresult"},
        {"server 4 1 2 0 B\nholdnames 4 10001\n", "line 2: holdnames"},
        {"billing LONGKIND9 0 0 0 0\n", "line 1: billing"},
        {"billing P 65536 0 0 0\n", "line 1: billing"},
    };
    // s and sError are reused from row to row, so the texts name their own accounts and servers.
    // The text is streamed into both messages, as no scoped trace names it here.
    for (const auto& c : kBad)
    {
        EXPECT_FALSE(TsParseScenario(c.pText, s, sError)) << c.pText;
        EXPECT_EQ(0u, sError.find(c.pError)) << c.pText << " -> " << sError;
    }
}

// Reads non-default values first, then an empty scenario, so that a default can't pass for a
// parsed value.
TEST(TsScenarioTest, ReadsTheGatewaysAnswers)
{
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario("checkresult 6 6 0\nselecterror 2 7\ncreateresult 2 77\ndeleteresult 3\n"
                                "askcreate 0\ngwsilent 11655\ngwsilent 11649\n",
                                s, sError))
        << sError;
    EXPECT_EQ((std::vector<int>{6, 6, 0}), s.vCheckResults);
    // The first number picks the array entry and the second is stored there, so selecterror 2 7
    // leaves entry 1 at 0.
    EXPECT_EQ(7, s.aiSelectError[2]);
    EXPECT_EQ(0, s.aiSelectError[1]);
    EXPECT_EQ(2, s.iCreateResult);
    EXPECT_TRUE(s.bCreateID);
    EXPECT_EQ(77, s.iCreateID);
    EXPECT_EQ(3, s.iDeleteResult);
    EXPECT_EQ(0, s.iAskCreateGranted);
    EXPECT_EQ((std::vector<int>{11655, 11649}), s.vGatewaySilent);

    TsScenario d;
    ASSERT_TRUE(TsParseScenario("", d, sError));
    EXPECT_TRUE(d.vCheckResults.empty());
    EXPECT_FALSE(d.bCreateID);
    EXPECT_EQ(1, d.iAskCreateGranted);
    EXPECT_EQ(0, d.iDeleteResult);
}
