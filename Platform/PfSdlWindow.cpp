/*
 * Runs one main window over SDL and turns SDL's events into window messages. Creating the window
 * starts SDL's video, publishes the window for lookups by handle and hooks the thread's message
 * queue, so that a post can end a wait. PumpEvents then drains SDL's events through Translate,
 * whose helpers post the key, text, composition and mouse messages and count them. The mouse
 * position and buttons are remembered from those events and answer later queries. The handle given
 * out is the address of the record inside the system object, not SDL's pointer.
 */
#include "Platform/PfSdlWindow.h"

#include "Platform/PfClock.h"
#include "Platform/PfCodePage.h"
#include "Platform/PfDebugOutput.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfSdl.h"
#include "Platform/PfSdlInput.h"
#include "Platform/PfStepTrace.h"
#include "Platform/PfX11Watch.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if __has_include(<SDL.h>)
#include <SDL.h>
#define QM_HAVE_SDL 1
#endif

namespace Pf
{
#ifdef QM_HAVE_SDL
namespace
{
// The handle is the window system object's own window record.
struct SdlWindowRecord
{
    // Null while there is no window. The record's address stays the same then, so methods that
    // take a handle check this as well as the address.
    SDL_Window* pWindow = nullptr;
};

std::mutex s_WindowsLock;
// Set while the window's thread waits for events; a post from any thread then wakes it with an event of
// no meaning of its own (the pump passes it over).
std::atomic<bool> s_bWaiting{false};

void WakeUpWaiter(void*)
{
    // Without a waiter no event is pushed, so ordinary posts do not fill SDL's queue.
    if (!s_bWaiting.load())
        return;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}
// The record that SdlWindowOf may look into, or null; read and written under s_WindowsLock.
SdlWindowRecord* s_pLive = nullptr;

intptr_t PointParam(int iX, int iY)
{
    // X goes in the low 16 bits and Y in the high 16, negatives in two's complement: (-1, 5) gives
    // 0x0005FFFF.
    return static_cast<intptr_t>((static_cast<uint32_t>(iX) & 0xFFFFu) | ((static_cast<uint32_t>(iY) & 0xFFFFu) << 16));
}

std::string ToUtf8(const char* p)
{
    std::string s;
    // The target code page comes before the source one. A null text becomes an empty string.
    ConvertCodePage(s, p ? p : "", CODEPAGE_UTF8, CODEPAGE_SYSTEM);
    return s;
}

// Owns the SDL cursor and the surface it was made from, and frees both, the cursor first.
class SdlCursor : public WindowCursor
{
  public:
    SdlCursor(SDL_Cursor* p, SDL_Surface* s) : m_pCursor(p), m_pSurface(s) {}
    ~SdlCursor() override
    {
        SDL_FreeCursor(m_pCursor);
        SDL_FreeSurface(m_pSurface);
    }
    SDL_Cursor* Get() const { return m_pCursor; }

  private:
    SDL_Cursor* m_pCursor;
    SDL_Surface* m_pSurface;
};

class SdlWindowSystem : public WindowSystem
{
  public:
    ~SdlWindowSystem() override { DestroyMainWindow(); }

    void* CreateMainWindow(const char* pTitle, int iWidth, int iHeight, std::string* pWhy) override
    {
        return CreateMainWindowStyled(pTitle, iWidth, iHeight, MainWindowStyle(), pWhy);
    }

    void* CreateMainWindowStyled(const char* pTitle, int iWidth, int iHeight, const MainWindowStyle& style,
                                 std::string* pWhy) override
    {
        // A second call hands back the existing window; its title, size and style are ignored.
        if (m_Record.pWindow)
            return &m_Record;
        if (!AcquireSdlVideo(pWhy))
            return nullptr;
        // Closing the window is a close message of its own; SDL's quit is left for the signals.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // Long compositions then arrive as SDL_TEXTEDITING_EXT instead of being cut up; Translate
        // takes both forms.
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        const int w = iWidth > 0 ? iWidth : 1, h = iHeight > 0 ? iHeight : 1;
        const std::string sTitle = ToUtf8(pTitle);
        // Fixed size: SDL sizes the client area, so the frame needs no adjusting here.
        const bool bPlaced = style.bFullScreen || style.iX != 0 || style.iY != 0 || style.bHidden;
        // A visible window at 0, 0 counts as not placed, and its position is left to the system.
        // One non-zero coordinate is enough to use both: 0, 40 is taken as it stands.
        const int x = style.bFullScreen ? 0 : bPlaced ? style.iX : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
        const int y = style.bFullScreen ? 0 : bPlaced ? style.iY : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
        Uint32 uFlags = 0;
        if (style.bFullScreen)
            uFlags |= SDL_WINDOW_BORDERLESS; // a popup over the desktop, no mode switch
        if (style.bHidden)
            uFlags |= SDL_WINDOW_HIDDEN;
        // Tried with OpenGL first and then without, so that a display lacking it still gets a
        // window.
        m_Record.pWindow = SDL_CreateWindow(sTitle.c_str(), x, y, w, h, uFlags | SDL_WINDOW_OPENGL);
        if (!m_Record.pWindow)
            m_Record.pWindow = SDL_CreateWindow(sTitle.c_str(), x, y, w, h, uFlags);
        if (!m_Record.pWindow)
        {
            // The reason is read before the release below, which may itself change SDL's error
            // text.
            if (pWhy)
                *pWhy = std::string("window: ") + SDL_GetError();
            ReleaseSdlVideo();
            return nullptr;
        }
        // An OpenGL window brings in the GL library and its display driver (which the display's close
        // unloads): kept like those of the video start.
        KeepLoadedLibraries();
        WatchX11Window(m_Record.pWindow);
        // SDL sends the text events that become WM_CHAR only while text input is on.
        SDL_StartTextInput();
        {
            std::lock_guard<std::mutex> lock(s_WindowsLock);
            s_pLive = &m_Record;
        }
        // Stays set: it does nothing unless the window's thread waits.
        GetThreadMessageQueue().SetWakeUp(&WakeUpWaiter, nullptr);
        if (!style.sRaiseChannel.empty())
            m_Channel.Open(style.sRaiseChannel.c_str());
        return &m_Record;
    }

    void DestroyMainWindow() override
    {
        // Makes a repeated call harmless, such as the destructor's after an explicit destroy.
        if (!m_Record.pWindow)
            return;
        m_Channel.Close();
        {
            // The window is withdrawn from lookups before it is destroyed, so SdlWindowOf does not
            // hand out a dead pointer. The test leaves alone a record that another system object
            // has published since.
            std::lock_guard<std::mutex> lock(s_WindowsLock);
            if (s_pLive == &m_Record)
                s_pLive = nullptr;
        }
        if (m_bCaptured)
            SDL_CaptureMouse(SDL_FALSE);
        m_bCaptured = false;
        // The default cursor is put back while SDL's video still runs. The caller's cursor is only
        // forgotten here, not freed.
        SDL_SetCursor(SDL_GetDefaultCursor());
        m_pCursor = nullptr;
        SDL_DestroyWindow(m_Record.pWindow);
        m_Record.pWindow = nullptr;
        ReleaseSdlVideo();
    }

    void* GetMainWindow() override { return m_Record.pWindow ? &m_Record : nullptr; }

    void ShowMainWindow() override
    {
        if (m_Record.pWindow)
            SDL_ShowWindow(m_Record.pWindow);
    }

    void SetMainWindowIcon(const CursorImage& image) override
    {
        // SDL will read iHeight rows of iWidth pixels straight from the array, so a shorter one
        // would be read past its end.
        if (!m_Record.pWindow || image.iWidth <= 0 || image.iHeight <= 0 ||
            image.aPixels.size() != static_cast<size_t>(image.iWidth) * static_cast<size_t>(image.iHeight))
            return;
        // The surface borrows the image's pixels, hence the const_cast. SDL_SetWindowIcon makes
        // its own copy, so the surface can be freed right after.
        SDL_Surface* pSurface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(image.aPixels.data()), image.iWidth, image.iHeight, 32, image.iWidth * 4,
            SDL_PIXELFORMAT_ARGB8888);
        if (!pSurface)
            return;
        SDL_SetWindowIcon(m_Record.pWindow, pSurface);
        SDL_FreeSurface(pSurface);
    }

    // Returns how many messages were posted; events that mean nothing here, such as the wake-up
    // event, add 0.
    size_t PumpEvents() override
    {
        if (!m_Record.pWindow)
            return 0;
        if (m_Channel.TakeRaiseRequests() > 0)
        {
            // Restored before it is raised, so that a minimised window comes back to the screen as
            // well as to the front.
            if (SDL_GetWindowFlags(m_Record.pWindow) & SDL_WINDOW_MINIMIZED)
                SDL_RestoreWindow(m_Record.pWindow);
            SDL_RaiseWindow(m_Record.pWindow);
            WriteDebugger("window: raised on request\n");
        }
        MessageQueue& q = GetThreadMessageQueue();
        size_t n = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            n += Translate(e, q);
        // A window destroyed from outside closes the client as its close button does.
        if (TakeX11WindowLost())
        {
            std::fprintf(stderr, "window: destroyed from outside, the client closes\n");
            n += Post(q, WM_CLOSE, 0, 0);
        }
        return n;
    }

    void WaitEvents(float fSeconds) override
    {
        if (!m_Record.pWindow)
        {
            WindowSystem::WaitEvents(fSeconds);
            return;
        }
        // With another clock in place of the system's, real sleeping would not match its time, so
        // the call returns at once. The negated test also turns away NaN.
        if (&GetClock() != &GetSystemClock() || !(fSeconds > 0.0f))
            return;
        // Whole milliseconds, rounded down: the wait ends before the time asked for, never after it.
        const int iMs = fSeconds < 3600.0f ? static_cast<int>(fSeconds * 1000.0f) : 3600000;
        // Half a millisecond becomes 0 and does not sleep. The cap of an hour above keeps the
        // conversion to int within range.
        if (iMs <= 0)
            return;
        // The flag must go up before the queue is checked. A message posted earlier is then seen
        // in the count, and one posted later finds the flag and pushes an event that ends the
        // wait; in the other order a post between the two steps would be slept through.
        s_bWaiting.store(true);
        // The null event pointer leaves what arrives in SDL's queue, for PumpEvents to translate.
        if (GetThreadMessageQueue().GetCount() == 0)
            SDL_WaitEventTimeout(nullptr, iMs);
        s_bWaiting.store(false);
    }

    void SetCapture(void* hWnd) override
    {
        if (hWnd != &m_Record || !m_Record.pWindow)
            return;
        // Capture needs the input focus; without it the press still counts as captured here.
        SDL_CaptureMouse(SDL_TRUE);
        m_bCaptured = true;
    }
    void ReleaseCapture() override
    {
        // SDL is told only if a capture was set, so a stray release makes no SDL call.
        if (m_bCaptured)
            SDL_CaptureMouse(SDL_FALSE);
        m_bCaptured = false;
    }
    void* GetCapture() override { return m_bCaptured ? &m_Record : nullptr; }

    bool GetCursorPos(int& iX, int& iY) override
    {
        if (!m_Record.pWindow)
            return false;
        // The screen position is worked out from the last mouse position seen in events: a window
        // at 100, 50 with the mouse at 20, 30 inside it gives 120, 80.
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(m_Record.pWindow, &wx, &wy);
        iX = wx + m_iMouseX;
        iY = wy + m_iMouseY;
        return true;
    }
    bool SetCursorPos(int iX, int iY) override
    {
        if (!m_Record.pWindow)
            return false;
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(m_Record.pWindow, &wx, &wy);
        // Remembered at once, so that GetCursorPos agrees before the motion event of the warp has
        // been pumped.
        m_iMouseX = iX - wx;
        m_iMouseY = iY - wy;
        SDL_WarpMouseInWindow(m_Record.pWindow, m_iMouseX, m_iMouseY);
        return true;
    }
    bool GetWindowRect(void* hWnd, WindowRect& out) override
    {
        if (hWnd != &m_Record || !m_Record.pWindow)
            return false;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(m_Record.pWindow, &x, &y);
        SDL_GetWindowSize(m_Record.pWindow, &w, &h);
        // This is the client area, without the frame, and right and bottom lie just outside it:
        // 800 by 600 at 100, 50 gives 100, 50, 900, 650. ScreenToClient relies on the left and top
        // being the client origin.
        out = WindowRect{x, y, x + w, y + h};
        return true;
    }
    bool ScreenToClient(void* hWnd, int& iX, int& iY) override
    {
        WindowRect r;
        if (!GetWindowRect(hWnd, r))
            return false;
        iX -= r.iLeft;
        iY -= r.iTop;
        return true;
    }
    void SetFocus(void* hWnd) override
    {
        if (hWnd == &m_Record && m_Record.pWindow)
            SDL_RaiseWindow(m_Record.pWindow);
    }

    bool GetClipboardText(std::string& out) override
    {
        // Emptied first, so a false return leaves no old text behind.
        out.clear();
        if (!SDL_HasClipboardText())
            return false;
        char* p = SDL_GetClipboardText();
        if (!p)
            return false;
        // SDL's text is UTF-8 and belongs to the caller, who must return it with SDL_free once it
        // is converted.
        ConvertCodePage(out, p, CODEPAGE_SYSTEM, CODEPAGE_UTF8);
        SDL_free(p);
        return true;
    }
    bool SetClipboardText(std::string_view text) override
    {
        std::string s;
        ConvertCodePage(s, text, CODEPAGE_UTF8, CODEPAGE_SYSTEM);
        return SDL_SetClipboardText(s.c_str()) == 0;
    }

    uint32_t GetDoubleClickTime() override { return m_uDoubleClickTime; }
    void SetDoubleClickTime(uint32_t u) override { m_uDoubleClickTime = u; }

    int MessageBox(void* hWnd, const char* pText, const char* pCaption, uint32_t uType) override
    {
        std::vector<SDL_MessageBoxButtonData> aButtons;
        auto add = [&](int iId, const char* p, uint32_t uFlags) {
            aButtons.push_back(SDL_MessageBoxButtonData{uFlags, iId, p});
        };
        // The low four bits choose the buttons and the next four the icon: 0x34 is Yes and No with
        // the warning icon.
        switch (uType & 0xF)
        {
        case MB_OKCANCEL:
            add(IDOK, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            add(IDCANCEL, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
        case MB_YESNOCANCEL:
            add(IDYES, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            // No key stands for No here, since Escape answers Cancel.
            add(IDNO, "No", 0);
            add(IDCANCEL, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
        case MB_YESNO:
            add(IDYES, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            // Without a Cancel button Escape answers No.
            add(IDNO, "No", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
        case MB_RETRYCANCEL:
            add(IDRETRY, "Retry", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
            add(IDCANCEL, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
        default:
            // Every other type gets a single OK, which both Return and Escape press.
            add(IDOK, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
            break;
        }
        uint32_t uFlags = SDL_MESSAGEBOX_INFORMATION;
        if ((uType & 0xF0) == MB_ICONERROR)
            uFlags = SDL_MESSAGEBOX_ERROR;
        else if ((uType & 0xF0) == MB_ICONWARNING)
            uFlags = SDL_MESSAGEBOX_WARNING;
        // Named locals, because the box data holds only pointers into them and they must last
        // until the box has closed.
        const std::string sText = ToUtf8(pText), sCaption = ToUtf8(pCaption);
        SDL_MessageBoxData data{};
        data.flags = uFlags;
        // With a null or foreign handle the box has no parent window.
        data.window = hWnd == &m_Record ? m_Record.pWindow : nullptr;
        data.title = sCaption.c_str();
        data.message = sText.c_str();
        data.numbuttons = static_cast<int>(aButtons.size());
        data.buttons = aButtons.data();
        int iAnswer = 0;
        if (SDL_ShowMessageBox(&data, &iAnswer) != 0)
        {
            // Without a display the text still reaches the user.
            WriteDebugger((sCaption + ": " + sText + "\n").c_str());
            return 0;
        }
        // A box closed without pressing a button gives no positive id and counts as Cancel.
        return iAnswer > 0 ? iAnswer : IDCANCEL;
    }

    std::unique_ptr<WindowCursor> CreateColorCursor(const CursorImage& image) override
    {
        if (image.iWidth <= 0 || image.iHeight <= 0 ||
            image.aPixels.size() != static_cast<size_t>(image.iWidth) * static_cast<size_t>(image.iHeight))
            return nullptr;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.iWidth, image.iHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s)
            return nullptr;
        // Copied row by row, because the surface's pitch may be wider than iWidth * 4 bytes. The
        // cursor then no longer depends on the image.
        for (int y = 0; y < image.iHeight; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                        &image.aPixels[static_cast<size_t>(y) * image.iWidth], static_cast<size_t>(image.iWidth) * 4);
        SDL_Cursor* c = SDL_CreateColorCursor(s, image.iHotX, image.iHotY);
        if (!c)
        {
            WriteDebugger((std::string("colour cursor: ") + SDL_GetError() + "\n").c_str());
            // Until an SdlCursor takes it over, the surface has to be freed here.
            SDL_FreeSurface(s);
            return nullptr;
        }
        return std::make_unique<SdlCursor>(c, s);
    }
    void SetCursor(WindowCursor* pCursor) override
    {
        // Kept even without a window, so GetCursor returns what was last set. The pointer is not
        // owned.
        m_pCursor = pCursor;
        // Once the window is gone SDL's video may be stopped too, and its cursor calls must not run.
        if (!m_Record.pWindow)
            return;
        // Null, or a cursor of another class, fails the cast and hides the pointer.
        if (auto* p = dynamic_cast<SdlCursor*>(pCursor))
        {
            SDL_SetCursor(p->Get());
            SDL_ShowCursor(SDL_ENABLE);
        }
        else
            SDL_ShowCursor(SDL_DISABLE);
    }
    WindowCursor* GetCursor() override { return m_pCursor; }

  private:
    size_t Post(MessageQueue& q, uint32_t uMessage, uintptr_t wParam, intptr_t lParam)
    {
        // The message goes to the queue under the record's address, the same handle the window's
        // creator received. The result is always 1, for callers to add up.
        q.Post(&m_Record, uMessage, wParam, lParam);
        return 1;
    }

    bool IsOurs(uint32_t uWindowId) const
    {
        // Events pushed without a window, as tests and some drivers send them, are the main window's.
        return uWindowId == 0 || uWindowId == SDL_GetWindowID(m_Record.pWindow);
    }

    uintptr_t MouseKeys(uint32_t uButtons) const
    {
        // The buttons come from the caller's mask, but Shift and Ctrl are read from SDL as they
        // stand during translation.
        uintptr_t u = 0;
        if (uButtons & SDL_BUTTON_LMASK)
            u |= MK_LBUTTON;
        if (uButtons & SDL_BUTTON_RMASK)
            u |= MK_RBUTTON;
        if (uButtons & SDL_BUTTON_MMASK)
            u |= MK_MBUTTON;
        const SDL_Keymod m = SDL_GetModState();
        if (m & KMOD_SHIFT)
            u |= MK_SHIFT;
        if (m & KMOD_CTRL)
            u |= MK_CONTROL;
        return u;
    }

    size_t Key(const SDL_KeyboardEvent& k, MessageQueue& q)
    {
        const uint32_t uScan = static_cast<uint32_t>(k.keysym.scancode);
        const uint8_t uVk = VirtualKeyOfScanCode(uScan);
        // A key without a virtual key code posts nothing.
        if (!uVk)
            return 0;
        const bool bDown = k.type == SDL_KEYDOWN;
        if (bDown && !k.repeat)
            TraceStep("key %s", SDL_GetScancodeName(k.keysym.scancode));
        const uint16_t uMod = k.keysym.mod;
        // The Alt key itself (0x12) is tested too, because on its release the modifier state may
        // already be clear.
        const bool bAlt = (uMod & KMOD_ALT) != 0 || uVk == 0x12;
        const uint8_t uSet1 = ScanCodeOfUsage(uScan);
        // Built in the layout of the Windows key messages: repeat count 1, scan code from bit 16,
        // then flags. The right arrow, 0xCD in set 1, gives 0x014D0001 on its first press (bit 24
        // for an extended key) and 0xC14D0001 on release.
        uint32_t uParam = 1u | (static_cast<uint32_t>(uSet1 & 0x7F) << 16);
        if (uSet1 & 0x80)
            uParam |= 1u << 24;
        if (bAlt)
            uParam |= 1u << 29;
        // Bit 30 says the key was already down, which holds for a repeat and for a release; bit 31
        // marks the release.
        if (!bDown || k.repeat)
            uParam |= 1u << 30;
        if (!bDown)
            uParam |= 1u << 31;
        // Alt and F10 are system keys, as the window menu would take them.
        const bool bSystem = bAlt || uVk == 0x79;
        uint32_t uMessage = bDown ? (bSystem ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSystem ? WM_SYSKEYUP : WM_KEYUP);
        // Cast through int32_t so that a release, with bit 31 set, becomes a negative lParam on
        // 64-bit systems too.
        size_t n = Post(q, uMessage, uVk, static_cast<intptr_t>(static_cast<int32_t>(uParam)));
        if (!bDown || bAlt)
            return n;
        // The characters that text input never brings.
        const bool bCtrl = (uMod & KMOD_CTRL) != 0;
        // Ctrl+V and Ctrl+Q give their control codes, the letter's place in the alphabet (22 and
        // 17). For Backspace, Tab, Enter and Escape the virtual key equals the character. Repeats
        // pass here as well, so holding Backspace keeps sending it.
        int iChar = 0;
        if (bCtrl && uVk == 'V')
            iChar = 22;
        else if (bCtrl && uVk == 'Q')
            iChar = 17;
        else if (uVk == 0x08 || uVk == 0x09 || uVk == 0x0D || uVk == 0x1B)
            iChar = uVk;
        if (iChar)
            n += Post(q, WM_CHAR, static_cast<uintptr_t>(iChar), static_cast<intptr_t>(static_cast<int32_t>(uParam)));
        return n;
    }

    // A composition as the input-method messages; its text and cursor are the input-method state's.
    size_t Editing(bool bText, MessageQueue& q)
    {
        size_t n = 0;
        // The first text opens the composition, later texts only update it and an empty one closes
        // it. Edits "k", "ka", "" post start and composition, then composition, then composition
        // and end. An empty edit with none open posts nothing.
        if (bText && !m_bComposing)
        {
            m_bComposing = true;
            n += Post(q, WM_IME_STARTCOMPOSITION, 0, 0);
        }
        if (!m_bComposing)
            return n;
        n += Post(q, WM_IME_COMPOSITION, 0, static_cast<intptr_t>(kImeCompString | kImeCursorPosition));
        // The end follows a last composition message, so the receiver can read the emptied text
        // before it closes.
        if (!bText)
        {
            m_bComposing = false;
            n += Post(q, WM_IME_ENDCOMPOSITION, 0, 0);
        }
        return n;
    }

    size_t Text(const char* pUtf8, MessageQueue& q)
    {
        // The committed text is not posted as characters on this path, or it could be entered
        // twice. The flag is cleared so that an empty edit arriving afterwards does not post a
        // second end.
        if (m_bComposing)
        {
            // A commit: default processing makes characters of the result when no one takes it.
            m_bComposing = false;
            Post(q, WM_IME_COMPOSITION, 0,
                 static_cast<intptr_t>(kImeResultString | kImeCompString | kImeCursorPosition));
            Post(q, WM_IME_ENDCOMPOSITION, 0, 0);
            return 2;
        }
        std::string s;
        ConvertCodePage(s, pUtf8, CODEPAGE_SYSTEM, CODEPAGE_UTF8);
        size_t n = 0;
        // One message for each byte of the system code page, so a double-byte character comes as
        // two. The cast keeps bytes from 0x80 up from turning negative.
        for (char c : s)
            n += Post(q, WM_CHAR, static_cast<uint8_t>(c), 1);
        return n;
    }

    size_t Button(const SDL_MouseButtonEvent& b, MessageQueue& q)
    {
        int i = -1;
        switch (b.button)
        {
        case SDL_BUTTON_LEFT:
            i = 0;
            break;
        case SDL_BUTTON_RIGHT:
            i = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            i = 2;
            break;
        default:
            // Other buttons post nothing and leave the remembered position and mask as they were.
            return 0;
        }
        static const uint32_t kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        static const uint32_t kMask[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
        m_iMouseX = b.x;
        m_iMouseY = b.y;
        const bool bDown = b.type == SDL_MOUSEBUTTONDOWN;
        // Updated before the message is built, so a press reports its own button as held and a
        // release does not.
        m_uButtons = bDown ? (m_uButtons | kMask[i]) : (m_uButtons & ~kMask[i]);
        // Windows numbers the messages of a button in a row: down, up, double click. Hence + 1
        // here and + 2 below.
        uint32_t uMessage = kDown[i] + (bDown ? 0 : 1);
        if (bDown)
        {
            const uint32_t uNow = GetClock().GetTickCount();
            Press& p = m_aLastPress[i];
            // A double click needs the same button, the time limit and at most 2 pixels of
            // movement on each axis. The unsigned difference survives the tick counter's wrap:
            // from 0xFFFFFFF0 to 0x10 is 32 ms.
            if (p.bValid && uNow - p.uTime <= m_uDoubleClickTime && std::abs(b.x - p.iX) <= 2 &&
                std::abs(b.y - p.iY) <= 2)
            {
                uMessage = kDown[i] + 2;
                // A third press starts again.
                p.bValid = false;
            }
            else
                p = Press{true, uNow, b.x, b.y};
        }
        return Post(q, uMessage, MouseKeys(m_uButtons), PointParam(b.x, b.y));
    }

    size_t Translate(const SDL_Event& e, MessageQueue& q)
    {
        switch (e.type)
        {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return IsOurs(e.key.windowID) ? Key(e.key, q) : 0;
        case SDL_TEXTINPUT:
            return IsOurs(e.text.windowID) ? Text(e.text.text, q) : 0;
        case SDL_TEXTEDITING:
            return IsOurs(e.edit.windowID) ? Editing(e.edit.text[0] != '\0', q) : 0;
        case SDL_TEXTEDITING_EXT:
            return IsOurs(e.editExt.windowID) ? Editing(e.editExt.text && e.editExt.text[0], q) : 0;
        case SDL_MOUSEMOTION:
            if (!IsOurs(e.motion.windowID))
                return 0;
            m_iMouseX = e.motion.x;
            m_iMouseY = e.motion.y;
            return Post(q, WM_MOUSEMOVE, MouseKeys(m_uButtons), PointParam(e.motion.x, e.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return IsOurs(e.button.windowID) ? Button(e.button, q) : 0;
        case SDL_MOUSEWHEEL:
        {
            if (!IsOurs(e.wheel.windowID))
                return 0;
            // The precise value carries parts of a notch; when it is 0 the whole notches are used.
            float f = e.wheel.preciseY;
            if (f == 0.0f)
                f = static_cast<float>(e.wheel.y);
            // A flipped wheel reports its values reversed, so they are turned back.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                f = -f;
            // A quarter notch gives 30 and a full one towards the user -120; what rounds to 0 is
            // dropped.
            const int iDelta = static_cast<int>(std::lround(f * 120.0f));
            if (iDelta == 0)
                return 0;
            int wx = 0, wy = 0;
            SDL_GetWindowPosition(m_Record.pWindow, &wx, &wy);
            m_iMouseX = e.wheel.mouseX;
            m_iMouseY = e.wheel.mouseY;
            // The delta sits in the high 16 bits, cut to 16 bits first so that its sign does not
            // spill over: -120 gives 0xFF880000 before the key flags are added. Unlike the other
            // mouse messages this one carries screen coordinates, hence the window position.
            const uintptr_t wParam = (static_cast<uintptr_t>(static_cast<uint16_t>(iDelta)) << 16) | MouseKeys(m_uButtons);
            return Post(q, WM_MOUSEWHEEL, wParam, PointParam(wx + e.wheel.mouseX, wy + e.wheel.mouseY));
        }
        case SDL_WINDOWEVENT:
            if (!IsOurs(e.window.windowID))
                return 0;
            switch (e.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                return Post(q, WM_KILLFOCUS, 0, 0);
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                // The cursor message after the focus lets the receiver choose its cursor again;
                // both are counted.
                Post(q, WM_SETFOCUS, 0, 0);
                return 1 + SetCursorMessage(q);
            case SDL_WINDOWEVENT_ENTER:
                return SetCursorMessage(q);
            case SDL_WINDOWEVENT_CLOSE:
                // Only a request: the window stays until DestroyMainWindow is called.
                return Post(q, WM_CLOSE, 0, 0);
            case SDL_WINDOWEVENT_MOVED:
                return Post(q, WM_MOVE, 0, PointParam(e.window.data1, e.window.data2));
            default:
                return 0;
            }
        case SDL_QUIT:
            return Post(q, WM_CLOSE, 0, 0);
        case SDL_KEYMAPCHANGED:
            return Post(q, WM_INPUTLANGCHANGEREQUEST, 0, 0);
        case SDL_APP_DIDENTERFOREGROUND:
            return Post(q, WM_POWERBROADCAST, kPowerResume, 0);
        default:
            return 0;
        }
    }

    size_t SetCursorMessage(MessageQueue& q)
    {
        // Built as Windows does it: the window in wParam, the hit area in the low word of lParam
        // and the message that caused it in the high word, given as a mouse move here.
        return Post(q, WM_SETCURSOR, reinterpret_cast<uintptr_t>(&m_Record),
                    kHitClient | (static_cast<intptr_t>(WM_MOUSEMOVE) << 16));
    }

    struct Press
    {
        // Needed because 0 is a real tick count and cannot mean "no press yet".
        bool bValid = false;
        uint32_t uTime = 0;
        int iX = 0, iY = 0;
    };

    SdlWindowRecord m_Record;
    WindowChannel m_Channel;
    bool m_bCaptured = false;
    bool m_bComposing = false;
    int m_iMouseX = 0, m_iMouseY = 0;
    // SDL's mask of the buttons held, kept from button events so that motion and wheel messages
    // can report it.
    uint32_t m_uButtons = 0;
    uint32_t m_uDoubleClickTime = kDefaultDoubleClickTime;
    Press m_aLastPress[3];
    WindowCursor* m_pCursor = nullptr;
};
} // namespace

std::unique_ptr<WindowSystem> CreateSdlWindowSystem()
{
    // Starts nothing of SDL yet; that waits for the creation of the window.
    return std::make_unique<SdlWindowSystem>();
}

SDL_Window* SdlWindowOf(void* hWnd)
{
    std::lock_guard<std::mutex> lock(s_WindowsLock);
    // The handle is only compared, not followed, so an old or foreign one gives null.
    return hWnd && hWnd == s_pLive ? s_pLive->pWindow : nullptr;
}
#else
std::unique_ptr<WindowSystem> CreateSdlWindowSystem()
{
    // Without SDL there is no window system, and callers must expect null.
    return nullptr;
}

SDL_Window* SdlWindowOf(void*)
{
    return nullptr;
}
#endif
} // namespace Pf
