#pragma once
// The UI system's hover tip: one line of text over a dark, half-transparent box.
#include "KLib/UI/GUiText.h"

// n blanks; empty for n of 0 or less.
GUtString MakeBlankString(int n);

class TCtUiCommonTip
{
  public:
    TCtUiCommonTip(int iX, int iY, int iW, int iH, GUiView* pParent, const GUtString& sText, int iAlign);
    virtual ~TCtUiCommonTip();
    TCtUiCommonTip(const TCtUiCommonTip&) = delete;
    TCtUiCommonTip& operator=(const TCtUiCommonTip&) = delete;

    virtual void Create();
    virtual void SetBorderHeight(int n);
    virtual void Show(BOOL bShow, BOOL bSecond);
    virtual void SetFont(const GUiFont& font);
    virtual void SetLayer(int iLayer);
    virtual void ChangeScene(uint32_t uScene);
    // The shadow holds one blank per byte of the text, so it covers double-byte text too.
    virtual void SetText(const GUtString& sText);
    virtual void SetPosition(const GUiPoint& p);

    void SetWidth(int i);
    void SetHeight(int i);
    BOOL IsVisible() const { return m_pText && m_pText->IsVisible(); }
    int Width() const { return m_pText ? m_pText->Width() : 0; }
    int Height() const { return m_pText ? m_pText->Height() : 0; }
    GUiText* TextView() const { return m_pText; }
    GUiText* ShadowView() const { return m_pShadow; }

  private:
    GUiText* m_pText = nullptr;
    GUiText* m_pShadow = nullptr;
};
