/*
 * Writes rooms and block rooms as bytes by hand, and fills an MSnSpace from values collected in a
 * builder. The record functions append to one growing vector through the Put helpers;
 * CellFileBytes compresses a finished record between two length words and InflateCellFile opens
 * such a file again. Builder calls only store values and can be chained, and a space is touched
 * first in Into, which is const, so one builder can fill several spaces. Into sets settings and
 * geometry first, then the cells, then the partition trees and the bounding box.
 */
#include "SpaceFixtures.h"

#include "WLib/MSnObjectListData.h"

#include <algorithm>

#include <cstring>
#include <zlib.h>

namespace qmtest
{
namespace
{
// Shifting puts the low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02
// 01.
void PutU32(std::vector<uint8_t>& out, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void PutF32(std::vector<uint8_t>& out, float f)
{
    // The bit pattern is copied, not converted: 1.0f becomes 0x3F800000 and goes out as 00 00 80
    // 3F.
    uint32_t u;
    std::memcpy(&u, &f, 4);
    PutU32(out, u);
}

void PutBox(std::vector<uint8_t>& out, const CellBox& box)
{
    for (float f : box)
        PutF32(out, f);
}

// iCount is written as given and never compared with the list, so a record can claim more or fewer
// neighbours than it holds.
void PutNeighbours(std::vector<uint8_t>& out, int32_t iCount, const std::vector<CellNeighbour>& list,
                   uint8_t uBand0)
{
    PutU32(out, static_cast<uint32_t>(iCount));
    // An empty list ends after the count word, whatever the count says, and uBand0 is dropped too.
    if (list.empty())
        return;
    for (const CellNeighbour& n : list)
        PutU32(out, n.uIndex);
    // uBand0 comes before the listed bands, so the band of neighbour k is byte k + 1. Two
    // neighbours take 4 + 8 + 3 = 15 bytes.
    out.push_back(uBand0);
    for (const CellNeighbour& n : list)
        out.push_back(n.uBand);
}

void PutFaces(std::vector<uint8_t>& out, const std::vector<int32_t>& faces)
{
    PutU32(out, static_cast<uint32_t>(faces.size()));
    for (int32_t i : faces)
        PutU32(out, static_cast<uint32_t>(i));
}
} // namespace

std::vector<uint8_t> RoomRecordBytes(const std::vector<CellNeighbour>& neighbours, const CellBox& box,
                                     uint8_t uBand0)
{
    std::vector<uint8_t> out;
    PutNeighbours(out, static_cast<int32_t>(neighbours.size()), neighbours, uBand0);
    PutBox(out, box);
    return out;
}

std::vector<uint8_t> RoomRecordWithCount(int32_t iCount, const std::vector<CellNeighbour>& neighbours,
                                         const CellBox& box)
{
    std::vector<uint8_t> out;
    PutNeighbours(out, iCount, neighbours, 0);
    PutBox(out, box);
    return out;
}

std::vector<uint8_t> BlockRoomRecordBytes(const std::vector<int32_t>& floor,
                                          const std::vector<int32_t>& slope,
                                          const std::vector<int32_t>& water, const CellBox& box,
                                          const std::vector<CellNeighbour>& neighbours)
{
    // The box comes before the neighbours here, while the room record ends with it. With all lists
    // empty the record is 3 * 4 + 24 + 4 = 40 bytes.
    std::vector<uint8_t> out;
    PutFaces(out, floor);
    PutFaces(out, slope);
    PutFaces(out, water);
    PutBox(out, box);
    PutNeighbours(out, static_cast<int32_t>(neighbours.size()), neighbours, 0);
    return out;
}

std::vector<uint8_t> CellFileBytes(const std::vector<uint8_t>& record, const CellFileOptions& options)
{
    // compressBound gives the worst case, so the buffer is large enough for any record. compress2
    // replaces ulPacked with the length really used, and the buffer is cut to that.
    uLongf ulPacked = compressBound(static_cast<uLong>(record.size()));
    std::vector<uint8_t> packed(ulPacked);
    compress2(packed.data(), &ulPacked, record.data(), static_cast<uLong>(record.size()), 1);
    packed.resize(ulPacked);
    std::vector<uint8_t> out;
    // A negative override means the real length, so 0 can be forced as well.
    PutU32(out, static_cast<uint32_t>(options.iCompressedLength >= 0 ? options.iCompressedLength : ulPacked));
    out.insert(out.end(), packed.begin(), packed.end());
    PutU32(out,
           static_cast<uint32_t>(options.iInflatedLength >= 0 ? options.iInflatedLength : record.size()));
    // The cut is limited to the file's size; a larger uDropTail gives an empty file instead of
    // wrapping the unsigned subtraction.
    out.resize(out.size() - std::min(options.uDropTail, out.size()));
    return out;
}

// An empty result stands for a file that is too short or does not inflate, and equally for an
// empty record.
std::vector<uint8_t> InflateCellFile(const std::vector<uint8_t>& file)
{
    if (file.size() < 8)
        return {};
    uint32_t uPacked, uSize;
    std::memcpy(&uPacked, file.data(), 4);
    if (file.size() < 8u + uPacked)
        return {};
    // The second length sits right behind the packed bytes: with uPacked 20 it is read at offset
    // 24.
    std::memcpy(&uSize, file.data() + 4 + uPacked, 4);
    std::vector<uint8_t> out(uSize);
    // ulOut goes in as the capacity and comes back as the bytes produced. A stored size that is
    // too small makes uncompress fail, while one that is too large is trimmed by the resize.
    uLongf ulOut = uSize;
    if (uncompress(out.data(), &ulOut, file.data() + 4, uPacked) != Z_OK)
        return {};
    out.resize(ulOut);
    return out;
}

SpaceBuilder& SpaceBuilder::SceneName(const char* pName)
{
    // Only the pointer is kept, so the text must live until the last call of Into.
    m_pSceneName = pName;
    return *this;
}

SpaceBuilder& SpaceBuilder::RoomBandUnit(float fUnit)
{
    m_fRoomBandUnit = fUnit;
    return *this;
}

SpaceBuilder& SpaceBuilder::BlockRoomBandUnit(float fUnit)
{
    m_fBlockRoomBandUnit = fUnit;
    return *this;
}

SpaceBuilder& SpaceBuilder::FPSModeFlag(int iFlag)
{
    m_iFPSModeFlag = iFlag;
    return *this;
}

SpaceBuilder& SpaceBuilder::RoomLighting(bool bOn)
{
    m_bRoomLighting = bOn;
    return *this;
}

// A room's index is its place in the order of calls. Neighbours may name rooms added later, as the
// indices are not checked here.
SpaceBuilder& SpaceBuilder::Room(const CellBox& box, const std::vector<CellNeighbour>& neighbours)
{
    m_Rooms.push_back({box, neighbours});
    return *this;
}

SpaceBuilder& SpaceBuilder::Rooms(int iCount)
{
    for (int i = 0; i < iCount; ++i)
        Room({0, 0, 0, 0, 0, 0});
    return *this;
}

SpaceBuilder& SpaceBuilder::BlockRoom(const CellBox& box, const std::vector<int32_t>& floor,
                                      const std::vector<int32_t>& slope, const std::vector<int32_t>& water,
                                      const std::vector<CellNeighbour>& neighbours)
{
    // The order floor, slope, water gives the face kinds 0, 1 and 2 that Into passes to SetFaces.
    m_BlockRooms.push_back({box, {floor, slope, water}, neighbours});
    return *this;
}

SpaceBuilder& SpaceBuilder::BlockRooms(int iCount)
{
    for (int i = 0; i < iCount; ++i)
        BlockRoom({0, 0, 0, 0, 0, 0});
    return *this;
}

SpaceBuilder& SpaceBuilder::Vertex(float fX, float fY, float fZ)
{
    GGxVertex v;
    v.x = fX;
    v.y = fY;
    v.z = fZ;
    m_Vertices.push_back(v);
    return *this;
}

SpaceBuilder& SpaceBuilder::Triangle(int32_t iAttribute, int32_t iA, int32_t iB, int32_t iC)
{
    GGxTriangle t;
    t.attribute = iAttribute;
    t.index[0] = iA;
    t.index[1] = iB;
    t.index[2] = iC;
    m_Triangles.push_back(t);
    return *this;
}

SpaceBuilder& SpaceBuilder::Triangles(int iCount)
{
    // The triangles name vertex 0 three times, so one vertex must exist; vertices already added
    // are kept.
    if (m_Vertices.empty())
        Vertex(0, 0, 0);
    for (int i = 0; i < iCount; ++i)
        Triangle(0, 0, 0, 0);
    return *this;
}

SpaceBuilder& SpaceBuilder::SpaceBox(const CellBox& box)
{
    // The flag is needed because an all-zero box is a valid choice and could not be told from an
    // unset one.
    m_bSpaceBox = true;
    m_SpaceBox = box;
    return *this;
}

SpaceBuilder& SpaceBuilder::WithTrees(bool bTrees)
{
    m_bTrees = bTrees;
    return *this;
}

namespace
{
// Adds the subtree over the indices under pParent (left or right; the root for a null parent).
void BuildNode(GUtBTree& tree, GUtBTreeElement* pParent, bool bLeft, const std::vector<CellBox>& boxes,
               std::vector<int> indices)
{
    auto* e = new MSnPartitionElement;
    // Called before the recursion, because the children are added with e as their parent.
    auto attach = [&]() {
        if (bLeft)
            tree.AddLeft(pParent, e);
        else
            tree.AddRight(pParent, e);
    };
    // A single box goes straight to a leaf. The indices are never empty: BuildPartitionTree
    // returns early without boxes, and a cut at k leaves at least one index on both sides.
    if (indices.size() > 1)
        for (int axis = 0; axis < 3; ++axis)
        {
            std::sort(indices.begin(), indices.end(),
                      [&](int a, int b) { return boxes[a][2 * axis] < boxes[b][2 * axis]; });
            // The largest upper side so far, not just the previous box's: with ranges 0-10, 2-3
            // and 5-12 it is still 10 at the third box, so there is no cut at 5.
            float fLeftMax = boxes[indices[0]][2 * axis + 1];
            for (size_t k = 1; k < indices.size(); ++k)
            {
                // Boxes that only touch are parted. Ranges 0-4, 4-8 and 8-12 are cut at 4 first,
                // and the right half is then cut at 8.
                if (fLeftMax <= boxes[indices[k]][2 * axis])
                {
                    // The node counts axes from 1, the loop from 0.
                    e->SetSplit(axis + 1, fLeftMax);
                    attach();
                    BuildNode(tree, e, true, boxes, std::vector<int>(indices.begin(), indices.begin() + k));
                    BuildNode(tree, e, false, boxes, std::vector<int>(indices.begin() + k, indices.end()));
                    return;
                }
                fLeftMax = std::max(fLeftMax, boxes[indices[k]][2 * axis + 1]);
            }
        }
    // No axis parts these boxes. The sorts have changed their order, so the lowest index is
    // searched for; the others of the group get no leaf.
    e->SetLeaf(*std::min_element(indices.begin(), indices.end()));
    attach();
}
} // namespace

void BuildPartitionTree(GUtBTree& tree, const std::vector<CellBox>& boxes)
{
    // Clearing comes before the empty check, so a tree filled earlier ends up empty when there are
    // no boxes.
    tree.Clear();
    if (boxes.empty())
        return;
    std::vector<int> indices(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        indices[i] = static_cast<int>(i);
    BuildNode(tree, nullptr, true, boxes, indices);
}

void SpaceBuilder::Into(MSnSpace& space) const
{
    space.SetSceneName(m_pSceneName);
    MSnSpaceSettings& settings = space.Settings();
    settings.m_fRoomBandUnit = m_fRoomBandUnit;
    settings.m_fBlockRoomBandUnit = m_fBlockRoomBandUnit;
    settings.m_iFPSMode = m_iFPSModeFlag;
    settings.m_iRoomLighting = m_bRoomLighting ? 1 : 0;
    space._SetCollisionGeometry(static_cast<int>(m_Vertices.size()), m_Vertices.data(),
                                static_cast<int>(m_Triangles.size()), m_Triangles.data());
    // The rooms must be allocated before GetRoom can hand them out for filling.
    space._AllocateRooms(static_cast<int>(m_Rooms.size()));
    for (size_t i = 0; i < m_Rooms.size(); ++i)
    {
        MSnRoom* pRoom = space.GetRoom(static_cast<int>(i));
        pRoom->SetBox(m_Rooms[i].box.data());
        std::vector<uint16_t> indices;
        std::vector<uint8_t> bands;
        for (const CellNeighbour& n : m_Rooms[i].neighbours)
        {
            // Indices are narrowed to 16 bits here, while the byte records keep 32: 70000 would
            // become 4464.
            indices.push_back(static_cast<uint16_t>(n.uIndex));
            bands.push_back(n.uBand);
        }
        pRoom->SetNeighbours(static_cast<int>(indices.size()), indices.data(), bands.data());
    }
    space._AllocateBlockRooms(static_cast<int>(m_BlockRooms.size()));
    for (size_t i = 0; i < m_BlockRooms.size(); ++i)
    {
        MSnBlockRoom* pCell = space.GetBlockRoom(static_cast<int>(i));
        const BlockRoomSpec& spec = m_BlockRooms[i];
        pCell->SetBox(spec.box.data());
        for (int k = 0; k < 3; ++k)
            pCell->SetFaces(k, static_cast<int>(spec.faces[k].size()), spec.faces[k].data());
        std::vector<uint16_t> indices;
        std::vector<uint8_t> bands;
        for (const CellNeighbour& n : spec.neighbours)
        {
            indices.push_back(static_cast<uint16_t>(n.uIndex));
            bands.push_back(n.uBand);
        }
        pCell->SetNeighbours(static_cast<int>(indices.size()), indices.data(), bands.data());
    }
    if (m_bTrees)
    {
        // Boxes are copied in cell order, so the index in a tree leaf is also the room or
        // block-room index in the space.
        std::vector<CellBox> rooms, cells;
        for (const RoomSpec& r : m_Rooms)
            rooms.push_back(r.box);
        for (const BlockRoomSpec& b : m_BlockRooms)
            cells.push_back(b.box);
        BuildPartitionTree(*space.RoomTree(), rooms);
        BuildPartitionTree(*space.BlockRoomTree(), cells);
    }
    // With neither trees nor a box of its own, the space keeps the bounding box it already has.
    if (!m_bTrees && !m_bSpaceBox)
        return;
    CellBox box = m_SpaceBox;
    if (!m_bSpaceBox)
    {
        std::vector<CellBox> all;
        for (const RoomSpec& r : m_Rooms)
            all.push_back(r.box);
        for (const BlockRoomSpec& r : m_BlockRooms)
            all.push_back(r.box);
        for (size_t i = 0; i < all.size(); ++i)
            for (int k = 0; k < 3; ++k)
            {
                // The first cell sets the start values; otherwise the zeros in box would join the
                // union, and a single room from 5 to 9 would give 0 to 9. Without cells the box
                // stays all zero.
                box[2 * k] = i ? std::min(box[2 * k], all[i][2 * k]) : all[i][2 * k];
                box[2 * k + 1] = i ? std::max(box[2 * k + 1], all[i][2 * k + 1]) : all[i][2 * k + 1];
            }
    }
    space.SetBoundingBox(box.data());
}
} // namespace qmtest
