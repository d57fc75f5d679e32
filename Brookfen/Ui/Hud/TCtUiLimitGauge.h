#pragma once
// The limit gauge (screen 99): four form slots that fold away, and the own player's limit-over gauge,
// which fills with the form experience and, when full in human form, makes the extra skill ready.
// The widgets are not built yet: the gauge keeps what they would show.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtString.h"

class TPrPlayer;

class TCtUiLimitGauge : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 99,
        kGaugeMax = 10000,
    };
    explicit TCtUiLimitGauge(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void ToggleFormSlots() {}
    // 1 while folded.
    virtual int IsFolded() const { return 1; }
    // Enters the limit-over state and shows the gauge.
    virtual void ShowLimitOver()
    {
        m_bLimitOver = TRUE;
        Visible(TRUE, TRUE);
    }

    // Takes the own player anew and redraws the gauge from it; nothing without one or while its
    // limit-over state is -1. Outside the limit-over state it also brings the region's music back.
    virtual void UpdateGauge();
    // Selects the music when it is not the one this screen selected last.
    void SetMusic(int iMusicID);

    TPrPlayer* GetPlayer() const { return m_pPlayer; }
    int GetGaugeValue() const { return m_iGaugeValue; }
    const GUtString& GetPercentText() const { return m_sPercentText; }
    BOOL IsReady() const { return m_bReady; }
    BOOL IsShown() const { return m_bShown; }
    int GetCurrentMusic() const { return m_iCurrentMusic; }

    BOOL m_bLimitOver = FALSE;

  protected:
    // The own player, the region's music id (FALSE without the region's scene row), the music the
    // audio centre selected last, and selecting one.
    virtual TPrPlayer* _Me();
    virtual BOOL _RegionMusic(int& riMusicID);
    virtual int _PlayingMusic();
    virtual void _SelectMusic(int iMusicID);

  private:
    TPrPlayer* m_pPlayer = nullptr;
    int m_iGaugeValue = 0;
    GUtString m_sPercentText;
    BOOL m_bReady = FALSE;
    BOOL m_bShown = FALSE;
    int m_iCurrentMusic = -1;
};
