/*
 * Keeps strings in order in a vector beside a separate count, and moves them to and from files.
 * Saving picks the text or binary form by a flag, while loading reads the whole file into memory
 * and tells the form by its first four bytes. Both load paths append through Add, so vector and
 * count grow together.
 */
#include "KLib/Utility/GUtStringArray.h"

#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtFile.h"

#include <cstring>
#include <string>

namespace
{
const char kBinaryMark[4] = {'B', 'S', 'D', '\0'};
} // namespace

GUtStringArray::GUtStringArray() : m_iCount(0)
{
}

GUtStringArray::~GUtStringArray() = default;

int GUtStringArray::Add(const GUtString& text)
{
    m_Strings.push_back(text);
    // The old count is the new string's index, so the first Add gives 0.
    return m_iCount++;
}

int GUtStringArray::Add(const char* pText)
{
    if (!pText)
        return -1;
    return Add(GUtString(pText));
}

void GUtStringArray::Clear()
{
    m_Strings.clear();
    m_iCount = 0;
}

BOOL GUtStringArray::Save(const GUtString& sFileName, BOOL bBinary) const
{
    GUtFile file(sFileName, GUtFile::MODE_WRITE | (bBinary ? GUtFile::MODE_BINARY : GUtFile::MODE_TEXT));
    if (!file.IsOpen())
        return FALSE;
    if (bBinary)
    {
        file.Write(kBinaryMark, 4);
        file << m_iCount;
        for (const GUtString& s : m_Strings)
            file << s;
    }
    else
    {
        for (const GUtString& s : m_Strings)
        {
            file.Write(s.c_str(), (unsigned int)s.Length());
            file.Write("\n", 1);
        }
    }
    return file.Flush();
}

BOOL GUtStringArray::Load(const GUtString& sFileName)
{
    // Cleared before the file is opened, so a failed load also drops the old strings; a binary
    // file cut midway leaves those read so far.
    Clear();
    GUtFile file(sFileName, GUtFile::MODE_READ | GUtFile::MODE_BINARY);
    if (!file.IsOpen())
        return FALSE;
    int iSize = file.FileSize();
    if (iSize <= 0)
        return FALSE;
    std::string bytes((size_t)iSize, '\0');
    if (file.Read(&bytes[0], (unsigned int)iSize) != iSize)
        return FALSE;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t uSize = bytes.size();

    if (uSize >= 4 && std::memcmp(p, kBinaryMark, 4) == 0)
    {
        // Every count and length is checked against the bytes that are left.
        size_t uPos = 4;
        if (uSize - uPos < 4)
            return FALSE;
        int iCount = (int)GUtGetLE32(p + uPos);
        uPos += 4;
        if (iCount < 0)
            return FALSE;
        for (int i = 0; i < iCount; ++i)
        {
            // Each advance follows a check, so uPos stays at or below uSize and this unsigned
            // subtraction can't wrap.
            if (uSize - uPos < 4)
                return FALSE;
            uint32_t uLength = GUtGetLE32(p + uPos);
            uPos += 4;
            if (uLength > uSize - uPos)
                return FALSE;
            Add(GUtString(std::string(bytes, uPos, uLength).c_str()));
            uPos += uLength;
        }
        return TRUE;
    }

    std::string line;
    for (size_t i = 0; i < uSize; ++i)
    {
        if (p[i] == '\n')
        {
            Add(GUtString(line.c_str()));
            line.clear();
        }
        else
            line += (char)p[i];
    }
    // A last line without a newline still counts: "a\n\nb" gives "a", "" and "b", while "a\n"
    // gives only "a".
    if (!line.empty())
        Add(GUtString(line.c_str()));
    return TRUE;
}
