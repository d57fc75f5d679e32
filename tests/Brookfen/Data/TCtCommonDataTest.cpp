/*
 * Checks the shared data object and the small tables it owns, feeding them rows built in memory
 * instead of files. Subclasses that count their own destruction show who deletes what: the object
 * frees what it holds, while a refused list or a universe taken back stays with the caller. The
 * lookups are tried with missing tables, with ids or indexes out of range and with real rows. The
 * last group loads single tables directly to pin down which column ends up in which field. The
 * counter is shared by the whole process, so the fixture clears it before each test.
 */
#include "Brookfen/Data/TCtCommonData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Item/TSynthesisTable.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnUniverse.h"
#include "support/ReportCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// Objects that count their own destruction.
int s_iDeleted = 0;

// The destructors of these subclasses override virtual ones, so a delete through the base pointer
// held by TCtCommonData still reaches the counter.
class CountedAudioCenter : public TCtAudioCenter
{
  public:
    ~CountedAudioCenter() override { ++s_iDeleted; }
};
class CountedUniverse : public MSnUniverse
{
  public:
    // The comma expression runs MSnDominator::Initialize() and then yields the index. Base
    // constructor arguments are evaluated before the base is built, so the dominator is ready by
    // the time MSnUniverse is constructed.
    explicit CountedUniverse(int iUniverseIdx = 9) : MSnUniverse((MSnDominator::Initialize(), iUniverseIdx)) {}
    ~CountedUniverse() override { ++s_iDeleted; }
};
class CountedUiSystem : public TCtGameUiSystem
{
  public:
    ~CountedUiSystem() override { ++s_iDeleted; }
};
class CountedQuest : public Quest::CCtQuestDefinition
{
  public:
    ~CountedQuest() override { ++s_iDeleted; }
};
class CountedList : public GUtLList
{
  public:
    ~CountedList() override { ++s_iDeleted; }
};

// Builds sheet 0 from cells listed row by row. The row count is cells divided by columns, so 6
// cells in 2 columns make 3 rows; the cell count should be a multiple of iColumns, as the division
// drops a remainder. The caller owns the result, and LoadTable merely reads it.
std::unique_ptr<GUtTableListData> Table(int iColumns, const std::vector<std::string>& vCells)
{
    const int iRows = static_cast<int>(vCells.size()) / iColumns;
    return std::unique_ptr<GUtTableListData>(qmtest::MakeTable(0, {iRows, iColumns}, vCells));
}

class TCtCommonDataTest : public ::testing::Test
{
  protected:
    // Tests in one process share the counter, so deletions from an earlier test would otherwise be
    // added to this one's.
    void SetUp() override { s_iDeleted = 0; }
};

// The null pointers matter beyond the defaults: the lookups answer "nothing" for a null table, and
// SetUniverse accepts a universe only while none is held.
TEST_F(TCtCommonDataTest, ConstructionGivesTheDefaults)
{
    TCtCommonData data;
    EXPECT_EQ(data.m_iLastGatewayIndex, -1);
    EXPECT_EQ(data.m_iItemCardButton, 1);
    EXPECT_EQ(data.m_iPerfType, 1);
    EXPECT_EQ(data.m_iSpecular, 1);
    EXPECT_EQ(data.m_iReflection, 1);
    EXPECT_EQ(data.m_iShadow, 2);
    EXPECT_FLOAT_EQ(data.m_fBGMVolume, 0.9f);
    EXPECT_FLOAT_EQ(data.m_fCameraDistance, 500.0f);
    EXPECT_FLOAT_EQ(data.m_fCameraDistanceRobot, 700.0f);
    EXPECT_FLOAT_EQ(data.m_fParticleScale, 1.0f);
    EXPECT_EQ(data.m_iSelectCharIndex, -1);
    EXPECT_EQ(data.m_iLoadingImageLevel, 1);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(data.m_iaEffectSwitch[i], 1);
        EXPECT_EQ(data.m_iaDisplaySwitch[i], 1);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.GetChatChannelSwitch(i), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(data.m_iaOtherCharOID[i], 0);
    EXPECT_EQ(data.m_pUniverse, nullptr);
    EXPECT_EQ(data.GetRobotFormTable(), nullptr);
    EXPECT_EQ(data.m_GameOption.GetFileName().Length(), 0);
}

// With no audio centre, universe or tables set, the destructor has to cope with null throughout.
// g_pAudioCenter is a global, so this relies on other tests leaving it null.
TEST_F(TCtCommonDataTest, DeletingAFreshObjectLeavesTheAudioCentreAlone)
{
    delete new TCtCommonData;
    EXPECT_EQ(g_pAudioCenter, nullptr);
    EXPECT_EQ(s_iDeleted, 0);
}

// The expected 6 is the audio centre, the universe, the UI system, the quest and two message
// lists.
TEST_F(TCtCommonDataTest, DestructorDeletesEverythingItOwns)
{
    auto* pData = new TCtCommonData;
    // The audio centre hangs on a global and not on a member, yet the destructor deletes it and
    // sets the global back to null.
    g_pAudioCenter = new CountedAudioCenter;
    pData->SetUniverse(new CountedUniverse);
    pData->m_pGameUiSystem = new CountedUiSystem;
    auto* pQuest = new CountedQuest;
    pData->m_DramaMap[7] = pQuest;
    // The same quest sits in both maps but must be deleted once. m_DramaMap owns it and the region
    // map merely refers to it; deleting through both would be a double delete.
    pData->m_RegionDramaMap[3].insert(pQuest);
    pData->AddIMMessageList(1, new CountedList);
    pData->AddIMMessageList(2, new CountedList);
    // Owned tables without a counter of their own: their deletion is checked by the leak checkers.
    pData->m_pPetTable = new TPtPetTable;
    pData->m_pSynthesisInfo = new TSynthesisInfo;
    pData->m_pFormattingTable = new TIsFormattingTable;
    pData->m_pLoginBonusTable = new TIsLoginBonusTable;
    pData->m_pLoadingImageTable = new TLoadingImageTable;
    pData->m_pRobotFormTable = new TRobotFormTable;
    pData->m_pFormCaptionTable = new TFormCaptionTable;
    pData->m_ElementalEffectTable[2] = new TElementalEffectTable;
    pData->m_pJWAspdTable[1] = new TRgJWAspdTable;
    pData->m_pEventStringTable = new TGsStringTable;
    delete pData;
    EXPECT_EQ(g_pAudioCenter, nullptr);
    EXPECT_EQ(s_iDeleted, 6);
}

// Ids start at 1 for these four lookups. Id 5 is valid but has no row, so it shows the ordinary
// miss next to the refused ids.
TEST_F(TCtCommonDataTest, IdLookupsRefuseZeroAndNegativeIds)
{
    TCtCommonData data;
    data.m_pRobotFormTable = new TRobotFormTable;
    data.m_pFormCaptionTable = new TFormCaptionTable;
    // Rows under ids 0 and -1 exist, yet the lookups never reach the tables for them.
    auto pForms = Table(2, {"0", "zero", "-1", "minus", "4", "four"});
    // One set of rows fills two tables, which works because loading leaves the rows with the
    // unique_ptr.
    ASSERT_TRUE(data.m_pRobotFormTable->LoadTable(pForms.get()));
    ASSERT_TRUE(data.m_pFormCaptionTable->LoadTable(pForms.get()));
    for (int iID : {0, -1})
    {
        EXPECT_EQ(data.GetRobotFormEntry(iID), nullptr) << iID;
        EXPECT_EQ(data.GetFormCaptionEntry(iID), nullptr) << iID;
    }
    ASSERT_NE(data.GetRobotFormEntry(4), nullptr);
    EXPECT_STREQ(data.GetRobotFormEntry(4)->m_sName.c_str(), "four");
    EXPECT_STREQ(data.GetFormCaptionEntry(4)->m_sText1.c_str(), "four");
    EXPECT_EQ(data.GetRobotFormEntry(5), nullptr);

    data.m_pFormattingTable = new TIsFormattingTable;
    data.m_pLoginBonusTable = new TIsLoginBonusTable;
    // Three rows of three columns: the row with id 4 holds 5 and 6, so both m_iValue1 and
    // m_iItemNo come from the second column.
    auto pNumbers = Table(3, {"0", "1", "2", "-1", "3", "4", "4", "5", "6"});
    ASSERT_TRUE(data.m_pFormattingTable->LoadTable(pNumbers.get()));
    ASSERT_TRUE(data.m_pLoginBonusTable->LoadTable(pNumbers.get()));
    for (int iID : {0, -1})
    {
        EXPECT_EQ(data.GetFormattingEntry(iID), nullptr) << iID;
        EXPECT_EQ(data.GetLoginBonusEntry(iID), nullptr) << iID;
    }
    ASSERT_NE(data.GetFormattingEntry(4), nullptr);
    EXPECT_EQ(data.GetFormattingEntry(4)->m_iValue1, 5);
    ASSERT_NE(data.GetLoginBonusEntry(4), nullptr);
    EXPECT_EQ(data.GetLoginBonusEntry(4)->m_iItemNo, 5);
    EXPECT_EQ(data.GetLoginBonusEntry(7), nullptr);
}

// Callers may ask before anything is loaded. Pointer lookups then give null, and the job weapon
// lookups give 0.
TEST_F(TCtCommonDataTest, LookupsWithoutTablesGiveNothing)
{
    TCtCommonData data;
    EXPECT_EQ(data.GetRobotFormEntry(4), nullptr);
    EXPECT_EQ(data.GetFormCaptionEntry(4), nullptr);
    EXPECT_EQ(data.GetFormattingEntry(4), nullptr);
    EXPECT_EQ(data.GetLoginBonusEntry(4), nullptr);
    EXPECT_EQ(data.GetSceneFNEntry(1), nullptr);
    EXPECT_EQ(data.GetGuildLevelEntry(1), nullptr);
    EXPECT_EQ(data.GetJobWeaponAttackSpeed(false, 0, 0), 0);
    EXPECT_FLOAT_EQ(data.GetJobWeaponAttackCount(true, 0, 0), 0.0f);
}

// The slots are 0 to 2. Index 3 is the first one past the end and -1 the first one before it, so
// both bounds are tested. The tables are freed by the destructor of data.
TEST_F(TCtCommonDataTest, ElementalEffectTableIndexOutsideZeroToTwoGivesNull)
{
    TCtCommonData data;
    for (int i = 0; i < 3; ++i)
        data.m_ElementalEffectTable[i] = new TElementalEffectTable;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(data.GetElementalEffectTable(i), data.m_ElementalEffectTable[i]);
    EXPECT_EQ(data.GetElementalEffectTable(3), nullptr);
    EXPECT_EQ(data.GetElementalEffectTable(-1), nullptr);
}

// The flag picks the table, false for slot 0 and true for slot 1. The first number is then the row
// and the second one of sixteen columns.
TEST_F(TCtCommonDataTest, JobWeaponLookupsReadTheRowOfTheForm)
{
    TCtCommonData data;
    for (int i = 0; i < 2; ++i)
    {
        data.m_pJWAspdTable[i] = new TRgJWAspdTable;
        // These tables have no id column. Automatic ids number the rows from 0, so the job serves
        // as the row id, and column 0 is ordinary data.
        data.m_pJWAspdTable[i]->AutoAssignID(TRUE);
        data.m_pJWAttackCountTable[i] = new TRgJWAttackCountTable;
        data.m_pJWAttackCountTable[i]->AutoAssignID(TRUE);
    }
    std::vector<std::string> vHuman(32, "2"), vRobot(32, "4");
    // Cells run row by row with 16 to a row, so 16 + 3 is row 1, column 3, the cell read back
    // below as job 1, weapon 3.
    vHuman[16 + 3] = "7";
    auto pHuman = Table(16, vHuman);
    auto pRobot = Table(16, vRobot);
    ASSERT_TRUE(data.m_pJWAspdTable[0]->LoadTable(pHuman.get()));
    ASSERT_TRUE(data.m_pJWAspdTable[1]->LoadTable(pRobot.get()));
    ASSERT_TRUE(data.m_pJWAttackCountTable[0]->LoadTable(pHuman.get()));
    ASSERT_TRUE(data.m_pJWAttackCountTable[1]->LoadTable(pRobot.get()));
    EXPECT_EQ(data.GetJobWeaponAttackSpeed(false, 1, 3), 7);
    EXPECT_EQ(data.GetJobWeaponAttackSpeed(true, 1, 3), 4);
    // Counts are stored as their reciprocal: 2 becomes 0.5 in the human table and 4 becomes 0.25
    // in the robot table.
    EXPECT_FLOAT_EQ(data.GetJobWeaponAttackCount(false, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(data.GetJobWeaponAttackCount(true, 1, 15), 0.25f);
    // No such job, or a column outside the sixteen: 0.
    EXPECT_EQ(data.GetJobWeaponAttackSpeed(false, 2, 0), 0);
    EXPECT_EQ(data.GetJobWeaponAttackSpeed(false, 1, 16), 0);
    EXPECT_EQ(data.GetJobWeaponAttackSpeed(false, 1, -1), 0);
    EXPECT_FLOAT_EQ(data.GetJobWeaponAttackCount(false, 1, 16), 0.0f);
    // Releasing also clears the pointers; otherwise the destructor would delete the same tables
    // again.
    data.ReleaseJobWeaponTables();
    EXPECT_EQ(data.m_pJWAspdTable[0], nullptr);
    EXPECT_EQ(data.m_pJWAttackCountTable[1], nullptr);
}

// The columns are id, lowest level, highest level and file. The ranges are 1 to 10, 5 to 20 and 30
// to 40, so level 7 fits two rows, 35 fits one and 25 falls in the gap.
TEST_F(TCtCommonDataTest, RandomLoadingImageAmongTheRowsOfTheLevel)
{
    TCtCommonData data;
    data.m_pLoadingImageTable = new TLoadingImageTable;
    auto pRows = Table(4, {"1", "1", "10", "a.jpg", "2", "5", "20", "b.jpg", "3", "30", "40", "c.jpg"});
    ASSERT_TRUE(data.m_pLoadingImageTable->LoadTable(pRows.get()));

    // Two suitable rows alternate.
    data.SetLoadingImageLevel(7);
    std::string sPrev = data.GetRandomLoadingImage().c_str();
    EXPECT_TRUE(sPrev == "a.jpg" || sPrev == "b.jpg") << sPrev;
    // The image shown last is left out while another one fits. With two candidates this makes the
    // random choice a strict alternation, so the loop can demand a change on each pass.
    for (int i = 0; i < 6; ++i)
    {
        const std::string s = data.GetRandomLoadingImage().c_str();
        EXPECT_NE(s, sPrev);
        EXPECT_TRUE(s == "a.jpg" || s == "b.jpg") << s;
        sPrev = s;
    }
    // One suitable row every time.
    data.SetLoadingImageLevel(35);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(data.GetRandomLoadingImage().c_str(), "c.jpg");
    EXPECT_EQ(data.m_iLastLoadingImageID, 3);
    // None: empty, last id 0.
    data.SetLoadingImageLevel(25);
    EXPECT_STREQ(data.GetRandomLoadingImage().c_str(), "");
    EXPECT_EQ(data.m_iLastLoadingImageID, 0);
}

// Without a table there is nothing to choose from, and the caller gets empty text.
TEST_F(TCtCommonDataTest, RandomLoadingImageWithoutTableIsEmpty)
{
    TCtCommonData data;
    EXPECT_STREQ(data.GetRandomLoadingImage().c_str(), "");
}

// A result of 1 means that the object took over the list. On 0, for an id in use or a null list,
// nothing is stored and the caller keeps ownership.
TEST_F(TCtCommonDataTest, AddIMMessageListKeepsTheFirstListOfAnId)
{
    TCtCommonData data;
    auto* pFirst = new CountedList;
    EXPECT_EQ(data.AddIMMessageList(5, pFirst), 1);
    auto* pSecond = new CountedList;
    EXPECT_EQ(data.AddIMMessageList(5, pSecond), 0);
    EXPECT_EQ(data.GetIMMessageList(5), pFirst);
    EXPECT_EQ(data.AddIMMessageList(6, nullptr), 0);
    EXPECT_FALSE(data.HasIMMessageList(6));
    EXPECT_TRUE(data.HasIMMessageList(5));
    // The refused list still belongs to the test, which deletes it itself; this is the first
    // counted deletion.
    delete pSecond;
    EXPECT_EQ(s_iDeleted, 1);
    // The return value is the number of lists removed. The one deleted here is pFirst, which
    // brings the counter to 2.
    EXPECT_EQ(data.ClearIMMessageLists(), 1);
    EXPECT_EQ(s_iDeleted, 2);
    EXPECT_EQ(data.GetIMMessageList(5), nullptr);
}

// Taking the universe clears the member, so a second call gives null and the destructor of data
// won't delete what the test deletes itself.
TEST_F(TCtCommonDataTest, TakeUniverseHandsItOverOnce)
{
    TCtCommonData data;
    auto* pUniverse = new CountedUniverse;
    data.SetUniverse(pUniverse);
    EXPECT_EQ(data.TakeUniverse(), pUniverse);
    EXPECT_EQ(data.TakeUniverse(), nullptr);
    delete pUniverse;
}

// Switch n is kept under the label CHANNELn as text. Setting channel 2 also leaves CHANNEL0
// readable with its default of 1.
TEST_F(TCtCommonDataTest, ChatChannelSwitchIsStoredInTheUserConfiguration)
{
    TCtCommonData data;
    data.SetChatChannelSwitch(2, 0);
    EXPECT_EQ(data.GetChatChannelSwitch(2), 0);
    const GUtString* p = data.m_UserConfig.GetParameter("CHANNEL2");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->c_str(), "0");
    EXPECT_STREQ(data.m_UserConfig.GetParameter("CHANNEL0")->c_str(), "1");
    // Read back: a missing label is on, 0 or less is off.
    data.m_UserConfig.RemoveLabel("CHANNEL1");
    data.m_UserConfig.SetParameter("CHANNEL3", "-2");
    data.LoadChatChannelSwitch();
    // Channel 0 was stored as 1, channel 1 has lost its label and counts as on, channel 2 was
    // stored as 0, and channel 3 holds -2, which counts as off.
    const int kExpected[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.GetChatChannelSwitch(i), kExpected[i]) << i;
}

// EXPECT_DEATH runs its statement in a child process and matches the message printed there. The
// parent carries on with data still holding the first universe.
TEST(TCtCommonDataDeathTest, SetUniverseOverAHeldOneIsAFault)
{
    TCtCommonData data;
    CountedUniverse first(8);
    data.SetUniverse(&first);
    CountedUniverse second(9);
    EXPECT_DEATH(data.SetUniverse(&second), "m_pUniverse == 0");
    // Both universes live on the stack and are destroyed before data, which was declared first.
    // The pointer has to be taken back, or the destructor of data would delete an object that is
    // already gone.
    data.TakeUniverse();
}

// ------------------------------------------------------------------------------------------------------
// Text, tip and progression rows.

TEST(TCtCommonTables, FameRowsAreLevelsInFileOrder)
{
    TFmFameTable table;
    table.AutoAssignID(TRUE);
    auto pRows = Table(1, {"100", "300", "600"});
    ASSERT_TRUE(table.LoadTable(pRows.get()));
    const int kBounds[] = {100, 300, 600};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<TFmFameTableEntry*>(table.FindEntry(i))->m_iFamePoint, kBounds[i]);
}

// Level 12 stands in the middle row, so the maximum can't simply come from the last row read.
TEST(TCtCommonTables, LevelPointRowsRaiseTheHighestLevel)
{
    TLpLevelPointTable1 table;
    auto pRows = Table(3, {"5", "1", "2", "12", "3", "4", "9", "5", "6"});
    ASSERT_TRUE(table.LoadTable(pRows.get()));
    // GetMaxLevel is static and may have been raised by another table in the same process, so the
    // test asks for at least 12.
    EXPECT_GE(TLpLevelPointTable1Entry::GetMaxLevel(), 12);
    EXPECT_EQ(static_cast<TLpLevelPointTable1Entry*>(table.FindEntry(9))->m_iValue2, 6);
}

// A count of 4 is stored as 1 / 4 = 0.25 and a count of 1 as 1. Zero and an empty cell have no
// reciprocal and are stored as 0.
TEST(TCtCommonTables, AttackCountsAreStoredAsRates)
{
    TRgJWAttackCountTable table;
    table.AutoAssignID(TRUE);
    std::vector<std::string> vCells(16, "1");
    vCells[0] = "4";
    vCells[1] = "0";
    vCells[2] = "";
    auto pRows = Table(16, vCells);
    // The capture is in place before the load, since the message is written while the row is being
    // read.
    qmtest::ReportCapture log;
    ASSERT_TRUE(table.LoadTable(pRows.get()));
    const auto* pRow = static_cast<TRgJWAttackCountTableEntry*>(table.FindEntry(0));
    EXPECT_FLOAT_EQ(pRow->m_faValue[0], 0.25f);
    EXPECT_FLOAT_EQ(pRow->m_faValue[3], 1.0f);
    // No attack count: 0, logged, never an infinite rate.
    EXPECT_FLOAT_EQ(pRow->m_faValue[1], 0.0f);
    EXPECT_FLOAT_EQ(pRow->m_faValue[2], 0.0f);
    EXPECT_TRUE(log.Contains("row 0 column 1 holds no attack count")) << log.All();
}

// In the first table the values begin at the fourth column: 8 and 3 are taken, 0 ends the list,
// and the sixes behind it are ignored. In the second they follow the id, and the repeated 9 merges
// in the set.
TEST(TCtCommonTables, AutoTipValuesStopAtTheFirstZero)
{
    TCtAutoTipTable1 table1;
    table1.AutoAssignID(TRUE);
    auto pRows1 = Table(8, {"tip", "1", "2", "8", "3", "0", "6", "6"});
    ASSERT_TRUE(table1.LoadTable(pRows1.get()));
    const auto* p1 = static_cast<TCtAutoTipTable1Entry*>(table1.FindEntry(0));
    EXPECT_STREQ(p1->m_sText.c_str(), "tip");
    EXPECT_EQ(p1->m_setValue, (std::set<int>{3, 8}));

    TCtAutoTipTable2 table2;
    auto pRows2 = Table(5, {"4", "9", "9", "2", "0"});
    ASSERT_TRUE(table2.LoadTable(pRows2.get()));
    EXPECT_EQ(static_cast<TCtAutoTipTable2Entry*>(table2.FindEntry(4))->m_setValue, (std::set<int>{2, 9}));
}

TEST(TCtCommonTables, StringTableGivesEmptyTextForAMissingId)
{
    TGsStringTable table;
    auto pRows = Table(2, {"3", "three"});
    ASSERT_TRUE(table.LoadTable(pRows.get()));
    // The buffer starts with other text, so a lookup that left it untouched for a missing id would
    // show.
    GUtString s("old");
    EXPECT_STREQ(table.GetString(s, 3).c_str(), "three");
    EXPECT_STREQ(table.GetString(s, 4).c_str(), "");
}

// Each bound is tested together with its neighbour outside, 9 and 10, then 20 and 21.
TEST(TCtCommonTables, LoadingImageLevelRangeIsInclusive)
{
    TLoadingImageTableEntry row;
    row.m_iMinLevel = 10;
    row.m_iMaxLevel = 20;
    EXPECT_EQ(row.IsInLevelRange(9), 0);
    EXPECT_EQ(row.IsInLevelRange(10), 1);
    EXPECT_EQ(row.IsInLevelRange(20), 1);
    EXPECT_EQ(row.IsInLevelRange(21), 0);
}

// A refine row is an id followed by 21 pairs. Level i uses columns 1 + 2i and 2 + 2i, so level 20
// reads columns 41 and 42. As column c holds c * 10, the results name their columns: 410 and 420.
TEST(TCtCommonTables, RefineAndRobotFormRowsReadTheirColumns)
{
    std::vector<std::string> vRefine(43);
    vRefine[0] = "1";
    for (int c = 1; c < 43; ++c)
        vRefine[c] = std::to_string(c * 10);
    TRfRefineTable refine;
    auto pRefine = Table(43, vRefine);
    ASSERT_TRUE(refine.LoadTable(pRefine.get()));
    const auto* pR = static_cast<TRfRefineTableEntry*>(refine.FindEntry(1));
    EXPECT_EQ(pR->m_iaLevelValue[0], 10);
    EXPECT_EQ(pR->m_iaLevelValue2[0], 20);
    EXPECT_EQ(pR->m_iaLevelValue[20], 410);
    EXPECT_EQ(pR->m_iaLevelValue2[20], 420);

    TRobotFormTable forms;
    auto pForms =
        Table(14, {"2", "name", "text", "1", "2", "3", "4", "5", "0.5", "1", "1.5", "2", "2.5", "3"});
    ASSERT_TRUE(forms.LoadTable(pForms.get()));
    const auto* pF = static_cast<TRobotFormEntry*>(forms.FindEntry(2));
    EXPECT_STREQ(pF->m_sText.c_str(), "text");
    EXPECT_EQ(pF->m_iValue5, 5);
    EXPECT_FLOAT_EQ(pF->m_faValue[0], 0.5f);
    EXPECT_FLOAT_EQ(pF->m_faValue[5], 3.0f);
}

// The row supplies two texts. The list still has 13 entries with the rest empty, so code that
// walks over it needn't know how wide the file was.
TEST(TCtCommonTables, NewPlayerTipRowsKeepThirteenTexts)
{
    TCtNewPlayerTipTable table;
    auto pRows = Table(3, {"1", "a", "b"});
    ASSERT_TRUE(table.LoadTable(pRows.get()));
    const auto* p = static_cast<TCtNewPlayerTipTableEntry*>(table.FindEntry(1));
    ASSERT_EQ(p->m_saText.size(), 13u);
    EXPECT_STREQ(p->m_saText[1].c_str(), "b");
    EXPECT_STREQ(p->m_saText[12].c_str(), "");
}
// Five columns are the id and two pairs. Level 1 is therefore still read, levels from 2 on are 0,
// and the load succeeds with a warning.
TEST(TCtCommonTables, ShortRefineTableWarnsAndReadsEmptyLevels)
{
    TRfRefineTable table;
    auto pRows = Table(5, {"1", "10", "20", "30", "40"});
    qmtest::ReportCapture log;
    ASSERT_TRUE(table.LoadTable(pRows.get()));
    const auto* p = static_cast<TRfRefineTableEntry*>(table.FindEntry(1));
    EXPECT_EQ(p->m_iaLevelValue[1], 30);
    EXPECT_EQ(p->m_iaLevelValue[2], 0);
    EXPECT_EQ(p->m_iaLevelValue2[20], 0);
    EXPECT_TRUE(log.Contains("has 5 columns, rows read 43")) << log.All();
}

// The first call loads the table and later calls return the same object. This test therefore
// depends on nothing else in the process having asked for the table before its own file was
// written.
TEST(TCtCommonTables, ItemStateStringsAreLoadedOnceFromTheTableFolder)
{
    TempFolder folder(true);
    folder.Write("data/table/itemstatestr.tab", qmtest::TabTable(0, {2, 2}, {"1", "broken", "2", "new"}));
    THsItemStateStrTable* pTable = GetItemStateStrTable();
    ASSERT_NE(pTable, nullptr);
    GUtString s;
    EXPECT_STREQ(pTable->GetString(s, 2).c_str(), "new");
    EXPECT_EQ(GetItemStateStrTable(), pTable);
}
} // namespace
