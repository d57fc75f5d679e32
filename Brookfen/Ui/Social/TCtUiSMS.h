#pragma once
// The short-message window (screen 74).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtIMSystem;

class TCtUiSMS : public TCtUiBase
{
  public:
    enum
    {
        kResultSuccess = 0,
        kResultFail = 1,
        kResultNeedPoints = 2,
        kResultNotActived = 3,
    };

    explicit TCtUiSMS(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }

    virtual void SetIMSystem(TCtIMSystem* pSystem) { m_pIMSystem = pSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }
    virtual void ShowResult(int /*iResult*/) {}

  protected:
    TCtIMSystem* m_pIMSystem = nullptr;
};
