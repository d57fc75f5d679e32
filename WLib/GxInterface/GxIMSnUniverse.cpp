#include "WLib/GxInterface/GxIMSnUniverse.h"

#include "KLib/3D/G3DUniverse.h"
#include "WLib/MSnUniverse.h"

namespace
{
MSnUniverse* UniverseOf(GxIMSnUniverse* p)
{
    return static_cast<MSnUniverse*>(p);
}

LFnGameWorld* WorldOf(GxIMSnUniverse* p)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(UniverseOf(p)->GxGameWorldIdx());
    return pWorld && pWorld->GetGameWorldID() ? &pWorld->GetHandle() : nullptr;
}

LFnViewport* ViewportOf(GxIMSnUniverse* p)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(UniverseOf(p)->GxGameWorldIdx());
    G3DViewport* pViewport = pWorld ? pWorld->FindViewport(UniverseOf(p)->GxViewportIdx()) : nullptr;
    return pViewport && pViewport->GetViewportID() ? &pViewport->GetHandle() : nullptr;
}

LFnScene* SceneOf(GxIMSnUniverse* p)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(UniverseOf(p)->GxGameWorldIdx());
    G3DScene* pScene = pWorld ? pWorld->FindScene(UniverseOf(p)->GxSceneIdx()) : nullptr;
    return pScene && pScene->GetSceneID() ? &pScene->GetHandle() : nullptr;
}
} // namespace

void GxIMSnUniverse::_GxIEnvironmentLighting(float fR, float fG, float fB)
{
    if (LFnGameWorld* p = WorldOf(this))
        p->SetEnvironmentLighting(fR, fG, fB);
}

void GxIMSnUniverse::_GxIBackground(float fR, float fG, float fB)
{
    if (LFnViewport* p = ViewportOf(this))
        p->SetBackground(fR, fG, fB);
}

void GxIMSnUniverse::_GxIFog(int bOn)
{
    if (LFnViewport* p = ViewportOf(this))
        p->SetFog(bOn);
}

void GxIMSnUniverse::_GxIFogColor(float fR, float fG, float fB)
{
    if (LFnViewport* p = ViewportOf(this))
        p->SetFogColor(fR, fG, fB);
}

void GxIMSnUniverse::_GxIFogRange(float fNear, float fFar)
{
    if (LFnViewport* p = ViewportOf(this))
        p->SetFogRange(fNear, fFar);
}

void GxIMSnUniverse::_GxIMipmap(int iState)
{
    if (LFnGameWorld* p = WorldOf(this))
        p->SetMipmapFilter(static_cast<uint32_t>(iState));
}

void GxIMSnUniverse::_GxIMipmapLODBias(float fBias)
{
    if (LFnGameWorld* p = WorldOf(this))
        p->SetMipmapLODBias(fBias);
}

void GxIMSnUniverse::_GxI3DAudioFactors(float fDistance, float fRolloff)
{
    if (LFnScene* p = SceneOf(this))
    {
        p->Set3DAudioDistanceFactor(fDistance);
        p->Set3DAudioRolloffFactor(fRolloff);
    }
}

void GxIMSnUniverse::_GxIPerform3DAudio()
{
    if (LFnScene* p = SceneOf(this))
        p->Perform3DAudio();
}
