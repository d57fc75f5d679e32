/*
 * Builds, combines, inverts and applies 3x4 and 4x4 matrices stored row by row, with vectors as
 * rows on the left: in a product a * b, a acts first. The first three rows hold the axes U, V, W
 * and the fourth the position; the 3x4 form leaves out the fourth column, taken as 0, 0, 0, 1. The
 * two classes are thin wrappers, and most of their work is done by the free functions and the
 * local helpers. Inverses of both sizes go through one 4x4 LU decomposition followed by a back
 * substitution for each column.
 */
#include "KLib/Math/GMhMatrix.h"

#include "KLib/Utility/GUtAssert.h"

#include <cmath>
#include <cstring>

namespace
{
// Writes the rotation rows of the table into a 3x4 (stride 3) or 4x4 (stride 4) array.
void FillRotation(float* m, int iStride, char cAxis, float fDegrees)
{
    float c = GMhCos(fDegrees);
    float s = GMhSin(fDegrees);
    float r[9];
    // A positive angle turns X to Y about Z, Y to Z about X, and Z to X about Y. With 90 degrees
    // about Z, c = 0 and s = 1, so the row vector (1, 0, 0) becomes (0, 1, 0). A letter other than
    // X or Y means Z.
    switch (cAxis)
    {
    case 'X':
    {
        const float t[9] = {1, 0, 0, 0, c, s, 0, -s, c};
        std::memcpy(r, t, sizeof(r));
        break;
    }
    case 'Y':
    {
        const float t[9] = {c, 0, -s, 0, 1, 0, s, 0, c};
        std::memcpy(r, t, sizeof(r));
        break;
    }
    default:
    {
        const float t[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
        std::memcpy(r, t, sizeof(r));
        break;
    }
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[iStride * i + j] = r[3 * i + j];
    // The position is cleared too, so earlier contents of m do not survive.
    if (iStride == 3)
    {
        m[9] = m[10] = m[11] = 0;
    }
    else
    {
        m[3] = m[7] = m[11] = 0;
        m[12] = m[13] = m[14] = 0;
        m[15] = 1;
    }
}

// Turns the first three values of iRows rows (stride apart) as row vectors about a parent axis.
void RotateRows(float* m, int iStride, int iRows, char cAxis, float fDegrees)
{
    float c = GMhCos(fDegrees);
    float s = GMhSin(fDegrees);
    for (int i = 0; i < iRows; ++i)
    {
        float* r = m + iStride * i;
        // Copies of the old values, because each new component needs two of them. The result
        // equals m times the rotation matrix; with four rows the position swings about the parent
        // origin as well.
        float x = r[0], y = r[1], z = r[2];
        switch (cAxis)
        {
        case 'X':
            r[1] = y * c - z * s;
            r[2] = y * s + z * c;
            break;
        case 'Y':
            r[0] = x * c + z * s;
            r[2] = -x * s + z * c;
            break;
        default:
            r[0] = x * c - y * s;
            r[1] = x * s + y * c;
            break;
        }
    }
}

// A' = c * A + s * B, B' = -s * A + c * B for two rows of three.
void TurnRowPair(float* a, float* b, float c, float s)
{
    // Both old values are read before either row is written. Mixing whole rows rotates about the
    // matrix's own axis, since it multiplies the rotation from the left.
    for (int j = 0; j < 3; ++j)
    {
        float fA = a[j], fB = b[j];
        a[j] = c * fA + s * fB;
        b[j] = -s * fA + c * fB;
    }
}

bool IsZeroRow(const float* r)
{
    return r[0] == 0 && r[1] == 0 && r[2] == 0;
}

// The limits apply to the squared length, so lengths from about 0.95 to 1.05 pass.
bool IsUnitRow(const float* r)
{
    float f = GVtLengthSqr(r);
    return f >= 0.9f && f <= 1.1f;
}

// Inverts the 4x4 a (destroyed) into the columns of a 4x4 or, with iStride 3, a 3x4 result.
void InvertDecomposed(float* out, float* a, int iStride)
{
    int index[4];
    float parity;
    // a now holds both factors, and index the row swaps that each solve below must repeat.
    GMtM16LUDecomposition(a, index, &parity, 4);
    for (int i = 0; i < 4; ++i)
    {
        float b[4] = {0, 0, 0, 0};
        // Solving for the i-th unit vector gives the i-th column of the inverse, hence the writes
        // at a fixed column offset i. The 3x4 result drops column 3, which is 0, 0, 0, 1 for the
        // inverse of an affine matrix.
        b[i] = 1;
        GMhM16LUBackSubstitute(a, index, b, 4);
        if (iStride == 4)
        {
            for (int s = 0; s < 4; ++s)
                out[4 * s + i] = b[s];
        }
        else if (i < 3)
        {
            for (int s = 0; s < 4; ++s)
                out[3 * s + i] = b[s];
        }
    }
}

void MakeDiagonal(float* m, float a, float b, float c)
{
    GMtM16MakeUnit(m);
    m[0] = a;
    m[5] = b;
    m[10] = c;
}
} // namespace

// ---- GMhM12 ----

GMhM12::GMhM12(const GMhM12& m)
{
    std::memcpy(m_f, m.m_f, sizeof(m_f));
}

GMhM12::GMhM12(const float* pM)
{
    std::memcpy(m_f, pM, sizeof(m_f));
}

// The arguments come as V, W, U, P but are stored as U, V, W, P. Without pU, U is V x W, which
// completes a right-handed set of axes.
GMhM12::GMhM12(const float* pV, const float* pW, const float* pU, const float* pP)
{
    if (pU)
        GVtAssign(m_f, pU);
    else
        GVtCross(m_f, pV, pW);
    GVtAssign(m_f + 3, pV);
    GVtAssign(m_f + 6, pW);
    if (pP)
        GVtAssign(m_f + 9, pP);
    else
        GVtZero(m_f + 9);
    // Must come last: if a row is zero, for instance U from parallel V and W, the whole matrix
    // becomes unit and the given position is lost.
    OrientationNormalize();
}

GMhM12& GMhM12::operator=(const GMhM12& m)
{
    std::memcpy(m_f, m.m_f, sizeof(m_f));
    return *this;
}

void GMhM12::Zero()
{
    for (float& f : m_f)
        f = 0;
}

void GMhM12::Unit()
{
    GMtM12MakeUnit(m_f);
}

void GMhM12::Dump(float* pOut) const
{
    std::memcpy(pOut, m_f, sizeof(m_f));
}

void GMhM12::Dump2M16(float* pOut) const
{
    GMtM16AssignM12(pOut, m_f);
}

GMhM12 GMhM12::operator+(const float* pM) const
{
    GMhM12 r(*this);
    return r += pM;
}

GMhM12 GMhM12::operator-(const float* pM) const
{
    GMhM12 r(*this);
    return r -= pM;
}

GMhM12& GMhM12::operator+=(const float* pM)
{
    for (int i = 0; i < 12; ++i)
        m_f[i] += pM[i];
    return *this;
}

GMhM12& GMhM12::operator-=(const float* pM)
{
    for (int i = 0; i < 12; ++i)
        m_f[i] -= pM[i];
    return *this;
}

// Applies this matrix first and m second.
GMhM12 GMhM12::operator*(const GMhM12& m) const
{
    GMhM12 r;
    GMtM12Multiply(r, m_f, m.m_f);
    return r;
}

GMhM12& GMhM12::operator*=(const float* pM)
{
    // pM may point to this matrix itself, as the product is built in a temporary.
    GMtM12Multiply(m_f, m_f, pM);
    return *this;
}

GMhM12 GMhM12::operator*(float f) const
{
    GMhM12 r(*this);
    return r *= f;
}

// All twelve values are divided, the position included.
GMhM12 GMhM12::operator/(float f) const
{
    GUT_ASSERT(f!=0.0f);
    GMhM12 r(*this);
    for (float& v : r.m_f)
        v /= f;
    return r;
}

GMhM12 GMhM12::operator*=(float f)
{
    for (float& v : m_f)
        v *= f;
    return *this;
}

GMhM12 GMhM12::operator/=(float f)
{
    GUT_ASSERT(f!=0.0f);
    for (float& v : m_f)
        v /= f;
    return *this;
}

void GMhM12::OrientationNormalize()
{
    for (int i = 0; i < 3; ++i)
    {
        // One zero axis resets everything, position included, even if earlier rows were already
        // normalised.
        if (IsZeroRow(m_f + 3 * i))
        {
            Unit();
            return;
        }
        GVtNormalize(m_f + 3 * i);
    }
}

// Only the lengths are checked; axes that are not at right angles to each other still pass.
int GMhM12::IsUnitOrientation() const
{
    return IsUnitRow(U()) && IsUnitRow(V()) && IsUnitRow(W());
}

// A general inverse, not a transpose, so scaled or sheared axes are handled too.
GMhM12 GMhM12::Inverse() const
{
    GMhM12 r;
    GMtM12MakeInverse(r, m_f);
    return r;
}

void GMhM12::FillRotateX(float fDegrees)
{
    FillRotation(m_f, 3, 'X', fDegrees);
}

void GMhM12::FillRotateY(float fDegrees)
{
    FillRotation(m_f, 3, 'Y', fDegrees);
}

void GMhM12::FillRotateZ(float fDegrees)
{
    FillRotation(m_f, 3, 'Z', fDegrees);
}

// Turns in place about the parent's X axis, so the position moves along; RotateLX turns about the
// matrix's own X axis and keeps the position.
void GMhM12::RotateX(float fDegrees)
{
    RotateRows(m_f, 3, 4, 'X', fDegrees);
}

void GMhM12::RotateY(float fDegrees)
{
    RotateRows(m_f, 3, 4, 'Y', fDegrees);
}

void GMhM12::RotateZ(float fDegrees)
{
    RotateRows(m_f, 3, 4, 'Z', fDegrees);
}

// The pair V, W turns while U and the position stay.
void GMhM12::RotateLX(float fDegrees)
{
    TurnRowPair(m_f + 3, m_f + 6, GMhCos(fDegrees), GMhSin(fDegrees));
}

void GMhM12::RotateLY(float fDegrees)
{
    // U' = c U - s W, W' = s U + c W.
    TurnRowPair(m_f, m_f + 6, GMhCos(fDegrees), -GMhSin(fDegrees));
}

void GMhM12::RotateLZ(float fDegrees)
{
    TurnRowPair(m_f, m_f + 3, GMhCos(fDegrees), GMhSin(fDegrees));
}

// ---- GMhM16 ----

GMhM16::GMhM16(const GMhM16& m)
{
    std::memcpy(m_f, m.m_f, sizeof(m_f));
}

GMhM16::GMhM16(const float* pM)
{
    std::memcpy(m_f, pM, sizeof(m_f));
}

GMhM16& GMhM16::operator=(const GMhM16& m)
{
    std::memcpy(m_f, m.m_f, sizeof(m_f));
    return *this;
}

void GMhM16::Zero()
{
    for (float& f : m_f)
        f = 0;
}

void GMhM16::Unit()
{
    GMtM16MakeUnit(m_f);
}

void GMhM16::Dump(float* pOut) const
{
    std::memcpy(pOut, m_f, sizeof(m_f));
}

GMhM16 GMhM16::operator+(const float* pM) const
{
    GMhM16 r(*this);
    return r += pM;
}

GMhM16 GMhM16::operator-(const float* pM) const
{
    GMhM16 r(*this);
    return r -= pM;
}

GMhM16& GMhM16::operator+=(const float* pM)
{
    for (int i = 0; i < 16; ++i)
        m_f[i] += pM[i];
    return *this;
}

GMhM16& GMhM16::operator-=(const float* pM)
{
    for (int i = 0; i < 16; ++i)
        m_f[i] -= pM[i];
    return *this;
}

GMhM16 GMhM16::operator*(const GMhM16& m) const
{
    GMhM16 r;
    GMtM16Multiply(r, m_f, m.m_f);
    return r;
}

GMhM16& GMhM16::operator*=(const float* pM)
{
    GMtM16Multiply(m_f, m_f, pM);
    return *this;
}

GMhM16 GMhM16::operator*(float f) const
{
    GMhM16 r(*this);
    return r *= f;
}

// All sixteen values are divided, so m_f[15] of an affine matrix is no longer 1 afterwards.
GMhM16 GMhM16::operator/(float f) const
{
    GUT_ASSERT(f!=0.0f);
    GMhM16 r(*this);
    for (float& v : r.m_f)
        v /= f;
    return r;
}

GMhM16 GMhM16::operator*=(float f)
{
    for (float& v : m_f)
        v *= f;
    return *this;
}

GMhM16 GMhM16::operator/=(float f)
{
    GUT_ASSERT(f!=0.0f);
    for (float& v : m_f)
        v /= f;
    return *this;
}

// Only the three axis rows change. Unlike the 3x4 version, this one does not test for zero rows
// and never resets to unit.
void GMhM16::OrientationNormalize()
{
    GVtNormalize(m_f);
    GVtNormalize(m_f + 4);
    GVtNormalize(m_f + 8);
}

int GMhM16::IsUnitOrientation() const
{
    return IsUnitRow(U()) && IsUnitRow(V()) && IsUnitRow(W());
}

GMhM16 GMhM16::Inverse() const
{
    GMhM16 r;
    GMtM16MakeInverse(r, m_f);
    return r;
}

void GMhM16::FillRotateX(float fDegrees)
{
    FillRotation(m_f, 4, 'X', fDegrees);
}

void GMhM16::FillRotateY(float fDegrees)
{
    FillRotation(m_f, 4, 'Y', fDegrees);
}

void GMhM16::FillRotateZ(float fDegrees)
{
    FillRotation(m_f, 4, 'Z', fDegrees);
}

// Returns a turned copy and leaves this matrix alone, unlike GMhM12::RotateX, so an ignored result
// means no rotation. The fourth column is copied unchanged.
GMhM16 GMhM16::RotateX(float fDegrees) const
{
    GMhM16 r(*this);
    RotateRows(r.m_f, 4, 4, 'X', fDegrees);
    return r;
}

GMhM16 GMhM16::RotateY(float fDegrees) const
{
    GMhM16 r(*this);
    RotateRows(r.m_f, 4, 4, 'Y', fDegrees);
    return r;
}

GMhM16 GMhM16::RotateZ(float fDegrees) const
{
    GMhM16 r(*this);
    RotateRows(r.m_f, 4, 4, 'Z', fDegrees);
    return r;
}

// ---- free functions ----

void GMtM12MakeUnit(float* m)
{
    static const float kUnit[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::memcpy(m, kUnit, sizeof(kUnit));
}

void GMtM12Assign(float* dst, const float* src)
{
    // memmove allows the two ranges to overlap.
    std::memmove(dst, src, 12 * sizeof(float));
}

void GMtM12AssignM16(float* dst, const float* src)
{
    // The temporary lets dst overlap src. The fourth column is dropped, so nothing is lost only
    // when it is 0, 0, 0, 1.
    float r[12];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            r[3 * i + j] = src[4 * i + j];
    std::memcpy(dst, r, sizeof(r));
}

void GMtM12Multiply(float* out, const float* a, const float* b)
{
    // Into a temporary first, so out may be a or b.
    float r[12];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
        {
            float f = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
            // Only the position row has the implied fourth value 1 and so picks up b's position.
            // With a at (1, 0, 0) and b a 90 degree Z rotation at (5, 0, 0), the result lies at
            // (0, 1, 0) + (5, 0, 0) = (5, 1, 0).
            if (i == 3)
                f += b[9 + j];
            r[3 * i + j] = f;
        }
    std::memcpy(out, r, sizeof(r));
}

void GMtM12RotateX(float* m, float fDegrees)
{
    RotateRows(m, 3, 4, 'X', fDegrees);
}

void GMtM12RotateY(float* m, float fDegrees)
{
    RotateRows(m, 3, 4, 'Y', fDegrees);
}

void GMtM12RotateZ(float* m, float fDegrees)
{
    RotateRows(m, 3, 4, 'Z', fDegrees);
}

void GMtM12MakeRotateX(float* m, float fDegrees)
{
    FillRotation(m, 3, 'X', fDegrees);
}

void GMtM12MakeRotateY(float* m, float fDegrees)
{
    FillRotation(m, 3, 'Y', fDegrees);
}

void GMtM12MakeRotateZ(float* m, float fDegrees)
{
    FillRotation(m, 3, 'Z', fDegrees);
}

void GMtM12MakeInverse(float* dest, const float* m)
{
    GUT_ASSERT(m != 0);
    GUT_ASSERT(dest != 0);
    // The decomposition destroys its input, so it works on this copy; dest may therefore be m.
    float a[16];
    GMtM16AssignM12(a, m);
    InvertDecomposed(dest, a, 3);
}

void GMtM12MakeArbitraryRotate(float* m, const float* point, const float* axis, float fDegrees)
{
    float r[16];
    GMtM16MakeArbitraryRotate(r, point, axis, fDegrees);
    GMtM12AssignM16(m, r);
}

// Builds the matrix that takes parent coordinates into a frame at pos whose axes stand in the
// columns: column 1 is y at unit length, and columns 0 and 2 are turned about it according to z.
void GMtM12MakeTransformationYZ(float* m, const float* pos, const float* y, const float* z)
{
    float k = GVtLength(y);
    float h = GMhSqrt(y[0] * y[0] + y[1] * y[1]);
    float d3 = GVtLength(z);
    if (GMhAbs(k) < GMH_ERROR)
    {
        GMtM12MakeUnit(m);
        return;
    }
    float g, f, e, r;
    // For a vertical y the ratios y / h do not exist; the fixed values are those of a y along (0,
    // 1, 0).
    if (GMhAbs(h) < GMH_ERROR)
    {
        g = 1;
        f = 0;
        e = 0;
        r = 1;
    }
    else
    {
        // (g, f, 0) is the horizontal unit vector at right angles to y. r and e are the horizontal
        // and vertical shares of y, so r * r + e * e = 1.
        g = y[1] / h;
        f = -y[0] / h;
        r = h / k;
        e = y[2] / k;
    }
    GUT_ASSERT(d3!=0.0f);
    // v is the cosine between z and (f * e, -g * e, r), the unit vector at right angles to both y
    // and (g, f, 0).
    float v = (f * e * z[0] - g * e * z[1] + r * z[2]) / d3;
    float w = 1 - v * v;
    // The matching sine, taken as the positive root. Rounding can leave w a little below zero, and
    // the tolerance keeps that out of the square root.
    float t = GMhAbs(w) < GMH_ERROR ? 0.0f : GMhSqrt(w);
    m[0] = g * v - f * e * t;
    m[1] = -f * r;
    m[2] = g * t + f * e * v;
    m[3] = f * v + g * e * t;
    m[4] = g * r;
    m[5] = f * t - g * e * v;
    m[6] = -r * t;
    m[7] = e;
    m[8] = r * v;
    // Minus pos times the rotation, so pos itself maps to the origin. With y along Y, z along Z
    // and pos (3, 0, 0), the rotation is unit and the position row is (-3, 0, 0).
    for (int j = 0; j < 3; ++j)
        m[9 + j] = -(pos[0] * m[j] + pos[1] * m[3 + j] + pos[2] * m[6 + j]);
}

// Places an object whose -Y axis points along dir and whose +Z axis points along up. It first
// builds the opposite rotation, from the parent directions to those axes, and then inverts it. dir
// and up may be null; pos and scale are read without a check.
void GMtMakeMatrix(float* out, const float* pos, const float* dir, const float* up, const float* scale)
{
    // Direction used when dir is null: straight down.
    float d[3] = {0, 0, -1};
    if (dir)
    {
        float len = GVtLength(dir);
        GUT_ASSERT(len!=0.0f);
        for (int i = 0; i < 3; ++i)
            d[i] = dir[i] / len;
    }
    float u[3] = {0, 0, 0};
    if (up)
    {
        float len = GVtLength(up);
        GUT_ASSERT(len!=0.0f);
        for (int i = 0; i < 3; ++i)
            u[i] = up[i] / len;
    }
    float q[16];
    float h = GMhSqrt(d[0] * d[0] + d[1] * d[1]);
    // The general case divides by the horizontal length h, so a vertical direction needs its own
    // branch.
    if (h > GMH_ERROR)
    {
        float s[16], r[16];
        GMtM16MakeUnit(s);
        // s turns d about Z to (0, -h, d[2]), and r then turns that about X to (0, -1, 0).
        s[0] = -d[1] / h;
        s[1] = -d[0] / h;
        s[4] = d[0] / h;
        s[5] = -d[1] / h;
        GMtM16MakeUnit(r);
        r[5] = h;
        r[6] = d[2];
        r[9] = -d[2];
        r[10] = h;
        GMtM16Multiply(q, s, r);
    }
    else
    {
        // The same target without dividing: d = (0, 0, 1) or (0, 0, -1) also ends at (0, -1, 0).
        GMtM16MakeUnit(q);
        q[5] = 0;
        q[10] = 0;
        if (d[2] > 0)
        {
            q[6] = 1;
            q[9] = -1;
        }
        else
        {
            q[6] = -1;
            q[9] = 1;
        }
    }
    float t[16];
    GMtM16MakeUnit(t);
    if (up)
    {
        // l and m are the X and Z parts of up after q. The turn about Y built from them brings X
        // to l * m - m * l = 0, leaving up on the +Z side. It keeps lengths only if up is at right
        // angles to dir, where l * l + m * m = 1.
        float l = u[0] * q[0] + u[1] * q[4] + u[2] * q[8];
        float m = u[0] * q[2] + u[1] * q[6] + u[2] * q[10];
        t[0] = m;
        t[2] = l;
        t[8] = -l;
        t[10] = m;
    }
    float qt[16], b[16], sc[16], k[16];
    GMtM16Multiply(qt, q, t);
    GMtM16MakeInverse(b, qt);
    MakeDiagonal(sc, scale[0], scale[1], scale[2]);
    // The scale comes after the rotation and multiplies columns, so it acts along the parent's
    // axes, not the object's.
    GMtM16Multiply(k, b, sc);
    GMtM12AssignM16(out, k);
    // Added last, so the position is not scaled.
    out[9] += pos[0];
    out[10] += pos[1];
    out[11] += pos[2];
}

void GMtM16MakeUnit(float* m)
{
    static const float kUnit[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, kUnit, sizeof(kUnit));
}

void GMtM16Assign(float* dst, const float* src)
{
    std::memmove(dst, src, 16 * sizeof(float));
}

void GMtM16AssignM12(float* dst, const float* src)
{
    // Built in a temporary so dst may overlap src; the added column 0, 0, 0, 1 makes the 4x4 act
    // as the 3x4 did.
    float r[16];
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 3; ++j)
            r[4 * i + j] = src[3 * i + j];
        r[4 * i + 3] = i == 3 ? 1.0f : 0.0f;
    }
    std::memcpy(dst, r, sizeof(r));
}

void GMtM16Multiply(float* out, const float* a, const float* b)
{
    // Into a temporary first, so out may be a or b.
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[4 * i + j] = a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j] + a[4 * i + 2] * b[8 + j] +
                           a[4 * i + 3] * b[12 + j];
    std::memcpy(out, r, sizeof(r));
}

void GMtM16MakeRotateX(float* m, float fDegrees)
{
    FillRotation(m, 4, 'X', fDegrees);
}

void GMtM16MakeRotateY(float* m, float fDegrees)
{
    FillRotation(m, 4, 'Y', fDegrees);
}

void GMtM16MakeRotateZ(float* m, float fDegrees)
{
    FillRotation(m, 4, 'Z', fDegrees);
}

void GMtM16MakeInverse(float* IM, const float* M)
{
    GUT_ASSERT(M != 0);
    GUT_ASSERT(IM != 0);
    float a[16];
    // Works on a copy, so M stays intact and IM may be the same array.
    std::memcpy(a, M, sizeof(a));
    InvertDecomposed(IM, a, 4);
}

void GMtM16MakeInverseM12(float* dest, const float* m)
{
    float a[16];
    GMtM16AssignM12(a, m);
    InvertDecomposed(dest, a, 4);
}

// Rotates about the line through point along axis, which need not have unit length. The line is
// moved onto a coordinate axis, the turn is done there, and the move is undone.
void GMtM16MakeArbitraryRotate(float* m, const float* point, const float* axis, float fDegrees)
{
    // An axis along Z has no horizontal part, and l2 would be a zero divisor in the general path.
    if (axis[0] == 0 && axis[1] == 0)
    {
        // A zero axis defines no rotation: unit.
        if (axis[2] == 0)
        {
            GMtM16MakeUnit(m);
            return;
        }
        float t[16], r[16];
        GMtM16MakeUnit(t);
        t[12] = -point[0];
        t[13] = -point[1];
        t[14] = -point[2];
        // A turn about -Z is the opposite turn about +Z.
        GMtM16MakeRotateZ(r, axis[2] > 0 ? fDegrees : -fDegrees);
        GMtM16Multiply(m, t, r);
        // Undoes the shift by -point. With point (1, 0, 0), axis +Z and 90 degrees, (2, 0, 0) goes
        // to (1, 0, 0), then (0, 1, 0), then (1, 1, 0).
        m[12] += point[0];
        m[13] += point[1];
        m[14] += point[2];
        return;
    }
    double dTheta = fDegrees * GMH_PI / 180.0;
    float c = static_cast<float>(std::cos(dTheta));
    float s = static_cast<float>(std::sin(dTheta));
    float rx[16];
    GMtM16MakeUnit(rx);
    rx[5] = c;
    rx[6] = s;
    rx[9] = -s;
    rx[10] = c;
    float l1 = GVtLength(axis);
    GUT_ASSERT(l1!=0.0f);
    float l2 = GMhSqrt(axis[0] * axis[0] + axis[1] * axis[1]);
    GUT_ASSERT(l2!=0.0f);
    // The unit axis is (p * f, q * f, t), where f and t are its horizontal and vertical shares.
    float f = l2 / l1, p = axis[0] / l2, q = axis[1] / l2, t = axis[2] / l1;
    // As a row vector, the unit axis times this matrix gives (1, 0, 0), so the rotation can be
    // done about X. The columns form a right-handed set, which keeps the sense of the angle.
    const float a[9] = {p * f, -q, -p * t, f * q, p, -q * t, t, 0, f};
    float mq[16], mqt[16];
    GMtM16MakeUnit(mq);
    GMtM16MakeUnit(mqt);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            // For a pure rotation the transpose is the inverse, so mqt leads back without a
            // decomposition.
            mq[4 * i + j] = a[3 * i + j];
            mqt[4 * i + j] = a[3 * j + i];
        }
    for (int j = 0; j < 3; ++j)
    {
        // mq takes point to the origin before the turn; mqt puts it back afterwards.
        mq[12 + j] = -(point[0] * a[j] + point[1] * a[3 + j] + point[2] * a[6 + j]);
        mqt[12 + j] = point[j];
    }
    float tmp[16];
    // The order matters: into the axis frame, turn about X, back out.
    GMtM16Multiply(tmp, mq, rx);
    GMtM16Multiply(m, tmp, mqt);
}

// Splits a in place into a lower factor with an implied diagonal of 1, stored below the diagonal,
// and an upper factor on and above it. index records the row swaps, and parity is 1 or -1 for an
// even or odd number of them.
void GMtM16LUDecomposition(float* a, int* index, float* parity, int n)
{
    // The limit comes from the fixed size of scale.
    GUT_ASSERT(n >= 1 && n <= 16);
    float scale[16];
    *parity = 1;
    for (int i = 0; i < n; ++i)
    {
        float big = 0;
        for (int j = 0; j < n; ++j)
        {
            float v = std::fabs(a[n * i + j]);
            if (v > big)
                big = v;
        }
        GUT_ASSERT(big!=0.0f);
        // Pivots are compared relative to the largest value in their row. Of the rows (2, 10000)
        // and (1, 1), the second wins the first column, with 1 against 0.0002.
        scale[i] = 1.0f / big;
    }
    for (int j = 0; j < n; ++j)
    {
        // Upper-factor entries of column j, from the top down because each uses those above it.
        for (int i = 0; i < j; ++i)
        {
            float sum = a[n * i + j];
            for (int k = 0; k < i; ++k)
                sum -= a[n * i + k] * a[n * k + j];
            a[n * i + j] = sum;
        }
        float big = 0;
        int iMax = j;
        // Entries from the diagonal down are reduced the same way, while the search for the best
        // pivot runs along.
        for (int i = j; i < n; ++i)
        {
            float sum = a[n * i + j];
            for (int k = 0; k < j; ++k)
                sum -= a[n * i + k] * a[n * k + j];
            a[n * i + j] = sum;
            float v = scale[i] * std::fabs(sum);
            // On a tie the later row wins.
            if (v >= big)
            {
                big = v;
                iMax = i;
            }
        }
        if (iMax != j)
        {
            for (int k = 0; k < n; ++k)
            {
                float v = a[n * iMax + k];
                a[n * iMax + k] = a[n * j + k];
                a[n * j + k] = v;
            }
            *parity = -*parity;
            // The old scale[j] belongs to a finished row now and is not needed again, so one copy
            // is enough.
            scale[iMax] = scale[j];
        }
        index[j] = iMax;
        // An exactly singular matrix goes on with a tiny pivot, which gives very large results
        // instead of a division by zero.
        if (a[n * j + j] == 0)
            a[n * j + j] = 1e-7f;
        if (j != n - 1)
        {
            // Dividing by the pivot here gives the lower factor its implied unit diagonal.
            float f = 1.0f / a[n * j + j];
            for (int i = j + 1; i < n; ++i)
                a[n * i + j] *= f;
        }
    }
}

// Solves for one right side b, in place, with the factors and index from GMtM16LUDecomposition; m
// is not changed, so it serves several right sides.
void GMhM16LUBackSubstitute(const float* m, const int* index, float* b, int dim)
{
    int first = -1;
    for (int i = 0; i < dim; ++i)
    {
        // Repeats the recorded swap on b while moving forward. For the rows (0, 1), (1, 0) index
        // is {1, 1}, and b = (5, 7) becomes (7, 5), which is the solution.
        int p = index[i];
        float sum = b[p];
        b[p] = b[i];
        // Leading zeros of b add nothing to the sums, so these start at the first nonzero value;
        // this saves work for the unit vectors used in inversion.
        if (first != -1)
        {
            for (int k = first; k < i; ++k)
                sum -= m[i * dim + k] * b[k];
        }
        else if (sum != 0)
        {
            first = i;
        }
        b[i] = sum;
    }
    // Back substitution through the upper factor, from the last unknown up, since each needs those
    // after it.
    for (int i = dim - 1; i >= 0; --i)
    {
        float sum = b[i];
        for (int k = i + 1; k < dim; ++k)
            sum -= m[i * dim + k] * b[k];
        GUT_ASSERT(m[i*dim + i]!=0.0f);
        b[i] = sum / m[i * dim + i];
    }
}

// Applies rotation and scale without a position, as suits directions; the first nine values of a
// 3x4 matrix fit directly.
void GMtV3MultiplyM9(float* out, const float* v, const float* m)
{
    float r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = v[0] * m[j] + v[1] * m[3 + j] + v[2] * m[6 + j];
    GVtAssign(out, r);
}

void GMtV3MultiplyM12(float* out, const float* v, const float* m)
{
    // The temporary keeps v intact until all sums are done, so out may be v. Adding m[9 + j]
    // treats v as a point.
    float r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = v[0] * m[j] + v[1] * m[3 + j] + v[2] * m[6 + j] + m[9 + j];
    GVtAssign(out, r);
}

void GMtV4MultiplyM12(float* out, const float* v, const float* m)
{
    float r[4];
    // v[3] weights the position: 1 moves a point, 0 leaves a direction unmoved.
    for (int j = 0; j < 3; ++j)
        r[j] = v[0] * m[j] + v[1] * m[3 + j] + v[2] * m[6 + j] + v[3] * m[9 + j];
    r[3] = v[3];
    for (int j = 0; j < 4; ++j)
        out[j] = r[j];
}

// Treats v as a point with fourth value 1. The fourth column is not read and nothing is divided by
// it, so a projection matrix gets no perspective divide here.
void GMtV3MultiplyM16(float* out, const float* v, const float* m)
{
    float r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j] + m[12 + j];
    GVtAssign(out, r);
}
