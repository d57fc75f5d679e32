/*
 * Stores the navigation parts of a scene space, either together in one group file or as an index
 * of boxes plus one file per part. The extended group keeps m_Entries and m_Data in step: the same
 * index names a part's box and state in one and its pointer, possibly null, in the other. A
 * position query picks an entry by its box and passes the index to GetData, which returns the part
 * or reads it from disk first. Load must run before parts can be fetched on demand, because it
 * records the path and file form used for that.
 */
#include "VLib/Pathfind/SPathFindDataGroup.h"

#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "VLib/Pathfind/SPathFindText.h"

#include <algorithm>
#include <cstring>

namespace
{
// Written into the headers; the readers here step over it without comparing it.
const char* kVersion = "1.3";

// Bounds are inclusive, so a point on a face shared by two boxes is in both, and the caller's
// search order decides.
BOOL InBox3D(const float* b, float x, float y, float z)
{
    return b[0] <= x && x <= b[1] && b[2] <= y && y <= b[3] && b[4] <= z && z <= b[5];
}

} // namespace

SPathFindDataGroup::SPathFindDataGroup() : m_bLoaded(FALSE), m_fGridLen(0.0f) {}

SPathFindDataGroup::~SPathFindDataGroup()
{
    for (SPathFindBaseData* p : m_Data)
        delete p;
}

void SPathFindDataGroup::Clear()
{
    for (SPathFindBaseData* p : m_Data)
        delete p;
    m_Data.clear();
}

// The group takes ownership: the part is deleted by Clear or the destructor.
void SPathFindDataGroup::AddData(SPathFindBaseData* pData)
{
    m_Data.push_back(pData);
}

int SPathFindDataGroup::Load(const GUtString& sPath, BOOL bBinary)
{
    Clear();
    return _ReadGroupFile(sPath, bBinary);
}

// Replaces the extension of sPath by the one of the chosen form. Part records follow the header
// back to back and are read from the current position, so their order in the file becomes their
// index in m_Data.
int SPathFindDataGroup::_ReadGroupFile(const GUtString& sPath, BOOL bBinary)
{
    GUtFilePath path(sPath);
    path.SetExt(bBinary ? "stb" : "st");
    FILE* pFile = Pf::OpenStream(path.GetFullPath().c_str(), bBinary ? "rb" : "r");
    if (!pFile)
        return -1;
    long long llCount = 0;
    BOOL bHeader = FALSE;
    if (bBinary)
    {
        // Measured before the header is read, so the size check below has to include the header's
        // own 136 bytes.
        const int64_t llLeft = Pf::GetStreamBytesLeft(pFile);
        unsigned char header[kBinaryGroupHeaderSize];
        if (fread(header, 1, sizeof(header), pFile) == sizeof(header))
        {
            llCount = (int32_t)GUtGetLE32(header);
            m_fGridLen = GUtGetLEFloat(header + 132);
            // Every part record takes at least its 80-byte header.
            bHeader = llCount >= 0 && llLeft >= 0 &&
                      kBinaryGroupHeaderSize + llCount * SPathFindBaseData::kBinaryHeaderSize <= llLeft;
        }
    }
    else
    {
        SPathFindTextReader in(pFile, SPathFindBaseData::kMaxTextWord);
        // Steps over the label, version and size label, reads the count, then steps over the grid
        // label and reads its value. This matches the header line that Save prints.
        bHeader = in.Word() && in.Word() && in.Word() && in.Int(llCount) && in.Word() && in.Float(m_fGridLen) &&
                  llCount >= 0;
    }
    if (!bHeader)
    {
        debug_out.DisplayMsg(0, "PATHFIND", "group file %s refused: part count", path.GetFullPath().c_str());
        fclose(pFile);
        return -1;
    }
    for (long long i = 0; i < llCount; ++i)
    {
        SPathFindBaseData* pData = new SPathFindBaseData;
        int iResult = bBinary ? pData->ReadBinary(pFile) : pData->ReadText(pFile);
        if (iResult < 0)
        {
            delete pData;
            fclose(pFile);
            return -1;
        }
        m_Data.push_back(pData);
    }
    fclose(pFile);
    m_bLoaded = TRUE;
    return 0;
}

int SPathFindDataGroup::Save(const GUtString& sPath, BOOL bBinary)
{
    GUtFilePath path(sPath);
    path.SetExt(bBinary ? "stb" : "st");
    FILE* pFile = Pf::OpenStream(path.GetFullPath().c_str(), bBinary ? "w+b" : "w+");
    if (!pFile)
        return -1;
    const int n = (int)m_Data.size();
    if (bBinary)
    {
        // Layout: part count at 0, a readable text of up to 128 bytes at 4, grid length at 132.
        // Zero-filling keeps the bytes after the text defined.
        unsigned char header[kBinaryGroupHeaderSize] = {};
        GUtPutLE32(header, (uint32_t)n);
        snprintf(reinterpret_cast<char*>(header + 4), 128, "version= %s size= %d", kVersion, n);
        GUtPutLEFloat(header + 132, m_fGridLen);
        fwrite(header, 1, sizeof(header), pFile);
    }
    else
        fprintf(pFile, "VERSION= %s GROUPSIZE= %d GRIDLEN= %f\n", kVersion, n, m_fGridLen);
    for (SPathFindBaseData* pData : m_Data)
    {
        if (!pData)
            continue;
        if (bBinary)
            pData->WriteBinary(pFile);
        else
            pData->WriteText(pFile);
    }
    // Closing flushes buffered output, so a write error that appears only at this point still
    // gives -1.
    return fclose(pFile) == 0 ? 0 : -1;
}

// ---------------------------------------------------------------------------------------------------------

SPathFindDataGroupEx::SPathFindDataGroupEx(BOOL bDeleteBeforeLoadNew, BOOL bLoadOnDemand)
    : m_bDeleteBeforeLoadNew(bDeleteBeforeLoadNew), m_bLoadOnDemand(bLoadOnDemand), m_bBinary(FALSE),
      m_iLastLoaded(-1)
{
}

SPathFindDataGroupEx::~SPathFindDataGroupEx() = default;

// Drops the entries along with the parts, so no index can point at a deleted part. m_Path and
// m_bBinary are left alone; Load sets them itself.
void SPathFindDataGroupEx::Clear()
{
    SPathFindDataGroup::Clear();
    m_bLoaded = FALSE;
    m_Entries.clear();
    m_iLastLoaded = -1;
}

void SPathFindDataGroupEx::AddData(SPathFindBaseData* pData)
{
    SPathFindDataGroup::AddData(pData);
    // The bound has to be refreshed before it is copied, because position queries look at the
    // entry's box and not at the part. pData must not be null.
    pData->UpdateBound();
    SPathFindDataEntry entry;
    entry.m_iIndex = (int)m_Entries.size();
    std::memcpy(entry.m_Box, pData->m_Bound, sizeof(entry.m_Box));
    entry.m_iState = SPathFindDataEntry::kLoaded;
    m_Entries.push_back(entry);
}

// Drops the extension and appends the index with no separator: "area.st" with index 3 gives
// "area3", to which the callers add ".ssb" or ".ss".
GUtString SPathFindDataGroupEx::_PartStem(const GUtFilePath& path, int iIndex) const
{
    GUtString sStem = path.GetPathWithoutExt();
    sStem += GUtString(iIndex);
    return sStem;
}

// Fills the caller's object without touching m_Data or the entries; the caller keeps ownership,
// and must delete it or register it according to the result.
int SPathFindDataGroupEx::LoadPart(const GUtString& sStem, SPathFindBaseData* pData, BOOL bBinary)
{
    GUtString sPath = sStem;
    sPath += bBinary ? ".ssb" : ".ss";
    FILE* pFile = Pf::OpenStream(sPath.c_str(), bBinary ? "rb" : "r");
    if (!pFile)
        return -1;
    int iResult = bBinary ? pData->ReadBinary(pFile) : pData->ReadText(pFile);
    fclose(pFile);
    return iResult;
}

// Results are gathered in locals and committed at the end, so a refused file leaves m_Entries and
// m_fGridLen as they were. An entry's index is the position of its line, which is also the number
// in its part's file name.
int SPathFindDataGroupEx::ReadIndexFile(const GUtString& sPath)
{
    FILE* pFile = Pf::OpenStream(sPath.c_str(), "r");
    if (!pFile)
        return -1;
    SPathFindTextReader in(pFile, SPathFindBaseData::kMaxTextWord);
    long long llCount = 0;
    float fGridLen = 0.0f;
    std::vector<SPathFindDataEntry> entries;
    BOOL bGood = in.Word() && in.Word() && in.Word() && in.Int(llCount) && in.Word() && in.Float(fGridLen) &&
                 llCount >= 0;
    // Entries are made as their lines arrive: a count the file cannot back allocates nothing.
    for (long long i = 0; bGood && i < llCount; ++i)
    {
        SPathFindDataEntry entry;
        entry.m_iIndex = (int)i;
        // Steps over the label and the name; the name is not stored in the entry.
        bGood = in.Word() && in.Word();
        for (int k = 0; bGood && k < 6; ++k)
            bGood = in.Float(entry.m_Box[k]);
        if (bGood)
            entries.push_back(entry);
    }
    fclose(pFile);
    if (!bGood || llCount > SPathFindBaseData::kMaxSectors)
    {
        debug_out.DisplayMsg(0, "PATHFIND", "index file %s refused", sPath.c_str());
        return -1;
    }
    m_fGridLen = fGridLen;
    m_Entries = std::move(entries);
    return 0;
}

// Parts in memory get their bound recomputed, so edits to their sectors reach the index. The index
// is text whichever form the parts use.
int SPathFindDataGroupEx::WriteIndexFile(const GUtString& sPath)
{
    FILE* pFile = Pf::OpenStream(sPath.c_str(), "w+");
    if (!pFile)
        return -1;
    fprintf(pFile, "VERSION= %s GROUPSIZE= %d GRIDLEN= %f\n", kVersion, (int)m_Data.size(), m_fGridLen);
    for (size_t i = 0; i < m_Data.size(); ++i)
    {
        // A part not in memory keeps the box its entry was listed with.
        const float* b = i < m_Entries.size() ? m_Entries[i].m_Box : nullptr;
        if (SPathFindBaseData* pData = m_Data[i])
        {
            pData->UpdateBound();
            b = pData->m_Bound;
        }
        if (!b)
            continue;
        fprintf(pFile, "NAME= %s %f %f %f %f %f %f\n", "default", b[0], b[1], b[2], b[3], b[4], b[5]);
    }
    return fclose(pFile) == 0 ? 0 : -1;
}

// Tries the index file first and falls back to a single group file when the index is absent or
// refused. With an index the result is 0 even if some parts fail to load; those are marked kFailed
// and GetData returns null for them.
int SPathFindDataGroupEx::Load(const GUtString& sPath, BOOL bBinary)
{
    m_bBinary = bBinary;
    Clear();
    m_Path = GUtFilePath(sPath);

    GUtFilePath index(sPath);
    index.SetExt("stg");
    if (ReadIndexFile(index.GetFullPath()) == 0)
    {
        m_bLoaded = TRUE;
        for (SPathFindDataEntry& entry : m_Entries)
        {
            if (m_bLoadOnDemand)
            {
                // The empty slot keeps m_Data as long as m_Entries; GetData fills it later.
                m_Data.push_back(nullptr);
                continue;
            }
            SPathFindBaseData* pData = new SPathFindBaseData;
            if (LoadPart(_PartStem(m_Path, entry.m_iIndex), pData, m_bBinary) == 0)
            {
                m_Data.push_back(pData);
                entry.m_iState = SPathFindDataEntry::kLoaded;
            }
            else
            {
                delete pData;
                m_Data.push_back(nullptr);
                entry.m_iState = SPathFindDataEntry::kFailed;
            }
        }
        return 0;
    }

    if (_ReadGroupFile(sPath, bBinary) != 0)
        return -1;
    // UpdateBound is not called here, so the boxes rely on the record readers having left m_Bound
    // filled. If the group read fails, no entries are made, and parts that were read stay
    // unreachable through GetData.
    for (size_t i = 0; i < m_Data.size(); ++i)
    {
        SPathFindDataEntry entry;
        entry.m_iIndex = (int)i;
        std::memcpy(entry.m_Box, m_Data[i]->m_Bound, sizeof(entry.m_Box));
        entry.m_iState = SPathFindDataEntry::kLoaded;
        m_Entries.push_back(entry);
    }
    return 0;
}

// Returns a part that the group still owns, loading it if its state is kNotLoaded. A failed part
// is not retried until the entries are rebuilt. With m_bDeleteBeforeLoadNew set, a load deletes
// the part loaded before it, so callers must not hold on to an earlier pointer.
SPathFindBaseData* SPathFindDataGroupEx::GetData(int iIndex)
{
    if (iIndex < 0 || iIndex >= (int)m_Entries.size() || iIndex >= (int)m_Data.size())
        return nullptr;
    SPathFindDataEntry& entry = m_Entries[iIndex];
    if (entry.m_iState == SPathFindDataEntry::kLoaded)
        return m_Data[iIndex];
    if (entry.m_iState != SPathFindDataEntry::kNotLoaded)
        return nullptr;
    // Unloading comes before the new allocation, so the two parts are not in memory together.
    // After part 2, a request for part 5 empties slot 2, sets it back to kNotLoaded and leaves
    // m_iLastLoaded at 5. The initial -1 is ignored by UnloadData.
    if (m_bDeleteBeforeLoadNew)
        UnloadData(m_iLastLoaded);
    SPathFindBaseData* pData = new SPathFindBaseData;
    if (LoadPart(_PartStem(m_Path, iIndex), pData, m_bBinary) != 0)
    {
        delete pData;
        entry.m_iState = SPathFindDataEntry::kFailed;
        m_iLastLoaded = -1;
        return nullptr;
    }
    GUT_ASSERT(m_Data[iIndex] == nullptr);
    m_Data[iIndex] = pData;
    entry.m_iState = SPathFindDataEntry::kLoaded;
    m_iLastLoaded = iIndex;
    return pData;
}

// Pointers to the part become invalid. The entry goes back to kNotLoaded with its box kept, so a
// later query can still find and reload it. Calling this again for the same index does nothing.
void SPathFindDataGroupEx::UnloadData(int iIndex)
{
    if (iIndex < 0 || iIndex >= (int)m_Entries.size() || iIndex >= (int)m_Data.size())
        return;
    if (m_Entries[iIndex].m_iState != SPathFindDataEntry::kLoaded)
        return;
    delete m_Data[iIndex];
    m_Data[iIndex] = nullptr;
    m_Entries[iIndex].m_iState = SPathFindDataEntry::kNotLoaded;
}

// Takes the first box that contains the point, in entry order, or else the nearest box. The choice
// is made on boxes alone: if the chosen part cannot be loaded the result is null, and no other
// part is tried.
SPathFindBaseData* SPathFindDataGroupEx::GetDataByPoint(float x, float y, float z)
{
    if (m_Entries.empty())
        return nullptr;
    for (const SPathFindDataEntry& entry : m_Entries)
        if (InBox3D(entry.m_Box, x, y, z))
            return GetData(entry.m_iIndex);
    const float p[3] = {x, y, z};
    const SPathFindDataEntry* pBest = nullptr;
    float fBest = 0.0f;
    for (const SPathFindDataEntry& entry : m_Entries)
    {
        const float* b = entry.m_Box;
        // Finds the nearest point of the box by clamping each axis: for x0 = 0, x1 = 10 and x = 13
        // it is 10, a distance of 3 if y and z lie inside. std::clamp requires low <= high, so
        // std::max guards against a reversed box, which collapses to its lower value.
        const float q[3] = {std::clamp(x, b[0], std::max(b[0], b[1])), std::clamp(y, b[2], std::max(b[2], b[3])),
                            std::clamp(z, b[4], std::max(b[4], b[5]))};
        float d = GMhDistance(p, q);
        // The null test accepts the first entry whatever its distance, so pBest is set once the
        // loop ends. On equal distances the earlier entry wins.
        if (!pBest || d < fBest)
            pBest = &entry, fBest = d;
    }
    return GetData(pBest->m_iIndex);
}

// Ignores height, so among stacked parts the first entry wins. Unlike the 3D query it has no
// nearest-box fallback and gives null outside all boxes.
SPathFindBaseData* SPathFindDataGroupEx::GetDataByPoint2D(float x, float y)
{
    for (const SPathFindDataEntry& entry : m_Entries)
    {
        const float* b = entry.m_Box;
        if (b[0] <= x && x <= b[1] && b[2] <= y && y <= b[3])
            return GetData(entry.m_iIndex);
    }
    return nullptr;
}

// Works in three steps: bring all parts into memory, write the index, write the part files.
// Opening for writing truncates, so reading has to finish first when the target is the group's own
// path. m_Path and m_bBinary do not change, so later on-demand loads still use the source given to
// Load.
int SPathFindDataGroupEx::Save(const GUtString& sPath, BOOL bBinary)
{
    // Parts of an on-demand group that are not in memory are read first, so that none is lost.
    for (size_t i = 0; i < m_Data.size(); ++i)
    {
        if (m_Data[i])
            continue;
        const BOOL bKeep = m_bDeleteBeforeLoadNew;
        // With the flag on, loading one missing part would delete the one loaded just before it,
        // and the slots could never all be filled at once. The caller's setting is restored before
        // the result is checked.
        m_bDeleteBeforeLoadNew = FALSE;
        SPathFindBaseData* pData = GetData((int)i);
        m_bDeleteBeforeLoadNew = bKeep;
        if (!pData)
        {
            debug_out.DisplayMsg(0, 1, "SPathFindDataGroupEx::Save", "part %d of %s cannot be read, not saved",
                                 (int)i, sPath.c_str());
            return -2;
        }
    }
    GUtFilePath path(sPath);
    GUtFilePath index(sPath);
    index.SetExt("stg");
    // A failure here returns before any part file is opened. A later failure on a part leaves the
    // index and the parts written so far on disk.
    if (WriteIndexFile(index.GetFullPath()) != 0)
    {
        debug_out.DisplayMsg(0, 1, "SPathFindDataGroupEx::Save", "SaveGroupFile_ %s fail", sPath.c_str());
        return -1;
    }
    for (size_t i = 0; i < m_Data.size(); ++i)
    {
        GUtString sStem = _PartStem(path, (int)i);
        GUtString sFile = sStem;
        sFile += bBinary ? ".ssb" : ".ss";
        FILE* pFile = Pf::OpenStream(sFile.c_str(), bBinary ? "w+b" : "w+");
        if (!pFile)
        {
            debug_out.DisplayMsg(0, 1, "SPathFindDataGroupEx::Save", "SaveBaseDataFile %s fail(bBinary %d)",
                                 sStem.c_str(), bBinary);
            return -2;
        }
        // The first loop has filled all slots, so the pointer is not null here.
        if (bBinary)
            m_Data[i]->WriteBinary(pFile);
        else
            m_Data[i]->WriteText(pFile);
        fclose(pFile);
    }
    return 0;
}
