#include "launcher/Launcher.h"

#include "KLib/Utility/GUtDebug.h"
#include "KLib/Utility/GUtFilePath.h"
#include "Platform/PfClock.h"
#include "Platform/PfDebugOutput.h"
#include "Platform/PfFile.h"
#include "Platform/PfProcess.h"
#include "launcher/LauncherPatcherArgument.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Volatile, so that the compiler cannot fold the plain text into the program.
const volatile uint8_t kaScrambledArgument[] = {QM_PATCHER_ARGUMENT_SCRAMBLED};
static_assert(sizeof(kaScrambledArgument) == 11, "the patcher argument has 11 bytes");
} // namespace

namespace Launcher
{
bool RemoveOldCopy(const std::string& sPath)
{
    for (int iFailed = 0;;)
    {
        // Nothing to remove: a first run goes on at once instead of waiting out every try.
        if (!Pf::FileExists(sPath))
            return true;
        Pf::GetClock().Sleep(kRemoveWaitMs);
        Pf::SetWritable(sPath, true);
        if (Pf::DeleteFile(sPath))
            return true;
        if (++iFailed >= kRemoveTries)
            return false;
    }
}

bool ScanPassOnValue(int argc, const char* const* argv, std::string& sValue)
{
    sValue.clear();
    for (int i = 0; i < argc; ++i)
    {
        if (!argv[i] || std::strcmp(argv[i], "-p") != 0 || i + 1 >= argc || !argv[i + 1])
            continue;
        ++i;
        // A value the patcher could not hold is refused, never cut.
        if (std::strlen(argv[i]) > kMaxPassOnLength)
        {
            sValue.clear();
            return false;
        }
        sValue = argv[i];
    }
    return true;
}

std::string BuildPatcherArgument()
{
    char szArgument[12];
    for (size_t i = 0; i < 11; ++i)
        szArgument[i] = static_cast<char>(static_cast<uint8_t>(kaScrambledArgument[i] - 128));
    szArgument[11] = '\0';
    return std::string(szArgument, 11);
}

int Run(const std::string& sFolder, int argc, const char* const* argv)
{
    std::string sValue;
    if (!ScanPassOnValue(argc, argv, sValue))
    {
        Pf::ShowUserMessage(kFailCaption, "the -p value is longer than 255 bytes");
        return EXIT_BAD_COMMAND_LINE;
    }
    // Without its own folder the launcher has nothing it may copy.
    if (sFolder.empty())
    {
        Pf::ShowUserMessage(kFailCaption, kCopyFailText);
        return EXIT_COPY_FAILED;
    }
    std::string sSource = sFolder + "/" + kPatcherName;
    std::string sCopy = sFolder + "/" + kCopyName;

    RemoveOldCopy(sCopy);
    if (!GUtCopyFile(sSource.c_str(), sCopy.c_str(), TRUE))
    {
        Pf::ShowUserMessage(kFailCaption, kCopyFailText);
        return EXIT_COPY_FAILED;
    }
    // The copy's move-aside may have left the old file under a second name.
    std::string sAside = sCopy + "_ren";
    if (Pf::FileExists(sAside))
    {
        Pf::SetWritable(sAside, true);
        Pf::DeleteFile(sAside);
    }

    // One entry per argument, without a shell: a value with blanks stays one argument.
    std::vector<std::string> vArgs{BuildPatcherArgument()};
    if (!sValue.empty())
        vArgs.push_back(sValue);
    if (Pf::StartProcess(sCopy, vArgs, sFolder) == 0)
    {
        gut_out << (std::string("Launcher::Unable to start ") + sCopy + "\n").c_str();
        return EXIT_START_FAILED;
    }
    return EXIT_STARTED;
}
} // namespace Launcher
