/*
 * Checks how a group of path-find parts is loaded, queried, unloaded and saved, using files
 * written to a temporary folder. A group comes either from an index (.stg) with one file per part,
 * or from a single group file (.stb binary, .st text) when no usable index exists. The two
 * constructor flags select, in order, dropping the loaded part before another is read and reading
 * indexed parts on demand. Each entry's m_iState follows its slot in m_Data: 0 is not loaded, 1 is
 * loaded and 2 is failed.
 */
#include "VLib/Pathfind/SPathFindDataGroup.h"

#include "Platform/PfFile.h"
#include "support/DebugLogFile.h"
#include "support/PathFindFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace
{
// One sector per part, its box shifted along x by 10 for each part.
PathRecord Part(int i)
{
    // Part 0 covers x from 0 to 5, part 1 from 10 to 15 and part 2 from 20 to 25. The gaps of 5
    // between them let the tests query points that lie in no box.
    PathRecord r;
    r.sectors = {{0, {10.0f * i, 10.0f * i + 5, 0, 5, 0, 2}}};
    return r;
}

// Must stay equal to the sector box in Part: it goes into the index and is compared with the boxes
// of saved groups.
std::vector<float> PartBox(int i)
{
    return {10.0f * i, 10.0f * i + 5, 0, 5, 0, 2};
}

class SPathFindDataGroupTest : public testing::Test
{
  protected:
    std::string Path(const std::string& sName) const { return m_Dir.Path() + "/" + sName; }
    // An index of n parts and the part files of the given form.
    void WriteIndexed(const std::string& sStem, int n, bool bBinaryParts, const std::string& sWord = "default")
    {
        std::vector<std::vector<float>> boxes;
        for (int i = 0; i < n; ++i)
        {
            boxes.push_back(PartBox(i));
            // Part files are named by stem and number, so stem C gives C0.ssb and C1.ssb, or .ss
            // for the text form.
            WriteFileBytes(Path(sStem + std::to_string(i) + (bBinaryParts ? ".ssb" : ".ss")),
                           bBinaryParts ? PathBinaryRecord(Part(i)) : PathTextRecord(Part(i)));
        }
        WriteFileBytes(Path(sStem + ".stg"), PathIndexFile(boxes, 0.25f, sWord));
    }
    std::vector<int> States(const SPathFindDataGroupEx& g) const
    {
        std::vector<int> v;
        for (const SPathFindDataEntry& e : g.m_Entries)
            v.push_back(e.m_iState);
        return v;
    }

    TempFolder m_Dir;
    DebugLogFile m_Log;
};
} // namespace

TEST_F(SPathFindDataGroupTest, OnDemandPartsLoadWhenAPointNeedsThem)
{
    WriteIndexed("A1", 3, true, "anyword");
    SPathFindDataGroupEx g(FALSE, TRUE);
    // The given extension is replaced, so A1.xyz leads to A1.stg. The last argument selects the
    // binary part files.
    ASSERT_EQ(0, g.Load(Path("A1.xyz").c_str(), TRUE));
    EXPECT_TRUE(g.m_bLoaded);
    EXPECT_FLOAT_EQ(0.25f, g.m_fGridLen);
    // Every part has its slot from the start, null until it is read, so indices stay the same
    // while parts come and go.
    EXPECT_EQ((std::vector<SPathFindBaseData*>{nullptr, nullptr, nullptr}), g.m_Data);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), States(g));
    // The box comes from the index, which lets a point be matched to a part that has not been read
    // yet.
    EXPECT_EQ(20.0f, g.m_Entries[2].m_Box[0]);

    SPathFindBaseData* p = g.GetDataByPoint(12, 1, 1);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, g.m_Data[1]);
    EXPECT_EQ((std::vector<int>{0, 1, 0}), States(g));
    EXPECT_EQ(1, g.m_iLastLoaded);
    // Off every box: the nearest box's part in 3D, nothing in 2D.
    EXPECT_EQ(g.GetData(2), g.GetDataByPoint(27, 1, 1));
    EXPECT_EQ(nullptr, g.GetDataByPoint2D(27, 1));
    // (15, 5) is the corner of part 1's box: the upper bounds count as inside.
    EXPECT_EQ(g.m_Data[1], g.GetDataByPoint2D(15, 5));
    // Equally far from parts 0 and 1 (x = 7.5): the first listed.
    EXPECT_EQ(g.GetData(0), g.GetDataByPoint(7.5f, 1, 1));
}

TEST_F(SPathFindDataGroupTest, DeleteBeforeLoadKeepsOnePartInMemory)
{
    WriteIndexed("B", 3, true);
    SPathFindDataGroupEx g(TRUE, TRUE);
    ASSERT_EQ(0, g.Load(Path("B").c_str(), TRUE));
    ASSERT_NE(nullptr, g.GetData(1));
    ASSERT_NE(nullptr, g.GetData(2));
    // Reading part 2 dropped part 1, whose state returns to 0 rather than 2, so it can be read
    // again below.
    EXPECT_EQ((std::vector<int>{0, 0, 1}), States(g));
    EXPECT_EQ(nullptr, g.m_Data[1]);
    ASSERT_NE(nullptr, g.GetData(1));
    EXPECT_EQ((std::vector<int>{0, 1, 0}), States(g));
    // Unloading what is not loaded does nothing.
    g.UnloadData(0);
    // Indices below zero or past the last part are ignored here, and GetData answers them with
    // null.
    g.UnloadData(-1);
    g.UnloadData(7);
    EXPECT_EQ(nullptr, g.GetData(7));
    EXPECT_EQ(nullptr, g.GetData(-1));
}

TEST_F(SPathFindDataGroupTest, MissingOrBrokenPartsFailAndStayFailed)
{
    WriteIndexed("C", 2, true);
    // Replaces a good part file with one too short to hold a record; the index still lists it.
    WriteFileBytes(Path("C1.ssb"), "short");
    {
        SPathFindDataGroupEx g(FALSE, TRUE);
        ASSERT_EQ(0, g.Load(Path("C").c_str(), TRUE));
        EXPECT_NE(nullptr, g.GetData(0));
        EXPECT_EQ(nullptr, g.GetDataByPoint(11, 1, 1));
        EXPECT_EQ((std::vector<int>{1, 2}), States(g));
        // Part 0 was loaded just before, so -1 shows that a failed read clears the last loaded
        // index.
        EXPECT_EQ(-1, g.m_iLastLoaded);
        // The file is now valid, but state 2 is final for this group object: GetData does not try
        // the file again.
        WriteFileBytes(Path("C1.ssb"), PathBinaryRecord(Part(1)));
        EXPECT_EQ(nullptr, g.GetData(1));
    }
    // Loaded whole, a bad part is a null entry in state 2.
    WriteFileBytes(Path("C1.ssb"), "short");
    SPathFindDataGroupEx whole(FALSE, FALSE);
    // Load still returns 0 here; a caller has to look at the states or the null slots to notice
    // the bad part.
    ASSERT_EQ(0, whole.Load(Path("C").c_str(), TRUE));
    EXPECT_EQ((std::vector<int>{1, 2}), States(whole));
    EXPECT_NE(nullptr, whole.m_Data[0]);
    EXPECT_EQ(nullptr, whole.m_Data[1]);
}

TEST_F(SPathFindDataGroupTest, WithoutAnIndexTheGroupFileServes)
{
    const std::vector<std::string> kBinary = {PathBinaryRecord(Part(0)), PathBinaryRecord(Part(1))};
    const std::vector<std::string> kText = {PathTextRecord(Part(0)), PathTextRecord(Part(1))};
    // The two forms carry different grid lengths, 0.75 and 1.5, so the value read back tells which
    // file was used.
    WriteFileBytes(Path("G.stb"), PathBinaryGroup(kBinary, 0.75f));
    WriteFileBytes(Path("G.st"), PathTextGroup(kText, 1.5f));
    for (BOOL bBinary : {TRUE, FALSE})
    {
        SPathFindDataGroupEx g(FALSE, TRUE);
        ASSERT_EQ(0, g.Load(Path("G").c_str(), bBinary));
        EXPECT_FLOAT_EQ(bBinary ? 0.75f : 1.5f, g.m_fGridLen);
        ASSERT_EQ(2u, g.m_Data.size());
        // Both parts are loaded at once although the group was made for on-demand reading: that
        // applies only to parts listed by an index.
        EXPECT_EQ((std::vector<int>{1, 1}), States(g));
        EXPECT_EQ(10.0f, g.m_Entries[1].m_Box[0]);
        EXPECT_EQ(1, g.m_Entries[1].m_iIndex);
    }
    // A failing record ends the load and keeps the parts before it.
    PathRecord flat = Part(1);
    // This value makes reading the record fail, although the rest of it is well formed.
    flat.iIs3D = 0;
    WriteFileBytes(Path("H.stb"), PathBinaryGroup({PathBinaryRecord(Part(0)), PathBinaryRecord(flat)}, 0.75f));
    SPathFindDataGroupEx h(FALSE, TRUE);
    EXPECT_EQ(-1, h.Load(Path("H").c_str(), TRUE));
    EXPECT_EQ(1u, h.m_Data.size());
    // Counts the file cannot hold, and a missing group.
    WriteFileBytes(Path("I.stb"), PathBinaryGroup(kBinary, 0.75f, 1000000));
    WriteFileBytes(Path("J.stb"), PathBinaryGroup(kBinary, 0.75f, -3));
    for (const char* pName : {"I", "J", "none"})
    {
        SPathFindDataGroupEx g(FALSE, TRUE);
        EXPECT_EQ(-1, g.Load(Path(pName).c_str(), TRUE)) << pName;
        EXPECT_TRUE(g.m_Data.empty()) << pName;
    }
}

TEST_F(SPathFindDataGroupTest, BrokenIndexFilesFallBackToTheGroupFile)
{
    // One part here against two in the intact index, so a size of 1 proves that the group file was
    // used.
    WriteFileBytes(Path("K.stb"), PathBinaryGroup({PathBinaryRecord(Part(0))}, 0.75f));
    const std::string kIndex = PathIndexFile({PartBox(0), PartBox(1)}, 0.25f);
    // Three ways to break an index: cut off by 20 characters, a negative part count, and a word of
    // 400 characters.
    for (const std::string& sIndex : {kIndex.substr(0, kIndex.size() - 20), std::string("VERSION= 1.3 GROUPSIZE= -1 GRIDLEN= 1\n"),
                                      "VERSION= " + std::string(400, 'v') + " GROUPSIZE= 1 GRIDLEN= 1\n"})
    {
        WriteFileBytes(Path("K.stg"), sIndex);
        SPathFindDataGroupEx g(FALSE, TRUE);
        ASSERT_EQ(0, g.Load(Path("K").c_str(), TRUE));
        EXPECT_EQ(1u, g.m_Data.size());
        EXPECT_NE(nullptr, g.m_Data[0]);
    }
}

TEST_F(SPathFindDataGroupTest, SavedGroupsLoadBackInTheirForm)
{
    SPathFindDataGroupEx g(FALSE, FALSE);
    for (int i = 0; i < 2; ++i)
    {
        WriteFileBytes(Path("p.bin"), PathBinaryRecord(Part(i)));
        SPathFindBaseData* p = new SPathFindBaseData;
        // p.bin is rewritten for each part, so the stream is closed before the next round.
        FILE* pFile = Pf::OpenStream(Path("p.bin"), "rb");
        ASSERT_EQ(0, p->ReadBinary(pFile));
        fclose(pFile);
        g.AddData(p);
    }
    // AddData numbers the entry by its position and marks it as loaded.
    EXPECT_EQ(1, g.m_Entries[1].m_iIndex);
    EXPECT_EQ(1, g.m_Entries[1].m_iState);
    // FALSE selects the text form, so the index comes with .ss parts and no .ssb files.
    ASSERT_EQ(0, g.Save(Path("S.any").c_str(), FALSE));
    EXPECT_TRUE(Pf::FileExists(Path("S.stg")));
    EXPECT_TRUE(Pf::FileExists(Path("S0.ss")));
    EXPECT_TRUE(Pf::FileExists(Path("S1.ss")));
    EXPECT_FALSE(Pf::FileExists(Path("S0.ssb")));
    SPathFindDataGroupEx back(FALSE, FALSE);
    ASSERT_EQ(0, back.Load(Path("S").c_str(), FALSE));
    ASSERT_EQ(2u, back.m_Entries.size());
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(PartBox(i)[k], back.m_Entries[i].m_Box[k]);
    EXPECT_EQ((std::vector<int>{1, 1}), States(back));

    // The single-file group writes both forms.
    for (BOOL bBinary : {TRUE, FALSE})
    {
        // The qualified call runs the base class version, which writes one group file. No W.stg
        // exists, so the Load below falls through to that file.
        ASSERT_EQ(0, g.SPathFindDataGroup::Save(Path("W").c_str(), bBinary));
        SPathFindDataGroupEx w(FALSE, FALSE);
        ASSERT_EQ(0, w.Load(Path("W").c_str(), bBinary));
        EXPECT_EQ(2u, w.m_Data.size());
    }
    EXPECT_EQ(-1, g.Save(Path("no/such/S").c_str(), TRUE));
}

TEST_F(SPathFindDataGroupTest, SavingAnOnDemandGroupReadsItsMissingPartsFirst)
{
    WriteIndexed("D", 2, true);
    SPathFindDataGroupEx g(TRUE, TRUE);
    // Nothing is in memory after this, and the first flag allows only one loaded part at a time,
    // yet Save must write both.
    ASSERT_EQ(0, g.Load(Path("D").c_str(), TRUE));
    ASSERT_EQ(0, g.Save(Path("E").c_str(), TRUE));
    SPathFindDataGroupEx back(FALSE, FALSE);
    ASSERT_EQ(0, back.Load(Path("E").c_str(), TRUE));
    EXPECT_EQ((std::vector<int>{1, 1}), States(back));
    // Looks at the sector itself, not the entry's box, to show that the part's contents were saved
    // and not just its index line.
    EXPECT_EQ(10.0f, back.m_Data[1]->m_Sectors[0]->m_Box[0]);

    // A part that cannot be read stops the save before anything is written.
    WriteIndexed("F", 2, true);
    WriteFileBytes(Path("F1.ssb"), "short");
    SPathFindDataGroupEx bad(FALSE, TRUE);
    ASSERT_EQ(0, bad.Load(Path("F").c_str(), TRUE));
    // An unreadable part gives -2, while a target that cannot be written gives -1 in the test
    // above.
    EXPECT_EQ(-2, bad.Save(Path("Fout").c_str(), TRUE));
    EXPECT_FALSE(Pf::FileExists(Path("Fout.stg")));
}
