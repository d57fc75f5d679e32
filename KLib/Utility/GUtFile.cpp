/*
 * Reads and writes typed values over a C stream, as little-endian bytes or as text, and can keep
 * the content in memory so that it is stored zlib-compressed. With compression on, Read serves
 * from a buffer that _InitCompressData inflated beforehand, while Write only collects bytes there
 * until _CompressData puts them out as one block. Compressed output therefore reaches the stream
 * at Flush, Finish, SetCompress(FALSE) or destruction, not at each write. One mutex per object
 * guards the stream, the buffer and its index; methods holding it call others that take it again,
 * so it has to be recursive. GUtFileEx works straight on a descriptor with no buffer or lock, and
 * GUtFileCompare reads two of them in step.
 */
#include "KLib/Utility/GUtFile.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtDebug.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtThread.h"
#include "Platform/PfFile.h"

#include <cstdarg>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include <libdeflate.h>
#include <zlib.h>

namespace
{
const char* const kInitTitle = "GUtFile::_InitCompressData() error !";
const char* const kReadStringTitle = "GUtFile::operator>>() error !";
// Long strings arrive in pieces of this size, so a forged length never allocates more than the file holds.
const uint32_t kStringChunk = 65536;
// zlib cannot expand one compressed byte to more than this.
const uint64_t kMaxInflateRatio = 1032;

// Compares with the whole flag because the mode values share bits. MODE_READ (4) tested against
// MODE_WRITE (12) leaves 4, which is not 12, so a read-only file is not taken for a writable one
// as it would be by a plain non-zero test.
bool HasBits(int iMode, int iFlag)
{
    return (iMode & iFlag) == iFlag;
}

// The block's plain size is in the file, so libdeflate's whole-buffer inflate (about twice zlib's speed) can
// do the work; whatever it refuses goes through zlib's uncompress, which gives the result and the error
// it always gave.
bool InflateKnownSize(unsigned char* pOut, uint32_t uOutSize, const unsigned char* pIn, uint32_t uInSize)
{
    // One decompressor per thread: it is reused between calls without a lock, and its destructor
    // frees it when the thread ends.
    static thread_local struct Decompressor
    {
        libdeflate_decompressor* p = libdeflate_alloc_decompressor();
        ~Decompressor() { libdeflate_free_decompressor(p); }
    } t_Decompressor;
    size_t uActual = 0;
    // A failed allocation returns false here, which sends the caller to zlib. Because uActual is
    // passed, libdeflate also reports success for output shorter than the buffer, so the size has
    // to be compared as well.
    return t_Decompressor.p &&
           libdeflate_zlib_decompress(t_Decompressor.p, pIn, uInSize, pOut, uOutSize, &uActual) ==
               LIBDEFLATE_SUCCESS &&
           uActual == uOutSize;
}

bool IsTokenEnd(int c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
} // namespace

// A null mutex is accepted and means no locking; the destructor makes the same test, so lock and
// unlock stay paired.
_SetMutex::_SetMutex(GUtMutexBase* pMutex) : m_pMutex(pMutex)
{
    if (m_pMutex)
        m_pMutex->Lock();
}

_SetMutex::~_SetMutex()
{
    if (m_pMutex)
        m_pMutex->Unlock();
}

GUtFile::GUtFile(const GUtString& sName, int iMode, int iLevel)
    : m_sFileName(sName), m_pFile(nullptr), m_bOwn(TRUE), m_iMode(iMode), m_ulBufIdx(0), m_ulBufSize(0),
      m_iLevel(iLevel), m_pBuf(nullptr), m_pMutex(new GUtMutex_Win32)
{
    char szMode[4] = "";
    // Append has to be tested before write: its value 28 contains all bits of 12, so the write
    // test would also match and "w+" would empty the existing file.
    if (HasBits(m_iMode, MODE_APPEND))
        std::strcpy(szMode, "a+");
    else if (HasBits(m_iMode, MODE_WRITE))
        std::strcpy(szMode, "w+");
    else
    {
        std::strcpy(szMode, "r");
        // A mode with neither write nor append becomes a read mode, so _InitCompressData can rely
        // on the read bit.
        m_iMode |= MODE_READ;
    }
    if (m_iMode & MODE_BINARY)
        std::strcat(szMode, "b");
    else
        m_iMode |= MODE_TEXT;

    if (!m_sFileName.IsEmpty())
    {
        // A failed open leaves a usable object with a null stream: Read and Write then return 0,
        // Flush and the seeks return FALSE, and IsOpen tells the caller.
        m_pFile = Pf::OpenStream(m_sFileName.c_str(), szMode);
        if (!m_pFile)
        {
            debug_out.DisplayMsg(0, "GUtFile::GUtFile()", "open file %s Fail!", m_sFileName.c_str());
            m_iMode &= ~MODE_COMPRESS;
        }
    }
    BOOL bOK = _InitCompressData();
    // Bad compressed content is an input fault, already logged; only a wrong mode is the caller's fault.
    bool bInputFault = (m_iMode & MODE_BINARY) && !HasBits(m_iMode, MODE_WRITE);
    if (!bInputFault)
        GUT_ASSERT(bOK);
}

GUtFile::GUtFile(FILE* pFile, int iMode, BOOL bOwn, int iLevel)
    : m_pFile(pFile), m_bOwn(bOwn), m_iMode(iMode), m_ulBufIdx(0), m_ulBufSize(0), m_iLevel(iLevel),
      m_pBuf(nullptr), m_pMutex(new GUtMutex_Win32)
{
    GUT_ASSERT(pFile);
    // The stream is already open, so the mode only steers this object and has to agree with how
    // the caller opened it. Unlike the constructor that takes a name, this one does not add
    // MODE_TEXT.
    if (!HasBits(m_iMode, MODE_APPEND) && !HasBits(m_iMode, MODE_WRITE))
        m_iMode |= MODE_READ;
    BOOL bOK = _InitCompressData();
    bool bInputFault = (m_iMode & MODE_BINARY) && !HasBits(m_iMode, MODE_WRITE);
    if (!bInputFault)
        GUT_ASSERT(bOK);
}

GUtFile::~GUtFile()
{
    // Close comes first because it may still compress m_pBuf and locks m_pMutex. Its lock is
    // released on return, before the mutex is deleted.
    Close(TRUE);
    delete[] m_pBuf;
    m_pBuf = nullptr;
    delete m_pMutex;
    m_pMutex = nullptr;
}

void GUtFile::Close(BOOL bFlush)
{
    _SetMutex lock(m_pMutex);
    // After Finish the stream is null, so the destructor's call ends here and nothing is written
    // or closed twice.
    if (!m_pFile)
        return;
    // A failed final step has logged its line; the stream is still closed.
    if (m_bOwn)
    {
        _CompressData(TRUE);
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    else if (HasBits(m_iMode, MODE_WRITE) && bFlush)
    {
        // The caller keeps a stream that is not owned, so the collected content is written and
        // flushed but the stream stays open.
        _CompressData(TRUE);
        std::fflush(m_pFile);
    }
}

BOOL GUtFile::Flush()
{
    _SetMutex lock(m_pMutex);
    if (!m_pFile)
        return FALSE;
    // Collected content goes out as a block of its own and the buffer starts again at zero, so two
    // flushes with writes before each give two blocks.
    if ((m_iMode & MODE_COMPRESS) && !_CompressData(FALSE))
        return FALSE;
    return std::fflush(m_pFile) == 0;
}

BOOL GUtFile::Finish()
{
    _SetMutex lock(m_pMutex);
    if (!m_pFile || !m_bOwn)
        return FALSE;
    // _CompressData stands first in the condition so that the last block is still written when an
    // earlier write has failed; only the result turns FALSE.
    BOOL bOK = _CompressData(TRUE) && !m_bWriteFailed;
    if (!Pf::FinishStream(m_pFile))
        bOK = FALSE;
    m_pFile = nullptr;
    return bOK;
}

BOOL GUtFile::SetCompress(BOOL bOn)
{
    if (m_iMode & MODE_TEXT)
        return FALSE;
    _SetMutex lock(m_pMutex);
    if (bOn)
    {
        if (m_iMode & MODE_COMPRESS)
            return TRUE;
        // The bit has to be set before the call, since _InitCompressData does nothing without it.
        // On a file being read, this loads the block at the current stream position.
        m_iMode |= MODE_COMPRESS;
        return _InitCompressData();
    }
    if (!(m_iMode & MODE_COMPRESS))
        return TRUE;
    // The collected bytes are written while the bit is still set, because _CompressData returns
    // early once it is cleared. The bit is cleared even if that write fails.
    BOOL bOK = _CompressData(TRUE);
    m_iMode &= ~MODE_COMPRESS;
    return bOK;
}

// Moves the stream only. In compressed mode Read continues from m_ulBufIdx, which a seek leaves
// alone.
BOOL GUtFile::_Seek(LONG lOffset, int iOrigin)
{
    _SetMutex lock(m_pMutex);
    if (!m_pFile)
        return FALSE;
    return std::fseek(m_pFile, lOffset, iOrigin) == 0;
}

BOOL GUtFile::SeekFromBegin(LONG lOffset)
{
    return _Seek(lOffset, SEEK_SET);
}

BOOL GUtFile::SeekFromCurrent(LONG lOffset)
{
    return _Seek(lOffset, SEEK_CUR);
}

BOOL GUtFile::SeekFromEnd(LONG lOffset)
{
    return _Seek(lOffset, SEEK_END);
}

// A file that is not open counts as ended. feof turns true only after a read has run into the end,
// so right after the last byte has been read this can still be FALSE.
BOOL GUtFile::IsEOF() const
{
    return !m_pFile || std::feof(m_pFile);
}

// The size is looked up by file name, not through the stream. It is capped to fit an int: a file
// of 3221225472 bytes reports 2147483647.
int GUtFile::FileSize() const
{
    if (!m_pFile)
        return -1;
    int64_t iSize = Pf::GetFileSize(m_sFileName.c_str());
    if (iSize < 0)
    {
        gut_out << "Get filesize error\n";
        return -1;
    }
    return iSize > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(iSize);
}

void GUtFile::Printf(const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass over the arguments needs its own copy;
    // each path out of the function ends that copy.
    va_copy(copy, args);
    char szShort[256];
    int n = std::vsnprintf(szShort, sizeof(szShort), pFormat, args);
    va_end(args);
    if (n < 0)
    {
        va_end(copy);
        return;
    }
    // n does not count the terminating zero, so 255 characters still fit in szShort, while 256
    // need the second pass into a vector of 257 bytes.
    if (n < static_cast<int>(sizeof(szShort)))
    {
        va_end(copy);
        *this << static_cast<const char*>(szShort);
        return;
    }
    std::vector<char> text(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), pFormat, copy);
    va_end(copy);
    *this << static_cast<const char*>(text.data());
}

int GUtFile::Read(void* pBuffer, unsigned int uSize)
{
    _SetMutex lock(m_pMutex);
    if (!m_pFile)
        return 0;
    // Uncompressed reads may return fewer bytes than asked. Compressed reads are all or nothing:
    // with 10 bytes inflated and the index at 8, asking for 4 returns 0 and the index stays at 8.
    // The sum below is 64-bit so that a large uSize cannot wrap past the check.
    if (!(m_iMode & MODE_COMPRESS))
        return static_cast<int>(std::fread(pBuffer, 1, uSize, m_pFile));
    // A read past the inflated content is refused with a line; the caller gets 0.
    if (!m_pBuf || static_cast<uint64_t>(m_ulBufIdx) + uSize > m_ulBufSize)
    {
        debug_out.DisplayMsg(1, 1, "UtFile::Read() error !", "Read compressed file Fail - %s, read size:%d",
                             m_sFileName.c_str(), static_cast<int>(uSize));
        return 0;
    }
    std::memcpy(pBuffer, m_pBuf + m_ulBufIdx, uSize);
    m_ulBufIdx += uSize;
    return static_cast<int>(uSize);
}

int GUtFile::Write(const void* pData, unsigned int uSize)
{
    _SetMutex lock(m_pMutex);
    if (!m_pFile)
        return 0;
    if (!(m_iMode & MODE_COMPRESS))
    {
        // A short write is remembered in m_bWriteFailed, so Finish can report it even if the
        // caller ignored the returned count.
        size_t uWritten = std::fwrite(pData, 1, uSize, m_pFile);
        if (uWritten != uSize)
            m_bWriteFailed = TRUE;
        return static_cast<int>(uWritten);
    }
    // Content collects only on a file opened for writing; a read-mode buffer is never written into.
    if (!HasBits(m_iMode, MODE_WRITE))
        return 0;
    // A final _CompressData frees the buffer, so a later write has to start a new one.
    if (!m_pBuf)
    {
        m_ulBufSize = 1024;
        m_ulBufIdx = 0;
        m_pBuf = new unsigned char[m_ulBufSize];
    }
    uint64_t uNeed = static_cast<uint64_t>(m_ulBufIdx) + uSize;
    // The block stores 32-bit sizes.
    if (uNeed > std::numeric_limits<uint32_t>::max())
    {
        m_bWriteFailed = TRUE;
        return 0;
    }
    if (uNeed > m_ulBufSize)
    {
        // With a capacity of 1024, an index of 1000 and 3000 new bytes, 4000 are needed and the
        // capacity goes to 2048, then 4096.
        uint64_t uCapacity = m_ulBufSize > 0 ? m_ulBufSize : 1024;
        // Doubling keeps a long series of writes linear in the bytes written.
        while (uCapacity < uNeed)
            uCapacity *= 2;
        // Doubling can reach 4294967296, one more than m_ulBufSize can hold. The capped value is
        // still enough, since uNeed was checked against the same limit above.
        if (uCapacity > std::numeric_limits<uint32_t>::max())
            uCapacity = std::numeric_limits<uint32_t>::max();
        unsigned char* pNew = new unsigned char[uCapacity];
        // Only the first m_ulBufIdx bytes are content; the rest of the old buffer was never
        // filled.
        std::memcpy(pNew, m_pBuf, m_ulBufIdx);
        delete[] m_pBuf;
        m_pBuf = pNew;
        m_ulBufSize = static_cast<uint32_t>(uCapacity);
    }
    std::memcpy(m_pBuf + m_ulBufIdx, pData, uSize);
    m_ulBufIdx += uSize;
    return static_cast<int>(uSize);
}

// With the buffer gone and both counters at zero, later compressed reads are refused instead of
// returning half-inflated data. The constant FALSE lets callers log and return in one statement.
BOOL GUtFile::_FailCompressed(const char* pText)
{
    debug_out.DisplayMsg(1, 1, kInitTitle, "%s", pText);
    delete[] m_pBuf;
    m_pBuf = nullptr;
    m_ulBufSize = 0;
    m_ulBufIdx = 0;
    return FALSE;
}

BOOL GUtFile::_InitCompressData()
{
    _SetMutex lock(m_pMutex);
    // Without compression or without a stream there is nothing to prepare, and that counts as
    // success; a failed open is therefore not reported from here.
    if (!(m_iMode & MODE_COMPRESS) || !m_pFile)
        return TRUE;
    if (!(m_iMode & MODE_BINARY))
    {
        debug_out.DisplayMsg(1, 1, kInitTitle, "Compress mode must with binary mode !");
        return FALSE;
    }
    // Append modes carry the write bits too, so they start with an empty buffer and blocks already
    // in the file are not loaded.
    if (HasBits(m_iMode, MODE_WRITE))
    {
        delete[] m_pBuf;
        m_ulBufSize = 1024;
        m_ulBufIdx = 0;
        m_pBuf = new unsigned char[m_ulBufSize];
        return TRUE;
    }
    if (!HasBits(m_iMode, MODE_READ))
        return TRUE;

    // Every size is checked against what the file holds before anything is allocated or inflated.
    unsigned char head[4];
    if (std::fread(head, 1, 4, m_pFile) != 4)
        return _FailCompressed("read src. buffer fail !");
    uint32_t ulSrcSize = GUtGetLE32(head);
    if (ulSrcSize >= MAX_COMPRESSED_SIZE)
        return _FailCompressed("data too huge!! perhaps the data is wrong !!");
    // The position is now just after the size field, so the rest must hold the zlib stream and the
    // 4-byte plain size: a recorded size of 100 needs at least 104 bytes. A negative result means
    // the amount is unknown, and the fread counts below then catch a short file.
    int64_t iLeft = Pf::GetStreamBytesLeft(m_pFile);
    if (ulSrcSize == 0 || (iLeft >= 0 && iLeft < static_cast<int64_t>(ulSrcSize) + 4))
        return _FailCompressed("read src. buffer fail !");
    std::vector<unsigned char> src(ulSrcSize);
    if (std::fread(src.data(), 1, ulSrcSize, m_pFile) != ulSrcSize || std::fread(head, 1, 4, m_pFile) != 4)
        return _FailCompressed("read src. buffer fail !");
    // head is reused: it now holds the plain size that follows the zlib stream.
    uint32_t ulDestSize = GUtGetLE32(head);
    // kMaxInflateRatio is 64-bit, so the product cannot overflow. A block of 100 compressed bytes
    // may claim at most 103200 plain bytes.
    if (ulDestSize > MAX_UNCOMPRESSED_SIZE || ulDestSize > ulSrcSize * kMaxInflateRatio)
        return _FailCompressed("data too huge!! perhaps the data is wrong !!");

    delete[] m_pBuf;
    // The 20 extra bytes are not counted in m_ulBufSize, so Read never hands them out. The buffer
    // becomes a member before inflating, which lets _FailCompressed free it.
    m_pBuf = new unsigned char[static_cast<size_t>(ulDestSize) + 20];
    m_ulBufSize = ulDestSize;
    m_ulBufIdx = 0;
    if (InflateKnownSize(m_pBuf, ulDestSize, src.data(), ulSrcSize))
        return TRUE;
    // uncompress takes the capacity in ulInflated and replaces it with the real length. Content
    // longer than recorded fails in the call itself; shorter content passes it and is caught by
    // the comparison after it.
    uLongf ulInflated = ulDestSize;
    if (uncompress(m_pBuf, &ulInflated, src.data(), ulSrcSize) != Z_OK)
        return _FailCompressed("Uncompress Data fail !");
    if (ulInflated != ulDestSize)
        return _FailCompressed("Uncompress Data inconsistant !!");
    return TRUE;
}

BOOL GUtFile::_CompressData(BOOL bFinal)
{
    _SetMutex lock(m_pMutex);
    // Nothing collected means no block is written, and that is a success, so repeated calls add
    // nothing to the file.
    if (!HasBits(m_iMode, MODE_WRITE) || !(m_iMode & MODE_COMPRESS) || m_ulBufIdx == 0 || !m_pFile)
        return TRUE;
    // Room for data that does not shrink: a tenth more plus 20 bytes, so 1000 plain bytes get
    // 1120. compress2 takes this capacity and changes ulOutSize to the length it produced. If it
    // fails, the collected bytes stay in the buffer.
    uLongf ulOutSize = static_cast<uLongf>(static_cast<float>(m_ulBufIdx) * 1.1f) + 20;
    std::vector<Bytef> out(ulOutSize);
    if (compress2(out.data(), &ulOutSize, m_pBuf, m_ulBufIdx, m_iLevel) != Z_OK)
    {
        debug_out.DisplayMsg(1, 1, "GUtFile::_CompressData() error !", "Compress Data fail !");
        return FALSE;
    }
    unsigned char head[4];
    unsigned char tail[4];
    GUtPutLE32(head, static_cast<uint32_t>(ulOutSize));
    GUtPutLE32(tail, m_ulBufIdx);
    // The parts must go out in this order, which _InitCompressData reads back. The chain stops at
    // the first short write.
    bool bWritten = std::fwrite(head, 1, 4, m_pFile) == 4 &&
                    std::fwrite(out.data(), 1, ulOutSize, m_pFile) == ulOutSize &&
                    std::fwrite(tail, 1, 4, m_pFile) == 4;
    // The buffer is reset before the write result is looked at, so a block that failed to reach
    // the stream is not tried again.
    if (bFinal)
    {
        m_ulBufIdx = 0;
        m_ulBufSize = 0;
        delete[] m_pBuf;
        m_pBuf = nullptr;
    }
    else
    {
        m_ulBufIdx = 0;
        // A buffer that grew past 16384 bytes is exchanged for a small one, so one large block
        // does not hold its memory for the rest of the file's life.
        if (m_ulBufSize > 16384)
        {
            delete[] m_pBuf;
            m_ulBufSize = 1024;
            m_pBuf = new unsigned char[m_ulBufSize];
        }
    }
    // A block that did not reach the disk whole is a failure, not a success.
    if (!bWritten)
    {
        debug_out.DisplayMsg(1, 1, "GUtFile::_CompressData() error !", "Compress Data fail !");
        return FALSE;
    }
    return TRUE;
}

int64_t GUtFile::_BytesLeft()
{
    // Compressed content is counted in plain bytes not yet read from the buffer; the stream
    // position says nothing about it.
    if (m_iMode & MODE_COMPRESS)
        return m_pBuf ? static_cast<int64_t>(m_ulBufSize) - m_ulBufIdx : 0;
    return Pf::GetStreamBytesLeft(m_pFile);
}

bool GUtFile::_ReadToken(GUtString& sToken)
{
    _SetMutex lock(m_pMutex);
    sToken.Empty();
    if (!m_pFile)
        return false;
    // c is an int so that EOF stays distinct from a byte of value 255.
    int c = std::fgetc(m_pFile);
    while (c == ' ' || c == '\n' || c == '\r')
        c = std::fgetc(m_pFile);
    if (c == EOF)
        return false;
    std::string sText;
    while (c != EOF && !IsTokenEnd(c))
    {
        sText += static_cast<char>(c);
        // The character that ends a token is consumed with it: after "ab" is read from "ab cd",
        // the next character is 'c', not the blank.
        c = std::fgetc(m_pFile);
    }
    sToken = sText.c_str();
    return true;
}

// In text mode this takes the very next character, blanks included, unlike the operators that go
// through _ReadToken. At the end of the file c keeps its value.
GUtFile& GUtFile::operator>>(char& c)
{
    if (IsBinary())
    {
        Read(&c, 1);
        return *this;
    }
    if (IsEOF())
        return *this;
    _SetMutex lock(m_pMutex);
    int i = std::fgetc(m_pFile);
    if (i != EOF)
        c = static_cast<char>(i);
    return *this;
}

GUtFile& GUtFile::operator>>(unsigned char& c)
{
    // Starting from the caller's value means that a read that delivers nothing hands the same
    // value back.
    char cValue = static_cast<char>(c);
    *this >> cValue;
    c = static_cast<unsigned char>(cValue);
    return *this;
}

GUtFile& GUtFile::operator>>(bool& b)
{
    // In binary any non-zero byte is true. Text accepts TRUE and FALSE in any letter case, and
    // otherwise a number, which covers the "1" and "0" that the matching << writes.
    if (IsBinary())
    {
        unsigned char c;
        if (Read(&c, 1) == 1)
            b = c != 0;
        return *this;
    }
    if (IsEOF())
        return *this;
    GUtString sToken;
    _ReadToken(sToken);
    GUtString sUpper = sToken.ToUpper();
    if (sUpper == "TRUE")
        b = true;
    else if (sUpper == "FALSE")
        b = false;
    else
        b = sToken.ToInteger() != 0;
    return *this;
}

GUtFile& GUtFile::operator>>(int& i)
{
    if (IsBinary())
    {
        unsigned char bytes[4];
        // The variable changes only when all four bytes arrived; a short read leaves the caller's
        // value in place.
        if (Read(bytes, 4) == 4)
            i = static_cast<int>(GUtGetLE32(bytes));
        return *this;
    }
    if (IsEOF())
        return *this;
    GUtString sToken;
    _ReadToken(sToken);
    i = sToken.ToInteger();
    return *this;
}

GUtFile& GUtFile::operator>>(unsigned int& u)
{
    // The detour through int keeps all 32 bits in binary, and passing the old value in leaves u
    // unchanged when nothing is read.
    int i = static_cast<int>(u);
    *this >> i;
    u = static_cast<unsigned int>(i);
    return *this;
}

GUtFile& GUtFile::operator>>(float& f)
{
    if (IsBinary())
    {
        unsigned char bytes[4];
        if (Read(bytes, 4) == 4)
        {
            uint32_t u = GUtGetLE32(bytes);
            // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
            std::memcpy(&f, &u, 4);
        }
        return *this;
    }
    if (IsEOF())
        return *this;
    GUtString sToken;
    _ReadToken(sToken);
    f = sToken.ToFloat();
    return *this;
}

GUtFile& GUtFile::operator>>(GUtString& s)
{
    // Emptied first, so each early return below leaves an empty string, never the old text or a
    // part of the new one.
    s.Empty();
    if (!IsBinary())
    {
        if (!IsEOF())
            _ReadToken(s);
        return *this;
    }
    unsigned char bytes[4];
    if (Read(bytes, 4) != 4)
        return *this;
    uint32_t uLength = GUtGetLE32(bytes);
    if (uLength == 0)
        return *this;
    // A length past what the file still holds is refused before anything is allocated.
    int64_t iLeft = _BytesLeft();
    // The first limit keeps the length within an int. A negative iLeft means the remainder is
    // unknown; the second test is then skipped and the loop below finds a short file by reading.
    if (uLength > static_cast<uint32_t>(std::numeric_limits<int>::max() - 1) ||
        (iLeft >= 0 && uLength > iLeft))
    {
        debug_out.DisplayMsg(0, 1, kReadStringTitle, "string length %u past the end of file %s", uLength,
                             m_sFileName.c_str());
        return *this;
    }
    std::string sText;
    sText.reserve(uLength < kStringChunk ? uLength : kStringChunk);
    uint32_t uDone = 0;
    while (uDone < uLength)
    {
        // A length of 150000 is read as 65536, 65536 and 18928 bytes, and sText grows only as each
        // piece is due.
        uint32_t uPart = uLength - uDone < kStringChunk ? uLength - uDone : kStringChunk;
        size_t uOld = sText.size();
        sText.resize(uOld + uPart);
        if (Read(&sText[uOld], uPart) != static_cast<int>(uPart))
        {
            debug_out.DisplayMsg(0, 1, kReadStringTitle, "string of length %u cut short in file %s", uLength,
                                 m_sFileName.c_str());
            return *this;
        }
        uDone += uPart;
    }
    // Assigned through a plain character pointer, so a zero byte inside the stored text ends the
    // string there, although all its bytes have been read from the file.
    s = sText.c_str();
    return *this;
}

GUtFile& GUtFile::operator<<(char c)
{
    if (IsBinary())
    {
        Write(&c, 1);
        return *this;
    }
    _SetMutex lock(m_pMutex);
    if (m_pFile)
        std::fputc(static_cast<unsigned char>(c), m_pFile);
    return *this;
}

GUtFile& GUtFile::operator<<(unsigned char c)
{
    return *this << static_cast<char>(c);
}

GUtFile& GUtFile::operator<<(bool b)
{
    if (IsBinary())
    {
        unsigned char c = b ? 1 : 0;
        Write(&c, 1);
        return *this;
    }
    Write(b ? "1" : "0", 1);
    return *this;
}

// Text numbers are written without a separator. Writing 12 and then 34 gives "1234", which reads
// back as one number, so the caller has to write a blank between them.
GUtFile& GUtFile::operator<<(const int& i)
{
    if (IsBinary())
    {
        unsigned char bytes[4];
        GUtPutLE32(bytes, static_cast<uint32_t>(i));
        Write(bytes, 4);
        return *this;
    }
    GUtString sText(i);
    Write(sText.c_str(), static_cast<unsigned int>(sText.Length()));
    return *this;
}

GUtFile& GUtFile::operator<<(const unsigned int& u)
{
    // Text form is signed: values above 2147483647 come out negative.
    int i = static_cast<int>(u);
    return *this << i;
}

GUtFile& GUtFile::operator<<(const float& f)
{
    if (IsBinary())
    {
        uint32_t u;
        // Stores the bit pattern, so a binary float comes back exactly as it was written.
        std::memcpy(&u, &f, 4);
        unsigned char bytes[4];
        GUtPutLE32(bytes, u);
        Write(bytes, 4);
        return *this;
    }
    GUtString sText(f);
    Write(sText.c_str(), static_cast<unsigned int>(sText.Length()));
    return *this;
}

// A null pointer is written like an empty string. Binary files get a 4-byte length and then the
// characters without a terminating zero, the form that >> for GUtString expects; text files get
// the characters alone.
GUtFile& GUtFile::operator<<(const char* pText)
{
    size_t uLength = pText ? std::strlen(pText) : 0;
    if (IsBinary())
    {
        unsigned char bytes[4];
        GUtPutLE32(bytes, static_cast<uint32_t>(uLength));
        Write(bytes, 4);
    }
    if (uLength > 0)
        Write(pText, static_cast<unsigned int>(uLength));
    return *this;
}

GUtFile& GUtFile::operator<<(const GUtString& s)
{
    if (IsBinary())
    {
        unsigned char bytes[4];
        GUtPutLE32(bytes, static_cast<uint32_t>(s.Length()));
        Write(bytes, 4);
    }
    if (s.Length() > 0)
        Write(s.c_str(), static_cast<unsigned int>(s.Length()));
    return *this;
}

// ---------------------------------------------------------------------------------------------------------

GUtFileEx::GUtFileEx(const GUtString& sName, int iFlags) : m_sFileName(sName), m_iFd(-1), m_iFlags(iFlags)
{
    // An empty name opens nothing and leaves the descriptor at -1, the value that marks a closed
    // file throughout the class.
    if (!m_sFileName.IsEmpty())
        m_iFd = Pf::OpenDescriptor(m_sFileName.c_str(), m_iFlags, 0);
}

GUtFileEx::~GUtFileEx()
{
    Close();
}

void GUtFileEx::Close()
{
    if (m_iFd != -1)
        Pf::CloseDescriptor(m_iFd);
    // Resetting to -1 makes a second Close, such as the one in the destructor, do nothing.
    m_iFd = -1;
}

int GUtFileEx::FileSize(const GUtString& sName)
{
    int64_t iSize = Pf::GetFileSize(sName.c_str());
    if (iSize < 0)
    {
        gut_out << "GUtFileEx::FileSize() error ! : Get filesize error\n";
        return -1;
    }
    return iSize > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(iSize);
}

namespace
{
// Fetches the descriptor's status and returns the one field that pField selects, so the four
// getters share the error handling. Only the low 32 bits are kept: a time of 2147483648 comes back
// as -2147483648, and SetFileTime turns it into 2147483648 again through the same unsigned cast.
int StatusField(int iFd, int64_t Pf::FileStatus::*pField)
{
    Pf::FileStatus status;
    if (iFd == -1 || !Pf::GetDescriptorStatus(iFd, status))
    {
        gut_out << "GUtFileEx: Retrive file state error !\n";
        return -1;
    }
    return static_cast<int>(static_cast<uint32_t>(status.*pField));
}
} // namespace

int GUtFileEx::GetFileSize()
{
    return StatusField(m_iFd, &Pf::FileStatus::iSize);
}

int GUtFileEx::GetCreateTime()
{
    return StatusField(m_iFd, &Pf::FileStatus::iCreateTime);
}

int GUtFileEx::GetAccessTime()
{
    return StatusField(m_iFd, &Pf::FileStatus::iAccessTime);
}

int GUtFileEx::GetModifyTime()
{
    return StatusField(m_iFd, &Pf::FileStatus::iModifyTime);
}

void GUtFileEx::SetFileTime(int iTime)
{
    // The time is the low 32 bits that the getters return.
    if (m_iFd == -1 || !Pf::SetDescriptorTime(m_iFd, static_cast<int64_t>(static_cast<uint32_t>(iTime))))
        gut_out << "GUtFileEx: Modify file time error !\n";
}

// FALSE covers both the end of the file and a failed read; Read returns the count for callers that
// need to tell them apart.
BOOL GUtFileEx::ReadChar(char* pChar)
{
    return Pf::ReadDescriptor(m_iFd, pChar, 1) == 1;
}

int GUtFileEx::Read(void* pBuffer, int iSize)
{
    return Pf::ReadDescriptor(m_iFd, pBuffer, iSize);
}

int GUtFileEx::Write(const void* pData, int iSize)
{
    return Pf::WriteDescriptor(m_iFd, pData, iSize);
}

// iFlags is used to open both files, so it has to allow reading. Both descriptors are closed by
// the destructors on each return.
BOOL GUtFileCompare(const GUtString& sFirst, const GUtString& sSecond, int iFlags)
{
    GUtFileEx first(sFirst, iFlags);
    GUtFileEx second(sSecond, iFlags);
    char bufFirst[1024];
    char bufSecond[1024];
    for (;;)
    {
        // Files of 1500 and 1400 bytes match in count on the first round with 1024 each, then give
        // 476 and 376, which ends the comparison with FALSE.
        int n1 = first.Read(bufFirst, sizeof(bufFirst));
        int n2 = second.Read(bufSecond, sizeof(bufSecond));
        // A file that cannot be read never compares equal.
        if (n1 < 0 || n2 < 0 || n1 != n2)
            return FALSE;
        // The counts are equal here, so zero means both files ended together with all earlier
        // blocks the same; two empty files compare equal.
        if (n1 == 0)
            return TRUE;
        if (std::memcmp(bufFirst, bufSecond, static_cast<size_t>(n1)) != 0)
            return FALSE;
    }
}
