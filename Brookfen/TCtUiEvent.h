#pragma once
// The event calendar window (screen 85): today's date, the current events of the event system and the
// description of the row the player picks. Rebuilt when the event system marks its list as changed.
#include "Brookfen/TCtUiBase.h"

class TCtUiEvent : public TCtUiBase
{
  public:
    TCtUiEvent(int iX, int iY, BOOL bMovable, GUiView* pParent);
    ~TCtUiEvent() override;

    void SetEventListChanged(bool bChanged) { m_bListChanged = bChanged; }
    bool IsEventListChanged() const { return m_bListChanged; }

  private:
    // The list must be rebuilt at the next OnControl.
    bool m_bListChanged;
};
