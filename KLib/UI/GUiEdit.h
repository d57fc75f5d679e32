#pragma once
// The one-line text entry: a text view with a blinking caret that takes character and key events while
// it has the focus. Text is code-page bytes; the caret, the limit and every edit count bytes and never
// split a double-byte character. Its parent hears of Enter, of a text filled to its limit and of a text
// emptied by Backspace.
#include "KLib/UI/GUiText.h"

class GUiIndicator;

// Left down, left up and the tick go to the edit's own operations, every other event to its key handler.
class GUiEditEventHandler : public GUiViewEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiEditEventHandler& Shared();
};

class GUiEdit : public GUiText, public GUiViewEventHandler
{
  public:
    GUiEdit(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr,
            const GUtString& sText = GUtString(), int iAlign = ALIGN_LEFT);
    GUiEdit(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText, int iAlign,
            const GUiFont& font, BOOL bTransparent);
    GUiEdit(const GUiEdit&) = delete;
    GUiEdit& operator=(const GUiEdit&) = delete;
    ~GUiEdit() override;

    BOOL Create() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void Enable(BOOL bEnable, BOOL bRecursive) override;
    int OnLMouseDown(const GUiEvent& e) override;
    int OnLMouseUp(const GUiEvent& e) override;
    void OnFocus(BOOL bFocus) override;
    void Text(const GUtString& sText) override;
    using GUiText::Text;
    // The key handler: 1 when it took the event.
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;

    void IndicatorColor(const GUiColor& color);
    const GUiColor& IndicatorColor() const { return m_IndicatorColor; }
    void SetIndicatorWidth(int i) { m_iIndicatorWidth = i; }
    void SetIndicatorPos(int n);
    int GetIndicatorPos() const { return m_iIndicatorPos; }
    // Never below 0; a longer text is cut at a whole character.
    void MaxStringByte(int n);
    int MaxStringByte() const { return m_iMaxStringByte; }
    void SetAutoScroll(BOOL b) { m_bAutoScroll = b; }
    BOOL IsAutoScroll() const { return m_bAutoScroll; }
    void ClearTextWhenFirstChar(BOOL b) { m_bClearTextWhenFirstChar = b; }
    BOOL IsClearTextWhenFirstChar() const { return m_bClearTextWhenFirstChar; }
    void TypeNumberOnly(BOOL b) { m_bTypeNumberOnly = b; }
    BOOL IsTypeNumberOnly() const { return m_bTypeNumberOnly; }
    void TypeNumAndAlphabetOnly(int i) { m_iTypeNumAndAlphabetOnly = i; }
    int IsTypeNumAndAlphabetOnly() const { return m_iTypeNumAndAlphabetOnly; }
    void IllegalString(const char* p) { m_sIllegal = p ? p : ""; }
    void ReplaceString(const char* p) { m_sReplace = p ? p : ""; }
    GUiIndicator* Indicator() const { return m_pIndicator; }
    const GUtString& PendingBytes() const { return m_sPending; }

  protected:
    // Inserts at the caret, cut to the limit at a whole character; bConvert turns shown text back first.
    void _InsertAtCaret(const GUtString& s, BOOL bConvert);
    void _PlaceIndicator(BOOL bRecompute);
    int _InnerWidth() const { return Width() - 2 * BorderWidth(); }
    int _AlignedX(int iTextWidth) const;
    void _Post(uint32_t uEventID);
    int _OnChar(const GUiEvent& e);
    int _OnKeyDown(const GUiEvent& e);

    GUiIndicator* m_pIndicator = nullptr;
    GUiColor m_IndicatorColor{255, 255, 255};
    int m_iIndicatorPos = 0;
    int m_iIndicatorWidth = 4;
    int m_iMaxStringByte = 256;
    BOOL m_bClearTextWhenFirstChar = FALSE;
    BOOL m_bFirstCharDone = FALSE;
    BOOL m_bTypeNumberOnly = FALSE;
    int m_iTypeNumAndAlphabetOnly = 0;
    BOOL m_bAutoScroll = TRUE;
    GUtString m_sPending;
    GUtString m_sIllegal;
    GUtString m_sReplace;

  private:
    void _InitEdit();
};
