// What the target frame reads through a fighting unit, from real player, monster and NPC records.
#include "Brookfen/Fight/TFsUnit.h"

#include "Brookfen/Creature/TMbMonster.h"
#include "Brookfen/Creature/TMbNPC.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Player/TPrPlayer.h"

#include <gtest/gtest.h>

TEST(TFsUnitShown, TypeIdIsZeroForAPlayerAndTheGlobalIdForAnNPC)
{
    TPrPlayer player;
    // The OID is set to a nonzero value so that a unit passing it on as the type id would fail the
    // check for 0 below.
    player.GetAppearanceAttrObj()->m_iPlayerOID = 5;
    TMbNPC npc(0x2000010, 4711, FALSE);
    TMbMonster monster(0x1000020);
    monster.GetAppearanceAttrObj()->m_iTypeID = 321;
    EXPECT_EQ(TFsUnit(&player).GetTypeId(), 0);
    EXPECT_EQ(TFsUnit(&npc).GetTypeId(), 4711);
    EXPECT_EQ(TFsUnit(&monster).GetTypeId(), 321);
    EXPECT_FALSE(TFsUnit(&player).IsNPC());
    EXPECT_TRUE(TFsUnit(&npc).IsNPC());
}

TEST(TFsUnitShown, APlayerShowsTheRobotLevelOnlyInRobotForm)
{
    TPrPlayer player;
    // Two separate attributes feed the player's level: this one holds 42 for robot form, the basic
    // attribute below holds 17 for the normal form. Since they differ, reading the wrong one shows
    // up at once.
    player.PrPCOnlyAttr(11, 42);
    player.PrBasicAttr(0, 17);
    EXPECT_EQ(TFsUnit(&player).GetLevel(), 17);
    player.SetRobot(1, FALSE);
    EXPECT_EQ(TFsUnit(&player).GetLevel(), 42);

    TMbMonster monster(0x1000020);
    monster.SetLevel(9);
    EXPECT_EQ(TFsUnit(&monster).GetLevel(), 9);
    TMbNPC npc(0x2000010, 1, FALSE);
    // No level was given to this NPC, and its unit answers 0.
    EXPECT_EQ(TFsUnit(&npc).GetLevel(), 0);
}

TEST(TFsUnitShown, NamesDebugValuesAndFractionsComeFromTheirRecords)
{
    TPrPlayer player;
    player.GetAppearanceAttrObj()->m_sCharName = GUtString("Hero");
    player.GetAppearanceAttrObj()->m_iHPPercent = 20;
    player.GetAppearanceAttrObj()->m_iMPPercent = 11;
    TMbMonster monster(0x1000020);
    monster.SetName("Wolf");
    // The debug id sits in a different field for each kind: m_iValue2 for a monster, m_iValue1 for
    // an NPC, and a player has 0.
    monster.GetAppearanceAttrObj()->m_iValue2 = 77;
    monster.GetAppearanceAttrObj()->m_iHPPercent = 30;
    // A monster's MP value is read from its EP percentage, so the 5 set here is what GetMPValue
    // returns further down.
    monster.GetAppearanceAttrObj()->m_iEPPercent = 5;
    TMbNPC npc(0x2000010, 1, FALSE);
    npc.SetName("Smith");
    npc.GetAppearanceAttrObj()->m_iValue1 = 66;

    EXPECT_STREQ(TFsUnit(&player).GetName().c_str(), "Hero");
    EXPECT_STREQ(TFsUnit(&monster).GetName().c_str(), "Wolf");
    EXPECT_STREQ(TFsUnit(&npc).GetName().c_str(), "Smith");
    EXPECT_EQ(TFsUnit(&player).GetDebugId(), 0);
    EXPECT_EQ(TFsUnit(&monster).GetDebugId(), 77);
    EXPECT_EQ(TFsUnit(&npc).GetDebugId(), 66);
    EXPECT_EQ(TFsUnit(&player).GetHPValue(), 20);
    EXPECT_EQ(TFsUnit(&player).GetMPValue(), 11);
    EXPECT_EQ(TFsUnit(&monster).GetHPValue(), 30);
    EXPECT_EQ(TFsUnit(&monster).GetMPValue(), 5);
    EXPECT_EQ(TFsUnit(&npc).GetHPValue(), 0);
    EXPECT_EQ(TFsUnit(&npc).GetMPValue(), 0);
    // Pointers are compared here: the EP attributes must be the appearance record itself, not a
    // copy of it.
    EXPECT_EQ(monster.GetEPAttr(), monster.GetAppearanceAttrObj());
}

TEST(TFsUnitShown, RobotSkillsAreTheRobotOnlyAndTheBothFormsRows)
{
    const struct
    {
        // Use type 0 is not a robot skill, while 1 and 2 both are.
        int iForm;
        bool bRobot;
    } kCases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : kCases)
    {
        TFsSkillTable1Entry row;
        row.m_iUseType = c.iForm;
        EXPECT_EQ(row.IsRobotSkill(), c.bRobot) << c.iForm;
    }
}
