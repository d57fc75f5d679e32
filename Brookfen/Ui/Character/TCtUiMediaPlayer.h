#pragma once
// The tutorial video window (screen 14): plays a video the server names from the data\Avi folder through
// the engine's media objects, with play, pause, stop and close keys. One media object at a time.
#include "Brookfen/Ui/TCtUiBase.h"

class LFnMedia;

class TCtUiMediaPlayer : public TCtUiBase
{
  public:
    enum
    {
        UI_MEDIAPLAYER_WIDTH = 240,
        UI_MEDIAPLAYER_HEIGHT = 240,
        // The video's rectangle above the keys' row.
        UI_MEDIAPLAYER_VIDEO_HEIGHT = 210,
    };
    TCtUiMediaPlayer(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    // As the game stage builds it: the stage's colour key.
    explicit TCtUiMediaPlayer(GUiView* pParent);
    ~TCtUiMediaPlayer() override;

    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override { CloseUi(); }
    void OnUiClose() override;

    // Anything but a bare name, or a file that does not open, shows game string 91 and plays nothing.
    virtual void PlayMedia(const GUtString& sFile);
    virtual void OnMediaEvent();

    LFnMedia* GetMedia() const { return m_pMedia; }
    int GetMediaID() const { return m_iMediaID; }
    GUiTouch* GetButton(int i) const;

  private:
    void _CloseMedia();

    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pPlayButton = nullptr;
    GUiTouch* m_pPauseButton = nullptr;
    GUiTouch* m_pStopButton = nullptr;
    int m_iMediaID = 0;
    LFnMedia* m_pMedia = nullptr;
};
