/*
 * Checks that the chat filter replaces banned words with asterisks, one for each byte, and that
 * the result can still be sent. Words enter a filter by id, either in the local code page or as
 * UTF-8 that is converted first, and are applied in id order. The parameterized tests run under
 * each listed code page, which has to be set before a filter is used. Double-byte text gets
 * particular attention because matching ignores character boundaries.
 */
#include "Brookfen/Social/TCtChatFilter.h"

#include "KLib/Utility/GUtCodePage.h"
#include "KLib/Utility/GUtStream.h"
#include "Platform/PfSettings.h"
#include "support/DebugLogFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The setting is shared by the whole process. The destructor writes a fixed value and does not
// restore the previous one, so these guards must not be nested.
class SystemPageGuard
{
  public:
    explicit SystemPageGuard(const char* pPage) { Pf::SetSetting("CODEPAGE", pPage); }
    ~SystemPageGuard() { Pf::SetSetting("CODEPAGE", ""); }
};

struct FilterCase
{
    const char* pName;
    std::vector<std::pair<int, std::string>> words; // in the order they arrive
    std::string sText;
    std::string sExpected;
};

std::string Filtered(const TCtChatFilter& filter, const std::string& sText)
{
    GUtString s = filter.Filter(GUtString(sText.c_str()));
    return std::string(s.c_str(), (size_t)s.Length());
}

// The text as the stream sends it: converted to UTF-8.
std::string SentAsUTF8(const std::string& sText)
{
    GUtMemoryStream s(256, TRUE);
    s.SetUTF8(TRUE);
    s.DisableTypeCheck();
    EXPECT_TRUE(s.WriteString(GUtString(sText.c_str())));
    // Writing leaves the position at the end, so it is rewound before reading. The raw read
    // returns the bytes as they were sent, without converting them back.
    s.SetBitPosition(0, FALSE);
    GUtString back;
    EXPECT_TRUE(s.ReadStringRaw(back));
    return back.c_str();
}

class ChatFilterTest : public testing::TestWithParam<const char*>
{
  protected:
    // Being a member, the guard sets the page before the test body creates its filter and resets
    // it after the body ends.
    SystemPageGuard m_Page{GetParam()};
};
} // namespace

TEST_P(ChatFilterTest, MasksEveryWordByteForByteInIdOrder)
{
    // Order decides where words overlap. With "abc" as id 1 the text "abcd" becomes "***d", and
    // "bcd" no longer finds its "b"; applied first, it would give "a***". Within one word the scan
    // goes on behind each match, so "aaa" with "aa" gives "**a".
    const FilterCase kCases[] = {
        {"empty list", {}, "abab", "abab"},
        {"repeats", {{1, "ab"}}, "abab", "****"},
        {"no overlap from the left", {{1, "ab"}}, "aab", "a**"},
        {"left to right", {{1, "aa"}}, "aaa", "**a"},
        {"case-sensitive", {{1, "ab"}}, "ABab", "AB**"},
        {"lower id first", {{1, "abc"}, {2, "bcd"}}, "abcd", "***d"},
        {"id order, not arrival order", {{2, "bcd"}, {1, "abc"}}, "abcd", "***d"},
        {"repeated id keeps the first word", {{1, "ab"}, {1, "cd"}}, "abcd", "**cd"},
        {"empty word is dropped", {{1, ""}, {2, "b"}}, "abc", "a*c"},
        {"empty text", {{1, "a"}}, "", ""},
        {"word longer than the text", {{1, "abc"}}, "ab", "ab"},
        // Double-byte text: bytes matched with no regard for character boundaries.
        {"whole double-byte character", {{1, "\x82\xA0"}}, "\x82\xA0\x82\xA2", "**\x82\xA2"},
        {"across a character boundary", {{1, "\xA0\x82"}}, "\x82\xA0\x82\xA2", "\x82**\xA2"},
        {"lone lead byte at the end is only compared", {{1, "\x82\xA0"}}, "a\x82", "a\x82"},
    };
    for (const FilterCase& c : kCases)
    {
        TCtChatFilter filter;
        for (const auto& w : c.words)
            filter.AddWord(w.first, GUtString(w.second.c_str()));
        const std::string sOut = Filtered(filter, c.sText);
        EXPECT_EQ(c.sExpected, sOut) << c.pName;
        EXPECT_EQ(c.sText.size(), sOut.size()) << c.pName;
    }
}

TEST_P(ChatFilterTest, MaskedTextWithALoneLeadByteIsSentWithAQuestionMark)
{
    TCtChatFilter filter;
    // The word is the second byte of one character and the first byte of the next, so masking
    // leaves 0x82 without its partner. The conversion turns that byte into a question mark.
    filter.AddWord(1, "\xA0\x82");
    const std::string sMasked = Filtered(filter, "\x82\xA0\x82\xA2");
    ASSERT_EQ("\x82**\xA2", sMasked);
    const std::string sSent = SentAsUTF8(sMasked);
    ASSERT_FALSE(sSent.empty());
    EXPECT_EQ('?', sSent[0]);
    EXPECT_NE(std::string::npos, sSent.find("**"));
    // What goes out is valid UTF-8 with the asterisks kept.
    EXPECT_EQ(std::string::npos, sSent.find('\x82'));
}

TEST_P(ChatFilterTest, ListStopsAtItsLimitWithALogLine)
{
    DebugLogFile log;
    TCtChatFilter filter;
    int iAdded = 0;
    // The semicolon keeps a word from being the start of another: a plain "w4" would also mask the
    // beginning of "w4096". Ids 0 to 4095 fill the list, and 4096 is the first one refused.
    for (int i = 0; i < 5000; ++i)
        iAdded += filter.AddWord(i, GUtString(("w" + std::to_string(i) + ";").c_str())) ? 1 : 0;
    EXPECT_EQ(TCtChatFilter::kMaxWords, iAdded);
    EXPECT_EQ(4096, filter.GetWordCount());
    EXPECT_EQ("***", Filtered(filter, "w0;"));
    EXPECT_EQ("**************", Filtered(filter, "w4095;w7;w100;"));
    EXPECT_EQ("w4096;", Filtered(filter, "w4096;"));
    EXPECT_NE(std::string::npos, log.Text().find("list full, word 4096 and later words dropped"));
}

TEST_P(ChatFilterTest, WordsFromTheWireAreConvertedAndALossyOneIsDropped)
{
    DebugLogFile log;
    TCtChatFilter filter;
    // U+4E2D is in both pages; U+D55C (a Hangul syllable) in neither.
    EXPECT_TRUE(filter.AddWordUTF8(1, "\xE4\xB8\xAD"));
    EXPECT_FALSE(filter.AddWordUTF8(2, "\xED\x95\x9C"));
    EXPECT_FALSE(filter.AddWordUTF8(3, ""));
    EXPECT_EQ(1, filter.GetWordCount());
    GUtString sLocal;
    GUtConvertCodePage(sLocal, GUtString("x\xE4\xB8\xAD" "y"), GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    // The character has three bytes in UTF-8 but two in either local page, so two asterisks show
    // that the converted word was matched.
    EXPECT_EQ("x**y", Filtered(filter, sLocal.c_str()));
    // "?" typed by a player is not masked by what a lossy word would have become.
    EXPECT_EQ("??", Filtered(filter, "??"));
    EXPECT_NE(std::string::npos, log.Text().find("word 2 does not fit the code page"));
    EXPECT_NE(std::string::npos, log.Text().find("empty word 3 dropped"));
}

TEST(ChatFilterMaskTest, MaskIsAsterisksOrEmpty)
{
    EXPECT_STREQ("", TCtChatFilter::MakeMask(0).c_str());
    EXPECT_STREQ("", TCtChatFilter::MakeMask(-3).c_str());
    EXPECT_STREQ("****", TCtChatFilter::MakeMask(4).c_str());
}

// Runs each TEST_P above once for each page; the plain mask test does not depend on the page.
INSTANTIATE_TEST_SUITE_P(CodePages, ChatFilterTest, testing::Values("932", "950"));
