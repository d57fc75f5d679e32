/*
 * Finds where a parameter lies among the knots of a curve and computes the basis weights there,
 * with helpers for derivatives, matrix products, binomial rows and patches. KxFindKnotSpan comes
 * first, and its result is the span KxBasisFunctions takes. Nothing is remembered between calls,
 * so the caller keeps the last span as the next hint.
 */
#include "engine/objects/KxSpline.h"

#include "engine/objects/KxMath.h"

#include "KLib/Utility/GUtLog.h"

#include <cmath>

// A NaN u fails each comparison up to the negated one, which then answers iLow. The hint is tried
// first; it must be a real span, since knots[iHint + 1] is read.
int KxFindKnotSpan(int iHint, int iLast, int iLow, float u, const float* knots)
{
    if (iHint >= 0 && ((knots[iHint] < u && u < knots[iHint + 1]) ||
                       std::fabs(static_cast<double>(u) - knots[iHint]) < KX_TINY))
        return iHint;
    // The last knot lies in no half-open span, so it is given to the span before it: knots 0 0 0 1
    // 1 1 with degree 2 have iLast 3, and u = 1 gives 2.
    if (std::fabs(static_cast<double>(u) - knots[iLast]) < KX_TINY)
        return iLast - 1;
    // Outside the range the search below would never end: the nearest end span answers instead.
    if (iLast <= iLow || !(u >= knots[iLow]))
        return iLow;
    if (u >= knots[iLast])
        return iLast - 1;
    int iMid = (iLast + iLow) / 2;
    // Knots that decrease somewhere can still trap the search; it ends once the bounds meet.
    while ((u < knots[iMid] || u >= knots[iMid + 1]) && iLast - iLow > 1)
    {
        if (u < knots[iMid])
            iLast = iMid;
        else
            iLow = iMid;
        iMid = (iLow + iLast) / 2;
    }
    return iMid;
}

// Raises the degree one step per pass, in place: before pass j, N holds the j functions of degree
// j - 1. Knots 0 0 1 1, degree 1, span 1, u = 0.25 give N = 0.75, 0.25.
void KxBasisFunctions(int iSpan, float u, int iDegree, const float* knots, float* N)
{
    if (iDegree < 0 || iDegree > KX_MAX_SPLINE_DEGREE)
    {
        debug_out.DisplayMsg(1, "ERROR", "KxBasisFunctions() degree %d is outside 0..%d", iDegree,
                             KX_MAX_SPLINE_DEGREE);
        return;
    }
    float left[KX_MAX_SPLINE_DEGREE + 1];
    float right[KX_MAX_SPLINE_DEGREE + 1];
    N[0] = 1;
    for (int j = 1; j <= iDegree; ++j)
    {
        left[j] = u - knots[iSpan + 1 - j];
        right[j] = knots[iSpan + j] - u;
        float fSaved = 0;
        for (int r = 0; r < j; ++r)
        {
            float fDen = right[r + 1] + left[j - r];
            // Repeated knots make an empty span: it adds nothing.
            float fTemp = fDen != 0 ? N[r] / fDen : 0.0f;
            N[r] = fSaved + right[r + 1] * fTemp;
            fSaved = left[j - r] * fTemp;
        }
        N[j] = fSaved;
    }
}

// Entry i is read before it is written, so out may be c. A cubic (n = 4) gets the factors 3, 2, 1
// and out[3] stays untouched.
void KxDerivePolynomial(float (*out)[3], const float (*c)[3], int n)
{
    for (int i = 0; i <= n - 2; ++i)
    {
        float k = static_cast<float>(n - 1 - i);
        for (int d = 0; d < 3; ++d)
            out[i][d] = k * c[i][d];
    }
}

void KxMultiplyMatrices(float* out, const float* a, const float* b, int iRows, int iInner, int iCols)
{
    for (int i = 0; i < iRows; ++i)
        for (int j = 0; j < iCols; ++j)
        {
            float* p = out + i * iCols + j;
            *p = 0;
            for (int k = 0; k < iInner; ++k)
                *p += a[i * iInner + k] * b[k * iCols + j];
        }
}

float* KxBinomialRow(float* buf, int n)
{
    if (n <= 0)
        return buf;
    if (!buf)
        buf = new float[n];
    buf[0] = 1;
    // Row r from row r - 1 in place, right to left.
    for (int r = 1; r < n; ++r)
    {
        buf[r] = 1;
        // Going down keeps buf[k - 1] at its old value until it is used: 1 2 1 becomes 1 3 3 1.
        for (int k = r - 1; k > 0; --k)
            buf[k] += buf[k - 1];
    }
    return buf;
}

float* KxCoonsPatch(const float* c0, const float* c1, const float* c2, const float* c3, int nu, int nv,
                    float* out)
{
    if (nu < 2 || nv < 2)
    {
        debug_out.DisplayMsg(1, "ERROR", "KxCoonsPatch() needs at least 2 x 2 points, got %d x %d", nu, nv);
        return nullptr;
    }
    if (!out)
        out = new float[3 * nu * nv];
    float du = 1.0f / static_cast<float>(nu - 1);
    float dv = 1.0f / static_cast<float>(nv - 1);
    float v = 0;
    for (int i = 0; i < nv; ++i, v += dv)
    {
        float u = 0;
        for (int j = 0; j < nu; ++j, u += du)
        {
            for (int d = 0; d < 3; ++d)
            {
                // Adds the two surfaces ruled between opposite curves and subtracts the bilinear
                // blend of the corners, which both contain. c2 and c3 run backwards, hence the
                // mirrored indices. The first point of each curve serves as its corner, so
                // neighbouring curves must meet for the border to be reproduced.
                float f = (1 - u) * c3[3 * (nv - 1 - i) + d] + u * c1[3 * i + d] + (1 - v) * c0[3 * j + d] +
                          v * c2[3 * (nu - 1 - j) + d] - (1 - u) * (1 - v) * c0[d] - v * (1 - u) * c3[d] -
                          u * (1 - v) * c1[d] - u * v * c2[d];
                out[3 * (nu * i + j) + d] = f;
            }
        }
    }
    return out;
}
