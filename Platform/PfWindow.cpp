/*
 * Keeps the installed window system and what needs no real desktop: key translation, default
 * message processing, cursor loading and the recording double used by tests. Events travel as
 * messages: the double stores what a test queues, and PumpEvents posts it to the calling thread's
 * queue. Default processing posts its characters to that same queue, so they are handled as later
 * messages. DefWindowProc and LoadCursorFromFile go through GetWindowSystem, which makes a
 * recording system when none is installed. Its reference is good only until the next
 * SetWindowSystem.
 */
#include "Platform/PfWindow.h"

#include "Platform/PfClock.h"
#include "Platform/PfCursorFile.h"
#include "Platform/PfDebugOutput.h"
#include "Platform/PfFile.h"
#include "Platform/PfIme.h"
#include "Platform/PfMessageQueue.h"

#include <cstdio>
#include <mutex>

namespace Pf
{
namespace
{
// Guards the pointer alone; calls on the window system itself run outside this lock.
std::mutex s_SystemLock;
std::unique_ptr<WindowSystem> s_pSystem;

// Virtual-key codes by USB usage (SDL's scan codes), 0x00 to 0x8F; the modifiers 0xE0-0xE7 follow.
constexpr uint8_t kUsageToVirtualKey[0x90] = {
    0,    0,    0,    0,    'A',  'B',  'C',  'D',  'E',  'F',  'G',  'H',  'I',  'J',  'K',  'L',  // 0x00
    'M',  'N',  'O',  'P',  'Q',  'R',  'S',  'T',  'U',  'V',  'W',  'X',  'Y',  'Z',  '1',  '2',  // 0x10
    '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  0x0D, 0x1B, 0x08, 0x09, 0x20, 0xBD, 0xBB, 0xDB, // 0x20
    0xDD, 0xDC, 0xDC, 0xBA, 0xDE, 0xC0, 0xBC, 0xBE, 0xBF, 0x14, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, // 0x30
    0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x2C, 0x91, 0x13, 0x2D, 0x24, 0x21, 0x2E, 0x23, 0x22, 0x27, // 0x40
    0x25, 0x28, 0x26, 0x90, 0x6F, 0x6A, 0x6D, 0x6B, 0x0D, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, // 0x50
    0x68, 0x69, 0x60, 0x6E, 0xE2, 0x5D, 0,    0,    0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81, 0x82, 0x83, // 0x60
    0x84, 0x85, 0x86, 0x87, 0x2B, 0x2F, 0x5D, 0x29, 0,    0,    0,    0,    0,    0,    0,    0xAD, // 0x70
    0xAF, 0xAE, 0,    0,    0,    0x6C, 0,    0xC1, 0x15, 0xDC, 0x1C, 0x1D, 0,    0,    0,    0,    // 0x80
};
// Left control, shift, alt, logo, then the right ones; Windows reports both sides by one code.
constexpr uint8_t kModifierVirtualKey[8] = {0x11, 0x10, 0x12, 0x5B, 0x11, 0x10, 0x12, 0x5C};
} // namespace

void WindowSystem::WaitEvents(float fSeconds)
{
    // Any installed clock other than the system's own counts as a test clock, so the two are
    // compared by address.
    if (&GetClock() != &GetSystemClock())
        return;
    GetThreadMessageQueue().WaitFor(fSeconds);
}

intptr_t WindowSystem::DefaultProcessing(void* hWnd, uint32_t uMessage, uintptr_t, intptr_t lParam)
{
    // lParam is a set of flags, so the result bit is tested by itself and may come together with
    // others.
    if (uMessage != WM_IME_COMPOSITION || !(static_cast<uint32_t>(lParam) & kImeResultString))
        return 0;
    std::unique_ptr<InputMethods> pMethods = CreateInputMethods();
    ImeContext* pContext = pMethods ? pMethods->GetContext(hWnd) : nullptr;
    if (!pContext)
        return 0;
    char ac[256];
    const int32_t n = pContext->GetCompositionString(kImeResultString, ac, sizeof ac);
    pMethods->ReleaseContext(hWnd, pContext);
    // A count of 0 or less posts nothing, and one above 256 stops at the buffer's end. The cast
    // matters where char is signed: byte 0xA4 would otherwise be -92 and widen to a huge wParam
    // instead of 164.
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(sizeof ac); ++i)
        GetThreadMessageQueue().Post(hWnd, WM_CHAR, static_cast<uint8_t>(ac[i]), 1);
    return 0;
}

intptr_t DefWindowProc(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam)
{
    return GetWindowSystem().DefaultProcessing(hWnd, uMessage, wParam, lParam);
}

WindowSystem& GetWindowSystem()
{
    std::lock_guard<std::mutex> lock(s_SystemLock);
    // Made on first use, under the lock, so two threads asking at once get the same system.
    if (!s_pSystem)
        s_pSystem = std::make_unique<RecordingWindowSystem>();
    return *s_pSystem;
}

void SetWindowSystem(std::unique_ptr<WindowSystem> pSystem)
{
    // Declared outside the locked block so that the old system is destroyed after the lock is
    // released. Its destructor may then call GetWindowSystem, which would otherwise lock the same
    // non-recursive mutex again.
    std::unique_ptr<WindowSystem> pOld;
    {
        std::lock_guard<std::mutex> lock(s_SystemLock);
        pOld = std::move(s_pSystem);
        s_pSystem = pSystem ? std::move(pSystem) : std::make_unique<RecordingWindowSystem>();
    }
}

uint8_t VirtualKeyOfScanCode(uint32_t uScanCode)
{
    // Entries are one byte wide, so sizeof is also their number, 0x90. Code 0x04 gives 'A'. Code
    // 0xE4 takes entry 4 of the modifier table, 0x11, the same as 0xE0 on the left side. The gap
    // between the tables and everything above 0xE7 give 0.
    if (uScanCode < sizeof kUsageToVirtualKey)
        return kUsageToVirtualKey[uScanCode];
    if (uScanCode >= 0xE0 && uScanCode <= 0xE7)
        return kModifierVirtualKey[uScanCode - 0xE0];
    return 0;
}

std::unique_ptr<WindowCursor> LoadCursorFromFile(const std::string& sPath)
{
    FILE* pFile = OpenStream(sPath, "rb");
    if (!pFile)
        return nullptr;
    std::vector<uint8_t> aBytes;
    uint8_t aChunk[4096];
    // Cursor files are small; a larger one is not a cursor.
    constexpr size_t kMaxBytes = 4u << 20;
    size_t n = 0;
    // The size is tested before each append, so the buffer passes the limit by one chunk at most.
    // Passing it is what marks the file as too large below; a file of exactly 4194304 bytes is
    // still parsed.
    while ((n = std::fread(aChunk, 1, sizeof aChunk, pFile)) > 0 && aBytes.size() <= kMaxBytes)
        aBytes.insert(aBytes.end(), aChunk, aChunk + n);
    std::fclose(pFile);
    CursorImage image;
    std::string sWhy;
    // The size test comes first, so an oversized file is never parsed; sWhy is then still empty
    // and the message says "too large".
    if (aBytes.size() > kMaxBytes || !ReadCursorFile(aBytes.data(), aBytes.size(), image, &sWhy))
    {
        WriteDebugger(("cursor " + sPath + " refused: " + (sWhy.empty() ? "too large" : sWhy) + "\n").c_str());
        return nullptr;
    }
    return GetWindowSystem().CreateColorCursor(image);
}

void* RecordingWindowSystem::CreateMainWindow(const char* pTitle, int iWidth, int iHeight, std::string* pWhy)
{
    // The default style means visible and without a raise channel.
    return CreateMainWindowStyled(pTitle, iWidth, iHeight, MainWindowStyle(), pWhy);
}

void* RecordingWindowSystem::CreateMainWindowStyled(const char* pTitle, int iWidth, int iHeight,
                                                    const MainWindowStyle& s, std::string* pWhy)
{
    // Checked before anything else, so a refusal changes no recorded state, and it applies even
    // while a window exists.
    if (bFailCreate)
    {
        if (pWhy)
            *pWhy = "window: refused by the test";
        return nullptr;
    }
    // A second call leaves title, size and style as the first call set them and returns the same
    // handle.
    if (!m_bWindow)
    {
        m_bWindow = true;
        // Keeps the corner the test has set and only resizes: with the corner at 100, 50, a window
        // of 800 by 600 ends at 900, 650. The style's own position is just recorded.
        rect = WindowRect{rect.iLeft, rect.iTop, rect.iLeft + iWidth, rect.iTop + iHeight};
        sTitle = pTitle ? pTitle : "";
        style = s;
        bShown = !s.bHidden;
        if (!s.sRaiseChannel.empty())
            m_Channel.Open(s.sRaiseChannel.c_str());
    }
    // The object's own address serves as the window handle, matching GetMainWindow.
    return this;
}

void RecordingWindowSystem::DestroyMainWindow()
{
    m_bWindow = false;
    bShown = false;
    // Messages queued but not yet pumped are dropped with the window; title, style and message
    // boxes stay readable.
    m_aQueued.clear();
    m_Channel.Close();
}

size_t RecordingWindowSystem::PumpEvents()
{
    MessageQueue& q = GetThreadMessageQueue();
    // Raise requests are counted, not posted, so they are not part of the returned number.
    iRaiseRequests += m_Channel.TakeRaiseRequests();
    const size_t n = m_aQueued.size();
    // Posted in the order they were queued; without a window the handle is null, but the messages
    // still go out.
    for (const Queued& m : m_aQueued)
        q.Post(GetMainWindow(), m.uMessage, m.wParam, m.lParam);
    m_aQueued.clear();
    return n;
}

void RecordingWindowSystem::QueueMessage(uint32_t uMessage, uintptr_t wParam, intptr_t lParam)
{
    m_aQueued.push_back(Queued{uMessage, wParam, lParam});
}

bool RecordingWindowSystem::GetCursorPos(int& iX, int& iY)
{
    iX = iCursorX;
    iY = iCursorY;
    return true;
}

bool RecordingWindowSystem::SetCursorPos(int iX, int iY)
{
    iCursorX = iX;
    iCursorY = iY;
    return true;
}

bool RecordingWindowSystem::GetWindowRect(void*, WindowRect& out)
{
    // On failure out keeps the caller's values.
    if (!bHasWindowRect)
        return false;
    out = rect;
    return true;
}

bool RecordingWindowSystem::ScreenToClient(void*, int& iX, int& iY)
{
    // The recorded window has no frame, so its corner is the client origin: with iLeft at 100,
    // screen x 130 becomes 30.
    iX -= rect.iLeft;
    iY -= rect.iTop;
    return true;
}

bool RecordingWindowSystem::GetClipboardText(std::string& out)
{
    // A separate flag tells an empty text on the clipboard from no text at all.
    if (!bHasClipboard)
        return false;
    out = sClipboard;
    return true;
}

bool RecordingWindowSystem::SetClipboardText(std::string_view text)
{
    sClipboard.assign(text);
    bHasClipboard = true;
    return true;
}

int RecordingWindowSystem::MessageBox(void*, const char* pText, const char* pCaption, uint32_t uType)
{
    // Null texts are recorded as empty, since a std::string must not be built from a null pointer.
    aBoxes.push_back(Box{pText ? pText : "", pCaption ? pCaption : "", uType});
    return iBoxAnswer;
}

std::unique_ptr<WindowCursor> RecordingWindowSystem::CreateColorCursor(const CursorImage& image)
{
    // Refused images are not counted, so iCursorsMade equals the cursors handed out. Each cursor
    // holds its own copy of the image, and the caller may drop the original.
    if (!bMakesCursors || image.iWidth <= 0 || image.iHeight <= 0)
        return nullptr;
    ++iCursorsMade;
    return std::make_unique<Cursor>(image);
}
} // namespace Pf
