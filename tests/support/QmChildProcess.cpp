/*
 * Runs a child program through fork and exec with its input and output on two pipes, and collects
 * its output and exit code. Start puts the role flag before the arguments and runs this same
 * executable; in that new process QmRegisterChildRole recognises the flag, runs the role and ends
 * the process. ReadLine and ReadToEnd share m_sBuffer, so bytes read past one line are kept for
 * the next call.
 */
#include "QmChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::vector<std::string> ReadOwnArgs()
{
    // Roles register from static initializers, before main has received argv, so the arguments are
    // read from /proc. Each one ends in a NUL byte, which getline takes as the separator.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> v;
    std::string s;
    while (std::getline(file, s, '\0'))
        v.push_back(s);
    return v;
}
} // namespace

std::string QmChildRoleFlag(const char* pRole)
{
    return std::string("--qm-child=") + pRole;
}

std::string QmSelfPath()
{
    char sz[4096];
    ssize_t n = ::readlink("/proc/self/exe", sz, sizeof(sz) - 1);
    return n > 0 ? std::string(sz, static_cast<size_t>(n)) : std::string();
}

bool QmRegisterChildRole(const char* pRole, QmChildRole pRun)
{
    std::vector<std::string> v = ReadOwnArgs();
    // Only the first argument is compared, and in full; what follows it goes to the role.
    if (v.size() < 2 || v[1] != QmChildRoleFlag(pRole))
        return true;
    std::vector<std::string> vArgs(v.begin() + 2, v.end());
    int iCode = pRun(vArgs);
    // _Exit does not flush stdio, so output still buffered by the role would be lost without this.
    std::fflush(nullptr);
    std::_Exit(iCode);
}

QmChildProcess::~QmChildProcess()
{
    if (m_iPid > 0)
    {
        // Killing first keeps Wait from blocking on a child that is still running.
        Kill();
        Wait();
    }
    CloseInput();
    if (m_iOut >= 0)
        ::close(m_iOut);
}

bool QmChildProcess::Start(const char* pRole, const std::vector<std::string>& vArgs)
{
    std::vector<std::string> vAll{QmChildRoleFlag(pRole)};
    vAll.insert(vAll.end(), vArgs.begin(), vArgs.end());
    return StartProgram(QmSelfPath(), vAll);
}

bool QmChildProcess::StartProgram(const std::string& sProgram, const std::vector<std::string>& vArgs)
{
    int aIn[2], aOut[2];
    // Close-on-exec keeps these descriptors out of the executed program, while the dup2 copies on
    // 0 and 1 survive. Otherwise the child would hold the write end of its own input and never see
    // it end.
    if (::pipe2(aIn, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(aOut, O_CLOEXEC) != 0)
    {
        ::close(aIn[0]);
        ::close(aIn[1]);
        return false;
    }
    std::string sSelf = sProgram;
    std::vector<std::string> vAll{sSelf};
    vAll.insert(vAll.end(), vArgs.begin(), vArgs.end());
    // These pointers lead into the strings of vAll, which must not change before execv.
    std::vector<char*> vArgv;
    for (std::string& s : vAll)
        vArgv.push_back(s.data());
    vArgv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid == 0)
    {
        ::dup2(aIn[0], 0);
        ::dup2(aOut[1], 1);
        if (m_bErrorToOutput)
            ::dup2(aOut[1], 2);
        // A failed chdir or execv appears only as exit code 127 from Wait, since the parent has
        // already returned true.
        if (!m_sFolder.empty() && ::chdir(m_sFolder.c_str()) != 0)
            ::_exit(127);
        ::execv(sSelf.c_str(), vArgv.data());
        ::_exit(127);
    }
    ::close(aIn[0]);
    ::close(aOut[1]);
    if (pid < 0)
    {
        ::close(aIn[1]);
        ::close(aOut[0]);
        return false;
    }
    m_iPid = pid;
    m_iIn = aIn[1];
    m_iOut = aOut[0];
    return true;
}

bool QmChildProcess::ReadLine(std::string& sLine, int iTimeoutMs)
{
    for (;;)
    {
        size_t n = m_sBuffer.find('\n');
        if (n != std::string::npos)
        {
            sLine = m_sBuffer.substr(0, n);
            m_sBuffer.erase(0, n + 1);
            return true;
        }
        if (m_iOut < 0)
            return false;
        pollfd pfd{m_iOut, POLLIN, 0};
        int r = ::poll(&pfd, 1, iTimeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        char buf[256];
        ssize_t got = ::read(m_iOut, buf, sizeof(buf));
        // An unfinished last line stays in m_sBuffer, where ReadToEnd can still fetch it.
        if (got <= 0)
            return false;
        m_sBuffer.append(buf, static_cast<size_t>(got));
    }
}

bool QmChildProcess::ReadToEnd(std::string& sAll, int iTimeoutMs)
{
    sAll += m_sBuffer;
    m_sBuffer.clear();
    if (m_iOut < 0)
        return true;
    // One deadline covers the whole read, so output arriving in small pieces does not extend it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
    for (;;)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd pfd{m_iOut, POLLIN, 0};
        int r = ::poll(&pfd, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return false;
        if (r == 0)
            continue;
        char buf[4096];
        ssize_t got = ::read(m_iOut, buf, sizeof(buf));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ::close(m_iOut);
            m_iOut = -1;
            // The pipe is closed by now, so a later call returns true at once.
            return got == 0;
        }
        sAll.append(buf, static_cast<size_t>(got));
    }
}

void QmChildProcess::CloseInput()
{
    if (m_iIn >= 0)
        ::close(m_iIn);
    m_iIn = -1;
}

void QmChildProcess::Kill()
{
    if (m_iPid > 0)
        ::kill(m_iPid, SIGKILL);
}

int QmChildProcess::Wait()
{
    if (m_iPid <= 0)
        return -1;
    int iStatus = 0;
    pid_t r;
    do
        r = ::waitpid(m_iPid, &iStatus, 0);
    while (r < 0 && errno == EINTR);
    // Once reaped, the process number may be reused; clearing it keeps a later Kill from hitting a
    // stranger.
    m_iPid = -1;
    if (r < 0)
        return -1;
    if (WIFEXITED(iStatus))
        return WEXITSTATUS(iStatus);
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFSIGNALED(iStatus) ? 128 + WTERMSIG(iStatus) : -1;
}
