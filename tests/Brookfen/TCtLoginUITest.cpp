/*
 * Drives the three login point windows over one shared flow and a fake host. A click goes to the
 * host's base handler and, when the flow is in the matching state, also moves the flow, which
 * decides which window is visible. The entry windows hand their edit text to the flow on confirm.
 * The record lines are built by a free function and then copied into the store window.
 */
#include "Brookfen/TCtLoginUI.h"
#include "Platform/PfClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace
{

class FakeLoginUIHost : public TCtLoginUIHost
{
  public:
    // Returning the default text makes the expected strings below the built-in labels, with no
    // string table needed.
    GUtString GameString(int, const char* pDefault) override { return GUtString(pDefault); }
    void Focus(int iWindow) override { m_Focused.push_back(iWindow); }
    void OnBaseLClick(int iWindow, int iControl) override { m_BaseClicks.push_back({iWindow, iControl}); }

    std::vector<int> m_Focused;
    std::vector<std::pair<int, int>> m_BaseClicks;
};

TCtBillingRecord Record(const char* pKind, int iNew, int iLeft, int iStore, int iExpire)
{
    TCtBillingRecord r;
    r.m_sKind = pKind;
    r.m_iNewPoints = iNew;
    r.m_iLeftPoints = iLeft;
    r.m_iStoreDate = iStore;
    r.m_iExpireDate = iExpire;
    return r;
}

class LoginUITest : public ::testing::Test
{
  protected:
    // The windows keep working through the host and the flow, so those two are declared first:
    // they are built before the windows and destroyed after them.
    LoginUITest() : m_Store(&m_Host, &m_Flow), m_Serial(&m_Host, &m_Flow), m_Transfer(&m_Host, &m_Flow) {}

    FakeLoginUIHost m_Host;
    TCtLoginPointFlow m_Flow;
    TCtUIStorePoint m_Store;
    TCtUIInputSerial m_Serial;
    TCtUITransferPayment m_Transfer;
};

// A record date as the lines show it: local time without leading zeros.
std::string Date(int iSeconds)
{
    std::tm t{};
    // A time that can't be converted gives a mark that matches no real line, so the comparison
    // fails visibly.
    if (!Pf::ToLocalTime(iSeconds, t))
        return "?";
    return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday) +
           " " + std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" + std::to_string(t.tm_sec);
}

} // namespace

TEST_F(LoginUITest, RecordLinesByKind)
{
    GUtString asLines[8];
    // A leftover text in a line without a record; the builder must empty it.
    asLines[5] = "old";
    std::vector<TCtBillingRecord> records = {Record("M", 0, 0, 100, 200), Record("P", 30, 70, 300, 400),
                                             Record("X", 0, 0, 5, 6)};
    TCtBuildBillingRecordLines(&m_Host, records, asLines);
    // The pieces are joined with no separator, so the seconds of the store date run straight into
    // the next label.
    EXPECT_EQ(asLines[0].c_str(), "[Mon] Store Date: " + Date(100) + "Expire Date: " + Date(200));
    EXPECT_EQ(asLines[1].c_str(),
              "[Pnt] New add points: 30Left points: 70Store Date: " + Date(300) + "Expire Date: " + Date(400));
    // A kind that is neither month nor point still gets its dates, only without a prefix.
    EXPECT_EQ(asLines[2].c_str(), "Store Date: " + Date(5) + "Expire Date: " + Date(6));
    for (int i = 3; i < 8; ++i)
        EXPECT_TRUE(asLines[i].IsEmpty()) << i;
}

TEST_F(LoginUITest, TwelveRecordsShowTheFirstEight)
{
    std::vector<TCtBillingRecord> records;
    // The record number doubles as its date, so a shown line tells which record it came from. With
    // room for 8 lines, records 0 to 7 are used and 8 to 11 are dropped.
    for (int i = 0; i < 12; ++i)
        records.push_back(Record("N", 0, 0, i, i));
    GUtString asLines[8];
    TCtBuildBillingRecordLines(&m_Host, records, asLines);
    m_Store.SetRecordLines(asLines, 8);
    EXPECT_EQ(m_Store.GetRecordLine(7).c_str(), "[Mon] Store Date: " + Date(7) + "Expire Date: " + Date(7));
}

TEST_F(LoginUITest, SetRecordLinesKeepsLinesPastTheCount)
{
    GUtString first[8] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    m_Store.SetRecordLines(first, 8);
    GUtString second[2] = {"x", "y"};
    m_Store.SetRecordLines(second, 2);
    EXPECT_STREQ(m_Store.GetRecordLine(1).c_str(), "y");
    EXPECT_STREQ(m_Store.GetRecordLine(2).c_str(), "c");
}

TEST_F(LoginUITest, ButtonsMoveBetweenWindowsOnlyInTheirState)
{
    // Not yet showing records: the click reaches only the base.
    m_Store.OnLClick(kLoginControlFirstButton);
    EXPECT_FALSE(m_Flow.IsVisible(kLoginWindowInputSerial));

    m_Flow.ShowRecords();
    EXPECT_TRUE(m_Flow.IsVisible(kLoginWindowStorePoint));
    EXPECT_FALSE(m_Flow.IsVisible(kLoginWindowServerList));
    m_Store.OnLClick(kLoginControlFirstButton);
    EXPECT_EQ(m_Flow.GetState(), TCtLoginPointFlow::kStateCodeEntry);
    EXPECT_TRUE(m_Flow.IsVisible(kLoginWindowInputSerial));
    EXPECT_FALSE(m_Flow.IsVisible(kLoginWindowStorePoint));

    // 19 letters go in and the edit keeps the first 16, which is also what confirm passes to the
    // flow.
    m_Serial.SetEditText("ABCDEFGHIJKLMNOPQRS");
    EXPECT_STREQ(m_Serial.GetEditText().c_str(), "ABCDEFGHIJKLMNOP");
    m_Serial.OnLClick(kLoginControlConfirm);
    EXPECT_STREQ(m_Flow.GetLastCode().c_str(), "ABCDEFGHIJKLMNOP");
    // Cancel returns to the record window, whose buttons need that state for the next click to
    // work.
    m_Serial.OnLClick(kLoginControlCancel);
    EXPECT_TRUE(m_Flow.IsVisible(kLoginWindowStorePoint));

    m_Store.OnLClick(kLoginControlSecondButton);
    EXPECT_TRUE(m_Flow.IsVisible(kLoginWindowTransferPayment));
    // Text that is not a number counts as 0 points.
    m_Transfer.SetEditText("abc");
    m_Transfer.OnLClick(kLoginControlConfirm);
    EXPECT_EQ(m_Flow.GetLastPoints(), 0);
    m_Transfer.SetEditText("250");
    m_Transfer.OnLClick(kLoginControlConfirm);
    EXPECT_EQ(m_Flow.GetLastPoints(), 250);
    m_Transfer.OnLClick(kLoginControlCancel);

    m_Store.OnLClick(kLoginControlThirdButton);
    EXPECT_TRUE(m_Flow.IsVisible(kLoginWindowServerList));
    EXPECT_FALSE(m_Flow.IsVisible(kLoginWindowStorePoint));
    // Every OnLClick above reaches the host: four up to the first cancel, four in the transfer
    // part up to its cancel, and the last button. This includes the very first click, which moved
    // nothing.
    EXPECT_EQ(m_Host.m_BaseClicks.size(), 9u);
}

TEST_F(LoginUITest, BackgroundClickOnlyReachesTheBase)
{
    m_Flow.ShowRecords();
    m_Store.OnLClick(kLoginControlBackground);
    EXPECT_EQ(m_Flow.GetState(), TCtLoginPointFlow::kStateRecordsShown);
    // The background has no action of its own, so the state is unchanged although the base still
    // hears of the click.
    ASSERT_EQ(m_Host.m_BaseClicks.size(), 1u);
    EXPECT_EQ(m_Host.m_BaseClicks[0],
              std::make_pair((int)kLoginWindowStorePoint, (int)kLoginControlBackground));
}

TEST_F(LoginUITest, ShowingAnEntryWindowFocusesItsEdit)
{
    m_Serial.Visible(TRUE);
    // Hiding must not ask for focus, which is why the transfer window appears only once in the
    // list below.
    m_Transfer.Visible(FALSE);
    m_Transfer.Visible(TRUE);
    EXPECT_EQ(m_Host.m_Focused, (std::vector<int>{kLoginWindowInputSerial, kLoginWindowTransferPayment}));
    EXPECT_STREQ(m_Transfer.GetHint().c_str(), "Need point ");
    EXPECT_TRUE(m_Store.GetTitle().IsEmpty());
}

TEST_F(LoginUITest, ControlLayouts)
{
    EXPECT_EQ(TCtUIStorePoint::ms_iControlCount, 13);
    const TCtLoginControlDesc& line7 = TCtUIStorePoint::ms_aControls[10];
    EXPECT_EQ(line7.iControl, kLoginControlRecordLine0 + 7);
    EXPECT_EQ(line7.iY, 35 + 22 * 7);
    EXPECT_EQ(TCtUITransferPayment::ms_aControls[2].iY, 90);
    EXPECT_EQ(TCtUIInputSerial::ms_aControls[2].iX, 140);
}
