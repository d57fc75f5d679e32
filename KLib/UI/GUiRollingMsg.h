#pragma once
// The ticker: one message scrolled across a text area from right to left in a set time, cut into
// area-wide chunks that follow each other through two text views used in turn; the parent hears
// OnRollingMsgEnd once the last chunk has left the area.
#include "KLib/UI/GUiText.h"

class GUiRollingMessage : public GUiView
{
  public:
    GUiRollingMessage(int iX, int iY, int iWidth, int iHeight, GUiView* pParent);
    GUiRollingMessage(const GUiRollingMessage&) = delete;
    GUiRollingMessage& operator=(const GUiRollingMessage&) = delete;
    ~GUiRollingMessage() override;

    GUiObject* Clone() const override { return nullptr; }
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int Layer() const override { return GUiView::Layer(); }
    void Layer(int iDelta) override;
    void BackgroundColor(const GUiColor& c) override;
    using GUiView::BackgroundColor;
    void SetImageColorKey(const GUiColor& color, BOOL bOn) override;

    void SetTextArea(int iX, int iY, int iWidth, int iHeight);
    // Direction 0 static, 1 to the left; the others are not rolled. A null font takes the view's own.
    void SetMessage(const GUtString& sText, float fSeconds, int iDirection, const GUiFont* pFont,
                    BOOL bHighLight);
    void Roll(int iTicks);

    int RemainingTicks() const { return m_iRemainingTicks; }
    int Step() const { return m_iStep; }
    int Phase() const { return m_iPhase; }
    // 0 the chunk in front, 1 the one behind.
    GUiText* ChunkView(int i) const { return i == 0 ? m_pFront : i == 1 ? m_pBack : nullptr; }

  protected:
    // Cuts the next chunk off the rest of the message into the view; returns the chunk.
    GUtString _PrepareChunk(GUiText* pView);
    void _Clip(GUiText* pView);
    void _MoveBy(GUiText* pView, int iDX);
    void _RollLeft(int iTicks);

    int m_iRemainingTicks = 0;
    int m_iTicksPerSecond = 30;
    int m_iPhase = 0;
    int m_iStep = 0;
    int m_iDirection = 0;
    int m_iAreaX = 0;
    int m_iAreaY = 0;
    int m_iAreaWidth = 0;
    int m_iAreaHeight = 0;
    BOOL m_bHighLight = FALSE;
    GUtString m_sRest;
    GUtString m_sMessage;
    float m_fDuration = 0.0f;
    GUiFont m_ChunkFont;
    GUiText* m_pFront = nullptr;
    GUiText* m_pBack = nullptr;
};
