// The scene files of a space: their scrambled header, the space info and object-link files, and the
// whole-scene load, save and resave.
#include "KLib/Exporter/GXpFileHeader.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnSceneFileIO.h"
#include "WLib/MSnUniverse.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Loads and saves a whole scene from its separate files, and supplies the header, chunk and path
// functions the numbered files use too. LoadSPS settles the path and the streaming switches, then
// runs the part loaders in a fixed order, as later parts are checked against counts set by earlier
// ones. If one fails, the space is reset. SaveSPS writes the parts back, and ResaveSPS joins both
// while keeping the data that a load may drop. Savers write a placeholder length and fill it in
// afterwards; loaders confirm that they stopped exactly at that length.
const char* const kReadHeaderTitle = "MSnSpace::_ReadHeader() error!";
const BYTE kSceneMajor = 3;
const BYTE kSceneMinor = 3;
// Stands in when a caller of _ReadHeader names no versions, so such a caller accepts just the
// version that _WriteHeader writes.
const BYTE kOnlyCurrent[1][2] = {{kSceneMajor, kSceneMinor}};
} // namespace

// The magic must be at most three characters with a zero in the fourth place, because _ReadHeader
// compares all four bytes. A longer one is logged and no header is written.
void MSnSpace::_WriteHeader(FILE* pFile, const char* pMagic, const GUtString& sName)
{
    if (pMagic[3] != 0)
    {
        debug_out.DisplayMsg(1, "MSnSpace::_WriteHeader() error!", "magic word format error !");
        GUT_ASSERT(0);
        return;
    }
    GXpWriteFileHeader(pFile, pMagic, kSceneMajor, kSceneMinor, sName.c_str());
}

// Accepts a file when its magic, its version and its scene name all match, in that order, and logs
// the first that does not. The two output pointers are optional and are filled only on success.
BOOL MSnSpace::_ReadHeader(FILE* pFile, const char* pMagic, const GUtString& sName, int iNumVersion,
                           const BYTE (*pVersions)[2], BYTE* pVersionOut, BYTE* pReservedOut)
{
    if (pMagic[3] != 0)
    {
        debug_out.DisplayMsg(1, kReadHeaderTitle, "check magic word format error !");
        return FALSE;
    }
    // A null table or a count of 0 means the current version alone.
    if (!pVersions || iNumVersion <= 0)
    {
        pVersions = kOnlyCurrent;
        iNumVersion = 1;
    }
    GXpFileHeader header;
    // A file that ends inside its header is not a scene file of any kind.
    if (!GXpReadFileHeader(pFile, header) || std::memcmp(header.magic, pMagic, 4) != 0)
    {
        debug_out.DisplayMsg(1, kReadHeaderTitle, "%s file format error !", pMagic);
        return FALSE;
    }
    BOOL bVersion = FALSE;
    // One matching entry is enough. The message below names entry 0 as the system's version, so a
    // table should start with the current one.
    for (int i = 0; i < iNumVersion && !bVersion; ++i)
        bVersion = header.version[0] == pVersions[i][0] && header.version[1] == pVersions[i][1];
    if (!bVersion)
    {
        debug_out.DisplayMsg(1, kReadHeaderTitle, "%s file version error !(sys:%d.%d)(file:%d.%d-%s)", pMagic,
                             pVersions[0][0], pVersions[0][1], header.version[0], header.version[1],
                             sName.c_str());
        return FALSE;
    }
    // The whole expected name counts, so a name past 21 characters never matches its cut copy.
    if (GUtString(header.name).ToUpper() != sName.ToUpper())
    {
        debug_out.DisplayMsg(1, kReadHeaderTitle, "%s file name error !", pMagic);
        return FALSE;
    }
    if (pVersionOut)
    {
        pVersionOut[0] = header.version[0];
        pVersionOut[1] = header.version[1];
    }
    // Copies the whole reserved field, so the caller's buffer must be at least as large as that
    // field.
    if (pReservedOut)
        std::memcpy(pReservedOut, header.reserved, sizeof(header.reserved));
    return TRUE;
}

// Shared pieces.

namespace MSnSceneFile
{
// The written version comes first, as _ReadHeader reports entry 0 when a file's version is
// refused.
const BYTE kVersions[2][2] = {{3, 3}, {3, 2}};

FILE* OpenRead(const GUtString& sPath)
{
    return Pf::OpenStream(std::string(sPath.c_str(), static_cast<size_t>(sPath.Length())), "rb");
}

FILE* OpenWrite(const GUtString& sPath)
{
    // This mode empties a file that already exists, so a save that fails later does not leave the
    // former content behind.
    return Pf::OpenStream(std::string(sPath.c_str(), static_cast<size_t>(sPath.Length())), "w+b");
}

// Has no result; the savers test ferror once at the end instead of checking every word.
void PutU32(FILE* pFile, uint32_t u)
{
    unsigned char ab[4];
    GUtPutLE32(ab, u);
    std::fwrite(ab, 1, 4, pFile);
}

void PutF32(FILE* pFile, float f)
{
    unsigned char ab[4];
    GUtPutLEFloat(ab, f);
    std::fwrite(ab, 1, 4, pFile);
}

// A word cut short by the end of the file gives FALSE and 0, so the caller's variable never keeps
// a half-read value.
BOOL GetU32(FILE* pFile, uint32_t& ru)
{
    unsigned char ab[4];
    if (std::fread(ab, 1, 4, pFile) != 4)
    {
        ru = 0;
        return FALSE;
    }
    ru = GUtGetLE32(ab);
    return TRUE;
}

BOOL GetF32(FILE* pFile, float& rf)
{
    unsigned char ab[4];
    if (std::fread(ab, 1, 4, pFile) != 4)
    {
        rf = 0.0f;
        return FALSE;
    }
    rf = GUtGetLEFloat(ab);
    return TRUE;
}

// The result is the position of the length word, not of the body. EndChunk counts on this when it
// subtracts the word's 4 bytes.
long BeginChunk(FILE* pFile, uint32_t uType)
{
    PutU32(pFile, uType);
    const long lAt = std::ftell(pFile);
    PutU32(pFile, 0);
    return lAt;
}

// With the length word at 100 and the end at 164, the body is 164 - 100 - 4 = 60 bytes. The
// position goes back to the end afterwards, so another chunk can follow.
void EndChunk(FILE* pFile, long lLengthAt)
{
    const long lEnd = std::ftell(pFile);
    std::fseek(pFile, lLengthAt, SEEK_SET);
    PutU32(pFile, static_cast<uint32_t>(lEnd - lLengthAt - 4));
    std::fseek(pFile, lEnd, SEEK_SET);
}

// rlBodyStart is set only when both words could be read. It is the point from which ChunkEndsHere
// measures.
BOOL ReadChunkHead(FILE* pFile, uint32_t& ruType, uint32_t& ruLength, long& rlBodyStart)
{
    ruLength = 0;
    if (!GetU32(pFile, ruType))
        return FALSE;
    if (!GetU32(pFile, ruLength))
        return FALSE;
    rlBodyStart = std::ftell(pFile);
    return rlBodyStart >= 0;
}

BOOL ChunkEndsHere(FILE* pFile, long lBodyStart, uint32_t uLength)
{
    const long lHere = std::ftell(pFile);
    // The order of the tests matters: a position before the body would give a negative difference,
    // which turns into a huge number in the unsigned comparison.
    return lHere >= lBodyStart && static_cast<uint64_t>(lHere - lBodyStart) == uLength;
}

// An unknown or negative rest becomes 0, which makes the loaders' length checks refuse any
// non-zero length instead of trusting it.
uint64_t BytesLeft(FILE* pFile)
{
    const int64_t iLeft = Pf::GetStreamBytesLeft(pFile);
    return iLeft > 0 ? static_cast<uint64_t>(iLeft) : 0;
}

// Gives 0 when the size cannot be found, so LoadRoom then refuses every end offset.
uint64_t FileSize(FILE* pFile)
{
    Pf::FileStatus status;
    return Pf::GetStreamStatus(pFile, status) && status.iSize > 0 ? static_cast<uint64_t>(status.iSize) : 0;
}

GUtString NumberedName(const GUtString& sBasePath, int iNumber, const char* pExtension)
{
    GUtString s;
    s.Printf("%s%02d%s", sBasePath.c_str(), iNumber, pExtension);
    return s;
}

std::string FolderOf(const std::string& sPath)
{
    const size_t uSep = sPath.find_last_of("\\/");
    return uSep == std::string::npos ? std::string() : sPath.substr(0, uSep + 1);
}

std::string FileNameOf(const std::string& sPath)
{
    const size_t uSep = sPath.find_last_of("\\/");
    return uSep == std::string::npos ? sPath : sPath.substr(uSep + 1);
}

// A dot counts only inside the last component. "maps/town.sps" becomes "maps/town", while
// "maps.v2/town" stays whole: its dot is at 4 and the name starts at 8.
std::string WithoutExtension(const std::string& sPath)
{
    const size_t uName = sPath.size() - FileNameOf(sPath).size();
    const size_t uDot = sPath.rfind('.');
    return uDot == std::string::npos || uDot < uName ? sPath : sPath.substr(0, uDot);
}

// Looks at the last component alone, so a dot in a folder name is not taken for the start of an
// extension.
std::string ExtensionOf(const std::string& sPath)
{
    const std::string sName = FileNameOf(sPath);
    const size_t uDot = sName.rfind('.');
    return uDot == std::string::npos ? std::string() : sName.substr(uDot + 1);
}
} // namespace MSnSceneFile

using namespace MSnSceneFile;

namespace
{
const char* const kSaveInfoTitle = "MSnSpace::SaveSpaceInfo error!";
const char* const kLoadInfoTitle = "MSnSpace::LoadSpaceInfo error!";
const char* const kSaveOLKTitle = "MSnSpace::SaveOLK error!";
const char* const kLoadOLKTitle = "MSnSpace::LoadOLK error!";
const char* const kLoadSPSTitle = "MSnSpace::LoadSPS error !";

// Leaves the folder out of the name kept in the header, so a scene still matches after its files
// are moved to another folder, but not after they are renamed.
GUtString SceneNameOf(const GUtString& sBasePath)
{
    return GUtString(FileNameOf(sBasePath.c_str()).c_str());
}

// A tree chunk: the tree number, then the tree body (nothing for an empty tree).
void WriteTreeChunk(FILE* pFile, uint32_t uNumber, GUtBTree& tree)
{
    // An empty tree leaves a chunk with a length of 4, just the tree number. ReadTreeChunk
    // recognises an empty tree by that length.
    const long lAt = BeginChunk(pFile, CHUNK_SPACE_TREE);
    PutU32(pFile, uNumber);
    tree.Write(pFile);
    EndChunk(pFile, lAt);
}

// Takes the next chunk as the tree the caller expects: the order in the file decides which tree it
// is. The two texts are the caller's messages for a wrong type and a wrong length.
BOOL ReadTreeChunk(FILE* pFile, GUtBTree& tree, const char* pTypeText, const char* pLengthText)
{
    uint32_t uType = 0, uLength = 0, uNumber = 0;
    long lStart = 0;
    if (!ReadChunkHead(pFile, uType, uLength, lStart) || uType != CHUNK_SPACE_TREE)
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "%s", pTypeText);
        return FALSE;
    }
    tree.Clear();
    // A length under 4 cannot hold the tree number, exactly 4 is an empty tree, and more means
    // that elements follow. The position must then agree with the length word.
    if (uLength < 4 || !GetU32(pFile, uNumber) ||
        (uLength > 4 && !tree.Read(MSnPartitionElement::CreateFromFile, pFile)) ||
        !ChunkEndsHere(pFile, lStart, uLength))
    {
        // Drops whatever was read before the failure, so no partial tree stays in the space.
        tree.Clear();
        debug_out.DisplayMsg(1, kLoadInfoTitle, "%s", pLengthText);
        return FALSE;
    }
    return TRUE;
}

// A leaf holds split kind 0, every inner element one of the three axes; the deepest level (root 0).
BOOL TreeShapeMatchesKinds(const GUtBTree& tree, int& riDepth)
{
    riDepth = 0;
    if (!tree.GetRoot())
        return TRUE;
    // The walk keeps its own stack instead of recursing, so the depth of a tree from a file does
    // not use up the call stack.
    std::vector<std::pair<const GUtBTreeElement*, int>> stack{{tree.GetRoot(), 0}};
    while (!stack.empty())
    {
        const auto [p, iDepth] = stack.back();
        stack.pop_back();
        riDepth = std::max(riDepth, iDepth);
        const int iKind = static_cast<const MSnPartitionElement*>(p)->m_iSplitKind;
        const bool bLeaf = !p->m_pLeft && !p->m_pRight;
        // An inner element needs both children as well as a split kind from 1 to 3. TreeFitsCount
        // relies on this when it tests the left child alone.
        if (bLeaf ? iKind != 0 : (iKind < 1 || iKind > 3 || !p->m_pLeft || !p->m_pRight))
            return FALSE;
        if (!bLeaf)
        {
            stack.push_back({p->m_pLeft, iDepth + 1});
            stack.push_back({p->m_pRight, iDepth + 1});
        }
    }
    return TRUE;
}

// Every leaf names a cell below the count, and no path is longer than the cells could need.
BOOL TreeFitsCount(const GUtBTree& tree, int iCount, const char* pWhich)
{
    int iDepth = 0;
    // The shape has to be checked first; the walk below pushes the right child without testing it.
    if (!TreeShapeMatchesKinds(tree, iDepth))
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "leaf flag and split kind not match in %s!", pWhich);
        return FALSE;
    }
    // With 4 cells a depth of up to 5 is accepted. An empty tree has no depth to compare.
    if (tree.GetRoot() && iDepth > iCount + 1)
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "%s deeper (%d) than %d cells need!", pWhich, iDepth, iCount);
        return FALSE;
    }
    std::vector<const GUtBTreeElement*> stack;
    if (tree.GetRoot())
        stack.push_back(tree.GetRoot());
    while (!stack.empty())
    {
        const GUtBTreeElement* p = stack.back();
        stack.pop_back();
        if (p->m_pLeft)
        {
            stack.push_back(p->m_pLeft);
            stack.push_back(p->m_pRight);
            continue;
        }
        // Valid leaves run from 0 to iCount - 1. With no cells every leaf is out of range, so only
        // an empty tree passes.
        const int iIndex = static_cast<const MSnPartitionElement*>(p)->LeafIndex();
        if (iIndex < 0 || iIndex >= iCount)
        {
            debug_out.DisplayMsg(1, kLoadInfoTitle, "leaf %d of %s out of %d cells!", iIndex, pWhich, iCount);
            return FALSE;
        }
    }
    return TRUE;
}

// isfinite refuses infinity and NaN, and the comparison refuses zero and negative lengths.
BOOL IsBandUnit(float f)
{
    return std::isfinite(f) && f > 0.0f;
}

// The magic of an object-link file: the first three letters of its extension in capitals.
void ObjectListMagic(const std::string& sFile, char* pMagic)
{
    // Clearing all four bytes supplies the terminator and pads a short extension: "olk" gives
    // "OLK", while "se" gives "SE" followed by two zeros.
    std::memset(pMagic, 0, 4);
    const std::string sExtension = ExtensionOf(sFile);
    for (size_t i = 0; i < 3 && i < sExtension.size(); ++i)
    {
        const char c = sExtension[i];
        pMagic[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

MSnUniverse* UniverseOfSpace(const MSnSpace* pSpace)
{
    return MSnDominator::GetUniverse(pSpace->BelongUniverseIndex(), FALSE);
}

// Without a universe the result is empty, so a bare scene name is then used as it stands.
std::string SceneFolderOf(const MSnSpace* pSpace)
{
    MSnUniverse* pUniverse = UniverseOfSpace(pSpace);
    return pUniverse ? pUniverse->SPSPath() : "";
}

// Ignores case, as _ReadHeader does when it compares scene names.
BOOL SameText(const char* pA, const char* pB)
{
    return GUtString(pA).ToUpper() == GUtString(pB).ToUpper();
}
} // namespace

// Space info.

int MSnSpace::SaveSpaceInfo(const GUtString& sBasePath)
{
    const GUtString sFile = sBasePath + ".sps";
    FILE* pFile = OpenWrite(sFile);
    if (!pFile)
    {
        debug_out.DisplayMsg(1, kSaveInfoTitle, "can't not open file - %s", sFile.c_str());
        return 0;
    }
    _WriteHeader(pFile, "SPS", SceneNameOf(sBasePath));
    const long lAt = BeginChunk(pFile, CHUNK_SPACE_DATA);
    // The body has no field tags, so this order is the format. LoadSpaceInfo must read the same
    // words in the same order.
    PutU32(pFile, static_cast<uint32_t>(m_Settings.m_IsBSPSwitch));
    PutU32(pFile, static_cast<uint32_t>(m_Settings.m_iRoomLighting));
    PutU32(pFile, static_cast<uint32_t>(m_Settings.m_iFPSMode));
    PutF32(pFile, m_Settings.m_fDefaultRenderDistance);
    PutF32(pFile, m_Settings.m_fRoomBandUnit);
    PutU32(pFile, static_cast<uint32_t>(m_Settings.m_iReserved));
    PutF32(pFile, m_Settings.m_fBlockRoomBandUnit);
    for (float f : m_fBoundingBox)
        PutF32(pFile, f);
    EndChunk(pFile, lAt);
    // The room tree goes first and the block room tree second, and LoadSpaceInfo reads them back
    // by that order.
    WriteTreeChunk(pFile, 0, m_RoomTree);
    WriteTreeChunk(pFile, 1, m_BlockRoomTree);
    // The error flag has to be read before fclose, which ends the stream's life.
    const BOOL bWritten = !std::ferror(pFile);
    std::fclose(pFile);
    return bWritten ? 1 : 0;
}

int MSnSpace::LoadSpaceInfo(const GUtString& sBasePath)
{
    const GUtString sFile = sBasePath + ".sps";
    FILE* pFile = OpenRead(sFile);
    if (!pFile)
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "can't not open file - %s", sFile.c_str());
        return 0;
    }
    // Closes the file on every return below. The stream was tested just above, so there is no null
    // test here.
    struct Closer
    {
        FILE* p;
        ~Closer() { std::fclose(p); }
    } closer{pFile};
    if (!_ReadHeader(pFile, "SPS", SceneNameOf(sBasePath), 2, kVersions))
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "Read header fail (file: %s)", sFile.c_str());
        return 0;
    }
    uint32_t uType = 0, uLength = 0;
    long lStart = 0;
    if (!ReadChunkHead(pFile, uType, uLength, lStart) || uType != CHUNK_SPACE_DATA)
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "trunk type not match when loading pSpace data!");
        return 0;
    }
    // The values are read into locals first, so a chunk that is too short leaves the settings
    // untouched.
    uint32_t au[3] = {0, 0, 0}, uReserved = 0;
    float af[3] = {0, 0, 0}, afBox[6] = {0, 0, 0, 0, 0, 0};
    // Three words, two floats, one word, one float and six box floats make 13 values of 4 bytes,
    // which is SPACE_DATA_LENGTH, 52. Once bRead is FALSE the remaining reads are skipped.
    BOOL bRead = uLength == SPACE_DATA_LENGTH;
    for (uint32_t& u : au)
        bRead = bRead && GetU32(pFile, u);
    bRead = bRead && GetF32(pFile, af[0]) && GetF32(pFile, af[1]) && GetU32(pFile, uReserved) &&
            GetF32(pFile, af[2]);
    for (float& f : afBox)
        bRead = bRead && GetF32(pFile, f);
    if (!bRead || !ChunkEndsHere(pFile, lStart, uLength))
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "trunk length not match when loading pSpace data!");
        return 0;
    }
    m_Settings.m_IsBSPSwitch = static_cast<int>(au[0]);
    m_Settings.m_iRoomLighting = static_cast<int>(au[1]);
    m_Settings.m_iFPSMode = static_cast<int>(au[2]);
    m_Settings.m_fDefaultRenderDistance = af[0];
    m_Settings.m_fRoomBandUnit = af[1];
    m_Settings.m_iReserved = static_cast<int>(uReserved);
    m_Settings.m_fBlockRoomBandUnit = af[2];
    std::memcpy(m_fBoundingBox, afBox, sizeof(m_fBoundingBox));
    // Distances are counted in bands of these lengths.
    if (!IsBandUnit(af[1]) || !IsBandUnit(af[2]))
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "band unit not valid when loading pSpace data!");
        return 0;
    }
    if (!ReadTreeChunk(pFile, m_RoomTree, "trunk type not match when loading pSpace tree!",
                       "trunk length not match when loading pSpace tree!") ||
        !ReadTreeChunk(pFile, m_BlockRoomTree, "trunk type not match when loading pSpace block tree!",
                       "trunk length not match when loading pSpace block tree!"))
        return 0;
    // Only the shape can be checked here. Whether the leaves name existing cells has to wait until
    // LoadSPS has loaded the cells and calls TreeFitsCount.
    int iDepth = 0;
    if (!TreeShapeMatchesKinds(m_RoomTree, iDepth) || !TreeShapeMatchesKinds(m_BlockRoomTree, iDepth))
    {
        debug_out.DisplayMsg(1, kLoadInfoTitle, "leaf flag and split kind not match in pSpace tree!");
        return 0;
    }
    return 1;
}

// Object links.

int MSnSpace::SaveOLK(const GUtString& sPath, GUtLList* pList, BOOL bFullPath)
{
    // With bFullPath the path is taken as it is; otherwise its extension is replaced, so
    // "maps/town.sps" writes "maps/town.olk".
    const std::string sFile =
        bFullPath ? std::string(sPath.c_str()) : WithoutExtension(sPath.c_str()) + ".olk";
    FILE* pFile = OpenWrite(GUtString(sFile.c_str()));
    if (!pFile)
    {
        debug_out.DisplayMsg(1, kSaveOLKTitle, "can't not open file to write - %s!", sFile.c_str());
        return 0;
    }
    char acMagic[4];
    // The magic follows the file's extension, which lets this one function write the .olk, .eol
    // and .se files. LoadOLK derives it in the same way.
    ObjectListMagic(sFile, acMagic);
    _WriteHeader(pFile, acMagic, GUtString(FileNameOf(WithoutExtension(sFile)).c_str()));
    const long lAt = BeginChunk(pFile, CHUNK_OBJECT_LIST);
    // A null list is stored as a single zero word, so the chunk still has a body.
    if (pList)
        pList->Write(pFile);
    else
        PutU32(pFile, 0);
    EndChunk(pFile, lAt);
    const BOOL bWritten = !std::ferror(pFile);
    std::fclose(pFile);
    return bWritten ? 1 : 0;
}

// Puts the new extension on the path itself and passes TRUE, because SaveOLK would otherwise turn
// it into .olk.
int MSnSpace::SaveEOL(const GUtString& sPath, GUtLList* pList)
{
    return SaveOLK(GUtString((WithoutExtension(sPath.c_str()) + ".eol").c_str()), pList, TRUE);
}

int MSnSpace::SaveSE(const GUtString& sPath, GUtLList* pList)
{
    return SaveOLK(GUtString((WithoutExtension(sPath.c_str()) + ".se").c_str()), pList, TRUE);
}

// Returns 0 for a missing file in either mode, but logs it only for the scene's own .olk. The
// entries are added to pList, whose earlier content stays.
int MSnSpace::LoadOLK(const GUtString& sPath, GUtLList* pList, BOOL bFullPath)
{
    const std::string sFile =
        bFullPath ? std::string(sPath.c_str()) : WithoutExtension(sPath.c_str()) + ".olk";
    FILE* pFile = OpenRead(GUtString(sFile.c_str()));
    if (!pFile)
    {
        // The optional lists may be missing.
        if (!bFullPath)
            debug_out.DisplayMsg(1, kLoadOLKTitle, "can't not open file to read - %s!", sFile.c_str());
        return 0;
    }
    struct Closer
    {
        FILE* p;
        ~Closer() { std::fclose(p); }
    } closer{pFile};
    char acMagic[4];
    ObjectListMagic(sFile, acMagic);
    if (!_ReadHeader(pFile, acMagic, GUtString(FileNameOf(WithoutExtension(sFile)).c_str()), 2, kVersions))
    {
        debug_out.DisplayMsg(1, kLoadOLKTitle, "Read header fail (file: %s)", sFile.c_str());
        return 0;
    }
    uint32_t uType = 0, uLength = 0;
    long lStart = 0;
    if (!ReadChunkHead(pFile, uType, uLength, lStart) || uType != CHUNK_OBJECT_LIST)
    {
        debug_out.DisplayMsg(1, kLoadOLKTitle, "chrunk type not match when loading pSpace data!");
        return 0;
    }
    // Reading goes into a local list, so a damaged file adds nothing to the caller's list.
    GUtLList read;
    if (!MSnObjectListData::ReadObjectList(&read, pFile) || !ChunkEndsHere(pFile, lStart, uLength))
    {
        debug_out.DisplayMsg(1, kLoadOLKTitle, "chrunk length not match when loading room!");
        return 0;
    }
    // Each entry is taken out of the local list before it is added, so it is never in both lists
    // at once.
    if (pList)
        while (GUtListData* p = read.Remove(0))
            pList->Add(p);
    return 1;
}

// Builds the full file name, reads the list into a temporary and creates the objects from it. A
// null name counts as empty. The list itself is not kept in the space, so these objects do not
// become part of m_ObjectLinkList.
static int LoadExtraList(MSnSpace* pSpace, const char* pName, BOOL bInSceneFolder, const char* pExtension)
{
    std::string sFile = bInSceneFolder ? SceneFolderOf(pSpace) : std::string();
    sFile += pName ? pName : "";
    sFile += pExtension;
    GUtLList list;
    if (!pSpace->LoadOLK(GUtString(sFile.c_str()), &list, TRUE))
        return 0;
    pSpace->_CreateObjectsFromList(&list);
    return 1;
}

int MSnSpace::LoadEOL(const char* pName, BOOL bInSceneFolder)
{
    return LoadExtraList(this, pName, bInSceneFolder, ".eol");
}

int MSnSpace::LoadSE(const char* pName, BOOL bInSceneFolder)
{
    return LoadExtraList(this, pName, bInSceneFolder, ".se");
}

// Whole scenes.

int MSnSpace::LoadSPS(const char* pPath, BOOL bStreamRooms, BOOL bStreamSecond, BOOL bLoadExtras,
                      BOOL bLoadEnvironment, const char* pName)
{
    // Without the extra argument the room geometry and object lists are released after loading. A
    // caller that wants to save afterwards needs the other overload with FALSE.
    return LoadSPS(pPath, bStreamRooms, bStreamSecond, bLoadExtras, bLoadEnvironment, TRUE, pName);
}

int MSnSpace::LoadSPS(const char* pPath, BOOL bStreamRooms, BOOL bStreamSecond, BOOL bLoadExtras,
                      BOOL bLoadEnvironment, BOOL bReleaseLists, const char* pName)
{
    // A scene name that is set marks the space as occupied. The call ends here before anything of
    // the loaded scene is touched.
    if (m_szSceneName[0])
    {
        debug_out.DisplayMsg(
            1, 1, kLoadSPSTitle,
            "this space is scene - %s, call unload space if you want to reload another space", m_szSceneName);
        return 0;
    }
    std::string sPath = pPath ? pPath : "";
    // A space inside another takes its scene from the universe's scene folder by base name, and never
    // one that would load itself again.
    if (MSnSpace* pParent = QueryAncestorSpace())
    {
        sPath = FileNameOf(sPath);
        const std::string sScene = FileNameOf(WithoutExtension(sPath));
        // Counts this space as 1 and adds 1 for each outer space, so two ancestors give 3. The
        // loop also compares the names along the whole chain, not just with the direct parent.
        int iDepth = 1;
        for (MSnSpace* p = pParent; p; p = p->QueryAncestorSpace(), ++iDepth)
            if (SameText(p->GetSceneName(), sScene.c_str()))
            {
                debug_out.DisplayMsg(1, 1, kLoadSPSTitle, "scene - %s is already loaded by an outer space",
                                     sScene.c_str());
                return 0;
            }
        if (iDepth > MX_SPACE_NESTING)
        {
            debug_out.DisplayMsg(1, 1, kLoadSPSTitle, "scene - %s nests spaces deeper than %d",
                                 sScene.c_str(), static_cast<int>(MX_SPACE_NESTING));
            return 0;
        }
    }
    m_Environment.Reset();
    MSnUniverse* pUniverse = UniverseOfSpace(this);
    // Streaming is switched on only with a universe that is bound to a graphics engine. Otherwise
    // both switches are 0, whatever the caller asked for.
    if (pUniverse && pUniverse->IsBindGraphicsEngine())
        SetStreamSwitches(bStreamRooms ? 1 : 0, bStreamSecond ? 1 : 0);
    else
        SetStreamSwitches(0, 0);
    std::string sFullPath;
    if (FolderOf(sPath).empty())
        sFullPath = (pUniverse ? std::string(pUniverse->SPSPath()) : std::string()) + sPath;
    else
    {
        // A path with a folder also becomes the universe's scene folder, so inner spaces and the
        // .eol and .se lists are looked up beside this scene.
        if (pUniverse)
            pUniverse->SetSPSPath(FolderOf(sPath).c_str());
        sFullPath = sPath;
    }
    const GUtString sBasePath(WithoutExtension(sFullPath).c_str());
    // Set before the parts are loaded, because inner spaces compare their scene with the names of
    // their ancestors.
    SetSceneName(FileNameOf(sBasePath.c_str()).c_str());

    // Set while block rooms may already name triangles that LoadSpaceGeometry, the last step of
    // the chain, has yet to bring in.
    m_bFacesPending = true;
    // The order is needed: each tree is checked against a cell count that the loader before it
    // sets, and the geometry loop ends by the number of block rooms. The chain stops at the first
    // failure. LoadRoom gets the space's own stream switch and not the argument.
    BOOL bLoaded = LoadSpaceInfo(sBasePath) && LoadBlockRoom(sBasePath) &&
                   TreeFitsCount(m_BlockRoomTree, m_iNumBlockRoom, "pSpace block tree") &&
                   LoadRoom(sBasePath, m_iRoomStream) &&
                   TreeFitsCount(m_RoomTree, m_iNumRoom, "pSpace tree") && LoadSpaceGeometry(sBasePath);
    m_bFacesPending = false;
    // The face check needs both the block rooms and the triangles. A missing .olk file fails the
    // whole load, unlike the extra lists further down.
    bLoaded = bLoaded && _CheckBlockRoomFaces() && LoadOLK(sBasePath, &m_ObjectLinkList, FALSE);
    if (!bLoaded)
    {
        Reset(1);
        return 0;
    }
    // Once cleared, SaveRoom no longer finds the rooms' geometry, so ResaveSPS asks for the lists
    // to be kept.
    if (bReleaseLists)
        m_RoomGeometryList.Clear();
    // The objects are made from the list, so this must come before the list is cleared.
    _CreateObjectsFromList(&m_ObjectLinkList);
    if (bReleaseLists)
        m_ObjectLinkList.Clear();
    if (bLoadExtras)
    {
        // The extra lists use pName if it is given and not empty, otherwise the scene name. Their
        // results are ignored, so a scene without them still loads.
        const std::string sName = pName && *pName ? std::string(pName) : std::string(m_szSceneName);
        LoadEOL(sName.c_str(), TRUE);
        LoadSE(sName.c_str(), TRUE);
    }
    if (m_iRoomStream)
    {
        for (int i = 0; i < m_iNumRoom; ++i)
            m_pRoom[i].ShowObjects(0, 1);
        _ShowOutsideObjects(FALSE);
        MSnNodeEx::ShowFlag(TRUE, FALSE, TRUE);
        ShowRooms(FALSE, -1, FALSE);
    }
    if (bLoadEnvironment)
    {
        const std::string sName =
            pName && *pName ? std::string(pName) : FileNameOf(WithoutExtension(sFullPath));
        LoadSceneEnvironmentCFG(FolderOf(sFullPath).c_str(), sName.c_str(), nullptr);
    }
    return 1;
}

int MSnSpace::SaveSPS(const char* pPath)
{
    std::string sPath = pPath ? pPath : "";
    // A bare name goes into the universe's scene folder. Unlike LoadSPS, a path with a folder does
    // not change that setting.
    if (FolderOf(sPath).empty())
        sPath = SceneFolderOf(this) + sPath;
    const GUtString sBasePath(WithoutExtension(sPath).c_str());
    // Writes the parts one after another and stops at the first that fails; files finished by then
    // stay on disk. The per-file counts are those kept from loading, so the scene is split into
    // files as before.
    return SaveSpaceInfo(sBasePath) &&
                   SaveBlockRoom(sBasePath, m_pBlockRoom, m_iNumBlockRoom, m_iBlockRoomsPerBRM) &&
                   SaveRoom(sBasePath, m_pRoom, m_iNumRoom, &m_RoomGeometryList, m_iRoomsPerGRM) &&
                   SaveSpaceGeometry(sBasePath, m_iBlockRoomsPerBRG) &&
                   SaveOLK(sBasePath, &m_ObjectLinkList, FALSE)
               ? 1
               : 0;
}

BOOL MSnSpace::ResaveSPS(const char* pSource, const char* pTarget)
{
    // Rooms of any version keep their geometry, so current files resave as well as old ones.
    m_bKeepRoomGeometry = true;
    // Streaming is off because streamed rooms add no geometry to the list, and the lists are kept
    // because SaveSPS writes from them. Extras and the environment are left out, as SaveSPS does
    // not store them.
    const int iLoaded = LoadSPS(pSource, FALSE, FALSE, FALSE, FALSE, FALSE, "");
    // Cleared before the result is tested, so a failed load does not leave the flag set for the
    // next one.
    m_bKeepRoomGeometry = false;
    if (!iLoaded)
        return FALSE;
    return SaveSPS(pTarget) ? TRUE : FALSE;
}
