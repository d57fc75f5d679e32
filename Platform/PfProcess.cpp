/*
 * Starts child programs, waits for them or kills them, and lets this program notice a request to
 * end. StartProcess returns a process id, or 0 on failure, for WaitProcess and KillProcess. A
 * killed child still has to be waited for, or it stays as a zombie. SIGUSR1 just sets a flag,
 * which the program has to look at through EndRequested.
 */
#include "Platform/PfProcess.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Pf
{
int StartProcess(const std::string& sProgram, const std::vector<std::string>& vArgs,
                 const std::string& sFolder)
{
    if (sProgram.empty())
        return 0;
    std::vector<char*> vArgv;
    vArgv.reserve(vArgs.size() + 2);
    vArgv.push_back(const_cast<char*>(sProgram.c_str()));
    for (const std::string& s : vArgs)
        vArgv.push_back(const_cast<char*>(s.c_str()));
    vArgv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return 0;
    // The child keeps standard input, output and error; descriptors from 3 up are closed in it.
    bool bOk = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
    if (bOk && !sFolder.empty())
        bOk = posix_spawn_file_actions_addchdir_np(&actions, sFolder.c_str()) == 0;
    pid_t pid = 0;
    if (bOk && posix_spawnp(&pid, sProgram.c_str(), &actions, nullptr, vArgv.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return bOk ? static_cast<int>(pid) : 0;
}

int WaitProcess(int iProcess)
{
    // waitpid would take 0 or a negative number as a process group or any child.
    if (iProcess <= 0)
        return -1;
    int iStatus = 0;
    pid_t r;
    do
        r = ::waitpid(iProcess, &iStatus, 0);
    while (r < 0 && errno == EINTR);
    if (r != iProcess)
        return -1;
    if (WIFEXITED(iStatus))
        return WEXITSTATUS(iStatus);
    // The shell's convention: a child ended by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(iStatus))
        return 128 + WTERMSIG(iStatus);
    return -1;
}

bool KillProcess(int iProcess)
{
    return iProcess > 0 && ::kill(iProcess, SIGKILL) == 0;
}

std::string GetExecutablePath()
{
    char szPath[4096];
    ssize_t n = ::readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);
    if (n <= 0)
        return std::string();
    return std::string(szPath, static_cast<size_t>(n));
}

int GetProcessId()
{
    return static_cast<int>(::getpid());
}

namespace
{
volatile std::sig_atomic_t g_bEndRequested = 0;
extern "C" void OnEndRequest(int)
{
    g_bEndRequested = 1;
}
} // namespace

// Until this is called, SIGUSR1 by default ends the program. SA_RESTART lets many interrupted
// system calls go on instead of failing with EINTR.
void WatchEndRequest()
{
    struct sigaction action = {};
    action.sa_handler = OnEndRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

bool EndRequested()
{
    return g_bEndRequested != 0;
}
} // namespace Pf
