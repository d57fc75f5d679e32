/*
 * Reads packed archives: KxOmniDirectory loads and checks the tables once, and both readers then
 * look names up in them and serve bytes from one current entry at a time. iLSyOmniFile keeps a
 * stream open and reads from it on demand. iLSyBatchOmniFile queues one read for the whole entry
 * and copies from memory after its completion has run. Open must succeed before an entry can be
 * opened, and opening an entry, closing the archive or reopening it drops the current entry.
 * Lookups index the tables without further checks and so rely on those made in Read.
 */
#include "engine/world/iLSyOmniFile.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfAsyncRead.h"
#include "Platform/PfFile.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
// Read as a little-endian number, so the bytes in the file are 54 41 44 48, the letters T, A, D, H
// in that order.
constexpr uint32_t kTableMagic = 0x48444154; // "TADH"
constexpr int kHeaderSize = 24;
constexpr int kTableHeadSize = 20;
constexpr int kLevelSize = 8;
// A 68-byte name and two 32-bit numbers make 76 bytes; a file record has four numbers after its
// name and so takes 84.
constexpr int kDirectorySize = 76;
constexpr int kFileSize = 84;
// One less than the name field, which must also hold the terminator.
constexpr int kMaxNameLength = 67;

uint32_t U32(const unsigned char* p)
{
    // Built byte by byte, so neither the alignment of p nor the byte order of the machine matters.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t U16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool Refuse(const char* pPath, const char* pWhat)
{
    debug_out.DisplayMsg(1, "ERROR", "packed file %s refused: %s", pPath ? pPath : "", pWhat);
    // The constant false lets a caller log and fail in a single return statement.
    return false;
}

bool ReadAt(FILE* pStream, int64_t iOffset, void* pBuffer, size_t uSize)
{
    return std::fseek(pStream, static_cast<long>(iOffset), SEEK_SET) == 0 &&
           std::fread(pBuffer, 1, uSize, pStream) == uSize;
}

// Copies a 68-byte name field; false when it holds no terminator.
bool TakeName(char* pOut, const unsigned char* pField)
{
    std::memcpy(pOut, pField, iLSyOmniFile::kNameSize);
    return std::memchr(pOut, 0, iLSyOmniFile::kNameSize) != nullptr;
}

// Byte order up to the terminator, a shorter name before a longer one beginning with it.
int CompareName(const char* pRecord, const std::string& sName)
{
    // Compared as unsigned bytes, so values from 0x80 up sort after ASCII whatever the sign of
    // char. For "a" against "ab" the terminator meets 'b' at index 1 and the result is -1. The
    // archive's sort order must match this, or Search misses names.
    const auto* a = reinterpret_cast<const unsigned char*>(pRecord);
    const auto* b = reinterpret_cast<const unsigned char*>(sName.c_str());
    for (int i = 0; i < iLSyOmniFile::kNameSize; ++i)
    {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
        if (!a[i])
            return 0;
    }
    return 0;
}

// The record of [first, first + count) named sName: the archive's own search, on checked ranges.
template <typename Record>
int64_t Search(const std::vector<Record>& records, uint32_t uFirst, uint32_t uCount, const std::string& sName)
{
    // 64-bit bounds keep first plus count from wrapping. The upper bound starts one past the last
    // record, so the range test in the loop is needed: with first 4 and count 3, a name after all
    // records moves iLow to 7, iMiddle becomes 7 and the search ends with -1. An empty range ends
    // the same way at once.
    const int64_t iFirst = uFirst, iEnd = int64_t(uFirst) + uCount;
    int64_t iLow = iFirst, iHigh = iEnd;
    while (iLow <= iHigh)
    {
        const int64_t iMiddle = (iLow + iHigh) / 2;
        if (iMiddle >= iEnd || iMiddle < iFirst)
            return -1;
        const int iOrder = CompareName(records[static_cast<size_t>(iMiddle)].szName, sName);
        if (iOrder == 0)
            return iMiddle;
        if (iOrder > 0)
            iHigh = iMiddle - 1;
        else
            iLow = iMiddle + 1;
    }
    return -1;
}

void CopyPath(char* pOut, const char* pPath)
{
    // strncpy writes no terminator when the path has 63 or more characters, hence the explicit one
    // below.
    std::strncpy(pOut, pPath ? pPath : "", 63);
    pOut[63] = '\0';
}

// The clamped position of Seek; false for an unknown origin.
bool SeekTo(int64_t& iPosition, int64_t iSize, int iOffset, int iOrigin)
{
    // A negative offset counts as 0, so origin 1 cannot move backwards. In an entry of 100 bytes,
    // origin 2 with offset 30 gives position 70, and with offset 130 it gives 0.
    const int64_t iStep = std::max<int64_t>(iOffset, 0);
    switch (iOrigin)
    {
    case 0:
        iPosition = std::min(iStep, iSize);
        return true;
    case 1:
        iPosition = std::min(iPosition + iStep, iSize);
        return true;
    case 2:
        iPosition = std::max<int64_t>(iSize - iStep, 0);
        return true;
    default:
        return false;
    }
}
} // namespace

void KxOmniDirectory::Clear()
{
    levels.clear();
    directories.clear();
    files.clear();
}

bool KxOmniDirectory::Read(FILE* pStream, int64_t iFileSize, const char* pPath)
{
    // Emptied before the first check, so the early refusals below can return without clearing; the
    // later ones clear the partly filled tables themselves.
    Clear();
    unsigned char header[kHeaderSize];
    if (iFileSize < kHeaderSize || !ReadAt(pStream, 0, header, sizeof header))
        return Refuse(pPath, "no header");
    if (U16(header + 4) != 0 || U16(header + 6) != 1)
        return Refuse(pPath, "header values");
    const int64_t iTable = U32(header + 8);
    unsigned char head[kTableHeadSize];
    if (iTable < kHeaderSize || iTable + kTableHeadSize > iFileSize || !ReadAt(pStream, iTable, head, sizeof head))
        return Refuse(pPath, "table offset");
    if (U32(head) != kTableMagic)
        return Refuse(pPath, "table magic");
    const uint32_t uLevels = U32(head + 8), uDirectories = U32(head + 12), uFiles = U32(head + 16);
    // Summed in 64 bits, where the largest 32-bit counts cannot overflow. For 2 levels, 3
    // directories and 5 files it is 16 + 228 + 420 = 664 bytes.
    const int64_t iTableBytes =
        int64_t(uLevels) * kLevelSize + int64_t(uDirectories) * kDirectorySize + int64_t(uFiles) * kFileSize;
    // Tested before the buffer is allocated, so wrong counts cannot ask for more memory than the
    // file has bytes.
    if (iTable + kTableHeadSize + iTableBytes > iFileSize)
        return Refuse(pPath, "table counts");
    std::vector<unsigned char> block(static_cast<size_t>(iTableBytes));
    if (iTableBytes && !ReadAt(pStream, iTable + kTableHeadSize, block.data(), block.size()))
        return Refuse(pPath, "table block");
    // One pointer runs through levels, directories and files in the order they are stored; each
    // loop must advance it by its full record size, or all later records are misread.
    const unsigned char* p = block.data();
    levels.resize(uLevels);
    for (Level& level : levels)
    {
        level.uCount = U32(p);
        level.uFirst = U32(p + 4);
        p += kLevelSize;
        // Find passes this range to Search, which indexes the directories with no bounds check of
        // its own. A range that ends exactly at the count is valid.
        if (int64_t(level.uFirst) + level.uCount > uDirectories)
        {
            Clear();
            return Refuse(pPath, "level range");
        }
    }
    directories.resize(uDirectories);
    for (Directory& directory : directories)
    {
        const bool bNamed = TakeName(directory.szName, p);
        directory.uFileCount = U32(p + 68);
        directory.uFirstFile = U32(p + 72);
        p += kDirectorySize;
        // The terminator keeps later string use inside the field, and the range test does for file
        // records what the level test does for directories.
        if (!bNamed || int64_t(directory.uFirstFile) + directory.uFileCount > uFiles)
        {
            Clear();
            return Refuse(pPath, bNamed ? "directory file range" : "unterminated directory name");
        }
    }
    files.resize(uFiles);
    for (File& file : files)
    {
        const bool bNamed = TakeName(file.szName, p);
        file.uOffset = U32(p + 68);
        file.uSize = U32(p + 72);
        file.uStoredSize = U32(p + 76);
        file.uKind = U32(p + 80);
        p += kFileSize;
        // Checked with uStoredSize because that is the length both readers use for an entry.
        if (!bNamed || int64_t(file.uOffset) + file.uStoredSize > iFileSize)
        {
            Clear();
            return Refuse(pPath, bNamed ? "entry outside the file" : "unterminated file name");
        }
    }
    return true;
}

int KxOmniDirectory::Find(const char* pName) const
{
    if (!pName || std::strlen(pName) > kMaxNameLength || directories.empty())
        return -1;
    const std::string sName(pName);
    // Directory 0 serves as the root: a name without a slash is searched among its files. The
    // empty test above guards this access.
    uint32_t uFirst = directories[0].uFirstFile, uCount = directories[0].uFileCount;
    size_t uDepth = 0, uStart = 0;
    // For "a/b/c.txt", "a" is searched in levels[0] and "b" in levels[1]; each match replaces the
    // file range, so "c.txt" is finally searched among the files of "b". A doubled slash uses up
    // no level.
    for (size_t uSlash; (uSlash = sName.find('/', uStart)) != std::string::npos; uStart = uSlash + 1)
    {
        if (uSlash == uStart)
            continue; // an empty component stays at its depth
        if (uDepth >= levels.size())
            return -1;
        const Level& level = levels[uDepth++];
        const int64_t iDirectory = Search(directories, level.uFirst, level.uCount, sName.substr(uStart, uSlash - uStart));
        if (iDirectory < 0)
            return -1;
        uFirst = directories[static_cast<size_t>(iDirectory)].uFirstFile;
        uCount = directories[static_cast<size_t>(iDirectory)].uFileCount;
    }
    return static_cast<int>(Search(files, uFirst, uCount, sName.substr(uStart)));
}

// ---- synchronous reader

iLSyOmniFile::~iLSyOmniFile()
{
    // Close calls the virtual CloseFile, but during destruction this class's own version runs, not
    // an override in a derived class.
    Close();
}

int iLSyOmniFile::Open(const char* pPath)
{
    if (!pPath)
        return 0;
    Close();
    CopyPath(m_szPath, pPath);
    FILE* pStream = Pf::OpenStream(pPath, "rb");
    if (!pStream)
        return 0;
    Pf::FileStatus status;
    // The member stream is set only after both steps succeed, so IsOpen stays 0 after a refusal
    // and the local stream has to be closed here.
    if (!Pf::GetStreamStatus(pStream, status) || !m_Tables.Read(pStream, status.iSize, m_szPath))
    {
        std::fclose(pStream);
        return 0;
    }
    m_pStream = pStream;
    return 1;
}

int iLSyOmniFile::Close()
{
    CloseFile();
    if (m_pStream)
        std::fclose(m_pStream);
    m_pStream = nullptr;
    m_Tables.Clear();
    return 1;
}

int iLSyOmniFile::FindEntry(const char* pName, int* pIndex) const
{
    // The index is written on a miss too, as -1.
    const int i = m_Tables.Find(pName);
    if (pIndex)
        *pIndex = i;
    return i >= 0 ? 1 : 0;
}

int iLSyOmniFile::OpenFile(const char* pPath)
{
    // Done before any check, so a failed open cannot leave the previous entry readable under the
    // new name.
    CloseFile();
    int i = -1;
    if (!m_pStream || !FindEntry(pPath, &i))
        return 0;
    const KxOmniDirectory::File& file = m_Tables.files[static_cast<size_t>(i)];
    // Bytes are handed out exactly as stored, so only kind 0 is accepted; the others are logged
    // and refused.
    if (file.uKind != 0)
    {
        debug_out.DisplayMsg(1, "ERROR", "packed file %s: entry %s has storage kind %u", m_szPath, pPath,
                             file.uKind);
        return 0;
    }
    if (std::fseek(m_pStream, static_cast<long>(file.uOffset), SEEK_SET) != 0)
        return 0;
    m_iCurrent = i;
    m_iEntryStart = file.uOffset;
    m_iPosition = 0;
    m_iEntrySize = file.uStoredSize;
    m_bEntryOpen = 1;
    return 1;
}

int iLSyOmniFile::CloseFile()
{
    m_iCurrent = -1;
    m_iEntryStart = m_iPosition = m_iEntrySize = 0;
    m_bEntryOpen = 0;
    return 1;
}

int iLSyOmniFile::GetFileSize()
{
    return m_bEntryOpen ? static_cast<int>(m_iEntrySize) : -1;
}

int iLSyOmniFile::ReadFile(void* pBuffer, int iSize)
{
    if (!m_bEntryOpen || !pBuffer || iSize <= 0)
        return 0;
    // Cut to what is left of the entry: at position 90 of 100, a request for 50 bytes becomes 10.
    // This keeps a read from running into the data that follows in the archive.
    const int64_t iWant = std::min<int64_t>(iSize, m_iEntrySize - m_iPosition);
    // Seeks on every read, so the result depends on m_iPosition alone and Seek needs only to
    // change that number.
    if (iWant <= 0 || std::fseek(m_pStream, static_cast<long>(m_iEntryStart + m_iPosition), SEEK_SET) != 0)
        return 0;
    const size_t uRead = std::fread(pBuffer, 1, static_cast<size_t>(iWant), m_pStream);
    // Advances by the bytes really read, so after a short read the position still matches the data
    // delivered.
    m_iPosition += static_cast<int64_t>(uRead);
    return static_cast<int>(uRead);
}

int iLSyOmniFile::ReadLine(std::string& sLine)
{
    sLine.clear();
    if (!m_bEntryOpen || m_iPosition >= m_iEntrySize)
        return -1;
    // Set by a backslash, which is itself dropped, and held until the next line break, which is
    // then swallowed. "ab\", a line break, "cd" and a line break give "abcd" and the result 4.
    bool bJoin = false;
    unsigned char c = 0;
    while (ReadFile(&c, 1) == 1)
    {
        if (c == '\n')
        {
            if (!bJoin)
                return static_cast<int>(sLine.size());
            bJoin = false;
            continue;
        }
        if (c == '\\')
        {
            bJoin = true;
            continue;
        }
        sLine.push_back(c == '\t' ? ' ' : static_cast<char>(c));
    }
    // Reached when the data ends without a closing line break; what was gathered still counts as a
    // line.
    return static_cast<int>(sLine.size());
}

int iLSyOmniFile::Seek(int iOffset, int iOrigin)
{
    if (!m_bEntryOpen)
        return 1;
    return SeekTo(m_iPosition, m_iEntrySize, iOffset, iOrigin) ? 1 : 0;
}

// ---- asynchronous reader

namespace
{
std::set<const iLSyBatchOmniFile*>& LiveBatchArchives()
{
    // Built on first use, so an archive constructed during static initialization finds the set
    // ready.
    static std::set<const iLSyBatchOmniFile*> s_Live;
    return s_Live;
}
} // namespace

iLSyBatchOmniFile::iLSyBatchOmniFile()
{
    LiveBatchArchives().insert(this);
}

iLSyBatchOmniFile::~iLSyBatchOmniFile()
{
    Close();
    LiveBatchArchives().erase(this);
}

bool iLSyBatchOmniFile::IsLive(const iLSyBatchOmniFile* pArchive)
{
    // Only the address is compared and nothing is read through it, so a pointer to a deleted
    // archive may be passed.
    return pArchive && LiveBatchArchives().count(pArchive) != 0;
}

int iLSyBatchOmniFile::Open(const char* pPath)
{
    if (!pPath)
        return 0;
    Close();
    CopyPath(m_szPath, pPath);
    FILE* pStream = Pf::OpenStream(pPath, "rb");
    if (!pStream)
        return 0;
    Pf::FileStatus status;
    const bool bRead = Pf::GetStreamStatus(pStream, status) && m_Tables.Read(pStream, status.iSize, m_szPath);
    // The stream serves only to read the tables; entry data comes through the descriptor opened
    // below.
    std::fclose(pStream);
    if (!bRead)
        return 0;
    m_iFd = Pf::OpenDescriptor(pPath, Pf::kO_RDONLY | Pf::kO_BINARY, 0);
    if (m_iFd < 0)
    {
        // Without this, FindEntry would still find names in an archive that is not open.
        m_Tables.Clear();
        return 0;
    }
    return 1;
}

int iLSyBatchOmniFile::Close()
{
    CloseFile();
    if (m_iFd >= 0)
        Pf::CloseDescriptor(m_iFd);
    m_iFd = -1;
    m_Tables.Clear();
    return 1;
}

int iLSyBatchOmniFile::FindEntry(const char* pName, int* pIndex) const
{
    const int i = m_Tables.Find(pName);
    if (pIndex)
        *pIndex = i;
    return i >= 0 ? 1 : 0;
}

int iLSyBatchOmniFile::HasFile(const char* pPath)
{
    return m_iFd >= 0 ? FindEntry(pPath) : 0;
}

int iLSyBatchOmniFile::OpenFileAsync(const char* pName, void* pUserData, fileIOCompletion pCallback)
{
    CloseFile();
    int i = -1;
    if (m_iFd < 0 || !FindEntry(pName, &i))
        return 0;
    const KxOmniDirectory::File& file = m_Tables.files[static_cast<size_t>(i)];
    if (file.uKind != 0)
    {
        debug_out.DisplayMsg(1, "ERROR", "packed file %s: entry %s has storage kind %u", m_szPath, pName,
                             file.uKind);
        return 0;
    }
    // The whole sectors that cover the entry; an empty entry at a sector boundary reads nothing.
    const uint64_t uLead = file.uOffset % kSectorSize;
    // For offset 5000 and stored size 3000 the lead is 904, the covered length 3904 and the
    // rounded length 4096. The read starts at 5000 - 904 = 4096, and the entry lies 904 bytes into
    // the buffer.
    const uint64_t uCovered = uint64_t(file.uStoredSize) + uLead;
    const uint64_t uLength = (uCovered + kSectorSize - 1) / kSectorSize * kSectorSize;
    auto pEntry = std::make_shared<Entry>();
    // Sized and zeroed now but filled only by the completion, so a ReadFile before that would
    // return zeros.
    pEntry->bytes.assign(file.uStoredSize, 0);
    // The background read writes through a raw pointer into this buffer; the completion's shared
    // copy keeps it alive even if the entry is closed or the archive deleted first.
    auto pSectors = std::make_shared<std::vector<unsigned char>>(static_cast<size_t>(uLength));
    const uint32_t uStored = file.uStoredSize;
    std::string sName = pName;
    std::string sPath = m_szPath;
    // Captures copies and shared pointers but not the archive, so it can run after the archive is
    // gone. The name and path are copied for the same reason.
    auto complete = [pEntry, pSectors, uLead, uStored, pUserData, pCallback, sName, sPath](int iError, uint32_t uBytes)
    {
        // A count short of the full sectors is accepted if it covers the entry, since the last
        // sector may reach past the end of the archive. In the example above, 3904 of 4096 bytes
        // are enough.
        if (iError || uBytes < uLead + uStored)
        {
            debug_out.DisplayMsg(1, "ERROR", "packed file %s: reading %s failed (error %d, %u bytes)", sPath.c_str(),
                                 sName.c_str(), iError, uBytes);
            pEntry->bytes.clear();
            pEntry->bFailed = 1;
        }
        else if (uStored)
            std::memcpy(pEntry->bytes.data(), pSectors->data() + uLead, uStored);
        pSectors->clear();
        pSectors->shrink_to_fit();
        // Runs last, when the bytes or the failure mark are already in place, so the callback can
        // read the result.
        if (pCallback)
            pCallback(pUserData);
    };
    if (!Pf::QueueAsyncRead(m_iFd, static_cast<int64_t>(file.uOffset - uLead), pSectors->data(),
                            static_cast<uint32_t>(uLength), complete))
        return 0;
    // The entry becomes current only once the read is queued; a refused queue call leaves none
    // open.
    m_iCurrent = i;
    m_pEntry = pEntry;
    m_iPosition = 0;
    m_iEntrySize = uStored;
    m_bEntryOpen = 1;
    return 1;
}

int iLSyBatchOmniFile::CloseFile()
{
    m_iCurrent = -1;
    m_pEntry.reset();
    m_iPosition = m_iEntrySize = 0;
    m_bEntryOpen = 0;
    return 1;
}

int iLSyBatchOmniFile::GetFileSize()
{
    if (!m_bEntryOpen)
        return -1;
    // A failed read gives 0, not -1, because the entry still counts as open. Until completion the
    // size is the one from the tables.
    return m_pEntry && m_pEntry->bFailed ? 0 : static_cast<int>(m_iEntrySize);
}

int iLSyBatchOmniFile::ReadFile(void* pBuffer, int iSize)
{
    if (!m_bEntryOpen || !m_pEntry || !pBuffer || iSize <= 0)
        return 0;
    const int64_t iHeld = static_cast<int64_t>(m_pEntry->bytes.size());
    // Limited by the bytes held as well: a failed read empties them while m_iEntrySize keeps its
    // value, so the result is then 0.
    const int64_t iWant = std::min<int64_t>(iSize, std::min(m_iEntrySize, iHeld) - m_iPosition);
    if (iWant <= 0)
        return 0;
    std::memcpy(pBuffer, m_pEntry->bytes.data() + m_iPosition, static_cast<size_t>(iWant));
    m_iPosition += iWant;
    return static_cast<int>(iWant);
}

int iLSyBatchOmniFile::Seek(int iOffset, int iOrigin)
{
    if (!m_bEntryOpen)
        return 1;
    // Moves only the position and so works while the read is still pending.
    return SeekTo(m_iPosition, m_iEntrySize, iOffset, iOrigin) ? 1 : 0;
}

int iLSyBatchOmniFile::ReadFailed() const
{
    // Also 0 while the read is pending or after the entry is closed, so it tells something only
    // between the callback and CloseFile.
    return m_bEntryOpen && m_pEntry && m_pEntry->bFailed ? 1 : 0;
}
