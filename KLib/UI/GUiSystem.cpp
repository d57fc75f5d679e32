/*
 * Runs the UI as a set of static functions over one shared state object. Driver callbacks become
 * events that pass through HandleEvent: ticks go straight to the cursor and the registered views,
 * while other events go to the popup menu, then the focused view, then the modal view or the
 * desktop, and posted events are delivered after that. The same state holds the render layers
 * sorted by number, the cursors picked by mouse button, and the font and text converter used for
 * measuring. Init must come before events or text measuring have an effect, and Close deletes the
 * desktop and the layers. DeclareDead removes a view from the shared pointers and lists, so it has
 * to run before that view's memory goes.
 */
#include "KLib/UI/GUiSystem.h"

#include "KLib/UI/GUiAudio.h"
#include "KLib/UI/GUiCursor.h"
#include "KLib/UI/GUiDriver.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiTextMetrics.h"
#include "KLib/UI/GUiView.h"
#include "KLib/UI/GUiWin32.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfWindow.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnMedia.h"
#include "engine/world/LFnScene.h"
#include "engine/world/LFnSprite.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace
{
// The one instance behind S(). The view and cursor pointers are plain references, except that
// Close deletes the desktop; the layers are owned by the list and deleted in EraseRenderLayer.
// DeclareDead keeps the view pointers from dangling, but the 3D views leave their list through
// UnRegister3DView.
struct State
{
    BOOL bInit = FALSE;
    GUiDriver* pDriver = nullptr;
    LFnGameWorld world;
    LFnViewport viewport;
    LFnScene2D cursorScene;
    BOOL bFullScreen = FALSE;
    // Exists from Init to Close; the font functions return 0, null or a blank name without it.
    std::unique_ptr<GUiFont> pFont;
    // Sorted by ascending layer number with no number twice. HitTestSprite and Render2DGameWorld
    // rely on that order.
    std::vector<GUiRenderLayer*> layers;
    GUiWindow* pDesktop = nullptr;
    GUiView* pFocus = nullptr;
    GUiView* pModal = nullptr;
    GUiView* pPopupMenu = nullptr;
    GUiView* pCursorChild = nullptr;
    GUiPoint cursorChildOffset;
    GUiPoint lastMouse;
    // The position before the latest mouse event; a tick compares it with lastMouse to see whether
    // the cursor has to be moved.
    GUiPoint previousMouse;
    BOOL bLDown = FALSE;
    BOOL bRDown = FALSE;
    BOOL bMDown = FALSE;
    BOOL bUseWinControl = FALSE;
    BOOL bForceVRAM = FALSE;
    // When off, HandleEvent drops ticks too; bInputEnabled below still lets ticks through.
    BOOL bSystemEnabled = TRUE;
    BOOL bInputEnabled = TRUE;
    BOOL bDragEnabled = TRUE;
    // Event IDs ORed together, tested both when an event is routed and when a posted one is
    // delivered.
    uint32_t uIgnoreMask = 0;
    // 1 while the focused or modal view is offered an event, 0 for the desktop, 2 while posted
    // events are delivered.
    int iPhase = 0;
    std::deque<GUiEvent> posted;
    std::vector<GUiView*> ticks;
    std::vector<GUiView*> tabs;
    std::vector<GUi3DView*> views3D;
    GUiDragInfo drag;
    int iWindowTopLayer = 0;
    int iScreenWidth = 800;
    int iScreenHeight = 600;
    BOOL bChineseFace = TRUE;
    GUiTextConverter converter;
    GUiCursor* pCurCursor = nullptr;
    GUiCursor* apCursors[4] = {nullptr, nullptr, nullptr, nullptr}; // normal, left, right, both
    BOOL bShowCursor = TRUE;
    BOOL bUseGDICursor = FALSE;
};

// Built on the first call, so code that runs during static initialisation elsewhere also finds a
// constructed state.
State& S()
{
    static State s_State;
    return s_State;
}

// Removes each occurrence, not just the first, because a view can be appended to the tick or tab
// list more than once.
void EraseAll(std::vector<GUiView*>& v, GUiView* p)
{
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Cursors reach the cursor scene's sprites and the game world through the UI system.
class SystemCursorDevice final : public GUiCursorDevice
{
  public:
    uint32_t CreateCursorSprite() override { return GUiSystem::CreateCursorSprite(0); }
    void DeleteCursorSprite(uint32_t uSprite) override { GUiSystem::DeleteCursorSprite(uSprite); }
    int LoadSprite(uint32_t uSprite, const char* pName, int iLoadMode, int iWidth, int iHeight,
                   BOOL bFlag) override
    {
        return Sprite(uSprite).Load(pName, iLoadMode, iWidth, iHeight, bFlag);
    }
    // The engine reports pages, columns and rows, while this interface wants rows, columns and
    // then pages. A sprite with 1 page, 4 columns and 2 rows gives 2, 4 and 1. A null output is
    // skipped.
    void GetClipAmount(uint32_t uSprite, int* pRows, int* pColumns, int* pThird) override
    {
        int iPages = 0, iColumns = 0, iRows = 0;
        Sprite(uSprite).GetClipAmount(&iPages, &iColumns, &iRows);
        if (pRows)
            *pRows = iRows;
        if (pColumns)
            *pColumns = iColumns;
        if (pThird)
            *pThird = iPages;
    }
    void SetColorKey(uint32_t uSprite, uint8_t r, uint8_t g, uint8_t b, BOOL bEnable) override
    {
        Sprite(uSprite).SetColorKey(r, g, b, bEnable);
    }
    void SetHotSpot(uint32_t uSprite, int iX, int iY, int iZ) override
    {
        Sprite(uSprite).SetHotSpot(iX, iY, iZ);
    }
    void SetVisible(uint32_t uSprite, BOOL bVisible) override { Sprite(uSprite).SetVisible(bVisible); }
    void SetPosition(uint32_t uSprite, int iX, int iY) override { Sprite(uSprite).SetPosition(iX, iY); }
    void GetPosition(uint32_t uSprite, int* pX, int* pY) override { Sprite(uSprite).GetPosition(pX, pY); }
    // Moves one row on; bWrap is handed to the sprite, whose result is turned into a plain TRUE or
    // FALSE.
    BOOL NextRow(uint32_t uSprite, BOOL bWrap) override
    {
        return Sprite(uSprite).NextRow(1, bWrap) ? TRUE : FALSE;
    }
    BOOL NextColumn(uint32_t uSprite, BOOL bWrap) override
    {
        return Sprite(uSprite).NextColumn(1, bWrap) ? TRUE : FALSE;
    }
    BOOL SetCursorProperty(int iHotX, int iHotY, uint32_t uSprite) override
    {
        return World().SetCursorProperty(iHotX, iHotY, uSprite) ? TRUE : FALSE;
    }
    void ShowCursor(BOOL bShow) override { World().ShowCursor(bShow); }
    const char* GetImagePath() override { return World().GetImagePath(); }
    void SetCursorChildPos(int iX, int iY) override { GUiSystem::SetCursorChildPos(GUiPoint(iX, iY)); }

  private:
    // Binds a fresh wrapper to the id on each call, so the device keeps no sprite list of its own.
    static LFnSprite Sprite(uint32_t uSprite)
    {
        LFnSprite s;
        s.SetObjectID(uSprite);
        return s;
    }
    // Reads the world id at each call, so the device follows a later Init that brings another
    // world.
    static LFnGameWorld World()
    {
        LFnGameWorld w;
        w.SetObjectID(GUiSystem::GetGameWorldID());
        return w;
    }
};

// The UI sound table's audio objects live in the UI system's game world.
class SystemAudioDevice final : public GUiAudioDevice
{
  public:
    uint32_t CreateAudio() override { return World().CreateAudio(); }
    void DeleteAudio(uint32_t uAudio) override { World().DeleteAudio(uAudio); }
    void Load(uint32_t uAudio, const char* pName) override { Audio(uAudio).Load(pName); }
    BOOL IsPlaying(uint32_t uAudio) override { return Audio(uAudio).IsPlaying() ? TRUE : FALSE; }
    void Stop(uint32_t uAudio) override { Audio(uAudio).Stop(); }
    void Play(uint32_t uAudio, int iTimes) override { Audio(uAudio).Play(iTimes); }

  private:
    static LFnAudio Audio(uint32_t uAudio)
    {
        LFnAudio a;
        a.SetObjectID(uAudio);
        return a;
    }
    // Like the cursor device, looks the world up on each call instead of remembering it.
    static LFnGameWorld World()
    {
        LFnGameWorld w;
        w.SetObjectID(GUiSystem::GetGameWorldID());
        return w;
    }
};

// GUiCursor is given this object's address in Init, so it needs static life; a local would be gone
// when Init returned.
SystemCursorDevice& CursorDevice()
{
    static SystemCursorDevice s_Device;
    return s_Device;
}

// Static for the same reason as the cursor device: GUiAudio is handed its address.
SystemAudioDevice& AudioDevice()
{
    static SystemAudioDevice s_Device;
    return s_Device;
}

// The keys that give key events; the arrows and Page Up/Down repeat.
const uint8_t kUiKeys[] = {0x20, 0x0D, 0x26, 0x28, 0x25, 0x27, 0x21, 0x22, 0x2D, 0x2E, 0x08, 0x10, 0x11, 0x12,
                           0x90, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x1B,
                           0x24, 0x23, 0x09, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x41,
                           0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
                           0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x6B, 0x6C, 0x6D,
                           0x6E, 0x6F, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
// Each entry is one byte, so the size is the number of keys. Adding or removing a key needs this
// count changed with it.
static_assert(sizeof(kUiKeys) == 83);

// Picks the repeat flag for SetKeyCallback. The range test covers the four arrows, 0x25 to 0x28:
// 0x25 repeats, while 0x24 (Home) does not.
bool IsRepeatKey(uint8_t uKey)
{
    return uKey == 0x21 || uKey == 0x22 || (uKey >= 0x25 && uKey <= 0x28);
}
} // namespace

// Does nothing if the system is already up, so a second call cannot replace the driver or the
// world; Close must come first. The driver stays the caller's, and the ids are only wrapped here.
void GUiSystem::Init(GUiDriver* pDriver, uint32_t uWorld, VIEWPORTid uViewport, SCENE2Did uUiScene,
                     SCENE2Did uCursorScene, BOOL bFullScreen, int iWidth, int iHeight)
{
    State& s = S();
    if (s.bInit)
        return;
    s.pDriver = pDriver;
    // Made before the layers and the desktop, since the default face of each scene is taken from
    // it.
    s.pFont = std::make_unique<GUiFont>("", 16, 16, 16, 16);
    s.world.SetObjectID(uWorld);
    s.viewport.SetObjectID(uViewport);
    // InsertRenderLayer works before Init, so a layer 0 that is already there is kept instead of
    // being refused as a duplicate.
    if (!FindRenderLayer(0))
    {
        GUiRenderLayer* pLayer = new GUiRenderLayer(0, uWorld, uViewport, uUiScene, nullptr);
        pLayer->Scene2D().DefaultFontSet(s.pFont->NameChinese().c_str());
        InsertRenderLayer(pLayer);
    }
    s.bFullScreen = bFullScreen;
    s.cursorScene.SetObjectID(uCursorScene);
    // A cursor scene id of 0 means there is no cursor scene; Render2DGameWorld and Font make the
    // same test.
    if (uCursorScene)
        s.cursorScene.DefaultFontSet(s.pFont->NameChinese().c_str());
    s.iScreenWidth = iWidth;
    s.iScreenHeight = iHeight;
    // From here until Close passes null, cursors and sounds reach the engine through these two
    // devices.
    GUiCursor::SetDevice(&CursorDevice());
    GUiAudio::SetDevice(&AudioDevice());
    _InstallDriverCallbacks();
    // Initialised before the desktop is built, so that its views find render layer 0.
    s.bInit = TRUE;
    s.pDesktop = new GUiWindow(0, 0, iWidth, iHeight, nullptr);
    // The qualified name calls GUiView's own Create, whatever a derived class overrides.
    s.pDesktop->GUiView::Create();
    SetUseWinControl(TRUE);
}

// Takes the system down in an order that lets the desktop's destructor still find the layers, the
// font and an initialised system. The text converter and the cursor child offset are not touched
// and carry over to a later Init.
void GUiSystem::Close()
{
    State& s = S();
    if (!s.bInit)
        return;
    GUiWindow* pDesk = s.pDesktop;
    // Cleared before the delete, so code run by the destructor sees no desktop rather than one
    // that is half destroyed.
    s.pDesktop = nullptr;
    delete pDesk;
    s.pFont.reset();
    s.bInit = FALSE;
    // Queued events and these lists can still name views that went with the desktop, so they are
    // emptied without being used.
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
    s.pCurCursor = nullptr;
    // Only the pointers are dropped; the cursor objects are not deleted here.
    for (GUiCursor*& p : s.apCursors)
        p = nullptr;
    s.bShowCursor = TRUE;
    s.bUseGDICursor = FALSE;
    s.bChineseFace = TRUE;
    GUiCursor::SetDevice(nullptr);
    GUiAudio::SetDevice(nullptr);
    // The driver belongs to whoever initialised the system and may go after this.
    s.pDriver = nullptr;
}

// Hands the driver the static functions that feed HandleEvent. It runs in Init before bInit is
// set, and _MouseEvent and HandleEvent ignore calls that arrive that early.
void GUiSystem::_InstallDriverCallbacks()
{
    State& s = S();
    // Init runs this once while the system is up; an Init after Close may bring another driver.
    if (!s.pDriver)
        return;
    GUiDriver* d = s.pDriver;
    // The first argument is the button: 0 left, 1 right, 2 middle. Null means no handler for that
    // action, so the middle button gives no drag, and the wheel is reported with the middle button
    // only.
    d->SetMouseCallbacks(0, &OnLMouseDown, &OnLMouseDrag, &OnLMouseUp, &OnLMouseDBClick, nullptr);
    d->SetMouseCallbacks(2, &OnMMouseDown, nullptr, &OnMMouseUp, &OnMMouseDBClick, &OnMouseWheel);
    d->SetMouseCallbacks(1, &OnRMouseDown, &OnRMouseDrag, &OnRMouseUp, &OnRMouseDBClick, nullptr);
    d->SetTickCallback(30.0f, &OnTick, 3);
    d->SetCharCallback(&_OnCharCallback);
    d->SetInputLangCallback(&OnInputLanguage);
    // Keys outside kUiKeys get no callback here and so cause no key events; their characters can
    // still come through the character callback.
    for (uint8_t uKey : kUiKeys)
        d->SetKeyCallback(uKey, &OnKey, IsRepeatKey(uKey) ? TRUE : FALSE);
    // The cursor message callback belongs to GUiWin32 alone, so with another kind of driver the
    // cast gives null and this step is skipped.
    if (GUiWin32* pWin32 = dynamic_cast<GUiWin32*>(d))
        pWin32->SetCursorMessageCallback(&_OnSetCursorMessage);
}

// Matches the driver's 16-bit callback signature and widens the character for OnChar.
void GUiSystem::_OnCharCallback(uint16_t uChar)
{
    OnChar(uChar);
}

// Applies the stored show flag again, which puts the current cursor's shape or hidden state back
// without changing the setting.
void GUiSystem::_OnSetCursorMessage()
{
    ShowCursor(IsShowCursor());
}

BOOL GUiSystem::IsInit()
{
    return S().bInit;
}

// Render layers ---------------------------------------------------------------------------------------

BOOL GUiSystem::InsertRenderLayer(GUiRenderLayer* pLayer)
{
    // When the call fails the layer still belongs to the caller, which must delete it as
    // CreateLayer does. On success the list owns it.
    if (!pLayer)
    {
        debug_out.DisplayMsg(1, "GUiSystem::InsertRenderLayer() error !", "pRenderLayer");
        return FALSE;
    }
    auto& v = S().layers;
    auto it = v.begin();
    // Stops at the first higher number, which is the insertion place: adding 3 to layers 0 and 5
    // stops at 5 and gives 0, 3, 5. Because the list is sorted, an equal number is met before a
    // higher one, so a duplicate is found before the loop ends.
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

// Deletes the layer only if it is in the list, so null or an unlisted pointer is ignored. It
// leaves the list first, so its destructor cannot find it through FindRenderLayer.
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

// Does nothing if the number is taken. pParent ties the layer to a view: when DeclareDead is
// called for that view, the layer is deleted with it.
void GUiSystem::CreateLayer(int iLayer, GUiView* pParent)
{
    if (FindRenderLayer(iLayer))
        return;
    State& s = S();
    // Scene id 0 is passed here, whereas layer 0 in Init wraps the UI scene supplied by the
    // caller.
    GUiRenderLayer* p =
        new GUiRenderLayer(iLayer, s.world.GetObjectID(), s.viewport.GetObjectID(), 0, pParent);
    if (s.pFont)
        p->Scene2D().DefaultFontSet(s.pFont->NameChinese().c_str());
    if (!InsertRenderLayer(p))
        delete p;
}

// The live list, not a copy: inserting or erasing a layer while looping over it invalidates the
// iterators.
const std::vector<GUiRenderLayer*>& GUiSystem::RenderLayers()
{
    return S().layers;
}

// 0 when there is no such layer.
SCENE2Did GUiSystem::GetScene2DID(int iLayer)
{
    GUiRenderLayer* p = FindRenderLayer(iLayer);
    return p ? p->Scene2D().GetObjectID() : 0;
}

// Sprites belong to a layer's scene, so DeleteSprite and FindSprite need the same layer number
// that was used here. A missing layer is logged and gives 0.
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
    // Goes from the highest layer number down and stops at the first hit, so a sprite in layer 5
    // hides one at the same point in layer 0 from the test.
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

// Tests the cursor scene alone; HitTestSprite covers the render layers and leaves cursor sprites
// out.
BOOL GUiSystem::HitTestCursorSprite(SPRITEid* pOut, int iCount, int iX, int iY, SPRITEid* pHit, BOOL bPixel,
                                    BOOL bBoth)
{
    if (!S().bInit)
        return FALSE;
    return S().cursorScene.HitTestSprite(pOut, iCount, iX, iY, pHit, bPixel, bBoth) ? TRUE : FALSE;
}

void GUiSystem::PreRender3DView()
{
    // Loops over a copy, since PreRender may register or remove 3D views and that would invalidate
    // iterators of the live list.
    std::vector<GUi3DView*> views = S().views3D;
    for (GUi3DView* p : views)
        p->PreRender();
}

// Draws only the first layer, the one with the lowest number, and then the cursor scene over it.
// The 3D views are prepared first. The cursor scene is rendered with the clear flag 0, so that it
// does not wipe out the layer just drawn.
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

// Removes each entry for the view, because Register3DView does not check whether it is already
// listed.
void GUiSystem::UnRegister3DView(GUi3DView* pView)
{
    auto& v = S().views3D;
    v.erase(std::remove(v.begin(), v.end(), pView), v.end());
}

void GUiSystem::Move3DView(const GUiPoint& p, DWORD uSprite)
{
    // A copy, because MoveTo runs view code that could change the list. Each view whose resource
    // id matches is moved, not just the first.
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
    // Ticks pass even while input is off, so the cursor and the views keep being animated.
    if (!s.bInputEnabled && e.EventID() != GUIEVENT_TICK)
        return;
    if (e.EventID() == GUIEVENT_TICK)
    {
        // The cursor comes before the desktop check, so it still ticks when there is no desktop.
        if (GUiCursor* pCursor = s.pCurCursor)
        {
            if (s.lastMouse != s.previousMouse)
                pCursor->Position(s.lastMouse.X(), s.lastMouse.Y());
            pCursor->OnTick(e.Argu0());
        }
        if (!s.pDesktop || !s.pDesktop->EventHandler())
            return;
        // A copy: a tick may end a fade that unregisters the view, or delete views.
        std::vector<GUiView*> ticks = s.ticks;
        // Each view is looked up in the live list before it is used, so one that an earlier view's
        // tick unregistered or declared dead is skipped and not dereferenced. A view registered
        // twice gets two ticks.
        for (GUiView* p : ticks)
            if (std::find(s.ticks.begin(), s.ticks.end(), p) != s.ticks.end() && p->IsVisible())
                p->OnTick(e.Argu0());
        // A tick goes through neither _Route nor _DeliverPosted, so events posted by tick handlers
        // stay queued until a later event of another kind is handled.
        return;
    }
    // Posted events wait until routing is over, so a handler that posts does not have its event
    // handled in the middle of its own work.
    _Route(e);
    _DeliverPosted();
}

// Offers one event to the popup menu, the focused view, and then the modal view or the desktop,
// stopping as soon as one takes it. Nothing is routed while the desktop is missing, disabled or
// without a handler, or while the event is in the ignore mask.
void GUiSystem::_Route(GUiEvent& e)
{
    State& s = S();
    GUiWindow* pDesk = s.pDesktop;
    if (!pDesk || !pDesk->EventHandler() || IsIgnoreEvent(e.EventID()) || !pDesk->IsEnable())
        return;
    uint32_t uID = e.EventID();
    if (s.pPopupMenu && s.pPopupMenu->EventHandler())
    {
        // While a menu is open, a left or right press ends here whatever the handler returns. The
        // release closes the menu and goes on to the other views only if the handler returned 0,
        // so a click outside the menu costs its press but may pass on its release.
        int r = s.pPopupMenu->EventHandler()->_OnEvent(s.pPopupMenu, e);
        if (uID == GUIEVENT_L_MOUSE_DOWN || uID == GUIEVENT_R_MOUSE_DOWN)
            return;
        // ClosePopupMenu reads the shared pointer again, so this also works if the handler has
        // already closed the menu.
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
        // Read after the focused view has run, so a modal view opened or closed by that handler
        // already counts.
        GUiView* pModal = s.pModal;
        // A usable modal view shuts out the desktop even if it returns 0. One that is disabled or
        // not yet created does not block, and the event goes to the desktop.
        if (pModal && pModal->IsCreated() && pModal->IsEnable() && pModal->EventHandler())
            pModal->EventHandler()->_OnEvent(pModal, e);
        else if (s.pDesktop)
        {
            s.iPhase = 0;
            s.pDesktop->EventHandler()->_OnEvent(s.pDesktop, e);
        }
    }
    // 9 is the Tab key. Focus moves on after the views have seen the key, even if one of them took
    // it; only the early returns for the popup menu prevent it.
    if (uID == GUIEVENT_KEY_DOWN && e.Argu2() == 9)
        _NextTabView();
    // The dragged object follows after the views have handled the drag event, so a drag begun or
    // ended by a handler is respected at once.
    if (uID == GUIEVENT_L_MOUSE_DRAG)
        s.drag.Follow();
}

// Delivers in the order of posting. Events that handlers post meanwhile join the end of the queue
// and go out in the same run.
void GUiSystem::_DeliverPosted()
{
    State& s = S();
    s.iPhase = 2;
    // Bounded, so that handlers posting to each other for ever cannot hang the UI.
    for (int iGuard = 0; !s.posted.empty() && iGuard < 100000; ++iGuard)
    {
        // Copied and removed before the handler runs, because the handler may add to the queue or,
        // through DeclareDead, erase entries from it.
        GUiEvent e = s.posted.front();
        s.posted.pop_front();
        // Checked at delivery, so an event posted before its ID was ignored is dropped as well.
        if (IsIgnoreEvent(e.EventID()))
            continue;
        GUiObject* pReceiver = e.Receiver();
        if (pReceiver)
        {
            // The receiver may have been deleted since the event was posted, so the pointer must
            // be checked as live before it is used. An event without a receiver goes to the
            // desktop's handler.
            if (GUiObject::IsLiveObject(pReceiver) && pReceiver->EventHandler())
                pReceiver->EventHandler()->OnEvent(pReceiver, e);
        }
        else if (s.pDesktop && s.pDesktop->EventHandler())
            s.pDesktop->EventHandler()->OnEvent(s.pDesktop, e);
    }
    // Empties what is left when the limit of 100000 deliveries was reached; normally the queue is
    // already empty.
    s.posted.clear();
}

// Queues a copy, so the caller's event may go out of scope. Before Init and after Close the event
// is dropped.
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

// The ID is used as bits of the mask, so several events can be ORed together in one call.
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

// True if the ID shares a bit with the mask: with a mask of 6, an ID of 2 is ignored and an ID of
// 8 is not.
BOOL GUiSystem::IsIgnoreEvent(uint32_t uID)
{
    return (S().uIgnoreMask & uID) ? TRUE : FALSE;
}
// Affects input only; ticks still run. EnableAll(FALSE) stops both.
void GUiSystem::Enable(BOOL b)
{
    S().bInputEnabled = b;
}
BOOL GUiSystem::IsEnable()
{
    return S().bInputEnabled;
}

// Sets both flags, so EnableAll(TRUE) also undoes an earlier Enable(FALSE).
void GUiSystem::EnableAll(BOOL b)
{
    S().bSystemEnabled = b;
    S().bInputEnabled = b;
}

BOOL GUiSystem::IsEnableAll()
{
    return S().bSystemEnabled;
}
// Asks the driver for the state at this moment, not for the state when the current event was made.
BOOL GUiSystem::IsKeyDown(BYTE uKey)
{
    return S().pDriver ? S().pDriver->IsKeyDown(uKey) : FALSE;
}
int GUiSystem::DispatchPhase()
{
    return S().iPhase;
}

// Moves focus to the next view in the order of AppendTabView and wraps round: with three views and
// focus on the third, the first is next. With no focus the first view gets it; if the focused view
// is not in the list, nothing changes.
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
    // Both positions are set before dispatch, so handlers can work out the movement. With the last
    // position at (10, 10) and an event at (14, 12), they read previous (10, 10) and last (14,
    // 12), a step of 4 and 2. They are updated even when HandleEvent then drops the event.
    s.previousMouse = s.lastMouse;
    s.lastMouse = GUiPoint(iX, iY);
    GUiEvent e(uID, iX, iY, 0, iArgu3);
    HandleEvent(e);
}

// The button state and cursor change before the event goes out, so handlers already see the button
// as down. The driver takes the focus after the handlers have run.
void GUiSystem::OnLMouseDown(int iX, int iY)
{
    LMouseDown(TRUE);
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
    LMouseDown(FALSE);
    _MouseEvent(GUIEVENT_L_MOUSE_UP, iX, iY);
}

// A double click reaches its handlers with the button marked as up.
void GUiSystem::OnLMouseDBClick(int iX, int iY)
{
    LMouseDown(FALSE);
    _MouseEvent(GUIEVENT_L_MOUSE_DBCLICK, iX, iY);
}

void GUiSystem::OnRMouseDown(int iX, int iY)
{
    RMouseDown(TRUE);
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
    RMouseDown(FALSE);
    _MouseEvent(GUIEVENT_R_MOUSE_UP, iX, iY);
}

void GUiSystem::OnRMouseDBClick(int iX, int iY)
{
    RMouseDown(FALSE);
    _MouseEvent(GUIEVENT_R_MOUSE_DBCLICK, iX, iY);
}

// Sets the flag directly, without choosing a cursor, because only the left and right buttons have
// cursors of their own.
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

// The wheel movement travels as the event's last argument, which is left at its default by the
// other mouse callbacks here.
void GUiSystem::OnMouseWheel(int iX, int iY, int iDelta)
{
    _MouseEvent(GUIEVENT_MOUSE_WHEEL, iX, iY, iDelta);
}

void GUiSystem::OnTick(int iTicks)
{
    State& s = S();
    if (s.bInit && s.pDriver)
    {
        // The driver has no callback for plain movement, so each tick polls the position and makes
        // a move event when it differs from the last one. The move is handled before the tick
        // event below, so views tick with the new position.
        int iX = 0, iY = 0;
        s.pDriver->GetCursorPosition(&iX, &iY);
        if (GUiPoint(iX, iY) != s.lastMouse)
        {
            _MouseEvent(GUIEVENT_MOUSE_MOVE, iX, iY);
            // The drawn cursor follows the system cursor, in the window's client area in full screen.
            Pf::WindowSystem& windows = Pf::GetWindowSystem();
            int iCursorX = 0, iCursorY = 0;
            if (windows.GetCursorPos(iCursorX, iCursorY))
            {
                if (IsFullscreen())
                    windows.ScreenToClient(s.pDriver->WindowHandle(), iCursorX, iCursorY);
                UpdateCursorPos(iCursorX, iCursorY);
            }
        }
    }
    GUiEvent e(GUIEVENT_TICK, iTicks);
    HandleEvent(e);
}

// Keeps the low 16 bits, matching the width of the driver's character callback.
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

// Keeps the low 8 bits as the key code and passes them as Argu2, which _Route reads for the Tab
// key.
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
    // Setting the same view again sends no focus notices.
    if (pView == s.pFocus)
        return;
    GUiView* pOld = s.pFocus;
    // Focus is empty while the old view is told of its loss, so code in its OnFocus that asks for
    // the focused view gets null. The new view is in place before its own notice.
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

// The pointer is cleared before the menu is hidden, so a call back into this function from Visible
// finds no open menu and does nothing.
void GUiSystem::ClosePopupMenu()
{
    GUiView* p = S().pPopupMenu;
    S().pPopupMenu = nullptr;
    if (p)
        p->Visible(FALSE, TRUE);
}

// Removes a view from the queue, the shared pointers, and the tab and tick lists. It asks the view
// for its popup menu and render layer, so it must be called while the view can still answer.
void GUiSystem::DeclareDead(GUiView* pView)
{
    State& s = S();
    if (!pView)
        return;
    // Drops queued events the view sent as well as those meant for it, since a handler may follow
    // the sender pointer.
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
    // Also lets go of an open menu that belongs to this view. The null test keeps a view without a
    // menu from matching when no menu is open.
    if (s.pPopupMenu == pView || (s.pPopupMenu && s.pPopupMenu == pView->PopupMenu()))
        s.pPopupMenu = nullptr;
    if (s.pCursorChild == pView)
        s.pCursorChild = nullptr;
    // A drag is dropped whole if either its view or its window is the one going, so that no
    // half-valid drag remains.
    if (s.drag.m_pView == pView || static_cast<GUiView*>(s.drag.m_pWindow) == pView)
        s.drag = GUiDragInfo();
    EraseAll(s.tabs, pView);
    EraseAll(s.ticks, pView);
    // Erases the view's layer only if the view is that layer's parent; a view that merely draws on
    // the layer leaves it in place.
    GUiRenderLayer* pLayer = FindRenderLayer(pView->GetRenderLayer());
    if (pLayer && pLayer->Parent() == pView)
        EraseRenderLayer(pLayer);
}

void GUiSystem::ClearTabViewList()
{
    S().tabs.clear();
}
// The order of these calls is the Tab order.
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

// An object that is not a view is ignored. Nothing checks for an earlier registration, and
// UnRegisterTickEvent removes all of them in one call.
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
// A window drag has a window and no view. With both set, IsDragging and IsDraggingView are TRUE
// and this is FALSE.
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
// Chooses the cursor again, since the cursor depends on which of the left and right buttons are
// held.
void GUiSystem::LMouseDown(BOOL b)
{
    S().bLDown = b;
    _ChooseCursor();
}
void GUiSystem::RMouseDown(BOOL b)
{
    S().bRDown = b;
    _ChooseCursor();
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

// Moves the driver's cursor and the drawn one together, without waiting for a tick.
void GUiSystem::CursorPos(int iX, int iY)
{
    if (S().pDriver)
        S().pDriver->SetCursorPosition(iX, iY);
    UpdateCursorPos(iX, iY);
}

// Moves only the driver's cursor; the drawn one catches up when the next OnTick notices the new
// position.
void GUiSystem::CursorPos(GUiPoint& p)
{
    if (S().pDriver)
        S().pDriver->SetCursorPosition(p.X(), p.Y());
}

void GUiSystem::CursorPos(GUiView& view)
{
    GUiPoint s = view.ScreenPosition();
    int w = view.Width(), h = view.Height();
    // Aims just inside the lower right corner, inset by a thirtieth of the width and a tenth of
    // the height, each held between 2 and 8 pixels. A 300 by 40 view at (100, 50) has insets of 8
    // (from 10) and 4, which gives (392, 86).
    GUiPoint p(s.X() + w - std::max(2, std::min(8, w / 30)), s.Y() + h - std::max(2, std::min(8, h / 10)));
    CursorPos(p);
}

void GUiSystem::UpdateCursorPos(int iX, int iY)
{
    S().world.UpdateCursorPosition(iX, iY);
}

// Null only lets go of the child and does not hide it. A view is accepted only when the system is
// up and there is a current cursor to follow.
void GUiSystem::SetCursorChild(GUiView* pView)
{
    State& s = S();
    if (!pView)
    {
        s.pCursorChild = nullptr;
        return;
    }
    if (!s.bInit || !s.pCurCursor)
        return;
    s.pCursorChild = pView;
    // Hangs under the desktop without being listed, above every other view.
    pView->Parent(nullptr);
    pView->Layer(0xFFFE);
    // Placed at the mouse before it is shown, so it does not appear first at its old position.
    // Later moves come through SetCursorChildPos.
    pView->MoveTo(s.lastMouse + s.cursorChildOffset);
    pView->Visible(TRUE, TRUE);
}

// Cursors ---------------------------------------------------------------------------------------------

void GUiSystem::_MakeCurrent(GUiCursor* pCursor)
{
    State& s = S();
    // Done before the early return, so a cursor that is already current still picks up a changed
    // GDI setting.
    if (pCursor)
        pCursor->UseGDICursor(s.bUseGDICursor);
    if (pCursor == s.pCurCursor)
        return;
    if (s.pCurCursor)
        s.pCurCursor->Visible(FALSE);
    s.pCurCursor = pCursor;
    if (!pCursor)
        return;
    // The new cursor is placed before it is shown, so it does not flash up at the spot where it
    // was last used.
    pCursor->Position(s.lastMouse.X(), s.lastMouse.Y());
    if (s.bShowCursor)
        pCursor->Visible(TRUE);
}

// Picks the slot from the held buttons: 0 for none, 1 for left, 2 for right, 3 for both. Holding
// left and then pressing right goes from slot 1 to slot 3.
void GUiSystem::_ChooseCursor()
{
    State& s = S();
    int i = 0;
    if (s.bLDown && s.bRDown)
        i = 3;
    else if (s.bLDown)
        i = 1;
    else if (s.bRDown)
        i = 2;
    // There is no fallback to the normal cursor: an empty slot makes null current, which hides the
    // previous cursor.
    _MakeCurrent(s.apCursors[i]);
}

void GUiSystem::SetCursor(GUiCursor* pNormal, GUiCursor* pLeft, GUiCursor* pRight, GUiCursor* pBoth)
{
    for (GUiCursor* p : {pNormal, pLeft, pRight, pBoth})
        if (p)
            p->Visible(FALSE);
    // Each call chooses again, so after the fourth the current cursor is the one for the buttons
    // held now.
    ChangeCursor(pNormal);
    ChangeCursorL(pLeft);
    ChangeCursorR(pRight);
    ChangeCursorLR(pBoth);
}

// Shows at once only if neither button is held; otherwise the cursor waits in its slot.
void GUiSystem::ChangeCursor(GUiCursor* pCursor)
{
    S().apCursors[0] = pCursor;
    _ChooseCursor();
}

void GUiSystem::ChangeCursorL(GUiCursor* pCursor)
{
    S().apCursors[1] = pCursor;
    _ChooseCursor();
}

void GUiSystem::ChangeCursorR(GUiCursor* pCursor)
{
    S().apCursors[2] = pCursor;
    _ChooseCursor();
}

void GUiSystem::ChangeCursorLR(GUiCursor* pCursor)
{
    S().apCursors[3] = pCursor;
    _ChooseCursor();
}

GUiCursor* GUiSystem::CurCursor()
{
    return S().pCurCursor;
}
GUiCursor* GUiSystem::Cursor()
{
    return S().apCursors[0];
}
GUiCursor* GUiSystem::CursorL()
{
    return S().apCursors[1];
}
GUiCursor* GUiSystem::CursorR()
{
    return S().apCursors[2];
}
GUiCursor* GUiSystem::CursorLR()
{
    return S().apCursors[3];
}

void GUiSystem::ShowCursor(BOOL b)
{
    State& s = S();
    // Remembered, because _MakeCurrent needs it later to decide whether a newly chosen cursor is
    // shown.
    s.bShowCursor = b;
    // The system pointer's display first, so that the current cursor's shape is the one left on it.
    if (s.bUseGDICursor && s.pDriver)
        s.pDriver->ShowSystemCursor(b);
    if (s.pCurCursor)
    {
        s.pCurCursor->UseGDICursor(s.bUseGDICursor);
        s.pCurCursor->Visible(b);
    }
}

BOOL GUiSystem::IsShowCursor()
{
    return S().bShowCursor;
}

void GUiSystem::SetUseGDICursor(BOOL b)
{
    State& s = S();
    s.bUseGDICursor = b;
    // Gives the window system the current cursor's shape, or null when GDI cursors are turned off
    // or no cursor is current.
    Pf::GetWindowSystem().SetCursor(b && s.pCurCursor ? s.pCurCursor->GetGDICursor() : nullptr);
    // Cursors in the other slots are told too, so they are in the right mode before a button press
    // selects them.
    for (GUiCursor* p : s.apCursors)
        if (p)
            p->UseGDICursor(b);
}

BOOL GUiSystem::IsUseGDICursor()
{
    return S().bUseGDICursor;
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

// Reached from the cursor device when a cursor moves its child. With an offset of (16, 16), a
// position of (200, 150) puts the child at (216, 166).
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
LFnGameWorld& GUiSystem::GetGameWorld()
{
    return S().world;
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

// Text ------------------------------------------------------------------------------------------------

void GUiSystem::Font(const GUiFont& font, BOOL bChinese)
{
    State& s = S();
    if (!s.bInit || !s.pFont)
        return;
    *s.pFont = font;
    // Must be set before FontName() is called, because that picks the Chinese or English name by
    // this flag.
    s.bChineseFace = bChinese;
    const char* pFace = FontName().c_str();
    // Scenes keep their own default face, so the change has to be sent to each layer and to the
    // cursor scene; layers created later take theirs in CreateLayer.
    for (GUiRenderLayer* p : s.layers)
        p->Scene2D().DefaultFontSet(pFace);
    if (s.cursorScene.GetObjectID())
        s.cursorScene.DefaultFontSet(pFace);
}

const GUtString& GUiSystem::FontName()
{
    // Static, so the returned reference stays valid when there is no font.
    static const GUtString s_sNone;
    const State& s = S();
    if (!s.pFont)
        return s_sNone;
    return s.bChineseFace ? s.pFont->NameChinese() : s.pFont->NameEnglish();
}

int GUiSystem::FontWidth()
{
    return S().pFont ? S().pFont->W() : 0;
}

int GUiSystem::FontHeight()
{
    return S().pFont ? S().pFont->H() : 0;
}

// Measures the text with the current font through layer 0's scene, so the result is 0 if that
// layer is missing, as well as for null text or before Init.
int GUiSystem::StringWidth(const char* pText)
{
    State& s = S();
    if (!s.bInit || !pText || !s.pFont)
        return 0;
    GUtString sShown(pText);
    // With a converter active, the converted text is measured, since conversion can change the
    // characters and so the width.
    if (s.converter.ConverterType() != CONVERT_NONE)
        s.converter.ConvertTo(GUtString(pText), sShown);
    GUiRenderLayer* pLayer = FindRenderLayer(0);
    if (!pLayer)
    {
        debug_out.DisplayMsg(1, "GUiSystem::StringWidth() error !", "pLayer");
        return 0;
    }
    return pLayer->Scene2D().GetMessagePixelLength(sShown.c_str(), s.pFont->W(), s.pFont->H(),
                                                   FontName().c_str());
}

int GUiSystem::StringWidth(const GUtString& s)
{
    return StringWidth(s.c_str());
}

// Leaves the counting to GUiTextMetrics and supplies StringWidth as the measure, so the count
// follows the current font and converter. The lambda is needed because StringWidth is overloaded
// and its bare name would be ambiguous.
int GUiSystem::CountCharWithinPixel(const GUtString& s, int iPixels, int* pWidth)
{
    return GUiTextMetrics::CountCharWithinPixel(
        s, iPixels, [](const GUtString& t) { return StringWidth(t); }, pWidth);
}

// The counterpart for the right end of the text, with the same measure.
int GUiSystem::CountRightCharWithinPixel(const GUtString& s, int iPixels, int* pWidth)
{
    return GUiTextMetrics::CountRightCharWithinPixel(
        s, iPixels, [](const GUtString& t) { return StringWidth(t); }, pWidth);
}

BOOL GUiSystem::IsChinese(const GUtString& s, int i)
{
    return GUiTextMetrics::IsChinese(s, i);
}

int GUiSystem::CountWords(const GUtString& s)
{
    return GUiTextMetrics::CountWords(s);
}

// Sets the one shared converter, so StringWidth and the pixel counts change with it as well.
BOOL GUiSystem::ActiveConverter(int iType, const GUtString& sFirst, const GUtString& sSecond)
{
    return S().converter.ActiveConverter(iType, sFirst, sSecond);
}

void GUiSystem::DeactiveConverter()
{
    S().converter.DeactiveConverter();
}

int GUiSystem::ConverterType()
{
    return S().converter.ConverterType();
}

void GUiSystem::ConvertTo(const GUtString& sIn, GUtString& sOut)
{
    S().converter.ConvertTo(sIn, sOut);
}

void GUiSystem::ConvertBackTo(const GUtString& sIn, GUtString& sOut)
{
    S().converter.ConvertBackTo(sIn, sOut);
}

void GUiSystem::SetBig5ToGBDic(const GUtString& s)
{
    S().converter.SetBig5ToGBDic(s);
}

void GUiSystem::SetGBToBig5Dic(const GUtString& s)
{
    S().converter.SetGBToBig5Dic(s);
}

// Only records the size for ScreenWidth and ScreenHeight; neither the desktop window nor the
// driver is resized here.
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
