// Arbitrary bytes as the files of a town: records of a file number (one byte, naming the town's scene,
// cell, geometry, object-link, extra, environment and scene-model files and those of one child scene),
// a 16-bit length and the file's bytes. The folder holds only the files given; the town is then loaded
// whole (cells, geometry, objects with their child scenes, extras, environment) into a fresh universe.
// Nothing may crash, hang or read outside the files; what is loaded holds only cells below its counts.
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
void Quiet(int, const char*, const char*) {}

void Check(bool b)
{
    if (!b)
        std::abort();
}

const char* const kFiles[] = {"rgn1701.sps",   "rgn170100.brm", "rgn170100.grm", "rgn170100.brg",
                              "rgn1701.olk",   "rgn1701.eol",   "rgn1701.se",    "rgn1701.cfg",
                              "rgn17010.xo",   "rgn170101.brm", "rgn170101.grm", "rgn1702.sps",
                              "rgn170200.brm", "rgn170200.grm", "rgn170200.brg", "rgn1702.olk"};
const int kFileCount = static_cast<int>(sizeof(kFiles) / sizeof(kFiles[0]));

void CheckCells(MSnSpace& space)
{
    Check(space.GetNumRoom() >= 0 && space.GetNumRoom() <= MX_SCENE_MAX_CELLS);
    Check(space.GetNumBlockRoom() >= 0 && space.GetNumBlockRoom() <= MX_SCENE_MAX_CELLS);
    for (int i = 0; i < space.GetNumRoom(); ++i)
        if (const uint16_t* p = space.GetRoom(i)->GetLevelTable())
            for (int j = 1; j <= p[0]; ++j)
                Check(p[j] < space.GetNumRoom());
    for (int i = 0; i < space.CountChildSpace(); ++i)
        CheckCells(*space.GetChildSpace(i));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const std::filesystem::path s_Folder = []
    {
        MSnDominator::Initialize();
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("qm_scene_load_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        static const std::filesystem::path s_Kept = folder;
        std::atexit([] { std::filesystem::remove_all(s_Kept); });
        return folder;
    }();
    if (uSize > 400000)
        return 0;
    for (const char* pName : kFiles)
        std::filesystem::remove(s_Folder / pName);
    size_t uAt = 0;
    while (uAt + 3 <= uSize)
    {
        const int iFile = pData[uAt] % kFileCount;
        const size_t uLength = std::min<size_t>(pData[uAt + 1] | (pData[uAt + 2] << 8), uSize - uAt - 3);
        FILE* pFile = std::fopen((s_Folder / kFiles[iFile]).c_str(), "ab");
        if (!pFile)
            return 0;
        std::fwrite(pData + uAt + 3, 1, uLength, pFile);
        std::fclose(pFile);
        uAt += 3 + uLength;
    }
    {
        MSnUniverse universe(0);
        const std::string sFolder = s_Folder.string() + "/";
        universe.SetSPSPath(sFolder.c_str());
        if (universe.LoadSPS((s_Folder / "rgn1701.sps").c_str(), FALSE, FALSE, TRUE, TRUE))
            CheckCells(universe);
        universe.Reset(1);
    }
    return 0;
}
