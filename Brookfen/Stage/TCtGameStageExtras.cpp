// Two services beside the stage's normal frame: the developer's statistics overlay and the city view
// that replaces the world while the player picks a building to travel to.
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtCityViewer.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Client/TCtStageStatusLine.h"
#include "Brookfen/Ui/Hud/TCtUiCityView.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtUtil.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/KxEngine.h"
#include "engine/world/LFnGameWorld.h"

#include <cstdio>

// Draws the developer's statistics over a frame, and swaps the world for a city model and back.
// The memory figures are differences from values stored by TCtRecordStartMemoryFigures, which
// therefore has to run before the overlay can show meaningful use. ShowCityView and HideCityView
// form a pair: the first locks the 3D control, hides the rooms and saves the state of the UI, and
// the second undoes each of these. Both do nothing and answer 0 without an own player.
extern int g_iResolutionX;
extern int g_iResolutionY;

namespace
{
int64_t s_llStartFreeVideoMemory = 0;
int64_t s_llStartMemorySum = 0;

const int kStatisticsPeriod = 200;
// Locking and releasing must pass the same name, so both city view methods take it from here.
const char kCityViewLock[] = "GAMESTAGE_CITYVIEW";

// Adds three free amounts, and one allocation can lower more than one of them. The difference of
// two sums therefore shows a trend, not an exact number of bytes. The result is signed so that a
// difference can go below zero.
int64_t MemorySum()
{
    GUtMemoryStatus status;
    return static_cast<int64_t>(status.ullAvailPhys + status.ullAvailPageFile + status.ullAvailVirtual);
}

int64_t FreeVideoMemory(LFnGameWorld& world)
{
    return static_cast<int64_t>(KxGetFreeVideoMemory(world.GetObjectID()));
}

// Null without a UI system, without the screen, or when the screen is of another class; callers
// have to test it.
TCtUiCityView* CityViewScreen(TCtGameUiSystem* pUi)
{
    return pUi ? dynamic_cast<TCtUiCityView*>(pUi->Get(TCTGAMEUISYSTEM_CITYVIEW)) : nullptr;
}
} // namespace

void TCtRecordStartMemoryFigures()
{
    G3DGameWorld* pSlot = G3DUniverse::FindSlot(0);
    // Without a world in slot 0 the start value is 0, and the overlay's vram(u) then shows the
    // present free amount as a negative number.
    s_llStartFreeVideoMemory = pSlot && pSlot->GetGameWorldID() ? FreeVideoMemory(pSlot->GetHandle()) : 0;
    s_llStartMemorySum = MemorySum();
}

// ---------------------------------------------------------------------------------------------------------
// Statistics.

void TCtGameStage::ShowStatistics()
{
    G3DGameWorld* pSlot = G3DUniverse::FindSlot(0);
    if (!pSlot || !pSlot->GetGameWorldID())
        return;
    LFnGameWorld& world = pSlot->GetHandle();

    // Calls 1 to 200 only count; call 201 sets the count to 0, restarts the timer and samples
    // memory. Until that first sample both memory members are still 0. Sampling once per period
    // also keeps the memory queries out of the other frames.
    if (++m_iStatisticsFrames > kStatisticsPeriod)
    {
        m_iStatisticsFrames = 0;
        m_StatisticsTimer.Reset(0);
        m_llStatisticsFreeVideoMemory = FreeVideoMemory(world);
        m_llStatisticsUsedMemory = s_llStartMemorySum - MemorySum();
    }

    const double dSeconds = m_StatisticsTimer.GetElapsedTime();
    // 120 frames in 2.0 seconds give 60.00. The test avoids a division by zero right after the
    // timer restarts, and in that frame the count of 0 gives 0.00 anyway.
    const double dFPS = dSeconds > 0.0 ? m_iStatisticsFrames / dSeconds : 0.0;
    std::snprintf(m_szStatisticsLine1, sizeof(m_szStatisticsLine1),
                  "res. ver:%s,%d.%d.%d. fps:%5.2f vram(f):%lldKB, vram(u):%lldKB, sram(u):%lldKB, ", TCtBuildDate(), 2,
                  4, 0, dFPS, static_cast<long long>(m_llStatisticsFreeVideoMemory / 1024),
                  static_cast<long long>((s_llStartFreeVideoMemory - m_llStatisticsFreeVideoMemory) / 1024),
                  static_cast<long long>(m_llStatisticsUsedMemory / 1024));
    world.MessageOnScreen(5, 5, m_szStatisticsLine1, 255, 255, 255);

    int iPolygons = 0;
    int iVertices = 0;
    world.GetBenchMark(&iPolygons, &iVertices);
    MSnUniverse* pUniverse = Universe();
    // The tests run from left to right, so the sounds are counted only when the dominator is
    // initialised and has universe 0.
    const int iSounds = MSnDominator::IsInitialized() && MSnDominator::HasUniverse(0)
                            ? MSnDominator::Num3DAudioObject(0)
                            : 0;
    std::snprintf(m_szStatisticsLine2, sizeof(m_szStatisticsLine2), "polys:%d verts:%d nodes:%d mado:%d visChar:%d",
                  iPolygons, iVertices, KxGetNumberOfNodes(0), iSounds,
                  pUniverse ? pUniverse->NumVisibleNodeEx(8) : 0);
    world.MessageOnScreen(5, 25, m_szStatisticsLine2, 255, 255, 255);

    if (m_p3DControl)
        m_p3DControl->ShowDebugInfo(0);
    if (m_pMonsterSystem && m_pMonsterSystem->IsEnabled())
        world.MessageOnScreen(5, 285, m_pMonsterSystem->GetStatisticsText().c_str(), 255, 255, 255);
    if (m_pPlayerSystem && m_pPlayerSystem->IsEnabled())
        world.MessageOnScreen(5, 305, m_pPlayerSystem->GetStatisticsText().c_str(), 255, 255, 255);

    const char* pSpaceName = "???";
    int iRoom = -1;
    int iRooms = 0;
    if (TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr)
    {
        iRoom = pMe->CurBelongRoom();
        if (MSnSpace* pSpace = pMe->BelongSpace())
        {
            pSpaceName = pSpace->GetSceneName();
            iRooms = pSpace->GetNumRoom();
        }
    }
    // The scene name comes from a file: the buffer bounds it.
    std::snprintf(m_szStatisticsLine3, sizeof(m_szStatisticsLine3), "CurSpace:%s, CurRooms:%d, TotalRooms:%d",
                  pSpaceName, iRoom, iRooms);
    world.MessageOnScreen(5, 45, m_szStatisticsLine3, 255, 255, 255);
}

// ---------------------------------------------------------------------------------------------------------
// City view.

int TCtGameStage::ShowCityView(const GUtString& sCityName, const GUtString& sSceneFile, int iHouseRgnID,
                               int iNonHouseRgnID)
{
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    if (!pMe)
        return 0;
    if (m_pUISystem)
        m_pUISystem->RemoveAllBubbles();
    // A viewer that is already there is used as it is; the name, scene file and region ids matter
    // only to the call that builds one.
    if (!m_pCityViewer)
        m_pCityViewer = GUtCheckNewPtr(new TCtCityViewer(this, sSceneFile, sCityName, iHouseRgnID, iNonHouseRgnID,
                                                         g_iResolutionX, g_iResolutionY),
                                       "TCtCityViewer( this, sCityViewFN, sCityName,houseID, nonhouseID, "
                                       "g_iResolutionX,g_iResolutionY )",
                                       __FILE__, __LINE__);
    if (!m_pCityViewer)
        return 0;
    // Locking and hiding start only after the last early return, so an answer of 0 leaves no lock
    // or hidden UI to undo.
    if (m_p3DControl)
        m_p3DControl->LockControl(0, kCityViewLock, 1);
    pMe->StopWalkSound();
    if (MSnUniverse* pUniverse = Universe())
        pUniverse->ShowAllRooms(FALSE);
    m_pCityViewer->Show(TRUE);
    // Comes before the city screen is opened, so that screen is neither saved with the others nor
    // hidden along with them.
    if (m_pUISystem)
        m_pUISystem->SaveUiStatusAndHide();
    if (TCtUiCityView* pScreen = CityViewScreen(m_pUISystem))
    {
        // The screen gets its viewer before it is enabled and shown, so it is never opened from
        // here without one.
        pScreen->SetCityViewer(m_pCityViewer);
        pScreen->Enable(TRUE, FALSE);
        pScreen->Visible(TRUE, TRUE);
    }
    return 1;
}

int TCtGameStage::HideCityView()
{
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    if (!pMe)
        return 0;
    // The rooms hidden by ShowCityView come back through a new switch at the player's position and
    // facing, not through a plain ShowAllRooms(TRUE).
    if (MSnUniverse* pUniverse = Universe())
        pUniverse->ReInitialSwitch(pMe->Position(), pMe->Face());
    if (m_p3DControl)
    {
        m_p3DControl->ReactivateCamera(1);
        m_p3DControl->LockControl(1, kCityViewLock, 1);
    }
    // The viewer is only hidden. It stays with the stage, and the next ShowCityView uses it again.
    if (m_pCityViewer)
        m_pCityViewer->Show(FALSE);
    if (m_pUISystem)
        m_pUISystem->RestoreUiStatus();
    if (TCtUiCityView* pScreen = CityViewScreen(m_pUISystem))
    {
        // The reverse of opening: the screen is disabled first and then loses its pointer, so it
        // keeps none to a viewer that the stage may delete later.
        pScreen->Enable(FALSE, FALSE);
        pScreen->SetCityViewer(nullptr);
    }
    return 1;
}
