/*
 * Converts the material, vertex and polygon items of a geometry between memory, a file stream and
 * a byte buffer, and builds them from exported model data. Fields are copied one after another
 * through a moving pointer, so records have no padding and use the machine's byte order. Writer
 * and reader must therefore name the fields in the same order. A stream read reports a short or
 * bad record by leaving the stream at its end, while a buffer read returns -1, or the bytes used
 * on success.
 */
#include "KLib/Graphics/GGxGeometryListData.h"

#include "KLib/Exporter/GXpCommon.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

#include <cstring>

GGxMaterialListData::GGxMaterialListData()
    : id(0), colourKey(0), textureFrames(0), param1(0), shininess(0), opacity(0), blendMode(0), param2(0)
{
    std::memset(name, 0, sizeof(name));
    std::memset(textureName, 0, sizeof(textureName));
    for (int i = 0; i < 3; ++i)
    {
        ambient[i] = diffuse[i] = specular[i] = emissive[i] = 0;
        keyColour[i] = 0;
    }
    // The key is the address of this item's own id. The other constructors delegate to this one,
    // so each new item gets its own key.
    SetName(&id);
}

GGxMaterialListData::GGxMaterialListData(const GGxMaterialListData& m) : GGxMaterialListData()
{
    *this = m;
}

GGxMaterialListData& GGxMaterialListData::operator=(const GGxMaterialListData& m)
{
    // Copying an array onto itself with memcpy is undefined, so self-assignment has to leave here.
    if (this == &m)
        return *this;
    id = m.id;
    std::memcpy(name, m.name, sizeof(name));
    std::memcpy(textureName, m.textureName, sizeof(textureName));
    std::memcpy(ambient, m.ambient, sizeof(ambient));
    std::memcpy(diffuse, m.diffuse, sizeof(diffuse));
    std::memcpy(specular, m.specular, sizeof(specular));
    colourKey = m.colourKey;
    std::memcpy(keyColour, m.keyColour, sizeof(keyColour));
    textureFrames = m.textureFrames;
    param1 = m.param1;
    shininess = m.shininess;
    opacity = m.opacity;
    blendMode = m.blendMode;
    param2 = m.param2;
    std::memcpy(emissive, m.emissive, sizeof(emissive));
    // The key word stays on this item's own id; the link is the list's business.
    return *this;
}

GGxMaterialListData::~GGxMaterialListData() {}

GGxVertexListData::GGxVertexListData() : index(0)
{
    position[0] = position[1] = position[2] = 0;
    normal[0] = 1;
    normal[1] = normal[2] = 0;
    uv[0] = uv[1] = 0;
}

GGxVertexListData::GGxVertexListData(const GGxVertexListData& v) : GUtListData()
{
    *this = v;
}

GGxVertexListData& GGxVertexListData::operator=(const GGxVertexListData& v)
{
    index = v.index;
    // memmove permits overlapping ranges, so this assignment needs no self test.
    std::memmove(position, v.position, sizeof(position));
    std::memmove(normal, v.normal, sizeof(normal));
    std::memmove(uv, v.uv, sizeof(uv));
    return *this;
}

GGxVertexListData::~GGxVertexListData() {}

GGxFaceListData::GGxFaceListData() : count(0), material(-1), indices(nullptr) {}

// indices must be null before the assignment, because SetCount deletes whatever it points to.
GGxFaceListData::GGxFaceListData(const GGxFaceListData& f) : GUtListData(), count(0), material(-1), indices(nullptr)
{
    *this = f;
}

GGxFaceListData& GGxFaceListData::operator=(const GGxFaceListData& f)
{
    // Without this test SetCount would free the array that is about to be copied.
    if (this == &f)
        return *this;
    SetCount(f.count);
    if (count > 0)
        std::memcpy(indices, f.indices, sizeof(int32_t) * count);
    material = f.material;
    return *this;
}

GGxFaceListData::~GGxFaceListData()
{
    delete[] indices;
}

// The old indices are lost, and a count of 0 leaves a null pointer. The material is not touched,
// so callers set it themselves.
void GGxFaceListData::SetCount(int32_t iCount)
{
    GUT_ASSERT(iCount >= 0);
    delete[] indices;
    indices = iCount > 0 ? new int32_t[iCount]() : nullptr;
    count = iCount;
}

// ---------------------------------------------------------------- records

namespace
{
const char* const kReadTitle = "GGxGeometryListData::Read() error !";

// T may be an array type: a float[3] goes out as 12 bytes in one call. memcpy is used since p may
// be unaligned, as for emissive at offset 265 of the buffer form.
template <typename T> void Put(BYTE*& p, const T& v)
{
    std::memcpy(p, &v, sizeof(T));
    p += sizeof(T);
}
template <typename T> void Get(const BYTE*& p, T& v)
{
    std::memcpy(&v, p, sizeof(T));
    p += sizeof(T);
}

// The whole record or nothing: a file that ends inside it leaves the item as it was and the stream at
// its end (so the list sees the short file).
bool ReadRecord(FILE* pFile, BYTE* pOut, size_t uSize)
{
    // A negative result skips this check and leaves it to the fread count to detect a short
    // record.
    int64_t iLeft = Pf::GetStreamBytesLeft(pFile);
    if (iLeft >= 0 && static_cast<uint64_t>(iLeft) < uSize)
    {
        // fseek clears the end-of-file flag, so one more read is needed at the end to set it
        // again.
        std::fseek(pFile, 0, SEEK_END);
        std::fgetc(pFile);
        return false;
    }
    return std::fread(pOut, 1, uSize, pFile) == uSize;
}

// pOut must hold 100 bytes. strncpy adds no terminator when the name has 99 or more characters;
// the zero at byte 99 comes from the memset.
void CopyName(char* pOut, const char* pIn)
{
    std::memset(pOut, 0, 100);
    if (pIn)
        std::strncpy(pOut, pIn, 99);
}
} // namespace

// Material layout up to blendMode (264 bytes); the file then has param2 (4), the buffer its low byte.
static BYTE* PutMaterialHead(BYTE* p, const GGxMaterialListData& m)
{
    // The sizes add up to 264: id 4, names 200, three colours 36, colour key 4, and five 4-byte
    // fields 20.
    Put(p, m.id);
    std::memcpy(p, m.name, 100);
    p += 100;
    std::memcpy(p, m.textureName, 100);
    p += 100;
    Put(p, m.ambient);
    Put(p, m.diffuse);
    Put(p, m.specular);
    Put(p, m.colourKey);
    Put(p, m.keyColour);
    Put(p, m.textureFrames);
    Put(p, m.param1);
    Put(p, m.shininess);
    Put(p, m.opacity);
    Put(p, m.blendMode);
    return p;
}

// Mirrors PutMaterialHead field by field; a change to one needs the same change in the other.
// Returns the position after blendMode, where the file and buffer forms part.
static const BYTE* GetMaterialHead(const BYTE* p, GGxMaterialListData& m)
{
    Get(p, m.id);
    std::memcpy(m.name, p, 100);
    p += 100;
    std::memcpy(m.textureName, p, 100);
    p += 100;
    // The stored names may fill all 100 bytes, so the last byte is forced to zero.
    m.name[99] = 0;
    m.textureName[99] = 0;
    Get(p, m.ambient);
    Get(p, m.diffuse);
    Get(p, m.specular);
    Get(p, m.colourKey);
    Get(p, m.keyColour);
    Get(p, m.textureFrames);
    Get(p, m.param1);
    Get(p, m.shininess);
    Get(p, m.opacity);
    Get(p, m.blendMode);
    return p;
}

// The head's 264 bytes, param2's 4 and emissive's 12 fill the 280-byte array exactly.
void GGxMaterialListData::Write(FILE* pFile)
{
    BYTE ab[kGGxMaterialFileSize];
    BYTE* p = PutMaterialHead(ab, *this);
    Put(p, param2);
    Put(p, emissive);
    std::fwrite(ab, 1, sizeof(ab), pFile);
}

void GGxMaterialListData::Read(FILE* pFile)
{
    BYTE ab[kGGxMaterialFileSize];
    if (!ReadRecord(pFile, ab, sizeof(ab)))
        return;
    const BYTE* p = GetMaterialHead(ab, *this);
    Get(p, param2);
    Get(p, emissive);
}

// A null buffer only asks for the size. Otherwise the caller must provide 277 bytes: 264 for the
// head, 1 for param2 and 12 for emissive.
int GGxMaterialListData::WriteToBuffer(BYTE* pbtBuf)
{
    if (!pbtBuf)
        return kGGxMaterialBufferSize;
    BYTE* p = PutMaterialHead(pbtBuf, *this);
    // Only the low byte of param2 is kept in this form.
    *p++ = static_cast<BYTE>(param2 & 0xFF);
    Put(p, emissive);
    return kGGxMaterialBufferSize;
}

int GGxMaterialListData::ReadFromBuffer(const BYTE* pbtBuf, int iSize)
{
    GUT_ASSERT(pbtBuf);
    // Tested before any field is set, so a refused buffer leaves the item unchanged.
    if (iSize < kGGxMaterialBufferSize)
        return -1;
    const BYTE* p = GetMaterialHead(pbtBuf, *this);
    // Comes back as 0 to 255: a param2 of 300 was stored as 44, and -1 returns as 255.
    param2 = *p++;
    Get(p, emissive);
    return kGGxMaterialBufferSize;
}

// Goes through WriteToBuffer, so file and buffer share one 32-byte layout: position 12, normal 12,
// uv 8.
void GGxVertexListData::Write(FILE* pFile)
{
    BYTE ab[kGGxVertexRecordSize];
    WriteToBuffer(ab);
    std::fwrite(ab, 1, sizeof(ab), pFile);
}

void GGxVertexListData::Read(FILE* pFile)
{
    BYTE ab[kGGxVertexRecordSize];
    if (ReadRecord(pFile, ab, sizeof(ab)))
        ReadFromBuffer(ab, sizeof(ab));
}

int GGxVertexListData::WriteToBuffer(BYTE* pbtBuf)
{
    if (pbtBuf)
    {
        BYTE* p = pbtBuf;
        Put(p, position);
        Put(p, normal);
        Put(p, uv);
    }
    return kGGxVertexRecordSize;
}

int GGxVertexListData::ReadFromBuffer(const BYTE* pbtBuf, int iSize)
{
    GUT_ASSERT(pbtBuf);
    if (iSize < kGGxVertexRecordSize)
        return -1;
    const BYTE* p = pbtBuf;
    Get(p, position);
    Get(p, normal);
    Get(p, uv);
    return kGGxVertexRecordSize;
}

void GGxFaceListData::Write(FILE* pFile)
{
    std::fwrite(&count, 4, 1, pFile);
    std::fwrite(&material, 4, 1, pFile);
    if (count > 0)
        std::fwrite(indices, 4, static_cast<size_t>(count), pFile);
}

// Reads in two steps, since the record's length depends on its own count. The 8-byte head comes
// first, then the count is checked against the bytes left before memory is allocated for it.
void GGxFaceListData::Read(FILE* pFile)
{
    BYTE ab[8];
    if (!ReadRecord(pFile, ab, sizeof(ab)))
        return;
    int32_t iCount, iMaterial;
    std::memcpy(&iCount, ab, 4);
    std::memcpy(&iMaterial, ab + 4, 4);
    int64_t iLeft = Pf::GetStreamBytesLeft(pFile);
    // Widened to 64 bits before multiplying, so a huge count cannot wrap round and pass. A count
    // of 5 needs 20 bytes and is refused with 16 left.
    if (iCount < 0 || (iLeft >= 0 && static_cast<int64_t>(iCount) * 4 > iLeft))
    {
        debug_out.DisplayMsg(1, kReadTitle, "face index count %d does not fit the file", iCount);
        std::fseek(pFile, 0, SEEK_END);
        std::fgetc(pFile);
        SetCount(0);
        return;
    }
    SetCount(iCount);
    material = iMaterial;
    // A short read drops the half-filled array; the material from the head stays.
    if (iCount > 0 && std::fread(indices, 4, static_cast<size_t>(iCount), pFile) != static_cast<size_t>(iCount))
        SetCount(0);
}

int GGxFaceListData::WriteToBuffer(BYTE* pbtBuf)
{
    // A triangle takes 8 + 4 * 3 = 20 bytes.
    const int iSize = 8 + 4 * (count > 0 ? count : 0);
    if (pbtBuf)
    {
        BYTE* p = pbtBuf;
        Put(p, count);
        Put(p, material);
        if (count > 0)
            std::memcpy(p, indices, 4 * static_cast<size_t>(count));
    }
    return iSize;
}

// iSize may exceed the record; the result tells how much was used. A refused buffer leaves the
// item as it was, whereas a refused count in Read empties it.
int GGxFaceListData::ReadFromBuffer(const BYTE* pbtBuf, int iSize)
{
    GUT_ASSERT(pbtBuf);
    if (iSize < 8)
        return -1;
    int32_t iCount, iMaterial;
    std::memcpy(&iCount, pbtBuf, 4);
    std::memcpy(&iMaterial, pbtBuf + 4, 4);
    // Checked against the bytes there before anything is allocated.
    if (iCount < 0 || iCount > (iSize - 8) / 4)
    {
        debug_out.DisplayMsg(1, kReadTitle, "face index count %d does not fit the buffer", iCount);
        return -1;
    }
    SetCount(iCount);
    material = iMaterial;
    if (iCount > 0)
        std::memcpy(indices, pbtBuf + 8, 4 * static_cast<size_t>(iCount));
    return 8 + 4 * iCount;
}

// ---------------------------------------------------------------- creators and cloners

#define GGX_LIST_CALLBACKS(Class)                                                                           \
    GUtListData* Class::New() { return new Class; }                                                        \
    GUtListData* Class::CreateFromFile(FILE* pFile) { return pFile ? new Class : nullptr; }                \
    GUtListData* Class::CreateFromBuffer(const BYTE* pbtBuf, int, int& riUsed)                             \
    {                                                                                                      \
        riUsed = 0;                                                                                        \
        return pbtBuf ? new Class : nullptr;                                                               \
    }                                                                                                      \
    void Class::Clone(GUtListData*& rpNew, GUtListData* pSource)                                           \
    {                                                                                                      \
        rpNew = pSource ? new Class(*static_cast<Class*>(pSource)) : nullptr;                              \
    }

// The two Create callbacks return a default item and consume no input, hence riUsed is 0; the
// contents have to be read afterwards. Clone casts without a check, so the source must be of the
// same class, and it overwrites rpNew without freeing what that held.
GGX_LIST_CALLBACKS(GGxMaterialListData)
GGX_LIST_CALLBACKS(GGxVertexListData)
GGX_LIST_CALLBACKS(GGxFaceListData)

// ---------------------------------------------------------------- from the exported model

GGxMaterialListData::GGxMaterialListData(const GXpMaterial& m) : GGxMaterialListData()
{
    id = m.id;
    CopyName(name, m.name.c_str());
    CopyName(textureName, m.textureName.c_str());
    std::memcpy(ambient, m.ambient, sizeof(ambient));
    std::memcpy(diffuse, m.diffuse, sizeof(diffuse));
    std::memcpy(specular, m.specular, sizeof(specular));
    std::memcpy(emissive, m.emissive, sizeof(emissive));
    colourKey = m.colourKey;
    std::memcpy(keyColour, m.keyColour, sizeof(keyColour));
    textureFrames = m.textureFrames;
    param1 = m.param1;
    shininess = m.shininess;
    opacity = m.opacity;
    blendMode = m.blendMode;
    param2 = m.param2;
}

// pVertex8 must supply eight floats: 0 to 2 position, 3 to 5 normal, 6 and 7 uv.
GGxVertexListData::GGxVertexListData(int32_t iIndex, const float* pVertex8) : GGxVertexListData()
{
    index = iIndex;
    std::memcpy(position, pVertex8, sizeof(position));
    std::memcpy(normal, pVertex8 + 3, sizeof(normal));
    std::memcpy(uv, pVertex8 + 6, sizeof(uv));
}

GGxFaceListData::GGxFaceListData(const int32_t* pFace5) : GGxFaceListData()
{
    // Allocates the array that the copy below fills. The face {7, 0, 10, 11, 12} gives material 7
    // and indices 10, 11, 12; the second word is skipped.
    SetCount(3);
    material = pFace5[0];
    std::memcpy(indices, pFace5 + 2, 3 * sizeof(int32_t));
}
