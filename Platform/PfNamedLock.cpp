/*
 * Turns object names into files in one private per-user folder and builds three things on them: a
 * lock on flock, an event on a FIFO and a raise channel on a Unix datagram socket.
 * GetRuntimeFolder and GetObjectFileName feed ObjectPath, whose empty result means there is no
 * usable path and makes the Open methods fail. Each Open first closes what the object held.
 * Acquire, Signal and Wait fail on an object that is not open. Bounded waits measure their limit
 * from one start time, through NowMilliseconds and Remaining.
 */
#include "Platform/PfNamedLock.h"

#include "Platform/PfSettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Monotonic time, so a change of the wall clock neither stretches nor cuts a wait.
int64_t NowMilliseconds()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Milliseconds left before the deadline, for poll: -1 waits without limit.
int Remaining(int iTimeoutMs, int64_t iStart)
{
    if (iTimeoutMs < 0)
        return -1;
    int64_t iLeft = iTimeoutMs - (NowMilliseconds() - iStart);
    return iLeft > 0 ? static_cast<int>(iLeft) : 0;
}

// lstat looks at a link itself, so a link to a folder fails the S_ISDIR test.
bool IsPrivateFolder(const std::string& sPath)
{
    struct stat st
    {
    };
    if (::lstat(sPath.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string ObjectPath(const char* pName, const char* pSuffix)
{
    if (!pName || !*pName)
        return std::string();
    std::string sFolder = Pf::GetRuntimeFolder();
    if (sFolder.empty())
        return std::string();
    return sFolder + "/" + Pf::GetObjectFileName(pName, pSuffix);
}

// Opens an object file of ours: never through a link, never one of another user.
int OpenOwnFile(const std::string& sPath, int iFlags, bool bFifo)
{
    int fd = ::open(sPath.c_str(), iFlags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st
    {
    };
    // Checked on the open descriptor, not the path, so the answer is about the very file in use
    // even if the path is replaced meanwhile.
    bool bOk = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
               (bFifo ? S_ISFIFO(st.st_mode) : S_ISREG(st.st_mode));
    if (!bOk)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool MakeAddress(const std::string& sPath, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    // The path must leave room for the terminating zero that the memset provides: with a sun_path
    // of 108 bytes, 107 characters is the longest that passes.
    if (sPath.empty() || sPath.size() >= sizeof(addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, sPath.c_str(), sPath.size());
    return true;
}

const char kRaiseRequest[] = "raise";

// Sends one request datagram; true when a live socket is bound there (a full queue still means one is).
bool SendTo(const std::string& sPath, const char* pData, size_t uSize)
{
    sockaddr_un addr;
    if (!MakeAddress(sPath, addr))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ssize_t n;
    do
        n = ::sendto(fd, pData, uSize, MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&addr),
                     sizeof(addr));
    while (n < 0 && errno == EINTR);
    bool bLive = n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    ::close(fd);
    return bLive;
}
} // namespace

namespace Pf
{
std::string GetRuntimeFolder()
{
    std::string sFolder = GetSetting("RUNTIME_DIR", std::string());
    if (sFolder.empty())
    {
        const char* pXdg = std::getenv("XDG_RUNTIME_DIR");
        if (pXdg && *pXdg == '/')
            sFolder = std::string(pXdg) + "/qm";
        else
            sFolder = "/tmp/qm-" + std::to_string(::geteuid());
    }
    // With a trailing slash lstat would follow a link, and IsPrivateFolder would judge its target.
    // A lone "/" is kept.
    while (sFolder.size() > 1 && sFolder.back() == '/')
        sFolder.pop_back();
    if (::mkdir(sFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return IsPrivateFolder(sFolder) ? sFolder : std::string();
}

// For example "Global\My App" with ".lock" gives "My_App.lock". At most one prefix is dropped; a
// null name counts as empty and becomes "_" before the suffix.
std::string GetObjectFileName(const char* pName, const char* pSuffix)
{
    std::string sName = pName ? pName : "";
    for (const char* pPrefix : {"Global\\", "Local\\"})
    {
        size_t n = std::strlen(pPrefix);
        if (sName.compare(0, n, pPrefix) == 0)
        {
            sName.erase(0, n);
            break;
        }
    }
    for (char& c : sName)
    {
        bool bKeep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        if (!bKeep)
            c = '_';
    }
    // A name of only dots would mean a folder.
    if (sName.find_first_not_of('.') == std::string::npos)
        sName.insert(0, "_");
    return sName + (pSuffix ? pSuffix : "");
}

NamedLock::~NamedLock()
{
    Close();
}

bool NamedLock::Open(const char* pName)
{
    Close();
    std::string sPath = ObjectPath(pName, ".lock");
    if (sPath.empty())
        return false;
    m_iFile = OpenOwnFile(sPath, O_RDWR | O_CREAT, false);
    return m_iFile >= 0;
}

void NamedLock::Close()
{
    if (m_iFile < 0)
        return;
    // Unlocks before closing, since flock belongs to the open file description and a forked child
    // may still share it. The file itself stays: removing it would let one process lock the old
    // file while another locks a new one of the same name.
    Release();
    ::close(m_iFile);
    m_iFile = -1;
    m_bHeld = false;
}

// Taking a lock already held succeeds without counting, so one Release gives it up however often
// it was acquired.
bool NamedLock::Acquire(int iTimeoutMs)
{
    if (m_iFile < 0)
        return false;
    if (m_bHeld)
        return true;
    if (iTimeoutMs < 0)
    {
        int r;
        do
            r = ::flock(m_iFile, LOCK_EX);
        while (r != 0 && errno == EINTR);
        m_bHeld = r == 0;
        return m_bHeld;
    }
    // flock has no timeout: a bounded wait tries again every few milliseconds.
    int64_t iStart = NowMilliseconds();
    for (;;)
    {
        if (::flock(m_iFile, LOCK_EX | LOCK_NB) == 0)
        {
            m_bHeld = true;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        int iLeft = Remaining(iTimeoutMs, iStart);
        if (iLeft <= 0)
            return false;
        // Sleeps 5 ms, or what is left when that is less: with 3 ms to go it sleeps 3, so the last
        // try falls near the deadline.
        timespec ts{0, (iLeft < 5 ? iLeft : 5) * 1000000L};
        ::nanosleep(&ts, nullptr);
    }
}

bool NamedLock::Release()
{
    if (m_bHeld && m_iFile >= 0 && ::flock(m_iFile, LOCK_UN) == 0)
        m_bHeld = false;
    return !m_bHeld;
}

NamedEvent::~NamedEvent()
{
    Close();
}

bool NamedEvent::Open(const char* pName)
{
    Close();
    std::string sPath = ObjectPath(pName, ".event");
    if (sPath.empty())
        return false;
    if (::mkfifo(sPath.c_str(), 0600) != 0 && errno != EEXIST)
        return false;
    // Read and write ends in one: a pending signal lives as long as any process keeps the event open.
    m_iFile = OpenOwnFile(sPath, O_RDWR | O_NONBLOCK, true);
    return m_iFile >= 0;
}

void NamedEvent::Close()
{
    if (m_iFile >= 0)
        ::close(m_iFile);
    m_iFile = -1;
}

// The event is signalled while a byte lies in the FIFO. A byte already pending is enough, so
// signalling again before a wait adds nothing.
bool NamedEvent::Signal()
{
    if (m_iFile < 0)
        return false;
    int iPending = 0;
    if (::ioctl(m_iFile, FIONREAD, &iPending) != 0)
        return false;
    if (iPending > 0)
        return true;
    char c = 1;
    ssize_t n;
    do
        n = ::write(m_iFile, &c, 1);
    while (n < 0 && errno == EINTR);
    return n == 1;
}

// Reads first and polls after, so a pending signal is taken even with a timeout of 0. When poll
// times out, the loop reads once more before Remaining can end the wait.
bool NamedEvent::Wait(int iTimeoutMs)
{
    if (m_iFile < 0)
        return false;
    int64_t iStart = NowMilliseconds();
    for (;;)
    {
        char c;
        ssize_t n = ::read(m_iFile, &c, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        int iLeft = Remaining(iTimeoutMs, iStart);
        if (iLeft == 0)
            return false;
        pollfd pfd{m_iFile, POLLIN, 0};
        int r = ::poll(&pfd, 1, iLeft);
        if (r < 0 && errno != EINTR)
            return false;
        // Another process may take the signal between poll and read; then wait on.
    }
}

WindowChannel::~WindowChannel()
{
    Close();
}

bool WindowChannel::Open(const char* pName)
{
    Close();
    std::string sPath = ObjectPath(pName, ".window");
    sockaddr_un addr;
    if (!MakeAddress(sPath, addr))
        return false;
    // Asked before the unlink below, which would otherwise take the name from a window that is
    // still listening.
    if (IsWindowChannelOpen(pName))
        return false;
    // What is left there belongs to a window that has gone.
    struct stat st
    {
    };
    // bind fails on a path that exists, so a leftover socket must go first; anything that is not a
    // socket of ours is left alone and fails the open.
    if (::lstat(sPath.c_str(), &st) == 0)
    {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid() || ::unlink(sPath.c_str()) != 0)
            return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
    {
        ::close(fd);
        return false;
    }
    // Stored after bind has worked, so Close never unlinks a path this object did not bind.
    m_iSocket = fd;
    m_sPath = sPath;
    return true;
}

void WindowChannel::Close()
{
    if (m_iSocket < 0)
        return;
    ::close(m_iSocket);
    ::unlink(m_sPath.c_str());
    m_iSocket = -1;
    m_sPath.clear();
}

int WindowChannel::TakeRaiseRequests()
{
    if (m_iSocket < 0)
        return 0;
    int iCount = 0;
    char buf[64];
    for (;;)
    {
        ssize_t n = ::recv(m_iSocket, buf, sizeof(buf), MSG_DONTWAIT);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        // Datagrams keep their bounds, so each recv yields one request. The length has to match as
        // well as the bytes; anything else is taken from the queue and not counted.
        if (static_cast<size_t>(n) == sizeof(kRaiseRequest) - 1 && std::memcmp(buf, kRaiseRequest, n) == 0)
            ++iCount;
    }
    return iCount;
}

bool IsWindowChannelOpen(const char* pName)
{
    std::string sPath = ObjectPath(pName, ".window");
    sockaddr_un addr;
    if (!MakeAddress(sPath, addr))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connecting a datagram socket sends nothing, so asking leaves no request in the window's
    // queue. It fails when no socket is bound at the path.
    bool bLive = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return bLive;
}

// A null or empty name gives an empty path, which MakeAddress refuses, so the result is false. The
// text goes without its terminating zero, as TakeRaiseRequests compares exactly 5 bytes.
bool SendRaiseRequest(const char* pName)
{
    return SendTo(ObjectPath(pName, ".window"), kRaiseRequest, sizeof(kRaiseRequest) - 1);
}
} // namespace Pf
