#pragma once
// The channel switch panel (screen 73): one on/off switch for each of the chat board's four channels
// (0 General, 1 Group, 2 Guild, 3 whisper). The switches live in the common data and the user
// configuration; every change is saved and reported to the server.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiText;
class GUiTouch;

class TCtUiChannelSwitch : public TCtUiBase
{
  public:
    enum
    {
        kRows = 4,
        kWidth = 62,
        kHeight = 72,
    };

    explicit TCtUiChannelSwitch(GUiView* pParent);
    ~TCtUiChannelSwitch() override;
    TCtUiChannelSwitch(const TCtUiChannelSwitch&) = delete;
    TCtUiChannelSwitch& operator=(const TCtUiChannelSwitch&) = delete;

    void RefreshSwitches();
    // FALSE for a row outside 0..3.
    BOOL IsChannelOpen(int i) const { return i >= 0 && i < kRows ? m_bChannelOpen[i] : FALSE; }
    // The panel's lower-left corner goes to (x, y).
    void ShowAt(int iX, int iY);
    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override { Visible(FALSE, TRUE); }
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }
    GUiTouch* GetSwitch(int i) const { return i >= 0 && i < kRows ? m_pSwitchBtn[i] : nullptr; }

  protected:
    // Reports the four switches to the server while a game stage runs.
    virtual void _SendChannelSetting();

  private:
    void _SetClips(int i, int iIdle, int iHover, int iPressed, int iCurrent);

    GUiView* m_pBg = nullptr;
    GUiTouch* m_pSwitchBtn[kRows] = {};
    GUiText* m_pLabel[kRows] = {};
    int m_bChannelOpen[kRows] = {1, 1, 1, 1};
};
