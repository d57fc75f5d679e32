#pragma once
// A file whose bytes go through a repeating-key XOR on the way to and from the disk. No header, no
// blocks: byte i of the file is byte i of the content XOR key[i mod key length]. Every binary operator
// of GUtFile goes through Read and Write, so values written with << are enciphered too.
#include "KLib/Utility/GUtFile.h"

class GUtCryptFile : public GUtFile
{
public:
    // Binary mode always; text mode is a caller's fault.
    GUtCryptFile(const GUtString& sKey, const GUtString& sName, int iMode);
    GUtCryptFile(const GUtString& sKey, FILE* pFile, int iMode, BOOL bOwn);
    ~GUtCryptFile() override;

    // FALSE for an empty key; the key position stays where it was.
    BOOL SetKey(const GUtString& sKey);
    // Both apply the same transformation and move the key position on by iLength.
    BOOL Encrypt(char* pOut, const char* pIn, int iLength);
    BOOL Decrypt(char* pOut, const char* pIn, int iLength);

    // A short read leaves the buffer untouched and the key position where it was.
    int Read(void* pBuffer, unsigned int uSize) override;
    int Write(const void* pData, unsigned int uSize) override;

private:
    void _Apply(char* pOut, const char* pIn, int iLength);

    GUtString m_sKey;
    int m_iKeyPos;
};
