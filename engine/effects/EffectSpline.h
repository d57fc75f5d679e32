#pragma once
// A natural cubic spline over ascending times with a lookup accelerator; the effect runtime's only use of
// the numerics library. Creation refuses fewer than three points and times that do not strictly increase.
struct EffectSplineAxis;

EffectSplineAxis* CreateEffectSpline(const double* pTimes, const double* pValues, int iCount);
// Value and first derivative at t; false (output untouched) when t lies outside the times.
bool EvaluateEffectSpline(EffectSplineAxis* pSpline, double t, double& fValue);
bool EvaluateEffectSplineSlope(EffectSplineAxis* pSpline, double t, double& fSlope);
void ReleaseEffectSpline(EffectSplineAxis* pSpline);
