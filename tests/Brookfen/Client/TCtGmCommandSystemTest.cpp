/*
 * Feeds console lines to the GM command system and server replies to its message handler, and
 * checks the return value, the fake host's board and its instant messages. For a command, 0 leaves
 * the line to the server, and 1 means it was settled locally by a usage text, a refusal or, for
 * TELLOID, an instant message. The fixture starts with a level 1 GM as own player, and single
 * tests change only the host state they are about. Two tables cover the commands: one probes
 * argument rules, the other holds each word once with a sent and a refused line. The reply tests
 * pass filled messages to HandleMsg and compare the resulting lines exactly.
 */
#include "Brookfen/Client/TCtGmCommandSystem.h"

#include "tests/support/FakeGmHost.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace
{

class GmCommandTest : public ::testing::Test
{
  protected:
    // Gives the own player OID 77, level 1 and the name Gm, enough for commands to get past the
    // player and GM checks. The system keeps a pointer to the host, so later changes to m_Host
    // take effect at the next command.
    GmCommandTest() : m_App(FALSE, 30), m_System(&m_App, &m_Host)
    {
        m_Host.m_Me.iOID = 77;
        m_Host.m_Me.iGMLevel = 1;
        m_Host.m_Me.sName = "Gm";
    }

    // The console's split: the command word upper-cased, the arguments as typed.
    int Parse(const std::string& sLine, GUtString& output)
    {
        // Extraction splits at runs of white space, so no empty argument can arise here:
        // "BROADCAST 1 hi" gives the word and the two arguments "1" and "hi".
        std::istringstream in(sLine);
        std::string sWord;
        in >> sWord;
        // Changes only the letters a to z, whatever the locale: "gotoobj" becomes "GOTOOBJ", and
        // digits stay as they are.
        for (char& c : sWord)
            if (c >= 'a' && c <= 'z')
                c = (char)(c - 'a' + 'A');
        std::vector<GUtString> args;
        std::string sArg;
        while (in >> sArg)
            args.emplace_back(sArg.c_str());
        return m_System.OnParseCommand(m_Host.m_Me.iOID, GUtString(sWord.c_str()), (int)args.size(),
                                       args.data(), output);
    }
    // For tests that look only at the result and the board; a text written to the output string is
    // lost here.
    int Parse(const std::string& sLine)
    {
        GUtString output;
        return Parse(sLine, output);
    }

    GDsApp m_App;
    FakeGmHost m_Host;
    TCtGmCommandSystem m_System;
};

// One console line with its expected outcome. The board line is compared in full, including a
// trailing newline where the usage text has one.
struct CommandCase
{
    const char* pLine;
    bool bSent;
    const char* pBoardLine; // null: nothing on the board
};

} // namespace

TEST_F(GmCommandTest, CountRulesSendOrShowUsage)
{
    // The rows hold the rules, not the usage texts. TELEPORT goes out with four arguments but not
    // with one. BROADCAST takes two or four but refuses three, as a play count needs its interval
    // too. CLEARBG goes out with none and with six. SETDROPNORESERVE accepts "0" but not "01", so
    // the argument is not judged by its numeric value alone. ENABLECHATLOG refuses a 2 even though
    // the count is right. An unknown word goes to the server, because the system refuses only
    // lines it knows to be wrong.
    const CommandCase cases[] = {
        {"gotoobj 12", true, nullptr},
        {"GOTOOBJ", false, "Command:GotoObj [OID]\n"},
        {"GOTOOBJ 1 2", false, "Command:GotoObj [OID]\n"},
        {"GMVISIBLE 1", true, nullptr},
        {"PHIDE", false, "Command:PlayerHide [0123456]\n"},
        {"DEATHMASK 1 1", false, "Command:DEATHMASK [0-1]\n"},
        {"CHANGERGN 1", false, "Command:ChangeRgn [RegionId] [PortalId]\n"},
        {"CHANGERGN 1 2", true, nullptr},
        {"TELEPORT 1 2 3 4", true, nullptr},
        {"TELEPORT 1", false, "Command:Teleport fX fY [fZ]\n"},
        {"ALLFACTORY", true, nullptr},
        {"ALLFACTORY a b", false, "Command:Allfactory or Allfactory [Name]\n"},
        {"GETATTR", false, "Command:GetAttr [OID] ([AttrType]) ([Index])\n"},
        {"SETATTR 1 2 3", true, nullptr},
        {"SETATTR 1 2 3 4", false, "Command:SetAttr [OID] ([AttrType]) ([Index])\n"},
        {"ONLINEPLAYER 1 2", false, "Command:OnlinePlayer or OnlinePlayer [GuildId]"},
        {"STOPTALK 1 2", false, "Command:StopTalk [OID] [Time] [Reason]"},
        {"BANPLAYER 1 2 3", true, nullptr},
        {"SUMMON", false, "Command:Summon [OID]"},
        {"RSUMMON 5", true, nullptr},
        {"RSUMMON", false, "Command:RSummon [OID]"},
        {"WHO", true, nullptr},
        {"WHOALL a b", false, "Command:Whoall ([PlayerName])"},
        {"RESTORE 1 2", false, "Command:Restore ([OID])"},
        {"SPAWNNPC", false, "Command:SpawnNPC [ID]"},
        {"SPAWNMONSTER 1 2", false, "Command:SpawnMonster [ID]"},
        {"ENABLENPC", false, "Command:EnableNPC [Id]"},
        {"ENABLEMONSTER", false, "Command:EnableMonster [Id]"},
        {"DISABLENPC", false, "Command:DisableNPC [Id]"},
        {"DISABLEMONSTER", false, "Command:DisableMonster [Id]"},
        {"SLAYTARGET", false, "Command:SlayTarget [Oid]"},
        {"ADDITEM 1 2 3 4 5", true, nullptr},
        {"ADDITEM", false,
         "Command:Additem [ItemNo] [Amount<=100, Default:0] [Decrease Enduring, Default:0]"},
        {"ADDITEMR", false,
         "Command:AdditemR [ItemNo] Color, Tag, PrefixRand, Postfix, PostfixRand, [Amount<=100, Default:0] "
         "[Decrease Enduring, Default:0]"},
        {"CLEARBG", true, nullptr},
        {"CLEARBG 1 2 3 4 5 6", true, nullptr},
        {"GETBANK", false, "Command:GetBank [Oid]"},
        {"CLEARINFLUENCE", false, "Command:ClearInfluence [Oid]"},
        {"FASTSPAWN", false, "Command:FastSpawn [Rate]"},
        {"RESETFACTORY", false, "Command:ResetFactory [RgnId]"},
        {"ENABLEALLNPC", false, "Command:EnableAllNPC [RgnId]"},
        {"ENABLEALLMONSTER", false, "Command:EnableAllMonster [RgnId]"},
        {"DISABLEALLNPC", false, "Command:DisableAllNPC [RgnId]"},
        {"DISABLEALLMONSTER 3", true, nullptr},
        {"DISABLEALLMONSTER", false, "Command:DisableAllMonster [RgnId]"},
        {"SLAYALL", true, nullptr},
        {"SLAYALL 1 2", false, "Command:SlayAll ([RgnId])"},
        {"SETCONCURRENTMAX", false, "Command:SetConcurrentMax [LimitNumber]"},
        {"PKUI", false, "Command:PKUI [idx]"},
        {"DAMAGEPERCENT 1", false, "Command:DamagePercent [CommonATK] [SkillATK]"},
        {"WHOQUAN", true, nullptr},
        {"WHOQUAN 1", false, "Command:Whoquan "},
        {"SUMMONTEAM 1", false, "Command:summonteam [team leader's OID] [portal]"},
        {"PKMODE", false, "Command: PKMODE [mode]"},
        {"SETREGIONPKMODE 1 2 3 4", false, "Command:setregionPKmode [regionid] [quadrant0] [q1] [q2] [q3]"},
        {"SETREGIONPKMODE 1 2 3 4 5", true, nullptr},
        {"QUERYRGPKMODE", false, "Command:queryRgPKmode [regionid]"},
        {"SELFRGPKMODE 1", false, "Command:SelfRgPKMode"},
        {"LEARNSKILL 1", false, "Command:LearnSkill [SkillID] [SkillLevel]"},
        {"FORGETSKILL", false, "Command:ForgetSkill [SkillID]"},
        {"FORGETALLSKILL 1", false, "Command:ForgetAllSkill"},
        {"BROADCAST 1 hi", true, nullptr},
        {"BROADCAST 1 2 3 hi", true, nullptr},
        {"BROADCAST 1 2 hi", false,
         "Command:BROADCAST [RgnID] [PlayTimes] [Interval] [Message]   or  BROADCAST [RgnID] [Message]\n"},
        {"CHATLOGLIST a b", false, "Command:ChatLogList [PlayerName]"},
        {"ENABLECHATLOG Bob 1", true, nullptr},
        {"ENABLECHATLOG Bob 2", false, "Command:EnableChatLog [PlayerName] [0/1]"},
        {"ENABLECHATLOG Bob", false, "Command:EnableChatLog [PlayerName] [0/1]"},
        {"SETDROPNORESERVE 0", true, nullptr},
        {"SETDROPNORESERVE 01", false, "Command:SetDropNoReserve [0/1]"},
        {"NOSUCHCOMMAND 1 2", true, nullptr},
        {"TELLOID 1 2 3", false, "Command: TellOid [OID] [Message]\n"},
    };
    for (const CommandCase& c : cases)
    {
        m_Host.m_Lines.clear();
        GUtString output;
        int iResult = Parse(c.pLine, output);
        // The row's line is streamed into each message, since a failure inside the loop would
        // otherwise not tell which command it was.
        EXPECT_EQ(iResult, c.bSent ? 0 : 1) << c.pLine;
        // Usage texts go to the board; the output string must stay empty even for a refused line.
        EXPECT_TRUE(output.IsEmpty()) << c.pLine;
        if (c.pBoardLine)
        {
            // Stops the test when the count is wrong, because the next line reads element 0.
            ASSERT_EQ(m_Host.m_Lines.size(), 1u) << c.pLine;
            EXPECT_EQ(m_Host.m_Lines[0], c.pBoardLine) << c.pLine;
            // m_Displays is not cleared between rows, so only its newest entry belongs to this
            // command.
            EXPECT_EQ(m_Host.m_Displays.back(), 0);
        }
        else
            EXPECT_TRUE(m_Host.m_Lines.empty()) << c.pLine;
    }
}

// Game string 176 replaces just the prefix "Command:"; the rest of the usage text, "GotoObj
// [OID]\n", stays the same.
TEST_F(GmCommandTest, UsagePrefixComesFromTheGameString)
{
    m_Host.m_Strings.push_back({176, "Usage-"});
    Parse("GOTOOBJ");
    ASSERT_EQ(m_Host.m_Lines.size(), 1u);
    EXPECT_EQ(m_Host.m_Lines[0], "Usage-GotoObj [OID]\n");
}

// Without an own player the answer goes to the output string and the board stays empty, the
// reverse of the other refusals. The line itself is well formed, so the 1 comes from the player
// check.
TEST_F(GmCommandTest, NoOwnPlayerAnswersInTheOutputString)
{
    m_Host.m_bHasMe = FALSE;
    GUtString output;
    EXPECT_EQ(Parse("GOTOOBJ 1", output), 1);
    EXPECT_STREQ(output.c_str(), "Player System Error, please close game, and restart game.");
    EXPECT_TRUE(m_Host.m_Lines.empty());
}

// The same unknown word gives 0 for a level 1 player. Here it gives 1, so the GM check must come
// before the word is looked up.
TEST_F(GmCommandTest, NonGmIsRefused)
{
    m_Host.m_Me.iGMLevel = 0;
    EXPECT_EQ(Parse("NOSUCHCOMMAND"), 1);
    ASSERT_EQ(m_Host.m_Lines.size(), 1u);
    EXPECT_EQ(m_Host.m_Lines[0], "You are not GM.");
}

// "RSUMMON 5" has the right count and is sent in the table test; only iInteriorSpace differs here,
// so the refusal comes from that state.
TEST_F(GmCommandTest, RSummonInsideAHouseIsRefusedWhateverTheCount)
{
    m_Host.m_Me.iInteriorSpace = 1;
    EXPECT_EQ(Parse("RSUMMON 5"), 1);
    ASSERT_EQ(m_Host.m_Lines.size(), 1u);
    EXPECT_EQ(m_Host.m_Lines[0], "You can't execute rsummon when you in house or store");
}

// A successful TELLOID returns 1, not 0, so that the line does not also go to the server. The
// first argument is the target and the second the text; the sender's OID and name come from the
// own player.
TEST_F(GmCommandTest, TellOidSendsAnInstantMessageAndNothingToTheServer)
{
    EXPECT_EQ(Parse("TELLOID 1234 Hello"), 1);
    ASSERT_EQ(m_Host.m_Instant.size(), 1u);
    EXPECT_EQ(m_Host.m_Instant[0].iTarget, 1234);
    EXPECT_EQ(m_Host.m_Instant[0].sText, "Hello");
    EXPECT_EQ(m_Host.m_Instant[0].iKind, 1);
    EXPECT_EQ(m_Host.m_Instant[0].iFrom, 77);
    EXPECT_EQ(m_Host.m_Instant[0].sFromName, "Gm");
    EXPECT_TRUE(m_Host.m_Lines.empty());
}

TEST_F(GmCommandTest, MemoryLeakLeaksOneBlockAndIsSent)
{
    // The counter is static and other tests also run MEMORYLEAK, so only the difference counts:
    // one block more per command, while the line still goes to the server with result 0.
    int iBefore = TCtGmCommandSystem::GetLeakedBlockCount();
    EXPECT_EQ(Parse("MEMORYLEAK"), 0);
    EXPECT_EQ(TCtGmCommandSystem::GetLeakedBlockCount(), iBefore + 1);
}

TEST_F(GmCommandTest, CommandWordIsComparedCaseSensitively)
{
    GUtString output;
    // Calls the system directly, because Parse would upper-case the word. With the count given as
    // 0, a recognised GOTOOBJ would put its usage line on the board, so the empty board below
    // shows that the word was not matched.
    GUtString args[1] = {GUtString("1")};
    // The console upper-cases; a word that reaches the system in another case is nobody's here.
    EXPECT_EQ(m_System.OnParseCommand(77, GUtString("GotoObj"), 0, args, output), 0);
    EXPECT_TRUE(m_Host.m_Lines.empty());
}

// ---------------------------------------------------------------------------------------------------------
// Replies

#include "Brookfen/Client/TGcGmCommandMsg.h"

// The count of 12 together with the twelve successful lookups leaves no room for an unexpected
// entry. All the listed IDs lie inside the range from 12548 to 12676 that the system claims.
TEST_F(GmCommandTest, FactoryKnowsTheTwelveReplies)
{
    EXPECT_EQ(m_System.GetFirstID(), 12548);
    EXPECT_EQ(m_System.GetLastID(), 12676);
    m_System.OnInitialize();
    EXPECT_TRUE(m_System.IsEnabled());
    const int aiIDs[] = {12549, 12551, 12559, 12560, 12562, 12563, 12564, 12565, 12566, 12568, 12569, 12570};
    EXPECT_EQ(m_System.GetMsgFactory().GetEntryCount(), 12);
    for (int iID : aiIDs)
        EXPECT_NE(m_System.GetMsgFactory().FindEntry(iID), nullptr) << iID;
}

TEST_F(GmCommandTest, SimpleRepliesShowTheirLines)
{
    TGcMsgOnlinePlayerResult online;
    online.m_iPlayerCount = 42;
    TGcMsgSetConcurrentMaxResult setMax;
    TGcMsgGetConcurrentMaxResult getMax;
    getMax.m_iLimit = 300;
    TGcMsgSendTextMsgToClient text;
    text.m_sText = "as sent";
    TGcMsgConcurrent concurrent;
    concurrent.m_iCount = 17;
    TGcMsgRsummonResult rsummon;
    rsummon.m_iResult = 1;
    TGcMsgRegionPlayer region;
    region.m_iPlayerCount = 8;
    // Left at its defaults, this message is the confirmation to the GM. Kind 1 is the notice to
    // the silenced player and uses minutes and reason; kind 2 has no text of its own.
    TGcMsgSendIntMsgToClient stopOk;
    TGcMsgSendIntMsgToClient stopped;
    stopped.m_iKind = 1;
    stopped.m_iMinutes = 30;
    stopped.m_sReason = "spam";
    TGcMsgSendIntMsgToClient other;
    other.m_iKind = 2;
    struct Case
    {
        // Points at the local messages above, which outlive the loop; the table owns nothing.
        GUtMsg* pMsg;
        const char* pLine;
    } cases[] = {
        {&online, "Online Player : 42players"},
        {&setMax, "Set Concurrent Max success"},
        {&getMax, "Concurrent max is: 300"},
        {&text, "as sent"},
        {&concurrent, "17"},
        {&rsummon, "You can't rsummon player, because that player is in house or store."},
        {&region, "This Region players: 8"},
        {&stopOk, "Set Stop talk OK."},
        {&stopped, "You had be stop talk 30 minites because spam"},
        {&other, ""},
    };
    for (const Case& c : cases)
    {
        m_Host.m_Lines.clear();
        EXPECT_EQ(m_System.HandleMsg(c.pMsg, nullptr), 1) << c.pLine;
        // Every reply gives exactly one line, even the kind without a text, which shows an empty
        // one.
        ASSERT_EQ(m_Host.m_Lines.size(), 1u) << c.pLine;
        EXPECT_EQ(m_Host.m_Lines[0], c.pLine);
    }
}

// Sends the same message twice, first without and then with a guild. The empty guild name selects
// "No join Guild"; otherwise position 2 is shown through game string 58, here "Elder".
TEST_F(GmCommandTest, WhoDataShowsGuildPartOrNoGuild)
{
    m_Host.m_Strings.push_back({58, "Elder"});
    TGcMsgSendWhoDataToGM msg;
    msg.m_iPlayerOID = 1001;
    msg.m_sName = "Ann";
    msg.m_iLevel = 30;
    msg.m_iJob = 2;
    msg.m_iX = 10;
    msg.m_iY = 20;
    msg.m_iZ = 5;
    m_System.HandleMsg(&msg, nullptr);
    msg.m_sGuildName = "Owls";
    msg.m_iGuildPosition = 2;
    m_System.HandleMsg(&msg, nullptr);
    ASSERT_EQ(m_Host.m_Lines.size(), 2u);
    EXPECT_EQ(m_Host.m_Lines[0],
              "Player Data[ Name: Ann, OID: 1001, LV: 30, Job: job2, ( 10, 20, 5 ), No join Guild ]");
    EXPECT_EQ(m_Host.m_Lines[1], "Player Data[ Name: Ann, OID: 1001, LV: 30, Job: job2, ( 10, 20, 5 ), "
                                 "GuildName: Owls, position: Elder ]");
}

// The count line comes first and also appears for an empty list, as "0 groups". A GM can thus tell
// an empty answer from none.
TEST_F(GmCommandTest, GroupListsShowACountLineThenOneLinePerRecord)
{
    TGcMsgSendWhoTeamToGM none;
    m_System.HandleMsg(&none, nullptr);
    ASSERT_EQ(m_Host.m_Lines.size(), 1u);
    EXPECT_EQ(m_Host.m_Lines[0], "0 groups");

    m_Host.m_Lines.clear();
    TGcMsgSendWhoTeamToGM team;
    // The last two numbers are the living and all members, in that order: 3 and 4 become
    // "Alive/All: 3/4".
    team.m_Groups.push_back({GUtString("Red"), GUtString("Lea"), 55, 3, 4});
    m_System.HandleMsg(&team, nullptr);
    ASSERT_EQ(m_Host.m_Lines.size(), 2u);
    EXPECT_EQ(m_Host.m_Lines[0], "1 groups");
    EXPECT_EQ(m_Host.m_Lines[1], "GName: Red LName: Lea LOID: 55 Alive/All: 3/4");

    m_Host.m_Lines.clear();
    TGcMsgSendWhoTeamDToGM detail;
    TGcGroupDetail group;
    group.m_sGroupName = "Red";
    // The third field is the dead flag: 1 shows "Dead" and 0 "Alive". The fourth is the job
    // number.
    group.m_Members.push_back({GUtString("Lea"), 55, 1, 3});
    group.m_Members.push_back({GUtString("Bo"), 56, 0, 4});
    detail.m_Groups.push_back(group);
    m_System.HandleMsg(&detail, nullptr);
    // One group with two members gives four lines: the count, the group name, then the members in
    // their stored order.
    const std::vector<std::string> expected = {"1 groups", "GName: Red", "MName: Lea MOID: 55 Dead Job: job3",
                                               "MName: Bo MOID: 56 Alive Job: job4"};
    EXPECT_EQ(m_Host.m_Lines, expected);
}

// An empty group name selects the "No join Group" form, and the last field gives "alive" for 0 and
// "dead" for 1. The lines are compared whole, so spacing and commas are pinned as well.
TEST_F(GmCommandTest, RegionPlayersShowGroupPartAndState)
{
    TGcMsgSendWhoquanDataToGM msg;
    msg.m_iRegionNo = 12;
    msg.m_Players.push_back({7, GUtString("Ann"), GUtString(), 0});
    msg.m_Players.push_back({8, GUtString("Bo"), GUtString("Red"), 1});
    m_System.HandleMsg(&msg, nullptr);
    const std::vector<std::string> expected = {"2 players in this Region(12)",
                                               "Player Data[ Name: Ann OID: 7No join Group ,alive ]",
                                               "Player Data[ Name: Bo OID: 8 GroupName: Red, dead ]"};
    EXPECT_EQ(m_Host.m_Lines, expected);
}

namespace
{
// Every command word once: a line that goes to the server (result 0, nothing on the board) and a line that
// is refused with its usage text. The words that are always sent are refused only to a player who is no
// GM; TELLOID never goes to the server, its sent case is the instant message.
struct WordCase
{
    const char* pWord;
    const char* pSent;
    const char* pRefused;
    const char* pUsage; // the board line of the refusal
};

// "You are not GM." in the last column doubles as a marker: CLEARBG and MEMORYLEAK have no count
// that is refused, so the test lowers the GM level for them instead. That is why MEMORYLEAK can
// carry the same line in both columns. A new command needs a row here and a higher total at the
// end of the test.
const WordCase g_aWordCases[] = {
    {"TELLOID", "TELLOID 5 hi", "TELLOID 5", "Command: TellOid [OID] [Message]\n"},
    {"GOTOOBJ", "GOTOOBJ 1", "GOTOOBJ", "Command:GotoObj [OID]\n"},
    {"GMVISIBLE", "GMVISIBLE 1", "GMVISIBLE", "Command:GmVisible [1/0]\n"},
    {"PHIDE", "PHIDE 3", "PHIDE", "Command:PlayerHide [0123456]\n"},
    {"DEATHMASK", "DEATHMASK 0", "DEATHMASK", "Command:DEATHMASK [0-1]\n"},
    {"CHANGERGN", "CHANGERGN 1 2", "CHANGERGN 1 2 3", "Command:ChangeRgn [RegionId] [PortalId]\n"},
    {"TELEPORT", "TELEPORT 1 2", "TELEPORT", "Command:Teleport fX fY [fZ]\n"},
    {"ALLFACTORY", "ALLFACTORY x", "ALLFACTORY a b", "Command:Allfactory or Allfactory [Name]\n"},
    {"GETATTR", "GETATTR 1", "GETATTR 1 2 3 4", "Command:GetAttr [OID] ([AttrType]) ([Index])\n"},
    {"SETATTR", "SETATTR 1 2", "SETATTR", "Command:SetAttr [OID] ([AttrType]) ([Index])\n"},
    {"ONLINEPLAYER", "ONLINEPLAYER", "ONLINEPLAYER 1 2", "Command:OnlinePlayer or OnlinePlayer [GuildId]"},
    {"STOPTALK", "STOPTALK 1 2 r", "STOPTALK 1 2 r s", "Command:StopTalk [OID] [Time] [Reason]"},
    {"BANPLAYER", "BANPLAYER 1 2 r", "BANPLAYER 1", "Command:BanPlayer [OID] [Time] [Reason]"},
    {"SUMMON", "SUMMON 1", "SUMMON 1 2", "Command:Summon [OID]"},
    {"RSUMMON", "RSUMMON 1", "RSUMMON 1 2", "Command:RSummon [OID]"},
    {"WHO", "WHO Bob", "WHO a b", "Command:Who ([PlayerName])"},
    {"WHOALL", "WHOALL", "WHOALL a b", "Command:Whoall ([PlayerName])"},
    {"RESTORE", "RESTORE 1", "RESTORE 1 2", "Command:Restore ([OID])"},
    {"SPAWNNPC", "SPAWNNPC 1", "SPAWNNPC", "Command:SpawnNPC [ID]"},
    {"SPAWNMONSTER", "SPAWNMONSTER 1", "SPAWNMONSTER", "Command:SpawnMonster [ID]"},
    {"ENABLENPC", "ENABLENPC 1", "ENABLENPC 1 2", "Command:EnableNPC [Id]"},
    {"ENABLEMONSTER", "ENABLEMONSTER 1", "ENABLEMONSTER", "Command:EnableMonster [Id]"},
    {"DISABLENPC", "DISABLENPC 1", "DISABLENPC", "Command:DisableNPC [Id]"},
    {"DISABLEMONSTER", "DISABLEMONSTER 1", "DISABLEMONSTER 1 2", "Command:DisableMonster [Id]"},
    {"SLAYTARGET", "SLAYTARGET 1", "SLAYTARGET", "Command:SlayTarget [Oid]"},
    {"ADDITEM", "ADDITEM 5", "ADDITEM",
     "Command:Additem [ItemNo] [Amount<=100, Default:0] [Decrease Enduring, Default:0]"},
    {"ADDITEMR", "ADDITEMR 5 1 2 3 4 5", "ADDITEMR",
     "Command:AdditemR [ItemNo] Color, Tag, PrefixRand, Postfix, PostfixRand, [Amount<=100, Default:0] "
     "[Decrease Enduring, Default:0]"},
    {"CLEARBG", "CLEARBG 1", "CLEARBG", "You are not GM."},
    {"GETBANK", "GETBANK 1", "GETBANK", "Command:GetBank [Oid]"},
    {"CLEARINFLUENCE", "CLEARINFLUENCE 1", "CLEARINFLUENCE 1 2", "Command:ClearInfluence [Oid]"},
    {"FASTSPAWN", "FASTSPAWN 2", "FASTSPAWN", "Command:FastSpawn [Rate]"},
    {"RESETFACTORY", "RESETFACTORY 1", "RESETFACTORY", "Command:ResetFactory [RgnId]"},
    {"ENABLEALLNPC", "ENABLEALLNPC 1", "ENABLEALLNPC", "Command:EnableAllNPC [RgnId]"},
    {"ENABLEALLMONSTER", "ENABLEALLMONSTER 1", "ENABLEALLMONSTER 1 2", "Command:EnableAllMonster [RgnId]"},
    {"DISABLEALLNPC", "DISABLEALLNPC 1", "DISABLEALLNPC", "Command:DisableAllNPC [RgnId]"},
    {"DISABLEALLMONSTER", "DISABLEALLMONSTER 1", "DISABLEALLMONSTER", "Command:DisableAllMonster [RgnId]"},
    {"SLAYALL", "SLAYALL 3", "SLAYALL 1 2", "Command:SlayAll ([RgnId])"},
    {"SETCONCURRENTMAX", "SETCONCURRENTMAX 100", "SETCONCURRENTMAX", "Command:SetConcurrentMax [LimitNumber]"},
    {"PKUI", "PKUI 1", "PKUI", "Command:PKUI [idx]"},
    {"DAMAGEPERCENT", "DAMAGEPERCENT 1 2", "DAMAGEPERCENT 1", "Command:DamagePercent [CommonATK] [SkillATK]"},
    {"WHOQUAN", "WHOQUAN", "WHOQUAN 1", "Command:Whoquan "},
    {"SUMMONTEAM", "SUMMONTEAM 1 2", "SUMMONTEAM", "Command:summonteam [team leader's OID] [portal]"},
    {"PKMODE", "PKMODE 1", "PKMODE 1 2", "Command: PKMODE [mode]"},
    {"SETREGIONPKMODE", "SETREGIONPKMODE 1 0 1 0 1", "SETREGIONPKMODE 1",
     "Command:setregionPKmode [regionid] [quadrant0] [q1] [q2] [q3]"},
    {"QUERYRGPKMODE", "QUERYRGPKMODE 1", "QUERYRGPKMODE", "Command:queryRgPKmode [regionid]"},
    {"SELFRGPKMODE", "SELFRGPKMODE", "SELFRGPKMODE 1", "Command:SelfRgPKMode"},
    {"LEARNSKILL", "LEARNSKILL 1 2", "LEARNSKILL 1 2 3", "Command:LearnSkill [SkillID] [SkillLevel]"},
    {"FORGETSKILL", "FORGETSKILL 1", "FORGETSKILL", "Command:ForgetSkill [SkillID]"},
    {"FORGETALLSKILL", "FORGETALLSKILL", "FORGETALLSKILL 1", "Command:ForgetAllSkill"},
    {"BROADCAST", "BROADCAST 1 2 3 hi", "BROADCAST 1",
     "Command:BROADCAST [RgnID] [PlayTimes] [Interval] [Message]   or  BROADCAST [RgnID] [Message]\n"},
    {"MEMORYLEAK", "MEMORYLEAK", "MEMORYLEAK", "You are not GM."},
    {"CHATLOGLIST", "CHATLOGLIST Bob", "CHATLOGLIST a b", "Command:ChatLogList [PlayerName]"},
    {"ENABLECHATLOG", "ENABLECHATLOG Bob 0", "ENABLECHATLOG Bob 2", "Command:EnableChatLog [PlayerName] [0/1]"},
    {"SETDROPNORESERVE", "SETDROPNORESERVE 1", "SETDROPNORESERVE 2", "Command:SetDropNoReserve [0/1]"},
};
} // namespace

// Runs both lines of each row, first the sent one as a GM and then the refused one. The checks go
// both ways: a sent line must leave the board empty, and a refused line must leave no instant
// message.
TEST_F(GmCommandTest, EveryCommandWordHasASentAndARefusedCase)
{
    std::set<std::string> words;
    for (const WordCase& c : g_aWordCases)
    {
        // insert reports false for a word that is already in the set, so a row entered twice is
        // caught.
        EXPECT_TRUE(words.insert(c.pWord).second) << c.pWord;
        const bool bAlwaysSent = std::string(c.pUsage) == "You are not GM.";
        const bool bLocal = std::string(c.pWord) == "TELLOID";

        // Set again in every round, because a row of the always-sent kind leaves the level at 0.
        m_Host.m_Me.iGMLevel = 1;
        m_Host.m_Lines.clear();
        m_Host.m_Instant.clear();
        GUtString output;
        // TELLOID is the exception on the good path: it returns 1 and leaves one instant message,
        // where the other words return 0 and leave none.
        EXPECT_EQ(Parse(c.pSent, output), bLocal ? 1 : 0) << c.pSent;
        EXPECT_TRUE(output.IsEmpty()) << c.pSent;
        EXPECT_TRUE(m_Host.m_Lines.empty()) << c.pSent;
        EXPECT_EQ(m_Host.m_Instant.size(), bLocal ? 1u : 0u) << c.pSent;

        // Only the words without a count rule lose the GM level; for the others the refusal must
        // come from the arguments.
        m_Host.m_Me.iGMLevel = bAlwaysSent ? 0 : 1;
        m_Host.m_Lines.clear();
        m_Host.m_Instant.clear();
        EXPECT_EQ(Parse(c.pRefused, output), 1) << c.pRefused;
        EXPECT_TRUE(output.IsEmpty()) << c.pRefused;
        ASSERT_EQ(m_Host.m_Lines.size(), 1u) << c.pRefused;
        EXPECT_EQ(m_Host.m_Lines[0], c.pUsage) << c.pRefused;
        EXPECT_TRUE(m_Host.m_Instant.empty()) << c.pRefused;
    }
    // Catches a row that was dropped, which the loop alone could not notice.
    EXPECT_EQ(words.size(), 54u);
}
