#pragma once
// Character sources and the blank-separated tokenizer that the table and configuration readers use.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GUtIStream
{
public:
    virtual ~GUtIStream() {}
    virtual BOOL IsEnd() = 0;
    virtual BOOL GetChar(char* pc) = 0;
};

// Reads an open stream byte by byte; the stream stays the caller's.
class GUtIFileStream : public GUtIStream
{
public:
    explicit GUtIFileStream(FILE* pFile);
    BOOL IsEnd() override;
    BOOL GetChar(char* pc) override;

private:
    FILE* m_pFile;
    int m_iLookAhead; // -1 at the end
};

class GUtIStringStream : public GUtIStream
{
public:
    explicit GUtIStringStream(const GUtString& sSource);
    BOOL IsEnd() override;
    BOOL GetChar(char* pc) override;

private:
    GUtString m_sSource;
    int m_iPos;
};

// Takes its whole source at construction (a stream is read to its end) and scans it in memory.
class GUtTokenizer
{
public:
    explicit GUtTokenizer(const GUtString& sText, const char* pDelimiters = nullptr);
    explicit GUtTokenizer(FILE* pFile, const char* pDelimiters = nullptr);
    ~GUtTokenizer();
    GUtTokenizer(const GUtTokenizer&) = delete;
    GUtTokenizer& operator=(const GUtTokenizer&) = delete;

    BOOL GetChar(char* pc);
    void UngetChar(char c);
    BOOL IsDelimiter(char c) const;
    BOOL GetToken(GUtString& sToken);
    BOOL GetUpperToken(GUtString& sToken);
    void PushToken(const GUtString& sToken);
    BOOL HasToken();
    BOOL ReadUntil(GUtString& sOut, char cStop);
    int ReadChars(GUtString& sOut, int iCount);

    // TRUE when the next token is the delimiter c, which stays; blanks before it are taken either way.
    // FALSE when a pushed token or a given-back character comes first.
    BOOL IsNextDelimiter(char c)
    {
        if (!m_lPushedTokens.empty() || m_cUngetChar != 0)
            return FALSE;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(m_sText.data());
        const size_t n = m_sText.size();
        size_t i = m_uPos;
        int iLines = 0;
        while (i < n && m_acClass[p[i]] == CLASS_BLANK)
        {
            iLines += p[i] == '\n';
            ++i;
        }
        m_iLineCount += iLines;
        m_uPos = i;
        return i < n && p[i] == static_cast<unsigned char>(c) &&
               m_acClass[static_cast<unsigned char>(c)] == CLASS_DELIMITER;
    }
    // As IsNextDelimiter, but the delimiter is taken.
    BOOL TakeDelimiter(char c)
    {
        if (!IsNextDelimiter(c))
            return FALSE;
        if (c == '\n')
            ++m_iLineCount;
        ++m_uPos;
        return TRUE;
    }

    // The next token's bytes where they lie in the source, for a reader that takes most tokens without a
    // copy: a plain token as GetToken gives it, or, when cQuote is a delimiter and the next token, the text
    // up to the next cQuote that is not the second byte of a two-byte character. uTaken is what taking it
    // takes from the source (the quotes, or the blank after a plain token), for Skip. Nothing is taken
    // here; FALSE for anything else (a pushed token, a given-back character, another delimiter, an
    // unclosed quote, a lead byte at the end, the end). iLines counts the line feeds in what it takes.
    BOOL PeekText(char cQuote, const char*& pText, int& iLength, size_t& uTaken, int& iLines, BOOL& bQuoted) const
    {
        if (!m_lPushedTokens.empty() || m_cUngetChar != 0)
            return FALSE;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(m_sText.data());
        const size_t n = m_sText.size();
        size_t i = m_uPos;
        if (i >= n)
            return FALSE;
        const unsigned char k = m_acClass[p[i]];
        if (k != CLASS_PLAIN && k != CLASS_LEAD)
            return _PeekQuoted(cQuote, pText, iLength, uTaken, iLines, bQuoted);
        // Inline: most table cells are plain tokens.
        iLines = 0;
        const size_t uStart = i;
        for (;;)
        {
            if (i >= n)
                break;
            const unsigned char kNext = m_acClass[p[i]];
            if (kNext == CLASS_PLAIN)
                ++i;
            else if (kNext == CLASS_LEAD)
            {
                if (i + 1 >= n)
                    return FALSE;
                iLines += p[i + 1] == '\n';
                i += 2;
            }
            else
                break;
        }
        pText = m_sText.data() + uStart;
        iLength = static_cast<int>(i - uStart);
        uTaken = i - uStart;
        if (i < n && m_acClass[p[i]] == CLASS_BLANK)
        {
            ++uTaken;
            iLines += p[i] == '\n';
        }
        bQuoted = FALSE;
        return TRUE;
    }
    // Cells iFrom .. iTo - 1 of a cSeparator-separated run, taken straight from the source while each is
    // of the common forms: blanks, the separator, blanks, then nothing (an empty cell: the next separator
    // stays), a plain token of single bytes with the blank after it, or a quoted text of single bytes
    // other than line feeds. Each text goes to take(k, pText, iLength, bQuoted), which may refuse it.
    // Returns the first cell not taken; the source is left at its start (its separator not taken), so the
    // token way reads it exactly as if none had been taken here. The position and line count live in
    // registers on the way, which is what makes this faster than PeekText and Skip per cell.
    template <class Take>
    int TakeSeparatedCells(int iFrom, int iTo, char cSeparator, char cQuote, Take&& take)
    {
        const unsigned char uSep = static_cast<unsigned char>(cSeparator);
        const unsigned char uQuote = static_cast<unsigned char>(cQuote);
        if (!m_lPushedTokens.empty() || m_cUngetChar != 0 || m_acClass[uSep] != CLASS_DELIMITER ||
            m_acClass[uQuote] != CLASS_DELIMITER)
            return iFrom;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(m_sText.data());
        const size_t n = m_sText.size();
        const unsigned char* acClass = m_acClass;
        size_t i = m_uPos;
        int iLines = 0;
        int k = iFrom;
        // The text's terminating NUL is a plain byte, so the blank runs and the separator test stop at the
        // end without a bounds test.
        for (; k < iTo; ++k)
        {
            const size_t uCellStart = i;
            const int iCellLines = iLines;
            while (acClass[p[i]] == CLASS_BLANK)
                iLines += p[i++] == '\n';
            if (p[i] != uSep)
            {
                i = uCellStart;
                iLines = iCellLines;
                break;
            }
            ++i;
            while (acClass[p[i]] == CLASS_BLANK)
                iLines += p[i++] == '\n';
            if (p[i] == uSep)
                continue;
            bool bTaken = false;
            if (i < n && acClass[p[i]] == CLASS_PLAIN)
            {
                const size_t uStart = i;
                while (i < n && acClass[p[i]] == CLASS_PLAIN)
                    ++i;
                if (acClass[p[i]] != CLASS_LEAD &&
                    take(k, m_sText.data() + uStart, static_cast<int>(i - uStart), false))
                {
                    if (acClass[p[i]] == CLASS_BLANK)
                        iLines += p[i++] == '\n';
                    bTaken = true;
                }
            }
            else if (p[i] == uQuote)
            {
                const size_t uStart = i + 1;
                const void* pClose = std::memchr(p + uStart, uQuote, n - uStart);
                if (pClose)
                {
                    const size_t uClose = static_cast<size_t>(static_cast<const unsigned char*>(pClose) - p);
                    if (!_HasLeadOrLineFeed(p + uStart, uClose - uStart) &&
                        take(k, m_sText.data() + uStart, static_cast<int>(uClose - uStart), true))
                    {
                        i = uClose + 1;
                        bTaken = true;
                    }
                }
            }
            if (!bTaken)
            {
                i = uCellStart;
                iLines = iCellLines;
                break;
            }
        }
        m_uPos = i;
        m_iLineCount += iLines;
        return k;
    }
    // Takes n bytes of the source (at most what is left) holding iLines line feeds, as PeekText gave them.
    void Skip(size_t n, int iLines)
    {
        const size_t uLeft = m_sText.size() - m_uPos;
        m_uPos += n < uLeft ? n : uLeft;
        m_iLineCount += iLines;
    }

    // Line feeds taken from the source so far.
    int GetLineCount() const { return m_iLineCount; }
    // Source bytes not taken yet (a character given back and pushed tokens not counted).
    int64_t GetBytesLeft() const { return static_cast<int64_t>(m_sText.size() - m_uPos); }

private:
    enum CharClass : unsigned char
    {
        CLASS_PLAIN,
        CLASS_LEAD,
        CLASS_DELIMITER,
        CLASS_BLANK,
    };

    // A byte of 0x80 or more, or a line feed, among the n at p; eight at a time.
    static bool _HasLeadOrLineFeed(const unsigned char* p, size_t n)
    {
        const uint64_t kHigh = 0x8080808080808080ull;
        const uint64_t kOnes = 0x0101010101010101ull;
        size_t j = 0;
        for (; j + 8 <= n; j += 8)
        {
            uint64_t w;
            std::memcpy(&w, p + j, 8);
            const uint64_t uFeeds = w ^ (kOnes * '\n');
            if ((w | ((uFeeds - kOnes) & ~uFeeds)) & kHigh)
                return true;
        }
        for (; j < n; ++j)
            if (p[j] >= 0x80 || p[j] == '\n')
                return true;
        return false;
    }
    BOOL _PeekQuoted(char cQuote, const char*& pText, int& iLength, size_t& uTaken, int& iLines, BOOL& bQuoted) const;
    void _SetDelimiters(const char* pDelimiters);
    BOOL _HasChar();
    BOOL _GetTokenByChars(GUtString& sToken);
    void _CountLines(size_t uFrom, size_t uTo);

    char m_cUngetChar; // 0: none
    std::list<GUtString> m_lPushedTokens; // most recently pushed first
    int m_iLineCount;
    std::string m_sText;
    size_t m_uPos;
    GUtString m_sDelimiters;
    unsigned char m_acClass[256];
};
