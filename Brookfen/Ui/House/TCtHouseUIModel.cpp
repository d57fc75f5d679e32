/*
 * Wraps one preview object, a model node or a creature, behind common calls to show it, animate it
 * and place the camera, and deletes it at the end. Only a creature is animated or can supply its
 * own camera.
 */
#include "Brookfen/Ui/House/TCtHouseUIModel.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnNode.h"

namespace
{
const float kFallbackPosition[3] = {-273.958f, -474.516f, 350.981f};
const float kFallbackFacing[3] = {0.433f, 0.75f, -0.5f};
const float kFallbackUp[3] = {0.25f, 0.433f, 0.866f};
} // namespace

TCtHouseUIModel::TCtHouseUIModel(G3DDfNode* pNode, G3DMSCreature* pCreature)
    : m_pCreature(pCreature), m_pNode(pNode)
{
}

TCtHouseUIModel::~TCtHouseUIModel()
{
    delete m_pNode;
    delete m_pCreature;
}

void TCtHouseUIModel::Show(int iShow)
{
    if (m_pNode)
        m_pNode->IShow(iShow);
    else if (m_pCreature)
        m_pCreature->IShow(iShow);
}

void TCtHouseUIModel::NextFrame(int iSteps)
{
    // The division is done in float, so a single step advances the animation by 0.5; integer
    // division would give 0 and the creature would stand still.
    if (m_pCreature)
        m_pCreature->INextFrame(static_cast<float>(iSteps) / 2.0f, 2, FALSE);
}

void TCtHouseUIModel::GetCameraPosition(float* pPosition, float* pFacing, float* pUp)
{
    if (m_pCreature)
    {
        LFnCharacter character;
        character.SetObjectID(m_pCreature->IGetCharacter());
        // A creature without a character gives id 0, which skips the search; the fixed camera
        // below then serves, as it does when no "cam" node is found.
        if (const NODEid idCam = character.GetObjectID() ? character.Find("cam") : 0)
        {
            LFnNode cam;
            cam.SetObjectID(idCam);
            cam.GetPosition(pPosition, pFacing, pUp);
            return;
        }
        debug_out.DisplayMsg(1, "TCtHouseUIModel::GetCameraPosition", "can't find 'cam' part");
    }
    for (int i = 0; i < 3; ++i)
    {
        pPosition[i] = kFallbackPosition[i];
        pFacing[i] = kFallbackFacing[i];
        pUp[i] = kFallbackUp[i];
    }
}
