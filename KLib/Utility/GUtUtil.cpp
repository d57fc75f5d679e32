/*
 * General helpers on top of the platform layer: sleeping, random numbers, child processes,
 * registry text, archives and stamped copies, byte offsets, and descriptions of the machine and
 * its locale. Archiving and copying share one path, in which a time stamp names the target and a
 * blank-separated list is expanded into file names. The locale getters look up one table row and
 * pick a column from it. GUtCpuInfo reads the processor on the first use of a getter and keeps the
 * result. The registry buffer, the system-keys flag and one processor description outlive the
 * calls.
 */
#include "KLib/Utility/GUtUtil.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtCodePage.h"
#include "KLib/Utility/GUtFastTimer.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtRand.h"
#include "KLib/Utility/GUtTimer.h"
#include "Platform/PfClock.h"
#include "Platform/PfDebugOutput.h"
#include "Platform/PfFile.h"
#include "Platform/PfProcess.h"
#include "Platform/PfRegistry.h"
#include "Platform/PfSystemInfo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
bool s_bSystemKeysEnabled = true;
// Registry text values are read through one process-wide buffer; longer values do not fit.
char s_szRegistryBuffer[256];

// Gives steps of 1/32768; a GUtRand value from 0 to 32767 lands at 0 or above and below 1.
double RandUnit()
{
    return GUtRand() / 32768.0;
}

struct LocaleRow
{
    DWORD dwLanguage;
    const char* pLocalePrefix; // of the user's locale name, as "zh_TW"
    const char* pCountry;      // UTF-8
    const char* pLanguage;     // UTF-8
    const char* pEnglishCountry;
    const char* pEnglishLanguage;
    const char* pAbbreviation;
};
// Row order matters: the first prefix that fits the user's locale name wins, and s_EnglishLocale
// refers to its row by index. "zh_HK" fits neither Chinese row and falls back to English.
const LocaleRow s_aLocales[] = {
    {0x0404, "zh_TW", "\xE5\x8F\xB0\xE7\x81\xA3", "\xE4\xB8\xAD\xE6\x96\x87(\xE7\xB9\x81\xE9\xAB\x94)",
     "Taiwan", "Chinese (Traditional)", "CHT"},
    {0x0804, "zh_CN", "\xE4\xB8\xAD\xE5\x8D\x8E\xE4\xBA\xBA\xE6\xB0\x91\xE5\x85\xB1\xE5\x92\x8C\xE5\x9B\xBD",
     "\xE4\xB8\xAD\xE6\x96\x87(\xE7\xAE\x80\xE4\xBD\x93)", "People's Republic of China",
     "Chinese (Simplified)", "CHS"},
    {0x0411, "ja", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "Japan", "Japanese",
     "JPN"},
    {0x0412, "ko", "\xEB\x8C\x80\xED\x95\x9C\xEB\xAF\xBC\xEA\xB5\xAD", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",
     "Korea", "Korean", "KOR"},
    {0x0409, "en", "United States", "English", "United States", "English", "ENU"},
};
const LocaleRow& s_EnglishLocale = s_aLocales[4];

// The row of a locale id; the defaults follow the user's locale name, English when it is none we know.
const LocaleRow* FindLocale(DWORD dwLocale)
{
    // The low 16 bits are the language and the bits above them hold the sort order, so 0x00010804
    // finds the row 0x0804.
    DWORD dwLanguage = dwLocale & 0xFFFF;
    if (dwLanguage == GUT_LOCALE_SYSTEM_DEFAULT || dwLanguage == GUT_LOCALE_USER_DEFAULT)
    {
        std::string sName = Pf::GetSystemLocaleName();
        for (const LocaleRow& row : s_aLocales)
        {
            if (sName.compare(0, std::strlen(row.pLocalePrefix), row.pLocalePrefix) == 0)
                return &row;
        }
        return &s_EnglishLocale;
    }
    for (const LocaleRow& row : s_aLocales)
    {
        if (row.dwLanguage == dwLanguage)
            return &row;
    }
    // An explicit id that is not in the table gets no English fallback; the callers turn the null
    // into "".
    return nullptr;
}

// "_MM_DD__hh_mm_ss" of now: the month-to-second date-time stamp, its two-digit fields set apart.
GUtString TimeStamp()
{
    GUtString sDigits;
    GUtGetDateTimeStamp(sDigits, FALSE, FALSE, TRUE, TRUE, FALSE, TRUE, TRUE, TRUE);
    const char* p = sDigits.c_str();
    GUtString s;
    // Takes two characters at a time, so the stamp must have at least ten digits: "0314092653"
    // becomes "_03_14__09_26_53".
    s.Printf("_%.2s_%.2s__%.2s_%.2s_%.2s", p, p + 2, p + 4, p + 6, p + 8);
    return s;
}

// The names a blank-separated list stands for, as a command interpreter would pass them on: a wildcard
// matches names in its folder (in byte order), and one that matches nothing stays as it is.
std::vector<std::string> ExpandNames(const char* pList, bool bFilesOnly)
{
    std::vector<std::string> vNames;
    std::string sList = pList ? pList : "";
    size_t i = 0;
    while (i < sList.size())
    {
        size_t uStart = sList.find_first_not_of(" \t", i);
        if (uStart == std::string::npos)
            break;
        // There is no quoting, so a name with a blank in it falls into two.
        size_t uEnd = sList.find_first_of(" \t", uStart);
        if (uEnd == std::string::npos)
            uEnd = sList.size();
        std::string sToken = sList.substr(uStart, uEnd - uStart);
        i = uEnd;
        if (sToken.find_first_of("*?") == std::string::npos)
        {
            vNames.push_back(Pf::ResolvePath(sToken));
            continue;
        }
        size_t uSlash = sToken.find_last_of("\\/");
        std::string sFolder = uSlash == std::string::npos ? std::string() : sToken.substr(0, uSlash + 1);
        std::vector<Pf::FolderEntry> vEntries;
        std::vector<std::string> vFound;
        Pf::FindEntries(sToken, vEntries);
        for (const Pf::FolderEntry& e : vEntries)
        {
            // The dot entries would bring in the folder itself and its parent.
            if (e.sName == "." || e.sName == ".." || (bFilesOnly && e.bFolder))
                continue;
            vFound.push_back(Pf::ResolvePath(sFolder + e.sName));
        }
        if (vFound.empty())
            vFound.push_back(Pf::ResolvePath(sToken));
        // Only this token's matches are sorted; the tokens keep their order, and a file matched by
        // two of them is listed twice.
        std::sort(vFound.begin(), vFound.end());
        vNames.insert(vNames.end(), vFound.begin(), vFound.end());
    }
    return vNames;
}

std::string WideToUTF8(const wchar_t* pText)
{
    std::string s;
    for (const wchar_t* p = pText; p && *p; ++p)
    {
        char buf[8];
        // Each wchar_t is taken as a whole code point, so where it is 16 bits wide a surrogate
        // pair becomes two question marks.
        int iCode = static_cast<int>(*p);
        // Surrogates and values past the last code point are no characters.
        if (iCode > 0x10FFFF || (iCode >= 0xD800 && iCode <= 0xDFFF))
            iCode = '?';
        s.append(buf, static_cast<size_t>(GUtUTF8Encode(buf, iCode)));
    }
    return s;
}

// A name that starts with '-' would be read as an option.
std::string AsOperand(const std::string& sName)
{
    return !sName.empty() && sName[0] == '-' ? "./" + sName : sName;
}

// Adds or subtracts one decimal digit per byte, starting over when the digits run out; any other
// character counts as 0 but still uses up its place. With "12" and sign 1 the bytes 10, 20, 30
// become 11, 22, 31. Sums wrap at 256 (250 + 9 gives 3), so the opposite sign with the same digits
// restores the input. pOut may be the same buffer as pIn.
int OffsetBytes(BYTE* pOut, const BYTE* pIn, int iLength, const char* pDigits, int iSign)
{
    // Empty digits have to be refused, since the loop would step past their terminator. On a
    // refusal pOut stays untouched.
    if (!pOut || !pIn || !pDigits || iLength <= 0 || !*pDigits)
        return 0;
    const char* p = pDigits;
    for (int j = 0; j < iLength; ++j)
    {
        int d = (*p >= '0' && *p <= '9') ? *p - '0' : 0;
        pOut[j] = static_cast<BYTE>(pIn[j] + iSign * d);
        if (!*++p)
            p = pDigits;
    }
    return 1;
}
} // namespace

// Zero and negative times return at once; cast to unsigned, -1 would mean a sleep of some 49 days.
void GUtSleep(int iMilliseconds)
{
    // Through the program's clock, so that a test's clock moves instead of the test waiting.
    if (iMilliseconds > 0)
        Pf::GetClock().Sleep(static_cast<uint32_t>(iMilliseconds));
}

// Both ends can come up, each with half the share of a value between them: for 0 to 2, the lowest
// quarter of RandUnit gives 0, the middle half 1 and the top quarter 2. The span is computed in
// double because iMax - iMin could overflow an int.
int GUtRandInt(int iMin, int iMax)
{
    return iMin + static_cast<int>(RandUnit() * (static_cast<double>(iMax) - iMin) + 0.5);
}

bool GUtRandChance(float fChance)
{
    return fChance > static_cast<float>(RandUnit());
}

float GUtRandFloat(float fMin, float fMax)
{
    return fMin + (fMax - fMin) * static_cast<float>(RandUnit());
}

int GUtBitLength(int iVal)
{
    // A negative value would never reach 0, as the right shift keeps its sign. 1 gives 1, 8 gives
    // 4 and 255 gives 8.
    GUT_ASSERT(iVal > 0);
    int iBits = 0;
    while (iVal)
    {
        iVal >>= 1;
        ++iBits;
    }
    return iBits;
}

// ppArgs ends with a null pointer and may itself be null, which means no arguments. Each entry is
// handed on as one argument. Without a program the result is 0.
int GUtStartProcess(const char* pProgram, const char* const* ppArgs)
{
    if (!pProgram)
        return 0;
    std::vector<std::string> vArgs;
    for (const char* const* pp = ppArgs; pp && *pp; ++pp)
        vArgs.emplace_back(*pp);
    // A game path is mapped as every file name is; a bare name is still looked up in PATH.
    std::string sProgram = pProgram;
    if (sProgram.find_first_of("\\/:") != std::string::npos)
        sProgram = Pf::ResolvePath(sProgram);
    return Pf::StartProcess(sProgram, vArgs);
}

bool GUtReadRegistryString(const char* pSubKey, const char* pValueName, GUtString& out)
{
    out.Empty();
    if (!pSubKey || !pValueName)
        return false;
    Pf::RegistryValue value;
    // A text of 255 bytes still fits with its terminator, while one of 256 fails the call. Any
    // failure leaves out empty, as it was cleared first.
    if (Pf::ReadRegistryValue(pSubKey, pValueName, value) != Pf::RegistryResult::Ok ||
        value.eType != Pf::RegistryType::String || value.sText.size() >= sizeof(s_szRegistryBuffer))
        return false;
    std::memcpy(s_szRegistryBuffer, value.sText.c_str(), value.sText.size() + 1);
    out = s_szRegistryBuffer;
    return true;
}

// Changes the current folder of the whole process and sets it to pReturnFolder at the end, whether
// or not tar ran. Names are resolved only after the first change, because relative ones depend on
// the current folder.
void GUtArchiveFolder(const char* pWorkFolder, const char* pSources, const char* pArchivePrefix,
                      const char* pReturnFolder)
{
    GUtString sStamp = TimeStamp();
    debug_out << (GUtString("time :") + sStamp + "\r\n").c_str();
    bool bInWorkFolder = Pf::SetCurrentFolder(pWorkFolder ? pWorkFolder : "");
    GUtString sArchive = GUtString(pArchivePrefix ? pArchivePrefix : "") + sStamp + ".tgz";
    // This command line only goes to the log; tar is started with the argument list below, which
    // keeps each name separate.
    GUtString sCommand = GUtString("tar czf ") + sArchive + " " + (pSources ? pSources : "");
    debug_out << (GUtString("tarCmd :") + sCommand + "\n").c_str();
    // Packing whatever folder we happen to be in would archive the wrong files: no work folder, no tar.
    if (bInWorkFolder)
    {
        std::vector<std::string> vArgs{"czf", AsOperand(Pf::ResolvePath(sArchive.c_str()))};
        for (const std::string& sName : ExpandNames(pSources, false))
            vArgs.push_back(AsOperand(sName));
        // A result of 0 means there is no process to wait for. Otherwise the wait makes sure that
        // tar has ended before the function returns.
        int iProcess = Pf::StartProcess("tar", vArgs);
        if (iProcess)
            Pf::WaitProcess(iProcess);
    }
    Pf::SetCurrentFolder(pReturnFolder ? pReturnFolder : "");
}

void GUtCopyToStampedFolder(const char* pFiles, const char* pFolderPrefix)
{
    GUtString sStamp = TimeStamp();
    debug_out << (GUtString("time :") + sStamp + "\n").c_str();
    GUtString sFolder = GUtString(pFolderPrefix ? pFolderPrefix : "") + sStamp;
    GUtCreateFile(sFolder.c_str(), TRUE);
    for (const std::string& sName : ExpandNames(pFiles, true))
    {
        // Only the last part of each name is kept, so files from different folders land side by
        // side and two with the same name share one target.
        size_t uSlash = sName.rfind('/');
        std::string sTarget =
            Pf::JoinPath(sFolder.c_str(), uSlash == std::string::npos ? sName : sName.substr(uSlash + 1));
        Pf::CopyFile(sName, sTarget);
    }
}

GUtString GUtGetModuleFileName()
{
    // A path without a slash gives ""; the name is cut to 259 bytes.
    std::string sPath = Pf::GetExecutablePath();
    size_t uSlash = sPath.rfind('/');
    if (uSlash == std::string::npos)
        return GUtString();
    return GUtString(sPath.substr(uSlash + 1, 259).c_str());
}

int GUtOffsetBytesDown(BYTE* pOut, const BYTE* pIn, int iLength, const char* pDigits)
{
    return OffsetBytes(pOut, pIn, iLength, pDigits, -1);
}

int GUtOffsetBytesUp(BYTE* pOut, const BYTE* pIn, int iLength, const char* pDigits)
{
    return OffsetBytes(pOut, pIn, iLength, pDigits, 1);
}

GUtMemoryStatus::GUtMemoryStatus()
{
    Pf::MemoryStatus m;
    Pf::ReadMemoryStatus(m);
    dwLength = sizeof(GUtMemoryStatus);
    dwMemoryLoad = m.uMemoryLoad;
    ullTotalPhys = m.uTotalPhys;
    ullAvailPhys = m.uAvailPhys;
    ullTotalPageFile = m.uTotalPageFile;
    ullAvailPageFile = m.uAvailPageFile;
    ullTotalVirtual = m.uTotalVirtual;
    ullAvailVirtual = m.uAvailVirtual;
}

GUtCpuInfo::GUtCpuInfo()
    : m_iStatus(STATUS_UNREAD),
      m_dwSignature(0), m_adwFeatures{0, 0}, m_adwExtFeatures{0, 0}, m_szVendor{}, m_szBrand{}
{
}

// When leaf 0 cannot be read, STATUS_UNKNOWN keeps GetStatus from trying again, and the zeros and
// empty texts of the constructor remain. A failure of a later leaf just leaves its own fields that
// way.
void GUtCpuInfo::Read()
{
    uint32_t w[4];
    if (!Pf::ReadCpuId(0, w))
    {
        m_iStatus = STATUS_UNKNOWN;
        return;
    }
    // w holds EAX, EBX, ECX and EDX, but the vendor's twelve characters come in the order EBX,
    // EDX, ECX, hence the indices 1, 3, 2.
    std::memcpy(m_szVendor, &w[1], 4);
    std::memcpy(m_szVendor + 4, &w[3], 4);
    std::memcpy(m_szVendor + 8, &w[2], 4);
    m_szVendor[12] = '\0';
    if (Pf::ReadCpuId(1, w))
    {
        m_dwSignature = w[0];
        m_adwFeatures[0] = w[3];
        m_adwFeatures[1] = w[2];
    }
    if (Pf::ReadCpuId(0x80000001u, w))
    {
        m_adwExtFeatures[0] = w[3];
        m_adwExtFeatures[1] = w[2];
    }
    // Leaves 0x80000002..4 carry 16 brand characters each.
    if (Pf::ReadCpuId(0x80000004u, w))
    {
        // A readable leaf 0x80000004 implies the two before it, so the results here go unchecked.
        // The pieces land at offsets 0, 16 and 32.
        for (uint32_t i = 0; i < 3; ++i)
        {
            Pf::ReadCpuId(0x80000002u + i, w);
            std::memcpy(m_szBrand + 16 * i, w, 16);
        }
        m_szBrand[48] = '\0';
    }
    m_iStatus = STATUS_READ;
}

int GUtCpuInfo::GetStatus()
{
    if (m_iStatus == STATUS_UNREAD)
        Read();
    return m_iStatus;
}

DWORD GUtCpuInfo::GetSignature()
{
    // Called for its effect: the first use of any getter fills the fields.
    GetStatus();
    return m_dwSignature;
}

DWORD GUtCpuInfo::GetFeatures(int iWord)
{
    GetStatus();
    // An index other than 0 or 1 gives 0, the same as a word with no feature bit set.
    return iWord >= 0 && iWord < 2 ? m_adwFeatures[iWord] : 0;
}

DWORD GUtCpuInfo::GetExtFeatures(int iWord)
{
    GetStatus();
    return iWord >= 0 && iWord < 2 ? m_adwExtFeatures[iWord] : 0;
}

const char* GUtCpuInfo::GetVendor()
{
    GetStatus();
    return m_szVendor;
}

const char* GUtCpuInfo::GetBrand()
{
    GetStatus();
    return m_szBrand;
}

GUtString GUtGetOSDescription()
{
    return GUtString(Pf::GetOSDescription().substr(0, 255).c_str());
}

GUtString GUtGetCPUDescription()
{
    // Static, so the processor is identified on the first call only, whereas the tick rate is
    // measured on each call.
    static GUtCpuInfo s_Cpu;
    // The rate of the busy half counts even when the counter failed the sleep check.
    int64_t llTicksPerSecond = 0;
    GUtFastTimer::Measure(llTicksPerSecond, 0.5f);
    return GUtGetCPUDescription(s_Cpu, llTicksPerSecond);
}

GUtString GUtGetCPUDescription(GUtCpuInfo& cpu, int64_t iTicksPerSecond)
{
    GUtString s("CPU Vendor: ");
    s += cpu.GetVendor();
    s += "\r\nCPU type: ";
    s += cpu.GetBrand();
    // The divisor is 2^20, so 3000000000 ticks a second print as 2861MHz.
    s.PrintfAppend(" %lldMHz", static_cast<long long>(iTicksPerSecond / 1048576));
    return s;
}

GUtString GUtGetMemoryDescription()
{
    GUtString s;
    // Each figure comes from its own snapshot, so the four may differ slightly in time. The shift
    // turns bytes into MB: 8589934592 gives 8192.
    s.Printf("RAM: %llu / %llu MB, Virtual: %llu / %llu MB",
             static_cast<unsigned long long>(GUtMemoryStatus().ullAvailPhys >> 20),
             static_cast<unsigned long long>(GUtMemoryStatus().ullTotalPhys >> 20),
             static_cast<unsigned long long>(GUtMemoryStatus().ullAvailVirtual >> 20),
             static_cast<unsigned long long>(GUtMemoryStatus().ullTotalVirtual >> 20));
    return s;
}

namespace
{
// A name in the system code page; like the system's 64-character buffer, a longer one gives "".
GUtString LocalName(const char* pUTF8)
{
    std::string sOut;
    GUtConvertCodePage(sOut, pUTF8, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    return sOut.size() < 64 ? GUtString(sOut.c_str()) : GUtString();
}

// One text of a locale's row, in the system code page or as it stands; "" for a locale we do not know.
GUtString LocaleText(DWORD dwLocale, const char* const LocaleRow::*pText, bool bSystemCodePage)
{
    // The member pointer names the column to read, which lets the text getters below share one
    // lookup.
    const LocaleRow* pRow = FindLocale(dwLocale);
    if (!pRow)
        return GUtString();
    return bSystemCodePage ? LocalName(pRow->*pText) : GUtString(pRow->*pText);
}
} // namespace

GUtString GUtGetLocaleCountryName(DWORD dwLocale)
{
    return LocaleText(dwLocale, &LocaleRow::pCountry, true);
}

GUtString GUtGetLocaleLanguageName(DWORD dwLocale)
{
    return LocaleText(dwLocale, &LocaleRow::pLanguage, true);
}

GUtString GUtGetLocaleEnglishCountryName(DWORD dwLocale)
{
    return LocaleText(dwLocale, &LocaleRow::pEnglishCountry, false);
}

GUtString GUtGetLocaleEnglishLanguageName(DWORD dwLocale)
{
    return LocaleText(dwLocale, &LocaleRow::pEnglishLanguage, false);
}

GUtString GUtGetLocaleLanguageAbbreviation(DWORD dwLocale)
{
    return LocaleText(dwLocale, &LocaleRow::pAbbreviation, false);
}

GUtString GUtGetLocaleLanguageId(DWORD dwLocale)
{
    const LocaleRow* pRow = FindLocale(dwLocale);
    GUtString s;
    // The row's id is printed and not the argument, so a default id gives the language it resolved
    // to, such as "0411" for the user locale "ja_JP".
    if (pRow)
        s.Printf("%04x", static_cast<unsigned int>(pRow->dwLanguage));
    return s;
}

bool GUtShowMessageBoxW(const wchar_t* pText, const wchar_t* pCaption)
{
    // The platform call takes the caption first, the reverse of this function's order. A null text
    // or caption arrives as "".
    Pf::ShowUserMessage(WideToUTF8(pCaption).c_str(), WideToUTF8(pText).c_str());
    return true;
}

void GUtEnableSystemKeys(bool bEnable, void* hInstance)
{
    (void)hInstance;
    if (bEnable == s_bSystemKeysEnabled)
        return;
    s_bSystemKeysEnabled = bEnable;
}

bool GUtGetSystemKeysEnabled()
{
    return s_bSystemKeysEnabled;
}
