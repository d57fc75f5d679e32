/*
 * Adds a repeating-key XOR to GUtFile: Write encrypts a copy of the data before storing it, and
 * Read decrypts what it has loaded. Both advance the same key position, which starts at 0 and
 * carries on from call to call, so data must be read back with the same key and from the same key
 * position.
 */
#include "KLib/Utility/GUtCryptFile.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

#include <cstring>
#include <new>
#include <vector>

// The parameter is named as the assertion text reports it.
GUtCryptFile::GUtCryptFile(const GUtString& sKey, const GUtString& sName, int mode)
    : GUtFile(sName, mode | MODE_BINARY, -1), m_sKey(sKey), m_iKeyPos(0)
{
    // Text mode may translate line ends, which would alter encrypted bytes; hence binary mode is
    // forced above.
    GUT_ASSERT((mode & MODE_TEXT) == 0);
}

GUtCryptFile::GUtCryptFile(const GUtString& sKey, FILE* pFile, int mode, BOOL bOwn)
    : GUtFile(pFile, mode | MODE_BINARY, bOwn, -1), m_sKey(sKey), m_iKeyPos(0)
{
    GUT_ASSERT((mode & MODE_TEXT) == 0);
}

GUtCryptFile::~GUtCryptFile() = default;

BOOL GUtCryptFile::SetKey(const GUtString& sKey)
{
    if (sKey.IsEmpty())
        return FALSE;
    m_sKey = sKey;
    // A shorter key must not leave the position past its end.
    m_iKeyPos %= m_sKey.Length();
    return TRUE;
}

// The key must not be empty, or the modulo would divide by zero. With a two-character key and
// position 1, three bytes use characters 1, 0 and 1 and leave the position at 0. pOut may equal
// pIn, as Write uses it.
void GUtCryptFile::_Apply(char* pOut, const char* pIn, int iLength)
{
    const char* pKey = m_sKey.c_str();
    int iKeyLength = m_sKey.Length();
    for (int i = 0; i < iLength; ++i)
    {
        pOut[i] = static_cast<char>(pIn[i] ^ pKey[m_iKeyPos]);
        m_iKeyPos = (m_iKeyPos + 1) % iKeyLength;
    }
}

BOOL GUtCryptFile::Encrypt(char* pOut, const char* pIn, int iLength)
{
    if (m_sKey.IsEmpty() || iLength <= 0 || !pIn || !pOut)
        return FALSE;
    _Apply(pOut, pIn, iLength);
    return TRUE;
}

// The same step as Encrypt, because a second XOR with the same key characters restores the byte.
BOOL GUtCryptFile::Decrypt(char* pOut, const char* pIn, int iLength)
{
    if (m_sKey.IsEmpty() || iLength <= 0 || !pOut || !pIn)
        return FALSE;
    _Apply(pOut, pIn, iLength);
    return TRUE;
}

int GUtCryptFile::Read(void* pBuffer, unsigned int uSize)
{
    if (!m_pFile || uSize == 0)
        return 0;
    std::vector<char> temp;
    try
    {
        // A size too large for memory is logged and returned as 0 bytes read, before the file
        // position moves.
        temp.resize(uSize);
    }
    catch (const std::bad_alloc&)
    {
        debug_out.DisplayMsg(1, 1, "GUtCryptFile::Read() warning !", "Read Error, read size: %d, file: %s",
                             static_cast<int>(uSize), m_sFileName.c_str());
        return 0;
    }
    size_t n = std::fread(temp.data(), 1, uSize, m_pFile);
    if (n == uSize)
        Decrypt(static_cast<char*>(pBuffer), temp.data(), static_cast<int>(uSize));
    return static_cast<int>(n);
}

int GUtCryptFile::Write(const void* pData, unsigned int uSize)
{
    if (!m_pFile || uSize == 0)
        return 0;
    // The caller's data is const and stays unencrypted; only this copy is changed.
    std::vector<char> copy(static_cast<const char*>(pData), static_cast<const char*>(pData) + uSize);
    Encrypt(copy.data(), copy.data(), static_cast<int>(uSize));
    size_t uWritten = std::fwrite(copy.data(), 1, uSize, m_pFile);
    if (uWritten != uSize)
        m_bWriteFailed = TRUE;
    return static_cast<int>(uWritten);
}
