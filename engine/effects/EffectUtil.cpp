/*
 * Gathers the helpers the effect code builds on: a clock, the view axes, channel type names,
 * byte-wise reading and writing, path splitting and vector, quaternion and matrix math. The clock
 * and view data are file-level state that a setter writes and getters hand out. The reader and
 * writer agree on little-endian numbers and length-prefixed strings. Matrices work on row vectors,
 * with translation in row 3, so in a product the left factor acts first.
 */
#include "engine/effects/EffectUtil.h"

#include "KLib/Utility/GUtRand.h"

#include <cmath>
#include <cstring>

namespace
{
float s_fStep = 0.0f;
float s_fTotal = 0.0f;
EffectMatrix s_View;
EffectMatrix s_ViewInverse;
EffectVector s_aViewAxes[4];

struct TypeRow
{
    int32_t iCode;
    char acName[EFFECT_TYPE_NAME_SIZE];
};
const TypeRow s_aTypes[] = {{2, "AUDIO"},   {3, "BOX"},       {4, "BILLBOARD"}, {5, "CYLINDER"},
                            {6, "DRAG"},    {7, "DONUT"},     {8, "MODEL"},     {9, "PARTICLE"},
                            {10, "PATH"},   {11, "PLANE"},    {12, "SPHERE"},   {13, "TRAPE"}};

// Zero gives -1, never 0, which keeps the vectors built in PerpendicularUnit from collapsing to
// zero length.
float Sign(float t) { return t > 0.0f ? 1.0f : -1.0f; }
} // namespace

void AdvanceEffectClock(float fSeconds)
{
    s_fStep = fSeconds;
    s_fTotal += fSeconds;
}
float GetEffectFrameStep() { return s_fStep; }
float GetEffectTotalTime() { return s_fTotal; }
void ResetEffectClock() { s_fStep = s_fTotal = 0.0f; }

void SetEffectViewMatrix(const EffectMatrix& m)
{
    s_View = m;
    NormalizeRows(s_View);
    // The inverse is taken after the rows are normalized, so it carries no camera scale. A
    // singular view leaves the identity here.
    s_ViewInverse = s_View;
    InvertMatrix(s_ViewInverse);
    const EffectMatrix& v = s_View;
    // Rows 0 and 2 are stored negated, rows 1 and 3 as they are; readers of GetEffectViewAxis get
    // these signs.
    s_aViewAxes[0] = {-v(0, 0), -v(0, 1), -v(0, 2)};
    s_aViewAxes[1] = {v(1, 0), v(1, 1), v(1, 2)};
    s_aViewAxes[2] = {-v(2, 0), -v(2, 1), -v(2, 2)};
    s_aViewAxes[3] = {v(3, 0), v(3, 1), v(3, 2)};
}
EffectVector GetEffectViewAxis(int iIndex)
{
    if (iIndex < 0 || iIndex > 3)
        return EffectVector{};
    return s_aViewAxes[iIndex];
}
const EffectMatrix& GetEffectViewInverse() { return s_ViewInverse; }

float EffectRandom(float a, float b)
{
    float r = static_cast<float>(GUtRand());
    // A raw value of 0 gives a and 32767 gives b; b may be the smaller of the two.
    return a + (b - a) * (r / 32767.0f);
}

const char* GetChannelTypeName(int iCode)
{
    for (const TypeRow& row : s_aTypes)
        if (row.iCode == iCode)
            return row.acName;
    return nullptr;
}
// The reverse of GetChannelTypeName, with exact, case-sensitive matching. 0 means unknown, so no
// row may use it as a code.
int GetChannelTypeCode(const char* pName)
{
    if (!pName)
        return 0;
    for (const TypeRow& row : s_aTypes)
        if (std::strcmp(row.acName, pName) == 0)
            return row.iCode;
    return 0;
}

// All or nothing: a request beyond the end copies no bytes and leaves the position alone.
// Comparing with what is left avoids a sum of position and count that could wrap.
bool CEffectReader::ReadBytes(void* pOut, size_t uCount)
{
    if (uCount > Left())
        return false;
    if (uCount)
        std::memcpy(pOut, m_pData + m_uPos, uCount);
    m_uPos += uCount;
    return true;
}
bool CEffectReader::Skip(size_t uCount)
{
    if (uCount > Left())
        return false;
    m_uPos += uCount;
    return true;
}
bool CEffectReader::ReadInt(int32_t& iOut)
{
    uint8_t a[4];
    if (!ReadBytes(a, 4))
        return false;
    // The lowest byte comes first whatever the host's byte order: 2C 01 00 00 reads as 300. The
    // unsigned casts keep the shift by 24 out of the sign bit of an int.
    iOut = static_cast<int32_t>(static_cast<uint32_t>(a[0]) | (static_cast<uint32_t>(a[1]) << 8) |
                                (static_cast<uint32_t>(a[2]) << 16) | (static_cast<uint32_t>(a[3]) << 24));
    return true;
}
bool CEffectReader::ReadFloat(float& fOut)
{
    int32_t i = 0;
    if (!ReadInt(i))
        return false;
    // The four bytes are taken over as a bit pattern, not converted as a number; WriteFloat does
    // the reverse.
    std::memcpy(&fOut, &i, 4);
    return true;
}
bool CEffectReader::ReadByte(uint8_t& uOut) { return ReadBytes(&uOut, 1); }

void CEffectWriter::WriteBytes(const void* pData, size_t uCount)
{
    const uint8_t* p = static_cast<const uint8_t*>(pData);
    m_Bytes.insert(m_Bytes.end(), p, p + uCount);
}
void CEffectWriter::WriteInt(int32_t i)
{
    uint32_t u = static_cast<uint32_t>(i);
    uint8_t a[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                    static_cast<uint8_t>(u >> 24)};
    WriteBytes(a, 4);
}
void CEffectWriter::WriteFloat(float f)
{
    int32_t i;
    std::memcpy(&i, &f, 4);
    WriteInt(i);
}
void CEffectWriter::WriteByte(uint8_t u) { WriteBytes(&u, 1); }

void WriteEffectString(const char* pText, CEffectWriter& out)
{
    size_t n = pText ? std::strlen(pText) : 0;
    // The length goes first and no terminator is written; null text is stored as length 0.
    out.WriteInt(static_cast<int32_t>(n));
    if (n)
        out.WriteBytes(pText, n);
}
void WriteEffectString(const std::string& sText, CEffectWriter& out) { WriteEffectString(sText.c_str(), out); }

EffectStringResult ReadEffectString(char* pBuffer, size_t uCapacity, CEffectReader& in)
{
    int32_t n = 0;
    if (!in.ReadInt(n))
        return EFFECT_STRING_OK; // the file ended: the field keeps its value
    if (n < 0 || static_cast<size_t>(n) > in.Left())
        return EFFECT_STRING_BAD_LENGTH;
    // One byte is kept for the terminator, so a buffer of 132 takes at most 131 characters. On
    // this failure and the one above, the length has been consumed but the text has not.
    if (static_cast<size_t>(n) + 1 > uCapacity)
        return EFFECT_STRING_TOO_LONG;
    in.ReadBytes(pBuffer, static_cast<size_t>(n));
    pBuffer[n] = '\0';
    return EFFECT_STRING_OK;
}
EffectStringResult ReadEffectTextString(std::string& sOut, CEffectReader& in)
{
    char acBuffer[132];
    // Preloaded with the current text because ReadEffectString also reports OK when the file has
    // ended, leaving the buffer as it was; a text of up to 131 characters then survives unchanged.
    std::memcpy(acBuffer, sOut.c_str(), std::min<size_t>(sOut.size() + 1, sizeof acBuffer));
    acBuffer[131] = '\0';
    EffectStringResult r = ReadEffectString(acBuffer, sizeof acBuffer, in);
    if (r == EFFECT_STRING_OK)
        sOut = acBuffer;
    return r;
}

// The result lives in a static string and is overwritten by the next call, so copy it to keep it.
// Only the part after the last slash is searched, so a dot in a folder name does not count:
// "fx.old/flame" gives an empty extension.
const char* GetFileExtension(const char* pPath)
{
    static std::string s;
    std::string sPath = pPath ? pPath : "";
    size_t uSlash = sPath.find_last_of("\\/");
    std::string sName = uSlash == std::string::npos ? sPath : sPath.substr(uSlash + 1);
    size_t uDot = sName.rfind('.');
    s = uDot == std::string::npos ? std::string() : sName.substr(uDot + 1);
    return s.c_str();
}
const char* GetFileBaseName(const char* pPath)
{
    static std::string s;
    std::string sPath = pPath ? pPath : "";
    size_t uSlash = sPath.find_last_of("\\/");
    std::string sName = uSlash == std::string::npos ? sPath : sPath.substr(uSlash + 1);
    size_t uDot = sName.rfind('.');
    // Only the last extension is cut: "fx/flame.a.b" gives "flame.a".
    s = uDot == std::string::npos ? sName : sName.substr(0, uDot);
    return s.c_str();
}

bool NormalizeVector(EffectVector& v)
{
    float f = v.x * v.x + v.y * v.y + v.z * v.z;
    if (f == 1.0f)
        return true;
    // The limit applies to the squared length, so vectors shorter than about 0.003 are left
    // unchanged and reported as false.
    if (f < 0.00001f)
        return false;
    float fLength = std::sqrt(f);
    v.x /= fLength;
    v.y /= fLength;
    v.z /= fLength;
    return true;
}
float VectorLength(const EffectVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
void CrossProduct(const EffectVector& a, const EffectVector& b, EffectVector& out)
{
    // Computed into a temporary so that out may be a or b.
    EffectVector r{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    out = r;
}
void NormalizeQuaternion(EffectQuaternion& q)
{
    float f = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (f == 0.0f || f == 1.0f)
        return;
    float fLength = std::sqrt(f);
    q.x /= fLength;
    q.y /= fLength;
    q.z /= fLength;
    q.w /= fLength;
}
void SlerpQuaternion(EffectQuaternion& out, const EffectQuaternion& a, const EffectQuaternion& bIn, float f)
{
    EffectQuaternion b = bIn;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping b when the dot product is
    // negative takes the shorter way round.
    if (d < 0.0f)
    {
        b.x = -b.x;
        b.y = -b.y;
        b.z = -b.z;
        b.w = -b.w;
        d = -d;
    }
    float wa, wb;
    // Nearly equal rotations are blended linearly, as the sine below would be close to 0; this
    // also catches a dot product rounded above 1, which acos cannot take. For a dot product of 0
    // and f = 0.5, theta is a quarter turn and both weights are about 0.707.
    if (1.0f - d > 0.0001f)
    {
        float theta = static_cast<float>(std::acos(d));
        float s = static_cast<float>(std::sin(theta));
        wa = static_cast<float>(std::sin((1.0f - f) * theta)) / s;
        wb = static_cast<float>(std::sin(f * theta)) / s;
    }
    else
    {
        wa = 1.0f - f;
        wb = f;
    }
    out = {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}
// Sets one component to 0 and picks the other two so that the dot product with the input vanishes;
// where the divisor would be 0, a fixed axis is used. For (3, 1, 2) the first branch gives (0, 1,
// -0.5), and 1 - 1 = 0; normalized that is about (0, 0.894, -0.447). A zero input gives (0, -1,
// 0).
EffectVector PerpendicularUnit(float x, float y, float z)
{
    EffectVector v;
    float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax > ay && ax > az)
        v = z == 0.0f ? EffectVector{0, 0, -1} : EffectVector{0, Sign(y), -Sign(y) * y / z};
    else if (ay > ax && ay > az)
        v = z == 0.0f ? EffectVector{0, 0, -1} : EffectVector{Sign(x), 0, -Sign(x) * x / z};
    else
        v = y == 0.0f ? EffectVector{0, -1, 0} : EffectVector{Sign(x), -Sign(x) * x / y, 0};
    NormalizeVector(v);
    return v;
}

// The point counts as having w = 1, so row 3 is added in full; column 3 is ignored and there is no
// perspective divide. Out may be p itself.
void TransformPoint(EffectVector& out, const EffectVector& p, const EffectMatrix& m)
{
    EffectVector r{p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
                   p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
                   p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)};
    out = r;
}
void MultiplyMatrix(EffectMatrix& out, const EffectMatrix& a, const EffectMatrix& b)
{
    // The temporary lets out be a or b, which several callers below rely on.
    EffectMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a(i, k) * b(k, j);
            r(i, j) = s;
        }
    out = r;
}
// Scales all sixteen elements, translation and the corner element included.
void ScaleMatrix(EffectMatrix& out, float s, const EffectMatrix& m)
{
    for (int i = 0; i < 16; ++i)
        out.m[i] = m.m[i] * s;
}
// Removes scale from the three axis rows and leaves the translation row alone. A zero row is
// skipped instead of being divided by 0.
void NormalizeRows(EffectMatrix& m)
{
    for (int i = 0; i < 3; ++i)
    {
        float f = std::sqrt(m(i, 0) * m(i, 0) + m(i, 1) * m(i, 1) + m(i, 2) * m(i, 2));
        if (f == 0.0f)
            continue;
        for (int j = 0; j < 3; ++j)
            m(i, j) /= f;
    }
}
// Inverts in place by cofactors, collected in a separate array because the formulas still read m
// until the end.
bool InvertMatrix(EffectMatrix& m)
{
    const float* a = m.m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The limit is absolute, so it depends on scale: a uniform scale of 0.001 gives 1e-9 and
    // inverts, while 0.00005 gives 1.25e-13 and counts as singular.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A key scaled to 0 makes a channel matrix singular: the identity stands in.
    if (std::fabs(det) < 1e-12f)
    {
        m = EffectMatrix{};
        return false;
    }
    for (int i = 0; i < 16; ++i)
        m.m[i] = inv[i] / det;
    return true;
}
// Turns about the matrix's own x axis, ahead of what m already does, so rows 0 and 3 stay as they
// are. A quarter turn puts the old row 2 into row 1 and the negated old row 1 into row 2.
void RotateX(EffectMatrix& m, float fAngle)
{
    float c = static_cast<float>(std::cos(fAngle)), s = static_cast<float>(std::sin(fAngle));
    for (int j = 0; j < 4; ++j)
    {
        float r1 = m(1, j), r2 = m(2, j);
        m(1, j) = c * r1 + s * r2;
        m(2, j) = -s * r1 + c * r2;
    }
}
void TranslateMatrix(EffectMatrix& m, float x, float y, float z, bool bParentSpace)
{
    // In its own space the offset follows the matrix's axes and their scale: with row 0 = (2, 0,
    // 0), x = 3 moves by 6. In parent space the same call moves an affine matrix by 3.
    if (!bParentSpace)
    {
        for (int j = 0; j < 4; ++j)
            m(3, j) += x * m(0, j) + y * m(1, j) + z * m(2, j);
        return;
    }
    EffectMatrix t;
    t(3, 0) = x;
    t(3, 1) = y;
    t(3, 2) = z;
    MultiplyMatrix(m, m, t);
}
bool RotateAxis(EffectMatrix& m, float fAngle, const EffectVector& axisIn, bool bAfter)
{
    EffectVector a = axisIn;
    float f = a.x * a.x + a.y * a.y + a.z * a.z;
    // An axis too short to give a direction leaves m unchanged and returns false.
    if (f < 1e-7f)
        return false;
    if (f != 1.0f)
    {
        float l = std::sqrt(f);
        a.x /= l;
        a.y /= l;
        a.z /= l;
    }
    float c = static_cast<float>(std::cos(fAngle)), s = static_cast<float>(std::sin(fAngle)), t = 1.0f - c;
    EffectMatrix r;
    r(0, 0) = c + a.x * a.x * t;
    r(0, 1) = a.x * a.y * t + a.z * s;
    r(0, 2) = a.x * a.z * t - a.y * s;
    r(1, 0) = a.x * a.y * t - a.z * s;
    r(1, 1) = c + a.y * a.y * t;
    r(1, 2) = a.y * a.z * t + a.x * s;
    r(2, 0) = a.x * a.z * t + a.y * s;
    r(2, 1) = a.y * a.z * t - a.x * s;
    r(2, 2) = c + a.z * a.z * t;
    // Multiplying on the right turns the finished matrix, its position included, about the
    // parent's origin; on the left only the axes turn and the position stays.
    if (bAfter)
        MultiplyMatrix(m, m, r);
    else
        MultiplyMatrix(m, r, m);
    return true;
}
// Expects a unit quaternion, as nothing is normalized here, and turns in the matrix's own space.
// With x = w = 0.707 it matches RotateX by a quarter turn.
void RotateByQuaternion(EffectMatrix& m, float x, float y, float z, float w)
{
    EffectMatrix q;
    q(0, 0) = 1 - 2 * y * y - 2 * z * z;
    q(0, 1) = 2 * x * y + 2 * z * w;
    q(0, 2) = 2 * x * z - 2 * y * w;
    q(1, 0) = 2 * x * y - 2 * z * w;
    q(1, 1) = 1 - 2 * x * x - 2 * z * z;
    q(1, 2) = 2 * y * z + 2 * x * w;
    q(2, 0) = 2 * x * z + 2 * y * w;
    q(2, 1) = 2 * y * z - 2 * x * w;
    q(2, 2) = 1 - 2 * x * x - 2 * y * y;
    MultiplyMatrix(m, q, m);
}
// Drops column 3, so only affine matrices survive the trip; the translation ends up in out[9] to
// out[11].
void MatrixToRows(const EffectMatrix& m, float out[12])
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            out[i * 3 + j] = m(i, j);
}
