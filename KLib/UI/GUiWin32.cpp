#include "KLib/UI/GUiWin32.h"

#include <cstring>
#include <string>

#include "KLib/Utility/GUtRun.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfWindow.h"

int GUiDriver::ms_iLeftDown = 0;
int GUiDriver::ms_iRightDown = 0;
int GUiDriver::ms_iMiddleDown = 0;
int GUiDriver::ms_iAnyDown = 0;

namespace
{
// The engine's video device announces its media graph's events with this message.
const uint32_t WM_MEDIA_EVENT = 0x87D2;
const uintptr_t SC_KEYMENU = 0xF100;
const int TICK_SLOT = 4;

int LowWord(intptr_t l) { return static_cast<int16_t>(static_cast<uint32_t>(l) & 0xFFFF); }
int HighWord(intptr_t l) { return static_cast<int16_t>((static_cast<uint32_t>(l) >> 16) & 0xFFFF); }
} // namespace

GUiWin32::GUiWin32(void* hWnd) : m_hWnd(hWnd)
{
    for (int i = 0; i < 256; ++i)
        SetKeyCallback(i, nullptr, FALSE);
    std::strcpy(m_acName, "WIN32");
}

GUiWin32::~GUiWin32()
{
    if (m_uSavedDoubleClickTime)
        Pf::GetWindowSystem().SetDoubleClickTime(m_uSavedDoubleClickTime);
}

void GUiWin32::SetKeyCallback(int iKey, GUiKeyCallback pCallback, BOOL bRepeat)
{
    Key& k = m_aKeys[iKey & 0xFF];
    k.iRepeat = bRepeat ? 1 : 0;
    k.pCallback = pCallback;
    k.iCode = iKey & 0xFF;
    k.iDown = 0;
}

int GUiWin32::IsKeyDown(int iKey)
{
    const Key& k = m_aKeys[iKey & 0xFF];
    return k.pCallback ? k.iDown : 0;
}

void GUiWin32::SetTickCallback(float fRate, GUiTickCallback pCallback, int iMaxSteps)
{
    g_GUtRun.SetTimer(TICK_SLOT, fRate, pCallback, iMaxSteps);
}

void GUiWin32::SetMouseCallbacks(int iButton, GUiMouseCallback pDown, GUiMouseCallback pDrag, GUiMouseCallback pUp,
                                 GUiMouseCallback pDoubleClick, GUiWheelCallback pWheel)
{
    if (iButton < 0 || iButton > 2)
        return;
    m_aMouse[iButton] = Mouse{pDown, pDrag, pUp, pDoubleClick, pWheel};
}

void GUiWin32::CursorPosition(int* pX, int* pY)
{
    if (pX)
        *pX = m_lX;
    if (pY)
        *pY = m_lY;
}

void GUiWin32::TakeFocus()
{
    Pf::GetWindowSystem().SetFocus(m_hWnd);
}

void GUiWin32::SetCursorPosition(int iX, int iY)
{
    Pf::WindowRect r;
    if (!Pf::GetWindowSystem().GetWindowRect(m_hWnd, r))
        return;
    Pf::GetWindowSystem().SetCursorPos(r.iLeft + iX, r.iTop + iY);
}

void GUiWin32::ShowSystemCursor(BOOL bShow)
{
    Pf::WindowSystem& windows = Pf::GetWindowSystem();
    if (!bShow && !m_bCursorHidden)
    {
        m_pHiddenCursor = windows.GetCursor();
        windows.SetCursor(nullptr);
        m_bCursorHidden = TRUE;
    }
    else if (bShow && m_bCursorHidden)
    {
        windows.SetCursor(m_pHiddenCursor);
        m_pHiddenCursor = nullptr;
        m_bCursorHidden = FALSE;
    }
}

void GUiWin32::AddMessageHook(uint32_t uMessage, int iEnabled, GUiMessageHook pHook)
{
    m_Hooks.push_back(Hook{uMessage, iEnabled, pHook});
}

void GUiWin32::EnableMessageHook(uint32_t uMessage, int iEnabled)
{
    for (Hook& h : m_Hooks)
        if (h.uMessage == uMessage)
        {
            h.iEnabled = iEnabled;
            return;
        }
}

void GUiWin32::SetDoubleClickTime(uint32_t uMilliseconds)
{
    Pf::WindowSystem& w = Pf::GetWindowSystem();
    if (!m_uSavedDoubleClickTime)
        m_uSavedDoubleClickTime = w.GetDoubleClickTime();
    w.SetDoubleClickTime(uMilliseconds);
}

int GUiWin32::HandleMessage(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam)
{
    int iResult = 1;
    const int x = LowWord(lParam), y = HighWord(lParam);
    switch (uMessage)
    {
    case Pf::WM_KILLFOCUS:
        for (Key& k : m_aKeys)
            k.iDown = 0;
        break;
    case Pf::WM_CLOSE:
        if (m_pClose)
            m_pClose();
        break;
    case Pf::WM_SETCURSOR:
        if (m_pSetCursor)
            m_pSetCursor();
        iResult = 0;
        break;
    case Pf::WM_INPUTLANGCHANGEREQUEST:
        if (m_pInputLang)
            m_pInputLang();
        break;
    case Pf::WM_KEYDOWN:
    case Pf::WM_SYSKEYDOWN:
    {
        // Key codes are table indices: only the low byte counts.
        Key& k = m_aKeys[wParam & 0xFF];
        if (k.iRepeat || !k.iDown)
        {
            k.iDown = 1;
            if (k.pCallback)
                k.pCallback(static_cast<int>(wParam & 0xFF), 1);
        }
        iResult = 0;
        break;
    }
    case Pf::WM_KEYUP:
    case Pf::WM_SYSKEYUP:
    {
        Key& k = m_aKeys[wParam & 0xFF];
        k.iDown = 0;
        if (k.pCallback)
            k.pCallback(static_cast<int>(wParam & 0xFF), 0);
        iResult = 0;
        break;
    }
    case Pf::WM_CHAR:
        _OnChar(wParam);
        iResult = 0;
        break;
    case Pf::WM_SYSCOMMAND:
        if (wParam == SC_KEYMENU)
            iResult = 0;
        break;
    case Pf::WM_MOUSEMOVE:
        _OnMouseMove(lParam);
        break;
    case Pf::WM_LBUTTONDOWN:
    case Pf::WM_LBUTTONUP:
    case Pf::WM_LBUTTONDBLCLK:
        _OnButton(0, static_cast<int>(uMessage - Pf::WM_LBUTTONDOWN), x, y);
        break;
    case Pf::WM_RBUTTONDOWN:
    case Pf::WM_RBUTTONUP:
    case Pf::WM_RBUTTONDBLCLK:
        _OnButton(1, static_cast<int>(uMessage - Pf::WM_RBUTTONDOWN), x, y);
        break;
    case Pf::WM_MBUTTONDOWN:
    case Pf::WM_MBUTTONUP:
    case Pf::WM_MBUTTONDBLCLK:
        _OnButton(2, static_cast<int>(uMessage - Pf::WM_MBUTTONDOWN), x, y);
        break;
    case Pf::WM_MOUSEWHEEL:
        _OnWheel(wParam, lParam);
        break;
    case Pf::WM_POWERBROADCAST:
        if (wParam == Pf::kPowerResume && m_pResume)
            m_pResume();
        break;
    case WM_MEDIA_EVENT:
        if (m_pMediaEvent)
            m_pMediaEvent();
        break;
    default:
        break;
    }
    for (const Hook& h : m_Hooks)
        if (h.uMessage == uMessage && h.iEnabled)
            return h.pHook(hWnd, uMessage, wParam, lParam);
    return iResult;
}

void GUiWin32::_OnChar(uintptr_t wParam)
{
    if (!m_pChar)
        return;
    if (wParam == 22)
    {
        std::string s;
        if (!Pf::GetWindowSystem().GetClipboardText(s))
            return;
        for (char c : s)
        {
            const unsigned char b = static_cast<unsigned char>(c);
            // A paste is one line of text: it ends at a line break and carries no control bytes, so it
            // can never confirm an edit on its own.
            if (b == '\r' || b == '\n' || b == 0)
                break;
            if (b < 0x20)
                continue;
            m_pChar(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(c))));
        }
        return;
    }
    if (wParam == 17)
        return;
    m_pChar(static_cast<uint16_t>(wParam & 0xFFFF));
}

void GUiWin32::_OnMouseMove(intptr_t lParam)
{
    const int32_t x = LowWord(lParam), y = HighWord(lParam);
    // Only a repeat of the current position is nothing new; a move back to the previous one is a move.
    if (x == m_lX && y == m_lY)
        return;
    m_lPrevX = m_lX;
    m_lPrevY = m_lY;
    m_lX = x;
    m_lY = y;
    if (!ms_iAnyDown)
        return;
    if (ms_iLeftDown && m_aMouse[0].pDrag)
        m_aMouse[0].pDrag(x, y);
    if (ms_iMiddleDown && m_aMouse[2].pDrag)
        m_aMouse[2].pDrag(x, y);
    if (ms_iRightDown && m_aMouse[1].pDrag)
        m_aMouse[1].pDrag(x, y);
}

void GUiWin32::_OnButton(int iButton, int iKind, int iX, int iY)
{
    static int* const s_apFlags[3] = {&ms_iLeftDown, &ms_iRightDown, &ms_iMiddleDown};
    const Mouse& m = m_aMouse[iButton];
    Pf::WindowSystem& w = Pf::GetWindowSystem();
    switch (iKind)
    {
    case 0:
        w.SetCapture(m_hWnd);
        if (m.pDown)
            m.pDown(iX, iY);
        *s_apFlags[iButton] = 1;
        break;
    case 1:
        if (m.pUp)
            m.pUp(iX, iY);
        *s_apFlags[iButton] = 0;
        w.ReleaseCapture();
        break;
    default:
        if (m.pDoubleClick)
            m.pDoubleClick(iX, iY);
        break;
    }
    // Drags go on while any button is still held.
    ms_iAnyDown = ms_iLeftDown || ms_iRightDown || ms_iMiddleDown;
}

void GUiWin32::_OnWheel(uintptr_t wParam, intptr_t lParam)
{
    Pf::WindowRect r;
    if (!Pf::GetWindowSystem().GetWindowRect(m_hWnd, r))
        return;
    int x = static_cast<int>(static_cast<uint32_t>(lParam) & 0xFFFF) - r.iLeft;
    int y = static_cast<int>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF) - r.iTop;
    const bool bInside = x >= 0 && x <= r.iRight - r.iLeft && y >= 0 && y <= r.iBottom - r.iTop;
    const int iDelta = static_cast<int16_t>((wParam >> 16) & 0xFFFF) / 120;
    if (x >= 0x8000)
        x -= 0x10000;
    if (y >= 0x8000)
        y -= 0x10000;
    if (bInside && m_aMouse[2].pWheel)
        m_aMouse[2].pWheel(x, y, iDelta);
}
