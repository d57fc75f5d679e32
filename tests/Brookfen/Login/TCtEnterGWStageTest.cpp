// The gateway stage without a server: the list rules (remembered slot, pages), the handlers' state tests,
// the countdown texts, a refused region address, the user configuration's file name, and the UI root's
// layout.
#include "Brookfen/Login/TCtEnterGWStage.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Login/TCtUiEnterGWStage.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "Platform/PfFile.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace
{
// Tests the stage's rules without a server and without a scene: which slot and page a character
// list leads to, which replies a state accepts, how countdowns and time-outs run, and what the
// screens show. The stage is a state machine that waits for the list, goes idle, and leaves idle
// for a request until a reply or a time-out brings it back. Tests play the server by calling its
// On... handlers and play the user through the stage's calls or clicks on the widgets. Results are
// read from the stage, the common data and the notice text.
class EnterGWStageTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        g_iResolutionType = 1;
    }
    // The stage is destroyed while g_pCommonData still points at this fixture's data, and only
    // then does the old pointer return.
    void TearDown() override
    {
        m_pStage.reset();
        g_pCommonData = m_pOldData;
        UiFixture::TearDown();
    }
    // The reset comes first so that the old stage is gone before the next one is constructed,
    // which matters where a test builds one stage per case.
    TCtEnterGWStage& Build()
    {
        m_pStage.reset();
        m_pStage = std::make_unique<TCtEnterGWStage>(nullptr, 800, 600);
        return *m_pStage;
    }
    // An ID above 0 marks a slot as filled, so slot 3 becomes ID 103 with the name "3". The looks
    // and attributes keep the message's defaults.
    static TEgMsgPlayerData List(std::initializer_list<int> slots)
    {
        TEgMsgPlayerData list;
        for (int i : slots)
        {
            list.m_aiList[TEgMsgPlayerData::kFieldID][i] = 100 + i;
            list.m_asName[i] = GUtString(i);
        }
        return list;
    }
    // Call it before the stage gets its list, because that is when the remembered slot turns into
    // the focus.
    void Remember(int iSlot)
    {
        m_Data.m_iSelectCharIndex = iSlot;
        m_Data.SaveSelectCharIndex();
    }
    // Returns a copy, so a text read before an Update can be compared with the one after it.
    std::string Notice() const { return m_pStage->GetUiSystem()->GetNoticeText()->Text().c_str(); }

    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    std::unique_ptr<TCtEnterGWStage> m_pStage;
};
} // namespace

TEST_F(EnterGWStageTest, RenderDrawsTheUiAndCountsAStatusLineFrameWhileDebugInfoIsOn)
{
    TCtEnterGWStage& stage = Build();
    stage.Render(1);
    EXPECT_EQ(0, stage.GetStatusLine().FrameCount());
    g_iShowStatistics = 1;
    stage.Render(1);
    g_iShowStatistics = 0;
    EXPECT_EQ(1, stage.GetStatusLine().FrameCount());
}

TEST_F(EnterGWStageTest, TheRememberedSlotAndThePagesFollowTheFilledSlots)
{
    struct Case
    {
        std::initializer_list<int> slots;
        int iRemembered;
        int iFocus;
        int iLastPage;
    };
    // The remembered slot wins only if it is filled: with slots 0 and 3, a remembered 3 keeps
    // focus 3, while 1 falls back to 0. Unusable values such as -1 and 7 also give 0. Pages count
    // from 0 and hold three slots. Slots 0 to 2 already give last page 1, because a full page
    // opens the next, while slots 0 and 1 leave it at 0.
    const Case kCases[] = {
        {{}, -1, 0, 0},    {{0, 1, 2}, 4, 0, 1}, {{0, 3}, 3, 3, 1},
        {{0, 3}, 1, 0, 1}, {{1}, 1, 1, 0},       {{0, 1}, 7, 0, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iRemembered);
        Remember(c.iRemembered);
        TCtEnterGWStage& stage = Build();
        stage.OnPlayerData(List(c.slots));
        // The stage is idle before a single tick has run, so the walk-in of the first page does
        // not block requests.
        EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
        EXPECT_EQ(c.iFocus, stage.GetFocusIndex());
        EXPECT_EQ(c.iLastPage, stage.GetLastPage());
        EXPECT_EQ(c.iFocus / 3, stage.GetPage());
    }
}

TEST_F(EnterGWStageTest, RepliesInTheWrongStateAreIgnored)
{
    TCtEnterGWStage& stage = Build();
    // Before the list: no choice, deletion or creation answers.
    stage.OnSelectedCharError(1);
    stage.OnDeletePlayerRslt(0);
    stage.OnCreatePlayerRslt(0, 5);
    // The address is well formed, so only the wrong state can be the reason for refusing it. The
    // ID 9 must not reach the common data.
    TEgMsgChangeRgn region;
    region.m_sRgnIP = "127.0.0.1";
    region.m_iRgnPort = 4000;
    region.m_iOID = 9;
    stage.OnChangeRgn(region);
    EXPECT_EQ(TCtEnterGWStage::kStateWaitList, stage.GetState());
    EXPECT_EQ(0, m_Data.m_iOID);
    EXPECT_EQ(0, stage.GetDoneCountdown());
    stage.OnPlayerData(List({0}));
    // A second list changes nothing.
    stage.OnPlayerData(List({0, 1, 2, 3}));
    EXPECT_FALSE(stage.GetPlayerData().HasCharacter(3));
    // Slots outside 0-5 are refused.
    stage.SelectPlayer(6);
    stage.DeletePlayer(-1);
    stage.OnAskCreatePlayerRslt(7, 1);
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_EQ(-1, stage.GetCreatePlayerIndex());
}

TEST_F(EnterGWStageTest, ANegativeCharacterIdIsAnEmptySlot)
{
    TCtEnterGWStage& stage = Build();
    TEgMsgPlayerData list = List({0, 4});
    // The stage stores 0 in place of the negative ID. If slot 4 still counted, the last page would
    // be 1 instead of 0.
    list.m_aiList[TEgMsgPlayerData::kFieldID][4] = -5;
    stage.OnPlayerData(list);
    EXPECT_FALSE(stage.GetPlayerData().HasCharacter(4));
    EXPECT_EQ(0, stage.GetPlayerData().m_aiList[TEgMsgPlayerData::kFieldID][4]);
    EXPECT_EQ(0, stage.GetLastPage());
}

TEST_F(EnterGWStageTest, AnUnusableRegionAddressIsRefused)
{
    TCtEnterGWStage& stage = Build();
    stage.OnPlayerData(List({0}));
    // Lives for the whole loop, because the case list keeps only a pointer to its characters.
    const std::string sLong(300, 'a');
    // The cases are an empty host, port 0, port 65536, which is one past the highest port, and a
    // host of 300 characters. In each of them the other half of the address is usable, so the
    // refusal can be put down to one cause.
    for (const auto& [pHost, iPort] :
         {std::pair<const char*, int>{"", 4000}, {"127.0.0.1", 0}, {"127.0.0.1", 65536}, {sLong.c_str(), 80}})
    {
        SCOPED_TRACE(iPort);
        // A refusal puts the stage back to idle, so every case has to select again before the
        // region reply is accepted.
        stage.SelectPlayer(0);
        ASSERT_EQ(TCtEnterGWStage::kStateSelecting, stage.GetState());
        TEgMsgChangeRgn region;
        region.m_sRgnIP = pHost;
        region.m_iRgnPort = iPort;
        region.m_iOID = 9;
        stage.OnChangeRgn(region);
        EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
        EXPECT_EQ(0, m_Data.m_iOID);
        EXPECT_EQ(0, stage.GetDoneCountdown());
        // The request timer must be stopped as well, or it would later report a time-out for a
        // request that is already settled.
        EXPECT_EQ(0, stage.GetRequestTimeout());
    }
}

TEST_F(EnterGWStageTest, TheCountdownTextShowsThreeTicksASecondAndZeroAtTheEnd)
{
    TCtEnterGWStage& stage = Build();
    stage.OnCheckResult(6);
    int iShown = 0;
    std::string sLast;
    for (int i = 0; i < 300; ++i)
    {
        const std::string sBefore = Notice();
        stage.Update(1);
        const int iLeft = stage.GetForceLoginCountdown();
        // The text is written only in the last three updates of a whole second: 272, 271 and 270
        // left all show 9. At 2 and 1 left it shows 0. Between those updates the notice must stay
        // untouched.
        if (iLeft > 0 && iLeft % 30 < 3)
        {
            ++iShown;
            EXPECT_EQ("Countdown " + std::to_string(iLeft / 30) + " seconds for force login...", Notice())
                << iLeft;
        }
        else if (iLeft > 0)
            EXPECT_EQ(sBefore, Notice()) << iLeft;
    }
    // 9 whole seconds of 3 updates each, plus 2 and 1 left (the update ending at 0 shows its text first).
    EXPECT_EQ(9 * 3 + 2, iShown);
    EXPECT_EQ("Trying Force login...", Notice());
    EXPECT_EQ(0, stage.GetForceLoginCountdown());
    // A second result 6 starts a shorter countdown of 150 and moves on to state 2. From there a
    // result 0 changes nothing.
    stage.OnCheckResult(6);
    EXPECT_EQ(150, stage.GetForceLoginCountdown());
    EXPECT_EQ(2, stage.GetForceLoginState());
    stage.OnCheckResult(0);
    EXPECT_EQ(150, stage.GetForceLoginCountdown());
    EXPECT_EQ(0, stage.GetBackCountdown());
}

TEST_F(EnterGWStageTest, RequestTimeOutsFallBack)
{
    TCtEnterGWStage& stage = Build();
    stage.OnPlayerData(List({0}));
    stage.OnAskCreatePlayerRslt(1, 1);
    ASSERT_EQ(TCtEnterGWStage::kStateCreating, stage.GetState());
    stage.GetUiSystem()->GetCreatePlayerUi()->GetNameEdit()->Text("N");
    // The pool must be empty or CreatePlayer would not send the request this test lets time out.
    for (int i = 0; i < 6; ++i)
        stage.AddBasicAttr(2, 1);
    stage.CreatePlayer();
    ASSERT_EQ(TCtEnterGWStage::kStateCreateSent, stage.GetState());
    for (int i = 0; i < 600; ++i)
        stage.Update(1);
    // A lost creation answer leads back to the creation, not to the list, so the entries can be
    // sent again. Leaving takes the explicit cancel below, which also refills the six points.
    EXPECT_EQ(TCtEnterGWStage::kStateCreating, stage.GetState());
    EXPECT_EQ("Connection state error, please re-login !", Notice());
    stage.CancelCreatePlayer();
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_EQ(6, stage.GetFreePoints());
    // A lost delete answer returns to the list too.
    stage.DeletePlayer(0);
    // A single large step is enough, since the wait shrinks by the step given to Update and not by
    // one per call.
    stage.Update(300);
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_EQ(-1, stage.GetDeleteIndex());
}

TEST_F(EnterGWStageTest, TheUserConfigurationIsOneFileInsideTheFolder)
{
    EXPECT_STREQ(".\\config\\One_11106868", TCtEnterGWStage::UserConfigPath("One", 4242).c_str());
    // These names try to climb out of the folder, name a root or a drive, or begin with a dot.
    for (const char* pName : {"../x", "..\\..\\x", "/etc/x", "C:x", "..", ".hidden"})
    {
        SCOPED_TRACE(pName);
        const std::string sPath = TCtEnterGWStage::UserConfigPath(pName, 4242).c_str();
        const std::string sFolder = ".\\config\\";
        ASSERT_EQ(0u, sPath.find(sFolder)) << sPath;
        // The folder part has backslashes of its own, so it is cut off and only the file name is
        // searched for separators and colons.
        const std::string sFile = sPath.substr(sFolder.size());
        EXPECT_TRUE(Pf::IsNameInsideFolder(sFile)) << sFile;
        EXPECT_EQ(std::string::npos, sFile.find_first_of("/\\:")) << sFile;
        EXPECT_NE('.', sFile[0]) << sFile;
    }
}

TEST_F(EnterGWStageTest, TheBandAndTheNoticeSpanTheScreen)
{
    for (int iWidth : {800, 1024})
    {
        SCOPED_TRACE(iWidth);
        // The globals are set before the UI is constructed so that both agree on the size. SetUp
        // restores 800 x 600 for the next test.
        g_iResolutionX = iWidth;
        g_iResolutionY = iWidth == 800 ? 600 : 768;
        TCtSelectCharUiSystem ui(nullptr, g_iResolutionX, g_iResolutionY);
        EXPECT_EQ(0, ui.GetBandView()->LX());
        EXPECT_EQ(117, ui.GetBandView()->LY());
        EXPECT_EQ(iWidth, ui.GetBandView()->Width());
        EXPECT_EQ(16, ui.GetBandView()->Height());
        EXPECT_EQ(50, ui.GetNoticeText()->LX());
        EXPECT_EQ(60, ui.GetNoticeText()->LY());
        // The notice keeps a margin of 50 on both sides: 700 wide on an 800 screen and 924 on
        // 1024.
        EXPECT_EQ(iWidth - 100, ui.GetNoticeText()->Width());
        EXPECT_EQ(24, ui.GetNoticeText()->Height());
        ui.ShowMessage("one");
        // A second message replaces the first at once, nothing is queued.
        ui.ShowMessage("two");
        EXPECT_STREQ("two", ui.GetNoticeText()->Text().c_str());
        EXPECT_TRUE(ui.GetNoticeText()->IsVisible());
    }
}

TEST_F(EnterGWStageTest, TheScreensLeaveNoWidgetBehind)
{
    // A widget left over stays drawn over the next stage.
    const size_t uBefore = GUiObject::LiveObjects().size();
    {
        TCtSelectCharUiSystem ui(nullptr, g_iResolutionX, g_iResolutionY);
        ASSERT_NE(nullptr, ui.GetSelectCharUi());
        // Without this lower bound the final comparison would also pass if the widgets were never
        // registered. The inner scope destroys the UI before the count is taken again.
        EXPECT_GT(GUiObject::LiveObjects().size(), uBefore + 50);
    }
    EXPECT_EQ(uBefore, GUiObject::LiveObjects().size());
}

TEST_F(EnterGWStageTest, TheSelectionScreenLaysOutThePanelAndTheColumns)
{
    TCtEnterGWStage& stage = Build();
    TCtSelectCharUi* pUi = stage.GetUiSystem()->GetSelectCharUi();
    ASSERT_NE(nullptr, pUi);
    // The panel ends at the right screen edge, 592 + 208 = 800.
    EXPECT_EQ(592, pUi->GetAttrBackground()->LX());
    EXPECT_EQ(18, pUi->GetAttrBackground()->LY());
    EXPECT_EQ(208, pUi->GetAttrBackground()->Width());
    EXPECT_EQ(166, pUi->GetAttrBackground()->Height());
    const int kColumnX[3] = {68, 334, 600};
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(kColumnX[c], pUi->GetCharTouch(c)->LX()) << c;
        EXPECT_EQ(kColumnX[c], pUi->GetCard(c)->LX()) << c;
    }
    // Slots 0 and 3: two pages; the list is shown when the first page is in place.
    stage.OnPlayerData(List({0, 3}));
    // The loop runs kPageTurnTicks + 1 updates, the number after which the page turn is over and
    // the list appears.
    for (int i = 0; i <= TCtEnterGWStage::kPageTurnTicks; ++i)
        stage.Update(1);
    EXPECT_STREQ("0", pUi->GetName(0)->Text().c_str());
    // The card marks an empty slot: it is hidden for the filled slot 0 and shown for the empty
    // slot 1.
    EXPECT_FALSE(pUi->GetCard(0)->IsVisible());
    EXPECT_TRUE(pUi->GetCard(1)->IsVisible());
    EXPECT_STREQ("1/2", pUi->GetPageText()->Text().c_str());
    EXPECT_FALSE(pUi->GetPrevPage()->IsEnable());
    EXPECT_TRUE(pUi->GetNextPage()->IsEnable());
    // Right from slot 2 turns to the second page, which slot 3 is on.
    pUi->OnLClick(pUi->GetCharTouch(2));
    EXPECT_EQ(2, pUi->GetSelectIndex());
    EXPECT_TRUE(pUi->GetButton(TCtSelectCharUi::kCreateChar)->IsEnable());
    EXPECT_FALSE(pUi->GetButton(TCtSelectCharUi::kEnterGame)->IsEnable());
    pUi->OnKeyDown(39);
    EXPECT_EQ(3, pUi->GetSelectIndex());
    EXPECT_EQ(1, stage.GetPage());
    EXPECT_EQ(TCtEnterGWStage::kStateTurningPage, stage.GetState());
}

TEST_F(EnterGWStageTest, DeletingAsksForTheCharactersName)
{
    TCtEnterGWStage& stage = Build();
    TCtSelectCharUi* pUi = stage.GetUiSystem()->GetSelectCharUi();
    TEgMsgPlayerData list = List({0, 1});
    list.m_asName[1] = "Hero";
    stage.OnPlayerData(list);
    for (int i = 0; i <= TCtEnterGWStage::kPageTurnTicks; ++i)
        stage.Update(1);
    pUi->OnLClick(pUi->GetCharTouch(1));
    ASSERT_TRUE(pUi->GetButton(TCtSelectCharUi::kDeleteChar)->IsEnable());
    pUi->OnLClick(pUi->GetButton(TCtSelectCharUi::kDeleteChar));
    EXPECT_TRUE(pUi->IsDeleteMode());
    // While the name is being asked for, the other characters cannot be picked, so the slot to
    // delete cannot change.
    EXPECT_FALSE(pUi->GetCharTouch(0)->IsEnable());
    pUi->GetDelNameEdit()->Text("Hera");
    // A wrong name is answered on the screen itself: the edit is emptied for another try, the
    // delete mode stays on, and the stage gets no request.
    EXPECT_EQ(1, pUi->OnLClick(pUi->GetDelOK()));
    EXPECT_TRUE(pUi->GetDelErrorText()->IsVisible());
    EXPECT_STREQ("  you enter Name is not the same name of want to delete the role.",
                 pUi->GetDelErrorText()->Text().c_str());
    EXPECT_STREQ("", pUi->GetDelNameEdit()->Text().c_str());
    EXPECT_TRUE(pUi->IsDeleteMode());
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    pUi->GetDelNameEdit()->Text("Hero");
    EXPECT_EQ(0, pUi->OnLClick(pUi->GetDelOK()));
    EXPECT_FALSE(pUi->IsDeleteMode());
    EXPECT_EQ(TCtEnterGWStage::kStateDeleting, stage.GetState());
    EXPECT_EQ(1, stage.GetDeleteIndex());
    // The name disappears from the screen when the request goes out, but the character leaves the
    // stage's list only with the reply.
    EXPECT_STREQ("", pUi->GetName(1)->Text().c_str());
    stage.OnDeletePlayerRslt(0);
    EXPECT_EQ("Character deleted !", Notice());
    EXPECT_FALSE(stage.GetPlayerData().HasCharacter(1));
}

TEST_F(EnterGWStageTest, TheCreationScreenShowsTheStagesValues)
{
    TCtEnterGWStage& stage = Build();
    stage.OnPlayerData(List({0}));
    TCtCreatePlayerUi* pUi = stage.GetUiSystem()->GetCreatePlayerUi();
    ASSERT_NE(nullptr, pUi);
    EXPECT_FALSE(pUi->IsVisible());
    EXPECT_EQ(416, pUi->Width());
    stage.OnAskCreatePlayerRslt(1, 1);
    ASSERT_EQ(TCtEnterGWStage::kStateCreating, stage.GetState());
    // The screen comes when the new character has walked up.
    EXPECT_FALSE(pUi->IsVisible());
    // This makes 91 updates, the tick on which the walk-up ends and the screen opens.
    for (int i = 0; i <= 90; ++i)
        stage.Update(1);
    EXPECT_TRUE(pUi->IsVisible());
    EXPECT_STREQ("WoMan", pUi->GetLookValue(0)->Text().c_str());
    // The screen counts from 1 and the stage from 0, so face 11 shows as 12 and hair style 15 as
    // 16.
    EXPECT_STREQ("12", pUi->GetLookValue(1)->Text().c_str());
    EXPECT_STREQ("16", pUi->GetLookValue(2)->Text().c_str());
    EXPECT_STREQ("6", pUi->GetLeftPoint()->Text().c_str());
    // Either sex button toggles.
    pUi->OnLClick(pUi->GetLookDec(0));
    EXPECT_STREQ("Man", pUi->GetLookValue(0)->Text().c_str());
    pUi->OnLClick(pUi->GetLookInc(0));
    EXPECT_STREQ("WoMan", pUi->GetLookValue(0)->Text().c_str());
    // Face 12 steps down to 11, hair style 16 up to 1, variant 8 up to 1.
    pUi->OnLClick(pUi->GetLookDec(1));
    EXPECT_STREQ("11", pUi->GetLookValue(1)->Text().c_str());
    pUi->OnLClick(pUi->GetLookInc(2));
    EXPECT_STREQ("1", pUi->GetLookValue(2)->Text().c_str());
    // Eight clicks go once round the eight variants, so the shown value ends at 1 again.
    for (int i = 0; i < 8; ++i)
        pUi->OnLClick(pUi->GetLookInc(3));
    EXPECT_STREQ("1", pUi->GetLookValue(3)->Text().c_str());
    // Stats: the stage writes the texts; a stat at 1 does not go down.
    pUi->OnLClick(pUi->GetStatDec(0));
    EXPECT_STREQ("1", pUi->GetStatValue(0)->Text().c_str());
    pUi->OnLClick(pUi->GetStatInc(4));
    EXPECT_STREQ("2", pUi->GetStatValue(4)->Text().c_str());
    EXPECT_STREQ("5", pUi->GetLeftPoint()->Text().c_str());
    // The screen's stat rows count from 0 and the stage's attributes from 1, so row 4 is attribute
    // 5.
    EXPECT_EQ(2, stage.GetCreateBasicAttr(5));
    // A name at the byte limit is told on each key.
    pUi->GetNameEdit()->Text("abcdefghijklmn");
    pUi->OnKeyDown('A');
    EXPECT_EQ("enter name is bigger than limit size!!!", Notice());
    // One point has been spent and five are left, so OK only shows the notice and the creation
    // stays open.
    pUi->OnLClick(pUi->GetOK());
    EXPECT_EQ("Please use Left point ", Notice());
    pUi->OnLClick(pUi->GetReturn());
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_FALSE(pUi->IsVisible());
    // Cancelling resets the stat texts too, so the point spent on row 4 does not carry over into
    // the next creation.
    EXPECT_STREQ("1", pUi->GetStatValue(4)->Text().c_str());
}
