#pragma once
// The program log: a main log file that takes every line, the side files "Er", "Wr" and "Shutdown" with
// dated lines, size-based moving on to numbered files, and DisplayMsg, through which every subsystem
// reports a titled message (types other than 0 also go to the display callback).
#include "KLib/Utility/GUtDebug.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"

#include <atomic>
#include <cstdarg>

class GUtFile;

typedef void (*GUtDisplayCallback)(int iType, const char* pTitle, const char* pText);

class GUtLog : public GUtOut
{
public:
    enum
    {
        OUTPUT_BUFFER_LENGTH = 32768
    };
    static constexpr float ROTATION_RETRY_SECONDS = 60.0f;

    explicit GUtLog(const GUtString& sName = GUtString());
    ~GUtLog() override;

    void SetDisplayCallback(GUtDisplayCallback pCallback) { m_pDisplayCallback = pCallback; }
    void SetDefaultDisplayCallback();
    GUtDisplayCallback GetDisplayCallback() const { return m_pDisplayCallback; }
    // Shows types other than 0 to the user.
    static void DefaultDisplayCallback(int iType, const char* pTitle, const char* pText);

    void SetLogFile(const GUtString& sFile, BOOL bDeleteOld);
    void SetLogFile(const GUtString& sFile, BOOL bAppend, BOOL bDeleteOld);
    // What the typed side files' names start with (folder and base name, as ".\\client").
    void SetLogPath(const GUtString& sPrefix) { m_sSidePrefix = sPrefix; }

    GUtLog& operator<<(const char* pText);
    GUtLog& operator<<(int iValue);
    GUtLog& operator<<(unsigned int uValue);
    GUtLog& operator<<(char cValue);
    GUtLog& operator<<(float fValue);
    GUtLog& operator<<(uint64_t ulValue);
    GUtLog& operator<<(int64_t llValue);

    void DisplayMsg(int iType, const char* pTitle, const char* pFormat, ...)
        __attribute__((format(printf, 4, 5)));
    void DisplayMsg(int iType, const char* pTitle, BOOL bNewLine, const char* pFormat, ...)
        __attribute__((format(printf, 5, 6)));
    // iFile: 1 "Er", 2 "Wr", 3 "Shutdown"; any other number writes no side file.
    void DisplayMsg(int iType, int iFile, const char* pTitle, const char* pFormat, ...)
        __attribute__((format(printf, 5, 6)));
    void DisplayMsg(int iType, int iFile, const char* pTitle, BOOL bNewLine, const char* pFormat, ...)
        __attribute__((format(printf, 6, 7)));

    void FlushIfDue();
    void SetLevel(int iLevel) { m_iLevel = iLevel; }
    int GetLevel() const { return m_iLevel; }
    void SetScreenOutput(BOOL bOn, int iUnused = 0);
    void SetFlushInterval(float fSeconds) { m_fFlushInterval = fSeconds; }
    void SetFileOutput(BOOL bOn, BOOL bSideFiles);
    void SetWarningFileOutput(BOOL bOn) { m_bFile2Output = bOn; }
    void SetErrorFileOutput(BOOL bOn) { m_bFile1Output = bOn; }

    const GUtString& GetLogFileName() const { return m_sLogFileName; }
    // Name of the side file that lines of iFile (1..3) go to now; empty before its first line.
    GUtString GetSideFileName(int iFile) const;
    // Name of the open file of iFile (0 the main log, 1..3 the side files), or null; copies nothing, so
    // that a crash handler may read it.
    const char* GetOpenFileName(int iFile) const;

private:
    GUtFile* _OpenFile(GUtFile* pOld, const GUtString& sName, BOOL bAppend);
    // Formats the message, shows it and logs it, and writes it to side file iFile (none outside 1..3).
    void _DisplayV(int iType, int iFile, const char* pTitle, BOOL bNewLine, BOOL bSideNewLine,
                   const char* pFormat, va_list args);
    void _Display(int iType, const char* pTitle, const char* pText, BOOL bNewLine);
    void _WriteSideFile(int iFile, const char* pTitle, const char* pText, BOOL bNewLine);
    template <typename T> GUtLog& _Log(T value);
    // Moves the main log on to its next numbered file; when that cannot be opened the current file keeps
    // every line and the move is tried again ROTATION_RETRY_SECONDS later.
    void _RotateMainFile();

    GUtFile* m_pFile1;
    GUtFile* m_pFile2;
    GUtFile* m_pMainFile;
    GUtFile* m_pFile3;
    GUtString m_sLogFileName;
    GUtString m_sSidePrefix;
    GUtString m_saSideName[3];
    int m_bScreenOutput;
    int m_bFileOutput;
    int m_bFile2Output;
    int m_bFile1Output;
    int m_bFile3Output;
    int m_iSizeLimit;
    int m_iMainCounter;
    int m_iaSideCounter[3];
    int m_iMaxCounter;
    int m_iScreenThreshold;
    int m_iLevel;
    float m_fFlushInterval;
    // Never up by itself (interval -1); measures the time since the last periodic flush.
    GUtTimer m_FlushTimer;
    // Runs from a failed main-log move; never up by itself.
    GUtTimer m_RotationRetryTimer;
    BOOL m_bRotationFailed;
    BOOL m_bRotating;
    // Messages logged while another is being shown (the file layer's own error lines) use a buffer of
    // their own, so the outer message is kept.
    std::atomic<int> m_iDisplayDepth;
    char m_caOutputBuf[OUTPUT_BUFFER_LENGTH];
    GUtDisplayCallback m_pDisplayCallback;
};

// The program log, and the log of a few network routines (it never gets a file).
extern GUtLog debug_out;
extern GUtLog gds_debug_out;

// Writes a formatted text to debug_out as it stands; at most 255 bytes, a longer text is cut.
void GUtLogPrintf(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));

// A scoped level for debug_out; the saved level comes back only if nobody changed the level since.
class GUtLogLevelGuard
{
public:
    GUtLogLevelGuard(int iLevel, int iUnused = 0);
    ~GUtLogLevelGuard();
    GUtLogLevelGuard(const GUtLogLevelGuard&) = delete;
    GUtLogLevelGuard& operator=(const GUtLogLevelGuard&) = delete;

private:
    int m_iLevel;
    int m_iSavedLevel;
    int m_iUnused;
    bool m_bSet;
};
