/*
 * Answers questions about the machine: memory, CPUID words, a system description and the locale
 * name. Figures come from system calls and from text files under /proc and /etc, read anew on each
 * call. Missing sources lead to fallbacks where there are any, such as free memory for available
 * memory or "C" for the locale; otherwise the result is false or empty.
 */
#include "Platform/PfSystemInfo.h"

#include "Platform/PfSettings.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace
{
// Reads "Name:   1234 kB" from a /proc file; false when the line is missing.
bool ReadProcKilobytes(const char* pFile, const char* pName, uint64_t& uBytes)
{
    std::ifstream file(pFile);
    std::string sLine;
    size_t n = std::strlen(pName);
    while (std::getline(file, sLine))
    {
        // The colon must follow directly, so that a longer name with the same beginning does not
        // match.
        if (sLine.compare(0, n, pName) == 0 && sLine.size() > n && sLine[n] == ':')
        {
            // strtoull skips the blanks and stops before " kB": 1234 kB gives 1263616 bytes. When
            // no line matches, uBytes keeps the caller's value.
            uBytes = std::strtoull(sLine.c_str() + n + 1, nullptr, 10) * 1024;
            return true;
        }
    }
    return false;
}

// PRETTY_NAME of /etc/os-release (quotes and backslash escapes removed); "" when there is none.
std::string ReadOSReleaseName()
{
    for (const char* pPath : {"/etc/os-release", "/usr/lib/os-release"})
    {
        std::ifstream file(pPath);
        std::string sLine;
        while (std::getline(file, sLine))
        {
            if (sLine.compare(0, 12, "PRETTY_NAME=") != 0)
                continue;
            std::string sValue = sLine.substr(12), sOut;
            char cQuote = 0;
            for (size_t i = 0; i < sValue.size(); ++i)
            {
                char c = sValue[i];
                // A quote opens the value only before any output; its partner ends it. Backslash
                // escapes count only inside double quotes, so "A \"B\"" becomes A "B", while an
                // unquoted value runs to the end of the line.
                if (cQuote == 0 && (c == '"' || c == '\'') && sOut.empty())
                    cQuote = c;
                else if (c == cQuote)
                    break;
                else if (c == '\\' && cQuote == '"' && i + 1 < sValue.size())
                    sOut += sValue[++i];
                else
                    sOut += c;
            }
            return sOut;
        }
    }
    return std::string();
}
} // namespace

namespace Pf
{
bool ReadMemoryStatus(MemoryStatus& out)
{
    out = MemoryStatus();
    struct sysinfo si
    {
    };
    if (::sysinfo(&si) != 0)
        return false;
    // The sysinfo counts are in units of mem_unit bytes; a unit of 0 would turn every size into 0.
    uint64_t uUnit = si.mem_unit ? si.mem_unit : 1;
    out.uTotalPhys = static_cast<uint64_t>(si.totalram) * uUnit;
    // Page cache the system would give back counts as available, as it does for the system's own figure.
    if (!ReadProcKilobytes("/proc/meminfo", "MemAvailable", out.uAvailPhys))
        out.uAvailPhys = static_cast<uint64_t>(si.freeram) * uUnit;
    // The two figures come from different sources. Without this limit the unsigned subtraction for
    // the load below could wrap.
    if (out.uAvailPhys > out.uTotalPhys)
        out.uAvailPhys = out.uTotalPhys;
    out.uTotalPageFile = out.uTotalPhys + static_cast<uint64_t>(si.totalswap) * uUnit;
    out.uAvailPageFile = out.uAvailPhys + static_cast<uint64_t>(si.freeswap) * uUnit;
    // With 8 GB in all and 2 GB available the load is 75. The check avoids a division by zero.
    if (out.uTotalPhys > 0)
        out.uMemoryLoad = static_cast<uint32_t>((out.uTotalPhys - out.uAvailPhys) * 100 / out.uTotalPhys);

    // The user part of the address space (47 bits on x86-64), or less when a limit is set.
    out.uTotalVirtual = sizeof(void*) == 8 ? (uint64_t(1) << 47) : (uint64_t(3) << 30);
    struct rlimit rl
    {
    };
    if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < out.uTotalVirtual)
        out.uTotalVirtual = rl.rlim_cur;
    // Stays 0 when VmSize cannot be read, and the whole address space then counts as available.
    uint64_t uUsed = 0;
    ReadProcKilobytes("/proc/self/status", "VmSize", uUsed);
    out.uAvailVirtual = uUsed < out.uTotalVirtual ? out.uTotalVirtual - uUsed : 0;
    return true;
}

bool ReadCpuId(uint32_t uLeaf, uint32_t aWords[4])
{
    aWords[0] = aWords[1] = aWords[2] = aWords[3] = 0;
#if defined(__x86_64__) || defined(__i386__)
    // The top bit of the leaf picks the basic or the extended range, and each has its own highest
    // leaf: 0x80000002 is checked against the limit reported at 0x80000000. The CPU gives
    // unrelated data for leaves beyond it, so those return false with the words zeroed.
    unsigned int uMax = __get_cpuid_max(uLeaf & 0x80000000u, nullptr);
    if (uMax == 0 || uLeaf > uMax)
        return false;
    unsigned int a, b, c, d;
    __cpuid_count(uLeaf, 0, a, b, c, d);
    aWords[0] = a;
    aWords[1] = b;
    aWords[2] = c;
    aWords[3] = d;
    return true;
#else
    (void)uLeaf;
    return false;
#endif
}

// Joins the distribution's name, if found, the kernel name and release, and the word size. An
// "i686" machine matches the i?86 pattern and gives "32-bit"; unknown machine names are added as
// they are.
std::string GetOSDescription()
{
    struct utsname u
    {
    };
    if (::uname(&u) != 0)
        return std::string();
    std::string sText = ReadOSReleaseName();
    if (!sText.empty())
        sText += ", ";
    sText += std::string(u.sysname) + " " + u.release + ", ";
    std::string sMachine = u.machine;
    if (sMachine == "x86_64" || sMachine == "aarch64")
        sText += "64-bit";
    else if (sMachine.size() == 4 && sMachine[0] == 'i' && sMachine.compare(2, 2, "86") == 0)
        sText += "32-bit";
    else
        sText += sMachine;
    return sText;
}

// The setting wins, then LC_ALL before LANG, the order in which the C library ranks them. An empty
// variable counts as unset.
std::string GetSystemLocaleName()
{
    std::string sName = GetSetting("LOCALE", std::string());
    if (!sName.empty())
        return sName;
    for (const char* pVar : {"LC_ALL", "LANG"})
    {
        const char* p = std::getenv(pVar);
        if (p && *p)
            return p;
    }
    return "C";
}
} // namespace Pf
