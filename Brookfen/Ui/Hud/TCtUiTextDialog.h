#pragma once
// The one-line text dialog (screen 60): a caption, an input-method field, OK, Cancel and a close cross.
// OK or Enter answers the requester's OnTextOK with the text, or OnTextFail when the field is empty;
// Cancel, the cross and ESC answer OnTextFail; a request replaced by a new one hears OnCancel. The
// requester chooses whether the dialog is modal. Typed apostrophes become backticks.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiIMEEdit;
class GUiText;
class GUiTouch;
class GUiView;
class TCtUiCBInterFace;

class TCtUiTextDialog : public TCtUiBase
{
  public:
    enum
    {
        UI_TEXT_DIALOG_WIDTH = 262,
        UI_TEXT_DIALOG_HEIGHT = 70,
        kDefaultMaxBytes = 15,
    };

    // Centred on the UI system's screen width.
    explicit TCtUiTextDialog(GUiView* pParent);
    ~TCtUiTextDialog() override;

    // pDefault null: an empty field. iMaxLength caps further typing in bytes.
    virtual void ShowDialog(const GUtString& sLabel, TCtUiCBInterFace* pRequester, BOOL bModal,
                            const char* pDefault, int iMaxLength);

    int OnLClick(GUiObject* pView) override;
    int OnKeyDown(BYTE uKey) override;
    // Closing from outside keeps the request: the next ShowDialog tells its requester OnCancel.
    void OnUiClose() override;

    // The two endings of a request.
    void _OnConfirm();
    void _OnCancel();

    TCtUiCBInterFace* GetCallBack() const { return m_pCallBack; }
    BOOL IsModal() const { return m_bModal; }
    GUiIMEEdit* GetEdit() const { return m_pEdit; }
    GUiText* GetLabel() const { return m_pLabel; }
    GUiTouch* GetOK() const { return m_pOK; }
    GUiTouch* GetCancel() const { return m_pCancel; }
    GUiTouch* GetClose() const { return m_pClose; }
    GUiView* GetBG() const { return m_pBG; }

  private:
    void _ReleaseModal();

    char* m_szIllegal = nullptr;
    char* m_szReplace = nullptr;
    BOOL m_bModal = FALSE;
    GUiView* m_pBG = nullptr;
    GUiText* m_pLabel = nullptr;
    GUiIMEEdit* m_pEdit = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClose = nullptr;
    TCtUiCBInterFace* m_pCallBack = nullptr;
};
