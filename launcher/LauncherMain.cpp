// Entry of the launcher, which copies the patcher beside it and starts the copy.
#include "launcher/Launcher.h"

#include "Platform/PfProcess.h"

#include <string>

int main(int argc, char** argv)
{
    std::string sExecutable = Pf::GetExecutablePath();
    size_t uSlash = sExecutable.rfind('/');
    std::string sFolder;
    if (uSlash != std::string::npos)
        sFolder = uSlash == 0 ? std::string("/") : sExecutable.substr(0, uSlash);
    return Launcher::Run(sFolder, argc, argv);
}
