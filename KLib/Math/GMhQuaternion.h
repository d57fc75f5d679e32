#pragma once
// Quaternions, scalar first: (s, x, y, z). A unit (cos(t/2), sin(t/2) a) is the right-handed turn by t
// about the unit axis a. The product a * b applies b first, then a.
#include "KLib/Math/GMhMatrix.h"

class GMhQuaternion
{
public:
    GMhQuaternion() : s(1), x(0), y(0), z(0) {}
    GMhQuaternion(float fS, float fX, float fY, float fZ) : s(fS), x(fX), y(fY), z(fZ) {}
    GMhQuaternion(float fS, const float* pV) : s(fS), x(pV[0]), y(pV[1]), z(pV[2]) {}
    GMhQuaternion(float fS, GMhVector v) : s(fS), x(v.x), y(v.y), z(v.z) {}
    GMhQuaternion(const float* pQ) : s(pQ[0]), x(pQ[1]), y(pQ[2]), z(pQ[3]) {}
    GMhQuaternion(const GMhQuaternion& q) = default;
    ~GMhQuaternion() {}

    GMhQuaternion& operator=(const GMhQuaternion& q) = default;

    // s, x, y, z; no range check.
    float operator[](int i) const { return (&s)[i]; }
    float S() const { return s; }
    float* V() { return &x; }
    const float* V() const { return &x; }

    int IsZero() const { return s == 0 && x == 0 && y == 0 && z == 0; }
    void Zero() { s = x = y = z = 0; }
    int IsUnit() const { return s == 1 && x == 0 && y == 0 && z == 0; }
    void Unit()
    {
        s = 1;
        x = y = z = 0;
    }
    void Normalize();
    float Length() const;
    float SquareOfLength() const { return s * s + x * x + y * y + z * z; }
    float Dot(const GMhQuaternion& q) const { return s * q.s + x * q.x + y * q.y + z * q.z; }
    void Dump(float* pOut) const
    {
        pOut[0] = s;
        pOut[1] = x;
        pOut[2] = y;
        pOut[3] = z;
    }
    void Conjugate()
    {
        x = -x;
        y = -y;
        z = -z;
    }
    GMhQuaternion Conjugation() const { return GMhQuaternion(s, -x, -y, -z); }

    GMhQuaternion operator+(const GMhQuaternion& q) const { return *this + &q.s; }
    GMhQuaternion operator+(const float* q) const { return GMhQuaternion(s + q[0], x + q[1], y + q[2], z + q[3]); }
    GMhQuaternion operator-(const GMhQuaternion& q) const { return *this - &q.s; }
    GMhQuaternion operator-(const float* q) const { return GMhQuaternion(s - q[0], x - q[1], y - q[2], z - q[3]); }
    GMhQuaternion& operator+=(const GMhQuaternion& q) { return *this = *this + q; }
    GMhQuaternion& operator+=(const float* q) { return *this = *this + q; }
    GMhQuaternion& operator-=(const GMhQuaternion& q) { return *this = *this - q; }
    GMhQuaternion& operator-=(const float* q) { return *this = *this - q; }
    GMhQuaternion operator*(const GMhQuaternion& q) const { return *this * &q.s; }
    GMhQuaternion operator*(const float* q) const;
    GMhQuaternion operator*(float f) const { return GMhQuaternion(s * f, x * f, y * f, z * f); }
    GMhQuaternion operator/(float f) const;
    GMhQuaternion& operator*=(const GMhQuaternion& q) { return *this = *this * q; }
    GMhQuaternion& operator*=(const float* q) { return *this = *this * q; }
    GMhQuaternion operator*=(float f) { return *this = *this * f; }
    GMhQuaternion& operator/=(float f);
    GMhQuaternion operator-() const { return GMhQuaternion(-s, -x, -y, -z); }

    // Writes values 0-8 of m; its Position is not touched.
    void ConvertToM12(GMhM12& m) const;
    // Sets this from m's rotation part; of a matrix written by ConvertToM12 of a unit (s, v), s > 0,
    // this gives (s, -v).
    void ConvertFromM12(const GMhM12& m);

    // u in [0, 1]; the shorter way round; the result is not normalised.
    static GMhQuaternion Slerp(const GMhQuaternion& a, const GMhQuaternion& b, float u);
    // angle in radians with its sine; cosAngle is used only for its sign.
    static GMhQuaternion SlerpEx(const GMhQuaternion& a, const GMhQuaternion& b, float u, float cosAngle,
                                 float angle, float sinAngle);

    float s, x, y, z;
};

// Rotation matrix of (s, v); the input need not be normalised.
void GMhQuatToM9(float* m, const float* v, float s);
// Scales (s, v) to unit length; all zeros is a broken invariant.
void GMhQuatNormalize(float* v, float& s);
