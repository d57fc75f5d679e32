/*
 * Builds a scene's files as byte vectors and writes them to a folder. Small helpers append
 * little-endian numbers, compressed blocks and length-prefixed chunks; one function per file kind
 * assembles these after a header. Rooms and block rooms are split over numbered files by Slice(),
 * while vertices and triangles follow the block room they fall in. WriteSceneFiles() drives it all
 * and takes the number of files from FileCount(), which must agree with Slice() on total and items
 * per file, or items would be left out.
 */
#include "SceneFileFixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <zlib.h>

namespace qmtest
{
namespace
{
// Shifts put the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void U32(std::vector<uint8_t>& out, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Copies the float's bits unchanged, so 1.0f (0x3F800000) is written as 00 00 80 3F.
void F32(std::vector<uint8_t>& out, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32(out, u);
}

// Overwrites four bytes that must already be there; callers first write a placeholder and remember
// its position.
void Patch(std::vector<uint8_t>& out, size_t uAt, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        out[uAt + static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// K, the zlib level-1 stream, U.
std::vector<uint8_t> Block(const std::vector<uint8_t>& data)
{
    // Compressed output can be larger than tiny or incompressible input, so the buffer gets a
    // tenth more and 20 bytes: 100 bytes of data get 130.
    uLongf ulDest = static_cast<uLongf>(static_cast<double>(data.size()) * 1.1) + 20;
    std::vector<uint8_t> packed(ulDest);
    // An empty vector's data() may be null, so an empty block hands zlib this byte's address with
    // length 0.
    const uint8_t btNothing = 0;
    compress2(packed.data(), &ulDest, data.empty() ? &btNothing : data.data(), data.size(), 1);
    std::vector<uint8_t> out;
    // compress2 has replaced the capacity in ulDest with the stream's real length; only that many
    // bytes of the buffer are copied.
    U32(out, static_cast<uint32_t>(ulDest));
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<long>(ulDest));
    U32(out, static_cast<uint32_t>(data.size()));
    return out;
}

// Type, length (the bytes after it, plus the delta), body.
std::vector<uint8_t> Chunk(uint32_t uType, const std::vector<uint8_t>& body, int iDelta)
{
    std::vector<uint8_t> out;
    U32(out, uType);
    // Only the stated length changes, not the body: 10 bytes with a delta of -3 state 7. The sum
    // is signed and 64 bits wide so that a negative delta works.
    U32(out, static_cast<uint32_t>(static_cast<int64_t>(body.size()) + iDelta));
    Append(out, body);
    return out;
}

// Two passes over the same nodes: all leaf flags first, then each kind with its value. Tree number
// 1 with a single leaf for cell 0 gives 1, 1, 0, 0, which is 16 bytes.
std::vector<uint8_t> TreeBody(uint32_t uNumber, const std::vector<SceneTreeNode>& nodes)
{
    std::vector<uint8_t> out;
    U32(out, uNumber);
    for (const SceneTreeNode& n : nodes)
        U32(out, n.uLeafFlag);
    for (const SceneTreeNode& n : nodes)
    {
        U32(out, n.uKind);
        // The kind alone picks the value's form; the leaf flag isn't consulted, so a node may
        // carry a flag and a kind that disagree.
        if (n.uKind == 0)
            U32(out, static_cast<uint32_t>(n.iLeaf));
        else
            F32(out, n.fSplit);
    }
    return out;
}

std::vector<uint8_t> BlockRoomRecord(const SceneBlockRoom& b)
{
    return BlockRoomRecordBytes(b.floor, b.slope, b.water, b.box, b.neighbours);
}

std::vector<uint8_t> RoomRecord(const SceneRoom& r)
{
    return RoomRecordBytes(r.neighbours, r.box);
}

// A negative value means no override. Zero is a real override, so a file can state a count of 0
// while holding items.
uint32_t Stated(int64_t iStated, uint32_t uReal)
{
    return iStated >= 0 ? static_cast<uint32_t>(iStated) : uReal;
}

// Items [first, first + n) of file k.
void Slice(size_t uTotal, uint32_t uPerFile, int iFile, size_t& ruFirst, size_t& ruCount)
{
    // Zero per file means everything goes into one file. With 5 items at 2 per file, file 2 starts
    // at 4 and gets 1 item; file 3 would start at 6 and get none.
    const uint32_t uPer = uPerFile > 0 ? uPerFile : static_cast<uint32_t>(std::max<size_t>(uTotal, 1));
    ruFirst = static_cast<size_t>(iFile) * uPer;
    ruCount = ruFirst < uTotal ? std::min<size_t>(uPer, uTotal - ruFirst) : 0;
}

int FileCount(size_t uTotal, uint32_t uPerFile)
{
    // An empty list still needs one file, which carries the header and totals. Otherwise the
    // division rounds up: 5 items at 2 per file make 3 files.
    if (uPerFile == 0 || uTotal == 0)
        return 1;
    return static_cast<int>((uTotal + uPerFile - 1) / uPerFile);
}

// The box holds a minimum and maximum per axis in turn. Both ends count as inside, so a point on a
// face shared by two boxes is in both.
bool Inside(const CellBox& box, const std::array<float, 3>& p)
{
    for (int i = 0; i < 3; ++i)
        if (p[static_cast<size_t>(i)] < box[static_cast<size_t>(2 * i)] ||
            p[static_cast<size_t>(i)] > box[static_cast<size_t>(2 * i + 1)])
            return false;
    return true;
}

// The lowest index wins where boxes touch or overlap. A point outside all of them goes to 0, so
// each vertex still lands in exactly one .brg file.
int BlockRoomOf(const SceneFiles& s, const std::array<float, 3>& p)
{
    for (size_t i = 0; i < s.blockRooms.size(); ++i)
        if (Inside(s.blockRooms[i].box, p))
            return static_cast<int>(i);
    return 0;
}

void WriteFile(const std::string& sPath, const std::vector<uint8_t>& bytes)
{
    // Binary mode keeps a 0A byte from becoming 0D 0A on Windows, which would shift the offsets
    // and lengths.
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
} // namespace

SceneFiles TownScene()
{
    SceneFiles s;
    const CellBox box{0, 1, 0, 1, -1, 20};
    SceneRoom room;
    room.box = box;
    room.geometry.vertices = {{0, 0, 0, 0, 0, 1, 0, 0},
                              {1, 0, 0, 0, 0, 1, 1, 0},
                              {0, 1, 0, 0, 0, 1, 0, 1},
                              {1, 1, 0, 0, 0, 1, 1, 1}};
    // Both faces run counter-clockwise seen from +z, matching the vertex normals; the second goes
    // (1,0), (1,1), (0,1).
    room.geometry.faces = {{0, {0, 1, 2}}, {0, {1, 3, 2}}};
    s.rooms.push_back(room);
    SceneBlockRoom cell;
    cell.box = box;
    // Positions in s.triangles, filled below; keep the two in step.
    cell.floor = {0, 1};
    s.blockRooms.push_back(cell);
    s.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    s.triangles = {{5, {0, 1, 2}}, {6, {1, 3, 2}}};
    s.materials = {{"ground", "grass"}};
    s.roomTree = {TreeLeaf(0)};
    s.blockRoomTree = {TreeLeaf(0)};
    return s;
}

std::vector<uint8_t> SpsFileBytes(const SceneFiles& s)
{
    std::vector<uint8_t> out = XoHeader("SPS", 3, s.btOtherMinor, s.sName);
    std::vector<uint8_t> data;
    U32(data, s.uBSPSwitch);
    U32(data, s.uRoomLighting);
    U32(data, s.uFPSMode);
    F32(data, s.fDefaultRenderDistance);
    F32(data, s.fRoomBandUnit);
    U32(data, s.uReserved);
    F32(data, s.fBlockRoomBandUnit);
    for (float f : s.spaceBox)
        F32(data, f);
    Append(out, Chunk(5, data, s.iSpsDataLengthDelta));
    // Both trees use chunk type 0; the number that opens the body tells them apart, 0 for rooms
    // and 1 for block rooms.
    Append(out, Chunk(0, TreeBody(0, s.roomTree), 0));
    Append(out, Chunk(0, TreeBody(1, s.blockRoomTree), 0));
    return out;
}

std::vector<uint8_t> BrmFileBytes(const SceneFiles& s, int iFile)
{
    std::vector<uint8_t> out = XoHeader(s.sBrmMagic, 3, s.btCellMinor, s.sName);
    size_t uFirst = 0, uCount = 0;
    Slice(s.blockRooms.size(), s.uBlockRoomsPerBRM, iFile, uFirst, uCount);
    std::vector<uint8_t> body;
    // Scene-wide totals go into file 0 alone; the count after them is this file's own.
    if (iFile == 0)
    {
        U32(body, Stated(s.iStatedBlockRooms, static_cast<uint32_t>(s.blockRooms.size())));
        U32(body, Stated(s.iStatedBlockRoomsPerBRM, s.uBlockRoomsPerBRM));
    }
    U32(body, static_cast<uint32_t>(uCount));
    // Minor version 3 compresses all records together as one block; otherwise each record is
    // wrapped separately by CellFileBytes().
    if (s.btCellMinor == 3)
    {
        std::vector<uint8_t> records;
        for (size_t i = 0; i < uCount; ++i)
            Append(records, BlockRoomRecord(s.blockRooms[uFirst + i]));
        Append(body, Block(records));
    }
    else
        for (size_t i = 0; i < uCount; ++i)
            Append(body, CellFileBytes(BlockRoomRecord(s.blockRooms[uFirst + i])));
    Append(out, Chunk(6, body, s.iBrmLengthDelta));
    return out;
}

std::vector<uint8_t> RoomGeometryBytes(const SceneRoomGeometry& g)
{
    std::vector<uint8_t> lists;
    U32(lists, static_cast<uint32_t>(g.iMaterials));
    for (int i = 0; i < g.iMaterials; ++i)
    {
        std::vector<uint8_t> material(277, 0);
        Patch(material, 0, static_cast<uint32_t>(i));
        // The emissive colour is the record's last 12 bytes.
        for (size_t c = 0; c < 3; ++c)
        {
            uint32_t uBits = 0;
            std::memcpy(&uBits, &g.emissive[c], 4);
            // The channels land at 265, 269 and 273, the last ending exactly at 277.
            Patch(material, 265 + 4 * c, uBits);
        }
        Append(lists, material);
    }
    U32(lists, static_cast<uint32_t>(g.vertices.size()));
    for (const auto& v : g.vertices)
        for (float f : v)
            F32(lists, f);
    U32(lists, static_cast<uint32_t>(g.faces.size()));
    for (const auto& f : g.faces)
    {
        // The index count comes before the material: face {0, {0, 1, 2}} is written as 3, 0, 0, 1,
        // 2.
        U32(lists, static_cast<uint32_t>(f.indices.size()));
        U32(lists, static_cast<uint32_t>(f.iMaterial));
        for (int32_t i : f.indices)
            U32(lists, static_cast<uint32_t>(i));
    }
    return Block(lists);
}

std::vector<uint8_t> GrmFileBytes(const SceneFiles& s, int iFile)
{
    std::vector<uint8_t> out = XoHeader("GRM", 3, s.btCellMinor, s.sName);
    // Written straight into out rather than through Chunk(), because the next offsets below count
    // from the start of the file and need out.size() to be the true file position.
    U32(out, 1);
    const size_t uLengthAt = out.size();
    // Placeholder for the length, patched at the end. uBody is taken after it, so the length
    // leaves out the type and itself.
    U32(out, 0);
    const size_t uBody = out.size();
    size_t uFirst = 0, uCount = 0;
    Slice(s.rooms.size(), s.uRoomsPerGRM, iFile, uFirst, uCount);
    if (iFile == 0)
    {
        U32(out, Stated(s.iStatedRooms, static_cast<uint32_t>(s.rooms.size())));
        U32(out, Stated(s.iStatedRoomsPerGRM, s.uRoomsPerGRM));
    }
    U32(out, static_cast<uint32_t>(uCount));
    if (s.btCellMinor == 3)
    {
        std::vector<uint8_t> records;
        for (size_t i = 0; i < uCount; ++i)
            Append(records, RoomRecord(s.rooms[uFirst + i]));
        Append(out, Block(records));
    }
    // In minor version 3 the records are already written in one block, so only geometry follows
    // here; otherwise each room's record comes right before its own geometry.
    for (size_t i = 0; i < uCount; ++i)
    {
        const SceneRoom& room = s.rooms[uFirst + i];
        if (s.btCellMinor != 3)
            Append(out, CellFileBytes(RoomRecord(room)));
        // The geometry's compressed size isn't known yet, so a zero holds the place. With uNextAt
        // 100 and 50 bytes of geometry, the patched offset is 154.
        const size_t uNextAt = out.size();
        U32(out, 0);
        Append(out, RoomGeometryBytes(room.geometry));
        // Absolute: the file offset of the first byte after the geometry.
        Patch(out, uNextAt, static_cast<uint32_t>(static_cast<int64_t>(out.size()) + s.iGrmNextOffsetDelta));
    }
    Patch(out, uLengthAt,
          static_cast<uint32_t>(static_cast<int64_t>(out.size() - uBody) + s.iGrmLengthDelta));
    return out;
}

std::vector<uint8_t> BrgFileBytes(const SceneFiles& s, int iFile)
{
    std::vector<uint8_t> out = XoHeader("BRG", 3, s.btOtherMinor, s.sName);
    std::vector<uint8_t> body;
    if (iFile == 0)
    {
        U32(body, Stated(s.iStatedVertices, static_cast<uint32_t>(s.vertices.size())));
        U32(body, static_cast<uint32_t>(s.triangles.size()));
        U32(body, Stated(s.iStatedBlockRoomsPerBRG, s.uBlockRoomsPerBRG));
        U32(body, static_cast<uint32_t>(s.materials.size()));
        for (const auto& m : s.materials)
            for (const std::string& t : m)
            {
                // Texts carry their length in front and no terminator.
                U32(body, static_cast<uint32_t>(t.size()));
                body.insert(body.end(), t.begin(), t.end());
            }
    }
    size_t uFirst = 0, uCount = 0;
    // A scene without block rooms counts as having one, so file 0 still takes the vertices and
    // triangles that BlockRoomOf() assigns to 0.
    Slice(std::max<size_t>(s.blockRooms.size(), 1), s.uBlockRoomsPerBRG, iFile, uFirst, uCount);
    auto inSlice = [&](int iRoom)
    { return static_cast<size_t>(iRoom) >= uFirst && static_cast<size_t>(iRoom) < uFirst + uCount; };
    std::vector<uint8_t> vertexEntries, triangleEntries;
    uint32_t nV = 0, nT = 0;
    for (size_t i = 0; i < s.vertices.size(); ++i)
        if (inSlice(BlockRoomOf(s, s.vertices[i])))
        {
            // The counter moves for each entry, but the replacement index is used just for the
            // first one in file 0. Other entries keep their position in the whole scene's list,
            // not in this slice.
            const bool bFirst = nV++ == 0 && iFile == 0;
            U32(vertexEntries, bFirst && s.iFirstVertexIndex >= 0 ? static_cast<uint32_t>(s.iFirstVertexIndex)
                                                                  : static_cast<uint32_t>(i));
            for (float f : s.vertices[i])
                F32(vertexEntries, f);
        }
    for (size_t i = 0; i < s.triangles.size(); ++i)
    {
        const SceneTriangle& t = s.triangles[i];
        const size_t uV = static_cast<size_t>(t.aiVertex[0]);
        // A triangle goes where its first vertex lies, so its other vertices may be stored in
        // another file. A negative index becomes huge as size_t and fails the bound check; such a
        // triangle is treated as belonging to block room 0 and is still written.
        const int iRoom = uV < s.vertices.size() ? BlockRoomOf(s, s.vertices[uV]) : 0;
        if (!inSlice(iRoom))
            continue;
        const bool bFirst = nT++ == 0 && iFile == 0;
        U32(triangleEntries, bFirst && s.iFirstTriangleIndex >= 0
                                 ? static_cast<uint32_t>(s.iFirstTriangleIndex)
                                 : static_cast<uint32_t>(i));
        U32(triangleEntries, static_cast<uint32_t>(t.iAttribute));
        for (int32_t v : t.aiVertex)
            U32(triangleEntries, static_cast<uint32_t>(v));
    }
    std::vector<uint8_t> slice;
    // The counts lead the slice but are known only after both loops, hence the separate entry
    // buffers.
    U32(slice, nV);
    U32(slice, nT);
    Append(slice, vertexEntries);
    Append(slice, triangleEntries);
    Append(body, Block(slice));
    Append(out, Chunk(4, body, s.iBrgLengthDelta));
    return out;
}

std::vector<uint8_t> ObjectLinkFileBytes(const SceneFiles& s, const std::vector<ObjRecord>& records,
                                         const std::string& sMagic)
{
    std::vector<uint8_t> out = XoHeader(sMagic, 3, s.btOtherMinor, s.sName);
    Append(out, Chunk(3, ObjectListFile(records), s.iOlkLengthDelta));
    return out;
}

std::string SceneFileName(const std::string& sStem, int iNumber, const char* pExtension)
{
    char ac[16];
    std::snprintf(ac, sizeof(ac), "%02d", iNumber);
    return sStem + ac + pExtension;
}

void WriteSceneFiles(const SceneFiles& s, const std::string& sFolder)
{
    // The folder must already exist, as ofstream creates files but no folders.
    const std::string sBase = sFolder + "/" + s.sFileStem;
    WriteFile(sBase + ".sps", SpsFileBytes(s));
    for (int k = 0; k < FileCount(s.blockRooms.size(), s.uBlockRoomsPerBRM); ++k)
        WriteFile(SceneFileName(sBase, k, ".brm"), BrmFileBytes(s, k));
    for (int k = 0; k < FileCount(s.rooms.size(), s.uRoomsPerGRM); ++k)
        WriteFile(SceneFileName(sBase, k, ".grm"), GrmFileBytes(s, k));
    for (int k = 0; k < FileCount(s.blockRooms.size(), s.uBlockRoomsPerBRG); ++k)
        WriteFile(SceneFileName(sBase, k, ".brg"), BrgFileBytes(s, k));
    WriteFile(sBase + ".olk", ObjectLinkFileBytes(s, s.objects, "OLK"));
}

} // namespace qmtest
