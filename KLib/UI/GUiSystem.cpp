#include "KLib/UI/GUiSystem.h"

#include "KLib/UI/GUiDriver.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiView.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace
{
struct State
{
    BOOL bInit = FALSE;
    GUiDriver* pDriver = nullptr;
    LFnGameWorld world;
    LFnViewport viewport;
    LFnScene2D cursorScene;
    BOOL bFullScreen = FALSE;
    std::unique_ptr<GUiFont> pFont;
    std::vector<GUiRenderLayer*> layers;
    GUiWindow* pDesktop = nullptr;
    GUiView* pFocus = nullptr;
    GUiView* pModal = nullptr;
    GUiView* pPopupMenu = nullptr;
    GUiView* pCursorChild = nullptr;
    GUiPoint cursorChildOffset;
    GUiPoint lastMouse;
    GUiPoint previousMouse;
    BOOL bLDown = FALSE;
    BOOL bRDown = FALSE;
    BOOL bMDown = FALSE;
    BOOL bUseWinControl = FALSE;
    BOOL bForceVRAM = FALSE;
    BOOL bSystemEnabled = TRUE;
    BOOL bInputEnabled = TRUE;
    BOOL bDragEnabled = TRUE;
    uint32_t uIgnoreMask = 0;
    int iPhase = 0;
    std::deque<GUiEvent> posted;
    std::vector<GUiView*> ticks;
    std::vector<GUiView*> tabs;
    std::vector<GUi3DView*> views3D;
    GUiDragInfo drag;
    int iWindowTopLayer = 0;
    int iScreenWidth = 800;
    int iScreenHeight = 600;
};

State& S()
{
    static State s_State;
    return s_State;
}

void EraseAll(std::vector<GUiView*>& v, GUiView* p)
{
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
} // namespace

void GUiSystem::Init(GUiDriver* pDriver, uint32_t uWorld, VIEWPORTid uViewport, SCENE2Did uUiScene,
                     SCENE2Did uCursorScene, BOOL bFullScreen, int iWidth, int iHeight)
{
    State& s = S();
    if (s.bInit)
        return;
    s.pDriver = pDriver;
    s.pFont = std::make_unique<GUiFont>("", 16, 16, 16, 16);
    s.world.SetObjectID(uWorld);
    s.viewport.SetObjectID(uViewport);
    if (!FindRenderLayer(0))
    {
        GUiRenderLayer* pLayer = new GUiRenderLayer(0, uWorld, uViewport, uUiScene, nullptr);
        pLayer->Scene2D().DefaultFontSet(s.pFont->NameChinese().c_str());
        InsertRenderLayer(pLayer);
    }
    s.bFullScreen = bFullScreen;
    s.cursorScene.SetObjectID(uCursorScene);
    if (uCursorScene)
        s.cursorScene.DefaultFontSet(s.pFont->NameChinese().c_str());
    s.iScreenWidth = iWidth;
    s.iScreenHeight = iHeight;
    // Initialised before the desktop is built, so that its views find render layer 0.
    s.bInit = TRUE;
    s.pDesktop = new GUiWindow(0, 0, iWidth, iHeight, nullptr);
    s.pDesktop->GUiView::Create();
    SetUseWinControl(TRUE);
}

void GUiSystem::Close()
{
    State& s = S();
    if (!s.bInit)
        return;
    GUiWindow* pDesk = s.pDesktop;
    s.pDesktop = nullptr;
    delete pDesk;
    s.pFont.reset();
    s.bInit = FALSE;
    s.posted.clear();
    s.ticks.clear();
    s.tabs.clear();
    s.pFocus = s.pModal = s.pPopupMenu = s.pCursorChild = nullptr;
    s.drag = GUiDragInfo();
    // The layers go too, so that a later Init starts from a clean list.
    while (!s.layers.empty())
        EraseRenderLayer(s.layers.back());
    s.views3D.clear();
    s.uIgnoreMask = 0;
    s.bSystemEnabled = s.bInputEnabled = s.bDragEnabled = TRUE;
    s.lastMouse = s.previousMouse = GUiPoint();
    s.bLDown = s.bRDown = s.bMDown = FALSE;
    s.iPhase = 0;
}

BOOL GUiSystem::IsInit()
{
    return S().bInit;
}

// Render layers ---------------------------------------------------------------------------------------

BOOL GUiSystem::InsertRenderLayer(GUiRenderLayer* pLayer)
{
    if (!pLayer)
    {
        debug_out.DisplayMsg(1, "GUiSystem::InsertRenderLayer() error !", "pRenderLayer");
        return FALSE;
    }
    auto& v = S().layers;
    auto it = v.begin();
    for (; it != v.end(); ++it)
    {
        if ((*it)->RenderLayer() == pLayer->RenderLayer())
        {
            debug_out.DisplayMsg(1, "GUiSystem::InsertRenderLayer() error !", "RenderLayer duplicated !!");
            return FALSE;
        }
        if ((*it)->RenderLayer() > pLayer->RenderLayer())
            break;
    }
    v.insert(it, pLayer);
    return TRUE;
}

GUiRenderLayer* GUiSystem::FindRenderLayer(int iLayer)
{
    for (GUiRenderLayer* p : S().layers)
        if (p->RenderLayer() == iLayer)
            return p;
    return nullptr;
}

void GUiSystem::EraseRenderLayer(GUiRenderLayer* pLayer)
{
    auto& v = S().layers;
    auto it = std::find(v.begin(), v.end(), pLayer);
    if (it == v.end())
        return;
    v.erase(it);
    delete pLayer;
}

void GUiSystem::EraseRenderLayer(int iLayer)
{
    if (GUiRenderLayer* p = FindRenderLayer(iLayer))
        EraseRenderLayer(p);
}

void GUiSystem::CreateLayer(int iLayer, GUiView* pParent)
{
    if (FindRenderLayer(iLayer))
        return;
    State& s = S();
    GUiRenderLayer* p =
        new GUiRenderLayer(iLayer, s.world.GetObjectID(), s.viewport.GetObjectID(), 0, pParent);
    if (s.pFont)
        p->Scene2D().DefaultFontSet(s.pFont->NameChinese().c_str());
    if (!InsertRenderLayer(p))
        delete p;
}

const std::vector<GUiRenderLayer*>& GUiSystem::RenderLayers()
{
    return S().layers;
}

SCENE2Did GUiSystem::GetScene2DID(int iLayer)
{
    GUiRenderLayer* p = FindRenderLayer(iLayer);
    return p ? p->Scene2D().GetObjectID() : 0;
}

SPRITEid GUiSystem::CreateSprite(SPRITEid uParent, int iLayer)
{
    GUiRenderLayer* p = FindRenderLayer(iLayer);
    if (!p)
    {
        debug_out.DisplayMsg(1, "GUiSystem::CreateSprite() error !", "pRenderLayer");
        return 0;
    }
    return p->Scene2D().CreateSprite(uParent);
}

void GUiSystem::DeleteSprite(SPRITEid uSprite, int iLayer)
{
    if (GUiRenderLayer* p = FindRenderLayer(iLayer))
        p->Scene2D().DeleteSprite(uSprite);
}

SPRITEid GUiSystem::FindSprite(const char* pName, int iLayer)
{
    GUiRenderLayer* p = FindRenderLayer(iLayer);
    return (p && pName) ? p->Scene2D().FindSprite(pName) : 0;
}

BOOL GUiSystem::HitTestSprite(SPRITEid* pOut, int iCount, int iX, int iY, SPRITEid* pHit, BOOL bPixel,
                              BOOL bBoth)
{
    if (!S().bInit)
        return FALSE;
    auto& v = S().layers;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->Scene2D().HitTestSprite(pOut, iCount, iX, iY, pHit, bPixel, bBoth))
            return TRUE;
    return FALSE;
}

SPRITEid GUiSystem::CreateCursorSprite(SPRITEid uParent)
{
    return S().cursorScene.CreateSprite(uParent);
}

void GUiSystem::DeleteCursorSprite(SPRITEid uSprite)
{
    S().cursorScene.DeleteSprite(uSprite);
}

SPRITEid GUiSystem::FindCursorSprite(const char* pName)
{
    return pName ? S().cursorScene.FindSprite(pName) : 0;
}

BOOL GUiSystem::HitTestCursorSprite(SPRITEid* pOut, int iCount, int iX, int iY, SPRITEid* pHit, BOOL bPixel,
                                    BOOL bBoth)
{
    if (!S().bInit)
        return FALSE;
    return S().cursorScene.HitTestSprite(pOut, iCount, iX, iY, pHit, bPixel, bBoth) ? TRUE : FALSE;
}

void GUiSystem::PreRender3DView()
{
    std::vector<GUi3DView*> views = S().views3D;
    for (GUi3DView* p : views)
        p->PreRender();
}

void GUiSystem::Render2DGameWorld(BOOL bClear)
{
    State& s = S();
    PreRender3DView();
    if (!s.layers.empty() && s.layers.front()->IsVisible2D())
        s.layers.front()->Viewport2D().Render(s.layers.front()->Scene2D().GetObjectID(), bClear);
    if (s.cursorScene.GetObjectID())
        s.viewport.Render(s.cursorScene.GetObjectID(), 0);
}

void GUiSystem::Register3DView(GUi3DView* pView)
{
    S().views3D.push_back(pView);
}

void GUiSystem::UnRegister3DView(GUi3DView* pView)
{
    auto& v = S().views3D;
    v.erase(std::remove(v.begin(), v.end(), pView), v.end());
}

void GUiSystem::Move3DView(const GUiPoint& p, DWORD uSprite)
{
    std::vector<GUi3DView*> views = S().views3D;
    for (GUi3DView* pView : views)
        if (pView->ResID() == uSprite)
            pView->MoveTo(p);
}

// Events ----------------------------------------------------------------------------------------------

void GUiSystem::HandleEvent(GUiEvent& e)
{
    State& s = S();
    if (!s.bInit || !s.bSystemEnabled)
        return;
    if (!s.bInputEnabled && e.EventID() != GUIEVENT_TICK)
        return;
    if (e.EventID() == GUIEVENT_TICK)
    {
        if (!s.pDesktop || !s.pDesktop->EventHandler())
            return;
        // A copy: a tick may end a fade that unregisters the view, or delete views.
        std::vector<GUiView*> ticks = s.ticks;
        for (GUiView* p : ticks)
            if (std::find(s.ticks.begin(), s.ticks.end(), p) != s.ticks.end() && p->IsVisible())
                p->OnTick(e.Argu0());
        return;
    }
    _Route(e);
    _DeliverPosted();
}

void GUiSystem::_Route(GUiEvent& e)
{
    State& s = S();
    GUiWindow* pDesk = s.pDesktop;
    if (!pDesk || !pDesk->EventHandler() || IsIgnoreEvent(e.EventID()) || !pDesk->IsEnable())
        return;
    uint32_t uID = e.EventID();
    if (s.pPopupMenu && s.pPopupMenu->EventHandler())
    {
        int r = s.pPopupMenu->EventHandler()->_OnEvent(s.pPopupMenu, e);
        if (uID == GUIEVENT_L_MOUSE_DOWN || uID == GUIEVENT_R_MOUSE_DOWN)
            return;
        if (uID == GUIEVENT_L_MOUSE_UP || uID == GUIEVENT_R_MOUSE_UP)
            ClosePopupMenu();
        if (r)
            return;
    }
    s.iPhase = 1;
    BOOL bTaken = FALSE;
    GUiView* pFocus = s.pFocus;
    if (pFocus && pFocus->IsCreated() && pFocus->IsEnable() && pFocus->EventHandler())
        bTaken = pFocus->EventHandler()->_OnEvent(pFocus, e) ? TRUE : FALSE;
    if (!bTaken)
    {
        GUiView* pModal = s.pModal;
        if (pModal && pModal->IsCreated() && pModal->IsEnable() && pModal->EventHandler())
            pModal->EventHandler()->_OnEvent(pModal, e);
        else if (s.pDesktop)
        {
            s.iPhase = 0;
            s.pDesktop->EventHandler()->_OnEvent(s.pDesktop, e);
        }
    }
    if (uID == GUIEVENT_KEY_DOWN && e.Argu2() == 9)
        _NextTabView();
    if (uID == GUIEVENT_L_MOUSE_DRAG)
        s.drag.Follow();
}

void GUiSystem::_DeliverPosted()
{
    State& s = S();
    s.iPhase = 2;
    // Bounded, so that handlers posting to each other for ever cannot hang the UI.
    for (int iGuard = 0; !s.posted.empty() && iGuard < 100000; ++iGuard)
    {
        GUiEvent e = s.posted.front();
        s.posted.pop_front();
        if (IsIgnoreEvent(e.EventID()))
            continue;
        GUiObject* pReceiver = e.Receiver();
        if (pReceiver)
        {
            if (GUiObject::IsLiveObject(pReceiver) && pReceiver->EventHandler())
                pReceiver->EventHandler()->OnEvent(pReceiver, e);
        }
        else if (s.pDesktop && s.pDesktop->EventHandler())
            s.pDesktop->EventHandler()->OnEvent(s.pDesktop, e);
    }
    s.posted.clear();
}

void GUiSystem::PostEvent(const GUiEvent& e)
{
    if (S().bInit)
        S().posted.push_back(e);
}

int GUiSystem::PostedEventCount()
{
    return static_cast<int>(S().posted.size());
}

void GUiSystem::EventHandler(GUiEventHandler* pHandler)
{
    if (S().bInit && S().pDesktop)
        S().pDesktop->GUiObject::EventHandler(pHandler);
}

void GUiSystem::AddIgnoreEvent(uint32_t uID)
{
    if (!(S().uIgnoreMask & uID))
        S().uIgnoreMask |= uID;
}

void GUiSystem::DelIgnoreEvent(uint32_t uID)
{
    if (S().uIgnoreMask & uID)
        S().uIgnoreMask ^= uID;
}

BOOL GUiSystem::IsIgnoreEvent(uint32_t uID)
{
    return (S().uIgnoreMask & uID) ? TRUE : FALSE;
}
void GUiSystem::Enable(BOOL b)
{
    S().bInputEnabled = b;
}
BOOL GUiSystem::IsEnable()
{
    return S().bInputEnabled;
}

void GUiSystem::EnableAll(BOOL b)
{
    S().bSystemEnabled = b;
    S().bInputEnabled = b;
}

BOOL GUiSystem::IsEnableAll()
{
    return S().bSystemEnabled;
}
BOOL GUiSystem::IsKeyDown(BYTE uKey)
{
    return S().pDriver ? S().pDriver->IsKeyDown(uKey) : FALSE;
}
int GUiSystem::DispatchPhase()
{
    return S().iPhase;
}

void GUiSystem::_NextTabView()
{
    State& s = S();
    if (s.tabs.empty())
        return;
    if (!s.pFocus)
    {
        Focus(s.tabs.front());
        return;
    }
    auto it = std::find(s.tabs.begin(), s.tabs.end(), s.pFocus);
    if (it == s.tabs.end())
        return;
    ++it;
    Focus(it == s.tabs.end() ? s.tabs.front() : *it);
}

// Driver callbacks ------------------------------------------------------------------------------------

void GUiSystem::_MouseEvent(uint32_t uID, int iX, int iY, int iArgu3)
{
    State& s = S();
    if (!s.bInit)
        return;
    s.previousMouse = s.lastMouse;
    s.lastMouse = GUiPoint(iX, iY);
    GUiEvent e(uID, iX, iY, 0, iArgu3);
    HandleEvent(e);
}

void GUiSystem::OnLMouseDown(int iX, int iY)
{
    S().bLDown = TRUE;
    _MouseEvent(GUIEVENT_L_MOUSE_DOWN, iX, iY);
    if (S().pDriver)
        S().pDriver->TakeFocus();
}

void GUiSystem::OnLMouseDrag(int iX, int iY)
{
    _MouseEvent(GUIEVENT_L_MOUSE_DRAG, iX, iY);
}

void GUiSystem::OnLMouseUp(int iX, int iY)
{
    S().bLDown = FALSE;
    _MouseEvent(GUIEVENT_L_MOUSE_UP, iX, iY);
}

void GUiSystem::OnLMouseDBClick(int iX, int iY)
{
    S().bLDown = FALSE;
    _MouseEvent(GUIEVENT_L_MOUSE_DBCLICK, iX, iY);
}

void GUiSystem::OnRMouseDown(int iX, int iY)
{
    S().bRDown = TRUE;
    _MouseEvent(GUIEVENT_R_MOUSE_DOWN, iX, iY);
    if (S().pDriver)
        S().pDriver->TakeFocus();
}

void GUiSystem::OnRMouseDrag(int iX, int iY)
{
    _MouseEvent(GUIEVENT_R_MOUSE_DRAG, iX, iY);
}

void GUiSystem::OnRMouseUp(int iX, int iY)
{
    S().bRDown = FALSE;
    _MouseEvent(GUIEVENT_R_MOUSE_UP, iX, iY);
}

void GUiSystem::OnRMouseDBClick(int iX, int iY)
{
    S().bRDown = FALSE;
    _MouseEvent(GUIEVENT_R_MOUSE_DBCLICK, iX, iY);
}

void GUiSystem::OnMMouseDown(int iX, int iY)
{
    S().bMDown = TRUE;
    _MouseEvent(GUIEVENT_M_MOUSE_DOWN, iX, iY);
    if (S().pDriver)
        S().pDriver->TakeFocus();
}

void GUiSystem::OnMMouseUp(int iX, int iY)
{
    S().bMDown = FALSE;
    _MouseEvent(GUIEVENT_M_MOUSE_UP, iX, iY);
}

void GUiSystem::OnMMouseDBClick(int iX, int iY)
{
    S().bMDown = FALSE;
    _MouseEvent(GUIEVENT_M_MOUSE_DBCLICK, iX, iY);
}

void GUiSystem::OnMouseWheel(int iX, int iY, int iDelta)
{
    _MouseEvent(GUIEVENT_MOUSE_WHEEL, iX, iY, iDelta);
}

void GUiSystem::OnTick(int iTicks)
{
    State& s = S();
    if (s.bInit && s.pDriver)
    {
        int iX = 0, iY = 0;
        s.pDriver->GetCursorPosition(&iX, &iY);
        if (GUiPoint(iX, iY) != s.lastMouse)
        {
            _MouseEvent(GUIEVENT_MOUSE_MOVE, iX, iY);
            UpdateCursorPos(iX, iY);
        }
    }
    GUiEvent e(GUIEVENT_TICK, iTicks);
    HandleEvent(e);
}

void GUiSystem::OnChar(int iChar)
{
    if (!S().bInit)
        return;
    GUiEvent e(GUIEVENT_CHAR, 0, 0, iChar & 0xFFFF);
    HandleEvent(e);
}

void GUiSystem::OnInputLanguage()
{
    GUiEvent e(GUIEVENT_INPUT_LANGUAGE);
    HandleEvent(e);
}

void GUiSystem::OnKey(int iKey, BOOL bDown)
{
    GUiEvent e(bDown ? GUIEVENT_KEY_DOWN : GUIEVENT_KEY_UP, 0, 0, iKey & 0xFF);
    HandleEvent(e);
}

// Objects ---------------------------------------------------------------------------------------------

GUiView* GUiSystem::DesktopView()
{
    return S().pDesktop;
}
GUiWindow* GUiSystem::DesktopWindow()
{
    return S().pDesktop;
}
GUiView* GUiSystem::Focus()
{
    return S().pFocus;
}

void GUiSystem::Focus(GUiView* pView)
{
    State& s = S();
    if (pView == s.pFocus)
        return;
    GUiView* pOld = s.pFocus;
    s.pFocus = nullptr;
    if (pOld)
        pOld->OnFocus(FALSE);
    s.pFocus = pView;
    if (pView)
        pView->OnFocus(TRUE);
}

GUiView* GUiSystem::Modal()
{
    return S().pModal;
}
void GUiSystem::Modal(GUiView* pView)
{
    S().pModal = pView;
}
GUiView* GUiSystem::PopupMenu()
{
    return S().pPopupMenu;
}
void GUiSystem::PopupMenu(GUiView* pMenu)
{
    S().pPopupMenu = pMenu;
}

void GUiSystem::ClosePopupMenu()
{
    GUiView* p = S().pPopupMenu;
    S().pPopupMenu = nullptr;
    if (p)
        p->Visible(FALSE, TRUE);
}

void GUiSystem::DeclareDead(GUiView* pView)
{
    State& s = S();
    if (!pView)
        return;
    s.posted.erase(std::remove_if(s.posted.begin(), s.posted.end(),
                                  [&](const GUiEvent& e) {
                                      return e.Sender() == static_cast<GUiObject*>(pView) ||
                                             e.Receiver() == static_cast<GUiObject*>(pView);
                                  }),
                   s.posted.end());
    if (s.pFocus == pView)
        s.pFocus = nullptr;
    if (s.pDesktop == pView)
        s.pDesktop = nullptr;
    if (s.pModal == pView)
        s.pModal = nullptr;
    if (s.pPopupMenu == pView || (s.pPopupMenu && s.pPopupMenu == pView->PopupMenu()))
        s.pPopupMenu = nullptr;
    if (s.pCursorChild == pView)
        s.pCursorChild = nullptr;
    if (s.drag.m_pView == pView || static_cast<GUiView*>(s.drag.m_pWindow) == pView)
        s.drag = GUiDragInfo();
    EraseAll(s.tabs, pView);
    EraseAll(s.ticks, pView);
    GUiRenderLayer* pLayer = FindRenderLayer(pView->GetRenderLayer());
    if (pLayer && pLayer->Parent() == pView)
        EraseRenderLayer(pLayer);
}

void GUiSystem::ClearTabViewList()
{
    S().tabs.clear();
}
void GUiSystem::AppendTabView(GUiView* pView)
{
    S().tabs.push_back(pView);
}
void GUiSystem::RemoveTabView(GUiView* pView)
{
    EraseAll(S().tabs, pView);
}
void GUiSystem::ClearTickRegistryList()
{
    S().ticks.clear();
}

void GUiSystem::RegisterTickEvent(GUiObject* pObject)
{
    if (GUiView* p = dynamic_cast<GUiView*>(pObject))
        S().ticks.push_back(p);
}

void GUiSystem::UnRegisterTickEvent(GUiObject* pObject)
{
    if (GUiView* p = dynamic_cast<GUiView*>(pObject))
        EraseAll(S().ticks, p);
}

GUiDragInfo& GUiSystem::GetDragInfo()
{
    return S().drag;
}
void GUiSystem::SetDragInfo(GUiDragInfo& info)
{
    S().drag = info;
}
void GUiSystem::ResetDragInfo()
{
    S().drag.Reset();
}
BOOL GUiSystem::IsDragging()
{
    return S().drag.m_pWindow ? TRUE : FALSE;
}
BOOL GUiSystem::IsDraggingView()
{
    return S().drag.m_pView ? TRUE : FALSE;
}
BOOL GUiSystem::IsDraggingWindow()
{
    return (S().drag.m_pWindow && !S().drag.m_pView) ? TRUE : FALSE;
}
void GUiSystem::EnableDrag(BOOL b)
{
    S().bDragEnabled = b;
}
BOOL GUiSystem::EnableDrag()
{
    return S().bDragEnabled;
}

// Mouse -----------------------------------------------------------------------------------------------

const GUiPoint& GUiSystem::LastMousePosition()
{
    return S().lastMouse;
}
void GUiSystem::LastMousePosition(const GUiPoint& p)
{
    S().lastMouse = p;
}
const GUiPoint& GUiSystem::PreviousMousePosition()
{
    return S().previousMouse;
}
void GUiSystem::PreviousMousePosition(const GUiPoint& p)
{
    S().previousMouse = p;
}
void GUiSystem::LMouseDown(BOOL b)
{
    S().bLDown = b;
}
void GUiSystem::RMouseDown(BOOL b)
{
    S().bRDown = b;
}
void GUiSystem::MMouseDown(BOOL b)
{
    S().bMDown = b;
}
BOOL GUiSystem::IsLMouseDown()
{
    return S().bLDown;
}
BOOL GUiSystem::IsRMouseDown()
{
    return S().bRDown;
}
BOOL GUiSystem::IsMMouseDown()
{
    return S().bMDown;
}

void GUiSystem::CursorPos(int iX, int iY)
{
    if (S().pDriver)
        S().pDriver->SetCursorPosition(iX, iY);
    UpdateCursorPos(iX, iY);
}

void GUiSystem::CursorPos(GUiPoint& p)
{
    if (S().pDriver)
        S().pDriver->SetCursorPosition(p.X(), p.Y());
}

void GUiSystem::CursorPos(GUiView& view)
{
    GUiPoint s = view.ScreenPosition();
    int w = view.Width(), h = view.Height();
    GUiPoint p(s.X() + w - std::max(2, std::min(8, w / 30)), s.Y() + h - std::max(2, std::min(8, h / 10)));
    CursorPos(p);
}

void GUiSystem::UpdateCursorPos(int iX, int iY)
{
    S().world.UpdateCursorPosition(iX, iY);
}

void GUiSystem::SetCursorChild(GUiView* pView)
{
    // Waits for the cursors: only with a current cursor does a view follow the mouse.
    (void)pView;
}

GUiView* GUiSystem::CursorChild()
{
    return S().pCursorChild;
}
void GUiSystem::SetCursorChildOffset(GUiPoint& p)
{
    S().cursorChildOffset = p;
}
const GUiPoint& GUiSystem::CursorChildOffset()
{
    return S().cursorChildOffset;
}

void GUiSystem::SetCursorChildPos(const GUiPoint& p)
{
    if (S().pCursorChild)
        S().pCursorChild->MoveTo(p + S().cursorChildOffset);
}

// Settings --------------------------------------------------------------------------------------------

void GUiSystem::SetUseWinControl(BOOL b)
{
    S().bUseWinControl = b;
}
BOOL GUiSystem::IsUseWinControl()
{
    return S().bUseWinControl;
}
void GUiSystem::ForceAllImagesToVRAM(BOOL b)
{
    S().bForceVRAM = b;
}
BOOL GUiSystem::IsForceAllImagesToVRAM()
{
    return S().bForceVRAM;
}
void GUiSystem::SetCurrentWindowTopLayer(int i)
{
    S().iWindowTopLayer = i;
}
int GUiSystem::GetCurrentWindowTopLayer()
{
    return S().iWindowTopLayer;
}
GUiDriver* GUiSystem::GetDriver()
{
    return S().pDriver;
}
uint32_t GUiSystem::GetGameWorldID()
{
    return S().world.GetObjectID();
}
VIEWPORTid GUiSystem::GetViewportID()
{
    return S().viewport.GetObjectID();
}
SCENE2Did GUiSystem::GetCursorScene2DID()
{
    return S().cursorScene.GetObjectID();
}
BOOL GUiSystem::IsFullscreen()
{
    return S().bFullScreen;
}
const GUiFont* GUiSystem::Font()
{
    return S().pFont.get();
}

void GUiSystem::SetScreenSize(int iWidth, int iHeight)
{
    S().iScreenWidth = iWidth;
    S().iScreenHeight = iHeight;
}

int GUiSystem::ScreenWidth()
{
    return S().iScreenWidth;
}
int GUiSystem::ScreenHeight()
{
    return S().iScreenHeight;
}
