#pragma once
// The OK / Cancel box (screen 4): a message of up to four lines with OK and, when asked, Cancel. The one
// who asked hears the answer through its callback interface: OnOK for OK or Enter (or ESC while Cancel is
// hidden), OnCancel for Cancel, the close cross or ESC, and also when another request replaces its own.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiFont;
class GUiText;
class GUiTouch;
class GUiView;
class TCtUiCBInterFace;

class TCtUiCommonDialog : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 262,
        kHeight = 106,
        kLines = 4,
        // Drawn width of one message line.
        TUI_COMMON_DLG_MSG_LENGTH = 234,
    };

    // Centred on the screen, 100 pixels above the middle; the image argument is not used.
    TCtUiCommonDialog(int iWidth, int iHeight, const GUtString& sImage, const GUiColor& colorKey,
                      BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    // The request protocol without pictures or lines, hidden.
    explicit TCtUiCommonDialog(GUiView* pParent);
    ~TCtUiCommonDialog() override;

    virtual void ShowDialog(const GUtString& sText, TCtUiCBInterFace* pRequester, BOOL bCancel, BOOL bModal,
                            const GUiColor& color);
    // The text in the UI system's current font as up to iMaxLines lines of iWidth pixels, each ending on
    // a whole character; the last takes the rest, however wide.
    static std::vector<GUtString> WrapLines(const GUtString& sText, int iWidth, int iMaxLines);

    int OnLClick(GUiObject* pView) override;
    int OnKeyDown(BYTE uKey) override;
    void ResetUI() override;
    void OnUiClose() override;

    // The two endings of a request.
    void _OnConfirm();
    void _OnCancel();

    TCtUiCBInterFace* GetCallBack() const { return m_pCallBack; }
    GUiText* GetLine(int i) const { return i >= 0 && i < kLines ? m_pMsgText[i] : nullptr; }
    GUiTouch* GetOK() const { return m_pOK; }
    GUiTouch* GetCancel() const { return m_pCancel; }
    GUiTouch* GetClose() const { return m_pClose; }
    GUiView* GetBG() const { return m_pBG; }
    const GUiFont* GetFont() const { return m_pFont; }
    BOOL IsModal() const { return m_bModal; }

  private:
    void _DeleteLines();
    void _AddLine(int iLine, const GUtString& sText);
    void _ReleaseModal();

    TCtUiCBInterFace* m_pCallBack = nullptr;
    GUiText* m_pMsgText[kLines] = {};
    GUiView* m_pBG = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiFont* m_pFont = nullptr;
    BOOL m_bModal = FALSE;
};
