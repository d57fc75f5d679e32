#include "KLib/Graphics/GGxGeometryListData.h"

#include "KLib/Utility/GUtAssert.h"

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
    SetName(&id);
}

GGxMaterialListData::GGxMaterialListData(const GGxMaterialListData& m) : GGxMaterialListData()
{
    *this = m;
}

GGxMaterialListData& GGxMaterialListData::operator=(const GGxMaterialListData& m)
{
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
    std::memmove(position, v.position, sizeof(position));
    std::memmove(normal, v.normal, sizeof(normal));
    std::memmove(uv, v.uv, sizeof(uv));
    return *this;
}

GGxVertexListData::~GGxVertexListData() {}

GGxFaceListData::GGxFaceListData() : count(0), material(-1), indices(nullptr) {}

GGxFaceListData::GGxFaceListData(const GGxFaceListData& f) : GUtListData(), count(0), material(-1), indices(nullptr)
{
    *this = f;
}

GGxFaceListData& GGxFaceListData::operator=(const GGxFaceListData& f)
{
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

void GGxFaceListData::SetCount(int32_t iCount)
{
    GUT_ASSERT(iCount >= 0);
    delete[] indices;
    indices = iCount > 0 ? new int32_t[iCount]() : nullptr;
    count = iCount;
}
