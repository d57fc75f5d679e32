// The fighting system's console commands: the bot's target choice and stop, the damage counter's texts.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "KLib/Utility/GUtTable.h"
#include "support/FakeClock.h"
#include "support/FightingFixtures.h"
#include "support/MonsterRows.h"
#include "support/TableFixtures.h"

#include <memory>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qmtest;

namespace
{
enum
{
    kMe = 100,
    kAnn = 101,
    kWolf = 0x1000010,
    kBear = 0x1000011,
    kFarWolf = 0x1000012,
};

// Records attacks and pick-ups instead of carrying them out, and hands the bot a fixed list of
// monsters, so a test decides what the bot can see.
class BotFighting : public RecordingFighting
{
  public:
    using RecordingFighting::RecordingFighting;
    void AskAttack(int iTargetOID, int iSkillID, int iFlag) override
    {
        m_Attacks.push_back(iTargetOID);
        // The bot asks for a plain attack, with no skill and no flag; this is checked on every
        // request.
        EXPECT_EQ(0, iSkillID);
        EXPECT_EQ(0, iFlag);
    }
    std::vector<TCtMonster*> m_Monsters;
    std::vector<int> m_Attacks, m_Grabs;

  protected:
    void _BotMonsters(std::vector<TCtMonster*>& out) override { out = m_Monsters; }
    void _GrabOwnGroundItems(int iOwnOID) override { m_Grabs.push_back(iOwnOID); }
};

class FightingCommandsTest : public testing::Test
{
  protected:
    FightingCommandsTest()
    {
        m_pMe = m_World.AddMe(kMe, GMhVector(0, 0, 0));
        m_World.AddPlayer(kAnn, GMhVector(10, 0, 0));
        // The distances from the player at the origin decide the bot's choice: bear 100, wolf 300,
        // second wolf 1900.
        m_Fs.m_Monsters = {Monster(kWolf, "Wolf", 300), Monster(kBear, "Bear", 100),
                           Monster(kFarWolf, "Wolf", 1900)};
        m_Fs.m_iOwnOID = kMe;
        // The auto fight state is static and outlives a single fighting system. It is cleared
        // before and after each test so that none starts with the bot of another.
        TCtFightingSystem::ClearAutoFight();
    }
    ~FightingCommandsTest() override { TCtFightingSystem::ClearAutoFight(); }

    TCtMonster* Monster(int iOID, const char* pName, float fX)
    {
        TCtMonster* p = m_World.AddMonster(iOID, GMhVector(fX, 0, 0));
        p->SetName(pName);
        return p;
    }
    int Command(const char* pCommand, std::vector<GUtString> args, std::string* pOut = nullptr)
    {
        GUtString sOut;
        // Without arguments a null pointer goes in with a count of 0. The return value is 1 for
        // BOT in these tests and 0 for the damage commands and for an unknown word.
        const int r =
            m_Fs.OnParseCommand(kMe, pCommand, (int)args.size(), args.empty() ? nullptr : args.data(), sOut);
        if (pOut)
            *pOut = sOut.c_str();
        return r;
    }

    FakeClock m_Clock;
    FakeItemRows m_Items;
    FakeFightWorld m_World;
    GDsApp m_App{FALSE, 30};
    BotFighting m_Fs{&m_App};
    TCtMe* m_pMe = nullptr;
};
} // namespace

TEST_F(FightingCommandsTest, BotWithoutArgumentsShowsItsUsage)
{
    std::string sOut;
    EXPECT_EQ(1, Command("BOT", {}, &sOut));
    EXPECT_EQ("Usage: BOT 0/1 Monster", sOut);
    EXPECT_FALSE(m_Fs.IsAutoFight());
}

TEST_F(FightingCommandsTest, TheBotAttacksTheNearestFreeMonsterOfItsFilterEveryThreeSeconds)
{
    struct Case
    {
        std::vector<GUtString> args;
        int iBusyTarget; // the monster that fights another player first, 0 none
        int iExpected;
    };
    // Without a filter the bear at 100 wins, with "Wolf" the one at 300. If that wolf is busy, the
    // other at 1900 is too far and nothing is attacked. A busy bear leaves the wolf as the
    // nearest.
    const Case cases[] = {
        {{"1"}, 0, kBear},         {{"1", "Wolf"}, 0, kWolf},
        {{"1", "Wolf"}, kWolf, 0}, // the far wolf is beyond reach
        {{"1"}, kBear, kWolf},     {{"0"}, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_Fs.m_Attacks.clear();
        // The cases share one world, so the targets set by the case before are cleared first.
        TFsUnit(static_cast<TMbMonster*>(m_World.FindMonster(kWolf))).SetTargetOID(0);
        TFsUnit(static_cast<TMbMonster*>(m_World.FindMonster(kBear))).SetTargetOID(0);
        if (c.iBusyTarget)
            TFsUnit(m_World.FindMonster(c.iBusyTarget)).SetTargetOID(kAnn);
        EXPECT_EQ(1, Command("BOT", c.args));
        // At 30 steps a second, 90 steps are exactly three seconds and not yet enough: the bot
        // acts on step 91.
        m_Fs.Update(90);
        EXPECT_TRUE(m_Fs.m_Attacks.empty());
        m_Fs.Update(1);
        EXPECT_EQ(c.iExpected ? std::vector<int>{c.iExpected} : std::vector<int>{}, m_Fs.m_Attacks)
            << c.args[0].c_str() << " busy " << c.iBusyTarget;
    }
    EXPECT_FALSE(m_Fs.IsAutoFight());
    EXPECT_STREQ("", m_Fs.GetAutoFightTarget().c_str());
}

TEST_F(FightingCommandsTest, TheBotPicksUpItsItemsWaitsWhileThePlayerFightsAndStopsWhenItDies)
{
    TFsUnit own(static_cast<TPrPlayer*>(m_pMe));
    Command("BOT", {"1", "Wolf"});
    // While the player has a target of its own, the bot's turn passes without an attack or a
    // pick-up.
    own.SetTargetOID(kBear);
    m_Fs.Update(91);
    EXPECT_TRUE(m_Fs.m_Attacks.empty());
    EXPECT_TRUE(m_Fs.m_Grabs.empty());
    own.SetTargetOID(0);
    m_Fs.Update(91);
    // Once the player is free, one and the same turn does both.
    EXPECT_EQ(std::vector<int>{kMe}, m_Fs.m_Grabs);
    EXPECT_EQ(std::vector<int>{kWolf}, m_Fs.m_Attacks);

    m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 0;
    m_Fs.Update(91);
    // A player at 0 percent health turns the bot off for good, not just for this turn, and the
    // attack count stays at 1.
    EXPECT_FALSE(m_Fs.IsAutoFight());
    EXPECT_EQ(1u, m_Fs.m_Attacks.size());
}

TEST_F(FightingCommandsTest, DamageCountingShowsRunningThenFinalTotalsAndResets)
{
    EXPECT_EQ(0, Command("CTDMG", {}));
    EXPECT_EQ(0, m_Fs.IsDamageCounting());
    EXPECT_EQ(0, Command("CTDMG", {"1"}));
    m_Fs.AddCount(40);
    // 59 steps show as 1, since just whole seconds count. The 31 further steps make 90, hence 3 in
    // the second message.
    m_Fs.Update(59);
    EXPECT_EQ(0, Command("DSDMG", {}));
    m_Fs.AddCount(2);
    m_Fs.Update(31);
    // Stopping reports the final total first and then clears total, steps and the counting state.
    // Damage added afterwards is ignored.
    EXPECT_EQ(0, Command("CTDMG", {"0"}));
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"Damage = 40, Time = 1", 3},
                                                        {"Damage = 42, Time = 3", 3}}),
              m_Fs.m_GameMessages);
    EXPECT_EQ(0, m_Fs.GetDamageTotal());
    EXPECT_EQ(0, m_Fs.GetDamageSteps());
    EXPECT_EQ(0, m_Fs.IsDamageCounting());
    m_Fs.AddCount(5);
    EXPECT_EQ(0, m_Fs.GetDamageTotal());
    EXPECT_EQ(0, Command("HELLO", {"1"}));
}

TEST_F(FightingCommandsTest, AMonsterTypesExperienceIsReportedOnlyForARowOfTheTable)
{
    // The table is reached through a global pointer, so the old one is kept and put back before
    // pData is destroyed at the end of the test.
    TCtCommonData* pSaved = g_pCommonData;
    auto pData = std::make_unique<TCtCommonData>();
    g_pCommonData = pData.get();
    RowWriter wolf = GlobalMonster(77);
    // Column 31 is the one the reported experience is read from.
    wolf.Set(31, "250");
    std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, {wolf}));
    g_pCommonData->m_GlobalMonsterTable.LoadTable(pRows.get());
    // Type 78 has no row and must add no message; the single expected entry comes from type 77.
    m_Fs.ReportMonsterExp(78);
    m_Fs.ReportMonsterExp(77);
    g_pCommonData = pSaved;
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"Wolf's exp = 250", 0}}), m_Fs.m_GameMessages);
}
