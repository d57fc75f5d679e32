/*
 * Builds and frees the engine objects of a camera node: a screen quad with an optional material,
 * the engine camera and the view node. World and scene are looked up from the stored indices at
 * each build and release, and their handles are used only while they report an id. Node id 0 and
 * material -1 stand for none, so a second release finds nothing to delete.
 */
#include "WLib/GxInterface/GxIMSnCamera.h"

#include "KLib/3D/G3DUniverse.h"
#include "WLib/MSnNodeEx.h"
#include "engine/world/KxEngineTypes.h"

GxIMSnCamera::~GxIMSnCamera()
{
    GxIReleaseCamera();
    delete m_pViewNode;
    m_pViewNode = nullptr;
}

void GxIMSnCamera::GxIReleaseCamera()
{
    // The material lives in the game world and the nodes in the scene, so each is tested
    // separately; the ids are reset even when neither is left.
    G3DGameWorld& world = G3DUniverse::GetUniverse(m_iGxGameWorldIdx);
    G3DScene& scene = G3DGetScene(m_iGxGameWorldIdx, m_iGxSceneIdx);
    if (m_iBoardMaterial >= 0 && world.GetHandle().GetObjectID())
        world.GetHandle().DeleteMaterial(m_iBoardMaterial);
    m_iBoardMaterial = -1;
    if (scene.GetSceneID())
    {
        if (m_idBoard)
            scene.GetHandle().DeleteNode(m_idBoard);
        if (m_idCamera)
            scene.GetHandle().DeleteCamera(m_idCamera);
    }
    m_idBoard = 0;
    m_idCamera = 0;
}

void GxIMSnCamera::GxICameraBoardOpacity(float fOpacity)
{
    // Stored before the test so that CameraBoardOpacity reports it without a board too.
    m_fBoardOpacity = fOpacity;
    if (!m_idBoard)
        return;
    LFnNode board;
    board.SetObjectID(m_idBoard);
    board.SetVisible(fOpacity != 0.0f ? 1 : 0);
    board.SetOpaque(fOpacity < 0.0f ? 0.0f : fOpacity);
}

BOOL GxIMSnCamera::GxIBuildBoard(const char* pTexture, int iFrames, const float* pfValues, BYTE bFlag,
                                 const BYTE* pKey, int iViewportIdx)
{
    G3DGameWorld& world = G3DUniverse::GetUniverse(m_iGxGameWorldIdx);
    G3DScene& scene = G3DGetScene(m_iGxGameWorldIdx, m_iGxSceneIdx);
    G3DViewport& viewport = G3DGetViewport(m_iGxGameWorldIdx, iViewportIdx);
    if (!world.GetHandle().GetObjectID() || !scene.GetSceneID() || !viewport.GetViewportID())
        return FALSE;
    if (m_iBoardMaterial >= 0)
        world.GetHandle().DeleteMaterial(m_iBoardMaterial);
    m_iBoardMaterial = -1;
    if (m_idBoard)
        scene.GetHandle().DeleteNode(m_idBoard);
    m_idBoard = scene.GetHandle().CreateNode(0);
    if (!m_idBoard)
        return FALSE;
    if (pTexture && pTexture[0])
    {
        const float fWhite[3] = {1.0f, 1.0f, 1.0f};
        const MATERIALid id = world.GetHandle().CreateMaterial(
            pTexture, iFrames, fWhite, fWhite, fWhite, 32.0f, fWhite, bFlag, pKey[0], pKey[1], pKey[2]);
        m_iBoardMaterial = id >= 0 ? static_cast<int>(id) : -1;
    }
    int x = 0, y = 0, w = 0, h = 0;
    viewport.GetRect(&x, &y, &w, &h);
    const float fX = static_cast<float>(x), fY = static_cast<float>(y);
    const float fW = static_cast<float>(w), fH = static_cast<float>(h);
    // Texture v runs against screen y: for a viewport at (0, 0) of 800 by 600, corner (0, 0) gets
    // uv (0, 1) and corner (800, 600) gets uv (1, 0).
    const float fCorner[4][4] = {{fX, fY, 0.0f, 1.0f},
                                 {fX, fY + fH, 0.0f, 0.0f},
                                 {fX + fW, fY + fH, 1.0f, 0.0f},
                                 {fX + fW, fY, 1.0f, 1.0f}};
    float fVertices[4 * 9];
    for (int i = 0; i < 4; ++i)
    {
        float* v = fVertices + i * 9;
        v[0] = fCorner[i][0];
        v[1] = fCorner[i][1];
        v[2] = 0.5f;
        v[3] = 20.0f;
        v[4] = pfValues[0];
        v[5] = pfValues[1];
        v[6] = pfValues[2];
        v[7] = fCorner[i][2];
        v[8] = fCorner[i][3];
    }
    const int32_t iMaterial = m_iBoardMaterial;
    // Each triangle takes five integers: material, 0 and three corners; the two share the diagonal
    // from corner 0 to corner 2.
    const int32_t iTriangles[2 * 5] = {iMaterial, 0, 0, 1, 2, iMaterial, 0, 0, 2, 3};
    LFnNode board;
    board.SetObjectID(m_idBoard);
    board.IndexedTriangles(fVertices, 4, 1, iTriangles, 2, 0, 1, VERTEX_TRANSFORMED);
    // A new board starts hidden, which also sets the stored opacity to 0.
    GxICameraBoardOpacity(0.0f);
    return TRUE;
}
