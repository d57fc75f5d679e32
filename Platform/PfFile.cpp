/*
 * Gives the program file access with Windows habits on a POSIX system: paths may carry a drive
 * letter and backslashes, and their letter case need not match the disk. Functions that take a
 * path turn it into a host path first, and ResolvePath corrects the letter case from folder
 * listings that the threads share under one lock. When a system call fails, Fail keeps its errno
 * per thread for LastErrorCode, and ErrorText turns such a code into words. Files opened for
 * reading as text are loaded whole, converted and served from memory through a custom stream, so
 * no descriptor stands behind such a stream.
 */
#include "Platform/PfFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace
{
// Kept apart from errno so that later library calls cannot overwrite it. A success does not reset
// it, so it means something only right after a call has reported failure.
thread_local int t_iLastError = 0;

// Has to run before any cleanup call, since close or unlink may change errno. It returns false so
// that callers can write "return Fail();".
bool Fail()
{
    t_iLastError = errno;
    return false;
}

// Folds ASCII letters only, whatever the locale; bytes of UTF-8 sequences pass unchanged, so
// accented letters match only when their case is the same.
char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& sHost)
{
    struct stat st;
    return ::lstat(sHost.c_str(), &st) == 0;
}

std::string JoinHost(const std::string& sDir, const std::string& sName);

struct ListedName
{
    std::string sName;
    bool bFolder = false;
};

// Folder listings kept while the folder is unchanged. A folder's names change only together with its
// modification time; a listing is kept only when that time lay some seconds in the past as it was read,
// so a change after the listing always gives a different time, whatever the grain of the file system's
// clock. Looking names up (every texture and file search without regard to case) then costs one stat
// of the folder instead of reading it again.
struct KeptListing
{
    // Modification time of the folder as it was before the names were read; ListFolder compares
    // both seconds and nanoseconds with it.
    struct timespec modified = {};
    // Shared and const: a caller can go on using its list without the lock while another thread
    // replaces or drops the entry.
    std::shared_ptr<const std::vector<ListedName>> pNames;
};
// Kept by the folder's identity, so a relative name needs no look at the current folder.
struct FolderKey
{
    dev_t uDevice;
    ino_t uInode;
    bool operator==(const FolderKey& o) const { return uDevice == o.uDevice && uInode == o.uInode; }
};
struct FolderKeyHash
{
    size_t operator()(const FolderKey& k) const
    {
        // The multiplication spreads nearby inode numbers over the whole 64 bits before the device
        // number is mixed in.
        return std::hash<uint64_t>()(static_cast<uint64_t>(k.uInode) * 0x9E3779B97F4A7C15ull ^
                                     static_cast<uint64_t>(k.uDevice));
    }
};
// Least age in seconds of a folder's modification time before its listing or stamp may be relied
// on.
const time_t kSettledSeconds = 2;
// At this many entries the whole map is emptied instead of single entries being picked out, which
// bounds the memory without any bookkeeping of use.
const size_t kKeptListings = 512;
std::mutex s_ListingLock;
std::unordered_map<FolderKey, KeptListing, FolderKeyHash> s_Listings;

bool ReadFolder(const std::string& sHostDir, std::vector<ListedName>& names)
{
    DIR* pDir = ::opendir(sHostDir.c_str());
    if (!pDir)
        return Fail();
    while (struct dirent* pEntry = ::readdir(pDir))
    {
        ListedName name;
        name.sName = pEntry->d_name;
        // Some file systems do not report the entry type, and only then is an lstat per name
        // needed. Either way a symbolic link to a folder is not marked as a folder.
        if (pEntry->d_type != DT_UNKNOWN)
            name.bFolder = pEntry->d_type == DT_DIR;
        else
        {
            struct stat st;
            name.bFolder = ::lstat(JoinHost(sHostDir, name.sName).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        names.push_back(std::move(name));
    }
    ::closedir(pDir);
    return true;
}

// The names in a folder, "." and ".." included, in the order the system lists them; null when the folder
// cannot be read.
std::shared_ptr<const std::vector<ListedName>> ListFolder(const std::string& sHostDir,
                                                          const struct stat* pKnown = nullptr)
{
    // An empty folder name stands for the current folder, as ResolveMissing passes it for the
    // first part of a relative path.
    const std::string sDir = sHostDir.empty() ? std::string(".") : sHostDir;
    struct stat st;
    // pKnown spares the stat when the caller has just made one. It must describe the folder itself
    // and not a link to it, because key and time are taken from it.
    if (pKnown)
        st = *pKnown;
    else if (::stat(sDir.c_str(), &st) != 0)
    {
        Fail();
        return nullptr;
    }
    const FolderKey key{st.st_dev, st.st_ino};
    {
        // The lock covers only the lookup and, further down, the store, never the reading of the
        // folder. Two threads may therefore read the same folder at once; the later store simply
        // replaces the earlier one.
        std::lock_guard<std::mutex> lock(s_ListingLock);
        auto it = s_Listings.find(key);
        if (it != s_Listings.end() && it->second.modified.tv_sec == st.st_mtim.tv_sec &&
            it->second.modified.tv_nsec == st.st_mtim.tv_nsec)
            return it->second.pNames;
    }
    // The clock is read before the folder. Read afterwards, a slow listing could make a fresh
    // modification time look settled, and a name added during the reading could be missed for
    // good.
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    auto pNames = std::make_shared<std::vector<ListedName>>();
    if (!ReadFolder(sDir, *pNames))
        return nullptr;
    // With a modification time of 98 and a clock of 100 the difference is 2 and the listing is
    // kept: a later change is stamped around 100 or after, so it cannot look like 98. With 99 the
    // list is returned but not kept.
    if (now.tv_sec - st.st_mtim.tv_sec >= kSettledSeconds)
    {
        std::lock_guard<std::mutex> lock(s_ListingLock);
        if (s_Listings.size() >= kKeptListings)
            s_Listings.clear();
        KeptListing& kept = s_Listings[key];
        kept.modified = st.st_mtim;
        kept.pNames = pNames;
    }
    return pNames;
}

// The name in folder sHostDir that equals sName without regard to case; empty when there is none.
std::string FindCaseVariant(const std::string& sHostDir, const std::string& sName)
{
    const auto pNames = ListFolder(sHostDir);
    if (!pNames)
        return std::string();
    // When several names differ only in case, the smallest in byte order wins, so the result does
    // not depend on the order of the listing: of "tex" and "Tex" it is "Tex", as 'T' (84) sorts
    // before 't' (116).
    std::string sBest;
    for (const ListedName& n : *pNames)
        if (SameIgnoringCase(n.sName, sName) && (sBest.empty() || n.sName < sBest))
            sBest = n.sName;
    return sBest;
}

// Windows text reading over content loaded whole: CR LF becomes LF, 0x1A ends the content.
struct TextContent
{
    std::string sData;
    // Never exceeds sData.size(); TextRead subtracts it from the size without a check, and
    // TextSeek keeps it within that bound.
    size_t uPos = 0;
};

// Read callback of the custom stream. At the end n is 0, which the stream takes as end of file.
ssize_t TextRead(void* pCookie, char* pBuf, size_t uSize)
{
    TextContent* pText = static_cast<TextContent*>(pCookie);
    size_t uLeft = pText->sData.size() - pText->uPos;
    size_t n = uSize < uLeft ? uSize : uLeft;
    std::memcpy(pBuf, pText->sData.data() + pText->uPos, n);
    pText->uPos += n;
    return static_cast<ssize_t>(n);
}

// Seek callback. Offsets count converted characters, not bytes of the file on disk. A target
// before the start fails with EINVAL and leaves the position as it was; one past the end is
// reported back as asked, while uPos stops at the size.
int TextSeek(void* pCookie, off64_t* pOffset, int iWhence)
{
    TextContent* pText = static_cast<TextContent*>(pCookie);
    int64_t iBase = 0;
    if (iWhence == SEEK_CUR)
        iBase = static_cast<int64_t>(pText->uPos);
    else if (iWhence == SEEK_END)
        iBase = static_cast<int64_t>(pText->sData.size());
    int64_t iNew = iBase + *pOffset;
    if (iNew < 0)
    {
        errno = EINVAL;
        return -1;
    }
    // Past the end is allowed as in a file; reads there return nothing.
    pText->uPos = static_cast<size_t>(iNew) > pText->sData.size() ? pText->sData.size() : static_cast<size_t>(iNew);
    *pOffset = iNew;
    return 0;
}

// Runs when the stream is closed and frees the content, which the stream has owned since
// fopencookie succeeded.
int TextClose(void* pCookie)
{
    delete static_cast<TextContent*>(pCookie);
    return 0;
}

// Takes over pRaw and closes it on success and failure alike. For example, the bytes a CR LF b CR
// CR LF 0x1A c become a LF b CR LF: only a CR directly before an LF is dropped, and everything
// from 0x1A on is ignored.
FILE* OpenTextForReading(FILE* pRaw)
{
    TextContent* pText = new TextContent;
    struct stat st;
    // The size only reserves memory; the loop reads to the real end. Conversion never makes the
    // text longer, so one reservation is enough for a file that does not grow meanwhile.
    if (::fstat(::fileno(pRaw), &st) == 0 && st.st_size > 0)
        pText->sData.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    bool bCtrlZ = false;
    // Carries a CR over to the next character, which may lie in the next buffer. Without it a CR
    // LF pair split at the 65536-byte boundary would keep its CR.
    bool bPendingCR = false;
    size_t n;
    while (!bCtrlZ && (n = std::fread(buf, 1, sizeof(buf), pRaw)) > 0)
    {
        // Runs between CRs are copied whole; the content ends at the first 0x1A.
        const char* pZ = static_cast<const char*>(std::memchr(buf, 0x1A, n));
        const size_t uEnd = pZ ? static_cast<size_t>(pZ - buf) : n;
        size_t i = 0;
        while (i < uEnd)
        {
            if (bPendingCR)
            {
                bPendingCR = false;
                if (buf[i] == '\n')
                {
                    pText->sData += '\n';
                    ++i;
                    continue;
                }
                // The CR held back was not followed by an LF, so it belongs to the text. The
                // character at i is not consumed here; it may itself be a CR, which the search
                // below finds.
                pText->sData += '\r';
            }
            const char* pCR = static_cast<const char*>(std::memchr(buf + i, '\r', uEnd - i));
            const size_t uRun = pCR ? static_cast<size_t>(pCR - buf) : uEnd;
            pText->sData.append(buf + i, uRun - i);
            if (!pCR)
                break;
            bPendingCR = true;
            i = uRun + 1;
        }
        if (pZ)
        {
            // A CR right before the 0x1A has no LF to pair with and is written out here; clearing
            // the flag keeps the check after the loop from adding it twice.
            if (bPendingCR)
                pText->sData += '\r';
            bPendingCR = false;
            bCtrlZ = true;
        }
    }
    if (bPendingCR)
        pText->sData += '\r';
    // The error flag has to be fetched before fclose, after which pRaw may no longer be used.
    bool bError = std::ferror(pRaw) != 0;
    std::fclose(pRaw);
    if (bError)
    {
        delete pText;
        errno = EIO;
        return nullptr;
    }
    cookie_io_functions_t io = {TextRead, nullptr, TextSeek, TextClose};
    FILE* pFile = ::fopencookie(pText, "r", io);
    // The close callback is not run when no stream was made, so the content is freed here.
    if (!pFile)
        delete pText;
    return pFile;
}

// An empty folder adds no slash, which keeps a relative path relative instead of turning it into
// one from the root.
std::string JoinHost(const std::string& sDir, const std::string& sName)
{
    if (sDir.empty())
        return sName;
    if (sDir.back() == '/')
        return sDir + sName;
    return sDir + "/" + sName;
}

// Uses the modification time as creation time, since struct stat has none; GetDescriptorStatus
// replaces it where the file system can tell.
bool StatusFromStat(const struct stat& st, Pf::FileStatus& status)
{
    status.iSize = st.st_size;
    status.iAccessTime = st.st_atime;
    status.iModifyTime = st.st_mtime;
    status.iCreateTime = st.st_mtime;
    return true;
}
} // namespace

namespace Pf
{
// Drops a drive letter and turns backslashes into slashes: "C:\Data\a.txt" becomes "/Data/a.txt",
// while "C:a.txt" becomes the relative "a.txt". The disk is not looked at.
std::string ToHostPath(const std::string& sPath)
{
    std::string s = sPath;
    if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')))
        s.erase(0, 2);
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

namespace
{
// The walk of ResolvePath for a host path known not to exist as written.
std::string ResolveMissing(const std::string& sHost)
{
    std::string sOut = sHost[0] == '/' ? "/" : "";
    size_t uPos = 0;
    while (uPos < sHost.size())
    {
        size_t uEnd = sHost.find('/', uPos);
        if (uEnd == std::string::npos)
            uEnd = sHost.size();
        std::string sPart = sHost.substr(uPos, uEnd - uPos);
        if (!sPart.empty())
        {
            std::string sNext = JoinHost(sOut, sPart);
            // "." and ".." are taken as they stand; other parts cost a listing only when the exact
            // spelling is absent.
            if (sPart != "." && sPart != ".." && !Exists(sNext))
            {
                std::string sVariant = FindCaseVariant(sOut, sPart);
                // Nothing further exists: the rest stays as given.
                if (sVariant.empty())
                    return JoinHost(sOut, sHost.substr(uPos));
                sNext = JoinHost(sOut, sVariant);
            }
            sOut = sNext;
        }
        uPos = uEnd + 1;
    }
    // The walk skips empty parts and so loses a closing slash; it is put back here.
    if (sHost.back() == '/' && (sOut.empty() || sOut.back() != '/'))
        sOut += '/';
    return sOut;
}
} // namespace

// Tries the path as written first, so an exact match wins over case variants and costs a single
// lstat. A path that cannot be found comes back with its existing leading folders corrected, never
// as an error.
std::string ResolvePath(const std::string& sPath)
{
    std::string sHost = ToHostPath(sPath);
    if (sHost.empty() || Exists(sHost))
        return sHost;
    return ResolveMissing(sHost);
}

// Refuses empty names, any colon, a leading slash or backslash, and any part that is exactly "..":
// "a\..\b" is refused, while "a..b" passes.
bool IsNameInsideFolder(const std::string& sName)
{
    if (sName.empty() || sName.find(':') != std::string::npos)
        return false;
    std::string s = ToHostPath(sName);
    if (s.empty() || s[0] == '/')
        return false;
    size_t uPos = 0;
    while (uPos <= s.size())
    {
        size_t uEnd = s.find('/', uPos);
        if (uEnd == std::string::npos)
            uEnd = s.size();
        if (s.compare(uPos, uEnd - uPos, "..") == 0)
            return false;
        uPos = uEnd + 1;
    }
    return true;
}

// sOut is left untouched when the name is refused. The result keeps the caller's spelling and is
// not yet a host path.
bool JoinInsideFolder(const std::string& sFolder, const std::string& sName, std::string& sOut)
{
    if (!IsNameInsideFolder(sName))
        return false;
    if (sFolder.empty())
        sOut = sName;
    else if (sFolder.back() == '\\' || sFolder.back() == '/')
        sOut = sFolder + sName;
    else
        sOut = sFolder + "\\" + sName;
    return true;
}

// Both parts are converted before joining, so a drive letter in front of the name is dropped as
// well. Unlike JoinInsideFolder it does not check where the name leads.
std::string JoinPath(const std::string& sFolder, const std::string& sName)
{
    const std::string sHostFolder = ToHostPath(sFolder), sHostName = ToHostPath(sName);
    if (sHostFolder.empty())
        return sHostName;
    if (sHostFolder.back() == '/')
        return sHostFolder + sHostName;
    return sHostFolder + "/" + sHostName;
}

FILE* OpenStream(const std::string& sPath, const char* pMode)
{
    if (!pMode || !*pMode)
    {
        errno = EINVAL;
        Fail();
        return nullptr;
    }
    std::string sHost = ResolvePath(sPath);
    std::string sMode = pMode;
    bool bBinary = sMode.find('b') != std::string::npos;
    FILE* pFile = std::fopen(sHost.c_str(), pMode);
    if (!pFile)
    {
        Fail();
        return nullptr;
    }
    // A folder is not a file, as on the system the data comes from.
    struct stat st;
    if (::fstat(::fileno(pFile), &st) == 0 && S_ISDIR(st.st_mode))
    {
        std::fclose(pFile);
        errno = EISDIR;
        Fail();
        return nullptr;
    }
    // Only plain text reading ("r", "rt") is converted. Modes with 'b' or '+' and the writing
    // modes keep the real file stream, so text is written with its line ends as given.
    if (sMode[0] == 'r' && sMode.find('+') == std::string::npos && !bBinary)
    {
        pFile = OpenTextForReading(pFile);
        if (!pFile)
            Fail();
    }
    return pFile;
}

// Creates a new hidden file in the target's own folder, where RenameFile can later put it in the
// target's place. For "out/a.txt", process 12 and count 0 it is "out/.a.txt.12.0.tmp". sTempPath
// is set only on success, and finishing, renaming or deleting the file is left to the caller.
FILE* CreateStreamBeside(const std::string& sPath, const char* pMode, std::string& sTempPath)
{
    std::string sHost = ResolvePath(sPath);
    size_t uSlash = sHost.rfind('/');
    std::string sFolder = uSlash == std::string::npos ? std::string() : sHost.substr(0, uSlash + 1);
    std::string sName = uSlash == std::string::npos ? sHost : sHost.substr(uSlash + 1);
    // A new file gets 0666 less the process's umask; an existing regular target passes on its own
    // permission bits, also subject to the umask.
    mode_t uMode = 0666;
    struct stat st;
    if (::stat(sHost.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        uMode = st.st_mode & 07777;
    // Shared by all threads of the process, so two calls at once never try the same name; the
    // process id keeps processes apart.
    static std::atomic<unsigned> s_uCount{0};
    for (int iTry = 0; iTry < 100; ++iTry)
    {
        std::string sTemp = sFolder + "." + sName + "." + std::to_string(::getpid()) + "." +
                            std::to_string(s_uCount.fetch_add(1)) + ".tmp";
        int iFd = ::open(sTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, uMode);
        if (iFd < 0)
        {
            // A leftover with the same name is skipped and the next count tried. Other errors
            // would most likely repeat, so they end the search at once.
            if (errno == EEXIST)
                continue;
            Fail();
            return nullptr;
        }
        FILE* pFile = ::fdopen(iFd, pMode && std::strchr(pMode, 'b') ? "wb" : "w");
        if (!pFile)
        {
            // The error is kept first, because the close and unlink that follow may change errno.
            Fail();
            ::close(iFd);
            ::unlink(sTemp.c_str());
            return nullptr;
        }
        sTempPath = sTemp;
        return pFile;
    }
    errno = EEXIST;
    Fail();
    return nullptr;
}

// Each step runs even after an earlier one failed, so the stream is closed in every case and pFile
// must not be used afterwards. The flush has to come before fsync, which sees only data that has
// left the stream's buffer.
bool FinishStream(FILE* pFile)
{
    if (!pFile)
        return false;
    bool bOk = true;
    if (std::ferror(pFile))
        bOk = Fail();
    if (std::fflush(pFile) != 0)
        bOk = Fail();
    if (::fsync(::fileno(pFile)) != 0)
        bOk = Fail();
    if (std::fclose(pFile) != 0)
        bOk = Fail();
    return bOk;
}

int64_t GetFileSize(const std::string& sPath)
{
    struct stat st;
    if (::stat(ResolvePath(sPath).c_str(), &st) != 0)
    {
        Fail();
        return -1;
    }
    return st.st_size;
}

bool GetDescriptorStatus(int iFd, FileStatus& status)
{
    struct stat st;
    if (::fstat(iFd, &st) != 0)
        return Fail();
    StatusFromStat(st, status);
#ifdef STATX_BTIME
    struct statx stx;
    // The kernel sets the bit in stx_mask only when the file system records a creation time;
    // otherwise the modification time filled in above stays.
    if (::statx(iFd, "", AT_EMPTY_PATH, STATX_BTIME, &stx) == 0 && (stx.stx_mask & STATX_BTIME))
        status.iCreateTime = stx.stx_btime.tv_sec;
#endif
    return true;
}

bool GetStreamStatus(FILE* pFile, FileStatus& status)
{
    if (!pFile)
        return false;
    int iFd = ::fileno(pFile);
    // Text streams made by OpenTextForReading have no descriptor and end here as a failure.
    if (iFd < 0)
        return Fail();
    return GetDescriptorStatus(iFd, status);
}

// Gives -1 when the amount cannot be told (null, a pipe or device, a failed seek) and 0 at or past
// the end: size 100 at position 30 gives 70, at position 120 it gives 0. The stream's position is
// the same afterwards.
int64_t GetStreamBytesLeft(FILE* pFile)
{
    if (!pFile)
        return -1;
    long iPos = std::ftell(pFile);
    if (iPos < 0)
        return -1;
    int iFd = ::fileno(pFile);
    int64_t iSize = -1;
    if (iFd >= 0)
    {
        struct stat st;
        if (::fstat(iFd, &st) != 0 || !S_ISREG(st.st_mode))
            return -1;
        iSize = st.st_size;
    }
    else
    {
        // A stream of loaded text content: measure it by seeking.
        if (std::fseek(pFile, 0, SEEK_END) != 0)
            return -1;
        iSize = std::ftell(pFile);
        std::fseek(pFile, iPos, SEEK_SET);
    }
    return iSize > iPos ? iSize - iPos : 0;
}

int OpenDescriptor(const std::string& sPath, int iFlags, int iPermission)
{
    int iHost = O_CLOEXEC;
    // The two lowest bits choose the access mode; a value that is neither write-only nor
    // read-write is opened for reading.
    switch (iFlags & 3)
    {
    case kO_WRONLY:
        iHost |= O_WRONLY;
        break;
    case kO_RDWR:
        iHost |= O_RDWR;
        break;
    default:
        iHost |= O_RDONLY;
        break;
    }
    if (iFlags & kO_APPEND)
        iHost |= O_APPEND;
    if (iFlags & kO_CREAT)
        iHost |= O_CREAT;
    if (iFlags & kO_TRUNC)
        iHost |= O_TRUNC;
    if (iFlags & kO_EXCL)
        iHost |= O_EXCL;
    // Matters only when the file is created: without kS_IWRITE it comes out read-only for
    // everyone. The umask may take further bits away.
    mode_t uMode = (iPermission & kS_IWRITE) ? 0644 : 0444;
    int iFd = ::open(ResolvePath(sPath).c_str(), iHost, uMode);
    if (iFd < 0)
        Fail();
    return iFd;
}

int OpenRegularFileForReading(const std::string& sPath)
{
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer; the type can be
    // checked only once the descriptor is open. Checking the descriptor rather than the path also
    // means that the file checked is the file returned.
    int iFd = ::open(ResolvePath(sPath).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (iFd < 0)
    {
        Fail();
        return -1;
    }
    struct stat st;
    if (::fstat(iFd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(iFd);
        errno = EINVAL;
        Fail();
        return -1;
    }
    // Reads of a regular file wait for the disk as usual.
    const int iFlags = ::fcntl(iFd, F_GETFL);
    if (iFlags >= 0)
        ::fcntl(iFd, F_SETFL, iFlags & ~O_NONBLOCK);
    return iFd;
}

// May give fewer bytes than asked for, and 0 at the end of the file; callers that need a full
// buffer have to call again.
int ReadDescriptor(int iFd, void* pBuffer, int iSize)
{
    if (iSize < 0)
    {
        errno = EINVAL;
        Fail();
        return -1;
    }
    ssize_t n = ::read(iFd, pBuffer, static_cast<size_t>(iSize));
    if (n < 0)
        Fail();
    return static_cast<int>(n);
}

// The count written can be smaller than iSize without an error being kept, so callers have to
// compare the two.
int WriteDescriptor(int iFd, const void* pData, int iSize)
{
    if (iSize < 0)
    {
        errno = EINVAL;
        Fail();
        return -1;
    }
    ssize_t n = ::write(iFd, pData, static_cast<size_t>(iSize));
    if (n < 0)
        Fail();
    return static_cast<int>(n);
}

int64_t SeekDescriptor(int iFd, int64_t iOffset, int iOrigin)
{
    // Indexed by iOrigin: 0 from the start, 1 from the current position, 2 from the end. The range
    // check below guards the index.
    static const int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (iOrigin < 0 || iOrigin > 2)
    {
        errno = EINVAL;
        Fail();
        return -1;
    }
    off_t iPos = ::lseek(iFd, static_cast<off_t>(iOffset), kWhence[iOrigin]);
    if (iPos < 0)
        Fail();
    return static_cast<int64_t>(iPos);
}

void CloseDescriptor(int iFd)
{
    if (iFd >= 0)
        ::close(iFd);
}

bool SetDescriptorTime(int iFd, int64_t iTime)
{
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(iTime);
    times[0].tv_nsec = 0;
    // Sets access and modification time to the same whole second.
    times[1] = times[0];
    if (::futimens(iFd, times) != 0)
        return Fail();
    return true;
}

int LastErrorCode()
{
    return t_iLastError;
}

std::string ErrorText(int iCode)
{
    char buf[256];
    // This is the GNU form of strerror_r, which returns the text and may leave buf unused, so the
    // returned pointer is what counts.
    return ::strerror_r(iCode, buf, sizeof(buf));
}

bool IsAlreadyExistsError(int iCode)
{
    return iCode == EEXIST;
}

bool SetWritable(const std::string& sPath, bool bWritable)
{
    std::string sHost = ResolvePath(sPath);
    struct stat st;
    if (::lstat(sHost.c_str(), &st) != 0)
        return Fail();
    // chmod would follow the link and change its target, so a link is left alone and reported as
    // done.
    if (S_ISLNK(st.st_mode))
        return true;
    mode_t uMode = st.st_mode & 07777;
    // Clearing takes the write bit from owner, group and others, but setting gives it back to the
    // owner only: 0664 becomes 0444 and then 0644.
    uMode = bWritable ? (uMode | S_IWUSR) : (uMode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    if (::chmod(sHost.c_str(), uMode) != 0)
        return Fail();
    return true;
}

bool DeleteFile(const std::string& sPath)
{
    std::string sHost = ResolvePath(sPath);
    struct stat st;
    if (::lstat(sHost.c_str(), &st) != 0)
        return Fail();
    // A read-only file cannot be deleted, as on the system the data comes from.
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
    {
        errno = EACCES;
        return Fail();
    }
    if (S_ISDIR(st.st_mode))
    {
        errno = EISDIR;
        return Fail();
    }
    if (::unlink(sHost.c_str()) != 0)
        return Fail();
    return true;
}

// An existing target is replaced in one step, also when it is found only by a different letter
// case. Moving between file systems fails, as rename does not copy.
bool RenameFile(const std::string& sFrom, const std::string& sTo)
{
    if (::rename(ResolvePath(sFrom).c_str(), ResolvePath(sTo).c_str()) != 0)
        return Fail();
    return true;
}

bool CopyFile(const std::string& sFrom, const std::string& sTo)
{
    int iIn = ::open(ResolvePath(sFrom).c_str(), O_RDONLY | O_CLOEXEC);
    if (iIn < 0)
        return Fail();
    struct stat st;
    if (::fstat(iIn, &st) != 0 || S_ISDIR(st.st_mode))
    {
        if (S_ISDIR(st.st_mode))
            errno = EISDIR;
        Fail();
        ::close(iIn);
        return false;
    }
    // The copy keeps the source's permissions without group or other write, and never writes through a
    // symbolic link in the target's place (the open refuses it).
    mode_t uMode = st.st_mode & 0755;
    std::string sHostTo = ResolvePath(sTo);
    int iOut = ::open(sHostTo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, uMode);
    // The first open creates the target or fails; only when it already exists is it opened again
    // and emptied. O_CREAT's mode does not apply to an existing file, hence the fchmod.
    if (iOut < 0 && errno == EEXIST)
    {
        iOut = ::open(sHostTo.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        // Best effort: a target owned by someone else keeps its permissions.
        if (iOut >= 0)
            (void)::fchmod(iOut, uMode);
    }
    if (iOut < 0)
    {
        Fail();
        ::close(iIn);
        return false;
    }
    char buf[65536];
    bool bOk = true;
    for (;;)
    {
        ssize_t n = ::read(iIn, buf, sizeof(buf));
        if (n == 0)
            break;
        if (n < 0 || ::write(iOut, buf, static_cast<size_t>(n)) != n)
        {
            bOk = Fail();
            break;
        }
    }
    ::close(iIn);
    // close can report a write error that came late, so it counts towards the result; an earlier
    // failure keeps its own error number.
    if (::close(iOut) != 0 && bOk)
        bOk = Fail();
    return bOk;
}

// True for folders and for links without a target too.
bool FileExists(const std::string& sPath)
{
    return Exists(ResolvePath(sPath));
}

bool MakeFolder(const std::string& sPath)
{
    if (::mkdir(ResolvePath(sPath).c_str(), 0755) != 0)
        return Fail();
    return true;
}

bool RemoveFolder(const std::string& sPath)
{
    if (::rmdir(ResolvePath(sPath).c_str()) != 0)
        return Fail();
    return true;
}

bool SetCurrentFolder(const std::string& sPath)
{
    if (::chdir(ResolvePath(sPath).c_str()) != 0)
        return Fail();
    return true;
}

std::string GetCurrentFolder()
{
    std::vector<char> buf(4096);
    // ERANGE means the buffer is too small, and it is doubled from 4096 on. The size is checked
    // before doubling, so the last attempt is made with 2 MiB.
    while (!::getcwd(buf.data(), buf.size()))
    {
        if (errno != ERANGE || buf.size() > (1u << 20))
        {
            Fail();
            return std::string();
        }
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

bool MatchWildcard(const std::string& sPattern, const std::string& sName)
{
    // Iterative '*' matching with one back-track point.
    auto match = [](const std::string& p, const std::string& n) {
        // uStar is the last '*' seen and uMark the first name character after what it covers so
        // far. For "*.dd" and "a.d.dd" the '.' and 'd' match at 1 and 2, then 'd' meets '.', so
        // the star takes one more character and matching restarts, until ".dd" fits at the end.
        // Going back to the last star alone is enough, as an earlier one could gain nothing by
        // covering more.
        size_t i = 0, j = 0, uStar = std::string::npos, uMark = 0;
        while (j < n.size())
        {
            if (i < p.size() && (p[i] == '?' || FoldCase(p[i]) == FoldCase(n[j])))
            {
                ++i;
                ++j;
            }
            else if (i < p.size() && p[i] == '*')
            {
                uStar = i++;
                uMark = j;
            }
            else if (uStar != std::string::npos)
            {
                i = uStar + 1;
                j = ++uMark;
            }
            else
                return false;
        }
        // The name is used up; stars left over may stand for nothing, anything else in the pattern
        // means no match.
        while (i < p.size() && p[i] == '*')
            ++i;
        return i == p.size();
    };
    if (match(sPattern, sName))
        return true;
    // A pattern ending in ".*" also takes names without a dot.
    if (sPattern.size() >= 2 && sPattern.compare(sPattern.size() - 2, 2, ".*") == 0 &&
        sName.find('.') == std::string::npos)
        return match(sPattern, sName + ".");
    return false;
}

// Climbs to the nearest existing folder when the one asked for is missing: "a/b/c" tries "a/b",
// then "a", then ".". If the missing folder is made later, that parent's modification time changes
// and the stamp no longer holds. False means that no stamp could be taken.
bool GetFolderStamp(const std::string& sPath, FolderStamp& stamp)
{
    std::string sHost = sPath.empty() ? std::string(".") : ResolvePath(sPath);
    struct stat st;
    while (::stat(sHost.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    {
        if (sHost == "." || sHost == "/")
            return false;
        while (sHost.size() > 1 && sHost.back() == '/')
            sHost.pop_back();
        const size_t uSlash = sHost.rfind('/');
        sHost = uSlash == std::string::npos ? std::string(".") : uSlash == 0 ? std::string("/") : sHost.substr(0, uSlash);
    }
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A change within the same clock tick would not show in a time this recent, so no stamp is
    // given and the caller has to look again.
    if (now.tv_sec - st.st_mtim.tv_sec < kSettledSeconds)
        return false;
    stamp.sHostFolder = sHost;
    stamp.uDevice = static_cast<uint64_t>(st.st_dev);
    stamp.uInode = static_cast<uint64_t>(st.st_ino);
    stamp.iSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    stamp.iNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return true;
}

// An empty stamp is never unchanged. Device and inode are compared as well as the time, so another
// folder put under the same name is noticed.
bool FolderUnchanged(const FolderStamp& stamp)
{
    struct stat st;
    return !stamp.sHostFolder.empty() && ::stat(stamp.sHostFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           static_cast<uint64_t>(st.st_dev) == stamp.uDevice && static_cast<uint64_t>(st.st_ino) == stamp.uInode &&
           static_cast<int64_t>(st.st_mtim.tv_sec) == stamp.iSeconds &&
           static_cast<int64_t>(st.st_mtim.tv_nsec) == stamp.iNanoseconds;
}

// Matches are appended, so what entries already holds stays. Only the last part of the pattern may
// hold wildcards; "." and ".." are in the listing and match "*" too.
bool FindEntries(const std::string& sPattern, std::vector<FolderEntry>& entries)
{
    std::string sHost = ToHostPath(sPattern);
    size_t uSlash = sHost.rfind('/');
    std::string sDir = uSlash == std::string::npos ? std::string() : sHost.substr(0, uSlash + 1);
    std::string sMask = uSlash == std::string::npos ? sHost : sHost.substr(uSlash + 1);
    // The folder as written is the usual case: its one look serves both the resolving and the listing
    // (the status of a link is looked at again through the link, as the listing does).
    std::string sHostDir = ".";
    struct stat st;
    const struct stat* pKnown = nullptr;
    if (!sDir.empty())
    {
        const std::string sDirHost = ToHostPath(sDir);
        if (sDirHost.empty())
            sHostDir.clear();
        else if (::lstat(sDirHost.c_str(), &st) != 0)
            sHostDir = ResolveMissing(sDirHost);
        else
        {
            sHostDir = sDirHost;
            // The status of a link gives the link's own inode and time, under which changes in the
            // folder behind it would go unseen; ListFolder then makes its own stat through the
            // link.
            if (!S_ISLNK(st.st_mode))
                pKnown = &st;
        }
    }
    const auto pNames = ListFolder(sHostDir, pKnown);
    if (!pNames)
        return false;
    // Without '*' or '?' the match is an equal name in any letter case.
    const bool bPlain = sMask.find_first_of("*?") == std::string::npos;
    bool bFound = false;
    for (const ListedName& n : *pNames)
    {
        if (bPlain ? !SameIgnoringCase(sMask, n.sName) : !MatchWildcard(sMask, n.sName))
            continue;
        FolderEntry entry;
        entry.sName = n.sName;
        entry.bFolder = n.bFolder;
        entries.push_back(std::move(entry));
        bFound = true;
    }
    // No match is reported as a missing file, so callers can tell it from a folder that could not
    // be read by the error code.
    if (!bFound)
        errno = ENOENT, Fail();
    return bFound;
}
} // namespace Pf
