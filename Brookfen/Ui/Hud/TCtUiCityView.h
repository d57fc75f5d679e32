#pragma once
// The city view (screen 35): the overlay of the city view mode. The city's name on a button, a caption
// at the place of each building kind, and a close button. Without a viewer it is inert.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiText;
class GUiTouch;
class TCtCityViewer;
class TCtGameStage;

class TCtUiCityView : public TCtUiBase
{
  public:
    enum
    {
        kKinds = 12,
        kFirstCaptionString = 145,
    };

    TCtUiCityView(TCtGameStage* pStage, int iX, int iY, int iW, int iH, const GUiColor& colorKey,
                  BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiCityView() override;
    TCtUiCityView(const TCtUiCityView&) = delete;
    TCtUiCityView& operator=(const TCtUiCityView&) = delete;

    // Null forgets the viewer; otherwise the captions move to the building marks.
    virtual void SetCityViewer(TCtCityViewer* pViewer);
    TCtCityViewer* GetCityViewer() const { return m_pViewer; }

    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;
    int OnLClick(GUiObject* pChild) override;
    int OnMouseIn(const GUiObject* /*pChild*/) override { return 0; }
    int OnMouseOut(const GUiObject* /*pChild*/) override { return 0; }
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;

    GUiTouch* GetNameButton() const { return m_pNameButton; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiText* GetCaption(int iKind) const { return iKind >= 0 && iKind < kKinds ? m_apCaption[iKind] : nullptr; }

  private:
    // The stage the screen serves now.
    TCtGameStage* _Stage() const;

    GUiTouch* m_pNameButton = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiText* m_apCaption[kKinds] = {};
    TCtGameStage* m_pStage;
    TCtCityViewer* m_pViewer = nullptr;
};
