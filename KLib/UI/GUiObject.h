/*
 * Defines how events and state move through the tree. An event handler calls NotifyChanged, which
 * passes the widget to its mediator, and the mediator reads the event back from the widget through
 * ChangedEvent. Calls that change state run from parent to children, with virtual methods as the
 * points where views add their own work. Since neither parents nor mediators are owned, whoever
 * destroys one must mind the objects that still point to it.
 */
#pragma once
// The UI object tree: widgets report to their mediator, objects hold parent, children (not owned),
// flags, mouse state and event handler. Every live object is in one registry keyed by its address.
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiTypes.h"

#include <cstdint>
#include <list>
#include <vector>

class GUiMediator;
class GUiView;

enum
{
    GUiObject_ST_IDLE = 0,
    GUiObject_ST_IDLE_CHECK = 1,
    GUiObject_ST_MOUSE_IN = 2,
    GUiObject_ST_MOUSE_IN_CHECK = 3,
    GUiObject_ST_L_MOUSE_DOWN = 4,
    GUiObject_ST_L_MOUSE_DRAG = 5,
    GUiObject_ST_R_MOUSE_DOWN = 6,
    GUiObject_ST_R_MOUSE_DRAG = 7,
};

// The top byte of a class id: 0x01 plain objects, 0x02 views.
enum : uint32_t
{
    GUI_CLASS_FAMILY_MASK = 0xFF000000u,
    GUI_CLASS_VIEW_FAMILY = 0x02000000u,
};

// Holds the link to a mediator, which it does not own; the mediator must outlive the last
// notification sent through it.
class GUiWidget
{
  public:
    explicit GUiWidget(GUiMediator* pMediator = nullptr) : m_pMediator(pMediator) {}
    virtual ~GUiWidget() = default;
    virtual void Mediator(GUiMediator* pMediator) { m_pMediator = pMediator; }
    // Stores the event as the changed event and asks the mediator; 0 without one.
    virtual int NotifyChanged(const GUiEvent& e);
    GUiMediator* GetMediator() const { return m_pMediator; }
    // Meaningful only while the mediator handles the notification.
    const GUiEvent* ChangedEvent() const { return m_pChangedEvent; }

  protected:
    GUiMediator* m_pMediator;
    // Points at the caller's event rather than a copy, and is set only when there is a mediator to
    // read it.
    const GUiEvent* m_pChangedEvent = nullptr;
};

class GUiMediator
{
  public:
    virtual ~GUiMediator() = default;
    // Receives just the widget, so an override gets the event from ChangedEvent. Its result
    // becomes the return value of NotifyChanged, and through that of the mouse handlers.
    virtual int WidgetChanged(GUiWidget* /*pWidget*/) { return 0; }
    virtual void CreateWidgets() = 0;
};

class GUiObject : public GUiWidget
{
  public:
    // A null parent means the desktop view (none while the desktop itself is built).
    explicit GUiObject(GUiView* pParent = nullptr);
    // Not a true copy constructor: the new object gets its own parent and starts with no children.
    GUiObject(const GUiObject& o, GUiView* pParent);
    GUiObject& operator=(const GUiObject&) = delete;
    ~GUiObject() override;

    virtual void UpdateStateImage() {}
    // Masking with GUI_CLASS_FAMILY_MASK gives the family: 0x1000003 leaves 0x01000000, which is
    // not GUI_CLASS_VIEW_FAMILY.
    virtual uint32_t ClassID() const { return 0x1000003; }
    virtual GUiObject* Clone() const = 0;
    virtual void Parent(GUiObject* pParent);
    virtual BOOL Create();
    // Pure, so a concrete class has to decide what showing means; _BaseVisible supplies the flag
    // handling and the walk over the children.
    virtual void Visible(BOOL bVisible, BOOL bRecursive) = 0;
    virtual void Enable(BOOL bEnable, BOOL bRecursive);
    virtual int Dimension() const { return 0; }
    virtual int Layer() const { return 0; }
    virtual void Layer(int /*iDelta*/) {}
    virtual int LayerSort() = 0;
    virtual int GetLayer() const { return 0; }
    virtual void SetRenderLayer(int iLayer);
    virtual BOOL IsContain(const GUiPoint& /*p*/) const { return FALSE; }
    // With this default Enable sends no enter or leave events; a class with a screen area has to
    // override it to get them.
    virtual BOOL IsMouseIn() const { return FALSE; }
    virtual int OnTick(int /*iTicks*/) { return 0; }
    virtual int OnMouseIn(const GUiEvent& e);
    virtual int OnMouseOut(const GUiEvent& e);
    virtual int OnMouseMove(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnLMouseDown(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnLMouseDrag(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnLMouseUp(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnLMouseClick(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnLMouseDBClick(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnRMouseDown(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnRMouseDrag(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnRMouseUp(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnRMouseClick(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnRMouseDBClick(const GUiEvent& e) { return NotifyChanged(e); }
    virtual int OnKeyDown(const GUiEvent& e);
    virtual int OnKeyUp(const GUiEvent& e);
    virtual void OnFocus(BOOL /*bFocus*/) {}
    virtual BOOL IsNeedBypassMouseMove() const { return TRUE; }

    uint32_t ResID() const { return m_uResID; }
    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsEnable() const { return m_bEnable; }
    void Movable(BOOL b) { m_bMovable = b; }
    BOOL IsMovable() const { return m_bMovable; }
    void Tick(BOOL b) { m_bTick = b; }
    BOOL IsTick() const { return m_bTick; }
    const GUtString& GetName() const { return m_sName; }
    // A null name is stored as an empty one.
    void SetName(const char* pName) { m_sName = pName ? pName : ""; }
    GUiEventHandler* EventHandler() const { return m_pEventHandler; }
    void EventHandler(GUiEventHandler* p) { m_pEventHandler = p; }
    int GetRenderLayer() const { return m_iRenderLayer; }
    BOOL bIn() const { return m_bIn; }
    BOOL bOut() const { return m_bIn ? FALSE : TRUE; }
    void SetbIn() { m_bIn = TRUE; }
    void SetbOut() { m_bIn = FALSE; }
    int State() const { return m_iState; }
    int NumChildren() const { return static_cast<int>(m_Children.size()); }
    GUiView* Parent() const { return m_pParent; }

    void AddChild(GUiObject* pObject);
    void RemoveChild(GUiObject* pObject);
    GUiObject* FirstChild();
    GUiObject* NextChild();
    GUiObject* LastChild();
    GUiObject* PrevChild();
    // A copy of the children, top-most first once sorted.
    std::vector<GUiObject*> Children() const
    {
        // Handlers may add or remove children while a caller loops over the copy, but a child
        // destroyed meanwhile stays in it as a dangling pointer.
        return std::vector<GUiObject*>(m_Children.begin(), m_Children.end());
    }

    // The registry of live objects.
    static BOOL IsLiveObject(const GUiObject* p);
    // A snapshot in address order; check an entry with IsLiveObject if objects may have been
    // destroyed since it was taken.
    static std::vector<GUiObject*> LiveObjects();

  protected:
    // The base rule that derived Visible overrides run first.
    void _BaseVisible(BOOL bVisible, BOOL bRecursive);
    void _AttachTo(GUiView* pParent);
    void _SortChildren();

    // The view's sprite id, as GUi3DView sets it; 0 means no sprite.
    uint32_t m_uResID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bEnable = TRUE;
    BOOL m_bMovable = FALSE;
    BOOL m_bTick = TRUE;
    GUtString m_sName;
    GUiView* m_pParent = nullptr;
    // A list, so that adding or erasing other children leaves m_itChild valid.
    std::list<GUiObject*> m_Children;
    // One cursor per object: a nested walk over the same parent disturbs the outer one, so use
    // Children() there. The end position means no current child.
    std::list<GUiObject*>::iterator m_itChild;
    BOOL m_bCreated = FALSE;
    // Set and cleared by the mouse handlers, and also cleared when the object is hidden or
    // disabled.
    BOOL m_bIn = FALSE;
    int m_iState = GUiObject_ST_IDLE;
    // Taken from the parent on attaching and passed down to the children by SetRenderLayer.
    int m_iRenderLayer = 0;
    // Not owned; the destructor leaves it alone, and a copied object shares it.
    GUiEventHandler* m_pEventHandler = nullptr;
};
