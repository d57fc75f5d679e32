/*
 * Checks the record of live memory blocks: how blocks are entered by call stack or by file and
 * line, how the report lists them, and how they are tallied by category. Records are keyed by
 * block address and dropped by OnDeallocate, and the report covers just those still live. Stack
 * addresses become source lines through a resolver that all records share, which the fixture
 * replaces with a predictable one. The last tests cover the steps after the report is built:
 * splitting it into chunks and writing it to disk.
 */
#include "KLib/Memory/CMemoryRecord.h"

#include "KLib/Utility/GUtString.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using KLib::Memory::CAllocatedInfo;
using KLib::Memory::CCategoryInfo;
using KLib::Memory::CMemoryRecord;
using KLib::Memory::CSubCategoryInfo;

namespace
{
// Addresses 1..99 resolve to "src<a>.cpp" line a; others fail.
bool FakeResolver(uint64_t uAddress, char* pcFile, int& iLine)
{
    // Failing from 100 upwards lets a test ask for the report's fallback text, "?" three times
    // with line -1.
    if (uAddress >= 100)
        return false;
    // The buffer behind pcFile must have room for 256 characters.
    std::snprintf(pcFile, 256, "src%d.cpp", static_cast<int>(uAddress));
    iLine = static_cast<int>(uAddress);
    return true;
}

class CMemoryRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resolver is static and outlives the record, so TearDown has to reset it or later
        // tests would inherit it.
        CMemoryRecord::SetSourceLineResolver(FakeResolver);
        m_pRecord = new CMemoryRecord;
        // Recording has to be switched on; while it is off, calls leave no record.
        m_pRecord->SetEnabled(true);
    }
    void TearDown() override
    {
        delete m_pRecord;
        CMemoryRecord::SetSourceLineResolver(nullptr);
    }
    // The record part of the report: everything before the report tail.
    std::vector<std::string> RecordLines()
    {
        GUtString sText;
        m_pRecord->BuildReport(sText);
        std::string s = sText.c_str();
        // Each record line ends with its line break; the tail starts with two more.
        s = s.substr(0, s.find("\n\nReport Time: "));
        std::vector<std::string> v;
        size_t uPos = 0;
        // The last record line keeps its own line break, so uPos then equals the size and the loop
        // ends without adding an empty entry. An empty report gives an empty vector.
        while (uPos < s.size())
        {
            size_t uEnd = s.find('\n', uPos);
            // A last line without a break is taken whole; uPos then passes the size and the loop
            // ends.
            if (uEnd == std::string::npos)
                uEnd = s.size();
            v.push_back(s.substr(uPos, uEnd - uPos));
            uPos = uEnd + 1;
        }
        return v;
    }
    // The number belongs to no real allocation, so the record may use it as a key but must not
    // read through it.
    void* Block(uintptr_t u) { return reinterpret_cast<void*>(u); }

    CMemoryRecord* m_pRecord = nullptr;
};
} // namespace

TEST_F(CMemoryRecordTest, OneResolvableLayerGivesTwoLines)
{
    uint64_t uAddress = 7;
    m_pRecord->RecordStack(Block(0x1000), 1, &uAddress, 48, 0);
    std::vector<std::string> v = RecordLines();
    ASSERT_EQ(2u, v.size());
    // The line above each record is pinned down only by its two dashes, since the rest of it is
    // not compared.
    EXPECT_EQ(2, std::count(v[0].begin(), v[0].end(), '-'));
    EXPECT_EQ("src7.cpp(7):  >>  48 bytes, alloc seq:1, before initialized", v[1]);
}

TEST_F(CMemoryRecordTest, FurtherLayersAreIndentedByThreeBlanksEach)
{
    // The third address is beyond what the resolver knows. Its layer is still listed, with the
    // fallback text and 2 * 3 = 6 blanks in front.
    uint64_t auAddresses[3] = {1, 2, 300};
    m_pRecord->RecordStack(Block(0x1000), 3, auAddresses, 64, 1);
    std::vector<std::string> v = RecordLines();
    ASSERT_EQ(4u, v.size());
    EXPECT_EQ("src1.cpp(1):  >>  64 bytes, alloc seq:1, after initialized", v[1]);
    EXPECT_EQ("   src2.cpp(2):", v[2]);
    // The backslashes keep the compiler from reading two question marks and a parenthesis as a
    // trigraph.
    EXPECT_EQ("      ?\?\?(-1):", v[3]);
}

TEST_F(CMemoryRecordTest, FileAndLineRecordsReportTheirOwnSource)
{
    const char* apcFiles[1] = {"game\\Render.cpp"};
    int aiLines[1] = {42};
    m_pRecord->RecordFileLine(Block(0x2000), 1, apcFiles, aiLines, 32, 0);
    // Without a file name the line number is dropped too: the report shows -1, not the 42 passed
    // in.
    const char* apcNull[1] = {nullptr};
    m_pRecord->RecordFileLine(Block(0x3000), 1, apcNull, aiLines, 16, 0);
    std::vector<std::string> v = RecordLines();
    // Two records make two lines each, which puts the second record's source at index 3.
    ASSERT_EQ(4u, v.size());
    EXPECT_EQ("game\\Render.cpp(42):  >>  32 bytes, alloc seq:1, before initialized", v[1]);
    EXPECT_EQ("?\?\?(-1):  >>  16 bytes, alloc seq:2, before initialized", v[3]);
}

TEST_F(CMemoryRecordTest, ReportEndsWithItsTail)
{
    uint64_t uAddress = 3;
    m_pRecord->RecordStack(Block(0x1000), 1, &uAddress, 8, 0);
    m_pRecord->RecordStack(Block(0x2000), 1, &uAddress, 8, 0);
    GUtString sText;
    m_pRecord->BuildReport(sText);
    std::string s = sText.c_str();
    EXPECT_NE(std::string::npos, s.find("\n\nReport Time: "));
    // Finding the text at the size minus its own length proves that nothing follows it.
    EXPECT_EQ(s.size() - std::strlen("\nLast Alloc sequence counter:2\nReport end."),
              s.find("\nLast Alloc sequence counter:2\nReport end."));
}

TEST_F(CMemoryRecordTest, NoLiveRecordsGiveNoReport)
{
    uint64_t uAddress = 3;
    m_pRecord->RecordStack(Block(0x1000), 1, &uAddress, 8, 0);
    m_pRecord->OnDeallocate(Block(0x1000));
    // The old text must be gone afterwards: the report replaces the string even when there is
    // nothing to list.
    GUtString sText = "old";
    m_pRecord->BuildReport(sText);
    EXPECT_STREQ("", sText.c_str());
    EXPECT_EQ(0, m_pRecord->GetRecordedBytes().GetCurrentBytes());
}

TEST_F(CMemoryRecordTest, DisabledRecordTakesNothing)
{
    m_pRecord->SetEnabled(false);
    uint64_t uAddress = 3;
    m_pRecord->RecordStack(Block(0x1000), 1, &uAddress, 8, 0);
    m_pRecord->RecordStack(nullptr, 1, &uAddress, 8, 0);
    EXPECT_EQ(0, m_pRecord->GetNumRecords());
}

TEST_F(CMemoryRecordTest, ReportListsTheTenThousandLowestBlocks)
{
    uint64_t uAddress = 3;
    // Going from high addresses to low makes the sequence run against the address order. Block
    // 12000 gets sequence 1 and block 1 gets sequence 12000, so the test can tell a cut by address
    // from a cut by age.
    for (int i = 12000; i > 0; --i)
        m_pRecord->RecordStack(Block(0x10000 + 16 * static_cast<uintptr_t>(i)), 1, &uAddress, 8, 0);
    GUtString sText;
    m_pRecord->BuildReport(sText);
    std::string s = sText.c_str();
    size_t uCount = 0;
    for (size_t u = s.find("alloc seq:"); u != std::string::npos; u = s.find("alloc seq:", u + 1))
        ++uCount;
    EXPECT_EQ(10000u, uCount);
    // Block 1 was recorded last (sequence 12000) and has the lowest address.
    EXPECT_NE(std::string::npos, s.find("alloc seq:12000,"));
    // Sequence 1 has the highest address and falls outside the 10000. The comma keeps the search
    // from matching 10, 11 or 12000.
    EXPECT_EQ(std::string::npos, s.find("alloc seq:1,"));
}

TEST_F(CMemoryRecordTest, OneFileNameIsPooledForManyBlocks)
{
    const char* apcFiles[1] = {"a.cpp"};
    int aiLines[1] = {1};
    for (uintptr_t u = 1; u <= 5; ++u)
        m_pRecord->RecordFileLine(Block(u * 16), 1, apcFiles, aiLines, 8, 0);
    // The pool counts the users of a name, one for each live block recorded with it.
    EXPECT_EQ(5, m_pRecord->GetPooledCount("a.cpp"));
    // This compares pointers, not text: the first and the fifth block must share one stored name.
    EXPECT_EQ(m_pRecord->FindRecord(Block(16))->m_apcFiles[0], m_pRecord->FindRecord(Block(80))->m_apcFiles[0]);
    for (uintptr_t u = 1; u <= 5; ++u)
        m_pRecord->OnDeallocate(Block(u * 16));
    // The count returns to zero once the last block using the name is released.
    EXPECT_EQ(0, m_pRecord->GetPooledCount("a.cpp"));
}

TEST(CSubCategoryInfo, MatchIgnoresLetterCase)
{
    CSubCategoryInfo sub("render");
    sub.AddSubString("render");
    // The substring may stand anywhere in the path, whatever its letter case.
    for (const char* pcFile : {"x\\RENDER.cpp", "Render.cpp", "my_render.h"})
        EXPECT_TRUE(sub.Match(pcFile)) << pcFile;
    EXPECT_FALSE(sub.Match("sound.cpp"));
}

TEST(CSubCategoryInfo, NinthSubStringIsRefused)
{
    CSubCategoryInfo sub("s");
    // Equal substrings are not merged, so eight times the same text uses up all the places.
    for (int i = 0; i < 8; ++i)
        sub.AddSubString("x");
    EXPECT_DEATH(sub.AddSubString("y"), "m_iNumSubStrings <= MAX_NUM_SUBSTRING");
}

TEST_F(CMemoryRecordTest, CategoryViewTalliesLiveRecordsByFileName)
{
    CSubCategoryInfo render("render");
    render.AddSubString("render");
    CSubCategoryInfo sound("sound");
    sound.AddSubString("snd");
    CCategoryInfo category("files");
    // The order of adding fixes the index: render is 0 and sound is 1.
    category.AddSubCategory(render);
    category.AddSubCategory(sound);
    m_pRecord->AddCategory(category);

    const char* apcRender[1] = {"Render.cpp"};
    const char* apcSound[1] = {"snd.cpp"};
    int aiLines[1] = {1};
    m_pRecord->RecordFileLine(Block(0x10), 1, apcRender, aiLines, 100, 0);
    // Switching the view on also tallies blocks recorded earlier, so the 100 bytes above count:
    // 100 + 50 = 150.
    m_pRecord->SetCategoryView(true);
    m_pRecord->RecordFileLine(Block(0x20), 1, apcRender, aiLines, 50, 0);
    m_pRecord->RecordFileLine(Block(0x30), 1, apcSound, aiLines, 30, 0);
    uint64_t uAddress = 3;
    // Address 3 resolves to src3.cpp, which contains neither substring, so these 70 bytes appear
    // in neither tally.
    m_pRecord->RecordStack(Block(0x40), 1, &uAddress, 70, 0);
    const CCategoryInfo* pCategory = m_pRecord->GetCurrentCategory();
    ASSERT_NE(nullptr, pCategory);
    EXPECT_EQ(150, pCategory->GetSubCategory(0).GetCurrentBytes());
    EXPECT_EQ(2, pCategory->GetSubCategory(0).GetNumLiveBlocks());
    EXPECT_EQ(100, pCategory->GetSubCategory(0).GetLargestBlock());
    EXPECT_EQ(30, pCategory->GetSubCategory(1).GetCurrentBytes());
    // The tally follows releases while the view is on: 150 - 100 = 50, with the peak left at 150.
    m_pRecord->OnDeallocate(Block(0x10));
    EXPECT_EQ(50, pCategory->GetSubCategory(0).GetCurrentBytes());
    EXPECT_EQ(150, pCategory->GetSubCategory(0).GetPeakBytes());
}

TEST(CMemoryRecord, ReportIsSplitAtLineEndsWithinTheWindow)
{
    std::string sLine(99, 'x');
    std::string sReport;
    for (int i = 0; i < 300; ++i)
        sReport += sLine + "\n";
    std::vector<std::string> vChunks;
    CMemoryRecord::SplitReport(sReport, vChunks);
    // The report has 300 * 100 = 30000 characters. At no more than 2047 for each chunk, 14 chunks
    // hold only 28658, so at least 15 are needed.
    EXPECT_GE(vChunks.size(), 15u);
    std::string sJoined;
    for (size_t i = 0; i < vChunks.size(); ++i)
    {
        EXPECT_LE(vChunks[i].size(), 2047u);
        if (i + 1 < vChunks.size())
        {
            // The character right after a chunk must be a line break. It is not dropped but opens
            // the next chunk, which is why the joined chunks equal the report.
            EXPECT_EQ('\n', sReport[sJoined.size() + vChunks[i].size()]);
        }
        sJoined += vChunks[i];
    }
    EXPECT_EQ(sReport, sJoined);
}

TEST(CMemoryRecord, LeakReportIsCopiedIntoAStampedFolderBesideIt)
{
    TempFolder folder(true);
    // With an empty report neither the log nor the folder for copies is created.
    CMemoryRecord::WriteLeakReport("", "memory_leak_Client.log", 0);
    EXPECT_FALSE(folder.Exists("memory_leak_Client.log"));
    EXPECT_FALSE(folder.Exists("memory_leak"));

    CMemoryRecord::WriteLeakReport("line one\nline two", "memory_leak_Client.log", 0);
    std::string sLog = folder.Read("memory_leak_Client.log");
    // The log may hold more than the report, so the text is searched for and not compared whole.
    EXPECT_NE(std::string::npos, sLog.find("line one\nline two"));
    // The stamped folder's name is not known beforehand, so it is found by listing, and only its
    // length of 15 is checked.
    std::vector<std::filesystem::path> vStamps;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "memory_leak"))
        vStamps.push_back(entry.path());
    ASSERT_EQ(1u, vStamps.size());
    EXPECT_EQ(15u, vStamps[0].filename().string().size());
    EXPECT_TRUE(std::filesystem::exists(vStamps[0] / "memory_leak_Client.log"));
}

TEST_F(CMemoryRecordTest, NextAndPrevCategoryTallyTheNewOneAfresh)
{
    CSubCategoryInfo a("a");
    a.AddSubString("alpha");
    CSubCategoryInfo b("b");
    b.AddSubString("beta");
    CCategoryInfo first("first");
    first.AddSubCategory(a);
    CCategoryInfo second("second");
    second.AddSubCategory(b);
    m_pRecord->AddCategory(first);
    m_pRecord->AddCategory(second);
    const char* apcBeta[1] = {"beta.cpp"};
    int aiLines[1] = {1};
    // The block is recorded before the view is on and matches only the second category.
    m_pRecord->RecordFileLine(Block(0x10), 1, apcBeta, aiLines, 12, 0);
    m_pRecord->SetCategoryView(true);
    EXPECT_STREQ("first", m_pRecord->GetCurrentCategory()->GetCaption());
    // There is no wrapping: going back from the first category stays there, and so does going on
    // from the last.
    m_pRecord->PrevCategory();
    EXPECT_STREQ("first", m_pRecord->GetCurrentCategory()->GetCaption());
    m_pRecord->NextCategory();
    EXPECT_STREQ("second", m_pRecord->GetCurrentCategory()->GetCaption());
    // The 12 bytes were recorded before this category became current, so it must have been tallied
    // from the live records on the switch.
    EXPECT_EQ(12, m_pRecord->GetCurrentCategory()->GetSubCategory(0).GetCurrentBytes());
    m_pRecord->NextCategory();
    EXPECT_STREQ("second", m_pRecord->GetCurrentCategory()->GetCaption());
}
