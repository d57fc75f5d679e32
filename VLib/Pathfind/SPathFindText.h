#pragma once
// Reads the blank-separated words and numbers of the path-find text forms from an open stream, with a
// limit on the length of a word. A number is one whole word.
#include <cstdio>
#include <string>

class SPathFindTextReader
{
  public:
    SPathFindTextReader(FILE* pFile, int iMaxWord) : m_pFile(pFile), m_iMaxWord(iMaxWord) {}

    // The next word; FALSE at the end of the file or for a word longer than the limit.
    bool Word(std::string* pOut = nullptr);
    bool Int(long long& llOut);
    bool Float(float& fOut);

  private:
    FILE* m_pFile;
    int m_iMaxWord;
    std::string m_sWord;
};
