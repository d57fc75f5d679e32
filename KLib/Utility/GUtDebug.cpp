#include "KLib/Utility/GUtDebug.h"

#include "KLib/Utility/GUtAssert.h"
#include "Platform/PfDebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

// Built before any other static object, so that their constructors may already write to it.
GUtOut gut_out __attribute__((init_priority(101)));

namespace
{
void AppendUtf8(std::string& sOut, uint32_t u)
{
    if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        u = '?';
    if (u < 0x80)
        sOut += static_cast<char>(u);
    else if (u < 0x800)
    {
        sOut += static_cast<char>(0xC0 | (u >> 6));
        sOut += static_cast<char>(0x80 | (u & 0x3F));
    }
    else if (u < 0x10000)
    {
        sOut += static_cast<char>(0xE0 | (u >> 12));
        sOut += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        sOut += static_cast<char>(0x80 | (u & 0x3F));
    }
    else
    {
        sOut += static_cast<char>(0xF0 | (u >> 18));
        sOut += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        sOut += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        sOut += static_cast<char>(0x80 | (u & 0x3F));
    }
}
} // namespace

GUtOut::GUtOut() : m_bDebuggerOutput(1)
{
    m_caBuffer[0] = '\0';
    m_wcaBuffer[0] = L'\0';
}

GUtOut::~GUtOut() = default;

void GUtOut::_Write(const char* pText)
{
    if (m_bDebuggerOutput)
        Pf::WriteDebugger(pText);
    Pf::WriteStandardOutput(pText);
}

void GUtOut::_Write(const wchar_t* pText)
{
    std::string sUtf8;
    for (const wchar_t* p = pText; *p; ++p)
        AppendUtf8(sUtf8, static_cast<uint32_t>(*p));
    _Write(sUtf8.c_str());
}

GUtOut& GUtOut::operator<<(const char* pText)
{
    _Write(pText ? pText : "(NULL)");
    return *this;
}

#define GUT_OUT_FORMAT(fmt, value)                                                                           \
    std::snprintf(m_caBuffer, BUFFER_LENGTH, fmt, value);                                                    \
    GUT_ASSERT(strlen(m_caBuffer) < BUFFER_LENGTH);                                                          \
    _Write(m_caBuffer);                                                                                      \
    return *this

GUtOut& GUtOut::operator<<(int iValue)
{
    GUT_OUT_FORMAT("%i", iValue);
}

GUtOut& GUtOut::operator<<(unsigned int uValue)
{
    GUT_OUT_FORMAT("%u", uValue);
}

GUtOut& GUtOut::operator<<(char cValue)
{
    GUT_OUT_FORMAT("%c", cValue);
}

GUtOut& GUtOut::operator<<(float fValue)
{
    GUT_OUT_FORMAT("%f", static_cast<double>(fValue));
}

GUtOut& GUtOut::operator<<(double dValue)
{
    // "%f" of a huge value is longer than the buffer; the text is cut there.
    std::snprintf(m_caBuffer, BUFFER_LENGTH, "%f", dValue);
    _Write(m_caBuffer);
    return *this;
}

GUtOut& GUtOut::operator<<(int64_t llValue)
{
    GUT_OUT_FORMAT("%lld", static_cast<long long>(llValue));
}

GUtOut& GUtOut::operator<<(uint64_t ullValue)
{
    GUT_OUT_FORMAT("%llu", static_cast<unsigned long long>(ullValue));
}

#undef GUT_OUT_FORMAT

GUtOut& GUtOut::operator<<(const wchar_t* pText)
{
    _Write(pText ? pText : L"(NULL)");
    return *this;
}

GUtOut& GUtOut::operator<<(wchar_t wcValue)
{
    m_wcaBuffer[0] = wcValue;
    m_wcaBuffer[1] = L'\0';
    GUT_ASSERT(wcslen(m_wcaBuffer) < BUFFER_LENGTH);
    _Write(m_wcaBuffer);
    return *this;
}

void GUtOut::DisplayMsg(int iType, const char* pTitle, const char* pFormat, ...)
{
    (void)iType;
    if (!pTitle || !pFormat)
    {
        DisplayMsg(1, "GUtOut::DisplayMsg() error !", "%s", "argument 'title' or 'describe' can't be NULL !!");
        return;
    }
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(m_caBuffer, BUFFER_LENGTH, pFormat, args);
    va_end(args);
    m_caBuffer[BUFFER_LENGTH - 1] = '\0';
    _Write(pTitle);
    _Write(" ");
    _Write(m_caBuffer);
    _Write("\n");
    Flush();
}

void GUtOut::DisplayMsg(int iType, const wchar_t* pTitle, const wchar_t* pFormat, ...)
{
    (void)iType;
    if (!pTitle || !pFormat)
    {
        DisplayMsg(1, L"GUtOut::DisplayMsg() error !", L"%ls", L"argument 'title' or 'describe' can't be NULL !!");
        return;
    }
    va_list args;
    va_start(args, pFormat);
    // A text that does not fit is cut to the buffer (vswprintf then reports failure).
    if (std::vswprintf(m_wcaBuffer, BUFFER_LENGTH, pFormat, args) < 0)
        m_wcaBuffer[BUFFER_LENGTH - 1] = L'\0';
    va_end(args);
    m_wcaBuffer[BUFFER_LENGTH - 1] = L'\0';
    _Write(pTitle);
    _Write(L" ");
    _Write(m_wcaBuffer);
    _Write(L"\n");
    Flush();
}

void GUtOut::Flush()
{
    Pf::FlushStandardOutput();
}
