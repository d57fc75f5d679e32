#include "VLib/Pathfind/SPathFindBaseData.h"

#include "Platform/PfFile.h"
#include "support/DebugLogFile.h"
#include "support/LogCapture.h"
#include "support/PathFindFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace qmtest;

namespace
{
// Three sectors in a row along x (0..10, 10..20, 20..30 by 0..10), joined by two portals on x = 10 and
// x = 20.
PathRecord Row3()
{
    PathRecord r;
    r.sectors = {{0, {0, 10, 0, 10, 0, 5}}, {1, {10, 20, 0, 10, 0, 5}}, {2, {20, 30, 0, 10, -1, 4}}};
    r.portals = {{{10, 10, 2, 8, 0, 5}, 0, 1, 7, 1}, {{20, 20, 2, 8, 0, 5}, 1, 2, 0, 1}};
    return r;
}

class SPathFindBaseDataTest : public testing::Test
{
  protected:
    std::string Write(const std::string& sName, const std::string& sBytes)
    {
        std::string sPath = m_Dir.Path() + "/" + sName;
        WriteFileBytes(sPath, sBytes);
        return sPath;
    }
    int ReadFrom(const std::string& sBytes, bool bBinary)
    {
        std::string sPath = Write(bBinary ? "r.bin" : "r.txt", sBytes);
        FILE* pFile = Pf::OpenStream(sPath, bBinary ? "rb" : "r");
        EXPECT_NE(nullptr, pFile);
        int iResult = bBinary ? m_Data.ReadBinary(pFile) : m_Data.ReadText(pFile);
        fclose(pFile);
        return iResult;
    }

    TempFolder m_Dir;
    DebugLogFile m_Log;
    SPathFindBaseData m_Data;
};
} // namespace

TEST_F(SPathFindBaseDataTest, BinaryRecordFromTheByteLayoutLoads)
{
    ASSERT_EQ(0, ReadFrom(PathBinaryRecord(Row3(), "anything at all"), true));
    EXPECT_TRUE(m_Data.m_bLoaded);
    EXPECT_FLOAT_EQ(0.5f, m_Data.m_fGridLen);
    ASSERT_EQ(3u, m_Data.m_Sectors.size());
    ASSERT_EQ(2u, m_Data.m_Portals.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, m_Data.m_Sectors[i]->id);
    EXPECT_EQ(20.0f, m_Data.m_Sectors[2]->m_Box[0]);
    const SPathPortal* p = m_Data.m_Portals[0];
    EXPECT_EQ(7, p->m_cType);
    EXPECT_EQ(1, p->m_cDir);
    EXPECT_EQ(m_Data.m_Sectors[0], p->m_pSector1);
    EXPECT_EQ(m_Data.m_Sectors[1], p->m_pSector2);
    EXPECT_EQ((std::vector<SPathPortal*>{m_Data.m_Portals[0], m_Data.m_Portals[1]}), m_Data.m_Sectors[1]->m_Portals);
    const float kBound[6] = {0, 30, 0, 10, -1, 5};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(kBound[k], m_Data.m_Bound[k]) << k;
}

TEST_F(SPathFindBaseDataTest, BothFormsRoundTripAndRecordsFollowEachOther)
{
    ASSERT_EQ(0, ReadFrom(PathBinaryRecord(Row3()), true));
    for (bool bBinary : {true, false})
    {
        // Two records one after another, as in a group file.
        std::string sPath = m_Dir.Path() + (bBinary ? "/two.bin" : "/two.txt");
        FILE* pOut = Pf::OpenStream(sPath, bBinary ? "w+b" : "w+");
        ASSERT_NE(nullptr, pOut);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(0, bBinary ? m_Data.WriteBinary(pOut) : m_Data.WriteText(pOut));
        fclose(pOut);
        FILE* pIn = Pf::OpenStream(sPath, bBinary ? "rb" : "r");
        for (int i = 0; i < 2; ++i)
        {
            SPathFindBaseData back;
            ASSERT_EQ(0, bBinary ? back.ReadBinary(pIn) : back.ReadText(pIn)) << bBinary << i;
            ASSERT_EQ(3u, back.m_Sectors.size());
            ASSERT_EQ(2u, back.m_Portals.size());
            for (int s = 0; s < 3; ++s)
                for (int k = 0; k < 6; ++k)
                    EXPECT_EQ(m_Data.m_Sectors[s]->m_Box[k], back.m_Sectors[s]->m_Box[k]);
            EXPECT_EQ(7, back.m_Portals[0]->m_cType);
            EXPECT_EQ(1, back.m_Portals[1]->m_cDir);
            EXPECT_EQ(back.m_Sectors[2], back.m_Portals[1]->m_pSector2);
        }
        fclose(pIn);
    }
    // The writer's own header text.
    std::string sPath = m_Dir.Path() + "/h.bin";
    FILE* pOut = Pf::OpenStream(sPath, "w+b");
    m_Data.WriteBinary(pOut);
    fclose(pOut);
    std::ifstream in(sPath, std::ios::binary);
    std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string("sn=3,pn=2,gridlen=0.500000,Is3D=1"), std::string(sBytes.c_str()));
    EXPECT_EQ(80u + 3 * 28 + 2 * 36, sBytes.size());
}

TEST_F(SPathFindBaseDataTest, PortalSidesListsAndTypeBits)
{
    PathRecord r = Row3();
    r.sectors.push_back({3, {30, 40, 0, 10, 0, 5}});
    r.portals = {{{30, 30, 0, 10, 0, 5}, -1, 3, 300, 1}, {{35, 36, 0, 10, 0, 5}, 3, 3, 1, 0}};
    ASSERT_EQ(0, ReadFrom(PathTextRecord(r), false));
    SPathSector* s3 = m_Data.m_Sectors[3];
    EXPECT_EQ((std::vector<SPathPortal*>{m_Data.m_Portals[0], m_Data.m_Portals[1], m_Data.m_Portals[1]}), s3->m_Portals);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_Data.m_Sectors[i]->m_Portals.empty());
    EXPECT_EQ(nullptr, m_Data.m_Portals[0]->m_pSector1);
    // 300 keeps its low 8 bits.
    EXPECT_EQ(44, m_Data.m_Portals[0]->m_cType);
}

TEST_F(SPathFindBaseDataTest, BrokenRecordsAreRefusedWithTheirCheck)
{
    struct Case
    {
        const char* pWhy;
        bool bBinary;
        std::string sBytes;
        const char* pLog;
    };
    auto Record = [](auto edit)
    {
        PathRecord r = Row3();
        edit(r);
        return r;
    };
    const std::string sCut = PathBinaryRecord(Row3()).substr(0, 80 + 28 * 3 + 10);
    const std::string sText = PathTextRecord(Row3());
    const Case kCases[] = {
        {"n = -1", true, PathBinaryRecord(Record([](PathRecord& r) { r.bOwnCounts = true, r.iSectorCount = -1; })),
         "size1==(sector_num)"},
        {"70000 sectors", true,
         PathBinaryRecord(Record([](PathRecord& r) { r.bOwnCounts = true, r.iSectorCount = 70000; })),
         "size1==(sector_num)"},
        {"m = -1", true,
         PathBinaryRecord(Record([](PathRecord& r) { r.bOwnCounts = true, r.iSectorCount = 3, r.iPortalCount = -1; })),
         "size1==(sector_num)"},
        {"count past the end", true,
         PathBinaryRecord(Record([](PathRecord& r) { r.bOwnCounts = true, r.iSectorCount = 3, r.iPortalCount = 9; })),
         "size1==(sector_num)"},
        {"cut portal records", true, sCut, "size1==(sector_num)"},
        {"ids out of order", true, PathBinaryRecord(Record([](PathRecord& r) { r.sectors[1].iID = 2; })),
         "box1->id==m_Sectors.size()-1"},
        {"side id 7 of 3", true, PathBinaryRecord(Record([](PathRecord& r) { r.portals[1].iSide2 = 7; })),
         "portal side id"},
        {"side id -2", true, PathBinaryRecord(Record([](PathRecord& r) { r.portals[0].iSide1 = -2; })),
         "portal side id"},
        {"text ids out of order", false, PathTextRecord(Record([](PathRecord& r) { r.sectors[2].iID = 5; })),
         "id1==m_Sectors.size()-1"},
        {"text side id 3 of 3", false, PathTextRecord(Record([](PathRecord& r) { r.portals[0].iSide2 = 3; })),
         "portal side id"},
        {"text cut in a portal line", false, sText.substr(0, sText.size() - 12), "portal line"},
        {"text missing sector lines", false,
         PathTextRecord(Record([](PathRecord& r) { r.bOwnCounts = true, r.iSectorCount = 5, r.iPortalCount = 0; })),
         "sector line"},
        {"text 70000 sectors", false,
         PathTextRecord(Record([](PathRecord& r) { r.bOwnCounts = true, r.iSectorCount = 70000, r.iPortalCount = 2; })),
         "size1==(sector_num)"},
        {"text 300-character word", false, "Sector_Num=" + std::string(300, 'x') + " 3 a 2 b 0.5 c 1\n",
         "text header"},
        {"text number with junk", false, "Sector_Num= 3x Portal_Num= 2 GridLen= 0.5 Is3D= 1\n", "text header"},
    };
    for (const Case& c : kCases)
    {
        m_Data.Clear();
        EXPECT_EQ(-1, ReadFrom(c.sBytes, c.bBinary)) << c.pWhy;
        EXPECT_TRUE(m_Data.m_Sectors.empty()) << c.pWhy;
        EXPECT_TRUE(m_Data.m_Portals.empty()) << c.pWhy;
        EXPECT_FALSE(m_Data.m_bLoaded) << c.pWhy;
        EXPECT_NE(std::string::npos, m_Log.Text().find(c.pLog)) << c.pWhy;
    }
}

TEST_F(SPathFindBaseDataTest, TwoDimensionalRecordsLoadNothing)
{
    for (int iIs3D : {0, 2})
        for (bool bBinary : {true, false})
        {
            LogCapture capture;
            PathRecord r = Row3();
            r.iIs3D = iIs3D;
            r.fGridLen = 2.5f;
            EXPECT_EQ(-1, ReadFrom(bBinary ? PathBinaryRecord(r) : PathTextRecord(r), bBinary));
            EXPECT_TRUE(m_Data.m_Sectors.empty());
            EXPECT_FLOAT_EQ(2.5f, m_Data.m_fGridLen);
            ASSERT_EQ(1u, capture.Messages().size());
            EXPECT_EQ(1, capture.Messages()[0].iType);
            EXPECT_EQ("PATHFIND", capture.Messages()[0].sTitle);
            EXPECT_EQ("data is 2d format so can't load in this program!", capture.Messages()[0].sText);
        }
}

TEST_F(SPathFindBaseDataTest, LoadAndSavePickTheExtensionAndFindAnyCase)
{
    ASSERT_EQ(0, ReadFrom(PathBinaryRecord(Row3()), true));
    ASSERT_EQ(0, m_Data.Save((m_Dir.Path() + "/Area.xyz").c_str(), TRUE));
    ASSERT_EQ(0, m_Data.Save((m_Dir.Path() + "/Area.xyz").c_str(), FALSE));
    EXPECT_TRUE(Pf::FileExists(m_Dir.Path() + "/Area.stb"));
    EXPECT_TRUE(Pf::FileExists(m_Dir.Path() + "/Area.st"));
    for (BOOL bBinary : {TRUE, FALSE})
    {
        SPathFindBaseData back;
        // Backslashes and another letter case find the same file.
        EXPECT_EQ(0, back.Load((m_Dir.Path() + "\\AREA.any").c_str(), bBinary));
        EXPECT_EQ(3u, back.m_Sectors.size());
    }
    SPathFindBaseData missing;
    EXPECT_EQ(-1, missing.Load((m_Dir.Path() + "/none").c_str(), TRUE));
    EXPECT_NE(std::string::npos, m_Log.Text().find("load file " + m_Dir.Path() + "/none error, Sector num = 0"));
    EXPECT_EQ(-1, m_Data.Save((m_Dir.Path() + "/no/such/folder/x").c_str(), TRUE));
}

TEST_F(SPathFindBaseDataTest, SectorSearchesTakeTheLowestIdOnTies)
{
    EXPECT_EQ(nullptr, m_Data.FindSector(0, 0));
    float near[2] = {-1, -1};
    EXPECT_EQ(nullptr, m_Data.FindNearestSector(0, 0, near));
    for (float f : m_Data.m_Bound)
        EXPECT_EQ(0.0f, f);

    PathRecord r;
    r.sectors = {{0, {0, 1, 0, 1, 0, 1}}, {1, {5, 6, 0, 1, 0, 1}}, {2, {0, 10, 10, 20, 0, 1}},
                 {3, {20, 21, 0, 1, 0, 1}}, {4, {40, 41, 0, 1, 0, 1}}, {5, {0, 10, 20, 30, 0, 1}}};
    ASSERT_EQ(0, ReadFrom(PathBinaryRecord(r), true));
    // On the edge shared by 2 and 5.
    EXPECT_EQ(m_Data.m_Sectors[2], m_Data.FindSector(5, 20));
    // 30 from 3 (20..21) and 40 (40..41): equally far from both, 3 is first.
    EXPECT_EQ(m_Data.m_Sectors[3], m_Data.FindNearestSector(30.5f, 0.5f, near));
    EXPECT_EQ(21.0f, near[0]);
    EXPECT_EQ(0.5f, near[1]);
    // Corner distances: (-3, -4) is 5 from sector 0's corner (0, 0).
    const struct
    {
        float x, y, d, nx, ny;
    } kDistances[] = {{-3, -4, 5, 0, 0}, {-3, 5, 5, 0, 1}, {4, 0.5f, 3, 1, 0.5f}, {0.5f, -2, 2, 0.5f, 0},
                      {0.5f, 3, 2, 0.5f, 1}, {0.25f, 0.75f, 0, 0.25f, 0.75f}};
    for (const auto& c : kDistances)
    {
        float n[2];
        EXPECT_FLOAT_EQ(c.d, SPathFindBaseData::SectorDistance(m_Data.m_Sectors[0], c.x, c.y, n)) << c.x << "," << c.y;
        EXPECT_EQ(c.nx, n[0]);
        EXPECT_EQ(c.ny, n[1]);
    }
    // The quick search stops at the first sector that holds the point.
    EXPECT_EQ(m_Data.m_Sectors[2], m_Data.FindNearestSectorQuick(5, 20, near));
}

TEST_F(SPathFindBaseDataTest, StraightMovesFollowCrossedPortals)
{
    ASSERT_EQ(0, ReadFrom(PathBinaryRecord(Row3()), true));
    SPathSector** s = m_Data.m_Sectors.data();
    const float a[2] = {5, 5}, b[2] = {7, 6}, c[2] = {25, 5}, high[2] = {5, 9}, wall[2] = {25, 9.5f};
    EXPECT_EQ(1, m_Data.CanGoStraight(a, b, s[0], s[0]));
    EXPECT_EQ(1, m_Data.CanGoStraight(a, c, s[0], s[2]));
    EXPECT_EQ(1, m_Data.CanGoStraight(c, a, s[2], s[0]));
    // Leaves sector 0 above the portal's opening (y 2..8 at x = 10).
    EXPECT_EQ(0, m_Data.CanGoStraight(high, wall, s[0], s[2]));
    EXPECT_EQ(0, m_Data.CanGoStraight(a, c, nullptr, s[2]));
    EXPECT_EQ(0, m_Data.CanGoStraight(a, c, s[0], nullptr));
}

TEST_F(SPathFindBaseDataTest, TraceLineStopsAtTheLastSectorsEdge)
{
    PathRecord r = Row3();
    // A portal that leads nowhere on sector 2's right side.
    r.portals.push_back({{30, 30, 0, 10, 0, 5}, 2, -1, 0, 1});
    ASSERT_EQ(0, ReadFrom(PathBinaryRecord(r), true));
    struct Case
    {
        float s[2];
        float t[3];
        int iResult;
        float out[3];
    };
    const Case kCases[] = {
        {{5, 5}, {25, 5, 9}, 0, {25, 5, 9}},
        // Through the portals, then out of sector 1 above the second portal's opening: the top edge.
        {{5, 5}, {25, 11, 3}, 1, {20, 9.5f, 3}},
        // Out of the first sector's top edge.
        {{5, 5}, {5, 20, 3}, 1, {5, 10, 3}},
        // Diagonally away: the vertical edge is tried first and misses, the horizontal one is crossed.
        {{5, 5}, {-1, 25, 2}, 1, {3.5f, 10, 2}},
        // A start on the edge line is its own exit point.
        {{0, 5}, {-4, 5, 1}, 1, {0, 5, 1}},
        // Start in no sector.
        {{-5, 5}, {5, 5, 0}, -1, {0, 0, 0}},
        // Crossing the portal with no far side.
        {{25, 5}, {35, 5, 0}, -2, {0, 0, 0}},
    };
    for (const Case& c : kCases)
    {
        float out[3] = {0, 0, 0};
        EXPECT_EQ(c.iResult, m_Data.TraceLine(c.s, c.t, out)) << c.t[0] << "," << c.t[1];
        if (c.iResult < 0)
            continue;
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(c.out[k], out[k]) << c.t[0] << "," << c.t[1] << " " << k;
    }
}

TEST_F(SPathFindBaseDataTest, TraceLineBetweenTwoPortalsOfTheSameSectorsEnds)
{
    // Sectors 0 and 1 overlap in x 4..6 and are joined twice; the segment crosses both portal lines.
    PathRecord r;
    r.sectors = {{0, {0, 6, 0, 10, 0, 1}}, {1, {4, 10, 0, 10, 0, 1}}};
    r.portals = {{{5, 5, 0, 10, 0, 1}, 0, 1, 0, 1}, {{4.5f, 4.5f, 0, 10, 0, 1}, 0, 1, 0, 1}};
    ASSERT_EQ(0, ReadFrom(PathBinaryRecord(r), true));
    const float s[2] = {2, 5}, t[3] = {20, 5, 0};
    float out[3];
    EXPECT_EQ(-2, m_Data.TraceLine(s, t, out));
}
