// Arbitrary bytes as a packed data archive: opened by both readers, a few names looked up at several
// depths, and every entry that opens read whole. Nothing may crash or read outside the tables.
#include "KLib/Utility/GUtLog.h"
#include "engine/world/iLSyOmniFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
void Quiet(int, const char*, const char*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = [] {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        return true;
    }();
    (void)s_bQuiet;
    if (uSize > 200000)
        return 0;
    static const std::string s_sPath = (std::filesystem::temp_directory_path() / "qm_fuzz_omnifile.pak").string();
    {
        std::ofstream out(s_sPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(uSize));
    }
    iLSyOmniFile omni;
    if (omni.Open(s_sPath.c_str()))
    {
        static const char* const kNames[] = {"a", "tree.kx3", "char/hero.kxc", "char//imp", "a/b/c/d", "/x", "zzzz"};
        std::vector<unsigned char> buffer;
        for (const char* pName : kNames)
            if (omni.OpenFile(pName))
            {
                buffer.resize(static_cast<size_t>(omni.GetFileSize()) + 1);
                omni.ReadFile(buffer.data(), static_cast<int>(buffer.size()));
                std::string sLine;
                omni.Seek(0, 0);
                for (int i = 0; i < 64 && omni.ReadLine(sLine) >= 0; ++i)
                {
                }
            }
    }
    iLSyBatchOmniFile batch;
    if (batch.Open(s_sPath.c_str()))
        batch.HasFile("tree.kx3");
    return 0;
}
