#pragma once
// The short message window (screen 74): a telephone number and four lines of text sent through the
// friends system, and the server's result shown in the status line for about five seconds. The cost is
// the server's business; the window only says game points are needed.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiEdit;
class GUiFont;
class GUiText;
class GUiTouch;
class GUiUltraEdit;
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
        kWidth = 314,
        kHeight = 136,
        kMessageLines = 4,
        kResultSteps = 150,
    };

    TCtUiSMS(int iX, int iY, BOOL bVisible, GUiView* pParent);
    explicit TCtUiSMS(GUiView* pParent) : TCtUiSMS(440, 420, FALSE, pParent) {}
    ~TCtUiSMS() override;
    TCtUiSMS(const TCtUiSMS&) = delete;
    TCtUiSMS& operator=(const TCtUiSMS&) = delete;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiSMS"); }
    void Visible(BOOL bShow, BOOL bRecursive) override;
    using TCtUiBase::Visible;

    virtual void SetIMSystem(TCtIMSystem* pSystem) { m_pIMSystem = pSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }
    // Codes 0 to 3 show their text; others change nothing.
    virtual void ShowResult(int iResult);
    int GetResultTimer() const { return m_iResultTimer; }

    GUiEdit* GetNumberEdit() const { return m_pNumber; }
    GUiUltraEdit* GetMessageEdit() const { return m_pMessage; }
    GUiText* GetStatus() const { return m_pStatus; }
    GUiTouch* GetConfirmButton() const { return m_pConfirm; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }

  protected:
    TCtIMSystem* m_pIMSystem = nullptr;

  private:
    void _Send();

    GUiFont* m_pFont = nullptr;
    GUiFont* m_pEditFont = nullptr;
    GUiView* m_pBg = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pNumberLabel = nullptr;
    GUiEdit* m_pNumber = nullptr;
    GUiUltraEdit* m_pMessage = nullptr;
    GUiText* m_pStatus = nullptr;
    GUiTouch* m_pConfirm = nullptr;
    GUiTouch* m_pCancel = nullptr;
    int m_iResultTimer = 0;
};
