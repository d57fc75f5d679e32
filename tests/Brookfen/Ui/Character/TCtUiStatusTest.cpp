// The status window over a real own player: its sizes and layouts, the page and size keys, the values of
// the rows and bars, the basic rows with their bonus, malus and point cost, the add-point request, the
// robot page's computed values, and the player code's named calls reaching it.
#include "Brookfen/Ui/Character/TCtUiStatus.h"

#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CharacterScreenFixtures.h"
#include "support/SyncFixtures.h"
#include "KLib/Utility/GUtTable.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::string Str(const GUiText* p)
{
    return p ? p->Text().c_str() : "<none>";
}

class StatusTest : public qmtest::CharacterScreenTest
{
  protected:
    void SetUp() override
    {
        CharacterScreenTest::SetUp();
        m_pStatus = Screen<TCtUiStatus>(TCTGAMEUISYSTEM_STATUSWINDOW);
        ASSERT_NE(nullptr, m_pStatus);
    }
    // Rows of table 1 (id = the value reached, the cost) and table 2 (job, limit).
    void LevelPoints(const std::vector<std::string>& vCosts, const std::vector<std::string>& vLimits = {})
    {
        // The row count is the number of cells divided by three, so nine cells make three rows of
        // three columns. Pass whole rows: the integer division drops a remainder from the count.
        std::unique_ptr<GUtTableListData> p1(
            qmtest::MakeTable(0, {static_cast<int>(vCosts.size() / 3), 3}, vCosts));
        ASSERT_TRUE(m_pStage->Data().m_LevelPointTable1.LoadTable(p1.get()));
        // Without limits this helper leaves table 2 untouched.
        if (vLimits.empty())
            return;
        std::unique_ptr<GUtTableListData> p2(
            qmtest::MakeTable(0, {static_cast<int>(vLimits.size() / 2), 2}, vLimits));
        ASSERT_TRUE(m_pStage->Data().m_LevelPointTable2.LoadTable(p2.get()));
    }
    // Robot form 3 with the six rates given.
    void RobotForm(const std::vector<std::string>& vRates)
    {
        // Eight fixed cells come before the rates, and with exactly six rates they make the 14
        // columns given to MakeTable below. The leading "3" is the form number a player's
        // m_iRobotFormType has to match, and "Lancer" is the name the robot page shows.
        std::vector<std::string> v = {"3", "Lancer", "", "0", "0", "0", "0", "0"};
        v.insert(v.end(), vRates.begin(), vRates.end());
        m_pStage->Data().m_pRobotFormTable = new TRobotFormTable;
        std::unique_ptr<GUtTableListData> p(qmtest::MakeTable(0, {1, 14}, v));
        ASSERT_TRUE(m_pStage->Data().m_pRobotFormTable->LoadTable(p.get()));
    }
    // Adds the own player and sets each current stat equal to its basic one, so every difference
    // starts at zero. A test then changes single entries of m_iHumanStat to produce a bonus or
    // malus.
    TCtMe* Me(const std::vector<int>& basic = {10, 10, 10, 10, 10, 10})
    {
        TCtMe* pMe = AddMe(5, basic, 0);
        for (size_t i = 0; i < basic.size(); ++i)
            pMe->m_iHumanStat[i] = basic[i];
        return pMe;
    }
    // Writes the attribute directly, which tells no screen about it. The indices used below are 1
    // for the job, 3 for the free points, 6 for the guild, 11 for the robot level and 15 for the
    // experience in hundredths of a percent.
    static void Attr(TCtMe* pMe, int i, int v) { pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[i] = v; }
    // Writes both HP values directly as well, so a test has to refresh the window before it reads
    // the texts.
    static void HP(TCtMe* pMe, int iHP, int iMax)
    {
        pMe->GetPersonalAttrObj()->m_iHP = iHP;
        pMe->GetPersonalAttrObj()->m_iMaxHP = iMax;
    }
    // Brings the window to its full layout from any state. Showing comes first because opening
    // puts the window into small mode, so a size chosen before that would be lost. Calling it on a
    // full, visible window changes nothing.
    void Full()
    {
        if (!m_pStatus->IsVisible())
            m_pStatus->UIOnOffSwitch();
        if (m_pStatus->IsSmallMode())
            m_pStatus->SwitchSmallMode();
    }

    TCtUiStatus* m_pStatus = nullptr;
};
} // namespace

TEST_F(StatusTest, BuiltHiddenSmallOnThePlayerPageWithItsSizes)
{
    EXPECT_FALSE(m_pStatus->IsVisible());
    EXPECT_TRUE(m_pStatus->IsSmallMode());
    EXPECT_TRUE(m_pStatus->IsPlayerPage());
    EXPECT_EQ(1, m_pStatus->GetNeedRefresh());
    EXPECT_FALSE(m_pStatus->CanBeCloseByESC());
    EXPECT_EQ("UiStatusMax", std::string(m_pStatus->UiName().c_str()));
    // This is the size before any layout has run. Opening the window makes it 300 by 80, and the
    // full layout is 272 high.
    EXPECT_EQ(314, m_pStatus->Width());
    EXPECT_EQ(292, m_pStatus->Height());
    for (int i = 0; i < TCtUiStatus::kBars; ++i)
    {
        EXPECT_EQ(102, m_pStatus->GetBar(i)->Width());
        EXPECT_EQ(12, m_pStatus->GetBar(i)->Height());
        EXPECT_EQ(186, m_pStatus->GetBar(i)->LX());
        // The bars are stacked 16 pixels apart from 26 down, so bar 2 starts at 58.
        EXPECT_EQ(26 + 16 * i, m_pStatus->GetBar(i)->LY());
    }
    // Bar 0 ends at 99 but bar 2 at 100. A full HP gauge therefore goes one past its bar's end,
    // which the gauge test relies on.
    EXPECT_EQ(99, m_pStatus->GetBar(0)->MaxValue());
    EXPECT_EQ(100, m_pStatus->GetBar(2)->MaxValue());
    EXPECT_EQ(201, m_pStatus->GetRightAttrVal(3)->LX());
    EXPECT_EQ(76, m_pStatus->GetLeftAttrVal(9)->LX());
    EXPECT_EQ(18 + 93, m_pStatus->GetAddPoint(0)->LX());
    EXPECT_EQ(258, m_pStatus->GetAddPoint(5)->LY());
    // Screen 3 is a plain screen of no size.
    TCtUiBase* pMin = m_pUi->Get(TCTGAMEUISYSTEM_STATUS_MIN);
    ASSERT_NE(nullptr, dynamic_cast<TCtUiStatusMin*>(pMin));
    EXPECT_EQ(0, pMin->Width());
    EXPECT_EQ(0, pMin->Height());

    Me();
    // The first switch shows the small layout and also carries out the pending refresh: the flag
    // was 1 after construction and is 0 below.
    m_pStatus->UIOnOffSwitch();
    EXPECT_EQ(300, m_pStatus->Width());
    EXPECT_EQ(80, m_pStatus->Height());
    EXPECT_EQ(80, m_pStatus->GetFrame()->Height());
    EXPECT_EQ(std::string("uim01090"), m_pStatus->GetFrame()->GetImageName().c_str());
    // The small layout cuts between left rows 2 and 3. The keys and the point count belong to the
    // full layout only.
    EXPECT_TRUE(m_pStatus->GetLeftAttrVal(2)->IsVisible());
    EXPECT_FALSE(m_pStatus->GetLeftAttrVal(3)->IsVisible());
    EXPECT_FALSE(m_pStatus->GetAddPoint(0)->IsVisible());
    EXPECT_FALSE(m_pStatus->GetLeftPointVal()->IsVisible());
    EXPECT_EQ(0, m_pStatus->GetNeedRefresh());
    // A second switch on the visible small window enlarges it instead of closing it.
    m_pStatus->UIOnOffSwitch();
    EXPECT_EQ(272, m_pStatus->Height());
    EXPECT_EQ(std::string("uim12000"), m_pStatus->GetFrameShade()->GetImageName().c_str());
    EXPECT_TRUE(m_pStatus->GetRightAttrVal(9)->IsVisible());
    EXPECT_TRUE(m_pStatus->GetAddPoint(5)->IsVisible());
    EXPECT_TRUE(m_pStatus->GetLeftPointVal()->IsVisible());
}

TEST_F(StatusTest, ButtonsSwitchPageAndSizeAndAClosedFullWindowReopensSmall)
{
    Me();
    Full();
    ASSERT_FALSE(m_pStatus->IsSmallMode());
    // Changing the page must leave the size alone, so the full layout is checked again after the
    // click.
    EXPECT_EQ(1, m_pStatus->OnLClick(m_pStatus->GetRobotButton()));
    EXPECT_FALSE(m_pStatus->IsPlayerPage());
    EXPECT_FALSE(m_pStatus->IsSmallMode());
    // Both pages use the same widgets. Bar 1 is EP for the robot and MP for the player, so each
    // page change has to replace its picture, its name and the title.
    EXPECT_EQ(std::string("uimEP"), m_pStatus->GetBar(1)->Foreground()->GetImageName().c_str());
    EXPECT_EQ("Robot Status", Str(m_pStatus->GetTitle()));
    EXPECT_EQ("EP", Str(m_pStatus->GetRightAttrName(1)));
    // The add-point keys have no use on the robot page, so their tip is null there and comes back
    // with the player page.
    EXPECT_EQ(nullptr, m_pStatus->GetTip(m_pStatus->GetAddPoint(0)));
    EXPECT_EQ(1, m_pStatus->OnLClick(m_pStatus->GetPlayerButton()));
    EXPECT_EQ(std::string("uimMP"), m_pStatus->GetBar(1)->Foreground()->GetImageName().c_str());
    EXPECT_EQ("Player Status", Str(m_pStatus->GetTitle()));
    EXPECT_NE(nullptr, m_pStatus->GetTip(m_pStatus->GetAddPoint(0)));

    // One button works both ways, full to small and back to full. The window is left full here so
    // that the reopening below has a size to reset.
    EXPECT_EQ(1, m_pStatus->OnLClick(m_pStatus->GetSmallButton()));
    EXPECT_TRUE(m_pStatus->IsSmallMode());
    EXPECT_EQ(1, m_pStatus->OnLClick(m_pStatus->GetSmallButton()));
    EXPECT_FALSE(m_pStatus->IsSmallMode());
    EXPECT_EQ(1, m_pStatus->OnLClick(m_pStatus->GetCloseButton()));
    EXPECT_FALSE(m_pStatus->IsVisible());
    m_pStatus->ShowUi();
    EXPECT_TRUE(m_pStatus->IsVisible());
    EXPECT_TRUE(m_pStatus->IsSmallMode());
    EXPECT_EQ(80, m_pStatus->Height());
}

TEST_F(StatusTest, ExperienceAndGaugeTextsAndBars)
{
    TCtMe* pMe = Me();
    // The raw experience is in hundredths of a percent: 1234 shows as 12.34% and fills the bar to
    // 12, the fraction cut. The HP bar holds HP * 100 / maximum, so 500 of 1000 gives 50. With a
    // maximum of 0 the divisor becomes 1 and 7 gives 700, while the text still shows the real 0.
    // The bar keeps values beyond its end.
    struct Case
    {
        int iExp, iHP, iMaxHP;
        const char* pExp;
        int iExpBar;
        const char* pHP;
        int iHPBar;
    } cases[] = {
        {1234, 500, 1000, "12.34%", 12, "500/1000", 50},
        {0, 1000, 1000, "0.00%", 0, "1000/1000", 100}, // past the bar's end at 99
        {9999, 7, 0, "99.99%", 99, "7/0", 700},        // a maximum of 0 counts as 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pExp);
        // The attributes are written behind the window's back, so only the Refresh below brings
        // them into texts and bars.
        Attr(pMe, 15, c.iExp);
        HP(pMe, c.iHP, c.iMaxHP);
        m_pStatus->Refresh();
        EXPECT_EQ(c.pExp, Str(m_pStatus->GetRightAttrVal(2)));
        EXPECT_EQ(c.iExpBar, m_pStatus->GetBar(2)->CurValue());
        EXPECT_EQ(c.pHP, Str(m_pStatus->GetRightAttrVal(0)));
        EXPECT_EQ(c.iHPBar, m_pStatus->GetBar(0)->CurValue());
    }
    // The setters write their own page only.
    m_pStatus->SetPlayerExp(45.678f);
    // The text rounds 45.678 to two decimals, while the bar takes the whole part, 45.
    EXPECT_EQ("45.68%", Str(m_pStatus->GetRightAttrVal(2)));
    EXPECT_EQ(45, m_pStatus->GetBar(2)->CurValue());
    // The robot's experience would go to the same row widget. With the player page shown, the call
    // must leave the 45.68% standing.
    m_pStatus->SetRobotExp(1.0f);
    m_pStatus->SetRobotHP(1, 2);
    EXPECT_EQ("45.68%", Str(m_pStatus->GetRightAttrVal(2)));
    m_pStatus->SetPlayerHP(3, 4);
    EXPECT_EQ("3/4", Str(m_pStatus->GetRightAttrVal(0)));
    m_pStatus->SetMoney(77);
    EXPECT_EQ("77", Str(m_pStatus->GetRightAttrVal(6)));
}

TEST_F(StatusTest, BasicRowsShowBonusMalusAndTheCostOfTheNextValue)
{
    // A cost is looked up under the value the point would reach: a stat of 10 reads row 11 and
    // costs 3, a stat of 11 reads row 12 and costs 4.
    LevelPoints({"11", "3", "0", "12", "4", "0", "13", "5", "0"}, {"0", "0"});
    TCtMe* pMe = Me({10, 10, 10, 11, 511, 10});
    // The difference is the current stat minus the basic one: 12 - 10 gives "+2" and, in the next
    // row, 7 - 10 gives "-3". The value column keeps showing the basic 10.
    pMe->m_iHumanStat[0] = 12;
    pMe->m_iHumanStat[1] = 7;
    Full();
    // What one row has to show. The colour is compared only where a difference is visible, so the
    // white entries are just fillers.
    struct Row
    {
        const char* pValue;
        const char* pDiff;
        bool bDiffShown;
        GUiColor color;
        const char* pCost;
        bool bKey;
    } rows[] = {
        {"10", "+2", true, GUiColor_Green, "3", true},
        {"10", "-3", true, GUiColor_Red, "3", true},
        {"10", "", false, GUiColor_White, "3", true},
        {"11", "", false, GUiColor_White, "4", true},
        {"511", "", false, GUiColor_White, "", false}, // at the maximum: no key, no cost
        {"10", "", false, GUiColor_White, "3", true},
    };
    m_pStatus->Refresh();
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const Row& r = rows[i];
        EXPECT_EQ(r.pValue, Str(m_pStatus->GetBasicVal(i)));
        EXPECT_EQ(r.pDiff, Str(m_pStatus->GetBasicDiff(i)));
        // IsVisible returns an integer flag. Comparing it with FALSE turns it into a bool that can
        // be matched with the expected one.
        EXPECT_EQ(r.bDiffShown, m_pStatus->GetBasicDiff(i)->IsVisible() != FALSE);
        if (r.bDiffShown)
            EXPECT_TRUE(r.color == m_pStatus->GetBasicDiff(i)->Font().Color());
        EXPECT_EQ(r.pCost, Str(m_pStatus->GetPointCost(i)));
        EXPECT_EQ(r.bKey, m_pStatus->GetAddPoint(i)->IsVisible() != FALSE);
    }
}

TEST_F(StatusTest, AClickAsksForAPointOnlyWithEnoughPointsAndTheResetScreenClosed)
{
    // Only the value 11 has a cost, which is enough because every basic stat starts at 10.
    LevelPoints({"11", "3", "0"});
    TCtMe* pMe = Me();
    Full();
    // Builds the expected request by hand: the message's type number, then the stat number in
    // three bits. The number counts from 1, so the key of row 1 sends 2.
    const auto Sent = [](int a)
    { return BitPacker().PutTypeID(TPrMsgAskAddPoint::GetStaticTypeID()).Put(a, 3).LinkPayload(); };
    Attr(pMe, 3, 2);
    // The click counts as handled, returning 1, even though no request goes out.
    EXPECT_EQ(1, m_pStatus->OnLClick(m_pStatus->GetAddPoint(1)));
    EXPECT_TRUE(m_Factory.m_Sent.empty()) << "2 points against a cost of 3";
    // Points equal to the cost are enough. With 3 points only the open reset screen can still hold
    // the request back.
    Attr(pMe, 3, 3);
    m_pUi->Get(TCTGAMEUISYSTEM_ATTR_RESET)->Visible(TRUE, TRUE);
    m_pStatus->OnLClick(m_pStatus->GetAddPoint(1));
    EXPECT_TRUE(m_Factory.m_Sent.empty()) << "the reset screen is open";
    m_pUi->Get(TCTGAMEUISYSTEM_ATTR_RESET)->Visible(FALSE, TRUE);
    m_pStatus->OnLClick(m_pStatus->GetAddPoint(1));
    // Exactly one message in total also shows that neither refused click left one behind.
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(Sent(2), m_Factory.m_Sent[0]);
    // The window waits for the server's values.
    EXPECT_EQ("10", Str(m_pStatus->GetBasicVal(1)));
}

TEST_F(StatusTest, TheRobotPageShowsComputedValuesWithoutCostsOrKeys)
{
    // The expected values follow 1 + 10 * rate with the fraction cut: 0.5 gives 6, 2 gives 21,
    // 0.25 gives 3.5 and so 3, and 0 gives 1.
    RobotForm({"0.5", "1", "1.5", "2", "0.25", "0"});
    // A cost for the value 11 exists and the basic stats are 10, so the hidden costs and keys
    // below come from the page and not from an empty table.
    LevelPoints({"11", "3", "0"});
    TCtMe* pMe = Me();
    pMe->GetAppearanceAttrObj()->m_iRobotFormType = 3;
    Attr(pMe, 11, 10);
    for (int i = 0; i < 6; ++i)
        pMe->m_iRobotStat[i] = 6;
    Full();
    // Switching the page fills its rows by itself; no Refresh follows.
    m_pStatus->SelectPage(false);
    const char* const kValues[6] = {"6", "11", "16", "21", "3", "1"};
    // Each difference is the robot stat of 6 minus the computed value: 6 - 21 gives "-15" and 6 -
    // 1 gives "+5". A difference of zero is an empty text.
    const char* const kDiffs[6] = {"", "-5", "-10", "-15", "+3", "+5"};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(kValues[i], Str(m_pStatus->GetBasicVal(i)));
        EXPECT_EQ(kDiffs[i], Str(m_pStatus->GetBasicDiff(i)));
        EXPECT_TRUE(m_pStatus->GetBasicVal(i)->IsVisible());
        EXPECT_FALSE(m_pStatus->GetAddPoint(i)->IsVisible());
        EXPECT_FALSE(m_pStatus->GetPointCost(i)->IsVisible());
    }
    EXPECT_EQ("Form ", Str(m_pStatus->GetLeftAttrName(1)));
    EXPECT_EQ("Lancer", Str(m_pStatus->GetLeftAttrVal(1)));
    EXPECT_EQ("10", Str(m_pStatus->GetLeftAttrVal(2)));
    EXPECT_FALSE(m_pStatus->GetLeftPointVal()->IsVisible());
}

TEST(StatusHouseTime, TheFirstUnitThatIsNotZeroIsShown)
{
    const uint32_t uNow = 1000000;
    // An end time with the text expected for it. 90061 seconds are one day, one hour, one minute
    // and one second, and only the day is shown. Less than a minute, down to zero, gives the
    // closing notice. An end already past must be told apart before subtracting, because uNow - 1
    // minus uNow wraps to 4294967295 in unsigned arithmetic and would read as thousands of days.
    struct Case
    {
        uint32_t uEnd;
        const char* pText;
    } cases[] = {
        {uNow + 90061, "1 day"},           {uNow + 3 * 3600 + 5, "3 hour"}, {uNow + 3599, "59 minit"},
        {uNow + 59, "It will end soon."},  {uNow, "It will end soon."},     {uNow - 1, ""}, // GameString 1369
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pText, std::string(TCtUiStatus::HouseTimeText(c.uEnd, uNow).c_str())) << c.uEnd;
}

TEST_F(StatusTest, GuildRowsEmptyWithoutAGuildAndTheBValueShowsForThreeJobs)
{
    TCtMe* pMe = Me();
    Full();
    // Old texts are planted first, so the empty results prove that the update clears the rows and
    // that they were not simply never written.
    m_pStatus->GetLeftAttrVal(8)->Text(GUtString("old"));
    m_pStatus->GetRightAttrVal(8)->Text(GUtString("old"));
    Attr(pMe, 6, 0);
    m_pStatus->UpdateGuildInfo(pMe);
    EXPECT_EQ("", Str(m_pStatus->GetLeftAttrVal(8)));
    EXPECT_EQ("", Str(m_pStatus->GetRightAttrVal(8)));

    pMe->GetAppearanceAttrObj()->m_iBValue = 4; // 0 to 5
    for (int iJob : {1, 20, 23, 30})
    {
        SCOPED_TRACE(iJob);
        // Cleared for each job, so a value shown for the job before cannot pass for this one.
        m_pStatus->GetBValueText()->Text(GUtString());
        Attr(pMe, 1, iJob);
        m_pStatus->Refresh();
        EXPECT_EQ(iJob == 1 ? "" : "B:4", Str(m_pStatus->GetBValueText()));
        // A change shows at once only for job 30; the others wait for the next refresh.
        m_pStatus->SetNeedRefresh(FALSE);
        m_pStatus->SetBValue(5);
        // Only job 30 writes the new value at once and leaves the refresh flag at 0. The others,
        // job 1 included, only raise the flag. The player's own value stays 4, which is why the
        // refresh for the next job shows "B:4" again.
        EXPECT_EQ(iJob == 30 ? "B:5" : (iJob == 1 ? "" : "B:4"), Str(m_pStatus->GetBValueText()));
        EXPECT_EQ(iJob == 30 ? 0 : 1, m_pStatus->GetNeedRefresh());
    }
}

TEST_F(StatusTest, ThePlayerCodesCallsReachTheTypedSetters)
{
    TCtMe* pMe = Me();
    Full();
    TCtPlayerHost& host = TCtPlayerHost::Get();
    host.ShowStatusPair(0, 500, 1000);
    EXPECT_EQ("500/1000", Str(m_pStatus->GetRightAttrVal(0)));
    // The host takes the raw hundredths of a percent, while SetPlayerExp takes the percentage
    // itself. FALSE picks the player's experience, not the robot's.
    host.ShowStatusExp(FALSE, 1234);
    EXPECT_EQ("12.34%", Str(m_pStatus->GetRightAttrVal(2)));
    host.ShowStatusMoney(99);
    EXPECT_EQ("99", Str(m_pStatus->GetRightAttrVal(6)));
    // Marking only raises the flag; the refresh call after it does the work and clears the flag.
    host.MarkStatusWindow();
    EXPECT_EQ(1, m_pStatus->GetNeedRefresh());
    host.RefreshStatusWindow();
    EXPECT_EQ(0, m_pStatus->GetNeedRefresh());

    // The level rows: element 44 is the player's level, 23 the robot's.
    pMe->GetPersonalAttrObj()->m_iBasicAttr[0] = 31;
    Attr(pMe, 11, 17);
    // The attribute is written first and reported afterwards, because the handler shows the value
    // it finds. The robot level is already 17 here, so a mix-up of the two levels would be seen.
    pMe->OnPersonalElementChanged(44, nullptr);
    EXPECT_EQ("31", Str(m_pStatus->GetLeftAttrVal(2)));
    pMe->OnPersonalElementChanged(23, nullptr);
    EXPECT_EQ("31", Str(m_pStatus->GetLeftAttrVal(2))) << "the robot level leaves the player page";
    m_pStatus->SelectPage(false);
    // Changed only after the page switch, which fills the row by itself. Seeing 18 therefore
    // proves that the reported element updated it.
    Attr(pMe, 11, 18);
    pMe->OnPersonalElementChanged(23, nullptr);
    EXPECT_EQ("18", Str(m_pStatus->GetLeftAttrVal(2)));
}
