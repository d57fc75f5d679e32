#pragma once
// The mini-map (screen 9), which scales the scene's width and depth.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtPlayer;

class TCtUiGPSMap : public TCtUiBase
{
  public:
    explicit TCtUiGPSMap(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void SetMapSize(float /*fWidth*/, float /*fDepth*/) {}
    // The marks of the player's party members in his quadrant; with bRenewTips their tips take the names.
    virtual void UpdateGroupMarks(TCtPlayer* /*pPlayer*/, BOOL /*bRenewTips*/) {}
    // The mark of the party member at place 0-5.
    virtual void ClearMemberMark(int /*iIndex*/) {}
};

// The quarter 0 to 3 of a region around the world origin in which (x, y) lies: 0 for x > 0 and y > 0,
// then counter-clockwise; 0 on either axis.
int TCtGetQuadrant(float fX, float fY);
