// The house lock dialog over a real game stage against the test server: the type asked once and marked
// from the answer, the choice sent by field, and nothing sent while no type is known.
#include "Brookfen/Ui/House/TCtUiHouseLock.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HouseEditScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::ReplyLine;

class HouseLockNetTest : public qmtest::HouseEditScreensTest
{
  protected:
    void StartLock(const std::string& sLines)
    {
        ASSERT_NO_FATAL_FAILURE(Start(sLines));
        m_pLock = Screen<TCtUiHouseLock>(105);
        ASSERT_NE(nullptr, m_pLock);
    }
    // The frame each mark shows idle: 1 for the marked row.
    std::vector<int> Marks() const
    {
        std::vector<int> v;
        for (int i = 0; i < TCtUiHouseLock::kTypes; ++i)
            v.push_back(m_pLock->GetMark(i) ? m_pLock->GetMark(i)->GetImageSequence(GUiObject_ST_IDLE).Row() : -9);
        return v;
    }
    TCtUiHouseLock* m_pLock = nullptr;
};

THsMsgLockGetResult LockAnswer(int iResult, int iType)
{
    THsMsgLockGetResult m;
    m.m_iResult = iResult;
    m.m_iLockValue = iType;
    return m;
}
} // namespace

TEST_F(HouseLockNetTest, TheTypeIsAskedOnceMarkedAndSent)
{
    THsMsgLockGetResult answer = LockAnswer(0, 9);
    THsMsgLockSetResult set;
    set.m_iResult = 0;
    set.m_iLockValue = 2;
    ASSERT_NO_FATAL_FAILURE(StartLock(ReplyLine(THsMsgLockGet::GetStaticTypeID(), answer) +
                                      ReplyLine(THsMsgLockSet::GetStaticTypeID(), set)));
    EXPECT_FALSE(m_pLock->IsVisible());
    EXPECT_EQ(-1, m_pLock->GetLockType());
    EXPECT_EQ(GUiPoint(272, 244), m_pLock->Rect().TopLeft());

    // Opened before any answer: no mark, and OK sends nothing.
    m_pLock->SetHouseID(3);
    m_pHouses->OpenHouseLockUi(3);
    ASSERT_TRUE(m_pLock->IsVisible());
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Marks());
    EXPECT_EQ(GUiPoint(20, 66), m_pLock->GetMark(2)->Rect().TopLeft());
    EXPECT_EQ(std::string("viceowner"), m_pLock->GetTypeText(2)->Text().c_str());
    EXPECT_EQ(1, m_pLock->OnLClick(m_pLock->GetOKButton()));
    EXPECT_FALSE(m_pLock->IsVisible());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Count("region recv 11627 house=3 level=-1"));

    // The answer's 9 is held to 3; once known, the type is not asked again.
    m_pHouses->AskLockGet(3);
    ASSERT_TRUE(Run([&] { return m_pLock->GetLockType() == 3; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 11625 house=3"));
    m_pHouses->AskLockGet(3);
    ASSERT_TRUE(Fence());
    EXPECT_EQ(1, Count("region recv 11625 house=3"));

    m_pHouses->OpenHouseLockUi(3);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 1}), Marks());
    // The name selects as the mark does; a cancel sends nothing and keeps the choice.
    m_pLock->OnLClick(m_pLock->GetTypeText(1));
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0}), Marks());
    m_pLock->OnLClick(m_pLock->GetCancelButton());
    EXPECT_FALSE(m_pLock->IsVisible());
    m_pHouses->OpenHouseLockUi(3);
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0}), Marks());

    m_pLock->OnLClick(m_pLock->GetMark(2));
    m_pLock->OnLClick(m_pLock->GetOKButton());
    EXPECT_FALSE(m_pLock->IsVisible());
    ASSERT_TRUE(Run([&] { return Count("region recv 11627 house=3 level=2") == 1; }))
        << ::testing::PrintToString(m_Seen);
    ASSERT_TRUE(Run([&] { return m_pHouses->m_Handled[11628] == 1; }));
    EXPECT_EQ(2, m_pLock->GetLockType());
}

TEST_F(HouseLockNetTest, AnswersOutsideTheTypesAreHeldAndRefusalsIgnored)
{
    ASSERT_NO_FATAL_FAILURE(StartLock(""));
    m_pHouses->OpenHouseLockUi(3);
    const struct
    {
        int iResult, iType, iKept;
    } kAnswers[] = {{0, 9, 3}, {0, -5, 0}, {1, 2, 0}, {0, 2, 2}};
    for (const auto& a : kAnswers)
    {
        THsMsgLockGetResult m = LockAnswer(a.iResult, a.iType);
        m_pHouses->HandleMsg(&m, nullptr);
        EXPECT_EQ(a.iKept, m_pLock->GetLockType()) << a.iType;
    }
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0}), Marks());
    // ESC's flag is set; the close button closes as cancel does.
    EXPECT_TRUE(m_pLock->CanBeCloseByESC());
    m_pLock->OnLClick(m_pLock->GetCloseButton());
    EXPECT_FALSE(m_pLock->IsVisible());
}
