#pragma once
// Universe slot 0 over a recording game world, with its default scene in scene slot 0 and a second scene
// in slot 1, model and sound folders in a temporary folder, and the shared engine-object caches emptied
// before and after each test (they are process-wide).
#include "KLib/3D/G3DNodeCache.h"
#include "KLib/3D/G3DUniverse.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "support/HandleFixtures.h"
#include "support/TempFolder.h"

#include <string>

namespace qmtest
{
inline void ResetG3DCaches()
{
    G3DGetModelNodeCache().Clear();
    G3DGetAudioNodeCache().Clear();
    G3DGetSkeletonCache().Clear();
    G3DGetSkinCache().Clear();
}

// A quad of 4 vertices and 2 triangles in the engine's text model format, one material.
inline std::string QuadModel(float fSize = 1.0f)
{
    const std::string s = std::to_string(fSize);
    return "Material 0 NULL DIFFUSE 1 0 0\nv 0 0 0\nv " + s + " 0 0\nv " + s + " " + s + " 0\nv 0 " + s +
           " 0\nf 4 0 0 1 2 3\n";
}

class G3DSceneFixture : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        ResetG3DCaches();
        m_World.SetObjectID(m_uWorld);
        m_World.SetModelPath(m_Temp.Path().c_str());
        m_World.SetAudioPath(m_Temp.Path().c_str());
        G3DUniverse::GetUniverse(0).Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        m_uScene1 = m_World.CreateScene(1);
        ASSERT_NE(0u, m_uScene1);
        G3DGetScene(0, 1).Set(m_uScene1, "SECOND", 1);
    }
    void TearDown() override
    {
        // Masters go while their scenes still exist.
        ResetG3DCaches();
        G3DGameWorld& u = G3DUniverse::GetUniverse(0);
        for (int j = 0; j < G3DGameWorld::kScenes; ++j)
            u.GetScene(j).Reset();
        for (int j = 0; j < G3DGameWorld::kViewports; ++j)
            u.GetViewport(j).Reset();
        u.Reset();
        HandleWorldFixture::TearDown();
    }

    static bool Exists(NODEid id) { return id != 0 && KxFindNode(id) != nullptr; }
    static int Visible(NODEid id)
    {
        LFnNode h;
        h.SetObjectID(id);
        return h.IsVisible();
    }

    TempFolder m_Temp;
    LFnGameWorld m_World;
    SCENEid m_uScene1 = 0;
};
} // namespace qmtest
