/*
 * These tests drive the client side of the skill system against a fake host, real table files and
 * a player the test fills in by hand. Each test writes a tab file, loads it into the static tables
 * of TSsSkillSystem, sets the player's attributes and skill slots, then calls one entry point and
 * reads what the host recorded: sent messages, chat lines and screen calls. The tables are shared
 * by the whole process, so the fixture releases them before and after each test. A skill use
 * depends on the loaded row, the held slots and the player's state together, so those are set up
 * before the call.
 */
#include "Brookfen/Fight/TCtSkillSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "support/DebugLogFile.h"
#include "support/SkillFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace qmtest;

namespace
{
// The system is built from pointers to the client and the host, so both are declared ahead of it:
// members are constructed in declaration order.
class ClientSkillTest : public testing::Test
{
  protected:
    ClientSkillTest() : m_Folder(true), m_System(&m_Client, &m_Host)
    {
        std::filesystem::create_directories(m_Folder.Path() + "/data/table");
        // The tables are static and would otherwise carry over from a test that ran earlier in the
        // same process.
        TSsSkillSystem::ReleaseTables();
        m_System.SetPlayer(&m_Player);
        // Attribute 1 is the player's job. Job 2 matches the last argument of most SkillListRow
        // calls below, which makes those skills learnable.
        m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
    }
    ~ClientSkillTest() override { TSsSkillSystem::ReleaseTables(); }
    void Write(const std::string& sName, const std::string& sText)
    {
        // The stream is a temporary, so the file is closed at the end of this statement and is
        // complete before a load reads it. Binary mode keeps the line ends as written.
        std::ofstream(m_Folder.Path() + "/data/table/" + sName, std::ios::binary) << sText;
    }

    TempFolder m_Folder;
    TCtClient m_Client;
    FakeSkillHost m_Host;
    TCtSkillSystem m_System;
    TPrPlayer m_Player;
};
} // namespace

TEST_F(ClientSkillTest, GmReloadTakesPlainNamesAndKeepsTheOldTablesOnAnyFailure)
{
    DebugLogFile log;
    // The arguments are skill id, level cap, function, a zero and the job the skill belongs to.
    Write("jobskill.tab", JobSkillFile({SkillListRow(1, 2, 8, 0, 2)}));
    TSsMsgGMLoadTable msg;
    // The name goes without its extension; the loader finds jobskill.tab from it.
    msg.m_sFileName = "jobskill";
    m_System.OnGMLoadTable(&msg, GUtMsgSource());
    ASSERT_EQ(1u, m_Host.m_Lines.size());
    EXPECT_EQ("Client load ss table OK!", m_Host.m_Lines[0]);
    EXPECT_EQ(0, m_Host.m_Colours[0]);
    ASSERT_NE(nullptr, TSsSkillSystem::ms_pSkillTable);
    // Kept so that the refused reloads can be checked by address: a table rebuilt with equal rows
    // would not pass.
    TSsSkillTable* pLoaded = TSsSkillSystem::ms_pSkillTable;
    // One file fills several tables. The rows 3001 and 6001 and the count of 4 for job 2 are not
    // given above; JobSkillFile adds them.
    EXPECT_NE(nullptr, pLoaded->Find(1));
    EXPECT_NE(nullptr, TSsSkillSystem::ms_pSkillTable6->Find(3001));
    EXPECT_NE(nullptr, TSsSkillSystem::ms_pSkillTable10->Find(6001));
    EXPECT_EQ(4, TSsSkillSystem::ms_pSkillTableMaxSkill->GetMaxSkillCount(2));

    // A broken row in a reload, names outside the folder and the full-path flag: refused, old tables kept.
    Write("broken.tab", JobSkillFile({SkillListRow(2, 2, 8, 0, 2), SkillListRow(3, 2, 4, 0, 2)}));
    // This names a file that exists and loads under its plain name, so the refusal must come from
    // the full-path flag.
    const std::string sAbsolute = m_Folder.Path() + "/data/table/jobskill";
    struct Refused
    {
        const char* pName;
        BOOL bFullPath;
        const char* pLog;
    };
    // A null log text means that only the chat line and the kept tables are checked for that case.
    const Refused cases[] = {{"broken", FALSE, "Couldn't load JOBSKILL table!"},
                             {"../x", FALSE, "not a plain table name: ../x"},
                             {"sub/jobskill", FALSE, "not a plain table name"},
                             {"..", FALSE, "not a plain table name"},
                             {"", FALSE, "not a plain table name"},
                             {"missing", FALSE, nullptr},
                             {sAbsolute.c_str(), TRUE, "a full path is refused"}};
    for (const Refused& c : cases)
    {
        m_Host.m_Lines.clear();
        msg.m_sFileName = c.pName;
        msg.m_bFullPath = c.bFullPath;
        m_System.OnGMLoadTable(&msg, GUtMsgSource());
        ASSERT_EQ(1u, m_Host.m_Lines.size()) << c.pName;
        EXPECT_EQ("Client failed to load ss table!", m_Host.m_Lines[0]) << c.pName;
        EXPECT_EQ(pLoaded, TSsSkillSystem::ms_pSkillTable) << c.pName;
        EXPECT_NE(nullptr, TSsSkillSystem::ms_pSkillTable->Find(1)) << c.pName;
        if (c.pLog)
        {
            EXPECT_NE(std::string::npos, log.Text().find(c.pLog)) << c.pName;
        }
    }
    // The good row of broken.tab must not show up either: a reload is taken whole or not at all.
    EXPECT_EQ(nullptr, TSsSkillSystem::ms_pSkillTable->Find(2));
}

// The shortcut bar's skill slots are filled from the own player's skills, known once the system starts:
// its start has the bar load the saved slots, before the system takes messages.
TEST_F(ClientSkillTest, StartingLoadsTheShortcutBar)
{
    EXPECT_FALSE(m_System.IsEnabled());
    m_System.OnInitialize();
    // Comparing the whole list also proves that starting makes no other recorded host call.
    EXPECT_EQ(std::vector<std::string>{"load shortcuts"}, m_Host.m_Calls);
    EXPECT_TRUE(m_System.IsEnabled());
}

TEST_F(ClientSkillTest, LearnForgetAndTheLearnResult)
{
    // Skill 1 is for job 2, the player's own, and skill 5 for job 3.
    Write("jobskill.tab", JobSkillFile({SkillListRow(1, 2, 8, 0, 2), SkillListRow(5, 2, 8, 0, 3)}));
    ASSERT_TRUE(m_System.ReloadSkillTable("jobskill", FALSE));
    m_System.AskLearn(5, 0); // not for this job
    m_System.AskForget(1);   // not held
    // Both requests are turned down on the client, before anything goes to the server.
    EXPECT_TRUE(m_Host.m_Sent.empty());
    m_System.AskLearn(1, 0);
    ASSERT_EQ(1u, m_Host.m_Sent.size());
    EXPECT_EQ(12809, m_Host.m_Sent[0].iTypeID);
    EXPECT_TRUE(m_Host.m_Sent[0].bGuaranteed);
    // The payload is the type id followed by the skill id as a typed 15-bit integer; the second
    // argument of AskLearn does not travel.
    EXPECT_EQ(BitPacker().PutTypeID(12809).PutTypedInt(1, 15).LinkPayload(), m_Host.m_Sent[0].payload);
    // Slot 0 now holds skill 1 at level 1, which AskForget needs before it sends anything.
    m_Player.PrSkill(0, 1);
    m_Player.PrSkillLv(0, 1);
    m_System.AskForget(1);
    ASSERT_EQ(2u, m_Host.m_Sent.size());
    EXPECT_EQ(BitPacker().PutTypeID(12810).PutTypedInt(1, 15).LinkPayload(), m_Host.m_Sent[1].payload);

    struct ResultCase
    {
        BOOL bLevelUp, bSuccess;
        const char* pText;
    };
    // Success is decided first and the level-up flag only picks between the two success texts, so
    // a failed level-up also reads "learn fail!".
    for (const ResultCase& c : {ResultCase{TRUE, TRUE, "Skill1 level up succeed!"},
                                ResultCase{FALSE, TRUE, "Skill1 learn succeed!"},
                                ResultCase{TRUE, FALSE, "Skill1 learn fail!"}})
    {
        m_Host.m_Lines.clear();
        TSsMsgLearnResult result;
        result.m_iSkillID = 1;
        result.m_bLevelUp = c.bLevelUp;
        result.m_bSuccess = c.bSuccess;
        m_System.OnLearnResult(&result, GUtMsgSource());
        ASSERT_EQ(1u, m_Host.m_Lines.size());
        EXPECT_EQ(c.pText, m_Host.m_Lines[0]);
        EXPECT_EQ(3, m_Host.m_Colours[0]);
    }
    // An unknown skill shows nothing but still refreshes the skill screen.
    m_Host.m_Lines.clear();
    TSsMsgLearnResult unknown;
    unknown.m_iSkillID = 77;
    m_System.OnLearnResult(&unknown, GUtMsgSource());
    EXPECT_TRUE(m_Host.m_Lines.empty());
    // Three known results and the unknown one make four refreshes.
    EXPECT_EQ(4, m_Host.m_iRefreshes);

    TSsMsgOpenLimitOverUI limit;
    m_System.OnOpenLimitOverUI(&limit, GUtMsgSource());
    EXPECT_EQ((std::vector<std::string>{"limit over"}), m_Host.m_Calls);
}

TEST_F(ClientSkillTest, MaxSkillCounts)
{
    Write("jobskill.tab", JobSkillFile({SkillListRow(1, 2, 8, 0, 2)}));
    ASSERT_TRUE(m_System.ReloadSkillTable("jobskill", FALSE));
    // Attribute 29 adds to the TRUE count and attribute 30 to the FALSE count: 5 + 2 = 7 and 4 + 3
    // = 7. The base counts leave these extras out.
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[29] = 2;
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[30] = 3;
    EXPECT_EQ(7, m_System.GetMaxSkillCount(TRUE));
    EXPECT_EQ(5, m_System.GetBaseMaxSkillCount(TRUE));
    EXPECT_EQ(7, m_System.GetMaxSkillCount(FALSE)); // job 2's 4 plus 3
    EXPECT_EQ(4, m_System.GetBaseMaxSkillCount(FALSE));
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 9; // no row
    // A job without a row has a base of 0, so just the 3 from attribute 30 is left.
    EXPECT_EQ(3, m_System.GetMaxSkillCount(FALSE));
    m_System.SetPlayer(nullptr);
    // Without a player even the fixed base of 5 is not counted.
    EXPECT_EQ(0, m_System.GetMaxSkillCount(TRUE));
}

namespace
{
// Builds a row that passes the SKILL1 checks, with the target type in cell 24 as the only thing
// that varies. That type decides whether a use aims first or attacks at once.
RowWriter FightRow(int iID, int iTargetType)
{
    RowWriter r(Keyed(TFsSkillTable1Entry::CELL_COUNT));
    r.Id(iID).Set(5, "1").Set(9, "1").Set(24, std::to_string(iTargetType));
    return r;
}
} // namespace

TEST_F(ClientSkillTest, UseSkillByFunction)
{
    DebugLogFile log;
    // 1: fighting, cap 80, level 79 names 1001 and level 80 names 1002; 2: making; 3: repair;
    // 4: sell shop; 5: buy shop; 6: fighting with cap 2.
    RowWriter fight = SkillListRow(1, 80, 0, 0, 2);
    // Cells from 53 on hold one parameter per level, so level L reads cell 53 + L - 1: level 79
    // reads cell 131 and level 80 reads cell 132.
    fight.Set(53 + 78, "1001").Set(53 + 79, "1002");
    RowWriter make = SkillListRow(2, 2, 3, 0, 2);
    make.Set(54, "44");
    Write("jobskill.tab", JobSkillFile({fight, make, SkillListRow(3, 2, 5, 0, 2).Set(53, "3001").Set(54, "3001"),
                                        SkillListRow(4, 2, 8, 0, 2), SkillListRow(5, 2, 9, 0, 2),
                                        SkillListRow(6, 2, 0, 0, 2)}));
    ASSERT_TRUE(m_System.ReloadSkillTable("jobskill", FALSE));
    std::unique_ptr<GUtTableListData> pFight(MakeRowTable(0, {FightRow(1001, 12), FightRow(1002, 3)}));
    // The fixture releases only the TSsSkillSystem tables, so this one has to be released at the
    // end of the test.
    TFsFightingSystem::ms_pSkillTable1 = new TFsSkillTable1;
    TFsFightingSystem::ms_pSkillTable1->LoadTable(pFight.get());
    // Slot levels stop at 31; the extra skill counts at any level.
    for (int i = 1; i < 6; ++i)
    {
        m_Player.PrSkill(i, i + 1);
        m_Player.PrSkillLv(i, 2);
    }
    m_Player.GetAppearanceAttrObj()->m_iExtraSkill = 1;
    m_Player.GetAppearanceAttrObj()->m_iHPPercent = 0;
    m_System.UseSkill(2, 2);
    ASSERT_EQ(1u, m_Host.m_Lines.size());
    EXPECT_EQ("u can't use skill in dead state", m_Host.m_Lines[0]);
    EXPECT_EQ(3, m_Host.m_Colours[0]);
    EXPECT_TRUE(m_Host.m_Calls.empty());

    m_Player.GetAppearanceAttrObj()->m_iHPPercent = 31;
    m_System.UseSkill(1, 80); // entry 79: 1002, aimed
    m_System.UseSkill(1, 79); // entry 78: 1001, target type 12 attacks at once
    m_System.UseSkill(1, 81); // above 80: nothing
    // Skill 6 sits in slot 5. Raising it to level 3 makes the player hold that level, so the
    // refusal comes from the row's cap of 2.
    m_Player.PrSkillLv(5, 3);
    m_System.UseSkill(6, 3);  // above the cap: nothing
    m_System.UseSkill(1, 0);
    m_System.UseSkill(2, 2);
    m_System.UseSkill(3, 1);
    m_System.UseSkill(4, 2);
    m_System.UseSkill(5, 1);
    m_System.UseSkill(9, 1); // not held
    // The refused uses leave no entry. A lower level than the held one is allowed, as with skill 3
    // at level 1. In the shop calls the third number is 0 for selling and 1 for buying.
    EXPECT_EQ((std::vector<std::string>{"aim 1002", "attack 1001", "make 44 2 2", "repair 3001 3 1", "shop 4 2 0 1",
                                        "shop 5 1 1 1"}),
              m_Host.m_Calls);
    EXPECT_NE(std::string::npos, log.Text().find("skill 6 level 3 out of range"));

    // A shop skill with a personal message shows the notice and opens nothing; a visible shop screen stays.
    m_Host.m_Calls.clear();
    m_Host.m_Lines.clear();
    m_Player.GetAppearanceAttrObj()->m_sMessage = GUtString("selling");
    m_System.UseSkill(4, 1);
    ASSERT_EQ(1u, m_Host.m_Lines.size());
    EXPECT_EQ("Please clear personal message first !", m_Host.m_Lines[0]);
    m_Player.GetAppearanceAttrObj()->m_sMessage = GUtString("");
    m_Host.m_bShopVisible = TRUE;
    m_System.UseSkill(4, 1);
    EXPECT_TRUE(m_Host.m_Calls.empty());
    TFsFightingSystem::ReleaseTables();
}

TEST_F(ClientSkillTest, ARepairShopSkillHandsTheOwnRepairRecipesToTheSetUpScreen)
{
    // 7: repair-shop set-up (function 11); 8: repair with recipes 3001 at level 1.
    RowWriter repair = SkillListRow(8, 2, 5, 0, 2);
    repair.Set(53, "3001");
    // The 9 in cell 53 is the level 1 parameter of skill 7 and becomes the screen's maximum level
    // count.
    Write("jobskill.tab", JobSkillFile({SkillListRow(7, 2, 11, 0, 2).Set(53, "9"), repair}));
    ASSERT_TRUE(m_System.ReloadSkillTable("jobskill", FALSE));
    m_Player.PrSkill(1, 7);
    m_Player.PrSkillLv(1, 1);
    m_Player.PrSkill(2, 8);
    m_Player.PrSkillLv(2, 1);
    m_Player.GetAppearanceAttrObj()->m_iHPPercent = 31;
    TCtUiOpenRepairShop screen(0, 0, nullptr);
    // The host keeps a plain pointer to this local screen, so the pointer must not be used after
    // the test body ends.
    m_Host.m_pOpenRepairShop = &screen;

    m_Player.GetAppearanceAttrObj()->m_sMessage = GUtString("selling");
    m_System.UseSkill(7, 1);
    ASSERT_EQ(1u, m_Host.m_Lines.size());
    EXPECT_EQ("Please clear personal message first !", m_Host.m_Lines[0]);
    EXPECT_FALSE(screen.IsOpen());

    m_Player.GetAppearanceAttrObj()->m_sMessage = GUtString("");
    m_System.UseSkill(7, 1);
    ASSERT_TRUE(screen.IsOpen());
    EXPECT_EQ(9u, screen.GetMaxLevelCount());
    // Skill 8 is held at level 1, which gives one entry. Its slot number 2 is the player's slot,
    // not a position in the list.
    ASSERT_EQ(1u, screen.GetLevelList().size());
    EXPECT_EQ(2, screen.GetLevelList()[0].m_iSkillSlot);
    EXPECT_EQ(3001, screen.GetLevelList()[0].m_pRecipe->m_iEntryID);
    EXPECT_TRUE(screen.IsVisible());

    // Without the screen nothing opens and nothing breaks.
    screen.Close();
    m_Host.m_pOpenRepairShop = nullptr;
    m_System.UseSkill(7, 1);
    EXPECT_FALSE(screen.IsOpen());
}
