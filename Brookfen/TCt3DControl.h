#pragma once
// The player's hands in the 3D view: camera, picking, clicks and dragging. Until it is complete it holds
// the calls the game stage makes on it; its set-up is ready after one Initialize.
#include "KLib/Utility/GUtTypes.h"

class GUiView;
class GUiDragInfo;

class TCt3DControl
{
  public:
    TCt3DControl(int iWidth, int iHeight) : m_iWidth(iWidth), m_iHeight(iHeight) {}
    virtual ~TCt3DControl() {}
    TCt3DControl(const TCt3DControl&) = delete;
    TCt3DControl& operator=(const TCt3DControl&) = delete;

    // One step of the set-up, run by the loading step until IsReady.
    virtual void Initialize() { m_bReady = TRUE; }
    virtual BOOL IsReady() { return m_bReady; }
    virtual void OnFrame(int) {}

    // Drags from the bare world: none may start until the control takes them.
    virtual int OnDragBegin(GUiView* /*pView*/, GUiDragInfo& /*info*/) { return 0; }
    // Something dragged out of a window was released over the world.
    virtual int DropItemToWorld(GUiView* /*pView*/, GUiDragInfo& /*info*/) { return 0; }
    virtual void OnDragAccept(GUiDragInfo& /*info*/) {}
    virtual void OnDragReject(GUiDragInfo& /*info*/) {}

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

  private:
    int m_iWidth;
    int m_iHeight;
    BOOL m_bReady = FALSE;
};
