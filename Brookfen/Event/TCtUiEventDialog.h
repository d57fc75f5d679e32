#pragma once
// The event window's two modal dialogs: confirm joining an event (screen 86) and confirm cancelling a
// joined one (screen 87). OK tells the event window that opened them; any other close changes nothing.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/UI/GUiText.h"

class TCtUiCBInterFace;
class TCtUiEvent;

class TCtUiEventDialogBase : public TCtUiBase
{
  public:
    enum
    {
        kLines = 5,
    };
    TCtUiEventDialogBase(int iW, int iH, GUiView* pParent);
    ~TCtUiEventDialogBase() override;

    // The last two values are carried and not used.
    void Open(const GUtString& sText, TCtUiCBInterFace* pRequester, int, int);
    int OnLClick(GUiObject* pClicked) override;
    int OnKeyDown(BYTE uKey) override;
    void OnUiClose() override;
    virtual void SetText(const GUtString& sText) = 0;

    const GUtString& GetLine(int i) const { return m_pLines[i]->Text(); }
    TCtUiCBInterFace* GetRequester() const { return m_pCallback; }
    GUiView* OKButton() const { return m_pOKTouch; }
    GUiView* CancelButton() const { return m_pCancelTouch; }
    GUiView* CloseButton() const { return m_pCloseTouch; }

  protected:
    virtual void _OnOK(TCtUiEvent* pWindow) = 0;
    void _Hide();

    GUiText* m_pLines[kLines];
    GUiView* m_pBackground;
    GUiView* m_pCloseTouch;
    GUiView* m_pOKTouch;
    GUiView* m_pCancelTouch;
    GUiText* m_pOKText;
    GUiText* m_pCancelText;
    GUiText* m_pCaption;
    TCtUiCBInterFace* m_pCallback;
};

class TCtUiEventConfirmDialog : public TCtUiEventDialogBase
{
  public:
    TCtUiEventConfirmDialog(int iW, int iH, GUiView* pParent) : TCtUiEventDialogBase(iW, iH, pParent) {}
    // Breaks the text at 210 pixels and at every "^", into at most five lines.
    void SetText(const GUtString& sText) override;

  protected:
    void _OnOK(TCtUiEvent* pWindow) override;
};

class TCtUiEventCancelDialog : public TCtUiEventDialogBase
{
  public:
    TCtUiEventCancelDialog(int iW, int iH, GUiView* pParent) : TCtUiEventDialogBase(iW, iH, pParent) {}
    // One line per "^"-ended piece, at most five; the text after the last "^" is not shown.
    void SetText(const GUtString& sText) override;

  protected:
    void _OnOK(TCtUiEvent* pWindow) override;
};
