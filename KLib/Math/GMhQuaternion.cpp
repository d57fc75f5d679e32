/*
 * Implements the quaternion product, normalising, conversion to and from a matrix's rotation part,
 * and spherical interpolation. Several functions pass &x as a three-float vector, so x, y and z
 * must stay adjacent and in that order. Slerp finds the angle and its sine, then leaves the
 * blending to SlerpEx.
 */
#include "KLib/Math/GMhQuaternion.h"

#include "KLib/Utility/GUtAssert.h"

#include <cmath>

void GMhQuaternion::Normalize()
{
    GMhQuatNormalize(&x, s);
}

float GMhQuaternion::Length() const
{
    return GMhSqrt(SquareOfLength());
}

GMhQuaternion GMhQuaternion::operator*(const float* q) const
{
    // q is scalar first, so its vector part starts at q + 1. The cross product is the one term
    // that changes sign when the factors are swapped, so their order matters.
    const float* vb = q + 1;
    float sb = q[0];
    float c[3];
    GVtCross(c, &x, vb);
    return GMhQuaternion(s * sb - GVtDot(&x, vb), c[0] + s * vb[0] + sb * x, c[1] + s * vb[1] + sb * y,
                         c[2] + s * vb[2] + sb * z);
}

GMhQuaternion GMhQuaternion::operator/(float f) const
{
    GUT_ASSERT(f != 0.0f);
    return GMhQuaternion(s / f, x / f, y / f, z / f);
}

GMhQuaternion& GMhQuaternion::operator/=(float f)
{
    GUT_ASSERT(f != 0.0f);
    s /= f;
    x /= f;
    y /= f;
    z /= f;
    return *this;
}

void GMhQuaternion::ConvertToM12(GMhM12& m) const
{
    GMhQuatToM9(m, &x, s);
}

void GMhQuaternion::ConvertFromM12(const GMhM12& m)
{
    // For a unit quaternion the trace plus 1 equals 4 * s * s. A quarter turn about Z written by
    // GMhQuatToM9 gives fT = 2, so s = 0.7071, k = 2.828 and z = (-1 - 1) / k = -0.7071.
    float fT = m[0] + m[4] + m[8] + 1;
    if (fT >= GMH_ERROR)
    {
        s = GMhSqrt(fT) / 2;
        float k = 4 * s;
        x = (m[7] - m[5]) / k;
        y = (m[2] - m[6]) / k;
        z = (m[3] - m[1]) / k;
        return;
    }
    // Near a half turn the trace form divides by almost zero: start from the largest diagonal instead,
    // with the same sign convention as above.
    float fX, fY, fZ, fS;
    // The largest diagonal marks the largest of x, y and z, which keeps k well away from zero. A
    // half turn about X has the diagonal (1, -1, -1): fX = 1, k = 4, and the result is (0, -1, 0,
    // 0).
    if (m[0] >= m[4] && m[0] >= m[8])
    {
        fX = GMhSqrt(1 + m[0] - m[4] - m[8]) / 2;
        float k = 4 * fX;
        fY = (m[1] + m[3]) / k;
        fZ = (m[2] + m[6]) / k;
        fS = (m[5] - m[7]) / k;
    }
    else if (m[4] >= m[8])
    {
        fY = GMhSqrt(1 - m[0] + m[4] - m[8]) / 2;
        float k = 4 * fY;
        fX = (m[1] + m[3]) / k;
        fZ = (m[5] + m[7]) / k;
        fS = (m[6] - m[2]) / k;
    }
    else
    {
        fZ = GMhSqrt(1 - m[0] - m[4] + m[8]) / 2;
        float k = 4 * fZ;
        fX = (m[2] + m[6]) / k;
        fY = (m[5] + m[7]) / k;
        fS = (m[1] - m[3]) / k;
    }
    s = fS;
    x = -fX;
    y = -fY;
    z = -fZ;
}

GMhQuaternion GMhQuaternion::Slerp(const GMhQuaternion& a, const GMhQuaternion& b, float u)
{
    float c = a.Dot(b);
    float angle = 0, sinAngle = 0;
    if (c < 0)
    {
        // Within GMH_ERROR of -1 (or of 1 below) the angle and sine stay 0, which selects the
        // linear blend in SlerpEx. It also keeps a value rounded just past 1 from the unclamped
        // arc cosine.
        if (!(GMhAbs(c + 1) < GMH_ERROR))
        {
            angle = GMhACosR(-c);
            sinAngle = GMhSinR(angle);
        }
    }
    else if (!(GMhAbs(c - 1) < GMH_ERROR))
    {
        angle = GMhACosR(c);
        sinAngle = GMhSinR(angle);
    }
    return SlerpEx(a, b, u, c, angle, sinAngle);
}

GMhQuaternion GMhQuaternion::SlerpEx(const GMhQuaternion& a, const GMhQuaternion& b, float u, float cosAngle,
                                     float angle, float sinAngle)
{
    GUT_ASSERT(u >= 0.0f && u <= 1.0f);
    float k1, k2;
    if (sinAngle != 0)
    {
        // Halfway along an angle of 90 degrees both weights are sin(45) / 1 = 0.7071.
        k1 = GMhSinR((1 - u) * angle) / sinAngle;
        k2 = GMhSinR(u * angle) / sinAngle;
    }
    else
    {
        k1 = 1 - u;
        k2 = u;
    }
    // q and -q are the same rotation, so negating a takes the shorter arc. At u = 0 the result is
    // then -a.
    if (cosAngle < 0)
        return (-a) * k1 + b * k2;
    return a * k1 + b * k2;
}

void GMhQuatToM9(float* m, const float* v, float s)
{
    float x = v[0], y = v[1], z = v[2];
    float x2 = x + x, y2 = y + y, z2 = z + z;
    float xx = x * x2, xy = x * y2, xz = x * z2;
    float yy = y * y2, yz = y * z2, zz = z * z2;
    float sx = s * x2, sy = s * y2, sz = s * z2;
    m[0] = 1 - (yy + zz);
    m[1] = xy + sz;
    m[2] = xz - sy;
    m[3] = xy - sz;
    m[4] = 1 - (xx + zz);
    m[5] = yz + sx;
    m[6] = xz + sy;
    m[7] = yz - sx;
    m[8] = 1 - (xx + yy);
}

void GMhQuatNormalize(float* v, float& s)
{
    float fSquare = v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + s * s;
    GUT_ASSERT(fSquare!=0.0f);
    float k = 1.0f / GMhSqrt(fSquare);
    v[0] *= k;
    v[1] *= k;
    v[2] *= k;
    s *= k;
}
