// The crash reports' text, the viewer of stored call-stack files and the dump file.
#include "KLib/Utility/GUtBugReport.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTrap.h"
#include "KLib/Utility/GUtUtil.h"
#include "Platform/PfCrash.h"

#include <cstdio>
#include <cstring>

namespace
{
// Rule above the header, above the last log and at the end of a report.
const char kDashes[] = "-----------------------------------------------------------";

struct ExceptionName
{
    uint32_t dwCode;
    const char* pTitle;
};
const ExceptionName kExceptionNames[] = {
    {0xC0000005, "Access violation"},
    {0x80000002, "DataType Misalignment"},
    {0x80000003, "Break Point"},
    {0x80000004, "Single Step"},
    {0xC000008C, "Array Bound Exceeded"},
    {0xC000008D, "Denormal operand"},
    {0xC000008E, "Divide by zero(float)"},
    {0xC000008F, "Inexact result(float)"},
    {0xC0000090, "Invalid operation(float)"},
    {0xC0000091, "Overflow(float)"},
    {0xC0000092, "Stack check(float)"},
    {0xC0000093, "Underflow(float)"},
    {0xC0000094, "Divide by zero(int)"},
    {0xC0000095, "Overflow(int)"},
    {0xC0000096, "Instruction"},
    {0xC0000006, "Page error"},
    {0xC000001D, "Illegal instruction"},
    {0xC0000025, "Noncontinuable exception"},
    {0xC00000FD, "Stack overflow"},
    {0xC0000026, "Invalid disposition"},
    {0x80000001, "Guard page"},
    {0xC0000008, "Invalid handle"},
    {0xC000013A, "Ctrl C Pressed"},
};

// Numbers go out byte by byte in little-endian order, so the dump has one layout on every machine;
// 0x0102 becomes 02 01 00 00.
void WriteLE32(GUtFile& file, uint32_t u)
{
    unsigned char a[4];
    GUtPutLE32(a, u);
    file.Write(a, 4);
}

void WriteLE64(GUtFile& file, uint64_t u)
{
    unsigned char a[8];
    GUtPutLE64(a, u);
    file.Write(a, 8);
}

// Writes a 32-bit byte count, then the bytes without a terminator: "abc" takes 4 + 3 bytes, an
// empty string just the four count bytes.
void WriteBlock(GUtFile& file, const std::string& s)
{
    WriteLE32(file, static_cast<uint32_t>(s.size()));
    if (!s.empty())
        file.Write(s.data(), static_cast<unsigned int>(s.size()));
}

// Symbol, file and line of a code address of this process ("" for what cannot be found).
void Describe(uint64_t uAddress, char* pcSymbol, char* pcFile, char* pcLine)
{
    // DescribeAddress leaves an output it cannot find as it was, so without this the callers would
    // print uninitialised buffers.
    pcSymbol[0] = pcFile[0] = pcLine[0] = '\0';
    // A return address points behind its call, which may already belong to the next source line.
    // One byte lower lies inside the call: for a 5-byte call at 0x1000 the stored 0x1005 is looked
    // up as 0x1004. Addresses 0 and 1 leave the outputs empty.
    if (uAddress > 1)
        GUtTrap::DescribeAddress(uAddress - 1, pcSymbol, pcFile, pcLine);
}

void ShowReport(const char* pcTitle, const GUtString& sText)
{
    GUtTrap::CopyTextToClipboard(sText);
    GUtTrap::LogProcessMemory(false);
    GUtLogLevelGuard guard(5);
    // The report is passed as an argument and not as the format, because a symbol, path or log
    // line in it may contain percent signs.
    debug_out.DisplayMsg(GUtTrap::GetSettings().m_bDisplayType, 1, pcTitle, "%s", sText.c_str());
    debug_out.Flush();
    debug_out.FlushIfDue();
}

// Report with a location: the instruction that faulted.
int ReportWithLocation(GUtExceptionPointers* pPointers, const GUtString& sHeader, const char* pcTitle,
                       const GUtString& sStack, const GUtString& sLastLog)
{
    debug_out.SetLevel(4);
    char szSymbol[GUtTrap::SYMBOL_TEXT_SIZE];
    char szFile[GUtTrap::FILE_TEXT_SIZE];
    char szLine[GUtTrap::LINE_TEXT_SIZE];
    uint64_t uIp = pPointers->ContextRecord.auRegisters[GUtThreadContext::RIP];
    // The register holds an address of the faulted process, while Describe resolves addresses of
    // this one. Modules may be loaded at different places in the two, so the address is translated
    // first.
    Describe(GUtToLocalAddress(*pPointers, uIp), szSymbol, szFile, szLine);
    GUtString sText;
    GUtTrap::BuildReport(sHeader.c_str(), szSymbol, szFile, szLine, sStack, &sLastLog, sText, true, true, true);
    ShowReport(pcTitle, sText);
    return 0;
}
} // namespace

const char* GUtTrap::GetExceptionName(uint32_t dwCode)
{
    for (const ExceptionName& name : kExceptionNames)
        if (name.dwCode == dwCode)
            return name.pTitle;
    return "";
}

// Appends to out without clearing it. An empty header, location field or call stack is left out.
// The live reports switch all three flags on; ShowBugReport switches them off, since these
// sections would describe the viewing program and machine, and adds the stored build and system
// text itself.
void GUtTrap::BuildReport(const char* pcHeader, const char* pcSymbol, const char* pcFile, const char* pcLine,
                          const GUtString& sStack, const GUtString* pLastLog, GUtString& out, bool bWithProcess,
                          bool bWithInfo, bool bWithSystem)
{
    GUtTrapSettings& settings = GetSettings();
    if (bWithInfo)
    {
        out += "\r\n";
        out += settings.m_szInfo;
        out += "\r\n\r\n\r\n";
    }
    out += kDashes;
    out += "\r\n";
    if (pcHeader && pcHeader[0])
    {
        out += pcHeader;
        out += "\r\n\r\n";
    }
    const char* apLabels[] = {"Symbol: ", "File: ", "Line: "};
    const char* apValues[] = {pcSymbol, pcFile, pcLine};
    // Labels and values run in parallel, and a null or empty value drops its whole line. An
    // assertion report passes three empty strings and so shows no location.
    for (int i = 0; i < 3; ++i)
        if (apValues[i] && apValues[i][0])
        {
            out += apLabels[i];
            out += apValues[i];
            out += "\r\n";
        }
    out += "\r\n";
    if (!sStack.IsEmpty())
    {
        out += "Call Stacks:\r\n";
        out += sStack;
        out += "\r\n";
    }
    if (bWithProcess)
    {
        out += "Process Name: ";
        out += settings.m_sProcessName.c_str();
        out += "\r\nBuild Date: ";
        out += settings.m_sBuildDate.c_str();
        out += ", Ver: ";
        out += settings.m_szVersion;
        out += "\r\n";
    }
    if (bWithSystem)
    {
        // The tick rate comes from an earlier measurement, so the report spends no time on one;
        // before any measurement the text shows 0MHz.
        GUtCpuInfo cpu;
        std::string sComputer = Pf::GetComputerName().substr(0, 127);
        out += "\r\nComputer Name:";
        out += sComputer.c_str();
        out += "\r\nSystem Infomation: \r\nOS: ";
        out += GUtGetOSDescription();
        out += "\r\n";
        out += GUtGetCPUDescription(cpu, GUtTrap::GetCpuTicksPerSecond());
        out += "\r\n";
        out += GUtGetMemoryDescription();
        out += "\r\n";
        out += "\r\n\r\nCrash Time: ";
        out += GetDateTimeStamp();
        out += "\r\n";
        GUtString sExtra;
        if (CallSystemInfoCallback(sExtra))
        {
            out += sExtra;
            out += "\r\n";
        }
    }
    // A null pointer drops this section together with its rule. An empty log still gets the rule,
    // so two rules then follow each other.
    if (pLastLog)
    {
        out += kDashes;
        out += "\r\n";
        if (!pLastLog->IsEmpty())
        {
            out += "Lastest Log Info:\r\n";
            out += *pLastLog;
            out += "\r\n";
        }
    }
    // No line end follows the closing rule; whoever appends more text, as ShowBugReport does, has
    // to start with one.
    out += kDashes;
}

void GUtTrap::FormatStackLine(const _GUtBugReport& report, int iFrame, GUtString& out)
{
    // Emptied before the checks, so a missing record or a zero address yields "" even when the
    // caller reuses the string.
    out.Empty();
    const GUtStackFrameRecord* pFrame = report.GetFrame(iFrame);
    if (!pFrame || pFrame->uAddress == 0)
        return;
    char szSymbol[SYMBOL_TEXT_SIZE];
    char szFile[FILE_TEXT_SIZE];
    char szLine[LINE_TEXT_SIZE];
    // The stored address belongs to the process that the report is about; Describe needs its
    // counterpart in this one.
    Describe(report.GetLocalAddress(iFrame), szSymbol, szFile, szLine);
    // Without a source file the line number is dropped as well. A frame whose symbol is also
    // unknown still gives a line of four blanks.
    if (szFile[0])
        out.Printf("    %s   (File: %s  line: %s)\r\n", szSymbol, szFile, szLine);
    else
        out.Printf("    %s\r\n", szSymbol);
}

void GUtTrap::FormatStackText(GUtString& out, const _GUtBugReport& report, int iBudget)
{
    for (int i = 0; i < report.GetFrameCount(); ++i)
    {
        GUtString sLine;
        FormatStackLine(report, i, sLine);
        // The 1 is for the terminator, and text already in out counts too. With a budget of 4096
        // and 4000 bytes in out, a line of 95 bytes still fits and one of 96 does not. The first
        // line that does not fit ends the loop, so lines are never cut in the middle.
        if (out.Length() + sLine.Length() + 1 > iBudget)
            break;
        out += sLine;
    }
}

int GUtTrap::ReportAccessViolation(GUtExceptionPointers* pPointers, const GUtString& sStack, const GUtString& sLastLog)
{
    // The first parameter tells the kind of access, 1 for a write and anything else worded as a
    // read; the second is the address that was touched.
    const GUtExceptionRecord& record = pPointers->ExceptionRecord;
    GUtString sHeader;
    // The whole 64-bit address is printed.
    sHeader.Printf(record.auExceptionInformation[0] == 1 ? "Illegal memory write at address 0x%llX"
                                                          : "Illegal memory read at address 0x%llX",
                   static_cast<unsigned long long>(record.auExceptionInformation[1]));
    return ReportWithLocation(pPointers, sHeader, "Access Violation", sStack, sLastLog);
}

int GUtTrap::ReportAssertion(GUtExceptionPointers* pPointers, const GUtString& sStack, const GUtString& sLastLog)
{
    // A record without the assertion mark is ignored. Both ways return 0, so the result does not
    // tell whether a report was shown.
    if (pPointers->ExceptionRecord.auExceptionInformation[0] != GUtExceptionRecord::ASSERTION_PARAMETER)
        return 0;
    debug_out.SetLevel(4);
    GUtString sText;
    BuildReport(GetAssertionText(), "", "", "", sStack, &sLastLog, sText, true, true, true);
    ShowReport("Assertion Failed!", sText);
    return 0;
}

int GUtTrap::ReportException(GUtExceptionPointers* pPointers, const GUtString& sStack, const GUtString& sLastLog)
{
    const GUtExceptionRecord& record = pPointers->ExceptionRecord;
    // The system's description of the signal that ended the process.
    GUtString sHeader;
    // Without a signal the header stays empty and BuildReport omits it. The title then has to name
    // the fault, and it is "" for a code missing from kExceptionNames.
    if (record.iSignal != 0)
        sHeader.Printf("%s (%s, code %d)", Pf::DescribeSignal(record.iSignal).c_str(),
                       Pf::GetSignalName(record.iSignal), record.iSignalCode);
    return ReportWithLocation(pPointers, sHeader, GetExceptionName(record.dwExceptionCode), sStack, sLastLog);
}

void GUtTrap::CopyTextToClipboard(const GUtString& sText)
{
    Pf::CopyTextToClipboard(sText.c_str());
}

void GUtTrap::LogProcessMemory(bool bForce)
{
    if (!bForce)
    {
        GUtMemoryStatus status;
        bool bPhys = status.ullTotalPhys > 0 &&
                     static_cast<double>(status.ullAvailPhys) / static_cast<double>(status.ullTotalPhys) > 0.8;
        bool bVirtual = status.ullTotalVirtual > 0 && static_cast<double>(status.ullAvailVirtual) /
                                                              static_cast<double>(status.ullTotalVirtual) >
                                                          0.8;
        if (!bPhys && !bVirtual)
            return;
    }
    // Only our own process is listed: the report leaves the machine, the user's other programs stay.
    Pf::ProcessMemory memory;
    if (!Pf::ReadOwnProcessMemory(memory))
        return;
    GUtString sText = "Name,Physical(KB),Virtual(KB)\r\n";
    GUtString sLine;
    sLine.Printf("%s,%.2f,%.2f\r\n", GUtGetModuleFileName().c_str(), static_cast<double>(memory.uResidentBytes) / 1024.0,
                 static_cast<double>(memory.uCommittedBytes) / 1024.0);
    sText += sLine;
    debug_out.DisplayMsg(0, 1, "Running Processes Memory Status\n", "%s", sText.c_str());
}

// Writes one fixed sequence of fields, which a reader must consume in this order and with these
// widths. Returns 0 when written, -1 without exception pointers or when the final flush fails, and
// -2 when the file cannot be opened.
int GUtTrap::WriteMiniDump(const char* pcPath, const GUtExceptionPointers* pPointers)
{
    if (!pPointers)
        return -1;
    GUtFile file(GUtString(pcPath ? pcPath : ""), GUtFile::MODE_BINARY | GUtFile::MODE_WRITE);
    if (!file.IsOpen())
        return -2;
    // Six letters and two zero bytes; the length is given explicitly because the zeros belong to
    // the mark.
    file.Write("QMDUMP\0\0", 8);
    WriteLE32(file, 1);
    WriteLE32(file, GetSettings().m_dwDumpType);
    const GUtExceptionRecord& r = pPointers->ExceptionRecord;
    WriteLE32(file, r.dwExceptionCode);
    WriteLE32(file, r.dwExceptionFlags);
    WriteLE32(file, static_cast<uint32_t>(r.iSignal));
    WriteLE32(file, static_cast<uint32_t>(r.iSignalCode));
    WriteLE32(file, r.dwNumberParameters);
    WriteLE32(file, r.dwReserved);
    // Both parameter slots are written whatever dwNumberParameters says, which keeps this part of
    // the file at a constant size.
    WriteLE64(file, r.auExceptionInformation[0]);
    WriteLE64(file, r.auExceptionInformation[1]);
    // No count precedes the registers, so a change of REGISTER_COUNT moves everything after them
    // in the file.
    for (int i = 0; i < GUtThreadContext::REGISTER_COUNT; ++i)
        WriteLE64(file, pPointers->ContextRecord.auRegisters[i]);
    WriteLE32(file, static_cast<uint32_t>(pPointers->vModules.size()));
    for (const std::string& sModule : pPointers->vModules)
        WriteBlock(file, sModule);
    WriteLE32(file, static_cast<uint32_t>(pPointers->vFrames.size()));
    // Written field by field, 8 + 4 + 4 + 8 = 24 bytes a frame, so the struct's padding and byte
    // order stay out of the file.
    for (const GUtStackFrameRecord& frame : pPointers->vFrames)
    {
        WriteLE64(file, frame.uAddress);
        WriteLE32(file, frame.dwModule);
        WriteLE32(file, frame.dwReserved);
        WriteLE64(file, frame.uOffset);
    }
    WriteBlock(file, pPointers->sMemoryMap);
    WriteLE64(file, pPointers->ContextRecord.auRegisters[GUtThreadContext::RSP]);
    WriteBlock(file, pPointers->sStack);
    return file.Flush() ? 0 : -1;
}

void GUtTrap::ShowBugReport(const char* pcFileName)
{
    debug_out.SetLevel(4);
    _GUtBugReport report;
    if (!report.Load(pcFileName))
        return;
    GUtString sStack;
    FormatStackText(sStack, report, 4096);
    GUtString sText;
    const char* pcTitle;
    // Assertion text in the file decides the form: with it, that text is the header and there is
    // no location; without it, the header comes from the exception record and the location from
    // the stored RIP.
    if (!report.GetAssertionText().IsEmpty())
    {
        BuildReport(report.GetAssertionText().c_str(), "", "", "", sStack, &report.GetLastLog(), sText, false, false,
                    false);
        pcTitle = "Assertion Fail !";
    }
    else
    {
        const GUtExceptionRecord* pRecord = report.GetExceptionRecord();
        GUtString sHeader;
        sHeader.Printf(pRecord->auExceptionInformation[0] == 1 ? "Illegal memory write at address 0x%llX"
                                                               : "Illegal memory read at address 0x%llX",
                       static_cast<unsigned long long>(pRecord->auExceptionInformation[1]));
        char szSymbol[SYMBOL_TEXT_SIZE];
        char szFile[FILE_TEXT_SIZE];
        char szLine[LINE_TEXT_SIZE];
        Describe(report.ToLocalAddress(report.GetContext()->auRegisters[GUtThreadContext::RIP]), szSymbol, szFile,
                 szLine);
        BuildReport(sHeader.c_str(), szSymbol, szFile, szLine, sStack, &report.GetLastLog(), sText, false, false,
                    false);
        pcTitle = "Access Violation !";
    }
    sText += "\r\n\r\n";
    sText += report.DescribeBuild();
    sText += "\r\n\r\nSystem Information: \r\n";
    sText += report.GetSystemInfo();
    CopyTextToClipboard(sText);
    GUtLogLevelGuard guard(5);
    debug_out.DisplayMsg(GetSettings().m_bDisplayType, 1, pcTitle, "%s", sText.c_str());
    debug_out.Flush();
    debug_out.FlushIfDue();
}
