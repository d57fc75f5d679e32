#pragma once
// The city view (screen 35): the city viewer's building labels.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtCityViewer;

class TCtUiCityView : public TCtUiBase
{
  public:
    explicit TCtUiCityView(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Null forgets the viewer.
    virtual void SetCityViewer(TCtCityViewer* /*pViewer*/) {}
};
