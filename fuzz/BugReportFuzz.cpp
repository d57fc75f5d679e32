// Arbitrary bytes as a stored call-stack file, loaded as the "-debug" viewer loads it: every length and
// count in it is untrusted, and loading must neither read past the input nor allocate what it does not hold.
#include "KLib/Utility/GUtBugReport.h"
#include "KLib/Utility/GUtLog.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
void Quiet(int, const char*, const char*)
{
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    debug_out.SetDisplayCallback(Quiet);
    debug_out.SetErrorFileOutput(FALSE);
    debug_out.SetWarningFileOutput(FALSE);
    static const std::string s_sPath =
        (std::filesystem::temp_directory_path() / ("qm_bugreport_fuzz_" + std::to_string(::getpid()) + ".er")).string();
    {
        std::ofstream out(s_sPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(uSize));
    }
    _GUtBugReport report;
    if (report.Load(s_sPath.c_str()))
    {
        if (report.GetFrameCount() > _GUtBugReport::MAX_FRAMES_KEPT)
            __builtin_trap();
        for (int i = 0; i < report.GetFrameCount(); ++i)
            report.GetLocalAddress(i);
        if (static_cast<size_t>(report.GetLastLog().Length()) > uSize * 1100 + 64)
            __builtin_trap();
    }
    return 0;
}
