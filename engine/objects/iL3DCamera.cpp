/*
 * Keeps a camera's lens values, projection matrix and six clipping planes in step. The setters
 * store a value and rebuild what hangs on it, so no separate update call is needed. Aperture in
 * inches and focal length in millimetres define the perspective view; the field of view in degrees
 * follows from them, except in SetFov, where it drives the focal length. LensWindow turns the lens
 * into a rectangle on the near plane, which feeds both the perspective matrix and the side planes.
 * In its own space the camera looks down negative z.
 */
#include "engine/objects/iL3DCamera.h"

#include "engine/device/Kx2KViewport.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyViewport.h"

#include <cmath>
#include <cstring>

namespace
{
const float kMillimetresPerInch = 25.4f;

// Full angle in degrees across the aperture. An aperture of 1 inch with a 12.7 mm lens gives
// atan(0.5 / 0.5), or 45 degrees, doubled to 90.
float FovOf(float fAperture, float fLof)
{
    return 2.0f * std::atan((fAperture / 2.0f) / (fLof / kMillimetresPerInch)) * 180.0f / KX_PI;
}
} // namespace

iL3DCamera::iL3DCamera(iL3DScene* pScene) : iL3DNode(pScene)
{
    m_iKind = KX_NODE_CAMERA;
    m_iFrontAxis = NEG_Z_AXIS;
    m_iUpAxis = Y_AXIS;
    m_fFov = FovOf(m_fAperture, m_fLof);
    // The camera owns its planes, and they must exist before RebuildPlanes writes through the
    // pointers.
    for (iL3DPlane*& p : m_apPlanes)
        p = new iL3DPlane;
    RebuildMatrix();
    RebuildPlanes();
}

iL3DCamera::~iL3DCamera()
{
    for (iL3DPlane*& p : m_apPlanes)
    {
        delete p;
        p = nullptr;
    }
}

void iL3DCamera::SetProjection(int iKind)
{
    // The planes are left alone because they are built from the lens window, which does not depend
    // on the projection kind.
    m_iProjection = iKind;
    RebuildMatrix();
}

void iL3DCamera::SetAspect(float f)
{
    m_fAspect = f;
    RebuildMatrix();
    RebuildPlanes();
}

void iL3DCamera::SetLof(float fMillimetres)
{
    m_fLof = fMillimetres;
    m_fFov = FovOf(m_fAperture, m_fLof);
    RebuildMatrix();
    RebuildPlanes();
}

void iL3DCamera::SetAperture(float fInches)
{
    m_fAperture = fInches;
    m_fFov = FovOf(m_fAperture, m_fLof);
    RebuildMatrix();
    RebuildPlanes();
}

void iL3DCamera::SetFov(float fDegrees)
{
    m_fFov = fDegrees;
    // The inverse of FovOf: the aperture stays and the focal length moves. With a 1 inch aperture,
    // 90 degrees gives 12.7 / tan(45), or 12.7 mm. The angle must lie strictly between 0 and 180.
    m_fLof = (m_fAperture * kMillimetresPerInch / 2.0f) / std::tan(m_fFov * KX_PI / 180.0f / 2.0f);
    RebuildMatrix();
    RebuildPlanes();
}

void iL3DCamera::SetNear(float f)
{
    m_fNear = f;
    RebuildMatrix();
    RebuildPlanes();
}

void iL3DCamera::SetFar(float f)
{
    m_fFar = f;
    RebuildMatrix();
    RebuildPlanes();
}

void iL3DCamera::SetScaleFactor(float f)
{
    // Only the orthogonal matrix reads the scale factor.
    m_fScaleFactor = f;
    RebuildMatrix();
    RebuildPlanes();
}

void iL3DCamera::SetScreenRange(float x, float y, float fWidth, float fHeight)
{
    m_afScreenRange[0] = x;
    m_afScreenRange[1] = y;
    m_afScreenRange[2] = fWidth;
    m_afScreenRange[3] = fHeight;
    RebuildMatrix();
    RebuildPlanes();
}

void iL3DCamera::GetScreenRange(float* pX, float* pY, float* pWidth, float* pHeight) const
{
    if (pX)
        *pX = m_afScreenRange[0];
    if (pY)
        *pY = m_afScreenRange[1];
    if (pWidth)
        *pWidth = m_afScreenRange[2];
    if (pHeight)
        *pHeight = m_afScreenRange[3];
}

// Cuts the screen range out of the full window on the near plane. The range is in units of -1 to
// 1: x = -1 with width 2 gives -w to w, while x = 0 with width 1 gives the right half, 0 to w.
void iL3DCamera::LensWindow(float& fLeft, float& fRight, float& fBottom, float& fTop) const
{
    // Half the full width at the near distance, by similar triangles. A 1 inch aperture, a 12.7 mm
    // lens and a near distance of 1 give w = 1; an aspect of 2 then gives h = 0.5.
    const float w = m_fAperture * m_fNear / ((m_fLof / kMillimetresPerInch) * 2.0f);
    const float h = w / m_fAspect;
    const float x = m_afScreenRange[0], y = m_afScreenRange[1];
    fLeft = -w + 2.0f * w * (x + 1.0f) / 2.0f;
    fRight = -w + 2.0f * w * (x + m_afScreenRange[2] + 1.0f) / 2.0f;
    fBottom = -h + 2.0f * h * (y + 1.0f) / 2.0f;
    fTop = -h + 2.0f * h * (y + m_afScreenRange[3] + 1.0f) / 2.0f;
}

void iL3DCamera::RebuildMatrix()
{
    float* m = m_afProjection;
    std::memset(m, 0, sizeof m_afProjection);
    const float n = m_fNear, f = m_fFar;
    if (m_iProjection == ORTHOGONAL)
    {
        // The scale factor is the visible width: 10 with an aspect of 2 shows x from -5 to 5 and y
        // from -2.5 to 2.5. The screen range plays no part here.
        const float s = 1.0f / m_fScaleFactor;
        m[0] = 2.0f * s;
        m[5] = 2.0f * s * m_fAspect;
        m[10] = 1.0f / (n - f);
        m[14] = n / (n - f);
        m[15] = 1.0f;
        return;
    }
    float l = 0, r = 0, b = 0, t = 0;
    LensWindow(l, r, b, t);
    m[0] = 2.0f * n / (r - l);
    m[5] = 2.0f * n / (t - b);
    // These two terms shift an off-centre window back to the middle; they are zero when the window
    // is symmetric.
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    // Together with m[14] and the -1 in m[11], which puts -z into w, this maps z = -near to depth
    // 0 and z = -far to depth 1 after the divide.
    m[10] = f / (n - f);
    m[11] = -1.0f;
    m[14] = n * f / (n - f);
}

// A plane holds the points p with n . p = d, and the normals face inwards, so points inside the
// view give n . p >= d. The side planes pass through the eye, hence their d of 0.
void iL3DCamera::RebuildPlanes()
{
    float l = 0, r = 0, b = 0, t = 0;
    LensWindow(l, r, b, t);
    const float n = m_fNear;
    auto set = [this](int i, float d, float x, float y, float z, bool bNormalise)
    {
        iL3DPlane& p = *m_apPlanes[i];
        p.d = d;
        p.n[0] = x;
        p.n[1] = y;
        p.n[2] = z;
        // Scaling the normal without touching d is right only because the planes that ask for it
        // have d = 0.
        if (bNormalise)
            KxNormalizeVector3(p.n);
    };
    set(kNear, n, 0.0f, 0.0f, -1.0f, false);
    set(kFar, -m_fFar, 0.0f, 0.0f, 1.0f, false);
    set(kTop, 0.0f, 0.0f, -n, -t, true);
    set(kBottom, 0.0f, 0.0f, n, b, true);
    set(kLeft, 0.0f, n, 0.0f, l, true);
    set(kRight, 0.0f, -n, 0.0f, -r, true);
}

// Fills kPlaneCount rows of normal and d, keeping the n . p = d form of RebuildPlanes. GLOBAL
// moves the planes by the camera's global matrix; other values copy them in camera space.
void iL3DCamera::GetPlaneEquation(float (*pOut)[4], int iSpace)
{
    if (!pOut)
        return;
    if (iSpace != GLOBAL)
    {
        for (int i = 0; i < kPlaneCount; ++i)
        {
            std::memcpy(pOut[i], m_apPlanes[i]->n, sizeof(float) * 3);
            pOut[i][3] = m_apPlanes[i]->d;
        }
        return;
    }
    float l = 0, r = 0, b = 0, t = 0;
    LensWindow(l, r, b, t);
    const float n = m_fNear;
    // One point on each plane, in the order near, far, top, bottom, left, right. The rows are
    // paired with m_apPlanes by index, so the two orders must agree.
    const float aPoints[kPlaneCount][3] = {{0, 0, -n}, {0, 0, -m_fFar}, {0, t, -n},
                                           {0, b, -n}, {l, 0, -n},      {r, 0, -n}};
    const float* g = GetGlobalMatrix();
    auto transform = [g](const float* p, float* out)
    {
        for (int c = 0; c < 3; ++c)
            out[c] = p[0] * g[c] + p[1] * g[4 + c] + p[2] * g[8 + c] + g[12 + c];
    };
    for (int i = 0; i < kPlaneCount; ++i)
    {
        const float* p = aPoints[i];
        const float* nrm = m_apPlanes[i]->n;
        // The tip of the normal set on the plane's point. Transforming both and subtracting
        // cancels the translation and leaves the turned normal.
        const float q[3] = {p[0] + nrm[0], p[1] + nrm[1], p[2] + nrm[2]};
        float a[3], e[3];
        transform(p, a);
        transform(q, e);
        for (int c = 0; c < 3; ++c)
            pOut[i][c] = e[c] - a[c];
        // The normal is not brought back to length 1, so under a matrix that scales by 2 it has
        // length 2, and d grows to match.
        pOut[i][3] = pOut[i][0] * a[0] + pOut[i][1] * a[1] + pOut[i][2] * a[2];
    }
}

void iL3DCamera::Render(iLSyViewport* pViewport, int iClear1, int iClear2)
{
    if (!pViewport || !pViewport->GetDeviceViewport())
        return;
    Kx2KRenderViewport(pViewport, this, pViewport->GetDeviceViewport(), iClear1, iClear2);
    // Reached only after a draw was issued, so a call without a device viewport leaves the scene's
    // current camera as it was.
    if (m_pScene)
        m_pScene->SetCurrentCamera(this);
}

uint32_t iL3DCamera::Clone()
{
    if (!m_pScene)
        return 0;
    // CreateCamera runs with this camera's render group as the scene's current one. The previous
    // group is put back before the result is looked up, so a failed creation restores it too.
    const int iPrevious = m_pScene->GetCurrentRenderGroup();
    const bool bSwitch = iPrevious != m_iRenderGroup;
    if (bSwitch)
        m_pScene->SetCurrentRenderGroup(m_iRenderGroup);
    uint32_t uNew = m_pScene->CreateCamera(0);
    if (bSwitch)
        m_pScene->SetCurrentRenderGroup(iPrevious);
    auto* pNew = static_cast<iL3DCamera*>(KxFindNode(uNew));
    if (!pNew)
        return 0;
    CopyNodeTo(pNew);
    // Goes through the setters rather than the fields so that the copy's matrix and planes are
    // rebuilt; SetLof and SetAperture also bring its field of view into line.
    pNew->SetProjection(m_iProjection);
    pNew->SetAspect(m_fAspect);
    pNew->SetLof(m_fLof);
    pNew->SetAperture(m_fAperture);
    pNew->SetNear(m_fNear);
    pNew->SetFar(m_fFar);
    pNew->SetScreenRange(m_afScreenRange[0], m_afScreenRange[1], m_afScreenRange[2], m_afScreenRange[3]);
    return uNew;
}
