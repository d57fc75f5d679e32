#pragma once
// The handles of cameras (node kind 2) and lights (kind 3). Their own calls look the node up and check
// its kind; a node of another kind counts as a stale id. The node calls come from LFnNode.
#include "engine/world/LFnNode.h"

class iL3DCamera;
class iL3DLight;

class LFnCamera : public LFnNode
{
  public:
    // Stale: nothing for the setters, -1 for GetProjection, -1.0 for the float getters.
    void SetProjection(int iKind);
    int GetProjection();
    void SetAspect(float f);
    float GetAspect();
    void SetLof(float f);
    float GetLof();
    void SetAperture(float f);
    float GetAperture();
    void SetFov(float f);
    float GetFov();
    void SetNear(float f);
    float GetNear();
    void SetFar(float f);
    float GetFar();
    void SetScaleFactor(float f);
    float GetScaleFactor();
    void SetScreenRange(float x1, float y1, float x2, float y2);
    // Null outputs are skipped.
    void GetScreenRange(float* pX1, float* pY1, float* pX2, float* pY2);
    void GetPlaneEquation(float (*pPlanes)[4], int iSpace = 1);
    // Nothing for an unknown viewport.
    void Render(VIEWPORTid uViewport, int bClearTarget, int bClearDepth);

  private:
    iL3DCamera* Find() const;
};

class LFnLight : public LFnNode
{
  public:
    // Stale: nothing. A light has no getters here.
    void SetType(int iType);
    void TurnLight(int bOn);
    void SetScope(int iScope);
    void SetColor(float r, float g, float b);
    void SetIntensity(float f);
    void SetRange(float f);
    void SetSpotCone(float fInner, float fOuter, float fFalloff);

  private:
    iL3DLight* Find() const;
};
