// The game stage's keys, mouse and media hooks over recording screens, stand-ins of the player, the
// fighting and the chat, and the UI driver's recording key states.
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/Utility/GUtTimer.h"
#include "support/GameStageInputFixtures.h"
#include "support/PathFindFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
enum
{
    kShift = 0x10,
    kCtrl = 0x11,
    kAlt = 0x12,
    kEsc = 0x1B,
};

class StageInputTest : public GameStageInputFixture
{
};

// One key: its modifiers, down or up, and the hook's answer.
struct KeyPress
{
    int iKey;
    int iAnswer;
    std::vector<int> vHeld = {};
    bool bUp = false;
};

struct KeyScript
{
    const char* pName;
    std::function<void(StageInputTest&)> setUp;
    std::vector<KeyPress> presses;
    StageLog calls;
};
} // namespace

TEST_F(StageInputTest, KeyScriptsReachTheirScreensAndAnswerAsTheTableSays)
{
    auto chatFocus = [](StageInputTest& t) {
        t.Ui().m_Board.m_pInput = t.Ui().Get(TCTGAMEUISYSTEM_TALKBOARD);
        GUiSystem::Focus(t.Ui().m_Board.m_pInput);
    };
    auto closable = [](StageInputTest& t, int iId) {
        TCtUiBase* p = t.Ui().Get(iId);
        p->Visible(TRUE, TRUE);
        p->CanBeCloseByESC(true);
        p->Layer(3);
    };
    const KeyScript scripts[] = {
        {"F1 to F12 use the shortcut slots with the chat input focused",
         chatFocus,
         {{0x70, 1}, {0x7B, 1}},
         {"use slot 0", "use slot 11"}},
        {"PageDown and PageUp scroll the chat board", nullptr, {{0x22, 1}, {0x21, 1}},
         {"board page down", "board page up"}},
        {"Insert five times steps the board's height styles back to the first",
         nullptr,
         {{0x2D, 1}, {0x2D, 1}, {0x2D, 1}, {0x2D, 1}, {0x2D, 1}},
         {"board style 3", "board style 4", "board style 0", "board style 1", "board style 2"}},
        {"I with the chat input focused is taken and opens nothing", chatFocus, {{'I', 1}}, {}},
        {"a key with another view focused is left to it", [](StageInputTest& t) {
             GUiSystem::Focus(t.Ui().Get(TCTGAMEUISYSTEM_FASHION));
         },
         {{'I', 0}}, {}},
        {"an instant-message field and the guild bulletin keep their keys",
         [](StageInputTest& t) {
             auto& im = t.Screen<RecTextScreen<TCtUiIMBasicWin>>(TCTGAMEUISYSTEM_IMWIN_3);
             im.m_pInput = &im;
             GUiSystem::Focus(&im);
         },
         {{'K', 1}, {'K', 1, {kCtrl}}},
         {}},
        {"Esc with a focus clears it, and the next Esc opens the system menu",
         chatFocus,
         {{kEsc, 1}, {kEsc, 1}},
         {"open 29"}},
        {"Alt+End flips the own bars also with a focus",
         chatFocus,
         {{0x23, 1, {kAlt}}, {0x23, 1, {kAlt}}},
         {"own bars shown", "own bars hidden"}},
        {"Esc closes the top closable screen, the lower id on a tie, then the next, then the system menu",
         [=](StageInputTest& t) {
             closable(t, TCTGAMEUISYSTEM_FRIENDLIST);
             closable(t, TCTGAMEUISYSTEM_FASHION);
         },
         {{kEsc, 1}, {kEsc, 1}, {kEsc, 1}, {kEsc, 1}, {kEsc, 1, {}, true}},
         {"close 11", "close 52", "open 29", "close 29"}},
        {"a higher layer wins over a lower id",
         [=](StageInputTest& t) {
             closable(t, TCTGAMEUISYSTEM_FRIENDLIST);
             closable(t, TCTGAMEUISYSTEM_FASHION);
             t.Ui().Get(TCTGAMEUISYSTEM_FRIENDLIST)->Layer(5);
         },
         {{kEsc, 1}},
         {"close 52"}},
        {"Esc while aiming ends the aiming and closes nothing",
         [=](StageInputTest& t) {
             t.m_pMe->SetAimSkill(12);
             closable(t, TCTGAMEUISYSTEM_FASHION);
         },
         {{kEsc, 1}},
         {"aim skill 0"}},
        {"L without Alt switches the recruitment board and is not taken; with Alt the chat board",
         nullptr,
         {{'L', 0}, {'L', 0}, {'L', 1, {kAlt}}},
         {"open 93", "close 93"}},
        {"screen keys switch their screens", nullptr,
         {{'E', 1}, {'F', 1}, {'G', 1}, {'H', 1}, {'J', 1}, {'K', 1}, {'P', 1}, {'Y', 1}, {'M', 1}},
         {"open 11", "open 52", "open 15", "open 106", "open 113", "open 58", "open 65", "open 85", "open 79"}},
        {"O and Q show when hidden and close when shown", nullptr, {{'O', 1}, {'O', 1}, {'Q', 1}},
         {"open 57", "close 57", "open 77"}},
        {"I switches the backpack, Alt+M the small map, Alt+C the older-player search",
         nullptr,
         {{'I', 1}, {'M', 1, {kAlt}}, {'C', 1, {kAlt}}},
         {"backpack", "small map"}},
        {"C asks for the robot switch", nullptr, {{'C', 1}}, {"robot switch"}},
        {"Space and Shift show the ground item names until released", nullptr,
         {{0x20, 1}, {0x20, 1, {}, true}, {kShift, 1}, {kShift, 1, {}, true}},
         {"item names shown", "item names hidden", "item names shown", "item names hidden"}},
        {"B from 0 takes the first pose; in that pose B goes on", nullptr, {{'B', 1}, {'B', 0}},
         {"pose 40 2 0 1"}},
        {"V from 28 takes the first pose",
         [](StageInputTest& t) { t.m_pMe->TCtMe::ChangePoseState(28, 2, FALSE, TRUE); },
         {{'V', 1}},
         {"pose 37 2 0 1"}},
        {"N from 44 goes to 45",
         [](StageInputTest& t) { t.m_pMe->TCtMe::ChangePoseState(44, 2, FALSE, TRUE); },
         {{'N', 1}},
         {"pose 45 2 0 1"}},
        {"U switches the attack mode", nullptr, {{'U', 1}}, {"attack mode 1"}},
        {"Z without a limit-over state is taken and does nothing",
         [](StageInputTest& t) { t.m_pMe->GetAppearanceAttrObj()->m_iLimitOver = -1; }, {{'Z', 1}}, {}},
        {"Z shows the gauge, unfolds its form slots, then closes it",
         [](StageInputTest& t) { t.m_pMe->GetAppearanceAttrObj()->m_iLimitOver = 0; },
         {{'Z', 0}, {'Z', 0}, {'Z', 0}},
         {"open 99", "form slots", "close 99"}},
        {"digits 1 to 4 select the tab, Shift+1..3 the chat input, 0 and 5 go on", nullptr,
         {{'2', 1}, {'4', 1}, {'0', 0}, {'5', 0}, {'1', 1, {kShift}}, {'3', 1, {kShift}}, {'4', 1, {kShift}}},
         {"tab 1", "tab 3", "board channel 0", "board channel 2", "tab 3"}},
        {"Left and Right step the tab and still go on; a tab outside the bar is ignored", nullptr,
         {{0x27, 0}, {0x25, 0}, {0x25, 0}},
         {"tab 1", "tab 0"}},
        {"Ctrl with another key is not taken; Home, End and W go on", nullptr,
         {{'K', 0, {kCtrl}}, {0x24, 0}, {0x23, 0}, {'W', 0}, {'W', 0, {}, true}, {kEsc, 1, {}, true}},
         {}},
    };
    for (const KeyScript& s : scripts)
    {
        SCOPED_TRACE(s.pName);
        MakeStage();
        if (s.setUp)
            s.setUp(*this);
        Calls().clear();
        std::vector<int> answers;
        std::vector<int> expected;
        for (const KeyPress& p : s.presses)
        {
            for (int k : p.vHeld)
                Hold(k, true);
            answers.push_back(p.bUp ? m_pStage->OnKeyUp(p.iKey) : m_pStage->OnKeyDown(p.iKey));
            expected.push_back(p.iAnswer);
            ReleaseAll();
        }
        EXPECT_EQ(expected, answers);
        EXPECT_EQ(s.calls, Calls());
        if (std::string(s.pName).find("Alt+C") != std::string::npos)
            EXPECT_TRUE(Ui().Get(TCTGAMEUISYSTEM_SEARCH_OLDPLAYER)->IsVisible());
        if (std::string(s.pName).find("with Alt the chat board") != std::string::npos)
            EXPECT_TRUE(Ui().Get(TCTGAMEUISYSTEM_TALKBOARD)->IsVisible());
        if (std::string(s.pName).find("with a focus clears it") != std::string::npos)
            EXPECT_EQ(nullptr, GUiSystem::Focus());
        GUiSystem::Focus(nullptr);
        m_pStage.reset();
        delete m_pData->m_pGameUiSystem;
        m_pData->m_pGameUiSystem = nullptr;
    }
}

TEST_F(StageInputTest, TAndRCycleTheStatusWindowOnTheirPagesAndEscLeavesIt)
{
    MakeStage();
    auto* pStatus = dynamic_cast<TCtUiStatus*>(Ui().Get(TCTGAMEUISYSTEM_STATUSWINDOW));
    ASSERT_NE(nullptr, pStatus);
    struct Step
    {
        int iKey;
        bool bVisible, bPlayer, bSmall;
    } steps[] = {
        {'T', true, true, true},  {'T', true, true, false}, {'T', false, true, true},
        {'T', true, true, true},  {'T', true, true, false}, {'R', true, false, false},
        {kEsc, true, false, false}, {'R', false, false, true}, {'R', true, false, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.iKey);
        EXPECT_EQ(1, m_pStage->OnKeyDown(s.iKey));
        EXPECT_EQ(s.bVisible, pStatus->IsVisible() != FALSE);
        EXPECT_EQ(s.bPlayer, pStatus->IsPlayerPage());
        EXPECT_EQ(s.bSmall, pStatus->IsSmallMode());
    }
}

TEST_F(StageInputTest, WithoutAnOwnPlayerPoseAttackAndLimitKeysAreNotTaken)
{
    MakeStage(false);
    for (int iKey : {'B', 'N', 'V', 'U', 'Z'})
        EXPECT_EQ(0, m_pStage->OnKeyDown(iKey)) << iKey;
    // Esc still works on the screens.
    EXPECT_EQ(1, m_pStage->OnKeyDown(kEsc));
    EXPECT_EQ(StageLog({"open 29"}), Calls());
}

TEST_F(StageInputTest, HotKeysSendTheirSlotWithEmotionAndMotion)
{
    MakeStage();
    TCtEMHotKeySet& keys = m_pData->m_EMHotKey;
    for (int i = 0; i < TCtEMHotKeySet::KEY_COUNT; ++i)
    {
        keys.SetPoseID(i, 100 + i);
        keys.SetBubble(i, 40 + i);
        keys.SetPhrase(i, GUtString("p") + GUtString(i));
    }
    RecordingChatHost& host = m_Factory.m_ChatHost;
    const struct
    {
        const char* pName;
        int iHeld;
        int iKey;
        int iAnswer;
        int iSlot; // -1: nothing sent
    } cases[] = {
        {"Alt+3 sends slot 3", kAlt, '3', 1, 3},
        {"Ctrl+3 sends slot 13", kCtrl, '3', 1, 13},
        {"Alt+Space is taken and sends nothing", kAlt, 0x20, 1, -1},
        {"3 alone is not taken", 0, '3', 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        host.m_Sent.clear();
        m_Factory.m_pChat->UpdateSendTimers(100);
        if (c.iHeld)
            Hold(c.iHeld, true);
        EXPECT_EQ(c.iAnswer, keys.OnHotKey(c.iKey));
        ReleaseAll();
        if (c.iSlot < 0)
        {
            EXPECT_TRUE(host.SentOf(566).empty());
            continue;
        }
        ASSERT_EQ(1u, host.SentOf(566).size());
        const std::string sPhrase = "p" + std::to_string(c.iSlot);
        EXPECT_EQ(BitPacker()
                      .PutTypeID(566)
                      .PutString(sPhrase.c_str())
                      .Put(5, 32)
                      .Put(40 + c.iSlot, 8)
                      .Put(100 + c.iSlot, 8)
                      .LinkPayload(),
                  host.SentOf(566)[0]);
    }

    // Through the stage: Ctrl+3 and Alt+3 are taken and sent.
    host.m_Sent.clear();
    m_Factory.m_pChat->UpdateSendTimers(100);
    Hold(kCtrl, true);
    EXPECT_EQ(1, m_pStage->OnKeyDown('3'));
    ReleaseAll();
    EXPECT_EQ(1u, host.SentOf(566).size());
}

TEST_F(StageInputTest, HotKeysWithoutAStageOrChatSendNothing)
{
    TCtEMHotKeySet keys;
    Hold(kAlt, true);
    EXPECT_EQ(0, keys.OnHotKey('3'));
}

TEST_F(StageInputTest, ScreenshotsAreNamedByTheLocalTimeAndNeverOverwritten)
{
    TempFolder folder(true);
    MakeStage();
    m_Clock.SetCalendarTime(GUtMakeTime(2025, 3, 1, 9, 5, 7));
    Hold(kCtrl, true);
    EXPECT_EQ(1, m_pStage->OnKeyDown('P'));
    EXPECT_EQ(1, m_pStage->OnKeyDown('P'));
    ReleaseAll();
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Screenshot"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Screenshot/qm_202531_957.bmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Screenshot/qm_202531_957_1.bmp"));
    EXPECT_EQ(StageLog({"message 3 take a picture! Screenshot\\qm_202531_957.bmp",
                        "message 3 take a picture! Screenshot\\qm_202531_957_1.bmp"}),
              Calls());

    // The folder exists already; the last second of a year, every field two digits.
    Calls().clear();
    m_Clock.SetCalendarTime(GUtMakeTime(2025, 12, 31, 23, 59, 59));
    Hold(kCtrl, true);
    EXPECT_EQ(1, m_pStage->OnKeyDown('P'));
    ReleaseAll();
    EXPECT_EQ(StageLog({"message 3 take a picture! Screenshot\\qm_20251231_235959.bmp"}), Calls());
}

TEST_F(StageInputTest, AScreenshotThatCannotBeSavedSaysSo)
{
    TempFolder folder(true);
    MakeStage();
    m_Clock.SetCalendarTime(GUtMakeTime(2025, 1, 11, 10, 0, 0));
    // A file where the folder belongs: nothing can be written below it.
    qmtest::WriteFileBytes(folder / "Screenshot", "x");
    Hold(kCtrl, true);
    EXPECT_EQ(1, m_pStage->OnKeyDown('P'));
    ReleaseAll();
    EXPECT_EQ(StageLog({"message 3 take a picture Failure! Screenshot\\qm_2025111_1000.bmp"}), Calls());
}

TEST_F(StageInputTest, MouseEventsBeforeReadyReachNothingAndTheMediaEventReachesThePlayerScreen)
{
    MakeStage();
    class Viewer : public TCtCityViewer
    {
      public:
        BOOL IsShown() override { return TRUE; }
        int OnLMouseUp(int x, int y) override
        {
            StageCalls().push_back("city up " + std::to_string(x) + "," + std::to_string(y));
            return 1;
        }
    };
    m_pStage->SetCityViewer(new Viewer());
    const GUiEvent up(GUIEVENT_L_MOUSE_UP, 30, 40);
    m_pStage->SetClientReady(FALSE);
    EXPECT_EQ(0, m_pStage->OnLUp(up));
    EXPECT_EQ(0, m_pStage->OnMouseWheel(GUiEvent(GUIEVENT_MOUSE_WHEEL, 1, 2, 0, 120)));
    EXPECT_TRUE(Calls().empty());
    m_pStage->SetClientReady(TRUE);
    EXPECT_EQ(0, m_pStage->OnLUp(up));
    EXPECT_EQ(StageLog({"city up 30,40"}), Calls());

    Calls().clear();
    m_pStage->OnMediaEvent();
    EXPECT_EQ(StageLog({"media events"}), Calls());
}
