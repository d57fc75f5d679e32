#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"

#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/Utility/GUtNumber.h"

void TCtUiLimitGauge::UpdateGauge()
{
    m_pPlayer = _Me();
    if (!m_pPlayer || m_pPlayer->IsLimitOver() == -1)
        return;
    m_bShown = TRUE;
    // In the limit-over state the gauge shows the time left instead.
    if (m_pPlayer->IsLimitOver() == 1)
        return;
    int iMusic = 0;
    if (_RegionMusic(iMusic) && iMusic != _PlayingMusic())
        SetMusic(iMusic);
    const BOOL bExtra = m_pPlayer->GetExtraSkill() > 0;
    // The record keeps the form experience as its limit-over value (0 to the gauge maximum).
    m_iGaugeValue = bExtra ? m_pPlayer->GetAppearanceAttrObj()->m_iLimitOverValue.GetValue() : 0;
    GUtString sPercent;
    GUtFloat(static_cast<float>(m_iGaugeValue) / kGaugeMax * 100.0f).ToString(sPercent, "%0.2f");
    m_sPercentText = sPercent + "%";
    m_bReady = m_iGaugeValue == kGaugeMax && !m_pPlayer->IsRobot() && bExtra;
}

void TCtUiLimitGauge::SetMusic(int iMusicID)
{
    if (iMusicID == m_iCurrentMusic)
        return;
    m_iCurrentMusic = iMusicID;
    _SelectMusic(iMusicID);
}

TPrPlayer* TCtUiLimitGauge::_Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

BOOL TCtUiLimitGauge::_RegionMusic(int& riMusicID)
{
    const TSnSceneFNTableEntry* pRow =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    if (!pRow)
        return FALSE;
    riMusicID = pRow->m_iValue1;
    return TRUE;
}

int TCtUiLimitGauge::_PlayingMusic()
{
    return g_pAudioCenter ? g_pAudioCenter->GetSelectedMP3() : -1;
}

void TCtUiLimitGauge::_SelectMusic(int iMusicID)
{
    if (!g_pAudioCenter)
        return;
    g_pAudioCenter->SetMP3(iMusicID);
    g_pAudioCenter->SwitchMP3(TRUE);
}
