#pragma once
// The game's one window and what the UI asks of the desktop around it: the window's events become
// messages with Windows numbers in the calling thread's queue (PfMessageQueue), and the run loop hands
// them to the window procedure. Also the mouse capture, the cursor position, the clipboard (text in the
// system code page), our own double-click time, message boxes and colour cursors.
//
// Messages posted by the pump (hWnd is the window's handle):
// - WM_KEYDOWN / WM_SYSKEYDOWN (Alt held, or F10) and WM_KEYUP / WM_SYSKEYUP: wParam the virtual-key
//   code, lParam as Windows gives it (repeat count 1, set-1 scan code in bits 16-23, extended bit 24,
//   Alt bit 29, previous state bit 30, so an auto-repeat has it set, transition bit 31 on release);
// - WM_CHAR: wParam one byte (0-255) of typed text in the system code page, lead byte first; also 8, 9,
//   13 and 27 from the key-downs of Backspace, Tab, Enter and Esc (repeats too), 22 for Ctrl+V and 17
//   for Ctrl+Q;
// - WM_MOUSEMOVE and the button messages (double clicks by our own double-click time): lParam x in the
//   low word, y in the high word, client coordinates; wParam the MK_ flags;
// - WM_MOUSEWHEEL: wParam's high word the turn (120 a notch, fractions kept), lParam screen coordinates;
// - WM_KILLFOCUS on focus loss; WM_SETFOCUS then WM_SETCURSOR on focus gain; WM_SETCURSOR when the
//   pointer enters; WM_CLOSE when the window is closed or the process is asked to quit (SIGTERM,
//   SIGINT); WM_MOVE when the window moved (lParam its client-area x, y as 16-bit words);
//   WM_INPUTLANGCHANGEREQUEST when the keyboard layout changes; WM_POWERBROADCAST with
//   kPowerResume when the system comes back to the program;
// - input-method compositions: WM_IME_STARTCOMPOSITION when one begins, WM_IME_COMPOSITION (lParam
//   kImeCompString | kImeCursorPosition) for each change, a commit as WM_IME_COMPOSITION with
//   kImeResultString, then WM_IME_ENDCOMPOSITION; text typed outside a composition comes as WM_CHAR.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/PfNamedLock.h"

namespace Pf
{
// wParam bits of the mouse messages.
enum : uint32_t
{
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010
};
// WM_POWERBROADCAST's wParam for a resume; WM_SETCURSOR's hit-test code for the client area.
constexpr uintptr_t kPowerResume = 7;
constexpr intptr_t kHitClient = 1;

// Message box styles and answers, as Windows numbers them.
enum : uint32_t
{
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40
};
enum : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDRETRY = 4,
    IDYES = 6,
    IDNO = 7
};

constexpr uint32_t kDefaultDoubleClickTime = 500;

struct WindowRect
{
    int iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;
};

// A cursor image: 0xAARRGGBB pixels, rows downwards.
struct CursorImage
{
    int iWidth = 0, iHeight = 0;
    int iHotX = 0, iHotY = 0;
    std::vector<uint32_t> aPixels;
};

class WindowCursor
{
  public:
    virtual ~WindowCursor() = default;
};

// How the main window is made: a fixed-size window at a place on the desktop, or full screen at 0, 0;
// hidden until ShowMainWindow when asked; and the name of the raise channel it listens on (none when
// empty), so that a second start of the program can bring it to the front.
struct MainWindowStyle
{
    int iX = 0, iY = 0;
    bool bFullScreen = false;
    bool bHidden = false;
    std::string sRaiseChannel;
};

class WindowSystem
{
  public:
    virtual ~WindowSystem() = default;

    // The one window (a second call gives the same one); null with the reason on failure.
    virtual void* CreateMainWindow(const char* pTitle, int iWidth, int iHeight, std::string* pWhy) = 0;
    // The same with a style; the plain form is a visible window at a place the system picks.
    virtual void* CreateMainWindowStyled(const char* pTitle, int iWidth, int iHeight, const MainWindowStyle& style,
                                         std::string* pWhy)
    {
        (void)style;
        return CreateMainWindow(pTitle, iWidth, iHeight, pWhy);
    }
    virtual void DestroyMainWindow() = 0;
    virtual void* GetMainWindow() = 0;
    virtual void ShowMainWindow() {}
    // The window's icon, 0xAARRGGBB pixels (the hot spot is not used).
    virtual void SetMainWindowIcon(const CursorImage& image) { (void)image; }
    // Posts what happened since the last call to the calling thread's queue; the number posted.
    virtual size_t PumpEvents() = 0;
    // Waits at most fSeconds for something to pump or a message in the calling thread's queue. With a
    // test's clock installed it returns at once: that clock's time moves only when the test moves it.
    virtual void WaitEvents(float fSeconds);

    virtual void SetCapture(void* hWnd) = 0;
    virtual void ReleaseCapture() = 0;
    virtual void* GetCapture() = 0;

    // The pointer in screen coordinates.
    virtual bool GetCursorPos(int& iX, int& iY) = 0;
    virtual bool SetCursorPos(int iX, int iY) = 0;
    virtual bool GetWindowRect(void* hWnd, WindowRect& out) = 0;
    // Screen to client coordinates of the window, in place.
    virtual bool ScreenToClient(void* hWnd, int& iX, int& iY) = 0;
    virtual void SetFocus(void* hWnd) = 0;

    // The clipboard's text in the system code page; false when there is none.
    virtual bool GetClipboardText(std::string& out) = 0;
    virtual bool SetClipboardText(std::string_view text) = 0;

    // Milliseconds between two presses of one button that make a double click.
    virtual uint32_t GetDoubleClickTime() = 0;
    virtual void SetDoubleClickTime(uint32_t uMilliseconds) = 0;

    // Texts in the system code page; the answer (IDOK ...), 0 when no box could be shown.
    virtual int MessageBox(void* hWnd, const char* pText, const char* pCaption, uint32_t uType) = 0;

    // Null when the system cannot make one.
    virtual std::unique_ptr<WindowCursor> CreateColorCursor(const CursorImage& image) = 0;
    // The pointer's shape over the window; null hides the pointer.
    virtual void SetCursor(WindowCursor* pCursor) = 0;
    virtual WindowCursor* GetCursor() = 0;

    // What the system does with a message the window procedure did not take: the result of a
    // composition (WM_IME_COMPOSITION with kImeResultString) becomes WM_CHAR bytes, lead byte first, in
    // the calling thread's queue; the result string is the input methods' one. Anything else: 0.
    virtual intptr_t DefaultProcessing(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam);
};

// The installed window system's default processing.
intptr_t DefWindowProc(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam);

// The installed window system; the recording one until another is installed.
WindowSystem& GetWindowSystem();
// Installs a window system (owned); null puts a fresh recording one back.
void SetWindowSystem(std::unique_ptr<WindowSystem> pSystem);

// The Windows virtual-key code of an SDL scan code (a USB usage, 0-255); 0 for a key with none.
uint8_t VirtualKeyOfScanCode(uint32_t uScanCode);

// A cursor from a ".cur" file (see PfCursorFile.h) through the installed system; null when the file
// is missing or refused, or the system makes no cursor.
std::unique_ptr<WindowCursor> LoadCursorFromFile(const std::string& sPath);

// The test double: no window system behind it; every call is recorded and its answers are set by hand.
class RecordingWindowSystem : public WindowSystem
{
  public:
    class Cursor : public WindowCursor
    {
      public:
        explicit Cursor(const CursorImage& i) : image(i) {}
        CursorImage image;
    };

    void* CreateMainWindow(const char* pTitle, int iWidth, int iHeight, std::string* pWhy) override;
    void* CreateMainWindowStyled(const char* pTitle, int iWidth, int iHeight, const MainWindowStyle& style,
                                 std::string* pWhy) override;
    void DestroyMainWindow() override;
    void* GetMainWindow() override { return m_bWindow ? this : nullptr; }
    void ShowMainWindow() override { bShown = m_bWindow; }
    void SetMainWindowIcon(const CursorImage& image) override { aIcons.push_back(image); }
    // Posts the messages queued with QueueMessage; counts the raise requests its channel took.
    size_t PumpEvents() override;
    // Counts the wait and keeps its length; returns at once.
    void WaitEvents(float fSeconds) override
    {
        ++iWaits;
        fLastWait = fSeconds;
    }

    void SetCapture(void* hWnd) override { pCapture = hWnd; }
    void ReleaseCapture() override { pCapture = nullptr; }
    void* GetCapture() override { return pCapture; }
    bool GetCursorPos(int& iX, int& iY) override;
    bool SetCursorPos(int iX, int iY) override;
    bool GetWindowRect(void* hWnd, WindowRect& out) override;
    bool ScreenToClient(void* hWnd, int& iX, int& iY) override;
    void SetFocus(void* hWnd) override { pFocus = hWnd; }
    bool GetClipboardText(std::string& out) override;
    bool SetClipboardText(std::string_view text) override;
    uint32_t GetDoubleClickTime() override { return uDoubleClickTime; }
    void SetDoubleClickTime(uint32_t u) override { uDoubleClickTime = u; }
    int MessageBox(void* hWnd, const char* pText, const char* pCaption, uint32_t uType) override;
    std::unique_ptr<WindowCursor> CreateColorCursor(const CursorImage& image) override;
    void SetCursor(WindowCursor* pCursor) override { pCurrentCursor = pCursor; }
    WindowCursor* GetCursor() override { return pCurrentCursor; }

    void QueueMessage(uint32_t uMessage, uintptr_t wParam, intptr_t lParam);

    struct Box
    {
        std::string sText, sCaption;
        uint32_t uType = 0;
    };
    struct Queued
    {
        uint32_t uMessage;
        uintptr_t wParam;
        intptr_t lParam;
    };
    // What the test sets and reads.
    void* pCapture = nullptr;
    void* pFocus = nullptr;
    int iCursorX = 0, iCursorY = 0;
    WindowRect rect{0, 0, 800, 600};
    bool bHasWindowRect = true;
    bool bHasClipboard = false;
    std::string sClipboard;
    uint32_t uDoubleClickTime = kDefaultDoubleClickTime;
    std::vector<Box> aBoxes;
    int iBoxAnswer = IDOK;
    bool bMakesCursors = true;
    WindowCursor* pCurrentCursor = nullptr;
    int iCursorsMade = 0;
    // What the window was made with.
    std::string sTitle;
    MainWindowStyle style;
    bool bShown = false;
    std::vector<CursorImage> aIcons;
    int iRaiseRequests = 0;
    int iWaits = 0;
    float fLastWait = 0.0f;
    // A window that cannot be made (CreateMainWindow gives null).
    bool bFailCreate = false;

  private:
    bool m_bWindow = false;
    std::vector<Queued> m_aQueued;
    WindowChannel m_Channel;
};
} // namespace Pf
