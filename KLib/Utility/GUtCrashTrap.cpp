// The crash trap: settings, installation, the hooks through which every fatal path arrives, the filter
// that writes the files and shows the report, and the report process that a fault starts.
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtBugReport.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtFastTimer.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTrap.h"
#include "Platform/PfCrash.h"
#include "Platform/PfFile.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace
{
const char kReportMode[] = "--qm-crash-report";
const char kDefaultInfo[] =
    "The below data has been saved to file - '%s', \r\nplease send this file to Dravco Inc., Thank you!";
const char kAssertInfoTitle[] = "Assertion Info.";
const char kAbortText[] =
    "\"Application terminated by abort(), please check the log or the console for more information\"";
// The fault path hands at most this much stack and memory map to the report process.
const size_t kMaxStackCopy = 256 * 1024;
const size_t kMaxMapCopy = 256 * 1024;

// Set by Uninstall and never cleared; OnExit takes it as the sign of an orderly end.
BYTE s_bExit = 0;
// Set on the first entry to UnhandledExceptionFilter and never cleared, so the filter does its
// work once per process.
std::atomic<bool> s_bInFilter{false};
// RunReportMode sets this; until then OnCrashSignal starts no report process.
bool s_bReportModeReady = false;
// Set in the report process: the crashed process's log files, which the crash folder receives.
bool s_bHaveLogOverride = false;
// Holds three entries in the order of debug_out.GetOpenFileName(0) to (2), empty where no file was
// open. AppendLogName relies on entry 1 being the error log.
std::vector<GUtString> s_vLogOverride;
// The assertion that an abort() in the crashed process stands for.
GUtString s_sAbortAssertion;
// The crashed process's counter rate, in the report process (-1: ask our own timer).
int64_t s_llReportedTicks = -1;

struct DumpTypeName
{
    const char* pName;
    uint32_t dwValue;
};
// Names that the MINIDUMPTYPE setting may list. The values are single bits which Install combines
// with OR; "MiniDumpNormal" is 0 and adds nothing.
const DumpTypeName kDumpTypes[] = {
    {"MiniDumpNormal", 0},
    {"MiniDumpWithDataSegs", 1},
    {"MiniDumpWithFullMemory", 2},
    {"MiniDumpWithHandleData", 4},
    {"MiniDumpFilterMemory", 8},
    {"MiniDumpScanMemory", 16},
    {"MiniDumpWithUnloadedModules", 32},
    {"MiniDumpWithIndirectlyReferencedMemory", 64},
    {"MiniDumpFilterModulePaths", 128},
    {"MiniDumpWithProcessThreadData", 256},
    {"MiniDumpWithPrivateReadWriteMemory", 512},
    {"MiniDumpWithoutOptionalData", 1024},
};

// pOut must have room for TEXT_SIZE bytes. A longer text is cut to TEXT_SIZE - 1 characters and
// still terminated; null becomes an empty text.
void CopyText(char* pOut, const char* pText)
{
    std::snprintf(pOut, GUtTrapSettings::TEXT_SIZE, "%s", pText ? pText : "");
}

// Maps the platform's crash kind to the Windows exception code that the report expects.
// CRASH_ABORT needs no case, because RunReportMode handles it before calling this; any kind not
// listed shares the default code.
uint32_t CodeOfKind(int iKind)
{
    switch (iKind)
    {
    case Pf::CRASH_ACCESS_VIOLATION: return 0xC0000005;
    case Pf::CRASH_STACK_OVERFLOW: return 0xC00000FD;
    case Pf::CRASH_MISALIGNMENT: return 0x80000002;
    case Pf::CRASH_PAGE_ERROR: return 0xC0000006;
    case Pf::CRASH_ILLEGAL_INSTRUCTION: return 0xC000001D;
    case Pf::CRASH_PRIVILEGED_INSTRUCTION: return 0xC0000096;
    case Pf::CRASH_INT_DIVIDE: return 0xC0000094;
    case Pf::CRASH_INT_OVERFLOW: return 0xC0000095;
    case Pf::CRASH_FLT_DIVIDE: return 0xC000008E;
    case Pf::CRASH_FLT_OVERFLOW: return 0xC0000091;
    case Pf::CRASH_FLT_UNDERFLOW: return 0xC0000093;
    case Pf::CRASH_FLT_INEXACT: return 0xC000008F;
    case Pf::CRASH_FLT_INVALID: return 0xC0000090;
    case Pf::CRASH_FLT_SUBSCRIPT: return 0xC000008C;
    case Pf::CRASH_BREAKPOINT: return 0x80000003;
    case Pf::CRASH_SINGLE_STEP: return 0x80000004;
    default: return 0xC0000025;
    }
}

// Registers are copied index by index, so auRegisters must use the same numbering on both sides
// and hold at least REGISTER_COUNT values.
void FillContext(GUtExceptionPointers& pointers, const Pf::CrashFacts& facts)
{
    for (int i = 0; i < GUtThreadContext::REGISTER_COUNT; ++i)
        pointers.ContextRecord.auRegisters[i] = facts.auRegisters[i];
}

// The hand-over from the faulting process to the report process: length-prefixed fields in a fixed
// order, built in static storage without allocation.
class HandOver
{
public:
    void Reset() { m_uUsed = 0; }
    // Stores a four-byte length and then the bytes. On an empty buffer a field "ab" takes bytes 0
    // to 5, so the next length starts at offset 6; such unaligned offsets are why memcpy is used
    // instead of a pointer cast.
    void Add(const void* pData, size_t uSize)
    {
        // A field that does not fit goes over empty; one whose length does not fit is dropped, and the
        // report process then refuses the whole hand-over.
        if (m_uUsed + 4 > sizeof(m_aBuffer))
            return;
        uint32_t uLength = static_cast<uint32_t>(uSize);
        if (m_uUsed + 4 + uSize > sizeof(m_aBuffer))
            uLength = 0;
        std::memcpy(m_aBuffer + m_uUsed, &uLength, 4);
        m_uUsed += 4;
        std::memcpy(m_aBuffer + m_uUsed, pData, uLength);
        m_uUsed += uLength;
    }
    void AddText(const char* pText) { Add(pText ? pText : "", pText ? std::strlen(pText) : 0); }
    const char* Data() const { return m_aBuffer; }
    size_t Size() const { return m_uUsed; }

private:
    char m_aBuffer[sizeof(Pf::CrashFacts) + 5 * GUtTrapSettings::TEXT_SIZE * 2 + kMaxStackCopy + kMaxMapCopy];
    size_t m_uUsed = 0;
};

// These three buffers are static because the signal handler can neither allocate nor count on much
// stack. OnAssertFailed uses the map and stack copies as well.
HandOver s_HandOver;
char s_aMapCopy[kMaxMapCopy];
char s_aStackCopy[kMaxStackCopy];

class HandOverReader
{
public:
    // Keeps only a reference, so the string must outlive the reader.
    explicit HandOverReader(const std::string& s) : m_s(s) {}
    // Reads the next field that HandOver::Add wrote. It returns false when the length or the bytes
    // are cut short, and out is then left unchanged.
    bool Next(std::string& out)
    {
        uint32_t uLength = 0;
        if (m_uPos + 4 > m_s.size())
            return false;
        std::memcpy(&uLength, m_s.data() + m_uPos, 4);
        m_uPos += 4;
        // The check above keeps m_uPos at or below the input size, so this subtraction cannot
        // wrap.
        if (uLength > m_s.size() - m_uPos)
            return false;
        out.assign(m_s.data() + m_uPos, uLength);
        m_uPos += uLength;
        return true;
    }

private:
    const std::string& m_s;
    size_t m_uPos = 0;
};

// Runs in the signal handler: async-signal-safe work only.
void OnCrashSignal(const Pf::CrashFacts& facts)
{
    GUtTrapSettings& settings = GUtTrap::GetSettings();
    if (s_bReportModeReady)
    {
        // The order of the fields from here to the stack copy must match the order of the
        // reader.Next calls in RunReportMode; a field added or moved here has to change there too.
        s_HandOver.Reset();
        s_HandOver.Add(&facts, sizeof(facts));
        s_HandOver.AddText(settings.m_szReportFilename);
        s_HandOver.AddText(settings.m_szAppendLogFilename);
        s_HandOver.AddText(settings.m_szInfo);
        s_HandOver.AddText(settings.m_szVersion);
        s_HandOver.Add(settings.m_sBuildDate.data(), settings.m_sBuildDate.size());
        s_HandOver.Add(settings.m_sProcessName.data(), settings.m_sProcessName.size());
        // The two byte settings are widened so that the field is exactly three 32-bit values, the
        // size that RunReportMode checks for.
        uint32_t auFlags[3] = {settings.m_bWriteDump, settings.m_bDisplayType, settings.m_dwDumpType};
        s_HandOver.Add(auFlags, sizeof(auFlags));
        // Only a rate measured already is read; measuring takes a second.
        int64_t llTicks = GUtFastTimer::IsDetected() ? GUtFastTimer::GetTicksPerSecond() : 0;
        s_HandOver.Add(&llTicks, sizeof(llTicks));
        // A log that is not open gives a null name, which AddText sends as an empty field, so
        // there are always three log fields.
        for (int iFile = 0; iFile < 3; ++iFile)
            s_HandOver.AddText(debug_out.GetOpenFileName(iFile));
        // The memory map is read before the stack, because CopyStackMemory takes it as input
        // together with the stack pointer.
        size_t uMap = Pf::ReadOwnMemoryMap(s_aMapCopy, sizeof(s_aMapCopy));
        s_HandOver.Add(s_aMapCopy, uMap);
        uint64_t uStack = facts.auRegisters[Pf::CRASH_REG_RSP];
        size_t uStackSize = Pf::CopyStackMemory(uStack, s_aMapCopy, uMap, s_aStackCopy, sizeof(s_aStackCopy));
        s_HandOver.Add(s_aStackCopy, uStackSize);
        Pf::RunReportProcess(kReportMode, s_HandOver.Data(), s_HandOver.Size());
    }
    // The client's last-moment callback follows an access violation or an abort, as after an assertion.
    // It is not async-signal-safe; the process ends right after it, and a fault inside it ends the
    // process with that signal.
    bool bReported = facts.iKind == Pf::CRASH_ACCESS_VIOLATION || facts.iKind == Pf::CRASH_ABORT;
    if (bReported && settings.m_pCrashCallback)
        settings.m_pCrashCallback();
}

// A failed assertion: the trap's own report, in this process, then the end.
void OnAssertFailed(const char*)
{
    // This runs in a normal context and not in a signal handler, so allocating is allowed here.
    Pf::CrashFacts* pFacts = new Pf::CrashFacts;
    Pf::CaptureCrashFacts(*pFacts, 2);
    GUtExceptionPointers pointers{};
    // An assertion is dressed up as an access violation whose first parameter is
    // ASSERTION_PARAMETER. UnhandledExceptionFilter tests exactly this pair to choose
    // ReportAssertion, and the access violation code also lets the crash callback run.
    pointers.ExceptionRecord.dwExceptionCode = GUtExceptionRecord::ACCESS_VIOLATION;
    pointers.ExceptionRecord.dwExceptionFlags = GUtExceptionRecord::NONCONTINUABLE;
    pointers.ExceptionRecord.dwNumberParameters = 2;
    pointers.ExceptionRecord.auExceptionInformation[0] = GUtExceptionRecord::ASSERTION_PARAMETER;
    FillContext(pointers, *pFacts);
    size_t uMap = Pf::ReadOwnMemoryMap(s_aMapCopy, sizeof(s_aMapCopy));
    pointers.sMemoryMap.assign(s_aMapCopy, uMap);
    size_t uStack = Pf::CopyStackMemory(pFacts->auRegisters[Pf::CRASH_REG_RSP], s_aMapCopy, uMap, s_aStackCopy,
                                        sizeof(s_aStackCopy));
    pointers.sStack.assign(s_aStackCopy, uStack);
    // The frames are placed after the registers, memory map and stack have been filled in, the
    // same order as in RunReportMode, and before the facts that hold them are deleted.
    GUtPlaceFrames(pointers, pFacts->auFrames, pFacts->iFrames);
    delete pFacts;
    GUtTrap::UnhandledExceptionFilter(&pointers);
    Pf::EndProcessNow(134);
}

// The abort hook's failed "0"; the report process writes the same text for an abort signal.
const int kAbortLine = __LINE__ + 1;
[[noreturn]] void FailAbortAssertion() { GUtAssertFailed("0", __FILE__, kAbortLine); }

// The report's log tail: the error side file the log had open at the crash (named without ".log", which
// the report adds), or the configured file when the log had none open.
GUtString AppendLogName(const GUtTrapSettings& settings)
{
    // In the report process the names come from the crashed process, since this process's own
    // debug_out has different files open.
    GUtString sErrorLog;
    if (s_bHaveLogOverride)
        sErrorLog = s_vLogOverride.size() > 1 ? s_vLogOverride[1] : GUtString();
    else if (const char* pName = debug_out.GetOpenFileName(1))
        sErrorLog = pName;
    const int iLength = sErrorLog.Length();
    // "logs/err.log" has 12 characters and ends in ".log" at position 8, so "logs/err" is
    // returned. A name of four characters or fewer, or with another ending, falls back to the
    // configured file.
    if (iLength <= 4 || sErrorLog.SubString(iLength - 4, 4) != ".log")
        return GUtString(settings.m_szAppendLogFilename);
    return sErrorLog.SubString(0, iLength - 4);
}

// sFind must not be empty, since an empty text matches at each position and the loop would not
// end. The search goes on behind the inserted text, so a replacement that contains sFind is not
// replaced again.
void ReplaceAll(std::string& s, const std::string& sFind, const std::string& sWith)
{
    size_t uPos = 0;
    while ((uPos = s.find(sFind, uPos)) != std::string::npos)
    {
        s.replace(uPos, sFind.size(), sWith);
        uPos += sWith.size();
    }
}
} // namespace

GUtTrapSettings::GUtTrapSettings()
    : m_pSystemInfoCallback(nullptr), m_pCrashCallback(nullptr), m_iInstallCount(0), m_bWriteDump(0),
      m_bDisplayType(1), m_dwDumpType(0)
{
    CopyText(m_szInfo, kDefaultInfo);
    CopyText(m_szVersion, "??.??.??");
    CopyText(m_szReportFilename, "bug_report");
    CopyText(m_szAppendLogFilename, "");
}

// An index of -1 asks for the next one: after a name is added with 5, a name added with -1 gets 6.
// Adding a name again overwrites its index.
bool GUtNameIndexMap::Add(const std::string& sName, int32_t iIndex)
{
    if (iIndex == -1)
        iIndex = m_iNext;
    m_Map[sName] = iIndex;
    m_iNext = iIndex + 1;
    return true;
}

// Returns -1 for an unknown name; Install skips any negative result.
int32_t GUtNameIndexMap::Find(const std::string& sName) const
{
    auto it = m_Map.find(sName);
    return it == m_Map.end() ? -1 : it->second;
}

GUtTrapSettings& GUtTrap::GetSettings()
{
    // The object is allocated once and not deleted, so it can still be used by exit handlers.
    // Install calls this before it sets up the signals, so the object already exists when a
    // handler asks for it.
    static GUtTrapSettings* s_pSettings = new GUtTrapSettings;
    return *s_pSettings;
}

void GUtTrap::Install(bool bWriteDump, GUtConfiguration* pConfiguration)
{
    GUtTrapSettings& settings = GetSettings();
    // Only the first call installs hooks. A later one can turn the dump on but not off, its
    // configuration is ignored, and it raises the count that Uninstall lowers.
    if (settings.m_iInstallCount != 0)
    {
        if (bWriteDump)
            settings.m_bWriteDump = 1;
        ++settings.m_iInstallCount;
        return;
    }
    // Missing symbols are reported on the console but do not stop the installation, so the hooks
    // are still put in place.
    if (!AcquireSymbolLibrary())
    {
        std::printf("%s", "GUtTrap LoadSymbolLibrary failed");
        std::fflush(stdout);
    }
    Pf::InstallCrashSignals(OnCrashSignal);
    GUtSetAssertHandler(OnAssertFailed);
    settings.m_bWriteDump = bWriteDump ? 1 : 0;
    if (pConfiguration && pConfiguration->FindLabel("MINIDUMPTYPE"))
    {
        GUtNameIndexMap names;
        for (const DumpTypeName& type : kDumpTypes)
            names.Add(type.pName, static_cast<int32_t>(type.dwValue));
        // FindLabel has positioned the configuration on the label, and its parameters are walked
        // one by one. "MiniDumpWithDataSegs" and "MiniDumpWithHandleData" together give 1 | 4 = 5;
        // unknown names are skipped.
        for (const GUtString* pValue = pConfiguration->GetFirstParameter(); pValue;
             pValue = pConfiguration->GetNextParameter())
        {
            int32_t iValue = names.Find(pValue->c_str());
            if (iValue < 0)
                continue;
            settings.m_dwDumpType |= static_cast<uint32_t>(iValue);
            debug_out.DisplayMsg(0, 2, "MiniDump with", "%s", pValue->c_str());
        }
    }
    // From here on, a call to exit() without an earlier Uninstall reaches OnExit and is reported
    // there.
    std::atexit(OnExit);
    std::set_terminate(OnTerminate);
    Pf::SetPureCallHandler(OnPureCall);
    ++settings.m_iInstallCount;
}

// The info text can hold line ends as a backslash and a letter, which become real control
// characters here. Each "%s" is replaced as plain text and not by printf, so other percent signs
// in the text do no harm.
std::string GUtTrap::ExpandInfoText(const char* pcInfo, const char* pcPath)
{
    std::string sInfo = pcInfo ? pcInfo : "";
    ReplaceAll(sInfo, "\\n", "\n");
    ReplaceAll(sInfo, "\\r", "\r");
    // The path goes in last: its backslashes (".\\name") are not line ends.
    ReplaceAll(sInfo, "%s", pcPath ? pcPath : "");
    return sInfo;
}

void GUtTrap::Uninstall()
{
    GUtTrapSettings& settings = GetSettings();
    if (--settings.m_iInstallCount <= 0)
    {
        ReleaseSymbolLibrary();
        // The count is held at 0 after surplus calls; a negative count would make the next Install
        // believe that the hooks are already in place.
        settings.m_iInstallCount = 0;
    }
    s_bExit = 1;
}

void GUtTrap::SetInfo(const char* pcInfo)
{
    if (!pcInfo)
        pcInfo = "";
    // The info text comes from a configuration the user can edit: a long one is cut, not fatal.
    if (std::strlen(pcInfo) >= GUtTrapSettings::TEXT_SIZE)
        debug_out.DisplayMsg(0, 1, "GUtTrap::SetInfo() warning !", "info text cut to %d characters",
                             GUtTrapSettings::TEXT_SIZE - 1);
    CopyText(GetSettings().m_szInfo, pcInfo);
}

// pcVersion must not be null, because its length is taken here without a substitute text, unlike
// in the setters below.
void GUtTrap::SetVersion(const char* pcVersion)
{
    GUT_ASSERT(::strlen( pcVersion ) < 1024);
    CopyText(GetSettings().m_szVersion, pcVersion);
}

void GUtTrap::SetReportFilename(const char* pcReportFilename)
{
    if (!pcReportFilename)
        pcReportFilename = "bug_report";
    GUT_ASSERT(::strlen( pcReportFilename ) < 1024);
    CopyText(GetSettings().m_szReportFilename, pcReportFilename);
}

void GUtTrap::SetAppendLogFilename(const char* pcAppendLogFilename)
{
    if (!pcAppendLogFilename)
        pcAppendLogFilename = "";
    GUT_ASSERT(::strlen( pcAppendLogFilename ) < 1024);
    CopyText(GetSettings().m_szAppendLogFilename, pcAppendLogFilename);
}

// Build date and process name are strings without the TEXT_SIZE limit. The signal handler reads
// their bytes directly, so they are best set at startup and not changed while a crash could
// arrive.
void GUtTrap::SetBuildDate(const char* pcBuildDate)
{
    GetSettings().m_sBuildDate = pcBuildDate ? pcBuildDate : "";
}

void GUtTrap::SetProcessName(const char* pcProcessName)
{
    GetSettings().m_sProcessName = pcProcessName ? pcProcessName : "";
}

void GUtTrap::SetSystemInfoCallback(GUtTrapSystemInfoCallback pCallback)
{
    GetSettings().m_pSystemInfoCallback = pCallback;
}

void GUtTrap::SetCrashCallback(GUtTrapCrashCallback pCallback)
{
    GetSettings().m_pCrashCallback = pCallback;
}

const char* GUtTrap::GetVersion()
{
    return GetSettings().m_szVersion;
}

// Returns false and leaves sText alone when no callback is set. Callbacks are not part of the
// hand-over, so the report process has one only if it was set there before RunReportMode.
bool GUtTrap::CallSystemInfoCallback(GUtString& sText)
{
    GUtTrapSettings& settings = GetSettings();
    if (!settings.m_pSystemInfoCallback)
        return false;
    settings.m_pSystemInfoCallback(sText);
    return true;
}

const char* GUtTrap::GetAssertionText()
{
    // The text of an abort in the crashed process comes first, because this process has counted no
    // failed assertion for it. The result is never null: without an assertion it is an empty text.
    if (!s_sAbortAssertion.IsEmpty())
        return s_sAbortAssertion.c_str();
    return GUtGetAssertFailCount() != 0 ? GUtGetAssertText() : "";
}

bool GUtTrap::IsExiting()
{
    return s_bExit != 0;
}

int64_t GUtTrap::GetCpuTicksPerSecond()
{
    // A value of 0 means that the crashed process had not measured its rate. It is returned as it
    // is, because the rate of the report process would not belong to the crash.
    if (s_llReportedTicks >= 0)
        return s_llReportedTicks;
    return GUtFastTimer::IsDetected() ? GUtFastTimer::GetTicksPerSecond() : 0;
}

GUtString GUtTrap::GetDateTimeStamp()
{
    GUtString s;
    GUtGetDateTimeStamp(s);
    return s;
}

void GUtTrap::OnExit()
{
    // Nothing is reported after Uninstall, or when an assertion has already failed and been
    // reported.
    if (GUtGetAssertFailCount() != 0 || s_bExit)
        return;
    debug_out.DisplayMsg(1, kAssertInfoTitle, "%s",
                         "\"Program terminal by exception exit(), Please check  check data\"");
    // This is sure to fail, since a set s_bExit has already returned above; the failure is what
    // starts the assertion report for an unexpected exit().
    GUT_ASSERT(s_bExit);
}

void GUtTrap::OnAbort()
{
    debug_out.DisplayMsg(1, kAssertInfoTitle, "%s", kAbortText);
    FailAbortAssertion();
}

void GUtTrap::OnPureCall()
{
    // The condition is constantly false; the text joined to it becomes part of the assertion
    // message.
    GUT_ASSERT(0 && "pure virtual function called, check dump file for more information");
}

void GUtTrap::OnTerminate()
{
    // The runtime's terminate ends in abort(); it takes the abort path here, in a normal context.
    OnAbort();
}

// Writes the report, then the dump if one is wanted, then shows the matching report and copies the
// files to the crash folder. OnAssertFailed calls it in the failing process, RunReportMode in the
// report process.
int GUtTrap::UnhandledExceptionFilter(GUtExceptionPointers* pPointers)
{
    debug_out.SetDefaultDisplayCallback();
    std::vector<GUtString> files;
    // A second entry, such as an assertion that fails while the report is being written, returns
    // at once and does not recurse.
    if (s_bInFilter.exchange(true))
        return 0;
    GUtTrapSettings& settings = GetSettings();
    _GUtBugReport* pReport = new _GUtBugReport;
    const char* pAssertion = GetAssertionText();
    // The report is written first, because the info text, the stack text and the last log shown
    // below are taken from it. Its path joins the copy list only if writing succeeded.
    if (pReport->Write(settings.m_szReportFilename, AppendLogName(settings).c_str(), pPointers, pAssertion))
        files.push_back(pReport->GetFilePath());

    if (settings.m_bWriteDump)
    {
        GUtString sDump = GUtStampedName(settings.m_szReportFilename, GetDateTimeStamp(), ".dmp");
        files.push_back(sDump);
        WriteMiniDump(sDump.c_str(), pPointers);
    }

    // The expanded text is a separate temporary string, so it can overwrite the setting it was
    // made from. A result longer than the field is cut by CopyText.
    CopyText(settings.m_szInfo, GUtTrap::ExpandInfoText(settings.m_szInfo, pReport->GetFilePath().c_str()).c_str());

    GUtString sStack;
    FormatStackText(sStack, *pReport, 4096);

    const GUtExceptionRecord& record = pPointers->ExceptionRecord;
    bool bAccess = record.dwExceptionCode == GUtExceptionRecord::ACCESS_VIOLATION;
    int iResult;
    // A real access violation carries 0 for a read or 1 for a write in this parameter, so
    // ASSERTION_PARAMETER has to differ from both.
    if (bAccess && record.auExceptionInformation[0] == GUtExceptionRecord::ASSERTION_PARAMETER)
        iResult = ReportAssertion(pPointers, sStack, pReport->GetLastLog());
    else if (bAccess)
        iResult = ReportAccessViolation(pPointers, sStack, pReport->GetLastLog());
    else
        iResult = ReportException(pPointers, sStack, pReport->GetLastLog());

    CopyToCrashFolder(files);
    // This serves assertions raised in the failing process. After a signal, the crashed process
    // calls its own callback in OnCrashSignal.
    if (bAccess && settings.m_pCrashCallback)
        settings.m_pCrashCallback();
    delete pReport;
    return iResult;
}

GUtString GUtTrap::GetCrashFolder(const std::vector<GUtString>& logFiles, const GUtString& sStamp)
{
    // Each log that has a name overwrites the target, so the last one decides. A log in folder
    // "logs" gives "logs\\crash\\" followed by the stamp; without any log the result is ".\\crash"
    // with no stamp.
    GUtString sTarget;
    for (const GUtString& sLog : logFiles)
    {
        if (sLog.IsEmpty())
            continue;
        GUtFilePath path(sLog);
        // A log without a folder keeps its crash folder below the working folder, not the root.
        sTarget = path.GetDir().IsEmpty() ? GUtString(".") : path.GetDir();
        // One trailing separator is removed so that the name does not get two in a row; a folder
        // of a single character is left as it is.
        if (sTarget.Length() > 1 && (sTarget[sTarget.Length() - 1] == '\\' || sTarget[sTarget.Length() - 1] == '/'))
            sTarget = sTarget.SubString(0, sTarget.Length() - 1);
        sTarget += "\\crash\\";
        sTarget += sStamp;
    }
    if (sTarget.IsEmpty())
        sTarget = ".\\crash";
    return sTarget;
}

// The list is taken by value, so the log names added here do not reach the caller's list.
void GUtTrap::CopyToCrashFolder(std::vector<GUtString> files)
{
    GUtString sStamp = GetDateTimeStamp();
    std::vector<GUtString> logs;
    if (s_bHaveLogOverride)
        logs = s_vLogOverride;
    else
        for (int iFile = 0; iFile < 3; ++iFile)
        {
            const char* pName = debug_out.GetOpenFileName(iFile);
            logs.push_back(pName ? GUtString(pName) : GUtString());
        }
    for (const GUtString& sLog : logs)
        if (!sLog.IsEmpty())
            files.push_back(sLog);
    GUtString sTarget = GetCrashFolder(logs, sStamp);
    GUtCreateFile(sTarget.c_str(), TRUE);
    for (const GUtString& sFile : files)
    {
        GUtFilePath path(sFile);
        const std::string sCopy = Pf::JoinPath(sTarget.c_str(), path.GetFileName().c_str());
        GUtCopyFile(sFile.c_str(), sCopy.c_str(), TRUE);
    }
}

// Call this at the start of the program. False means a normal start; true means that this process
// was started to write a report and should now end with iExitCode.
bool GUtTrap::RunReportMode(int argc, char** argv, int& iExitCode)
{
    // This is set on a normal start too, since it tells OnCrashSignal that the program understands
    // the report argument.
    s_bReportModeReady = true;
    if (argc < 2 || !argv || !argv[1] || std::strcmp(argv[1], kReportMode) != 0)
        return false;
    iExitCode = 0;
    std::string sInput;
    if (!Pf::ReadStandardInput(sInput))
        return true;
    HandOverReader reader(sInput);
    std::string sFacts, sReport, sAppend, sInfo, sVersion, sBuildDate, sProcess, sFlags, sTicks, sMap, sStack;
    std::string asLogs[3];
    // Fields copied into fixed structures must have exactly their size, while texts may arrive
    // empty. If a field is missing or has the wrong size, no report is written and the process
    // still ends.
    if (!reader.Next(sFacts) || sFacts.size() != sizeof(Pf::CrashFacts) || !reader.Next(sReport) ||
        !reader.Next(sAppend) || !reader.Next(sInfo) || !reader.Next(sVersion) || !reader.Next(sBuildDate) ||
        !reader.Next(sProcess) || !reader.Next(sFlags) || sFlags.size() != 3 * sizeof(uint32_t) ||
        !reader.Next(sTicks) || sTicks.size() != sizeof(int64_t) ||
        !reader.Next(asLogs[0]) || !reader.Next(asLogs[1]) || !reader.Next(asLogs[2]) || !reader.Next(sMap) ||
        !reader.Next(sStack))
        return true;
    Pf::CrashFacts* pFacts = new Pf::CrashFacts;
    std::memcpy(pFacts, sFacts.data(), sizeof(Pf::CrashFacts));
    GUtTrapSettings& settings = GetSettings();
    CopyText(settings.m_szReportFilename, sReport.c_str());
    CopyText(settings.m_szAppendLogFilename, sAppend.c_str());
    CopyText(settings.m_szInfo, sInfo.c_str());
    CopyText(settings.m_szVersion, sVersion.c_str());
    settings.m_sBuildDate = sBuildDate;
    settings.m_sProcessName = sProcess;
    uint32_t auFlags[3];
    std::memcpy(auFlags, sFlags.data(), sizeof(auFlags));
    settings.m_bWriteDump = static_cast<BYTE>(auFlags[0]);
    settings.m_bDisplayType = static_cast<BYTE>(auFlags[1]);
    settings.m_dwDumpType = auFlags[2];
    std::memcpy(&s_llReportedTicks, sTicks.data(), sizeof(s_llReportedTicks));
    s_bHaveLogOverride = true;
    s_vLogOverride.clear();
    for (const std::string& sLog : asLogs)
        s_vLogOverride.push_back(GUtString(sLog.c_str()));

    GUtExceptionPointers pointers{};
    GUtExceptionRecord& record = pointers.ExceptionRecord;
    record.dwExceptionFlags = GUtExceptionRecord::NONCONTINUABLE;
    record.iSignal = pFacts->iSignal;
    record.iSignalCode = pFacts->iCode;
    record.dwNumberParameters = 2;
    // The report process gets here without relying on Install, so it loads the symbols itself.
    AcquireSymbolLibrary();
    if (pFacts->iKind == Pf::CRASH_ABORT)
    {
        // abort() reaches the assertion report, as a failed "0" of the abort hook.
        debug_out.DisplayMsg(1, kAssertInfoTitle, "%s", kAbortText);
        record.dwExceptionCode = GUtExceptionRecord::ACCESS_VIOLATION;
        record.auExceptionInformation[0] = GUtExceptionRecord::ASSERTION_PARAMETER;
        // A non-empty text here makes GetAssertionText return it. kAbortLine is computed as the
        // line after its own definition, so FailAbortAssertion must stay directly below that
        // definition.
        s_sAbortAssertion.Printf("Assertion failed, exp: \"0\" in %s at line %d\n", __FILE__, kAbortLine);
    }
    else
    {
        record.dwExceptionCode = CodeOfKind(pFacts->iKind);
        // This follows the Windows layout for an access violation: first 0 for a read or 1 for a
        // write, then the address. A write to address 0 gives 1 and 0.
        record.auExceptionInformation[0] = pFacts->bWrite ? 1 : 0;
        record.auExceptionInformation[1] = pFacts->uFaultAddress;
    }
    FillContext(pointers, *pFacts);
    pointers.sMemoryMap = sMap;
    pointers.sStack = sStack;
    GUtPlaceFrames(pointers, pFacts->auFrames, pFacts->iFrames);
    delete pFacts;
    UnhandledExceptionFilter(&pointers);
    return true;
}
