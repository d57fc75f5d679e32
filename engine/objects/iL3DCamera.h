#pragma once
// A scene node that is a point of view: a lens (focal length in millimetres, horizontal film aperture in
// inches, field of view derived from them) or an orthographic volume, the projection matrix for row
// vectors looking down negative Z, and the six camera-space planes of its view volume (near, far, top,
// bottom, left, right; normals point inside, a point p is inside when n.p >= d).
#include "engine/objects/iL3DNode.h"

class iLSyViewport;

struct iL3DPlane
{
    float d = 0.0f;
    float n[3] = {0.0f, 0.0f, 0.0f};
};

class iL3DCamera : public iL3DNode
{
  public:
    enum
    {
        kNear,
        kFar,
        kTop,
        kBottom,
        kLeft,
        kRight,
        kPlaneCount
    };

    explicit iL3DCamera(iL3DScene* pScene);
    ~iL3DCamera() override;

    // A new camera of the scene (in this camera's render group) with the node data and the settings;
    // the scale factor stays 1. Its id.
    uint32_t Clone() override;

    void SetProjection(int iKind);
    void SetAspect(float f);
    void SetLof(float fMillimetres);
    void SetAperture(float fInches);
    void SetFov(float fDegrees);
    void SetNear(float f);
    void SetFar(float f);
    void SetScaleFactor(float f);
    void SetScreenRange(float x, float y, float fWidth, float fHeight);

    int GetProjection() const { return m_iProjection; }
    float GetAspect() const { return m_fAspect; }
    float GetLof() const { return m_fLof; }
    float GetAperture() const { return m_fAperture; }
    float GetFov() const { return m_fFov; }
    float GetNear() const { return m_fNear; }
    float GetFar() const { return m_fFar; }
    float GetScaleFactor() const { return m_fScaleFactor; }
    const float* GetProjectionMatrix() const { return m_afProjection; }
    void GetScreenRange(float* pX, float* pY, float* pWidth, float* pHeight) const;
    const iL3DPlane& GetPlane(int i) const { return *m_apPlanes[i]; }
    // Six records of nx, ny, nz, d (n.p = d on the plane); GLOBAL gives world space, else camera space.
    void GetPlaneEquation(float (*pOut)[4], int iSpace);
    // Draws the scene through this camera when the viewport has a device viewport, then records this
    // camera as the scene's current one.
    void Render(iLSyViewport* pViewport, int iClear1, int iClear2);

  private:
    // Half extents at the near plane with the screen range applied.
    void LensWindow(float& fLeft, float& fRight, float& fBottom, float& fTop) const;
    void RebuildMatrix();
    void RebuildPlanes();

    int32_t m_iProjection = 0;
    float m_fAspect = 1.33f;
    float m_fLof = 50.0f;
    float m_fAperture = 0.86f;
    float m_fFov = 0.0f;
    float m_fNear = 2.0f;
    float m_fFar = 1000.0f;
    float m_afScreenRange[4] = {-1.0f, -1.0f, 2.0f, 2.0f};
    float m_fScaleFactor = 1.0f;
    float m_afProjection[16] = {};
    iL3DPlane* m_apPlanes[kPlaneCount] = {};
};
