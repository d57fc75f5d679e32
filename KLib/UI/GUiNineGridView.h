#pragma once
// A view framed by nine parts: four corners that keep their size, four borders and a centre that
// stretch when the view is resized (relative to the size it was built with).
#include "KLib/UI/GUiView.h"

class GUiNineGridView : public GUiView
{
  public:
    enum
    {
        PART_CORNER_TL = 0,
        PART_CORNER_TR,
        PART_CORNER_BL,
        PART_CORNER_BR,
        PART_BORDER_T,
        PART_BORDER_R,
        PART_BORDER_B,
        PART_BORDER_L,
        PART_CENTER,
        PART_COUNT
    };

    GUiNineGridView(int iX, int iY, int iW, int iH, GUiView* pParent = nullptr);
    // Images in the order centre, corners TL, TR, BL, BR, borders T, R, B, L.
    GUiNineGridView(int iX, int iY, int iW, int iH, GUiView* pParent, int iTLX, int iTLY, int iBRX, int iBRY,
                    const char* pCenter, const char* pCornerTL, const char* pCornerTR, const char* pCornerBL,
                    const char* pCornerBR, const char* pBorderT, const char* pBorderR, const char* pBorderB,
                    const char* pBorderL);
    GUiNineGridView(int iX, int iY, int iW, int iH, GUiView* pParent, int iTLX, int iTLY, int iBRX, int iBRY,
                    const char* pBaseName);
    ~GUiNineGridView() override;
    GUiNineGridView(const GUiNineGridView&) = delete;

    void Visible(BOOL bShow, BOOL bFlag) override;
    void Layer(int iLayer) override;
    using GUiView::Layer;
    void SetImageOpaque(float fOpacity) override;
    virtual void ResizeX(float fFactor);
    virtual void ResizeY(float fFactor);
    virtual void Resize(float fX, float fY);
    void SetAllLayerOffset(int iOffset);

    GUiView* Part(int i) const { return (i >= 0 && i < PART_COUNT) ? m_apParts[i] : nullptr; }
    const GUiPoint& PartPosition(int i) const { return m_aPartPos[i]; }

  protected:
    void _BuildParts(const char* const apNames[PART_COUNT]);
    BOOL _HasAllParts() const;

    GUiView* m_apParts[PART_COUNT] = {};
    int _corner_TL_X = 0;
    int _corner_TL_Y = 0;
    int _corner_BR_X = 0;
    int _corner_BR_Y = 0;
    GUiPoint m_aPartPos[PART_COUNT];
    int m_iBaseHeight;
    int m_iBaseWidth;
    int m_iCenterWidth = 0;
    int m_iCenterHeight = 0;
};
