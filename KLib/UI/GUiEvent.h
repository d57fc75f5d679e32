#pragma once
// The UI event record, its ids, and the event handlers that route events into a view's subtree and
// call the view's operation for each id.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class GUiObject;

// The ids are bit values, except the middle-button ids, which are compared as whole values.
enum : uint32_t
{
    GUIEVENT_MOUSE_MOVE = 0x1,
    GUIEVENT_MOUSE_IN = 0x2,
    GUIEVENT_MOUSE_OUT = 0x4,
    GUIEVENT_L_MOUSE_DOWN = 0x8,
    GUIEVENT_L_MOUSE_DRAG = 0x10,
    GUIEVENT_L_MOUSE_UP = 0x20,
    GUIEVENT_L_MOUSE_CLICK = 0x40,
    GUIEVENT_R_MOUSE_DOWN = 0x80,
    GUIEVENT_R_MOUSE_DRAG = 0x100,
    GUIEVENT_R_MOUSE_UP = 0x200,
    GUIEVENT_R_MOUSE_CLICK = 0x400,
    GUIEVENT_KEY_DOWN = 0x800,
    GUIEVENT_KEY_UP = 0x1000,
    GUIEVENT_CHAR = 0x2000,
    GUIEVENT_TOUCH_DOWN = 0x4000,
    GUIEVENT_TOUCH_UP = 0x8000,
    GUIEVENT_R_TOUCH_DOWN = 0x10000,
    GUIEVENT_R_TOUCH_UP = 0x20000,
    GUIEVENT_BUTTON_CHECKED = 0x40000,
    GUIEVENT_BUTTON_UNCHECKED = 0x80000,
    GUIEVENT_EDIT_CONFIRMED = 0x100000,
    GUIEVENT_RESERVED_200000 = 0x200000,
    GUIEVENT_EDIT_EMPTIED = 0x400000,
    GUIEVENT_TICK = 0x1000000,
    GUIEVENT_INPUT_LANGUAGE = 0x2000000,
    GUIEVENT_SLIDER_CHANGED = 0x4000000,
    GUIEVENT_MENU_ITEM = 0x8000000,
    GUIEVENT_L_MOUSE_DBCLICK = 0x10000000,
    GUIEVENT_R_MOUSE_DBCLICK = 0x20000000,
    GUIEVENT_MOUSE_WHEEL = 0x40000000,
    GUIEVENT_MENU_PAGED = 0x80000000,
    GUIEVENT_M_MOUSE_DOWN = 0xA0,
    GUIEVENT_M_MOUSE_DRAG = 0xB0,
    GUIEVENT_M_MOUSE_UP = 0xC0,
    GUIEVENT_M_MOUSE_CLICK = 0xD0,
    GUIEVENT_M_MOUSE_DBCLICK = 0xE0,
};

class GUiEvent
{
  public:
    GUiEvent() = default;
    explicit GUiEvent(uint32_t uID, int iArgu0 = 0, int iArgu1 = 0, int iArgu2 = 0, int iArgu3 = 0,
                      GUiObject* pSender = nullptr, GUiObject* pReceiver = nullptr)
        : m_pSender(pSender), m_pReceiver(pReceiver),
          m_uEventID(uID), m_aiArgu{iArgu0, iArgu1, iArgu2, iArgu3}
    {
    }

    GUiObject* Sender() const { return m_pSender; }
    GUiObject* Receiver() const { return m_pReceiver; }
    uint32_t EventID() const { return m_uEventID; }
    bool IsEventID(uint32_t uID) const { return m_uEventID == uID; }
    int Argu0() const { return m_aiArgu[0]; }
    int Argu1() const { return m_aiArgu[1]; }
    int Argu2() const { return m_aiArgu[2]; }
    int Argu3() const { return m_aiArgu[3]; }
    void EventID(uint32_t u) { m_uEventID = u; }
    void Sender(GUiObject* p) { m_pSender = p; }
    void Receiver(GUiObject* p) { m_pReceiver = p; }
    void Argu2(int i) { m_aiArgu[2] = i; }
    // The debug line: "Event:" name-or-(id) ":" sender "->" receiver ":" argu2.
    void Dump() const;

  private:
    GUiObject* m_pSender = nullptr;
    GUiObject* m_pReceiver = nullptr;
    uint32_t m_uEventID = 0;
    int32_t m_aiArgu[4] = {0, 0, 0, 0};
    int32_t m_aiExtra[2] = {0, 0};
};

class GUiEventHandler
{
  public:
    // Offers the event to the view's children, top-most first, then to the view itself; synthesises
    // mouse-in, mouse-out and click events. Non-zero when consumed.
    virtual int _OnEvent(GUiObject* pView, const GUiEvent& e);
    // Calls the view's operation for the event id.
    virtual int OnEvent(GUiObject* pView, const GUiEvent& e);
    GUiObject* LastPressedView() const { return m_pLastPressedView; }

  protected:
    ~GUiEventHandler() = default;
    // Only compared, never dereferenced: it may name a destroyed view.
    GUiObject* m_pLastPressedView = nullptr;
};

class GUiViewEventHandler : public GUiEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiViewEventHandler& Shared();

  protected:
    int m_aiPoints[4] = {0, 0, 0, 0};
};

class GUiTouchEventHandler : public GUiViewEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiTouchEventHandler& Shared();

  protected:
    // Only compared, never dereferenced.
    GUiObject* m_pTouched = nullptr;
};

// Notes on the mini-map hand mouse moves on to their parent's handler.
class GPSNoteEventHandler : public GUiViewEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GPSNoteEventHandler& Shared();
};
