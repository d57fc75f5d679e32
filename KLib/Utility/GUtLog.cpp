/*
 * Turns titled printf-style messages and streamed values into log lines. The DisplayMsg overloads
 * meet in _DisplayV, which formats the text, passes it to _Display for the callback and the main
 * log, and then to _WriteSideFile for a dated copy. Streamed values go through _Log, which checks
 * the size limit, writes and flushes at once. SetLogFile has to open a main file first: until then
 * _Log drops its values, on the screen as well. The side files open by themselves at their first
 * line.
 */
#include "KLib/Utility/GUtLog.h"

#include "KLib/Utility/GUtCodePage.h"
#include "KLib/Utility/GUtFile.h"
#include "Platform/PfDebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

// Built right after the plain output stream and before every other static object.
GUtLog debug_out __attribute__((init_priority(102)));
GUtLog gds_debug_out __attribute__((init_priority(102)));

namespace
{
const char* const kNullArgTitle = "GUtLog::DisplayMsg() error !";
const char* const kNullArgText = "argument 'title' or 'describe' can't be NULL !!";
const char* const kCutMark = "...(cut)";

// Formats into the message buffer. A text too long for it is cut at a character boundary and marked,
// so that a long logged text never ends the program.
void FormatMessage(char* pBuf, int iSize, const char* pFormat, va_list args)
{
    // vsnprintf returns the length the whole text needs, not what it stored, which is how a cut is
    // noticed below.
    int n = std::vsnprintf(pBuf, static_cast<size_t>(iSize), pFormat, args);
    if (n < 0)
    {
        pBuf[0] = '\0';
        return;
    }
    if (n < iSize - 1)
        return;
    // Room left for text before the mark: with 32768 bytes and the 8-byte mark it is 32758, so a
    // cut text ends at 32766 bytes at most and its terminator fits.
    int iRoom = iSize - 2 - static_cast<int>(std::strlen(kCutMark));
    int iCut = 0;
    while (iCut < iRoom)
    {
        // A byte from 0x80 up is taken as the first of a two-byte character, so a pair is kept or
        // dropped whole. The walk starts at the beginning because a second byte cannot be told
        // from a first one by its value alone.
        int iStep = static_cast<unsigned char>(pBuf[iCut]) >= 0x80 ? 2 : 1;
        if (iCut + iStep > iRoom)
            break;
        iCut += iStep;
    }
    std::strcpy(pBuf + iCut, kCutMark);
}
} // namespace

// Opens no file and ignores sName. Level and screen threshold both start at 1, so values pass the
// screen test until the level is lowered to 0.
GUtLog::GUtLog(const GUtString& sName)
    : m_pFile1(nullptr), m_pFile2(nullptr), m_pMainFile(nullptr), m_pFile3(nullptr), m_bScreenOutput(1),
      m_bFileOutput(1), m_bFile2Output(1), m_bFile1Output(1), m_bFile3Output(1), m_iSizeLimit(100000),
      m_iMainCounter(0), m_iaSideCounter{0, 0, 0}, m_iMaxCounter(99), m_iScreenThreshold(1), m_iLevel(1),
      m_fFlushInterval(10.0f), m_FlushTimer(-1.0f), m_RotationRetryTimer(-1.0f), m_bRotationFailed(FALSE),
      m_bRotating(FALSE), m_iDisplayDepth(0), m_pDisplayCallback(DefaultDisplayCallback)
{
    (void)sName;
    m_saSideName[0] = "Er";
    m_saSideName[1] = "Wr";
    m_saSideName[2] = "Shutdown";
    m_caOutputBuf[0] = '\0';
}

GUtLog::~GUtLog()
{
    GUtFile** files[] = {&m_pMainFile, &m_pFile1, &m_pFile2, &m_pFile3};
    for (GUtFile** ppFile : files)
    {
        // The member is cleared before the delete, so anything logged while the file closes finds
        // null and not a half-destroyed object.
        GUtFile* pFile = *ppFile;
        *ppFile = nullptr;
        delete pFile;
    }
}

void GUtLog::DefaultDisplayCallback(int iType, const char* pTitle, const char* pText)
{
    if (iType == 0)
        return;
    // The user's display reads UTF-8; the program's texts are in the system code page.
    std::string sTitle, sText;
    GUtConvertCodePage(sTitle, std::string(pTitle ? pTitle : ""), GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    GUtConvertCodePage(sText, std::string(pText ? pText : ""), GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    Pf::ShowUserMessage(sTitle.c_str(), sText.c_str());
}

void GUtLog::SetDefaultDisplayCallback()
{
    m_pDisplayCallback = DefaultDisplayCallback;
}

// Deletes pOld (null is fine) before creating the new file, so the caller must not touch it
// afterwards. The result is never null; a failed open shows only through IsOpen().
GUtFile* GUtLog::_OpenFile(GUtFile* pOld, const GUtString& sName, BOOL bAppend)
{
    delete pOld;
    int iMode = (bAppend ? GUtFile::MODE_APPEND : GUtFile::MODE_WRITE) | GUtFile::MODE_TEXT;
    return new GUtFile(sName, iMode, -1);
}

void GUtLog::SetLogFile(const GUtString& sFile, BOOL bDeleteOld)
{
    SetLogFile(sFile, FALSE, bDeleteOld);
}

void GUtLog::SetLogFile(const GUtString& sFile, BOOL bAppend, BOOL bDeleteOld)
{
    // The member is cleared first: the file class may log while the new file opens.
    GUtFile* pOld = m_pMainFile;
    m_pMainFile = nullptr;
    delete pOld;
    // m_sLogFileName still holds the earlier name here, so the previous log is removed before the
    // new one opens. Numbered files left by rotation are not touched.
    if (bDeleteOld && !m_sLogFileName.IsEmpty())
        GUtDeleteFile(m_sLogFileName.c_str(), TRUE, TRUE);
    m_sLogFileName = sFile;
    m_pMainFile = _OpenFile(nullptr, m_sLogFileName, bAppend);
    m_iMainCounter = 0;
}

template <typename T> GUtLog& GUtLog::_Log(T value)
{
    // Without an open main file the value is dropped before the screen test too.
    if (!m_pMainFile || !m_pMainFile->IsOpen())
        return *this;
    if (m_bScreenOutput && m_iLevel >= m_iScreenThreshold)
        GUtOut::operator<<(value);
    if (!m_bFileOutput)
        return *this;
    // The size is tested before writing: at a limit of 100000, a file of exactly 100000 bytes
    // still takes the value, and one of 100001 is left behind first. After a failed move the test
    // stays off until the retry time has passed, so that not every value tries to open a file.
    if (m_iSizeLimit > 0 && !m_bRotating && m_pMainFile->FileSize() > m_iSizeLimit &&
        (!m_bRotationFailed || m_RotationRetryTimer.GetElapsedTime() >= ROTATION_RETRY_SECONDS))
        _RotateMainFile();
    *m_pMainFile << value;
    m_pMainFile->Flush();
    return *this;
}

void GUtLog::_RotateMainFile()
{
    GUtString sName = m_sLogFileName;
    sName += GUtString(m_iMainCounter);
    // The number advances before the open is tried, so a retry after a failure uses the next name.
    // After 99 it returns to 0 and the names repeat.
    m_iMainCounter = m_iMainCounter >= m_iMaxCounter ? 0 : m_iMainCounter + 1;
    // The current file stays the main log until the next one is open; it takes the file layer's own
    // error line, and no second move starts meanwhile.
    m_bRotating = TRUE;
    GUtFile* pNew = _OpenFile(nullptr, sName, FALSE);
    m_bRotating = FALSE;
    if (!pNew->IsOpen())
    {
        delete pNew;
        m_bRotationFailed = TRUE;
        m_RotationRetryTimer.Reset();
        return;
    }
    // The new file is installed before the old one is deleted, so a line logged during the delete
    // already has a valid target.
    GUtFile* pOld = m_pMainFile;
    m_pMainFile = pNew;
    delete pOld;
    m_bRotationFailed = FALSE;
}

GUtLog& GUtLog::operator<<(const char* pText)
{
    return _Log(pText ? pText : "(NULL)");
}

GUtLog& GUtLog::operator<<(int iValue)
{
    return _Log(iValue);
}

GUtLog& GUtLog::operator<<(unsigned int uValue)
{
    return _Log(uValue);
}

GUtLog& GUtLog::operator<<(char cValue)
{
    return _Log(cValue);
}

GUtLog& GUtLog::operator<<(float fValue)
{
    return _Log(fValue);
}

GUtLog& GUtLog::operator<<(uint64_t ulValue)
{
    // The file keeps 32-bit numbers; a wider value is logged as its text.
    char buf[32];
    // The longest value, 18446744073709551615, has 20 digits and fits with its terminator.
    std::snprintf(buf, sizeof(buf), "%llu", static_cast<unsigned long long>(ulValue));
    return _Log(static_cast<const char*>(buf));
}

GUtLog& GUtLog::operator<<(int64_t llValue)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%lld", static_cast<long long>(llValue));
    return _Log(static_cast<const char*>(buf));
}

void GUtLog::_Display(int iType, const char* pTitle, const char* pText, BOOL bNewLine)
{
    if (m_pDisplayCallback)
        m_pDisplayCallback(iType, pTitle, pText);
    // Title and text go out as one string, so the size check runs once per message and a rotation
    // cannot split them between two files.
    std::string sLine = pTitle;
    sLine += ' ';
    sLine += pText;
    if (bNewLine)
        sLine += '\n';
    *this << sLine.c_str();
}

void GUtLog::_WriteSideFile(int iFile, const char* pTitle, const char* pText, BOOL bNewLine)
{
    if (iFile < 1 || iFile > 3)
        return;
    // Each side file has its own switch; neither the main log's switch nor an open main file
    // matters here.
    int bOn = iFile == 1 ? m_bFile1Output : iFile == 2 ? m_bFile2Output : m_bFile3Output;
    if (!bOn)
        return;
    GUtString sDate;
    GUtGetDateTime(sDate);
    std::string sLine = sDate.c_str();
    sLine += " : ";
    sLine += pTitle;
    sLine += ' ';
    sLine += pText;
    if (bNewLine)
        sLine += '\n';

    GUtFile*& pFile = iFile == 1 ? m_pFile1 : iFile == 2 ? m_pFile2 : m_pFile3;
    int& iCounter = m_iaSideCounter[iFile - 1];
    // The first line opens the file, and a line that finds it past the limit starts the next
    // number; the counter runs from 0 to 99 and round again.
    if (!pFile || !pFile->IsOpen() || pFile->FileSize() > m_iSizeLimit)
    {
        GUtString sName = m_sSidePrefix;
        sName += m_saSideName[iFile - 1];
        sName += GUtString(iCounter);
        sName += ".log";
        // _OpenFile deletes the old file before it opens the new one, so the member must not point
        // to it meanwhile.
        GUtFile* pOld = pFile;
        pFile = nullptr;
        pFile = _OpenFile(pOld, sName, FALSE);
        iCounter = iCounter + 1 > m_iMaxCounter ? 0 : iCounter + 1;
    }
    *pFile << sLine.c_str();
    pFile->Flush();
}

GUtString GUtLog::GetSideFileName(int iFile) const
{
    if (iFile < 1 || iFile > 3)
        return GUtString();
    const GUtFile* pFile = iFile == 1 ? m_pFile1 : iFile == 2 ? m_pFile2 : m_pFile3;
    return pFile ? pFile->GetFileName() : GUtString();
}

const char* GUtLog::GetOpenFileName(int iFile) const
{
    // The order of this array is the public numbering, with the main log at 0.
    const GUtFile* apFiles[] = {m_pMainFile, m_pFile1, m_pFile2, m_pFile3};
    if (iFile < 0 || iFile > 3 || !apFiles[iFile] || !apFiles[iFile]->IsOpen())
        return nullptr;
    return apFiles[iFile]->GetFileName().c_str();
}

void GUtLog::_DisplayV(int iType, int iFile, const char* pTitle, BOOL bNewLine, BOOL bSideNewLine,
                       const char* pFormat, va_list args)
{
    // The report passes a title and a format that are not null, so this call nests only once. It
    // returns before the depth is raised.
    if (!pTitle || !pFormat)
    {
        DisplayMsg(1, kNullArgTitle, "%s", kNullArgText);
        return;
    }
    std::string sNested;
    char* pText = m_caOutputBuf;
    // fetch_add gives the depth before this call: the outermost message sees 0 and takes the
    // shared buffer, while one that sees 1 or more gets a buffer of its own.
    if (m_iDisplayDepth.fetch_add(1) > 0)
    {
        sNested.resize(OUTPUT_BUFFER_LENGTH);
        pText = sNested.data();
    }
    FormatMessage(pText, OUTPUT_BUFFER_LENGTH, pFormat, args);
    _Display(iType, pTitle, pText, bNewLine);
    _WriteSideFile(iFile, pTitle, pText, bSideNewLine);
    // The depth drops only after the last use of pText; any earlier, another message could
    // overwrite the shared buffer while it is still being read.
    --m_iDisplayDepth;
}

void GUtLog::DisplayMsg(int iType, const char* pTitle, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    _DisplayV(iType, 0, pTitle, TRUE, TRUE, pFormat, args);
    va_end(args);
}

void GUtLog::DisplayMsg(int iType, const char* pTitle, BOOL bNewLine, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    _DisplayV(iType, 0, pTitle, bNewLine, bNewLine, pFormat, args);
    va_end(args);
}

void GUtLog::DisplayMsg(int iType, int iFile, const char* pTitle, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    _DisplayV(iType, iFile, pTitle, TRUE, TRUE, pFormat, args);
    va_end(args);
}

// bNewLine ends only the side file's line; the main log's line always ends.
void GUtLog::DisplayMsg(int iType, int iFile, const char* pTitle, BOOL bNewLine, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    _DisplayV(iType, iFile, pTitle, TRUE, bNewLine, pFormat, args);
    va_end(args);
}

// Nothing calls this by itself in the log: the interval, 10 seconds at first, is only checked when
// a caller comes by.
void GUtLog::FlushIfDue()
{
    if (m_FlushTimer.GetElapsedTime() > m_fFlushInterval)
    {
        if (m_pMainFile)
            m_pMainFile->Flush();
        m_FlushTimer.Reset();
    }
}

void GUtLog::SetScreenOutput(BOOL bOn, int iUnused)
{
    (void)iUnused;
    m_bScreenOutput = bOn;
}

void GUtLog::SetFileOutput(BOOL bOn, BOOL bSideFiles)
{
    m_bFileOutput = bOn;
    // Covers side files 1 and 2 only; the "Shutdown" file keeps its own setting.
    if (bSideFiles)
    {
        m_bFile1Output = bOn;
        m_bFile2Output = bOn;
    }
}

void GUtLogPrintf(const char* pFormat, ...)
{
    char szLine[256];
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(szLine, sizeof szLine, pFormat, args);
    va_end(args);
    debug_out << szLine;
}

GUtLogLevelGuard::GUtLogLevelGuard(int iLevel, int iUnused)
    : m_iLevel(iLevel), m_iSavedLevel(0), m_iUnused(iUnused), m_bSet(false)
{
    // A negative level makes the guard do nothing. Level 0 silences the screen for the scope, as
    // it lies below the threshold of 1, while the file still takes every value.
    if (iLevel >= 0)
    {
        m_iSavedLevel = debug_out.GetLevel();
        debug_out.SetLevel(iLevel);
        m_bSet = true;
    }
}

GUtLogLevelGuard::~GUtLogLevelGuard()
{
    // Nested guards unwind correctly because each finds its own level in place once the inner one
    // has restored it.
    if (m_bSet && debug_out.GetLevel() == m_iLevel)
        debug_out.SetLevel(m_iSavedLevel);
}
