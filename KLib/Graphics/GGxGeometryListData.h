#pragma once
// List items of a geometry: one material, one vertex or one polygon per item, so that a GUtLList can
// hold a whole mesh.
#include "KLib/Utility/GUtLList.h"

class GGxMaterialListData : public GUtListData
{
public:
    // Everything 0 and both names empty; the key word points at the id.
    GGxMaterialListData();
    GGxMaterialListData(const GGxMaterialListData& m);
    GGxMaterialListData& operator=(const GGxMaterialListData& m);
    ~GGxMaterialListData() override;

    int32_t id;
    char name[100];        // zero-terminated, at most 99 characters
    char textureName[100]; // zero-terminated, at most 99 characters
    float ambient[3];
    float diffuse[3];
    float specular[3];
    BYTE colourKey;
    BYTE keyColour[3];
    int32_t textureFrames;
    int32_t param1;
    float shininess;
    float opacity;
    int32_t blendMode;
    int32_t param2;
    float emissive[3];
};

class GGxVertexListData : public GUtListData
{
public:
    // Position and texture coordinates 0, normal (1, 0, 0).
    GGxVertexListData();
    // Copies copy the values only, never the list link.
    GGxVertexListData(const GGxVertexListData& v);
    GGxVertexListData& operator=(const GGxVertexListData& v);
    ~GGxVertexListData() override;

    int32_t index; // number of the vertex in its model
    float position[3];
    float normal[3];
    float uv[2];
};

class GGxFaceListData : public GUtListData
{
public:
    // No vertices, material -1.
    GGxFaceListData();
    // Deep copies: the index array is copied.
    GGxFaceListData(const GGxFaceListData& f);
    GGxFaceListData& operator=(const GGxFaceListData& f);
    // Frees the index array.
    ~GGxFaceListData() override;

    // Replaces the index array by a new one of iCount zeroed entries.
    void SetCount(int32_t iCount);

    int32_t count;
    int32_t material; // -1 for none
    int32_t* indices; // count entries, owned (new[])
};
