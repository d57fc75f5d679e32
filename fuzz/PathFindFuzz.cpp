// Arbitrary bytes as path-find data: one record in the binary and the text form, and as a group file
// and an index file. Counts, ids and side ids are untrusted: nothing may read past the input, allocate
// what the input does not hold, or keep a record that failed a check.
#include "KLib/Utility/GUtLog.h"
#include "VLib/Pathfind/SPathFindDataGroup.h"
#include "VLib/Pathfind/SPathSolver.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
void Quiet(int, const char*, const char*)
{
}

FILE* StreamOf(const uint8_t* pData, size_t uSize)
{
    FILE* pFile = std::tmpfile();
    if (!pFile)
        return nullptr;
    std::fwrite(pData, 1, uSize, pFile);
    std::rewind(pFile);
    return pFile;
}

// A record that was kept must keep its invariants: ids are positions and sides are its own sectors.
void Check(const SPathFindBaseData& data)
{
    for (size_t i = 0; i < data.m_Sectors.size(); ++i)
        if (data.m_Sectors[i]->id != i)
            __builtin_trap();
    for (const SPathPortal* p : data.m_Portals)
        for (const SPathSector* s : {p->m_pSector1, p->m_pSector2})
            if (s && (s->id >= data.m_Sectors.size() || data.m_Sectors[s->id] != s))
                __builtin_trap();
}

void Solve(SPathFindBaseData& data)
{
    if (data.m_Sectors.empty())
        return;
    const float* b = data.m_Bound;
    const float s[3] = {b[0], b[2], 0}, e[3] = {b[1], b[3], 0};
    SPathFinder finder(&data, s, e);
    for (int i = 0; i < 4 && finder.Update() == 0; ++i)
    {
    }
    float out[3];
    data.TraceLine(s, e, out);
    data.CanGoStraight(s, e, finder.GetStartSector(), finder.GetEndSector());
}

const std::string& Folder()
{
    static std::string s_sFolder = [] {
        char name[] = "/tmp/qm_pathfuzz_XXXXXX";
        const char* p = mkdtemp(name);
        return std::string(p ? p : "/tmp");
    }();
    return s_sFolder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    debug_out.SetDisplayCallback(Quiet);
    debug_out.SetErrorFileOutput(FALSE);
    debug_out.SetWarningFileOutput(FALSE);
    for (bool bBinary : {true, false})
    {
        FILE* pFile = StreamOf(pData, uSize);
        if (!pFile)
            return 0;
        SPathFindBaseData data;
        if ((bBinary ? data.ReadBinary(pFile) : data.ReadText(pFile)) == 0)
        {
            Check(data);
            Solve(data);
        }
        std::fclose(pFile);
    }
    // The same bytes as a group file of each form and as an index (whose parts do not exist).
    for (const char* pExt : {".stb", ".st", ".stg"})
    {
        const std::string sPath = Folder() + "/g" + pExt;
        if (FILE* pOut = std::fopen(sPath.c_str(), "wb"))
        {
            std::fwrite(pData, 1, uSize, pOut);
            std::fclose(pOut);
        }
        SPathFindDataGroupEx group(FALSE, TRUE);
        group.Load((Folder() + "/g").c_str(), pExt[3] == 'b');
        for (size_t i = 0; i < group.m_Data.size() && i < 8; ++i)
            if (SPathFindBaseData* p = group.GetData((int)i))
                Check(*p);
        group.GetDataByPoint(0, 0, 0);
        std::remove(sPath.c_str());
    }
    return 0;
}
