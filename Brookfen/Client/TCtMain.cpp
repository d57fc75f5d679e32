// The gate, the process entry and the main window.
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Client/TCtMainWindow.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtProcessGuard.h"
#include "KLib/Utility/GUtRun.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfRegistry.h"
#include "Platform/PfWindow.h"
#include "engine/world/KxEngine.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"

#include <boost/lexical_cast.hpp>

#include <cstdio>
#include <cstring>

// CheckInstallType stops at the first key that holds a DWORD InstallType. The second path is where
// 64-bit Windows keeps the values of 32-bit programs.
const char* const g_apInstallKeys[2] = {"SOFTWARE\\Pellmoor\\Qm", "SOFTWARE\\Wow6432Node\\Pellmoor\\Qm"};
const char* const g_pMainWindowClass = "Qm_Project";
// Set by WinMain just before ClientMain and cleared after it; CreateMainWindow refuses to work
// while it is null.
void* g_hInstance = nullptr;
void* g_hMainWnd = nullptr;
uint32_t g_idGameWorld = 0;
// Keeps DestroyMainWindow and the WM_DESTROY case, which call each other, from tearing the window
// down twice.
BOOL g_bMainWindowDestroyed = FALSE;
TUiWin32* g_pWin32Driver = nullptr;

namespace
{
// The class's background brush: the colour the world's default viewport clears to.
const float kBackground = 200.0f / 255.0f;
// The message that cancels AutoPlay for inserted media: this system has none, so it never matches.
const uint32_t kAutoPlayMessage = 0;

// Adapts WndProc to the queue's dispatcher signature; the procedure's result is dropped.
void DispatchToWndProc(const Pf::Message& msg, void*)
{
    WndProc(msg.hWnd, msg.uMessage, msg.wParam, msg.lParam);
}

// Handed to TCtSetMainWindowPosQuery while the window exists. On FALSE both outputs stay
// untouched.
BOOL MainWindowPos(int& iLeft, int& iTop)
{
    Pf::WindowRect r;
    if (!g_hMainWnd || !Pf::GetWindowSystem().GetWindowRect(g_hMainWnd, r))
        return FALSE;
    iLeft = r.iLeft;
    iTop = r.iTop;
    return TRUE;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

CParameter& CParameter::GetParameter()
{
    // One object for the whole process: StoreParameters fills it and CheckInstallType reads it.
    static CParameter s_Parameter;
    return s_Parameter;
}

// StoreParameters only adds to what is there, so a second command line needs this first; otherwise
// its first token would land in mParams behind the old ones.
void CParameter::Clear()
{
    mIsSiteID = false;
    mSiteID = 0;
    mSiteIDText.Empty();
    mParams.clear();
}

// The first token must be a whole int32 number, the rest are kept as text. "5 abc" gives site 5
// with one parameter.
bool StoreParameters(int iCount, const GUtString* pTexts)
{
    CParameter& p = CParameter::GetParameter();
    for (int i = 0; i < iCount; ++i)
    {
        if (!p.mIsSiteID)
        {
            // Stored before the conversion, so the text stays available even when the number is
            // refused.
            p.mSiteIDText = pTexts[i];
            try
            {
                // lexical_cast takes the whole text or throws: "12x" or a number beyond the int32
                // range ends in the catch and refuses the line.
                p.mSiteID = boost::lexical_cast<int32_t>(pTexts[i].c_str());
            }
            catch (const boost::bad_lexical_cast&)
            {
                return false;
            }
            p.mIsSiteID = true;
        }
        else
            p.mParams.push_back(pTexts[i]);
    }
    // A site number alone is refused. No tokens at all pass, because then no site number was taken
    // either.
    return !(p.mIsSiteID && p.mParams.empty());
}

// Splits at blanks, with double quotes holding a word together: 5 "a b" gives the tokens 5 and a
// b. The quotes themselves are dropped, and a null pointer counts as an empty line.
bool CheckCommandLine(const char* pCommandLine)
{
    const char* p = pCommandLine ? pCommandLine : "";
    const size_t uLength = std::strlen(p);
    std::vector<GUtString> tokens;
    tokens.reserve(8);
    bool bQuoted = false;
    for (size_t i = 0; i < uLength; ++i)
    {
        const char c = p[i];
        // Zero stands for "no neighbour", so the start and the end of the line count as word
        // borders for the quote tests.
        const char cPrev = i > 0 ? p[i - 1] : 0;
        const char cNext = i + 1 < uLength ? p[i + 1] : 0;
        if (c == '"')
        {
            // An opening quote starts a word, a closing one ends it.
            if (!bQuoted && cPrev != 0 && cPrev != ' ')
                return false;
            if (bQuoted && cNext != 0 && cNext != ' ')
                return false;
            bQuoted = !bQuoted;
            continue;
        }
        if (bQuoted || c != ' ')
        {
            // The first word has no blank before it to open its token, so its first character
            // does.
            if (tokens.empty())
                tokens.emplace_back();
            tokens.back() += c;
            continue;
        }
        // Only the last blank of a run opens a token, and a trailing blank opens none, so extra
        // blanks between words make no empty tokens.
        if (cNext != ' ' && cNext != 0)
            tokens.emplace_back();
    }
    if (bQuoted)
        return false;
    return StoreParameters(static_cast<int>(tokens.size()), tokens.data());
}

bool CheckInstallType()
{
    // Stays 0 when neither key has a fitting value. That matches a command line without a site
    // number, so such a start passes.
    uint32_t uType = 0;
    for (const char* pKey : g_apInstallKeys)
    {
        Pf::RegistryValue value;
        // A value of another type is passed over like a missing one, and the search goes on with
        // the next key.
        if (Pf::ReadRegistryValue(pKey, "InstallType", value) == Pf::RegistryResult::Ok &&
            value.eType == Pf::RegistryType::Dword)
        {
            uType = value.uDword;
            break;
        }
    }
    const CParameter& p = CParameter::GetParameter();
    return static_cast<int32_t>(uType) == (p.mIsSiteID ? p.mSiteID : 0);
}

// Skips word 0, the program. The words 5 and a b become 5 "a b", which CheckCommandLine splits
// back into the same two. Null words count as empty.
GUtString TCtJoinCommandLine(int iArgc, const char* const* ppArgv)
{
    GUtString s;
    for (int i = 1; i < iArgc; ++i)
    {
        const char* pWord = ppArgv[i] ? ppArgv[i] : "";
        if (i > 1)
            s += ' ';
        const bool bQuote = !*pWord || std::strchr(pWord, ' ') != nullptr;
        if (bQuote)
            s += '"';
        s += pWord;
        if (bQuote)
            s += '"';
    }
    return s;
}

// ppOut needs room for the smaller of iArgc and kClientMaxArgs. With 40 words, 32 are copied and 8
// are only counted in the log. The returned count is what TCtFreeArgumentVector must get.
int TCtBuildArgumentVector(int iArgc, const char* const* ppArgv, char** ppOut)
{
    const int iCount = iArgc < kClientMaxArgs ? iArgc : kClientMaxArgs;
    for (int i = 0; i < iCount; ++i)
    {
        const char* pWord = ppArgv[i] ? ppArgv[i] : "";
        const size_t uSize = std::strlen(pWord) + 1;
        // Allocated with new[] to match the delete[] in TCtFreeArgumentVector.
        ppOut[i] = new char[uSize];
        std::memcpy(ppOut[i], pWord, uSize);
    }
    if (iArgc > iCount)
        debug_out.DisplayMsg(0, "WinMain:", "%d command-line word(s) past the %d-th ignored", iArgc - iCount,
                             kClientMaxArgs);
    return iCount > 0 ? iCount : 0;
}

void TCtFreeArgumentVector(int iCount, char** ppVector)
{
    for (int i = 0; i < iCount; ++i)
    {
        delete[] ppVector[i];
        // Nulled so that a second call on the same vector deletes nothing.
        ppVector[i] = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------

void TCtRegisterMainWindowClass()
{
    Pf::GetThreadMessageQueue().SetDispatcher(&DispatchToWndProc, nullptr);
}

void TCtUnregisterMainWindowClass()
{
    Pf::GetThreadMessageQueue().SetDispatcher(nullptr, nullptr);
}

// Returns the world's id, or 0 when the instance handle, the window or the world is lacking. If
// only the world fails, the window still exists, hidden, and g_hMainWnd stays set.
uint32_t CreateMainWindow(const char* pTitle, int iX, int iY, int iWidth, int iHeight, int iColorDepth,
                          BOOL bFullScreen, int iDeviceSwitch, int iDeviceValue)
{
    if (!g_hInstance)
        return 0;
    Pf::MainWindowStyle style;
    style.bFullScreen = bFullScreen != 0;
    // A full-screen window sits at the origin whatever position was asked for; the world below
    // still gets iX and iY as passed.
    style.iX = bFullScreen ? 0 : iX;
    style.iY = bFullScreen ? 0 : iY;
    // Shown only once the world is on it.
    style.bHidden = true;
    style.sRaiseChannel = g_pMainWindowClass;
    std::string sWhy;
    Pf::WindowSystem& windows = Pf::GetWindowSystem();
    g_hMainWnd = windows.CreateMainWindowStyled(pTitle, iWidth, iHeight, style, &sWhy);
    if (!g_hMainWnd)
    {
        debug_out.DisplayMsg(0, "CreateMainWindow:", "%s", sWhy.c_str());
        return 0;
    }
    // Must be reset for the new window, or DestroyMainWindow would take it for one already gone.
    g_bMainWindowDestroyed = FALSE;
    // Sent by hand, so that the window procedure sees a creation message before any other.
    WndProc(g_hMainWnd, Pf::WM_CREATE, 0, 0);
    if (bFullScreen)
        windows.SetFocus(g_hMainWnd);
    TCtSetMainWindowPosQuery(&MainWindowPos);

    g_idGameWorld = KxCreateGameWorld(g_hMainWnd, iX, iY, iWidth, iHeight, iColorDepth, bFullScreen, iDeviceSwitch,
                                      iDeviceValue);
    if (g_idGameWorld)
    {
        LFnGameWorld world;
        world.SetObjectID(g_idGameWorld);
        LFnViewport viewport;
        viewport.SetObjectID(world.GetDefaultViewport());
        viewport.SetBackground(kBackground, kBackground, kBackground);
        windows.ShowMainWindow();
    }
    return g_idGameWorld;
}

// Ends the world on every entry, but the window only once. The call to WndProc at the end comes
// back here through WM_DESTROY; the flag is set by then, so that inner call returns early.
void DestroyMainWindow()
{
    KxEndGameWorld(g_idGameWorld);
    if (g_bMainWindowDestroyed || !g_hMainWnd)
        return;
    g_bMainWindowDestroyed = TRUE;
    GetMainSeams().Trace("DestroyMainWindow");
    void* hWnd = g_hMainWnd;
    // The position query goes first, so nobody asks for the position of a window being destroyed.
    TCtSetMainWindowPosQuery(nullptr);
    Pf::GetWindowSystem().DestroyMainWindow();
    // The window's last message, as the system sends it while the window goes.
    WndProc(hWnd, Pf::WM_DESTROY, 0, 0);
}

intptr_t WndProc(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam)
{
    if (kAutoPlayMessage && uMessage == kAutoPlayMessage)
        return 1;
    switch (uMessage)
    {
    case Pf::WM_DESTROY:
        // Set before the call below: when the message comes from the window itself,
        // DestroyMainWindow then ends the world but leaves the window alone.
        g_bMainWindowDestroyed = TRUE;
        GetMainSeams().Trace("WM_DESTROY");
        DestroyMainWindow();
        // Posts the quit message, on which the run loop ends.
        Pf::GetThreadMessageQueue().PostQuit(0);
        break;
    case Pf::WM_MOVE:
        if (hWnd && hWnd == g_hMainWnd)
        {
            LFnGameWorld world;
            world.SetObjectID(g_idGameWorld);
            // The position is packed into lParam, x in the low 16 bits and y in the next 16:
            // 0x00640032 means x 50 and y 100.
            const uint32_t u = static_cast<uint32_t>(lParam);
            world.UpdateWindowPosition(static_cast<int>(u & 0xFFFF), static_cast<int>((u >> 16) & 0xFFFF));
        }
        break;
    default:
        break;
    }
    // WM_DESTROY and WM_MOVE get here too, after their own handling. The driver may still be null,
    // as messages arrive from the window's creation on.
    if (g_pWin32Driver && g_pWin32Driver->HandleMessage(hWnd, uMessage, wParam, lParam) == 0)
        return 0;
    // Nothing else handles a message here.
    return 0;
}

// ---------------------------------------------------------------------------------------------------------

namespace
{
// The refused start shows no window; the reason goes to standard error for whoever started the client.
int Refuse(const char* pReason)
{
    std::fprintf(stderr, "game_qm: not started: %s\n", pReason);
    return -1;
}
} // namespace

// The order matters: CheckInstallType compares what CheckCommandLine stored, and the guard is
// opened only after both agree.
int WinMain(void* hInstance, const char* pCommandLine, int iArgc, const char* const* ppArgv)
{
    if (!CheckCommandLine(pCommandLine))
        return Refuse("the command line must be the installation type (a number) and at least one more word, "
                      "quotes paired");
    if (!CheckInstallType())
        return Refuse("the installation type on the command line is not the one the registry holds");
    GUtProcessGuard guard;
    if (!guard.Open())
        return Refuse("the locks shared with the patcher and other clients cannot be opened");
    // A multi-booter lets any number of clients start, with or without the patcher.
    if (guard.IsHeld(GUtProcessGuard::MUTEX_MULTIBOOTER))
    {
        guard.Release(GUtProcessGuard::MUTEX_MULTIBOOTER);
        // Holding the patcher's lock means no patcher runs: the client starts only from the patcher.
        if (guard.IsHeld(GUtProcessGuard::MUTEX_PATCHER))
            return Refuse("no patcher is running; the client starts only from the patcher");
        // Not getting the client lock means another client has it.
        if (!guard.IsHeld(GUtProcessGuard::MUTEX_CLIENT))
        {
            guard.BringToFront(2);
            return Refuse("another client is running; its window was asked to come to the front");
        }
    }
    // Signalled only once nothing can refuse the start any more.
    guard.SignalEvent(GUtProcessGuard::EVENT_WAIT_PATCHER);
    g_hInstance = hInstance;
    // The dispatcher must be in place before ClientMain runs the message loop, and comes off only
    // after it has returned.
    TCtRegisterMainWindowClass();

    char* apArgs[kClientMaxArgs] = {};
    const int iCount = TCtBuildArgumentVector(iArgc, ppArgv, apArgs);
    const int iResult = ClientMain(iCount, apArgs);

    TCtFreeArgumentVector(iCount, apArgs);
    TCtUnregisterMainWindowClass();
    g_hInstance = nullptr;
    guard.Close();
    // A finished run reports 318 to the caller; a failed start passes on ClientMain's own code,
    // for example 3 when the window failed.
    return iResult == kClientRan ? 318 : iResult;
}
