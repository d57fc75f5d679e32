/*
 * Checks how rows of the quest text tables fill themselves from the column strings of a table
 * line. Load gives a row its entry id and passes the columns through Cells as an array of string
 * pointers, after which the tests look at the stored values. Covered are the length limit on
 * sentences and patterns, the numeric columns of a guide and the rows whose text starts in column
 * zero.
 */
#include "Brookfen/Quest/CQuestTextTable.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quest;

namespace
{

// Column texts as the table loader hands them to a row.
class Cells
{
  public:
    explicit Cells(const std::vector<std::string>& vTexts)
    {
        for (const std::string& s : vTexts)
            m_vStrings.emplace_back(s.c_str());
        // A second pass is needed because growing the vector of strings may move them. Pointers
        // taken during the first pass could be left dangling.
        for (const GUtString& s : m_vStrings)
            m_vCells.push_back(&s);
    }
    // The pointers are valid only as long as this object lives.
    const GUtString** Get() { return m_vCells.data(); }

  private:
    std::vector<GUtString> m_vStrings;
    std::vector<const GUtString*> m_vCells;
};

// The cells are gone when this returns, so the row must have copied what the tests read from it
// later.
template <class Row> void Load(Row& row, int iID, const std::vector<std::string>& vTexts)
{
    row.m_iEntryID = iID;
    Cells cells(vTexts);
    row._UpdateByString(cells.Get());
}

TEST(QuestTextTableTest, LongTextsAreLoggedUnderTheirRowAndKeptWhole)
{
    struct Case
    {
        size_t uLength;
        bool bLogged;
    };
    // 511 is the longest text that passes without a log entry, and 512 the first that is reported.
    // The text is not shortened in either case.
    for (const Case& c : {Case{511, false}, Case{512, true}, Case{900, true}})
    {
        SCOPED_TRACE(c.uLength);
        const std::string sText(c.uLength, 'a');
        LogCapture log;
        CSentenceTable::Sentence sentence;
        Load(sentence, 8, {"8", sText});
        CPatternTable::Pattern pattern;
        Load(pattern, 9, {"9", sText});
        EXPECT_EQ(sentence.GetSentence().Length(), (int)c.uLength);
        EXPECT_EQ(pattern.GetPattern().Length(), (int)c.uLength);
        if (!c.bLogged)
        {
            EXPECT_TRUE(log.Messages().empty());
            continue;
        }
        ASSERT_EQ(log.Messages().size(), 2u);
        EXPECT_EQ(log.Messages()[0].sTitle, "Quest::CSentenceTable::Sentence::_UpdateByString");
        EXPECT_NE(log.Messages()[0].sText.find("Sentence:8 over max length"), std::string::npos);
        EXPECT_EQ(log.Messages()[1].sTitle, "Quest::CPatternTable::Pattern::_UpdateByString");
        EXPECT_NE(log.Messages()[1].sText.find("Pattern:9 over max length"), std::string::npos);
    }
}

TEST(QuestTextTableTest, GuideRowReadsDataAndPosition)
{
    CGuideTable::Guide guide;
    // Column 0 is the id, column 1 the guide data and columns 2 to 4 the position.
    Load(guide, 4, {"4", "7", "1.5", "0", "-3"});
    EXPECT_EQ(guide.m_iGuideData, 7);
    float faPos[3];
    guide.GetPosition(faPos);
    EXPECT_FLOAT_EQ(faPos[0], 1.5f);
    EXPECT_FLOAT_EQ(faPos[1], 0.0f);
    EXPECT_FLOAT_EQ(faPos[2], -3.0f);
}

TEST(QuestTextTableTest, NumberedRowsReadColumnZero)
{
    CFileTable::FileInfo file;
    // These rows have no id column: the id is given from outside, and column 0 already holds the
    // text.
    Load(file, 0, {"q_main"});
    EXPECT_STREQ(file.m_sFileName.c_str(), "q_main");
    CUnloadQuestTable::UnloadQuestEntry unload;
    Load(unload, 1, {"1001"});
    EXPECT_STREQ(unload.m_sQuestID.c_str(), "1001");
}

} // namespace
