/*
 * Drives GUtConfiguration through its public calls and checks what it holds, what it writes to
 * disk and what it reports. Most tests follow one path: fill an object from text, a table, a file
 * or direct edits, then compare the whole label map, the saved bytes or the captured report with
 * an expected value. Files live in a TempFolder made inside the test, so tests share no files. The
 * save tests near the end run in two processes: a child takes on a file size limit, and the parent
 * inspects what the child left behind.
 */
#include "KLib/Utility/GUtConfiguration.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "KLib/Utility/GUtTable.h"
#include "KLib/Utility/GUtTokenizer.h"
#include "Platform/PfSettings.h"
#include "support/QmChildProcess.h"
#include "support/ReportCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// Label to values in order. The map sorts by label, so two configurations compare equal whatever
// order their labels were set in.
typedef std::map<std::string, std::vector<std::string>> Entries;

// Copies the held entries by walking the labels until the walk answers null. It uses the object's
// own label walk, so a caller that is in the middle of one can't go on with it afterwards.
Entries AllEntries(GUtConfiguration& cfg)
{
    Entries m;
    GUtString sLabel;
    for (GUtConfiguration::ValueList* p = cfg.GetFirstLabel(sLabel); p; p = cfg.GetNextLabel(sLabel))
    {
        // Indexing creates the map entry before a value is seen, so a label without values still
        // shows up, with an empty list.
        std::vector<std::string>& v = m[sLabel.c_str()];
        // The length is passed along with the pointer, so a value with a zero byte inside would
        // not be cut at that byte.
        for (const GUtString& s : *p)
            v.emplace_back(s.c_str(), s.Length());
    }
    return m;
}

// One text to parse and what must come of it. The entries are compared for refused texts too,
// because labels finished before the error stay held.
struct ParseCase
{
    // Also becomes the last part of the gtest name, so it must be unique in the table and made of
    // letters, digits and underscores only.
    const char* pName;
    std::string sText;
    bool bResult;
    Entries entries;
    // A piece of the expected report, matched anywhere in the log. Null leaves the log unchecked;
    // it does not claim that the log is empty.
    const char* pMessage;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ParseCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.pName;
}

class GUtConfigurationParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(GUtConfigurationParse, GivesTheEntries)
{
    const ParseCase& c = GetParam();
    GUtConfiguration cfg;
    qmtest::ReportCapture log;
    // The result is compared with TRUE or FALSE exactly, so another nonzero answer would fail the
    // case.
    EXPECT_EQ(cfg.ParseString(GUtString(c.sText.c_str())), c.bResult ? TRUE : FALSE);
    EXPECT_EQ(AllEntries(cfg), c.entries);
    if (c.pMessage)
    {
        EXPECT_TRUE(log.Contains(c.pMessage)) << log.All();
    }
}

// The end of the text is treated differently by kind of value: "A = 1" without a semicolon is
// stored, while "A = \"x\"" is refused because a token must follow the closing quote. A refusal
// drops only the entry being read, so "OK = 1; A = \"x\" y;" keeps OK. In the last case the bytes
// A4 3D form the label and A4 3B the value: '=' and ';' are trail bytes there, and only the second
// ';' ends the entry.
const ParseCase g_aParseCases[] = {
    {"SemicolonRightAwayIsOneEmptyValue", "A = ;", true, {{"A", {""}}}, nullptr},
    {"EmptyQuotedValueIsStored", "A = \"\";", true, {{"A", {""}}}, nullptr},
    {"DoubleCommaGivesNoEmptyValue", "A = 1,,2;", true, {{"A", {"1", "2"}}}, nullptr},
    {"CommasAreOptional", "SIZE = 800 600;", true, {{"SIZE", {"800", "600"}}}, nullptr},
    {"QuotedValueKeepsBlanksAndSeparators", "A = \"a b;c,d\nx\", e;", true, {{"A", {"a b;c,d\nx", "e"}}}, nullptr},
    {"QuotedThenUnquotedIsRefused", "OK = 1; A = \"x\" y;", false, {{"OK", {"1"}}},
     "the parameter content can't have the symbol - '\"'(Label:A)"},
    {"TabAfterQuotedValueIsAccepted", "A = \"x\"\t;", true, {{"A", {"x"}}}, nullptr},
    {"CommentsAreIgnored", "# head\nA = 1 # note\n2; # tail\nB = 3;", true, {{"A", {"1", "2"}}, {"B", {"3"}}},
     nullptr},
    {"MissingSemicolonAtEndStillStores", "A = 1", true, {{"A", {"1"}}}, nullptr},
    {"MissingEqualsIsRefused", "A 1;", false, {}, "GUtConfiguration::__Parse(), parse error,missing '=' after label A\n"},
    {"NothingAfterEqualsIsRefused", "A =", false, {},
     "GUtConfiguration::__Parse(), parse error,cannot find parameter after A = \n"},
    {"TabThenEndIsRefused", "A =\t", false, {}, "cannot find parameter after A = \n"},
    {"EndAfterQuotedValueIsRefused", "A = \"x\"", false, {}, "can't retrieve token after '\"'(Label:A)"},
    {"UnclosedQuoteIsRefused", "A = \"x", false, {}, "can't retrieve token after '\"'(Label:A)"},
    {"EntryWithoutLabelIsDropped", "= 1, 2; B = 3;", true, {{"B", {"3"}}}, nullptr},
    {"DuplicateLabelKeepsTheFirst", "A = 1;\nA = 2;\nB = 3;", true, {{"A", {"1"}}, {"B", {"3"}}},
     "****** Duplicate label: A****** Memory leak is expected ******\n"},
    {"TwoByteCharacterWithDelimiterTrailIsOneToken", "\xA4= = \xA4;;", true, {{"\xA4=", {"\xA4;"}}}, nullptr},
};

// The generator replaces gtest's running numbers with pName, so a failure names its case and a
// filter can pick it.
INSTANTIATE_TEST_SUITE_P(Texts, GUtConfigurationParse, ::testing::ValuesIn(g_aParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.pName); });

// A duplicate label does not fail the parse, so the report is the only sign of it. Two line breaks
// stand before the second A, and the report is expected to give the number 2 for it.
TEST(GUtConfiguration, DuplicateLabelReportNamesFileAndLine)
{
    TempFolder folder;
    std::string sPath = folder.Write("d.cfg", "A = 1;\n\nA = 2;\n");
    GUtConfiguration cfg;
    qmtest::ReportCapture log;
    EXPECT_TRUE(cfg._Parse(GUtString(sPath.c_str())));
    EXPECT_TRUE(log.Contains("\n************************************ ERROR *************************************\n"
                             "****** " +
                             sPath + " , line :2 ******\n"))
        << log.All();
}

// With TRUE in the constructor labels are stored in upper case, but a lookup does not fold the
// name it is given: "level" finds nothing and "LEVEL" does. In "m\xB0z" the m is raised, while z
// stays because it is the trail byte of a double-byte character.
TEST(GUtConfiguration, UpperCaseLabelsAreStoredUpperCased)
{
    GUtConfiguration cfg(TRUE);
    EXPECT_TRUE(cfg.ParseString(GUtString("level = 3; m\xB0z = 1;")));
    EXPECT_EQ(cfg.GetParameter(GUtString("level")), nullptr);
    ASSERT_NE(cfg.GetParameter(GUtString("LEVEL")), nullptr);
    EXPECT_STREQ(cfg.GetParameter(GUtString("LEVEL"))->c_str(), "3");
    EXPECT_NE(cfg.GetParameter(GUtString("M\xB0z")), nullptr);
}

// The cells are parsed as configuration text and their entries gathered in one object: two cells
// give the labels A and B. A table without content answers FALSE.
TEST(GUtConfiguration, ParseTableReadsEveryCell)
{
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, {2}, {"A = 1;", "B = x y;"}));
    GUtConfiguration cfg;
    EXPECT_TRUE(cfg.ParseTable(pTable.get()));
    EXPECT_EQ(AllEntries(cfg), (Entries{{"A", {"1"}}, {"B", {"x", "y"}}}));
    GUtTableListData empty;
    EXPECT_FALSE(cfg.ParseTable(&empty));
}

// ---------------------------------------------------------------------------------------------------------
// Files

TEST(GUtConfiguration, PathWithoutExtensionPrefersEncipheredFile)
{
    TempFolder folder;
    GUtConfiguration writer;
    writer.SetParameter(GUtString("FROM"), GUtString("bcf"));
    // Form 1 turns the extension into .bcf, so this writes opt.bcf although opt.cfg is asked for.
    // The plain file written next therefore stands beside it, and FROM tells which of the two was
    // loaded.
    ASSERT_TRUE(writer.SaveAs(GUtString((folder / "opt.cfg").c_str()), 1));
    folder.Write("opt.cfg", "FROM = cfg;\n");
    GUtConfiguration cfg;
    ASSERT_TRUE(cfg._Parse(GUtString((folder / "opt").c_str())));
    EXPECT_STREQ(cfg.GetParameter(GUtString("FROM"))->c_str(), "bcf");
    // A load also records the form and the full name of the file it found, which a later Save
    // relies on.
    EXPECT_EQ(cfg.GetMode(), 1);
    EXPECT_EQ(std::string(cfg.GetFileName().c_str()), folder / "opt.bcf");
}

// For a path without extension the plain .cfg file is taken when there is no .bcf, and the bare
// name itself when there is neither. The folder holds no .bcf here, so the two loads reach the
// second and the third choice.
TEST(GUtConfiguration, PathWithoutExtensionFallsBackToPlainThenBarePath)
{
    TempFolder folder;
    folder.Write("opt.cfg", "FROM = cfg;\n");
    folder.Write("bare", "FROM = bare;\n");
    GUtConfiguration cfg;
    ASSERT_TRUE(cfg._Parse(GUtString((folder / "opt").c_str())));
    EXPECT_STREQ(cfg.GetParameter(GUtString("FROM"))->c_str(), "cfg");
    EXPECT_EQ(std::string(cfg.GetFileName().c_str()), folder / "opt.cfg");
    EXPECT_EQ(cfg.GetMode(), 0);
    GUtConfiguration bare;
    ASSERT_TRUE(bare._Parse(GUtString((folder / "bare").c_str())));
    EXPECT_STREQ(bare.GetParameter(GUtString("FROM"))->c_str(), "bare");
}

// A second load does not clear the first. The names also show that .CFG in capitals and .ini are
// both read as plain text.
TEST(GUtConfiguration, LoadingAddsToTheLabelsHeld)
{
    TempFolder folder;
    folder.Write("a.CFG", "A = 1;\n");
    folder.Write("b.ini", "B = 2;\n");
    GUtConfiguration cfg;
    EXPECT_TRUE(cfg._Parse(GUtString((folder / "a.CFG").c_str())));
    EXPECT_TRUE(cfg._Parse(GUtString((folder / "b.ini").c_str())));
    EXPECT_EQ(AllEntries(cfg), (Entries{{"A", {"1"}}, {"B", {"2"}}}));
}

// The second line lacks its '=', so the parse fails there. A was complete by then and stays, which
// means a caller can't take FALSE to mean that nothing was loaded.
TEST(GUtConfiguration, FailedParseIsReportedAndKeepsEarlierEntries)
{
    TempFolder folder;
    std::string sPath = folder.Write("bad.cfg", "A = 1;\nB 2;\n");
    GUtConfiguration cfg;
    qmtest::ReportCapture log;
    EXPECT_FALSE(cfg._Parse(GUtString(sPath.c_str())));
    EXPECT_EQ(AllEntries(cfg), (Entries{{"A", {"1"}}}));
    EXPECT_TRUE(log.Contains("GUtConfiguration::_Parse() error !\nload file - " + sPath + " fail !")) << log.All();
}

// A file that can't be found answers FALSE and reports nothing, unlike a file that is found but
// fails to parse. This holds for plain, enciphered and extensionless paths.
TEST(GUtConfiguration, MissingFileFailsWithoutMessage)
{
    TempFolder folder;
    GUtConfiguration cfg;
    qmtest::ReportCapture log;
    EXPECT_FALSE(cfg._Parse(GUtString((folder / "none.cfg").c_str())));
    EXPECT_FALSE(cfg._Parse(GUtString((folder / "none.bcf").c_str())));
    EXPECT_FALSE(cfg._Parse(GUtString((folder / "none").c_str())));
    EXPECT_FALSE(cfg._Parse(GUtString("")));
    EXPECT_FALSE(cfg._Parse(GUtString((folder / "none").c_str()), 2, nullptr));
    EXPECT_EQ(log.All(), "");
}

// The expected text is in label order, so EMPTY comes before NAME although it was set later. The
// quotes let "a b" read back as one value; bare, the blank would split it into two.
TEST(GUtConfiguration, PlainSaveQuotesEveryValue)
{
    TempFolder folder;
    GUtConfiguration cfg;
    cfg.SetParameter(GUtString("NAME"), GUtString("a b"));
    // AddParameter appends to the current label, and FindLabel is what makes NAME current.
    ASSERT_TRUE(cfg.FindLabel(GUtString("NAME")));
    cfg.AddParameter(GUtString("c"));
    cfg.SetParameter(GUtString("EMPTY"), GUtString(""));
    ASSERT_TRUE(cfg.SaveAs(GUtString((folder / "out.cfg").c_str()), 0));
    EXPECT_EQ(folder.Read("out.cfg"), "EMPTY = \"\";\nNAME = \"a b\",\"c\";\n");
    GUtConfiguration back;
    ASSERT_TRUE(back._Parse(GUtString((folder / "out.cfg").c_str())));
    EXPECT_EQ(AllEntries(back), AllEntries(cfg));
}

// The enciphered form: length-prefixed strings XORed with the repeating key from the file's first byte.
std::string Encipher(const std::vector<std::string>& vStrings, const std::string& sKey)
{
    std::string sPlain;
    for (const std::string& s : vStrings)
    {
        uint32_t n = static_cast<uint32_t>(s.size());
        // The length goes in low byte first: 3 becomes 03 00 00 00.
        for (int i = 0; i < 4; ++i)
            sPlain += static_cast<char>((n >> (8 * i)) & 0xFF);
        sPlain += s;
    }
    // The key position runs on over lengths and text alike and does not restart for each string.
    // With "k3y" the four length bytes of "A" take k, 3, y, k, and the letter itself takes 3.
    for (size_t i = 0; i < sPlain.size(); ++i)
        sPlain[i] = static_cast<char>(sPlain[i] ^ sKey[i % sKey.size()]);
    return sPlain;
}

// The enciphered form stores each token as its own string, quotes and separators included, with
// labels again in sorted order. The given extension .any is replaced, so the result is read from
// out.bcf.
TEST(GUtConfiguration, EncipheredSaveWritesTheStringSequence)
{
    TempFolder folder;
    GUtConfiguration cfg;
    cfg.SetParameter(GUtString("B"), GUtString("x"));
    cfg.FindLabel(GUtString("B"));
    cfg.AddParameter(GUtString("y z"));
    cfg.SetParameter(GUtString("A"), GUtString("1"));
    ASSERT_TRUE(cfg.SaveAs(GUtString((folder / "out.any").c_str()), 1, "k3y"));
    EXPECT_EQ(folder.Read("out.bcf"), Encipher({"A", " = ", "\"", "1", "\"", ";\n", "B", " = ", "\"", "x", "\"", ",",
                                                "\"", "y z", "\"", ";\n"},
                                               "k3y"));
    GUtConfiguration back;
    ASSERT_TRUE(back._Parse(GUtString((folder / "out.bcf").c_str()), "k3y"));
    EXPECT_EQ(AllEntries(back), (Entries{{"A", {"1"}}, {"B", {"x", "y z"}}}));
}

// A save without a key takes the CONFIG_KEY setting if there is one and the built-in key
// otherwise. Both saves are compared byte for byte with the helper's result, so a change to the
// built-in key that breaks files already written with it has to keep this lookup in mind.
TEST(GUtConfiguration, DefaultKeyIsASettingWithABuiltInValue)
{
    const GUtString sBuiltIn = GUtConfiguration::GetDefaultKey();
    EXPECT_EQ(sBuiltIn.Length(), 60);
    // The built-in key contains line breaks, and they count as key bytes like the rest. Dropping
    // or converting them would shift the key against the data.
    int iLineBreaks = 0;
    for (int i = 0; i < sBuiltIn.Length(); ++i)
        iLineBreaks += sBuiltIn.GetAt(i) == '\n';
    EXPECT_EQ(iLineBreaks, 2);

    TempFolder folder;
    GUtConfiguration cfg;
    cfg.SetParameter(GUtString("K"), GUtString("v"));
    // The setting is not tied to the cfg object, so it is put back straight after the save that
    // needs it and before the save that expects the built-in key.
    Pf::SetSetting("CONFIG_KEY", "other");
    ASSERT_TRUE(cfg.SaveAs(GUtString((folder / "k.bcf").c_str()), 1));
    Pf::SetSetting("CONFIG_KEY", "");
    EXPECT_EQ(folder.Read("k.bcf"), Encipher({"K", " = ", "\"", "v", "\"", ";\n"}, "other"));
    ASSERT_TRUE(cfg.SaveAs(GUtString((folder / "k.bcf").c_str()), 1));
    EXPECT_EQ(folder.Read("k.bcf"), Encipher({"K", " = ", "\"", "v", "\"", ";\n"}, sBuiltIn.c_str()));
}

TEST(GUtConfiguration, TruncatedEncipheredFileStopsAtItsEnd)
{
    TempFolder folder;
    std::string sFull = Encipher({"A", " = ", "\"", "1", "\"", ";\n", "B", " = ", "\"", "2", "\"", ","}, "key");
    // The full text is 65 bytes and ends after a comma, where another value is due. Cut to 62 it
    // ends inside the length of that comma, and cut to 40 inside the length that follows label B.
    // The entry of A takes the first 33 bytes and is complete in all three.
    for (size_t uCut : {sFull.size(), sFull.size() - 3, size_t(40)})
    {
        folder.Write("t.bcf", sFull.substr(0, uCut));
        GUtConfiguration cfg;
        qmtest::ReportCapture log;
        EXPECT_FALSE(cfg._Parse(GUtString((folder / "t.bcf").c_str()), "key")) << uCut;
        EXPECT_EQ(AllEntries(cfg), (Entries{{"A", {"1"}}})) << uCut;
    }
}

// Same rule as for plain text: the first value wins and the load still succeeds.
TEST(GUtConfiguration, EncipheredDuplicateLabelKeepsTheFirst)
{
    TempFolder folder;
    folder.Write("d.bcf", Encipher({"A", " = ", "\"", "1", "\"", ";\n", "A", " = ", "\"", "2", "\"", ";\n"}, "q"));
    GUtConfiguration cfg;
    EXPECT_TRUE(cfg._Parse(GUtString((folder / "d.bcf").c_str()), "q"));
    EXPECT_EQ(AllEntries(cfg), (Entries{{"A", {"1"}}}));
}

// The folding happens on the enciphered path as well, so both loaders must apply it.
TEST(GUtConfiguration, EncipheredLabelsAreUpperCasedWhenAsked)
{
    TempFolder folder;
    folder.Write("u.bcf", Encipher({"lvl", " = ", "\"", "1", "\"", ";\n"}, "q"));
    GUtConfiguration cfg(TRUE);
    EXPECT_TRUE(cfg._Parse(GUtString((folder / "u.bcf").c_str()), "q"));
    EXPECT_EQ(AllEntries(cfg), (Entries{{"LVL", {"1"}}}));
}

// A plain save checks that labels and values can be read back and answers FALSE when one can't. A
// quote inside a value would end that value early.
TEST(GUtConfiguration, SaveRefusesValuesThatWouldNotReadBack)
{
    TempFolder folder;
    GUtConfiguration cfg;
    cfg.SetParameter(GUtString("A"), GUtString("say \"hi\""));
    qmtest::ReportCapture log;
    EXPECT_FALSE(cfg.SaveAs(GUtString((folder / "q.cfg").c_str()), 0));
    // A label must come back as one token. A blank or '=' would split it, and the last label ends
    // in a double-byte lead with no trail byte.
    for (const char* pLabel : {"A B", "A=B", "", "CUT\xA4"})
    {
        GUtConfiguration bad;
        bad.SetParameter(GUtString(pLabel), GUtString("1"));
        EXPECT_FALSE(bad.SaveAs(GUtString((folder / "q.cfg").c_str()), 0)) << pLabel;
    }
    // None of the five refused saves left a file, so the check comes before the target is created.
    EXPECT_FALSE(folder.Exists("q.cfg"));
}

// Create empties or makes the file and takes its name and form, while the labels held stay. Only
// .bcf selects form 1, in capitals too, and a name without extension gets .cfg.
TEST(GUtConfiguration, CreateMakesAnEmptyFileByExtension)
{
    TempFolder folder;
    // Existing content shows that Create truncates: x.cfg must read back empty below.
    folder.Write("x.cfg", "OLD = 1;\n");
    struct
    {
        const char* pName;
        const char* pMade;
        int iMode;
    } aCases[] = {{"x.cfg", "x.cfg", 0}, {"y.BCF", "y.BCF", 1}, {"z.ini", "z.ini", 0}, {"w", "w.cfg", 0}};
    for (const auto& c : aCases)
    {
        GUtConfiguration cfg;
        cfg.SetParameter(GUtString("KEEP"), GUtString("1"));
        ASSERT_TRUE(cfg.Create(GUtString((folder / c.pName).c_str()))) << c.pName;
        EXPECT_EQ(folder.Read(c.pMade), "");
        EXPECT_EQ(std::string(cfg.GetFileName().c_str()), folder / c.pMade);
        EXPECT_EQ(cfg.GetMode(), c.iMode);
        EXPECT_EQ(cfg.GetLabelCount(), 1);
    }
    // Create does not make missing folders, so a path through one fails.
    GUtConfiguration cfg;
    EXPECT_FALSE(cfg.Create(GUtString("")));
    EXPECT_FALSE(cfg.Create(GUtString((folder / "no/such/f.cfg").c_str())));
}

// Save takes no path: it uses the name and form the load recorded. The value comes back quoted
// because the writer quotes what the reader accepted bare.
TEST(GUtConfiguration, SaveWritesBackInTheLoadedForm)
{
    TempFolder folder;
    folder.Write("s.cfg", "A = 1;\n");
    GUtConfiguration cfg;
    ASSERT_TRUE(cfg._Parse(GUtString((folder / "s.cfg").c_str())));
    cfg.SetParameter(GUtString("A"), GUtString("2"));
    ASSERT_TRUE(cfg.Save());
    EXPECT_EQ(folder.Read("s.cfg"), "A = \"2\";\n");
    EXPECT_FALSE(cfg.SaveAs(GUtString(""), 0));
    // The last argument is the form, and 3 is not one of the accepted ones.
    EXPECT_FALSE(cfg.SaveAs(GUtString((folder / "s.cfg").c_str()), 3));
}

// ---------------------------------------------------------------------------------------------------------
// Labels and values

TEST(GUtConfiguration, ValueCursorWalksTheCurrentLabel)
{
    GUtConfiguration cfg;
    ASSERT_TRUE(cfg.ParseString(GUtString("L = a, b, c;")));
    // A count of -1 means that no label is current, as opposed to 0 for a current label without
    // values. Parsing alone makes no label current.
    EXPECT_EQ(cfg.GetParameterCount(), -1);
    EXPECT_EQ(cfg.GetNextParameter(), nullptr);
    EXPECT_FALSE(cfg.FindLabel(GUtString("M")));
    ASSERT_TRUE(cfg.FindLabel(GUtString("L")));
    // FindLabel puts the value cursor before the first value, hence -1. Only GetFirstParameter
    // moves it to 0.
    EXPECT_EQ(cfg.GetParameterIndex(), -1);
    EXPECT_EQ(cfg.GetParameterCount(), 3);
    EXPECT_STREQ(cfg.GetFirstParameter()->c_str(), "a");
    EXPECT_EQ(cfg.GetParameterIndex(), 0);
    EXPECT_STREQ(cfg.GetNextParameter()->c_str(), "b");
    EXPECT_STREQ(cfg.GetNextParameter()->c_str(), "c");
    EXPECT_EQ(cfg.GetParameterIndex(), 2);
    // Running past the end gives null, and GetFirstParameter starts again from the front.
    EXPECT_EQ(cfg.GetNextParameter(), nullptr);
    EXPECT_STREQ(cfg.GetFirstParameter()->c_str(), "a");
}

// An index past the end appends and a negative one is ignored, for both setting and inserting. The
// list goes from a,b to a,B, then a,B,end, then first,a,B,end, and last is added behind it.
TEST(GUtConfiguration, IndexedEditsOfTheCurrentLabel)
{
    GUtConfiguration cfg;
    // No label is current yet, so the value goes nowhere. The label count of 1 at the end shows
    // that no label was made for it.
    cfg.AddParameter(GUtString("ignored"));
    cfg.ParseString(GUtString("L = a, b;"));
    cfg.FindLabel(GUtString("L"));
    cfg.SetParameter(1, GUtString("B"));
    cfg.SetParameter(9, GUtString("end"));
    cfg.SetParameter(-1, GUtString("no"));
    cfg.InsertParameter(0, GUtString("first"));
    cfg.InsertParameter(-2, GUtString("no"));
    cfg.InsertParameter(99, GUtString("last"));
    GUtString sText;
    ASSERT_TRUE(cfg.GetCurrentEntryText(sText));
    EXPECT_STREQ(sText.c_str(), "L = first,a,B,end,last;");
    EXPECT_EQ(cfg.GetLabelCount(), 1);
}

TEST(GUtConfiguration, LabelOperations)
{
    GUtConfiguration cfg;
    GUtString sValue;
    EXPECT_FALSE(cfg.GetParameter(GUtString("A"), sValue));
    cfg.SetParameter(GUtString("A"), GUtString("1"));
    ASSERT_TRUE(cfg.GetParameter(GUtString("A"), sValue));
    EXPECT_STREQ(sValue.c_str(), "1");
    // Adding a label that exists leaves its values alone.
    cfg.AddLabel(GUtString("A"));
    EXPECT_STREQ(cfg.GetParameter(GUtString("A"))->c_str(), "1");
    cfg.AddLabel(GUtString("E"));
    // Null is the answer both for a missing label and for one without values. FindLabel tells them
    // apart, as the next checks show.
    EXPECT_EQ(cfg.GetParameter(GUtString("E")), nullptr);
    ASSERT_TRUE(cfg.FindLabel(GUtString("E")));
    EXPECT_EQ(cfg.GetParameterCount(), 0);
    cfg.SetParameter(GUtString("E"), GUtString("now"));
    EXPECT_STREQ(cfg.GetParameter(GUtString("E"))->c_str(), "now");
    // E is the current label, and removing it leaves none current. The count falls back to -1 and
    // there is no entry text to give.
    cfg.RemoveLabel(GUtString("E"));
    EXPECT_EQ(cfg.GetParameterCount(), -1);
    GUtString sText;
    EXPECT_FALSE(cfg.GetCurrentEntryText(sText));
    EXPECT_EQ(cfg.GetLabelCount(), 1);
}

// The walk joins values with a bare comma and adds no quotes, so "x y" loses the marks that kept
// it together. The joined text is for display and would not parse back into the same values.
TEST(GUtConfiguration, EntryWalkJoinsValues)
{
    GUtConfiguration cfg;
    GUtString sLabel, sValues;
    EXPECT_FALSE(cfg.GetFirstEntry(sLabel, sValues));
    cfg.ParseString(GUtString("B = 2; A = 1 \"x y\";"));
    ASSERT_TRUE(cfg.GetFirstEntry(sLabel, sValues));
    EXPECT_STREQ(sLabel.c_str(), "A");
    EXPECT_STREQ(sValues.c_str(), "1,x y");
    ASSERT_TRUE(cfg.GetNextEntry(sLabel, sValues));
    EXPECT_STREQ(sLabel.c_str(), "B");
    // The walk also makes its entry the current label: B has one value, whereas A had two.
    EXPECT_EQ(cfg.GetParameterCount(), 1);
    EXPECT_FALSE(cfg.GetNextEntry(sLabel, sValues));
}

// The walk keeps the next label, not the one just returned. Removing that label has to move the
// walk on first, or it would be left pointing at an erased entry.
TEST(GUtConfiguration, RemovingTheWalkedLabelMovesTheWalkOn)
{
    GUtConfiguration cfg;
    cfg.ParseString(GUtString("A = 1; B = 2; C = 3;"));
    GUtString sLabel;
    ASSERT_NE(cfg.GetFirstLabel(sLabel), nullptr); // A; the walk now stands on B
    cfg.RemoveLabel(GUtString("B"));
    ASSERT_NE(cfg.GetNextLabel(sLabel), nullptr);
    EXPECT_STREQ(sLabel.c_str(), "C");
    EXPECT_EQ(cfg.GetNextLabel(sLabel), nullptr);
}
} // namespace

namespace
{
TEST(GUtConfiguration, EncipheredSaveCarriesQuotesAndTextModeBytes)
{
    TempFolder folder;
    // The literal is split after \x1A because b is a hex digit and would be read as part of the
    // escape. These bytes matter to the text form: text mode on Windows takes 0x1A as the end of
    // the file and turns CR LF into LF.
    const std::vector<std::string> vValues = {"say \"hi\"", "a\x1A" "b", "x\r\ny", "\""};
    GUtConfiguration cfg;
    // The plain form refuses a label with a blank. Here lengths mark where a string ends, so
    // blanks and quotes need no special care.
    cfg.SetParameter(GUtString("A B"), GUtString("label with a blank"));
    cfg.AddLabel(GUtString("Q"));
    cfg.FindLabel(GUtString("Q"));
    for (const std::string& s : vValues)
        cfg.AddParameter(GUtString(s.c_str()));
    qmtest::ReportCapture log;
    ASSERT_TRUE(cfg.SaveAs(GUtString((folder / "q.bcf").c_str()), 1, "key"));
    EXPECT_EQ(log.All(), "");
    GUtConfiguration back;
    ASSERT_TRUE(back._Parse(GUtString((folder / "q.bcf").c_str()), "key"));
    EXPECT_EQ(AllEntries(back), AllEntries(cfg));
}

// Each bad value follows a good one, and the report counts from zero: "fine" is value 0 and the
// refused one is value 1.
TEST(GUtConfiguration, TextSaveRefusesTextModeBytesAndNamesTheValue)
{
    const char* const apValues[] = {"a\x1A" "b", "x\r\ny", "say \"hi\""};
    for (const char* pValue : apValues)
    {
        // A new folder for each value, so a file found below can only come from this round.
        TempFolder folder;
        GUtConfiguration cfg;
        cfg.SetParameter(GUtString("OK"), GUtString("1"));
        cfg.AddLabel(GUtString("BAD"));
        cfg.FindLabel(GUtString("BAD"));
        cfg.AddParameter(GUtString("fine"));
        cfg.AddParameter(GUtString(pValue));
        qmtest::ReportCapture log;
        EXPECT_FALSE(cfg.SaveAs(GUtString((folder / "t.cfg").c_str()), 0)) << pValue;
        EXPECT_FALSE(folder.Exists("t.cfg"));
        EXPECT_TRUE(log.Contains("label BAD value 1 can't be written !")) << log.All();
    }
    // A lone CR and a line feed read back as they are.
    TempFolder folder;
    GUtConfiguration cfg;
    cfg.SetParameter(GUtString("A"), GUtString("cr\ronly"));
    cfg.SetParameter(GUtString("B"), GUtString("lf\nonly"));
    ASSERT_TRUE(cfg.SaveAs(GUtString((folder / "t.cfg").c_str()), 0));
    GUtConfiguration back;
    ASSERT_TRUE(back._Parse(GUtString((folder / "t.cfg").c_str())));
    EXPECT_EQ(AllEntries(back), AllEntries(cfg));
}

TEST(GUtConfiguration, SaveWhatFitsLeavesOutOnlyWhatTheTextFormCannotCarry)
{
    TempFolder folder;
    // Loading an empty file gives the object a name and the plain form, which SaveWhatFits needs
    // because it takes no path.
    folder.Write("u.cfg", "");
    GUtConfiguration cfg;
    ASSERT_TRUE(cfg._Parse(GUtString((folder / "u.cfg").c_str())));
    cfg.SetParameter(GUtString("A"), GUtString("1"));
    cfg.AddLabel(GUtString("KEY"));
    cfg.FindLabel(GUtString("KEY"));
    cfg.AddParameter(GUtString("5"));
    cfg.AddParameter(GUtString("say \"hi\""));
    cfg.AddParameter(GUtString("last"));
    cfg.SetParameter(GUtString("NOT ONE TOKEN"), GUtString("x"));
    cfg.SetParameter(GUtString("Z"), GUtString("end\x1A"));
    qmtest::ReportCapture log;
    ASSERT_TRUE(cfg.SaveWhatFits());
    EXPECT_EQ(folder.Read("u.cfg"), "A = \"1\";\nKEY = \"5\",\"\",\"last\";\nZ = \"\";\n");
    EXPECT_TRUE(log.Contains("label KEY value 1 can't be written, saved empty !")) << log.All();
    EXPECT_TRUE(log.Contains("label NOT ONE TOKEN can't be written, left out !")) << log.All();
    EXPECT_TRUE(log.Contains("label Z value 0 can't be written, saved empty !")) << log.All();
    // What is held stays as it was.
    EXPECT_STREQ(cfg.GetParameter(GUtString("Z"))->c_str(), "end\x1A");
}

TEST(GUtConfiguration, LongTokensAreCopiedOnce)
{
    // A token is scanned in place and copied in one piece: its string gets one exact buffer instead of
    // growing 16 bytes at a time (which made parsing quadratic in the token's length).
    const std::string sLabel(1 << 20, 'L');
    GUtTokenizer tok(GUtString((sLabel + " = 1;").c_str()), "=;");
    GUtString sToken;
    ASSERT_TRUE(tok.GetToken(sToken));
    EXPECT_EQ(sToken.Length(), static_cast<int>(sLabel.size()));
    // One byte more than the text, for the closing zero: 1048576 characters need 1048577.
    EXPECT_EQ(sToken.GetCapacity(), static_cast<int>(sLabel.size()) + 1);

    const std::string sValue(1 << 20, 'v');
    GUtConfiguration cfg;
    ASSERT_TRUE(cfg.ParseString(GUtString((sLabel + " = \"" + sValue + "\";").c_str())));
    const GUtString* p = cfg.GetParameter(GUtString(sLabel.c_str()));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Length(), static_cast<int>(sValue.size()));
}
} // namespace

namespace
{
// 200 labels of a few values each: several kilobytes in either form.
void FillLabels(GUtConfiguration& cfg, const char* pValue)
{
    // Labels differ and values are the same, so filling two objects with the same text makes them
    // equal, and filling again would replace values instead of adding labels.
    for (int i = 0; i < 200; ++i)
        cfg.SetParameter(GUtString(("LABEL_" + std::to_string(i)).c_str()), GUtString(pValue));
}

// Saves 200 labels to args[0] in form args[1] while the process may write no file past args[2] bytes (0: no
// limit), as a full disk or a crash mid-write leaves a save; the exit code is the answer (0 TRUE, 1 FALSE).
int SaveWithFileSizeLimit(const std::vector<std::string>& vArgs)
{
    // Codes 2 and 3 mean that the set-up failed. They differ from the codes for the save itself,
    // so the parent can't take a broken set-up for a refused save.
    if (vArgs.size() != 3)
        return 2;
    // Past the limit a write fails instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlim_t uLimit = std::stoul(vArgs[2]);
    if (uLimit > 0)
    {
        // The limit holds for the whole process and, with the hard limit lowered too, an ordinary
        // process can't raise it again. That is why the save runs in a child.
        rlimit limit{uLimit, uLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
    }
    GUtConfiguration cfg;
    FillLabels(cfg, "new value");
    return cfg.SaveAs(GUtString(vArgs[0].c_str()), std::stoi(vArgs[1]), "k3y") ? 0 : 1;
}
// Initialized before main runs, so the role is known under this name by the time a test starts the
// child.
const bool s_bRoles = QmRegisterChildRole("cfg-save-limited", SaveWithFileSizeLimit);

// One way of saving. The tests ask for "c.cfg" in both forms and look for the result under
// pWritten.
struct SaveForm
{
    const char* pName;
    int iMode;
    const char* pWritten; // the file the form writes for "c.cfg"
};

void PrintTo(const SaveForm& form, std::ostream* os)
{
    *os << form.pName;
}

class GUtConfigurationSave : public ::testing::TestWithParam<SaveForm>
{
};

// Lists the folder so that a test can see stray files as well as the expected one. The order is
// unspecified, which doesn't matter while the lists compared hold at most one name.
std::vector<std::string> FolderNames(const TempFolder& folder)
{
    std::vector<std::string> v;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        v.push_back(entry.path().filename().string());
    return v;
}

// A save must replace the old file whole or not touch it. The child is stopped at 512 bytes, well
// inside the data, and the parent then compares the old file byte for byte.
TEST_P(GUtConfigurationSave, SaveCutShortAnswersFalseAndKeepsTheOldFile)
{
    const SaveForm& form = GetParam();
    TempFolder folder;
    GUtConfiguration old;
    FillLabels(old, "old");
    ASSERT_TRUE(old.SaveAs(GUtString((folder / "c.cfg").c_str()), form.iMode, "k3y"));
    const std::string sOld = folder.Read(form.pWritten);
    // Makes sure that the limit bites. The child writes the same labels with a longer value, so
    // its output is larger than this and can't fit in 512 bytes.
    ASSERT_GT(sOld.size(), 2048u);

    QmChildProcess limited;
    ASSERT_TRUE(limited.Start("cfg-save-limited", {folder / "c.cfg", std::to_string(form.iMode), "512"}));
    EXPECT_EQ(1, limited.Wait());
    // Compared with == inside EXPECT_TRUE so that a failure prints the short message and not two
    // texts of several kilobytes.
    EXPECT_TRUE(sOld == folder.Read(form.pWritten)) << "the old file changed";
    // Only the old file may be there: a save that fails has to remove what it wrote on the way.
    EXPECT_EQ(std::vector<std::string>{form.pWritten}, FolderNames(folder));

    // Without the limit the same child saves, and the new file replaces the old one whole.
    QmChildProcess free;
    ASSERT_TRUE(free.Start("cfg-save-limited", {folder / "c.cfg", std::to_string(form.iMode), "0"}));
    EXPECT_EQ(0, free.Wait());
    GUtConfiguration back, expected;
    ASSERT_TRUE(back._Parse(GUtString((folder / form.pWritten).c_str()), "k3y"));
    FillLabels(expected, "new value");
    EXPECT_EQ(AllEntries(expected), AllEntries(back));
    EXPECT_EQ(std::vector<std::string>{form.pWritten}, FolderNames(folder));
}

// The new content is first written to a file beside the target, so a missing folder already fails
// at that step. The save must report it and must not create the folder.
TEST_P(GUtConfigurationSave, SaveIntoAMissingFolderAnswersFalse)
{
    const SaveForm& form = GetParam();
    TempFolder folder;
    GUtConfiguration cfg;
    FillLabels(cfg, "v");
    qmtest::ReportCapture log;
    EXPECT_FALSE(cfg.SaveAs(GUtString((folder / "none/c.cfg").c_str()), form.iMode, "k3y"));
    EXPECT_TRUE(log.Contains("can't create a file beside " + folder.Path())) << log.All();
    EXPECT_TRUE(FolderNames(folder).empty());
}

// Both forms are given the same path; form 1 changes the extension itself.
const SaveForm g_aSaveForms[] = {{"Text", 0, "c.cfg"}, {"Enciphered", 1, "c.bcf"}};
INSTANTIATE_TEST_SUITE_P(Forms, GUtConfigurationSave, ::testing::ValuesIn(g_aSaveForms),
                         [](const ::testing::TestParamInfo<SaveForm>& info) { return std::string(info.param.pName); });
} // namespace
