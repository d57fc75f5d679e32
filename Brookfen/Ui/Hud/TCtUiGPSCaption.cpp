/*
 * Draws a strip at the top right of the screen that names the part of the region the player stands
 * in and drives the mini-map with two buttons. Clicks arrive in OnLClick, which looks the mini-map
 * up in the UI system on each click instead of keeping a pointer, so without a map a click changes
 * nothing. The name is set by UpdateRegionName, which has to be called again when the player
 * enters another quarter.
 */
#include "Brookfen/Ui/Hud/TCtUiGPSCaption.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtDebug.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);
}

TCtUiGPSCaption::TCtUiGPSCaption(GUiView* pParent)
    : TCtUiBase(g_iResolutionX - GPS_WIDTH, 0, GPS_WIDTH, 18, GUtString("uim13000"), kColorKey, TRUE, TRUE, pParent)
{
    // The base has made the window already: each child made here hangs its picture on the window's and
    // moves with it.
    GUiFont font(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);
    m_pRegionName = new GUiText(12, 4, 80, 14, this, GUtString(), GUiText::ALIGN_LEFT, font, TRUE);
    m_pRegionName->BackgroundColor(kColorKey);
    m_pRegionName->SetImageColorKey(kColorKey, TRUE);
    m_pRegionName->Create();

    static const char* const kImages[2] = {"uicmsm00", "uictrl03"};
    for (int i = 0; i < 2; ++i)
    {
        // Button 0 sits at x 101 and button 1 at x 82, so they run from right to left with 3
        // pixels between them.
        GUiTouch* p = new GUiTouch(GPS_WIDTH - 27 - i * 19, 2, GPS_FUNCTION_WIDTH, GPS_FUNCTION_HEIGHT, this,
                                   GUtString(), 2);
        p->SetImage(kImages[i]);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(GetLayerOffset() + 3);
        p->SetImageSequence(0, 0, 0, 0.0f);
        p->SetImageSequence(1, 0, 1, 0.0f);
        p->SetImageSequence(2, 0, 1, 0.0f);
        p->SetImageSequence(3, 0, 2, 0.0f);
        p->Create();
        AddCursor(p, 1);
        m_pFunction[i] = p;
    }
}

TCtUiGPSCaption::~TCtUiGPSCaption()
{
    for (GUiTouch*& p : m_pFunction)
    {
        // The cursor entry is tied to the button, so it is removed while the button still exists.
        RemoveCursor(p);
        delete p;
        p = nullptr;
    }
    delete m_pRegionName;
}

namespace
{
TCtUiGPSMap* MapOf(TCtUiSystem* pSystem)
{
    auto* pUI = dynamic_cast<TCtGameUiSystem*>(pSystem);
    return pUI ? dynamic_cast<TCtUiGPSMap*>(pUI->Get(TCTGAMEUISYSTEM_GPSMAP)) : nullptr;
}

TCtPlayer* Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}
} // namespace

int TCtUiGPSCaption::OnLClick(GUiObject* pChild)
{
    if (pChild && pChild == m_pFunction[0])
    {
        GPSMapOnOffSwitch();
        return 1;
    }
    if (pChild && pChild == m_pFunction[1])
    {
        TCtUiGPSMap* pMap = MapOf(m_pUISystem);
        if (pMap && pMap->IsVisible())
        {
            // The level runs 0, 1, 2 and back to 0. SetZoom stores any number it is given, so the
            // wrap has to happen here.
            const int iNext = pMap->GetZoom() + 1;
            pMap->SetZoom(iNext >= 3 ? 0 : iNext);
        }
        return 1;
    }
    return 0;
}

void TCtUiGPSCaption::GPSMapOnOffSwitch()
{
    TCtUiGPSMap* pMap = MapOf(m_pUISystem);
    if (!pMap)
    {
        debug_out.DisplayMsg(1, 1, "TCtUiGPSCaption", "TCtUiGPSCaption::GPSMapOnOffSwitch() GPSMap Ui can't found");
        return;
    }
    if (!pMap->IsInit())
        return;
    pMap->Visible(!pMap->IsVisible(), TRUE);
    // The map ignores position updates while it is hidden, so the own mark is placed after the
    // switch. The index -1 names no group mark; the own player's branch does not read it.
    if (pMap->IsVisible())
        if (TCtPlayer* pMe = Me())
            pMap->ChangeGPSMarkPosition_(-1, pMe);
}

void TCtUiGPSCaption::UpdateRegionName(TPrPlayer* pPlayer)
{
    const int iRegion = g_pCommonData ? g_pCommonData->m_iRegionID : 0;
    const TSnSceneFNTableEntry* pRow = g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegion) : nullptr;
    // Without a row the text shown so far stays.
    if (!pRow)
    {
        debug_out.DisplayMsg(1, 1, "TCtUiGPSMap",
                             "TCtUiGPSCaption::TCtUiGPSCaption() Can't find Region Data from SceneFNTable!! RgnID = %d",
                             iRegion);
        return;
    }
    auto* pCt = dynamic_cast<TCtPlayer*>(pPlayer);
    if (!pCt)
        return;
    GUtString sName;
    // The name depends on the quarter: a player at (-50, 20) gets the one for quarter 1.
    m_pRegionName->Text(pRow->GetSceneName(sName, TCtGetQuadrant(pCt->Position()[0], pCt->Position()[1])));
}
