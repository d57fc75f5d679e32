#pragma once
// What the screens' 3D previews put into their view's scene, read back from the recording engine.
#include "KLib/UI/GUiRenderLayer.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace qmtest
{
// The lights of the view's scene in creation order; none without the scene.
inline std::vector<iL3DLight*> SceneLights(GUi3DView& view)
{
    std::vector<iL3DLight*> lights;
    if (iL3DScene* pScene = KxFindScene(view.Scene().GetObjectID()))
        for (iLSyListNode* e = pScene->GetGlobalLightList()->GetHead(); e; e = e->GetNext())
            lights.push_back(static_cast<iL3DLight*>(e->GetItem()));
    return lights;
}

// The one light the previews stand their models in: type 1, range 1000, visible, at (200, -200, 300).
inline void ExpectPreviewLight(GUi3DView& view)
{
    const std::vector<iL3DLight*> lights = SceneLights(view);
    ASSERT_EQ(1u, lights.size());
    EXPECT_EQ(1, lights[0]->GetType());
    EXPECT_FLOAT_EQ(1000.0f, lights[0]->GetRange());
    EXPECT_EQ(1, lights[0]->m_iVisible);
    float afPos[3] = {}, afFace[3] = {}, afUp[3] = {};
    lights[0]->GetPosition(afPos, afFace, afUp);
    EXPECT_EQ((std::vector<float>{200.0f, -200.0f, 300.0f}), (std::vector<float>(afPos, afPos + 3)));
}
} // namespace qmtest
