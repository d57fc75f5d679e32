#pragma once
// A small list of strings that can be saved to and loaded from a file, as text (one string a line) or in
// binary form ("BSD" and NUL, the count, then each string as a 4-byte length and its bytes).
#include "KLib/Utility/GUtString.h"

#include <vector>

class GUtStringArray
{
public:
    GUtStringArray();
    ~GUtStringArray();

    // The new string's index; -1 for a null text.
    int Add(const GUtString& text);
    int Add(const char* pText);
    void Clear();
    int GetCount() const { return m_iCount; }
    const GUtString& GetAt(int i) const { return m_Strings[(size_t)i]; }

    BOOL Save(const GUtString& sFileName, BOOL bBinary) const;
    // Replaces the list with the file's strings; FALSE for a missing or empty file or a cut binary form.
    BOOL Load(const GUtString& sFileName);

private:
    int m_iCount;
    std::vector<GUtString> m_Strings;
};
