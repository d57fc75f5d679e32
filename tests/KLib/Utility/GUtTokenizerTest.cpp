/*
 * Checks a tokenizer that splits a text or an open file at blanks, line ends and chosen delimiter
 * characters. The parameterized cases drain a tokenizer through AllTokens and compare the whole
 * list. The other tests mix token reads with raw character reads on one tokenizer, because both
 * take from the same input while pushed tokens are kept apart from it.
 */
#include "KLib/Utility/GUtTokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Takes tokens until the first failure, so the tokenizer is used up afterwards.
std::vector<std::string> AllTokens(GUtTokenizer& tok)
{
    std::vector<std::string> v;
    GUtString s;
    while (tok.GetToken(s))
        v.emplace_back(s.c_str(), s.Length());
    return v;
}

struct TokenCase
{
    const char* pName;
    std::string sText;
    const char* pDelimiters;
    std::vector<std::string> vExpected;
};

// googletest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << c.pName;
}

class GUtTokenizerCases : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(GUtTokenizerCases, SplitsAsExpected)
{
    const TokenCase& c = GetParam();
    // The text passes through c_str(), so a case cannot hold an embedded NUL. A null delimiter set
    // leaves only blanks and line ends to split at.
    GUtTokenizer tok(GUtString(c.sText.c_str()), c.pDelimiters);
    EXPECT_EQ(AllTokens(tok), c.vExpected);
}

// "\xA4\x3D" and "\xA4\x20" are two-byte characters whose trail bytes are '=' and a blank.
INSTANTIATE_TEST_SUITE_P(
    Texts, GUtTokenizerCases,
    ::testing::Values(TokenCase{"DelimitersAreTokensOfTheirOwn", "name=value;", "=;", {"name", "=", "value", ";"}},
                      TokenCase{"TabIsNotABlank", "a\tb c", nullptr, {"a\tb", "c"}},
                      TokenCase{"TrailByteEqualToDelimiterStaysInToken", "x\xA4=y=", "=", {"x\xA4=y", "="}},
                      TokenCase{"TrailByteBlankStaysInToken", "\xA4 z", nullptr, {"\xA4 z"}},
                      TokenCase{"CarriageReturnInDelimiterSetIsAToken", "a\r\nb", "\r", {"a", "\r", "b"}},
                      TokenCase{"BlanksOnlyGiveNoToken", " \r\n \n", nullptr, {}},
                      TokenCase{"LeadByteAtEndGivesNoToken", "\xB0", nullptr, {}},
                      TokenCase{"LeadByteAtEndEndsToken", "ab\xB0", nullptr, {"ab"}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.pName); });

// Pushed tokens form a stack that is emptied before the input is read on.
TEST(GUtTokenizer, PushedTokensComeBackFirstInReverseOrder)
{
    GUtTokenizer tok(GUtString("c"));
    tok.PushToken(GUtString("a"));
    tok.PushToken(GUtString("b"));
    EXPECT_EQ(AllTokens(tok), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(GUtTokenizer, LineCountFollowsLineFeedsTakenAndPushedBack)
{
    GUtTokenizer tok(GUtString("a\nb\nc\n"));
    GUtString s;
    while (tok.GetToken(s))
    {
    }
    EXPECT_EQ(tok.GetLineCount(), 3);
    // Giving a line feed back lowers the count, so that reading it again does not count the line
    // twice: 3, 2, 3.
    tok.UngetChar('\n');
    EXPECT_EQ(tok.GetLineCount(), 2);
    char c = 0;
    ASSERT_TRUE(tok.GetChar(&c));
    EXPECT_EQ(c, '\n');
    EXPECT_EQ(tok.GetLineCount(), 3);
}

TEST(GUtTokenizer, ReadUntilLeavesStopAsNextCharacter)
{
    GUtTokenizer tok(GUtString("abc;def"));
    GUtString s;
    ASSERT_TRUE(tok.ReadUntil(s, ';'));
    EXPECT_STREQ(s.c_str(), "abc");
    char c = 0;
    ASSERT_TRUE(tok.GetChar(&c));
    EXPECT_EQ(c, ';');
}

TEST(GUtTokenizer, ReadUntilFailsWhenStopIsMissingOrNothingIsLeft)
{
    GUtTokenizer tok(GUtString("a b"));
    GUtString s;
    // The failed search has still consumed the input and left it in the string, which is why the
    // next call finds nothing, even with a stop of 0.
    EXPECT_FALSE(tok.ReadUntil(s, ';'));
    EXPECT_STREQ(s.c_str(), "a b");
    EXPECT_FALSE(tok.ReadUntil(s, 0));
}

TEST(GUtTokenizer, ReadUntilZeroTakesTheRest)
{
    GUtTokenizer tok(GUtString("x y\n"));
    GUtString s;
    // A stop of 0 means no stop character: everything up to the end is taken, blanks and line feed
    // included.
    ASSERT_TRUE(tok.ReadUntil(s, 0));
    EXPECT_STREQ(s.c_str(), "x y\n");
}

TEST(GUtTokenizer, ReadCharsTakesAtMostTheCount)
{
    GUtTokenizer tok(GUtString("abcdef"));
    GUtString s;
    EXPECT_EQ(tok.ReadChars(s, 3), 3);
    EXPECT_STREQ(s.c_str(), "abc");
    // Only three characters are left, and the return value tells how many came, not how many were
    // asked for.
    EXPECT_EQ(tok.ReadChars(s, 10), 3);
    EXPECT_STREQ(s.c_str(), "def");
    EXPECT_EQ(tok.ReadChars(s, 1), 0);
}

TEST(GUtTokenizer, RawReadsIgnorePushedTokens)
{
    GUtTokenizer tok(GUtString("xy"));
    tok.PushToken(GUtString("pushed"));
    GUtString s;
    // Raw reads go to the input past the pushed token, which GetToken still delivers after the
    // input has run out.
    EXPECT_EQ(tok.ReadChars(s, 5), 2);
    EXPECT_STREQ(s.c_str(), "xy");
    ASSERT_TRUE(tok.GetToken(s));
    EXPECT_STREQ(s.c_str(), "pushed");
}

TEST(GUtTokenizer, HasTokenKeepsTheTokenForGetToken)
{
    GUtTokenizer tok(GUtString("  one "));
    // To answer, the tokenizer has to read ahead, so the token it found must be held for the next
    // GetToken.
    EXPECT_TRUE(tok.HasToken());
    GUtString s;
    ASSERT_TRUE(tok.GetToken(s));
    EXPECT_STREQ(s.c_str(), "one");
    EXPECT_FALSE(tok.HasToken());
}

TEST(GUtTokenizer, UpperTokenLeavesTwoByteCharactersAlone)
{
    // The byte 0x61 is the letter a, but here it trails 0xB0; raising it to 0x41 would turn the
    // pair into another character.
    GUtTokenizer tok(GUtString("ta\xB0\x61le"));
    GUtString s;
    ASSERT_TRUE(tok.GetUpperToken(s));
    EXPECT_STREQ(s.c_str(), "TA\xB0\x61LE");
}

TEST(GUtTokenizer, ReadsAnOpenFileStream)
{
    FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    std::fputs("k = v;\n", pFile);
    std::rewind(pFile);
    {
        // The inner block ends the tokenizer's life before the test closes the file, which remains
        // the test's own.
        GUtTokenizer tok(pFile, "=;");
        EXPECT_EQ(AllTokens(tok), (std::vector<std::string>{"k", "=", "v", ";"}));
        EXPECT_EQ(tok.GetLineCount(), 1);
    }
    std::fclose(pFile);
}

TEST(GUtTokenizer, NullFileStreamIsAtItsEnd)
{
    GUtIFileStream stream(nullptr);
    char c = 0;
    EXPECT_TRUE(stream.IsEnd());
    EXPECT_FALSE(stream.GetChar(&c));
}
} // namespace
