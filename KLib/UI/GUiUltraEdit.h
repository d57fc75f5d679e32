#pragma once
// The multi-line text entry: a fixed number of one-line IME edits stacked at a fixed line height, as many
// shown as fit the view, the focus moved from line to line by Enter and the arrow keys, the shown lines
// scrolled with an optional scroll bar. No wrapping: each line keeps its own text and limit. Beside it,
// the painter that draws one-pixel lines straight into a UI sprite's image.
#include "KLib/UI/GUiView.h"

#include <vector>

class GUiIMEEdit;
class GUiScrollBar;

class GUiUltraEdit : public GUiView, public GUiMediator, public GUiViewEventHandler
{
  public:
    enum
    {
        MSG_SCROLL_UP = 0,
        MSG_SCROLL_DOWN = 1,
        MSG_BEGIN_AT_TOP = 2
    };

    GUiUltraEdit(int iX, int iY, int iWidth, int iHeight, int iLineHeight, int iScrollDirection,
                 int iLineCount, GUiView* pParent = nullptr, const GUiFont* pFont = nullptr,
                 BOOL bCreate = FALSE);
    GUiUltraEdit(const GUiUltraEdit&) = delete;
    GUiUltraEdit& operator=(const GUiUltraEdit&) = delete;
    ~GUiUltraEdit() override;

    BOOL Create() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int OnTick(int iTicks) override { return GUiView::OnTick(iTicks); }
    void OnFocus(BOOL bFocus) override;
    void SetImageColorKey(const GUiColor& color, BOOL bOn) override;
    void BackgroundColor(const GUiColor& c) override;
    using GUiView::BackgroundColor;
    void Font(const GUiFont& font) override;
    using GUiView::Font;
    void BGFocusColor(const GUiColor& c);
    using GUiView::BGFocusColor;

    int WidgetChanged(GUiWidget* /*pWidget*/) override { return 0; }
    void CreateWidgets() override {}
    // Line moves and scrolling for the events its lines send on.
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;

    void CreateScrollBar(int iX, int iY, int iWidth, int iHeight, BOOL bVertical, GUiView* pParent);
    GUiScrollBar* ScrollBar() const { return m_pScrollBar; }
    void IndicatorColor(const GUiColor& c);
    void IllegalString(const char* p);
    void ReplaceString(const char* p);
    GUtString GetLineText(int n) const;
    // Nothing for a line it does not have.
    void SetLineText(int n, const GUtString& s);
    void ClearText();

    int TopLine() const { return m_iTopLine; }
    int CurrentLine() const { return m_iCurLine; }
    int VisibleLines() const { return m_iVisibleLines; }
    int LineCount() const { return m_iLineCount; }
    int MaxBytesPerLine() const { return m_iMaxBytesPerLine; }
    GUiIMEEdit* Line(int n) const;

  private:
    void _LayOut();
    void _FocusCurrent();
    void _TellScrollBar();

    int m_iTopLine = 0;
    int m_iCurLine = 0;
    int m_iVisibleLines = 0;
    int m_iLineHeight;
    int m_iLineCount;
    std::vector<GUiPoint> m_RowPositions;
    int m_iMaxBytesPerLine = 0;
    int m_iScrollDirection;
    std::vector<GUiIMEEdit*> m_apLines;
    GUiScrollBar* m_pScrollBar = nullptr;
};

// Draws into image 0 of a sprite whose pixels are 16-bit A1R5G5B5 (format 25) or 32-bit A8R8G8B8
// (format 21); any other format draws nothing.
class GUiImagePainter
{
  public:
    static constexpr uint32_t FORMAT_A1R5G5B5 = 25;
    static constexpr uint32_t FORMAT_A8R8G8B8 = 21;
    using LineDrawer = BOOL (*)(GUiImagePainter& painter, int iFrom, int iTo, int iAt, const GUiColor& color);

    explicit GUiImagePainter(SPRITEid uSprite);
    BOOL DrawVLine(int iY0, int iY1, int iX, const GUiColor& color);
    BOOL DrawHLine(int iX0, int iX1, int iY, const GUiColor& color);
    BOOL DrawRect(int iLeft, int iTop, int iRight, int iBottom, const GUiColor& color);

    LineDrawer m_pVLine = nullptr;
    LineDrawer m_pHLine = nullptr;
    SPRITEid m_uSprite;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iPitch = 0;
    uint32_t m_uFormat = 0;
};
