#include "KLib/Utility/GUtTokenizer.h"

#include <cstring>

namespace
{
bool IsLeadByte(char c)
{
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r';
}
} // namespace

GUtIFileStream::GUtIFileStream(FILE* pFile) : m_pFile(pFile), m_iLookAhead(pFile ? fgetc(pFile) : -1)
{
    if (m_iLookAhead == EOF)
        m_iLookAhead = -1;
}

BOOL GUtIFileStream::IsEnd()
{
    return m_iLookAhead == -1;
}

BOOL GUtIFileStream::GetChar(char* pc)
{
    if (m_iLookAhead == -1)
        return FALSE;
    *pc = static_cast<char>(m_iLookAhead);
    m_iLookAhead = fgetc(m_pFile);
    if (m_iLookAhead == EOF)
        m_iLookAhead = -1;
    return TRUE;
}

GUtIStringStream::GUtIStringStream(const GUtString& sSource) : m_sSource(sSource), m_iPos(0) {}

BOOL GUtIStringStream::IsEnd()
{
    return m_iPos >= m_sSource.Length();
}

BOOL GUtIStringStream::GetChar(char* pc)
{
    if (m_iPos >= m_sSource.Length())
        return FALSE;
    *pc = m_sSource.c_str()[m_iPos++];
    return TRUE;
}

GUtTokenizer::GUtTokenizer(const GUtString& sText, const char* pDelimiters)
    : m_cUngetChar(0), m_iLineCount(0), m_pStream(new GUtIStringStream(sText)), m_sDelimiters(pDelimiters)
{
}

GUtTokenizer::GUtTokenizer(FILE* pFile, const char* pDelimiters)
    : m_cUngetChar(0), m_iLineCount(0), m_pStream(new GUtIFileStream(pFile)), m_sDelimiters(pDelimiters)
{
}

GUtTokenizer::~GUtTokenizer()
{
    delete m_pStream;
}

BOOL GUtTokenizer::GetChar(char* pc)
{
    if (m_cUngetChar != 0)
    {
        *pc = m_cUngetChar;
        m_cUngetChar = 0;
    }
    else if (!m_pStream->GetChar(pc))
        return FALSE;
    if (*pc == '\n')
        ++m_iLineCount;
    return TRUE;
}

void GUtTokenizer::UngetChar(char c)
{
    m_cUngetChar = c;
    if (c == '\n')
        --m_iLineCount;
}

BOOL GUtTokenizer::IsDelimiter(char c) const
{
    // The terminating NUL of the set is not a delimiter.
    return c != 0 && std::memchr(m_sDelimiters.c_str(), c, m_sDelimiters.Length()) != nullptr;
}

BOOL GUtTokenizer::GetToken(GUtString& sToken)
{
    if (!m_lPushedTokens.empty())
    {
        sToken = m_lPushedTokens.front();
        m_lPushedTokens.pop_front();
        return TRUE;
    }

    sToken.Empty();
    char c = 0;
    bool bStarted = false;
    while (!bStarted)
    {
        if (!GetChar(&c))
            return FALSE;
        if (IsLeadByte(c))
        {
            char cTrail = 0;
            if (!GetChar(&cTrail))
                return FALSE;
            sToken += c;
            sToken += cTrail;
            bStarted = true;
        }
        else if (IsDelimiter(c))
        {
            sToken += c;
            return TRUE;
        }
        else if (!IsBlank(c))
        {
            sToken += c;
            bStarted = true;
        }
    }

    while (GetChar(&c))
    {
        if (IsLeadByte(c))
        {
            char cTrail = 0;
            if (!GetChar(&cTrail))
                break;
            sToken += c;
            sToken += cTrail;
        }
        else if (IsDelimiter(c))
        {
            UngetChar(c);
            break;
        }
        else if (IsBlank(c))
            break;
        else
            sToken += c;
    }
    return !sToken.IsEmpty();
}

BOOL GUtTokenizer::GetUpperToken(GUtString& sToken)
{
    if (!GetToken(sToken))
        return FALSE;
    sToken = sToken.ToUpper();
    return TRUE;
}

void GUtTokenizer::PushToken(const GUtString& sToken)
{
    m_lPushedTokens.push_front(sToken);
}

BOOL GUtTokenizer::HasToken()
{
    if (!m_lPushedTokens.empty())
        return TRUE;
    GUtString sToken;
    if (!GetToken(sToken))
        return FALSE;
    PushToken(sToken);
    return TRUE;
}

BOOL GUtTokenizer::_HasChar()
{
    return m_cUngetChar != 0 || !m_pStream->IsEnd();
}

BOOL GUtTokenizer::ReadUntil(GUtString& sOut, char cStop)
{
    if (!_HasChar())
        return FALSE;
    sOut.Empty();
    char c = 0;
    while (GetChar(&c))
    {
        if (cStop != 0 && c == cStop)
        {
            UngetChar(c);
            return TRUE;
        }
        sOut += c;
    }
    return cStop == 0;
}

int GUtTokenizer::ReadChars(GUtString& sOut, int iCount)
{
    if (!_HasChar())
        return 0;
    sOut.Empty();
    int iRead = 0;
    char c = 0;
    while (iRead < iCount && GetChar(&c))
    {
        sOut += c;
        ++iRead;
    }
    return iRead;
}
