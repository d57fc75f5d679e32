/*
 * Drives the login stage through its states with no server and no real scene: tests call the
 * stage's own entry points for connection, results, server list and names, then check state,
 * windows, texts and files. The fixture points the program's globals at its own data, installs a
 * scene maker that records calls and a window system that records message boxes, and puts them
 * back afterwards. Helpers bring a stage from idle to login sent, list awaited and list shown, and
 * each step asserts the state it needs. Time passes only through Update, so tick limits are
 * checked exactly. Messages with variable content are serialized into a stream and read back, so
 * their reading is tested too.
 */
#include "Brookfen/Login/TCtLoginStage.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Login/TCtLoginAccountFile.h"
#include "Brookfen/Login/TCtLoginUISystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Hud/SoftwareKeyBorad.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtStream.h"
#include "Platform/PfScriptedIme.h"
#include "Platform/PfSettings.h"
#include "Platform/PfWindow.h"
#include "WLib/MSnUniverse.h"
#include "support/DebugLogFile.h"
#include "support/LoginFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qmtest::NumberedStrings;
typedef qmtest::ReceivedLoginMsg Received;
// A reference to the shared log that the recording scene fills. Tests clear it just before the
// call they examine, because building a stage may already have added entries.
std::vector<std::string>& s_SceneCalls = qmtest::LoginSceneCalls();

// Builds a received server list by writing it the way it travels: the type number in TypeIDBits,
// alignment to a byte, then the entries with type checking off. The result owns the message, so it
// must outlive any pointer taken from As.
std::unique_ptr<Received> ServerData(const std::vector<TCtServerDataEntry>& servers)
{
    GUtMemoryStream s(8192, TRUE);
    s.SetUTF8(TRUE);
    s.WriteInt(7003, GUtSerializable::TypeIDBits());
    s.AlignToByte();
    s.DisableTypeCheck();
    TCtWriteServerData(&s, servers);
    return std::make_unique<Received>(s);
}

// The order value decides the place in the list and a non-zero iNew gives the entry its "(New)"
// mark. The gateway number is stored in m_iSecondValue.
TCtServerDataEntry Server(int iID, int iGateway, int iOrder, const char* pName, int iNew = 0)
{
    TCtServerDataEntry e;
    e.m_iServerID = iID;
    e.m_iSecondValue = iGateway;
    e.m_iOrder = iOrder;
    e.m_iNewFlag = iNew;
    e.m_sName = pName;
    return e;
}

// Owns the data, client and stage that a test works on. The stage is not built in SetUp, so a test
// can first change parameters, stored accounts or addresses that the constructor reads.
class LoginStageTest : public UiFixture
{
  protected:
    // The temporary folder is a member and so exists before this runs, which lets the relative
    // "config" folder land inside it. Everything the stage reads while being built must be in
    // place before Build is called.
    void SetUp() override
    {
        UiFixture::SetUp();
        std::filesystem::create_directories("config");
        // The old pointer is kept because g_pCommonData is global, and m_Data dies with this
        // fixture.
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        g_iResolutionType = 1;
        // A loopback address, since no login server takes part. Tests report the connection
        // themselves by calling OnStubConnected.
        m_Data.m_sLoginAddress = "127.0.0.1";
        m_Data.m_sLoginPort = "9";
        CParameter::GetParameter().Clear();
        g_bCanConnect = TRUE;
        g_bExpectDisconnect = FALSE;
        g_bKeepSiteLogin = FALSE;
        m_pClient = std::make_unique<TCtClient>();
        m_pClient->SetStageHooks(&m_Strings);
        // The maker has to be set before the first Build, as the stage gets its scene from it.
        TCtLoginStage::SetSceneMaker(&qmtest::MakeRecordingLoginScene);
        s_SceneCalls.clear();
        auto pWindows = std::make_unique<Pf::RecordingWindowSystem>();
        // The raw pointer is taken before the move, because ownership then passes to Pf and
        // pWindows is left empty. It is good only until TearDown replaces the window system.
        m_pWindows = pWindows.get();
        Pf::SetWindowSystem(std::move(pWindows));
    }
    // Undoes SetUp from the inside out, so that nothing outlives what it uses.
    void TearDown() override
    {
        // The stage goes before the client because its destruction puts the client's earlier hooks
        // back, which needs the client and m_Strings still alive.
        m_pStage.reset();
        m_pClient.reset();
        Pf::SetWindowSystem(nullptr);
        TCtLoginStage::SetSceneMaker(nullptr);
        CParameter::GetParameter().Clear();
        TCtWipeLoginValues();
        // A stage that finished with a gateway leaves its scene's universe in m_Data, and the test
        // then has to delete it. Where none was parked, deleting null does nothing.
        delete m_Data.TakeUniverse();
        g_pCommonData = m_pOldData;
        UiFixture::TearDown();
    }

    // Replaces the stage and sets the resolution globals to match, with type 2 for a width of 1024
    // and type 1 otherwise. References and window pointers from an earlier Build are invalid after
    // this call.
    TCtLoginStage& Build(int iWidth = 800, int iHeight = 600)
    {
        // Destroyed explicitly first: assigning the new stage alone would construct it while the
        // old one still lived and still had its hooks on the client.
        m_pStage.reset();
        g_iResolutionX = iWidth;
        g_iResolutionY = iHeight;
        g_iResolutionType = iWidth == 1024 ? 2 : 1;
        m_pStage = std::make_unique<TCtLoginStage>(iWidth, iHeight);
        return *m_pStage;
    }
    TCtUIAccount* Account() { return m_pStage->GetUiSystem()->GetAccount(); }
    std::string AccountMessage() { return Account()->GetMessageText()->Text().c_str(); }
    // Takes an idle stage through the connection to the point where a login result is expected.
    // Login is ignored in other states, so a test that calls this repeatedly must get back to idle
    // in between. A failed ASSERT leaves only this helper, not the test.
    void ToStateTwo()
    {
        m_pStage->Login("alice", "pw");
        ASSERT_EQ(TCtLoginStage::kStateConnecting, m_pStage->GetState());
        m_pStage->OnStubConnected(nullptr);
        ASSERT_EQ(TCtLoginStage::kStateLoginSent, m_pStage->GetState());
    }
    // Hands the stage a login result directly. 0 is success and leads on to waiting for the list;
    // the other codes are covered by the result table below.
    void Result(int iResult)
    {
        TMlSendLoginResult r;
        r.m_iResult = iResult;
        m_pStage->OnLoginResult(&r);
    }
    // Goes on from idle to the visible server list. The received message stays in a local until
    // OnServerData returns, because the pointer given to the stage points into it.
    void ToListShown(const std::vector<TCtServerDataEntry>& servers)
    {
        ToStateTwo();
        Result(0);
        auto received = ServerData(servers);
        ASSERT_NE(nullptr, received->As<SendServerDataToClient>());
        m_pStage->OnServerData(received->As<SendServerDataToClient>());
        ASSERT_EQ(TCtLoginStage::kStateListShown, m_pStage->GetState());
    }
    // Reports the characters of one server. An empty list is a valid answer and counts as that
    // server having replied. The names given must fit into m_saNames.
    void Names(int iServer, std::vector<const char*> names)
    {
        SendAllPlayerNameToClientMsg m;
        m.m_iServerID = iServer;
        m.m_iCount = (int)names.size();
        for (size_t i = 0; i < names.size(); ++i)
            m.m_saNames[i] = names[i];
        m_pStage->OnAllPlayerName(&m);
    }
    // Reads in binary so that enciphered bytes arrive unchanged. A file that cannot be opened
    // gives an empty string.
    static std::string ReadAll(const std::string& sPath)
    {
        std::ifstream in(sPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Every label of the account file as "LABEL=first value".
    static std::vector<std::string> AccountFileLabels()
    {
        GUtConfiguration cfg(TRUE);
        std::vector<std::string> out;
        // A file that is absent or does not parse with the account key gives an empty list, so a
        // comparison with expected labels fails rather than passing by accident.
        if (!cfg._Parse(TCtAccountFilePath() + ".bcf", TCtAccountFileKey().c_str()))
            return out;
        GUtString sLabel;
        // Labels come in the configuration's own order, which the expected vectors follow. A label
        // without values is listed as "LABEL=".
        for (auto* p = cfg.GetFirstLabel(sLabel); p; p = cfg.GetNextLabel(sLabel))
            out.push_back(std::string(sLabel.c_str()) + "=" + (p->empty() ? "" : p->front().c_str()));
        return out;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the objects
    // that may write into it, and m_Data outlasts the client and the stage.
    TempFolder m_Folder{true};
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    NumberedStrings m_Strings;
    std::unique_ptr<TCtClient> m_pClient;
    std::unique_ptr<TCtLoginStage> m_pStage;
    Pf::RecordingWindowSystem* m_pWindows = nullptr;
};
} // namespace

// Checks the starting state: hooks installed on the client, no end requested in either direction,
// and just the first two of the seven windows visible.
TEST_F(LoginStageTest, IsTheLoginKindAndWaitsAtTheAccountWindow)
{
    TCtLoginStage& stage = Build();
    EXPECT_EQ(TCtStage::kStageLogin, stage.GetStageKind());
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());
    EXPECT_EQ(1, m_pClient->GetStageHooks()->GetCurrentStageKind());
    stage.Update(1);
    EXPECT_FALSE(stage.IsDone());
    EXPECT_FALSE(stage.IsBack());
    // Only the logo and the account window are up; seven windows and no eighth.
    TCtLoginUiSystem* pUi = stage.GetUiSystem();
    for (int i = 0; i < 7; ++i)
    {
        ASSERT_NE(nullptr, pUi->GetUI(i)) << i;
        EXPECT_EQ(i <= 1, (bool)pUi->GetUI(i)->IsVisible()) << i;
    }
    EXPECT_EQ(nullptr, pUi->GetUI(7));
    // An index of -1 addresses all windows at once.
    pUi->ShowUI(-1, FALSE);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(pUi->GetUI(i)->IsVisible()) << i;
    // The stage's hooks go when it does.
    m_pStage.reset();
    EXPECT_EQ(&m_Strings, m_pClient->GetStageHooks());
}

// The layout is requested while the stage is being built, so the locale must be set before Build.
// A locale without a layout in the table, here "C", requests nothing.
TEST_F(LoginStageTest, LoadsTheKeyboardLayoutOfTheSystemLanguage)
{
    auto pOldScript = Pf::ScriptedImeScript();
    const struct
    {
        const char* pLocale;
        std::vector<std::pair<std::string, uint32_t>> loaded;
    } kCases[] = {
        {"ja_JP.UTF-8", {{"00000411", Pf::kLoadLayoutSubstituteOk}}},
        {"zh_TW.UTF-8", {{"00000404", Pf::kLoadLayoutSubstituteOk}}},
        {"C", {}},
    };
    for (const auto& c : kCases)
    {
        // A fresh script for each case keeps the requests of the previous stage out of
        // loadedLayouts.
        Pf::ScriptedImeScript() = std::make_shared<Pf::ScriptedIme>();
        Pf::SetSetting("LOCALE", c.pLocale);
        Build();
        EXPECT_EQ(c.loaded, Pf::ScriptedImeScript()->loadedLayouts) << c.pLocale;
        m_pStage.reset();
    }
    // A backend that cannot load layouts leaves the stage as it is.
    Pf::ScriptedImeScript() = std::make_shared<Pf::ScriptedIme>();
    Pf::ScriptedImeScript()->bLoadLayoutFails = true;
    Pf::SetSetting("LOCALE", "ja_JP.UTF-8");
    EXPECT_EQ(TCtLoginStage::kStateIdle, Build().GetState());
    m_pStage.reset();
    // The locale and the script are global and the fixture does not reset them, so they are put
    // back here for the tests that follow.
    Pf::SetSetting("LOCALE", "");
    Pf::ScriptedImeScript() = pOldScript;
}

// Three frames are rendered but only the two drawn with statistics on are counted, so the expected
// count is 2.
TEST_F(LoginStageTest, RenderCountsAStatusLineFrameWhileDebugInfoIsOn)
{
    TCtLoginStage& stage = Build();
    stage.Render(1);
    EXPECT_EQ(0, stage.GetStatusLine().FrameCount());
    g_iShowStatistics = 1;
    stage.Render(1);
    stage.Render(1);
    // Switched off again by hand, because TearDown here does not touch this global.
    g_iShowStatistics = 0;
    EXPECT_EQ(2, stage.GetStatusLine().FrameCount());
    EXPECT_STRNE("", stage.GetStatusLine().Text());
}

TEST_F(LoginStageTest, WindowsArePlacedForTheScreen)
{
    const struct
    {
        // Both windows stay centred across the screen: the list is 250 wide, so 275 + 125 = 400 is
        // the middle of 800, and 387 + 125 = 512 the middle of 1024. Downwards both move by 119
        // pixels, which is more than the 84 that centring would give.
        int iWidth, iHeight, iAccountX, iAccountY, iListX, iListY;
    } cases[] = {{800, 600, 243, 307, 275, 277}, {1024, 768, 355, 426, 387, 396}};
    for (const auto& c : cases)
    {
        TCtLoginStage& stage = Build(c.iWidth, c.iHeight);
        TCtLoginUiSystem* pUi = stage.GetUiSystem();
        EXPECT_EQ(c.iAccountX, pUi->GetUI(1)->Rect().X()) << c.iWidth;
        EXPECT_EQ(c.iAccountY, pUi->GetUI(1)->Rect().Y()) << c.iWidth;
        EXPECT_EQ(c.iListX, pUi->GetUI(3)->Rect().X()) << c.iWidth;
        EXPECT_EQ(c.iListY, pUi->GetUI(3)->Rect().Y()) << c.iWidth;
        EXPECT_EQ(250, pUi->GetUI(3)->Rect().Width());
    }
    EXPECT_STREQ("ooxx", TCtLoginUiSystem::m_iUIFile[5][1]);
    EXPECT_STREQ("login", TCtLoginUiSystem::m_iUIFile[6][2]);
}

// Runs each failure code through a whole login on one stage. That works only because every one of
// them returns the stage to idle with the boxes unlocked. Codes 1 and 8 share a text, and 13 and
// 31 both get the undefined error.
TEST_F(LoginStageTest, LoginResultsShowTheirTextsAndReturnToIdleUnlocked)
{
    const struct
    {
        int iResult;
        const char* pText;
    } cases[] = {
        {1, "[610]Account or Passwd error !"},
        {2, "[611]The account is currently in USE, press again to force login!"},
        {3, "[612]This Account already in GW !"},
        {4, "DB Error !!"},
        {5, "Server ID mismatch !"},
        {6, "UserID not found !"},
        {7, "[613]This Account had been banded !"},
        {8, "[610]Account or Passwd error !"},
        {9, "Not a Member !!"},
        {10, "Please register your ID number first !"},
        {11, "[1335]The server is being maintained."},
        {12, "[1339]Program version mismatch."},
        {13, "UnDefine Error!!"},
        {31, "UnDefine Error!!"},
    };
    TCtLoginStage& stage = Build();
    for (const auto& c : cases)
    {
        ToStateTwo();
        EXPECT_FALSE(Account()->GetAccountEdit()->IsEnable()) << c.iResult;
        Result(c.iResult);
        EXPECT_EQ(c.pText, AccountMessage()) << c.iResult;
        EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState()) << c.iResult;
        EXPECT_TRUE(Account()->GetAccountEdit()->IsEnable()) << c.iResult;
        EXPECT_TRUE(Account()->IsVisible()) << c.iResult;
        // Only result 2, the account in use, arms a forced login: the tick goes from -1, meaning
        // none, to 0, meaning armed but not yet counting.
        EXPECT_EQ(c.iResult == 2 ? 0 : -1, stage.GetForceLoginTick()) << c.iResult;
        // A result outside a login changes nothing.
        Result(1);
        EXPECT_EQ(c.pText, AccountMessage()) << c.iResult;
        if (c.iResult == 2)
        {
            // The armed force request goes out on the next connection; the login follows 120 ticks later.
            ToStateTwo();
            EXPECT_EQ("[607]Trying force login...", AccountMessage());
            EXPECT_EQ(120, stage.GetForceLoginTick());
            g_bExpectDisconnect = FALSE;
            // The countdown starts at 120, so 119 updates leave 1 and the state is still
            // unchanged. The next update ends it and sets the tick back to -1.
            for (int i = 0; i < 119; ++i)
                stage.Update(1);
            EXPECT_EQ(TCtLoginStage::kStateLoginSent, stage.GetState());
            stage.Update(1);
            EXPECT_EQ(-1, stage.GetForceLoginTick());
            // The link is gone, so the stage connects again for the login request.
            EXPECT_EQ(TCtLoginStage::kStateConnecting, stage.GetState());
            stage.OnStubConnected(nullptr);
            EXPECT_EQ("[608]Checking account & password...", AccountMessage());
            // Any failure will do here; it brings the stage back to idle so that the next table
            // row can log in.
            Result(1);
        }
    }
}

// A second login while one is under way is dropped whole: neither the stage's account nor the copy
// in the common data changes.
TEST_F(LoginStageTest, LoginOnlyStartsFromIdle)
{
    TCtLoginStage& stage = Build();
    ToStateTwo();
    stage.Login("bob", "other");
    EXPECT_STREQ("alice", stage.GetAccount().c_str());
    EXPECT_STREQ("alice", m_Data.m_sAccount.c_str());
    EXPECT_EQ(TCtLoginStage::kStateLoginSent, stage.GetState());
}

TEST_F(LoginStageTest, PasswordChangeNeedsAMatchingConfirmation)
{
    TCtLoginStage& stage = Build();
    // The two new passwords match, so it is the idle state alone that stops this request.
    stage.ChangePassword("a", "b", "b");
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());
    ToStateTwo();
    // The change window takes the place of the account window, and the stage waits there for the
    // user, not for the server.
    stage.OnRequestChangePassword();
    EXPECT_EQ(TCtLoginStage::kStateNewPassword, stage.GetState());
    auto* pWindow = dynamic_cast<TCtUIChangePasswd*>(stage.GetUiSystem()->GetUI(2));
    ASSERT_NE(nullptr, pWindow);
    EXPECT_TRUE(pWindow->IsVisible());
    EXPECT_FALSE(Account()->IsVisible());
    stage.ChangePassword("old", "new1", "new2");
    EXPECT_EQ("[623]New Password inconsistent !", std::string(pWindow->GetMessageText()->Text().c_str()));
    EXPECT_EQ(TCtLoginStage::kStateNewPassword, stage.GetState());
    // The window needs all three boxes before it asks the stage.
    pWindow->GetOldEdit()->Text("old");
    pWindow->GetNewEdit()->Text("new1");
    // The click counts as handled and returns 1, yet the stage is not asked, because the
    // confirmation box is still empty.
    EXPECT_EQ(1, pWindow->OnLClick(pWindow->GetOKButton()));
    EXPECT_EQ(TCtLoginStage::kStateNewPassword, stage.GetState());
    pWindow->GetConfirmEdit()->Text("new1");
    // 0x0D is the Enter key, which acts like the OK button here.
    EXPECT_EQ(1, pWindow->OnKeyDown(0x0D));
    EXPECT_EQ(TCtLoginStage::kStatePasswordSent, stage.GetState());
    // A successful password change continues exactly like a successful login, with the wait for
    // the server list.
    Result(0);
    EXPECT_EQ(TCtLoginStage::kStateListAwaited, stage.GetState());
}

// Records each change of the message together with its tick, so the test fails on a wrong moment,
// a missing text and an extra text alike.
TEST_F(LoginStageTest, ANeverAnsweringConnectionShowsItsWaitsAndGivesUp)
{
    TCtLoginStage& stage = Build();
    stage.Login("alice", "pw");
    std::vector<std::pair<int, std::string>> seen;
    std::string sLast = AccountMessage();
    EXPECT_EQ("[606]Connecting...", sLast);
    // Starts at 1 to match the stage's connect tick. An entry at 300 therefore means after 299
    // updates, and the final one at 1801 means after 1800 updates.
    int iTick = 1;
    // The bound of 3000 ends the loop if the stage never gives up.
    while (stage.GetState() == TCtLoginStage::kStateConnecting && iTick < 3000)
    {
        stage.Update(1);
        ++iTick;
        if (AccountMessage() != sLast)
        {
            sLast = AccountMessage();
            seen.push_back({iTick, sLast});
        }
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {300, "[624]server busy or offline, wait a moment..."},
        {600, "[625]server busy or offline, wait 2 moment..."},
        {900, "[626]server busy or offline, wait 3 moment..."},
        {1801, "[627]Server no Response..."},
    };
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());
    EXPECT_TRUE(Account()->GetAccountEdit()->IsEnable());
    EXPECT_FALSE(m_pClient->IsServerSwitching());
}

// With two different addresses the connect tick starts over at each change, so it never gets to
// the limit at which a single address gives up.
TEST_F(LoginStageTest, ASecondAddressTakesOverEvery180TicksWithoutATimeOut)
{
    m_Data.m_sSecondLoginAddress = "127.0.0.3";
    TCtLoginStage& stage = Build();
    stage.Login("alice", "pw");
    for (int i = 0; i < 180; ++i)
        stage.Update(1);
    // 180 updates would take a tick that starts at 1 to 181. Finding 1 shows that the other
    // address has taken over and the count has restarted.
    EXPECT_EQ(1, stage.GetConnectTick());
    // 2000 more updates go well past the 1800 after which a single address ends in the idle state.
    for (int i = 0; i < 2000; ++i)
        stage.Update(1);
    EXPECT_EQ(TCtLoginStage::kStateConnecting, stage.GetState());
    EXPECT_LE(stage.GetConnectTick(), 181);
    // The same address twice is no second address.
    m_Data.m_sSecondLoginAddress = m_Data.m_sLoginAddress;
    TCtLoginStage& again = Build();
    again.Login("alice", "pw");
    // With the same address in both places the ordinary limit applies again, and 1800 updates end
    // the attempt.
    for (int i = 0; i < 1800; ++i)
        again.Update(1);
    EXPECT_EQ(TCtLoginStage::kStateIdle, again.GetState());
}

// After 1800 updates the state still holds and the next one gives up. This is one update later
// than for the connecting state, whose tick already starts at 1.
TEST_F(LoginStageTest, EveryWaitingStateGivesUpAfter1800Ticks)
{
    TCtLoginStage& stage = Build();
    const struct
    {
        const char* pName;
        // Brings the stage from idle to the state under test. The rows can share one stage because
        // each ends with the time-out back at idle.
        std::function<void()> reach;
    } cases[] = {
        {"login sent", [&] { ToStateTwo(); }},
        {"password sent",
         [&]
         {
             ToStateTwo();
             stage.OnRequestChangePassword();
             stage.ChangePassword("a", "b", "b");
         }},
        {"list awaited",
         [&]
         {
             ToStateTwo();
             Result(0);
         }},
    };
    for (const auto& c : cases)
    {
        c.reach();
        const int iState = stage.GetState();
        for (int i = 0; i < 1800; ++i)
            stage.Update(1);
        EXPECT_EQ(iState, stage.GetState()) << c.pName;
        stage.Update(1);
        EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState()) << c.pName;
        EXPECT_EQ("[627]Server no Response...", AccountMessage()) << c.pName;
        EXPECT_TRUE(Account()->IsVisible()) << c.pName;
        EXPECT_TRUE(Account()->GetPasswordEdit()->IsEnable()) << c.pName;
    }
}

// Follows the normal path from the arriving list to the ticket for the gateway stage.
TEST_F(LoginStageTest, TheListIsOrderedAndTheChoiceGoesOut)
{
    TCtLoginStage& stage = Build();
    // Sent with the order values 5, 3, 5, 1, the list must come out as 1, 3, 5, 5. FiveA and FiveB
    // are equal, so they keep the order in which they arrived.
    ToListShown({Server(10, 1, 5, "FiveA"), Server(11, 2, 3, "Three"), Server(12, 3, 5, "FiveB", 1),
                 Server(13, 4, 1, "One")});
    const auto& list = stage.GetServerList();
    ASSERT_EQ(4u, list.size());
    const char* const kOrder[] = {"One", "Three", "FiveA", "FiveB"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(kOrder[i], list[(size_t)i].m_sName.c_str()) << i;
    TCtUiSelectServer* pList = stage.GetUiSystem()->GetServerList();
    EXPECT_TRUE(pList->IsVisible());
    EXPECT_STREQ("/1", pList->GetPageCountText()->Text().c_str());
    // Row 3 is FiveB, the one entry sent with the new flag. The marks go with the sorted rows, not
    // with the order of sending.
    EXPECT_STREQ("(New)", pList->GetServerMark(3)->Text().c_str());
    EXPECT_STREQ("", pList->GetServerMark(0)->Text().c_str());

    // OK waits for 45 ticks or the last server's names.
    pList->SetTick(0);
    Names(13, {"Hero"});
    Names(11, {});
    // Server 99 is not in the list. Its names must neither appear in a row nor count towards the
    // servers still awaited.
    Names(99, {"Lost"});
    Names(10, {});
    // Row 0 is the server One with the ID 13, whose name Hero came in above. The leading space
    // belongs to the displayed text.
    EXPECT_EQ(1, pList->SelectRow(0));
    EXPECT_STREQ(" Hero", pList->GetCharNameText(0)->Text().c_str());
    pList->OnLClick(pList->GetOK());
    EXPECT_EQ(TCtLoginStage::kStateListShown, stage.GetState());
    // Server 12 was the only one still to answer, so its names lift the tick from 0 straight to 45
    // and the next click on OK goes through.
    Names(12, {"Mage"});
    EXPECT_EQ(45, pList->GetTick());
    pList->OnLClick(pList->GetOK());
    EXPECT_EQ(TCtLoginStage::kStateChoiceSent, stage.GetState());
    // The stored index counts in the sorted list, where One is at 0, although it was sent last.
    EXPECT_EQ(0, m_Data.m_iLastGatewayIndex);
    EXPECT_STREQ("One", m_Data.m_sGatewayName.c_str());

    ChoseGWResult ok;
    // Result 3 is the accepted choice; the points are added to the message when there are some.
    ok.m_iResult = 3;
    ok.m_iPoints = 1500;
    stage.OnChoseGWResult(&ok);
    EXPECT_STREQ("OK!   1500 Points!", pList->GetMessageText()->Text().c_str());
    EXPECT_EQ(TCtLoginStage::kStateReconnectAwaited, stage.GetState());
    stage.OnReconnect();
    // After the reconnect the stage stays for 35 more updates: 34 are not enough and the next one
    // finishes it.
    for (int i = 0; i < 34; ++i)
        stage.Update(1);
    EXPECT_FALSE(stage.IsDone());
    stage.Update(1);
    EXPECT_TRUE(stage.IsDone());
    // The ticket belongs to the caller, so a unique_ptr takes it.
    std::unique_ptr<TCtNextStageTicket> pNext(stage.GetNextStageTicket());
    EXPECT_NE(nullptr, dynamic_cast<TCtEnterGWStageTicket*>(pNext.get()));
    EXPECT_NE(nullptr, m_Data.m_pUniverse) << "the scene is parked for the gateway stage";
}

// Checks where each answer to the choice leads: 3 goes on, 2 and 4 leave the user at the list, and
// 1 and the unknown 9 go back to the account window.
TEST_F(LoginStageTest, ChoiceResultsByTable)
{
    const struct
    {
        int iResult;
        int iState;
        int iWindow; // the window shown, whose message is checked
        const char* pText;
    } cases[] = {
        {1, TCtLoginStage::kStateIdle, 1, "[614]Login Server not exist !"},
        {2, TCtLoginStage::kStateListShown, 3, "[615]GW not exist !"},
        {3, TCtLoginStage::kStateReconnectAwaited, 3, "OK!   "},
        {4, TCtLoginStage::kStateListShown, 3, "[616]Member expired !"},
        {9, TCtLoginStage::kStateIdle, 1, "Undefine error !"},
    };
    for (const auto& c : cases)
    {
        // A new stage for each row, because not all results end in the idle state that ToListShown
        // starts from.
        TCtLoginStage& stage = Build();
        ToListShown({Server(1, 1, 1, "A")});
        TCtUiSelectServer* pList = stage.GetUiSystem()->GetServerList();
        // Sets the waiting time as already over, so Enter is accepted without any names having
        // arrived.
        pList->SetTick(45);
        // Enter takes the buttons away until the list is in charge again.
        EXPECT_EQ(1, pList->OnKeyDown(0x0D));
        EXPECT_FALSE(pList->GetOK()->IsEnable());
        ChoseGWResult r;
        r.m_iResult = c.iResult;
        stage.OnChoseGWResult(&r);
        EXPECT_EQ(c.iState, stage.GetState()) << c.iResult;
        TCtLoginUIBase* pShown = stage.GetUiSystem()->GetUI(c.iWindow);
        EXPECT_TRUE(pShown->IsVisible()) << c.iResult;
        const GUiText* pText = c.iWindow == 1 ? Account()->GetMessageText() : pList->GetMessageText();
        EXPECT_STREQ(c.pText, pText->Text().c_str()) << c.iResult;
        // The button comes back only where the list is in charge again. After an accepted choice
        // it stays off, so the choice cannot be sent twice.
        EXPECT_EQ(c.iState == TCtLoginStage::kStateListShown, (bool)pList->GetOK()->IsEnable()) << c.iResult;
        if (c.iState == TCtLoginStage::kStateIdle)
        {
            // The account window can log in again.
            stage.Login("alice", "pw");
            EXPECT_EQ(TCtLoginStage::kStateConnecting, stage.GetState()) << c.iResult;
        }
    }
}

TEST_F(LoginStageTest, ReturnToLoginFromTheList)
{
    TCtLoginStage& stage = Build();
    ToListShown({Server(1, 1, 1, "A")});
    TCtUiSelectServer* pList = stage.GetUiSystem()->GetServerList();
    EXPECT_EQ(1, pList->OnLClick(pList->GetBackward()));
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());
    EXPECT_TRUE(Account()->IsVisible());
}

// Sends two records through the stream, one of the known kind "M" and one of an unknown kind with
// its dates left unset.
TEST_F(LoginStageTest, BillingRecordLinesCarryLocalDates)
{
    TCtLoginStage& stage = Build();
    std::vector<TCtBillingRecord> records(2);
    records[0].m_sKind = "M";
    records[0].m_iStoreDate = 0;
    records[0].m_iExpireDate = 86400;
    records[1].m_sKind = "X";
    GUtMemoryStream s(4096, TRUE);
    s.SetUTF8(TRUE);
    // The same framing as in ServerData, with the type number of the billing message.
    s.WriteInt(7011, GUtSerializable::TypeIDBits());
    s.AlignToByte();
    s.DisableTypeCheck();
    TCtWriteBillingRecords(&s, records);
    Received r(s);
    ASSERT_NE(nullptr, r.As<SendBillingRecordMsg>());
    stage.OnBillingRecord(r.As<SendBillingRecordMsg>());
    std::tm t0{}, t1{};
    // The expected text uses the same local time conversion as the platform layer, so the test
    // holds in any time zone. In UTC, for example, the dates would be 1970-1-1 0:0:0 and 1970-1-2
    // 0:0:0, without leading zeros.
    ASSERT_TRUE(Pf::ToLocalTime(0, t0));
    ASSERT_TRUE(Pf::ToLocalTime(86400, t1));
    char acExpected[256];
    std::snprintf(acExpected, sizeof(acExpected),
                  "[617][Mon] [621]Store Date: %d-%d-%d %d:%d:%d[622]Expire Date: %d-%d-%d %d:%d:%d",
                  t0.tm_year + 1900, t0.tm_mon + 1, t0.tm_mday, t0.tm_hour, t0.tm_min, t0.tm_sec, t1.tm_year + 1900,
                  t1.tm_mon + 1, t1.tm_mday, t1.tm_hour, t1.tm_min, t1.tm_sec);
    EXPECT_STREQ(acExpected, stage.GetBillingLine(0).c_str());
    // Found at position 0, so a kind that is not known gets no prefix in front of the store date.
    EXPECT_EQ(0, std::string(stage.GetBillingLine(1).c_str()).find("[621]Store Date: "));
    // Two records were sent, so index 2 is past the end and gives an empty line.
    EXPECT_STREQ("", stage.GetBillingLine(2).c_str());
    // Window 4 shows the same lines.
    EXPECT_STREQ(acExpected, stage.GetUiSystem()->GetStorePoint()->GetRecordLine(0)->Text().c_str());
    EXPECT_STREQ("", stage.GetUiSystem()->GetStorePoint()->GetRecordLine(2)->Text().c_str());
}

// Walks through the three point windows. The record window leads to the others, and cancelling
// either one returns to it.
TEST_F(LoginStageTest, PointWindowsLeadFromTheServerListAndBack)
{
    TCtLoginStage& stage = Build();
    TCtLoginUiSystem* pUi = stage.GetUiSystem();
    auto* pStore = dynamic_cast<TCtUIStorePoint*>(pUi->GetUI(4));
    auto* pSerial = dynamic_cast<TCtUIInputSerial*>(pUi->GetUI(5));
    auto* pTransfer = dynamic_cast<TCtUITransferPayment*>(pUi->GetUI(6));
    ASSERT_NE(nullptr, pStore);
    ASSERT_NE(nullptr, pSerial);
    ASSERT_NE(nullptr, pTransfer);
    EXPECT_EQ(pStore, pUi->GetStorePoint());
    // 210 plus half of 380 is 400, so this window too is centred on the 800 wide screen.
    EXPECT_EQ(210, pStore->Rect().X());
    EXPECT_EQ(130, pStore->Rect().Y());
    EXPECT_EQ(380, pStore->Rect().Width());
    EXPECT_EQ(275, pSerial->Rect().X());
    EXPECT_EQ(150, pTransfer->Rect().Height());
    EXPECT_STREQ("[911]", pStore->GetTitle()->Text().c_str());
    EXPECT_STREQ("[912]Need point ", pTransfer->GetHint()->Text().c_str());
    EXPECT_EQ(16, pSerial->GetEdit()->MaxStringByte());

    // Before the list is up the buttons do nothing.
    stage.GetPointFlow().ShowRecords();
    EXPECT_FALSE(pStore->IsVisible());
    ToListShown({Server(10, 1, 5, "Five")});
    stage.GetPointFlow().ShowRecords();
    EXPECT_TRUE(pStore->IsVisible());
    EXPECT_FALSE(pUi->GetUI(3)->IsVisible());

    // A click on a record line is only the base's.
    pStore->OnLClick(pStore->GetRecordLine(0));
    EXPECT_EQ(TCtLoginPointFlow::kStateRecordsShown, stage.GetPointFlow().GetState());
    // Button 0 opens the code entry, button 1 the transfer and button 2 leads back to the server
    // list. The entry windows put the focus into their box at once.
    pStore->OnLClick(pStore->GetButton(0));
    EXPECT_TRUE(pSerial->IsVisible());
    EXPECT_FALSE(pStore->IsVisible());
    EXPECT_EQ(pSerial->GetEdit(), GUiSystem::Focus());
    pSerial->GetEdit()->Text("CODE1234");
    pSerial->OnLClick(pSerial->GetConfirmButton());
    EXPECT_STREQ("CODE1234", stage.GetPointFlow().GetLastCode().c_str());
    // Confirming leaves the window open, so cancel is what brings the records back.
    pSerial->OnLClick(pSerial->GetCancelButton());
    EXPECT_TRUE(pStore->IsVisible());

    pStore->OnLClick(pStore->GetButton(1));
    EXPECT_TRUE(pTransfer->IsVisible());
    EXPECT_EQ(pTransfer->GetEdit(), GUiSystem::Focus());
    pTransfer->GetEdit()->Text("abc");
    // Text that is not a number leaves the last points at 0, while the 250 entered next is taken
    // over.
    pTransfer->OnLClick(pTransfer->GetConfirmButton());
    EXPECT_EQ(0, stage.GetPointFlow().GetLastPoints());
    pTransfer->GetEdit()->Text("250");
    pTransfer->OnLClick(pTransfer->GetConfirmButton());
    EXPECT_EQ(250, stage.GetPointFlow().GetLastPoints());
    pTransfer->OnLClick(pTransfer->GetCancelButton());
    pStore->OnLClick(pStore->GetButton(2));
    EXPECT_FALSE(pStore->IsVisible());
    EXPECT_TRUE(pUi->GetUI(3)->IsVisible());
}

// Goes through several runs on one account file: first start, a remembered login, the next start
// and a login with the box unticked. Afterwards everything written is searched for the password.
TEST_F(LoginStageTest, AccountFileRemembersTheLastNameAndNeverAPassword)
{
    // Opened before the first stage is built, so that the log of all the runs is searched.
    DebugLogFile log;
    const std::string sSentinel = "Sentinel7Pw";
    {
        // First run: the window writes the box state alone.
        Build();
        EXPECT_EQ((std::vector<std::string>{"_AUTO_SAVE_ACC_PASS_=NO"}), AccountFileLabels());
        EXPECT_FALSE(Account()->GetRememberButton()->Check());
    }
    // A foreign label of the file survives.
    {
        GUtConfiguration cfg(TRUE);
        ASSERT_TRUE(TCtReadAccountFile(cfg));
        cfg.SetParameter("OWNLABEL", "kept");
        // Saved with the same name and key that the stage uses, so the next Build reads this
        // version with the foreign label in it.
        ASSERT_TRUE(cfg.SaveAs(TCtAccountFilePath() + ".bcf", 1, TCtAccountFileKey().c_str()));
    }
    TCtLoginStage& stage = Build();
    EXPECT_EQ(1, Account()->OnLClick(Account()->GetRememberButton()));
    stage.Login("Alice", sSentinel.c_str());
    stage.OnStubConnected(nullptr);
    // The name is stored on success, so the file is compared only after this result.
    Result(0);
    EXPECT_EQ((std::vector<std::string>{"LASTNAME=Alice", "OWNLABEL=kept", "_AUTO_SAVE_ACC_PASS_=YES"}),
              AccountFileLabels());

    // The next run shows the name, ticked, and focusing the password box leaves it empty.
    Build();
    EXPECT_TRUE(Account()->GetRememberButton()->Check());
    EXPECT_STREQ("Alice", Account()->GetAccountEdit()->Text().c_str());
    Account()->GetPasswordEdit()->Text("typed");
    // Getting the focus clears the box, so even text typed before is gone.
    Account()->GetPasswordEdit()->OnFocus(TRUE);
    EXPECT_STREQ("", Account()->GetPasswordEdit()->Text().c_str());

    // Unticked, a success removes the name.
    TCtLoginStage& third = Build();
    third.SetRememberAccount(FALSE);
    third.Login("Alice", sSentinel.c_str());
    third.OnStubConnected(nullptr);
    Result(0);
    EXPECT_EQ((std::vector<std::string>{"OWNLABEL=kept", "_AUTO_SAVE_ACC_PASS_=NO"}), AccountFileLabels());
    // The stage is destroyed before the search, so that whatever it writes on its way out is
    // searched as well.
    m_pStage.reset();

    // No file, deciphered or not, holds the password.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Folder.Path()))
    {
        if (!entry.is_regular_file())
            continue;
        EXPECT_EQ(std::string::npos, ReadAll(entry.path().string()).find(sSentinel)) << entry.path();
    }
    EXPECT_EQ(std::string::npos, log.Text().find(sSentinel));
    // The search of the raw bytes could miss a password inside the enciphered file, so its values
    // are also read back through the key and checked one by one.
    GUtConfiguration cfg(TRUE);
    ASSERT_TRUE(TCtReadAccountFile(cfg));
    GUtString sLabel, sValues;
    for (BOOL b = cfg.GetFirstEntry(sLabel, sValues); b; b = cfg.GetNextEntry(sLabel, sValues))
        EXPECT_EQ(std::string::npos, std::string(sValues.c_str()).find(sSentinel));
}

// A plain file may hold the password under the account's name in capitals, here BOB for Bob. The
// tick and the name are taken over from it, the password is not.
TEST_F(LoginStageTest, APasswordLabelInAPlainFileNeverFillsTheBox)
{
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Build reads it.
    std::ofstream("config/accpass.cfg") << "_AUTO_SAVE_ACC_PASS_ = \"YES\";\nLASTNAME = \"Bob\";\n"
                                           "BOB = \"sentinel\";\n";
    Build();
    EXPECT_TRUE(Account()->GetRememberButton()->Check());
    EXPECT_STREQ("Bob", Account()->GetAccountEdit()->Text().c_str());
    Account()->GetPasswordEdit()->OnFocus(TRUE);
    EXPECT_STREQ("", Account()->GetPasswordEdit()->Text().c_str());
    // Rewritten enciphered, the file keeps no label named like the account.
    for (const std::string& s : AccountFileLabels())
        EXPECT_EQ(std::string::npos, s.find("sentinel")) << s;
}

// With a site ID on the command line the user types nothing: the boxes are locked, the OK and
// remember buttons are absent, and only quitting is left.
TEST_F(LoginStageTest, SiteLoginLocksTheBoxesAndLogsInAfterTheFadeIn)
{
    // The parameters must be stored before Build, because they decide which buttons the account
    // window gets. The temporary vector lives until the call has returned.
    ASSERT_TRUE(StoreParameters(2, std::vector<GUtString>{"5", "x"}.data()));
    ASSERT_TRUE(CParameter::GetParameter().mIsSiteID);
    TCtLoginStage& stage = Build();
    TCtUIAccount* pAccount = Account();
    EXPECT_EQ(nullptr, pAccount->GetOKButton());
    EXPECT_EQ(nullptr, pAccount->GetRememberButton());
    EXPECT_NE(nullptr, pAccount->GetQuitButton());
    EXPECT_TRUE(pAccount->GetAccountEdit()->IsLocked());
    EXPECT_TRUE(pAccount->GetPasswordEdit()->IsLocked());
    EXPECT_STREQ("00000000", pAccount->GetAccountEdit()->Text().c_str());
    // Enter does not log in; the end of the fade-in does.
    EXPECT_EQ(1, pAccount->OnKeyDown(0x0D));
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());
    pAccount->OnFadeInFinished();
    EXPECT_EQ(TCtLoginStage::kStateConnecting, stage.GetState());
    // The first attempt uses up the right to connect, which is why the second one below ends the
    // program.
    EXPECT_FALSE(g_bCanConnect);
    // A second attempt may not connect: the program ends with the connection-cut box.
    stage.OnStubConnected(nullptr);
    // The failure returns the stage to idle, so what stops the next attempt is the missing right
    // to connect and not the state.
    Result(1);
    pAccount->OnFadeInFinished();
    ASSERT_EQ(1u, m_pWindows->aBoxes.size());
    EXPECT_EQ("[1354]The connection with the server was cut.\nIt quits the application.", m_pWindows->aBoxes[0].sText);
    EXPECT_TRUE(stage.IsBack());
    // A null ticket together with IsBack means that no stage follows.
    std::unique_ptr<TCtNextStageTicket> pBack(stage.GetBackStageTicket());
    EXPECT_EQ(nullptr, pBack);
}

// Covers the return from the game to the server selection, where the stored account, password and
// gateway are used without the user seeing any window.
TEST_F(LoginStageTest, AutomaticReLoginHidesEverythingUntilTheList)
{
    m_Data.m_bReturningToSelect = 1;
    m_Data.m_bReturnToSelect = 1;
    m_Data.m_sAccount = "alice";
    m_Data.m_sPassword = "pw";
    m_Data.m_iLastGatewayIndex = 1;
    // The constructor itself starts the login, so the stage is already connecting here. It also
    // clears the returning flag, so a later stage does not log in again by itself.
    TCtLoginStage& stage = Build();
    EXPECT_EQ(0, m_Data.m_bReturningToSelect);
    EXPECT_TRUE(stage.IsReLogin());
    EXPECT_TRUE(stage.IsSceneHidden());
    EXPECT_EQ(TCtLoginStage::kStateConnecting, stage.GetState());
    s_SceneCalls.clear();
    stage.Render(1);
    EXPECT_TRUE(s_SceneCalls.empty());
    stage.OnStubConnected(nullptr);
    Result(0);
    auto received = ServerData({Server(1, 1, 1, "A"), Server(2, 2, 2, "B")});
    stage.OnServerData(received->As<SendServerDataToClient>());
    // The stored server is chosen at once and every window stays hidden.
    EXPECT_EQ(TCtLoginStage::kStateChoiceSent, stage.GetState());
    // The stored index 1 is the second entry of the sorted list, which is B.
    EXPECT_STREQ("B", m_Data.m_sGatewayName.c_str());
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(stage.GetUiSystem()->GetUI(i)->IsVisible()) << i;
    s_SceneCalls.clear();
    stage.Render(1);
    // Once the choice is sent, a frame is only presented: the scene is neither drawn in 3D nor in
    // 2D.
    EXPECT_EQ((std::vector<std::string>{"swap"}), s_SceneCalls);
}

// Uses 25 servers, which make two full pages and one of five. Page numbers count from 0 inside and
// from 1 on the screen.
TEST_F(LoginStageTest, TheServerListPagesByTen)
{
    TCtLoginStage& stage = Build();
    TCtUiSelectServer* pList = stage.GetUiSystem()->GetServerList();
    std::deque<SServerInfo> servers(25);
    for (int i = 0; i < 25; ++i)
    {
        servers[(size_t)i].m_iServerID = i;
        servers[(size_t)i].m_sName.Printf("S%d", i);
    }
    pList->SetServerList(&servers);
    EXPECT_STREQ("/3", pList->GetPageCountText()->Text().c_str());
    pList->ShowPage(2);
    EXPECT_STREQ("3", pList->GetPageText()->Text().c_str());
    for (int i = 0; i < 10; ++i)
    {
        // The last page holds entries 20 to 24, so rows 0 to 4 work and the others are disabled,
        // with a single space as their mark.
        EXPECT_EQ(i < 5, (bool)pList->GetServerButton(i)->IsEnable()) << i;
        EXPECT_STREQ(i < 5 ? "" : " ", pList->GetServerMark(i)->Text().c_str()) << i;
    }
    // Row 4 of page 2 is entry 2 * 10 + 4 = 24.
    EXPECT_STREQ("S24", pList->GetServerButton(4)->Caption().c_str());

    // Before 45 ticks the keys are the window's base keys; then Up from entry 12 after paging to the
    // last page selects entry 11 on its own page.
    pList->ShowPage(1);
    pList->SetTick(0);
    EXPECT_EQ(0, pList->OnKeyDown(0x26));
    // One call that advances 45 ticks is enough to open the window for keys.
    pList->OnControl(45);
    // Row 2 on page 1 is entry 1 * 10 + 2 = 12.
    EXPECT_EQ(1, pList->SelectRow(2));
    EXPECT_EQ(12, pList->GetSelect());
    // Paging alone does not move the selection, which stays at 12 while page 2 is shown.
    pList->OnLClick(pList->GetNextPage());
    EXPECT_EQ(2, pList->GetCurPage());
    // 0x26 is the Up key. It steps from entry 12 to 11 and, as 11 / 10 is 1, brings page 1 back
    // into view.
    EXPECT_EQ(1, pList->OnKeyDown(0x26));
    EXPECT_EQ(11, pList->GetSelect());
    EXPECT_EQ(1, pList->GetCurPage());
    EXPECT_EQ(1, pList->OnKeyDown(0x28));
    EXPECT_EQ(12, pList->GetSelect());
    // Past the end nothing moves; the page buttons stop at the ends.
    pList->OnLClick(pList->GetNextPage());
    pList->OnLClick(pList->GetNextPage());
    EXPECT_EQ(2, pList->GetCurPage());
    pList->OnKeyDown(0x27);
    EXPECT_EQ(2, pList->GetCurPage());

    // Hidden, the window shows no message and forgets the names.
    pList->Visible(FALSE, TRUE);
    pList->ShowMessage("x");
    EXPECT_STREQ("", pList->GetMessageText()->Text().c_str());

    // An empty list: "/0", page "0", and the fade-in's end selects nothing.
    std::deque<SServerInfo> none;
    // Build destroys the stage that pList belongs to, so only pEmpty may be used from here on.
    TCtLoginStage& other = Build();
    TCtUiSelectServer* pEmpty = other.GetUiSystem()->GetServerList();
    pEmpty->SetServerList(&none);
    pEmpty->ShowPage(0);
    EXPECT_STREQ("/0", pEmpty->GetPageCountText()->Text().c_str());
    EXPECT_STREQ("0", pEmpty->GetPageText()->Text().c_str());
    pEmpty->OnFadeInFinished();
    EXPECT_EQ(0, pEmpty->GetHighLight());
    pEmpty->SetTick(45);
    // The waiting time is over, so it is the empty list alone that keeps this click from sending a
    // choice.
    pEmpty->OnLClick(pEmpty->GetOK());
    EXPECT_EQ(TCtLoginStage::kStateIdle, other.GetState());
}

// 0x7B is F12, and 17 and 18 are the key codes of Ctrl and Alt. F12 alone does nothing on the logo
// window. The account and password windows handle keys themselves and do not react even with both
// held.
TEST_F(LoginStageTest, CtrlAltF12ShowsTheBuildBoxOnlyWhereTheBaseKeysHold)
{
    TCtLoginStage& stage = Build();
    TCtLoginUIBase* pLogo = stage.GetUiSystem()->GetUI(0);
    EXPECT_EQ(0, pLogo->OnKeyDown(0x7B));
    m_Driver.m_abKeys[17] = true;
    m_Driver.m_abKeys[18] = true;
    EXPECT_EQ(1, pLogo->OnKeyDown(0x7B));
    EXPECT_EQ(0, Account()->OnKeyDown(0x7B));
    EXPECT_EQ(0, stage.GetUiSystem()->GetUI(2)->OnKeyDown(0x7B));
}

// The first row fits; the second has one text too many and the third has texts that are too long.
// A refusal shows only in the log, because the stage goes on to the login sent state either way.
TEST_F(LoginStageTest, ASiteRequestBeyondWhatTheMessageHoldsIsRefused)
{
    const struct
    {
        int iTexts;
        int iLength;
        bool bRefused;
    } cases[] = {{7, 8, false}, {8, 4, true}, {7, 40, true}};
    for (const auto& c : cases)
    {
        // The stage before clears the right to connect as it goes.
        m_pStage.reset();
        // A log for each row, so that a refusal in one is not found again in the next.
        DebugLogFile log;
        CParameter::GetParameter().Clear();
        std::vector<GUtString> words{"5"};
        // Each text repeats a letter of its own, so the first one, made of a, can be looked for in
        // the log.
        for (int i = 0; i < c.iTexts; ++i)
            words.push_back(std::string((size_t)c.iLength, (char)('a' + i)).c_str());
        ASSERT_TRUE(StoreParameters((int)words.size(), words.data()));
        // Set again for each row, because a site login is allowed to connect only once.
        g_bCanConnect = TRUE;
        TCtLoginStage& stage = Build();
        Account()->OnFadeInFinished();
        stage.OnStubConnected(nullptr);
        ASSERT_EQ(TCtLoginStage::kStateLoginSent, stage.GetState());
        const bool bLogged = log.Text().find("longer than its message holds; not sent") != std::string::npos;
        EXPECT_EQ(c.bRefused, bLogged) << c.iTexts << "x" << c.iLength;
        EXPECT_EQ(std::string::npos, log.Text().find(std::string((size_t)c.iLength, 'a'))) << "no text is logged";
    }
}

TEST_F(LoginStageTest, EveryLoginResultHidesAHeldKeyboardWithANewOrder)
{
    TCtLoginStage& stage = Build();
    EXPECT_EQ(nullptr, stage.GetUiSystem()->GetSoftwareKeyBorad());
    // Without a keyboard the results go on as before.
    ToStateTwo();
    Result(1);
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());

    auto* pKeys = new TCtUiSoftwareKeyBorad(0, 0, 0, GUiColor(255, 0, 255), TRUE, TRUE, stage.GetUiSystem());
    stage.GetUiSystem()->SetSoftwareKeyBorad(pKeys);
    // Attaching registers the account window's two boxes with the keyboard, which the index
    // returned below confirms.
    Account()->AttachSoftwareKeyBorad(pKeys);
    EXPECT_EQ(pKeys, Account()->GetSoftwareKeyBorad());
    // The account box, then the password box, are its targets: the next box registered is the third.
    GUiEdit extra(0, 0, 10, 10, nullptr);
    EXPECT_EQ(2, pKeys->AddTargetEdit(&extra));
    // The order before any result is the first of the four that are compared at the end.
    std::vector<std::vector<char>> orders{pKeys->GetLetterOrder()};
    // Success comes last, because 1 and 3 return to idle and the next ToStateTwo can log in again,
    // while 0 moves on to waiting for the list.
    for (int iResult : {1, 3, 0})
    {
        SCOPED_TRACE(iResult);
        ToStateTwo();
        pKeys->Visible(TRUE, TRUE);
        // Makes sure that the keys really were showing, as the check after the result would
        // otherwise prove nothing.
        ASSERT_TRUE(pKeys->GetLetterKey(0)->IsVisible());
        Result(iResult);
        EXPECT_FALSE(pKeys->IsVisible());
        EXPECT_FALSE(pKeys->GetLetterKey(0)->IsVisible());
        orders.push_back(pKeys->GetLetterOrder());
    }
    // Four deals of 26 letters agree only by a fault.
    EXPECT_FALSE(orders[0] == orders[1] && orders[1] == orders[2] && orders[2] == orders[3]);
}
