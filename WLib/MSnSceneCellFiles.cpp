// The numbered scene files of a space: block rooms (".brm"), rooms with their render geometry (".grm")
// and the collision geometry (".brg"). File 00 carries the totals and the per-file count; every file
// one chunk with the slice of the items it holds.
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCompressedBlock.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnSceneFileIO.h"
#include "WLib/MSnUniverse.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using namespace MSnSceneFile;

namespace
{
// Splits a space's cells and collision mesh over numbered files and puts them back together,
// checking every count before it is used. The savers run one loop: OpenSlice starts file k,
// SliceCount says how many items it takes, WriteBlock packs them and EndChunk fills in the length.
// The loaders mirror that loop, and file 00 must come first because it sets the totals and the
// per-file count from which later slices are worked out. Block rooms have to be loaded before the
// collision geometry, whose file loop ends by m_iNumBlockRoom. Each saver and loader returns 0 at
// its first failure and 1 once the last slice is done.
const char* const kSaveBlockTitle = "MSnSpace::SaveBlockRoom error!";
const char* const kLoadBlockTitle = "MSnSpace::LoadBlockRoom error!";
const char* const kInflateCellTitle = "MSnSpace::LoadBlockRoom() error !";
const char* const kSaveRoomTitle = "MSnSpace::SaveRoom error!";
const char* const kLoadRoomTitle = "MSnSpace::LoadRoom error!";
const char* const kSaveGeometryTitle = "MSnSpace::SaveSpaceGeometry error!";
const char* const kLoadGeometryTitle = "MSnSpace::LoadSpaceGeometry error!";
const char* const kInflateGeometryTitle = "MSnSpace::LoadSpaceGeometry() error !";

// Closes the stream on whichever return a loop pass takes, so the early exits need no fclose of
// their own. Each pass opens one file and holds one closer, which means file k is closed before
// file k + 1 is opened.
struct FileCloser
{
    FILE* p;
    ~FileCloser()
    {
        if (p)
            std::fclose(p);
    }
};

GUtString SceneNameOf(const GUtString& sBasePath)
{
    return GUtString(FileNameOf(sBasePath.c_str()).c_str());
}

// Items [first, first + n) of a file: n = min(per file, total - first), never below 0.
// Opens numbered file k of a saver and starts its one chunk after the header; null (logged) when the
// file cannot be made.
FILE* OpenSlice(const GUtString& sBasePath, int k, const char* pExtension, const char* pMagic, const char* pTitle,
                uint32_t uChunk, long& rlChunkAt)
{
    const GUtString sFile = NumberedName(sBasePath, k, pExtension);
    FILE* pFile = OpenWrite(sFile);
    if (!pFile)
    {
        debug_out.DisplayMsg(1, pTitle, "can't not open file - %s", sFile.c_str());
        return nullptr;
    }
    // The header has to be the first thing in the file, since _ReadHeader runs straight after
    // opening. BeginChunk then leaves a placeholder length.
    MSnSpace::_WriteHeader(pFile, pMagic, SceneNameOf(sBasePath));
    // The caller must hand this position to EndChunk after the body is written; until then the
    // stored chunk length is 0.
    rlChunkAt = BeginChunk(pFile, uChunk);
    return pFile;
}

// With 25 items at 10 per file, the starts 0, 10 and 20 give 10, 10 and 5; a total of 0 gives 0
// for file 00. The start is 64 bits wide because the file number times the per-file count can pass
// the range of int.
int SliceCount(int64_t iFirst, int iPerFile, int iTotal)
{
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(iPerFile, iTotal - iFirst)));
}

// The block of an empty slice: its inflated length must be 0, and its bytes lie inside the file.
BOOL SkipEmptyBlock(FILE* pFile)
{
    // A block is stored as the packed length, the packed bytes and then the inflated length. The
    // packed bytes are stepped over without being inflated.
    uint32_t uPacked = 0, uSize = 0;
    // The length is compared with the bytes left before seeking, because fseek can move past the
    // end of a file without reporting an error.
    if (!GetU32(pFile, uPacked) || uPacked > BytesLeft(pFile) ||
        std::fseek(pFile, static_cast<long>(uPacked), SEEK_CUR) != 0)
        return FALSE;
    return GetU32(pFile, uSize) && uSize == 0;
}

// The slice's records back to back; they must fill the inflated bytes exactly.
BOOL ReadCompressedSlice(FILE* pFile, int iCount, std::vector<BYTE>& rBytes)
{
    // A slice without cells still has a block on disk, as WriteBlock writes one even for no bytes.
    // It must be stepped over, or ChunkEndsHere would find the position short of the chunk's end.
    if (iCount == 0)
    {
        rBytes.clear();
        return SkipEmptyBlock(pFile);
    }
    return MSnReadCompressedBlock(pFile, rBytes);
}

// Records have no stored length: each cell reports how many bytes it used, and the next one starts
// there. A negative result means the record could not be read. Bytes left over after the last cell
// fail the slice too, so a wrong cell count does not pass unnoticed.
template <class Cell> BOOL ReadCells(Cell* pCells, int iCount, const std::vector<BYTE>& bytes)
{
    const int iSize = static_cast<int>(bytes.size());
    int iPos = 0;
    for (int i = 0; i < iCount; ++i)
    {
        const int iUsed = pCells[i].ReadFromBuffer(bytes.data() + iPos, iSize - iPos);
        if (iUsed < 0)
            return FALSE;
        iPos += iUsed;
    }
    return iPos == iSize;
}

// Works in two passes: WriteToBuffer with null only returns a cell's size, and the second pass
// writes the cells one behind the other. Cells of 12 and 20 bytes give a buffer of 32, with the
// second cell starting at 12.
template <class Cell> std::vector<BYTE> WriteCells(Cell* pCells, int iCount)
{
    int ulSrcSize = 0;
    for (int i = 0; i < iCount; ++i)
        ulSrcSize += pCells[i].WriteToBuffer(nullptr);
    std::vector<BYTE> bytes(static_cast<size_t>(ulSrcSize));
    int ulSrcLen = 0;
    for (int i = 0; i < iCount; ++i)
        ulSrcLen += pCells[i].WriteToBuffer(bytes.data() + ulSrcLen);
    // Both passes must get the same size from each cell, since the first pass alone decides how
    // long the buffer is.
    GUT_ASSERT(ulSrcLen == ulSrcSize);
    return bytes;
}

BOOL WriteBlock(FILE* pFile, const std::vector<BYTE>& bytes)
{
    // data() of an empty vector may be null, so an empty slice passes the address of this byte
    // together with length 0.
    static const BYTE s_btNothing = 0;
    return MSnWriteCompressedBlock(pFile, bytes.empty() ? &s_btNothing : bytes.data(),
                                   static_cast<uint32_t>(bytes.size()));
}

// Totals and per-file counts a file 00 may give: cells up to the cap, at least one per file.
BOOL CountsFit(uint32_t uTotal, uint32_t uPerFile, uint32_t uCap)
{
    // The upper limit on the per-file count is there because the callers cast it to int for
    // SliceCount and for the space's members.
    return uTotal <= uCap && uPerFile >= 1 && uPerFile <= static_cast<uint32_t>(INT32_MAX);
}

// The fewest bytes a stored cell takes: every record starts with at least one count word.
const uint64_t kMinCellBytes = 4;

// Before the cells of a header's totals are allocated: every numbered file of the slices exists and its
// slice has room for its cells (the inflated size a 3.3 block gives, what is left of a 3.2 file), so the
// allocation is bounded by what the files hold. Logs the first file that is missing or falls short.
BOOL SlicesHoldCells(const GUtString& sBasePath, const char* pExtension, const char* pMagic, uint32_t uChunk,
                     uint32_t uTotal, uint32_t uPerFile, const char* pTitle)
{
    const GUtString sName = SceneNameOf(sBasePath);
    // Walks the same slices the loader will walk. 25 cells at 10 per file open files 00, 01 and 02
    // and expect 10, 10 and 5 cells. A total of 0 still opens file 00.
    for (int k = 0;; ++k)
    {
        const int64_t iFirst = int64_t(k) * uPerFile;
        const int n = SliceCount(iFirst, static_cast<int>(uPerFile), static_cast<int>(uTotal));
        const GUtString sFile = NumberedName(sBasePath, k, pExtension);
        FILE* pFile = OpenRead(sFile);
        if (!pFile)
        {
            debug_out.DisplayMsg(1, pTitle, "can't not open file - %s", sFile.c_str());
            return FALSE;
        }
        FileCloser closer{pFile};
        BYTE abVersion[2] = {0, 0};
        // The two words skipped for file 00 are the total and the per-file count, which the other
        // files do not have. The count word is read as well, so that the position ends up where
        // the cells begin.
        uint32_t uType = 0, uLength = 0, uCount = 0, uSkip = 0;
        long lStart = 0;
        BOOL bFits = MSnSpace::_ReadHeader(pFile, pMagic, sName, 2, kVersions, abVersion) &&
                     ReadChunkHead(pFile, uType, uLength, lStart) && uType == uChunk &&
                     (k != 0 || (GetU32(pFile, uSkip) && GetU32(pFile, uSkip))) && GetU32(pFile, uCount);
        uint64_t uRoom = 0;
        // Comparing the minor version is enough, as both entries of kVersions have the major
        // version 3.
        if (bFits && abVersion[1] == 3)
        {
            // Steps over the packed bytes to reach the inflated length behind them; that length is
            // what the cells are measured against, since the packed size says little about how
            // many fit.
            uint32_t uPacked = 0, uInflated = 0;
            bFits = GetU32(pFile, uPacked) && uPacked <= BytesLeft(pFile) &&
                    std::fseek(pFile, static_cast<long>(uPacked), SEEK_CUR) == 0 && GetU32(pFile, uInflated);
            uRoom = uInflated;
        }
        else if (bFits)
            uRoom = BytesLeft(pFile);
        // Ten cells need room for at least 40 bytes. The product is formed in 64 bits so that a
        // large count cannot wrap round to a small one.
        if (!bFits || uRoom < static_cast<uint64_t>(n) * kMinCellBytes)
        {
            debug_out.DisplayMsg(1, pTitle, "%u cells claimed, but file %s cannot hold its %d", uTotal,
                                 sFile.c_str(), n);
            return FALSE;
        }
        // The end test comes after the file has been checked, so the last slice, or the only one
        // of an empty scene, is covered too.
        if (iFirst + n >= uTotal)
            return TRUE;
    }
}

// Stored as a length word and the bare characters without a terminator, which is the form
// GetString expects.
void PutString(FILE* pFile, const std::string& s)
{
    PutU32(pFile, static_cast<uint32_t>(s.size()));
    if (!s.empty())
        std::fwrite(s.data(), 1, s.size(), pFile);
}

// The length is checked against the rest of the file before the string is sized, so a damaged
// length word cannot ask for a huge allocation. An empty string is complete after its length word.
BOOL GetString(FILE* pFile, std::string& rs)
{
    uint32_t uLength = 0;
    if (!GetU32(pFile, uLength) || uLength > BytesLeft(pFile))
        return FALSE;
    // The string gets its full size first because fread writes directly into its characters.
    rs.assign(uLength, '\0');
    return uLength == 0 || std::fread(&rs[0], 1, uLength, pFile) == uLength;
}
} // namespace

// Block rooms.

int MSnSpace::SaveBlockRoom(const GUtString& sBasePath, MSnBlockRoom* pBlockRooms, int iCount, int iPerFile)
{
    // A per-file count below 1 would never move the start of the slice forward, so the default
    // takes its place.
    if (iPerFile < 1)
        iPerFile = MX_BLOCKROOMS_PER_BRM;
    // The end test sits at the bottom, so an empty list still produces file 00 with a total of 0.
    // LoadBlockRoom needs that file to learn that there are no cells.
    for (int k = 0;; ++k)
    {
        const int64_t iFirst = int64_t(k) * iPerFile;
        const int n = SliceCount(iFirst, iPerFile, iCount);
        long lAt = 0;
        FILE* pFile = OpenSlice(sBasePath, k, ".brm", "BRM", kSaveBlockTitle, CHUNK_BLOCK_ROOM, lAt);
        if (!pFile)
            return 0;
        FileCloser closer{pFile};
        // These two words stand before the slice count and only in file 00. The loaders and
        // SlicesHoldCells depend on this order.
        if (k == 0)
        {
            PutU32(pFile, static_cast<uint32_t>(iCount));
            PutU32(pFile, static_cast<uint32_t>(iPerFile));
        }
        PutU32(pFile, static_cast<uint32_t>(n));
        if (!WriteBlock(pFile, WriteCells(pBlockRooms + iFirst, n)))
        {
            debug_out.DisplayMsg(1, 1, "MSnSpace::SaveBlockRoom() error !", "Compress BlockRoom Data fail !");
            GUT_ASSERT(0);
            return 0;
        }
        EndChunk(pFile, lAt);
        // PutU32 does not return whether its write worked, but the stream's error flag stays set.
        // One test after EndChunk therefore picks up a failure from earlier in the chunk.
        if (std::ferror(pFile))
            return 0;
        if (iFirst + n >= iCount)
            return 1;
    }
}

// Reads the totals from file 00, allocates the array once and fills one slice of it per file. Both
// stored forms are handled: a compressed block in 3.3 files, plain records in 3.2 files. On a
// failure the cells read so far stay in the space; LoadSPS answers the 0 with Reset(1).
int MSnSpace::LoadBlockRoom(const GUtString& sBasePath)
{
    const GUtString sName = SceneNameOf(sBasePath);
    for (int k = 0;; ++k)
    {
        const GUtString sFile = NumberedName(sBasePath, k, ".brm");
        FILE* pFile = OpenRead(sFile);
        if (!pFile)
        {
            debug_out.DisplayMsg(1, kLoadBlockTitle, "can't not open file - %s", sFile.c_str());
            return 0;
        }
        FileCloser closer{pFile};
        BYTE abVersion[2] = {0, 0};
        // Passing abVersion brings back which of the accepted versions this file has. It is asked
        // for per file, because the form of the cells below depends on it.
        if (!_ReadHeader(pFile, "BRM", sName, 2, kVersions, abVersion))
        {
            debug_out.DisplayMsg(1, kLoadBlockTitle, "Read header fail (file: %s)", sFile.c_str());
            return 0;
        }
        uint32_t uType = 0, uLength = 0, uCount = 0;
        long lStart = 0;
        if (!ReadChunkHead(pFile, uType, uLength, lStart) || uType != CHUNK_BLOCK_ROOM)
        {
            debug_out.DisplayMsg(1, kLoadBlockTitle, "trunk type not match when loading pSpace data!");
            return 0;
        }
        if (k == 0)
        {
            uint32_t uTotal = 0, uPerFile = 0;
            if (!GetU32(pFile, uTotal) || !GetU32(pFile, uPerFile))
            {
                debug_out.DisplayMsg(1, kLoadBlockTitle, "trunk length not match when loading block room!");
                return 0;
            }
            // A per-file count of 0 would name files without end.
            if (!CountsFit(uTotal, uPerFile, MX_SCENE_MAX_CELLS))
            {
                debug_out.DisplayMsg(1, kLoadBlockTitle, "block room counts %u, %u not valid (file: %s)",
                                     uTotal, uPerFile, sFile.c_str());
                return 0;
            }
            // This has to come before the allocation, which is sized by nothing but the total that
            // file 00 states.
            if (!SlicesHoldCells(sBasePath, ".brm", "BRM", CHUNK_BLOCK_ROOM, uTotal, uPerFile, kLoadBlockTitle))
                return 0;
            _AllocateBlockRooms(static_cast<int>(uTotal));
            // Whether the allocation took place is read from m_iNumBlockRoom, which must now equal
            // the total; the slices below are computed from it.
            if (m_iNumBlockRoom != static_cast<int>(uTotal))
                return 0;
            m_iBlockRoomsPerBRM = static_cast<int>(uPerFile);
        }
        // From here on the members set by file 00 drive every file. At 10 per file, file 02 fills
        // the array from index 20.
        const int64_t iFirst = int64_t(k) * m_iBlockRoomsPerBRM;
        const int n = SliceCount(iFirst, m_iBlockRoomsPerBRM, m_iNumBlockRoom);
        BOOL bRead = GetU32(pFile, uCount);
        // A 3.3 file holds all cells of the slice in one compressed block. A 3.2 file holds them
        // uncompressed, and each cell's Load leaves the stream at the start of the next.
        if (bRead && abVersion[1] == 3)
        {
            std::vector<BYTE> bytes;
            bRead = ReadCompressedSlice(pFile, n, bytes) && ReadCells(m_pBlockRoom + iFirst, n, bytes);
            if (!bRead)
                debug_out.DisplayMsg(1, 1, kInflateCellTitle, "Uncompress BlockRoom Data fail !");
        }
        else
            for (int i = 0; bRead && i < n; ++i)
                bRead = m_pBlockRoom[iFirst + i].Load(pFile);
        if (!bRead)
            return 0;
        // The cells must end exactly where the chunk's length word says. A record read too short
        // or too long shows up here even if each single read succeeded.
        if (!ChunkEndsHere(pFile, lStart, uLength))
        {
            debug_out.DisplayMsg(1, kLoadBlockTitle, "trunk length not match when loading block room!");
            return 0;
        }
        if (iFirst + n >= m_iNumBlockRoom)
            return 1;
    }
}

// Rooms.

int MSnSpace::SaveRoom(const GUtString& sBasePath, MSnRoom* pRooms, int iCount, GUtLList* pGeometryList,
                       int iPerFile)
{
    // As with the block rooms, a per-file count below 1 falls back to the default so that the
    // slices advance.
    if (iPerFile < 1)
        iPerFile = MX_ROOMS_PER_GRM;
    for (int k = 0;; ++k)
    {
        const int64_t iFirst = int64_t(k) * iPerFile;
        const int n = SliceCount(iFirst, iPerFile, iCount);
        long lAt = 0;
        FILE* pFile = OpenSlice(sBasePath, k, ".grm", "GRM", kSaveRoomTitle, CHUNK_ROOM, lAt);
        if (!pFile)
            return 0;
        FileCloser closer{pFile};
        if (k == 0)
        {
            PutU32(pFile, static_cast<uint32_t>(iCount));
            PutU32(pFile, static_cast<uint32_t>(iPerFile));
        }
        PutU32(pFile, static_cast<uint32_t>(n));
        if (!WriteBlock(pFile, WriteCells(pRooms + iFirst, n)))
        {
            debug_out.DisplayMsg(1, 1, "MSnSpace::SaveRoom() error !", "Compress Room Data fail !");
            GUT_ASSERT(0);
            return 0;
        }
        // The geometry follows the block of room records, one entry per room in the same order.
        // Each entry starts with the file offset at which it ends, so a reader can jump from room
        // to room without parsing the geometry.
        for (int i = 0; i < n; ++i)
        {
            const int iRoom = static_cast<int>(iFirst) + i;
            MSnRoomGeometryListData* pGeometry =
                pGeometryList ? static_cast<MSnRoomGeometryListData*>(pGeometryList->GetAt(iRoom)) : nullptr;
            // The list is indexed by room number over the whole scene, not within the slice. A
            // room without an entry fails the save, so the list must still be filled: a streamed
            // load adds nothing to it, and LoadSPS empties it when it releases the lists.
            if (!pGeometry)
            {
                debug_out.DisplayMsg(1, kSaveRoomTitle, "can't retrieve the geometry data from room - %d",
                                     iRoom);
                return 0;
            }
            // The end is unknown until the geometry is written, so a 0 holds its place. With the
            // word at 1000 and 500 bytes of geometry, the data runs from 1004 to 1504 and 1504 is
            // stored.
            const long lNextAt = std::ftell(pFile);
            PutU32(pFile, 0);
            pGeometry->Save(pFile);
            const long lNext = std::ftell(pFile);
            std::fseek(pFile, lNextAt, SEEK_SET);
            PutU32(pFile, static_cast<uint32_t>(lNext));
            // Without going back to the end, the next room would be written over this geometry.
            std::fseek(pFile, lNext, SEEK_SET);
        }
        EndChunk(pFile, lAt);
        if (std::ferror(pFile))
            return 0;
        if (iFirst + n >= iCount)
            return 1;
    }
}

// Loads the room records like LoadBlockRoom and then treats the geometry in one of three ways:
// streaming only notes where it lies, a normal 3.3 load builds the render node from a temporary,
// and a 3.2 or keeping load also stores it in m_RoomGeometryList.
int MSnSpace::LoadRoom(const GUtString& sBasePath, BOOL bStream)
{
    const GUtString sName = SceneNameOf(sBasePath);
    for (int k = 0;; ++k)
    {
        const GUtString sFile = NumberedName(sBasePath, k, ".grm");
        FILE* pFile = OpenRead(sFile);
        if (!pFile)
        {
            debug_out.DisplayMsg(1, kLoadRoomTitle, "can't not open file - %s", sFile.c_str());
            return 0;
        }
        FileCloser closer{pFile};
        BYTE abVersion[2] = {0, 0};
        if (!_ReadHeader(pFile, "GRM", sName, 2, kVersions, abVersion))
        {
            debug_out.DisplayMsg(1, kLoadRoomTitle, "Read header fail (file: %s)", sFile.c_str());
            return 0;
        }
        const bool bCurrent = abVersion[1] == 3;
        uint32_t uType = 0, uLength = 0, uCount = 0;
        long lStart = 0;
        if (!ReadChunkHead(pFile, uType, uLength, lStart) || uType != CHUNK_ROOM)
        {
            debug_out.DisplayMsg(1, kLoadRoomTitle, "trunk type not match when loading pSpace data!");
            return 0;
        }
        if (k == 0)
        {
            uint32_t uTotal = 0, uPerFile = 0;
            if (!GetU32(pFile, uTotal) || !GetU32(pFile, uPerFile))
            {
                debug_out.DisplayMsg(1, kLoadRoomTitle, "trunk length not match when loading room!");
                return 0;
            }
            if (!CountsFit(uTotal, uPerFile, MX_SCENE_MAX_CELLS))
            {
                debug_out.DisplayMsg(1, kLoadRoomTitle, "room counts %u, %u not valid (file: %s)", uTotal,
                                     uPerFile, sFile.c_str());
                return 0;
            }
            // Checked before _AllocateRooms for the same reason as with the block rooms: the total
            // comes from the file and sizes the array.
            if (!SlicesHoldCells(sBasePath, ".grm", "GRM", CHUNK_ROOM, uTotal, uPerFile, kLoadRoomTitle))
                return 0;
            _AllocateRooms(static_cast<int>(uTotal));
            if (m_iNumRoom != static_cast<int>(uTotal))
                return 0;
            m_iRoomsPerGRM = static_cast<int>(uPerFile);
        }
        const int64_t iFirst = int64_t(k) * m_iRoomsPerGRM;
        const int n = SliceCount(iFirst, m_iRoomsPerGRM, m_iNumRoom);
        if (!GetU32(pFile, uCount))
        {
            debug_out.DisplayMsg(1, kLoadRoomTitle, "trunk length not match when loading room!");
            return 0;
        }
        // In 3.3 files the records of the whole slice come first as one block, followed by the
        // geometry entries. In 3.2 files each room's record stands directly before its own
        // geometry, so it is read inside the loop below.
        if (bCurrent)
        {
            std::vector<BYTE> bytes;
            if (!ReadCompressedSlice(pFile, n, bytes) || !ReadCells(m_pRoom + iFirst, n, bytes))
            {
                debug_out.DisplayMsg(1, 1, kInflateCellTitle, "Uncompress BlockRoom Data fail !");
                return 0;
            }
        }
        // Taken once per file, as the upper limit for each room's end offset.
        const uint64_t uFileSize = FileSize(pFile);
        for (int i = 0; i < n; ++i)
        {
            MSnRoom& room = m_pRoom[iFirst + i];
            if (!bCurrent && !room._LoadSpaceData(pFile))
                return 0;
            uint32_t uNext = 0;
            const BOOL bNext = GetU32(pFile, uNext);
            const long lHere = std::ftell(pFile);
            // The geometry lies between the offset word and the next offset, inside the file.
            if (!bNext || lHere < 0 || uNext <= static_cast<uint64_t>(lHere) || uNext > uFileSize)
            {
                debug_out.DisplayMsg(1, kLoadRoomTitle, "trunk length not match when loading room!");
                return 0;
            }
            if (bStream)
            {
                room.SetReleaseCountdown(0);
                // lHere is the first byte of the geometry, just behind the offset word, so the
                // file name and this position are enough to find it later.
                room.Stream()->SetRound0(sFile, static_cast<int>(lHere));
                // Jumps over the unread geometry to the next room. After the last room this lands
                // on the end of the chunk, so ChunkEndsHere below also works for a streamed load.
                std::fseek(pFile, static_cast<long>(uNext), SEEK_SET);
                continue;
            }
            // Here the geometry lives just for this block: it feeds CreateRenderNode and is gone
            // before the next room.
            if (bCurrent && !m_bKeepRoomGeometry)
            {
                MSnRoomGeometryListData geometry;
                if (!geometry.Load(pFile))
                    return 0;
                room.CreateRenderNode(&geometry, FALSE);
            }
            else
            {
                // Taken for 3.2 files and while ResaveSPS has set m_bKeepRoomGeometry. Entries are
                // added in room order, which is what lets SaveRoom find them by room number.
                MSnRoomGeometryListData* pGeometry = new MSnRoomGeometryListData;
                if (!pGeometry->Load(pFile))
                {
                    // The list does not hold the object yet at this point, so a failed load has to
                    // delete it here.
                    delete pGeometry;
                    return 0;
                }
                m_RoomGeometryList.Add(pGeometry);
                room.CreateRenderNode(pGeometry, FALSE);
                if (!bCurrent)
                {
                    room.BSPShow(1, 0);
                    room.Show(1, 0, 0);
                }
            }
            // The geometry must end exactly at the stored offset. Otherwise the next room's data
            // would be read from the wrong place.
            if (std::ftell(pFile) != static_cast<long>(uNext))
            {
                debug_out.DisplayMsg(1, kLoadRoomTitle, "trunk length not match when loading room!");
                return 0;
            }
        }
        if (!ChunkEndsHere(pFile, lStart, uLength))
        {
            debug_out.DisplayMsg(1, kLoadRoomTitle, "trunk length not match when loading room!");
            return 0;
        }
        if (iFirst + n >= m_iNumRoom)
            return 1;
    }
}

// Collision geometry.

int MSnSpace::SaveSpaceGeometry(const GUtString& sBasePath, int iPerFile)
{
    // A count below 1 is replaced here as well, since it also decides how many block rooms each
    // file covers.
    if (iPerFile < 1)
        iPerFile = MX_BLOCKROOMS_PER_BRG;
    // Filled with one block room number per vertex and per triangle, indexed like m_pVertex and
    // m_pTriangle. These numbers decide which file an entry goes to.
    std::vector<int> vertexRooms, triangleRooms;
    _CalculateRoomOfBlockRoomGeometry(vertexRooms, triangleRooms);
    // Without block rooms everything sits in block room 0 of the single file.
    const int iCells = std::max(m_iNumBlockRoom, 1);
    for (int k = 0;; ++k)
    {
        const int64_t iFirst = int64_t(k) * iPerFile;
        const int64_t iEnd = iFirst + SliceCount(iFirst, iPerFile, iCells);
        long lAt = 0;
        FILE* pFile = OpenSlice(sBasePath, k, ".brg", "BRG", kSaveGeometryTitle, CHUNK_SPACE_GEOMETRY, lAt);
        if (!pFile)
            return 0;
        FileCloser closer{pFile};
        // File 00 has the vertex, triangle, per-file and material counts, followed by two strings
        // per material. Unlike in the room files, the per-file word counts block rooms and not
        // stored items.
        if (k == 0)
        {
            PutU32(pFile, static_cast<uint32_t>(m_iNumVertex));
            PutU32(pFile, static_cast<uint32_t>(m_iNumTriangle));
            PutU32(pFile, static_cast<uint32_t>(iPerFile));
            PutU32(pFile, static_cast<uint32_t>(m_iNumMaterial));
            for (int i = 0; i < m_iNumMaterial; ++i)
            {
                PutString(pFile, m_pMaterial[i][0]);
                PutString(pFile, m_pMaterial[i][1]);
            }
        }
        // The range is half open, so neighbouring slices do not overlap and a room number matches
        // one slice at most.
        auto inSlice = [&](int iRoom) { return iRoom >= iFirst && iRoom < iEnd; };
        const int64_t nV = std::count_if(vertexRooms.begin(), vertexRooms.end(), inSlice);
        const int64_t nT = std::count_if(triangleRooms.begin(), triangleRooms.end(), inSlice);
        // The two counts take 8 bytes, a vertex 16 (index word and 12 bytes) and a triangle 20
        // (index word and 16 bytes). Three vertices and one triangle make 8 + 48 + 20 = 76.
        // LoadSpaceGeometry checks the same sum.
        const int ulSrcSize = static_cast<int>(8 + 16 * nV + 20 * nT);
        std::vector<BYTE> bytes(static_cast<size_t>(ulSrcSize));
        BYTE* p = bytes.data();
        GUtPutLE32(p, static_cast<uint32_t>(nV));
        GUtPutLE32(p + 4, static_cast<uint32_t>(nT));
        int ulSrcLen = 8;
        // The vertices of a slice can be scattered over the array, so each entry carries its index
        // in the whole scene. The triangles' vertex numbers keep their meaning that way.
        for (int i = 0; i < m_iNumVertex; ++i)
            if (inSlice(vertexRooms[static_cast<size_t>(i)]))
            {
                GUtPutLE32(p + ulSrcLen, static_cast<uint32_t>(i));
                ulSrcLen += 4 + m_pVertex[i].WriteToBuffer(p + ulSrcLen + 4);
            }
        // Triangles are sorted into files by their own room numbers, so a triangle may refer to
        // vertices stored in another file.
        for (int i = 0; i < m_iNumTriangle; ++i)
            if (inSlice(triangleRooms[static_cast<size_t>(i)]))
            {
                GUtPutLE32(p + ulSrcLen, static_cast<uint32_t>(i));
                ulSrcLen += 4 + m_pTriangle[i].WriteToBuffer(p + ulSrcLen + 4);
            }
        GUT_ASSERT(ulSrcLen == ulSrcSize);
        if (!WriteBlock(pFile, bytes))
        {
            debug_out.DisplayMsg(1, 1, "MSnRoom::_SaveSpaceGeometry() error !",
                                 "Compress Space Geometry Data fail !");
            GUT_ASSERT(0);
            return 0;
        }
        EndChunk(pFile, lAt);
        if (std::ferror(pFile))
            return 0;
        if (iEnd >= iCells)
            return 1;
    }
}

// Gathers the entries of all files in local arrays and hands them to the space only when the set
// is complete. A failure before that leaves the space's collision geometry and materials as they
// were. Needs m_iNumBlockRoom, so LoadBlockRoom has to run first.
int MSnSpace::LoadSpaceGeometry(const GUtString& sBasePath)
{
    const GUtString sName = SceneNameOf(sBasePath);
    // Every vertex and triangle is stored exactly once, so the arrays grow with the entries read and
    // must be complete at the end: a small file never makes a large allocation.
    std::vector<GGxVertex> vertices;
    std::vector<GGxTriangle> triangles;
    // These flags mark which indices have arrived, so an index stored twice is counted once and
    // cannot make up for a missing one.
    std::vector<bool> vertexRead, triangleRead;
    uint32_t uVertices = 0, uTriangles = 0, uVerticesRead = 0, uTrianglesRead = 0;
    std::vector<std::string> materials;
    uint32_t uPerFile = 0;
    for (int k = 0;; ++k)
    {
        const GUtString sFile = NumberedName(sBasePath, k, ".brg");
        FILE* pFile = OpenRead(sFile);
        if (!pFile)
        {
            debug_out.DisplayMsg(1, kLoadGeometryTitle, "can't not open file - %s", sFile.c_str());
            return 0;
        }
        FileCloser closer{pFile};
        // No version is asked back, because the body is read the same way for both accepted
        // versions.
        if (!_ReadHeader(pFile, "BRG", sName, 2, kVersions))
        {
            debug_out.DisplayMsg(1, kLoadGeometryTitle, "Read header fail (file: %s)", sFile.c_str());
            return 0;
        }
        uint32_t uType = 0, uLength = 0;
        long lStart = 0;
        if (!ReadChunkHead(pFile, uType, uLength, lStart) || uType != CHUNK_SPACE_GEOMETRY)
        {
            debug_out.DisplayMsg(1, kLoadGeometryTitle, "trunk type not match when loading pSpace data!");
            return 0;
        }
        if (k == 0)
        {
            uint32_t uMaterials = 0;
            if (!GetU32(pFile, uVertices) || !GetU32(pFile, uTriangles) || !GetU32(pFile, uPerFile) ||
                !GetU32(pFile, uMaterials))
            {
                debug_out.DisplayMsg(1, kLoadGeometryTitle, "trunk length not match when loading room!");
                return 0;
            }
            // Each material takes at least its two length words.
            if (!CountsFit(uVertices, uPerFile, MX_SCENE_MAX_GEOMETRY) ||
                uTriangles > MX_SCENE_MAX_GEOMETRY || uMaterials > BytesLeft(pFile) / 8)
            {
                debug_out.DisplayMsg(1, kLoadGeometryTitle, "geometry counts not valid (file: %s)",
                                     sFile.c_str());
                return 0;
            }
            // Each material has two strings, held side by side: material i is at 2 * i and 2 * i +
            // 1.
            materials.resize(size_t(uMaterials) * 2);
            for (std::string& s : materials)
                if (!GetString(pFile, s))
                {
                    debug_out.DisplayMsg(1, kLoadGeometryTitle, "trunk length not match when loading room!");
                    return 0;
                }
        }
        std::vector<BYTE> bytes;
        const BOOL bInflated = MSnReadCompressedBlock(pFile, bytes);
        const uint64_t uSize = bytes.size();
        // The counts are widened to 64 bits, so the size sum below cannot wrap for any pair of
        // 32-bit counts. A block under 8 bytes has no counts and is refused.
        const uint64_t nV = uSize >= 8 ? GUtGetLE32(bytes.data()) : 0;
        const uint64_t nT = uSize >= 8 ? GUtGetLE32(bytes.data() + 4) : 0;
        if (!bInflated || uSize < 8 || 8 + 16 * nV + 20 * nT != uSize)
        {
            debug_out.DisplayMsg(1, 1, kInflateGeometryTitle, "Uncompress space geometry Data fail !");
            return 0;
        }
        // The size matched the counts exactly, so the two loops can step through 16 and 20 bytes
        // per entry without testing for the end.
        const BYTE* p = bytes.data() + 8;
        for (uint64_t i = 0; i < nV; ++i, p += 16)
        {
            const uint32_t uIndex = GUtGetLE32(p);
            if (uIndex >= uVertices)
            {
                debug_out.DisplayMsg(1, kLoadGeometryTitle, "vertex %u out of %u vertices (file: %s)", uIndex,
                                     uVertices, sFile.c_str());
                return 0;
            }
            // Grows just far enough for this index. Slots skipped on the way stay unmarked until
            // their own entry arrives.
            if (uIndex >= vertices.size())
            {
                vertices.resize(size_t(uIndex) + 1);
                vertexRead.resize(size_t(uIndex) + 1);
            }
            vertices[uIndex].ReadFromBuffer(p + 4, 12);
            if (!vertexRead[uIndex])
                ++uVerticesRead;
            vertexRead[uIndex] = true;
        }
        for (uint64_t i = 0; i < nT; ++i, p += 20)
        {
            const uint32_t uIndex = GUtGetLE32(p);
            GGxTriangle triangle;
            triangle.ReadFromBuffer(p + 4, 16);
            BOOL bFits = uIndex < uTriangles;
            // Vertex numbers are checked against the total and not against the vertices read so
            // far, since the vertex may only come in a later file.
            for (int32_t iVertex : triangle.index)
                bFits = bFits && iVertex >= 0 && static_cast<uint32_t>(iVertex) < uVertices;
            if (!bFits)
            {
                debug_out.DisplayMsg(1, kLoadGeometryTitle,
                                     "triangle %u out of %u triangles of %u vertices (file: %s)", uIndex,
                                     uTriangles, uVertices, sFile.c_str());
                return 0;
            }
            if (uIndex >= triangles.size())
            {
                triangles.resize(size_t(uIndex) + 1);
                triangleRead.resize(size_t(uIndex) + 1);
            }
            triangles[uIndex] = triangle;
            if (!triangleRead[uIndex])
                ++uTrianglesRead;
            triangleRead[uIndex] = true;
        }
        if (!ChunkEndsHere(pFile, lStart, uLength))
        {
            debug_out.DisplayMsg(1, kLoadGeometryTitle, "trunk length not match when loading room!");
            return 0;
        }
        // The number of files follows from the block rooms: 25 at 10 per file stop after file 02,
        // as 3 * 10 reaches 25. Without block rooms, file 00 is the only one read.
        if (int64_t(k + 1) * uPerFile >= m_iNumBlockRoom)
            break;
    }
    // Each index was below its total and counted once, so equal numbers mean that no slot is left
    // unfilled and that the arrays have exactly the stated sizes.
    if (uVerticesRead != uVertices || uTrianglesRead != uTriangles)
    {
        debug_out.DisplayMsg(
            1, kLoadGeometryTitle, "%u of %u vertices and %u of %u triangles stored (file: %s)",
            uVerticesRead, uVertices, uTrianglesRead, uTriangles, NumberedName(sBasePath, 0, ".brg").c_str());
        return 0;
    }
    _SetCollisionGeometry(static_cast<int>(vertices.size()), vertices.data(),
                          static_cast<int>(triangles.size()), triangles.data());
    // The old array is replaced as a whole. With no materials the pointer stays null and the count
    // is 0.
    delete[] m_pMaterial;
    m_pMaterial = nullptr;
    m_iNumMaterial = static_cast<int>(materials.size() / 2);
    if (m_iNumMaterial > 0)
    {
        m_pMaterial = new std::string[static_cast<size_t>(m_iNumMaterial)][2];
        for (int i = 0; i < m_iNumMaterial; ++i)
        {
            m_pMaterial[i][0] = materials[2 * static_cast<size_t>(i)];
            m_pMaterial[i][1] = materials[2 * static_cast<size_t>(i) + 1];
        }
    }
    // Kept so that SaveSPS divides the geometry over files as the loaded scene did.
    m_iBlockRoomsPerBRG = static_cast<int>(uPerFile);
    return 1;
}

// The face lists come from the .brm files and the triangles from the .brg files, so the numbers
// can be compared only after both are loaded. With 100 triangles, 0 to 99 pass; the first number
// outside is logged and fails the check.
BOOL MSnSpace::_CheckBlockRoomFaces()
{
    for (int i = 0; i < m_iNumBlockRoom; ++i)
    {
        const MSnBlockRoom& cell = m_pBlockRoom[i];
        const int* apFaces[3] = {cell.GetFloorFaces(), cell.GetSlopeFaces(), cell.GetWaterFaces()};
        const int aiCount[3] = {cell.GetNumFloorFace(), cell.GetNumSlopeFace(), cell.GetNumWaterFace()};
        for (int j = 0; j < 3; ++j)
            for (int f = 0; f < aiCount[j]; ++f)
                if (apFaces[j][f] < 0 || apFaces[j][f] >= m_iNumTriangle)
                {
                    debug_out.DisplayMsg(1, kLoadGeometryTitle, "block room %d names triangle %d of %d!", i,
                                         apFaces[j][f], m_iNumTriangle);
                    return FALSE;
                }
    }
    return TRUE;
}
