// Arbitrary bytes as a creature file name and its folder (split at the first NUL), probed in a folder that
// holds one file of each creature kind. Nothing may crash or hang; the kind is one of the three, and a
// name with an extension gets its kind from the extension alone.
#include "KLib/3D/G3DCreature.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const std::string s_sFolder = []
    {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("qm_creature_probe_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (const char* pName : {"bone.lss", "skin.lsk", "kx.lbc", "text.kxc"})
            std::ofstream(folder / pName) << "x";
        static const std::filesystem::path s_Kept = folder;
        std::atexit([] { std::filesystem::remove_all(s_Kept); });
        return folder.string();
    }();
    if (uSize > 4096)
        return 0;
    const std::string sInput(reinterpret_cast<const char*>(pData), uSize);
    const size_t uCut = sInput.find('\0');
    const std::string sName = sInput.substr(0, uCut);
    const std::string sFolder = uCut == std::string::npos ? s_sFolder : sInput.substr(uCut + 1);
    const bool bOwnFolder = uCut == std::string::npos || (uSize > uCut + 1 && pData[uCut + 1] == 0);
    const int iKind = G3DCreature::ICheckFileType(sName.c_str(), bOwnFolder ? s_sFolder.c_str() : sFolder.c_str());
    Check(iKind == G3D_CREATURE_TYPE_UNKNOWN || iKind == G3D_CREATURE_TYPE_BONESKIN ||
          iKind == G3D_CREATURE_TYPE_KXCREATURE);
    const GUtString sExtension = GUtFilePath(GUtString(sName.c_str())).GetExtension().ToUpper();
    if (!sExtension.IsEmpty())
    {
        const bool bBone = sExtension == "LSS" || sExtension == "LSK";
        const bool bKx = sExtension == "LBC" || sExtension == "KXC";
        Check(iKind == (bBone ? G3D_CREATURE_TYPE_BONESKIN : bKx ? G3D_CREATURE_TYPE_KXCREATURE
                                                                 : G3D_CREATURE_TYPE_UNKNOWN));
    }
    G3DCreature::ICheckFileType(nullptr, nullptr);
    return 0;
}
