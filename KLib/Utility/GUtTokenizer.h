#pragma once
// Character sources and the blank-separated tokenizer that the table and configuration readers use.
#include <cstdio>
#include <list>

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

    // Line feeds taken from the source so far.
    int GetLineCount() const { return m_iLineCount; }

private:
    BOOL _HasChar();

    char m_cUngetChar; // 0: none
    std::list<GUtString> m_lPushedTokens; // most recently pushed first
    int m_iLineCount;
    GUtIStream* m_pStream;
    GUtString m_sDelimiters;
};
