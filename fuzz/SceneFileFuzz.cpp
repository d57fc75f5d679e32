// Arbitrary bytes behind a valid header as one scene file: the first byte picks the loader (space info,
// block rooms, rooms, rooms streamed, collision geometry, object links, a room geometry record without
// header), the second the version (3.3 or 3.2), the third the block-room count the collision geometry
// is read for (and the triangle count block rooms are read against). Nothing may crash, hang or read outside
// the bytes; what is loaded holds only indices below the space's counts.
#include "KLib/Exporter/GXpFileHeader.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnUniverse.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
void Quiet(int, const char*, const char*) {}

// Aborting makes the fuzzer record the input as a crash, and unlike assert it still works when
// NDEBUG is set.
void Check(bool b)
{
    if (!b)
        std::abort();
}

// Walks the tree with its own stack, so a deep tree from a file cannot exhaust the call stack. A
// negative count skips the leaf test, leaving a walk that still touches the nodes.
void CheckTree(GUtBTree& tree, int iCount)
{
    std::vector<GUtBTreeElement*> stack;
    if (tree.GetRoot())
        stack.push_back(tree.GetRoot());
    while (!stack.empty())
    {
        GUtBTreeElement* p = stack.back();
        stack.pop_back();
        if (p->m_pLeft)
        {
            stack.push_back(p->m_pLeft);
            // A node with a left child must have a right one too: a null pushed here would be
            // dereferenced once popped.
            stack.push_back(p->m_pRight);
        }
        else if (iCount >= 0)
        {
            const int iLeaf = static_cast<MSnPartitionElement*>(p)->LeafIndex();
            Check(iLeaf >= 0 && iLeaf < iCount);
        }
    }
}

void CheckGeometry(MSnSpace& space)
{
    for (int i = 0; i < space.GetNumTriangle(); ++i)
        for (int32_t v : space.GetTriangles()[i].index)
            Check(v >= 0 && v < space.GetNumVertex());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    // The initialiser runs once per process; the process id in the folder name keeps parallel runs
    // from overwriting each other's file.
    static const std::string s_sBase = []
    {
        MSnDominator::Initialize();
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE);
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("qm_scene_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The exit handler captures nothing, so it needs the path in static storage. Being
        // constructed before the handler is registered, the path outlives it.
        static const std::filesystem::path s_Folder = folder;
        std::atexit([] { std::filesystem::remove_all(s_Folder); });
        return (folder / "scene").string();
    }();
    // One universe serves every input, which is why it is reset both before and after a load.
    static MSnUniverse* s_pUniverse = new MSnUniverse(0);
    if (uSize < 3 || uSize > 200000)
        return 0;
    const int iKind = pData[0] % 7;
    const BYTE btMinor = (pData[1] & 1) ? 2 : 3;
    const int iBlockRooms = pData[2] % 8;
    // Kinds 2 and 3 share a file form and differ only in the streaming flag. A first byte of 10
    // gives 10 % 7 = 3, so "scene00.grm" is read streamed.
    static const char* const s_apExtension[7] = {".sps",   "00.brm", "00.grm", "00.grm",
                                                 "00.brg", ".olk",   ".rgd"};
    static const char* const s_apMagic[7] = {"SPS", "BRM", "GRM", "GRM", "BRG", "OLK", nullptr};
    const std::string sFile = s_sBase + s_apExtension[iKind];
    FILE* pFile = std::fopen(sFile.c_str(), "wb");
    if (!pFile)
        return 0;
    if (s_apMagic[iKind])
    {
        GXpWriteFileHeader(pFile, s_apMagic[iKind], 3, btMinor, "scene");
    }
    std::fwrite(pData + 3, 1, uSize - 3, pFile);
    // Closing flushes the bytes, which must be on disk before the file is opened again by name.
    std::fclose(pFile);

    MSnUniverse& space = *s_pUniverse;
    space.Reset(1);
    const GUtString sBase(s_sBase.c_str());
    switch (iKind)
    {
    case 0:
        if (space.LoadSpaceInfo(sBase))
        {
            // Rooms are not loaded here, so -1 leaves out the leaf range test.
            CheckTree(*space.RoomTree(), -1);
            Check(space.RoomBandUnit() > 0.0f && space.BlockRoomBandUnit() > 0.0f);
        }
        break;
    case 1:
    {
        // Face indices are checked against the triangles the space holds.
        std::vector<GGxVertex> vertices(1);
        std::vector<GGxTriangle> triangles(static_cast<size_t>(iBlockRooms));
        space._SetCollisionGeometry(1, vertices.data(), iBlockRooms, triangles.data());
        space.LoadBlockRoom(sBase);
        Check(space.GetNumBlockRoom() <= MX_SCENE_MAX_CELLS);
        // A third byte of 10 gives 10 % 8 = 2 triangles, so only faces 0 and 1 pass; with 0
        // triangles any listed face aborts.
        for (int i = 0; i < space.GetNumBlockRoom(); ++i)
            for (int j = 0; j < space.GetBlockRoom(i)->GetNumFloorFace(); ++j)
                Check(space.GetBlockRoom(i)->GetFloorFaces()[j] < iBlockRooms);
        break;
    }
    case 2:
    case 3:
        space.LoadRoom(sBase, iKind == 3);
        Check(space.GetNumRoom() <= MX_SCENE_MAX_CELLS);
        // Entry 0 holds the number of entries that follow: {2, 0, 1} needs at least two rooms.
        // Values are unsigned, so the upper bound is enough.
        for (int i = 0; i < space.GetNumRoom(); ++i)
            if (const uint16_t* p = space.GetRoom(i)->GetLevelTable())
                for (int j = 1; j <= p[0]; ++j)
                    Check(p[j] < space.GetNumRoom());
        break;
    case 4:
        // The block rooms must exist before the geometry is read against their count.
        space._AllocateBlockRooms(iBlockRooms);
        if (space.LoadSpaceGeometry(sBase))
            CheckGeometry(space);
        break;
    case 5:
    {
        GUtLList list;
        // This loader takes the full file name, while the others above take the base without its
        // extension.
        if (space.LoadOLK(GUtString(sFile.c_str()), &list, TRUE))
            for (GUtListData* p = list.GetFirst(); p; p = list.GetNext())
                Check(static_cast<MSnObjectListData*>(p)->IsReadOK());
        break;
    }
    default:
    {
        FILE* pRead = std::fopen(sFile.c_str(), "rb");
        if (pRead)
        {
            MSnRoomGeometryListData geometry;
            // A failed load must leave both lists empty, with no half-read entries.
            if (!geometry.Load(pRead))
                Check(geometry.m_MaterialList.GetCount() == 0 && geometry.m_FaceList.GetCount() == 0);
            std::fclose(pRead);
        }
        break;
    }
    }
    space.Reset(1);
    return 0;
}
