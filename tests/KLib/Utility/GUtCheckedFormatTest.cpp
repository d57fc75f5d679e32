#include "KLib/Utility/GUtCheckedFormat.h"

#include <gtest/gtest.h>

#include <string>

TEST(CheckedFormat, TableTextsWithOtherConversionsGiveTheDefault)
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
        {"no number", "u get exp 5"},
        {"%5d%%", "    5%"},
        {nullptr, "u get exp 5"},
    };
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
        if (r.bOK)
            EXPECT_EQ(s, r.pSignature) << r.pFormat;
    }
}
