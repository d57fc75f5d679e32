/*
 * Checks a message box that types its text over time, obeys style tags, stops at full pages and
 * moves on when clicked or keyed. Time comes from the fixture's clock: a test advances it and
 * ticks, then reads the box's counters, its font or the pixels of its text sprite. Sounds go to a
 * device that counts plays by name. The expected positions rest on one fixed-width font, which
 * Make gives to the box before Create.
 */
#include "KLib/UI/GUiMessageBox.h"

#include "KLib/UI/GUiSystem.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{
// Stands in for the audio device. Load ties an id to a name and Play counts under that name, so a
// test can ask for a sound by the name it gave the box. A null name is kept as the empty string.
class CountingAudio : public GUiAudioDevice
{
  public:
    uint32_t CreateAudio() override { return uNext++; }
    void DeleteAudio(uint32_t) override {}
    void Load(uint32_t u, const char* p) override { m_Names[u] = p ? p : ""; }
    BOOL IsPlaying(uint32_t) override { return FALSE; }
    void Stop(uint32_t) override {}
    void Play(uint32_t u, int) override { ++m_Plays[m_Names[u]]; }
    uint32_t uNext = 7;
    std::map<uint32_t, std::string> m_Names;
    std::map<std::string, int> m_Plays;
};

// Under the fixed-width rule at 16 x 16 a single-byte character advances 9 pixels and draws a box 7 wide
// and 16 high that ends on the pen's line.
GUiFont Plain()
{
    return GUiFont("", 16, 16, 0, 0, GUiColor(200, 200, 200), GUiColor_White, FALSE, FALSE);
}

class GUiMessageBoxTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GUiAudio::SetDevice(&m_Audio);
        m_pParent = std::make_unique<GUiView>(0, 0, 640, 480);
        ASSERT_TRUE(m_pParent->Create());
    }
    void TearDown() override
    {
        // The box and its parent go while the device is still installed. The device is a member of
        // the fixture, so the global pointer to it must be cleared before the fixture is
        // destroyed.
        m_pBox.reset();
        m_pParent.reset();
        GUiAudio::SetDevice(nullptr);
        UiFixture::TearDown();
    }
    // 60 x 40: six characters on the first line and four on the second fill a page beside the button.
    GUiMessageBox& Make(int iWidth = 60, int iHeight = 40)
    {
        // A second call in the same test replaces the box, and references to the earlier one are
        // no longer valid.
        m_pBox = std::make_unique<GUiMessageBox>(10, 10, iWidth, iHeight, m_pParent.get());
        m_pBox->Font(Plain());
        EXPECT_TRUE(m_pBox->Create());
        return *m_pBox;
    }
    uint32_t Pixel(int x, int y)
    {
        LFnSprite text;
        text.SetObjectID(m_pBox->TextSprite());
        int iW = 0, iH = 0, iPitch = 0;
        // The pitch is in bytes, so the row offset is added before the cast to 32-bit pixels. The
        // mask drops the top byte, and since 0xDEADBEEF has that byte set, a failed lock or a
        // position outside the image cannot match a colour.
        auto* p = static_cast<uint8_t*>(text.LockImage(0, &iW, &iH, &iPitch, nullptr));
        uint32_t u = 0xDEADBEEFu;
        if (p && x >= 0 && y >= 0 && x < iW && y < iH)
            u = reinterpret_cast<uint32_t*>(p + y * iPitch)[x] & 0xFFFFFFu;
        text.UnlockImage(0);
        return u;
    }
    void After(double dSeconds)
    {
        // The clock moves before the tick, so the tick sees the elapsed time. With 0.0 it is a
        // plain tick, enough for text that does not wait for the clock.
        m_Clock.Advance(dSeconds);
        Tick();
    }

    CountingAudio m_Audio;
    std::unique_ptr<GUiView> m_pParent;
    std::unique_ptr<GUiMessageBox> m_pBox;
};
} // namespace

TEST_F(GUiMessageBoxTest, ConstructionLayersTheBoxAndToleratesAMissingButtonImage)
{
    GUiMessageBox& box = Make();
    EXPECT_EQ(0x2000010u, box.ClassID());
    EXPECT_EQ(nullptr, box.Clone());
    EXPECT_EQ(LAYER_MSGBOX, box.Layer());
    EXPECT_TRUE(box.IsMovable());
    EXPECT_TRUE(box.IsEnable());
    EXPECT_FLOAT_EQ(5.5f, box.CPS());
    ASSERT_NE(nullptr, box.PageButton());
    // The button's corner sets the page size: the first line holds 60 / 9 = 6 characters, and the
    // second, level with the button, 36 / 9 = 4.
    EXPECT_EQ(GUiPoint(36, 16), box.PageButton()->Rect().TopLeft());
    EXPECT_TRUE(box.PageButton()->IsCreated()) << "no \"but001\" image is needed";
    EXPECT_FALSE(box.PageButton()->IsVisible());
    ASSERT_NE(0u, box.TextSprite());
    LFnSprite text;
    text.SetObjectID(box.TextSprite());
    int iX = 0, iY = 0, iDepth = 0;
    text.GetHotSpot(&iX, &iY, &iDepth);
    EXPECT_EQ(box.GetLayer() + 1, iDepth) << "the text lies one layer above the box";
    EXPECT_EQ(box.ResID(), text.GetParent());
    // Changing the box's layer has to move the text sprite too, or the text would not stay one
    // above the box.
    box.Layer(4);
    text.GetHotSpot(&iX, &iY, &iDepth);
    EXPECT_EQ(box.GetLayer() + 1, iDepth);
    box.Visible(FALSE, TRUE);
    EXPECT_EQ(0, text.GetVisible());
    GUiSystem::Font(Plain());
    EXPECT_EQ(9, GUiSystem::StringWidth("x")) << "the rule the geometry here relies on";
}

TEST_F(GUiMessageBoxTest, TypingFollowsTheClockAtTheSetSpeed)
{
    GUiMessageBox& box = Make(200, 100);
    box.ShowMessage("abcdefghijklmnop");
    EXPECT_EQ(16, box.CharacterTotal());
    EXPECT_EQ(0, box.TypedOnPage()) << "nothing at once";
    After(1.0);
    EXPECT_EQ(5, box.TypedOnPage()) << "5.5 characters a second, rounded down";
    EXPECT_EQ(5, box.CharactersRead());
    After(1.0);
    // Two seconds give 5.5 * 2 = 11. Rounding down at each tick would give 5 + 5 = 10, so the
    // fraction left over from the first second is kept.
    EXPECT_EQ(11, box.TypedOnPage());
    box.CPS(100.0f);
    After(1.0);
    EXPECT_EQ(16, box.TypedOnPage());
    EXPECT_TRUE(box.IsEndOfMsg()) << "the tick read past the last character";
    EXPECT_FALSE(box.Skip()) << "nothing to advance at the end";
}

TEST_F(GUiMessageBoxTest, TagsColourTheLettersAfterThem)
{
    GUiMessageBox& box = Make(200, 100);
    box.ShowMessage("<COLOR=255,0,0>ab<DEFAULT>c", TRUE);
    // Tags are not characters: only a, b and c count.
    EXPECT_EQ(3, box.CharacterTotal());
    After(0.0);
    EXPECT_EQ(3, box.TypedOnPage());
    // Letters at x 0, 9 and 18, rows 0 to 15.
    EXPECT_EQ(0xFF0000u, Pixel(3, 8));
    EXPECT_EQ(0xFF0000u, Pixel(12, 8));
    // The boxes are 7 wide, so the letter a covers x 0 to 6 and c covers 18 to 24. The point (7,
    // 16) is where a shadow of a would show, while (25, 8) and (21, 16) lie just outside c, where
    // only its shadow reaches.
    EXPECT_EQ(0u, Pixel(7, 16)) << "no shadow before DEFAULT";
    EXPECT_EQ(0xFFFFFFu, Pixel(21, 8));
    EXPECT_EQ(0x101010u, Pixel(25, 8)) << "the shadow one to the right";
    EXPECT_EQ(0x101010u, Pixel(21, 16)) << "and one to the right and down";
    EXPECT_EQ(GUiColor_White, box.Font().Color()) << "the style lasts";
    EXPECT_TRUE(box.Font().Shadow());
}

TEST_F(GUiMessageBoxTest, TagFormsAndAnUnclosedTag)
{
    struct Case
    {
        const char* pText;
        int iTotal;
        GUiColor color;
        BOOL bBold, bShadow;
    } cases[] = {
        {"<  color  = 1, 2 ,3xyz>a", 1, GUiColor(1, 2, 3), FALSE, FALSE},
        {"<COLOR 9,9,9>a", 1, GUiColor(200, 200, 200), FALSE, FALSE},
        {"<bold><Shadow>ab", 2, GUiColor(200, 200, 200), TRUE, TRUE},
        {"<BOLD><SHADOW><NORMAL>a", 1, GUiColor(200, 200, 200), FALSE, FALSE},
        {"<unknown>a<>b", 2, GUiColor(200, 200, 200), FALSE, FALSE},
        {"ab<COLOR=255,0,0 cd", 2, GUiColor(255, 0, 0), FALSE, FALSE},
        {"\x82\xA0x", 2, GUiColor(200, 200, 200), FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        // A style outlasts its message, so each case gets a fresh box with the plain font.
        GUiMessageBox& box = Make(200, 100);
        box.ShowMessage(c.pText, TRUE);
        After(0.0);
        EXPECT_EQ(c.iTotal, box.CharacterTotal()) << c.pText;
        EXPECT_EQ(c.iTotal, box.TypedOnPage()) << c.pText;
        EXPECT_EQ(c.color, box.Font().Color()) << c.pText;
        EXPECT_EQ(c.bBold, box.Font().Bold()) << c.pText;
        EXPECT_EQ(c.bShadow, box.Font().Shadow()) << c.pText;
        After(0.0);
        EXPECT_TRUE(box.IsEndOfMsg()) << c.pText;
    }
    EXPECT_EQ(GUiPoint(17 + 9, 16), m_pBox->Pen()) << "a double-byte character is one, 17 wide";
}

TEST_F(GUiMessageBoxTest, FullPagesWaitForTheButtonUnlessTheMessageEndsThere)
{
    GUiMessageBox& box = Make();
    box.PageSound("page");
    box.TypeSound("type");
    // With TRUE the first page fills at the next tick without waiting for the clock. Thirteen
    // characters make a page of 10 and a page of 3, and the typing sound plays once for each
    // character.
    box.ShowMessage("0123456789abc", TRUE);
    After(0.0);
    EXPECT_EQ(10, box.TypedOnPage());
    EXPECT_TRUE(box.IsPageFull());
    EXPECT_TRUE(box.PageButton()->IsVisible());
    EXPECT_EQ(10, m_Audio.m_Plays["type"]);
    After(5.0);
    EXPECT_EQ(10, box.CharactersRead()) << "a full page waits";

    EXPECT_TRUE(box.Skip());
    EXPECT_EQ(1, m_Audio.m_Plays["page"]);
    EXPECT_EQ(0, box.TypedOnPage()) << "the next page starts";
    EXPECT_FALSE(box.PageButton()->IsVisible());
    // The second page goes back to the set speed: 5.5 * 0.4 = 2.2, so two characters. The five
    // seconds spent waiting are not credited, or all three would be there.
    After(0.4);
    EXPECT_EQ(2, box.TypedOnPage());
    EXPECT_TRUE(box.Skip()) << "in the middle of a page the rest comes at the next tick";
    Tick();
    EXPECT_EQ(3, box.TypedOnPage());
    EXPECT_TRUE(box.IsEndOfMsg());

    // Exactly one page of text: the page counts as full, but with nothing to follow it the button
    // stays hidden.
    box.ShowMessage("0123456789", TRUE);
    After(0.0);
    EXPECT_TRUE(box.IsPageFull());
    EXPECT_FALSE(box.PageButton()->IsVisible()) << "the message ends on the full page";
}

TEST_F(GUiMessageBoxTest, ClicksKeysAndThePageButtonAdvance)
{
    GUiMessageBox& box = Make();
    box.ShowMessage("0123456789abc", TRUE);
    After(0.0);
    // The events are handed straight to the shared handler that the box uses, without going
    // through GUiSystem. A result of 1 means the event advanced the box.
    GUiMsgBoxEventHandler& h = GUiMsgBoxEventHandler::Shared();
    EXPECT_EQ(&h, box.EventHandler());
    EXPECT_EQ(1, h.OnEvent(&box, GUiEvent(GUIEVENT_TOUCH_DOWN, 0, 0, 0, 0, box.PageButton(), &box)));
    EXPECT_EQ(0, box.TypedOnPage());
    Tick();
    EXPECT_EQ(0, box.TypedOnPage()) << "the next page types at the set speed";
    // Key 13, Enter, arrives in the middle of the second page, so it asks for the rest of that
    // page and the next tick types all three characters.
    EXPECT_EQ(1, h.OnEvent(&box, GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, 13)));
    Tick();
    EXPECT_EQ(3, box.TypedOnPage());
    After(0.0);
    EXPECT_EQ(0, h.OnEvent(&box, GUiEvent(GUIEVENT_L_MOUSE_DOWN, 20, 20))) << "the end takes no advance";
}
