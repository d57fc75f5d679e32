/*
 * Vector arithmetic on GMhVector and on plain float arrays, from lengths and products up to angles
 * and rotations. The class methods mostly pass through to the array functions or to the matrix
 * functions. Angles go in and come out in degrees, and the rotations build a temporary GMhM12 and
 * read the turned vector from it. Functions named 2D use the first two values and ignore the
 * third.
 */
#include "KLib/Math/GMhVector.h"

#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtAssert.h"

#include <cmath>

float GMhVector::Length() const
{
    return GMhSqrt(x * x + y * y + z * z);
}

void GMhVector::Normalize(float fLen)
{
    // A length of 0 asks for the real one to be computed; a caller that already knows it can pass
    // it and save the root.
    if (fLen == 0)
        fLen = Length();
    GUT_ASSERT(fLen!=0.0f);
    // A vector no longer than GMH_ERROR keeps its values instead of being blown up by a tiny
    // divisor.
    if (fLen > GMH_ERROR)
    {
        x /= fLen;
        y /= fLen;
        z /= fLen;
    }
}

GMhVector GMhVector::Cross(const GMhVector& v) const
{
    GMhVector r;
    GVtCross(r, *this, v);
    return r;
}

float GMhVector::Angle(const GMhVector& v) const
{
    return GVtAngle(*this, v);
}

GMhVector GMhVector::operator/(float f) const
{
    GUT_ASSERT(f!=0.0f);
    return GMhVector(x / f, y / f, z / f);
}

GMhVector GMhVector::operator/=(float f)
{
    GUT_ASSERT(f!=0.0f);
    x /= f;
    y /= f;
    z /= f;
    return *this;
}

GMhVector GMhVector::V3Multiply(const GMhM12& m) const
{
    GMhVector r;
    GMtV3MultiplyM9(r, *this, m);
    return r;
}

GMhVector GMhVector::V4Multiply(const GMhM12& m) const
{
    GMhVector r;
    GMtV3MultiplyM12(r, *this, m);
    return r;
}

void GVtZero(float* v)
{
    v[0] = v[1] = v[2] = 0;
}

void GVtAssign(float* dst, const float* src)
{
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}

void GVtAdd(float* out, const float* a, const float* b)
{
    // Each result depends on the same index of the inputs alone, so out may be a or b.
    out[0] = a[0] + b[0];
    out[1] = a[1] + b[1];
    out[2] = a[2] + b[2];
}

void GVtSub(float* out, const float* a, const float* b)
{
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}

float GVtDot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void GVtCross(float* out, const float* a, const float* b)
{
    // Into a temporary first, so out may be a or b.
    float r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    GVtAssign(out, r);
}

void GVtCrossN(float* out, const float* a, const float* b)
{
    // For nearly parallel inputs the product can be too short for GVtNormalize to scale, so out is
    // then not of unit length.
    GVtCross(out, a, b);
    GVtNormalize(out);
}

void GVtCross3P(float* out, const float* a, const float* b, const float* c)
{
    // Both edges start at b, and the result is perpendicular to the triangle with the sine of the
    // angle at b as its length. For a = (1, 0, 0), b = (0, 0, 0), c = (0, 1, 0) it is (0, 0, -1).
    float cb[3], ab[3];
    GVtSub(cb, c, b);
    GVtSub(ab, a, b);
    GVtNormalize(cb);
    GVtNormalize(ab);
    GVtCross(out, cb, ab);
}

float GVtLength(const float* v)
{
    return GMhSqrt(GVtLengthSqr(v));
}

float GVtLengthSqr(const float* v)
{
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

void GVtNormalize(float* v, float len)
{
    if (len == 0)
        len = GVtLength(v);
    // There is no assertion here: a zero vector simply stays zero.
    if (len > GMH_ERROR)
    {
        float f = 1.0f / len;
        v[0] *= f;
        v[1] *= f;
        v[2] *= f;
    }
}

float GVtLength2D(const float* v)
{
    return GMhSqrt(GVtLength2DSqr(v));
}

float GVtLength2DSqr(const float* v)
{
    return v[0] * v[0] + v[1] * v[1];
}

void GVtNormalize2D(float* v)
{
    float fLen = GVtLength2D(v);
    GUT_ASSERT(fLen != 0.0f);
    v[0] /= fLen;
    v[1] /= fLen;
}

float GMhDistance(const float* a, const float* b)
{
    return GMhSqrt(GMhDistanceSqr(a, b));
}

float GMhDistanceSqr(const float* a, const float* b)
{
    float dx = a[0] - b[0];
    float dy = a[1] - b[1];
    float dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

float GMh2DDistance(const float* a, const float* b)
{
    return GMhSqrt(GMh2DDistanceSqr(a, b));
}

float GMh2DDistanceSqr(const float* a, const float* b)
{
    float dx = a[0] - b[0];
    float dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

float GVtAngle(const float* a, const float* b)
{
    float f = GVtLength(a) * GVtLength(b);
    GUT_ASSERT(f!=0.0f);
    // GMhACos clamps its argument, so a quotient rounded just past 1 still gives 0 degrees.
    return GMhACos(GVtDot(a, b) / f);
}

float GVtSAngle(const float* a, const float* b, const float* ref)
{
    float fAngle = GVtAngle(a, b);
    float n[3];
    GVtCross(n, a, b);
    // The angle is negative when the turn from a to b runs clockwise seen from the tip of ref. A
    // dot product of exactly 0 keeps it positive.
    if (GVtDot(n, ref) < 0)
        fAngle = -fAngle;
    return fAngle;
}

namespace
{
// Difference of two polar angles wrapped into [-pi, pi], in degrees.
float WrapToDegrees(double d)
{
    // Two polar angles differ by at most a full turn, so one correction is enough. For 170 and
    // -170 degrees the difference 340 becomes -20.
    if (d > GMH_PI)
        d -= GMH_DPI;
    if (d < -GMH_PI)
        d += GMH_DPI;
    return static_cast<float>(d * 180.0 / GMH_PI);
}
} // namespace

float GVt2DAngle(const float* a, const float* b)
{
    double dA = GMhATan2R(a[1], a[0]);
    double dB = GMhATan2R(b[1], b[0]);
    return std::fabs(WrapToDegrees(dA - dB));
}

float GVt2DSAngle(const float* a, const float* b)
{
    double dA = GMhATan2R(a[1], a[0]);
    double dB = GMhATan2R(b[1], b[0]);
    // Positive when b lies counterclockwise of a, hence b minus a.
    return WrapToDegrees(dB - dA);
}

void GVtRotate(float* out, const float* vect, const float* ref, float angle)
{
    GUT_ASSERT(vect[0] != 0.0f || vect[1] != 0.0f || vect[2] != 0.0f);
    GUT_ASSERT(vect[0] != ref[0] || vect[1] != ref[1] || vect[2] != ref[2]);
    GUT_ASSERT(ref[0] != 0.0f || ref[1] != 0.0f || ref[2] != 0.0f);
    float p[3];
    // Turns vect about ref by angle and writes a unit vector. p is perpendicular to both; when
    // they are parallel it is zero and out is not written.
    GVtCross(p, vect, ref);
    if (p[0] == 0 && p[1] == 0 && p[2] == 0)
        return;
    float a[3];
    // a is the part of vect perpendicular to ref, up to scale, and s is how far vect leans from it
    // towards ref.
    GVtCross(a, ref, p);
    float s = GVtSAngle(a, vect, p);
    // The rows become V = a, W = ref and U = p. Turning about W first swings a and p round ref;
    // turning about the new U then restores the lean, so the order matters. For vect (1, 0, 1),
    // ref (0, 0, 1) and angle 90, s is 45 and V goes from (1, 0, 0) to (0, 1, 0) to (0, 0.707,
    // 0.707).
    GMhM12 frame(a, ref, p);
    frame.RotateLZ(angle);
    frame.RotateLX(s);
    GVtAssign(out, frame.V());
}

namespace
{
void RotateAboutWorldAxis(float* out, const float* vect, const GMhM12& m)
{
    GUT_ASSERT(vect[0] != 0.0f || vect[1] != 0.0f || vect[2] != 0.0f);
    // The callers turn a unit matrix, so its position is zero and the point form adds nothing. The
    // length of vect is not kept.
    GMtV3MultiplyM12(out, vect, m);
    GVtNormalize(out);
}
} // namespace

void GVtRotateXAxis(float* out, const float* vect, float angle)
{
    GMhM12 m;
    m.RotateX(angle);
    RotateAboutWorldAxis(out, vect, m);
}

void GVtRotateYAxis(float* out, const float* vect, float angle)
{
    GMhM12 m;
    m.RotateY(angle);
    RotateAboutWorldAxis(out, vect, m);
}

void GVtRotateZAxis(float* out, const float* vect, float angle)
{
    GMhM12 m;
    m.RotateZ(angle);
    RotateAboutWorldAxis(out, vect, m);
}
