#pragma once
// zlib over memory blocks (the network compresses packet data with it) and whole files in gzip form.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GUtCompress
{
public:
    // On entry *pDestLength is the destination's capacity, on return the length produced.
    static BOOL Compress(BYTE* pDest, DWORD* pDestLength, const BYTE* pSource, DWORD uSourceLength);
    static BOOL UnCompress(BYTE* pDest, DWORD* pDestLength, const BYTE* pSource, DWORD uSourceLength);
    // The source's content (plain or gzip) as a gzip file.
    static BOOL CompressFile(const GUtString& sSource, const GUtString& sDest, BOOL bBinary);
    // The uncompressed content of a gzip (or plain) file; a truncated or corrupt source gives FALSE.
    static BOOL UnCompressFile(const GUtString& sSource, const GUtString& sDest, BOOL bBinary);
};

// TRUE when the uncompressed contents of the two (gzip or plain) files are the same.
BOOL GUtFileCompareEx(const GUtString& sFirst, const GUtString& sSecond, int iFlag);
