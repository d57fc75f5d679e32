/*
 * Ties the effect runtime to one game world and scene and drives it from UpdateFrame. Initialize
 * looks both ids up in the universe registry and stamps the clock; UpdateFrame measures its first
 * interval from that stamp, so Initialize has to come first.
 */
#include "KLib/3D/G3DSFXSystem.h"

#include "KLib/3D/G3DUniverse.h"
#include "Platform/PfClock.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/effects/EffectUtil.h"
#include "engine/world/LFnNode.h"

BOOL G3DSFXSystem::_m_bActive = FALSE;
uint32_t G3DSFXSystem::_m_uLastTime = 0;

void G3DSFXSystem::Initialize(int iUniverseIdx, int iSceneIdx)
{
    uint32_t idWorld = G3DUniverse::GetUniverse(iUniverseIdx).GetGameWorldID();
    SCENEid idScene = G3DGetScene(iUniverseIdx, iSceneIdx).GetSceneID();
    SetEffectEnvironment(static_cast<int>(idWorld), static_cast<int>(idScene), 0, 0);
    SetEffectDefaultScene(static_cast<int>(idScene));
    _m_uLastTime = Pf::GetClock().GetTickCount();
    _m_bActive = TRUE;
}

void G3DSFXSystem::Terminate()
{
    _m_bActive = FALSE;
}

BOOL G3DSFXSystem::IsActive()
{
    return _m_bActive;
}

void G3DSFXSystem::UpdateFrame(NODEid idCameraNode)
{
    uint32_t uNow = Pf::GetClock().GetTickCount();
    // Unsigned difference, so the tick count wrapping at 2^32 still gives the true interval.
    float fElapsed = static_cast<float>(uNow - _m_uLastTime) / 1000.0f;
    LFnNode camera;
    camera.SetObjectID(idCameraNode);
    if (const float* pMatrix = camera.GetGlobalMatrix())
        SetEffectCameraMatrix(pMatrix);
    // The clock moves before the effects step, and both get the same interval: ticks 5000 and 5016
    // give 0.016 seconds.
    AdvanceEffectClock(fElapsed);
    _m_uLastTime = uNow;
    UpdateEffects(fElapsed);
}
