#pragma once
// The effect runtime's own toolbox: float32 vectors, quaternions (x, y, z, w) and row-major 4x4
// matrices used with row vectors (rows 0 to 2 the axes, row 3 the translation), the runtime clock, the
// view axes, random values, the channel type table, the effect-file string form and two file-name
// helpers. The engine's KxMath keeps other conventions; the two are not mixed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct EffectVector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct EffectQuaternion
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

struct EffectMatrix
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& operator()(int iRow, int iCol) { return m[iRow * 4 + iCol]; }
    float operator()(int iRow, int iCol) const { return m[iRow * 4 + iCol]; }
};

// Degrees to radians as the effect files use them.
const float EFFECT_DEGREES = 0.017453292f;

// Channel type codes (the effect file's type table).
enum
{
    EFFECT_AUDIO = 2,
    EFFECT_BOX = 3,
    EFFECT_BILLBOARD = 4,
    EFFECT_CYLINDER = 5,
    EFFECT_DRAG = 6,
    EFFECT_DONUT = 7,
    EFFECT_MODEL = 8,
    EFFECT_PARTICLE = 9,
    EFFECT_PATH = 10,
    EFFECT_PLANE = 11,
    EFFECT_SPHERE = 12,
    EFFECT_TRAPE = 13
};
const int EFFECT_TYPE_NAME_SIZE = 16;

// Clock and view.
void AdvanceEffectClock(float fSeconds);
float GetEffectFrameStep();
float GetEffectTotalTime();
// Puts step and total back to 0 (a new runtime).
void ResetEffectClock();
void SetEffectViewMatrix(const EffectMatrix& m);
// Axis 0 = -row 0, 1 = row 1, 2 = -row 2, 3 = row 3 of the normalised view; the zero vector otherwise.
EffectVector GetEffectViewAxis(int iIndex);
const EffectMatrix& GetEffectViewInverse();

// a + (b - a) * (GUtRand() / 32767) in float32; a may exceed b.
float EffectRandom(float a, float b);

// The table row's 16-byte name, null for a code no row has.
const char* GetChannelTypeName(int iCode);
// Exact, case-sensitive; 0 when no row has the name.
int GetChannelTypeCode(const char* pName);

// Bytes of an effect file held in memory, read little-endian and never past the end. A read that does
// not fit leaves its target unchanged and reads nothing.
class CEffectReader
{
  public:
    CEffectReader(const uint8_t* pData, size_t uSize) : m_pData(pData), m_uSize(uSize) {}
    size_t Left() const { return m_uSize - m_uPos; }
    size_t Position() const { return m_uPos; }
    bool ReadBytes(void* pOut, size_t uCount);
    bool Skip(size_t uCount);
    bool ReadInt(int32_t& iOut);
    bool ReadFloat(float& fOut);
    bool ReadByte(uint8_t& uOut);
    // A count, length or value the format cannot take: the file is refused; the first reason is kept.
    void Refuse(const char* pWhy)
    {
        if (!m_pFault)
            m_pFault = pWhy;
    }
    bool Refused() const { return m_pFault != nullptr; }
    const char* Fault() const { return m_pFault ? m_pFault : ""; }

  private:
    const char* m_pFault = nullptr;
    const uint8_t* m_pData;
    size_t m_uSize;
    size_t m_uPos = 0;
};

class CEffectWriter
{
  public:
    void WriteBytes(const void* pData, size_t uCount);
    void WriteInt(int32_t i);
    void WriteFloat(float f);
    void WriteByte(uint8_t u);
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

  private:
    std::vector<uint8_t> m_Bytes;
};

// Result of reading an effect-file string.
enum EffectStringResult
{
    EFFECT_STRING_OK = 0,
    EFFECT_STRING_BAD_LENGTH, // negative, or more bytes than the file holds
    EFFECT_STRING_TOO_LONG    // does not fit the field; nothing stored
};

void WriteEffectString(const char* pText, CEffectWriter& out);
void WriteEffectString(const std::string& sText, CEffectWriter& out);
// The field holds uCapacity bytes with the terminator. Out of the file's bytes: buffer unchanged.
EffectStringResult ReadEffectString(char* pBuffer, size_t uCapacity, CEffectReader& in);
// Through a 132-byte field: at most 131 characters.
EffectStringResult ReadEffectTextString(std::string& sOut, CEffectReader& in);

// Results live in static buffers, valid until the next call.
const char* GetFileExtension(const char* pPath);
const char* GetFileBaseName(const char* pPath);

bool NormalizeVector(EffectVector& v);
float VectorLength(const EffectVector& v);
void CrossProduct(const EffectVector& a, const EffectVector& b, EffectVector& out);
void NormalizeQuaternion(EffectQuaternion& q);
void SlerpQuaternion(EffectQuaternion& out, const EffectQuaternion& a, const EffectQuaternion& b, float f);
EffectVector PerpendicularUnit(float x, float y, float z);

void TransformPoint(EffectVector& out, const EffectVector& p, const EffectMatrix& m);
void MultiplyMatrix(EffectMatrix& out, const EffectMatrix& a, const EffectMatrix& b);
void ScaleMatrix(EffectMatrix& out, float s, const EffectMatrix& m);
// A zero row stays zero.
void NormalizeRows(EffectMatrix& m);
// A singular matrix (|determinant| below 1e-12) becomes the identity and false is returned.
bool InvertMatrix(EffectMatrix& m);
void RotateX(EffectMatrix& m, float fAngle);
void TranslateMatrix(EffectMatrix& m, float x, float y, float z, bool bParentSpace);
bool RotateAxis(EffectMatrix& m, float fAngle, const EffectVector& axis, bool bAfter);
void RotateByQuaternion(EffectMatrix& m, float x, float y, float z, float w);
void MatrixToRows(const EffectMatrix& m, float out[12]);
