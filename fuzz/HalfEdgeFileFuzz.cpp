// Arbitrary bytes as a terrain's half-edge file for two meshes of two triangles each: the file is
// refused or installed, and an installed table must stay inside its mesh however the ring walk and the
// seam stitching then use it.
#include "KLib/Utility/GUtLog.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DTerrain.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Quiet(int, const char*, const char*) {}

iL3DTerrain* Terrain()
{
    // Kept for the whole run and never destroyed: the id tables may go first at exit.
    static iLSyGameWorld* s_pWorld = new iLSyGameWorld;
    static iL3DScene* s_pScene = new iL3DScene(s_pWorld, 1);
    static iL3DTerrain* s_pTerrain = []
    {
        auto* t = static_cast<iL3DTerrain*>(KxFindNode(s_pScene->CreateTerrain(nullptr, -1)));
        const float v[] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,
                           0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0};
        const int32_t f[] = {-1, 0, 0, 1, 2, -1, 0, 2, 1, 3};
        t->IndexedTriangles(v, 4, 1, f, 2, 0, 1, NORMAL);
        t->IndexedTriangles(v, 4, 1, f, 2, 0, 1, NORMAL);
        return t;
    }();
    return s_pTerrain;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = []
    {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        return true;
    }();
    (void)s_bQuiet;
    iL3DTerrain* t = Terrain();
    if (!t->ReadHalfEdges(pData, uSize))
        return 0;
    for (iL3DElement* e = t->GetFirstElement(); e; e = e->m_pNext)
    {
        auto* m = static_cast<iL3DMesh*>(e->m_pData);
        if (m->m_HalfEdges.size() != m->m_Faces.size() * 6)
            __builtin_trap();
        for (std::size_t i = 0; i < m->m_HalfEdges.size(); i += 2)
            if (m->m_HalfEdges[i] < 0 || m->m_HalfEdges[i] >= m->m_iVertexCount ||
                m->m_HalfEdges[i + 1] < -1 ||
                m->m_HalfEdges[i + 1] >= static_cast<int32_t>(m->m_Faces.size() * 3))
                __builtin_trap();
        int out[16];
        for (int tri = 0; tri < 2; ++tri)
            if (KxGetAdjacentTriangles(e, tri, out, 16, 3) > 16)
                __builtin_trap();
        KxStitchHalfEdges(*m);
    }
    return 0;
}
