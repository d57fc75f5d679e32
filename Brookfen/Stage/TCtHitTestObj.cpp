/*
 * Makes a box mesh in the scene that a universe index names and hangs it under a model. The
 * constructor turns the index into world and scene, creates an engine node there, fills it from
 * BuildBox and wraps it for the base class; the destructor deletes the wrapper.
 */
#include "Brookfen/Stage/TCtHitTestObj.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "WLib/MSnGxSlots.h"
#include "engine/world/LFnNode.h"

void TCtHitTestObj::BuildBox(float x, float y, float z, float (&v)[kVertexCount * kFloatsPerVertex],
                             int32_t (&t)[kTriangleCount * 5])
{
    const float afCorner[kVertexCount][3] = {{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z},
                                             {-x, -y, z},  {x, -y, z},  {x, y, z},  {-x, y, z}};
    const float afUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < kVertexCount; ++i)
    {
        float* p = v + i * kFloatsPerVertex;
        p[0] = afCorner[i][0];
        p[1] = afCorner[i][1];
        p[2] = afCorner[i][2];
        p[3] = 0.0f;
        p[4] = 0.0f;
        // Corners 0 to 3 lie at -z and 4 to 7 at +z, so normals point along z only. Corner 5 gets
        // normal z 1 and, as 5 % 4 is 1, the texture point (1, 0).
        p[5] = i < 4 ? -1.0f : 1.0f;
        p[6] = afUV[i % 4][0];
        p[7] = afUV[i % 4][1];
    }
    // Counter-clockwise seen from outside.
    const int32_t aiCorners[kTriangleCount][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7},
                                                  {0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5},
                                                  {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    for (int i = 0; i < kTriangleCount; ++i)
    {
        int32_t* p = t + i * 5;
        p[0] = -1;
        p[1] = 0;
        p[2] = aiCorners[i][0];
        p[3] = aiCorners[i][1];
        p[4] = aiCorners[i][2];
    }
}

// The base starts with a null node because the real one is made in the body; the Object call there
// supplies it.
TCtHitTestObj::TCtHitTestObj(float fHalfX, float fHalfY, float fHalfZ, int iUniverseIdx)
    : MSnModel(static_cast<G3DNode*>(nullptr), iUniverseIdx, MCLSNUM_MODEL),
      m_HalfSize(fHalfX, fHalfY, fHalfZ), m_NodeId(0), m_pEngineNode(nullptr)
{
    const int iWorld = MSnGxGameWorldIdx(iUniverseIdx);
    const int iScene = MSnGxSceneIdx(iUniverseIdx);
    G3DScene* pScene = nullptr;
    if (G3DGameWorld* pWorld = G3DUniverse::FindSlot(iWorld))
        pScene = pWorld->FindScene(iScene);
    // A scene with id 0 counts as no scene, so m_NodeId stays 0 and no mesh is built.
    if (pScene && pScene->GetSceneID() != 0)
        m_NodeId = pScene->GetHandle().CreateNode(0);
    if (m_NodeId != 0)
    {
        float afVertices[kVertexCount * kFloatsPerVertex];
        int32_t aiTriangles[kTriangleCount * 5];
        BuildBox(fHalfX, fHalfY, fHalfZ, afVertices, aiTriangles);
        LFnNode node;
        // The object id must be set before IndexedTriangles, as it names the node that gets the
        // mesh.
        node.SetObjectID(m_NodeId);
        node.IndexedTriangles(afVertices, kVertexCount, 1, aiTriangles, kTriangleCount, 0, 1, 0);
    }
    // The wrapper is made even for node id 0.
    m_pEngineNode = GUtCheckNewPtr(new G3DDfNode(m_NodeId, iWorld, iScene, FALSE, nullptr),
                                   "G3DDfNode( m_NodeId )", "Brookfen/TCtHitTestObj", __LINE__);
    if (m_pEngineNode)
        Object(m_pEngineNode, false, false);
}

TCtHitTestObj::~TCtHitTestObj()
{
    delete m_pEngineNode;
    m_pEngineNode = nullptr;
}
