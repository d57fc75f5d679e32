#pragma once
// 3x4 and 4x4 matrices and the free matrix functions on float arrays of 9, 12 or 16 values.
// Row vectors: v' = v * M, so A * B applies A first, then B. The rows of the rotation part are the images
// of the X, Y and Z axes; the translation is the last row. Angles are degrees; rotations are right-handed.
#include "KLib/Math/GMhVector.h"

// Twelve floats in row order: U (0-2), V (3-5), W (6-8), Position (9-11). Default: unit.
class GMhM12
{
public:
    GMhM12() { Unit(); }
    GMhM12(const GMhM12& m);
    GMhM12(const float* pM);
    // Rows U (default V x W), V, W, Position (default 0), then OrientationNormalize.
    GMhM12(const float* pV, const float* pW, const float* pU = nullptr, const float* pP = nullptr);
    ~GMhM12() {}

    GMhM12& operator=(const GMhM12& m);

    void Zero();
    void Unit();
    void Dump(float* pOut) const;
    // Rows (U, 0), (V, 0), (W, 0), (Position, 1).
    void Dump2M16(float* pOut) const;

    // No range check.
    float& operator[](int i) { return m_f[i]; }
    float operator[](int i) const { return m_f[i]; }
    operator float*() { return m_f; }
    operator const float*() const { return m_f; }

    const float* U() const { return m_f; }
    const float* V() const { return m_f + 3; }
    const float* W() const { return m_f + 6; }
    const float* Position() const { return m_f + 9; }

    GMhM12 operator+(const GMhM12& m) const { return *this + m.m_f; }
    GMhM12 operator+(const float* pM) const;
    GMhM12 operator-(const GMhM12& m) const { return *this - m.m_f; }
    GMhM12 operator-(const float* pM) const;
    // Without it, a plain float* would also match pointer subtraction through the conversion.
    GMhM12 operator-(float* pM) const { return *this - static_cast<const float*>(pM); }
    GMhM12& operator+=(const GMhM12& m) { return *this += m.m_f; }
    GMhM12& operator+=(const float* pM);
    GMhM12& operator-=(const GMhM12& m) { return *this -= m.m_f; }
    GMhM12& operator-=(const float* pM);
    GMhM12 operator*(const GMhM12& m) const;
    GMhM12& operator*=(const GMhM12& m) { return *this *= m.m_f; }
    GMhM12& operator*=(const float* pM);
    // All twelve values, the position included.
    GMhM12 operator*(float f) const;
    GMhM12 operator/(float f) const;
    GMhM12 operator*=(float f);
    GMhM12 operator/=(float f);

    // Normalises U, V and W; a row of exact zeros resets the whole matrix to unit.
    void OrientationNormalize();
    // 1 when the squared lengths of U, V and W all lie in [0.9, 1.1].
    int IsUnitOrientation() const;
    GMhM12 Inverse() const;

    // Overwrite with a rotation, Position 0.
    void FillRotateX(float fDegrees);
    void FillRotateY(float fDegrees);
    void FillRotateZ(float fDegrees);
    // this = this * R: about the parent's axes; the position turns too.
    void RotateX(float fDegrees);
    void RotateY(float fDegrees);
    void RotateZ(float fDegrees);
    // this = R * this on the rotation part: about the matrix's own axes; the position stays.
    void RotateLX(float fDegrees);
    void RotateLY(float fDegrees);
    void RotateLZ(float fDegrees);

private:
    float m_f[12];
};

// Sixteen floats, index = 4 * row + column. Points are (x, y, z, 1) * M without a division by w.
// Default: unit.
class GMhM16
{
public:
    GMhM16() { Unit(); }
    GMhM16(const GMhM16& m);
    GMhM16(const float* pM);
    ~GMhM16() {}

    GMhM16& operator=(const GMhM16& m);

    void Zero();
    void Unit();
    void Dump(float* pOut) const;

    float& operator[](int i) { return m_f[i]; }
    float operator[](int i) const { return m_f[i]; }
    operator float*() { return m_f; }
    operator const float*() const { return m_f; }

    const float* U() const { return m_f; }
    const float* V() const { return m_f + 4; }
    const float* W() const { return m_f + 8; }
    const float* Position() const { return m_f + 12; }

    GMhM16 operator+(const GMhM16& m) const { return *this + m.m_f; }
    GMhM16 operator+(const float* pM) const;
    GMhM16 operator-(const GMhM16& m) const { return *this - m.m_f; }
    GMhM16 operator-(const float* pM) const;
    GMhM16 operator-(float* pM) const { return *this - static_cast<const float*>(pM); }
    GMhM16& operator+=(const GMhM16& m) { return *this += m.m_f; }
    GMhM16& operator+=(const float* pM);
    GMhM16& operator-=(const GMhM16& m) { return *this -= m.m_f; }
    GMhM16& operator-=(const float* pM);
    GMhM16 operator*(const GMhM16& m) const;
    GMhM16& operator*=(const GMhM16& m) { return *this *= m.m_f; }
    GMhM16& operator*=(const float* pM);
    GMhM16 operator*(float f) const;
    GMhM16 operator/(float f) const;
    GMhM16 operator*=(float f);
    GMhM16 operator/=(float f);

    // Normalises the first three values of rows 0, 1 and 2; nothing else.
    void OrientationNormalize();
    int IsUnitOrientation() const;
    GMhM16 Inverse() const;

    void FillRotateX(float fDegrees);
    void FillRotateY(float fDegrees);
    void FillRotateZ(float fDegrees);
    // Return this * R; the object itself is unchanged.
    GMhM16 RotateX(float fDegrees) const;
    GMhM16 RotateY(float fDegrees) const;
    GMhM16 RotateZ(float fDegrees) const;

private:
    float m_f[16];
};

void GMtM12MakeUnit(float* m);
void GMtM12Assign(float* dst, const float* src);
void GMtM12AssignM16(float* dst, const float* src);
// out = a * b; out may be a or b.
void GMtM12Multiply(float* out, const float* a, const float* b);
void GMtM12RotateX(float* m, float fDegrees);
void GMtM12RotateY(float* m, float fDegrees);
void GMtM12RotateZ(float* m, float fDegrees);
void GMtM12MakeRotateX(float* m, float fDegrees);
void GMtM12MakeRotateY(float* m, float fDegrees);
void GMtM12MakeRotateZ(float* m, float fDegrees);
void GMtM12MakeInverse(float* dest, const float* m);
// Rotation by fDegrees about the line through point along axis (right-hand rule about axis).
void GMtM12MakeArbitraryRotate(float* m, const float* point, const float* axis, float fDegrees);
// Frame whose second column is the unit y (z the reference for the others); maps world points into the
// frame at pos. A y shorter than GMH_ERROR gives unit.
void GMtM12MakeTransformationYZ(float* m, const float* pos, const float* y, const float* z);
// Placement: local -Y along dir (null: (0, 0, -1)), turned about local Y by up (may be null), then the
// world axes scaled by scale, then moved to pos.
void GMtMakeMatrix(float* out, const float* pos, const float* dir, const float* up, const float* scale);

void GMtM16MakeUnit(float* m);
void GMtM16Assign(float* dst, const float* src);
void GMtM16AssignM12(float* dst, const float* src);
// out = a * b; out may be a or b.
void GMtM16Multiply(float* out, const float* a, const float* b);
void GMtM16MakeRotateX(float* m, float fDegrees);
void GMtM16MakeRotateY(float* m, float fDegrees);
void GMtM16MakeRotateZ(float* m, float fDegrees);
void GMtM16MakeInverse(float* dest, const float* m);
void GMtM16MakeInverseM12(float* dest, const float* m);
void GMtM16MakeArbitraryRotate(float* m, const float* point, const float* axis, float fDegrees);
// Crout's decomposition in place with implicit partial pivoting; n at most 16. A singular matrix gets
// the pivot 1e-7; a row of zeros is a broken invariant.
void GMtM16LUDecomposition(float* a, int* index, float* parity, int n = 4);
// Solves for the right-hand side b in place with a decomposed matrix.
void GMhM16LUBackSubstitute(const float* m, const int* index, float* b, int dim = 4);

// out = v * m (direction).
void GMtV3MultiplyM9(float* out, const float* v, const float* m);
// out = v * m + Position (point).
void GMtV3MultiplyM12(float* out, const float* v, const float* m);
// out.xyz = x * U + y * V + z * W + w * Position; out.w = v.w.
void GMtV4MultiplyM12(float* out, const float* v, const float* m);
// (x, y, z, 1) * m without a division by w.
void GMtV3MultiplyM16(float* out, const float* v, const float* m);
