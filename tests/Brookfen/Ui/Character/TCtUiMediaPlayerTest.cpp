// The tutorial video window: its place, one media object at a time, names that never reach the engine,
// a file that does not open, the keys, and ESC.
#include "Brookfen/Ui/Character/TCtUiMediaPlayer.h"

#include "Brookfen/Client/TCtMain.h"
#include "KLib/UI/GUiTouch.h"
#include "Platform/PfNullMedia.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnMedia.h"
#include "support/CharacterScreenFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
class MediaPlayerTest : public qmtest::CharacterScreenTest
{
  protected:
    void SetUp() override
    {
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
        CharacterScreenTest::SetUp();
        // One byte is enough, as the file only has to exist and is never decoded.
        m_Folder.Write("data/Avi/intro.avi", "x");
        m_Folder.Write("data/Avi/second.avi", "x");
        m_pPlayer = Screen<TCtUiMediaPlayer>(TCTGAMEUISYSTEM_MEDIAPLAYER);
        ASSERT_NE(nullptr, m_pPlayer);
    }
    void TearDown() override
    {
        CharacterScreenTest::TearDown();
        // Comes after the base TearDown, so calls made while the screens are destroyed still go to
        // this test's script and not to the next one.
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
    }
    int Count(const char* pCall) const
    {
        const auto& calls = Pf::NullMediaScriptOf()->calls;
        // rfind with position 0 tests for a prefix, so an entry counts whatever follows the call's
        // name.
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [pCall](const std::string& s) { return s.rfind(pCall, 0) == 0; }));
    }
    int Opened() const { return Count("RenderFile"); }
    // Media objects open in the engine.
    int Live() const { return Count("RenderFile") - Count("Release"); }
    int Refusals() const
    {
        // Built through the same string lookup with a fallback text, so the count holds whether or
        // not string 91 is loaded.
        const std::string s91 =
            std::string("0 ") + GameString(91, "Can't play teach file, please reinstall game again").c_str();
        return static_cast<int>(std::count(m_pUi->m_Messages.begin(), m_pUi->m_Messages.end(), s91));
    }

    TempFolder m_Folder{true};
    TCtUiMediaPlayer* m_pPlayer = nullptr;
};
} // namespace

TEST_F(MediaPlayerTest, TheWindowSitsInTheMiddleAndStartsHidden)
{
    EXPECT_EQ(392, m_pPlayer->LX());
    EXPECT_EQ(264, m_pPlayer->LY());
    EXPECT_EQ(240, m_pPlayer->Width());
    EXPECT_FALSE(m_pPlayer->IsVisible());
    // The media object has to be closed along with the window; the tests do this with button 3.
    EXPECT_FALSE(m_pPlayer->CanBeCloseByESC());
}

TEST_F(MediaPlayerTest, ASecondVideoClosesTheFirstSoOneMediaObjectIsOpen)
{
    m_pPlayer->PlayMedia("intro.avi");
    ASSERT_NE(nullptr, m_pPlayer->GetMedia());
    EXPECT_EQ(1, Live());
    EXPECT_EQ(static_cast<uint32_t>(MEDIA_STATE_RUNNING), m_pPlayer->GetMedia()->GetState());
    EXPECT_TRUE(m_pPlayer->IsVisible());
    m_pPlayer->PlayMedia("second.avi");
    ASSERT_NE(nullptr, m_pPlayer->GetMedia());
    EXPECT_NE(nullptr, KxFindMedia(m_pPlayer->GetMedia()->GetObjectID()));
    // Two files opened and one still live means the first object was released before or during the
    // second PlayMedia.
    EXPECT_EQ(2, Opened());
    EXPECT_EQ(1, Live());
    EXPECT_EQ(0, Refusals());

    // Closing closes the media object.
    const uint32_t uSecond = m_pPlayer->GetMedia()->GetObjectID();
    // The id had to be saved before this click, because GetMedia gives null afterwards and the
    // engine could not be asked about the object.
    EXPECT_EQ(1, Click(*m_pPlayer, m_pPlayer->GetButton(3)));
    EXPECT_EQ(nullptr, KxFindMedia(uSecond));
    EXPECT_EQ(0, Live());
    EXPECT_EQ(nullptr, m_pPlayer->GetMedia());
    EXPECT_FALSE(m_pPlayer->IsVisible());
}

TEST_F(MediaPlayerTest, NamesThatLeaveTheVideoFolderNeverReachTheEngine)
{
    // Path separators of both kinds, a drive prefix, the parent folder and an empty name. Each is
    // refused before any open call, with one message.
    for (const char* p : {"..\\x.avi", "a/b.avi", "C:x", "..", ""})
    {
        SCOPED_TRACE(p);
        // Clearing makes the refusal count apply to this name alone, while the count of opened
        // files runs over the whole loop.
        m_pUi->m_Messages.clear();
        m_pPlayer->PlayMedia(p);
        EXPECT_EQ(0, Opened());
        EXPECT_EQ(1, Refusals());
        EXPECT_EQ(nullptr, m_pPlayer->GetMedia());
    }
}

TEST_F(MediaPlayerTest, AFileThatDoesNotOpenLeavesTheKeysWithNothingToDo)
{
    m_pPlayer->PlayMedia("missing.avi");
    EXPECT_EQ(1, Refusals());
    // The window opens even though there is no video, so its keys can be pressed with no media
    // object behind them. They must count as handled and do nothing.
    EXPECT_TRUE(m_pPlayer->IsVisible());
    EXPECT_EQ(nullptr, m_pPlayer->GetMedia());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1, Click(*m_pPlayer, m_pPlayer->GetButton(i)));
    EXPECT_TRUE(m_pPlayer->IsVisible());
}

TEST_F(MediaPlayerTest, PauseStopAndPlayActOnTheOpenVideo)
{
    m_pPlayer->PlayMedia("intro.avi");
    ASSERT_NE(nullptr, m_pPlayer->GetMedia());
    Click(*m_pPlayer, m_pPlayer->GetButton(1));
    EXPECT_EQ(static_cast<uint32_t>(MEDIA_STATE_PAUSED), m_pPlayer->GetMedia()->GetState());
    Click(*m_pPlayer, m_pPlayer->GetButton(2));
    EXPECT_EQ(static_cast<uint32_t>(MEDIA_STATE_STOPPED), m_pPlayer->GetMedia()->GetState());
    // Play has to start a stopped video again on the same media object, not only resume a paused
    // one.
    Click(*m_pPlayer, m_pPlayer->GetButton(0));
    EXPECT_EQ(static_cast<uint32_t>(MEDIA_STATE_RUNNING), m_pPlayer->GetMedia()->GetState());
}
