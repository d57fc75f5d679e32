/*
 * Checks the edit control's handling of typed bytes, keys, clicks and focus, including double-byte
 * characters, the byte limit and the scrolled window of shown text. Characters go either through
 * GUiSystem, which needs the edit to have the focus, or straight to the edit's OnEvent when the
 * return value matters. The fixture builds a parent with a recording handler, puts one edit in it
 * and focuses it, so a test starts with an empty, focused edit. Caret and scroll positions are
 * counted in bytes.
 */
#include "KLib/UI/GUiEdit.h"

#include "KLib/UI/GUiBar.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Under the fixed-width rule at 16 x 16 a single-byte character is 9 pixels with its spacing, so an
// edit 100 wide shows 11 of them.
GUiFont Font16()
{
    return GUiFont("", 16, 16, 0, 0, GUiColor(255, 255, 255), GUiColor(255, 0, 0), FALSE, FALSE);
}

// Keeps what the edit posts to its parent.
class RecordingHandler final : public GUiViewEventHandler
{
  public:
    // Answers 0 for every event, which the Backspace test relies on when the edit passes on its
    // parent's answer.
    int OnEvent(GUiObject* /*pView*/, const GUiEvent& e) override
    {
        if (e.EventID() == GUIEVENT_EDIT_CONFIRMED || e.EventID() == GUIEVENT_EDIT_EMPTIED)
            events.push_back(e.EventID());
        return 0;
    }
    std::vector<uint32_t> events;
};

class GUiEditTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pParent = std::make_unique<GUiView>(0, 0, 400, 300);
        m_pParent->EventHandler(&m_Parent);
        // The parent is created before the edit is built on it, and the focus is given last, once
        // the edit exists fully.
        ASSERT_TRUE(m_pParent->Create());
        m_pEdit = std::make_unique<GUiEdit>(10, 20, 100, 20, m_pParent.get(), GUtString(), GUiText::ALIGN_LEFT,
                                            Font16(), FALSE);
        ASSERT_TRUE(m_pEdit->Create());
        GUiSystem::Focus(m_pEdit.get());
    }
    void TearDown() override
    {
        // The focus is dropped before the edit is destroyed, so the UI system is not left pointing
        // at it. The child then goes before its parent.
        GUiSystem::Focus(nullptr);
        m_pEdit.reset();
        m_pParent.reset();
        UiFixture::TearDown();
    }
    // One character or key through the UI system, the posted events delivered after it.
    static void Char(int c) { GUiSystem::OnChar(static_cast<int>(static_cast<int16_t>(static_cast<signed char>(c)))); }
    // Sends single bytes, so a double-byte character arrives as two separate calls.
    static void Type(const std::string& s)
    {
        for (char c : s)
            Char(c);
    }
    // Goes straight to the edit. 1 means that it took the key, 0 that it left it to others.
    int Key(int iVk) { return m_pEdit->OnEvent(m_pEdit.get(), GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, iVk)); }
    int CharResult(int c) { return m_pEdit->OnEvent(m_pEdit.get(), GUiEvent(GUIEVENT_CHAR, 0, 0, c)); }
    std::string Text() const { return m_pEdit->Text().c_str(); }

    RecordingHandler m_Parent;
    std::unique_ptr<GUiView> m_pParent;
    std::unique_ptr<GUiEdit> m_pEdit;
};
} // namespace

// In the pending case "ab" plus a two-byte character needs 4 bytes against a limit of 3, so the
// lead byte is held and the text stays "ab". In the limit case the confirmation comes once, when
// "ab" reaches 2 bytes; the 'c' after it neither enters nor confirms again.
TEST_F(GUiEditTest, TypingScripts)
{
    const uint32_t C = GUIEVENT_EDIT_CONFIRMED, E = GUIEVENT_EDIT_EMPTIED;
    struct Case
    {
        const char* pName;
        int iMax;
        BOOL bNumbers;
        std::vector<int> chars;
        std::string sText;
        // A byte offset: 'a' plus one double-byte character puts the caret at 3.
        int iCaret;
        // A lead byte that is held back and not yet part of the text.
        std::string sPending;
        std::vector<uint32_t> events;
    } const aCases[] = {
        {"plain", 256, FALSE, {'a', 'b', 'c'}, "abc", 3, "", {}},
        {"a lead byte with one byte of room stays pending", 3, FALSE, {'a', 'b', 0xA4, 0x40}, "ab", 2, "\xA4", {}},
        {"a double-byte character goes in whole", 4, FALSE, {'a', 0xA4, 0x40}, "a\xA4\x40", 3, "", {}},
        {"filling to the limit confirms", 2, FALSE, {'a', 'b', 'c'}, "ab", 2, "", {C}},
        {"Backspace after a double-byte character removes both", 256, FALSE, {0xA4, 0x40, 8}, "", 0, "", {E}},
        {"Backspace after a single byte", 256, FALSE, {'x', 'y', 8}, "x", 1, "", {}},
        {"Enter confirms and leaves the text", 256, FALSE, {'a', 13}, "a", 1, "", {C}},
        {"numbers only swallows letters, not Backspace or Enter", 256, TRUE, {'1', 'a', '2', 8, 13}, "1", 1, "", {C}},
        {"other control bytes are not text", 256, FALSE, {'a', 3, 1, 0x1F, 'b'}, "ab", 2, "", {}},
    };
    for (const Case& c : aCases)
    {
        m_pEdit->Text(GUtString());
        m_pEdit->MaxStringByte(c.iMax);
        m_pEdit->TypeNumberOnly(c.bNumbers);
        // Cleared after the setters, so that only events from the typed characters are compared.
        m_Parent.events.clear();
        for (int ch : c.chars)
            Char(ch);
        EXPECT_EQ(Text(), c.sText) << c.pName;
        EXPECT_EQ(m_pEdit->GetIndicatorPos(), c.iCaret) << c.pName;
        EXPECT_EQ(std::string(m_pEdit->PendingBytes().c_str()), c.sPending) << c.pName;
        EXPECT_EQ(m_Parent.events, c.events) << c.pName;
        // Clear what is pending for the next case.
        m_pEdit->MaxStringByte(256);
        // The limit was raised first because the held lead byte and this one need two bytes of
        // room.
        Char('z');
    }
}

TEST_F(GUiEditTest, TabAndEscapeAreNotTakenAndBackspaceAtTheStartGoesToTheParent)
{
    EXPECT_EQ(CharResult(9), 0);
    EXPECT_EQ(CharResult(27), 0);
    m_pEdit->Text("ab");
    m_pEdit->SetIndicatorPos(0);
    // The parent's handler answers 0: the edit returns what the parent said.
    EXPECT_EQ(CharResult(8), 0);
    EXPECT_EQ(Text(), "ab");
    GUiSystem::Focus(nullptr);
    EXPECT_EQ(CharResult('a'), 0) << "without the focus nothing is taken";
}

TEST_F(GUiEditTest, IllegalBytesAreReplacedOnlyWhereBothStringsHaveAnEntry)
{
    // Entries pair up by index: 'a' at 0 becomes 'X', while 'b' at 1 has no partner in the
    // one-byte replacement and stays.
    m_pEdit->IllegalString("ab");
    m_pEdit->ReplaceString("X");
    Type("abc");
    EXPECT_EQ(Text(), "Xbc");
    m_pEdit->Text(GUtString());
    // Entry 0 turns the typed 'a' into 'b', then entry 1 turns that 'b' back into 'a'.
    m_pEdit->IllegalString("ab");
    m_pEdit->ReplaceString("ba");
    Type("a");
    // A later entry replaces the result of an earlier one.
    EXPECT_EQ(Text(), "a");
}

TEST_F(GUiEditTest, RightPastTheShownPartScrollsTenClampedAndLeftScrollsBack)
{
    m_pEdit->Text("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(m_pEdit->FirstShownByte(), 30 - 11);
    EXPECT_EQ(Key(0x24), 1);
    EXPECT_EQ(m_pEdit->FirstShownByte(), 0);
    // Eleven steps take the caret to byte 11, just behind the last of the 11 shown bytes, without
    // scrolling. The twelfth step goes beyond and moves the window by 10.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Key(0x27), 1);
    EXPECT_EQ(m_pEdit->FirstShownByte(), 0);
    EXPECT_EQ(Key(0x27), 1);
    EXPECT_EQ(m_pEdit->GetIndicatorPos(), 12);
    EXPECT_EQ(m_pEdit->FirstShownByte(), 10);
    EXPECT_EQ(Key(0x25), 1);
    EXPECT_EQ(Key(0x25), 1);
    // The caret reached the first shown byte: the window goes back 10.
    EXPECT_EQ(m_pEdit->GetIndicatorPos(), 10);
    EXPECT_EQ(m_pEdit->FirstShownByte(), 0);
    EXPECT_EQ(Key(0x25), 1);
    EXPECT_EQ(m_pEdit->GetIndicatorPos(), 9);

    // With 15 bytes a full step of 10 would run past the last useful start, 15 - 11 = 4, so the
    // window stops there.
    m_pEdit->Text("abcdefghijklmno");
    Key(0x24);
    for (int i = 0; i < 12; ++i)
        Key(0x27);
    EXPECT_EQ(m_pEdit->FirstShownByte(), 15 - 11) << "the last window ends at the text end";
    Key(0x23);
    EXPECT_EQ(Key(0x27), 0) << "at the end Right is not taken";
    Key(0x24);
    EXPECT_EQ(Key(0x25), 0) << "at the first shown byte 0 Left is not taken";
}

TEST_F(GUiEditTest, HomeEndAndDeleteWithCtrlOrAltAreNotTaken)
{
    m_pEdit->Text("abc");
    m_pEdit->SetIndicatorPos(1);
    for (int iModifier : {0x11, 0x12})
    {
        // Holds Ctrl or Alt down in the driver. It is released at the end of the pass so that the
        // second modifier is tested alone and the later keys without any.
        m_Driver.m_abKeys[iModifier] = true;
        EXPECT_EQ(Key(0x24), 0);
        EXPECT_EQ(Key(0x23), 0);
        EXPECT_EQ(Key(0x2E), 0);
        m_Driver.m_abKeys[iModifier] = false;
    }
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(Key(0x2E), 1);
    EXPECT_EQ(Text(), "ac");
    EXPECT_EQ(m_pEdit->GetIndicatorPos(), 1);
    EXPECT_EQ(Key(0x23), 1);
    EXPECT_EQ(m_pEdit->GetIndicatorPos(), 2);
    EXPECT_EQ(Key(0x2E), 1) << "at the end Delete is taken and does nothing";
    // A letter's key-down is not taken, since text comes in through the character event.
    EXPECT_EQ(Key(0x41), 0);
}

TEST_F(GUiEditTest, MaxStringByteCutsAtAWholeCharacterAndNeverBelowZero)
{
    m_pEdit->Text("a\xA4\x40" "b");
    m_pEdit->MaxStringByte(2);
    // A cut at 2 bytes would split the double-byte character at bytes 1 and 2, so it goes whole
    // and only "a" is left.
    EXPECT_EQ(Text(), "a");
    EXPECT_LE(m_pEdit->GetIndicatorPos(), 1);
    m_pEdit->MaxStringByte(-5);
    EXPECT_EQ(m_pEdit->MaxStringByte(), 0);
    EXPECT_EQ(Text(), "");
}

TEST_F(GUiEditTest, ClearOnFirstCharReplacesTheTextOncePerFocus)
{
    m_pEdit->ClearTextWhenFirstChar(TRUE);
    m_pEdit->Text("old");
    // Losing and regaining the focus arms the clearing again after Text() has set "old". The 'x'
    // then replaces the text and the 'y' is appended.
    GUiSystem::Focus(nullptr);
    GUiSystem::Focus(m_pEdit.get());
    Type("xy");
    EXPECT_EQ(Text(), "xy");
}

TEST_F(GUiEditTest, AClickPlacesTheCaretAndTheCaretSitsOnTheTextLine)
{
    m_pEdit->Text("abcdef");
    GUiSystem::Focus(nullptr);
    // The edit is at 10 in a parent at 0: 21 pixels into the text covers "ab".
    EXPECT_EQ(m_pEdit->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP, 10 + 21, 25)), 1);
    EXPECT_TRUE(m_pEdit->IsOnFocus());
    EXPECT_EQ(m_pEdit->GetIndicatorPos(), 2);
    ASSERT_NE(m_pEdit->Indicator(), nullptr);
    // Two characters of 9 pixels each. The click at 21 pixels is past the second and before the
    // third, which ends at 27.
    EXPECT_EQ(m_pEdit->Indicator()->LX(), 18);
    EXPECT_EQ(m_pEdit->Indicator()->LY(), m_pEdit->TextEndPoint().Y() - 16);
    EXPECT_TRUE(m_pEdit->Indicator()->IsVisible());
    EXPECT_TRUE(m_pEdit->Indicator()->IsEnable());
    GUiSystem::Focus(nullptr);
    EXPECT_FALSE(m_pEdit->Indicator()->IsEnable());
}

TEST_F(GUiEditTest, WithoutAutoScrollAnInsertionWiderThanTheViewIsRefused)
{
    m_pEdit->SetAutoScroll(FALSE);
    Type("abcdefghijklmno");
    // Eleven characters take 99 of the 100 pixels. A twelfth would need 108, so it and the ones
    // after it are refused.
    EXPECT_EQ(Text(), "abcdefghijk");
}

TEST_F(GUiEditTest, HidingTheFocusedEditDropsTheFocus)
{
    // The focus has to go with visibility, or keys would still reach a control that can't be seen.
    m_pEdit->Visible(FALSE, TRUE);
    EXPECT_EQ(GUiSystem::Focus(), nullptr);
}
