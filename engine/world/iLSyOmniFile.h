#pragma once
// The game world's packed data archives ("TADH" tables of directories by depth and of files, each sorted
// by name): the synchronous reader streams one entry at a time; the asynchronous one fetches an entry in
// whole 2048-byte sectors through the platform's background reads, whose completions run inside the
// loaders' polls. Every table index, name and stored range is checked when the archive is opened; an
// archive that does not hold together is refused with a log line. The entry operations are virtual so
// that a search can be run against an archive kept in memory.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The completion callback of every background load: the caller's pointer, run on the main thread.
using fileIOCompletion = void (*)(void* pUserData);

// The archive's tables as read and checked.
struct KxOmniDirectory
{
    struct Level
    {
        uint32_t uCount = 0, uFirst = 0;
    };
    struct Directory
    {
        char szName[68] = {};
        uint32_t uFileCount = 0, uFirstFile = 0;
    };
    struct File
    {
        char szName[68] = {};
        uint32_t uOffset = 0, uSize = 0, uStoredSize = 0, uKind = 0;
    };
    std::vector<Level> levels;
    std::vector<Directory> directories;
    std::vector<File> files;

    // The header and the table block from the start of an archive of iFileSize bytes; false (a log line,
    // the tables empty) when anything does not fit.
    bool Read(FILE* pStream, int64_t iFileSize, const char* pPath);
    void Clear();
    // The file record index of the name, or -1. Names longer than 67 characters are not looked up.
    int Find(const char* pName) const;
};

class iLSyOmniFile
{
  public:
    static constexpr int kNameSize = 68;
    iLSyOmniFile() = default;
    virtual ~iLSyOmniFile();
    iLSyOmniFile(const iLSyOmniFile&) = delete;
    iLSyOmniFile& operator=(const iLSyOmniFile&) = delete;

    // Opens the archive (a previous one of this object is closed first): 1, or 0 when the path does not
    // open or its header or tables are refused.
    int Open(const char* pPath);
    int Close();
    // 1 with the file record's index in *pIndex (may be null), or 0.
    int FindEntry(const char* pName, int* pIndex = nullptr) const;
    // Closes the current entry, then makes the entry of pPath current at its start: 1, or 0 (no entry
    // open afterwards) when the archive does not hold it or holds it in a form that cannot be read.
    virtual int OpenFile(const char* pPath);
    // Closes the current entry; harmless when none is open. Always 1.
    virtual int CloseFile();
    // The current entry's size, -1 when none is open.
    virtual int GetFileSize();
    // Up to iSize bytes from the current position (fewer at the entry's end; 0 with no entry open).
    virtual int ReadFile(void* pBuffer, int iSize);
    // One text line of the entry (a tab stored as a blank, a backslash joins the next line, the line
    // break not stored): its length, 0 for an empty line, -1 at the entry's end or with no entry open.
    int ReadLine(std::string& sLine);
    // Origin 0 from the entry's start, 1 forward from the position, 2 back from the end; clamped to the
    // entry. 0 for another origin; 1 (nothing done) with no entry open.
    int Seek(int iOffset, int iOrigin);
    // The path the archive was opened with, cut to 63 characters.
    const char* GetName() const { return m_szPath; }
    int IsOpen() const { return m_pStream != nullptr; }

  private:
    FILE* m_pStream = nullptr;
    KxOmniDirectory m_Tables;
    int m_iCurrent = -1;
    int64_t m_iEntryStart = 0;
    int64_t m_iPosition = 0;
    int64_t m_iEntrySize = 0;
    int m_bEntryOpen = 0;
    char m_szPath[64] = {};
};

class iLSyBatchOmniFile
{
  public:
    static constexpr uint32_t kSectorSize = 2048;
    iLSyBatchOmniFile();
    virtual ~iLSyBatchOmniFile();
    iLSyBatchOmniFile(const iLSyBatchOmniFile&) = delete;
    iLSyBatchOmniFile& operator=(const iLSyBatchOmniFile&) = delete;

    int Open(const char* pPath);
    int Close();
    int FindEntry(const char* pName, int* pIndex = nullptr) const;
    // 1 when the archive's directory holds pPath; nothing is opened.
    virtual int HasFile(const char* pPath);
    // Closes the current entry and queues the read of the whole sectors that cover the named entry: 1
    // once queued (the entry then counts as open), 0 when it is not held, cannot be read or cannot be
    // queued. The callback runs with the user data when the read has completed, a failed read too; the
    // entry's bytes are valid only from then on, and a failed read leaves the entry empty with
    // ReadFailed set.
    int OpenFileAsync(const char* pName, void* pUserData, fileIOCompletion pCallback);
    int CloseFile();
    int GetFileSize();
    int ReadFile(void* pBuffer, int iSize);
    int Seek(int iOffset, int iOrigin);
    // 1 when the current entry's read completed with an error.
    int ReadFailed() const;
    const char* GetName() const { return m_szPath; }
    int IsOpen() const { return m_iFd >= 0; }
    // Whether the archive object still exists: a completion that outlives the archive it came from
    // (closed by its world meanwhile) must not touch it.
    static bool IsLive(const iLSyBatchOmniFile* pArchive);

  private:
    // What a queued read fills; shared with its completion, so closing the entry (or the archive)
    // before the read completes leaves nothing dangling.
    struct Entry
    {
        std::vector<unsigned char> bytes;
        int bFailed = 0;
    };

    int m_iFd = -1;
    KxOmniDirectory m_Tables;
    int m_iCurrent = -1;
    std::shared_ptr<Entry> m_pEntry;
    int64_t m_iPosition = 0;
    int64_t m_iEntrySize = 0;
    int m_bEntryOpen = 0;
    char m_szPath[64] = {};
};
