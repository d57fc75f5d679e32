// Arbitrary bytes as a numbered scene-model file: the first byte says whether a valid header for the
// file's name comes first (bit 0) and whether that header names another scene (bit 1); the rest is the
// file, read as the scene loader reads it (the header, then a stored group after it). Nothing may crash,
// hang or read outside the bytes; an accepted header leaves the stream at the body.
#include "KLib/Exporter/GXpCommon.h"
#include "KLib/Exporter/GXpFileHeader.h"
#include "KLib/Utility/GUtLog.h"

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const std::string s_sPath = []
    {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("qm_xo_header_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        static const std::filesystem::path s_Kept = folder;
        std::atexit([] { std::filesystem::remove_all(s_Kept); });
        return (folder / "town0.xo").string();
    }();
    if (uSize < 1 || uSize > 200000)
        return 0;
    FILE* pFile = std::fopen(s_sPath.c_str(), "wb");
    if (!pFile)
        return 0;
    if (pData[0] & 1)
        GXpSceneLoader::WriteXoHeader(pFile, GUtString((pData[0] & 2) ? "other0.xo" : s_sPath.c_str()));
    std::fwrite(pData + 1, 1, uSize - 1, pFile);
    std::fclose(pFile);
    pFile = std::fopen(s_sPath.c_str(), "rb");
    if (!pFile)
        return 0;
    if (GXpSceneLoader::ReadXoHeader(pFile, GUtString(s_sPath.c_str())))
    {
        if (std::ftell(pFile) != kGXpHeaderSize)
            std::abort();
        GXpGroup group;
        group.ReadFromFile(pFile);
    }
    std::fclose(pFile);
    return 0;
}
