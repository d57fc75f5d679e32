#pragma once
// The media player (screen 14) and the media events of its player.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiMediaPlayer : public TCtUiBase
{
  public:
    explicit TCtUiMediaPlayer(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void OnMediaEvent() {}
    virtual void Play(const GUtString& /*sMedia*/) {}
};
