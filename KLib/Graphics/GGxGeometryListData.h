#pragma once
// List items of a geometry: one material, one vertex or one polygon per item, so that a GUtLList can
// hold a whole mesh.
#include "KLib/Utility/GUtLList.h"

#include <cstdio>

class GXpMaterial;

// Record sizes: file 280 / 32 / 8 + 4n bytes, buffer 277 / 32 / 8 + 4n (a material's param2 keeps only
// its low byte in the buffer form).
const int kGGxMaterialFileSize = 280;
const int kGGxMaterialBufferSize = 277;
const int kGGxVertexRecordSize = 32;

class GGxMaterialListData : public GUtListData
{
public:
    // Everything 0 and both names empty; the key word points at the id.
    GGxMaterialListData();
    GGxMaterialListData(const GGxMaterialListData& m);
    GGxMaterialListData& operator=(const GGxMaterialListData& m);
    // Names longer than 99 characters are cut to 99.
    explicit GGxMaterialListData(const GXpMaterial& m);
    ~GGxMaterialListData() override;

    // A record that does not fit the bytes left is not read; the names end NUL at byte 99 after a read.
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;
    int WriteToBuffer(BYTE* pbtBuf) override;
    int ReadFromBuffer(const BYTE* pbtBuf, int iSize) override;

    static GUtListData* New();
    static GUtListData* CreateFromFile(FILE* pFile);
    static GUtListData* CreateFromBuffer(const BYTE* pbtBuf, int iSize, int& riUsed);
    static void Clone(GUtListData*& rpNew, GUtListData* pSource);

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
    // A model vertex: position, normal, uv.
    GGxVertexListData(int32_t iIndex, const float* pVertex8);
    ~GGxVertexListData() override;

    // The index is never stored.
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;
    int WriteToBuffer(BYTE* pbtBuf) override;
    int ReadFromBuffer(const BYTE* pbtBuf, int iSize) override;

    static GUtListData* New();
    static GUtListData* CreateFromFile(FILE* pFile);
    static GUtListData* CreateFromBuffer(const BYTE* pbtBuf, int iSize, int& riUsed);
    static void Clone(GUtListData*& rpNew, GUtListData* pSource);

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
    // A model face (material, flag word, three vertex indices): count 3.
    explicit GGxFaceListData(const int32_t* pFace5);
    // Frees the index array.
    ~GGxFaceListData() override;

    // Replaces the index array by a new one of iCount zeroed entries.
    void SetCount(int32_t iCount);

    // A negative count, or one past the bytes left, is refused with a log line: the item stays empty and
    // the stream is left at its end, so the list read fails.
    void Write(FILE* pFile) override;
    void Read(FILE* pFile) override;
    int WriteToBuffer(BYTE* pbtBuf) override;
    int ReadFromBuffer(const BYTE* pbtBuf, int iSize) override;

    static GUtListData* New();
    static GUtListData* CreateFromFile(FILE* pFile);
    static GUtListData* CreateFromBuffer(const BYTE* pbtBuf, int iSize, int& riUsed);
    static void Clone(GUtListData*& rpNew, GUtListData* pSource);

    int32_t count;
    int32_t material; // -1 for none
    int32_t* indices; // count entries, owned (new[])
};
