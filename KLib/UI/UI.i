// The UI toolkit's constants for scripts.
%{
#include "KLib/UI/GUiTypes.h"
%}
%include "KLib/UI/GUiTypes.h"

// The UI toolkit's value types, objects, views, nine-grid views, windows, render layers and the UI system.
%{
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/UI/GUiNineGridView.h"
#include "KLib/UI/GUiObject.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnGameWorld.h"

#include <algorithm>

// A UI object reached through a script's pointer must still be alive: a proxy may outlive its object.
static bool QmUiIsLive(const GUiObject* pObject, const char* pFunction, int iArgument)
{
    if (!pObject || GUiObject::IsLiveObject(pObject))
        return true;
    debug_out.DisplayMsg(1, "TCtGameLib warning !", "%s: argument %d is not a live UI object", pFunction,
                         iArgument);
    return false;
}

// A handle whose proxy is a view's must belong to a live view; other handles are ids only.
static bool QmUiHandleIsLive(PyObject* pSelf, const char* pFunction, int iArgument)
{
    void* pObject = nullptr;
    if (!SWIG_IsOK(SWIG_ConvertPtr(pSelf, &pObject, SWIGTYPE_p_GUiObject, 0)))
        return true;
    return QmUiIsLive(static_cast<GUiObject*>(pObject), pFunction, iArgument);
}

// A render layer is either the script's own (its proxy owns it) or one of the UI system's layers.
static bool QmUiIsKnownLayer(PyObject* pObject, GUiRenderLayer* pLayer, const char* pFunction, int iArgument)
{
    if (!pLayer)
        return true;
    SwigPyObject* pThis = SWIG_Python_GetSwigThis(pObject);
    const std::vector<GUiRenderLayer*>& layers = GUiSystem::RenderLayers();
    if ((pThis && pThis->own) || std::find(layers.begin(), layers.end(), pLayer) != layers.end())
        return true;
    debug_out.DisplayMsg(1, "TCtGameLib warning !", "%s: argument %d is not a live render layer", pFunction,
                         iArgument);
    return false;
}

static bool QmUiIsSystemLayer(GUiRenderLayer* pLayer, const char* pFunction, int iArgument)
{
    const std::vector<GUiRenderLayer*>& layers = GUiSystem::RenderLayers();
    if (std::find(layers.begin(), layers.end(), pLayer) == layers.end())
        return false;
    debug_out.DisplayMsg(1, "TCtGameLib warning !", "%s: argument %d is a layer of the UI system", pFunction,
                         iArgument);
    return true;
}

// A point as a pair of ints.
static bool QmUiToPoint(PyObject* pObject, GUiPoint& p)
{
    if (!(PyTuple_Check(pObject) || PyList_Check(pObject)) || PySequence_Size(pObject) != 2)
        return false;
    int iXY[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
    {
        PyObject* pItem = PySequence_GetItem(pObject, i);
        bool bOk = pItem && PyLong_Check(pItem) && PyBridge::ObjectToInt32(pItem, iXY[i]);
        Py_XDECREF(pItem);
        if (!bOk)
        {
            PyErr_Clear();
            return false;
        }
    }
    p = GUiPoint(iXY[0], iXY[1]);
    return true;
}

static bool QmUiIsPoint(PyObject* pObject)
{
    GUiPoint p;
    return QmUiToPoint(pObject, p);
}

// A part its widget made and deletes itself (a caption, a caret, a bar's foreground, a nine-grid part)
// is never the script's to delete (KLib/UI/UI.i, the widgets).
static bool QmUiIsNativePart(const GUiObject* pObject, const char* pFunction);

// A view from any UI object; None when the object is not a view.
GUiView* GetGUiView(GUiObject* pObject)
{
    return dynamic_cast<GUiView*>(pObject);
}
%}

// Points cross the border as (x, y); scripts never hold one.
%typemap(in) GUiPoint
{
    if (!QmUiToPoint($input, $1))
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
}
%typemap(in) const GUiPoint& (GUiPoint temp), GUiPoint& (GUiPoint temp)
{
    if (!QmUiToPoint($input, temp))
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
    $1 = &temp;
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_POINTER) GUiPoint, const GUiPoint&, GUiPoint&
{
    $1 = QmUiIsPoint($input) ? 1 : 0;
}
%typemap(out) GUiPoint
{
    $result = Py_BuildValue("(ii)", $1.X(), $1.Y());
}
%typemap(out) const GUiPoint&, GUiPoint&
{
    $result = Py_BuildValue("(ii)", $1->X(), $1->Y());
}

// A string argument takes a GUtString or a text.
%typemap(in) const GUtString& (GUtString temp, std::string text, void* pArg = nullptr)
{
    if (SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $descriptor(GUtString*), 0)) && pArg)
        $1 = reinterpret_cast<GUtString*>(pArg);
    else if ((PyUnicode_Check($input) || PyBytes_Check($input)) && PyBridge::ObjectToText($input, text))
    {
        temp = GUtString(text.c_str());
        $1 = &temp;
    }
    else
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_STRING_ARRAY) const GUtString&
{
    void* pArg = nullptr;
    $1 = ((SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $descriptor(GUtString*), SWIG_POINTER_NO_NULL)) && pArg) ||
          PyUnicode_Check($input) || PyBytes_Check($input)) ? 1 : 0;
}

// Mediators and handlers are reached through the class that is both: a window.
%typemap(in) GUiMediator* (void* pArg = nullptr), GUiEventHandler* (void* pArg = nullptr)
{
    if ($input == Py_None)
        $1 = nullptr;
    else if (SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $descriptor(GUiWindow*), 0)))
    {
        if (!QmUiIsLive(reinterpret_cast<GUiWindow*>(pArg), "$symname", $argnum))
            SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is not a live UI object");
        $1 = reinterpret_cast<GUiWindow*>(pArg);
    }
    else if (SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $1_descriptor, 0)))
        $1 = reinterpret_cast<$1_ltype>(pArg);
    else
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
}
%typemap(typecheck, precedence=10) GUiMediator*, GUiEventHandler*
{
    void* pArg = nullptr;
    $1 = ($input == Py_None || SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $descriptor(GUiWindow*), 0)) ||
          SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $1_descriptor, 0))) ? 1 : 0;
}
// Every UI object a script hands over, itself included, must be alive, and a destructor wrapper refuses
// a part that its widget owns. Classes bound later add themselves with this macro.
%define QM_UI_LIVE_OBJECT(TYPE)
%typemap(check) TYPE*, TYPE&, const TYPE&
{
    if (!QmUiIsLive($1, "$symname", $argnum))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is not a live UI object");
    if (std::strncmp("$symname", "delete_", 7) == 0 && QmUiIsNativePart($1, "$symname"))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is a part of its widget");
}
%enddef
QM_UI_LIVE_OBJECT(GUiObject)
QM_UI_LIVE_OBJECT(GUiView)
QM_UI_LIVE_OBJECT(GUiControl)
QM_UI_LIVE_OBJECT(GUiNineGridView)
QM_UI_LIVE_OBJECT(GUiWindow)
%typemap(in) GUiRenderLayer* (void* pArg = nullptr, int res = 0)
{
    res = SWIG_ConvertPtr($input, &pArg, $1_descriptor, $disown | 0);
    if (!SWIG_IsOK(res))
        SWIG_exception_fail(SWIG_ArgError(res), "in method '$symname', argument $argnum of type '$type'");
    $1 = reinterpret_cast<$1_ltype>(pArg);
    // The destructor is called with a proxy that does not own the layer; a layer of the UI system is
    // never the script's to delete.
    if (($disown) ? QmUiIsSystemLayer($1, "$symname", $argnum) : !QmUiIsKnownLayer($input, $1, "$symname", $argnum))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is not a live render layer");
}

// A read-only int of "cvar" from the native constant of that name, which the interface has ignored
// (the generator would make it a module constant).
%define QM_LINK_INT(NAME, VALUE)
%{
static const int qm_link_##NAME = VALUE;
%}
%rename(#NAME) qm_link_##NAME;
%immutable qm_link_##NAME;
extern const int qm_link_##NAME;
%enddef

// Value types. GUiPoint reaches scripts as a pair only; raw colour bytes are not offered.
%ignore GUiPoint;
%ignore GUiColor::Bytes;
%ignore *::operator=;
%ignore *::operator!=;
// A font's name comes back as a copy: a proxy of the name would outlive a temporary font.
%typemap(out) const GUtString& Name
{
    $result = SWIG_NewPointerObj(new GUtString(*$1), $descriptor(GUtString*), SWIG_POINTER_OWN);
}
%include "KLib/UI/GUiBaseTypes.h"
%clear const GUtString& Name;

// The object model. Widgets and mediators are not classes of the module; the object offers their
// operations itself. The registry and the children copy are native only.
%ignore GUiWidget;
%ignore GUiMediator;
%ignore GUI_CLASS_FAMILY_MASK;
%ignore GUI_CLASS_VIEW_FAMILY;
%ignore GUiObject_ST_IDLE;
%ignore GUiObject_ST_IDLE_CHECK;
%ignore GUiObject_ST_MOUSE_IN;
%ignore GUiObject_ST_MOUSE_IN_CHECK;
%ignore GUiObject_ST_L_MOUSE_DOWN;
%ignore GUiObject_ST_L_MOUSE_DRAG;
%ignore GUiObject_ST_R_MOUSE_DOWN;
%ignore GUiObject_ST_R_MOUSE_DRAG;
%ignore GUiObject::IsLiveObject;
%ignore GUiObject::LiveObjects;
%ignore GUiObject::Children;
%ignore GUiObject::State;
// They change the children list without the child's parent link, which the object's life relies on;
// scripts re-parent with Parent.
%ignore GUiObject::AddChild;
%ignore GUiObject::RemoveChild;
%ignore GUiObject::GUiObject;
%newobject GUiObject::Clone;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiObject;
%extend GUiObject
{
    void Mediator(GUiMediator* pMediator) { $self->Mediator(pMediator); }
    int NotifyChanged(const GUiEvent& e) { return $self->NotifyChanged(e); }
}
%include "KLib/UI/GUiObject.h"
QM_LINK_INT(GUiObject_ST_IDLE, GUiObject_ST_IDLE)
QM_LINK_INT(GUiObject_ST_IDLE_CHECK, GUiObject_ST_IDLE_CHECK)
QM_LINK_INT(GUiObject_ST_MOUSE_IN, GUiObject_ST_MOUSE_IN)
QM_LINK_INT(GUiObject_ST_MOUSE_IN_CHECK, GUiObject_ST_MOUSE_IN_CHECK)
QM_LINK_INT(GUiObject_ST_L_MOUSE_DOWN, GUiObject_ST_L_MOUSE_DOWN)
QM_LINK_INT(GUiObject_ST_L_MOUSE_DRAG, GUiObject_ST_L_MOUSE_DRAG)
QM_LINK_INT(GUiObject_ST_R_MOUSE_DOWN, GUiObject_ST_R_MOUSE_DOWN)
QM_LINK_INT(GUiObject_ST_R_MOUSE_DRAG, GUiObject_ST_R_MOUSE_DRAG)

// Views. The pixel-block image takes native memory; the helpers below the Parts' names stay native.
%ignore GUiView::SetImage(const uint8_t*, size_t);
%ignore GUiView::ScreenPosition;
%ignore GUiView::GetImageSequence;
%ignore GUiView::GetImageLoopType;
%ignore GUiView::IsTickRegistered;
%ignore GUiView::FadeMode;
%ignore GUiView::IsMoving;
%ignore GUiView::LT_NONE;
%ignore GUiView::LT_ROW;
%ignore GUiView::LT_COLUMN;
%ignore GUiView::LT_PAGE;
%ignore GUiView::LT_ALL;
%ignore GUiTrace;
%ignore GUiLineTrace;
%newobject GUiView::Clone;
%newobject GUiControl::Clone;
%include "KLib/UI/GUiView.h"
QM_LINK_INT(GUiView_LT_NONE, GUiView::LT_NONE)
QM_LINK_INT(GUiView_LT_ROW, GUiView::LT_ROW)
QM_LINK_INT(GUiView_LT_COLUMN, GUiView::LT_COLUMN)
QM_LINK_INT(GUiView_LT_PAGE, GUiView::LT_PAGE)
QM_LINK_INT(GUiView_LT_ALL, GUiView::LT_ALL)
GUiView* GetGUiView(GUiObject* pObject);

// Nine-grid views: the parts stay inside the view.
%ignore GUiNineGridView::PART_CORNER_TL;
%ignore GUiNineGridView::PART_CORNER_TR;
%ignore GUiNineGridView::PART_CORNER_BL;
%ignore GUiNineGridView::PART_CORNER_BR;
%ignore GUiNineGridView::PART_BORDER_T;
%ignore GUiNineGridView::PART_BORDER_R;
%ignore GUiNineGridView::PART_BORDER_B;
%ignore GUiNineGridView::PART_BORDER_L;
%ignore GUiNineGridView::PART_CENTER;
%ignore GUiNineGridView::PART_COUNT;
%ignore GUiNineGridView::Part;
%ignore GUiNineGridView::PartPosition;
%include "KLib/UI/GUiNineGridView.h"

// Windows. The drag state is handed on as it is; the window's mediator and handler bases are not
// classes of the module, their operations are the window's own.
%ignore GUiDragInfo;
%ignore GUiWindow::GetTopWindow;
%ignore GUiWindow::ActiveWindow;
%ignore GUiWindow::WindowCount;
%ignore GUiWindow::Clone;
// It reads the widget's changed event, which is meaningful only inside the widget's own notification.
%ignore GUiWindow::WidgetChanged(GUiWidget*);
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiWindow;
%extend GUiWindow
{
    int _OnEvent(GUiObject* pView, const GUiEvent& e) { return $self->_OnEvent(pView, e); }
}
%include "KLib/UI/GUiWindow.h"

// Render layers.
%ignore GUi3DView;
%include "KLib/UI/GUiRenderLayer.h"

// The UI system: static operations only. Hit tests fill a count of ids the script would choose; the
// layer list, the 3D views and the test helpers stay native.
%nodefaultctor GUiSystem;
%nodefaultdtor GUiSystem;
%ignore GUiSystem::HitTestSprite;
%ignore GUiSystem::HitTestCursorSprite;
%ignore GUiSystem::RenderLayers;
%ignore GUiSystem::Register3DView;
%ignore GUiSystem::UnRegister3DView;
%ignore GUiSystem::PreRender3DView;
%ignore GUiSystem::DesktopWindow;
%ignore GUiSystem::PostedEventCount;
%ignore GUiSystem::DispatchPhase;
%ignore GUiSystem::SetScreenSize;
%ignore GUiSystem::ScreenWidth;
%ignore GUiSystem::ScreenHeight;
// A layer the UI system takes is the system's from then on (Insert is the only operation with this
// argument name).
%ignore GUiSystem::EraseRenderLayer(GUiRenderLayer*);
%rename(EraseRenderLayer) GUiSystem::EraseRenderLayerOf;
%extend GUiSystem
{
    static void EraseRenderLayerOf(GUiRenderLayer* pErased) { GUiSystem::EraseRenderLayer(pErased); }
}
%typemap(argout) GUiRenderLayer* pLayer
{
    if (result)
        if (SwigPyObject* pThis = SWIG_Python_GetSwigThis($input))
            pThis->own = 0;
}
%include "KLib/UI/GUiSystem.h"
%clear GUiRenderLayer* pLayer;

// Mouse cursors: the colour key is a colour and the hot spot a point, as the cursor table gives them.
%{
#include "KLib/UI/GUiCursor.h"
%}
%extend GUiCursor
{
    GUiCursor(const char* pImage, int iLoadMode, int iWidth, int iHeight, const GUiColor& key = GUiColor(0, 0, 0),
              GUiPoint hotSpot = GUiPoint(0, 0), float fFps = 5.0f)
    {
        return new GUiCursor(pImage, iLoadMode, iWidth, iHeight, static_cast<uint8_t>(key.R()),
                             static_cast<uint8_t>(key.G()), static_cast<uint8_t>(key.B()), hotSpot.X(),
                             hotSpot.Y(), fFps);
    }
    GUiPoint Position() const
    {
        int iX = 0, iY = 0;
        $self->Position(&iX, &iY);
        return GUiPoint(iX, iY);
    }
    void Position(GUiPoint point) { $self->Position(point.X(), point.Y()); }
    GUiPoint HotSpot() const
    {
        int iX = 0, iY = 0;
        $self->HotSpot(&iX, &iY);
        return GUiPoint(iX, iY);
    }
    void HotSpot(GUiPoint point) { $self->HotSpot(point.X(), point.Y()); }
}
namespace Pf
{
class WindowCursor;
}
class GUiCursor
{
  public:
    virtual ~GUiCursor();
    virtual int ClassID();
    void Visible(BOOL bShow);
    BOOL IsVisible() const;
    void UseGDICursor(BOOL b);
    void UseHWCursor(BOOL b);
    Pf::WindowCursor* GetGDICursor() const;
    void OnTick(int iSteps);
};

// The widgets: text views, bars and indicators, edits, touch controls, sliders and scroll bars, the IME
// edit and the text services' class operations. Handlers, the check box and the helpers below the
// widgets' own operations stay native.
%{
#include "KLib/UI/CTsfUiLessMode.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiList.h"
#include "KLib/UI/GUiMenu.h"
#include "KLib/UI/GUiMessageBox.h"
#include "KLib/UI/UCommonDialog.h"
#include "KLib/UI/GUiMsgBoard.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRollingMsg.h"

#include <unordered_set>

// Widgets from any UI object; None when the object is not one.
GUiTouch* GetGUiTouch(GUiObject* pObject)
{
    return dynamic_cast<GUiTouch*>(pObject);
}
GUiText* GetGUiText(GUiObject* pObject)
{
    return dynamic_cast<GUiText*>(pObject);
}
GUiBar* GetGUiBar(GUiObject* pObject)
{
    return dynamic_cast<GUiBar*>(pObject);
}

// A board's line views and scroll bar and a ticker's chunk views are theirs wherever a script has moved
// them, and a scroll bar lent to a board stays while the board lives: the board uses them without a check.
static bool QmUiIsBoardPart(const GUiObject* pObject)
{
    if (!dynamic_cast<const GUiText*>(pObject) && !dynamic_cast<const GUiScrollBar*>(pObject))
        return false;
    for (GUiObject* pLive : GUiObject::LiveObjects())
        if (const auto* pBoard = dynamic_cast<const GUiMessageBoard*>(pLive))
        {
            for (int i = 0; i < pBoard->VisibleLines(); ++i)
                if (pBoard->LineView(i) == pObject)
                    return true;
            if (pBoard->ScrollBar() == pObject)
                return true;
        }
        else if (const auto* pEx = dynamic_cast<const GUiMessageBoardEx*>(pLive))
        {
            for (int i = 0; i < pEx->VisibleLines(); ++i)
                if (pEx->LineView(i) == pObject)
                    return true;
            if (pEx->ScrollBar() == pObject)
                return true;
        }
        else if (const auto* pRolling = dynamic_cast<const GUiRollingMessage*>(pLive))
        {
            if (pRolling->ChunkView(0) == pObject || pRolling->ChunkView(1) == pObject)
                return true;
        }
    return false;
}

static bool QmUiIsNativePart(const GUiObject* pObject, const char* pFunction)
{
    if (!pObject || !GUiObject::IsLiveObject(pObject))
        return false;
    const GUiView* pParent = pObject->Parent();
    bool bPart = false;
    if (const auto* pTouch = dynamic_cast<const GUiTouch*>(pParent))
        bPart = pTouch->TextPtr() == pObject;
    else if (const auto* pEdit = dynamic_cast<const GUiEdit*>(pParent))
    {
        const auto* pIme = dynamic_cast<const GUiIMEEdit*>(pEdit);
        bPart = pEdit->Indicator() == pObject ||
                (pIme && (pIme->CompositionView() == pObject || pIme->CandidateView() == pObject));
    }
    else if (const auto* pBar = dynamic_cast<const GUiBar*>(pParent))
        bPart = pBar->Foreground() == pObject;
    else if (const auto* pNine = dynamic_cast<const GUiNineGridView*>(pParent))
    {
        for (int i = 0; i < GUiNineGridView::PART_COUNT && !bPart; ++i)
            bPart = pNine->Part(i) == pObject;
    }
    else if (const auto* pList = dynamic_cast<const GUiList*>(pParent))
    {
        for (int i = 0; i < pList->Columns() * pList->Rows() && !bPart; ++i)
            bPart = pList->ItemButton(i) == pObject;
    }
    else if (const auto* pBox = dynamic_cast<const GUiMessageBox*>(pParent))
        bPart = pBox->PageButton() == pObject;
    else if (const auto* pDialog = dynamic_cast<const UCommonDialog*>(pParent))
        bPart = pDialog->CaptionView() == pObject || pDialog->Edit() == pObject;
    // A popup menu makes its items, decorations and caption itself; the caption may sit in the top
    // decoration.
    for (const GUiView* pUp = pParent; !bPart && pUp && (pUp == pParent || pUp == pParent->Parent());
         pUp = pUp->Parent())
        if (const auto* pMenu = dynamic_cast<const GUiPopupMenu*>(pUp))
        {
            bPart = pMenu->Caption() == pObject;
            for (int i = 0; pUp == pParent && i < pMenu->GetMenuItemCount() && !bPart; ++i)
                bPart = pMenu->GetMenuTouch(i) == pObject;
            const std::vector<GUiView*>& shown = pMenu->Shown();
            bPart = bPart || (pUp == pParent && std::find(shown.begin(), shown.end(), pObject) != shown.end());
        }
    // The reading view and the composition caret sit in the IME edit's composition view.
    if (!bPart && pParent)
        if (const auto* pIme = dynamic_cast<const GUiIMEEdit*>(pParent->Parent()))
            bPart = pIme->CompositionView() == pParent &&
                    (pIme->ReadingView() == pObject || pIme->CompositionCaret() == pObject);
    bPart = bPart || QmUiIsBoardPart(pObject);
    if (bPart)
        debug_out.DisplayMsg(1, "TCtGameLib warning !", "%s: argument 1 is a part of its widget", pFunction);
    return bPart;
}
%}
QM_UI_LIVE_OBJECT(GUiText)
QM_UI_LIVE_OBJECT(GUiIndicator)
QM_UI_LIVE_OBJECT(GUiBar)
QM_UI_LIVE_OBJECT(GUiEdit)
QM_UI_LIVE_OBJECT(GUiTouch)
QM_UI_LIVE_OBJECT(GUiButton)
QM_UI_LIVE_OBJECT(GUiButtonGroup)
QM_UI_LIVE_OBJECT(UTouchGroup)
QM_UI_LIVE_OBJECT(GUiSlider)
QM_UI_LIVE_OBJECT(GUiScrollBar)
QM_UI_LIVE_OBJECT(GUiIMEEdit)
QM_UI_LIVE_OBJECT(GUiList)
QM_UI_LIVE_OBJECT(GUiMenu)
QM_UI_LIVE_OBJECT(GUiPopupMenu)
QM_UI_LIVE_OBJECT(GUiMessageBox)
QM_UI_LIVE_OBJECT(UCommonDialog)
// Texts held inside a widget come back as copies: a proxy of the widget's own string would outlive it.
%typemap(out) const GUtString&
{
    $result = SWIG_NewPointerObj(new GUtString(*$1), $descriptor(GUtString*), SWIG_POINTER_OWN);
}
%typemap(out) const GUtString*
{
    $result = $1 ? SWIG_NewPointerObj(new GUtString(*$1), $descriptor(GUtString*), SWIG_POINTER_OWN)
                 : SWIG_Py_Void();
}

// Text views. The alignments and the scroll step are read-only variables of "cvar".
%ignore GUiText::ALIGN_LEFT;
%ignore GUiText::ALIGN_CENTER;
%ignore GUiText::ALIGN_RIGHT;
%ignore GUiText::SCROLL_CHARS;
%ignore GUiText::FirstShownByte;
%ignore GUiText::ShownByteCount;
%ignore GUiText::DrawnBound;
%ignore GUiText::TextEndPoint;
%ignore GUiText::DisplayString;
%newobject GUiText::Clone;
%include "KLib/UI/GUiText.h"
QM_LINK_INT(GUiText_ALIGN_LEFT, GUiText::ALIGN_LEFT)
QM_LINK_INT(GUiText_ALIGN_CENTER, GUiText::ALIGN_CENTER)
QM_LINK_INT(GUiText_ALIGN_RIGHT, GUiText::ALIGN_RIGHT)
QM_LINK_INT(GUiText_SCROLL_CHARS, GUiText::SCROLL_CHARS)
GUiText* GetGUiText(GUiObject* pObject);

// Bars and indicators; the bar's foreground and fill stay native.
%ignore GUiBar::Foreground;
%ignore GUiBar::Fill;
%newobject GUiBar::Clone;
%include "KLib/UI/GUiBar.h"
GUiBar* GetGUiBar(GUiObject* pObject);

// One-line edits: the edit is its own key handler, whose class is not one of the module's.
%ignore GUiEditEventHandler;
%ignore GUiEdit::Indicator;
%ignore GUiEdit::PendingBytes;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiEdit;
%include "KLib/UI/GUiEdit.h"

// Touch controls, buttons, button groups and touch groups. The sound table is the control's own; the
// shared handlers and the check box are not offered.
%ignore GUiButtonEventHandler;
%ignore GUiBtnGroupEventHandler;
%ignore GUiCheckBox;
%ignore GUiTouch::MouseInAudioID;
%ignore GUiTouch::MouseDownAudioID;
%ignore UTouchGroup::Handler;
%newobject GUiTouch::Clone;
%newobject GUiButton::Clone;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiTouch;
%include "KLib/UI/GUiTouch.h"
GUiTouch* GetGUiTouch(GUiObject* pObject);

// Sliders and scroll bars: an icon or buttons a script hands over stay the script's.
%ignore GUiSliderEventHandler;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiScrollBar;
%include "KLib/UI/GUiSlider.h"

// IME edits. The language and input-method numbers are module constants; the input methods' window
// procedure, the text-services element calls and the test helpers stay native. The roots and the two
// counters are writable variables of "cvar".
%ignore GUiIMEEdit::CLASS_ID;
%ignore GUiIMEEdit::HKL_ENU;
%ignore GUiIMEEdit::E_FAIL;
%ignore GUiIMEEdit::NEW_PHONETICS;
%ignore GUiIMEEdit::NEW_TUAJYE;
%ignore GUiIMEEdit::SC_PHONETICS;
%ignore GUiIMEEdit::SPECIAL_CHINESE_KEYIN_TYPE_NUM;
%ignore GUiIMEEdit::TRADITIONAL_CHINESE;
%ignore GUiIMEEdit::SIMPLIFIED_CHINESE;
%ignore GUiIMEEdit::JAPANESE;
%ignore GUiIMEEdit::LANGUAGE_NUM;
%ignore GUiIMEEdit::m_iSystemLanguage;
%ignore GUiIMEEdit::IMEWindowProc;
%ignore GUiIMEEdit::OnTsfMakeCandidateStrings;
%ignore GUiIMEEdit::OnTsfMakeReadingInformationString;
%ignore GUiIMEEdit::OnTsfCloseCandidateList;
%ignore GUiIMEEdit::CompositionView;
%ignore GUiIMEEdit::CandidateView;
%ignore GUiIMEEdit::ReadingView;
%ignore GUiIMEEdit::CompositionCaret;
%ignore GUiIMEEdit::KeyboardLayoutRefCount;
%ignore GUiIMEEdit::KeyboardLayoutLoads;
%ignore GUiIMEEdit::KeyboardLayoutUnloads;
%ignore GUiIMEEdit::ResetClassState;
%include "KLib/UI/GUiIMEEdit.h"

// The text services: class operations and the three flags; the sink is the framework's.
%nodefaultctor CTsfUiLessMode;
%ignore CTsfUiLessMode::InterfaceId;
%ignore CTsfUiLessMode::IID_IUnknown;
%ignore CTsfUiLessMode::IID_ITfUIElementSink;
%ignore CTsfUiLessMode::IID_ITfInputProcessorProfileActivationSink;
%ignore CTsfUiLessMode::IID_ITfCompartmentEventSink;
%ignore CTsfUiLessMode::IID_Other;
%ignore CTsfUiLessMode::S_OK;
%ignore CTsfUiLessMode::E_NOINTERFACE;
%ignore CTsfUiLessMode::E_INVALIDARG;
%ignore CTsfUiLessMode::CUIElementSink;
%ignore CTsfUiLessMode::HasThreadManager;
%ignore CTsfUiLessMode::OpenCandidateLists;
%ignore CTsfUiLessMode::ElementSink;
%include "KLib/UI/CTsfUiLessMode.h"

// Lists: the item buttons are the list's own.
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiListItemEventHandler;
%include "KLib/UI/GUiList.h"

// Menus and popup menus. The shared handler and the shown-view list stay native; an item read back is
// a copy, since the menu's own item goes with the next change. Its name is read out as a copy too: a
// proxy of the member would die with a temporary item (pm.GetMenuItem(0).ItemName.c_str()).
%naturalvar GUiPopupMenuItem::ItemName;
%ignore GUiMenuEventHandler;
%ignore GUiPopupMenu::Shown;
%ignore GUiPopupMenu::WidgetChanged(GUiWidget*);
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiPopupMenu;
%typemap(out) const GUiPopupMenuItem*
{
    $result = $1 ? SWIG_NewPointerObj(new GUiPopupMenuItem(*$1), $descriptor(GUiPopupMenuItem*), SWIG_POINTER_OWN)
                 : SWIG_Py_Void();
}
%ignore GUiMenu::STYLE_HORIZONTAL;
%ignore GUiMenu::STYLE_VERTICAL;
%include "KLib/UI/GUiMenu.h"
%clear const GUiPopupMenuItem*;
QM_LINK_INT(GUiMenu_STYLE_HORIZONTAL, GUiMenu::STYLE_HORIZONTAL)
QM_LINK_INT(GUiMenu_STYLE_VERTICAL, GUiMenu::STYLE_VERTICAL)

// Message boxes: the sound table is the box's own and the shared handler stays native.
%ignore GUiMsgBoxEventHandler;
%ignore GUiAudio;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiMessageBox;
%include "KLib/UI/GUiMessageBox.h"

// Common dialogs: the dialog is its own handler, whose class is not one of the module's.
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) UCommonDialog;
%include "KLib/UI/UCommonDialog.h"

// Message boards. The boards own their lines, fonts, line views and scroll bar and hand out pointers to
// them; a script's handle to a line is checked on every use, since the board deletes lines as it drops
// them, and texts and fonts read from a record come back as copies. Only a line the script made itself
// is the script's to delete. The cast helpers' texts and the font list's entries stay native.
%{
static std::unordered_set<const GUiMessageListData*>& QmUiScriptLines()
{
    static std::unordered_set<const GUiMessageListData*> s;
    return s;
}

static bool QmUiIsLiveLine(const GUiMessageListData* pLine, const char* pFunction, int iArgument)
{
    if (!pLine || GUiMessageListData::IsLiveRecord(pLine))
        return true;
    debug_out.DisplayMsg(1, "TCtGameLib warning !", "%s: argument %d is not a live message line", pFunction,
                         iArgument);
    return false;
}

// Whether a destructor may take the line: one the script made, not one a board holds.
static bool QmUiTakeScriptLine(const GUiMessageListData* pLine, const char* pFunction)
{
    if (!pLine || QmUiScriptLines().erase(pLine))
        return true;
    debug_out.DisplayMsg(1, "TCtGameLib warning !", "%s: argument 1 is a line of its board", pFunction);
    return false;
}

// A text set into a record: a GUtString, a text or None.
static bool QmUiToText(PyObject* pObject, GUtString& rTemp, GUtString*& rpText)
{
    void* pArg = nullptr;
    std::string text;
    rpText = nullptr;
    if (pObject == Py_None)
        return true;
    if (SWIG_IsOK(SWIG_ConvertPtr(pObject, &pArg, SWIGTYPE_p_GUtString, 0)) && pArg)
        rpText = static_cast<GUtString*>(pArg);
    else if ((PyUnicode_Check(pObject) || PyBytes_Check(pObject)) && PyBridge::ObjectToText(pObject, text))
    {
        rTemp = GUtString(text.c_str());
        rpText = &rTemp;
    }
    else
        return false;
    return true;
}

// A board deletes the scroll bar it made: one another board uses is not lent to a second board.
static bool QmUiIsOtherBoardsBar(const GUiObject* pBoard, const GUiScrollBar* pBar)
{
    if (!pBar)
        return false;
    for (GUiObject* pLive : GUiObject::LiveObjects())
    {
        if (pLive == pBoard)
            continue;
        const auto* pPlain = dynamic_cast<const GUiMessageBoard*>(pLive);
        const auto* pEx = dynamic_cast<const GUiMessageBoardEx*>(pLive);
        if ((pPlain && pPlain->ScrollBar() == pBar) || (pEx && pEx->ScrollBar() == pBar))
        {
            debug_out.DisplayMsg(1, "TCtGameLib warning !",
                                 "GUiMessageBoardEx_ScrollBar: argument 2 is the scroll bar of another board");
            return true;
        }
    }
    return false;
}
%}
%define QM_UI_LIVE_LINE(TYPE)
%typemap(check) TYPE*
{
    if (!QmUiIsLiveLine($1, "$symname", $argnum))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is not a live message line");
    if (std::strncmp("$symname", "delete_", 7) == 0 && !QmUiTakeScriptLine($1, "$symname"))
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is a line of its board");
}
%enddef
QM_UI_LIVE_LINE(GUiMessageListData)
QM_UI_LIVE_LINE(GUiMessageListDataEx)
QM_UI_LIVE_OBJECT(GUiMessageBoard)
QM_UI_LIVE_OBJECT(GUiTextEx)
QM_UI_LIVE_OBJECT(GUiMessageBoardEx)
%typemap(out) GUtString*
{
    $result = $1 ? SWIG_NewPointerObj(new GUtString(*$1), $descriptor(GUtString*), SWIG_POINTER_OWN)
                 : SWIG_Py_Void();
}
%typemap(out) GUiFont* m_pFont
{
    $result = $1 ? SWIG_NewPointerObj(new GUiFont(*$1), $descriptor(GUiFont*), SWIG_POINTER_OWN)
                 : SWIG_Py_Void();
}
// A text or font set into a record becomes a copy the record owns; None clears it.
%typemap(in) GUtString* m_pMessage (GUtString temp)
{
    if (!QmUiToText($input, temp, $1))
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
}
%typemap(memberin) GUtString* m_pMessage
{
    GUtString* pCopy = $input ? new GUtString(*$input) : nullptr;
    delete $1;
    $1 = pCopy;
}
%typemap(memberin) GUiFont* m_pFont
{
    GUiFont* pCopy = $input ? new GUiFont(*$input) : nullptr;
    delete $1;
    $1 = pCopy;
}
// The font list's entry owns the font it is made with: it takes a copy of the script's.
%typemap(in) GUiFont* pFont (void* pArg = nullptr)
{
    if (!SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $descriptor(GUiFont*), 0)))
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
    $1 = pArg ? new GUiFont(*static_cast<GUiFont*>(pArg)) : nullptr;
}
// The plain board consumes the text it is given: a GUtString handed over holds the last stored line
// afterwards; a text is taken as a copy.
%typemap(in) GUtString& sText (GUtString temp, std::string text, void* pArg = nullptr)
{
    if (SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $descriptor(GUtString*), 0)) && pArg)
        $1 = reinterpret_cast<GUtString*>(pArg);
    else if ((PyUnicode_Check($input) || PyBytes_Check($input)) && PyBridge::ObjectToText($input, text))
    {
        temp = GUtString(text.c_str());
        $1 = &temp;
    }
    else
        SWIG_exception_fail(SWIG_TypeError, "in method '$symname', argument $argnum of type '$type'");
}
%typemap(typecheck, precedence=SWIG_TYPECHECK_STRING_ARRAY) GUtString& sText
{
    void* pArg = nullptr;
    $1 = ((SWIG_IsOK(SWIG_ConvertPtr($input, &pArg, $descriptor(GUtString*), SWIG_POINTER_NO_NULL)) && pArg) ||
          PyUnicode_Check($input) || PyBytes_Check($input)) ? 1 : 0;
}
// A line a script makes is the script's.
%exception GUiMessageListData::GUiMessageListData
{
    $action
    QmUiScriptLines().insert(result);
}
%extend GUiMessageListDataEx
{
    GUiMessageListDataEx()
    {
        auto* pLine = new GUiMessageListDataEx;
        QmUiScriptLines().insert(pLine);
        return pLine;
    }
}
%ignore GUiMessageListData::IsLiveRecord;
%ignore GUiMsgFitBytes;
%ignore GUiMessageBoardEx::MSG_BEGIN_AT_TOP;
%ignore GUiMessageBoardEx::WidgetChanged(GUiWidget*);
%ignore GUiMessageBoardEx::ScrollBar(GUiScrollBar*);
%rename(ScrollBar) GUiMessageBoardEx::LendScrollBar;
%extend GUiMessageBoardEx
{
    void LendScrollBar(GUiScrollBar* pScrollBar)
    {
        if (!QmUiIsOtherBoardsBar($self, pScrollBar))
            $self->ScrollBar(pScrollBar);
    }
}
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiMessageListData;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiFontListData;
%warnfilter(SWIGWARN_TYPE_UNDEFINED_CLASS) GUiMessageBoardEx;
%include "KLib/UI/GUiMsgBoard.h"
%include "KLib/UI/GUiMsgBoardEx.h"
%clear GUtString*;
%clear GUiFont* m_pFont;
%clear GUiFont* pFont;
%clear GUtString* m_pMessage;
%clear GUtString& sText;

// The typemaps of this file end here, so later interfaces keep their own conversions.
%clear GUiPoint;
%clear const GUiPoint&;
%clear GUiPoint&;
%clear const GUtString&;
%clear const GUtString*;
%clear GUiMediator*;
%clear GUiEventHandler*;
