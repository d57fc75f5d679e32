// The window driver fed by the window layer: messages made by the test, and end to end from events
// pushed into SDL's queue under its dummy video driver.
#include "KLib/UI/GUiWin32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/PfMessageQueue.h"
#include "Platform/PfSdlWindow.h"
#include "Platform/PfSettings.h"
#include "Platform/PfWindow.h"
#include "KLib/Utility/GUtRun.h"
#include "support/FakeClock.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
// Set only where the SDL header is found; without it the end-to-end tests at the bottom are left
// out and the rest still builds.
#define QM_TEST_SDL 1
#endif

namespace
{
// The driver's callbacks are plain functions without a context pointer, so they all write to this
// one list. Each call adds one string, which lets a test compare the order, the arguments and the
// absence of calls in a single step. It has to be cleared before each sequence that is compared.
std::vector<std::string> s_Log;

void Note(const std::string& s) { s_Log.push_back(s); }
void OnKey(int k, int d) { Note("key " + std::to_string(k) + (d ? " down" : " up")); }
void OnChar(uint16_t c) { Note("char " + std::to_string(c)); }
void LDown(int x, int y) { Note("ldown " + std::to_string(x) + "," + std::to_string(y)); }
void LDrag(int x, int y) { Note("ldrag " + std::to_string(x) + "," + std::to_string(y)); }
void LUp(int x, int y) { Note("lup " + std::to_string(x) + "," + std::to_string(y)); }
void LDouble(int x, int y) { Note("ldbl " + std::to_string(x) + "," + std::to_string(y)); }
void RDown(int x, int y) { Note("rdown " + std::to_string(x) + "," + std::to_string(y)); }
void RDrag(int x, int y) { Note("rdrag " + std::to_string(x) + "," + std::to_string(y)); }
void RUp(int x, int y) { Note("rup " + std::to_string(x) + "," + std::to_string(y)); }
void MDown(int x, int y) { Note("mdown " + std::to_string(x) + "," + std::to_string(y)); }
void MUp(int x, int y) { Note("mup " + std::to_string(x) + "," + std::to_string(y)); }
void Wheel(int x, int y, int d) { Note("wheel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(d)); }
void OnClose() { Note("close"); }
void OnResume() { Note("resume"); }
void OnLang() { Note("lang"); }
void OnMedia() { Note("media"); }
void OnSetCursor() { Note("setcursor"); }
// The two hooks answer with different values, 0 and 2, so the result of a message tells which one
// decided. Only this one leaves a line in the log.
int HookZero(void*, uint32_t m, uintptr_t, intptr_t)
{
    Note("hook " + std::to_string(m));
    return 0;
}
int HookTwo(void*, uint32_t, uintptr_t, intptr_t) { return 2; }

using TestDriver = GUiWin32;

std::vector<int> s_Ticks;
void OnTick(int n) { s_Ticks.push_back(n); }
// Posts the quit message from inside the tick, because the run loop would otherwise not return to
// the test.
void OnTickThenQuit(int n)
{
    s_Ticks.push_back(n);
    Pf::GetThreadMessageQueue().PostQuit(0);
}

// Packs a position as a mouse message carries it: x in the low 16 bits, y in the next 16. The
// masks keep negative values in their own half, so (-3, -4) becomes 0xFFFCFFFD and the driver has
// to read each half as signed.
intptr_t Point(int x, int y) { return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFF) | ((static_cast<uint32_t>(y) & 0xFFFF) << 16)); }

class GUiWin32Test : public testing::Test
{
protected:
    void SetUp() override
    {
        auto p = std::make_unique<Pf::RecordingWindowSystem>();
        // The window system is about to be handed over, so a plain pointer is kept for looking at
        // what it records. It is valid until TearDown replaces the system.
        m_pRec = p.get();
        Pf::SetWindowSystem(std::move(p));
        m_hWnd = m_pRec->CreateMainWindow("t", 800, 600, nullptr);
        m_pDriver = std::make_unique<TestDriver>(m_hWnd);
        Install(*m_pDriver);
        s_Log.clear();
    }
    void TearDown() override
    {
        // The driver must go before the window system, because its destructor still calls it to
        // restore the double-click time.
        m_pDriver.reset();
        Pf::SetWindowSystem(nullptr);
        // These counters are static and outlive the driver. A button left down by one test would
        // turn the next test's moves into drags.
        GUiDriver::ms_iLeftDown = GUiDriver::ms_iRightDown = GUiDriver::ms_iMiddleDown = GUiDriver::ms_iAnyDown = 0;
    }
public:
    // Static and public so that the SDL fixture below can give its driver the same callbacks.
    static void Install(GUiWin32& d)
    {
        d.SetMouseCallbacks(0, LDown, LDrag, LUp, LDouble, nullptr);
        d.SetMouseCallbacks(1, RDown, RDrag, RUp, nullptr, nullptr);
        // The middle button has no drag callback, so moving with it held logs nothing. The wheel
        // callback is registered together with this button.
        d.SetMouseCallbacks(2, MDown, nullptr, MUp, nullptr, Wheel);
        d.SetCharCallback(OnChar);
        d.SetInputLangCallback(OnLang);
        d.SetCloseCallback(OnClose);
        d.SetResumeCallback(OnResume);
        d.SetMediaEventCallback(OnMedia);
        d.SetCursorMessageCallback(OnSetCursor);
        for (int k : {8, 13, 32, 65})
            d.SetKeyCallback(k, OnKey, FALSE);
        // The last argument decides whether a held key is reported again. It is TRUE for the
        // paging and arrow keys and FALSE for the keys above, so a held space is reported once.
        for (int k : {33, 34, 37, 38, 39, 40})
            d.SetKeyCallback(k, OnKey, TRUE);
    }
    // Calls the driver directly, past the message queue, so the return value can be checked.
    int Send(uint32_t m, uintptr_t w = 0, intptr_t l = 0) { return m_pDriver->HandleMessage(m_hWnd, m, w, l); }

public:
    Pf::RecordingWindowSystem* m_pRec = nullptr;
    void* m_hWnd = nullptr;
    std::unique_ptr<TestDriver> m_pDriver;
};

TEST_F(GUiWin32Test, NameHandleAndKeyTable)
{
    EXPECT_STREQ(m_pDriver->Name(), "WIN32");
    EXPECT_EQ(m_pDriver->WindowHandle(), m_hWnd);
    EXPECT_EQ(Send(Pf::WM_KEYDOWN, 'A'), 0);
    EXPECT_EQ(m_pDriver->IsKeyDown('A'), 1);
    // 65 + 256 = 321, and 321 modulo 256 is 65 again.
    EXPECT_EQ(m_pDriver->IsKeyDown('A' + 256), 1) << "codes are taken modulo 256";
    // A code past the table reaches the entry of its low byte, never outside the table.
    Send(Pf::WM_KEYDOWN, 0x10D);
    Send(Pf::WM_KEYDOWN, 'Z');
    EXPECT_EQ(m_pDriver->IsKeyDown('Z'), 0) << "a key without a callback reads as up";
    // Losing the focus clears the key table without calling the callbacks: the expected log has no
    // "key 65 up" between the two presses. The second press is then reported as a new one,
    // although this key does not repeat.
    Send(Pf::WM_KILLFOCUS);
    EXPECT_EQ(m_pDriver->IsKeyDown('A'), 0);
    Send(Pf::WM_KEYDOWN, 'A');
    Send(Pf::WM_KEYUP, 'A');
    EXPECT_EQ(s_Log, (std::vector<std::string>{"key 65 down", "key 13 down", "key 65 down", "key 65 up"}));
}

// The tick rides the main loop's slot 4 on the installable clock: whole periods passed, capped.
TEST_F(GUiWin32Test, TickIsRunSlotFourWithWholeStepsUpToTheMaximum)
{
    FakeClock clock;
    MeasureFastCounter(clock, 3000000000.0, 3000000000.0);
    s_Ticks.clear();
    m_pDriver->SetTickCallback(30.0f, OnTick, 3);
    // The slot belongs to the global run object, so what is set here stays after the test unless
    // it is undone at the end.
    _GUtRunTimer& slot = *g_GUtRun.GetTimer(4);
    // The main loop's slot started on another clock: the fake one is moved up to that start and the
    // fast clocks restart on it.
    clock.Advance(-static_cast<double>(slot.GetClock().GetElapsedTime()));
    g_GUtRun.ResetFastTimers();
    EXPECT_FLOAT_EQ(slot.GetRate(), 30.0f);
    EXPECT_EQ(slot.GetMaxSteps(), 3);
    EXPECT_EQ(slot.GetCallback(), &OnTick);
    EXPECT_TRUE(slot.IsActive());
    // No other slot may have received the callback.
    for (int i = 0; i < 8; ++i)
        if (i != 4)
            EXPECT_NE(g_GUtRun.GetTimer(i)->GetCallback(), &OnTick) << i;

    const double dPeriod = 1.0 / 30.0;
    // The first step re-bases the slot on the fake clock; from then on the rhythm is the period's.
    const struct
    {
        // The remainder of a step carries over. After 1.01 periods about 0.01 is left, half a
        // period more is not enough, and 1.6 more makes about 2.11, so two steps are due. Half a
        // second is 15 periods and is cut to 3; the zero step after it shows that the other 12 are
        // not made up later.
        double dSeconds;
        std::vector<int> expected;
    } steps[] = {
        {5.0, {3}},                // long start-up: the maximum
        {dPeriod * 1.01, {1}},     // one period
        {dPeriod * 0.5, {}},       // not yet due
        {dPeriod * 1.6, {2}},      // two whole periods since the last
        {0.5, {3}},                // a stall: capped, the rest dropped
        {0.0, {}},                 // nothing passed
    };
    bool bFirst = true;
    for (const auto& s : steps)
    {
        s_Ticks.clear();
        clock.Advance(s.dSeconds);
        slot.Step();
        EXPECT_EQ(s_Ticks, s.expected) << s.dSeconds;
        if (!bFirst)
            continue;
        bFirst = false;
        // The re-base leaves the next step somewhere within a period: walk up to it, so the rhythm
        // below starts on a step.
        s_Ticks.clear();
        // Moves in thousandths of a period. The limit of 2000 is two whole periods, so a slot that
        // never fires ends in a failed check and not in an endless loop.
        for (int i = 0; i < 2000 && s_Ticks.empty(); ++i)
        {
            clock.Advance(dPeriod / 1000.0);
            slot.Step();
        }
        // The remaining steps count from this point, so the test stops here if it was not reached.
        ASSERT_EQ(s_Ticks, std::vector<int>{1});
    }

    // The run loop pumps the window's events, then steps the slot.
    m_pDriver->SetTickCallback(30.0f, OnTickThenQuit, 3);
    s_Ticks.clear();
    clock.Advance(5.0);
    g_GUtRun.Run();
    EXPECT_EQ(s_Ticks, std::vector<int>{3});

    // Takes the callback out of the global slot and switches it off; otherwise a later run loop in
    // the same process would still call it and quit.
    g_GUtRun.SetTimer(4, 30.0f, nullptr, 3);
    g_GUtRun.EnableTimer(FALSE, 4);
}

TEST_F(GUiWin32Test, MessagesAndTheirResults)
{
    struct Case
    {
        // A result of 0 means the driver has dealt with the message, and 1 that it has not claimed
        // it, even where a callback ran, as for WM_CLOSE. The pairs with the same message show
        // that the parameter decides: power event 7 calls the resume callback and 4 does not,
        // character 17 is swallowed without a call and 0xA4 arrives as 164.
        uint32_t uMessage;
        uintptr_t wParam;
        int iResult;
        std::vector<std::string> log;
    } const aCases[] = {
        {Pf::WM_CLOSE, 0, 1, {"close"}},
        {Pf::WM_SETCURSOR, 0, 0, {"setcursor"}},
        {Pf::WM_INPUTLANGCHANGEREQUEST, 0, 1, {"lang"}},
        {Pf::WM_POWERBROADCAST, 7, 1, {"resume"}},
        {Pf::WM_POWERBROADCAST, 4, 1, {}},
        {0x87D2, 0, 1, {"media"}},
        {Pf::WM_SYSCOMMAND, 0xF100, 0, {}},
        {Pf::WM_SYSCOMMAND, 0xF060, 1, {}},
        {Pf::WM_CHAR, 17, 0, {}},
        {Pf::WM_CHAR, 0xA4, 0, {"char 164"}},
        {Pf::WM_NULL, 0, 1, {}},
    };
    for (const Case& c : aCases)
    {
        s_Log.clear();
        EXPECT_EQ(Send(c.uMessage, c.wParam), c.iResult) << c.uMessage;
        EXPECT_EQ(s_Log, c.log) << c.uMessage;
    }
    // Hooks run after the driver and their answer stands.
    m_pDriver->AddMessageHook(Pf::WM_CLOSE, 1, HookZero);
    m_pDriver->AddMessageHook(Pf::WM_CLOSE, 1, HookTwo);
    s_Log.clear();
    // The driver's own callback runs first, then the hook that was added first, and its 0 replaces
    // the driver's 1. The second hook's 2 does not override it.
    EXPECT_EQ(Send(Pf::WM_CLOSE), 0);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"close", "hook 16"}));
    // With the first hook switched off, the second one's answer becomes the result.
    m_pDriver->EnableMessageHook(Pf::WM_CLOSE, 0);
    EXPECT_EQ(Send(Pf::WM_CLOSE), 2);
    // Without a character callback a character is still swallowed.
    m_pDriver->SetCharCallback(nullptr);
    s_Log.clear();
    EXPECT_EQ(Send(Pf::WM_CHAR, 'a'), 0);
    EXPECT_TRUE(s_Log.empty());
}

TEST_F(GUiWin32Test, PasteIsOneLineWithoutControlBytes)
{
    struct Case
    {
        // The paste ends at the first carriage return or line feed, so nothing after it is
        // delivered. Tab and escape are left out but the text goes on. Byte 0xA4 is -92 as a
        // signed char and becomes 65536 - 92 = 65444, unlike the typed 0xA4, which arrives as 164.
        // The literal is split before "c" because c is a hexadecimal digit and would be read as
        // part of the escape.
        const char* pClipboard;
        std::vector<std::string> log;
    } const aCases[] = {
        {"abc", {"char 97", "char 98", "char 99"}},
        {"ab\r/EXE x", {"char 97", "char 98"}},
        {"a\nb", {"char 97"}},
        {"a\tb\x1b" "c", {"char 97", "char 98", "char 99"}},
        {"\xA4\xA4", {"char 65444", "char 65444"}}, // bytes above 0x7F arrive sign-extended
    };
    for (const Case& c : aCases)
    {
        m_pRec->SetClipboardText(c.pClipboard);
        s_Log.clear();
        // Character 22 is what Ctrl+V produces. It starts the paste and is not passed on itself.
        EXPECT_EQ(Send(Pf::WM_CHAR, 22), 0);
        EXPECT_EQ(s_Log, c.log) << c.pClipboard;
    }
    // Without a clipboard the character is still taken but yields nothing.
    m_pRec->bHasClipboard = false;
    s_Log.clear();
    Send(Pf::WM_CHAR, 22);
    EXPECT_TRUE(s_Log.empty());
}

TEST_F(GUiWin32Test, ButtonsCaptureAndDragWhileAnyIsHeld)
{
    Send(Pf::WM_LBUTTONDOWN, 0, Point(1, 2));
    EXPECT_EQ(m_pRec->pCapture, m_hWnd);
    Send(Pf::WM_RBUTTONDOWN, 0, Point(1, 2));
    // With two buttons held a single move calls both drag callbacks, the left one first.
    Send(Pf::WM_MOUSEMOVE, 0, Point(5, 6));
    // Capture is released with the first button that goes up, although the right one is still
    // held; its drag goes on without capture.
    Send(Pf::WM_LBUTTONUP, 0, Point(5, 6));
    EXPECT_EQ(m_pRec->pCapture, nullptr);
    Send(Pf::WM_MOUSEMOVE, 0, Point(7, 8));
    Send(Pf::WM_RBUTTONUP, 0, Point(7, 8));
    Send(Pf::WM_MOUSEMOVE, 0, Point(9, 9));
    // A double click has its own callback and does not count as a press: no "ldown" is logged, and
    // the next move makes no left drag.
    Send(Pf::WM_LBUTTONDBLCLK, 0, Point(9, 9));
    Send(Pf::WM_MBUTTONDOWN, 0, Point(-3, -4));
    Send(Pf::WM_MOUSEMOVE, 0, Point(10, 10));
    Send(Pf::WM_MBUTTONUP, 0, Point(10, 10));
    EXPECT_EQ(s_Log, (std::vector<std::string>{"ldown 1,2", "rdown 1,2", "ldrag 5,6", "rdrag 5,6", "lup 5,6",
                                               "rdrag 7,8", "rup 7,8", "ldbl 9,9", "mdown -3,-4", "mup 10,10"}));
    EXPECT_EQ(GUiDriver::ms_iAnyDown, 0);
    // The invalid button index is ignored.
    m_pDriver->SetMouseCallbacks(3, LDown, LDown, LDown, LDown, nullptr);
}

TEST_F(GUiWin32Test, MovesBackToThePreviousPositionAreDelivered)
{
    Send(Pf::WM_LBUTTONDOWN, 0, Point(0, 0));
    // Only a move to the position just reported is dropped. The third move returns to an older
    // position and must arrive; the fourth repeats the third and must not.
    const int aMoves[][2] = {{10, 10}, {20, 20}, {10, 10}, {10, 10}, {-5, 3}};
    for (const auto& m : aMoves)
        Send(Pf::WM_MOUSEMOVE, 0, Point(m[0], m[1]));
    EXPECT_EQ(s_Log, (std::vector<std::string>{"ldown 0,0", "ldrag 10,10", "ldrag 20,20", "ldrag 10,10", "ldrag -5,3"}));
    int x = 0, y = 0;
    m_pDriver->CursorPosition(&x, &y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 3);
    // Either pointer may be null when the caller does not need that value.
    m_pDriver->CursorPosition(nullptr, nullptr);
}

TEST_F(GUiWin32Test, WheelInScreenCoordinatesInsideTheWindow)
{
    m_pRec->rect = Pf::WindowRect{100, 50, 900, 650};
    struct Case
    {
        // The wheel message carries screen coordinates, so the window's corner is taken off: (110
        // - 100, 60 - 50) = (10, 10). The right and bottom edges still count as inside, hence
        // (900, 650) arrives as (800, 600). The turn is divided by 120, and a half turn of 60 is
        // still delivered, as 0.
        int iScreenX, iScreenY;
        int iTurn;
        std::vector<std::string> log;
    } const aCases[] = {
        {110, 60, 120, {"wheel 10,10 1"}},      {110, 60, -240, {"wheel 10,10 -2"}},
        {110, 60, 60, {"wheel 10,10 0"}},       {900, 650, 120, {"wheel 800,600 1"}},
        {901, 60, 120, {}},                     {99, 60, 120, {}},
    };
    for (const Case& c : aCases)
    {
        s_Log.clear();
        // The turn sits in the upper half of the parameter. Going through 16 bits first keeps a
        // negative turn from filling the bits above: -240 is stored as 0xFF10.
        const uintptr_t w = static_cast<uintptr_t>(static_cast<uint16_t>(c.iTurn)) << 16;
        Send(Pf::WM_MOUSEWHEEL, w, Point(c.iScreenX, c.iScreenY));
        EXPECT_EQ(s_Log, c.log) << c.iScreenX << "," << c.iScreenY << " " << c.iTurn;
    }
    // Without the window's rectangle the position cannot be converted, so the turn is dropped.
    m_pRec->bHasWindowRect = false;
    s_Log.clear();
    Send(Pf::WM_MOUSEWHEEL, 120u << 16, Point(110, 60));
    EXPECT_TRUE(s_Log.empty());
}

TEST_F(GUiWin32Test, DoubleClickTimeIsRestoredWhenTheDriverGoes)
{
    m_pRec->uDoubleClickTime = 500;
    m_pDriver->SetDoubleClickTime(200);
    // The second call must not save 200 as the value to restore; the first saved value, 500, is
    // the one that comes back.
    m_pDriver->SetDoubleClickTime(300);
    EXPECT_EQ(m_pRec->uDoubleClickTime, 300u);
    m_pDriver.reset();
    EXPECT_EQ(m_pRec->uDoubleClickTime, 500u);
}

#ifdef QM_TEST_SDL
// Bridges the queue's plain function pointer to the driver, which arrives as the context given to
// SetDispatcher. The driver's result is dropped, so the SDL tests check only the log.
void Dispatch(const Pf::Message& m, void* p)
{
    static_cast<GUiWin32*>(p)->HandleMessage(m.hWnd, m.uMessage, m.wParam, m.lParam);
}

// The window layer's SDL window under the dummy driver, its messages run through the driver.
class GUiWin32Sdl : public testing::Test
{
protected:
    void SetUp() override
    {
        // SDL reads this variable when its video part starts, so it must be set before the window
        // system is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Pf::SetWindowSystem(Pf::CreateSdlWindowSystem());
        std::string sWhy;
        m_hWnd = Pf::GetWindowSystem().CreateMainWindow("t", 320, 240, &sWhy);
        ASSERT_NE(m_hWnd, nullptr) << sWhy;
        m_pDriver = std::make_unique<TestDriver>(m_hWnd);
        GUiWin32Test::Install(*m_pDriver);
        Pf::GetThreadMessageQueue().SetDispatcher(Dispatch, m_pDriver.get());
        // Creating the window may queue messages of its own. They are run through the driver now
        // and their log entries dropped, so that each test starts with an empty log.
        Run();
        s_Log.clear();
    }
    void TearDown() override
    {
        // The dispatcher holds a plain pointer to the driver, so it is removed before the driver
        // is destroyed.
        Pf::GetThreadMessageQueue().SetDispatcher(nullptr, nullptr);
        m_pDriver.reset();
        Pf::SetWindowSystem(nullptr);
        unsetenv("SDL_VIDEODRIVER");
        GUiDriver::ms_iLeftDown = GUiDriver::ms_iRightDown = GUiDriver::ms_iMiddleDown = GUiDriver::ms_iAnyDown = 0;
    }
    // Works in two stages: the pump turns SDL's events into messages, then the loop takes each one
    // off the queue and hands it to the driver. The true argument removes the message; without it
    // the same one would be seen forever. Tests push a whole sequence first and call this once.
    void Run()
    {
        Pf::GetWindowSystem().PumpEvents();
        Pf::Message m;
        while (Pf::GetThreadMessageQueue().Peek(m, true))
            Pf::GetThreadMessageQueue().Dispatch(m);
    }
    // Only the scancode is filled in, so the window layer has to work out the key code from it:
    // the left arrow becomes 37.
    static void Key(SDL_Scancode c, bool bDown, bool bRepeat = false)
    {
        SDL_Event e{};
        e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.repeat = bRepeat;
        e.key.keysym.scancode = c;
        SDL_PushEvent(&e);
    }
    static void Button(uint8_t b, bool bDown, int x, int y)
    {
        SDL_Event e{};
        e.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = b;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void Move(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void* m_hWnd = nullptr;
    std::unique_ptr<TestDriver> m_pDriver;
};

TEST_F(GUiWin32Sdl, HeldArrowRepeatsHeldSpaceDoesNot)
{
    // Both keys get the same press, two repeats and release. Three presses are logged for the
    // arrow and one for the space, as their callbacks were registered.
    for (SDL_Scancode c : {SDL_SCANCODE_LEFT, SDL_SCANCODE_SPACE})
    {
        Key(c, true);
        Key(c, true, true);
        Key(c, true, true);
        Key(c, false);
    }
    Run();
    EXPECT_EQ(s_Log, (std::vector<std::string>{"key 37 down", "key 37 down", "key 37 down", "key 37 up",
                                               "key 32 down", "key 32 up"}));
}

TEST_F(GUiWin32Sdl, TextAndControlCharacters)
{
    // The setting is shared by the whole process, so the old value is kept. It is put back only
    // after Run, because the text is converted there.
    const std::string sPage = Pf::GetSetting("CODEPAGE", "");
    Pf::SetSetting("CODEPAGE", "936");
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xE4\xB8\xAD"); // D6 D0 in the system page, lead byte first
    SDL_PushEvent(&e);
    // No text event is pushed for this key, yet a character 8 has to follow the key press, so it
    // comes from the key event itself.
    Key(SDL_SCANCODE_BACKSPACE, true);
    Run();
    Pf::SetSetting("CODEPAGE", sPage);
    EXPECT_EQ(s_Log, (std::vector<std::string>{"char 214", "char 208", "key 8 down", "char 8"}));
}

TEST_F(GUiWin32Sdl, MovesAndHeldButtonsEndToEnd)
{
    Button(SDL_BUTTON_LEFT, true, 0, 0);
    Button(SDL_BUTTON_RIGHT, true, 0, 0);
    Move(10, 10);
    Move(20, 20);
    Move(10, 10);
    // From here only the right button is held, so the last move gives one drag and not two.
    Button(SDL_BUTTON_LEFT, false, 10, 10);
    Move(30, 30);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Half a notch becomes a turn of 0 but must still arrive. The position has to survive the way
    // into screen coordinates and back, so it is reported as (30, 30) again.
    e.wheel.preciseY = 0.5f;
    e.wheel.mouseX = 30;
    e.wheel.mouseY = 30;
    SDL_PushEvent(&e);
    Run();
    EXPECT_EQ(s_Log, (std::vector<std::string>{"ldown 0,0", "rdown 0,0", "ldrag 10,10", "rdrag 10,10", "ldrag 20,20",
                                               "rdrag 20,20", "ldrag 10,10", "rdrag 10,10", "lup 10,10",
                                               "rdrag 30,30", "wheel 30,30 0"}));
}
#endif
} // namespace
