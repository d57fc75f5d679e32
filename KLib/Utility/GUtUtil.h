#pragma once
// Small helpers over the operating system: sleeping, random rolls and picks, process start, the machine's
// memory and processor, and the system-key switch.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

void GUtSleep(int iMilliseconds);

// Random helpers on the program's generator (GUtRand); r is its value / 32768, in [0, 1).
// min + (r * (max - min) + 0.5) truncated: both ends included, each with half the weight of inner values.
int GUtRandInt(int iMin, int iMax);
// True when p > r: never for p <= 0, always for p >= 1.
bool GUtRandChance(float fChance);
// min + (max - min) * r in float arithmetic.
float GUtRandFloat(float fMin, float fMax);

// floor(log2 v) + 1 for v > 0 (1 -> 1, 255 -> 8, 256 -> 9); v <= 0 is a broken invariant.
int GUtBitLength(int iVal);

// Starts program with the arguments of the null-terminated list (args may be null), each passed to it as
// one argument exactly as given; no shell reads them. Returns the process id (the caller owns it and
// reaps it with Pf::WaitProcess), 0 when it could not be started. A program path is a game path ('\\',
// a drive, any letter case) as for the file functions; a name without a folder is looked up in PATH.
int GUtStartProcess(const char* pProgram, const char* const* ppArgs);

// Reads a text value below the local-machine hive of the registry store (Platform/PfRegistry). True when
// it is there and is text of at most 255 bytes; out is then that text, else empty.
bool GUtReadRegistryString(const char* pSubKey, const char* pValueName, GUtString& out);

// Packs the sources (blank-separated names, '*' and '?' allowed in the last component) found in the work
// folder into "<archivePrefix>_MM_DD__hh_mm_ss.tgz" there, with tar, then changes the current folder to
// the return folder. The names reach tar as they are; no shell reads them.
void GUtArchiveFolder(const char* pWorkFolder, const char* pSources, const char* pArchivePrefix,
                      const char* pReturnFolder);
// Copies the files (names or wildcards as above) into a new folder "<folderPrefix>_MM_DD__hh_mm_ss".
void GUtCopyToStampedFolder(const char* pFiles, const char* pFolderPrefix);

// The running executable's file name without its folder (at most 259 characters); "" when the system
// does not tell.
GUtString GUtGetModuleFileName();

// out[j] = in[j] - d (Down) or + d (Up) modulo 256, d the decimal value of the next character of
// pDigits (0 for a non-digit), cycling from its first. 0 for a null pointer, a length not above 0 or
// empty digits, else 1. Each undoes the other with the same digits.
int GUtOffsetBytesDown(BYTE* pOut, const BYTE* pIn, int iLength, const char* pDigits);
int GUtOffsetBytesUp(BYTE* pOut, const BYTE* pIn, int iLength, const char* pDigits);

// One reading of the machine's memory, taken by the constructor. Figures are 64-bit so that machines past
// 4 GiB report their real sizes.
struct GUtMemoryStatus
{
    GUtMemoryStatus();
    ~GUtMemoryStatus() {}

    DWORD dwLength;     // size of this record
    DWORD dwMemoryLoad; // percent of physical memory in use
    uint64_t ullTotalPhys;
    uint64_t ullAvailPhys;
    uint64_t ullTotalPageFile;
    uint64_t ullAvailPageFile;
    uint64_t ullTotalVirtual;
    uint64_t ullAvailVirtual;
};

// The processor's identification, read the first time any of it is asked for.
class GUtCpuInfo
{
  public:
    enum
    {
        STATUS_UNREAD = 0,
        STATUS_UNKNOWN = -1, // the processor cannot identify itself
        STATUS_READ = 1,
    };

    GUtCpuInfo();
    int GetStatus();
    DWORD GetSignature();            // eax of leaf 1
    DWORD GetFeatures(int iWord);    // leaf 1: 0 edx, 1 ecx
    DWORD GetExtFeatures(int iWord); // leaf 0x80000001: 0 edx, 1 ecx
    const char* GetVendor();         // 12 characters, "" when unknown
    const char* GetBrand();          // up to 48 characters, "" when the processor does not report it

  private:
    void Read();

    int m_iStatus;
    DWORD m_dwSignature;
    DWORD m_adwFeatures[2];
    DWORD m_adwExtFeatures[2];
    char m_szVendor[16];
    char m_szBrand[52];
};

// Descriptions of the machine for the crash reports.
// The system, its version and word size, at most 255 characters; "" when the system does not tell.
GUtString GUtGetOSDescription();
// "CPU Vendor: <vendor>\r\nCPU type: <brand> <clock>MHz", clock = the time-stamp counter rate / 2^20.
// Measuring the rate blocks for half a second.
GUtString GUtGetCPUDescription();
// The same text for a rate measured before.
GUtString GUtGetCPUDescription(GUtCpuInfo& cpu, int64_t iTicksPerSecond);
// "RAM: <avail> / <total> MB, Virtual: <avail> / <total> MB", a fresh memory reading for each figure.
GUtString GUtGetMemoryDescription();

// Locale names. A locale id is a language id (0x0404, 0x0804, 0x0411, 0x0412, 0x0409), or one of the two
// defaults, which stand for the locale the user runs under. An id this system does not know gives "".
const DWORD GUT_LOCALE_USER_DEFAULT = 0x0400;
const DWORD GUT_LOCALE_SYSTEM_DEFAULT = 0x0800;
// The locale's own names of its country and language, in the system code page (characters the page
// lacks become '?').
GUtString GUtGetLocaleCountryName(DWORD dwLocale);
GUtString GUtGetLocaleLanguageName(DWORD dwLocale);
GUtString GUtGetLocaleEnglishCountryName(DWORD dwLocale);
GUtString GUtGetLocaleEnglishLanguageName(DWORD dwLocale);
// Three letters, as "CHT", "JPN".
GUtString GUtGetLocaleLanguageAbbreviation(DWORD dwLocale);
// The language id as four hexadecimal digits, as "0404".
GUtString GUtGetLocaleLanguageId(DWORD dwLocale);

// Shows the text to the user with an OK button (headless: on standard error) and returns true. Wide
// text goes out as UTF-8.
bool GUtShowMessageBoxW(const wchar_t* pText, const wchar_t* pCaption);

// Keys that would take the player out of the game (system keys, the application key, Alt+Tab, Alt+Esc,
// Ctrl+Esc). This system installs no hook; the state tells the window driver whether to grab the
// keyboard. Enabled at start; a call with the current state does nothing.
void GUtEnableSystemKeys(bool bEnable, void* hInstance);
bool GUtGetSystemKeysEnabled();
