/*
 * Feeds single rows and whole tables to the item table entries and checks what is stored, what is
 * refused and which message is reported. Rows are built from a schema that maps column names to
 * positions, then parsed either directly or through a table load. Item rows are read column by
 * column and checked on the way, so the first failed check ends the row and a table drops it.
 * Values are narrowed to the width of their field before they are checked, which several expected
 * results depend on. The remaining tests cover the part code functions and the smaller tables for
 * sales, recycling, limitations, repair and notes.
 */
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Fight/TSsSkillTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLib/Utility/GUtTable.h"
#include "support/ReportCapture.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// Keeps a parsed entry together with the messages reported while it was parsed, so a test can look
// at both after the capture has ended.
struct ParsedItem
{
    TIsItemTableEntry entry;
    std::string sLog;
};

// Parses one row without a table. The capture has to exist before the parse to see its messages,
// and they are copied out before it goes out of scope.
std::unique_ptr<ParsedItem> Parse(qmtest::RowWriter& row)
{
    auto p = std::make_unique<ParsedItem>();
    qmtest::ReportCapture log;
    // The parse is called directly, so the ID is set by hand from the first cell. The refusal
    // message names the item by this ID.
    p->entry.m_iEntryID = std::stoi(row.Cell(0));
    p->entry._UpdateByString(row.Cells());
    p->sLog = log.All();
    return p;
}

// Guards the schema the other item tests rely on. Column 0 is the ID, 1 to 134 are the placed
// columns and 135 to 138 the four recycle columns, which makes a width of 139. A column added or
// lost in the middle would shift the positions checked here.
TEST(TIsItemTable, SchemaCoversColumnsOneTo134)
{
    // The placed columns 1 to 134, then our own recycle columns.
    EXPECT_EQ(qmtest::ItemSchema().Width(), 139);
    EXPECT_EQ(qmtest::ItemSchema().Column("m_iRecycleItemNo"), 135);
    EXPECT_EQ(qmtest::ItemSchema().Column("m_iUseLV"), 100);
    EXPECT_EQ(qmtest::ItemSchema().Column("m_sHsModelName"), 109);
    EXPECT_EQ(qmtest::ItemSchema().Column("m_iValue1"), 123);
}

// Fills the columns with values that pass, many of them at the edge of their range, and reads back
// the fields. Neighbouring columns mostly differ in value, so a column read one place off shows up
// as a wrong field.
TEST(TIsItemTable, ColumnsLandInTheirFields)
{
    qmtest::RowWriter row = qmtest::ValidItem(77);
    // Part 255 is needed for the rest of the row: it permits both a stack of 99 and the quest
    // flag, which other parts can refuse.
    row.Set("m_sName", "Axe")
        .Set("m_iPart", 255)
        .Set("m_sText1", "t1")
        .Set("m_sText2", "t2")
        .Set("m_iWidth", 2)
        .Set("m_iHeight", 3)
        .Set("m_sIconName", "icon")
        .Set("m_sModelName", "model")
        .Set("m_sModelName2", "model2")
        .Set("m_sText3", "t3")
        .Set("m_sText4", "t4")
        .Set("m_sText5", "t5")
        .Set("m_sReflactValue", 4)
        .Set("m_sSFXName", "fx1")
        .Set("m_sSFXName2", "fx2")
        .Set("m_iMaxStacks", 99)
        .Set("m_iItemLV", 8)
        .Set("m_iCost", 1000000)
        .Set("m_iMaxEnduring", 65535)
        .Set("m_iMinSlot", 1)
        .Set("m_iMaxSlot", 3)
        .Set("m_iSlotProbability", 100)
        .Set("m_iMaxUsability", 255)
        .Set("m_iQuestItem", 1)
        .Set("m_iItemKeepTime", 60)
        .Set("m_iMarket", 1)
        .Set("m_iBinding", 1)
        .Set("m_iUseAttackSkill", 65535)
        .Set("m_iUseJobSkill", 1024)
        .Set("m_iNAtkSkill", -5)
        .Set("m_fNAtkSuccessRatio", 0.25)
        .Set("m_iDAtkSkill", 12)
        .Set("m_fDAtkSuccessRatio", 1.0)
        .Set("m_iUseType", 2)
        .Set("mItemElm", 7)
        .Set("m_iElm", 6)
        .Set("m_fElmAdd", -1.0)
        .Set("m_iHP", -10000)
        .Set("m_iEP", 10000)
        .Set("m_iHPRecovery", -100)
        .Set("m_iEPRecovery", 100)
        .Set("m_iSTR", 1)
        .Set("m_iVIT", 2)
        .Set("m_iDEX", 3)
        .Set("m_iAGI", 4)
        .Set("m_iINT", 5)
        .Set("m_iWIS", 6)
        .Set("m_iDistance", 500)
        .Set("m_fHumanAtkAdd", 10.0)
        .Set("m_fRobotAtkAdd", 0.5)
        .Set("m_iMaxATK", 1024)
        .Set("m_iMinATK", -1023)
        .Set("m_iDEF", 512)
        .Set("m_iHIT", -255)
        .Set("m_iEV", 255)
        .Set("m_iMaxMAtk", 1000)
        .Set("m_iMinMAtk", 900)
        .Set("m_iMDef", -511)
        .Set("m_iSpeed", -7)
        .Set("m_baUseLimit", 0, 1)
        .Set("m_baUseLimit", 39, -3)
        .Set("m_iUseLV", 255)
        .Set("m_iFame", 14)
        .Set("m_iSex", 2)
        .Set("m_bFlag1", 9)
        .Set("m_iRobotW", 2)
        .Set("m_iAtkBound", -1024)
        .Set("m_iHitBound", 255)
        .Set("m_iEvBound", -255)
        .Set("m_iMAtkBound", 1024)
        .Set("m_sHsModelName", "hs")
        .Set("m_iHsSpFunction", 3)
        .Set("m_iHsX", 10)
        .Set("m_iHsY", 9)
        .Set("m_iHsZ", 40)
        .Set("m_baHsFlag", 3, 1)
        .Set("m_iHsEditPrivilegeLevel", 5)
        .Set("m_iHsMinEditPrivilege", 5)
        .Set("m_iHsUsePrivilegeBeEditable", 1)
        .Set("m_iHsLockNum", 255)
        .Set("m_iHsLocation", 2)
        .Set("m_iValue1", 11)
        .Set("m_iValue2", 12)
        .Set("m_iValue3", 13)
        .Set("m_iValue4", 14)
        .Set("m_iRelatedItemNo", 5001)
        .Set("m_iRelatedItemCount", 3)
        .Set("m_iLimitationID", 2)
        .Set("m_iUseFunction", 8)
        .Set("m_bRefineFlag1", 1)
        .Set("m_bRefineFlag2", 0)
        .Set("m_fRefineValue", 1.5)
        .Set("m_fValue", 2.5)
        .Set("m_iRecycleItemNo", 31)
        .Set("m_iRecycleCount", 32)
        .Set("m_iRecycleCostNo", 33)
        .Set("m_iRecycleCostCount", 34);
    auto p = Parse(row);
    const TIsItemTableEntry& e = p->entry;
    // This has to come first and has to stop the test. Parsing ends at a failed check, so the
    // fields after it would keep their defaults and bury the real cause under many mismatches.
    ASSERT_EQ(e.GetFailedCheck(), nullptr) << e.GetFailedCheck();
    EXPECT_STREQ(e.m_sName.c_str(), "Axe");
    EXPECT_EQ(e.m_iPart, 255);
    EXPECT_STREQ(e.m_sText1.c_str(), "t1");
    EXPECT_STREQ(e.m_sText2.c_str(), "t2");
    EXPECT_EQ(e.m_iWidth, 2);
    EXPECT_EQ(e.m_iHeight, 3);
    EXPECT_STREQ(e.m_sIconName.c_str(), "icon");
    EXPECT_STREQ(e.m_sModelName.c_str(), "model");
    EXPECT_STREQ(e.m_sModelName2.c_str(), "model2");
    EXPECT_STREQ(e.m_sText3.c_str(), "t3");
    EXPECT_STREQ(e.m_sText4.c_str(), "t4");
    EXPECT_STREQ(e.m_sText5.c_str(), "t5");
    // Despite its prefix this field is a number, with a range of 0 to 5.
    EXPECT_EQ(e.m_sReflactValue, 4);
    EXPECT_STREQ(e.m_sSFXName.c_str(), "fx1");
    EXPECT_STREQ(e.m_sSFXName2.c_str(), "fx2");
    EXPECT_EQ(e.m_iMaxStacks, 99);
    EXPECT_EQ(e.m_iItemLV, 8);
    EXPECT_EQ(e.m_iCost, 1000000);
    EXPECT_EQ(e.m_iMaxEnduring, 65535);
    EXPECT_EQ(e.m_iMinSlot, 1);
    EXPECT_EQ(e.m_iMaxSlot, 3);
    EXPECT_EQ(e.m_iSlotProbability, 100);
    EXPECT_EQ(e.m_iMaxUsability, 255);
    EXPECT_EQ(e.m_iQuestItem, 1);
    EXPECT_EQ(e.m_iItemKeepTime, 60);
    EXPECT_EQ(e.m_iMarket, 1);
    EXPECT_EQ(e.m_iBinding, 1);
    EXPECT_EQ(e.m_iUseAttackSkill, 65535);
    EXPECT_EQ(e.m_iUseJobSkill, 1024);
    EXPECT_EQ(e.m_iNAtkSkill, -5);
    EXPECT_FLOAT_EQ(e.m_fNAtkSuccessRatio, 0.25f);
    EXPECT_EQ(e.m_iDAtkSkill, 12);
    EXPECT_FLOAT_EQ(e.m_fDAtkSuccessRatio, 1.0f);
    EXPECT_EQ(e.m_iUseType, 2);
    EXPECT_EQ(e.mItemElm, 7);
    EXPECT_EQ(e.m_iElm, 6);
    EXPECT_FLOAT_EQ(e.m_fElmAdd, -1.0f);
    EXPECT_EQ(e.m_iHP, -10000);
    EXPECT_EQ(e.m_iEP, 10000);
    EXPECT_EQ(e.m_iHPRecovery, -100);
    EXPECT_EQ(e.m_iEPRecovery, 100);
    EXPECT_EQ(e.m_iSTR, 1);
    EXPECT_EQ(e.m_iVIT, 2);
    EXPECT_EQ(e.m_iDEX, 3);
    EXPECT_EQ(e.m_iAGI, 4);
    EXPECT_EQ(e.m_iINT, 5);
    EXPECT_EQ(e.m_iWIS, 6);
    EXPECT_EQ(e.m_iDistance, 500);
    EXPECT_FLOAT_EQ(e.m_fHumanAtkAdd, 10.0f);
    EXPECT_FLOAT_EQ(e.m_fRobotAtkAdd, 0.5f);
    EXPECT_EQ(e.m_iMaxATK, 1024);
    EXPECT_EQ(e.m_iMinATK, -1023);
    EXPECT_EQ(e.m_iDEF, 512);
    EXPECT_EQ(e.m_iHIT, -255);
    EXPECT_EQ(e.m_iEV, 255);
    EXPECT_EQ(e.m_iMaxMAtk, 1000);
    EXPECT_EQ(e.m_iMinMAtk, 900);
    EXPECT_EQ(e.m_iMDef, -511);
    EXPECT_EQ(e.m_iSpeed, -7);
    // The limits are stored as flags of 0 or 1: the cell at index 39 held -3 and comes back as 1,
    // while index 1 was not set and stays 0.
    EXPECT_EQ(e.m_baUseLimit[0], 1);
    EXPECT_EQ(e.m_baUseLimit[1], 0);
    EXPECT_EQ(e.m_baUseLimit[39], 1);
    EXPECT_EQ(e.m_iUseLV, 255);
    EXPECT_EQ(e.m_iFame, 14);
    EXPECT_EQ(e.m_iSex, 2);
    // The cell held 9; any nonzero number in this column is reduced to 1 in the same way.
    EXPECT_EQ(e.m_bFlag1, 1);
    EXPECT_EQ(e.m_iRobotW, 2);
    EXPECT_EQ(e.m_iAtkBound, -1024);
    EXPECT_EQ(e.m_iHitBound, 255);
    EXPECT_EQ(e.m_iEvBound, -255);
    EXPECT_EQ(e.m_iMAtkBound, 1024);
    EXPECT_STREQ(e.m_sHsModelName.c_str(), "hs");
    EXPECT_EQ(e.m_iHsSpFunction, 3);
    EXPECT_EQ(e.m_iHsX, 10);
    EXPECT_EQ(e.m_iHsY, 9);
    EXPECT_EQ(e.m_iHsZ, 40);
    EXPECT_EQ(e.m_baHsFlag[0], 0);
    EXPECT_EQ(e.m_baHsFlag[3], 1);
    EXPECT_EQ(e.m_iHsEditPrivilegeLevel, 5);
    EXPECT_EQ(e.m_iHsMinEditPrivilege, 5);
    EXPECT_EQ(e.m_iHsUsePrivilegeBeEditable, 1);
    EXPECT_EQ(e.m_iHsLockNum, 255);
    EXPECT_EQ(e.m_iHsLocation, 2);
    EXPECT_EQ(e.m_iValue1, 11);
    EXPECT_EQ(e.m_iValue2, 12);
    EXPECT_EQ(e.m_iValue3, 13);
    EXPECT_EQ(e.m_iValue4, 14);
    EXPECT_EQ(e.m_iRelatedItemNo, 5001);
    EXPECT_EQ(e.m_iRelatedItemCount, 3);
    EXPECT_EQ(e.m_iLimitationID, 2);
    EXPECT_EQ(e.m_iUseFunction, 8);
    EXPECT_EQ(e.m_bRefineFlag1, 1);
    EXPECT_EQ(e.m_bRefineFlag2, 0);
    EXPECT_FLOAT_EQ(e.m_fRefineValue, 1.5f);
    EXPECT_FLOAT_EQ(e.m_fValue, 2.5f);
    // The four recycle columns sit behind the placed ones and are compared as a group, so a swap
    // between them shows in one failure message.
    EXPECT_EQ((std::vector<int>{31, 32, 33, 34}),
              (std::vector<int>{e.m_iRecycleItemNo, e.m_iRecycleCount, e.m_iRecycleCostNo, e.m_iRecycleCostCount}));
}

// One column changed from the valid row; a null text means the row passes.
struct CheckCase
{
    // Column name as the schema knows it; it picks the cell to overwrite.
    const char* pColumn;
    // Kept as text so that the cell receives exactly these characters, including numbers too large
    // for the field.
    const char* pValue;
    // Must equal the reported check text character for character, uneven spacing included.
    const char* pFailedCheck;
};

// The checks see the stored value, not the text. For an 8-bit field 266 becomes 266 - 256 = 10 and
// is refused, while 257 becomes 1 and passes; in a signed one 200 becomes 200 - 256 = -56. An
// unsigned byte turns -1 into 255 and 256 into 0. For the 16-bit field 70000 becomes 70000 - 65536
// = 4464. When a field changes its width, these cases change with it.
const CheckCase kCheckCases[] = {
    {"m_iWidth", "0", "m_iWidth >= 1 && m_iWidth <= 9"},
    {"m_iWidth", "10", "m_iWidth >= 1 && m_iWidth <= 9"},
    {"m_iWidth", "266", "m_iWidth >= 1 && m_iWidth <= 9"}, // stored as 10
    {"m_iWidth", "257", nullptr},                          // stored as 1
    {"m_iWidth", "9", nullptr},
    {"m_iHeight", "10", "m_iHeight >= 1 && m_iHeight <= 9"},
    {"m_sReflactValue", "-1", "m_sReflactValue>=0 && m_sReflactValue<=5"},
    {"m_sReflactValue", "6", "m_sReflactValue>=0 && m_sReflactValue<=5"},
    {"m_iMaxStacks", "0", "m_iMaxStacks >= 1 && m_iMaxStacks <= 2047"},
    {"m_iMaxStacks", "2048", "m_iMaxStacks >= 1 && m_iMaxStacks <= 2047"},
    {"m_iItemLV", "0", "m_iItemLV >= 1 && m_iItemLV <= 8"},
    {"m_iItemLV", "9", "m_iItemLV >= 1 && m_iItemLV <= 8"},
    {"m_iItemLV", "200", "m_iItemLV >= 1 && m_iItemLV <= 8"}, // stored as -56
    {"m_iCost", "-1", "m_iCost >= 0 && m_iCost <= 1000000"},
    {"m_iCost", "1000001", "m_iCost >= 0 && m_iCost <= 1000000"},
    {"m_iMaxEnduring", "70000", nullptr}, // any 16-bit value passes
    {"m_iMaxSlot", "4", "m_iMinSlot <= m_iMaxSlot && m_iMaxSlot <= MAX_SLOT_NUM"},
    {"m_iMinSlot", "1", "m_iMinSlot <= m_iMaxSlot && m_iMaxSlot <= MAX_SLOT_NUM"}, // above the maximum 0
    {"m_iMaxSlot", "-1", "m_iMinSlot <= m_iMaxSlot && m_iMaxSlot <= MAX_SLOT_NUM"},
    {"m_iSlotProbability", "101", "m_iSlotProbability >= 0 && m_iSlotProbability <= 100"},
    {"m_iSlotProbability", "-1", "m_iSlotProbability >= 0 && m_iSlotProbability <= 100"},
    {"m_iMaxUsability", "255", nullptr},
    {"m_iQuestItem", "1", "!(m_iQuestItem>0 && m_iPart!=255)"},
    {"m_iItemKeepTime", "61", "m_iItemKeepTime <= 60 && m_iItemKeepTime >= 0"},
    {"m_iItemKeepTime", "-1", "m_iItemKeepTime <= 60 && m_iItemKeepTime >= 0"}, // stored as 255
    {"m_iMarket", "2", "m_iMarket<2"},
    {"m_iBinding", "2", "m_iBinding<2"},
    {"m_iUseAttackSkill", "65535", nullptr},
    {"m_iUseJobSkill", "1025", "m_iUseJobSkill <= 1024"},
    {"m_fNAtkSuccessRatio", "-0.01", "m_fNAtkSuccessRatio >= 0.0f && m_fNAtkSuccessRatio <=1.0f"},
    {"m_fNAtkSuccessRatio", "1.01", "m_fNAtkSuccessRatio >= 0.0f && m_fNAtkSuccessRatio <=1.0f"},
    {"m_fDAtkSuccessRatio", "1.5", "m_fDAtkSuccessRatio >= 0.0f && m_fDAtkSuccessRatio <=1.0f"},
    {"m_iUseType", "3", "m_iUseType < eItemUseType_Num"},
    {"mItemElm", "8", "mItemElm <= 7"},
    {"m_iElm", "8", "m_iElm <= 7"},
    {"m_fElmAdd", "-1.5", "m_fElmAdd >= -1.0f && m_fElmAdd <= 1.0f"},
    {"m_fElmAdd", "1.5", "m_fElmAdd >= -1.0f && m_fElmAdd <= 1.0f"},
    {"m_iHP", "-10001", "m_iHP >= -10000 && m_iHP <= 10000"},
    {"m_iHP", "10001", "m_iHP >= -10000 && m_iHP <= 10000"},
    {"m_iEP", "10001", "m_iEP >= -10000 && m_iEP <= 10000"},
    {"m_iHPRecovery", "101", "m_iHPRecovery >= -100 && m_iHPRecovery <= 100"},
    {"m_iEPRecovery", "-101", "m_iEPRecovery >= -100 && m_iEPRecovery <= 100"},
    {"m_iSTR", "101", "m_iSTR >= -100 && m_iSTR <= 100"},
    {"m_iVIT", "-101", "m_iVIT >= -100 && m_iVIT <= 100"},
    {"m_iDEX", "101", "m_iDEX >= -100 && m_iDEX <= 100"},
    {"m_iAGI", "101", "m_iAGI >= -100 && m_iAGI <= 100"},
    {"m_iINT", "101", "m_iINT >= -100 && m_iINT <= 100"},
    {"m_iWIS", "101", "m_iWIS >= -100 && m_iWIS <= 100"},
    {"m_iDistance", "501", "m_iDistance <= 500"},
    {"m_fHumanAtkAdd", "-0.5", "m_fHumanAtkAdd >=0.f && m_fHumanAtkAdd<=10.f"},
    {"m_fRobotAtkAdd", "10.5", "m_fRobotAtkAdd >=0.f && m_fRobotAtkAdd<=10.f"},
    {"m_iMaxATK", "-1024", "m_iMaxATK >= -1023 && m_iMaxATK <= 1024"},
    {"m_iMaxATK", "1025", "m_iMaxATK >= -1023 && m_iMaxATK <= 1024"},
    {"m_iMinATK", "1025", "m_iMinATK >= -1023 && m_iMinATK <= 1024"},
    {"m_iDEF", "-512", "m_iDEF >= -511 && m_iDEF <= 512"},
    {"m_iDEF", "513", "m_iDEF >= -511 && m_iDEF <= 512"},
    {"m_iHIT", "256", "m_iHIT >= -255 && m_iHIT <= 255"},
    {"m_iEV", "-256", "m_iEV >= -255 && m_iEV <= 255"},
    {"m_iMaxMAtk", "1025", "m_iMaxMAtk >= -1023 && m_iMaxMAtk <= 1024"},
    {"m_iMinMAtk", "-1024", "m_iMinMAtk >= -1023 && m_iMinMAtk <= 1024"},
    {"m_iMDef", "513", "m_iMDef >= -511 && m_iMDef <= 512"},
    {"m_iSpeed", "8", "m_iSpeed >= -7 && m_iSpeed <= 7"},
    {"m_iSpeed", "-8", "m_iSpeed >= -7 && m_iSpeed <= 7"},
    {"m_iUseLV", "0", "m_iUseLV >= 1 && m_iUseLV <= 255"},
    {"m_iUseLV", "256", "m_iUseLV >= 1 && m_iUseLV <= 255"}, // stored as 0
    {"m_iFame", "15", "m_iFame <= 14"},
    {"m_iSex", "3", "m_iSex <= 2"},
    {"m_iRobotW", "3", "m_iRobotW <= 2"},
    {"m_iAtkBound", "1025", "m_iAtkBound >= -1024 && m_iAtkBound <= 1024"},
    {"m_iAtkBound", "-1025", "m_iAtkBound >= -1024 && m_iAtkBound <= 1024"},
    {"m_iHitBound", "256", "m_iHitBound >= -255 && m_iHitBound <= 255"},
    {"m_iEvBound", "-256", "m_iEvBound >= -255 && m_iEvBound <= 255"},
    {"m_iMAtkBound", "1025", "m_iMAtkBound >= -1024 && m_iMAtkBound <= 1024"},
    {"m_iHsSpFunction", "4", "m_iHsSpFunction < SPFUN_MAXNUM"},
    {"m_iHsX", "0", "m_iHsX >= 1 && m_iHsX <= 10"},
    {"m_iHsX", "11", "m_iHsX >= 1 && m_iHsX <= 10"},
    {"m_iHsY", "11", "m_iHsY >= 1 && m_iHsY <= 10"},
    {"m_iHsZ", "41", "m_iHsZ >= 1 && m_iHsZ <= 40"},
    {"m_iHsEditPrivilegeLevel", "2", "m_iHsEditPrivilegeLevel >= 3 && m_iHsEditPrivilegeLevel <= 5"},
    {"m_iHsEditPrivilegeLevel", "6", "m_iHsEditPrivilegeLevel >= 3 && m_iHsEditPrivilegeLevel <= 5"},
    {"m_iHsMinEditPrivilege", "0", "m_iHsMinEditPrivilege >= 1 && m_iHsMinEditPrivilege <= 5"},
    {"m_iHsMinEditPrivilege", "6", "m_iHsMinEditPrivilege >= 1 && m_iHsMinEditPrivilege <= 5"},
    {"m_iHsUsePrivilegeBeEditable", "2", "m_iHsUsePrivilegeBeEditable <= 1"},
    {"m_iHsLockNum", "0", "m_iHsLockNum >= 1 && m_iHsLockNum <= 255"},
    {"m_iHsLocation", "3", "m_iHsLocation <= 2"},
    {"m_iValue1", "-99999", nullptr},
};

// Tries the cases one by one on an otherwise valid row, so a refusal can be traced to the changed
// column. Both the text kept in the entry and the reported message are compared.
TEST(TIsItemTable, EachCheckRefusesItsRowWithItsText)
{
    for (const CheckCase& c : kCheckCases)
    {
        // A fresh row for each case; a change left over from the case before could fail first and
        // hide the check under test.
        qmtest::RowWriter row = qmtest::ValidItem();
        row.Set(c.pColumn, c.pValue);
        auto p = Parse(row);
        const std::string sCase = std::string(c.pColumn) + " = " + c.pValue;
        if (!c.pFailedCheck)
        {
            // The null pointer is what marks a passed row. The text after the comparison is
            // streamed when the expectation fails, and then the pointer is not null.
            EXPECT_EQ(p->entry.GetFailedCheck(), nullptr) << sCase << ": " << p->entry.GetFailedCheck();
            continue;
        }
        // A row that passes against expectation ends the whole test here, since ASSERT returns
        // from the test body. A wrong text further down is recorded and the loop goes on.
        ASSERT_NE(p->entry.GetFailedCheck(), nullptr) << sCase;
        EXPECT_STREQ(p->entry.GetFailedCheck(), c.pFailedCheck) << sCase;
        // 1000 is the ID that ValidItem gives when called without an argument.
        EXPECT_NE(p->sLog.find(std::string("item 1000 refused, check failed: ") + c.pFailedCheck),
                  std::string::npos)
            << sCase << "\n"
            << p->sLog;
    }
}

// Parts outside the listed exceptions may stack to 1 only. Part 52 passes with 1 and fails with 2,
// while part 85 counts as ammo and may hold 2047. Parts 80 and 89 lie just outside the ammo codes
// 81 to 88, so a stack of 2 is refused for both.
TEST(TIsItemTable, PartAndStackRule)
{
    // The two literals are joined by the compiler into one text, so the space at the end of the
    // first is part of what is compared.
    const char* kRule =
        "(m_iPart==255) || (IsAmmoPart(m_iPart)==0 && m_iMaxStacks==1) || (IsAmmoPart(m_iPart)==1) "
        "|| (m_iPart == 240) || (m_iPart == 250)";
    struct Case
    {
        int iPart;
        int iStacks;
        bool bPasses;
    };
    const Case kCases[] = {
        {255, 99, true}, {52, 2, false}, {85, 2047, true}, {240, 50, true},
        {250, 50, true}, {52, 1, true},  {89, 2, false},   {80, 2, false},
    };
    for (const Case& c : kCases)
    {
        qmtest::RowWriter row = qmtest::ValidItem();
        row.Set("m_iPart", c.iPart).Set("m_iMaxStacks", c.iStacks);
        auto p = Parse(row);
        if (c.bPasses)
            EXPECT_EQ(p->entry.GetFailedCheck(), nullptr) << c.iPart << "/" << c.iStacks;
        else
            EXPECT_STREQ(p->entry.GetFailedCheck(), kRule) << c.iPart << "/" << c.iStacks;
    }
}

// The counterpart to the refused quest case above: the same flag is accepted once the part is 255.
TEST(TIsItemTable, QuestItemWithPart255Passes)
{
    qmtest::RowWriter row = qmtest::ValidItem();
    row.Set("m_iPart", 255).Set("m_iQuestItem", 1);
    EXPECT_EQ(Parse(row)->entry.GetFailedCheck(), nullptr);
}

// Height and cost are both wrong, but height comes first and is the one reported.
TEST(TIsItemTable, FirstFailingColumnIsReportedAndNothingAfterItIsRead)
{
    qmtest::RowWriter row = qmtest::ValidItem();
    row.Set("m_iHeight", 0).Set("m_iCost", -5).Set("m_fValue", 7.0);
    auto p = Parse(row);
    EXPECT_STREQ(p->entry.GetFailedCheck(), "m_iHeight >= 1 && m_iHeight <= 9");
    // The cost stays 0 instead of -5, which shows that its cell was not stored. The value 7.0
    // would have been valid, yet it is not read either.
    EXPECT_EQ(p->entry.m_iCost, 0);
    EXPECT_FLOAT_EQ(p->entry.m_fValue, 0.0f);
}

// As signed numbers -1 <= 3 would hold and the row would pass. The comparison is made unsigned,
// where -1 turns into a large positive number that exceeds 3.
TEST(TIsItemTable, NegativeMinimumSlotFailsTheUnsignedComparison)
{
    qmtest::RowWriter row = qmtest::ValidItem();
    row.Set("m_iMinSlot", -1).Set("m_iMaxSlot", 3);
    EXPECT_STREQ(Parse(row)->entry.GetFailedCheck(),
                 "m_iMinSlot <= m_iMaxSlot && m_iMaxSlot <= MAX_SLOT_NUM");
}

// 257 - 256 = 1 for the 8-bit width and 65537 - 65536 = 1 for the 16-bit endurance. The checks
// pass on these results, and the entry keeps them rather than the numbers in the text.
TEST(TIsItemTable, WrappedValuesAreStoredNarrowed)
{
    qmtest::RowWriter row = qmtest::ValidItem();
    row.Set("m_iWidth", 257).Set("m_iMaxEnduring", 65537);
    auto p = Parse(row);
    EXPECT_EQ(p->entry.GetFailedCheck(), nullptr);
    EXPECT_EQ(p->entry.m_iWidth, 1);
    EXPECT_EQ(p->entry.m_iMaxEnduring, 1);
}

// The bad row stands between two good ones, so the test shows that a refusal neither ends the load
// nor removes rows already stored. The load still reports success, and the lost row can be noticed
// only by its message or by looking it up.
TEST(TIsItemTable, TableDropsRefusedRowsAndKeepsTheOthers)
{
    qmtest::RowWriter bad = qmtest::ValidItem(20);
    bad.Set("m_iWidth", 10);
    std::vector<qmtest::RowWriter> vRows = {qmtest::ValidItem(10), bad, qmtest::ValidItem(30)};
    TempFolder folder;
    const std::string sPath = folder.Write("items.tab", qmtest::TabRows(0, vRows));
    // Started before the load, because the refusal is reported while the rows are parsed.
    qmtest::ReportCapture log;
    TIsItemTable table;
    ASSERT_TRUE(table.LoadTable(sPath.c_str(), 0));
    EXPECT_EQ(table.Size(), 2);
    EXPECT_NE(table.FindEntry(10), nullptr);
    EXPECT_EQ(table.FindEntry(20), nullptr);
    EXPECT_NE(table.FindEntry(30), nullptr);
    EXPECT_TRUE(log.Contains("item 20 refused, check failed: m_iWidth >= 1 && m_iWidth <= 9")) << log.All();
}

// A table may have fewer columns than the entry reads. The cells that are not there count as
// empty, so numbers among them become 0 and the row is still accepted.
TEST(TIsItemTable, ShortTableReadsMissingColumnsAsEmpty)
{
    // Only the columns up to m_iHsLocation: the tail reads 0.
    std::vector<std::string> vCells = qmtest::ValidItem(5).Texts();
    // Column positions count from 0, so keeping m_iHsLocation itself takes its position plus one
    // cells.
    vCells.resize(qmtest::ItemSchema().Column("m_iHsLocation") + 1);
    std::unique_ptr<GUtTableListData> pData(
        qmtest::MakeTable(0, {1, static_cast<int>(vCells.size())}, vCells));
    qmtest::ReportCapture log;
    TIsItemTable table;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    const auto* p = static_cast<const TIsItemTableEntry*>(table.FindEntry(5));
    // The cast keeps a null result null, so this stops the test before a refused row is
    // dereferenced below.
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->m_fValue, 0.0f);
}

// Checks the functions that sort part codes, mostly on both sides of the points where a result
// changes. The first five return 0 or 1, while the model kind and the category are numbers of
// their own.
TEST(TIsItemTable, PartCodeFunctions)
{
    struct Case
    {
        int iPart;
        int iAmmo, iGroup1, iHumanGroup1, iGroup2, iGroup3, iModelKind, iCategory;
    };
    // Many codes recur 100 higher with the same groups and model kind: 60 and 160 both give group
    // 1, group 3 and model kind 2. The human group separates them, being 1 for 60 and 0 for 160,
    // and the category goes from 1 to 3. Category 7 takes the codes no other range claims, such as
    // 70, 110 and 255. The negative code -45 also ends there, although -45 + 100 = 55 would be in
    // group 1.
    const Case kCases[] = {
        {0, 0, 0, 0, 0, 0, 0, 2},   {6, 0, 0, 0, 0, 0, 0, 2},   {7, 0, 0, 0, 0, 0, 0, 5},
        {9, 0, 0, 0, 0, 0, 0, 5},   {10, 0, 0, 0, 0, 0, 0, 7},  {51, 0, 0, 0, 0, 0, 0, 7},
        {52, 0, 0, 0, 0, 0, 0, 1},  {55, 0, 1, 1, 0, 0, 0, 1},  {56, 0, 1, 1, 0, 0, 0, 1},
        {57, 0, 0, 0, 0, 0, 0, 1},  {59, 0, 1, 1, 0, 0, 0, 1},  {60, 0, 1, 1, 0, 1, 2, 1},
        {61, 0, 1, 1, 1, 0, 1, 1},  {64, 0, 1, 1, 1, 0, 0, 1},  {65, 0, 1, 1, 0, 0, 1, 1},
        {66, 0, 1, 1, 0, 0, 2, 1},  {67, 0, 0, 0, 0, 0, 0, 1},  {68, 0, 0, 0, 1, 0, 0, 1},
        {70, 0, 0, 0, 0, 0, 0, 7},  {71, 0, 0, 0, 0, 0, 0, 2},  {80, 0, 0, 0, 0, 0, 0, 7},
        {81, 1, 0, 0, 0, 0, 0, 5},  {84, 1, 0, 0, 0, 0, 0, 5},  {85, 1, 0, 0, 0, 0, 0, 6},
        {88, 1, 0, 0, 0, 0, 0, 6},  {89, 0, 0, 0, 0, 0, 0, 7},  {100, 0, 0, 0, 0, 0, 0, 4},
        {106, 0, 0, 0, 0, 0, 0, 4}, {107, 0, 0, 0, 0, 0, 0, 6}, {109, 0, 0, 0, 0, 0, 0, 6},
        {110, 0, 0, 0, 0, 0, 0, 7}, {152, 0, 0, 0, 0, 0, 0, 3}, {155, 0, 1, 0, 0, 0, 0, 3},
        {160, 0, 1, 0, 0, 1, 2, 3}, {161, 0, 1, 0, 1, 0, 1, 3}, {165, 0, 1, 0, 0, 0, 1, 3},
        {166, 0, 1, 0, 0, 0, 2, 3}, {167, 0, 0, 0, 1, 0, 0, 4}, {168, 0, 0, 0, 0, 0, 0, 7},
        {171, 0, 0, 0, 0, 0, 0, 4}, {181, 0, 0, 0, 0, 0, 0, 7}, {255, 0, 0, 0, 0, 0, 0, 7},
        {-45, 0, 0, 0, 0, 0, 0, 7},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(IsAmmoPart(c.iPart), c.iAmmo) << c.iPart;
        EXPECT_EQ(IsPartGroup1(c.iPart), c.iGroup1) << c.iPart;
        EXPECT_EQ(IsHumanPartGroup1(c.iPart), c.iHumanGroup1) << c.iPart;
        EXPECT_EQ(IsPartGroup2(c.iPart), c.iGroup2) << c.iPart;
        EXPECT_EQ(IsPartGroup3(c.iPart), c.iGroup3) << c.iPart;
        EXPECT_EQ(GetWeaponModelKind(c.iPart), c.iModelKind) << c.iPart;
        EXPECT_EQ(GetPartCategory(c.iPart), c.iCategory) << c.iPart;
    }
}
// This list has no ID column of its own in the cells: the item numbers start at column 0. Numbers
// may be written in hexadecimal, so 0x10 is read as 16, and a negative number is kept.
TEST(TIsItemListTables, SaleListReadsThirtyCellsFromColumnZeroEmptyGivesZero)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(0).Cols("m_iaItemNo", 30);
    qmtest::RowWriter row(schema);
    row.SetRun(0, {"11", "12", "0x10", "-4", "15"});
    TIsSaleListTableEntry e;
    e._UpdateByString(row.Cells());
    EXPECT_EQ(e.m_iaItemNo[0], 11);
    EXPECT_EQ(e.m_iaItemNo[2], 16);
    EXPECT_EQ(e.m_iaItemNo[3], -4);
    // Five cells were filled, so indexes 5 to 29 are empty and have to read as 0.
    for (int i = 5; i < 30; ++i)
        EXPECT_EQ(e.m_iaItemNo[i], 0) << i;
}

// Sets the two ends, 0 and 59, to prove that the read covers the full length. Index 30 is the
// first one past the length of a sale list and stays 0 because its cell is empty.
TEST(TIsItemListTables, RecycleListReadsSixtyCells)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(0).Cols("m_iaItemNo", 60);
    qmtest::RowWriter row(schema);
    row.Set("m_iaItemNo", 0, 7).Set("m_iaItemNo", 59, 9);
    TIsRecycleListTableEntry e;
    e._UpdateByString(row.Cells());
    EXPECT_EQ(e.m_iaItemNo[0], 7);
    EXPECT_EQ(e.m_iaItemNo[30], 0);
    EXPECT_EQ(e.m_iaItemNo[59], 9);
}

// Loads two rows whose first cells are equal and looks them up by position. Along the way it
// checks that flags are reduced to 0 or 1, that the value is narrowed and that empty text cells
// give empty strings.
TEST(TIsItemListTables, LimitationRowFlagsNarrowValueAndRowIndexIds)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(0)
                                                .Skip()
                                                .Col("m_bFlag1")
                                                .Col("m_bExpireEffect")
                                                .Cols("m_faValue", 4)
                                                .Col("m_iValue")
                                                .Col("m_sText1")
                                                .Col("m_sText2")
                                                .Col("m_sText3");
    qmtest::RowWriter a(schema), b(schema);
    a.Set(0, "900")
        .Set("m_bFlag1", 0)
        .Set("m_bExpireEffect", 3)
        .Set("m_faValue", 0, 0.5)
        .Set("m_faValue", 3, 4.0);
    a.Set("m_iValue", 65537).Set("m_sText1", "x").Set("m_sText2", "y").Set("m_sText3", "z");
    b.Set(0, "900").Set("m_bFlag1", -2);
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(0, {a, b}));
    TIsLimitationItemTable table;
    // Has to be set before the load. The rows then get the IDs 0 and 1 in their order, and the 900
    // in both first cells plays no part.
    table.AutoAssignID(TRUE);
    qmtest::ReportCapture log;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    ASSERT_EQ(table.Size(), 2); // the first column is never read, so equal cells there are no duplicates
    const auto* p0 = static_cast<const TIsLimitationItemTableEntry*>(table.FindEntry(0));
    const auto* p1 = static_cast<const TIsLimitationItemTableEntry*>(table.FindEntry(1));
    ASSERT_NE(p0, nullptr);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p0->m_bFlag1, 0);
    // The cell held 3; flags are stored as 0 or 1, as is the -2 in the second row.
    EXPECT_EQ(p0->m_bExpireEffect, 1);
    EXPECT_FLOAT_EQ(p0->m_faValue[0], 0.5f);
    EXPECT_FLOAT_EQ(p0->m_faValue[3], 4.0f);
    // The field keeps 16 bits, so 65537 - 65536 leaves 1.
    EXPECT_EQ(p0->m_iValue, 1);
    EXPECT_STREQ(p0->m_sText1.c_str(), "x");
    EXPECT_STREQ(p0->m_sText2.c_str(), "y");
    EXPECT_STREQ(p0->m_sText3.c_str(), "z");
    EXPECT_EQ(p1->m_bFlag1, 1);
    // The second row sets just its first cell and one flag, so its texts were parsed from empty
    // cells.
    EXPECT_TRUE(p1->m_sText3.IsEmpty());
}

// Parses the same short row with several entry types, each reading from column 1 on, after the ID.
// The shared values 4001 and -2 differ in size and sign, so exchanged columns would be noticed.
TEST(TIsItemListTables, SmallRowsReadTheirColumns)
{
    static const qmtest::RowSchema two = qmtest::RowSchema(1).Col("a").Col("b");
    qmtest::RowWriter row(two);
    row.Id(3).Set("a", 4001).Set("b", -2);

    TIsLoginBonusTableEntry bonus;
    bonus._UpdateByString(row.Cells());
    EXPECT_EQ(bonus.m_iItemNo, 4001);
    EXPECT_EQ(bonus.m_iValue, -2);

    TIsFormattingTableEntry formatting;
    formatting._UpdateByString(row.Cells());
    EXPECT_EQ(formatting.m_iValue1, 4001);
    EXPECT_EQ(formatting.m_iValue2, -2);

    // The repair entry is checked for its cost alone, which comes from the first column after the
    // ID.
    TSsRepairTableEntry repair;
    repair._UpdateByString(row.Cells());
    EXPECT_EQ(repair.m_iRepairCost, 4001);

    // Replaces the number in the shared row with text, since the note entry reads the same column
    // as a string. The entries parsed above are no longer looked at, so the change cannot affect
    // them.
    row.Set("a", "Keep it dry");
    TCtItemNoteTableEntry note;
    // Shows that a new entry starts empty, so the text found below must come from the parse.
    EXPECT_TRUE(note.m_sNote.IsEmpty());
    note._UpdateByString(row.Cells());
    EXPECT_STREQ(note.m_sNote.c_str(), "Keep it dry");
}
} // namespace
