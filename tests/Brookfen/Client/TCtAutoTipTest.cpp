/*
 * Checks how TCtAutoTip picks the tips that fit a player and how it shows them one at a time. The
 * tests write the table file into a temporary folder, set region and player id in the global
 * common data and the attribute on a fake player, then call Load, after which GetTips already
 * holds the fitting tips. Tick is then driven by a fake clock, and a recording stage catches what
 * is shown.
 */
#include "Brookfen/Client/TCtAutoTip.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "support/FakeClock.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
class MessageStage : public TCtClientStageHooks
{
  public:
    void AddMessage(const GUtString& sText, int iKind) override { m_vShown.emplace_back(sText.c_str(), iKind); }
    std::vector<std::pair<std::string, int>> m_vShown;
};

// Knows one player, id 42, and answers null for other ids, so a common data id of 41 gives a
// client without its own player.
class OnePlayer : public TCtPlayerSystem
{
  public:
    OnePlayer() : TCtPlayerSystem(nullptr) {}
    TCtPlayer* GetPlayer(int iOID) override { return iOID == 42 ? &m_Player : nullptr; }
    TCtPlayer m_Player;
};

// Tip rows: text, lowest and highest attribute, five group ids.
std::string TipFile(const std::vector<std::vector<std::string>>& vTips, bool bGroups = true)
{
    std::vector<std::string> vCells;
    for (const auto& row : vTips)
        vCells.insert(vCells.end(), row.begin(), row.end());
    // The row count comes from the tips: kTips gives 6 rows of 8 cells, 48 in all. A row with
    // another number of cells would shift the rows after it.
    std::string sText = qmtest::TabTable(0, {static_cast<int>(vTips.size()), 8}, vCells);
    if (bGroups)
    {
        // Group 5 holds regions 7 and 3, group 6 region 8.
        std::vector<std::string> vGroups(2 * 51, "0");
        // A row is the group id and 50 region slots, so the second group starts at cell 51.
        vGroups[0] = "5";
        vGroups[1] = "7";
        vGroups[2] = "3";
        vGroups[51] = "6";
        vGroups[52] = "8";
        sText += qmtest::TabTable(1, {2, 51}, vGroups);
    }
    return sText;
}

// With region 7 and attribute 10, near, exact and either fit: exact allows just 10, and either
// finds region 7 through its second group. orphan names a group without a row, elsewhere leads to
// region 8 alone, and cut does not reach group 5 because the 0 before it ends its list.
const std::vector<std::vector<std::string>> kTips = {
    {"near", "1", "20", "5", "0", "0", "0", "0"},
    {"orphan", "1", "20", "99", "0", "0", "0", "0"},
    {"exact", "10", "10", "5", "0", "0", "0", "0"},
    {"elsewhere", "1", "20", "6", "0", "0", "0", "0"},
    {"either", "1", "20", "6", "5", "0", "0", "0"},
    {"cut", "1", "20", "0", "5", "0", "0", "0"},
};

class AutoTipTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // TearDown puts the old pointer back before m_pData is destroyed, so later tests see no
        // pointer to freed data.
        m_pOld = g_pCommonData;
        m_pData = std::make_unique<TCtCommonData>();
        g_pCommonData = m_pData.get();
        m_pData->m_iOID = 42;
        m_pData->m_iRegionID = 7;
        m_Players.m_Player.PrBasicAttr(0, 10);
    }
    void TearDown() override { g_pCommonData = m_pOld; }
    void Write(const std::string& sText) { m_Folder.Write("data/table/autotip.tab", sText); }
    std::vector<std::string> Sorted(const TCtAutoTip& tips)
    {
        std::vector<std::string> v;
        for (const GUtString& s : tips.GetTips())
            v.push_back(s.c_str());
        std::sort(v.begin(), v.end());
        return v;
    }

    TempFolder m_Folder{true};
    FakeClock m_Clock;
    TCtCommonData* m_pOld = nullptr;
    std::unique_ptr<TCtCommonData> m_pData;
    OnePlayer m_Players;
    MessageStage m_Stage;
};
} // namespace

TEST_F(AutoTipTest, TipsFitTheRegionAndTheAttributeRange)
{
    Write(TipFile(kTips));
    const struct
    {
        int iRegion, iAttr;
        std::vector<std::string> vTips;
    } cases[] = {
        {7, 10, {"either", "exact", "near"}},
        {7, 11, {"either", "near"}},
        {3, 9, {"either", "near"}},
        {8, 10, {"either", "elsewhere"}},
        {7, 21, {}},
        {9, 10, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iRegion) + " / " + std::to_string(c.iAttr));
        m_pData->m_iRegionID = c.iRegion;
        m_Players.m_Player.PrBasicAttr(0, c.iAttr);
        TCtAutoTip tips(&m_Players, &m_Stage);
        ASSERT_EQ(0, tips.Load());
        EXPECT_TRUE(tips.IsLoaded());
        EXPECT_EQ(c.vTips, Sorted(tips));
        // The order must be a permutation of the tip indexes: for three tips it reads 0, 1, 2 once
        // sorted, so no tip is missing or doubled.
        std::vector<int> vOrder = tips.GetOrder();
        std::sort(vOrder.begin(), vOrder.end());
        std::vector<int> vAll(c.vTips.size());
        for (size_t i = 0; i < vAll.size(); ++i)
            vAll[i] = static_cast<int>(i);
        EXPECT_EQ(vAll, vOrder);
    }
    // Without the own player no tip fits.
    m_pData->m_iOID = 41;
    TCtAutoTip tips(&m_Players, &m_Stage);
    EXPECT_EQ(0, tips.Load());
    EXPECT_TRUE(tips.GetTips().empty());
}

TEST_F(AutoTipTest, AMissingTableLoadsNothing)
{
    TCtAutoTip none(&m_Players, &m_Stage);
    EXPECT_EQ(-1, none.Load());
    Write(TipFile(kTips, false));
    TCtAutoTip half(&m_Players, &m_Stage);
    // The tips are there but the group table is not, which has its own result, apart from the -1
    // for no file.
    EXPECT_EQ(-2, half.Load());
    EXPECT_FALSE(half.IsLoaded());
    // Two intervals are enough for a loaded object to show a tip; after the failed Load, Tick must
    // stay silent.
    m_Clock.Advance(2 * TCtAutoTip::kIntervalSeconds);
    half.Tick();
    EXPECT_TRUE(m_Stage.m_vShown.empty());
}

TEST_F(AutoTipTest, OneTipAnHourEveryTipOnceBeforeAnyAgain)
{
    Write(TipFile(kTips));
    TCtAutoTip tips(&m_Players, &m_Stage);
    ASSERT_EQ(0, tips.Load());
    ASSERT_EQ(3u, tips.GetTips().size());
    tips.Tick();
    m_Clock.Advance(TCtAutoTip::kIntervalSeconds - 1);
    tips.Tick();
    EXPECT_TRUE(m_Stage.m_vShown.empty());
    std::vector<std::string> vExpected;
    for (int i = 0; i < 7; ++i)
    {
        // The clock already stands one second short of the first interval, so 1 completes it;
        // later turns need a whole one.
        m_Clock.Advance(i == 0 ? 1 : TCtAutoTip::kIntervalSeconds);
        tips.Tick();
        tips.Tick(); // the clock restarted: nothing more this hour
        // Read after the tick, so that an order remade for a new round is the one compared. Seven
        // turns cover two rounds of three and the start of a third: i = 3 and i = 6 return to slot
        // 0.
        const int iIndex = tips.GetOrder()[static_cast<size_t>(i % 3)];
        vExpected.push_back(tips.GetTips()[static_cast<size_t>(iIndex)].c_str());
    }
    ASSERT_EQ(7u, m_Stage.m_vShown.size());
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(vExpected[i], m_Stage.m_vShown[i].first) << i;
        EXPECT_EQ(TCtAutoTip::kMessageKind, m_Stage.m_vShown[i].second);
    }
    std::vector<std::string> vFirstRound(vExpected.begin(), vExpected.begin() + 3);
    std::sort(vFirstRound.begin(), vFirstRound.end());
    EXPECT_EQ((std::vector<std::string>{"either", "exact", "near"}), vFirstRound);
}

TEST_F(AutoTipTest, WithOneTipTheSameTipComesEveryHour)
{
    Write(TipFile({kTips[0]}));
    TCtAutoTip tips(&m_Players, nullptr);
    ASSERT_EQ(0, tips.Load());
    tips.Tick(); // no stage: nothing to show it on
    TCtAutoTip shown(&m_Players, &m_Stage);
    ASSERT_EQ(0, shown.Load());
    for (int i = 0; i < 3; ++i)
    {
        m_Clock.Advance(TCtAutoTip::kIntervalSeconds);
        shown.Tick();
    }
    EXPECT_EQ((std::vector<std::pair<std::string, int>>(3, {"near", 4})), m_Stage.m_vShown);
}
