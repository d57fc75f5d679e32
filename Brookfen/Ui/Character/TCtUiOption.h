#pragma once
// The options screen (screen 89): the three sound channels (music, sound effects, environment), each an
// on/off switch and a volume in tenths, and the beginner-tip switch. Sound changes reach the game options
// and the audio at the click; Save keeps them, any other close puts the values found at the last close
// back. The graphics values have no control here and pass through Save unchanged.
#include "Brookfen/Ui/TCtUiBase.h"

#include <cstdint>
#include <vector>

class GUiIMEEdit;
class GUiText;
class GUiTouch;

class TCtUiOption : public TCtUiBase
{
  public:
    enum
    {
        TUI_OPTION_WIDTH = 254,
        TUI_OPTION_HEIGHT = 212,
        CHANNEL_COUNT = 3,
    };
    // The channels in the order their controls are made and their edits are read.
    enum Channel
    {
        CHANNEL_BGM = 0,
        CHANNEL_SE = 1,
        CHANNEL_ENVI = 2,
    };
    struct DisplayMode
    {
        uint32_t Width;
        uint32_t Height;
    };

    TCtUiOption(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiOption() override;

    int OnLClick(GUiObject* pChild) override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;
    void Visible(BOOL bShow, BOOL bFlag) override;
    using TCtUiBase::Visible;
    void OnUiClose() override;

    // The system menu copies the beginner-tip system's flag in before it toggles the window.
    void SetNewbieTip(int bOn) { m_bNewbieTip = bOn; }
    int GetNewbieTip() const { return m_bNewbieTip; }

    void LoadFromGameOption();
    void SaveToGameOption();
    void RestoreGameOption();
    void RefreshControls();

    // A volume as the edits show it: tenths, truncated toward zero.
    static int Tenths(float fVolume);

    GUiTouch* GetClose() const { return m_pClose; }
    GUiTouch* GetSave() const { return m_pSave; }
    GUiTouch* GetCancel() const { return m_pCancel; }
    GUiTouch* GetUp(Channel c) const { return m_apUp[c]; }
    GUiTouch* GetDown(Channel c) const { return m_apDown[c]; }
    GUiView* GetOn(Channel c) const { return m_apOn[c]; }
    GUiView* GetOff(Channel c) const { return m_apOff[c]; }
    GUiView* GetTipOn() const { return m_pTipOn; }
    GUiView* GetTipOff() const { return m_pTipOff; }
    GUiIMEEdit* GetEdit(Channel c) const { return m_apEdit[c]; }
    const std::vector<DisplayMode>& GetResolutions() const { return m_vResolutions; }
    int GetResolutionType() const { return m_iResolutionType; }
    int GetCloseType() const { return m_iCloseType; }

  private:
    // The graphics values and the resolution from the game options into the working copies.
    void _CopyGraphicsOptions();
    float& _Volume(int c);
    int& _Switch(int c);
    void _Apply(int c);
    void _ShowVolume(int c);
    void _TakeTypedVolume(int c, bool bEmptyIsZero);
    void _SetRadios(GUiView* pOn, GUiView* pOff, int bOn);

    int m_iCloseType = -1;
    int m_bFullScreen = 0;
    int m_bSoftCursor = 0;
    int m_iPerfType = 0;
    std::vector<DisplayMode> m_vResolutions;
    int m_iResolutionType = 1;
    int m_iResolutionX = 0;
    int m_iResolutionY = 0;
    int m_bBGMOn = 1;
    int m_bSEOn = 1;
    int m_bEnviOn = 1;
    int m_iBGMVolume = 10;
    int m_iSEVolume = 10;
    int m_iEnviVolume = 10;
    int m_bNewbieTip = 0;

    GUiView* m_pBackground = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiTouch* m_pClose = nullptr;
    std::vector<GUiText*> m_vTexts;
    GUiView* m_apOn[CHANNEL_COUNT] = {};
    GUiView* m_apOff[CHANNEL_COUNT] = {};
    GUiView* m_pBGMVolumeBace = nullptr;
    GUiView* m_pSEVolumeBace = nullptr;
    GUiView* m_pEnviVolumeBace = nullptr;
    GUiTouch* m_apUp[CHANNEL_COUNT] = {};
    GUiTouch* m_apDown[CHANNEL_COUNT] = {};
    GUiView* m_pTipOn = nullptr;
    GUiView* m_pTipOff = nullptr;
    GUiTouch* m_pSave = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiIMEEdit* m_apEdit[CHANNEL_COUNT] = {};
};
