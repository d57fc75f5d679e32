// Arbitrary bytes as a node model: the first byte picks the text, chunked or progressive format, the rest
// is the file image. A node in a world without a device takes whatever is built; nothing may crash, hang
// or read outside the image, and every element built must hold together.
#include "KLib/Utility/GUtLog.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DGeometryData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Quiet(int, const char*, const char*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = [] {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
    if (uSize < 1 || uSize > 200000)
        return 0;
    iLSyGameWorld world;
    iL3DScene scene(&world, 1);
    iL3DNode* pNode = KxFindNode(scene.CreateNode(0));
    const unsigned char* pImage = pData + 1;
    const int iSize = static_cast<int>(uSize - 1);
    switch (pData[0] % 3)
    {
    case 0:
        pNode->ParseModelText(reinterpret_cast<const char*>(pImage), iSize);
        break;
    case 1:
        pNode->ParseModelBinary(pImage, iSize);
        break;
    default:
        pNode->ParseProgressiveModel(pImage, iSize);
        break;
    }
    for (const iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
    {
        if (e->m_iKind == INDEXED_TRIANGLE)
        {
            const auto* m = static_cast<const iL3DMesh*>(e->m_pData);
            for (const iL3DFace& f : m->m_Faces)
                for (int32_t v : f.m_aiVertex)
                    if (v < 0 || v >= m->m_iVertexCount)
                        __builtin_trap();
        }
        else if (e->m_iKind == PROGRESSIVE_MESH)
            static_cast<iL3DGeometryData*>(e->m_pData)->SetLevel(0.0f, 1); // every collapse must end
    }
    return 0;
}
