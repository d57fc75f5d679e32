#pragma once
// The mini-map caption (screen 8): the name of the own player's quarter of the region, a button that
// shows and hides the mini-map and one that steps its zoom level.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiText;
class GUiTouch;
class TPrPlayer;

class TCtUiGPSCaption : public TCtUiBase
{
  public:
    enum
    {
        GPS_WIDTH = 128,
        GPS_FUNCTION_WIDTH = 16,
        GPS_FUNCTION_HEIGHT = 16,
    };

    explicit TCtUiGPSCaption(GUiView* pParent);
    ~TCtUiGPSCaption() override;

    int OnLClick(GUiObject* pChild) override;
    virtual void GPSMapOnOffSwitch();
    void UpdateRegionName(TPrPlayer* pPlayer);

    GUiText* GetRegionName() const { return m_pRegionName; }
    GUiTouch* GetFunction(int i) const { return m_pFunction[i]; }

  private:
    GUiText* m_pRegionName = nullptr;
    GUiTouch* m_pFunction[2] = {};
};
