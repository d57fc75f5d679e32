#pragma once
// The file object of the base library: a standard stream with open-mode flags, a per-file lock, typed
// operators that read and write raw binary values or blank-separated text, and optional whole-file zlib
// compression of the content. Beside it the descriptor file GUtFileEx and GUtFileCompare.
#include "KLib/Utility/GUtFileFinder.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <cstdio>

class GUtMutexBase;

// Scoped lock of a file's recursive mutex.
class _SetMutex
{
public:
    explicit _SetMutex(GUtMutexBase* pMutex);
    virtual ~_SetMutex();
    _SetMutex(const _SetMutex&) = delete;
    _SetMutex& operator=(const _SetMutex&) = delete;

private:
    GUtMutexBase* m_pMutex;
};

class GUtFile
{
public:
    // The values nest: a write mode also carries the read bit, append carries both.
    static const int MODE_TEXT = 1;
    static const int MODE_BINARY = 2;
    static const int MODE_READ = 4;
    static const int MODE_WRITE = 12;
    static const int MODE_APPEND = 28;
    // The content is zlib blocks: 4-byte compressed size, the zlib stream, 4-byte plain size.
    static const int MODE_COMPRESS = 32;

    // Compressed sizes at or above this are refused.
    static const uint32_t MAX_COMPRESSED_SIZE = 10000000;
    // Inflated content is refused above this size, or above what zlib can expand the block to.
    static const uint32_t MAX_UNCOMPRESSED_SIZE = 256u * 1024u * 1024u;

    GUtFile(const GUtString& sName, int iMode, int iLevel = -1);
    // Wraps a stream the caller opened; it is closed on destruction only when bOwn is TRUE.
    GUtFile(FILE* pFile, int iMode, BOOL bOwn, int iLevel = -1);
    virtual ~GUtFile();
    GUtFile(const GUtFile&) = delete;
    GUtFile& operator=(const GUtFile&) = delete;

    // Every binary operator goes through these two.
    virtual int Read(void* pBuffer, unsigned int uSize);
    virtual int Write(const void* pData, unsigned int uSize);

    BOOL Flush();
    // Ends a written file that owns its stream: the last compressed block, flush, sync to disk, close.
    // FALSE when any write since the open failed or one of these steps did; the file is closed either way.
    BOOL Finish();
    BOOL SetCompress(BOOL bOn);
    BOOL SeekFromBegin(LONG lOffset);
    BOOL SeekFromCurrent(LONG lOffset);
    BOOL SeekFromEnd(LONG lOffset);
    BOOL IsOpen() const { return m_pFile != nullptr; }
    BOOL IsEOF() const;
    BOOL IsBinary() const { return (m_iMode & MODE_BINARY) != 0; }
    int FileSize() const;
    // Writes the formatted text as one zero-terminated string through <<; any length.
    void Printf(const char* pFormat, ...) __attribute__((format(printf, 2, 3)));

    const GUtString& GetFileName() const { return m_sFileName; }
    int GetMode() const { return m_iMode; }

    GUtFile& operator>>(char& c);
    GUtFile& operator>>(unsigned char& c);
    GUtFile& operator>>(bool& b);
    GUtFile& operator>>(int& i);
    GUtFile& operator>>(unsigned int& u);
    GUtFile& operator>>(float& f);
    GUtFile& operator>>(GUtString& s);

    GUtFile& operator<<(char c);
    GUtFile& operator<<(unsigned char c);
    GUtFile& operator<<(bool b);
    GUtFile& operator<<(const int& i);
    GUtFile& operator<<(const unsigned int& u);
    GUtFile& operator<<(const float& f);
    GUtFile& operator<<(const char* pText);
    GUtFile& operator<<(const GUtString& s);

protected:
    void Close(BOOL bFlush);
    BOOL _InitCompressData();
    BOOL _CompressData(BOOL bFinal);
    BOOL _Seek(LONG lOffset, int iOrigin);
    // The next blank-separated token of a text stream; false at the end with nothing read.
    bool _ReadToken(GUtString& sToken);
    // Bytes a binary read can still deliver; -1 when unknown.
    int64_t _BytesLeft();
    // Refuses compressed content: logs the text, drops any buffer.
    BOOL _FailCompressed(const char* pText);

    GUtString m_sFileName;
    FILE* m_pFile;
    BOOL m_bOwn;
    int m_iMode;
    uint32_t m_ulBufIdx;
    uint32_t m_ulBufSize;
    int m_iLevel;
    unsigned char* m_pBuf;
    GUtMutexBase* m_pMutex;
    // Set by a write that did not take all its bytes.
    BOOL m_bWriteFailed = FALSE;
};

// A file on a low-level descriptor. Flags are Pf::kO_* (the runtime's _O_ values).
class GUtFileEx
{
public:
    GUtFileEx(const GUtString& sName, int iFlags);
    ~GUtFileEx();
    GUtFileEx(const GUtFileEx&) = delete;
    GUtFileEx& operator=(const GUtFileEx&) = delete;

    void Close();
    BOOL IsOpen() const { return m_iFd != -1; }
    static int FileSize(const GUtString& sName);
    int GetFileSize();
    int GetCreateTime();
    int GetAccessTime();
    int GetModifyTime();
    // Sets both the access and the modification time.
    void SetFileTime(int iTime);
    BOOL ReadChar(char* pChar);
    int Read(void* pBuffer, int iSize);
    int Write(const void* pData, int iSize);

    // Folder removal (paths and folders).
    static BOOL _DeleteDir(const char* pFolder, BOOL bQuiet, BOOL bRenameFallback);
    static BOOL DeleteDir(const char* pFolder, BOOL bDeleteFiles, BOOL bDeleteSubFolders, BOOL bQuiet,
                          BOOL bRenameFallback);

private:
    GUtString m_sFileName;
    int m_iFd;
    int m_iFlags;
};

// TRUE when both files hold the same bytes.
BOOL GUtFileCompare(const GUtString& sFirst, const GUtString& sSecond, int iFlags);
