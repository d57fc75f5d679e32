// The SDL window system under SDL's dummy video driver, fed with events pushed into SDL's own queue as
// the system would send them; the clipboard and cursor cases run again under a virtual X display.
#include "Platform/PfSdlWindow.h"

#include "Platform/PfCursorFile.h"
#include "Platform/PfGlDevice.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfSdl.h"
#include "Platform/PfNamedLock.h"
#include "Platform/PfSdlInput.h"
#include "Platform/PfSettings.h"
#include "Platform/PfX11Watch.h"
#include "support/CursorFixtures.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#if __has_include(<SDL.h>)
#include <SDL.h>
#include <SDL_syswm.h>
#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
// Defined just where Xlib's headers exist, since the test at the end talks to the display
// directly.
#define QM_TEST_X11 1
#endif

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Takes all messages off this thread's queue, in order. The queue outlives each test, so the
// fixture also calls this to throw leftovers away.
std::vector<Pf::Message> Drain()
{
    std::vector<Pf::Message> a;
    Pf::Message m;
    while (Pf::GetThreadMessageQueue().Peek(m, true))
        a.push_back(m);
    return a;
}

// SDL_PushEvent answers 1 when the event was queued, 0 when a filter dropped it and a negative
// number on failure. The assertion leaves just this helper, so the calling test goes on after a
// failed push.
void Push(SDL_Event e)
{
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The modifiers travel in the event itself, so a test can send Ctrl+V without pressing Ctrl first.
// The window id stays 0 here and in the other builders, and the pump takes such events as its own
// window's.
SDL_Event KeyEvent(SDL_Scancode code, bool bDown, bool bRepeat = false, uint16_t uMod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = bRepeat ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = uMod;
    return e;
}

SDL_Event ButtonEvent(uint8_t uButton, bool bDown, int iX, int iY)
{
    SDL_Event e{};
    e.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = uButton;
    e.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = iX;
    e.button.y = iY;
    return e;
}

// data1 and data2 stay 0; a test that needs them, as for a move, fills them in afterwards.
SDL_Event WindowEvent(uint8_t uWhat)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = uWhat;
    return e;
}

// Coordinates are packed as 16-bit halves and must be read back signed: x = -5 travels as 0xFFFB,
// which would otherwise come out as 65531.
int16_t LowWord(intptr_t l) { return static_cast<int16_t>(static_cast<uint32_t>(l) & 0xFFFF); }
int16_t HighWord(intptr_t l) { return static_cast<int16_t>((static_cast<uint32_t>(l) >> 16) & 0xFFFF); }

// A window of the dummy driver (or of the display when bReal), its start-up events already pumped away.
class PfSdlWindow : public testing::Test
{
  protected:
    // The driver is chosen through the environment, which SDL reads when its video starts, so it
    // must be set before the window system is created. A failed assertion here ends Open alone.
    void Open(bool bReal)
    {
        if (!bReal)
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_pSystem = Pf::CreateSdlWindowSystem();
        ASSERT_NE(m_pSystem, nullptr);
        std::string sWhy;
        m_hWnd = m_pSystem->CreateMainWindow("test", 320, 240, &sWhy);
        ASSERT_NE(m_hWnd, nullptr) << sWhy;
        // Creating the window may queue events of its own. They are translated and dropped here,
        // so that the message counts in the tests start from nothing.
        m_pSystem->PumpEvents();
        Drain();
    }
    void SetUp() override { Open(false); }
    // Runs even when SetUp skipped the test, hence the check for a system that was not made. The
    // window goes before its system, and the last Drain keeps late messages out of the next test.
    void TearDown() override
    {
        if (m_pSystem)
            m_pSystem->DestroyMainWindow();
        m_pSystem.reset();
        unsetenv("SDL_VIDEODRIVER");
        Drain();
    }
    // One full round: SDL's queue is translated into messages on the thread's queue, and those are
    // handed back. PumpEvents alone leaves them queued, which the double-click test makes use of.
    std::vector<Pf::Message> Pump()
    {
        m_pSystem->PumpEvents();
        return Drain();
    }

    std::unique_ptr<Pf::WindowSystem> m_pSystem;
    // The handle the messages carry; Pf::SdlWindowOf turns it into SDL's own window.
    void* m_hWnd = nullptr;
};

// The table covers the places where a plain offset would go wrong: SDL puts 0 after 9, left and
// right Shift, Ctrl and Alt share one virtual key while the two GUI keys do not, and keypad Enter
// equals the main one. 0x1000 lies beyond SDL's 512 scan codes and must give 0 rather than index a
// table out of its bounds.
TEST(PfSdlWindowKeys, ScanCodesMapToVirtualKeys)
{
    struct Case
    {
        uint32_t uScan;
        uint8_t uVk;
    } const aCases[] = {
        {SDL_SCANCODE_A, 'A'},          {SDL_SCANCODE_Z, 'Z'},          {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_0, '0'},          {SDL_SCANCODE_RETURN, 0x0D},    {SDL_SCANCODE_ESCAPE, 0x1B},
        {SDL_SCANCODE_BACKSPACE, 0x08}, {SDL_SCANCODE_TAB, 0x09},       {SDL_SCANCODE_SPACE, 0x20},
        {SDL_SCANCODE_SEMICOLON, 0xBA}, {SDL_SCANCODE_EQUALS, 0xBB},    {SDL_SCANCODE_COMMA, 0xBC},
        {SDL_SCANCODE_MINUS, 0xBD},     {SDL_SCANCODE_PERIOD, 0xBE},    {SDL_SCANCODE_SLASH, 0xBF},
        {SDL_SCANCODE_GRAVE, 0xC0},     {SDL_SCANCODE_LEFTBRACKET, 0xDB}, {SDL_SCANCODE_BACKSLASH, 0xDC},
        {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE}, {SDL_SCANCODE_F1, 0x70},
        {SDL_SCANCODE_F12, 0x7B},       {SDL_SCANCODE_F13, 0x7C},       {SDL_SCANCODE_PAGEUP, 0x21},
        {SDL_SCANCODE_PAGEDOWN, 0x22},  {SDL_SCANCODE_END, 0x23},       {SDL_SCANCODE_HOME, 0x24},
        {SDL_SCANCODE_LEFT, 0x25},      {SDL_SCANCODE_UP, 0x26},        {SDL_SCANCODE_RIGHT, 0x27},
        {SDL_SCANCODE_DOWN, 0x28},      {SDL_SCANCODE_INSERT, 0x2D},    {SDL_SCANCODE_DELETE, 0x2E},
        {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_KP_0, 0x60},   {SDL_SCANCODE_KP_9, 0x69},
        {SDL_SCANCODE_KP_MULTIPLY, 0x6A}, {SDL_SCANCODE_KP_PLUS, 0x6B}, {SDL_SCANCODE_KP_MINUS, 0x6D},
        {SDL_SCANCODE_KP_PERIOD, 0x6E}, {SDL_SCANCODE_KP_DIVIDE, 0x6F}, {SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDL_SCANCODE_LSHIFT, 0x10},    {SDL_SCANCODE_RSHIFT, 0x10},    {SDL_SCANCODE_LCTRL, 0x11},
        {SDL_SCANCODE_RCTRL, 0x11},     {SDL_SCANCODE_LALT, 0x12},      {SDL_SCANCODE_RALT, 0x12},
        {SDL_SCANCODE_LGUI, 0x5B},      {SDL_SCANCODE_RGUI, 0x5C},      {SDL_SCANCODE_CAPSLOCK, 0x14},
        {SDL_SCANCODE_PAUSE, 0x13},     {SDL_SCANCODE_PRINTSCREEN, 0x2C}, {SDL_SCANCODE_VOLUMEUP, 0xAF},
        {SDL_SCANCODE_UNKNOWN, 0},      {0xFF, 0},                      {0x1000, 0},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(Pf::VirtualKeyOfScanCode(c.uScan), c.uVk) << "scan code " << c.uScan;
}

// A press, two repeats and a release of one key, told apart by the upper bits of lParam. With the
// bits not checked here clear, the values are 0x014B0001, then 0x414B0001 twice, then 0xC14B0001.
TEST_F(PfSdlWindow, KeysCarryTheirRepeatAndReleaseBits)
{
    Push(KeyEvent(SDL_SCANCODE_LEFT, true));
    Push(KeyEvent(SDL_SCANCODE_LEFT, true, true));
    Push(KeyEvent(SDL_SCANCODE_LEFT, true, true));
    Push(KeyEvent(SDL_SCANCODE_LEFT, false));
    const auto a = Pump();
    ASSERT_EQ(a.size(), 4u);
    // Bit 30 says whether the key was down before this message: not at the first press, but at
    // both repeats and at the release.
    const bool aPrevious[] = {false, true, true, true};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(a[i].hWnd, m_hWnd);
        EXPECT_EQ(a[i].uMessage, i < 3 ? Pf::WM_KEYDOWN : Pf::WM_KEYUP);
        EXPECT_EQ(a[i].wParam, 0x25u);
        const uint32_t l = static_cast<uint32_t>(a[i].lParam);
        // The low word is the repeat count. Each SDL repeat makes a message of its own, so it
        // stays 1.
        EXPECT_EQ(l & 0xFFFF, 1u);
        EXPECT_EQ((l >> 16) & 0x7F, 0x4Bu); // set-1 code of the arrow
        EXPECT_TRUE(l & (1u << 24));        // an extended key
        EXPECT_EQ((l >> 30) & 1, aPrevious[i] ? 1u : 0u);
        // Bit 31 is set on the release alone.
        EXPECT_EQ((l >> 31) & 1, i == 3 ? 1u : 0u);
    }
}

// SDL's text input delivers printable characters but not Backspace, Tab, Enter, Escape or Ctrl
// with a letter, so the key press itself must add their WM_CHAR. V and Space alone give none here,
// as their text event brings it and they would be typed twice. Ctrl with a letter gives the letter
// less 64: V is 86 - 64 = 22, Q is 81 - 64 = 17. Ctrl+C is the exception in the table and gives no
// character.
TEST_F(PfSdlWindow, KeyDownsMakeTheControlCharactersTextInputLacks)
{
    struct Case
    {
        SDL_Scancode code;
        uint16_t uMod;
        uint32_t uMessage;
        int iChar; // -1: no character
    } const aCases[] = {
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, Pf::WM_KEYDOWN, 8},
        {SDL_SCANCODE_TAB, KMOD_NONE, Pf::WM_KEYDOWN, 9},
        {SDL_SCANCODE_RETURN, KMOD_NONE, Pf::WM_KEYDOWN, 13},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, Pf::WM_KEYDOWN, 13},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, Pf::WM_KEYDOWN, 27},
        {SDL_SCANCODE_V, KMOD_LCTRL, Pf::WM_KEYDOWN, 22},
        {SDL_SCANCODE_Q, KMOD_RCTRL, Pf::WM_KEYDOWN, 17},
        {SDL_SCANCODE_V, KMOD_NONE, Pf::WM_KEYDOWN, -1},
        {SDL_SCANCODE_C, KMOD_LCTRL, Pf::WM_KEYDOWN, -1},
        {SDL_SCANCODE_X, KMOD_LALT, Pf::WM_SYSKEYDOWN, -1},
        {SDL_SCANCODE_F4, KMOD_LALT, Pf::WM_SYSKEYDOWN, -1},
        {SDL_SCANCODE_F10, KMOD_NONE, Pf::WM_SYSKEYDOWN, -1},
        {SDL_SCANCODE_LALT, KMOD_NONE, Pf::WM_SYSKEYDOWN, -1},
        {SDL_SCANCODE_SPACE, KMOD_NONE, Pf::WM_KEYDOWN, -1},
    };
    for (const Case& c : aCases)
    {
        Push(KeyEvent(c.code, true, false, c.uMod));
        const auto a = Pump();
        // One message for the key, and a second where a character is due; the key message comes
        // first.
        ASSERT_EQ(a.size(), c.iChar < 0 ? 1u : 2u) << "scan code " << c.code;
        EXPECT_EQ(a[0].uMessage, c.uMessage) << "scan code " << c.code;
        if (c.iChar >= 0)
        {
            EXPECT_EQ(a[1].uMessage, Pf::WM_CHAR);
            EXPECT_EQ(a[1].wParam, static_cast<uintptr_t>(c.iChar));
        }
        Push(KeyEvent(c.code, false, false, c.uMod));
        const auto b = Pump();
        ASSERT_EQ(b.size(), 1u);
        // Each release message is numbered one above its press, for the plain and the system pair
        // alike, so a key that went down as a system key must come up as one.
        EXPECT_EQ(b[0].uMessage, c.uMessage + 1) << "scan code " << c.code;
    }
    // Held Backspace repeats its character.
    Push(KeyEvent(SDL_SCANCODE_BACKSPACE, true, true));
    const auto a = Pump();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].wParam, 8u);
}

TEST_F(PfSdlWindow, TextArrivesAsCodePageBytesLeadByteFirst)
{
    const std::string sPage = Pf::GetSetting("CODEPAGE", "");
    // Code page 936 writes the Chinese character as the two bytes D6 D0, where SDL's UTF-8 has the
    // three bytes E4 B8 AD.
    Pf::SetSetting("CODEPAGE", "936");
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "a\xE4\xB8\xAD"); // "a中"
    Push(e);
    const auto a = Pump();
    // Put back after the pump, which does the conversion, but before the assertions, so that a
    // failed one cannot leave 936 set for later tests.
    Pf::SetSetting("CODEPAGE", sPage);
    // One WM_CHAR for each code-page byte: one for the letter and two for the Chinese character,
    // lead byte first.
    ASSERT_EQ(a.size(), 3u);
    const uintptr_t aBytes[] = {'a', 0xD6, 0xD0};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(a[i].uMessage, Pf::WM_CHAR);
        EXPECT_EQ(a[i].wParam, aBytes[i]);
    }
}

// Follows a composition through its whole life: begun by the first non-empty editing event,
// changed by later ones, then ended by a commit or by an empty editing event. All of it shares one
// state inside the input methods, so the order of the steps matters.
TEST_F(PfSdlWindow, CompositionsBecomeInputMethodMessagesAndACommitItsResult)
{
    const std::string sPage = Pf::GetSetting("CODEPAGE", "");
    Pf::SetSetting("CODEPAGE", "936");
    Pf::SetInputMethodsFactory(&Pf::CreateSdlInputMethods);
    // Keeps the input-method state watching SDL's events.
    std::unique_ptr<Pf::InputMethods> pMethods = Pf::CreateSdlInputMethods();
    ASSERT_NE(pMethods, nullptr);
    // SDL sends the whole text composed so far with each editing event, not just the change, and
    // iStart is the cursor's place in it.
    auto Editing = [](const char* pText, int iStart) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::strcpy(e.edit.text, pText);
        e.edit.start = iStart;
        return e;
    };
    const intptr_t kChange = static_cast<intptr_t>(Pf::kImeCompString | Pf::kImeCursorPosition);
    Push(Editing("z", 1));
    Push(Editing("\xE4\xB8\xAD", 1)); // "中"
    auto a = Pump();
    // Two editing events give three messages, because the first also starts the composition.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].uMessage, Pf::WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(a[1].uMessage, Pf::WM_IME_COMPOSITION);
    EXPECT_EQ(a[1].lParam, kChange);
    EXPECT_EQ(a[2].uMessage, Pf::WM_IME_COMPOSITION);

    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    std::strcpy(commit.text.text, "\xE4\xB8\xAD");
    Push(commit);
    a = Pump();
    // A commit inside a composition brings the result and the end, and no characters yet. The
    // program may take the result itself from the first message; characters sent as well would
    // enter the text twice.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].uMessage, Pf::WM_IME_COMPOSITION);
    EXPECT_TRUE(static_cast<uint32_t>(a[0].lParam) & Pf::kImeResultString);
    EXPECT_EQ(a[1].uMessage, Pf::WM_IME_ENDCOMPOSITION);
    // Not taken: default processing types the result's code-page bytes.
    EXPECT_EQ(Pf::DefWindowProc(m_hWnd, a[0].uMessage, a[0].wParam, a[0].lParam), 0);
    // The end message passes through default processing without adding anything, so the two
    // characters found below come from the result message.
    EXPECT_EQ(Pf::DefWindowProc(m_hWnd, a[1].uMessage, a[1].wParam, a[1].lParam), 0);
    const auto chars = Drain();
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].uMessage, Pf::WM_CHAR);
    EXPECT_EQ(chars[0].wParam, 0xD6u);
    EXPECT_EQ(chars[1].wParam, 0xD0u);

    // Outside a composition text is characters, and an empty editing event begins nothing.
    Push(Editing("", 0));
    Push(commit);
    a = Pump();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].uMessage, Pf::WM_CHAR);
    EXPECT_EQ(a[0].wParam, 0xD6u);

    // A composition given up ends with an empty one.
    Push(Editing("z", 1));
    Push(Editing("", 0));
    a = Pump();
    // Start and change for the first event, then a last change and the end for the empty one. The
    // last change lets a program clear the text it was showing.
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[2].uMessage, Pf::WM_IME_COMPOSITION);
    EXPECT_EQ(a[3].uMessage, Pf::WM_IME_ENDCOMPOSITION);
    pMethods.reset();
    Pf::SetInputMethodsFactory(nullptr);
    Pf::SetSetting("CODEPAGE", sPage);
}

// Double clicks are judged by the program's clock, faked here, and by distance, not by SDL's click
// count, which the events leave at 0. Each step is pumped alone, so a press is timed by the
// clock's value at its own step.
TEST_F(PfSdlWindow, ButtonsMakeDoubleClicksByOurOwnTime)
{
    FakeClock clock;
    struct Step
    {
        double dAfter; // seconds since the previous step
        uint8_t uButton;
        bool bDown;
        int iX, iY;
        uint32_t uMessage;
    } const aSteps[] = {
        {0.0, SDL_BUTTON_LEFT, true, 10, 20, Pf::WM_LBUTTONDOWN},
        {0.1, SDL_BUTTON_LEFT, false, 10, 20, Pf::WM_LBUTTONUP},
        {0.1, SDL_BUTTON_LEFT, true, 11, 21, Pf::WM_LBUTTONDBLCLK},
        {0.1, SDL_BUTTON_LEFT, false, 11, 21, Pf::WM_LBUTTONUP},
        {0.1, SDL_BUTTON_LEFT, true, 11, 21, Pf::WM_LBUTTONDOWN}, // a third press starts again
        {0.6, SDL_BUTTON_LEFT, true, 11, 21, Pf::WM_LBUTTONDOWN}, // too late
        {0.1, SDL_BUTTON_LEFT, true, 14, 21, Pf::WM_LBUTTONDOWN}, // too far
        {0.0, SDL_BUTTON_RIGHT, true, -5, 7, Pf::WM_RBUTTONDOWN},
        {0.2, SDL_BUTTON_RIGHT, true, -5, 7, Pf::WM_RBUTTONDBLCLK},
        {0.0, SDL_BUTTON_RIGHT, false, -5, 7, Pf::WM_RBUTTONUP},
        {0.0, SDL_BUTTON_MIDDLE, true, 3, 4, Pf::WM_MBUTTONDOWN},
        {0.0, SDL_BUTTON_MIDDLE, false, 3, 4, Pf::WM_MBUTTONUP},
        {0.0, SDL_BUTTON_MIDDLE, true, 3, 4, Pf::WM_MBUTTONDBLCLK},
    };
    for (const Step& s : aSteps)
    {
        clock.Advance(s.dAfter);
        Push(ButtonEvent(s.uButton, s.bDown, s.iX, s.iY));
        const auto a = Pump();
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].uMessage, s.uMessage);
        EXPECT_EQ(LowWord(a[0].lParam), s.iX);
        EXPECT_EQ(HighWord(a[0].lParam), s.iY);
    }
    // Left (still down from the last presses) and middle are held.
    EXPECT_EQ(Drain().size(), 0u);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 40;
    Push(e);
    const auto a = Pump();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].uMessage, Pf::WM_MOUSEMOVE);
    // The button bits in a move come from the presses and releases seen so far: left and middle
    // ended down, right was released.
    EXPECT_EQ(a[0].wParam & (Pf::MK_LBUTTON | Pf::MK_RBUTTON | Pf::MK_MBUTTON), Pf::MK_LBUTTON | Pf::MK_MBUTTON);
    EXPECT_EQ(LowWord(a[0].lParam), 30);
    EXPECT_EQ(HighWord(a[0].lParam), 40);

    // A shorter double-click time splits the same pair.
    m_pSystem->SetDoubleClickTime(50);
    // In milliseconds, while the fake clock advances in seconds.
    EXPECT_EQ(m_pSystem->GetDoubleClickTime(), 50u);
    Push(ButtonEvent(SDL_BUTTON_RIGHT, true, 0, 0));
    // The first press must be pumped before the clock moves, or both would be timed alike and make
    // a double click. Its message stays queued, which is why two come back below.
    m_pSystem->PumpEvents();
    clock.Advance(0.06);
    Push(ButtonEvent(SDL_BUTTON_RIGHT, true, 0, 0));
    const auto b = Pump();
    ASSERT_EQ(b.size(), 2u);
    // The presses are 60 ms apart, over the limit of 50, at the same spot, so the second is a new
    // single press.
    EXPECT_EQ(b[1].uMessage, Pf::WM_RBUTTONDOWN);
}

// The turn is taken from SDL's precise value: half a notch has a whole-number part of 0, yet must
// give 60. A flipped wheel changes the sign, and 0.001 * 120 = 0.12 comes to 0, for which no
// message is sent.
TEST_F(PfSdlWindow, WheelTurnsAre120ANotchInScreenCoordinates)
{
    int iLeft = 0, iTop = 0;
    // SDL gives mouse places relative to the window, but a wheel message carries screen
    // coordinates, so the window's own place is needed to check them.
    SDL_GetWindowPosition(Pf::SdlWindowOf(m_hWnd), &iLeft, &iTop);
    struct Case
    {
        float fTurn;
        bool bFlipped;
        int iDelta; // 0: no message
    } const aCases[] = {{1.0f, false, 120}, {-2.0f, false, -240}, {0.5f, false, 60}, {1.0f, true, -120},
                        {0.001f, false, 0}};
    for (const Case& c : aCases)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = c.fTurn;
        e.wheel.y = static_cast<int>(c.fTurn);
        e.wheel.direction = c.bFlipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = 15;
        e.wheel.mouseY = 25;
        Push(e);
        const auto a = Pump();
        if (c.iDelta == 0)
        {
            EXPECT_TRUE(a.empty());
            continue;
        }
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].uMessage, Pf::WM_MOUSEWHEEL);
        // The turn sits in the high word of wParam and is signed: -240 must not be read as 65296.
        EXPECT_EQ(static_cast<int16_t>((a[0].wParam >> 16) & 0xFFFF), c.iDelta);
        EXPECT_EQ(LowWord(a[0].lParam), iLeft + 15);
        EXPECT_EQ(HighWord(a[0].lParam), iTop + 25);
    }
    int x = 0, y = 0;
    // No motion event was pushed in this test, so the cursor's place is the one the wheel events
    // brought, in screen coordinates.
    ASSERT_TRUE(m_pSystem->GetCursorPos(x, y));
    EXPECT_EQ(x, iLeft + 15);
    EXPECT_EQ(y, iTop + 25);
    // Changes x and y in place, taking the window's origin off again.
    ASSERT_TRUE(m_pSystem->ScreenToClient(m_hWnd, x, y));
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 25);
    Pf::WindowRect r;
    ASSERT_TRUE(m_pSystem->GetWindowRect(m_hWnd, r));
    EXPECT_EQ(r.iRight - r.iLeft, 320);
    EXPECT_EQ(r.iBottom - r.iTop, 240);
    // A null window is refused instead of being answered with some default rectangle.
    EXPECT_FALSE(m_pSystem->GetWindowRect(nullptr, r));
}

TEST_F(PfSdlWindow, WindowAndSystemEventsBecomeTheirMessages)
{
    struct Case
    {
        SDL_Event event;
        std::vector<uint32_t> aMessages;
    };
    SDL_Event quit{}, keymap{}, resume{};
    quit.type = SDL_QUIT;
    keymap.type = SDL_KEYMAPCHANGED;
    resume.type = SDL_APP_DIDENTERFOREGROUND;
    // Gaining the focus is the one case with two messages, in this order. Closing the window and
    // quitting the program both arrive as WM_CLOSE, so the client has a single way out.
    const Case aCases[] = {
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {Pf::WM_KILLFOCUS}},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {Pf::WM_SETFOCUS, Pf::WM_SETCURSOR}},
        {WindowEvent(SDL_WINDOWEVENT_ENTER), {Pf::WM_SETCURSOR}},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE), {Pf::WM_CLOSE}},
        {WindowEvent(SDL_WINDOWEVENT_MOVED), {Pf::WM_MOVE}},
        {quit, {Pf::WM_CLOSE}},
        {keymap, {Pf::WM_INPUTLANGCHANGEREQUEST}},
        {resume, {Pf::WM_POWERBROADCAST}},
    };
    for (const Case& c : aCases)
    {
        Push(c.event);
        const auto a = Pump();
        ASSERT_EQ(a.size(), c.aMessages.size()) << "event " << c.event.type;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].uMessage, c.aMessages[i]);
        // A cursor message names the window in wParam and says in the low word of lParam that the
        // pointer is over the client area.
        if (!a.empty() && a.back().uMessage == Pf::WM_SETCURSOR)
        {
            EXPECT_EQ(a.back().wParam, reinterpret_cast<uintptr_t>(m_hWnd));
            EXPECT_EQ(LowWord(a.back().lParam), Pf::kHitClient);
        }
        if (!a.empty() && a.back().uMessage == Pf::WM_POWERBROADCAST)
        {
            EXPECT_EQ(a.back().wParam, Pf::kPowerResume);
        }
    }
    // A move carries the new place, x in the low word and y in the high one.
    SDL_Event moved = WindowEvent(SDL_WINDOWEVENT_MOVED);
    moved.window.data1 = 12;
    moved.window.data2 = 34;
    Push(moved);
    const auto aMoved = Pump();
    ASSERT_EQ(aMoved.size(), 1u);
    // 34 * 65536 + 12 = 2228236.
    EXPECT_EQ(aMoved[0].lParam, static_cast<intptr_t>(12 | (34 << 16)));
    // Another window's events are not ours.
    SDL_Event other = WindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Any id but the window's own will do, other than 0, which the pump accepts. A close meant for
    // another window must not close the client.
    other.window.windowID = SDL_GetWindowID(Pf::SdlWindowOf(m_hWnd)) + 100;
    Push(other);
    EXPECT_TRUE(Pump().empty());
}

TEST_F(PfSdlWindow, CaptureFollowsTheButtonHandling)
{
    EXPECT_EQ(m_pSystem->GetCapture(), nullptr);
    m_pSystem->SetCapture(m_hWnd);
    EXPECT_EQ(m_pSystem->GetCapture(), m_hWnd);
    m_pSystem->ReleaseCapture();
    EXPECT_EQ(m_pSystem->GetCapture(), nullptr);
    // Capturing for no window is the same as releasing: the capture stays empty.
    m_pSystem->SetCapture(nullptr);
    EXPECT_EQ(m_pSystem->GetCapture(), nullptr);
    // A null handle gives a null window, so callers can pass one on and test the result.
    EXPECT_EQ(Pf::SdlWindowOf(nullptr), nullptr);
    EXPECT_NE(Pf::SdlWindowOf(m_hWnd), nullptr);
    // One window: a second creation gives the same handle.
    EXPECT_EQ(m_pSystem->CreateMainWindow("again", 10, 10, nullptr), m_hWnd);
}

// The OpenGL device made for the window draws into it and leaves it open when it goes.
TEST(PfSdlWindowGl, RenderDeviceTakesTheWindowLayersWindow)
{
    std::string sWhy;
    // OpenGL may be missing on the machine. That skips the test here, and again below if SDL's
    // driver made a window without OpenGL support.
    if (!Pf::IsGlRenderAvailable(&sWhy))
        GTEST_SKIP() << "no OpenGL here: " << sWhy;
    auto pSystem = Pf::CreateSdlWindowSystem();
    void* h = pSystem->CreateMainWindow("gl", 64, 48, &sWhy);
    ASSERT_NE(h, nullptr) << sWhy;
    SDL_Window* pWindow = Pf::SdlWindowOf(h);
    if (!(SDL_GetWindowFlags(pWindow) & SDL_WINDOW_OPENGL))
        GTEST_SKIP() << "the video driver made no OpenGL window";
    Pf::RenderSystem* pRender = Pf::CreateGlRenderSystem(32);
    ASSERT_NE(pRender, nullptr);
    Pf::PresentParameters pp;
    pp.uBackBufferWidth = 64;
    pp.uBackBufferHeight = 48;
    Pf::RenderDevice* pDevice = nullptr;
    ASSERT_EQ(pRender->CreateDevice(0, Pf::kDevTypeHal, h, Pf::kCreateHardwareVertexProcessing, pp, &pDevice),
              Pf::kRenderOk);
    // Making the device also makes its context current on this very window, not on one of its own.
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), pWindow);
    // Release returns the references left; 0 means that the device is really gone before the
    // window is looked at again.
    EXPECT_EQ(pDevice->Release(), 0u);
    pRender->Release();
    EXPECT_EQ(Pf::SdlWindowOf(h), pWindow);
    // SDL answers 0 for a window it no longer knows, so a non-zero id shows that the window itself
    // survived, not just the handle's entry.
    EXPECT_NE(SDL_GetWindowID(pWindow), 0u);
    pSystem->DestroyMainWindow();
    // After the window is destroyed its old handle leads to null, not to a dangling pointer.
    EXPECT_EQ(Pf::SdlWindowOf(h), nullptr);
}

// Under a display of its own (xvfb-run): the real clipboard and the real colour cursor.
class PfSdlWindowUnderX : public PfSdlWindow
{
  protected:
    void SetUp() override
    {
        // A skip here leaves the system null, which TearDown allows for.
        if (!Pf::HasWindowDisplay())
            GTEST_SKIP() << "no display";
        // As the client does, before the video system starts.
        Pf::InstallX11Handlers();
        // Leaves SDL_VIDEODRIVER as it is, so SDL picks the driver for the display that is there.
        Open(true);
    }
};

TEST_F(PfSdlWindowUnderX, ClipboardTextIsInTheSystemCodePage)
{
    const std::string sPage = Pf::GetSetting("CODEPAGE", "");
    Pf::SetSetting("CODEPAGE", "936");
    // SDL's clipboard is UTF-8, while the program reads and writes code-page bytes; both
    // directions are checked with the same character. The carriage return must come through
    // unchanged.
    ASSERT_EQ(SDL_SetClipboardText("ab\r/EXE x\xE4\xB8\xAD"), 0);
    std::string s;
    EXPECT_TRUE(m_pSystem->GetClipboardText(s));
    EXPECT_EQ(s, "ab\r/EXE x\xD6\xD0");
    EXPECT_TRUE(m_pSystem->SetClipboardText("\xD6\xD0z"));
    char* p = SDL_GetClipboardText();
    EXPECT_STREQ(p, "\xE4\xB8\xADz");
    // SDL allocates the text it returns, and the caller must free it with SDL_free.
    SDL_free(p);
    Pf::SetSetting("CODEPAGE", sPage);
}

TEST_F(PfSdlWindowUnderX, CursorFileBecomesTheCursorWithItsHotSpot)
{
    const auto bytes = CursorFixtures::MakeCursorFile(32, 32, 32, 5, 9, 0xFF00FF00u, [](int x, int) { return x > 20; });
    Pf::CursorImage image;
    ASSERT_TRUE(Pf::ReadCursorFile(bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.iHotX, 5);
    EXPECT_EQ(image.iHotY, 9);
    // The test owns the cursor; SetCursor is given a plain pointer, so the cursor has to live as
    // long as it is set.
    auto cursor = m_pSystem->CreateColorCursor(image);
    ASSERT_NE(cursor, nullptr) << SDL_GetError() << " driver " << (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
    m_pSystem->SetCursor(cursor.get());
    EXPECT_EQ(m_pSystem->GetCursor(), cursor.get());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // Null hides the pointer. It also takes the cursor out of use before this function's end
    // destroys it.
    m_pSystem->SetCursor(nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

#ifdef QM_TEST_X11
// Another program destroys the window: a geometry query on it (as the GL driver makes before a frame)
// answers no size instead of leaving its answers as they were, and the next pump closes the client.
TEST_F(PfSdlWindowUnderX, AWindowDestroyedFromOutsideHasNoSizeAndClosesTheClient)
{
    SDL_SysWMinfo info;
    // SDL needs its version filled in before SDL_GetWindowWMInfo, which otherwise refuses the
    // request.
    SDL_VERSION(&info.version);
    SDL_Window* pWindow = Pf::SdlWindowOf(m_hWnd);
    ASSERT_TRUE(pWindow && SDL_GetWindowWMInfo(pWindow, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* pDisplay = info.info.x11.display;
    const Window window = info.info.x11.window;

    Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    // The same query while the window still lives, to show that the failure later comes from its
    // destruction.
    ASSERT_NE(XGetGeometry(pDisplay, window, &root, &x, &y, &w, &h, &border, &depth), 0);
    EXPECT_EQ(w, 320u);
    EXPECT_EQ(h, 240u);

    // A second connection plays the other program. XSync waits until the server has carried out
    // the request, so the window is gone before the query below.
    Display* pOther = XOpenDisplay(nullptr);
    ASSERT_NE(pOther, nullptr);
    XDestroyWindow(pOther, window);
    XSync(pOther, False);
    XCloseDisplay(pOther);

    // Values the query could not give here, so that a field left untouched shows up as 777 rather
    // than passing for an answer of 0.
    w = h = border = depth = 777;
    x = y = 777;
    // The server answers with an error, and Xlib's default handler would end the process. The
    // handlers installed in SetUp have to take it instead, and the query returns 0.
    EXPECT_EQ(XGetGeometry(pDisplay, window, &root, &x, &y, &w, &h, &border, &depth), 0);
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(depth, 0u);

    // Other messages may come along with the close, so it is looked for among all of them.
    bool bClose = false;
    for (const Pf::Message& m : Pump())
        bClose = bClose || m.uMessage == Pf::WM_CLOSE;
    EXPECT_TRUE(bClose);
}
#endif
} // namespace
#endif

namespace
{
// The main window as the client makes it: placed, hidden until shown, with its icon and a raise channel.
TEST(PfSdlWindowStyled, AHiddenWindowIsShownOnAskingAndRaisedOnRequest)
{
    // The folder and settings are in place before the window system is made, and are put back
    // after it is gone.
    TempFolder dir;
    Pf::SetSetting("RUNTIME_DIR", dir.Path());
    Pf::SetSetting("DEBUGGER_OUTPUT", "1");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        std::unique_ptr<Pf::WindowSystem> pSystem = Pf::CreateSdlWindowSystem();
        Pf::MainWindowStyle style;
        style.iX = 30;
        style.iY = 40;
        // The window must not appear before ShowMainWindow asks for it; the flags are checked
        // before and after that call.
        style.bHidden = true;
        style.sRaiseChannel = "Qm_Project";
        std::string sWhy;
        void* hWnd = pSystem->CreateMainWindowStyled("styled", 200, 100, style, &sWhy);
        ASSERT_NE(hWnd, nullptr) << sWhy;
        SDL_Window* pWindow = Pf::SdlWindowOf(hWnd);
        ASSERT_NE(pWindow, nullptr);
        EXPECT_TRUE(SDL_GetWindowFlags(pWindow) & SDL_WINDOW_HIDDEN);
        EXPECT_EQ(SDL_GetWindowFlags(pWindow) & SDL_WINDOW_RESIZABLE, 0u);
        int w = 0, h = 0;
        SDL_GetWindowSize(pWindow, &w, &h);
        EXPECT_EQ(200, w);
        EXPECT_EQ(100, h);
        pSystem->ShowMainWindow();
        EXPECT_FALSE(SDL_GetWindowFlags(pWindow) & SDL_WINDOW_HIDDEN);
        // A bad icon is refused quietly; a good one is taken.
        Pf::CursorImage icon;
        // 16 by 16 needs 256 pixels, but the list is still empty, so this first icon does not
        // match its own size. The calls return nothing to check: the test is that both come back.
        icon.iWidth = icon.iHeight = 16;
        pSystem->SetMainWindowIcon(icon);
        icon.aPixels.assign(256, 0xFF808080u);
        pSystem->SetMainWindowIcon(icon);

        // The channel opens with the window under the name given in the style, and closes again
        // when the window is destroyed.
        EXPECT_TRUE(Pf::IsWindowChannelOpen("Qm_Project"));
        EXPECT_TRUE(Pf::SendRaiseRequest("Qm_Project"));
        // The request has already been sent, so a line captured from here on is written by the
        // pump: sending just delivers the request, and the raise happens at the next PumpEvents.
        testing::internal::CaptureStderr();
        pSystem->PumpEvents();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("window: raised on request"), std::string::npos);
        Drain();
        pSystem->DestroyMainWindow();
        EXPECT_FALSE(Pf::IsWindowChannelOpen("Qm_Project"));
        // The UI lets go of its cursor after the window (and SDL's video with it) is gone.
        pSystem->SetCursor(nullptr);
        EXPECT_EQ(nullptr, pSystem->GetCursor());
    }
    unsetenv("SDL_VIDEODRIVER");
    Pf::SetSetting("DEBUGGER_OUTPUT", "");
    Pf::SetSetting("RUNTIME_DIR", "");
}
} // namespace
