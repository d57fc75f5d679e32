#pragma once
// The desk view (screen 0): the borderless window under every other screen that takes what the player
// does on the bare world. A press on the world keeps the mouse here until the release; a double click
// goes to the combat HUD first.
#include "Brookfen/TCtUiBase.h"

class TCtUiDeskView : public TCtUiBase
{
  public:
    TCtUiDeskView(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                  BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);

    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;
    int OnDragBegin(GUiView* /*pView*/, GUiDragInfo& /*info*/) override { return 0; }
    int OnDragReceive(GUiView* /*pView*/, GUiDragInfo& /*info*/) override { return 0; }
    void OnDragAccept(GUiDragInfo& /*info*/) override {}
    void OnDragReject(GUiDragInfo& /*info*/) override {}
    void ResetUI() override { HideItemNames(); }
    // The base update objects are not run here.
    void OnControl(int /*iSteps*/) override {}

    virtual void ShowItemNames() {}
    virtual void HideItemNames() {}
};
