/*
 * Checks loading and saving of a scene: the .sps file, the .olk object list and the numbered .brm,
 * .grm and .brg files. The scene tests describe a scene in a SceneFiles value, let WriteSceneFiles
 * put it into a temporary folder and run a universe or child space over it. Damage is made mainly
 * by changing that description before writing, and results are read from return values, captured
 * log text and the space's counts. A loaded space takes no second scene until it is reset, so
 * further loads use a new space or Reset.
 */
#include "KLib/Exporter/GXpFileHeader.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"

#include "support/LogCapture.h"
#include "support/SceneFileFixtures.h"
#include "support/TempFolder.h"
#include "support/XoFixtures.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using qmtest::SceneFiles;

namespace
{
// A stream over the bytes, positioned at their start.
FILE* StreamOf(const std::vector<uint8_t>& bytes)
{
    FILE* p = std::tmpfile();
    if (p)
    {
        std::fwrite(bytes.data(), 1, bytes.size(), p);
        std::rewind(p);
    }
    return p;
}

// Pairs of major and minor version, 3.3 and 3.2, passed together with their count of 2. Passing a
// count of 0 and null instead leaves only the system's own 3.3 accepted.
const BYTE kBoth[2][2] = {{3, 3}, {3, 2}};
// The magic fills four bytes and its unused tail must be zero; a fourth character such as the X in
// a later test is refused.
const char kSps[4] = {'S', 'P', 'S', 0};
const char kSe[4] = {'S', 'E', 0, 0};
} // namespace

TEST(MSnSceneFilesTest, HeadersAreCheckedMagicThenVersionThenName)
{
    struct Case
    {
        std::string sMagic;
        uint8_t btMajor, btMinor;
        std::string sStoredName;
        const char* pExpectedMagic;
        std::string sExpectedName;
        bool bBothVersions;
        const char* pMessage; // null: accepted
    };
    // The header is 60 bytes; less 4 for the magic, 2 for the version and 32 reserved, 22 remain
    // for the name, too few for 22 characters and a terminator. Hence this name is refused
    // although the same string is stored and expected.
    const std::string sLong = "averyveryverylongscene"; // 22 characters
    // The GRM row with version 3.1 and the name city is wrong in all three ways yet must report
    // only the format, so the magic is checked first. TOWN matches town because case is ignored.
    const Case cases[] = {
        {"SPS", 3, 3, "town", kSps, "town", false, nullptr},
        {"SPS", 3, 3, "TOWN", kSps, "town", false, nullptr},
        {"SPS", 3, 2, "town", kSps, "town", true, nullptr},
        {"SPS", 3, 2, "town", kSps, "town", false, "SPS file version error !(sys:3.3)(file:3.2-town)"},
        {"SPS", 3, 1, "town", kSps, "town", true, "SPS file version error !(sys:3.3)(file:3.1-town)"},
        {"GRM", 3, 3, "town", kSps, "town", true, "SPS file format error !"},
        {"GRM", 3, 1, "city", kSps, "town", true, "SPS file format error !"},
        {"SPS", 3, 3, "city", kSps, "town", true, "SPS file name error !"},
        {"SPS", 3, 3, sLong, kSps, sLong, true, "SPS file name error !"},
        {"SE", 3, 3, "town", kSe, "town", true, nullptr},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = qmtest::XoHeader(c.sMagic, c.btMajor, c.btMinor, c.sStoredName);
        // A marker right after the header: reading 0x77 back proves that an accepted header
        // consumed its own bytes and no more.
        bytes.push_back(0x77);
        FILE* p = StreamOf(bytes);
        ASSERT_NE(p, nullptr);
        LogCapture log;
        BYTE version[2] = {0, 0};
        BYTE reserved[32];
        // Filled with 0xEE first, so the 32 zeros expected later must have come from the header.
        std::memset(reserved, 0xEE, sizeof(reserved));
        const BOOL bRead = MSnSpace::_ReadHeader(p, c.pExpectedMagic, GUtString(c.sExpectedName.c_str()),
                                                 c.bBothVersions ? 2 : 0, c.bBothVersions ? kBoth : nullptr,
                                                 version, reserved);
        if (!c.pMessage)
        {
            EXPECT_TRUE(bRead) << c.sStoredName;
            EXPECT_EQ(version[0], c.btMajor);
            EXPECT_EQ(version[1], c.btMinor);
            EXPECT_EQ(std::vector<BYTE>(reserved, reserved + 32), std::vector<BYTE>(32, 0));
            EXPECT_EQ(std::fgetc(p), 0x77);
        }
        else
        {
            EXPECT_FALSE(bRead) << c.pMessage;
            ASSERT_EQ(log.Messages().size(), 1u) << c.pMessage;
            EXPECT_EQ(log.Messages()[0].sText, c.pMessage);
            EXPECT_EQ(log.Messages()[0].sTitle, "MSnSpace::_ReadHeader() error!");
            EXPECT_EQ(version[0], 0);
        }
        std::fclose(p);
    }
}

TEST(MSnSceneFilesTest, WrittenHeadersMatchTheIndependentWriterAndCutShortOnesAreRefused)
{
    FILE* p = std::tmpfile();
    ASSERT_NE(p, nullptr);
    // Two headers of 60 bytes go back to back into one stream, hence the 120 read. Writing the
    // 22-character name still matches the independent writer; it is reading such a header that
    // fails.
    MSnSpace::_WriteHeader(p, kSe, GUtString("harbor"));
    MSnSpace::_WriteHeader(p, kSps, GUtString("averyveryverylongscene"));
    std::rewind(p);
    std::vector<uint8_t> written(120);
    ASSERT_EQ(std::fread(written.data(), 1, 120, p), 120u);
    std::fclose(p);
    std::vector<uint8_t> expected = qmtest::XoHeader("SE", 3, 3, "harbor");
    const std::vector<uint8_t> second = qmtest::XoHeader("SPS", 3, 3, "averyveryverylongscene");
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(written, expected);

    // An empty file, a cut inside the magic, one in the middle and one a single byte short of the
    // full 60. A short read counts as a format error, not as a version or name error.
    for (size_t uSize : {0u, 3u, 30u, 59u})
    {
        std::vector<uint8_t> cut = qmtest::XoHeader("SPS", 3, 3, "town");
        cut.resize(uSize);
        FILE* q = StreamOf(cut);
        ASSERT_NE(q, nullptr);
        LogCapture log;
        EXPECT_FALSE(MSnSpace::_ReadHeader(q, kSps, GUtString("town"), 2, kBoth)) << uSize;
        EXPECT_TRUE(log.Saw("SPS file format error !")) << uSize;
        std::fclose(q);
    }
    LogCapture log;
    const char kBad[4] = {'S', 'P', 'S', 'X'};
    // No stream is given: the expected magic is checked before the file is touched, so the null is
    // not read from.
    EXPECT_FALSE(MSnSpace::_ReadHeader(nullptr, kBad, GUtString("town"), 0, nullptr));
    EXPECT_TRUE(log.Saw("check magic word format error !"));
}

namespace
{
// The files a scene of the stem has in the folder, by name, with their bytes.
std::vector<std::pair<std::string, std::vector<uint8_t>>> SceneFilesIn(const std::string& sFolder)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const auto& entry : std::filesystem::directory_iterator(sFolder))
        files.push_back({entry.path().filename().string(), qmtest::ReadWholeFile(entry.path().string())});
    // Directory iteration has no fixed order, so the list is sorted by name. Two folders then
    // compare equal only if file names and bytes all match.
    std::sort(files.begin(), files.end());
    return files;
}

// Describes a space that holds no scene. It is used after refused loads, so a loader has to undo
// the name, cells, geometry and trees it had already taken in before the failure.
void ExpectEmpty(MSnSpace& space)
{
    EXPECT_STREQ(space.GetSceneName(), "");
    EXPECT_EQ(space.GetNumRoom(), 0);
    EXPECT_EQ(space.GetNumBlockRoom(), 0);
    EXPECT_EQ(space.GetNumVertex(), 0);
    EXPECT_EQ(space.GetNumTriangle(), 0);
    EXPECT_EQ(space.RoomTree()->GetRoot(), nullptr);
    EXPECT_EQ(space.BlockRoomTree()->GetRoot(), nullptr);
    EXPECT_EQ(space.ObjectLinkList()->GetCount(), 0);
}

// Three block rooms side by side along x (two per .brm and .brg file) under three rooms (two per .grm
// file), each with a collision triangle of its own.
SceneFiles ThreeCellScene()
{
    // Starts from the town scene for its other values, then replaces cells, geometry and trees.
    // The counts per file make three cells fall into two files of each numbered kind, two cells in
    // 00 and one in 01.
    SceneFiles s = qmtest::TownScene();
    s.spaceBox = {0, 3, 0, 1, -1, 20};
    s.rooms.clear();
    s.blockRooms.clear();
    s.vertices.clear();
    s.triangles.clear();
    for (int i = 0; i < 3; ++i)
    {
        const float x = static_cast<float>(i);
        const qmtest::CellBox box{x, x + 1, 0, 1, -1, 20};
        qmtest::SceneRoom room;
        room.box = box;
        room.neighbours = {{static_cast<uint32_t>((i + 1) % 3), 1}};
        room.geometry.iMaterials = 0;
        s.rooms.push_back(room);
        qmtest::SceneBlockRoom cell;
        cell.box = box;
        cell.floor = {i};
        s.blockRooms.push_back(cell);
        // Taken before the three pushes, v is the index of this cell's first vertex: 0, 3 and 6,
        // so the last triangle uses 6, 7 and 8.
        const int32_t v = static_cast<int32_t>(s.vertices.size());
        s.vertices.push_back({x + 0.1f, 0.1f, 0.0f});
        s.vertices.push_back({x + 0.9f, 0.1f, 0.0f});
        s.vertices.push_back({x + 0.1f, 0.9f, 0.0f});
        s.triangles.push_back({i, {v, v + 1, v + 2}});
    }
    // Nodes are listed parent first, then the lower side, then the upper. For x = 2.5 the split at
    // 1 leads to the second split, and that one at 2 leads to leaf 2.
    const std::vector<qmtest::SceneTreeNode> tree = {qmtest::TreeSplit(1, 1.0f), qmtest::TreeLeaf(0),
                                                     qmtest::TreeSplit(1, 2.0f), qmtest::TreeLeaf(1),
                                                     qmtest::TreeLeaf(2)};
    s.roomTree = tree;
    s.blockRoomTree = tree;
    s.uRoomsPerGRM = 2;
    s.uBlockRoomsPerBRM = 2;
    s.uBlockRoomsPerBRG = 2;
    return s;
}
} // namespace

TEST(MSnSceneFilesTest, TownSceneLoadsInBothCellVersionsAndStandsOnItsFloor)
{
    for (uint8_t btMinor : {uint8_t(3), uint8_t(2)})
    {
        SCOPED_TRACE(btMinor);
        TempFolder folder;
        SceneFiles scene = qmtest::TownScene();
        // Writes the cells in version 3.2 on the second pass; everything checked below must come
        // out the same as for 3.3.
        scene.btCellMinor = btMinor;
        qmtest::WriteSceneFiles(scene, folder.Path());
        MSnUniverse universe(0);
        LogCapture log;
        ASSERT_EQ(universe.LoadSPS((folder / "town.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 1);
        EXPECT_STREQ(universe.GetSceneName(), "town");
        EXPECT_EQ(std::string(universe.SPSPath()), folder.Path() + "/");
        EXPECT_EQ(universe.GetNumRoom(), 1);
        EXPECT_EQ(universe.GetNumBlockRoom(), 1);
        EXPECT_EQ(universe.GetNumVertex(), 4);
        EXPECT_EQ(universe.GetNumTriangle(), 2);
        EXPECT_EQ(universe.GetBlockRoom(0)->GetNumFloorFace(), 2);
        ASSERT_EQ(universe.GetNumMaterial(), 1);
        EXPECT_EQ(universe.GetMaterial(0)[0], "ground");
        EXPECT_EQ(universe.GetMaterial(0)[1], "grass");
        EXPECT_FLOAT_EQ(universe.RoomBandUnit(), 100.0f);
        EXPECT_EQ(universe.Settings().m_IsBSPSwitch, 1);
        // The scene's render distance is applied in room bands.
        EXPECT_EQ(universe.MaxDistanceRenderI(), 10);
        // The lists are released after the load.
        EXPECT_EQ(universe.RoomGeometryList()->GetCount(), 0);
        // The point hangs 10 above the floor, inside the room's box, so the query must look down
        // to the triangles and find height 0.
        const float afPoint[3] = {0.5f, 0.5f, 10.0f};
        EXPECT_EQ(universe.QueryRoom(afPoint), 0);
        EXPECT_EQ(universe.QueryFloorHeight(afPoint, 0.0f), 0);
        EXPECT_FLOAT_EQ(universe.TerrainData()->m_fFloorHeight, 0.0f);
        EXPECT_FALSE(log.Saw("error")) << (log.Messages().empty() ? "" : log.Messages()[0].sText);
    }
}

TEST(MSnSceneFilesTest, DamagedScenesFailWithTheirLineAndLeaveAnEmptySpace)
{
    struct Case
    {
        const char* pWhat;
        std::function<void(SceneFiles&)> damage;
        const char* pText;
        const char* pLoad = "town.sps";
        const char* pDelete = nullptr;
    };
    // NaN is neither below, equal to nor above 0, so a plain check for a unit of 0 or less does
    // not catch it; it needs its own row.
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    // Each row damages the scene in its own way and names the line that must appear. Limits are
    // tried at the first bad value: index 2 of 2 triangles, index 4 of 4 vertices. Giving the
    // first vertex record index 1 repeats that vertex and leaves another out, so only 3 of 4 are
    // stored. A claim of 1 << 22 = 4194304 vertices is refused outright, while 1000000 is within
    // the limit and fails only when the file runs out after 4.
    const Case cases[] = {
        {"copied under another name", [](SceneFiles& s) { s.sFileStem = "city"; }, "SPS file name error !",
         "city.sps"},
        {"GRM magic in a .brm", [](SceneFiles& s) { s.sBrmMagic = "GRM"; }, "BRM file format error !"},
        {"version 3.1", [](SceneFiles& s) { s.btOtherMinor = 1; },
         "SPS file version error !(sys:3.3)(file:3.1-town)"},
        {"cells in version 3.1", [](SceneFiles& s) { s.btCellMinor = 1; },
         "BRM file version error !(sys:3.3)(file:3.1-town)"},
        {"space data length + 1", [](SceneFiles& s) { s.iSpsDataLengthDelta = 1; },
         "trunk length not match when loading pSpace data!"},
        {".brm length + 1", [](SceneFiles& s) { s.iBrmLengthDelta = 1; },
         "trunk length not match when loading block room!"},
        {".grm length - 1", [](SceneFiles& s) { s.iGrmLengthDelta = -1; },
         "trunk length not match when loading room!"},
        {".brg length + 1", [](SceneFiles& s) { s.iBrgLengthDelta = 1; },
         "trunk length not match when loading room!"},
        {".olk length + 1", [](SceneFiles& s) { s.iOlkLengthDelta = 1; },
         "chrunk length not match when loading room!"},
        {"block rooms per .brm 0", [](SceneFiles& s) { s.iStatedBlockRoomsPerBRM = 0; },
         "block room counts 1, 0 not valid"},
        {"rooms per .grm 0", [](SceneFiles& s) { s.iStatedRoomsPerGRM = 0; }, "room counts 1, 0 not valid"},
        {"block rooms per .brg 0", [](SceneFiles& s) { s.iStatedBlockRoomsPerBRG = 0; },
         "geometry counts not valid"},
        {"a billion block rooms", [](SceneFiles& s) { s.iStatedBlockRooms = 1000000000; },
         "block room counts 1000000000, 2048 not valid"},
        {".brg triangle index = T", [](SceneFiles& s) { s.iFirstTriangleIndex = 2; },
         "triangle 2 out of 2 triangles of 4 vertices"},
        {".brg vertex index = V", [](SceneFiles& s) { s.iFirstVertexIndex = 4; },
         "vertex 4 out of 4 vertices"},
        {"a vertex stored twice, another never", [](SceneFiles& s) { s.iFirstVertexIndex = 1; },
         "3 of 4 vertices and 2 of 2 triangles stored"},
        {"a million vertices in a small file", [](SceneFiles& s) { s.iStatedVertices = 1000000; },
         "4 of 1000000 vertices"},
        {"more vertices than a scene holds", [](SceneFiles& s) { s.iStatedVertices = 1 << 22; },
         "geometry counts not valid"},
        {"22-character scene name", [](SceneFiles& s) { s.sName = s.sFileStem = "averyveryverylongscene"; },
         "SPS file name error !", "averyveryverylongscene.sps"},
        {"triangle vertex index = V", [](SceneFiles& s) { s.triangles[1].aiVertex[2] = 4; },
         "triangle 1 out of 2 triangles of 4 vertices"},
        {"block room face index = T",
         [](SceneFiles& s) {
             // Face 0 is good and 2 is the first index past the two triangles, so the check has to
             // go through the whole list.
             s.blockRooms[0].floor = {0, 2};
         },
         "block room 0 names triangle 2 of 2!"},
        {"room tree leaf = room count", [](SceneFiles& s) { s.roomTree = {qmtest::TreeLeaf(1)}; },
         "leaf 1 of pSpace tree out of 1 cells!"},
        {"block tree leaf = count", [](SceneFiles& s) { s.blockRoomTree = {qmtest::TreeLeaf(1)}; },
         "leaf 1 of pSpace block tree out of 1 cells!"},
        {"leaf flag with a split kind",
         [](SceneFiles& s) {
             // The leaf flag is set but the split kind is 1, which belongs to an inner node; the
             // row after it makes the opposite mistake with flag 0 and kind 0.
             s.roomTree = {{1, 1, 0.5f, 0}};
         },
         "leaf flag and split kind not match in pSpace tree!"},
        {"inner flag with a leaf kind",
         [](SceneFiles& s) {
             s.blockRoomTree = {{0, 0, 0, 0}, qmtest::TreeLeaf(0), qmtest::TreeLeaf(0)};
         },
         "leaf flag and split kind not match in pSpace tree!"},
        {"tree deeper than its rooms need",
         [](SceneFiles& s)
         {
             // Listed parent first, this is three splits down the lower side and four leaves. The
             // leaves all name the real cell 0, so only the depth of 3 for one room can be the
             // reason for refusal.
             s.roomTree = {qmtest::TreeSplit(1, 0.5f), qmtest::TreeSplit(1, 0.4f), qmtest::TreeSplit(1, 0.3f),
                           qmtest::TreeLeaf(0),        qmtest::TreeLeaf(0),        qmtest::TreeLeaf(0),
                           qmtest::TreeLeaf(0)};
         },
         "pSpace tree deeper (3) than 1 cells need!"},
        {"room band unit 0", [](SceneFiles& s) { s.fRoomBandUnit = 0.0f; },
         "band unit not valid when loading pSpace data!"},
        {"block-room band unit NaN", [=](SceneFiles& s) { s.fBlockRoomBandUnit = fNaN; },
         "band unit not valid when loading pSpace data!"},
        {"next offset past the file", [](SceneFiles& s) { s.iGrmNextOffsetDelta = 1000; },
         "trunk length not match when loading room!"},
        {"next offset inside the geometry", [](SceneFiles& s) { s.iGrmNextOffsetDelta = -2; },
         "trunk length not match when loading room!"},
        {"3.2 next offset before the geometry",
         [](SceneFiles& s)
         {
             // The offset points before the geometry this time, with cells in version 3.2, and
             // must be refused with the same line as in 3.3.
             s.btCellMinor = 2;
             s.iGrmNextOffsetDelta = -10000;
         },
         "trunk length not match when loading room!"},
        {"no .olk", [](SceneFiles&) {}, "can't not open file to read - ", "town.sps", "town.olk"},
        {"no .brg", [](SceneFiles&) {}, "can't not open file - ", "town.sps", "town00.brg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        TempFolder folder;
        SceneFiles scene = qmtest::TownScene();
        c.damage(scene);
        qmtest::WriteSceneFiles(scene, folder.Path());
        if (c.pDelete)
            std::filesystem::remove(folder / c.pDelete);
        MSnUniverse universe(0);
        LogCapture log;
        EXPECT_EQ(universe.LoadSPS((folder / c.pLoad).c_str(), FALSE, FALSE, FALSE, FALSE), 0);
        EXPECT_TRUE(log.Saw(c.pText)) << (log.Messages().empty() ? "" : log.Messages().back().sText);
        ExpectEmpty(universe);
    }
}

TEST(MSnSceneFilesTest, CellCountsAHeaderClaimsAllocateOnlyWhatItsFilesHold)
{
    struct Case
    {
        const char* pWhat;
        std::function<void(SceneFiles&)> claim;
        bool bRooms;
    };
    // With 2048 cells a file the claim is spread over 32 files, and the first already holds too
    // few. With one a file the first is complete, so the loader gets as far as town01.brm and
    // fails because it is not there.
    const Case cases[] = {
        {"block rooms, one file", [](SceneFiles& s) { s.iStatedBlockRooms = 65536; s.iStatedBlockRoomsPerBRM = 65536; },
         false},
        {"block rooms, 2048 a file", [](SceneFiles& s) { s.iStatedBlockRooms = 65536; }, false},
        {"block rooms, one a file, the second missing",
         [](SceneFiles& s) { s.iStatedBlockRooms = 65536; s.iStatedBlockRoomsPerBRM = 1; }, false},
        {"rooms, one file", [](SceneFiles& s) { s.iStatedRooms = 65536; s.iStatedRoomsPerGRM = 65536; }, true},
        {"rooms in version 3.2", [](SceneFiles& s) { s.iStatedRooms = 65536; s.iStatedRoomsPerGRM = 65536; s.btCellMinor = 2; },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        TempFolder folder;
        SceneFiles scene = qmtest::TownScene();
        c.claim(scene);
        qmtest::WriteSceneFiles(scene, folder.Path());
        MSnUniverse universe(0);
        LogCapture log;
        const GUtString sBase((folder / "town").c_str());
        // uordblks is the number of heap bytes in use. The universe, the log and the path are
        // built before the first reading, so the difference is what the load still holds when it
        // returns.
        const size_t uBefore = ::mallinfo2().uordblks;
        // The cell loaders are called directly with the folder and stem, without an extension, so
        // a failure cannot come from the .sps or .olk.
        EXPECT_EQ(c.bRooms ? universe.LoadRoom(sBase, FALSE) : universe.LoadBlockRoom(sBase), 0);
        const size_t uAfter = ::mallinfo2().uordblks;
        // The allowance is 1 MiB. 65536 cells of only 16 bytes each would already fill it, so a
        // loader that kept cells for the claimed count would be noticed.
        EXPECT_LT(uAfter, uBefore + (1u << 20));
        EXPECT_EQ(c.bRooms ? universe.GetNumRoom() : universe.GetNumBlockRoom(), 0);
        const std::string sLine = c.bRooms || std::string(c.pWhat).find("missing") == std::string::npos
                                      ? "65536 cells claimed, but file "
                                      : "can't not open file - " + (folder / "town01.brm");
        EXPECT_TRUE(log.Saw(sLine)) << (log.Messages().empty() ? "" : log.Messages().back().sText);
    }
    // What the files do hold still loads.
    TempFolder folder;
    qmtest::WriteSceneFiles(qmtest::TownScene(), folder.Path());
    MSnUniverse universe(0);
    EXPECT_EQ(universe.LoadSPS((folder / "town.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 1);
}

TEST(MSnSceneFilesTest, SavedScenesMatchTheIndependentWriterAndResaveByteForByte)
{
    for (uint8_t btMinor : {uint8_t(3), uint8_t(2)})
    {
        SCOPED_TRACE(btMinor);
        TempFolder source, first, second, expected;
        SceneFiles scene = qmtest::TownScene();
        scene.btCellMinor = btMinor;
        qmtest::WriteSceneFiles(scene, source.Path());
        // The source may hold 3.2 cells but the expected copy has 3.3, since saving writes the
        // current version. Changing the field here, after the source was written, affects only the
        // second folder.
        scene.btCellMinor = 3;
        qmtest::WriteSceneFiles(scene, expected.Path());
        {
            MSnUniverse universe(0);
            ASSERT_TRUE(universe.ResaveSPS((source / "town.sps").c_str(), (first / "town.sps").c_str()));
        }
        {
            // A loaded space refuses another scene, so the second resave gets a new universe. Its
            // input is the first one's output, which shows that saving again changes nothing.
            MSnUniverse universe(0);
            ASSERT_TRUE(universe.ResaveSPS((first / "town.sps").c_str(), (second / "town.sps").c_str()));
            // Resaving keeps the lists of the load.
            EXPECT_EQ(universe.RoomGeometryList()->GetCount(), 1);
        }
        const auto files = SceneFilesIn(first.Path());
        ASSERT_EQ(files.size(), 5u);
        EXPECT_EQ(files, SceneFilesIn(second.Path()));
        EXPECT_EQ(files, SceneFilesIn(expected.Path()));
    }
}

TEST(MSnSceneFilesTest, NumberedFilesSplitTheCellsAndAMissingOneFailsTheLoad)
{
    TempFolder source, target;
    const SceneFiles scene = ThreeCellScene();
    qmtest::WriteSceneFiles(scene, source.Path());
    {
        MSnUniverse universe(0);
        ASSERT_TRUE(universe.ResaveSPS((source / "town.sps").c_str(), (target / "town.sps").c_str()));
        EXPECT_EQ(universe.GetNumRoom(), 3);
        EXPECT_EQ(universe.GetNumBlockRoom(), 3);
        EXPECT_EQ(universe.GetNumTriangle(), 3);
        EXPECT_EQ(universe.GetRoom(2)->GetNumNeighbour(), 1);
        // x = 2.5 passes the splits at 1 and 2, so cell 2 answers, and its floor face must be
        // triangle 2 although it came from the second numbered file.
        const float afPoint[3] = {2.5f, 0.5f, 5.0f};
        EXPECT_EQ(universe.QueryBlockRoom(afPoint), 2);
        EXPECT_EQ(universe.GetBlockRoom(2)->GetFloorFaces()[0], 2);
    }
    const std::vector<std::string> names = {"town.olk",   "town.sps",   "town00.brg", "town00.brm",
                                            "town00.grm", "town01.brg", "town01.brm", "town01.grm"};
    const auto files = SceneFilesIn(target.Path());
    ASSERT_EQ(files.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(files[i].first, names[i]);
    EXPECT_EQ(files, SceneFilesIn(source.Path()));

    // Only the second .grm goes, so the loader gets past 00 and fails on 01; the load must be
    // refused as a whole, not kept with two rooms.
    std::filesystem::remove(source / "town01.grm");
    MSnUniverse universe(0);
    LogCapture log;
    EXPECT_EQ(universe.LoadSPS((source / "town.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 0);
    EXPECT_TRUE(log.Saw("can't not open file - " + (source / "town01.grm")));
    ExpectEmpty(universe);
}

TEST(MSnSceneFilesTest, ASceneWithoutBlockRoomsHasOneFileOfEachNumberedKind)
{
    TempFolder source, target;
    SceneFiles scene = qmtest::TownScene();
    // Block rooms, their tree and the geometry are emptied together, as faces, leaves and
    // triangles refer to one another by index.
    scene.blockRooms.clear();
    scene.blockRoomTree.clear();
    scene.vertices.clear();
    scene.triangles.clear();
    qmtest::WriteSceneFiles(scene, source.Path());
    MSnUniverse universe(0);
    ASSERT_TRUE(universe.ResaveSPS((source / "town.sps").c_str(), (target / "town.sps").c_str()));
    EXPECT_EQ(universe.GetNumBlockRoom(), 0);
    EXPECT_EQ(universe.GetNumRoom(), 1);
    EXPECT_EQ(SceneFilesIn(target.Path()), SceneFilesIn(source.Path()));
    // Zero cells still need the 00 file of each kind; simply dividing cells by cells per file
    // would give no file at all.
    EXPECT_TRUE(target.Exists("town00.brg"));
    EXPECT_FALSE(target.Exists("town01.brg"));
}

TEST(MSnSceneFilesTest, SavingPassesTheFirstFailureUp)
{
    TempFolder folder;
    qmtest::WriteSceneFiles(qmtest::TownScene(), folder.Path());
    MSnUniverse universe(0);
    ASSERT_EQ(universe.LoadSPS((folder / "town.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 1);
    LogCapture log;
    // The load released the room geometry: the rooms cannot be saved.
    EXPECT_EQ(universe.SaveSPS((folder / "copy.sps").c_str()), 0);
    EXPECT_TRUE(log.Saw("can't retrieve the geometry data from room - 0"));
    // The failure has to stop the save before the geometry file of the copy is made.
    EXPECT_FALSE(folder.Exists("copy00.brg"));
    log.Clear();
    EXPECT_EQ(universe.SaveSPS((folder / "missing/copy.sps").c_str()), 0);
    EXPECT_TRUE(log.Saw("can't not open file - " + (folder / "missing/copy.sps")));
    // A source that does not load resaves nothing.
    MSnUniverse other(1);
    // ResaveSPS loads first and saves only if that worked, so no again.sps appears.
    EXPECT_FALSE(other.ResaveSPS((folder / "none.sps").c_str(), (folder / "again.sps").c_str()));
    EXPECT_FALSE(folder.Exists("again.sps"));
}

TEST(MSnSceneFilesTest, ALoadedSpaceRefusesAnotherSceneAndStaysAsItWas)
{
    TempFolder folder;
    qmtest::WriteSceneFiles(qmtest::TownScene(), folder.Path());
    SceneFiles harbor = qmtest::TownScene();
    harbor.sName = harbor.sFileStem = "harbor";
    qmtest::WriteSceneFiles(harbor, folder.Path());
    MSnUniverse universe(0);
    ASSERT_EQ(universe.LoadSPS((folder / "town.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 1);
    LogCapture log;
    // The refusal must come from the space being occupied, as harbor itself is a complete scene on
    // disk. The town's name and room have to survive the attempt.
    EXPECT_EQ(universe.LoadSPS("harbor.sps", FALSE, FALSE, FALSE, FALSE), 0);
    EXPECT_TRUE(log.Saw("this space is scene - town, call unload space if you want to reload another space"));
    EXPECT_STREQ(universe.GetSceneName(), "town");
    EXPECT_EQ(universe.GetNumRoom(), 1);
    // Reset empties the space; without it the next load would be refused like the one before.
    universe.Reset(1);
    // Names without a folder come from the scene folder; the header name ignores case.
    universe.SetSPSPath((folder.Path() + "/").c_str());
    EXPECT_EQ(universe.LoadSPS("HARBOR.sps", FALSE, FALSE, FALSE, FALSE), 1);
    // The space keeps the spelling it was asked for, HARBOR, not the harbor stored in the header.
    EXPECT_STREQ(universe.GetSceneName(), "HARBOR");
}

TEST(MSnSceneFilesTest, ChildSpacesLoadBaseNamesFromTheSceneFolderAndNeverTheirOwnScene)
{
    TempFolder root;
    const std::string sFolder = root / "scene";
    std::filesystem::create_directories(sFolder);
    qmtest::WriteSceneFiles(qmtest::TownScene(), sFolder);
    for (const char* pName : {"x", "harbor"})
    {
        SceneFiles other = qmtest::TownScene();
        other.sName = other.sFileStem = pName;
        // x lies outside the scene folder, harbor inside it.
        qmtest::WriteSceneFiles(other, std::string(pName) == "x" ? root.Path() : sFolder);
    }
    MSnUniverse universe(0);
    ASSERT_EQ(universe.LoadSPS((sFolder + "/town.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 1);
    const std::string sSceneFolder = universe.SPSPath();
    // Only the last part of a name counts, and it is looked up in the scene folder. So ..\x and
    // ../x.sps both become x.sps there and are not found, though x exists one folder up, while
    // elsewhere\harbor.sps loads harbor without any folder of that name. The town is refused in
    // either spelling because the parent already holds it.
    struct Case
    {
        const char* pName;
        int iResult;
        std::string sText;
    } cases[] = {
        {"town", 0, "scene - town is already loaded by an outer space"},
        {"TOWN.sps", 0, "scene - TOWN is already loaded by an outer space"},
        {"..\\x", 0, "can't not open file - " + sSceneFolder + "x.sps"},
        {"../x.sps", 0, "can't not open file - " + sSceneFolder + "x.sps"},
        {"elsewhere\\harbor.sps", 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        MSnSpace child(0);
        child.ParentNode(&universe);
        LogCapture log;
        EXPECT_EQ(child.LoadSPS(c.pName, FALSE, FALSE, FALSE, FALSE), c.iResult);
        if (!c.sText.empty())
        {
            EXPECT_TRUE(log.Saw(c.sText)) << (log.Messages().empty() ? "" : log.Messages().back().sText);
        }
        // Loading a child must not move the universe's scene folder, as later names are looked up
        // there.
        EXPECT_EQ(std::string(universe.SPSPath()), sSceneFolder);
        if (c.iResult)
            EXPECT_STREQ(child.GetSceneName(), "harbor");
        else
            ExpectEmpty(child);
        child.ParentNode(nullptr);
    }
}

TEST(MSnSceneFilesTest, NestedSpacesStopAtSixteenLevels)
{
    TempFolder folder;
    for (int i = 0; i <= 16; ++i)
    {
        SceneFiles s = qmtest::TownScene();
        // Each level gets a scene of its own name, since a space refuses a name that an outer
        // space already holds.
        s.sName = s.sFileStem = "s" + std::to_string(i);
        qmtest::WriteSceneFiles(s, folder.Path());
    }
    MSnUniverse universe(0);
    ASSERT_EQ(universe.LoadSPS((folder / "s0.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 1);
    std::vector<std::unique_ptr<MSnSpace>> chain;
    MSnSpace* pParent = &universe;
    for (int i = 1; i <= 16; ++i)
    {
        chain.push_back(std::make_unique<MSnSpace>(0));
        chain.back()->ParentNode(pParent);
        LogCapture log;
        const int iResult =
            chain.back()->LoadSPS(("s" + std::to_string(i)).c_str(), FALSE, FALSE, FALSE, FALSE);
        // The universe is level 1: level 16 still loads, level 17 does not.
        EXPECT_EQ(iResult, i < 16 ? 1 : 0) << i;
        if (i == 16)
        {
            EXPECT_TRUE(log.Saw("scene - s16 nests spaces deeper than 16"));
        }
        pParent = chain.back().get();
    }
    // Taken apart from the deepest level up, so no space is destroyed while it is still the parent
    // of another.
    while (!chain.empty())
    {
        chain.back()->ParentNode(nullptr);
        chain.pop_back();
    }
}

TEST(MSnSceneFilesTest, ExtraObjectListsAreOptionalAndCarryTheirOwnMagic)
{
    TempFolder folder;
    const SceneFiles scene = qmtest::TownScene();
    qmtest::WriteSceneFiles(scene, folder.Path());
    MSnUniverse universe(0);
    universe.SetSPSPath((folder.Path() + "/").c_str());
    LogCapture log;
    auto objectListLines = [&log]
    {
        return std::count_if(log.Messages().begin(), log.Messages().end(),
                             [](const LogCapture::Message& m)
                             { return m.sTitle == "MSnSpace::LoadOLK error!"; });
    };
    // Missing extras are silent.
    EXPECT_EQ(universe.LoadSPS("town", FALSE, FALSE, TRUE, FALSE), 1);
    EXPECT_EQ(objectListLines(), 0);
    // The return value tells that nothing was loaded, but the log stays quiet, unlike for a
    // missing .olk of the scene itself.
    EXPECT_EQ(universe.LoadEOL("town", TRUE), 0);
    EXPECT_EQ(objectListLines(), 0);

    const std::vector<uint8_t> empty = qmtest::ObjectLinkFileBytes(scene, {}, "SE");
    folder.Write("town.se", std::string(empty.begin(), empty.end()));
    EXPECT_EQ(universe.LoadSE("town", TRUE), 1);
    // The same EOL bytes go to both names: the .eol loads and the .se is refused, so each loader
    // checks for its own magic and not just for a well-formed list.
    const std::vector<uint8_t> wrong = qmtest::ObjectLinkFileBytes(scene, {}, "EOL");
    folder.Write("town.eol", std::string(wrong.begin(), wrong.end()));
    folder.Write("town.se", std::string(wrong.begin(), wrong.end()));
    EXPECT_EQ(universe.LoadEOL("town", TRUE), 1);
    EXPECT_EQ(universe.LoadSE("town", TRUE), 0);
    EXPECT_TRUE(log.Saw("SE file format error !"));

    // The savers write the same bytes as the independent writer.
    GUtLList list;
    // Both savers get a name ending in .olk and put their own extension in its place, giving
    // copy.se and copy.eol. The header name follows the file name, hence the expected bytes are
    // built for a scene named copy.
    ASSERT_EQ(universe.SaveSE(GUtString((folder / "copy.olk").c_str()), &list), 1);
    ASSERT_EQ(universe.SaveEOL(GUtString((folder / "copy.olk").c_str()), &list), 1);
    SceneFiles copy = scene;
    copy.sName = "copy";
    const std::vector<uint8_t> se = qmtest::ObjectLinkFileBytes(copy, {}, "SE");
    const std::vector<uint8_t> eol = qmtest::ObjectLinkFileBytes(copy, {}, "EOL");
    EXPECT_EQ(folder.Read("copy.se"), std::string(se.begin(), se.end()));
    EXPECT_EQ(folder.Read("copy.eol"), std::string(eol.begin(), eol.end()));
}

TEST(MSnSceneFilesTest, StreamedRoomsRecordWhereTheirGeometryLiesAndStartHidden)
{
    TempFolder folder;
    const SceneFiles scene = qmtest::TownScene();
    qmtest::WriteSceneFiles(scene, folder.Path());
    MSnUniverse universe(0);
    ASSERT_EQ(universe.LoadSPS((folder / "town.sps").c_str(), TRUE, TRUE, FALSE, FALSE), 1);
    EXPECT_TRUE(universe.IsRoomStream());
    EXPECT_EQ(universe.SecondStream(), 1);
    MSnRoom* pRoom = universe.GetRoom(0);
    ASSERT_NE(pRoom, nullptr);
    EXPECT_EQ(pRoom->GetReleaseCountdown(), 0);
    // Round 0 is the geometry record, the last bytes of the file.
    const std::vector<uint8_t> grm = qmtest::GrmFileBytes(scene, 0);
    const std::vector<uint8_t> geometry = qmtest::RoomGeometryBytes(scene.rooms[0].geometry);
    EXPECT_EQ(pRoom->Stream()->Round0Offset(), static_cast<int>(grm.size() - geometry.size()));
    EXPECT_EQ(pRoom->Stream()->Round0FileID(),
              GUtRawDataStreamManager::GetFileID(GUtString((folder / "town00.grm").c_str())));
    EXPECT_FALSE(pRoom->IsShow());
    EXPECT_TRUE(universe.ShowFlag());
}

TEST(MSnSceneFilesTest, ObjectLinksBecomeObjectsAndChildScenesComeFromTheSceneFolder)
{
    using qmtest::ObjRecord;
    TempFolder root;
    const std::string sFolder = root / "scene";
    std::filesystem::create_directories(sFolder);
    SceneFiles town = qmtest::TownScene();
    ObjRecord model;
    model.iKind = 2;
    model.ctl.iA = 5;
    model.sFileName = "data\\tree.xo";
    model.sNodeName = "tree";
    model.afMatrix[9] = model.afMatrix[10] = 0.5f;
    model.rooms = {0};
    model.iSpanRooms = 0;
    model.extra = {qmtest::RecInt(0), qmtest::RecInt(1), qmtest::RecInt(0), qmtest::RecInt(0)};
    ObjRecord child;
    child.iKind = 5;
    child.sNodeName = "pier";
    child.iRoomBound = 0;
    // The stored name points one folder up, where another harbor.sps is waiting, yet the child
    // must come from the scene folder.
    child.extra = {qmtest::RecName("..\\harbor")};
    ObjRecord itself = child;
    // A scene that lists itself would otherwise nest into itself again and again. This link is
    // refused and logged, while the town still loads with its one valid child.
    itself.extra = {qmtest::RecName("TOWN")};
    town.objects = {model, child, itself};
    qmtest::WriteSceneFiles(town, sFolder);
    SceneFiles harbor = qmtest::TownScene();
    harbor.sName = harbor.sFileStem = "harbor";
    qmtest::WriteSceneFiles(harbor, sFolder);
    // A harbor beside the scene folder must never be the one loaded.
    SceneFiles outside = harbor;
    outside.sName = outside.sFileStem = "other";
    qmtest::WriteSceneFiles(outside, root.Path());
    // Renaming only the file leaves the header name other, so this harbor.sps would fail the name
    // check if it were opened by mistake.
    std::filesystem::rename(root / "other.sps", root / "harbor.sps");

    MSnUniverse universe(0);
    LogCapture log;
    ASSERT_EQ(universe.LoadSPS((sFolder + "/town.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 1);
    EXPECT_EQ(std::string(universe.SPSPath()), sFolder + "/");
    EXPECT_EQ(universe.ObjectLinkList()->GetCount(), 0);
    ASSERT_EQ(universe.ClassList(MCLSNUM_MODEL)->GetCount(), 1);
    MSnNodeEx* pModel = universe.FindObject(MCLSNUM_MODEL, 2053, FALSE);
    ASSERT_NE(pModel, nullptr);
    EXPECT_EQ(universe.GetRoom(0)->OwnObjects()->GetCount(), 1);
    ASSERT_EQ(universe.CountChildSpace(), 1);
    EXPECT_STREQ(universe.GetChildSpace(0)->GetSceneName(), "harbor");
    EXPECT_EQ(universe.GetChildSpace(0)->GetNumRoom(), 1);
    EXPECT_TRUE(log.Saw("TOWN")) << (log.Messages().empty() ? "" : log.Messages().back().sText);
}

TEST(MSnSceneFilesTest, TheEnvironmentComesFromTheSceneOrTheGivenName)
{
    TempFolder folder;
    qmtest::WriteSceneFiles(qmtest::TownScene(), folder.Path());
    // Three different sunrise values tell the sources apart: 4 from town.cfg, 5 from night.cfg and
    // 3 for the default when the environment is not asked for. An empty name falls back to the
    // scene's own file.
    folder.Write("town.cfg", "SUNRISETIME = 4, 11;\n");
    folder.Write("night.cfg", "SUNRISETIME = 5, 10;\n");
    struct Case
    {
        const char* pName;
        float fSunriseStart;
    } cases[] = {{"", 4.0f}, {"night", 5.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        MSnUniverse universe(0);
        ASSERT_EQ(universe.LoadSPS((folder / "town.sps").c_str(), FALSE, FALSE, FALSE, TRUE, c.pName), 1);
        EXPECT_TRUE(universe.Environment().m_bLoaded);
        EXPECT_FLOAT_EQ(universe.Environment().m_fSunriseStart, c.fSunriseStart);
    }
    // Without the environment flag the block keeps its defaults.
    MSnUniverse universe(0);
    // town.cfg is still in the folder, so finding the default of 3 shows that it was not read.
    ASSERT_EQ(universe.LoadSPS((folder / "town.sps").c_str(), FALSE, FALSE, FALSE, FALSE), 1);
    EXPECT_FALSE(universe.Environment().m_bLoaded);
    EXPECT_FLOAT_EQ(universe.Environment().m_fSunriseStart, 3.0f);
}
