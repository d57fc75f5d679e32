/*
 * Acts as the root window that ties a UI's screens together: updates go out to the registered
 * screens, and key events are offered to overridable handlers before the base class sees them. The
 * root also owns the mouse cursors and one shared hover tip, which is built on the first ShowTip
 * and afterwards reused or rebuilt. Lock mode cuts off the key handlers, and ending it also
 * releases a screen made exclusive. The constructor installs the root and its cursors in the
 * global UI system, so the destructor has to take them out again.
 */
#include "Brookfen/Ui/TCtUiSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/Hud/TCtUiCommonTip.h"
#include "KLib/UI/GUiCursor.h"
#include "KLib/UI/GUiDriver.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiUltraEdit.h"
#include "KLib/UI/GUiWin32.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfStepTrace.h"
#include "Platform/PfWindow.h"
#include "engine/world/LFnGameWorld.h"

#include <cstring>

namespace
{
int s_iLiveCount = 0;
// Outlives the root: the hook is a static function that needs no instance, so a later root must
// not add it a second time.
bool s_bCursorHookInstalled = false;

// Image name and load mode per cursor state; attack and talk take each other's images.
struct CursorImage
{
    const char* pName;
    int iLoadMode;
};
const CursorImage kCursorImages[TCtUiSystem::CURSOR_COUNT] = {
    {"", 2},        {"cursor1", 0}, {"cursor2", 0}, {"cursor3", 0}, {"cursor5", 0},
    {"cursor4", 0}, {"cursor1", 0}, {"cursor8", 0}, {"cursor7", 0},
};
} // namespace

// The window system never draws its own pointer over the game; the device's cursor follows the UI's switch.
int TCtUiSystem::OnSetCursor(void*, uint32_t uMessage, uintptr_t, intptr_t)
{
    if (uMessage != 32)
        return 0;
    Pf::GetWindowSystem().SetCursor(nullptr);
    GUiSystem::GetGameWorld().ShowCursor(GUiSystem::IsShowCursor());
    return 0;
}

int TCtUiSystem::LiveCount()
{
    return s_iLiveCount;
}

const char* TCtUiSystem::CursorImage(int iType)
{
    // The range test comes first because the table holds exactly CURSOR_COUNT entries: -1 or 9
    // gives null instead of a read outside it.
    return iType >= 0 && iType < CURSOR_COUNT ? kCursorImages[iType].pName : nullptr;
}

TCtUiSystem::TCtUiSystem(int iWidth, int iHeight) : GUiWindow(0, 0, iWidth, iHeight, GUiSystem::DesktopView())
{
    if (++s_iLiveCount > 1)
    {
        debug_out.DisplayMsg(1, "TCtUiSystem::TCtUiSystem error !",
                             "TCtUiSystem can only be create 1 instance in the same time!!");
        GUtAssertFailed("0", "Brookfen/Ui/TCtUiSystem.h", __LINE__);
    }
    GUiWindow::TopWindow(this);
    Mediator(this);
    EventHandler(this);
    GUiSystem::EventHandler(this);

    // Without common data the cursors are hardware ones; only a nonzero m_iSoftMouse turns that
    // off.
    const BOOL bHardware = !(g_pCommonData && g_pCommonData->m_iSoftMouse);
    for (int i = 0; i < CURSOR_COUNT; ++i)
    {
        m_pCursors[i] = new GUiCursor(kCursorImages[i].pName, kCursorImages[i].iLoadMode, 32, 32, 255, 0, 255,
                                      0, 0, 5.0f);
        m_pCursors[i]->UseHWCursor(bHardware);
    }
    // m_iCursorType still has its initial value CURSOR_NORMAL here, so the cursor at index 1 fills
    // all four slots.
    GUiCursor* pCurrent = m_pCursors[m_iCursorType];
    GUiSystem::SetCursor(pCurrent, pCurrent, pCurrent, pCurrent);
    GUiSystem::SetUseGDICursor(FALSE);

    GUiDriver* pDriver = GUiSystem::GetDriver();
    if (!s_bCursorHookInstalled && pDriver && pDriver->Name() && std::strcmp(pDriver->Name(), "WIN32") == 0)
    {
        if (GUiWin32* pWin32 = dynamic_cast<GUiWin32*>(pDriver))
            pWin32->AddMessageHook(32, 1, &TCtUiSystem::OnSetCursor);
        s_bCursorHookInstalled = true;
    }
    Create();
}

TCtUiSystem::~TCtUiSystem()
{
    // The UI system lets go of the cursors before they are deleted, or it would keep pointers to
    // freed objects.
    GUiSystem::SetCursor(nullptr, nullptr, nullptr, nullptr);
    GUiSystem::SetUseGDICursor(FALSE);
    for (GUiCursor*& pCursor : m_pCursors)
    {
        delete pCursor;
        pCursor = nullptr;
    }
    GUtManager<TCtUiBase, 128>::Clear();
    if (m_pTip)
    {
        m_pTip->ChangeScene(GUiSystem::GetScene2DID(m_pTip->TextView()->GetRenderLayer()));
        delete m_pTip;
        m_pTip = nullptr;
    }
    if (s_iLiveCount > 0)
        --s_iLiveCount;
    // The top-window slot is cleared only while this root still holds it, so another window that
    // has taken it stays in place.
    if (GUiWindow::GetTopWindow() == this)
        GUiWindow::TopWindow(nullptr);
}

int TCtUiSystem::AddUI(TCtUiBase* pScreen)
{
    // The link back to the root is set before the screen is registered. A null screen skips the
    // link but still goes to Add and still counts as one unit of progress.
    if (pScreen)
        pScreen->SetUISystem(this);
    const int iResult = Add(pScreen);
    ReportProgress(1);
    return iResult;
}

BOOL TCtUiSystem::IsUI(int iId, TCtUiBase* pScreen)
{
    if (iId < 0 || iId >= MaxSize())
        return FALSE;
    // An empty slot compared with a null screen gives FALSE, not a match.
    return Get(iId) == pScreen && pScreen ? TRUE : FALSE;
}

int TCtUiSystem::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    // In lock mode keys bypass OnKeyUp and OnKeyDown and go straight to the base handler.
    // Otherwise a handler that returns nonzero consumes the key.
    if (!m_bLockMode)
    {
        if (e.EventID() == GUIEVENT_KEY_UP && OnKeyUp(e.Argu2()))
            return 1;
        if (e.EventID() == GUIEVENT_KEY_DOWN && OnKeyDown(e.Argu2()))
            return 1;
    }
    return GUiEventHandler::OnEvent(pSource, e);
}

void TCtUiSystem::OnControl(int iSteps)
{
    // Repeated on each update because the top layer can change as windows are raised.
    if (m_pTip)
        m_pTip->SetLayer(GUiSystem::GetCurrentWindowTopLayer());
    for (int i = 0; i < MaxSize(); ++i)
        if (TCtUiBase* pScreen = Get(i))
            pScreen->OnControl(iSteps);
    if (!Pf::StepTraceOn())
        return;
    // The step trace tells a script driving the window which screens a key opened or closed.
    for (int i = 0; i < MaxSize(); ++i)
    {
        TCtUiBase* pScreen = Get(i);
        const bool bShown = pScreen && pScreen->IsVisible();
        // Only changes are traced. The bits start clear, so a screen already visible at the first
        // traced update is reported as shown, and a slot that has become empty counts as hidden.
        if (bShown != m_Shown.test(static_cast<size_t>(i)))
        {
            m_Shown.set(static_cast<size_t>(i), bShown);
            Pf::TraceStep("ui %d %s", i, bShown ? "shown" : "hidden");
        }
    }
}

void TCtUiSystem::ShowTip(const GUtString& sText, GUiView* pOwnerView, TCtUiBase* pOwnerUI)
{
    // Must be compared before m_sTip is overwritten. Going from "abc" to "xyz" keeps the sprites
    // and redraws the text; going to "abcd" rebuilds the tip at a new width.
    const bool bLengthChanged = sText.Length() != m_sTip.Length();
    m_sTip = sText;
    m_pTipOwnerView = pOwnerView;
    m_pTipOwnerUI = pOwnerUI;
    if (!m_pTip)
    {
        _CreateTip();
        return;
    }
    if (!IsMouseIn())
        return;
    if (bLengthChanged)
        _CreateTip();
    else
    {
        m_pTip->SetText(m_sTip);
        _DrawTipBorder();
    }
}

void TCtUiSystem::_CreateTip()
{
    // Set before measuring, so the width is taken in the font that a new tip receives below. Eight
    // spare pixels turn a 60-pixel text into a 68-pixel tip.
    GUiSystem::Font(GUiFont(g_sStandardFont1, 15, 15, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE),
                    TRUE);
    m_iTipWidth = GUiSystem::StringWidth(m_sTip) + 8;
    if (!m_pTip)
    {
        m_pTip = new TCtUiCommonTip(0, 0, m_iTipWidth, 20, this, m_sTip, GUiText::ALIGN_CENTER);
        m_pTip->Create();
        m_pTip->SetBorderHeight(1);
        m_pTip->Show(FALSE, TRUE);
        m_pTip->SetFont(*GUiSystem::Font());
        m_pTip->SetLayer(GUiSystem::GetCurrentWindowTopLayer() * 256);
    }
    else
    {
        // The text and shadow sprites of the old width are removed before Create makes new ones.
        const int iLayer = m_pTip->TextView()->GetRenderLayer();
        GUiSystem::DeleteSprite(m_pTip->TextView()->GetObjectID(), iLayer);
        GUiSystem::DeleteSprite(m_pTip->ShadowView()->GetObjectID(), iLayer);
        m_pTip->SetWidth(m_iTipWidth);
        m_pTip->Create();
        m_pTip->SetText(m_sTip);
    }
    _DrawTipBorder();
}

void TCtUiSystem::_DrawTipBorder()
{
    if (!m_pTip || m_sTip.IsEmpty())
        return;
    GUiImagePainter painter(m_pTip->TextView()->GetObjectID());
    // The far corner is inclusive: a 68 by 20 tip is framed from (0, 0) to (67, 19). The frame is
    // painted into the text's own sprite, so it is drawn again after each text change.
    painter.DrawRect(0, 0, m_pTip->Width() - 1, m_pTip->Height() - 1, GUiColor(0, 0, 0));
}

void TCtUiSystem::SetTipVisible(BOOL bVisible)
{
    // Both sides are reduced to TRUE or FALSE, so differing nonzero values count as equal and an
    // unchanged state costs no layer sort.
    if (!m_pTip || (m_pTip->IsVisible() ? TRUE : FALSE) == (bVisible ? TRUE : FALSE))
        return;
    m_pTip->Show(bVisible, TRUE);
    LayerSort();
}

void TCtUiSystem::UpdateTipPosition()
{
    if (!m_pTip)
        return;
    const GUiPoint& mouse = GUiSystem::LastMousePosition();
    const int iW = m_pTip->Width();
    // The tip flips to the pointer's left when it would cross the right edge. With a root 1024
    // wide and a tip of 68, a mouse at 950 needs 1034, so x becomes 882; at 900 it fits and x is
    // 916.
    const int iX = Width() < mouse.X() + iW + 16 ? mouse.X() - iW : mouse.X() + 16;
    const int iY = mouse.Y() < 16 ? mouse.Y() + 16 : mouse.Y() - 26;
    m_pTip->SetPosition(GUiPoint(iX, iY));
}

void TCtUiSystem::HideTip()
{
    if (m_pTip)
        m_pTip->Show(FALSE, TRUE);
    m_pTipOwnerView = nullptr;
    m_pTipOwnerUI = nullptr;
}

GUiCursor* TCtUiSystem::GetCursorOf(int iType) const
{
    return iType >= 0 && iType < CURSOR_COUNT ? m_pCursors[iType] : nullptr;
}

void TCtUiSystem::SetCursorType(int iType)
{
    // Scripts pass the type: one outside the table changes nothing.
    if (iType < 0 || iType >= CURSOR_COUNT)
    {
        debug_out.DisplayMsg(1, "TCtUiSystem::SetCursorType", "cursor type %d out of range", iType);
        return;
    }
    GUiCursor* pCursor = m_pCursors[iType];
    GUiSystem::SetCursor(pCursor, pCursor, pCursor, pCursor);
    // Switched off and on again only if it was in use, so the setting ends as it began.
    if (GUiSystem::IsUseGDICursor())
    {
        GUiSystem::SetUseGDICursor(FALSE);
        GUiSystem::SetUseGDICursor(TRUE);
    }
    GUiSystem::ShowCursor(iType != CURSOR_NULL);
    m_iCursorType = iType;
}

void TCtUiSystem::SetExclusiveUI(int iId)
{
    TCtUiBase* pUI = Get(iId);
    // Scripts pass the id: a missing screen is refused instead of ending the program.
    if (!pUI || !pUI->IsCreated())
    {
        debug_out.DisplayMsg(1, "TCtUiSystem::SetExclusiveUI", "no created screen %d", iId);
        return;
    }
    GUiSystem::Modal(pUI);
    m_bExclusiveUI = TRUE;
}

void TCtUiSystem::SetLockMode(BOOL bOn)
{
    m_bLockMode = bOn;
    // Modal state is released only if SetExclusiveUI set it, so a modal window from elsewhere is
    // left alone.
    if (!bOn && m_bExclusiveUI)
    {
        GUiSystem::Modal(nullptr);
        m_bExclusiveUI = FALSE;
    }
}
