/*
 * Checks the room and block-room cells of a space: their byte form, their packed file form, their
 * distance and collision queries, and how showing and lighting a room reaches its space and
 * objects. The format tests fill cells from bytes made by the qmtest writers and compare what the
 * cells write back, so reader and writer are held against a second implementation. SpaceBuilder
 * sets how many cells and triangles exist, and the file loaders check stored indices against those
 * counts. The later tests build a universe first, then its spaces, and put objects on a room's
 * lists.
 */
#include "WLib/MSnRoom.h"
#include "KLib/3D/G3DXoNode.h"
#include "KLib/Exporter/GXpCommon.h"
#include "WLib/MSnModel.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnNode.h"
#include "support/G3DNodeFixtures.h"
#include "support/XoFixtures.h"

#include "WLib/MSnBound.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnUniverse.h"
#include "support/LogCapture.h"
#include "support/SceneNodeFixtures.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using qmtest::CellBox;
using qmtest::CellFileBytes;
using qmtest::CellFileOptions;
using qmtest::CellNeighbour;

namespace
{
const CellBox kBox = {-1.0f, 2.0f, -3.0f, 4.0f, -5.0f, 6.0f};

// Uses the writer twice: a null buffer makes it return the byte count, and that count sizes the
// vector for the real write. The second return value must equal the first, else the buffer was
// sized for different data.
std::vector<uint8_t> RoomBytes(MSnRoom& room)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(room.WriteToBuffer(nullptr)));
    EXPECT_EQ(room.WriteToBuffer(bytes.data()), static_cast<int>(bytes.size()));
    return bytes;
}

std::vector<uint8_t> BlockRoomBytes(MSnBlockRoom& cell)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(cell.WriteToBuffer(nullptr)));
    EXPECT_EQ(cell.WriteToBuffer(bytes.data()), static_cast<int>(bytes.size()));
    return bytes;
}

class RoomFormTest : public ::testing::Test
{
  protected:
    // Eight rooms, eight block rooms and ten triangles make 0 to 7 the legal neighbour indices and
    // 0 to 9 the legal face indices. The damaged-cell table leans on these limits: neighbour 8 and
    // face 10 are the first values past them.
    void SetUp() override { qmtest::SpaceBuilder().Rooms(8).BlockRooms(8).Triangles(10).Into(m_Space); }
    MSnSpace m_Space;
};
} // namespace

TEST_F(RoomFormTest, RoomBufferFormMatchesTheTable)
{
    struct Case
    {
        std::vector<CellNeighbour> neighbours;
        size_t uSize;
    };
    // A record without neighbours takes 28 bytes, a 4-byte count and six 4-byte box values. With n
    // neighbours it grows by 5n + 1: three give 28 + 16 = 44, one gives 28 + 6 = 34.
    const Case cases[] = {{{}, 28}, {{{0, 0}, {3, 1}, {7, 4}}, 44}, {{{5, 200}}, 34}};
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> expected = qmtest::RoomRecordBytes(c.neighbours, kBox);
        ASSERT_EQ(expected.size(), c.uSize);
        MSnRoom& room = *m_Space.GetRoom(0);
        ASSERT_EQ(room.ReadFromBuffer(expected.data(), static_cast<int>(expected.size())),
                  static_cast<int>(c.uSize));
        EXPECT_EQ(room.GetNumNeighbour(), static_cast<int>(c.neighbours.size()));
        if (c.neighbours.empty())
        {
            EXPECT_EQ(room.GetLevelTable(), nullptr);
        }
        for (size_t i = 0; i < c.neighbours.size(); ++i)
        {
            // Neighbour i sits at i + 1 in both tables, so the first stored pair {0, 0} is read
            // from slot 1 and the last of three from slot 3.
            EXPECT_EQ(room.GetLevelTable()[i + 1], c.neighbours[i].uIndex);
            EXPECT_EQ(room.GetLevelBands()[i + 1], c.neighbours[i].uBand);
        }
        EXPECT_EQ(room.GetMinX(), -1.0f);
        EXPECT_EQ(room.GetMaxZ(), 6.0f);
        EXPECT_EQ(RoomBytes(room), expected);
    }
}

TEST_F(RoomFormTest, BlockRoomBufferFormMatchesTheTable)
{
    struct Case
    {
        std::vector<int32_t> floor, slope, water;
        std::vector<CellNeighbour> neighbours;
        size_t uSize;
    };
    // Empty lists leave 40 bytes. In the second case three face indices of 4 bytes add 12, and two
    // neighbours add 5 * 2 + 1 = 11, making 63.
    const Case cases[] = {{{}, {}, {}, {}, 40}, {{1, 2}, {9}, {}, {{0, 0}, {6, 2}}, 40 + 12 + 11}};
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> expected =
            qmtest::BlockRoomRecordBytes(c.floor, c.slope, c.water, kBox, c.neighbours);
        ASSERT_EQ(expected.size(), c.uSize);
        MSnBlockRoom& cell = *m_Space.GetBlockRoom(1);
        ASSERT_EQ(cell.ReadFromBuffer(expected.data(), static_cast<int>(expected.size())),
                  static_cast<int>(c.uSize));
        EXPECT_EQ(cell.GetNumFloorFace(), static_cast<int>(c.floor.size()));
        EXPECT_EQ(cell.GetNumSlopeFace(), static_cast<int>(c.slope.size()));
        EXPECT_EQ(cell.GetNumWaterFace(), 0);
        EXPECT_EQ(cell.GetWaterFaces(), nullptr);
        EXPECT_EQ(cell.GetNumNeighbour(), static_cast<int>(c.neighbours.size()));
        EXPECT_EQ(BlockRoomBytes(cell), expected);
    }
}

TEST_F(RoomFormTest, FileFormInflatesWithZlibAloneToTheBufferForm)
{
    // Refills the fixture's space with smaller counts. Rooms(4) takes indices 0 to 3, so the
    // described room lands at index 4, and the described block room at index 2. Three triangles
    // are just enough for the face indices 0, 1 and 2.
    qmtest::SpaceBuilder()
        .Rooms(4)
        .Room(kBox, {{4, 0}, {1, 2}, {2, 3}})
        .BlockRooms(2)
        .BlockRoom(kBox, {0, 1}, {}, {2}, {{2, 0}})
        .Triangles(3)
        .Into(m_Space);
    // One loop serves both kinds of cell: save writes the described cell, table holds the record
    // its file must unpack to, and load reads the file into cell 0, a different object, so the
    // final comparison depends on the load.
    struct Cell
    {
        std::function<void(FILE*)> save;
        std::vector<uint8_t> table;
        std::function<int(FILE*)> load;
    };
    MSnRoom& room = *m_Space.GetRoom(4);
    MSnBlockRoom& cell = *m_Space.GetBlockRoom(2);
    const Cell cells[] = {
        {[&](FILE* f) { room._SaveSpaceData(f); }, qmtest::RoomRecordBytes({{4, 0}, {1, 2}, {2, 3}}, kBox),
         [&](FILE* f) { return m_Space.GetRoom(0)->_LoadSpaceData(f); }},
        {[&](FILE* f) { cell._SaveSpaceData(f); },
         qmtest::BlockRoomRecordBytes({0, 1}, {}, {2}, kBox, {{2, 0}}),
         [&](FILE* f) { return m_Space.GetBlockRoom(0)->Load(f); }},
    };
    for (const Cell& c : cells)
    {
        FILE* pFile = std::tmpfile();
        ASSERT_NE(pFile, nullptr);
        c.save(pFile);
        const std::vector<uint8_t> file = qmtest::BytesOfFile(pFile);
        EXPECT_EQ(qmtest::InflateCellFile(file), c.table);
        uint32_t uSize;
        std::memcpy(&uSize, file.data() + file.size() - 4, 4);
        EXPECT_EQ(uSize, c.table.size());
        std::rewind(pFile);
        EXPECT_EQ(c.load(pFile), 1);
        std::fclose(pFile);
    }
    EXPECT_EQ(RoomBytes(*m_Space.GetRoom(0)), RoomBytes(room));
    EXPECT_EQ(BlockRoomBytes(*m_Space.GetBlockRoom(0)), BlockRoomBytes(cell));
}

TEST_F(RoomFormTest, DamagedStoredCellsAreRefusedWithTheLogLine)
{
    const std::vector<uint8_t> room = qmtest::RoomRecordBytes({{1, 0}, {2, 1}}, kBox);
    const std::vector<uint8_t> block = qmtest::BlockRoomRecordBytes({1}, {}, {}, kBox, {{1, 0}});
    // The packed file opens with the length K of its compressed data. The table needs the true
    // value, to claim one byte too many and to work out a size that K bytes cannot unpack to.
    const std::vector<uint8_t> packedRoom = CellFileBytes(room);
    uint32_t uK;
    std::memcpy(&uK, packedRoom.data(), 4);
    struct Case
    {
        const char* pName;
        bool bRoom;
        std::vector<uint8_t> file;
    };
    std::vector<CellNeighbour> manyNeighbours(70000, CellNeighbour{1, 0});
    // The three options stand for K, the unpacked size U and the number of bytes cut from the end;
    // -1 keeps the right value. One more than K swallows a byte of U, so U runs short. Deflate
    // cannot expand beyond about 1032 to 1, which puts K * 1032 + 1 out of reach. Neighbour 8 of
    // eight rooms and 0xFFFFFFFF, which is -1 as a signed value, try both ends of the index range.
    const Case cases[] = {
        {"K past the end", true, CellFileBytes(room, {static_cast<int64_t>(uK) + 1, -1, 0})},
        {"K huge", true, CellFileBytes(room, {0x7FFFFFFF, -1, 0})},
        {"U one more", true, CellFileBytes(room, {-1, static_cast<int64_t>(room.size()) + 1, 0})},
        {"U one less", true, CellFileBytes(room, {-1, static_cast<int64_t>(room.size()) - 1, 0})},
        {"U past the ratio cap", true, CellFileBytes(room, {-1, int64_t(uK) * 1032 + 1, 0})},
        {"U past 256 MB", true, CellFileBytes(room, {-1, int64_t(256) * 1024 * 1024 + 1, 0})},
        {"U missing", true, CellFileBytes(room, {-1, -1, 4})},
        {"neighbour index at the count", true,
         CellFileBytes(qmtest::RoomRecordBytes({{1, 0}, {8, 1}}, kBox))},
        {"neighbour index negative", true, CellFileBytes(qmtest::RoomRecordBytes({{0xFFFFFFFF, 0}}, kBox))},
        {"n = 70000", true, CellFileBytes(qmtest::RoomRecordWithCount(70000, manyNeighbours, kBox))},
        {"n past the bytes", true, CellFileBytes(qmtest::RoomRecordWithCount(5, {{1, 0}}, kBox))},
        {"room bytes left over", true,
         CellFileBytes(
             [&]
             {
                 // The extra zero is packed and counted correctly, so only the rule that a record
                 // must use up its bytes exactly can refuse it.
                 auto v = room;
                 v.push_back(0);
                 return v;
             }())},
        {"face index at the count", false,
         CellFileBytes(qmtest::BlockRoomRecordBytes({10}, {}, {}, kBox, {}))},
        {"face index negative", false, CellFileBytes(qmtest::BlockRoomRecordBytes({}, {}, {-1}, kBox, {}))},
        {"face count past the bytes", false,
         CellFileBytes(
             [&]
             {
                 // Overwriting the two low bytes turns the leading face count from 1 into 65535,
                 // far more than the record holds.
                 auto v = block;
                 v[0] = 0xFF;
                 v[1] = 0xFF;
                 return v;
             }())},
        {"block neighbour at the count", false,
         CellFileBytes(qmtest::BlockRoomRecordBytes({}, {}, {}, kBox, {{8, 0}}))},
        {"block record cut", false, CellFileBytes(std::vector<uint8_t>(block.begin(), block.end() - 1))},
        {"not zlib", false,
         [&]
         {
             // Four bytes of K come first, so bytes 5 and 6 lie at the start of the zlib stream;
             // flipping them spoils it while K and U stay true.
             auto v = CellFileBytes(block);
             v[5] ^= 0xFF;
             v[6] ^= 0xFF;
             return v;
         }()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        LogCapture log;
        FILE* pFile = qmtest::TempFileWith(c.file);
        ASSERT_NE(pFile, nullptr);
        if (c.bRoom)
        {
            // Room 3 starts out empty. After a refusal it must still have no neighbours and a max
            // x of 0, not the 2 that kBox carries, so a half-read record is not left behind.
            MSnRoom& target = *m_Space.GetRoom(3);
            EXPECT_EQ(target._LoadSpaceData(pFile), 0);
            EXPECT_EQ(target.GetLevelTable(), nullptr);
            EXPECT_EQ(target.GetMaxX(), 0.0f);
            ASSERT_EQ(log.Messages().size(), 1u);
            EXPECT_EQ(log.Messages()[0].sTitle, "MSnSpace::_LoadSpaceData() error !");
        }
        else
        {
            MSnBlockRoom& target = *m_Space.GetBlockRoom(3);
            EXPECT_EQ(target.Load(pFile), 0);
            EXPECT_EQ(target.GetNumFloorFace() + target.GetNumSlopeFace() + target.GetNumWaterFace(), 0);
            EXPECT_EQ(target.GetLevelTable(), nullptr);
            ASSERT_EQ(log.Messages().size(), 1u);
            EXPECT_EQ(log.Messages()[0].sTitle, "MSnBlockRoom::Load() error !");
        }
        // The text is the same for both kinds of cell and also for a bad index or count; only the
        // title tells which loader refused.
        EXPECT_TRUE(log.Saw("Uncompress BlockRoom Data fail !"));
        std::fclose(pFile);
    }
}

TEST_F(RoomFormTest, BufferReadersNeverReadPastTheirBytes)
{
    const std::vector<uint8_t> room = qmtest::RoomRecordBytes({{1, 0}, {2, 1}}, kBox);
    const std::vector<uint8_t> block = qmtest::BlockRoomRecordBytes({1, 2}, {3}, {4}, kBox, {{1, 0}});
    for (size_t n = 0; n < room.size(); ++n)
    {
        // The copy holds exactly n bytes, so a read past the cut leaves the vector, where a memory
        // checker can see it. For n = 0 data() may be null, so the length has to be checked before
        // the first read.
        std::vector<uint8_t> cut(room.begin(), room.begin() + static_cast<long>(n));
        EXPECT_EQ(m_Space.GetRoom(0)->ReadFromBuffer(cut.data(), static_cast<int>(n)), -1) << n;
    }
    for (size_t n = 0; n < block.size(); ++n)
    {
        std::vector<uint8_t> cut(block.begin(), block.begin() + static_cast<long>(n));
        EXPECT_EQ(m_Space.GetBlockRoom(0)->ReadFromBuffer(cut.data(), static_cast<int>(n)), -1) << n;
    }
}

TEST_F(RoomFormTest, QueryLevelCountsTheNeighboursWithinTheDistance)
{
    // With a band unit of 10, distance 19.9 is one whole band, so only the neighbour at band 0
    // counts; 20 is two bands and brings in the second. A negative distance still counts band 0,
    // and 1.0e9 still gives 3 rather than wrapping round.
    qmtest::SpaceBuilder().RoomBandUnit(10.0f).Rooms(4).Room(kBox, {{4, 0}, {1, 2}, {2, 5}}).Into(m_Space);
    MSnRoom& room = *m_Space.GetRoom(4);
    struct Case
    {
        float fDistance;
        int iLevel;
    };
    // Bands 0, 2, 5: a neighbour counts while its band is at most the whole bands of the distance.
    const Case cases[] = {{-5.0f, 1}, {0.0f, 1}, {19.9f, 1}, {20.0f, 2}, {49.0f, 2}, {50.0f, 3}, {1.0e9f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(room.QueryLevel(c.fDistance), c.iLevel) << c.fDistance;
    qmtest::SpaceBuilder().RoomBandUnit(10.0f).Rooms(1).Room(kBox, {{0, 1}}).Into(m_Space);
    EXPECT_EQ(m_Space.GetRoom(1)->QueryLevel(5.0f), 0);
}

TEST(MSnRoomTest, ShownRoomsShowTheSpaceAndTheLastHiddenHidesIt)
{
    MSnUniverse universe(0);
    MSnSpace space(0);
    qmtest::SpaceBuilder().Rooms(2).Into(space);
    MSnRoom& a = *space.GetRoom(0);
    MSnRoom& b = *space.GetRoom(1);
    EXPECT_FALSE(space.IsShow());
    a.Show(1, 1, 0);
    b.Show(1, 1, 0);
    // Showing a again must not count it twice: the total stays 2, otherwise hiding both rooms
    // would leave 1 and the space would stay shown.
    a.Show(1, 1, 0);
    EXPECT_EQ(space.ShownRoomCount(), 2);
    EXPECT_TRUE(space.IsShow());
    a.Show(0, 1, 0);
    EXPECT_TRUE(space.IsShow());
    b.Show(0, 1, 0);
    EXPECT_EQ(space.ShownRoomCount(), 0);
    EXPECT_FALSE(space.IsShow());
    a.BSPShow(1, 1);
    EXPECT_EQ(space.SwitchedRoomCount(), 1);
    EXPECT_TRUE(space.IsBSPShow());
    a.BSPShow(0, 1);
    EXPECT_FALSE(space.IsBSPShow());
}

TEST(MSnRoomTest, RoomObjectsFollowTheRoomExceptGatesUnlessAsked)
{
    MSnUniverse universe(0);
    MSnSpace space(0);
    qmtest::SpaceBuilder().Rooms(1).Into(space);
    MSnRoom& room = *space.GetRoom(0);
    MSnNodeEx model(0, MCLSNUM_MODEL);
    MSnNodeEx gate(0, MCLSNUM_GATE);
    model.Show(FALSE);
    gate.Show(FALSE);
    room.OwnObjects()->Add(new MSnObjPtrListData(&model, FALSE));
    room.SharedObjects()->Add(new MSnObjPtrListData(&gate, FALSE));
    // The second argument decides about gates: with 0 the model comes up and the gate stays
    // hidden, with 1 in the later call the gate is shown too. Hiding takes both down although the
    // second argument is 0.
    room.Show(1, 0, 1);
    EXPECT_TRUE(model.IsShow());
    EXPECT_FALSE(gate.IsShow());
    EXPECT_TRUE(room.IsObjectsShow());
    room.Show(0, 0, 0);
    room.Show(1, 1, 1);
    EXPECT_TRUE(gate.IsShow());
    room.Show(0, 0, 0);
    EXPECT_FALSE(model.IsShow());
    EXPECT_FALSE(gate.IsShow());
}

TEST(MSnRoomTest, MarkOnlyStampsAndTheSameStampIsNotAppliedAgain)
{
    MSnUniverse universe(0);
    MSnSpace space(0);
    qmtest::SpaceBuilder().Rooms(1).Into(space);
    MSnRoom& room = *space.GetRoom(0);
    const MSnEnvStamp stamp(12.0f, 3);
    // The room was never shown, yet with both flags TRUE it takes the stamp for itself and its
    // objects. The next call has both FALSE and leaves the hidden room's stamp as it was.
    room.ApplyEnvironment(TRUE, stamp, TRUE);
    EXPECT_EQ(room.RoomLightingStamp(), stamp);
    EXPECT_EQ(room.ObjectLightingStamp(), stamp);
    // Hidden rooms are not lit.
    room.ApplyEnvironment(FALSE, MSnEnvStamp(13.0f, 3), FALSE);
    EXPECT_EQ(room.RoomLightingStamp(), stamp);
    room.Clear();
    EXPECT_EQ(room.RoomLightingStamp(), MSnEnvStamp());
}

TEST(MSnRoomTest, ARoomLitSpaceWithoutTheRoomSwitchAmongTheObjectsLightsAllItsRooms)
{
    MSnUniverse universe(0);
    qmtest::SpaceBuilder().Rooms(1).Into(universe);
    struct Case
    {
        int iBSPSwitch;
        bool bRoomLit;
        bool bLit;
    };
    // A child space on the room's object list has its rooms lit only when it uses room lighting
    // and its BSP switch is off: 0 with true is lit, 1 with true is not, and 0 with false is not.
    const Case cases[] = {{0, true, true}, {1, true, false}, {0, false, false}};
    std::vector<std::unique_ptr<MSnSpace>> spaces;
    MSnRoom& room = *universe.GetRoom(0);
    for (const Case& c : cases)
    {
        spaces.push_back(std::make_unique<MSnSpace>(0));
        MSnSpace& s = *spaces.back();
        s.ParentNode(&universe);
        qmtest::SpaceBuilder().RoomLighting(c.bRoomLit).Rooms(2).Into(s);
        s.Settings().m_IsBSPSwitch = c.iBSPSwitch;
        room.OwnObjects()->Add(new MSnObjPtrListData(&s, FALSE));
    }
    LogCapture log;
    room.Show(1, 1, 1);
    // Hidden rooms are not lit, so each child room is shown first; a missing stamp then comes from
    // the case's settings and not from visibility.
    for (auto& p : spaces)
        for (int i = 0; i < 2; ++i)
            p->GetRoom(i)->Show(1, 1, 0);
    const MSnEnvStamp stamp(12.0f, 3);
    room.ApplyEnvironment(FALSE, stamp, FALSE);
    EXPECT_EQ(room.ObjectLightingStamp(), stamp);
    for (size_t k = 0; k < spaces.size(); ++k)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(spaces[k]->GetRoom(i)->RoomLightingStamp() == stamp, cases[k].bLit) << k << i;
    // Locals are destroyed in reverse order, so the spaces go before the universe whose room lists
    // them. Clearing the list first leaves no entry pointing at a destroyed space.
    room.OwnObjects()->Clear();
}

TEST(MSnRoomTest, CollideObjectsTakesShownCollidableOthersByBoundThenBySegment)
{
    MSnUniverse universe(0);
    MSnSpace space(0);
    qmtest::SpaceBuilder().Rooms(1).Into(space);
    space.Show(TRUE);
    MSnRoom& room = *space.GetRoom(0);
    // Builds a node on the x axis with a cube bound of 1, 1, 1. The hit expected on near at 1.5
    // needs each cube to reach 1 to both sides: -1 to 1 for the mover against 0.5 to 2.5.
    auto at = [&](float fX)
    {
        const float p[3] = {fX, 0.0f, 0.0f};
        MSnNodeEx* pNode = new MSnNodeEx(&space, p, nullptr, nullptr, FALSE, 0, MCLSNUM_MODEL);
        pNode->SetBound(MCLSID_BOUND_CUBE, 1.0f, 1.0f, 1.0f, 0.0f);
        return std::unique_ptr<MSnNodeEx>(pNode);
    };
    auto mover = at(0.0f), hidden = at(0.5f), ghost = at(0.5f), near = at(1.5f), far = at(50.0f);
    hidden->Show(FALSE);
    ghost->Collidable(FALSE);
    // The order matters: the hidden node, the one that cannot collide and the mover itself come
    // before near and lie within reach of the mover's bound, so each has to be skipped for near to
    // be returned.
    for (MSnNodeEx* p : {hidden.get(), ghost.get(), mover.get(), near.get(), far.get()})
        room.OwnObjects()->Add(new MSnObjPtrListData(p, FALSE));
    EXPECT_EQ(room.CollideObjects(mover->Bound(), nullptr, nullptr), near.get());
    near->Show(FALSE);
    EXPECT_EQ(room.CollideObjects(mover->Bound(), nullptr, nullptr), nullptr);
    // The mover's bound does not reach far, which lies 50 away, but the segment crosses its cube
    // at x = 50. The same segment moved to x = 60 passes outside 49 to 51 and hits nothing.
    const float afStart[3] = {50.0f, -5.0f, 0.5f};
    const float afEnd[3] = {50.0f, 5.0f, 0.5f};
    EXPECT_EQ(room.CollideObjects(mover->Bound(), afStart, afEnd), far.get());
    const float afMiss[3] = {60.0f, 5.0f, 0.5f};
    const float afMissStart[3] = {60.0f, -5.0f, 0.5f};
    EXPECT_EQ(room.CollideObjects(mover->Bound(), afMissStart, afMiss), nullptr);
    room.OwnObjects()->Clear();
}

namespace
{
class MSnRoomColourTest : public qmtest::G3DSceneFixture
{
  protected:
    // One white-vertex triangle as an engine node in slots (0, 0), owned by the caller.
    static NODEid WhiteTriangle()
    {
        qmtest::XoModel m;
        m.id = 1;
        m.name = "tri";
        m.vertexColours = 1;
        const float aXY[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        // Eight floats a vertex: position, then red, green and blue at 1, then two texture values.
        // FirstRed depends on this order and reads index 3.
        for (const auto& p : aXY)
            m.vertices.insert(m.vertices.end(), {p[0], p[1], 0, 1, 1, 1, p[0], p[1]});
        m.faces = {0, 0, 0, 1, 2};
        qmtest::XoMaterial mat;
        mat.name = "m0";
        mat.blendMode = 2;
        m.materials = {mat};
        const std::vector<uint8_t> bytes = m.Bytes();
        FILE* pFile = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
        std::rewind(pFile);
        GXpModel model;
        const BOOL bRead = model.ReadFromFile(pFile);
        std::fclose(pFile);
        if (!bRead)
            return 0;
        model.CreateNode(0, 0);
        // The id is taken first, then the model lets go of the node, so the node outlives the
        // local model.
        const NODEid id = model.GetNode();
        model.SetNode(0, FALSE);
        return id;
    }
    static float FirstRed(NODEid id)
    {
        LFnNode h;
        h.SetObjectID(id);
        const float* pf = static_cast<const float*>(h.GetTriangleData(TRIANGLE_VERTEX));
        return pf ? pf[3] : -1.0f;
    }
};
} // namespace

TEST_F(MSnRoomColourTest, AVertexColouredModelTakesTheSpacesColoursAndAPlainOneKeepsItsOwn)
{
    MSnUniverse universe(0);
    qmtest::SpaceBuilder().Rooms(1).Into(universe);
    // A darkening of 0.25 takes the white triangle's red from 1.0 to 1 - 0.25 = 0.75.
    universe.Environment().m_fVertexDarkening[0] = 0.25f;
    MSnRoom& room = *universe.GetRoom(0);
    const NODEid idColoured = WhiteTriangle(), idPlain = WhiteTriangle();
    ASSERT_NE(0u, idColoured);
    ASSERT_NE(0u, idPlain);
    auto pColoured = std::make_unique<G3DXoNode>(idColoured, 0, 0, nullptr, FALSE, nullptr);
    // Capturing the colours is the only difference between the two nodes. It makes the first model
    // count as vertex coloured, while the plain one must keep its red of 1.0.
    pColoured->CaptureVertexColours();
    auto pPlain = std::make_unique<G3DXoNode>(idPlain, 0, 0, nullptr, FALSE, nullptr);
    MSnModel coloured(pColoured.get()), plain(pPlain.get());
    ASSERT_TRUE(coloured.IsVertexColor());
    ASSERT_FALSE(plain.IsVertexColor());
    room.OwnObjects()->Add(new MSnObjPtrListData(&coloured, FALSE));
    room.SharedObjects()->Add(new MSnObjPtrListData(&plain, FALSE));
    room.Show(1, 1, 1);
    room.ApplyEnvironment(FALSE, MSnEnvStamp(12.0f, 3), FALSE);
    EXPECT_FLOAT_EQ(0.75f, FirstRed(idColoured));
    EXPECT_FLOAT_EQ(1.0f, FirstRed(idPlain));
    room.OwnObjects()->Clear();
    room.SharedObjects()->Clear();
}
