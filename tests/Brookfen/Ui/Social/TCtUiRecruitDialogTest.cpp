// The applicant dialog over the real recruitment system: the question wrapped into at most four lines,
// the answers by button and key, and closing it otherwise with a question open.
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/RecruitScreenFixtures.h"

#include <gtest/gtest.h>

namespace
{
class RecruitDialogTest : public qmtest::RecruitScreenTest
{
  protected:
    void SetUp() override
    {
        qmtest::RecruitScreenTest::SetUp();
        AddMe(kOwn, "Hero", 100);
        Party(100, {kOwn});
    }
    // The server announces an applicant and a frame passes.
    void Applicant(int iOID, const std::string& sName)
    {
        Qm::SGroupMessageInductionMotionNotice msg;
        msg.m_iLeaderID = kOwn;
        msg.m_iApplicantID = iOID;
        msg.m_sApplicantName = sName.c_str();
        EXPECT_EQ(1, Recruits().HandleMsg(&msg, nullptr));
        Recruits().OnFrameUpdate(1);
    }
    // The opinions sent since the last call, as "applicant:opinion".
    std::vector<std::string> Opinions()
    {
        std::vector<std::string> out;
        for (const auto& m : m_Factory.m_Msgs)
            if (m.first == 14499)
            {
                Qm::SGroupMessageInductionOpinion o;
                EXPECT_TRUE(ReadLinkPayload(o, m.second));
                out.push_back(std::to_string(o.m_iApplicantID) + ":" + std::to_string(o.m_iOpinion));
            }
        m_Factory.m_Msgs.clear();
        return out;
    }
    int Lines() const
    {
        int n = 0;
        while (m_pDialog->GetLine(n))
            ++n;
        return n;
    }
};

TEST_F(RecruitDialogTest, TheQuestionWrapsIntoAtMostFourLinesAndNeverSplitsACharacter)
{
    EXPECT_EQ(GUiPoint((1024 - 262) / 2, (768 - 106) / 2 - 100), m_pDialog->Rect().TopLeft());
    EXPECT_FALSE(m_pDialog->IsVisible());
    const GUtString sQuestion = GameString(1463, SystemText(" が入隊を申請してきました。入隊を許可しますか？").c_str());

    m_pDialog->ShowApplicant("Ann");
    EXPECT_TRUE(m_pDialog->IsVisible());
    if (GUiSystem::StringWidth(GUtString("Ann") + sQuestion) <= 234)
        EXPECT_EQ(1, Lines());

    m_pDialog->ShowApplicant(std::string(100, 'n').c_str());
    ASSERT_EQ(4, Lines());
    GUtString sAll;
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(GUiPoint(14, 22 + 17 * k), m_pDialog->GetLine(k)->Rect().TopLeft()) << k;
        if (k < 3)
            EXPECT_LE(GUiSystem::StringWidth(m_pDialog->GetLine(k)->Text()), 234) << k;
        sAll += m_pDialog->GetLine(k)->Text();
    }
    // The dialog's font is 6 px a byte plus 1 px spacing: 33 single-byte characters fit in 234 px.
    const int iFit = 234 / GUiSystem::StringWidth(GUtString("n"));
    EXPECT_EQ(iFit, m_pDialog->GetLine(0)->Text().Length());
    EXPECT_EQ(Str(GUtString(std::string(100, 'n').c_str()) + sQuestion), Str(sAll)) << "the fourth takes the rest";

    // A double-byte character that would cross the edge starts the next line.
    const GUtString sWide = SystemText("あ");
    ASSERT_EQ(2, sWide.Length());
    // k single-byte characters fit and the double-byte one after them would not.
    int k = iFit;
    while (k > 0 && GUiSystem::StringWidth(GUtString(std::string((size_t)k, 'n').c_str()) + sWide) <= 234)
        ++k;
    while (k > 0 && GUiSystem::StringWidth(GUtString(std::string((size_t)k, 'n').c_str()) + sWide) > 234 &&
           GUiSystem::StringWidth(GUtString(std::string((size_t)k, 'n').c_str())) > 234)
        --k;
    ASSERT_LE(GUiSystem::StringWidth(GUtString(std::string((size_t)k, 'n').c_str())), 234);
    ASSERT_GT(GUiSystem::StringWidth(GUtString(std::string((size_t)k, 'n').c_str()) + sWide), 234);
    GUtString sName(std::string((size_t)k, 'n').c_str());
    sName += sWide;
    m_pDialog->ShowApplicant(sName);
    EXPECT_EQ(k, m_pDialog->GetLine(0)->Text().Length());
    EXPECT_EQ(0, m_pDialog->GetLine(1)->Text().FindSubString(sWide));

    // One single-byte character, then double-byte ones: every later line starts on a whole character.
    GUtString sMixed("n");
    for (int i = 0; i < 120; ++i)
        sMixed += sWide;
    m_pDialog->ShowApplicant(sMixed);
    ASSERT_EQ(4, Lines());
    EXPECT_EQ(1, m_pDialog->GetLine(0)->Text().Length() % 2) << "n and whole double-byte characters";
    for (int k = 1; k < 3; ++k)
        EXPECT_EQ(0, m_pDialog->GetLine(k)->Text().FindSubString(sWide)) << k;
}

TEST_F(RecruitDialogTest, EnterOrOKAcceptsAndESCCancelOrTheCrossRefuses)
{
    m_pEditor->OpenRecruit(0, 5);
    const struct
    {
        int iHow;
        const char* pOpinion;
    } kCases[] = {{0, ":0"}, {1, ":0"}, {2, ":2"}, {3, ":2"}, {4, ":2"}};
    int iOID = 9000;
    for (const auto& c : kCases)
    {
        ++iOID;
        Applicant(iOID, "Ann");
        ASSERT_TRUE(m_pDialog->IsVisible()) << c.iHow;
        Opinions();
        switch (c.iHow)
        {
        case 0:
            EXPECT_EQ(1, m_pDialog->OnKeyDown(13));
            break;
        case 1:
            EXPECT_EQ(1, m_pDialog->OnLClick(m_pDialog->GetOK()));
            break;
        case 2:
            EXPECT_EQ(1, m_pDialog->OnKeyDown(27));
            break;
        case 3:
            EXPECT_EQ(1, m_pDialog->OnLClick(m_pDialog->GetCancel()));
            break;
        default:
            EXPECT_EQ(1, m_pDialog->OnLClick(m_pDialog->GetCloseButton()));
        }
        EXPECT_EQ(std::vector<std::string>{std::to_string(iOID) + c.pOpinion}, Opinions()) << c.iHow;
        EXPECT_FALSE(m_pDialog->IsVisible()) << c.iHow;
    }
    EXPECT_EQ(0, m_pDialog->OnKeyDown('A'));
    EXPECT_EQ(0, m_pDialog->OnLClick(m_pDialog->GetLine(0)));
    // Without a question nothing is sent and the dialog stays as it is.
    m_pDialog->ShowApplicant("Nobody");
    m_pDialog->OnKeyDown(13);
    EXPECT_EQ(std::vector<std::string>{}, Opinions());
    EXPECT_TRUE(m_pDialog->IsVisible());
}

TEST_F(RecruitDialogTest, ClosingItAnotherWayRefusesSoTheNextApplicantIsAsked)
{
    Applicant(9001, "Ann");
    Applicant(9002, "Bob");
    Opinions();
    m_pDialog->CloseUi();
    EXPECT_EQ(std::vector<std::string>{"9001:2"}, Opinions());
    Recruits().OnFrameUpdate(1);
    EXPECT_TRUE(m_pDialog->IsVisible()) << "Bob is asked next";
    EXPECT_EQ(9002u, Recruits().GetApplicantOnDisplay());

    // A withdrawal closes it through the system, which already ended the question.
    Qm::SGroupMessageInductionMotionCancel cancel;
    cancel.m_iApplicantID = 9002;
    Recruits().HandleMsg(&cancel, nullptr);
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_EQ(std::vector<std::string>{}, Opinions());
}
} // namespace
