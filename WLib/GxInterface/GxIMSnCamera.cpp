#include "WLib/GxInterface/GxIMSnCamera.h"

#include "KLib/3D/G3DUniverse.h"
#include "WLib/MSnNodeEx.h"

GxIMSnCamera::~GxIMSnCamera()
{
    GxIReleaseCamera();
    delete m_pViewNode;
    m_pViewNode = nullptr;
}

void GxIMSnCamera::GxIReleaseCamera()
{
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
    m_fBoardOpacity = fOpacity;
    if (!m_idBoard)
        return;
    LFnNode board;
    board.SetObjectID(m_idBoard);
    board.SetVisible(fOpacity != 0.0f ? 1 : 0);
    board.SetOpaque(fOpacity < 0.0f ? 0.0f : fOpacity);
}
