#pragma once
// A one-line text view: its sprite is a blank canvas of the view's size into which every change draws the
// text again. Text is code-page bytes and every length and position is a byte count; a text wider than
// the view shows the window that starts at the first shown byte, drawn from the left.
#include "KLib/UI/GUiView.h"

class GUiText : public GUiView
{
  public:
    enum
    {
        ALIGN_LEFT = 1,
        ALIGN_CENTER = 2,
        ALIGN_RIGHT = 3,
        // Bytes the edit boxes move the first shown byte by when they scroll.
        SCROLL_CHARS = 10,
    };

    GUiText(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr,
            const GUtString& sText = GUtString(), int iAlign = ALIGN_LEFT);
    // bTransparent: the background is black and keyed out.
    GUiText(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText, int iAlign,
            const GUiFont& font, BOOL bTransparent);
    GUiText(const GUiText& o);
    ~GUiText() override = default;

    uint32_t ClassID() const override { return 0x2000012; }
    GUiObject* Clone() const override { return new GUiText(*this); }
    BOOL Create() override;
    void Redraw() override;
    void Font(const GUiFont& font) override;
    using GUiView::Font;
    virtual void Text(const GUtString& sText);

    const GUtString& Text() const { return m_sText; }
    void AppendText(const GUtString& sText);
    // Taken at the next redraw.
    void Align(int iAlign) { m_iAlign = iAlign; }
    int Align() const { return m_iAlign; }
    void EnableMask(BOOL bMask);
    BOOL IsMask() const { return m_bMask; }
    int HighLight() const { return m_bHighLight; }
    void HighLight(int iOn, BOOL bRedraw = TRUE);

    // What the last redraw showed; the edit boxes scroll and place their caret from these.
    int FirstShownByte() const { return m_iFirstShown; }
    void FirstShownByte(int i) { m_iFirstShown = i; }
    int ShownByteCount() const { return m_iShownCount; }
    const GUiRect& DrawnBound() const { return m_DrawnBound; }
    const GUiPoint& TextEndPoint() const { return m_TextEndPoint; }
    void TextEndPoint(const GUiPoint& p) { m_TextEndPoint = p; }
    // The string Redraw measures: one "*" per byte with the mask, else the converted text.
    GUtString DisplayString() const;

  protected:
    GUtString m_sText;
    int m_iAlign = ALIGN_LEFT;
    BOOL m_bMask = FALSE;
    int m_iFirstShown = 0;
    int m_iShownCount = 0;
    GUiRect m_DrawnBound;
    BOOL m_bHighLight = FALSE;
    GUiPoint m_TextEndPoint;

  private:
    void _Init(const GUtString& sText, int iAlign);
};
