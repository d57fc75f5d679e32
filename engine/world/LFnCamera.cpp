/*
 * Carries the calls of camera and light handles to the nodes their ids name. Each method resolves
 * the id through its class's Find, which accepts a single node kind, and then makes one call on
 * the node it got. No pointer is held between calls, so the lookup has to be repeated in every
 * method. Setters on a stale id are dropped silently, while the camera getters that return a value
 * give a negative number.
 */
#include "engine/world/LFnCamera.h"

#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DLight.h"
#include "engine/world/KxObjectTable.h"

iL3DCamera* LFnCamera::Find() const
{
    // The kind passed here is what makes the downcast valid, so the two must be changed together.
    return static_cast<iL3DCamera*>(FindNodeOfKind(m_uObjectID, KX_NODE_CAMERA));
}

iL3DLight* LFnLight::Find() const
{
    return static_cast<iL3DLight*>(FindNodeOfKind(m_uObjectID, KX_NODE_LIGHT));
}

// ---------------------------------------------------------------- LFnCamera

void LFnCamera::SetProjection(int iKind)
{
    if (iL3DCamera* p = Find())
        p->SetProjection(iKind);
}

int LFnCamera::GetProjection()
{
    const iL3DCamera* p = Find();
    return p ? p->GetProjection() : -1;
}

// Generates one setter and getter pair that share a name with the iL3DCamera methods they call.
// Aspect, for example, gives SetAspect and GetAspect. A new float property needs a line below, the
// matching declarations in the header and both methods on the camera.
#define LFN_CAMERA_FLOAT(Name)                                                                               \
    void LFnCamera::Set##Name(float f)                                                                       \
    {                                                                                                        \
        if (iL3DCamera* p = Find())                                                                          \
            p->Set##Name(f);                                                                                 \
    }                                                                                                        \
    float LFnCamera::Get##Name()                                                                             \
    {                                                                                                        \
        const iL3DCamera* p = Find();                                                                        \
        return p ? p->Get##Name() : -1.0f;                                                                   \
    }
LFN_CAMERA_FLOAT(Aspect)
LFN_CAMERA_FLOAT(Lof)
LFN_CAMERA_FLOAT(Aperture)
LFN_CAMERA_FLOAT(Fov)
LFN_CAMERA_FLOAT(Near)
LFN_CAMERA_FLOAT(Far)
LFN_CAMERA_FLOAT(ScaleFactor)
#undef LFN_CAMERA_FLOAT

void LFnCamera::SetScreenRange(float x1, float y1, float x2, float y2)
{
    if (iL3DCamera* p = Find())
        p->SetScreenRange(x1, y1, x2, y2);
}

void LFnCamera::GetScreenRange(float* pX1, float* pY1, float* pX2, float* pY2)
{
    // With a stale id none of the four outputs is written, so the caller should set them
    // beforehand if it reads them regardless.
    if (iL3DCamera* p = Find())
        p->GetScreenRange(pX1, pY1, pX2, pY2);
}

void LFnCamera::GetPlaneEquation(float (*pPlanes)[4], int iSpace)
{
    // A null array ends the call before any lookup, so the camera is never handed one.
    if (!pPlanes)
        return;
    if (iL3DCamera* p = Find())
        p->GetPlaneEquation(pPlanes, iSpace);
}

void LFnCamera::Render(VIEWPORTid uViewport, int bClearTarget, int bClearDepth)
{
    // The camera takes a viewport pointer rather than an id, so the id is resolved here first.
    // Both the viewport and the camera must exist before anything is drawn.
    iLSyViewport* pViewport = KxFindViewport(uViewport);
    if (!pViewport)
        return;
    if (iL3DCamera* p = Find())
        p->Render(pViewport, bClearTarget, bClearDepth);
}

// ---------------------------------------------------------------- LFnLight

void LFnLight::SetType(int iType)
{
    // Light setters report nothing back: a call on a stale id looks the same to the script as one
    // that worked.
    if (iL3DLight* p = Find())
        p->SetType(iType);
}

void LFnLight::TurnLight(int bOn)
{
    if (iL3DLight* p = Find())
        p->TurnLight(bOn);
}

void LFnLight::SetScope(int iScope)
{
    if (iL3DLight* p = Find())
        p->SetScope(iScope);
}

void LFnLight::SetColor(float r, float g, float b)
{
    if (iL3DLight* p = Find())
        p->SetColor(r, g, b);
}

void LFnLight::SetIntensity(float f)
{
    if (iL3DLight* p = Find())
        p->SetIntensity(f);
}

void LFnLight::SetRange(float f)
{
    if (iL3DLight* p = Find())
        p->SetRange(f);
}

void LFnLight::SetSpotCone(float fInner, float fOuter, float fFalloff)
{
    if (iL3DLight* p = Find())
        p->SetSpotCone(fInner, fOuter, fFalloff);
}
