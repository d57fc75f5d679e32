/*
 * Compresses and expands memory blocks through zlib, converts whole files to and from gzip form,
 * and compares two files by their expanded content. The two memory calls share one argument check
 * and differ only in the zlib function they pass on. The file calls read their sources through
 * gzopen, which also passes plain files through unchanged, and feed one copy loop whose sink is
 * either a gzip stream or a plain descriptor. File faults are logged and returned as FALSE, and
 * each function closes the handles it opened itself.
 */
#include "KLib/Utility/GUtCompress.h"

#include "KLib/Utility/GUtDebug.h"
#include "Platform/PfFile.h"

#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
const int kWorkSize = 65536;

void Line(const std::string& s)
{
    gut_out << s.c_str();
}

gzFile Open(const GUtString& sName, const char* pMode)
{
    gzFile pFile = gzopen(Pf::ResolvePath(sName.c_str()).c_str(), pMode);
    if (!pFile)
        Line(std::string("GUtFileCompareEx: gzopen fail for file: ") + sName.c_str() + "\n");
    return pFile;
}

// A gzip stream that ends early reads like an end of file; zlib keeps the fault for gzerror.
bool EndedCleanly(gzFile pFile)
{
    int iError = Z_OK;
    gzerror(pFile, &iError);
    return iError == Z_OK;
}

// Copies the gzip stream's content through write(data, count) to its end; FALSE on a read or write fault.
template <typename Write> BOOL CopyOut(gzFile pIn, const char* pCaller, const char* pFinished, Write write)
{
    std::vector<char> work(kWorkSize);
    for (;;)
    {
        int n = gzread(pIn, work.data(), kWorkSize);
        // A truncated source is a read error too, not a finished file.
        if (n < 0 || (n == 0 && !EndedCleanly(pIn)))
        {
            Line(std::string("GUtCompress::") + pCaller + ": gzread error\n ");
            return FALSE;
        }
        if (n == 0)
        {
            Line(std::string("GUtCompress::") + pCaller + ": " + pFinished + "\n");
            return TRUE;
        }
        // A short count is a failure as much as 0 or a negative one: with 65536 bytes offered and
        // 4096 taken the copy ends, and the rest is not retried.
        if (write(work.data(), n) < n)
        {
            Line("GUtCompress::CompressFile: write error!\n");
            return FALSE;
        }
    }
}

// The signature that zlib's compress and uncompress have in common, so one helper can run either.
typedef int (*ZlibBufferStep)(Bytef* pDest, uLongf* pDestLength, const Bytef* pSource, uLong uSourceLength);

BOOL RunBufferStep(ZlibBufferStep pStep, BYTE* pDest, DWORD* pDestLength, const BYTE* pSource,
                   DWORD uSourceLength)
{
    // A null source is accepted only together with length 0.
    if (!pDest || !pDestLength || (!pSource && uSourceLength > 0))
        return FALSE;
    // zlib's length type can be wider than DWORD, so a local carries the value in and out instead
    // of a cast pointer.
    uLongf uLength = *pDestLength;
    // The length is stored back whatever the result, so a caller that retries must set the
    // capacity again. A destination that is too small gives FALSE like other zlib faults.
    int iResult = pStep(pDest, &uLength, pSource, uSourceLength);
    *pDestLength = static_cast<DWORD>(uLength);
    return iResult == Z_OK;
}
} // namespace

BOOL GUtCompress::Compress(BYTE* pDest, DWORD* pDestLength, const BYTE* pSource, DWORD uSourceLength)
{
    return RunBufferStep(compress, pDest, pDestLength, pSource, uSourceLength);
}

BOOL GUtCompress::UnCompress(BYTE* pDest, DWORD* pDestLength, const BYTE* pSource, DWORD uSourceLength)
{
    return RunBufferStep(uncompress, pDest, pDestLength, pSource, uSourceLength);
}

BOOL GUtCompress::CompressFile(const GUtString& sSource, const GUtString& sDest, BOOL bBinary)
{
    gzFile pIn = Open(sSource, bBinary ? "rb" : "r");
    if (!pIn)
        return FALSE;
    // The destination is opened second, so a source that can't be opened leaves an existing
    // destination untouched.
    gzFile pOut = Open(sDest, bBinary ? "wb" : "w");
    if (!pOut)
    {
        gzclose(pIn);
        return FALSE;
    }
    BOOL bResult =
        CopyOut(pIn, "CompressFile", "compress finished",
                [pOut](const char* pData, int n) { return gzwrite(pOut, pData, static_cast<unsigned>(n)); });
    gzclose(pIn);
    // The gzip trailer is written on close; a failure there loses the file.
    if (gzclose(pOut) != Z_OK && bResult)
    {
        // Only a copy that had succeeded gets here, so one fault is not logged twice; the gzclose
        // stands left of the && and runs in either case.
        Line("GUtCompress::CompressFile: write error!\n");
        bResult = FALSE;
    }
    return bResult;
}

BOOL GUtCompress::UnCompressFile(const GUtString& sSource, const GUtString& sDest, BOOL bBinary)
{
    gzFile pIn = Open(sSource, bBinary ? "rb" : "r");
    if (!pIn)
        return FALSE;
    int iFlags = Pf::kO_WRONLY | Pf::kO_CREAT | Pf::kO_TRUNC | (bBinary ? Pf::kO_BINARY : Pf::kO_TEXT);
    int iOut = Pf::OpenDescriptor(sDest.c_str(), iFlags, Pf::kS_IWRITE);
    if (iOut < 0)
    {
        Line(std::string("GUtFileCompareEx: gzopen fail for file: ") + sDest.c_str() + "\n");
        gzclose(pIn);
        return FALSE;
    }
    BOOL bResult = CopyOut(pIn, "UnCompressFile", "uncompress finished",
                           [iOut](const char* pData, int n) { return Pf::WriteDescriptor(iOut, pData, n); });
    Pf::CloseDescriptor(iOut);
    // The result stays that of the copy; a fault at this close is only logged.
    if (gzclose(pIn) != Z_OK)
        Line("GUtCompress, calling gzclose error\n");
    return bResult;
}

// iFlag has no effect. FALSE means different content as well as a file that can't be opened or
// read.
BOOL GUtFileCompareEx(const GUtString& sFirst, const GUtString& sSecond, int iFlag)
{
    (void)iFlag;
    gzFile pFirst = Open(sFirst, "rb");
    if (!pFirst)
        return FALSE;
    gzFile pSecond = Open(sSecond, "rb");
    if (!pSecond)
    {
        gzclose(pFirst);
        return FALSE;
    }
    char bufFirst[1024];
    char bufSecond[1024];
    BOOL bResult = FALSE;
    for (;;)
    {
        // gzread fills the buffer unless the data ends, so both files advance in equal steps.
        // Contents of 1500 and 1400 bytes give 1024 twice, then 476 against 376, a size mismatch.
        int n1 = gzread(pFirst, bufFirst, sizeof(bufFirst));
        int n2 = gzread(pSecond, bufSecond, sizeof(bufSecond));
        if (n1 < 0 || n2 < 0 || (n1 == 0 && !EndedCleanly(pFirst)) || (n2 == 0 && !EndedCleanly(pSecond)))
        {
            Line("GUtFileCompareEx: gzread error\n ");
            break;
        }
        if (n1 != n2)
        {
            Line(std::string("GUtFileCompareEx: file ") + sFirst.c_str() + " and file " + sSecond.c_str() +
                 "Size mismatch\n");
            break;
        }
        // The counts are equal here, so 0 means that both files ended together.
        if (n1 == 0)
        {
            Line("GUtFileCompareEx: compare finished\n");
            bResult = TRUE;
            break;
        }
        if (std::memcmp(bufFirst, bufSecond, static_cast<size_t>(n1)) != 0)
            break;
    }
    gzclose(pFirst);
    gzclose(pSecond);
    return bResult;
}
