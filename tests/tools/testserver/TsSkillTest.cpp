// The region's life-skill side against the client's skill system, payload by payload: what the client
// sends is handed to the test server's role, and the role's timed lines are delivered back to the client.
#include "TsSkill.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "support/ChatFixtures.h"
#include "support/DebugLogFile.h"
#include "support/SkillFixtures.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// Stands in for the link between client and server: requests go to m_Role through Request, and the
// role's timed payloads go to m_System through Tick. m_Lines collects the record lines the role
// writes, and m_Host keeps what the skill system sends or shows.
class TsSkillTest : public testing::Test
{
  protected:
    TsSkillTest() : m_Folder(true), m_System(&m_Client, &m_Host)
    {
        std::filesystem::create_directories(m_Folder.Path() + "/data/table");
        // Tables are static, and the timed test counts on having none when its learn result
        // arrives.
        TSsSkillSystem::ReleaseTables();
        m_System.SetPlayer(&m_Player);
        m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
    }
    ~TsSkillTest() override { TSsSkillSystem::ReleaseTables(); }

    // A failed assert returns from this helper alone; the test carries on after it.
    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, m_Scenario, sError)) << sError;
    }
    void WriteTable(const std::string& sName, const std::string& sText)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a reload reads it.
        std::ofstream(m_Folder.Path() + "/data/table/" + sName, std::ios::binary) << sText;
    }
    // The client-ready notice at the server time given.
    void Ready(int iNowMs)
    {
        MsgClientReady ready;
        std::vector<unsigned char> p = WriteLinkPayload(ready);
        std::vector<TsPayload> out;
        // False means the role leaves the notice to others, yet it takes iNowMs from it as the
        // start for the timed lines.
        EXPECT_FALSE(m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, iNowMs));
    }
    // Hands a request to the role; the record line it made, or "unanswered".
    std::string Request(GUtMsg& msg)
    {
        m_Lines.clear();
        std::vector<unsigned char> p = WriteLinkPayload(msg);
        std::vector<TsPayload> out;
        if (!m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, 0))
            return "unanswered";
        // A request gets a record line but no immediate reply payload.
        EXPECT_TRUE(out.empty());
        // A wrong number of lines comes back as text, so the caller's comparison fails and shows
        // the count.
        return m_Lines.size() == 1 ? m_Lines[0] : "lines: " + std::to_string(m_Lines.size());
    }
    // The timed lines due at iNowMs, delivered to the client.
    std::vector<TsPayload> Tick(int iNowMs)
    {
        std::vector<TsPayload> out;
        m_Role.Tick(iNowMs, out);
        for (const TsPayload& p : out)
            DeliverLinkPayload(m_System, std::vector<unsigned char>(p.begin(), p.end()));
        return out;
    }

    // Declaration order is construction order: the scenario and the lines come before the role
    // that uses them, client and host before the skill system that takes their addresses.
    TempFolder m_Folder;
    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    // Built while the scenario is still empty; Parse fills the same object later, and the role has
    // to see those lines.
    TsRegionSkill m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); }};
    TCtClient m_Client;
    FakeSkillHost m_Host;
    TCtSkillSystem m_System;
    TPrPlayer m_Player;
};
} // namespace

// The learn request is produced by the skill system itself; the other types are filled by hand,
// with some fields left at their defaults to show up in the line.
TEST_F(TsSkillTest, EveryRequestIsRecordedFieldByField)
{
    WriteTable("jobskill.tab", JobSkillFile({SkillListRow(1, 2, 8, 0, 2)}));
    ASSERT_TRUE(m_System.ReloadSkillTable("jobskill", FALSE));
    m_System.AskLearn(1, 0);
    ASSERT_EQ(1u, m_Host.m_Sent.size());
    std::vector<TsPayload> out;
    m_Lines.clear();
    ASSERT_TRUE(m_Role.OnPayload(TsPayload(m_Host.m_Sent[0].payload.begin(), m_Host.m_Sent[0].payload.end()), out, 0));
    EXPECT_EQ((std::vector<std::string>{"region recv 12809 skill=1"}), m_Lines);

    TSsMsgForget forget;
    forget.m_iSkillID = 32767;
    TSsMsgMakeItem make;
    make.m_iSkillID = 3;
    make.m_iLevel = 80;
    make.m_iItemNo = 3001;
    make.m_iCount = 5;
    TSsMsgRepairItem repair;
    repair.m_iSkillID = 4;
    repair.m_iLevel = 2;
    repair.m_iItemID = -7;
    // m_iSupport2 is left unset and appears as the middle 0 of support=1,0,65535.
    TSsMsgRefineItem refine;
    refine.m_iItemID = 9;
    refine.m_iRefineValue = 255;
    refine.m_iSupport1 = 1;
    refine.m_iSupport3 = 65535;
    TSsMsgOpenSellShop sell;
    sell.m_iSkillID = 6;
    sell.m_iLevel = 1;
    // Names are recorded as the hex of their bytes: a is 61 and b is 62, so ab becomes 6162. An
    // offer is written as id, count and price, here 77:2x300.
    sell.m_sShopName = "ab";
    sell.m_Items.resize(1);
    sell.m_Items[0].m_Item.m_iUniqueID = 77;
    sell.m_Items[0].m_iCount = 2;
    sell.m_Items[0].m_iPrice = 300;
    TSsMsgOpenBuyShop buyShop;
    buyShop.m_sShopName = "c";
    TSsMsgGetShopItems listing;
    listing.m_iOwnerOID = 33554431;
    TSsMsgCloseShop close;
    TSsMsgBuy buy;
    buy.m_iOwnerOID = 5;
    buy.m_iItemID = 77;
    buy.m_iCount = 2047;
    TSsMsgSell sold;
    sold.m_iOwnerOID = 6;
    sold.m_iItemID = 8;
    sold.m_iCount = 1;
    TSsMsgAskOpenRepairShop repairShop;
    repairShop.m_iSkillID = 9;
    repairShop.m_iLevel = 3;
    repairShop.m_sSign = "fix";
    repairShop.m_Entries.push_back({2, 5, 100});
    TSsMsgRepairInShop inShop;
    inShop.m_iOwnerOID = 11;
    inShop.m_iItemID = 12;
    TSsMsgNpcRepairItem npc;
    npc.m_iRepairClass = 2;
    npc.m_iItemID = 13;
    struct Case
    {
        GUtMsg* pMsg;
        const char* pLine;
    };
    const Case cases[] = {
        {&forget, "region recv 12810 skill=32767"},
        {&make, "region recv 12811 skill=3 level=80 item=3001 count=5 itemid=0 room=1"},
        {&repair, "region recv 12812 skill=4 level=2 itemid=-7"},
        {&refine, "region recv 12813 itemid=9 value=255 support=1,0,65535"},
        {&sell, "region recv 12815 skill=6 level=1 name=6162 offers=1 77:2x300"},
        {&buyShop, "region recv 12821 skill=0 level=0 name=63 offers=0"},
        {&listing, "region recv 12816 owner=33554431"},
        {&close, "region recv 12818"},
        {&buy, "region recv 12819 owner=5 itemid=77 count=2047"},
        {&sold, "region recv 12822 owner=6 itemid=8 count=1"},
        {&repairShop, "region recv 12825 skill=9 level=3 sign=666978 entries=1 2:5x100"},
        {&inShop, "region recv 12829 owner=11 itemid=12"},
        {&npc, "region recv 12833 class=2 itemid=13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pLine, Request(*c.pMsg)) << c.pMsg->GetTypeID();

    // Other messages and cut requests are left to the plain recorder.
    MsgClientReady ready;
    EXPECT_EQ("unanswered", Request(ready));
    std::vector<unsigned char> cut = WriteLinkPayload(make);
    // Four bytes fewer leave the message short, so the role must refuse it without writing a
    // partial line.
    cut.resize(cut.size() - 4);
    m_Lines.clear();
    EXPECT_FALSE(m_Role.OnPayload(TsPayload(cut.begin(), cut.end()), out, 0));
    EXPECT_TRUE(m_Lines.empty());
}

// Times count from the ready notice at 100: a line at 20 is due at 120, not at 119. The text lists
// 30 before 20, so the role has to go by time, while the three lines at 40 come together.
TEST_F(TsSkillTest, TimedLinesReachTheClientInOrderFromTheReadyNotice)
{
    DebugLogFile log;
    const std::string sAbsolute = m_Folder.Path() + "/data/table/jobskill";
    Parse("gmload 30 0 jobskill\n"
          "learnresult 20 1 0 1\n"
          "gmload 40 0 ../x\n"
          "gmload 40 1 " + sAbsolute + "\n"
          "gmload 40 0 broken\n"
          "limitover 50\n"
          "bought 60 3 sword\n"
          "sold 60 2047 shield\n");
    WriteTable("jobskill.tab", JobSkillFile({SkillListRow(1, 2, 8, 0, 2)}));
    // Row 2 is shaped like the row that loads; row 3 has 4 where the others have 8. One bad row
    // refuses the whole file.
    WriteTable("broken.tab", JobSkillFile({SkillListRow(2, 2, 8, 0, 2), SkillListRow(3, 2, 4, 0, 2)}));

    EXPECT_TRUE(Tick(1000).empty()); // nothing before the ready notice
    Ready(100);
    EXPECT_TRUE(Tick(119).empty());

    // The learn result comes first (20 ms); without tables it still refreshes the skill screen.
    ASSERT_EQ(1u, Tick(120).size());
    EXPECT_EQ(1, m_Host.m_iRefreshes);
    ASSERT_EQ(1u, Tick(130).size());
    ASSERT_EQ((std::vector<std::string>{"Client load ss table OK!"}), m_Host.m_Lines);
    TSsSkillTable* pLoaded = TSsSkillSystem::ms_pSkillTable;
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_NE(nullptr, pLoaded->Find(1));

    // Outside the folder, a full path and a broken row: each refused, the old tables kept.
    m_Host.m_Lines.clear();
    ASSERT_EQ(3u, Tick(140).size());
    EXPECT_EQ(std::vector<std::string>(3, "Client failed to load ss table!"), m_Host.m_Lines);
    // The same pointer shows that the table wasn't replaced, and finding skill 1 shows that it
    // wasn't emptied.
    EXPECT_EQ(pLoaded, TSsSkillSystem::ms_pSkillTable);
    EXPECT_NE(nullptr, TSsSkillSystem::ms_pSkillTable->Find(1));

    ASSERT_EQ(1u, Tick(150).size());
    EXPECT_EQ((std::vector<std::string>{"limit over"}), m_Host.m_Calls);

    // The owner's notices keep their counts and names.
    m_Lines.clear();
    // Both notices were due at 160; a late tick still hands them over, in line order.
    std::vector<TsPayload> notices = Tick(10000);
    ASSERT_EQ(2u, notices.size());
    TSsMsgBoughtResult bought;
    TSsMsgSoldResult sold;
    ASSERT_TRUE(ReadLinkPayload(bought, std::vector<unsigned char>(notices[0].begin(), notices[0].end())));
    ASSERT_TRUE(ReadLinkPayload(sold, std::vector<unsigned char>(notices[1].begin(), notices[1].end())));
    EXPECT_STREQ("sword", bought.m_sItemName.c_str());
    EXPECT_EQ(3, bought.m_iCount);
    EXPECT_EQ(2047, sold.m_iCount);
    // Item names are in hex too: sword is 73 77 6f 72 64.
    EXPECT_EQ((std::vector<std::string>{"region sent 12835 count=3 item=73776f7264",
                                        "region sent 12836 count=2047 item=736869656c64"}),
              m_Lines);
    // A line is sent once, so a later tick finds nothing left.
    EXPECT_TRUE(Tick(20000).empty());
}
