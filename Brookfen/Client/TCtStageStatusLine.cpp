/*
 * Draws a one-line readout of build date, frame rate and free video memory. The rate is drawn
 * frames divided by the seconds since the timer's last reset, so it is an average over the current
 * window.
 */
#include "Brookfen/Client/TCtStageStatusLine.h"

#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/3D/G3DUniverse.h"
#include "engine/world/KxEngine.h"
#include "engine/world/LFnGameWorld.h"

#include <cstdio>

const char* TCtBuildDate()
{
    return "Jul 28 2025";
}

TCtStageStatusLine::TCtStageStatusLine() : m_FrameTimer(-1.0f) {}

BOOL TCtStageStatusLine::Draw()
{
    if (!g_iShowStatistics)
        return FALSE;
    G3DGameWorld* pSlot = G3DUniverse::FindSlot(0);
    if (!pSlot || !pSlot->GetGameWorldID())
        return FALSE;
    LFnGameWorld& world = pSlot->GetHandle();
    ++m_iFrameCount;
    const double dSeconds = m_FrameTimer.GetElapsedTime();
    const double dFPS = dSeconds > 0.0 ? m_iFrameCount / dSeconds : 0.0;
    std::snprintf(m_szText, sizeof(m_szText), "ver:%s  fps:%5.2f  video:%dKB", TCtBuildDate(), dFPS,
                  m_iVideoMemory / 1024);
    world.MessageOnScreen(5, 5, m_szText, 255, 255, 255);
    // The 201st counted frame ends the window. Video memory is read only here, after drawing, so
    // the line shows 0KB until the frame after it.
    if (m_iFrameCount > kPeriod)
    {
        m_iFrameCount = 0;
        m_FrameTimer.Reset(FALSE);
        m_iVideoMemory = static_cast<int>(KxGetFreeVideoMemory(world.GetObjectID()));
    }
    return TRUE;
}
