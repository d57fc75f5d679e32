// Arbitrary bytes as a text mesh file: parsed with or without triangulation, then its vertices clipped
// to a box. Every face must keep a positive count with an index array of that size.
#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Math/GMhClip.h"
#include "KLib/Utility/GUtTextGeometryFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize < 1)
        return 0;
    static const std::string s_sPath = (std::filesystem::temp_directory_path() / "qm_fuzz_textgeometry.txt").string();
    {
        std::ofstream out(s_sPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pData + 1), static_cast<std::streamsize>(uSize - 1));
    }
    GUtTextGeometryFile g;
    if (!g.Open(s_sPath.c_str()))
        return 0;
    g.Parse((pData[0] & 1) ? TRUE : FALSE);
    GUtLList& faces = g.GetFaces();
    for (int i = 0; i < faces.GetCount(); ++i)
    {
        GGxFaceListData* f = static_cast<GGxFaceListData*>(faces.GetAt(i));
        if (f->count < 1 || !f->indices)
            __builtin_trap();
        volatile int32_t iLast = f->indices[f->count - 1];
        (void)iLast;
    }
    GMhClipPolygonXYZ(g.GetVertices(), -1, 1, -1, 1, -1, 1);
    return 0;
}
