/*
 * Tests a single conversation window against a real friends system whose host only records
 * packets, so each case can compare sent bytes, shown lines and the state of the input. Text typed
 * into the input and closed with Enter leaves through the friends system as packet 687 or 692,
 * depending on the partner set before. Other cases call the window directly for line splitting,
 * line limits, closing and paging. Enter and the page keys depend on which view holds the focus,
 * so the cases set it explicitly.
 */
#include "Brookfen/Ui/Social/TCtUiIMBasicWin.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoard.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/ChatFixtures.h"
#include "support/IMFixtures.h"
#include "support/SyncFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;
const int kOwn = 77;

class TCtUiIMBasicWinTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pSavedData = g_pCommonData;
        m_Data.m_iOID = kOwn;
        m_Data.m_sName = "Me";
        // The global must point at the test's own data before the UI, window and friends system
        // are built, and it goes back only after they are deleted.
        g_pCommonData = &m_Data;
        m_pUi = new TCtGameUiSystem(nullptr, m_iWidth, m_iHeight);
        m_pWin = new TCtUiIMBasicWin(10, 160, FALSE, m_pUi);
        m_pIM = new TCtIMSystem(&m_App, &m_Host);
        m_pWin->SetIMSystem(m_pIM);
    }
    void TearDown() override
    {
        // The friends system goes while the window linked to it still exists, and the UI goes last
        // because it was handed to the window as its parent.
        delete m_pIM;
        delete m_pWin;
        delete m_pUi;
        g_pCommonData = m_pSavedData;
        UiFixture::TearDown();
    }
    // The conversation's lines; a board starts with one empty line of its own, left out here.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> v;
        GUiMessageBoard* p = m_pWin->GetBoard();
        // The board keeps the iteration position itself, so a second walk started inside this loop
        // would disturb it.
        for (GUtString* s = p->GetFirstMessageString(); s; s = p->GetNextMessageString())
            v.push_back(s->c_str());
        // Once lines have been dropped, the board's own empty line was the first to go, so an
        // empty front line is then real content and stays.
        if (!v.empty() && v.front().empty() && p->DroppedCount() == 0)
            v.erase(v.begin());
        return v;
    }
    int Stored() const { return m_pWin->GetBoard()->CurMessageSize(); }
    // Focus has to come first, since the window takes Enter only while its input holds it. The
    // result is the window's answer: 1 for a key it took.
    int Type(const char* pText)
    {
        GUiSystem::Focus(m_pWin->GetInput());
        m_pWin->GetInput()->Text(pText);
        return m_pWin->OnKeyDown(13);
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
    TCtGameUiSystem* m_pUi = nullptr;
    TCtUiIMBasicWin* m_pWin = nullptr;
    LoggingApp m_App;
    RecordingIMHost m_Host;
    TCtIMSystem* m_pIM = nullptr;
};

TEST_F(TCtUiIMBasicWinTest, ScreensFiftyThreeToFiftySixAreTheFourWindowsOneBelowTheOther)
{
    m_pUi->CreateAllUI(0);
    m_pUi->CreateAllUI(1);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        auto* p = dynamic_cast<TCtUiIMBasicWin*>(m_pUi->Get(TCTGAMEUISYSTEM_IMWIN_1 + i));
        ASSERT_NE(nullptr, p);
        // The offset is 10 pixels both ways per window, so the fourth stands at (40, 190).
        EXPECT_EQ(10 + 10 * i, p->LX());
        EXPECT_EQ(160 + 10 * i, p->LY());
        EXPECT_EQ(314, p->Width());
        EXPECT_EQ(192, p->Height());
        EXPECT_FALSE(p->IsVisible());
        EXPECT_TRUE(p->UiName().IsEmpty());
    }
}

TEST_F(TCtUiIMBasicWinTest, LineFeedsCutATextIntoLinesWithoutEmptyOnes)
{
    // The empty piece between the two feeds and the one after the last feed both vanish, and the
    // caller's string must come through unchanged.
    const GUtString s("a\n\nb\n");
    m_pWin->AddMessage(s, 1);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Lines());
    EXPECT_STREQ("a\n\nb\n", s.c_str());
}

TEST_F(TCtUiIMBasicWinTest, TheFirstConversationKeepsFiftyLinesAndAfterACloseAHundred)
{
    m_pWin->SetPartner(7, "Ann", 0);
    EXPECT_STREQ("Ann", m_pWin->GetTitle()->Text().c_str());
    for (int i = 0; i < 120; ++i)
        m_pWin->AddMessage(GUtString(("l" + std::to_string(i)).c_str()), 1);
    EXPECT_EQ(50, Stored());
    m_pWin->Visible(TRUE, TRUE);
    EXPECT_EQ(1, m_pWin->OnLClick(m_pWin->GetCloseButton()));
    EXPECT_FALSE(m_pWin->IsVisible());
    EXPECT_EQ(0, m_pWin->GetPartnerID());
    EXPECT_TRUE(m_pWin->GetPartnerName().IsEmpty());
    EXPECT_TRUE(m_pWin->GetTitle()->Text().IsEmpty());
    EXPECT_TRUE(Lines().empty());
    for (int i = 0; i < 120; ++i)
        m_pWin->AddMessage(GUtString(("l" + std::to_string(i)).c_str()), 1);
    EXPECT_EQ(100, Stored());
    EXPECT_EQ(0, m_pWin->OnLClick(m_pWin->GetTitle()));
}

TEST_F(TCtUiIMBasicWinTest, ThePartnersIdPicksThePlayerOrTheGameMasterPath)
{
    // This id and the 33544433 used below are neighbours, yet the first sends packet 687 and the
    // second packet 692.
    m_pWin->SetPartner(33544432, "Ann", 0);
    EXPECT_EQ(1, Type("hi"));
    ASSERT_EQ(1u, m_Host.SentOf(687).size());
    EXPECT_EQ(BitPacker()
                  .PutTypeID(687)
                  .Put(kOwn, 32)
                  .Put(1, 32)
                  .Put(33544432u, 32)
                  .PutString("Me")
                  .PutString("hi")
                  .LinkPayload(),
              m_Host.SentOf(687)[0]);
    EXPECT_EQ((std::vector<std::string>{"Me: hi"}), Lines());
    EXPECT_TRUE(m_pWin->GetInput()->Text().IsEmpty());

    const Bytes gm = BitPacker()
                         .PutTypeID(691)
                         .Put(33544433u, 32)
                         .Put(0, 32)
                         .Put(9, 32)
                         .PutString("Kim")
                         .PutString("hello")
                         .LinkPayload();
    // The game master's message arrives before the window is pointed at its sender. Its value 9 is
    // also given to SetPartner and must come back in the 692 reply.
    ASSERT_EQ(1, DeliverLinkPayload(*m_pIM, gm));
    m_pWin->SetPartner(33544433, "[GM]Kim", 9);
    Type("help");
    ASSERT_EQ(1u, m_Host.SentOf(692).size());
    EXPECT_EQ(BitPacker().PutTypeID(692).Put(33544433u, 32).Put(kOwn, 32).Put(9, 32).PutString("help").LinkPayload(),
              m_Host.SentOf(692)[0]);
    // Still the one packet from "hi": the reply to the game master did not go out as 687 as well.
    EXPECT_EQ(1u, m_Host.SentOf(687).size());
}

TEST_F(TCtUiIMBasicWinTest, EnterIsTakenOnlyFromTheInputAndAnEmptyOneSendsNothing)
{
    m_pWin->SetPartner(7, "Ann", 0);
    // Enter on an empty input still counts as taken, though no packet follows.
    EXPECT_EQ(1, Type(""));
    GUiSystem::Focus(nullptr);
    EXPECT_EQ(0, m_pWin->OnKeyDown(13));
    EXPECT_EQ(0, m_pWin->OnKeyDown('A'));
    EXPECT_TRUE(m_Host.m_Sent.empty());
    m_pWin->ResetUI();
    EXPECT_EQ(m_pIM, m_pWin->GetIMSystem()) << "a reset keeps the link";
    m_pWin->SetIMSystem(nullptr);
    EXPECT_EQ(1, Type("lost"));
    EXPECT_TRUE(m_Host.m_Sent.empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(m_pWin->GetInput()->Text().IsEmpty()) << "without the friends system the input is only cleared";
}

TEST_F(TCtUiIMBasicWinTest, PageUpPagesOnlyWhileTheInputHasTheFocus)
{
    // Forty lines give the board more than it shows at once, so that paging can move the top line.
    for (int i = 0; i < 40; ++i)
        m_pWin->AddMessage(GUtString(("l" + std::to_string(i)).c_str()), 1);
    GUiMessageBoard* p = m_pWin->GetBoard();
    const GUiEvent up(GUIEVENT_KEY_UP, 0, 0, 0x21);
    GUiSystem::Focus(m_pWin->GetInput());
    // Page down (0x22) first, so that iEnd is the end position whatever adding the lines left
    // behind.
    m_pWin->OnEvent(m_pWin, GUiEvent(GUIEVENT_KEY_UP, 0, 0, 0x22));
    const int iEnd = p->TopLine();
    GUiSystem::Focus(nullptr);
    m_pWin->OnEvent(m_pWin, up);
    EXPECT_EQ(iEnd, p->TopLine()) << "without the input's focus the key is not the board's";
    GUiSystem::Focus(m_pWin->GetInput());
    EXPECT_EQ(1, m_pWin->OnEvent(m_pWin, up));
    EXPECT_LT(p->TopLine(), iEnd);
    m_pWin->OnEvent(m_pWin, GUiEvent(GUIEVENT_KEY_UP, 0, 0, 0x22));
    EXPECT_EQ(iEnd, p->TopLine());
}
} // namespace
