#pragma once
// The loading screen (screen 1): a background stretched over the window and a loading picture fitted
// into it while the game stage loads. Its tip line and three-frame indicator are built and kept hidden;
// the tip is renewed every 3 seconds and the indicator steps every 30 ticks all the same.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtTimer.h"

class GUiMessageBoardEx;
class GUiText;

class TCtUiLoading : public TCtUiBase
{
  public:
    enum
    {
        // The loading picture is drawn for this size.
        DESIGN_WIDTH = 1280,
        DESIGN_HEIGHT = 720,
        TICKS_PER_FRAME = 30,
        INDICATOR_FRAMES = 3,
    };
    TCtUiLoading(GUiView* pParent, int iID);
    ~TCtUiLoading() override;

    // The class id the layer sorting leaves in place.
    uint32_t ClassID() const override { return 0x2000022; }
    void OnControl(int iSteps) override;
    void OnUiOpen() override;
    void OnUiClose() override;
    // Empty, with one log line, when the tip table has no row for the drawn id.
    virtual GUtString GetRandomTip();

    // The picture's scale and offsets for a screen size.
    struct Fit
    {
        float fScale;
        int iX0;
        int iY0;
    };
    static Fit FitFor(int iWidth, int iHeight);

    bool IsOpen() const { return m_bOpen; }
    GUiView* GetLoadingPicture() const { return m_pPicture; }
    GUiView* GetBackground() const { return m_pBackground; }
    GUiView* GetIndicator() const { return m_pIndicator; }
    GUiText* GetTipLabel() const { return m_pTipLabel; }
    GUiMessageBoardEx* GetTipBoard() const { return m_pTipBoard; }
    int GetIndicatorFrame() const { return m_iFrame; }
    int GetTickSum() const { return m_iTickSum; }

  private:
    void _DeleteViews();
    void _ShowTip();

    bool m_bOpen = false;
    GUiView* m_pPicture = nullptr;
    GUiView* m_pBackground = nullptr;
    GUiView* m_pIndicator = nullptr;
    GUiText* m_pTipLabel = nullptr;
    GUiMessageBoardEx* m_pTipBoard = nullptr;
    int m_iFrame = 0;
    int m_iTickSum = 0;
    GUtTimer m_TipTimer{-1.0f};
};
