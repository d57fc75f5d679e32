// The avatars' host inside a game stage: named screen operations reach the screens' methods, and a name
// no screen takes yet is logged once.
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "support/StageFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps the reload flag of each load instead of filling the bar, so the test sees that the call
// arrived and with what.
class RecordingShortcut : public TCtUiShortcut
{
  public:
    explicit RecordingShortcut(GUiView* pParent)
        : TCtUiShortcut(0, 0, 434, 48, GUtString("uim06000"), GUiColor(255, 0, 255), TRUE, TRUE, pParent)
    {
    }
    void LoadShortcuts(int bReload) override { m_vLoads.push_back(bReload); }
    std::vector<int> m_vLoads;
};

class RecordingFighting : public TCtUiFighting
{
  public:
    explicit RecordingFighting(GUiView* pParent)
        : TCtUiFighting(0, 0, 0, 0, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, pParent)
    {
    }
    void ShowCastBar(int iShow, float fSeconds, int iKind) override
    {
        m_vBars.push_back(std::to_string(iShow) + " " + std::to_string((int)fSeconds) + " " + std::to_string(iKind));
    }
    std::vector<std::string> m_vBars;
};

class PlayerHostTest : public testing::Test
{
  protected:
    // Fills the empty slots below iID with plain screens so that the next one lands on iID.
    template <class T> T* Place(int iID)
    {
        // Adding a screen takes the lowest free slot, so the loop puts fillers in until iID is
        // that slot. The check after the last Add fails if iID was already taken.
        while (true)
        {
            int iFree = 0;
            while (iFree < iID && m_Ui.Get(iFree))
                ++iFree;
            if (iFree == iID)
                break;
            m_Ui.Add(new RecordingFighting(&m_Ui));
        }
        T* p = new T(&m_Ui);
        EXPECT_EQ(1, m_Ui.Add(p));
        EXPECT_EQ(p, m_Ui.Get(iID));
        return p;
    }

    // The stage is built over this UI system, so the system must be declared first and outlive it.
    TCtGameUiSystem m_Ui{nullptr, 800, 600};
    qmtest::StageOverUi m_Stage{m_Ui};
};
} // namespace

TEST_F(PlayerHostTest, TheShortcutBarAndTheCastBarAreReachedThroughTheirScreens)
{
    // The shortcut bar has the lower id and must be placed first. Placing the fighting screen
    // first would put a filler in the bar's slot.
    RecordingShortcut* pBar = Place<RecordingShortcut>(TCTGAMEUISYSTEM_SHORTCUT);
    RecordingFighting* pHud = Place<RecordingFighting>(TCTGAMEUISYSTEM_FIGHTING);
    TCtPlayerHost& host = TCtPlayerHost::Get();
    ASSERT_EQ(pBar, host.ShortcutBar());
    host.ShortcutBar()->LoadShortcuts(1);
    // Hiding is the cast bar's show call with 0 for the flag, the seconds and the kind, hence the
    // record 0 0 0.
    host.HideCastBar();
    EXPECT_EQ(std::vector<int>{1}, pBar->m_vLoads);
    EXPECT_EQ(std::vector<std::string>{"0 0 0"}, pHud->m_vBars);
}

namespace
{
class RecordingAudio : public TCtAudioCenter
{
  public:
    void Play3DSound(int iSound, const float* pfPos) override
    {
        // Notes the sound and the x coordinate cut to a whole number, enough to tell that the
        // player's position was passed on.
        m_vSounds.push_back(std::to_string(iSound) + " " + std::to_string(static_cast<int>(pfPos[0])));
    }
    std::vector<std::string> m_vSounds;
};
} // namespace

TEST(PlayerHostSound, APlayersSoundPlaysAtItsPositionThroughTheAudioCentre)
{
    RecordingAudio audio;
    TCtAudioCenter* pSaved = g_pAudioCenter;
    // The audio centre is a global, so the old one is put back before the recorder goes out of
    // scope; otherwise later tests would reach a dead object.
    g_pAudioCenter = &audio;
    const float afPos[] = {12.0f, 0.0f, 0.0f};
    TCtPlayerHost::Get().PlaySoundAt(11, afPos);
    g_pAudioCenter = pSaved;
    EXPECT_EQ(std::vector<std::string>{"11 12"}, audio.m_vSounds);
}
