#pragma once
// Spaces built in memory for tests, and the stored forms of rooms and block rooms written by hand from
// the byte tables (independent of the production writers), with the damaged variants a reader must refuse.
#include "KLib/Utility/GUtBTree.h"
#include "WLib/MSnSpace.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace qmtest
{
struct CellNeighbour
{
    uint32_t uIndex;
    uint8_t uBand;
};

using CellBox = std::array<float, 6>; // min x, max x, min y, max y, min z, max z

// Room buffer form: n and the n indices as int32 (a single 0 without a list), n + 1 band bytes (band 0
// first), the box.
std::vector<uint8_t> RoomRecordBytes(const std::vector<CellNeighbour>& neighbours, const CellBox& box,
                                     uint8_t uBand0 = 0);
// The same with the count word given as it is (for counts the list does not hold).
std::vector<uint8_t> RoomRecordWithCount(int32_t iCount, const std::vector<CellNeighbour>& neighbours,
                                         const CellBox& box);
// Block-room buffer form: floor, slope and water face lists (count, then the indices), the box, the
// neighbour list as in the room form.
std::vector<uint8_t> BlockRoomRecordBytes(const std::vector<int32_t>& floor,
                                          const std::vector<int32_t>& slope,
                                          const std::vector<int32_t>& water, const CellBox& box,
                                          const std::vector<CellNeighbour>& neighbours);

// File form: u32 K, the K bytes zlib level 1 makes of the record, u32 U. The overrides replace K or U
// with another value (the bytes stay the same).
struct CellFileOptions
{
    int64_t iCompressedLength = -1;
    int64_t iInflatedLength = -1;
    size_t uDropTail = 0; // bytes cut from the end of the file
};
std::vector<uint8_t> CellFileBytes(const std::vector<uint8_t>& record, const CellFileOptions& options = {});
// zlib alone, as a check of what the product wrote: the inflated bytes of the block at the start.
std::vector<uint8_t> InflateCellFile(const std::vector<uint8_t>& file);

// A space with what the room and collision readers check against: room, block-room and triangle counts,
// band units, a scene name and the room boxes and neighbour lists that space queries read.
class SpaceBuilder
{
  public:
    SpaceBuilder& SceneName(const char* pName);
    SpaceBuilder& RoomBandUnit(float fUnit);
    SpaceBuilder& BlockRoomBandUnit(float fUnit);
    SpaceBuilder& FPSModeFlag(int iFlag);
    SpaceBuilder& RoomLighting(bool bOn);
    SpaceBuilder& Room(const CellBox& box, const std::vector<CellNeighbour>& neighbours = {});
    SpaceBuilder& Rooms(int iCount);
    SpaceBuilder& BlockRoom(const CellBox& box, const std::vector<int32_t>& floor = {},
                            const std::vector<int32_t>& slope = {}, const std::vector<int32_t>& water = {},
                            const std::vector<CellNeighbour>& neighbours = {});
    SpaceBuilder& BlockRooms(int iCount);
    SpaceBuilder& Vertex(float fX, float fY, float fZ);
    SpaceBuilder& Triangle(int32_t iAttribute, int32_t iA, int32_t iB, int32_t iC);
    // Triangles 0..n-1 over vertex 0 (enough for index checks).
    SpaceBuilder& Triangles(int iCount);

    // The space's own box (min x, max x, min y, max y, min z, max z); without it the union of the cells.
    SpaceBuilder& SpaceBox(const CellBox& box);
    // Without this the cells keep empty partition trees (every point lies in no room).
    SpaceBuilder& WithTrees(bool bTrees = true);

    // Fills the space; with trees, both partition trees are cut between the cell boxes.
    void Into(MSnSpace& space) const;

  private:
    struct RoomSpec
    {
        CellBox box;
        std::vector<CellNeighbour> neighbours;
    };
    struct BlockRoomSpec
    {
        CellBox box;
        std::vector<int32_t> faces[3];
        std::vector<CellNeighbour> neighbours;
    };
    const char* m_pSceneName = "fixture";
    float m_fRoomBandUnit = 100.0f;
    float m_fBlockRoomBandUnit = 100.0f;
    int m_iFPSModeFlag = 0;
    bool m_bRoomLighting = false;
    bool m_bTrees = false;
    bool m_bSpaceBox = false;
    CellBox m_SpaceBox{};
    std::vector<RoomSpec> m_Rooms;
    std::vector<BlockRoomSpec> m_BlockRooms;
    std::vector<GGxVertex> m_Vertices;
    std::vector<GGxTriangle> m_Triangles;
};

// A partition tree over boxes: splits where the boxes separate on an axis (a face shared by two boxes
// goes left), leaves of the box indices. Boxes that overlap on every axis end in the first of them.
void BuildPartitionTree(GUtBTree& tree, const std::vector<CellBox>& boxes);

inline FILE* TempFileWith(const std::vector<uint8_t>& bytes)
{
    FILE* pFile = std::tmpfile();
    if (pFile && !bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    if (pFile)
        std::rewind(pFile);
    return pFile;
}
} // namespace qmtest
