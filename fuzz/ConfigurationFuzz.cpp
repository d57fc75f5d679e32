// Arbitrary bytes as a configuration file. The first byte picks the form: even the text parser, odd the
// enciphered reader (the bytes are the file on disk, read with the one-byte key 0x7F).
// Nothing may crash, loop forever or allocate without bound.
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{
void Quiet(int, const char*, const char*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const std::string s_sPath = [] {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return (std::filesystem::temp_directory_path() /
                ("qm_cfg_fuzz_" + std::to_string(std::random_device()()) + ".bcf"))
            .string();
    }();
    if (uSize < 1 || uSize > 100000)
        return 0;
    GUtConfiguration cfg(pData[0] & 2);
    if ((pData[0] & 1) == 0)
    {
        FILE* pFile = std::tmpfile();
        if (!pFile)
            return 0;
        std::fwrite(pData + 1, 1, uSize - 1, pFile);
        std::rewind(pFile);
        cfg.ParseFile(pFile);
        std::fclose(pFile);
    }
    else
    {
        {
            std::ofstream out(s_sPath, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(pData + 1), static_cast<std::streamsize>(uSize - 1));
        }
        static const char s_acZeroKey[] = "\x7f";
        cfg._Parse(GUtString(s_sPath.c_str()), s_acZeroKey);
        std::filesystem::remove(s_sPath);
    }
    GUtString sLabel;
    for (GUtConfiguration::ValueList* p = cfg.GetFirstLabel(sLabel); p; p = cfg.GetNextLabel(sLabel))
        (void)p->size();
    return 0;
}
