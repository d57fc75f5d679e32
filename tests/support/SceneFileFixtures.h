#pragma once
// An independent writer of a scene's file family (.sps, numbered .brm, .grm and .brg, .olk, .eol and
// .se), laid out from the format tables byte by byte: it shares only the header constants with the
// product. Every kind is written in 3.3; .brm and .grm also in 3.2 (each record in its cell's own
// compressed form). The knobs make the damaged variants a loader must refuse.
#include "ObjectRecordFixtures.h"
#include "SpaceFixtures.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest
{
// One element of a partition tree in pre-order: the leaf flag of the first pass and the split kind and
// value of the second (a float split for kinds 1..3, the cell index for a leaf).
struct SceneTreeNode
{
    uint32_t uLeafFlag;
    uint32_t uKind;
    float fSplit;
    int32_t iLeaf;
};
inline SceneTreeNode TreeLeaf(int32_t iIndex)
{
    return {1, 0, 0.0f, iIndex};
}
inline SceneTreeNode TreeSplit(uint32_t uAxis, float fAt)
{
    return {0, uAxis, fAt, 0};
}

// A room's render geometry: materials (buffer form, 277 bytes each, all zero but the id and the
// emissive colour), vertices (position, normal, uv) and faces (material, vertex indices).
struct SceneRoomGeometry
{
    int iMaterials = 1;
    std::array<float, 3> emissive{};
    std::vector<std::array<float, 8>> vertices;
    struct Face
    {
        int32_t iMaterial;
        std::vector<int32_t> indices;
    };
    std::vector<Face> faces;
};

struct SceneRoom
{
    CellBox box;
    std::vector<CellNeighbour> neighbours;
    SceneRoomGeometry geometry;
};

struct SceneBlockRoom
{
    CellBox box;
    std::vector<int32_t> floor, slope, water;
    std::vector<CellNeighbour> neighbours;
};

struct SceneTriangle
{
    int32_t iAttribute;
    int32_t aiVertex[3];
};

struct SceneFiles
{
    std::string sName = "town";     // the header name
    std::string sFileStem = "town"; // the file names (another stem: a scene copied under another name)
    uint8_t btCellMinor = 3;        // version 3.x of the .brm and .grm files
    uint8_t btOtherMinor = 3;       // and of the other kinds

    // Space data.
    uint32_t uBSPSwitch = 1, uRoomLighting = 0, uFPSMode = 0, uReserved = 0;
    float fDefaultRenderDistance = 1000.0f, fRoomBandUnit = 100.0f, fBlockRoomBandUnit = 100.0f;
    CellBox spaceBox{0, 1, 0, 1, -1, 20};
    std::vector<SceneTreeNode> roomTree, blockRoomTree;

    std::vector<SceneRoom> rooms;
    std::vector<SceneBlockRoom> blockRooms;
    std::vector<std::array<float, 3>> vertices;
    std::vector<SceneTriangle> triangles;
    std::vector<std::array<std::string, 2>> materials;
    uint32_t uBlockRoomsPerBRM = 2048, uRoomsPerGRM = 256, uBlockRoomsPerBRG = 2048;
    std::vector<ObjRecord> objects;

    // Damage: stated counts in place of the real ones (the slices still follow the real counts), chunk
    // lengths off by a delta, another magic, entry indices replaced in the first .brg slice, a room's
    // next offset moved.
    int64_t iStatedBlockRoomsPerBRM = -1, iStatedRoomsPerGRM = -1, iStatedBlockRoomsPerBRG = -1;
    int64_t iStatedBlockRooms = -1, iStatedRooms = -1, iStatedVertices = -1;
    std::string sBrmMagic = "BRM";
    int iSpsDataLengthDelta = 0, iBrmLengthDelta = 0, iGrmLengthDelta = 0, iBrgLengthDelta = 0,
        iOlkLengthDelta = 0;
    int64_t iFirstVertexIndex = -1, iFirstTriangleIndex = -1;
    int32_t iGrmNextOffsetDelta = 0;
};

// The scene of one room (2 render triangles), one block room with the two floor faces over the square
// 0..1 at height 0, 4 collision vertices and an empty object list.
SceneFiles TownScene();

std::vector<uint8_t> SpsFileBytes(const SceneFiles& scene);
std::vector<uint8_t> BrmFileBytes(const SceneFiles& scene, int iFile);
std::vector<uint8_t> GrmFileBytes(const SceneFiles& scene, int iFile);
std::vector<uint8_t> BrgFileBytes(const SceneFiles& scene, int iFile);
// pMagic "OLK", "EOL" or "SE" (written with zeros after it); the header name is the scene name.
std::vector<uint8_t> ObjectLinkFileBytes(const SceneFiles& scene, const std::vector<ObjRecord>& records,
                                         const std::string& sMagic);
// The room geometry record alone: the compressed block of the three lists.
std::vector<uint8_t> RoomGeometryBytes(const SceneRoomGeometry& geometry);

// Numbered file name: stem, number in at least two digits, extension.
std::string SceneFileName(const std::string& sStem, int iNumber, const char* pExtension);
// Writes every file of the scene into the folder (".olk" from the objects; no ".eol" or ".se").
void WriteSceneFiles(const SceneFiles& scene, const std::string& sFolder);
} // namespace qmtest
