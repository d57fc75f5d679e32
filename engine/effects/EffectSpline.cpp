/*
 * Wraps the GSL cubic spline for one axis. Creation checks the points, allocates the interpolator
 * and its accelerator and computes the coefficients; the two evaluators then share a range check
 * and report failure by return value. The caller's arrays are not copied, so they must stay in
 * place and unchanged until the spline is released.
 */
#include "engine/effects/EffectSpline.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_interp.h>

#include <cmath>

// Owns the two GSL objects but only borrows the time and value arrays, which GSL needs again at
// each evaluation.
struct EffectSplineAxis
{
    gsl_interp* pInterp = nullptr;
    gsl_interp_accel* pAccel = nullptr;
    const double* pTimes = nullptr;
    const double* pValues = nullptr;
    int iCount = 0;
};

namespace
{
// The library's default handler ends the process; every call here checks its own return instead.
void SwitchOffLibraryAbort()
{
    static const bool s_bDone = [] {
        gsl_set_error_handler_off();
        return true;
    }();
    (void)s_bDone;
}

// The ends count as inside; a null spline or a time that is not finite is refused before GSL sees
// it.
bool Inside(const EffectSplineAxis* p, double t)
{
    return p && std::isfinite(t) && t >= p->pTimes[0] && t <= p->pTimes[p->iCount - 1];
}
} // namespace

EffectSplineAxis* CreateEffectSpline(const double* pTimes, const double* pValues, int iCount)
{
    SwitchOffLibraryAbort();
    if (!pTimes || !pValues || iCount < 3)
        return nullptr;
    for (int i = 1; i < iCount; ++i)
        if (!(pTimes[i] > pTimes[i - 1]) || !std::isfinite(pTimes[i]))
            return nullptr;
    if (!std::isfinite(pTimes[0]))
        return nullptr;
    EffectSplineAxis* p = new EffectSplineAxis;
    p->pTimes = pTimes;
    p->pValues = pValues;
    p->iCount = iCount;
    p->pAccel = gsl_interp_accel_alloc();
    p->pInterp = gsl_interp_alloc(gsl_interp_cspline, static_cast<size_t>(iCount));
    if (!p->pAccel || !p->pInterp ||
        gsl_interp_init(p->pInterp, pTimes, pValues, static_cast<size_t>(iCount)) != GSL_SUCCESS)
    {
        // Release skips whichever part is null, so it can clean up a half-built spline.
        ReleaseEffectSpline(p);
        return nullptr;
    }
    return p;
}

bool EvaluateEffectSpline(EffectSplineAxis* p, double t, double& fValue)
{
    if (!Inside(p, t))
        return false;
    // A local takes the result so that the caller's value stays untouched on failure.
    double y = 0.0;
    if (gsl_interp_eval_e(p->pInterp, p->pTimes, p->pValues, t, p->pAccel, &y) != GSL_SUCCESS)
        return false;
    fValue = y;
    return true;
}

bool EvaluateEffectSplineSlope(EffectSplineAxis* p, double t, double& fSlope)
{
    if (!Inside(p, t))
        return false;
    double d = 0.0;
    if (gsl_interp_eval_deriv_e(p->pInterp, p->pTimes, p->pValues, t, p->pAccel, &d) != GSL_SUCCESS)
        return false;
    fSlope = d;
    return true;
}

void ReleaseEffectSpline(EffectSplineAxis* p)
{
    if (!p)
        return;
    if (p->pInterp)
        gsl_interp_free(p->pInterp);
    if (p->pAccel)
        gsl_interp_accel_free(p->pAccel);
    delete p;
}
