#pragma once
// An independent writer of scene-model files: the scrambled 60-byte header and the exported records
// (controller, dummy, model, material, light, camera, group), laid out from the format tables byte by
// byte so that a layout mistake shared with the product's writer still fails. Fields can be set to
// hostile values (counts that do not match the data, keys that do not increase) on purpose.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest
{
// A count field left at this value is written as the number of entries given.
constexpr int32_t kXoGiven = INT32_MIN;

class XoBytes
{
  public:
    XoBytes& I32(int32_t i);
    XoBytes& F32(float f);
    XoBytes& U8(uint8_t b);
    XoBytes& Str(const std::string& s); // u32 length, no terminator
    XoBytes& Raw(const std::vector<uint8_t>& v);
    std::vector<uint8_t> m_Bytes;
};

// 60 bytes; the name is cut to 21 characters as the format stores it.
std::vector<uint8_t> XoHeader(const std::string& sMagic, uint8_t btMajor, uint8_t btMinor,
                              const std::string& sName);

struct XoVectorKey
{
    int32_t iFrame;
    float v[3];
};
struct XoQuatKey
{
    int32_t iFrame;
    float s, x, y, z;
};
struct XoFloatKey
{
    int32_t iFrame;
    float f;
};
struct XoTrackHead
{
    int32_t iFirst = 0, iLast = 0;
    int32_t iCount = kXoGiven;
};
struct XoController
{
    XoTrackHead aHead[6];
    std::vector<XoVectorKey> translation, target, scale;
    std::vector<XoQuatKey> rotation;
    std::vector<XoFloatKey> turn, value;
    std::vector<int32_t> poses; // id, start, end triples
    int32_t iPoseCount = kXoGiven;
    void Write(XoBytes& out) const;
};

struct XoMaterial
{
    int32_t id = -1;
    std::string name, textureName;
    uint8_t colourKey = 0, key[3] = {0, 0, 0};
    int32_t textureFrames = 0, param1 = 0;
    float shininess = 0, opacity = 1;
    int32_t blendMode = -1, param2 = 0;
    float ambient[3] = {0, 0, 0}, diffuse[3] = {0, 0, 0}, specular[3] = {0, 0, 0}, emissive[3] = {0, 0, 0};
    void Write(XoBytes& out) const;
};

struct XoDummy
{
    int32_t id = 0;
    std::string name, property;
    float matrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    bool bController = false;
    XoController controller;
    void Write(XoBytes& out) const;
};

struct XoModel : XoDummy
{
    int32_t ref = -1;
    int32_t vertexColours = 0, param1 = 0, param2 = 0;
    float scrollU = 0, scrollV = 0;
    std::vector<float> vertices; // 8 per vertex
    std::vector<int32_t> faces;  // 5 per face
    std::vector<XoMaterial> materials;
    int32_t iVertexCount = kXoGiven, iFaceCount = kXoGiven, iMaterialCount = kXoGiven;
    std::vector<uint8_t> Bytes() const;
};

// Writes the bytes to a file; false when it cannot be written.
bool WriteXoFile(const std::string& sPath, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadWholeFile(const std::string& sPath);
} // namespace qmtest
