#pragma once
// The invisible box that stands for a creature in mouse picking: a model node over a box mesh made in
// the current scene of its universe. Picking tests these boxes instead of the animated meshes.
#include "KLib/Math/GMhVector.h"
#include "WLib/MSnModel.h"

class G3DDfNode;

class TCtHitTestObj : public MSnModel
{
  public:
    // Half sizes of the box round the node's origin.
    TCtHitTestObj(float fHalfX, float fHalfY, float fHalfZ, int iUniverseIdx = 0);
    explicit TCtHitTestObj(const GMhVector& halfSize, int iUniverseIdx = 0)
        : TCtHitTestObj(halfSize[0], halfSize[1], halfSize[2], iUniverseIdx)
    {
    }
    ~TCtHitTestObj() override;

    const GMhVector& GetHalfSize() const { return m_HalfSize; }
    // The box mesh's engine node; 0 when no scene was there to make it in.
    NODEid GetBoxNodeID() const { return m_NodeId; }

    enum
    {
        kVertexCount = 8,
        kTriangleCount = 12,
        kFloatsPerVertex = 8,
    };
    // Position, normal and texture coordinates of each corner; five ints per triangle (material, two
    // sides, three corners).
    static void BuildBox(float fHalfX, float fHalfY, float fHalfZ,
                         float (&afVertices)[kVertexCount * kFloatsPerVertex],
                         int32_t (&aiTriangles)[kTriangleCount * 5]);

  private:
    GMhVector m_HalfSize;
    NODEid m_NodeId;
    G3DDfNode* m_pEngineNode;
};
