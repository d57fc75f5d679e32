/*
 * Fits one spline per axis through the owner's key positions and reads position and direction from
 * them. BuildSegments copies key times and coordinates into the member vectors and creates the
 * splines over those arrays; the two query methods then turn a segment fraction into an absolute
 * time and evaluate there. Without all three splines they hand over to the linear base class. The
 * splines point into the vectors, so the two are built and cleared together.
 */
#include "engine/effects/CSplineInterpolate.h"

#include "KLib/Utility/GUtLog.h"
#include "engine/effects/CBaseChannel.h"

namespace
{
double SegmentTime(float f, const CBaseInterpolateFrame& seg)
{
    return static_cast<double>(seg.m_fStart + f * seg.m_fSpan);
}
} // namespace

CSplineInterpolate::~CSplineInterpolate() { ReleaseSplines(); }

void CSplineInterpolate::ReleaseSplines()
{
    // The splines go before the arrays they read from, and the pointers are nulled so that
    // HasSplines turns false and a second release does nothing.
    for (EffectSplineAxis*& p : m_apSplines)
    {
        ReleaseEffectSpline(p);
        p = nullptr;
    }
    m_KeyTimes.clear();
    for (std::vector<double>& v : m_aKeyValues)
        v.clear();
}

void CSplineInterpolate::ClearSegments()
{
    CBaseInterpolate::ClearSegments();
    ReleaseSplines();
}

void CSplineInterpolate::BuildSegments()
{
    CBaseInterpolate::BuildSegments();
    ReleaseSplines();
    int n = m_pOwner->GetKeyCount();
    if (n <= 2)
        return;
    m_KeyTimes.resize(n);
    for (std::vector<double>& v : m_aKeyValues)
        v.resize(n);
    for (int i = 0; i < n; ++i)
    {
        const CBaseFrame& k = *m_pOwner->m_Keys[i];
        m_KeyTimes[i] = k.m_fTime;
        m_aKeyValues[0][i] = k.m_Position.x;
        m_aKeyValues[1][i] = k.m_Position.y;
        m_aKeyValues[2][i] = k.m_Position.z;
    }
    // From here on the vectors must not be resized, since each spline keeps their data pointers.
    for (int a = 0; a < 3; ++a)
        m_apSplines[a] = CreateEffectSpline(m_KeyTimes.data(), m_aKeyValues[a].data(), n);
    if (!HasSplines())
    {
        GUtLogPrintf("Effect spline: %d keys without strictly rising times, moving linearly\n", n);
        ReleaseSplines();
    }
}

void CSplineInterpolate::InterpolatePosition(float f, const CBaseInterpolateFrame& seg)
{
    if (!HasSplines())
    {
        CBaseInterpolate::InterpolatePosition(f, seg);
        return;
    }
    // A float time can land an ulp outside the keys; at or outside the ends, the end key holds.
    double t = SegmentTime(f, seg);
    // Written as a negation so that a NaN time also counts as the first key.
    bool bFirst = !(t > m_KeyTimes.front());
    bool bLast = !bFirst && t >= m_KeyTimes.back();
    double v[3];
    for (int a = 0; a < 3; ++a)
    {
        v[a] = bFirst ? m_aKeyValues[a].front() : m_aKeyValues[a].back();
        if (!bFirst && !bLast)
            EvaluateEffectSpline(m_apSplines[a], t, v[a]);
    }
    m_Position = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

EffectVector CSplineInterpolate::Direction(float f, const CBaseInterpolateFrame& seg)
{
    if (!HasSplines())
        return CBaseInterpolate::Direction(f, seg);
    double t = SegmentTime(f, seg);
    double d[3] = {0.0, 0.0, 0.0};
    // An axis whose slope cannot be evaluated counts as 0.
    for (int a = 0; a < 3; ++a)
        if (!EvaluateEffectSplineSlope(m_apSplines[a], t, d[a]))
            d[a] = 0.0;
    EffectVector v{static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])};
    NormalizeVector(v);
    return v;
}
