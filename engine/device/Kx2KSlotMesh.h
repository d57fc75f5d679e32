#pragma once
// The fields the slot builders and rewrites read from a mesh or shared-geometry element, alike for both.
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DGeometryData.h"

#include <cstdint>

struct Kx2KMeshView
{
    int iVertexKind = 0; // low 24 bits of the vertex type
    int iVertexCount = 0;
    int iFloats = 8; // per source vertex
    const float* pVertices = nullptr;
    const iL3DFace* pFaces = nullptr;
    int iFaceCount = 0;
    int iExtraSets = 0;
    const int32_t* pExtraSizes = nullptr;
    const float* pExtra = nullptr; // per vertex, every set
    int iExtraFloats = 0;          // per vertex

    // False for other elements and for a payload whose counts do not fit its arrays.
    bool From(const iL3DElement* pElement);
    int WordsOfKind() const { return iVertexKind == 1 ? 6 : iVertexKind == 2 ? 7 : 8; }
    uint32_t BaseFvf() const { return iVertexKind == 1 ? 0x42u : iVertexKind == 2 ? 0x44u : 0x12u; }
    bool FaceOk(const iL3DFace& f) const
    {
        for (int c : f.m_aiVertex)
            if (c < 0 || c >= iVertexCount)
                return false;
        return true;
    }
    // The buffer words of source vertex s: the kind's words, then (bExtra) the extra sets.
    void Convert(int s, int iAlpha, bool bExtra, uint32_t* pOut) const;
};

uint32_t Kx2KPackSlotColour(int iAlpha, float r, float g, float b);

// The alpha byte into every diffuse colour of the set's slots; the slot positions visited.
int Kx2KWriteSlotAlpha(uint32_t uSet, int iAlpha);
