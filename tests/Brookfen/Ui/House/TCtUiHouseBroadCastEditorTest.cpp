// The board editor's fields keep at most 40 bytes of the internal code page, cut at a whole character;
// its OK sends the lines that differ from what the fields started with, its cancel only ends the use.
#include "Brookfen/Ui/House/TCtUiHouseBroadCastEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HouseSystemStub.h"

namespace
{
using namespace qmtest::house;
using Strings = std::vector<std::string>;

// Shift-JIS (the default internal page) "a" of the kana, two bytes.
const std::string kKana = "\x82\xa0";

class TCtUiHouseBroadCastEditorTest : public HouseSystemFixture
{
  protected:
    TCtUiHouseBroadCastEditorTest()
    {
        Start();
        m_Editor.SetHouseSystem(m_pSystem.get());
    }
    TCtUiHouseBroadCastEditor m_Editor{nullptr};
};
} // namespace

TEST_F(TCtUiHouseBroadCastEditorTest, AFieldKeepsFortyBytesEndingAtAWholeCharacter)
{
    struct Case
    {
        std::string sText;
        std::string sKept;
    };
    const Case cases[] = {
        {std::string(40, 'a'), std::string(40, 'a')},
        {std::string(41, 'a'), std::string(40, 'a')},
        {std::string(38, 'a') + kKana + "b", std::string(38, 'a') + kKana},
        // The kana would take bytes 40 and 41: it is left out whole.
        {std::string(39, 'a') + kKana, std::string(39, 'a')},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        // Typed by the player and given by the server alike.
        EXPECT_TRUE(m_Editor.SetLineText(2, c.sText.c_str()));
        EXPECT_EQ(c.sKept, m_Editor.GetLines()[2].c_str()) << c.sText.size();
        m_Editor.SetLines({"", "", c.sText.c_str()});
        EXPECT_EQ(c.sKept, m_Editor.GetLines()[2].c_str()) << c.sText.size();
    }
    EXPECT_FALSE(m_Editor.SetLineText(5, "x"));
    EXPECT_FALSE(m_Editor.SetLineText(-1, "x"));
    EXPECT_EQ(5u, m_Editor.GetLines().size());
}

TEST_F(TCtUiHouseBroadCastEditorTest, OkSendsTheChangedLinesAndBothAnswersClose)
{
    HouseSystemStub& s = *m_pSystem;
    // A starting text too long for its field starts as the field shows it: left alone, it is no change.
    m_Editor.SetLines({"a", "b", std::string(45, 'c').c_str()});
    EXPECT_EQ((std::vector<GUtString>{"a", "b", std::string(40, 'c').c_str(), "", ""}), m_Editor.GetLines());
    m_Editor.Visible(TRUE, TRUE);
    m_Editor.OnOK(0);
    EXPECT_FALSE(m_Editor.IsVisible());

    m_Editor.Visible(TRUE, TRUE);
    m_Editor.SetLineText(1, "new");
    m_Editor.SetLineText(3, std::string(50, 'x').c_str());
    m_Editor.SetLineText(0, "a");
    m_Editor.OnOK(0);
    EXPECT_FALSE(m_Editor.IsVisible());

    m_Editor.Visible(TRUE, TRUE);
    m_Editor.SetLineText(4, "gone");
    m_Editor.OnCancel();
    EXPECT_FALSE(m_Editor.IsVisible());
    EXPECT_EQ((Strings{"11576", "11578 1:new 3:" + std::string(40, 'x'), "11576"}), s.m_vRequests);
}
