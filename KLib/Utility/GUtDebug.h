#pragma once
// The debug output stream: values as text to the debugger channel (when enabled) and standard output.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class GUtOut
{
public:
    enum
    {
        BUFFER_LENGTH = 256
    };

    GUtOut();
    virtual ~GUtOut();

    GUtOut& operator<<(const char* pText);
    GUtOut& operator<<(int iValue);
    GUtOut& operator<<(unsigned int uValue);
    GUtOut& operator<<(char cValue);
    GUtOut& operator<<(float fValue);
    GUtOut& operator<<(double dValue);
    GUtOut& operator<<(int64_t llValue);
    GUtOut& operator<<(uint64_t ullValue);
    // Wide text goes out as UTF-8.
    GUtOut& operator<<(const wchar_t* pText);
    GUtOut& operator<<(wchar_t wcValue);

    // Writes title, " ", the text (cut to 255 characters) and "\n", then flushes standard output.
    void DisplayMsg(int iType, const char* pTitle, const char* pFormat, ...)
        __attribute__((format(printf, 4, 5)));
    void DisplayMsg(int iType, const wchar_t* pTitle, const wchar_t* pFormat, ...);
    void Flush();

    void SetDebuggerOutput(BYTE bOn) { m_bDebuggerOutput = bOn; }

protected:
    void _Write(const char* pText);
    void _Write(const wchar_t* pText);

    char m_caBuffer[BUFFER_LENGTH];
    wchar_t m_wcaBuffer[BUFFER_LENGTH];
    BYTE m_bDebuggerOutput;
};

// The program-wide plain debug output stream (no file) of the file, path and system functions.
extern GUtOut gut_out;
