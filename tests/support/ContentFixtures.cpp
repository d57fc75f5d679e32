/*
 * Builds archives, texture packs and model files as byte strings, and holds file reads until a
 * test lets them finish. The Put functions append little-endian fields, and the record, chunk and
 * file builders nest on top of them from the inside out. OmniArchiveWriter collects entries with
 * Add, lays them out in Build and then tells where each record lies, an offset that PatchU32 can
 * work from. HeldAsyncReads queues requests and carries them out in order through CompleteNext or
 * Poll.
 */
#include "ContentFixtures.h"

#include "Platform/PfFile.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace qmtest
{
void PutU32(std::string& s, uint32_t u)
{
    // Lowest byte first on any host: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>(u >> (8 * i)));
}

void PutU16(std::string& s, uint16_t u)
{
    s.push_back(static_cast<char>(u));
    s.push_back(static_cast<char>(u >> 8));
}

void PutF32(std::string& s, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    PutU32(s, u);
}

void PutName(std::string& s, const std::string& sName, size_t uField)
{
    // A longer name is cut at uField, and a name that fills the field has no closing zero byte.
    std::string sField = sName.substr(0, uField);
    sField.resize(uField, '\0');
    s += sField;
}

void PatchU32(std::string& s, size_t uOffset, uint32_t u)
{
    // Overwrites four existing bytes, so uOffset + 4 must not exceed the size; nothing after them
    // moves.
    for (int i = 0; i < 4; ++i)
        s[uOffset + i] = static_cast<char>(u >> (8 * i));
}

void OmniArchiveWriter::Add(const std::string& sName, const std::string& sContent, uint32_t uKind, int64_t iOffset)
{
    m_Files[sName] = {sContent, uKind, iOffset};
}

std::string OmniArchiveWriter::Build()
{
    // Directories by depth: the root ("") at depth 0 with the first-level folders.
    std::vector<std::set<std::string>> depths(1);
    depths[0].insert("");
    std::map<std::string, std::vector<std::string>> filesOf; // directory name -> file names
    for (const auto& [sName, entry] : m_Files)
    {
        size_t uStart = 0, uSlash, uDepth = 0;
        std::string sDirectory;
        // Each folder on the path joins the set of its depth: "a/b/x.txt" puts "a" at depth 0 and
        // "b" at depth 1, then lists the file under "b". A folder is known by its last part alone,
        // so its name must occur once in the tree for its files to stay separate.
        while ((uSlash = sName.find('/', uStart)) != std::string::npos)
        {
            sDirectory = sName.substr(uStart, uSlash - uStart);
            if (depths.size() <= uDepth)
                depths.resize(uDepth + 1);
            depths[uDepth++].insert(sDirectory);
            uStart = uSlash + 1;
        }
        filesOf[sDirectory].push_back(sName);
    }
    std::vector<std::string> directories;
    std::vector<std::pair<uint32_t, uint32_t>> levels;
    // A level is a directory count and the index of its first directory. For "a/b/x.txt" and
    // "y.txt" the directories are "", "a", "b" and the levels (2, 0) and (1, 2).
    for (const auto& names : depths)
    {
        levels.push_back({static_cast<uint32_t>(names.size()), static_cast<uint32_t>(directories.size())});
        directories.insert(directories.end(), names.begin(), names.end());
    }
    std::vector<std::string> fileOrder;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    for (const std::string& sDirectory : directories)
    {
        // A folder without files still gets a range; the same example gives (1, 0), (0, 1) and (1,
        // 1).
        std::vector<std::string>& names = filesOf[sDirectory];
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b)
                  { return a.substr(a.rfind('/') + 1) < b.substr(b.rfind('/') + 1); });
        ranges.push_back({static_cast<uint32_t>(names.size()), static_cast<uint32_t>(fileOrder.size())});
        fileOrder.insert(fileOrder.end(), names.begin(), names.end());
    }
    // File data starts here, so the sum must match the bytes written below or the stored offsets
    // point wrong. The example takes 44 + 16 + 228 + 168 = 456.
    const size_t uTables = 24 + 20 + 8 * levels.size() + 76 * directories.size() + 84 * fileOrder.size();
    std::string s;
    PutU32(s, 0);
    PutU16(s, 0);
    PutU16(s, 1);
    PutU32(s, 24);
    s.resize(24, '\0');
    s += "TADH";
    PutU32(s, 0);
    PutU32(s, static_cast<uint32_t>(levels.size()));
    PutU32(s, static_cast<uint32_t>(directories.size()));
    PutU32(s, static_cast<uint32_t>(fileOrder.size()));
    for (auto [uCount, uFirst] : levels)
    {
        PutU32(s, uCount);
        PutU32(s, uFirst);
    }
    m_DirectoryRecords.clear();
    for (size_t i = 0; i < directories.size(); ++i)
    {
        m_DirectoryRecords[directories[i]] = s.size();
        PutName(s, directories[i], 68);
        PutU32(s, ranges[i].first);
        PutU32(s, ranges[i].second);
    }
    std::string sData;
    size_t uNext = uTables;
    m_FileRecords.clear();
    for (const std::string& sName : fileOrder)
    {
        const Entry& e = m_Files[sName];
        // A negative offset means the next free place. A chosen one must be at least uTables,
        // which the copy below subtracts: after 456 bytes of tables, four bytes at 500 grow sData
        // to 48, with zeros in the gap.
        const size_t uAt = e.iOffset >= 0 ? static_cast<size_t>(e.iOffset) : uNext;
        if (uAt + e.sContent.size() > uTables + sData.size())
            sData.resize(uAt + e.sContent.size() - uTables, '\0');
        std::copy(e.sContent.begin(), e.sContent.end(), sData.begin() + static_cast<std::ptrdiff_t>(uAt - uTables));
        uNext = std::max(uNext, uAt + e.sContent.size());
        m_FileRecords[sName] = s.size();
        PutName(s, sName.substr(sName.rfind('/') + 1), 68);
        PutU32(s, static_cast<uint32_t>(uAt));
        PutU32(s, static_cast<uint32_t>(e.sContent.size()));
        PutU32(s, static_cast<uint32_t>(e.sContent.size()));
        PutU32(s, e.uKind);
    }
    return s + sData;
}

size_t OmniArchiveWriter::FileRecord(const std::string& sName) const
{
    // Build has to run first: at throws for a name that the last Build did not place.
    return m_FileRecords.at(sName);
}

size_t OmniArchiveWriter::DirectoryRecord(const std::string& sName) const
{
    return m_DirectoryRecords.at(sName);
}

std::string TexturePack(const std::vector<std::string>& images)
{
    std::string s = "LST ";
    PutU32(s, static_cast<uint32_t>(images.size()));
    // Offsets count from the start of the pack: images of 10 and 20 bytes begin at 16 and 26.
    size_t uAt = 8 + 4 * images.size();
    for (const std::string& image : images)
    {
        PutU32(s, static_cast<uint32_t>(uAt));
        uAt += image.size();
    }
    for (const std::string& image : images)
        s += image;
    return s;
}

std::string Db3TextureRecord(const Db3Texture& t)
{
    std::string s;
    PutU32(s, static_cast<uint32_t>(t.iNumber));
    PutU32(s, static_cast<uint32_t>(t.iFrames));
    PutName(s, t.sName, 32);
    PutName(s, t.sAlphaMap, 32);
    PutU32(s, static_cast<uint32_t>(t.bColorKey));
    PutU32(s, static_cast<uint32_t>(t.bAlphaMap));
    s.append(reinterpret_cast<const char*>(t.key), 3);
    // The fields take 83 bytes; zeros fill the record to its fixed 92.
    s.resize(92, '\0');
    return s;
}

std::string Db3MaterialRecord(const Db3Material& m)
{
    std::string s;
    PutU32(s, static_cast<uint32_t>(m.iNumber));
    for (const float* c : {m.ambient, m.diffuse, m.specular, m.emissive})
        for (int i = 0; i < 3; ++i)
            PutF32(s, c[i]);
    PutF32(s, m.fShininess);
    PutU32(s, static_cast<uint32_t>(m.iLayers));
    for (int32_t i : m.aiLayerTexture)
        PutU32(s, static_cast<uint32_t>(i));
    for (int32_t i : m.aiLayerKind)
        PutU32(s, static_cast<uint32_t>(i));
    PutU32(s, static_cast<uint32_t>(m.iFrames));
    PutName(s, m.sTexture, 32);
    PutU32(s, static_cast<uint32_t>(m.bColorKey));
    s.append(reinterpret_cast<const char*>(m.key), 3);
    s.resize(176, '\0');
    return s;
}

std::string ModelObjectHeader(const std::string& sName, int32_t iVertices, int32_t iTriangles, int32_t iTextures,
                              int32_t iMaterials, int32_t iMinimum, int32_t iFormat, int32_t bSmooth,
                              int32_t bWeights, int32_t iFrames, bool bKxp)
{
    std::string s;
    PutName(s, sName, 36);
    for (int32_t i : {iVertices, iTriangles, iTextures, iMaterials, iMinimum, iFormat, bSmooth, bWeights})
        PutU32(s, static_cast<uint32_t>(i));
    // The header is 68 bytes without the frame count and 72 with it.
    if (!bKxp)
        PutU32(s, static_cast<uint32_t>(iFrames));
    return s;
}

std::string Chunk(const char* pTag, const std::string& sBody)
{
    std::string s(pTag, 4);
    // The length covers the body only, not the eight bytes of tag and length.
    PutU32(s, static_cast<uint32_t>(sBody.size()));
    return s + sBody;
}

std::string Floats(const std::vector<float>& values)
{
    std::string s;
    for (float f : values)
        PutF32(s, f);
    return s;
}

std::string Ints(const std::vector<int32_t>& values)
{
    std::string s;
    for (int32_t i : values)
        PutU32(s, static_cast<uint32_t>(i));
    return s;
}

std::string Db3File(const std::string& sChunks)
{
    std::string s = "DB3 ";
    PutU32(s, 0);
    PutU32(s, 16);
    PutU32(s, static_cast<uint32_t>(sChunks.size()));
    return s + sChunks;
}

std::string KxpFile(uint16_t uVersion, int32_t iObjects, const std::string& sObjects)
{
    std::string s = "KXP ";
    PutU16(s, uVersion);
    // Zeros run up to byte 36, where the object count stands; it is written as given, not derived
    // from sObjects.
    s.resize(36, '\0');
    PutU32(s, static_cast<uint32_t>(iObjects));
    return s + sObjects;
}

bool HeldAsyncReads::Queue(int iFd, int64_t iOffset, void* pBuffer, uint32_t uLength,
                           Pf::AsyncReadCompletion completion)
{
    // Logged before the refusal, so m_Asked also shows refused reads, whose completion is dropped
    // uncalled.
    m_Asked.push_back({iFd, iOffset, uLength});
    if (m_bRefuse)
        return false;
    m_Held.push_back({{iFd, iOffset, uLength}, pBuffer, std::move(completion)});
    return true;
}

bool HeldAsyncReads::CompleteNext(int iError)
{
    if (m_Held.empty())
        return false;
    // Taken off the queue before its completion runs, so that a completion can queue another read.
    Held held = std::move(m_Held.front());
    m_Held.pop_front();
    uint32_t uBytes = 0;
    if (!iError)
    {
        // The read happens now, not in Queue, so the descriptor and buffer must stay valid until
        // this point.
        Pf::SeekDescriptor(held.request.iFd, held.request.iOffset, 0);
        auto* p = static_cast<char*>(held.pBuffer);
        // Partial reads are continued; at end of file or on a failed read the completion gets the
        // bytes so far, with iError still 0.
        while (uBytes < held.request.uLength)
        {
            const int r = Pf::ReadDescriptor(held.request.iFd, p + uBytes, static_cast<int>(held.request.uLength - uBytes));
            if (r <= 0)
                break;
            uBytes += static_cast<uint32_t>(r);
        }
    }
    held.completion(iError, uBytes);
    return true;
}

int HeldAsyncReads::Poll()
{
    if (!m_bReleaseOnPoll)
        return 0;
    int n = 0;
    // Reads that a completion queues during the loop are carried out and counted too.
    while (CompleteNext())
        ++n;
    return n;
}
} // namespace qmtest
