/*
 * Gives the UI one static entry point, so that shared state is reached by name and no system
 * object is handed around. A text view shows a usual path: it gets a sprite on its render layer,
 * converts its string, makes its own font the current one and then measures with calls that take
 * no font. That order matters, because the current font is shared by all callers. Focus, modal
 * view and drag state each pair a setter with a getter, often under one overloaded name.
 */
#pragma once
// The UI's process-wide service: the desktop window, the UI font and the render layers; input from the
// driver's callbacks turned into events and routed to the open popup menu, the focus, the modal view or
// the desktop; the posted-event queue, the tick list, the tab order, the drag state and the 3D views.
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtString.h"
#include "engine/objects/LFnFunction.h"

#include <vector>

class GUiCursor;
class GUiDriver;
class GUiObject;
class LFnGameWorld;
class GUiRenderLayer;
class GUiView;
class GUi3DView;

// Has static functions only and declares no data, so there is nothing to construct and whatever
// they remember is kept outside the class. Without a this pointer, the callbacks can be handed
// over as plain function pointers.
class GUiSystem
{
  public:
    static void Init(GUiDriver* pDriver, uint32_t uWorld, VIEWPORTid uViewport, SCENE2Did uUiScene,
                     SCENE2Did uCursorScene, BOOL bFullScreen, int iWidth, int iHeight);
    static void Close();
    static BOOL IsInit();

    // Render layers and sprites.
    static BOOL InsertRenderLayer(GUiRenderLayer* pLayer);
    static GUiRenderLayer* FindRenderLayer(int iLayer);
    static void EraseRenderLayer(GUiRenderLayer* pLayer);
    static void EraseRenderLayer(int iLayer);
    static void CreateLayer(int iLayer, GUiView* pParent);
    static SCENE2Did GetScene2DID(int iLayer);
    static SPRITEid CreateSprite(SPRITEid uParent, int iLayer);
    // Takes the layer along with the sprite id; GUiText::Create passes the same m_iRenderLayer
    // here and to CreateSprite when it swaps its sprite.
    static void DeleteSprite(SPRITEid uSprite, int iLayer);
    static SPRITEid FindSprite(const char* pName, int iLayer);
    static BOOL HitTestSprite(SPRITEid* pOut, int iCount, int iX, int iY, SPRITEid* pHit, BOOL bPixel,
                              BOOL bBoth);
    static SPRITEid CreateCursorSprite(SPRITEid uParent);
    static void DeleteCursorSprite(SPRITEid uSprite);
    static SPRITEid FindCursorSprite(const char* pName);
    static BOOL HitTestCursorSprite(SPRITEid* pOut, int iCount, int iX, int iY, SPRITEid* pHit, BOOL bPixel,
                                    BOOL bBoth);
    // Returns a reference, not a copy, so a loop over it must not insert or erase layers: changing
    // a std::vector can invalidate its iterators.
    static const std::vector<GUiRenderLayer*>& RenderLayers();
    static void Render2DGameWorld(BOOL bClear);
    static void PreRender3DView();
    static void Register3DView(GUi3DView* pView);
    static void UnRegister3DView(GUi3DView* pView);
    static void Move3DView(const GUiPoint& p, DWORD uSprite);

    // Events.
    static void HandleEvent(GUiEvent& e);
    static void PostEvent(const GUiEvent& e);
    static int PostedEventCount();
    static void EventHandler(GUiEventHandler* pHandler);
    static void AddIgnoreEvent(uint32_t uID);
    static void DelIgnoreEvent(uint32_t uID);
    static BOOL IsIgnoreEvent(uint32_t uID);
    static void Enable(BOOL b);
    static BOOL IsEnable();
    static void EnableAll(BOOL b);
    static BOOL IsEnableAll();
    static BOOL IsKeyDown(BYTE uKey);
    static int DispatchPhase();

    // Driver callbacks (the window driver calls these).
    static void OnLMouseDown(int iX, int iY);
    static void OnLMouseDrag(int iX, int iY);
    static void OnLMouseUp(int iX, int iY);
    static void OnLMouseDBClick(int iX, int iY);
    static void OnRMouseDown(int iX, int iY);
    static void OnRMouseDrag(int iX, int iY);
    static void OnRMouseUp(int iX, int iY);
    static void OnRMouseDBClick(int iX, int iY);
    static void OnMMouseDown(int iX, int iY);
    static void OnMMouseUp(int iX, int iY);
    static void OnMMouseDBClick(int iX, int iY);
    static void OnMouseWheel(int iX, int iY, int iDelta);
    static void OnTick(int iTicks);
    static void OnChar(int iChar);
    static void OnInputLanguage();
    static void OnKey(int iKey, BOOL bDown);

    // Objects.
    static GUiView* DesktopView();
    static GUiWindow* DesktopWindow();
    static GUiView* Focus();
    static void Focus(GUiView* pView);
    static GUiView* Modal();
    static void Modal(GUiView* pView);
    static GUiView* PopupMenu();
    static void PopupMenu(GUiView* pMenu);
    static void ClosePopupMenu();
    static void DeclareDead(GUiView* pView);
    static void ClearTabViewList();
    static void AppendTabView(GUiView* pView);
    static void RemoveTabView(GUiView* pView);
    static void ClearTickRegistryList();
    static void RegisterTickEvent(GUiObject* pObject);
    static void UnRegisterTickEvent(GUiObject* pObject);
    static GUiDragInfo& GetDragInfo();
    static void SetDragInfo(GUiDragInfo& info);
    static void ResetDragInfo();
    static BOOL IsDragging();
    static BOOL IsDraggingView();
    static BOOL IsDraggingWindow();
    static void EnableDrag(BOOL b);
    static BOOL EnableDrag();

    // Mouse.
    static const GUiPoint& LastMousePosition();
    static void LastMousePosition(const GUiPoint& p);
    static const GUiPoint& PreviousMousePosition();
    static void PreviousMousePosition(const GUiPoint& p);
    static void LMouseDown(BOOL b);
    static void RMouseDown(BOOL b);
    static void MMouseDown(BOOL b);
    static BOOL IsLMouseDown();
    static BOOL IsRMouseDown();
    static BOOL IsMMouseDown();
    static void CursorPos(int iX, int iY);
    static void CursorPos(GUiPoint& p);
    static void CursorPos(GUiView& view);
    static void UpdateCursorPos(int iX, int iY);
    // Cursors are not owned; the current one follows the mouse on every tick.
    static void SetCursor(GUiCursor* pNormal, GUiCursor* pLeft, GUiCursor* pRight, GUiCursor* pBoth);
    static void ChangeCursor(GUiCursor* pCursor);
    static void ChangeCursorL(GUiCursor* pCursor);
    static void ChangeCursorR(GUiCursor* pCursor);
    static void ChangeCursorLR(GUiCursor* pCursor);
    static GUiCursor* CurCursor();
    static GUiCursor* Cursor();
    static GUiCursor* CursorL();
    static GUiCursor* CursorR();
    static GUiCursor* CursorLR();
    static void ShowCursor(BOOL b);
    static BOOL IsShowCursor();
    static void SetUseGDICursor(BOOL b);
    static BOOL IsUseGDICursor();
    static void SetCursorChild(GUiView* pView);
    static GUiView* CursorChild();
    static void SetCursorChildOffset(GUiPoint& p);
    static const GUiPoint& CursorChildOffset();
    static void SetCursorChildPos(const GUiPoint& p);

    // Settings.
    static void SetUseWinControl(BOOL b);
    static BOOL IsUseWinControl();
    static void ForceAllImagesToVRAM(BOOL b);
    static BOOL IsForceAllImagesToVRAM();
    static void SetCurrentWindowTopLayer(int i);
    static int GetCurrentWindowTopLayer();
    static GUiDriver* GetDriver();
    // The handle of the world given to Init (a zero handle before).
    static LFnGameWorld& GetGameWorld();
    static uint32_t GetGameWorldID();
    static VIEWPORTid GetViewportID();
    static SCENE2Did GetCursorScene2DID();
    static BOOL IsFullscreen();
    static const GUiFont* Font();

    // The UI font and text measurement; widths are those of the shown (converted) text.
    static void Font(const GUiFont& font, BOOL bChinese = TRUE);
    static const GUtString& FontName();
    static int FontWidth();
    static int FontHeight();
    static int StringWidth(const char* pText);
    static int StringWidth(const GUtString& s);
    // The result is a byte count ending on a character boundary. GUiTextMetrics estimates the cut
    // from the average width, then moves by whole characters: for a single-byte and then a
    // two-byte character at 10 pixels a byte, 25 pixels give 3 * 25 / 30 - 1 = 1, and the next cut
    // would need 30, so the answer is 1.
    static int CountCharWithinPixel(const GUtString& s, int iPixels, int* pWidth = nullptr);
    // Counts from the end instead: the same string and 25 pixels keep the two-byte character, so
    // the answer is 2.
    static int CountRightCharWithinPixel(const GUtString& s, int iPixels, int* pWidth = nullptr);
    // By the GUiTextMetrics rule, TRUE means that i is the second byte of a two-byte character:
    // for a pair at bytes 0 and 1, index 0 gives FALSE and index 1 gives TRUE. An index outside
    // the string gives FALSE.
    static BOOL IsChinese(const GUtString& s, int i);
    // GUiTextMetrics counts characters here, not words between spaces: a single-byte and a
    // two-byte character give 2.
    static int CountWords(const GUtString& s);

    // Code-page conversion of every shown text.
    static BOOL ActiveConverter(int iType, const GUtString& sFirst, const GUtString& sSecond);
    static void DeactiveConverter();
    static int ConverterType();
    static void ConvertTo(const GUtString& sIn, GUtString& sOut);
    static void ConvertBackTo(const GUtString& sIn, GUtString& sOut);
    // GUiTextConverter loads its dictionary at the end of ActiveConverter, and only if the name is
    // not empty, so the name has to be set before the converter is activated.
    static void SetBig5ToGBDic(const GUtString& s);
    static void SetGBToBig5Dic(const GUtString& s);
    // The client's screen size for placement (Init's size until told otherwise).
    static void SetScreenSize(int iWidth, int iHeight);
    static int ScreenWidth();
    static int ScreenHeight();

  private:
    static void _InstallDriverCallbacks();
    static void _OnCharCallback(uint16_t uChar);
    static void _OnSetCursorMessage();
    static void _ChooseCursor();
    static void _MakeCurrent(GUiCursor* pCursor);
    static void _Route(GUiEvent& e);
    static void _DeliverPosted();
    static void _MouseEvent(uint32_t uID, int iX, int iY, int iArgu3 = 0);
    static void _NextTabView();
};
