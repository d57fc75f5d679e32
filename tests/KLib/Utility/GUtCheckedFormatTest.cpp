/*
 * Checks formatting with a text from a table that may not match the arguments, backed by a default
 * text. The table text is used when its conversions fit the kinds of the arguments in order;
 * otherwise the default takes over, and if that does not fit either it is shown unformatted. The
 * signature test looks at the step that turns a format into one letter per consumed argument. The
 * remaining checks cover the length limit, which never leaves half a double-byte character.
 */
#include "KLib/Utility/GUtCheckedFormat.h"

#include <gtest/gtest.h>

#include <string>

TEST(CheckedFormat, TableTextsThatDoNotTakeTheArgumentsGiveTheDefault)
{
    const struct
    {
        const char* pTable;
        const char* pExpected;
    } rows[] = {
        {"got %d exp", "got 5 exp"},
        {"%s%s", "u get exp 5"},
        {"%d %d", "u get exp 5"},
        {"%n", "u get exp 5"},
        {"%ld", "u get exp 5"},
        {"no number", "no number"},
        {"%5d%%", "    5%"},
        {nullptr, "u get exp 5"},
    };
    // Every row passes the one int 5. A text may use fewer arguments than it gets, as "no number"
    // does, but not more, and "%ld" is refused because an int is not a long.
    for (const auto& r : rows)
        EXPECT_STREQ(GUtCheckedFormat(r.pTable, "u get exp %d", 255, 5).c_str(), r.pExpected)
            << (r.pTable ? r.pTable : "null");
    // Cut at a whole character: the double-byte one that would be split goes.
    EXPECT_STREQ(GUtCheckedFormat("ab\x88\x40", "ab\x88\x40", 3).c_str(), "ab");
}

TEST(CheckedFormat, SignaturesNameEveryArgument)
{
    const struct
    {
        const char* pFormat;
        bool bOK;
        const char* pSignature;
    } rows[] = {
        {"%d %s %f %%", true, "isd"}, {"%*.*d", true, "**i"}, {"%lld %lu", true, "Lm"},
        {"%n", false, ""},            {"tail %", false, ""},  {"plain", true, ""},
    };
    for (const auto& r : rows)
    {
        std::string s;
        EXPECT_EQ(GUtFormatSignature(r.pFormat, s), r.bOK) << r.pFormat;
        // After a refused format only the return value counts; the signature is not compared.
        if (r.bOK)
        {
            EXPECT_EQ(s, r.pSignature) << r.pFormat;
        }
    }
}

TEST(CheckedFormat, TheArgumentKindsDecideWhichTextIsUsed)
{
    EXPECT_STREQ(GUtCheckedFormat("%d", "%d", 64, 7).c_str(), "7");
    // A table number where the default shows none.
    EXPECT_STREQ(GUtCheckedFormat("HP Cost: %d", "HP Cost:", 64, 12).c_str(), "HP Cost: 12");
    EXPECT_STREQ(GUtCheckedFormat("%s", "n=%d", 64, 3).c_str(), "n=3");
    EXPECT_STREQ(GUtCheckedFormat("%d %d", "n=%d", 64, 3).c_str(), "n=3");
    EXPECT_STREQ(GUtCheckedFormat("%f", "n=%d", 64, 3).c_str(), "n=3");
    EXPECT_STREQ(GUtCheckedFormat("%u days", "%d", 64, 5u).c_str(), "5 days");
    EXPECT_STREQ(GUtCheckedFormat("%s:%d", "%s", 64, "ab", 2).c_str(), "ab:2");
    // The table wants a number first but gets text, so the default is used; it reads "ab" and
    // leaves the 2 unused.
    EXPECT_STREQ(GUtCheckedFormat("%d:%s", "%s", 64, "ab", 2).c_str(), "ab");
    // 2.25 lies exactly between 2.2 and 2.3 and is rounded to the even digit. The default would
    // have shown 2.250000.
    EXPECT_STREQ(GUtCheckedFormat("%.1f", "%f", 64, 2.25f).c_str(), "2.2");
    // A default that does not take the arguments either is shown as it stands.
    EXPECT_STREQ(GUtCheckedFormat("%d", "%s %s", 64, "x").c_str(), "%s %s");
}

TEST(CheckedFormat, ALongResultIsCutAtAWholeDoubleByteCharacter)
{
    std::string sLong;
    for (int i = 0; i < 300; ++i)
        sLong += "\x88\x9f";
    const GUtString s = GUtCheckedFormat("%s", "%s", 255, sLong.c_str());
    // The text is 600 bytes of two-byte characters: 254 bytes hold 127 of them, and a 255th byte
    // would be half of the next.
    EXPECT_EQ(s.Length(), 254);
    EXPECT_EQ(std::string(s.c_str()), sLong.substr(0, 254));
}
