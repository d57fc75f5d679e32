// Drawing the universe: the active camera's engine camera renders the universe's scene into the
// universe's viewport of its game world.
#include "KLib/3D/G3DUniverse.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnUniverse.h"

BOOL MSnUniverse::Render3DGameWorld(int iCamera, BOOL bClearTarget, BOOL bClearDepth)
{
    MSnCamera* pCamera = MSnCamera::ActiveCamera(iCamera, m_iUniverseIdx);
    if (!pCamera || !pCamera->CameraNode())
        return FALSE;
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(m_iGxGameWorldIdx);
    if (!pWorld || !pWorld->GetGameWorldID())
        return FALSE;
    G3DViewport* pViewport = pWorld->FindViewport(m_iGxViewportIdx);
    if (!pViewport || !pViewport->GetViewportID())
        return FALSE;
    pViewport->GetHandle().Render(pCamera->CameraNode(), bClearTarget ? 1 : 0, bClearDepth ? 1 : 0);
    return TRUE;
}
