#pragma once
// The call-stack file ".er": the raw facts of one crash (build, version, machine, exception record,
// registers, stack frames as module offsets, assertion text, log tail), written while the process dies
// and turned back into a report later by the same executable.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GUtFile;

// 40 bytes in the file, little-endian, in this order.
struct GUtExceptionRecord
{
    enum
    {
        ACCESS_VIOLATION = 0xC0000005,
        ASSERTION_PARAMETER = 615, // first parameter of the access violation that an assertion stands for
        NONCONTINUABLE = 1,
        FILE_SIZE = 40
    };

    uint32_t dwExceptionCode;
    uint32_t dwExceptionFlags;
    int32_t iSignal;     // 0 for an assertion
    int32_t iSignalCode;
    uint32_t dwNumberParameters;
    uint32_t dwReserved;
    // [0]: 0 read, 1 write, 615 assertion; [1]: the address that was accessed.
    uint64_t auExceptionInformation[2];
};

// The x86-64 register set in the kernel's order (r8 ... r15, rdi, rsi, rbp, rbx, rdx, rax, rcx, rsp,
// rip, eflags, cs/gs/fs, err, trapno, oldmask, cr2): 184 bytes in the file.
struct GUtThreadContext
{
    enum
    {
        REGISTER_COUNT = 23,
        RBP = 10,
        RSP = 15,
        RIP = 16,
        FILE_SIZE = 184
    };

    uint64_t auRegisters[REGISTER_COUNT];
};

// One frame: 24 bytes in the file. The address is the crashed process's own; the module index and
// offset place it in a file so that another run of the same build can resolve it.
struct GUtStackFrameRecord
{
    enum
    {
        NO_MODULE = 0xFFFFFFFF,
        FILE_SIZE = 24
    };

    uint64_t uAddress;
    uint32_t dwModule;
    uint32_t dwReserved;
    uint64_t uOffset;
};

// What the trap hands on about one crash.
struct GUtExceptionPointers
{
    GUtExceptionRecord ExceptionRecord;
    GUtThreadContext ContextRecord;
    std::vector<GUtStackFrameRecord> vFrames;
    std::vector<std::string> vModules;
    // For the dump: the memory map text and the stack from the stack pointer up.
    std::string sMemoryMap;
    std::string sStack;
};

// A code address of a crashed process (one of its frames) in this process; 0 when its module is not
// loaded here or the address is no frame.
uint64_t GUtToLocalAddress(const GUtExceptionPointers& pointers, uint64_t uAddress);
uint64_t GUtToLocalAddress(const std::vector<std::string>& vModules, const GUtStackFrameRecord& frame);

// Fills frame modules and offsets from the memory map of the crashed process.
void GUtPlaceFrames(GUtExceptionPointers& pointers, const uint64_t* pAddresses, int iCount);

class _GUtBugReport
{
public:
    enum
    {
        MAX_FRAMES_WRITTEN = 1025,
        MAX_FRAMES_KEPT = 100,
        LAST_LOG_LENGTH = 512
    };

    _GUtBugReport();
    ~_GUtBugReport();
    _GUtBugReport(const _GUtBugReport&) = delete;
    _GUtBugReport& operator=(const _GUtBugReport&) = delete;

    int Write(const char* pcReportFileName, const char* pcAppendLogFileName, const GUtExceptionPointers* pPointers,
              const char* pcAssertionText);
    int Load(const char* pcFileName);
    int ReadLastLog(GUtFile& file, const char* pcAppendLogFileName);
    GUtString DescribeBuild() const;

    const GUtExceptionRecord* GetExceptionRecord() const { return m_bHasException ? &m_Record : nullptr; }
    const GUtThreadContext* GetContext() const { return m_bHasException ? &m_Context : nullptr; }
    int GetFrameCount() const { return static_cast<int>(m_vFrames.size()); }
    const GUtStackFrameRecord* GetFrame(int i) const;
    // The frame's code address in this process (0 when its module is not loaded here).
    uint64_t GetLocalAddress(int i) const;
    // An address of the crashed process in this one.
    uint64_t ToLocalAddress(uint64_t uAddress) const;
    const GUtString& GetAssertionText() const { return m_sAssertionText; }
    const GUtString& GetSystemInfo() const { return m_sSystemInfo; }
    const GUtString& GetBuildDate() const { return m_sBuildDate; }
    const GUtString& GetVersion() const { return m_sVersion; }
    const GUtString& GetLastLog() const { return m_sLastLog; }
    const GUtString& GetFilePath() const { return m_sFilePath; }

    // Build date and time of this executable.
    static const char* GetOwnBuildDate();
    static const char* GetOwnBuildTime();
    // Order of two build dates in the compiler's form ("Mmm dd yyyy"): below 0 when the first is earlier,
    // 0 on the same day, above 0 when later. A text in another form is ordered as text.
    static int CompareBuildDates(const char* pFirst, const char* pSecond);
    // The machine description of item 4.
    static GUtString DescribeSystem();

private:
    void _TakeFrames(const GUtExceptionPointers& pointers);

    bool m_bHasException;
    GUtExceptionRecord m_Record;
    GUtThreadContext m_Context;
    std::vector<GUtStackFrameRecord> m_vFrames;
    std::vector<std::string> m_vModules;
    GUtString m_sAssertionText;
    GUtString m_sSystemInfo;
    GUtString m_sBuildDate;
    GUtString m_sVersion;
    GUtString m_sLastLog;
    GUtString m_sFilePath;
};

// The file name of a report file name (no folder, no extension) + "_" + stamp + extension.
GUtString GUtStampedName(const char* pcReportFileName, const GUtString& sStamp, const char* pcExtension);
