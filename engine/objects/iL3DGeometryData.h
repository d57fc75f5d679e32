#pragma once
// Shared geometry with a progressive mesh: the vertices are ordered so that the first n of them can be
// drawn, every removed vertex collapsing onto a lower one, and the faces are ordered so that the first
// face a collapse makes degenerate ends the list. Payload of a PROGRESSIVE_MESH element.
#include "engine/objects/iL3DElement.h"

#include <cstdint>
#include <vector>

class iL3DGeometryData : public iL3DElementData
{
  public:
    iL3DGeometryData() = default;

    // Replaces all data with copies of what is given. Refused (0, the record left empty, a log line)
    // when a count is negative, an array is missing for a non-zero count, a block would not fit a 32-bit
    // byte count, a face names a vertex outside the vertex count, or the collapse map sends a vertex to
    // one that is not lower. Influences, when given, are one per vertex.
    int Set(const float* pVertices, int iVertexCount, const iL3DFace* pFaces, int iFaceCount,
            const int32_t* pCollapseMap, int iMinimum, int iGivenCount, uint32_t uVertexType);
    int Set(const float* pVertices, const iL3DInfluence* pInfluences, int iVertexCount,
            const iL3DFace* pFaces, int iFaceCount, const int32_t* pCollapseMap, int iMinimum,
            int iGivenCount, uint32_t uVertexType);
    // 1 when the drawn vertex count changed.
    int SetLevel(float fFactor, int iUseMinimum);
    // The vertex that stands for iIndex when only iVertexCount vertices remain; 0 for a count <= 0.
    int Collapse(int iIndex, int iVertexCount) const;
    iL3DGeometryData* Clone() const;
    void Clear();
    // iSizes: floats per vertex of each of the iSetCount new sets. 1 when stored.
    int AppendExtraTextureCoordinates(const float* pValues, const int32_t* pSizes, int iSetCount);

    int GetVertexNumber() const { return m_iVertexCount; }
    int GetFullVertexNumber() const { return m_iFullVertexCount; }
    float* GetVertices() const { return m_pRenderVertices; }
    int GetTriangleNumber() const { return m_iFaceCount; }
    iL3DFace* GetTriangleIndices() { return m_Faces.data(); }
    const iL3DFace* GetTriangleIndices() const { return m_Faces.data(); }
    iL3DFace* GetSourceFaces() { return m_SourceFaces.data(); }
    const iL3DFace* GetSourceFaces() const { return m_SourceFaces.data(); }
    int GetFullFaceNumber() const { return m_iFullFaceCount; }
    uint32_t GetVertexType() const { return m_uVertexType; }
    int GetFloatsPerVertex() const { return (m_uVertexType & 0xFFFFFFu) == 2 ? 9 : 8; }
    int GetExtraSetCount() const { return m_iExtraSetCount; }
    const int32_t* GetExtraSetSizes() const { return m_aiExtraSetSize; }
    const float* GetExtraTextureCoordinates() const
    {
        return m_ExtraCoords.empty() ? nullptr : m_ExtraCoords.data();
    }
    const std::vector<iL3DInfluence>& GetInfluences() const { return m_Influences; }
    // The vertices as given, whatever is drawn.
    const float* GetSourceVertices() const { return m_Vertices.empty() ? nullptr : m_Vertices.data(); }
    // Skinning draws the deformed block instead of the source vertices.
    float* GetDeformedVertices() { return m_Deformed.data(); }
    void UseDeformedVertices(int iUse) { m_pRenderVertices = iUse ? m_Deformed.data() : m_Vertices.data(); }

    int32_t m_iMaterialCount = 0; // distinct materials, kept by iL3DNode::GetMaterials

    // The current arrays and counts by the node's triangle data items (face normals: none); null for
    // other items.
    void* GetTriangleData(int iItem);

  private:
    int32_t m_iFloatsPerVertex = 8;
    int32_t m_iExtraSetCount = 0;
    int32_t m_aiExtraSetSize[KX_MAX_EXTRA_SETS] = {};
    float* m_pRenderVertices = nullptr;
    std::vector<float> m_Vertices;
    std::vector<float> m_Deformed;
    std::vector<float> m_ExtraCoords;
    int32_t m_iVertexCount = 0;
    int32_t m_iFaceCount = 0;
    int32_t m_iGivenCount = 0;
    int32_t m_iFullVertexCount = 0;
    int32_t m_iMinVertexCount = 3;
    std::vector<iL3DFace> m_SourceFaces;
    std::vector<iL3DFace> m_Faces;
    uint32_t m_uVertexType = 0;
    int32_t m_iFullFaceCount = 0;
    std::vector<int32_t> m_CollapseMap;
    std::vector<iL3DInfluence> m_Influences;
};
