/*
 * Takes one blank-delimited word at a time from the stream into m_sWord; the number readers
 * convert that same buffer and leave their output untouched when they fail.
 */
#include "VLib/Pathfind/SPathFindText.h"

#include <cerrno>
#include <cstdlib>

namespace
{
bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

bool SPathFindTextReader::Word(std::string* pOut)
{
    m_sWord.clear();
    int c = fgetc(m_pFile);
    while (c != EOF && IsBlank(c))
        c = fgetc(m_pFile);
    while (c != EOF && !IsBlank(c))
    {
        // With a limit of 4, a fifth character fails the read; it is already consumed, and the
        // rest of the word stays in the stream.
        if ((int)m_sWord.size() >= m_iMaxWord)
            return false;
        m_sWord.push_back((char)c);
        c = fgetc(m_pFile);
    }
    if (m_sWord.empty())
        return false;
    if (pOut)
        *pOut = m_sWord;
    return true;
}

bool SPathFindTextReader::Int(long long& llOut)
{
    if (!Word())
        return false;
    char* pEnd = nullptr;
    // strtoll reports overflow through errno and never clears it.
    errno = 0;
    long long ll = strtoll(m_sWord.c_str(), &pEnd, 10);
    if (errno != 0 || *pEnd != '\0')
        return false;
    llOut = ll;
    return true;
}

bool SPathFindTextReader::Float(float& fOut)
{
    if (!Word())
        return false;
    char* pEnd = nullptr;
    float f = strtof(m_sWord.c_str(), &pEnd);
    if (*pEnd != '\0')
        return false;
    fOut = f;
    return true;
}
