#include "KLib/Utility/GUtTokenizer.h"

#include <cstring>

#include "Platform/PfFile.h"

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

// memchr, without its call for the short ranges tokens and cells have.
inline const char* FindByte(const char* p, size_t n, char c)
{
    if (n >= 32)
        return static_cast<const char*>(std::memchr(p, c, n));
    for (size_t i = 0; i < n; ++i)
        if (p[i] == c)
            return p + i;
    return nullptr;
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

namespace
{
std::string ReadWholeStream(FILE* pFile)
{
    std::string s;
    if (!pFile)
        return s;
    // Read straight into the text, sized to what the stream says is left (one byte more, to see its end
    // without a second pass), growing it by doubling when more comes.
    size_t uUsed = 0;
    const int64_t iLeft = Pf::GetStreamBytesLeft(pFile);
    s.resize(iLeft >= 0 && iLeft < (int64_t{1} << 31) ? static_cast<size_t>(iLeft) + 1 : 65536);
    for (;;)
    {
        const size_t n = std::fread(&s[uUsed], 1, s.size() - uUsed, pFile);
        uUsed += n;
        if (n == 0 || uUsed < s.size())
        {
            if (n == 0 || std::feof(pFile) || std::ferror(pFile))
                break;
            continue;
        }
        s.resize(s.size() * 2);
    }
    s.resize(uUsed);
    return s;
}
} // namespace

GUtTokenizer::GUtTokenizer(const GUtString& sText, const char* pDelimiters)
    : m_cUngetChar(0), m_iLineCount(0), m_sText(sText.c_str(), sText.Length()), m_uPos(0),
      m_sDelimiters(pDelimiters)
{
    _SetDelimiters(pDelimiters);
}

GUtTokenizer::GUtTokenizer(FILE* pFile, const char* pDelimiters)
    : m_cUngetChar(0), m_iLineCount(0), m_sText(ReadWholeStream(pFile)), m_uPos(0), m_sDelimiters(pDelimiters)
{
    _SetDelimiters(pDelimiters);
}

GUtTokenizer::~GUtTokenizer() {}

void GUtTokenizer::_SetDelimiters(const char* pDelimiters)
{
    // A lead byte goes with the byte after it even when it is in the set; a delimiter wins over a blank.
    for (int c = 0; c < 256; ++c)
    {
        const char ch = static_cast<char>(c);
        if (IsLeadByte(ch))
            m_acClass[c] = CLASS_LEAD;
        else if (pDelimiters && c != 0 && std::strchr(pDelimiters, c))
            m_acClass[c] = CLASS_DELIMITER;
        else if (IsBlank(ch))
            m_acClass[c] = CLASS_BLANK;
        else
            m_acClass[c] = CLASS_PLAIN;
    }
}

void GUtTokenizer::_CountLines(size_t uFrom, size_t uTo)
{
    const char* p = m_sText.data() + uFrom;
    const char* pEnd = m_sText.data() + uTo;
    while (p < pEnd && (p = FindByte(p, pEnd - p, '\n')) != nullptr)
    {
        ++m_iLineCount;
        ++p;
    }
}

BOOL GUtTokenizer::GetChar(char* pc)
{
    if (m_cUngetChar != 0)
    {
        *pc = m_cUngetChar;
        m_cUngetChar = 0;
    }
    else if (m_uPos < m_sText.size())
        *pc = m_sText[m_uPos++];
    else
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

// The character-by-character form, for a source with a character given back.
BOOL GUtTokenizer::_GetTokenByChars(GUtString& sToken)
{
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

BOOL GUtTokenizer::GetToken(GUtString& sToken)
{
    if (!m_lPushedTokens.empty())
    {
        sToken = m_lPushedTokens.front();
        m_lPushedTokens.pop_front();
        return TRUE;
    }
    if (m_cUngetChar != 0)
        return _GetTokenByChars(sToken);

    // A token's bytes lie together in the source: scan, then copy once.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(m_sText.data());
    const size_t n = m_sText.size();
    size_t i = m_uPos;
    size_t uStart = 0;
    for (;;)
    {
        if (i >= n)
        {
            m_uPos = i;
            sToken.Empty();
            return FALSE;
        }
        const unsigned char c = p[i];
        const unsigned char k = m_acClass[c];
        if (k == CLASS_LEAD)
        {
            if (i + 1 >= n)
            {
                m_uPos = n;
                sToken.Empty();
                return FALSE;
            }
            if (p[i + 1] == '\n')
                ++m_iLineCount;
            uStart = i;
            i += 2;
            break;
        }
        if (k == CLASS_DELIMITER)
        {
            if (c == '\n')
                ++m_iLineCount;
            m_uPos = i + 1;
            sToken.Assign(m_sText.data() + i, 1);
            return TRUE;
        }
        if (k == CLASS_BLANK)
        {
            if (c == '\n')
                ++m_iLineCount;
            ++i;
            continue;
        }
        uStart = i++;
        break;
    }

    size_t uEnd = n;
    while (i < n)
    {
        const unsigned char c = p[i];
        const unsigned char k = m_acClass[c];
        if (k == CLASS_PLAIN)
        {
            ++i;
            continue;
        }
        if (k == CLASS_LEAD)
        {
            // A lead byte without its second byte ends the source and is dropped.
            if (i + 1 >= n)
            {
                uEnd = i;
                i = n;
                break;
            }
            if (p[i + 1] == '\n')
                ++m_iLineCount;
            i += 2;
            continue;
        }
        uEnd = i;
        if (k == CLASS_BLANK)
        {
            if (c == '\n')
                ++m_iLineCount;
            ++i; // the blank is taken, a delimiter stays for the next token
        }
        break;
    }
    if (uEnd > i)
        uEnd = i;
    m_uPos = i;
    sToken.Assign(m_sText.data() + uStart, static_cast<int>(uEnd - uStart));
    return !sToken.IsEmpty();
}

BOOL GUtTokenizer::_PeekQuoted(char cQuote, const char*& pText, int& iLength, size_t& uTaken, int& iLines,
                               BOOL& bQuoted) const
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(m_sText.data());
    const size_t n = m_sText.size();
    const size_t i = m_uPos;
    const unsigned char k = m_acClass[p[i]];
    iLines = 0;
    if (p[i] != static_cast<unsigned char>(cQuote) || k != CLASS_DELIMITER)
        return FALSE;
    const size_t uStart = i + 1;
    const char* pQuote = FindByte(m_sText.data() + uStart, n - uStart, cQuote);
    if (!pQuote)
        return FALSE;
    const size_t uClose = static_cast<size_t>(pQuote - m_sText.data());
    // Whole characters up to the quote (one past it means the quote is a second byte), and the line feeds.
    const uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t kOnes = 0x0101010101010101ull;
    size_t j = uStart;
    while (j < uClose)
    {
        while (j + 8 <= uClose)
        {
            uint64_t w;
            std::memcpy(&w, p + j, 8);
            if (w & kHigh)
                break;
            const uint64_t uFeeds = w ^ (kOnes * '\n');
            if ((uFeeds - kOnes) & ~uFeeds & kHigh)
                break;
            j += 8;
        }
        if (j < uClose)
        {
            iLines += p[j] == '\n';
            j += IsLeadByte(static_cast<char>(p[j])) ? 2 : 1;
        }
    }
    if (j != uClose)
        return FALSE;
    pText = m_sText.data() + uStart;
    iLength = static_cast<int>(uClose - uStart);
    uTaken = uClose + 1 - i;
    bQuoted = TRUE;
    return TRUE;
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
    return m_cUngetChar != 0 || m_uPos < m_sText.size();
}

BOOL GUtTokenizer::ReadUntil(GUtString& sOut, char cStop)
{
    if (!_HasChar())
        return FALSE;
    sOut.Empty();
    if (m_cUngetChar != 0)
    {
        char c = 0;
        if (!GetChar(&c))
            return FALSE;
        if (cStop != 0 && c == cStop)
        {
            UngetChar(c);
            return TRUE;
        }
        sOut += c;
    }
    // The stop character stays as the next character.
    const size_t n = m_sText.size();
    const char* pFound = cStop != 0 ? FindByte(m_sText.data() + m_uPos, n - m_uPos, cStop) : nullptr;
    const size_t uEnd = pFound ? static_cast<size_t>(pFound - m_sText.data()) : n;
    _CountLines(m_uPos, uEnd);
    if (sOut.IsEmpty())
        sOut.Assign(m_sText.data() + m_uPos, static_cast<int>(uEnd - m_uPos));
    else
    {
        GUtString sRest;
        sRest.Assign(m_sText.data() + m_uPos, static_cast<int>(uEnd - m_uPos));
        sOut += sRest;
    }
    m_uPos = uEnd;
    return pFound ? TRUE : (cStop == 0 ? TRUE : FALSE);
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
