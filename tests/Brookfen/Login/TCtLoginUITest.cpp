/*
 * Checks the text lines built from billing records and the window changes the point flow makes on
 * the login screen. The fake host hands back the default texts and notes each window change, so a
 * test compares plain strings and an ordered list of window numbers with their shown flags. What
 * the flow does depends on its own state and on the host's server list flag; the tests drive both
 * and then read back the noted calls.
 */
#include "Brookfen/Login/TCtLoginUI.h"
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
    GUtString GameString(int, const char* pDefault) override { return GUtString(pDefault); }
    // Keeps hides and shows in the order they came, so a window shown before the old one is hidden
    // fails the comparison.
    void ShowWindow(int iWindow, BOOL bShow) override { m_Shown.push_back({iWindow, bShow != FALSE}); }
    BOOL IsServerListShown() override { return m_bListShown; }
    void RequestRecords() override { ++m_iRequests; }

    std::vector<std::pair<int, bool>> m_Shown;
    BOOL m_bListShown = TRUE;
    int m_iRequests = 0;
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
    FakeLoginUIHost m_Host;
    TCtLoginPointFlow m_Flow{&m_Host};
};

// A record date as the lines show it: local time without leading zeros.
std::string Date(int iSeconds)
{
    std::tm t{};
    if (!Pf::ToLocalTime(iSeconds, t))
        return "?";
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday) +
           " " + std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" + std::to_string(t.tm_sec);
}

} // namespace

TEST_F(LoginUITest, RecordLinesByKind)
{
    GUtString asLines[8];
    // Text left from an earlier list, in a line beyond the three records, must be emptied by the
    // build.
    asLines[5] = "old";
    std::vector<TCtBillingRecord> records = {Record("M", 0, 0, 100, 200), Record("P", 30, 70, 300, 400),
                                             Record("X", 0, 0, 5, 6)};
    TCtBuildBillingRecordLines(&m_Host, records, asLines);
    EXPECT_EQ(asLines[0].c_str(), "[Mon] Store Date: " + Date(100) + "Expire Date: " + Date(200));
    EXPECT_EQ(asLines[1].c_str(),
              "[Pnt] New add points: 30Left points: 70Store Date: " + Date(300) + "Expire Date: " + Date(400));
    EXPECT_EQ(asLines[2].c_str(), "Store Date: " + Date(5) + "Expire Date: " + Date(6));
    for (int i = 3; i < 8; ++i)
        EXPECT_TRUE(asLines[i].IsEmpty()) << i;
}

TEST_F(LoginUITest, TwelveRecordsShowTheFirstEight)
{
    std::vector<TCtBillingRecord> records;
    for (int i = 0; i < 12; ++i)
        records.push_back(Record("N", 0, 0, i, i));
    GUtString asLines[8];
    TCtBuildBillingRecordLines(&m_Host, records, asLines);
    // Each record carries its index as its dates, so Date(7) in the last line proves the first
    // eight were kept; the last eight would end with Date(11).
    EXPECT_EQ(asLines[7].c_str(), "[Mon] Store Date: " + Date(7) + "Expire Date: " + Date(7));
}

TEST_F(LoginUITest, EachOperationActsOnlyInItsOwnState)
{
    using Shown = std::vector<std::pair<int, bool>>;
    // Nothing shown yet: only the records can be asked for.
    m_Flow.OpenCodeEntry();
    m_Flow.LeaveCodeEntry();
    m_Flow.BackToServers();
    EXPECT_TRUE(m_Host.m_Shown.empty());

    m_Flow.ShowRecords();
    EXPECT_EQ(1, m_Host.m_iRequests);
    EXPECT_EQ(m_Host.m_Shown, (Shown{{3, false}, {4, true}}));
    m_Flow.ShowRecords();
    EXPECT_EQ(1, m_Host.m_iRequests) << "records already shown";

    m_Host.m_Shown.clear();
    // Dropped, because the flow shows the records here and a code is taken only in code entry.
    m_Flow.ChargeCode("early");
    EXPECT_TRUE(m_Flow.GetLastCode().IsEmpty());
    m_Flow.OpenCodeEntry();
    EXPECT_EQ(TCtLoginPointFlow::kStateCodeEntry, m_Flow.GetState());
    // Code entry is still open, so this changes no window: the expected list goes from {5, true}
    // straight to {5, false}.
    m_Flow.OpenPointTransfer();
    m_Flow.ChargeCode("ABC");
    EXPECT_STREQ("ABC", m_Flow.GetLastCode().c_str());
    m_Flow.LeaveCodeEntry();
    m_Flow.OpenPointTransfer();
    m_Flow.TransferPoints(250);
    EXPECT_EQ(250, m_Flow.GetLastPoints());
    m_Flow.LeavePointTransfer();
    m_Flow.BackToServers();
    EXPECT_EQ(m_Host.m_Shown, (Shown{{4, false}, {5, true}, {5, false}, {4, true}, {4, false}, {6, true},
                                     {6, false}, {4, true}, {4, false}, {3, true}}));
    EXPECT_EQ(TCtLoginPointFlow::kStateOther, m_Flow.GetState());
}

TEST_F(LoginUITest, NothingActsOnceTheServerListIsGone)
{
    m_Flow.ShowRecords();
    m_Host.m_bListShown = FALSE;
    m_Host.m_Shown.clear();
    m_Flow.OpenCodeEntry();
    m_Flow.BackToServers();
    EXPECT_TRUE(m_Host.m_Shown.empty());
    EXPECT_EQ(TCtLoginPointFlow::kStateRecordsShown, m_Flow.GetState());
    // A list shown anew hides the point windows.
    m_Flow.Reset();
    // Reset works although the server list is gone, and makes its three window calls at once.
    EXPECT_EQ(TCtLoginPointFlow::kStateOther, m_Flow.GetState());
    EXPECT_EQ(3u, m_Host.m_Shown.size());
    m_Host.m_bListShown = TRUE;
    m_Flow.ShowRecords();
    // After the reset the records count as not shown, so a second request goes out.
    EXPECT_EQ(2, m_Host.m_iRequests);
}
