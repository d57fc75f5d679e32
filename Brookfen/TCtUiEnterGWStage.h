#pragma once
// The gateway stage's UI root: a thin image band across the screen and a centred notice line above it,
// the notices the stage and its screens show, and the ticks passed on to the selection screen.
#include "Brookfen/TCtUiSystem.h"

class GUiText;
class GUiView;
class TCtEnterGWStage;

class TCtSelectCharUiSystem : public TCtUiSystem
{
  public:
    enum
    {
        kRows = 5,
        kBandY = 117,
        kBandHeight = 16,
        kNoticeLayer = 176,
    };

    TCtSelectCharUiSystem(TCtEnterGWStage* pStage, int iWidth, int iHeight);
    ~TCtSelectCharUiSystem() override;

    void OnControl(int iSteps) override;
    // Shown for three seconds, faded out during the fourth.
    void ShowMessage(const GUtString& sText);
    // The selection screen shows the page with the selection (-1 for none).
    void Refresh(int iPage, int iSelect);

    GUiView* GetBandView() const { return m_pBandView; }
    GUiText* GetNoticeText() const { return m_pNoticeText; }
    TCtEnterGWStage* GetStage() const { return m_pStage; }

    // {x, y, width, height} by row and resolution index: row 0 places the selection screen, row 3 the
    // notice line.
    static const int m_iUICoordinate[kRows][4][4];

  private:
    TCtEnterGWStage* m_pStage;
    GUiView* m_pBandView = nullptr;
    GUiText* m_pNoticeText = nullptr;
};
