// The broadcast board editor over a real game stage against the test server: the server's five lines
// fill it (each cut to 40 bytes at a whole character), OK sends only the lines that differ from them, and
// nothing but OK and Cancel tells the server it is done.
#include "Brookfen/Ui/House/TCtUiHouseBroadCastEditor.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "support/HexText.h"
#include "support/HouseEditScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::SendLine;

// Shift-JIS (the default internal page) "a" of the kana, two bytes.
const std::string kKana = "\x82\xa0";

class HouseBroadCastNetTest : public qmtest::HouseEditScreensTest
{
  protected:
    void StartEditor(const std::string& sLines)
    {
        ASSERT_NO_FATAL_FAILURE(Start(sLines));
        m_pEditor = Screen<TCtUiHouseBroadCastEditor>(TCTGAMEUISYSTEM_HOUSE_BROADCASTEDITOR);
        ASSERT_NE(nullptr, m_pEditor);
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> v;
        for (const GUtString& s : m_pEditor->GetLines())
            v.push_back(std::string(s.c_str(), s.Length()));
        return v;
    }
    void Board(const std::vector<std::string>& vLines)
    {
        THsMsgOpenBroadCastEditor m;
        for (const std::string& s : vLines)
            m.m_vLines.push_back(GUtString(s.c_str()));
        m_pHouses->HandleMsg(&m, nullptr);
    }
    int Requests(const std::string& sPrefix) const
    {
        int n = 0;
        for (const std::string& s : m_Seen)
            n += s.compare(0, sPrefix.size(), sPrefix) == 0 ? 1 : 0;
        return n;
    }
    TCtUiHouseBroadCastEditor* m_pEditor = nullptr;
};
} // namespace

TEST_F(HouseBroadCastNetTest, TheServersLinesFillItAndOkSendsTheChangedOnesInOrder)
{
    const std::string sLong(2000, 'z');
    THsMsgOpenBroadCastEditor board;
    board.m_vLines = {"open", "", GUtString(sLong.c_str()), "daily", "x"};
    ASSERT_NO_FATAL_FAILURE(StartEditor(SendLine(0, board)));
    ASSERT_TRUE(Run([&] { return m_pEditor->IsVisible() == TRUE; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ((std::vector<std::string>{"open", "", std::string(40, 'z'), "daily", "x"}), Lines());
    EXPECT_EQ(GUiPoint(400, 300), m_pEditor->Rect().TopLeft());
    for (int i = 0; i < TCtUiHouseBroadCastEditor::kLines; ++i)
    {
        EXPECT_EQ(GUiPoint(31, 24 + 20 * i), m_pEditor->GetEditLine(i)->Rect().TopLeft()) << i;
        EXPECT_EQ(40, m_pEditor->GetEditLine(i)->MaxStringByte()) << i;
    }
    EXPECT_EQ(std::string("message edit"), m_pEditor->GetTitle()->Text().c_str());

    // Line 2 is typed back to what came, and a cut line left alone is no change either; lines 4 and 1 go
    // in their order.
    m_pEditor->GetEditLine(4)->Text("end");
    m_pEditor->GetEditLine(2)->Text("other");
    m_pEditor->GetEditLine(2)->Text(GUtString(std::string(40, 'z').c_str()));
    m_pEditor->GetEditLine(1)->Text("new");
    EXPECT_EQ(1, m_pEditor->OnLClick(m_pEditor->GetOKButton()));
    EXPECT_FALSE(m_pEditor->IsVisible());
    const std::string sSent = "region recv 11578 lines=2 line1=" + HexText(std::string("new")) +
                              " line4=" + HexText(std::string("end"));
    ASSERT_TRUE(Run([&] { return Seen(sSent); })) << ::testing::PrintToString(m_Seen);

    // A second board replaces the lines and the typing; a character that would end past byte 40 is left
    // out whole (1 + 19 kana = 39 bytes).
    std::string sKana = "a";
    for (int i = 0; i < 30; ++i)
        sKana += kKana;
    Board({"one", "two"});
    ASSERT_TRUE(m_pEditor->IsVisible());
    m_pEditor->GetEditLine(0)->Text("");
    Board({"p", sKana, "r", "s", "t"});
    EXPECT_EQ((std::vector<std::string>{"p", sKana.substr(0, 39), "r", "s", "t"}), Lines());
    // A cleared line goes with an empty text.
    m_pEditor->GetEditLine(0)->Text("");
    m_pEditor->OnLClick(m_pEditor->GetOKButton());
    ASSERT_TRUE(Run([&] { return Seen("region recv 11578 lines=1 line0="); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(0, Count("region recv 11576"));
}

TEST_F(HouseBroadCastNetTest, UnchangedOkAndCancelEndTheUseAndOtherClosesSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartEditor(""));
    EXPECT_FALSE(m_pEditor->IsVisible());
    EXPECT_FALSE(m_pEditor->CanBeCloseByESC());

    Board({"a", "b", "c", "d", "e"});
    m_pEditor->OnLClick(m_pEditor->GetOKButton());
    EXPECT_FALSE(m_pEditor->IsVisible());
    ASSERT_TRUE(Run([&] { return Count("region recv 11576") == 1; })) << ::testing::PrintToString(m_Seen);

    Board({"a", "b", "c", "d", "e"});
    m_pEditor->GetEditLine(3)->Text("changed");
    m_pEditor->OnLClick(m_pEditor->GetCancelButton());
    EXPECT_FALSE(m_pEditor->IsVisible());
    ASSERT_TRUE(Run([&] { return Count("region recv 11576") == 2; })) << ::testing::PrintToString(m_Seen);

    // ESC leaves it open; a reset of the screens closes it without a word to the server.
    Board({"a", "b", "c", "d", "e"});
    m_pStage->OnKeyDown(0x1B);
    EXPECT_TRUE(m_pEditor->IsVisible());
    m_pUI->ResetUI();
    EXPECT_FALSE(m_pEditor->IsVisible());
    // Any other sender does nothing.
    Board({"a", "b", "c", "d", "e"});
    EXPECT_EQ(1, m_pEditor->OnLClick(m_pEditor->GetEditLine(0)));
    EXPECT_TRUE(m_pEditor->IsVisible());
    m_pEditor->CloseUi();
    EXPECT_FALSE(m_pEditor->IsVisible());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(3, Count("region recv 11576"));
    EXPECT_EQ(0, Requests("region recv 11578"));
}
