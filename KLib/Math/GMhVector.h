#pragma once
// Three-float vectors and the free vector functions on plain float arrays (three floats in 3D, two in 2D).
// Angles are degrees.
#include "KLib/Math/GMhScalar.h"

class GMhM12;

// Exactly three floats x, y, z: the storage doubles as a float[3].
class GMhVector
{
public:
    GMhVector() : x(0), y(0), z(0) {}
    GMhVector(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}
    GMhVector(const float* pV) : x(pV[0]), y(pV[1]), z(pV[2]) {}
    GMhVector(const GMhVector& v) : x(v[0]), y(v[1]), z(v[2]) {}
    ~GMhVector() {}

    GMhVector& operator=(const GMhVector& v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }

    // No range check.
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    void Zero() { x = y = z = 0; }
    // 1 only for exact zeros (-0 included).
    int IfZero() const { return x == 0 && y == 0 && z == 0; }
    void Negate()
    {
        x = -x;
        y = -y;
        z = -z;
    }
    GMhVector Negation() const { return GMhVector(-x, -y, -z); }
    float Length() const;
    float SquareOfLength() const { return x * x + y * y + z * z; }
    // fLen 0 means the vector's own length; a zero vector is a broken invariant; below GMH_ERROR the
    // vector stays as it is.
    void Normalize(float fLen = 0);
    float Dot(const GMhVector& v) const { return x * v.x + y * v.y + z * v.z; }
    GMhVector Cross(const GMhVector& v) const;
    float Angle(const GMhVector& v) const;
    void Dump(float* pOut) const
    {
        pOut[0] = x;
        pOut[1] = y;
        pOut[2] = z;
    }

    GMhVector operator+(const GMhVector& v) const { return GMhVector(x + v.x, y + v.y, z + v.z); }
    GMhVector operator+(const float* v) const { return GMhVector(x + v[0], y + v[1], z + v[2]); }
    GMhVector operator-(const GMhVector& v) const { return GMhVector(x - v.x, y - v.y, z - v.z); }
    GMhVector operator-(const float* v) const { return GMhVector(x - v[0], y - v[1], z - v[2]); }
    // Without it, a plain float* would also match pointer subtraction through the conversion.
    GMhVector operator-(float* v) const { return *this - static_cast<const float*>(v); }
    GMhVector& operator+=(const GMhVector& v) { return *this += static_cast<const float*>(v); }
    GMhVector& operator+=(const float* v)
    {
        x += v[0];
        y += v[1];
        z += v[2];
        return *this;
    }
    GMhVector& operator-=(const GMhVector& v) { return *this -= static_cast<const float*>(v); }
    GMhVector& operator-=(const float* v)
    {
        x -= v[0];
        y -= v[1];
        z -= v[2];
        return *this;
    }
    GMhVector operator*(float f) const { return GMhVector(x * f, y * f, z * f); }
    GMhVector operator/(float f) const;
    GMhVector operator*=(float f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    GMhVector operator/=(float f);

    // Direction: times the 3x3 part. Point: times the whole 3x4 matrix (its position added).
    GMhVector V3Multiply(const GMhM12& m) const;
    GMhVector V4Multiply(const GMhM12& m) const;

    float x, y, z;
};

void GVtZero(float* v);
void GVtAssign(float* dst, const float* src);
void GVtAdd(float* out, const float* a, const float* b);
void GVtSub(float* out, const float* a, const float* b);
float GVtDot(const float* a, const float* b);
// out may be a or b.
void GVtCross(float* out, const float* a, const float* b);
void GVtCrossN(float* out, const float* a, const float* b);
// N(c - b) x N(a - b); out itself is not normalised.
void GVtCross3P(float* out, const float* a, const float* b, const float* c);
float GVtLength(const float* v);
float GVtLengthSqr(const float* v);
// len 0 means the vector's own length; scales by 1/len only when len > GMH_ERROR, else leaves v alone.
void GVtNormalize(float* v, float len = 0);
float GVtLength2D(const float* v);
float GVtLength2DSqr(const float* v);
// A zero vector is a broken invariant; no lower threshold.
void GVtNormalize2D(float* v);
float GMhDistance(const float* a, const float* b);
float GMhDistanceSqr(const float* a, const float* b);
float GMh2DDistance(const float* a, const float* b);
float GMh2DDistanceSqr(const float* a, const float* b);
// 0..180.
float GVtAngle(const float* a, const float* b);
// The unsigned angle, negated when (a x b) . ref < 0.
float GVtSAngle(const float* a, const float* b, const float* ref);
// 0..180.
float GVt2DAngle(const float* a, const float* b);
// From a to b, -180..180; positive when b lies counter-clockwise of a (x right, y up).
float GVt2DSAngle(const float* a, const float* b);
// Unit vector of vect turned about ref by angle (right-hand rule). With vect parallel to ref, out is not
// written.
void GVtRotate(float* out, const float* vect, const float* ref, float angle);
// Unit vector of vect turned about the world X, Y or Z axis.
void GVtRotateXAxis(float* out, const float* vect, float angle);
void GVtRotateYAxis(float* out, const float* vect, float angle);
void GVtRotateZAxis(float* out, const float* vect, float angle);
