#pragma once
// Call stacks and symbols: the symbol library with its use count, capture of a thread's call stack as
// raw code addresses, and resolution of an address to function, source file and line.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GUtConfiguration;
class _GUtBugReport;
struct GUtExceptionPointers;

// A point on the calling thread's stack: instruction, frame and stack address (64-bit here).
struct GUtStackStart
{
    GUtStackStart() : m_uInstruction(0), m_uFrame(0), m_uStack(0) {}
    ~GUtStackStart() {}

    uint64_t m_uInstruction;
    uint64_t m_uFrame;
    uint64_t m_uStack;
};

typedef void (*GUtTrapSystemInfoCallback)(GUtString& sText);
typedef void (*GUtTrapCrashCallback)();

// Process-wide settings of the crash trap.
struct GUtTrapSettings
{
    enum
    {
        TEXT_SIZE = 1024
    };

    GUtTrapSettings();

    GUtTrapSystemInfoCallback m_pSystemInfoCallback;
    GUtTrapCrashCallback m_pCrashCallback;
    char m_szInfo[TEXT_SIZE];
    char m_szVersion[TEXT_SIZE];
    char m_szReportFilename[TEXT_SIZE];
    char m_szAppendLogFilename[TEXT_SIZE];
    std::string m_sBuildDate;
    std::string m_sProcessName;
    int32_t m_iInstallCount;
    BYTE m_bWriteDump;
    BYTE m_bDisplayType; // message type of every crash report
    uint32_t m_dwDumpType;
};

// Names to numbers, for the dump-type names of the configuration.
class GUtNameIndexMap
{
public:
    // An index of -1 takes the next free one; the next free index becomes index + 1.
    bool Add(const std::string& sName, int32_t iIndex);
    int32_t Find(const std::string& sName) const;

private:
    std::map<std::string, int32_t> m_Map;
    int32_t m_iNext = 0;
};

class GUtTrap
{
public:
    // The crash trap.
    static void Install(bool bWriteDump, GUtConfiguration* pConfiguration);
    static void Uninstall();
    static void SetInfo(const char* pcInfo);
    static void SetVersion(const char* pcVersion);
    static void SetReportFilename(const char* pcReportFilename);
    static void SetAppendLogFilename(const char* pcAppendLogFilename);
    static void SetBuildDate(const char* pcBuildDate);
    static void SetProcessName(const char* pcProcessName);
    static void SetSystemInfoCallback(GUtTrapSystemInfoCallback pCallback);
    static void SetCrashCallback(GUtTrapCrashCallback pCallback);
    static const char* GetVersion();
    static GUtTrapSettings& GetSettings();
    static bool CallSystemInfoCallback(GUtString& sText);
    static bool IsExiting();
    // The text of the failed assertion that the report is about; "" when none failed.
    static const char* GetAssertionText();

    // The viewer of a stored call-stack file ("-debug FILE").
    static void ShowBugReport(const char* pcFileName);
    // The program's main calls this first: in the report mode that the trap starts after a fault it
    // writes and shows the report and returns true (main then returns iExitCode); else false.
    static bool RunReportMode(int argc, char** argv, int& iExitCode);

    // The filter: files, report, crash folder, crash callback. Returns 0.
    static int UnhandledExceptionFilter(GUtExceptionPointers* pPointers);
    static int WriteMiniDump(const char* pcPath, const GUtExceptionPointers* pPointers);
    static void CopyToCrashFolder(std::vector<GUtString> files);
    // Where CopyToCrashFolder puts the files of the given log file names (empty names are skipped).
    static GUtString GetCrashFolder(const std::vector<GUtString>& logFiles, const GUtString& sStamp);
    // The configured info text with its "\\n" and "\\r" turned into line ends and "%s" into the path of
    // the call-stack file.
    static std::string ExpandInfoText(const char* pcInfo, const char* pcPath);

    // Hooks.
    static void OnExit();
    static void OnAbort();
    static void OnPureCall();
    static void OnTerminate();

    // Report text.
    static int ReportAccessViolation(GUtExceptionPointers* pPointers, const GUtString& sStack, const GUtString& sLastLog);
    static int ReportAssertion(GUtExceptionPointers* pPointers, const GUtString& sStack, const GUtString& sLastLog);
    static int ReportException(GUtExceptionPointers* pPointers, const GUtString& sStack, const GUtString& sLastLog);
    static void BuildReport(const char* pcHeader, const char* pcSymbol, const char* pcFile, const char* pcLine,
                            const GUtString& sStack, const GUtString* pLastLog, GUtString& out, bool bWithProcess,
                            bool bWithInfo, bool bWithSystem);
    static void CopyTextToClipboard(const GUtString& sText);
    static void LogProcessMemory(bool bForce);
    // Title of an exception code ("" for an unknown one).
    static const char* GetExceptionName(uint32_t dwCode);
    // "    symbol   (File: f  line: l)\r\n" or "    symbol\r\n" for one stored frame; "" for an empty one.
    static void FormatStackLine(const _GUtBugReport& report, int iFrame, GUtString& out);
    // The lines of every stored frame while the text stays below iBudget bytes with its terminator.
    static void FormatStackText(GUtString& out, const _GUtBugReport& report, int iBudget);
    // Rate of the processor's counter for the machine description; 0 before it has been measured.
    static int64_t GetCpuTicksPerSecond();
    // Date-time stamp "YYYYMMDD-hhmmss" of now.
    static GUtString GetDateTimeStamp();

public:
    enum
    {
        SYMBOL_TEXT_SIZE = 512,
        FILE_TEXT_SIZE = 256,
        LINE_TEXT_SIZE = 256
    };

    // Symbol library.
    static bool LoadSymbolLibrary();
    static bool AcquireSymbolLibrary();
    static void ReleaseSymbolLibrary();
    static bool IsSymbolLibraryLoaded();
    static int GetSymbolLibraryUseCount();

    // Fills start with the point of the caller of this function.
    static void CaptureContext(GUtStackStart& start);

    // Symbol name, source file ("%s") and line ("%i") of a code address into the 512-, 256- and 256-byte
    // buffers; outputs that cannot be found are left as they were. Always 1.
    static int DescribeAddress(uint64_t uAddress, char* pcSymbol, char* pcFile, char* pcLine);
    // File (at most 255 characters) and line of a code address, and its symbol when pcSymbol is given
    // (at most 511 characters); "" and -1 and false when it cannot be found.
    static bool GetSourceLine(uint64_t uAddress, char* pcSrcFile, int& iLine, char* pcSymbol);

    // Capture and resolve; layer 0 is the caller of the operation (or the frame of start) after iSkip
    // frames. Each returns the number of layers filled.
    static int CaptureStackAddresses(int iSkip, int iNumLayers, uint64_t* pdwStackFrameAddrs);
    static int CaptureStackAddressesFrom(const GUtStackStart& start, int iSkip, int iNumLayers,
                                         uint64_t* pdwStackFrameAddrs);
    static int GetCallStack(int iSkip, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE], int* piLines,
                            char (*pcaSymbols)[SYMBOL_TEXT_SIZE]);
    static int GetCallStackFrom(const GUtStackStart& start, int iSkip, int iNumLayers,
                                char (*pcaFiles)[FILE_TEXT_SIZE], int* piLines, char (*pcaSymbols)[SYMBOL_TEXT_SIZE]);
    static int GetCallStackLines(int iSkip, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE], int* piLines);

private:
    static int _Resolve(const uint64_t* pAddresses, int iFound, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE],
                        int* piLines, char (*pcaSymbols)[SYMBOL_TEXT_SIZE]);
};
