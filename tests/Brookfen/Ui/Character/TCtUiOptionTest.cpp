// The options screen over the real audio centre (its music on the null media, the effect and 3D volumes in
// the audio nodes): volume steps in tenths, typed volumes, Save against Cancel, the resolution type and the
// beginner-tip switch.
#include "Brookfen/Ui/Character/TCtUiOption.h"

#include "Brookfen/Stage/TCtAudioCenter.h"
#include "KLib/3D/G3DDfAudioNode.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiTouch.h"
#include "Platform/PfNullMedia.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/world/LFnGameWorld.h"
#include "support/SystemScreenFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// Drives a live options window through its buttons and edits, and checks each change where it
// lands: in the stage's common data, in the audio nodes or the audio centre, and in the call list
// of the null media. SetUp builds from the bottom up: media script, UI, volumes, music table,
// centre, window. The window is made last because it takes its opening texts from the volumes.
// Click and Confirm stand for the player's input, Shown and VolumesPut read the outcome back.
class OptionTest : public qmtest::SystemScreenTest
{
  protected:
    void SetUp() override
    {
        // The script is shared by the whole process, so a fresh one goes in before the base
        // set-up; otherwise calls recorded by an earlier test would be counted here.
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
        SystemScreenTest::SetUp();
        TCtCommonData& d = m_pStage->Data();
        // Three different volumes, so that a mix-up of channels shows: they must read 10, 5 and 3
        // in the edits.
        d.m_fBGMVolume = 1.0f;
        d.m_fSEVolume = 0.5f;
        d.m_fEnviVolume = 0.3f;
        for (int i = 0; i < 3; ++i)
            d.m_iaDisplaySwitch[i] = 1;
        m_Folder.Write("music/town.mp3", "x");
        // Entry 3 names the file written just above, and SetMP3(3) below picks it. The table is
        // later loaded by its path without the .tab ending.
        m_Folder.Write("mp3list.tab", qmtest::TabTable(0, {1, 2}, {"3", "town.mp3"}));
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        world.SetAudioPath((m_Folder / "music").c_str());
        m_pCentre = std::make_unique<TCtAudioCenter>();
        g_pAudioCenter = m_pCentre.get();
        // A failed ASSERT leaves SetUp and gtest then skips the test body but still runs TearDown,
        // which copes with a window that was not made yet.
        ASSERT_TRUE(m_pCentre->_LoadMP3Table((m_Folder / "mp3list").c_str(), 0));
        m_pCentre->SetMP3(3);
        m_pCentre->SwitchMP3(TRUE);
        ASSERT_NE(nullptr, TCtAudioCenter::CurrentMedia());
        m_pOption = std::make_unique<TCtUiOption>(10, 10, FALSE, m_pUi.get());
    }
    void TearDown() override
    {
        // The window was given a pointer to the UI, so it has to go before the base tears the UI
        // down. Left to the member destructors, it would go after that.
        m_pOption.reset();
        m_pCentre.reset();
        g_pAudioCenter = nullptr;
        // The table is reached through a static accessor and outlives the centre, so its rows have
        // to be emptied by hand.
        TCtAudioCenter::MP3Table().CleanUp();
        SystemScreenTest::TearDown();
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
    }
    int Click(GUiObject* p) { return m_pOption->OnLClick(p); }
    std::string Shown(TCtUiOption::Channel c) const { return m_pOption->GetEdit(c)->Text().c_str(); }
    // Counts the recorded calls whose text begins with PutVolume; rfind with position 0 can match
    // at the very start only. The total runs from SetUp on, so a caller compares it before and
    // after a click.
    static int VolumesPut()
    {
        const auto& v = Pf::NullMediaScriptOf()->calls;
        return static_cast<int>(std::count_if(
            v.begin(), v.end(), [](const std::string& s) { return s.rfind("PutVolume", 0) == 0; }));
    }
    // Setting the text alone changes no volume; the confirmed event, sent with the edit as its
    // source, is what Enter produces.
    void Confirm(TCtUiOption::Channel c, const char* pText)
    {
        m_pOption->GetEdit(c)->Text(GUtString(pText));
        m_pOption->OnEvent(m_pOption->GetEdit(c), GUiEvent(GUIEVENT_EDIT_CONFIRMED, 0, 0, 0, 0,
                                                           m_pOption->GetEdit(c), m_pOption.get()));
    }
    TCtCommonData& Data() { return m_pStage->Data(); }

    TempFolder m_Folder{true};
    std::unique_ptr<TCtAudioCenter> m_pCentre;
    std::unique_ptr<TCtUiOption> m_pOption;
};
} // namespace

TEST_F(OptionTest, TheWindowStartsHiddenWithTheVolumesInTenths)
{
    EXPECT_FALSE(m_pOption->IsVisible());
    EXPECT_EQ(254, m_pOption->Width());
    EXPECT_TRUE(m_pOption->CanBeCloseByESC());
    EXPECT_EQ("10", Shown(TCtUiOption::CHANNEL_BGM));
    EXPECT_EQ("5", Shown(TCtUiOption::CHANNEL_SE));
    EXPECT_EQ("3", Shown(TCtUiOption::CHANNEL_ENVI));
    // The CHANNEL_ENVI volume feeds the 3D sounds and the CHANNEL_SE volume the effects, both
    // already applied when the window has been built.
    EXPECT_FLOAT_EQ(0.3f, G3DDfAudioNode::IGet3DSoundVolume());
    EXPECT_FLOAT_EQ(0.5f, G3DDfAudioNode::IGetEffectSoundVolume());
    EXPECT_EQ(-1, m_pOption->GetCloseType());
}

TEST_F(OptionTest, MusicDownStepsByTenthsWithTheHundredthFirstAndAppliesEachTime)
{
    // A click takes off a net 0.09, a tenth down and a hundredth back: 1.0, 0.91, 0.82. The edit
    // shows the tenths digit, so 0.73 reads 7.
    const float afExpected[] = {0.91f, 0.82f, 0.73f, 0.64f, 0.55f};
    const char* apShown[] = {"9", "8", "7", "6", "5"};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const int iBefore = VolumesPut();
        Click(m_pOption->GetDown(TCtUiOption::CHANNEL_BGM));
        EXPECT_NEAR(afExpected[i], Data().m_fBGMVolume, 1e-5);
        EXPECT_EQ(apShown[i], Shown(TCtUiOption::CHANNEL_BGM));
        // Asks for more calls than before, not for exactly one, so the number of calls a click
        // makes is left open.
        EXPECT_GT(VolumesPut(), iBefore);
    }
    Data().m_fBGMVolume = 0.0f;
    for (int i = 0; i < 10; ++i)
        Click(m_pOption->GetUp(TCtUiOption::CHANNEL_BGM));
    // Compared without a tolerance: ten steps up from 0 must land on exactly 1.0, and the eleventh
    // click below must not pass it.
    EXPECT_EQ(1.0f, Data().m_fBGMVolume);
    EXPECT_EQ("10", Shown(TCtUiOption::CHANNEL_BGM));
    Click(m_pOption->GetUp(TCtUiOption::CHANNEL_BGM));
    EXPECT_EQ(1.0f, Data().m_fBGMVolume);
}

TEST_F(OptionTest, TypedVolumesAreTakenByEnterOrByAnyClick)
{
    // An empty text counts as 0 and is written back as such; it does not leave the old 0.5
    // standing.
    Confirm(TCtUiOption::CHANNEL_SE, "");
    EXPECT_EQ(0.0f, Data().m_fSEVolume);
    EXPECT_EQ("0", Shown(TCtUiOption::CHANNEL_SE));
    // The edit takes tenths, so 99 would be 9.9; it is capped at 1.0 and the text is rewritten to
    // 10.
    Confirm(TCtUiOption::CHANNEL_ENVI, "99");
    EXPECT_EQ(1.0f, Data().m_fEnviVolume);
    EXPECT_EQ("10", Shown(TCtUiOption::CHANNEL_ENVI));
    EXPECT_FLOAT_EQ(1.0f, G3DDfAudioNode::IGet3DSoundVolume());
    // Typed without Enter: the next click on any child takes it.
    m_pOption->GetEdit(TCtUiOption::CHANNEL_BGM)->Text(GUtString("4"));
    m_pOption->GetEdit(TCtUiOption::CHANNEL_SE)->Text(GUtString("99"));
    // The tip switch has nothing to do with volumes, yet its click must take both pending texts: 4
    // becomes 0.4 and 99 is capped to 1.0.
    Click(m_pOption->GetTipOn());
    EXPECT_NEAR(0.4f, Data().m_fBGMVolume, 1e-6);
    EXPECT_EQ("4", Shown(TCtUiOption::CHANNEL_BGM));
    EXPECT_EQ(1.0f, Data().m_fSEVolume);
    EXPECT_EQ("10", Shown(TCtUiOption::CHANNEL_SE));
}

TEST_F(OptionTest, CancelPutsTheMusicBackOnAndSaveKeepsItOff)
{
    m_pOption->Visible(TRUE, TRUE);
    Click(m_pOption->GetOff(TCtUiOption::CHANNEL_BGM));
    // Switching off works at once, before Save or Cancel, on the shared data and on the centre
    // alike; Cancel therefore has to undo both.
    EXPECT_EQ(0, Data().m_iaDisplaySwitch[1]);
    EXPECT_EQ(0, m_pCentre->GetMusicSwitch());
    // Cancel must also undo a volume step, not just a switch: the effects are back at 0.5 below.
    Click(m_pOption->GetDown(TCtUiOption::CHANNEL_SE));
    Click(m_pOption->GetCancel());
    EXPECT_FALSE(m_pOption->IsVisible());
    EXPECT_EQ(1, Data().m_iaDisplaySwitch[1]);
    EXPECT_EQ(1, m_pCentre->GetMusicSwitch());
    EXPECT_FLOAT_EQ(0.5f, Data().m_fSEVolume);
    EXPECT_EQ(-1, m_pOption->GetCloseType());

    m_pOption->Visible(TRUE, TRUE);
    Click(m_pOption->GetOff(TCtUiOption::CHANNEL_BGM));
    Click(m_pOption->GetSave());
    EXPECT_EQ(0, Data().m_iaDisplaySwitch[1]);
    EXPECT_EQ(0, m_pCentre->GetMusicSwitch());
    // Off is now the value a later Cancel restores.
    m_pOption->Visible(TRUE, TRUE);
    Click(m_pOption->GetCancel());
    // A window that restored the values of its first showing would give 1 here.
    EXPECT_EQ(0, Data().m_iaDisplaySwitch[1]);
}

TEST_F(OptionTest, SoundEffectsOffSilenceTheAudioNodesAndKeepTheVolume)
{
    Click(m_pOption->GetOff(TCtUiOption::CHANNEL_SE));
    // Off sends 0 to the nodes but leaves the stored 0.5 alone, and that is the value On sends
    // back below.
    EXPECT_EQ(0.0f, G3DDfAudioNode::IGetEffectSoundVolume());
    EXPECT_FLOAT_EQ(0.5f, Data().m_fSEVolume);
    EXPECT_EQ(0, m_pCentre->GetEffectSound());
    Click(m_pOption->GetOn(TCtUiOption::CHANNEL_SE));
    EXPECT_FLOAT_EQ(0.5f, G3DDfAudioNode::IGetEffectSoundVolume());
}

TEST_F(OptionTest, OfferedModesAndTheResolutionTypeOnSave)
{
    Kx2KEnumeration& e = Kx2KGetEnumeration();
    // The whole list is blanked first, so that modes of the machine running the test cannot add to
    // the offer.
    for (auto& m : e.aDisplayModes)
        m = Kx2KDisplayModeEntry();
    e.aDisplayModes[0] = Kx2KDisplayModeEntry{800, 600, e.aDisplayModes[0].format};
    e.aDisplayModes[1] = Kx2KDisplayModeEntry{1024, 768, e.aDisplayModes[1].format};
    e.aDisplayModes[2] = Kx2KDisplayModeEntry{1600, 1200, e.aDisplayModes[2].format};
    const int iSavedType = g_iResolutionType;
    for (bool bSave : {false, true})
    {
        SCOPED_TRACE(bSave);
        g_iResolutionType = 1;
        // Each pass needs its own window built after the list was replaced; the fixture's window
        // was built in SetUp, before that.
        TCtUiOption option(10, 10, FALSE, m_pUi.get());
        // Three modes are listed but two are offered, with 1024 x 768 at index 1.
        ASSERT_EQ(2u, option.GetResolutions().size());
        EXPECT_EQ(1024u, option.GetResolutions()[1].Width);
        option.Visible(TRUE, TRUE);
        option.OnLClick(bSave ? option.GetSave() : option.GetCancel());
        // No resolution is picked in this test, yet Save moves the type from 1 to 2, while Cancel
        // leaves it at 1.
        EXPECT_EQ(bSave ? 2 : 1, g_iResolutionType);
    }
    g_iResolutionType = iSavedType;
}

TEST_F(OptionTest, TipsOnReachTheTipSystemOnlyThroughSave)
{
    ASSERT_NE(nullptr, m_System.m_pTips);
    // Starting from disabled, an enabled state at the end can come from the Save alone.
    m_System.m_pTips->DisableTips();
    m_pOption->Visible(TRUE, TRUE);
    Click(m_pOption->GetTipOn());
    Click(m_pOption->GetCancel());
    EXPECT_FALSE(m_System.m_pTips->IsTipEnabled());
    m_pOption->Visible(TRUE, TRUE);
    Click(m_pOption->GetTipOn());
    Click(m_pOption->GetSave());
    EXPECT_TRUE(m_System.m_pTips->IsTipEnabled());
}
