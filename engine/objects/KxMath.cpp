/*
 * Vector, quaternion, matrix, curve, random and frustum helpers working on bare float arrays.
 * Matrices are stored row by row and applied to row vectors, so the translation sits in the last
 * row and a product a * b applies a first. The 4x3 form leaves out the fourth column (0, 0, 0, 1).
 * Quaternions hold w first. Some functions build their result in a local copy and accept an output
 * that is also an input; others write directly, so check that before passing the same array twice.
 */
#include "engine/objects/KxMath.h"

#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtRand.h"

#include <cmath>
#include <cstring>

namespace
{
float At(const float* m, int r, int c)
{
    return m[4 * r + c];
}

// The clip-space inner sides, in the order the tests check them.
bool IsInsidePlane(int iPlane, const float* p)
{
    // Compares with w instead of dividing by it, which also works for corners behind the eye.
    // Depth runs from 0 to w, and a corner exactly on a plane counts as outside.
    switch (iPlane)
    {
    case 0:
        return p[0] < p[3];
    case 1:
        return p[0] > -p[3];
    case 2:
        return p[1] < p[3];
    case 3:
        return p[1] > -p[3];
    case 4:
        return p[2] > 0;
    default:
        return p[2] < p[3];
    }
}

// The eight corners of the box as row vectors through m.
void TransformCorners(const float* box, const float* m, float corners[8][4])
{
    for (int i = 0; i < 8; ++i)
    {
        // The box holds two x values, then two y, then two z, and the bits of i pick one of each:
        // i = 5 takes box[1], box[2] and box[5].
        float v[3] = {box[(i & 1) ? 1 : 0], box[(i & 2) ? 3 : 2], box[(i & 4) ? 5 : 4]};
        for (int c = 0; c < 4; ++c)
            corners[i][c] = v[0] * At(m, 0, c) + v[1] * At(m, 1, c) + v[2] * At(m, 2, c) + At(m, 3, c);
    }
}

// Corners on the inner side of each plane, stopping at the first plane with none (-1 then).
int CountInside(const float* box, const float* m, bool* pAllInside)
{
    float corners[8][4];
    TransformCorners(box, m, corners);
    *pAllInside = true;
    // Returns 0 or -1, not a number of corners. A box with no corner inside some plane is surely
    // outside; one that fails no single plane may still miss the frustum near its edges, so 0
    // means only that it can't be ruled out.
    for (int iPlane = 0; iPlane < 6; ++iPlane)
    {
        int n = 0;
        for (auto& corner : corners)
            if (IsInsidePlane(iPlane, corner))
                ++n;
        if (n == 0)
            return -1;
        if (n != 8)
            *pAllInside = false;
    }
    return 0;
}
} // namespace

// A vector shorter than the tolerance becomes zero instead of being blown up to unit length, so
// callers must be ready for a zero result.
float* KxNormalizeVector3(float* v)
{
    float fLen = GMhSqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (static_cast<double>(fLen) < KX_TINY)
    {
        v[0] = v[1] = v[2] = 0;
        return v;
    }
    v[0] /= fLen;
    v[1] /= fLen;
    v[2] /= fLen;
    return v;
}

// Too short a quaternion becomes all zeros, which is not the identity rotation.
float* KxNormalizeQuaternion(float* q)
{
    float fLen = GMhSqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (static_cast<double>(fLen) < KX_TINY)
    {
        q[0] = q[1] = q[2] = q[3] = 0;
        return q;
    }
    for (int i = 0; i < 4; ++i)
        q[i] /= fLen;
    return q;
}

// Gives the unit cross product. The tolerance is held against the squared length, so lengths up to
// about 0.003 give zero, a much coarser limit than in KxNormalizeVector3.
void KxCross(float* out, const float* a, const float* b)
{
    float r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    float fSq = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
    if (static_cast<double>(fSq) < KX_TINY)
    {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    float fLen = GMhSqrt(fSq);
    for (int i = 0; i < 3; ++i)
        out[i] = r[i] / fLen;
}

void KxAxisAngleToQuaternion(float fAngle, const float* axis, float* q)
{
    // Degrees to radians and halving in one step: 90 degrees about z gives (0.7071, 0, 0, 0.7071).
    // The axis must have unit length for the quaternion to have it.
    float h = fAngle * KX_PI / 360.0f;
    float s = GMhSinR(h);
    q[0] = GMhCosR(h);
    q[1] = s * axis[0];
    q[2] = s * axis[1];
    q[3] = s * axis[2];
}

void KxQuaternionToAxisAngle(const float* q, float* pAngle, float* axis)
{
    // For a unit quaternion this is the squared sine of the half angle. Turns below roughly 0.36
    // degrees fall under the tolerance and come back as angle 0 about z, since their axis would be
    // mostly noise.
    float s = q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    if (static_cast<double>(s) > KX_TINY)
    {
        float fLen = GMhSqrt(s);
        axis[0] = q[1] / fLen;
        axis[1] = q[2] / fLen;
        axis[2] = q[3] / fLen;
        *pAngle = 2.0f * GMhACosR(q[0]) * 180.0f / KX_PI;
        return;
    }
    *pAngle = 0;
    axis[0] = axis[1] = 0;
    axis[2] = 1;
}

void KxSlerp(const float* a, const float* b, float t, float* out)
{
    float c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // Rounding can push the dot product of unit quaternions past 1, where the arc cosine is
    // undefined.
    if (c > 1)
        c = 1;
    float bb[4] = {b[0], b[1], b[2], b[3]};
    // q and -q are the same rotation; flipping one takes the shorter way round. The flip is made
    // on a copy, leaving b unchanged.
    if (c < 0)
    {
        c = -c;
        for (float& f : bb)
            f = -f;
    }
    float k1, k2;
    // For nearly equal rotations the sine in the divisor approaches 0, so plain linear weights
    // take over. At a right angle and t = 0.5 both weights are 0.7071.
    if (std::fabs(static_cast<double>(c) - 1.0) > KX_TINY)
    {
        float fTheta = GMhACosR(c);
        float s = GMhSinR(fTheta);
        k1 = GMhSinR((1 - t) * fTheta) / s;
        k2 = GMhSinR(t * fTheta) / s;
    }
    else
    {
        k1 = 1 - t;
        k2 = t;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = k1 * a[i] + k2 * bb[i];
}

// Expects a unit quaternion and fills twelve floats, with zero translation. A quarter turn about z
// gives m[1] = 1 and m[3] = -1, sending x to y.
void KxQuaternionToMatrix(const float* q, float* m)
{
    float w = q[0], x = q[1], y = q[2], z = q[3];
    m[0] = 1 - 2 * (y * y + z * z);
    m[1] = 2 * x * y + 2 * w * z;
    m[2] = 2 * x * z - 2 * w * y;
    m[3] = 2 * x * y - 2 * w * z;
    m[4] = 1 - 2 * (x * x + z * z);
    m[5] = 2 * y * z + 2 * w * x;
    m[6] = 2 * x * z + 2 * w * y;
    m[7] = 2 * y * z - 2 * w * x;
    m[8] = 1 - 2 * (x * x + y * y);
    m[9] = m[10] = m[11] = 0;
}

void KxMatrixToQuaternion(const float* m, float* q)
{
    auto M = [m](int r, int c) { return m[3 * r + c]; };
    float v[3];
    float w;
    float t = M(0, 0) + M(1, 1) + M(2, 2);
    // With a positive trace, w is large enough to divide by. Otherwise the largest diagonal
    // element is used, so that the root is again taken of a number well away from 0.
    if (t > 0)
    {
        float s = GMhSqrt(t + 1);
        w = s / 2;
        s = 0.5f / s;
        v[0] = (M(2, 1) - M(1, 2)) * s;
        v[1] = (M(0, 2) - M(2, 0)) * s;
        v[2] = (M(1, 0) - M(0, 1)) * s;
    }
    else
    {
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (M(0, 0) < M(1, 1))
            i = 1;
        if (M(i, i) < M(2, 2))
            i = 2;
        int j = kNext[i];
        int k = kNext[j];
        float s = GMhSqrt(M(i, i) - (M(j, j) + M(k, k)) + 1);
        v[i] = s / 2;
        if (s != 0)
            s = 0.5f / s;
        w = (M(k, j) - M(j, k)) * s;
        v[j] = (M(j, i) + M(i, j)) * s;
        v[k] = (M(k, i) + M(i, k)) * s;
    }
    // The differences above give the vector part with the opposite sign for this row layout.
    // Negating w as well makes the result the negative of the usual quaternion, which is the same
    // rotation: (0.7071, 0, 0, 0.7071) comes back as (-0.7071, 0, 0, -0.7071).
    q[0] = -w;
    q[1] = v[0];
    q[2] = v[1];
    q[3] = v[2];
}

void KxSetIdentity43(float* m)
{
    static const float kUnit[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::memcpy(m, kUnit, sizeof(kUnit));
}

void KxSetIdentity44(float* m)
{
    static const float kUnit[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, kUnit, sizeof(kUnit));
}

void KxExpandMatrix43(const float* in, float* out)
{
    float r[16];
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 3; ++j)
            r[4 * i + j] = in[3 * i + j];
        r[4 * i + 3] = i == 3 ? 1.0f : 0.0f;
    }
    std::memcpy(out, r, sizeof(r));
}

// Writes straight into out, so it can't transpose in place.
void KxTransposeMatrix44(const float* in, float* out)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[4 * r + c] = in[4 * c + r];
}

void KxMultiplyMatrix44(float* out, const float* a, const float* b)
{
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[4 * i + j] = At(a, i, 0) * At(b, 0, j) + At(a, i, 1) * At(b, 1, j) + At(a, i, 2) * At(b, 2, j) +
                           At(a, i, 3) * At(b, 3, j);
    std::memcpy(out, r, sizeof(r));
}

// Takes both fourth columns to be (0, 0, 0, 1) without reading them. out must be neither a nor b,
// because entries are written while the row is still being read.
void KxMultiplyAffine44(float* out, const float* a, const float* b)
{
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            float f = At(a, i, 0) * At(b, 0, j) + At(a, i, 1) * At(b, 1, j) + At(a, i, 2) * At(b, 2, j);
            if (i == 3)
                f += At(b, 3, j);
            out[4 * i + j] = f;
        }
        out[4 * i + 3] = i == 3 ? 1.0f : 0.0f;
    }
}

void KxMultiplyByProjection44(float* out, const float* a, const float* b)
{
    // a's fourth column is (0, 0, 0, 1): only its last row picks up b's last row.
    for (int i = 0; i < 4; ++i)
    {
        // The row of a is loaded before out is written, so out may be a, but not b. Six elements
        // of b are taken as 0 and never read: the last three of row 0 except none on the diagonal,
        // and those of row 1 off the diagonal.
        float a0 = At(a, i, 0), a1 = At(a, i, 1), a2 = At(a, i, 2);
        float x = a0 * At(b, 0, 0) + a2 * At(b, 2, 0);
        float y = a1 * At(b, 1, 1) + a2 * At(b, 2, 1);
        float z = a2 * At(b, 2, 2);
        float w = a2 * At(b, 2, 3);
        if (i == 3)
        {
            x += At(b, 3, 0);
            y += At(b, 3, 1);
            z += At(b, 3, 2);
            w += At(b, 3, 3);
        }
        out[4 * i + 0] = x;
        out[4 * i + 1] = y;
        out[4 * i + 2] = z;
        out[4 * i + 3] = w;
    }
}

void KxMultiplyMatrix43(float* out, const float* a, const float* b)
{
    float r[12];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
        {
            float f = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
            if (i == 3)
                f += b[9 + j];
            r[3 * i + j] = f;
        }
    std::memcpy(out, r, sizeof(r));
}

void KxMultiplyMatrix43By44(float* out, const float* a, const float* b)
{
    float e[16];
    KxExpandMatrix43(a, e);
    KxMultiplyMatrix44(out, e, b);
}

// Splits a copy of the matrix into lower and upper triangles with row swaps, then solves for one
// column of the identity at a time. The input is fully read before out is written, so both may be
// the same array.
void KxInverseMatrix(const float* in, float* out)
{
    float a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            a[r][c] = in[4 * r + c];

    float scale[4];
    for (int r = 0; r < 4; ++r)
    {
        float fBig = 0;
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a[r][c]) > fBig)
                fBig = std::fabs(a[r][c]);
        scale[r] = 1.0f / fBig; // infinite for a row of zeros, whose pivot then becomes 1e-7
    }

    int pivot[4];
    for (int j = 0; j < 4; ++j)
    {
        for (int i = 0; i < j; ++i)
        {
            float f = a[i][j];
            for (int k = 0; k < i; ++k)
                f -= a[i][k] * a[k][j];
            a[i][j] = f;
        }
        float fBig = 0;
        int iMax = j;
        for (int i = j; i < 4; ++i)
        {
            float f = a[i][j];
            for (int k = 0; k < j; ++k)
                f -= a[i][k] * a[k][j];
            a[i][j] = f;
            // Candidates are weighed relative to the largest element of their row, so a row with
            // big numbers isn't preferred for its scale alone.
            float fTest = scale[i] * std::fabs(f);
            if (fTest >= fBig)
            {
                fBig = fTest;
                iMax = i;
            }
        }
        if (iMax != j)
        {
            for (int k = 0; k < 4; ++k)
            {
                float f = a[iMax][k];
                a[iMax][k] = a[j][k];
                a[j][k] = f;
            }
            scale[iMax] = scale[j];
        }
        pivot[j] = iMax;
        // A singular matrix gets a tiny pivot instead of a division by 0. The result then holds
        // very large values, and the caller is not told.
        if (a[j][j] == 0)
            a[j][j] = 1e-7f;
        for (int i = j + 1; i < 4; ++i)
            a[i][j] /= a[j][j];
    }

    for (int c = 0; c < 4; ++c)
    {
        float x[4] = {0, 0, 0, 0};
        x[c] = 1;
        // Remembers the first nonzero entry, as the terms before it contribute nothing to the
        // forward substitution.
        int iFirst = -1;
        for (int i = 0; i < 4; ++i)
        {
            // Replays the row swaps of the split on the right-hand side, in the same order.
            int p = pivot[i];
            float f = x[p];
            x[p] = x[i];
            if (iFirst >= 0)
                for (int k = iFirst; k < i; ++k)
                    f -= a[i][k] * x[k];
            else if (f != 0)
                iFirst = i;
            x[i] = f;
        }
        for (int i = 3; i >= 0; --i)
        {
            float f = x[i];
            for (int k = i + 1; k < 4; ++k)
                f -= a[i][k] * x[k];
            x[i] = f / a[i][i];
        }
        for (int r = 0; r < 4; ++r)
            out[4 * r + c] = x[r];
    }
}

float KxExp(float x)
{
    return static_cast<float>(std::exp(static_cast<double>(x)));
}

float KxLog(float x)
{
    return static_cast<float>(std::log(static_cast<double>(x)));
}

float KxPower(float a, float b)
{
    // Zero has no logarithm, so it is answered first: the result is 0 for any exponent, 0
    // included. A negative base gives NaN.
    if (a == 0)
        return 0;
    return KxExp(KxLog(a) * b);
}

float KxGetInterpolationWeight(float fValue, float fStart, float fLength, int iCurve)
{
    // t is not clamped, and fLength must not be 0. Curves 5 and 6 work on e, which runs from -1 to
    // 1 and mirrors the curve about the middle.
    float t = (fValue - fStart) / fLength;
    float e = 2 * t - 1;
    switch (iCurve)
    {
    case 1:
        return KxExp(KxLog(t) * 0.5f);
    case 2:
        return KxExp(KxLog(t) * 0.3333f);
    case 3:
        return t * t;
    case 4:
        return t * t * t;
    case 5:
        // Steep in the middle: t = 0.375 gives e = -0.25 and a weight of 0.25.
        return e < 0 ? 0.5f - GMhSqrt(-e) * 0.5f : 0.5f + GMhSqrt(e) * 0.5f;
    case 6:
        // Flat in the middle: t = 0.25 gives e = -0.5 and a weight of 0.375.
        return e < 0 ? 0.5f - e * e * 0.5f : 0.5f + e * e * 0.5f;
    default:
        return t;
    }
}

int KxRandomInteger(int iMin, int iMax, int iPreferred)
{
    // A reversed range has no value to draw.
    if (iMax < iMin)
        return iMin;
    if (iMin <= iPreferred && iPreferred <= iMax)
    {
        // The preferred value wins unless the draw is a multiple of 4; the draw below can still
        // land on it.
        if (GUtRand() % 4 != 0)
            return iPreferred;
    }
    int n = GUtRand() % 20 + 1;
    // Computed in 64 bits because the span of the full int range doesn't fit an int. Only the last
    // draw of the loop counts; the others just move the generator on.
    long long iSpan = static_cast<long long>(iMax) - iMin + 1;
    long long e = 0;
    for (int i = 0; i < n; ++i)
        e = GUtRand() % iSpan;
    return static_cast<int>(iMin + e);
}

// Gives 1 for outside, 2 for wholly inside and 3 for the rest. Here 1 means outside, whereas in
// KxIsBoxInFrustum it means possibly visible.
int KxClassifyBoxInFrustum(const float* box, const float* m)
{
    bool bAllInside = false;
    if (CountInside(box, m, &bAllInside) < 0)
        return 1;
    return bAllInside ? 2 : 3;
}

int KxIsBoxInFrustum(const float* box, const float* m)
{
    bool bAllInside = false;
    return CountInside(box, m, &bAllInside) < 0 ? 0 : 1;
}

void KxTransformPoint(float* out, const float* p, const float* m)
{
    // The point is copied first, so out may be p. No w is computed, so a projection matrix gives
    // no usable result here.
    const float x = p[0], y = p[1], z = p[2];
    for (int c = 0; c < 3; ++c)
        out[c] = x * m[c] + y * m[4 + c] + z * m[8 + c] + m[12 + c];
}

void KxTransformPoint4x3(float* out, const float* p, const float* m)
{
    const float x = p[0], y = p[1], z = p[2];
    for (int c = 0; c < 3; ++c)
        out[c] = x * m[c] + y * m[3 + c] + z * m[6 + c] + m[9 + c];
}

// Keeps the full length and never snaps to zero, unlike KxCross; the overlap tests depend on that
// length.
void KxCrossVector3(float* out, const float* a, const float* b)
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

void KxAxisVector(float* out, int iCode, int iSize)
{
    // Codes 0 to 2 are +x, +y, +z and 3 to 5 their negatives: code 4 sets out[1] to -1. Any other
    // code leaves out untouched.
    if (iCode < 0 || iCode > 5)
        return;
    out[0] = out[1] = out[2] = 0.0f;
    out[iCode % 3] = iCode < 3 ? 1.0f : -1.0f;
    if (iSize == 4)
        out[3] = 1.0f;
}
