#pragma once
// The combat HUD (screen 36): own-player bars, aim mark, hovered ground item and target frame.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiFighting : public TCtUiBase
{
  public:
    explicit TCtUiFighting(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void OnClientReady() {}
    virtual BOOL GetShowOwnBars() const { return FALSE; }
    virtual void SetShowOwnBars(BOOL /*bShow*/) {}
    virtual void SetAimValid(BOOL /*bValid*/) {}
    virtual void SetHoverItem(int /*iItemId*/) {}
    virtual void SetTarget(int /*iMode*/, int /*iObjectId*/) {}
    // The cast bar for seconds of a kind ((0, 0, 0) hides it), whether the timed bar shows, and the aim caption.
    virtual void ShowCastBar(int /*iShow*/, float /*fSeconds*/, int /*iKind*/) {}
    virtual BOOL IsTimedBarShowing() const { return FALSE; }
    virtual void ShowAimCaption(int /*bShow*/, const GUtString& /*sText*/) {}
};
