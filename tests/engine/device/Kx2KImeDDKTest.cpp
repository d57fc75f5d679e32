/*
 * Drives the IME state object with a scripted input method, and once with the SDL backend. Each
 * test fills the shared script with names, conversion flags, strings or candidate blocks, sends
 * the matching change, notify or composition message, and reads back the text and modes the object
 * holds. The object copies what it reads, so later script changes show only after another message.
 * Many cases concern limits: cut strings, candidate blocks that do not fit, and a missing input
 * context.
 */
#include "engine/device/Kx2KImeDDK.h"

#include "Platform/PfScriptedIme.h"
#include "Platform/PfSdlInput.h"
#include "Platform/PfSettings.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#if __has_include(<SDL.h>)
#include <SDL.h>
#endif

#include <memory>
#include <string>

namespace
{
class Kx2KImeDDKTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The script is shared by the whole process, so each test starts and ends with a new one;
        // otherwise flags and strings would leak into the next test.
        Pf::ScriptedImeScript() = std::make_shared<Pf::ScriptedIme>();
        Script().bIsIme = true;
        Script().sName = "Pinyin";
        Script().uProperty = Pf::kImePropertyCandidatesFromOne;
    }
    void TearDown() override
    {
        // The test's own object is already destroyed here, so any context it opened and did not
        // release shows up in this count.
        EXPECT_EQ(0, Script().iOpenContexts);
        Pf::ScriptedImeScript() = std::make_shared<Pf::ScriptedIme>();
    }
    Pf::ScriptedIme& Script() { return *Pf::ScriptedImeScript(); }
    int m_iWindow = 0;
};
} // namespace

TEST_F(Kx2KImeDDKTest, CreatedDisabledAndNumberedFromOne)
{
    Kx2KImeDDK ime(&m_iWindow);
    EXPECT_EQ(0, ime.IsEnabled());
    EXPECT_EQ(1, ime.IsNumberedFromOne());
    EXPECT_EQ(nullptr, ime.GetImeName());
    EXPECT_FALSE(ime.HasCandidateList());
    // While disabled, NextIme returns 0 without asking for a layout change, so the count stays 0.
    EXPECT_EQ(0, ime.NextIme());
    EXPECT_EQ(0, Script().iNextLayouts);
    ime.Enable(1);
    EXPECT_EQ(1, ime.NextIme());
    Script().bNextLayoutFails = true;
    EXPECT_EQ(0, ime.NextIme());
    // The failed change was still attempted: the count is 2, one for the success and one for the
    // failure.
    EXPECT_EQ(2, Script().iNextLayouts);
}

TEST_F(Kx2KImeDDKTest, ImeChangeReadsNameModesAndNumbering)
{
    const struct
    {
        const char* pName;
        std::string sImeName;
        uint32_t uProperty;
        uint32_t uConversion;
        bool bIsIme;
        // Null stands for the long name cut to 63 characters, and an empty string for no name at
        // all, which the getter reports as null.
        const char* pExpectName;
        // Bit 0x8 of the conversion value gives sharp and 0x400 gives symbol, so 0x408 gives both.
        // Without an IME neither is read and numbering falls back to one.
        int iFromOne, iSharp, iSymbol;
    } cases[] = {
        {"from one", "Pinyin", Pf::kImePropertyCandidatesFromOne, 0x8, true, "Pinyin", 1, 1, 0},
        {"from zero by property", "Pinyin", 0, 0x400, true, "Pinyin", 0, 0, 1},
        {"named exception", std::string(kImeNameNumberedFromZero) + "IME", Pf::kImePropertyCandidatesFromOne,
         0x408, true, "\x9A\x7EIME", 0, 1, 1},
        {"long name cut", std::string(100, 'n'), Pf::kImePropertyCandidatesFromOne, 0, true, nullptr, 1, 0,
         0},
        {"not an IME", "Pinyin", Pf::kImePropertyCandidatesFromOne, 0x8, false, "", 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        Script().sName = c.sImeName;
        Script().uProperty = c.uProperty;
        Script().uConversion = c.uConversion;
        Script().bIsIme = c.bIsIme;
        Script().strings[Pf::kImeCompString] = "ni";
        Kx2KImeDDK ime(&m_iWindow);
        ime.Enable(1);
        // Puts text in place first, so that the empty string expected after OnImeChange proves it
        // was cleared.
        ime.OnImeComposition(0, Pf::kImeCompString);
        ASSERT_STREQ("ni", ime.GetCompositionString());
        ime.OnImeChange();
        if (c.pExpectName && !*c.pExpectName)
            EXPECT_EQ(nullptr, ime.GetImeName());
        else
            EXPECT_EQ(c.pExpectName ? std::string(c.pExpectName) : std::string(63, 'n'), ime.GetImeName());
        EXPECT_EQ(c.iFromOne, ime.IsNumberedFromOne());
        EXPECT_EQ(c.iSharp, ime.IsSharp());
        EXPECT_EQ(c.iSymbol, ime.IsSymbol());
        EXPECT_STREQ("", ime.GetCompositionString());
    }
}

TEST_F(Kx2KImeDDKTest, CandidateStringShowsOnePageFromTheSelection)
{
    // Eleven texts, so that labels pass 9: numbers 10 and 11 both appear as "1." because only the
    // first digit is written.
    const std::vector<std::string> ten = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    const struct
    {
        const char* pName;
        std::vector<std::string> texts;
        uint32_t uSelection, uPage;
        bool bZeroIme;
        const char* pExpect;
    } cases[] = {
        {"three from one",
         {"\xC4\xE3", "\xC0\xEF", "\xC4\xD8"},
         0,
         9,
         false,
         "1.\xC4\xE3\t2.\xC0\xEF\t3.\xC4\xD8"},
        {"three from zero", {"x", "y", "z"}, 0, 9, true, "0.x\t1.y\t2.z"},
        {"from the selection", {"x", "y", "z"}, 1, 9, false, "1.y\t2.z"},
        {"page bound", {"x", "y", "z"}, 0, 2, false, "1.x\t2.y"},
        {"tenth labelled by its first digit", ten, 0, 11, false,
         "1.a\t2.b\t3.c\t4.d\t5.e\t6.f\t7.g\t8.h\t9.i\t1.j\t1.k"},
        {"selection equals count", {"x", "y"}, 2, 9, false, ""},
        {"selection past count", {"x", "y"}, 7, 9, false, ""},
        {"no candidates", {}, 0, 9, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        Script().sName = c.bZeroIme ? kImeNameNumberedFromZero : "Pinyin";
        Script().candidates = Pf::MakeCandidateList(c.texts, c.uSelection, c.uPage);
        Kx2KImeDDK ime(&m_iWindow);
        // Must come before the candidate message: it reads the IME name, which decides whether
        // labels start at 0 or 1.
        ime.OnImeChange();
        EXPECT_EQ(1, ime.OnImeNotify(Pf::kImeNotifyOpenCandidate, 1));
        EXPECT_TRUE(ime.HasCandidateList());
        EXPECT_STREQ(c.pExpect, ime.GetCandidateString());
    }
}

TEST_F(Kx2KImeDDKTest, CandidateStringStaysWithin255Characters)
{
    LogCapture log;
    Kx2KImeDDK ime(&m_iWindow);
    Script().candidates = Pf::MakeCandidateList(std::vector<std::string>(9, std::string(60, 'w')), 0, 9);
    ime.OnImeNotify(Pf::kImeNotifyChangeCandidate, 1);
    std::string s = ime.GetCandidateString();
    // Each candidate takes 2 + 60 = 62 characters, and four with three tabs take 251. A fifth
    // would add 63 and pass 255, so it is dropped whole rather than cut.
    EXPECT_EQ(4u * 62 + 3, s.size()); // four whole candidates, the rest left out
    EXPECT_EQ('\t', s[62]);
    EXPECT_NE('\t', s.back());

    // Offsets that point outside the block and a count the block cannot hold.
    std::vector<uint8_t> bad = Pf::MakeCandidateList({"x", "y"}, 0, 9);
    // Bytes 24 and 25 are the low half of the first text offset, which becomes 0xFFF0, far past
    // the block. That candidate keeps its label with no text, and the second is still read.
    bad[24] = 0xF0;
    bad[25] = 0xFF;
    Script().candidates = bad;
    ime.OnImeNotify(Pf::kImeNotifyChangeCandidate, 1);
    EXPECT_STREQ("1.\t2.y", ime.GetCandidateString());
    // Byte 8 is the low byte of the candidate count. Two hundred four-byte offsets need 800 bytes,
    // more than the block has, so the whole list is refused and logged.
    bad[8] = 200;
    Script().candidates = bad;
    ime.OnImeNotify(Pf::kImeNotifyChangeCandidate, 1);
    EXPECT_STREQ("", ime.GetCandidateString());
    EXPECT_TRUE(log.Saw("does not fit"));
    // Ten bytes are too few even for the fixed fields before the offsets, which take 24.
    Script().candidates = std::vector<uint8_t>(10, 0);
    ime.OnImeNotify(Pf::kImeNotifyChangeCandidate, 1);
    EXPECT_STREQ("", ime.GetCandidateString());
}

TEST_F(Kx2KImeDDKTest, NotificationsCloseListsAndReadModes)
{
    Kx2KImeDDK ime(&m_iWindow);
    Script().candidates = Pf::MakeCandidateList({"x"}, 0, 9);
    ime.OnImeNotify(Pf::kImeNotifyOpenCandidate, 1);
    ASSERT_STREQ("1.x", ime.GetCandidateString());
    ime.OnImeNotify(Pf::kImeNotifyCloseCandidate, 1);
    EXPECT_FALSE(ime.HasCandidateList());
    EXPECT_STREQ("", ime.GetCandidateString());

    Script().uConversion = Pf::kImeConversionFullShape | Pf::kImeConversionSymbol;
    ime.OnImeNotify(Pf::kImeNotifySetConversionMode, 0);
    EXPECT_EQ(1, ime.IsSharp());
    EXPECT_EQ(1, ime.IsSymbol());
    Script().uConversion = 0;
    // Other commands are answered with 1 but read nothing: the script's conversion value is now 0,
    // yet sharp stays set.
    for (uint32_t uCommand : {0u, 2u, 7u, 0x10u})
        EXPECT_EQ(1, ime.OnImeNotify(uCommand, 0));
    EXPECT_EQ(1, ime.IsSharp());

    // No input context: nothing is read; the held list is still let go.
    Script().candidates = Pf::MakeCandidateList({"x"}, 0, 9);
    ime.OnImeNotify(Pf::kImeNotifyOpenCandidate, 1);
    Script().bHasContext = false;
    ime.OnImeNotify(Pf::kImeNotifySetConversionMode, 0);
    EXPECT_EQ(1, ime.IsSharp());
    ime.OnImeNotify(Pf::kImeNotifyChangeCandidate, 1);
    EXPECT_FALSE(ime.HasCandidateList());
    // The text outlives the list here, whereas the close notification above empties both.
    EXPECT_STREQ("1.x", ime.GetCandidateString());
}

TEST_F(Kx2KImeDDKTest, CompositionStrings)
{
    Kx2KImeDDK ime(&m_iWindow);
    Script().strings[Pf::kImeCompString] = "zhong";
    // Only the last eight characters of a longer reading string are kept, so "01" is lost from the
    // front. The result string is instead cut at its end, from 300 to 255.
    Script().strings[Pf::kImeCompReadString] = "0123456789";
    Script().strings[Pf::kImeResultString] = std::string(300, 'r');
    // Only the low 16 bits hold the cursor, so 0x10003 reads as 3.
    Script().iCursor = 0x10003;
    const uint32_t uAll =
        Pf::kImeCompString | Pf::kImeCompReadString | Pf::kImeCursorPosition | Pf::kImeResultString;
    EXPECT_EQ(1, ime.OnImeComposition(0, uAll));
    EXPECT_STREQ("zhong", ime.GetCompositionString());
    EXPECT_STREQ("23456789", ime.GetReadingString());
    EXPECT_EQ(3, ime.GetCursor());
    EXPECT_EQ(std::string(255, 'r'), ime.GetResultString());

    Script().strings[Pf::kImeCompReadString] = "abc";
    // Only the strings named in the flags are read, so the composition keeps its earlier text.
    ime.OnImeComposition(0, Pf::kImeCompReadString);
    EXPECT_STREQ("abc", ime.GetReadingString());
    EXPECT_STREQ("zhong", ime.GetCompositionString());

    // The Big5 full-width space empties the composition and ends the message there.
    Script().strings[Pf::kImeCompString] = std::string(kImeBig5FullWidthSpace) + "x";
    Script().strings[Pf::kImeResultString] = "new";
    ime.OnImeComposition(0, uAll);
    EXPECT_STREQ("", ime.GetCompositionString());
    EXPECT_STREQ("abc", ime.GetReadingString());

    // A read error empties the result, so the text from an earlier message cannot be taken for a
    // new one.
    Script().errors[Pf::kImeResultString] = Pf::kImeErrorGeneral;
    ime.OnImeComposition(0, Pf::kImeResultString);
    EXPECT_STREQ("", ime.GetResultString());

    ime.Enable(1);
    EXPECT_STREQ("abc", ime.GetReadingString());
    // Disabling clears the held strings and the cursor; enabling leaves them as they are.
    ime.Enable(0);
    EXPECT_STREQ("", ime.GetReadingString());
    EXPECT_EQ(0, ime.GetCursor());
}

#if __has_include(<SDL.h>)
// Over the SDL backend: a composition and its result, sent as the system's input method sends them,
// reach the IME state through the composition flags the listener hands on.
TEST(Kx2KImeDDKSdlTest, CompositionEventsReachTheImeState)
{
    // Code page 932 is Shift-JIS, so the UTF-8 text of the SDL events must come out as two-byte
    // characters. The setting and the factory are process-wide and are put back at the end.
    Pf::SetSetting("CODEPAGE", "932");
    Pf::SetInputMethodsFactory(&Pf::CreateSdlInputMethods);
    {
        // The inner block destroys the IME object before the factory that made its backend is
        // taken away.
        int iWindow = 0;
        Kx2KImeDDK ime(&iWindow);
        ime.Enable(1);
        ime.OnImeChange();
        ASSERT_NE(nullptr, ime.GetImeName());
        // The listener is a plain function with a void pointer, so this carries the object to it.
        // It must stay alive until the listener is removed below.
        struct Forward
        {
            Kx2KImeDDK* pIme;
            static void To(uint32_t uFlags, void* p) { static_cast<Forward*>(p)->pIme->OnImeComposition(0, uFlags); }
        } forward{&ime};
        Pf::SetImeCompositionListener(&Forward::To, &forward);
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::strcpy(e.edit.text, "\xE3\x81\x8B\xE3\x81\xAA"); // two hiragana
        e.edit.start = 2;
        SDL_PushEvent(&e);
        EXPECT_STREQ("\x82\xA9\x82\xC8", ime.GetCompositionString());
        // SDL counts the cursor in characters: 2 hiragana of two bytes each give byte position 4.
        EXPECT_EQ(4, ime.GetCursor());
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        std::strcpy(e.text.text, "\xE4\xBB\xAE");
        SDL_PushEvent(&e);
        EXPECT_STREQ("\x89\xBC", ime.GetResultString());
        // Committed text replaces the composition: it becomes the result and the composition is
        // emptied.
        EXPECT_STREQ("", ime.GetCompositionString());
        EXPECT_EQ(0, ime.NextIme());
        Pf::SetImeCompositionListener(nullptr, nullptr);
        // Drops the events pushed here, so that they do not reach later tests in the same process.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    Pf::SetInputMethodsFactory(nullptr);
    Pf::SetSetting("CODEPAGE", "");
}
#endif
